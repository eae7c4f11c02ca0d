// Names of history data points, the text cells of the history display and the unit labels.
#include <cstdio>
#include <cstring>
#include <string>

#include "devices/DEVICES.h"
#include "hist_fixture.h"

namespace {

std::string Name(int kind, int pnum, int k1, int k2 = 0, int k3 = 0) {
  char out[64];
  // Non-zero filler means a builder that writes nothing cannot pass for one that returns an empty
  // name. The tests that expect "" depend on this, because the builder has to write the terminator
  // itself.
  std::memset(out, 'x', sizeof out);
  // The key arguments are narrowed to bytes, the form in which a data point stores them, so a
  // value above 255 would wrap. For the networked kinds k1 is the node's index and k2 usually
  // selects the value within the node.
  const uint8_t key[3] = {uint8_t(k1), uint8_t(k2), uint8_t(k3)};
  Format_datapoint_name(out, kind, pnum, key);
  return out;
}

// Data point n: source kind, parameter, storage kind, value type and key bytes.
void Point(int n, int node, int pnum, int kind, int vtype, int k1 = 0, int k2 = 0, int k3 = 0) {
  // Define comes first with the point number as it is, counted from 1. The Hv_set calls that
  // follow use flat positions counted from 0, so n - 1 is the same data point.
  HistTest::Define(n, 1, kind, 1400000000u, pnum);
  Hv_set(hist_ldp_node_type, n - 1, node);
  Hv_set(hist_ldp_param_type, n - 1, vtype);
  // Three key bytes per data point lie side by side: point 1 uses positions 0 to 2, point 2 uses 3
  // to 5. All three are written, so keys left out by the caller become 0.
  Hv_set(hist_ldp_param_args, (n - 1) * 3 + 0, k1);
  Hv_set(hist_ldp_param_args, (n - 1) * 3 + 1, k2);
  Hv_set(hist_ldp_param_args, (n - 1) * 3 + 2, k3);
}

// Shows data point n on display line 1 with sample 1 = v; returns the cell.
std::string Cell(int n, int32_t v, int w) {
  // The cell formatter gets no data point or value as an argument. It finds both through the
  // display tables, so they must be stored before the call. A later call of Cell overwrites the
  // same line and sample.
  Db_putval(n, hist_disp_dp, 1, 1);
  Db_putval(v, hist_disp_sample_buf, 1, 1);
  char out[HIST_CELL_SIZE];
  Format_hist_value_cell(out, 1, 1, w);
  return out;
}

// The buffer starts with a known text because the label function may leave it alone. For a data
// point that is not configured the caller gets "unchanged" back, which differs from the " " of a
// point without a unit.
std::string Label(int n) {
  char out[HIST_CELL_SIZE] = "unchanged";
  Hist_dp_units_label(out, n);
  return out;
}

}  // namespace

using HistNames = HistTest;

// Node 7 takes its name from one of two places. Most kinds show the node's own name, but kind 5
// follows octl_rtc_ah_num to unit 2 and shows that unit's name, cut to 11 characters: "East
// Rooftop" becomes "East Roofto".
TEST_F(HistNames, NetworkedNodesGetTheirValueSuffix) {
  Db_puts("Dairy 3", octl_name, BPINDEX, 7);
  Db_puts("East Rooftop", hvac_unit_name, 2);
  Db_putval(2, octl_rtc_ah_num, BPINDEX, 7);
  Db_putval(1, boot_octl_dim1, BPINDEX, 7);
  Db_putval(4, boot_octl_dim2, BPINDEX, 7);
  // The two boot dimensions above tie node 7 to circuit (1, 4). Kind 11 looks at this circuit's
  // type before it names a value, so the last check of the test needs type 4 here.
  Db_putval(4, rfct_type, 1, 4);
  EXPECT_EQ(Name(4, octl_target_temp, 7), "Dairy 3        Target");
  EXPECT_EQ(Name(4, octl_regulator_status, 7), "Dairy 3        Reg Stat");
  EXPECT_EQ(Name(5, octl_rtc_current_value, 7, 4), "East Roofto RO4 Cool 2");
  // Values 9 to 16 of kind 5 are the sensor inputs, numbered from 1, so value 13 is SI5 (13 - 8).
  EXPECT_EQ(Name(5, octl_rtc_current_value, 7, 13), "East Roofto SI5 Zo2 Temp");
  // With this setting on unit 2 the same input 5 serves another purpose, and its name changes from
  // "Zo2 Temp" to "Setp Adj" although the key stays the same.
  Db_putval(1, rtc_target_adjust_input, 2);
  EXPECT_EQ(Name(5, octl_rtc_current_value, 7, 13), "East Roofto SI5 Setp Adj");
  EXPECT_EQ(Name(5, octl_rtc_current_value, 7, 24), "East Roofto Cool Target 2");
  EXPECT_EQ(Name(6, emon_wnp_phase_voltage, 7, 2), "Dairy 3    Phase B Volts");
  // The phases are 1 to 3. A phase outside them adds no suffix, and the node name then stands
  // without its padding.
  EXPECT_EQ(Name(6, emon_wnp_phase_voltage, 7, 5), "Dairy 3");
  // Kind 7 has no phrases for its values: the key byte itself follows the node name after a dash.
  EXPECT_EQ(Name(7, 4000, 7, 12), "Dairy 3-12");
  // A kind with no name of its own gives the text "err" rather than an empty name.
  EXPECT_EQ(Name(10, 4000, 7), "err");
  EXPECT_EQ(Name(11, octl_dm_current_value, 7, 9), "Dairy 3        Target");
}

