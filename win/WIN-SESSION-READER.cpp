// The console reader: a thread that takes standard input line by line and posts each line to
// the main loop, where the session runs it.
#include <cstdio>
#include <string>
#include <thread>

#include "port/PORT.h"
#include "win/WIN-SESSION.h"

void Session_start_console_reader() {
  std::thread([] {
    std::string line;
    int c;
    for (;;) {
      line.clear();
      bool got = false;
      while ((c = std::getchar()) != EOF) {
        got = true;
        if (c == '\n') break;
        // Keep one character beyond the limit so an over-long line is still recognised as such.
        if (line.size() <= (size_t)SESSION_INPUT_MAX) line += (char)c;
      }
      if (!got) return;  // end of input: the reader stops, the program runs on
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Port_post([text = line] { Session_run_input(text.c_str()); });
      if (c == EOF) return;
    }
  }).detach();
}

