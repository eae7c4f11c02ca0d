// Init functions of configuration, schedule and menu screens: where a page chain goes next, the
// object a page shows, schedules edited as durations, the cursor on the pending menu line, the
// opening screen's text lines and the question to start history collection.
#include <cstring>
#include <functional>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_chains : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
  }
  Variable_field field;
};

TEST_F(Mmi_chains, PageChainsFollowTheConfiguration) {
  const struct {
    const char* what;
    unsigned code;
    int page;
    std::function<void()> site;
    int next;  // 7777: the record's own next page kept
  } cases[] = {
      {"21 circuits, page 2", 8095, 2, [] { Db_putval(21, rfct_num_of_circuits, 1); }, 7777},
      {"21 circuits, page 3", 8095, 3, [] { Db_putval(21, rfct_num_of_circuits, 1); }, 0},
      {"3 shutdown schedules, page 1", 8121, 1, [] { Db_putval(3, rfct_shut_num_of_scheds, 1, 1); }, 7777},
      {"3 shutdown schedules, page 2", 8121, 2, [] { Db_putval(3, rfct_shut_num_of_scheds, 1, 1); }, 7265},
      {"advanced defrost", 8123, 1, [] { Db_putval(1, rfct_advanced_defrost, 1, 1); }, 7279},
      {"plain defrost", 8123, 1, [] {}, 7268},
      {"shutdown schedules next", 8002, 1, [] { Db_putval(2, rfct_shut_num_of_scheds, 1, 1); }, 7267},
      {"no shutdown schedule", 8002, 1, [] {}, 7265},
      {"second circuit page: its shutdown schedules", 8122, 1, [] { Db_putval(1, rfct_shut_num_of_scheds, 1, 1); }, 7267},
      {"no drive on the compressor", 8133, 1, [] {}, 0},
      {"no heating schedules", 8129, 1, [] {}, 0},
      {"heating schedules", 8129, 1, [] { Db_putval(2, hvht_nsetbk_num_of_scheds, 1); }, 7777},
      {"damper schedules", 8114, 1, [] { Db_putval(1, hvdm_num_of_scheds, 1); }, 7399},
      {"no damper schedules", 8114, 1, [] {}, 0},
      {"12 units, page 1", 8143, 1, [] { Db_putval(12, hvac_num_of_ahu); }, 7777},
      {"12 units, page 2", 8143, 2, [] { Db_putval(12, hvac_num_of_ahu); }, 0},
      {"phones, page 3", 8101, 3, [] {}, 0},
      {"cooling tower", 8021, 1, [] { Db_putval(1, rfcd_wcc_ctrl_cooling_tower, 1); }, 7278},
  };
  for (const auto& c : cases) {
    Clear_site(field);
    c.site();
    page_num = c.page;
    page_offset = 0;
    Run_init_code(c.code);
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next) << c.what;
  }
  // 21 circuits make three pages.
  Clear_site(field);
  page_num = 2;
  Db_putval(21, rfct_num_of_circuits, 1);
  Run_init_code(8095);
  EXPECT_EQ(total_pages, 3);
  EXPECT_EQ(flds_per_page, 10);
  // A door controller without an address leaves the override states as they were.
  dcu_ovrds[2] = 7;
  Run_init_code(8227);
  EXPECT_EQ(dcu_ovrds[2], 7);
  dcu_ovrds[2] = 0;
  // Phone numbers and network connections share one dimension.
  page_num = 2;
  Run_init_code(8102);
  EXPECT_EQ(cur_dim[DK_PN], 5);
}

TEST_F(Mmi_chains, FieldsFollowTheSchedulesAndThePendingScreen) {
  // Two time fields of schedules 1 and 2; schedule 2 is of the duration kind.
  Variable_field times[2] = {field, field};
  for (int i = 0; i < 2; ++i) {
    times[i].t = FT_TI;
    times[i].w = 5;
    times[i].o = uint16_t(i + 1);
    times[i].link = uint16_t(7600 + i);
    screen_v_flds[i] = times[i];
  }
  Mmi_screen_hdr.var_count = 2;
  Db_putval(10, hvcl_nsetbk_sched_type, 1, 1);
  Db_putval(11, hvcl_nsetbk_sched_type, 1, 2);
  Run_init_code(8127);
  EXPECT_EQ(screen_v_flds[0].t, FT_TI);
  EXPECT_EQ(screen_v_flds[1].t, FT_DU);
  EXPECT_EQ(screen_v_flds[1].w, 6);
  // The line leading to the pending screen takes the cursor, once.
  pending_screen_moi = 7601;
  Run_init_code(8135);
  EXPECT_EQ(Mmi_screen_hdr.start, 1);
  EXPECT_EQ(pending_screen_moi, 0);
  Mmi_screen_hdr.start = 0;
  Run_init_code(8135);
  EXPECT_EQ(Mmi_screen_hdr.start, 0);
}

