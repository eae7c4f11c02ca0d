// Conditions of the site screens: the view-access code, the controller's network settings, leak
// detectors, manager overrides, telephone schedules, alarm-action buttons, miscellaneous relays
// and conversions, energy meters (types, users, demand limiting, day logs, meter addresses), rail
// heat, generic schedules, users, connections and the audit trail view.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {

// Every parameter is read through the context, site-wide settings too (whatever dimension the
// dictionary gives them, no index is left out).
using mmi_field::V;
// With no current field the order number is 0, so list tests of the form O() <= count then answer
// 1 and tests that need O() >= 1 answer 0.
int O() { return global_v_fld ? global_v_fld->o : 0; }
unsigned Screen() { return Screen_code_of(current_screen.screen); }
// Turns page and field into a one-based position in a list that runs over several pages. With 10
// fields per page, field 3 on page 2 gives (2 - 1) * 10 + 3 = 13.
int Pos_p() { return (page_num - 1) * flds_per_page + O(); }
// Same idea as Pos_p, but the page index is multiplied as it stands, so index 0 gives the field
// order alone and index 1 with 10 fields per page and field 3 gives 13.
int Pos_i() { return Get_page_index() * flds_per_page + O(); }
// Passes the answer through, but a 0 also clears the next page in the screen header. Nothing here
// sets it again, so one hidden field is enough to end paging, whatever the other fields answer.
uint8_t Or_stop_paging(uint8_t answer) {
  if (!answer) Mmi_screen_hdr.next_page = 0;
  return answer;
}

// ---- Access and network --------------------------------------------------------------------------
uint8_t Need_access_code() { return uint8_t(V(syst_auth_view_enable)); }
// Answers 0 in one case only: the current field is the view password and no access code is
// required. Any other field, or no field at all, gives 1.
uint8_t Audit_blot() { return !(global_v_fld && global_v_fld->p == syst_auth_view_password && !Need_access_code()); }
uint8_t Check_master_shows() { return V(ethe_master) != 0; }
uint8_t Check_slave_shows() { return uint8_t(1 - V(ethe_master)); }
uint8_t Check_dns_and_master() { return V(ethe_using_dns) && V(ethe_master); }
uint8_t Check_dns_and_slave() { return V(ethe_using_dns) && V(ethe_master) == 0; }
// Unlike the other network tests this one acts on the screen as well: when DNS is off or DHCP is
// on, the next page is cleared.
uint8_t Check_dns_and_nodhcp() { return Or_stop_paging(V(ethe_using_dns) == 1 && V(ethe_using_dhcp) == 0); }
uint8_t Check_dns_or_not_stack() { return V(ethe_using_dns_ornot_stack) != 0; }
uint8_t Check_dns_and_slave_stack() { return V(ethe_using_dns) == 1 && V(ethe_master) == 0; }
uint8_t Check_master_or_slave() { return V(ethe_master) == 0; }
uint8_t Check_dns_or_not() { return V(ethe_using_dns) != 0; }
uint8_t Use_internet() { return V(ethe_use_ext_internet) != 0; }

