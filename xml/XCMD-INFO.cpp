// The information pages of read_info (controller information, calculated points, audit trail),
// the hardware texts they share with the system report, and the display name of a suction group.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {

// One row of a page: the text cut to its field.
struct Page {
  // The caller's array, with room for max rows; Page does not own it.
  Info_row* rows;
  int count = 0;
  int max;
  // The implicit this counts as argument 1, so the format is argument 2 and its values start at 3.
  Info_row* add(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};
// Returns null once the page is full, and the text is dropped. Callers that set code or level must
// test the result.
Info_row* Page::add(const char* fmt, ...) {
  if (count >= max) return nullptr;
  Info_row& r = rows[count++];
  // The caller's array may hold an older page, so the row is reset before its text is written.
  r = Info_row{};
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(r.text, sizeof r.text, fmt, ap);
  va_end(ap);
  return &r;
}

const char* Info_p(int phrase) { return Get_phrase(unsigned(phrase)); }
}  // namespace

// Words count from 0 but database entries from 1: word 9 is entry 10.
int32_t Hardware_word(int w) { return Db_getval(syst_740_hardware_info, w + 1); }

// Returns out, as the texts below do, so that the call can stand directly among the arguments of a
// row.
char* Hardware_cpu_text(char* out, int size) {
  std::snprintf(out, size_t(size), Hardware_word(9) == 1 ? "MPC5125 V1.%1d" : "MPC823 V1.%1d", int(Hardware_word(10)));
  return out;
}

char* Hardware_serial_flash_text(char* out, int size) {
  const char* fmt;
  switch (Hardware_word(11)) {
    case 0x20: fmt = "ST Device ID 0x%x"; break;
    case 0x98: fmt = "Toshiba Device ID 0x%x"; break;
    case 0xAD: fmt = "Hynix Device ID 0x%x"; break;
    case 0xEC: fmt = "Samsung Device ID 0x%x"; break;
    default: fmt = "Unknown Device ID 0x%x"; break;
  }
  std::snprintf(out, size_t(size), fmt, unsigned(Hardware_word(12)));
  return out;
}

char* Hardware_parallel_flash_text(char* out, int size) {
  std::snprintf(out, size_t(size), Hardware_word(13) == 1 ? "Spansion Device ID 0x%x" : "Unknown Devive ID 0x%x",
                unsigned(Hardware_word(14)));
  return out;
}

// The free share is rounded down, so the full share is rounded up: 3 in total with 1 free gives
// 100 - 33 = 67. A total of 0 gives 0 and avoids the division.
unsigned Hardware_ram_disk_full() {
  const uint32_t total = uint32_t(Hardware_word(7)), free_ = uint32_t(Hardware_word(8));
  return total ? 100u - (free_ * 100u / total) : 0u;
}