// Every suffix is a phrase of the display language: drives, screw compressors, case, unit and
// display case controllers and the rooftop controller's values and status bits.
TEST_F(HistNames, SuffixesReadTheirPhrases) {
  Db_puts("Rack A", octl_name, BPINDEX, 6);
  Db_puts("Store", hvac_unit_name, 3);
  // Kinds 12 and 15 show the name of an HVAC unit instead of "Rack A". These two numbers lead from
  // node 6 to unit 3, "Store".
  Db_putval(3, hvac_ct_ah_num, BPINDEX, 6);
  Db_putval(3, hvcr_ah_num, BPINDEX, 6);
  Db_putval(1, boot_octl_dim1, BPINDEX, 6);
  Db_putval(2, boot_octl_dim2, BPINDEX, 6);
  // The expected texts are literal, so they also fix the columns: the suffix starts after 11
  // characters for kinds 8, 9 and 15, after 12 for kind 12 and after 15 for kinds 11 and 13. Kind
  // 15 cuts the suffix to 10 characters, as in "Heat Deman". Value 6 of kind 11 has no phrase and
  // leaves just the padded name.
  struct Row {
    int kind, pnum, k2;
    const char* name;
    // Rows that don't depend on a type leave these at 0. They matter where one key has two
    // meanings: value 2 of hvcr_nvodiscrete reads "Rem Occupa" with unit type 1 and "Heating 1"
    // with type 0.
    int circuit_type = 0, humidity_type = 0, unit_type = 0;
  } rows[] = {
      {8, octl_kwd_output_pct_in, 0, "Rack A     Ref. Pct"},
      {8, octl_kwd_output_hz_in, 0, "Rack A     Ref. Hz"},
      {8, octl_kwd_reset, 0, "Rack A     Reset"},
      {8, octl_kwd_run, 0, "Rack A     Run"},
      {9, octl_bitz_comp_status, 0, "Rack A     Comp Stat"},
      {9, octl_bitz_loader_2, 0, "Rack A     Loader 2"},
      {9, octl_bitz_oil_valve, 0, "Rack A     Oil Valve"},
      {11, octl_dm_current_value, 4, "Rack A         Valve", 4},
      {11, octl_dm_current_value, 11, "Rack A         Coil In", 4},
      {11, octl_dm_current_value, 12, "Rack A         Coil Out", 4},
      {11, octl_dm_current_value, 6, "Rack A         ", 4},
      {12, 4000, 1, "Store       Economizer"},
      {12, 4000, 25, "Store       Fan Speed"},
      {12, 4000, 35, "Store       Airflow"},
      {12, 4000, 38, "Store       Ngt Setbk Ovr"},
      {12, 4000, 33, "Store       RH Zone"},
      {12, 4000, 44, "Store       DP Outside", 0, 1},
      {13, 4000, 8, "Rack A         Auxiliary", 5},
      {13, 4000, 9, "Rack A         ASH Duty", 5},
      {13, 4000, 11, "Rack A         Case tmp2", 5},
      {13, 4000, 14, "Rack A         Hi alrm1", 5},
      {13, 4000, 17, "Rack A         Lo alrm2", 5},
      {13, 4000, 20, "Rack A         Suct Temp", 5},
      {13, 4000, 24, "Rack A         Evap in2", 5},
      {13, 4000, 25, "Rack A         Evap out1", 5},
      {13, 4000, 32, "Rack A         Interlock", 5},
      {15, hvcr_nvospacetemp, 0, "Store      Space Temp"},
      {15, hvcr_nvotemp2, 0, "Store      Heat Deman"},
      {15, hvcr_nvotemp3, 0, "Store      Cool Deman"},
      {15, hvcr_nvounitstatus_econ, 0, "Store      Economizer"},
      {15, hvcr_nvodiscrete, 1, "Store      Fire Shutd", 0, 0, 1},
      {15, hvcr_nvodiscrete, 2, "Store      Rem Occupa", 0, 0, 1},
      {15, hvcr_nvodiscrete, 2, "Store      Heating 1"},
      {15, hvcr_nvodiscrete, 4, "Store      Cooling 1"},
      {15, hvcr_nvodiscrete, 6, "Store      Cooling 3"},
      {15, hvcr_nvodiscrete, 8, "Store      Enthalpy"},
  };
  for (const Row& r : rows) {
    // The types are written for each row, zeros included, because the database keeps the value of
    // the row before. Without this the "Heating 1" row would still see unit type 1 and read "Rem
    // Occupa".
    Db_putval(r.circuit_type, rfct_type, 1, 2);
    Db_putval(r.humidity_type, hvac_ct_humidity_snsr_type, 3);
    Db_putval(r.unit_type, hvcr_type, 3);
    // All rows share this one check, so the message carries the kind, parameter and value that
    // identify the failing row.
    EXPECT_EQ(Name(r.kind, r.pnum, 6, r.k2), r.name) << r.kind << " " << r.pnum << " " << r.k2;
  }
}

