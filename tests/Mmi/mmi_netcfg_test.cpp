// Network settings at the panel: the network connections (one a page), the two Ethernet settings
// pages with their DHCP, DNS, time-server, e-mail-server and host-network lines, and the warning
// shown when the operator leaves the Ethernet settings with changes.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/UTIL-DB.h"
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
  // The Ethernet line warns first (its popup's "OK" goes on to the settings).
  EXPECT_TRUE(Has(links(7829), std::to_string(ETHERNET_1)));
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
    const int vo = Named_output_at(c.address);
    ASSERT_GT(vo, 0);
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
    Db_putval(c.remote, octl_dir_location);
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

// ---- The file listing, the device list page and the sensor-input service screen -----------------

constexpr unsigned FILES_PAGE = 7683, FILE_DETAILS = 7685, DEVICE_LIST = 7687, FILE_LISTING = 7688,
                   MISC_SI = 7756, MISC_SI_SERVICE = 7766;
constexpr int LIST_LOCAL = 4315, LIST_NETWORKED = 4317, COND_74_LOCAL = 5722, COND_82_REMOTE = 5720;

// The variable fields of the open screen on display row `row` whose conditions show them.
std::vector<const Variable_field*> Shown_fields(int row) {
  std::vector<const Variable_field*> out;
  Variable_field* const cursor = global_v_fld;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
    global_v_fld = &screen_v_flds[i];  // a condition reads the field it decides
    if (screen_v_flds[i].r == row && Eval_cond_code(screen_v_flds[i].cond)) out.push_back(&screen_v_flds[i]);
  }
  global_v_fld = cursor;
  return out;
}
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
std::string File_name(int n) {
  char name[24];
  std::snprintf(name, sizeof name, "page%02d.htm", n);
  return name;
}

class Mmi_files_screens : public Mmi_netcfg {
 protected:
  static std::string Screen_text() {
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    return all;
  }
  void TearDown() override {
    Drain();
    unit_type = 74;
    this_uconn = 1;
    Mmi_netcfg::TearDown();
  }
  // Opens the file listing, coming from another screen: the opening empties the listing it shows
  // and asks the gateway unit for it; then the gateway's answer is drawn.
  std::string Open_listing(int run_mode, int entries) {
    unit_type = run_mode;
    this_uconn = run_mode == 82 ? 2 : 1;
    Db_putval(7, octl_dir_result_num, 1);
    Open(COMM_MENU);
    Open(FILE_LISTING);
    EXPECT_EQ(Db_getval(octl_dir_result_num, 1), 0);
    Answer(run_mode, entries);
    EXPECT_EQ(current_screen_moi, FILE_LISTING);
    return Screen_text();
  }
  // The gateway's answer: `entries` files in the controller's column (and, on a networked unit, a
  // file of this connection's own column that the listing must not show), drawn. The listing asks
  // again every sixth pass and is empty until the answer comes, so a pass that asked is answered
  // once more.
  void Answer(int run_mode, int entries) {
    for (int tries = 0; tries < 2; ++tries) {
      for (int n = 1; n <= entries; ++n) Db_puts(File_name(n).c_str(), octl_dir_result, n, 1);
      Db_putval(entries, octl_dir_result_num, 1);
      if (run_mode == 82) {
        Db_puts("own.cfx", octl_dir_result, 1, 2);
        Db_putval(1, octl_dir_result_num, 2);
      }
      Raise_refresh(4);
      Update_mmi_screen();
      if (Db_getval(octl_dir_result_num, 1) == entries) return;
    }
  }
};

// The files page leads to the device list page and to the file listing by its two new lines.
TEST_F(Mmi_files_screens, FilesPageLeadsToDeviceListAndFileListing) {
  Open(FILES_PAGE);
  std::vector<unsigned> reached;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
    Variable_field& f = screen_v_flds[i];
    if (f.put != 6929) continue;
    global_v_fld = &f;
    f.link = 0;
    Run_put_code(f.put);
    reached.push_back(f.link);
  }
  EXPECT_NE(std::find(reached.begin(), reached.end(), DEVICE_LIST), reached.end());
  EXPECT_NE(std::find(reached.begin(), reached.end(), FILE_LISTING), reached.end());
}

