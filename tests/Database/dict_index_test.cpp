// The dictionary against the cross-reference of parameter numbers and names, and the invariants
// of the generated definitions, name pools, number index and storage layout.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"
#include "tests/test_paths.h"

namespace {

struct Xref {
    int pnum;
    std::string name;
};

// Cuts each row at its tabs and keeps the first two columns. A file that can't be opened fails the
// first getline, so the result is an empty vector rather than an error.
std::vector<Xref> Read_xref() {
    std::vector<Xref> rows;
    std::ifstream in(std::string(SHARED_INDEX) + "/params.tsv");
    std::string line;
    while (std::getline(in, line)) {
        // Blank and '#' lines must go before std::stoi, which throws on text that doesn't start
        // with a number.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string num, name;
        std::getline(ls, num, '\t');
        std::getline(ls, name, '\t');
        rows.push_back({std::stoi(num), name});
    }
    return rows;
}

}  // namespace

// Runs each row both ways: number to index to name, then name back to number.
TEST(DictIndex, EveryNamedParameterResolvesToItsName) {
    std::vector<Xref> rows = Read_xref();
    if (rows.empty()) GTEST_SKIP() << "no cross-reference at " << SHARED_INDEX;
    // A cross-reference cut short would let the loop below pass after checking very little, so a
    // minimum row count is required.
    ASSERT_GT(rows.size(), 1600u);
    for (const Xref& r : rows) {
        int pidx = Db_pidx(r.pnum);
        // Has to be an ASSERT: an unknown number gives a negative index, which would then read
        // outside Parm_defs.
        ASSERT_GE(pidx, 0) << r.pnum << " " << r.name;
        EXPECT_STREQ(Db_parm_name(pidx), r.name.c_str()) << r.pnum;
        EXPECT_EQ(Parm_defs[pidx].pnum, r.pnum);
        EXPECT_EQ(Db_pnum_of_name(r.name.c_str()), r.pnum) << r.name;
    }
}

// For names whose exact number isn't stated, the lookup must land between the first and last
// number of the family, both included. An unknown name comes back as -1 and fails the lower bound.
TEST(DictIndex, NamesUsedWithoutNumberExistInTheirFamilyRange) {
    struct { const char* name; int first, last; } used[] = {
        {"acfg_arg3", 7030, 7137},       {"boot_digi_pnum", 5130, 5168},
        {"cal_line_status", 5400, 5433}, {"prof_slip", 9160, 9173},
        {"hvac_ct_version", 2181, 3909}, {"list_view", 7701, 7753},
        {"digi_stat_maint_mins", 2172, 4636},
    };
    for (auto& u : used) {
        int pnum = Db_pnum_of_name(u.name);
        EXPECT_GE(pnum, u.first) << u.name;
        EXPECT_LE(pnum, u.last) << u.name;
        EXPECT_STREQ(Db_parm_name(Db_pidx(pnum)), u.name);
    }
    EXPECT_EQ(Db_pnum_of_name("no_such_parm"), -1);
    EXPECT_EQ(Db_pnum_of_name(nullptr), -1);
}

// Numbers given only as a range over a list of names (the index of stated facts has no entry
// for them).
TEST(DictIndex, NamesGivenAsANumberRangeHoldThoseNumbers) {
    const char* const boot_copies[] = {"boot_data_7161", "boot_data_7162", "boot_data_7173", "boot_data_7174",
                                       "boot_data_7177", "boot_data_7176", "boot_data_1455", "boot_data_1456"};
    // Position in the list decides the number, not the digits in the name: boot_data_7177 is entry
    // 4 and so 5165, while boot_data_7176 after it is 5166. Sorting the list would break the
    // check.
    for (int i = 0; i < 8; i++) EXPECT_EQ(Db_pnum_of_name(boot_copies[i]), 5161 + i) << boot_copies[i];
    // The sensor-input types of an HVAC unit, inputs 1 to 8.
    for (int i = 1; i <= 8; i++) {
        const std::string name = "rtc_si" + std::to_string(i) + "_type_cfg";
        // Input 1 is number 3730 and input 8 is 3737.
        EXPECT_EQ(Db_pnum_of_name(name.c_str()), 3729 + i) << name;
    }
}

