// Write path: write actions (change states, veto, nesting), single-value and multi-value writes,
// global-put queueing, board-point allocation and freeing, auto-only I/O writes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "actions/ACTIONS.h"
#include "remote/REMOTE.h"
#include "rw_fixture.h"

namespace {
struct Seen { int32_t changed, new_value, old_value, op, sg; };
std::vector<Seen> seen;
int refuse_sg = 0;   // the action refuses this suction group with VAL

int Recording_action(Db_store_req* r) {
    seen.push_back({r->changed, r->new_value, r->old_value, r->dimlist[0], r->dimlist[DK_SG]});
    return r->dimlist[DK_SG] == refuse_sg ? VAL : AOK;
}

int Runaway_action(Db_store_req* r) {
    // Writes its own parameter again: would recurse without end.
    Db_putval(r->new_value + 1, r->pnum, DIMLIST, r->dimlist);
    return AOK;
}
}  // namespace

class RwPut : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        seen.clear();
        refuse_sg = 0;
        gp_buf_len = 0;
    }
};

TEST_F(RwPut, ActionSeesChangeStateOnEveryWrite) {
    Db_set_write_action(Db_pidx(rfsg_point_count), Recording_action);
    EXPECT_EQ(AOK, Db_putval(10, rfsg_point_count, 2));
    EXPECT_EQ(AOK, Db_putval(10, rfsg_point_count, 2));
    EXPECT_EQ(AOK, Db_forceval(10, rfsg_point_count, 2));
    EXPECT_EQ(AOK, Db_setdefault(rfsg_point_count, 2));
    ASSERT_EQ(4u, seen.size());
    EXPECT_EQ(CHG_CHANGED, seen[0].changed);
    EXPECT_EQ(10, seen[0].new_value);
    EXPECT_EQ(0, seen[0].old_value);
    EXPECT_EQ(OP_Db_putval, seen[0].op);
    EXPECT_EQ(2, seen[0].sg);
    EXPECT_EQ(CHG_SAME, seen[1].changed);
    EXPECT_EQ(CHG_FORCED, seen[2].changed);   // forced, though unchanged
    EXPECT_EQ(OP_Db_putdefault, seen[3].op);
    EXPECT_EQ(CHG_CHANGED, seen[3].changed);
    EXPECT_EQ(0, Db_getval(rfsg_point_count, 2));
}

// A definition's write action runs the entry registered under its number; an empty entry accepts
// the write and runs nothing, and an empty builder entry answers an empty name.
TEST_F(RwPut, ActionRunsTheEntryRegisteredUnderItsNumber) {
    ASSERT_NE(Parm_defs[Db_pidx(refr_num_of_sctn_groups)].write_action, nullptr);
    refuse_sg = -1;
    const std::vector<Write_action> every(DB_WRITE_ACTION_COUNT, Recording_action);
    Db_register_actions(every.data(), DB_WRITE_ACTION_COUNT, nullptr, 0);
    EXPECT_EQ(AOK, Db_putval(3, refr_num_of_sctn_groups));
    EXPECT_EQ(1u, seen.size());

    Db_register_actions(nullptr, 0, nullptr, 0);
    refuse_sg = 0;   // the recording action would refuse now
    EXPECT_EQ(AOK, Db_putval(4, refr_num_of_sctn_groups));
    EXPECT_EQ(1u, seen.size());
    EXPECT_EQ(4, Db_getval(refr_num_of_sctn_groups));
    int builder = 0;
    while (builder < NUM_PARMS && !Parm_defs[builder].desc_builder) builder++;
    ASSERT_LT(builder, NUM_PARMS);
    char name[32] = "x";
    Db_desc_req req{Parm_defs[builder].pnum, builder, nullptr, 0, 31, 0, name};
    Parm_defs[builder].desc_builder(&req);
    EXPECT_STREQ("", name);
    Act_register();
}

TEST_F(RwPut, VetoRestoresOldValueOfThatElementOnly) {
    for (int g = 1; g <= 12; g++) Db_putval(1, rfsg_point_count, g);
    Db_set_write_action(Db_pidx(rfsg_point_count), Recording_action);
    refuse_sg = 3;
    EXPECT_EQ(VAL, Db_putval(7, rfsg_point_count, ALL));   // single value into every element
    EXPECT_EQ(12u, seen.size());
    for (int g = 1; g <= 12; g++) EXPECT_EQ(g == 3 ? 1 : 7, Db_getval(rfsg_point_count, g)) << g;
    // Multi-value write: the buffer's k-th value goes with the k-th element.
    int32_t vals[12];
    for (int i = 0; i < 12; i++) vals[i] = 100 + i;
    refuse_sg = 0;
    EXPECT_EQ(AOK, Db_put(4, vals, rfsg_point_count, ALL));
    for (int g = 1; g <= 12; g++) EXPECT_EQ(99 + g, Db_getval(rfsg_point_count, g));
    // Latest failure location is the refused element.
    refuse_sg = 5;
    EXPECT_EQ(VAL, Db_putval(9, rfsg_point_count, RANGE, 4, 6));
    EXPECT_EQ(5, Stat(erro_latest_dimensions, 0));
}

TEST_F(RwPut, VetoWithPostWriteCopiesNewThenOld) {
    // rfct_current_target_temp lives on the heap: the copy is written with the new value, then
    // with the old one when the action refuses.
    Db_set_write_action(Db_pidx(rfct_current_target_temp), Recording_action);
    refuse_sg = 2;
    Db_putval(3, rfct_current_target_temp, 1, 1);
    const int before = Dbheap_put_copy_calls;
    EXPECT_EQ(VAL, Db_putval(5, rfct_current_target_temp, 2, 4));
    EXPECT_EQ(before + 2, Dbheap_put_copy_calls);
    EXPECT_EQ(0, Dbheap_put_copy_last);   // the old value
    EXPECT_EQ(0, Db_getval(rfct_current_target_temp, 2, 4));
    // Unchanged value: no post-write call.
    const int again = Dbheap_put_copy_calls;
    EXPECT_EQ(AOK, Db_putval(3, rfct_current_target_temp, 1, 1));
    EXPECT_EQ(again, Dbheap_put_copy_calls);
}

