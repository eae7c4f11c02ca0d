// DB-RW-INT.h -- internals of the read and write engines shared by their source files: the work
// records handed to the conversion cells and store handlers, and small helpers.  Not for other
// modules (they include Database/DB.h).
#pragma once

#include <cstdint>
#include <cstring>

#include "Database/DB.h"

// Parses an address that names one element through a plain shape (no word, DIMLIST and a Dimlist,
// or one plain index per dimension; for a board-point array BPINDEX and a point, or a kind below
// 20 or a reference holder with one element of its map or holder, then one plain index per later
// dimension), every index inside its dimension, into `a` exactly as Db_addr_parse would, the
// element already visited; *elem receives the element offset, or the board-point index for a
// board-point array (not yet checked against the array). AOK, or -1 for any other address: the
// caller parses again from the first word (the words read so far stay in the work area, src->n
// set back to 0).
int Db_addr_one(Db_addr* a, int pnum, Db_argsrc* src, int32_t* elem);

// Clears the words of the work area after those read from the argument list (up to
// DB_WORK_CLEAR): a failed address leaves them unread, and the call trace and a prepared call
// reading the same work area then see zeros, not stale stack. (Called where they may be read: the
// clear of every call cost more than the parse of a short address.)
inline void Db_clear_unread(const Db_argsrc& s) {
    if (!s.ap || s.avail >= DB_WORK_CLEAR) return;
    size_t n = (size_t)(DB_WORK_CLEAR - s.avail) * sizeof(Db_word);
    asm("" : "+r"(n));   // the library's memset: the compiler's inline expansion (rep stos) is slow
    std::memset(s.work + s.avail, 0, n);
}
// The display language a write request carries for the shown one: 0..14, else 0
// (Db_current_language; inline for the write engines, which fill a request for every write).
inline int Db_language_of(int shown) { return shown <= 14 ? shown : 0; }
// Zeroes a Dimlist through the library's memset (see Db_clear_unread).
inline void Db_zero_dimlist(int32_t* dims) {
    size_t n = sizeof(Dimlist);
    asm("" : "+r"(n));
    std::memset(dims, 0, n);
}
inline void Db_copy_dimlist(int32_t* to, const int32_t* from) {
    size_t n = sizeof(Dimlist);
    asm("" : "+r"(n));
    std::memcpy(to, from, n);
}
// A source of address words read from an argument list (or prepared when ap is nullptr), its
// unread words not cleared yet (see Db_clear_unread).
inline void Db_argsrc_start(Db_argsrc* s, va_list* ap, Db_word* work) {
    s->ap = ap;
    s->work = work;
    s->n = 0;
    s->avail = 0;
}

// First element of a definition's storage (Db_storage, inline for the engines).
inline uint8_t* Db_storage_of(int pidx) {
    const Parm_def& d = Parm_defs[pidx];
    return (Db_parm_in_image(d) ? sram : Db_ram) + d.storage;
}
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
    w->storage = Db_storage_of(pidx);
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

// Stored value of element e of a per-definition table or list, as Db_peek reads it (0 outside).
inline int32_t Db_peek_pidx(int pidx, int32_t e) {
    if (pidx < 0) return 0;
    const Parm_def& d = Parm_defs[pidx];
    int32_t n = 1;
    for (int i = 0; i < d.ndims; i++) n *= Dim_kind[d.dim_kind[i]].size;
    if (e < 0 || e >= n) return 0;
    return Db_load_elem(Db_storage_of(pidx) + (size_t)e * d.elem_size, d.base_kind, d.elem_size);
}

// Direct element access of a parameter by number (no limits, no actions, no statistics):
// used for the engines' own bookkeeping parameters.  Out-of-range elements read 0 and are not
// written.
int32_t Db_peek(int pnum, int32_t elem);
void Db_poke(int pnum, int32_t elem, int32_t value);

// Write action of a definition, with the test replacement when one is set.
Write_action Db_action_lookup(int pidx, Write_action dflt);

// Shared by the read and write engines (DB-GET.cpp, DB-RESULT.cpp): the element offset of
// board-point index n or a failure code, the 0-based indexes of the board-point element at n, the
// holder word recorded with a failure, and the language the texts are read in.
int Db_bp_elem_check(const Db_addr& a, const Parm_def& d, int32_t n, int32_t* elem, int* kind_out);
void Bp_elem_indexes(const Db_addr& a, int32_t n, int32_t idx[3]);
int Db_error_holder(const Db_addr& a);
int Db_current_language();

// Entry pidx of a one-entry-per-definition table (syst_param_monitor_level, quik_prl), read
// straight from storage; 0 when the table is missing.
inline int Db_per_parm_byte(int table_pnum, int pidx) {
    const int tp = Db_pidx(table_pnum);
    if (tp < 0 || pidx < 0 || pidx >= Db_elem_count(Parm_defs[tp])) return 0;
    return Db_load_elem(Db_elem_storage(tp, pidx), Parm_defs[tp].base_kind, Parm_defs[tp].elem_size);
}
#define DB_MONITOR_LEVEL(pidx) Db_per_parm_byte(DB_PN(syst_param_monitor_level), (pidx))
// The same, looking at the direct tables first (their entry is not 0 whenever the level is not).
// (Before the tables are filled at start every definition is looked at.)
inline bool Db_monitored(int pidx) {
    return (!Db_tabs.monitor || Db_tabs.monitor[pidx] != 0) && DB_MONITOR_LEVEL(pidx) != 0;
}
inline bool Db_watched(int pidx) {
    return (!Db_tabs.watch || Db_watched_direct(pidx)) && Db_per_parm_byte(DB_PN(quik_prl), pidx) != 0;
}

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

// Calls f with the n (0..4) index words of a typed form as the caller wrote them: ints, except the
// word after the first DIMLIST, LDIMLIST or BPLIST, which goes as the pointer it stood for (a 0 as
// the null pointer), so the argument list reads as that of the form with `...`.
template <class F> decltype(auto) Db_pass_words(int n, const int32_t* w, F&& f) {
    int ptr = 0;
    for (int k = 0; k + 1 < n && !ptr; k++)
        if (w[k] == DIMLIST || w[k] == LDIMLIST || w[k] == BPLIST) ptr = k + 1;
    const void* const P = ptr ? reinterpret_cast<const void*>((intptr_t)w[ptr]) : nullptr;
    switch (n * 8 + ptr) {
    case 0: return f();
    case 8: return f(w[0]);
    case 16: return f(w[0], w[1]);
    case 17: return f(w[0], P);
    case 24: return f(w[0], w[1], w[2]);
    case 25: return f(w[0], P, w[2]);
    case 26: return f(w[0], w[1], P);
    case 32: return f(w[0], w[1], w[2], w[3]);
    case 33: return f(w[0], P, w[2], w[3]);
    case 34: return f(w[0], w[1], P, w[3]);
    default: return f(w[0], w[1], w[2], P);
    }
}