// ---- Leak detectors ------------------------------------------------------------------------------
int Detectors() { return V(glob_leak_number_of_detectors); }
// Shows a line while its position is within the detector count, and clears the next page once this
// page reaches the count. With 12 detectors and 10 fields per page, page 1 leaves paging alone (10
// < 12), page 2 clears it (20 >= 12), position 12 shows and 13 does not.
uint8_t Number_of_leak_detectors() {
  if (page_num * flds_per_page >= Detectors()) Mmi_screen_hdr.next_page = 0;
  return Pos_p() <= Detectors();
}
// Scans the detectors until one of type 1 is found. With no detectors the loop does not run and
// the answer is 1.
uint8_t No_yokos_at_all() {
  // The index stops at 50 even if the configured count is larger, the same limit Yokogawa()
  // applies before it reads the type.
  for (int d = 1; d <= Detectors() && d <= 50; ++d)
    if (Db_getval(glob_leak_type, d) == 1) return 0;
  return 1;
}
uint8_t Leak_is_IR_F4_R() { return V(glob_leak_type) == 2; }
// Looks at the detector selected in the context, and a context index of 0 means none is selected.
// Yokogawa() below judges the detector at the field's list position instead.
uint8_t Leak_is_Yokogawa() { return cur_dim[DK_LEAK] != 0 && V(glob_leak_type) == 1; }
// The position is checked against 1..50 before it is used as an index, so a line outside that
// range answers 0 without a read.
uint8_t Yokogawa() { int d = Pos_p(); return d >= 1 && d <= 50 && Db_getval(glob_leak_type, d) == 1; }
// A plain negation, so it also answers 1 for positions outside 1..50. Not_Yoko_and_num_leak adds
// the count test for that reason.
uint8_t Yokogawa_not() { return !Yokogawa(); }
// The count test stands first because it also sets paging. If the type were tested first, the
// short circuit could skip the clearing of the next page.
uint8_t Yoko_and_num_leak() { return Number_of_leak_detectors() && Yokogawa(); }
uint8_t Not_Yoko_and_num_leak() { return Number_of_leak_detectors() && !Yokogawa(); }
uint8_t Yokogawa_zones() { return Db_getval(glob_leak_monitor_zone, LDIMLIST, cur_dim, O()) != 0; }
uint8_t Yokogawa_error() { return V(glob_leak_system_error) != 0; }
uint8_t Have_leak_alarm_relay() { return uint8_t(V(glob_leak_alarm_relay_enable)); }
// The strict comparison makes the field order zero-based here: with 2 shunt relays, orders 0 and 1
// show and order 2 does not.
uint8_t Have_leak_alarm_shunt() { return V(glob_leak_num_of_shunt_relay) > O(); }
uint8_t No_leak_detectors() { return Detectors() == 0; }
// Answers 1 while more detectors follow the current page. With 12 detectors and 10 fields per page
// it is 1 on page 1 and 0 on page 2. It leaves the screen header untouched.
uint8_t No_page_down() { return page_num * flds_per_page < Detectors(); }

// ---- Overrides, schedules, alarm buttons, miscellaneous lists -------------------------------------
uint8_t Number_of_overrides() { return O() <= V(movr_number_of_overrides); }
uint8_t Number_of_misc_conv() { return Pos_i() <= V(mis_conv_count); }
uint8_t Show_alrm_btn_as_items() { return V(acfg_action_show_what) == 0; }
uint8_t Show_alrm_btn_as_uses() { return V(acfg_action_show_what) == 1; }
uint8_t Is_phone_schedule_active() { return Db_getval(comm_phone_sched_type, cur_dim[DK_PN], O()) == 1; }
uint8_t Is_IP_schedule_active() { return Is_phone_schedule_active(); }
// Uses a fixed 10 relays per page, not flds_per_page, and page indexes above 3 answer 0. With 25
// relays, page index 2 shows field orders up to 5, since 20 + 5 = 25.
uint8_t Number_of_misc_relays() {
  int page = Get_page_index();
  return page <= 3 && page * 10 + O() <= V(mis_ro_count);
}

