// Image byte stream: coding examples byte for byte, block lengths, round trips, refused streams.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "tests/Database/img_fixture.h"

#include "port/PORT.h"

using namespace img_test;

namespace {

class ImgStream : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        Db_clear(1, nullptr);
    }
    std::vector<uint8_t> Save(int mode, int blen, const void* extra = nullptr) {
        Db_bytes b{};
        EXPECT_EQ(Db_save_stream(&b, mode, blen, extra), AOK);
        std::vector<uint8_t> v(b.data, b.data + b.len);
        Db_bytes_free(&b);
        return v;
    }
};

std::vector<uint8_t> Body(const std::vector<uint8_t>& s) { return {s.begin() + STREAM_HDR_LEN, s.end()}; }

TEST_F(ImgStream, ByteRecordExample) {
    // 1008 (a byte without dimensions, 0), then 1010 two above it with 12 values.
    const uint8_t vals[12] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 200, 200, 7};
    const int p = Db_pidx(1010);
    ASSERT_EQ(Db_elem_count(Parm_defs[p]), 12);
    for (int i = 0; i < 12; i++) Db_raw_put(p, i, vals[i]);
    Db_raw_put(Db_pidx(1008), 0, 0);
    const uint16_t list[] = {2, 1008, 1010};
    const std::vector<uint8_t> s = Save(4, 528, list);
    const std::vector<uint8_t> want = {0x00, 0x09, 0x7E,   // 1008: difference 9, value 0 = repeat
                                       0x81, 0x0C, 0x7D, 0x04, 0x01, 0x7D, 0x04, 0xC8, 0x7E, 0x07,
                                       0x00, 0x00};
    EXPECT_EQ(Body(s), want);
    EXPECT_EQ(s[1], 4);
    EXPECT_EQ(s[2] * 256 + s[3], 2);
    EXPECT_EQ((s[4] << 24) | (s[5] << 16) | (s[6] << 8) | s[7], DB_VERSION_EXT);
}

TEST_F(ImgStream, WordAndTenthsExample) {
    // Two records of one dimension: the second reuses the first's dimension tuple (code 4), and
    // each value repeated over the remaining elements is one run.
    const int w = Find_word_tenths_pair();
    ASSERT_NE(w, 0);
    const int n = Db_elem_count(Parm_defs[Db_pidx(w)]);
    for (int e = 0; e < n; e++) {
        Db_raw_put(Db_pidx(w), e, 1500);
        Db_raw_put(Db_pidx(w + 1), e, -35);
    }
    const uint16_t list[] = {2, (uint16_t)w, (uint16_t)(w + 1)};
    const std::vector<uint8_t> s = Save(4, 528, list);
    auto run = [&](std::vector<uint8_t>& v) {
        if (n - 1 == 1) v.push_back(0x7E);
        else v.insert(v.end(), {0x7D, (uint8_t)(n - 1)});
    };
    // Word record with one dimension of n; its number as a difference from 999 (one byte up to
    // 255, else whole).
    std::vector<uint8_t> want;
    if (w - 999 <= 255) want = {0x11, (uint8_t)(w - 999)};
    else want = {0xD1, (uint8_t)(w >> 8), (uint8_t)w};
    want.insert(want.end(), {(uint8_t)n, 0x7A, 0x05, 0xDC});
    run(want);
    want.insert(want.end(), {0x64, 0xDD});   // tenths record, next number, the same tuple
    run(want);
    want.insert(want.end(), {0x00, 0x00});
    EXPECT_EQ(Body(s), want);
}

TEST_F(ImgStream, PrepareErrors) {
    uint8_t buf[1100];
    Db_stream_ctx c;
    const uint16_t dup[] = {2, 1004, 1004}, none[] = {0}, bad[] = {1, 9998};
    EXPECT_EQ(Db_prepare_to_save(&c, buf, 528, 4, dup), LSTORD);
    EXPECT_EQ(Db_prepare_to_save(&c, buf, 528, 4, none), LSTLEN);
    EXPECT_EQ(Db_prepare_to_save(&c, buf, 528, 4, bad), PNUM);
    EXPECT_EQ(Db_prepare_to_save(&c, buf, 54, 2, nullptr), BUFLEN);
    EXPECT_EQ(Db_prepare_to_save(&c, buf, 55, 2, nullptr), AOK);
    EXPECT_EQ(Db_prepare_to_save(&c, buf, 528, 9, nullptr), CRITER);
    EXPECT_EQ(Db_prepare_to_load(&c, buf + 20, 54, 2, nullptr), BUFLEN);
    EXPECT_EQ(Db_prepare_to_load(&c, buf + 20, 528, 6, nullptr), CRITER);
}

TEST_F(ImgStream, BlockLengthsGiveTheSameBytes) {
    Populate(7);
    std::vector<uint8_t> a = Save(2, 528), b = Save(2, 1000), c = Save(2, 55);
    for (auto* v : {&a, &b, &c}) std::memset(v->data() + 8, 0, 5);   // date and time
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
}

TEST_F(ImgStream, FullImageRoundTripAtEveryBlockLength) {
    Populate(11);
    const Image_copy before = Take();
    const std::vector<uint8_t> s = Save(2, 1000);
    for (int blen : {55, 528, 1000}) {
        Db_clear(1, nullptr);
        ASSERT_NE(First_difference(before, Take()), 0);
        int32_t loaded = 0;
        ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, blen, false, &loaded), 1) << blen;
        EXPECT_EQ(First_difference(before, Take()), 0) << blen;
        EXPECT_EQ(loaded, (s[2] << 8 | s[3]) - 8);   // parm_addr and 4781..4787 are not loaded
    }
}

TEST_F(ImgStream, TruncatedAndCorruptStreamsLeaveTheDatabase) {
    Populate(3);
    const std::vector<uint8_t> s = Save(2, 1000);
    Populate(4);
    const Image_copy before = Take();
    const uint32_t sig = Hdr_signature();
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    std::vector<Case> cases;
    cases.push_back({"cut in the middle", {s.begin(), s.begin() + s.size() / 2}});
    cases.push_back({"end marker missing", {s.begin(), s.end() - 2}});
    cases.push_back({"header only", {s.begin(), s.begin() + 13}});
    std::vector<uint8_t> m13 = s;
    m13[8] = 13;
    cases.push_back({"month 13", m13});
    std::vector<uint8_t> h24 = s;
    h24[11] = 24;
    cases.push_back({"hour 24", h24});
    std::vector<uint8_t> junk = s;
    for (size_t i = junk.size() / 3; i < junk.size(); i++) junk[i] = 0x7E;
    cases.push_back({"repeats past the element count", junk});
    std::vector<uint8_t> tuple = s;
    tuple[13] = 0x4F;   // first record names recent tuple 11 of an empty list
    cases.push_back({"unknown recent tuple", tuple});
    for (const Case& c : cases) {
        EXPECT_EQ(Db_load_stream(c.bytes.data(), (int32_t)c.bytes.size(), 2, 1000, false, nullptr), LDFMT) << c.what;
        EXPECT_EQ(First_difference(before, Take()), 0) << c.what;
        EXPECT_EQ(Hdr_signature(), sig) << c.what;
    }
}

