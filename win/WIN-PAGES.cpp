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
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "Database/WIN-STATE.h"
#include "Mmi/MMI-EXT.h"
#include "http/HTTP.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"
#include "service/CONSOLE.h"
#include "service/SERVICE.h"
#include "win/WIN-BOARDS.h"
#include "win/WIN-DEFMAP.h"
#include "win/WIN-DISPLAY-OPTS.h"
#include "win/WIN-LCDWIN.h"
#include "win/WIN-FILESEND.h"
#include "win/WIN-UPLOAD.h"
#include "win/WIN-PRINT.h"
#include "win/WIN-SESSION-PAGE.h"
#include "win/WIN-MAIN.h"
#include "win/WIN-SELFCHECK.h"
#include "win/WIN-STATEDLG.h"

namespace {

constexpr const char* PRINT_POINTS_FILE = "print-points.txt";
constexpr const char* PRINT_SCREEN_PNG = "print-screen.png";
constexpr const char* PRINT_SCREEN_TEXT = "print-screen.txt";

int View_of_name(const std::string& n) {
  static const char* const names[BOARD_VIEWS] = {"si", "oi", "ro", "16x"};
  for (int v = 0; v < BOARD_VIEWS; v++)
    if (n == names[v]) return v;
  return -1;
}

int Win_int_var(const std::string& form, const char* name, int def) {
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
  const int row = Win_int_var(form, "row", -1);
  if (op == "toggle") Board_toggle_view(view);
  else if (op == "bold") Board_toggle_bold(view);
  else if (op == "board" || op == "module") Board_set_number(view, op == "board" ? 0 : 1, Board_key_of_name(key.c_str()), typed.c_str());
  else if (op == "key") Board_row_key(view, row, Board_key_of_name(key.c_str()));
  else if (op == "toggle-channel") Board_toggle_channel(view, row);
  else if (op == "status") Board_set_status(row, Win_int_var(form, "pos", -1));
  else if (op == "scroll") {
    static const struct { const char* name; int req; } reqs[] = {
        {"left", BS_LINE_LEFT}, {"right", BS_LINE_RIGHT}, {"pageleft", BS_PAGE_LEFT}, {"pageright", BS_PAGE_RIGHT},
        {"thumb", BS_THUMB}, {"home", BS_HOME}, {"end", BS_END}};
    for (const auto& r : reqs)
      if (req == r.name) Board_row_scroll(view, row, r.req, Win_int_var(form, "pos", 0));
  }
  reply->body = Board_view_json(view);
}

std::string Json(const char* text) { return Shell_json_text(text); }

//   /shell/question  the question the shell asks (GET), an answer (POST answer=..., desc=...); while
//                    none is asked, the oldest start-up box waiting for OK (step "notice")
void Question_page(const std::string& form, Shell_page_reply* reply) {
  std::string answer, desc;
  if (Http_form_var(form, "answer", &answer)) {
    const bool has_desc = Http_form_var(form, "desc", &desc);
    // OK to a box shown while no question is asked closes the box.
    if (Shell_question().step == Q_NONE && answer == "OK" && !Shell_notices().empty()) Shell_notice_close();
    else Shell_question_answer(answer.c_str(), has_desc ? desc.c_str() : nullptr);
  }
  const Shell_question_state& q = Shell_question();
  if (q.step == Q_NONE && !Shell_notices().empty()) {
    // An error box of the start-up: its caption, its lines and OK.
    const Shell_notice& n = Shell_notices().front();
    std::string lines;
    for (size_t from = 0; from <= n.text.size();) {
      size_t lf = n.text.find('\n', from);
      if (lf == std::string::npos) lf = n.text.size();
      lines.append(lines.empty() ? "" : ",").append(Json(n.text.substr(from, lf - from).c_str()));
      from = lf + 1;
    }
    reply->body = "{\"step\":\"notice\",\"caption\":" + Json(n.caption.c_str()) + ",\"lines\":[" + lines + "],\"ok\":" +
                  Json(Get_phrase(FPH_OK)) + "}";
    return;
  }
  static const char* const steps[] = {"none", "warn", "name", "desc", "overwrite", "initwarn"};
  std::string out = "{\"step\":\"" + std::string(steps[q.step]) + "\",\"caption\":";
  if (q.step == Q_WARN) {
    out += Json(Shell_warning_caption()) + ",\"lines\":[" + Json(Shell_warning_line1()) + "," + Json(Shell_warning_line2()) + "]";
  } else if (q.step == Q_INIT_WARN) {
    out += Json(Shell_init_warning_caption()) + ",\"lines\":[" + Json(Shell_init_warning_line1()) + "," +
           Json(Shell_init_warning_line2()) + "]";
  } else if (q.step == Q_OVERWRITE) {
    out += Json((std::string(Get_phrase(MPH_Save_Database_to_Disk_File)) + ": " + q.name).c_str()) + ",\"lines\":[" +
           Json((std::string(Get_phrase(MPH_OK_to_overwrite_existing_file)) + ": " + q.name).c_str()) + "]";
  } else {
    out += Json(Get_phrase(MPH_Save_Database_to_Disk_File)) + ",\"lines\":[]";
  }
  out += ",\"error\":" + Json(q.error) + ",\"errorCaption\":" + Json(q.error[0] ? State_dialog_error_caption() : "") + "}";
  reply->body = out;
}

//   /shell/statefile  the state files (GET); a save (POST name=..., desc=..., overwrite=1): saved (1
//                     or 0) and said, what the save printed (its progress line or its error box)
void State_file_page(const std::string& form, Shell_page_reply* reply) {
  std::string name, desc, overwrite;
  std::string out = "{";
  if (Http_form_var(form, "name", &name)) {
    Http_form_var(form, "desc", &desc);
    Http_form_var(form, "overwrite", &overwrite);
    char n[9], d[31];
    if (!State_dialog_check_name(name.c_str(), 1, n)) {
      out += "\"errorCaption\":" + Json(State_dialog_error_caption()) + ",\"error\":" + Json(State_dialog_bad_name()) + ",";
    } else if (!State_dialog_check_desc(desc.c_str(), d)) {
      out += "\"errorCaption\":" + Json(State_dialog_error_caption()) + ",\"error\":" + Json(State_dialog_bad_desc()) + ",";
    } else if (overwrite != "1" && State_dialog_file_exists(n)) {
      out += "\"confirm\":" + Json((std::string(Get_phrase(MPH_Save_Database_to_Disk_File)) + ": " + n + "\n" + Get_phrase(MPH_OK_to_overwrite_existing_file) + ": " + n).c_str()) + ",";
    } else {
      std::snprintf(State_dialog_chosen.name, sizeof State_dialog_chosen.name, "%s", n);
      std::snprintf(State_dialog_chosen.desc, sizeof State_dialog_chosen.desc, "%s", d);
      // What the save said (its progress line, or its error box) goes to the page as well.
      Session_capture said;
      const int saved = State_dialog_save(n, d);
      std::string text = said.text;
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      out += "\"saved\":" + std::to_string(saved) + ",\"said\":" + Json(text.c_str()) + ",";
    }
  }
  out += "\"folder\":" + Json(szDbPath) + ",\"caption\":" + Json(Get_phrase(MPH_Existing_Database_Files)) + ",\"title\":" + Json(Get_phrase(MPH_Save_Database_to_Disk_File)) +
         ",\"last\":" + Json(Last_state_file) + ",\"files\":[";
  const std::vector<std::string> lines = State_dialog_list(0);
  for (size_t i = 0; i < lines.size(); i++) {
    if (i) out += ',';
    out += Json(lines[i].c_str());
  }
  reply->body = out + "]}";
}

// The load commands of run mode 82 need the panel's user at the top level (0): the panel log-on of
// the web session that asks; otherwise the panel is told, through its function key 2, that a
// supervisor must log on.
bool Load_allowed() {
  Mmi_panel_user_take(Http_shell_panel_user());
  const int conn = this_uconn >= 1 && this_uconn <= 4 ? this_uconn : 1;
  if (Db_getval(syst_auth_level, conn) == 0) return true;
  Supervisor_required = 1;
  Send_key_to_mmi(2);
  return false;
}

// The picker's answer: names separated by line feeds, in the order chosen.
std::vector<std::string> Split_lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
    start = end + 1;
  }
  return out;
}

