// The XML command interface over HTTP: the embedded server serving the web root and the one route
// "/html/xml.cgi", and the request path that turns one request into one reply.
//
// Threading: the front's thread reads each request whole from the client (http/HTTP-FRONT.cpp);
// the server's worker threads then read the form variable and write the reply; everything
// between (parse, dispatch, serialise, compress) runs on the main thread through
// Port_call_on_main, one request at a time and never while a firmware task runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct mg_context;
struct mg_connection;

// The bytes of one HTTP reply, written to the connection in one piece by the worker.
struct Xml_conn {
  std::string out;
  bool accepts_gzip = true;  // the client's Accept-Encoding allows a gzip-coded reply
  // Set by the web server's worker: a reply to compress is left in `deferred` (out stays empty)
  // for Xml_finish_deferred to compress off the main loop. The text is a block the
  // long replies are written into and that goes back to them when it has been compressed (or when
  // the connection is dropped): nothing is copied or faulted in anew for a long reply.
  bool defer_compression = false;
  struct Text_block {
    char* text = nullptr;
    size_t cap = 0;
    size_t len = 0;
  } deferred;
  Xml_conn() = default;
  Xml_conn(const Xml_conn&) = delete;
  Xml_conn& operator=(const Xml_conn&) = delete;
  ~Xml_conn();
  // The request did not come as a POST with its XML in a form body: only the actions that read
  // run; any other is answered 405 (a page of another site can send a GET or a text body).
  bool reads_only = false;
};
// Compresses and sends a reply left in conn->deferred (any thread; touches no firmware state),
// and gives its block back: the text is deflated by a thread of lower priority than the ones that
// answer requests, and the caller waits for it.
void Xml_finish_deferred(Xml_conn* conn);

// Starts the server once (web root = the folder "webroot" beside the program, index
// "/html/index.htm", on a loopback port of its own) and the front that clients connect to (port =
// Web_port_text, chosen by Select_web_port when still empty), sorts the keyword tables, allocates
// the work areas. Returns the server context, nullptr when it could not listen.
mg_context* Xml_web_start();
// What the web root (Web_root_dir, set by Xml_web_start) lacks of the files the build installs
// there: "" when it holds every one, else a sentence naming the folder and what it lacks (the
// folder itself, or the first missing file and how many more).
std::string Web_root_problem();
// Refuses the controller's working files (*.hst, *.ram) and serves a history page file (*.pge)
// only to the client address whose query wrote it.
void Http_protect_files(mg_context* ctx);
// The operator panel's routes: the display's frame as PNG, its number, and the keys of the page
// (http/HTTP-PANEL.cpp).
void Http_panel_routes(mg_context* ctx);

