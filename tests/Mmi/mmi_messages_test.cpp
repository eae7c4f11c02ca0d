// Task messages the operator task answers on a started controller: the program-id check (893)
// with its box and key callback, the controller's answer to a networked unit's log-on (828), and
// the node scan's progress texts on the message line.
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

class Mmi_task_messages : public Mmi_running_panel {
 protected:
  void TearDown() override {
    unit_type = 74;
    Node_scan_status = Node_scan_status_rec{};
    Message_box(0, nullptr, "", "");
    Update_mmi_screen();
    Mmi_running_panel::TearDown();
  }
  // Hands the operator task one message with function code fc from the controller's DBIF.
  static void Deliver(uint16_t fc, uint8_t answer, const uint8_t* data, int length) {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(0, &m));
    Fill_task_msg(m, fc, uint16_t(this_74_addr << 8 | DBIF), uint16_t(this_unit_addr << 8 | MMIT), 0, 0, 2, answer, data,
                  length);
    Mmi_task(m);
    Run_queue();
  }
  static std::string Message_row() {
    char rows[24][41];
    Lcd_text_dump(rows);
    return rows[23];
  }
};

TEST_F(Mmi_task_messages, ProgramIdCheckShowsBothIdsAndTakesItsKeys) {
  uint8_t data[17];
  std::memcpy(data, "ABC\x01" "DEFG", 8);   // the received id, one byte not printable
  std::memcpy(data + 8, "XYZ12345", 8);     // the expected id
  data[16] = 8;
  Deliver(893, 0, data, sizeof data);
  ASSERT_TRUE(draw_messagebox);
  const std::string shown = Screen_text();
  for (const char* want : {"88 89 90 49 50 51 52 53", "XYZ12345", "65 66 67 1 68 69 70 71", "ABC DEFG"})
    EXPECT_NE(shown.find(want), std::string::npos) << want << "\n" << shown;
  EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
  Key('7');  // other keys are used up and change nothing
  EXPECT_TRUE(draw_messagebox && !erase_messagebox);
  Key('1');
  Run_for(1100);  // the box closes at the next redraw
  EXPECT_FALSE(draw_messagebox);
  // Key 2 goes on: the pending request to the node ends and the box closes.
  Node_request.busy = 1;
  Node_request.reply_ticks = 30;
  Deliver(893, 0, data, sizeof data);
  ASSERT_TRUE(draw_messagebox);
  Key('2');
  Run_for(1100);
  EXPECT_FALSE(draw_messagebox);
  EXPECT_EQ(Node_request.busy, 0);
}

TEST_F(Mmi_task_messages, RefusedLogOnOfANetworkedUnitIsSaidOnTheLogOnPopup) {
  uint8_t data[14] = {};
  const uint16_t words[7] = {1, uint16_t(syst_auth_acct_level), 0, 1, 0, 0, 0x0203};
  std::memcpy(data, words, sizeof data);
  const std::string refused = Get_phrase(MPH_Access_Denied_Other_user_autho);
  unit_type = 82;
  Key(2);  // the log-on popup
  ASSERT_NE(dialog_screen, nullptr);
  Deliver(828, 0, data, sizeof data);  // accepted: nothing to say
  EXPECT_EQ(Message_row().find(refused), std::string::npos) << Message_row();
  Deliver(828, 1, data, sizeof data);
  EXPECT_EQ(Message_row().find(refused), 0u) << Message_row();
  // Off the log-on screen and popup the refusal is not shown.
  Key(16);
  Show_message("");
  Deliver(828, 1, data, sizeof data);
  EXPECT_EQ(Message_row().find(refused), std::string::npos) << Message_row();
}

TEST_F(Mmi_task_messages, NodeScanProgressTakesTheMessageLine) {
  struct Case {
    uint8_t state;
    uint32_t address;
    int32_t count;
    const char* text;
    bool blinks;
  } cases[] = {
      {1, 17, 0, "Upload description file from node: 17", true},
      {2, 17, 0, "Upload file failed in node: 17", false},
      {3, 0x0A000107, 5, "IP Polling [ 5 ]: 10.0.1.7", false},
      {5, 0, 0, "Verifying SNMP NODE...", true},
      {6, 0, 0, "Wait for SNMP rescanning...", true},
      {7, 0, 0, "Wait for next IP poll...", false},
  };
  for (const Case& c : cases) {
    Node_scan_status = Node_scan_status_rec{1, c.state, c.address, c.count};
    std::string first, second;
    Redraw_message_line();
    first = Message_row();
    Redraw_message_line();
    second = Message_row();
    const std::string want = c.text + std::string(40 - std::strlen(c.text), ' ');
    EXPECT_TRUE(first == want || second == want) << int(c.state) << ": " << first << "|" << second;
    EXPECT_EQ(first != second, c.blinks) << int(c.state) << ": " << first << "|" << second;
  }
  // State 4 and an inactive scan leave the line to the messages.
  for (uint8_t active : {1, 0}) {
    Node_scan_status = Node_scan_status_rec{active, uint8_t(active ? 4 : 3), 1, 1};
    Show_message("a message");
    Redraw_message_line();
    EXPECT_EQ(Message_row().substr(0, 9), "a message") << int(active);
  }
}

}  // namespace
