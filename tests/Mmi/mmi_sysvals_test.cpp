// Small values, versions, list values and the conditions that decide their lines, where they stand
// on the screens: the view-access code and the view password, the editable network addresses, the
// e-mail recipients of a network connection, the refrigeration menu without racks, the compressor
// pages and running hours, and what each shows on an empty and on a configured site.
#include <string>
#include <vector>

#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

extern int32_t view_code_entered;

namespace {

class Mmi_sysvals : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear();
    timers_started = 1;  // the display is awake: a key is not spent waking it
  }
  void TearDown() override {
    Drain();
    Mmi_fixture::TearDown();
  }
  // An empty site with a supervisor logged on at the panel and every context index 1.
  static void Clear() {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(20, syst_mmiunits_lite);
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    view_code_entered = 0;
  }
  static unsigned Code(int group, int number) { return unsigned(Find_screen_by_number(group * 10000 + number)); }
  // The whole open screen as text, one line a row.
  static std::string Screen_text() {
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    return all;
  }
  // The index of the first field of the open screen that matches.
  template <class Pred>
  static int Field_where(Pred pred) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (pred(screen_v_flds[i])) return i;
    return -1;
  }
  // Whether field `i` of the open screen is shown (its condition holds).
  static bool Shown(int i) {
    global_v_fld = &screen_v_flds[i];
    return Eval_cond_code(screen_v_flds[i].cond) != 0;
  }
  // Puts the cursor on field `i` of the open screen (drawn with its value) and presses the keys.
  static void Keys_into(int i, const char* keys, bool enter = true) {
    ASSERT_GE(i, 0);
    Set_cursor_field(i);
    Raise_refresh(3);
    Update_mmi_screen();
    for (const char* c = keys; *c; ++c) Mmi_key(*c);
    if (enter) Mmi_key(21);
    Update_mmi_screen();
  }
  static void Drain() {
    for (int i = 0; i < task_queue_len; ++i) Release_buffer(task_queue[i].msg, MMIT);
    task_queue_len = 0;
  }
};

// ---- Access codes ---------------------------------------------------------------------------------

// The view-access screen shows the typed code masked; a wrong code is refused and forgotten, the
// stored view password lets the user in. The demonstration line never shows on this build.
TEST_F(Mmi_sysvals, ViewAccessCode) {
  Db_putval(1, syst_auth_view_enable);
  Db_putval(4321, syst_auth_view_password);
  const unsigned portal = Code(0, 3);
  std::string all = Open_and_read(portal);
  const int code = Field_where([](const Variable_field& f) { return f.get == 5942; });
  ASSERT_GE(code, 0);
  EXPECT_EQ(all.find(Get_phrase(FPH_Main_Menu)), std::string::npos) << all;
  EXPECT_FALSE(Shown(Field_where([](const Variable_field& f) { return f.cond == 5014; })));
  Keys_into(code, "1111");
  EXPECT_EQ(view_code_entered, 0);
  EXPECT_EQ(current_screen_moi, portal);
  EXPECT_EQ(Db_getval(syst_auth_view_validated), 0);
  Drain();
  Keys_into(code, "4321");
  EXPECT_EQ(Db_getval(syst_auth_view_validated), 1);
  EXPECT_NE(current_screen_moi, portal);
}

// The view password is a secret: its line shows a mask, never the stored digits, and a code typed
// there becomes the new password.
TEST_F(Mmi_sysvals, ViewPasswordIsMasked) {
  for (bool configured : {false, true}) {
    Clear();
    if (configured) {
      Db_putval(1, syst_auth_view_enable);
      Db_putval(98765, syst_auth_view_password);
    }
    const std::string all = Open_and_read(Code(4, 1110));
    EXPECT_EQ(all.find("98765"), std::string::npos) << all;
    const int pw = Field_where([](const Variable_field& f) { return f.p == syst_auth_view_password; });
    ASSERT_GE(pw, 0);
    EXPECT_EQ(screen_v_flds[pw].get, 6049);
    EXPECT_EQ(Shown(pw), configured);
    if (!configured) continue;
    EXPECT_NE(Row(9).find('*'), std::string::npos) << all;
    Keys_into(pw, "2468");
    EXPECT_EQ(Db_getval(syst_auth_view_password), 2468);
    EXPECT_EQ(Screen_text().find("2468"), std::string::npos) << Screen_text();
  }
}

