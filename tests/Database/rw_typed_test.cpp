// The typed entries (index words, DIMLIST and a Dimlist, BPINDEX and a point, a reference holder
// and its indexes, as the call sites write them) answer exactly as the same call through the forms
// with argument lists: value, status, error statistics, stored bytes and queued global puts, for
// a parameter of every kind of row, at the ends of its dimensions and just outside them.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Database/DB-RW-INT.h"
#include "rw_fixture.h"

namespace {
struct Queued {
    int pidx, n;
    int32_t w[4];
    bool operator==(const Queued& o) const {
        return pidx == o.pidx && n == o.n && w[0] == o.w[0] && w[1] == o.w[1] && w[2] == o.w[2] && w[3] == o.w[3];
    }
};
std::vector<Queued> queued;
void Record(const void*, int pidx, int n, int32_t w1, int32_t w2, int32_t w3, int32_t w4) {
    queued.push_back({pidx, n, {w1, w2, w3, w4}});
}

// The whole database, to write the same thing twice from the same start. The copy is kept and
// filled again (a fresh copy of several megabytes a check is what made this test slow).
struct Image {
    std::vector<uint8_t> s = std::vector<uint8_t>(SRAM_SIZE), r = std::vector<uint8_t>(Db_ram_size);
    void Take() {
        std::memcpy(s.data(), sram, SRAM_SIZE);
        std::memcpy(r.data(), Db_ram, Db_ram_size);
    }
    void Put() const {
        std::memcpy(sram, s.data(), SRAM_SIZE);
        std::memcpy(Db_ram, r.data(), Db_ram_size);
    }
    // True when the database holds what the copy holds.
    bool Same() const { return std::memcmp(sram, s.data(), SRAM_SIZE) == 0 && std::memcmp(Db_ram, r.data(), Db_ram_size) == 0; }
};

// Calls f(words...) with the n words at w as ints (n <= 4).
template <class F> auto With_words(int n, const int32_t* w, F f) {
    switch (n) {
    case 0: return f();
    case 1: return f(w[0]);
    case 2: return f(w[0], w[1]);
    case 3: return f(w[0], w[1], w[2]);
    default: return f(w[0], w[1], w[2], w[3]);
    }
}

// The word sets of a parameter: its first element, its last, every index one past its end, the
// last index at 0; a board-point array through BPINDEX (points 1, the last, 0 and one past it).
std::vector<std::vector<int32_t>> Addresses(const Parm_def& d) {
    std::vector<std::vector<int32_t>> out;
    const bool bp = d.bp_role == BPR_ARRAY;
    // A board-point array without dimensions (a spare row) has no element a point could name.
    if (bp && d.ndims == 0) return out;
    for (int where = 0; where < 4; where++) {
        std::vector<int32_t> w;
        if (bp) w.push_back(BPINDEX);
        for (int i = 0; i < d.ndims; i++) {
            const int size = Dim_kind[d.dim_kind[i]].size;
            int32_t x = where == 0 ? 1 : where == 1 ? size : where == 2 ? size + 1 : size;
            if (i == d.ndims - 1 && where == 3) x = 0;
            w.push_back(x);
        }
        if (w.size() <= 4) out.push_back(w);
    }
    return out;
}

// The parameters that stand for all: the first and the last number parameter of each kind of row
// the engines and the typed paths tell apart (storage class and width, dimensions, board-point role
// and kind, image or working storage; for writes also the post-write copy, class L, the write
// action, and limits in order, crossed or unbounded). Every parameter of a kind takes the same
// path: reading and writing them all adds time, not faults found.
std::vector<int> Representatives(bool writes) {
    using Key = std::tuple<int, int, int, int, int, int, int, int, int, int>;
    std::map<Key, std::pair<int, int>> first_last;
    for (int pidx = 0; pidx < NUM_PARMS; pidx++) {
        const Parm_def& d = Parm_defs[pidx];
        if (d.base_kind > BK_INT) continue;
        // Two dimensions of one kind (a square table) or of different kinds.
        const int dims = d.ndims >= 2 && d.dim_kind[0] == d.dim_kind[1];
        const int limits = !writes ? 0 : d.min > d.max ? 1 : d.max == INT32_MAX ? 2 : 3;
        const int flags = !writes ? 0 : (d.attr_flags & (AF_m | AF_F)) | (d.class_flags & CF_L) << 8;
        const Key k{d.base_kind, d.elem_size, d.ndims, dims, d.bp_role, d.bp_kind == BPK_ANY,
                    Db_parm_in_image(d), limits, flags, writes && d.write_action};
        auto [it, fresh] = first_last.try_emplace(k, pidx, pidx);
        if (!fresh) it->second.second = pidx;
    }
    std::vector<int> out;
    for (const auto& [k, fl] : first_last) {
        out.push_back(fl.first);
        if (fl.second != fl.first) out.push_back(fl.second);
    }
    return out;
}

class RwTyped : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        queued.clear();
        hook_was = Db_global_put_hook;
        Db_global_put_hook = Record;
        // The word sets include addresses of the wrong length on purpose (both forms must answer
        // them alike): the count check keeps quiet here.
        report_was = Db_address_words_report;
        Db_address_words_report = [](const char*) {};
        // Another controller to tell, so that global puts queue their changes.
        Db_putval(2, syst_num_of_connected_units);
    }
    void TearDown() override {
        Db_global_put_hook = hook_was;
        Db_address_words_report = report_was;
        DbTest::TearDown();
    }
    // Analog point 4 allocated with an address, point 5 allocated without one, point 6 free;
    // points 1..8 hold 1.5, 3.0, ... 12.0.
    static void Allocate_points() {
        Db_putval(1202, dbsy_anlg_si_bdpt_num, BPINDEX, 4);
        Db_putval(0, dbsy_anlg_si_bdpt_num, BPINDEX, 5);
        Db_putval(BP_NOT_ALLOCATED, dbsy_anlg_si_bdpt_num, BPINDEX, 6);
        for (int p = 1; p <= 8; p++) Db_putfval(p * 1.5, anlg_current_value, BPINDEX, p);
    }
    void (*hook_was)(const void*, int, int, int32_t, int32_t, int32_t, int32_t) = nullptr;
    void (*report_was)(const char*) = nullptr;
};
}  // namespace

