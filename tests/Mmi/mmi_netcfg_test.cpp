// Network settings at the panel: the network connections (one a page), the two Ethernet settings
// pages with their DHCP, DNS, time-server, e-mail-server and host-network lines, and the warning
// shown when the operator leaves the Ethernet settings with changes.
#include <functional>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned COMM_MENU = 7620, NET_CONNECTION = 7658, ETHERNET_1 = 7663, ETHERNET_2 = 7664,
                   LEAVE_WARNING = 7830;

class Mmi_netcfg : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  // The screen as text, opened afresh from the communication menu's level.
  std::string Open(unsigned code) {
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 1;
    return Open_and_read(code);
  }
  static bool Has(const std::string& all, const std::string& text) { return all.find(text) != std::string::npos; }
  static std::string Ph(int n) { return Get_phrase(n); }
  // A site with its Ethernet settings given and copied as the settings in use.
  static void Configure() {
    Db_putval(1, ethe_use_internet);
    Db_puts("10.1.2.1", ethe_default_gateway);
    Db_puts("255.255.0.0", ethe_network_mask);
    Db_puts("10.1.2.40", ethe_master_ip_addr);
    Db_puts("10.1.2.41", ethe_slave_ip_addr);
    Db_puts("store.example", ethe_domain_name);
    Db_puts("hub", ethe_master_name);
    Db_puts("10.1.2.2", ethe_dns_serv_ip);
    Db_puts("mail.example", acfg_email_server);
    Db_puts("10.1.2.3", acfg_email_server_ip);
    Db_puts("alarms", acfg_email_username);
    Db_puts("129.6.15.28", ethe_cfg_ntp_server, 1);
    Db_puts("time.example", ethe_cfg_ntp_server_nm, 1);
    Db_putval(2, syst_num_of_vqc74s);
  }
  // The first Ethernet page, reached from the network connections through its line.
  void Open_first_page() {
    Open(NET_CONNECTION);
    Open_linked_screen(ETHERNET_1);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, ETHERNET_1);
  }
  Variable_field field;
};

// Every settings screen renders on an empty and on a configured site, and the menu leads there.
TEST_F(Mmi_netcfg, SettingsScreensRenderOnEmptyAndConfiguredSites) {
  const Screen_record* menu = Get_screen_record(COMM_MENU);
  ASSERT_NE(menu, nullptr);
  static Variable_field fields[MAX_VAR_FIELDS];
  auto links = [](unsigned code) {
    std::string out;
    const int n = Unpack_variable_fields(fields, Get_screen_record(code));
    for (int i = 0; i < n; ++i) out += std::to_string(fields[i].link) + " ";
    return out;
  };
  EXPECT_TRUE(Has(links(COMM_MENU), std::to_string(NET_CONNECTION)));
  EXPECT_TRUE(Has(links(NET_CONNECTION), std::to_string(ETHERNET_1)));
  for (bool configured : {false, true}) {
    Clear_site(field);
    if (configured) Configure();
    for (unsigned code : {NET_CONNECTION, ETHERNET_1, ETHERNET_2}) {
      const std::string all = Open(code);
      EXPECT_TRUE(Has(all, Ph(code == NET_CONNECTION ? 2374 : 2146))) << code << "\n" << all;
    }
  }
}

