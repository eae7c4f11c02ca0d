// The request path of the XML command interface: one value of the form variable xml in, one HTTP
// reply out (parse, dispatch, serialise, compress, or the error reply).
#include "http/HTTP.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <new>
#include <system_error>
#include <thread>
#include <string_view>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>

#include "kernel/KERN-TEXT.h"
#include "xml/XML-SYS.h"
#include "xml/XML.h"
#include "xml/XML-SLICED.h"
#include "xml/tree/XTREE.h"


size_t Xml_max_request_bytes = 1u << 20;
void (*Xml_debug_sink)(const char* line) = nullptr;
uint8_t* Xml_line_records = nullptr;
uint8_t* Xml_list_items = nullptr;
uint8_t* Xml_info_buffer = nullptr;


namespace {
constexpr size_t Line_records_size = 401 * 368;
constexpr size_t List_items_size = 5121000;
constexpr size_t Info_buffer_size = 9292;
constexpr int Raw_reply_max = 0x40000;

void append(Xml_conn* conn, const char* s, size_t n) { conn->out.append(s, n); }

// The deflate state of the thread that answers requests: set up on its first compressed reply and
// reset for each one after. Setting one up allocates and clears about 270 KB, which cost far more
// than compressing a reply of a few kilobytes (the freed blocks went back to the system each time).
// A reset state writes the same bytes as a new one.
struct Reply_deflater {
  z_stream zs{};
  bool ready = false;
  ~Reply_deflater() {
    if (ready) deflateEnd(&zs);
    std::free(out);
  }
  // Z_OK with the state ready for a new stream, or zlib's code of the failed set-up.
  int start() {
    if (ready) return deflateReset(&zs);
    zs = z_stream{};
    int r = deflateInit2(&zs, 1, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    ready = r == Z_OK;
    return r;
  }
  // Gives the state up after a failure, so the next reply starts from a new one.
  void drop() {
    if (ready) deflateEnd(&zs);
    ready = false;
  }
  // The output buffer, kept from reply to reply and grown to the largest one; nullptr when it
  // cannot grow to n bytes.
  unsigned char* output(size_t n) {
    if (n > out_size) {
      std::free(out);
      out = static_cast<unsigned char*>(std::malloc(n));
      out_size = out ? n : 0;
    }
    return out;
  }
  unsigned char* out = nullptr;
  size_t out_size = 0;
  Reply_deflater() = default;
  Reply_deflater(const Reply_deflater&) = delete;
  Reply_deflater& operator=(const Reply_deflater&) = delete;
};
thread_local Reply_deflater reply_deflater;

// The blocks long replies are written into (Xml_to_block_sliced), kept from reply to reply: the
// main loop takes one, the worker that compresses it gives it back. A few are kept (more are freed
// as they come back), the largest first out.
std::mutex text_blocks_lock;
// A plain array (never destroyed at exit): the kept blocks stay reachable to the end.
constexpr size_t Text_blocks_kept = 4;
Xml_conn::Text_block text_blocks[Text_blocks_kept];
size_t text_blocks_count = 0;

Xml_conn::Text_block Take_text_block() {
  std::lock_guard<std::mutex> hold(text_blocks_lock);
  if (text_blocks_count == 0) return {};
  size_t largest = 0;
  for (size_t i = 1; i < text_blocks_count; i++)
    if (text_blocks[i].cap > text_blocks[largest].cap) largest = i;
  Xml_conn::Text_block b = text_blocks[largest];
  text_blocks[largest] = text_blocks[--text_blocks_count];
  text_blocks[text_blocks_count] = {};
  b.len = 0;
  return b;
}

void Give_text_block(Xml_conn::Text_block* b) {
  if (!b->text) return;
  {
    std::lock_guard<std::mutex> hold(text_blocks_lock);
    if (text_blocks_count < Text_blocks_kept) {
      text_blocks[text_blocks_count++] = *b;
      *b = {};
      return;
    }
  }
  std::free(b->text);
  *b = {};
}
constexpr size_t Deflate_piece = 64 * 1024;   // about 0.15 ms of deflating at level 1

// Compresses L bytes with the gzip wrapper at level 1 into the thread's kept buffer of at least
// 1.1 L + 14 bytes and sends the result; falls back to the plain text when zlib runs out
// of memory. A client that does not accept gzip gets the plain text. 0, or the XML error code of a
// failed compression (nothing sent then; the caller answers it): this touches no shared state, so
// a web server worker may run it.
int compress_and_send_code(Xml_conn* conn, const char* text, size_t L) {
  if (!conn->accepts_gzip) {
    Xml_send_reply(conn, text, static_cast<int>(L), false);
    return 0;
  }
  size_t B = static_cast<size_t>(std::ceil(static_cast<double>(L) * 1.1)) + 14;
  Reply_deflater& d = reply_deflater;
  unsigned char* buf = d.output(B);
  if (!buf) return 0;  // nothing is written for this request
  int r = d.start();
  if (r == Z_OK) {
    z_stream& zs = d.zs;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text));
    zs.next_out = buf;
    zs.avail_out = static_cast<uInt>(B);
    // A long text goes in a piece at a time, the processor offered to the other threads between
    // pieces: a thread woken for a short request on this processor (the worker of a reply the
    // main loop finished, the main loop itself) then waits for one piece, a fraction of a
    // millisecond, not for the scheduler's whole slice of this thread, several milliseconds.
    size_t left = L;
    while (left > Deflate_piece && r == Z_OK) {
      zs.avail_in = static_cast<uInt>(Deflate_piece);
      left -= Deflate_piece;
      r = deflate(&zs, Z_NO_FLUSH);
      sched_yield();
    }
    zs.avail_in = static_cast<uInt>(left);
    if (r == Z_OK) r = deflate(&zs, Z_FINISH);
    r = (r == Z_STREAM_END) ? Z_OK : (r == Z_OK || r == Z_BUF_ERROR) ? Z_BUF_ERROR : r;
    size_t out = zs.total_out;
    if (r == Z_OK) {
      Xml_send_reply(conn, reinterpret_cast<const char*>(buf), static_cast<int>(out), true);
      return 0;
    }
  }
  d.drop();
  if (r == Z_MEM_ERROR) {
    Xml_send_reply(conn, text, static_cast<int>(L), false);
    return 0;
  }
  return 8;
}