// The suffixes are the numbered phrases of the point labels, so a translated phrase file names
// them in its language: each row's name is its layout filled with the phrases of those numbers.
TEST_F(HistNames, SuffixesAreThePointLabelPhrases) {
  Db_puts("Dairy 3", octl_name, BPINDEX, 7);
  Db_puts("East Rooftop", hvac_unit_name, 2);
  // The three numbers lead kinds 5, 12 and 15 to the same unit 2, so all their layouts begin with
  // "East Roofto".
  Db_putval(2, octl_rtc_ah_num, BPINDEX, 7);
  Db_putval(2, hvac_ct_ah_num, BPINDEX, 7);
  Db_putval(2, hvcr_ah_num, BPINDEX, 7);
  // The type is fixed for the whole table here. The hvcr_nvodiscrete rows are the phrases of unit
  // type 1, where value 2 is phrase 3042 and not a heating stage.
  Db_putval(1, hvcr_type, 2);
  Db_putval(1, boot_octl_dim1, BPINDEX, 7);
  Db_putval(4, boot_octl_dim2, BPINDEX, 7);
  // This type belongs to circuit (1, 4), the one node 7 serves. It replaces the plain case
  // temperature name, which is why octl_case_temp and octl_hist_defrost_temp expect phrases 3546
  // and 3547.
  Db_putval(2, rf16_type, 1, 4);
  // The layout holds the fixed part of a name, including stage or input numbers, and a %s for each
  // phrase. A second number of 0 marks a layout with a single %s.
  struct Row {
    int kind, pnum, k2;
    const char* layout;
    unsigned first, second;
    int circuit_type;
  } rows[] = {
      {4, octl_case_temp, 0, "Dairy 3        %s", 3546, 0, 0},
      {4, octl_hist_defrost_temp, 0, "Dairy 3        %s", 3547, 0, 0},
      {4, octl_delta_case_temp, 0, "Dairy 3        %s", 1078, 0, 0},
      {4, octl_hist_super_heat, 0, "Dairy 3        %s", 3520, 0, 0},
      {4, octl_hist_super_heat_ref, 0, "Dairy 3        %s", 3519, 0, 0},
      {5, octl_rtc_current_value, 1, "East Roofto %s1 %s", 204, 1437, 0},
      {5, octl_rtc_current_value, 10, "East Roofto %s2 %s", 212, 3898, 0},
      {5, octl_rtc_current_value, 11, "East Roofto %s3 %s", 212, 2703, 0},
      {5, octl_rtc_current_value, 13, "East Roofto %s5 %s", 212, 3899, 0},
      {5, octl_rtc_current_value, 17, "East Roofto %s1 %s", 153, 1437, 0},
      {5, octl_rtc_current_value, 21, "East Roofto %-13.13s", 1787, 0, 0},
      {5, octl_rtc_current_value, 29, "East Roofto %s", 2711, 0, 0},
      {6, octl_emon_acc_kwh_daily, 0, "Dairy 3    %s", 990, 0, 0},
      {6, octl_emon_acc_kwh_hourly, 0, "Dairy 3    %s", 1729, 0, 0},
      {6, octl_emon_cur_kw, 0, "Dairy 3    %s", 919, 0, 0},
      {6, emon_wnp_pfavg, 0, "Dairy 3    %s", 2853, 0, 0},
      {6, emon_wnp_phase_voltage, 3, "Dairy 3    %s", 2804, 0, 0},
      {6, emon_wnp_phase_current, 2, "Dairy 3    %s", 2800, 0, 0},
      {11, octl_dm_current_value, 5, "Dairy 3        %s", 437, 0, 4},
      {12, 4000, 14, "East Roofto %s 1", 1638, 0, 0},
      {12, 4000, 41, "East Roofto %s", 2722, 0, 0},
      {13, 4000, 7, "Dairy 3        %s", 1996, 0, 5},
      {15, hvcr_nvooutsidetemp, 0, "East Roofto%.10s", 2722, 0, 0},
      {15, hvcr_nvodiscrete, 3, "East Roofto%.10s", 1363, 0, 0},
      // The suffixes that once read phrases of their own numbers.
      {4, octl_regulator_status, 0, "Dairy 3        %s", 3026, 0, 0},
      {4, octl_valve_od, 0, "Dairy 3        %s", 3770, 0, 0},
      {5, octl_rtc_current_value, 9, "East Roofto %s1 %s", 212, 3896, 0},
      {5, octl_rtc_current_value, 12, "East Roofto %s4 %s", 212, 3897, 0},
      {5, octl_rtc_current_value, 15, "East Roofto %s7 %s", 212, 3518, 0},
      {5, octl_rtc_current_value, 16, "East Roofto %s8 %s", 212, 3074, 0},
      {6, octl_emon_peak_kw, 0, "Dairy 3    %s", 2777, 0, 0},
      {6, emon_wnp_reactive_pwr, 0, "Dairy 3    %s", 2989, 0, 0},
      {6, emon_wnp_phase_frequency, 0, "Dairy 3    %s", 1558, 0, 0},
      {6, emon_wnp_total_pwr, 0, "Dairy 3    %s", 3647, 0, 0},
      {11, octl_dm_current_value, 4, "Dairy 3        %s", 3765, 0, 4},
      {11, octl_dm_current_value, 11, "Dairy 3        %s", 705, 0, 4},
      {11, octl_dm_current_value, 12, "Dairy 3        %s", 706, 0, 4},
      {11, octl_dm_current_value, 15, "Dairy 3        %s", 3077, 0, 4},
      {12, 4000, 1, "East Roofto %s", 1274, 0, 0},
      {12, 4000, 25, "East Roofto %s", 1464, 0, 0},
      {12, 4000, 33, "East Roofto %s", 3090, 0, 0},
      {12, 4000, 34, "East Roofto %s", 3088, 0, 0},
      {12, 4000, 39, "East Roofto %s", 1510, 0, 0},
      {13, 4000, 20, "Dairy 3        %s", 3488, 0, 5},
      {13, 4000, 31, "Dairy 3        %s", 1222, 0, 5},
      {15, hvcr_nvospacetemp, 0, "East Roofto%.10s", 3379, 0, 0},
      {15, hvcr_nvotemp1, 0, "East Roofto%.10s", 3525, 0, 0},
      {15, hvcr_nvotemp3, 0, "East Roofto%.10s", 864, 0, 0},
      {15, hvcr_nvoco2, 0, "East Roofto%.10s", 688, 0, 0},
      {15, hvcr_nvopress2, 0, "East Roofto%.10s", 753, 0, 0},
      {15, hvcr_nvodiscrete, 1, "East Roofto%.10s", 1509, 0, 0},
      {15, hvcr_nvodiscrete, 2, "East Roofto%.10s", 3042, 0, 0},
      {15, hvcr_nvodiscrete, 4, "East Roofto%.10s", 1476, 0, 0},
      {15, hvcr_nvodiscrete, 7, "East Roofto%.10s", 1644, 0, 0},
      {15, hvcr_nvodiscrete, 8, "East Roofto%.10s", 1645, 0, 0},
  };
  for (const Row& r : rows) {
    // Written for each row, so that a type 4 or 5 needed by kinds 11 and 13 does not carry over to
    // the next row.
    Db_putval(r.circuit_type, rfct_type, 1, 4);
    char want[64];
    // A layout with one %s ignores the extra argument, which snprintf allows. The empty text
    // stands in for number 0 so that no phrase is looked up for it.
    std::snprintf(want, sizeof want, r.layout, Get_phrase(r.first), r.second ? Get_phrase(r.second) : "");
    // Names end after 25 characters, so the expected text is cut the same way. After the 12
    // characters of "East Roofto " a translated phrase has 13 left. A shorter text keeps its own
    // earlier terminator and is not changed.
    want[25] = '\0';
    EXPECT_EQ(Name(r.kind, r.pnum, 7, r.k2), want) << r.kind << " " << r.pnum << " " << r.k2;
  }
}

