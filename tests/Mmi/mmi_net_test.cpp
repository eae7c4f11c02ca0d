// Point lists and networked controllers at the panel: analog values and raw readings, relay states
// with their overrides, address and node-count fields, the value columns of controller lists, the
// door-controller detail fields, pack names and the SNMP status block of a scanned controller.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_net : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    bdpt_list_len = 0;
  }
  // Field with b and o on row 1 of the point list (list_bpindex) or of the selection list.
  void Field(int b, int o = 1, int p = 0) {
    field.b = uint16_t(b);
    field.o = uint16_t(o);
    field.p = uint16_t(p);
    field.N = 1;
    Mmi_value_register = Mmi_value_reg{};
  }
  std::string Text(unsigned code) {
    field.t = FT_ST;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    return Mmi_value_register.text;
  }
  int Value(unsigned code) {
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    return Mmi_whole(Mmi_value_register);
  }
  Variable_field field;
};

// ---- Analog points -----------------------------------------------------------------------------------
// A pressure reading shows one decimal and the display's pressure unit; a ppm reading ten times its
// value as an integer; a point of the selection list reads the same as one of the point list.
TEST_F(Mmi_net, AnalogValueByUnit) {
  int psi = Point(rfsg_sctn_psi, 1);
  Db_putval(6, anlg_value_type, BPINDEX, psi);  // a pressure sensor
  Db_putfval(50.0f, anlg_current_value, BPINDEX, psi);
  Db_putval(psi, list_bpindex, 1);
  Field(1);
  EXPECT_EQ(Text(5998), " 50.0psi");
  Db_putval(2, syst_mmiunits_pres);
  EXPECT_NE(Text(5998).find("Bar"), std::string::npos) << Mmi_value_register.text;
  Db_putval(1, syst_mmiunits_pres);
  bdpt_list[0] = Selection_entry{0, rfsg_sctn_psi, 1, 1, 1, 0, 0};
  bdpt_list_len = 1;
  Field(0);
  EXPECT_EQ(Text(5998), " 50.0psi");
  // A ppm sensor.
  Db_putval(25, anlg_value_type, BPINDEX, psi);
  Db_putfval(4.2f, anlg_current_value, BPINDEX, psi);
  Field(1);
  EXPECT_EQ(Text(5998), "42ppm");
  // A row beyond the selection list reads nothing.
  Field(0, 2);
  EXPECT_EQ(Text(5998), "  0.0");
}

TEST_F(Mmi_net, AnalogRawInput) {
  int pt = Point(rfsg_sctn_psi, 1);
  Db_putval(pt, list_bpindex, 1);
  Field(1, 1, anlg_calibration);
  struct Case {
    int legacy, type;
    float raw;
    const char* shown;
  } cases[] = {
      {0, 50, 0.0f, "N/A"}, {0, 50, 12.5f, "0012.5R"}, {0, 6, 3.2f, "0003.2V"}, {0, 1, 99.0f, "0099.0R"},
      {1, 36, 250.0f, "002.50V"}, {1, 6, 3.2f, "0003.2V"}, {2, 52, -1.0f, "N/A"},
  };
  // The board family is switched under the assigned point (its write action refuses that).
  Db_set_write_action(Db_pidx(ecio_legacy_iotype), [](Db_store_req*) { return int(AOK); });
  for (const Case& c : cases) {
    Db_putval(c.legacy, ecio_legacy_iotype);
    Db_putval(c.type, anlg_value_type, BPINDEX, pt);
    Db_putfval(c.raw, anlg_calibration, BPINDEX, pt);
    EXPECT_EQ(Text(6003), c.shown) << c.legacy << " " << c.type;
  }
  Db_set_write_action(Db_pidx(ecio_legacy_iotype), nullptr);
}

// ---- Relay outputs --------------------------------------------------------------------------------------
TEST_F(Mmi_net, RelayStatesAndWhoHoldsTheCursor) {
  int ro = Point(rfcp_outp, 1, 1);
  Db_putval(ro, list_bpindex, 1);
  struct Case {
    int on, status;
    int value;
    const char* shown;
    bool cursor;
  } cases[] = {
      {1, 0, 4, "Auto-On", true},       {0, 0, 3, "Auto-Off", true},     {1, 3, 4, "On (Shutdown)", false},
      {0, 3, 3, "Off (Shutdown)", false}, {1, 1, 4, "On (Locked)", true}, {0, 1, 3, "Off (Locked)", true},
  };
  for (const Case& c : cases) {
    Db_putval(c.on, digi_current_value, BPINDEX, ro);
    Db_putval(c.status, digi_override_status, BPINDEX, ro);
    Field(1);
    EXPECT_EQ(Text(6001), c.shown) << c.on << c.status;
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value);
    EXPECT_EQ(field.N != 0, c.cursor) << c.on << c.status;
  }
  // A manual override from the remote side: the cursor skips the field.
  Db_putval(2, digi_override_status, BPINDEX, ro);
  Db_putval(6, digi_rco_ro_override_status, BPINDEX, ro);
  Field(1);
  EXPECT_EQ(Text(6001), "Remote On");
  EXPECT_EQ(field.N, 0);
  Db_putval(7, digi_rco_ro_override_status, BPINDEX, ro);
  Field(1);
  EXPECT_EQ(Text(6001), "Remote Off");
  // A local manual override keeps the cursor and shows 1 on / 2 off.
  Db_putval(0, digi_rco_ro_override_status, BPINDEX, ro);
  Db_putval(1, digi_current_value, BPINDEX, ro);
  Field(1);
  EXPECT_EQ(Value(6001), 1);
  EXPECT_EQ(field.N, 1);
}

// ---- Addresses and node counts ---------------------------------------------------------------------------
TEST_F(Mmi_net, AddressFieldsAndNodeCounts) {
  // A circuit row shows its circuit number.
  Db_putval(1, list_type, 1);
  Db_putval(7, list_circ, 1);
  Field(0, 1, rfgn_addr);
  EXPECT_EQ(Value(6006), 7);
  // An unassigned address field shows its phrase and is skipped by the cursor; an assigned one is not.
  field.phrase = 2468;
  field.t = FT_ST;
  Field(0, 1, rfgn_addr);
  Run_get_code(6012);
  EXPECT_EQ(field.N, 0);
  EXPECT_STREQ(Mmi_value_register.text, Get_phrase(2468));
  Point(rfgn_addr, 1, 1, 1);
  Field(0, 1, rfgn_addr);
  Run_get_code(6012);
  EXPECT_EQ(field.N, 1);
  Run_get_code(6007);
  EXPECT_GT(Mmi_whole(Mmi_value_register), 0);
  // Free node slots.
  struct Case {
    int o, total, calc, nodes, free;
  } cases[] = {{1, 162, 0, 0, 0}, {1, 10, 0, 0, 152}, {3, 0, 96, 0, 0}, {3, 0, 4, 0, 92}, {0, 0, 0, 162, 0}, {2, 0, 0, 5, 157}};
  for (const Case& c : cases) {
    Db_putval(c.total, dbsy_board_count_total);
    Db_putval(c.calc, dbsy_board_count, 23);
    Db_putval(c.nodes, ndb_no_nodes, 1);
    Field(0, c.o);
    EXPECT_EQ(Value(6013), c.free) << c.o;
  }
}

// ---- Controller list columns -------------------------------------------------------------------------------
// A listed controller that is not assigned shows the unassigned mark; an assigned drive its output.
TEST_F(Mmi_net, ControllerColumnsOfUnassignedAndAssignedNodes) {
  Db_putval(1, list_mmi_bp, 1);
  Db_putval(0, list_mmi_bp, 2);
  Field(8);
  for (unsigned code : {6018u, 6031u, 6032u, 6034u, 6035u, 6036u, 6037u}) EXPECT_EQ(Text(code), "*    ") << code;
  EXPECT_EQ(Text(6033), "err");
}

// ---- Door controller ----------------------------------------------------------------------------------------
TEST_F(Mmi_net, DoorControllerOfflineAndNoValue) {
  int node = Point(rfdc_addr, 1, 1, 1);
  for (int32_t& d : cur_dim) d = 1;
  for (int o : {1, 2, 3, 9}) {
    Field(0, o);
    EXPECT_EQ(Text(6023), "** ") << o;
  }
  EXPECT_EQ(Text(6022), "** ");
  // Words with no value show "N/A"; a value in tenths of a degree shows one decimal.
  uint8_t temps[DB_MAX_ELEM_SIZE] = {};
  temps[0] = 0xFF, temps[1] = 0x7F;       // word 1: no value
  temps[2] = 0x52, temps[3] = 0x01;       // word 2: 33.8
  Db_puta(temps, octl_dc_system_temps, BPINDEX, node);
  Field(0, 1);
  EXPECT_EQ(Text(6024), Get_phrase(2365));
  EXPECT_EQ(Text(6025), "");
  Field(0, 2);
  EXPECT_EQ(Text(6024), "33.8");
}

// ---- SNMP status block ---------------------------------------------------------------------------------------
// A controller the node tables do not hold shows 0 or nothing, except its own LON address.
TEST_F(Mmi_net, SnmpBlockOfAnUnknownController) {
  Db_putval(1, smgt_tqc_show_idx);
  Db_putval(77, smgt_tqc_lon_address, 1);
  ASSERT_LT(Find_tqc_node(77), 0);
  field.t = FT_ST;
  for (unsigned code = 6421; code <= 6436; ++code) {
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    bool text = code == 6422 || code == 6423 || code == 6424 || code == 6427;
    if (text) EXPECT_STREQ(Mmi_value_register.text, "") << code;
    else EXPECT_EQ(Mmi_whole(Mmi_value_register), code == 6425 ? 77 : 0) << code;
  }
}

// ---- Pack names -------------------------------------------------------------------------------------------------
TEST_F(Mmi_net, PackNames) {
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Field(0, 1);
  EXPECT_EQ(Text(6411), Get_phrase(839));  // no oil type text
  Db_puts("Low temp", refr_oil_type, 1);
  EXPECT_EQ(Text(6411), "Low temp");
  Db_putval(1, refr_pack_enable, 1);
  int node = Point(rfgn_pack, 1);
  Db_puts("Pack A", octl_description, BPINDEX, node, 1);
  EXPECT_EQ(Text(6411), "Pack A");
  Field(0, 5);  // no such rack
  EXPECT_NE(Text(6411).find("(SG)"), std::string::npos);
}

// ---- Calculated-point puts ---------------------------------------------------------------------------------
// A formula line's token and operand word (bytes 0, 2 and 3) of point 1, line 1.
struct Line_bytes {
  int token, operand;
};
Line_bytes Formula_line() {
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  Db_geta(rec, cal_formula_line, 1, 1);
  return {rec[0], int16_t(rec[2] | rec[3] << 8)};
}
void Put_cell(int column, int32_t integer, double real, bool is_real) {
  Variable_field f{};
  f.b = uint16_t(column);
  f.o = 1;
  global_v_fld = &f;
  Mmi_value_register = Mmi_value_reg{};
  if (is_real) Mmi_set_real(Mmi_value_register, real), Mmi_set_kind(Mmi_value_register, 0x201);
  else Mmi_set_whole(Mmi_value_register, integer), Mmi_set_kind(Mmi_value_register, 0x100);
  Run_put_code(6653);
}

TEST_F(Mmi_net, CalculatedPointCellsAreChecked) {
  for (int32_t& d : cur_dim) d = 1;
  Put_cell(1, 76, 0, false);
  EXPECT_EQ(Formula_line().token, 75) << "76 is entered as 75";
  Put_cell(1, 201, 0, false);
  EXPECT_EQ(Formula_line().token, 75) << "an operand code is no line token";
  Put_cell(1, 101, 0, false);
  ASSERT_EQ(Formula_line().token, 101);
  struct Case {
    int token;
    double real;
    int32_t integer;
    bool is_real;
    int stored;
  } cases[] = {
      {101, 12.34, 0, true, 123}, {101, -12.36, 0, true, -124}, {107, 0, 40000, false, 32767},
      {114, 0, 1200, false, 1200}, {114, 0, 2400, false, 1200}, {121, 0, 41, false, 1200}, {121, 0, 40, false, 40},
  };
  for (const Case& c : cases) {
    uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
    Db_geta(rec, cal_formula_line, 1, 1);
    rec[0] = uint8_t(c.token);
    Db_puta(rec, cal_formula_line, 1, 1);
    Put_cell(3, c.integer, c.real, c.is_real);
    EXPECT_EQ(Formula_line().operand, c.stored) << c.token << " " << c.real << " " << c.integer;
  }
  global_v_fld = &field;
}