// The error reply of code, without the request path's shared status.
void send_error_code(Xml_conn* conn, int code) {
  char buf[200];
  int n = std::snprintf(buf, sizeof buf, "<?xml version=\"1.0\" encoding=\"utf-8\"?><resp error=\"%d\">%s</resp>",
                        code, Xml_error_message(code));
  Xml_send_reply(conn, buf, n, false);
}

void compress_and_send(Xml_conn* conn, const char* text, size_t L) {
  if (int code = compress_and_send_code(conn, text, L)) send_error_code(conn, code);
}

// The actions that only read: the ones a request may run that did not come as a POST with a form
// body. Every other action changes something (the database, files, tasks, a query, the failed
// log-ins of getauth) and must be posted, so that no image tag or text body of another site's page
// runs it. In the order of strcmp.
constexpr const char* Read_actions[] = {
    "alarm_detail", "alarm_detail_group", "alarm_summary", "check_db_upload_status", "check_update_status", "get_list",
    "get_users", "read_alarm_relays", "read_branch", "read_circuit", "read_condenser", "read_cs_device_value",
    "read_database_parms", "read_date_time", "read_device", "read_device_alarms", "read_device_group",
    "read_device_history_cfg", "read_device_params", "read_device_schedules", "read_device_summary",
    "read_device_type_drive", "read_device_type_evap", "read_device_type_hvac", "read_device_type_meter",
    "read_device_type_rack", "read_device_value", "read_devices", "read_directory", "read_dyn_list_info",
    "read_edf_copy_status", "read_ffs_files", "read_ftp_status", "read_generic", "read_generic_alarms", "read_history",
    "read_history_cfg", "read_holidays", "read_hvac", "read_hvac_service", "read_hvac_unit", "read_hvacs", "read_info",
    "read_input", "read_inputs", "read_lighting", "read_lighting_zone", "read_list", "read_menu_groups", "read_meter",
    "read_meters", "read_misc", "read_monitor", "read_monitor_detail", "read_monitor_history_cfg",
    "read_monitor_summary", "read_others", "read_parm_info", "read_parm_versions", "read_phrase_list",
    "read_points_oi", "read_points_ro", "read_points_si", "read_points_vo", "read_query_data", "read_query_status",
    "read_refrigeration", "read_relay", "read_relays", "read_schedule", "read_sensor", "read_sensors",
    "read_shed_level", "read_shed_meter", "read_software", "read_status", "read_store_schedule", "read_suction_group",
    "read_sys_notes", "read_system", "read_system_status", "read_table", "read_units", "read_val", "read_value",
    "read_var_out", "read_var_outs", "read_viz_file", "read_viz_value", "read_webversion", "schedule_detail",
    "schedule_summary", "sim_read_task", "win_loaddatabase",
};