TEST_F(Mmi_chains, OpeningTextAndLogOnEntry) {
  current_screen.screen = Get_screen_record(7098);
  Run_init_code(7999);
  std::string first = Get_phrase(4193);
  first = first.substr(0, first.find('\n')).substr(0, 40);
  EXPECT_EQ(std::string(list_view_lines[0]), first);
  for (const auto& line : list_view_lines) EXPECT_LE(std::strlen(line), 40u);
  current_screen.screen = Get_screen_record(7092);
  Run_init_code(7999);
  EXPECT_EQ(list_view_lines[0][0], '\0');

  this_uconn = 2;
  auth_code_entered[0] = 11;
  auth_code_entered[1] = 22;
  last_opened_screen = nullptr;  // the screen opens anew
  Run_init_code(7998);
  EXPECT_EQ(cur_dim[DK_UCONN], 2);
  EXPECT_EQ(auth_code_entered[0], 0);
  EXPECT_EQ(auth_code_entered[1], 0);
  // A redraw of the open screen keeps the code typed so far.
  last_opened_screen = current_screen.screen;
  auth_code_entered[0] = 11;
  Run_init_code(7998);
  EXPECT_EQ(auth_code_entered[0], 11);
  auth_code_entered[0] = 0;
  this_uconn = 1;
}

TEST_F(Mmi_chains, HistoryStartQuestion) {
  const struct {
    int state, points, level;
    bool asks;
  } cases[] = {{3, 2, 0, true}, {5, 2, 0, false}, {3, 0, 0, false}, {3, 2, 1, false}};
  for (const auto& c : cases) {
    Clear_site(field);
    draw_messagebox = 0;
    msgbox_key_callback = nullptr;
    previous_screen = Get_screen_record(7690);
    Db_putval(c.state, hist_state);
    Db_putval(c.points, hist_num_of_ldps);
    Db_putval(c.level, syst_auth_level, this_uconn);
    Run_init_code(8180);
    EXPECT_EQ(msgbox_key_callback != nullptr, c.asks) << c.state << c.points << c.level;
  }
  Clear_site(field);
  previous_screen = Get_screen_record(7690);
  Db_putval(3, hist_state);
  Db_putval(2, hist_num_of_ldps);
  Run_init_code(8180);
  ASSERT_NE(msgbox_key_callback, nullptr);
  EXPECT_EQ(msgbox_key_callback('7'), 0);  // other keys leave the box open
  EXPECT_EQ(Db_getval(hist_state), 3);
  EXPECT_EQ(msgbox_key_callback('1'), 0);  // used up
  EXPECT_EQ(Db_getval(hist_state), 5);
  EXPECT_EQ(erase_messagebox, 1);
  previous_screen = nullptr;
  erase_messagebox = 0;
  draw_messagebox = 0;
  msgbox_key_callback = nullptr;
}

// ---- Configuration puts ----

void Put(unsigned code, int32_t value) {
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, value);
  Run_put_code(code);
}

TEST_F(Mmi_chains, HolidaysZonesAndUnits) {
  Put(6561, 5);
  for (int h = 1; h <= 8; ++h) EXPECT_EQ(Db_getval(syst_hol_config, h), h <= 5 ? 1 : 0) << h;
  Put(6561, 9);
  EXPECT_EQ(Db_getval(syst_hol_config, 5), 1);
  EXPECT_EQ(Db_getval(syst_hol_config, 6), 0);

  const struct {
    int status, value, after;
  } zones[] = {{0, 1, 2}, {0, 3, 9}, {1, 4, 3}, {2, 0, 0}, {3, 0, 1}, {9, 0, 9}, {15, 1, 15}, {16, 0, 16}};
  cur_dim[DK_LZ] = 2;
  for (const auto& z : zones) {
    Db_putval(z.status, lite_zone_status, 2);
    Put(6582, z.value);
    EXPECT_EQ(Db_getval(lite_zone_status, 2), z.after) << z.status << " <- " << z.value;
  }

  field.p = syst_mmiunits_pres;
  Put(6577, 2);
  EXPECT_EQ(Db_getval(syst_mmiunits_pres), 1);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);  // the field keeps showing the choice

  // A gas valve position beyond the configured opening is refused.
  Db_putval(50, hvht_gas_valve_max_open, 1);
  field.p = hvht_gas_valve_max_open;
  draw_messagebox = 0;
  Put(6585, 60);
  EXPECT_EQ(Db_getval(hvht_gas_valve_max_open, 1), 50);
  EXPECT_NE(draw_messagebox, 0);
  draw_messagebox = 0;
}