TEST_F(Mmi_net, CalculatedPointUnitsAndStyle) {
  for (int32_t& d : cur_dim) d = 1;
  struct Case {
    int pnum;
    int32_t before, entered, stored;
  } cases[] = {{cal_formula_units, 10, 29, 24}, {cal_formula_units, 10, 6, 5}, {cal_formula_units, 4, 10, 10},
               {cal_formula_units, 10, 33, 10}, {cal_formula_style, 41, 4, 41}};
  for (const Case& c : cases) {
    Db_putval(c.before, c.pnum, 1);
    Field(0, 0, c.pnum);
    Mmi_set_whole(Mmi_value_register, c.entered);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(6652);
    EXPECT_EQ(Db_getval(c.pnum, 1), c.stored) << c.pnum << " " << c.entered;
  }
}

// ---- Screen choosers ----------------------------------------------------------------------------------------
TEST_F(Mmi_net, StatusScreenByEvaporatorType) {
  struct Case {
    int type, rf16;
    unsigned link;
  } cases[] = {{0, 0, 7130}, {1, 0, 7136}, {2, 2, 7307}, {2, 0, 7123}, {3, 0, 0}, {4, 0, 7131}, {5, 0, 7149}, {9, 0, 4321}};
  for (const Case& c : cases) {
    current_evaporator = 1;
    Evap_list[1] = Evap_list_entry{uint8_t(c.type), 1, 2, 1, 0};
    Db_putval(c.rf16, rf16_type, 1, 2);
    field.link = 4321;
    Run_put_code(6567);
    EXPECT_EQ(field.link, c.link) << c.type;
    EXPECT_EQ(cur_dim[DK_CT], 2);
  }
  // The communications menu needs a node address of its own.
  field.link = 4321;
  this_74_addr = 0;
  Run_put_code(6633);
  EXPECT_EQ(field.link, 4321);
  this_74_addr = 3;
  Run_put_code(6633);
  EXPECT_EQ(field.link, 7623);
  this_74_addr = 0;
}

// A panel row reads breaker 1 of the panel the list noted for it; a row whose panel is unknown or
// outside the panel table shows the unassigned mark.
TEST_F(Mmi_net, LightPanelRowsReadTheirOwnPanel) {
  Point(lite_panel_addr, 1);
  Point(lite_ch_addr, 1);
  Db_putval(1, lite_powerlink_state, 1, 1);
  Db_putval(0, lite_cutler_state, 1, 1);
  Run_init_code(8163);
  ASSERT_EQ(Db_getval(list_count), 2);
  struct Case {
    int row, panel;
    const char* text;
  } cases[] = {{1, 1, "On"}, {2, 1, "Off"}, {2, 6, "*    "}, {1, 9, "*    "}, {1, 0, "*    "}};
  for (const Case& c : cases) {
    Db_putval(c.panel, list_arg1, c.row);
    Field(0, c.row);
    EXPECT_EQ(Text(6038), c.text) << c.row << " " << c.panel;
  }
  Field(0, 3);
  EXPECT_EQ(Text(6038), "*    ");
}

// ---- Service puts --------------------------------------------------------------------------------------------
void Put_real(unsigned code, double v) {
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_real(Mmi_value_register, v);
  Mmi_set_kind(Mmi_value_register, 0x201);
  Run_put_code(code);
}
void Put_int(unsigned code, int32_t v) {
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_whole(Mmi_value_register, v);
  Mmi_set_kind(Mmi_value_register, 0x100);
  Run_put_code(code);
}

// The cooling, heat-recovery and heating setpoints keep their order by the stages the unit has.
TEST_F(Mmi_net, CtechSetpointsKeepTheirOrder) {
  cur_dim[DK_AH] = 1;
  const int sp = hvac_ct_occupied_setpoint;
  struct Case {
    const char* what;
    int heat_stages, o;
    double entry;
    float cool, recovery, heat;  // after the entry, starting from 25, 22, 19
  } cases[] = {
      {"no stages: cooling lowers both", 0, 2, 20, 20, 19, 18},
      {"heating stages: cooling too close to heating is refused", 1, 2, 20, 25, 22, 19},
      {"heating stages: cooling pushes heat recovery", 1, 2, 21.5f, 21.5f, 20.5f, 19},
      {"no stages: heating raises both", 0, 5, 24, 26, 25, 24},
      {"heating above its range", 0, 5, 149, 25, 22, 19},
  };
  for (const Case& c : cases) {
    Db_putfval(25, sp, 1, 2);
    Db_putfval(22, sp, 1, 4);
    Db_putfval(19, sp, 1, 5);
    Db_putval(c.heat_stages, hvht_num_of_aux_heat_stages, 1);
    Field(0, c.o, sp);
    Put_real(6785, c.entry);
    EXPECT_FLOAT_EQ(Db_getfval(sp, 1, 2), c.cool) << c.what;
    EXPECT_FLOAT_EQ(Db_getfval(sp, 1, 4), c.recovery) << c.what;
    EXPECT_FLOAT_EQ(Db_getfval(sp, 1, 5), c.heat) << c.what;
  }
}

// An output override sets or clears the active and on bits of the node's record; an output that
// may not be overridden keeps its record whatever is entered.
TEST_F(Mmi_net, CtechOutputOverride) {
  cur_dim[DK_AH] = 1;
  int node = Point(hvac_ct_addr, 1);
  auto rec = [&] {
    std::vector<uint8_t> r(DB_MAX_ELEM_SIZE + 1);
    Db_geta(r.data(), hvac_ct_nvostatus, BPINDEX, node);
    return r;
  };
  struct Case {
    int output, value;
    uint8_t active, on;  // the output's bits after the entry (output 10: byte 1, bit 1)
  } cases[] = {{10, 1, 0x02, 0x02}, {10, 2, 0x02, 0x00}, {10, 3, 0x02, 0x00}, {10, 0, 0x00, 0x00}};
  for (const Case& c : cases) {
    Field(0, c.output);
    Put_int(6781, c.value);
    std::vector<uint8_t> r = rec();
    EXPECT_EQ(r[10], c.active) << c.value;
    EXPECT_EQ(r[13], c.on) << c.value;
  }
  std::vector<uint8_t> r = rec();
  r[16] = 0x02;  // output 10 may not be overridden
  Db_puta(r.data(), hvac_ct_nvostatus, BPINDEX, node);
  Field(0, 10);
  Put_int(6781, 1);
  EXPECT_EQ(rec(), r);
}

// The gas valve's relay goes manual with its modulating output and is on while that output's
// manual value is above 0.
TEST_F(Mmi_net, GasValveAutoManual) {
  cur_dim[DK_AH] = 1;
  int relay = Point(hvht_gas_valve, 1);
  int output = Point(hvht_gas_valve_vo, 1);
  Db_putval(40, anlg_override_value, BPINDEX, output);
  Field(0, 0);
  Put_int(6830, 1);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, output), 2);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, relay), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, relay), 1);
  Put_int(6830, 0);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, output), 0);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, relay), 0);
}

// ---- Owner tables and miscellaneous lists -------------------------------------------------------------------
// The compressor-module list notes which suction group and compressor use each listed module.
TEST_F(Mmi_net, ModuleAndDriveOwners) {
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(1, refr_num_of_sctn_groups);
  int module = Point(rfcp_bitz, 1, 2);
  Rebuild_bdpt_tables();
  cur_dim[DK_RK] = 1;
  Run_init_code(8046);
  ASSERT_EQ(bdpt_list_len, 1);
  EXPECT_EQ(Db_getval(list_mmi_bp, 2), module);
  EXPECT_EQ(Evap_list[1].sg, 1);
  EXPECT_EQ(Evap_list[1].evap, 2);
  EXPECT_EQ(flds_per_page, 12);
}

// A miscellaneous list takes the array's rows 1..count with their array index; a single-element
// screen the context's element and leaves paging to the screen record.
TEST_F(Mmi_net, MiscellaneousPointLists) {
  static const uint8_t no_fields[1] = {0};
  Screen_record rec{};
  rec.fixed = no_fields;
  rec.variable = no_fields;
  rec.group = 11;
  current_screen.screen = &rec;
  for (int i = 1; i <= 3; ++i) Point(mis_ro, i);
  Db_putval(3, mis_ro_count);
  struct Case {
    int number, per_page, count, first_index;
  } cases[] = {{102, 8, 3, 1}, {202, 10, 3, 1}, {107, 0, 1, 2}};
  cur_dim[DK_MISRO] = 2;
  for (const Case& c : cases) {
    rec.number = uint16_t(c.number);
    flds_per_page = 99;
    Run_init_code(8145);
    EXPECT_EQ(flds_per_page, c.per_page) << c.number;
    EXPECT_EQ(bdpt_list_len, c.count) << c.number;
    EXPECT_EQ(Db_getval(list_mmi_bp, 2), Db_getval(mis_ro, c.first_index)) << c.number;
    EXPECT_EQ(Db_getval(list_arg1, 2), c.first_index) << c.number;
  }
  rec.group = 8;
  flds_per_page = 99;
  Run_init_code(8145);
  EXPECT_EQ(flds_per_page, 99) << "other groups are left alone";
  current_screen.screen = nullptr;
}

// ---- Case states, scan results and device names -----------------------------------------------------------
TEST_F(Mmi_net, StateTextsWithMinutes) {
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 2;
  struct Case {
    unsigned code;
    int pnum, state;
    std::string text;
  } cases[] = {
      {6488, rfct_clean_oi_active, 4, std::string(Get_list_phrase(LIS_MONITOR_INHIBIT, 4)) + " 12 min"},
      {6488, rfct_clean_oi_active, 3, Get_list_phrase(LIS_MONITOR_INHIBIT, 3)},
      {6488, rfct_clean_oi_active, 0, ""},
      {6489, rfct_mon_pt_alrm_inhibit, 4, std::string(Get_list_phrase(LIS_MONITOR_INHIBIT, 4)) + " 12 min"},
      {6489, rfct_mon_pt_alrm_inhibit, 1, Get_list_phrase(LIS_MONITOR_INHIBIT, 1)},
  };
  for (const Case& c : cases) {
    Db_putval(c.state, c.pnum, 1, 2);
    Db_putval(12, rfct_mmi_disp_timer, 1, 2);
    Field(0, 0);
    EXPECT_EQ(Text(c.code), c.text) << c.code << " " << c.state;
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.state);
  }
}

// A detected node shows its address; selected without a confirming second address it is marked.
TEST_F(Mmi_net, ScannedNodeAddresses) {
  const int32_t ip = 10 << 24 | 5;
  struct Case {
    int32_t first, second;
    int selected;
    const char* text;
  } cases[] = {{ip, 0, 1, "10.0.0.5 (?)"}, {ip, ip, 1, "10.0.0.5"}, {ip, 0, 0, "10.0.0.5"}, {0, 0, 1, "Not found"}};
  for (const Case& c : cases) {
    Db_putval(c.first, smgt_tqc_detected_ip, 3, 1);
    Db_putval(c.second, smgt_tqc_detected_ip, 3, 2);
    Db_putval(c.selected, smgt_tqc_select_node, 3);
    Field(0, 3);
    EXPECT_EQ(Text(6420), c.text) << c.first << " " << c.second << " " << c.selected;
  }
  Field(0, 3);
  EXPECT_EQ(Text(6419), "X");
}

TEST_F(Mmi_net, DeviceWithoutMainSwitch) {
  cur_dim[DK_DFILE] = 0;
  Field(0, 1);
  EXPECT_EQ(Text(6414), "not cfg");
  cur_dim[DK_DFILE] = 11;
  EXPECT_EQ(Text(6414), "not cfg");
}

// ---- Conditions -----------------------------------------------------------------------------------------------
TEST_F(Mmi_net, SiteConditions) {
  struct Case {
    const char* what;
    unsigned code;
    int param, i1, value;  // a value written first (param 0: none)
    int o;
    bool answer;
  } cases[] = {
      {"RAM disk 99 of 1000 free", 5870, syst_740_hardware_info, 9, 99, 0, true},
      {"RAM disk 100 of 1000 free", 5870, syst_740_hardware_info, 9, 100, 0, false},
      {"third enabled language", 5910, syst_lang_enabl, 7, 1, 3, true},
      {"fourth enabled language", 5910, 0, 0, 0, 4, false},
      {"calculated point 2 in use", 5492, cal_formula_units, 2, 5, 0, true},
      {"build option 0", 5852, syst_740_hardware_info, 1, 0, 0, false},
      {"build option 3", 5852, syst_740_hardware_info, 1, 3, 0, true},
      {"no networked I/O modules", 5857, 0, 0, 0, 0, false},
  };
  Db_putval(1000, syst_740_hardware_info, 8);
  Db_putval(1, syst_lang_enabl, 1);
  Db_putval(1, syst_lang_enabl, 4);
  cur_dim[DK_CALPT] = 2;
  for (const Case& c : cases) {
    if (c.param) Db_putval(c.value, c.param, c.i1);
    Field(0, c.o, 1);
    EXPECT_EQ(Eval_cond_code(c.code) != 0, c.answer) << c.what;
  }
  EXPECT_EQ(Db_getval(list_mmi_bp, 1), 0);
  EXPECT_EQ(Db_getval(list_bpindex, 1), 0);
}