TEST_F(RwTyped, ReadsMatchTheFormsWithArgumentLists) {
    int checked = 0;
    for (int pidx : Representatives(false)) {
        const Parm_def& d = Parm_defs[pidx];
        const int n = Db_elem_count(d);
        Db_raw_put(pidx, n - 1, d.base_kind == BK_BYTE ? 201 : -1234);
        Db_raw_put(pidx, 0, d.base_kind == BK_BYTE ? 7 : 1234);
        for (const std::vector<int32_t>& w : Addresses(d)) {
            const int k = (int)w.size();
            const int32_t errors = Stat(erro_total_count);
            const int32_t v = With_words(k, w.data(), [&](auto... a) { return Db_getval(d.pnum, a...); });
            const int status = Db_last_status;
            const int32_t typed_errors = Stat(erro_total_count) - errors;
            EXPECT_EQ(v, With_words(k, w.data(), [&](auto... a) { return Db_getval_va(d.pnum, a...); })) << d.pnum;
            EXPECT_EQ(status, Db_last_status) << d.pnum;
            EXPECT_EQ(typed_errors, Stat(erro_total_count) - errors - typed_errors) << d.pnum;
            const float f = With_words(k, w.data(), [&](auto... a) { return Db_getfval(d.pnum, a...); });
            const int f_status = Db_last_status;
            EXPECT_EQ(f, With_words(k, w.data(), [&](auto... a) { return Db_getfval_va(d.pnum, a...); })) << d.pnum;
            EXPECT_EQ(f_status, Db_last_status) << d.pnum;
            checked++;
        }
    }
    EXPECT_GT(checked, 300);
}