// The DHCP, DNS, time-server, e-mail and host-network lines follow their settings.
TEST_F(Mmi_netcfg, LinesFollowDhcpDnsAndTheServers) {
  struct Case {
    const char* what;
    std::function<void()> site;
    unsigned screen;
    std::string shown, hidden;
  } cases[] = {
      {"static address: gateway and mask", [] {}, ETHERNET_1, "10.1.2.1", Ph(3344)},
      {"static address: its note", [] {}, ETHERNET_1, Ph(3345), Ph(3346)},
      {"DHCP alone: no gateway", [] { Db_putval(1, ethe_using_dhcp); }, ETHERNET_1, Ph(3344), "255.255.0.0"},
      {"DHCP with backup: gateway back",
       [] { Db_putval(1, ethe_using_dhcp), Db_putval(1, ethe_reset_on_dhcpfail); }, ETHERNET_1, "255.255.0.0",
       Ph(3345)},
      {"DHCP with backup: its note",
       [] { Db_putval(1, ethe_using_dhcp), Db_putval(1, ethe_reset_on_dhcpfail); }, ETHERNET_1, Ph(3346), "@"},
      {"no DNS: no domain", [] {}, ETHERNET_1, "10.1.2.1", "store.example"},
      {"DNS: domain and master name", [] { Db_putval(1, ethe_using_dns); }, ETHERNET_1, "store.example", "@"},
      {"DNS on a master: its name", [] { Db_putval(1, ethe_using_dns), Db_putval(1, ethe_master); }, ETHERNET_1,
       "hub", "@"},
      {"external address off", [] {}, ETHERNET_1, "10.1.2.1", Ph(3350)},
      {"external address on",
       [] { Db_putval(1, ethe_use_ext_internet), Db_puts("203.0.113.9", ethe_internet_ip_addr); }, ETHERNET_1,
       "203.0.113.9", "@"},
      {"no NTP", [] {}, ETHERNET_2, Ph(46), Ph(2150)},
      {"NTP by address", [] { Db_putval(1, ethe_ntp); }, ETHERNET_2, "129.6.15.28", "time.example"},
      {"NTP by name needs DNS", [] { Db_putval(1, ethe_ntp), Db_putval(1, ethe_ntp_server_by_name); }, ETHERNET_2,
       "129.6.15.28", "time.example"},
      {"NTP by name",
       [] { Db_putval(1, ethe_ntp), Db_putval(1, ethe_ntp_server_by_name), Db_putval(1, ethe_using_dns); },
       ETHERNET_2, "time.example", "129.6.15.28"},
      {"NTP on a networked unit", [] { Db_putval(1, ethe_ntp), this_74_addr = 2; }, ETHERNET_2, Ph(46), Ph(2150)},
      {"mail server by address", [] {}, ETHERNET_2, "10.1.2.3", "mail.example"},
      {"mail server by name", [] { Db_putval(1, ethe_using_dns), Db_putval(1, acfg_email_srv_byname); }, ETHERNET_2,
       "mail.example", "10.1.2.3"},
      {"mail log-on off", [] {}, ETHERNET_2, "10.1.2.3", "alarms"},
      {"mail log-on", [] { Db_putval(1, acfg_email_use_auth); }, ETHERNET_2, "alarms", "@"},
      {"master without DNS: its address", [] { Db_putval(1, ethe_master); }, ETHERNET_2, "10.1.2.40", "10.1.2.41"},
      {"slave: its address", [] {}, ETHERNET_2, "10.1.2.41", "10.1.2.40"},
  };
  for (const Case& c : cases) {
    Clear_site(field);
    Configure();
    this_74_addr = 0;
    c.site();
    const std::string all = Open(c.screen);
    EXPECT_TRUE(Has(all, c.shown)) << c.what << "\n" << all;
    EXPECT_FALSE(Has(all, c.hidden)) << c.what << "\n" << all;
  }
  this_74_addr = 0;
}

