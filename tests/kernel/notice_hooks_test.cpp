// The status line, message line and notices reach the operator interface and the audit trail
// through the hooks they register.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/KERN-NOTICE.h"

namespace {
std::vector<std::string> drawn;  // "cell c,r,w,a:text", "status:text", "message:text"
std::vector<std::string> audited;

void Cell(int column, int row, const char* text, int width, int attribute) {
  drawn.push_back("cell " + std::to_string(column) + "," + std::to_string(row) + "," + std::to_string(width) +
                  "," + std::to_string(attribute) + ":" + text);
}
void Status(const char* text) { drawn.push_back(std::string("status:") + text); }
void Message(const char* text) { drawn.push_back(std::string("message:") + text); }
void Audit(unsigned phrase, const char* arg, const char* second) {
  audited.push_back(std::to_string(phrase) + " " + (arg ? arg : "null") + "|" + (second ? second : "null"));
}

struct NoticeHooks : ::testing::Test {
  void SetUp() override {
    drawn.clear();
    audited.clear();
  }
  void TearDown() override {
    Set_notice_display_hooks(nullptr);
    Set_notice_audit_hook(nullptr);
  }
};

TEST_F(NoticeHooks, EachLineGoesToItsHook) {
  const Notice_display_hooks hooks = {Cell, Status, Message};
  Set_notice_display_hooks(&hooks);
  Draw_text_field(5, 7, "abc", 10, 2);
  Show_status_fmt("step %d", 3);
  Show_message("hello");
  Set_message_timeout(0);  // clears the message line
  Set_message_timeout(20);  // keeps it
  EXPECT_EQ(drawn, (std::vector<std::string>{"cell 5,7,10,2:abc", "status:step 3", "message:hello", "message:"}));
}

// The message line's hold and the one-second timer go to the interface when it has hooked them;
// the running flag is kept either way.
TEST_F(NoticeHooks, MessageHoldAndTimerGoToTheirHooks) {
  const Notice_display_hooks hooks = {
      Cell, Status, Message, [](int n) { drawn.push_back("hold:" + std::to_string(n)); },
      [](int run) { drawn.push_back("timer:" + std::to_string(run)); }};
  Set_notice_display_hooks(&hooks);
  Set_message_timeout(0);
  Set_message_timeout(-2);
  Start_mmi_timer_1s();
  EXPECT_EQ(mmi_timer_running, 1);
  Stop_mmi_timer();
  EXPECT_EQ(mmi_timer_running, 0);
  EXPECT_EQ(drawn, (std::vector<std::string>{"hold:0", "hold:-2", "timer:1", "timer:0"}));
}

// Without a status-row or message-line hook the lines are drawn as text cells at their places.
TEST_F(NoticeHooks, LinesFallBackToTheirCells) {
  const Notice_display_hooks hooks = {Cell, nullptr, nullptr};
  Set_notice_display_hooks(&hooks);
  Show_status_text("ready");
  Show_message(nullptr);
  EXPECT_EQ(drawn, (std::vector<std::string>{"cell 3,22,34,10:ready", "cell 1,23,40,0:"}));

  Set_notice_display_hooks(nullptr);
  Show_status_text("nobody sees this");
  EXPECT_EQ(drawn.size(), 2u);
}

// Each notice is one audit entry, its texts passed on as given.
TEST_F(NoticeHooks, EachNoticeIsOneAuditEntry) {
  Set_notice_audit_hook(Audit);
  Show_notice(4120, "SITE1", nullptr);
  Show_notice(4121, nullptr, "second");
  EXPECT_EQ(audited, (std::vector<std::string>{"4120 SITE1|null", "4121 null|second"}));
}
}  // namespace
