// Image stream encoder: the values of number records of every storage class against a reference
// coding that follows the stream's rules one element at a time, over values, runs, escapes and
// record lengths chosen to reach every code, at several block lengths; the processor's vector
// loops and the plain loops alike.
#include <algorithm>
#include <map>
#include <utility>

#include "tests/Database/img_fixture.h"

// Set by the encoder where the processor has its vector loops; cleared here to run the plain ones.
extern bool Img_save_vector_loops;

using namespace img_test;

namespace {

// Which codes a reference coding wrote: repeat counts in each of their four forms, each width
// code, the escape before a value of each width.
struct Codes_seen {
    bool count[4] = {}, width[3] = {}, escape[3] = {};
};

// The coding of a record's values, said as plainly as the stream's rules say it.
struct Ref_coder {
    std::vector<uint8_t> out;
    uint32_t cur = 0, pend = 0;
    int width = 1;
    Codes_seen* seen = nullptr;
    static int Form(int w) { return w == 1 ? 0 : w == 2 ? 1 : 2; }
    void Byte(uint32_t b) { out.push_back((uint8_t)b); }
    // Pending repeats of the current value: 126; 125 and a byte; 124 and two bytes; 124 124 and four.
    void Flush() {
        if (pend && seen) seen->count[pend == 1 ? 0 : pend <= 255 ? 1 : pend <= 65535 ? 2 : 3] = true;
        if (pend == 1) {
            Byte(126);
        } else if (pend >= 2 && pend <= 255) {
            Byte(125);
            Byte(pend);
        } else if (pend >= 256 && pend <= 65535) {
            Byte(124);
            Byte(pend >> 8);
            Byte(pend);
        } else if (pend > 65535) {
            Byte(124);
            Byte(124);
            for (int s = 24; s >= 0; s -= 8) Byte(pend >> s);
        }
        pend = 0;
    }
    // The w low bytes of x, most significant first: after the width code when the width changes,
    // and after 127 when the first of them reads as a code (121..127).
    void Value(uint32_t x, int w) {
        if (w != width) {
            Byte(w == 1 ? 123 : w == 2 ? 122 : 121);
            if (seen) seen->width[Form(w)] = true;
        }
        width = w;
        const uint32_t first = (x >> (8 * (w - 1))) & 0xFF;
        if (first >= 121 && first <= 127) {
            Byte(127);
            if (seen) seen->escape[Form(w)] = true;
        }
        for (int i = w - 1; i >= 0; i--) Byte(x >> (8 * i));
    }
    // A value as it stands (byte records, dimension sizes).
    void Raw(uint32_t v) {
        if (v == cur) {
            pend++;
            return;
        }
        Flush();
        cur = v;
        Value(v, v <= 255 ? 1 : v <= 65535 ? 2 : 4);
    }
    // A value as its difference from the current one (the other number records).
    void Difference(int32_t v) {
        if ((uint32_t)v == cur) {
            pend++;
            return;
        }
        Flush();
        const int64_t d = (int32_t)((uint32_t)v - cur);
        const int w = d >= -128 && d <= 127 ? 1 : d >= -32768 && d <= 32767 ? 2 : 4;
        Value((uint32_t)d, w);
        cur = (uint32_t)v;
    }
};

// The body (after the stream's header) of a stream holding only the record of pidx.
std::vector<uint8_t> Reference_body(int pidx, Codes_seen* seen) {
    const Parm_def& d = Parm_defs[pidx];
    uint16_t dim[3];
    for (int k = 0; k < 3; k++) dim[k] = (uint16_t)Db_dim_size(d, k);
    const int ndims = dim[2] > 1 ? 3 : dim[1] > 1 ? 2 : dim[0] > 1 ? 1 : 0;
    const int kind = d.base_kind == BK_BYTE ? 0 : d.base_kind == BK_FLOAT ? 2 : 1;
    Ref_coder c;
    // Record byte: kind, the count of dimension sizes that follow; the number from 999.
    const uint8_t kb = (uint8_t)(kind << 4 | ndims);
    const int diff = d.pnum - 999;
    if (diff == 1) {
        c.Byte(0x40 | kb);
    } else if (diff == 2) {
        c.Byte(0x80 | kb);
    } else if (diff >= 3 && diff <= 255) {
        c.Byte(kb);
        c.Byte(diff);
    } else {
        c.Byte(0xC0 | kb);
        c.Byte(d.pnum >> 8);
        c.Byte(d.pnum);
    }
    for (int i = 0; i < ndims; i++) c.Raw(dim[ndims - 1 - i]);
    c.Flush();
    c.width = 1;
    c.cur = 0;
    c.seen = seen;
    const uint8_t* p = Db_storage(pidx);
    for (int32_t e = 0; e < Db_elem_count(d); e++) {
        const int32_t v = Db_load_elem(p + (size_t)e * d.elem_size, d.base_kind, d.elem_size);
        if (kind == 0) c.Raw((uint32_t)v & 0xFF);
        else c.Difference(v);
    }
    c.Flush();
    c.Byte(0);
    c.Byte(0);
    return c.out;
}

// How the values of a record are drawn: runs of equal values between changes, and what each
// change is.
struct Pattern {
    const char* what;
    int single;      // of 100 changes: followed by no repeat
    int short_run;   // ... by 1..7 repeats (the rest: 8..300)
    int long_run;    // of 1000 changes: 256..100255 repeats
    int escape;      // of 100 changes: a difference (a byte record's value) that needs the escape
    int wide;        // of 100 changes: a difference too large for two bytes
};
constexpr Pattern kPatterns[] = {
    {"every element changes", 100, 0, 0, 10, 30},
    {"short runs", 50, 45, 0, 10, 20},
    {"runs across the one-byte count", 30, 30, 0, 5, 20},
    {"long runs", 40, 30, 40, 5, 20},
    {"escapes", 60, 30, 2, 60, 30},
    {"small differences", 70, 25, 0, 0, 0},
};

struct Rng {
    uint32_t x;
    uint32_t Next() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
    uint32_t Below(uint32_t n) { return Next() % n; }
};

void Fill(int pidx, const Pattern& pat, Rng& rng) {
    const Parm_def& d = Parm_defs[pidx];
    const int32_t n = Db_elem_count(d);
    uint8_t* p = Db_storage(pidx);
    int32_t v = 0;
    for (int32_t e = 0; e < n;) {
        // The change.
        const bool esc = (int)rng.Below(100) < pat.escape, wide = (int)rng.Below(100) < pat.wide;
        const int32_t sign = rng.Below(2) ? -1 : 1;
        if (d.base_kind == BK_BYTE) {
            v = esc ? (int32_t)(121 + rng.Below(7)) : (int32_t)rng.Below(256);
        } else if (esc) {
            const int w = wide ? 4 : 1 << rng.Below(2);
            v += (int32_t)((121 + rng.Below(7)) << (8 * (w - 1)) | (rng.Next() & ((1u << (8 * (w - 1))) - 1)));
        } else if (wide) {
            v = (int32_t)rng.Next();
        } else {
            v += sign * (int32_t)(rng.Below(2) ? 1 + rng.Below(127) : 128 + rng.Below(32000));
        }
        // Its repeats.
        int32_t run;
        if ((int)rng.Below(1000) < pat.long_run) run = 256 + (int32_t)rng.Below(100000);
        else if (const int r = (int)rng.Below(100); r < pat.single) run = 0;
        else if (r < pat.single + pat.short_run) run = 1 + (int32_t)rng.Below(7);
        else run = 8 + (int32_t)rng.Below(293);
        for (int32_t k = 0; k <= run && e < n; k++, e++)
            Db_store_elem(p + (size_t)e * d.elem_size, d.base_kind, d.elem_size, v);
    }
}

// Parameters of one storage class whose element counts are near those that end the encoder's
// groups early (records shorter than a group, one element past one, ...), and the largest.
std::vector<int> Records_of(int bk, int es) {
    std::map<int32_t, int> by_count;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.base_kind != bk || d.elem_size != es || Self_desc(d.pnum) || Derived(i)) continue;
        by_count.emplace(Db_elem_count(d), i);
    }
    std::vector<int> out;
    if (by_count.empty()) return out;
    for (int32_t want : {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 33, 100, 1000}) {
        auto it = by_count.lower_bound(want);
        if (it == by_count.end()) --it;
        out.push_back(it->second);
    }
    out.push_back(by_count.rbegin()->second);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