//   /shell/menu  cmd=exit (the Exit command: the stop with the warning of unsaved edits)
//                cmd=close (the display window's close box: the initialisation warning first)
//                cmd=about (the About box's text), cmd=mode (the run mode: which items exist)
//                cmd=loadfiles files=<names, one a line> and cmd=loaddb name= desc= (run mode 82)
void Menu_page(const std::string& form, Shell_page_reply* reply) {
  std::string cmd;
  Http_form_var(form, "cmd", &cmd);
  if (cmd == "about") {
    reply->body = "{\"caption\":\"About\",\"text\":" + Json(About_box_text().c_str()) + "}";
    return;
  }
  if (cmd == "mode") {
    reply->body = "{\"mode\":" + std::to_string(int(unit_type)) + "}";
    return;
  }
  if (cmd == "loadfiles" || cmd == "loaddb") {
    if (unit_type != 82) {
      reply->status = 400;
      reply->type = "text/plain";
      reply->body = "not in this run mode\n";
      return;
    }
    if (!Load_allowed()) {
      reply->body = "{\"ok\":false,\"denied\":true}";
      return;
    }
    std::string files, name, desc;
    Http_form_var(form, "files", &files);
    Http_form_var(form, "name", &name);
    Http_form_var(form, "desc", &desc);
    const int ok = cmd == "loadfiles" ? Pick_files_to_send(Split_lines(files)) : Load_database_wizard(name.c_str(), desc.c_str());
    reply->body = ok ? "{\"ok\":true}" : "{\"ok\":false}";
    return;
  }
  if (cmd == "exit") Shell_exit_with_save_warning(1);
  else if (cmd == "close") Shell_close_display_window(1);
  else if (cmd == "printpoints") Print_points(PRINT_POINTS_FILE);
  else if (cmd == "printscreen") Print_screen(PRINT_SCREEN_PNG, PRINT_SCREEN_TEXT);
  else {
    // The tool buttons: the tool's own output goes to the session.
    std::string icon;
    Http_form_var(form, "icon", &icon);
    const int ok = Shell_run_tool_button(cmd, icon);
    if (ok < 0) {
      reply->status = 400;
      reply->type = "text/plain";
      reply->body = "unknown command\n";
      return;
    }
    reply->body = ok ? "{\"ok\":true}" : "{\"ok\":false}";
    return;
  }
  reply->body = "{}";
}

