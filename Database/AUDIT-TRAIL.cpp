// AUDIT-TRAIL.cpp -- the audit trail's record writer, the write action of its blocks and the walk
// over the ring (see Database/AUDIT.h for the stored form).
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERNEL.h"

// Turns up to seven lines of text per language into a record in a ring of 11-byte blocks, and
// finds records again for viewing. The notice functions fill Audit_lines, set audit_mode to 3 and
// call Write_audit_record, which tidies the lines and stores a header block followed by text
// blocks. Each store relies on the write action Act_audt_blocks to advance audt_next_bnum and
// empty the block after it; that empty block is where the walks stop. A header is told from text
// by its zero first byte, so text bytes must not be zero.
uint8_t audit_mode = 0;
char Audit_lines[AUDIT_LANGS][AUDIT_LINE_COUNT][AUDIT_LINE_WIDTH + 1];
uint8_t getting_audit_text = 0;
uint8_t reget_audit_val = 0;

namespace {
// While this is null, modes 1 and 2 record Audit_lines as they stand.
Audit_value_hook value_hook = nullptr;

int blocks_pidx() { return Db_pidx(audt_blocks); }

uint8_t* block_at(int n) {
  const int p = blocks_pidx();
  // Block numbers are 1-based. The element count is checked too, so a table smaller than the ring
  // gives null instead of storage past its end.
  if (p < 0 || n < 1 || n > AUDIT_BLOCK_COUNT || Db_elem_count(Parm_defs[p]) < AUDIT_BLOCK_COUNT) return nullptr;
  return Db_elem_storage(p, n - 1);
}

// Four bytes are enough: a header has a nonzero record number in bytes 1 and 2, and a text block
// starts with a nonzero byte.
bool is_empty(const uint8_t* b) { return !b || (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0); }

// The block written next; a stored number outside the ring starts it again at block 1.
int next_block() {
  const int n = Db_getval(audt_next_bnum);
  return n >= 1 && n <= AUDIT_BLOCK_COUNT ? n : 1;
}

// ---- Tidying and encoding of the lines ----------------------------------------------------------
int leading_blanks(const char* s) {
  int n = 0;
  while (s[n] == ' ') n++;
  return n;
}

void cut_trailing(char* s) {
  int n = int(std::strlen(s));
  while (n > 0 && s[n - 1] == ' ') s[--n] = 0;
}

void drop_leading(char* s, int n) {
  int len = int(std::strlen(s));
  if (n > len) n = len;
  // The extra 1 moves the terminator along; the ranges overlap, hence memmove.
  std::memmove(s, s + n, size_t(len - n + 1));
}

// Blanks at the start dropped, every run of blanks made one blank.
void collapse_blanks(char* s) {
  char* w = s;
  const char* r = s + leading_blanks(s);
  for (; *r; r++) {
    if (*r == ' ' && w > s && w[-1] == ' ') continue;
    *w++ = *r;
  }
  *w = 0;
}

bool two_byte(int lang) { return lang >= 0 && lang < LANG_COUNT && lang_info[lang].two_byte; }

// The stream of text bytes of the record, block by block: a twelfth byte sends the full block.
struct Block_writer {
  uint8_t block[AUDIT_BLOCK_BYTES];
  int used = 0;
  void put(uint8_t b) {
    // Flushing before the twelfth byte, not after the eleventh, means a text of exactly 11 bytes
    // takes one block. Its end is then the zero that starts the next block, whether that is empty
    // or a header.
    if (used == AUDIT_BLOCK_BYTES) flush();
    block[used++] = b;
  }
  void flush() {
    if (used == 0) return;
    while (used < AUDIT_BLOCK_BYTES) block[used++] = 0;
    // The block number is fetched for each write because the write action has moved it on since
    // the last one.
    Db74_puta(block, audt_blocks, next_block());
    used = 0;
  }
};

// A line of lines 3 to 6 with its blank runs coded: 2..25 blanks one byte (130 or 190 + n), a
// longer run in runs of 25 and a rest, a rest of one blank a plain blank.
void put_line(Block_writer& w, const char* s, bool code_runs, bool wide) {
  for (int i = 0; s[i];) {
    if (!code_runs || s[i] != ' ') {
      w.put(uint8_t(s[i++]));
      continue;
    }
    int n = 0;
    while (s[i + n] == ' ') n++;
    i += n;
    // Thirty blanks become a run of 25 and one of 5: bytes 155 and 135 in a one-byte language, 215
    // and 195 in a two-byte one. Audit_text_class must decode the same ranges.
    while (n > 0) {
      int run = n > 25 ? 25 : n;
      n -= run;
      if (run == 1) w.put(' ');
      else w.put(uint8_t((wide ? 190 : 130) + run));
    }
  }
}

void write_record(const Audit_by& by) {
  // Lines in use are decided by language 0.
  bool in_use[AUDIT_LINE_COUNT];
  for (int n = 0; n < AUDIT_LINE_COUNT; n++) in_use[n] = Audit_lines[0][n][0] != 0;
  for (int l = 0; l < AUDIT_LANGS; l++) {
    char(*lines)[AUDIT_LINE_WIDTH + 1] = Audit_lines[l];
    if (!lines[0][0]) continue;
    if (audit_mode == 3) {
      lines[5][AUDIT_LINE_WIDTH] = 0;
      drop_leading(lines[5], leading_blanks(lines[5]));
    }
    // The smallest indent among the lines with text is removed from all four, which keeps them
    // aligned: indents of 6, 4 and 9 become 2, 0 and 5. If all four are blank it stays at 40 and
    // nothing is moved.
    int indent = AUDIT_LINE_WIDTH;
    for (int n = 3; n <= 6; n++) {
      int lead = leading_blanks(lines[n]);
      if (lines[n][lead] && lead < indent) indent = lead;
    }
    if (indent >= 1 && indent <= 39)
      for (int n = 3; n <= 6; n++) drop_leading(lines[n], indent);
    for (int n = 6; n >= 0; n--)
      if (in_use[n]) cut_trailing(lines[n]);
    for (int n = 0; n <= 2; n++) collapse_blanks(lines[n]);
  }
  // Taken again because a line of blanks counted as used before and may now be empty.
  for (int n = 0; n < AUDIT_LINE_COUNT; n++) in_use[n] = Audit_lines[0][n][0] != 0;

  // Header block.
  // Record numbers run 1..65535; 0 would read as no record at all.
  int number = (int(Db_getval(audu_final_anum, 1)) % 65535) + 1;
  const int now = Db_getval(syst_current_time);
  // The number is stored high byte first, as Audit_entry_user reads it. The time is split as hours
  // times 100 plus minutes: 1435 gives 14 and 35.
  const uint8_t head[AUDIT_BLOCK_BYTES] = {0,
                                           uint8_t(number >> 8),
                                           uint8_t(number),
                                           uint8_t(Db_getval(syst_current_year) % 100),
                                           uint8_t(Db_getval(syst_current_month)),
                                           uint8_t(Db_getval(syst_current_day)),
                                           uint8_t(now / 100),
                                           uint8_t(now % 100),
                                           by.level,
                                           by.account,
                                           by.origin};
  // The header must go first: its write action saves the number in audu_final_anum, from which the
  // next record's number is derived.
  Db74_puta(head, audt_blocks, next_block());

  // Text blocks.
  Block_writer w;
  int previous = -1;
  for (int l = 0; l < AUDIT_LANGS; l++) {
    if (!Audit_lines[l][0][0]) continue;
    // The marker is coded in the character set of the preceding language, since a reader is still
    // decoding in that set: language 3 is 163 after a one-byte language and 223 after a two-byte
    // one. Language 0 has no marker.
    if (l != 0) w.put(uint8_t((previous >= 0 && two_byte(previous) ? 220 : 160) + l));
    bool first = true;
    for (int n = 0; n < AUDIT_LINE_COUNT; n++) {
      if (!in_use[n]) continue;
      if (!first) w.put(10);
      first = false;
      put_line(w, Audit_lines[l][n], n >= 3 && Audit_lines[l][n][0], two_byte(l));
    }
    previous = l;
  }
  w.flush();
}

// Line n of every recorded language, from a text cut to 40 columns and padded with blanks.
void set_line(char* line, const char* text) {
  Copy_text_pad(line, text, AUDIT_LINE_WIDTH);
  int len = int(std::strlen(line));
  while (len < AUDIT_LINE_WIDTH) line[len++] = ' ';
  line[AUDIT_LINE_WIDTH] = 0;
}

// The languages a notice is recorded in: the current one and those of audt_lang_enabl.
bool notice_language(int l) { return l == Mmi_display_language || Db_getval(audt_lang_enabl, l + 1) != 0; }

void clear_lines() { std::memset(Audit_lines, 0, sizeof Audit_lines); }
}  // namespace