// A missing number gives a negative answer that fits -(row where it would go) - 1: 999 belongs
// before row 0 and gives -1, while 9900 belongs after row 3583 and gives -3584 - 1 = -3585.
// Callers therefore have to test for < 0, not for == -1.
TEST(DictIndex, PidxAnswersAtTheEdges) {
    EXPECT_EQ(Db_pidx(999), -1);
    EXPECT_EQ(Db_pidx(-5), -1);
    EXPECT_EQ(Db_pidx(9900), -3585);
    EXPECT_EQ(Db_pidx(65535), -3585);
    EXPECT_EQ(Db_pidx(1000), 0);
    EXPECT_EQ(Db_pidx(9899), 3583);
    EXPECT_EQ(Db_pidx(4780), 2100);   // the self-description starts at this row
    int gaps = 0;
    // Walks the whole number span, so each number either finds the row that carries it or has no
    // definition at all.
    for (int p = DB_FIRST_PNUM; p <= DB_LAST_PNUM; p++) {
        int i = Db_pidx(p);
        if (i < 0) {
            gaps++;
            EXPECT_EQ(Db_parm_def(p), nullptr);
        } else {
            EXPECT_EQ(Parm_defs[i].pnum, p);
        }
    }
    // The misses must equal the span less the number of rows. A row the index can't reach would
    // add one miss too many.
    EXPECT_EQ(gaps, DB_PNUM_SPAN - NUM_PARMS);
    EXPECT_STREQ(Db_parm_name(0), "parm_addr");
    EXPECT_STREQ(Db_parm_name(NUM_PARMS - 1), "end_of_db");
}

TEST(DictIndex, NamePoolsSplitAtIndex2000) {
    // EXPECT_EQ on char pointers compares addresses, not text: rows 0 and 2000 must point at the
    // very first byte of their pools.
    EXPECT_EQ(Db_parm_name(0), Db_name_pool1);
    EXPECT_EQ(Db_parm_name(2000), Db_name_pool2);
    EXPECT_STREQ(Db_parm_name(2000), "octl_name");
    const char* n1999 = Db_parm_name(1999);
    EXPECT_GT(n1999, Db_name_pool1);
    // the last name of the first pool ends right before the second pool's data would start
    EXPECT_EQ(Parm_defs[2000].name_ofs, 0);
    // Offsets count from the start of a row's own pool and begin again at 0 in row 2000, so
    // name_ofs means nothing until the index has picked the pool.
    EXPECT_NE(Parm_defs[1999].name_ofs, 0);
    EXPECT_STREQ(n1999, Db_name_pool1 + Parm_defs[1999].name_ofs);
    EXPECT_EQ(Db_pidx(octl_name), 2000);
}

