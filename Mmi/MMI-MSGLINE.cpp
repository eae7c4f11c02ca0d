// The two rows the engine owns: row 23, the message line with its hold rules, and row 0, the status
// row built on every redraw pass; the text cells of the start-up status line drawn before the
// redraw loop runs. The kernel's message-line and status-line calls (kernel/KERN-NOTICE.h) reach
// them through the hooks installed here.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

int32_t alt_watch_option = -1;
namespace {
void (*watch_line_maker)(char* out, int size) = nullptr;
}
void Mmi_register_watch_line(void (*make)(char* out, int size)) { watch_line_maker = make; }
char top_line_msg[TOP_LINE_MSG_SIZE] = "";
extern uint8_t popup_list_open;

namespace {

struct Message_line {
  char text[41];  // first byte 0: empty
  int32_t hold;   // 0 none; > 0 the second it clears; -1 while editing; -2 while a popup list is open
  int32_t hl_length, hl_column, hl_attr;
};
Message_line line{{0}, 0, 1, 39, 0};
Message_line scratch{{0}, 0, 1, 39, 0};
int status_pass = 0;
bool alarm_shown = false;

// Draws a line record at row 23, with the prefix glyph while the prefix key is pending.
void Draw_line(Message_line& l) {
  char row[41];
  std::memset(row, ' ', 40);
  if (l.text[0]) std::memcpy(row, l.text, strnlen(l.text, 40));
  if (amxshift_pressed) row[39] = static_cast<char>(128);
  Draw_text_run(0, 23, row, 40, 1);
  if (edit_mode && l.hl_length > 0) Set_text_attribute(l.hl_column, 23, l.hl_length, l.hl_attr);
}

}  // namespace

const char* Message_line_text() { return line.text; }
int32_t Message_line_hold() { return line.hold; }

void Reset_message_highlight() {
  line.hl_length = 1;
  line.hl_column = 39;
  line.hl_attr = 0;
}

// The message line's hook (Show_message).
void Mmi_show_message(const char* text) {
  if (!text) text = "";
  Message_line* target = &line;
  if ((line.hold == -2 && line.text[0] && popup_list_open) || (line.hold == -1 && line.text[0] && edit_mode)) {
    target = &scratch;
    if (edit_mode) scratch.hl_length = 1, scratch.hl_column = 39, scratch.hl_attr = 0;
  } else {
    line.hold = 0;
  }
  char padded[41];
  Copy_text_pad(padded, text, 40);
  int len = static_cast<int>(strnlen(padded, 40));
  std::memset(padded + len, ' ', size_t(40 - len));
  padded[40] = '\0';
  std::memcpy(target->text, padded, 41);
  Draw_line(*target);
  if (!text[0] && !amxshift_pressed) target->text[0] = '\0';
}

void Show_message_phrase_centred(unsigned phrase) {
  const char* t = Get_phrase(phrase);
  int len = static_cast<int>(std::strlen(t));
  char out[128];
  std::snprintf(out, sizeof out, "%*s%s", len < 40 ? (40 - len) / 2 : 0, "", t);
  Show_message(out);
}

void Show_message_fmt_phrase(unsigned format_phrase, unsigned argument_phrase) {
  char out[256];
  Format_phrase(out, sizeof out, format_phrase, Mmi_display_language, Get_phrase(argument_phrase));
  Show_message(out);
}

void Show_message_fmt_str(unsigned format_phrase, const char* text) {
  char out[256];
  Format_phrase(out, sizeof out, format_phrase, Mmi_display_language, text ? text : "");
  Show_message(out);
}

void Show_message_fmt_int(unsigned format_phrase, int number) {
  char out[256];
  Format_phrase(out, sizeof out, format_phrase, Mmi_display_language, number);
  Show_message(out);
}

// The message line's hold (Set_message_timeout).
void Mmi_set_message_timeout(int n) {
  if (n > 0) line.hold = static_cast<int32_t>(Db_getval(syst_current_on_sec)) + n;
  else if (n == 0) Show_message("");
  else line.hold = n;
}

