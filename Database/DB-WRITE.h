// DB-WRITE.h -- the one door for a value written on behalf of a user: the panel's commit, the
// XML catalogue's writes, the front-end protocol's setpoints and the console's PUT family all call
// Write_value. (Included by Database/DB.h.)
//
// A request names the element (a parameter and its address words), the value, the user who asks
// and where the request came from (Audit_by), the right the user needs, and what the audit trail
// records. Write_value checks the right, writes through the database engine (range checks, write
// actions and global puts run as for any put) and, after a successful write, records the entry
// under the request's user and origin. Nothing travels in a shared flag or in syst_connect_origin.
//
// A change that a front end's own handler writes element by element (a command, several
// parameters at once) is recorded through the same door's recorder, Write_notice (or
// Audit_notice_lines_by, Database/AUDIT.h, for a record of given lines), with the user and the
// origin as arguments.
//
// Threads: as the engines (main thread; XML requests never run beside a task).
#pragma once
#include <cstdint>

// The element: a parameter and its address words, as a call of the write family takes them after
// the parameter number. A Dimlist named by the words must outlive the call of Write_value.
struct Write_elem {
  int pnum = 0;
  int count = 0;                  // words used of `words`
  Db_word words[8] = {};          // DIMLIST and a Dimlist, BPINDEX and its indexes, or plain indexes
  const Db_word* list = nullptr;  // a longer address (DB_WORK_WORDS words), in place of `words`
  // Where the element was made (the tests' build, for the address-word check; else none).
  const char* file = nullptr;
  int line = 0;
};
// DIMLIST dims (dims null: a parameter without dimensions).
Write_elem Write_elem_dims(int pnum, const int32_t* dims);
// BPINDEX point, then `more` further index words (0 to 2 of i1, i2).
Write_elem Write_elem_point(int pnum, int point, int more = 0, int i1 = 0, int i2 = 0);
// Plain indexes, the first n of i1, i2, i3 (n 0 to 3).
Write_elem Write_elem_indexes(int pnum, int n, int i1 = 0, int i2 = 0, int i3 = 0);
// A prepared address of DB_WORK_WORDS words (the console's selector lists).
Write_elem Write_elem_words(int pnum, const Db_word* words);

// What the audit trail records after a successful write.
enum Write_record_kind : uint8_t {
  RECORD_NONE,    // nothing (the console's writes)
  RECORD_FIELD,   // the lines the panel captured before the commit, by audit_mode (the value rendered
                  // by the operator interface's hook)
  RECORD_NOTICE,  // a notice: the format phrase filled with arg, and the second line
  RECORD_LINES,   // the given lines (Write_req::lines; null and empty ones left out), the same in
                  // every recorded language
};
struct Write_note {
  unsigned phrase = 0;
  const char* arg = nullptr;
  const char* second = nullptr;
};

// Write_value's answer when the user's level may not write the element: nothing written, nothing
// recorded. (The engine's codes are 0 and above.)
constexpr int WRITE_REFUSED = -1;
// Its answer when a guard of the element holds the value back (Write_held below): nothing written,
// nothing recorded; the reason in Write_req::hold when given.
constexpr int WRITE_HELD = -3;

// Why a value is held back: a phrase, and a second phrase that completes it ("%s: %s"), 0 none.
struct Write_hold {
  uint16_t phrase = 0;
  uint16_t detail = 0;
};
// The guards every front end's write passes (the door applies them to each element it writes
// through the engine; the panel's writers call them themselves):
//  - load shedding: the shed level, shed estimate and start-up delay of HVAC units, lighting zones
//    and misc relays are held while loads are shed (lshd_syst_state 1 or 2: "Denied: Load
//    Shedding"), and the estimate and delay of an object whose shed level is 0 ("Denied: Shed
//    level");
//  - leak limits: a cut-in and its cut-out may not cross ("Invalid: Less than cutout", ...): the
//    alarm and shunt relays of a leak detector and a circuit's shutdown, horn and strobe limits.
// pnum and the address words (count of them, as a Write_elem holds them; null words: none) name the
// element; value is the new value as a number in the stored unit (whole units for a whole-number
// form). Answers true, with the reason in *why when given, when the value is held back.
bool Write_shed_held(int pnum, int count, const Db_word* words, Write_hold* why);
bool Write_limits_cross(int pnum, int count, const Db_word* words, double value, Write_hold* why);

// The form of the values a write hands in (the database's value forms, DB.h): the type of each
// value in the buffer.
enum Write_form : int {
  FORM_BYTE = 0,   // uint8_t
  FORM_WORD = 1,   // uint16_t
  FORM_FLOAT = 2,  // float
  FORM_SWORD = 3,  // int16_t
  FORM_INT = 4,    // int32_t
  FORM_TEXT = 5,   // element-size bytes per element, NUL-terminated
  FORM_RAW = 6,    // the element's bytes in the storage layout
};

struct Write_req {
  Write_elem elem;
  // The value: its form and a buffer with one value per element the address names.
  int form = FORM_INT;
  const void* value = nullptr;
  // The write family's operation; 0 is the global put of the form (Gl_putval, Gl_putfval, Gl_puts,
  // Gl_puta, ...). OP_Db_putdefault restores the default: `value` is then a writable buffer that
  // receives the defaults written (room for every element the address names) and *form_used, when
  // given, the form they are in.
  int op = 0;
  int* form_used = nullptr;
  Audit_by by{};
  // The right: when set, the write is made only when may(by.level, what) answers true (by.level
  // is the access word's high byte; 0, no user, is refused).
  bool (*may)(int level, int what) = nullptr;
  int what = 0;
  // The element's own writer, run in place of the engine's put: the panel's put function of the
  // committed field, which may write several parameters. Its answer is the write's result; a
  // result other than 0 records nothing (WRITE_RECORD_LATER: the writer left the record to a
  // message box that asks first).
  int (*writer)(void* ctx) = nullptr;
  void* ctx = nullptr;
  uint8_t record = RECORD_NONE;
  Write_note note;  // RECORD_NOTICE
  const char* lines[AUDIT_LINE_COUNT] = {};  // RECORD_LINES
  // Receives the reason when a guard holds the value back (WRITE_HELD); may be null.
  Write_hold* hold = nullptr;
  // Called after a successful write and before the record, to complete the note from the value
  // as stored (the new value read back, a name that the write changed).
  void (*complete)(Write_note* note, void* ctx) = nullptr;
};
constexpr int WRITE_RECORD_LATER = -2;

// Checks, writes and records as described above. Returns the engine's result (0 written), the
// writer's answer, WRITE_REFUSED or WRITE_HELD. A write of the image's self-description (1000,
// 1001, 4780 to 4787) is refused with DB: nothing written, nothing recorded. A writer may write
// through Write_value again (each element it changes with RECORD_NONE): those writes belong to the
// outer write and its one record.
int Write_value(const Write_req& w);

// The record of a change written by the caller: printed to the diagnostic output as Show_notice
// prints a notice (with the user when it is not the panel's), then one notice of the audit trail
// under by (Audit_notice_by).
void Write_notice(const Audit_by& by, unsigned phrase, const char* arg, const char* second);
