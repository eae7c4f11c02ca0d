// Show-if tests of the site screens: lighting zones, energy meters and the demand limit, rail
// heaters; the alarm rows of I/O and misc points, alarm actions and the test alarm, misc point and
// leak detector screens, analog overrides and failsafes, the history buttons and the command rows of
// networked nodes; and the communication screens (modem, Ethernet, alarm connections, rescan).
#include <cstring>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/screens/XSCR-READ.h"

using namespace scr_read;

// ---- Lighting zones ----------------------------------------------------------------------------------
namespace {
int32_t relays(Line_record* l) { return v(l, lite_num_of_relays); }
int32_t photo_type(Line_record* l) { return v(l, lite_photo_type); }
}  // namespace

// A count test shows row number over as long as the count reaches it: with three zones, rows 1 to
// 3 pass and row 4 fails. A count of zero hides each row numbered from 1 up.
uint8_t Lz_zones_cover_row(Line_record* l) { return v(l, lite_num_of_zones) >= l->over; }
uint8_t Lz_zones_present(Line_record* l) { return v(l, lite_num_of_zones) != 0; }
uint8_t Lz_share_photocells_set(Line_record* l) { return v(l, lite_share_photocells) != 0; }
uint8_t Lz_panels_cover_row(Line_record* l) { return v(l, lite_num_of_panels) >= l->over; }
// The stored name type is a position in the lighting zone list. It is turned into a phrase id
// before the comparison, so the test depends on the entry's text and not on its place in the list.
uint8_t Lz_name_user_defined(Line_record* l) {
  return Get_list_phrase_id(LIS_LIGHTING_ZONE, v(l, lite_zone_name_type)) == FPH_User_Def_;
}
// Three conditions must hold together: at least one zone, photocells shared between zones, and
// photo type 1. Types 2 and 3 have their own tests below.
uint8_t Lz_control_sensor_line_on(Line_record* l) {
  return v(l, lite_num_of_zones) != 0 && v(l, lite_share_photocells) != 0 && photo_type(l) == 1;
}
uint8_t Lz_photo_type_set(Line_record* l) { return photo_type(l) != 0; }
uint8_t Lz_photo_type_is_2(Line_record* l) { return photo_type(l) == 2; }
uint8_t Lz_photo_type_is_3(Line_record* l) { return photo_type(l) == 3; }
uint8_t Lz_relays_present(Line_record* l) { return relays(l) != 0; }
uint8_t Lz_photo_lines_on(Line_record* l) { return Lz_photo_type_set(l) && Lz_relays_present(l); }
uint8_t Lz_failsafe_line_on(Line_record* l) { return Lz_photo_type_is_2(l) && Lz_relays_present(l); }
uint8_t Lz_relays_cover_row(Line_record* l) { return relays(l) >= l->over; }
// Needs both a photo type and a relay for the row. With type 2 and four relays, rows 1 to 4 show;
// with type 0 none do, whatever the relay count.
uint8_t Lz_trip_levels_cover_row(Line_record* l) { return Lz_photo_type_set(l) && Lz_relays_cover_row(l); }
uint8_t Lz_relay_lines_cover_row(Line_record* l) { return relays(l) >= l->over; }
uint8_t Lz_rotate_line_on(Line_record* l) { return relays(l) > 0 && v(l, lite_keep_a_relay_on) != 0; }
// Builds on the rotate line: the choice of the relay to keep on shows only while a relay is kept
// on and automatic rotation is off.
uint8_t Lz_keep_on_choice_on(Line_record* l) { return Lz_rotate_line_on(l) && v(l, lite_auto_rotate) == 0; }
uint8_t Lz_override_switch_set(Line_record* l) { return v(l, lite_override_switch_enabl) != 0; }
uint8_t Lz_burglar_override_set(Line_record* l) { return v(l, lite_override_burglar_enabl) != 0; }
uint8_t Lz_dimmer_enabled(Line_record* l) { return v(l, lite_dimmer_enable) != 0; }
uint8_t Lz_dimmer_fault_set(Line_record* l) { return Lz_dimmer_enabled(l) && v(l, alml_zone_dimr_flt) != 0; }
uint8_t Lz_zone_type_not_1(Line_record* l) { return v(l, lite_zone_type) != 1; }
uint8_t Lz_zone_type_is_1(Line_record* l) { return v(l, lite_zone_type) == 1; }
// The zone type is tested first, so a zone of type 1 hides this line even when its alarm setting
// still holds 2.
uint8_t Lz_zone_alarm_is_2(Line_record* l) { return Lz_zone_type_not_1(l) && v(l, alml_zone) == 2; }
// Together with Lz_dimmer_range_on this splits the enabled dimmers by photo type: type 3 shows the
// range lines, every other type the target line, so the two never show at once.
uint8_t Lz_dimmer_target_on(Line_record* l) { return Lz_dimmer_enabled(l) && !Lz_photo_type_is_3(l); }
uint8_t Lz_dimmer_range_on(Line_record* l) { return Lz_dimmer_enabled(l) && Lz_photo_type_is_3(l); }
uint8_t Lz_dimmer_setback_set(Line_record* l) { return v(l, lite_dimmer_use_nsb) != 0; }
uint8_t Lz_failsafe_set(Line_record* l) { return v(l, lite_failsafe_enable) != 0; }
uint8_t Lz_scheds_cover_row(Line_record* l) { return v(l, lite_num_of_scheds) >= l->over; }
// This test and the next divide the schedule rows by type, so a row within the count passes just
// one of them. With four schedules and row 4 of type 11, this one passes; row 5 passes neither,
// because both also require the count to cover the row.
uint8_t Lz_sched_11_covers_row(Line_record* l) {
  return v_last(l, lite_sched_type, l->over) == 11 && Lz_scheds_cover_row(l);
}
uint8_t Lz_sched_other_covers_row(Line_record* l) {
  return v_last(l, lite_sched_type, l->over) != 11 && Lz_scheds_cover_row(l);
}
// Matches exactly one row, the one directly below the last schedule. With three schedules that is
// row 4, and with none it is row 1.
uint8_t Lz_line_after_scheds(Line_record* l) {
  return Lz_dimmer_setback_set(l) && l->over == v(l, lite_num_of_scheds) + 1;
}
uint8_t Lz_control_points_count_on(Line_record* l) { return v(l, lite_zone_type) != 1; }
uint8_t Lz_panels_or_cutlers(Line_record* l) { return v(l, lite_num_of_panels) != 0 || v(l, lite_num_of_cutlers) != 0; }
uint8_t Lz_delay_left_set(Line_record* l) { return v(l, lite_delay_time_left) != 0; }
uint8_t Lz_relay_zone(Line_record* l) { return v(l, lite_zone_type) == 1; }
// Zones of type 1 are left out even when they have relays, which keeps these lines apart from
// those shown by Lz_relay_zone.
uint8_t Lz_control_points_on(Line_record* l) { return !Lz_relay_zone(l) && Lz_relays_present(l); }
uint8_t Lz_timeout_line_on(Line_record* l) { return one_of(v(l, lite_zone_status), {4, 9}); }
uint8_t Lz_shutdown_input_set(Line_record* l) { return v(l, lite_shutdown_input_enabl) != 0; }
uint8_t Lz_timed_shutdown_on(Line_record* l) {
  return Lz_shutdown_input_set(l) && v(l, lite_timed_shutdown_enable) != 0;
}

