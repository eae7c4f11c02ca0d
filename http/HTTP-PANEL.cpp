// The operator panel in a browser: the display's latest frame as PNG, its frame number for the
// page's refresh, and the keys the page sends, posted to the main loop like every other input.
//
//   GET  /panel/frame.png   the frame (no caching)
//   GET  /panel/state       the frame number and, on a second line, the count of the display's
//                           error beeps; with ?after=<n> it answers once the frame number differs
//                           from n (or, with &beeps=<b>, the count from b; or after Frame_wait_ms),
//                           so the page sees a new frame or sounds a beep as soon as there is one
//   POST /panel/key         k=<panel key code> (the page's keypad: the panel's own keys, always
//                           passed) or key=<browser key name> with shift, ctrl and numpad 0/1 (the
//                           keyboard, mapped by the display's key map and passed by the display
//                           style: every key in the desktop style, only the panel's keys in the
//                           panel's display modes; a character only when the display's character
//                           set has it as a typeable character of the display's language); or
//                           click=left|right with row (0..23), col (0..39) and shift: a pointer
//                           click on the display, in the desktop style only
//   Every key acts with the log-on at the panel of the session that sent it (each session has its
//   own, Mmi/MMI-EXT.h). A key is answered once the operator task has acted on it (or after
//   Key_wait_ms): the page sends its keys one at a time, so what it shows after a key's answer is
//   that key's doing, even while the operator task holds its keys back (it waits half a second
//   after each answer of a networked controller).
//   POST /panel/close       the page is closing: an edit left open on the display ends, so the
//                           next page shows the stored value and not the typed one
#include <civetweb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "http/HTTP.h"
#include "Mmi/MMI-EXT.h"
#include "Mmi/MMI-KEYPLACE.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"

