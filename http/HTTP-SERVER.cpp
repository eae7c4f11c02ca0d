// The embedded HTTP server behind the front: the web root's static files, the route
// "/html/xml.cgi" handed to the request path on the main thread, and the answer to a missing file.
#include <civetweb.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "http/HTTP.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"
#include "port/WIN-NET.h"
#include "xml/XML.h"

const char Web_not_found_text[] =
    "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n\r\nOops. File not found! This is a custom error handler.";

// ---- Server binding ----------------------------------------------------------------------------
namespace {
// The form variable xml of the query string or the POST body (the body's value wins). Returns
// false when the request is larger than the limit. The front passes a body on only when it is
// within the limit (a longer one as its declared length, or cut one byte past the limit).
bool read_form_var(mg_connection* mc, std::string* value, bool* present, bool* from_body) {
  *present = false;
  *from_body = false;
  const mg_request_info* ri = mg_get_request_info(mc);
  const size_t limit = Xml_max_request_bytes;
  if (ri->content_length > static_cast<long long>(limit)) return false;
  std::string body;
  char chunk[8192];
  for (;;) {
    int n = mg_read(mc, chunk, sizeof chunk);
    if (n <= 0) break;
    body.append(chunk, n);
    if (body.size() > limit) return false;
  }
  const char* qs = ri->query_string;
  if (qs && std::strlen(qs) > Xml_max_request_bytes) return false;
  auto get = [&](const char* data, size_t dlen) -> bool {
    if (!data || !dlen) return false;
    std::string dst(dlen + 1, '\0');
    int r = mg_get_var(data, dlen, "xml", dst.data(), dst.size());
    if (r < 0) return false;
    value->assign(dst.data(), r);
    return true;
  };
  if (get(body.data(), body.size())) *present = *from_body = true;
  else if (qs && get(qs, std::strlen(qs))) *present = true;
  return true;
}

int get_xml_data(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);  // the reply says "Connection: close"
  // A page of another site, or one whose name was made to point here, is refused before anything is
  // read.
  bool form = false;
  if (Web_xml_request_check(mc, &form)) {
    static const char refused[] =
        "HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\nContent-Length: 8\r\nConnection: close\r\n\r\nrefused\n";
    mg_write(mc, refused, sizeof refused - 1);
    return 403;
  }
  std::string value;
  bool present = false, from_body = false;
  bool ok = read_form_var(mc, &value, &present, &from_body);
  Xml_conn conn;
  // The reply's bytes go into a string the worker keeps from reply to reply (a long compressed
  // reply in fresh memory costs a page fault every 4 KB).
  thread_local std::string kept_out;
  conn.out.swap(kept_out);
  conn.out.clear();
  conn.reads_only = !(from_body && form && std::strcmp(mg_get_request_info(mc)->request_method, "POST") == 0);
  conn.accepts_gzip = Xml_accepts_gzip(mg_get_header(mc, "Accept-Encoding"));
  conn.defer_compression = true;  // a long reply is compressed here, off the main loop
  char addr[48] = "";
  Http_client_address(mc, addr, sizeof addr);
  int r = Port_call_on_main([&] {
    // The client's address, for the limits on log-ins.
    std::snprintf(Xml_client_address, sizeof Xml_client_address, "%s", addr);
    Xml_handle_request(present ? value.data() : nullptr, value.size(), !ok, &conn);
  });
  if (r != 0) return 200;
  Xml_finish_deferred(&conn);
  // A request that has no answer (no or an empty xml variable, a handler with nothing to send)
  // still gets a complete reply, with an empty body.
  if (conn.out.empty()) Xml_write_http_header(&conn, 0, false);
  mg_write(mc, conn.out.data(), conn.out.size());
  // A very long reply's room is not kept.
  if (conn.out.capacity() <= (8u << 20)) kept_out.swap(conn.out);
  return 200;
}

int web_error(mg_connection* mc, int status, const char*) {
  if (status != 404) return 1;
  mg_disable_connection_keep_alive(mc);  // the text has no length: the close ends it
  mg_write(mc, Web_not_found_text, sizeof Web_not_found_text - 1);
  return 0;
}

