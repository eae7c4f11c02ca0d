// The panel's users: whose log-on the panel's keys act with.
//
// The panel has one log-on per connection in the database (syst_auth_level and
// syst_auth_acct_level of this_uconn); the screens, their conditions and the commands read it
// there. The panel's keys come from the web pages, and each web session that presses them is a
// user of its own with a log-on of its own, which the database holds while that user's keys run:
//  - a new user starts logged off (level 7), whatever another user's log-on is;
//  - a key of another user puts the log-on in force back with the user who had it and puts the new
//    user's in its place (on a networked unit, where the controller holds the connection's one
//    log-on, the user who leaves is logged off instead); a kept log-on comes back only while no
//    other connection is logged on;
//  - a user's log-on is never above the level of its web session: a log-on above it is refused,
//    and a log-on in force above it (written at the console, loaded with a database) ends at the
//    user's next key;
//  - a user that ends (web log-off, the session's idle end) takes its log-on with it: when that
//    log-on is in force the panel is logged off at once.
// The panel's own log-on with no web session behind it (user 0: the tasks, the console) is the
// database's as it stands.
//
// Threads: main thread only (the web sessions post their calls to the main loop), but for the count
// of the users' keys handled, which the web workers read.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-KEYPLACE.h"
#include "Mmi/MMI-RESTART.h"
#include "kernel/KERNEL.h"

bool (*Mmi_panel_user_alive)(int user) = nullptr;

namespace {

constexpr int LOGGED_OFF = 7;

struct Panel_user {
  bool used;
  int cap_row;    // the most a log-on may be: level row 0 (supervisor) .. 7
  int32_t word;   // its log-on while another user's is in force: the access word and the level
  int32_t level;
};
// Entry 0 is the panel with no web session behind it.
Panel_user users[MMI_PANEL_USERS + 1] = {{true, 0, 0, LOGGED_OFF}};
int in_force = 0;
int next_handle = 1;

bool Valid(int user) { return user >= 1 && user <= MMI_PANEL_USERS && users[user].used; }

// Puts a log-on in force at the panel's connection. The log-off is the database's own (its write
// action clears the account word); a kept log-on is put back as it was, with no new log-in record.
void Put_logon(int32_t word, int32_t level) {
  const int c = Conn();
  if (Db_getval(syst_auth_level, c) == level && Db_getval(syst_auth_acct_level, c) == word) return;
  if (level == LOGGED_OFF || word == 0) {
    Gl_putval(LOGGED_OFF, syst_auth_level, c);
    return;
  }
  Db_raw_put(Db_pidx(syst_auth_acct_level), c - 1, word);
  Gl_putval(level, syst_auth_level, c);
  if (c == 1) Db_putval(Db_getval(syst_flags) | 0x20, syst_flags);
}

// Another connection logged on: a log-on kept aside may not come back beside it.
bool Other_connection_logged_on() {
  const int other = First_logged_in_connection();
  return other != 0 && other != Conn();
}

// The log-on in force may not be above its user's web session.
void Keep_within_cap() {
  const int c = Conn();
  const int32_t level = Db_getval(syst_auth_level, c);
  if (level != LOGGED_OFF && level < users[in_force].cap_row) {
    Gl_putval(LOGGED_OFF, syst_auth_level, c);
    Raise_refresh(4);
  }
}

void Log_off_in_force() {
  Gl_putval(LOGGED_OFF, syst_auth_level, Conn());
  Mmi_end_page_edit();
  Raise_refresh(4);
}

}  // namespace

int Mmi_panel_user_open(int cap_row) {
  for (int n = 0; n < MMI_PANEL_USERS; n++) {
    // Handles go round, so a handle that just ended is the last to come back.
    const int h = next_handle;
    next_handle = next_handle % MMI_PANEL_USERS + 1;
    if (users[h].used) continue;
    users[h] = Panel_user{true, cap_row < 0 ? 0 : cap_row, 0, LOGGED_OFF};
    return h;
  }
  return 0;
}