void Audit_set_value_hook(Audit_value_hook hook) { value_hook = hook; }

Audit_by Audit_panel_user() {
  // A connection outside 1..4 is treated as connection 1.
  const int uconn = this_uconn >= 1 && this_uconn <= 4 ? this_uconn : 1;
  const int word = Db_getval(syst_auth_acct_level, uconn);
  // The level is the high byte and the account the low byte: 0x0305 is level 3, account 5.
  return Audit_by{uint8_t(word >> 8), uint8_t(word), uint8_t(Db_getval(syst_connect_origin, uconn))};
}

void Write_audit_record(const Audit_by& by) {
  if (audit_mode == 0) return;
  // In modes 1 and 2 the hook decides, and false drops the record. Mode 3 skips it because the
  // caller has already filled the lines.
  if ((audit_mode == 1 || audit_mode == 2) && value_hook) {
    getting_audit_text = 1;
    bool record = value_hook();
    getting_audit_text = 0;
    if (!record) return;
  }
  write_record(by);
}

void Audit_notice_by(const Audit_by& by, unsigned format_phrase, const char* arg, const char* second_line) {
  clear_lines();
  for (int l = 0; l < AUDIT_LANGS; l++) {
    if (!notice_language(l)) continue;
    char text[2 * AUDIT_LINE_WIDTH + 1];
    Format_phrase(text, sizeof text, format_phrase, unsigned(l), arg ? arg : "");
    set_line(Audit_lines[l][0], text);
    // The second line is not a phrase, so the same text goes into each recorded language.
    if (second_line && second_line[0]) set_line(Audit_lines[l][1], second_line);
  }
  audit_mode = 3;
  Write_audit_record(by);
}