// The steps build on each other, so their order matters: each setting on circuit (2, 5) changes
// the name that the one before it produced.
TEST_F(HistNames, CaseSensorNamesFollowTheCircuit) {
  Db_puts("Meat 1", octl_name, BPINDEX, 3);
  Db_putval(2, boot_octl_dim1, BPINDEX, 3);
  Db_putval(5, boot_octl_dim2, BPINDEX, 3);
  EXPECT_EQ(Name(4, octl_case_temp, 3), "Meat 1         Case Temp");
  Db_putval(2, rf16_type, 2, 5);
  EXPECT_EQ(Name(4, octl_case_temp, 3), "Meat 1         SysLiqIn");
  EXPECT_EQ(Name(4, octl_hist_defrost_temp, 3), "Meat 1         SysLiqOut");
  // The gas temperature name depends on the valve type in addition to the circuit type set above.
  Db_putval(2, rf16_valve_type, 2, 5);
  EXPECT_EQ(Name(4, octl_hist_gas_temp, 3), "Meat 1         Disch C");
  Db_puts("Coffin Left", rf16_ud_case_name, 2, 5);
  // Sensor name type 2 puts the case name entered by the user ahead of the "SysLiqIn" phrase. Ten
  // characters of it fit after the 15-character node column, so "Coffin Left" loses its last
  // letter.
  Db_putval(2, rf16_sensor_name_type, 2, 5);
  EXPECT_EQ(Name(4, octl_case_temp, 3), "Meat 1         Coffin Lef");
}

