// Small get functions used across many screens: page numbers printed into field texts, the names
// or numbers of the output channels, hour and minute splits of minute counters, the access-account
// table, the predecessor controllers on the host link, the modem's state and a few single values.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {
using mmi_field::Field_o;

using mmi_valreg::R;
using mmi_valreg::Text;
int Page_index() { return Get_page_index(); }
// The unpaged list index of the field's line.
int Field_line() { return (page_num - 1) * flds_per_page + Field_o(); }
const char* Field_phrase() { return global_v_fld ? Get_phrase(global_v_fld->phrase) : ""; }
void Integer(int32_t v) {
  Mmi_set_integer(R(), v);
  R().min = 0;
}
void Text_int(const char* format, int v) {
  std::snprintf(R().text, MMI_TEXT_SIZE, format, v);
  Mmi_set_kind(R(), MMI_TEXT);
}

// ---- Page numbers --------------------------------------------------------------------------------
// The field's phrase is used as a format over one number: only a phrase holding a single integer
// conversion is taken as a format, any other is shown as it stands.
void Phrase_with_number(int n) {
  const char* phrase = Field_phrase();
  const char* pct = std::strchr(phrase, '%');
  bool one_int = pct && std::strchr(pct + 1, '%') == nullptr && std::strpbrk(pct + 1, "di") != nullptr &&
                 std::strspn(pct + 1, "0123456789-") == size_t(std::strpbrk(pct + 1, "di") - (pct + 1));
  if (!one_int) {
    Text(phrase);
    return;
  }
  char out[MMI_TEXT_SIZE];
  std::snprintf(out, sizeof out, phrase, n);
  Text(out);
}
void Get_page_num() { Text_int("%d", page_num); }
void Get_page_num_minus_1() { Text_int("%d", page_num - 1); }
void Get_page_num_in_string() { Phrase_with_number(page_num); }
void Get_str_and_page_minus_ovrd() { Phrase_with_number(page_num - Field_o()); }
void Get_override_num_with_page() { Phrase_with_number(Field_o() + Page_index() * flds_per_page); }
void Get_comp_num_in_string() { Text_int("%d", cur_dim[DK_RK]); }
// The field's phrase with its first 'X' replaced by the page number's digit.
void Get_compressor_num_in_string() {
  Text(Field_phrase());
  if (char* x = std::strchr(R().text, 'X')) *x = char('0' + page_num % 10);
}

// ---- Output channels -------------------------------------------------------------------------------
void Name_or_number(int o) {
  char text[DB_REQ_TEXT] = "";
  Db_gets(text, comm_phone_name, o);
  if (!text[0]) Db_gets(text, comm_phone_number, o);
  Text(text);
}
// Channels 4..7 are e-mail channels: the first recipient set, up to its at sign.
void Get_phone_name_or_number() {
  int o = Field_o();
  R().text[0] = '\0';
  Mmi_set_kind(R(), MMI_TEXT);
  if (o >= 4 && o <= 7) {
    for (int r = 1; r <= 5; ++r) {
      char to[DB_REQ_TEXT] = "";
      Db_gets(to, acfg_email_send_to, o - 3, r);
      if (!to[0]) continue;
      if (char* at = std::strchr(to, '@')) *at = '\0';
      Text(to);
      return;
    }
    if (Db_getval(comm_ethernet_type, o) == 0) return;
  }
  Name_or_number(o);
}
void Get_net_name_or_address() { Name_or_number(Field_o()); }

// ---- Minute counters ------------------------------------------------------------------------------
void Get_min() {
  Get_mmi_fld();
  Integer(Mmi_whole(R()) % 60);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%02d", int(Mmi_whole(R())));
}
void Get_min_in_h_and_min() {
  Get_mmi_fld();
  int32_t v = Mmi_whole(R());
  std::snprintf(R().text, MMI_TEXT_SIZE, "%2d:%02d", int(v / 60), int(v % 60));
  Mmi_set_kind(R(), MMI_TEXT);
}
// The element of the context alone (the field's o set aside).
void Get_mmi_fld_ignoring_override() {
  if (!global_v_fld) return;
  const uint16_t o = global_v_fld->o;
  global_v_fld->o = 0;
  Get_mmi_fld();
  global_v_fld->o = o;
}

