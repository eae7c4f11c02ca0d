// Session commands: the View Output buffer, the command history, the session output, clock
// conversions and the developer's small test commands.
#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>

#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "Mmi/MMI-EXT.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

namespace {
// Small session commands for looking at and trying out the running program: they show the View
// Output buffer, place text on the display, set its colours, time a loop and run a test timer.
// Arguments come from Reader_next_token, and several commands fall back to a default when a number
// is missing or unreadable. The timer commands share Test_timer_id and test_timer_ticks, which
// allow one test timer at a time. LOGOFF runs the function installed through Console_set_logoff,
// or shuts the shell down when there is none.
constexpr const char* VIEW_RULE = "-------------------------------------\n";  // 37 '-'

// '_' becomes a blank and '|' a line feed.
std::string Console_view_text(std::string s) {
  for (char& c : s) {
    if (c == '_') c = ' ';
    else if (c == '|') c = '\n';
  }
  return s;
}

// Prints a text of any length through the session output (Session_printf cuts long texts).
void Print_long(const char* text, size_t n) {
  // Holds 2000 characters and a final zero, so a text of 4500 goes out as 2000, 2000 and 500.
  char piece[2001];
  while (n > 0) {
    size_t k = n < 2000 ? n : 2000;
    std::memcpy(piece, text, k);
    piece[k] = 0;
    Session_write(piece);
    text += k;
    n -= k;
  }
}

bool View_write(Console_reader& r, bool number) {
  const char* syntax = number ? "VIEWNUM row col fmtstr [int] ('_'=>' ', '|'=>'\\n')"
                              : "VIEWSTR row col fmtstr [str] ('_'=>' ', '|'=>'\\n')";
  int32_t row = 0, col = 0;
  if (!Parse_decimal_text(Reader_next_token(r), row) ||
      !Parse_decimal_text(Reader_next_token(r), col)) {
    Console_box("%s", syntax);
    return false;
  }
  // '_' and '|' are replaced before the format is checked, so the check sees exactly the text that
  // is printed: "%_d" is tested as "% d".
  std::string format = Console_view_text(Reader_next_token(r));
  std::string arg = Reader_next_token(r);
  // The format comes from the command line: it may only take the one argument it is given.
  if (!Format_is_safe(format.c_str(), number ? 'd' : 's', 1)) {
    Console_box("Invalid fmtstr for %s (at most one %s conversion): %s", Command_word,
                number ? "integer" : "string", format.c_str());
    return false;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  if (number) {
    int32_t value = 0;
    // A missing or unreadable number leaves value at 0, which is then printed.
    if (!arg.empty()) Parse_decimal_text(arg, value);
    Term_printf(row, col, format.c_str(), (int)value);
  } else {
    std::string text = Console_view_text(arg);
    Term_printf(row, col, format.c_str(), text.c_str());
  }
#pragma GCC diagnostic pop
  return true;
}
}  // namespace

bool Cmd_view(Console_reader& r) {
  int32_t offset = 0;
  // The result is ignored on purpose of the default: a refused text leaves offset at 0, the start
  // of the buffer.
  Parse_decimal_text(Reader_next_token(r), offset);
  if (offset < 0) offset = 0;
  // Terminates the text for strlen below, so the buffer needs one byte beyond alt_view_len. The
  // two lengths printed differ when the text contains a zero byte.
  alt_view_buf[alt_view_len] = 0;
  Session_printf("%s", VIEW_RULE);
  Session_printf("View Buffer, starting at offset %d\n", (int)offset);
  Session_printf("len      = %d\nstrlen() = %d\n", (int)alt_view_len, (int)std::strlen(alt_view_buf));
  Session_printf("%s", VIEW_RULE);
  if (offset < alt_view_len) {
    size_t n = (size_t)(alt_view_len - offset);
    Print_long(alt_view_buf + offset, n);
    // The index cannot be negative: offset is at least 0 and below alt_view_len, so the buffer
    // holds at least one character here.
    if (alt_view_buf[alt_view_len - 1] != '\n') Session_printf("\n");
  }
  Session_printf("%s", VIEW_RULE);
  return true;
}

bool Cmd_viewnum(Console_reader& r) { return View_write(r, true); }
bool Cmd_viewstr(Console_reader& r) { return View_write(r, false); }

bool Cmd_cmdbuf(Console_reader&) {
  Show_command_buffer();
  return true;
}

bool Cmd_cls(Console_reader&) {
  Session_clear();
  return true;
}

// RGB red green blue attribute: one of the four display colours; a syntax error changes nothing
// and still lets a batch go on. The colour is not written to the settings.
bool Cmd_rgb(Console_reader& r) {
  int32_t rgb[3];
  bool ok = true;
  // The parser stands before "&& ok" so that it runs for all three colours even after a bad one;
  // otherwise the attribute would be read from the wrong token.
  for (int32_t& c : rgb) ok = Parse_decimal_text(Reader_next_token(r), c) && ok;
  std::string attr = Reader_next_token(r);
  for (char& c : attr) c = char(std::toupper((unsigned char)c));
  static constexpr struct {
    const char* name;
    // Points into Desk_options, where red is the low byte: 255 128 0 is stored as 0x0080FF. Only
    // the low 8 bits of each number are kept.
    uint32_t* color;
  } attrs[] = {{"BGMMI", &Desk_options.mmi_back},
               {"FGMMI", &Desk_options.mmi_text},
               {"BGALT", &Desk_options.alt_back},
               {"FGALT", &Desk_options.alt_text}};
  uint32_t* target = nullptr;
  for (const auto& a : attrs)
    if (attr == a.name) target = a.color;
  if (!ok || !target) {
    Console_box("Syntax:  RGB  Red#  Green#  Blue#  ScrnAttr\n    where ScrnAttr is one of:\n      BGMMI BGALT\n      FGMMI FGALT");
    return true;
  }
  *target = (uint32_t(rgb[0]) & 0xFF) | (uint32_t(rgb[1]) & 0xFF) << 8 | (uint32_t(rgb[2]) & 0xFF) << 16;
  // A held display (any other mode) keeps the colours it draws with.
  if (Mmi_display_mode() == 0 || Mmi_display_mode() == 1) Select_lcd_colors(Mmi_display_mode() == 1);
  Lcd_force_full_redraw();
  return true;
}

bool Cmd_test(Console_reader& r) {
  int32_t value = 0;
  Parse_decimal_text(Reader_next_token(r), value);
  return true;
}

bool Cmd_testfile(Console_reader& r) {
  std::string name = Reader_next_token(r);
  const Fs_handle f = Console_open_source(name);
  if (f < 0) return false;
  int lines = Console_copy_source_lines(f, -1);
  Session_printf("Number of lines in %s: %d\n", name.c_str(), lines);
  return true;
}

bool Cmd_timeit(Console_reader& r) {
  int32_t runs = 1;
  if (!Parse_decimal_text(Reader_next_token(r), runs) || runs <= 0) runs = 1;
  auto start = std::chrono::steady_clock::now();
  // volatile keeps the compiler from dropping the counting loop, which would leave nothing to
  // time.
  volatile int32_t sink = 0;
  for (int32_t i = 0; i < runs; ++i) sink = sink + 1;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                   start)
                .count();
  Session_printf("Milliseconds for %d runs: %lu\n", (int)runs, (unsigned long)ms);
  return true;
}

