// The refrigeration screens on a configured site (two racks, an air-cooled and an evaporative
// condenser, heat reclaim, circuits and rail heat) and on an empty one: each screen lists the lines
// its objects open, labelled as the client sees them, and writes the object the line names.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-TASK.h"
#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

namespace {
using Labels = std::vector<std::string>;
const std::string No_data = "No data (or not authorized)";

class XscrRefrSite : public XmlDbTest {
 protected:
  Dimlist ctx{};
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
    back_door_open = 0;
    Db_putval(1, syst_mmiunits_pres);  // psi
    Db_putval(3, syst_mmiunits_temp);  // degrees F
  }
  // Rack 1: suction groups 1 and 2, an air-cooled condenser with four fans switched on their own
  // pressure set points, two stages of heat reclaim, two compressors on group 1 (the second with
  // two unloaders), oil monitored; two circuits on group 1. Rack 2: suction group 3 and an
  // evaporative condenser whose dump valve runs two schedules. Rail heat with two relays.
  void Configure() {
    // The group counts create the racks and number their groups.
    ASSERT_LE(Db_putval(2, refr_num_of_sctn_grps_per_rack, 1), AOKDON);
    ASSERT_LE(Db_putval(1, refr_num_of_sctn_grps_per_rack, 2), AOKDON);
    ASSERT_EQ(Db_getval(refr_num_of_racks), 2);
    ASSERT_EQ(Db_getval(refr_sctn_grp_index, 2, 1), 3);
    Db_putval(1, rfcd_cond_style, 1);
    Db_putval(1, rfcd_fan_style, 1);
    Db_putval(1, rfcd_cntl_sensor_type, 1);
    Db_putval(1, rfcd_cntl_mthd, 1);
    Db_putval(4, rfcd_num_of_fans, 1);
    Db_putval(1, rfcd_air_paired_fans, 1);
    Db_putval(2, rfcd_cond_style, 2);
    Db_putval(1, rfcd_evap_dump_vlv_sched_enabl, 2);
    Db_putval(2, rfcd_evap_dump_vlv_num_scheds, 2);
    Db_putval(1, rfhr_cntl_enabl, 1);
    Db_putval(2, rfhr_num_of_stages, 1);
    Db_putval(2, rfcp_num_of_comp, 1);
    Db_putval(2, rfcp_num_of_unld, 1, 2);
    Db_putval(1, rfcp_oil_mntr_enabl, 1);
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_putval(2, rail_relay_count, 1);
  }
  void At(int rack, int group, int circuit = 0) {
    std::memset(ctx, 0, sizeof ctx);
    ctx[DK_RK] = rack;
    ctx[DK_SG] = group;
    ctx[DK_CT] = circuit;
    ctx[DK_RAIL] = 1;
  }
  // The labels a table lists for the context (without their indent), in order.
  Labels Build(int table) {
    const int n = Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    Labels out;
    for (int i = 0; i < n; ++i) out.push_back(std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")));
    return out;
  }
  static long Count(const Labels& labels, const std::string& label) {
    return std::count(labels.begin(), labels.end(), label);
  }
  // Writes through a built line as write_list does: 0 when the line stored the value.
  static int Write(const Line_record* shown, int32_t ival, double fval = 0) {
    Line_record line = *shown;
    line.ival = ival;
    line.fval = fval;
    return Scr_run_enter(Scr_enter_function(line.put_fn), &line);
  }
};

// What each screen lists for an object: the number of lines with a label on the configured site and
// on the empty one (-1: the screen is the single "no data" line there).
struct Listed {
  int table;
  int rack, group, circuit;
  const char* label;
  int configured, empty;
};
const Listed Site_lines[] = {
    // The Control screen: each rack with its condenser type, each suction group position it has.
    {T_CONTROL, 0, 0, 0, "Rack label", 2, 0},
    {T_CONTROL, 0, 0, 0, "Condenser type", 2, 0},
    {T_CONTROL, 0, 0, 0, "Suction I.D", 3, 0},
    {T_CONTROL, 0, 0, 0, "Circuits of group 2", 1, 0},
    {T_CONTROL, 0, 0, 0, "Number of racks", 1, 1},
    // The suction group, its compressors (each sized, the second with its two unloaders) and status.
    {T_CFG_SUCTION, 1, 1, 0, "Setpoint", 1, -1},
    {T_CFG_SUCTION, 1, 1, 0, "Night Setback", 1, -1},
    {T_COMPRESSOR, 1, 1, 0, "Compressor 2 size", 1, -1},
    {T_COMPRESSOR, 1, 1, 0, "Unloader 2 capacity", 1, -1},
    {T_COMPRESSOR, 1, 1, 0, "Unloader 3 capacity", 0, -1},
    {T_COMPRESSOR, 1, 1, 0, "Lockout", 1, -1},
    {T_SG_SETTINGS, 1, 1, 0, "Compressor 1 size", 1, 0},
    {T_SG_STATUS, 1, 1, 0, "Compressor 2 status", 1, 0},
    {T_SG_STATUS, 1, 1, 0, "Compressor 3 status", 0, 0},
    {T_SG_STATUS, 1, 1, 0, "Reset oil lockout", 0, 0},
    {T_RECEIVER, 1, 1, 0, "Subcooler", 1, -1},
    // The air-cooled condenser: paired fans, their monitoring and a cut-in and cut-out row per stage
    // (two pairs of fans, two stages); the evaporative one: its pumps and dump valve schedules.
    {T_COND_SETTINGS, 1, 1, 0, "Paired fans", 1, -1},
    {T_COND_SETTINGS, 1, 1, 0, "Fan monitoring", 1, -1},
    {T_COND_SETTINGS, 1, 1, 0, "Stage Cutin (psi)", 1, -1},
    {T_COND_SETTINGS, 1, 1, 0, "Stage 2", 2, -1},
    {T_COND_SETTINGS, 1, 1, 0, "Stage 3", 0, -1},
    {T_COND_SETTINGS, 1, 1, 0, "Dump Valve Schedules", 0, -1},
    {T_COND_SETTINGS, 2, 3, 0, "Number of pumps", 1, -1},
    {T_COND_SETTINGS, 2, 3, 0, "Paired fans", 0, -1},
    {T_COND_SETTINGS_EVAP, 2, 3, 0, "Dump Valve Schedules", 1, -1},
    {T_COND_SETTINGS_EVAP, 2, 3, 0, "Start", 2, -1},
    {T_COND_SETTINGS_EVAP, 2, 3, 0, "Target control type", 1, -1},
    // Heat reclaim of rack 1 in two stages; rack 2 has none.
    {T_HEAT_RECLAIM, 1, 1, 0, "Stage 2", 1, -1},
    {T_HEAT_RECLAIM, 1, 1, 0, "Stage 3", 0, -1},
    {T_HEAT_RECLAIM, 2, 3, 0, "Heat reclaim stages", 0, -1},
    // The circuits of group 1; rail heat with a pair of duty-cycle points per relay.
    {T_CIRCUIT_SETUP, 1, 1, 1, "Fixture Name", 1, -1},
    {T_CIRCUIT_SETUP, 1, 1, 1, "Leak detectors must be configured", 1, -1},
    {T_EVAP_SETTINGS, 1, 1, 1, "Defrost type", 1, -1},
    {T_RAIL_SETTINGS, 0, 0, 0, "Duty Cycle <", 2, 0},
    {T_RAIL_SETTINGS, 0, 0, 0, "Dewpoint >", 2, 0},
    {T_RAIL_SETTINGS, 0, 0, 0, "Use adaptive control", 1, 1},
};

// Labels compared without the blanks a label function pads them with.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST_F(XscrRefrSite, ScreensListTheObjectsOfAConfiguredSite) {
  Configure();
  for (const Listed& l : Site_lines) {
    SCOPED_TRACE(std::to_string(l.table) + " " + l.label + " rack " + std::to_string(l.rack));
    At(l.rack, l.group, l.circuit);
    Labels labels = Build(l.table);
    for (std::string& s : labels) s = Trimmed(s);
    EXPECT_NE(labels.front(), No_data);
    EXPECT_EQ(Count(labels, l.label), l.configured);
  }
}

