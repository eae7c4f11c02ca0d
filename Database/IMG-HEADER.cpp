// IMG-HEADER.cpp -- the image header, the self-description rows, the image map and the image check.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "kernel/KERN-BYTES.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"

// Keeps a stored memory image and the program's own parameter definitions in step. The image
// carries tables that describe its rows, and dbparm is the shared map through which the row
// lookups find them. Db_check_image clears that map, has the structure check fill it from the
// image, then compares the rows with the ones worked out from Parm_defs. An empty check_text means
// both agree, and the map is rebuilt from the definitions; otherwise it goes on describing the
// stored layout, or no rows at all after a structural failure. The header and self-description
// writers produce the fields and tables that this check reads, so a change on one side needs its
// match on the other.
Db_image_map dbparm;
int ok_to_access_db = 0;
int db_is_initialized = 0;
char load_fname12[13] = "";
Db_state_loader Db_load_state_file = nullptr;
int32_t Db_loaded_version = DB_VERSION;

// ---------------------------------------------------------------------------------------------
// Header fields
// ---------------------------------------------------------------------------------------------
static uint32_t Get32(uint32_t off) {
    // The limit is taken off SRAM_SIZE instead of being added to off, so a huge offset cannot wrap
    // round and pass. SRAM_SIZE - 4 is the last offset accepted; from SRAM_SIZE - 3 on the result
    // is 0, which callers cannot tell from a stored 0.
    if (off > SRAM_SIZE - 4) return 0;
    return (uint32_t)sram[off] | ((uint32_t)sram[off + 1] << 8) | ((uint32_t)sram[off + 2] << 16) |
           ((uint32_t)sram[off + 3] << 24);
}
static uint16_t Get16(uint32_t off) {
    if (off > SRAM_SIZE - 2) return 0;
    return (uint16_t)(sram[off] | (sram[off + 1] << 8));
}
static uint8_t Get8(uint32_t off) { return off < SRAM_SIZE ? sram[off] : 0; }

// A negative offset turns into a very large unsigned one and so reads as 0.
uint32_t Hdr_get32(int off) { return Get32((uint32_t)off); }
uint16_t Hdr_get16(int off) { return Get16((uint32_t)off); }
// Stores the low byte first, whatever the byte order of the machine, as Get32 expects: 0x01020304
// becomes 04 03 02 01. The offset is used as given, so the caller must leave room for four bytes
// inside sram.
void Hdr_put32(int off, uint32_t v) {
    for (int i = 0; i < 4; i++) sram[off + i] = (uint8_t)(v >> (8 * i));
}
void Hdr_put16(int off, uint16_t v) {
    sram[off] = (uint8_t)v;
    sram[off + 1] = (uint8_t)(v >> 8);
}
uint32_t Hdr_signature() { return Hdr_get32(HDR_SIGNATURE); }
void Hdr_set_signature(uint32_t sig) { Hdr_put32(HDR_SIGNATURE, sig); }
char* Hdr_text(int off) { return reinterpret_cast<char*>(sram + off); }

void Set_bootup_msg(const char* fmt, ...) {
    char text[256];
    va_list ap;
    va_start(ap, fmt);
    // The text is built in a local buffer before the header field is touched, so an argument may
    // point at the current message itself. Anything beyond 255 characters is cut here.
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    char* m = Hdr_text(HDR_BOOTUP_MSG);
    Copy_text_pad(m, text, BOOTUP_MSG_LEN);
}

void Push_bootup_msg() {
    char* m = Hdr_text(HDR_BOOTUP_MSG);
    // The image may hold any bytes in this field; the forced terminator is what keeps strlen below
    // from running past it.
    m[BOOTUP_MSG_LEN] = 0;
    // An empty message does not replace the previous one, so a second call in a row leaves the
    // last real message in place.
    if (m[0]) {
        char* p = Hdr_text(HDR_PREV_BOOTUP_MSG);
        // Clearing the whole field first leaves no tail of a longer earlier message behind a
        // shorter one.
        std::memset(p, 0, BOOTUP_MSG_LEN + 1);
        std::memcpy(p, m, std::strlen(m));  // m ends at BOOTUP_MSG_LEN at the latest
    }
    std::memset(m, 0, BOOTUP_MSG_LEN + 1);
}

// The staged signature is one of the four that Check_structure accepts, so the image can still be
// checked after this.
void Db_signature_reset() { Hdr_set_signature(SIG_STAGED); }

// ---------------------------------------------------------------------------------------------
// Self-description
// ---------------------------------------------------------------------------------------------
static int Pidx_of(int pnum) { return Db_pidx(pnum); }
static uint32_t Storage_offset(int pnum) {
    // A number without a definition gives a negative index and is reported as offset 0.
    int p = Pidx_of(pnum);
    return p >= 0 ? Parm_defs[p].storage : 0;
}