// The listing shows the controller's column, fifteen a page, on a controller and on a networked
// unit, each line offering the commands of its run mode; Page Down stays only while more follow.
TEST_F(Mmi_files_screens, FileListingLinesByRunMode) {
  const struct Case {
    int run_mode, entries, list, cond;
    bool more;
  } cases[] = {{74, 0, LIST_LOCAL, COND_74_LOCAL, false},   {74, 3, LIST_LOCAL, COND_74_LOCAL, false},
               {82, 3, LIST_NETWORKED, COND_82_REMOTE, false}, {82, 15, LIST_NETWORKED, COND_82_REMOTE, true},
               {82, 16, LIST_NETWORKED, COND_82_REMOTE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.run_mode) + "/" + std::to_string(c.entries));
    const std::string all = Open_listing(c.run_mode, c.entries);
    EXPECT_TRUE(Has(Row(1), Ph(2165))) << all;
    EXPECT_TRUE(Has(Row(3), std::string(" ") + std::to_string(c.entries))) << all;
    EXPECT_FALSE(Has(all, "own.cfx")) << all;
    const int shown = std::min(c.entries, 15);
    for (int line = 1; line <= 15; ++line) {
      const std::vector<const Variable_field*> f = Shown_fields(3 + line);
      ASSERT_EQ(f.size(), line <= shown ? 1u : 0u) << line << "\n" << all;
      EXPECT_EQ(Has(Row(3 + line), File_name(line)), line <= shown) << all;
      if (f.empty()) continue;
      EXPECT_EQ(f[0]->phrase, c.list);
      EXPECT_EQ(f[0]->cond, c.cond);
      EXPECT_EQ(f[0]->put, 6927);
    }
    EXPECT_EQ(Mmi_screen_hdr.next_page != 0, c.more) << all;
  }
  // The commands offered: view and delete on a controller, and running the file on a networked unit.
  EXPECT_STREQ(Get_list_phrase(LIST_LOCAL, 2), Ph(1060).c_str());
  EXPECT_STREQ(Get_list_phrase(LIST_NETWORKED, 3), Ph(2164).c_str());
}

// A line of the second page acts on its own file of the controller's column: viewing opens that
// file's details, running it sends the command for the second location with the file's name.
TEST_F(Mmi_files_screens, FileLineOfTheSecondPageActsOnItsFile) {
  Open_listing(82, 17);
  Mmi_key(18);
  Update_mmi_screen();
  ASSERT_EQ(page_num, 2);
  Answer(82, 17);
  const std::string all = Screen_text();
  EXPECT_TRUE(Has(Row(4), File_name(16))) << all;
  EXPECT_TRUE(Has(Row(5), File_name(17))) << all;
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
  std::vector<const Variable_field*> line = Shown_fields(5);
  ASSERT_EQ(line.size(), 1u) << all;
  Drain();
  auto Choose = [&](int choice) {
    global_v_fld = const_cast<Variable_field*>(line[0]);
    global_v_fld->link = 0;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, choice);
    Run_put_code(global_v_fld->put);
  };
  Choose(1);
  EXPECT_EQ(cur_dim[DK_FILES], 17);
  EXPECT_EQ(std::string(mmi_filepath), File_name(17));
  EXPECT_EQ(global_v_fld->link, FILE_DETAILS);
  Choose(3);
  const std::vector<Task_msg> sent = Drain(863);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data[0], 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data + 4)), File_name(17));
}

// The device list page: how many descriptions the library lists, and the list itself, one line
// per description with its offer mark; sixteen to a page.
TEST_F(Mmi_files_screens, DeviceListPage) {
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) Db_putval(3, octl_generic_devlist_num);
    const std::string all = Open(DEVICE_LIST);
    EXPECT_EQ(flds_per_page, 16);
    EXPECT_TRUE(Has(Row(1), Ph(792))) << all;
    EXPECT_TRUE(Has(Row(4), configured ? " 3" : " 0")) << all;
    for (int row = 6; row <= 9; ++row) {
      const std::vector<const Variable_field*> line = Shown_fields(row);
      ASSERT_EQ(line.size(), configured && row <= 8 ? 3u : 0u) << row << "\n" << all;
      if (!line.empty()) { EXPECT_EQ(line[0]->put, 6930) << row; }
    }
  }
}

