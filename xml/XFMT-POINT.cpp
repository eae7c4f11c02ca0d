// Small cells of plant objects in replies: alarm counts, monitor inhibit states, fixture-name
// groups, analog values with units, generic schedules and case-controller circuit names.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"

namespace {
// The 56 predefined fixture names in six groups: first index of each group and one past the last.
constexpr int fixture_group_start[7] = {0, 14, 26, 39, 45, 49, 56};

// The stored values need no conversion only when all three settings have these codes; one
// different setting sends every value through Unit_cnvrt_out.
bool all_imperial() {
  return Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 &&
         Db_getval(syst_mmiunits_lite) == 20;
}

// "HH:MM" of a stored time (hours * 100 + minutes) in the request's time format.
void time_of_day_text(char* out, int32_t hhmm) {
  // The sign is dropped, so -630 is shown as the same time as 630.
  if (hhmm < 0) hhmm = -hhmm;
  // The remainders force a valid clock time: 1330 gives 13:30, and 2475 gives 00:15. The day and
  // month are fixed at 1 because only the time is wanted.
  Clock_rec rec{0, uint8_t(hhmm % 100 % 60), uint8_t(hhmm / 100 % 24), 1, 1, 0, 0, 20};
  char t[FORMAT_DATE_TIME_MAX];
  Format_date_time(t, &rec, 8, Xml_date_format, Xml_time_format);
  std::snprintf(out, Xml_text_max, "%s", t);
}

// Letters of the set bits of a byte, a blank for each clear one; "" for no bit.
void bit_letters(char* out, int bits, const char* letters) {
  int n = int(std::strlen(letters));
  // Only as many bits as there are letters count: with seven letters the mask is 0x7F, so bit 7
  // alone still gives an empty text.
  if ((bits & ((1 << n) - 1)) == 0) {
    out[0] = '\0';
    return;
  }
  // Each letter keeps its column. With "SMTWRFA", bits 1 and 5 (0x22) give " M   F ", always seven
  // characters long.
  for (int i = 0; i < n; i++) out[i] = (bits >> i) & 1 ? letters[i] : ' ';
  out[n] = '\0';
}
}  // namespace

// Kinds 0 and 1 read the digital counter, 2 and 3 the analog one. Kind 4 keeps its count in two
// fields that must be added; other kinds give 0.
int Node_alarm_total(int kind, int point) {
  switch (kind) {
    case 0: case 1: return Db_getval(digi_alarm_count, BPINDEX, point);
    case 2: case 3: return Db_getval(anlg_alarm_count, BPINDEX, point);
    case 4: return Db_getval(octl_alarm_count, BPINDEX, point) + Db_getval(octl_alarm_count2, BPINDEX, point);
    default: return 0;
  }
}

void Monitor_inhibit_text(char* out, int group, int circuit) {
  out[0] = '\0';
  if (group < 1 || circuit < 1) return;
  int state = Db_getval(rfct_mon_pt_alrm_inhibit, group, circuit);
  Xml_list_text(LIS_MONITOR_INHIBIT, state, out, Xml_text_max);
  // State 4 is timed, so the circuit's timer value and the word for minutes follow the state text.
  if (state == 4) {
    char min[Xml_text_max];
    Xml_phrase_text(FPH_min, min, sizeof min);
    size_t n = std::strlen(out);
    std::snprintf(out + n, Xml_text_max - n, " %d %s", int(Db_getval(rfct_mmi_disp_timer, group, circuit)), min);
  }
}

// Returns the group number from 0, or with last the index of the group's final fixture. Index 30
// lies between 26 and 39, so it gives group 2, or 38 with last. An index outside 0 to 55 gives -1.
int Fixture_name_group(int index, bool last) {
  if (index < 0 || index >= 56) return -1;
  // The search needs no bound of its own, since the final table entry, 56, is above every index
  // accepted here.
  int g = 0;
  while (index >= fixture_group_start[g + 1]) g++;
  return last ? fixture_group_start[g + 1] - 1 : g;
}

// Works in place and returns the text's length, not the number of blanks replaced: "  5" becomes
// "005" and gives 3.
int Spaces_to_zeros(char* text) {
  int n = 0;
  for (; text[n]; n++)
    if (text[n] == ' ') text[n] = '0';
  return n;
}