namespace {
// Derives a row from its definition. The storage class is settled by the first test that matches:
// CF_R comes before AF_m, and AF_m before AF_F, so a definition with both CF_R and AF_m is a row
// without storage. What is left is static and is the one case that gets an address.
Db_row Make_current_row(int pidx) {
    const Parm_def& d = Parm_defs[pidx];
    Db_row row{};
    Db_row* r = &row;
    r->pnum = d.pnum;
    r->esize = d.elem_size;
    // The low three bits of is hold the base kind; the class flags are added to them below.
    uint8_t is = d.base_kind & 7;
    for (int i = 0; i < 3; i++) r->dim[i] = (uint16_t)Db_dim_size(d, i);
    if (d.class_flags & CF_R) {
        is |= IS_NOTSTORED;
        r->addr = 0;
    } else if (d.attr_flags & AF_m) {
        // The heap copy is not kept in the image by this build: the row has no block.
        is |= IS_HEAP | IS_NOCOPY;
        r->addr = 0;
        // An extent of 1, not 0, because the structure check refuses a row with any extent below
        // 1.
        r->dim[0] = r->dim[1] = r->dim[2] = 1;
    } else if (d.attr_flags & AF_F) {
        is |= IS_FLASH | IS_NOCOPY;
        r->addr = 0;
    } else {
        r->addr = d.storage;
    }
    r->is = is;
    return row;
}

// The rows of the current layout follow from the definitions alone: worked out once, read by
// every image check, every map lookup of the current layout and every restored record.
const Db_row* Current_rows() {
    // Built at the first call, with initialisation that C++ guards against concurrent callers.
    // Parm_defs must be final by then, since later changes would not show. The vector is not
    // altered afterwards, so the returned pointer stays valid.
    static const std::vector<Db_row> rows = [] {
        std::vector<Db_row> v((size_t)NUM_PARMS);
        for (int i = 0; i < NUM_PARMS; i++) v[(size_t)i] = Make_current_row(i);
        return v;
    }();
    return rows.data();
}

// True when a stored row is the current layout's row pidx: equal to it, or for a heap row, its
// block's state (address, bit 7, an extent within the definition's sizes) beside the same number,
// kind and element size.  The layout comparison passes such a row as it stands.
bool Is_current_row(int pidx, const Db_row& s) {
    // pidx must be below NUM_PARMS. Check_structure sees to that by asking only while the stored
    // count equals NUM_PARMS.
    const Db_row& c = Current_rows()[pidx];
    if (!(c.is & IS_HEAP))
        return s.addr == c.addr && s.pnum == c.pnum && s.is == c.is && s.esize == c.esize && s.dim[0] == c.dim[0] &&
               s.dim[1] == c.dim[1] && s.dim[2] == c.dim[2];
    const Parm_def& d = Parm_defs[pidx];
    // Bit 7 is masked out on both sides because it tells whether the heap row has a block, which
    // is state and not layout. The extents are limited by the definition and not by c, whose heap
    // extents are all 1.
    return s.pnum == c.pnum && s.esize == c.esize && (s.is & ~IS_NOCOPY) == (c.is & ~IS_NOCOPY) &&
           s.dim[0] <= Db_dim_size(d, 0) && s.dim[1] <= Db_dim_size(d, 1) && s.dim[2] <= Db_dim_size(d, 2);
}
}  // namespace

// Hands out a copy, so that Db_map_row can lay a heap row's stored state over it without touching
// the shared table.
void Db_current_row(int pidx, Db_row* r) { *r = Current_rows()[pidx]; }

void Db_write_self_description(bool keep_heap) {
    // The tables are parameters themselves, so their indexes are looked up once and the values go
    // in through the raw accessors, one element for each definition.
    const int p_addr = Pidx_of(1000), p_cnt = Pidx_of(1001), p_num = Pidx_of(4780);
    const int p_d[3] = {Pidx_of(4781), Pidx_of(4782), Pidx_of(4783)};
    const int p_is = Pidx_of(4784), p_es = Pidx_of(4785);
    for (int i = 0; i < NUM_PARMS; i++) {
        Db_row r;
        Db_current_row(i, &r);
        Db_raw_put(p_num, i, r.pnum);
        Db_raw_put(p_es, i, r.esize);
        if (keep_heap && (r.is & IS_HEAP)) {
            // A heap row keeps its block: address, extent and bit 7 stay as stored.
            const uint8_t old = (uint8_t)Db_raw_get(p_is, i);
            // Kind and class come from the definition and bit 7 from the image. The old value has
            // to be read before this write replaces it.
            Db_raw_put(p_is, i, (r.is & ~IS_NOCOPY) | (old & IS_NOCOPY));
            // Without a block the stored extents describe nothing, so they go back to 1, the same
            // as in a freshly derived heap row. With a block they are left alone, because block
            // size and free space are worked out from them.
            if (old & IS_NOCOPY)
                for (int k = 0; k < 3; k++) Db_raw_put(p_d[k], i, 1);
            continue;
        }
        Db_raw_put(p_addr, i, (int32_t)r.addr);
        for (int k = 0; k < 3; k++) Db_raw_put(p_d[k], i, r.dim[k]);
        Db_raw_put(p_is, i, r.is);
    }
    // The structure check reads this count to learn how many rows the tables hold.
    Db_raw_put(p_cnt, 0, NUM_PARMS);
}

// Computed defaults of the self-description: each element is the current layout's row.
static void Row_default(Db_store_req* req, int which) {
    const int kind = Parm_defs[req->pidx].dim_kind[0];
    // The dimension list counts from 1 and the rows from 0: element 3 gets the default of row 2.
    const int i = req->dimlist[kind] - 1;
    if (i < 0 || i >= NUM_PARMS) {
        // Elements beyond the defined rows get an extent of 1 and otherwise 0.
        req->new_value = which == 5 ? 0 : which >= 2 && which <= 4 ? 1 : 0;
        return;
    }
    Db_row r;
    Db_current_row(i, &r);
    switch (which) {
    case 0: req->new_value = (int32_t)r.addr; break;
    case 1: req->new_value = r.pnum; break;
    case 2: case 3: case 4: req->new_value = r.dim[which - 2]; break;
    case 5: req->new_value = r.is; break;
    case 6: req->new_value = r.esize; break;
    }
}
void Default_val_1000(Db_store_req* req) { Row_default(req, 0); }
void Default_val_1001(Db_store_req* req) { req->new_value = NUM_PARMS; }
void Default_val_4780(Db_store_req* req) { Row_default(req, 1); }
void Default_val_4781(Db_store_req* req) { Row_default(req, 2); }
void Default_val_4782(Db_store_req* req) { Row_default(req, 3); }
void Default_val_4783(Db_store_req* req) { Row_default(req, 4); }
void Default_val_4784(Db_store_req* req) { Row_default(req, 5); }
void Default_val_4785(Db_store_req* req) { Row_default(req, 6); }