// One network connection a page, connection entries 4 to 7: a remote connection shows its name,
// an e-mail connection leads to the e-mail server; the last page offers no next page.
TEST_F(Mmi_netcfg, NetworkConnectionsOneAPage) {
  Db_puts("Store Hub", comm_phone_name, 5);
  Db_putval(1, comm_ethernet_type, 5);
  Db_putval(0, comm_ethernet_type, 6);
  std::string all = Open(NET_CONNECTION);
  EXPECT_EQ(cur_dim[DK_PN], 4);
  Mmi_key(18);
  Update_mmi_screen();
  EXPECT_EQ(cur_dim[DK_PN], 5);
  all.clear();
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_TRUE(Has(all, "Store Hub")) << all;
  EXPECT_TRUE(Has(all, Get_list_phrase(4593, 1))) << all;  // "Remote"
  EXPECT_FALSE(Has(all, Ph(46))) << all;
  Mmi_key(18);
  Update_mmi_screen();
  EXPECT_EQ(cur_dim[DK_PN], 6);
  all.clear();
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_TRUE(Has(all, Ph(46))) << all;  // "E-Mail Configuration"
  EXPECT_FALSE(Has(all, "Store Hub")) << all;
  EXPECT_TRUE(Has(all, Ph(2775))) << all;  // more pages follow
  // The e-mail line leads to the e-mail server settings, a page with no page before it there.
  Open_linked_screen(ETHERNET_2);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, ETHERNET_2);
  EXPECT_FALSE(Has(Row(21), Ph(2776))) << Row(21);
  Mmi_key(16);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, NET_CONNECTION);
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(cur_dim[DK_PN], 6);
  Mmi_key(18);
  Update_mmi_screen();
  EXPECT_EQ(cur_dim[DK_PN], 7);
  all.clear();
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_FALSE(Has(all, Ph(2775))) << all;
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
}

// Leaving the first Ethernet page with a changed setting warns; paging on to the second page does
// not; the warning ignores the menu and exit keys and closes on its close line.
TEST_F(Mmi_netcfg, LeavingChangedSettingsWarnsOnce) {
  auto in_use = [] {
    // The settings in use are the ones edited.
    char text[DB_REQ_TEXT];
    const int pairs[][2] = {{ethe_default_gateway, ethe_default_gateway_stack},
                            {ethe_network_mask, ethe_network_mask_stack},
                            {ethe_master_ip_addr, ethe_master_ipaddr_stack},
                            {ethe_slave_ip_addr, ethe_slave_ipaddr_stack},
                            {ethe_domain_name, ethe_domain_name_stack},
                            {ethe_master_name, ethe_master_name_stack},
                            {ethe_slave_name, ethe_slave_name_stack},
                            {ethe_internet_ip_addr, ethe_internet_ip_addr_stack}};
    for (const auto& p : pairs) {
      text[0] = '\0';
      Db_gets(text, p[0]);
      Db_puts(text, p[1]);
    }
    Db_putval(Db_getval(ethe_internet_web_port), ethe_internet_web_port_stack);
    Db_putval(Db_getval(ethe_use_ext_internet), ethe_use_ext_internet_stack);
    Db_putval(Db_getval(ethe_ftp_port), ethe_ftp_port_stack);
    Db_putval(Db_getval(ethe_using_dhcp), ethe_using_dhcp_ornot_stack);
    Db_putval(Db_getval(ethe_using_dns), ethe_using_dns_ornot_stack);
  };
  Configure();
  in_use();
  // Unchanged: leaving says nothing, and this unit (address 0) is the master.
  Open_first_page();
  Mmi_key(16);
  Update_mmi_screen();
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(Db_getval(ethe_master), 1);
  // Changed, then paged on: no warning on the way to the second page.
  Db_putval(1, ethe_using_dhcp);
  Open_first_page();
  Mmi_key(18);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, ETHERNET_2);
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(Db_getval(ethe_cfg_scrn2), 1);  // drawn: the second page marks itself open
  EXPECT_TRUE(Has(Row(21), Ph(2776))) << Row(21);  // "PG UP for previous"
  // Back to the first page: still no warning, and the mark is spent.
  Mmi_key(17);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, ETHERNET_1);
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(Db_getval(ethe_cfg_scrn2), 0);
  // Changed and left: the warning opens.
  Open_first_page();
  Mmi_key(16);
  Update_mmi_screen();
  ASSERT_EQ(Screen_code_of(dialog_screen), LEAVE_WARNING);
  std::string box;
  for (int r = 0; r < 24; ++r) box += Row(r) + "\n";
  EXPECT_TRUE(Has(box, Ph(2149))) << box;
  EXPECT_EQ(box.find('?'), std::string::npos) << box;
  for (int key : {15, 16}) {
    Mmi_key(key);
    Update_mmi_screen();
    EXPECT_EQ(Screen_code_of(dialog_screen), LEAVE_WARNING) << key;
  }
  Mmi_key(21);
  Update_mmi_screen();
  EXPECT_EQ(dialog_screen, nullptr);
}