// Points read through reference holders, by index and through a Dimlist, and the allocated and
// configured reads of an allocated, an unaddressed, an unallocated and a missing point.
TEST_F(RwTyped, BoardPointReadsThroughHoldersMatch) {
    Allocate_points();
    Dimlist dl = {};
    for (int holds : {4, 5, 6, 0, 255}) {
        Db_raw_put(Db_pidx(rfsg_sctn_psi), 2, holds);   // suction group 3
        dl[DK_SG] = 3;
        for (int g : {3, 13}) {
            SCOPED_TRACE(::testing::Message() << "point " << holds << " group " << g);
            float a = -1, b = -1;
            const int32_t errors = Stat(erro_total_count);
            const int ra = Db_cgetf(&a, anlg_current_value, rfsg_sctn_psi, g);
            const int sa = Db_last_status;
            const int32_t ea = Stat(erro_total_count) - errors;
            const int rb = Db_cgetf_va(&b, anlg_current_value, rfsg_sctn_psi, g);
            EXPECT_EQ(ra, rb);
            EXPECT_EQ(a, b);
            EXPECT_EQ(sa, Db_last_status);
            EXPECT_EQ(ea, Stat(erro_total_count) - errors - ea);
            uint8_t c = 9, e = 9;
            EXPECT_EQ(Db_agetb(&c, anlg_current_value, rfsg_sctn_psi, g),
                      Db_agetb_va(&e, anlg_current_value, rfsg_sctn_psi, g));
            EXPECT_EQ(c, e);
            int32_t i = -1, j = -1;
            EXPECT_EQ(Db_ageti(&i, anlg_current_value, BPINDEX, holds), Db_ageti_va(&i, anlg_current_value, BPINDEX, holds));
            EXPECT_EQ(Db_ageti(&j, anlg_current_value, BPINDEX, holds), Db_ageti_va(&j, anlg_current_value, BPINDEX, holds));
            EXPECT_EQ(i, j);
            EXPECT_EQ(Db_getfval(anlg_current_value, rfsg_sctn_psi, g), Db_getfval_va(anlg_current_value, rfsg_sctn_psi, g));
            dl[DK_SG] = g;
            a = b = -1;
            EXPECT_EQ(Db_cgetf(&a, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl),
                      Db_cgetf_va(&b, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl));
            EXPECT_EQ(a, b);
        }
    }
    // A holder of the other class, and an allocated point read as a value it does not fit.
    Db_raw_put(Db_pidx(rfsg_sctn_psi), 2, 4);
    float a = 0, b = 0;
    EXPECT_EQ(Db_cgetf(&a, digi_current_value, rfsg_sctn_psi, 3), Db_cgetf_va(&b, digi_current_value, rfsg_sctn_psi, 3));
    EXPECT_EQ(BPPNUM, Db_last_status);
    Db_putfval(300.0, anlg_current_value, BPINDEX, 4);
    uint8_t x = 0, y = 0;
    EXPECT_EQ(Db_cgetb(&x, anlg_current_value, rfsg_sctn_psi, 3), Db_cgetb_va(&y, anlg_current_value, rfsg_sctn_psi, 3));
    EXPECT_EQ(TYPE, Db_last_status);
    EXPECT_EQ(x, y);
}

