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
    EXPECT_EQ(Mmi_value_register.value.integer, c.value) << c.per_page << "/" << c.o;
    EXPECT_EQ(Mmi_value_register.flags, 0x100);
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
  EXPECT_EQ(Mmi_value_register.flags, 0x200);
  EXPECT_NEAR(Mmi_value_register.value.real, Unit_cnvrt_out_f(-3.0, DT_F2DEGF), 0.01);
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
  EXPECT_EQ(Mmi_value_register.value.integer, 33);  // 32.5 rounded away from zero
  EXPECT_EQ(Mmi_value_register.flags, 0x100);
  Db_putf(&boiling, rfcp_btus, 1, 2);
  Db_putval(3, rfcp_inv_weight_factor, 1, 2);
  Db_putval(4, syst_mmiunits_temp);
  Get(6291, FT_FL);
  EXPECT_NEAR(Mmi_value_register.value.real, 100.0, 0.01);
  Db_putval(9, rfcp_inv_weight_factor, 1, 2);  // a unit without conversion
  Get(6291, FT_FL);
  EXPECT_NEAR(Mmi_value_register.value.real, 212.0, 0.01);
}

TEST_F(Mmi_listfld, SmallAdaptationsOfTheGenericValue) {
  this_74_addr = 2;
  Db_putval(0x83, dlim_current_step, 3);
  Get(6216, FT_IN);
  EXPECT_EQ(Mmi_value_register.value.integer, 3);
  field.p = rfcp_inv_weight_factor;
  Db_putval(4, rfcp_inv_weight_factor, 1, 1);
  Get(6214, FT_IN);
  EXPECT_EQ(Mmi_value_register.value.integer, 5);
  Get(6210, FT_IN);
  EXPECT_EQ(Mmi_value_register.value.integer, 1);
  // A liquid level by switch: "OK" while the switch is off.
  Db_putval(1, rfsu_mntr_liq_lvl_type, 1);
  EXPECT_EQ(Text(6215), "OK");
  this_74_addr = 0;
}

}  // namespace