// ---- Test timer --------------------------------------------------------------------------------
namespace {
// -1 means that no test timer exists; the other timer commands test for it.
int32_t Test_timer_id = -1;
int32_t test_timer_ticks = 0;

// Starts the same timer again with the stored ticks, so it keeps firing until STOPTIMER kills it.
void Test_timer_expired(uint32_t id) {
  Session_printf("Windows Test Timer expired - restarting (%d)\n", (int)test_timer_ticks);
  Start_timer(id, test_timer_ticks);
}

// False, with a box saying so, when no test timer runs.
bool Test_timer_running() {
  if (Test_timer_id != -1) return true;
  Console_box("The Windows test timer is not running");
  return false;
}
}  // namespace

bool Cmd_starttimer(Console_reader& r) {
  if (Test_timer_id != -1) {
    Console_box("A Windows test timer is already running\n(use STOPTIMER to kill it)");
    return false;
  }
  int32_t ticks = 0;
  if (!Parse_decimal_text(Reader_next_token(r), ticks) || ticks < 0) ticks = 0;
  // Stored before the timer starts, because the expiry function reads it for the restart.
  test_timer_ticks = ticks;
  uint32_t id = 0;
  // If creation fails, Test_timer_id is still -1 and STARTTIMER can be tried again.
  if (Create_timer(&id, 0, Test_timer_expired, 0, "TEST") != 0) return false;
  Test_timer_id = (int32_t)id;
  Start_timer(id, ticks);
  return true;
}

bool Cmd_readtimer(Console_reader&) {
  if (!Test_timer_running()) return false;
  Session_printf("1/10s of sec remaining: %d\n", Read_timer((uint32_t)Test_timer_id));
  return true;
}

bool Cmd_stoptimer(Console_reader&) {
  if (!Test_timer_running()) return false;
  Kill_timer((uint32_t)Test_timer_id);
  // Without this reset STARTTIMER would go on refusing, and READTIMER would ask for a timer that
  // was killed.
  Test_timer_id = -1;
  return true;
}

bool Cmd_vars(Console_reader&) {
  Session_printf("unit_type          = %d\n", (int)unit_type);
  Session_printf("this_uconn         = %d\n", (int)this_uconn);
  Session_printf("this_unit_addr     = %d\n", (int)this_unit_addr);
  Session_printf("this_74_addr       = %d\n", (int)this_74_addr);
  Session_printf("this_74_connport   = %d\n", (int)this_74_connport);
  return true;
}

namespace {
int (*logoff_stop)(int) = nullptr;
}

// The function is stored, not called; passing null brings back the plain shell shutdown.
void Console_set_logoff(int (*stop)(int may_ask)) { logoff_stop = stop; }

bool Cmd_logoff(Console_reader&) {
  // Passes 1 for may_ask and ignores the result, so LOGOFF reports success whatever the function
  // returns.
  if (logoff_stop) logoff_stop(1);
  else Shutdown_shell();
  return true;
}
