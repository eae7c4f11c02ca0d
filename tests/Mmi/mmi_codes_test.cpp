// Display-code dispatch: every row of the function tables, the dispatchers' ranges and resets, the
// value register as get functions leave it, the generic getters and writers, and the page index.
#include <cmath>
#include <string>
#include <vector>

#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_codes : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Make_current_field(field);
  }
  Variable_field field;
};

// Every row's code carries the name of its function and a function of its family.
TEST_F(Mmi_codes, EveryRowMatchesItsCodeName) {
  EXPECT_EQ(Build_mmi_dispatch(), 0);
  const Mmi_code_rows* tables[128];  // room for every function file's table
  const int n = Mmi_code_table_list(tables, 128);
  ASSERT_LE(n, 128);
  int rows = 0;
  for (int t = 0; t < n; ++t)
    for (int i = 0; i < tables[t]->count; ++i, ++rows) {
      const Mmi_code_row& r = tables[t]->rows[i];
      EXPECT_STREQ(Mmi_code_name(r.code), r.name) << r.code;
      bool cond = r.code >= 4638 && r.code <= 5928, key = r.code >= 8325 && r.code <= 8373;
      EXPECT_EQ(r.cond != nullptr, cond) << r.code;
      EXPECT_EQ(r.key != nullptr, key) << r.code;
      EXPECT_EQ(r.fn != nullptr, !cond && !key) << r.code;
    }
  EXPECT_GT(rows, 100);
}

// Every display code the functions call by name carries that name in the name table.
TEST_F(Mmi_codes, CalledCodesCarryTheirNames) {
  struct Named {
    const char* name;
    unsigned code;
  } named[] = {
#define MMI_CALLED_CODE(name, code) {#name, code},
      MMI_CALLED_CODES(MMI_CALLED_CODE)
#undef MMI_CALLED_CODE
  };
  for (const Named& n : named) {
    char out[48];
    EXPECT_STREQ(Get_mmi_code_name(out, n.code), n.name) << n.code;
  }
}

TEST_F(Mmi_codes, DispatcherRanges) {
  EXPECT_EQ(Eval_cond_code(0), 1);
  EXPECT_EQ(Eval_cond_code(4637), 1);
  EXPECT_EQ(Eval_cond_code(5929), 1);
  EXPECT_EQ(Eval_cond_code(4639), 0);  // no_func
  EXPECT_EQ(Eval_cond_code(5635), 1);  // a condition without a function
  EXPECT_EQ(Run_get_code(5928), 0);
  EXPECT_EQ(Run_get_code(6533), 0);
  EXPECT_EQ(Run_get_code(5929), 1);
  EXPECT_EQ(Run_put_code(6532), 0);
  EXPECT_EQ(Run_put_code(6990), 0);
  EXPECT_EQ(Run_put_code(6547), 1);  // in range without a function: nothing runs
  EXPECT_EQ(Run_sublist_code(7846), 0);
  EXPECT_EQ(Run_sublist_code(7998), 0);
  EXPECT_EQ(Run_sublist_code(7962), 1);
  EXPECT_EQ(Run_key_code(8324, 16), 0);
  EXPECT_EQ(Run_key_code(8374, 16), 0);
  first_entry_into_page = 1;
  EXPECT_EQ(Run_init_code(7997), 0);
  EXPECT_EQ(first_entry_into_page, 1);
  EXPECT_EQ(Run_init_code(8325), 0);
  EXPECT_EQ(Run_init_code(8003), 1);
  EXPECT_EQ(first_entry_into_page, 0);
  EXPECT_EQ(flds_per_page, 2);
  EXPECT_EQ(Run_page_code(8399), 0);
  EXPECT_EQ(first_entry_into_page, 1);  // set for every code
  page_num = 4;
  EXPECT_EQ(Run_page_code(8376), 1);  // Set_page_offset
  EXPECT_EQ(page_offset, 4);
}

TEST_F(Mmi_codes, SublistResetsAndAuditModes) {
  dynlist_tkn = 2;
  dynlist_func = [](int) {};
  special_push_stack = 1;
  Mmi_screen_hdr.access = 0;
  Run_sublist_code(0);
  EXPECT_EQ(dynlist_func, nullptr);
  EXPECT_EQ(dynlist_tkn, 5);
  EXPECT_EQ(special_push_stack, 0);
  EXPECT_EQ(audit_mode, 0);
  Run_sublist_code(7940);  // Audit_forced on a general screen records nothing
  EXPECT_EQ(audit_mode, 0);
  Mmi_screen_hdr.access = 1;
  Run_sublist_code(0);
  EXPECT_EQ(audit_mode, 1);
  Run_sublist_code(7940);
  EXPECT_EQ(audit_mode, 2);
}