// Stream offset where the first pass of a restore of s stops (after the self-description); the
// database is put back afterwards.
size_t First_pass_end(const std::vector<uint8_t>& s) {
    static Db_stream_ctx c;
    std::vector<uint8_t> area(STREAM_CARRY + s.size() + 1);
    std::memcpy(area.data() + STREAM_CARRY, s.data(), s.size());
    EXPECT_EQ(Db_prepare_to_load(&c, area.data() + STREAM_CARRY, (int)s.size() + 1, 5, nullptr), AOK);
    c.avail = (int32_t)s.size();
    EXPECT_EQ(Db_load_next(&c), 1);
    Db_load_abort(&c);
    return (size_t)c.mark;
}

// Every parameter a restore brings back equal to the copy (not category R, and not the image's
// description of itself, whose rows past the image's row count hold what the memory held).
void Expect_restored(const Image_copy& before, const char* what) {
    const Image_copy now = Take();
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if ((d.class_flags & CF_R) || Derived(i) || Self_desc(d.pnum)) continue;
        const size_t len = (size_t)Db_elem_count(d) * d.elem_size;
        const size_t off = Db_parm_in_image(d) ? d.storage - SRAM_HDR_SIZE : d.storage;
        const std::vector<uint8_t>& a = Db_parm_in_image(d) ? before.s : before.r;
        const std::vector<uint8_t>& b = Db_parm_in_image(d) ? now.s : now.r;
        ASSERT_EQ(std::memcmp(a.data() + off, b.data() + off, len), 0) << what << ": p" << d.pnum;
    }
}

// A restore (load mode 5) that fails puts back every byte it changed: a first pass that fails
// (it stops after the self-description, storing the records before it as it goes), a second
// pass on its own, and a second pass that fails after a first pass that succeeded (the bytes
// changed in between), before or after the point where the first pass stopped.
TEST_F(ImgStream, RestoreThatFailsAfterStoringLeavesTheDatabase) {
    Populate(3);
    const std::vector<uint8_t> s = Save(2, 1000);
    const size_t stop = First_pass_end(s);
    ASSERT_GT(stop, 1000u);
    ASSERT_LT(stop, s.size() - 1000);
    Populate(4);
    const Image_copy before = Take();
    // Every byte, header and heap included.
    const std::vector<uint8_t> image(sram, sram + SRAM_SIZE), ram(Db_ram, Db_ram + Db_ram_size);
    const Db_image_map map = dbparm;
    for (const int how : {0, 1, 2}) {
        const bool second = how > 0;
        const std::vector<size_t> cuts = how == 0 ? std::vector<size_t>{stop / 4, stop / 2, stop - 3}
                                                  : std::vector<size_t>{stop / 2, stop + (s.size() - stop) / 2, s.size() - 3};
        for (const size_t cut : cuts) {
            if (how == 2) { ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, 1000, false, nullptr), 1); }
            EXPECT_EQ(Db_load_stream(s.data(), (int32_t)cut, 5, 1000, second, nullptr), LDFMT) << cut << second;
            EXPECT_EQ(std::memcmp(image.data(), sram, SRAM_SIZE), 0) << cut << " " << how;
            EXPECT_EQ(std::memcmp(ram.data(), Db_ram, Db_ram_size), 0) << cut << " " << how;
            EXPECT_EQ(std::memcmp(&map, &dbparm, sizeof map), 0) << cut << " " << how;
        }
    }
    // The whole stream restores: the same two passes then change the database.
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, 1000, false, nullptr), 1);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, 1000, true, nullptr), 1);
    EXPECT_NE(First_difference(before, Take()), 0);
}

// Stream offsets where the records of s end, as the pass-through reader finds them (every record
// but those load mode 2 drops: parm_addr and the rows 4781..4787 of the self-description).
std::vector<size_t> Record_ends(const std::vector<uint8_t>& s) {
    static Db_stream_ctx c;
    std::vector<uint8_t> area(STREAM_CARRY + s.size() + 1);
    std::memcpy(area.data() + STREAM_CARRY, s.data(), s.size());
    int32_t most = 0;
    for (int i = 0; i < NUM_PARMS; i++)
        most = std::max(most, Db_elem_count(Parm_defs[i]) * std::max<int32_t>(4, Parm_defs[i].elem_size));
    std::vector<uint8_t> values((size_t)most);
    Db_stream_item item{};
    item.values = values.data();
    item.capacity = most;
    EXPECT_EQ(Db_prepare_to_load(&c, area.data() + STREAM_CARRY, (int)s.size() + 1, 2, &item), AOK);
    c.avail = (int32_t)s.size();
    std::vector<size_t> ends;
    EXPECT_EQ(Db_load_next(&c), 99);   // the header
    for (int r; (r = Db_load_next(&c)) == 99;) ends.push_back((size_t)c.pos);
    return ends;
}

