// Getters of the lighting screens (zone list, zone status, the lighting list of zones with their
// relays, dimmers and panel breakers) and of the holiday and schedule lists.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

namespace {

using mmi_valreg::R;
using mmi_field::F;
// Status codes that lite_zone_status is compared with. These are the two states for which the
// screens can add a remaining time to the status text.
constexpr int TIMED_ON = 9, MANAGER_OVERRIDE = 7;

// Sets both the value and the lower bound, so the number getters here share one way of filling the
// register.
void Show_number(int value) {
  Mmi_set_integer(R(), value);
  R().min = 0;
}
// The page size is fixed at 10 here, not taken from flds_per_page: position 3 at page index 2
// gives zone 23.
void Get_lighting_zone_number() { Show_number(F().o + Get_page_index() * 10); }
void Get_light_sched_number() { Show_number(F().o + Get_page_index() * 2); }
void Get_holiday_number() { Show_number(F().o + Get_page_index() * flds_per_page); }
void Get_number_of_holidays() {
  int sum = 0;
  for (int i = 1; i <= 8; ++i) sum += Db_getval(syst_hol_config, i);
  Show_number(sum);
}

// The name of zone 1..25: its item of the zone-name list, or its own name for "User Def.".
void Zone_name(int zone, char* out) {
  // Emptied first, so a zone outside 1..25 leaves an empty string. The buffer must hold
  // MMI_TEXT_SIZE characters, since both copies below are limited by that size and not by the
  // caller's.
  out[0] = 0;
  if (zone < 1 || zone > 25) return;
  int type = Db_getval(lite_zone_name_type, zone);
  // The choice is made on the phrase id behind the list item, not on its position, so the list can
  // be reordered without touching this test.
  if (Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == 3748) {
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, lite_zone_edited_name, zone);
    Copy_text(out, name, MMI_TEXT_SIZE - 1);
  } else {
    Copy_text(out, Get_list_phrase(LIS_LIGHTING_ZONE, type), MMI_TEXT_SIZE - 1);
  }
}
// Seconds left of a zone's timed-on period (0 once past).
int Timed_on_left(int zone) {
  // Both times are in seconds on the same count: a stop at 5000 with the clock at 4400 leaves 600,
  // which Hms prints as 00:10:00.
  int left = Db_getval(lite_timed_on_stop, zone) - Db_getval(syst_current_tot_sec, DIMLIST, cur_dim);
  return left > 0 ? left : 0;
}
void Hms(char* out, int size, int seconds) {
  // Hours wrap at 100 to keep two digits: 3725 gives 01:02:05, while 360000 gives 00:00:00.
  // Expects a non-negative count, because the remainder of a negative one is negative too.
  std::snprintf(out, size, "%02d:%02d:%02d", seconds / 3600 % 100, seconds / 60 % 60, seconds % 60);
}
void Get_lighting_zone_name() {
  Mmi_set_kind(R(), MMI_TEXT);
  Zone_name((page_num - 1) * flds_per_page + F().o, R().text);
}
void Get_lighting_zone_name_and_status() {
  int zone = F().o + Get_page_index() * flds_per_page;
  Mmi_set_kind(R(), MMI_TEXT);
  if (zone < 1 || zone > 25) return;
  char name[MMI_TEXT_SIZE], line[80];
  Zone_name(zone, name);
  int status = Db_getval(lite_zone_status, zone);
  // The name is cut or padded to 13 columns, so the status always starts in the same column.
  // snprintf returns the length the full text would need, so n is checked against the buffer
  // before anything is appended at line + n.
  int n = std::snprintf(line, sizeof line, "%-13.13s%s", name, Get_list_phrase(LIS_LIGHTING_ZONE_STATUS, status));
  if (status == TIMED_ON && n > 0 && n < int(sizeof line)) {
    char hms[16];
    Hms(hms, sizeof hms, Timed_on_left(zone));
    std::snprintf(line + n, sizeof line - n, "   %s", hms);
  }
  std::snprintf(R().text, MMI_TEXT_SIZE, "%-35.35s", line);
}

