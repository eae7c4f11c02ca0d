// Pages of the desktop shell beside the panel (simulated boards, case controllers, defrost map,
// state files, printing): "/shell/<name>" with the form in the query (GET) or the body (POST).
// An upper module registers one handler per name at start; each request runs its handler on the
// main loop, so the database is never touched from a web worker. A GET only reads: it may carry
// only the variables its page names as read variables. Every request has passed the web
// session's guard before it comes here (a post with the session's token); the access level its
// form asks for (http/HTTP-ACCESS.cpp) is checked here, once the form is read.
//
//   /shell/access   GET q=<method> <path>[?<form>] (repeated): the access level row each of those
//                   requests needs (7 anyone) and the names of the rows, so that a page greys
//                   what its user may not do and says so before it is refused
#include <civetweb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "http/HTTP.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT.h"
#include "xml/XML.h"

namespace {

constexpr int MAX_PAGES = 24;
constexpr size_t MAX_FORM = 4096;

struct Page {
  char name[24];
  Shell_page_fn fn;
  char read_vars[96];  // ",name,name,": the variables a GET may carry
  bool on_worker;      // the handler runs on the web worker
};
Page Pages[MAX_PAGES];
std::atomic<int64_t> Last_page_request_ms{-1};
// The panel user of the session whose handler runs on the main loop (0 between handlers).
int Running_panel_user = 0;
int Page_count = 0;

int Send(mg_connection* mc, int status, const std::string& type, const std::string& body) {
  mg_printf(mc,
            "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %zu\r\nCache-Control: no-store\r\n"
            "Connection: close\r\n\r\n",
            status, status == 200 ? "OK" : status == 404 ? "Not Found" : status == 405 ? "Method Not Allowed" : "Bad Request", type.c_str(), body.size());
  mg_write(mc, body.data(), body.size());
  return status;
}

int64_t Now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// True when every variable of the query is one of the page's read variables.
bool Only_read_vars(const Page& page, const std::string& query) {
  size_t start = 0;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const std::string raw = pair.substr(0, pair.find('='));
    start = end + 1;
    if (raw.empty()) continue;
    char name[64];
    if (mg_url_decode(raw.data(), int(raw.size()), name, sizeof name, 1) < 0) return false;
    if (!std::strstr(page.read_vars, (std::string(",") + name + ",").c_str())) return false;
  }
  return true;
}

int Handle(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  Http_note_page_request();
  const mg_request_info* ri = mg_get_request_info(mc);
  const char* uri = ri->local_uri ? ri->local_uri : "";
  const char* name = uri + std::strlen("/shell/");
  const Page* page = nullptr;
  for (int i = 0; i < Page_count; i++)
    if (!std::strcmp(Pages[i].name, name)) page = &Pages[i];
  if (!page) return Send(mc, 404, "text/plain", "no such page\n");
  std::string form;
  if (!std::strcmp(ri->request_method, "POST")) {
    char chunk[512];
    for (int n; (n = mg_read(mc, chunk, sizeof chunk)) > 0;) {
      if (form.size() + size_t(n) > MAX_FORM) return Send(mc, 400, "text/plain", "form too large\n");
      form.append(chunk, size_t(n));
    }
  } else if (ri->query_string) {
    form = ri->query_string;
    if (form.size() > MAX_FORM) return Send(mc, 400, "text/plain", "form too large\n");
    // Anything a GET would change is refused before the page runs: changes are posted.
    if (!Only_read_vars(*page, form)) return Send(mc, 405, "text/plain", "post it\n");
  }
  // The level the page's action needs, now that its form is known.
  if (int refused = Web_session_check_form(mc, form)) return refused;
  Shell_page_reply reply;
  const int panel_user = Web_session_panel_user(mc);
  if (page->on_worker) page->fn(form, &reply);
  else if (Port_call_on_main([&] {
             Running_panel_user = panel_user;
             page->fn(form, &reply);
             Running_panel_user = 0;
           }) != 0)
    return Send(mc, 400, "text/plain", "stopping\n");
  return Send(mc, reply.status, reply.type, reply.body);
}

}  // namespace

int Http_shell_panel_user() { return Running_panel_user; }

void Http_note_page_request() { Last_page_request_ms.store(Now_ms()); }

bool Http_shell_page_seen_within(int ms) {
  const int64_t last = Last_page_request_ms.load();
  return last >= 0 && Now_ms() - last <= ms;
}

bool Http_form_var(const std::string& form, const char* name, std::string* value) {
  char buf[1024];
  int n = mg_get_var(form.data(), form.size(), name, buf, sizeof buf);
  if (n < 0) return false;
  value->assign(buf, size_t(n));
  return true;
}

namespace {
int Http_register(const char* name, Shell_page_fn fn, const char* read_vars, bool on_worker) {
  if (!fn || !read_vars || std::strlen(name) >= sizeof Pages[0].name || std::strlen(read_vars) + 3 > sizeof Pages[0].read_vars)
    return 0;
  Page* page = nullptr;
  for (int i = 0; i < Page_count; i++)
    if (!std::strcmp(Pages[i].name, name)) page = &Pages[i];
  if (!page) {
    if (Page_count >= MAX_PAGES) return 0;
    page = &Pages[Page_count++];
    std::snprintf(page->name, sizeof page->name, "%s", name);
  }
  page->fn = fn;
  page->on_worker = on_worker;
  std::snprintf(page->read_vars, sizeof page->read_vars, ",%s,", read_vars);
  return 1;
}
// The levels the requests named by q need (the rows of the access table), and the rows' names.
void Access_page(const std::string& form, Shell_page_reply* reply) {
  std::string out = "{\"need\":[";
  char q[1024];
  for (int i = 0; i < 64 && mg_get_var2(form.data(), form.size(), "q", q, sizeof q, size_t(i)) >= 0; i++) {
    const std::string text = q;
    const size_t blank = text.find(' ');
    const std::string method = text.substr(0, blank);
    std::string path = blank == std::string::npos ? "" : text.substr(blank + 1), fields;
    const size_t mark = path.find('?');
    if (mark != std::string::npos) fields = path.substr(mark + 1), path.resize(mark);
    bool by_form = false;
    out += std::string(i ? "," : "") + std::to_string(Web_route_level(path.c_str(), method.c_str(), &fields, &by_form));
  }
  out += "],\"levels\":[";
  for (int row = WEB_LEVEL_SUPERVISOR; row < WEB_LEVEL_ANY; row++) {
    char name[Xml_text_max] = "";
    Xml_list_text(LIS_ACCESS_LEVEL, row, name, sizeof name);
    Xml_text_to_utf8(name);
    std::string json = "\"";
    for (const char* p = name; *p; p++) {
      if (*p == '"' || *p == '\\') json += '\\';
      if (static_cast<unsigned char>(*p) >= 0x20) json += *p;
    }
    out += std::string(row ? "," : "") + json + "\"";
  }
  reply->body = out + "]}";
}

}  // namespace

int Http_register_shell_page(const char* name, Shell_page_fn fn, const char* read_vars) {
  return Http_register(name, fn, read_vars, false);
}
int Http_register_worker_page(const char* name, Shell_page_fn fn, const char* read_vars) {
  return Http_register(name, fn, read_vars, true);
}

void Http_shell_routes(mg_context* ctx) {
  Http_register("access", Access_page, "q", false);
  mg_set_request_handler(ctx, "/shell/", Handle, nullptr);
}