// ---------------------------------------------------------------------------------------------
// Header initialisation and the current map
// ---------------------------------------------------------------------------------------------
void Db_header_init(Db_stream_ctx* ctx, int fresh) {
    // Three cases meet here. Without a context, or in a mode other than 5, the version fields are
    // this build's; mode 5 takes them from the context. Modes 0 to 2 leave before the signature is
    // set, so the old signature, the texts and the load name stay as they were.
    Hdr_put32(HDR_SIZE_FIELD, SRAM_HDR_SIZE);
    Hdr_put32(HDR_UNUSED, 0);
    Hdr_put32(HDR_IMAGE_SIZE, SRAM_SIZE);
    if (fresh) {
        std::memset(sram + HDR_JOURNAL, 0, HDR_JOURNAL_LEN);
        // Flash part and heap both start where static storage ends, so the flash part is empty.
        // Compare_layout expects exactly these two values.
        Hdr_put32(HDR_FLASH_DB, Db_static_end);
        Hdr_put32(HDR_DBHEAP, Db_static_end);
    }
    if (ctx && ctx->mode == 5) {
        Hdr_put32(HDR_VERSION, (uint32_t)ctx->ver_number);
        Hdr_put32(HDR_VER_EXT, (uint32_t)ctx->ver_ext);
        sram[HDR_SCHEME] = ctx->scheme;
    } else {
        Hdr_put32(HDR_VERSION, DB_VERSION);
        Hdr_put32(HDR_VER_EXT, DB_VERSION_EXT);
        sram[HDR_SCHEME] = 0;
        // The row index of 4780 is how the structure check finds the self-description tables. It
        // is written for the current layout; in mode 5 the field keeps what it holds.
        Hdr_put16(HDR_PARM_PIDX, (uint16_t)Pidx_of(4780));
    }
    if (ctx && ctx->mode >= 0 && ctx->mode <= 2) return;
    Hdr_set_signature(SIG_NORMAL);
    // With no context the boot flag and messages survive, except on unit type 82.
    if (ctx || unit_type == 82) {
        sram[HDR_BOOT_FLAG] = 0;
        std::memset(sram + 137, 0, 3);
        std::memset(sram + 140, 0, 3);
        std::memset(sram + HDR_TEXT, 0, 41);
        std::memset(sram + HDR_BOOTUP_MSG, 0, 72);
    }
    if (fresh) std::memset(sram + HDR_LDFNAME, 0, 40);
}

void Db_map_current() {
    // The order matters: the wipe also clears old_format and check_text, the cache start must be
    // set before the scan, and bNewDB must be 1 before the loop asks Db_map_row for rows.
    std::memset(&dbparm, 0, sizeof dbparm);
    dbparm.smem_db = SRAM_HDR_SIZE;
    dbparm.fmem_db = Db_static_end;
    dbparm.addr_tab = Storage_offset(1000);
    dbparm.num_tab = Storage_offset(4780);
    for (int k = 0; k < 3; k++) dbparm.dim_tab[k] = Storage_offset(4781 + k);
    dbparm.is_tab = Storage_offset(4784);
    dbparm.esize_tab = Storage_offset(4785);
    dbparm.eachaddr = Storage_offset(4786);
    dbparm.cnt = Get16(Storage_offset(1001));
    // The count ends up as NUM_PARMS whatever the image holds, so row numbers are definition
    // indexes from here on.
    if (dbparm.cnt != NUM_PARMS) dbparm.cnt = NUM_PARMS;
    dbparm.dbfcache[FC_START] = Storage_offset(4787);
    Db_fcache_scan(1);
    dbparm.heap_end = SRAM_SIZE;
    dbparm.bNewDB = 1;
    // The heap's free block starts after the highest block.
    uint32_t dbheap = Hdr_get32(HDR_DBHEAP);
    // A heap start outside the range from the end of static storage to the end of sram is replaced
    // for this calculation; the header field itself is not changed.
    if (dbheap < Db_static_end || dbheap > SRAM_SIZE) dbheap = Db_static_end;
    uint32_t top = dbheap, used = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        if (!(Parm_defs[i].attr_flags & AF_m)) continue;
        Db_row r;
        Db_map_row(i, &r);
        // Rows without a block own no heap space, and an address below the heap start is not
        // counted.
        if ((r.is & IS_NOCOPY) || r.addr < dbheap) continue;
        const uint32_t size = (uint32_t)r.esize * r.dim[0] * r.dim[1] * r.dim[2];
        used += size;
        if (r.addr + size > top) top = r.addr + size;
    }
    if (top > dbparm.heap_end) top = dbparm.heap_end;
    dbparm.free_addr = top;
    dbparm.free_size = dbparm.heap_end - top;
    // free_size is the one piece behind the highest block, while free_tot also counts the gaps
    // between blocks. In a heap of 1000 bytes with a single block of 100 at offset 300, top is at
    // 400, free_size is 600 and free_tot is 900. The comparison keeps the subtraction from going
    // below zero.
    dbparm.free_tot = dbparm.heap_end - dbheap > used ? dbparm.heap_end - dbheap - used : 0;
}

// Work copies of an image older than 2080: absolute addresses (0 for a row without storage) and
// parm_is (the base kind, plus bit 6 for a row without storage).
static uint32_t old_addr[3800];
// The structure check refuses a count above 3800 before it fills these arrays, so any row index
// below cnt fits.
static uint8_t old_is[3800];
// Set by the structure check when every stored row is the current layout's (see Is_current_row).
static bool rows_current = false;

// Gives one row in the same form whichever layout the map describes. A row out of range returns
// false and leaves *r untouched; after a failed check cnt is 0, so this then holds for every row.
bool Db_map_row(int row, Db_row* r) {
    if (row < 0 || row >= dbparm.cnt) return false;
    if (dbparm.bNewDB) {
        // The current layout: rows are definition indexes; a heap row's block is its own state.
        Db_current_row(row, r);
        if (r->is & IS_HEAP) {
            r->addr = Get32(dbparm.addr_tab + 4u * row);
            for (int k = 0; k < 3; k++) r->dim[k] = Get16(dbparm.dim_tab[k] + 2u * row);
            r->is = Get8(dbparm.is_tab + row);
        }
        return true;
    }
    // Stored addresses and kinds of the older layout have another form, so those two come from the
    // work copies; numbers, extents and element sizes are read from the image in both layouts.
    if (dbparm.old_format) {
        r->addr = old_addr[row];
        r->is = old_is[row];
    } else {
        r->addr = Get32(dbparm.addr_tab + 4u * row);
        r->is = Get8(dbparm.is_tab + row);
    }
    r->pnum = Get16(dbparm.num_tab + 2u * row);
    for (int k = 0; k < 3; k++) r->dim[k] = Get16(dbparm.dim_tab[k] + 2u * row);
    r->esize = Get8(dbparm.esize_tab + row);
    return true;
}