// ---- Energy meters, demand limit, rail heaters ---------------------------------------------------
namespace {
int32_t meter_kind(Line_record* l) { return v(l, emon_is_an_emon); }
int32_t users(Line_record* l) { return v(l, emon_num_of_users); }
}  // namespace

uint8_t Em_meters_cover_row(Line_record* l) { return v(l, emon_num_of_meters) >= l->over; }
uint8_t Em_meters_present(Line_record* l) { return v(l, emon_num_of_meters) != 0; }
uint8_t Em_kind_is_1(Line_record* l) { return meter_kind(l) == 1; }
uint8_t Em_kind_is_2(Line_record* l) { return meter_kind(l) == 2; }
uint8_t Em_kind_is_3(Line_record* l) { return meter_kind(l) == 3; }
uint8_t Em_kind_is_4(Line_record* l) { return meter_kind(l) == 4; }
uint8_t Em_kind_is_5(Line_record* l) { return meter_kind(l) == 5; }
uint8_t Em_kind_not_5(Line_record* l) { return meter_kind(l) != 5; }
uint8_t Em_kind_2_or_4(Line_record* l) { return one_of(meter_kind(l), {2, 4}); }
uint8_t Em_kind_0_or_3(Line_record* l) { return one_of(meter_kind(l), {0, 3}); }
uint8_t Em_kind_3_comm_0(Line_record* l) { return Em_kind_is_3(l) && v(l, emon_wnp_comm_type) == 0; }
uint8_t Em_kind_3_comm_set(Line_record* l) { return Em_kind_is_3(l) && v(l, emon_wnp_comm_type) != 0; }
// A networked meter without users shows every value row; with users, the rows of its users.
uint8_t Em_user_values_on(Line_record* l) {
  // The row's user number is in bnum here, not in over. With three users, rows with bnum 1 to 3
  // show and 4 is hidden; with none, the first half of the test lets all of them through.
  const int32_t n = users(l);
  return Em_kind_is_5(l) && (n == 0 || n >= l->bnum);
}
uint8_t Em_users_cover_row(Line_record* l) { return users(l) >= l->over; }
// A generic test that reads the line's own parameter, pnum, at the indexes held in the context. A
// missing context or a pnum of 0 ends it before the read. Zero, negative and unreadable values all
// hide the line.
uint8_t Line_value_positive_at_bnum(Line_record* l) {
  if (!l->context || l->pnum == 0) return 0;
  const int32_t value = Db_getval(int(l->pnum), int(l->bnum), DIMLIST, l->context);
  // Db_last_status belongs to the latest database read, so it must be checked before another read
  // is made.
  return Db_last_status == AOK && value > 0;
}
uint8_t Em_kind_5_users_cover_row(Line_record* l) { return Em_kind_is_5(l) && users(l) >= l->over; }
uint8_t Em_kind_5_no_users(Line_record* l) { return Em_kind_is_5(l) && users(l) == 0; }
// The CT and VT ratios exist on two meter models only.
uint8_t Em_ratio_lines_on(Line_record* l) {
  // Only a kind 5 meter is looked up in the device table; for the other kinds the context's meter
  // number is not used as a slot.
  if (!Em_kind_is_5(l)) return 0;
  // Meter numbers start at 1 and slots at 0, so meter 1 is slot 0. A meter number of 0 becomes -1
  // and is refused by the range check before dev_slots is indexed.
  const int slot = ctx_at(l, DK_EM) - 1;
  if (slot < 0 || slot >= DEV_SLOTS) return 0;
  const char* id = dev_slots[slot].device_id;
  // Only the first eight characters are compared, so an id that continues after the model prefix
  // still matches.
  return std::strncmp(id, "EM24-AV5", 8) == 0 || std::strncmp(id, "EM24-AV6", 8) == 0;
}
uint8_t Dl_no_meter(Line_record* l) { return v(l, dlim_use_emon) == 0; }
uint8_t Dl_uses_this_meter(Line_record* l) { return l->context && v(l, dlim_use_emon) == ctx_at(l, DK_EM); }
// The choice is offered while no meter is taken, and afterwards only on the meter that was taken.
// With dlim_use_emon at 2, the line shows on meter 2 and is hidden on meters 1 and 3; at 0 it
// shows on all of them.
uint8_t Dl_meter_choice_line_on(Line_record* l) { return Dl_no_meter(l) || Dl_uses_this_meter(l); }
uint8_t Dl_coupling_on(Line_record* l) { return Dl_uses_this_meter(l) && v(l, dlim_coupling_switch_enable) != 0; }
uint8_t Rail_adaptive_set(Line_record* l) { return v(l, rail_use_adaptive) != 0; }
uint8_t Rail_adaptive_clear(Line_record* l) { return !Rail_adaptive_set(l); }
uint8_t Rail_relays_present(Line_record* l) { return v(l, rail_relay_count) != 0; }
// Either reason is enough: rail relays or adaptive control. The humidity line below adds its own
// condition on top, so a change here affects both.
uint8_t Rail_dewpoint_line_on(Line_record* l) { return Rail_relays_present(l) || Rail_adaptive_set(l); }
uint8_t Rail_relays_cover_row(Line_record* l) { return v(l, rail_relay_count) >= l->over; }
uint8_t Rail_hvac_humidity_line_on(Line_record* l) {
  return Rail_dewpoint_line_on(l) && v(l, rail_dewpoint_method) != 2;
}