// A row of a point list is shown while its place, counted in pages from the screen's first page
// (not from where a chained list begins), lies within the list.
TEST_F(Mmi_net, PointListRowShownWhileInTheList) {
  struct Case {
    int page, offset, per_page, o, len;
    bool shown;
  } cases[] = {{1, 0, 10, 1, 0, false}, {1, 0, 10, 3, 3, true},  {1, 0, 10, 4, 3, false},
               {2, 0, 10, 1, 10, false}, {2, 0, 10, 2, 12, true}, {2, 1, 10, 3, 12, false}};
  for (const Case& c : cases) {
    page_num = c.page, page_offset = c.offset, flds_per_page = c.per_page, bdpt_list_len = c.len;
    Field(0, c.o);
    EXPECT_EQ(Eval_cond_code(4798) != 0, c.shown) << c.page << "/" << c.offset << " row " << c.o << " of " << c.len;
  }
}

// The scanned-node table keeps its count in element 1: an unknown board type among the counted
// nodes marks unknown nodes, one past the count does not.
TEST_F(Mmi_net, UnknownNodesAmongTheCountedNodes) {
  EXPECT_EQ(Eval_cond_code(5771), 0);
  Db_putval(2, ndb_no_nodes, 1);
  Db_putval(0xFF, ndb_board_type, 3);
  EXPECT_EQ(Eval_cond_code(5771), 0);
  Db_putval(0xFF, ndb_board_type, 2);
  EXPECT_NE(Eval_cond_code(5771), 0);
}

// A view-only calculation screen offers no new point even with points free.
TEST_F(Mmi_net, UnusedCalculatedPoints) {
  edit_denied_phrase = 0;
  EXPECT_NE(Eval_cond_code(5494), 0);
  edit_denied_phrase = 4;
  EXPECT_EQ(Eval_cond_code(5494), 0);
  edit_denied_phrase = 0;
  for (int c = 1; c <= 96; ++c) Db_putval(2, cal_formula_units, c);
  EXPECT_EQ(Eval_cond_code(5494), 0);
}

// The clear button takes the cursor once: the first true answer re-opens the screen, later ones
// do not until the focus is given up.
TEST_F(Mmi_net, ClearButtonFocusOnce) {
  Db_putval(4, alog_alarm_detail);
  Db_putval(1, alog_acknowledge, 5);
  Db_putval(1000, alog_secs_cleared, 5);
  clearBtnHasFocus = 0;
  extra_refresh = 0;
  EXPECT_NE(Eval_cond_code(5658), 0);
  EXPECT_EQ(extra_refresh, 5);
  extra_refresh = 0;
  EXPECT_NE(Eval_cond_code(5658), 0);
  EXPECT_EQ(extra_refresh, 0);
  Db_putval(1200, alog_secs_man_cleared, 5);
  EXPECT_EQ(Eval_cond_code(5658), 0);
  clearBtnHasFocus = 0;
}

// Status fields of a unit run by another maker's controller follow the controller's values; a unit
// without a generic address shows none of them.
TEST_F(Mmi_net, OtherMakersUnitFields) {
  cur_dim[DK_AH] = 2;
  struct Case {
    unsigned code;
    int o;
    bool answer;
  } cases[] = {{5847, 17, true}, {5847, 18, false}, {5747, 0, true}, {5838, 0, true}, {5760, 0, false},
               {5761, 0, true}, {5849, 0, false}, {5848, 5, true}, {5848, 6, false}};
  for (const Case& c : cases) {
    Field(0, c.o);
    EXPECT_EQ(Eval_cond_code(c.code), 0) << c.code << " without a controller";
  }
  int node = Point(hvgn_addr, 2);
  Db_putval(1, octl_generic_value, BPINDEX, node, 84);
  Db_putval(1, octl_generic_value, BPINDEX, node, 33);
  Db_putval(2, octl_generic_value, BPINDEX, node, 28);
  Db_putval(1, octl_generic_value, BPINDEX, node, 29);
  Db_putval(2, octl_generic_value, BPINDEX, node, 82);
  for (const Case& c : cases) {
    Field(0, c.o);
    EXPECT_EQ(Eval_cond_code(c.code) != 0, c.answer) << c.code << " o " << c.o;
  }
}

// A configuration menu line of a site without units or zones leads to their setup screen instead.
TEST_F(Mmi_net, MenusOfASiteWithoutTheObject) {
  struct Case {
    unsigned code;
    int count_pnum, count;
    uint16_t link;
  } cases[] = {{6615, hvac_num_of_ahu, 0, 7336}, {6615, hvac_num_of_ahu, 2, 1234},
               {6616, lite_num_of_zones, 0, 7499}, {6616, lite_num_of_zones, 3, 1234}};
  for (const Case& c : cases) {
    Db_putval(c.count, c.count_pnum);
    Field(0, 1);
    field.link = 1234;
    Put_int(c.code, 1);
    EXPECT_EQ(field.link, c.link) << c.code << " " << c.count;
  }
}

// A pack's name is written where its getter reads it: the oil-type text of a pack without a
// controller.
TEST_F(Mmi_net, PackNameRoundTrip) {
  cur_dim[DK_SG] = 3;
  Field(0, 0);
  Mmi_value_register = Mmi_value_reg{};
  std::snprintf(Mmi_value_register.text, sizeof Mmi_value_register.text, "%s", "Freezer pack");
  Run_put_code(6894);
  EXPECT_EQ(Text(6412), "Freezer pack");
}

// ---- Communication status lists ----------------------------------------------------------------------------
// Nodes count only when the configuration expects points on them; the display filter narrows the
// overall list to on-line, off-line or one kind of node.
TEST_F(Mmi_net, CommStatusListsByKindAndFilter) {
  auto expect = [](int type, int node, int count) { Db_putval(count, dbsy_point_count, 1, type + 1, node); };
  expect(1, 3, 4);                            // relay board 3: on line
  Db_putval(1, dbsy_node_status, 2, 3);
  expect(1, 4, 0);                            // relay board 4: nothing expected, whatever it reports
  Db_putval(5, dbsy_point_count, 2, 2, 4);
  expect(2, 7, 8);                            // sensor board 7: off line
  expect(16, 150, 1);                         // generic node 150
  Run_init_code(8076);
  ASSERT_EQ(bdpt_list_len, 1);
  EXPECT_EQ(bdpt_list[0].i1, 3);
  EXPECT_EQ(bdpt_list[0].status, 1);
  EXPECT_EQ(flds_per_page, 8);
  Run_init_code(8256);
  ASSERT_EQ(bdpt_list_len, 1);
  EXPECT_EQ(bdpt_list[0].i1, 150);
  struct Case {
    int filter;
    std::vector<int> nodes;
  } cases[] = {{0, {3, 7, 150}}, {1, {3}}, {2, {7, 150}}, {6 + 1, {3}}, {6 + 2, {7}}, {6 + 16, {150}}, {3, {}}};
  for (const Case& c : cases) {
    Db_putval(c.filter, syst_node_stat_display);
    Run_init_code(8073);
    std::vector<int> got;
    for (int i = 0; i < bdpt_list_len; ++i) got.push_back(bdpt_list[i].i1);
    EXPECT_EQ(got, c.nodes) << c.filter;
    EXPECT_EQ(flds_per_page, 15);
  }
}

// The shared builder serves every board-point kind, CT units included; the lighting-panel list
// appends the CH points after the LP points.
TEST_F(Mmi_net, CommStatusListOfOneKind) {
  auto expect = [](int type, int node) { Db_putval(1, dbsy_point_count, 1, type + 1, node); };
  expect(12, 5);
  expect(12, 9);
  expect(7, 2);
  expect(14, 1);
  expect(11, 5);
  struct Case {
    int kind;
    std::vector<std::pair<int, int>> entries;  // (status, node)
  } cases[] = {{12, {{12, 5}, {12, 9}}}, {7, {{7, 2}, {14, 1}}}, {13, {}}};
  for (const Case& c : cases) {
    Build_comm_status_list(c.kind);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < bdpt_list_len; ++i) got.emplace_back(bdpt_list[i].status, bdpt_list[i].i1);
    EXPECT_EQ(got, c.entries) << c.kind;
    EXPECT_EQ(flds_per_page, 8);
  }
}

// Received points without a source: only nodes and modules whose reported count differs from the
// expected one are walked, and only points that receive nothing are listed, in the order remote
// I/O, controllers, relay, sensor and on/off boards, calculated points.
TEST_F(Mmi_net, ReceivedPointsWithoutASource) {
  auto counts = [](int type, int node, int expected, int reported) {
    Db_putval(expected, dbsy_point_count, 1, type + 1, node);
    Db_putval(reported, dbsy_point_count, 2, type + 1, node);
  };
  const int sensor = Point(rfsg_sctn_psi, 1), relay = Point(rfcp_outp, 1, 1), receiving = Point(rfcp_outp, 1, 2);
  Db_putval(2, anlg_bcast, BPINDEX, sensor);
  Db_putval(2, digi_bcast, BPINDEX, relay);
  counts(20, 3, 5, 4);                       // remote I/O node 3: module 2 reports nothing
  Db_putval(3, dbsy_point_count_mod, 1, 2, 3);
  Db_putval(relay, dbsy_rco_bp_index, 3, 2, 5);
  counts(20, 4, 5, 5);                       // node 4 reports what it should
  Db_putval(3, dbsy_point_count_mod, 1, 1, 4);
  Db_putval(relay, dbsy_rco_bp_index, 4, 1, 1);
  counts(1, 6, 8, 0);                        // relay board 6: point 3 silent, point 4 receiving
  Db_putval(relay, dbsy_digi_ro_bp_index, 6, 3);
  Db_putval(receiving, dbsy_digi_ro_bp_index, 6, 4);
  Db_putval(2, dbsy_cal_node_type, 5);       // calculated point 5 from a silent sensor
  Db_putval(sensor, dbsy_cal_bp_index, 5);
  Run_init_code(8228);
  EXPECT_EQ(flds_per_page, 8);
  struct Entry {
    int status, i1, i2, i3;
  } want[] = {{20, 3, 2, 5}, {1, 6, 0, 3}, {2, 1, 0, 1}, {2, 0, 0, 5}};  // the sensor's own board expects it too
  ASSERT_EQ(bdpt_list_len, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bdpt_list[i].status, want[i].status) << i;
    EXPECT_EQ(bdpt_list[i].i1, want[i].i1) << i;
    EXPECT_EQ(bdpt_list[i].i2, want[i].i2) << i;
    EXPECT_EQ(bdpt_list[i].i3, want[i].i3) << i;
  }
}

TEST_F(Mmi_net, CommStatusListStopsAt255) {
  for (int n = 1; n <= 199; ++n) Db_putval(1, dbsy_point_count, 1, 17, n);
  for (int n = 1; n <= 99; ++n) Db_putval(1, dbsy_point_count, 1, 1, n);
  Db_putval(0, syst_node_stat_display);
  Run_init_code(8073);
  EXPECT_EQ(bdpt_list_len, 255);
}

// ---- Screens ----------------------------------------------------------------------------------------------
// Every list screen of this subject opens on an empty and on a configured site without "?", and the
// configured site's points show by name.
TEST_F(Mmi_net, PointAndNetworkScreensRender) {
  const unsigned screens[] = {7623, 7624, 7625, 7626, 7627, 7628, 7629, 7630, 7631, 7632,
                              7633, 7634, 7638, 7639, 7294, 7681, 7644, 7645, 7647, 7542};
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      int ro = Point(rfcp_outp, 1, 1);
      Db_puts("Comp 1A", digi_name, BPINDEX, ro);
      Db_putval(1, digi_current_value, BPINDEX, ro);
      int si = Point(rfsg_sctn_psi, 1);
      Db_puts("Suction 1", anlg_name, BPINDEX, si);
      Db_putval(1, dbsy_point_count, 1, 2, 1);
    }
    for (unsigned code : screens) {
      const std::string all = Open_and_read(code);
      if (!configured) continue;
      if (code == 7624) { EXPECT_NE(all.find("Comp 1A"), std::string::npos) << all; }
      if (code == 7624) { EXPECT_NE(all.find("On"), std::string::npos) << all; }
      if (code == 7625) { EXPECT_NE(all.find("Suction 1"), std::string::npos) << all; }
    }
  }
}