// Writes the value with its unit in the request's units; units may be null when the caller does
// not want the unit text separately.
void Anlg_value_text(char* out, int point, char* units) {
  int row = 0;
  // This call must come before the conversion, because it also fills row, which tells
  // Unit_cnvrt_out what to convert.
  int code = Pnum_units_code(&row, anlg_current_value, BPINDEX, point);
  float v = Db_getfval(anlg_current_value, BPINDEX, point);
  if (!all_imperial()) v = Unit_cnvrt_out(v, row);
  char u[Xml_text_max];
  Xml_list_text(LIS_UNITS, code, u, sizeof u);
  if (units) std::snprintf(units, Xml_text_max, "%s", u);
  // Override status 2 adds the manual mark, as in "35.5F (Man)" for a unit text of F.
  if (Db_getval(anlg_override_status, BPINDEX, point) == 2) {
    char man[Xml_text_max];
    Xml_phrase_text(FPH_Man, man, sizeof man);
    Fit_format(out, Xml_text_max, "%0.1f%s (%s)", double(v), u, man);
  } else {
    Fit_format(out, Xml_text_max, "%0.1f%s", double(v), u);
  }
}

namespace {
// The point element `item` of a miscellaneous point list holds (0 when none or out of range).
int misc_point(int pnum, int item) {
  const int32_t p = Db_getval(pnum, item);
  // The status belongs to the latest database access, so no other read may come between the two
  // lines. A failed read counts as no point.
  return Db_last_status == AOK && p > 0 && p <= 255 ? int(p) : 0;
}
// Name and on/off cell of a digital point, "(Man)" added while it is overridden by hand.
void digital_cells(int point, char* name, char* value) {
  // Both cells are cleared first, so an unassigned item yields two empty texts.
  name[0] = value[0] = '\0';
  if (point == 0) return;
  Db_gets(name, digi_name, BPINDEX, point);
  char state[Xml_text_max];
  if (!Xml_list_item_text(state, LIS_OFF_ON, Db_getval(digi_current_value, BPINDEX, point) != 0)) state[0] = '\0';
  if (Db_getval(digi_override_status, BPINDEX, point) == 2) {
    char man[Xml_text_max];
    Xml_phrase_text(FPH_Man, man, sizeof man);
    // The precision limits share the cell between the two texts, so a long state text cannot push
    // out the manual mark.
    std::snprintf(value, Xml_text_max, "%.90s (%.90s)", state, man);
  } else {
    std::snprintf(value, Xml_text_max, "%s", state);
  }
  Xml_text_to_utf8(name);
  Xml_text_to_utf8(value);
}
}  // namespace

void Xml_misc_ro_cells(int item, char* name, char* value) { digital_cells(misc_point(mis_ro, item), name, value); }
void Xml_misc_oi_cells(int item, char* name, char* value) { digital_cells(misc_point(mis_oi, item), name, value); }

// The analog counterpart of digital_cells; value and manual mark come from Anlg_value_text.
void Xml_misc_si_cells(int item, char* name, char* value) {
  name[0] = value[0] = '\0';
  const int point = misc_point(mis_si, item);
  if (point == 0) return;
  Db_gets(name, anlg_name, BPINDEX, point);
  Anlg_value_text(value, point, nullptr);
  Xml_text_to_utf8(name);
  Xml_text_to_utf8(value);
}

float Misc_vo_value(int* code, int item) {
  const int point = misc_point(mis_vo, item);
  int row = 0;
  *code = point ? Pnum_units_code(&row, anlg_current_value, BPINDEX, point) : 0;
  if (point == 0) return 0.0f;
  float v = Db_getfval(anlg_current_value, BPINDEX, point);
  return all_imperial() ? v : Unit_cnvrt_out(v, row);
}

void Xml_misc_vo_cells(int item, char* name, char* value) {
  name[0] = value[0] = '\0';
  const int point = misc_point(mis_vo, item);
  if (point == 0) return;
  Db_gets(name, anlg_name, BPINDEX, point);
  int code = 0;
  // Misc_vo_value looks the point up again from the item, so it is given item and not point.
  const float v = Misc_vo_value(&code, item);
  char u[Xml_text_max];
  Xml_list_text(LIS_UNITS, code, u, sizeof u);
  std::snprintf(value, Xml_text_max, "%0.1f%.150s", double(v), u);
  Xml_text_to_utf8(name);
  Xml_text_to_utf8(value);
}

// Takes a schedule number from 0. An unconfirmed schedule shows as disabled whatever else it
// holds; usages 4 and 5 show the start-time text, and the others the active state.
void Schedule_name_text(char* out, int schedule) {
  int s = schedule + 1;
  if (!Db_getval(gsp_confirmed, s)) {
    Xml_phrase_text(FPH_Disabled, out, Xml_text_max);
    return;
  }
  int usage = Db_getval(gsp_usage, s);
  if (usage == 4 || usage == 5) {
    char t[DB_REQ_TEXT] = "";
    Db_gets(t, gsp_def_starttime, s);
    if (t[0]) {
      std::snprintf(out, Xml_text_max, "%s", t);
      Xml_text_to_utf8(out);
    } else {
      // For these usages an empty text means nothing has arrived yet.
      Xml_phrase_text(FPH_Not_Sent, out, Xml_text_max);
    }
    return;
  }
  Xml_list_text(LIS_FALSE_TRUE_DISABLED, Db_getval(gsp_active, s, 1), out, Xml_text_max);  // the first value is the state
}