//   /shell/defmap      the map's rows, its filters, the racks of the rack filter and the hour labels
//                      as JSON; posted rack=, type= set the filters, row= the first row, open= a
//                      row's circuit to show on the display
//   /shell/defmap.png  the picture, w= and h= its size in pixels
void Defmap_filters(const std::string& form) {
  const int rack = Win_int_var(form, "rack", -1), type = Win_int_var(form, "type", -1),
            row = Win_int_var(form, "row", -1);
  if (rack >= 0 && rack <= 12 && rack != Defmap.rack_filter) Defmap.rack_filter = rack, Defmap.first_row = 0;
  if ((type == 0 || type == 1) && type != Defmap.type_filter) Defmap.type_filter = type, Defmap.first_row = 0;
  if (row >= 0) Defmap.first_row = row;
}
void Defmap_page(const std::string& form, Shell_page_reply* reply) {
  Defmap_filters(form);
  const int n = Build_defrost_map();
  // The picture's size within the map's limits before anything is computed from it.
  const int w = Defmap_clamp_width(Win_int_var(form, "w", 780)), h = Defmap_clamp_height(Win_int_var(form, "h", 550));
  const int rows = Defmap_rows_fit(h);
  if (Defmap.first_row > n - rows) Defmap.first_row = std::max(0, n - rows);
  reply->body = Defmap_json(w, h);
  // open=<row>: the double click on a row opens the circuit on the display.
  if (const int open = Win_int_var(form, "open", -1); open >= 0)
    reply->body.insert(1, std::string("\"opened\":") + (Defmap_open_circuit(open) ? "true," : "false,"));
}
//   /shell/files  the files of the database folder the Load Files picker offers
void Files_page(const std::string&, Shell_page_reply* reply) {
  std::string out = "{\"folder\":" + Json(szDbPath) + ",\"filter\":\"Definition files\",\"title\":";
  char title[120];
  Format_phrase(title, sizeof title, FPH_Choose_file_ETC, Mmi_display_language, int(this_74_addr));
  out += Json(title) + ",\"files\":[";
  const std::vector<std::string> names = Files_to_send_choices();
  for (size_t i = 0; i < names.size(); i++) {
    if (i) out += ',';
    out += Json(names[i].c_str());
  }
  reply->body = out + "]}";
}
void Defmap_png_page(const std::string& form, Shell_page_reply* reply) {
  reply->type = "image/png";
  reply->body = Render_defrost_map(Win_int_var(form, "w", 780), Win_int_var(form, "h", 550));
}