// ---- Alarms of I/O and misc points, alarm actions, test alarm ----------------------------------------
namespace {
// Marks a point's alarm slot without an entry. alarm_entry also returns it when the read fails, so
// callers need to test for one value only.
constexpr int32_t No_alarm_entry = 65535;
// The alarm rows of point p of a kind (0, 1 digital; 2, 3 analog) and its alarm `over`.
bool alarms_cover(Line_record* l, int type, int p) {
  // Point 0 and kinds outside 0 to 3 are rejected before the read, because the next line would
  // treat every kind from 2 up as analog and every kind below 2 as digital.
  if (p == 0 || type < 0 || type > 3) return false;
  const int32_t count = Db_getval(type < 2 ? digi_alarm_count : anlg_alarm_count, BPINDEX, p);
  return Db_last_status == AOK && count >= l->over;
}
int32_t alarm_entry(Line_record* l, int type, int p) {
  const int32_t e = Db_getval(type < 2 ? almm_digi_alarm_index : almm_anlg_alarm_index, p, int(l->over));
  return Db_last_status == AOK ? e : No_alarm_entry;
}
// An alarm's setting lines show when the point has an entry at this row, the entry is enabled, and
// the row lies within the point's alarm count.
bool alarm_entry_on(Line_record* l, int type, int p) {
  if (p == 0 || type < 0 || type > 3) return false;
  const int32_t e = alarm_entry(l, type, p);
  if (e == No_alarm_entry) return false;
  // Entry numbers start at 0 while the acfg tables are read from 1, so entry 0 has its settings at
  // index 1. The missing-entry value has to be ruled out before this addition.
  const int32_t enable = at(acfg_enable, e + 1);
  // An enable value of 1 hides the action line alone; the other lines of the same entry still
  // show, since the return below accepts any value except 0.
  if (l->pnum == list_action && enable == 1) return false;
  return alarms_cover(l, type, p) && enable != 0;
}
// The entry's alarm counts cycles (a count alarm).
bool alarm_cycles_on(Line_record* l, int type, int p) {
  // This must come first: it proves that the entry exists, so that the second read of it below
  // gives a usable index into acfg_lookup.
  if (!alarm_entry_on(l, type, p)) return false;
  const Alarm_def_rec* d = Alarm_def_of(at(acfg_lookup, alarm_entry(l, type, p) + 1));
  // The lookup can yield no definition, so the pointer is tested before kind is read.
  return d && d->kind == 1;
}
// Despite its name, this serves the I/O point rows as well: both the Mis_ and the Bp_ tests take
// the point's kind from here.
int misc_type(Line_record* l) { return ctx_at(l, DK_NTYPE); }
// The I/O point rows: the point is the low byte of the context's board-point index, its type the
// context's point kind.
int bp_point(Line_record* l) { return ctx_at(l, DK_BPIDX) & 0xFF; }
}  // namespace

