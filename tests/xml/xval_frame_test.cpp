// The item catalogue frame: flags and write rights, the write path (unchanged values, audit lines,
// conversions), index checks, credentials and strict parsing of written values.
#include <string>

#include "xml_fixture.h"

namespace {
// Exercises the Xval item calls against a parameter database. A test seeds values with the Db_put
// calls, sets the globals for user, front end, units and indexes, then checks the return code, the
// stored value and the collected diagnostics. Those globals outlive a test, so SetUp resets them
// before diagnostics are collected. The codes seen here are 0 for done, 10 for a bad index, 15 for
// no right, 65 for a malformed number, 69 for no such case and 71 for an unchanged value.
class Xval : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Xml_context = {};
    Xml_session_word = 0;
    Xml_front_end_kind = 0;
    Xml_unit_system = 0;
    Xml_language = 0;
    Collect_diag();
  }
  void TearDown() override {
    // Detached before the base teardown, so nothing logged from here on goes to this test's
    // collector.
    Port_set_diag_sink(nullptr);
    Xml_session_word = 0;
    Xml_front_end_kind = 0;
    Xml_unit_system = 0;
    XmlDbTest::TearDown();
  }
  // The level sits in the high byte: user(2) gives 0x0201. The low byte keeps the word nonzero,
  // because a word of 0 means no user at all.
  static void user(int level) { Xml_session_word = uint16_t(level * 256 + 1); }
};

// Every listed flag is a single bit, so rights can be tested by mask. Unlisted numbers must give
// 0, including a negative one and one far beyond the table.
TEST_F(Xval, FlagTableLookup) {
  struct Case {
    int item, flags;
  } cases[] = {{1, 1}, {45, 1}, {124, 2}, {127, 2}, {132, 2}, {46, 4}, {650, 4}, {657, 8}, {888, 16},
               {1038, 32}, {319, 256}, {180, 512}, {218, 1024}, {1077, 2048}, {1105, 4096}, {83, 8192},
               {123, 8192}, {176, 1}, {13, 0}, {1034, 0}, {0, 0}, {-1, 0}, {1141, 0}, {9999, 0}};
  for (const Case& c : cases) EXPECT_EQ(Xml_item_flags(c.item), c.flags) << c.item;
}

// Read each word as level in the high byte: 0x0601 is level 6, which may write item 664 but not
// 657. With the front end kind set, the flags no longer matter: 0x0801 may then write 127,
// although level 8 alone writes nothing.
TEST_F(Xval, WriteRightsByLevelAndFlags) {
  struct Case {
    uint16_t word;
    uint8_t front_end;
    int item;
    bool allowed;
  } cases[] = {
      {0, 0, 1, false},            // no user writes nothing
      {0x0101, 0, 127, true},      // supervisor writes the credentials
      {0x0201, 0, 127, false},     // complete system does not
      {0x0201, 0, 657, true},      // but every other listed item
      {0x0201, 0, 1, true},
      {0x0005, 0, 127, true},      // level 0 counts as supervisor
      {0x0301, 0, 46, true},       // refrigeration all: flags 4
      {0x0301, 0, 657, false},     // not HVAC
      {0x0301, 0, 888, true},      // flags 16: levels 3 and 5
      {0x0401, 0, 319, true},      // refrigeration setpoints: flags 256 and 1024
      {0x0401, 0, 218, true},
      {0x0401, 0, 46, false},
      {0x0501, 0, 657, true},
      {0x0501, 0, 319, false},
      {0x0601, 0, 664, true},      // HVAC setpoints: flags 512
      {0x0601, 0, 657, false},
      {0x0601, 0, 1077, true},     // flags 2048: levels 3 to 6
      {0x0701, 0, 1077, false},
      {0x0801, 0, 1, false},       // view only
      {0x0301, 0, 13, false},      // an item without flags: nobody
      {0x0143, 1, 13, true},       // a front end logged in with the service code writes it
      {0x0801, 1, 127, true},
      {0, 1, 1, false},            // ... but not without a session word
  };
  for (const Case& c : cases) {
    Xml_session_word = c.word;
    Xml_front_end_kind = c.front_end;
    EXPECT_EQ(Xval_can_write(c.item), c.allowed) << std::hex << c.word << std::dec << " item " << c.item;
  }
}