// Accepts schedules 0 to 99 and reports them as ids 1 to 100. A false return can leave el partly
// filled, because children already added are not removed.
bool Xml_schedule_detail(Xml_node* el, int schedule) {
  if (schedule < 0 || schedule > 99) return false;
  int s = schedule + 1;
  char name[Xml_text_max] = "", usage[Xml_text_max], start[Xml_text_max] = "", interval[Xml_text_max],
       status[Xml_text_max];
  Db_gets(name, gsp_name, s);
  // The cut comes before the UTF-8 conversion, so it counts stored characters and cannot split a
  // multi-byte one.
  name[21] = '\0';
  Xml_text_to_utf8(name);
  int use = Db_getval(gsp_usage, s);
  Xml_list_text(LIS_GSP_USAGE, use, usage, sizeof usage);
  Db_gets(start, gsp_def_starttime, s);
  Xml_text_to_utf8(start);
  std::snprintf(interval, sizeof interval, "%d min", int(Db_getval(gsp_def_stagger_interval, s)));
  Schedule_name_text(status, schedule);
  // The arguments are triples of name, type code and value, and the count must match them. The
  // integers are cast because a variable argument list does no conversion to the expected type.
  if (!Xml_add_children(el, 10, "id", 0, s, "desc", 2, name, "usage", 2, usage, "schedType", 0, use, "stagger", 4,
                        int(Db_getval(gsp_def_auto_stagger, s)), "enable", 4, int(Db_getval(gsp_confirmed, s)),
                        "def_start_time", 2, start, "def_interval", 2, interval, "status", 2, status, "schedules",
                        3, ""))
    return false;
  Xml_node* scheds = Xml_find_child(el, "schedules");
  int n = Db_getval(gsp_sched_num, s);
  // At most 12 entries are read, and the limited number is also the one reported in sch_number.
  if (n > 12) n = 12;
  if (!Xml_add_children(scheds, 1, "sch_number", 0, n)) return false;
  for (int w = 1; w <= n; w++) {
    // The new, empty element is returned and becomes the parent of this entry's five children.
    Xml_node* d = Xml_add_children(scheds, 1, "sch_detail", 3, "");
    if (!d) return false;
    char type[Xml_text_max], on[Xml_text_max], off[Xml_text_max], days[Xml_text_max], hdays[Xml_text_max];
    Xml_list_text(LIS_LIGHT_SCHEDULE_TYPE, Db_getval(gsp_sched_type, s, w), type, sizeof type);
    time_of_day_text(on, Db_getval(gsp_sched_ontime, s, w));
    time_of_day_text(off, Db_getval(gsp_sched_offtime, s, w));
    bit_letters(days, Db_getval(gsp_sched_days, s, w), "SMTWRFA");
    bit_letters(hdays, Db_getval(gsp_sched_hdays, s, w), "12345678");
    if (!Xml_add_children(d, 5, "type", 2, type, "on_time", 2, on, "off_time", 2, off, "weekdays", 2, days,
                          "holidays", 2, hdays))
      return false;
  }
  return true;
}

// Callers must use the returned pointer: a circuit of another type gives the constant "err" and
// leaves out unwritten. The name is the node's first description if it has one, otherwise its own
// name plus a circuit letter.
const char* Xml_circuit_name(char* out, int group, int circuit, int index, bool first) {
  if (Db_getval(rfct_type, group, circuit) != 6) return "err";
  // With first set, index is ignored both here and for the letter.
  int node = Db_getval(rfgn_addr, group, circuit, first ? 1 : index);
  char t[DB_REQ_TEXT] = "";
  if (node >= 1) Db_gets(t, octl_description, BPINDEX, node, 1);
  if (t[0]) {
    std::snprintf(out, Xml_text_max, "%s", t);
    return out;
  }
  if (node >= 1) Db_gets(t, octl_name, BPINDEX, node);
  if (!t[0]) std::snprintf(t, sizeof t, "no name");
  int slot = node >= 1 ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  // A slot outside 0 to 10 is treated as none, so it is never used as an index below.
  if (slot < 0 || slot > 10) slot = 0;
  // Without a device slot the controller's kind is unknown; a multi-circuit controller (bit 1 of
  // its slot's subcategory) names the circuit by a letter.
  int case_index = first ? 1 : index;
  // Circuit 3 of a multi-circuit controller gets 'c'. An index beyond 26 has no letter and gets a
  // blank, as does a controller with a single circuit.
  char letter = slot == 0 ? '?'
                : (Db_getval(octl_generic_category, slot, 2) & 1) && case_index >= 1 && case_index <= 26
                    ? char('a' + case_index - 1)
                    : ' ';
  std::snprintf(out, Xml_text_max, "%s%c", t, letter);
  return out;
}