uint8_t Mis_vo_override_point_set(Line_record* l) { return v(l, mis_vo_digi_override_point) != 0; }
// The Mis_ and Bp_ tests share the same helpers and differ only in where the point number comes
// from: Misc_point_number here, the board-point index in the Bp_ tests.
uint8_t Mis_alarms_cover_row(Line_record* l) { return alarms_cover(l, misc_type(l), Misc_point_number(l)); }
uint8_t Mis_alarm_entry_on(Line_record* l) { return alarm_entry_on(l, misc_type(l), Misc_point_number(l)); }
uint8_t Mis_alarm_cycles_on(Line_record* l) { return alarm_cycles_on(l, misc_type(l), Misc_point_number(l)); }
uint8_t Bp_alarms_cover_row(Line_record* l) { return alarms_cover(l, misc_type(l), bp_point(l)); }
uint8_t Bp_alarm_entry_on(Line_record* l) { return alarm_entry_on(l, misc_type(l), bp_point(l)); }
uint8_t Bp_alarm_cycles_on(Line_record* l) { return alarm_cycles_on(l, misc_type(l), bp_point(l)); }
uint8_t Alm_action_show_is_1(Line_record* l) { return v(l, acfg_action_show_what) == 1; }
uint8_t Alm_action_show_is_0(Line_record* l) { return v(l, acfg_action_show_what) == 0; }
// Looks through all 21 alarm actions and stops at the first match. The answer is the same for
// every row, as the line is not used.
uint8_t Alm_some_stop_3_or_4(Line_record*) {
  for (int i = 1; i <= 21; ++i)
    if (one_of(at(acfg_action_stop, i), {3, 4})) return 1;
  return 0;
}
// Stricter than Alm_test_set: a value of 1 turns on the test lines but not this one, which needs 2
// or more.
uint8_t Alm_test_action_line_on(Line_record* l) { return v(l, alms_test_alarm) > 1; }
uint8_t Alm_test_set(Line_record* l) { return v(l, alms_test_alarm) != 0; }
uint8_t Alm_test_by_schedule(Line_record* l) { return Alm_test_set(l) && v(l, acfg_test_select_rate) == 1; }
uint8_t Alm_test_by_interval(Line_record* l) { return Alm_test_set(l) && v(l, acfg_test_select_rate) == 2; }
uint8_t Alm_suspend_set(Line_record* l) { return v(l, acfg_suspend) != 0; }
uint8_t Alarm_relay_set_at_row(Line_record* l) { return at(glob_alarm_relay, l->over) != 0; }