// The energy meter page offers the web pages of a meter only for a configured generic meter: an
// empty site's meter page does not show the line.
TEST_F(Mmi_sysvals, MeterWebPagesOnlyForAGenericMeter) {
  const std::string all = Open_and_read(Code(12, 501));
  EXPECT_EQ(all.find(Get_phrase(1838)), std::string::npos) << all;
  const int web = Field_where([](const Variable_field& f) { return f.put == 6980; });
  ASSERT_GE(web, 0);
  EXPECT_EQ(screen_v_flds[web].cond, 5013);
  EXPECT_FALSE(Shown(web));
}

// ---- Network addresses and e-mail recipients -------------------------------------------------------

// The gateway, mask and name-server addresses are edited as four groups of three digits each: the
// field spreads the address when it takes the cursor and the commit stores the dotted form.
TEST_F(Mmi_sysvals, AddressesEditInGroupsOfDigits) {
  const unsigned ethernet = Code(8, 506);
  for (bool configured : {false, true}) {
    Clear();
    if (configured) {
      Db_puts("10.0.0.7", ethe_default_gateway);
      Db_puts("255.255.255.0", ethe_network_mask);
      Db_putval(1, ethe_using_dns);
      Db_puts("192.168.1.1", ethe_dns_serv_ip);
    }
    const std::string all = Open_and_read(ethernet);
    EXPECT_EQ(all.find("10.0.0.7") != std::string::npos, configured) << all;
    EXPECT_EQ(all.find("192.168.1.1") != std::string::npos, configured) << all;
    for (int p : {ethe_default_gateway, ethe_network_mask, ethe_dns_serv_ip}) {
      const int i = Field_where([p](const Variable_field& f) { return f.p == p && f.get == 5937 && Shown(Field_index(&f)); });
      EXPECT_EQ(i >= 0, configured || p != ethe_dns_serv_ip) << p;  // the name server only with DNS
    }
  }
  const int gw = Field_where([](const Variable_field& f) { return f.p == ethe_default_gateway && Shown(Field_index(&f)); });
  ASSERT_GE(gw, 0);
  Set_cursor_field(gw);
  Raise_refresh(3);
  Update_mmi_screen();
  EXPECT_STREQ(Mmi_edit_register.text, "10 .0  .0  .7  ");
  Keys_into(gw, "010000000020");
  char stored[MMI_TEXT_SIZE] = {};
  Db_gets(stored, ethe_default_gateway);
  EXPECT_STREQ(stored, "10.0.0.20");
}

// The "Recipients" line of an e-mail connection opens that connection's five recipients for a
// supervisor; another user who may change the connection ("Refrig All") is refused and stays.
TEST_F(Mmi_sysvals, EmailRecipientsOfTheConnection) {
  const unsigned connection = Code(8, 501), recipients = Code(8, 600);
  ASSERT_EQ(recipients, 7670u);
  for (int level : {2, 0}) {
    Clear();
    Db_putval(level, syst_auth_level, 1);
    Db_putval(0, comm_ethernet_type, 4);  // connection 4 sends e-mail
    Db_puts("ops@store.example", acfg_email_send_to, 1, 1);
    Db_puts("night@store.example", acfg_email_send_to, 1, 3);
    Db_puts("other@store.example", acfg_email_send_to, 2, 1);
    Open_and_read(connection);
    const int send_to = Field_where([](const Variable_field& f) { return f.put == 6854; });
    ASSERT_GE(send_to, 0);
    ASSERT_TRUE(Shown(send_to));
    Keys_into(send_to, "", true);
    if (level != 0) {
      EXPECT_EQ(current_screen_moi, connection);
      EXPECT_NE(Row(23).find(Get_phrase(MPH_Access_Denied_Improper_authori)), std::string::npos) << Screen_text();
      continue;
    }
    ASSERT_EQ(current_screen_moi, recipients);
    EXPECT_EQ(cur_dim[DK_ALMNT], 1);
    const std::string all = Screen_text();
    EXPECT_NE(Row(5).find("ops@store.example"), std::string::npos) << all;
    EXPECT_NE(Row(11).find("night@store.example"), std::string::npos) << all;
    EXPECT_EQ(all.find("other@store.example"), std::string::npos) << all;
    EXPECT_EQ(all.find('?'), std::string::npos) << all;
  }
  Clear();
  Open_and_read(recipients);
}