// Reads of a point through a holder addressed by DIMLIST and a Dimlist (the control passes' way of
// naming the point of the current object), and the configured-point check through it: the same
// value, status and error statistics as the forms with argument lists, for a configured point, an
// unaddressed, an unallocated and a missing point, a holder index outside its dimension, and a
// holder whose value no point has; and the traces still printed: of a monitored holder, and of a
// failed allocated read.
TEST_F(RwTyped, HolderDimlistReadsAndPointChecksMatch) {
    Allocate_points();
    Dimlist dl = {};
    for (int holds : {4, 5, 6, 0, 255}) {
        Db_raw_put(Db_pidx(rfsg_sctn_psi), 2, holds);   // suction group 3
        for (int g : {3, 0, 13}) {
            SCOPED_TRACE(::testing::Message() << "point " << holds << " group " << g);
            dl[DK_SG] = g;
            const int32_t errors = Stat(erro_total_count);
            const int32_t v = Db_getval(anlg_current_value, rfsg_sctn_psi, DIMLIST, dl);
            const int sv = Db_last_status;
            const float f = Db_getfval(anlg_current_value, rfsg_sctn_psi, DIMLIST, dl);
            const int sf = Db_last_status;
            const uint8_t c = Db_checkbp_dl(rfsg_sctn_psi, DIMLIST, dl);
            const int sc = Db_last_status;
            float cf = -1;
            const int rcf = Db_cgetf(&cf, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl);
            const int scf = Db_last_status;
            uint8_t ab = 9;
            const int rab = Db_agetb(&ab, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl);
            const int sab = Db_last_status;
            const int32_t typed_errors = Stat(erro_total_count) - errors;
            float cf_va = -1;
            EXPECT_EQ(rcf, Db_cgetf_va(&cf_va, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl));
            EXPECT_EQ(cf, cf_va);
            EXPECT_EQ(scf, Db_last_status);
            uint8_t ab_va = 9;
            EXPECT_EQ(rab, Db_agetb_va(&ab_va, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl));
            EXPECT_EQ(ab, ab_va);
            EXPECT_EQ(sab, Db_last_status);
            EXPECT_EQ(v, Db_getval_va(anlg_current_value, rfsg_sctn_psi, DIMLIST, dl));
            EXPECT_EQ(sv, Db_last_status);
            EXPECT_EQ(f, Db_getfval_va(anlg_current_value, rfsg_sctn_psi, DIMLIST, dl));
            EXPECT_EQ(sf, Db_last_status);
            EXPECT_EQ(c, Db_checkbp(rfsg_sctn_psi, DIMLIST, dl));
            EXPECT_EQ(sc, Db_last_status);
            EXPECT_EQ(typed_errors, Stat(erro_total_count) - errors - typed_errors);
        }
    }
    // A configured point, its holder monitored while reads are traced: the check prints the trace
    // the full path prints.
    Db_raw_put(Db_pidx(rfsg_sctn_psi), 2, 4);
    dl[DK_SG] = 3;
    EXPECT_EQ(4, Db_checkbp_dl(rfsg_sctn_psi, DIMLIST, dl));
    Db_putval(60, syst_param_monitor_level, Db_pidx(rfsg_sctn_psi) + 1);
    Db_read_trace = 1;
    Set_debug_level(100);
    Port_set_diag_sink(Diag_capture);
    std::string traced[2];
    uint8_t answer[2];
    for (int full : {0, 1}) {
        Diag_text().clear();
        answer[full] = full ? Db_checkbp(rfsg_sctn_psi, DIMLIST, dl) : Db_checkbp_dl(rfsg_sctn_psi, DIMLIST, dl);
        traced[full] = Diag_text();
    }
    // A holder that names no point, read by the configured read while reads are traced, the array
    // monitored and not: the same trace as the full path's (none when not monitored).
    Db_raw_put(Db_pidx(rfsg_sctn_psi), 2, 0);
    for (int level : {0, 60}) {
        Db_putval(level, syst_param_monitor_level, Db_pidx(anlg_current_value) + 1);
        std::string failed[2];
        for (int full : {0, 1}) {
            Diag_text().clear();
            float v = -1;
            EXPECT_EQ(0, full ? Db_cgetf_va(&v, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl)
                              : Db_cgetf(&v, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl));
            EXPECT_EQ(BPALLO, Db_last_status);
            failed[full] = Diag_text();
        }
        EXPECT_EQ(level == 0, failed[1].empty()) << failed[1];
        EXPECT_EQ(failed[1], failed[0]);
    }
    Port_set_diag_sink(nullptr);
    Set_debug_level(0);
    Db_read_trace = 0;
    EXPECT_EQ(4, answer[0]);
    EXPECT_EQ(answer[1], answer[0]);
    EXPECT_NE(std::string::npos, traced[1].find("Db_get(1803")) << traced[1];
    EXPECT_EQ(traced[1], traced[0]);
}