// One pass in index order, carrying the end of the previous parameter's storage separately for the
// image and for RAM. Each row is checked against the tables it refers to and against those running
// ends.
TEST(DictIndex, EveryDefinitionIsConsistentWithItsTables) {
    std::set<std::string> names;
    // Image storage begins behind the header, RAM storage at offset 0.
    uint32_t img_end = SRAM_HDR_SIZE, ram_end = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        SCOPED_TRACE(Db_parm_name(i));
        // insert().second is false for a repeated name; a duplicate would make the lookup from
        // name to number ambiguous.
        EXPECT_TRUE(names.insert(Db_parm_name(i)).second);
        // Strictly rising numbers also rule out duplicates.
        if (i) { EXPECT_GT(d.pnum, Parm_defs[i - 1].pnum); }
        // Stops the test before value_type is used as an index into Data_type_def.
        ASSERT_LT(d.value_type, NUM_DATA_TYPES);
        EXPECT_EQ(d.base_kind, Data_type_def[d.value_type].base_kind);
        ASSERT_LE(d.ndims, 3);
        for (int k = 0; k < 3; k++) {
            ASSERT_LT(d.dim_kind[k], NUM_DIM_KINDS);
            // Dimension slots beyond ndims must stay 0.
            if (k >= d.ndims) { EXPECT_EQ(d.dim_kind[k], 0); }
        }
        switch (d.base_kind) {
        case BK_BYTE: EXPECT_EQ(d.elem_size, 1); break;
        case BK_WORD: case BK_SWORD: EXPECT_EQ(d.elem_size, 2); break;
        case BK_FLOAT: EXPECT_TRUE(d.elem_size == 2 || d.elem_size == 4); break;
        case BK_INT: EXPECT_EQ(d.elem_size, 4); break;
        case BK_TEXT: EXPECT_TRUE(d.elem_size >= 2 && d.elem_size <= 51); break;
        default: EXPECT_TRUE(d.elem_size >= 1 && d.elem_size <= DB_MAX_ELEM_SIZE); break;
        }
        EXPECT_LE(d.min, d.max);
        if (d.base_kind == BK_ARRAY) {
            ASSERT_NE(d.descriptor, nullptr);
            const Arr_desc* ad = (const Arr_desc*)d.descriptor;
            // No item may reach past its record. The last item of octl_rtc_current_value3 starts
            // at byte 8 with length 1 and ends exactly at its element size of 9.
            for (int f = 0; f < ad->nflds; f++) EXPECT_LE(ad->flds[f].offset + ad->flds[f].len, d.elem_size);
        }
        if (d.bp_role == BPR_ARRAY) { EXPECT_NE(d.bp_class, BPC_NONE); }
        // storage: dense, in number order, never overlapping, inside its area
        uint32_t size = (uint32_t)Db_elem_count(d) * d.elem_size;
        // size covers all elements: 162 records of 9 bytes take 1458 bytes. Image and RAM rows may
        // alternate, so each moves only its own end forward.
        if (Db_parm_in_image(d)) {
            EXPECT_GE(d.storage, img_end);
            // Up to 3 bytes of padding may precede a parameter. The subtraction is unsigned, so
            // storage that starts too early wraps to a huge value and fails here too.
            EXPECT_LE(d.storage - img_end, 3u);
            img_end = d.storage + size;
        } else {
            // RAM offsets are checked for order and overlap, with no limit on the gap.
            EXPECT_GE(d.storage, ram_end);
            ram_end = d.storage + size;
        }
        // Ties the address of the last element to the computed size, so element addressing and
        // storage layout can't drift apart.
        EXPECT_EQ(Db_last_elem_addr(i) + d.elem_size, Db_storage(i) + size);
    }
    // The image must end exactly where the last image parameter does, whereas RAM may have room to
    // spare.
    EXPECT_EQ(img_end, Db_static_end);
    EXPECT_LT(Db_static_end, SRAM_SIZE);
    EXPECT_LE(ram_end, Db_ram_size);
    // the self-description tables sit where the image check expects them
    EXPECT_EQ(Parm_defs[0].storage, SRAM_HDR_SIZE);
    EXPECT_LE(Parm_defs[1].storage - SRAM_HDR_SIZE, 15200u);
    // 3600 elements leave 16 spare beyond the 3584 rows.
    EXPECT_EQ(Db_elem_count(*Db_parm_def(parm_addr)), 3600);
}

TEST(DictIndex, CallbacksNamedByTheTableAreBound) {
    int actions = 0, builders = 0, defaults = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        EXPECT_EQ(d.read_hook, nullptr);
        // Each comparison adds 0 or 1, which turns the sums into counts of bound callbacks.
        actions += d.write_action != nullptr;
        builders += d.desc_builder != nullptr;
        defaults += d.default_fn != nullptr;
    }
    // An exact count, unlike the two lower bounds after it: binding or dropping a default function
    // means changing this number.
    EXPECT_EQ(defaults, 92);
    EXPECT_GT(actions, 500);
    EXPECT_GT(builders, 250);
    const Parm_def* d = Db_parm_def(parm_count);
    ASSERT_NE(d->default_fn, nullptr);
}

