// Administration and system fields at the panel: the warning before the Ethernet settings, the
// master/slave choice with its reset popup, the port that a network connection's kind chooses, the
// display filter of the I/O communication status, the factory application's menu with its reset,
// the service page, the system alarms' actions, the damper's economizer control method and the
// neutral-zone graph's clear line.
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned NET_CONNECTION = 7658, ETHERNET_1 = 7663, ETHERNET_2 = 7664, ENTER_WARNING = 7829,
                   MASTER_CHANGED = 7831, IO_COMM_STATUS = 7645, FACTORY_OPENING = 7098, FACTORY_MENU = 7099,
                   FACTORY_MENU_2 = 7100, SYSTEM_STATUS = 7596, SYSTEM_SERVICE = 7602, SYSTEM_ALARMS = 7619,
                   YES_NO = 7834, DAMPER_CONFIG = 7412, NEUTRAL_ZONE_GRAPH = 7164, LIGHTING_ZONES_3 = 7509,
                   IP_GATEWAYS = 7651, GATEWAY_PACKETS = 7652, MUNTERS_SETTINGS = 7445,
                   LENNOX_SETTINGS = 7446, LENNOX_ECONOMIZER = 7448, RESCAN_NETWORK = 7666, IO_NETWORK_MENU = 7623,
                   MONITORING_POINTS = 7205, CIRCUIT_STATUS = 7281,
                   SUCTION_SELECT = 7224, LIGHT_PANEL_LIST = 7633, LIGHT_PANEL_TYPES = 7703;

class Mmi_admin : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);  // a supervisor is logged on
  }
  // The screen as text, opened afresh with every context index 1.
  std::string Open(unsigned code) { return Open_fresh(code); }
  static std::string Ph(int n) { return Get_phrase(n); }
  // The index of the first field of the open screen (or of its popup) that runs put `put`.
  static int Field_of(unsigned put) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].put == put) return i;
    return -1;
  }
  // The index of the first field of the open screen (or of its popup) that opens screen `code`.
  static int Field_linking(unsigned code) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].link == code) return i;
    return -1;
  }
  // Enter on field `i` of the open screen (or popup).
  static void Enter_on(int i) {
    ASSERT_GE(i, 0);
    ASSERT_LT(i, Mmi_screen_hdr.var_count);
    timers_started = 1;  // the display is awake: Enter is not spent waking it
    Set_cursor_field(i);
    Mmi_key(21);
    Update_mmi_screen();
  }
  static std::string Screen_text() {
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    return all;
  }
  Variable_field field;
};

// Every screen of this subject renders on an empty and on a configured site, and its menu leads
// there (the factory menu from the factory opening screen, the service page from the system status).
TEST_F(Mmi_admin, ScreensRenderAndAreReached) {
  struct Case {
    unsigned code;
    int title;  // a phrase the screen shows
  } cases[] = {{ENTER_WARNING, 3342}, {MASTER_CHANGED, 3342}, {IO_COMM_STATUS, 1165}, {FACTORY_MENU, 1428},
               {FACTORY_MENU_2, 3320}, {SYSTEM_SERVICE, 2587}, {SYSTEM_ALARMS, 3549}, {DAMPER_CONFIG, 0},
               {NEUTRAL_ZONE_GRAPH, 647}, {LIGHTING_ZONES_3, 0}, {IP_GATEWAYS, 0},
               {MUNTERS_SETTINGS, 0}, {LENNOX_SETTINGS, 0}, {LENNOX_ECONOMIZER, 0},
               {RESCAN_NETWORK, 1474}, {MONITORING_POINTS, 2342},
               {LIGHT_PANEL_TYPES, 1994}};
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(1, hvac_num_of_ahu);
      Db_putval(1, hvdm_damper_econ_cntl_enabl, 1);
      Db_putval(2, hvdm_econ_cntl_mthd, 1);
      Db_putval(1, refr_num_of_racks);
      Db_putval(4, alms_batt_low_action);
      Db_putval(1, acfg_use_s5_extra_action);
      Db_putval(3, syst_node_stat_display);
    }
    for (const Case& c : cases) {
      const std::string all = Open(c.code);
      if (c.title) {
        EXPECT_TRUE(Has(all, Ph(c.title))) << c.code << "\n" << all;
      }
    }
  }
  EXPECT_EQ(Get_screen_record(FACTORY_OPENING)->next_page, FACTORY_MENU);
  EXPECT_EQ(Get_screen_record(FACTORY_MENU)->next_page, FACTORY_MENU_2);
  EXPECT_EQ(Get_screen_record(SYSTEM_STATUS)->next_page, SYSTEM_SERVICE);
  EXPECT_TRUE(Links_to(FACTORY_MENU_2, SYSTEM_SERVICE));
  EXPECT_TRUE(Links_to(SYSTEM_SERVICE, SYSTEM_ALARMS));
  EXPECT_TRUE(Links_to(ENTER_WARNING, ETHERNET_1));
  EXPECT_TRUE(Links_to(CIRCUIT_STATUS, MONITORING_POINTS));
  EXPECT_TRUE(Links_to(LIGHT_PANEL_LIST, LIGHT_PANEL_TYPES));
}