// ---- Access accounts, host link, modem -------------------------------------------------------------
// Row o / 10 of the account table, column o mod 10 on the current page.
void Get_account_code() { Integer(Db_getval(syst_acct_codes, Field_o() / 10, Field_o() % 10 + Page_index() * flds_per_page)); }
void Get_S4_code_entered() {
  Integer(0);
  if (global_v_fld) global_v_fld->t = FT_HIDDEN;
}
void Get_host_comm_74_count() { Integer(Db_getval(syst_num_of_vqc74s)); }
void Get_host_comm_74_address() { Integer(Db_getval(syst_address_of_vqc74, Field_line()) & 0x7F); }
void Get_host_comm_74_status() { Integer((Db_getval(syst_address_of_vqc74, Field_line()) >> 7) & 1); }
void Get_modem_stats() {
  unsigned phrase = 0;
  switch (Db_getval(comm_modem_mode)) {
    case 0: phrase = 1806; break;
    case 1: phrase = 998; break;
    case 2: phrase = 2995; break;
    case 3: phrase = 3655; break;
    case 4: phrase = 3002; break;
    case 11: phrase = 3064; break;
    case 12: phrase = 1129; break;
    case 13:
    case 14: phrase = 1609; break;
  }
  Text(phrase ? Get_phrase(phrase) : " ");
}
void Get_cur_dim_zone_shed_level() { Integer(Db_getval(lite_shed_level, DIMLIST, cur_dim)); }
// The load-shedding start (now when none is stored).
void Get_lshd_start_time() {
  Clock_rec c{};
  int32_t secs = Db_getval(lshd_start_time, DIMLIST, cur_dim);
  if (secs == 0) Win_read_clock(&c);
  else Secs_to_clock(&c, uint32_t(secs));
  char out[FORMAT_DATE_TIME_MAX];
  Format_date_time(out, &c, 15, 0, 0);
  Text(out);
}

