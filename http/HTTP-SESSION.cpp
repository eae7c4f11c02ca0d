// Web sessions: the log-in in front of the pages that act on the controller (the operator panel,
// the desktop shell's pages, the system report). A session is made by a log-in with a user's
// account and authorization code, checked by the XML interface's own lookup under its limits on
// failed log-ins; it is known by a random cookie and carries a random token that every post of its
// pages sends back, so a page of another site can neither read nor act through it.
//
// Threads: the guard and the routes run on the server's workers; the table of sessions is shared
// under a lock. The credential check, the database reads and the texts run on the main thread.
#include <civetweb.h>
#include <strings.h>
#include <sys/random.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "http/HTTP.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT.h"
#include "port/WIN-NET.h"
#include "port/WIN-SESSION.h"
#include "xml/XML.h"

namespace {

// What a guarded path asks of a request's session.
struct Guarded_route {
  const char* path;  // the prefix, or the whole path when `whole`
  bool whole;
};
// Routes registered under these prefixes are guarded without a step of their own; the level each
// needs is the table's (http/HTTP-ACCESS.cpp).
constexpr Guarded_route Guarded_routes[] = {
    {"/panel/", false},
    {"/shell/", false},
    {"/html/report.txt", true},
};

constexpr int Sessions_max = 32;
constexpr int Secret_bytes = 32;             // of the cookie's id and of the token
constexpr int Idle_fallback_s = 15 * 60;     // while the display's idle time is 0 (never)
constexpr size_t Login_form_max = 1024;
constexpr int Supervisor_level = 1;          // high byte of a supervisor's access word

struct Session {
  bool used;
  char id[2 * Secret_bytes + 1];
  char token[2 * Secret_bytes + 1];
  int word;          // access word of the user
  int32_t account;   // the account code given at the log-in
  uint64_t last_ms;  // the last guarded post (or the log-in)
  int panel_user;    // the session's user at the panel (its own panel log-on)
};

std::mutex sessions_lock;
Session sessions[Sessions_max];
// The display's idle time in seconds, read on the main thread at each log-in and after each post.
std::atomic<int> idle_s{0};

uint64_t idle_ms() {
  const int s = idle_s.load();
  return uint64_t(s > 0 ? s : Idle_fallback_s) * 1000;
}

// Whether a session last used at last_ms has been idle too long at now. The time is read under the
// table's lock, so a request of the same session answered meanwhile on another thread cannot leave
// last_ms after now; a last_ms after now is still a session just used, never one idle for ages.
bool idle_too_long(uint64_t now, uint64_t last_ms) { return now > last_ms && now - last_ms > idle_ms(); }

// The idle time again, read on the main thread when it is next free (a nested pump too): the
// posts that refresh it must not wait for the top-level loop.
void refresh_idle_time() {
  Port_post([] { idle_s.store(int(Db_getval(syst_display_idle_timeout))); });
}

bool random_hex(char* out, int bytes) {
  unsigned char raw[Secret_bytes];
  if (bytes > Secret_bytes) return false;
  for (int got = 0; got < bytes;) {
    ssize_t n = ::getrandom(raw + got, size_t(bytes - got), 0);
    if (n <= 0) return false;
    got += int(n);
  }
  static const char hex[] = "0123456789abcdef";
  for (int i = 0; i < bytes; i++) {
    out[2 * i] = hex[raw[i] >> 4];
    out[2 * i + 1] = hex[raw[i] & 15];
  }
  out[2 * bytes] = '\0';
  return true;
}

// Equal texts, compared in a time that does not depend on where they differ.
bool same_secret(const char* a, const char* b) {
  const size_t n = std::strlen(a);
  if (n != std::strlen(b) || n == 0) return false;
  unsigned char d = 0;
  for (size_t i = 0; i < n; i++) d |= static_cast<unsigned char>(a[i] ^ b[i]);
  return d == 0;
}

std::string cookie_name() { return std::string("session-") + Web_port_text; }

// What ends with a session at the panel: its panel log-on, and, when its keys were the last, the
// edit they left open (another session's edit stays).
void panel_session_ended(int panel_user) {
  Port_post([panel_user] { Mmi_panel_user_close(panel_user); });
}

// Ends a session of the table. REQUIRES: sessions_lock held.
void drop_session(Session& s) {
  const int panel_user = s.panel_user;
  s = Session{};
  panel_session_ended(panel_user);
}

// The live session of the request's cookie (copied out), false when none. An expired one is ended.
bool find_session(const mg_connection* mc, Session* out) {
  const char* header = mg_get_header(mc, "Cookie");
  char id[2 * Secret_bytes + 2];
  if (!header || mg_get_cookie(header, cookie_name().c_str(), id, sizeof id) != 2 * Secret_bytes) return false;
  std::lock_guard<std::mutex> g(sessions_lock);
  const uint64_t now = Port_now_ms();
  for (Session& s : sessions) {
    if (!s.used || !same_secret(s.id, id)) continue;
    if (idle_too_long(now, s.last_ms)) {
      drop_session(s);
      return false;
    }
    *out = s;
    return true;
  }
  return false;
}

// Whether the session that holds the panel user still lives (asked on the main thread by the
// operator task about the user whose log-on is in force); an expired one is ended.
bool panel_user_alive(int panel_user) {
  std::lock_guard<std::mutex> g(sessions_lock);
  const uint64_t now = Port_now_ms();
  for (Session& s : sessions) {
    if (!s.used || s.panel_user != panel_user) continue;
    if (!idle_too_long(now, s.last_ms)) return true;
    drop_session(s);
    return false;
  }
  return false;
}

// The access level row of the session's user (0 "Supervisor" .. 6 "Alarms").
int Session_row(const Session& s) { return (s.word >> 8) - 1; }

void touch_session(const char* id) {
  std::lock_guard<std::mutex> g(sessions_lock);
  for (Session& s : sessions)
    if (s.used && std::strcmp(s.id, id) == 0) s.last_ms = Port_now_ms();
}

void end_session(const char* id) {
  std::lock_guard<std::mutex> g(sessions_lock);
  for (Session& s : sessions)
    if (s.used && std::strcmp(s.id, id) == 0) drop_session(s);
}

// A new session for the user and its panel user; false when no random id could be made. When the
// table is full the session idle longest makes room.
bool new_session(int word, int32_t account, int panel_user, Session* out) {
  Session s{};
  if (!random_hex(s.id, Secret_bytes) || !random_hex(s.token, Secret_bytes)) return false;
  s.used = true;
  s.word = word;
  s.account = account;
  s.panel_user = panel_user;
  std::lock_guard<std::mutex> g(sessions_lock);
  s.last_ms = Port_now_ms();
  Session* slot = nullptr;
  for (Session& t : sessions) {
    if (t.used && idle_too_long(s.last_ms, t.last_ms)) drop_session(t);
    if (!t.used) {
      if (!slot || slot->used) slot = &t;
    } else if (!slot || (slot->used && t.last_ms < slot->last_ms)) {
      slot = &t;
    }
  }
  if (slot->used) drop_session(*slot);
  *slot = s;
  *out = s;
  return true;
}

// ---- What a request must show ---------------------------------------------------------------------
// The host part of a Host header (without port and brackets) and its port ("80" when none).
void split_host(const std::string& host, std::string* name, std::string* port) {
  size_t colon = host.rfind(':');
  if (!host.empty() && host[0] == '[') {
    const size_t close = host.find(']');
    *name = close == std::string::npos ? host : host.substr(1, close - 1);
    *port = close != std::string::npos && close + 1 < host.size() && host[close + 1] == ':' ? host.substr(close + 2) : "80";
    return;
  }
  *name = colon == std::string::npos ? host : host.substr(0, colon);
  *port = colon == std::string::npos ? "80" : host.substr(colon + 1);
}

// The Host a request names must be this server: its port (unless any_port), and a name no other
// site can make point here (an address written out, "localhost" or this machine's own name): a page
// whose name is made to resolve to this machine is not taken for it.
bool host_is_this_server(const mg_connection* mc, std::string* host_out, bool any_port = false) {
  const char* h = mg_get_header(mc, "Host");
  if (!h || !h[0]) return false;
  const std::string host = h;
  std::string name, port;
  split_host(host, &name, &port);
  if ((!any_port && port != Web_port_text) || name.empty()) return false;
  unsigned char addr[16];
  char machine[256] = "";
  const bool literal = ::inet_pton(AF_INET, name.c_str(), addr) == 1 || ::inet_pton(AF_INET6, name.c_str(), addr) == 1;
  const bool local = strcasecmp(name.c_str(), "localhost") == 0;
  const bool own = ::gethostname(machine, sizeof machine - 1) == 0 && machine[0] && strcasecmp(name.c_str(), machine) == 0;
  if (!literal && !local && !own) return false;
  *host_out = host;
  return true;
}

// Origin (or, without one, Referer) names the page of this server at `host`; a request with
// neither is taken only when `neither_ok`.
bool names_this_server(const mg_connection* mc, const std::string& host, bool neither_ok) {
  const std::string self = "http://" + host;
  const char* origin = mg_get_header(mc, "Origin");
  if (origin) return strcasecmp(origin, self.c_str()) == 0;
  const char* referer = mg_get_header(mc, "Referer");
  if (!referer) return neither_ok;
  const size_t n = self.size();
  return std::strlen(referer) >= n && strncasecmp(referer, self.c_str(), n) == 0 && (referer[n] == '/' || referer[n] == '\0');
}

// A post must come from a page of this server: Origin (or, when a client sends none, Referer)
// names it.
bool from_this_server(const mg_connection* mc) {
  std::string host;
  return host_is_this_server(mc, &host) && names_this_server(mc, host, false);
}

// A body of HTML form fields; a text/plain body (which any page may send to any site) is not one.
bool form_body(const mg_connection* mc) {
  const char* type = mg_get_header(mc, "Content-Type");
  static const char form[] = "application/x-www-form-urlencoded";
  const size_t n = sizeof form - 1;
  if (!type) return false;
  while (*type == ' ') type++;
  return strncasecmp(type, form, n) == 0 && (type[n] == '\0' || type[n] == ';' || type[n] == ' ');
}

bool wants_page(const mg_connection* mc) {
  const char* accept = mg_get_header(mc, "Accept");
  return accept && std::strstr(accept, "text/html");
}

int answer(mg_connection* mc, int status, const char* reason, const char* type, const std::string& body,
           const std::string& extra = "") {
  mg_printf(mc,
            "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %zu\r\nCache-Control: no-store\r\n%s"
            "Connection: close\r\n\r\n",
            status, reason, type, body.size(), extra.c_str());
  mg_write(mc, body.data(), body.size());
  return status;
}

// Refused for the session's access level (answered 403).
constexpr int Level_too_low = -403;

int http_refuse(mg_connection* mc, int status) {
  switch (status) {
    case Level_too_low: return answer(mc, 403, "Forbidden", "text/plain", "not for this access level\n");
    case 401: return answer(mc, 401, "Unauthorized", "text/plain", "log in first\n");
    case 405: return answer(mc, 405, "Method Not Allowed", "text/plain", "post it\n", "Allow: POST\r\n");
    case 415: return answer(mc, 415, "Unsupported Media Type", "text/plain", "send a form\n");
    default: return answer(mc, 403, "Forbidden", "text/plain", "refused\n");
  }
}

// The checks of a post that acts for a session: this server's page, the session's token, a form.
// 0, or the status to refuse it with.
int post_check(const mg_connection* mc, const Session& s) {
  if (!from_this_server(mc)) return 403;
  const char* token = mg_get_header(mc, "X-Session-Token");
  if (!token || !same_secret(token, s.token)) return 403;
  if (!form_body(mc)) return 415;
  return 0;
}

// The server's routes match paths without regard to case: so does the guard.
const Guarded_route* guarded(const char* uri) {
  if (!uri) return nullptr;
  for (const Guarded_route& r : Guarded_routes) {
    const size_t n = std::strlen(r.path);
    if (r.whole ? strcasecmp(uri, r.path) == 0 : strncasecmp(uri, r.path, n) == 0) return &r;
  }
  return nullptr;
}

std::string json_text(const char* text) {
  std::string out = "\"";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += char(*p);
    } else if (*p < 0x20) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04x", *p);
      out += u;
    } else {
      out += char(*p);
    }
  }
  return out + "\"";
}

