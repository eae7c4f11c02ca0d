// AUDIT.h -- the audit trail: the record writer every change and notice goes through, the walk
// over the stored ring, and the display lines of one record. (Included by Database/DB.h.)
//
// Storage.  The trail is the parameter audt_blocks: a ring of 3000 blocks of 11 bytes, numbered 1
// to 3000. A record is a header block followed by text blocks:
//   header: byte 0 = 0; bytes 1-2 the record number, high byte first; bytes 3-7 year modulo 100,
//           month, day, hour, minute; byte 8 the access level, byte 9 the account; byte 10 the
//           origin (1 keypad, 2 local, 3 modem, 4 network);
//   text:   11 bytes a block, the last padded with 0 bytes. For each recorded language in index
//           order: languages other than 0 start with a marker byte (160 + index, or 220 + index
//           when the language recorded before it is a two-byte language), then the language's
//           lines, each ended by a line feed except its last. In lines 3 to 6 a run of n blanks
//           (2..25) is one byte 130 + n (190 + n in a two-byte language).
// Every block is written through the global array put, whose write action (Act_audt_blocks)
// moves audt_next_bnum on (3000 wraps to 1 and sets audt_is_wrapped), clears the block after it
// (so a walk stops there) and keeps audu_final_anum at the newest record number.
//
// Threads.  One record is written whole before the writer returns; callers are tasks, which run to
// completion one at a time, and XML requests, which never run beside a task. No lock is taken.
#pragma once
#include <cstdint>

constexpr int AUDIT_BLOCK_COUNT = 3000;
constexpr int AUDIT_BLOCK_BYTES = 11;
constexpr int AUDIT_LANGS = 15;
constexpr int AUDIT_LINE_COUNT = 7;
constexpr int AUDIT_LINE_WIDTH = 40;

// ---- Recording ---------------------------------------------------------------------------------
// What the next record holds: 0 nothing, 1 changes (a record only when the shown value changed),
// 2 forced (a record always), 3 a message box or notice (the lines as given).
extern uint8_t audit_mode;
// The lines of the next record, per language 0..14: 0 the base row, 1 and 2 header rows, 3 the
// inner and 4 the outer table row, 5 the changed field's row before and 6 after the change. A
// language is recorded when its line 0 is not empty; line n is recorded (in every language) when
// language 0's line n is not empty.
extern char Audit_lines[AUDIT_LANGS][AUDIT_LINE_COUNT][AUDIT_LINE_WIDTH + 1];
// Set while values are rendered for a record; get functions may read it.
extern uint8_t getting_audit_text;
// Set before every put of the operator interface: the new value is fetched again for the record.
extern uint8_t reget_audit_val;

// The operator interface renders the new value of the field being committed into line 6 of every
// recorded language (modes 1 and 2) and answers false when nothing is to be recorded (mode 1 and
// the value unchanged). Without a hook, modes 1 and 2 record the lines as they stand.
using Audit_value_hook = bool (*)();
void Audit_set_value_hook(Audit_value_hook hook);

// Who a record names and where the change came from: the header's bytes 8 to 10. Every writer
// passes it; nothing is taken from a shared flag.
struct Audit_by {
  uint8_t level;    // access level row + 1 (the high byte of an access word); 0 no user
  uint8_t account;  // account position + 1 (the low byte)
  uint8_t origin;   // ORIGIN_KEYPAD .. ORIGIN_NETWORK
};
constexpr uint8_t ORIGIN_KEYPAD = 1, ORIGIN_LOCAL = 2, ORIGIN_MODEM = 3, ORIGIN_NETWORK = 4;
// The user of an access word (level in the high byte, account in the low) from an origin.
constexpr Audit_by Audit_user(uint16_t word, uint8_t origin) {
  return Audit_by{uint8_t(word >> 8), uint8_t(word & 0xFF), origin};
}
// The panel connection's user and origin: the access word of this_uconn (syst_auth_acct_level)
// and the connection's origin (syst_connect_origin). Notices of the tasks and the panel's own
// changes are recorded under it.
Audit_by Audit_panel_user();