// ---- Energy meters -------------------------------------------------------------------------------
int Meter_type() { return V(emon_is_an_emon); }
// The address of the board point a parameter names at the context (0: no address).
int Octl_addr_via_cur_dim(int pnum) {
  // The point starts zeroed, and both a failed read and a point index of 0 return 0, so callers
  // can treat any nonzero result as a usable address.
  Bdpt bp{};
  if (Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim) != AOK || !bp.bpidx) return 0;
  return bp.addr;
}
// The device-description slot (1..10) of the node a generic meter's point names, else 0.
int Generic_meter_slot() {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, emgn_addr, DIMLIST, cur_dim) != AOK || !bp.bpidx) return 0;
  // Takes two steps: the context gives the board point, then that point's index selects the slot
  // number. A slot outside 1..DEV_SLOTS is turned into 0, so callers need only test for zero
  // before indexing by slot.
  int slot = Db_getval(octl_generic_file_idx, BPINDEX, int(bp.bpidx));
  return slot >= 1 && slot <= DEV_SLOTS ? slot : 0;
}
// The same position test as Number_of_energy_monitors, but without touching the next page.
uint8_t Number_of_emons() { return Pos_p() <= V(emon_num_of_meters); }
uint8_t Number_of_users() { return O() <= V(emon_num_of_users); }
uint8_t Users_is_enabled() { return V(emon_num_of_users) == 0; }
uint8_t No_emon_for_demand_limiting() { return V(dlim_use_emon) == 0; }
// Compares the meter chosen for demand limiting with the meter in the context, so the answer
// changes as the context moves from meter to meter.
uint8_t This_emon_for_demand_limiting() { return V(dlim_use_emon) == cur_dim[DK_EM]; }
uint8_t No_emon_or_this_emon() { return No_emon_for_demand_limiting() || This_emon_for_demand_limiting(); }
uint8_t This_emon_is_an_emon() { return Meter_type() == 1; }
uint8_t This_emon_is_a_wnplus() { return Meter_type() == 3; }
uint8_t This_emon_is_a_wnplus_LON() { return This_emon_is_a_wnplus() && V(emon_wnp_comm_type) == 0; }
uint8_t This_emon_is_a_wnplus_MB() { return This_emon_is_a_wnplus() && V(emon_wnp_comm_type) != 0; }
uint8_t This_emon_is_zoz_kw() { return Meter_type() == 4; }
uint8_t This_emon_is_generic() { return Meter_type() == 5; }
// Relies on the generic type value that This_emon_is_gn_or_not stores, where 2 stands for the
// second kind. Without a valid slot the stored value is not consulted.
uint8_t This_emon_is_veris_or_not() { return Generic_meter_slot() && V(emgn_type) == 2; }
// A generic meter's device file: its second category word 1 makes the meter a second-kind meter
// (its type is noted as 2), a valid file a first-kind one (noted as 1).
int Generic_meter_category(int slot) { return Db_getval(octl_generic_category, slot, 2); }
// More than a test: evaluating it for a generic meter can write the meter's type to the database.
// Meters that are not generic answer 1, and a generic meter with no slot answers 0 and leaves the
// stored type as it was.
uint8_t This_emon_is_gn_or_not() {
  if (!This_emon_is_generic()) return 1;
  int slot = Generic_meter_slot();
  if (!slot) return 0;
  if (Generic_meter_category(slot) == 1) {
    Gl_putval(2, emgn_type, DIMLIST, cur_dim);
    return 0;
  }
  // Only an answer of exactly 1 stores the first kind. Any other answer is returned as it is and
  // the earlier stored type stays.
  uint8_t valid = Eval_cond_code(VIF_Valid_generic_file);
  if (valid == 1) Gl_putval(1, emgn_type, DIMLIST, cur_dim);
  return valid;
}
// Resembles This_emon_is_gn_or_not but answers 0 for meters that are not generic, and writes
// nothing itself.
uint8_t This_emon_is_gn_and_cfg() {
  int slot = Generic_meter_slot();
  if (!slot || !This_emon_is_generic() || Generic_meter_category(slot) == 1) return 0;
  // Screen 7791 accepts a generic meter once it has a slot and is not of the second kind. Every
  // other screen also needs the device file to pass the validity condition.
  return Screen() == 7791 ? 1 : Eval_cond_code(VIF_Valid_generic_file);
}
uint8_t This_emon_is_a_wnplus_or_generic() { return This_emon_is_a_wnplus() || This_emon_is_gn_and_cfg(); }
// With no users configured the user limit is dropped and any generic meter qualifies. Otherwise
// the field's b value must not exceed the user count, and a missing field answers 0.
uint8_t This_emon_is_gn_and_Users() {
  int users = V(emon_num_of_users);
  if (users == 0) return This_emon_is_generic();
  return This_emon_is_generic() && global_v_fld && global_v_fld->b <= users;
}
// The device file index in the context counts from 1 and dev_slots from 0, so index 1 reads slot
// 0. The bounds are checked before the array is touched.
uint8_t This_emon_is_generic_meter_CT_VT() {
  int slot = cur_dim[DK_DFILE] - 1;
  if (slot < 0 || slot > 9 || !This_emon_is_generic()) return 0;
  const char* id = dev_slots[slot].device_id;
  // Only the first 8 characters are compared, so a longer id that starts with either model name
  // matches too.
  return std::strncmp(id, "EM24-AV5", 8) == 0 || std::strncmp(id, "EM24-AV6", 8) == 0;
}
uint8_t This_emon_is_not_generic() { return Meter_type() != 5; }
uint8_t WNP_or_demand_limiting() { return This_emon_for_demand_limiting() || This_emon_is_a_wnplus(); }
uint8_t WNP_or_generic_or_demand_limiting() { return WNP_or_demand_limiting() || This_emon_is_generic(); }
uint8_t This_emon_is_a_watt_node() { int t = Meter_type(); return t == 0 || t == 3; }
uint8_t This_emon_is_pulse_type() { return Meter_type() == 2; }
uint8_t This_emon_is_pulse_or_zoz_kw() { int t = Meter_type(); return t == 2 || t == 6 || t == 4; }
uint8_t This_emon_not_pulse_or_zoz_kw() { return !This_emon_is_pulse_or_zoz_kw(); }
uint8_t This_emon_not_pulse_ecikw_wnpMB() { return !This_emon_is_pulse_or_zoz_kw() && !This_emon_is_a_wnplus_MB(); }
// Type 6 is left out here although This_emon_is_pulse_or_zoz_kw includes it, so the two groups are
// not interchangeable. Type 5 is the one added.
uint8_t This_emon_is_pulse_or_zoz_kw_or_gn() { int t = Meter_type(); return t == 2 || t == 4 || t == 5; }
uint8_t This_emon_not_pulse_or_zoz_kw_or_gn() { return !This_emon_is_pulse_or_zoz_kw_or_gn(); }
// Types 2, 4 and 5 are ruled out by the group test, and type 6 needs its own check because that
// group does not contain it. What remains must also have a point with a nonzero address.
uint8_t Have_EMON_addr() {
  return Meter_type() != 6 && This_emon_not_pulse_or_zoz_kw_or_gn() && Octl_addr_via_cur_dim(emon_addr) != 0;
}
uint8_t Have_EMON_GN_addr() { return This_emon_is_generic() && Octl_addr_via_cur_dim(emgn_addr) != 0; }
// Here the field's own parameter names the point, where the two tests above use fixed parameters.
uint8_t Have_OCTL_addr() { return global_v_fld && Octl_addr_via_cur_dim(global_v_fld->p) != 0; }
uint8_t Coupling_switch_enabled() { return This_emon_for_demand_limiting() && V(dlim_coupling_switch_enable) != 0; }
uint8_t Any_emon_days() { return Emon_log_stat(0) != 0; }
uint8_t No_emon_days() { return !Any_emon_days(); }
// The value lines of the meter status screens: the meter's own value on the status screen, else
// the value read from the meter's networked node.
uint8_t Has_a_value_more_than_zero() {
  if (!global_v_fld) return 0;
  float value = 0;
  // On screen 7797 the value is read with the meter's context. If that read fails, value normally
  // stays at its initial 0 and the line is hidden.
  if (Screen() == 7797) {
    Db_getf(&value, global_v_fld->p, DIMLIST, cur_dim);
    return value > 0;
  }
  // Generic meters keep their point under a different parameter from the other types, so the type
  // has to be settled before the node can be found.
  int holder = Meter_type() == 5 ? emgn_addr : emon_addr;
  Bdpt bp{};
  if (Db_get_bdpt(&bp, holder, DIMLIST, cur_dim) != AOK || !bp.bpidx) return 0;
  const int p = global_v_fld->p;
  if (!Db_parm_def(p)) return 0;   // a field without a parameter of its own
  // The field's parameter is read again, now indexed by the node's point and not by the meter. The
  // lambda accepts however many indexes Db_call_at hands it, so it suits parameters with different
  // dimensions.
  if (Db_call_at(p, int(bp.bpidx), 1, 1, [&](auto... w) { return Db_getf(&value, p, w...); }) != AOK) return 0;
  return value > 0;
}
uint8_t Number_of_energy_monitors() {
  int n = V(emon_num_of_meters);
  if (page_num * flds_per_page > n) Mmi_screen_hdr.next_page = 0;
  return Pos_p() <= n;
}
// Depends on how the user got here: the answer is 1 when screen 7787 is in the screen history, not
// when it is the current screen.
uint8_t Is_Meter_Copy() { return Get_screen_in_history(7787) != 0; }
uint8_t Isnt_Meter_Copy() { return !Is_Meter_Copy(); }

