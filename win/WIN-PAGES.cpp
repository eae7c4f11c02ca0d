// The shell's pages beside the panel: the handlers behind "/shell/<name>" (run on the main loop).
//
//   /shell/boards  view=si|oi|ro|16x and op=
//                  view     the view's state and rows (the default)
//                  toggle   opens or closes the view (its menu command)
//                  bold     the bold-font item
//                  board, module   key=<browser key name> [typed=<field text> for Enter]
//                  scroll   row=0..7 req=left|right|pageleft|pageright|home|end|thumb [pos=0..6000]
//                  key      row=0..7 key=<browser key name> (typing on an SI or case-controller row)
//                  toggle-channel  row=0..7 (OI, RO)
//                  status   row=0..7 pos=list position (case controller)
#include <cstdlib>
#include <cstring>
#include <string>

#include "http/HTTP.h"
#include "win/WIN-BOARDS.h"
#include "win/WIN-MAIN.h"

namespace {

int View_of_name(const std::string& n) {
  static const char* const names[BOARD_VIEWS] = {"si", "oi", "ro", "16x"};
  for (int v = 0; v < BOARD_VIEWS; v++)
    if (n == names[v]) return v;
  return -1;
}

int Int_var(const std::string& form, const char* name, int def) {
  std::string v;
  if (!Http_form_var(form, name, &v) || v.empty()) return def;
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  return end && !*end ? int(n) : def;
}

void Boards_page(const std::string& form, Shell_page_reply* reply) {
  std::string name, op, key, typed, req;
  Http_form_var(form, "view", &name);
  Http_form_var(form, "op", &op);
  Http_form_var(form, "key", &key);
  Http_form_var(form, "typed", &typed);
  Http_form_var(form, "req", &req);
  const int view = View_of_name(name);
  if (view < 0) {
    reply->status = 400;
    reply->type = "text/plain";
    reply->body = "unknown view\n";
    return;
  }
  const int row = Int_var(form, "row", -1);
  if (op == "toggle") Board_toggle_view(view);
  else if (op == "bold") Board_toggle_bold(view);
  else if (op == "board" || op == "module") Board_set_number(view, op == "board" ? 0 : 1, Board_key_of_name(key.c_str()), typed.c_str());
  else if (op == "key") Board_row_key(view, row, Board_key_of_name(key.c_str()));
  else if (op == "toggle-channel") Board_toggle_channel(view, row);
  else if (op == "status") Board_set_status(row, Int_var(form, "pos", -1));
  else if (op == "scroll") {
    static const struct { const char* name; int req; } reqs[] = {
        {"left", BS_LINE_LEFT}, {"right", BS_LINE_RIGHT}, {"pageleft", BS_PAGE_LEFT}, {"pageright", BS_PAGE_RIGHT},
        {"thumb", BS_THUMB}, {"home", BS_HOME}, {"end", BS_END}};
    for (const auto& r : reqs)
      if (req == r.name) Board_row_scroll(view, row, r.req, Int_var(form, "pos", 0));
  }
  reply->body = Board_view_json(view);
}

}  // namespace

void Shell_register_pages() {
  Http_register_shell_page("boards", Boards_page);
}

void Shell_open_board_views() { Board_views_start(); }
