// The operator interface's start-up status line, notices, message line and initialisation state,
// as every module calls them. The operator interface and the audit trail stand above the modules
// that call these, so they register hooks at start; without hooks the texts go nowhere except the
// notices, which are printed to the diagnostic output so that start-up progress stays visible.
// The operator interface's own texts (Mmi/MMI-EXT.h) use the same calls.
#pragma once
#include <cstdint>

// At least 1 once the operator-interface task has started (2 when its start-up is complete).
extern uint8_t mmi_init_counter;
// 1 from program start until the end of the start-up; the operator interface refuses a hardware
// reset while it is set.
extern uint8_t system_bootup;

// Draws text (cut to 40 characters, padded to width) at a character cell of the 40 x 24 screen.
void Draw_text_field(int column, int row, const char* text, int width, int attribute);
// The status line: row 22, 34 columns from column 3.
void Show_status_text(const char* text);
void Show_status_phrase(unsigned phrase);
void Show_status_fmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A two-line notice built from the format phrase and an argument text. Each notice is one entry of
// the audit trail, under the panel's user and the connection's origin. (A change asked for by a
// remote user is recorded through the write path with that user: Database/DB-WRITE.h.)
void Show_notice(unsigned format_phrase, const char* arg, const char* second_line);
// The display's message line: the text cut or padded to 40 characters; an empty text clears it.
void Show_message(const char* text);
// The phrase on the message line.
void Show_message_phrase(unsigned phrase);
// n > 0: keep the message n seconds; 0 clears it now; -1 hold while editing; -2 while a popup list
// is open.
void Set_message_timeout(int n);
// (Re)starts the interface's shared timer for 1 second, or stops it; mmi_timer_running tells
// whether it runs.
void Start_mmi_timer_1s();
void Stop_mmi_timer();
extern uint8_t mmi_timer_running;

// ---- Hooks of the modules above ---------------------------------------------------------------
// How the operator interface shows these texts. Each member may be null. text_cell draws what
// Draw_text_field is given; status_row gets the status line's text (Show_status_*) and
// message_line the message line's (Show_message*, "" to clear); a null status_row or message_line
// falls back to text_cell at the line's cell (column 3 of row 22, 34 wide, attribute 10; column 1
// of row 23, 40 wide, attribute 0). message_timeout gets Set_message_timeout's n (when null, 0
// clears the line and anything else does nothing); timer_1s(1) starts and timer_1s(0) stops the
// interface's one-second timer after mmi_timer_running is set or cleared. Texts are
// NUL-terminated and valid only during the call.
// REQUIRES: called on the main thread; the hooks do not call back into these functions.
struct Notice_display_hooks {
  void (*text_cell)(int column, int row, const char* text, int width, int attribute);
  void (*status_row)(const char* text);
  void (*message_line)(const char* text);
  void (*message_timeout)(int n);
  void (*timer_1s)(int run);
};
// Installs the display hooks (copied; nullptr removes them). Without them nothing is drawn.
void Set_notice_display_hooks(const Notice_display_hooks* hooks);
// How the audit trail records a notice: called once per Show_notice, after the notice is printed
// to the diagnostic output, with its format phrase, argument text and second line as given (either
// may be null). nullptr removes the hook.
using Notice_audit_hook = void (*)(unsigned format_phrase, const char* arg, const char* second_line);
void Set_notice_audit_hook(Notice_audit_hook hook);