// ---- Modem, user screens, run mode, connections, audit trail -------------------------------------
uint8_t Modem_is_custom() { return V(comm_modem_brand) >= 9 || back_door_open; }
// Returns the stored point type itself, so a configured item can answer with a value other than 1.
// Test it for nonzero.
uint8_t User_screen_item_cfgd() { return uint8_t(Db_getval(mis_ucs_point_type, O())); }
uint8_t Unit_type_74() { return unit_type == 74; }
uint8_t Unit_type_82() { return unit_type == 82; }
// A stored value of 0xFF marks a position with no unit. The 1..4 range is checked first so that no
// other index is read.
uint8_t Unit_connected() { return O() >= 1 && O() <= 4 && Db_getval(syst_uconn_info, O()) != 0xFF; }
// Marks the line of this unit itself, and only when more than two units are connected. A unit
// number of 0 never matches.
uint8_t This_82() { return this_uconn != 0 && this_uconn == O() && V(syst_num_of_connected_units) > 2; }
uint8_t Num_audited_users() { return O() >= 1 && O() <= 15 && Db_getval(audu_final_anum, O()) > 0; }
uint8_t Auth_level() { return Db_getval(syst_auth_level, Conn()) == O(); }
// The two view flags give four combinations, and each of the four field orders belongs to exactly
// one, so at most one of these fields shows at a time. For example, an entry number set with the
// top flag clear shows only 105. Other orders answer 0.
uint8_t Viewing_audit_entry() {
  bool entry = V(audt_view_bnum) != 0, top = V(audt_view_top) != 0;
  switch (O()) {
    case 101: return !entry && top;
    case 104: return entry && top;
    case 105: return entry && !top;
    case 108: return !entry && !top;
  }
  return 0;
}