// The one-second tick clears a message whose hold time has come.
void Message_line_tick() {
  if (line.hold > 0 && Db_getval(syst_current_on_sec) >= line.hold) Set_message_timeout(0);
}

// Ends the hold of a field edit (the editor's Clear_edit_state).
void Message_line_end_edit_hold() {
  if (line.hold == -1) {
    line.hold = 0;
    line.text[0] = '\0';
  }
}

const char* Show_node_upload_status() {
  static char text[64];
  static bool blink_off = false;
  const Node_scan_status_rec& s = Node_scan_status;
  if (!s.active) return nullptr;
  blink_off = !blink_off;  // the blinking states show an empty text every other pass
  const uint32_t a = s.node_or_address;
  switch (s.state) {
    case 1:
      if (blink_off) text[0] = '\0';
      else std::snprintf(text, sizeof text, "%s %d", "Upload description file from node:", int(a));
      return text;
    case 2: std::snprintf(text, sizeof text, "%s %d", "Upload file failed in node:", int(a)); return text;
    case 3: {
      char ip[16];
      std::snprintf(ip, sizeof ip, "%u.%u.%u.%u", a >> 24 & 0xFF, a >> 16 & 0xFF, a >> 8 & 0xFF, a & 0xFF);
      std::snprintf(text, sizeof text, "%s %d %s %s", "IP Polling [", int(s.count), "]:", ip);
      return text;
    }
    case 5: std::snprintf(text, sizeof text, "%s", blink_off ? "" : "Verifying SNMP NODE..."); return text;
    case 6: std::snprintf(text, sizeof text, "%s", blink_off ? "" : "Wait for SNMP rescanning..."); return text;
    case 7: std::snprintf(text, sizeof text, "%s", "Wait for next IP poll..."); return text;
    default: return nullptr;  // state 4 and unknown states: no text
  }
}

void Redraw_message_line() {
  // The node scan's progress takes the line while no field is edited.
  if (!edit_mode) {
    if (const char* scan = Show_node_upload_status()) {
      Copy_text_pad(line.text, scan, 40);
      const int len = int(strnlen(line.text, 40));
      std::memset(line.text + len, ' ', size_t(40 - len));
      line.text[40] = '\0';
      line.hold = 0;
    }
  }
  if (line.text[0] && line.hold == -2 && !popup_list_open) {
    line.text[0] = '\0';
    line.hold = 0;
  }
  bool empty = !line.text[0];
  Draw_line(line);
  if (empty) line.text[0] = '\0';
}

