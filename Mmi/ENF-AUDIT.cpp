// Init function of the audit-trail page: the records from the first shown on, newest first, into
// the screen's text lines; a networked unit without a trail of its own asks its system manager.
#include <cstring>

#include "Database/AUDIT.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int VIEW_LINES = 18;

void Clear_lines(int from) {
  for (int i = from; i < VIEW_LINES; ++i) list_view_lines[i][0] = '\0';
}

void Init_audit_trail() {
  if (unit_type != 74 && !Db_getval(audt_is_here)) {
    if (last_opened_screen == current_screen.screen) return;
    Clear_lines(0);
    static const uint16_t codes[] = {audt_blocks, audt_is_here};
    Request_controller_data(codes, 2, this_74_addr, 180);
    return;
  }
  const bool top = Db_getval(audt_view_top) != 0;
  int e = Audit_first_shown(), stop = 0;
  if (!top) {
    stop = e;
    Audit_page_forward(&e);
  }
  for (auto& row : Audit_view_rows) row[0] = '\0';
  int line = 0;
  while (e != 0) {
    int n = Format_audit_line(e, line);
    if (n == 0) break;
    line += n;
    if (line > 16 || e == stop) break;
    e = Audit_prev(e);
  }
  if (line > VIEW_LINES) line = VIEW_LINES;
  for (int i = 0; i < line; ++i) Copy_text(list_view_lines[i], i < AUDIT_VIEW_ROWS ? Audit_view_rows[i] : "", 40);
  Clear_lines(line);
  // Read from the oldest end, the cursor starts on the step towards the newest.
  if (!top)
    for (int i = Mmi_screen_hdr.var_count - 1; i >= 0; --i)
      if (screen_v_flds[i].o == 103) {
        Mmi_screen_hdr.start = uint8_t(i);
        break;
      }
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8099, Init_audit_trail),
};
}  // namespace

const Mmi_code_rows Enf_audit_rows = {rows, sizeof rows / sizeof rows[0]};
