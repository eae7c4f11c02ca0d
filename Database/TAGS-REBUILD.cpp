// TAGS-REBUILD.cpp -- tables derived from the board-point configuration, rebuilt whole under the
// database lock: the index held by each referencing element, the per-point setting copies, the
// tag texts, the address maps, allocation tables, point information and point list, the counts of
// points and boards, and the module list.
//
// Every table is a database parameter; every store is bounds-checked against the parameter's own
// dimensions, so a table whose shape differs from what the code expects loses entries, never
// memory.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"

namespace {

// A table parameter addressed by 0-based indexes.  Its storage stays where it is while the
// tables are rebuilt (under the database lock), so it is found once, with its storage class.
struct Tab {
    int pidx = -1;
    int D[3] = {1, 1, 1};
    int es = 0;
    int kind = 0;   // the storage class of a number, BK_BYTE for texts and records
    int n = 0;
    uint8_t* base = nullptr;
};

Tab Table(const char* name) {
    Tab t;
    const int pnum = Db_pnum_of_name(name);
    const int pidx = pnum > 0 ? Db_pidx(pnum) : -1;
    if (pidx < 0) return t;
    const Parm_def& d = Parm_defs[pidx];
    t.pidx = pidx;
    for (int k = 0; k < 3; k++) t.D[k] = Db_dim_size(d, k);
    t.es = d.elem_size;
    t.kind = d.base_kind > BK_INT ? (int)BK_BYTE : (int)d.base_kind;   // texts and records: their first byte
    t.n = (int)Db_elem_count(d);
    t.base = Db_storage_of(pidx);
    return t;
}

int Off(const Tab& t, int i, int j = 0, int k = 0) {
    if (t.pidx < 0 || i < 0 || j < 0 || k < 0 || i >= t.D[0] || j >= t.D[1] || k >= t.D[2]) return -1;
    return (i * t.D[1] + j) * t.D[2] + k;
}
int32_t Rebuild_get(const Tab& t, int i, int j = 0, int k = 0) {
    const int o = Off(t, i, j, k);
    return o < 0 ? 0 : Db_load_elem(t.base + (size_t)o * t.es, t.kind, t.es);
}
void Put(const Tab& t, int32_t v, int i, int j = 0, int k = 0) {
    const int o = Off(t, i, j, k);
    if (o >= 0) Db_store_elem(t.base + (size_t)o * t.es, t.kind, t.es, v);
}
void Fill(const Tab& t, uint8_t byte) {
    if (t.pidx >= 0) std::memset(t.base, byte, (size_t)t.n * t.es);
}
uint8_t* Rec(const Tab& t, int i, int j = 0) {
    const int o = Off(t, i, j);
    return o < 0 ? nullptr : t.base + (size_t)o * t.es;
}

const char* const kClassName[3] = {"anlg", "digi", "octl"};
int Class_points(int c) { return c == 2 ? BP_POINTS_OCTL : 255; }

// The tables that hold the back-references of the points of class c: parameter numbers and the
// three indexes, one element per point.  Looked up by name once per rebuild, not once per point.
struct Backref_tables {
    Tab pnum;
    Tab dim[3];
};
Backref_tables Backref_tables_of(int c) {
    char name[24];
    Backref_tables t;
    std::snprintf(name, sizeof name, "boot_%s_pnum", kClassName[c]);
    t.pnum = Table(name);
    for (int k = 0; k < 3; k++) {
        std::snprintf(name, sizeof name, "boot_%s_dim%d", kClassName[c], k + 1);
        t.dim[k] = Table(name);
    }
    return t;
}

// Back-reference of point n (1-based): parameter number and indexes.
struct Backref {
    int pnum;
    int d[3];
};
Backref Back_reference(const Backref_tables& t, int n) {
    Backref b{};
    b.pnum = Rebuild_get(t.pnum, n - 1);
    for (int k = 0; k < 3; k++) b.d[k] = Rebuild_get(t.dim[k], n - 1);
    return b;
}

// Element offset named by a back-reference in the parameter's row-major storage; -1 when the
// indexes do not name an element. Dimensions of the parameter beyond the given indexes take
// index 1 (a per-circuit owner's setting lands on the first case of a per-case target).
int Element_of(int pidx, const int d[3]) {
    const Parm_def& def = Parm_defs[pidx];
    const int s[3] = {Db_dim_size(def, 0), Db_dim_size(def, 1), Db_dim_size(def, 2)};
    int given = 0;
    while (given < 3 && d[given] != 0) given++;
    for (int k = 0; k < given; k++)
        if (d[k] < 1 || d[k] > s[k]) return -1;
    if (given == 0) return 0;
    int e = 0;
    for (int k = 0; k < 3 && (k < given || k < def.ndims); k++) e = e * s[k] + (k < given ? d[k] - 1 : 0);
    return e;
}

struct Special_owner {
    int cls;
    const char* owner;
    const char* copy[4];
    const char* target[4];
};
constexpr Special_owner kSpecial[] = {
    {0, "rfct_case_temp", {"boot_data_7161", "boot_data_7162", "boot_data_7173", "boot_data_7174"},
     {"almr_hi_case_temp", "almr_lo_case_temp", "almr_lo_case_dual", "almr_hi_case_dual"}},
    {0, "rfct_door_position", {"boot_data_7177"}, {"almr_box_door_position"}},
    {1, "rfct_box_door", {"boot_data_7176"}, {"almr_box_door_open"}},
    {2, "rf16_addr", {"boot_data_1455", "boot_data_1456"}, {"rf16_monitor_disc_b_enable", "rf16_monitor_disc_c_enable"}},
};

}  // namespace