// ---- Generic schedules ---------------------------------------------------------------------------
uint8_t GSP_is_defrost() { int u = V(gsp_usage); return u == 4 || u == 5; }
// Together with GSP_sched_ctrl_digital this splits the control setting three ways: 0 answers only
// the time test, 1 only the digital test, and any other value both.
uint8_t GSP_sched_ctrl_time() { return V(gsp_sched_ctrl) != 1; }
// Not the exact opposite of GSP_is_defrost, because it also requires time control. A schedule with
// usage 0 and control 1 answers 0 to both.
uint8_t GSP_is_not_defrost() { return !GSP_is_defrost() && GSP_sched_ctrl_time(); }
uint8_t GSP_num_of_scheds() { return O() <= V(gsp_sched_num); }
uint8_t GSP_sched_ctrl_digital() { return V(gsp_sched_ctrl) != 0; }
uint8_t GSP_num_of_scheds_and_defrost() { return GSP_num_of_scheds() && GSP_is_defrost() && GSP_sched_ctrl_time(); }
uint8_t GSP_num_of_scheds_not_defrost() { return GSP_num_of_scheds() && GSP_is_not_defrost() && GSP_sched_ctrl_time(); }
// Unlike GSP_num_of_scheds_and_defrost, this does not look at the control setting, so it can
// answer 1 for a digitally controlled defrost schedule.
uint8_t GSP_scheds_defrost_not_stagger() { return GSP_num_of_scheds() && GSP_is_defrost() && V(gsp_def_auto_stagger) == 0; }
uint8_t GSP_count() { return Or_stop_paging(Pos_i() <= V(gsp_count)); }
uint8_t GSP_usage_not_misc() { return Or_stop_paging(V(gsp_usage) != 0); }
// The two halves cover defrost and other usages, so together they come down to a line within the
// schedule count and time control. The first line past the count also ends paging.
uint8_t GSP_num_of_scheds_defrost() { return Or_stop_paging(GSP_num_of_scheds_and_defrost() || GSP_num_of_scheds_not_defrost()); }
uint8_t Use_GSP_auto_stagger() { return GSP_is_defrost() && V(gsp_def_auto_stagger) != 0; }
// Needs purely digital control (1) as well as usage 3. A control value of 2 passes
// GSP_sched_ctrl_digital but not this test.
uint8_t GSP_Pre_Post_Delay() { return V(gsp_sched_ctrl) == 1 && V(gsp_usage) == 3; }