TEST_F(Mmi_chains, NewRackNames) {
  const struct {
    const char* existing;
    char id;
  } cases[] = {{"AB", 'C'}, {"", 'A'}, {"A9", '8'}, {"Z", '0'}};
  for (const auto& c : cases) {
    Clear_site(field);
    int r = 1;
    for (const char* id = c.existing; *id; ++id, ++r) {
      Db_putval(1, refr_rack_exists, r);
      const char text[2] = {*id, 0};
      Db_puts(text, refr_racks_id, r);
    }
    // The panel's supervisor is logged on: a new rack is written under the panel's log-on.
    for (int u = 2; u <= 4; ++u) Db_putval(7, syst_auth_level, u);
    ASSERT_EQ(Db_putval(0x0101, syst_auth_acct_level, 1), AOK);
    Put(6626, 0);
    char id[4] = "";
    Db_gets(id, refr_racks_id, r);
    EXPECT_EQ(id[0], c.id) << c.existing;
    EXPECT_EQ(cur_dim[DK_RK], r) << c.existing;
    EXPECT_EQ(Db_getval(refr_num_of_sctn_grps_per_rack, r), 1) << c.existing;
  }
}

// Every screen of the alarm-configuration, file, system, history-list and point-list subjects
// opens and renders on an empty site and on a configured one.
TEST_F(Mmi_chains, ScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {7515, 7520, 7521, 7522, 7523, 7571, 7572, 7586, 7598, 7683, 7685, 7686, 7738, 7739,
                              7740, 7741, 7742, 7743, 7747, 7805, 7806, 7098, 7530, 7531, 7532, 7533};
  for (int configured = 0; configured < 2; ++configured) {
    Clear_site(field);
    if (configured) {
      Db_putval(1, refr_num_of_racks);
      Db_putval(1, refr_rack_exists, 1);
      Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
      Db_putval(2, hvac_num_of_ahu);
      Db_putval(1700000000, hist_ldp_create_time, 3);
      Db_putval(16, hist_ldp_node_type, 3);
      Db_putval(1, hist_num_of_ldps);
      Db_putval(1, list_level, 1);
      Db_putval(2, list_mmi_bp, 1);
      Db_putval(5, list_mmi_bp, 2);
      Db_putval(1, list_arg1, 1);
      Db_putval(2, list_arg1, 2);
      Db_putval(-4, mis_vo_si_control_point, 2);
      Db_putval(7, cal_formula_units, 4);
      Db_putval(725, cal_point_value, 4);
      Db_puts("notes.txt", octl_dir_result, 1, 1);
      Db_putval(1, octl_dir_result_num, 1);
      Db_putval(1700000000, syst_uconn_vals, 1, 3);
      Db_putval(12345, syst_uconn_vals, 1, 4);
    }
    for (unsigned code : screens) {
      std::string text = Open_and_read(code);
      EXPECT_FALSE(text.empty()) << code;
    }
  }
}

// Paired condenser fans show one line per pair; the even lines are hidden.
TEST_F(Mmi_chains, PairedFansShowPairs) {
  current_screen.screen = Get_screen_record(7092);
  for (int i = 0; i < 4; ++i) {
    screen_v_flds[i] = field;
    screen_v_flds[i].t = FT_ST;
    screen_v_flds[i].phrase = 7005;
    screen_v_flds[i].N = 1;
    screen_v_flds[i].o = uint16_t(i + 1);
    screen_v_flds[i].cond = 0;
  }
  Mmi_screen_hdr.var_count = 4;
  Db_putval(1, rfcd_air_paired_fans, 1);
  Run_init_code(8020);
  const struct {
    uint16_t o, cond;
  } want[] = {{1, 0}, {2, 4639}, {2, 0}, {4, 4639}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(screen_v_flds[i].o, want[i].o) << i;
    EXPECT_EQ(screen_v_flds[i].cond, want[i].cond) << i;
  }
  current_screen.screen = nullptr;
}

}  // namespace