TEST_F(HistNames, EmptyNamesWhereTheNodeServesNoObject) {
  // The node does have a name, so the empty results below come from the missing unit or the
  // unsuitable circuit and not from a missing name.
  Db_puts("Node", octl_name, BPINDEX, 9);
  // Rooftop, unit controller and unit-controller relay without an HVAC unit.
  EXPECT_EQ(Name(5, octl_rtc_current_value, 9, 1), "");
  EXPECT_EQ(Name(12, 4000, 9, 2), "");
  EXPECT_EQ(Name(15, hvcr_nvoco2, 9), "");
  // Case controllers on a circuit of another type.
  Db_putval(1, boot_octl_dim1, BPINDEX, 9);
  Db_putval(1, boot_octl_dim2, BPINDEX, 9);
  // Kind 11 gets its names on circuit type 4 and kind 13 on type 5, as the rows of the tests above
  // show. Type 2 suits neither.
  Db_putval(2, rfct_type, 1, 1);
  EXPECT_EQ(Name(11, octl_dm_current_value, 9, 9), "");
  EXPECT_EQ(Name(13, 4000, 9, 1), "");
}

TEST_F(HistNames, GenericNodeWithoutDeviceSlot) {
  const std::string n = Name(16, octl_generic_value, 4, 0, 12);
  // Three characters, a colon and "not cfg" make 11. The first three are left unchecked. ASSERT
  // ends the test on a wrong length, because n[3] and substr(4) below need a text that long.
  ASSERT_EQ(n.size(), 11u);
  EXPECT_EQ(n[3], ':');
  EXPECT_EQ(n.substr(4), "not cfg");
}

TEST_F(HistNames, ParameterElementsAndCutAt25) {
  // A parameter number that is not known is shown between question marks.
  EXPECT_EQ(Name(255, 999, 1), "???999???");
  // A parameter without a name builder: its name and its index text.
  const std::string n = Name(255, hist_ldp_param_args, 12, 3);
  // The index text holds the parameter's two indexes, 12 and 3. The third key byte, 0, is not
  // shown.
  EXPECT_EQ(n, "hist_ldp_param_args 12 3");
  // Long names fill the columns and are cut after 25 characters.
  Db_puts("ABCDEFGHIJKLMNO", hvac_unit_name, 1);
  Db_putval(1, octl_rtc_ah_num, BPINDEX, 2);
  // The unit name fills its 11 columns, a space follows, and the suffix is padded to 13
  // characters. The trailing space is therefore part of the name and brings it to exactly 25.
  EXPECT_EQ(Name(5, octl_rtc_current_value, 2, 21), "ABCDEFGHIJK In. Enthalpy ");
  Db_putval(1, hvac_ct_ah_num, BPINDEX, 2);
  EXPECT_EQ(Name(12, 4000, 2, 38).size(), 25u);
  EXPECT_EQ(Name(12, 4000, 2, 38), "ABCDEFGHIJK Ngt Setbk Ovr");
  EXPECT_EQ(Name(12, 4000, 2, 9), "ABCDEFGHIJK Dehumidify 2");
  // A value number without a phrase is shown as the number itself.
  EXPECT_EQ(Name(12, 4000, 2, 60), "ABCDEFGHIJK 60");
}

