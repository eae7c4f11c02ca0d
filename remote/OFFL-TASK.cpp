// OFFL-TASK.cpp -- the remote transaction task: RUN74 command lines (826, answered by 827
// transactions), the history point list (920 -> 921) and one history page (922 -> 923).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "history/HISTORY.h"
#include "remote/REMOTE-INT.h"

namespace {
// Serves remote requests one message at a time: Offl_task picks the handler by function code. For
// a command line, the request buffer itself becomes the final reply and doubles as the place where
// Run74_append gathers text; when it fills up, its content is copied out as a numbered part and
// gathering starts again. The final message therefore has to stay unrouted until the command has
// finished. The two history requests write their answer over the request data and return it
// through Offl_send_reply, so they read their parameters first.
constexpr int OUT_MAX = MSG_DATA_SIZE - 1;   // characters of output in one message

// The transaction number travels in one byte. Parts count up from 0, while 0xFE marks the echo of
// the command and 0xFF the final message.
Task_msg* Offl_reply_msg(int trans_no, uint16_t src, uint16_t dst, int cls) {
  Task_msg* m = Wait_for_buffer(0);
  Fill_msg(m, {.fc = FC_REMOTE_COMMAND_OUTPUT,
               .src = src,
               .dest = dst,
               .code = uint8_t(trans_no),
               .flags = cls << 6 | 1,
               .answer = ANSWER_REQUEST});
  return m;
}

void Upper_in_place(char* w) {
  for (; *w; w++) *w = char(std::toupper(uint8_t(*w)));
}

int Max_archive_pages() { return Hist_archive_pages(); }

void Readhist(char* cursor, Run74_out& o) {
  char* first_word = Next_word(&cursor);
  char* count_word = Next_word(&cursor);
  // atoi gives 0 for a missing or non-numeric word, which the range test below refuses.
  const int first = std::atoi(first_word);
  const int last_archive = 2000 + Max_archive_pages();
  char text[120];
  if (!((first >= 1 && first <= 600) || (first >= 2001 && first <= last_archive))) {
    std::snprintf(text, sizeof text, "ERROR: Invalid READHIST starting page number: %d\n", first);
    Run74_append(o, text);
    return;
  }
  int count = 1;
  if (count_word[0]) {
    count = std::atoi(count_word);
    if (count < 1 || count > 100) {
      std::snprintf(text, sizeof text, "ERROR: Invalid READHIST page count (must be 1-100): %d\n", count);
      Run74_append(o, text);
      return;
    }
  }
  const int page_pidx = Db_pidx(hist_dram_page);
  for (int t = 0; t < count; t++) {
    int p = first + t;
    // Pages 1..600 are in RAM and archive pages start at 2001, so a run that passes 600 jumps
    // ahead: starting at 599 with count 4 sends 599, 600, 2001 and 2002.
    if (first <= 600 && p > 600) p += 1400;
    // Past the last archive page the run just ends, with fewer pages than asked for.
    if (p > last_archive && p > 600) break;
    Task_msg* m = Offl_reply_msg(t, o.src, o.dst, o.conn_class);
    if (p <= 600) {
      if (page_pidx >= 0) std::memcpy(m->data, Db_storage(page_pidx) + size_t(p - 1) * MSG_DATA_SIZE, MSG_DATA_SIZE);
    } else if (!Arcpage_get(m->data, p)) {
      // An archive page that cannot be fetched is sent as all 0xFF, so its transaction number
      // still arrives.
      std::memset(m->data, 0xFF, MSG_DATA_SIZE);
    }
    m->length = MSG_DATA_SIZE;
    Trace82("Sending READHIST trans %d (page %d)\n", t, p);
    Route_task_msg(m);
  }
}

void Run74_test(char* cursor, Run74_out& o) {
  char* word = Next_word(&cursor);
  Upper_in_place(word);
  char text[120];
  std::snprintf(text, sizeof text, "%s:%s", "TEST", word);
  Run74_append(o, text);
  for (int i = 0; i < 5; i++) Next_word(&cursor);
  if (std::strcmp(word, "VIEW") != 0) {
    Run74_append(o, " Bad RUN74 TEST subcommand\n");
    return;
  }
  // The hook is optional; without it the buffer is shown as empty.
  const char* view = Remote_shell.view_output ? Remote_shell.view_output() : "";
  const int len = int(std::strlen(view));
  std::snprintf(text, sizeof text, "***** %d View Output buffer (len=%d) *****\n", 0xFF, len);
  Run74_append(o, text);
  int pos = 0;
  // Each round sends what is gathered and puts the next chunk straight into the final message, so
  // the last chunk leaves with that message. A view of 2 * OUT_MAX + 10 characters goes out as the
  // heading, two full parts and 10 characters at the end. The number limit keeps parts clear of
  // 0xFE and 0xFF.
  while (pos < len && o.trans_no <= 253) {
    Run74_send_part(o);
    const int n = len - pos < OUT_MAX ? len - pos : OUT_MAX;
    std::memcpy(o.final_msg->data, view + pos, size_t(n));
    o.out_len = n;
    pos += n;
  }
}

void Run74_command(Task_msg* m) {
  Swap_addresses(m);
  const int cls = Msg_conn_class(m);
  char cmdline[MSG_DATA_SIZE + 1] = {};
  const int n = m->length > OUT_MAX ? OUT_MAX : m->length;
  // Copied out first because the reply text will overwrite m->data. At most OUT_MAX bytes are
  // taken, so the zeroed array keeps its closing NUL.
  std::memcpy(cmdline, m->data, size_t(n));
  m->function_code = FC_REMOTE_COMMAND_OUTPUT;
  m->answer_code = ANSWER_REQUEST;
  m->code = 0xFF;
  m->length = 0;
  m->flags = uint8_t(cls << 6 | 1);
  Run74_out o{m, 0, m->source, m->destination, cls, 0, false};
  // Sent before the command runs and before its first word is upper-cased, so the peer gets back
  // the line as received.
  Task_msg* echo = Offl_reply_msg(0xFE, o.src, o.dst, cls);
  const int l = int(std::strlen(cmdline));
  std::memcpy(echo->data, cmdline, size_t(l) + 1);
  echo->length = uint16_t(l + 1);
  Route_task_msg(echo);
  char* cursor = cmdline;
  char* word = Next_word(&cursor);
  Upper_in_place(word);
  if (!std::strcmp(word, "FILECMD")) {
    Filecmd_execute(cursor, o);
  } else if (!std::strcmp(word, "READHIST")) {
    Readhist(cursor, o);
  } else if (!std::strcmp(word, "TEST")) {
    Run74_test(cursor, o);
  } else {
    char text[120];
    std::snprintf(text, sizeof text, "%s: Bad RUN74 command\n", word);
    Run74_append(o, text);
  }
  // The length counts the closing NUL; a command that left no text ends with an empty message.
  m->length = uint16_t(o.out_len ? o.out_len + 1 : 0);
  if (o.out_len) m->data[o.out_len] = 0;
}

void Offl_send_reply(Task_msg* m, int fc, int length) {
  Swap_addresses(m);
  // Must follow the swap, which moves the requester's address into the destination.
  m->source = uint16_t(this_unit_addr * 256 + OFFL);
  m->function_code = uint16_t(fc);
  m->answer_code = 0;
  m->length = uint16_t(length);
  Count_msg_received(OFFL);
  Route_task_msg(m);
}

// Oldest sample time of point n over its RAM page and the archive pages linked behind it.
uint32_t Oldest_time(int n, const uint8_t* trailer) {
  uint32_t oldest = Get32(trailer + 4);
  const uint32_t created = Get32(trailer);
  int prev = Get16(trailer + 14);
  const int last_archive = 2000 + Max_archive_pages();
  uint32_t prev_oldest = oldest, prev_newest = Get32(trailer + 8);
  // A link is followed while the older page has the same point and creation time and both its
  // times are strictly earlier. A page since reused for other data fails this and ends the chain.
  // The guard bounds the number of reads.
  for (int guard = 0; prev >= 2001 && prev <= last_archive && guard < 20000; guard++) {
    uint8_t h[16];
    if (!Archead_get(h, prev)) break;
    if (Get16(h + 12) != n || Get32(h) != created || Get32(h + 4) >= prev_oldest || Get32(h + 8) >= prev_newest) break;
    oldest = prev_oldest = Get32(h + 4);
    prev_newest = Get32(h + 8);
    prev = Get16(h + 14);
  }
  return oldest;
}

void Offl_point_list(Task_msg* m) {
  // The reply resumes after this point number, so a long list can be fetched in several requests;
  // a request without it starts at point 1.
  const int start = m->length >= 2 ? Get16(m->data) : 0;
  const int page_pidx = Db_pidx(hist_dram_page);
  int total = 0;
  for (int n = start + 1; n <= 600 && total <= 480 && page_pidx >= 0; n++) {
    if (Db_getval(hist_ldp_create_time, n) == 0) continue;
    const uint8_t* page = Db_storage(page_pidx) + size_t(n - 1) * MSG_DATA_SIZE;
    const uint8_t* trailer = page + 512;
    // The RAM page does not carry this point's number, so its times belong to something else.
    if (Get16(trailer + 12) != n) continue;
    const uint32_t oldest = Oldest_time(n, trailer);
    if (oldest == 0) continue;
    char name[200] = {};
    uint8_t args[3] = {};
    for (int k = 0; k < 3; k++) args[k] = uint8_t(Db_getval(hist_ldp_param_args, n, k + 1));
    const int node_type = Db_getval(hist_ldp_node_type, n);
    Format_datapoint_name(name, node_type, Db_getval(hist_ldp_param_num, n), args);
    const int nl = int(strnlen(name, 100));
    // An entry is 20 fixed bytes plus the name and its NUL, so an 11-character name takes 32. One
    // that does not fit ends the reply, to be listed first by a request starting after the last
    // point sent.
    if (total + 20 + nl + 1 > MSG_DATA_SIZE) break;
    uint8_t* e = m->data + total;
    std::memset(e, 0, 20);
    Put32(e, oldest);
    Put32(e + 4, Get32(trailer + 8));
    Put16(e + 8, uint32_t(n));
    e[10] = uint8_t(node_type);
    e[11] = uint8_t(Db_getval(hist_ldp_data_type, n));
    e[12] = uint8_t(Db_getval(hist_ldp_param_type, n));
    e[13] = uint8_t(Db_getval(hist_ldp_samp_rate, n));
    Bdpt bp;
    Bdpt_decode(&bp, node_type, args[0]);
    e[14] = bp.point;
    e[15] = bp.module;
    e[17] = bp.addr;
    std::memcpy(e + 20, name, size_t(nl) + 1);
    total += 20 + nl + 1;
  }
  Offl_send_reply(m, FC_POINT_LIST_REPLY, total);
}

void Page_read(Task_msg* m) {
  // A request shorter than 16 bytes gets point 0, which fails the range test and leads to the
  // short "not found" reply.
  const int n = m->length >= 16 ? Get16(m->data + 12) : 0;
  const uint32_t window = m->length >= 16 ? Get32(m->data + 4) : 0, wanted = m->length >= 16 ? Get32(m->data + 8) : 0;
  const int start = m->length >= 16 ? Get16(m->data + 14) : 0xFFFE;
  int found = 0;
  if (n >= 1 && n <= 600 && Db_getval(hist_ldp_create_time, n) != 0) {
    static constexpr uint32_t kRateSecs[] = {0, 5, 30, 60, 300, 600, 900, 1800, 3600};
    const int rate = Db_getval(hist_ldp_samp_rate, n);
    const uint32_t s = rate >= 1 && rate <= 8 ? kRateSecs[rate] : 60;
    // Reaches back one sample interval without going below zero: window 1000 at 60 seconds gives
    // 941, window 30 gives 1.
    const uint32_t from = window < s ? 1 : window - s + 1;
    Put16(m->data + 512 + 12, 0);
    found = Hist_find_page(m->data, start, n, from, wanted);
  }
  if (!found) {
    Put16(m->data, uint32_t(n));
    Offl_send_reply(m, FC_PAGE_READ_REPLY, 2);
    return;
  }
  const int prev = Get16(m->data + 512 + 14);
  bool keep = false;
  if (prev >= 2001 && prev <= 2000 + Max_archive_pages()) {
    uint8_t h[16];
    keep = Archead_get(h, prev) && Get16(h + 12) == n && Get32(h) == Get32(m->data + 512) &&
           Get32(h + 4) < Get32(m->data + 512 + 4) && Get32(h + 8) < Get32(m->data + 512 + 8);
  }
  // The link to the older page is kept if that page passes the same tests as in Oldest_time;
  // otherwise it is cut, so the reader does not follow it into another point's data.
  if (!keep) Put16(m->data + 512 + 14, 0xFFFF);
  Offl_send_reply(m, FC_PAGE_READ_REPLY, MSG_DATA_SIZE);
}
}  // namespace

