// Web configuration screens: the settings lines of the HVAC unit's fan, cooling and heating tables
// (tables A for control methods 0 and 1, tables B for method 2), built as read_list builds them for
// a unit the context chose and written through their lines' enter functions.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

namespace {
class XscrTables2 : public XmlDbTest {
 protected:
  Dimlist ctx{};
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
    ASSERT_LE(Gl_putval(2, hvac_num_of_ahu), AOKDON);
    ctx[DK_AH] = 2;
  }
  // The labels a table lists for the context (without their indent), in order.
  std::vector<std::string> Build(int table) {
    const int n = Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")));
    return out;
  }
  // The built line of a label and parameter, or null.
  static const Line_record* Shown(const std::vector<std::string>& labels, const std::string& label, int pnum) {
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == label && Scr_lines[i].pnum == pnum) return &Scr_lines[i];
    return nullptr;
  }
  // Writes a value through a built line as write_list does: 0 when the line stored it.
  static int Write(const Line_record* shown, int32_t value) {
    Line_record line = *shown;
    line.ival = value;
    return Scr_run_enter(Scr_enter_function(line.put_fn), &line);
  }
  // The same for a line of a decimal value.
  static int WriteF(const Line_record* shown, double value) {
    Line_record line = *shown;
    line.fval = value;
    return Scr_run_enter(Scr_enter_function(line.put_fn), &line);
  }
  // Sets a setting of both units; unit 2 (the context's) gets `value`, unit 1 another value. The
  // fan type is stored as it stands (its change would ask for the drive's points).
  static void Both(int pnum, int32_t value, int32_t unit1) {
    if (pnum == hvfn_fan_type) {
      Db_poke(pnum, 0, unit1);
      Db_poke(pnum, 1, value);
      return;
    }
    ASSERT_LE(Gl_putval(unit1, pnum, 1), AOKDON);
    ASSERT_LE(Gl_putval(value, pnum, 2), AOKDON);
  }
};

// The fan control of store and off hours shows for every fan type (the damper follows it too); the PI control, speed steps and
// the speed limits of each mode only for a variable-speed fan; the shutdowns for every type. Each line shows the context's unit
// and writes it alone, within the setting's limits.
TEST_F(XscrTables2, FanLinesFollowTheFanTypeAndWriteTheirUnit) {
  struct Case {
    const char* label;
    int pnum;
    int types;  // the fan types that show the line: 0 every type, 1 a type-1 fan, 2 a variable-speed fan
    int32_t shown, written, refused;  // refused < 0: no value beyond the limits to try
    const char* text;                 // the value's text, "" when it is a number
  } cases[] = {
      {"Control in store hours", hvfn_cntl_during_store_hrs, 0, 1, 0, -1, "On Demand"},
      {"Control in off hours", hvfn_cntl_during_off_hrs, 0, 0, 1, -1, "Continuous"},
      {"PI control", hvfn_inv_use_pid, 2, 1, 0, 256, ""},
      {"Reaction Time", hvfn_inv_react_time, 2, 5, 10, 21, ""},
      {"Speed step up", hvfn_speed_control_increment, 2, 5, 9, 256, ""},
      {"Speed step down", hvfn_speed_control_decrement, 2, 2, 4, 256, ""},
      {"Cool", hvcl_fan_speed_min, 2, 40, 45, 256, ""},
      {"Heat", hvht_fan_speed_min, 2, 35, 30, 256, ""},
      {"Dehumidify", hvdh_fan_speed_min, 2, 50, 55, 256, ""},
      {"Dehumidify with heat", hvdh_fan_speed_min_hr, 2, 60, 65, 256, ""},
      {"Shutdown on smoke detect", hvfn_shtdwn_on_smoke_detect, 0, 1, 0, -1, "Yes"},
      {"Shutdown on fire alarm", hvfn_shtdwn_on_fire_alarm, 0, 0, 1, -1, "No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Both(c.pnum, c.shown, c.shown == 0 ? 1 : c.shown - 1);   // unit 1 holds another value in range
    for (int type : {1, 2, 3}) {
      SCOPED_TRACE(type);
      Both(hvfn_fan_type, type, 0);
      const std::vector<std::string> labels = Build(T_HVAC_METHOD_38);
      const Line_record* line = Shown(labels, c.label, c.pnum);
      if ((c.types == 1 && type != 1) || (c.types == 2 && type == 1)) {
        EXPECT_EQ(line, nullptr);
        continue;
      }
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->ival, c.shown);
      if (*c.text) { EXPECT_STREQ(line->value, c.text); }
    }
    Both(hvfn_fan_type, c.types == 1 ? 1 : 2, 0);
    const Line_record* line = Shown(Build(T_HVAC_METHOD_38), c.label, c.pnum);
    ASSERT_NE(line, nullptr);
    const int32_t other = Db_getval(c.pnum, 1);
    EXPECT_EQ(Write(line, c.written), 0);
    EXPECT_EQ(Db_getval(c.pnum, 2), c.written);
    EXPECT_EQ(Db_getval(c.pnum, 1), other);
    if (c.refused >= 0) {
      EXPECT_NE(Write(line, c.refused), 0);
      EXPECT_EQ(Db_getval(c.pnum, 2), c.written);
    }
  }
}