// The zone status re-opens the screen when a condition that shows or hides its fields changes.
uint8_t zone_watch[3] = {0, 0, 0};
// Compares three conditions with the values kept in zone_watch from the previous call. That memory
// is shared by all zones and starts at 0, so a condition already true at the first call counts as
// a change.
void Get_lite_zone_status() {
  Get_mmi_fld();
  const uint8_t now[3] = {Dimmer_out_in_NSB(), Lite_zone_in_delay(), Lite_zone_in_timed_ovrd()};
  for (int i = 0; i < 3; ++i) {
    // Compared as true or false, so going from 1 to 2 is no change. The new value is stored
    // together with the refresh request; without that, each later call would request it again.
    if ((now[i] != 0) != (zone_watch[i] != 0)) {
      zone_watch[i] = now[i];
      extra_refresh = 5;
    }
  }
}
void Get_lite_zone_dly_str() {
  Mmi_set_kind(R(), MMI_TEXT);
  int s = Db_getval(lite_zone_status, DIMLIST, cur_dim);
  // Only statuses 10 to 13 have a text; 0 stands for no phrase and gives an empty field.
  unsigned phrase = s == 11 ? 2252 : s == 13 ? 2254 : s == 10 ? 2863 : s == 12 ? 2846 : 0;
  Copy_text(R().text, phrase ? Get_phrase(phrase) : "", MMI_TEXT_SIZE - 1);
}