// ---- Rail heat and CO2 ---------------------------------------------------------------------------
uint8_t Use_adaptive_rail_heat() { return uint8_t(V(rail_use_adaptive)); }
uint8_t Use_adaptive_rail_heat_not() { return V(rail_use_adaptive) == 0; }
uint8_t Use_hvac_hum_rail_heat() { return uint8_t(V(rail_use_hvac_hum)); }
uint8_t Have_rail_heat() { return V(rail_relay_count) != 0; }
uint8_t Have_rail_heat_relay_or_adapt() { return Have_rail_heat() || Use_adaptive_rail_heat(); }
// This and its _not partner split on the dewpoint method, but both answer 0 when there is neither
// a rail heat relay nor adaptive control. Neither can stand in for the negation of the other.
uint8_t Use_rail_heat_dew_sensor() { return Have_rail_heat_relay_or_adapt() && V(rail_dewpoint_method) == 2; }
uint8_t Use_rail_heat_dew_sensor_not() { return Have_rail_heat_relay_or_adapt() && V(rail_dewpoint_method) != 2; }
// With 10 relays and 10 fields per page, page 1 already clears the next page (10 >= 10), so no
// empty second page is offered.
uint8_t Number_of_rail_heat_relays() {
  int n = V(rail_relay_count);
  if (page_num * flds_per_page >= n) Mmi_screen_hdr.next_page = 0;
  return Pos_p() <= n;
}
uint8_t CO2_display() { return uint8_t(V(syst_allow_co2_display)); }
// A constant 0, so fields tied to code 5868 get the same answer whatever syst_allow_co2_display
// holds.
uint8_t CO2_display_on_RACK() { return 0; }