// In a stored layout this is a linear search that relies on rows in ascending number order. A miss
// returns -1 minus the place where the number would go: with rows 1000, 1001 and 4780, looking for
// 1002 stops at row 2 and gives -3.
int Db_row_of_pnum(int pnum) {
    if (dbparm.bNewDB) return Db_pidx(pnum);
    for (int k = 0; k < dbparm.cnt; k++) {
        Db_row r;
        Db_map_row(k, &r);
        if (r.pnum == pnum) return k;
        if (r.pnum > pnum) return -1 - k;
    }
    return -1 - dbparm.cnt;
}

static uint64_t Row_full_size(const Db_row& r) {
    // The cast makes the whole product 64 bits wide. One 8-bit and three 16-bit factors stay below
    // 2^56, so it cannot overflow.
    return (uint64_t)r.esize * r.dim[0] * r.dim[1] * r.dim[2];
}

// Bytes that a row really occupies, 0 when it has no storage or no block. With 5 row pointers of
// which 3 are set, 10 elements in a row and an element size of 4, the result is 3 * 4 * 10 = 120.
uint32_t Db_row_footprint(int row) {
    Db_row r;
    if (!Db_map_row(row, &r) || (r.is & IS_NOTSTORED)) return 0;
    if (r.is & IS_EACHROW) {
        // One row's size for every allocated row (a pointer of the row array that is not 0).
        uint32_t n = 0;
        for (int i = 0; i < r.dim[0]; i++)
            if (Get32(r.addr + 4u * i)) n++;
        return n * r.esize * r.dim[1];
    }
    if ((r.is & IS_HEAP) && ((r.is & IS_NOCOPY) || r.addr == 0)) return 0;
    const uint64_t full = Row_full_size(r);
    // The cap lets an oversized claim fit the 32-bit result.
    return full > SRAM_SIZE ? SRAM_SIZE : (uint32_t)full;
}

