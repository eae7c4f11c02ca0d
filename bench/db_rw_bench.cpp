// Database read and write engines: every call form the control code uses, each set beside a
// checked anchor of the same shape, interleaved in one run.
//
// Rows "BM_vs/<read|write>/<call>/<form>/<row>": the subject is the call as the control code writes
// it (the parameter a constant, the indexes read from memory); the anchor (its name is printed as
// the row's label) is a function that is not inlined, takes the same arguments and makes the
// checks the engine makes: every index against its dimension, a selector word, the board point
// against its class and, for a configured read, the point's entry in its kind's point-number list;
// a write checks the limits (the default always passes), stores, and tells a change, and where the
// parameter has a write action it fills a request of the write request's shape and hands it to a
// stand-in action out of line (the board-point rows write the value the point holds, as the control
// passes mostly do: the action then has nothing to do). Conversions are the same
// (tenths rounded half away from zero to whole units, or divided by ten to a float).
// Forms: idx0..idx3 (no word, one to three 1-based indexes), dimlist (DIMLIST and a Dimlist),
// bpindex (BPINDEX and a board point), holder (a reference holder and its index, then the board
// point it names: a configured read), holder-dimlist (the holder's indexes taken from a Dimlist:
// the point's value, or whether it is configured, `Db_checkbp_dl`). Rows: byte, word, long (32-bit integer), tenths (float class
// stored in 16 or 32 bits).
// Rows "BM_weighted/<reads|writes>" run a fixed mix of those forms in the proportions of the call
// sites of the control code (the census is written beside the mix) against the same mix of anchors.
// Counters: subject_ns and anchor_ns (medians), ratio (median of the per-round ratios, the figure
// that counts); run with --benchmark_repetitions=5 for min, median and max.
// Rows without an anchor (BM_Db_getf_all_1188 and the plain timings) give nanoseconds only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_site.h"
#include "bench/bench_vs.h"
#include "Database/DB.h"
#include "kernel/KERN-TASK.h"
#include "port/WIN-SESSION.h"

