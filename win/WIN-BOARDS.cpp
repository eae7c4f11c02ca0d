// The simulated I/O boards and the case-controller view: the rows' points, their values in the
// operator's units, the entry rules of rows and fields, the settings each view keeps, and the
// JSON its page reads. All of it runs on the main thread (the pages' requests are posted there).
#include "kernel/TEXT-FIT.h"
#include "win/WIN-BOARDS.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT-PROFILE.h"
#include "port/WIN-INI.h"
#include "win/WIN-MAIN.h"

// One shared state per view, indexed by Board_view: the actions change it and Board_view_json
// reads it. A row stores no point of its own; Board_row_point works it out from the view's board
// and module at each call, and values are read from and written to the database. Scrolling and
// typing on SI and case-controller rows both end in Row_write, so the point, the typed text, the
// bar position and the title change together. Opening a view with Board_toggle_view loads board,
// module and bold from the settings; until then they are 0.
Board_state Board_views[BOARD_VIEWS];

namespace {

// Bar positions are tenths shifted by 1000, so that negative values fit a bar starting at 0:
// position 0 is -100.0, 1000 is 0.0 and 6000 is 500.0. Board_type_key holds typed values to the
// same range, -1000 to 5000 tenths, so the two must change together.
constexpr int SCROLL_MAX = 6000, SCROLL_ZERO = 1000;
// Board_set_status accepts positions 0 to 19 and Board_view_json lists the same 20 items, so an
// item's place in the list is the value stored.
constexpr int STATUS_COUNT = 20;

struct View_def {
  const char* section;
  const char* open_key;
  const char* short_title;   // "SI", "OI", "RO", "SCC"
  int kind;                  // board-point kind of the rows
  int first_module_channel;  // first channel of a module
};
// The entries stand in the order of Board_view, because a view number indexes this table directly.
const View_def Views[BOARD_VIEWS] = {
    {"SI8 Simulator", "SimSIBoard", "SI", 2, 17},
    {"OI8 Simulator", "SimOIBoard", "OI", 0, 1},
    {"RO8 Simulator", "SimROBoard", "RO", 1, 9},
    {"16X Simulator", "Sim16Board", "SCC", 4, 0},
};

// "On" or "Off" (phrases 2642, 2584).
const char* On_off(int on) { return Get_phrase(on ? FPH_On : FPH_Off); }

bool Boards_valid(int view) { return view >= 0 && view < BOARD_VIEWS; }
bool Valid_row(int row) { return row >= 0 && row < 8; }

// The name lies in a different parameter for each kind of point, with OI and RO sharing digi_name.
// Index 0 gives "<empty>" and the answer 0 without a database read.
int Boards_point_name(char* out, size_t size, int view, int idx) {
  char buf[DB_REQ_TEXT] = "";
  if (idx) Db_gets(buf, view == BOARD_16X ? DB_PN(octl_name) : view == BOARD_SI ? DB_PN(anlg_name) : DB_PN(digi_name), BPINDEX, idx);
  std::snprintf(out, size, "%s", idx ? buf : "<empty>");
  return idx != 0;
}

// Index 0 reads nothing and gives 0, so an empty row shows 0.0.
int16_t Case_temp(int idx) {
  uint8_t raw[2] = {0, 0};
  if (idx) Db_geta(raw, DB_PN(octl_case_temp), BPINDEX, idx);
  int16_t v;
  std::memcpy(&v, raw, 2);   // the element's bytes in storage order
  return v;
}

// "%d.%d" or "-%d.%d" of tenths (absolute tenths split into whole and tenth digits).
std::string Tenths_text(int32_t tenths) {
  char t[32];
  int32_t a = tenths < 0 ? -tenths : tenths;
  // The sign is printed apart because the whole part of a small negative value is 0 and would lose
  // it: -5 tenths splits into 0 and 5 and must show as -0.5.
  std::snprintf(t, sizeof t, "%s%d.%d", tenths < 0 ? "-" : "", int(a / 10), int(a % 10));
  return t;
}

void Write_setting(int view, const char* key, int value) {
  Profile_write_int(INI_FILE, Views[view].section, key, value);
}

void Board_title(int view) {
  Board_state& s = Board_views[view];
  std::snprintf(s.title, sizeof s.title, "%s - Board #%d", Views[view].short_title, s.board);
}

// Title "SI - %s (%s)" with the row's name (first 18 characters) and its value text.
void Row_title(int view, int row, const std::string& value) {
  char name[DB_REQ_TEXT];
  Boards_point_name(name, sizeof name, view, Board_row_point(view, row));
  name[18] = '\0';
  Board_state& s = Board_views[view];
  Fit_format(s.title, sizeof s.title, "%s - %s (%s)", Views[view].short_title, name, value.c_str());
}

// Writes a row's new tenths (SI: display units, then the pulse count; case controller: raw) and
// sets the typed text and the title.
void Row_write(int view, int row, int32_t value) {
  Board_state& s = Board_views[view];
  int idx = Board_row_point(view, row);
  // A row without a point stays at 0 whatever was asked: its bar goes back to 1000 and nothing is
  // written to the database.
  if (!idx) value = 0;
  // No limit is applied here. The callers pass -1000 to 5000, which gives 0 to 6000 and also fits
  // the int16_t of a case temperature.
  s.pos[row] = value + SCROLL_ZERO;
  std::snprintf(s.typed[row], sizeof s.typed[row], "%d", int(value));
  std::string text;
  if (view == BOARD_16X) {
    if (idx) {
      int16_t v = int16_t(value);
      Gl_puta(&v, DB_PN(octl_case_temp), BPINDEX, idx);
    }
    text = Tenths_text(value);
  } else {
    int pulse = idx ? Is_pulse_count_point(idx) : 0;
    if (idx) {
      // The value is written first because Write_pulse_count may replace it with a whole number of
      // pulses. At 10 units per pulse, 47 is stored, then the count 4 and the value 40.
      Write_si_value_tenths(idx, value);
      Write_pulse_count(idx, value);
    }
    text = Si_value_text(value, pulse, "");   // no unit label until the next refresh
  }
  Row_title(view, row, text);
}

}  // namespace

