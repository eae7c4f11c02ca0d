// Conditions of the lighting screens: the zone list, zone status and settings, the zone
// configuration (zone type, relays or control points, photocells, dimmer output, schedules, alarm
// actions), the timed override and shutdown lines, and the lighting panels and their breakers.
// Each reads the lighting zone of the context (kind LZ).
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {
using mmi_field::Field_o;
using mmi_field::Screen_code;

using mmi_field::V;
// Zone lists show a fixed 10 zones a page.
int Zone_row() { return Get_page_index() * 10 + Field_o(); }
// The page index counts from 0 and o from 1, so with 6 fields a page, page index 2 and o 3 give
// schedule 15. Unlike the zone list, the page size follows the screen.
int Sched_row() { return Get_page_index() * flds_per_page + Field_o(); }
// Only type 1 counts as the controller's own relays; any other value, 0 included, takes the
// control-point wording and the breaker conditions.
bool Own_relays() { return V(lite_zone_type) == 1; }
// A zone not switched by this controller's relays speaks of control points in place of relays.
void Relabel(uint16_t from, uint16_t to) {
  // The phrase is changed in the current field itself, and only while it still equals from, so
  // evaluating the condition again leaves the new wording alone. Without a current field nothing
  // is done.
  if (global_v_fld && global_v_fld->phrase == from && !Own_relays()) global_v_fld->phrase = to;
}

uint8_t Override_switch_set() { return uint8_t(V(lite_override_switch_enabl)); }
uint8_t Burglar_override_set() { return uint8_t(V(lite_override_burglar_enabl)); }
// The stored name type is a position in the name list, so it is turned into its phrase number
// first; the test depends on the phrase and not on its place in the list.
uint8_t Zone_name_is_user_defined() { return Get_list_phrase_id(LIS_LIGHTING_ZONE, V(lite_zone_name_type)) == 3748; }
// The answer is 1 on every path; the condition is there for its side effect, which swaps the
// phrase of the current field on two screens when the zone has control points. On other screens
// the phrase stays as it is.
uint8_t Lite_zone_type() {
  if (global_v_fld && !Own_relays()) {
    unsigned s = Screen_code();
    if (s == SCN_03_0305)
      global_v_fld->phrase = FPH_Num_of_control_points;
    else if (s == SCN_03_0102)
      global_v_fld->phrase = FPH_Control_Points;
  }
  return 1;
}
uint8_t Lite_zone_is_74() { return Own_relays(); }
// Page indexes up to 3 can pass. At index 2 with o 5 the row is 25, so at least 25 zones must be
// configured.
uint8_t Lighting_zones_in_next_page() { return Get_page_index() < 4 && Zone_row() <= Db_getval(lite_num_of_zones, DIMLIST, cur_dim); }
// The wording is changed before the comparison, so it happens on rows that answer false too. With
// 3 relays, o 1 to 3 pass and o 4 does not.
uint8_t Number_of_relays() {
  Relabel(421, 420);
  return V(lite_num_of_relays) >= Field_o();
}
// No relabelling is needed here, since Relabel acts only on zones that fail the Own_relays test.
uint8_t Number_of_relays_and_not_PWRLK() { return Own_relays() && V(lite_num_of_relays) >= Field_o(); }
// The count itself is returned, so a zone with 12 answers 12; callers should test for nonzero and
// not compare with 1.
uint8_t Lite_zone_has_ctrl_pt() { return uint8_t(V(lite_num_of_relays)); }
uint8_t This_lite_relay_used() { return V(lite_num_of_relays) >= Field_o(); }
uint8_t Lite_keep_relay_on() { return V(lite_num_of_relays) >= 1 && V(lite_keep_a_relay_on) != 0; }
// Holds only when a relay is kept on without rotation. Both phrases are adjusted first, whatever
// the answer will be.
uint8_t Lite_no_auto_rotate() {
  Relabel(421, 420);
  Relabel(3211, 3210);
  return V(lite_num_of_relays) >= 1 && V(lite_keep_a_relay_on) != 0 && V(lite_auto_rotate) == 0;
}

// Any nonzero type counts as used, while the tests below single out 1, 2 and 3; a new type would
// be used without being inside, outside or sky.
uint8_t Photocell_used() { return V(lite_photo_type) != 0; }
uint8_t Photocell_in() { return V(lite_photo_type) == 1; }
uint8_t Photocell_out() { return V(lite_photo_type) == 2; }
uint8_t Photocell_in_or_out() { return Photocell_in() || Photocell_out(); }
uint8_t Photocell_sky() { return V(lite_photo_type) == 3; }
uint8_t Photocell_and_this_relay_used() { return Photocell_used() && This_lite_relay_used(); }
uint8_t Photo_out_and_ctrl_pt() { return Photocell_out() && Lite_zone_has_ctrl_pt(); }
uint8_t Photocell_used_and_ctrl_pt() { return Photocell_used() && Lite_zone_has_ctrl_pt(); }
// The zone count is tested first, so the sharing flag has no effect while no zones are configured.
uint8_t Share_photocells() { return Db_getval(lite_num_of_zones, DIMLIST, cur_dim) && Db_getval(lite_share_photocells, DIMLIST, cur_dim); }
uint8_t Share_photocells_and_zone_inside() { return Share_photocells() && V(lite_photo_type) == 1; }

uint8_t Dimmer_out_enab() { return uint8_t(V(lite_dimmer_enable)); }
int Dimmer_alarm() { return V(alml_zone_dimr_flt); }
uint8_t Lite_zone_is_74_and_no_dimr() { return Lite_zone_is_74() && !Dimmer_out_enab(); }
// This asks for level 2 or more without an upper limit, whereas Acting_alarm_level stops at 4; the
// two differ only for a level above 4.
uint8_t Dimmer_out_enab_need_action() { return Dimmer_out_enab() && Dimmer_alarm() >= 2; }
uint8_t Dimmer_out_any_alrm_enab() { return uint8_t(Dimmer_alarm()); }
// Alarm levels 2..4 are the configured alarms; 1 only logs.
bool Acting_alarm_level(int level) { return level == 2 || level == 3 || level == 4; }
uint8_t Dimmer_out_alrm_enab() { return Acting_alarm_level(Dimmer_alarm()); }
// Not the plain opposite of Dimmer_out_alrm_enab: this one also needs the dimmer output. With the
// output off and level 0, both answer false.
uint8_t Dimmer_out_alrm_not_enab() { return Dimmer_out_enab() && !Dimmer_out_alrm_enab(); }
uint8_t Dimmer_out_enab_and_not_sky() { return Dimmer_out_enab() && !Photocell_sky(); }
uint8_t Dimmer_out_enab_and_sky() { return Dimmer_out_enab() && Photocell_sky(); }
uint8_t Zone_s5_action_used() { return Db_getval(acfg_use_s5_extra_action, DIMLIST, cur_dim) != 0; }
// Together with the next condition this splits Dimmer_out_enab_need_action by the S5 flag, so
// exactly one of the two holds whenever that one does.
uint8_t Dimmer_out_enab_and_S5() { return Dimmer_out_enab() && Zone_s5_action_used() && Dimmer_alarm() >= 2; }
uint8_t Dimmer_out_enab_and_not_S5() { return Dimmer_out_enab() && !Zone_s5_action_used() && Dimmer_alarm() >= 2; }

uint8_t Lite_zone_not_74_and_cfgd() { return !Lite_zone_is_74() && Lite_zone_has_ctrl_pt(); }
uint8_t Lite_zone_not_74_and_cfgd_action() { return Lite_zone_not_74_and_cfgd() && V(alml_zone) >= 2; }
uint8_t Lite_zone_brkr_alrm_enab() { return Acting_alarm_level(V(alml_zone)); }
// True for a configured control-point zone at level 0 or 1, so a level that only logs is treated
// as not enabled.
uint8_t Lite_zone_cfgd_brkr_not_enab() { return Lite_zone_not_74_and_cfgd() && !Lite_zone_brkr_alrm_enab(); }
uint8_t Lite_zone_not_74_cfgd_and_S5() { return Lite_zone_not_74_and_cfgd() && Zone_s5_action_used() && V(alml_zone) >= 2; }
uint8_t Lite_zone_not_74_cfgd_and_not_S5() { return Lite_zone_not_74_and_cfgd() && !Zone_s5_action_used() && V(alml_zone) >= 2; }

uint8_t Lite_failsafe_enabled() { return uint8_t(V(lite_failsafe_enable)); }
// Rows are allowed on page indexes up to 4, while the next-page test stops below 4; index 4 can
// therefore show schedules but never announces a further page.
uint8_t This_lite_sched_exists() { return Get_page_index() <= 4 && Sched_row() <= V(lite_num_of_scheds); }
uint8_t Lighting_schedules_in_next_page() { return Get_page_index() < 4 && Sched_row() <= V(lite_num_of_scheds); }
uint8_t Any_light_schedules() { return V(lite_num_of_scheds) != 0; }
// The dimmer's night-setback schedule takes the slot after the zone's last schedule.
uint8_t No_lite_but_dimr_NSB_sched() { return Dimmer_use_NSB() && Sched_row() == V(lite_num_of_scheds) + 1; }
// With 3 schedules and night setback in use, rows 1 to 3 pass by the first test and row 4 by the
// second.
uint8_t Lite_or_dimr_NSB_sched() { return This_lite_sched_exists() || No_lite_but_dimr_NSB_sched(); }
// Each page after page_offset accounts for two schedules. With page_num 3 and page_offset 1, 4 are
// shown; if the zone has 4, there is more only with night setback, whose extra slot is the fifth.
// That is why the comparison includes equality in that case.
uint8_t Show_more_lite_scheds() {
  int n = V(lite_num_of_scheds);
  int shown = (page_num - page_offset) * 2;
  return Dimmer_use_NSB() ? shown <= n : shown < n;
}
uint8_t Out_failsafe_and_no_more_scheds() { return Lite_failsafe_enabled() && !This_lite_sched_exists(); }

// The same code serves several screens, so the setting it reads depends on the screen. The
// shutdown screens need both the input and its timer enabled; a screen not named here answers 0.
uint8_t Timed_override_or_shutdown() {
  unsigned s = Screen_code();
  if (s == SCN_06_0503) return Db_getval(movr_timed_override_enable, DIMLIST, cur_dim) != 0;
  if (s == SCN_03_0305 || s == SCN_03_0103) return V(lite_shutdown_input_enabl) && V(lite_timed_shutdown_enable);
  return 0;
}
uint8_t Is_shutdown_input_enable() { return uint8_t(V(lite_shutdown_input_enabl)); }
uint8_t Lighting_timed_on() { int s = V(lite_zone_status); return s == 9 || s == 4; }
// Status 14 counts only while the zone's timed shutdown is enabled; the timed override statuses 4
// and 9 need no such setting.
uint8_t Lighting_timed_or_shtdwn_on() {
  if (Lighting_timed_on()) return 1;
  return Db_getval(lite_timed_shutdown_enable, cur_dim[DK_LZ]) && V(lite_zone_status) == 14;
}

// ---- Lighting panels -----------------------------------------------------------------------------
// The site's panel counts and powerlink type: one value for all zones (the first element where the
// dictionary gives them a zone dimension).
int Site(int pnum) { return Db_call_at(pnum, 1, 1, 1, [&](auto... w) { return Db_getval(pnum, w...); }); }
// Both makes share one panel list, so its length is the sum of the two counts.
int Panel_sum() { return Site(lite_num_of_panels) + Site(lite_num_of_cutlers); }
// The board-point kind the panel list stored at position o (7 a panel, 14 a panel of the second
// make); the list's positions start at 1, as the rows' o do.
int Panel_kind() { return Db_getval(list_nodetype, Field_o()); }
uint8_t Number_of_lps() { return Field_o() <= Panel_sum(); }
// The row is checked against the sum first, so the kind is read only for positions the list really
// has.
uint8_t Number_of_lps_and_not_cutler() { return Field_o() <= Panel_sum() && Panel_kind() == 7; }
uint8_t Number_of_lps_and_cutler() { return Field_o() <= Panel_sum() && Panel_kind() == 14; }
uint8_t SquareD_AS_type() { return Number_of_lps_and_not_cutler() && Site(lite_powerlink_type) == 0; }
uint8_t Not_SquareD_AS_type() { return Number_of_lps_and_cutler(); }
// Number_of_lighting_zones looks at the current row and page, so this also turns false on rows
// past the last zone.
uint8_t Any_lps_and_light_zones() {
  return (Site(lite_num_of_panels) || Site(lite_num_of_cutlers)) && Number_of_lighting_zones();
}
uint8_t Sqd_lightpanel() { return Site(lite_num_of_panels) != 0; }
int Breaker_type() { return Db_getval(lite_powerlink_breaker_type, LDIMLIST, cur_dim, Field_o()); }
uint8_t Is_powerlink_breaker_not_cfg() { return Breaker_type() == 0; }
uint8_t Is_powerlink_type_g3m() { return Site(lite_powerlink_type) == 2; }
// Field value b is the number of panels already accounted for: with 3 panels, b 2 passes and b 3
// does not. Without a current field, one panel is enough.
uint8_t If_more_panels_present() { return Site(lite_num_of_panels) > (global_v_fld ? global_v_fld->b : 0); }
// Type 0, the unconfigured breaker, passes here as well; add Is_powerlink_breaker_not_cfg where
// the two must be told apart.
uint8_t If_powerlink_not_multipole_breaker() { return Breaker_type() <= 3; }
uint8_t If_powerlink_multipole_breaker() { return Breaker_type() > 3; }

// Binds each condition number to its function. Functions defined below the unnamed namespace must
// already be declared by a header, because the table names them before their definition.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(4775, Override_switch_set), MMI_ROW(4776, Burglar_override_set), MMI_ROW(5114, Zone_name_is_user_defined),
    MMI_ROW(5445, Number_of_lighting_zones), MMI_ROW(5448, Lite_zone_type), MMI_ROW(5449, Lite_zone_is_74),
    MMI_ROW(5453, Lite_zone_in_delay), MMI_ROW(5454, Lite_zone_in_timed_ovrd),
    MMI_ROW(5457, Lighting_zones_in_next_page), MMI_ROW(5478, Number_of_relays),
    MMI_ROW(5479, Number_of_relays_and_not_PWRLK), MMI_ROW(5480, Lite_zone_has_ctrl_pt),
    MMI_ROW(5481, This_lite_relay_used), MMI_ROW(5482, Lite_keep_relay_on), MMI_ROW(5483, Lite_no_auto_rotate),
    MMI_ROW(5458, Photocell_used), MMI_ROW(5459, Photocell_in), MMI_ROW(5460, Photocell_out),
    MMI_ROW(5461, Photocell_in_or_out), MMI_ROW(5462, Photocell_sky), MMI_ROW(5463, Photocell_and_this_relay_used),
    MMI_ROW(5464, Photo_out_and_ctrl_pt), MMI_ROW(5465, Photocell_used_or_ctrl_pt),
    MMI_ROW(5466, Photocell_used_and_ctrl_pt), MMI_ROW(5467, Share_photocells),
    MMI_ROW(5468, Share_photocells_and_zone_inside), MMI_ROW(5450, Lite_zone_is_74_and_no_dimr),
    MMI_ROW(5469, Dimmer_use_NSB), MMI_ROW(5470, Dimmer_out_enab), MMI_ROW(5471, Dimmer_out_enab_need_action),
    MMI_ROW(5472, Dimmer_out_any_alrm_enab), MMI_ROW(5473, Dimmer_out_alrm_not_enab),
    MMI_ROW(5474, Dimmer_out_alrm_enab), MMI_ROW(5475, Dimmer_out_enab_and_not_sky),
    MMI_ROW(5476, Dimmer_out_enab_and_sky), MMI_ROW(5477, Dimmer_out_in_NSB), MMI_ROW(5810, Dimmer_out_enab_and_S5),
    MMI_ROW(5811, Dimmer_out_enab_and_not_S5), MMI_ROW(5451, Lite_zone_not_74_and_cfgd),
    MMI_ROW(5452, Lite_zone_not_74_and_cfgd_action), MMI_ROW(5799, Lite_zone_brkr_alrm_enab),
    MMI_ROW(5800, Lite_zone_cfgd_brkr_not_enab), MMI_ROW(5808, Lite_zone_not_74_cfgd_and_S5),
    MMI_ROW(5809, Lite_zone_not_74_cfgd_and_not_S5), MMI_ROW(4777, This_lite_sched_exists),
    MMI_ROW(4778, Lighting_schedules_in_next_page), MMI_ROW(5032, Any_light_schedules),
    MMI_ROW(5446, Lite_need_any_sched_type), MMI_ROW(5447, Lite_or_dimr_NSB_sched), MMI_ROW(5455, Show_more_lite_scheds),
    MMI_ROW(5456, No_lite_but_dimr_NSB_sched), MMI_ROW(5484, Out_failsafe_and_no_more_scheds),
    MMI_ROW(5094, Timed_override_or_shutdown), MMI_ROW(5095, Is_shutdown_input_enable),
    MMI_ROW(5611, Lighting_timed_on), MMI_ROW(5612, Lighting_timed_or_shtdwn_on),
    MMI_ROW(5159, Number_of_lps), MMI_ROW(5160, SquareD_AS_type), MMI_ROW(5161, Not_SquareD_AS_type),
    MMI_ROW(5162, Number_of_lps_and_not_cutler), MMI_ROW(5163, Number_of_lps_and_cutler),
    MMI_ROW(5165, Any_lps_and_light_zones), MMI_ROW(5164, Sqd_lightpanel), MMI_ROW(5924, Is_powerlink_breaker_not_cfg),
    MMI_ROW(5925, Is_powerlink_type_g3m), MMI_ROW(5926, If_more_panels_present),
    MMI_ROW(5927, If_powerlink_not_multipole_breaker), MMI_ROW(5928, If_powerlink_multipole_breaker),
};
}  // namespace

