// Web configuration screens of HVAC units, lighting, energy meters, leak detectors, misc points, the
// network nodes and the site, built as read_list builds them: their line counts, and the lines a
// configured site shows where an empty site shows none (or only the lines that always stand).
#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "xscr_fixture.h"

namespace {
using Labels = std::vector<std::string>;

class XscrSiteTables : public XscrTableTest {
 protected:
  // The labels (without their indent) of a table built for the context.
  Labels Build(int table) {
    const int n = Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    Labels out;
    for (int i = 0; i < n; ++i) out.push_back(std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")));
    return out;
  }
  // The lines built for the context: each label (without its indent) with its value as shown.
  std::vector<std::pair<std::string, std::string>> Shown(int table) {
    const int n = Build_menu_lines(&Scr_tables[table], ctx, Scr_lines, -1, -1, 1);
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < n; ++i)
      out.emplace_back(std::string(Scr_lines[i].name).substr(std::strspn(Scr_lines[i].name, " ")), Scr_lines[i].value);
    return out;
  }
  static bool Has(const Labels& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }
  static long Count(const Labels& l, const std::string& s) { return std::count(l.begin(), l.end(), s); }
  // Writes a value through a built line's enter function; answers the put's result (0 done).
  static int Write(Line_record line, int32_t v) {
    line.ival = v;
    return Scr_run_enter(Scr_enter_function(line.put_fn), &line);
  }
  static void Put(int pnum, int32_t v, int i1 = 0, int i2 = 0) {
    const int rc = Db_call_words(pnum, {i1, i2}, [&](auto... w) { return Db_putval(v, pnum, w...); });
    ASSERT_LE(rc, AOKDON) << pnum;
  }
};

const Labels No_data = {"No data (or not authorized)"};

// The tables that list their lines whole: as many lines as the screen catalogue gives them. (The
// Control table is counted with the refrigeration tables: its rack rows carry the suction group
// positions' lines that their show-if tests govern.)
TEST_F(XscrSiteTables, TablesHoldTheirLines) {
  struct Case {
    int table, lines;
  } cases[] = {{T_TIME, 85},        {T_SYSTEM, 19},      {T_COMM, 45},         {T_MESSAGES, 12},
               {T_SECRET, 37},      {T_ALARM_ROUTING, 15}, {T_ENERGY_SETUP, 64},
               {T_METER_STATUS, 56}, {T_LEAK_SETUP, 13},   {T_MISC_SENSORS, 34}, {T_MISC_VOS, 41},
               {T_SNMP_TQC, 18},    {T_HVAC_PAIR_1, 2},    {T_HVAC_PAIR_16, 2}, {T_HVACNET_MANUAL, 12},
               {T_INFO, 10}};
  for (const Case& c : cases) EXPECT_EQ(Scr_tables[c.table].count, c.lines) << c.table;
}

// Every table stored line by line against the line count of the screen catalogue. A table whose count
// differs stands in the list of differences with the lines it holds instead and why; any other table
// holds exactly the catalogue's count, and a table that comes to match its count leaves the list.
TEST_F(XscrSiteTables, EveryStoredTableHoldsTheCataloguesLinesOrItsReason) {
  struct Count {
    int table, catalogue;
  };
  static const Count catalogue[] = {
      {T_EVAP_STATUS, 42}, {T_EVAP_SETTINGS, 111}, {T_EVAPGEN_MANUAL, 21}, {T_ALARM_SERVICE, 24},
      {T_ALARM_ROUTING, 15}, {T_TIME, 85}, {T_COMM, 45}, {T_INTERNET, 33}, {T_MESSAGES, 12}, {T_CONTACTS, 15},
      {T_SECRET, 37}, {T_SYSTEM, 19}, {T_CONNECTIONS, 141}, {T_ROUTING_LIST, 35}, {T_CONTROL, 346},
      {T_CFG_SUCTION, 26}, {T_COMPRESSOR, 94}, {T_COND_SETTINGS, 249}, {T_CIRCUIT_SETUP, 111}, {T_RECEIVER, 4},
      {T_HEAT_RECLAIM, 51}, {T_MISC_RELAYS, 37}, {T_MISC_SENSORS, 34}, {T_MISC_INPUTS, 32}, {T_MISC_VOS, 41},
      {T_ENERGY_SETUP, 64}, {T_LEAK_SETUP, 13}, {T_LIGHTING, 108}, {T_NODE_OVERVIEW, 30}, {T_HISTORY_SETUP, 12},
      {T_SG_STATUS, 22}, {T_SG_SETTINGS, 94}, {T_COND_STATUS, 33}, {T_COND_SETTINGS_EVAP, 143},
      {T_COND_SETTINGS_WATER, 29}, {T_RAIL_SETTINGS, 125}, {T_LEAK_SETUP_ZONED, 36}, {T_HVAC_STATUS, 43},
      {T_ZONE_STATUS, 27}, {T_METER_STATUS, 56}, {T_PACK_MANUAL, 3}, {T_PACK_EXTCFG, 3}, {T_DRIVE_EXTCFG, 1},
      {T_HVACNET_MANUAL, 12}, {T_HVACNET_EXTCFG, 1}, {T_INFO, 10}, {T_SCHEDULES, 66}, {T_POINT_INPUT, 33},
      {T_POINT_RELAY, 42}, {T_POINT_SENSOR, 37}, {T_POINT_VO, 31}, {T_SUCTION_SINGLE, 3}, {T_SNMP_TQC, 18},
      {T_HIST_SELECTED, 8}, {T_HVAC_METHOD_38, 38}, {T_HVAC_METHOD_96, 96}, {T_HVAC_METHOD_116, 116},
      {T_HVAC_METHOD_146, 146}, {T_HVAC_METHOD_37, 37}, {T_HVAC_METHOD_30, 30}, {T_HVAC_METHOD_27, 27},
      {T_HVAC_METHOD_179, 179}, {T_HVAC_PAIR_1, 2}, {T_HVAC_PAIR_2, 2}, {T_HVAC_PAIR_3, 2}, {T_HVAC_PAIR_4, 2},
      {T_HVAC_PAIR_5, 2}, {T_HVAC_PAIR_6, 2}, {T_HVAC_PAIR_7, 2}, {T_HVAC_PAIR_8, 2}, {T_HVAC_PAIR_9, 2},
      {T_HVAC_PAIR_10, 2}, {T_HVAC_PAIR_11, 2}, {T_HVAC_PAIR_12, 2}, {T_HVAC_PAIR_13, 2}, {T_HVAC_PAIR_14, 2},
      {T_HVAC_PAIR_15, 2}, {T_HVAC_PAIR_16, 2}, {T_THREE_LINES, 3},
  };
  struct Difference {
    int table, lines;
    const char* why;
  };
  static const Difference differences[] = {
      {T_INTERNET, 35,
       "every line stands under the test that shows it: the address, the internet with its reset note, DHCP "
       "and its backup address, the gateway and mask, the external address, both ports, DNS with the preferred "
       "host name, the master name and the name server, the time servers by name or by address (two each), the "
       "host network's unit count, master choice, peer addresses and slave name, and the network stack's own "
       "names and addresses; none of them can go without hiding a setting the unit uses"},
      {T_CONTACTS, 16,
       "the four contacts the front end reads, each under its own heading with its name, phone and address; "
       "a contact without its heading could not be told from the others"},
      {T_CONNECTIONS, 147,
       "three phones and the two networks the alarm routing offers, three schedules each, and for each of the "
       "two e-mail networks its server, authentication and recipients, which its own tests show for that "
       "network"},
      {T_CONTROL, 851,
       "twelve racks of nine lines with the twelve suction group positions a rack can have, five lines each "
       "(the group's id, its circuits, its automatic defrost schedules with their limit and drip), so that "
       "every group's circuit count can be set, and the site's three sensor counts once each"},
      {T_LIGHTING, 114,
       "each of the eight schedules has two pairs of start and stop lines, times of day for one schedule type "
       "and offsets for the other, each pair under its own test, besides its type, days and holidays; with the "
       "six trip levels, the dimmer's limits, target or range with their speed, its setback schedule and the "
       "failsafe schedule"},
      {T_NODE_OVERVIEW, 50,
       "the scan status and the board counts (21 lines), the communication time-out of sixteen board types "
       "under its heading (the Cutler-Siemens meters share the Square D meters' one), the four rescan channels "
       "with the range and slave lines they open and the complete rescan, and the controller tests line kept "
       "hidden"},
      {T_COND_SETTINGS_EVAP, 161,
       "every line stands under a test of its own: the fan, staging, inverter, fan set point, two-speed and "
       "bypass lines in the forms for every style, which no other screen carries, the pressure and delay "
       "multipliers the service door opens, the twelve fan stages' cut-in and cut-out, the eight averaged "
       "inputs, the hot-gas and heat reclaim offsets, and the water side (pumps, louvers, sump, freeze "
       "protection, the dump valve with its eight schedules, the bleed valve); the air-cooled condenser's own "
       "settings (split and subcooling valves, paired fans) stand only on the screen of every style"},
      {T_HVAC_METHOD_38, 40,
       "how the fan runs in and out of store hours is a setting of the fans of the air handlers and rooftop "
       "units as of the rooftop controllers (the speed of a two-speed fan and the damper follow it), and these "
       "units reach their fan settings only on this table, so both lines stay, besides the fan type line of "
       "each of the two kinds"},
      {T_HVAC_METHOD_96, 112,
       "each of the eight night setback schedules has two pairs of on and off lines, times of day for one "
       "schedule type and offsets for the other, each pair under its own test, besides its type, days and "
       "holidays; with six stages and two outside-air coils with their delays"},
      {T_HVAC_METHOD_116, 129,
       "four reclaim and five auxiliary stages with the note on a gas valve's first stage, and eight night setback schedules each with two pairs of on "
       "and off lines (times of day and offsets, each pair under its own test), type, days and holidays"},
      {T_HVAC_METHOD_146, 214,
       "six dehumidification stages with their humidity and dewpoint targets, the damper settings with the "
       "eight damper schedules their count leads to, and eight night setback schedules each with two pairs of "
       "on and off lines (times of day and offsets, each pair under its own test), type, days and holidays"},
      {T_HVAC_METHOD_30, 31,
       "a rooftop controller's cooling: its three stages with their targets and delays under the stage count, "
       "the zone sensors and the sensor that controls the stages, the two-speed fan's cooling speed, the "
       "range, freeze protection, ambient and maximum suction lockouts and the night setback with its offset "
       "and override; each line stands under the test that shows it, and which of them the shorter screen "
       "leaves out is not known"},
      {T_HVAC_METHOD_27, 30,
       "a rooftop controller's heating: the zone sensors and the sensor that controls the heating, its "
       "auxiliary heat stage count and three stages with their targets and delays, the stages' range, the "
       "ambient and high supply lockouts with their limits, the night setback with its offset, override and "
       "lockout, and its gas heat with the fan-fail lockout and its heating range; which of these the shorter "
       "screen leaves out is not known"},
  };

  std::set<int> listed;
  for (const Count& c : catalogue) {
    ASSERT_NE(Scr_tables[c.table].lines, nullptr) << c.table;
    EXPECT_TRUE(listed.insert(c.table).second) << c.table << " twice";
  }
  // Every stored table stands in the catalogue list.
  for (int t = 1; t <= Scr_table_count; ++t)
    if (Scr_tables[t].lines) { EXPECT_TRUE(listed.count(t)) << "table " << t << " has no catalogue count"; }
  for (const Count& c : catalogue) {
    const Difference* d = nullptr;
    for (const Difference& x : differences)
      if (x.table == c.table) d = &x;
    if (!d) {
      EXPECT_EQ(Scr_tables[c.table].count, c.catalogue) << "table " << c.table;
      continue;
    }
    EXPECT_NE(d->lines, c.catalogue) << "table " << c.table << " matches the catalogue: take it off the differences";
    EXPECT_EQ(Scr_tables[c.table].count, d->lines) << "table " << c.table;
    EXPECT_GT(std::strlen(d->why), 20u) << "table " << c.table;
  }
}

// Each board-point screen lists the lines of its point's kind: name, address number, broadcast mode
// (never shown), type with the kind's own type list and operation, the number of alarms; a relay adds
// its demand-limit override and run statistics, a sensor its failure alarm and either its offset
// (automatic) or its value (manual); a variable output has no broadcast mode and no operation. The
// address and type lines write into the context's point.
TEST_F(XscrSiteTables, PointScreensListTheLinesOfTheirKind) {
  struct Case {
    int table, ntype, number, type_pnum;
    uint16_t type_list;
    int32_t type;
    Labels labels;
  } cases[] = {
      {T_POINT_INPUT, 0, dbsy_digi_oi_bdpt_num, digi_value_type, 4390, 13,
       {"Name", "Bd-Pt", "Type", "Operation", "Number of alarms"}},
      {T_POINT_RELAY, 1, dbsy_digi_ro_bdpt_num, digi_value_type, 4391, 14,
       {"Name", "Bd-Pt", "Type", "Operation", "Demand Limit", "Operating Hours", "Today", "Last day", "Total",
        "On cycles", "Last", "Last On", "Last Off", "Number of alarms"}},
      {T_POINT_SENSOR, 2, dbsy_anlg_si_bdpt_num, anlg_value_type, 4388, 6,
       {"Name", "Bd-Pt", "Type", "Operation", "Offset", "Sensor fail alarms", "Number of alarms"}},
      {T_POINT_VO, 3, dbsy_anlg_vo_bdpt_num, anlg_value_type, 4392, 93, {"Name", "Bd-Pt", "Type", "Number of alarms"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ctx[DK_BPIDX] = 7;
    ctx[DK_NTYPE] = c.ntype;
    const Labels labels = Build(c.table);
    EXPECT_EQ(labels, c.labels);
    const int n = int(labels.size());
    const Line_record* bdpt = nullptr;
    const Line_record* type = nullptr;
    for (int i = 0; i < n; ++i) {
      if (labels[size_t(i)] == "Bd-Pt") bdpt = &Scr_lines[i];
      if (labels[size_t(i)] == "Type") type = &Scr_lines[i];
    }
    ASSERT_NE(bdpt, nullptr);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(bdpt->pnum, c.number);
    EXPECT_EQ(bdpt->token, 8);
    EXPECT_EQ(type->dom, c.type_list);
    Line_record line = *type;
    line.type = 256;
    line.ival = c.type;
    Scr_enter_function(line.put_fn)(&line);
    EXPECT_EQ(Db_getval(c.type_pnum, BPINDEX, 7), c.type);
    EXPECT_NE(Db_getval(c.type_pnum, BPINDEX, 8), c.type);
    Build(c.table);
    EXPECT_EQ(Scr_lines[2].ival, c.type);
  }
}

// An empty site: the object screens show the "no data" line, the site's screens only the lines
// that always stand.
TEST_F(XscrSiteTables, EmptySiteShowsNoObjectLines) {
  for (int table : {T_ENERGY_SETUP, T_METER_STATUS, T_LIGHTING, T_LEAK_SETUP, T_MISC_SENSORS, T_MISC_VOS,
                    T_HVAC_METHOD_38, T_BREAKERS})
    EXPECT_EQ(Build(table), No_data) << table;
  const Labels internet = Build(T_INTERNET);
  // The stack's peer address of a unit that is no master stands whether the internet is used or not.
  EXPECT_EQ(internet, (Labels{"Mac Address", "Use Internet", "Slave IP address"}));
  const Labels comm = Build(T_COMM);
  EXPECT_FALSE(Has(comm, "VQ2-SC740's on network"));
  EXPECT_FALSE(Has(comm, "Host network"));
}

// Two HVAC units: one controlled by method 0 (its own fan type line, the outside-air coils with
// their delays), one by method 2 (table B: one fan type line, no coils, a rooftop controller's stage
// count). A locked-out fan offers its clear; a setback schedule of type 11 shows offsets.
TEST_F(XscrSiteTables, HvacUnitsOfTwoControlMethods) {
  Put(hvac_num_of_ahu, 2);
  Put(hvac_cntl_mthd, 0, 1);
  Put(hvac_cntl_mthd, 2, 2);
  ctx[DK_AH] = 1;
  Labels fan = Build(T_HVAC_METHOD_38);
  EXPECT_EQ(Count(fan, "Fan type"), 1);
  Put(hvcl_num_of_cool_stages, 2, 1);
  Put(hvcl_num_precond_coils, 2, 1);
  Labels cool = Build(T_HVAC_METHOD_96);
  EXPECT_EQ(Count(cool, "Enable OA Coil #1 above"), 1);
  EXPECT_EQ(Count(cool, "Enable OA Coil #2 above"), 1);
  EXPECT_TRUE(Has(cool, "OA coils above dewpoint"));
  Put(hvfn_lockout_enable, 1, 1);
  Put(hvac_fan_status, 13, 1);
  fan = Build(T_HVAC_METHOD_38);
  ASSERT_TRUE(Has(fan, "Clear"));
  Put(hvac_fan_status, 2, 1);
  EXPECT_FALSE(Has(Build(T_HVAC_METHOD_38), "Clear"));
  // The unit on method 2: table B.
  ctx[DK_AH] = 2;
  EXPECT_EQ(Count(Build(T_HVAC_METHOD_37), "Fan type"), 1);
  Put(hvcl_num_of_cool_stages, 1, 2);
  const Labels cool_b = Build(T_HVAC_METHOD_30);
  EXPECT_FALSE(Has(cool_b, "Enable OA Coil #1 above"));
  const int stages = int(std::find(cool_b.begin(), cool_b.end(), "Num of cooling stages") - cool_b.begin());
  ASSERT_LT(stages, int(cool_b.size()));
  EXPECT_EQ(Scr_lines[stages].put_fn, EF_Line_put_stage_count);
  // Setback schedules: type 10 shows times of day, type 11 offsets.
  ctx[DK_AH] = 1;
  Put(hvcl_nsetbk_enable, 1, 1);
  Put(hvcl_nsetbk_num_of_scheds, 2, 1);
  Put(hvcl_nsetbk_sched_type, 10, 1, 1);
  Put(hvcl_nsetbk_sched_type, 11, 1, 2);
  const int n = Build_menu_lines(&Scr_tables[T_HVAC_METHOD_96], ctx, Scr_lines, -1, -1, 1);
  int times = 0, offsets = 0;
  for (int i = 0; i < n; ++i)
    if (Scr_lines[i].pnum == hvcl_nsetbk_on_time) (Scr_lines[i].token == 10 ? offsets : times) += Scr_lines[i].over;
  EXPECT_EQ(times, 1);
  EXPECT_EQ(offsets, 2);
}

// The HVAC status heads the unit's heat while it has any: a gas valve with one auxiliary stage shows the
// heading, the valve and the auxiliary heading, and the reclaim heading only once it has reclaim stages;
// a unit on method 4 shows no heat at all. The outside temperature shows once its sensor is set.
TEST_F(XscrSiteTables, HvacStatusHeadsTheHeatItHas) {
  Db_clear(1, nullptr);  // database defaults with free point tables
  Put(hvac_num_of_ahu, 1);
  Put(hvac_cntl_mthd, 0, 1);
  Put(hvht_aux_type, 3, 1);
  Put(hvht_num_of_aux_heat_stages, 1, 1);
  ctx[DK_AH] = 1;
  Labels status = Build(T_HVAC_STATUS);
  // The unit's own lines first, then its calculated temperatures, each under its own label.
  EXPECT_EQ(Labels(status.begin(), status.begin() + 7),
            (Labels{"Name", "Status", "Fan", "Manager Override", "Shed level", "Calc. Cool Temp", "Calc. Heat Temp"}));
  for (int i = 1; i < 7; ++i) EXPECT_EQ(std::string(Scr_lines[i].value).find('?'), std::string::npos) << Scr_lines[i].name;
  EXPECT_TRUE(Has(status, "Heat"));
  EXPECT_TRUE(Has(status, "Gas Valve"));
  EXPECT_TRUE(Has(status, "Aux Heat"));
  // No reclaim heading over a unit without reclaim stages; the outside temperature once its sensor is set.
  EXPECT_FALSE(Has(status, "Heat Reclaim"));
  EXPECT_FALSE(Has(status, "Outside Temp"));
  Put(hvht_num_of_htrm_stages, 1, 1);
  Put(glob_outside_air_temp, BP_ALLOCATE);
  Bdpt at;
  Bdpt_from_addr(&at, 2, 1, 0, 1);  // board 1 point 1
  ASSERT_EQ(Db_putval(at.num, Bp_kind[2].pnum[0], BPINDEX, Db_getval(glob_outside_air_temp)), AOK);
  status = Build(T_HVAC_STATUS);
  EXPECT_EQ(Count(status, "Heat Reclaim"), 1);
  EXPECT_EQ(Count(status, "Outside Temp"), 1);
  EXPECT_FALSE(Has(status, "Outside"));
  Put(hvac_cntl_mthd, 4, 1);
  EXPECT_FALSE(Has(Build(T_HVAC_STATUS), "Heat"));
}

// Lighting: the shared photocells and their count, the failsafe schedule of a zone on the failsafe
// photocell type, the dimmer limits with their voltage; the zone status's control points and dimmer
// lines; the breakers list while there are panels.
TEST_F(XscrSiteTables, LightingZonesAndPanels) {
  Put(lite_num_of_zones, 2);
  ctx[DK_LZ] = 1;
  Labels zone = Build(T_LIGHTING);
  EXPECT_TRUE(Has(zone, "Share photocells"));
  EXPECT_FALSE(Has(zone, "Number of photocells"));
  Put(lite_share_photocells, 1);
  EXPECT_TRUE(Has(Build(T_LIGHTING), "Number of photocells"));
  Put(lite_num_of_relays, 2, 1);
  Put(lite_photo_type, 2, 1);
  zone = Build(T_LIGHTING);
  EXPECT_TRUE(Has(zone, "Failsafe schedule"));
  Put(lite_dimmer_enable, 1, 1);
  zone = Build(T_LIGHTING);
  EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [](const std::string& l) { return l.find("V)") != std::string::npos; }));
  // The breakers list needs a panel; a zone of control points (on a panel) shows three point lines
  // under its heading, a relay zone does not.
  EXPECT_EQ(Build(T_BREAKERS), No_data);
  Put(lite_num_of_panels, 1, 1);
  Put(lite_zone_type, 0, 1);
  Labels status = Build(T_ZONE_STATUS);
  EXPECT_TRUE(Has(status, "Control Points"));
  EXPECT_EQ(Count(status, "1") + Count(status, "2") + Count(status, "3"), 3);
  EXPECT_TRUE(Has(status, "Dimmer out"));
  Put(lite_zone_type, 1, 1);
  status = Build(T_ZONE_STATUS);
  EXPECT_FALSE(Has(status, "Control Points"));
  EXPECT_TRUE(Has(status, "Control Relays"));
}

// A relay zone's status shows each of its relays (up to the zone's count) as the operation of the
// point it designates: automatic off or on, or the manual state of a relay in override.
TEST_F(XscrSiteTables, ZoneStatusShowsItsRelaysOperation) {
  Db_clear(1, nullptr);  // database defaults with free point tables
  Rebuild_bdpt_tables();
  Put(lite_num_of_zones, 2);
  Put(lite_zone_type, 1, 2);
  Put(lite_num_of_relays, 2, 2);
  Put(lite_zone_relays, BP_ALLOCATE, 2, 1);
  Put(lite_zone_relays, BP_ALLOCATE, 2, 2);
  const int first = Db_getval(lite_zone_relays, 2, 1), second = Db_getval(lite_zone_relays, 2, 2);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  Db_putval(1, digi_current_value, BPINDEX, second);
  ctx[DK_LZ] = 2;
  struct Row {
    uint16_t over;
    int32_t ival;
  };
  const auto rows = [&] {
    std::vector<Row> out;
    const int n = Build_menu_lines(&Scr_tables[T_ZONE_STATUS], ctx, Scr_lines, -1, -1, 1);
    for (int i = 0; i < n; ++i)
      if (Scr_lines[i].pnum == digi_current_value && Scr_lines[i].bnum == lite_zone_relays)
        out.push_back({Scr_lines[i].over, Scr_lines[i].ival});
    return out;
  };
  std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 2u);  // two of the six relay rows
  EXPECT_EQ(r[0].over, 1);
  EXPECT_EQ(r[0].ival, 3);  // automatic, off
  EXPECT_EQ(r[1].ival, 4);  // automatic, on
  Db_putval(2, digi_override_status, BPINDEX, first);
  Db_putval(1, digi_current_value, BPINDEX, first);
  r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].ival, 1);  // manual on
  // The first zone has no relays of its own: none of its rows shows.
  Put(lite_num_of_relays, 0, 1);
  ctx[DK_LZ] = 1;
  EXPECT_TRUE(rows().empty());
}