TEST(DictIndex, TablesOfKindsTypesAndOperations) {
    EXPECT_EQ(Dim_kind[DK_SG].size, 12);
    EXPECT_EQ(Dim_kind[DK_CT].size, 99);
    EXPECT_STREQ(Dim_kind[DK_CT].tag, "CT");
    EXPECT_STREQ(Dim_kind[DK_SC].tag, "*");
    EXPECT_STREQ(Dim_kind[DK_PARAM].name, "PARAM");
    EXPECT_EQ(Dim_kind[DK_PARAM].size, 3600);
    EXPECT_STREQ(Dim_kind[DK_LKZN].name, "LKZN");   // the row the kind list leaves out
    EXPECT_EQ(Dim_kind[DK_LKZN].size, 16);
    // Element counts multiply these sizes, as in 12 x 99 x 4 = 4752 for rf16_addr, so a single 0
    // would leave an array with no elements.
    for (int k = 0; k < NUM_DIM_KINDS; k++) EXPECT_GT(Dim_kind[k].size, 0) << k;
    EXPECT_STREQ(Data_type_def[DT_F2FC].name, "F2FC");
    EXPECT_STREQ(Data_type_def[DT_ARRAY].name, "ARRAY");
    EXPECT_STREQ(Db_op[OP_Db74_putfval].name, "74_putfval");
    EXPECT_STREQ(Db_op[OP_Db74_putfval].code, "P7FV");
    // Compares the whole flag word, so an extra bit fails as well as a missing one.
    EXPECT_EQ(Db_op[OP_Db_getval].flags1, OPF_READ | OPF_SINGLE);
    EXPECT_EQ(Db_op[OP_Db_cgeti].flags2, OPF2_ALLOCATED | OPF2_CONFIGURED);
    EXPECT_EQ(Db_op[OP_Gl_putfval].flags1, OPF_GLOBAL | OPF_SINGLE);
    EXPECT_STREQ(Db_result_name[DB], "DB");
    EXPECT_STREQ(Db_result_name[DbFILE], "FILE");
    // the board-point kind table points at existing parameters of the right role
    for (int k = 0; k < NUM_BP_KINDS; k++) {
        for (int j = 0; j < 5; j++) {
            // 0 marks an unused slot. Slots 0 to 3 refer to board-point arrays, slot 4 to the map.
            if (!Bp_kind[k].pnum[j]) continue;
            const Parm_def* d = Db_parm_def(Bp_kind[k].pnum[j]);
            ASSERT_NE(d, nullptr) << k << " " << j;
            if (j == 4) EXPECT_EQ(d->bp_role, BPR_MAP);
            else EXPECT_EQ(d->bp_role, BPR_ARRAY);
        }
    }
    EXPECT_EQ(Bp_kind[2].pnum[4], dbsy_anlg_si_bp_index);
    EXPECT_EQ(Bp_kind[2].pnum[2], anlg_current_value);
}