// Fan table B lists table A's lines except those a method-2 unit never shows (and one fan type line
// where table A has one for each of methods 0 and 1); table A keeps them.
TEST_F(XscrTables2, FanTableBLeavesOutTheLinesMethod2NeverShows) {
  EXPECT_EQ(Scr_lines_hvac_fan_b_count + 3, Scr_lines_hvac_fan_count);
  for (int i = 0; i < Scr_lines_hvac_fan_b_count; ++i) EXPECT_NE(Scr_lines_hvac_fan_b[i].show_if, SI_Hv_method_not_2) << i;
  Both(hvac_cntl_mthd, 2, 1);
  Both(hvfn_fan_type, 2, 2);
  const std::vector<std::string> b = Build(T_HVAC_METHOD_37);
  EXPECT_NE(Shown(b, "PI control", hvfn_inv_use_pid), nullptr);
  EXPECT_NE(Shown(b, "Shutdown on smoke detect", hvfn_shtdwn_on_smoke_detect), nullptr);
  EXPECT_EQ(std::count(b.begin(), b.end(), "Shutdown on digital input"), 0);
}

// Gas valve heating: the PI gain and integral period of the supply-air control or of the zone
// control, whichever the unit's gas valve follows, and the low-fire position and time.
TEST_F(XscrTables2, GasValveLinesFollowWhatTheValveControls) {
  Both(hvht_aux_type, 2, 0);
  Both(hvht_num_of_aux_heat_stages, 1, 0);
  Both(hvht_gas_pi_kp, 10, 3);
  Both(hvht_gas_pi_tn, 30, 3);
  Both(hvht_gas_pi_kp_zone, 50, 3);
  Both(hvht_gas_pi_tn_zone, 200, 3);
  struct Case {
    int from;
    int gain, period;  // the parameters the lines show
    int hidden_gain;
  } cases[] = {
      {0, hvht_gas_pi_kp, hvht_gas_pi_tn, hvht_gas_pi_kp_zone},
      {1, hvht_gas_pi_kp_zone, hvht_gas_pi_tn_zone, hvht_gas_pi_kp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Both(hvht_ctrl_gas_from, c.from, 1 - c.from);
    const std::vector<std::string> labels = Build(T_HVAC_METHOD_116);
    const Line_record* gain = Shown(labels, "P gain", c.gain);
    const Line_record* period = Shown(labels, "Integral period", c.period);
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(Shown(labels, "P gain", c.hidden_gain), nullptr);
    EXPECT_DOUBLE_EQ(gain->fval, Db_getfval(c.gain, 2));
    EXPECT_EQ(period->ival, Db_getval(c.period, 2));
    EXPECT_EQ(WriteF(gain, 25.5), 0);
    EXPECT_FLOAT_EQ(Db_getfval(c.gain, 2), 25.5f);
    EXPECT_EQ(Db_getval(c.gain, 1), 3);
    EXPECT_NE(WriteF(gain, 3276.8), 0);
    EXPECT_FLOAT_EQ(Db_getfval(c.gain, 2), 25.5f);
  }
  const std::vector<std::string> labels = Build(T_HVAC_METHOD_116);
  const Line_record* low_fire = Shown(labels, "Low Fire", hvht_gas_valve_low_fire_pos);
  ASSERT_NE(low_fire, nullptr);
  EXPECT_EQ(Write(low_fire, 35), 0);
  EXPECT_EQ(Db_getval(hvht_gas_valve_low_fire_pos, 2), 35);
  EXPECT_NE(Shown(labels, "Duration", hvht_gas_valve_low_fire_dur), nullptr);
  // Staged auxiliary heat has no gas valve settings.
  Both(hvht_aux_type, 1, 2);
  const std::vector<std::string> staged = Build(T_HVAC_METHOD_116);
  EXPECT_EQ(Shown(staged, "Low Fire", hvht_gas_valve_low_fire_pos), nullptr);
  EXPECT_EQ(std::count(staged.begin(), staged.end(), "P gain"), 0);
}

// The heating ambient lockout's own switch shows while the unit heats, and it opens the lockout
// setpoints; heating table B adds the rooftop controller's gas heat, whose fan-fail lockout shows
// only while gas heat is used, and its heating differential. Table A lists none of those three.
TEST_F(XscrTables2, HeatingLockoutSwitchAndTheRooftopControllersGasHeat) {
  const auto heating = [this](int method) {
    Both(hvac_cntl_mthd, method, 0);
    Both(hvht_aux_type, 1, 0);
    Both(hvht_num_of_aux_heat_stages, 2, 0);
  };
  heating(1);
  Both(hvht_aux_amb_lockout, 0, 1);
  const std::vector<std::string> off = Build(T_HVAC_METHOD_116);
  const Line_record* lockout = Shown(off, "Ambient Lockout", hvht_aux_amb_lockout);
  ASSERT_NE(lockout, nullptr);
  EXPECT_EQ(std::count(off.begin(), off.end(), "Outside"), 0);
  EXPECT_EQ(Write(lockout, 1), 0);
  EXPECT_EQ(Db_getval(hvht_aux_amb_lockout, 2), 1);
  const std::vector<std::string> on = Build(T_HVAC_METHOD_116);
  EXPECT_NE(Shown(on, "Outside", hvht_aux_amb_lockout_sp), nullptr);
  for (const char* label : {"Gas heat", "Fan fail lockout"}) EXPECT_EQ(std::count(on.begin(), on.end(), label), 0) << label;

  heating(2);
  Both(hvht_use_gas, 0, 1);
  const std::vector<std::string> b = Build(T_HVAC_METHOD_27);
  const Line_record* gas = Shown(b, "Gas heat", hvht_use_gas);
  ASSERT_NE(gas, nullptr);
  EXPECT_STREQ(gas->value, "No");
  EXPECT_EQ(std::count(b.begin(), b.end(), "Fan fail lockout"), 0);
  EXPECT_NE(Shown(b, "Range", hvht_target_deadband), nullptr);
  EXPECT_EQ(Write(gas, 1), 0);
  EXPECT_EQ(Db_getval(hvht_use_gas, 2), 1);
  EXPECT_EQ(Db_getval(hvht_use_gas, 1), 1);
  EXPECT_NE(Shown(Build(T_HVAC_METHOD_27), "Fan fail lockout", hvht_fan_fail_lockout_dly), nullptr);
}

// The outside-air coil count shows for a unit on control method 0 and takes no more coils than the
// unit has cooling stages.
TEST_F(XscrTables2, OutsideAirCoilsOfAMethod0Unit) {
  struct Case {
    int method, stages;
    bool shown, two_coils_taken;
  } cases[] = {{0, 3, true, true}, {0, 1, true, false}, {1, 3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method * 10 + c.stages);
    Both(hvac_cntl_mthd, c.method, 1 - c.method);
    Both(hvcl_num_of_cool_stages, c.stages, 2);
    const Line_record* coils = Shown(Build(T_HVAC_METHOD_96), "Num of outside air coils", hvcl_num_precond_coils);
    EXPECT_EQ(coils != nullptr, c.shown);
    if (!coils) continue;
    const int32_t before = Db_getval(hvcl_num_precond_coils, 2);
    EXPECT_EQ(Write(coils, 2) == 0, c.two_coils_taken);
    EXPECT_EQ(Db_getval(hvcl_num_precond_coils, 2), c.two_coils_taken ? 2 : before);
    EXPECT_EQ(Db_getval(hvcl_num_precond_coils, 1), 0);
    EXPECT_NE(Write(coils, 3), 0);
    EXPECT_EQ(Db_getval(hvcl_num_precond_coils, 2), c.two_coils_taken ? 2 : before);
  }
  // Cooling table B (method 2) has no outside-air coil lines.
  for (int i = 0; i < Scr_lines_hvac_cooling_b_count; ++i) EXPECT_NE(Scr_lines_hvac_cooling_b[i].pnum, hvcl_num_precond_coils) << i;
}

// A rooftop controller (method 2) runs at most three cooling and three auxiliary heat stages, and its
// night setback follows its own schedules: tables B show the stage rows up to the third and no
// setback schedule count or schedules, where a method-1 unit's tables A show all of them.
TEST_F(XscrTables2, RooftopTablesStopAtTheThirdStageAndKeepNoSetbackSchedules) {
  // Unit 2 on method 2 (three stages each), unit 1 on method 1 (six cooling, five heating stages).
  const int settings[][3] = {{hvac_cntl_mthd, 2, 1},           {hvcl_num_of_cool_stages, 3, 6},
                             {hvht_aux_type, 1, 1},            {hvht_num_of_aux_heat_stages, 3, 5},
                             {hvcl_nsetbk_enable, 1, 1},       {hvht_nsetbk_enable, 1, 1},
                             {hvcl_nsetbk_num_of_scheds, 2, 2}, {hvht_nsetbk_num_of_scheds, 2, 2}};
  for (const auto& s : settings) Both(s[0], s[1], s[2]);
  Db_poke(hvcl_num_of_cool_stages, 1, 4);  // a count stored before the unit became a rooftop controller
  struct Case {
    int table, unit;
    const char* last_stage;  // the last stage row shown
    const char* hidden_stage;
    bool schedules;
  } cases[] = {
      {T_HVAC_METHOD_30, 2, "Stage 3", "Stage 4", false},
      {T_HVAC_METHOD_27, 2, "Stage 3", "Stage 4", false},
      {T_HVAC_METHOD_96, 1, "Stage 6", "Stage 7", true},
      {T_HVAC_METHOD_116, 1, "Stage 5", "Stage 6", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ctx[DK_AH] = uint8_t(c.unit);
    const std::vector<std::string> labels = Build(c.table);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), c.last_stage), 1);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), c.hidden_stage), 0);
    EXPECT_TRUE(std::count(labels.begin(), labels.end(), "Night setback offset"));
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Num of schedules"), c.schedules ? 1 : 0);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Night setback schedules"), c.schedules ? 1 : 0);
  }
}

