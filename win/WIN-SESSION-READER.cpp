// The console reader: a thread that takes standard input line by line and posts each line to
// the main loop, where the session runs it through the command interpreter.
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <cstring>
#include <string>
#include <thread>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "service/SERVICE.h"
#include "port/WIN-INI.h"
#include "Database/WIN-STATE.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"
#include "http/HTTP.h"
#include "win/WIN-MAIN.h"

namespace {
bool settings_read = false;
}

void Session_run_input(const char* line) {
  if (!line) return;
  if (std::strlen(line) > (size_t)SESSION_INPUT_MAX) {
    Win_message_box(BOX_SESSION, MB_OK | MB_ICONSTOP, "Input Command(s) are Too Large");
    return;
  }
  // While the shell asks a question, the line is the answer.
  if (Shell_question().step != Q_NONE && Session_input_open.load()) {
    Session_printf("%s\n", line);
    Shell_question_answer(line, nullptr);
    return;
  }
  // Enter is the last key typed: an earlier ESC stops nothing of this command.
  Session_note_key(13);
  // A secret typed on the line is shown, logged and remembered as "****".
  const std::string shown = Console_mask_secrets(line);
  Session_printf("\n>%s\n", shown.c_str());
  if (Run_command_text(BOX_SESSION, line)) Session_history_add(shown.c_str());
}

void Session_settings_start(int run_mode, int instance) {
  if (!Shell_settings_read) {
    Read_shell_settings(run_mode, instance);
    // The display model the operator interface starts with: the setting LCDstyle.
    lcd_model_setting = static_cast<uint8_t>(Ini_records[INI_LCD_STYLE].value);
  }
  Session_start(run_mode);
  // The first window titles, which the message boxes use as captions.
  if (run_mode == 82) {
    char display[64], session[64];
    std::snprintf(display, sizeof display, "Win 740 - Unit %d", (int)this_74_addr);
    std::snprintf(session, sizeof session, "Win 740 - Unit %d (SESSION) Conn:%c", (int)this_74_addr,
                  "LEFM"[this_74_connport & 3]);
    Win_set_titles(display, session);
  }
  // The database monitor starts stopped (level 0); the console's level command turns it on.
  Set_debug_level(0);
  settings_read = true;
}

void Session_console_start(int run_mode, int instance, const char* command_line) {
  if (!settings_read) Session_settings_start(run_mode, instance);
  Console_set_run_mode(run_mode);
  Session_printf("Database Path: %s\n", szDbPath);
  if (command_line) Run_command_text(BOX_DISPLAY, command_line);
  Session_start_console_reader();
}

void Session_start_console_reader() {
  // Reads the descriptor itself, not through stdio: a thread blocked inside a stdio read holds the
  // stream's lock, and the program's exit, which flushes every stream, would wait for it.
  Session_input_open.store(1);
  std::thread([] {
    std::string line;
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(0, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // end of input: the reader stops, the program runs on
      for (ssize_t i = 0; i < n; ++i) {
        char c = buf[i];
        if (c != '\n') {
          // Keep one character beyond the limit so an over-long line is still recognised.
          if (line.size() <= (size_t)SESSION_INPUT_MAX) line += c;
          continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Port_post([text = line] { Session_run_input(text.c_str()); });
        line.clear();
      }
    }
    if (!line.empty()) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Port_post([text = line] { Session_run_input(text.c_str()); });
    }
    Session_input_open.store(0);
    // A question asked on the console alone has nobody left to answer it.
    Port_post([] {
      if (Shell_question().step != Q_NONE && !Http_shell_page_seen_within(3000)) {
        Session_printf("%s: %s The edits were not saved.\n", Shell_warning_caption(), Shell_warning_line1());
        Shell_shutdown();
      }
    });
  }).detach();
}
