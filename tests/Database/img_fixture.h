// Shared helpers of the image tests: a fully populated database and its comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Database/WIN-STATE.h"
#include "flash/FLASH.h"

namespace img_test {

inline bool Self_desc(int pnum) { return pnum == 1000 || pnum == 1001 || (pnum >= 4780 && pnum <= 4787); }

// Board-point configuration and the tables derived from it, which every start rebuilds.
inline bool Derived(int pidx) {
    const Parm_def& d = Parm_defs[pidx];
    const char* n = Db_parm_name(pidx);
    return d.bp_role != BPR_NONE || d.value_type == DT_BPIDX || std::strncmp(n, "dbsy_", 5) == 0 ||
           std::strncmp(n, "boot_", 5) == 0 || std::strncmp(n, "cal_depend_", 11) == 0 ||
           std::strncmp(n, "cal_recalc_", 11) == 0;
}

// Fills every parameter (but the self-description) with pseudo-random values inside its limits.
inline void Populate(uint32_t seed) {
    uint32_t x = seed | 1;
    auto rnd = [&]() { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return x; };
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (Self_desc(d.pnum) || Derived(i)) continue;
        const int32_t n = Db_elem_count(d);
        uint8_t* p = Db_storage(i);
        const int es = d.elem_size;
        for (int32_t e = 0; e < n; e++) {
            uint8_t* at = p + (size_t)e * es;
            if (d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY) {
                int lo = d.min < 0 ? 0 : d.min, hi = d.max > 255 ? 255 : d.max;
                if (d.base_kind == BK_TEXT) { if (lo < 32) lo = 32; if (hi > 126) hi = 126; }
                if (hi < lo) { lo = hi = (uint8_t)d.dflt; }
                const int len = d.base_kind == BK_TEXT ? (int)(rnd() % es) : es;
                std::memset(at, 0, es);
                for (int k = 0; k < len && k < (d.base_kind == BK_TEXT ? es - 1 : es); k++)
                    at[k] = (uint8_t)(lo + rnd() % (uint32_t)(hi - lo + 1));
            } else {
                int64_t lo = d.min, hi = d.max;
                if (d.base_kind == BK_BYTE) { if (lo < 0) lo = 0; if (hi > 255) hi = 255; }
                if (d.base_kind == BK_WORD) { if (lo < 0) lo = 0; if (hi > 65535) hi = 65535; }
                if (d.base_kind == BK_SWORD || (d.base_kind == BK_FLOAT && es == 2)) {
                    if (lo < -32768) lo = -32768;
                    if (hi > 32767) hi = 32767;
                }
                int32_t v = hi < lo ? d.dflt : (int32_t)(lo + (int64_t)(rnd() % (uint64_t)(hi - lo + 1)));
                if (rnd() % 4 == 0) v = d.dflt;   // runs of equal values
                Db_store_elem(at, d.base_kind, es, v);
            }
        }
    }
    // The rooftop units start with the sensor types configured (their write actions keep the two
    // equal, and every load copies them).
    for (int s = 1; s <= 8; s++) {
        const int from = Db_pidx(Db_pnum_of_name(("rtc_si" + std::to_string(s) + "_type_cfg").c_str()));
        const int to = Db_pidx(Db_pnum_of_name(("rtc_init_si" + std::to_string(s) + "_type_cfg").c_str()));
        if (from >= 0 && to >= 0)
            std::memcpy(Db_storage(to), Db_storage(from), (size_t)Db_elem_count(Parm_defs[to]) * Parm_defs[to].elem_size);
    }
    // Formulas of the current formula version (an older one is upgraded by the next load).
    const int fv = Db_pidx(Db_pnum_of_name("cal_formula_version"));
    for (int32_t e = 0; fv >= 0 && e < Db_elem_count(Parm_defs[fv]); e++) Db_raw_put(fv, e, 4);
    // Every air handler and lighting zone in use: the conversion by version keeps their values.
    Db_raw_put(Db_pidx(Db_pnum_of_name("hvac_num_of_ahu")), 0, 25);
    Db_raw_put(Db_pidx(Db_pnum_of_name("lite_num_of_zones")), 0, 25);
    Db_write_self_description();
    Dbheap_rebuild_all();
    // Formula references the calculation order cannot read are repaired by every load's rebuild.
    Rebuild_bdpt_tables();
}

// A word parameter W followed by a tenths parameter W + 1 of the same single dimension, of 2 to
// 120 elements (a count the stream writes as one plain byte); 0 when the dictionary has none.
inline int Find_word_tenths_pair() {
    for (int i = 1; i + 1 < NUM_PARMS; i++) {
        const Parm_def& w = Parm_defs[i];
        const Parm_def& f = Parm_defs[i + 1];
        if (w.base_kind == BK_WORD && w.ndims == 1 && f.pnum == w.pnum + 1 && f.base_kind == BK_FLOAT &&
            f.ndims == 1 && f.dim_kind[0] == w.dim_kind[0] && f.elem_size == 2 &&
            Db_elem_count(w) >= 2 && Db_elem_count(w) <= 120)
            return w.pnum;
    }
    return 0;
}

struct Image_copy {
    std::vector<uint8_t> s, r;
};
inline Image_copy Take() {
    Image_copy c;
    c.s.assign(sram + SRAM_HDR_SIZE, sram + Db_static_end);
    c.r.assign(Db_ram, Db_ram + Db_ram_size);
    return c;
}
// First parameter whose storage differs, or 0 (the derived board-point tables, rebuilt by every
// load, are not compared).
inline int First_difference(const Image_copy& a, const Image_copy& b) {
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (Derived(i)) continue;
        const size_t len = (size_t)Db_elem_count(d) * d.elem_size;
        const std::vector<uint8_t>& va = Db_parm_in_image(d) ? a.s : a.r;
        const std::vector<uint8_t>& vb = Db_parm_in_image(d) ? b.s : b.r;
        const size_t off = Db_parm_in_image(d) ? d.storage - SRAM_HDR_SIZE : d.storage;
        if (std::memcmp(va.data() + off, vb.data() + off, len) != 0) return d.pnum;
    }
    return 0;
}

// A fresh data directory for file tests.
inline std::string Temp_dir(const char* tag) {
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("img_test_" + std::string(tag) + "_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Fs_set_data_dir(dir.c_str());
    return dir;
}

// A test with a fresh data directory and a cleared database; Read gives a file's bytes.
class Image_files_test : public ::testing::Test {
  protected:
    explicit Image_files_test(const char* tag) : tag_(tag) {}
    void SetUp() override {
        dir_ = Temp_dir(tag_);
        std::strcpy(szDbPath, "./");
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        Db_clear(1, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::vector<uint8_t> Read(const std::string& name) {
        std::ifstream f(dir_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    const char* tag_;
    std::string dir_;
};

}  // namespace img_test
