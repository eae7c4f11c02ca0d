// List-screen fields: the field's parameter at its line's entry of the built list, the point a
// control setting names by reference number (name, value, unit), values converted by a unit index
// held beside them, and the small adaptations of the generic value.
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_listfld : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
  }
  // Runs getter `code` on the current field (a text field unless `type` says otherwise).
  void Get(unsigned code, uint8_t type = FT_ST) {
    field.t = type;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
  }
  std::string Text(unsigned code) {
    Get(code);
    return Mmi_value_register.text;
  }
  // A reference list of one line naming entry `entry` of the settings.
  static void One_line_list(int entry) {
    Db_putval(1, list_arg1, 1);
    Db_putval(entry, list_arg1, 2);
  }
  Variable_field field;
};

TEST_F(Mmi_listfld, ListEntriesEndAtTheCount) {
  Db_putval(3, list_count);
  for (int e = 1; e <= 4; ++e) Db_putval(10 * e, list_arg2, e);
  field.p = list_arg2;
  const struct {
    int per_page, page, o, value;
  } cases[] = {{0, 1, 3, 30}, {0, 1, 4, 0}, {2, 2, 1, 30}, {2, 2, 2, 0}};
  for (const auto& c : cases) {
    flds_per_page = c.per_page;
    page_num = c.page;
    field.o = uint16_t(c.o);
    Get(6205, FT_IN);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value) << c.per_page << "/" << c.o;
    EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x100);
  }
  // The action of a sensor-failure alarm is shown only for the failure kinds that have one.
  field.p = almn_anlg_sensor_fail_act;
  field.o = 1;
  flds_per_page = 0;
  page_num = 1;
  Db_putval(7, list_arg1, 1);
  for (int kind : {1, 2, 4, 5}) {
    Db_putval(kind, almm_anlg_sensor_fail, 7);
    field.N = 1;
    Get(6208, FT_IN);
    EXPECT_EQ(field.N, kind >= 2 && kind <= 4 ? 1 : 0) << kind;
  }
}

TEST_F(Mmi_listfld, ReferenceNumbersNameTheirPoint) {
  One_line_list(2);
  field.o = 1;
  // Not configured, and the override setting's own wording.
  field.p = mis_vo_si_control_point;
  std::string name = Text(6288);
  EXPECT_EQ(name.size(), 7 + std::string("Not configured").size()) << name;
  EXPECT_EQ(name.substr(7), "Not configured");
  EXPECT_EQ(Text(6289), "");
  EXPECT_EQ(Text(6290), "");
  field.p = mis_vo_digi_override_point;
  EXPECT_EQ(Text(6288).substr(7), "Not applicable");

  // Out of range: nothing at all.
  field.p = mis_vo_si_control_point;
  for (int r : {-97, 256}) {
    Db_forceval(r, mis_vo_si_control_point, 2);
    if (Db_getval(mis_vo_si_control_point, 2) != r) continue;  // the store keeps the range itself
    EXPECT_EQ(Text(6288), "") << r;
    EXPECT_EQ(Text(6289), "") << r;
  }
  // Beyond the list: empty.
  Db_putval(-3, mis_vo_si_control_point, 2);
  field.o = 2;
  EXPECT_EQ(Text(6289), "");
  field.o = 1;

  // A calculated pressure stored in tenths of psi, shown in the user's unit.
  Db_putval(5, cal_formula_units, 3);
  Db_putval(1000, cal_point_value, 3);
  EXPECT_EQ(Text(6289), " 100.0psi");
  EXPECT_EQ(Text(6290), "psi");
  EXPECT_EQ(Text(6288).empty(), false);
  Db_putval(2, syst_mmiunits_pres);
  char bar[32];
  std::snprintf(bar, sizeof bar, "%6.1f%-3.3s", Unit_cnvrt_out_f(100.0, DT_F2PSI),
                Get_list_phrase(LIS_UNITS, Unit_code_of_type(DT_F2PSI)));
  EXPECT_EQ(Text(6289), bar);
  EXPECT_EQ(Text(6290), Get_list_phrase(LIS_UNITS, 2));
  // Unit codes without a unit: the stored value as it is; codes below 4 otherwise: nothing. The
  // point's own write action refuses code 3 (no kind of value), so the byte is stored directly, as
  // a loaded database image can hold it.
  const struct {
    int code;
    const char *value, *unit;
  } units[] = {{2, "1000.0   ", ""}, {3, "", ""}, {9, " 100.0%  ", "%"}};
  for (const auto& u : units) {
    Db_poke(cal_formula_units, 2, u.code);
    ASSERT_EQ(Db_getval(cal_formula_units, 3), u.code);
    EXPECT_EQ(Text(6289), u.value) << u.code;
    EXPECT_EQ(Text(6290), u.unit) << u.code;
  }
  // A setting value converted by the unit of the point the reference names.
  Db_putval(7, cal_formula_units, 3);
  Db_putval(4, syst_mmiunits_temp);
  field.p = mis_vo_si_control_point;
  field.b = mis_vo_si_control_point;
  Get(6292, FT_FL);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x200);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), Unit_cnvrt_out_f(-3.0, DT_F2DEGF), 0.01);
}