// ---- History buttons, leak detectors, misc point screens -------------------------------------------
uint8_t Hist_points_present(Line_record* l) { return v(l, hist_num_of_ldps) != 0; }
// Start, resume and suspend exclude one another: state 4 shows resume, state 5 shows suspend and
// any other state shows start. Without history points none of the three appears.
uint8_t Hist_start_line_on(Line_record* l) {
  return Hist_points_present(l) && !one_of(v(l, hist_state), {4, 5});
}
uint8_t Hist_resume_line_on(Line_record* l) { return Hist_points_present(l) && v(l, hist_state) == 4; }
uint8_t Hist_suspend_line_on(Line_record* l) { return Hist_points_present(l) && v(l, hist_state) == 5; }
uint8_t Leak_detectors_cover_row(Line_record* l) { return v(l, glob_leak_number_of_detectors) >= l->over; }
uint8_t Leak_alarm_relay_set(Line_record* l) { return v(l, glob_leak_alarm_relay_enable) != 0; }
// The comparison is strict, unlike in the tests that cover a row: with three shunt relays, rows 1
// and 2 pass and row 3 does not.
uint8_t Leak_shunt_relays_exceed_row(Line_record* l) { return l->over < v(l, glob_leak_num_of_shunt_relay); }
uint8_t Leak_type_is_2(Line_record* l) { return v(l, glob_leak_type) == 2; }
uint8_t Leak_some_configured(Line_record* l) { return v(l, glob_leak_number_of_detectors) != 0; }
uint8_t Mis_relays_present(Line_record* l) { return v(l, mis_ro_count) != 0; }
uint8_t Mis_sensors_present(Line_record* l) { return v(l, mis_si_count) != 0; }
uint8_t Mis_outputs_present(Line_record* l) { return v(l, mis_vo_count) != 0; }
uint8_t Mis_inputs_present(Line_record* l) { return v(l, mis_oi_count) != 0; }

// ---- Analog points: override, sensor failure, output failsafe ----------------------------------------
namespace {
// Reads an analog parameter by board-point index and turns a failed read into 0. Callers that test
// for a particular nonzero value thus treat an unreadable point as not matching.
int32_t anlg_at(int pnum, int bpidx) {
  // Db_call_words passes the listed words on to the lambda, which hands them to Db_getval as
  // separate arguments.
  const int32_t value = Db_call_words(pnum, {BPINDEX, bpidx}, [&](auto... w_) { return Db_getval(pnum, w_...); });
  return Db_last_status == AOK ? value : 0;
}
// The list tests judge by the first point of the list only; the points after it are not looked at.
int32_t first_list_point() { return at(list_bpindex, 1); }
// The point is an analog output on an output module (address class 20, boards 25 to 28).
bool on_ao_module(int bpidx) {
  // An index of 0 or below names no point, so it is turned away before it is decoded.
  if (bpidx <= 0) return false;
  Bdpt bp;
  Bdpt_decode(&bp, 3, bpidx);
  return bp.addr == 20 && bp.module >= 25 && bp.module <= 28;
}
}  // namespace