// A zone's schedules: the heading and one block per schedule up to its eight (a ninth is refused);
// a dimmer on night setback shows its schedule's heading and type, and the type line writes it.
TEST_F(XscrSiteTables, LightingSchedulesAndTheDimmersSetbackSchedule) {
  Put(lite_num_of_zones, 1);
  ctx[DK_LZ] = 1;
  Put(lite_num_of_relays, 1, 1);
  Put(lite_num_of_scheds, 8, 1);
  EXPECT_GT(Db_putval(9, lite_num_of_scheds, 1), AOKDON);
  Labels zone = Build(T_LIGHTING);
  EXPECT_EQ(Count(zone, "Schedules"), 1);
  EXPECT_EQ(Count(zone, "Type"), 1 + 8);  // the zone type and one per schedule
  for (int i = 0; i < Scr_tables[T_LIGHTING].count; ++i) EXPECT_LE(Scr_tables[T_LIGHTING].lines[i].over, 8) << i;
  Put(lite_num_of_scheds, 0, 1);
  EXPECT_FALSE(Has(Build(T_LIGHTING), "Schedules"));
  // The dimmer's night setback schedule.
  Put(lite_photo_type, 3, 1);
  Put(lite_dimmer_enable, 1, 1);
  EXPECT_FALSE(Has(Build(T_LIGHTING), "Dimmer night setback schedules"));
  Put(lite_dimmer_use_nsb, 1, 1);
  const int n = Build_menu_lines(&Scr_tables[T_LIGHTING], ctx, Scr_lines, -1, -1, 1);
  int heading = -1, type = -1;
  for (int i = 0; i < n; ++i) {
    if (std::strstr(Scr_lines[i].name, "Dimmer night setback schedules")) heading = i;
    if (Scr_lines[i].pnum == lite_nsb_sched_type) type = i;
  }
  ASSERT_GE(heading, 0);
  ASSERT_EQ(type, heading + 1);
  EXPECT_EQ(Scr_lines[type].ival, Db_getval(lite_nsb_sched_type, 1));
  Line_record line = Scr_lines[type];
  line.ival = 11;
  EXPECT_EQ(Scr_run_enter(Scr_enter_function(line.put_fn), &line), 0);
  EXPECT_EQ(Db_getval(lite_nsb_sched_type, 1), 11);
}

