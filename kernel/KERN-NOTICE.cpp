// The status line, notices and message line that every module calls, passed on to the hooks the
// operator interface and the audit trail register; the notices also go to the diagnostic output
// so that start-up progress stays visible.
#include <cstdarg>
#include <cstdio>

#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"

namespace {
Notice_display_hooks display_hooks = {nullptr, nullptr, nullptr, nullptr, nullptr};
Notice_audit_hook audit_hook = nullptr;
}  // namespace

void Set_notice_display_hooks(const Notice_display_hooks* hooks) {
  display_hooks = hooks ? *hooks : Notice_display_hooks{nullptr, nullptr, nullptr, nullptr, nullptr};
}

void Set_notice_audit_hook(Notice_audit_hook hook) { audit_hook = hook; }

uint8_t mmi_init_counter = 0;
uint8_t system_bootup = 1;

void Draw_text_field(int column, int row, const char* text, int width, int attribute) {
  if (display_hooks.text_cell) display_hooks.text_cell(column, row, text ? text : "", width, attribute);
}

void Show_status_text(const char* text) {
  if (display_hooks.status_row) {
    display_hooks.status_row(text ? text : "");
    return;
  }
  Draw_text_field(3, 22, text, 34, 10);
}

void Show_status_phrase(unsigned phrase) { Show_status_text(Get_phrase(phrase)); }

void Show_status_fmt(const char* fmt, ...) {
  char text[2001];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  Show_status_text(text);
}

// The notice goes to the diagnostic output and becomes one record of the audit trail.
void Show_notice(unsigned format_phrase, const char* arg, const char* second_line) {
  Debug_printf("Notice %u: %s %s\n", format_phrase, arg ? arg : "", second_line ? second_line : "");
  if (audit_hook) audit_hook(format_phrase, arg, second_line);
}

void Show_message(const char* text) {
  if (display_hooks.message_line) {
    display_hooks.message_line(text ? text : "");
    return;
  }
  Draw_text_field(1, 23, text ? text : "", 40, 0);
}

void Show_message_phrase(unsigned phrase) { Show_message(Get_phrase(phrase)); }

// Without the operator interface no message is held: 0 clears the line, anything else does nothing.
void Set_message_timeout(int n) {
  if (display_hooks.message_timeout) {
    display_hooks.message_timeout(n);
    return;
  }
  if (n == 0) Show_message("");
}

uint8_t mmi_timer_running = 0;
void Start_mmi_timer_1s() {
  mmi_timer_running = 1;
  if (display_hooks.timer_1s) display_hooks.timer_1s(1);
}
void Stop_mmi_timer() {
  mmi_timer_running = 0;
  if (display_hooks.timer_1s) display_hooks.timer_1s(0);
}