// ---- Service pins -------------------------------------------------------------------------------------
// Messages queued since the last call with function code fc (the others are dropped).
std::vector<Task_msg> Drain(int fc = -1) {
  std::vector<Task_msg> out;
  for (int i = 0; i < task_queue_len; ++i) {
    if (task_queue[i].msg->function_code == fc) out.push_back(*task_queue[i].msg);
    Release_buffer(task_queue[i].msg, MMIT);
  }
  task_queue_len = 0;
  return out;
}
std::string Screen_text() {
  char rows[24][41];
  Lcd_text_dump(rows);
  std::string all;
  for (auto& r : rows) all += std::string(r) + "\n";
  return all;
}

// The request goes to the node with the function code and no data, is armed as the pending
// request, and the box names the device of the node type.
TEST_F(Mmi_net, ServicePinBoxNamesTheDevice) {
  Drain();
  cur_dim[DK_AH] = 1;
  cur_dim[DK_EM] = 2;
  Db_puts("Deli RTU", hvac_unit_name, 1);
  const int drive = Point(rfcd_kwd_cond, 6);
  Db_puts("Cond drive 6", octl_name, BPINDEX, drive);
  const int meter = Point(emon_addr, 2);
  Db_puts("Main meter", octl_name, BPINDEX, meter);
  this_74_addr = 3;
  struct Case {
    int node, fc, type, flag;
    const char* name;
  } cases[] = {{30, 856, 8, 0, "Cond drive 6"},  // drives 25..36 are the condensers'
               {7, 871, 12, 0, "Deli RTU"},
               {9, 895, 16, 1, "Deli RTU"},
               {12, 855, 6, 0, "Main meter"}};
  for (const Case& c : cases) {
    Node_request = Node_request_rec{};
    msgbox_key_callback = nullptr;
    Show_service_pin_box(c.node, c.fc, c.type, c.flag);
    std::vector<Task_msg> sent = Drain(c.fc);
    ASSERT_EQ(sent.size(), 1u) << c.fc;
    EXPECT_EQ(sent[0].destination, 3 * 256 + c.node);
    EXPECT_EQ(sent[0].length, 0);
    EXPECT_EQ(sent[0].code, Node_request.seq);
    EXPECT_EQ(Node_request.busy, 1);
    EXPECT_EQ(Node_request.fc, c.fc);
    EXPECT_EQ(Node_request.dest, 3 * 256 + c.node);
    const std::string screen = Screen_text();
    EXPECT_NE(screen.find("Press the service pin"), std::string::npos) << screen;
    EXPECT_NE(screen.find(std::string("located on ") + c.name), std::string::npos) << screen;
    ASSERT_NE(msgbox_key_callback, nullptr) << "a key closes the box";
    erase_messagebox = 0;
    msgbox_key_callback('5');
    EXPECT_EQ(erase_messagebox, 1);
  }
  this_74_addr = 0;
}

// The pin functions ask the node their holder names at the context; without a node nothing is sent.
TEST_F(Mmi_net, ServicePinFunctionsAskTheirNode) {
  Drain();
  this_74_addr = 2;
  cur_dim[DK_AH] = 1;
  cur_dim[DK_EM] = 1;
  struct Case {
    unsigned code;
    int holder, fc;
  } cases[] = {{6688, emon_addr, 855}, {6771, hvac_ct_addr, 871}, {6773, hvcr_addr, 878}};
  for (const Case& c : cases) {
    Node_request = Node_request_rec{};
    Field(0, 1);
    Put_int(c.code, 0);
    EXPECT_TRUE(Drain(c.fc).empty()) << c.code << ": no node at the context";
    const int point = Point(c.holder, 1);
    Bdpt bp{};
    ASSERT_EQ(Db_get_bdpt(&bp, c.holder, 1), AOK);
    Put_int(c.code, 0);
    std::vector<Task_msg> sent = Drain(c.fc);
    ASSERT_EQ(sent.size(), 1u) << c.code;
    EXPECT_EQ(sent[0].destination, 2 * 256 + bp.addr) << c.code << " point " << point;
    EXPECT_EQ(Node_request.fc, c.fc);
  }
  this_74_addr = 0;
}

// A typed address is refused when a display unit, a generic node or a networked meter holds it;
// a free number is written.
TEST_F(Mmi_net, NodeAddressesHeldByAnotherDeviceAreRefused) {
  const int gn = Point(rfgn_addr, 1, 1, 1);
  Db_puts("Case GN", octl_name, BPINDEX, gn);
  const int32_t gn_number = Db_getval(Bp_kind[16].pnum[0], BPINDEX, gn);
  ASSERT_GT(gn_number, 0);
  Db_putval(17, disp_addr, 3);
  cur_dim[DK_RK] = 1;
  struct Case {
    int32_t number;
    bool written;
    const char* message;
  } cases[] = {{17, false, "Address used by display unit 3"},
               {gn_number, false, "Address used by"},
               {23, true, ""}};
  for (const Case& c : cases) {
    Db_putval(0, list_arg1, 2);
    Field(0, 2, list_arg1);
    Show_message("");
    Put_int(6581, c.number);
    EXPECT_EQ(Db_getval(list_arg1, 2), c.written ? c.number : 0) << c.number;
    EXPECT_NE(std::string(Message_line_text()).find(c.message), std::string::npos) << Message_line_text();
  }
}

// The low and high case-temperature alarms of the case controller go out with their set points and
// delays (minutes sent as seconds); field 39 tells whether either is configured.
TEST_F(Mmi_net, CaseControllerAlarmLimits) {
  Drain();
  this_74_addr = 1;
  const int cc = Point(rf16_addr, 1, 1, 1);
  Db_putval(cc, list_bpindex, 1);
  ASSERT_EQ(Db_putval(0, alma_lo_case_temp, cc), AOK);  // slot 1
  ASSERT_EQ(Db_putval(0xFFFF, alma_hi_case_temp, cc), AOK);
  Db_putval(2, acfg_time_unit, 1);
  Db_putval(5, acfg_time_count, 1);
  Db_putval(250, acfg_setpoint, 1);  // 25.0
  Node_request = Node_request_rec{};
  Run_put_code(6674);
  std::vector<Task_msg> sent = Drain(255);
  ASSERT_EQ(sent.size(), 1u);
  const uint8_t* d = sent[0].data;
  ASSERT_GE(sent[0].length, 9);
  EXPECT_EQ(d[0], 41);
  EXPECT_EQ(d[3], 44);
  int16_t delay;
  std::memcpy(&delay, d + 4, 2);
  EXPECT_EQ(delay, 300);
  EXPECT_EQ(d[6], 39);
  EXPECT_EQ(d[7] | d[8], 1);
  EXPECT_EQ(Node_request.busy, 1);
  // No point at the list's first entry: nothing goes out.
  Db_putval(0, list_bpindex, 1);
  Run_put_code(6674);
  EXPECT_TRUE(Drain(255).empty());
  this_74_addr = 0;
}

// A rescan needs a selected channel; key 1 of the question sends the complete rescan, key 2 nothing.
TEST_F(Mmi_net, RescanNeedsAChannel) {
  Drain();
  msgbox_key_callback = nullptr;
  for (int c = 1; c <= 4; ++c) Db_putval(0, rscn_channel_select, c);
  Run_put_code(6621);
  EXPECT_EQ(msgbox_key_callback, nullptr);
  EXPECT_NE(Screen_text().find("No channel selected!"), std::string::npos) << Screen_text();
  Db_putval(1, rscn_channel_select, 1);
  for (int key : {'2', '1'}) {
    Run_put_code(6621);
    ASSERT_NE(msgbox_key_callback, nullptr);
    EXPECT_EQ(msgbox_key_callback('7'), 0) << "other keys leave the box open";
    msgbox_key_callback(key);
    EXPECT_EQ(Drain(861).size(), key == '1' ? 1u : 0u) << char(key);
  }
}

// The refrigeration menu key opens the pack configuration on a site without racks, else the
// evaporator overview from the main menu.
TEST_F(Mmi_net, RefrigerationMenuFollowsTheRacks) {
  struct Case {
    unsigned screen;
    int racks;
    uint16_t link;
  } cases[] = {{7092, 0, 7675}, {7092, 1, 7167}, {7671, 1, 7675}, {7103, 1, 1234}, {7103, 0, 7675}};
  for (const Case& c : cases) {
    Db_putval(c.racks, refr_num_of_racks);
    current_screen.screen = Get_screen_record(c.screen);
    ASSERT_NE(current_screen.screen, nullptr) << c.screen;
    Field(0, 1);
    field.link = 1234;
    Put_int(6614, 1);
    EXPECT_EQ(field.link, c.link) << c.screen << " racks " << c.racks;
  }
  current_screen.screen = nullptr;
}

// ---- Generic schedules, counts and the SNMP node list -----------------------------------------------------
// Spreading a schedule's times between its first and last: an equal first and last spreads them
// over the whole day; a last time before the first is refused.
TEST_F(Mmi_net, ScheduleTimesAreSpreadBetweenFirstAndLast) {
  cur_dim[DK_GSP] = 2;
  struct Case {
    int first, last;
    int expect[3];  // times 2..4 after the calculation
  } cases[] = {{600, 1800, {1000, 1400, 1800}}, {600, 600, {1200, 1800, 2400}}, {1800, 600, {0, 0, 600}}};
  for (const Case& c : cases) {
    Db_putval(4, gsp_sched_num, 2);
    for (int i = 1; i <= 4; ++i) Db_putval(0, gsp_sched_ontime, 2, i);
    Db_putval(c.first, gsp_sched_ontime, 2, 1);
    Db_putval(c.last, gsp_sched_ontime, 2, 4);
    Run_put_code(6884);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(Db_getval(gsp_sched_ontime, 2, i), c.expect[i - 2]) << c.first << "-" << c.last << " #" << i;
  }
}

// A smaller count of case controllers deletes their configuration: it is stored only after key 1;
// a larger one is stored at once.
TEST_F(Mmi_net, SmallerPackCountsAreConfirmedFirst) {
  cur_dim[DK_SG] = 1;
  Db_putval(4, rfct_num_of_circuits, 1);
  Field(0, 0, rfct_num_of_circuits);
  msgbox_key_callback = nullptr;
  Put_int(6896, 6);
  EXPECT_EQ(Db_getval(rfct_num_of_circuits, 1), 6);
  EXPECT_EQ(msgbox_key_callback, nullptr);
  Put_int(6896, 2);
  EXPECT_EQ(Db_getval(rfct_num_of_circuits, 1), 6) << "not before the confirmation";
  ASSERT_NE(msgbox_key_callback, nullptr);
  msgbox_key_callback('2');
  EXPECT_EQ(Db_getval(rfct_num_of_circuits, 1), 6);
  Put_int(6896, 2);
  msgbox_key_callback('1');
  EXPECT_EQ(Db_getval(rfct_num_of_circuits, 1), 2);
}

// The scanned controllers sort by LON address, then, on the next press, by IP address; each
// entry's fields move together.
TEST_F(Mmi_net, ScannedNodesSortByLonThenByIp) {
  Db_putval(0xFF, syst_io_network_status);
  Db_putval(3, smgt_rscn_tot_nodes);
  const struct {
    int lon, ip, selected;
  } nodes[] = {{30, 5, 1}, {10, 9, 0}, {20, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    Db_putval(nodes[i].lon, smgt_tqc_lon_address, i + 1);
    Db_putval(nodes[i].ip, smgt_tqc_detected_ip, i + 1, 1);
    Db_putval(nodes[i].selected, smgt_tqc_select_node, i + 1);
  }
  Run_put_code(6917);
  EXPECT_EQ(std::string(Message_line_text()).find("Sort through LON address."), 0u) << Message_line_text();
  const int by_lon[] = {10, 20, 30};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Db_getval(smgt_tqc_lon_address, i + 1), by_lon[i]);
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 3), 1) << "the selection moves with its entry";
  Run_put_code(6917);
  const int by_ip[] = {1, 5, 9};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Db_getval(smgt_tqc_detected_ip, i + 1, 1), by_ip[i]);
  EXPECT_EQ(Db_getval(smgt_tqc_lon_address, 2), 30);
  // While the network is busy nothing moves.
  Db_putval(1, syst_io_network_status);
  Run_put_code(6917);
  EXPECT_EQ(Db_getval(smgt_tqc_detected_ip, 1, 1), 1);
}