// The Ethernet line of the network connections warns first; "OK" goes on to the settings and
// "Close" stays on the connections.
TEST_F(Mmi_admin, EthernetSettingsOpenThroughTheWarning) {
  for (bool ok : {true, false}) {
    Open(NET_CONNECTION);
    Enter_on(Field_of(6850));
    ASSERT_EQ(Screen_code_of(dialog_screen), ENTER_WARNING) << ok;
    EXPECT_TRUE(Has(Screen_text(), Ph(3342))) << Screen_text();
    EXPECT_EQ(current_screen_moi, NET_CONNECTION);
    Enter_on(ok ? Field_linking(ETHERNET_1) : Field_of(6537));
    EXPECT_EQ(dialog_screen, nullptr) << ok;
    EXPECT_EQ(current_screen_moi, ok ? ETHERNET_1 : NET_CONNECTION) << ok;
  }
}

// The master line: the master cannot be chosen while the Modbus channel is in use; otherwise the
// choice is stored and the popup offers the reset, which "Reset now" requests.
TEST_F(Mmi_admin, MasterChoiceAndTheResetItNeeds) {
  Open(ETHERNET_2);
  const int master = Field_of(6852);
  ASSERT_GE(master, 0);
  EXPECT_EQ(screen_v_flds[master].p, unsigned(ethe_master));
  Db_putval(1, rscn_channel_select, 3);
  Commit(master, 1);
  EXPECT_EQ(Db_getval(ethe_master), 0);
  EXPECT_EQ(draw_messagebox, 1);  // the Modbus warning, closed by a digit key
  Mmi_key('7');
  Update_mmi_screen();
  EXPECT_EQ(draw_messagebox, 0);
  EXPECT_EQ(dialog_screen, nullptr);

  Db_putval(0, rscn_channel_select, 3);
  Commit(master, 1);
  EXPECT_EQ(Db_getval(ethe_master), 1);
  ASSERT_EQ(Screen_code_of(dialog_screen), MASTER_CHANGED);
  Update_mmi_screen();
  EXPECT_TRUE(Has(Screen_text(), Ph(3320))) << Screen_text();
  // The cursor starts on "Close": Enter there resets nothing.
  Db_putval(0, rese_last_reset_cause);
  Mmi_key(21);
  Update_mmi_screen();
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(Db_getval(rese_last_reset_cause), 0);
  Commit(master, 0);
  ASSERT_EQ(Screen_code_of(dialog_screen), MASTER_CHANGED);
  Update_mmi_screen();
  Enter_on(Field_of(6851));
  EXPECT_EQ(Db_getval(rese_last_reset_cause), 10);
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(Db_getval(ethe_master), 0);
}

