// Web configuration screens: the settings rows of the circuit setup, communication and alarm
// service tables, built as read_list builds them for the context and written through their lines'
// enter functions as write_list writes them.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "xscr_fixture.h"

namespace {
// One row: how to show it (on) and hide it (off), the value written and the one beyond its limits.
struct Row {
  const char* label;
  int pnum;
  std::function<void(bool)> show;  // null: the row always shows
  double written, refused;
  const char* text = nullptr;          // a text row: the text written (refused: one with a control code)
  std::function<double()> stored;      // the value in the database
};

class XscrTables3 : public XscrTableTest {
 protected:
  // The built line of a label and parameter in a table for the context, or null.
  const Line_record* Shown(int table, const std::string& label, int pnum) {
    const int n = Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    for (int i = 0; i < n; ++i) {
      const char* name = Scr_lines[i].name + std::strspn(Scr_lines[i].name, " ");
      if (label == name && Scr_lines[i].pnum == pnum) return &Scr_lines[i];
    }
    return nullptr;
  }
  // Writes through a built line as write_list does: 0 when the line stored the value.
  static int Write(const Line_record* shown, double value, const char* text) {
    Line_record line = *shown;
    line.ival = int32_t(value);
    line.fval = value;
    if (text) Copy_text(line.format_text, text, int(sizeof line.format_text) - 1);
    return Scr_run_enter(Scr_enter_function(line.put_fn), &line);
  }
  // Each row hides while its setting is off, shows (editable, with its label's phrase) while it is
  // on, stores the value written and refuses one beyond the parameter's limits, keeping the value.
  void Check(int table, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.label);
      if (r.show) {
        r.show(false);
        EXPECT_EQ(Shown(table, r.label, r.pnum), nullptr);
        r.show(true);
      }
      const Line_record* line = Shown(table, r.label, r.pnum);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->eda, 1);
      EXPECT_EQ(Write(line, r.written, r.text), 0);
      if (r.text) {
        char text[DB_MAX_ELEM_SIZE + 1] = "";
        ASSERT_EQ(Db_gets(text, r.pnum), AOK);
        EXPECT_STREQ(text, r.text);
        EXPECT_NE(Write(Shown(table, r.label, r.pnum), 0, "bad\x01"), 0);
        ASSERT_EQ(Db_gets(text, r.pnum), AOK);
        EXPECT_STREQ(text, r.text);
        continue;
      }
      EXPECT_NEAR(r.stored(), r.written, 1e-6);
      EXPECT_NE(Write(Shown(table, r.label, r.pnum), r.refused, nullptr), 0);
      EXPECT_NEAR(r.stored(), r.written, 1e-6);
    }
  }
};

// The first circuit's value (a row kept once for the site takes no index).
double Circuit(int pnum) { return Db_call_at(pnum, 1, 1, 1, [&](auto... w) { return Db_getval(pnum, w...); }); }
double Circuit_float(int pnum) { return Db_call_at(pnum, 1, 1, 1, [&](auto... w) { return Db_getfval(pnum, w...); }); }
void Circuit_set(int pnum, int32_t value) { ASSERT_LE(Gl_putval(value, pnum, 1, 1), AOKDON); }
// A site with one rack whose suction group 1 has three circuits, temperatures in degrees F; the
// context chooses circuit 1 of that group.
void Circuit_site(Dimlist& ctx) {
  Db_putval(3, syst_mmiunits_temp);
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(3, rfct_num_of_circuits, 1);
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CT] = 1;
}