// A restore that fails after any record, in either pass, leaves every byte of the database as it
// was: the image (header, self-description and heap), the memory outside it, the image map and
// the reset marks.  The stream is a cleared database's and the database a populated one, so that
// each record stores something else than the database holds.  The loads fail at the end of every
// seventh record, at the end of the first pass (the second pass failing at once), in the last
// record of the first pass and before the end marker: the stores of every record are undone by
// a failure at the next of these.
TEST_F(ImgStream, RestoreFailingAfterAnyRecordLeavesEveryByte) {
    const std::vector<uint8_t> s = Save(2, 1000);
    const size_t stop = First_pass_end(s);
    const std::vector<size_t> ends = Record_ends(s);
    ASSERT_GT(ends.size(), (size_t)(NUM_PARMS * 9 / 10));
    ASSERT_EQ(ends.back(), s.size() - 2);   // only the end marker follows the last
    std::vector<size_t> cuts = {stop - 1, stop};
    for (size_t k = 0; k < ends.size(); k++)
        if (k % 7 == 0 || k + 1 == ends.size()) cuts.push_back(ends[k]);
    Populate(7);
    std::memset(Db_reset_mark, 0, sizeof Db_reset_mark);
    for (int i = 0; i < NUM_PARMS; i += 3) Db_reset_mark[i] = 1;
    // Header texts a restore clears: the loaded file's name and description, the start-up message.
    std::memcpy(Hdr_text(HDR_LDFNAME), "SITE7", 6);
    std::memcpy(Hdr_text(HDR_LDFDESC), "a populated site", 17);
    Set_bootup_msg("%s", "kept across the failed restore");
    const std::vector<uint8_t> image(sram, sram + SRAM_SIZE), ram(Db_ram, Db_ram + Db_ram_size);
    const std::vector<uint8_t> marks(Db_reset_mark, Db_reset_mark + NUM_PARMS);
    const Db_image_map map = dbparm;
    const int blen = (int)s.size() + 1;   // the whole file as the final block, as the program loads it
    for (const size_t cut : cuts) {
        if (cut >= stop) {
            ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, false, nullptr), 1) << cut;
            ASSERT_EQ(Db_load_stream(s.data(), (int32_t)cut, 5, blen, true, nullptr), LDFMT) << cut;
        } else {
            ASSERT_EQ(Db_load_stream(s.data(), (int32_t)cut, 5, blen, false, nullptr), LDFMT) << cut;
        }
        ASSERT_EQ(std::memcmp(image.data(), sram, SRAM_SIZE), 0) << cut;
        ASSERT_EQ(std::memcmp(ram.data(), Db_ram, Db_ram_size), 0) << cut;
        ASSERT_EQ(std::memcmp(marks.data(), Db_reset_mark, NUM_PARMS), 0) << cut;
        ASSERT_EQ(std::memcmp(&map, &dbparm, sizeof map), 0) << cut;
    }
    // The whole stream restores the cleared database's values.
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, false, nullptr), 1);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, true, nullptr), 1);
    EXPECT_NE(std::memcmp(ram.data(), Db_ram, Db_ram_size), 0);
}

// The second pass of a restore goes on where the first stopped, wherever that falls in the
// blocks: the restore brings every parameter back at any block length.
TEST_F(ImgStream, RestoreRoundTripAtEveryBlockLength) {
    Populate(13);
    const Image_copy before = Take();
    const std::vector<uint8_t> s = Save(2, 1000);
    int32_t want = -1;
    for (int blen : {55, 528, 1000, 4096, 1 << 16}) {
        Db_clear(1, nullptr);
        int32_t loaded = 0;
        ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, false, nullptr), 1) << blen;
        ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, true, &loaded), 1) << blen;
        Expect_restored(before, std::to_string(blen).c_str());
        if (want < 0) want = loaded;
        EXPECT_EQ(loaded, want) << blen;
        Db_check_image();
        EXPECT_STREQ(dbparm.check_text, "") << blen;
    }
    // Every record but the self-description and the parameters reset at every start.
    int32_t kept = 0;
    for (int i = 0; i < NUM_PARMS; i++) kept += !(Parm_defs[i].class_flags & CF_R) && !Self_desc(Parm_defs[i].pnum);
    EXPECT_EQ(want, kept);
}

// Every number parameter, the ones a restore passes over among them, filled with runs and steps
// that give every kind of token in any order: values of one, two and four bytes and their escapes,
// width codes, single repeats, counts up to 255 (several of them in sixteen bytes add up past 255)
// and long counts, a record that starts with a repeat of 0.  The restore brings every kept
// parameter back at any block length, so each record passed over ended exactly where it did.
TEST_F(ImgStream, RestoreOfTokensOfEveryKindInAnyMix) {
    uint32_t x = 2024;
    auto rnd = [&]() { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return x; };
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (Self_desc(d.pnum) || Derived(i) || d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY) continue;
        int64_t lo = d.min, hi = d.max;
        if (d.base_kind == BK_BYTE) { lo = std::max<int64_t>(lo, 0); hi = std::min<int64_t>(hi, 255); }
        if (d.base_kind == BK_WORD) { lo = std::max<int64_t>(lo, 0); hi = std::min<int64_t>(hi, 65535); }
        if (d.base_kind == BK_SWORD || (d.base_kind == BK_FLOAT && d.elem_size == 2)) {
            lo = std::max<int64_t>(lo, -32768);
            hi = std::min<int64_t>(hi, 32767);
        }
        if (hi < lo) continue;
        const int32_t n = Db_elem_count(d);
        int64_t v = std::clamp<int64_t>(0, lo, hi);   // a record whose first values repeat 0
        for (int32_t e = 0; e < n;) {
            const uint32_t r = rnd() % 100;
            const int32_t run = r < 50 ? 1 : r < 65 ? 2 : r < 80 ? 3 + (int32_t)(rnd() % 7) : r < 95 ? 10 + (int32_t)(rnd() % 246)
                                                                                               : 256 + (int32_t)(rnd() % 200);
            for (int32_t k = 0; k < run && e < n; k++, e++) Db_store_elem(Db_storage(i) + (size_t)e * d.elem_size, d.base_kind, d.elem_size, (int32_t)v);
            // The next value: a step that needs one, two or four bytes, one whose first byte is a
            // code (121..127) and needs its escape, or anything in the limits.
            int64_t step;
            switch (rnd() % 6) {
            case 0: step = (int64_t)(rnd() % 201) - 100; break;
            case 1: step = (int64_t)(rnd() % 60001) - 30000; break;
            case 2: step = (int64_t)(int32_t)rnd(); break;
            case 3: step = 121 + rnd() % 7; break;
            case 4: step = (int64_t)(0x7900 + rnd() % 0x700) * ((rnd() & 1) ? 1 : 0x10000); break;
            default: step = lo + (int64_t)(rnd() % (uint64_t)(hi - lo + 1)) - v; break;
            }
            const int64_t next = d.base_kind == BK_BYTE && rnd() % 2 ? 121 + rnd() % 7 : v + step;
            v = next < lo || next > hi ? lo + (int64_t)(rnd() % (uint64_t)(hi - lo + 1)) : next;
        }
    }
    Db_write_self_description();
    Dbheap_rebuild_all();
    const Image_copy before = Take();
    const std::vector<uint8_t> s = Save(2, 1000);
    for (const uint8_t code : {121, 122, 123, 124, 125, 126, 127})
        ASSERT_NE(std::find(s.begin(), s.end(), code), s.end()) << (int)code;
    for (const int blen : {55, 1000, 1 << 16, (int)s.size() + 1}) {
        Db_clear(1, nullptr);
        ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, false, nullptr), 1) << blen;
        ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, true, nullptr), 1) << blen;
        Expect_restored(before, std::to_string(blen).c_str());
    }
}

