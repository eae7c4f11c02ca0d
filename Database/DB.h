// DB.h -- the database API: the typed read and write families, board points, result codes and
// parameter queries, the call trace, and the write request that write actions receive.
//
// Other modules include this header (it brings in the dictionary tables of DB74-DEF.h and the
// parameter-number constants of DB-PNUMS.h).
//
// Addresses.  After the parameter number every call takes its address words (int), as described
// in DB74-DEF.h: one 1-based index per dimension, RANGE lo hi, ALL, or DIMLIST followed by a
// pointer to a Dimlist, LDIMLIST followed by a Dimlist pointer and a logical index; board-point
// arrays take a kind, a reference-holder parameter number, BPINDEX, BPLIST (pointer to a counted
// byte list) or BPILIST (count, then indexes) first.  Index words must be passed as int (or a
// type that promotes to int); pointer words as pointers.
//
// Values.  Value forms: 0 byte (uint8_t), 1 word (uint16_t), 2 float, 3 signed word (int16_t),
// 4 integer (int32_t), 5 text (element-size bytes per element, NUL-terminated), 6 raw element
// bytes in the storage layout.  A buffer holds one value per addressed element at the form's
// width; single-value operations (Db_getval, Db_putval, Gl_putval, ...) use one value.
// Float-class parameters are stored as tenths; reads in a whole-number form round half away from
// zero.  No value is converted between units here (see Unit_cnvrt_out / Unit_cnvrt_in).
//
// Threads.  The engines take no lock.  They run on the task thread and on the HTTP worker that
// executes an XML request (never both at once, see DESIGN.md); callers that need consistency
// across parameters take the database lock themselves.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "Database/DB74-DEF.h"
#include "Database/DB-IMAGE.h"
#if __has_include("Database/DB-PNUMS.h")
#include "Database/DB-PNUMS.h"
#endif

// Parameter number of a dictionary name, looked up once per use site (-1 when the dictionary has
// no such name).
#define DB_PN(name) ([]() -> int { static const int p_ = Db_pnum_of_name(#name); return p_; }())

// ---------------------------------------------------------------------------------------------
// Write request handed to write actions (and to default functions)
// ---------------------------------------------------------------------------------------------
constexpr int DB_REQ_TEXT = 64;   // longer than any element of the dictionary (63 bytes)

// Change states of a write request.
constexpr int32_t CHG_SAME = 0, CHG_CHANGED = 1, CHG_FORCED = 2;

struct Db_store_req {
    int32_t pnum;          // parameter written, after generic resolution
    int32_t pidx;          // its definition index
    int32_t* dimlist;      // points at `dims`: entry 0 the operation; the entries of the
                           // parameter's dimension kinds the element's 1-based indexes (for a
                           // board-point array, the first kind's entry is the board-point index);
                           // every other entry is left as it was
    int32_t changed;       // CHG_SAME, CHG_CHANGED or CHG_FORCED (Db_forceval; never overwritten)
    int32_t unused;        // filled by nobody
    uint8_t language;      // current display language 0..14
    int32_t new_value;     // numbers: the value now stored, widened to 32 bits (tenths for the
                           // float class; bytes and words zero-extended, signed words sign-extended)
    int32_t old_value;     // numbers: the previous stored value in the same form
    char* new_text;        // text and array parameters: points at new_area
    char old_text[DB_REQ_TEXT];   // text and array parameters: the previous element's bytes
    char new_area[DB_REQ_TEXT];   // text and array parameters: the new element's bytes
    Dimlist dims;
};

// ---------------------------------------------------------------------------------------------
// Read family.  Results are Db_result codes unless said otherwise.  On an address failure slot 0
// of the buffer receives the parameter's default (0 / empty for an unknown parameter).
// ---------------------------------------------------------------------------------------------
int Db_get(int form, void* buf, int pnum, ...);
int Db_getb(uint8_t* buf, int pnum, ...);
int Db_getw(uint16_t* buf, int pnum, ...);
int Db_getf(float* buf, int pnum, ...);
int Db_gett(int16_t* buf, int pnum, ...);
int Db_geti(int32_t* buf, int pnum, ...);
int Db_gets(char* buf, int pnum, ...);
int Db_geta(void* buf, int pnum, ...);
// Text in language lang (0..14); a lang whose increment does not fit 4 bits reads in the
// current display language.
int Db_gets_in_lang(char* buf, int lang, int pnum, ...);
// Allocated / configured reads of board-point arrays: the board-point index of the last element
// visited when every element is allocated (and configured), else 0.
// Db_agetb, Db_agetf, Db_ageti, Db_cgetb, Db_cgetf, Db_cgeti (buf, pnum, address...) are templates
// at the end of this header that pick their path as Db_getval does: one point named by BPINDEX
// and the point, or by a reference holder and its indexes (or DIMLIST and a Dimlist), that is
// allocated (and configured) is read at the call site; anything else goes the forms below.
int Db_agetb_va(uint8_t* buf, int pnum, ...);
int Db_agetf_va(float* buf, int pnum, ...);
int Db_ageti_va(int32_t* buf, int pnum, ...);
int Db_cgetb_va(uint8_t* buf, int pnum, ...);
int Db_cgetf_va(float* buf, int pnum, ...);
int Db_cgeti_va(int32_t* buf, int pnum, ...);
// The full path of their typed forms with n index words (as Db_getval_words).
int Db_get_words(int op, int form, void* buf, int pnum, int n, const int32_t* w);
// The first addressed element as a value; on failure the default (or the conversion's
// substitute).  The code is left in Db_last_status.  Allocate nothing.
// Db_getval(pnum, address...) and Db_getfval(pnum, address...) (templates at the end of this
// header) pick their path from the words' types where the call is compiled: no word, or one to
// four integer words (a 1-based index per dimension, or for a board-point array BPINDEX, the board
// point and the indexes of its later dimensions), and DIMLIST with a Dimlist pointer are checked
// inline, and when they are exactly the plain indexes the parameter takes (or its in-range
// Dimlist entries) one element of a number parameter is read at the call site; any other word
// (RANGE, ALL, a selector, an index out of its dimension), count of words or argument type goes
// the full path below (a null pointer constant in place of the Dimlist as there).
int32_t Db_getval_va(int pnum, ...);
float Db_getfval_va(int pnum, ...);
// The read engine.  flags: low nibble the value form; a non-zero high nibble is language + 1.
// ap nullptr: the address is read from `work` (prepared).  REQUIRES: work holds DB_WORK_WORDS
// words; it receives the address words consumed.  Returns the result code, or for the
// allocated/configured reads the board-point index (0 on failure).
int Db_get_core(int op, int flags, void* buf, int pnum, va_list* ap, Db_word* work);

// Result code of the latest read or write call (shared by all callers).
extern int Db_last_status;

// ---------------------------------------------------------------------------------------------
// Write family
// ---------------------------------------------------------------------------------------------
int Db_put(int form, const void* buf, int pnum, ...);
int Db_putb(const uint8_t* buf, int pnum, ...);
int Db_putw(const uint16_t* buf, int pnum, ...);
int Db_putf(const float* buf, int pnum, ...);
int Db_putt(const int16_t* buf, int pnum, ...);
int Db_puti(const int32_t* buf, int pnum, ...);
int Db_puts(const char* buf, int pnum, ...);
int Db_puta(const void* buf, int pnum, ...);
// Db_putval(value, pnum, address...) and Db_putfval (and Gl_putval, Gl_putfval below) pick their
// path as Db_getval does: a write of one element that needs no write action, post-write copy,
// board-point work, watch count or trace is stored at the call site; everything else goes the
// full path (the forms with `...`).  A float value is narrowed to float first.
int Db_putval_va(int32_t value, int pnum, ...);
int Db_putfval_va(double value, int pnum, ...);
int Db_forceval(int32_t value, int pnum, ...);
// Restores the default (the definition's default function computes it per element when there
// is one).  Db_putdefault reports the form it used through *form (4 for an unknown parameter).
int Db_putdefault(int* form, void* buf, int pnum, va_list* ap, Db_word* work);
int Db_setdefault(int pnum, ...);
// Global puts: like the local puts, and each changed element (of a parameter without class flag
// L) is queued for the other controllers.  Gl_hbput applies values received from another
// controller (write actions that forward see operation 30 and do not send them back).
int Gl_hbput(int form, const void* buf, int pnum, ...);
int Gl_put(int form, const void* buf, int pnum, ...);
int Gl_putb(const uint8_t* buf, int pnum, ...);
int Gl_putw(const uint16_t* buf, int pnum, ...);
int Gl_putf(const float* buf, int pnum, ...);
int Gl_putt(const int16_t* buf, int pnum, ...);
int Gl_puti(const int32_t* buf, int pnum, ...);
int Gl_puts(const char* buf, int pnum, ...);
int Gl_puta(const void* buf, int pnum, ...);
int Gl_putval_va(int32_t value, int pnum, ...);      // allocates nothing
int Gl_putfval_va(double value, int pnum, ...);
// Networked-controller put of an array record: queued for the other controllers even when
// unchanged.  (Operations 41..47, 49, 50 have no entry function; pass them to Db_put_core.)
int Db74_puta(const void* buf, int pnum, ...);
// The write engine.  ap nullptr: the address is read from `work` (prepared).  REQUIRES: work holds
// DB_WORK_WORDS words.
int Db_put_core(int op, int form, const void* buf, int pnum, va_list* ap, Db_word* work);

// Outputs owned by control code.  The address is that of the point's attribute arrays (for
// example a reference holder and its indexes, or BPINDEX n).  The write is skipped while the
// point's override status is 2, 4 or 5 (Gl_putb_digi_override: 4 or 5).  No result.
// (The value is passed as double / int because a variadic function's last named parameter must
// not be a promoted type.)
void Gl_putf_anlg_if_auto(double value, ...);
void Gl_putb_digi_if_auto(int value, ...);
void Gl_putb_digi_override(int value, ...);

// Board-point allocation markers written into a reference element (word or integer form).
constexpr int32_t BP_ALLOCATE = 65535;
constexpr int32_t BP_FREE = 65500;
// Point-number list entry of an index not allocated to the kind.
constexpr int32_t BP_NOT_ALLOCATED = 65500;

// The entries of the write actions and point-name builders, by the number the dictionary gives each
// (generated/actions/ACT-TABLE-GEN.cpp lists them in that order). The actions module registers
// them at start; a definition's write action or builder runs the entry of its number, and an empty
// entry (none registered, or a number beyond the counts given) accepts the write or writes an
// empty name. Registering again replaces every entry.
extern Write_action Db_write_actions[DB_WRITE_ACTION_COUNT];
extern Description_builder Db_desc_builders[DB_DESC_BUILDER_COUNT];
void Db_register_actions(const Write_action* actions, int action_count, const Description_builder* builders,
                         int builder_count);
// Registers the database as the kernel's tasks see it (Kern_db_access, Database/SMON-DB.cpp). The
// program calls it once at start.
void Db_register_kernel_access();

// Where a global put hands each changed element for distribution to the other units: the remote
// links register their global-put queue here at start (value: the element's value in its stored
// form; pidx: the definition index; n index words w1..w4). Without it the change stays local.
extern void (*Db_global_put_hook)(const void* value, int pidx, int n, int32_t w1, int32_t w2, int32_t w3,
                                  int32_t w4);

// Test seam: replaces the write action of one definition (nullptr: the dictionary's own again);
// at most 8 at a time.  Returns the action that was in effect.
Write_action Db_set_write_action(int pidx, Write_action fn);

