// The image file WIN74.RAM and the state files as written and read back: the description, then
// the image stream byte for byte as the stream encoder writes it with any block length, its check
// record, then (for a quick-upload file) the node identity; and a restore of the file gives the database back.
#include "tests/Database/img_fixture.h"

#include "Database/DB.h"
#include "Database/WIN-STATE.h"

using namespace img_test;

namespace {

class ImgRamFile : public Image_files_test {
  protected:
    ImgRamFile() : Image_files_test("ramfile") {}
};

// The stream of the database as it stands, written in small blocks (date and time zeroed).
std::vector<uint8_t> Stream_now() {
    Db_bytes b{};
    EXPECT_EQ(Db_save_stream(&b, 2, 1000, nullptr), AOK);
    std::vector<uint8_t> v(b.data, b.data + b.len);
    Db_bytes_free(&b);
    if (v.size() >= (size_t)STREAM_HDR_LEN) std::memset(v.data() + 8, 0, 5);
    return v;
}

// A file's parts: its description (up to the NUL) and the stream after it (date and time zeroed),
// which the check record follows.
struct File_parts {
    std::string desc;
    std::vector<uint8_t> stream;
};
File_parts Split(const std::vector<uint8_t>& f, size_t trailer) {
    File_parts p;
    const auto nul = std::find(f.begin(), f.end(), 0);
    const size_t after = trailer + STATE_CHECK_BYTES;
    if (nul == f.end() || (size_t)(f.end() - nul) < 1 + after) return p;
    p.desc.assign(f.begin(), nul);
    p.stream.assign(nul + 1, f.end() - (long)after);
    EXPECT_EQ(std::string(f.end() - (long)after, f.end() - (long)after + 4), "CK74");
    if (p.stream.size() >= (size_t)STREAM_HDR_LEN) std::memset(p.stream.data() + 8, 0, 5);
    return p;
}

// First parameter kept across a start (not of category R, not derived) whose storage differs from
// the copy, or 0.
int First_kept_difference(const Image_copy& was) {
    const Image_copy now = Take();
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if ((d.class_flags & CF_R) || Derived(i)) continue;
        const size_t len = (size_t)Db_elem_count(d) * d.elem_size;
        const bool in_image = Db_parm_in_image(d);
        const size_t off = in_image ? d.storage - SRAM_HDR_SIZE : d.storage;
        if (std::memcmp((in_image ? was.s : was.r).data() + off, (in_image ? now.s : now.r).data() + off, len) != 0)
            return d.pnum;
    }
    return 0;
}

uint64_t Fnv(const std::vector<uint8_t>& v) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : v) h = (h ^ b) * 1099511628211ull;
    return h;
}

// A populated image (over thirty of the file's blocks) is saved as the stream it was always saved
// as: the length and hash below were recorded from the encoder before the file was built in one
// buffer, and they equal those of the same stream written in 1000-byte blocks.  Restored into a
// cleared database it gives every parameter back, the heap-backed ones too: they hold more than
// the database heap takes, so some keep no copy in the image, and their values come back from the
// file all the same (and again after a second save and restore).
TEST_F(ImgRamFile, PopulatedImageFileHoldsTheStreamAndRestores) {
    Populate(5);
    const Image_copy before = Take();
    ASSERT_EQ(Save_ram_image(), 1);
    const File_parts p = Split(Read("WIN74.RAM"), 0);
    char unit[STATE_DESC_MAX + 1];
    Get_unit_name(unit, sizeof unit);
    EXPECT_EQ(p.desc, std::string(unit));
    EXPECT_EQ(p.stream.size(), 2254955u);
    EXPECT_EQ(Fnv(p.stream), 8867222285993530177ull);
    EXPECT_TRUE(p.stream == Stream_now());
    Db_clear(1, nullptr);
    ASSERT_NE(First_kept_difference(before), 0);
    ASSERT_EQ(Restore_ram_image(), 1);
    EXPECT_EQ(First_kept_difference(before), 0);
    int without_copy = 0;
    for (int i = 0; i < NUM_PARMS; i++) without_copy += Dbheap_copy_is_stale(i) ? 1 : 0;
    EXPECT_GT(without_copy, 0);
    ASSERT_EQ(Save_ram_image(), 1);
    Db_clear(1, nullptr);
    ASSERT_EQ(Restore_ram_image(), 1);
    EXPECT_EQ(First_kept_difference(before), 0);
}

// The buffer a save builds the file in is kept for the next save: a small image saved after a
// large one is exactly its own bytes (nothing of the larger file behind it), and a large one saved
// after a small one grows the buffer block by block.  A quick-upload file ends with the node
// identity after the stream.
TEST_F(ImgRamFile, FilesOfDifferentSizesInTurn) {
    struct Step {
        bool populated;
        int with_trailer;
    };
    const Step steps[] = {{true, 0}, {false, 1}, {false, 0}, {true, 1}, {true, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.populated ? "populated" : "empty") + (s.with_trailer ? ", trailer" : ""));
        Db_clear(1, nullptr);
        if (s.populated) Populate(9);
        const std::vector<uint8_t> want = Stream_now();
        uint8_t id[16];
        Get_node_identity(id);
        ASSERT_EQ(Save_state_file("TURN.S74", "turn", s.with_trailer), 1);
        const std::vector<uint8_t> f = Read("TURN.S74");
        const size_t trailer = s.with_trailer ? 16 : 0;
        const File_parts p = Split(f, trailer);
        EXPECT_EQ(p.desc, "turn");
        EXPECT_EQ(p.stream.size(), want.size());
        EXPECT_TRUE(p.stream == want);
        if (s.with_trailer && f.size() >= 16) {
            EXPECT_EQ(std::memcmp(f.data() + f.size() - 16, id, 16), 0);
        }
    }
}

}  // namespace
