// The session page's server side: the output pane, the command line, running the pane's lines and
// the session window's menu commands.
//
//   /shell/session  GET since=<offset>&gen=<generation>: the pane's text from since (all of it when
//                   the generation differs), the command history and the language
//                   POST op=run line=<command line>: runs its first line as the command line does
//                   POST op=menu code=<item> [start= end=]: a menu command of the session window
//                   POST op=help code=<item>: the item's help line on the display's message line
//                   POST op=delline pos=<offset>: the pane's Esc, deleting the text of that line
//   /shell/sessionline  GET: the command line as a running tool sets it (its progress) and the
//                   number of its last change; POST key=Escape|Enter: a key typed in the session
//                   window (Esc stops a running tool). Both run on the web worker: the main loop
//                   is busy with the command the page follows.
//   /shell/menus    GET win=session|display: the window's menus (win/WIN-MENUS.h)
//                   POST win=display code=<item> [op=help]: runs a display-window item (or shows its
//                   help line); the menus with "ran" saying whether the item ran here
#include "win/WIN-SESSION-PAGE.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "http/HTTP.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"
#include "service/SERVICE.h"
#include "win/WIN-LCDWIN.h"
#include "win/WIN-MAIN.h"
#include "win/WIN-MENUS.h"

namespace {

std::mutex pane_lock;
// The pane's text in UTF-8, and its length in the characters the page counts (UTF-16 units).
std::string pane;
size_t pane_units = 0;
bool suppressed = false;
unsigned generation = 1;
// The Monitor menu's level item that carries the check mark.
int monitor_item = ID_Stop_Database_Monitor;

void Pane_sink(const char* text) { Session_pane_append(text); }

// The page counts the pane's text in UTF-16 units, as its text area does: one a character, two for
// a character beyond U+FFFF. Offsets the page sends and the length it is told are in these units.
size_t Units_of(const char* p, size_t n) {
  size_t u = 0;
  for (size_t i = 0; i < n; i++) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if ((c & 0xC0) != 0x80) u += c >= 0xF0 ? 2 : 1;
  }
  return u;
}
// The byte offset in the pane of a unit offset (the end when it lies beyond the text).
size_t Byte_at(size_t units) {
  size_t u = 0, i = 0;
  while (i < pane.size() && u < units) {
    u += static_cast<unsigned char>(pane[i]) >= 0xF0 ? 2 : 1;
    for (i++; i < pane.size() && (static_cast<unsigned char>(pane[i]) & 0xC0) == 0x80;) i++;
  }
  return i;
}
void Pane_resize(size_t bytes) {
  pane.resize(bytes);
  pane_units = Units_of(pane.data(), pane.size());
}

// A text as the pane holds it: UTF-8 (the program's texts are in the display language's code page,
// and a text that already is UTF-8, as LCDDUMP's display dump, stays as it is, as on the console)
// with its lines ended by line feeds only, as the page's text area keeps them.
std::string Pane_text_of(const char* text) {
  std::string out;
  bool high = false;
  for (const char* p = text; *p && !high; ++p) high = static_cast<unsigned char>(*p) >= 0x80;
  if (high) {
    out.resize(std::strlen(text) * 3 + 1);
    out.resize(size_t(std::max(0, Console_utf8_text(text, out.data(), int(out.size())))));
  } else {
    out = text;
  }
  out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
  return out;
}