// ---- Console words of the menus -----------------------------------------------------------------
bool Toggle_word(int view) {
  Board_toggle_view(view);
  Session_printf("%s: %s\n", Board_section(view), Board_views[view].open ? Board_views[view].title : "-");
  return true;
}
bool Cmd_siboard(const char*) { return Toggle_word(BOARD_SI); }
bool Cmd_oiboard(const char*) { return Toggle_word(BOARD_OI); }
bool Cmd_roboard(const char*) { return Toggle_word(BOARD_RO); }
bool Cmd_16xcontrols(const char*) { return Toggle_word(BOARD_16X); }

// A file of the database folder as the host names it.
std::string Db_file_shown(const char* name) { return Data_file_shown((std::string(szDbPath) + name).c_str()); }

bool Cmd_printpoints(const char*) {
  if (!Print_points(PRINT_POINTS_FILE)) return false;
  Session_printf("%s\n", Db_file_shown(PRINT_POINTS_FILE).c_str());
  return true;
}
bool Cmd_printscreen(const char*) {
  if (!Print_screen(PRINT_SCREEN_PNG, PRINT_SCREEN_TEXT)) return false;
  Session_printf("%s\n", Db_file_shown(PRINT_SCREEN_PNG).c_str());
  return true;
}

bool Cmd_statefiles(const char*) {
  Session_printf("%s\n%s\n", Db_file_shown("").c_str(), Get_phrase(MPH_Existing_Database_Files));
  for (const std::string& l : State_dialog_list(0)) Session_printf("%s\n", l.c_str());
  return true;
}

// SAVEDB name description: the state-file dialog's save, its checks and overwrite question.
bool Cmd_savedb(const char* args) {
  std::string a = args ? args : "";
  size_t sp = a.find_first_of(" \t");
  std::string name = a.substr(0, sp), desc = sp == std::string::npos ? "" : a.substr(sp + 1);
  char n[9], d[31];
  if (!State_dialog_check_name(name.c_str(), 1, n)) {
    Session_printf("%s: %s\n", State_dialog_error_caption(), State_dialog_bad_name());
    return false;
  }
  if (!State_dialog_check_desc(desc.c_str(), d)) {
    Session_printf("%s: %s\n", State_dialog_error_caption(), State_dialog_bad_desc());
    return false;
  }
  if (State_dialog_file_exists(n) && Shell_question().step == Q_NONE) {
    // The overwrite question goes through the console's question: OK saves.
    return Shell_ask_overwrite(n, d) != 0;
  }
  return State_dialog_save(n, d) != 0;
}