// ---- The lighting list ---------------------------------------------------------------------------
const char* On_off(int on) { return Get_phrase(on ? FPH_On : FPH_Off); }
const char* Manual(int on) { return Get_phrase(on ? FPH_Manual_On : FPH_Manual_Off); }
void Zone_header(int zone) {
  char name[MMI_TEXT_SIZE], state[40];
  Zone_name(zone, name);
  int status = Db_getval(lite_zone_status, zone);
  if (status == MANAGER_OVERRIDE) {
    // Overrides are numbered from 1, so 0 can mean none found. The lowest-numbered one that
    // selects the zone supplies the remaining time; with none, the phrase is shown without a time.
    int found = 0;
    for (int ov = 1; ov <= 16 && !found; ++ov)
      if (Db_getval(movr_units_selected, ov, zone)) found = ov;
    if (found) {
      char hms[16];
      Hms(hms, sizeof hms, Db_getval(movr_timer_remaining, found));
      std::snprintf(state, sizeof state, "%.12s %s", Get_phrase(FPH_Mgr_Override), hms);
    } else {
      Copy_text(state, Get_phrase(FPH_Manager_s_Override), sizeof state - 1);
    }
  } else if (status == TIMED_ON) {
    char hms[16];
    Hms(hms, sizeof hms, Timed_on_left(zone));
    std::snprintf(state, sizeof state, "%-9.9s %s", Get_phrase(FPH_Timed_On), hms);
  } else {
    Copy_text(state, Get_list_phrase(LIS_LIGHTING_ZONE_STATUS, status), sizeof state - 1);
  }
  Fit_format(R().text, MMI_TEXT_SIZE, "%-12.12s------ %s", name, state);
}
void Relay_row(int zone, int relay, int point, bool online) {
  char head[24], line[64];
  std::snprintf(head, sizeof head, "%17.17s%d", Get_phrase(FPH_Relay), relay);
  const char* state;
  // The order decides what is shown: an unconfigured relay says so even when offline, and the
  // point is read only for a configured relay that is online.
  if (!Db_checkbp(lite_zone_relays, zone, relay)) {
    state = Get_phrase(FPH_Not_configured);
  } else if (!online) {
    state = Get_phrase(FPH_Offline);
  } else {
    int value = Db_getval(digi_current_value, BPINDEX, point);
    if (Db_getval(digi_override_status, BPINDEX, point) == 2) {
      Bdpt bp{};
      Db_get_bdpt(&bp, lite_zone_relays, zone, relay);
      int legacy = Db_getval(ecio_legacy_iotype, DIMLIST, cur_dim);
      bool low_class = bp.addr < 4;
      // The source of the remote status depends on both the legacy type and the address: type 1
      // with address 3 reads the first, type 1 with address 4 falls through to the last.
      int remote = legacy == 1 && low_class   ? Db_getval(digi_zoz_ro_override_status, BPINDEX, point)
                   : legacy == 2 && low_class ? Db_getval(digi_cmt_ro_override_status, BPINDEX, point)
                                              : Db_getval(digi_rco_ro_override_status, BPINDEX, point);
      if (remote) state = legacy == 1 && low_class ? Get_phrase(FPH_Remote) : Get_phrase(value ? FPH_Remote_On : FPH_Remote_Off);
      else state = Manual(value);
    } else {
      state = On_off(value);
    }
  }
  // The head is 17 columns of phrase plus the number, so relay 5 is followed by one blank and
  // relay 12 by none; the state starts in column 20 either way.
  std::snprintf(line, sizeof line, "%-19.19s%s", head, state);
  Copy_text(R().text, line, MMI_TEXT_SIZE - 1);
}
void Dimmer_row(int zone, bool online) {
  int32_t value = 0;
  char line[64];
  int n = std::snprintf(line, sizeof line, "%18.18s", Get_phrase(FPH_Dimmer));
  // The configured read answers the dimmer's point index, 0 when it is not allocated and configured.
  if (Db_cgeti(&value, anlg_current_value, lite_dimmer, zone) == 0) std::snprintf(line + n, sizeof line - n, "%s", Get_phrase(FPH_Not_configured));
  else if (!online) std::snprintf(line + n, sizeof line - n, "%s", Get_phrase(FPH_Offline));
  else std::snprintf(line + n, sizeof line - n, "%d%%", int(value));
  Copy_text(R().text, line, MMI_TEXT_SIZE - 1);
}
// Kind 7 reads one family of panel parameters and other kinds the second. Only kind 7 goes on to
// add a remark after the state.
void Breaker_row(int kind, int panel, int breaker, bool online) {
  char line[64], state[24];
  int n = std::snprintf(line, sizeof line, "%13.13s %d-%02d ", Get_phrase(FPH_Breaker), panel, breaker);
  bool first = kind == 7;
  int ovr = first ? Db_getval(lite_powerlink_ovr, panel, breaker) : Db_getval(lite_cutler_ovr, panel, breaker);
  int actual = first ? Db_call_at(lite_powerlink_state_actual, panel, breaker, 1, [&](auto... w) { return Db_getval(lite_powerlink_state_actual, w...); })
                     : Db_call_at(lite_cutler_state_actual, panel, breaker, 1, [&](auto... w) { return Db_getval(lite_cutler_state_actual, w...); });
  // Offline outranks an override, and an override (1 on, 2 off) outranks the actual state.
  if (!online) Copy_text(state, Get_phrase(FPH_Offline), sizeof state - 1);
  else if (ovr == 1 || ovr == 2) Copy_text(state, Manual(ovr == 1), sizeof state - 1);
  else Copy_text(state, On_off(actual), sizeof state - 1);
  if (!first) {
    std::snprintf(line + n, sizeof line - n, "%s", state);
    Copy_text(R().text, line, MMI_TEXT_SIZE - 1);
    return;
  }
  std::snprintf(line + n, sizeof line - n, "%s", state);
  char padded[64];
  // Padded to 30 columns so that the remark starts in column 31 whatever the length of the state.
  std::snprintf(padded, sizeof padded, "%-30.30s", line);
  const char* remark = " ";
  int type = Db_getval(lite_powerlink_breaker_type, panel, breaker);
  // The first match wins: multipole, then not found, then a requested state that differs from the
  // actual one. Offline breakers and those overridden on keep the blank remark.
  if (online && ovr != 1) {
    if (type > 3) remark = Get_phrase(FPH_Multipole);
    else if (type == 0) remark = Get_phrase(FPH_Not_found);
    else if (Db_getval(lite_powerlink_state, panel, breaker) != actual) {
      int bus = Db_getval(lite_powerlink_bus_status, panel);
      // Bus status 1 concerns the odd breakers and 2 the even ones: with status 1, breaker 7 is
      // marked offline, while breaker 8 goes on to the test below. There, only a breaker without
      // an override gets a no-response or wait remark.
      bool side_down = (breaker % 2 == 1 && bus == 1) || (breaker % 2 == 0 && bus == 2);
      if (side_down) remark = Get_phrase(FPH_Offline);
      else if (ovr == 0) remark = Get_phrase(Db_getval(lite_powerlink_brkr_no_rsp, panel, breaker) == 1 ? FPH_No_rsp : FPH_Wait_3827);
    }
  }
  Fit_format(R().text, MMI_TEXT_SIZE, "%s%s", padded, remark);
}
void Get_lighting_zone_list_info() {
  int row = (page_num - 1) * flds_per_page + F().o;
  if (row < 1 || row > 600) return;
  int type = Db_getval(list_nodetype, row);
  int zone = Db_getval(list_arg1, row);
  // The meaning of these two depends on the row type: relay number and point index for a relay,
  // panel and breaker for a breaker row. Headers and dimmers use neither.
  int a2 = Db_getval(list_arg2, row), a3 = Db_getval(list_arg3, row);
  bool online = Db_getval(list_level, row) != 0;
  Mmi_set_kind(R(), MMI_TEXT);
  if (type == 0xFF) Zone_header(zone);
  else if (type == 1) Relay_row(zone, a2, a3, online);
  else if (type == 3) Dimmer_row(zone, online);
  else if (type == 7 || type == 14) Breaker_row(type, a2, a3, online);
}