// A user who may only look is refused the confirmed service commands.
TEST_F(Mmi_net, ViewOnlyUsersGetNoServiceCommand) {
  this_uconn = 1;
  Db_putval(7, syst_auth_level, 1);
  msgbox_key_callback = nullptr;
  Field(0, 1);
  field.link = 1234;
  Put_int(6906, 0);
  EXPECT_EQ(field.link, 0);
  EXPECT_EQ(msgbox_key_callback, nullptr);
  EXPECT_NE(std::string(Message_line_text()).find("Access Denied"), std::string::npos) << Message_line_text();
  Drain();
}

// Selecting a scanned node puts its LON address into the first free slot of the configured nodes;
// deselecting frees every slot holding it; an address above 199 is refused.
TEST_F(Mmi_net, RescanNodeSelection) {
  Db_putval(0xFF, syst_io_network_status);
  for (int i = 1; i <= 4; ++i) Db_putval(0xFF, smgt_cfged_node_addr, i);
  Db_putval(9, smgt_cfged_node_addr, 1);
  Db_putval(42, smgt_tqc_lon_address, 2);
  Db_putval(200, smgt_tqc_lon_address, 3);
  Field(0, 2);
  Put_int(6891, 0);
  EXPECT_EQ(Db_getval(smgt_cfged_node_addr, 2), 42);
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 2), 1);
  EXPECT_EQ(Db_getval(smgt_is_naddr_update), 1);
  Put_int(6891, 0);
  EXPECT_EQ(Db_getval(smgt_cfged_node_addr, 2), 0xFF);
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 2), 0);
  Field(0, 3);
  Put_int(6891, 0);
  EXPECT_EQ(Db_getval(smgt_tqc_select_node, 3), 0) << "address 200 is refused";
  EXPECT_EQ(Db_getval(smgt_cfged_node_addr, 2), 0xFF);
}

// A confirmed service command runs only on key 1; key 2 cancels and changes nothing.
TEST_F(Mmi_net, ConfirmedServiceCommandsWaitForKey1) {
  Db_putval(0, syst_auth_level, this_uconn);
  cur_dim[DK_SG] = cur_dim[DK_CT] = cur_dim[DK_CA] = 1;
  const int node = Point(rfgn_addr, 1, 1, 1);
  struct Case {
    int key, o;
    int control;  // octl_case_inj_ctrl after the key
  } cases[] = {{'2', 1, 0}, {'1', 1, 1}, {'1', 2, 2}, {'1', 3, 0}};
  for (const Case& c : cases) {
    msgbox_key_callback = nullptr;
    Field(0, c.o);
    Put_int(6938, 0);
    ASSERT_NE(msgbox_key_callback, nullptr);
    msgbox_key_callback(c.key);
    EXPECT_EQ(Db_getval(octl_case_inj_ctrl, BPINDEX, node), c.control) << char(c.key) << " o " << c.o;
    const std::string line = Message_line_text();
    EXPECT_NE(line.find(c.key == '1' ? "Command sent" : "Operation Cancelled"), std::string::npos) << line;
  }
  Drain();
}

// The communication-alarm conditions of a node row: enabled for action levels 2 to 4 only, and
// neither beyond the list.
TEST_F(Mmi_net, NodeRowCommunicationAlarmLevels) {
  bdpt_list[0] = Selection_entry{0, 0, 3, 0, 0, 4, 0};  // a case controller at address 3
  bdpt_list_len = 1;
  flds_per_page = 12;
  Field(0, 1);
  struct Case {
    int level;
    bool enabled;
  } cases[] = {{0, false}, {1, false}, {2, true}, {4, true}, {5, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.level, alms_io_comm_error, 5, 3), AOK);
    EXPECT_EQ(Eval_cond_code(5783), c.enabled) << c.level;
    EXPECT_EQ(Eval_cond_code(5784), !c.enabled) << c.level;
  }
  field.o = 2;
  EXPECT_FALSE(Eval_cond_code(5783));
  EXPECT_FALSE(Eval_cond_code(5784));
}

// The light command of the selected evaporator's node records its manual state (1 on, 2 off,
// 0 automatic); a choice the command does not have changes nothing.
TEST_F(Mmi_net, ManualLightCommandOfTheSelectedEvaporator) {
  const int node = Point(rfgn_addr, 1, 2, 1);
  Evap_list[3] = Evap_list_entry{6, 1, 2, 1, 0};
  current_evaporator = 3;
  struct Case {
    int o, state;
  } cases[] = {{1, 1}, {2, 2}, {3, 0}, {1, 1}, {4, 1}};
  for (const Case& c : cases) {
    Field(0, c.o);
    Put_int(6902, 0);
    EXPECT_EQ(Db_getval(octl_gsp_case_lites_ctrl, BPINDEX, node), c.state) << c.o;
  }
  current_evaporator = 0;
  Drain();
}

// A rescan channel toggles with "X" shown for a chosen one; choosing Modbus needs an Ethernet host
// link and a confirmation.
TEST_F(Mmi_net, RescanChannelSelection) {
  Field(0, 1);
  Put_int(6890, 0);
  EXPECT_EQ(Text(6418), "X");
  Put_int(6890, 0);
  EXPECT_EQ(Text(6418), " ");
  Field(0, 3);
  Db_putval(1, ethe_host_network_type);
  Put_int(6890, 0);
  EXPECT_EQ(msgbox_key_callback, &Msgbox_digit_key);
  EXPECT_EQ(Db_getval(rscn_channel_select, 3), 0) << "not without an Ethernet host link";
  Db_putval(0, ethe_host_network_type);
  Put_int(6890, 0);
  ASSERT_EQ(msgbox_key_callback, &Modbus_setup_key);  // the confirmation the port setup asks too
  EXPECT_EQ(Db_getval(rscn_channel_select, 3), 0) << "not before the confirmation";
  msgbox_key_callback('1');
  EXPECT_EQ(Db_getval(rscn_channel_select, 3), 1);
  EXPECT_EQ(Text(6418), "X");
  // Turning it off asks nothing; turning it on again can be cancelled.
  Put_int(6890, 0);
  EXPECT_EQ(Db_getval(rscn_channel_select, 3), 0);
  Put_int(6890, 0);
  ASSERT_EQ(msgbox_key_callback, &Modbus_setup_key);
  erase_messagebox = 0;
  EXPECT_EQ(msgbox_key_callback('7'), 0);
  EXPECT_EQ(erase_messagebox, 0);
  EXPECT_EQ(msgbox_key_callback('2'), 0);  // used up
  EXPECT_EQ(erase_messagebox, 1);
  EXPECT_EQ(Db_getval(rscn_channel_select, 3), 0);
  EXPECT_EQ(Text(6418), " ");
}

// The installation list: a device whose description a node uses stays shown; re-marking shows the
// used devices only.
TEST_F(Mmi_net, DeviceListKeepsUsedDevicesShown) {
  Db_putval(2, octl_generic_devlist_num);
  Db_puts("CASE_A", octl_generic_devlist_id, 1);
  Db_puts("PACK_B", octl_generic_devlist_id, 2);
  Db_puts("CASE_A", octl_generic_device_id, 1);
  const int node = Point(rfgn_addr, 1, 1, 1);
  // The node uses slot 1 (stored past the write action, as installing the description would).
  const int pidx = Db_pidx(octl_generic_file_idx);
  Write_action action = Db_set_write_action(pidx, [](Db_store_req*) { return int(AOK); });
  Db_putval(1, octl_generic_file_idx, BPINDEX, node);
  Db_set_write_action(pidx, action);
  ASSERT_EQ(Db_getval(octl_generic_file_idx, BPINDEX, node), 1);
  for (int n : {1, 2}) Db_putval(1, octl_generic_devlist_show, n);
  for (int line : {1, 2}) {
    Field(0, line);
    Put_int(6930, 0);
  }
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 1), 1) << "a used device is not hidden";
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 2), 0);
  Run_put_code(6931);
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 2), 1);
  Run_put_code(6932);
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 1), 1);
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 2), 0);
}

// The network service screen and the duplicate-address list open on an empty and a configured site.
TEST_F(Mmi_net, NetworkServiceScreensRender) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      const int gn = Point(rfgn_addr, 1, 1, 1);
      Db_puts("Case GN", octl_name, BPINDEX, gn);
      Point(emon_addr, 1);
      // Nodes 1 and 2 share subnet 1, address 5; node 3 is alone.
      Db_putval(3, ndb_no_nodes, 1);
      const int addrs[] = {5, 5, 7};
      for (int i = 0; i < 3; ++i) {
        Db_putval(1, ndb_subnet, i + 1);
        Db_putval(addrs[i], ndb_addr, i + 1);
      }
    }
    for (unsigned code : {7623u, 7635u, 7681u}) {
      const std::string all = Open_and_read(code);
      if (code == 7681) {
        EXPECT_NE(all.find("Rescan Network"), std::string::npos) << all;
      }
      if (code != 7635) continue;
      EXPECT_EQ(numDupes, configured ? 2 : 0);
      EXPECT_EQ(Row(4).find_first_not_of(' ') != std::string::npos, true) << all;
      EXPECT_EQ(Row(4).substr(0, 15) == " Not configured", !configured) << all;
      EXPECT_EQ(Row(6).find_first_not_of(' '), std::string::npos) << all;
    }
  }
}

// The SNMP selection, rescan and detail screens and the I/O controller list and detail open on an
// empty and on a configured site; the configured site's controllers show on them.
TEST_F(Mmi_net, SnmpAndIoControllerScreensRender) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    for (int i = 1; i <= 162; ++i) Db_putval(0xFF, smgt_cfged_node_addr, i);
    if (configured) {
      // Two scanned controllers: the first chosen and confirmed, the second only found.
      Db_putval(2, smgt_rscn_tot_nodes);
      const uint32_t ips[] = {0x0A000005u, 0x0A000007u};
      for (int n = 1; n <= 2; ++n) {
        Db_putval(int32_t(ips[n - 1]), smgt_tqc_detected_ip, n, 1);
        Db_putval(n, smgt_tqc_detected_ip, n, 2);
        Db_putval(20 + n, smgt_tqc_lon_address, n);
      }
      Db_putval(1, smgt_tqc_select_node, 1);
      Db_putval(21, smgt_cfged_node_addr, 1);
      Db_putval(1, smgt_tqc_show_idx);
      Db_putval(21, smgt_tqc_nonpnu_rsv, 1, 5);
      Db_putval(4321, smgt_tqc_nonpnu_rsv, 1, 3);
      // An I/O controller at address 4 reporting points on its first module.
      Db_putval(12, dbsy_point_count, 2, 20, 4);
      Db_putval(12, dbsy_point_count_mod, 2, 1, 4);
      Db_putval(4, list_dim1);
    }
    first_entry_into_page = 1;
    std::string all = Open_and_read(7665);  // the scanned controllers
    EXPECT_EQ(all.find("10.0.0.5") != std::string::npos, configured) << all;
    EXPECT_EQ(all.find("10.0.0.7") != std::string::npos, configured) << all;
    EXPECT_EQ(Row(4).substr(4, 1), configured ? "X" : " ") << all;
    Open_and_read(7666);  // the rescan
    all = Open_and_read(7667);  // the chosen controller's details
    EXPECT_EQ(all.find("4321") != std::string::npos, configured) << all;
    all = Open_and_read(7647);  // the I/O controllers
    EXPECT_EQ(Row(4).find("  4 ") != std::string::npos, configured) << all;
    EXPECT_EQ(Row(5).find_first_not_of(' '), std::string::npos) << all;
    all = Open_and_read(7648);  // the chosen controller's modules
    EXPECT_EQ(Row(9).find_first_not_of(' ') != std::string::npos, configured) << all;
  }
}

// The I/O network menu reaches the SNMP selection and the I/O controller list; the selection
// reaches the rescan and, for a chosen and confirmed controller only, its details.
TEST_F(Mmi_net, SnmpAndIoControllerScreensAreReachable) {
  const auto links = Screen_links;
  auto has = [](const std::vector<unsigned>& v, unsigned c) { return std::find(v.begin(), v.end(), c) != v.end(); };
  EXPECT_TRUE(has(links(7620), 7623u));  // communication menu -> I/O network
  const auto network = links(7623);
  EXPECT_TRUE(has(network, 7665u));
  EXPECT_TRUE(has(network, 7647u));
  const auto selection = links(7665);
  EXPECT_TRUE(has(selection, 7666u));
  EXPECT_TRUE(has(selection, 7667u));
  EXPECT_TRUE(has(links(7666), 7665u));
  EXPECT_TRUE(has(links(7647), 7648u));
}


// ---- Communication alarm lists --------------------------------------------------------------------------

