// DB-BP.cpp -- board points: point-number encoding, the decoded record, address texts, lists of
// points by tag, and the lookups between addresses and board-point indexes.
#include <cstdio>
#include <cstring>
#include <vector>
#include <utility>

#include "Database/DB-RW-INT.h"
#include "Database/UTIL-DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

// Converts a board point between its index within a class, its packed 16-bit number and its
// address, module and point. Bdpt_from_addr packs an address and passes it to Bdpt_decode_num,
// which splits it with Bdpt_decode_fields and finds the index through the address maps;
// Bdpt_decode starts from an index and reads the stored number instead. Either way the filled Bdpt
// is what Bdpt_addr_text prints, so decoding comes first. The rest lists points by tag and keeps
// the allocation table in step with the number lists. The addressing style is read from
// ecio_legacy_iotype at each use, not kept in the record.
const char* const Bdpt_class_name[3] = {"AN", "DG", "OC"};

// Simulated boards: addresses 1..99 for every kind and addressing style; slot channels 1, 9, ...
Sim_board_limits Sim_board_config = {
    {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
    {{99, 99}, {99, 99}, {99, 99}, {99, 99}},
    {1, 9, 17, 25, 33},
};

int Bdpt_class_points(int bp_class) {
    switch (bp_class) {
    case BPC_ANLG: return BP_POINTS_ANLG;
    case BPC_DIGI: return BP_POINTS_DIGI;
    case BPC_OCTL: return BP_POINTS_OCTL;
    default: return 0;
    }
}

int Bdpt_kind_class(int kind) { return (kind >= 0 && kind <= 16) ? Bp_kind[kind].bp_class : 255; }

// The 28 positions of a module fall into fixed bands of 8, 8, 8 and 4, one per I/O kind 0 to 3.
// Position 12 gives kind 1; a position outside 1..28 gives 255.
int Bdpt_kind_of_position(int position) {
    if (position >= 1 && position <= 8) return 0;
    if (position >= 9 && position <= 16) return 1;
    if (position >= 17 && position <= 24) return 2;
    if (position >= 25 && position <= 28) return 3;
    return 255;
}

// Returns n itself when it is valid for the kind and 0 otherwise, so the result serves both as a
// test and as a value.
int Bdpt_check_point_num(int kind, int n) {
    if (kind < 0 || kind >= NUM_BP_KINDS) return 0;
    return (n >= 1 && n <= Bp_kind[kind].per_addr) ? n : 0;
}

int Bdpt_check_address(int kind, int n) {
    if (kind < 0 || kind >= NUM_BP_KINDS || n < 1) return 0;
    int limit;
    if (kind <= 3) {
        // Any setting other than 1 counts as style 0, which keeps the index inside the two columns
        // of the limits table.
        const int style = Db_peek(DB_PN(ecio_legacy_iotype), 0) == 1 ? 1 : 0;
        limit = Sim_board_config.max_addr[kind][style];
    } else {
        limit = Bp_kind[kind].per_addr;
    }
    return n <= limit ? n : 0;
}

// Folds a position into its band of 8. Modules up to 10 number the points 1..8, while module 11
// continues at 9..16, since 8 * 11 - 79 = 9: position 12 is point 4 on module 3 but point 12 on
// module 11.
int Bdpt_point_on_board(int module, int position) {
    if (module <= 10) return (position - 1) % 8 + 1;
    return (position - 1) % 8 + 8 * module - 79;
}

int Bdpt_board_of_input(int input) { return (input - 1) / 8 + 10; }

// Slots run from 0 to 4, and 0 is returned for others. Slot 1 starts at channel 9, so its input 10
// gives 9 + 9 % 8 = 10.
int Bdpt_board_channel(int slot, int input) {
    if (slot < 0 || slot > 4) return 0;
    return Sim_board_config.first_channel[slot] + (input - 1) % 8;
}

// Kind 0 is a real kind, so zeroing is not enough: 255 has to mark both kind fields as unset.
void Bdpt_invalid(Bdpt* bp) {
    std::memset(bp, 0, sizeof *bp);
    bp->kind = 255;
    bp->ekind = 255;
}

// Splits a number by range alone, without looking at the database; bpidx stays 0 for the caller to
// fill. Returns 0, with the record invalid, for a number in a gap between the ranges, such as 250.
// A kind outside 0..16 is stored as 255, but the address fields are still decoded.
int Bdpt_decode_fields(Bdpt* bp, int kind, uint32_t num) {
    Bdpt_invalid(bp);
    const uint8_t k = (kind >= 0 && kind <= 16) ? (uint8_t)kind : 255;
    bp->num = (uint16_t)num;
    if (num == 0) {
        bp->kind = k;
        bp->ekind = Bdpt_kind_class(kind) == BPC_OCTL ? k : 255;
    } else if (num <= 199) {
        bp->kind = bp->ekind = k;
        bp->addr = (uint8_t)num;
    } else if (num >= 301 && num <= 1099) {
        // Example: 305 is address 5, point 1, and 1099 is address 99, point 8.
        bp->kind = bp->ekind = k;
        bp->addr = num % 100;
        bp->point = (uint8_t)((num - 200) / 100);
    } else if (num >= 1101 && num <= 28999) {
        // The digits read point, module, address: 12305 is point 12, module 3, address 5.
        bp->kind = k;
        bp->ekind = 20;
        bp->addr = num % 100;
        bp->module = (num / 100) % 10;
        bp->point = (uint8_t)(num / 1000);
    } else if (num >= 29101 && num <= 29895) {
        bp->kind = bp->ekind = k;
        bp->addr = num % 100;
        bp->point = (uint8_t)((num - 29000) / 100);
    } else if (num >= 29896 && num <= 31695) {
        bp->kind = bp->ekind = k;
        bp->wide = 1;
        bp->addr = num % 100;
        bp->point = (uint8_t)(((int)num - 30000) / 100);   // 29896..29999 give 255
    } else if (num >= 33001 && num <= 60399) {
        // Each thousand holds one point, and each 200 within it one module, which leaves room for
        // addresses up to 199. 45207 gives address 7, module 11, point 13.
        bp->kind = k;
        bp->ekind = 21;
        bp->addr = (uint8_t)(num % 200);
        bp->module = (uint8_t)((num % 1000) / 200 + 10);
        bp->point = (uint8_t)((num - 32000) / 1000);
    } else if (num >= BDPT_CALC_FIRST && num <= BDPT_MAX) {
        bp->kind = k;
        bp->ekind = 22;
        bp->point = num % 100;
    } else {
        Bdpt_invalid(bp);
        return 0;
    }
    return 1;
}

// Index n is 1-based while the number list is 0-based. A point that is allocated but has no
// address (number 0) still decodes, with its bpidx set; only a free entry or an index out of range
// gives an invalid record.
void Bdpt_decode(Bdpt* bp, int kind, int n) {
    if (kind < 0 || kind > 16 || n < 1 || n > Bdpt_class_points(Bp_kind[kind].bp_class)) {
        Bdpt_invalid(bp);
        return;
    }
    const int32_t num = Db_peek(Bp_kind[kind].pnum[0], n - 1);
    if (num == BP_NOT_ALLOCATED) {
        Bdpt_invalid(bp);
        return;
    }
    if (!Bdpt_decode_fields(bp, kind, (uint32_t)num)) return;
    bp->kind = (uint8_t)kind;
    bp->bpidx = (uint8_t)n;
}

namespace {
// Element of an address map: the index stored at flat position elem of map parameter pnum.
int Map_index(int pnum, int32_t elem) { return Db_peek(pnum, elem) & 0xff; }

// Index of a decoded address through the address maps (0 none).
int Find_index(Bdpt* bp, int kind) {
    // Each map is flattened with the point varying fastest, then the module, then the address. The
    // bounds are tested before each lookup because a bad field would otherwise land on another
    // point's element.
    const int A = bp->addr, M = bp->module, P = bp->point;
    if (kind == 255) return 0;
    if (bp->ekind == 20) {
        if (A < 1 || A > 99 || M < 1 || M > 9 || P < 1 || P > 28) return 0;
        // Address 5, module 3, point 12 reads element (4 * 9 + 2) * 28 + 11 = 1075.
        const int n = Map_index(Bp_kind[20].pnum[4], ((A - 1) * 9 + (M - 1)) * 28 + P - 1);
        // Kind 20 names only the addressing form, so the real I/O kind is taken from the position
        // once a point is found. Kinds 21 and 22 are resolved likewise, the latter from
        // dbsy_cal_node_type.
        if (kind == 20 && n) bp->kind = (uint8_t)Bdpt_kind_of_position(P);
        return n;
    }
    if (bp->ekind == 21) {
        if (A < 1 || A > 199 || M < 10 || M > 11 || P < 1 || P > 28) return 0;
        const int n = Map_index(Bp_kind[21].pnum[4], ((A - 1) * 2 + (M - 10)) * 28 + P - 1);
        if (kind == 21 && n) bp->kind = (uint8_t)Bdpt_kind_of_position(P);
        return n;
    }
    if (bp->ekind == 22) {
        if (P < 1 || P > 96) return 0;
        const int n = Map_index(Bp_kind[22].pnum[4], P - 1);
        if (kind == 22) {
            const int t = Db_peek(DB_PN(dbsy_cal_node_type), P - 1) & 0xff;
            if (t != 255) bp->kind = (uint8_t)t;
        }
        return n;
    }
    if (kind < 0 || kind > 16) return 0;
    if (Bp_kind[kind].bp_class == BPC_OCTL) {
        if (A > Bp_kind[kind].max_addr) return 0;
        return A >= 1 ? Map_index(Bp_kind[kind].pnum[4], A - 1) : 0;
    }
    // I/O kinds 0..3 on the simulated boards.
    const int style = Db_peek(DB_PN(ecio_legacy_iotype), 0) == 1 ? 1 : 0;
    if (A < Sim_board_config.min_addr[kind][style] || A > Sim_board_config.max_addr[kind][style]) return 0;
    const int per = Bp_kind[kind].per_addr;
    if (P < 1 || P > per) return 0;
    return Map_index(Bp_kind[kind].pnum[4], (A - 1) * per + P - 1);
}
}  // namespace

// Accepts the address-form kinds 20 to 22 as well as 0 to 16; those are decoded as 255 first and
// Find_index fills in the real kind. With any other kind the address fields are kept but no index
// is looked up.
void Bdpt_decode_num(Bdpt* bp, int kind, uint32_t num) {
    if (!Bdpt_decode_fields(bp, kind < 0 || kind > 16 ? 255 : kind, num)) return;
    if (kind == 255 || kind < 0 || kind > 22) {
        bp->bpidx = 0;
        return;
    }
    int n = Find_index(bp, kind);
    const int lk = bp->kind <= 16 ? bp->kind : kind;
    // The map entry counts only if the number list of the resolved kind holds the same number at
    // that index; a stale map entry therefore gives index 0.
    if (n != 0 && lk <= 16 && Db_peek(Bp_kind[lk].pnum[0], n - 1) != (int32_t)num) n = 0;
    bp->bpidx = (uint8_t)n;
}

// Builds the number that Bdpt_decode_fields takes apart, so the ranges in the two functions must
// change together. For example, point 13, module 11, address 7 becomes 13000 + 32000 + 7 + 200 =
// 45207.
void Bdpt_from_addr(Bdpt* bp, int kind, int addr, int module, int point) {
    uint32_t num;
    if (kind >= 0 && kind <= 16 && Bp_kind[kind].bp_class == BPC_OCTL) {
        num = (uint32_t)addr;
    } else if (kind == 22 || (module == 0 && addr == 0 && point >= 1 && point <= 96 && kind == 22)) {
        num = 65000u + (uint32_t)point;
    } else if (module >= 1 && module <= 9) {
        num = (uint32_t)(point * 1000 + module * 100 + addr);
    } else if (module == 10 || module == 11) {
        num = (uint32_t)(point * 1000 + 32000 + addr + (module - 10) * 200);
    } else {
        int p = point;
        bool wide = false;
        // Points above 100 carry a wide flag and those above 80 a plain offset; both are stripped
        // before packing, so 103 becomes point 3, wide. Wide matters only in style 1, where
        // address 5 then gives 30305 instead of 29305.
        if (p > 100) { p -= 100; wide = true; }
        else if (p > 80) { p -= 80; }
        const int style = Db_peek(DB_PN(ecio_legacy_iotype), 0);
        if (style == 1) {
            if (p >= 9 && p <= 16) wide = true;
            if ((kind == 0 || kind == 2) && addr >= 1) {
                const int t = Db_peek(DB_PN(ecio_cfg16_chan_typ), addr - 1);
                if (t >= 2 && t <= 4) wide = true;
            }
            num = (uint32_t)(p * 100 + (wide ? 30000 : 29000) + addr);
        } else {
            num = (uint32_t)(p * 100 + 200 + addr);
        }
    }
    Bdpt_decode_num(bp, kind, num);
}

// Works for output kinds, where the address is also the point number. Kind 255 keeps just the
// address in an otherwise invalid record. The map entry is taken as it stands, without the
// comparison Bdpt_decode_num makes.
void Bdpt_from_index(Bdpt* bp, int kind, int addr) {
    Bdpt_invalid(bp);
    if (kind == 255) {
        bp->addr = (uint8_t)addr;
        return;
    }
    if (kind < 0 || kind > 16 || Bp_kind[kind].bp_class != BPC_OCTL || addr < 1 || addr > Bp_kind[kind].max_addr) return;
    bp->kind = bp->ekind = (uint8_t)kind;
    bp->addr = (uint8_t)addr;
    bp->num = (uint16_t)addr;
    bp->bpidx = (uint8_t)Map_index(Bp_kind[kind].pnum[4], addr - 1);
}

void Bdpt_addr_text(Bdpt* bp) {
    char* t = bp->text;
    const size_t sz = sizeof bp->text;
    int A = bp->addr;
    const int ek = bp->ekind;
    // Only these forms print more than two address digits; elsewhere a larger address is shown as
    // 0.
    if (A > 99 && !(ek == 16 || ek == 21 || ek == 71 || ek == 121)) A = 0;
    if (ek == 20 || ek == 70) {
        const int m = bp->module > 9 ? 0 : bp->module;
        int p = Bdpt_point_on_board(bp->module, bp->point);
        if (bp->point == 0) p = 0;
        if (ek == 70 && p > 9) p = 0;
        // Address 5, module 3, position 12 prints "05-3.4". A missing point cuts the text to
        // "05-3.", and a missing module leaves "05- .".
        std::snprintf(t, sz, "%02d-%d.%d", A, m, p);
        if (A != 0 && m == 0) {
            t[3] = ' ';
            t[5] = 0;
        } else if (p == 0) {
            t[5] = 0;
        }
    } else if (ek == 21 || ek == 71 || ek == 121) {
        int a = bp->addr;
        if (ek != 21) a = a + (bp->module > 10 ? 200 : 0);
        if (a > 999) a = 0;
        const int p = bp->point ? Bdpt_point_on_board(bp->module, bp->point) : 0;
        if (p > 9) {
            // Two-digit points occur on module 11: address 7, position 13 prints "007:13". Without
            // a point the text ends after the colon.
            std::snprintf(t, sz, "%03d:%02d", a, p);
        } else {
            std::snprintf(t, sz, "%03d:%d", a, p);
            if (p == 0 && a != 0) t[4] = 0;
        }
    } else if (ek == 22) {
        std::snprintf(t, sz, "%-2.2s-%02d", Get_phrase(FPH_Ca), bp->point);
    } else if (ek <= 16 && Bdpt_kind_class(ek) == BPC_OCTL) {
        std::snprintf(t, sz, "%3d", ek == 16 ? (int)bp->addr : A);
    } else {
        const int style = Db_peek(DB_PN(ecio_legacy_iotype), 0);
        if (A == 0 && style != 1) {
            std::snprintf(t, sz, "00-0.0");
        } else if (style != 1) {
            const int p = bp->point > 9 ? 0 : bp->point;
            std::snprintf(t, sz, "%02d-%d", A, p);
            if (p == 0) t[3] = 0;
        } else {
            int board, chan;
            if (bp->module >= 100) {
                board = A;
                chan = bp->module - 100;
            } else {
                // Sixteen channels share a board digit: address 20 is board 2, channel 4, so point
                // 3 prints "204-3", or "204-03" when wide. Address 16 stays on board 1 and shows
                // channel 0.
                board = (A + 15) / 16;
                chan = A % 16;
            }
            if (board > 9) board = 0;
            if (chan > 99) chan = 0;
            const int digits = bp->wide ? 2 : 1;
            std::snprintf(t, sz, "%d%02d-%0*d", board, chan, digits, bp->point % (bp->wide ? 100 : 10));
            if (bp->point == 0) t[4 + (digits == 2 ? 1 : 0)] = 0;
        }
    }
}

int (Db_get_bdpt)(Bdpt* bp, int pnum, ...) {
    Db_word work[DB_WORK_WORDS];
    // Starts at 0 so that a read that stores nothing leaves an index Bdpt_decode rejects, giving
    // an invalid record beside the error code.
    uint8_t n = 0;
    va_list ap;
    va_start(ap, pnum);
    const int rc = Db_get_core(OP_Db_get, 0, &n, pnum, &ap, work);
    va_end(ap);
    const int pidx = Db_pidx(pnum);
    const int kind = pidx >= 0 ? Parm_defs[pidx].bp_kind : 255;
    Bdpt_decode(bp, kind, n);
    if (kind > 16) bp->kind = 255;
    return rc;
}

uint8_t (Db_checkbp)(int pnum, ...) {
    Db_word work[DB_WORK_WORDS];
    uint8_t n = 0;
    va_list ap;
    va_start(ap, pnum);
    const int rc = Db_get_core(OP_Db_get, 0, &n, pnum, &ap, work);
    va_end(ap);
    if (rc != AOK || n == 0) return 0;
    const int pidx = Db_pidx(pnum);
    const int kind = pidx >= 0 ? Parm_defs[pidx].bp_kind : 255;
    if (kind > 16) return 0;
    const int32_t num = Db_peek(Bp_kind[kind].pnum[0], n - 1);
    // An index alone is not enough: an allocated point without an address also answers 0.
    return (num != 0 && num != BP_NOT_ALLOCATED) ? n : 0;
}

// Kinds 5, 12 and 15 take the name of the unit they are assigned to. Whatever leaves the text
// empty, including an unassigned unit, falls back to the point's own name. The copies made here
// write up to 32 bytes with the NUL.
void Bdpt_device_name(char* text, int kind, int n) {
    text[0] = 0;
    if (kind < 0 || kind > 16 || n < 1) return;
    int ah_pnum = 0;
    if (kind == 5) ah_pnum = DB_PN(octl_rtc_ah_num);
    else if (kind == 12) ah_pnum = DB_PN(hvac_ct_ah_num);
    else if (kind == 15) ah_pnum = DB_PN(hvcr_ah_num);
    if (ah_pnum > 0) {
        const int ah = Db_getval(ah_pnum, BPINDEX, n);
        if (ah >= 1) Db_gets(text, DB_PN(hvac_unit_name), ah);
    } else if (kind == 16) {
        char buf[64];
        // Section 1 of the controller's description.
        if (Db_gets(buf, DB_PN(octl_description), BPINDEX, n, 1) == AOK) std::snprintf(text, 32, "%.31s", buf);
    }
    if (text[0] == 0) {
        char buf[64];
        if (Db_gets(buf, Bp_kind[kind].pnum[3], BPINDEX, n) == AOK) std::snprintf(text, 32, "%.31s", buf);
    }
}

// ---- Points by tag ---------------------------------------------------------------------------

namespace {
struct Bp_sort_key {
    int32_t addr_key;
    char tag[DB_REQ_TEXT];
    char name[DB_REQ_TEXT];
};

void Sort_key(Bp_sort_key* k, int kind, int n) {
    Db_gets(k->tag, Bp_kind[kind].pnum[1], BPINDEX, n);
    Db_gets(k->name, Bp_kind[kind].pnum[3], BPINDEX, n);
    Bdpt bp;
    Bdpt_decode(&bp, kind, n);
    if (bp.num == 0 || bp.ekind == 255) {
        // Places points without an address behind addressed ones of sort rank up to 9, whose keys
        // stay below this value.
        k->addr_key = 99999999;
    } else {
        const int rank = Bp_kind[bp.ekind <= 22 ? bp.ekind : kind].sort_rank;
        // Decimal fields order by rank, then address, module and point: address 5, module 3, point
        // 12 adds 50312 to the rank's share.
        k->addr_key = rank * 10000000 + bp.addr * 10000 + bp.module * 100 + bp.point;
    }
}

bool Sorts_after(const Bp_sort_key& a, const Bp_sort_key& b, bool by_addr) {
    if (by_addr && a.addr_key != b.addr_key) return a.addr_key > b.addr_key;
    const int c = std::strcmp(a.tag, b.tag);
    if (c != 0) return c > 0;
    return std::strcmp(a.name, b.name) > 0;
}
}  // namespace

// Fills list[0] with the count and the following bytes with point indexes, so the list may need
// 256 bytes. A leading '#' keeps only addressed points; "#|AH|RK" then selects tags containing AH
// or RK, case-sensitively. A null format or a pattern without alternatives matches every allocated
// point. On an error the list is empty.
int Db_getbp(uint8_t* list, int kind, const char* fmt, ...) {
    list[0] = 0;
    char pattern[128] = "";
    int rc = AOK;
    if (kind < 0 || kind > 16) {
        rc = PNUM;
    } else if (fmt) {
        va_list ap;
        va_start(ap, fmt);
        const int len = std::vsnprintf(pattern, sizeof pattern, fmt, ap);
        va_end(ap);
        if (len > 100) rc = DIM;
    }
    if (rc != AOK) {
        const int32_t idx[3] = {0, 0, 0};
        const int tagp = (kind >= 0 && kind <= 16) ? Bp_kind[kind].pnum[1] : kind;
        Db_record_error(tagp, Db_pidx(tagp), -1, rc, OP_Db_getbp, idx);
        Db_last_status = rc;
        if (Db_read_trace && Debug_skip_count(50))
            Debug_printf("ERROR(%s): %-32.32s %s(%d, \"%s\") =\n", Db_result_name[rc],
                         Db_pidx(tagp) >= 0 ? Db_parm_name(Db_pidx(tagp)) : "?", Db_op[OP_Db_getbp].name, kind, pattern);
        return rc;
    }
    const char* p = pattern;
    bool addressed_only = false;
    if (*p == '#') { addressed_only = true; p++; }
    if (*p == '|') p++;
    // Alternatives split at '|'; empty ones are ignored.
    char alts[8][104];
    int nalt = 0;
    while (*p && nalt < 8) {
        const char* bar = std::strchr(p, '|');
        const size_t l = bar ? (size_t)(bar - p) : std::strlen(p);
        if (l > 0 && l < sizeof alts[0]) {
            std::memcpy(alts[nalt], p, l);
            alts[nalt][l] = 0;
            nalt++;
        }
        if (!bar) break;
        p = bar + 1;
    }
    const int points = Bdpt_class_points(Bp_kind[kind].bp_class);
    int count = 0;
    // The count is kept in one byte, hence the stop at 255.
    for (int n = 1; n <= points && count < 255; n++) {
        const int32_t num = Db_peek(Bp_kind[kind].pnum[0], n - 1);
        if (num == BP_NOT_ALLOCATED || (addressed_only && num == 0)) continue;
        bool match = nalt == 0;
        if (!match) {
            char tag[DB_REQ_TEXT];
            Db_gets(tag, Bp_kind[kind].pnum[1], BPINDEX, n);
            for (int i = 0; i < nalt && !match; i++) match = std::strstr(tag, alts[i]) != nullptr;
        }
        if (match) list[1 + count++] = (uint8_t)n;
    }
    list[0] = (uint8_t)count;
    if (count > 1) {
        const bool by_addr = Db_peek(DB_PN(dbsy_bp_sort), 0) != 0;
        // Taken per call: as a thread-local table it was cleared for every thread the program
        // starts (the web server's workers), 33 KB each.
        std::vector<Bp_sort_key> keys((size_t)count);
        for (int i = 0; i < count; i++) Sort_key(&keys[i], kind, list[1 + i]);
        // Simple exchange sort, keys moved along with the list.
        for (int i = 0; i < count - 1; i++)
            for (int j = i + 1; j < count; j++)
                if (Sorts_after(keys[i], keys[j], by_addr)) {
                    // Keys and list entries must move together, since keys[i] describes list[1 +
                    // i].
                    std::swap(keys[i], keys[j]);
                    std::swap(list[1 + i], list[1 + j]);
                }
    }
    Db_last_status = AOK;
    return AOK;
}

// Write action of the point-number lists (dbsy_digi_oi_bdpt_num ... dbsy_octl_gn_bdpt_num): keeps
// the allocation table dbsy_nclass_ntype in step.  Entry n of the list's class holds the list's
// kind while the list has n allocated (0 or an address) and 255 (free) once the list marks n not
// allocated; the allocation of a board point searches that table, so a point handed out once is
// not handed out again until it is freed.
int Act_dbsy_bdpt_num(Db_store_req* r) {
    const Parm_def& d = Parm_defs[r->pidx];
    const int n = r->dimlist[d.dim_kind[0]];
    const int nt = DB_PN(dbsy_nclass_ntype);
    const int np = Db_pidx(nt);
    if (np < 0 || d.bp_class > BPC_OCTL || d.bp_kind > 16) return AOK;
    const int row = Db_dim_size(Parm_defs[np], 1);
    if (n < 1 || n > row) return AOK;
    // The table has one row per class, with point n at column n - 1.
    const int32_t elem = d.bp_class * row + n - 1;
    if ((uint32_t)r->new_value != BP_NOT_ALLOCATED) Db_poke(nt, elem, d.bp_kind);
    else if ((Db_peek(nt, elem) & 0xff) == d.bp_kind) Db_poke(nt, elem, 255);
    return AOK;
}