// Label of a referencing element, as the kinds' tag lists hold it (17 bytes): the parameter's tag
// format filled with the indexes, else the tag code and index of each dimension that has a code
// ("RK01SG02" for a suction group, "RK01SG02CT05" for a circuit numbered across the site).
void Db_element_label(char* text, int pnum, int i1, int i2, int i3) {
    const int size = 17;
    text[0] = 0;
    const int pidx = Db_pidx(pnum);
    if (pidx < 0) return;
    const Parm_def& d = Parm_defs[pidx];
    if (d.bp_role == BPR_REFS && d.descriptor) {
        std::snprintf(text, size, static_cast<const char*>(d.descriptor), i1, i2, i3);
        return;
    }
    if (d.ndims == 0) return;
    const Dim_kind_rec& k0 = Dim_kind[d.dim_kind[0]];
    if (k0.tag[0] == 0) return;
    if (std::strcmp(k0.tag, "*") == 0 && d.dim_kind[0] == DK_SG) {
        Dimlist dl;
        std::memset(dl, 0, sizeof dl);
        dl[DK_SG] = i1;
        Set_rack_of_sctn_grp(dl);
        std::snprintf(text, size, "RK%02dSG%02d", dl[DK_RK], i1);
    } else if (std::strcmp(k0.tag, "*") == 0 && d.dim_kind[0] == DK_SC) {
        Dimlist dl;
        std::memset(dl, 0, sizeof dl);
        dl[DK_SC] = i1;
        Set_sctn_grp_of_circuit(dl);
        std::snprintf(text, size, "RK%02dSG%02dCT%02d", dl[DK_RK], dl[DK_SG], dl[DK_CT]);
    } else {
        std::snprintf(text, size, "%-2.2s%02d", k0.tag, i1);
    }
    const int idx[2] = {i2, i3};
    for (int i = 1; i < d.ndims && i < 3; i++) {
        const Dim_kind_rec& k = Dim_kind[d.dim_kind[i]];
        if (k.tag[0] == 0 || std::strcmp(k.tag, "*") == 0) continue;
        const size_t l = std::strlen(text);
        std::snprintf(text + l, size - l, "%-2.2s%02d", k.tag, idx[i - 1]);
    }
}