// ---- Refrigeration menu, compressors and running hours ---------------------------------------------

// Without a rack the refrigeration menu notes under its suction line that nothing is configured.
TEST_F(Mmi_sysvals, RefrigerationMenuWithoutRacks) {
  for (bool configured : {false, true}) {
    Clear();
    if (configured) {
      Db_putval(1, refr_num_of_racks);
      Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
    }
    const std::string all = Open_and_read(Code(1, 1));
    EXPECT_EQ(Row(5).find(Get_phrase(FPH_Not_configured)) == std::string::npos, configured) << all;
  }
}

// The automatic history configuration notes that it runs once the answer started it, not before.
TEST_F(Mmi_sysvals, HistoryAutoConfigurationNote) {
  const std::string before = Open_and_read(Code(9, 420));
  EXPECT_EQ(before.find(Get_phrase(FPH_Auto_Configure_In_Process)), std::string::npos) << before;
  mmi_cells[1] = 1;  // the answer ran the configuration
  Raise_refresh(3);
  Update_mmi_screen();
  EXPECT_NE(Row(9).find(Get_phrase(FPH_Auto_Configure_In_Process)), std::string::npos) << Screen_text();
}

// Each compressor page names its compressor in the size line and edits that compressor's size.
TEST_F(Mmi_sysvals, CompressorPagesNameTheirCompressor) {
  for (bool configured : {false, true}) {
    Clear();
    if (configured) {
      Db_putval(1, refr_num_of_racks);
      Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
      ASSERT_EQ(Db_putval(2, rfcp_num_of_comp, 1), AOK);
      Db_putfval(7500.0f, rfcp_btus, 1, 2);
    }
    const std::string first = Open_and_read(Code(1, 1005));
    EXPECT_NE(Row(8).find("Compressor 1 size"), std::string::npos) << first;
    if (!configured) continue;
    Page_key(3);
    Update_mmi_screen();
    const std::string second = Screen_text();
    EXPECT_NE(Row(8).find("Compressor 2 size"), std::string::npos) << second;
    EXPECT_NE(Row(8).find("7500"), std::string::npos) << second;
    EXPECT_EQ(second.find('?'), std::string::npos) << second;
  }
}

// Running hours also show their minutes; the compressor page names the context's rack.
TEST_F(Mmi_sysvals, RunningHoursAndMinutes) {
  for (bool configured : {false, true}) {
    Clear();
    cur_dim[DK_RK] = 2;
    if (configured) {
      Db_putval(1, refr_num_of_racks);
      Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
      Db_putval(1, rfcp_num_of_comp, 1);  // the cursor starts on the first compressor
      const int relay = Point(rfcp_outp, 1, 1);
      Db_putval(135, digi_stat_maint_mins, BPINDEX, relay);
      const int fan = Point(rfcd_fan_outp, 1, 1);
      Db_putval(125, digi_stat_maint_mins, BPINDEX, fan);
    }
    const std::string comp = Open_and_read(Code(1, 504));
    EXPECT_NE(Row(9).find(Get_phrase(FPH_Rack)), std::string::npos) << comp;
    EXPECT_NE(Row(9).find("2"), std::string::npos) << comp;
    EXPECT_NE(Row(11).find(configured ? "2 15 min" : "0 00 min"), std::string::npos) << comp;
    cur_dim[DK_RK] = 1;
    const std::string cond = Open_and_read(Code(1, 316));
    EXPECT_NE(Row(11).find(configured ? " 2:05" : " 0:00"), std::string::npos) << cond;
  }
}

