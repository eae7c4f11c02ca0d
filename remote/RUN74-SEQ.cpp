// RUN74-SEQ.cpp -- the receiving side of a RUN74 sequence (function code 827): order check, output
// printed, history pages stored.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "history/HISTORY.h"
#include "remote/REMOTE-INT.h"

namespace {
// One byte longer than the largest message data, so a full-length command still gets its
// terminating NUL.
char Run74_cmd_buf[MSG_DATA_SIZE + 1];
// Stays behind the command word between messages, because READHIST takes its start page from here
// only when data message 0 arrives.
char* Run74_cursor = Run74_cmd_buf;
char* Run74_word = Run74_cmd_buf;
// The code expected on the next data message. Codes 0xFE and 0xFF start and end a sequence, so
// data messages can use 0 to 253.
uint8_t Run74_trans_count = 0;
int32_t Readhist_start_page = 0;

void Print_data(const Task_msg* m) {
  const int n = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
  if (n <= 0) return;
  char text[MSG_DATA_SIZE + 1];
  std::memcpy(text, m->data, size_t(n));
  text[n] = 0;
  Debug_printf("%s", text);
}

// Stores one history page received for READHIST (unit role).
void Store_page(int p, const Task_msg* m) {
  const int pidx = Db_pidx(hist_dram_page);
  if (p >= 1 && p <= 600) {
    if (pidx < 0) return;
    // Pages count from 1, so page 3 starts at 2 * MSG_DATA_SIZE. Clearing the page first leaves
    // zeros behind a short message instead of old samples.
    uint8_t* page = Db_storage(pidx) + size_t(p - 1) * MSG_DATA_SIZE;
    std::memset(page, 0, MSG_DATA_SIZE);
    std::memcpy(page, m->data, m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length);
    return;
  }
  uint8_t page[MSG_DATA_SIZE] = {};
  std::memcpy(page, m->data, m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length);
  Arcpage_put(page, p);
  Close_file_handle(&fdw_arcdata);
  Close_file_handle(&fdw_archead);
}
}  // namespace

void Run74_reset() {
  Run74_cmd_buf[0] = 0;
  Run74_cursor = Run74_word = Run74_cmd_buf;
  Run74_trans_count = 0;
}

void Run74_sequence(const Task_msg* m) {
  const uint8_t c = m->code;
  if (c == 0xFE) {
    const int n = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
    std::memcpy(Run74_cmd_buf, m->data, size_t(n));
    Run74_cmd_buf[n] = 0;
    Run74_cursor = Run74_cmd_buf;
    Run74_word = Next_word(&Run74_cursor);
    for (char* p = Run74_word; *p; p++) *p = char(std::toupper(uint8_t(*p)));
    Run74_trans_count = 0;
    return;
  }
  // An empty word means that no sequence is open; whatever follows a reset is ignored until the
  // next 0xFE.
  if (!Run74_word[0]) return;
  if (c == 0xFF) {
    if (m->length > 0) Print_data(m);
    else Trace82("%s is done; received %d msg(s)\n", Run74_word, Run74_trans_count);
    // Must come after the trace line, which still prints the word and count that the reset clears.
    Run74_reset();
    return;
  }
  // A lost, repeated or swapped message ends the whole sequence, so no page is stored under a
  // wrong number.
  if (c != Run74_trans_count) {
    Debug_printf("RUN74 SEQ ERROR (got trans %d, expected trans %d)\n", c, Run74_trans_count);
    Run74_reset();
    return;
  }
  if (!std::strcmp(Run74_word, "READHIST")) {
    if (unit_type == 82) {
      if (Run74_trans_count == 0) Readhist_start_page = int32_t(std::strtol(Next_word(&Run74_cursor), nullptr, 10));
      int p = Readhist_start_page + Run74_trans_count;
      // A run that starts at or below page 600 continues at 2001: with start 599, message 2 gives
      // 601, stored as 2001. A run started above 600 is not shifted.
      if (p > 600 && Readhist_start_page <= 600) p += 1400;
      Store_page(p, m);
      Trace82("Received History Page %d\n", p);
      Dbif_set_deadline(DL_LINK_CHECK);
    }
  } else if (!std::strcmp(Run74_word, "FILECMD") || !std::strcmp(Run74_word, "TEST")) {
    Print_data(m);
    Dbif_set_deadline(DL_LINK_CHECK);
  }
  // Also counts messages of commands that have no branch above, which keeps the order check in
  // step.
  Run74_trans_count++;
}