TEST_F(RwPut, ActionsWritingThemselvesAreBounded) {
    Db_set_write_action(Db_pidx(rfsg_point_count), Runaway_action);
    Diag_text().clear();
    Port_set_diag_sink(Diag_capture);
    EXPECT_EQ(AOK, Db_putval(1, rfsg_point_count, 1));
    Port_set_diag_sink(nullptr);
    EXPECT_NE(std::string::npos, Diag_text().find("nested deeper than 16"));
    EXPECT_EQ(1 + DB_MAX_ACTION_DEPTH, Db_getval(rfsg_point_count, 1));   // the first write and 16 nested ones
}

TEST_F(RwPut, GlobalPutsQueueChangedElementsOnly) {
    Db_putval(2, syst_num_of_connected_units);
    EXPECT_EQ(AOK, Gl_putval(200, rfsg_point_count, 3));
    ASSERT_EQ(6, gp_buf_len);   // pnum, gpinfo, one index word, one value byte
    EXPECT_EQ(rfsg_point_count & 0xff, gp_buf[0]);
    EXPECT_EQ(rfsg_point_count >> 8, gp_buf[1]);
    EXPECT_EQ(0x01, gp_buf[2]);   // kind code 0, one index
    EXPECT_EQ(3, gp_buf[3]);
    EXPECT_EQ(200, gp_buf[5]);
    EXPECT_EQ(AOK, Gl_putval(200, rfsg_point_count, 3));   // unchanged: nothing
    EXPECT_EQ(6, gp_buf_len);
    EXPECT_EQ(AOK, Gl_putval(7, parm_count));   // class flag L: never queued
    EXPECT_EQ(6, gp_buf_len);
    const uint8_t b = 200;
    Db_word work[DB_WORK_WORDS] = {3};   // a prepared address: suction group 3
    EXPECT_EQ(AOK, Db_put_core(OP_Db74_putb, 0, &b, rfsg_point_count, nullptr, work));   // queued although unchanged
    EXPECT_EQ(12, gp_buf_len);
    // A refused global put is not queued; neither is anything with fewer than two units.
    Db_set_write_action(Db_pidx(rfsg_point_count), Recording_action);
    refuse_sg = 4;
    EXPECT_EQ(VAL, Gl_putval(9, rfsg_point_count, 4));
    EXPECT_EQ(12, gp_buf_len);
    Db_putval(1, syst_num_of_connected_units);
    EXPECT_EQ(AOK, Gl_putval(1, rfsg_point_count, 6));
    EXPECT_EQ(12, gp_buf_len);
}

TEST_F(RwPut, GlobalPutRecordWidths) {
    struct Case { int32_t v; int code; int len; } cases[] = {{200, 0, 1}, {-1, 3, 2}, {40000, 1, 2}, {70000, 4, 4}};
    const int pidx = Db_pidx(syst_database_clear_date);
    for (const Case& c : cases) {
        uint8_t rec[GP_BUF_SIZE + 64];
        const int len = Global_put_record(rec, &c.v, pidx, 0, nullptr);
        EXPECT_EQ(3 + c.len, len) << c.v;
        EXPECT_EQ(c.code * 16, rec[2]) << c.v;
    }
    // A 2-byte float parameter travels as its tenths.
    uint8_t rec[GP_BUF_SIZE + 64];
    const int32_t tenths = 215;
    EXPECT_EQ(5, Global_put_record(rec, &tenths, Db_pidx(glob_calculated_dewpoint), 0, nullptr));
    EXPECT_EQ(0x20, rec[2]);
    EXPECT_EQ(215, rec[3] | (rec[4] << 8));
}

// Board-point arrays of two dimensions (a value per networked controller and device parameter):
// the word after the point addresses the second dimension, in writes, reads, write actions and
// global puts alike. A board-point array of one dimension reads no word after its point.
TEST_F(RwPut, BoardPointArraysAddressTheirLaterDimension) {
    constexpr int32_t R = RANGE;
    struct Case {
        const char* what;
        int pnum;
        std::vector<Db_word> words;
        int rc;
        std::vector<int32_t> written;   // element offsets that now hold the value
    } cases[] = {
        {"point and parameter", octl_generic_value, {BPINDEX, 4, 9}, AOK, {3 * 300 + 8}},
        {"last parameter", octl_generic_value, {BPINDEX, 162, 300}, AOK, {161 * 300 + 299}},
        {"ranges of both", octl_generic_value, {BPINDEX, R, 2, 3, R, 5, 6}, AOK, {305, 304, 604, 605}},
        {"every section", octl_status_overview_val, {BPINDEX, 5, ALL}, AOK, {16, 17, 18, 19}},
        {"one dimension, one index", digi_last_change, {BPINDEX, 7, 9, 9}, AOK, {6}},
        {"parameter 0", octl_generic_value, {BPINDEX, 4, 0}, DIM, {}},
        {"parameter past the end", octl_generic_value, {BPINDEX, 4, 301}, DIM, {}},
        {"section past the end", octl_status_overview_val, {BPINDEX, 5, 5}, DIM, {}},
        {"point past the end", octl_generic_value, {BPINDEX, 163, 1}, BPALLO, {}},
        {"point 0", octl_generic_value, {BPINDEX, 0, 1}, BPALLO, {}},
        {"bad point range", octl_generic_value, {BPINDEX, R, 3, 2, 1}, DIM, {}},
        {"plain indexes", octl_generic_value, {4, 9}, -1, {}},
    };
    for (const Case& c : cases) {
        const int pidx = Db_pidx(c.pnum);
        const Parm_def& d = Parm_defs[pidx];
        std::memset(Db_storage(pidx), 0, size_t(Db_elem_count(d)) * d.elem_size);
        Db_word work[DB_WORK_WORDS] = {};
        std::copy(c.words.begin(), c.words.end(), work);
        const int32_t v = 77;
        const int rc = Db_put_core(OP_Db_putval, 4, &v, c.pnum, nullptr, work);
        if (c.rc >= 0) EXPECT_EQ(c.rc, rc) << c.what;
        else EXPECT_NE(AOK, rc) << c.what;
        std::vector<int32_t> held;
        for (int32_t e = 0; e < Db_elem_count(d); e++)
            if (Stat(c.pnum, e) == v) held.push_back(e);
        std::vector<int32_t> want = c.written;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(want, held) << c.what;
    }
    // The variadic entries read and write the same elements.
    EXPECT_EQ(AOK, Db_putval(-5, octl_generic_value, BPINDEX, 4, 9));
    EXPECT_EQ(AOK, Db_putval(6, octl_generic_value, BPINDEX, 4, 1));
    EXPECT_EQ(-5, Db_getval(octl_generic_value, BPINDEX, 4, 9));
    EXPECT_EQ(6, Db_getval(octl_generic_value, BPINDEX, 4, 1));
    EXPECT_EQ(0, Db_getval(octl_generic_value, BPINDEX, 5, 9));
    int32_t row[3] = {};
    EXPECT_EQ(AOK, Db_geti(row, octl_generic_value, BPINDEX, 4, RANGE, 8, 10));
    EXPECT_EQ(0, row[0]);
    EXPECT_EQ(-5, row[1]);
    EXPECT_EQ(0, row[2]);
    EXPECT_EQ(0, Db_getval(octl_generic_value, BPINDEX, 4, 301));
    EXPECT_EQ(DIM, Db_last_status);
}