// Each kind's communication alarm list, reached from the I/O network through the list menu, shows
// the node of its kind that the configuration expects, and nothing on an empty site.
TEST_F(Mmi_net, CommAlarmListsShowTheirKind) {
  struct Case {
    unsigned screen;
    int type, node;  // the I/O type whose points are expected, and on which node
  } cases[] = {{7535, 1, 3},  {7536, 2, 4},  {7537, 0, 5},   {7538, 20, 6}, {7540, 3, 7},  {7543, 4, 8},
               {7544, 8, 9},  {7545, 5, 10}, {7547, 11, 11}, {7548, 6, 12}, {7549, 9, 13}, {7550, 7, 14},
               {7551, 13, 15}, {7552, 15, 16}, {7553, 16, 170}, {7539, 22, 5}};
  EXPECT_TRUE(Links_to(7623, 7534));
  EXPECT_TRUE(Links_to(7534, 7542));
  EXPECT_TRUE(Links_to(7534, 7546));
  for (const Case& c : cases) {
    EXPECT_TRUE(Links_to(7534, c.screen)) << c.screen;
    for (bool configured : {false, true}) {
      Clear_site(field);
      Db_putval(0, syst_auth_level, 1);
      if (configured && c.type == 22) {
        Db_putval(2, dbsy_cal_node_type, c.node);  // a calculated point fed by a sensor input
      } else if (configured) {
        Db_putval(4, dbsy_point_count, 1, c.type + 1, c.node);
        if (c.type == 20) Db_putval(4, dbsy_point_count_mod, 1, 2, c.node);
      }
      first_entry_into_page = 1;
      const std::string all = Open_and_read(c.screen);
      ASSERT_EQ(bdpt_list_len, configured ? 1 : 0) << c.screen;
      EXPECT_EQ(Row(4).find_first_not_of(' ') != std::string::npos, configured) << c.screen << "\n" << all;
      if (!configured) continue;
      EXPECT_EQ(bdpt_list[0].status, c.type == 22 ? 2 : c.type) << c.screen;
      EXPECT_EQ(c.type == 22 ? bdpt_list[0].i3 : bdpt_list[0].i1, c.node) << c.screen;
    }
  }
}

// The I/O controllers keep their state in the last row of the node states: the on-line and
// off-line views of the status screen sort them by it.
TEST_F(Mmi_net, OnLineFilterReadsTheControllersState) {
  Db_putval(6, dbsy_point_count, 1, 21 + 1, 5);   // controller 5, on line
  Db_putval(1, dbsy_node_status, 17, 5);
  Db_putval(6, dbsy_point_count, 1, 21 + 1, 8);   // controller 8, off line
  struct Case {
    int filter;
    std::vector<int> nodes;
  } cases[] = {{1, {5}}, {2, {8}}, {4, {5, 8}}};
  for (const Case& c : cases) {
    Db_putval(c.filter, syst_node_stat_display);
    Run_init_code(8073);
    std::vector<int> got;
    for (int i = 0; i < bdpt_list_len; ++i)
      if (bdpt_list[i].status == 21) got.push_back(bdpt_list[i].i1);
    EXPECT_EQ(got, c.nodes) << c.filter;
  }
}


// The node commands of an evaporator line act on the controller of that line's case: the TQC
// download and upload go to the node that the line's case holds, not to another line's.
TEST_F(Mmi_net, NodeCommandsActOnTheirLine) {
  Drain();
  this_74_addr = 2;
  next_addr = 3 * 8;  // node 4
  ASSERT_GT(Point(rftq_addr, 1, 1, 1), 0);
  next_addr = 8 * 8;  // node 9
  ASSERT_GT(Point(rftq_addr, 1, 3, 2), 0);
  Evap_list[1] = Evap_list_entry{3, 1, 1, 1, 0};
  Evap_list[2] = Evap_list_entry{3, 1, 3, 2, 0};
  evap_num = 3;
  Evap_list[3] = Evap_list_entry{255, 0, 0, 0, 0};
  flds_per_page = 10;
  page_num = 1;
  struct Case {
    unsigned code;
    int line, node, length;
  } cases[] = {{6587, 2, 9, -1}, {6587, 1, 4, -1}, {6591, 2, 9, 2 * 37}, {6591, 1, 4, 2 * 37}};
  for (const Case& c : cases) {
    Node_request = Node_request_rec{};
    field.o = uint16_t(c.line);
    Run_put_code(c.code);
    std::vector<Task_msg> sent = Drain(848);
    ASSERT_EQ(sent.size(), 1u) << c.code << " line " << c.line;
    EXPECT_EQ(sent[0].destination, 2 * 256 + c.node) << c.code << " line " << c.line;
    if (c.length >= 0) { EXPECT_EQ(sent[0].length, c.length); }
    EXPECT_EQ(current_evaporator, c.line);
    EXPECT_EQ(cur_dim[DK_CT], Evap_list[c.line].ct);
  }
  this_74_addr = 0;
}


// The case controller holds an alarm delay in seconds in a signed 16-bit field: delays above what
// it holds are sent as its longest delay, never wrapped round.
TEST_F(Mmi_net, CaseControllerAlarmDelayKeepsToItsField) {
  Drain();
  this_74_addr = 1;
  const int cc = Point(rf16_addr, 1, 1, 1);
  Db_putval(cc, list_bpindex, 1);
  ASSERT_EQ(Db_putval(0, alma_lo_case_temp, cc), AOK);
  ASSERT_EQ(Db_putval(0xFFFF, alma_hi_case_temp, cc), AOK);
  struct Case {
    int unit, count, seconds;
  } cases[] = {{2, 546, 32760}, {2, 547, 32767}, {2, 1000, 32767}, {0, 32767, 32767}, {0, 40000, 32767}, {0, 90, 90}};
  for (const Case& c : cases) {
    Db_putval(c.unit, acfg_time_unit, 1);
    Db_putval(c.count, acfg_time_count, 1);
    Node_request = Node_request_rec{};
    Run_put_code(6674);
    std::vector<Task_msg> sent = Drain(255);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GE(sent[0].length, 6);
    EXPECT_EQ(sent[0].data[3], 44);
    int16_t delay;
    std::memcpy(&delay, sent[0].data + 4, 2);
    EXPECT_EQ(delay, c.seconds) << c.unit << " " << c.count;
  }
  this_74_addr = 0;
}


// Leaving the scanned-controller list changed opens the rescan popup on the rescan screen: it
// offers the four channels with their marks, the complete rescan, the rescan of everything and
// close; its channel marks change the selection.
TEST_F(Mmi_net, RescanPopupOffersTheChannels) {
  for (int i = 1; i <= 162; ++i) Db_putval(0xFF, smgt_cfged_node_addr, i);
  Db_putval(1, smgt_rscn_tot_nodes);
  Db_putval(0, syst_auth_level, 1);
  Db_putval(1, rscn_channel_select, 2);
  first_entry_into_page = 1;
  Go_to_screen(7665);
  Update_mmi_screen();
  Db_putval(7, smgt_cfged_node_addr, 1);  // the operator chose a controller
  Run_page_code(8395);
  Go_to_screen(7666);
  Update_mmi_screen();
  ASSERT_EQ(Screen_code_of(dialog_screen), 7832u);
  const std::string all = Screen_text();
  for (const char* text : {"Rescan Network", "Channel LONWORKS", "Channel SNMP", "Channel VI-100/200", "Complete rescan",
                           "Rescan All", "Close"})
    EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
  EXPECT_EQ(all.find('?'), std::string::npos) << all;
  Close_popup();
}


// ---- Node service screens -------------------------------------------------------------------------------
// Every node service screen is reached from the I/O network through the node service menu and
// opens on an empty and on a configured site without "?"; the lines whose values matter show
// the configured ones: the evaporators of the rack with their commands, the subnet counts and
// the controller's network address, the pack's count of case controllers.
TEST_F(Mmi_net, NodeServiceScreensRender) {
  const unsigned menu = 7657;
  const unsigned screens[] = {7642, 7643, 7660, 7662, 7469, 7763, 7497, 7512, 7661, 7541, 7668};
  EXPECT_TRUE(Links_to(7623, menu));
  for (unsigned code : screens) EXPECT_TRUE(Links_to(menu, code)) << code;
  EXPECT_TRUE(Links_to(7294, 7637));  // the DCU detail leads to its inputs and its service settings
  EXPECT_TRUE(Links_to(7294, 7641));
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(1, refr_num_of_racks);
      Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
      Db_putval(1, refr_sctn_grp_index, 1, 1);
      Db_putval(2, rfct_num_of_circuits, 1);
      Db_putval(2, rfct_type, 1, 1);  // a case controller circuit
      Db_putval(1, rf16_num_of_vqc161s_in_circ, 1, 1);
      Db_putval(5, rfct_type, 1, 2);  // two door control units
      Db_putval(2, rfdc_num_of_dc_in_circ, 1, 2);
      Db_putval(3, ndb_no_nodes, 1);
      for (int n : {1, 2}) Db_putval(3, ndb_subnet, n);
      Db_putval(15, ndb_subnet, 3);
      const int mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
      for (int i = 0; i < 6; ++i) Db_putval(mac[i], ethe_mac_address, i + 1);
    }
    for (unsigned code : {menu, 7637u, 7641u, 7653u}) Open_and_read(code);
    for (unsigned code : screens) {
      first_entry_into_page = 1;
      const std::string all = Open_and_read(code);
      if (code == 7642) { EXPECT_EQ(Row(4).find_first_not_of(' ', 1) != std::string::npos, configured) << all; }
      if (code == 7660) { EXPECT_EQ(Row(5).find_first_not_of(' ', 1) != std::string::npos, configured) << all; }
      if (code == 7661 && configured) {
        EXPECT_NE(Row(4).find(" 0  0  2  0  0  0  0  0  1"), std::string::npos) << all;  // subnets 3 and 9 (15)
        EXPECT_NE(Row(6).find("00:1A:2B:3C:4D:5E"), std::string::npos) << all;
      }
      if (code == 7763 && configured) { EXPECT_NE(Row(12).find(" 2 "), std::string::npos) << all; }  // case controllers
    }
  }
}


// The miscellaneous sensor inputs and variable outputs, reached from the node service menu, list
// their points by name with the values that matter: the input's value, and the chosen output's
// step settings.
TEST_F(Mmi_net, MiscellaneousPointScreens) {
  EXPECT_TRUE(Links_to(7657, 7756));
  EXPECT_TRUE(Links_to(7657, 7758));
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      const int si = Point(rfsg_sctn_psi, 1);
      Db_puts("Misc SI 1", anlg_name, BPINDEX, si);
      Db_putfval(12.5f, anlg_current_value, BPINDEX, si);
      Db_putval(1, mis_si_count);
      Db_putval(si, mis_si, 1);
      const int vo = Point(rfct_temp_cntl_vo, 1, 1);
      Db_puts("Misc VO 1", anlg_name, BPINDEX, vo);
      Db_putval(400, anlg_max_steps, BPINDEX, vo);
      Db_putval(1, mis_vo_count);
      Db_putval(vo, mis_vo, 1);
      Db_putval(1, list_dim1);  // the first line's output is the chosen one
    }
    first_entry_into_page = 1;
    std::string all = Open_and_read(7756);
    EXPECT_EQ(Row(4).find("Misc SI 1") != std::string::npos, configured) << all;
    if (configured) { EXPECT_NE(Row(4).find("12.5"), std::string::npos) << all; }
    first_entry_into_page = 1;
    all = Open_and_read(7758);
    EXPECT_EQ(Row(4).find("Misc VO 1") != std::string::npos, configured) << all;
    EXPECT_EQ(Row(16).find("400") != std::string::npos, configured) << all;
  }
}


// The point lists of an HVAC unit and of the lighting zones, reached from their menus, list the
// points tagged for the unit or the zones by name; a point of another unit is left out.
TEST_F(Mmi_net, HvacAndLightingPointLists) {
  struct Case {
    unsigned menu, screen;
    int kind;
    const char* tag;
    int name_pnum;
  } cases[] = {{7335, 7395, 1, "AH01", digi_name}, {7335, 7396, 2, "AH01", anlg_name}, {7335, 7397, 0, "AH01", digi_name},
               {7335, 7398, 3, "AH01", anlg_name}, {7335, 7427, 8, "AH01", octl_name}, {7485, 7504, 1, "LZ03", digi_name},
               {7485, 7505, 2, "LZ01", anlg_name}, {7485, 7506, 0, "LZ02", digi_name}, {7485, 7510, 3, "LZ01", anlg_name}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Links_to(c.menu, c.screen)) << c.screen;
    for (bool configured : {false, true}) {
      Clear_site(field);
      Db_putval(0, syst_auth_level, 1);
      if (configured) {
        for (int n : {1, 2}) {
          ASSERT_EQ(Db_forceval(c.kind <= 3 ? 100 * n + 200 + 1 : n, Bp_kind[c.kind].pnum[0], BPINDEX, n), AOK);
          Db_puts(n == 1 ? c.tag : "AH02", Bp_kind[c.kind].pnum[1], BPINDEX, n);
          Db_puts(n == 1 ? "Listed point" : "Other unit", c.name_pnum, BPINDEX, n);
        }
        Rebuild_bdpt_tables();
      }
      first_entry_into_page = 1;
      const std::string all = Open_and_read(c.screen);
      EXPECT_EQ(all.find("Listed point") != std::string::npos, configured) << c.screen << "\n" << all;
      EXPECT_EQ(all.find("Other unit"), std::string::npos) << c.screen << "\n" << all;
    }
  }
}