static_assert(std::is_sorted(std::begin(Read_actions), std::end(Read_actions),
                             [](const char* a, const char* b) { return std::string_view(a) < std::string_view(b); }));

bool is_read_action(const char* action) {
  return action && std::binary_search(std::begin(Read_actions), std::end(Read_actions), action,
                                      [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

// Whether a request may put text that is not well-formed UTF-8 into its reply: bytes that are not
// (raw, or UTF-16 input), or a character reference, which may stand for a lone surrogate. Every
// other text of a reply is UTF-8 by construction, so only a reply to such a request is checked.
bool may_carry_bad_utf8(const char* text, size_t len) {
  return memmem(text, len, "&#", 2) || !Utf8_is_well_formed(text, len);
}
}  // namespace

void Xml_send_raw_reply(Xml_conn* conn, int result) {
  Xml_raw_reply_rec raw = Xml_raw_reply;
  Xml_raw_reply = Xml_raw_reply_rec{nullptr, 0, 0};
  if (!result || raw.length == -1 || !raw.data) return;
  if (raw.length > Raw_reply_max) {
    Xml_status = 1;
    Xml_send_error(conn);
    return;
  }
  size_t L = static_cast<size_t>(raw.length);
  if (raw.mode == 2 || (raw.mode == 0 && L > 1024)) compress_and_send(conn, raw.data, L);
  else Xml_send_reply(conn, raw.data, static_cast<int>(L), false);
}
int Path_backslash_to_slash(char* path) {
  int n = static_cast<int>(std::strlen(path));
  for (int i = 0; i + 1 < n; i++)
    if (path[i] == '\\') path[i] = '/';
  return n - 1;
}

void Xml_debug_memory(int code) {
  if (!Xml_debug_sink) return;
  char line[120];
  if (code == 0)
    std::snprintf(line, sizeof line, "This is the ---ENDING--- of get_xml_data: Memory allocated: %ld\n", Xml_block_count());
  else if (code == 0xFF)
    std::snprintf(line, sizeof line, "Mismatch from startsize to endsize\n");
  else
    std::snprintf(line, sizeof line, "This is the ERROR-ENDING--- of get_xml_data: Memory allocated: %ld\n", Xml_block_count());
  Xml_debug_sink(line);
}

int Xml_write_http_header(Xml_conn* conn, int length, bool gzip) {
  char h[200];
  int n = std::snprintf(h, sizeof h, "%sContent-Length: %d \r\n\r\n",
                        gzip ? "HTTP/1.1 200 OK\r\nServer: Windows Web Server\r\nConnection: close\r\nContent-Encoding: gzip\r\n"
                             : "HTTP/1.1 200 OK\r\nConnection: close\r\nServer: Windows Web Server\r\n",
                        length);
  append(conn, h, n);
  return n;
}

int Xml_send_reply(Xml_conn* conn, const char* body, int length, bool gzip) {
  int n = Xml_write_http_header(conn, length, gzip);
  append(conn, body, length);
  return n + length;
}

int Xml_send_error(Xml_conn* conn) {
  size_t before = conn->out.size();
  send_error_code(conn, Xml_status);
  Xml_status = 0;
  return static_cast<int>(conn->out.size() - before);
}

namespace {
// Long replies are deflated by threads of their own that run at a lower priority (nice
// Deflate_nice) than the threads that answer requests: the main loop, the workers and the front
// then take the server's processors from them as soon as a short request wakes them, instead of
// waiting for a deflating worker's turn. A worker hands its connection's text over and waits for
// the reply; the connection stays the worker's all along. When no such thread can be started the
// worker deflates the text itself.
constexpr int Deflate_threads = 2;
constexpr int Deflate_nice = 10;

struct Deflate_job {
  Xml_conn* conn;
  bool done = false;
  bool failed = false;  // memory ran out: nothing was sent
};

class Reply_compressors {
 public:
  // Deflates and sends conn's deferred text on a compressing thread and returns once it is done:
  // 1, or 0 (nothing done) when no such thread runs, or -1 when memory ran out (nothing sent).
  int run(Xml_conn* conn) {
    Deflate_job job{conn};
    std::unique_lock<std::mutex> hold(lock_);
    if (!start_locked()) return 0;
    jobs_.push_back(&job);
    hold.unlock();
    work_.notify_one();
    hold.lock();
    done_.wait(hold, [&] { return job.done; });
    return job.failed ? -1 : 1;
  }

 private:
  // REQUIRES lock_ held.
  bool start_locked() {
    if (started_ < Deflate_threads && !failed_) {
      try {
        std::thread(&Reply_compressors::serve, this).detach();
        started_++;
      } catch (const std::system_error&) {
        failed_ = true;
      }
    }
    return started_ > 0;
  }
  void serve() {
    // Deflate_nice below the program's own priority (a thread may always lower its own).
    const id_t self = static_cast<id_t>(::gettid());
    errno = 0;
    int nice = ::getpriority(PRIO_PROCESS, self);
    if (errno) nice = 0;
    ::setpriority(PRIO_PROCESS, self, std::min(19, nice + Deflate_nice));
    ::pthread_setname_np(::pthread_self(), "xml-deflate");
    for (;;) {
      std::unique_lock<std::mutex> hold(lock_);
      work_.wait(hold, [&] { return !jobs_.empty(); });
      Deflate_job* job = jobs_.front();
      jobs_.pop_front();
      hold.unlock();
      Xml_conn* conn = job->conn;
      bool failed = false;
      try {
        compress_and_send(conn, conn->deferred.text, conn->deferred.len);
      } catch (const std::bad_alloc&) {
        conn->out.clear();
        failed = true;
      }
      hold.lock();
      job->failed = failed;
      job->done = true;
      hold.unlock();
      done_.notify_all();
    }
  }
  std::mutex lock_;
  std::condition_variable work_, done_;
  std::deque<Deflate_job*> jobs_;
  int started_ = 0;
  bool failed_ = false;
};
// Never destroyed: its threads wait for work to the program's end.
Reply_compressors& reply_compressors = *new Reply_compressors;
}  // namespace

void Xml_finish_deferred(Xml_conn* conn) {
  if (!conn->deferred.text) return;
  if (conn->deferred.len) {
    const int r = reply_compressors.run(conn);
    if (r == 0) compress_and_send(conn, conn->deferred.text, conn->deferred.len);
    else if (r < 0) send_error_code(conn, 7);  // memory overflow
  }
  Give_text_block(&conn->deferred);
}

Xml_conn::~Xml_conn() { Give_text_block(&deferred); }

void Xml_alloc_pools() {
  Xml_clear_screen_state();
  if (!Xml_line_records) Xml_line_records = static_cast<uint8_t*>(Xml_malloc(Line_records_size));
  if (!Xml_list_items) Xml_list_items = static_cast<uint8_t*>(Xml_malloc(List_items_size));
  if (!Xml_info_buffer) Xml_info_buffer = static_cast<uint8_t*>(Xml_malloc(Info_buffer_size));
}

void Xml_free_pools() {
  Xml_free(Xml_line_records);
  Xml_free(Xml_list_items);
  Xml_free(Xml_info_buffer);
  Xml_line_records = Xml_list_items = Xml_info_buffer = nullptr;
}

void Xml_handle_request(const char* xml, size_t len, bool too_large, Xml_conn* conn) {
  Xml_init_tables();
  // Nothing of an earlier request survives into this one.
  Xml_status = 0;
  if (Xml_reply_root) {
    Xml_free_tree(Xml_reply_root);
    Xml_reply_root = nullptr;
  }
  Xml_raw_reply = Xml_raw_reply_rec{nullptr, 0, 0};
  Xml_clear_all_slots(&Xml_request_slots);

  if (too_large) {
    Xml_status = 13;
    Xml_send_error(conn);
    return;
  }
  long start = Xml_block_count();
  if (!xml) return;
  if (len == 0) {
    Xml_debug_memory(1);
    return;
  }
  const bool check_utf8 = may_carry_bad_utf8(xml, len);
  Xml_root* root = Xml_parse_copy_n(xml, len);
  // A request with a root element that is not well-formed (an element left open, a closing tag
  // that does not match, a tag without its '>', markup after the root) is refused as a parse
  // error: the tree the parser got as far as is not the request the client meant. (A text with
  // no element at all has no root name, refused below.) So is one whose entities or attribute
  // defaults would grow past a small multiple of its own length, not answered with what could be
  // expanded.
  if (!root || root->expansion_cut || (root->err[0] && root->xml.name)) {
    if (root) Xml_free_tree(Xml_of(root));
    Xml_status = 9;
    Xml_send_error(conn);
    Xml_debug_memory(2);
    return;
  }
  Xml_slots* slots = &Xml_request_slots;
  Xml_clear_attr_slots(slots, Xml_common_slots);
  int copied = Xml_get_request_attrs(Xml_of(root), slots);
  Xml_request_options(slots);
  if (!copied || Xml_keyword_id(root->xml.name) < 0) {
    Xml_status = 2;
    Xml_send_error(conn);
    Xml_free_tree(root);
    Xsys_set_display_language(Xml_saved_language);
    Xml_debug_memory(3);
    return;
  }
  // An action that changes something runs only from a POST with a form body.
  if (conn->reads_only && Xml_action_id(Xml_of(root)) >= 0 && !is_read_action(Xml_get_attr(Xml_of(root), "action"))) {
    static const char post_it[] =
        "HTTP/1.1 405 Method Not Allowed\r\nAllow: POST\r\nContent-Type: text/plain\r\nContent-Length: 35\r\n"
        "Connection: close\r\n\r\npost it as a form (xml=<request>)\r\n";
    conn->out.append(post_it, sizeof post_it - 1);
    Xml_free_tree(root);
    Xsys_set_display_language(Xml_saved_language);
    Xml_debug_memory(3);
    return;
  }
  // The reply is built into the request's tree; what the handlers add comes from its arena (the
  // heap when that cannot be had).
  Xml_use_arena(root);
  root->xml.name = const_cast<char*>("resp");  // the old name lay inside the parsed copy
  // The reply root's `error` is the handler's: one sent by the client is not echoed.
  Xml_set_attr(Xml_of(root), "error", nullptr);
  const char* c = Xml_get_attr(Xml_of(root), "compress");
  bool compress = !c || c[0] == '1';

  int result = Xml_dispatch(Xml_of(root), slots, &Xml_raw_reply);

  Xml_node* tree = Xml_of(root);
  if (Xml_reply_root) {
    Xml_free_tree(root);
    tree = Xml_of(Xml_reply_root);
    Xml_reply_root = nullptr;
  }
  Xsys_set_display_language(Xml_saved_language);

  if (Xml_raw_reply.length != 0) {
    Xml_free_tree(tree);
    Xml_send_raw_reply(conn, result);
    return;
  }
  if (!result) {
    if (!Xml_status) Xml_status = 10;
    Xml_send_error(conn);
    Xml_free_tree(tree);
    Xml_debug_memory(4);
    return;
  }
  // A long tree read gives the loop back while it takes the credentials out, while it writes its
  // reply, while it frees its tree and while it hands the text on.
  const char* action = Xml_get_attr(tree, "action");
  const bool long_read = action && (std::strcmp(action, "read_branch") == 0 || std::strcmp(action, "read_system") == 0);
  if (long_read) {
    Xt_sliced_read sliced;
    Xml_strip_credentials_sliced(reinterpret_cast<Xml_root*>(tree), Xt_slice_point);
  } else {
    Xml_strip_credentials(reinterpret_cast<Xml_root*>(tree));
  }
  // A request that succeeded is answered with error 0 on its root. A handler may answer an error
  // there (the load-shed actions) and it is kept, except under read_branch: its root is the walk's
  // request element, and an error the walk left on it (a leaf, an unknown code) is answered as 0.
  if (!Xml_get_attr(tree, "error") || (action && std::strcmp(action, "read_branch") == 0))
    Xml_set_attr(tree, "error", "0");
  auto slice_point = [long_read] {
    if (!long_read) return;
    Xt_sliced_read sliced;
    Xt_slice_point();
  };
  slice_point();
  char* text;
  // A long read's text goes into a kept block (see Take_text_block), which a deferred reply hands
  // to the worker as it is.
  Xml_conn::Text_block block;
  if (long_read) {
    Xt_sliced_read sliced;
    block = Take_text_block();
    text = block.text = Xml_to_block_sliced(tree, Xt_slice_point, block.text, &block.cap, &block.len);
  } else {
    text = Xml_to_string(tree);
  }
  slice_point();
  if (long_read) {
    Xt_sliced_read sliced;
    Xml_free_tree_sliced(tree, Xt_slice_point);
  } else {
    Xml_free_tree(tree);
  }
  slice_point();
  if (!text) {
    Xml_status = 5;
    Xml_send_error(conn);
    Xml_debug_memory(5);
    return;
  }
  size_t L = long_read ? block.len : std::strlen(text);
  // The text's own block goes where it came from.
  auto release = [&](char* t) {
    if (t == block.text) Give_text_block(&block);
    else Xml_free(t);
  };
  // The reply is declared UTF-8: bytes from the request that are not (raw or from a character
  // reference such as a lone surrogate) go out as U+FFFD.
  if (check_utf8 && !Utf8_is_well_formed(text, L)) {
    char* clean = static_cast<char*>(Xml_malloc(3 * L + 1));
    if (!clean) {
      release(text);
      Xml_status = 7;
      Xml_send_error(conn);
      return;
    }
    size_t m = Utf8_replace_invalid(text, L, clean);
    clean[m] = '\0';
    release(text);
    text = clean;
    L = m;
  }
  if (L > Xsys_web_max_xml_size()) Xsys_store_web_max_xml_size(static_cast<uint32_t>(L));
  if (L > 1024 && compress && conn->defer_compression && conn->accepts_gzip) {
    // Compressed by the worker (Xml_finish_deferred): a kept block goes to it as it is, any other
    // text is copied into one.
    Give_text_block(&conn->deferred);
    if (text == block.text) {
      conn->deferred = block;
      block = {};
    } else {
      Xml_conn::Text_block b = Take_text_block();
      if (b.cap < L + 1) {
        char* grown = static_cast<char*>(std::realloc(b.text, L + 1));
        if (grown) b.text = grown, b.cap = L + 1;
      }
      if (b.cap >= L + 1) {
        std::memcpy(b.text, text, L + 1);
        b.len = L;
        conn->deferred = b;
      } else {
        Give_text_block(&b);
        compress_and_send(conn, text, L);
      }
      release(text);
    }
  } else if (L > 1024 && compress) {
    compress_and_send(conn, text, L);
    release(text);
  } else {
    Xml_send_reply(conn, text, static_cast<int>(L), false);
    release(text);
    if (Xml_block_count() != start) Xml_debug_memory(0xFF);
  }
  Xml_debug_memory(0);
}

