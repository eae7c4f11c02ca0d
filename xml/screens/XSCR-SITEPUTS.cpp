// Enter and choice functions of the configuration screens that act on the site as a whole: the
// history commands and the history display, clearing the database, the global schedules (spreading
// on-times, the nodes a schedule drives, confirming all), lighting zone states, one-shot clears,
// the oil-lockout reset, the device and web file deletes, and the language choices.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
constexpr int Hist_running = 5, Hist_suspended = 4;
constexpr int Display_slots = 5;

int32_t now_secs() {
  Clock_rec now{};
  Win_read_clock(&now);
  return int32_t(Clock_to_secs(&now));
}
int32_t siteputs_read(int pnum, int i) {
  const int32_t value = Db_getval(pnum, i);
  return Db_last_status == AOK ? value : 0;
}
int32_t siteputs_read(int pnum, int i, int j) {
  const int32_t value = Db_getval(pnum, i, j);
  return Db_last_status == AOK ? value : 0;
}
int32_t siteputs_read(int pnum) {
  const int32_t value = Db_getval(pnum);
  return Db_last_status == AOK ? value : 0;
}
// Stops logging before the history is cleared.
void suspend_if_running() {
  if (siteputs_read(hist_state) == Hist_running) Scr_putval(Hist_suspended, hist_state);
}
}  // namespace

// ---- History -----------------------------------------------------------------------------------------
// The history screen's commands by the line's over: 1 auto-configure at the chosen rate, 2 clear the
// configuration, 3 clear the log, 4 start, 5 suspend, 6 resume. The command results are the
// history subsystem's; the line reports success.
void Line_history_command(Line_record* line) {
  switch (line->over) {
    case 1:
      if (line->ival != 0) Hist_cmd_autoconfig(line->ival, now_secs());
      break;
    case 2:
      suspend_if_running();
      Hist_cmd_clear(1);
      break;
    case 3:
      suspend_if_running();
      Hist_cmd_clear(0);
      break;
    case 4:
    case 6: Scr_putval(Hist_running, hist_state); break;
    case 5: suspend_if_running(); break;
    default: break;
  }
}

// Adds the entry's data point to the display view in use (the first free slot, else slot 5), or
// removes it from the first slot that holds it.
void Line_toggle_display_point(Line_record* line) {
  const int n = line->over;
  if (n < 1 || n > siteputs_read(list_count)) return;
  const int32_t d = siteputs_read(list_ldp, n);
  const int view = siteputs_read(hist_disp_auto_view) + 1;
  if (line->ival == 1) {
    int slot = Display_slots;
    for (int s = 1; s <= Display_slots; ++s)
      if (Db_getval(hist_disp_dp, s, view) == 0 && Db_last_status == AOK) {
        slot = s;
        break;
      }
    Scr_putval(d, hist_disp_dp, slot, view);
    return;
  }
  for (int s = 1; s <= Display_slots; ++s)
    if (Db_getval(hist_disp_dp, s, view) == d && Db_last_status == AOK) {
      Scr_putval(0, hist_disp_dp, s, view);
      return;
    }
}

void Line_clear_display_points(Line_record*) {
  const int view = siteputs_read(hist_disp_auto_view) + 1;
  for (int s = 1; s <= Display_slots; ++s) Scr_putval(0, hist_disp_dp, s, view);
}

// ---- Site actions ------------------------------------------------------------------------------------
void Line_clear_database(Line_record*) { Request_clear_database(); }
void Line_clear_fan_status(Line_record* line) {
  if (line->context) Scr_putval(2, hvac_fan_status, DIMLIST, line->context);
}
void Line_clear_file_error(Line_record*) { Scr_putval(0, syst_file_err, 1); }
// The controller clock: the pending value is the line's (seconds since 1970), sent as if confirmed.
// A value that is no moment after 1970 (an absent or negative one) is refused rather than setting
// the clock to 1970.
void Line_set_clock(Line_record* line) {
  if (line->ival <= 0) {
    Line_set_result(line, VAL);
    return;
  }
  Set_controller_clock(uint32_t(line->ival), '1', Audit_panel_user());
}

// ---- Global schedules --------------------------------------------------------------------------------
namespace {
constexpr int Gsp_max = 100;
int hhmm_to_min(int32_t t) { return int(t / 100) * 60 + int(t % 100); }
}  // namespace