// A load whose end is held has stored every record but can still be undone: abandoned there, the
// database is as before the load, every byte; ended, it is what the same load without the hold
// leaves (its closing steps taken then, not before).
TEST_F(ImgStream, HeldEndIsUndoneOrCompleted) {
    Populate(21);
    const std::vector<uint8_t> s = Save(2, 1000);
    auto held_load = [&](bool end) {
        static Db_stream_ctx c;
        std::vector<uint8_t> area(s.size() + 1 + STREAM_CARRY);
        std::memcpy(area.data() + STREAM_CARRY, s.data(), s.size());
        ASSERT_EQ(Db_prepare_to_load(&c, area.data() + STREAM_CARRY, (int)s.size() + 1, 2, nullptr), AOK);
        c.hold_end = 1;
        c.avail = (int)s.size();
        ASSERT_EQ(Db_load_next(&c), 1);
        EXPECT_EQ(Db_load_next(&c), CRITER);   // nothing more to read at a held end
        if (end) {
            EXPECT_EQ(Db_load_end(&c), 1);
            EXPECT_EQ(Db_load_end(&c), CRITER);
        } else {
            Db_load_abort(&c);
        }
    };
    // Abandoned at its held end: every byte as before, the header and the heap's blocks included.
    Db_clear(1, nullptr);
    Populate(22);
    const std::vector<uint8_t> sram_before(sram, sram + SRAM_SIZE), ram_before(Db_ram, Db_ram + Db_ram_size);
    held_load(false);
    EXPECT_EQ(std::memcmp(sram, sram_before.data(), SRAM_SIZE), 0);
    EXPECT_EQ(std::memcmp(Db_ram, ram_before.data(), Db_ram_size), 0);
    // Ended: the same as the load without the hold.
    Db_clear(1, nullptr);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, (int)s.size() + 1, false, nullptr), 1);
    const Image_copy plain = Take();
    Db_clear(1, nullptr);
    held_load(true);
    EXPECT_EQ(First_difference(plain, Take()), 0);
}

// A restore into memory nothing has written yet (the program's start) keeps no copy of it: one
// that fails, in either pass, leaves it all zero again; one that succeeds restores.
TEST_F(ImgStream, RestoreIntoUntouchedMemoryThatFailsLeavesItZero) {
    Populate(5);
    const Image_copy before = Take();
    const std::vector<uint8_t> s = Save(2, 1000);
    const size_t stop = First_pass_end(s);
    const size_t ram_pages = Db_ram_size / 4096 * 4096;
    const std::vector<uint8_t> zero(Db_ram_size);
    for (const size_t cut : {stop / 2, stop + (s.size() - stop) / 2, s.size() - 3, s.size()}) {
        ASSERT_EQ(::madvise(sram, SRAM_SIZE, MADV_DONTNEED), 0);
        ASSERT_EQ(::madvise(Db_ram, ram_pages, MADV_DONTNEED), 0);
        std::memset(Db_ram + ram_pages, 0, Db_ram_size - ram_pages);
        std::memset(&dbparm, 0, sizeof dbparm);
        ASSERT_TRUE(Port_memory_untouched(sram, SRAM_SIZE));
        const int first = Db_load_stream(s.data(), (int32_t)cut, 5, 1000, false, nullptr);
        EXPECT_EQ(first, cut > stop ? 1 : LDFMT) << cut;
        if (first == 1) { EXPECT_EQ(Db_load_stream(s.data(), (int32_t)cut, 5, 1000, true, nullptr), cut == s.size() ? 1 : LDFMT) << cut; }
        if (cut == s.size()) {
            Expect_restored(before, "whole");
            continue;
        }
        EXPECT_EQ(std::memcmp(sram, zero.data(), SRAM_SIZE), 0) << cut;
        EXPECT_EQ(std::memcmp(Db_ram, zero.data(), Db_ram_size), 0) << cut;
    }
}

// A restore writes a long run of empty texts only on the pages already in use (a page nobody
// wrote is zero already): the text on pages in use is cleared, the pages nobody wrote read zero.
TEST_F(ImgStream, RestoreOfALongEmptyRunClearsThePagesInUse) {
    constexpr size_t PAGE = 4096;
    int p = -1;
    size_t bytes = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        const size_t b = (size_t)Db_elem_count(d) * d.elem_size;
        if (d.base_kind == BK_TEXT && !(d.class_flags & CF_R) && !Derived(i) && !Self_desc(d.pnum) && b > bytes)
            p = i, bytes = b;
    }
    ASSERT_GE(bytes, 4 * PAGE);
    uint8_t* const store = Db_storage(p);
    Populate(9);
    std::memset(store, 0, bytes);
    store[0] = 'X';   // the first element, then one run of empty texts
    const Image_copy before = Take();
    const std::vector<uint8_t> s = Save(2, 1000);
    // Whole pages of the storage past its first: one with text on it, one nobody wrote.
    uint8_t* const in_use = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(store) / PAGE + 1) * PAGE);
    uint8_t* const unwritten = in_use + PAGE;
    ASSERT_LE(unwritten + PAGE, store + bytes);
    std::memset(in_use, 'Y', PAGE);
    ASSERT_EQ(::madvise(unwritten, PAGE, MADV_DONTNEED), 0);
    ASSERT_TRUE(Port_memory_untouched(unwritten, PAGE));
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, 1000, false, nullptr), 1);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, 1000, true, nullptr), 1);
    Expect_restored(before, "empty texts");
    EXPECT_EQ(store[0], 'X');
    EXPECT_TRUE(std::all_of(store + 1, store + bytes, [](uint8_t b) { return b == 0; }));
}

// Records of one-byte-wide tokens restore whatever mix of tokens they hold: plain values, escaped
// ones (121..127), repeats of one, of a few and of many elements, differences up and down, a
// token of two across the end of a 64-byte piece, at any block length.
TEST_F(ImgStream, RestoreOfOneByteTokensInAnyMix) {
    auto find = [](bool bytes) {
        for (int i = 0; i < NUM_PARMS; i++) {
            const Parm_def& d = Parm_defs[i];
            if ((d.class_flags & CF_R) || Derived(i) || Self_desc(d.pnum) || Db_elem_count(d) < 1500 || d.default_fn)
                continue;
            if (bytes ? d.base_kind == BK_BYTE && d.min <= 0 && d.max >= 255
                      : (d.base_kind == BK_WORD || d.base_kind == BK_INT) && d.min <= 0 && d.max >= 2000)
                return i;
        }
        return -1;
    };
    const int pb = find(true), pw = find(false);
    ASSERT_GE(pb, 0);
    ASSERT_GE(pw, 0);
    uint32_t x = 77;
    auto rnd = [&]() { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return x; };
    for (int round = 0; round < 3; round++) {
        for (const int p : {pb, pw}) {
            const int32_t n = Db_elem_count(Parm_defs[p]);
            int32_t v = 1000;
            for (int32_t e = 0; e < n;) {
                int32_t run = 1;
                switch (rnd() % 6) {
                case 0: run = 2 + (int32_t)(rnd() % 7); break;     // a few repeats
                case 1: run = 9 + (int32_t)(rnd() % 300); break;   // many
                default: break;
                }
                if (p == pb) v = (int32_t)(rnd() % 3 == 0 ? 121 + rnd() % 7 : rnd() % 256);
                else v = std::clamp(v + (int32_t)(rnd() % 201) - 100, 0, 2000);
                for (int32_t k = 0; k < run && e < n; k++, e++) Db_raw_put(p, e, v);
            }
        }
        const Image_copy before = Take();
        const std::vector<uint8_t> s = Save(2, 1000);
        for (const int blen : {55, 1000, 1 << 16}) {
            Db_clear(1, nullptr);
            ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, false, nullptr), 1) << blen;
            ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 5, blen, true, nullptr), 1) << blen;
            Expect_restored(before, std::to_string(blen).c_str());
        }
    }
}

