// Lines of the object settings screens stored line by line that the other line files do not hold:
// a generic schedule, the four board-point screens (on/off input, relay,
// sensor, variable output: the point the context chose, its address, type and operation and its
// three alarms from the alarm work list) and the suction
// screen of a single suction group. The row layout is the one of XSCR-CATALOGUE.cpp (see Menu_line
// in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
#include <algorithm>
#include <array>
#include <iterator>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"


// A generic schedule (the context's GSP entry): its name, what it drives, its control and either
// its twelve defrost start times (usage 4 and 5) or its on/off schedules (at most eight, as the count
// line allows for those usages).
constexpr auto schedule_rows = [](auto& add) {
  add({FPH_Name, 0, 0, 0, 0, gsp_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 64});
  add({FPH_P1489, 0, 4, 0, 0, gsp_usage, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 64});
  add({FPH_Enabled, 0, 4, 0, LIS_NO_YES, gsp_confirmed, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 64});
  add({FPH_Control, 0, 4, 0, 0, gsp_sched_ctrl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 64});
  add({FPH_Digital_input, 0, 5, 0, 0, digi_name, gsp_oi_bpidx, 0, SI_Gsp_control_set, LB_NONE, VF_Line_gsp_input_choice, EF_Line_put_gsp_input, IT_Choices_board_point, 1, 1, 0, 64});
  // The shutdown delays of a digital input: the column header, then each delay with the on or off
  // time last sent and its timer.
  add({FPH_P0035, 0, 0, 0, 0, 0, 0, 0, SI_Gsp_digital_delays_on, LB_Label_gsp_delay_header, VF_Line_setup_text, EF_NONE, 0, 0, 0, 0, 64});
  add({FPH_P3771, 0, 6, 17, 0, gsp_digi_pre_delay, 0, 0, SI_Gsp_digital_delays_on, LB_Label_gsp_delay, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 64});
  add({FPH_P3772, 0, 6, 17, 0, gsp_digi_post_delay, 0, 0, SI_Gsp_digital_delays_on, LB_Label_gsp_delay, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 64});
  add({FPH_P0028, 0, 4, 0, LIS_NO_YES, gsp_def_auto_stagger, 0, 0, SI_Gsp_usage_4_or_5, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 64});
  add({FPH_Interval, 0, 6, 17, 0, gsp_def_stagger_interval, 0, 0, SI_Gsp_stagger_interval_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 64});
  // A defrost schedule's last defrost command, its date and time (empty until one was sent).
  add({FPH_Last, 0, 0, 0, 0, gsp_def_starttime, 0, 0, SI_Gsp_usage_4_or_5, LB_NONE, VF_Line_fetch_value, EF_NONE, 0, 1, 0, 0, 64});
  add({FPH_Num_of_schedules, 0, 6, 0, 0, gsp_sched_num, 0, 0, SI_Gsp_sched_count_line_on, LB_NONE, VF_Line_fetch_schedule_count, EF_Line_put_value, 0, 0, 1, 1, 64});
  add({FPH_Defrosts_per_day, 0, 6, 0, 0, gsp_sched_num, 0, 0, SI_Gsp_defrost_count_line_on, LB_NONE, VF_Line_fetch_schedule_count, EF_Line_put_value, 0, 0, 1, 1, 64});
  for (uint16_t i = 1; i <= 12; ++i) {
    add({FPH_Defrost_PCT_d, Scr_time_of_day, 9, 0, 0, gsp_sched_ontime, 0, i, SI_Gsp_defrost_times_cover_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 64});
  }
  add({FPH_P0033, 0, 0, 0, 0, 0, 0, 0, SI_Gsp_calculate_line_on, LB_NONE, VF_NONE, EF_Line_spread_schedule, 0, 1, 1, 0, 64});
  for (uint16_t i = 1; i <= 8; ++i) {
    add({FPH_P0037, 0, 0, 0, 0, 0, 0, i, SI_Gsp_sched_times_cover_row, LB_Label_phrase_number, VF_NONE, EF_NONE, 0, 1, 0, 0, 64});
    add({FPH_On, Scr_time_of_day, 9, 0, 0, gsp_sched_ontime, 0, i, SI_Gsp_sched_times_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 64});
    add({FPH_Off, Scr_time_of_day, 9, 0, 0, gsp_sched_offtime, 0, i, SI_Gsp_sched_times_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 64});
    add({FPH_Days, 7, 11, 0, 0, gsp_sched_days, 0, i, SI_Gsp_sched_times_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 64});
    add({FPH_Holidays, 8, 11, 0, 0, gsp_sched_hdays, 0, i, SI_Gsp_sched_times_cover_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 64});
  }
};
constexpr auto schedule_lines = Scr_build_lines<decltype(schedule_rows)>();
extern const Menu_line* const Scr_lines_schedule = schedule_lines.data();
extern const uint16_t Scr_lines_schedule_count = uint16_t(std::size(schedule_lines));