std::string set_cookie(const char* id, bool clear) {
  return "Set-Cookie: " + cookie_name() + "=" + (clear ? "" : id) + "; Path=/; HttpOnly; SameSite=Strict" +
         (clear ? "; Max-Age=0" : "") + "\r\n";
}

// ---- The log-in routes ----------------------------------------------------------------------------
int Login(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  const mg_request_info* ri = mg_get_request_info(mc);
  if (std::strcmp(ri->request_method, "POST") != 0) return http_refuse(mc, 405);
  if (!from_this_server(mc)) return http_refuse(mc, 403);
  if (!form_body(mc)) return http_refuse(mc, 415);
  std::string body;
  char chunk[256];
  for (int n; (n = mg_read(mc, chunk, sizeof chunk)) > 0;) {
    if (body.size() + size_t(n) > Login_form_max) return http_refuse(mc, 403);
    body.append(chunk, size_t(n));
  }
  std::string account, code;
  Http_form_var(body, "account", &account);
  Http_form_var(body, "code", &code);
  char addr[48] = "";
  Http_client_address(mc, addr, sizeof addr);
  int word = 0, panel_user = 0;
  int32_t acct = 0, auth = 0;
  // The XML interface's own reading of the codes and its limited lookup: a locked-out address or
  // an account out of its budget is refused unlooked and answered as a wrong code. The session
  // gets a user of its own at the panel, logged off there, whose log-on never exceeds its level.
  if (Port_call_on_main([&] {
        if (Xml_user_codes(code.c_str(), account.c_str(), &auth, &acct)) word = Login_check_codes(addr, auth, acct);
        if (word) panel_user = Mmi_panel_user_open((word >> 8) - 1);
        idle_s.store(int(Db_getval(syst_display_idle_timeout)));
      }) != 0)
    word = 0;
  Session s;
  if (!word || !panel_user || !new_session(word, acct, panel_user, &s)) {
    if (panel_user) Port_post([panel_user] { Mmi_panel_user_close(panel_user); });
    return answer(mc, 403, "Forbidden", "application/json", "{\"ok\":false}");
  }
  // A session this browser still held ends with the new log-in.
  Session old;
  if (find_session(mc, &old)) end_session(old.id);
  return answer(mc, 200, "OK", "application/json", "{\"ok\":true}", set_cookie(s.id, false));
}

