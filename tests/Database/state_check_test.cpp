// The check a state file carries after its image stream: a single flipped bit anywhere in the
// file (description, stream, the check itself, the node-identity trailer) is refused and leaves
// the database as it was; a file written before files carried a check still loads; the
// quick-upload trailer stays the file's last 16 bytes.
#include <zlib.h>

#include <fstream>

#include "tests/Database/img_fixture.h"
#include "Database/WIN-STATE.h"

using namespace img_test;

namespace {

class StateCheck : public Image_files_test {
  protected:
    StateCheck() : Image_files_test("statecheck") {}
    void Write(const std::string& name, const std::vector<uint8_t>& v) {
        std::ofstream f(dir_ + "/" + name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(v.data()), (std::streamsize)v.size());
    }
    int Check(const std::string& name) {
        std::string path;
        long at;
        return State_file_path(name.c_str(), &path) ? State_file_check(path.c_str(), &at) : -1;
    }
};

TEST_F(StateCheck, EveryFlippedBitIsRefused) {
    Populate(23);
    for (int trailer : {0, 1}) {
        Db_raw_put(Db_pidx(1008), 0, 5);
        ASSERT_EQ(Save_state_file("good.s74", "a good file", trailer), 1);
        const std::vector<uint8_t> good = Read("GOOD.S74");
        ASSERT_EQ(Check("GOOD.S74"), STATE_CHECK_GOOD);
        Db_raw_put(Db_pidx(1008), 0, 8);
        const Image_copy before = Take();
        const size_t end = good.size() - (trailer ? 16 : 0);   // the check record ends here
        const size_t rec = end - STATE_CHECK_BYTES;
        const size_t where[] = {0,            5,           12,          good.size() / 3, good.size() / 2, rec - 2,
                                rec - 1,      rec,         rec + 3,     rec + 4,         rec + 7,         rec + 8,
                                rec + 11,     good.size() - 1};
        for (size_t at : where) {
            for (int bit : {0, 7}) {
                std::vector<uint8_t> bad = good;
                bad[at] ^= uint8_t(1 << bit);
                Write("BAD.S74", bad);
                EXPECT_EQ(Check("BAD.S74"), STATE_CHECK_BAD) << "trailer " << trailer << " byte " << at << " bit " << bit;
                EXPECT_EQ(Load_state_file("BAD.S74", nullptr, nullptr, 2), 0) << "trailer " << trailer << " byte " << at;
                EXPECT_EQ(First_difference(before, Take()), 0) << "trailer " << trailer << " byte " << at;
            }
        }
        // The good file loads.
        ASSERT_EQ(Load_state_file("GOOD.S74", nullptr, nullptr, 2), 1);
        EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 5);
    }
}

// A file without the record (written before files carried one) loads as before, with or without
// the trailer; the trailer of a checked file is still where the quick-upload choice reads it.
TEST_F(StateCheck, FilesWithoutACheckStillLoad) {
    Populate(19);
    for (int trailer : {0, 1}) {
        Db_raw_put(Db_pidx(1008), 0, 6);
        ASSERT_EQ(Save_state_file("new.s74", "d", trailer), 1);
        std::vector<uint8_t> old = Read("NEW.S74");
        const size_t rec = old.size() - STATE_CHECK_BYTES - (trailer ? 16 : 0);
        old.erase(old.begin() + (long)rec, old.begin() + (long)rec + STATE_CHECK_BYTES);
        Write("OLD.S74", old);
        EXPECT_EQ(Check("OLD.S74"), STATE_CHECK_NONE) << trailer;
        Db_raw_put(Db_pidx(1008), 0, 9);
        EXPECT_EQ(Load_state_file("OLD.S74", nullptr, nullptr, 2), 1) << trailer;
        EXPECT_EQ(Db_raw_get(Db_pidx(1008), 0), 6) << trailer;
    }
    // The last file saved carries this controller's identity last.
    uint8_t me[16];
    Get_node_identity(me);
    const std::vector<uint8_t> f = Read("NEW.S74");
    EXPECT_EQ(std::memcmp(f.data() + f.size() - 16, me, 16), 0);
}

// WIN74.RAM carries the check too: a flipped bit keeps it from being restored at start.
TEST_F(StateCheck, RamImageWithAFlippedBitIsNotRestored) {
    Populate(13);
    Db_raw_put(Db_pidx(1008), 0, 4);
    ASSERT_EQ(Save_ram_image(), 1);
    std::vector<uint8_t> f = Read("WIN74.RAM");
    f[f.size() / 2] ^= 0x10;
    Write("WIN74.RAM", f);
    Db_raw_put(Db_pidx(1008), 0, 3);
    const Image_copy before = Take();
    EXPECT_EQ(Restore_ram_image(), 0);
    EXPECT_EQ(First_difference(before, Take()), 0);
}

// The check's CRC is zlib's for every length, alignment and running value (the folded path takes
// whole 16-byte blocks of 64 bytes and more, the rest goes byte by byte).
TEST(StateCheckCrc, SameAsZlib) {
    std::vector<uint8_t> bytes(70000);
    uint32_t x = 2463534242u;
    for (uint8_t& b : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = uint8_t(x);
    }
    for (size_t off : {0, 1, 7, 15}) {
        for (size_t n : {0, 1, 15, 16, 63, 64, 65, 79, 80, 127, 128, 1000, 4095, 65536, 69985}) {
            for (uint32_t start : {0u, 1u, 0xFFFFFFFFu, 0x12345678u}) {
                const uint32_t zl = uint32_t(crc32_z(start, bytes.data() + off, n));
                EXPECT_EQ(Img_crc32(start, bytes.data() + off, n), zl) << off << " " << n << " " << start;
            }
        }
    }
}

}  // namespace