// The file a request names, when it lies in the web root: false when the path resolves (through
// a link) to a place outside it. A path that does not exist is left to the server's not-found.
char web_root_real[PATH_MAX];  // the web root with its links resolved, taken at start

bool inside_web_root(const char* uri) {
  const char* root = web_root_real;
  if (!root[0]) return true;  // no web root: no file to serve, none to follow
  std::string path = std::string(Web_root_dir) + (uri && uri[0] == '/' ? "" : "/") + (uri ? uri : "");
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) path += "/html/index.htm";  // the index file
  char real[PATH_MAX];
  if (!::realpath(path.c_str(), real)) return errno == ENOENT || errno == ENOTDIR;
  size_t n = std::strlen(root);
  return std::strncmp(real, root, n) == 0 && (real[n] == '/' || real[n] == '\0');
}

// Every request passes here first. Only requests that came through the front are taken (the
// embedded server listens on loopback for the front alone); only files are served and only the
// XML route runs: methods other than GET, HEAD and POST (the library would answer WebDAV's
// PROPFIND with a listing) are refused; the pages that act on the controller need a web session
// (Web_session_guard); a file reached through a link that leads out of the web root is not found.
int begin_request(mg_connection* mc) {
  char addr[48];
  if (!Http_client_address(mc, addr, sizeof addr)) {
    mg_printf(mc, "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return 403;
  }
  const mg_request_info* ri = mg_get_request_info(mc);
  const char* m = ri->request_method;
  if (std::strcmp(m, "GET") && std::strcmp(m, "HEAD") && std::strcmp(m, "POST")) {
    mg_printf(mc, "HTTP/1.1 405 Method Not Allowed\r\nAllow: GET, HEAD, POST\r\nContent-Length: 0\r\n"
                  "Connection: close\r\n\r\n");
    return 405;
  }
  if (int refused = Web_session_guard(mc)) return refused;
  if (!inside_web_root(ri->local_uri)) {
    web_error(mc, 404, nullptr);
    return 404;
  }
  return 0;
}

// A setting of section "Win 74" within [lo, hi]; the default outside.
int32_t ranged_setting(const char* key, int32_t def, int32_t lo, int32_t hi) {
  int32_t v = Ini_get_int(key, def);
  return v < lo || v > hi ? def : v;
}

std::once_flag library_started;
}  // namespace

void Web_server_settings(Web_settings* s) {
  Web_listen_address(s->address, sizeof s->address);
  std::snprintf(s->listen, sizeof s->listen, "%s:%s", s->address, Web_port_text);
  s->threads = ranged_setting("WebThreads", 8, 2, 1024);
  s->request_timeout_ms = ranged_setting("WebRequestTimeout", 10000, 100, 600000);
  s->keep_alive_timeout_ms = ranged_setting("WebKeepAliveTimeout", 0, 0, 600000);
}

// The files the build installs into the web root, relative to it (made by the build from the
// folder http/webroot of the sources).
extern const char* const Web_root_files[];
extern const int Web_root_file_count;

std::string Web_root_problem() {
  struct stat st{};
  if (::stat(Web_root_dir, &st) != 0 || !S_ISDIR(st.st_mode))
    return std::string("the web root ") + Web_root_dir + " is missing";
  int missing = 0;
  const char* first = nullptr;
  for (int i = 0; i < Web_root_file_count; i++) {
    const std::string path = std::string(Web_root_dir) + "/" + Web_root_files[i];
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) continue;
    if (!missing++) first = Web_root_files[i];
  }
  if (!missing) return "";
  std::string out = std::string("the web root ") + Web_root_dir + " lacks " + first;
  if (missing > 1) out += " and " + std::to_string(missing - 1) + " more file" + (missing > 2 ? "s" : "");
  return out;
}