// The four board-point screens. Each holds the point the context chose (its BPIDX index): its name,
// address number, broadcast mode, type and operation, and its three alarms from the alarm work list,
// each with its type (the alarm it is within the point kind) and the hours it is checked.
namespace {

template <size_t N>
using Rows = std::array<Menu_line, N>;

// The rows of alarm n of a point: a digital alarm (its type from list 4436) counts cycles, an analog
// one (list 4434) has a limit.
constexpr Rows<9> alarm_rows(uint16_t n, bool digital) {
  constexpr Menu_line cycles = {FPH_Cycles, 0, 6, 0, 0, list_cycles, 0, 0, SI_Bp_alarm_cycles_on, LB_NONE, VF_Line_list_cycles, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms};
  constexpr Menu_line limit = {FPH_Limit, 0, 7, 0, 0, list_setpoint, 0, 0, SI_Bp_alarm_entry_on, LB_NONE, VF_Line_list_setpoint, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms};
  Rows<9> rows = {{
      {FPH_P0060, 0, 4, 0, LIS_ALARM_LEVEL, list_enable, 0, n, SI_Bp_alarms_cover_row, LB_Label_phrase_number, VF_Line_list_enable, EF_Line_put_alarm_entry, 0, 0, 1, 1, Auth_alarms},
      {FPH_Type, 0, 4, 0, uint16_t(digital ? 4436 : 4434), list_level, 0, n, SI_Bp_alarm_entry_on, LB_NONE, VF_Line_list_level, EF_Line_put_alarm_type, 0, 1, 1, 1, Auth_alarms},
      digital ? cycles : limit,
      {FPH_Delay, 0, 6, 0, 0, list_time_count, 0, n, SI_Bp_alarm_entry_on, LB_NONE, VF_Line_list_time_count, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms},
      {FPH_Units, 0, 4, 0, LIS_SEC_MIN_HOUR, list_time_unit, 0, n, SI_Bp_alarm_entry_on, LB_NONE, VF_Line_list_time_unit, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms},
      {FPH_From, Scr_time_of_day, 9, 0, 0, list_sched_on, 0, n, SI_Bp_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms},
      {FPH_To, Scr_time_of_day, 9, 0, 0, list_sched_off, 0, n, SI_Bp_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms},
      {FPH_Days, 7, 11, 0, 0, list_sched_days, 0, n, SI_Bp_alarm_entry_on, LB_NONE, VF_Line_fetch_work_list_index, EF_Line_put_alarm_setting, 0, 1, 1, 0, Auth_alarms},
      {FPH_Action, 0, 6, 0, 0, list_action, 0, n, SI_Bp_alarm_entry_on, LB_NONE, VF_Line_list_action, EF_Line_put_alarm_entry, 0, 1, 1, 0, Auth_alarms},
  }};
  rows[2].over = n;
  return rows;
}
constexpr Rows<9> digital_alarm_rows(uint16_t n) { return alarm_rows(n, true); }
constexpr Rows<9> analog_alarm_rows(uint16_t n) { return alarm_rows(n, false); }

template <size_t... N>
constexpr Rows<(N + ...)> join(const Rows<N>&... parts) {
  Rows<(N + ...)> out{};
  size_t i = 0;
  ((std::copy(parts.begin(), parts.end(), out.begin() + long(i)), i += N), ...);
  return out;
}

// The name, address number, broadcast mode and type of a point of a kind (its name and type
// parameters, its address-number parameter and its type list).
constexpr Rows<4> point_head_rows(uint16_t name, uint16_t number, uint16_t bcast, uint16_t type, uint16_t type_list) {
  return {{
      {FPH_Name, 0, 0, 0, 0, name, 0, 0, SI_NONE, LB_NONE, VF_Line_point_name, EF_Line_put_point_value, 0, 0, 1, 0, Auth_points},
      {FPH_Bd_Pt, 0, 8, 0, 0, number, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_context_point, EF_Line_put_point_value, 0, 0, 1, 1, Auth_points},
      {FPH_Broadcast, 0, 4, 0, LIS_BROADCAST, bcast, 0, 0, SI_Never_shown_broadcast, LB_NONE, VF_Line_fetch_context_point, EF_Line_put_point_value, 0, 0, 1, 0, Auth_points},
      {FPH_Type, 0, 4, 0, type_list, type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_context_point, EF_Line_put_point_value, 0, 0, 1, 0, Auth_points},
  }};
}
// A digital point's operation (automatic on or off, or the override the list offers), and its
// number of alarms.
constexpr Rows<1> digital_operation_row = {{
    {FPH_P0022, 0, 4, 0, LIS_AUTO_MANUAL_ON_OFF, digi_override_status, 0, 0, SI_NONE, LB_NONE, VF_Line_point_operation, EF_Line_put_digital_override, 0, 0, 1, 1, Auth_points},
}};
constexpr Rows<1> digital_alarm_count_row = {{
    {FPH_P2329, 0, 6, 0, 0, digi_alarm_count, 0, 0, SI_NONE, LB_NONE, VF_Line_alarm_count_at_point, EF_Line_put_point_value, 0, 0, 1, 1, Auth_alarms},
}};
// A relay's demand-limit override and its run statistics.
constexpr Rows<9> relay_statistics_rows = {{
    {FPH_Demand_Limit, 0, 4, 0, LIS_NO_YES, digi_override_enable_in_lshd, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_context_point, EF_Line_put_point_value, 0, 1, 1, 0, Auth_points},
    {FPH_Operating_Hours, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, Auth_points},
    {FPH_Today, 0, 0, 0, 0, digi_stat_runtime_today, 0, 0, SI_NONE, LB_NONE, VF_Line_digital_runtime_today, EF_NONE, 0, 1, 0, 0, Auth_points},
    {FPH_Last_day, 0, 0, 0, 0, digi_stat_runtime_yesterday, 0, 0, SI_NONE, LB_NONE, VF_Line_digital_runtime_yesterday, EF_NONE, 0, 1, 0, 0, Auth_points},
    {FPH_Total, 0, 6, 18, 0, digi_stat_total_runtime, 0, 0, SI_NONE, LB_NONE, VF_Line_digital_total_hours, EF_NONE, 0, 1, 0, 0, Auth_points},
    {FPH_On_cycles, 0, 6, 0, 0, digi_stat_cyc_today, 0, 0, SI_NONE, LB_NONE, VF_Line_digital_cycles_today, EF_NONE, 0, 1, 0, 0, Auth_points},
    {FPH_Last, 0, 6, 0, 0, digi_stat_cyc_yesterday, 0, 0, SI_NONE, LB_NONE, VF_Line_digital_cycles_yesterday, EF_NONE, 0, 2, 0, 0, Auth_points},
    {FPH_P2331, Scr_time_of_day, 9, 0, 0, digi_stat_last_on_time, 0, 0, SI_NONE, LB_NONE, VF_Line_digital_last_on, EF_NONE, 0, 1, 0, 0, Auth_points},
    {FPH_P2332, Scr_time_of_day, 9, 0, 0, digi_stat_last_off_time, 0, 0, SI_NONE, LB_NONE, VF_Line_digital_last_off, EF_NONE, 0, 1, 0, 0, Auth_points},
}};
// A sensor's operation, its manual value while overridden or its offset while automatic, its
// failure alarm (and, while it raises one, the alarm's action) and its number of alarms.
constexpr Rows<6> sensor_operation_rows = {{
    {FPH_P0022, 0, 4, 0, LIS_AUTO_OR_MANUAL_SI, anlg_override_status, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_context_overridden, EF_Line_put_analog_override, 0, 0, 1, 1, Auth_points},
    {FPH_Value, 0, 7, 0, 0, anlg_current_value, 0, 0, SI_Bp_override_is_2, LB_NONE, VF_Format_anlg_current_value, EF_Line_put_analog_value, 0, 1, 1, 0, Auth_points},
    {FPH_Offset, 0, 7, 15, 0, anlg_calibration, 0, 0, SI_Bp_override_not_2, LB_NONE, VF_Format_anlg_calibration, EF_Line_put_analog_offset, 0, 1, 1, 0, Auth_points},
    {FPH_P2330, 0, 4, 0, LIS_ALARM_ACTION2_EMA, almm_anlg_sensor_fail, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_context_point_index, EF_Line_put_point_alarm_value, 0, 0, 1, 1, Auth_alarms},
    {FPH_Action, 0, 6, 0, 0, almn_anlg_sensor_fail_act, 0, 0, SI_Bp_fail_action_on, LB_NONE, VF_Line_fetch_context_point_index, EF_Line_put_point_alarm_value, 0, 1, 1, 0, Auth_alarms},
    {FPH_P2329, 0, 6, 0, 0, anlg_alarm_count, 0, 0, SI_NONE, LB_NONE, VF_Line_alarm_count_at_point, EF_Line_put_point_value, 0, 0, 1, 1, Auth_alarms},
}};
// A variable output has no broadcast mode: its name, address number and type.
constexpr Rows<3> vo_head_rows = {{
    {FPH_Name, 0, 0, 0, 0, anlg_name, 0, 0, SI_NONE, LB_NONE, VF_Line_point_name, EF_Line_put_point_value, 0, 0, 1, 0, Auth_points},
    {FPH_Bd_Pt, 0, 8, 0, 0, dbsy_anlg_vo_bdpt_num, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_context_point, EF_Line_put_point_value, 0, 0, 1, 1, Auth_points},
    {FPH_Type, 0, 4, 0, LIS_VARIABLE_OUTPUT_TYPE, anlg_value_type, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_context_point, EF_Line_put_point_value, 0, 0, 1, 1, Auth_points},
}};
// Its number of alarms, the sensor's line.
constexpr Rows<1> vo_alarm_count_row = {{sensor_operation_rows.back()}};

constexpr auto point_input_rows = join(point_head_rows(digi_name, dbsy_digi_oi_bdpt_num, digi_bcast, digi_value_type, 4390),
                                       digital_operation_row, digital_alarm_count_row, digital_alarm_rows(1),
                                       digital_alarm_rows(2), digital_alarm_rows(3));
constexpr auto point_relay_rows = join(point_head_rows(digi_name, dbsy_digi_ro_bdpt_num, digi_bcast, digi_value_type, 4391),
                                       digital_operation_row, relay_statistics_rows, digital_alarm_count_row,
                                       digital_alarm_rows(1), digital_alarm_rows(2), digital_alarm_rows(3));
constexpr auto point_sensor_rows = join(point_head_rows(anlg_name, dbsy_anlg_si_bdpt_num, anlg_bcast, anlg_value_type, 4388),
                                        sensor_operation_rows, analog_alarm_rows(1), analog_alarm_rows(2),
                                        analog_alarm_rows(3));
constexpr auto point_vo_rows = join(vo_head_rows, vo_alarm_count_row, analog_alarm_rows(1), analog_alarm_rows(2),
                                    analog_alarm_rows(3));
}  // namespace

