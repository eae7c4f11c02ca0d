// DB-RW-INT.h -- internals of the read and write engines shared by their source files: the work
// records handed to the conversion cells and store handlers, and small helpers.  Not for other
// modules (they include Database/DB.h).
#pragma once

#include <cstdint>
#include <cstring>

#include "Database/DB.h"

// What the records of the read and the write engines share.
struct Db_cell_work {
    uint8_t* storage;         // first element of the parameter
    int32_t offset;           // element offset
    int32_t k;                // value index within the buffer
    int32_t pidx;
    const int32_t* idx;       // the element's current 0-based indexes (3)
    int32_t dflt;
    int32_t op;
    int32_t lang;
    const Parm_def* def;
};
// Sets the shared part for parameter pidx (definition d) before its first element: value index 0,
// the element's indexes kept in idx.
inline void Db_cell_work_init(Db_cell_work* w, int pidx, const Parm_def* d, const int32_t* idx, int op, int lang) {
    w->storage = Db_storage(pidx);
    w->k = 0;
    w->pidx = pidx;
    w->idx = idx;
    w->dflt = d->dflt;
    w->op = op;
    w->lang = lang;
    w->def = d;
}

// Get record built by the read engine for one element.
struct Db_get_work : Db_cell_work {
    void* buf;                // caller's buffer
    void* hook;               // read-hook record (no definition has a read hook)
    int32_t has_hook;
};
typedef int (*Db_get_cell)(Db_get_work* w);
extern const Db_get_cell Db_get_cnvrt[7][7];   // [storage class][requested form]

struct Db_store_work;
// Runs after an element's new bytes are stored: AOK, or a refusal (DB when the database heap has
// no room for the parameter's copy), after which the caller puts the old bytes back.
typedef int (*Db_post_write)(Db_store_work* w);

// Store record built by the write engine for one element.
struct Db_store_work : Db_cell_work {
    const void* buf;          // caller's value buffer
    int32_t min, max;
    Db_store_req* req;
    int32_t change_detect;
    int32_t changed;          // set by the handler
    Db_post_write post;       // nullptr: none
    const void* post_val;     // value the post-write function reads
    int32_t global;
    int32_t has_action;
    int32_t bp_elem;          // 1 when the element belongs to a board-point array
    Write_action action;      // the definition's write action (or a test replacement)
};
typedef int (*Db_store_cell)(Db_store_work* w);
extern const Db_store_cell Db_store_hndlr[7][7];   // [given form][storage class]

// Post-write handlers (database heap copy, flash change journal).
int Dbheap_put_copy(Db_store_work* w);
int Fmem_put_journal(Db_store_work* w);

// Fills value slot k of a buffer with the definition's default in the given form (failed reads
// and conversions).  def nullptr: an unknown parameter (zero / empty text).
void Db_fill_default(const Parm_def* def, int form, void* buf, int32_t k);
// Width of value form `form` for a definition (element size for 5 and 6).
int Db_value_width(const Parm_def* def, int form);

// Generated name of a NAME point (empty stored text): the owner's description builder, at most
// maxlen characters, or "?" when there is no builder.  out holds at least maxlen + 1 bytes.
// elem: element position; idx: the element's 0-based indexes.
void Db_generated_name(const Parm_def* def, int32_t elem, const int32_t* idx, int lang,
                       char* out, int maxlen);

// Stored value of an element as a 32-bit integer by storage class (float class: tenths).
inline int32_t Db_load_elem(const uint8_t* p, int bkind, int esize) {
    switch (bkind) {
    case BK_BYTE: return p[0];
    case BK_WORD: return (int32_t)(uint16_t)(p[0] | (p[1] << 8));
    case BK_FLOAT:
        if (esize == 4) return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
        return (int32_t)(int16_t)(p[0] | (p[1] << 8));
    case BK_SWORD: return (int32_t)(int16_t)(p[0] | (p[1] << 8));
    case BK_INT: return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
    default: return 0;
    }
}
// Stores the low bytes of v by storage class.
inline void Db_store_elem(uint8_t* p, int bkind, int esize, int32_t v) {
    uint32_t u = (uint32_t)v;
    switch (bkind) {
    case BK_BYTE: p[0] = (uint8_t)u; break;
    case BK_WORD:
    case BK_SWORD: p[0] = (uint8_t)u; p[1] = (uint8_t)(u >> 8); break;
    case BK_FLOAT:
        p[0] = (uint8_t)u; p[1] = (uint8_t)(u >> 8);
        if (esize == 4) { p[2] = (uint8_t)(u >> 16); p[3] = (uint8_t)(u >> 24); }
        break;
    case BK_INT: p[0] = (uint8_t)u; p[1] = (uint8_t)(u >> 8); p[2] = (uint8_t)(u >> 16); p[3] = (uint8_t)(u >> 24); break;
    default: break;
    }
}

// Direct element access of a parameter by number (no limits, no actions, no statistics):
// used for the engines' own bookkeeping parameters.  Out-of-range elements read 0 and are not
// written.
int32_t Db_peek(int pnum, int32_t elem);
void Db_poke(int pnum, int32_t elem, int32_t value);

// Write action of a definition, with the test replacement when one is set.
Write_action Db_action_lookup(int pidx, Write_action dflt);

// Entry pidx of a one-entry-per-definition table (syst_param_monitor_level, quik_prl), read
// straight from storage; 0 when the table is missing.
inline int Db_per_parm_byte(int table_pnum, int pidx) {
    const int tp = Db_pidx(table_pnum);
    if (tp < 0 || pidx < 0 || pidx >= Db_elem_count(Parm_defs[tp])) return 0;
    return Db_load_elem(Db_elem_storage(tp, pidx), Parm_defs[tp].base_kind, Parm_defs[tp].elem_size);
}
#define DB_MONITOR_LEVEL(pidx) Db_per_parm_byte(DB_PN(syst_param_monitor_level), (pidx))

// First two address words of a caller's argument list for a direct row, read only when the
// parameter has dimensions (a parameter without them may have been given none).  Consumes words
// from `ap`: the caller starts its argument list again before taking the full path.
inline void Db_direct_words(const Db_direct_rec& r, va_list ap, int32_t* word, const int32_t** dl) {
    *word = 0;
    *dl = nullptr;
    if (r.ndims == 0) return;
    *word = va_arg(ap, int);
    if (*word == DIMLIST) *dl = static_cast<const int32_t*>(va_arg(ap, void*));
}