namespace {

int Send_plain(mg_connection* mc, int status, const char* type, const std::string& body) {
  mg_printf(mc,
            "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %zu\r\nCache-Control: no-store\r\n"
            "Connection: close\r\n\r\n",
            status, status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request", type, body.size());
  mg_write(mc, body.data(), body.size());
  return status;
}

int Frame(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  std::string png;
  uint64_t serial = 0;
  if (!Port_lcd_png(&png, &serial)) return Send_plain(mc, 404, "text/plain", "no frame\n");
  return Send_plain(mc, 200, "image/png", png);
}

// A waiting request holds one of the embedded server's few workers, so at most a quarter of them
// wait at once; past that a request answers at once and the page asks again a little later. A
// wait is short enough that the page still counts as open (a request at least every 3 s).
constexpr int Frame_wait_ms = 2000;
std::atomic<int> frame_waiters{0};
int frame_waiters_max = 1;

int Http_panel_state(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  Http_note_page_request();
  uint64_t now = Port_lcd_serial();
  const mg_request_info* ri = mg_get_request_info(mc);
  char after[24];
  const char* q = ri->query_string;
  if (q && mg_get_var(q, std::strlen(q), "after", after, sizeof after) > 0) {
    char* end = nullptr;
    unsigned long long seen = std::strtoull(after, &end, 10);
    char beeps[24];
    uint64_t beeps_seen = UINT64_MAX;
    if (mg_get_var(q, std::strlen(q), "beeps", beeps, sizeof beeps) > 0) {
      char* b_end = nullptr;
      const unsigned long long b = std::strtoull(beeps, &b_end, 10);
      if (b_end && !*b_end) beeps_seen = b;
    }
    if (end && !*end && seen == now && (beeps_seen == UINT64_MAX || beeps_seen == Port_lcd_beeps())) {
      if (frame_waiters.fetch_add(1) < frame_waiters_max) {
        now = Port_lcd_wait(seen, Frame_wait_ms, beeps_seen);
        Http_note_page_request();
      }
      frame_waiters.fetch_sub(1);
    }
  }
  char text[48];
  std::snprintf(text, sizeof text, "%llu\n%llu\n", static_cast<unsigned long long>(now),
                static_cast<unsigned long long>(Port_lcd_beeps()));
  return Send_plain(mc, 200, "text/plain", text);
}

// A form variable as text ("" when absent).
std::string Var(const std::string& body, const char* name) {
  char value[64];
  int n = mg_get_var(body.data(), body.size(), name, value, sizeof value);
  return n > 0 ? std::string(value, size_t(n)) : std::string();
}

// A whole decimal number within [low, high].
bool Parse_number(const std::string& text, long low, long high, int* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (!end || *end || v < low || v > high) return false;
  *out = int(v);
  return true;
}

// The character a key name stands for when it is one character (UTF-8), else 0.
uint32_t Typed_character(const std::string& name) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(name.c_str());
  if (name.size() == 1) return p[0];
  if (name.size() == 2 && (p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) return uint32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
  if (name.size() == 3 && (p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80)
    return uint32_t(p[0] & 0x0F) << 12 | uint32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
  return 0;
}

// Whether the display's character set has the byte as a typeable character of the display's
// language: its language mask has the language and it is no character drawn as a blank (but the
// blank itself). Main thread.
bool Typeable_byte(uint8_t b) {
  const int lang = Check_language(Mmi_display_language);
  const Char_info& ci = char_info[b];
  if (!(ci.lang_mask >> lang & 1)) return false;
  return b == ' ' || (ci.cls == 2 && ci.unicode[lang_info[lang].group] != 0x20);
}

// The display's byte of a character in the code page of the display's language, when it has one
// that can be typed; -1 otherwise. Main thread.
int Display_byte_of(uint32_t u) {
  const int group = lang_info[Check_language(Mmi_display_language)].group;
  for (int b = 32; b < 256; b++)
    if (char_info[size_t(b)].cls == 2 && char_info[size_t(b)].unicode[group] == u && Typeable_byte(uint8_t(b))) return b;
  return -1;
}

// A key handed to the main loop, answered once the operator task has taken it. `queue` runs on the
// main thread and answers the key's place among the users' keys (0 when no key was queued: a
// character the display has not, a full key queue). A key that is not taken within Key_wait_ms
// (the main loop busy with a long command) is answered all the same; it is still acted on later.
constexpr int Key_wait_ms = 3000;
template <class Queue>
int Post_key(mg_connection* mc, Queue queue) {
  // -1 until the main loop has run the call.
  auto place = std::make_shared<std::atomic<int64_t>>(-1);
  Port_post([place, queue] { place->store(int64_t(queue())); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Key_wait_ms);
  for (;;) {
    const int64_t p = place->load();
    if (p == 0 || (p > 0 && Mmi_panel_user_keys_taken() >= uint64_t(p))) break;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return Send_plain(mc, 200, "text/plain", "ok\n");
}

int Key(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  const mg_request_info* ri = mg_get_request_info(mc);
  if (std::strcmp(ri->request_method, "POST") != 0) return Send_plain(mc, 400, "text/plain", "POST a key\n");
  std::string body;
  char chunk[256];
  for (int n; (n = mg_read(mc, chunk, sizeof chunk)) > 0 && body.size() < 1024;) body.append(chunk, size_t(n));
  // The key acts at the panel with the session's own panel log-on.
  const int user = Web_session_panel_user(mc);
  if (!user) return Send_plain(mc, 200, "text/plain", "ignored\n");
  std::string click = Var(body, "click");
  if (!click.empty()) {
    // Clicks on the display are keys of the desktop style only: the panel's display modes have
    // no pointer.
    if (Ini_records[INI_LCD_STYLE].value != 0) return Send_plain(mc, 200, "text/plain", "ignored\n");
    // The click's cell goes with the pointer key: both are handed to the operator task together.
    int row = -1, col = -1;
    if (!Parse_number(Var(body, "row"), 0, LCD_ROWS - 1, &row) || !Parse_number(Var(body, "col"), 0, LCD_COLS - 1, &col) ||
        (click != "left" && click != "right"))
      return Send_plain(mc, 200, "text/plain", "ignored\n");
    bool shift = Var(body, "shift") == "1";
    uint8_t key = click == "left" ? (shift ? 158 : 30) : (shift ? 159 : 31);
    return Post_key(mc, [user, key, row, col] {
      mmi_click_row = row;
      mmi_click_col = col;
      return Mmi_panel_user_key_place(user, key);
    });
  }
  std::string k = Var(body, "k");
  if (!k.empty()) {
    // A key of the page's keypad: one of the panel's own keys.
    int code = -1;
    if (!Parse_number(k, 0, 255, &code)) return Send_plain(mc, 200, "text/plain", "ignored\n");
    const uint8_t key = static_cast<uint8_t>(code);
    return Post_key(mc, [user, key] { return Mmi_panel_user_key_place(user, key); });
  }
  const std::string name = Var(body, "key");
  const int style = Ini_records[INI_LCD_STYLE].value;
  const bool ctrl = Var(body, "ctrl") == "1";
  const uint32_t typed = Typed_character(name);
  if (typed >= 0x80 && !ctrl) {
    // A character beyond ASCII: the display's byte for it, looked up on the main thread (the
    // display's language decides its code page).
    // None of them is a key of the panel's display modes.
    if (style != 0) return Send_plain(mc, 200, "text/plain", "ignored\n");
    return Post_key(mc, [user, typed] {
      const int b = Display_byte_of(typed);
      return b >= 0 ? Mmi_panel_user_key_place(user, uint8_t(b)) : uint64_t(0);
    });
  }
  const int code = Port_lcd_map_key(name.c_str(), Var(body, "shift") == "1", ctrl, Var(body, "numpad") == "1", style);
  if (code < 0 || !Port_lcd_key_allowed(code, style)) return Send_plain(mc, 200, "text/plain", "ignored\n");
  const uint8_t key = static_cast<uint8_t>(code);
  // A character key (not '+', '-' or the grave accent, which are the sign and prefix keys) goes
  // only when it is a typeable character of the display's language.
  const bool character = typed >= 32 && typed < 127 && typed != '+' && typed != '-' && typed != '`' && !ctrl;
  return Post_key(mc, [user, key, character] {
    return !character || Typeable_byte(key) ? Mmi_panel_user_key_place(user, key) : uint64_t(0);
  });
}

int Close(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  const mg_request_info* ri = mg_get_request_info(mc);
  if (std::strcmp(ri->request_method, "POST") != 0) return Send_plain(mc, 400, "text/plain", "POST it\n");
  Port_post(Mmi_end_page_edit);
  return Send_plain(mc, 200, "text/plain", "ok\n");
}

}  // namespace

void Http_panel_routes(mg_context* ctx) {
  Web_settings set;
  Web_server_settings(&set);
  frame_waiters_max = std::max(1, set.threads / 4);
  Port_lcd_release_waiters(false);
  mg_set_request_handler(ctx, "/panel/frame.png$", Frame, nullptr);
  mg_set_request_handler(ctx, "/panel/state$", Http_panel_state, nullptr);
  mg_set_request_handler(ctx, "/panel/key$", Key, nullptr);
  mg_set_request_handler(ctx, "/panel/close$", Close, nullptr);
}