// The rescan popup shows the SNMP range only while the SNMP channel is chosen: a subnet, or a
// range of addresses from/to, with the number of polls.
TEST_F(Mmi_netcfg, RescanPopupShowsTheSnmpRangeOfItsKind) {
  struct Case {
    const char* what;
    int snmp, range_type;
    std::string shown, hidden;
  } cases[] = {
      {"SNMP not chosen", 0, 0, Ph(826), Ph(198)},
      {"SNMP by subnet", 1, 0, Ph(3482), Ph(1563)},
      {"SNMP by address range", 1, 1, Ph(1563), Ph(3482)},
      {"SNMP polls", 1, 1, "17", "@"},
  };
  for (const Case& c : cases) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Db_putval(c.snmp, rscn_channel_select, 2);
    Db_putval(c.range_type, rscn_snmp_rang_type);
    Db_putval(12, rscn_ip_addr_low);
    Db_putval(17, rscn_num_ip_polls);
    Open(COMM_MENU);
    Open_popup(Get_screen_record(7832), 0);
    Update_mmi_screen();
    ASSERT_EQ(Screen_code_of(dialog_screen), 7832u) << c.what;
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    EXPECT_TRUE(Has(all, c.shown)) << c.what << "\n" << all;
    EXPECT_FALSE(Has(all, c.hidden)) << c.what << "\n" << all;
    EXPECT_EQ(all.find('?'), std::string::npos) << all;
    Close_popup();
  }
}

// The chosen miscellaneous variable output shows its predefined-output type only when it sits on
// an analog-output channel of an I/O module (boards 25 to 28), and the predefined value only for
// type 3.
TEST_F(Mmi_netcfg, PredefinedOutputOfAnAnalogOutputModuleOnly) {
  struct Case {
    const char* what;
    int address, predef_type;
    bool type_shown, value_shown;
  } cases[] = {
      {"output on a board", 301, 3, false, false},
      {"module output, type 1", 25103, 1, true, false},
      {"module output, type 3", 25103, 3, true, true},
      {"module relay channel", 24103, 3, false, false},
  };
  for (const Case& c : cases) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    ASSERT_EQ(Db_putval(BP_ALLOCATE, rfct_temp_cntl_vo, 1, 1), AOK);
    const int vo = Db_getval(rfct_temp_cntl_vo, 1, 1);
    ASSERT_GT(vo, 0);
    ASSERT_EQ(Db_putval(c.address, dbsy_anlg_vo_bdpt_num, BPINDEX, vo), AOK);
    Rebuild_bdpt_tables();
    Db_puts("Misc VO 1", anlg_name, BPINDEX, vo);
    Db_putval(c.predef_type, anlg_ao_predef_type, BPINDEX, vo);
    Db_putval(250, anlg_ao_predef_value, BPINDEX, vo);  // shown in tens
    Db_putval(1, mis_vo_count);
    Db_putval(vo, mis_vo, 1);
    Db_putval(1, list_dim1);
    first_entry_into_page = 1;
    Open(7758);
    const std::string row = Row(19);
    EXPECT_EQ(row.find(std::to_string(c.predef_type)) != std::string::npos, c.type_shown) << c.what << ": " << row;
    EXPECT_EQ(row.find("25") != std::string::npos, c.value_shown) << c.what << ": " << row;
  }
}