// Pages of the desktop shell (http/HTTP-SHELL.cpp): "/shell/<name>" runs the handler registered
// for the name on the main loop with the request's form (query of a GET, body of a POST, at most
// 4096 bytes) and sends its reply.
struct Shell_page_reply {
  int status = 200;
  std::string type = "application/json";
  std::string body;
};
using Shell_page_fn = void (*)(const std::string& form, Shell_page_reply* reply);
// Registers (or replaces) the handler of a page name (up to 23 characters, 24 names). Call at
// start, before the server runs. Answers 1, or 0 when the table is full or the name too long.
// read_vars: the form variables a GET (or HEAD) of the page may carry, separated by commas (""
// none, the default). A GET only reads: one that carries any other variable is refused (405) and
// runs nothing; everything that changes state is posted (Web_session_guard checks the post).
int Http_register_shell_page(const char* name, Shell_page_fn fn, const char* read_vars = "");
// The same for a page whose handler runs on the web worker itself, never waiting for the main loop
// (which may be busy with a long command the page follows): it must touch only what is safe from
// any thread.
int Http_register_worker_page(const char* name, Shell_page_fn fn, const char* read_vars = "");
void Http_shell_routes(mg_context* ctx);
// True when a shell page or the panel page asked the server something within the last ms
// milliseconds (the pages poll every second while open).
bool Http_shell_page_seen_within(int ms);
// Notes a request of an open page (the page routes call it).
void Http_note_page_request();
// A URL-encoded form variable (decoded, at most 1023 bytes); false when absent.
bool Http_form_var(const std::string& form, const char* name, std::string* value);
// ---- Web sessions (http/HTTP-SESSION.cpp) ---------------------------------------------------------
// The pages of the web root that act on the controller sit behind a log-in with the codes, levels
// and limits of the XML interface's users. Every request passes Web_session_guard first (from the
// server's begin_request); it guards each path that begins with one of its prefixes ("/panel/",
// "/shell/": a route registered under them is guarded with no step of its own) and the system
// report "/html/report.txt". A guarded request needs a live session: without one a page (a GET
// asking for HTML) is sent to the log-in page, anything else is answered 401. The session's user
// must have the access level the route needs (Web_route_rules below), else 403. A guarded POST must also name this server in Origin (or, without Origin, Referer), carry
// the session's token in the header X-Session-Token and a form body
// (application/x-www-form-urlencoded); else 403 (415 for another body). Loopback gets no
// exemption. A guarded POST is the session's activity: a session ends after the display's idle
// time without one (syst_display_idle_timeout; 15 minutes while that is 0), and at log-off. Each
// session is a user of its own at the operator panel (Mmi_panel_user_*, Mmi/MMI-EXT.h): it starts
// logged off there, its panel log-on never exceeds its level, and that log-on ends with it.
//
// Routes of the log-in itself (not guarded; their posts need Origin and a form body):
//   POST /auth/login   account=<account code>&code=<authorization code>: {"ok":true} with the
//                      session cookie, or 403 {"ok":false} (a refused log-in answers as a wrong one)
//   POST /auth/logout  (with the session's token) ends the session (its panel log-on with it) and
//                      clears the cookie
//   GET  /auth/state   {"user":false,"defaultCode":bool,"defaultRows":[{"row":r,"level":"<name>",
//                      "account":p},...]} (the level rows still at account 50 and code 1, row
//                      1..7, and the account position holding 50) or, with a live session, also
//                      the account, level, access text, supervisor flag and the token the pages send
// The cookie is "session-<port>" (two controllers on one machine keep theirs apart): random,
// HttpOnly, SameSite=Strict, Path=/.
// Answers 0 when the request may go on, else the status it was answered with.
int Web_session_guard(mg_connection* mc);
void Http_session_routes(mg_context* ctx);
// A shell page's request once its form has been read (query of a GET, body of a POST): its
// session's level against the level the table gives the route for that form. 0 when it may run,
// else the status it was answered with (403). The guard has already passed the request.
int Web_session_check_form(mg_connection* mc, const std::string& form);
// The panel user of the request's live session (its own log-on at the panel, Mmi/MMI-EXT.h), 0
// without one. A key or command of the session acts at the panel with that user's log-on.
int Web_session_panel_user(const mg_connection* mc);
// The panel user of the session whose shell page runs its handler now (main thread, while the
// handler runs), 0 outside a handler.
int Http_shell_panel_user();

// ---- What each route of the pages needs (http/HTTP-ACCESS.cpp) -----------------------------------
// Levels are the rows of the XML users' access levels, 0 "Supervisor" to 6 "Alarms" and 7 "View
// Only"; a route's level is the highest row that may use it. A log-in is not a right: each route
// of the panel, the shell's pages and the system report needs the level its action needs at the
// panel or over XML, and a route under /shell/ or /panel/ that the table does not name needs the
// supervisor.
inline constexpr int WEB_LEVEL_SUPERVISOR = 0;
inline constexpr int WEB_LEVEL_ANY = 7;
struct Web_route_rule {
  const char* path;    // the whole path, compared without regard to case
  const char* method;  // "GET" (HEAD too), "POST" or "*"
  const char* when;    // conditions on the form, "var=a|b&var=c"; "" none
  int level;
};
extern const Web_route_rule Web_route_rules[];
extern const int Web_route_rule_count;
// The level a request needs. form: its form variables, or nullptr while a POST's body is unread;
// then the loosest level any form could need, with *by_form set when a form can make it stricter
// (the shell's pages ask again with the form: Web_session_check_form).
int Web_route_level(const char* path, const char* method, const std::string* form, bool* by_form);
// The checks of a request to "/html/xml.cgi" that any client passes before its XML is read: a Host
// that is this server's (an address written out, "localhost" or this machine's name; any port), and
// no Origin or Referer of another site (supervisory software sends neither). 0 when it may go on,
// 403 when refused (nothing answered yet). *form: the body is one of HTML form fields.
int Web_xml_request_check(const mg_connection* mc, bool* form);
// Whether a level row still has a new database's authorization code 1 and account 50 (which then
// log in with the first such row's level); and the lines that name every such row and how to
// change or clear it, printed to the session at start while there is one. REQUIRES: main thread.
bool Web_default_supervisor();
void Web_print_default_code_notice();

// Stops the front and the server and frees the work areas (nothing in the system calls it; tests do).
void Xml_web_stop(mg_context* ctx);
// The address of the client that sent the request on mc (the embedded server itself sees only
// the front's loopback connections); "" and false when unknown.
bool Http_client_address(const mg_connection* mc, char* out, size_t size);