// Deepest nesting of writes made by write actions; a deeper write is refused with DB and a
// debug line, so actions that write each other cannot recurse without end.
constexpr int DB_MAX_ACTION_DEPTH = 16;

// ---------------------------------------------------------------------------------------------
// Result codes, parameter queries, error statistics, call trace
// ---------------------------------------------------------------------------------------------
// Query q about parameter (or operation / result code) `number`; see the query table:
// 1 min, 2 max, 3 default, 4 class letter, 5 attribute letter, 6 value type, 7 base kind,
// 8 board-point role, 9 board-point kind, 10 element size, 11 dimension count,
// 12 (d) size of dimension d, 13 (d) kind of dimension d, 14 (char*) name, 15 (const void**)
// descriptor, 16 (uint8_t**) storage, 17 (d, char*) name of dimension d's kind,
// 18 (char*) operation name, 19 (char*) operation code, 20 (char*) result-code name.
// -1 on failure.  Text buffers must hold at least 40 bytes.
int Db_text(int query, int number, ...);

// Records a failed call in the error statistics (erro_*).  pidx_or_pnum: a definition index
// when is_pidx, else a parameter number as given; holder: the board-point selector word (a kind
// or a holder parameter number) or -1 when none.
void Db_record_error(int pnum, int pidx, int holder, int code, int op, const int32_t idx[3]);

// Trace switches of the session window's menu (defined by the desktop shell): non-zero when
// reads / writes are traced.
extern int32_t Db_read_trace;
extern int32_t Db_write_trace;
// Prints the one-line trace of a call ("ERROR(%s): " ... ) when the rules say so; force inverts
// the decision.  form/buf: the caller's values; work/nwords: the address words consumed (the
// call's prepared address); suffix is appended (may be nullptr).
void Db_trace_call(int force, int form, int pidx, int result, int op, const void* buf, int pnum,
                   const Db_word* work, const char* suffix);
// True when a parameter holds a secret (a password or an access code): its value is never
// printed, the trace shows "****".
bool Db_parm_is_secret(int pidx);

// ---------------------------------------------------------------------------------------------
// Board points
// ---------------------------------------------------------------------------------------------
constexpr int BP_POINTS_ANLG = 255, BP_POINTS_DIGI = 255, BP_POINTS_OCTL = 162;
// Number of points of a class (255, 255, 162), 0 for none.
int Bdpt_class_points(int bp_class);
// Class short names "AN", "DG", "OC".
extern const char* const Bdpt_class_name[3];

// A decoded board point.  Invalid: kind and ekind 255, the rest 0.
struct Bdpt {
    uint8_t kind;       // 0..16, 255 none
    uint8_t ekind;      // effective kind: the kind, or 20 RCO, 21 Ctl, 22 Cal; 255 none
    uint8_t bpidx;
    uint8_t addr;
    uint8_t module;
    uint8_t point;
    uint16_t num;       // point number
    uint8_t wide;       // wide-point flag
    char text[16];      // address text (Bdpt_addr_text)
};

// Reads the index held by a reference element, sets the kind from the parameter and decodes it.
int Db_get_bdpt(Bdpt* bp, int pnum, ...);
// The index held by the element when the read succeeds and the point has a non-zero point
// number, else 0.
uint8_t Db_checkbp(int pnum, ...);
void Bdpt_invalid(Bdpt* bp);
// Decodes entry n of the kind's point-number list.
void Bdpt_decode(Bdpt* bp, int kind, int n);
// Decodes a point number (fields only: no index lookup); 0 when the number is invalid.
int Bdpt_decode_fields(Bdpt* bp, int kind, uint32_t num);
// Decodes a point number and finds the index through the address maps.
void Bdpt_decode_num(Bdpt* bp, int kind, uint32_t num);
// Encodes an address into a point number and finds the index.
void Bdpt_from_addr(Bdpt* bp, int kind, int addr, int module, int point);
// A networked point by address (1..199).
void Bdpt_from_index(Bdpt* bp, int kind, int addr);
// Writes the address text into bp->text.
void Bdpt_addr_text(Bdpt* bp);
// Counted list (count byte, then indexes; at least 256 bytes) of the allocated points of a kind
// whose tag contains one of the '|'-separated words of the pattern ("#" first: addressed points
// only).  fmt nullptr: no pattern.  PNUM for a kind above 16, DIM for a pattern above 100 chars.
int Db_getbp(uint8_t* list, int kind, const char* fmt, ...);
void Bdpt_device_name(char* text, int kind, int n);   // text: at least 32 bytes
int Bdpt_kind_class(int kind);
int Bdpt_check_point_num(int kind, int n);
int Bdpt_check_address(int kind, int n);
int Bdpt_point_on_board(int module, int position);
int Bdpt_board_of_input(int input);
int Bdpt_board_channel(int slot, int input);
// Kind of a point position 1..28 on a module of kinds 20/21 (0, 1, 2, 3), 255 otherwise.
int Bdpt_kind_of_position(int position);

// Simulated I/O board configuration consulted for kinds 0..3: per kind and addressing style
// (0 legacy, 1 16-channel), the lowest and highest board address and the number of board slots'
// first channels.  The desktop shell may change it.
struct Sim_board_limits {
    uint8_t min_addr[4][2];
    uint8_t max_addr[4][2];
    uint8_t first_channel[5];
};
extern Sim_board_limits Sim_board_config;

// ---------------------------------------------------------------------------------------------
// Units of the XML interface
// ---------------------------------------------------------------------------------------------
// Keyword of a unit code 0..25 ("psi", "degf", ...); "" for 0 and for codes out of range.
const char* Get_xml_unit_name(int unit);

// ---------------------------------------------------------------------------------------------
// Text and label helpers
// ---------------------------------------------------------------------------------------------
// 1 when the text is empty or holds only blanks (Database/UTIL-DB.cpp).
int Is_blank_text(const char* text);
// Label of a referencing element (tag lists hold 17 bytes): "RK01SG02CT05", "AH03", or the
// parameter's tag format filled with the indexes; empty when the first kind has no tag code.
void Db_element_label(char* text, int pnum, int i1, int i2, int i3);

// ---------------------------------------------------------------------------------------------
// Calculated points: token kinds and the node sets of the calculation order
// ---------------------------------------------------------------------------------------------
// Board-point kind of a formula token that reads a point (71 relay output 1, 72 on/off input 0,
// 73 variable output 3, 74..94 and 99 sensor input 2), or the kind a calculated point presents
// as for its unit code (2 on/off 0; 4..24 and 29 a number 2); 255 for every other code.
constexpr uint8_t Calc_token_kind(int code) {
    if (code == 2 || code == 72) return 0;
    if (code == 71) return 1;
    if (code == 73) return 3;
    if ((code >= 4 && code <= 24) || code == 29 || (code >= 74 && code <= 94) || code == 99) return 2;
    return 255;
}
// Class of a token code in the calculated points' token table: 1 an operation of a formula line
// (operands, functions, edit tokens, the end marker, conditional results), 3 an operand A line
// reference or "True", 4 an operand token (line references, "Off", operators), 9 a unit, 10 a
// style; 0 for a code that is no token.
constexpr uint8_t Calc_token_class(int code) {
    if (code == 2 || (code >= 4 && code <= 24) || code == 29) return 9;
    if ((code >= 31 && code <= 36) || (code >= 41 && code <= 47)) return 10;
    if ((code >= 61 && code <= 63) || (code >= 71 && code <= 94) || code == 99 || (code >= 101 && code <= 105) ||
        (code >= 107 && code <= 109) || code == 114 || code == 115 || (code >= 121 && code <= 126) || code == 131 ||
        code == 133 || code == 140 || code == 144 || code == 145 || (code >= 151 && code <= 159))
        return 1;
    if ((code >= 181 && code <= 189) || code == 195) return 3;
    if ((code >= 201 && code <= 209) || code == 215 || code == 221 || code == 222 || code == 231 || code == 232 ||
        code == 234 || code == 235 || code == 237 || code == 238 || (code >= 245 && code <= 248))
        return 4;
    return 0;
}
// Calculation nodes: 1..96 the calculated points, 97..160 the miscellaneous relays, 161..208 the
// miscellaneous variable outputs.
constexpr int CALC_POINTS = 96, CALC_NODES = 208;
// A node set is a run of 32-bit words (7 for the 224-bit sets, 3 for the sets of calculated
// points); member n (node number - 1) is bit 0x80000000 >> (n % 32) of word n / 32, so the words'
// bytes, most significant first, read as a byte string with the most significant bit first.
// Marks node n (1..208) in dbsy_calc_pt_pending.
void Calc_pending_add(int node);
// ORs the 7-word set at element (i1, i2) of a set parameter into dbsy_calc_pt_pending.
void Calc_pending_merge(int pnum, int i1, int i2 = 0);

// ---------------------------------------------------------------------------------------------
// Services of the computed defaults (Database/DFLT-VALUES.cpp)
// ---------------------------------------------------------------------------------------------
// File name and revision string of row 1..18 of the revision table; "" outside.
const char* Pvcs_file_name(int row);
const char* Pvcs_revision_string(int row);
// The revision text of a row as the run mode shows it; writes at most size - 1 characters and a
// NUL and returns the length. REQUIRES: out holds size >= 1 bytes.
int Pvcs_revision_text(char* out, int size, int row, int run_mode);
// The factory password of a user slot (setting "DefaultPassword" of section [Win 74], default
// 93817); writes at most size - 1 characters and a NUL and returns the length.
int Db_default_password(char* out, int size);
// The service terminal's codes for clearing the database and for its commands page (settings
// "ClearDatabaseCode", default 47083, and "CommandsPageCode", default 83729, of section [Win 74]).
int32_t Db_clear_database_code();
int32_t Db_commands_page_code();

// The audit trail (Database/AUDIT-*.cpp).
#include "Database/AUDIT.h"
// The write path of the front ends (Database/DB-WRITE.cpp).
#include "Database/DB-WRITE.h"

// ---------------------------------------------------------------------------------------------
// Database shorthands shared by several modules (Database/UTIL-DB.cpp, Database/REFR-CTEMP-BDPT.cpp;
// the sensor-input type maps in Database/UTIL-DB.h); they read the database: call them once it
// has started
// ---------------------------------------------------------------------------------------------
int Dns_in_use();
// The label of calculated point n (1..96): its name ("Ca-05"), then its source point's value text
// (with_source set and a source point given), else its description, else a summary of its kind,
// style and unit in parentheses. A point out of range or not configured is its name alone. out
// holds CALC_LABEL_SIZE bytes; returns out.
constexpr int CALC_LABEL_SIZE = 64;
char* Format_calc_label(char* out, int n, int with_source);
// The rack 1..12 whose row of refr_sctn_grp_index lists the suction group; 0 when none.
int Rack_of_sctn_grp(int sctn_grp);
int32_t Get_rfcp_status(int rack, int comp);
// The name of the digital output that rfcp_outp of the compressor references; out holds at
// least 64 bytes. Returns out.
char* Get_rfcp_output_name(char* out, int rack, int comp);
// The 16-byte node identity: quik_rl_74 (2 bytes), quik_new_db_time (4), quik_first_82_time (4),
// quik_74_neuron_id (6), each as the database stores it. Both return 16.
int Get_node_identity(uint8_t* record);
int Set_node_identity(const uint8_t* record);
// The high byte of syst_current_bit_day holds the active holiday bits: a single set bit k (0..7)
// gives k + 1 (1..8, the holiday number), any other value 0. Schedules and logging ask it.
uint8_t Weekday_number();
// Communication status (0 offline, 1 online, 2 start-up) of the node that supplies the
// temperature of case a of circuit c of suction group g, chosen by the circuit's controller type;
// -1 when there is no such point or its status is above 2.
int Circuit_temp_bdpt(int g, int c, int a);