// Defrost skipping, the advanced defrost, the dual-temperature defrost, the fan start sensors, the float loop, the
// shutdown input and the alarm override of the context's circuit.
TEST_F(XscrTables3, CircuitRowsFollowTheirSettingsAndKeepTheirLimits) {
  Circuit_site(ctx);
  Db_putval(5, rfct_defr_min_time_between, 1, 2);
  Db_putval(25, rfct_alt_defr_interval, 1, 2);
  Circuit_set(rfct_defr_type, 1);
  auto defrost = [](bool on) { Circuit_set(rfct_defr_type, on); };
  // Fans stopped in the defrost and started again on temperature.
  auto fan_start_on_temperature = [](bool on) {
    Circuit_set(rfct_fan_control_enable, 1);
    Circuit_set(rfct_defr_fans_on_during_def, 0);
    Circuit_set(rfct_defr_fan_delay_cntl, 1);
    Circuit_set(rfct_defr_strt_fan_ontime, on ? 0 : 1);
  };
  auto dual = [](bool on) { Circuit_set(rfct_dual_temp_enable, on); };
  auto float_on_case = [](bool on) { ASSERT_LE(Gl_putval(on ? 4 : 1, rfsg_float_on_type, 1), AOKDON); };
  const std::vector<Row> rows = {
      {"Skip defrost", rfct_defr_skip_enable, defrost, 1, 2, nullptr,
       [] { return Circuit(rfct_defr_skip_enable); }},
      {"Advanced defrost", rfct_advanced_defrost, defrost, 1, 256, nullptr,
       [] { return Circuit(rfct_advanced_defrost); }},
      // The skipping rows show with the defrost, as the skip switch does.
      {"Min off", rfct_defr_min_time_between, defrost, 6, 256, nullptr, [] { return Circuit(rfct_defr_min_time_between); }},
      {"Override", rfct_defr_skip_override, defrost, 1, 256, nullptr, [] { return Circuit(rfct_defr_skip_override); }},
      {"Dewpoint", rfct_defr_skip_override_sp, defrost, 45.5, 250.5, nullptr,
       [] { return Circuit_float(rfct_defr_skip_override_sp); }},
      {"Alternate Termination", rfct_alt_defr_temp_term_sp, dual, 55, 250.5, nullptr,
       [] { return Circuit_float(rfct_alt_defr_temp_term_sp); }},
      {"Alternate Duration", rfct_alt_defr_interval, dual, 40, 65536, nullptr,
       [] { return Circuit(rfct_alt_defr_interval); }},
      {"Sensor", rfct_defr_fan_start_method, fan_start_on_temperature, 2, 256, nullptr,
       [] { return Circuit(rfct_defr_fan_start_method); }},
      {"P gain", rfct_mlc_kp, float_on_case, 1.5, 3300, nullptr, [] { return Circuit_float(rfct_mlc_kp); }},
      {"Integral period", rfct_mlc_tn, float_on_case, 600, 65536, nullptr, [] { return Circuit(rfct_mlc_tn); }},
      {"Shutdown on digital input", rfct_shutdown_oi_type, nullptr, 1, 256, nullptr,
       [] { return Circuit(rfct_shutdown_oi_type); }},
      {"Alarm override", rfct_alarm_override_enabled, nullptr, 1, 2, nullptr,
       [] { return Circuit(rfct_alarm_override_enabled); }},
      // The valves and the dual-temperature relay are switches: a 1 is stored as 1 whatever the
      // display units (a switch read as a temperature would be converted).
      {"Pump Out Valve", rfct_pump_out_enabl, [](bool on) { Circuit_set(rfct_defr_type, on); }, 1, 2, nullptr,
       [] { return Circuit(rfct_pump_out_enabl); }},
      {"Equalize Valve", rfct_equalize_enabl, [](bool on) { Circuit_set(rfct_defr_type, on); }, 1, 2, nullptr,
       [] { return Circuit(rfct_equalize_enabl); }},
      {"Dual Temp Relay", rfct_dual_temp_ro_needed, dual, 1, 2, nullptr,
       [] { return Circuit(rfct_dual_temp_ro_needed); }},
  };
  Check(T_CIRCUIT_SETUP, rows);
  // Switching the advanced defrost off switches off its pump-out and equalizing.
  Circuit_set(rfct_defr_type, 1);
  Circuit_set(rfct_advanced_defrost, 1);
  Circuit_set(rfct_pump_out_enabl, 1);
  Circuit_set(rfct_equalize_enabl, 1);
  EXPECT_EQ(Write(Shown(T_CIRCUIT_SETUP, "Advanced defrost", rfct_advanced_defrost), 0, nullptr), 0);
  EXPECT_EQ(Circuit(rfct_pump_out_enabl), 0);
  EXPECT_EQ(Circuit(rfct_equalize_enabl), 0);
  // The circuit's other elements keep their values.
  EXPECT_EQ(Db_getval(rfct_defr_min_time_between, 1, 2), 5);
  EXPECT_EQ(Db_getval(rfct_alt_defr_interval, 1, 2), 25);
}