TEST_F(Mmi_listfld, ValuesByTheirUnitIndex) {
  cur_dim[DK_SG] = 1;
  field.p = rfcp_btus;
  field.b = rfcp_inv_weight_factor;
  field.o = 2;
  const float tenths = 3.25f, boiling = 212.0f;
  Db_putf(&tenths, rfcp_btus, 1, 2);
  Db_putval(6, rfcp_inv_weight_factor, 1, 2);
  Get(6291, FT_IN);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 33);  // 32.5 rounded away from zero
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x100);
  Db_putf(&boiling, rfcp_btus, 1, 2);
  Db_putval(3, rfcp_inv_weight_factor, 1, 2);
  Db_putval(4, syst_mmiunits_temp);
  Get(6291, FT_FL);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), 100.0, 0.01);
  Db_putval(9, rfcp_inv_weight_factor, 1, 2);  // a unit without conversion
  Get(6291, FT_FL);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), 212.0, 0.01);
}

TEST_F(Mmi_listfld, SmallAdaptationsOfTheGenericValue) {
  this_74_addr = 2;
  Db_putval(0x83, dlim_current_step, 3);
  Get(6216, FT_IN);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 3);
  field.p = rfcp_inv_weight_factor;
  Db_putval(4, rfcp_inv_weight_factor, 1, 1);
  Get(6214, FT_IN);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 5);
  Get(6210, FT_IN);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 1);
  // A liquid level by switch: "OK" while the switch is off.
  Db_putval(1, rfsu_mntr_liq_lvl_type, 1);
  EXPECT_EQ(Text(6215), "OK");
  this_74_addr = 0;
}

}  // namespace