// The file listing's user-file line offers the last listing and gives the device slot of the
// context the chosen file, or "None" for the first entry.
TEST_F(Mmi_net, UserFileOfTheDeviceIsChosenFromTheListing) {
  static Variable_field fields[MAX_VAR_FIELDS];
  const Screen_record* r = Get_screen_record(7683);
  ASSERT_NE(r, nullptr);
  const int n = Unpack_variable_fields(fields, r);
  Variable_field* f = nullptr;
  for (int i = 0; i < n; ++i)
    if (fields[i].put == 6864) f = &fields[i];
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->sublist, 7965);
  EXPECT_EQ(f->t, FT_DY);
  cur_dim[DK_DFILE] = 2;
  Db_puts("A.UDF", octl_dir_result, 1, this_uconn);
  Db_puts("B.UDF", octl_dir_result, 2, this_uconn);
  Db_putval(2, octl_dir_result_num, this_uconn);
  global_v_fld = f;
  struct Case {
    int entry;
    const char* file;
  } cases[] = {{2, "B.UDF"}, {1, "A.UDF"}, {0, "None"}};
  for (const Case& c : cases) {
    Put_int(6864, c.entry);
    char text[64] = "";
    Db_gets(text, octl_generic_userfile, 2);
    EXPECT_STREQ(text, c.file) << c.entry;
  }
  global_v_fld = &field;
}


// The unknown-node screen pages through the nodes of unknown board type, showing the
// identification bytes of each; nodes of a known type are skipped.
TEST_F(Mmi_net, UnknownNodesShowTheirIdentification) {
  EXPECT_TRUE(Links_to(7657, 7650));
  Db_putval(0, syst_auth_level, 1);
  Db_putval(3, ndb_no_nodes, 1);
  Db_putval(0xFF, ndb_board_type, 2);
  Db_putval(4, ndb_board_type, 3);
  Db_puts("xABCDEFGH", ndb_id_string, 2);
  first_entry_into_page = 1;
  const std::string all = Open_and_read(7650);
  EXPECT_EQ(Db_getval(list_count), 1);
  EXPECT_NE(Row(4).find("0x4142434445464748 hex"), std::string::npos) << all;
  Clear_site(field);
  Db_putval(0, syst_auth_level, 1);
  first_entry_into_page = 1;
  Open_and_read(7650);
  EXPECT_EQ(Row(4).find("0x"), std::string::npos);
}


// The door-module controller list shows each controller's case temperature.
TEST_F(Mmi_net, DoorModuleListShowsCaseTemperature) {
  Db_putval(0, syst_auth_level, 1);
  ASSERT_EQ(Db_forceval(5, Bp_kind[11].pnum[0], BPINDEX, 1), AOK);
  Db_puts("Door case", octl_name, BPINDEX, 1);
  Db_putfval(35.0f, octl_case_temp, BPINDEX, 1);
  Rebuild_bdpt_tables();
  first_entry_into_page = 1;
  const std::string all = Open_and_read(7634);
  EXPECT_NE(Row(4).find("Door case"), std::string::npos) << all;
  EXPECT_NE(Row(4).find("35.0"), std::string::npos) << all;
}

}  // namespace

// ---- IP gateways, their devices and the I/O-module gateway selection ------------------------------
namespace {
// Node i (0-based) of the node table with its model, version, address, IP address and gateway.
void Put_node(int i, const char* model, const char* version, int addr, uint32_t ip, int gateway) {
  Db_puts(model, ndb_generic_model_id, i + 1);
  Db_puts(version, ndb_generic_model_version, i + 1);
  Db_putval(addr, ndb_addr, i + 1);
  Db_putval(int32_t(ip), ndb_ip_addr, i + 1);
  Db_putval(gateway, ndb_gateway, i + 1);
}
// Two gateways (a 200 type at address 5 behind which a device at address 12 sits, a 100 type at
// address 7 in gateway place 1) and a generic device at address 9.
void Gateway_site() {
  Db_putval(4, ndb_no_nodes, 1);
  Put_node(0, "PIGW0200", "0123", 5, 0x0A000001u, 255);
  Put_node(1, "IOM-8", "0100", 12, 0x0A000009u, 0);
  Put_node(2, "PIGW0100", "0200", 7, 0x0A000002u, 255);
  Put_node(3, "ABC12345", "0105", 9, 0, 255);
  Db_putval(18, ndb_subnet, 4);  // the generic device's subnet
  Db_putval('a', rscn_ip_gw_sw_suffix, 5);
  Db_putval(1, dbsy_node_status, 17, 5);
  Db_putval(int32_t(0x0A000002u), rscn_ip_gw_addr, 1);
  Db_putval(87, rscn_ip_gw_bus_quality, 1);
  Db_putval(100, rscn_ip_udp_lost, 12, 1);
  Db_putval(93, rscn_ip_udp_lost, 12, 2);
}
}  // namespace

// The gateway list shows each gateway's address, type, version with its suffix, the nodes behind
// it, its state and the bus quality of its gateway place; the packet counters of a gateway's
// devices show sent, received and their difference. An empty site shows empty lists.
TEST_F(Mmi_net, GatewaysAndTheirDevicePackets) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) Gateway_site();
    first_entry_into_page = 1;
    std::string all = Open_and_read(7651);
    if (!configured) {
      EXPECT_EQ(Row(4).find_first_not_of(' '), std::string::npos) << all;
      EXPECT_EQ(Row(21).substr(14, 8), "  0 0   ") << all;
      // The device list keeps its headings and says that nothing is configured; the packet list
      // shows no line.
      for (unsigned code : {7652u, 7649u}) {
        first_entry_into_page = 1;
        all = Open_and_read(code);
        if (code == 7649u) EXPECT_EQ(Row(4).substr(0, 15), " Not configured") << all;
        else EXPECT_EQ(Row(4).find_first_not_of(' '), std::string::npos) << all;
        EXPECT_EQ(Row(5).find_first_not_of(' '), std::string::npos) << all;
      }
      continue;
    }
    EXPECT_EQ(Row(4).substr(4, 36), "  5 RA-200 01.23a      1      1    0") << all;
    EXPECT_EQ(Row(5).substr(4, 36), "  7 VI-100 02.00       0      0   87") << all;
    EXPECT_EQ(Row(6).find_first_not_of(' '), std::string::npos) << all;
    EXPECT_EQ(Row(21).substr(14, 8), "  1 2   ") << all;  // one place configured, two found
    cur_dim[DK_GW] = 1;  // the first gateway chosen
    first_entry_into_page = 1;
    all = Open_and_read(7652);
    EXPECT_EQ(Row(4).substr(1, 38), " 12 IOM-8          100      93       7") << all;
    EXPECT_EQ(Row(5).find_first_not_of(' '), std::string::npos) << all;
  }
  // The generic device list shows the device on the generic subnet only.
  first_entry_into_page = 1;
  const std::string all = Open_and_read(7649);
  EXPECT_EQ(Row(4).substr(1, 38), "  9  ABC12345  Uncfg             01.05") << all;
  EXPECT_EQ(Row(5).find_first_not_of(' '), std::string::npos) << all;
}

// The gateway list is reached from the I/O network menu and leads to the packet counters; the
// rescan screen leads to the gateway selection, the menu to the generic device list.
TEST_F(Mmi_net, GatewayScreensAreReachable) {
  EXPECT_TRUE(Links_to(7623, 7651));
  EXPECT_TRUE(Links_to(7623, 7649));
  // A gateway's line opens its packet counters while the service door is open (its put decides).
  {
    static Variable_field fields[MAX_VAR_FIELDS];
    const int n = Unpack_variable_fields(fields, Get_screen_record(7651));
    EXPECT_TRUE(std::any_of(fields, fields + n, [](const Variable_field& f) { return f.put == 6972; }));
  }
  EXPECT_TRUE(Links_to(7666, 7669));
}

// A generic device shows its device-list description; without one a gateway shows its own text
// and any other model "Uncfg".
TEST_F(Mmi_net, GenericDeviceLines) {
  Gateway_site();
  Db_putval(1, octl_generic_devlist_num);
  Db_puts("ABC12345_0105", octl_generic_devlist_id, 1);
  Db_puts("Case Ctl", octl_generic_devlist_name, 1);
  Db_putval(3, list_count);
  const int nodes[] = {3, 0, 1};
  for (int k = 0; k < 3; ++k) Db_putval(nodes[k], list_arg1, k + 2);
  const struct {
    int o;
    const char* line;
  } cases[] = {{1, "  9  ABC12345  Case Ctl          01.05"},
               {2, "  5  PIGW0200  VQ-PI 200         01.23"},
               {3, " 12  IOM-8     Uncfg             01.00"},
               {4, ""}};
  for (const auto& c : cases) {
    Field(0, c.o);
    EXPECT_EQ(Text(6322), c.line) << c.o;
  }
}

// The scan's progress by the bytes of its current address, and the display's kind.
TEST_F(Mmi_net, ScanProgressAndDisplayKind) {
  const struct {
    uint32_t current;
    const char* text;
  } cases[] = {{0x070000u, "Installing 7"}, {0x07FF03u, "Installing 7"}, {0xFF00u, "Gateway Scanning"},
               {0xFE03u, ""}, {0x0300u, "Found device 3"}, {0x02u, "Gateway 2"}, {0u, ""}};
  Field(0, 0);
  for (const auto& c : cases) {
    Db_putval(int32_t(c.current), rscn_ip_current);
    EXPECT_EQ(Text(6477), c.text) << std::hex << c.current;
  }
  const uint8_t saved = this_uconn;
  this_uconn = 0xFF;
  EXPECT_EQ(Text(6352), "Real");
  this_uconn = 1;
  EXPECT_EQ(Text(6352), "Virtual");
  this_uconn = saved;
}

// The gateway selection lists the gateways the scan found with their IP address (highest byte
// first), model and network address, marks those already configured, and leaving it keeps the
// marked ones in the gateway places.
TEST_F(Mmi_net, GatewaySelectionListsAndKeepsTheMarkedGateways) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      for (int b = 1; b <= 6; ++b) Db_putval(b, rscn_ip_gw_list_neuron_id, 2, b);  // gateway index 1
      Db_putval(int32_t(0xC0A80105u), rscn_ip_gw_ndb_ip_addr, 2);
      Db_puts("GW-A", rscn_ip_gw_model_id, 2);
      Db_putval(33, rscn_ip_gw_ndb_addr, 2);
      for (int b = 1; b <= 6; ++b) Db_putval(b, rscn_ip_neuron_id, 3, b);  // configured in place 3
    }
    first_entry_into_page = 1;
    const std::string all = Open_and_read(7669);
    if (!configured) {
      EXPECT_EQ(Row(4).find_first_not_of(' '), std::string::npos) << all;
      continue;
    }
    EXPECT_EQ(Row(4).substr(1, 36), "X  192.168.1.5      GW-A          33") << all;
    Run_page_code(8397);  // leaving the screen
    EXPECT_EQ(Db_getval(rscn_ip_gw_addr, 1), int32_t(0xC0A80105u));
    EXPECT_EQ(Db_getval(rscn_ip_neuron_id, 1, 6), 6);
    EXPECT_EQ(Db_getval(rscn_ip_gw_addr, 3), 0);
  }
}

// A rooftop controller's channel type goes to the channel its configuration row sets up; the digital
// rows 15..19 take type 3 only, and a row without a channel changes nothing. A humidity offset of a
// relative-humidity sensor is stored as entered; a temperature offset reads back as entered.
TEST_F(Mmi_net, CtechChannelTypeAndOffsetGoToTheRowsChannel) {
  cur_dim[DK_AH] = 1;
  const struct {
    int o, channel, entry, stored;
  } types[] = {{1, 4, 5, 5}, {15, 6, 2, 0}, {15, 6, 3, 3}, {19, 7, 1, 0}, {2, 0, 5, 0}};
  for (const auto& c : types) {
    Db_putval(c.channel, hvac_ct_chan_for_cfg_type, 1, c.o);
    for (int ch = 1; ch <= 8; ++ch) Db_putval(0, hvac_ct_channel_type, 1, ch);
    Field(0, c.o);
    Put_int(6779, c.entry);
    for (int ch = 1; ch <= 8; ++ch)
      EXPECT_EQ(Db_getval(hvac_ct_channel_type, 1, ch), ch == c.channel ? c.stored : 0) << c.o << " " << ch;
  }
  Db_putval(1, hvac_ct_humidity_snsr_type, 1);
  Db_putval(3, hvac_ct_chan_for_cfg_type, 1, 13);
  Field(0, 13);
  Put_int(6780, 12);
  EXPECT_EQ(Db_getval(hvac_ct_chan_offsets, 1, 3), 12);
  Db_putval(2, hvac_ct_chan_for_cfg_type, 1, 1);
  Field(0, 1);
  Put_real(6780, 2.5);
  Field(0, 1);
  field.t = FT_FL;
  Run_get_code(6266);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), 2.5, 0.05);
}

