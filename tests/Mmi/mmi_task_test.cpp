// The operator task and the screen engine on a started controller: the start-up phases, keys on
// the screens, the prefix key and its glyph on the message line, the message line's hold rules,
// the status row, popups, the screen access check and the console's display words.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "Mmi/MMI-INT.h"
#include "service/SERVICE.h"
#include "tests/Mmi/mmi_fixture.h"
#include "tests/Mmi/mmi_running_fixture.h"
#include "tests/kernel/task_start.h"
#include "tests/service/console_fixture.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "port/PORT.h"

namespace {

class Mmi_task_test : public Settings_folder_fixture {
 protected:
  const Kernel_kept kept_;
  void SetUp() override {
    Settings_folder_fixture::SetUp();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // The simulated nodes keep their files in the data folder: each test has its own.
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    Port_use_test_clock(5000000);
    Port_loop_init();
    lcd_model_setting = 4;
    Image_as_at_first_start();
    Tasks_as_at_program_start();
    // A stand-alone 740 whose operator task goes through both start-up phases.
    Start_stand_alone_740(0);
  }
  void TearDown() override {
    Port_use_real_clock();
    Settings_folder_fixture::TearDown();
  }
  void Key(uint8_t k) {
    Send_key_to_mmi(k);
    Run_queue();
  }
  void Run_for(uint64_t ms) { Run_test_clock_for(ms); }
  static std::string Row(int r) {
    char rows[24][41];
    Lcd_text_dump(rows);
    return rows[r];
  }
  static bool Has(const std::string& row, const char* text) { return row.find(text) != std::string::npos; }
};

TEST_F(Mmi_task_test, StartUpShowsTheMainMenu) {
  EXPECT_EQ(mmi_init_counter, 2);
  EXPECT_EQ(timers_started, 1);
  EXPECT_EQ(keyboard_disabled, 0);
  EXPECT_EQ(current_screen_moi, 7092);
  EXPECT_TRUE(Has(Row(1), "Main Menu")) << Row(1);
  EXPECT_TRUE(Has(Row(4), "Refrigeration")) << Row(4);
  EXPECT_EQ(Row(2), std::string(40, '_'));
  EXPECT_EQ(Row(0)[2], '/');  // the status row's date
  // The screen key of the connection.
  EXPECT_EQ(Db_getval(syst_uconn_vals, 1, 2), 1);
}

TEST_F(Mmi_task_test, KeysNavigateTheMenus) {
  Key(25);  // down: the second row of the menu
  EXPECT_EQ(current_location, 2);
  Key(24);  // right
  EXPECT_EQ(current_location, 3);
  Key(21);  // Enter follows the field's link: the alarms menu
  EXPECT_EQ(current_screen_moi, unsigned(Find_screen_by_number(40001)));
  EXPECT_TRUE(Has(Row(4), "Active Alarms")) << Row(4);
  Key(16);  // escape goes back, the cursor on the field it left
  EXPECT_EQ(current_screen_moi, 7092);
  EXPECT_EQ(current_location, 3);
  Key(21);
  Key(15);  // menu: home
  EXPECT_EQ(current_screen_moi, 7092);
}

TEST_F(Mmi_task_test, PrefixKeyGlyphUntilTwoSeconds) {
  EXPECT_EQ(Translate_prefix_key(127), 127);
  EXPECT_EQ(Translate_prefix_key(21), 149);  // 127 then 21 within 2 s
  Key(127);
  EXPECT_EQ(amxshift_pressed, 1);
  EXPECT_EQ(lcd_current->cells[23][39].code, 128);
  Run_for(1900);
  EXPECT_EQ(lcd_current->cells[23][39].code, 128);
  Run_for(200);  // "MMI0" ran out: key 128 came, the glyph is gone
  EXPECT_EQ(amxshift_pressed, 0);
  EXPECT_NE(lcd_current->cells[23][39].code, 128);
}

TEST_F(Mmi_task_test, MessageLineRules) {
  Show_message("0123456789012345678901234567890123456789 cut here");
  EXPECT_EQ(Row(23), "0123456789012345678901234567890123456789");
  Show_message_phrase_centred(FPH_LINE);  // 40 characters: no spaces before it
  EXPECT_EQ(Row(23), std::string(40, '_'));
  Show_message("first");
  Set_message_timeout(3);
  EXPECT_GT(Message_line_hold(), 0);
  Show_message("second");  // a new message cancels the timer: it stays
  EXPECT_EQ(Message_line_hold(), 0);
  Run_for(5000);
  EXPECT_TRUE(Has(Row(23), "second"));
  Show_message("timed");
  Set_message_timeout(2);  // held until the clock task's second count reaches now + 2
  EXPECT_EQ(Message_line_hold(), Db_getval(syst_current_on_sec) + 2);
  Set_message_timeout(0);
  EXPECT_EQ(Row(23), std::string(40, ' '));
  // While a field is edited a -1 hold keeps the held text: another message shows and is replaced
  // by the held text at the next redraw.
  Show_message("held");
  Set_message_timeout(-1);
  edit_mode = 1;
  Show_message("passing");
  EXPECT_TRUE(Has(Row(23), "passing"));
  Redraw_message_line();
  EXPECT_TRUE(Has(Row(23), "held"));
  edit_mode = 0;
  Clear_edit_state();
  EXPECT_EQ(Message_line_hold(), 0);
}

TEST_F(Mmi_task_test, StatusRowModes) {
  alt_watch_option = -3;
  Draw_status_area();
  EXPECT_EQ(Row(0).substr(0, 18), "00-0001G Main Menu");
  alt_watch_option = -2;
  Draw_status_area();
  EXPECT_EQ(Row(0).substr(13, 14), "00-0001 (GEN) ");
  alt_watch_option = -1;
  Copy_text(top_line_msg, "Requesting Hardware Reset...", 40);
  Draw_status_area();
  EXPECT_TRUE(Has(Row(0), "Requesting Hardware Reset..."));
  top_line_msg[0] = '\0';
}

TEST_F(Mmi_task_test, PopupsOverTheScreen) {
  Key(25);
  uint8_t left = current_location;
  Open_popup(Get_screen_record(7823), 0);
  Update_mmi_screen();
  ASSERT_EQ(dialog_screen, Get_screen_record(7823));
  EXPECT_TRUE(Has(Row(popup_box.top), "Authorization")) << Row(popup_box.top);
  EXPECT_GE(current_location, popup_first_var);
  // The popup's neighbour links point at its own fields behind the screen's.
  EXPECT_EQ(screen_v_flds[popup_first_var].d[3], popup_first_var + 1);
  Key(16);  // escape closes it, and the cursor returns to the field it left
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(current_location, left);
  // Function key 2 opens the log-on popup, and closes it again.
  Key(2);
  EXPECT_EQ(Screen_code_of(dialog_screen), 7823u);
  Key(2);
  EXPECT_EQ(dialog_screen, nullptr);
}

TEST_F(Mmi_task_test, ScreenAccessByUserLevel) {
  struct Case {
    int group, number, access, level;
    bool allowed;
  } cases[] = {
      {1, 101, 0, 7, true},  {1, 101, 1, 2, true},  {1, 101, 1, 4, false}, {1, 101, 2, 3, false},
      {2, 101, 1, 5, true},  {2, 101, 2, 5, false}, {8, 506, 1, 3, false}, {8, 506, 1, 4, true},
      {6, 101, 1, 1, true},  {6, 101, 3, 1, true},  {6, 101, 3, 2, false}, {4, 1001, 1, 6, true},
      {4, 1008, 2, 4, false}, {4, 1000, 2, 4, true}, {9, 420, 2, 3, false},
  };
  for (const Case& c : cases) {
    Mmi_screen_hdr.group = uint8_t(c.group);
    Mmi_screen_hdr.number = uint16_t(c.number);
    Mmi_screen_hdr.access = uint8_t(c.access);
    Db_putval(c.level, syst_auth_level, 1);
    EXPECT_EQ(Check_screen_access() == 0, c.allowed) << c.group << "/" << c.number << " a" << c.access << " l" << c.level;
  }
}

TEST_F(Mmi_task_test, NestedRedrawPassDoesNothing) {
  Raise_refresh(5);
  Screen_refresh_callback = nullptr;
  // A redraw requested from inside a pass (an init function here) leaves the outer pass to finish.
  static int inner_runs = 0;
  inner_runs = 0;
  Screen_refresh_callback = [](int) {
    ++inner_runs;
    Update_mmi_screen();
  };
  refresh_mode = 1;
  Update_mmi_screen();
  EXPECT_EQ(inner_runs, 1);
  Screen_refresh_callback = nullptr;
}

// A task message to MMIT from a node.
void Send_to_mmit(uint16_t fc, uint16_t src, uint8_t code, uint8_t answer) {
  Task_msg* m = nullptr;
  ASSERT_TRUE(Get_buffer(0, &m));
  Fill_task_msg(m, fc, src, MMIT, 0, code, 2, answer, nullptr, 0);
  Task_msg* q = m;
  ajsend(MMIT, 2, &q);
  Run_queue();
}

TEST_F(Mmi_task_test, NodeRequestReplies) {
  Node_request = Node_request_rec{};
  Node_request.timeout_phrase = 4034;
  Node_request.denied_phrase = 4031;
  Node_request.success_phrase = 2687;
  Node_request.fc = 255;
  Node_request.source = MMIT;
  Node_request.dest = 0x0505;
  Node_request.seq = 3;
  Node_request.reply_ticks = 35;
  Node_request.mode = 3;
  Node_request.busy = 1;
  // The right function code with another sequence byte is not the reply: the request waits on.
  Send_to_mmit(255, 0x0505, 4, 0);
  EXPECT_EQ(Node_request.busy, 1);
  Send_to_mmit(255, 0x0505, 3, 0);
  EXPECT_EQ(Node_request.busy, 0);
  EXPECT_TRUE(Has(Row(23), "Operation Successful")) << Row(23);
  // Answer code 80 ends a pending request whatever its function code.
  Node_request.busy = 1;
  Send_to_mmit(254, 0x0606, 9, ANSWER_NO_RECEIVER);
  EXPECT_EQ(Node_request.busy, 0);
  // A refused reply whose text says it timed out shows the time-out phrase.
  Node_request.busy = 1;
  Task_msg* m = nullptr;
  ASSERT_TRUE(Get_buffer(0, &m));
  const char text[] = "Error: request timed out";
  Fill_task_msg(m, 255, 0x0505, MMIT, 0, 3, 2, 33, text, sizeof text);
  ajsend(MMIT, 2, &m);
  Run_queue();
  EXPECT_EQ(Node_request.busy, 0);
  EXPECT_TRUE(Has(Row(23), Get_phrase(4034))) << Row(23);
}

// A generic node (point 3, node 20, on line) described by slot 1 with 25 writable parameters, on a
// network whose simulated nodes answer.
class Mmi_generic_node : public Mmi_task_test {
 protected:
  void SetUp() override {
    Mmi_task_test::SetUp();
    Route_io_network_status = 255;
    Db_putval(255, syst_io_network_status);
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Device_slot& d = dev_slots[0];
    d.num_parm = 25;
    d.installed = 1;
    std::strcpy(d.device_id, "PLAIN_010x");
    for (int p = 0; p < 25; ++p) d.rws[p] = 'W';
    // The slot is stored as it stands (choosing it would load the description from its file).
    Write_action saved[DB_WRITE_ACTION_COUNT];
    std::memcpy(saved, Db_write_actions, sizeof saved);
    std::memset(Db_write_actions, 0, sizeof Db_write_actions);
    Db_putval(20, dbsy_octl_gn_bdpt_num, BPINDEX, 3);
    Db_putval(1, octl_generic_file_idx, BPINDEX, 3);
    std::memcpy(Db_write_actions, saved, sizeof saved);
    Db_putval(1, dbsy_node_status, 17, 20);
    Db_putval(1234567, syst_current_tot_sec);
    Node_request = {};
    gn_quick_setup = {};  // no quick-setup check takes the node's answers
  }
  void TearDown() override {
    node_msg_hook = nullptr;
    Node_request = {};
    Mmi_task_test::TearDown();
  }
};

// The node answers every message: 25 parameters go in three messages (10, 10, 5) and the step
// after the third answer finishes the node, for the download and the upload alike.
TEST_F(Mmi_generic_node, TransferRunsToItsEndOnTheNodesAnswers) {
  for (int for_init : {1, 0}) {
    SCOPED_TRACE(for_init ? "download" : "upload");
    const int status = for_init ? octl_init_status : octl_upload_status;
    const int time = for_init ? octl_init_time : octl_upload_time;
    Db_putval(7, status, BPINDEX, 3);
    ASSERT_EQ(Gn_start_node_transfer(3, for_init), GN_START_SENT);
    Run_queue();
    EXPECT_EQ(Node_request.busy, 0);
    Gn_transfer& t = for_init ? gn_init : gn_upload;
    EXPECT_EQ(t.total, 4);
    EXPECT_EQ(t.counter, 4);
    EXPECT_EQ(Db_getval(status, BPINDEX, 3), 1);
    EXPECT_NEAR(Db_getval(time, BPINDEX, 3), Db_getval(syst_current_tot_sec), 1);
    EXPECT_TRUE(Has(Row(23), "Operation Successful")) << Row(23);
  }
}

// A node that never answers: each message is sent again after its time-out, and once the retries
// are spent the node is stamped failed and the request closed.
TEST_F(Mmi_generic_node, UnansweredDownloadIsRetriedThenStampedFailed) {
  int sent = 0;
  static int* count = nullptr;
  count = &sent;
  node_msg_hook = [](const Node_msg_out&) { return ++*count, 1; };
  Db_putval(7, octl_init_status, BPINDEX, 3);
  ASSERT_EQ(Gn_start_node_transfer(3, 1), GN_START_SENT);
  EXPECT_EQ(sent, 1);
  Run_for(37000);  // one time-out: the same message again
  EXPECT_EQ(sent, 2);
  EXPECT_EQ(Node_request.busy, 1);
  // The stamp is the controller's clock when the last retry runs out: somewhere in this run, which
  // takes seconds of that clock on a loaded machine.
  const int32_t before = Db_getval(syst_current_tot_sec);
  Run_for(2 * 37000);
  const int32_t after = Db_getval(syst_current_tot_sec);
  EXPECT_EQ(sent, 1 + GN_MAX_RETRIES);
  EXPECT_EQ(Node_request.busy, 0);
  EXPECT_EQ(Db_getval(octl_init_status, BPINDEX, 3), 0);
  EXPECT_GE(Db_getval(octl_init_time, BPINDEX, 3), before - 1);
  EXPECT_LE(Db_getval(octl_init_time, BPINDEX, 3), after + 1);
}

// A networked unit's panel left idle for the display's idle time logs off: the connection's level
// falls to 7 and the unit's database-interface task is told (function code 32773), once.
std::vector<int> dbif_codes;
int Dbif_catcher(Task_msg* m) {
  dbif_codes.push_back(m->function_code);
  Release_buffer(m, DBIF);
  return 0;
}
TEST_F(Mmi_task_test, IdleLogOffOnAUnitTellsItsDatabaseInterfaceTask) {
  const int kept_type = unit_type;
  dbif_codes.clear();
  const Task_entry kept_dbif = Set_task_entry(DBIF, Dbif_catcher);
  unit_type = 82;
  ASSERT_EQ(Db_putval(2, syst_display_idle_timeout), AOK);
  ASSERT_EQ(Db_putval(0, syst_auth_level, 1), AOK);
  Key(25);  // a key starts the idle time
  Run_for(1000);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 0) << "not idle yet";
  Run_for(1500);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);
  EXPECT_EQ(std::count(dbif_codes.begin(), dbif_codes.end(), 0x8005), 1);
  EXPECT_EQ(going_idle, 0);
  Run_for(5000);
  EXPECT_EQ(std::count(dbif_codes.begin(), dbif_codes.end(), 0x8005), 1) << "the idle time runs again only after a key";
  unit_type = kept_type;
  Set_task_entry(DBIF, kept_dbif);
}