TEST_F(XscrRefrSite, ScreensOfAnEmptySiteShowNoDataOrNoObjectLines) {
  for (const Listed& l : Site_lines) {
    SCOPED_TRACE(std::to_string(l.table) + " " + l.label);
    At(l.rack, l.group, l.circuit);
    const Labels labels = Build(l.table);
    if (l.empty < 0) {
      EXPECT_EQ(labels, Labels{No_data});
    } else {
      EXPECT_NE(labels.front(), No_data);
      EXPECT_EQ(Count(labels, l.label), l.empty);
    }
  }
}

// A write through a line lands in the object the line names: its rack, its group, its compressor,
// its stage or schedule, and nowhere else.
TEST_F(XscrRefrSite, WritesLandInTheObjectTheLineNames) {
  Configure();
  struct Case {
    int table;
    int rack, group;
    const char* label;
    int nth;  // the label's n-th line (1: the first)
    int32_t ival;
    double fval;
    std::function<double()> stored, other;  // the element written and one beside it
    double expected;
  } cases[] = {
      {T_COND_SETTINGS, 1, 1, "Stage 2", 1, 0, 180, [] { return Db_getfval(rfcd_fan_ci_sp, 1, 2); },
       [] { return Db_getfval(rfcd_fan_ci_sp, 1, 1); }, 180},
      {T_COND_SETTINGS, 1, 1, "Stage 2", 2, 0, 150, [] { return Db_getfval(rfcd_fan_co_sp, 1, 2); },
       [] { return Db_getfval(rfcd_fan_ci_sp, 1, 2); }, 150},
      {T_COND_SETTINGS_EVAP, 2, 3, "Start", 2, 1330, 0, [] { return Db_getval(rfcd_evap_dump_vlv_sched_start, 2, 2); },
       [] { return Db_getval(rfcd_evap_dump_vlv_sched_start, 2, 1); }, 1330},
      {T_COMPRESSOR, 1, 1, "Unloader 2 capacity", 1, 40, 0, [] { return Db_getval(rfcp_unld_pct, 1, 2, 2); },
       [] { return Db_getval(rfcp_unld_pct, 1, 2, 1); }, 40},
      {T_HEAT_RECLAIM, 1, 1, "Cutin", 2, 0, 72.5, [] { return Db_getfval(rfhr_ci_sp, 1, 2); },
       [] { return Db_getfval(rfhr_ci_sp, 1, 1); }, 72.5},
      // Monitoring paired fans is stored as no monitoring while the fans are not paired.
      {T_COND_SETTINGS, 1, 1, "Fan monitoring", 1, 1, 0, [] { return Db_getval(rfcd_air_monitor_fans, 1); },
       [] { return Db_getval(rfcd_air_monitor_fans, 2); }, 2},
  };
  Db_putval(0, rfcd_air_paired_fans, 1);
  Db_putval(4, rfcd_num_of_fans, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + std::string(" #") + std::to_string(c.nth));
    At(c.rack, c.group);
    Labels labels = Build(c.table);
    const Line_record* line = nullptr;
    for (size_t i = 0, seen = 0; i < labels.size() && !line; ++i)
      if (labels[i] == c.label && ++seen == size_t(c.nth)) line = &Scr_lines[i];
    ASSERT_NE(line, nullptr);
    const double other = c.other();
    EXPECT_EQ(Write(line, c.ival, c.fval), 0);
    EXPECT_DOUBLE_EQ(c.stored(), c.expected);
    EXPECT_DOUBLE_EQ(c.other(), other);
  }
}