// A connection's kind chooses the port of that connection only: the e-mail server's for E-Mail,
// the receiver's for Remote and Xml.
TEST_F(Mmi_admin, ConnectionKindChoosesItsPort) {
  Open(NET_CONNECTION);
  const int kind = Field_of(6853);
  ASSERT_GE(kind, 0);
  for (int channel = 1; channel <= 8; ++channel) Db_putval(1234, comm_net_port, channel);
  const struct {
    int page, value, port;
  } cases[] = {{1, 0, 25}, {2, 2, 3001}, {3, 1, 3001}, {1, 1, 3001}};
  for (const auto& c : cases) {
    cur_dim[DK_PN] = c.page + 3;  // as the screen's init sets it for the page
    Commit(kind, c.value);
    EXPECT_EQ(Db_getval(comm_ethernet_type, c.page + 3), c.value) << c.page;
    EXPECT_EQ(Db_getval(comm_net_port, c.page + 3), c.port) << c.page;
  }
  for (int channel : {1, 2, 3, 7, 8}) EXPECT_EQ(Db_getval(comm_net_port, channel), 1234) << channel;
}

// The display filter of the I/O communication status: shown by name, stored as chosen (the
// version display stops for every filter but the controllers' kinds), except the one value that
// stores nothing.
TEST_F(Mmi_admin, CommStatusFilter) {
  const struct {
    int value;
    int stored;     // syst_node_stat_display after the choice
    int init_stat;  // syst_init_stat_display after the choice (2 before)
  } cases[] = {{3, 3, 0}, {10, 10, 2}, {17, 17, 2}, {22, 22, 0}, {16, 5, 2}, {0, 0, 0}};
  for (const auto& c : cases) {
    Db_putval(5, syst_node_stat_display);
    Db_putval(2, syst_init_stat_display);
    Open(IO_COMM_STATUS);
    Commit(Field_of(6806), c.value);
    EXPECT_EQ(Db_getval(syst_node_stat_display), c.stored) << c.value;
    EXPECT_EQ(Db_getval(syst_init_stat_display), c.init_stat) << c.value;
  }
  Db_putval(3, syst_node_stat_display);
  EXPECT_TRUE(Has(Open(IO_COMM_STATUS), Ph(1756)));  // "I/O Modules"
  Db_putval(6 + 16, syst_node_stat_display);
  EXPECT_TRUE(Has(Open(IO_COMM_STATUS), "GN"));
}

// The factory menu's reset asks first; "Yes" resets the controller, "No" does not.
TEST_F(Mmi_admin, FactoryResetAsksFirst) {
  for (bool yes : {false, true}) {
    Db_putval(0, rese_last_reset_cause);
    Open(FACTORY_MENU_2);
    Enter_on(Field_of(6544));
    ASSERT_EQ(Screen_code_of(dialog_screen), YES_NO) << yes;
    const std::string box = Screen_text();
    EXPECT_TRUE(Has(box, Ph(FPH_Are_you_sure) + "?")) << box;
    const std::string question = Ph(FPH_Are_you_sure) + "?";
    EXPECT_EQ(box.find('?', box.find(question) + question.size()), std::string::npos) << box;
    Enter_on(Field_of(yes ? 6545 : 6537));
    EXPECT_EQ(dialog_screen, nullptr);
    EXPECT_EQ(Db_getval(rese_last_reset_cause), yes ? 22 : 0) << yes;
  }
}

// The service page's actions have nothing to do on this build: they change no setting and leave
// the page where it was.
TEST_F(Mmi_admin, ServiceActionsChangeNothing) {
  Open(SYSTEM_SERVICE);
  std::vector<uint8_t> before(Db_ram, Db_ram + Db_ram_size);
  for (unsigned put : {6955u, 6546u, 6953u}) {
    Enter_on(Field_of(put));
    EXPECT_EQ(current_screen_moi, SYSTEM_SERVICE) << put;
    EXPECT_EQ(dialog_screen, nullptr) << put;
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), Db_ram)) << "a service action wrote the database";
}