void Mmi_panel_user_close(int user) {
  if (!Valid(user)) return;
  users[user] = Panel_user{};
  if (user != in_force) return;
  in_force = 0;
  users[0] = Panel_user{true, 0, 0, LOGGED_OFF};
  Log_off_in_force();
}

void Mmi_panel_user_take(int user) {
  if (!Valid(user)) return;
  if (user == in_force) {
    Keep_within_cap();
    return;
  }
  const int c = Conn();
  Panel_user& leaving = users[in_force];
  leaving.word = Db_getval(syst_auth_acct_level, c);
  leaving.level = Db_getval(syst_auth_level, c);
  if (unit_type == 82 && leaving.level != LOGGED_OFF) leaving.word = 0, leaving.level = LOGGED_OFF;
  in_force = user;
  Panel_user& coming = users[user];
  int32_t word = coming.word, level = coming.level;
  if (level != LOGGED_OFF && (level < coming.cap_row || unit_type == 82 || Other_connection_logged_on()))
    word = 0, level = LOGGED_OFF;
  coming.word = 0, coming.level = LOGGED_OFF;
  // An edit the other user left open is theirs: it ends unstored, and so does a code typed half-way
  // on the log-on popup.
  auth_code_entered[0] = auth_code_entered[1] = 0;
  Mmi_end_page_edit();
  Put_logon(word, level);
  Raise_refresh(4);
}

int Mmi_panel_user() { return in_force; }

bool Mmi_panel_user_may_log_on(int word) {
  const int row = (word >> 8) - 1;
  return row >= users[in_force].cap_row;
}

namespace {
// The users' keys queued for the operator task and those it has taken, in the order queued (the
// task takes its key messages one at a time, first in first out).
uint64_t user_keys_queued = 0;
std::atomic<uint64_t> user_keys_taken{0};
// Wakes the pages waiting for their keys to be taken.
std::mutex taken_mutex;
std::condition_variable taken_changed;
}  // namespace

uint64_t Mmi_panel_user_key_place(int user, uint8_t key) {
  if (!Valid(user)) return 0;
  Task_msg* msg = nullptr;
  if (!Get_buffer(2, &msg)) return 0;
  Fill_msg(msg, {.type = MSG_KEY});
  msg->aux = uint16_t(key | user << 8);
  if (ajsend(MMIT, 2, &msg) != 0) return 0;
  return ++user_keys_queued;
}

int Mmi_panel_user_key(int user, uint8_t key) { return Mmi_panel_user_key_place(user, key) ? 1 : 0; }

void Mmi_panel_user_key_taken() {
  user_keys_taken.fetch_add(1);
  Mmi_panel_user_keys_wake();
}

uint64_t Mmi_panel_user_keys_taken() { return user_keys_taken.load(); }

void Mmi_panel_user_keys_wake() {
  // Taking the lock orders the change before a waiter's look at its condition: a waiter that
  // looked before the change is already waiting when the notice goes out.
  { std::lock_guard<std::mutex> lock(taken_mutex); }
  taken_changed.notify_all();
}

bool Mmi_panel_user_keys_wait(const std::function<bool(uint64_t taken)>& done,
                              std::chrono::steady_clock::time_point end) {
  std::unique_lock<std::mutex> lock(taken_mutex);
  return taken_changed.wait_until(lock, end, [&] { return done(user_keys_taken.load()); });
}

bool Mmi_panel_user_of_key(int user) {
  if (user == 0) return true;
  if (!Valid(user)) return false;
  Mmi_panel_user_take(user);
  return true;
}

void Mmi_panel_user_check_alive() {
  if (in_force != 0 && Mmi_panel_user_alive && !Mmi_panel_user_alive(in_force)) Mmi_panel_user_close(in_force);
}

void Mmi_panel_users_logged_off() {
  for (Panel_user& u : users) u.word = 0, u.level = LOGGED_OFF;
}