void Rebuild_bp_index(uint8_t tags) {
    Db_lock_all();
    const Backref_tables refs[3] = {Backref_tables_of(0), Backref_tables_of(1), Backref_tables_of(2)};
    // References.
    for (int c = 0; c < 3; c++)
        for (int n = 1; n <= Class_points(c); n++) {
            const Backref b = Back_reference(refs[c], n);
            const int pidx = b.pnum ? Db_pidx(b.pnum) : -1;
            if (pidx < 0) continue;
            const int e = Element_of(pidx, b.d);
            if (e >= 0 && e < Db_elem_count(Parm_defs[pidx])) Db_raw_put(pidx, e, n);
        }
    // Settings kept with the points of the special owners go back to their targets.
    for (const Special_owner& s : kSpecial) {
        const int owner = Db_pnum_of_name(s.owner);
        if (owner <= 0) continue;
        Tab copy[4];
        int target[4] = {-1, -1, -1, -1};
        for (int k = 0; k < 4 && s.copy[k]; k++) {
            copy[k] = Table(s.copy[k]);
            const int tp = Db_pnum_of_name(s.target[k]);
            target[k] = tp > 0 ? Db_pidx(tp) : -1;
        }
        for (int n = 1; n <= Class_points(s.cls); n++) {
            const Backref b = Back_reference(refs[s.cls], n);
            if (b.pnum != owner) continue;
            for (int k = 0; k < 4 && s.copy[k]; k++) {
                const int tpidx = target[k];
                if (copy[k].pidx < 0 || tpidx < 0) continue;
                const int e = Element_of(tpidx, b.d);
                if (e >= 0 && e < Db_elem_count(Parm_defs[tpidx])) Db_raw_put(tpidx, e, Rebuild_get(copy[k], n - 1));
            }
        }
    }
    if (tags) {
        for (int kind = 0; kind <= 16; kind++) {
            const int list = Db_pidx(Bp_kind[kind].pnum[0]);
            const int tag = Db_pidx(Bp_kind[kind].pnum[1]);
            if (list < 0) continue;
            const int c = Bp_kind[kind].bp_class;
            const int points = c <= 2 ? Class_points(c) : 0;
            for (int n = 1; n <= points && n <= Db_elem_count(Parm_defs[list]); n++) {
                const int32_t v = Db_raw_get(list, n - 1);
                if (v == BP_NOT_ALLOCATED) continue;
                const Backref b = Back_reference(refs[c], n);
                if (b.pnum == 0 && v == 0) {
                    Db_putval(BP_FREE, Bp_kind[kind].pnum[0], BPINDEX, n);
                    continue;
                }
                if (tag < 0 || n > Db_elem_count(Parm_defs[tag])) continue;
                const int es = Parm_defs[tag].elem_size;
                char text[32] = "";
                if (Db_pidx(b.pnum) >= 0) Db_element_label(text, b.pnum, b.d[0], b.d[1], b.d[2]);
                uint8_t* at = Db_storage(tag) + (size_t)(n - 1) * es;
                std::memset(at, 0, es);
                std::strncpy(reinterpret_cast<char*>(at), text, es - 1);
            }
        }
    }
    Db_unlock_all();
}