void Audit_notice(unsigned format_phrase, const char* arg, const char* second_line) {
  Audit_notice_by(Audit_panel_user(), format_phrase, arg, second_line);
}

void Audit_lines_by(const Audit_by& by, const char* const* lines, int n) {
  clear_lines();
  if (n > AUDIT_LINE_COUNT) n = AUDIT_LINE_COUNT;
  for (int l = 0; l < AUDIT_LANGS; l++) {
    if (!notice_language(l)) continue;
    // Null and empty lines leave no gap: "A", null, "B" fill rows 0 and 1.
    int row = 0;
    for (int i = 0; i < n; i++)
      if (lines[i] && lines[i][0]) set_line(Audit_lines[l][row++], lines[i]);
  }
  audit_mode = 3;
  Write_audit_record(by);
}

void Audit_notice_lines_by(const Audit_by& by, const char* l1, const char* l2, const char* l3, const char* l4,
                           const char* l5) {
  const char* given[5] = {l1, l2, l3, l4, l5};
  Audit_lines_by(by, given, 5);
}

void Show_notice_lines(const char* l1, const char* l2, const char* l3, const char* l4, const char* l5) {
  Audit_notice_lines_by(Audit_panel_user(), l1, l2, l3, l4, l5);
}

void Add_notice_line(unsigned format_phrase, const char* arg) {
  for (int l = 0; l < AUDIT_LANGS; l++) {
    if (!Audit_lines[l][0][0]) continue;
    char text[AUDIT_LINE_WIDTH + 1];
    Format_phrase(text, sizeof text, format_phrase, unsigned(l), arg ? arg : "");
    char* line = Audit_lines[l][6];
    int old = int(std::strlen(line));
    int n = int(std::strlen(text));
    std::memcpy(line, text, size_t(n));
    if (n > old) line[n] = 0;
  }
}