const char* Board_section(int view) { return Boards_valid(view) ? Views[view].section : ""; }
const char* Board_open_key(int view) { return Boards_valid(view) ? Views[view].open_key : ""; }

// A digit counts only when it stands alone, so "7" gives BK_DIGIT0 + 7 but "10" gives BK_NONE. The
// other names must match exactly, case included; null gives BK_NONE.
int Board_key_of_name(const char* n) {
  static const struct { const char* name; int key; } names[] = {
      {" ", BK_SPACE}, {"Spacebar", BK_SPACE}, {"ArrowDown", BK_DOWN}, {"ArrowUp", BK_UP},
      {"PageDown", BK_PGDN}, {"PageUp", BK_PGUP}, {"Home", BK_HOME}, {"End", BK_END},
      {"ArrowLeft", BK_LEFT}, {"ArrowRight", BK_RIGHT}, {"Enter", BK_ENTER}, {"Escape", BK_ESC},
      {"Tab", BK_TAB}, {"+", BK_PLUS}, {"-", BK_MINUS}};
  if (!n) return BK_NONE;
  if (n[0] >= '0' && n[0] <= '9' && !n[1]) return BK_DIGIT0 + (n[0] - '0');
  for (const auto& e : names)
    if (!std::strcmp(n, e.name)) return e.key;
  return BK_NONE;
}

// Answers 0 both for a view or row out of range and for a place without a point, so callers need
// one test. The case controller's rows do not depend on board or module.
int Board_row_point(int view, int row) {
  if (!Boards_valid(view) || !Valid_row(row)) return 0;
  const Board_state& s = Board_views[view];
  Bdpt bp;
  if (view == BOARD_16X) {
    Bdpt_from_index(&bp, Views[view].kind, row + 1);
  } else {
    // Module 0 takes channels 1 to 8 for SI, OI and RO alike. On any other SI module, row 3 is
    // channel 17 + 3 = 20.
    int channel = s.module == 0 ? row + 1 : Views[view].first_module_channel + row;
    Bdpt_from_addr(&bp, Views[view].kind, s.board, s.module, channel);
  }
  return bp.kind == 255 ? 0 : bp.bpidx;
}