// ---------------------------------------------------------------------------------------------
// Inline paths of the single-element reads and writes
//
// The control loops read and write one element of an ordinary number parameter through a
// Dimlist (or a parameter without dimensions) far more often than anything else.  Each
// definition that can be served without the address parser has a compact row, filled once at
// start-up; the typed entries above check the call against it at the call site and take the full
// path (out of line, which also reports whatever is wrong with the address) for anything else.
// What follows is what those inline checks read: not for direct use.
// ---------------------------------------------------------------------------------------------
// The small steps of these paths are always inlined: each is a few instructions, and the compiler
// left some as calls, which cost as much as the step itself.
#define DB_INLINE inline __attribute__((always_inline))
enum : uint8_t { DIRECT_NONE = 0, DIRECT_U8, DIRECT_U16, DIRECT_S16, DIRECT_S32 };
struct Db_direct_rec {
    uint8_t* base;        // element 0
    uint16_t size[3];     // elements along each dimension
    uint8_t slot[3];      // Dimlist slot (dimension kind) of each dimension
    uint8_t ndims;
    uint8_t load;         // DIRECT_*; DIRECT_NONE: not eligible
    uint8_t tenths;       // stored in tenths (float class)
    uint8_t plain_put;    // a write needs no write action, post-write copy or board-point work,
                          // and the limits are in order (min <= max)
    uint8_t local_only;   // class flag L: a change is never sent to the other controllers
    uint8_t width;        // bytes of an element (1, 2 or 4, by `load`)
    uint8_t tenths16;     // signed 16-bit tenths (temperatures, pressures): 1 + ndims when
                          // ndims <= 2, else 0; the reads take these rows in one test each
                          // (never a board-point array)
    uint8_t bpindex;      // a board-point array: addressed BPINDEX n, then its later indexes;
                          // never through a Dimlist
    uint8_t words;        // 1 + the index words of the typed forms (ndims, one more for a
                          // board-point array); 0 for an unfilled row
    uint8_t holder;       // a reference holder: its element holds a board point
    uint8_t bp_class;     // board-point class and kind of an array or a holder
    uint8_t bp_kind;
    int32_t min, dflt;    // the definition's lower limit and default, in storage units
    uint32_t span;        // upper limit minus lower limit (a row whose limits are crossed is not
                          // written directly)
};
extern Db_direct_rec Db_direct[NUM_PARMS];
// What every direct call reads besides its row, on one cache line: the per-definition tables
// of the monitor level (one byte per definition index) and of the quick-upload change stamp (two
// bytes per definition index, low byte first; the definition is watched while the stamp is not
// 0), the connected-units count and the run mode.  A table the dictionary does not store in that
// form is replaced by one that flags every definition, so the full path (which reads it its own
// way) is taken.
struct alignas(64) Db_direct_tables {
    const uint8_t* monitor;
    const uint8_t* watch;
    const uint8_t* units;      // element of the connected-units count when it has a direct row
                               // without dimensions, else nullptr
    int units_pidx;            // its definition index, else -1
    uint8_t units_load;        // its DIRECT_* load kind
    const int32_t* run_mode;   // the kernel's unit_type
    uint8_t* changes;          // the per-definition change counters (quik_prc, two bytes per
                               // definition index, low byte first), nullptr when the dictionary
                               // does not store them so: watched definitions then take the full path
    // The point-number lists of kinds 0..16 (two bytes an entry, low byte first) and their
    // entries; nullptr where a list is not stored so (its allocated reads take the full path).
    const uint8_t* point_list[17];
    uint16_t point_entries[17];
};
extern Db_direct_tables Db_tabs;
// Test replacements of write actions in effect; nesting depth of writes made from inside write
// actions (per thread).
extern int Db_action_override_count;
extern constinit thread_local int Db_action_depth;

// The row of a definition from its generated shape (Database/DB-PNUMS.h), as Db_direct holds it
// (Db_direct is filled from these at start).  A definition the inline paths cannot serve (text,
// records, more than three dimensions, an element size its kind does not have) gets an empty row.
DB_INLINE Db_direct_rec Db_shape_row(int pidx) {
    Db_direct_rec r = {};
    const uint64_t b = Db_shape_bits[pidx];
    const uint32_t storage = (uint32_t)(b & 0x3fffff);
    const bool in_image = (b >> 22) & 1;
    const int ndims = (int)((b >> 23) & 3), bk = (int)((b >> 25) & 7), es = (int)((b >> 28) & 63);
    const int role = (int)((b >> 34) & 255);
    const bool bp = role == BPR_ARRAY;
    if (bk > BK_INT || (bp && ndims < 1)) return r;
    const bool wide = bk == BK_INT || (bk == BK_FLOAT && es == 4);
    if (es != (bk == BK_BYTE ? 1 : wide ? 4 : 2)) return r;
    uint8_t* base = (in_image ? sram : Db_ram) + storage;
    // The storage is taken as an address the compiler does not trace to its array: where a call
    // names an index the row refuses (ALL, one past the end), it would otherwise report the
    // element as outside the array on the path the row's check closes.
    asm("" : "+r"(base));
    r.base = base;
    r.ndims = (uint8_t)ndims;
    r.bpindex = bp;
    r.holder = role == BPR_REFS;
    r.bp_class = (uint8_t)((b >> 50) & 255);
    r.bp_kind = (uint8_t)((b >> 42) & 255);
    r.words = (uint8_t)(1 + ndims + (bp ? 1 : 0));
    const uint32_t dk = Db_shape_dims[pidx];
    for (int i = 0; i < ndims; i++) {
        r.slot[i] = (uint8_t)(dk >> (8 * i));
        r.size[i] = Db_shape_dim_size[r.slot[i]];
    }
    r.load = bk == BK_BYTE ? DIRECT_U8 : wide ? DIRECT_S32 : bk == BK_WORD ? DIRECT_U16 : DIRECT_S16;
    r.width = r.load == DIRECT_U8 ? 1 : r.load == DIRECT_S32 ? 4 : 2;
    r.tenths = bk == BK_FLOAT;
    if (r.tenths && r.load == DIRECT_S16 && ndims <= 2 && !bp) r.tenths16 = (uint8_t)(1 + ndims);
    const int32_t mn = Db_shape_limits[3 * pidx], mx = Db_shape_limits[3 * pidx + 1];
    r.plain_put = role != BPR_REFS && !((b >> 58) & 1) && !((b >> 60) & 1) && mn <= mx;
    r.local_only = (b >> 59) & 1;
    r.min = mn;
    r.span = (uint32_t)mx - (uint32_t)mn;
    r.dflt = Db_shape_limits[3 * pidx + 2];
    return r;
}
// The functions handed to Db_with_row are inlined as its other steps are: a row whose fields are
// constants only folds where its fields are read.
#define DB_ROW_FN __attribute__((always_inline))
// Calls f with the row of a definition: when the index is a constant where the call is compiled
// (the parameter was named by its constant), the row is built from the shape and every field of it
// is a constant there; otherwise f reads the row Db_direct holds.
template <class F> DB_INLINE decltype(auto) Db_with_row(int pidx, F&& f) {
    if (__builtin_constant_p(pidx)) {
        const Db_direct_rec r = Db_shape_row(pidx);
        return f(r);
    }
    return f(Db_direct[pidx]);
}

// Half-away-from-zero rounding of stored tenths to whole units.
DB_INLINE int32_t Db_round_tenths(int32_t v) { return v >= 0 ? (v + 5) / 10 : (v - 5) / 10; }

DB_INLINE bool Db_watched_direct(int pidx) { return (Db_tabs.watch[2 * pidx] | Db_tabs.watch[2 * pidx + 1]) != 0; }
// Definition index when the number has a direct row, else -1.
// (A board-point array's row serves the typed index forms only: it is not named here.)
DB_INLINE int Db_direct_pidx(int pnum) {
    const unsigned r = (unsigned)(pnum - DB_FIRST_PNUM);
    if (r >= (unsigned)DB_PNUM_SPAN) return -1;
    const int pidx = Parm_index[r];
    return pidx >= 0 && Db_direct[pidx].load != DIRECT_NONE && !Db_direct[pidx].bpindex ? pidx : -1;
}
// Element named by the first two address words (DIMLIST and a Dimlist; a parameter without
// dimensions ignores its words) when every index is inside its dimension, else nullptr.
DB_INLINE uint8_t* Db_direct_elem(const Db_direct_rec& r, int32_t word, const int32_t* dl) {
    if (!r.base) __builtin_unreachable();   // a filled row always has its storage: no null test
    if (r.bpindex) return nullptr;
    if (r.ndims == 0) return r.base;
    if (word != DIMLIST || !dl) return nullptr;
    uint32_t off = 0;
    for (int i = 0; i < r.ndims; i++) {
        const uint32_t idx = (uint32_t)dl[r.slot[i]] - 1u;   // 1-based; 0 and negatives wrap
        if (idx >= r.size[i]) return nullptr;
        off = off * r.size[i] + idx;
    }
    return r.base + (size_t)off * r.width;
}
// The signed 16-bit form first: the tenths of temperatures and pressures are the reads the
// control passes make most.
DB_INLINE int32_t Db_direct_load(uint8_t load, const uint8_t* p) {
    if (load == DIRECT_S16) return (int32_t)(int16_t)(p[0] | (p[1] << 8));
    if (load == DIRECT_U8) return p[0];
    if (load == DIRECT_U16) return (int32_t)(uint16_t)(p[0] | (p[1] << 8));
    return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
}
DB_INLINE int32_t Db_direct_load(const Db_direct_rec& r, const uint8_t* p) { return Db_direct_load(r.load, p); }