// A write action of such an array sees both indexes; a global put carries both.
TEST_F(RwPut, BoardPointArrayElementsReachActionsAndGlobalPuts) {
    static int32_t node, section;
    Db_set_write_action(Db_pidx(octl_status_overview_val), [](Db_store_req* r) -> int {
        node = r->dimlist[DK_OCTL];
        section = r->dimlist[DK_SECT];
        return AOK;
    });
    EXPECT_EQ(AOK, Db_putval(3, octl_status_overview_val, BPINDEX, 12, 3));
    EXPECT_EQ(12, node);
    EXPECT_EQ(3, section);

    Db_putval(2, syst_num_of_connected_units);
    gp_buf_len = 0;
    EXPECT_EQ(AOK, Gl_putval(9, octl_status_overview_val, BPINDEX, 12, 4));
    ASSERT_EQ(3 + 3 * 2 + 1, gp_buf_len);   // pnum, gpinfo, three words, one value byte
    EXPECT_EQ(0x03, gp_buf[2]);             // kind code 0, three words
    EXPECT_EQ(BPINDEX, gp_buf[3] | (gp_buf[4] << 8));
    EXPECT_EQ(12, gp_buf[5] | (gp_buf[6] << 8));
    EXPECT_EQ(4, gp_buf[7] | (gp_buf[8] << 8));
    EXPECT_EQ(9, gp_buf[9]);
}

namespace {
// The whole Dimlist each action saw, in the order the actions returned.
struct Seen_list { int32_t pnum; std::vector<int32_t> dims; };
std::vector<Seen_list> lists;
int list_answer = AOK;
bool nest = false;   // the digital point's action writes a node's value from inside
int Listing_action(Db_store_req* r) {
    if (nest && r->pnum == digi_current_value) Db_putval(-4, octl_generic_value, BPINDEX, 4, 2);
    lists.push_back({r->pnum, std::vector<int32_t>(r->dimlist, r->dimlist + NUM_DIM_KINDS)});
    return list_answer;
}
// The first entry of a Dimlist that is not as expected: `want` the entries set, every other 0.
std::string Dims_wrong(const std::vector<int32_t>& dims, std::vector<std::pair<int, int32_t>> want) {
    for (int k = 0; k < NUM_DIM_KINDS; k++) {
        int32_t x = 0;
        for (const auto& [kind, v] : want)
            if (kind == k) x = v;
        if (dims[k] != x) return "entry " + std::to_string(k) + " holds " + std::to_string(dims[k]) + ", not " + std::to_string(x);
    }
    return "";
}
}  // namespace