// Copies one element out of static storage; index counts elements from 0 across all dimensions.
// The search runs from the last row back, and the first row with the number decides, with no
// further search. On false dst is untouched; on true esize bytes were written to it.
bool Db_read_stored_value(void* dst, int pnum, int index, int esize) {
    for (int k = dbparm.cnt - 1; k >= 0; k--) {
        Db_row r;
        if (!Db_map_row(k, &r) || r.pnum != pnum) continue;
        if (r.is & (IS_HEAP | IS_FLASH | IS_NOTSTORED)) return false;
        if (r.esize != esize || index < 0) return false;
        // The element must end within the row: with an element size of 4 and a footprint of 40,
        // index 9 ends at 40 and passes, index 10 would end at 44 and fails.
        if ((uint64_t)(index + 1) * esize > Db_row_footprint(k)) return false;
        uint64_t at = (uint64_t)r.addr + (uint64_t)index * esize;
        // The footprint says nothing about where the row lies, so the end is also held against
        // sram itself.
        if (at + esize > SRAM_SIZE) return false;
        std::memcpy(dst, sram + at, esize);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Image check
// ---------------------------------------------------------------------------------------------
static bool Finding(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Returns false in every case, so that a check can record its text and fail in one statement.
// Compare_layout ignores the result, and Db_check_image looks at the text instead. A later finding
// would replace an earlier one, hence the return right after each.
static bool Finding(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(dbparm.check_text, sizeof dbparm.check_text, fmt, ap);
    va_end(ap);
    return false;
}

// The size must suit the kind, and a kind not listed here is refused. No case lets 0 through.
static bool Esize_ok(int kind, int es) {
    switch (kind) {
    case BK_BYTE: return es == 1;
    case BK_WORD: case BK_SWORD: return es == 2;
    case BK_FLOAT: return es >= 2 && es <= 4;
    case BK_INT: return es == 4;
    case BK_TEXT: return es >= 2 && es <= 51;
    case BK_ARRAY: return es >= 1 && es <= 63;
    default: return false;
    }
}

// Flash is tested before heap. A row without storage also comes out as 'S', but the layout
// comparison skips such rows before it asks for their class.
static char Row_class(uint8_t is) { return (is & IS_FLASH) ? 'F' : (is & IS_HEAP) ? 'M' : 'S'; }

// Steps of the check that make the image unusable; false with a finding.
static bool Check_structure() {
    // The steps build on each other: header fields first, then the tables found through them, then
    // each row read from those tables. Moving a step up would make it read through an address that
    // has not been checked yet.
    const uint32_t sig = Hdr_signature();
    if (sig != SIG_STAGED && sig != SIG_RELOAD && sig != SIG_STAGING && sig != SIG_NORMAL)
        return Finding("bad sram.signature: %d", (int)sig);
    const int32_t version = (int32_t)Hdr_get32(HDR_VERSION);
    if (version < 1079 || version > 99999) return Finding("bad version: %d", version);
    // Read as a signed value, so that 0xFFFF becomes -1 and fails the lower limit.
    const int P = (int16_t)Hdr_get16(HDR_PARM_PIDX);
    if (P < 2 || P > 3799) return Finding("bad parm_pidx: %d", P);
    const uint32_t hsz = Hdr_get32(HDR_SIZE_FIELD);
    if (hsz < 256) return Finding("bad hdr_size: %d", (int)hsz);
    const uint32_t S = SRAM_HDR_SIZE;
    const uint32_t img_size = Hdr_get32(HDR_IMAGE_SIZE);
    // The last row's address must lie below the image end (the stored size, never past this
    // image's own end).
    const uint64_t L_limit = std::min<uint64_t>((uint64_t)img_size + 256 - hsz, SRAM_SIZE);
    dbparm.smem_db = S;
    dbparm.addr_tab = S;
    uint32_t a1, L;
    int cnt;
    // The self-description rows follow each other from row P, so tab(k) is the stored address of
    // number 4780 + k: tab(4) belongs to 4784, tab(7) to 4787.
    auto tab = [&](int k) { return Get32(S + 4u * (P + k)); };
    if (version < OLD_FORMAT_BEFORE) {
        // Older layout: offsets from the storage start (-1 for a row without storage), only the
        // base kind in parm_is, no row-pointer array and no flash cache; every row is static.
        // Such an image has no heap: it begins at the image end.
        Hdr_put32(HDR_DBHEAP, img_size);
        // These writes change the image header itself and stay even if a later test fails. With
        // the flash start equal to the heap start and no flash rows, the last test of this
        // function holds for an older image.
        Hdr_put32(HDR_FLASH_DB, img_size);
        std::memset(sram + HDR_JOURNAL, 0, HDR_JOURNAL_LEN);
        std::memset(sram + HDR_BOOT_FLAG, 0, HDR_BOOTUP_MSG - HDR_BOOT_FLAG);
        const int32_t o0 = (int32_t)Get32(S);
        if (o0 != 0) return Finding("bad p1000 offset: %d", o0);
        const int32_t o1 = (int32_t)Get32(S + 4);
        // Row 1 marks the end of the address table at 4 bytes a row, so its offset is held to the
        // same range as the count: (P + 5) * 4 + 8 is P + 7 rows, and 15200 is 3800 rows.
        if (o1 < (P + 5) * 4 + 8 || o1 > 15200) return Finding("bad p1001 offset: %d", o1);
        a1 = S + (uint32_t)o1;
        cnt = Get16(a1);
        if (cnt < P + 7 || cnt > 3800) return Finding("bad parm_count: %d", cnt);
        const int32_t oL = (int32_t)Get32(S + 4u * (cnt - 1));
        L = S + (uint32_t)oL;
        if (oL < 0 || L <= a1 || L >= L_limit) return Finding("bad p9899 offset: %d", oL);
        // The table of kinds is needed by the loop below, so it is located and checked ahead of
        // the other tables.
        const int32_t o_is = (int32_t)tab(4);
        if (o_is < 0 || S + (uint32_t)o_is <= a1 || S + (uint32_t)o_is >= L) return Finding("bad p4784 offset: %d", o_is);
        // Work copies replace the stored address table and parm_is.
        for (int k = 0; k < cnt; k++) {
            const int32_t o = (int32_t)Get32(S + 4u * k);
            const uint8_t kind = Get8(S + (uint32_t)o_is + k) & 7;
            old_addr[k] = o == -1 ? 0 : S + (uint32_t)o;
            old_is[k] = o == -1 ? (uint8_t)(kind | IS_NOTSTORED) : kind;
        }
        dbparm.old_format = 1;
        // Has to follow the loop, because it takes the absolute address from the work copy.
        dbparm.num_tab = old_addr[P];
        if (dbparm.num_tab <= a1 || dbparm.num_tab >= L) return Finding("bad p4780 addr: %d", (int)dbparm.num_tab);
        dbparm.is_tab = old_addr[P + 4];
        dbparm.eachaddr = 0;
    } else {
        // Row 0 is the address table itself, so its entry must hold the table's own start.
        if (Get32(S) != S) return Finding("bad p1000 addr: %d", (int)Get32(S));
        a1 = Get32(S + 4);
        // The same rule as in the older layout, with two more rows required: (P + 7) * 4 + 8 is P
        // + 9 rows, the least that the count test accepts.
        if (a1 < S + (uint32_t)(P + 7) * 4 + 8 || a1 > S + 15200) return Finding("bad p1001 addr: %d", (int)a1);
        cnt = Get16(a1);
        if (cnt < P + 9 || cnt > 3800) return Finding("bad parm_count: %d", cnt);
        L = Get32(S + 4u * (cnt - 1));
        if (L <= a1 || L >= L_limit) return Finding("bad p9899 addr: %d", (int)L);
        // Self-description tables lie strictly between row 1 and the last row. num_tab is tested
        // first, because rownum reads through it to confirm that a row carries the number expected
        // there.
        auto inside = [&](uint32_t a) { return a > a1 && a < L; };
        dbparm.num_tab = tab(0);
        if (!inside(dbparm.num_tab)) return Finding("bad p4780 addr: %d", (int)dbparm.num_tab);
        dbparm.is_tab = tab(4);
        if (!inside(dbparm.is_tab)) return Finding("bad p4784 addr: %d", (int)dbparm.is_tab);
        dbparm.eachaddr = tab(6);
        auto rownum = [&](int k) { return (int)Get16(dbparm.num_tab + 2u * (P + k)); };
        if (!inside(dbparm.eachaddr) || rownum(6) != 4786) return Finding("bad p4786: %d,%d", (int)dbparm.eachaddr, rownum(6));
        if (!inside(tab(7)) || rownum(7) != 4787) return Finding("bad p4787: %d,%d", (int)tab(7), rownum(7));
        dbparm.dbfcache[FC_START] = tab(7);
    }
    auto inside = [&](uint32_t a) { return a > a1 && a < L; };
    auto rownum = [&](int k) { return (int)Get16(dbparm.num_tab + 2u * (P + k)); };
    if (rownum(0) != 4780) return Finding("bad p4780: %d,%d", (int)dbparm.num_tab, rownum(0));
    const uint32_t dim_addr[3] = {dbparm.old_format ? old_addr[P + 1] : tab(1), dbparm.old_format ? old_addr[P + 2] : tab(2),
                                  dbparm.old_format ? old_addr[P + 3] : tab(3)};
    for (int k = 0; k < 3; k++) {
        dbparm.dim_tab[k] = dim_addr[k];
        if (!inside(dbparm.dim_tab[k]) || rownum(1 + k) != 4781 + k)
            return Finding("bad p%d: %d,%d", 4781 + k, (int)dbparm.dim_tab[k], rownum(1 + k));
    }
    if (rownum(4) != 4784) return Finding("bad p4784: %d,%d", (int)dbparm.is_tab, rownum(4));
    dbparm.esize_tab = dbparm.old_format ? old_addr[P + 5] : tab(5);
    if (!inside(dbparm.esize_tab) || rownum(5) != 4785) return Finding("bad p4785: %d,%d", (int)dbparm.esize_tab, rownum(5));
    // The tables must hold cnt rows inside the image.
    if (dbparm.num_tab + 2u * cnt > SRAM_SIZE || dbparm.is_tab + cnt > SRAM_SIZE ||
        dbparm.esize_tab + cnt > SRAM_SIZE || dbparm.dim_tab[0] + 2u * cnt > SRAM_SIZE ||
        dbparm.dim_tab[1] + 2u * cnt > SRAM_SIZE || dbparm.dim_tab[2] + 2u * cnt > SRAM_SIZE)
        return Finding("bad parm_count: %d", cnt);
    // From here on Db_map_row answers from the stored tables, which Compare_layout depends on.
    dbparm.cnt = (uint16_t)cnt;
    dbparm.bNewDB = 0;
    // The flash cache, with its stored size; it ends (one byte past its last) at the latest
    // where the last row begins.
    Db_fcache_scan(0);
    if (dbparm.dbfcache[FC_START] &&
        (dbparm.dbfcache[FC_END] < dbparm.dbfcache[FC_START] + 1000 || dbparm.dbfcache[FC_END] > L))
        return Finding("bad dbfcache.end: %d", (int)dbparm.dbfcache[FC_END]);
    const uint32_t dbheap = Hdr_get32(HDR_DBHEAP);
    dbparm.fmem_db = 0;
    dbparm.heap_end = img_size;
    // Here the stored image size is finally held against sram; the heap tests below rely on this
    // end.
    if (dbparm.heap_end > SRAM_SIZE || dbparm.heap_end < dbheap) return Finding("bad heap end: %d", (int)dbparm.heap_end);
    // These are the places where the next static row, row-pointer array and flash row are
    // expected. Static and flash rows may leave up to 3 bytes of padding: after a 5-byte static
    // row at S the next one starts from S + 5 to S + 8.
    uint32_t s_next = S, e_next = dbparm.eachaddr, f_next = 0;
    bool have_f = false;
    // The rows are read straight from the tables, which were found above to hold cnt rows inside
    // the image; whether each is the current layout's is noted for the layout comparison.
    const uint8_t* const num_at = sram + dbparm.num_tab;
    const uint8_t* const is_at = sram + dbparm.is_tab;
    const uint8_t* const es_at = sram + dbparm.esize_tab;
    const uint8_t* const dim_at[3] = {sram + dbparm.dim_tab[0], sram + dbparm.dim_tab[1], sram + dbparm.dim_tab[2]};
    // Starting from equal counts also keeps k a valid definition index for Is_current_row. Once a
    // row differs the flag stays false for the rest of the loop.
    rows_current = cnt == NUM_PARMS;
    for (int k = 0; k < cnt; k++) {
        Db_row r;
        r.addr = dbparm.old_format ? old_addr[k] : Le32(sram + S + 4u * k);
        r.is = dbparm.old_format ? old_is[k] : is_at[k];
        r.pnum = Le16(num_at + 2 * k);
        for (int d = 0; d < 3; d++) r.dim[d] = Le16(dim_at[d] + 2 * k);
        r.esize = es_at[k];
        if (rows_current) rows_current = Is_current_row(k, r);
        if (r.pnum < 1000 || r.pnum > 9899) return Finding("bad pnum[%d]: %d", k, r.pnum);
        const uint8_t is = r.is;
        // Heap, flash and not stored exclude each other. Bit 7 needs a heap or flash row, and the
        // row-pointer flag needs a heap row.
        const int nclass = !!(is & IS_HEAP) + !!(is & IS_FLASH) + !!(is & IS_NOTSTORED);
        if ((is & 7) == 7 || ((is & IS_NOCOPY) && !(is & (IS_HEAP | IS_FLASH))) ||
            ((is & IS_EACHROW) && !(is & IS_HEAP)) || nclass > 1)
            return Finding("bad is: p%d = %d", r.pnum, is);
        // The address is 0 exactly for a row without storage and for a plain heap row without a
        // block. A row-pointer row needs its address even with bit 7 set, since its pointer array
        // is there in any case.
        const bool zero_addr = (is & IS_NOTSTORED) || ((is & IS_HEAP) && (is & IS_NOCOPY) && !(is & IS_EACHROW));
        if ((r.addr == 0) != zero_addr) return Finding("bad is/addr %d: %d/%d", r.pnum, is, (int)r.addr);
        if (!Esize_ok(is & 7, r.esize)) return Finding("bad esize: p%d = %d", r.pnum, r.esize);
        for (int d = 0; d < 3; d++)
            if (r.dim[d] < 1 || r.dim[d] > 9999) return Finding("bad dim: p%d = %d,%d,%d", r.pnum, r.dim[0], r.dim[1], r.dim[2]);
        // Sizes in 64 bits: a stored row may claim more than the image holds.
        const uint64_t full = Row_full_size(r);
        if (is & IS_FLASH) {
            // The first flash row sets the base of the area; the later ones are judged by their
            // distance from it.
            if (!have_f) {
                have_f = true;
                dbparm.fmem_db = f_next = r.addr;
            }
            if (r.addr < f_next || r.addr > f_next + 3)
                return Finding("F%d loc%c%d: %d", r.pnum, r.addr < f_next ? '<' : '>', (int)(r.addr < f_next ? f_next : f_next + 3), (int)r.addr);
            // Clamped so that an oversized row cannot wrap round to a small address; the size test
            // that follows then reports it.
            f_next = (uint32_t)std::min<uint64_t>(r.addr + full, UINT32_MAX);
            if (f_next - dbparm.fmem_db > 131072) return Finding("F%d>end: %d>%d", r.pnum, (int)(f_next - dbparm.fmem_db - 1), 131071);
        }
        if (r.addr == 0) continue;
        if (is & IS_EACHROW) {
            // Pointer arrays stand back to back from eachaddr with no padding allowed: an array of
            // 5 pointers puts the next one exactly 20 bytes further on.
            if (r.addr != e_next) return Finding("E%d loc!=%d: %d", r.pnum, (int)e_next, (int)r.addr);
            e_next += 4u * r.dim[0];
            if ((uint64_t)r.addr + 4u * r.dim[0] > SRAM_SIZE) return Finding("E%d loc!=%d: %d", r.pnum, (int)e_next, (int)r.addr);
            for (int i = r.dim[0] - 1; i >= 0; i--) {
                const uint32_t ptr = Get32(r.addr + 4u * i);
                // A pointer of 0 is a row not allocated. Any other must start inside the heap and
                // leave room for the row before the heap ends.
                if (!ptr) continue;
                if (ptr < dbheap || ptr >= dbparm.heap_end)
                    return Finding("E%d[%d]%c%d:%d", r.pnum, i, ptr < dbheap ? '<' : '>', (int)(ptr < dbheap ? dbheap : dbparm.heap_end - 1), (int)ptr);
                const uint64_t end = (uint64_t)ptr + (uint64_t)r.esize * r.dim[1];
                if (end > dbparm.heap_end) return Finding("E%dr>end: %d>%d", r.pnum, (int)end, (int)dbparm.heap_end);
            }
            continue;
        }
        if (is & IS_HEAP) {
            // Heap blocks may lie in any order, so they are held to the heap's range and not to a
            // running position.
            if (r.addr < dbheap || r.addr >= dbparm.heap_end) return Finding("M%d loc%c%d: %d", r.pnum, r.addr < dbheap ? '<' : '>', (int)(r.addr < dbheap ? dbheap : dbparm.heap_end - 1), (int)r.addr);
            if ((uint64_t)r.addr + full > dbparm.heap_end) return Finding("M%d>end: %d>%d", r.pnum, (int)std::min<uint64_t>(r.addr + full, INT32_MAX), (int)dbparm.heap_end);
            continue;
        }
        if (is & IS_FLASH) continue;
        if (r.addr < s_next || r.addr > s_next + 3)
            return Finding("S%d loc%c%d: %d", r.pnum, r.addr < s_next ? '<' : '>', (int)(r.addr < s_next ? s_next : s_next + 3), (int)r.addr);
        if ((uint64_t)r.addr + full > dbheap || (uint64_t)r.addr + full > SRAM_SIZE)
            return Finding("S%d>end: %d>%d", r.pnum, (int)std::min<uint64_t>(r.addr + full, INT32_MAX), (int)dbheap);
        // The narrowing loses nothing, as the end was just found to lie within sram.
        s_next = r.addr + (uint32_t)full;
    }
    // Flash-class storage: its size in bytes (a multiple of 4) and in 1 KiB sectors; without
    // flash rows the flash area of this build.
    if (have_f) {
        // For 1026 bytes of flash rows the size becomes 1028, which takes (1028 + 1023) / 1024 = 2
        // sectors.
        dbparm.fm_db_size = (f_next - dbparm.fmem_db + 3) & ~3u;
        dbparm.f_sect_cnt = (dbparm.fm_db_size + 1023) / 1024;
    } else {
        // Gives the layout comparison the base it expects when there are no flash rows.
        dbparm.fmem_db = Db_static_end;
    }
    const uint32_t flash_db = Hdr_get32(HDR_FLASH_DB);
    // The flash part must end exactly where the heap begins; a flash start of 0 skips this test.
    if (flash_db && flash_db + dbparm.fm_db_size != dbheap)
        return Finding("fend!=heap: %d,%d", (int)(flash_db + dbparm.fm_db_size), (int)dbheap);
    return true;
}

void Db_fcache_scan(int fresh) {
    const uint32_t start = dbparm.dbfcache[FC_START];
    std::memset(dbparm.dbfcache, 0, sizeof dbparm.dbfcache);
    const int P = (int16_t)Hdr_get16(HDR_PARM_PIDX);
    // The array has already been cleared, so an early return leaves a start of 0, which other code
    // here takes to mean that there is no cache.
    if (!start || (!fresh && (!dbparm.dim_tab[0] || P < 2 || P > 3800))) return;
    // A stored cache gets its size from the first extent of row P + 7, number 4787; the current
    // layout uses the constant.
    const uint32_t size = fresh ? FCACHE_SIZE : Get16(dbparm.dim_tab[0] + 2u * (P + 7));
    const uint32_t end = std::min<uint32_t>(start + size, SRAM_SIZE);
    dbparm.dbfcache[FC_START] = start;
    dbparm.dbfcache[FC_END] = end;
    // A third of the cache, rounded down to a multiple of 4: 1000 bytes give 4 * 83 = 332.
    dbparm.dbfcache[FC_THIRD] = start + 4 * ((end - start) / 12);
    // Entries: a 4-byte head (low 24 bits an offset; top byte: data length in bits 0..5, kind in
    // bits 6..7), the data, and 4 more bytes when the kind is not 0.  A head of 0 ends the list.
    uint32_t at = start, last = start;
    // The first condition keeps end - 4 from wrapping when end is below 4.
    while (end >= 4 && at <= end - 4) {
        const uint32_t head = Get32(at);
        if (head == 0) break;
        const uint32_t top = head >> 24;
        // A top byte of 0x45 has data length 5 and kind 1, so the entry takes 4 + 5 + 4 = 13
        // bytes.
        const uint32_t len = 4 + (top & 0x3F) + ((top >> 6) ? 4 : 0);
        // An entry that would run past the end is not counted, and its head becomes the free
        // position.
        if (at + len > end) break;
        last = at;
        at += len;
    }
    // In an empty cache both the last entry and the free position equal the start.
    dbparm.dbfcache[FC_LAST] = last;
    dbparm.dbfcache[FC_FREE] = at;
}

// Layout comparison with the current definitions; a finding leaves cnt as it is.
static void Compare_layout() {
    // Walks the stored rows (k) and the current rows (j) side by side in number order and stops at
    // the first difference, which becomes the finding.
    int j = 0, k = 0;
    const int cnt = dbparm.cnt;
    // An image of the current layout, the usual case, holds the current rows one for one (as the
    // structure check found): the walk below would pass every row; it is left out.
    if (rows_current) j = k = cnt;
    while (j < NUM_PARMS || k < cnt) {
        Db_row s{}, c{};
        bool have_s = k < cnt, have_c = j < NUM_PARMS;
        if (have_s) Db_map_row(k, &s);
        if (have_c) Db_current_row(j, &c);
        bool moved = false;
        // Rows without storage are passed over on either side. So is a plain heap row that just
        // one side has, as long as the other side still has rows, because it moves no fixed
        // address.
        if (have_s && (s.is & IS_NOTSTORED)) { k++; moved = true; }
        else if (have_s && have_c && (s.is & IS_HEAP) && !(s.is & IS_EACHROW) && s.pnum < c.pnum) { k++; moved = true; }
        if (have_c && (c.is & IS_NOTSTORED)) { j++; moved = true; }
        else if (have_c && have_s && (c.is & IS_HEAP) && !(c.is & IS_EACHROW) && c.pnum < s.pnum) { j++; moved = true; }
        // s and c still hold the rows from before the step, so both are fetched again before
        // anything is compared.
        if (moved) continue;
        if (!have_c) { Finding("p%d removed from %c Memory", s.pnum, Row_class(s.is)); return; }
        if (!have_s) { Finding("p%d added to %c Memory", c.pnum, Row_class(c.is)); return; }
        if (s.pnum < c.pnum) { Finding("p%d removed from %c Memory", s.pnum, Row_class(s.is)); return; }
        if (s.pnum > c.pnum) { Finding("p%d added to %c Memory", c.pnum, Row_class(c.is)); return; }
        if (Row_class(s.is) != Row_class(c.is)) { Finding("p%d Memory change %c=>%c", s.pnum, Row_class(s.is), Row_class(c.is)); return; }
        if ((s.is & IS_EACHROW) != (c.is & IS_EACHROW)) { Finding("p%d is.eachrow change", s.pnum); return; }
        if (Row_class(s.is) == 'S' && s.addr != c.addr) { Finding("S%d loc %d=>%d", s.pnum, (int)s.addr, (int)c.addr); return; }
        if (Row_class(s.is) == 'F' && s.addr != c.addr) { Finding("F%d loc %d=>%d", s.pnum, (int)s.addr, (int)c.addr); return; }
        if ((s.is & 7) != (c.is & 7)) { Finding("p%d dtype %d=>%d", s.pnum, s.is & 7, c.is & 7); return; }
        if (s.esize != c.esize) { Finding("p%d esize %d=>%d", s.pnum, s.esize, c.esize); return; }
        const int pidx = j;
        const bool heap = (s.is & IS_HEAP) && !(s.is & IS_EACHROW);
        for (int d = 0; d < 3; d++) {
            // The extent comes from the definition because c shows 1 for a heap row. With 10
            // defined, a heap row of 6 passes, being a smaller block, while a static row of 6 is a
            // finding.
            const int cur = Db_dim_size(Parm_defs[pidx], d);
            if (heap ? s.dim[d] > cur : s.dim[d] != cur) {
                Finding("p%d dim%d %d=>%d", s.pnum, d + 1, s.dim[d], cur);
                return;
            }
        }
        j++;
        k++;
    }
    if (dbparm.smem_db != SRAM_HDR_SIZE) { Finding("smem.db 0x%X=>0x%X", dbparm.smem_db, SRAM_HDR_SIZE); return; }
    if (dbparm.fmem_db != Db_static_end) { Finding("fmem.db 0x%X=>0x%X", dbparm.fmem_db, Db_static_end); return; }
    const uint32_t fc_size = dbparm.dbfcache[FC_END] - dbparm.dbfcache[FC_START];
    // A changed cache size matters only when the cache holds entries, that is, when its free
    // position has moved past the start.
    if (dbparm.dbfcache[FC_START] && dbparm.dbfcache[FC_FREE] > dbparm.dbfcache[FC_START] && fc_size != FCACHE_SIZE) {
        Finding("fcache sz %d=>%d", (int)fc_size, FCACHE_SIZE);
        return;
    }
    if (sram[HDR_SCHEME] != 0) { Finding("scheme %d=>%d", sram[HDR_SCHEME], 0); return; }
    if (Hdr_get32(HDR_FLASH_DB) != Db_static_end || Hdr_get32(HDR_DBHEAP) != Db_static_end)
        Finding("Flash DB file=>SRAM / DB Heap moved");
}

// Holds the lock from the wipe to the last rebuild, because the map is incomplete in between.
void Db_check_image() {
    Db_lock();
    // This also empties check_text, so an empty text after the comparison means that nothing was
    // found.
    std::memset(&dbparm, 0, sizeof dbparm);
    if (!Check_structure()) {
        // With a count of 0 the lookups refuse every row, although the failed check may have left
        // table addresses in the map.
        dbparm.cnt = 0;
        dbparm.bNewDB = 0;
    } else {
        Compare_layout();
        // With a finding the map stays on the stored layout and keeps its count, so old values can
        // still be read by number.
        if (!dbparm.check_text[0]) {
            // Identical layout: the map is the current one; an operation the journal holds is
            // finished before anything reads the heap.
            Db_map_current();
            if (sram[HDR_JOURNAL]) {
                Db_journal_finish();
                // Finishing the operation may have changed heap rows, and the free space was
                // worked out from their earlier state.
                Db_map_current();
            }
        }
    }
    Db_unlock();
}