// The Control screen's rows of a rack's suction group positions read and write the group at that
// position of that rack: rack 2's first position is group 3. The concurrent defrost limit is the
// group's (held at its first circuit).
TEST_F(XscrRefrSite, ControlRowsOfAPositionWriteTheGroupAtIt) {
  Configure();
  const int at_1 = Db_getval(rfct_defr_auto_sched_max, 1, 1);
  auto row = [&](const char* label, int rack, int position) -> const Line_record* {
    const Labels labels = Build(T_CONTROL);
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == label && Scr_lines[i].over == rack && Scr_lines[i].width == position) return &Scr_lines[i];
    return nullptr;
  };
  const Line_record* schedules = row("Auto defrost schedules", 2, 1);
  ASSERT_NE(schedules, nullptr);
  EXPECT_EQ(row("Max concurrent electric defrosts", 2, 1), nullptr);
  EXPECT_EQ(Write(schedules, 1), 0);
  EXPECT_EQ(Db_getval(rfct_defr_auto_sched_enable, 3), 1);
  EXPECT_EQ(Db_getval(rfct_defr_auto_sched_enable, 1), 0);
  const Line_record* most = row("Max concurrent electric defrosts", 2, 1);
  ASSERT_NE(most, nullptr);
  EXPECT_EQ(Write(most, 6), 0);
  EXPECT_EQ(Db_getval(rfct_defr_auto_sched_max, 3, 1), 6);
  EXPECT_EQ(Db_getval(rfct_defr_auto_sched_max, 1, 1), at_1);
  EXPECT_EQ(row("Max concurrent electric defrosts", 2, 1)->ival, 6);
  EXPECT_EQ(row("Max concurrent electric defrosts", 1, 1), nullptr);
}