int32_t Read_si_value_tenths(int idx) {
  float v = Db_getfval(DB_PN(anlg_current_value), BPINDEX, idx);
  int vtype = 0;
  Db_get_units(&vtype, DB_PN(anlg_current_value), BPINDEX, idx);
  // The conversion is a no-op when the operator's units are the stored ones.
  v = Unit_cnvrt_out(v, vtype);
  // The cast cuts toward zero, so half a tenth is first added away from zero: 12.36 becomes 12.41
  // and gives 124, 12.34 becomes 12.39 and gives 123, and -12.36 gives -124.
  return int32_t((v + (v < 0 ? -0.05f : 0.05f)) * 10);
}

// The way back from Read_si_value_tenths: 125 becomes 12.5 in the operator's unit, which is then
// converted to the stored unit.
void Write_si_value_tenths(int idx, int32_t tenths) {
  int vtype = 0;
  Db_get_units(&vtype, DB_PN(anlg_current_value), BPINDEX, idx);
  Gl_putfval(Unit_cnvrt_in(float(tenths) / 10.0f, vtype), DB_PN(anlg_current_value), BPINDEX, idx);
}

const char* Si_value_units(int idx) {
  int unit = Db_get_units(nullptr, DB_PN(anlg_current_value), BPINDEX, idx) & 0xff;
  return Get_list_phrase(LIS_UNITS, unit);
}

// A point counts pulses when its boot parameter is emon_pulse_input and the meter named by its
// first dimension has 6 in emon_is_an_emon. A meter number below 1 means no meter and answers 0.
int Is_pulse_count_point(int idx) {
  if (Db_getval(DB_PN(boot_anlg_pnum), BPINDEX, idx) != DB_PN(emon_pulse_input)) return 0;
  int meter = Db_getval(DB_PN(boot_anlg_dim1), BPINDEX, idx) - 1;
  if (meter < 0) return 0;
  return Db_getval(DB_PN(emon_is_an_emon), meter + 1) == 6;
}

void Write_pulse_count(int idx, int32_t value) {
  if (!Is_pulse_count_point(idx)) return;
  int meter = Db_getval(DB_PN(boot_anlg_dim1), BPINDEX, idx);
  int n = Db_getval(DB_PN(emon_cnsm_units_per_pulse), meter);
  if (n == 0) return;
  // Integer division drops the part of a pulse that is left over; the last line of the method then
  // brings the shown value into step.
  if (n >= 2) value /= n;
  // A negative value leaves the stored count as it was.
  if (value >= 0) Gl_putval(value, DB_PN(anlg_count), BPINDEX, idx);
  // Writes back the value that the whole pulses stand for, so count and value agree. At 1 unit per
  // pulse nothing was dropped and the value already written by Row_write stands.
  if (n > 1) Write_si_value_tenths(idx, value * n);
}

// A pulse count has no decimal place: 125 shows as "125", while for other points it shows as
// "12.5" and the unit. A null unit adds nothing.
std::string Si_value_text(int32_t tenths, int pulse, const char* unit) {
  if (pulse) return std::to_string(tenths);
  return Tenths_text(tenths) + (unit ? unit : "");
}

// One step is a tenth, so a page of 100 moves an ordinary value by 10.0; a pulse count pages by
// 10. An unknown request keeps the position, still held to the bar's range.
int Board_scroll_position(int pos, int request, int thumb, int pulse) {
  switch (request) {
    case BS_LINE_LEFT: pos -= 1; break;
    case BS_LINE_RIGHT: pos += 1; break;
    case BS_PAGE_LEFT: pos -= pulse ? 10 : 100; break;
    case BS_PAGE_RIGHT: pos += pulse ? 10 : 100; break;
    case BS_THUMB: pos = thumb; break;
    case BS_HOME: pos = 0; break;
    case BS_END: pos = SCROLL_MAX; break;
    default: break;
  }
  return pos < 0 ? 0 : pos > SCROLL_MAX ? SCROLL_MAX : pos;
}