// Spreads the on-times of the context's schedule evenly between its first and last; first equal to
// last spreads them over the whole day.
void Line_spread_schedule(Line_record* line) {
  if (!line->context) return;
  const int g = line->context[DK_GSP];
  if (g < 1 || g > Gsp_max) return;
  const int32_t n = Db_getval(gsp_sched_num, DIMLIST, line->context);
  if (Db_last_status != AOK || n < 2 || n > Gsp_max) return;
  const int f = hhmm_to_min(siteputs_read(gsp_sched_ontime, g, 1));
  int l = hhmm_to_min(siteputs_read(gsp_sched_ontime, g, n));
  if (l < f) return;
  if (l == f) l = f - 1440 / n + 1440;
  const int step = (l - f) / (n - 1);
  for (int i = 2; i <= n; ++i) {
    const int t = f + step * (i - 1);
    Scr_putval((t / 60) * 100 + t % 60, gsp_sched_ontime, g, i);
  }
}

// Assigns the node (the line's value) to the context's schedule, or releases it when it already has it.
void Line_toggle_schedule_node(Line_record* line) {
  if (!line->context) return;
  const int g = line->context[DK_GSP];
  const int p = Gsp_node_link_parm(siteputs_read(gsp_usage, g));
  if (p == 0) return;
  const int node = line->ival;
  const int32_t now = Db_getval(p, BPINDEX, node);
  if (Db_last_status != AOK) return;
  Scr_putval(now == g ? 0 : g, p, BPINDEX, node);
}

// Enables (over 1) or disables (over 0) every schedule.
void Line_confirm_all_schedules(Line_record* line) {
  const int32_t count = siteputs_read(gsp_count);
  for (int g = 1; g <= count; ++g) Scr_putval(line->over, gsp_confirmed, g);
}

// ---- Lighting ----------------------------------------------------------------------------------------
// Zone state choices: 0 Auto (leaves a manual state), 1 Manual On, 2 Manual Off, 3 Timed On.
void Line_put_zone_status(Line_record* line) {
  if (!line->context) return;
  int32_t value;
  switch (line->ival) {
    case 0: {
      const int32_t state = Db_getval(lite_zone_status, DIMLIST, line->context);
      if (Db_last_status != AOK || (state != 2 && state != 3)) return;
      value = state == 2 ? 0 : 1;
      break;
    }
    case 1: value = 2; break;
    case 3: value = 9; break;
    default: value = 3; break;
  }
  Scr_putval(value, lite_zone_status, DIMLIST, line->context);
}

// The relay an output of a panel (zones of family 0) or a channel (family 2) switches: the relays of
// the family's zones numbered from 1 in zone and relay order; stored as zone * 8 + relay.
void Line_put_zone_relay(Line_record* line) {
  if (!line->context) return;
  const bool panel = line->pnum == lite_powerlink_zone;
  const int family = panel ? 0 : 2;
  int32_t value = 0;
  int number = 0;
  const int32_t zones = siteputs_read(lite_num_of_zones);
  for (int z = 1; z <= zones && value == 0; ++z) {
    if (siteputs_read(lite_zone_type, z) != family) continue;
    const int32_t relays = siteputs_read(lite_num_of_relays, z);
    for (int r = 1; r <= relays; ++r)
      if (++number == line->ival) {
        value = z * 8 + r;
        break;
      }
  }
  const int holder = panel ? line->context[DK_LP] : line->context[DK_CH];
  Scr_putval(value, line->pnum, holder, int(line->over));
}

// ---- Language choices --------------------------------------------------------------------------------
namespace {
void siteputs_enabled_languages(uint8_t* flags) {
  for (int l = 0; l < LANG_COUNT; ++l) flags[l] = uint8_t(siteputs_read(syst_lang_enabl, l + 1));
}
// The choices `langs` (language indexes, their names as texts); the line reports the position of
// `stored` among them (0 when absent).
void fill_languages(Line_record* line, Phrase_list_item* item, int at, const uint8_t* langs, int n, int stored) {
  int position = 0;
  for (int k = 0; k < n; ++k) {
    item->values[at + k] = langs[k];
    Copy_text(item->texts[at + k], Get_list_phrase(LIS_LANGUAGE, langs[k]), int(sizeof item->texts[0]) - 1);
    if (langs[k] == stored && position == 0) position = at + k;
  }
  item->count = uint16_t(at + n);
  item->first = 0;
  item->mapped = 1;
  line->ival = position;
}
}  // namespace