TEST_F(HistNames, MarkerCells) {
  // Samples close to -2000000000 are markers for missing data, not measurements. The last row is a
  // number with no meaning of its own and falls back to the dashes of -2000000002.
  struct Row {
    int32_t v;
    const char* cell;
  } rows[] = {{-2000000005, " Susp"}, {-2000000004, " OffLn"}, {-2000000003, " *****"},
              {-2000000002, " -----"}, {-2000000001, ""},      {-2000000099, " -----"}};
  for (const Row& r : rows) {
    char out[HIST_CELL_SIZE];
    EXPECT_EQ(std::string(Format_hist_marker_cell(out, r.v)), r.cell) << r.v;
  }
  // The same markers must also be recognised on the way through the full cell formatter. Otherwise
  // a numeric point with the width limit would show them as -9999.
  Point(3, 255, 4889, 15, DT_FLOAT2);
  EXPECT_EQ(Cell(3, -2000000002, 1), " -----");
  EXPECT_EQ(Cell(3, -2000000001, 1), "");
  // A line whose data point is not configured.
  EXPECT_EQ(Cell(4, 100, 1), " -----");
}

TEST_F(HistNames, NumberCellsWithAndWithoutTheWidthLimit) {
  // Samples of point 1 are in tenths, so 725 reads 72.5. Point 2 below holds whole numbers, so 42
  // stays 42.
  Point(1, 255, 4889, 15, DT_FLOAT2);
  Point(2, 255, 4889, 4, DT_INT);
  // With w = 1 a number must fit five characters. 123456 on point 1 is 12345.6, which loses its
  // decimal and rounds to 12346. 1234567 is 123456.7, too large even then, and becomes the limit
  // 99999. The negative limit is -9999, since the sign takes a place. With w = 0 the number is
  // written in full.
  struct Row {
    int n;
    int32_t v;
    int w;
    const char* cell;
  } rows[] = {
      {1, 725, 1, " 72.5"},          {1, -15, 1, " -1.5"},        {1, 123456, 1, "12346"},
      {1, 123456, 0, "12345.6"},     {1, 1234567, 1, "99999"},    {1, -123456, 1, "-9999"},
      {1, -99994, 1, "-9999"},       {2, 42, 1, "   42"},         {2, 123456, 1, "99999"},
      {2, 123456, 0, "123456"},      {2, -10000, 1, "-9999"},     {2, -9999, 1, "-9999"},
  };
  for (const Row& r : rows) EXPECT_EQ(Cell(r.n, r.v, r.w), r.cell) << r.n << " " << r.v << " " << r.w;
}

TEST_F(HistNames, OnOffListAndStatusCells) {
  Point(1, 0, digi_current_value, 0, DT_BOOL, 1);
  EXPECT_EQ(Cell(1, 1, 1), "On");
  EXPECT_EQ(Cell(1, 0, 1), "Off");
  // A list value is shown as the text of its entry. 250 is beyond the list of circuit types and
  // gives "Error".
  Point(2, 255, rfct_type, 0, DT_BLIST, 1, 1);
  EXPECT_EQ(Cell(2, 250, 1), "Error");
  Point(3, 4, octl_16_current_value, 0, DT_BYTE, 5, 1);
  EXPECT_EQ(Cell(3, 0x09, 1), "FnDly");
  // 0x29 is 0x09 with 0x20 added, and the text changes from "FnDly" to "CsOff": the added bit
  // takes precedence. With no bit set, as in the next check, the cell falls back to the
  // right-aligned number.
  EXPECT_EQ(Cell(3, 0x29, 1), "CsOff");
  EXPECT_EQ(Cell(3, 0x00, 1), "    0");
  Point(4, 11, octl_dm_current_value, 0, DT_WORD, 5, 7);
  EXPECT_EQ(Cell(4, 0x100, 1), "OffLn");
  // 0x102 still contains the 0x100 that reads "OffLn" by itself, but the defrost state wins. These
  // values need the word type, as they don't fit a byte.
  EXPECT_EQ(Cell(4, 0x102, 1), "Dfrst");
}