// The text must have room for 8 bytes, as a row's typed text has. It is rewritten from its number
// after each key, so "0" followed by 5 gives "5", and "500" followed by 6 reads as 5006, which is
// out of range and gives "0".
int Board_type_key(char* text, int key) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s", text);
  size_t n = std::strlen(buf);
  if (key >= BK_DIGIT0 && key <= BK_DIGIT0 + 9) {
    if (n < 7) { buf[n] = char('0' + key - BK_DIGIT0); buf[n + 1] = '\0'; }
  } else if (key == BK_ESC) {
    std::strcpy(buf, "0");
  } else if (key == BK_PLUS || key == BK_MINUS) {
    // Both moves carry the closing NUL along. Plus and minus act alike, so pressing either one
    // twice turns "25" into "-25" and back.
    if (buf[0] == '-') std::memmove(buf, buf + 1, n);
    else if (n < 7) { std::memmove(buf + 1, buf, n + 1); buf[0] = '-'; }
  }
  long v = std::strtol(buf, nullptr, 10);
  if (v < -1000 || v > 5000) v = 0;
  std::snprintf(text, 8, "%ld", v);
  return int(v);
}

int Board_field_key(int number, int key, const char* typed, int lo, int hi) {
  auto wrap = [&](int v) { return v > hi ? lo : v < lo ? hi : v; };
  switch (key) {
    case BK_SPACE: case BK_DOWN: return wrap(number + 1);
    case BK_UP: return wrap(number - 1);
    // A page that passes the end lands on the opposite end and keeps no remainder: in the board
    // field 185 gives 195, and 195 gives 1. Paging up from 8 gives 199.
    case BK_PGDN: return number + 10 > hi ? lo : number + 10;
    case BK_PGUP: return number - 10 < lo ? hi : number - 10;
    case BK_HOME: return lo;
    case BK_END: return hi;
    case BK_ENTER: {
      if (!typed || !*typed) return number;
      char* end = nullptr;
      // Enter takes a number with nothing but spaces or line ends after it: "12 " gives 12, while
      // "12a" or a number outside lo to hi leaves the field unchanged.
      long v = std::strtol(typed, &end, 10);
      while (end && (*end == ' ' || *end == '\r' || *end == '\n')) end++;
      return end && !*end && v >= lo && v <= hi ? int(v) : number;
    }
    default: return number;
  }
}

int Board_toggle_view(int view) {
  if (!Boards_valid(view)) return 0;
  Board_state& s = Board_views[view];
  if (s.open) {
    s.open = 0;
    Ini_put_int(Views[view].open_key, 0);
    return 1;
  }
  const char* sec = Views[view].section;
  // The settings are read again at each opening, and a board or module out of range is replaced
  // before Board_row_point uses it.
  s.board = Profile_get_int(INI_FILE, sec, "board", 1);
  s.module = Profile_get_int(INI_FILE, sec, "module", 0);
  if (s.board < 1 || s.board > 199) s.board = 1;
  if (s.module < 0 || s.module > 11) s.module = 0;
  s.bold = Profile_get_int(INI_FILE, sec, "bold", 0) != 0;
  std::memset(s.typed, 0, sizeof s.typed);
  s.open = 1;
  Ini_put_int(Views[view].open_key, 1);
  bool any = false;
  // This has to follow the loading of board and module, because Board_row_point takes both from
  // the view's state.
  for (int r = 0; r < 8; r++) any = any || Board_row_point(view, r);
  if (view != BOARD_16X && !any) {   // nothing here: board 1, module 0 (settings unchanged)
    s.board = 1;
    s.module = 0;
  }
  if (view == BOARD_16X) std::snprintf(s.title, sizeof s.title, "Smart Case Control");
  else Board_title(view);
  return 1;
}

int Board_set_number(int view, int field, int key, const char* typed) {
  if (!Boards_valid(view) || view == BOARD_16X || key == BK_ESC || key == BK_TAB) return 0;
  Board_state& s = Board_views[view];
  int& number = field == 0 ? s.board : s.module;
  int v = Board_field_key(number, key, typed, field == 0 ? 1 : 0, field == 0 ? 199 : 11);
  // A key without a name stops here, before the number or its setting is touched.
  if (key == BK_NONE) return 0;
  number = v;
  Write_setting(view, field == 0 ? "board" : "module", v);
  // The title names the board but not the module, so only a new board changes it.
  if (field == 0) Board_title(view);
  return 1;
}