// The host network's controllers, eight a page, from the communication menu: each one's name,
// address and whether it answers; ten controllers make two pages, the second naming the ninth
// and tenth by their own names.
TEST_F(Mmi_netcfg, HostNetworkControllersEightAPage) {
  constexpr unsigned HOST_STATUS = 7622;
  static Variable_field fields[MAX_VAR_FIELDS];
  bool linked = false;
  const int n = Unpack_variable_fields(fields, Get_screen_record(COMM_MENU));
  for (int i = 0; i < n; ++i) linked = linked || fields[i].link == HOST_STATUS;
  EXPECT_TRUE(linked);
  std::string all = Open(HOST_STATUS);  // empty site: one controller (this one), no name
  EXPECT_FALSE(Has(all, Ph(2775))) << all;
  Db_putval(10, syst_num_of_vqc74s);
  for (int i = 1; i <= 10; ++i) {
    Db_putval((i % 2 ? 0x80 : 0) | (i + 20), syst_address_of_vqc74, i);  // odd ones answer
    Db_puts(("Unit " + std::to_string(i + 20)).c_str(), syst_vqc74_names, i + 21);
  }
  all = Open(HOST_STATUS);
  EXPECT_TRUE(Has(Row(6), "Unit 21")) << all;
  EXPECT_TRUE(Has(Row(6), Get_list_phrase(4530, 1))) << all;  // "Online"
  EXPECT_TRUE(Has(Row(7), Get_list_phrase(4530, 0))) << all;  // "Offline"
  EXPECT_TRUE(Has(Row(13), "Unit 28")) << all;
  EXPECT_TRUE(Has(all, Ph(2775))) << all;
  Mmi_key(18);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, HOST_STATUS);
  all.clear();
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_TRUE(Has(Row(6), "Unit 29")) << all;
  EXPECT_TRUE(Has(Row(6), "29")) << all;
  EXPECT_TRUE(Has(Row(7), "Unit 30")) << all;
  EXPECT_FALSE(Has(Row(8), "Unit")) << all;
  EXPECT_FALSE(Has(all, Ph(2775))) << all;
  EXPECT_EQ(all.find('?'), std::string::npos) << all;
}

// The file listing shows the device folder's path on the desktop controller and on a networked
// unit listing its own folder, not on a unit listing the controller's remote folder.
TEST_F(Mmi_netcfg, DeviceFolderPathWhereThePathIsAllowed) {
  struct Case {
    int run_mode, remote;
    bool shown;
  } cases[] = {{74, 0, true}, {74, 1, true}, {82, 0, true}, {82, 1, false}};
  auto blank = [](const std::string& row) { return row.find_first_not_of(' ') == std::string::npos; };
  for (const Case& c : cases) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Db_putval(c.remote, octl_dir_location, BPINDEX, 1);
    unit_type = c.run_mode;
    Open(7683);
    EXPECT_EQ(!blank(Row(5)), c.shown) << c.run_mode << "/" << c.remote << ": " << Row(5);
  }
  unit_type = 74;
}

// Turning DNS off drops the by-name choices of the time server and the e-mail server, so the
// second page asks for their addresses again.
TEST_F(Mmi_netcfg, TurningDnsOffDropsTheByNameChoices) {
  Configure();
  Db_putval(1, ethe_ntp);
  Db_putval(1, ethe_using_dns);
  Db_putval(1, ethe_ntp_server_by_name);
  Db_putval(1, acfg_email_srv_byname);
  std::string all = Open(ETHERNET_2);
  EXPECT_TRUE(Has(all, "mail.example")) << all;
  EXPECT_TRUE(Has(all, "time.example")) << all;
  Gl_putval(0, ethe_using_dns);
  EXPECT_EQ(Db_getval(acfg_email_srv_byname), 0);
  EXPECT_EQ(Db_getval(ethe_ntp_server_by_name), 0);
  all = Open(ETHERNET_2);
  EXPECT_TRUE(Has(all, "10.1.2.3")) << all;
  EXPECT_TRUE(Has(all, "129.6.15.28")) << all;
}

}  // namespace