// Offset of the element that the N words from w[K] on name as one 1-based index per dimension of
// the row (N - K of them), or -1 when one lies outside its dimension.
template <int N, int K>
DB_INLINE int32_t Db_index_chain(const Db_direct_rec& r, const int32_t* w) {
    uint32_t off = 0;
    for (int i = 0; i < N - K; i++) {
        const uint32_t idx = (uint32_t)w[K + i] - 1u;   // 1-based; 0, negatives and selectors fail
        if (idx >= r.size[i]) return -1;
        off = off * r.size[i] + idx;
    }
    return (int32_t)off;
}
// The element of a board-point array's row at point n and the later indexes at w (ndims - 1 of
// them), or nullptr when one is outside its dimension.
DB_INLINE uint8_t* Db_bp_elem_at(const Db_direct_rec& r, int32_t n, const int32_t* w) {
    if (!r.base) __builtin_unreachable();
    uint32_t off = (uint32_t)n - 1u;   // 1-based; 0 and negatives wrap
    if (off >= r.size[0]) return nullptr;
    for (int i = 1; i < r.ndims; i++) {
        const uint32_t idx = (uint32_t)w[i - 1] - 1u;
        if (idx >= r.size[i]) return nullptr;
        off = off * r.size[i] + idx;
    }
    return r.base + (size_t)off * r.width;
}
DB_INLINE int Db_row_pidx(int pnum);
// Calls f(h) with the holder's row when pnum names a reference holder whose points an array of the
// row may take (same class, and the array's kind unless it takes any); else returns nullptr.
template <class F>
DB_INLINE uint8_t* Db_with_holder(const Db_direct_rec& r, int32_t pnum, F&& f) {
    const int hp = Db_row_pidx(pnum);
    if (hp < 0) return nullptr;
    return Db_with_row(hp, [&](const Db_direct_rec& h) DB_ROW_FN -> uint8_t* {
        if (!h.holder || h.bp_class != r.bp_class || (r.bp_kind != BPK_ANY && h.bp_kind != r.bp_kind)) return nullptr;
        return f(h);
    });
}
// Element of a board-point array named by the N words of a typed form: BPINDEX and the point, or
// a reference holder's number and one index per dimension of the holder (the point is the
// holder's element), then the array's later indexes; nullptr for any other words or an index or
// point out of range. *n receives the point, *kind the kind whose point-number list the allocated
// reads look at (the holder's, or the array's own).
template <int N>
DB_INLINE uint8_t* Db_bp_at(const Db_direct_rec& r, const int32_t* w, int32_t* n, int* kind) {
    if constexpr (N < 2) {
        return nullptr;
    } else {
        if (w[0] == BPINDEX) {
            if (r.ndims + 1 != N) return nullptr;
            *n = w[1];
            *kind = r.bp_kind;
            return Db_bp_elem_at(r, w[1], w + 2);
        }
        return Db_with_holder(r, w[0], [&](const Db_direct_rec& h) DB_ROW_FN -> uint8_t* {
            if (h.ndims + r.ndims != N) return nullptr;   // holder's indexes, array's later ones
            uint32_t off = 0;
            for (int i = 0; i < h.ndims; i++) {
                const uint32_t idx = (uint32_t)w[1 + i] - 1u;
                if (idx >= h.size[i]) return nullptr;
                off = off * h.size[i] + idx;
            }
            *n = Db_direct_load(h.load, h.base + (size_t)off * h.width);
            *kind = h.bp_kind;
            return Db_bp_elem_at(r, *n, w + 1 + h.ndims);
        });
    }
}
// The same through a holder addressed by DIMLIST and a Dimlist (an array without later
// dimensions).
// *held is set once the holder's element is read: a null result after it means the point lies
// outside the array.
DB_INLINE uint8_t* Db_bp_at_dl(const Db_direct_rec& r, int32_t holder, int32_t word, const int32_t* dl, int32_t* n,
                               int* kind, bool* held) {
    if (word != DIMLIST || !dl || r.ndims != 1) return nullptr;
    return Db_with_holder(r, holder, [&](const Db_direct_rec& h) DB_ROW_FN -> uint8_t* {
        uint32_t off = 0;
        for (int i = 0; i < h.ndims; i++) {
            const uint32_t idx = (uint32_t)dl[h.slot[i]] - 1u;
            if (idx >= h.size[i]) return nullptr;
            off = off * h.size[i] + idx;
        }
        *n = Db_direct_load(h.load, h.base + (size_t)off * h.width);
        *kind = h.bp_kind;
        *held = true;
        return Db_bp_elem_at(r, *n, nullptr);
    });
}
// Element named by the N index words of a typed form (see Db_getval) when they are exactly the
// plain indexes the row takes (for a board-point array BPINDEX and the point, or a holder and its
// indexes, first), else nullptr.
template <int N>
DB_INLINE uint8_t* Db_direct_at(const Db_direct_rec& r, const int32_t* w) {
    if (r.bpindex) {
        int32_t n;
        int kind;
        return Db_bp_at<N>(r, w, &n, &kind);
    }
    if (r.words != N + 1) return nullptr;   // an unfilled row takes none
    if (!r.base) __builtin_unreachable();
    int32_t off;
    if constexpr (N == 0) {
        off = 0;
    } else {
        off = Db_index_chain<N, 0>(r, w);
        if (off < 0) return nullptr;
    }
    return r.base + (size_t)off * r.width;
}


// True when a read of the definition is traced (its monitor level is looked at first: it is 0
// for nearly every definition, while the trace switch is on for the whole session).
DB_INLINE bool Db_read_traced(int pidx) { return Db_tabs.monitor[pidx] && Db_read_trace; }
// The element a read serves directly, or nullptr: the read would be traced or the address is
// not a plain in-range Dimlist.
DB_INLINE const uint8_t* Db_read_direct(int pidx, int32_t word, const int32_t* dl) {
    if (Db_read_traced(pidx)) return nullptr;
    return Db_direct_elem(Db_direct[pidx], word, dl);
}
// Stored tenths of a Db_direct_rec::tenths16 row at the address, in *v; false when an index is
// outside its dimension or the address is not a plain Dimlist (nothing is read).
DB_INLINE bool Db_tenths16_at(const Db_direct_rec& r, int32_t word, const int32_t* dl, int32_t* v) {
    if (r.tenths16 == 1) {
        *v = Db_direct_load(DIRECT_S16, r.base);
        return true;
    }
    if (word != DIMLIST || !dl) return false;
    uint32_t off = (uint32_t)dl[r.slot[0]] - 1u;   // 1-based; 0 and negatives wrap
    if (off >= r.size[0]) return false;
    if (r.tenths16 == 3) {
        const uint32_t i1 = (uint32_t)dl[r.slot[1]] - 1u;
        if (i1 >= r.size[1]) return false;
        off = off * r.size[1] + i1;
    }
    *v = Db_direct_load(DIRECT_S16, r.base + (size_t)off * 2);
    return true;
}
DB_INLINE int32_t Db_direct_whole(const Db_direct_rec& r, const uint8_t* p) {
    const int32_t v = Db_direct_load(r, p);
    return r.tenths ? Db_round_tenths(v) : v;
}
DB_INLINE float Db_direct_fractional(const Db_direct_rec& r, const uint8_t* p) {
    const int32_t v = Db_direct_load(r, p);
    return r.tenths ? (float)v / 10.0f : (float)v;
}

// The full paths of the typed entries (every check and report of the forms with `...`).
int32_t Db_getval_full(int pnum, int32_t word, const int32_t* dimlist);
float Db_getfval_full(int pnum, int32_t word, const int32_t* dimlist);
int Db_putval_full(int op, int32_t value, int pnum, int32_t word, const int32_t* dimlist);
int Db_putfval_full(int op, double value, int pnum, int32_t word, const int32_t* dimlist);
// Queues a directly stored element for the other controllers (out of line: most writes change
// nothing or have no peer to tell).
void Db_direct_queue(int pidx, int32_t value, const int32_t* dl);

// Definition index of a parameter number, whether or not it has a direct row, else negative.  A
// number that is a constant where the call is compiled is looked up there.
DB_INLINE int Db_row_pidx(int pnum) {
    const unsigned r = (unsigned)(pnum - DB_FIRST_PNUM);
    if (r >= (unsigned)DB_PNUM_SPAN) return -1;
    if (__builtin_constant_p(r)) return Db_shape_pidx[r];
    return Parm_index[r];
}
// A typed read of a directly stored element: a signed 16-bit tenths row through its own index
// walk, any other filled row through its element; a traced read, an unfilled row or an address
// the row cannot serve takes the full path. The row is looked at before the trace tables: an
// unfilled row is empty.
template <typename T, typename Tenths, typename Elem, typename Full>
DB_INLINE T Db_direct_read(int pnum, int32_t word, const int32_t* dimlist, Tenths tenths, Elem elem, Full full) {
    const int pidx = Db_row_pidx(pnum);
    if (pidx >= 0) {
        T v{};
        const bool done = Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
            if (r.tenths16) {
                int32_t t;
                if (!Db_read_traced(pidx) && Db_tenths16_at(r, word, dimlist, &t)) {
                    v = tenths(t);
                    return true;
                }
            } else if (r.load != DIRECT_NONE && !Db_read_traced(pidx)) {
                if (const uint8_t* p = Db_direct_elem(r, word, dimlist)) {
                    v = elem(r, p);
                    return true;
                }
            }
            return false;
        });
        if (done) {
            Db_last_status = AOK;
            return v;
        }
    }
    return full(pnum, word, dimlist);
}
DB_INLINE int32_t Db_getval_dl(int pnum, int32_t word, const int32_t* dimlist) {
    return Db_direct_read<int32_t>(
        pnum, word, dimlist, [](int32_t v) { return Db_round_tenths(v); },
        [](const Db_direct_rec& r, const uint8_t* p) { return Db_direct_whole(r, p); },
        [](int n, int32_t w, const int32_t* dl) { return Db_getval_full(n, w, dl); });
}
DB_INLINE float Db_getfval_dl(int pnum, int32_t word, const int32_t* dimlist) {
    return Db_direct_read<float>(
        pnum, word, dimlist, [](int32_t v) { return (float)v / 10.0f; },
        [](const Db_direct_rec& r, const uint8_t* p) { return Db_direct_fractional(r, p); },
        [](int n, int32_t w, const int32_t* dl) { return Db_getfval_full(n, w, dl); });
}

// The full paths of the typed index forms: the n words at w passed to the forms with `...` as
// the caller wrote them (a 0 after DIMLIST, LDIMLIST or BPLIST as the null pointer it stood for).
int32_t Db_getval_words(int pnum, int n, const int32_t* w);
float Db_getfval_words(int pnum, int n, const int32_t* w);
int Db_putval_words(int op, int32_t value, int pnum, int n, const int32_t* w);
int Db_putfval_words(int op, double value, int pnum, int n, const int32_t* w);

// A typed read with N index words: the element when the words are the plain indexes of a filled
// row and the read is not traced, else the full path.
template <typename T, int N, typename Value, typename Full>
DB_INLINE T Db_direct_read_at(int pnum, const int32_t* w, Value value, Full full) {
    const int pidx = Db_row_pidx(pnum);
    if (pidx >= 0) {
        T v{};
        const bool done = Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
            if (const uint8_t* p = Db_direct_at<N>(r, w); p && !Db_read_traced(pidx)) {
                v = value(r, p);
                return true;
            }
            return false;
        });
        if (done) {
            Db_last_status = AOK;
            return v;
        }
    }
    return full(pnum, N, w);
}
template <int N> DB_INLINE int32_t Db_getval_at(int pnum, const int32_t* w) {
    return Db_direct_read_at<int32_t, N>(
        pnum, w, [](const Db_direct_rec& r, const uint8_t* p) { return Db_direct_whole(r, p); }, Db_getval_words);
}
template <int N> DB_INLINE float Db_getfval_at(int pnum, const int32_t* w) {
    return Db_direct_read_at<float, N>(
        pnum, w, [](const Db_direct_rec& r, const uint8_t* p) { return Db_direct_fractional(r, p); }, Db_getfval_words);
}
// Definition index when the number has a direct row that can be written directly (see
// Db_direct_rec::plain_put), else -1.
DB_INLINE int Db_put_pidx(int pnum) {
    const int pidx = Db_row_pidx(pnum);
    return pidx >= 0 && Db_with_row(pidx, [](const Db_direct_rec& r) DB_ROW_FN { return r.plain_put != 0; }) ? pidx : -1;
}

// Stores v as a direct element of load kind `load` (16 and 32 bits low byte first, in one store
// where the host allows: a value written byte by byte and read back whole at once, the next
// write's old value, would wait for both byte stores); the old value.
DB_INLINE int32_t Db_direct_swap(uint8_t load, uint8_t* p, int32_t v) {
    const int32_t old = Db_direct_load(load, p);
    const uint32_t u = (uint32_t)v;
    if (load == DIRECT_U8) {
        p[0] = (uint8_t)u;
    } else if (load == DIRECT_S32) {
        const uint8_t b[4] = {(uint8_t)u, (uint8_t)(u >> 8), (uint8_t)(u >> 16), (uint8_t)(u >> 24)};
        std::memcpy(p, b, 4);
    } else {
        const uint8_t b[2] = {(uint8_t)u, (uint8_t)(u >> 8)};
        std::memcpy(p, b, 2);
    }
    return old;
}