int Board_row_scroll(int view, int row, int request, int thumb) {
  if ((view != BOARD_SI && view != BOARD_16X) || !Valid_row(row)) return 0;
  int idx = Board_row_point(view, row);
  int pulse = view == BOARD_SI && idx ? Is_pulse_count_point(idx) : 0;
  int pos = Board_views[view].pos[row];
  if (request != BS_THUMB) {   // start from where the bar stands now
    // Steps start from the database value rather than the kept position, so a change made
    // elsewhere is not undone. A value of 12.5 stands at 1125, and a page to the right gives 1225,
    // which is 22.5.
    pos = (view == BOARD_16X ? Case_temp(idx) : idx ? Read_si_value_tenths(idx) : 0) + SCROLL_ZERO;
    pos = pos < 0 ? 0 : pos > SCROLL_MAX ? SCROLL_MAX : pos;
  }
  pos = Board_scroll_position(pos, request, thumb, view == BOARD_16X ? 0 : pulse);
  Row_write(view, row, pos - SCROLL_ZERO);
  return 1;
}

int Board_row_key(int view, int row, int key) {
  if ((view != BOARD_SI && view != BOARD_16X) || !Valid_row(row)) return 0;
  Board_state& s = Board_views[view];
  if (key == BK_TAB) {
    // Clearing the text lets the next digit start a new number. The value itself stays, hence the
    // answer 0.
    s.typed[row][0] = '\0';
    return 0;
  }
  if (!(key >= BK_DIGIT0 && key <= BK_DIGIT0 + 9) && key != BK_ESC && key != BK_PLUS && key != BK_MINUS) return 0;
  int value = Board_type_key(s.typed[row], key);
  char keep[8];
  // Row_write replaces the typed text with its own value, which is 0 on a row without a point, so
  // the text is kept aside and put back.
  std::memcpy(keep, s.typed[row], sizeof keep);
  Row_write(view, row, value);
  std::memcpy(s.typed[row], keep, sizeof keep);   // the typed text as it stands, sign and all
  return 1;
}

int Board_toggle_channel(int view, int row) {
  if ((view != BOARD_OI && view != BOARD_RO) || !Valid_row(row)) return 0;
  int idx = Board_row_point(view, row);
  int state = 0;
  if (idx) {
    uint8_t b = 0;
    Db_getb(&b, DB_PN(digi_current_value), BPINDEX, idx);
    // Any non-zero byte counts as on, so the byte written is exactly 0 or 1.
    uint8_t inv = b ? 0 : 1;
    Gl_putb(&inv, DB_PN(digi_current_value), BPINDEX, idx);
    state = inv;
  }
  // An empty row gets its title too, as "<empty>" and Off, although the answer is then 0.
  Row_title(view, row, On_off(state));
  return idx != 0;
}

int Board_set_status(int row, int position) {
  if (!Valid_row(row) || position < 0 || position >= STATUS_COUNT) return 0;
  int idx = Board_row_point(BOARD_16X, row);
  if (!idx) return 0;
  // Kind 4 and point number row + 1 address the same element as the point index.
  Gl_putval(position, DB_PN(octl_regulator_status), BPINDEX, idx);
  Row_title(BOARD_16X, row, Tenths_text(Case_temp(idx)));
  return 1;
}

int Board_toggle_bold(int view) {
  if (!Boards_valid(view)) return 0;
  Board_state& s = Board_views[view];
  s.bold = !s.bold;
  Write_setting(view, "bold", s.bold);
  return 1;
}

