// The panel's users: each web session's keys run with its own panel log-on, which starts logged off,
// never stands above the session's level, comes back at the session's next key only while no
// other connection is logged on (and never on a networked unit, where the controller holds the
// connection's one log-on), and ends with the session; a key of a session that has ended is
// dropped.
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-KEYPLACE.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

constexpr uint8_t F2 = 2, ENTER = 21, EXIT = 16;
constexpr int SUPERVISOR_WORD = 1 * 256 + 1;

class Mmi_panel_users : public Mmi_running_panel {
 protected:
  void SetUp() override {
    Mmi_running_panel::SetUp();
    Gl_putval(7, syst_auth_level, 1);
  }
  void TearDown() override {
    for (int u : {a, b}) Mmi_panel_user_close(u);
    unit_type = 74;
    Mmi_running_panel::TearDown();
  }
  static int Level() { return Db_getval(syst_auth_level, 1); }
  static int Word() { return Db_getval(syst_auth_acct_level, 1); }
  static void User_key(int user, uint8_t k) {
    Mmi_panel_user_key(user, k);
    Run_queue();
  }
  // The user's keys on the log-on popup: F2, the code, Enter, the account, Enter; then the keyboard
  // rests and the popup closes.
  static void Log_on(int user, const char* code, const char* account) {
    User_key(user, F2);
    for (const char* d = code; *d; ++d) User_key(user, uint8_t(*d));
    User_key(user, ENTER);
    for (const char* d = account; *d; ++d) User_key(user, uint8_t(*d));
    User_key(user, ENTER);
    Run_for(2000);
    if (dialog_screen) User_key(user, EXIT);
  }
  int a = 0, b = 0;
};

// Each user's key gets the next place in the queue, and the count of keys taken reaches it once the
// operator task has had the key, also when it drops the key of a user that has ended meanwhile
// (the panel page answers a key when its place is reached).
TEST_F(Mmi_panel_users, KeysAreCountedTakenInTheOrderQueued) {
  a = Mmi_panel_user_open(0);
  b = Mmi_panel_user_open(0);
  const uint64_t first = Mmi_panel_user_key_place(a, EXIT);
  const uint64_t second = Mmi_panel_user_key_place(b, EXIT);
  ASSERT_GT(first, 0u);
  EXPECT_EQ(second, first + 1);
  Run_queue();
  EXPECT_GE(Mmi_panel_user_keys_taken(), second);
  const uint64_t dropped = Mmi_panel_user_key_place(b, EXIT);
  Mmi_panel_user_close(b);
  b = 0;
  Run_queue();
  EXPECT_GE(Mmi_panel_user_keys_taken(), dropped);
  EXPECT_EQ(Mmi_panel_user_key_place(b, EXIT), 0u) << "no user, no key";
}

TEST_F(Mmi_panel_users, EachUserHasItsOwnLogOn) {
  a = Mmi_panel_user_open(0);
  b = Mmi_panel_user_open(0);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  Log_on(a, "1", "50");
  ASSERT_EQ(Level(), 0);
  ASSERT_EQ(Word(), SUPERVISOR_WORD);
  EXPECT_EQ(Mmi_panel_user(), a);
  // The other user starts logged off; the first finds its log-on again at its next key.
  User_key(b, EXIT);
  EXPECT_EQ(Mmi_panel_user(), b);
  EXPECT_EQ(Level(), 7);
  EXPECT_EQ(Word(), 0);
  User_key(a, EXIT);
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(Word(), SUPERVISOR_WORD);
  // A code typed half-way on the popup is the typing user's: another user's key ends it.
  User_key(a, F2);
  User_key(a, '1');
  User_key(a, ENTER);
  User_key(b, '5');
  User_key(b, '0');
  User_key(b, ENTER);
  EXPECT_EQ(Level(), 7);
  Run_for(2000);
  // The first user ends while the other's log-on is in force: its log-on ends with it, and a key
  // that comes from it afterwards is dropped.
  User_key(b, EXIT);
  User_key(b, EXIT);
  Mmi_panel_user_close(a);
  EXPECT_EQ(Level(), 7);
  User_key(a, F2);
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(Level(), 7);
  a = 0;
}

// A database restart logs the panel off, and the log-on kept aside for a user whose keys were not
// in force does not come back on the restarted database at that user's next key.
TEST_F(Mmi_panel_users, NoKeptLogOnOutlivesADatabaseRestart) {
  a = Mmi_panel_user_open(0);
  b = Mmi_panel_user_open(0);
  Log_on(a, "1", "50");
  ASSERT_EQ(Level(), 0);
  User_key(b, EXIT);
  ASSERT_EQ(Level(), 7);
  Request_hardware_reset(0, 3);
  Run_for(5000);
  User_key(a, EXIT);
  EXPECT_EQ(Mmi_panel_user(), a);
  EXPECT_EQ(Level(), 7);
  EXPECT_EQ(Word(), 0);
}

TEST_F(Mmi_panel_users, TheLogOnInForceEndsWithItsUser) {
  a = Mmi_panel_user_open(0);
  Log_on(a, "1", "50");
  ASSERT_EQ(Level(), 0);
  Mmi_panel_user_close(a);
  a = 0;
  EXPECT_EQ(Level(), 7);
  EXPECT_EQ(Word(), 0);
  EXPECT_EQ(Mmi_panel_user(), 0);
}

TEST_F(Mmi_panel_users, NoLogOnAboveTheUsersLevel) {
  Db_putval(1007, syst_auth_codes, 7);
  Db_putval(17, syst_acct_codes, 7, 1);
  a = Mmi_panel_user_open(6);  // an "Alarms" session
  // The password check grants the "Alarms" level (as the XML users' check does for its user).
  Db_putval(1, syst_auth_cs_user);
  Db_putval(6, syst_auth_cs_level, 2);
  Log_on(a, "1", "50");
  EXPECT_EQ(Level(), 7);
  Log_on(a, "1007", "17");
  EXPECT_EQ(Level(), 6);
  // A log-on put in force above the user's level from elsewhere (the console) ends at its next key.
  Gl_putval(0, syst_auth_level, 1);
  User_key(a, EXIT);
  EXPECT_EQ(Level(), 7);
}

TEST_F(Mmi_panel_users, AKeptLogOnDoesNotComeBackBesideAnotherConnections) {
  a = Mmi_panel_user_open(0);
  b = Mmi_panel_user_open(0);
  Log_on(a, "1", "50");
  User_key(b, EXIT);
  ASSERT_EQ(Level(), 7);
  // A networked unit's connection logs on meanwhile.
  Db_putval(102, syst_uconn_info, 2);
  Db_putval(3, syst_auth_level, 2);
  User_key(a, EXIT);
  EXPECT_EQ(Level(), 7);
  Db_putval(7, syst_auth_level, 2);
  Db_putval(0xFF, syst_uconn_info, 2);
}

TEST_F(Mmi_panel_users, OnANetworkedUnitALogOnLeftIsEnded) {
  a = Mmi_panel_user_open(0);
  b = Mmi_panel_user_open(0);
  User_key(a, EXIT);
  // The log-on as the controller's answer leaves it at the unit.
  Db_raw_put(Db_pidx(syst_auth_acct_level), 0, SUPERVISOR_WORD);
  Db_putval(0, syst_auth_level, 1);
  unit_type = 82;
  User_key(b, EXIT);
  EXPECT_EQ(Level(), 7);
  User_key(a, EXIT);
  EXPECT_EQ(Level(), 7);
}

}  // namespace