TEST_F(HistNames, UnitLabels) {
  // This check must come before point 1 is defined: an unconfigured point leaves the caller's
  // buffer as it was.
  EXPECT_EQ(Label(1), "unchanged");
  Point(1, 2, anlg_current_value, 2, DT_F2DEGF, 1);
  Db_putval(3, syst_mmiunits_temp);
  EXPECT_EQ(Label(1), Get_phrase(1258));   // degrees F
  // The label follows the display setting at the time of the call, so the same data point changes
  // from F to C without being defined again.
  Db_putval(4, syst_mmiunits_temp);
  EXPECT_EQ(Label(1), Get_phrase(1259));   // degrees C
  Point(2, 16, octl_generic_value, 15, DT_FLOAT2, 4, 0, 1);
  // A configured point without a unit gets a single space, not an empty text. The power factor
  // below does the same.
  EXPECT_EQ(Label(2), " ");
  Point(3, 6, emon_wnp_phase_voltage, 2, DT_FLOAT2, 1, 1);
  EXPECT_EQ(Label(3), "V");
  Point(4, 6, emon_wnp_pfavg, 2, DT_FLOAT2, 1);
  EXPECT_EQ(Label(4), " ");
  Point(5, 255, rfsg_current_capacity, 15, DT_FLOAT4, 1);
  Db_putval(2, rfsg_capacity_type, 1);
  EXPECT_EQ(Label(5), "kW");
  // The percentage setting overrides the capacity type, which is still 2 from the kW check above.
  Db_putval(1, rfsg_capacity_as_percentage);
  EXPECT_EQ(Label(5), "%");
}

namespace {
// Index n of kind `kind` gets point number num (0: allocated without an address).
void Allocate(int kind, int n, int num) { Db_raw_put(Db_pidx(Bp_kind[kind].pnum[0]), n - 1, num); }
// Status number and text are returned as a pair so that one comparison covers both.
std::pair<int, std::string> Online(int k, int n) {
  char out[HIST_CELL_SIZE];
  const int s = Format_online_status(out, k, n);
  return {s, out};
}
}  // namespace

TEST_F(HistNames, OnlineStatusOfBoardPoints) {
  using R = std::pair<int, std::string>;
  // A sensor input (kind 2) at board 5, point 1, received as a broadcast.
  Allocate(2, 5, 305);
  // The node is online and stays so through the receive checks below. They show that a received
  // point takes its status from dbsy_point_status_rcv instead, under the index 5 of the input.
  Db_putval(1, dbsy_node_status, 3, 5);
  EXPECT_EQ(Online(2, 5), R(1, "Online"));
  Db_putval(2, anlg_bcast, BPINDEX, 5);
  Db_putval(0, dbsy_point_status_rcv, 1, 5);
  EXPECT_EQ(Online(2, 5), R(0, "Rec/Off"));
  Db_putval(1, dbsy_point_status_rcv, 1, 5);
  EXPECT_EQ(Online(2, 5), R(1, "Receive"));
  // Back to 1, the input sends its value rather than receiving it. The node's own status counts
  // again, so start-up (2) gives "Sen/Sta".
  Db_putval(1, anlg_bcast, BPINDEX, 5);
  Db_putval(2, dbsy_node_status, 3, 5);
  EXPECT_EQ(Online(2, 5), R(2, "Sen/Sta"));
  // A case controller (kind 4) at address 12 in defrost.
  Allocate(4, 3, 12);
  // The node status is found by the address, 12, while the regulator status below is found by the
  // controller's index, 3. Swapping the two would read another controller.
  Db_putval(1, dbsy_node_status, 5, 12);
  Db_putval(4, octl_regulator_status, BPINDEX, 3);
  EXPECT_EQ(Online(4, 3), R(1, "Defrost"));
  Db_putval(2, dbsy_node_status, 5, 12);
  EXPECT_EQ(Online(4, 3), R(2, "Def/Sta"));
  // Defrost is cleared first so that the text depends on the node status alone. The status 7 is
  // returned unchanged with the text "Error".
  Db_putval(0, octl_regulator_status, BPINDEX, 3);
  Db_putval(7, dbsy_node_status, 5, 12);
  EXPECT_EQ(Online(4, 3), R(7, "Error"));
  // A module of a second-generation I/O node and a calculated point.
  Allocate(0, 2, 2305);   // node 5, module 3, point 2
  // The status belongs to the module, so the row is node 5, module 3. The point's position on the
  // module plays no part.
  Db_putval(0, dbsy_node_status_rco, 5, 3);
  EXPECT_EQ(Online(0, 2), R(0, "Offline"));
  Allocate(2, 9, 65007);
  // Point numbers above 65000 are calculated points: 65007 - 65000 = 7 is the row of their status
  // table.
  Db_putval(1, dbsy_point_status_cal, 7);
  EXPECT_EQ(Online(2, 9), R(1, "Online"));
  // A point without an address.
  Allocate(2, 6, 0);
  EXPECT_EQ(Online(2, 6), R(0, "Config"));
}