// The meter setup lists the user count of a networked meter (kind 5) only, and the units per pulse
// of every meter; both write the meter the context chose, within their limits.
TEST_F(XscrTables2, MeterSetupUsersAndUnitsPerPulse) {
  ASSERT_LE(Gl_putval(2, emon_num_of_meters), AOKDON);
  ctx[DK_EM] = 2;
  const auto kind = [](int k) {
    Db_poke(emon_is_an_emon, 0, 1);
    Db_poke(emon_is_an_emon, 1, k);
  };
  struct Case {
    const char* label;
    int pnum;
    bool kind_5_only;
    int32_t written;
  } cases[] = {
      {"Number of users", emon_num_of_users, true, 2},
      {"Units per pulse", emon_cnsm_units_per_pulse, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    kind(1);
    EXPECT_EQ(Shown(Build(T_ENERGY_SETUP), c.label, c.pnum) != nullptr, !c.kind_5_only);
    kind(5);
    const Line_record* line = Shown(Build(T_ENERGY_SETUP), c.label, c.pnum);
    ASSERT_NE(line, nullptr);
    const int32_t other = Db_getval(c.pnum, 1);
    EXPECT_EQ(Write(line, c.written), 0);
    EXPECT_EQ(Db_getval(c.pnum, 2), c.written);
    EXPECT_EQ(Db_getval(c.pnum, 1), other);
    EXPECT_NE(Write(line, 256), 0);
    EXPECT_EQ(Db_getval(c.pnum, 2), c.written);
  }
}

// The circuit status lists its dual-temperature input and its equalize valve relay once the circuit
// has that point, each with its own point's state.
TEST_F(XscrTables2, EvaporatorStatusListsTheDualTempInputAndTheEqualizeValve) {
  Db_setdefault(dbsy_nclass_ntype, ALL, ALL);
  ctx[DK_RK] = 1;
  ctx[DK_SG] = 1;
  ctx[DK_CT] = 1;
  ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
  ASSERT_LE(Gl_putval(1, rfct_num_of_circuits, 1), AOKDON);
  struct Case {
    const char* label;
    int pnum;
    int address;
  } cases[] = {{"Dual Temp", rfct_dual_temp, 301}, {"Equalize", rfct_equalize_valve, 302}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Shown(Build(T_EVAP_STATUS), c.label, digi_current_value), nullptr);
    ASSERT_EQ(Db_putval(BP_ALLOCATE, c.pnum, 1, 1), AOK);
    Bdpt bp{};
    Db_get_bdpt(&bp, c.pnum, 1, 1);
    Db_poke(Bp_kind[bp.kind].pnum[0], bp.bpidx - 1, c.address);
    std::string texts[2];
    for (int on : {0, 1}) {
      ASSERT_EQ(Db_putval(on, digi_current_value, BPINDEX, bp.bpidx), AOK);
      const Line_record* line = Shown(Build(T_EVAP_STATUS), c.label, digi_current_value);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->bnum, c.pnum);
      texts[on] = line->value;
    }
    EXPECT_NE(texts[0], texts[1]);
  }
}
}  // namespace