int Logout(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  const mg_request_info* ri = mg_get_request_info(mc);
  if (std::strcmp(ri->request_method, "POST") != 0) return http_refuse(mc, 405);
  Session s;
  if (!find_session(mc, &s)) return http_refuse(mc, 401);
  if (int status = post_check(mc, s)) return http_refuse(mc, status);
  end_session(s.id);  // its edit left open at the panel and its panel log-on end with it
  return answer(mc, 200, "OK", "application/json", "{\"ok\":true}", set_cookie("", true));
}

int Http_session_state(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  std::string host;
  if (!host_is_this_server(mc, &host)) return http_refuse(mc, 403);
  Session s;
  const bool user = find_session(mc, &s);
  std::string default_rows;
  char access[Xml_text_max] = "";
  if (Port_call_on_main([&] {
        int rows[7], positions[7];
        const int n = Default_code_rows(rows, positions);
        for (int i = 0; i < n; i++) {
          char level[Xml_text_max] = "";
          Xml_list_text(LIS_ACCESS_LEVEL, rows[i], level, sizeof level);
          Xml_text_to_utf8(level);
          default_rows += std::string(i ? "," : "") + "{\"row\":" + std::to_string(rows[i] + 1) + ",\"level\":" + json_text(level) +
                          ",\"account\":" + std::to_string(positions[i]) + "}";
        }
        if (user) {
          Xml_list_text(LIS_ACCESS_LEVEL, (s.word >> 8) - 1, access, sizeof access);
          Xml_text_to_utf8(access);
        }
      }) != 0)
    return http_refuse(mc, 403);
  std::string out = std::string("{\"user\":") + (user ? "true" : "false") + ",\"defaultCode\":" +
                    (default_rows.empty() ? "false" : "true") + ",\"defaultRows\":[" + default_rows + "]";
  if (user)
    out += ",\"account\":" + std::to_string(s.account) + ",\"level\":" + std::to_string(s.word >> 8) +
           ",\"access\":" + json_text(access) + ",\"supervisor\":" + ((s.word >> 8) == Supervisor_level ? "true" : "false") +
           ",\"token\":" + json_text(s.token);
  return answer(mc, 200, "OK", "application/json", out + "}");
}

}  // namespace