namespace {

// A pack controller's circuit pages offer the shown case or evaporator devices; a drive's the drives.
TEST_F(Mmi_chains, PackAndDriveCircuitDeviceChoices) {
  // Device list: 0 evaporator shown, 1 evaporator hidden, 2 drive shown, 3 evaporator and drive shown.
  const struct {
    int category, show;
  } devices[] = {{1, 1}, {1, 0}, {1 << 5, 1}, {1 | 1 << 5, 1}};
  Db_putval(4, octl_generic_devlist_num);
  for (int i = 0; i < 4; ++i) {
    Db_putval(devices[i].category, octl_generic_devlist_category, i + 1, 1);
    Db_putval(devices[i].show, octl_generic_devlist_show, i + 1);
  }
  Db_putval(21, rfct_num_of_circuits, 1);
  page_num = 3;
  group_selection = 4;
  Run_init_code(8096);
  EXPECT_EQ(group_selection, 0);
  EXPECT_EQ(total_pages, 3);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
  EXPECT_EQ(Db_getval(octl_generic_list_num, BPINDEX, 1), 2);
  EXPECT_EQ(Db_getval(octl_generic_list_idx, BPINDEX, 1), 0);
  EXPECT_EQ(Db_getval(octl_generic_list_idx, BPINDEX, 2), 3);
  EXPECT_EQ(Db_getval(octl_generic_list_type, BPINDEX, 1), 1);
  Gl_putval(0, octl_generic_list_type, BPINDEX, 1);
  Run_init_code(8097);
  EXPECT_EQ(Db_getval(octl_generic_list_num, BPINDEX, 1), 2);
  EXPECT_EQ(Db_getval(octl_generic_list_idx, BPINDEX, 1), 2);
  EXPECT_EQ(Db_getval(octl_generic_list_idx, BPINDEX, 2), 3);
  EXPECT_EQ(Db_getval(octl_generic_list_type, BPINDEX, 1), 0);
}

// A control method 1 unit's fan: the variable kinds are taken back and the field offers the two
// fixed speeds only; another method's fan keeps its kind and list.
TEST_F(Mmi_chains, AirHandlerFanKinds) {
  for (int method : {1, 2}) {
    Clear_site(field);
    Db_putval(1, hvac_num_of_ahu);
    Db_putval(method, hvac_cntl_mthd, 1);
    ASSERT_EQ(Db_getval(hvac_cntl_mthd, 1), method);
    Db_putval(3, hvfn_fan_type, 1);
    Mmi_screen_hdr.var_count = 2;
    screen_v_flds[0] = field;
    screen_v_flds[0].t = FT_IN;
    screen_v_flds[1] = field;
    screen_v_flds[1].t = FT_LI;
    screen_v_flds[1].p = hvfn_fan_type;
    screen_v_flds[1].phrase = 4486;  // the fan kinds list
    Run_init_code(8144);
    EXPECT_EQ(Db_getval(hvfn_fan_type, 1), method == 1 ? 0 : 3) << method;
    EXPECT_EQ(screen_v_flds[1].phrase, method == 1 ? 4488 : 4486) << method;
  }
}

}  // namespace