// A board-point write hands its action a Dimlist with the operation in entry 0, the point and the
// later indexes in their dimensions' entries and zeros everywhere else, whatever earlier writes
// (other arrays and indexes, a refused write, a Dimlist of the caller's, a write from inside an
// action) put into theirs.
TEST_F(RwPut, BoardPointActionsSeeTheirOwnIndexesOnly) {
    const int digi = Db_pidx(digi_current_value), anlg = Db_pidx(anlg_current_value);
    const int node = Db_pidx(octl_generic_value), sg = Db_pidx(rfsg_point_count);
    for (int p : {digi, anlg, node, sg}) Db_set_write_action(p, Listing_action);
    const int DK_NODE_PARM = Parm_defs[node].dim_kind[1];
    struct Case {
        const char* what;
        std::function<void()> before, write;
        std::vector<std::pair<int, int32_t>> want;   // of the last write's action
    };
    const Case cases[] = {
        {"after a node's value", [] { Db_putval(3, octl_generic_value, BPINDEX, 12, 7); },
         [] { Db_putval(1, digi_current_value, BPINDEX, 6); }, {{0, OP_Db_putval}, {DK_DIGI, 6}}},
        {"after a write with the caller's Dimlist",
         [] {
             Dimlist dl;
             for (int32_t& x : dl) x = 77;
             dl[DK_SG] = 2;
             Db_putval(5, rfsg_point_count, DIMLIST, dl);
         },
         [] { Gl_putfval(12.5, anlg_current_value, BPINDEX, 3); }, {{0, OP_Gl_putfval}, {DK_ANLG, 3}}},
        {"after a refused write",
         [] {
             list_answer = VAL;
             Db_putval(9, octl_generic_value, BPINDEX, 5, 9);
             list_answer = AOK;
         },
         [] { Gl_putval(1, digi_current_value, BPINDEX, 2); }, {{0, OP_Gl_putval}, {DK_DIGI, 2}}},
        {"a node's value after a point", [] { Db_putval(1, digi_current_value, BPINDEX, 8); },
         [] { Db_putval(6, octl_generic_value, BPINDEX, 11, 4); }, {{0, OP_Db_putval}, {DK_OCTL, 11}, {DK_NODE_PARM, 4}}},
        {"after a write from inside an action",
         [] {
             nest = true;
             Db_putval(1, digi_current_value, BPINDEX, 9);
             nest = false;
         },
         [] { Db_putfval(-3.5, anlg_current_value, BPINDEX, 7); }, {{0, OP_Db_putfval}, {DK_ANLG, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        lists.clear();
        c.write();
        ASSERT_EQ(1u, lists.size());
        EXPECT_EQ("", Dims_wrong(lists[0].dims, c.want));
    }
    EXPECT_EQ(0, Db_getval(octl_generic_value, BPINDEX, 5, 9));   // the refusal put the value back

    // The nested write's action sees its own indexes; the outer action, after it returned, its own.
    lists.clear();
    nest = true;
    EXPECT_EQ(AOK, Db_putval(0, digi_current_value, BPINDEX, 9));
    nest = false;
    ASSERT_EQ(2u, lists.size());
    EXPECT_EQ(octl_generic_value, lists[0].pnum);
    EXPECT_EQ("", Dims_wrong(lists[0].dims, {{0, OP_Db_putval}, {DK_OCTL, 4}, {DK_NODE_PARM, 2}}));
    EXPECT_EQ(digi_current_value, lists[1].pnum);
    EXPECT_EQ("", Dims_wrong(lists[1].dims, {{0, OP_Db_putval}, {DK_DIGI, 9}}));
    EXPECT_EQ(-4, Db_getval(octl_generic_value, BPINDEX, 4, 2));

    // Another thread's writes have requests of their own, freed when it ends (the leak check of
    // the sanitizer build sees them otherwise).
    lists.clear();
    std::thread([] { Db_putval(1, digi_current_value, BPINDEX, 5); }).join();
    ASSERT_EQ(1u, lists.size());
    EXPECT_EQ("", Dims_wrong(lists[0].dims, {{0, OP_Db_putval}, {DK_DIGI, 5}}));
}

// A board-point array without an action of its own, whose action a test replaces: the typed write
// through BPINDEX runs the replacement with the request the engine hands it, and a refusal puts
// the value back, as the write with an argument list does.
TEST_F(RwPut, ReplacedActionOfABoardPointArrayWithoutOne) {
    int pidx = -1;
    for (int i = 0; i < NUM_PARMS && pidx < 0; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.bp_role == BPR_ARRAY && !d.write_action && d.ndims == 1 && d.base_kind == BK_BYTE &&
            !(d.attr_flags & (AF_m | AF_F)) && d.min == 0 && d.max >= 2 && d.dflt == 0)
            pidx = i;
    }
    ASSERT_GE(pidx, 0);
    const int pnum = Parm_defs[pidx].pnum;
    const int kind = Parm_defs[pidx].dim_kind[0];
    Db_set_write_action(pidx, Listing_action);
    lists.clear();
    EXPECT_EQ(AOK, Db_putval(2, pnum, BPINDEX, 3));
    EXPECT_EQ(AOK, Db_putval_va(1, pnum, BPINDEX, 4));
    ASSERT_EQ(2u, lists.size());
    EXPECT_EQ("", Dims_wrong(lists[0].dims, {{0, OP_Db_putval}, {kind, 3}}));
    EXPECT_EQ("", Dims_wrong(lists[1].dims, {{0, OP_Db_putval}, {kind, 4}}));
    list_answer = VAL;
    EXPECT_EQ(VAL, Db_putval(0, pnum, BPINDEX, 3));
    EXPECT_EQ(VAL, Db_putval_va(0, pnum, BPINDEX, 4));
    list_answer = AOK;
    EXPECT_EQ(2, Db_getval(pnum, BPINDEX, 3));
    EXPECT_EQ(1, Db_getval(pnum, BPINDEX, 4));
    EXPECT_EQ(4u, lists.size());
}

TEST_F(RwPut, AllocatesAndFreesBoardPoints) {
    // Digital points 1..4 taken, 5 and up free.
    const int nt = Db_pidx(dbsy_nclass_ntype);
    const int row = Db_dim_size(Parm_defs[nt], 1);
    std::memset(Db_storage(nt) + row * BPC_DIGI, 255, row);
    for (int n = 1; n <= 255; n++) Db_putval(BP_NOT_ALLOCATED, dbsy_digi_ro_bdpt_num, BPINDEX, n);
    for (int n = 1; n <= 4; n++) Db_putval(0, dbsy_digi_ro_bdpt_num, BPINDEX, n);   // allocated, no address
    EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_defr, 2, 5));
    EXPECT_EQ(5, Db_getval(rfct_defr, 2, 5));
    EXPECT_EQ(0, Db_getval(dbsy_digi_ro_bdpt_num, BPINDEX, 5));
    EXPECT_EQ(rfct_defr, Db_getval(boot_digi_pnum, BPINDEX, 5));
    EXPECT_EQ(2, Db_getval(boot_digi_dim1, BPINDEX, 5));
    EXPECT_EQ(5, Db_getval(boot_digi_dim2, BPINDEX, 5));
    char tag[32];
    Db_gets(tag, dbsy_digi_ro_bdpt_tag, BPINDEX, 5);
    EXPECT_STREQ("RK00SG02CT05", tag);   // no rack holds group 2
    // Again: the element already holds a point, nothing changes.
    EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_defr, 2, 5));
    EXPECT_EQ(5, Db_getval(rfct_defr, 2, 5));
    // A global put may neither allocate nor free.
    EXPECT_EQ(GLPUT, Gl_putval(BP_ALLOCATE, rfct_defr, 2, 6));
    EXPECT_EQ(GLPUT, Gl_putval(BP_FREE, rfct_defr, 2, 5));
    // The byte form cannot allocate: 255 is stored as it is.
    const uint8_t b = 255;
    EXPECT_EQ(AOK, Db_putb(&b, rfct_defr, 3, 1));
    EXPECT_EQ(255, Db_getval(rfct_defr, 3, 1));
    // Freeing.
    EXPECT_EQ(AOK, Db_putval(BP_FREE, rfct_defr, 2, 5));
    EXPECT_EQ(0, Db_getval(rfct_defr, 2, 5));
    EXPECT_EQ(BP_NOT_ALLOCATED, Db_getval(dbsy_digi_ro_bdpt_num, BPINDEX, 5));
    EXPECT_EQ(0, Db_getval(boot_digi_pnum, BPINDEX, 5));
    EXPECT_EQ(AOK, Db_putval(BP_FREE, rfct_defr, 2, 5));   // holds 0: nothing to do
}