uint8_t Anlg_override_is_2_at_bnum(Line_record* l) { return at(anlg_override_status, l->bnum) == 2; }
uint8_t Anlg_override_not_2_at_bnum(Line_record* l) { return at(anlg_override_status, l->bnum) != 2; }
uint8_t Bp_override_is_2(Line_record* l) { return anlg_at(anlg_override_status, ctx_at(l, DK_BPIDX)) == 2; }
// An override status that can't be read counts as 0 here, so this row shows and its counterpart
// above stays hidden.
uint8_t Bp_override_not_2(Line_record* l) { return anlg_at(anlg_override_status, ctx_at(l, DK_BPIDX)) != 2; }
// Fail action values 0 and 1 both hide the line; it takes 2 or more to show it.
uint8_t List_point_fail_action_on(Line_record*) { return anlg_at(almm_anlg_sensor_fail, first_list_point()) > 1; }
uint8_t Bp_fail_action_on(Line_record* l) { return at(almm_anlg_sensor_fail, ctx_at(l, DK_BPIDX)) > 1; }
uint8_t List_point_type_is_94(Line_record*) { return anlg_at(anlg_value_type, first_list_point()) == 94; }
uint8_t Anlg_value_type_is_94(Line_record* l) { return anlg_at(anlg_value_type, l->over) == 94; }
uint8_t Ao_failsafe_lines_on(Line_record* l) { return on_ao_module(first_list_point()) && !List_point_type_is_94(l); }
// A third condition after the two of Ao_failsafe_lines_on: the value can be entered only when the
// point's predefined type is 3.
uint8_t Ao_predefined_value_on(Line_record* l) {
  return Ao_failsafe_lines_on(l) && anlg_at(anlg_ao_predef_type, first_list_point()) == 3;
}
uint8_t Io_net_status_below_162(Line_record* l) { return v(l, syst_io_network_status) < 162; }
uint8_t Io_net_status_1000_to_1161(Line_record* l) {
  const int32_t s = v(l, syst_io_network_status);
  // Both ends are included. The range spans 162 values, so 1000 is the first to pass and 1161 the
  // last.
  return s >= 1000 && s <= 1161;
}
// 0xFF is 255, which lies above 161 and below 1000, so the three network status tests never pass
// together.
uint8_t Io_net_status_is_ff(Line_record* l) { return v(l, syst_io_network_status) == 0xFF; }

// ---- Networked nodes ---------------------------------------------------------------------------------
namespace {
// The device description of the context's node, or null.
const Device_slot* showif_node_slot(Line_record* l) {
  const int slot = Node_device_slot(ctx_at(l, DK_OCTL));
  return slot >= 0 && slot < DEV_SLOTS ? &dev_slots[slot] : nullptr;
}
}  // namespace

// One node of board type 0xFF is enough. With a node count of 0 the loop does not run and the line
// stays hidden.
uint8_t Node_some_board_type_ff(Line_record*) {
  const int32_t n = at(ndb_no_nodes, 1);
  for (int i = 1; i <= n; ++i)
    if (at(ndb_board_type, i) == 0xFF) return 1;
  return 0;
}
// As in the other Node_supports_ tests, the pointer is checked before the field is read, so a node
// without a device description shows none of these command rows.
uint8_t Node_supports_main_switch(Line_record* l) {
  const Device_slot* s = showif_node_slot(l);
  return s && s->main_switch != 0;
}
uint8_t Node_supports_defrost_stop(Line_record* l) {
  const Device_slot* s = showif_node_slot(l);
  return s && s->sp.defrost_off != 0;
}
uint8_t Node_supports_defrost(Line_record* l) {
  const Device_slot* s = showif_node_slot(l);
  return s && s->sp.defrost != 0;
}
uint8_t Node_supports_cleaning(Line_record* l) {
  const Device_slot* s = showif_node_slot(l);
  return s && s->sp.clean_ctrl != 0;
}
uint8_t Node_supports_light(Line_record* l) {
  const Device_slot* s = showif_node_slot(l);
  return s && s->sp.light != 0;
}
uint8_t Node_supports_nightsb(Line_record* l) {
  const Device_slot* s = showif_node_slot(l);
  return s && s->sp.nightsb != 0;
}
uint8_t Node_supports_shutdown(Line_record* l) {
  const Device_slot* s = showif_node_slot(l);
  return s && s->sp.shutdown != 0;
}
// The node's main value of kind over (Get_kind_value_type) is a plain number of its description: a
// parameter of type letter 'F' without a list of its own.
uint8_t Node_main_value_marked_f(Line_record* l) {
  const int slot = Node_device_slot(ctx_at(l, DK_OCTL));
  if (slot < 0 || slot >= DEV_SLOTS) return 0;
  // Get_kind_value_type takes the slot counted from 1 and its result is used as a parameter number
  // counted from 1: slot 4 is passed as 5, and a result of 7 is found at array index 6. A result
  // of 0 or one above DEV_PARMS ends the test before the arrays are read.
  const int k = Get_kind_value_type(int(l->over), slot + 1);
  if (k < 1 || k > DEV_PARMS) return 0;
  return dev_slots[slot].vq2type[k - 1] == 'F' && dev_slots[slot].dyn_list[k - 1] == 0;
}
uint8_t Node_is_dt000axx(Line_record* l) {
  const int slot = Node_device_slot(ctx_at(l, DK_OCTL));
  return slot >= 0 && Is_distech_DT000Axx_slot(slot + 1) != 0;
}