namespace {
void Json_text(std::string& out, const char* text) { out += Shell_json_text(text); }

// The number of points of a kind (0 on/off inputs, 1 relay outputs, 2 sensor inputs) that are
// allocated but have no address: their board-point number is 0 (a free slot holds 65500).
int Unaddressed_points(int kind) {
  // Relies on the parameters of kinds 0, 1 and 2 being numbered one after another in that order.
  // The caller leaves out the case controller, whose kind is 4.
  const int pnum = DB_PN(dbsy_digi_oi_bdpt_num) + kind;
  const int pidx = Db_pidx(pnum);
  if (pidx < 0) return 0;
  int n = 0;
  const int count = Db_elem_count(Parm_defs[pidx]);
  for (int i = 1; i <= count; i++)
    if (Db_getval(pnum, BPINDEX, i) == 0) n++;
  return n;
}
}  // namespace

// The rows are read from the database whether the view is open or closed; the open flag only
// decides which title is sent.
std::string Board_view_json(int view) {
  if (!Boards_valid(view)) return "{}";
  const Board_state& s = Board_views[view];
  char head[160];
  std::snprintf(head, sizeof head, "{\"view\":\"%s\",\"open\":%d,\"board\":%d,\"module\":%d,\"bold\":%d,\"title\":",
                Views[view].short_title, s.open, s.board, s.module, s.bold);
  std::string out = head;
  Json_text(out, s.open ? s.title : Views[view].short_title);
  out += ",\"rows\":[";
  for (int r = 0; r < 8; r++) {
    int idx = Board_row_point(view, r);
    char name[DB_REQ_TEXT];
    Boards_point_name(name, sizeof name, view, idx);
    std::string text;
    int pos = 0, on = 0, status = 0;
    if (view == BOARD_SI) {
      int32_t t = idx ? Read_si_value_tenths(idx) : 0;
      text = Si_value_text(t, idx ? Is_pulse_count_point(idx) : 0, idx ? Si_value_units(idx) : "");
      pos = t + SCROLL_ZERO;
    } else if (view == BOARD_16X) {
      int16_t t = Case_temp(idx);
      text = Tenths_text(t);
      pos = t + SCROLL_ZERO;
      status = idx ? Db_getval(DB_PN(octl_regulator_status), BPINDEX, idx) : 0;
    } else {
      uint8_t b = 0;
      if (idx) Db_getb(&b, DB_PN(digi_current_value), BPINDEX, idx);
      on = b != 0;
      text = On_off(on);
    }
    // The position comes from the value just read, not from the kept one, and a stored value
    // beyond the bar's range shows at its end.
    pos = pos < 0 ? 0 : pos > SCROLL_MAX ? SCROLL_MAX : pos;
    char row[96];
    std::snprintf(row, sizeof row, "%s{\"point\":%d,\"pos\":%d,\"on\":%d,\"status\":%d,\"name\":", r ? "," : "", idx, pos, on, status);
    out += row;
    Json_text(out, name);
    out += ",\"text\":";
    Json_text(out, text.c_str());
    out += ",\"typed\":";
    Json_text(out, s.typed[r]);
    out += '}';
  }
  out += "]";
  // Points of the view's kind that were given no address (a new site's allocated outputs) stand on
  // no board: the view says how to give them one.
  if (view != BOARD_16X && Unaddressed_points(Views[view].kind) > 0) {
    out += ",\"hint\":";
    Json_text(out, Get_phrase(MPH_Points_without_an_address));
  }
  if (view == BOARD_16X) {   // the status list's items in the current language
    out += ",\"statuses\":[";
    for (int i = 0; i < STATUS_COUNT; i++) {
      if (i) out += ',';
      Json_text(out, Get_list_phrase(LIS_REGULATOR_STATUS, i));
    }
    out += "]";
  }
  out += "}";
  return out;
}

void Board_views_start() {
  // Board_toggle_view flips the state, so a view already open must be passed over: toggling it
  // would close it and set its key to 0.
  for (int v = 0; v < BOARD_VIEWS; v++)
    if (Ini_get_int(Views[v].open_key, 0) == 1 && !Board_views[v].open) Board_toggle_view(v);
}

void Board_views_stop() {
  // The flag is cleared directly because Board_toggle_view would also write 0 to the key, and the
  // view would not open at the next start.
  for (int v = 0; v < BOARD_VIEWS; v++) Board_views[v].open = 0;   // the keys stay as they are
}