// Writes of the typed forms and of the forms with argument lists, each from the same start: the
// same status, the same stored bytes and the same queued global puts, for a parameter of every
// kind without a write action (the board-point arrays through BPINDEX), a value inside the limits, one
// outside them, and a watched parameter's change count.
TEST_F(RwTyped, WritesMatchTheFormsWithArgumentLists) {
    int checked = 0;
    int kinds = 0;
    Image start, typed;
    for (int pidx : Representatives(true)) {
        const Parm_def& d = Parm_defs[pidx];
        if (d.write_action || d.bp_role == BPR_REFS || d.pnum == syst_num_of_connected_units) continue;
        if (kinds++ % 2 == 0) Db_raw_put(Db_pidx(quik_prl), pidx, 5);   // watched
        start.Take();
        for (const std::vector<int32_t>& w : Addresses(d)) {
            const int32_t above = d.max < INT32_MAX ? d.max + 1 : d.min - 1;
            for (int32_t value : {d.min < INT32_MAX ? d.min + 1 : d.min, above, d.dflt}) {
                for (int global : {0, 1}) {
                    const int k = (int)w.size();
                    start.Put();
                    queued.clear();
                    const int rt = With_words(k, w.data(), [&](auto... a) {
                        return global ? Gl_putval(value, d.pnum, a...) : Db_putval(value, d.pnum, a...);
                    });
                    const int st = Db_last_status;
                    typed.Take();
                    const std::vector<Queued> tq = queued;
                    start.Put();
                    queued.clear();
                    const int rv = With_words(k, w.data(), [&](auto... a) {
                        return global ? Gl_putval_va(value, d.pnum, a...) : Db_putval_va(value, d.pnum, a...);
                    });
                    EXPECT_EQ(rt, rv) << d.pnum;
                    EXPECT_EQ(st, Db_last_status) << d.pnum;
                    EXPECT_TRUE(typed.Same()) << d.pnum << " " << value;
                    EXPECT_TRUE(tq == queued) << d.pnum << " " << value;
                    checked++;
                }
            }
        }
        start.Put();
        Db_raw_put(Db_pidx(quik_prl), pidx, 0);
    }
    EXPECT_GT(kinds, 40);
}

// What a write action saw, and what it answers.
struct Seen {
    int32_t pnum, pidx, changed, new_value, old_value, language;
    Dimlist dims;
    bool operator==(const Seen& o) const {
        return pnum == o.pnum && pidx == o.pidx && changed == o.changed && new_value == o.new_value &&
               old_value == o.old_value && language == o.language && std::memcmp(dims, o.dims, sizeof dims) == 0;
    }
};
std::vector<Seen> seen;
int action_answer = AOK;
int Seeing_action(Db_store_req* r) {
    Seen s{r->pnum, r->pidx, r->changed, r->new_value, r->old_value, r->language, {}};
    std::memcpy(s.dims, r->dimlist, sizeof s.dims);
    seen.push_back(s);
    // A local write of its own, as the actions make (it lands in the image both forms compare).
    Db_putval(r->new_value & 1, rfsg_point_count, 2);
    return action_answer;
}

// Board-point arrays with a write action, written through BPINDEX by the typed forms and by the
// forms with argument lists from the same start: the same result, status, stored bytes (an action
// that refuses has the old value put back), queued puts, error statistics, change count, and the
// same request handed to the action. The dictionary's own action and a test action that accepts
// or refuses.
TEST_F(RwTyped, BoardPointWritesWithActionsMatch) {
    int checked = 0;
    int kinds = 0;
    Image start, typed;
    for (int pidx : Representatives(true)) {
        const Parm_def& d = Parm_defs[pidx];
        if (d.bp_role != BPR_ARRAY || !d.write_action) continue;
        if (kinds++ % 2 == 0) Db_raw_put(Db_pidx(quik_prl), pidx, 5);   // watched
        for (int answer : {-1, int(AOK), int(BPALLO)}) {   // -1: the dictionary's own action
            Db_set_write_action(pidx, answer < 0 ? nullptr : Seeing_action);
            action_answer = answer;
            start.Take();
            for (const std::vector<int32_t>& w : Addresses(d)) {
                const int32_t above = d.max < INT32_MAX ? d.max + 1 : d.min - 1;
                for (int32_t value : {d.min < INT32_MAX ? d.min + 1 : d.min, above, d.dflt}) {
                    for (int global : {0, 1}) {
                        SCOPED_TRACE(::testing::Message() << d.pnum << " value " << value << " point " << w[1]
                                                          << " answer " << answer << " global " << global);
                        const int k = (int)w.size();
                        start.Put();
                        queued.clear();
                        seen.clear();
                        const int32_t errors = Stat(erro_total_count);
                        const int rt = With_words(k, w.data(), [&](auto... a) {
                            return global ? Gl_putval(value, d.pnum, a...) : Db_putval(value, d.pnum, a...);
                        });
                        const int st = Db_last_status;
                        typed.Take();
                        const std::vector<Queued> tq = queued;
                        const std::vector<Seen> ts = seen;
                        start.Put();
                        queued.clear();
                        seen.clear();
                        const int rv = With_words(k, w.data(), [&](auto... a) {
                            return global ? Gl_putval_va(value, d.pnum, a...) : Db_putval_va(value, d.pnum, a...);
                        });
                        EXPECT_EQ(rt, rv);
                        EXPECT_EQ(st, Db_last_status);
                        EXPECT_TRUE(typed.Same());
                        EXPECT_TRUE(tq == queued);
                        EXPECT_TRUE(ts == seen);
                        if (answer == BPALLO && !seen.empty()) {
                            EXPECT_GT(Stat(erro_total_count), errors);
                        }
                        // A float write of the same element.
                        start.Put();
                        queued.clear();
                        const double f = value / 10.0 + 0.04;
                        const int ft = With_words(k, w.data(), [&](auto... a) { return Gl_putfval(f, d.pnum, a...); });
                        typed.Take();
                        const std::vector<Queued> fq = queued;
                        start.Put();
                        queued.clear();
                        EXPECT_EQ(ft, With_words(k, w.data(), [&](auto... a) { return Gl_putfval_va(f, d.pnum, a...); }));
                        EXPECT_TRUE(typed.Same());
                        EXPECT_TRUE(fq == queued);
                        checked++;
                    }
                }
            }
            start.Put();
        }
        Db_set_write_action(pidx, nullptr);
        Db_raw_put(Db_pidx(quik_prl), pidx, 0);
    }
    EXPECT_GT(kinds, 2);
    EXPECT_GT(checked, 100);
}