// The display language and the alarm connections' language: the enabled languages and the one set.
void Choices_language(Line_record* line, Phrase_list_item* item) {
  int p = Mmi_display_language;
  if (line->bnum != 0) {
    const int32_t v = line->context ? Db_getval(line->pnum, LDIMLIST, line->context, int(line->bnum)) : 0;
    p = line->context && Db_last_status == AOK && Check_language(v) == v ? v : 0;
  }
  uint8_t flags[LANG_COUNT], langs[LANG_COUNT];
  siteputs_enabled_languages(flags);
  const int n = List_languages(langs, flags, 1, p);
  fill_languages(line, item, 0, langs, n, p);
}

// A language slot: none (15), then the languages not enabled and the slot's own.
void Choices_language_slot(Line_record* line, Phrase_list_item* item) {
  uint8_t flags[LANG_COUNT], langs[LANG_COUNT];
  siteputs_enabled_languages(flags);
  const int p = line->bnum != 0 ? Language_at(line->bnum - 1, flags, 1, 0) : LANG_NONE;
  item->values[0] = LANG_NONE;
  Copy_text(item->texts[0], Get_list_phrase(LIS_LANGUAGE, LANG_NONE), int(sizeof item->texts[0]) - 1);
  const int n = List_languages(langs, flags, 0, p);
  fill_languages(line, item, 1, langs, n, p);
}

// ---- Light level unit ---------------------------------------------------------------------------------
namespace {
// The settings of the light level unit: the default (percent), foot-candles and lux.
constexpr int16_t Light_settings[] = {5, 20, 25};
bool light_setting(int32_t v) {
  for (int16_t s : Light_settings)
    if (s == v) return true;
  return false;
}
}  // namespace

// The light level unit's choices: the three settings, named by their option list.
void Choices_light_level(Line_record* line, Phrase_list_item* item) {
  int n = 0;
  for (int16_t s : Light_settings) {
    item->values[n] = s;
    Copy_text(item->texts[n++], Get_list_phrase(LIS_LIGHT_UNITS, s), int(sizeof item->texts[0]) - 1);
  }
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 1;
  (void)line;
}

// The light level unit: one of the three settings; any other unit code is refused.
void Line_put_light_level(Line_record* line) {
  if (!light_setting(line->ival)) {
    Line_set_result(line, VAL);
    return;
  }
  Line_put_value(line);
}

// ---- Zone relays of lighting panels ---------------------------------------------------------------
namespace {
constexpr int Zone_text_max = 15;
// The shown name of zone z with relay j's suffix when the zone has several relays, cut so that name
// and suffix fit 15 characters.
void zone_relay_text(char* out, int size, int z, int j) {
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  const int32_t type = siteputs_read(lite_zone_name_type, z);
  const bool edited = Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_;
  if (edited) Db_gets(name, lite_zone_edited_name, z);
  else Copy_text(name, Get_list_phrase(LIS_LIGHTING_ZONE, type), int(sizeof name) - 1);
  char suffix[16] = "";
  if (siteputs_read(lite_num_of_relays, z) > 1) {
    if (edited) std::snprintf(suffix, sizeof suffix, " %c", 'a' + j - 1);
    else std::snprintf(suffix, sizeof suffix, " %d%c", z, 'a' + j - 1);
  }
  int keep = Zone_text_max - int(std::strlen(suffix));
  if (keep < 0) keep = 0;
  std::snprintf(out, size, "%.*s%s", keep, name, suffix);
}
}  // namespace

// "Not configured", then every relay of the zones of the line's family (panels 0, channels 2).
void Choices_zone_points(Line_record* line, Phrase_list_item* item) {
  const int family = line->pnum == lite_powerlink_zone ? 0 : 2;
  int n = 0;
  item->values[n] = 0;
  Copy_text(item->texts[n++], Get_phrase(FPH_Not_configured), int(sizeof item->texts[0]) - 1);
  const int32_t zones = siteputs_read(lite_num_of_zones);
  int32_t stored = 0;
  if (line->context) {
    const int holder = family == 0 ? line->context[DK_LP] : line->context[DK_CH];
    stored = Db_getval(line->pnum, holder, int(line->over));
    if (Db_last_status != AOK) stored = 0;
  }
  int position = 0;
  for (int z = 1; z <= zones; ++z) {
    if (siteputs_read(lite_zone_type, z) != family) continue;
    const int32_t relays = siteputs_read(lite_num_of_relays, z);
    for (int j = 1; j <= relays && n < Scr_choices_max; ++j) {
      if (stored == z * 8 + j) position = n;
      item->values[n] = int16_t(n);
      zone_relay_text(item->texts[n++], int(sizeof item->texts[0]), z, j);
    }
  }
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 0;
  line->ival = position;
}