TEST_F(ImgStream, EndMarkerEndsTheStreamBeforeMoreBytes) {
    const uint16_t list[] = {1, 1008};
    Db_raw_put(Db_pidx(1008), 0, 5);
    std::vector<uint8_t> s = Save(4, 528, list);
    Db_raw_put(Db_pidx(1008), 0, 0);
    s.insert(s.end(), {0x41, 0x99, 0x42});
    EXPECT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, 528, false, nullptr), 1);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 5);
}

TEST_F(ImgStream, OutOfRangeValueTakesTheDefaultAndMarksTheParameter) {
    // 1010 allows 0..12: 200 is replaced by the default on loading.
    const int p = Db_pidx(1010);
    Db_raw_put(p, 3, 200);
    Db_raw_put(p, 4, 9);
    const uint16_t list[] = {1, 1010};
    const std::vector<uint8_t> s = Save(4, 528, list);
    Db_raw_put(p, 4, 0);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, 528, false, nullptr), 1);
    EXPECT_EQ(Db_raw_get(p, 3), Parm_defs[p].dflt);
    EXPECT_EQ(Db_raw_get(p, 4), 9);
    EXPECT_EQ(Db_reset_mark[p], 1);
}

TEST_F(ImgStream, TextElementsAndRepeats) {
    const int p = Db_pidx(1007);   // 16-byte texts per rack
    ASSERT_EQ(Parm_defs[p].elem_size, 16);
    char* t = (char*)Db_storage(p);
    std::strcpy(t, "ABCDEFGHIJKLMNO");        // 15 characters: no terminator in the stream
    std::strcpy(t + 16, "ABCDEFGHIJKLMN");    // 14: with one
    std::strcpy(t + 32, "ABCDEFGHIJKLMN");    // repeat of the previous element
    const uint16_t list[] = {1, 1007};
    const std::vector<uint8_t> s = Save(4, 528, list);
    const std::vector<uint8_t> body = Body(s);
    // Record, element size 16, 15 characters, then (no 0) 14 characters and 0, then 123 (one repeat).
    ASSERT_GE(body.size(), 40u);
    std::vector<uint8_t> want = {0x31, 0x08, 0x0C, 0x10};   // difference 8, text, 1 dim of 12; 16
    for (char ch = 'A'; ch <= 'O'; ch++) want.push_back((uint8_t)ch);
    for (char ch = 'A'; ch <= 'N'; ch++) want.push_back((uint8_t)ch);
    want.push_back(0);
    want.push_back(123);
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + want.size()), want);
    std::memset(t, 0, 48);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, 528, false, nullptr), 1);
    EXPECT_STREQ(t, "ABCDEFGHIJKLMNO");
    EXPECT_STREQ(t + 16, "ABCDEFGHIJKLMN");
    EXPECT_STREQ(t + 32, "ABCDEFGHIJKLMN");
}

TEST_F(ImgStream, LoadFileFiltersThroughTheDictionary) {
    const std::string dir = Temp_dir("loadfile");
    Populate(17);
    const Image_copy before = Take();
    const std::vector<uint8_t> s = Save(2, 1000);
    ASSERT_EQ(Write_whole_file(s.data(), "F.BIN", 0, (int)s.size()), (int)s.size());
    std::vector<uint8_t> out(s.size() + 64);
    int32_t len = (int32_t)out.size();
    Fs_handle h = Fs_open("F.BIN", FS_O_RDONLY | FS_O_BINARY);
    ASSERT_EQ(Db_load_file(h, out.data(), &len, 1), AOK);
    Fs_close(h);
    ASSERT_GT(len, 13);
    // Category R and the self-description are filtered out; the rest loads back as it was.
    int kept = 0;
    for (int i = 0; i < NUM_PARMS; i++) kept += !(Parm_defs[i].class_flags & CF_R) && !Self_desc(Parm_defs[i].pnum);
    EXPECT_EQ(out[2] * 256 + out[3], kept);
    EXPECT_EQ(out[1], 2);
    Db_clear(1, nullptr);
    ASSERT_EQ(Db_load_stream(out.data(), len, 2, 1000, false, nullptr), 1);
    const Image_copy after = Take();
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if ((d.class_flags & CF_R) || Self_desc(d.pnum) || Derived(i)) continue;
        const size_t n = (size_t)Db_elem_count(d) * d.elem_size;
        const auto& a = Db_parm_in_image(d) ? before.s : before.r;
        const auto& b = Db_parm_in_image(d) ? after.s : after.r;
        const size_t off = Db_parm_in_image(d) ? d.storage - SRAM_HDR_SIZE : d.storage;
        ASSERT_EQ(std::memcmp(a.data() + off, b.data() + off, n), 0) << d.pnum;
    }
    // An output buffer that is too small.
    len = 500;
    h = Fs_open("F.BIN", FS_O_RDONLY | FS_O_BINARY);
    EXPECT_EQ(Db_load_file(h, out.data(), &len, 1), BUFLEN);
    EXPECT_EQ(len, 0);
    Fs_close(h);
    std::filesystem::remove_all(dir);
}

TEST_F(ImgStream, BackupInMemory) {
    uint8_t small[30];
    EXPECT_EQ(Db_save_to_buffer(small, 30, nullptr, 0, "x"), 0);
    Db_raw_put(Db_pidx(1008), 0, 6);
    std::vector<uint8_t> buf(2000000);
    const int n = Db_save_to_buffer(buf.data(), (int)buf.size(), nullptr, 0, "backup");
    ASSERT_GT(n, 20);
    EXPECT_STREQ((const char*)buf.data(), "backup");
    EXPECT_EQ(buf[7 + 1], 1);   // save mode 1
    EXPECT_EQ(Db_raw_get(Db_pidx(syst_status), 0), 0);
    Db_raw_put(Db_pidx(1008), 0, 0);
    ASSERT_EQ(Db_load_stream(buf.data() + 7, n - 7, 1, 528, false, nullptr), 1);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 6);
    const int abort_now = 1;
    EXPECT_EQ(Db_save_to_buffer(buf.data(), (int)buf.size(), &abort_now, 0, "backup"), 0);
}

