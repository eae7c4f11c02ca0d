// DB-IMAGE.h -- the database image as a whole: its header and self-description, the image check,
// the byte stream that saves and loads it, computed defaults, and the start-up helpers.
//
// Addresses stored in the image (parm_addr, the header's flash_db / dbheap) are offsets from the
// image base `sram` (the base address is 0), so the image means the same after a restart.
//
// Threads.  Everything here runs on the firmware thread (start-up, the shell's state-file commands,
// the remote link); callers hold the database lock (Db_lock) across a whole save or load.
#pragma once

#include <cstdint>
#include <cstring>

#include "Database/DB74-DEF.h"

// ---------------------------------------------------------------------------------------------
// Image header (the first 256 bytes of sram, little-endian fields)
// ---------------------------------------------------------------------------------------------
constexpr uint32_t SIG_NORMAL = 0x569FE5E;   // image in use
constexpr uint32_t SIG_STAGED = 0x569FE58;   // a database waits in "latest.l74"
constexpr uint32_t SIG_RELOAD = 0x569FE5A;   // conversion or restore reloading "latest.b74"
constexpr uint32_t SIG_STAGING = 0x569FE5C;  // the staged file is being loaded
constexpr uint32_t SIG_CLEAR = 0x569FE56;    // clear or renumbering under way

// Field offsets of the header.
constexpr int HDR_SIGNATURE = 0, HDR_VERSION = 4, HDR_PARM_PIDX = 8, HDR_LANGUAGE = 10,
              HDR_SCHEME = 11, HDR_SIZE_FIELD = 12, HDR_VER_EXT = 16, HDR_UNUSED = 20,
              HDR_LDFNAME = 24, HDR_LDFDESC = 33, HDR_IMAGE_SIZE = 64, HDR_FLASH_DB = 68,
              HDR_DBHEAP = 72, HDR_JOURNAL = 76, HDR_JOURNAL_LEN = 60, HDR_BOOT_FLAG = 136,
              HDR_TEXT = 143, HDR_BOOTUP_MSG = 184, HDR_PREV_BOOTUP_MSG = 220;
constexpr int BOOTUP_MSG_LEN = 35;           // characters of bootup_msg (36 bytes with NUL)
constexpr int LDFDESC_LEN = 30;              // characters of ldfdesc (31 bytes with NUL)