// A UTF-8 text as a JSON string.
std::string Json_utf8(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04x", c);
      out += u;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

// The trace items of the Monitor menu and their settings records.
struct Trace_item {
  int code;
  int record;
};
constexpr Trace_item Trace_items[] = {
    {ID_Monitor_Reads, INI_MON_READS},
    {ID_Monitor_Writes, INI_MON_WRITES},
    {ID_Monitor_OCTL_Parameter_Access, INI_MON_OCTL},
    {ID_Monitor_82_Upload, INI_MON_82LOAD},
    {ID_Monitor_Global_Puts_received, INI_MON_GLPUT},
    {ID_Monitor_LCD_Char_dimensions, INI_MON_LCD},
    {ID_PcPrintf_to_Session_Window, INI_PRINTF_SCRN},
    {ID_PcPrintf_to_File_SIM74_OUT, INI_PRINTF_FILE},
};

void Set_db_monitor_level(int code) {
  static constexpr struct {
    int code, level;
  } levels[] = {{ID_Level__50___DB_Errors_Only, 50},
                {ID_Level_100___Most_DB_I_O___Errors, 100},
                {ID_Level_500___All__DB_I_O___Errors, 500},
                {ID_Stop_Database_Monitor, 0}};
  for (const auto& l : levels)
    if (l.code == code) {
      Set_debug_level(l.level);
      monitor_item = code;
    }
}

size_t Size_var(const std::string& form, const char* name, size_t def) {
  std::string v;
  if (!Http_form_var(form, name, &v) || v.empty()) return def;
  char* end = nullptr;
  const unsigned long n = std::strtoul(v.c_str(), &end, 10);
  return end && !*end ? size_t(n) : def;
}

void Bad_request(Shell_page_reply* reply, const char* text) {
  reply->status = 400;
  reply->type = "text/plain";
  reply->body = text;
}

std::string State_json(size_t since, unsigned gen) {
  std::string text;
  bool full;
  unsigned g;
  size_t len;
  bool sup;
  {
    std::lock_guard<std::mutex> guard(pane_lock);
    full = gen != generation || since > pane_units;
    text = full ? pane : pane.substr(Byte_at(since));
    g = generation;
    len = pane_units;
    sup = suppressed;
  }
  // While output is dropped the page says so, how to let it in again and, when the session is
  // logged to a file, where all of it is kept.
  const char* log = Ini_records[INI_PRINTF_FILE].value ? (unit_type == 82 ? SESSION_LOG_82 : SESSION_LOG_74) : "";
  std::string out = "{\"gen\":" + std::to_string(g) + ",\"len\":" + std::to_string(len) +
                    ",\"full\":" + (full ? "true" : "false") + ",\"suppressed\":" + (sup ? "true" : "false") +
                    ",\"limit\":" + std::to_string(SESSION_PANE_LIMIT) + ",\"log\":" + Json_utf8(log) +
                    ",\"language\":" + std::to_string(int(Mmi_display_language)) +
                    ",\"title\":" + Shell_json_text(Win_session_title().c_str()) +
                    ",\"runBottom\":" + std::to_string(ID_Run__Output_at_Bottom_) +
                    ",\"runHere\":" + std::to_string(ID_Run__Output_Here_) + ",\"close\":" + std::to_string(ID_Close_) +
                    ",\"clear\":" + std::to_string(ID_Clear_All_Text) + ",\"text\":" + Json_utf8(text) + ",\"history\":[";
  for (int i = 0; i < SESSION_HISTORY; i++) {
    if (i) out += ',';
    out += Json_utf8(Pane_text_of(Session_history_entry(i)));
  }
  return out + "]}";
}

void Session_page(const std::string& form, Shell_page_reply* reply) {
  std::string op;
  Http_form_var(form, "op", &op);
  if (op == "run") {
    std::string line;
    Http_form_var(form, "line", &line);
    // The command line's first line, at most 150 characters.
    line = line.substr(0, line.find_first_of("\r\n"));
    if (line.size() > size_t(SESSION_HISTORY_LEN)) line.resize(SESSION_HISTORY_LEN);
    Session_run_input(line.c_str());
  } else if (op == "menu" || op == "help") {
    const int code = int(Size_var(form, "code", 0));
    if (!Menu_item_exists(MENU_SESSION, code)) return Bad_request(reply, "no such menu item\n");
    if (op == "help") {
      Show_menu_help(code);
    } else {
      // A selection made on an older text of the pane no longer points at what was selected.
      if (Size_var(form, "gen", Session_pane_generation()) != Session_pane_generation())
        return Bad_request(reply, "the output changed\n");
      Session_menu_command(code, Size_var(form, "start", 0), Size_var(form, "end", 0));
    }
  } else if (op == "delline") {
    if (Size_var(form, "gen", Session_pane_generation()) != Session_pane_generation())
      return Bad_request(reply, "the output changed\n");
    Session_pane_delete_line(Size_var(form, "pos", 0));
  } else if (!op.empty()) {
    return Bad_request(reply, "unknown op\n");
  }
  reply->body = State_json(Size_var(form, "since", 0), unsigned(Size_var(form, "gen", 0)));
}

void Session_line_page(const std::string& form, Shell_page_reply* reply) {
  std::string key;
  if (Http_form_var(form, "key", &key)) {
    if (key == "Escape") Session_note_key(27);
    else if (key == "Enter") Session_note_key(13);
    else return Bad_request(reply, "unknown key\n");
  }
  unsigned serial = 0;
  const std::string text = Session_status_text(&serial);
  reply->body = "{\"serial\":" + std::to_string(serial) + ",\"text\":" + Shell_json_text(text.c_str()) + "}";
}

void Menus_page(const std::string& form, Shell_page_reply* reply) {
  std::string win;
  Http_form_var(form, "win", &win);
  if (win == "session") reply->body = Menus_json(MENU_SESSION, Session_menu_checked, Session_menu_item_works);
  else if (win == "display") {
    // A posted code= runs the item (op=help: shows its help line); the reply says whether it ran.
    std::string code_text, op;
    if (Http_form_var(form, "code", &code_text)) {
      const int code = int(Size_var(form, "code", 0));
      if (!Menu_item_exists(MENU_DISPLAY, code)) return Bad_request(reply, "no such menu item\n");
      Http_form_var(form, "op", &op);
      const bool ran = op == "help" ? (Show_menu_help(code), true) : Display_menu_command(code) != 0;
      reply->body = Menus_json(MENU_DISPLAY, Display_menu_checked);
      reply->body.insert(1, std::string("\"ran\":") + (ran ? "true," : "false,"));
      return;
    }
    reply->body = Menus_json(MENU_DISPLAY, Display_menu_checked);
  }
  else Bad_request(reply, "unknown window\n");
}

}  // namespace