// MERGEPHRASES: the session window's Merge to phrases.new item.
bool Cmd_mergephrases(const char*) {
  if (unit_type == 82) {
    Win_message_box(BOX_SESSION, MB_OK | MB_ICONSTOP, "Unknown command: MERGEPHRASES");
    return false;
  }
  Merge_phrase_updates();
  return true;
}

const Console_shell_word Shell_words[] = {
    {"SIBOARD", "", "open/close the simulated SI board (html/boards.htm)", Cmd_siboard},
    {"OIBOARD", "", "open/close the simulated OI board (html/boards.htm)", Cmd_oiboard},
    {"ROBOARD", "", "open/close the simulated RO board (html/boards.htm)", Cmd_roboard},
    {"16XCONTROLS", "", "open/close the 16x case controls (html/case.htm)", Cmd_16xcontrols},
    {"PRINTPOINTS", "", "print the point lists to print-points.txt in the database path", Cmd_printpoints},
    {"PRINTSCREEN", "", "print the display to print-screen.png in the database path", Cmd_printscreen},
    {"STATEFILES", "", "list the database state files of the database path", Cmd_statefiles},
    {"SAVEDB", "name description", "save the database to state file name.S74", Cmd_savedb},
    {"MERGEPHRASES", "", "merge phrases.bse/upd to phrases.tbl/new (log in phrases.log)", Cmd_mergephrases},
};

}  // namespace

int Shell_run_tool_button(const std::string& cmd, const std::string& icon) {
  static constexpr struct {
    const char* cmd;
    const char* word;
    bool icon;
  } tools[] = {{"asciiusage", "ASCIIUSAGE", false}, {"fontfilter", "FONT_FILTER", false},
               {"dbtxt", "DBTXT", false},           {"phrtxt", "PHRTXT", false},
               {"bmp2icodata", "BMP2ICODATA", false}, {"icon2bmp", "ICON2BMP", true},
               {"s1icon2bmp", "S1ICON2BMP", true}};
  for (const auto& t : tools) {
    if (cmd != t.cmd) continue;
    std::string line = t.word;
    if (t.icon) {
      // The name goes into a command line: only a name's characters, so it adds no command.
      if (icon.empty() || icon.size() > 40 ||
          !std::all_of(icon.begin(), icon.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_'; }))
        return -1;
      line += " " + icon;
    }
    return Run_command_text(BOX_SESSION, line.c_str()) ? 1 : 0;
  }
  return -1;
}

std::string Shell_json_text(const char* text) {
  // Texts of the phrase tables are single-byte; pages read UTF-8.
  std::vector<char> buf(std::strlen(text) * 3 + 4);
  std::memcpy(buf.data(), text, std::strlen(text) + 1);
  const int n = Convert_to_utf8(buf.data(), int(std::strlen(text)), int(buf.size()), 3);
  std::string utf8 = n >= 0 ? std::string(buf.data(), size_t(n)) : std::string(text);
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') { out += '\\'; out += char(c); }
    else if (c < 0x20) { char u[8]; std::snprintf(u, sizeof u, "\\u%04x", c); out += u; }
    else out += char(c);
  }
  return out + "\"";
}

void Shell_register_pages() {
  // A GET carries only what chooses what is read; everything else is posted.
  Http_register_shell_page("boards", Boards_page, "view");
  Http_register_shell_page("question", Question_page);
  Http_register_shell_page("statefile", State_file_page);
  Http_register_shell_page("menu", Menu_page);
  Http_register_shell_page("files", Files_page);
  Http_register_shell_page("defmap", Defmap_page, "w,h");
  Http_register_shell_page("defmap.png", Defmap_png_page, "w,h,t");
  Display_options_start();
  Print_pages_register();
  Lcd_window_register();
  Session_page_register();
  Console_add_shell_words(Shell_words, int(sizeof Shell_words / sizeof Shell_words[0]));
}

void Shell_open_board_views() {
  if (unit_type == 74) Board_views_start();   // a networked unit has no simulated boards
}
