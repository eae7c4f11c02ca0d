// HTTP-FILES.cpp -- files of the web root that are not served to everyone: working files of the
// controller (history stores, the database image) are never served; a history page file is
// served only to the client address that started its query; the system report, which read_report
// writes into the data folder, is served as "/html/report.txt" to a supervisor's web session (the
// session's guard has let only those through).
#include <civetweb.h>

#include <cstring>
#include <string>

#include "flash/FLASH.h"
#include "history/HISTORY.h"
#include "http/HTTP.h"
#include "port/PORT.h"

namespace {

const char Forbidden_text[] = "HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nForbidden";

int refuse(mg_connection* mc, void*) {
  mg_write(mc, Forbidden_text, sizeof Forbidden_text - 1);
  return 403;
}

// A page file of the history queries: the query's own client only; the default file handler
// serves it then (answer 0).
int page_file(mg_connection* mc, void*) {
  const mg_request_info* ri = mg_get_request_info(mc);
  const std::string uri = ri && ri->local_uri ? ri->local_uri : "";
  char addr[48];
  Http_client_address(mc, addr, sizeof addr);
  const size_t slash = uri.rfind('/');
  const std::string name = slash == std::string::npos ? uri : uri.substr(slash + 1);
  int ok = 0;
  if (Port_call_on_main([&] { ok = Hq_file_client_ok(name.c_str(), addr); }) != 0) ok = 0;
  if (!ok) return refuse(mc, nullptr);
  return 0;
}

// The report of this controller's data folder, read on the main thread (the file layer's).
int report_file(mg_connection* mc, void*) {
  mg_disable_connection_keep_alive(mc);
  std::string text;
  bool found = false;
  Port_call_on_main([&] {
    Fs_handle h = Fs_open("report.txt", FS_O_RDONLY | FS_O_BINARY);
    if (h == -1) return;
    found = true;
    char buf[8192];
    for (int n; (n = Fs_read(h, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    Fs_close(h);
  });
  if (!found) {
    mg_printf(mc, "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 10\r\nConnection: close\r\n\r\nno report\n");
    return 404;
  }
  mg_printf(mc,
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: %zu\r\nCache-Control: no-store\r\n"
            "Connection: close\r\n\r\n",
            text.size());
  mg_write(mc, text.data(), text.size());
  return 200;
}

}  // namespace

void Http_protect_files(mg_context* ctx) {
  mg_set_request_handler(ctx, "**.hst$", refuse, nullptr);
  mg_set_request_handler(ctx, "**.ram$", refuse, nullptr);
  mg_set_request_handler(ctx, "**.pge$", page_file, nullptr);
  mg_set_request_handler(ctx, "/html/report.txt$", report_file, nullptr);
}
