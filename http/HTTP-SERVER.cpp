// The embedded HTTP server: the web root's static files, the route "/html/xml.cgi" handed to the
// request path on the main thread, and the answer to a missing file.
#include <civetweb.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "http/HTTP.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "win/WIN-INI.h"
#include "win/WIN-NET.h"
#include "xml/XML.h"

const char Web_not_found_text[] =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nOops. File not found! This is a custom error handler.";

// ---- Server binding ----------------------------------------------------------------------------
namespace {
// The form variable xml of the query string or the POST body (the body's value wins). Returns
// false when the request is larger than the limit.
bool read_form_var(mg_connection* mc, std::string* value, bool* present) {
  *present = false;
  const mg_request_info* ri = mg_get_request_info(mc);
  const size_t limit = Xml_max_request_bytes;
  std::string body;
  bool too_large = ri->content_length > static_cast<long long>(limit);
  // The body is read to its end (a larger one only counted, up to four times the limit), so that
  // the reply is not lost to a reset of a connection closed with unread data.
  size_t total = 0;
  char chunk[8192];
  for (;;) {
    int n = mg_read(mc, chunk, sizeof chunk);
    if (n <= 0) break;
    total += static_cast<size_t>(n);
    if (total > limit) too_large = true;
    if (!too_large) body.append(chunk, n);
    if (total > 4 * limit) break;
  }
  if (too_large) return false;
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
  if (get(body.data(), body.size())) *present = true;
  else if (qs && get(qs, std::strlen(qs))) *present = true;
  return true;
}

int get_xml_data(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);  // the reply says "Connection: close"
  std::string value;
  bool present = false;
  bool ok = read_form_var(mc, &value, &present);
  Xml_conn conn;
  const mg_request_info* info = mg_get_request_info(mc);
  std::string addr = info ? info->remote_addr : "";
  int r = Port_call_on_main([&] {
    // The client's address, for the count of failed log-ins.
    std::snprintf(Xml_client_address, sizeof Xml_client_address, "%s", addr.c_str());
    Xml_handle_request(present ? value.data() : nullptr, value.size(), !ok, &conn);
  });
  if (r == 0 && !conn.out.empty()) mg_write(mc, conn.out.data(), conn.out.size());
  return 200;
}

int web_error(mg_connection* mc, int status, const char*) {
  if (status != 404) return 1;
  mg_disable_connection_keep_alive(mc);  // the text has no length: the close ends it
  mg_write(mc, Web_not_found_text, sizeof Web_not_found_text - 1);
  return 0;
}

// Only files are served and only the XML route runs: methods other than GET, HEAD and POST (the
// library would answer WebDAV's PROPFIND with a listing) are refused.
int refuse_other_methods(mg_connection* mc) {
  const char* m = mg_get_request_info(mc)->request_method;
  if (!std::strcmp(m, "GET") || !std::strcmp(m, "HEAD") || !std::strcmp(m, "POST")) return 0;
  mg_printf(mc, "HTTP/1.1 405 Method Not Allowed\r\nAllow: GET, HEAD, POST\r\nContent-Length: 0\r\n"
                "Connection: close\r\n\r\n");
  return 405;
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
  s->threads = ranged_setting("WebThreads", 640, 8, 4096);
  s->request_timeout_ms = ranged_setting("WebRequestTimeout", 10000, 100, 600000);
  s->keep_alive_timeout_ms = ranged_setting("WebKeepAliveTimeout", 0, 0, 600000);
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
  // Files of the web root are only ever served, never run: the library's CGI pattern is emptied
  // (the web folder receives files through XML requests), and folders are not listed.
  // Every connection holds a worker thread until its request arrived (or the request timeout
  // passed) and its reply went out, so the thread count bounds the idle or slow connections the
  // server rides out while still answering at once.
  Web_settings set;
  Web_server_settings(&set);
  char threads[12], request_timeout[12], keep_alive_timeout[12];
  std::snprintf(threads, sizeof threads, "%d", set.threads);
  std::snprintf(request_timeout, sizeof request_timeout, "%d", set.request_timeout_ms);
  std::snprintf(keep_alive_timeout, sizeof keep_alive_timeout, "%d", set.keep_alive_timeout_ms);
  const char* options[] = {"document_root", Web_root_dir, "index_files", "/html/index.htm",
                           "listening_ports", set.listen, "cgi_pattern", "",
                           "enable_directory_listing", "no", "num_threads", threads,
                           "request_timeout_ms", request_timeout,
                           "enable_keep_alive", set.keep_alive_timeout_ms > 0 ? "yes" : "no",
                           "keep_alive_timeout_ms", set.keep_alive_timeout_ms > 0 ? keep_alive_timeout : "500",
                           nullptr};
  mg_callbacks cb{};
  cb.http_error = web_error;
  cb.begin_request = refuse_other_methods;
  mg_context* ctx = mg_start(&cb, nullptr, options);
  if (!ctx) {
    Debug_printf("web server: cannot listen on %s\n", set.listen);
    return nullptr;
  }
  mg_set_request_handler(ctx, "/html/xml.cgi$", get_xml_data, nullptr);
  Http_panel_routes(ctx);
  Http_protect_files(ctx);
  Xml_alloc_pools();
  Viz_state_init();
  return ctx;
}

void Xml_web_stop(mg_context* ctx) {
  if (ctx) mg_stop(ctx);
  Xml_free_pools();
}