// The two context attributes must not act like Xml_front_end_kind, which does widen the rights.
// Level 8 therefore stays refused with 15 even when both are set.
TEST_F(Xval, FrontEndAttributeAloneGivesNoRights) {
  user(8);
  Xml_context.eds_only = 1;
  Xml_context.tessaro_only = 1;
  EXPECT_FALSE(Xval_can_write(1));
  EXPECT_EQ(Xval_puts(2, "x"), 15);
}

TEST_F(Xval, TextItemWriteAuditAndUnchanged) {
  Db_puts("Old store", syst_store_name);
  char out[Xval_text_size];
  ASSERT_EQ(Xval_gets(2, out), 0);
  EXPECT_STREQ(out, "Old store");
  EXPECT_EQ(Xval_puts(2, "New store"), 15);   // no user
  user(2);
  // The audit line checked below still names "Old store" as the former value, which also proves
  // that the refused write above stored nothing.
  EXPECT_EQ(Xval_puts(2, "New store"), 0);
  char back[64];
  Db_gets(back, syst_store_name);
  EXPECT_STREQ(back, "New store");
  EXPECT_NE(diag().find("Store Name From Old store To New store"), std::string::npos) << diag();
  // Without this clear, the audit line of the first write would still be found and the check for
  // silence below would fail.
  diag().clear();
  EXPECT_EQ(Xval_puts(2, "New store"), 71);
  EXPECT_EQ(diag().find("Store"), std::string::npos) << diag();
}

TEST_F(Xval, GlobalIdIsAuditedAndUnchangedRefused) {
  user(1);
  EXPECT_EQ(Xval_puts(1, "SITE-7"), 0);
  EXPECT_NE(diag().find("SITE-7"), std::string::npos) << diag();
  diag().clear();
  // Repeating the stored value gives 71 and must leave the diagnostics completely empty, not just
  // free of the id.
  EXPECT_EQ(Xval_puts(1, "SITE-7"), 71);
  EXPECT_EQ(diag(), "");
}

TEST_F(Xval, IndexesAreCheckedBeforeReading) {
  Db_putval(815, syst_building_hours_open, 3);
  int32_t v = 0;
  // Days run from 1 to 7, so these probe zero, a negative, the first value past the end and one
  // far outside.
  for (int day : {0, -1, 8, 1000}) {
    Xml_context.day_index = day;
    EXPECT_EQ(Xval_geti(8, &v), 10) << day;
  }
  Xml_context.day_index = 3;
  ASSERT_EQ(Xval_geti(8, &v), 0);
  EXPECT_EQ(v, 815);
  // The supervisor has the right to write item 8, so the 10 below can only come from the index and
  // not from the rights check, which would give 15.
  user(1);
  Xml_context.day_index = 9;
  EXPECT_EQ(Xval_puti(8, 900), 10);
}

TEST_F(Xval, IntegerWriteAuditsFromTo) {
  user(1);
  Xml_context.day_index = 2;
  Db_putval(5, syst_building_hours_open, 2);
  EXPECT_EQ(Xval_puti(8, 7), 0);
  EXPECT_EQ(Db_getval(syst_building_hours_open, 2), 7);
  EXPECT_NE(diag().find("Open From 5 To 7"), std::string::npos) << diag();
}

TEST_F(Xval, UnknownItemsAnswer69) {
  char out[Xval_text_size];
  int32_t v;
  float f;
  EXPECT_EQ(Xval_gets(176, out), 69);
  EXPECT_EQ(Xval_geti(5000, &v), 69);
  EXPECT_EQ(Xval_getf(2, &f), 69);   // a text item has no float case
  user(1);
  // Rights are checked before the item is looked up. Level 1 is stopped with 15 because 1034 has
  // no flags; once the front end kind grants the right, the same call gets as far as the missing
  // case and gives 69.
  EXPECT_EQ(Xval_puti(1034, 1), 15);  // not in the flag table
  Xml_front_end_kind = 1;
  EXPECT_EQ(Xval_puti(1034, 1), 69);
  EXPECT_EQ(Xval_puti(176, 1), 69);   // listed, but without a case
}