class ImgSaveCoder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        Db_clear(1, nullptr);
    }
    void TearDown() override { Img_save_vector_loops = true; }
    static std::vector<uint8_t> Save(int mode, int blen, const void* extra) {
        Db_bytes b{};
        EXPECT_EQ(Db_save_stream(&b, mode, blen, extra), AOK);
        std::vector<uint8_t> v(b.data, b.data + b.len);
        Db_bytes_free(&b);
        if (v.size() >= STREAM_HDR_LEN) std::memset(v.data() + 8, 0, 5);   // date and time
        return v;
    }
};

TEST_F(ImgSaveCoder, NumberRecordsOfEveryClassCodeAsTheReference) {
    const std::pair<int, int> classes[] = {{BK_BYTE, 1},  {BK_WORD, 2}, {BK_SWORD, 2},
                                           {BK_FLOAT, 2}, {BK_INT, 4},  {BK_FLOAT, 4}};
    Rng rng{2463534242u};
    Codes_seen seen;
    int records = 0;
    for (const auto& [bk, es] : classes) {
        for (const int pidx : Records_of(bk, es)) {
            for (const Pattern& pat : kPatterns) {
                Fill(pidx, pat, rng);
                const std::vector<uint8_t> want = Reference_body(pidx, &seen);
                const uint16_t list[] = {1, (uint16_t)Parm_defs[pidx].pnum};
                for (const bool vector : {true, false}) {
                    Img_save_vector_loops = vector;
                    for (const int blen : {55, 64, 528, 4096, 65536}) {
                        const std::vector<uint8_t> s = Save(4, blen, list);
                        ASSERT_GE(s.size(), (size_t)STREAM_HDR_LEN);
                        const std::vector<uint8_t> body(s.begin() + STREAM_HDR_LEN, s.end());
                        size_t at = 0;
                        while (at < body.size() && at < want.size() && body[at] == want[at]) at++;
                        ASSERT_TRUE(body == want)
                            << "parameter " << Parm_defs[pidx].pnum << " (class " << bk << ", "
                            << Db_elem_count(Parm_defs[pidx]) << " elements), " << pat.what << ", block length "
                            << blen << (vector ? ", vector loops" : ", plain loops") << ": " << body.size()
                            << " bytes for " << want.size() << ", first difference at byte " << at;
                    }
                }
                records++;
            }
        }
    }
    EXPECT_GT(records, 5 * (int)std::size(kPatterns));
    // The draws reached every code.
    for (int k = 0; k < 4; k++) EXPECT_TRUE(seen.count[k]) << "repeat count form " << k;
    for (int k = 0; k < 3; k++) EXPECT_TRUE(seen.width[k] && seen.escape[k]) << "width " << (1 << k);
}

// Whole images, where records of every kind follow each other (a record's dimension sizes are coded
// from the value the one before ended with): the vector loops write what the plain loops write.
TEST_F(ImgSaveCoder, VectorAndPlainLoopsWriteTheSameImage) {
    const uint16_t threshold = 0;
    for (const uint32_t seed : {3u, 17u}) {
        Db_clear(1, nullptr);
        Populate(seed);
        for (const int mode : {0, 2, 3}) {
            for (const int blen : {55, 1000, 65536}) {
                const void* extra = mode == 3 ? &threshold : nullptr;
                Img_save_vector_loops = true;
                const std::vector<uint8_t> a = Save(mode, blen, extra);
                Img_save_vector_loops = false;
                const std::vector<uint8_t> b = Save(mode, blen, extra);
                ASSERT_EQ(a.size(), b.size()) << "seed " << seed << " mode " << mode << " block length " << blen;
                EXPECT_TRUE(a == b) << "seed " << seed << " mode " << mode << " block length " << blen;
            }
        }
    }
}

}  // namespace