// ---- The front (http/HTTP-FRONT.cpp) ------------------------------------------------------------
// Clients connect to the front, not to the embedded server. On one thread it reads each request
// whole: the head (at most 16 KiB), then a body of declared length or in chunks, all within the
// request timeout counted from the connection (or the end of the previous request); a client
// that has not sent its request by then is disconnected. Only a complete request is passed, over
// a loopback connection, to the embedded server, so its workers never wait on a client's input;
// the reply comes back the same way. A body longer than body_limit is not passed on: the head
// goes alone (the handler answers from the declared length) and the front reads and drops the
// rest, at most 256 MiB and within the request timeout, so the client sees the reply once done.
// Chunked bodies go on decoded, as one chunk (cut after body_limit + 1 bytes). A head the front
// cannot frame is answered 400 (413 when too long) by the front itself. When the connections
// reach what the descriptor limit allows, the oldest one whose request is still unread is closed
// for a new one. What a client leaves unread of its replies is bounded (http/HTTP-FRONT.cpp):
// past the bounds the clients that have gone longest without reading are dropped.
struct Web_front_config {
  char address[48];        // IPv4 address clients connect to
  int port;                // and its port
  int inner_port;          // the embedded server's port on 127.0.0.1
  int request_timeout_ms;
  size_t body_limit;
  int workers;             // the embedded server's worker threads
};
// Starts the front's thread once; false when it cannot listen.
bool Web_front_start(const Web_front_config& cfg);
void Web_front_stop();
// The client behind a request the embedded server took from inner_addr:inner_port (its remote
// address and port): the client's address text, or false when the request did not come through
// the front.
bool Web_front_client(const char* inner_addr, int inner_port, char* out, size_t size);

// The server's settings, keys of the settings file's section "Win 74" (a value outside its range
// gives the default):
//   WebAddress          IPv4 address to listen on, "127.0.0.1" (loopback only); "0.0.0.0" for
//                       every interface
//   WebThreads          worker threads of the embedded server, 8 (2..1024); they only ever
//                       take complete requests from the front, so idle or slow clients hold none
//   WebRequestTimeout   ms a client may take to send its whole request, head and body, 10000
//                       (100..600000)
//   WebKeepAliveTimeout ms a connection stays open for a further request after a static file,
//                       0 (0..600000); 0 closes every connection after its reply (XML replies
//                       always close)
struct Web_settings {
  char address[48];
  char listen[64];  // "address:port", the port from Web_port_text
  int threads;
  int request_timeout_ms;
  int keep_alive_timeout_ms;
};
void Web_server_settings(Web_settings* s);

// Largest accepted request (raw query string or POST body), bytes; a larger one is answered with
// error 13. Default 1 MiB; Xml_web_start takes the key "XmlMaxRequest" of the settings file's
// section "Win 74" when it is positive.
extern size_t Xml_max_request_bytes;

// The request path for one value of the form variable xml (nullptr: the variable is absent;
// too_large: the request exceeded Xml_max_request_bytes). Appends the reply (or nothing) to conn.
// REQUIRES: main thread (or a single-threaded test).
void Xml_handle_request(const char* xml, size_t len, bool too_large, Xml_conn* conn);

// Answers from the raw reply record a handler filled (Xml_raw_reply) and clears it: nothing when
// the handler failed, the length is -1 or there is no data; error 1 above 262,144 bytes; else the
// data, compressed by the record's mode. The request's compress attribute plays no part.
void Xml_send_raw_reply(Xml_conn* conn, int result);
int Xml_write_http_header(Xml_conn* conn, int length, bool gzip);
int Xml_send_reply(Xml_conn* conn, const char* body, int length, bool gzip);
int Xml_send_error(Xml_conn* conn);
// The text the server sends for a missing static file (status 404).
extern const char Web_not_found_text[];

// Work areas of the configuration-screen handlers, allocated once.
extern uint8_t* Xml_line_records;  // 401 line records of 368 bytes
extern uint8_t* Xml_list_items;    // 5,121,000 bytes
extern uint8_t* Xml_info_buffer;   // 9,292 bytes
void Xml_alloc_pools();
void Xml_free_pools();

// Memory trace of the request path (0 end, 1..5 error ends, 0xFF mismatch). Written to the sink
// when one is installed (none by default, as with no debugger attached).
void Xml_debug_memory(int code);
extern void (*Xml_debug_sink)(const char* line);
int Path_backslash_to_slash(char* path);