// True when this controller has no peer, so the global-put queue would drop the record: it asks
// the same question, but through a full read.  Only answered here when that read would not be
// traced (a traced read is left to the queue, which makes it).
DB_INLINE bool Db_no_peer_to_tell() {
    const Db_direct_tables& t = Db_tabs;
    if (*t.run_mode != 74 || !t.units || (Db_read_trace && t.monitor[t.units_pidx])) return false;
    return Db_direct_load(t.units_load, t.units) < 2;
}

// True when a direct write of the definition may not be made: a test replacement of a write
// action is in effect, writes nest too deep, the definition is watched or the write is traced.
DB_INLINE bool Db_put_direct_barred(int pidx) {
    return Db_action_override_count || Db_action_depth > DB_MAX_ACTION_DEPTH ||
           (Db_watched_direct(pidx) && !Db_tabs.changes) || (Db_write_trace && Db_tabs.monitor[pidx]);
}
// A change of a watched definition counts once in its change counter (in run mode 74; a counter
// stops at 65535), as the full path counts a call that changed any element.
DB_INLINE void Db_direct_count_change(int pidx) {
    if (*Db_tabs.run_mode != 74) return;
    uint8_t* const c = Db_tabs.changes + 2 * pidx;
    const uint32_t n = (uint32_t)(c[0] | (c[1] << 8));
    if (n == 65535) return;
    const uint8_t b[2] = {(uint8_t)(n + 1), (uint8_t)((n + 1) >> 8)};
    std::memcpy(c, b, 2);
}
// The stored form of a whole-number value: x 10 for tenths. False when that form is no 32-bit
// number (the full path refuses it; brought to the end of the range it would pass a limit that
// lies there).
DB_INLINE bool Db_direct_cand(const Db_direct_rec& r, int32_t value, int32_t* cand) {
    if (!r.tenths) return *cand = value, true;
    const int64_t c10 = (int64_t)value * 10;
    if (c10 > INT32_MAX || c10 < INT32_MIN) return false;
    *cand = (int32_t)c10;
    return true;
}
// The stored form of a float value (narrowed to float first, as the float entries pass it):
// tenths rounded half away from zero for the float class, whole units likewise for the others.
// False for a value that is not a number or whose stored form is no 32-bit number (the full path
// refuses it; brought to the end of the range it would pass a limit that lies there).
DB_INLINE bool Db_direct_fcand(const Db_direct_rec& r, double value, int32_t* cand) {
    const double x = (double)(float)value;
    if (x != x) return false;
    const double scaled = r.tenths ? (x >= 0 ? x + 0.05 : x - 0.05) * 10.0 : (x >= 0 ? x + 0.5 : x - 0.5);
    if (!(scaled > -2147483649.0 && scaled < 2147483648.0)) return false;
    *cand = (int32_t)scaled;
    return true;
}
// Stores the stored-form value cand at p (an element of the row of pidx, cand checked against the
// limits first: the default always passes, anything else must lie within them) and, for a global
// put, queues it through queue() when it changed the value.  False when the value must go the
// full path, which reports the refusal (nothing was done).
template <typename Queue>
DB_INLINE bool Db_direct_store(int op, int32_t cand, int pidx, const Db_direct_rec& r, uint8_t* p, Queue queue) {
    if (cand != r.dflt && (uint32_t)cand - (uint32_t)r.min > r.span) return false;
    if (!p) return false;
    const int32_t old = Db_direct_swap(r.load, p, cand);
    if (cand != old && Db_watched_direct(pidx)) [[unlikely]]
        Db_direct_count_change(pidx);
    const uint32_t f1 = Db_op[op].flags1;
    if ((f1 & OPF_GLOBAL) && ((cand != old && !r.local_only) || (f1 & OPF_NETWORKED)) && !Db_no_peer_to_tell())
        queue();
    Db_last_status = AOK;
    return true;
}

// The facts of a definition's generated shape that sort its one-element writes.
struct Db_put_shape {
    int ndims, role, bk;
    bool action, post, crossed;   // a write action; a post-write copy or journal; limits crossed
};
constexpr Db_put_shape Db_put_shape_of(int pidx) {
    const uint64_t b = Db_shape_bits[pidx];
    return Db_put_shape{(int)((b >> 23) & 3), (int)((b >> 34) & 255), (int)((b >> 25) & 7), ((b >> 58) & 1) != 0,
                        ((b >> 60) & 1) != 0, Db_shape_limits[3 * pidx] > Db_shape_limits[3 * pidx + 1]};
}
// True for a definition whose one-element writes may take Db_put_heap_copied: a numeric row (not a
// board-point array nor a reference holder, no write action) with a post-write copy or journal
// and its limits in order (Dbheap_copy_site sends the journal's back to the engine).
constexpr bool Db_heap_put_shape(int pidx) {
    const Db_put_shape s = Db_put_shape_of(pidx);
    return s.role != BPR_ARRAY && s.role != BPR_REFS && s.bk <= BK_INT && s.post && !s.action && !s.crossed;
}

// Calls of the heap copy (both forms) and the value of the last, for tests.
extern int Dbheap_put_copy_calls;
extern int32_t Dbheap_put_copy_last;
// A block field of definition p (parm_addr, parm_dim1..3 or parm_is: one element per
// definition), read with the load the field's generated shape gives.
template <int PNUM>
DB_INLINE int32_t Dbheap_field(int p) {
    constexpr int pidx = Db_shape_pidx[PNUM - DB_FIRST_PNUM];
    static_assert(pidx >= 0, "a block field is a defined parameter");
    constexpr uint64_t b = Db_shape_bits[pidx];
    constexpr int bk = (int)((b >> 25) & 7), es = (int)((b >> 28) & 63);
    static_assert(bk == BK_BYTE || bk == BK_WORD || bk == BK_INT, "a block field is a plain number");
    const uint8_t* at = (((b >> 22) & 1) ? sram : Db_ram) + (b & 0x3fffff) + (size_t)p * es;
    if constexpr (bk == BK_BYTE) return at[0];
    else if constexpr (bk == BK_WORD) return Db_direct_load(DIRECT_U16, at);
    else return Db_direct_load(DIRECT_S32, at);
}
// The in-block case of the heap's post-write copy for the direct writes, in two steps around the
// store. Dbheap_copy_site, before the store: the byte address in sram of the copy of the element
// at the 0-based indexes idx (0 past the parameter's dimensions) of a numeric parameter pidx,
// DBHEAP_SITE_NONE when a change of it needs no copy (no heap in this image, or a parameter kept
// out of it), DBHEAP_SITE_FULL when the write must take the engine (the element lies outside the
// block, so a change posts the parameter again and may be refused for want of room, or the
// post-write function is not the heap copy). Dbheap_copy_changed, after a store that changed the
// element (at elem, `width` bytes, new stored value `value`): the copy updated as the engine's
// post-write copy does it.
constexpr int64_t DBHEAP_SITE_NONE = -2, DBHEAP_SITE_FULL = -1;
DB_INLINE int64_t Dbheap_copy_site(int pidx, const uint32_t idx[3]) {
    const Parm_def& d = Parm_defs[pidx];
    if (!(d.attr_flags & AF_m)) return DBHEAP_SITE_FULL;
    if (!dbparm.bNewDB || (d.attr_flags & AF_E)) return DBHEAP_SITE_NONE;   // not a heap row
    const uint32_t addr = (uint32_t)Dbheap_field<parm_addr>(pidx);
    if (!addr || ((uint8_t)Dbheap_field<parm_is>(pidx) & IS_NOCOPY)) return DBHEAP_SITE_FULL;
    const uint32_t r0 = (uint16_t)Dbheap_field<parm_dim1>(pidx), r1 = (uint16_t)Dbheap_field<parm_dim2>(pidx),
                   r2 = (uint16_t)Dbheap_field<parm_dim3>(pidx);
    if (idx[0] >= r0 || idx[1] >= r1 || idx[2] >= r2) return DBHEAP_SITE_FULL;
    return (int64_t)addr + (int64_t)((idx[0] * r1 + idx[1]) * r2 + idx[2]) * d.elem_size;
}
DB_INLINE void Dbheap_copy_changed(int64_t site, int width, const uint8_t* elem, int32_t value) {
    Dbheap_put_copy_calls++;
    Dbheap_put_copy_last = value;
    if (site < 0 || site + width > SRAM_SIZE) return;
    uint8_t* to = sram + site;
    if (width == 1) to[0] = elem[0];
    else if (width == 2) std::memcpy(to, elem, 2);
    else std::memcpy(to, elem, 4);
    // The block may now hold defaults at its edge that a collection would trim.
    dbparm.heap_compact = 0;
}
// An element of a row that is not a board-point array, and its 0-based index along each dimension
// (0 past the row's dimensions); p is nullptr when the address named no element.
struct Db_row_elem {
    uint8_t* p;
    uint32_t idx[3];
};
// The element the first two address words (DIMLIST and a Dimlist) name, as Db_direct_elem finds it.
DB_INLINE Db_row_elem Db_dimlist_elem(const Db_direct_rec& r, int32_t word, const int32_t* dl) {
    Db_row_elem e{nullptr, {0, 0, 0}};
    if (r.bpindex) return e;
    if (r.ndims == 0) {
        e.p = r.base;
        return e;
    }
    if (word != DIMLIST || !dl) return e;
    uint32_t off = 0;
    for (int i = 0; i < r.ndims; i++) {
        const uint32_t idx = (uint32_t)dl[r.slot[i]] - 1u;   // 1-based; 0 and negatives wrap
        if (idx >= r.size[i]) return e;
        e.idx[i] = idx;
        off = off * r.size[i] + idx;
    }
    e.p = r.base + (size_t)off * r.width;
    return e;
}
// A write of one element (e, of the filled row r of pidx) of a parameter whose copy the image's
// heap keeps, the value in stored form: checked against the limits, stored, the copy in the block
// updated, a change of a watched definition counted and (for a global put) queued through queue()
// as the engine does it. False when the write must take the engine (nothing was done): no element
// named, a barred direct write (see Db_put_direct_barred), a value outside the limits, an element
// outside the block (its change posts the parameter again).
template <typename Queue>
DB_INLINE bool Db_put_heap_copied(int op, int32_t cand, int pidx, const Db_direct_rec& r, const Db_row_elem& e,
                                  Queue queue) {
    uint8_t* const p = e.p;
    if (!p || Db_put_direct_barred(pidx)) return false;
    if (cand != r.dflt && (uint32_t)cand - (uint32_t)r.min > r.span) return false;
    const int64_t site = Dbheap_copy_site(pidx, e.idx);
    if (site == DBHEAP_SITE_FULL) return false;
    const int32_t old = Db_direct_swap(r.load, p, cand);
    if (cand != old) {
        Dbheap_copy_changed(site, r.width, p, cand);
        if (Db_watched_direct(pidx)) Db_direct_count_change(pidx);
    }
    const uint32_t f1 = Db_op[op].flags1;
    if ((f1 & OPF_GLOBAL) && ((cand != old && !r.local_only) || (f1 & OPF_NETWORKED)) && !Db_no_peer_to_tell())
        queue();
    Db_last_status = AOK;
    return true;
}
// The write through DIMLIST and a Dimlist of a parameter named by its constant whose copy the
// image's heap keeps, made where the call is compiled (see Db_put_heap_copied); cand_of(r, &cand)
// gives the value's stored form. False when it must take the full path (nothing was done), and
// always for a parameter not named by its constant (the full path makes the same write out of line).
template <typename Cand>
DB_INLINE bool Db_heap_put_dl(int op, int pidx, int32_t word, const int32_t* dl, Cand cand_of) {
    if (!__builtin_constant_p(pidx) || pidx < 0 || !Db_heap_put_shape(pidx)) return false;
    // The rows are filled at start-up; until then every write takes the full path.
    if (Db_direct[pidx].load == DIRECT_NONE) return false;
    const Db_direct_rec r = Db_shape_row(pidx);
    int32_t cand;
    return cand_of(r, &cand) &&
           Db_put_heap_copied(op, cand, pidx, r, Db_dimlist_elem(r, word, dl), [&] { Db_direct_queue(pidx, cand, dl); });
}