// An on/off input; a relay output, which adds its demand-limit override and run statistics; a
// sensor input; a variable output.
extern const Menu_line* const Scr_lines_point_input = point_input_rows.data();
extern const uint16_t Scr_lines_point_input_count = uint16_t(point_input_rows.size());
extern const Menu_line* const Scr_lines_point_relay = point_relay_rows.data();
extern const uint16_t Scr_lines_point_relay_count = uint16_t(point_relay_rows.size());
extern const Menu_line* const Scr_lines_point_sensor = point_sensor_rows.data();
extern const uint16_t Scr_lines_point_sensor_count = uint16_t(point_sensor_rows.size());
extern const Menu_line* const Scr_lines_point_vo = point_vo_rows.data();
extern const uint16_t Scr_lines_point_vo_count = uint16_t(point_vo_rows.size());

// The suction screen of a rack with a single suction group: its name and pressure targets.
extern const Menu_line Scr_lines_suction_single[] = {
    {FPH_Name, 0, 0, 0, 0, rfsg_edited_name, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_refrigeration},
    {FPH_PSIG_target, 0, 7, 1, 0, rfsg_target_psi, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_refrigeration},
    {FPH_Cutout, 0, 7, 1, 0, rfsg_psi_target_co_sp, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_refrigeration},
};
extern const uint16_t Scr_lines_suction_single_count = uint16_t(std::size(Scr_lines_suction_single));