// ---- Communication: modem, Ethernet, alarm connections, rescan ----------------------------------------
namespace {
// These helpers read one Ethernet setting each, without regard to the others. The tests below
// combine them, so each test must name every setting that it depends on.
bool internet(Line_record* l) { return v(l, ethe_use_internet) != 0; }
bool dhcp(Line_record* l) { return v(l, ethe_using_dhcp) != 0; }
bool dns(Line_record* l) { return v(l, ethe_using_dns) != 0; }
bool ntp(Line_record* l) { return v(l, ethe_ntp) != 0; }
bool master(Line_record* l) { return v(l, ethe_master) != 0; }
bool host_network(Line_record* l) { return v(l, ethe_enable_host_network) != 0; }
// A connection parameter at connection c (and, for the schedules, schedule s).
int32_t conn(int pnum, int c) { return c >= 1 ? at(pnum, c) : 0; }
}  // namespace

// Selects the modem brand in use for this row and the rows after it, then shows the row when the
// unit has a modem.
uint8_t Comm_modem_line_on(Line_record* l) {
  if (!l->context) return 0;
  // The stored brand counts from 0 and the context index from 1, so brand 0 selects index 1. The
  // write happens before the visibility is decided: rows that follow find the brand selected even
  // when this row is hidden, and they depend on this test having run first.
  l->context[DK_MB] = v(l, comm_modem_brand) + 1;
  return v(l, comm_modem_on_this_unit) != 0;
}
uint8_t Eth_internet_set(Line_record* l) { return internet(l); }
uint8_t Eth_dhcp_on(Line_record* l) { return internet(l) && dhcp(l); }
uint8_t Eth_static_address_on(Line_record* l) { return internet(l) && !dhcp(l); }
uint8_t Eth_dhcp_backup_on(Line_record* l) { return dhcp(l) && v(l, ethe_reset_on_dhcpfail) != 0; }
// The gateway lines show for a static address, and under DHCP only when the reset on DHCP failure
// is set. DHCP without that setting hides them.
uint8_t Eth_gateway_lines_on(Line_record* l) {
  return internet(l) && (!dhcp(l) || v(l, ethe_reset_on_dhcpfail) != 0);
}
uint8_t Eth_ext_internet_on(Line_record* l) { return internet(l) && v(l, ethe_use_ext_internet) != 0; }
uint8_t Eth_dns_on(Line_record* l) { return internet(l) && dns(l); }
uint8_t Eth_stack_dns_set(Line_record* l) { return v(l, ethe_using_dns_ornot_stack) != 0; }
uint8_t Eth_dns_master(Line_record* l) { return dns(l) && master(l); }
uint8_t Eth_dns_slave(Line_record* l) { return dns(l) && !master(l); }
// A unit that is not the master needs the name whenever internet and DNS are on; the master itself
// shows it only when a preferred host name is set.
uint8_t Eth_master_name_on(Line_record* l) {
  return internet(l) && dns(l) && (!master(l) || v(l, ethe_preferred_hostname) != 0);
}
uint8_t Eth_dns_servers_on(Line_record* l) { return internet(l) && dns(l) && !dhcp(l); }
uint8_t Eth_ntp_type_on(Line_record* l) { return internet(l) && ntp(l) && dns(l) && !dhcp(l); }
// Naming the time server requires DNS. With the by-name setting on but DNS off this test fails,
// and Eth_ntp_address_on shows the address line in its place.
uint8_t Eth_ntp_by_name_on(Line_record* l) {
  return internet(l) && ntp(l) && v(l, ethe_ntp_server_by_name) != 0 && dns(l);
}
uint8_t Eth_ntp_address_on(Line_record* l) { return internet(l) && ntp(l) && !Eth_ntp_by_name_on(l); }
uint8_t Eth_ntp_on(Line_record* l) { return internet(l) && ntp(l); }
uint8_t Comm_phones_cover_bnum(Line_record* l) { return v(l, acfg_comm_num_phones) >= l->bnum; }
// Connection numbers 4 and up are networks, so 3 is subtracted to get the network number: with two
// networks, bnum 4 and 5 pass and 6 does not. The cast keeps the subtraction signed, so bnum 1
// gives -2 rather than a huge number.
uint8_t Comm_nets_cover_bnum(Line_record* l) { return v(l, acfg_comm_num_nets) >= int32_t(l->bnum) - 3; }
uint8_t Comm_printer_set(Line_record* l) { return v(l, acfg_comm_use_printer) != 0; }
uint8_t Comm_sched_type_is_1(Line_record* l) {
  // A bnum of 0 skips the read and leaves Db_last_status from some earlier one. The result is
  // still 0, because t is then 0 and can't equal 1.
  const int32_t t = l->bnum >= 1 ? Db_getval(comm_phone_sched_type, int(l->bnum), int(l->over)) : 0;
  return Db_last_status == AOK && t == 1;
}
// Here bnum is already the connection number and is used as it stands, while Comm_email_lines_on
// gets a network number and has to add 3.
uint8_t Comm_net_type_set(Line_record* l) { return Comm_nets_cover_bnum(l) && conn(comm_ethernet_type, l->bnum) != 0; }
// The e-mail rows of network n (1..5) read connection n + 3.
uint8_t Comm_email_lines_on(Line_record* l) {
  // Since bnum is a network number here, it is compared with the count directly. With two
  // networks, bnum 2 passes and the next line reads connection 5; bnum 3 stops here.
  if (v(l, acfg_comm_num_nets) < l->bnum) return 0;
  const int32_t type = Db_getval(comm_ethernet_type, int(l->bnum) + 3);
  return Db_last_status == AOK && type == 0;
}
uint8_t Comm_email_server_type_on(Line_record* l) { return Comm_email_lines_on(l) && dns(l); }
uint8_t Comm_email_server_name_on(Line_record* l) {
  return Comm_email_lines_on(l) && dns(l) && v(l, acfg_email_srv_byname) != 0;
}
// The exact counterpart of the name line: of the e-mail rows that show, each has either a server
// name or a server address. With DNS off it is the address, even if the by-name setting is on.
uint8_t Comm_email_server_address_on(Line_record* l) {
  return Comm_email_lines_on(l) && !Comm_email_server_name_on(l);
}
uint8_t Comm_email_auth_on(Line_record* l) { return Comm_email_lines_on(l) && v(l, acfg_email_use_auth) != 0; }
uint8_t Rscn_channel_2_is_1(Line_record*) { return at(rscn_channel_select, 2) == 1; }
// Range type 1 shows the range lines and type 0 the subnet lines; any other type shows neither.
// Both also need channel entry 2 to be 1.
uint8_t Rscn_range_lines_on(Line_record* l) { return Rscn_channel_2_is_1(l) && v(l, rscn_snmp_rang_type) == 1; }
uint8_t Rscn_subnet_lines_on(Line_record* l) { return Rscn_channel_2_is_1(l) && v(l, rscn_snmp_rang_type) == 0; }
uint8_t Rscn_channel_3_set(Line_record*) { return at(rscn_channel_select, 3) != 0; }
uint8_t Eth_host_network_on(Line_record* l) { return internet(l) && host_network(l); }
uint8_t Eth_internet_master(Line_record* l) { return internet(l) && master(l); }
uint8_t Eth_peer_address_on(Line_record* l) { return internet(l) && !master(l) && host_network(l); }
uint8_t Eth_dns_host_network(Line_record* l) { return dns(l) && internet(l) && host_network(l); }
// Has the conditions of Eth_peer_address_on plus DNS, so where this line shows, the peer address
// line passes its test too.
uint8_t Eth_slave_name_on(Line_record* l) { return dns(l) && !master(l) && internet(l) && host_network(l); }
uint8_t Eth_master_set(Line_record* l) { return master(l); }
uint8_t Eth_master_clear(Line_record* l) { return !master(l); }