void Rebuild_bdpt_lists() {
    if (!dbparm.bNewDB) return;
    Db_lock_all();
    const Tab rco = Table("dbsy_rco_bp_index"), ctl = Table("dbsy_ctl_bp_index"), cal = Table("dbsy_cal_bp_index"),
              cal_type = Table("dbsy_cal_node_type"), ntype = Table("dbsy_nclass_ntype"),
              iotyp = Table("dbsy_nclass_iotyp"), info = Table("dbsy_point_info"), plist = Table("dbsy_point_list"),
              count = Table("dbsy_point_count"), count_mod = Table("dbsy_point_count_mod"),
              boards = Table("dbsy_board_count"), total = Table("dbsy_board_count_total"),
              modules = Table("dbsy_module_list"), dbcast = Table("digi_bcast"), abcast = Table("anlg_bcast"),
              mis_ro = Table("mis_ro"), mis_vo = Table("mis_vo"), on_sec = Table("dbsy_bpconfig_on_sec"),
              now = Table("syst_current_on_sec");
    for (int kind = 0; kind <= 16; kind++) {
        const int map = Db_pidx(Bp_kind[kind].pnum[4]);
        if (map >= 0) std::memset(Db_storage(map), 0, (size_t)Db_elem_count(Parm_defs[map]) * Parm_defs[map].elem_size);
    }
    for (const Tab* t : {&rco, &ctl, &cal, &boards, &total, &modules, &count, &count_mod, &plist, &info}) Fill(*t, 0);
    for (const Tab* t : {&cal_type, &ntype, &iotyp}) Fill(*t, 255);
    int npoints = 0, nmodules = 0;
    auto add_module = [&](int ek, int a, int m) {
        if (Off(modules, nmodules, 2) < 0) return;
        Put(modules, ek, nmodules, 0);
        Put(modules, a, nmodules, 1);
        Put(modules, m, nmodules, 2);
        nmodules++;
    };
    auto inc = [&](const Tab& t, int i, int j, int k) {
        const int32_t was = Rebuild_get(t, i, j, k);
        Put(t, was + 1, i, j, k);
        return was;
    };
    // The first relay-output (64) and variable-output (48) line that names each point, looked up
    // once rather than once per point.
    uint8_t ro_line[256] = {}, vo_line[256] = {};
    auto first_lines = [](const Tab& lines, int count, uint8_t* line_of) {
        for (int l = count; l >= 1; l--) {
            const int32_t n = Rebuild_get(lines, l - 1);
            if (n >= 1 && n <= 255) line_of[n] = (uint8_t)l;
        }
    };
    first_lines(mis_ro, 64, ro_line);
    first_lines(mis_vo, 48, vo_line);
    for (int i = 0; i <= 16; i++) {
        const int c = Bp_kind[i].bp_class;
        if (c > 2) continue;
        const int list = Db_pidx(Bp_kind[i].pnum[0]);
        const int map = Db_pidx(Bp_kind[i].pnum[4]);
        if (list < 0) continue;
        const int p = Bp_kind[i].per_addr;
        for (int n = 1; n <= Class_points(c) && n <= Db_elem_count(Parm_defs[list]); n++) {
            uint8_t* I = Rec(info, c, n - 1);
            if (!I) continue;
            const int32_t v = Db_raw_get(list, n - 1);
            if (v == BP_NOT_ALLOCATED) {
                I[0] = (uint8_t)Rebuild_get(ntype, c, n - 1);
                I[1] = (uint8_t)Rebuild_get(iotyp, c, n - 1);
                continue;
            }
            Put(ntype, i, c, n - 1);
            I[0] = (uint8_t)i;
            I[2] = (uint8_t)n;
            I[3] = (uint8_t)(i <= 1 ? Rebuild_get(dbcast, n - 1) : i == 2 ? Rebuild_get(abcast, n - 1) : 0);
            if (i == 1 && ro_line[n]) I[7] = (uint8_t)(96 + ro_line[n]);
            if (i == 3 && vo_line[n]) I[7] = (uint8_t)(160 + vo_line[n]);
            if (v == 0) {
                Put(iotyp, 255, c, n - 1);
                I[1] = 255;
                continue;
            }
            Bdpt bp;
            if (!Bdpt_decode_fields(&bp, i, (uint32_t)v)) {
                Put(iotyp, 255, c, n - 1);
                I[1] = 255;
                continue;
            }
            const int A = bp.addr, M = bp.module, P = bp.point, ek = bp.ekind;
            I[4] = (uint8_t)A;
            I[5] = (uint8_t)M;
            I[6] = (uint8_t)P;
            I[1] = (uint8_t)ek;
            Put(iotyp, ek, c, n - 1);
            uint8_t* L = Rec(plist, npoints);
            if (!L) continue;
            std::memcpy(L, I, 8);
            npoints++;
            const bool forming = !((i == 0 && Rebuild_get(dbcast, n - 1) == 2) || (i == 2 && Rebuild_get(abcast, n - 1) == 2));
            if (ek == 20) {
                Put(rco, n, A - 1, M - 1, P - 1);
                inc(count, 0, 20, A - 1);
                inc(count_mod, 0, M - 1, A - 1);
                if (forming) {
                    if (inc(count, 1, 20, A - 1) == 0) {
                        inc(boards, 20, 0, 0);
                        inc(total, 0, 0, 0);
                    }
                    if (inc(count_mod, 1, M - 1, A - 1) == 0) add_module(20, A, M);
                }
            } else if (ek == 21) {
                Put(ctl, n, A - 1, M - 10, P - 1);
                Put(count, 1, 0, 16, A - 1);
                inc(count, 0, 21, A - 1);
                inc(count_mod, 0, M - 1, A - 1);
                if (forming) {
                    Put(count, 1, 1, 16, A - 1);
                    if (inc(count, 1, 21, A - 1) == 0) {
                        inc(boards, 21, 0, 0);
                        inc(boards, 16, 0, 0);
                        inc(total, 0, 0, 0);
                        add_module(16, A, 10);
                    }
                    inc(count_mod, 1, M - 1, A - 1);
                }
            } else if (ek == 22) {
                Put(cal, n, P - 1);
                Put(cal_type, i, P - 1);
                inc(boards, 22, 0, 0);
                I[7] = (uint8_t)P;
                L[7] = (uint8_t)P;
            } else if (p == 0) {
                if (map >= 0 && A >= 1 && A <= Db_elem_count(Parm_defs[map])) Db_raw_put(map, A - 1, n);
                Put(count, 1, 0, i, A - 1);
                Put(count, 1, 1, i, A - 1);
                if (!(i == 16 && Rebuild_get(count, 1, 21, A - 1) > 0)) {
                    inc(boards, i, 0, 0);
                    inc(total, 0, 0, 0);
                    add_module(ek, A, 0);
                }
            } else {
                const int e = (A - 1) * p + P;
                if (map >= 0 && A >= 1 && P >= 1 && e >= 1 && e <= Db_elem_count(Parm_defs[map])) Db_raw_put(map, e - 1, n);
                inc(count, 0, i, A - 1);
                if (forming && inc(count, 1, i, A - 1) == 0) {
                    inc(boards, i, 0, 0);
                    inc(total, 0, 0, 0);
                    add_module(ek, A, 0);
                }
            }
        }
    }
    // Calculated points in use that drive no board point are listed after the points.
    const Tab units = Table("cal_formula_units"), style = Table("cal_formula_style");
    for (int P = 1; P <= CALC_POINTS; P++) {
        const int32_t u = Rebuild_get(units, P - 1);
        if (u == 0 || Rebuild_get(cal, P - 1) != 0) continue;
        Put(cal_type, Calc_token_kind(u), P - 1);
        inc(boards, 22, 0, 0);
        uint8_t* L = Rec(plist, npoints);
        if (!L) continue;
        const int32_t st = Rebuild_get(style, P - 1);
        std::memset(L, 0, 8);
        L[0] = Calc_token_kind(u);
        L[1] = 22;
        L[3] = (uint8_t)(st == '#' || st == '-' ? 2 : 0);
        L[6] = L[7] = (uint8_t)P;
        npoints++;
    }
    Put(on_sec, Rebuild_get(now, 0), 0);
    Db_unlock_all();
}

// Rebuild_bdpt_tables (the lists, then the calculation order) is in TAGS-CALC.cpp.