// The system alarms' actions: above 8 only with the extended actions; those only change while
// the service door is open.
TEST_F(Mmi_admin, SystemAlarmActions) {
  Open(SYSTEM_ALARMS);
  const int battery = Field_of(6984), extended = Field_of(6985);
  ASSERT_GE(battery, 0);
  ASSERT_GE(extended, 0);
  EXPECT_EQ(screen_v_flds[extended].p, unsigned(acfg_use_s5_extra_action));
  const struct {
    int extra, value, stored;
  } cases[] = {{0, 5, 5}, {0, 12, 8}, {1, 12, 12}, {1, 15, 15}};
  for (const auto& c : cases) {
    Db_putval(c.extra, acfg_use_s5_extra_action);
    Commit(battery, c.value);
    EXPECT_EQ(Db_getval(alms_batt_low_action), c.stored) << c.extra << " " << c.value;
  }
  Db_putval(0, acfg_use_s5_extra_action);
  back_door_open = 0;
  Commit(extended, 1);
  EXPECT_EQ(Db_getval(acfg_use_s5_extra_action), 0);
  EXPECT_TRUE(Has(Message_line_text(), Ph(4023))) << Message_line_text();
  back_door_open = 1;
  Commit(extended, 1);
  EXPECT_EQ(Db_getval(acfg_use_s5_extra_action), 1);
  back_door_open = 0;
}

// The damper's economizer control method: a method is stored, "none" (0) is not.
TEST_F(Mmi_admin, DamperEconomizerMethod) {
  Db_putval(1, hvac_num_of_ahu);
  Db_putval(1, hvdm_damper_econ_cntl_enabl, 1);
  Db_putval(2, hvdm_econ_cntl_mthd, 1);
  Open(DAMPER_CONFIG);
  const int method = Field_of(6988);
  ASSERT_GE(method, 0);
  EXPECT_EQ(screen_v_flds[method].p, unsigned(hvdm_econ_cntl_mthd));
  Commit(method, 0);
  EXPECT_EQ(Db_getval(hvdm_econ_cntl_mthd, 1), 2);
  Commit(method, 3);
  EXPECT_EQ(Db_getval(hvdm_econ_cntl_mthd, 1), 3);
}

// A lighting zone's alarm action and its dimmer fault's action: within the actions the site
// offers, unchanged while the alarm is active (the box says so and takes key 1).
TEST_F(Mmi_admin, LightingZoneAlarmActions) {
  for (int action_p : {alml_zone_action, alml_zone_dimr_flt_action}) {
    const int status_p = action_p == alml_zone_action ? alml_zone_stat : alml_zone_dimr_flt_stat;
    Open(LIGHTING_ZONES_3);
    cur_dim[DK_LZ] = 2;
    int line = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count && line < 0; ++i)
      if (screen_v_flds[i].put == 6965 && screen_v_flds[i].p == unsigned(action_p)) line = i;
    ASSERT_GE(line, 0) << action_p;
    Db_putval(3, action_p, 2);
    const struct {
      int extra, active, value, stored;
      bool box;
    } cases[] = {{0, 0, 5, 5, false}, {0, 0, 12, 5, false}, {1, 0, 12, 12, false}, {1, 0, 16, 12, false},
                 {1, 1, 4, 12, true}, {0, 0, 8, 8, false}};
    for (const auto& c : cases) {
      Db_putval(c.extra, acfg_use_s5_extra_action);
      Db_putval(c.active, status_p, 2);
      Commit(line, c.value);
      EXPECT_EQ(Db_getval(action_p, 2), c.stored) << action_p << " " << c.value;
      EXPECT_EQ(Db_getval(action_p, 1), 0) << action_p;  // only the context's zone
      EXPECT_EQ(draw_messagebox, c.box ? 1 : 0) << action_p << " " << c.value;
      if (c.box) {
        Mmi_key('1');
        Update_mmi_screen();
        EXPECT_EQ(draw_messagebox, 0);
      }
    }
  }
}

// A gateway's line opens its devices' packet counters only while the service door is open.
TEST_F(Mmi_admin, GatewayPacketCountersNeedTheServiceDoor) {
  Open(IP_GATEWAYS);
  const int line = Field_of(6972);
  ASSERT_GE(line, 0);
  for (uint8_t door : {0, 1}) {
    back_door_open = door;
    screen_v_flds[line].link = 0;
    Commit(line, 0);
    EXPECT_EQ(screen_v_flds[line].link, door ? GATEWAY_PACKETS : 0u) << int(door);
  }
  back_door_open = 0;
}