TEST_F(ImgStream, HeaderTexts) {
    char* text = Hdr_text(HDR_TEXT);
    EXPECT_EQ(Db_hdr_printf(Hdr_text(140), "x"), 0);
    EXPECT_EQ(Db_hdr_printf(Hdr_text(256), "x"), 0);
    EXPECT_EQ(Db_hdr_printf(text, "%s", "plain %d"), 8);
    EXPECT_STREQ(text, "plain %d");
    Db_hdr_printf(text, "Loaded %d blocks", 12);
    EXPECT_STREQ(text, "Loaded 12 blocks");
    std::string longer(300, 'a');
    EXPECT_EQ(Db_hdr_printf(Hdr_text(250), "%s", longer.c_str()), 5);
    EXPECT_EQ(sram[255], 0);
}

TEST_F(ImgStream, LongRunsOfRepeats) {
    // 31745 sevens then zeros in a parameter of 48600 elements: 7, then 124 124 0 (31744 repeats).
    const int p = Db_pidx(4220);
    const int32_t n = Db_elem_count(Parm_defs[p]);
    ASSERT_EQ(n, 48600);
    for (int32_t e = 0; e < n; e++) Db_raw_put(p, e, e < 31745 ? 7 : 0);
    const uint16_t list[] = {1, 4220};
    const std::vector<uint8_t> s = Save(4, 528, list);
    const std::vector<uint8_t> body = Body(s);
    const uint32_t rest = 48600 - 31745 - 1;
    const std::vector<uint8_t> values = {0x07, 0x7C, 0x7C, 0x00, 0xF9, 0x7C, (uint8_t)(rest >> 8), (uint8_t)rest, 0x00, 0x00};
    ASSERT_GE(body.size(), values.size());
    EXPECT_EQ(std::vector<uint8_t>(body.end() - values.size(), body.end()), values);
    for (int32_t e = 0; e < n; e++) Db_raw_put(p, e, 1);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, 1000, false, nullptr), 1);
    EXPECT_EQ(Db_raw_get(p, 31744), 7);
    EXPECT_EQ(Db_raw_get(p, 31745), 0);
    EXPECT_EQ(Db_raw_get(p, n - 1), 0);
}

// Runs whose end falls anywhere in the encoder's compare slices (first element, small slices,
// grown slices, the row's end): each run is one count, and the values come back as they were.
TEST_F(ImgStream, RunsEndingAnywhereRoundTrip) {
    const int p = Db_pidx(4220);
    const int32_t n = Db_elem_count(Parm_defs[p]);
    const uint16_t list[] = {1, 4220};
    for (const int32_t len : {1, 2, 3, 63, 64, 65, 66, 127, 128, 129, 192, 193, 320, 321, 4096, 4097, 16447, 48595}) {
        // Two distinct values, a run of `len` sevens, an eight, then zeros to the end.
        std::vector<uint8_t> want((size_t)n, 0);
        want[0] = 1;
        want[1] = 2;
        for (int32_t e = 2; e < 2 + len && e < n; e++) want[(size_t)e] = 7;
        if (2 + len < n) want[(size_t)(2 + len)] = 8;
        for (int32_t e = 0; e < n; e++) Db_raw_put(p, e, want[(size_t)e]);
        const std::vector<uint8_t> s = Save(4, 528, list);
        for (int32_t e = 0; e < n; e++) Db_raw_put(p, e, 3);
        ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, 1000, false, nullptr), 1) << len;
        int32_t bad = -1;
        for (int32_t e = 0; e < n && bad < 0; e++)
            if (Db_raw_get(p, e) != want[(size_t)e]) bad = e;
        EXPECT_EQ(bad, -1) << "run of " << len;
    }
}

// Byte values where every element repeats the one before or changes at random (values that
// read as codes among them, runs of every length up to 40): the bytes do not depend on the
// block length, and the values come back as they were.
TEST_F(ImgStream, ByteValuesOfEveryChangePatternRoundTrip) {
    // The largest plain byte parameter that takes every byte value.
    int p = -1;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.base_kind == BK_BYTE && d.elem_size == 1 && d.bp_role == BPR_NONE && d.min <= 0 && d.max >= 255 &&
            (p < 0 || Db_elem_count(d) > Db_elem_count(Parm_defs[p])))
            p = i;
    }
    ASSERT_GE(p, 0);
    const int32_t n = Db_elem_count(Parm_defs[p]);
    ASSERT_GE(n, 1000);
    const uint16_t list[] = {1, (uint16_t)Parm_defs[p].pnum};
    uint32_t x = 12345;
    auto next = [&x] { return (x = x * 1103515245u + 12345u) >> 16; };
    for (const int mix : {0, 1}) {   // 1: values near the codes 121..127 half the time
        std::vector<uint8_t> want((size_t)n);
        uint8_t v = 0;
        for (int32_t e = 0; e < n;) {
            const int32_t run = (next() & 3) == 0 ? (int32_t)(next() % 40) : (int32_t)(next() & 1);
            for (int32_t k = 0; k <= run && e < n; k++) want[(size_t)e++] = v;
            v = (uint8_t)(mix && (next() & 1) ? 118 + next() % 12 : next() & 0xFF);
        }
        for (int32_t e = 0; e < n; e++) Db_raw_put(p, e, want[(size_t)e]);
        const std::vector<uint8_t> a = Save(4, 528, list), b = Save(4, 55, list);
        EXPECT_EQ(Body(a), Body(b)) << mix;
        for (int32_t e = 0; e < n; e++) Db_raw_put(p, e, 3);
        ASSERT_EQ(Db_load_stream(b.data(), (int32_t)b.size(), 2, 1000, false, nullptr), 1) << mix;
        int32_t bad = -1;
        for (int32_t e = 0; e < n && bad < 0; e++)
            if (Db_raw_get(p, e) != want[(size_t)e]) bad = e;
        EXPECT_EQ(bad, -1) << mix;
    }
}