TEST_F(RwPut, AllocationsNeverHandOutAPointTwice) {
    // Every point free; the lists start unallocated.
    const int nt = Db_pidx(dbsy_nclass_ntype);
    const int row = Db_dim_size(Parm_defs[nt], 1);
    ASSERT_EQ(255, row);
    std::memset(Db_storage(nt), 255, (size_t)Db_elem_count(Parm_defs[nt]));
    for (int n = 1; n <= 255; n++) {
        Db_putval(BP_NOT_ALLOCATED, dbsy_digi_ro_bdpt_num, BPINDEX, n);
        Db_putval(BP_NOT_ALLOCATED, dbsy_digi_oi_bdpt_num, BPINDEX, n);
    }
    for (int n = 1; n <= 162; n++) Db_putval(BP_NOT_ALLOCATED, dbsy_octl_dc_bdpt_num, BPINDEX, n);
    // Defrost relays (kind RO) and condenser fan inputs (kind OI) share the digital points.
    std::set<int> held;
    for (int c = 1; c <= 20; c++) {
        const int rack = (c - 1) / 12 + 1, fan = (c - 1) % 12 + 1;
        ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_defr, 1, c));
        ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfcd_fan_inp, rack, fan));
        EXPECT_TRUE(held.insert(Db_getval(rfct_defr, 1, c)).second) << c;
        EXPECT_TRUE(held.insert(Db_getval(rfcd_fan_inp, rack, fan)).second) << c;
    }
    ASSERT_EQ(40u, held.size());
    EXPECT_EQ(1, *held.begin());
    EXPECT_EQ(40, *held.rbegin());
    // The allocation table names the kind of each point taken.
    const int relay = Db_getval(rfct_defr, 1, 7), input = Db_getval(rfcd_fan_inp, 1, 7);
    EXPECT_EQ(1, Db_raw_get(nt, row * BPC_DIGI + relay - 1));
    EXPECT_EQ(0, Db_raw_get(nt, row * BPC_DIGI + input - 1));
    // Free every other relay: new allocations take exactly the freed points, lowest first.
    std::set<int> freed;
    for (int c = 1; c <= 20; c += 2) {
        freed.insert(Db_getval(rfct_defr, 1, c));
        ASSERT_EQ(AOK, Db_putval(BP_FREE, rfct_defr, 1, c));
    }
    EXPECT_EQ(255, Db_raw_get(nt, row * BPC_DIGI + *freed.begin() - 1));
    for (int c = 1; c <= 20; c += 2) {
        ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_defr, 2, c));
        EXPECT_EQ(*freed.begin(), Db_getval(rfct_defr, 2, c)) << c;
        freed.erase(freed.begin());
    }
    // Networked controllers: two case controllers get two controller points.
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfdc_addr, 1, 1, 1));
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfdc_addr, 1, 2, 1));
    EXPECT_EQ(1, Db_getval(rfdc_addr, 1, 1, 1));
    EXPECT_EQ(2, Db_getval(rfdc_addr, 1, 2, 1));
}

TEST_F(RwPut, NoFreePointCountsTheFailure) {
    const int nt = Db_pidx(dbsy_nclass_ntype);
    const int row = Db_dim_size(Parm_defs[nt], 1);
    std::memset(Db_storage(nt) + row * BPC_DIGI, 1, row);   // every digital point taken
    const int32_t other_class = 20345;   // counting for the networked class
    std::memcpy(Db_storage(Db_pidx(erro_bp_alloc)), &other_class, 4);
    EXPECT_EQ(BPALLO, Db_putval(BP_ALLOCATE, rfct_defr, 1, 1));
    EXPECT_EQ(10001, Stat(erro_bp_alloc));   // reset to class 1, then one failure
    EXPECT_EQ(BPALLO, Db_putval(BP_ALLOCATE, rfct_defr, 1, 2));
    EXPECT_EQ(10002, Stat(erro_bp_alloc));
}