TEST_F(HistNames, DurationsAndLoadShedState) {
  char out[HIST_CELL_SIZE];
  EXPECT_STREQ(Format_hhmmss(out, 3661), "01:01:01");
  // 360000 seconds are 100 hours. The hours grow to three digits instead of starting again at 0.
  EXPECT_STREQ(Format_hhmmss(out, 360000), "100:00:00");
  EXPECT_STREQ(Format_hhmmss(out, 59), "00:00:59");
  Db_putval(2, lshd_syst_state, 1);
  EXPECT_EQ(Get_lshd_syst_state(), 2);
}

TEST_F(HistNames, DataPointsByObject) {
  // A compressor discharge temperature of suction group 2, compressor 3.
  Point(1, 255, rfcp_dsch_temp, 2, DT_F2DEGF, 2, 3);
  // The first argument counts data points from 0, so 0 is the point defined as 1 above. The same
  // shift holds for the case, HVAC and lighting checks below.
  EXPECT_EQ(Is_rack_history_point(0, 1, 31, 1, 2, 3), 1);
  EXPECT_EQ(Is_rack_history_point(0, 1, 31, 1, 2, 4), 0);
  EXPECT_EQ(Is_rack_history_point(0, 1, 31, 1, 1, 3), 0);
  EXPECT_EQ(Is_rack_history_point(0, 2, 31, 1, 2, 3), 0);   // not in list 2
  EXPECT_EQ(Is_rack_history_point(0, 2, 30, 1, 2, 0), 1);   // the group view: every compressor
  EXPECT_EQ(Is_rack_history_point(0, 2, 30, 1, 3, 0), 0);
  // A case temperature through the sensor input it is assigned to.
  Point(2, 2, anlg_current_value, 2, DT_F2DEGF, 4);
  // The data point itself knows just sensor input 4. These four values assign that input to
  // rfct_case_temp with the indexes 1, 2, 3, and the check matches against those indexes rather
  // than the data point's own key.
  Db_putval(rfct_case_temp, boot_anlg_pnum, BPINDEX, 4);
  Db_putval(1, boot_anlg_dim1, BPINDEX, 4);
  Db_putval(2, boot_anlg_dim2, BPINDEX, 4);
  Db_putval(3, boot_anlg_dim3, BPINDEX, 4);
  EXPECT_EQ(Is_case_history_point(1, 1, 1, 1, 2, 3, 0), 1);
  EXPECT_EQ(Is_case_history_point(1, 1, 1, 1, 2, 4, 0), 0);
  EXPECT_EQ(Is_case_history_point(1, 2, 1, 1, 2, 3, 0), 0);
  EXPECT_EQ(Is_case_history_point(1, 1, 10, 1, 2, 3, 0), 0);   // type 10 has no points
  // The outside enthalpy is not per unit: it belongs to every unit's damper view.
  Point(3, 255, hvac_outside_enthalpy, 2, DT_FLOAT2, 0);
  EXPECT_EQ(Is_hvac_history_point(2, 2, 45, 1), 1);
  EXPECT_EQ(Is_hvac_history_point(2, 2, 45, 5), 1);
  EXPECT_EQ(Is_hvac_history_point(2, 1, 45, 5), 0);
  Point(4, 255, hvac_zone_temp, 2, DT_F2DEGF, 3, 1);
  EXPECT_EQ(Is_hvac_history_point(3, 1, 41, 3), 1);
  EXPECT_EQ(Is_hvac_history_point(3, 1, 41, 2), 0);
  EXPECT_EQ(Is_hvac_history_point(3, 2, 41, 3), 0);
  // A burglar override belongs to every zone; a dimmer only to its own, on the zone view.
  Point(5, 255, lite_burglar_override, 0, DT_BYTE, 2);
  // The override was recorded with key 2 but is still found for zone 7, because its key is not
  // compared with the zone.
  EXPECT_EQ(Is_lite_history_point(4, 1, 62, 7), 1);
  Point(6, 255, lite_dimmer, 0, DT_BYTE, 2);
  EXPECT_EQ(Is_lite_history_point(5, 1, 61, 2), 1);
  EXPECT_EQ(Is_lite_history_point(5, 1, 61, 3), 0);
  EXPECT_EQ(Is_lite_history_point(5, 1, 62, 2), 0);
  // An unconfigured data point belongs nowhere.
  EXPECT_EQ(Is_lite_history_point(9, 1, 61, 2), 0);
}