TEST_F(Mmi_codes, GetResetsTheRegister) {
  Mmi_value_register.min = 5;
  Mmi_value_register.max = 6;
  Mmi_set_whole(Mmi_value_register, 99);
  Mmi_value_register.callback = [](int) {};
  std::strcpy(Mmi_value_register.text, "old");
  Run_get_code(0);
  EXPECT_EQ(Mmi_value_register.min, MMI_NO_MIN);
  EXPECT_EQ(Mmi_value_register.max, MMI_NO_MAX);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  EXPECT_EQ(Mmi_value_register.callback, nullptr);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0u);
  EXPECT_STREQ(Mmi_line_buffer, "0       ");
  // A text field without a get code shows its phrase; an icon field renders nothing.
  field.t = FT_ST;
  field.phrase = FPH_Main_Menu;
  Run_get_code(0);
  EXPECT_STREQ(Mmi_value_register.text, "Main Menu");
  std::strcpy(Mmi_line_buffer, "untouched");
  field.t = FT_IC;
  Run_get_code(0);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x300u);
  EXPECT_STREQ(Mmi_line_buffer, "untouched");
  // The justifications B and O preset the box decorations.
  field.t = FT_ST;
  field.j = 4;
  text_artwork = 0;
  Run_get_code(0);
  EXPECT_EQ(text_artwork, 4);
  text_artwork = 0;
}

TEST_F(Mmi_codes, PageIndex) {
  page_num = 1, page_offset = 0;
  EXPECT_EQ(Get_page_index(), 0);
  page_num = 2, page_offset = 3;
  EXPECT_EQ(Get_page_index(), 0);
  EXPECT_EQ(page_offset, 0);
  page_num = 3, page_offset = 0;
  EXPECT_EQ(Get_page_index(), 2);
}

TEST_F(Mmi_codes, FieldReadersAddressThePagedElement) {
  cur_dim[DK_SG] = 1;
  Db_putval(4, rfct_type, 1, 15);
  Db_putval(2, rfct_type, 1, 1);
  field.p = rfct_type;
  field.o = 3;
  flds_per_page = 6;
  page_num = 3;  // page index 2: element 3 + 12
  Run_get_code(5929);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x100u);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 4);
  EXPECT_EQ(Mmi_value_register.min, 0);
  field.o = 0;  // position 0 reads the context's own element on every page
  Run_get_code(5929);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);
  // Cells packing two indexes: 3 + 15 x 1000 reads (3, 15).
  Db_putval(5, rfct_type, 3, 15);
  mmi_cells[7] = 3 + 15 * 1000;
  field.o = 7;
  Run_get_code(5986);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 5);
}

TEST_F(Mmi_codes, FloatReadersFollowTheUsersUnits) {
  cur_dim[DK_SG] = 1, cur_dim[DK_CT] = 2;
  Db_putfval(50.0, rfct_low_as_setting, 1, 2);  // 50 degrees F, minimum 0
  field.t = FT_FL;
  field.p = rfct_low_as_setting;
  Run_get_code(5929);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x200u);
  EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), 50.0);
  EXPECT_EQ(Mmi_value_register.min, 0);
  EXPECT_STREQ(Mmi_line_buffer, "50.0    ");
  Db_putval(4, syst_mmiunits_temp);  // degrees C: the minimum falls below zero, a sign may be typed
  Run_get_code(5929);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), 10.0, 1e-6);
  EXPECT_EQ(Mmi_value_register.min, -32768);
  // Rounded half away from zero as an integer.
  Db_putval(3, syst_mmiunits_temp);
  Db_putfval(2.5, rfct_low_as_setting, 1, 2);
  Run_get_code(5954);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 3);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x100u);
}

