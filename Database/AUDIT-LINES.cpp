// AUDIT-LINES.cpp -- the display lines of one audit-trail record: heading, text in the display
// language and separator, 40 columns each.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

char Audit_view_rows[AUDIT_VIEW_ROWS][AUDIT_LINE_WIDTH + 1];


void Format_ymdhm(char* out, const uint8_t* date, int width) {
  Clock_rec rec{};
  rec.year = date[0];
  rec.month = date[1];
  rec.day = date[2];
  rec.hour = date[3];
  rec.minute = date[4];
  rec.century = 20;
  // The 15-column form is date and time; narrower fields get the time alone.
  Format_date_time(out, &rec, width >= 15 ? 15 : 6, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
}

namespace {
bool wide_lang(int l) { return l >= 0 && l < LANG_COUNT && lang_info[l].two_byte; }

// A reader over the record's text blocks.
struct Text_reader {
  int cursor;
  const uint8_t* block = nullptr;
  int used = AUDIT_BLOCK_BYTES;
  int read = 0;  // bytes read (a bound: never more than the ring)
  int next() {
    if (read++ >= AUDIT_BLOCK_COUNT * AUDIT_BLOCK_BYTES) return 0;
    if (used == AUDIT_BLOCK_BYTES) {
      block = Audit_new_slot(&cursor);
      used = 0;
      if (!block) return 0;
    }
    return block[used++];
  }
};
}  // namespace

int Format_audit_line(int n, int first) {
  const uint8_t* head = Audit_block(n);
  const uint16_t number = Audit_entry_user(head);
  if (first < 0 || first > 16 || number == 0) return 0;
  char date[FORMAT_DATE_TIME_MAX];
  Format_ymdhm(date, head + 3, 15);
  char heading[80];
  std::snprintf(heading, sizeof heading, "%05d       %-15.15s %-7.7s %d-%02d", number, date,
                Get_list_phrase(LIS_AUDIT_SOURCE, head[10]), head[8], head[9]);
  Copy_text(Audit_view_rows[first], heading, AUDIT_LINE_WIDTH);
  int rows = 1;

  int probe = n;
  const uint8_t* text = Audit_new_slot(&probe);
  const bool has_text = text && !(text[0] == 0 || (text[1] == 0 && text[2] == 0 && text[3] == 0));
  if (has_text) {
    // Where the display language's text starts: after its marker, else at the first text byte.
    const int lang = Mmi_display_language < LANG_COUNT ? Mmi_display_language : 0;
    Text_reader r{n};
    bool wide = false;
    if (lang != 0) {
      Text_reader s{n};
      bool found = false, w = false;
      for (;;) {
        const int c = Audit_text_class(uint8_t(s.next()), w);
        if (c > 0) continue;
        if (c == 0 || -c > 14) break;
        w = wide_lang(-c);
        if (-c == lang) {
          found = true;
          break;
        }
      }
      if (found) {
        r = s;
        wide = w;
      }
    }
    char* row = nullptr;
    int col = 0;
    for (;;) {
      const int b = r.next();
      const int c = Audit_text_class(uint8_t(b), wide);
      if (c <= 0) break;
      if (b == 10) {
        row = nullptr;
        continue;
      }
      if (!row) {
        if (first + rows > 16) return 0;
        row = Audit_view_rows[first + rows];
        row[0] = 0;
        col = 0;
        rows++;
      }
      for (int k = 0; k < (c > 1 ? c : 1) && col < AUDIT_LINE_WIDTH; k++) row[col++] = c > 1 ? ' ' : char(b);
      row[col] = 0;
    }
  }
  if (first + rows > 16) return 0;
  std::memset(Audit_view_rows[first + rows], '_', AUDIT_LINE_WIDTH);
  Audit_view_rows[first + rows][AUDIT_LINE_WIDTH] = 0;
  return rows + 1;
}