uint32_t Hdr_get32(int off);
void Hdr_put32(int off, uint32_t v);
uint16_t Hdr_get16(int off);
void Hdr_put16(int off, uint16_t v);
uint32_t Hdr_signature();
void Hdr_set_signature(uint32_t sig);
// Text fields of the header (bootup_msg and its predecessor, ldfname, ldfdesc).
char* Hdr_text(int off);
// Sets bootup_msg (cut to 35 characters) from a printf format.
void Set_bootup_msg(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Moves a non-empty bootup_msg into the previous-start field and empties bootup_msg.
void Push_bootup_msg();

// ---------------------------------------------------------------------------------------------
// Image map (derived from the self-description; never saved)
// ---------------------------------------------------------------------------------------------
struct Db_image_map {
    uint32_t smem_db;          // storage start (256)
    uint32_t fmem_db;          // flash-class storage (none in this build: the static end)
    uint32_t addr_tab;         // offsets in sram of the self-description tables
    uint16_t cnt;              // rows; 0 = the image is unusable
    uint32_t num_tab, dim_tab[3], is_tab, esize_tab;
    uint32_t eachaddr;
    uint32_t fm_db_size, f_sect_cnt;
    uint32_t heap_end;
    // Flash-cache bounds: start (parm_dbfcache), last entry, first free byte, one-third mark, end.
    uint32_t dbfcache[5];
    char check_text[86];       // empty, or the first finding of the check
    uint8_t bNewDB;            // 1: rows are definition indexes of the current layout
    uint8_t old_format;        // 1: an image older than 2080; addresses and parm_is come from
                               // the check's work copies (absolute addresses, base kind + bit 6)
    uint32_t free_addr, free_size, free_tot;
    uint8_t heap_compact;      // 1: the blocks lie packed from dbheap, each exactly its non-default
                               // corner, so a garbage collection would change nothing
};
extern Db_image_map dbparm;
enum { FC_START = 0, FC_LAST = 1, FC_FREE = 2, FC_THIRD = 3, FC_END = 4 };
constexpr int FCACHE_SIZE = 6000;          // bytes of the flash cache (parm_dbfcache)
constexpr int32_t OLD_FORMAT_BEFORE = 2080;  // images older than this store offsets in parm_addr
// Finds the end, the last entry and the first free byte of the flash cache; fresh: a cache of
// FCACHE_SIZE bytes, else the stored size (dimension 1 of the parm_dbfcache row).  Without a
// cache address (or, not fresh, without a stored size) the bounds are 0.
void Db_fcache_scan(int fresh);
// Footprint in the image of a row of the map: full size for static and flash rows, one row per
// allocated row for each-row rows, the block for heap rows (0 without one).
uint32_t Db_row_footprint(int row);

// One stored row as read from the self-description (bounds-checked reads of sram).
struct Db_row {
    uint32_t addr;
    uint16_t pnum;
    uint16_t dim[3];
    uint8_t is;
    uint8_t esize;
};
bool Db_map_row(int row, Db_row* r);

// parm_is bits
constexpr uint8_t IS_EACHROW = 0x08, IS_HEAP = 0x10, IS_FLASH = 0x20, IS_NOTSTORED = 0x40,
                  IS_NOCOPY = 0x80;

// The self-description row a definition has in the current layout.
void Db_current_row(int pidx, Db_row* r);
// Writes the self-description tables (parm_addr, parm_count, parm_number, parm_dim1..3,
// parm_is, parm_esize) for the current definitions; keep_heap: heap rows keep their blocks
// (otherwise every heap row is without a block).
void Db_write_self_description(bool keep_heap = false);
// Writes the header for an image in the current layout (see the header's contract in the code).
struct Db_stream_ctx;
void Db_header_init(Db_stream_ctx* ctx, int fresh);
// Fills the map for the current layout (bNewDB = 1).
void Db_map_current();
// Checks the stored image and fills the map: cnt 0 and a text when unusable; cnt > 0 and a text
// when laid out differently; cnt > 0 and an empty text when it matches the current layout.
void Db_check_image();
// Row of a parameter number in the map: with bNewDB the definition index; otherwise the stored
// row with that number, or -1 - (first row above it).
int Db_row_of_pnum(int pnum);
// Copies element `index` of a class-S stored row into dst when the element size matches; returns
// true when copied.
bool Db_read_stored_value(void* dst, int pnum, int index, int esize);
void Db_signature_reset();

// ---------------------------------------------------------------------------------------------
// Image byte stream
// ---------------------------------------------------------------------------------------------
constexpr int STREAM_HDR_LEN = 13;
constexpr int STREAM_CARRY = 15;         // bytes the loader keeps in front of the data pointer
constexpr int STREAM_SLACK = 16;         // bytes a save buffer needs after the block length
constexpr int STREAM_MAX_TUPLES = 12;

// Pass-through of one parameter between a decoder and an encoder (Db_load_file): the decoder
// fills it, the encoder in save mode 5 writes the record from it.  Values in the stream's own
// form: numbers as 4-byte host-order integers, texts and arrays element-size bytes (arrays with
// their fields big-endian).  At the start of a stream the values hold the 13 header bytes.
struct Db_stream_item {
    uint16_t pnum;
    uint16_t dim[3];
    uint8_t kind;          // 0 byte, 2 tenths, 4 whole number, 5 text, 6 array
    uint8_t esize;
    uint8_t ndims;
    uint8_t* values;
    int32_t capacity;      // bytes of the value buffer (a longer record is refused with BUFLEN)
};

struct Db_stream_ctx {
    uint8_t* buf;             // block buffer (saving) or data pointer (loading)
    int32_t blen;
    const uint16_t* list;     // save mode 4: count, then numbers
    uint16_t threshold;       // save mode 3
    int32_t count;            // records (loading: records stored)
    int32_t remaining;
    int32_t mark;             // bytes in the final block
    int32_t state;            // 10 values, 11 record, 12 dims, 13 header, 14 end
    int32_t limit;
    int32_t pos;              // may be negative while loading (carried-over bytes)
    int32_t avail;            // loading: valid bytes of the current block (blen unless the last)
    int32_t pnum, pidx, rec_pnum;
    int32_t mode;
    int32_t ver_number, ver_ext;
    uint8_t scheme;
    int32_t cand;             // next candidate (saving)
    uint8_t sel[NUM_PARMS];
    // current record
    const uint8_t* src;       // saving: first element, or nullptr for default copies
    int32_t src_row_len;
    int32_t nelem, elem;      // element count and the element being coded
    int32_t ndims;
    uint16_t dim[3];
    uint8_t kind;             // stream value kind 0..3
    uint8_t bkind;            // storage class of the values (saving) / target (loading)
    uint8_t esize;            // element size in the stream
    uint8_t is_array;
    int32_t sub;              // position inside a text/array element; -1 at its start
    int32_t subphase;
    uint8_t mismatch;         // loading: dimensions differ from the definition's
    uint8_t dims_done;
    int32_t dim_written;
    int32_t target_row;       // loading mode 5: stored row of the record, -1 none
    // coder
    uint32_t cur;
    uint32_t pend;
    uint32_t pend_elem;
    int32_t width;
    uint8_t prev[DB_MAX_ELEM_SIZE];
    uint8_t elem_buf[DB_MAX_ELEM_SIZE];
    uint8_t hdr[STREAM_HDR_LEN];
    uint16_t tuples[STREAM_MAX_TUPLES][3];
    int32_t ntuples;
    uint8_t dnib;
    uint8_t pending_dflt;     // current record's element is the default
    uint8_t rest_repeat;      // saving: every element after the current record's first repeats it
    int32_t rec_esize_target;
    // loading
    int32_t second_pass;
    uint16_t self_seen;       // load mode 5, first pass: self-description records stored (a bit each)
    uint8_t spec;             // load mode 5, first pass: the other records are stored ahead
    int64_t block_off;        // loading: stream offset of buf[0]
    int64_t skip_to;          // load mode 5, second pass: stream offset it goes on from (0: none);
                              // while it lies past block_off the caller may put the block that
                              // starts there instead of the next one, setting block_off to it
    Db_stream_item* item;
    int32_t error;
    int32_t hdr_read;
    uint8_t hold_end;         // loading: the end of the stream waits for Db_load_end (set by the caller)
    int32_t count_written;    // records the encoder has written
};

// Saving.  0 or an error code (DB, BUFLEN, LSTLEN, PNUM, LSTORD, CRITER).  The buffer must hold
// block length + STREAM_SLACK bytes.  extra: mode 0 a Db_version* (nullptr: this build's),
// mode 3 a const uint16_t* threshold, mode 4 a const uint16_t* list (count, numbers).
int Db_prepare_to_save(Db_stream_ctx* c, uint8_t* buf, int blen, int mode, const void* extra);
// 0 block full (write blen bytes, call again), 1 complete (c->mark bytes in the last block).
int Db_save_next(Db_stream_ctx* c);
// Loading.  data must have STREAM_CARRY writable bytes in front of it.  extra: mode 5 the second
// pass marker (non-null: second pass).
int Db_prepare_to_load(Db_stream_ctx* c, uint8_t* data, int blen, int mode, const void* extra);
// 0 block used up (put the next block at the data pointer; set c->avail when it is shorter than
// the block length because the data ends), 1 end of stream processed, LDFMT for a malformed,
// truncated or invalid stream.  A load that fails leaves the database as it was before the
// header was read (for load mode 5, before its first pass's header).  The first pass of load
// mode 5 ends (1) once the ten self-description records are in; for a stream of this build it
// stores the records before them where the current layout keeps them, and the second pass, when
// the image check finds the current layout, goes on from there (see skip_to).
int Db_load_next(Db_stream_ctx* c);
// Abandons a load (the data ran out, or its source proved damaged after the stream ended): restores
// the database as it was before the load.
void Db_load_abort(Db_stream_ctx* c);
// With hold_end set, a load that reaches the end of the stream (Db_load_next gives 1) has stored
// every record but has not taken its closing steps (the conversions, the heap copies) nor dropped
// its copy of the database, so the caller can still put the database back with Db_load_abort:
// a state file whose check is read after its stream, say.  This takes those steps; 1, or CRITER
// when the load is not at a held end.
int Db_load_end(Db_stream_ctx* c);

// Filters a saved stream (file positioned at it) through the current dictionary with load mode
// `mode` into out (*len bytes available; on return the stream's length, 0 on failure).
// 0, or BUFLEN when out is too small, LDFMT when the stream is invalid.
int Db_load_file(intptr_t file, uint8_t* out, int32_t* len, int mode);

// Attribute bits (AF_*) by which the stream selects a definition: the dictionary's own, or, where it
// carries none of the bits 2, 5, 6 and 7, bits 2, 5 and 6 for every parameter kept across a start.
// 0 for an index outside the dictionary.
uint8_t Db_stream_attr(int pidx);

// Whole-buffer conveniences over the block calls (used by the state files and the tests).
// Saves with the given mode and block length into out (grows as needed); 0 or an error.
struct Db_bytes {
    uint8_t* data;
    int32_t len;
    int32_t cap;
};
void Db_bytes_free(Db_bytes* b);
int Db_save_stream(Db_bytes* out, int mode, int blen, const void* extra);
// Loads a whole stream held in memory, block by block; 1 on success, else an error code with the
// database unchanged.  second_pass: load mode 5's second pass.
int Db_load_stream(const uint8_t* data, int32_t len, int mode, int blen, bool second_pass,
                   int32_t* loaded);

// Backup-style image in memory: description and NUL, then the mode-1 stream in 528-byte blocks.
int Db_save_to_buffer(uint8_t* buf, int len, const int* abort_flag, int progress,
                      const char* desc);
void Db_set_load_file(const char* name, const char* desc);
// Writes a text into the header's text area (after offset 140, cut at the header's end); the
// format itself when it holds no '%', the first argument for "%s".  Returns the characters
// written, 0 for a refused destination.
int Db_hdr_printf(char* dest, const char* format, ...);
// "%02d%c%c%04d.S74" from the current date and time values.
char* Db_save_file_name(char* out);

// Per-definition reset marks set by the loader (a parameter that did not load cleanly).
extern uint8_t Db_reset_mark[NUM_PARMS];

// ---------------------------------------------------------------------------------------------
// Database heap (heap-backed parameters, attribute m)
// ---------------------------------------------------------------------------------------------
// Copies a heap parameter's live values into the heap (the corner holding every non-default
// element; no block when all are default).  1 when the copy holds the live values (or there is
// nothing to copy); 0 when the heap has no room even after a garbage collection ("DB Heap FULL!"
// on the debug output unless `quiet`; the previous copy stays).  The collection is left out when
// the heap is compact already.  REQUIRES: the map describes the current layout.
int Dbheap_post(int pidx, bool quiet = false);
// Live storage := defaults, then the stored block's elements (clipped to both sizes); a stored
// each-row row is read row by row through its row pointers.
void Dbheap_restore_param(int pidx, int row);
// True while the parameter's copy could not be posted for want of heap room (its live values are
// newer than the block).
bool Dbheap_copy_is_stale(int pidx);
void Dbheap_restore_all();
// A fresh heap with every heap parameter posted from its live values, in definition order; a
// copy that does not fit is left out and the next ones still fill the heap.  When any is left
// out, one "DB Heap FULL!" line says how many and how many bytes.  Returns the number left out.
int Dbheap_rebuild_all();
// Posts every heap parameter whose mark (one byte per definition index) is set, saying in one
// "DB Heap FULL!" line how many found no room.  Returns the number left out.
int Dbheap_post_marked(const uint8_t* marks);
// Trims every block to its non-default corner and packs the blocks from dbheap up.
void Dbheap_garbage_collect();
// Releases the parameter's block (journaled).
void Dbheap_free_block(int pidx);
// True when the n bytes at p are all zero.
inline bool Db_bytes_zero(const uint8_t* p, size_t n) { return n == 0 || (p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0); }
// True when every element is default; ext: the extent of the non-default elements.
bool Db_row_is_default(uint16_t ext[3], bool stored, int pidx);
void Heap_usage_update(int pidx, uint32_t addr, int d1, int d2, int d3);
// Carries out or resumes the operation the header's journal holds, then clears it.
void Db_journal_finish();

// ---------------------------------------------------------------------------------------------
// Tables derived from the board-point configuration (rebuilt whole, under Db_lock_all)
// ---------------------------------------------------------------------------------------------
// The index held by every referencing element, the settings kept with the points of the special
// owners and, with tags, the tag lists (an allocated point neither referenced nor addressed is
// freed).
void Rebuild_bp_index(uint8_t tags);
// Address maps, allocation tables, point information and list, counts, module list.  Nothing
// unless the map describes the current layout.
void Rebuild_bdpt_lists();
void Rebuild_bdpt_tables();
// Node (1..208) that produces the value a point reference of the given kind reads, 0 for a
// plain board point, -1 for a reference not valid here (wrong kind, out of range, circular);
// path: the node numbers - 1 from the walk's root to the node examined (last).  Records the
// dependency and recalculation sets on the way (used by the calculation-order walk).
int Calc_resolve_ref(int kind, int ref, const uint8_t* path, int length);
// True when a point reference of a formula token can be read as the given kind: a board point
// 1..255 whose information record names that kind, or a calculated point -1..-96 in use whose unit
// presents that kind.
bool Calc_ref_readable(int kind, int ref);
// The point-table fix-up of calculated point p (1..96) after the formula upgrade at start-up: the
// actions module, which owns the formulas, registers it at start; without it nothing is fixed.
extern void (*Db_formula_fixup_hook)(int p);

// ---------------------------------------------------------------------------------------------
// Defaults, conversion, start-up
// ---------------------------------------------------------------------------------------------
// Sets every element of a definition to its default (the default function per element when
// there is one).  mode 1 counts a quick-upload change when something changed; any mode but 2
// releases the heap copy once the database is accessible.
void Db_default_pidx(int pidx, int mode);
// Default of one element (indexes 0-based); text/array: writes esize bytes to text.
int32_t Db_element_default(int pidx, const int32_t idx[3], uint8_t* text);
// Defaults every parameter whose name begins with prefix.
void Db_default_prefix(const char* prefix);
void Db_default_pnum(int pnum);
void Db_remap_param_arrays(const char* letters, int skip_parm);
// Rows that moved to another number (IMG-MOVED.cpp). The number a loaded record of number pnum
// goes to, given the record's value kind (0 bytes, 1 whole numbers, 2 tenths, 3 texts and records),
// element size and sizes: the moved row's new number for a record an older image carries at the
// old one, 0 for the one-byte spare an older image carries at the new one (dropped), else pnum.
int Db_moved_record_target(int pnum, int kind, int esize, int ndims, const uint16_t dim[3]);
// Whether a record of pnum with ndims dimensions is the older shape of a row that lost its
// leading index: its first row (leading index 1) is the row's values, element by element.
bool Db_record_keeps_first_row(int pnum, int ndims);
// At the start of a load: no record in an older shape seen yet.
void Db_moved_rows_begin();
// After a load of an image that carried a record in an older shape, the references it makes to such rows: the owners of board points
// (boot_*_pnum and their indexes) and the parameters of history points and loggable values.
void Db_renumber_moved_rows();
// The new number of a row whose number `from` was retired when it moved (0: none).
int Db_moved_row_to(int from);
// The moved rows, k from 0: the old and the new number.
int Db_moved_row_count();
bool Db_moved_row(int k, int* from, int* to);
void Db_convert_by_version(Db_stream_ctx* c);
// True for a parameter whose values changed meaning together with their kind (a flag that became a
// temperature, or the other way round): stored in another kind, its values are not taken.
bool Db_meaning_follows_kind(int pnum);
// The class of alarm definition n, or -1 when there is none: the conversion picks the alarm actions
// of an older image by it. The alarm module registers it at start; without it the actions stay.
extern int (*Db_alarm_class_hook)(int n);
// Run mode 82's part of the conversion: this build's texts into the 18 module revision rows of
// syst_pvcs_revision, keeping each stored module name, a changed row marked '*'.
void Db_mark_module_revisions();
// Element e (0-based, row-major) of a number parameter named by name, read raw; `fail` when there
// is no such parameter or element.
int32_t Db_named_elem(const char* name, int32_t e, int32_t fail);
// Renumbers the formula tokens of the calculated points for the current formula version (once per
// run, while cal_formula_version is at most 3).
void Calc_formula_upgrade();
void Db_fixup(char* summary);
void Db_clear(int all, const char* reason);
// A start-up message (printed to the debug output); Db_prompt_key closes it.
void Db_startup_prompt(int position, int key, const char* format, ...);
void Db_prompt_key(int key);
void Db_reload_flash_params();
void Quik_tracking_init();

extern int ok_to_access_db;   // set at the end of start-up
extern int db_is_initialized;
// State file named on the command line ("LOAD name", "name.S74"); emptied by the load path.
extern char load_fname12[13];
// The loader of state files that the start-up uses for load_fname12 (name, 16-byte header copy,
// version record, load mode 2; 1 loaded, 0 failed). The shell, which owns the state files,
// installs it before the kernel starts; while none is installed a named file fails to load.
struct Db_version;
using Db_state_loader = int (*)(const char* name, uint8_t* hdr16, Db_version* ver, int mode);
extern Db_state_loader Db_load_state_file;
// Loaded database's version (the current build's unless a load set it).
extern int32_t Db_loaded_version;