// Float writes narrow the value to float first and round it as the store handlers do, tenths
// half away from zero; a value that is not a number is refused.
TEST_F(RwTyped, FloatWritesMatch) {
    Image start, typed;
    start.Take();
    for (double v : {12.34, -12.35, 0.05, -0.05, 249.99, 250.04, 1e12, -1e12, 0.0 / 0.0}) {
        for (int pnum : {int(rfsg_plus_mult), int(rfsg_point_count), int(rfsg_last_cutout_time)}) {
            start.Put();
            const int rt = Gl_putfval(v, pnum, 4);
            typed.Take();
            start.Put();
            EXPECT_EQ(rt, Gl_putfval_va(v, pnum, 4)) << pnum << " " << v;
            EXPECT_TRUE(typed.Same()) << pnum << " " << v;
        }
    }
}

// Float writes through DIMLIST and a Dimlist, local and global, inside the dimension and outside
// it: the same result, status, stored bytes, queued puts and error statistics as the forms with
// argument lists, and a watched parameter's change counted alike.
TEST_F(RwTyped, FloatDimlistWritesMatch) {
    Image start, typed;
    for (int watched : {0, 1}) {
        Db_raw_put(Db_pidx(quik_prl), Db_pidx(rfsg_plus_mult), watched ? 5 : 0);
        start.Take();
        for (double v : {12.34, -0.05, 250.04, 1e12, 0.0 / 0.0}) {
            for (int pnum : {int(rfsg_plus_mult), int(rfsg_point_count), int(rfsg_last_cutout_time)}) {
                for (int g : {4, 12, 13}) {
                    for (int global : {0, 1}) {
                        SCOPED_TRACE(::testing::Message() << pnum << " " << v << " group " << g << " global " << global);
                        Dimlist dl = {};
                        dl[DK_SG] = g;
                        start.Put();
                        queued.clear();
                        const int32_t errors = Stat(erro_total_count);
                        const int rt = global ? Gl_putfval(v, pnum, DIMLIST, dl) : Db_putfval(v, pnum, DIMLIST, dl);
                        const int st = Db_last_status;
                        const int32_t te = Stat(erro_total_count) - errors;
                        typed.Take();
                        const std::vector<Queued> tq = queued;
                        start.Put();
                        queued.clear();
                        const int rv = global ? Gl_putfval_va(v, pnum, DIMLIST, dl) : Db_putfval_va(v, pnum, DIMLIST, dl);
                        EXPECT_EQ(rt, rv);
                        EXPECT_EQ(st, Db_last_status);
                        EXPECT_EQ(te, Stat(erro_total_count) - errors);
                        EXPECT_TRUE(typed.Same());
                        EXPECT_TRUE(tq == queued);
                    }
                }
            }
        }
        start.Put();
    }
    Db_raw_put(Db_pidx(quik_prl), Db_pidx(rfsg_plus_mult), 0);
}
