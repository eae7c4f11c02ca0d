// Least of the operator interface's status line and notices until the screen engine exists:
// the texts go to the diagnostic output so that start-up progress stays visible.
#include <cstdarg>
#include <cstdio>

#include "Database/DB.h"
#include "Mmi/MMI-STATUS.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"

// The stand-in operator interface has nothing to start, so it counts as started.
uint8_t mmi_init_counter = 2;
uint8_t system_bootup = 1;

void Draw_text_field(int column, int row, const char* text, int width, int attribute) {}

void Show_status_text(const char* text) { Draw_text_field(3, 22, text, 34, 10); }

void Show_status_phrase(unsigned phrase) { Show_status_text(Get_phrase(phrase)); }

void Show_status_fmt(const char* fmt, ...) {
  char text[2001];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  Show_status_text(text);
}

Audit_remote_user_rec Audit_remote_user = {0, 0, 0};

// The notice goes to the diagnostic output and becomes one record of the audit trail.
void Show_notice(unsigned format_phrase, const char* arg, const char* second_line) {
  if (Audit_remote_user.flag)
    Debug_printf("Notice %u (user %d-%d): %s %s\n", format_phrase, Audit_remote_user.level,
                 Audit_remote_user.account, arg ? arg : "", second_line ? second_line : "");
  else
    Debug_printf("Notice %u: %s %s\n", format_phrase, arg ? arg : "", second_line ? second_line : "");
  Audit_notice(format_phrase, arg, second_line);
}

void Show_message(const char* text) { Draw_text_field(1, 23, text ? text : "", 40, 0); }

void Show_message_phrase(unsigned phrase) { Show_message(Get_phrase(phrase)); }

// The stand-in keeps no message timer: a timeout of 0 clears the line, a longer one leaves it.
void Set_message_timeout(int ticks) {
  if (ticks == 0) Show_message("");
}

uint8_t mmi_timer_running = 0;
void Start_mmi_timer_1s() { mmi_timer_running = 1; }
void Stop_mmi_timer() { mmi_timer_running = 0; }