// The fan start rule names all, any or the average of the defrost sensors, then each defrost
// temperature sensor of the circuit.
TEST_F(XscrTables3, FanStartSensorNamesTheRuleOrTheDefrostSensor) {
  Circuit_site(ctx);
  for (auto [p, v] : {std::pair{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}, {rfct_defr_fans_on_during_def, 0},
                      {rfct_defr_fan_delay_cntl, 1}, {rfct_defr_strt_fan_ontime, 0}, {rfct_num_of_sensors_per_circ, 2}})
    Circuit_set(p, v);
  struct Case {
    int32_t stored;
    const char* shown;
  } cases[] = {{0, "All"}, {1, "Any"}, {2, "Average"}};
  for (const Case& c : cases) {
    Circuit_set(rfct_defr_fan_start_method, c.stored);
    const Line_record* line = Shown(T_CIRCUIT_SETUP, "Sensor", rfct_defr_fan_start_method);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->token, 5);
    EXPECT_STREQ(line->value + std::strspn(line->value, " "), c.shown);
  }
  // The sensors follow the three rules: the choices offer them all.
  const int n = Build_menu_lines(&Scr_tables[T_CIRCUIT_SETUP], ctx, Scr_lines, -1, -1, 1);
  const int items = Build_phrase_list_items(n, Scr_lines, ctx, Scr_items);
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (Scr_lines[i].pnum == rfct_defr_fan_start_method) at = i;
  ASSERT_GE(at, 0);
  const Phrase_list_item* item = nullptr;
  for (int k = 0; k < items; ++k)
    if (Scr_items[k].line == at) item = &Scr_items[k];
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->count, 5);
  EXPECT_STREQ(item->texts[0], "All");
  EXPECT_STREQ(item->texts[2], "Average");
}

// The modem's data and stop bits while this unit has the modem; the units holding the modems and
// the phone type always.
TEST_F(XscrTables3, CommRowsFollowTheModemAndKeepTheirLimits) {
  auto modem = [](bool on) { ASSERT_LE(Gl_putval(on, comm_modem_on_this_unit), AOKDON); };
  const std::vector<Row> rows = {
      {"Data bits", comm_data_bits, modem, 7, 256, nullptr, [] { return double(Db_getval(comm_data_bits)); }},
      {"Stop bits", comm_stop_bits, modem, 2, 256, nullptr, [] { return double(Db_getval(comm_stop_bits)); }},
      {"Modem unit", comm_modem_unit_addr, nullptr, 3, 256, nullptr,
       [] { return double(Db_getval(comm_modem_unit_addr)); }},
      {"Network modem unit", comm_netmo_unit_addr, nullptr, 4, 256, nullptr,
       [] { return double(Db_getval(comm_netmo_unit_addr)); }},
      {"Phone type", comm_phone_type, nullptr, 0, 0, "Tone", nullptr},
  };
  Check(T_COMM, rows);
}

// The extended actions only while the service door is open, the internal alarm relay's hand setting
// and the suppression of repeated alarms; the alarm logger stands on the routing list, beside the
// channels whose action columns choose what it logs.
TEST_F(XscrTables3, AlarmServiceRowsKeepTheirLimitsAndTheServiceDoor) {
  ASSERT_LE(Gl_putval(0, acfg_use_s5_extra_action), AOKDON);
  Check(T_ROUTING_LIST,
        {{"Alarm logger mode", acfg_logger, nullptr, 1, 256, nullptr, [] { return double(Db_getval(acfg_logger)); }},
         {"Logger Address", acfg_logger_addr, nullptr, 9, 10, nullptr,
          [] { return double(Db_getval(acfg_logger_addr)); }}});
  const std::vector<Row> rows = {
      {"Actions 0-15", acfg_use_s5_extra_action, [](bool on) { back_door_open = on; }, 1, 256, nullptr,
       [] { return double(Db_getval(acfg_use_s5_extra_action)); }},
      {"Internal alarm relay", acfg_internal_relay_manual, nullptr, 2, 3, nullptr,
       [] { return double(Db_getval(acfg_internal_relay_manual)); }},
      {"Suppress repeat alarms", acfg_disallow_multi_occur, nullptr, 1, 256, nullptr,
       [] { return double(Db_getval(acfg_disallow_multi_occur)); }},
  };
  Check(T_ALARM_SERVICE, rows);
  // The internal relay's setting reads as the hand setting it is.
  const Line_record* relay = Shown(T_ALARM_SERVICE, "Internal alarm relay", acfg_internal_relay_manual);
  ASSERT_NE(relay, nullptr);
  EXPECT_STREQ(relay->value + std::strspn(relay->value, " "), "Manual Off");
}
}  // namespace