TEST_F(RwPut, AutoOnlyWritesRespectOverrides) {
    const uint8_t six = 6, three = 3;
    Db_putb(&six, rfct_defr, 1, 1);   // circuit 1 of group 1 uses digital point 6
    struct Case { int status; bool written; } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, false}, {5, false}};
    for (const Case& c : cases) {
        Db_putval(0, digi_current_value, BPINDEX, 6);
        Db_putval(c.status, digi_override_status, BPINDEX, 6);
        Gl_putb_digi_if_auto(1, rfct_defr, 1, 1);
        EXPECT_EQ(c.written ? 1 : 0, Db_getval(digi_current_value, BPINDEX, 6)) << c.status;
    }
    Db_putb(&three, rfct_case_temp, 1, 1, 1);
    Db_putval(2, anlg_override_status, BPINDEX, 3);
    Gl_putf_anlg_if_auto(12.5, rfct_case_temp, 1, 1, 1);
    EXPECT_FLOAT_EQ(0.0f, Db_getfval(anlg_current_value, BPINDEX, 3));
    Db_putval(0, anlg_override_status, BPINDEX, 3);
    Gl_putf_anlg_if_auto(12.5, rfct_case_temp, 1, 1, 1);
    EXPECT_FLOAT_EQ(12.5f, Db_getfval(anlg_current_value, BPINDEX, 3));
    // The override write itself is skipped only for 4 and 5.
    Db_putval(2, digi_override_status, BPINDEX, 6);
    Gl_putb_digi_override(3, rfct_defr, 1, 1);
    EXPECT_EQ(3, Db_getval(digi_override_status, BPINDEX, 6));
    Db_putval(4, digi_override_status, BPINDEX, 6);
    Gl_putb_digi_override(0, rfct_defr, 1, 1);
    EXPECT_EQ(4, Db_getval(digi_override_status, BPINDEX, 6));
}

TEST_F(RwPut, RestoringADefaultOutsideTheLimits) {
    // A point kind with limits 0..16 whose default is 255 (none): the default is always accepted.
    EXPECT_EQ(AOK, Db_putval(3, hist_ldp_node_type, 4));
    EXPECT_EQ(AOK, Db_setdefault(hist_ldp_node_type, 4));
    EXPECT_EQ(255, Db_getval(hist_ldp_node_type, 4));
    EXPECT_EQ(VAL, Db_putval(17, hist_ldp_node_type, 4));
    EXPECT_EQ(AOK, Db_putval(255, hist_ldp_node_type, 4));
    int form = -1;
    uint8_t buf[64];
    Db_word work[DB_WORK_WORDS] = {2};
    EXPECT_EQ(AOK, Db_putdefault(&form, buf, acfg_node_type, nullptr, work));
    EXPECT_EQ(BK_BYTE, form);
    EXPECT_EQ(255, Db_getval(acfg_node_type, 2));
}

TEST_F(RwPut, AddressAndFormFailures) {
    EXPECT_EQ(DIM, Db_putval(1, rfsg_point_count, 13));
    EXPECT_EQ(DIM, Db_putval(1, rfsg_point_count, RANGE, 12, 13));
    const int32_t one = 1;
    EXPECT_EQ(TYPE, Db_put(9, &one, rfsg_point_count, 1));
    EXPECT_EQ(PNUM, Db_putval(1, 9900));
    EXPECT_EQ(BPPNUM, Db_putval(1, anlg_current_value, rfct_defr, 1, 1));
}