// The makers' settings pages carry their choice lines: the Lennox application mode and schedule
// control (the first and third settings), its economizer mode (the first economizer setting) and
// the reset of its controller; the Munters fan control (the nineteenth setting).
TEST_F(Mmi_admin, MakerSettingLinesSitOnTheirSettings) {
  const struct {
    unsigned screen, put, o;
  } lines[] = {{LENNOX_SETTINGS, 6977, 1}, {LENNOX_SETTINGS, 6976, 3}, {LENNOX_ECONOMIZER, 6978, 1},
               {LENNOX_SETTINGS, 6979, 0}, {MUNTERS_SETTINGS, 6948, 19}};
  for (const auto& l : lines) {
    Open(l.screen);
    const int i = Field_of(l.put);
    ASSERT_GE(i, 0) << l.put;
    EXPECT_EQ(screen_v_flds[i].o, l.o) << l.put;
    EXPECT_TRUE(screen_v_flds[i].E) << l.put;
  }
}

// The Munters fan control: on and off by hand are stored as the unit's fan command; automatic
// clears a command given by hand.
TEST_F(Mmi_admin, MuntersFanControl) {
  constexpr int NODE = 7;
  Db_putval(1, hvac_num_of_ahu);
  Db_putval(NODE, hvgn_addr, 1);
  Open(MUNTERS_SETTINGS);
  cur_dim[DK_AH] = 1;
  cur_dim[DK_DFILE] = 2;
  cur_dim[DK_OCTL] = NODE;
  const int fan = Field_of(6948);
  ASSERT_GE(fan, 0);
  const struct {
    int value, command;
  } cases[] = {{1, 1}, {0, 0}, {2, 2}, {0, 0}, {0, 0}};
  for (const auto& c : cases) {
    Commit(fan, c.value);
    EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, NODE, 50), c.command) << c.value;
  }
  // Without a device slot nothing is commanded.
  cur_dim[DK_DFILE] = 0;
  Commit(fan, 1);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, NODE, 50), 0);
}

// The I/O boards' addressing is stored at once and the box says that a rescan makes it take
// effect; a digit key or Exit closes the box.
TEST_F(Mmi_admin, BoardAddressingNeedsARescan) {
  Open(RESCAN_NETWORK);
  const int line = Field_of(6951);
  ASSERT_GE(line, 0);
  EXPECT_EQ(screen_v_flds[line].p, unsigned(ecio_legacy_iotype));
  Commit(line, 1);
  EXPECT_EQ(Db_getval(ecio_legacy_iotype), 1);
  EXPECT_EQ(draw_messagebox, 1);
  Update_mmi_screen();
  EXPECT_TRUE(Has(Screen_text(), "Rescan must be performed")) << Screen_text();
  Mmi_key(25);  // not a digit: the box stays
  Update_mmi_screen();
  EXPECT_EQ(draw_messagebox, 1);
  Mmi_key(16);  // Exit leaves the box; the addressing stays stored
  Update_mmi_screen();
  EXPECT_EQ(draw_messagebox, 0);
  EXPECT_EQ(Db_getval(ecio_legacy_iotype), 1);
  Commit(line, 1);
  EXPECT_EQ(draw_messagebox, 1);
  Mmi_key('2');
  Update_mmi_screen();
  EXPECT_EQ(draw_messagebox, 0);
  EXPECT_TRUE(Has(Open(RESCAN_NETWORK), Get_list_phrase(LIS_LEGACY_IO_TYPE, 1)));
}

// The I/O network menu's point-list lines set the list kind (nothing to keep) and open their list.
TEST_F(Mmi_admin, PointListLinesOpenTheirLists) {
  Open(IO_NETWORK_MENU);
  std::vector<std::pair<int, unsigned>> lines;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].put == 6807) lines.push_back({i, screen_v_flds[i].link});
  EXPECT_EQ(lines.size(), 4u);
  for (const auto& [i, to] : lines) {
    Open(IO_NETWORK_MENU);
    Enter_on(i);
    EXPECT_EQ(current_screen_moi, to) << i;
  }
}