// ---- Sensor conversions ---------------------------------------------------------------------------

// The custom conversions, one a line: the column heads only once there is one, "Not configured"
// before; the values in the conversion's unit, pressures in the user's unit and parts per million
// in tenths, typed back the same way. The units screen leads here.
TEST_F(Mmi_sysvals, SensorConversionsInTheirUnits) {
  const unsigned conversions = Code(11, 701);
  EXPECT_TRUE(Links_to(Code(6, 601), conversions));
  std::string all = Open_and_read(conversions);
  EXPECT_NE(Row(5).find(Get_phrase(FPH_Not_configured)), std::string::npos) << all;
  EXPECT_EQ(Row(4).find(Get_phrase(FPH_Name)), std::string::npos) << all;
  Db_putval(2, syst_mmiunits_pres);  // bar
  Db_putval(2, mis_conv_count);
  Db_puts("SUCTION", mis_conv_name, 1);
  Db_putval(1, mis_conv_dbunits, 1);  // psi
  Db_putfval(500.0, mis_conv_max_value, 1);
  Db_puts("CO2", mis_conv_name, 2);
  Db_putval(6, mis_conv_dbunits, 2);  // ppm
  Db_putfval(200.0, mis_conv_max_value, 2);
  Db_putfval(3.25, mis_conv_min_value, 2);
  all = Open_and_read(conversions);
  EXPECT_NE(Row(4).find(Get_phrase(FPH_Name)), std::string::npos) << all;
  EXPECT_EQ(all.find(Get_phrase(FPH_Not_configured)), std::string::npos) << all;
  EXPECT_NE(Row(5).find("SUCTION"), std::string::npos) << all;
  EXPECT_NE(Row(5).find("Bar"), std::string::npos) << all;
  EXPECT_NE(Row(5).find("34.5"), std::string::npos) << all;  // 500 psi in bar
  EXPECT_NE(Row(6).find("2000"), std::string::npos) << all;  // 200.0 ppm in tenths
  EXPECT_NE(Row(6).find("33"), std::string::npos) << all;    // 3.25 ppm rounds to 33 tenths
  EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << all;
  const int min2 = Field_where([](const Variable_field& f) { return f.p == mis_conv_min_value && f.o == 2; });
  Keys_into(min2, "45");
  EXPECT_FLOAT_EQ(Db_getfval(mis_conv_min_value, 2), 4.5f);
  const int count = Field_where([](const Variable_field& f) { return f.p == mis_conv_count && f.E == 1; });
  Keys_into(count, "3");
  EXPECT_EQ(Db_getval(mis_conv_count), 3);
  EXPECT_TRUE(Shown(Field_where([](const Variable_field& f) { return f.p == mis_conv_name && f.o == 3; })));
}

// ---- Manager override input, compressor-controller status bits -------------------------------------

// The input of a manager override shows its state, and a manual state while that input is itself
// switched by hand.
TEST_F(Mmi_sysvals, OverrideInputState) {
  const unsigned override_screen = Code(6, 502);
  Open_and_read(override_screen);
  EXPECT_NE(Row(18).find(Get_phrase(2584)), std::string::npos) << Screen_text();
  const int input = Point(movr_oi_index, 1);
  const struct {
    int value, overridden;
    unsigned phrase;
  } cases[] = {{0, 0, 2584}, {1, 0, 2642}, {0, 1, 2155}, {1, 2, 2156}};
  for (const auto& c : cases) {
    Db_putval(c.value, digi_current_value, BPINDEX, input);
    Db_putval(c.overridden, digi_override_status, BPINDEX, input);
    const std::string all = Open_and_read(override_screen);
    EXPECT_EQ(Row(18).substr(14, 12).find(Get_phrase(c.phrase)), 0u) << c.value << " " << c.overridden << "\n" << all;
  }
}

