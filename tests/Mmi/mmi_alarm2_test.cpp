// Alarm screens, second part: the communication alarm line under each node of the communication
// alarm lists, the action matrix and the dial-out entries, the lighting-zone alarm actions, and
// the alarm-log, configuration-list and scan conditions on their screens.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_alarm2 : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Reset_site();
  }
  void Reset_site() {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  // The screen's variable fields.
  static std::vector<Variable_field> Fields(unsigned code) {
    static Variable_field f[MAX_VAR_FIELDS];
    const Screen_record* r = Get_screen_record(code);
    const int n = r ? Unpack_variable_fields(f, r) : 0;
    return std::vector<Variable_field>(f, f + n);
  }
  Variable_field field;
};

// The communication alarm lists show under each listed node its alarm level and, while the level
// acts, its action; a level of 3 reads as disabled and is stored so.
TEST_F(Mmi_alarm2, CommAlarmLineUnderEachNode) {
  const unsigned rco = 7538;  // remote I/O modules: node 6, module 2
  // Every alarm line of every list carries the level and action functions, its action guarded by
  // the extra-action conditions.
  for (unsigned code : {7535u, 7536u, 7537u, 7538u, 7539u, 7540u, 7542u, 7543u, 7544u, 7545u, 7547u, 7548u,
                        7549u, 7550u, 7551u, 7552u, 7553u}) {
    int levels = 0, actions = 0;
    for (const Variable_field& f : Fields(code)) {
      if (f.get == 6295) levels += f.put == 6799;
      if (f.get == 6460) actions += f.put == 6800 && (f.cond == 5814 || f.cond == 5815);
    }
    EXPECT_EQ(levels, 8) << code;
    EXPECT_EQ(actions, 16) << code;
  }
  const struct {
    int level, s5, action;
    const char* shown;  // the level's text on the line
    bool action_shown;
    int stored;         // the level after the screen was drawn
  } cases[] = {
      {4, 0, 7, "Critical", true, 4}, {2, 1, 12, "Normal", true, 2}, {1, 0, 7, "Log Only", false, 1},
      {3, 0, 7, "Disabled", false, 0}, {0, 1, 7, "Disabled", false, 0},
  };
  for (bool configured : {false, true}) {
    for (const auto& c : cases) {
      Reset_site();
      if (configured) {
        Db_putval(4, dbsy_point_count, 1, 21, 6);
        Db_putval(4, dbsy_point_count_mod, 1, 2, 6);
      }
      Db_putval(c.level, alms_rco_comm_error, 6, 2);
      Db_putval(c.action, alms_rco_comm_fail_action, 6, 2);
      Db_putval(c.s5, acfg_use_s5_extra_action);
      first_entry_into_page = 1;
      const std::string all = Open_and_read(rco);
      const std::string line = Row(5);
      if (!configured) {
        EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << all;
        continue;
      }
      EXPECT_NE(line.find(Get_phrase(FPH_Alarm)), std::string::npos) << all;
      EXPECT_EQ(line.substr(10, 8).find(c.shown), 0u) << c.level << "\n" << all;
      EXPECT_EQ(line.find(Get_phrase(FPH_Action)) != std::string::npos, c.action_shown) << c.level << "\n" << all;
      if (c.action_shown) EXPECT_EQ(std::atoi(line.substr(28, 2).c_str()), c.action) << all;
      EXPECT_EQ(Db_getval(alms_rco_comm_error, 6, 2), c.stored) << c.level;
      EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << all;  // one node only
    }
  }
}

}  // namespace