namespace {

// Allocates the point holder `pnum` names at (i1, i2), gives it a point number and a name; answers
// the point's index.
int Assign(int pnum, int i1, int i2, int number_pnum, int number, const char* name) {
  EXPECT_EQ(AOK, i2 ? Db_putval(BP_ALLOCATE, pnum, i1, i2) : Db_putval(BP_ALLOCATE, pnum, i1)) << pnum;
  Bdpt bp{};
  if (i2) Db_get_bdpt(&bp, pnum, i1, i2);
  else Db_get_bdpt(&bp, pnum, i1);
  EXPECT_EQ(AOK, Db_putval(number, number_pnum, BPINDEX, int(bp.bpidx))) << pnum;
  EXPECT_EQ(AOK, Db_puts(name, digi_name, BPINDEX, int(bp.bpidx))) << pnum;
  return int(bp.bpidx);
}

// The state column of the unit's relay outputs (and of the lighting's): a manual state or
// automatic written to the point of the line the operator is on, not to an entry of the board-point
// list another screen left behind; a line past the list writes nothing.
TEST_F(Mmi_listfld, StateColumnWritesThePointOfItsLine) {
  Db_putval(0, syst_auth_level, 1);
  Db_putval(1, hvac_num_of_ahu);
  Db_putval(1, hvac_cntl_mthd, 1);
  Db_putval(2, hvcl_num_of_cool_stages, 1);
  const int a = Assign(hvcl_cool_stages_outp, 1, 1, dbsy_digi_ro_bdpt_num, 301, "Cool stage A");
  const int b = Assign(hvcl_cool_stages_outp, 1, 2, dbsy_digi_ro_bdpt_num, 302, "Cool stage B");
  const int other = Assign(lite_zone_relays, 1, 1, dbsy_digi_ro_bdpt_num, 303, "Sales lights");
  // A point list left by another screen names a different point on each line.
  Db_putval(2, list_mmi_bp, 1);
  Db_putval(other, list_mmi_bp, 2);
  Db_putval(other, list_mmi_bp, 3);
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(7345);  // HVAC relay outputs
  ASSERT_EQ(current_screen_moi, 7345u);
  ASSERT_EQ(bdpt_list_len, 2);
  // The state field of each line is selectable and carries the put.
  const Variable_field* state[2] = {nullptr, nullptr};
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].get == 6001 && (screen_v_flds[i].o == 1 || screen_v_flds[i].o == 2))
      state[screen_v_flds[i].o - 1] = &screen_v_flds[i];
  ASSERT_TRUE(state[0] && state[1]);
  EXPECT_EQ(state[1]->E, 1);
  EXPECT_EQ(state[1]->put, 6583);
  auto put = [&](const Variable_field* f, int32_t v) {
    global_v_fld = const_cast<Variable_field*>(f);
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, v);
    Run_put_code(f->put);
  };
  const struct {
    int line, value, point, status, on;
  } cases[] = {{2, 1, b, 2, 1}, {1, 2, a, 2, 0}, {2, 0, b, 0, 1}};
  for (const auto& c : cases) {
    put(state[c.line - 1], c.value);
    EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, c.point), c.status) << c.line << " <- " << c.value;
    EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, c.point), c.on) << c.line << " <- " << c.value;
  }
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, other), 0);
  // Line 1 in manual shows it after a redraw.
  Update_mmi_screen();
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, a), 2);
  // A line past the list, and a field reading the point list (b 1) at its line's entry.
  Variable_field past = *state[1];
  past.o = 5;
  put(&past, 1);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, other), 0);
  Variable_field listed = *state[0];
  listed.b = 1;
  put(&listed, 1);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, other), 2);
  // The name column's put names the line's point; resetting the list sets every line automatic.
  Variable_field name = *state[1];
  name.p = digi_name;
  global_v_fld = &name;
  Mmi_value_register = Mmi_value_reg{};
  Copy_text(Mmi_value_register.text, "Cool stage 2", MMI_TEXT_SIZE - 1);
  Run_put_code(6575);
  char text[40] = "";
  Db_gets(text, digi_name, BPINDEX, b);
  EXPECT_STREQ(text, "Cool stage 2");
  Db_gets(text, digi_name, BPINDEX, other);
  EXPECT_STREQ(text, "Sales lights");
  // The list's own "all to automatic" line (no b: the lines of the list).
  const Variable_field* reset = nullptr;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].put == 6597) reset = &screen_v_flds[i];
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->b, 0);
  global_v_fld = const_cast<Variable_field*>(reset);
  Run_put_code(reset->put);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, a), 0);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, other), 2) << "not a line of this list";
}

}  // namespace

namespace {

// A dual-temperature circuit whose switch input is on shows (and edits) its alternate target on
// the circuit status page; with the input off, the ordinary target. A receiver's level sensor
// reads as a percentage.
TEST_F(Mmi_listfld, DualTemperatureTargetAndLiquidLevel) {
  Db_putval(0, syst_auth_level, 1);
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, rfct_num_of_circuits, 1);
  Db_putfval(10.0f, rfct_target_temp, 1, 1);
  Db_putfval(-5.0f, rfct_alt_target_temp, 1, 1);
  Db_putval(1, rfct_dual_temp_enable, 1, 1);
  const int input = Assign(rfct_dual_temp, 1, 1, dbsy_digi_oi_bdpt_num, 304, "Dual temp");
  for (int32_t& d : cur_dim) d = 1;
  for (int on : {1, 0}) {
    Db_putval(on, digi_current_value, BPINDEX, input);
    const std::string all = Open_and_read(7281);
    EXPECT_NE(all.find(on ? "-5.0" : "10.0"), std::string::npos) << on << "\n" << all;
    EXPECT_EQ(all.find(on ? "10.0" : "-5.0"), std::string::npos) << on << "\n" << all;
  }
  // The receiver's analog level: "%6.1f %" of the sensor's value.
  Make_current_field(field);
  field.p = anlg_current_value;
  field.b = rfsu_liq_lvl_anlg_inp;
  const int level = Assign(rfsu_liq_lvl_anlg_inp, 1, 0, dbsy_anlg_si_bdpt_num, 305, "Level");
  Db_putfval(42.5f, anlg_current_value, BPINDEX, level);
  EXPECT_EQ(Text(6215), "  42.5 %");
}

}  // namespace