// A whole-number write to one element that needs no write action, post-write copy, board-point
// work, watch count or trace: checked against the limits, stored, and (for a global put) queued
// when it changed the value.  word, dl: the first two address words.  False when the write must
// take the full path (nothing was done).
DB_INLINE bool Db_put_direct(int op, int32_t value, int pidx, int32_t word, const int32_t* dl) {
    if (Db_put_direct_barred(pidx)) [[unlikely]]
        return false;
    return Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
        int32_t cand;
        return Db_direct_cand(r, value, &cand) &&
               Db_direct_store(op, cand, pidx, r, Db_direct_elem(r, word, dl), [&] { Db_direct_queue(pidx, cand, dl); });
    });
}

DB_INLINE int Db_putval_dl(int32_t value, int pnum, int32_t word, const int32_t* dimlist) {
    if (Db_heap_put_dl(OP_Db_putval, Db_row_pidx(pnum), word, dimlist, [&](const Db_direct_rec& r, int32_t* cand) DB_ROW_FN {
            return Db_direct_cand(r, value, cand);
        }))
        return AOK;
    const int pidx = Db_put_pidx(pnum);
    if (pidx >= 0 && Db_put_direct(OP_Db_putval, value, pidx, word, dimlist)) return AOK;
    return Db_putval_full(OP_Db_putval, value, pnum, word, dimlist);
}
DB_INLINE int Gl_putval_dl(int32_t value, int pnum, int32_t word, const int32_t* dimlist) {
    if (Db_heap_put_dl(OP_Gl_putval, Db_row_pidx(pnum), word, dimlist, [&](const Db_direct_rec& r, int32_t* cand) DB_ROW_FN {
            return Db_direct_cand(r, value, cand);
        }))
        return AOK;
    const int pidx = Db_put_pidx(pnum);
    if (pidx >= 0 && Db_put_direct(OP_Gl_putval, value, pidx, word, dimlist)) return AOK;
    return Db_putval_full(OP_Gl_putval, value, pnum, word, dimlist);
}

// Queues a directly stored element written through n index words for the other controllers.
void Db_direct_queue_words(int pidx, int32_t value, int n, const int32_t* w);
// The typed index forms of the writes (see Db_put_direct).
template <int N> DB_INLINE int Db_putval_at(int op, int32_t value, int pnum, const int32_t* w) {
    const int pidx = Db_put_pidx(pnum);
    if (pidx >= 0 && !Db_put_direct_barred(pidx)) {
        if (Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
                int32_t cand;
                return Db_direct_cand(r, value, &cand) &&
                       Db_direct_store(op, cand, pidx, r, Db_direct_at<N>(r, w),
                                       [&] { Db_direct_queue_words(pidx, cand, N, w); });
            }))
            return AOK;
    }
    return Db_putval_words(op, value, pnum, N, w);
}
template <int N> DB_INLINE int Db_putfval_at(int op, double value, int pnum, const int32_t* w) {
    const int pidx = Db_put_pidx(pnum);
    if (pidx >= 0 && !Db_put_direct_barred(pidx)) {
        if (Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
                int32_t cand;
                return Db_direct_fcand(r, value, &cand) &&
                       Db_direct_store(op, cand, pidx, r, Db_direct_at<N>(r, w),
                                       [&] { Db_direct_queue_words(pidx, cand, N, w); });
            }))
            return AOK;
    }
    return Db_putfval_words(op, value, pnum, N, w);
}
// The entries: the path is picked from the words' types (see Db_getval_va).  They are always
// inlined: a parameter named by its constant is only resolved where the call is compiled when the
// entry is part of the caller (the compiler left some as calls, each then a call through the
// table of rows).
namespace db_typed {
template <class A> constexpr bool Index_word = std::is_integral_v<A> || std::is_enum_v<A>;
template <class... A> constexpr bool Index_words = sizeof...(A) <= 4 && (Index_word<std::remove_cvref_t<A>> && ...);
// DIMLIST and a Dimlist (or a null pointer constant) as the only two words.
template <class... A> struct Dimlist_pair : std::false_type {};
template <class W, class P>
struct Dimlist_pair<W, P>
    : std::bool_constant<Index_word<std::remove_cvref_t<W>> &&
                         (std::is_convertible_v<P, const int32_t*> && !Index_word<std::remove_cvref_t<P>>)> {};
// DIMLIST and a Dimlist after a holder's number: three words, the last a pointer.
template <class... A> struct Holder_dimlist : std::false_type {};
template <class H, class W, class P>
struct Holder_dimlist<H, W, P>
    : std::bool_constant<Index_word<std::remove_cvref_t<H>> && Index_word<std::remove_cvref_t<W>> &&
                         (std::is_convertible_v<P, const int32_t*> && !Index_word<std::remove_cvref_t<P>>)> {};
}  // namespace db_typed

// The allocated (and configured) reads of one point: the point must be allocated in its kind's
// point-number list (entry not 65500), and for the configured reads have a point number (not 0).
// The value goes to buf in value form Form (0 byte, 2 float, 4 integer; a byte that does not fit
// takes the full path, which reports it); the result is the point.
//
// A point that is not allocated (or has no point number) is an ordinary answer of these reads:
// the full path records no error for it, and answers BPALLO (BPCNFG) with the default in buf and
// board point 0. Those answers are given here too, except while reads are traced (the full path
// traces every failure).
constexpr int DB_AC_FULL = -1;   // the read takes the full path
template <int Form>
DB_INLINE void Db_ac_default(const Db_direct_rec& r, void* buf) {
    if constexpr (Form == 2) {
        const float f = r.tenths ? (float)r.dflt / 10.0f : (float)r.dflt;
        std::memcpy(buf, &f, 4);
    } else {
        const int32_t d = r.tenths ? Db_round_tenths(r.dflt) : r.dflt;
        if constexpr (Form == 0) {
            *static_cast<uint8_t*>(buf) = (uint8_t)(d >= 0 && d <= 255 ? d : 0);
        } else {
            std::memcpy(buf, &d, 4);
        }
    }
}
template <int Form>
DB_INLINE int Db_ac_quiet_failure(const Db_direct_rec& r, int code, void* buf) {
    if (Db_read_trace) return DB_AC_FULL;
    Db_ac_default<Form>(r, buf);
    return code;
}
// AOK with the value in buf, BPALLO or BPCNFG with the default there, or DB_AC_FULL.
template <int Form, bool Configured>
DB_INLINE int Db_ac_value(int pidx, const Db_direct_rec& r, const uint8_t* p, int32_t n, int kind, void* buf) {
    if (!p || Db_read_traced(pidx) || (unsigned)kind > 16) return DB_AC_FULL;
    const uint8_t* list = Db_tabs.point_list[kind];
    if (!list || (uint32_t)(n - 1) >= Db_tabs.point_entries[kind]) return DB_AC_FULL;
    const uint32_t num = (uint32_t)(list[2 * (n - 1)] | (list[2 * (n - 1) + 1] << 8));
    if (num == (uint32_t)BP_NOT_ALLOCATED) return Db_ac_quiet_failure<Form>(r, BPALLO, buf);
    if (Configured && num == 0) return Db_ac_quiet_failure<Form>(r, BPCNFG, buf);
    if constexpr (Form == 2) {
        const float f = Db_direct_fractional(r, p);
        std::memcpy(buf, &f, 4);
    } else {
        const int32_t v = Db_direct_whole(r, p);
        if constexpr (Form == 0) {
            if (v < 0 || v > 255) return DB_AC_FULL;
            *static_cast<uint8_t*>(buf) = (uint8_t)v;
        } else {
            std::memcpy(buf, &v, 4);
        }
    }
    return AOK;
}
// The result of an allocated read from its code: the point, or 0 with the failure's status.
DB_INLINE int Db_ac_result(int rc, int32_t n) {
    Db_last_status = rc;
    return rc == AOK ? n : 0;
}
template <int Form, bool Configured, int N>
DB_INLINE int Db_ac_read_at(int op, void* buf, int pnum, const int32_t* w) {
    const int pidx = Db_row_pidx(pnum);
    if (pidx >= 0) {
        int32_t n = 0;
        const int rc = Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
            int kind = 255;
            const uint8_t* p = r.bpindex ? Db_bp_at<N>(r, w, &n, &kind) : nullptr;
            return Db_ac_value<Form, Configured>(pidx, r, p, n, kind, buf);
        });
        if (rc != DB_AC_FULL) return Db_ac_result(rc, n);
    }
    return Db_get_words(op, Form, buf, pnum, N, w);
}
// Through a holder and a Dimlist a holder element that names no point of the array (0, or
// beyond the array's points) is not allocated.
template <int Form, bool Configured, typename Full>
DB_INLINE int Db_ac_read_dl(void* buf, int pnum, int32_t holder, int32_t word, const int32_t* dl, Full full) {
    const int pidx = Db_row_pidx(pnum);
    if (pidx >= 0) {
        int32_t n = 0;
        const int rc = Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
            if (!r.bpindex) return DB_AC_FULL;
            int kind = 255;
            bool held = false;
            const uint8_t* p = Db_bp_at_dl(r, holder, word, dl, &n, &kind, &held);
            if (!p && held && !Db_read_traced(pidx)) return Db_ac_quiet_failure<Form>(r, BPALLO, buf);
            return Db_ac_value<Form, Configured>(pidx, r, p, n, kind, buf);
        });
        if (rc != DB_AC_FULL) return Db_ac_result(rc, n);
    }
    return full();
}
#define DB_TYPED_AC(NAME, T, FORM, CONFIGURED, OP)                                                           \
    template <class... A> DB_INLINE int NAME(T* buf, int pnum, A... a) {                                    \
        if constexpr (db_typed::Index_words<A...>) {                                                       \
            const int32_t w[sizeof...(A) + 1] = {(int32_t)a..., 0};                                         \
            return Db_ac_read_at<FORM, CONFIGURED, (int)sizeof...(A)>(OP, buf, pnum, w);                   \
        } else if constexpr (db_typed::Holder_dimlist<A...>::value) {                                      \
            return [&](int32_t h, int32_t word, const int32_t* dl) DB_ROW_FN { \
                return Db_ac_read_dl<FORM, CONFIGURED>(buf, pnum, h, word, dl,                              \
                                                       [&] { return NAME##_va(buf, pnum, h, word, dl); }); \
            }(a...);                                                                                        \
        } else {                                                                                            \
            return NAME##_va(buf, pnum, a...);                                                              \
        }                                                                                                   \
    }
DB_TYPED_AC(Db_agetb, uint8_t, 0, false, OP_Db_agetb)
DB_TYPED_AC(Db_agetf, float, 2, false, OP_Db_agetf)
DB_TYPED_AC(Db_ageti, int32_t, 4, false, OP_Db_ageti)
DB_TYPED_AC(Db_cgetb, uint8_t, 0, true, OP_Db_cgetb)
DB_TYPED_AC(Db_cgetf, float, 2, true, OP_Db_cgetf)
DB_TYPED_AC(Db_cgeti, int32_t, 4, true, OP_Db_cgeti)
#undef DB_TYPED_AC

// A typed read of a board-point array through a reference holder addressed by DIMLIST and a
// Dimlist: the element when the holder's element names a point inside the array and the read is
// not traced, else the full path.
template <typename T, typename Value, typename Full>
DB_INLINE T Db_holder_read_dl(int pnum, int32_t holder, int32_t word, const int32_t* dl, Value value, Full full) {
    const int pidx = Db_row_pidx(pnum);
    if (pidx >= 0) {
        T v{};
        const bool done = Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
            if (!r.bpindex || Db_read_traced(pidx)) return false;
            int32_t n;
            int kind;
            bool held = false;
            const uint8_t* p = Db_bp_at_dl(r, holder, word, dl, &n, &kind, &held);
            if (!p) return false;
            v = value(r, p);
            return true;
        });
        if (done) {
            Db_last_status = AOK;
            return v;
        }
    }
    return full();
}
template <class... A> DB_INLINE int32_t Db_getval(int pnum, A... a) {
    if constexpr (db_typed::Index_words<A...>) {
        const int32_t w[sizeof...(A) + 1] = {(int32_t)a..., 0};
        return Db_getval_at<(int)sizeof...(A)>(pnum, w);
    } else if constexpr (db_typed::Dimlist_pair<A...>::value) {
        return [](int p, int32_t word, const int32_t* dl) DB_ROW_FN { return Db_getval_dl(p, word, dl); }(pnum, a...);
    } else if constexpr (db_typed::Holder_dimlist<A...>::value) {
        return [](int p, int32_t h, int32_t word, const int32_t* dl) DB_ROW_FN {
            return Db_holder_read_dl<int32_t>(
                p, h, word, dl, [](const Db_direct_rec& r, const uint8_t* e) { return Db_direct_whole(r, e); },
                [&] { return Db_getval_va(p, h, word, dl); });
        }(pnum, a...);
    } else {
        return Db_getval_va(pnum, a...);
    }
}
template <class... A> DB_INLINE float Db_getfval(int pnum, A... a) {
    if constexpr (db_typed::Index_words<A...>) {
        const int32_t w[sizeof...(A) + 1] = {(int32_t)a..., 0};
        return Db_getfval_at<(int)sizeof...(A)>(pnum, w);
    } else if constexpr (db_typed::Dimlist_pair<A...>::value) {
        return [](int p, int32_t word, const int32_t* dl) DB_ROW_FN { return Db_getfval_dl(p, word, dl); }(pnum, a...);
    } else if constexpr (db_typed::Holder_dimlist<A...>::value) {
        return [](int p, int32_t h, int32_t word, const int32_t* dl) DB_ROW_FN {
            return Db_holder_read_dl<float>(
                p, h, word, dl, [](const Db_direct_rec& r, const uint8_t* e) { return Db_direct_fractional(r, e); },
                [&] { return Db_getfval_va(p, h, word, dl); });
        }(pnum, a...);
    } else {
        return Db_getfval_va(pnum, a...);
    }
}