void Draw_status_area() {
  char row[41];
  std::memset(row, 0, sizeof row);
  char dt[FORMAT_DATE_TIME_MAX];
  Format_date_time(dt, nullptr, 15, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time) == 1);
  Copy_text(row, dt, 40);
  ++status_pass;
  bool done = false;
  if (unit_type == 82 && Db_getval(lshd_syst_state, 1) == 1) {
    int32_t left = Db_getval(lshd_stop_time, 1) - Db_getval(syst_current_tot_sec);
    if (status_pass % 3 == 0 && left > 0) {
      char hms[16], part[41];
      std::snprintf(hms, sizeof hms, "%d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
      std::snprintf(part, sizeof part, "%.10s %.5s", Get_phrase(FPH_Lshding), hms);
      std::memcpy(row + 12, part, strnlen(part, 28));
      done = true;
    }
  }
  if (!done && top_line_msg[0]) {
    std::memset(row, 0, sizeof row);
    Copy_text(row, top_line_msg, 40);
  } else if (!done) {
    char text[128] = "";
    if (alt_watch_option == 4 && watch_line_maker) {
      watch_line_maker(text, 41);
      std::memset(row, 0, sizeof row);
      Copy_text(row, text, 40);
    } else if (alt_watch_option == -4) {
      int32_t code = Db_getval(erro_latest_result_code);
      if (code == 0) {
        Copy_text(text, "No errors lately", 40);
      } else {
        char op[48] = "", res[48] = "";
        Db_text(18, Db_getval(erro_latest_fnc), op);
        Db_text(20, code, res);
        int32_t p = Db_getval(erro_latest_pnum);
        int d1 = Db_getval(erro_latest_dimensions, 1), d2 = Db_getval(erro_latest_dimensions, 2),
            d3 = Db_getval(erro_latest_dimensions, 3);
        if (p >= 10000000) std::snprintf(text, sizeof text, "%s:%s(%d,%d,%d,%d,%d)", op, res, p / 10000, p % 10000, d1, d2, d3);
        else std::snprintf(text, sizeof text, "%s:%s(%d,%d,%d,%d)", op, res, p, d1, d2, d3);
      }
      std::memset(row, 0, sizeof row);
      Copy_text(row, text, 40);
    } else if (alt_watch_option == -3 || alt_watch_option == -2) {
      static const char* const access_letter[] = {"G", "S", "C"};
      static const char* const access_tag[] = {"GEN", "SET", "CFG"};
      int a = Mmi_screen_hdr.access;
      if (alt_watch_option == -3) {
        std::snprintf(text, sizeof text, "%02d-%04d%s %s", Mmi_screen_hdr.group, Mmi_screen_hdr.number,
                      a < 3 ? access_letter[a] : "?", current_screen.screen ? current_screen.screen->title : "");
        std::memset(row, 0, sizeof row);
        Copy_text(row, text, 40);
      } else {
        std::snprintf(text, sizeof text, "%02d-%04d (%s)", Mmi_screen_hdr.group, Mmi_screen_hdr.number,
                      a < 3 ? access_tag[a] : "???");
        std::memcpy(row + 13, text, strnlen(text, 27));
      }
    } else {
      int32_t s = Db_getval(syst_io_network_status);
      if (s >= 1 && s <= 161) Format_phrase(text, sizeof text, MPH_Scanning__No__of_NodesCOLON_PCTD, Mmi_display_language, int(s));
      else if (s == 254 && !system_bootup) Copy_text(text, Get_phrase(MPH_Initializing_IO_Network___), 40);
      else if (s > 161 && s != 253 && s != 254 && s != 255)
        Format_phrase(text, sizeof text, MPH_Verifying_NodeCOLON_PCTD, Mmi_display_language, int(s - 1000));
      Corner_text[0] = '\0';  // no second display is configured on the desktop
      if (text[0]) {
        std::memset(row, 0, sizeof row);
        Copy_text(row, text, 40);
      }
      if (Db_getval(alog_alarm_warning)) {
        alarm_shown = !alarm_shown;
        const char* a = alarm_shown ? Get_phrase(MPH_Alarm_) : "      ";
        std::memcpy(row + 16, a, strnlen(a, 24));
      }
    }
  }
  for (char& c : row)
    if (c == '\0') c = ' ';
  row[40] = '\0';
  text_artwork = 0;
  Draw_text_run(0, 0, row, 40, 1);
}

// ---- The start-up status line ------------------------------------------------------------------
// The text cell hook (Draw_text_field, and the status line through it).
void Mmi_draw_text_field(int column, int row, const char* text, int width, int attribute) {
  if (!lcd_desc.fb || column < 0 || column > 39 || row < 0 || row > 23) return;
  if (width > 40) width = 40;
  if (width > 40 - column) width = 40 - column;
  char cell[41];
  Copy_text_pad(cell, text ? text : "", 40);
  int len = static_cast<int>(strnlen(cell, 40));
  if (len < width) std::memset(cell + len, ' ', size_t(width - len));
  int n = len > width ? len : width;
  if (n > 40 - column) n = 40 - column;
  Draw_text_run(column, row, cell, n, attribute);
  // The refresh's flush draws the field's cells (once each) with whatever else changed.
  Lcd_mark_cells(row, column, n);
  Refresh_lcd();
}

// Every text of the kernel's status line, message line and message timer goes to the display.
void Mmi_register_notice_hooks() {
  static const Notice_display_hooks hooks = {Mmi_draw_text_field, nullptr, Mmi_show_message,
                                             Mmi_set_message_timeout, Mmi_timer_1s};
  Set_notice_display_hooks(&hooks);
}
