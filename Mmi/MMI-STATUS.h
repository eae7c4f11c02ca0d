// The operator interface's start-up status line, notices and initialisation state, as the
// supervisor and clock tasks use them. (Bodies that the operator interface does not have yet live
// in the operator interface's own files.)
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
// the audit trail; while Audit_remote_user.flag is set the entry carries that level and account
// instead of the panel's user, and the flag is cleared.
void Show_notice(unsigned format_phrase, const char* arg, const char* second_line);
struct Audit_remote_user_rec {
  uint8_t flag;
  uint8_t level;
  uint8_t account;
};
extern Audit_remote_user_rec Audit_remote_user;
// The text the display's top line shows while the controller restarts (empty: none).
constexpr int TOP_LINE_MSG_SIZE = 41;
extern char top_line_msg[TOP_LINE_MSG_SIZE];
// Asks the database-interface task of this node for a hardware reset (function code 830): the boot
// letter 'A', 'B' or 'F' travels as one data byte, any other as none; the reset cause is recorded
// first. Nothing is sent while the system is still starting (Mmi/MMI-TASK.cpp).
void Request_hardware_reset(int boot_letter, int reset_cause);
// The display's message line: the text cut or padded to 40 characters; an empty text clears it.
void Show_message(const char* text);
// The phrase on the message line.
void Show_message_phrase(unsigned phrase);
// 0 clears the message line now; a positive count of ticks keeps the message that long.
void Set_message_timeout(int ticks);
// (Re)starts the interface's shared timer for 1 second, or stops it; mmi_timer_running tells
// whether it runs.
void Start_mmi_timer_1s();
void Stop_mmi_timer();
extern uint8_t mmi_timer_running;