// The sensor-input service screen, reached from the sensor-input list: each miscellaneous input
// by name with its reading, its value entered only while it is in manual (the second page's line
// looks at its own input), and switching a line to manual makes its value enterable.
TEST_F(Mmi_files_screens, MiscSensorServiceManualLines) {
  const Screen_record* list = Get_screen_record(MISC_SI);
  ASSERT_NE(list, nullptr);
  static Variable_field fields[MAX_VAR_FIELDS];
  const int n = Unpack_variable_fields(fields, list);
  EXPECT_TRUE(std::any_of(fields, fields + n, [](const Variable_field& f) { return f.link == MISC_SI_SERVICE; }));

  std::string all = Open(MISC_SI_SERVICE);
  EXPECT_TRUE(Has(Row(1), Ph(2186))) << all;
  EXPECT_TRUE(Shown_fields(4).empty()) << all;

  Clear_site(field);
  Db_putval(0, syst_auth_level, 1);
  const float values[11] = {12.5f, 40.0f, 1, 2, 3, 4, 5, 6, 7, 8, 61.5f};
  for (int i = 1; i <= 11; ++i) {
    const int si = Point(rfsg_sctn_psi, i);
    char name[20];
    std::snprintf(name, sizeof name, "Sensor %02d", i);
    Db_puts(name, anlg_name, BPINDEX, si);
    Db_putfval(values[i - 1], anlg_current_value, BPINDEX, si);
    Db_putval(i == 1 || i == 11 ? 2 : 0, anlg_override_status, BPINDEX, si);
    Db_putval(si, mis_si, i);
  }
  Db_putval(11, mis_si_count);
  all = Open(MISC_SI_SERVICE);
  auto Value_field = [](int row) -> const Variable_field* {
    for (const Variable_field* f : Shown_fields(row))
      if (f->c == 18 || f->c == 19) return f;
    return nullptr;
  };
  // Line 1 in manual: its value is enterable; line 2 in automatic: its reading only.
  EXPECT_TRUE(Has(Row(4), "Sensor 01") && Has(Row(4), "12.5")) << all;
  EXPECT_TRUE(Has(Row(4), Get_list_phrase(4339, 1))) << all;
  ASSERT_NE(Value_field(4), nullptr) << all;
  EXPECT_EQ(Value_field(4)->E, 1);
  EXPECT_TRUE(Has(Row(5), "Sensor 02") && Has(Row(5), "40.0")) << all;
  EXPECT_TRUE(Has(Row(5), Get_list_phrase(4339, 0))) << all;
  ASSERT_NE(Value_field(5), nullptr) << all;
  EXPECT_EQ(Value_field(5)->E, 0);
  EXPECT_NE(Mmi_screen_hdr.next_page, 0);

  // Switching line 2 to manual: the same line now takes a value.
  for (const Variable_field* f : Shown_fields(5))
    if (f->c == 31) global_v_fld = const_cast<Variable_field*>(f);
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_whole(Mmi_value_register, 1);
  Mmi_edit_register = Mmi_value_register;
  Run_put_code(global_v_fld->put);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, Db_getval(mis_si, 2)), 2);
  Raise_refresh(4);
  Update_mmi_screen();
  ASSERT_NE(Value_field(5), nullptr);
  EXPECT_EQ(Value_field(5)->E, 1);

  // The second page's first line is the eleventh input, in manual.
  Mmi_key(18);
  Update_mmi_screen();
  ASSERT_EQ(page_num, 2);
  all = Screen_text();
  EXPECT_TRUE(Has(Row(4), "Sensor 11") && Has(Row(4), "61.5")) << all;
  ASSERT_NE(Value_field(4), nullptr) << all;
  EXPECT_EQ(Value_field(4)->E, 1);
  EXPECT_TRUE(Shown_fields(5).empty()) << all;
  EXPECT_EQ(all.find('?'), std::string::npos) << all;
}

}  // namespace