namespace {

// The lighting zone list: each zone, its dimmer, and its relays or the panel circuits mapped to it.
TEST_F(Mmi_chains, LightingZoneListRows) {
  Db_putval(1, lite_num_of_panels);
  Db_putval(2, lite_num_of_zones);
  Db_putval(1, lite_zone_type, 1);
  Db_putval(2, lite_num_of_relays, 1);
  Db_putval(0, lite_zone_type, 2);
  ASSERT_EQ(Db_getval(lite_zone_type, 2), 0);
  Db_putval(1, lite_dimmer_enable, 2);
  Db_putval(2 * 8 + 1, lite_powerlink_zone, 1, 5);  // panel 1, circuit 5: zone 2, relay 1
  Db_putval(1 * 8 + 1, lite_powerlink_zone, 1, 6);  // a circuit of zone 1, which has relays
  page_num = 1;
  Mmi_screen_hdr.next_page = 7777;
  Run_init_code(8118);
  const struct {
    int nodetype, zone, a2, a3;
  } rows[] = {{255, 1, 0, -1}, {1, 1, 1, -1}, {1, 1, 2, -1}, {255, 2, 0, -1}, {3, 2, 0, -1}, {7, 2, 1, 5}};
  ASSERT_EQ(Db_getval(list_count), 6);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(Db_getval(list_nodetype, r + 1), rows[r].nodetype) << r;
    EXPECT_EQ(Db_getval(list_arg1, r + 1), rows[r].zone) << r;
    EXPECT_EQ(Db_getval(list_arg2, r + 1), rows[r].a2) << r;
    if (rows[r].a3 >= 0) { EXPECT_EQ(Db_getval(list_arg3, r + 1), rows[r].a3) << r; }
  }
  EXPECT_EQ(Db_getval(list_arg3, 2), Db_getval(lite_zone_relays, 1, 1));
  EXPECT_EQ(flds_per_page, 16);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);  // one page
}

}  // namespace

namespace {

// The yes/no question: its second line is as wide as its text, and the popup is placed around it.
TEST_F(Mmi_chains, YesNoQuestionFitsItsText) {
  Db_putval(0, syst_auth_level, 1);
  Open_and_read(7586);
  dialog_screen = nullptr;
  Mmi_value_register = Mmi_value_reg{};
  std::strcpy(Mmi_value_register.text, "Reset");
  Run_put_code(6544);
  Update_mmi_screen();
  ASSERT_EQ(Screen_code_of(dialog_screen), 7834u);
  const Variable_field& question = screen_v_flds[popup_first_var + 1];
  EXPECT_EQ(question.w, std::strlen(list_view_lines[1]));
  EXPECT_LE(question.c + question.w, 40);
  EXPECT_LE(popup_box.left + popup_box.width, 40);
  bool shown = false;
  for (int r = 0; r < 24; ++r) {
    EXPECT_EQ(Row(r).find(" ?"), std::string::npos) << Row(r);
    shown = shown || Row(r).find(list_view_lines[1]) != std::string::npos;
  }
  EXPECT_TRUE(shown);
  // Opened again (a redraw), the popup keeps its place.
  const Popup_box before = popup_box;
  const int column = question.c;
  Raise_refresh(4);
  Update_mmi_screen();
  EXPECT_EQ(popup_box.left, before.left);
  EXPECT_EQ(popup_box.width, before.width);
  EXPECT_EQ(screen_v_flds[popup_first_var + 1].c, column);
  Run_put_code(6545);  // Close_dialog
  dialog_screen = nullptr;
}

// A unit without cooling stages offers no cooling schedule; the four main switches of a case
// controller go out together, the edited one with its new value.
TEST_F(Mmi_chains, CoolingScheduleChoiceAndCaseControllerSwitches) {
  cur_dim[DK_AH] = 1;
  Put(6599, 2);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  Db_putval(2, hvcl_num_of_cool_stages, 1);
  Put(6599, 2);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);