// The bypass of a condenser: while it clears on pressure (a choice the air-cooled style offers) the
// screen shows the high-pressure override and its delay, otherwise the bypass pressures; a clearing
// method left stored from another style does not hide the pressures of that style's screen.
TEST_F(XscrRefrSite, BypassLinesFollowTheClearingAndTheStyle) {
  Configure();
  struct Case {
    int table, rack, clearing;
    bool override_lines;
  } cases[] = {
      {T_COND_SETTINGS, 1, 0, false},      {T_COND_SETTINGS, 1, 1, true},
      {T_COND_SETTINGS_EVAP, 2, 0, false}, {T_COND_SETTINGS_EVAP, 2, 1, true},
      {T_COND_SETTINGS, 2, 1, false},  // evaporative style on the air-cooled form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.table) + " rack " + std::to_string(c.rack) + " clearing " +
                 std::to_string(c.clearing));
    ASSERT_LE(Db_putval(c.clearing, rfcd_bypass_clear_method, c.rack), AOKDON);
    At(c.rack, Db_getval(refr_sctn_grp_index, c.rack, 1));
    const Labels labels = Build(c.table);
    EXPECT_EQ(Count(labels, "High pressure override"), c.override_lines ? 1 : 0);
    EXPECT_EQ(Count(labels, "Bypass On Pressure"), c.override_lines ? 0 : 1);
    EXPECT_EQ(Count(labels, "Bypass Off Pressure"), c.override_lines ? 0 : 1);
  }
}

// What a user sees of the configured site on the Control screen and on the evaporative condenser's
// screen, its fans on an inverter under the neutral zone method: every line labelled, every setting
// with a value, and the values the objects hold. The inverter's speeds, proof and resets stand once,
// under the one "Fan Inverter" choice that opens them, and go when that choice is cleared.
TEST_F(XscrRefrSite, ControlAndEvaporativeScreensShowLabelledValues) {
  Configure();
  Db_putval(2, rfcd_cntl_mthd, 2);
  Db_putval(1, rfcd_inv_cntl_type, 2);
  Db_putval(1750, rfcd_rpm_at_max, 2);
  Db_putval(2, rfcd_max_times_to_reset, 2);
  struct Seen {
    std::string label, value;
  };
  auto seen = [&](int table, int rack, int group) {
    At(rack, group);
    const int n = Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    std::vector<Seen> out;
    for (int i = 0; i < n; ++i) {
      const Line_record& l = Scr_lines[i];
      const std::string label = Trimmed(std::string(l.name).substr(std::strspn(l.name, " ")));
      SCOPED_TRACE(std::to_string(table) + " line " + std::to_string(i) + " \"" + label + "\"");
      EXPECT_FALSE(label.empty());
      EXPECT_EQ(label.find('?'), std::string::npos);
      EXPECT_EQ(std::string(l.value).find('?'), std::string::npos);
      // A setting shows its value; only a text setting may be empty.
      if (l.eda && l.token != 0) {
        EXPECT_STRNE(l.value, "");
      }
      out.push_back({label, Trimmed(l.value)});
    }
    return out;
  };
  auto value_of = [](const std::vector<Seen>& lines, const std::string& label, int nth) -> std::string {
    for (const Seen& l : lines)
      if (l.label == label && --nth == 0) return l.value;
    return "(not shown)";
  };
  struct Case {
    int table, rack, group;
    const char* label;
    int nth;
    const char* value;
  } cases[] = {
      {T_CONTROL, 0, 0, "Number of racks", 1, "2"},
      {T_CONTROL, 0, 0, "Suction Groups", 1, "3"},
      {T_CONTROL, 0, 0, "Condenser type", 1, "Air cooled"},
      {T_CONTROL, 0, 0, "Condenser type", 2, "Evaporative"},
      {T_CONTROL, 0, 0, "Number of suction groups", 1, "2"},
      {T_CONTROL, 0, 0, "Suction I.D", 2, "B"},
      {T_CONTROL, 0, 0, "Circuits of group 1", 1, "2"},
      {T_CONTROL, 0, 0, "Circuits of group 2", 1, "0"},
      {T_CONTROL, 0, 0, "Circuits of group 3", 1, "(not shown)"},
      {T_COND_SETTINGS_EVAP, 2, 3, "Style", 1, "Evaporative"},
      {T_COND_SETTINGS_EVAP, 2, 3, "Fan Inverter", 1, "Yes"},
      {T_COND_SETTINGS_EVAP, 2, 3, "Fan Inverter", 2, "(not shown)"},
      {T_COND_SETTINGS_EVAP, 2, 3, "RPM", 1, "1750"},
      {T_COND_SETTINGS_EVAP, 2, 3, "Hi Invert. resets", 1, "2"},
      {T_COND_SETTINGS_EVAP, 2, 3, "Number of pumps", 1, "2"},
      {T_COND_SETTINGS_EVAP, 2, 3, "Days", 2, "-------"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + std::string(" #") + std::to_string(c.nth));
    EXPECT_EQ(value_of(seen(c.table, c.rack, c.group), c.label, c.nth), c.value);
  }
  // The inverter lines follow its choice.
  Db_putval(0, rfcd_inv_cntl_type, 2);
  const std::vector<Seen> plain = seen(T_COND_SETTINGS_EVAP, 2, 3);
  EXPECT_EQ(value_of(plain, "Fan Inverter", 1), "No");
  for (const char* label : {"Minimum", "Maximum", "RPM", "Hi Invert. resets", "Inv Reset", "Inv Proof"})
    EXPECT_EQ(value_of(plain, label, 1), "(not shown)") << label;
}