namespace {
// Traces switched on as the session starts them, debug level 0: nothing is printed, the trace
// decision is part of every call.
void Quiet() {
    Set_debug_level(0);
    Db_read_trace = Db_write_trace = 1;
}

// A site with the elements the rows read: groups 3 and 7, circuit 7, compressor 2, case 2, and a
// suction-pressure point allocated for group 3 (configured, with an address).
struct Site {
    int point = 0;   // board point of the suction pressure of group 3
    int dpoint = 0;  // a digital point (compressor 2's output of group 3)
    Site() {
        Bench_site_start();
        Quiet();
        point = Bench_point(rfsg_sctn_psi, 3);
        dpoint = Bench_point(rfcp_outp, 3, 2);
        Db_putfval(25.5, anlg_current_value, BPINDEX, point);
        Db_putval(1, digi_current_value, BPINDEX, dpoint);
        Db_putval(55, rfct_current_target_temp, 3, 7);
        Db_putval(7, refr_rack_pattern1_index, 3);
        Db_putval(1, rfct_mlc_include_circuit, 3, 7);
        Db_putval(2, rfct_mlc_status, 3, 7, 2);
        Db_putval(600, rfsg_temp_mod_interval, 3);
        Db_putval(300, rfcp_cope_oil_timeout, 3, 2);
        Db_putval(123456, rfsg_last_cutout_time, 3);
        Db_putval(654321, rfct_defr_time_completed, 3, 7);
        Db_putfval(-12.3, rfct_mlc_target, 3, 7, 2);
        Db_putfval(95.5, rfcp_oil_fan_ci_sp, 3);
        Db_putval(7, refr_num_of_racks);
    }
};
Site& The_site() {
    static Site s;
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Anchors: checked accesses of the same shapes, not inlined.  Each anchor and the timing loops
// start on a cache line of their own (placed wherever the linker puts them, the same anchor
// measured 1.2 or 1.9 ns from one build to the next).
// ---------------------------------------------------------------------------------------------
namespace anchors {
#define ANCHOR __attribute__((noinline, aligned(64)))
constexpr int SG = 12, CT = 99, CA = 6, CP = 16, PTS = 255;
uint8_t bytes1[SG], bytes2[SG * CT], bytes3[SG * CT * CA], holder[SG], pts_b[PTS];
uint16_t words1[SG], words2[SG * CP], point_list[PTS];
int32_t longs1[SG], longs2[SG * CT];
int16_t tenths1[SG], tenths2[SG * CT], tenths3[SG * CT * CA], pts_t[PTS];
int32_t tenths4[SG];
uint8_t scalar;
volatile int action_runs;

inline bool Out(int i, int n) { return (unsigned)(i - 1) >= (unsigned)n; }
inline int32_t Whole(int32_t t) { return t >= 0 ? (t + 5) / 10 : (t - 5) / 10; }
inline float Frac(int32_t t) { return (float)t / 10.0f; }

ANCHOR int32_t Get0() { return scalar; }
ANCHOR int32_t Get1_b(int i) { return Out(i, SG) ? 0 : bytes1[i - 1]; }
ANCHOR int32_t Get2_b(int i, int j) { return Out(i, SG) || Out(j, CT) ? 0 : bytes2[(i - 1) * CT + j - 1]; }
ANCHOR int32_t Get3_b(int i, int j, int k) {
    return Out(i, SG) || Out(j, CT) || Out(k, CA) ? 0 : bytes3[((i - 1) * CT + j - 1) * CA + k - 1];
}
ANCHOR int32_t Get1_w(int i) { return Out(i, SG) ? 0 : words1[i - 1]; }
ANCHOR int32_t Get2_w(int i, int j) { return Out(i, SG) || Out(j, CP) ? 0 : words2[(i - 1) * CP + j - 1]; }
ANCHOR int32_t Get1_l(int i) { return Out(i, SG) ? 0 : longs1[i - 1]; }
ANCHOR int32_t Get2_l(int i, int j) { return Out(i, SG) || Out(j, CT) ? 0 : longs2[(i - 1) * CT + j - 1]; }
ANCHOR int32_t Get1_t(int i) { return Out(i, SG) ? 0 : Whole(tenths1[i - 1]); }
ANCHOR int32_t Get2_t(int i, int j) { return Out(i, SG) || Out(j, CT) ? 0 : Whole(tenths2[(i - 1) * CT + j - 1]); }
ANCHOR float Get2_tf(int i, int j) { return Out(i, SG) || Out(j, CT) ? 0 : Frac(tenths2[(i - 1) * CT + j - 1]); }
ANCHOR float Get1_tf(int i) { return Out(i, SG) ? 0 : Frac(tenths1[i - 1]); }
ANCHOR float Get3_tf(int i, int j, int k) {
    return Out(i, SG) || Out(j, CT) || Out(k, CA) ? 0 : Frac(tenths3[((i - 1) * CT + j - 1) * CA + k - 1]);
}
ANCHOR float Get1_t4f(int i) { return Out(i, SG) ? 0 : Frac(tenths4[i - 1]); }
// DIMLIST: the indexes read from the caller's list at the dimensions' kinds.
ANCHOR int32_t Getdl_t(const int32_t* dl) {
    const int i = dl[DK_SG], j = dl[DK_CT];
    return Out(i, SG) || Out(j, CT) ? 0 : Whole(tenths2[(i - 1) * CT + j - 1]);
}
ANCHOR float Getdl_tf(const int32_t* dl) {
    const int i = dl[DK_SG], j = dl[DK_CT];
    return Out(i, SG) || Out(j, CT) ? 0 : Frac(tenths2[(i - 1) * CT + j - 1]);
}
ANCHOR int32_t Getdl_b(const int32_t* dl) {
    const int i = dl[DK_SG], j = dl[DK_CT];
    return Out(i, SG) || Out(j, CT) ? 0 : bytes2[(i - 1) * CT + j - 1];
}
// BPINDEX n: the selector word, then the point.
ANCHOR int32_t Getbp_b(int sel, int n) { return sel != BPINDEX || Out(n, PTS) ? 0 : pts_b[n - 1]; }
ANCHOR float Getbp_tf(int sel, int n) { return sel != BPINDEX || Out(n, PTS) ? 0 : Frac(pts_t[n - 1]); }
// A configured read through a reference holder: the holder's element names the point, which must
// lie in its class and have an address in its kind's point-number list.
ANCHOR int Getholder_tf(float* out, int i) {
    if (Out(i, SG)) return 0;
    const int n = holder[i - 1];
    if (Out(n, PTS) || point_list[n - 1] == 65500 || point_list[n - 1] == 0) return 0;
    *out = Frac(pts_t[n - 1]);
    return n;
}
// The same through the holder's index in a Dimlist, the point allocated (its entry not 65500),
// the value read whether or not the point has an address.
ANCHOR int32_t Getholderdl_t(const int32_t* dl) {
    const int i = dl[DK_SG];
    if (Out(i, SG)) return 0;
    const int n = holder[i - 1];
    return Out(n, PTS) || point_list[n - 1] == 65500 ? 0 : Whole(pts_t[n - 1]);
}
// Whether the holder names a configured point: the point, or 0.
ANCHOR int Checkholderdl(const int32_t* dl) {
    const int i = dl[DK_SG];
    if (Out(i, SG)) return 0;
    const int n = holder[i - 1];
    return Out(n, PTS) || point_list[n - 1] == 65500 || point_list[n - 1] == 0 ? 0 : n;
}

// Writes: limits (the default passes), store, change.
template <class T>
inline int Store(T* p, int32_t v, int32_t lo, int32_t hi, int32_t dflt) {
    if (v != dflt && (v < lo || v > hi)) return VAL;
    const T old = *p;
    *p = (T)v;
    return old != (T)v;
}
ANCHOR int Put0(int32_t v) { return Store(&scalar, v, 0, 12, 0); }
ANCHOR int Put1_b(int32_t v, int i) { return Out(i, SG) ? DIM : Store(&bytes1[i - 1], v, 0, 80, 1); }
ANCHOR int Put1_w(int32_t v, int i) { return Out(i, SG) ? DIM : Store(&words1[i - 1], v, 0, 65535, 0); }
ANCHOR int Put2_w(int32_t v, int i, int j) { return Out(i, SG) || Out(j, CP) ? DIM : Store(&words2[(i - 1) * CP + j - 1], v, 0, 65535, 0); }
ANCHOR int Put1_l(int32_t v, int i) { return Out(i, SG) ? DIM : Store(&longs1[i - 1], v, -2147483647, 2147483647, 0); }
ANCHOR int Put3_b(int32_t v, int i, int j, int k) {
    return Out(i, SG) || Out(j, CT) || Out(k, CA) ? DIM : Store(&bytes3[((i - 1) * CT + j - 1) * CA + k - 1], v, 0, 255, 0);
}
ANCHOR int Put1_t(int32_t v, int i) { return Out(i, SG) ? DIM : Store(&tenths1[i - 1], v * 10, -1000, 2500, 1200); }
ANCHOR int Put1_tf(double v, int i) {
    const int32_t t = (int32_t)((v >= 0 ? v + 0.05 : v - 0.05) * 10.0);
    return Out(i, SG) ? DIM : Store(&tenths1[i - 1], t, -1000, 2500, 1200);
}
ANCHOR int Putdl_w(int32_t v, const int32_t* dl) {
    const int i = dl[DK_SG];
    return Out(i, SG) ? DIM : Store(&words1[i - 1], v, 0, 65535, 0);
}
ANCHOR int Putdl_t4f(double v, const int32_t* dl) {
    const int i = dl[DK_SG];
    const int32_t t = (int32_t)((v >= 0 ? v + 0.05 : v - 0.05) * 10.0);
    return Out(i, SG) ? DIM : Store(&tenths4[i - 1], t, 0, 100000, 0);
}
// A parameter whose values the image's heap keeps a copy of: the element is stored, then copied
// into the copy's block when it lies inside the block's extent.
int16_t tenths2_live[SG * CT], tenths2_copy[SG * CT];
volatile int copy_ext0 = SG, copy_ext1 = CT;
ANCHOR int Putdl_copy_tf(double v, const int32_t* dl) {
    const int i = dl[DK_SG], j = dl[DK_CT];
    const int32_t t = (int32_t)((v >= 0 ? v + 0.05 : v - 0.05) * 10.0);
    if (Out(i, SG) || Out(j, CT)) return DIM;
    const int at = (i - 1) * CT + j - 1;
    const int rc = Store(&tenths2_live[at], t, -1000, 2500, 0);
    if (rc == VAL) return rc;
    if (i <= copy_ext0 && j <= copy_ext1) tenths2_copy[(i - 1) * copy_ext1 + j - 1] = tenths2_live[at];
    return rc;
}
// A board point: the write action runs for every stored element (changed or not) and is handed
// what every write action is handed, a request of the write request's shape (the parameter, the
// change, both values, the language and the Dimlist with the operation and the point in its
// dimension's entry), made once and filled for each write; out of line, it reads the change and
// the point from the request.
Db_store_req stand_in_req;
ANCHOR int Stand_in_action(Db_store_req* r) {
    if (r->changed) action_runs = action_runs + r->dimlist[Parm_defs[r->pidx].dim_kind[0]];
    return 0;
}
template <class T>
inline int Store_and_hand(T* p, int32_t v, int32_t lo, int32_t hi, int pnum, int pidx, int op, int n) {
    if (v != 0 && (v < lo || v > hi)) return VAL;
    const int32_t old = *p;
    *p = (T)v;
    Db_store_req& r = stand_in_req;
    r.pnum = pnum;
    r.pidx = pidx;
    r.dimlist = r.dims;
    r.changed = old != v ? CHG_CHANGED : CHG_SAME;
    r.unused = 0;
    r.language = 0;
    r.new_value = v;
    r.old_value = old;
    r.new_text = r.new_area;
    r.dims[0] = op;
    r.dims[Parm_defs[pidx].dim_kind[0]] = n;
    return Stand_in_action(&r);
}
// The definition indexes of the two points' parameters (the engine looks them up in a table).
int digi_pidx, anlg_pidx;
ANCHOR int Putbp_b(int32_t v, int sel, int n) {
    if (sel != BPINDEX || Out(n, PTS)) return BPALLO;
    return Store_and_hand(&pts_b[n - 1], v, 0, 1, digi_current_value, digi_pidx, OP_Gl_putval, n);
}
ANCHOR int Putbp_tf(double v, int sel, int n) {
    if (sel != BPINDEX || Out(n, PTS)) return BPALLO;
    const int32_t t = (int32_t)((v >= 0 ? v + 0.05 : v - 0.05) * 10.0);
    return Store_and_hand(&pts_t[n - 1], t, -32768, 32767, anlg_current_value, anlg_pidx, OP_Gl_putfval, n);
}

template <class F>
__attribute__((noinline, aligned(64))) double Ns_per_call(int calls, F f) {
    const double t0 = Bench_thread_ns();
    for (int i = 0; i < calls; i++) f(i);
    return (Bench_thread_ns() - t0) / calls;
}

// Subject and anchor, 31 times interleaved; counters: both medians and the median of the ratios.
template <class S, class A>
void Versus(benchmark::State& st, int calls, S subject, A anchor) {
    std::vector<double> s, a, q;
    for (auto _ : st) {
        for (int r = 0; r < 31; r++) {
            s.push_back(Ns_per_call(calls, subject));
            a.push_back(Ns_per_call(calls, anchor));
            q.push_back(s.back() / a.back());
        }
    }
    st.counters["subject_ns"] = Bench_median(s);
    st.counters["anchor_ns"] = Bench_median(a);
    st.counters["ratio"] = Bench_median(q);
}

// The indexes of the calls, read from memory on both sides.
volatile int g = 3, ct = 7, cp = 2, ca = 2, rk = 3, sel = BPINDEX;
volatile int bp_n = 0, dbp_n = 0;
Dimlist dl = {};

#define DNO benchmark::DoNotOptimize
// One row: its name, its anchor's name, the subject and the anchor as one call each (i: the call's
// number; writes alternate their value with it).
struct Row {
    const char* name;
    const char* anchor;
    std::function<void(benchmark::State&)> run;
};
template <class S, class A>
Row Make(const char* name, const char* anchor, S s, A a) {
    return Row{name, anchor, [s, a, anchor](benchmark::State& st) {
                   The_site();
                   bp_n = The_site().point;
                   dbp_n = The_site().dpoint;
                   digi_pidx = Db_pidx(digi_current_value);
                   anlg_pidx = Db_pidx(anlg_current_value);
                   dl[DK_SG] = 3;
                   dl[DK_CT] = 7;
                   // The anchors' holder of group 3 names the suction-pressure point, allocated
                   // with an address, as the site's holder does.
                   holder[2] = (uint8_t)bp_n;
                   point_list[bp_n - 1] = 1;
                   st.SetLabel(std::string("anchor: ") + anchor);
                   Versus(st, 20000, s, a);
               }};
}

std::vector<Row> Rows() {
    std::vector<Row> r;
    // ---- reads
    r.push_back(Make("read/getval/idx0/byte", "Get0()", [](int) { DNO(Db_getval(refr_num_of_racks)); },
                     [](int) { DNO(Get0()); }));
    r.push_back(Make("read/getval/idx1/byte", "Get1_b(i)", [](int) { DNO(Db_getval(refr_rack_pattern1_index, g)); },
                     [](int) { DNO(Get1_b(g)); }));
    r.push_back(Make("read/getval/idx2/byte", "Get2_b(i,j)", [](int) { DNO(Db_getval(rfct_mlc_include_circuit, g, ct)); },
                     [](int) { DNO(Get2_b(g, ct)); }));
    r.push_back(Make("read/getval/idx3/byte", "Get3_b(i,j,k)", [](int) { DNO(Db_getval(rfct_mlc_status, g, ct, ca)); },
                     [](int) { DNO(Get3_b(g, ct, ca)); }));
    r.push_back(Make("read/getval/idx1/word", "Get1_w(i)", [](int) { DNO(Db_getval(rfsg_temp_mod_interval, g)); },
                     [](int) { DNO(Get1_w(g)); }));
    r.push_back(Make("read/getval/idx2/word", "Get2_w(i,j)", [](int) { DNO(Db_getval(rfcp_cope_oil_timeout, g, cp)); },
                     [](int) { DNO(Get2_w(g, cp)); }));
    r.push_back(Make("read/getval/idx1/long", "Get1_l(i)", [](int) { DNO(Db_getval(rfsg_last_cutout_time, g)); },
                     [](int) { DNO(Get1_l(g)); }));
    r.push_back(Make("read/getval/idx2/long", "Get2_l(i,j)", [](int) { DNO(Db_getval(rfct_defr_time_completed, g, ct)); },
                     [](int) { DNO(Get2_l(g, ct)); }));
    r.push_back(Make("read/getval/idx1/tenths", "Get1_t(i)", [](int) { DNO(Db_getval(rfcp_oil_fan_ci_sp, rk)); },
                     [](int) { DNO(Get1_t(rk)); }));
    r.push_back(Make("read/getval/idx2/tenths", "Get2_t(i,j)", [](int) { DNO(Db_getval(rfct_current_target_temp, g, ct)); },
                     [](int) { DNO(Get2_t(g, ct)); }));
    r.push_back(Make("read/getfval/idx1/tenths", "Get1_tf(i)", [](int) { DNO(Db_getfval(rfcp_oil_fan_ci_sp, rk)); },
                     [](int) { DNO(Get1_tf(rk)); }));
    r.push_back(Make("read/getfval/idx2/tenths", "Get2_tf(i,j)", [](int) { DNO(Db_getfval(rfct_current_target_temp, g, ct)); },
                     [](int) { DNO(Get2_tf(g, ct)); }));
    r.push_back(Make("read/getfval/idx3/tenths", "Get3_tf(i,j,k)", [](int) { DNO(Db_getfval(rfct_mlc_target, g, ct, ca)); },
                     [](int) { DNO(Get3_tf(g, ct, ca)); }));
    r.push_back(Make("read/getfval/idx1/tenths32", "Get1_t4f(i)", [](int) { DNO(Db_getfval(rfsg_current_capacity, g)); },
                     [](int) { DNO(Get1_t4f(g)); }));
    r.push_back(Make("read/getval/dimlist/byte", "Getdl_b(dl)", [](int) { DNO(Db_getval(rfct_mlc_include_circuit, DIMLIST, dl)); },
                     [](int) { DNO(Getdl_b(dl)); }));
    r.push_back(Make("read/getval/dimlist/tenths", "Getdl_t(dl)", [](int) { DNO(Db_getval(rfct_current_target_temp, DIMLIST, dl)); },
                     [](int) { DNO(Getdl_t(dl)); }));
    r.push_back(Make("read/getfval/dimlist/tenths", "Getdl_tf(dl)", [](int) { DNO(Db_getfval(rfct_current_target_temp, DIMLIST, dl)); },
                     [](int) { DNO(Getdl_tf(dl)); }));
    r.push_back(Make("read/getval/bpindex/byte", "Getbp_b(sel,n)", [](int) { DNO(Db_getval(digi_current_value, BPINDEX, dbp_n)); },
                     [](int) { DNO(Getbp_b(sel, dbp_n)); }));
    r.push_back(Make("read/getfval/bpindex/tenths", "Getbp_tf(sel,n)", [](int) { DNO(Db_getfval(anlg_current_value, BPINDEX, bp_n)); },
                     [](int) { DNO(Getbp_tf(sel, bp_n)); }));
    r.push_back(Make("read/cgetf/holder/tenths", "Getholder_tf(&f,i)",
                     [](int) {
                         float f;
                         DNO(Db_cgetf(&f, anlg_current_value, rfsg_sctn_psi, g));
                         DNO(f);
                     },
                     [](int) {
                         float f;
                         DNO(Getholder_tf(&f, g));
                         DNO(f);
                     }));
    r.push_back(Make("read/cgetf/holder-dimlist/tenths", "Getholder_tf(&f,i)",
                     [](int) {
                         float f;
                         DNO(Db_cgetf(&f, anlg_current_value, rfsg_sctn_psi, DIMLIST, dl));
                         DNO(f);
                     },
                     [](int) {
                         float f;
                         DNO(Getholder_tf(&f, g));
                         DNO(f);
                     }));
    r.push_back(Make("read/getval/holder-dimlist/tenths", "Getholderdl_t(dl)",
                     [](int) { DNO(Db_getval(anlg_current_value, rfsg_sctn_psi, DIMLIST, dl)); },
                     [](int) { DNO(Getholderdl_t(dl)); }));
    r.push_back(Make("read/checkbp/holder-dimlist", "Checkholderdl(dl)", [](int) { DNO(Db_checkbp_dl(rfsg_sctn_psi, DIMLIST, dl)); },
                     [](int) { DNO(Checkholderdl(dl)); }));
    // ---- writes (the value alternates: every other call stores a change)
    r.push_back(Make("write/putval/idx0/byte", "Put0(v)", [](int i) { DNO(Db_putval(i & 1, refr_num_of_racks)); },
                     [](int i) { DNO(Put0(i & 1)); }));
    r.push_back(Make("write/gl_putval/idx1/byte", "Put1_b(v,i)", [](int i) { DNO(Gl_putval(i & 1, refr_rack_pattern1_index, g)); },
                     [](int i) { DNO(Put1_b(i & 1, g)); }));
    r.push_back(Make("write/gl_putval/idx1/word", "Put1_w(v,i)", [](int i) { DNO(Gl_putval(i & 1, rfsg_point_count, g)); },
                     [](int i) { DNO(Put1_w(i & 1, g)); }));
    r.push_back(Make("write/putval/idx2/word", "Put2_w(v,i,j)", [](int i) { DNO(Db_putval(i & 1, rfcp_cope_oil_timeout, g, cp)); },
                     [](int i) { DNO(Put2_w(i & 1, g, cp)); }));
    r.push_back(Make("write/gl_putval/idx3/byte", "Put3_b(v,i,j,k)", [](int i) { DNO(Gl_putval(i & 1, rfct_mlc_status, g, ct, ca)); },
                     [](int i) { DNO(Put3_b(i & 1, g, ct, ca)); }));
    r.push_back(Make("write/gl_putval/idx1/long", "Put1_l(v,i)", [](int i) { DNO(Gl_putval(i & 1, rfsg_last_cutout_time, g)); },
                     [](int i) { DNO(Put1_l(i & 1, g)); }));
    r.push_back(Make("write/gl_putval/idx1/tenths", "Put1_t(v,i)", [](int i) { DNO(Gl_putval(90 + (i & 1), rfcp_oil_fan_ci_sp, rk)); },
                     [](int i) { DNO(Put1_t(90 + (i & 1), rk)); }));
    r.push_back(Make("write/gl_putfval/idx1/tenths", "Put1_tf(v,i)", [](int i) { DNO(Gl_putfval(90.5 + (i & 1), rfcp_oil_fan_ci_sp, rk)); },
                     [](int i) { DNO(Put1_tf(90.5 + (i & 1), rk)); }));
    r.push_back(Make("write/gl_putval/dimlist/word", "Putdl_w(v,dl)", [](int i) { DNO(Gl_putval(i & 1, rfsg_point_count, DIMLIST, dl)); },
                     [](int i) { DNO(Putdl_w(i & 1, dl)); }));
    r.push_back(Make("write/gl_putfval/dimlist/tenths32", "Putdl_t4f(v,dl)",
                     [](int i) { DNO(Gl_putfval(50.5 + (i & 1), rfsg_current_capacity, DIMLIST, dl)); },
                     [](int i) { DNO(Putdl_t4f(50.5 + (i & 1), dl)); }));
    r.push_back(Make("write/gl_putfval/dimlist/tenths+heap-copy", "Putdl_copy_tf(v,dl)",
                     [](int i) { DNO(Gl_putfval(50.5 + (i & 1), rfct_temp_cntl_value, DIMLIST, dl)); },
                     [](int i) { DNO(Putdl_copy_tf(50.5 + (i & 1), dl)); }));
    r.push_back(Make("write/gl_putval/bpindex/byte+action,same", "Putbp_b(v,sel,n) + a request handed to an out-of-line action",
                     [](int) { DNO(Gl_putval(1, digi_current_value, BPINDEX, dbp_n)); },
                     [](int) { DNO(Putbp_b(1, sel, dbp_n)); }));
    r.push_back(Make("write/gl_putfval/bpindex/tenths+action,same", "Putbp_tf(v,sel,n) + a request handed to an out-of-line action",
                     [](int) { DNO(Gl_putfval(25.5, anlg_current_value, BPINDEX, bp_n)); },
                     [](int) { DNO(Putbp_tf(25.5, sel, bp_n)); }));
    return r;
}

// The weighted mixes.  Census of the call sites of control/ and alarms/ (Db_getval, Db_getfval,
// the site helpers Sget/Sgetf, which call the index forms, and the write entries), by form:
// reads: no index 201, one index 650 (Sget and Sgetf counted as one index), two 131, three 31,
// DIMLIST 21, BPINDEX 59, a holder's configured read 9 (refrigeration); float reads are 10 %.
// writes: no index 41, one 235, two 66, three 24, DIMLIST 4, BPINDEX 15.
// The mixes below keep those proportions in 32 reads and 16 writes.
void Mix_reads() {
    for (int k = 0; k < 6; k++) DNO(Db_getval(refr_num_of_racks));
    for (int k = 0; k < 5; k++) DNO(Db_getval(refr_rack_pattern1_index, g));
    for (int k = 0; k < 5; k++) DNO(Db_getval(rfsg_temp_mod_interval, g));
    for (int k = 0; k < 5; k++) DNO(Db_getval(rfsg_last_cutout_time, g));
    for (int k = 0; k < 3; k++) DNO(Db_getfval(rfcp_oil_fan_ci_sp, rk));
    for (int k = 0; k < 3; k++) DNO(Db_getval(rfct_current_target_temp, g, ct));
    DNO(Db_getval(rfct_mlc_include_circuit, g, ct));
    DNO(Db_getval(rfct_mlc_status, g, ct, ca));
    DNO(Db_getval(rfct_current_target_temp, DIMLIST, dl));
    DNO(Db_getval(digi_current_value, BPINDEX, dbp_n));
    DNO(Db_getfval(anlg_current_value, BPINDEX, bp_n));
}
void Mix_read_anchors() {
    for (int k = 0; k < 6; k++) DNO(Get0());
    for (int k = 0; k < 5; k++) DNO(Get1_b(g));
    for (int k = 0; k < 5; k++) DNO(Get1_w(g));
    for (int k = 0; k < 5; k++) DNO(Get1_l(g));
    for (int k = 0; k < 3; k++) DNO(Get1_tf(rk));
    for (int k = 0; k < 3; k++) DNO(Get2_t(g, ct));
    DNO(Get2_b(g, ct));
    DNO(Get3_b(g, ct, ca));
    DNO(Getdl_t(dl));
    DNO(Getbp_b(sel, dbp_n));
    DNO(Getbp_tf(sel, bp_n));
}
void Mix_writes(int i) {
    for (int k = 0; k < 2; k++) DNO(Db_putval(i & 1, refr_num_of_racks));
    for (int k = 0; k < 3; k++) DNO(Gl_putval(i & 1, refr_rack_pattern1_index, g));
    for (int k = 0; k < 3; k++) DNO(Gl_putval(i & 1, rfsg_point_count, g));
    for (int k = 0; k < 3; k++) DNO(Db_putval(i & 1, rfsg_last_cutout_time, g));
    for (int k = 0; k < 3; k++) DNO(Db_putval(i & 1, rfcp_cope_oil_timeout, g, cp));
    DNO(Gl_putval(i & 1, rfct_mlc_status, g, ct, ca));
    DNO(Gl_putval(1, digi_current_value, BPINDEX, dbp_n));
}
void Mix_write_anchors(int i) {
    for (int k = 0; k < 2; k++) DNO(Put0(i & 1));
    for (int k = 0; k < 3; k++) DNO(Put1_b(i & 1, g));
    for (int k = 0; k < 3; k++) DNO(Put1_w(i & 1, g));
    for (int k = 0; k < 3; k++) DNO(Put1_l(i & 1, g));
    for (int k = 0; k < 3; k++) DNO(Put2_w(i & 1, g, cp));
    DNO(Put3_b(i & 1, g, ct, ca));
    DNO(Putbp_b(1, sel, dbp_n));
}

const bool registered = [] {
    static std::vector<Row> rows = Rows();
    for (const Row& row : rows)
        benchmark::RegisterBenchmark((std::string("BM_vs/") + row.name).c_str(), row.run)->Iterations(1)->Apply(Bench_spread);
    benchmark::RegisterBenchmark("BM_weighted/reads", [](benchmark::State& st) {
        Make("", "the same mix of the anchors above", [](int) { Mix_reads(); }, [](int) { Mix_read_anchors(); }).run(st);
    })->Iterations(1)->Apply(Bench_spread);
    benchmark::RegisterBenchmark("BM_weighted/writes", [](benchmark::State& st) {
        Make("", "the same mix of the anchors above", [](int i) { Mix_writes(i); }, [](int i) { Mix_write_anchors(i); }).run(st);
    })->Iterations(1)->Apply(Bench_spread);
    return true;
}();
#undef DNO
#undef ANCHOR
}  // namespace anchors

// ---------------------------------------------------------------------------------------------
// Plain timings (no anchor)
// ---------------------------------------------------------------------------------------------
namespace {
// ALL over 12 suction groups x 99 circuits (1,188 elements) as floats.
void BM_Db_getf_all_1188(benchmark::State& st) {
    The_site();
    static float buf[12 * 99];
    for (auto _ : st) {
        benchmark::DoNotOptimize(Db_getf(buf, rfct_current_target_temp, ALL, ALL));
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * 12 * 99);
}
BENCHMARK(BM_Db_getf_all_1188);

// ALL x ALL (1,188 elements) as floats against a direct array read per element; per element.
void BM_vs_Db_getf_all(benchmark::State& st) {
    The_site();
    static float buf[12 * 99];
    st.SetLabel("anchor: the stored tenths converted element by element");
    anchors::Versus(st, 200, [&](int) {
        Db_getf(buf, rfct_current_target_temp, ALL, ALL);
        benchmark::ClobberMemory();
    }, [&](int) {
        for (int i = 0; i < 12 * 99; i++) buf[i] = (float)anchors::tenths2[i] / 10.0f;
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_vs_Db_getf_all)->Iterations(1)->Apply(Bench_spread);
}  // namespace