void Run74_send_part(Run74_out& o) {
  Task_msg* part = Offl_reply_msg(o.trans_no++, o.src, o.dst, o.conn_class);
  std::memcpy(part->data, o.final_msg->data, size_t(o.out_len));
  part->data[o.out_len] = 0;
  part->length = uint16_t(o.out_len + 1);
  Route_task_msg(part);
  o.out_len = 0;
}

bool Run74_append(Run74_out& o, const char* line) {
  if (o.full) return false;
  const int l = int(std::strlen(line));
  if (o.out_len + l > OUT_MAX) {
    // A part is sent if a number below 254 is left and the line fits an empty message. Otherwise
    // the limit text is added, overwriting the tail if needed: it has 37 characters, so with 10
    // free the last 27 gathered are replaced. After that every append is refused.
    if (o.trans_no < 254 && l <= OUT_MAX) {
      Run74_send_part(o);
    } else {
      static const char kLimit[] = "\n*** Error: reached output limit ***\n";
      const int k = int(sizeof kLimit) - 1;
      const int at = o.out_len + k <= OUT_MAX ? o.out_len : OUT_MAX - k;
      std::memcpy(o.final_msg->data + at, kLimit, size_t(k));
      o.out_len = at + k;
      o.full = true;
      return false;
    }
  }
  std::memcpy(o.final_msg->data + o.out_len, line, size_t(l));
  o.out_len += l;
  return true;
}

int Offl_task(Task_msg* m) {
  Stamp_task_entry(OFFL);
  if (m->type != MSG_TASK) {
    Release_buffer(m, OFFL);
    return 0;
  }
  switch (m->function_code) {
    case FC_REMOTE_COMMAND:
      // This handler does not route m itself; doing it here puts the final message behind all its
      // parts. The two history handlers route their own reply.
      Run74_command(m);
      Count_msg_received(OFFL);
      Route_task_msg(m);
      return 0;
    case FC_POINT_LIST: Offl_point_list(m); return 0;
    case FC_PAGE_READ: Page_read(m); return 0;
    default:
      Release_buffer(m, OFFL);
      return 0;
  }
}
