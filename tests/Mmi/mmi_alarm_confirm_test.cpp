// The confirmation boxes of the alarm-log views' "Acknowledge All", "Clear Acknowledged" and clear
// commands: each asks its own question and names the keys, drawn whole.
#include <string>
#include <vector>

#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_alarm_confirm : public Mmi_fixture {
 protected:
  void TearDown() override { Message_box(0, nullptr, "", ""); }
  // The box's rows as drawn: the title row first, then each inner row, blanks at the end dropped
  // (the title's on both sides).
  static std::vector<std::string> Box_rows() {
    char rows[24][41];
    Lcd_text_dump(rows);
    const int left = msgbox_geometry[0], top = msgbox_geometry[1];
    const int width = msgbox_geometry[2], height = msgbox_geometry[3];
    std::vector<std::string> out;
    for (int r = top; r < top + height - 1; ++r) {
      std::string inner = std::string(rows[r]).substr(size_t(left + 1), size_t(width - 2));
      inner.erase(inner.find_last_not_of(' ') + 1);
      if (r == top) inner.erase(0, inner.find_first_not_of(' '));
      out.push_back(inner);
    }
    return out;
  }
};

TEST_F(Mmi_alarm_confirm, EachConfirmationAsksItsQuestion) {
  const std::string keys[] = {"", "  Press (1) to continue", "  Press (2) to cancel", ""};
  struct Case {
    const char* what;
    unsigned put;
    int32_t list;  // list_dim1: 0xFF while the cleared alarms are listed
    const char* question;
  } cases[] = {
      {"acknowledge all, active alarms listed", 6566, 0, "Acknowledge all active alarms?"},
      {"acknowledge all, cleared alarms listed", 6566, 0xFF, "Acknowledge all cleared alarms?"},
      {"clear every acknowledged alarm", 6970, 0, "Clear all acknowledged alarms?"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(0, syst_auth_level, 1), AOK);  // the supervisor is logged on at the panel
    Db_putval(c.list, list_dim1);
    Run_put_code(c.put);
    ASSERT_TRUE(draw_messagebox) << c.what;
    std::vector<std::string> want = {"Confirm Operation", "", c.question};
    want.insert(want.end(), std::begin(keys), std::end(keys));
    EXPECT_EQ(Box_rows(), want) << c.what;
    Message_box(0, nullptr, "", "");
  }
}

// The clear commands of the alarm views (by the field's o: the alarm logs, the network log, every
// log of the controller, the alarm configuration) ask what they clear before key 1 clears it.
TEST_F(Mmi_alarm_confirm, EachClearAsksWhatItClears) {
  Variable_field field{};
  global_v_fld = &field;
  const struct {
    int o;
    std::vector<std::string> question;
  } cases[] = {
      {1, {"Clear the alarm logs?"}},
      {2, {"Clear the network alarm log?"}},
      {4, {"Clear every alarm log", "of this controller?"}},
      {5, {"Delete the configuration", "of all alarms?"}},
  };
  for (const auto& c : cases) {
    field.o = uint16_t(c.o);
    Run_put_code(6660);
    ASSERT_TRUE(draw_messagebox) << c.o;
    std::vector<std::string> want = {"", ""};
    want.insert(want.end(), c.question.begin(), c.question.end());
    for (const char* k : {"", "  Press (1) to continue", "  Press (2) to cancel", ""}) want.push_back(k);
    EXPECT_EQ(Box_rows(), want) << c.o;
    Message_box(0, nullptr, "", "");
  }
  global_v_fld = nullptr;
}

}  // namespace