// Writes one record from Audit_lines by audit_mode (nothing in mode 0): the lines of each recorded
// language are tidied (common indentation of lines 3..6 and trailing blanks removed; blanks of
// lines 0..2 collapsed), the header block carries the time of the clock parameters, by's level and
// account and by's origin, and the text follows.
void Write_audit_record(const Audit_by& by);
// A notice of one or two lines: in the current language and each language enabled in
// audt_lang_enabl, line 0 is the format phrase filled with arg (a phrase that does not fit one
// text argument falls back to English) and line 1 the second line when not empty; each cut to 40
// columns. Written at once in mode 3 under by.
void Audit_notice_by(const Audit_by& by, unsigned format_phrase, const char* arg, const char* second_line);
// The same under the panel's user (Audit_panel_user): the notices of the tasks (Show_notice).
void Audit_notice(unsigned format_phrase, const char* arg, const char* second_line);
// The same with up to five given lines (null or empty ones skipped), the same in every language.
void Audit_notice_lines_by(const Audit_by& by, const char* l1, const char* l2, const char* l3, const char* l4,
                           const char* l5);
void Show_notice_lines(const char* l1, const char* l2, const char* l3, const char* l4, const char* l5);
// The same with n given lines (n at most AUDIT_LINE_COUNT).
void Audit_lines_by(const Audit_by& by, const char* const* lines, int n);
// Writes the format phrase filled with arg over the start of line 6 of every recorded language.
void Add_notice_line(unsigned format_phrase, const char* arg);
// audit_mode := 1, then Write_audit_record under the panel's user.
void Redraw_notice();

// ---- Walk over the ring -------------------------------------------------------------------------
// Block n (1..3000) of the trail; nullptr outside (or before the database is set up).
const uint8_t* Audit_block(int n);
// The record number of a header block (bytes 1-2); 0 for a block that is no header (byte 0 not 0,
// or its first four bytes all 0) and for nullptr.
uint16_t Audit_entry_user(const uint8_t* block);
// The next (previous) record header after (before) block n, wrapping from 3000 to 1 (1 to 3000)
// at most once; 0 for n 0, when an empty block comes first or the walk would wrap twice.
int Audit_next(int n);
int Audit_prev(int n);
int Audit_newest();      // Audit_prev(audt_next_bnum)
int Audit_oldest();      // after wrapping Audit_next(audt_next_bnum), else 1
// The record the audit-trail view starts at: audt_view_bnum when it is a header, else the newest
// (audt_view_top set) or the oldest.
int Audit_first_shown();
// The first header (blocks 1 to 3000 in order) with the record number; 0 when none (the walk gives
// up at the second empty block) and for number 0.
int Audit_find(int number);
// Moves the block cursor on (3000 wraps to 1) and returns that block.
const uint8_t* Audit_new_slot(int* cursor);
// Display lines of the record at block n: 2 plus one per non-empty text line (every language);
// 0 for a block that is no header or out of 1..3000.
int Audit_record_lines(int n);
// Moves the cursor over whole records (forward with Audit_next, back with Audit_prev) while they
// fit a page of 18 lines; returns the lines used (at most 18), 0 for cursor 0.
int Audit_page_forward(int* cursor);
int Audit_page_back(int* cursor);
// The 5-byte date of a header (year, month, day, hour, minute) in the configured date and time
// formats for a field of width 15 (out: at least 48 bytes).
void Format_ymdhm(char* out, const uint8_t* date, int width);

// ---- Display lines of a record --------------------------------------------------------------------
// Rows of 40 columns (and a NUL) that Format_audit_line writes, rows 0 to 16.
constexpr int AUDIT_VIEW_ROWS = 17;
extern char Audit_view_rows[AUDIT_VIEW_ROWS][AUDIT_LINE_WIDTH + 1];
// Class of a byte of recorded text in the character set of a one-byte (wide false) or two-byte
// language: 0 the end, -L the marker of language L's text, n > 1 a run of n blanks, 1 a text byte.
int Audit_text_class(uint8_t b, bool wide);
// Writes the record at header block n from row first on: a heading ("%05d       %-15.15s %-7.7s
// %d-%02d": number, date and time, origin, level and account), the record's text in the display
// language (or language 0's when the record has none in it), cut at 40 columns, and a row of 40
// '_'. Returns the rows written plus 1; 0 for a block that is no header, a first row above 16, or a
// record that does not fit row 16.
int Format_audit_line(int n, int first);