char* Software_created_text(char* out, int size, bool* known) {
  Clock_rec rec{};
  const uint32_t t = uint32_t(Db_getval(syst_software_time, 1));
  *known = t != 0 && Secs_to_clock(&rec, t) == 0;
  // Format_date_time is not given the size, so out must be large enough for a whole date and time
  // whatever size says.
  if (*known) Format_date_time(out, &rec, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  else std::snprintf(out, size_t(size), "%s", Info_p(FPH_Unknown));
  return out;
}

// rows must have room for Info_rows_max entries. The buffer t is reused all the way down, which
// works because add copies the text into its row before the next read overwrites t.
int Info_hardware_section(Info_row* rows) {
  Page p{rows, 0, Info_rows_max};
  char t[Xml_text_max], u[Xml_text_max];
  Db_gets(t, syst_store_name);
  p.add("%-30.30s  %s", Info_p(FPH_Store_Name), t);
  Db_gets(t, syst_vqc74_name);
  p.add("%-30.30s  %s", Info_p(FPH_Unit_Name), t);
  p.add("%-30.30s  %s", Info_p(FPH_Mac_Address), Mac_address_text(t, '-'));
  p.add("%-30.30s  %d", Info_p(FPH_Unit_Address), int(this_74_addr));
  // The master address comes first, then the host network's; when neither applies the page has no
  // address row.
  if (Db_getval(ethe_use_internet) && Db_getval(ethe_master)) {
    Db_gets(t, ethe_master_ipaddr_stack);
    p.add("%-30.30s  %s", Info_p(FPH_IP_Address), t);
  } else if (Db_getval(ethe_use_internet) && Db_getval(ethe_enable_host_network)) {
    Db_gets(t, ethe_slave_ipaddr_stack);
    p.add("%-30.30s  %s", Info_p(FPH_IP_Address), t);
  }
  p.add("%s", Info_p(FPH_P1097));
  p.add("%-30.30s  %s %s", Info_p(FPH_Software_Version), this_compile_ver.text, "");
  bool known;
  Software_created_text(t, sizeof t, &known);
  p.add("%-30.30s  %s %s", Info_p(FPH_Software_Created), t, " ");
  Db_gets(t, syst_factory_app_version);
  p.add("%-30.30s  %s", Info_p(FPH_Factory_Application), t);
  p.add("%-30.30s  %d", Info_p(FPH_Boot_loader), int(Db_getval(syst_bootloader_version)));
  // One call fills both the version (t) and the creation text (u), so u must stay untouched until
  // its row is added.
  Read_webver_file(t, u);
  p.add("%-30.30s  %s", Info_p(FPH_Website_Version), t);
  p.add("%-30.30s  %s", Info_p(FPH_Website_Created), u);
  p.add("%-30.30s  %s", Info_p(FPH_CPU_Version), Hardware_cpu_text(t, sizeof t));
  p.add("%-30.30s  %d", Info_p(FPH_CPU_Base_Board), int(Hardware_word(0)));
  // The percentage is shown only when a total is known; otherwise the row ends after the size.
  if (Hardware_word(7) != 0)
    p.add("%-30.30s  %d %s %d%% %s", Info_p(FPH_RAM_Disk), int(Hardware_word(6)), Info_p(FPH_Mbyte),
          int(Hardware_ram_disk_full()), Info_p(FPH_Full));
  else
    p.add("%-30.30s  %d %s", Info_p(FPH_RAM_Disk), int(Hardware_word(6)), Info_p(FPH_Mbyte));
  const int32_t loaded = Db_getval(syst_load_time);
  if (loaded != 0) {
    p.add(" ");
    p.add("%s", Info_p(FPH_Last_Database_Loaded_From_File));
    // Both texts go into the same row, so they cannot share t.
    char name[Xml_text_max], date[Xml_text_max];
    Db_gets(name, syst_load_file_name);
    Db_gets(date, syst_load_file_date);
    p.add(" %-30.30s %s %s", Info_p(FPH_File), name, date);
    Db_gets(t, syst_load_file_desc);
    p.add(" %-30.30s %s", Info_p(FPH_Desc), t);
    Clock_rec rec{};
    Secs_to_clock(&rec, uint32_t(loaded));
    Format_date_time(t, &rec, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
    p.add(" %-30.30s %s", Info_p(FPH_When), t);
  }
  p.add("%-30.30s  %d %s", Info_p(FPH_Dynamic_RAM), int(Hardware_word(1)), Info_p(FPH_Mbyte));
  p.add("%-30.30s  %d %s", Info_p(FPH_Static_RAM), int(Hardware_word(2)), Info_p(FPH_Mbyte));
  p.add("%-30.30s  %d %s   %s", Info_p(FPH_Serial_Flash), int(Hardware_word(3)), Info_p(FPH_Mbyte),
        Hardware_serial_flash_text(t, sizeof t));
  p.add("%-30.30s  %d %s   %s", Info_p(FPH_Parallel_Flash), int(Hardware_word(4)), Info_p(FPH_Mbyte),
        Hardware_parallel_flash_text(t, sizeof t));
  const int modem = Db_getval(comm_modem_mode);
  const int answer = modem == 1 ? 2404 : (modem == 0 || modem == 11 || modem == 13 || modem == 14) ? 1806 : 3894;
  p.add("%-30.30s  %s", Info_p(FPH_Modem_Detected), Info_p(answer));
  return p.count;
}

int Info_calculated_points(Info_row* rows) {
  Page p{rows, 0, Info_rows_max};
  char t[Xml_text_max];
  // This row keeps the code that the reset gave it; only the rows of points 1 to 96 get a number
  // there.
  if (Info_row* r = p.add("%s", Point_line_text(t, 0))) r->level = 20;
  for (int c = 1; c <= 96; c++) {
    // Points without units are left out, so a row's position does not tell its point: if only 5
    // and 9 are in use, they follow the first row with codes 5 and 9.
    if (Db_getval(cal_formula_units, c) == 0) continue;
    Info_row* r = p.add("%s", Point_line_text(t, c));
    if (!r) break;
    r->code = uint16_t(c);
    r->level = 20;
  }
  return p.count;
}

// With audt_view_top set, stop is 0 and the walk runs back until entries or rows run out.
// Otherwise the first shown entry becomes the stop mark and the start moves one page forward from
// it.
void Audit_walk_start(int* start, int* stop) {
  *start = Audit_first_shown();
  *stop = 0;
  if (!Db_getval(audt_view_top)) {
    *stop = *start;
    Audit_page_forward(start);
  }
}

int Info_audit_section(Info_row* rows) {
  Page p{rows, 0, Info_rows_max};
  int e, stop;
  Audit_walk_start(&e, &stop);
  // Back from the start to the stop mark, which is shown too: the page begins with it.
  while (e != 0 && p.count < 95) {
    const int lines = Format_audit_line(e, 0);
    if (lines == 0) break;
    // Format_audit_line leaves its lines in the shared Audit_view_rows, so they are copied before
    // the next entry is formatted.
    for (int k = 0; k < lines; k++) {
      Info_row* r = p.add(k == 0 ? "%s" : "  %s", Audit_view_rows[k]);
      if (!r) break;
      // Level 1 marks the first line of an entry, 0 its indented further lines.
      r->level = k == 0 ? 1 : 0;
    }
    if (e == stop) break;
    e = Audit_prev(e);
  }
  return p.count;
}

// out needs at least 101 bytes. The first case that applies gives the name: a group outside 1 to
// 12, a node in rfgn_pack, a rack of type 1, and last the group's own name with its two letters.
char* Format_suction_group_name(char* out, int rack, int group) {
  if (group < 1 || group > 12) {
    std::snprintf(out, 101, "sg err");
    return out;
  }
  const int node = Db_getval(rfgn_pack, group);
  if (node != 0) {
    if (node < 1 || node > 162) std::snprintf(out, 101, "OCTL err");
    else Db_gets(out, octl_description, BPINDEX, node, 1);
    return out;
  }
  if (Db_getval(refr_type_of_rack, rack) == 1) {
    Db_gets(out, refr_oil_type, rack);
    if (!out[0]) Xml_phrase_text(FPH_Controllers, out, 101);
    return out;
  }
  char name[64] = "", id[8] = "", letter[Xml_text_max] = "";
  Db_gets(name, rfsg_edited_name, group);
  Db_gets(id, refr_racks_id, rack);
  Xml_list_text(LIS_SUCTION_ID, Db_getval(rfsg_sctn_grps_id, group), letter, sizeof letter);
  // A missing letter becomes a blank, since a null character would end the text early: an empty id
  // with letter B gives two blanks and "B".
  Format_text(out, 100, name, " %c%c", id[0] ? id[0] : ' ', letter[0] ? letter[0] : ' ');
  return out;
}