TEST_F(RwPut, DimlistWritesMatchTheSameWriteByIndexes) {
    // Every number parameter without a write action, through Gl_putval and Db_putval: a write
    // through a Dimlist leaves the status, the stored bytes and the queued global put of the same
    // write by explicit indexes, at the first and last element and one past the last, with values
    // inside, beyond and at the limits and the default.
    Db_putval(2, syst_num_of_connected_units);
    const int units = Db_pidx(syst_num_of_connected_units);
    struct Outcome {
        int rc, status;
        uint8_t elem[4];
        std::vector<uint8_t> queued;
    };
    auto run = [&](bool global, int32_t v, const Parm_def& d, const int32_t ix[3], bool by_dimlist, int32_t elem) {
        uint8_t* p = Db_storage(Db_pidx(d.pnum)) + (size_t)elem * d.elem_size;
        std::memset(p, 0x5a, d.elem_size);   // an old value that every write changes
        gp_buf_len = 0;
        Dimlist dl = {};
        for (int i = 0; i < d.ndims; i++) dl[d.dim_kind[i]] = ix[i];
        Outcome o;
        o.rc = by_dimlist ? (global ? Gl_putval(v, d.pnum, DIMLIST, dl) : Db_putval(v, d.pnum, DIMLIST, dl))
                          : Db_call_at(d.pnum, ix[0], ix[1], ix[2], [&](auto... w) {
                                return global ? Gl_putval(v, d.pnum, w...) : Db_putval(v, d.pnum, w...);
                            });
        o.status = Db_last_status;
        std::memcpy(o.elem, p, d.elem_size);
        o.queued.assign(gp_buf, gp_buf + gp_buf_len);
        return o;
    };
    int checked = 0;
    for (int pidx = 0; pidx < NUM_PARMS; pidx++) {
        const Parm_def& d = Parm_defs[pidx];
        if (d.bp_role == BPR_ARRAY || d.base_kind > BK_INT || d.write_action || pidx == units) continue;
        const int n = Db_elem_count(d);
        const int64_t scale = d.base_kind == BK_FLOAT ? 10 : 1;
        auto fit = [](int64_t x) { return (int32_t)std::clamp<int64_t>(x, INT32_MIN, INT32_MAX); };
        const int32_t values[] = {fit(d.min / scale), fit(d.max / scale), fit(d.max / scale + 1),
                                  fit(d.min / scale - 1), fit(d.dflt / scale), 70000};
        for (int where : {0, 1, 2}) {   // first element, last element, last index + 1
            int32_t ix[3] = {1, 1, 1};
            for (int i = 0; i < d.ndims; i++) {
                const int size = Dim_kind[d.dim_kind[i]].size;
                ix[i] = where == 0 ? 1 : where == 1 ? size : size + 1;
            }
            if (d.ndims == 0 && where != 0) continue;
            const int32_t elem = where == 0 ? 0 : n - 1;
            for (bool global : {true, false}) {
                for (int32_t v : values) {
                    const Outcome a = run(global, v, d, ix, false, elem);
                    const Outcome b = run(global, v, d, ix, true, elem);
                    EXPECT_EQ(a.rc, b.rc) << d.pnum << " " << v;
                    EXPECT_EQ(a.status, b.status) << d.pnum << " " << v;
                    EXPECT_EQ(0, std::memcmp(a.elem, b.elem, d.elem_size)) << d.pnum << " " << v;
                    EXPECT_EQ(a.queued, b.queued) << d.pnum << " " << v;
                    checked++;
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

TEST_F(RwPut, DimlistWritesOfWatchedParametersAreCounted) {
    unit_type = 74;
    const int p = Db_pidx(rfsg_point_count);
    Db_raw_put(Db_pidx(quik_prl), p, 1);
    Dimlist dl = {};
    dl[DK_SG] = 2;
    EXPECT_EQ(AOK, Gl_putval(5, rfsg_point_count, DIMLIST, dl));
    EXPECT_EQ(AOK, Db_putval(6, rfsg_point_count, DIMLIST, dl));
    EXPECT_EQ(AOK, Db_putval(6, rfsg_point_count, DIMLIST, dl));   // unchanged: not counted
    EXPECT_EQ(2, Db_raw_get(Db_pidx(quik_prc), p));
    EXPECT_EQ(6, Db_getval(rfsg_point_count, DIMLIST, dl));
}

// The writes of a parameter whose copy the image's heap keeps take a short path when the element
// lies inside the copy's block. Each case runs twice from the same image: as the caller makes it,
// then with a replaced write action of another parameter, which sends every write through the
// engine. Both runs must answer alike and leave the same image, live values, heap block, error
// statistics, change counts and queued global puts.
TEST_F(RwPut, HeapCopiedWritesMatchTheEngine) {
    const int t = Db_pidx(rfct_temp_cntl_value);
    ASSERT_TRUE(Parm_defs[t].attr_flags & AF_m);
    ASSERT_EQ(BK_FLOAT, Parm_defs[t].base_kind);
    Dimlist in = {}, out = {}, bad = {};
    in[DK_SG] = 1, in[DK_CT] = 2;     // inside the 2 x 2 block the set-up leaves
    out[DK_SG] = 3, out[DK_CT] = 4;   // outside it
    bad[DK_SG] = 1, bad[DK_CT] = 999;
    struct Case {
        const char* what;
        bool watched;
        bool no_room;   // the heap ends right after the block
        std::function<int()> call;
    };
    const Case cases[] = {
        {"float, inside, global", false, false, [&] { return Gl_putfval(50.5, rfct_temp_cntl_value, DIMLIST, in); }},
        {"float, inside, local", false, false, [&] { return Db_putfval(-12.3, rfct_temp_cntl_value, DIMLIST, in); }},
        {"float, inside, unchanged", false, false, [&] { return Gl_putfval(2.5, rfct_temp_cntl_value, DIMLIST, in); }},
        {"float, inside, default", false, false, [&] { return Gl_putfval(0.0, rfct_temp_cntl_value, DIMLIST, in); }},
        {"float, inside, watched", true, false, [&] { return Gl_putfval(50.5, rfct_temp_cntl_value, DIMLIST, in); }},
        {"float, outside: the block grows", false, false,
         [&] { return Gl_putfval(7.5, rfct_temp_cntl_value, DIMLIST, out); }},
        {"float, outside at the default", true, false,
         [&] { return Gl_putfval(0.0, rfct_temp_cntl_value, DIMLIST, out); }},
        {"float, outside, no heap room", false, true,
         [&] { return Gl_putfval(7.5, rfct_temp_cntl_value, DIMLIST, out); }},
        {"float, inside, no heap room", false, true,
         [&] { return Gl_putfval(7.5, rfct_temp_cntl_value, DIMLIST, in); }},
        {"float, above the limit", true, false, [&] { return Gl_putfval(500.1, rfct_temp_cntl_value, DIMLIST, in); }},
        {"float, index outside", false, false, [&] { return Gl_putfval(1.0, rfct_temp_cntl_value, DIMLIST, bad); }},
        {"float, argument list", false, false,
         [&] { return Gl_putfval_va(8.5, rfct_temp_cntl_value, DIMLIST, (const int32_t*)in); }},
        {"whole, inside, Dimlist", true, false, [&] { return Gl_putval(9, rfct_temp_cntl_value, DIMLIST, in); }},
        {"whole, inside, argument list", false, false,
         [&] { return Db_putval_va(-9, rfct_temp_cntl_value, DIMLIST, (const int32_t*)in); }},
        {"whole, inside, indexes", true, false, [&] { return Gl_putval(11, rfct_temp_cntl_value, 2, 1); }},
        {"float, inside, indexes", false, false, [&] { return Db_putfval(3.3, rfct_temp_cntl_value, 1, 1); }},
        {"float, outside, indexes", false, false, [&] { return Gl_putfval(3.3, rfct_temp_cntl_value, 4, 2); }},
        {"whole, below the limit, indexes", false, false, [&] { return Gl_putval(-101, rfct_temp_cntl_value, 1, 1); }},
    };
    // One image for every run (a cleared image holds the time it was cleared at).
    Db_clear(1, nullptr);
    unit_type = 74;
    Db_putval(2, syst_num_of_connected_units);
    ASSERT_EQ(AOK, Db_putfval(2.5, rfct_temp_cntl_value, 2, 2));   // a 2 x 2 block
    ASSERT_EQ(AOK, Db_putfval(2.5, rfct_temp_cntl_value, 1, 2));
    const std::vector<uint8_t> image0(sram, sram + SRAM_SIZE), live0(Db_ram, Db_ram + Db_ram_size);
    const Db_image_map map0 = dbparm;
    auto run = [&](const Case& c, bool engine) {
        std::memcpy(sram, image0.data(), SRAM_SIZE);
        std::memcpy(Db_ram, live0.data(), Db_ram_size);
        dbparm = map0;
        if (c.watched) Db_raw_put(Db_pidx(quik_prl), t, 1);
        if (c.no_room) {
            Db_row r;
            EXPECT_TRUE(Db_map_row(Db_row_of_pnum(rfct_temp_cntl_value), &r));
            dbparm.heap_end = r.addr + r.esize * r.dim[0] * r.dim[1] * r.dim[2];
            dbparm.free_addr = dbparm.heap_end;
            dbparm.free_size = 0;
        }
        if (engine) Db_set_write_action(Db_pidx(rfsg_point_count), Recording_action);
        const Write_outcome o = Capture_write(c.call);
        Db_set_write_action(Db_pidx(rfsg_point_count), nullptr);
        return o;
    };
    ASSERT_NE(DIRECT_NONE, Db_direct[t].load);   // the rows are filled: the short path is open
    Port_set_diag_sink([](const char*) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Expect_same_write(run(c, true), run(c, false));
    }
    Port_set_diag_sink(nullptr);
    // The copy holds what was written inside the block: a restart reads it back.
    run(cases[0], false);
    Db_raw_put(t, 1, 0);   // the live element (1, 2)
    Dbheap_restore_param(t, Db_row_of_pnum(rfct_temp_cntl_value));
    EXPECT_FLOAT_EQ(50.5f, Db_getfval(rfct_temp_cntl_value, DIMLIST, in));
}

TEST_F(RwPut, FloatValuesBeyondTheLimitsAreRefusedAtTheEndsOfTheRange) {
    // Parameters whose limits are the ends of the 32-bit range (tenths for the float class): a
    // float whose stored form lies beyond them (or is no number) is refused and the element keeps
    // its value; one inside them is stored, by every float write (the integer row's copy is kept
    // by the heap).
    struct Parm { int pnum; int32_t kept; bool tenths; };
    const Parm parms[] = {{dlim_max_normal_load, 1234, true}, {emon_cnsm_daily_val, 4321, false}};
    const double inf = std::numeric_limits<double>::infinity();
    // The answer for the float class (stored in tenths) and for the integer class.
    struct Case { double value; int rc_tenths, rc_whole; };
    const Case cases[] = {{300000000.0, VAL, AOK}, {-300000000.0, VAL, AOK}, {1e12, VAL, VAL}, {-1e12, VAL, VAL},
                          {3e9, VAL, VAL}, {-3e9, VAL, VAL}, {inf, VAL, VAL}, {-inf, VAL, VAL},
                          {std::nan(""), VAL, VAL}, {1e40, VAL, VAL}, {-20000000.0, AOK, AOK}};
    const std::function<int(double, int)> writes[] = {
        [](double v, int p) { return Gl_putfval(v, p, 1); },
        [](double v, int p) { return Db_putfval(v, p, 1); },
        [](double v, int p) { Dimlist dl = {}; dl[Parm_defs[Db_pidx(p)].dim_kind[0]] = 1; return Gl_putfval(v, p, DIMLIST, dl); },
        [](double v, int p) { const float f = (float)v; return Db_put(2, &f, p, 1); },
        [](double v, int p) {
            const float f = (float)v;
            Write_req w;
            Db_word words[DB_WORK_WORDS] = {1};
            w.elem = Write_elem_words(p, words);
            w.form = FORM_FLOAT;
            w.value = &f;
            return Write_value(w);
        },
    };
    for (const Parm& p : parms)
        for (size_t e = 0; e < std::size(writes); e++)
            for (const Case& c : cases) {
                SCOPED_TRACE("parameter " + std::to_string(p.pnum) + " write " + std::to_string(e) + " value " +
                             std::to_string(c.value));
                ASSERT_EQ(AOK, Db_putval(p.kept, p.pnum, 1));
                const int32_t before = Stat(p.pnum);
                const int rc = p.tenths ? c.rc_tenths : c.rc_whole;
                EXPECT_EQ(rc, writes[e](c.value, p.pnum));
                EXPECT_EQ(rc == AOK ? (int32_t)(p.tenths ? c.value * 10 : c.value) : before, Stat(p.pnum));
            }
}

TEST_F(RwPut, WholeNumbersWhoseTenthsLieBeyondTheRangeAreRefused) {
    // A whole number written to the float class is stored in tenths: one whose tenths are no 32-bit
    // number is refused by every whole-number write and the element keeps its value (brought to the
    // end of the range it would pass the limit that lies there); one just inside is stored.
    const int p = dlim_max_normal_load;
    const std::function<int(int32_t)> writes[] = {
        [](int32_t v) { return Gl_putval(v, dlim_max_normal_load, 1); },
        [](int32_t v) { return Db_putval(v, dlim_max_normal_load, 1); },
        [](int32_t v) { Dimlist dl = {}; dl[Parm_defs[Db_pidx(dlim_max_normal_load)].dim_kind[0]] = 1; return Gl_putval(v, dlim_max_normal_load, DIMLIST, dl); },
        [](int32_t v) { return Db_put(4, &v, dlim_max_normal_load, 1); },
    };
    struct Case { int32_t value; int rc; };
    const Case cases[] = {{300000000, VAL}, {-300000000, VAL}, {INT32_MAX, VAL}, {INT32_MIN, VAL},
                          {214748364, AOK}, {-214748364, AOK}};
    for (size_t e = 0; e < std::size(writes); e++)
        for (const Case& c : cases) {
            SCOPED_TRACE("write " + std::to_string(e) + " value " + std::to_string(c.value));
            ASSERT_EQ(AOK, Db_putval(1234, p, 1));
            EXPECT_EQ(c.rc, writes[e](c.value));
            EXPECT_EQ(c.rc == AOK ? c.value * 10 : 12340, Stat(p));
        }
}