  // A case controller at node 12 on circuit (1, 1), case 1, the evaporator row chosen.
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rf16_addr, 1, 1, 1));
  const int node = Db_getval(rf16_addr, 1, 1, 1);
  ASSERT_GT(node, 0);
  const Parm_def* d = Db_parm_def(rf16_addr);
  ASSERT_EQ(AOK, Db_putval(12, Bp_kind[d->bp_kind].pnum[0], BPINDEX, node));
  Db_putval(1, wk16_mainswitch_fan, node);
  Evap_list[1] = Evap_list_entry{2, 1, 1, 1, 0};
  Evap_list[2] = Evap_list_entry{255, 0, 0, 0, 0};
  current_evaporator = 1;
  cur_dim[DK_OCTL] = node;
  field.p = wk16_mainswitch_lite;
  field.o = 2;
  for (int i = 0; i < task_queue_len; ++i) Release_buffer(task_queue[i].msg, MMIT);
  task_queue_len = 0;
  Db_putval(255, syst_io_network_status);  // the I/O network runs: node messages are carried
  Route_io_network_status = 255;
  const int queued = task_queue_len;
  Node_request.busy = 0;
  Put(6629, 1);
  EXPECT_EQ(Node_request.busy, 1);
  ASSERT_EQ(task_queue_len, queued + 1);
  const Task_msg* msg = task_queue[task_queue_len - 1].msg;
  EXPECT_EQ(msg->destination & 0xFF, 12);
  // The four switches in field order: shutdown as stored (0), lighting 1 (the new value), the fan
  // as stored (1), anti-sweat as stored (0).
  uint8_t want[64];
  int len = 0;
  const int32_t values[4] = {0, 1, 1, 0};
  for (int k = 0; k < 4; ++k) len = Append_octl_long(want, len, 4, 106 + k, values[k]);
  ASSERT_EQ(msg->length, len);
  EXPECT_EQ(std::memcmp(msg->data, want, size_t(len)), 0);
  EXPECT_EQ(Db_getval(wk16_mainswitch_lite, node), 1);
  for (int i = queued; i < task_queue_len; ++i) Release_buffer(task_queue[i].msg, MMIT);
  task_queue_len = queued;
  Node_request.busy = 0;
  // Without a chosen evaporator row nothing is sent.
  current_evaporator = 0;
  Put(6629, 1);
  EXPECT_EQ(task_queue_len, queued);

  // The case shutdown screen switches the controller's shutdown, sent with the other three.
  current_evaporator = 1;
  Go_to_screen(7127);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, 7127u);
  for (int i = queued; i < task_queue_len; ++i) Release_buffer(task_queue[i].msg, MMIT);
  task_queue_len = queued;
  Node_request.busy = 0;
  Variable_field* shutdown = nullptr;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].put == 6629) shutdown = &screen_v_flds[i];
  ASSERT_NE(shutdown, nullptr);
  EXPECT_EQ(shutdown->o, 1);
  global_v_fld = shutdown;
  Put(6629, 1);
  ASSERT_EQ(task_queue_len, queued + 1);
  msg = task_queue[task_queue_len - 1].msg;
  const int32_t shut[4] = {1, 1, 1, 0};
  len = 0;
  for (int k = 0; k < 4; ++k) len = Append_octl_long(want, len, 4, 106 + k, shut[k]);
  ASSERT_EQ(msg->length, len);
  EXPECT_EQ(std::memcmp(msg->data, want, size_t(len)), 0);
  EXPECT_EQ(Db_getval(wk16_mainswitch_shutdown, node), 1);
  for (int i = queued; i < task_queue_len; ++i) Release_buffer(task_queue[i].msg, MMIT);
  task_queue_len = queued;
  Node_request.busy = 0;
}

// The evaporative condenser's pump and louver set points go to the pressure parameters while the
// condenser is controlled by discharge pressure, else to the drop-leg temperature ones.
TEST_F(Mmi_chains, EvaporativePumpAndLouverSetPointsFollowTheControlSensor) {
  constexpr unsigned EVAP_CONFIG = 7260;
  const struct {
    unsigned put;
    int by_pressure, by_temperature;
  } lines[] = {{6606, rfcd_evap_pump_ci_sp, rfcd_evap_dleg_pump_ci_sp},
               {6607, rfcd_evap_pump_co_sp, rfcd_evap_dleg_pump_co_sp},
               {6608, rfcd_evap_louver_ci_sp, rfcd_evap_dleg_louver_ci_sp},
               {6609, rfcd_evap_louver_co_sp, rfcd_evap_dleg_louver_co_sp}};
  for (int sensor : {1, 2}) {
    Clear_site(field);
    Db_putval(sensor, rfcd_cntl_sensor_type, 1);
    for (int32_t& d : cur_dim) d = 1;
    Go_to_screen(EVAP_CONFIG);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, EVAP_CONFIG);
    for (const auto& l : lines) {
      Variable_field* f = nullptr;
      for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
        if (screen_v_flds[i].put == l.put) f = &screen_v_flds[i];
      ASSERT_NE(f, nullptr) << l.put;
      global_v_fld = f;
      Mmi_value_register = Mmi_value_reg{};
      Mmi_set_kind(Mmi_value_register, 0x200);
      Mmi_set_real(Mmi_value_register, 85.0f);
      Run_put_code(l.put);
      const int written = sensor == 1 ? l.by_pressure : l.by_temperature;
      const int untouched = sensor == 1 ? l.by_temperature : l.by_pressure;
      EXPECT_FLOAT_EQ(Db_getfval(written, 1), 85.0f) << l.put << " sensor " << sensor;
      EXPECT_FLOAT_EQ(Db_getfval(untouched, 1), 0.0f) << l.put << " sensor " << sensor;
    }
  }
}

}  // namespace