void Redraw_notice() {
  audit_mode = 1;
  Write_audit_record(Audit_panel_user());
}

// ---- Write action of audt_blocks -------------------------------------------------------------------
int Act_audt_blocks(Db_store_req* r) {
  // The clearing of the block after the written one comes back here: nothing more to do then.
  static bool clearing = false;
  // Without this guard each clearing would advance the ring and clear a further block.
  if (clearing) return AOK;
  const int b = r->dimlist[DK_AUDTB];
  int next = b + 1;
  if (next > AUDIT_BLOCK_COUNT) {
    next = 1;
    Db_putval(1, audt_is_wrapped);
  }
  Db_putval(next, audt_next_bnum);
  static const uint8_t zeros[AUDIT_BLOCK_BYTES] = {};
  clearing = true;
  // Once the ring has wrapped, this eats into the oldest record, header first, so a header still
  // found has its text intact.
  Db_puta(zeros, audt_blocks, next);
  clearing = false;
  const uint8_t* written = block_at(b);
  // Text blocks start with a nonzero byte, so just a header updates the last number.
  if (written && written[0] == 0 && !is_empty(written))
    Db_putval(written[1] << 8 | written[2], audu_final_anum, 1);
  const int view = Db_getval(audt_view_bnum);
  // The viewed block was overwritten or emptied, so the view falls back to the oldest record in
  // Audit_first_shown.
  if (view != 0 && (view == b || view == next)) {
    Db_putval(0, audt_view_bnum);
    Db_putval(0, audt_view_top);
  }
  return AOK;
}

// ---- Walk ----------------------------------------------------------------------------------------
const uint8_t* Audit_block(int n) { return block_at(n); }

// Returns the record number, or 0 for a text block, an empty block or null.
uint16_t Audit_entry_user(const uint8_t* block) {
  if (!block || block[0] != 0 || is_empty(block)) return 0;
  return uint16_t(block[1] << 8 | block[2]);
}

namespace {
// Moves from block n to the nearest header in direction dir, passing over text blocks; n itself is
// not tested first. An empty block or a second wrap ends the walk with 0.
int step(int n, int dir) {
  if (n < 1 || n > AUDIT_BLOCK_COUNT) return 0;
  int wraps = 0;
  for (int k = 0; k < 2 * AUDIT_BLOCK_COUNT; k++) {
    n += dir;
    if (n > AUDIT_BLOCK_COUNT) {
      n = 1;
      if (++wraps > 1) return 0;
    } else if (n < 1) {
      n = AUDIT_BLOCK_COUNT;
      if (++wraps > 1) return 0;
    }
    const uint8_t* p = block_at(n);
    if (is_empty(p)) return 0;
    if (Audit_entry_user(p)) return n;
  }
  return 0;
}
}  // namespace

int Audit_next(int n) { return step(n, 1); }
int Audit_prev(int n) { return step(n, -1); }
int Audit_newest() { return Audit_prev(Db_getval(audt_next_bnum)); }
// After a wrap the walk starts at the empty block and skips text left over from a record whose
// header is gone.
int Audit_oldest() { return Db_getval(audt_is_wrapped) ? Audit_next(Db_getval(audt_next_bnum)) : 1; }