// The status screen offers the release of a compressor locked out on oil (a simulated controller),
// under that compressor's status line; the release frees that compressor alone.
TEST_F(XscrRefrSite, OilLockoutReleaseFreesItsCompressor) {
  Db_clear(1, nullptr);
  Rebuild_bdpt_tables();
  Configure();
  const int32_t kept_type = unit_type;
  unit_type = 74;
  int32_t point[3] = {};
  for (int c = 1; c <= 2; ++c) {
    ASSERT_LE(Db_putval(BP_ALLOCATE, rfcp_outp, 1, c), AOKDON);
    Bdpt out{};
    ASSERT_EQ(Db_get_bdpt(&out, rfcp_outp, 1, c), AOK);
    point[c] = int32_t(out.bpidx);
    ASSERT_GT(point[c], 0);
    // Both compressors locked out on oil, their outputs held off.
    ASSERT_LE(Gl_putval(12, rfcp_status, 1, c), AOKDON);
    ASSERT_LE(Gl_putval(3, digi_override_status, BPINDEX, int(point[c])), AOKDON);
  }
  At(1, 1);
  Labels labels = Build(T_SG_STATUS);
  ASSERT_EQ(Count(labels, "Reset oil lockout"), 2);
  const auto status = std::find(labels.begin(), labels.end(), "Compressor 1 status");
  ASSERT_NE(status, labels.end());
  ASSERT_EQ(*(status + 1), "Reset oil lockout");
  const Line_record first = Scr_lines[status + 1 - labels.begin()];
  EXPECT_EQ(first.over, 1);
  // The build leaves the context at the last compressor listed; the row still releases its own.
  EXPECT_EQ(Write(&first, 0), 0);
  EXPECT_EQ(Db_getval(rfcp_status, 1, 1), 4);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, int(point[1])), 0);
  EXPECT_EQ(Db_getval(rfcp_status, 1, 2), 12);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, int(point[2])), 3);
  labels = Build(T_SG_STATUS);
  EXPECT_EQ(Count(labels, "Reset oil lockout"), 1);
  // A networked unit offers no release.
  unit_type = 82;
  EXPECT_EQ(Count(Build(T_SG_STATUS), "Reset oil lockout"), 0);
  unit_type = kept_type;
}

}  // namespace