int Web_session_guard(mg_connection* mc) {
  const mg_request_info* ri = mg_get_request_info(mc);
  const Guarded_route* route = guarded(ri->local_uri);
  if (!route) return 0;
  std::string host;
  if (!host_is_this_server(mc, &host)) return http_refuse(mc, 403);
  const bool post = std::strcmp(ri->request_method, "POST") == 0;
  Session s;
  if (!find_session(mc, &s)) {
    if (post || !wants_page(mc)) return http_refuse(mc, 401);
    // A page asked for without a session: the log-in page, which comes back here after.
    char next[600];
    if (mg_url_encode(ri->local_uri, next, sizeof next) < 0) next[0] = '\0';
    return answer(mc, 303, "See Other", "text/plain", "", std::string("Location: /html/login.htm?next=") + next + "\r\n");
  }
  // The route's level: a GET's from its query; a post's from its body, which only a shell page reads
  // (it asks again with it), so here the loosest its form could need, or for another route the
  // level without a form.
  const std::string query = ri->query_string ? ri->query_string : "";
  const bool shell = strncasecmp(ri->local_uri, "/shell/", 7) == 0;
  const std::string none;
  bool by_form = false;
  const int level = Web_route_level(ri->local_uri, ri->request_method, post ? (shell ? nullptr : &none) : &query, &by_form);
  if (Session_row(s) > level) return http_refuse(mc, Level_too_low);
  if (post) {
    if (int status = post_check(mc, s)) return http_refuse(mc, status);
    touch_session(s.id);
    refresh_idle_time();
  }
  return 0;
}