// Db_checkbp through DIMLIST and a Dimlist: the holder's element is read at the call site when its
// row serves the address and the read is not traced, and the point is looked up in its kind's
// point-number list when that list is stored as plain words; anything else goes Db_checkbp (which
// reports a failed read).
DB_INLINE uint8_t Db_checkbp_dl(int pnum, int32_t word, const int32_t* dl) {
    const int pidx = Db_row_pidx(pnum);
    if (pidx >= 0) {
        int32_t n = -1;
        int kind = 255;
        Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
            // The byte read of the full path takes stored values 0..255 as they are.
            if (!r.holder || r.load == DIRECT_NONE || r.tenths || Db_read_traced(pidx)) return;
            if (const uint8_t* p = Db_direct_elem(r, word, dl)) {
                const int32_t v = Db_direct_load(r, p);
                if (v >= 0 && v <= 255) n = v, kind = r.bp_kind;
            }
        });
        if (n == 0 || (n > 0 && kind > 16)) {
            Db_last_status = AOK;
            return 0;
        }
        if (n > 0) {
            const uint8_t* list = Db_tabs.point_list[kind];
            if (list) {
                Db_last_status = AOK;
                if ((uint32_t)(n - 1) >= Db_tabs.point_entries[kind]) return 0;
                const uint32_t num = (uint32_t)(list[2 * (n - 1)] | (list[2 * (n - 1) + 1] << 8));
                return (num != 0 && num != (uint32_t)BP_NOT_ALLOCATED) ? (uint8_t)n : 0;
            }
        }
    }
    return Db_checkbp(pnum, word, dl);
}
template <class... A> DB_INLINE int Db_putval(int32_t value, int pnum, A... a) {
    if constexpr (db_typed::Index_words<A...>) {
        const int32_t w[sizeof...(A) + 1] = {(int32_t)a..., 0};
        return Db_putval_at<(int)sizeof...(A)>(OP_Db_putval, value, pnum, w);
    } else if constexpr (db_typed::Dimlist_pair<A...>::value) {
        return [](int32_t v, int p, int32_t word, const int32_t* dl) DB_ROW_FN { return Db_putval_dl(v, p, word, dl); }(value, pnum, a...);
    } else {
        return Db_putval_va(value, pnum, a...);
    }
}
template <class... A> DB_INLINE int Gl_putval(int32_t value, int pnum, A... a) {
    if constexpr (db_typed::Index_words<A...>) {
        const int32_t w[sizeof...(A) + 1] = {(int32_t)a..., 0};
        return Db_putval_at<(int)sizeof...(A)>(OP_Gl_putval, value, pnum, w);
    } else if constexpr (db_typed::Dimlist_pair<A...>::value) {
        return [](int32_t v, int p, int32_t word, const int32_t* dl) DB_ROW_FN { return Gl_putval_dl(v, p, word, dl); }(value, pnum, a...);
    } else {
        return Gl_putval_va(value, pnum, a...);
    }
}
// The float write through DIMLIST and a Dimlist (see Db_put_direct); Db_putfval_full takes
// anything else.
DB_INLINE int Db_putfval_dl(int op, double value, int pnum, int32_t word, const int32_t* dl) {
    if (Db_heap_put_dl(op, Db_row_pidx(pnum), word, dl, [&](const Db_direct_rec& r, int32_t* cand) DB_ROW_FN {
            return Db_direct_fcand(r, value, cand);
        }))
        return AOK;
    const int pidx = Db_put_pidx(pnum);
    if (pidx >= 0 && !Db_put_direct_barred(pidx)) {
        if (Db_with_row(pidx, [&](const Db_direct_rec& r) DB_ROW_FN {
                int32_t cand;
                return Db_direct_fcand(r, value, &cand) &&
                       Db_direct_store(op, cand, pidx, r, Db_direct_elem(r, word, dl),
                                       [&] { Db_direct_queue(pidx, cand, dl); });
            }))
            return AOK;
    }
    return Db_putfval_full(op, value, pnum, word, dl);
}
template <class... A> DB_INLINE int Db_putfval(double value, int pnum, A... a) {
    if constexpr (db_typed::Index_words<A...>) {
        const int32_t w[sizeof...(A) + 1] = {(int32_t)a..., 0};
        return Db_putfval_at<(int)sizeof...(A)>(OP_Db_putfval, value, pnum, w);
    } else if constexpr (db_typed::Dimlist_pair<A...>::value) {
        return [](double v, int p, int32_t word, const int32_t* dl) DB_ROW_FN {
            return Db_putfval_dl(OP_Db_putfval, v, p, word, dl);
        }(value, pnum, a...);
    } else {
        return Db_putfval_va(value, pnum, a...);
    }
}
template <class... A> DB_INLINE int Gl_putfval(double value, int pnum, A... a) {
    if constexpr (db_typed::Index_words<A...>) {
        const int32_t w[sizeof...(A) + 1] = {(int32_t)a..., 0};
        return Db_putfval_at<(int)sizeof...(A)>(OP_Gl_putfval, value, pnum, w);
    } else if constexpr (db_typed::Dimlist_pair<A...>::value) {
        return [](double v, int p, int32_t word, const int32_t* dl) DB_ROW_FN {
            return Db_putfval_dl(OP_Gl_putfval, v, p, word, dl);
        }(value, pnum, a...);
    } else {
        return Gl_putfval_va(value, pnum, a...);
    }
}

// For callers that name the parameter by a variable and hold up to three 1-based indexes (or ALL):
// calls call(words...) with the address words the parameter takes, BPINDEX and the first index
// then one per further dimension for a board-point array, one per dimension for any other (none
// for a parameter without dimensions or an unknown number).  The indexes it does not take are not
// passed.  Example: Db_call_at(p, a, b, c, [&](auto... w) { return Db_getval(p, w...); }).
template <class F> decltype(auto) Db_call_at(int pnum, int32_t i1, int32_t i2, int32_t i3, F&& call) {
    const int pidx = Db_row_pidx(pnum);
    const int n = pidx >= 0 ? Parm_defs[pidx].ndims : 0;
    if (pidx >= 0 && Parm_defs[pidx].bp_role == BPR_ARRAY) {
        if (n <= 1) return call(BPINDEX, i1);
        if (n == 2) return call(BPINDEX, i1, i2);
        return call(BPINDEX, i1, i2, i3);
    }
    if (n == 0) return call();
    if (n == 1) return call(i1);
    if (n == 2) return call(i1, i2);
    return call(i1, i2, i3);
}