TEST_F(ImgStream, FourByteRepeatCountInALargeRecord) {
    // A record of 300 x 300 byte values for 1008 (a single byte): 5, then 89999 repeats coded as
    // 124 124 and the four bytes 0 1 95 143.  Only the first element fits the definition.
    std::vector<uint8_t> s = {0x00, 0x02, 0x00, 0x01, 0x00, 0x07, 0xA9, 0xE4, 12, 10, 26, 14, 35,
                              0x00, 0x09 /* 1008 */};
    s[13] = 0x02;   // byte values, two explicit dimensions
    const std::vector<uint8_t> rest = {0x7A, 0x01, 0x2C, 0x7E, 0x7B, 0x05, 0x7C, 0x7C, 0x00, 0x01, 0x5F, 0x8F, 0x00, 0x00};
    s.insert(s.end(), rest.begin(), rest.end());
    Db_raw_put(Db_pidx(1008), 0, 0);
    ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, 528, false, nullptr), 1);
    EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 5);
    // One repeat too many for the record is refused.
    s[s.size() - 3] = 0x90;
    EXPECT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 2, 528, false, nullptr), LDFMT);
}

// Records the load drops (parameters reset at every start, which a parameter load does not take)
// between the records it keeps and at the end, the dropped ones coded with every kind of token:
// width codes, escaped values, single repeats, counts of one and two bytes, and, in a record of
// more than 65535 elements, a four-byte count.  The kept record after a dropped one reads its size
// as a repeat of the value the dropped one ends with.  At every block length the kept records come
// back exactly and the dropped ones are left as they were.
TEST_F(ImgStream, DroppedRecordsBetweenKeptOnesArePassedOverExactly) {
    auto kept = [](int i) {
        const Parm_def& d = Parm_defs[i];
        return (Db_stream_attr(i) & AF_2) && Db_parm_in_image(d) && !Self_desc(d.pnum) && !Derived(i) &&
               d.base_kind <= BK_INT && d.base_kind != BK_TEXT;
    };
    auto dropped = [](int i) {
        const Parm_def& d = Parm_defs[i];
        return (d.class_flags & CF_R) && !(Db_stream_attr(i) & AF_2) && !(d.attr_flags & AF_m);
    };
    // X: the largest dropped four-byte number row; B: the first kept row after it with sizes of its
    // own whose last size codes as one plain byte; A: a kept single value before X; Y: the last
    // dropped byte row after B.
    int x = -1, a = -1, b = -1, y = -1;
    for (int i = 0; i < NUM_PARMS; i++)
        if (dropped(i) && Parm_defs[i].base_kind == BK_INT && Parm_defs[i].elem_size == 4 &&
            (x < 0 || Db_elem_count(Parm_defs[i]) > Db_elem_count(Parm_defs[x])))
            x = i;
    ASSERT_GE(x, 0);
    const Parm_def& dx = Parm_defs[x];
    const int32_t nx = Db_elem_count(dx);
    ASSERT_GE(nx, 700);
    for (int i = 0; i < NUM_PARMS && a < 0; i++)
        if (kept(i) && Parm_defs[i].ndims == 0 && Parm_defs[i].pnum < dx.pnum) a = i;
    for (int i = 0; i < NUM_PARMS && b < 0; i++) {
        const Parm_def& d = Parm_defs[i];
        if (!kept(i) || d.pnum <= dx.pnum || d.ndims == 0) continue;
        const int last = Db_dim_size(d, d.ndims - 1);
        bool same = d.ndims == dx.ndims;
        for (int k = 0; k < 3; k++) same = same && Db_dim_size(d, k) == Db_dim_size(dx, k);
        if (last >= 2 && last <= 120 && !same) b = i;
    }
    for (int i = 0; i < NUM_PARMS; i++)
        if (dropped(i) && Parm_defs[i].base_kind == BK_BYTE && b >= 0 && Parm_defs[i].pnum > Parm_defs[b].pnum &&
            Db_elem_count(Parm_defs[i]) >= 200)
            y = i;
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(y, 0);
    const Parm_def& db = Parm_defs[b];
    const int32_t b_last = Db_dim_size(db, db.ndims - 1);

    // X's values: a walk whose steps need one, two and four bytes (and their escapes), with runs
    // of 1, 2, 10, 300 and, when the row is long enough, 66000 repeats; it ends on B's last size.
    std::vector<int32_t> vx;
    int32_t v = 0;
    const int32_t steps[] = {5, 122, -3, 1000, 0x7B00, 100000, 0x7A000000, -7, 127, 126, 40000, -121, 2};
    const int32_t runs[] = {0, 1, 2, 10, 300, 0, 1};
    for (int k = 0; vx.size() + 400 < (size_t)nx; k++) {
        v += steps[k % 13];
        const int32_t run = runs[k % 7];
        for (int32_t r = 0; r <= run; r++) vx.push_back(v);
        if (k == 20 && nx > 66000 + 1000) vx.insert(vx.end(), 66000, v);
    }
    while (vx.size() < (size_t)nx) vx.push_back(b_last);
    ASSERT_EQ(vx.size(), (size_t)nx);
    // Y's bytes: values that need their escape, a width code never (bytes), repeats of each length.
    const int32_t ny = Db_elem_count(Parm_defs[y]);
    std::vector<int32_t> vy((size_t)ny);
    for (int32_t e = 0; e < ny; e++) vy[(size_t)e] = (e / 3) % 5 == 0 ? 121 + e % 7 : (e * 37) & 0xFF;
    for (int32_t e = ny - 10; e < ny; e++) vy[(size_t)e] = 50;   // the stream ends 50, 125, 9, 0, 0
    // A's and B's values inside their limits.
    auto fill_kept = [](int p, int salt) {
        const Parm_def& d = Parm_defs[p];
        const int64_t lo = std::max<int64_t>(d.min, d.base_kind == BK_BYTE || d.base_kind == BK_WORD ? 0 : -30000);
        const int64_t hi = std::min<int64_t>(d.max, d.base_kind == BK_BYTE ? 255 : 30000);
        std::vector<int32_t> out((size_t)Db_elem_count(d));
        for (size_t e = 0; e < out.size(); e++)
            out[e] = hi < lo ? d.dflt : (int32_t)(lo + (int64_t)((e * 7 + salt) % (uint64_t)(hi - lo + 1)));
        return out;
    };
    const std::vector<int32_t> va = fill_kept(a, 3), vb = fill_kept(b, 5);
    auto put = [](int p, const std::vector<int32_t>& vals) {
        for (size_t e = 0; e < vals.size(); e++) Db_raw_put(p, (int32_t)e, vals[e]);
    };
    auto same = [](int p, const std::vector<int32_t>& vals) {
        for (size_t e = 0; e < vals.size(); e++)
            if (Db_raw_get(p, (int32_t)e) != vals[e]) return (int32_t)e;
        return (int32_t)-1;
    };
    put(a, va);
    put(b, vb);
    put(x, vx);
    put(y, vy);
    std::vector<int> order = {a, x, b, y};
    std::sort(order.begin(), order.end(), [](int p, int q) { return Parm_defs[p].pnum < Parm_defs[q].pnum; });
    ASSERT_EQ(order[3], y);   // a dropped record ends the stream
    ASSERT_EQ(order[2], b);   // and a kept one follows the dropped X
    const uint16_t list[] = {4, (uint16_t)Parm_defs[order[0]].pnum, (uint16_t)Parm_defs[order[1]].pnum,
                             (uint16_t)Parm_defs[order[2]].pnum, (uint16_t)Parm_defs[order[3]].pnum};
    const std::vector<uint8_t> s = Save(4, 528, list);
    // B's record: its head, then its last size as a repeat of X's last value (126).
    const int diff = db.pnum - dx.pnum;
    const uint8_t kb = (uint8_t)((db.base_kind == BK_BYTE ? 0 : db.base_kind == BK_FLOAT ? 2 : 1) << 4 | db.ndims);
    std::vector<uint8_t> head;
    if (diff == 1) head = {(uint8_t)(0x40 | kb)};
    else if (diff == 2) head = {(uint8_t)(0x80 | kb)};
    else if (diff <= 255) head = {kb, (uint8_t)diff};
    else head = {(uint8_t)(0xC0 | kb), (uint8_t)(db.pnum >> 8), (uint8_t)db.pnum};
    head.push_back(0x7E);
    ASSERT_NE(std::search(s.begin(), s.end(), head.begin(), head.end()), s.end());
    // Every token kind is in the dropped records: width codes, escapes, counts of each length.
    for (const uint8_t code : {121, 122, 123, 124, 125, 126, 127})
        EXPECT_NE(std::find(s.begin(), s.end(), code), s.end()) << (int)code;

    for (const int blen : {55, 528, 4096, (int)s.size() + 1}) {
        const std::vector<int32_t> wa(va.size(), va[0] == 0 ? 1 : 0), wx(vx.size(), 9), wy(vy.size(), 9);
        put(a, wa);
        put(b, fill_kept(b, 11));
        put(x, wx);
        put(y, wy);
        ASSERT_EQ(Db_load_stream(s.data(), (int32_t)s.size(), 4, blen, false, nullptr), 1) << blen;
        EXPECT_EQ(same(a, va), -1) << blen;
        EXPECT_EQ(same(b, vb), -1) << blen;
        EXPECT_EQ(same(x, wx), -1) << blen;
        EXPECT_EQ(same(y, wy), -1) << blen;
    }
    // One repeat too many at the end of Y is refused, wherever the blocks fall.
    const std::vector<uint8_t> tail = {50, 125, 9, 0, 0};
    ASSERT_TRUE(std::equal(tail.begin(), tail.end(), s.end() - 5));
    std::vector<uint8_t> bad = s;
    bad[bad.size() - 3] = 10;
    for (const int blen : {55, 528, (int)bad.size() + 1})
        EXPECT_EQ(Db_load_stream(bad.data(), (int32_t)bad.size(), 4, blen, false, nullptr), LDFMT) << blen;
}