void Session_pane_start() { Session_set_pane_sink(Pane_sink); }

std::string Session_pane_text() {
  std::lock_guard<std::mutex> guard(pane_lock);
  return pane;
}
unsigned Session_pane_generation() {
  std::lock_guard<std::mutex> guard(pane_lock);
  return generation;
}
bool Session_pane_suppressed() {
  std::lock_guard<std::mutex> guard(pane_lock);
  return suppressed;
}

void Session_pane_append(const char* text) {
  if (!text) {
    std::lock_guard<std::mutex> guard(pane_lock);
    pane.clear();
    pane_units = 0;
    suppressed = false;
    generation++;
    return;
  }
  const std::string add = Pane_text_of(text);
  const size_t units = Units_of(add.data(), add.size());
  std::lock_guard<std::mutex> guard(pane_lock);
  if (suppressed) return;
  if (pane_units + units > SESSION_PANE_LIMIT) {
    suppressed = true;
    return;
  }
  pane += add;
  pane_units += units;
}

void Session_pane_clear() { Session_pane_append(nullptr); }

void Session_pane_delete_to_end(size_t pos) {
  std::lock_guard<std::mutex> guard(pane_lock);
  if (pos < pane_units) Pane_resize(Byte_at(pos));
  suppressed = false;
  generation++;
}