TEST_F(Xval, FloatConversionBothWays) {
  Db_putval(3, hvac_num_of_ahu);
  // Unit 2 is valid only because the count was set to 3 first.
  Xml_context.hvac_index = 2;
  Db_putfval(50.0, hvcl_frzprot_sp, 2);
  float f = 0;
  ASSERT_EQ(Xval_getf(740, &f), 0);
  EXPECT_NEAR(f, 50.0, 0.01);
  Xml_unit_system = 1;
  ASSERT_EQ(Xval_getf(740, &f), 0);
  EXPECT_NEAR(f, 10.0, 0.01);   // 50 F is 10 C
  user(5);
  // 5 * 9 / 5 + 32 = 41, so the database keeps Fahrenheit whatever unit the caller uses. The audit
  // line shows both old and new value in the caller's unit.
  EXPECT_EQ(Xval_putf(740, 5.0), 0);   // 5 C stored as 41 F
  EXPECT_NEAR(Db_getfval(hvcl_frzprot_sp, 2), 41.0, 0.05);
  EXPECT_NE(diag().find("From 10.0degc To 5.0degc"), std::string::npos) << diag();
  ASSERT_EQ(Xval_getf(740, &f), 0);
  EXPECT_NEAR(f, 5.0, 0.01);
  diag().clear();
  // Writing back exactly what was read must count as unchanged, although the value has been
  // through the conversion from 41 F to 5 C and back.
  EXPECT_EQ(Xval_putf(740, double(f)), 71);
  EXPECT_EQ(diag(), "");
  Xml_unit_system = 0;
  // The step from 41.0 to 41.05 is smaller than the one decimal shown in audit lines, so any
  // tolerance in the unchanged check has to stay below 0.05.
  EXPECT_EQ(Xval_putf(740, 41.05), 0);   // a change beyond the float read is still a change
}

TEST_F(Xval, PasswordsNeverInClear) {
  Db_puts("secret1", syst_auth_cs_pass, 1);
  Db_puts("alice", syst_auth_cs_name, 1);
  Db_putval(4321, syst_auth_codes, 1);
  Db_putval(77, syst_acct_codes, 1, 1);
  Db_putval(1, syst_auth_view_enable);
  Db_putval(2468, syst_auth_view_password);
  Xml_context.level_index = 1;
  Xml_context.account_index = 1;
  char out[Xval_text_size];
  int32_t v;
  for (int level : {0, 1, 3, 8}) {
    // user(0) would not do for the case without a user: it gives the word 1, and level 0 with a
    // nonzero word counts as supervisor.
    if (level) user(level);
    else Xml_session_word = 0;
    // A masked text read still succeeds with 0; the caller gets asterisks instead of an error.
    ASSERT_EQ(Xval_gets(130, out), 0);
    EXPECT_STREQ(out, "*****") << level;   // the password: to nobody
    bool super = level == 1;
    ASSERT_EQ(Xval_gets(129, out), 0);
    EXPECT_STREQ(out, super ? "alice" : "*****") << level;
    ASSERT_EQ(Xval_gets(131, out), 0);
    EXPECT_STREQ(out, "*****") << level;   // codes: to nobody either
    ASSERT_EQ(Xval_gets(127, out), 0);
    EXPECT_STREQ(out, "*****") << level;
    ASSERT_EQ(Xval_gets(132, out), 0);
    EXPECT_STREQ(out, "*****") << level;
    // An integer has no masked form, so the account code is either given in full to the supervisor
    // or refused with 10.
    if (super) {
      ASSERT_EQ(Xval_geti(132, &v), 0);
      EXPECT_EQ(v, 77);
    } else {
      EXPECT_EQ(Xval_geti(132, &v), 10) << level;
    }
  }
  // Level 8 is outside the credential table. Using the supervisor rules out a refusal for lack of
  // rights, so both the read and the write must fail on the index.
  Xml_context.level_index = 8;
  user(1);
  EXPECT_EQ(Xval_gets(129, out), 10);
  EXPECT_EQ(Xval_puts(130, "x"), 10);
}