// The zone relay a panel's circuit switches, or "Not configured".
void Format_lite_zone_points(Line_record* line) {
  int32_t code = 0;
  if (line->context) {
    const int holder = line->pnum == lite_powerlink_zone ? line->context[DK_LP] : line->context[DK_CH];
    code = Db_getval(line->pnum, holder, int(line->over));
    if (Db_last_status != AOK) code = 0;
  }
  const int z = int(code >> 3), j = int(code & 7);
  if (z != 0 && siteputs_read(lite_zone_type, z) != 1 && j <= siteputs_read(lite_num_of_relays, z))
    zone_relay_text(line->value, int(sizeof line->value), z, j);
  else Copy_text(line->value, Get_phrase(FPH_Not_configured), int(sizeof line->value) - 1);
}

// ---- Oil lockout and file deletes -----------------------------------------------------------------------
// Releases the line's compressor (its item number, else the context's) from the oil lockout (its
// output in override state 3): the lockout, status, override and reset count cleared, the oil-reset
// output switched off unless overridden, the oil timers stopped and the oil alarm checked again.
void Line_reset_oil_lockout(Line_record* line) {
  if (!line->context) return;
  const int sg = int(line->context[DK_SG]), cp = line->over ? int(line->over) : int(line->context[DK_CP]);
  Bdpt out{};
  if (Db_get_bdpt(&out, rfcp_outp, sg, cp) != AOK || out.bpidx == 0) return;
  if (siteputs_read(digi_override_status, BPINDEX, int(out.bpidx)) != 3) return;
  Scr_putval(1, rfcp_clear_oil_lock, sg, cp);
  Scr_putval(4, rfcp_status, sg, cp);
  Scr_putval(0, digi_override_status, BPINDEX, int(out.bpidx));
  Scr_putval(0, rfcp_num_of_oil_resets, sg, cp);
  Bdpt reset{};
  if (Db_get_bdpt(&reset, rfcp_oil_reset, sg, cp) == AOK && reset.bpidx != 0)
    Scr_put_digi_if_auto(0, int(reset.bpidx));
  Refr_clear_oil_timers(sg, cp);
}

namespace {
// Deletes entry `over` of the directory listing from folder dir when the line chose "Delete". A
// name that could leave the folder (a path separator, a drive or memory-file colon, "." or "..") is
// not deleted.
void delete_listed_file(const Line_record* line, const char* dir) {
  if (line->ival == 0) return;
  char name[DB_REQ_TEXT] = "";
  if (Db_gets(name, octl_dir_result, int(line->over), 1) != AOK || name[0] == '\0') return;
  if (std::strpbrk(name, "/\\:") || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
  char path[2 * DB_REQ_TEXT + 64];
  std::snprintf(path, sizeof path, "%s%s", dir, name);
  Fs_unlink(path);
}
}  // namespace

void Line_delete_device_file(Line_record* line) { delete_listed_file(line, Device_dir()); }
void Line_delete_html_file(Line_record* line) { delete_listed_file(line, "/User/html/"); }

// Selects (over 0) or deselects (over non-zero) every node the context's schedule may drive: for
// night setback every networked node of a rack, suction group or HVAC unit; for the other usages
// every networked node of a rack or suction group whose description is not of the kind bit 1 marks.
// A node that another schedule of the usage drives keeps that schedule: selecting takes the free
// nodes, deselecting frees only the nodes of this schedule (one node at a time moves between
// schedules by its own line).
void Line_assign_schedule_nodes(Line_record* line) {
  if (!line->context) return;
  const int g = line->context[DK_GSP];
  const int32_t usage = siteputs_read(gsp_usage, g);
  const int p = Gsp_node_link_parm(usage);
  if (p == 0 || usage < 1 || usage > 5) return;
  uint8_t list[260] = {};
  if (Db_getbp(list, 16, usage == 2 ? "RK|SG|AH" : "RK|SG") != AOK) return;
  for (int i = 1; i <= list[0]; ++i) {
    const int node = list[i];
    if (usage != 2) {
      const int slot = Node_device_slot(node);
      if (slot < 0 || (siteputs_read(octl_generic_category, slot + 1, 1) & 2) != 0) continue;
    }
    const int32_t now = siteputs_read(p, BPINDEX, node);
    if (line->over == 0 && now == 0) Scr_putval(g, p, BPINDEX, node);
    else if (line->over != 0 && now == g) Scr_putval(0, p, BPINDEX, node);
  }
}