// The desktop's load commands refused for the panel's user: the function key 2 they send shows why
// once, then the key is the panel's own again.
TEST_F(Mmi_task_test, SupervisorRequiredShowsOnceOnFunctionKeyTwo) {
  Supervisor_required = 1;
  const unsigned screen = current_screen_moi;
  Key(2);
  EXPECT_EQ(Supervisor_required, 0);
  EXPECT_TRUE(Has(Row(23), "Requires supervisor authorization")) << Row(23);
  EXPECT_EQ(current_screen_moi, screen);
}

// The three live-value requests: each shows its waiting text and arms the one pending request with
// its own reply function code, destination, countdown and failure texts.
TEST_F(Mmi_task_test, LiveValueRequestsArmThePendingRequest) {
  // A case controller on suction group 3, circuit 7 (type 2 allocates its node).
  Db_putval(3, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(7, rfct_num_of_circuits, 3);
  Db_putval(2, rfct_type, 3, 7);
  // Its point addressed to node 12.
  Db_putval(12, dbsy_octl_16x_bdpt_num, BPINDEX, Db_getval(rf16_addr, 3, 7, 1));
  const int node = Node_point(rf16_addr, 3, 7, 1).node;
  ASSERT_EQ(node, 12);
  Evap_list[1] = Evap_list_entry{2, 3, 7, 1, 0};
  Evap_list[2] = Evap_list_entry{255, 0, 0, 0, 0};
  current_evaporator = 1;
  this_74_addr = 4;
  struct Case {
    const char* what;
    void (*send)();
    uint16_t fc, dest, ticks, timeout, denied;
    const char* waiting;
  };
  static int case_node = 0;
  case_node = node;
  const Case cases[] = {
      {"case controller", [] { const uint8_t c[] = {109, 110}; Request_case_ctrl_data(c, 2); }, 255,
       uint16_t(4 << 8 | case_node), 35, 4030, 4028, "VQC 16x"},
      {"controller", [] { const uint16_t c[] = {5213, 5214}; Request_controller_data(c, 2, 9, 180); }, 833,
       uint16_t(9 << 8 | 200), 180, 4027, 4025, "VQ2-SC740"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node_request = Node_request_rec{};
    c.send();
    EXPECT_EQ(Node_request.busy, 1);
    EXPECT_EQ(Node_request.mode, 1);
    EXPECT_EQ(Node_request.fc, c.fc);
    EXPECT_EQ(Node_request.dest, c.dest);
    EXPECT_EQ(Node_request.source, uint16_t(this_unit_addr << 8 | 201));
    EXPECT_EQ(Node_request.reply_ticks, c.ticks);
    EXPECT_EQ(Node_request.timeout_phrase, c.timeout);
    EXPECT_EQ(Node_request.denied_phrase, c.denied);
    EXPECT_EQ(Node_request.success_phrase, 2687);
    EXPECT_EQ(Node_request.refresh_ticks, 0);
    EXPECT_TRUE(Has(Row(23), c.waiting)) << Row(23);
  }
  // The case controller answers with its sequence byte: the request closes on the success text.
  Node_request = Node_request_rec{};
  const uint8_t codes[] = {109};
  Request_case_ctrl_data(codes, 1);
  Send_to_mmit(255, Node_request.dest, Node_request.seq, 0);
  EXPECT_EQ(Node_request.busy, 0);
  EXPECT_TRUE(Has(Row(23), "Operation Successful")) << Row(23);
  this_74_addr = 0;
}

// Nobody answers: after the countdown the request's own time-out text is shown and it closes.
TEST_F(Mmi_task_test, UnansweredCaseControllerReadTimesOut) {
  Db_putval(3, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(7, rfct_num_of_circuits, 3);
  Db_putval(2, rfct_type, 3, 7);
  Db_putval(12, dbsy_octl_16x_bdpt_num, BPINDEX, Db_getval(rf16_addr, 3, 7, 1));
  Evap_list[1] = Evap_list_entry{2, 3, 7, 1, 0};
  current_evaporator = 1;
  Node_request = Node_request_rec{};
  this_74_addr = 4;
  const uint8_t codes[] = {109, 110, 111};
  Request_case_ctrl_data(codes, 3);
  ASSERT_EQ(Node_request.busy, 1);
  Run_queue();
  ASSERT_EQ(Node_request.busy, 1) << Row(23);
  Run_for(40000);
  EXPECT_EQ(Node_request.busy, 0);
  EXPECT_TRUE(Has(Row(23), Get_phrase(4030))) << Row(23);
  this_74_addr = 0;
}

class Mmi_console : public Console_fixture {};

TEST_F(Mmi_console, UnauthShowsUserAuthorizedOnTheMessageLine) {
  ASSERT_TRUE(Run("UNAUTH"));
  char rows[24][41];
  Lcd_text_dump(rows);
  EXPECT_EQ(std::string(rows[23]).substr(0, 15), "User Authorized");
  ASSERT_TRUE(Run("LCDDUMP"));
  EXPECT_TRUE(Has("User Authorized"));
  int lines = 0;
  for (char c : out) lines += c == '\n';
  EXPECT_GE(lines, 24);
}

}  // namespace