// A date stored as YYMMDD. Reached from the condenser service screen, the maintenance dates are
// those of the condenser fan outputs.
void Get_last_cleared_date() {
  // Must come before Get_mmi_fld, which does the reading for this field.
  if (Get_screen_in_history(SCN_01_1308)) F().b = rffn_fan_outp;
  Get_mmi_fld();
  // Taken out as a number before the register is turned into text. 240315 splits into 24, 03 and
  // 15 and shows as 24/03/15.
  int32_t v = Mmi_whole(R());
  Mmi_set_kind(R(), MMI_TEXT);
  // The date alone: a line feed after it would be drawn as a character cell of the field.
  std::snprintf(R().text, MMI_TEXT_SIZE, "%2.2d/%2.2d/%2.2d", int(v / 10000 % 100), int(v / 100 % 100), int(v % 100));
}

// ---- Lighting panels ----------------------------------------------------------------------------
void Get_rly_alpha_id() {
  Mmi_set_kind(R(), MMI_TEXT);
  // Position 1 gives 'A' (65), position 2 gives 'B'.
  Format_phrase(R().text, MMI_TEXT_SIZE, FPH_Relay_PCT_c, Mmi_display_language, char(F().o + 64));
}
void Get_light_panel_type() {
  int o = F().o;
  // Element 1 of list_mmi_bp holds the count, as Get_bp_current_value relies on too, so position 1
  // reads element 2. Positions outside the bounds use point 0.
  int point = o >= 0 && o + 1 <= 600 ? Db_getval(list_mmi_bp, o + 1) : 0;
  int32_t v = 0;
  Db_geti(&v, F().p, LDIMLIST, cur_dim, point);
  Show_number(v);
}
void Get_powerlink_bus_length() { Mmi_set_whole(R(), Db_getval(lite_powerlink_bus_len, F().b, F().o)); }
void Get_powerlink_breaker_type() {
  int t = Db_getval(lite_powerlink_breaker_type, cur_dim[DK_LP], F().o);
  // Types 21 and 22 both show as 2, and 31 and 33 as 3; other values pass unchanged.
  Mmi_set_whole(R(), t == 21 || t == 22 ? 2 : t == 31 || t == 33 ? 3 : t);
}
void Get_powerlink_breaker_num() { Mmi_set_whole(R(), F().o); }

// Ties each field code to its getter. The getters are local to this file, so a new one is
// reachable only once it has a row here.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6481, Get_rly_alpha_id), MMI_ROW(6501, Get_light_panel_type), MMI_ROW(6529, Get_powerlink_bus_length),
    MMI_ROW(6530, Get_powerlink_breaker_type), MMI_ROW(6531, Get_powerlink_breaker_num),
    MMI_ROW(5969, Get_lighting_zone_number), MMI_ROW(5972, Get_light_sched_number),
    MMI_ROW(5968, Get_holiday_number), MMI_ROW(5967, Get_number_of_holidays),
    MMI_ROW(5970, Get_lighting_zone_name_and_status), MMI_ROW(6160, Get_lighting_zone_name),
    MMI_ROW(6163, Get_lite_zone_status), MMI_ROW(6161, Get_lite_zone_dly_str),
    MMI_ROW(5971, Get_lighting_zone_list_info), MMI_ROW(5973, Get_last_cleared_date),
};
}  // namespace

const Mmi_code_rows Gef_lite_rows = {rows, sizeof rows / sizeof rows[0]};

// Gives other files access to Zone_name, which is local here; the same buffer size of
// MMI_TEXT_SIZE applies.
void Lite_zone_name(int zone, char* out) { Zone_name(zone, out); }
