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
    const std::string all = Open_and_read(Code(13, 100));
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
    const std::string comp = Open_and_read(Code(1, 905));
    EXPECT_NE(Row(9).find(Get_phrase(FPH_Rack)), std::string::npos) << comp;
    EXPECT_NE(Row(9).find("2"), std::string::npos) << comp;
    EXPECT_NE(Row(11).find(configured ? "2 15 min" : "0 00 min"), std::string::npos) << comp;
    cur_dim[DK_RK] = 1;
    const std::string cond = Open_and_read(Code(1, 316));
    EXPECT_NE(Row(11).find(configured ? " 2:05" : " 0:00"), std::string::npos) << cond;
  }
}

}  // namespace