int Audit_first_shown() {
  const int v = Db_getval(audt_view_bnum);
  if (v >= 1 && v <= AUDIT_BLOCK_COUNT && Audit_entry_user(block_at(v))) return v;
  return Db_getval(audt_view_top) ? Audit_newest() : Audit_oldest();
}

int Audit_find(int number) {
  if (number == 0) return 0;
  int empties = 0;
  for (int n = 1; n <= AUDIT_BLOCK_COUNT; n++) {
    const uint8_t* p = block_at(n);
    if (!p) return 0;
    if (is_empty(p)) {
      // One empty block is the normal gap after the newest record, with older records possibly
      // behind it; a second means the rest of the ring is unused.
      if (++empties == 2) return 0;
      continue;
    }
    if (Audit_entry_user(p) == number) return n;
  }
  return 0;
}

const uint8_t* Audit_new_slot(int* cursor) {
  *cursor = *cursor >= AUDIT_BLOCK_COUNT ? 1 : *cursor + 1;
  return block_at(*cursor);
}

// Class of a byte of recorded text in the character set of a one-byte (wide false) or two-byte
// language: 0 the end, -L the marker of language L's text, n > 1 a run of n blanks, 1 a text byte.
int Audit_text_class(uint8_t b, bool wide) {
  // The same byte differs by character set: 135 is five blanks in a one-byte language but text in
  // a two-byte one, where five blanks are 195.
  if (b == 0) return 0;
  if (!wide && b >= 161 && b <= 174) return -(b - 160);
  if (b >= 221 && b <= 234 && wide) return -(b - 220);
  if (!wide && b >= 132 && b <= 155) return b - 130;
  if (wide && b >= 192 && b <= 215) return b - 190;
  return 1;
}

int Audit_record_lines(int n) {
  if (n < 1 || n > AUDIT_BLOCK_COUNT || !Audit_entry_user(block_at(n))) return 0;
  // Starts at 2 for the heading and the separator; a full block count makes the first pass fetch a
  // block.
  int lines = 2, cursor = n, used = AUDIT_BLOCK_BYTES;
  const uint8_t* p = nullptr;
  bool wide = false, row_has_text = false;
  for (int k = 0; k < AUDIT_BLOCK_COUNT * AUDIT_BLOCK_BYTES; k++) {
    if (used == AUDIT_BLOCK_BYTES) {
      p = Audit_new_slot(&cursor);
      used = 0;
      // Back at the header means the whole ring has been read.
      if (!p || cursor == n) break;
    }
    const uint8_t b = p[used++];
    const int c = Audit_text_class(b, wide);
    if (c == 0) break;
    if (c < 0) {
      // A marker also ends a row, and the rows of each recorded language are added up.
      if (row_has_text) lines++;
      row_has_text = false;
      wide = two_byte(-c);
      continue;
    }
    if (b == 10) {
      if (row_has_text) lines++;
      row_has_text = false;
    } else {
      row_has_text = true;
    }
  }
  if (row_has_text) lines++;
  return lines;
}

namespace {
// Adds whole records while the total stays within 18 lines and leaves the cursor on the last one
// that fits. Records of 5, 6, 4 and 5 lines give 15, with the cursor on the third.
int page(int* cursor, int (*next)(int)) {
  if (!cursor || *cursor == 0) return 0;
  int lines = Audit_record_lines(*cursor);
  while (lines <= 16) {
    int e = next(*cursor);
    if (e == 0) break;
    int more = Audit_record_lines(e);
    if (lines + more > 18) break;
    *cursor = e;
    lines += more;
  }
  return lines > 18 ? 18 : lines;
}
}  // namespace

int Audit_page_forward(int* cursor) { return page(cursor, Audit_next); }
int Audit_page_back(int* cursor) { return page(cursor, Audit_prev); }