TEST_F(Xval, CredentialWritesSupervisorOnlyAndMasked) {
  Xml_context.level_index = 2;
  Xml_context.account_index = 3;
  user(2);
  EXPECT_EQ(Xval_puts(130, "pw"), 15);
  EXPECT_EQ(Xval_puts(131, "555"), 15);
  EXPECT_EQ(Xval_puti(132, 9), 15);
  user(1);
  EXPECT_EQ(Xval_puts(130, "newpass"), 0);
  EXPECT_EQ(Xval_puts(131, "5555"), 0);
  // Hex is refused by the number parsing with 65, and the 5555 written just before must survive,
  // as the database check below shows.
  EXPECT_EQ(Xval_puts(131, "0x20"), 65);
  EXPECT_EQ(Xval_puti(132, 9), 0);
  char pw[16];
  Db_gets(pw, syst_auth_cs_pass, 2);
  EXPECT_STREQ(pw, "newpass");
  EXPECT_EQ(Db_getval(syst_auth_codes, 2), 5555);
  EXPECT_EQ(Db_getval(syst_acct_codes, 2, 3), 9);
  EXPECT_EQ(diag().find("newpass"), std::string::npos) << diag();
  EXPECT_EQ(diag().find("5555"), std::string::npos) << diag();
  EXPECT_NE(diag().find("*****"), std::string::npos) << diag();
  // The view access code: the audit shows no code either.
  Db_putval(1, syst_auth_view_enable);
  // An old code is stored first so that both halves of the audit line can be checked: neither 1111
  // as the former value nor 2222 as the new one may appear.
  Db_putval(1111, syst_auth_view_password);
  diag().clear();
  EXPECT_EQ(Xval_puts(127, "2222"), 0);
  EXPECT_EQ(Db_getval(syst_auth_view_password), 2222);
  EXPECT_EQ(diag().find("1111"), std::string::npos) << diag();
  EXPECT_EQ(diag().find("2222"), std::string::npos) << diag();
}

TEST_F(Xval, StateReadsStoreNothing) {
  // This word has bits 0 and 9 set. Item 134 reads bit 0 and the items after it follow bit by bit,
  // so 143 is bit 9.
  Db_putval(0x0201 | (1 << 9), syst_flags);
  Db_putval(2, syst_num_of_vqc74s);
  Db_putval(2, alms_host_cnt_physical);
  int32_t v;
  ASSERT_EQ(Xval_geti(134, &v), 0);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(Xval_geti(143, &v), 0);   // bit 9 always reads 0
  EXPECT_EQ(v, 0);
  // 143 - 9 + 7 = 141, the item for bit 7. It reads 0 here because both counts were seeded with 2.
  ASSERT_EQ(Xval_geti(143 - 9 + 7, &v), 0);   // bit 7: the controller counts agree
  EXPECT_EQ(v, 0);
  // Bit 9 is still set in the database although item 143 read it as 0: the adjusted value goes to
  // the caller only.
  EXPECT_EQ(Db_getval(syst_flags), 0x0201 | (1 << 9));   // nothing written back
}