// Ties each condition number to its function. The numbers are what the conditions are known by, so
// renumbering a row changes which fields it governs. Rows are grouped by subject and not sorted
// (4696 follows 5885), so a binary search would need them ordered first.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(4647, Need_access_code), MMI_ROW(4648, Audit_blot), MMI_ROW(4653, Check_master_shows),
    MMI_ROW(4654, Check_slave_shows), MMI_ROW(4655, Check_dns_and_master), MMI_ROW(4656, Check_dns_and_slave),
    MMI_ROW(4657, Check_dns_and_nodhcp), MMI_ROW(4658, Check_dns_or_not_stack), MMI_ROW(4659, Check_dns_and_slave_stack),
    MMI_ROW(4660, Check_master_or_slave), MMI_ROW(4661, Check_dns_or_not), MMI_ROW(4662, Use_internet),
    MMI_ROW(4697, Number_of_leak_detectors), MMI_ROW(4698, No_yokos_at_all), MMI_ROW(4699, Leak_is_IR_F4_R),
    MMI_ROW(4700, Leak_is_Yokogawa), MMI_ROW(4701, Yokogawa), MMI_ROW(4702, Yokogawa_not),
    MMI_ROW(4703, Yoko_and_num_leak), MMI_ROW(4704, Not_Yoko_and_num_leak), MMI_ROW(4705, Yokogawa_zones),
    MMI_ROW(4706, Yokogawa_error), MMI_ROW(5533, Have_leak_alarm_relay), MMI_ROW(5534, Have_leak_alarm_shunt),
    MMI_ROW(5539, No_leak_detectors), MMI_ROW(5885, No_page_down),
    MMI_ROW(4696, Number_of_overrides), MMI_ROW(4707, Number_of_misc_conv), MMI_ROW(4771, Show_alrm_btn_as_items),
    MMI_ROW(4772, Show_alrm_btn_as_uses), MMI_ROW(4773, Is_phone_schedule_active), MMI_ROW(4774, Is_IP_schedule_active),
    MMI_ROW(5444, Number_of_misc_relays),
    MMI_ROW(5166, Have_OCTL_addr), MMI_ROW(5167, Number_of_emons), MMI_ROW(5168, Number_of_users),
    MMI_ROW(5169, Users_is_enabled), MMI_ROW(5170, Have_EMON_addr), MMI_ROW(5171, Have_EMON_GN_addr),
    MMI_ROW(5172, No_emon_for_demand_limiting), MMI_ROW(5173, This_emon_for_demand_limiting),
    MMI_ROW(5176, No_emon_or_this_emon), MMI_ROW(5177, This_emon_is_an_emon), MMI_ROW(5179, This_emon_is_a_wnplus),
    MMI_ROW(5180, This_emon_is_a_wnplus_LON), MMI_ROW(5181, This_emon_is_a_wnplus_MB), MMI_ROW(5178, This_emon_is_zoz_kw),
    MMI_ROW(5189, This_emon_is_generic), MMI_ROW(5917, This_emon_is_veris_or_not),
    MMI_ROW(5190, This_emon_is_gn_or_not), MMI_ROW(5191, This_emon_is_gn_and_cfg), MMI_ROW(5195, This_emon_is_a_wnplus_or_generic),
    MMI_ROW(5192, This_emon_is_gn_and_Users), MMI_ROW(5193, This_emon_is_generic_meter_CT_VT),
    MMI_ROW(5194, This_emon_is_not_generic), MMI_ROW(5174, WNP_or_demand_limiting),
    MMI_ROW(5175, WNP_or_generic_or_demand_limiting), MMI_ROW(5182, This_emon_is_a_watt_node),
    MMI_ROW(5183, This_emon_is_pulse_type), MMI_ROW(5184, This_emon_is_pulse_or_zoz_kw),
    MMI_ROW(5185, This_emon_not_pulse_or_zoz_kw), MMI_ROW(5186, This_emon_not_pulse_ecikw_wnpMB),
    MMI_ROW(5187, This_emon_is_pulse_or_zoz_kw_or_gn), MMI_ROW(5188, This_emon_not_pulse_or_zoz_kw_or_gn),
    MMI_ROW(5196, Coupling_switch_enabled), MMI_ROW(5197, Any_emon_days), MMI_ROW(5198, No_emon_days),
    MMI_ROW(5116, Has_a_value_more_than_zero), MMI_ROW(5711, Number_of_energy_monitors), MMI_ROW(5863, Is_Meter_Copy),
    MMI_ROW(5864, Isnt_Meter_Copy), MMI_ROW(5316, Modem_is_custom), MMI_ROW(5375, User_screen_item_cfgd),
    MMI_ROW(5378, Unit_type_74), MMI_ROW(5379, Unit_type_82), MMI_ROW(5380, Unit_connected), MMI_ROW(5381, This_82),
    MMI_ROW(5385, Num_audited_users), MMI_ROW(5386, Auth_level), MMI_ROW(5387, Viewing_audit_entry),
    MMI_ROW(5665, GSP_is_defrost), MMI_ROW(5666, GSP_is_not_defrost), MMI_ROW(5667, GSP_num_of_scheds),
    MMI_ROW(5668, GSP_sched_ctrl_time), MMI_ROW(5669, GSP_sched_ctrl_digital),
    MMI_ROW(5670, GSP_num_of_scheds_and_defrost), MMI_ROW(5671, GSP_num_of_scheds_not_defrost),
    MMI_ROW(5672, GSP_scheds_defrost_not_stagger), MMI_ROW(5673, GSP_count), MMI_ROW(5674, GSP_usage_not_misc),
    MMI_ROW(5675, GSP_num_of_scheds_defrost), MMI_ROW(5709, Use_GSP_auto_stagger), MMI_ROW(5912, GSP_Pre_Post_Delay),
    MMI_ROW(5876, Use_adaptive_rail_heat), MMI_ROW(5877, Use_adaptive_rail_heat_not),
    MMI_ROW(5878, Use_hvac_hum_rail_heat), MMI_ROW(5879, Use_rail_heat_dew_sensor),
    MMI_ROW(5880, Use_rail_heat_dew_sensor_not), MMI_ROW(5881, Have_rail_heat_relay_or_adapt),
    MMI_ROW(5882, Have_rail_heat), MMI_ROW(5883, Number_of_rail_heat_relays), MMI_ROW(5865, CO2_display),
    MMI_ROW(5868, CO2_display_on_RACK),
};
}  // namespace

// Energy-meter conditions the inits call by name.
uint8_t Emon_for_demand_limiting() { return This_emon_for_demand_limiting(); }
// The conditions above sit in an unnamed namespace and cannot be named from another source file.
// These wrappers give five of them an external name and use the same context, so the meter must be
// selected there before the call.
uint8_t Emon_is_a_wnplus() { return This_emon_is_a_wnplus(); }
uint8_t Emon_is_generic() { return This_emon_is_generic(); }
uint8_t Emon_wnp_or_demand_limiting() { return WNP_or_demand_limiting(); }
uint8_t Emon_wnp_generic_or_demand_limiting() { return WNP_or_generic_or_demand_limiting(); }

// The count is worked out from the array, so a new row is picked up without another edit. The
// table holds a pointer to rows, which is static and stays valid for the whole run.
const Mmi_code_rows Vif_site_rows = {rows, sizeof rows / sizeof rows[0]};