TEST(DictIndex, FamiliesStayInTheirNumberRanges) {
    // family prefix, first and last number, number of definitions
    struct Family { const char* prefix; int first, last, count; };
    // Ranges overlap (refr lies inside parm), so a number alone doesn't tell the family; the
    // name's prefix does. The count is a minimum.
    static const Family families[] = {
        {"parm", 1000, 4787, 10}, {"refr", 1002, 1797, 53}, {"rfsg", 1101, 1986, 100}, {"rfcp", 1201, 1915, 93}, {"rfct", 1279, 1948, 161},
        {"rfdm", 1377, 1378, 2}, {"rf16", 1401, 1849, 67}, {"rfcd", 1500, 1939, 205}, {"rffn", 1678, 1991, 52}, {"rfsc", 1699, 1895, 12},
        {"rfsu", 1706, 1913, 9}, {"rfhr", 1714, 1911, 26}, {"rftq", 1851, 1851, 1}, {"rfrk", 1907, 1940, 2}, {"rfdc", 2050, 2098, 49},
        {"lshd", 2166, 2184, 10}, {"digi", 2172, 4636, 24}, {"anlg", 2173, 4589, 39}, {"lite", 2177, 5857, 136}, {"mis", 2178, 5582, 35},
        {"hvac", 2181, 3909, 140}, {"emon", 2185, 4435, 60}, {"dlim", 2210, 2228, 16}, {"rtc", 2230, 3752, 101}, {"wkrt", 2301, 2649, 184},
        {"hvfn", 3101, 3958, 43}, {"hvcl", 3200, 3953, 39}, {"hvcd", 3360, 3367, 5}, {"hvht", 3400, 3994, 63}, {"hvcr", 3451, 3498, 33},
        {"hvdh", 3601, 3978, 51}, {"hvdm", 3700, 3986, 54}, {"octl", 4146, 8193, 229}, {"rfgn", 4280, 4294, 5}, {"hvgn", 4284, 4284, 1},
        {"emgn", 4285, 5851, 2}, {"disp", 4286, 4288, 3}, {"gdf", 4290, 4291, 2}, {"dbsy", 4699, 5298, 89}, {"quik", 4790, 4797, 8},
        {"syst", 4798, 9732, 191}, {"info", 4941, 9380, 58}, {"rese", 4970, 9897, 8}, {"erro", 4981, 4995, 15}, {"comm", 4997, 5039, 43},
        {"glob", 5040, 5091, 36}, {"audu", 5102, 5106, 5}, {"audt", 5111, 5118, 8}, {"boot", 5130, 5168, 20}, {"ndb", 5196, 5731, 44},
        {"ecio", 5261, 5267, 7}, {"cal", 5400, 5433, 20}, {"movr", 5600, 5614, 13}, {"ethe", 5615, 5802, 75}, {"rscn", 5699, 5732, 16},
        {"smgt", 5705, 5720, 15}, {"mbus", 5730, 5733, 2}, {"wthr", 5840, 5841, 2}, {"ver", 5850, 5850, 1}, {"wk16", 6009, 6299, 146},
        {"gsp", 6800, 6821, 22}, {"alog", 6990, 7028, 35}, {"acfg", 7030, 7137, 84}, {"almr", 7139, 7647, 77}, {"almb", 7250, 7265, 16},
        {"almh", 7300, 7399, 62}, {"almc", 7380, 8004, 17}, {"alma", 7401, 8027, 34}, {"almg", 7460, 7462, 3}, {"almm", 7500, 7561, 9},
        {"almn", 7503, 7503, 1}, {"almu", 7570, 7573, 4}, {"alml", 7578, 7584, 7}, {"alms", 7585, 7693, 66}, {"almi", 7650, 7653, 4},
        {"comi", 7655, 7658, 4}, {"almp", 7670, 7687, 18}, {"list", 7701, 7753, 36}, {"rail", 7840, 7854, 15}, {"hist", 9000, 9097, 47},
        {"odp", 9150, 9156, 3}, {"prof", 9160, 9173, 14}, {"web", 9180, 9185, 5}, {"mst", 9183, 9183, 1}, {"kpeg", 9299, 9299, 1},
        {"wtdg", 9300, 9307, 8}, {"wdog", 9390, 9395, 6}, {"tcnt", 9800, 9817, 18}, {"end", 9899, 9899, 1},
    };
    std::map<std::string, int> counts;
    for (int i = 0; i < NUM_PARMS; i++) {
        std::string name = Db_parm_name(i);
        // Takes the text before the first underscore: rfct_min_defr_time belongs to rfct. A name
        // without one is used whole.
        std::string prefix = name.substr(0, name.find('_'));
        const Family* f = nullptr;
        for (const Family& x : families)
            if (prefix == x.prefix) f = &x;
        // A parameter with a new prefix fails here until its family gets a row in the table.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_GE(Parm_defs[i].pnum, f->first) << name;
        EXPECT_LE(Parm_defs[i].pnum, f->last) << name;
        counts[prefix]++;
    }
    int extra = 0;
    for (const Family& f : families) {
        // A family without any parameter reads as 0 through operator[] and fails the minimum.
        int n = counts[f.prefix];
        EXPECT_GE(n, f.count) << f.prefix;
        extra += n - f.count;
    }
    // the family counts add up to 3,557; the board-point kind tables (dbsy) and spare system
    // rows (syst) make up the rest
    EXPECT_EQ(extra, NUM_PARMS - 3557);
    // dbsy has 91 - 89 = 2 extra rows and syst 216 - 191 = 25, together the 27 between 3557 and
    // 3584. As no family may fall below its count, all the others must match theirs exactly.
    EXPECT_EQ(counts["dbsy"], 91);
    EXPECT_EQ(counts["syst"], 216);
}