// ---- Points and objects of the context ----------------------------------------------------------
// A fan's running hours from its minutes (the exhaust fans' service menu shows the fan outputs).
void Get_hour() {
  if (global_v_fld && Screen_code_of(current_screen.screen) == SCN_01_0312 && Get_screen_in_history(SCN_01_1308))
    global_v_fld->b = rffn_fan_outp;
  Get_mmi_fld();
  Mmi_divide(R(), 60);
}
// The state of an on/off point, plus 2 while the point named by b is overridden.
void Get_digital_state() {
  Get_mmi_fld();
  Mmi_set_kind(R(), MMI_INTEGER);
  const int b = global_v_fld ? global_v_fld->b : 0;
  if (b && Db_getval(digi_override_status, b, DIMLIST, cur_dim) != 0) Mmi_add(R(), 2);
}
// The current value of an analog point named at the context, as a whole number.
void Analog_of(int holder) {
  float v = 0;
  Db_agetf(&v, anlg_current_value, holder, DIMLIST, cur_dim);
  Integer(int32_t(v < 0 ? v - 0.5f : v + 0.5f));
  R().min = MMI_NO_MIN;
}
void Get_dimmer_output() { Analog_of(lite_dimmer); }
void Get_dimmer_feedbk() { Analog_of(lite_dimmer_feedbk); }
// The photocell the zone's photocell kind uses.
void Get_photocell_board() {
  if (!global_v_fld) return;
  switch (Db_getval(lite_photo_type, DIMLIST, cur_dim)) {
    case 1:
      if (Db_getval(lite_share_photocells, DIMLIST, cur_dim)) global_v_fld->p = lite_calc_level;
      else global_v_fld->b = lite_inside_photo;
      break;
    case 2: global_v_fld->b = lite_outside_photo; break;
    case 3: global_v_fld->b = lite_skylight_photo; break;
    default: global_v_fld->b = 0; break;
  }
  Get_mmi_fld();
}
void Get_dewpoint() {
  Mmi_set_fixed(R(), Unit_cnvrt_out_f(Db_getfval(hvdh_calculated_dewpoint, DIMLIST, cur_dim), DT_F2DEGF));
  R().min = -32768;
}
void Get_address_bdpt_or_num() {
  const int kind = Db_getval(rfsg_float_on_type, DIMLIST, cur_dim);
  Text(kind == 1 || kind == 3 ? Get_phrase(FPH_Bd_Pt_532) : kind == 2 ? Get_phrase(FPH_Address_317) : "");
}
void Schedule_line(int mode) {
  char line[HIST_LINE_SIZE] = "";
  Format_schedule_line(line, cur_dim[DK_LZ], mode);
  Text(line);
}
void Get_previous_schedule() { Schedule_line(1); }
void Get_next_schedule() { Schedule_line(3); }
void Get_fixture_name() {
  Get_case_name_text(cur_dim[DK_SG], Field_line());
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_fixture_name_curCT() {
  Get_case_name_text(cur_dim[DK_SG], cur_dim[DK_CT]);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_misc_relay_name() {
  int32_t point = 0;
  Db_geti(&point, mis_ro, Field_line());
  char name[DB_REQ_TEXT] = "";
  if (point) Db_gets(name, digi_name, BPINDEX, point);
  Text(name);
}

// ---- Lighting zones and panel circuits -------------------------------------------------------------
void Zone_text(int zone) {
  char name[MMI_TEXT_SIZE];
  Lite_zone_name(zone, name);
  Text(name);
}
void Get_lite_zone_name() { Zone_text(cur_dim[DK_LZ]); }
void Get_cur_dim_zone_name() { Zone_text(Db_getval(global_v_fld ? global_v_fld->p : 0, DIMLIST, cur_dim)); }
// The zone and relay a panel circuit switches: "Not configured" for none, else the zone's name with
// the relay's letter when the zone has several (the zone's number too for a list name), in 15
// characters.
void Get_powerlink_zone_name() {
  const int v = Db_getval(list_arg2, 1) == 7 ? Db_getval(lite_powerlink_zone, cur_dim[DK_LP], Field_line())
                                             : Db_getval(lite_cutler_zone, cur_dim[DK_CH], Field_line());
  const int zone = v >> 3, relay = v & 7;
  const int relays = zone ? Db_getval(lite_num_of_relays, zone) : 0;
  if (zone == 0 || Db_getval(lite_zone_type, zone) == 1 || relay > relays) return Text(Get_phrase(FPH_Not_configured));
  char name[MMI_TEXT_SIZE];
  Lite_zone_name(zone, name);
  if (relays < 2) return Text(name);
  char line[MMI_TEXT_SIZE];
  const char letter = char('a' + relay - 1);
  if (Get_list_phrase_id(LIS_LIGHTING_ZONE, Db_getval(lite_zone_name_type, zone)) == 3748) Format_text(line, 15, name, " %c", letter);
  else Format_text(line, 15, name, " %d%c", zone, letter);
  Text(line);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6074, Get_hour),
    MMI_ROW(6048, Get_digital_state),
    MMI_ROW(6077, Get_dimmer_output),
    MMI_ROW(6076, Get_dimmer_feedbk),
    MMI_ROW(6078, Get_photocell_board),
    MMI_ROW(6079, Get_dewpoint),
    MMI_ROW(6083, Get_address_bdpt_or_num),
    MMI_ROW(6058, Get_previous_schedule),
    MMI_ROW(6059, Get_next_schedule),
    MMI_ROW(6166, Get_fixture_name),
    MMI_ROW(6167, Get_fixture_name_curCT),
    MMI_ROW(6525, Get_misc_relay_name),
    MMI_ROW(6068, Get_page_num),
    MMI_ROW(6069, Get_page_num_minus_1),
    MMI_ROW(6070, Get_page_num_in_string),
    MMI_ROW(6071, Get_str_and_page_minus_ovrd),
    MMI_ROW(5966, Get_override_num_with_page),
    MMI_ROW(6045, Get_comp_num_in_string),
    MMI_ROW(6047, Get_compressor_num_in_string),
    MMI_ROW(6072, Get_phone_name_or_number),
    MMI_ROW(6073, Get_net_name_or_address),
    MMI_ROW(6075, Get_min),
    MMI_ROW(6110, Get_min_in_h_and_min),
    MMI_ROW(6111, Get_mmi_fld_ignoring_override),
    MMI_ROW(6044, Get_account_code),
    MMI_ROW(6049, Get_S4_code_entered),
    MMI_ROW(6091, Get_host_comm_74_count),
    MMI_ROW(6092, Get_host_comm_74_address),
    MMI_ROW(6093, Get_host_comm_74_status),
    MMI_ROW(6067, Get_modem_stats),
    MMI_ROW(6526, Get_cur_dim_zone_shed_level),
    MMI_ROW(6527, Get_lshd_start_time),
    MMI_ROW(6162, Get_lite_zone_name),
    MMI_ROW(6164, Get_cur_dim_zone_name),
    MMI_ROW(6165, Get_powerlink_zone_name),
};
}  // namespace

const Mmi_code_rows Gef_values_rows = {rows, sizeof rows / sizeof rows[0]};