// The whole text must be a number, apart from blanks around it. Integers take one sign and decimal
// digits; 2147483648 is refused because it is one above the int32_t maximum. Floats also take an
// exponent and a bare leading or trailing point, but 1e400 is refused because it overflows a
// double.
TEST_F(Xval, StrictNumberParsing) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } ints[] = {{"12", true, 12},   {" -5 ", true, -5},  {"+7", true, 7},     {"0x10", false, 0},
              {"nan", false, 0},  {"inf", false, 0},   {"1e3", false, 0},   {"12abc", false, 0},
              {"", false, 0},     {"-", false, 0},     {"2147483648", false, 0}, {"1.5", false, 0}};
  for (const Case& c : ints) {
    int32_t v = -99;
    EXPECT_EQ(Xval_parse_int(c.text, &v), c.ok) << c.text;
    // The value is compared only after a success, so what a failed parse leaves in v is not laid
    // down here.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  struct Fcase {
    const char* text;
    bool ok;
    double value;
  } floats[] = {{"1.5", true, 1.5},   {"-2e1", true, -20}, {" .5", true, 0.5},  {"7.", true, 7},
                {"0x1p3", false, 0},  {"nan", false, 0},   {"NaN", false, 0},   {"inf", false, 0},
                {"1e400", false, 0},  {"1.5x", false, 0},  {"", false, 0},      {".", false, 0}};
  for (const Fcase& c : floats) {
    double v = -99;
    EXPECT_EQ(Xval_parse_float(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(Xval, ChangeLineForms) {
  user(1);
  // The last two arguments select the unit text for the old and new value: 255 adds none, while 3
  // adds degf with unit system 0.
  Xval_log_change(3468, "Obj", "5", "7", 255, 255);
  EXPECT_NE(diag().find("Obj From 5 To 7"), std::string::npos) << diag();
  diag().clear();
  Xval_log_change(3468, "Obj", "40.0", "41.5", 3, 3);
  EXPECT_NE(diag().find("Obj From 40.0degf To 41.5degf"), std::string::npos) << diag();
  diag().clear();
  // With an empty old value the line drops the "From" part and goes straight from the name to
  // "To".
  Xval_log_change(3468, "Old name", "", "New name", 0, 0);
  EXPECT_NE(diag().find("Old name To New name"), std::string::npos) << diag();
}

TEST_F(Xval, LogicalSuctionGroup) {
  Db_putval(7, refr_sctn_grp_index, 2, 1);
  // Zero and negative first arguments must give 0 rather than be used as an index; 2 and 1 find
  // the 7 stored under the same pair.
  EXPECT_EQ(Xval_lsg(0, 1), 0);
  EXPECT_EQ(Xval_lsg(-3, 1), 0);
  EXPECT_EQ(Xval_lsg(2, 1), 7);
}

TEST_F(Xval, GlobalSensorOverrideAndOffset) {
  // The global parameter holds a point number, not a temperature. Items 177, 180 and 183 follow it
  // to point 4 and use that point's value, override and calibration.
  Db_putval(4, glob_outside_air_temp);
  Db_putfval(70.0, anlg_current_value, BPINDEX, 4);
  Db_putfval(1.8, anlg_calibration, BPINDEX, 4);
  float f;
  ASSERT_EQ(Xval_getf(177, &f), 0);
  EXPECT_NEAR(f, 70.0, 0.05);
  Xml_unit_system = 1;
  ASSERT_EQ(Xval_getf(183, &f), 0);
  EXPECT_NEAR(f, 1.0, 0.05);   // a difference: 1.8 F is 1 C
  user(1);
  // An offset is scaled without the 32 degree shift: 2.0 C is stored as 2.0 * 1.8 = 3.6 F.
  EXPECT_EQ(Xval_putf(183, 2.0), 0);
  EXPECT_NEAR(Db_getfval(anlg_calibration, BPINDEX, 4), 3.6, 0.05);
  int32_t v;
  ASSERT_EQ(Xval_geti(180, &v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(Xval_puti(180, 5), 0);   // above 1 is taken as 1, stored as override 2
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, 4), 2);
  // Writing 1 also maps to the stored 2, so after the 5 above it is no change.
  EXPECT_EQ(Xval_puti(180, 1), 71);
  EXPECT_EQ(Xval_putf(221, 1.0), 69);   // the photocell offsets have no write
  // Point number 0 means that no sensor is assigned, and the read then fails with 10 instead of
  // returning a value.
  Db_putval(0, glob_outside_air_temp);
  EXPECT_EQ(Xval_getf(177, &f), 10);
}

// Index 1 leads to point 6 and index 2 to point 8; the different values would expose a read that
// always used the same point. Index 3 exceeds the count of 2 and index 0 lies below the range, so
// both give 10.
TEST_F(Xval, HumiditySensorsEachReadTheirOwnPoint) {
  Db_putval(2, hvac_num_humi_sensors);
  Db_putval(6, glob_inside_humidity, 1);
  Db_putval(8, glob_inside_humidity, 2);
  Db_putfval(40.0, anlg_current_value, BPINDEX, 6);
  Db_putfval(55.0, anlg_current_value, BPINDEX, 8);
  struct Case {
    int index, rc;
    float value;
  } cases[] = {{1, 0, 40.0f}, {2, 0, 55.0f}, {3, 10, 0.0f}, {0, 10, 0.0f}};
  for (const Case& c : cases) {
    Xml_context.humidity_index = c.index;
    float f = -1;
    ASSERT_EQ(Xval_getf(186, &f), c.rc) << c.index;
    if (c.rc == 0) {
      EXPECT_NEAR(f, c.value, 0.05) << c.index;
    }
  }
}
}  // namespace

namespace {
// The second argument picks the bound: true for the minimum, false for the maximum.
TEST_F(Xval, LimitsFollowTheBoundParameter) {
  struct Row {
    int item, min, max;
  } rows[] = {{1008, 0, 4}, {175, 1, 9999}, {1009, 0, 2147483647}};   // shed level, FTP port, start
  for (const Row& r : rows) {
    EXPECT_EQ(Xval_int_limit(r.item, true), r.min) << r.item;
    EXPECT_EQ(Xval_int_limit(r.item, false), r.max) << r.item;
  }
  EXPECT_EQ(Xval_int_limit(2, true), 0);    // a text: 0 and its stored length
  EXPECT_EQ(Xval_int_limit(2, false), 16);
  EXPECT_EQ(Xval_int_limit(13, true), 0);   // no entry
  EXPECT_EQ(Xval_int_limit(13, false), 0);
  EXPECT_FLOAT_EQ(Xval_float_limit(740, true), 0.0f);
  EXPECT_FLOAT_EQ(Xval_float_limit(740, false), 50.0f);
  // Conditional entries follow the kind of the current object.
  Xml_context.hvac_kind = 2;
  const Parm_def* a = Db_parm_def(hvcl_target_deadband);
  EXPECT_FLOAT_EQ(Xval_float_limit(744, false), float(a->max) / 10.0f);
  Xml_context.hvac_kind = 1;
  const Parm_def* b = Db_parm_def(hvac_zone_deadband);
  EXPECT_FLOAT_EQ(Xval_float_limit(744, false), float(b->max) / 10.0f);
  Xml_context.hvac_kind = 7;
  EXPECT_FLOAT_EQ(Xval_float_limit(744, false), 0.0f);
}

TEST_F(Xval, SetpointAttributesShowRwWhateverTheUser) {
  Xml_root* root = Xml_new_root("resp");
  ASSERT_NE(root, nullptr);
  Xml_node* el = Xml_add_child(Xml_of(root), "setpoint", 0);
  // Level 8 may not write item 740, yet rw must still read "1": the attribute describes the item,
  // not the current user's rights.
  Xml_session_word = 0x0801;   // view only
  ASSERT_TRUE(Xval_add_float_setpoint(el, 740, "HV[1].CL.FP"));
  EXPECT_STREQ(Xml_get_attr(el, "tag_id"), "HV[1].CL.FP");
  EXPECT_STREQ(Xml_get_attr(el, "rw"), "1");
  EXPECT_STREQ(Xml_get_attr(el, "min"), "0.00");
  EXPECT_STREQ(Xml_get_attr(el, "max"), "50.00");
  Xml_node* el2 = Xml_add_child(Xml_of(root), "total", 0);
  ASSERT_TRUE(Xval_add_int_setpoint(el2, 1037, "EG.TL"));
  EXPECT_STREQ(Xml_get_attr(el2, "rw"), "0");
  // Both elements hang below the root and go with it, so their attributes have to be checked
  // before this call.
  Xml_free_tree(root);
}
}  // namespace

namespace {
TEST_F(Xval, FlaggedItemsWithoutAWriteCase) {
  // Level 1 passes the rights check for these items, so the codes below come from the later steps
  // and not from a 15.
  Xml_session_word = 0x0101;
  Xml_context.point_index = 1;
  // With a count of 1, point index 1 is in range, which leaves the missing write case as the
  // reason for the 69.
  Db_putval(1, mis_conv_count);
  EXPECT_EQ(Xval_puts(1044, "x"), 69);      // conversion name: flags, but no write
  EXPECT_EQ(Xval_puti(658, 1), 69);         // HVAC unit kind
  Xml_context.hvac_index = 1;
  Db_putval(1, hvac_num_of_ahu);
  // Item 8 is indexed by day, not by the HVAC unit set above. This test leaves day_index as SetUp
  // reset it, which is outside 1 to 7.
  EXPECT_EQ(Xval_puti(8, 700), 10);         // a write case whose index is out of range
}
}  // namespace