void Session_pane_delete_line(size_t pos) {
  std::lock_guard<std::mutex> guard(pane_lock);
  if (pos > pane_units) return;
  const size_t at = Byte_at(pos);
  const size_t start = at ? pane.rfind('\n', at - 1) : std::string::npos;
  const size_t from = start == std::string::npos ? 0 : start + 1;
  size_t to = pane.find('\n', at);
  if (to == std::string::npos) to = pane.size();
  pane.erase(from, to - from);
  pane_units = Units_of(pane.data(), pane.size());
  generation++;
}

int Session_pane_run(size_t start, size_t end, bool here) {
  std::string command;
  {
    std::lock_guard<std::mutex> guard(pane_lock);
    start = Byte_at(start);
    end = std::max(Byte_at(end), start);
    if (start == end) {
      // The caret's line.
      start = pane.rfind('\n', start ? start - 1 : 0);
      start = start == std::string::npos || (start == 0 && pane[0] != '\n') ? 0 : start + 1;
      end = pane.find('\n', start);
      if (end == std::string::npos) end = pane.size();
    }
    command = pane.substr(start, end - start);
    if (command.find_first_not_of(" \t\r\n") == std::string::npos) return -2;
    command += '\n';
    if (command.size() > size_t(SESSION_INPUT_MAX)) {
      command.clear();
    } else {
      if (here) {
        // Everything after the command's last line goes.
        const size_t last_end = pane.find('\n', end > start && pane[end - 1] == '\n' ? end - 1 : end);
        if (last_end != std::string::npos) Pane_resize(last_end), generation++;
      }
      if (!pane.empty() && pane.back() != '\n') pane += '\n', pane_units++;
    }
  }
  if (command.empty()) {
    Win_message_box(BOX_SESSION, MB_OK | MB_ICONSTOP, "Input Command(s) are Too Large");
    return -1;
  }
  return Run_command_text(BOX_SESSION, command.c_str()) ? 1 : 0;
}

bool Session_menu_item_works(int code) { return code != ID_Load_Brix; }

bool Session_menu_checked(int code) {
  if (code == monitor_item) return true;
  for (const Trace_item& t : Trace_items)
    if (t.code == code) return Ini_records[t.record].value != 0;
  return Lcd_window_checked(code);
}

int Session_menu_command(int code, size_t start, size_t end) {
  if (!Menu_item_exists(MENU_SESSION, code)) return 0;
  for (const Trace_item& t : Trace_items) {
    if (t.code != code) continue;
    Ini_record& r = Ini_records[t.record];
    r.value = r.value ? 0 : 1;
    Ini_write_int(r);
    if (t.record == INI_MON_READS) Db_read_trace = r.value;
    if (t.record == INI_MON_WRITES) Db_write_trace = r.value;
    return 1;
  }
  if (Lcd_window_command(code)) return 1;
  switch (code) {
    case ID_Merge_to_phrases_new: Merge_phrase_updates(); return 1;
    case ID_Close_:
      Shell_set.session_win = 0;
      Ini_put_int("SessionWin", 0);
      Ini_put_int("SessionMenu", 1);
      return 1;
    case ID_Clear_All_Text: Session_pane_clear(); return 1;
    case ID_Delete_Text_Cursor_To_End: Session_pane_delete_to_end(start); return 1;
    case ID_Run__Output_at_Bottom_: Session_pane_run(start, end, false); return 1;
    case ID_Run__Output_Here_: Session_pane_run(start, end, true); return 1;
    case ID_Level__50___DB_Errors_Only:
    case ID_Level_100___Most_DB_I_O___Errors:
    case ID_Level_500___All__DB_I_O___Errors:
    case ID_Stop_Database_Monitor: Set_db_monitor_level(code); return 1;
    default: return 0;
  }
}

void Session_page_register() {
  Session_pane_start();
  Http_register_shell_page("session", Session_page, "since,gen");
  Http_register_shell_page("menus", Menus_page, "win");
  Http_register_worker_page("sessionline", Session_line_page);
}