// The circuit's monitoring points: each line shows its point's address and places the point at a
// new one; the case temperature sensor is an input, the others on/off inputs.
TEST_F(Mmi_admin, MonitoringPointsShowAndTakeTheirAddresses) {
  Db_putval(1, refr_num_of_racks);
  const int sensor = Point(rfct_case_temp, 1, 1, 1);
  const int clean = Point(rfct_clean_oi, 1, 1);
  const std::string all = Open(MONITORING_POINTS);
  ASSERT_EQ(Db_getval(list_mmi_bp, 2), sensor);
  ASSERT_EQ(Db_getval(list_mmi_bp, 4), clean);
  const struct {
    int o, pnum, point;
  } lines[] = {{1, dbsy_anlg_si_bdpt_num, sensor}, {3, dbsy_digi_oi_bdpt_num, clean}};
  for (const auto& l : lines) {
    int line = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count && line < 0; ++i)
      if (screen_v_flds[i].put == 6957 && screen_v_flds[i].o == l.o) line = i;
    ASSERT_GE(line, 0) << l.o;
    EXPECT_EQ(screen_v_flds[line].p, unsigned(l.pnum));
    Bdpt bp{};
    Bdpt_decode_num(&bp, 255, uint32_t(Db_getval(l.pnum, BPINDEX, l.point)) & 0xFFFF);
    Bdpt_addr_text(&bp);
    EXPECT_TRUE(Has(all, bp.text)) << bp.text << "\n" << all;
    const int32_t moved = 3 * 100 + 200 + 40 + l.o;  // board 40, point 3
    Commit(line, moved);
    EXPECT_EQ(Db_getval(l.pnum, BPINDEX, l.point), moved) << l.o;
  }
}

// A line of the suction-group selection goes on to the screen its menu line set aside.
TEST_F(Mmi_admin, GroupSelectionGoesOnToThePendingScreen) {
  Open(SUCTION_SELECT);
  const int line = Field_of(6538);
  ASSERT_GE(line, 0);
  for (uint16_t pending : {uint16_t(7228), uint16_t(7230)}) {
    pending_screen_moi = pending;
    screen_v_flds[line].link = 0;
    Commit(line, 0);
    EXPECT_EQ(screen_v_flds[line].link, pending);
  }
  pending_screen_moi = 0;
}

// A light panel's type: shown on the panel's line and stored for that panel; a Cutler/Siemens
// panel that gains a type frees the relay channel that named it, an unchanged type does nothing.
TEST_F(Mmi_admin, LightPanelTypes) {
  Db_putval(1, lite_num_of_panels);
  const int lp = Point(lite_panel_addr, 1);
  Db_putval(1, lite_num_of_cutlers);
  const int ch = Point(lite_ch_addr, 1);
  const int channel_value = Bp_kind[14].pnum[2];
  Db_putval(5, channel_value, BPINDEX, ch);
  Open(LIGHT_PANEL_TYPES);
  ASSERT_EQ(Db_getval(list_mmi_bp, 1), 2);
  ASSERT_EQ(Db_getval(list_mmi_bp, 2), lp);
  ASSERT_EQ(Db_getval(list_mmi_bp, 3), ch);
  int line = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count && line < 0; ++i)
    if (screen_v_flds[i].put == 6973 && screen_v_flds[i].o == 2) line = i;
  ASSERT_GE(line, 0);
  Commit(line, 3);
  EXPECT_EQ(Db_getval(lite_cutlr_siem_type, ch), 3);
  EXPECT_EQ(Db_getval(channel_value, BPINDEX, ch), 0);  // the channel is freed
  Db_putval(5, channel_value, BPINDEX, ch);
  Commit(line, 3);  // unchanged: nothing happens
  EXPECT_EQ(Db_getval(channel_value, BPINDEX, ch), 5);
  Commit(line, 4);  // a type to another type: the channel stays
  EXPECT_EQ(Db_getval(lite_cutlr_siem_type, ch), 4);
  EXPECT_EQ(Db_getval(channel_value, BPINDEX, ch), 5);
  const std::string all = Open(LIGHT_PANEL_TYPES);
  EXPECT_EQ(Row(5).substr(30, 3).find('4'), 0u) << all;
  EXPECT_EQ(Row(6).find_first_not_of(' '), std::string::npos) << all;
}

}  // namespace
