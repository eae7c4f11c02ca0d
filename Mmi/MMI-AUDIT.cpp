// The new value of a committed field for its audit record: the audit trail's writer (the database
// module) asks the operator interface to render the field in every recorded language before it
// writes a record of modes 1 and 2.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {


// Renders the cursor field's new value into line 6 of every recorded language (line 5 holds the
// field's row before the change); answers false when mode 1 finds the value unchanged.
bool Render_audit_value() {
  Variable_field* f = global_v_fld;
  if (!f) return audit_mode == 2;
  int from = f->c, to = f->c + f->w > AUDIT_LINE_WIDTH ? AUDIT_LINE_WIDTH : f->c + f->w;
  uint8_t saved_lang = Mmi_display_language;
  Mmi_value_reg saved = Mmi_value_register;
  getting_audit_text = 1;
  if (f->cond == VIF_Audit_blot) {
    for (int l = 0; l < AUDIT_LANGS; ++l) {
      char* line5 = Audit_lines[l][5];
      if (!Audit_lines[l][0][0]) continue;
      size_t len = std::strlen(line5);
      for (int c = from; c < to; ++c) {
        if (size_t(c) >= len) line5[c] = ' ';
        line5[c] = '*';
      }
      if (size_t(to) > len) line5[to] = '\0';
    }
  } else {
    Variable_field kept = *f;
    for (int l = 0; l < AUDIT_LANGS; ++l) {
      if (!Audit_lines[l][0][0]) continue;
      Mmi_display_language = static_cast<uint8_t>(l);
      if (reget_audit_val) {
        Run_get_code(f->get);
      } else {
        Mmi_value_register = saved;
        Render_field_value();
      }
      char* line6 = Audit_lines[l][6];
      if (!line6[0]) std::memcpy(line6, Audit_lines[l][5], AUDIT_LINE_WIDTH + 1);
      size_t len = std::strlen(line6);
      for (size_t c = len; c < size_t(to); ++c) line6[c] = ' ';
      if (size_t(to) > len) line6[to] = '\0';
      for (int c = from; c < to; ++c) line6[c] = Mmi_line_buffer[c - from] ? Mmi_line_buffer[c - from] : ' ';
      *f = kept;
    }
  }
  Mmi_value_register = saved;
  Mmi_display_language = saved_lang;
  getting_audit_text = 0;
  if (audit_mode == 1) {
    const char* before = Audit_lines[0][5];
    const char* after = Audit_lines[0][6];
    bool same = true;
    for (int c = from; c < to && same; ++c) {
      char b = size_t(c) < std::strlen(before) ? before[c] : ' ', a = size_t(c) < std::strlen(after) ? after[c] : ' ';
      same = a == b;
    }
    if (same) return false;
  }
  return true;
}

}  // namespace

void Mmi_register_audit_hook() { Audit_set_value_hook(Render_audit_value); }