// History setup: the automatic configuration offers the minute rates (list 4534), behind the open back
// door every sampling rate (list 4531); either line posts the configuration at the chosen rate.
TEST_F(XscrSiteTables, HistoryAutoConfigurationRatesByBackDoor) {
  struct Case {
    uint8_t back_door;
    uint16_t list;
    int32_t rate;
  } cases[] = {{0, 4534, 3}, {1, 4531, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    back_door_open = c.back_door;
    const int n = Build_menu_lines(&Scr_tables[T_HISTORY_SETUP], ctx, Scr_lines, -1, -1, 1);
    const Line_record* autocfg = nullptr;
    int found = 0;
    for (int i = 0; i < n; ++i)
      if (std::strstr(Scr_lines[i].name, "Auto Configure History")) autocfg = &Scr_lines[i], ++found;
    ASSERT_EQ(found, 1);
    EXPECT_EQ(autocfg->dom, c.list);
    Line_record line = *autocfg;
    line.ival = c.rate;
    uint8_t after[32] = {};
    Scr_enter_function(line.put_fn)(&line);
    Db_geta(after, dbsy_global_command);
    int32_t type = 0;
    std::memcpy(&type, after, sizeof type);
    EXPECT_EQ(type, -1);  // the automatic configuration, carried out
    EXPECT_EQ(after[4], c.rate);
  }
}

// Internet with DNS: the choice of the preferred host name and the name server the network stack
// uses; a master unit names itself only once it uses its preferred host name, which its line writes.
TEST_F(XscrSiteTables, InternetPreferredHostNameOpensTheMasterName) {
  Put(ethe_use_internet, 1);
  Put(ethe_using_dns, 1);
  Put(ethe_master, 1);
  Put(ethe_preferred_hostname, 0);
  Labels internet = Build(T_INTERNET);
  EXPECT_EQ(Count(internet, "Domain Server IP address"), 2);  // the one set and the one the stack uses
  EXPECT_FALSE(Has(internet, "Master name"));
  const int at = int(std::find(internet.begin(), internet.end(), "Use preferred host name") - internet.begin());
  ASSERT_LT(at, int(internet.size()));
  ASSERT_EQ(Scr_lines[at].pnum, ethe_preferred_hostname);
  EXPECT_EQ(Write(Scr_lines[at], 1), 0);
  EXPECT_EQ(Db_getval(ethe_preferred_hostname), 1);
  EXPECT_TRUE(Has(Build(T_INTERNET), "Master name"));
  // Without DNS neither line shows.
  Put(ethe_using_dns, 0);
  internet = Build(T_INTERNET);
  EXPECT_FALSE(Has(internet, "Use preferred host name"));
  EXPECT_FALSE(Has(internet, "Domain Server IP address"));
}

// Lines that stand under the test that names them: each is hidden until its condition holds.
TEST_F(XscrSiteTables, LinesStandUnderTheTestsThatNameThem) {
  Put(hvac_num_of_ahu, 1);
  Put(hvac_cntl_mthd, 0, 1);
  ctx[DK_AH] = 1;
  Put(lite_num_of_zones, 1);
  ctx[DK_LZ] = 1;
  struct Case {
    int table;
    const char* label;
    int pnum;
    void (*set)(bool on);
  } cases[] = {
      // The unit's humidity while it dehumidifies on humidity, its dewpoint while on dewpoint.
      {T_HVAC_STATUS, "Humidity", hvac_calc_humidity, [](bool on) { Put(hvdh_type, on, 1), Put(hvdh_cntl_mthd, 0, 1); }},
      {T_HVAC_STATUS, "Dewpoint", hvdh_calculated_dewpoint, [](bool on) { Put(hvdh_type, 1, 1), Put(hvdh_cntl_mthd, on, 1); }},
      // The sensor that controls the cooling stages, while there are stages.
      {T_HVAC_METHOD_96, "Control Sensor", hvac_clht_sensor_use, [](bool on) { Put(hvcl_num_of_cool_stages, on, 1); }},
      // The cooling stages' heading and the zone's dead band, while there are stages; the heating
      // tab's dead band while there are heat reclaim stages.
      {T_HVAC_METHOD_96, "Cooling", 0, [](bool on) { Put(hvcl_num_of_cool_stages, on, 1); }},
      {T_HVAC_METHOD_96, "Range", hvac_zone_deadband, [](bool on) { Put(hvcl_num_of_cool_stages, on, 1); }},
      {T_HVAC_METHOD_116, "Range", hvac_zone_deadband, [](bool on) { Put(hvht_num_of_htrm_stages, on, 1); }},
      // The note that the gas valve takes the first auxiliary heat stage, on a gas valve with stages.
      {T_HVAC_METHOD_116, "Note: First stage is for gas valve", 0,
       [](bool on) { Put(hvht_num_of_aux_heat_stages, 2, 1), Put(hvht_aux_type, on ? 3 : 1, 1); }},
      // The dehumidification's night setback, while the unit dehumidifies.
      {T_HVAC_METHOD_146, "Night Setback", hvdh_nsetbk_enable, [](bool on) { Put(hvdh_type, on, 1); }},
      // A rooftop controller dehumidifies on humidity or on dewpoint as its own line chooses.
      {T_HVAC_METHOD_179, "Control method", hvdh_cntl_mthd, [](bool on) { Put(hvac_cntl_mthd, 2, 1), Put(hvdh_type, on, 1); }},
      // The reclaim heading of the status while the unit has reclaim stages, also beside a gas valve.
      {T_HVAC_STATUS, "Heat Reclaim", 0, [](bool on) { Put(hvht_aux_type, 3, 1), Put(hvht_num_of_htrm_stages, on, 1); }},
      // The reheat offsets during dehumidification, with the line that lets dehumidification use that heat.
      {T_HVAC_METHOD_146, "Heat Reclaim", hvdh_offset_heat_rclm_en,
       [](bool on) { Put(hvdh_type, 1, 1), Put(hvht_num_of_htrm_stages, on, 1); }},
      {T_HVAC_METHOD_146, "Offset", hvdh_offset_heat_rclm, [](bool on) { Put(hvdh_type, 1, 1), Put(hvht_num_of_htrm_stages, on, 1); }},
      {T_HVAC_METHOD_146, "Aux Heat", hvdh_offset_aux_heat_rclm_en,
       [](bool on) { Put(hvdh_type, 1, 1), Put(hvht_aux_type, 1, 1), Put(hvht_num_of_aux_heat_stages, on, 1); }},
      {T_HVAC_METHOD_146, "Offset", hvdh_offset_aux_heat_rclm,
       [](bool on) { Put(hvdh_type, 1, 1), Put(hvht_aux_type, 1, 1), Put(hvht_num_of_aux_heat_stages, on, 1); }},
      // A dimmer between two targets changes at its speed too.
      {T_LIGHTING, "Speed", lite_dimmer_speed,
       [](bool on) { Put(lite_photo_type, 3, 1), Put(lite_dimmer_enable, on, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (bool on : {false, true}) {
      c.set(on);
      const int n = Build_menu_lines(&Scr_tables[c.table], ctx, Scr_lines, -1, -1, 1);
      int found = 0;
      for (int i = 0; i < n; ++i)
        found += Scr_lines[i].pnum == c.pnum && std::string(Scr_lines[i].name).find(c.label) != std::string::npos;
      EXPECT_EQ(found, on ? 1 : 0) << on;
    }
  }
}

// Network connections 4 to 7 list their port and their three schedules; a schedule in use shows its
// hours, which its line writes for that connection alone. Connection 8 is the printer's: no network
// connection shows it, whatever the count of networks.
TEST_F(XscrSiteTables, NetworkConnectionsListTheirSchedules) {
  Put(acfg_comm_num_nets, 5);
  Put(comm_ethernet_type, 0, 4);  // e-mail: its port shows too
  Put(comm_net_port, 25, 4);
  Put(comm_phone_sched_type, 1, 5, 2);
  const int n = Build_menu_lines(&Scr_tables[T_CONNECTIONS], ctx, Scr_lines, -1, -1, 1);
  int headings = 0, ports = 0, schedules = 0, from = -1;
  for (int i = 0; i < n; ++i) {
    const Line_record& l = Scr_lines[i];
    ASSERT_LE(l.bnum, 5) << l.name;
    if (l.pnum == 0 && std::strstr(l.name, "Network Connection")) ++headings;
    if (l.pnum == comm_net_port) {
      ++ports;
      if (l.bnum == 4) { EXPECT_EQ(l.ival, 25); }
    }
    if (l.pnum == comm_phone_sched_type && l.bnum >= 4) ++schedules;
    if (l.pnum == comm_phone_sched_start) {
      ASSERT_EQ(from, -1) << "one schedule in use";
      from = i;
    }
  }
  // The two network connections the alarm routing offers.
  EXPECT_EQ(headings, 2);
  EXPECT_EQ(ports, 2);
  EXPECT_EQ(schedules, 6);
  ASSERT_GE(from, 0);
  ASSERT_EQ(Scr_lines[from].bnum, 5);
  ASSERT_EQ(Scr_lines[from].over, 2);
  EXPECT_EQ(Write(Scr_lines[from], 730), 0);
  EXPECT_EQ(Db_getval(comm_phone_sched_start, 5, 2), 730);
  EXPECT_EQ(Db_getval(comm_phone_sched_start, 4, 2), 0);
  EXPECT_EQ(Db_getval(comm_phone_sched_start, 5, 1), 0);
}

// Energy meters: a current-transformer meter shows its set count one higher than stored; a networked
// meter of two users shows the users' lines 1 and 2 and its phases per user; the demand limit's lines
// stand on the meter the limit uses.
TEST_F(XscrSiteTables, MetersOfEachKind) {
  Put(emon_num_of_meters, 3);
  Put(emon_is_an_emon, 1, 1);
  Put(emon_num_of_ct_sets, 1, 1);
  Put(emon_is_an_emon, 5, 2);
  Put(emon_num_of_users, 2, 2);
  ctx[DK_EM] = 1;
  Labels setup = Build(T_ENERGY_SETUP);
  const int sets = int(std::find(setup.begin(), setup.end(), "Number of CT sets") - setup.begin());
  ASSERT_LT(sets, int(setup.size()));
  EXPECT_EQ(Scr_lines[sets].ival, 2);
  EXPECT_FALSE(Has(setup, "Measuring System"));
  ctx[DK_EM] = 2;
  setup = Build(T_ENERGY_SETUP);
  for (const char* l : {"Device", "Name", "Measuring System", "Demand period", "Filter Span", "User1", "User2"})
    EXPECT_TRUE(Has(setup, l)) << l;
  EXPECT_FALSE(Has(setup, "User3"));
  EXPECT_FALSE(Has(setup, "CT Ratio"));  // no EM24 description
  const Labels status = Build(T_METER_STATUS);
  EXPECT_EQ(Count(status, "Volts"), 2);
  EXPECT_TRUE(Has(status, "User1"));
  EXPECT_FALSE(Has(status, "Phase A"));
  // The demand limit on meter 2: its lines there, the choice line on meter 1 gone.
  Put(dlim_use_emon, 2);
  EXPECT_TRUE(Has(Build(T_ENERGY_SETUP), "Emergency level"));
  ctx[DK_EM] = 1;
  EXPECT_FALSE(Has(Build(T_ENERGY_SETUP), "Demand Limit"));
}

// Settings screens completed with the settings of their object that no other line shows: each line
// shows its value under its label for a configured object, and an editable one writes into that
// object (a misc relay's shed power and a misc input's type into their own points, the zoned
// detector's error reporting into detector 2). The read-only lines take no value.
TEST_F(XscrSiteTables, SettingsLinesShowAndWriteTheirObject) {
  Put(mis_ro_count, 1);
  Put(mis_ro, 6, 1);
  Put(mis_ro_shed_level, 2, 1);
  Put(mis_oi_count, 1);
  Put(mis_oi, 9, 1);
  Put(digi_value_type, 13, BPINDEX, 9);
  Put(hist_num_of_ldps, 12);
  Put(hist_disp_display_rate, 3);
  Put(glob_leak_number_of_detectors, 2);
  Put(glob_leak_system_error, 1, 2);
  Put(glob_leak_type, 1, 2);
  ASSERT_EQ(Db_putfval(12.5, mis_ro_shed_estimate, 1), AOK);
  ASSERT_EQ(Db_puts("12/01 05:00", gsp_def_starttime, 1), AOK);
  Put(gsp_count, 1);
  Put(gsp_usage, 4, 1);
  struct Case {
    int table, slot, ntype, pnum;
    const char* label;
    const char* shown;  // the value shown (without padding)
    int32_t write;      // the value written (-1: a line without an enter function)
    double stored;      // what the object then holds
    double (*read)();
  } cases[] = {
      {T_MISC_RELAYS, DK_MISRO, 1, mis_ro_shed_estimate, "Power Rating", "12.5", 75, 7.5,
       [] { return double(Db_getfval(mis_ro_shed_estimate, 1)); }},
      {T_MISC_INPUTS, DK_MISOI, 0, digi_value_type, "Type", nullptr, 14, 14,
       [] { return double(Db_getval(digi_value_type, BPINDEX, 9)); }},
      {T_MISC_INPUTS, DK_MISOI, 0, digi_override_status, "Operation", nullptr, -1, 0, nullptr},
      {T_HISTORY_SETUP, 0, 0, hist_num_of_ldps, "Points", "12", -1, 0, nullptr},
      {T_HISTORY_SETUP, 0, 0, hist_reset_stats, "Reset statistics", "No", 1, 1,
       [] { return double(Db_getval(hist_reset_stats)); }},
      {T_HIST_SELECTED, 0, 0, hist_disp_display_rate, "Rate", "01 Min", 5, 5,
       [] { return double(Db_getval(hist_disp_display_rate)); }},
      {T_LEAK_SETUP_ZONED, DK_LEAK, 0, glob_leak_system_error, "error", "Yes", 0, 0,
       [] { return double(Db_getval(glob_leak_system_error, 2)); }},
      {T_LEAK_SETUP_ZONED, DK_LEAK, 0, glob_leak_type, "Type", "HGM", 3, 3,
       [] { return double(Db_getval(glob_leak_type, 2)); }},
      {T_SCHEDULES, DK_GSP, 0, gsp_def_starttime, "Last", "12/01 05:00", -1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::fill(std::begin(ctx), std::end(ctx), 0);
    ctx[DK_NTYPE] = c.ntype;
    if (c.slot) ctx[c.slot] = c.slot == DK_LEAK ? 2 : 1;
    const int n = Build_menu_lines(&Scr_tables[c.table], ctx, Scr_lines, -1, -1, 1);
    const Line_record* line = nullptr;
    for (int i = 0; i < n; ++i)
      if (Scr_lines[i].pnum == c.pnum) line = &Scr_lines[i];
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->name + std::strspn(line->name, " "), c.label);
    const std::string value = line->value + std::strspn(line->value, " ");
    EXPECT_FALSE(value.empty());
    EXPECT_EQ(value.find('?'), std::string::npos) << value;
    if (c.shown) { EXPECT_EQ(value, c.shown); }
    if (c.write < 0) {
      EXPECT_EQ(line->put_fn, EF_NONE);
      continue;
    }
    Line_record w = *line;
    w.fval = float(c.write) / 10.0f;  // a decimal line writes its float, any other its integer
    EXPECT_EQ(Write(w, c.write), 0);
    EXPECT_DOUBLE_EQ(c.read(), c.stored);
  }
  // The misc input names the type its point has, and its board point's address.
  std::fill(std::begin(ctx), std::end(ctx), 0);
  ctx[DK_MISOI] = 1;
  const Labels input = Build(T_MISC_INPUTS);
  EXPECT_EQ(Labels(input.begin(), input.begin() + 5), (Labels{"Name", "Bd-Pt", "Type", "Operation", "Alarms"}));
  // The last defrost command stands only on a defrost schedule.
  Put(gsp_usage, 1, 1);
  std::fill(std::begin(ctx), std::end(ctx), 0);
  ctx[DK_GSP] = 1;
  EXPECT_FALSE(Has(Build(T_SCHEDULES), "Last"));
}

// The node overview lists a communication time-out for every board type but the Cutler-Siemens
// meters, whose time-out the Square D line writes together with its own.
TEST_F(XscrSiteTables, NodeOverviewTimeoutsOnePerSharedSetting) {
  const int n = Build_menu_lines(&Scr_tables[T_NODE_OVERVIEW], ctx, Scr_lines, -1, -1, 1);
  std::vector<int> types;
  int square_d = -1;
  for (int i = 0; i < n; ++i)
    if (Scr_lines[i].pnum == syst_comm_timeout_std) {
      types.push_back(Scr_lines[i].over);
      EXPECT_NE(Scr_lines[i].name[std::strspn(Scr_lines[i].name, " ")], '\0');
      if (Scr_lines[i].over == 8) square_d = i;
    }
  EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17}));
  ASSERT_GE(square_d, 0);
  EXPECT_EQ(Write(Scr_lines[square_d], 120), 0);
  EXPECT_EQ(Db_getval(syst_comm_timeout_std, 8), 120);
  EXPECT_EQ(Db_getval(syst_comm_timeout_std, 15), 120);
}

// A relay zone's status with a photocell: its state, the photocell's level with its unit, each
// relay's operation and the schedule periods around now, its override inputs and run time; every
// value shown has its label and none reads "?".
TEST_F(XscrSiteTables, ZoneStatusListsTheZonesState) {
  Put(lite_num_of_zones, 1);
  ctx[DK_LZ] = 1;
  Put(lite_zone_type, 1, 1);
  Put(lite_num_of_relays, 2, 1);
  Put(lite_photo_type, 2, 1);
  const int n = Build_menu_lines(&Scr_tables[T_ZONE_STATUS], ctx, Scr_lines, -1, -1, 1);
  Labels labels;
  for (int i = 0; i < n; ++i) {
    const Line_record& l = Scr_lines[i];
    labels.push_back(std::string(l.name).substr(std::strspn(l.name, " ")));
    EXPECT_EQ(std::string(l.value).find('?'), std::string::npos) << l.name << ": " << l.value;
  }
  // (The next schedule period's line is empty while no period follows today.)
  EXPECT_EQ(labels, (Labels{"Zone name", "Zone State", "Photocell", "Photo In", "Control Relays", "Relay A", "Relay B",
                            "No schedule active today", "", "Today", "Operating Hours"}));
}

// A rooftop controller (control method 2) has no heat reclaim, no auxiliary heat type (so no gas
// valve) and runs its own stages: its heating tab shows none of those lines even with their settings
// stored from a unit run here, but always its auxiliary heat stage count, and the zone dead band as
// the stages' range; its cooling range is the cooling target's dead band; its other tab shows one
// dehumidification stage and no reheat by heat reclaim.
TEST_F(XscrSiteTables, RooftopTabsShowNoHeatReclaim) {
  Put(hvac_num_of_ahu, 1);
  Put(hvac_cntl_mthd, 0, 1);
  Put(hvht_num_of_htrm_stages, 2, 1);
  Put(hvcl_num_of_cool_stages, 6, 1);
  Put(hvdh_type, 1, 1);
  Put(hvdh_htrm_dur_dehum_enabl, 1, 1);
  ctx[DK_AH] = 1;
  // Table A shows the reclaim and six dehumidification stages.
  EXPECT_TRUE(Has(Build(T_HVAC_METHOD_116), "Heat reclaim stages"));
  EXPECT_EQ(Count(Build(T_HVAC_METHOD_146), "Stage 6"), 1);
  // The unit becomes a rooftop controller; what it held as a unit run here stays stored.
  Put(hvac_cntl_mthd, 2, 1);
  Put(hvht_num_of_htrm_stages, 2, 1);
  Put(hvcl_num_of_cool_stages, 3, 1);
  Put(hvdh_type, 1, 1);
  Put(hvdh_htrm_dur_dehum_enabl, 1, 1);
  Put(hvht_aux_type, 3, 1);
  Put(hvht_num_of_aux_heat_stages, 2, 1);
  Put(hvac_num_zone_sensors, 2, 1);
  Put(hvfn_fan_type, 1, 1);
  const Labels heating = Build(T_HVAC_METHOD_27);
  // The name, the zone sensors and the one that controls the heating, then the auxiliary heat stages.
  EXPECT_EQ(Labels(heating.begin(), heating.begin() + 4),
            (Labels{"Name", "Number of zone sensors", "Control method", "Aux heat stages"}));
  for (const char* l : {"Heat reclaim stages", "Heat Reclaim", "Aux heat type", "Gas Valve", "Use proofs",
                        "Note: First stage is for gas valve.", "Fan Speed", "P gain", "Low Fire"})
    EXPECT_EQ(Count(heating, l), 0) << l;
  EXPECT_EQ(Count(heating, "Aux Heat"), 2);
  // The stages' range is the zone dead band, shown while there are stages.
  auto zone_ranges = [&] {
    const int n = Build_menu_lines(&Scr_tables[T_HVAC_METHOD_27], ctx, Scr_lines, -1, -1, 1);
    int found = 0;
    for (int i = 0; i < n; ++i) found += Scr_lines[i].pnum == hvac_zone_deadband;
    return found;
  };
  EXPECT_EQ(zone_ranges(), 1);
  Put(hvht_num_of_aux_heat_stages, 0, 1);
  EXPECT_TRUE(Has(Build(T_HVAC_METHOD_27), "Aux heat stages"));
  EXPECT_EQ(zone_ranges(), 0);
  Put(hvht_num_of_aux_heat_stages, 2, 1);
  // Cooling: the range is the cooling target's dead band, and no relay proofs.
  const auto cooling = Shown(T_HVAC_METHOD_30);
  int ranges = 0;
  for (size_t i = 0; i < cooling.size(); ++i) {
    EXPECT_NE(cooling[i].first, "Use proofs");
    if (cooling[i].first == "Range" && Scr_lines[i].pnum == hvcl_target_deadband) ++ranges;
    EXPECT_NE(cooling[i].first == "Range" ? Scr_lines[i].pnum : 0, hvac_zone_deadband);
  }
  EXPECT_EQ(ranges, 1);
  // Dehumidification: one stage with its target, no reheat by heat reclaim.
  Put(hvdh_cntl_mthd, 1, 1);
  const auto other = Shown(T_HVAC_METHOD_179);
  Labels other_labels;
  for (size_t i = 0; i < other.size(); ++i) {
    other_labels.push_back(other[i].first);
    EXPECT_NE(other[i].second, "?") << other[i].first;
    if (Scr_lines[i].eda) { EXPECT_FALSE(other[i].second.empty()) << other[i].first; }
  }
  EXPECT_EQ(Count(other_labels, "Stage 1"), 1);
  EXPECT_EQ(Count(other_labels, "Stage 2") + Count(other_labels, "Stage 3"), 0);
  EXPECT_EQ(Count(other_labels, "Dewpoint"), 1);
  for (const char* l : {"Dehumidify with reclaim", "Heat Reclaim"}) EXPECT_EQ(Count(other_labels, l), 0) << l;
  EXPECT_TRUE(Has(other_labels, "Aux Heat"));
}

// How the fan runs in and out of store hours is a setting of every unit's fan, whichever fan table
// its control method opens: a two-speed fan shows its fixed speed under each while it runs
// continuously, and neither speed while it runs on demand.
TEST_F(XscrSiteTables, FanControlInAndOutOfStoreHoursOnEveryFanTable) {
  Put(hvac_num_of_ahu, 3);
  for (int method : {0, 1, 2}) {
    SCOPED_TRACE(method);
    const int unit = method + 1;
    Put(hvac_cntl_mthd, method, unit);
    Put(hvfn_fan_type, 1, unit);
    ctx[DK_AH] = unit;
    const int table = Hvac_settings_table(method, 617);
    ASSERT_NE(table, 0);
    for (int control : {0, 1}) {
      Put(hvfn_cntl_during_store_hrs, control, unit);
      Put(hvfn_cntl_during_off_hrs, control, unit);
      const auto shown = Shown(table);
      const char* const mode = control == 0 ? "Continuous" : "On Demand";
      int store = -1, off = -1, speeds = 0;
      for (int i = 0; i < int(shown.size()); ++i) {
        if (shown[i].first == "Control in store hours") store = i;
        if (shown[i].first == "Control in off hours") off = i;
        speeds += shown[i].first == "Fan Speed";
      }
      ASSERT_GE(store, 0);
      ASSERT_GE(off, 0);
      EXPECT_EQ(shown[store].second, mode);
      EXPECT_EQ(shown[off].second, mode);
      EXPECT_EQ(speeds, control == 0 ? 2 : 0);
      for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(shown[i].second, "?") << shown[i].first;
        if (Scr_lines[i].eda) { EXPECT_FALSE(shown[i].second.empty()) << shown[i].first; }
      }
    }
  }
}

// A leak detector's range stands for the detector kind that has one; the TQC screen of a found
// controller lists what it reports under its heading, with the refresh command last.
TEST_F(XscrSiteTables, LeakDetectorsAndNodes) {
  Put(glob_leak_number_of_detectors, 2);
  ctx[DK_LEAK] = 2;
  EXPECT_FALSE(Has(Build(T_LEAK_SETUP), "Range"));
  Put(glob_leak_type, 2, 2);
  EXPECT_TRUE(Has(Build(T_LEAK_SETUP), "Range"));
  const Labels tqc = Build(T_SNMP_TQC);
  EXPECT_EQ(tqc.size(), 18u);
  EXPECT_EQ(tqc.front(), "TQC Controls");
  EXPECT_EQ(tqc.back(), "Press for refreshing");
}
}  // namespace