TEST_F(ImgStream, SaveFileName) {
    Db_raw_put(Db_pidx(syst_current_year), 0, Parm_defs[Db_pidx(syst_current_year)].base_kind == BK_BYTE ? 26 : 2026);
    Db_raw_put(Db_pidx(syst_current_month), 0, 12);
    Db_raw_put(Db_pidx(syst_current_day), 0, 10);
    Db_raw_put(Db_pidx(syst_current_time), 0, 1435);
    char name[20];
    EXPECT_STREQ(Db_save_file_name(name), "26CA1435.S74");
}

// A stored image whose row table is damaged the way the stream fuzz target damages it: the bytes
// are (mode, block) and then groups of (row table, element, value high, value low).
void Damage_stored_rows(const std::vector<uint8_t>& data) {
    static const int kParm[] = {1000, 1001, 4780, 4781, 4782, 4783, 4784, 4785};
    for (size_t i = 2; i + 4 <= data.size(); i += 4) {
        const int which = data[i] % 9;
        const int elem = (data[i + 1] << 4) % 3600;
        const uint16_t v = (uint16_t)(data[i + 2] << 8 | data[i + 3]);
        if (which == 8) {
            sram[elem % 256] = (uint8_t)v;
            continue;
        }
        const int pidx = Db_pidx(kParm[which]);
        if (elem >= Db_elem_count(Parm_defs[pidx])) continue;
        uint8_t* at = Db_storage(pidx) + (size_t)elem * Parm_defs[pidx].elem_size;
        std::memcpy(at, &v, Parm_defs[pidx].elem_size < 2 ? 1 : 2);
    }
}

TEST_F(ImgStream, BackupOfARowStoredAsRecordWhoseDefinitionIsNot) {
    // A stored row claiming the record kind for a parameter defined otherwise: its bytes go out
    // as they stand (no field description applies), and the backup ends normally.
    Damage_stored_rows({0xfc, 0x28, 0x2a, 0xb5, 0xff, 0x06});
    Db_check_image();
    ASSERT_GT(dbparm.cnt, 0);
    Db_bytes b{};
    ASSERT_EQ(Db_save_stream(&b, 0, 528, nullptr), AOK);
    ASSERT_GE(b.len, STREAM_HDR_LEN + 2);
    EXPECT_EQ(b.data[b.len - 2], 0);
    EXPECT_EQ(b.data[b.len - 1], 0);
    Db_bytes_free(&b);
}


// The bytes a populated image saves as, pinned by their length and a 64-bit FNV-1a hash (date and
// time zeroed) recorded from an earlier build: a faster encoder must write the same stream. (A
// change of the dictionary's shapes changes them: they were recorded again when the exhaust fans
// and the site's sensor counts lost their rack and unit indexes.)
TEST_F(ImgStream, PopulatedImageSavesTheBytesItAlwaysSaved) {
    Populate(5);
    const uint16_t threshold = 0;
    struct Case {
        int mode;
        const void* extra;
        size_t len;
        uint64_t hash;
    };
    const Case cases[] = {
        {0, nullptr, 1424486, 16559046739274587714ull},
        {2, nullptr, 2254955, 8867222285993530177ull},
        {3, &threshold, 1060724, 14203551174016494742ull},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> s = Save(k.mode, 1000, k.extra);
        ASSERT_GE(s.size(), (size_t)STREAM_HDR_LEN);
        std::memset(s.data() + 8, 0, 5);
        uint64_t h = 1469598103934665603ull;
        for (uint8_t b : s) h = (h ^ b) * 1099511628211ull;
        EXPECT_EQ(s.size(), k.len) << "mode " << k.mode;
        EXPECT_EQ(h, k.hash) << "mode " << k.mode;
    }
}
}  // namespace