// The operator interface's float reader and writer hand their address words on to the engine: in
// the tests' build a call with another count than the parameter takes is named with its place.
// Only a build that checks the words (the Debug build the tests run in) has this test.
#ifdef DB_CHECK_WORDS
TEST_F(Mmi_codes, FloatForwardersHaveTheirAddressWordsChecked) {
  static std::vector<std::string> named;
  named.clear();
  void (*was)(const char*) = Db_address_words_report;
  Db_address_words_report = [](const char* text) { named.push_back(text); };
  Db_putfval(20.0, rfct_low_as_setting, 1, 2);
  Get_mmi_float(rfct_low_as_setting, 1, 2);
  Put_display_float(20.0, rfct_low_as_setting, 1, 2);
  EXPECT_TRUE(named.empty()) << named[0];
  // An index for the site's dew point, which has none.
  Get_mmi_float(rfct_inside_dewpoint, 1);
  Put_display_float(Db_getfval(rfct_inside_dewpoint), rfct_inside_dewpoint, 1);
  Db_address_words_report = was;
  ASSERT_EQ(named.size(), 2u);
  EXPECT_NE(named[0].find("mmi_codes_test.cpp:"), std::string::npos) << named[0];
  EXPECT_NE(named[0].find("Get_mmi_float rfct_inside_dewpoint: 1 word passed, the address takes 0"), std::string::npos) << named[0];
  EXPECT_NE(named[1].find("Put_display_float rfct_inside_dewpoint: 1 word passed, the address takes 0"), std::string::npos) << named[1];
}
#endif

TEST_F(Mmi_codes, WritersAddressThePagedElementAndConvert) {
  cur_dim[DK_SG] = 2;
  field.p = rfct_type;
  field.o = 3;
  flds_per_page = 10;
  page_num = 2;  // page index 1: element 13
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 5);
  Run_put_code(6533);
  EXPECT_EQ(Db_getval(rfct_type, 2, 13), 5);
  // Put_times_100 of 0.45 shown stores 45 (the parameter holds 0 to 100).
  cur_dim[DK_CT] = 4;
  field.p = rfct_low_as_setting;
  field.o = 0;
  Mmi_set_kind(Mmi_value_register, 0x200);
  Mmi_set_real(Mmi_value_register, 0.45);
  Run_put_code(6534);
  EXPECT_FLOAT_EQ(Db_getfval(rfct_low_as_setting, 2, 4), 45.0f);
  // A value shown in degrees C is stored in degrees F.
  Db_putval(4, syst_mmiunits_temp);
  Mmi_set_real(Mmi_value_register, 10.0);
  Run_put_code(6533);
  EXPECT_NEAR(Db_getfval(rfct_low_as_setting, 2, 4), 50.0f, 0.05f);
}

TEST_F(Mmi_codes, LoadShedGuard) {
  cur_dim[DK_AH] = 1;
  field.p = hvac_shed_level;
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 3);
  Db_putval(1, lshd_syst_state, 1);
  Run_put_code(6533);
  EXPECT_EQ(Db_getval(hvac_shed_level, 1), 0);
  Db_putval(0, lshd_syst_state, 1);
  Run_put_code(6533);
  EXPECT_EQ(Db_getval(hvac_shed_level, 1), 3);
}

TEST_F(Mmi_codes, BoardPointAllocationFailureIsReported) {
  Db_putval(10001, erro_bp_alloc, 1);  // class 1: digital points
  Run_put_code(6547);
  EXPECT_EQ(Db_getval(erro_bp_alloc, 1), 0);
  ASSERT_TRUE(draw_messagebox);
  ASSERT_NE(msgbox_key_callback, nullptr);
  EXPECT_EQ(msgbox_key_callback('1'), 0);
  EXPECT_EQ(erase_messagebox, 0);
  EXPECT_EQ(msgbox_key_callback('5'), 0);  // used up
  EXPECT_EQ(erase_messagebox, 1);
  Message_box(0, nullptr, "", "");
  erase_messagebox = 0;
}

TEST_F(Mmi_codes, TextFromList) {
  Mmi_set_whole(Mmi_value_register, 1);
  std::strcpy(Mmi_value_register.text, "kept");
  EXPECT_EQ(Fld_text_from_list(LIS_CLOSED_OPEN), 1);
  EXPECT_STREQ(Mmi_value_register.text, "Open");
  Mmi_set_whole(Mmi_value_register, 2);  // outside the list: the text stays
  EXPECT_EQ(Fld_text_from_list(LIS_CLOSED_OPEN), 0);
  EXPECT_STREQ(Mmi_value_register.text, "Open");
  EXPECT_EQ(Fld_text_from_list(4311), 0);
}

}  // namespace