// A compressor controller's status line shows bit o of the context compressor's status word; o
// names the bit, never the compressor.
TEST_F(Mmi_sysvals, CompressorControllerStatusBits) {
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(2, rfcp_num_of_comp, 1);
  const int first = Point(rfcp_bitz, 1, 1), second = Point(rfcp_bitz, 1, 2);
  Db_putval(0x04, octl_bitz_comp_status, BPINDEX, first);
  Db_putval(0x03, octl_bitz_comp_status, BPINDEX, second);
  Variable_field& f = Fixture_field();
  f.p = octl_bitz_comp_status;
  f.b = rfcp_bitz;
  cur_dim[DK_SG] = 1;
  for (int cp : {1, 2})
    for (int bit : {0, 1, 2}) {
      cur_dim[DK_CP] = cp;
      f.o = uint16_t(bit);
      Mmi_value_register = Mmi_value_reg{};
      Run_get_code(6227);
      EXPECT_EQ(Mmi_whole(Mmi_value_register), ((cp == 1 ? 0x04 : 0x03) >> bit) & 1) << cp << " bit " << bit;
    }
}

// ---- Light panel breakers and page numbers ---------------------------------------------------------

// Each breaker of a light panel names the zone it switches, with the relay's letter when the zone
// has several; a breaker on no zone says "Not configured".
TEST_F(Mmi_sysvals, BreakersNameTheirZones) {
  const unsigned breakers = 7511;
  std::string all = Open_and_read(breakers);
  EXPECT_NE(Row(6).find(Get_phrase(2489)), std::string::npos) << all;
  Db_putval(2, lite_num_of_panels);
  Db_putval(4, lite_num_of_zones);
  Db_putval(0, lite_zone_type, 4);
  Db_putval(8, lite_zone_name_type, 4);
  Db_putval(2, lite_num_of_relays, 4);
  Db_putval(7, list_arg2, 1);  // power-line panels, as the panel list leaves it
  Db_putval(4 * 8 + 2, lite_powerlink_zone, 1, 1);
  all = Open_and_read(breakers);
  EXPECT_NE(Row(6).find(std::string(Get_list_phrase(4344, 8)) + " 4b"), std::string::npos) << all;
  EXPECT_NE(Row(7).find(Get_phrase(2489)), std::string::npos) << all;
}

// The phone pages name the page shown and, from the second on, the page Page Up returns to; the
// network connection pages name the connection Page Up returns to.
TEST_F(Mmi_sysvals, PageNumbersAtTheFoot) {
  const std::string page = "Page";
  std::string all = Open_and_read(Code(6, 401));
  EXPECT_NE(Row(22).find(page + " 1"), std::string::npos) << all;
  EXPECT_EQ(Row(21).find_first_not_of(' '), std::string::npos) << all;
  Page_key(3);
  Update_mmi_screen();
  all = Screen_text();
  EXPECT_NE(Row(22).find(page + " 2"), std::string::npos) << all;
  EXPECT_NE(Row(21).find("Page 1"), std::string::npos) << all;
  EXPECT_EQ(all.find('?'), std::string::npos) << all;
  Open_and_read(Code(8, 501));
  EXPECT_EQ(Row(21).find_first_not_of(' '), std::string::npos) << Screen_text();
  for (int k = 0; k < 2; ++k) {
    Page_key(3);
    Update_mmi_screen();
  }
  EXPECT_EQ(page_num, 3);
  EXPECT_EQ(Row(21).substr(22, 2), "2 ") << Screen_text();
}

}  // namespace