// A fresh site's gas valve settings as the heating table shows them, each in its unit.
TEST_F(XscrTables2, GasValveSettingsShowInTheirUnits) {
  Db_clear(1, nullptr);
  ASSERT_LE(Gl_putval(2, hvac_num_of_ahu), AOKDON);
  ASSERT_LE(Gl_putval(3, syst_mmiunits_temp), AOKDON);
  Both(hvac_cntl_mthd, 0, 0);
  Both(hvht_aux_type, 2, 0);
  Both(hvht_aux_amb_lockout, 1, 0);
  const struct {
    int from;
    const char* label;
    int pnum;
    const char *value, *unit;
  } cases[] = {
      {0, "Minimum", hvht_gas_valve_min_open, "20", "%"},
      {0, "Maximum", hvht_gas_valve_max_open, "95", "%"},
      {0, "Target", hvht_gas_supply_target, "120.0", "\xb0" "F"},
      {0, "P gain", hvht_gas_pi_kp, "10.0", ""},
      {0, "Integral period", hvht_gas_pi_tn, "30", ""},
      {1, "P gain", hvht_gas_pi_kp_zone, "50.0", ""},
      {1, "Integral period", hvht_gas_pi_tn_zone, "300", ""},
      {0, "Duration", hvht_gas_valve_low_fire_dur, "2", "min"},
      {0, "Outside", hvht_aux_amb_lockout_sp, "70.0", "\xb0" "F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Both(hvht_ctrl_gas_from, c.from, 0);
    const std::vector<std::string> labels = Build(T_HVAC_METHOD_116);
    const Line_record* line = Shown(labels, c.label, c.pnum);
    ASSERT_NE(line, nullptr);
    std::string shown = line->value;
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, c.value);
    Line_record with_unit = *line;
    with_unit.units[0] = 0;
    Line_unit_text(&with_unit);
    EXPECT_STREQ(with_unit.units, c.unit);
  }
}
