// The user's stop with the warning of unsaved edits ("Database Warning"), and the questions the
// shell asks where the user is: on the session console (while standard input is open) and on the
// shell's pages (while one of them is open in a browser). The first answer from either counts.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/WIN-STATE.h"
#include "devices/DEVICES.h"
#include "http/HTTP.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"
#include "port/WIN-INI.h"
#include "port/WIN-SESSION.h"
#include "win/WIN-MAIN.h"
#include "win/WIN-STATEDLG.h"

std::atomic<int> Session_input_open{0};

namespace {

// A page counts as open when it asked the shell something within this time (pages poll every
// second).
constexpr int PAGE_OPEN_MS = 3000;

Shell_question_state Q;

void Ask_on_console() {
  if (!Session_input_open.load()) return;
  switch (Q.step) {
    case Q_WARN:
      Session_printf("%s\n%s\n%s (Yes/No)\n", Shell_warning_caption(), Shell_warning_line1(), Shell_warning_line2());
      break;
    case Q_INIT_WARN:
      Session_printf("%s\n%s\n%s (Yes/No)\n", Shell_init_warning_caption(), Shell_init_warning_line1(),
                     Shell_init_warning_line2());
      break;
    case Q_NAME: Session_printf("File Name: "); break;
    case Q_DESC: Session_printf("Description: "); break;
    case Q_OVERWRITE:
      Session_printf("%s: %s\n%s: %s (OK/Cancel)\n", Get_phrase(MPH_Save_Database_to_Disk_File), Q.name, Get_phrase(MPH_OK_to_overwrite_existing_file), Q.name);
      break;
    default: break;
  }
}

void Exit_finish() {
  const int stop = Q.stop_after;
  Q = Shell_question_state{};
  if (stop) Shell_shutdown();
}

bool Word_is(const char* text, const char* a, const char* b) {
  std::string t = text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.pop_back();
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') i++;
  t = t.substr(i);
  for (char& c : t) c = char(std::toupper((unsigned char)c));
  return t == a || t == b;
}

}  // namespace

const char* Shell_warning_caption() { return "Database Warning"; }
const char* Shell_warning_line1() { return "The database has changed."; }
const char* Shell_warning_line2() { return "Do you want to save it to disk?"; }

const char* Shell_init_warning_caption() { return "Initialization Warning"; }
const char* Shell_init_warning_line1() { return "Controllers are being initialized."; }
const char* Shell_init_warning_line2() { return "Do you want to cancel initialization?"; }

const Shell_question_state& Shell_question() { return Q; }

int Shell_close_display_window(int may_ask) {
  if (Q.step != Q_NONE) return 0;   // already asking
  if (node_init.state == NODE_WALK && may_ask &&
      (Session_input_open.load() || Http_shell_page_seen_within(PAGE_OPEN_MS))) {
    Q.step = Q_INIT_WARN;
    Q.stop_after = 0;
    Ask_on_console();
    return 0;
  }
  return Shell_exit_with_save_warning(may_ask);
}

int Shell_exit_with_save_warning(int may_ask) {
  if (Q.step != Q_NONE) {
    if (may_ask) return 0;   // already asking
    // A stop signal while a question waits: nobody answers it any more, and the stop goes on.
    Q = Shell_question_state{};
  }
  if (!Database_changed || Ini_get_int("SaveWarn", 1) == 0) return Shell_shutdown();
  const bool console = may_ask && Session_input_open.load();
  const bool page = may_ask && Http_shell_page_seen_within(PAGE_OPEN_MS);
  if (!console && !page) {
    Session_printf("%s: %s The edits were not saved.\n", Shell_warning_caption(), Shell_warning_line1());
    return Shell_shutdown();
  }
  Q.step = Q_WARN;
  Q.stop_after = 1;
  Ask_on_console();
  return 0;
}

int Shell_ask_overwrite(const char* name, const char* desc) {
  if (Q.step != Q_NONE) return 0;
  std::snprintf(Q.name, sizeof Q.name, "%s", name);
  std::snprintf(Q.desc, sizeof Q.desc, "%s", desc);
  Q.step = Q_OVERWRITE;
  Q.stop_after = 0;
  Ask_on_console();
  return 1;
}

int Shell_question_answer(const char* answer, const char* desc) {
  switch (Q.step) {
    case Q_INIT_WARN:
      if (Word_is(answer, "YES", "Y") || Word_is(answer, "OK", "OK")) {
        Q = Shell_question_state{};
        Shell_exit_with_save_warning(1);
        return 1;
      }
      if (Word_is(answer, "NO", "N") || Word_is(answer, "CANCEL", "CANCEL")) {
        Exit_finish();
        return 1;
      }
      break;
    case Q_WARN:
      if (Word_is(answer, "YES", "Y")) {
        Q.step = Q_NAME;   // the save dialog
        Q.error[0] = '\0';
      } else if (Word_is(answer, "NO", "N")) {
        Exit_finish();
        return 1;
      }
      break;
    case Q_NAME:
      if (Word_is(answer, "CANCEL", "CANCEL")) {
        Exit_finish();
        return 1;
      }
      if (!State_dialog_check_name(answer, 1, Q.name)) {
        std::snprintf(Q.error, sizeof Q.error, "%s", State_dialog_bad_name());
        Session_printf("%s: %s\n", State_dialog_error_caption(), Q.error);
        break;
      }
      Q.error[0] = '\0';
      Q.step = Q_DESC;
      if (!desc) break;
      answer = desc;
      [[fallthrough]];
    case Q_DESC:
      if (!State_dialog_check_desc(answer, Q.desc)) {
        std::snprintf(Q.error, sizeof Q.error, "%s", State_dialog_bad_desc());
        Session_printf("%s: %s\n", State_dialog_error_caption(), Q.error);
        break;
      }
      Q.error[0] = '\0';
      if (State_dialog_file_exists(Q.name)) {
        Q.step = Q_OVERWRITE;
        break;
      }
      State_dialog_save(Q.name, Q.desc);
      Exit_finish();
      return 1;
    case Q_OVERWRITE:
      if (Word_is(answer, "OK", "YES")) {
        State_dialog_save(Q.name, Q.desc);
        Exit_finish();
        return 1;
      }
      if (!Q.stop_after) {   // the console word's question: nothing saved
        Exit_finish();
        return 1;
      }
      Q.step = Q_NAME;   // any other answer keeps the dialog open
      break;
    default:
      return 0;
  }
  Ask_on_console();
  return 1;
}