// How many of the n words at `words` the address of pnum takes, read as the engine reads them (0
// for an unknown number).  For callers that hold more words than some parameters take.
int Db_words_taken(int pnum, int n, const int32_t* words);
// Calls call(words...) with the leading words of `words` (at most nine: RANGE lo hi for three
// dimensions) that the address of pnum takes:
// Db_call_words(p, {b, i1, i2, 1}, [&](auto... w) { return Db_gets(text, p, w...); }).
template <class F> decltype(auto) Db_call_words(int pnum, std::initializer_list<int32_t> words, F&& call) {
    int32_t w[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    int n = 0;
    for (int32_t x : words)
        if (n < 9) w[n++] = x;
    switch (Db_words_taken(pnum, n, w)) {
    case 0: return call();
    case 1: return call(w[0]);
    case 2: return call(w[0], w[1]);
    case 3: return call(w[0], w[1], w[2]);
    case 4: return call(w[0], w[1], w[2], w[3]);
    case 5: return call(w[0], w[1], w[2], w[3], w[4]);
    case 6: return call(w[0], w[1], w[2], w[3], w[4], w[5]);
    case 7: return call(w[0], w[1], w[2], w[3], w[4], w[5], w[6]);
    case 8: return call(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
    default: return call(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]);
    }
}

// ---------------------------------------------------------------------------------------------
// Address-word check (builds with DB_CHECK_WORDS, the tests' build)
// ---------------------------------------------------------------------------------------------
// An argument list carries no count: a call that passes fewer address words than its address
// takes makes the engine read words the caller never passed, and one that passes more names an
// element the parameter does not have (the engine reads the first element instead).  In a build
// with DB_CHECK_WORDS each call of the entries below is routed through a shim that counts the
// words at the call site and has the address parser read them before the call runs; a count that
// differs from the words the address takes is reported with the call's file and line.  A build
// without it (Release) compiles the calls as they are written.
//
// Db_check_address_words: pnum the parameter number the call names (as given: a generic number is
// resolved by the first word), words the nwords address words after it.  An unknown number or
// board-point selector is not judged (the address ends there).  A Dimlist passed where the address
// takes no more words (a parameter, or a selecting holder, without dimensions) is context, not an
// index, and is accepted.  Returns true when the count
// is right; otherwise reports through Db_address_words_report and returns false.
bool Db_check_address_words(const char* entry, const char* file, int line, int pnum, int nwords, const Db_word* words);
// Where a wrong count is reported (text: "file:line: entry name: N words passed, the address takes
// M"). The default writes each such line once to stderr, and the program's exit status is then 3
// (after everything it runs has run, so that one run names every wrong call); a test of the check
// puts its own function here for the while.
extern void (*Db_address_words_report)(const char* text);

#if defined(DB_CHECK_WORDS) && !defined(DB_DEFINES_ENTRIES)
#include <type_traits>
#include <utility>

namespace db_words {
// An argument as an address word: index words as int (as the engine reads them), pointers as
// their address, anything else (a value or a buffer before the number) as 0.
template <class T> Db_word Word(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_array_v<U> || std::is_pointer_v<U>) return (Db_word)(const void*)v;
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) return (Db_word)(int)v;
    else return 0;
}

// Entry F called with arguments a: F::at is the position of the parameter number among them, or
// -1 for the entries whose parameter is their own (F::pnum()).
template <class F, class... A> DB_INLINE decltype(auto) Call(const char* file, int line, A&&... a) {
    constexpr int n = (int)sizeof...(A);
    const Db_word w[n + 1] = {Word(a)..., 0};
    if constexpr (F::at >= 0) {
        if (n > F::at) Db_check_address_words(F::name, file, line, (int)w[F::at], n - F::at - 1, w + F::at + 1);
    } else {
        Db_check_address_words(F::name, file, line, F::pnum(), n - 1, w + 1);
    }
    return F{}(std::forward<A>(a)...);
}

#define DB_WORDS_ENTRY(NAME, AT)                                                   \
    struct NAME##_entry {                                                          \
        static constexpr int at = AT;                                              \
        static constexpr const char* name = #NAME;                                 \
        static int pnum() { return -1; }                                           \
        template <class... A> DB_INLINE decltype(auto) operator()(A&&... a) const { \
            return ::NAME(std::forward<A>(a)...);                                  \
        }                                                                          \
    };
#define DB_WORDS_POINT_ENTRY(NAME, PARM)                                           \
    struct NAME##_entry {                                                          \
        static constexpr int at = -1;                                              \
        static constexpr const char* name = #NAME;                                 \
        static int pnum() { return DB_PN(PARM); }                                  \
        template <class... A> DB_INLINE decltype(auto) operator()(A&&... a) const { \
            return ::NAME(std::forward<A>(a)...);                                  \
        }                                                                          \
    };
DB_WORDS_ENTRY(Db_get, 2)
DB_WORDS_ENTRY(Db_getb, 1)
DB_WORDS_ENTRY(Db_getw, 1)
DB_WORDS_ENTRY(Db_getf, 1)
DB_WORDS_ENTRY(Db_gett, 1)
DB_WORDS_ENTRY(Db_geti, 1)
DB_WORDS_ENTRY(Db_gets, 1)
DB_WORDS_ENTRY(Db_geta, 1)
DB_WORDS_ENTRY(Db_gets_in_lang, 2)
DB_WORDS_ENTRY(Db_agetb, 1)
DB_WORDS_ENTRY(Db_agetf, 1)
DB_WORDS_ENTRY(Db_ageti, 1)
DB_WORDS_ENTRY(Db_cgetb, 1)
DB_WORDS_ENTRY(Db_cgetf, 1)
DB_WORDS_ENTRY(Db_cgeti, 1)
DB_WORDS_ENTRY(Db_getval, 0)
DB_WORDS_ENTRY(Db_getfval, 0)
DB_WORDS_ENTRY(Db_put, 2)
DB_WORDS_ENTRY(Db_putb, 1)
DB_WORDS_ENTRY(Db_putw, 1)
DB_WORDS_ENTRY(Db_putf, 1)
DB_WORDS_ENTRY(Db_putt, 1)
DB_WORDS_ENTRY(Db_puti, 1)
DB_WORDS_ENTRY(Db_puts, 1)
DB_WORDS_ENTRY(Db_puta, 1)
DB_WORDS_ENTRY(Db_putval, 1)
DB_WORDS_ENTRY(Db_putfval, 1)
DB_WORDS_ENTRY(Db_forceval, 1)
DB_WORDS_ENTRY(Db_setdefault, 0)
DB_WORDS_ENTRY(Gl_hbput, 2)
DB_WORDS_ENTRY(Gl_put, 2)
DB_WORDS_ENTRY(Gl_putb, 1)
DB_WORDS_ENTRY(Gl_putw, 1)
DB_WORDS_ENTRY(Gl_putf, 1)
DB_WORDS_ENTRY(Gl_putt, 1)
DB_WORDS_ENTRY(Gl_puti, 1)
DB_WORDS_ENTRY(Gl_puts, 1)
DB_WORDS_ENTRY(Gl_puta, 1)
DB_WORDS_ENTRY(Gl_putval, 1)
DB_WORDS_ENTRY(Gl_putfval, 1)
DB_WORDS_ENTRY(Db74_puta, 1)
DB_WORDS_POINT_ENTRY(Gl_putf_anlg_if_auto, anlg_override_status)
DB_WORDS_POINT_ENTRY(Gl_putb_digi_if_auto, digi_override_status)
DB_WORDS_POINT_ENTRY(Gl_putb_digi_override, digi_override_status)
// Functions that take address words of their own and hand them on to the engine.
DB_WORDS_ENTRY(Db_elem_range, 1)
DB_WORDS_ENTRY(Db_dims_begin, 2)
DB_WORDS_ENTRY(Db_get_bdpt, 1)
DB_WORDS_ENTRY(Db_checkbp, 0)
DB_WORDS_ENTRY(Db_checkbp_dl, 0)
#undef DB_WORDS_POINT_ENTRY

// The write door's element: the helpers that make it note where it was made, and Write_value
// checks its words (naming that place, or the call of Write_value for an element made by hand).
// A prepared address of the console's (a word array of DB_WORK_WORDS) is read as the engine reads
// it and is not judged, nor is the element of a write that its writer stores itself (a screen
// line's enter function: each of its stores is checked on its own).
inline Write_elem Elem_made_at(const char* file, int line, Write_elem e) {
    e.file = file;
    e.line = line;
    return e;
}
inline int Write_value_at(const char* file, int line, const Write_req& w) {
    if (!w.elem.list && !w.writer)
        Db_check_address_words("Write_value", w.elem.file ? w.elem.file : file, w.elem.file ? w.elem.line : line,
                               w.elem.pnum, w.elem.count, w.elem.words);
    return ::Write_value(w);
}
}  // namespace db_words
// DB_WORDS_ENTRY stays defined: a module's header declares its own forwarders of address words
// the same way (Mmi/MMI-EXT.h, xml/XML.h, ...), and their definitions name the function in
// parentheses so that the shim does not apply to them.

#define Db_get(...) db_words::Call<db_words::Db_get_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_getb(...) db_words::Call<db_words::Db_getb_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_getw(...) db_words::Call<db_words::Db_getw_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_getf(...) db_words::Call<db_words::Db_getf_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_gett(...) db_words::Call<db_words::Db_gett_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_geti(...) db_words::Call<db_words::Db_geti_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_gets(...) db_words::Call<db_words::Db_gets_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_geta(...) db_words::Call<db_words::Db_geta_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_gets_in_lang(...) db_words::Call<db_words::Db_gets_in_lang_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_agetb(...) db_words::Call<db_words::Db_agetb_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_agetf(...) db_words::Call<db_words::Db_agetf_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_ageti(...) db_words::Call<db_words::Db_ageti_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_cgetb(...) db_words::Call<db_words::Db_cgetb_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_cgetf(...) db_words::Call<db_words::Db_cgetf_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_cgeti(...) db_words::Call<db_words::Db_cgeti_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_getval(...) db_words::Call<db_words::Db_getval_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_getfval(...) db_words::Call<db_words::Db_getfval_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_put(...) db_words::Call<db_words::Db_put_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_putb(...) db_words::Call<db_words::Db_putb_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_putw(...) db_words::Call<db_words::Db_putw_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_putf(...) db_words::Call<db_words::Db_putf_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_putt(...) db_words::Call<db_words::Db_putt_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_puti(...) db_words::Call<db_words::Db_puti_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_puts(...) db_words::Call<db_words::Db_puts_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_puta(...) db_words::Call<db_words::Db_puta_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_putval(...) db_words::Call<db_words::Db_putval_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_putfval(...) db_words::Call<db_words::Db_putfval_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_forceval(...) db_words::Call<db_words::Db_forceval_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_setdefault(...) db_words::Call<db_words::Db_setdefault_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_hbput(...) db_words::Call<db_words::Gl_hbput_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_put(...) db_words::Call<db_words::Gl_put_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putb(...) db_words::Call<db_words::Gl_putb_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putw(...) db_words::Call<db_words::Gl_putw_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putf(...) db_words::Call<db_words::Gl_putf_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putt(...) db_words::Call<db_words::Gl_putt_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_puti(...) db_words::Call<db_words::Gl_puti_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_puts(...) db_words::Call<db_words::Gl_puts_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_puta(...) db_words::Call<db_words::Gl_puta_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putval(...) db_words::Call<db_words::Gl_putval_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putfval(...) db_words::Call<db_words::Gl_putfval_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db74_puta(...) db_words::Call<db_words::Db74_puta_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putf_anlg_if_auto(...) db_words::Call<db_words::Gl_putf_anlg_if_auto_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putb_digi_if_auto(...) db_words::Call<db_words::Gl_putb_digi_if_auto_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Gl_putb_digi_override(...) db_words::Call<db_words::Gl_putb_digi_override_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_elem_range(...) db_words::Call<db_words::Db_elem_range_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_dims_begin(...) db_words::Call<db_words::Db_dims_begin_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_get_bdpt(...) db_words::Call<db_words::Db_get_bdpt_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_checkbp(...) db_words::Call<db_words::Db_checkbp_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Db_checkbp_dl(...) db_words::Call<db_words::Db_checkbp_dl_entry>(__FILE__, __LINE__, __VA_ARGS__)
#define Write_elem_dims(...) db_words::Elem_made_at(__FILE__, __LINE__, ::Write_elem_dims(__VA_ARGS__))
#define Write_elem_point(...) db_words::Elem_made_at(__FILE__, __LINE__, ::Write_elem_point(__VA_ARGS__))
#define Write_elem_indexes(...) db_words::Elem_made_at(__FILE__, __LINE__, ::Write_elem_indexes(__VA_ARGS__))
#define Write_value(...) db_words::Write_value_at(__FILE__, __LINE__, __VA_ARGS__)
#endif