// Choosing a compressor's inverter control or a unit's fan type keeps the choice and redraws the
// whole screen, whose lines depend on it.
TEST_F(Mmi_net, InverterChoiceIsKeptAndRedrawsTheScreen) {
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CP] = 2;
  cur_dim[DK_AH] = 3;
  const struct {
    unsigned code;
    int pnum, entry;
    std::function<int()> stored;
  } cases[] = {{6876, rfcp_inv_cntl_type, 1, [] { return Db_getval(rfcp_inv_cntl_type, 1, 2); }},
               {6877, hvfn_fan_type, 1, [] { return Db_getval(hvfn_fan_type, 3); }}};
  for (const auto& c : cases) {
    Field(0, 0, c.pnum);
    field.t = FT_IN;
    refresh_mode = 0;
    Put_int(c.code, c.entry);
    EXPECT_EQ(c.stored(), c.entry) << c.code;
    EXPECT_GE(refresh_mode, 4) << c.code;
  }
}


// The point lists of a rack, of the compressor modules for alarm selection and of the demand-limit,
// override and leak-detection points, reached from the rack service menu and the I/O network menu:
// each lists the points tagged for its use (a rack list also those of no rack) by name and leaves
// out the others.
TEST_F(Mmi_net, PointListsByUse) {
  struct Case {
    unsigned menu, screen;
    int kind;
    const char* tag;    // a point listed
    const char* other;  // a point left out
    int name_pnum;
  } cases[] = {
      {7220, 7234, 1, "RK02", "RK03", digi_name}, {7220, 7235, 2, "RK00", "AH02", anlg_name},
      {7220, 7236, 0, "RK02", "RK03", digi_name}, {7220, 7237, 3, "RK02", "LZ01", anlg_name},
      {7220, 7269, 8, "RK02", "RK01", octl_name}, {7623, 7577, 9, "RK02", "RK03", octl_name},
      {7623, 7780, 0, "EM", "LK", digi_name},     {7623, 7597, 0, "OV", "EM", digi_name},
      {7623, 7609, 2, "LK", "EM", anlg_name},     {7623, 7613, 0, "LK", "OV", digi_name},
      {7623, 7614, 1, "LK", "RK01", digi_name},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Links_to(c.menu, c.screen)) << c.screen;
    for (bool configured : {false, true}) {
      Clear_site(field);
      Db_putval(0, syst_auth_level, 1);
      cur_dim[DK_RK] = 2;
      if (configured) {
        for (int n : {1, 2}) {
          ASSERT_EQ(Db_forceval(c.kind <= 3 ? 100 * n + 200 + 1 : n, Bp_kind[c.kind].pnum[0], BPINDEX, n), AOK);
          Db_puts(n == 1 ? c.tag : c.other, Bp_kind[c.kind].pnum[1], BPINDEX, n);
          Db_puts(n == 1 ? "Listed point" : "Other point", c.name_pnum, BPINDEX, n);
        }
        Rebuild_bdpt_tables();
      }
      first_entry_into_page = 1;
      const std::string all = Open_and_read(c.screen);
      EXPECT_EQ(all.find("Listed point") != std::string::npos, configured) << c.screen << "\n" << all;
      EXPECT_EQ(all.find("Other point"), std::string::npos) << c.screen << "\n" << all;
    }
  }
}

// Opened from the exhaust-fan configuration menu, a rack's point list shows the exhaust-fan points
// instead of the rack's.
TEST_F(Mmi_net, RackPointListOfTheExhaustFans) {
  Db_putval(0, syst_auth_level, 1);
  cur_dim[DK_RK] = 1;
  const char* tags[] = {"RK01", "EF01"};
  const char* names[] = {"Rack relay", "Fan relay"};
  for (int n : {1, 2}) {
    ASSERT_EQ(Db_forceval(100 * n + 200 + 1, Bp_kind[1].pnum[0], BPINDEX, n), AOK);
    Db_puts(tags[n - 1], Bp_kind[1].pnum[1], BPINDEX, n);
    Db_puts(names[n - 1], digi_name, BPINDEX, n);
  }
  Rebuild_bdpt_tables();
  first_entry_into_page = 1;
  std::string all = Open_and_read(7234);
  EXPECT_NE(all.find("Rack relay"), std::string::npos) << all;
  EXPECT_EQ(all.find("Fan relay"), std::string::npos) << all;
  for (unsigned menu : {7332u, 7331u}) {
    Go_to_screen(menu);
    Update_mmi_screen();
    ASSERT_EQ(Push_screen(0), 0);
    first_entry_into_page = 1;
    all = Open_and_read(7234);
    EXPECT_NE(all.find("Fan relay"), std::string::npos) << menu << "\n" << all;
    EXPECT_EQ(all.find("Rack relay"), std::string::npos) << menu << "\n" << all;
    scr_depth = 0;
  }
}

// The alarm relay and alarm-enable input lists show the configured points in their order; an
// unassigned relay leaves its name empty.
TEST_F(Mmi_net, AlarmRelayAndInputLists) {
  struct Case {
    unsigned screen;
    int holder;
  } cases[] = {{7526, glob_alarm_relay}, {7527, glob_oab_enable_oi}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Links_to(7623, c.screen));
    for (bool configured : {false, true}) {
      Clear_site(field);
      Db_putval(0, syst_auth_level, 1);
      ASSERT_EQ(Db_parm_def(c.holder)->ndims, 1) << c.holder;
      if (configured) {
        Db_puts("Third one", digi_name, BPINDEX, Point(c.holder, 3));
        Db_puts("First one", digi_name, BPINDEX, Point(c.holder, 1));
      }
      first_entry_into_page = 1;
      const std::string all = Open_and_read(c.screen);
      EXPECT_EQ(Row(4).find("First one") != std::string::npos, configured) << all;
      EXPECT_EQ(Row(6).find("Third one") != std::string::npos, configured) << all;
      EXPECT_EQ(Row(5).substr(1, 13).find_first_not_of(' '), std::string::npos) << all;
    }
  }
}

// The main menu's HVAC and lighting items lead to their configuration while the site has no unit
// or no zone, and to their menus once it has.
TEST_F(Mmi_net, MainMenuLeadsToConfigurationOfAnEmptySubsystem) {
  struct Case {
    int field, count_pnum;
    unsigned none, some;
  } cases[] = {{1, hvac_num_of_ahu, 7336, 7335}, {2, lite_num_of_zones, 7499, 7485}};
  for (const Case& c : cases)
    for (int count : {0, 1}) {
      Clear_site(field);
      Db_putval(count, c.count_pnum);
      scr_depth = 0;
      Open_and_read(7092);
      Set_cursor_field(c.field);
      Mmi_key(21);
      Update_mmi_screen();
      EXPECT_EQ(current_screen_moi, count ? c.some : c.none) << c.field << " " << count;
      scr_depth = 0;
    }
}

// A line of the evaporator overview grid makes its circuit and case the context and leads to the
// case controller's status grid, or to the circuit's own page for a circuit without a controller;
// an empty grid leads nowhere.
TEST_F(Mmi_net, EvaporatorOverviewLineLeadsToItsCircuit) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(1, refr_num_of_racks);
      Db_putval(1, refr_num_of_sctn_groups);
      Db_putval(1, refr_rack_exists, 2);
      Db_putval(1, refr_num_of_sctn_grps_per_rack, 2);
      Db_putval(3, refr_sctn_grp_index, 2, 1);
      Db_putval(2, rfct_num_of_circuits, 3);
      for (int ct : {1, 2}) {
        Db_putval(ct == 1 ? 0 : 1, rfct_type, 3, ct);
        Db_putval(1, rfct_num_of_sensors_per_circ, 3, ct);
      }
    }
    Open_and_read(7167);
    const Variable_field* line = nullptr;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].put == 6879) line = &screen_v_flds[i];
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->link, 7168);
    Grid_rec* g = Get_cur_grid();
    ASSERT_NE(g, nullptr);
    struct Case {
      int row, circuit;
      unsigned link;
    } cases[] = {{0, 1, 7166}, {1, 2, 7168}};
    for (const Case& c : cases) {
      Variable_field pressed = *line;
      g->top_row = 0;
      g->cursor_row = c.row;
      g->cursor_col = 0;
      cur_dim[DK_SG] = cur_dim[DK_CT] = cur_dim[DK_RK] = 0;
      global_v_fld = &pressed;
      Run_put_code(6879);
      global_v_fld = &field;
      if (!configured) {
        EXPECT_EQ(pressed.link, 0) << "an empty grid leads nowhere";
        continue;
      }
      EXPECT_EQ(pressed.link, c.link) << c.row;
      EXPECT_EQ(cur_dim[DK_SG], 3) << c.row;
      EXPECT_EQ(cur_dim[DK_CT], c.circuit) << c.row;
      EXPECT_EQ(cur_dim[DK_RK], 2) << c.row;
    }
  }
}

// The miscellaneous points menu leads to the lists of the configured miscellaneous points and of
// the points tagged as miscellaneous; a relay of the list is set to manual from its line.
TEST_F(Mmi_net, MiscellaneousPointListsAndRelayOverride) {
  EXPECT_TRUE(Links_to(7623, 7754));
  for (unsigned s : {7755u, 7756u, 7757u, 7758u, 7759u, 7760u, 7761u, 7762u}) EXPECT_TRUE(Links_to(7754, s)) << s;
  // Arrays: the relay and input lists show the configured points by name.
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    int relay = 0;
    if (configured) {
      relay = Point(rfcp_outp, 1, 1);
      Db_puts("Misc relay", digi_name, BPINDEX, relay);
      Db_putval(1, mis_ro_count);
      Db_putval(relay, mis_ro, 1);
      const int input = Point(rfct_mon_digi_oi, 1, 1);
      Db_puts("Misc input", digi_name, BPINDEX, input);
      Db_putval(1, mis_oi_count);
      Db_putval(input, mis_oi, 1);
    }
    first_entry_into_page = 1;
    std::string all = Open_and_read(7757);
    EXPECT_EQ(Row(4).find("Misc input") != std::string::npos, configured) << all;
    first_entry_into_page = 1;
    all = Open_and_read(7755);
    EXPECT_EQ(Row(4).find("Misc relay") != std::string::npos, configured) << all;
    if (!configured) continue;
    const Variable_field* state = nullptr;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].put == 6583 && screen_v_flds[i].o == 1) state = &screen_v_flds[i];
    ASSERT_NE(state, nullptr);
    Variable_field pressed = *state;
    global_v_fld = &pressed;
    Put_int(6583, 1);
    global_v_fld = &field;
    EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, relay), 2);
    EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, relay), 1);
  }
  // Tagged lists: the points tagged "MS" (relays also "AB"), not those of a rack.
  struct Case {
    unsigned screen;
    int kind;
    int name_pnum;
  } cases[] = {{7759, 1, digi_name}, {7760, 2, anlg_name}, {7761, 0, digi_name}, {7762, 3, anlg_name}};
  for (const Case& c : cases)
    for (bool configured : {false, true}) {
      Clear_site(field);
      Db_putval(0, syst_auth_level, 1);
      Open_and_read(7754);
      for (int n : {1, 2}) {
        if (!configured) break;
        ASSERT_EQ(Db_forceval(100 * n + 200 + 1, Bp_kind[c.kind].pnum[0], BPINDEX, n), AOK);
        Db_puts(n == 1 ? "MS" : "RK01", Bp_kind[c.kind].pnum[1], BPINDEX, n);
        Db_puts(n == 1 ? "Tagged point" : "Rack point", c.name_pnum, BPINDEX, n);
      }
      Rebuild_bdpt_tables();
      first_entry_into_page = 1;
      const std::string all = Open_and_read(c.screen);
      EXPECT_EQ(all.find("Tagged point") != std::string::npos, configured) << c.screen << "\n" << all;
      EXPECT_EQ(all.find("Rack point"), std::string::npos) << c.screen << "\n" << all;
    }
}