// With o from 1 to 10, the limit of page index 3 ends the list at row 40. A missing current field
// counts as o 0 instead of being dereferenced.
uint8_t Number_of_lighting_zones() {
  return Get_page_index() <= 3 && Get_page_index() * 10 + (global_v_fld ? global_v_fld->o : 0) <= Db_getval(lite_num_of_zones, DIMLIST, cur_dim);
}
uint8_t Dimmer_use_NSB() { return uint8_t(V(lite_dimmer_use_nsb)); }
uint8_t Dimmer_out_in_NSB() { return uint8_t(V(lite_dimmer_in_nsb)); }
uint8_t Lite_zone_in_delay() { return uint8_t(V(lite_delay_time_left)); }
// Tests the same two statuses as Lighting_timed_on, which is private to this file; keep both in
// step if a status is added.
uint8_t Lite_zone_in_timed_ovrd() { int s = V(lite_zone_status); return s == 4 || s == 9; }
uint8_t Lite_need_any_sched_type() { return Lite_failsafe_enabled() || Dimmer_use_NSB() || V(lite_num_of_scheds) != 0; }
uint8_t Photocell_used_or_ctrl_pt() { return Photocell_used() || Lite_zone_has_ctrl_pt(); }

// The array is private to this file, and the count comes from its size, so a new row needs no
// other change.
const Mmi_code_rows Vif_lite_rows = {rows, sizeof rows / sizeof rows[0]};
