// The catalogue of the web configuration screens: every tab group with its tabs, every list table
// with its header, and the lines of the tables that are stored line by line. Groups and tables are
// named by the ids of XSCR-IDS.h; the tables and groups are numbered by those ids.
//
// Line rows (Menu_line), one per line, fields in this order:
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
// Tab rows (Tab), one per tab: title phrase, table (or 0), nested group (or 0), tab kind.
// Table rows (Table_row): table, static lines (or null for a special list), line count or special
// type, editable, authorization type, label width.
#include <array>
#include <climits>
#include <initializer_list>
#include <iterator>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {

// ---- Lines -------------------------------------------------------------------------------------------
// Alarm Routing: the alarm connection the context chose (its AACMP entry).
constexpr auto alarm_routing_rows = [](auto& add) {
  // The value text comes from VF_Format_alarm_route_usage, while an entry goes through the same
  // EF_Line_put_value as the lines below. The display can therefore be changed without touching
  // how the parameter is written. Its show-if belongs to this line alone, so the other lines of
  // the table can stay when this one is hidden.
  add({FPH_P1489, 0, 0, 0, 0, acfg_action_use, 0, 0, SI_Alm_action_use_line_on, LB_NONE, VF_Format_alarm_route_usage, EF_Line_put_value, 0, 0, 1, 0, 0});
  // Item numbers start at 1 and go into the over field. Lines with a single value keep 0 there, so
  // a loop starting at 0 would make its first line look like one of those. The pass gives eight
  // lines, and with the seven written out singly the table has 15.
  for (uint16_t i = 1; i <= 8; ++i) {
    // All eight lines carry the same phrase and parameter, so the item in over is what tells them
    // apart, both for the label function and for the value read or written. In the lists written
    // out here, value type 4 goes with an option list and the other types leave that field 0, so
    // the two fields have to be changed together.
    add({FPH_P1490, 0, 4, 0, LIS_ACTION_SELECT, acfg_action_sel, 0, i, SI_NONE, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  }
  // The delay is kept as two parameters, a number here and its unit on the next line. A changed
  // unit is written on its own and the number stays as entered: a delay of 5 is still stored as 5
  // after the unit is switched.
  add({FPH_Delay, 0, 6, 0, 0, acfg_action_dly, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_Units, 0, 4, 0, LIS_SECONDS_MINUTES, acfg_action_dly_uom, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  // The duration and its unit below carry the same show-if, so they appear and disappear together.
  // A condition changed on one line has to be changed on the other too, or a unit would be left
  // standing without its number.
  add({FPH_Duration, 0, 6, 0, 0, acfg_action_dur, 0, 0, SI_Alm_action_duration_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  add({FPH_Units, 0, 4, 0, LIS_SECONDS_MINUTES, acfg_action_dur_uom, 0, 0, SI_Alm_action_duration_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  // The 1 before the last field is the refresh flag, and this is the one line of the table that
  // sets it. The other lines leave it 0.
  add({FPH_Stop, 0, 4, 0, LIS_ALARM_ACTION_STOP, acfg_action_stop, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  // The parameter comes from the comm_ family, unlike the acfg_action_ parameters of the lines
  // above. It still shares their fetch and put functions, because the parameter id in the row is
  // what selects the value.
  add({FPH_P1264, 0, 4, 0, LIS_NO_YES, comm_phone_dial_cleared, 0, 0, SI_Alm_send_cleared_line_on, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
};
// The builder is given the type of the lambda and not the lambda itself, so the rows cannot
// capture anything and depend on constants alone. The result has static storage duration, which
// matters because the table row keeps a bare pointer to its first line. Its size is taken with
// std::size, so adding a line above needs no count to be corrected.
constexpr auto alarm_routing_lines = Scr_build_lines<decltype(alarm_routing_rows)>();

// Time: date and time, time zone, operating hours, daylight saving, holidays.
constexpr auto time_rows = [](auto& add) {
  // The clock has its own value and enter functions instead of the general fetch and put pair.
  // Replacing EF_Line_set_clock with the general one would treat the entry as a plain parameter
  // write.
  add({FPH_P1265, 17, 13, 0, 0, syst_current_time, 0, 0, SI_NONE, LB_NONE, VF_Line_current_date_time, EF_Line_set_clock, 0, 0, 1, 0, 0});
  add({FPH_Time_Zone, 0, 10, 0, 0, syst_utc_time_zone_offset, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
  // A heading: it has no parameter, no value function and no enter function, and its editable
  // field is 0. The headings for the two daylight saving blocks below are built the same way.
  add({FPH_Operating_Hours, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_NONE, 0, 0, 0, 0, 0});
  // Each pass adds an opening and a closing line for one day, so the 14 lines come in pairs: day 1
  // open, day 1 close, day 2 open and so on. Two separate loops would list all openings before all
  // closings.
  for (uint16_t i = 1; i <= 7; ++i) {
    // The second field is the width, and the clock times fill it with the named constant
    // Scr_time_of_day together with value type 9. The phrase is the same for all seven days, so
    // the label function is needed to make the lines distinguishable; the closing line has its own
    // label function for the same reason.
    add({FPH_Open_2679, Scr_time_of_day, 9, 0, 0, syst_building_hours_open, 0, i, SI_NONE, LB_Label_open_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
    add({FPH_Close_669, Scr_time_of_day, 9, 0, 0, syst_building_hours_closed, 0, i, SI_NONE, LB_Label_close_day, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  }
  // The ten lines that follow name SI_Dst_enabled as their show-if, so the answer given here
  // decides whether they belong on the screen. That is why the refresh flag is set: without it a
  // new answer could leave the old set of lines standing.
  add({FPH_Daylight_Saving, 0, 4, 0, LIS_NO_YES, syst_dst_enable, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, 0});
  // A condition applies to its own line and is not inherited from a heading, so it is repeated on
  // the heading and on each of its four fields. Indent shows the nesting: the switch is at 0, the
  // heading at 1 and the fields at 2.
  add({FPH_Spring_Forward, 0, 0, 0, 0, 0, 0, 0, SI_Dst_enabled, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Month, 0, 4, 0, LIS_MONTH, syst_dst_sf_month, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Week, 0, 4, 0, LIS_WEEK, syst_dst_sf_week, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Day, 0, 4, 0, LIS_DAY, syst_dst_sf_day, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Time, Scr_time_of_day, 9, 0, 0, syst_dst_sf_time, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  // The second block mirrors the first field by field but uses the syst_dst_fb_ parameters in
  // place of syst_dst_sf_. The phrases under the two headings are identical, so the position below
  // the right heading is what tells a reader which change of the clock is meant.
  add({FPH_Fall_Back, 0, 0, 0, 0, 0, 0, 0, SI_Dst_enabled, LB_NONE, VF_NONE, EF_NONE, 0, 1, 0, 0, 0});
  add({FPH_Month, 0, 4, 0, LIS_MONTH, syst_dst_fb_month, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Week, 0, 4, 0, LIS_WEEK, syst_dst_fb_week, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Day, 0, 4, 0, LIS_DAY, syst_dst_fb_day, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  add({FPH_Time, Scr_time_of_day, 9, 0, 0, syst_dst_fb_time, 0, 0, SI_Dst_enabled, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 2, 1, 0, 0});
  // The number of holidays is worked out and stored by functions of its own, not by the plain
  // fetch and put. Refresh is set because the blocks below are shown by whether their holiday is
  // configured, so a new count changes which lines the screen has.
  add({FPH_P1266, 0, 6, 0, 0, syst_hol_config, 0, 0, SI_NONE, LB_NONE, VF_Line_count_holidays, EF_Line_put_holiday_count, 0, 0, 1, 1, 0});
  // Seven lines are added for each of eight holidays, 56 in all, whether or not a holiday is
  // configured; hiding is left to the show-if of each line. With the 29 lines before the loop, the
  // time table holds 85 lines, and that is the count its table row receives.
  for (uint16_t i = 1; i <= 8; ++i) {
    // The condition needs the holiday number, so the item in over serves both the show-if and the
    // parameter. All seven lines of a block carry the same item and condition and hence vanish as
    // one. The name stands at indent 0 with a numbered label and acts as the heading for the six
    // indented lines after it.
    add({FPH_P1267, 0, 0, 0, 0, syst_hol_name, 0, i, SI_Holiday_configured_at_row, LB_Label_phrase_number, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, 0});
    add({FPH_P3807, 0, 4, 0, LIS_MONTH, syst_hol_start_month, 0, i, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
    // Months are picked from LIS_MONTH with value type 4, whereas the days are plain entries of
    // type 6 without a list. Start and end are therefore four independent parameters, and nothing
    // in these rows ties the day to the length of the chosen month.
    add({FPH_P1275, 0, 6, 0, 0, syst_hol_start_day, 0, i, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
    add({FPH_P1276, 0, 4, 0, LIS_MONTH, syst_hol_end_month, 0, i, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
    add({FPH_P1277, 0, 6, 0, 0, syst_hol_end_day, 0, i, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
    // The phrases are those of the weekly hours, but no label function is given: the numbered name
    // line at the top of the block already says which holiday the times belong to.
    add({FPH_Open_2679, Scr_time_of_day, 9, 0, 0, syst_hol_open_time, 0, i, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
    add({FPH_Close_669, Scr_time_of_day, 9, 0, 0, syst_hol_close_time, 0, i, SI_Holiday_configured_at_row, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, 0});
  }
};
// The loops are run by the builder while compiling, so the 85 lines exist as constant data and
// cost no work when the screen is opened.
constexpr auto time_lines = Scr_build_lines<decltype(time_rows)>();

// Receiver: the rack's receiver and subcooler the context chose.
constexpr Menu_line receiver_lines[] = {
    {FPH_Receiver, 0, 4, 0, LIS_NO_YES, rfsu_receiver_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 0, Auth_refrigeration},
    {FPH_Subcooler, 0, 4, 0, LIS_NO_YES, rfsu_cntl_enabl, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 0, 1, 1, Auth_refrigeration},
    {FPH_Cutin, 0, 7, 3, 0, rfsu_cntl_ci_sp, 0, 0, SI_Su_control_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_refrigeration},
    {FPH_Cutout, 0, 7, 3, 0, rfsu_cntl_co_sp, 0, 0, SI_Su_control_set, LB_NONE, VF_Line_fetch_value, EF_Line_put_value, 0, 1, 1, 0, Auth_refrigeration},
};


// ---- Tables ------------------------------------------------------------------------------------------
struct Table_row {
  // Index of the table's slot in Catalogue::tables. The place of a row in the list has no effect;
  // the id alone decides where it lands. An id listed twice would have its first row overwritten
  // by the second.
  uint16_t id;
  const Menu_line* lines;  // null: special list
  // Which of the two meanings applies is told by lines being null, not by the size of the number.
  // T_RECEIVER has lines and a count of 4, so four lines are meant; T_ALARMS_ACTIVE has null and
  // 500, so 500 is a list type. Code that loops up to count must test lines first.
  uint16_t count;          // lines, or the special type
  uint8_t editable;
  // The values used in the rows are either 0 or a single bit, such as 0x4 for the refrigeration
  // tables and 0x8 for the HVAC ones. This is the table's own type; a line has a separate one in
  // its last field, which the receiver lines fill and the time and alarm routing lines leave 0.
  uint32_t authtype;
  uint8_t label_width;
};
// Expands to two fields at once, the pointer and the count, so a row using it looks one field
// shorter than the struct. The count is measured from the array and cannot drift from it. The cast
// would cut a size above 65535.
#define LINES(a) std::data(a), uint16_t(std::size(a))
// Pastes _count onto the name, so STORED(Scr_lines_rail) becomes Scr_lines_rail,
// Scr_lines_rail_count. The argument has to be the bare array name, and a count of the matching
// name has to exist. Unlike LINES, it takes that count as it stands and measures nothing.
#define STORED(a) a, a##_count
// Several tables may share one set of lines: T_COMPRESSOR and T_SG_SETTINGS both use the
// compressor lines, and the sixteen HVAC pair tables use one pair, so an edit there reaches all of
// them. T_DRIVE_EXTCFG and T_HVACNET_EXTCFG give a count of 1 by hand and take just the first line
// of the list that T_PACK_EXTCFG shows in full. The order of that list matters for this reason: a
// line put in front would replace the one these two tables show.
const Table_row table_rows[] = {
    {T_TIME, LINES(time_lines), 1, 0, 40},
    {T_SYSTEM, STORED(Scr_lines_system), 1, 0, 40},
    {T_ALARM_ROUTING, LINES(alarm_routing_lines), 1, 0x2000, 40},
    {T_CFG_SUCTION, STORED(Scr_lines_suction), 1, 0x4, 40},
    {T_SG_SETTINGS, STORED(Scr_lines_compressor), 1, 0x4, 40},
    {T_COMPRESSOR, STORED(Scr_lines_compressor), 1, 0x4, 40},
    {T_HEAT_RECLAIM, STORED(Scr_lines_heat_reclaim), 1, 0x4, 40},
    {T_LIGHTING, STORED(Scr_lines_lighting), 1, 0x10, 40},
    {T_LEAK_SETUP, STORED(Scr_lines_leak), 1, 0, 40},
    {T_COMM, STORED(Scr_lines_comm), 1, 0, 40},
    {T_MISC_RELAYS, STORED(Scr_lines_misc_relay), 1, 0x20, 40},
    {T_RECEIVER, LINES(receiver_lines), 1, 0x4, 40},
    {T_COND_SETTINGS, STORED(Scr_lines_condenser), 1, 0x4, 40},
    {T_CIRCUIT_SETUP, STORED(Scr_lines_circuit), 1, 0x4, 40},
    {T_MISC_VOS, STORED(Scr_lines_misc_vo), 1, 0x20, 40},
    {T_MISC_SENSORS, STORED(Scr_lines_misc_sensor), 1, 0x20, 40},
    {T_MISC_INPUTS, STORED(Scr_lines_misc_input), 1, 0x20, 40},
    {T_RAIL_SETTINGS, STORED(Scr_lines_rail), 1, 0x4, 40},
    {T_INTERNET, STORED(Scr_lines_internet), 1, 0, 40},
    {T_HISTORY_SETUP, STORED(Scr_lines_history_setup), 1, 0, 40},
    {T_ENERGY_SETUP, STORED(Scr_lines_energy_meter), 1, 0, 40},
    {T_CONTROL, STORED(Scr_lines_control), 1, 0, 40},
    {T_ALARM_SERVICE, STORED(Scr_lines_alarm_service), 1, 0x2000, 40},
    // The communication screens: service messages, contacts, secret codes, alarm connections and the
    // routing list of the output channels.
    {T_MESSAGES, STORED(Scr_lines_messages), 1, 0, 40},
    {T_CONTACTS, STORED(Scr_lines_contacts), 1, 0, 40},
    {T_SECRET, STORED(Scr_lines_secret), 1, 0x2, 40},
    {T_CONNECTIONS, STORED(Scr_lines_connections), 1, 0x1000, 40},
    {T_ROUTING_LIST, STORED(Scr_lines_routing), 1, 0x1000, 40},
    // The HVAC unit's tabs by control method: the A tables (methods 0 and 1), the B tables (method 2)
    // and the two-line tables of methods 3 to 6.
    {T_HVAC_METHOD_38, STORED(Scr_lines_hvac_fan), 1, 0x8, 40}, {T_HVAC_METHOD_96, STORED(Scr_lines_hvac_cooling), 1, 0x8, 40},
    {T_HVAC_METHOD_116, STORED(Scr_lines_hvac_heating), 1, 0x8, 40}, {T_HVAC_METHOD_146, STORED(Scr_lines_hvac_dehum), 1, 0x8, 40},
    {T_HVAC_METHOD_37, STORED(Scr_lines_hvac_fan_b), 1, 0x8, 40}, {T_HVAC_METHOD_30, STORED(Scr_lines_hvac_cooling_b), 1, 0x8, 40},
    {T_HVAC_METHOD_27, STORED(Scr_lines_hvac_heating_b), 1, 0x8, 40}, {T_HVAC_METHOD_179, STORED(Scr_lines_hvac_dehum_b), 1, 0x8, 40},
    {T_HVAC_PAIR_1, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_2, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_3, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_4, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_5, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_6, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_7, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_8, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_9, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_10, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_11, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_12, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_13, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_14, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    {T_HVAC_PAIR_15, STORED(Scr_lines_hvac_pair), 1, 0x8, 40}, {T_HVAC_PAIR_16, STORED(Scr_lines_hvac_pair), 1, 0x8, 40},
    // Static tables whose lines are not stored yet.
    {T_EVAP_STATUS, STORED(Scr_lines_evap_status), 0, 0, 40}, {T_EVAP_SETTINGS, STORED(Scr_lines_circuit), 1, 0x4, 40}, {T_EVAPGEN_MANUAL, STORED(Scr_lines_case_manual), 1, 0x4, 40},
    {T_NODE_OVERVIEW, STORED(Scr_lines_node_overview), 0, 0, 40}, {T_SG_STATUS, STORED(Scr_lines_sg_status), 0, 0, 40},
    {T_COND_STATUS, STORED(Scr_lines_cond_status), 0, 0, 40}, {T_COND_SETTINGS_EVAP, STORED(Scr_lines_cond_evap), 1, 0x4, 40},
    {T_COND_SETTINGS_WATER, STORED(Scr_lines_cond_water), 1, 0x4, 40},
    {T_LEAK_SETUP_ZONED, STORED(Scr_lines_leak_zoned), 1, 0, 40}, {T_HVAC_STATUS, STORED(Scr_lines_hvac_status), 0, 0, 40}, {T_ZONE_STATUS, STORED(Scr_lines_zone_status), 0, 0, 40},
    {T_METER_STATUS, STORED(Scr_lines_meter_status), 0, 0, 40}, {T_PACK_MANUAL, STORED(Scr_lines_pack_manual), 1, 0x4, 40}, {T_PACK_EXTCFG, STORED(Scr_lines_pack_ext_cfg), 1, 0x4, 40},
    {T_DRIVE_EXTCFG, Scr_lines_pack_ext_cfg, 1, 1, 0x4, 40}, {T_HVACNET_MANUAL, STORED(Scr_lines_hvac_manual), 1, 0x8, 40}, {T_HVACNET_EXTCFG, Scr_lines_pack_ext_cfg, 1, 1, 0x8, 40},
    {T_INFO, STORED(Scr_lines_info), 0, 0, 40}, {T_SCHEDULES, STORED(Scr_lines_schedule), 1, 0x40, 40}, {T_POINT_INPUT, STORED(Scr_lines_point_input), 1, 0x20, 40},
    {T_POINT_RELAY, STORED(Scr_lines_point_relay), 1, 0x20, 40}, {T_POINT_SENSOR, STORED(Scr_lines_point_sensor), 1, 0x20, 40}, {T_POINT_VO, STORED(Scr_lines_point_vo), 1, 0x20, 40},
    {T_SUCTION_SINGLE, STORED(Scr_lines_suction_single), 1, 0x4, 40}, {T_SNMP_TQC, STORED(Scr_lines_tqc), 1, 0, 40}, {T_HIST_SELECTED, STORED(Scr_lines_hist_selected), 1, 0, 40},
    {T_THREE_LINES, STORED(Scr_lines_hvac_triple), 1, 0x8, 40},
    // Special lists.
    {T_EVAP_SERVICE, nullptr, 594, 1, 0, 40}, {T_EVAPGEN_STATUS, nullptr, 518, 0, 0, 40},
    {T_EVAPGEN_SETTINGS, nullptr, 556, 1, 0, 40}, {T_EVAPGEN_ALARMS, nullptr, 556, 1, 0, 40},
    {T_ALARMS_ACTIVE, nullptr, 500, 0, 0, 40}, {T_ALARMS_ACKED, nullptr, 507, 0, 0, 40}, {T_ALARMS_CLEARED, nullptr, 501, 0, 0, 40},
    {T_ALARMS_STATUS, nullptr, 508, 0, 0, 40}, {T_ALARMS_INFO, nullptr, 504, 0, 0, 40},
    {T_INTERNET_FILES, nullptr, 590, 1, 0, 40}, {T_DEVICE_FILES, nullptr, 591, 1, 0, 40},
    {T_DEVICE_MANAGEMENT, nullptr, 592, 1, 0, 40}, {T_CALCULATION, nullptr, 585, 1, 0, 40},
    {T_CFG_ALARM_RELAYS, nullptr, 559, 1, 0, 40}, {T_ALARM_SYSTEM, nullptr, 502, 1, 0, 40},
    {T_COMM_CONTROLLERS, nullptr, 610, 1, 0, 40}, {T_COMM_VQCM, nullptr, 609, 1, 0, 40}, {T_COMM_CALCS, nullptr, 608, 1, 0, 40},
    {T_COMM_OTHER, nullptr, 611, 1, 0, 40}, {T_REFR_SCHEDULES, nullptr, 513, 1, 0, 40},
    {T_SUCTION_ALARMS, nullptr, 502, 1, 0, 40}, {T_COMPRESSOR_ALARMS, nullptr, 502, 1, 0, 40},
    {T_COND_ALARMS, nullptr, 502, 1, 0, 40}, {T_CIRCUIT_CONFIG, nullptr, 613, 1, 0, 40},
    {T_CIRCUIT_ALARMS, nullptr, 502, 1, 0, 40}, {T_CIRCUIT_COPY, nullptr, 540, 1, 0, 40},
    {T_RECEIVER_ALARMS, nullptr, 502, 1, 0, 40}, {T_HEAT_RECLAIM_ALARMS, nullptr, 502, 1, 0, 40},
    {T_ADDR_CONTROLLERS, nullptr, 563, 1, 0, 40}, {T_ADDR_RELAYS, nullptr, 559, 1, 0, 40}, {T_ADDR_SENSORS, nullptr, 560, 1, 0, 40},
    {T_ADDR_INPUTS, nullptr, 561, 1, 0, 40}, {T_ADDR_VOS, nullptr, 562, 1, 0, 40}, {T_CONV_FACTORS, nullptr, 565, 1, 0, 40},
    {T_CALCULATIONS, nullptr, 584, 1, 0, 40}, {T_MISC_ALARMS, nullptr, 502, 1, 0, 40}, {T_ENERGY_TYPE, nullptr, 614, 1, 0, 40},
    {T_DEMAND_LIMIT, nullptr, 558, 1, 0, 40}, {T_ENERGY_ALARMS, nullptr, 502, 1, 0, 40}, {T_ENERGY_COPY, nullptr, 543, 1, 0, 40},
    {T_UPLOAD, nullptr, 528, 1, 0, 40}, {T_DOWNLOAD, nullptr, 529, 1, 0, 40}, {T_ENERGY_IMPORT, nullptr, 544, 1, 0, 40},
    {T_LEAK_TYPE, nullptr, 615, 1, 0, 40}, {T_LEAK_ALARMS, nullptr, 502, 1, 0, 40}, {T_LIGHT_ALARMS, nullptr, 502, 1, 0, 40},
    {T_HVAC_CONFIG, nullptr, 616, 1, 0, 40}, {T_HVAC_FAN, nullptr, 617, 1, 0, 40}, {T_HVAC_COOLING, nullptr, 618, 1, 0, 40},
    {T_HVAC_HEATING, nullptr, 619, 1, 0, 40}, {T_HVAC_OTHER, nullptr, 620, 1, 0, 40}, {T_HVAC_ALARMS, nullptr, 502, 1, 0, 40},
    {T_HVAC_COPY, nullptr, 542, 1, 0, 40}, {T_POINTS_RELAYS, nullptr, 604, 1, 0, 40}, {T_POINTS_SENSORS, nullptr, 606, 1, 0, 40},
    {T_POINTS_INPUTS, nullptr, 605, 1, 0, 40}, {T_POINTS_VOS, nullptr, 607, 1, 0, 40}, {T_SCAN_ALL, nullptr, 530, 0, 0, 40},
    {T_SCAN_CONTROLLERS, nullptr, 532, 0, 0, 40}, {T_SCAN_IO_BOARDS, nullptr, 534, 0, 0, 40}, {T_SCAN_OTHER, nullptr, 535, 0, 0, 40},
    {T_SCAN_SNMP, nullptr, 621, 0, 0, 40}, {T_SCAN_SNMP_DETAILS, nullptr, 622, 0, 0, 40},
    {T_CONFIG_STATUS, nullptr, 527, 0, 0, 40}, {T_DUPLICATES, nullptr, 531, 0, 0, 40},
    {T_HIST_CONTROLLERS, nullptr, 570, 1, 0, 40}, {T_HIST_RELAYS, nullptr, 566, 1, 0, 40}, {T_HIST_SENSORS, nullptr, 567, 1, 0, 40},
    {T_HIST_INPUTS, nullptr, 569, 1, 0, 40}, {T_HIST_VOS, nullptr, 568, 1, 0, 40}, {T_HIST_ENERGY, nullptr, 574, 1, 0, 40},
    {T_HIST_OTHER_POINTS, nullptr, 571, 1, 0, 40}, {T_SG_SERVICE, nullptr, 593, 1, 0, 40},
    {T_SG_OPTIMIZATION, nullptr, 612, 1, 0, 40}, {T_COND_SERVICE, nullptr, 595, 1, 0, 40},
    {T_MISC_RELAY_STATUS, nullptr, 521, 0, 0, 40}, {T_MISC_RELAY_SERVICE, nullptr, 598, 1, 0, 40},
    {T_MISC_SENSOR_STATUS, nullptr, 523, 0, 0, 40}, {T_MISC_SENSOR_SERVICE, nullptr, 600, 1, 0, 40},
    {T_MISC_INPUT_STATUS, nullptr, 522, 0, 0, 40}, {T_MISC_INPUT_SERVICE, nullptr, 599, 1, 0, 40},
    {T_MISC_VO_STATUS, nullptr, 524, 0, 0, 40}, {T_MISC_VO_SERVICE, nullptr, 601, 1, 0, 40},
    {T_RAIL_STATUS, nullptr, 525, 0, 0, 40}, {T_RAIL_SERVICE, nullptr, 602, 1, 0, 40}, {T_LEAK_STATUS, nullptr, 526, 0, 0, 40},
    {T_HVAC_SERVICE, nullptr, 596, 1, 0, 40}, {T_ZONE_SERVICE, nullptr, 597, 1, 0, 40}, {T_METER_SERVICE, nullptr, 603, 1, 0, 40},
    {T_PACK_STATUS, nullptr, 517, 0, 0, 40}, {T_PACK_SETTINGS, nullptr, 555, 1, 0, 40},
    {T_PACK_OPTIMIZATION, nullptr, 612, 1, 0, 40}, {T_PACK_COPY, nullptr, 537, 1, 0, 40},
    {T_PACK_IMPORT_SI, nullptr, 546, 1, 0, 40}, {T_PACK_IMPORT_OI, nullptr, 551, 1, 0, 40},
    {T_PACK_ALARMS, nullptr, 502, 1, 0, 40}, {T_PACK_ALARM_SELECT, nullptr, 503, 1, 0, 40},
    {T_DRIVE_STATUS, nullptr, 519, 0, 0, 40}, {T_DRIVE_SETTINGS, nullptr, 554, 1, 0, 40}, {T_DRIVE_COPY, nullptr, 536, 1, 0, 40},
    {T_DRIVE_IMPORT_SI, nullptr, 545, 1, 0, 40}, {T_DRIVE_IMPORT_OI, nullptr, 550, 1, 0, 40},
    {T_DRIVE_ALARMS, nullptr, 505, 1, 0, 40}, {T_DRIVE_ALARM_SELECT, nullptr, 506, 1, 0, 40},
    {T_HVACNET_STATUS, nullptr, 520, 0, 0, 40}, {T_HVACNET_SETTINGS, nullptr, 557, 1, 0, 40},
    {T_HVACNET_ALARMS_HIDDEN, nullptr, 556, 1, 0, 40}, {T_HVACNET_CONFIG, nullptr, 616, 1, 0, 40},
    {T_HVACNET_ALARMS, nullptr, 502, 1, 0, 40}, {T_HVACNET_COPY, nullptr, 541, 1, 0, 40},
    {T_HVACNET_IMPORT_SI, nullptr, 548, 1, 0, 40}, {T_HVACNET_IMPORT_OI, nullptr, 553, 1, 0, 40},
    {T_CASE_CONFIG, nullptr, 613, 1, 0, 40}, {T_CASE_SETUP, nullptr, 556, 1, 0, 40}, {T_CASE_ALARMS, nullptr, 502, 1, 0, 40},
    {T_CASE_COPY, nullptr, 539, 1, 0, 40}, {T_LEAKDEV_TYPE, nullptr, 615, 1, 0, 40}, {T_LEAKDEV_ALARMS, nullptr, 502, 1, 0, 40},
    {T_AUDIT_TRAIL, nullptr, 509, 0, 0, 40}, {T_CONTROLLERS, nullptr, 514, 1, 0, 40},
    {T_CALC_SCHEDULE, nullptr, 586, 1, 0, 40}, {T_CALC_LOGIC, nullptr, 587, 1, 0, 40}, {T_CALC_RESULT, nullptr, 588, 1, 0, 40},
    {T_CALC_SETTINGS, nullptr, 589, 1, 0, 40}, {T_VQCM_BOARD, nullptr, 533, 1, 0, 40},
    {T_HSEL_CONTROLLERS, nullptr, 579, 1, 0, 40}, {T_HSEL_RELAYS, nullptr, 575, 1, 0, 40}, {T_HSEL_SENSORS, nullptr, 576, 1, 0, 40},
    {T_HSEL_INPUTS, nullptr, 578, 1, 0, 40}, {T_HSEL_VOS, nullptr, 577, 1, 0, 40}, {T_HSEL_ENERGY, nullptr, 583, 1, 0, 40},
    {T_HSEL_OTHER_POINTS, nullptr, 580, 1, 0, 40}, {T_ALARM_SELECT_2, nullptr, 503, 1, 0, 40},
    {T_AUTH_LEVELS, nullptr, 515, 1, 0, 40}, {T_USERS, nullptr, 516, 1, 0, 40}, {T_COPY_538, nullptr, 538, 1, 0, 40},
    {T_IMPORT_547, nullptr, 547, 1, 0, 40}, {T_IMPORT_552, nullptr, 552, 1, 0, 40}, {T_BREAKERS, nullptr, 564, 1, 0, 40},
    {T_HIST_572, nullptr, 572, 1, 0, 40}, {T_HIST_573, nullptr, 573, 1, 0, 40}, {T_HSEL_581, nullptr, 581, 1, 0, 40},
    {T_HSEL_582, nullptr, 582, 1, 0, 40},
};
#undef LINES
#undef STORED

// ---- Groups ------------------------------------------------------------------------------------------
struct Tab {
  // Signed here but stored as uint16_t by build(). Brace initialisation refuses a constant that
  // does not fit, so a phrase id above 32767 would stop the compilation instead of wrapping round.
  int16_t title;
  // Zero when the tab opens a nested group. One tab, the last of G_CONFIGURE, has neither a table
  // nor a group, so code following a tab has to cope with both being 0.
  uint16_t table;
  uint16_t group;
  // Belongs to the tab and not to the table, so the same table can appear under different kinds:
  // T_MISC_RELAYS has kind 0 under G_MISC and kind 6 under G_MISC_RELAY. Build() keeps both in the
  // groups but copies just one of them to the table.
  uint8_t kind;
};
struct Group_row {
  uint16_t id;
  // Written by hand and not derived from the list. G_HVAC_UNIT reports 3 of its six tabs, so
  // Dehumidify and Service, among others, are stored but not counted. Hidden tabs must therefore
  // stay at the end, and a new visible tab needs this number raised as well. A count larger than
  // the list would report empty slots.
  uint8_t count;  // tabs reported; tabs behind it are reached only by the code that knows them
  // An initializer_list is a view and does not own its tabs. The arrays behind these lists live as
  // long as group_rows because the rows are aggregates initialised directly at namespace scope.
  // Giving Group_row a constructor that takes the list would end that, and build() would read tabs
  // that no longer exist.
  std::initializer_list<Tab> tabs;
};
// The address group: under Refrigeration, Energy, Leak, Light, HVAC and two device groups.
constexpr Tab addresses_tab = {FPH_P3619, 0, G_ADDRESSES, 20};
// The order of the groups carries meaning, as the first group showing a table becomes its parent.
// T_UPLOAD appears under G_ENERGY, G_NETWORK_NODES and the device groups; G_ENERGY comes first and
// is recorded. Moving a device group ahead of it would change both the parent and the field kind
// of that table. Nested groups can also be shared, as G_ADDRESSES is, and get no parent. G_LIGHT
// writes the address tab out itself because it needs kind 0 where addresses_tab has 20.
const Group_row group_rows[] = {
    // Roots.
    {G_EVAP, 3, {{FPH_Status, T_EVAP_STATUS, 0, 0}, {FPH_Settings, T_EVAP_SETTINGS, 0, 0}, {FPH_Service, T_EVAP_SERVICE, 0, 0}}},
    {G_EVAP_GENERIC, 3, {{FPH_Status, T_EVAPGEN_STATUS, 0, 0}, {FPH_Settings, T_EVAPGEN_SETTINGS, 0, 0},
                         {FPH_Manual_Operation, T_EVAPGEN_MANUAL, 0, 0}, {FPH_Alarms, T_EVAPGEN_ALARMS, 0, 0}}},
    {G_ALARMS, 6, {{FPH_Active, T_ALARMS_ACTIVE, 0, 0}, {FPH_Acknowledged, T_ALARMS_ACKED, 0, 0}, {FPH_Cleared, T_ALARMS_CLEARED, 0, 0},
                   {FPH_Status, T_ALARMS_STATUS, 0, 0}, {FPH_Service, T_ALARM_SERVICE, 0, 0}, {FPH_P3597, T_ALARMS_INFO, 0, 0}}},
    {G_ALARM_ROUTE, 1, {{FPH_P3598, T_ALARM_ROUTING, 0, 0}}},
    {G_CONFIGURE, 8, {{FPH_Time, T_TIME, 0, 0}, {FPH_System, 0, G_SYSTEM, 0}, {FPH_P3599, T_COMM, 0, 0},
                      {FPH_Alarms, 0, G_CFG_ALARMS, 0}, {FPH_Control, 0, G_CONTROL, 0},
                      {FPH_P3600, 0, G_NETWORK_NODES, 0}, {FPH_History, 0, G_HISTORY, 0},
                      {FPH_P3601, 0, 0, 0}}},
    {G_FILEMANAGEMENT, 3, {{FPH_P3602, T_INTERNET_FILES, 0, 0}, {FPH_P3603, T_DEVICE_FILES, 0, 0},
                           {FPH_P3604, T_DEVICE_MANAGEMENT, 0, 0}}},
    {G_MESSAGES, 4, {{FPH_P3605, T_INTERNET, 0, 0}, {FPH_P3606, T_MESSAGES, 0, 0}, {FPH_P3607, T_CONTACTS, 0, 0},
                     {FPH_P3608, T_SECRET, 0, 0}}},
    {G_ALARM_STATUS, 3, {{FPH_Status, T_ALARMS_STATUS, 0, 0}, {FPH_Service, T_ALARM_SERVICE, 0, 0}, {FPH_P3597, T_ALARMS_INFO, 0, 0}}},
    {G_CALTABLE, 1, {{FPH_Calculation, T_CALCULATION, 0, 0}}},
    // The configure tree.
    {G_SYSTEM, 1, {{FPH_System, T_SYSTEM, 0, 0}}},
    {G_CFG_ALARMS, 6, {{FPH_P3609, T_CONNECTIONS, 0, 0}, {FPH_Service, T_ALARM_SERVICE, 0, 0},
                       {FPH_P3598, T_ROUTING_LIST, 0, 0}, {FPH_Relays, T_CFG_ALARM_RELAYS, 0, 10},
                       {FPH_System, T_ALARM_SYSTEM, 0, 0}, {FPH_P3610, 0, G_IO_COMM, 0}}},
    {G_IO_COMM, 4, {{FPH_Controllers, T_COMM_CONTROLLERS, 0, 0}, {FPH_P3611, T_COMM_VQCM, 0, 0},
                    {FPH_Calculations, T_COMM_CALCS, 0, 0}, {FPH_P3612, T_COMM_OTHER, 0, 0}}},
    {G_CONTROL, 7, {{FPH_Control, T_CONTROL, 0, 0}, {FPH_Refrigeration, 0, G_REFRIG, 0}, {FPH_P3613, 0, G_MISC, 6},
                    {FPH_Energy, 0, G_ENERGY, 9}, {FPH_Leak, 0, G_LEAK, 12}, {FPH_P3614, 0, G_LIGHT, 7}, {FPH_HVAC, 0, G_HVAC, 5}}},
    {G_REFRIG, 8, {{FPH_Schedules, T_REFR_SCHEDULES, 0, 8}, {FPH_Suction, 0, G_CFG_SUCTION, 2},
                   {FPH_P3615, 0, G_CFG_COMPRESSORS, 2}, {FPH_Condenser, 0, G_CFG_CONDENSER, 1},
                   {FPH_Circuits, 0, G_CFG_CIRCUITS, 4}, {FPH_Receiver, 0, G_CFG_RECEIVER, 2},
                   {FPH_Heat_Reclaim, 0, G_CFG_HEAT_RECLAIM, 2}, addresses_tab}},
    {G_CFG_SUCTION, 2, {{FPH_Suction, T_CFG_SUCTION, 0, 0}, {FPH_Alarms, T_SUCTION_ALARMS, 0, 21}}},
    {G_CFG_COMPRESSORS, 2, {{FPH_Compressor, T_COMPRESSOR, 0, 0}, {FPH_Alarms, T_COMPRESSOR_ALARMS, 0, 22}}},
    {G_CFG_CONDENSER, 2, {{FPH_Condenser, T_COND_SETTINGS, 0, 0}, {FPH_Alarms, T_COND_ALARMS, 0, 0}}},
    {G_CFG_CIRCUITS, 4, {{FPH_P3616, T_CIRCUIT_CONFIG, 0, 0}, {FPH_P3617, T_CIRCUIT_SETUP, 0, 0},
                         {FPH_Alarms, T_CIRCUIT_ALARMS, 0, 0}, {FPH_P3618, T_CIRCUIT_COPY, 0, 0}}},
    {G_CFG_RECEIVER, 2, {{FPH_Receiver, T_RECEIVER, 0, 0}, {FPH_Alarms, T_RECEIVER_ALARMS, 0, 23}}},
    {G_CFG_HEAT_RECLAIM, 2, {{FPH_Heat_Reclaim, T_HEAT_RECLAIM, 0, 21}, {FPH_Alarms, T_HEAT_RECLAIM_ALARMS, 0, 23}}},
    {G_ADDRESSES, 5, {{FPH_Controllers, T_ADDR_CONTROLLERS, 0, 0}, {FPH_Relays, T_ADDR_RELAYS, 0, 0},
                      {FPH_P3620, T_ADDR_SENSORS, 0, 0}, {FPH_On_Off_Inputs, T_ADDR_INPUTS, 0, 0},
                      {FPH_Variable_Outputs, T_ADDR_VOS, 0, 0}}},
    {G_MISC, 6, {{FPH_Relays, T_MISC_RELAYS, 0, 0}, {FPH_P3620, T_MISC_SENSORS, 0, 0}, {FPH_On_Off_Inputs, T_MISC_INPUTS, 0, 0},
                 {FPH_Variable_Outputs, T_MISC_VOS, 0, 0}, {FPH_P1467, T_CONV_FACTORS, 0, 0},
                 {FPH_Calculations, T_CALCULATIONS, 0, 0}, {FPH_Alarms, T_MISC_ALARMS, 0, 0}}},
    {G_ENERGY, 9, {{FPH_Type, T_ENERGY_TYPE, 0, 0}, {FPH_P3617, T_ENERGY_SETUP, 0, 0}, {FPH_P1468, T_DEMAND_LIMIT, 0, 0},
                   addresses_tab, {FPH_Alarms, T_ENERGY_ALARMS, 0, 0}, {FPH_P3618, T_ENERGY_COPY, 0, 0},
                   {FPH_Upload, T_UPLOAD, 0, 0}, {FPH_Download, T_DOWNLOAD, 0, 0}, {FPH_Import, T_ENERGY_IMPORT, 0, 0}}},
    {G_LEAK, 4, {{FPH_Type, T_LEAK_TYPE, 0, 0}, {FPH_P3617, T_LEAK_SETUP, 0, 0}, addresses_tab, {FPH_Alarms, T_LEAK_ALARMS, 0, 0}}},
    {G_LIGHT, 3, {{FPH_Lighting, T_LIGHTING, 0, 0}, {FPH_P3619, 0, G_ADDRESSES, 0}, {FPH_Alarms, T_LIGHT_ALARMS, 0, 0}}},
    {G_HVAC, 8, {{FPH_P1469, T_HVAC_CONFIG, 0, 0}, {FPH_Fan, T_HVAC_FAN, 0, 0}, {FPH_Cooling, T_HVAC_COOLING, 0, 0},
                 {FPH_Heating, T_HVAC_HEATING, 0, 0}, {FPH_P3612, T_HVAC_OTHER, 0, 0}, addresses_tab,
                 {FPH_Alarms, T_HVAC_ALARMS, 0, 0}, {FPH_P3618, T_HVAC_COPY, 0, 0}}},
    {G_NETWORK_NODES, 7, {{FPH_P1470, T_NODE_OVERVIEW, 0, 0}, {FPH_P1471, 0, G_POINTS, 0},
                          {FPH_P1472, 0, G_SCAN_STATUS, 0}, {FPH_P1478, T_CONFIG_STATUS, 0, 0},
                          {FPH_P1479, T_DUPLICATES, 0, 0}, {FPH_Upload, T_UPLOAD, 0, 0}, {FPH_Download, T_DOWNLOAD, 0, 0}}},
    {G_POINTS, 4, {{FPH_Relays, T_POINTS_RELAYS, 0, 14}, {FPH_P3620, T_POINTS_SENSORS, 0, 16},
                   {FPH_On_Off_Inputs, T_POINTS_INPUTS, 0, 15}, {FPH_Variable_Outputs, T_POINTS_VOS, 0, 17}}},
    {G_SCAN_STATUS, 6, {{FPH_P1473, T_SCAN_ALL, 0, 0}, {FPH_Controllers, T_SCAN_CONTROLLERS, 0, 0},
                        {FPH_P1474, T_SCAN_IO_BOARDS, 0, 0}, {FPH_P1475, T_SCAN_OTHER, 0, 0},
                        {FPH_P3809, T_SCAN_SNMP, 0, 0}, {FPH_P1477, T_SCAN_SNMP_DETAILS, 0, 0}}},
    {G_HISTORY, 7, {{FPH_P3617, T_HISTORY_SETUP, 0, 0}, {FPH_Controllers, T_HIST_CONTROLLERS, 0, 0}, {FPH_Relays, T_HIST_RELAYS, 0, 0},
                    {FPH_P3620, T_HIST_SENSORS, 0, 0}, {FPH_On_Off_Inputs, T_HIST_INPUTS, 0, 0},
                    {FPH_Variable_Outputs, T_HIST_VOS, 0, 0}, {FPH_P3612, 0, G_HISTORY_OTHER, 0}}},
    {G_HISTORY_OTHER, 2, {{FPH_Energy, T_HIST_ENERGY, 0, 0}, {FPH_P1488, T_HIST_OTHER_POINTS, 0, 0}}},
    // Object groups.
    {G_SUCTION_GROUP, 4, {{FPH_Status, T_SG_STATUS, 0, 0}, {FPH_Settings, T_SG_SETTINGS, 0, 0}, {FPH_Service, T_SG_SERVICE, 0, 2},
                          {FPH_P1480, T_SG_OPTIMIZATION, 0, 0}}},
    {G_CONDENSER, 3, {{FPH_Status, T_COND_STATUS, 0, 0}, {FPH_Settings, T_COND_SETTINGS, 0, 0}, {FPH_Service, T_COND_SERVICE, 0, 1}}},
    {G_CONDENSER_EVAP, 2, {{FPH_Status, T_COND_STATUS, 0, 0}, {FPH_Settings, T_COND_SETTINGS_EVAP, 0, 0}}},
    {G_CONDENSER_WATER, 2, {{FPH_Status, T_COND_STATUS, 0, 0}, {FPH_Settings, T_COND_SETTINGS_WATER, 0, 0}}},
    {G_MISC_RELAY, 3, {{FPH_Status, T_MISC_RELAY_STATUS, 0, 6}, {FPH_Settings, T_MISC_RELAYS, 0, 6}, {FPH_Service, T_MISC_RELAY_SERVICE, 0, 6}}},
    {G_MISC_SENSOR, 3, {{FPH_Status, T_MISC_SENSOR_STATUS, 0, 6}, {FPH_Settings, T_MISC_SENSORS, 0, 6},
                        {FPH_Service, T_MISC_SENSOR_SERVICE, 0, 6}}},
    {G_MISC_INPUT, 3, {{FPH_Status, T_MISC_INPUT_STATUS, 0, 6}, {FPH_Settings, T_MISC_INPUTS, 0, 6},
                       {FPH_Service, T_MISC_INPUT_SERVICE, 0, 6}}},
    {G_MISC_VO, 3, {{FPH_Status, T_MISC_VO_STATUS, 0, 6}, {FPH_Settings, T_MISC_VOS, 0, 6}, {FPH_Service, T_MISC_VO_SERVICE, 0, 6}}},
    {G_RAIL, 3, {{FPH_Status, T_RAIL_STATUS, 0, 19}, {FPH_Settings, T_RAIL_SETTINGS, 0, 19}, {FPH_Service, T_RAIL_SERVICE, 0, 19}}},
    {G_LEAK_DETECTOR, 2, {{FPH_Status, T_LEAK_STATUS, 0, 12}, {FPH_Settings, T_LEAK_SETUP, 0, 12}}},
    {G_LEAK_DETECTOR_ZONED, 2, {{FPH_Status, T_LEAK_STATUS, 0, 12}, {FPH_Settings, T_LEAK_SETUP_ZONED, 0, 12}}},
    {G_HVAC_UNIT, 3, {{FPH_Status, T_HVAC_STATUS, 0, 0}, {FPH_Fan, T_HVAC_FAN, 0, 0}, {FPH_Cooling, T_HVAC_COOLING, 0, 0},
                      {FPH_Heating, T_HVAC_HEATING, 0, 0}, {FPH_Dehumidify, T_HVAC_OTHER, 0, 0}, {FPH_Service, T_HVAC_SERVICE, 0, 0}}},
    {G_LIGHT_ZONE, 3, {{FPH_Status, T_ZONE_STATUS, 0, 0}, {FPH_Settings, T_LIGHTING, 0, 0}, {FPH_Service, T_ZONE_SERVICE, 0, 7}}},
    {G_METER, 3, {{FPH_Status, T_METER_STATUS, 0, 0}, {FPH_Settings, T_ENERGY_SETUP, 0, 0}, {FPH_Service, T_METER_SERVICE, 0, 0}}},
    {G_PACK, 4, {{FPH_Status, T_PACK_STATUS, 0, 0}, {FPH_Settings, T_PACK_SETTINGS, 0, 0}, {FPH_P1480, T_PACK_OPTIMIZATION, 0, 0},
                 {FPH_Manual_Operation, T_PACK_MANUAL, 0, 2}}},
    {G_PACK_DEVICE, 9, {{FPH_Suction, T_PACK_SETTINGS, 0, 2}, {FPH_P3618, T_PACK_COPY, 0, 2}, {FPH_Upload, T_UPLOAD, 0, 2},
                        {FPH_Download, T_DOWNLOAD, 0, 2}, {FPH_P1481, T_PACK_IMPORT_SI, 0, 2}, {FPH_P1482, T_PACK_IMPORT_OI, 0, 2},
                        {FPH_P1483, T_PACK_EXTCFG, 0, 2}, {FPH_Alarms, T_PACK_ALARMS, 0, 2},
                        {FPH_P1484, T_PACK_ALARM_SELECT, 0, 2}}},
    {G_DRIVE, 2, {{FPH_Status, T_DRIVE_STATUS, 0, 0}, {FPH_Settings, T_DRIVE_SETTINGS, 0, 0}}},
    {G_DRIVE_DEVICE, 9, {{FPH_Drive, T_DRIVE_SETTINGS, 0, 18}, {FPH_P3618, T_DRIVE_COPY, 0, 18}, {FPH_Upload, T_UPLOAD, 0, 18},
                         {FPH_Download, T_DOWNLOAD, 0, 18}, {FPH_P1481, T_DRIVE_IMPORT_SI, 0, 18},
                         {FPH_P1482, T_DRIVE_IMPORT_OI, 0, 18}, {FPH_P1483, T_DRIVE_EXTCFG, 0, 18},
                         {FPH_Alarms, T_DRIVE_ALARMS, 0, 18}, {FPH_P1484, T_DRIVE_ALARM_SELECT, 0, 18}}},
    {G_HVAC_NET, 3, {{FPH_Status, T_HVACNET_STATUS, 0, 0}, {FPH_Settings, T_HVACNET_SETTINGS, 0, 0},
                     {FPH_Manual_Operation, T_HVACNET_MANUAL, 0, 5}, {FPH_Alarms, T_HVACNET_ALARMS_HIDDEN, 0, 0}}},
    {G_HVAC_NET_DEVICE, 10, {{FPH_P1469, T_HVACNET_CONFIG, 0, 5}, {FPH_HVAC, T_HVACNET_SETTINGS, 0, 5}, addresses_tab,
                             {FPH_Alarms, T_HVACNET_ALARMS, 0, 5}, {FPH_P3618, T_HVACNET_COPY, 0, 5}, {FPH_Upload, T_UPLOAD, 0, 5},
                             {FPH_Download, T_DOWNLOAD, 0, 5}, {FPH_P1481, T_HVACNET_IMPORT_SI, 0, 5},
                             {FPH_P1482, T_HVACNET_IMPORT_OI, 0, 5}, {FPH_P1483, T_HVACNET_EXTCFG, 0, 5}}},
    {G_CASE_CTRL, 4, {{FPH_P3616, T_CASE_CONFIG, 0, 0}, {FPH_P3617, T_CASE_SETUP, 0, 0},
                      {FPH_Alarms, T_CASE_ALARMS, 0, 0}, {FPH_P3618, T_CASE_COPY, 0, 0}}},
    {G_LEAK_DEVICE, 4, {{FPH_Type, T_LEAKDEV_TYPE, 0, 12}, {FPH_P3617, T_LEAK_SETUP_ZONED, 0, 12}, addresses_tab,
                        {FPH_Alarms, T_LEAKDEV_ALARMS, 0, 12}}},
    // Single-tab groups and the history selection.
    {G_AUDIT_TRAIL, 1, {{FPH_Audit_Trail, T_AUDIT_TRAIL, 0, 0}}},
    {G_INFO, 1, {{FPH_P3597, T_INFO, 0, 0}}},
    {G_SCHEDULES, 2, {{FPH_Schedules, T_SCHEDULES, 0, 0}, {FPH_Controllers, T_CONTROLLERS, 0, 0}}},
    {G_CONTROLLERS, 1, {{FPH_Controllers, T_CONTROLLERS, 0, 0}}},
    {G_CALC_SCHEDULE, 1, {{FPH_Schedule, T_CALC_SCHEDULE, 0, 0}}},
    {G_CALC_LOGIC, 1, {{FPH_P1485, T_CALC_LOGIC, 0, 0}}},
    {G_CALC_RESULT, 1, {{FPH_Result, T_CALC_RESULT, 0, 0}}},
    {G_CALC_SETTINGS, 1, {{FPH_Settings, T_CALC_SETTINGS, 0, 6}}},
    {G_POINT_INPUT, 1, {{FPH_On_Off_Input, T_POINT_INPUT, 0, 15}}},
    {G_POINT_RELAY, 1, {{FPH_Relay, T_POINT_RELAY, 0, 14}}},
    {G_POINT_SENSOR, 1, {{FPH_Sensor, T_POINT_SENSOR, 0, 16}}},
    {G_POINT_VO, 1, {{FPH_Variable_Output, T_POINT_VO, 0, 17}}},
    {G_SUCTION_SINGLE, 1, {{FPH_Suction, T_SUCTION_SINGLE, 0, 2}}},
    {G_VQCM_BOARD, 1, {{FPH_P1486, T_VQCM_BOARD, 0, 0}}},
    {G_VQCM_BOARD_2, 1, {{FPH_P1486, T_VQCM_BOARD, 0, 0}}},
    {G_SNMP_TQC, 1, {{FPH_P1487, T_SNMP_TQC, 0, 0}}},
    {G_HIST_SELECT, 7, {{FPH_Selected, T_HIST_SELECTED, 0, 0}, {FPH_Controllers, T_HSEL_CONTROLLERS, 0, 0},
                        {FPH_Relays, T_HSEL_RELAYS, 0, 0}, {FPH_P3620, T_HSEL_SENSORS, 0, 0},
                        {FPH_On_Off_Inputs, T_HSEL_INPUTS, 0, 0}, {FPH_Variable_Outputs, T_HSEL_VOS, 0, 0},
                        {FPH_P3612, 0, G_HIST_SELECT_OTHER, 0}}},
    {G_HIST_SELECT_OTHER, 2, {{FPH_Energy, T_HSEL_ENERGY, 0, 0}, {FPH_P1488, T_HSEL_OTHER_POINTS, 0, 0}}},
    // The second network-nodes group.
    {G_NETWORK_NODES_2, 7, {{FPH_P1470, T_NODE_OVERVIEW, 0, 0}, {FPH_P1471, 0, G_POINTS_2, 0},
                            {FPH_P1472, 0, G_SCAN_STATUS_2, 0}, {FPH_P1478, T_CONFIG_STATUS, 0, 0},
                            {FPH_P1479, T_DUPLICATES, 0, 0}, {FPH_Upload, T_UPLOAD, 0, 0}, {FPH_Download, T_DOWNLOAD, 0, 0}}},
    {G_POINTS_2, 4, {{FPH_Relays, T_POINTS_RELAYS, 0, 14}, {FPH_P3620, T_POINTS_SENSORS, 0, 16},
                     {FPH_On_Off_Inputs, T_POINTS_INPUTS, 0, 15}, {FPH_Variable_Outputs, T_POINTS_VOS, 0, 17}}},
    {G_SCAN_STATUS_2, 6, {{FPH_P1473, T_SCAN_ALL, 0, 0}, {FPH_Controllers, T_SCAN_CONTROLLERS, 0, 0},
                          {FPH_P1474, T_SCAN_IO_BOARDS, 0, 0}, {FPH_P1475, T_SCAN_OTHER, 0, 0},
                          {FPH_P3809, T_SCAN_SNMP, 0, 0}, {FPH_P1477, T_SCAN_SNMP_DETAILS, 0, 0}}},
};

// Roots by the keyword id of table_name.
struct Root_row {
  // The numbers have gaps, 389 to 392 for instance, so the rows are searched by value and cannot
  // be indexed by keyword.
  int keyword;
  uint16_t group;
};
// These nine groups can be reached directly by keyword. A group missing here is reached through a
// tab of another group or through code that names its id.
constexpr Root_row root_rows[] = {{385, G_EVAP},       {386, G_EVAP_GENERIC},   {387, G_ALARMS},
                                  {388, G_ALARM_ROUTE}, {393, G_CONFIGURE},     {394, G_FILEMANAGEMENT},
                                  {395, G_MESSAGES},    {396, G_ALARM_STATUS},  {436, G_CALTABLE}};

// Tables shown only while their objects exist (the others show their lines always).
struct Enable_row {
  uint16_t table;
  // An SI_ id from the same family as the show-if of a line, but applied to the table as a whole.
  // The conditions on single lines remain in force beside it.
  uint16_t check;
};
// The check is attached to the table and so holds under each group that shows it: the one row for
// T_LIGHTING covers both G_LIGHT and G_LIGHT_ZONE. A table takes one check, since a second row for
// it would replace the first. Tables with several variants, such as the three condenser settings,
// need a row for each, because a variant is a table of its own.
constexpr Enable_row enable_rows[] = {
    {T_MISC_RELAYS, SI_Mis_relays_present}, {T_MISC_SENSORS, SI_Mis_sensors_present},
    {T_MISC_INPUTS, SI_Mis_inputs_present}, {T_MISC_VOS, SI_Mis_outputs_present},
    {T_ENERGY_SETUP, SI_Em_meters_present}, {T_METER_STATUS, SI_Em_meters_present},
    // The breakers of a lighting panel while the site has panels of either kind.
    {T_BREAKERS, SI_Lz_panels_or_cutlers},
    // The condenser settings of a rack that has a condenser; the circuit settings while some
    // suction group has circuits; the leak detector and lighting settings while there are any.
    {T_COND_SETTINGS, SI_Rk_exists_with_condenser}, {T_COND_SETTINGS_EVAP, SI_Rk_exists_with_condenser},
    {T_COND_SETTINGS_WATER, SI_Rk_exists_with_condenser}, {T_CIRCUIT_SETUP, SI_Refr_some_circuit},
    {T_EVAP_SETTINGS, SI_Refr_some_circuit}, {T_LEAK_SETUP, SI_Leak_some_configured},
    {T_LEAK_SETUP_ZONED, SI_Leak_some_configured}, {T_LIGHTING, SI_Lz_zones_present},
    // The HVAC settings tables a unit's control method chooses, when read by their own address.
    {T_HVAC_METHOD_38, SI_Hv_units_present}, {T_HVAC_METHOD_96, SI_Hv_units_present},
    {T_HVAC_METHOD_116, SI_Hv_units_present}, {T_HVAC_METHOD_146, SI_Hv_units_present},
    {T_HVAC_METHOD_37, SI_Hv_units_present}, {T_HVAC_METHOD_30, SI_Hv_units_present},
    {T_HVAC_METHOD_27, SI_Hv_units_present}, {T_HVAC_METHOD_179, SI_Hv_units_present},
    {T_HVAC_PAIR_1, SI_Hv_units_present}, {T_HVAC_PAIR_2, SI_Hv_units_present}, {T_HVAC_PAIR_3, SI_Hv_units_present},
    {T_HVAC_PAIR_4, SI_Hv_units_present}, {T_HVAC_PAIR_5, SI_Hv_units_present}, {T_HVAC_PAIR_6, SI_Hv_units_present},
    {T_HVAC_PAIR_7, SI_Hv_units_present}, {T_HVAC_PAIR_8, SI_Hv_units_present}, {T_HVAC_PAIR_9, SI_Hv_units_present},
    {T_HVAC_PAIR_10, SI_Hv_units_present}, {T_HVAC_PAIR_11, SI_Hv_units_present}, {T_HVAC_PAIR_12, SI_Hv_units_present},
    {T_HVAC_PAIR_13, SI_Hv_units_present}, {T_HVAC_PAIR_14, SI_Hv_units_present}, {T_HVAC_PAIR_15, SI_Hv_units_present},
    {T_HVAC_PAIR_16, SI_Hv_units_present}, {T_THREE_LINES, SI_Hv_units_present},
    // The suction group's configuration tabs while some rack is not run by a pack controller.
    {T_CFG_SUCTION, SI_Rk_some_not_type_1}, {T_COMPRESSOR, SI_Rk_some_not_type_1},
    {T_RECEIVER, SI_Rk_some_not_type_1}, {T_HEAT_RECLAIM, SI_Rk_some_not_type_1}};

// Build hooks: the Alarms tabs fill the alarm configuration list with their object's alarms; the
// calculated point screens prepare their work list.
struct Hook_row {
  uint16_t table;
  // A table has room for one hook. If it needs two preparations, they have to be combined in a
  // single hook function, as a second row would overwrite the first.
  uint16_t hook;
};
// Sixteen tables have the same special type, 502, and each of them has a row here. The type alone
// does not say whose alarms are meant: T_SUCTION_ALARMS and T_LIGHT_ALARMS differ in their hook,
// not in their list type. A new table of type 502 therefore needs a hook row too. Hooks and enable
// checks are independent, and some tables, T_MISC_RELAYS and T_METER_STATUS among them, have both.
constexpr Hook_row hook_rows[] = {
    {T_SUCTION_ALARMS, HK_Table_hook_alarms_suction},     {T_COMPRESSOR_ALARMS, HK_Table_hook_alarms_compressors},
    {T_COND_ALARMS, HK_Table_hook_alarms_condenser},      {T_CIRCUIT_ALARMS, HK_Table_hook_alarms_circuit},
    {T_RECEIVER_ALARMS, HK_Table_hook_alarms_receiver},   {T_HEAT_RECLAIM_ALARMS, HK_Table_hook_alarms_reclaim},
    {T_MISC_ALARMS, HK_Table_hook_alarms_misc},           {T_ENERGY_ALARMS, HK_Table_hook_alarms_meter},
    {T_LEAK_ALARMS, HK_Table_hook_alarms_leak},           {T_LEAKDEV_ALARMS, HK_Table_hook_alarms_leak},
    {T_LIGHT_ALARMS, HK_Table_hook_alarms_zone},          {T_HVAC_ALARMS, HK_Table_hook_alarms_hvac},
    {T_HVACNET_ALARMS, HK_Table_hook_alarms_hvac},        {T_ALARM_SYSTEM, HK_Table_hook_alarms_system},
    {T_PACK_ALARMS, HK_Table_hook_alarms_pack},           {T_PACK_ALARM_SELECT, HK_Table_hook_alarms_pack},
    {T_CASE_ALARMS, HK_Table_hook_alarms_circuit},
    {T_POINT_INPUT, HK_Hook_alarm_work_list},             {T_POINT_RELAY, HK_Hook_alarm_work_list},
    {T_POINT_SENSOR, HK_Hook_alarm_work_list},            {T_POINT_VO, HK_Hook_alarm_work_list},
    {T_SCHEDULES, HK_Table_hook_first_schedule},
    {T_MISC_RELAYS, HK_Table_hook_alarms_misc},           {T_MISC_VOS, HK_Table_hook_alarms_misc},
    {T_MISC_SENSORS, HK_Table_hook_alarms_misc},          {T_MISC_INPUTS, HK_Table_hook_alarms_misc},
    // The calculated points: the point list, and the detail screen's token flags, formula and grid.
    {T_CALCULATIONS, HK_Hook_calc_point_list},           {T_CALCULATION, HK_Hook_formula_grid},
    {T_CALC_SCHEDULE, HK_Hook_formula_grid},             {T_CALC_LOGIC, HK_Hook_formula_grid},
    {T_CALC_RESULT, HK_Hook_formula_grid},               {T_CALC_SETTINGS, HK_Hook_formula_grid},
    {T_SG_OPTIMIZATION, HK_Table_hook_mlc_list},         {T_PACK_OPTIMIZATION, HK_Table_hook_mlc_list},
    {T_EVAPGEN_SETTINGS, HK_Table_hook_user_files},      {T_CASE_SETUP, HK_Table_hook_user_files},
    {T_PACK_SETTINGS, HK_Table_hook_user_files},         {T_DRIVE_SETTINGS, HK_Table_hook_user_files},
    {T_HVACNET_SETTINGS, HK_Table_hook_user_files},
    // A networked meter's status: its volts, amps and kilowatt parameters.
    {T_METER_STATUS, HK_Table_hook_meter_parms},
    // The found controller shown in detail, asked for its SNMP data when it changes.
    {T_SNMP_TQC, HK_Hook_controller_detail},
    // The circuit settings show the leak detector the circuit watches.
    {T_CIRCUIT_SETUP, HK_Table_hook_leak_detector},       {T_EVAP_SETTINGS, HK_Table_hook_leak_detector},
};

// Both arrays are indexed directly by id. The ids in use start at 1, so slot 0 stays empty and 0
// can mean "none" wherever a group or table id is stored. The empty braces matter: fields that no
// row fills must read as zero, and build() relies on this when it tests for a missing parent.
struct Catalogue {
  Menu_group groups[G_COUNT] = {};
  Menu_table tables[T_COUNT] = {};
};

// The catalogue in its stored form: the tab rows into the groups; each table's parent is the first
// group that shows it and its field kind the kind of that tab.
Catalogue build() {
  // The loops below write separate fields of the tables: the table rows set the basic ones, the
  // enable rows the check, the hook rows the hook, and the groups the parent and field kind. None
  // of them undoes another's work, so a check survives whichever loop runs first.
  Catalogue c;
  for (const Table_row& r : table_rows) {
    Menu_table& t = c.tables[r.id];
    t.count = r.count;
    t.editable = r.editable;
    t.authtype = r.authtype;
    t.lines = r.lines;
    // The table carries its own id, so code holding a Menu_table, even a copy of one, can still
    // tell which table it is. Scr_table_id finds the same number from the address.
    t.code = r.id;
    t.label_width = r.label_width;
  }
  // No range test is made on the ids here or in the neighbouring loops; the rows must use T_ ids
  // below T_COUNT. Tables without a row keep a check of zero.
  for (const Enable_row& e : enable_rows) c.tables[e.table].enable_check = e.check;
  for (const Hook_row& h : hook_rows) c.tables[h.table].build_hook = h.hook;
  for (const Group_row& g : group_rows) {
    Menu_group& m = c.groups[g.id];
    // Copied as written, while the loop below stores all the listed tabs. This difference is what
    // makes the hidden tabs work: in G_EVAP_GENERIC slot 3 holds the Alarms tab although the count
    // is 3 and a loop over the count ends at slot 2.
    m.count = g.count;
    int i = 0;
    for (const Tab& tab : g.tabs) {
      // Keeps the writes inside the fixed arrays of Menu_group. Tabs beyond the limit are left out
      // without a message, and a table named just there gets no parent from this group, so a
      // longer group needs Scr_tabs_max raised first.
      if (i >= Scr_tabs_max) break;
      m.tables[i] = tab.table;
      m.groups[i] = tab.group;
      // The slots of tables, groups, titles and kinds run in parallel: index i must mean the same
      // tab in all four.
      m.titles[i] = uint16_t(tab.title);
      m.kinds[i] = tab.kind;
      // Tabs that open a nested group have table 0 and are skipped, which keeps slot 0 untouched.
      // The parent test lets the first group win and depends on no group having id 0. Tables that
      // no tab names, such as T_BREAKERS and the HVAC method tables, end with parent 0, so code
      // walking upwards must expect that.
      if (tab.table && !c.tables[tab.table].parent) {
        c.tables[tab.table].parent = g.id;
        // Set together with the parent, so both come from the same tab. A kind of 0 also counts as
        // decided: T_LEAK_SETUP is met first under G_LEAK with kind 0, and the 12 it has under
        // G_LEAK_DETECTOR does not replace it. That 12 can still be read from the kinds of the
        // group.
        c.tables[tab.table].combo = tab.kind;
      }
      ++i;
    }
  }
  return c;
}
// The catalogue is built at the first call and kept for the rest of the run. Being const and never
// rebuilt, it keeps its address, so pointers to its groups and tables can be stored and compared.
const Catalogue& catalogue() {
  // A local static is initialised once, even if several threads make the first call together.
  static const Catalogue c = build();
  return c;
}

// Handles: a fixed offset per kind, so a group's and a table's handles never meet.
constexpr uint32_t Group_handle_base = 70000, Table_handle_base = 80000;
}  // namespace

// This initialiser is what normally triggers the build at start-up. Variables of one file are
// initialised from top to bottom, so the row lists must stay above this line. The order between
// files is not fixed, so static initialisers elsewhere cannot count on these pointers being set.
// Index with the id itself: Scr_groups[0] is the empty slot.
const Menu_group* const Scr_groups = catalogue().groups;
const Menu_table* const Scr_tables = catalogue().tables;
// The highest id and not the length of the array, which has one slot more. A loop over the groups
// runs from 1 up to and including this value; the table count below follows the same rule.
const int Scr_group_count = G_COUNT - 1;
const int Scr_table_count = T_COUNT - 1;
// The number of rows written out above, as opposed to the number of ids. As long as no id is
// listed twice, a value below Scr_group_count means that some group has an id but no row and is
// left with empty slots. The table rows can be compared with Scr_table_count in the same way.
const int Scr_group_rows = int(std::size(group_rows));
const int Scr_table_rows = int(std::size(table_rows));

// Group 1 becomes 70001 and group 74 becomes 70074; 0, negative numbers and anything from G_COUNT
// up give 0, which is no valid handle. The range is tested before the cast, so a negative number
// cannot turn into a large unsigned one. Group and table handles stay apart as long as there are
// fewer than 10000 group ids.
uint32_t Scr_group_handle(int group) { return group >= 1 && group < G_COUNT ? Group_handle_base + uint32_t(group) : 0; }
// The same scheme on the other base, so table 222 becomes 80222. A changed base alters the handles
// of all tables, and any handle kept from before would then no longer match.
uint32_t Scr_table_handle(int table) { return table >= 1 && table < T_COUNT ? Table_handle_base + uint32_t(table) : 0; }
// The inverse of Scr_group_handle. The base itself is excluded, as it would stand for the empty
// slot 0: 70000 gives 0, 70074 gives 74 and 70075 gives 0 again. A table handle also gives 0, so a
// caller with a handle of unknown kind can try both functions. The subtraction runs after the test
// and so cannot wrap below zero.
int Scr_group_of_handle(uint32_t handle) {
  return handle > Group_handle_base && handle < Group_handle_base + G_COUNT ? int(handle - Group_handle_base) : 0;
}
int Scr_table_of_handle(uint32_t handle) {
  return handle > Table_handle_base && handle < Table_handle_base + T_COUNT ? int(handle - Table_handle_base) : 0;
}

// The id is the distance from the start of the array, so the pointer has to refer to an element of
// the catalogue itself; for a copy of a table the code field has to be used instead. The empty
// slot 0 gives 0. The array is taken from catalogue() and not from Scr_tables, so the function
// does not depend on that pointer having been set.
int Scr_table_id(const Menu_table* table) {
  const Menu_table* base = catalogue().tables;
  return table > base && table < base + T_COUNT ? int(table - base) : 0;
}

// A linear search over the nine rows, in which the first match wins. Keyword 393 gives
// G_CONFIGURE, while 390, which has no row, runs through to the 0 at the end.
int Scr_root_of_keyword(int keyword) {
  for (const Root_row& r : root_rows)
    if (r.keyword == keyword) return r.group;
  // Zero is free to mean "no root" because group ids start at 1. Callers have to test for it,
  // since slot 0 exists in the array and would read as a group without tabs.
  return 0;
}
// A second name for the same lookup, with the same 0 for an unknown keyword. A change to the
// search belongs in Scr_root_of_keyword so that both keep giving the same answer.
int Scr_root_group(int keyword) { return Scr_root_of_keyword(keyword); }

// Adding or removing a group id stops the compilation until the number here is changed, which is
// the moment to add or remove the group's row too. The assertion covers the ids alone; whether
// each has a row is not checked here.
static_assert(G_COUNT - 1 == 74, "74 groups");
// The same guard for the tables. A new table needs its row in table_rows, a tab if it is to have a
// parent, and, where they apply, an enable row and a hook row.
static_assert(T_COUNT - 1 == 222, "222 tables");