int Web_session_check_form(mg_connection* mc, const std::string& form) {
  const mg_request_info* ri = mg_get_request_info(mc);
  Session s;
  if (!find_session(mc, &s)) return http_refuse(mc, 401);
  bool by_form = false;
  if (Session_row(s) > Web_route_level(ri->local_uri, ri->request_method, &form, &by_form))
    return http_refuse(mc, Level_too_low);
  return 0;
}

int Web_xml_request_check(const mg_connection* mc, bool* form) {
  *form = form_body(mc);
  // A client without a Host (an HTTP/1.0 program) names no other site; a page always sends one.
  if (!mg_get_header(mc, "Host")) return mg_get_header(mc, "Origin") || mg_get_header(mc, "Referer") ? 403 : 0;
  std::string host;
  if (!host_is_this_server(mc, &host, true) || !names_this_server(mc, host, true)) return 403;
  return 0;
}

bool Web_default_supervisor() {
  int rows[7], positions[7];
  return Default_code_rows(rows, positions) > 0;
}

void Web_print_default_code_notice() {
  int rows[7], positions[7];
  const int n = Default_code_rows(rows, positions);
  if (n == 0) return;
  Session_printf(
      "%d level row%s still ha%s a new database's account 50 and code 1: with them anyone logs in to the panel,\n"
      "the web pages and XML at the level of the first. Change or clear each at the console:\n",
      n, n == 1 ? "" : "s", n == 1 ? "s" : "ve");
  for (int i = 0; i < n; i++) {
    char level[Xml_text_max] = "";
    Xml_list_text(LIS_ACCESS_LEVEL, rows[i], level, sizeof level);
    Session_printf("  row %d (%s): PUTVAL 4826 %d = <new code> (1 to 99999) and PUTVAL 4827 %d %d = <new account> (1 to 99),\n"
                   "    or PUTVAL 4827 %d %d = 0 to remove the account\n",
                   rows[i] + 1, level, rows[i] + 1, rows[i] + 1, positions[i], rows[i] + 1, positions[i]);
  }
}

int Web_session_panel_user(const mg_connection* mc) {
  Session s;
  return find_session(mc, &s) ? s.panel_user : 0;
}

void Http_session_routes(mg_context* ctx) {
  Mmi_panel_user_alive = panel_user_alive;
  mg_set_request_handler(ctx, "/auth/login$", Login, nullptr);
  mg_set_request_handler(ctx, "/auth/logout$", Logout, nullptr);
  mg_set_request_handler(ctx, "/auth/state$", Http_session_state, nullptr);
}