mg_context* Xml_web_start() {
  Xml_init_tables();
  std::call_once(library_started, [] { mg_init_library(0); });
  if (!Web_port_text[0]) Select_web_port();
  int32_t limit = Ini_get_int("XmlMaxRequest", static_cast<int32_t>(Xml_max_request_bytes));
  if (limit > 0) Xml_max_request_bytes = static_cast<size_t>(limit);
  // The web root lies beside the program.
  char exe[261] = "";
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = '\0';
    char* slash = std::strrchr(exe, '/');
    if (slash) *slash = '\0';
    if (std::strlen(exe) + 9 < sizeof Web_root_dir) {
      std::memcpy(Web_root_dir, exe, std::strlen(exe));
      std::memcpy(Web_root_dir + std::strlen(exe), "/webroot", 9);
    }
  }
  Path_backslash_to_slash(Web_root_dir);
  if (!::realpath(Web_root_dir, web_root_real)) web_root_real[0] = '\0';
  // Files of the web root are only ever served, never run: the library's CGI pattern is emptied
  // (the web folder receives files through XML requests), and folders are not listed. The
  // embedded server listens on a loopback port of its own for the front, which alone takes the
  // clients' connections and hands over complete requests: the workers are few.
  Web_settings set;
  Web_server_settings(&set);
  char threads[12], request_timeout[12], keep_alive_timeout[12];
  std::snprintf(threads, sizeof threads, "%d", set.threads);
  std::snprintf(request_timeout, sizeof request_timeout, "%d", set.request_timeout_ms);
  std::snprintf(keep_alive_timeout, sizeof keep_alive_timeout, "%d", set.keep_alive_timeout_ms);
  const char* options[] = {"document_root", Web_root_dir, "index_files", "/html/index.htm",
                           "listening_ports", "127.0.0.1:0", "cgi_pattern", "",
                           "enable_directory_listing", "no", "num_threads", threads,
                           "request_timeout_ms", request_timeout,
                           "enable_keep_alive", set.keep_alive_timeout_ms > 0 ? "yes" : "no",
                           "keep_alive_timeout_ms", set.keep_alive_timeout_ms > 0 ? keep_alive_timeout : "500",
                           nullptr};
  mg_callbacks cb{};
  cb.http_error = web_error;
  cb.begin_request = begin_request;
  mg_context* ctx = mg_start(&cb, nullptr, options);
  // Every route, the request pools and the visualisation files are in place before the front takes
  // the first client's connection (the embedded server listens on its own loopback port, which only
  // the front reaches): a log-in, an XML request or a protected file asked for at the first moment
  // gets the answer of a started server, not "not found" or the file itself.
  if (ctx) {
    mg_set_request_handler(ctx, "/html/xml.cgi$", get_xml_data, nullptr);
    Http_panel_routes(ctx);
    Http_shell_routes(ctx);
    Http_session_routes(ctx);
    Http_protect_files(ctx);
    Xml_alloc_pools();
    Viz_state_init();
  }
  mg_server_port inner{};
  Web_front_config front{};
  std::snprintf(front.address, sizeof front.address, "%s", set.address);
  front.port = std::atoi(Web_port_text);
  front.request_timeout_ms = set.request_timeout_ms;
  front.body_limit = Xml_max_request_bytes;
  front.workers = set.threads;
  if (ctx && mg_get_server_ports(ctx, 1, &inner) == 1) front.inner_port = inner.port;
  if (!ctx || !front.inner_port || !Web_front_start(front)) {
    Debug_printf("web server: cannot listen on %s\n", set.listen);
    if (ctx) mg_stop(ctx);
    // A port the user fixed is the one the clients are told to use: the program does not run on
    // without it (the search of 8080 to 8480 is for the port chosen by default).
    const char* fixed = std::getenv("CONTROLLER_WEB_PORT");
    if (fixed && *fixed) {
      Debug_printf("Web server: port %s (CONTROLLER_WEB_PORT) on %s is in use or cannot be opened: stopping. "
                   "Free the port, or set CONTROLLER_WEB_PORT to another one (or unset it to take the first "
                   "free port from 8080 to 8480).\n",
                   Web_port_text, set.address);
      Port_post_quit(2);
    }
    return nullptr;
  }
  return ctx;
}

bool Http_client_address(const mg_connection* mc, char* out, size_t size) {
  if (size) out[0] = '\0';
  const mg_request_info* ri = mc ? mg_get_request_info(mc) : nullptr;
  return ri && Web_front_client(ri->remote_addr, ri->remote_port, out, size);
}

void Xml_web_stop(mg_context* ctx) {
  Port_lcd_release_waiters(true);  // the panel's waiting requests answer now
  Web_front_stop();
  if (ctx) mg_stop(ctx);
  Xml_free_pools();
}
