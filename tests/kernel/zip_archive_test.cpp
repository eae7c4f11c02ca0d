// Zip commands: writer and reader round trip, extraction flags, in-memory targets, listing,
// refused member names.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "tests/flash/data_dir_fixture.h"

namespace {
// Builds a stored zip archive by hand, so member names and attributes can be anything.
struct Raw_member {
  std::string name;
  std::string data;
  uint16_t dos_time = 0x6000;  // 12:00:00
  // A DOS date keeps the years since 1980 from bit 9 up, the month in bits 5 to 8 and the day in
  // the low five bits: this is 15 June 2015.
  uint16_t dos_date = (uint16_t)((2015 - 1980) << 9 | 6 << 5 | 15);
  // DOS attributes: 0x20 is an ordinary file, 0x10 marks a directory and 0x01 adds read-only.
  uint32_t external = 0x20;
};

// Zip fields are little-endian, so the low byte goes first; Put32 builds on this by sending the
// low half first.
void Put16(std::string& s, uint32_t v) {
  s += (char)(v & 0xFF);
  s += (char)((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// The fields the local and the central header share: version needed, flags, method (stored),
// DOS time and date, CRC, both sizes, name length, extra length.
void Put_member_fields(std::string& s, const Raw_member& m, uint32_t crc) {
  Put16(s, 10);
  Put16(s, 0);
  Put16(s, 0);
  Put16(s, m.dos_time);
  Put16(s, m.dos_date);
  Put32(s, crc);
  // Both sizes are the same because a stored member is not compressed.
  Put32(s, (uint32_t)m.data.size());
  Put32(s, (uint32_t)m.data.size());
  Put16(s, (uint32_t)m.name.size());
  Put16(s, 0);
}

// Lays out an archive in the order the format demands: each member's local header, name and data,
// then the central directory, then the end record. The directory is gathered in a second string
// during the same pass, because its entries need the offset of each local header.
std::string Raw_zip(const std::vector<Raw_member>& members) {
  std::string out, central;
  for (const Raw_member& m : members) {
    uint32_t crc = (uint32_t)crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), (uInt)m.data.size());
    // Taken before the header is appended, so that it points at the local signature.
    uint32_t offset = (uint32_t)out.size();
    Put32(out, 0x04034b50);
    Put_member_fields(out, m, crc);
    out += m.name;
    out += m.data;
    Put32(central, 0x02014b50);
    Put16(central, 20);  // made by MS-DOS
    Put_member_fields(central, m, crc);
    // Comment length, disk number and internal attributes, all zero here.
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, m.external);
    Put32(central, offset);
    central += m.name;
  }
  // Must be read before the directory is appended, since the end record has to give where it
  // starts.
  uint32_t cd_offset = (uint32_t)out.size();
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // The member count appears twice: for this disk and for the whole archive.
  Put16(out, (uint32_t)members.size());
  Put16(out, (uint32_t)members.size());
  Put32(out, (uint32_t)central.size());
  Put32(out, cd_offset);
  Put16(out, 0);
  return out;
}

// Gives each test a data directory from the base fixture and one archive in memory, registered as
// "&:test.zip". Tests can reach it through the record or through that name.
class ZipTest : public Data_dir_fixture {
 protected:
  std::string raw;  // bytes of an in-memory archive
  Mem_file archive;
  void TearDown() override {
    // The record is taken out of the file layer before the fixture's members are destroyed,
    // because its bytes belong to raw.
    Fs_unregister_mem_file(&archive);
    Data_dir_fixture::TearDown();
  }
  Mem_file* Archive(const std::vector<Raw_member>& members) {
    // The bytes are kept in a member rather than a local, so they outlast this call while the
    // record is registered. A further call replaces them, so a test that builds several archives
    // unregisters the record in between.
    raw = Raw_zip(members);
    Fs_register_mem_bytes(&archive, "&:test.zip", reinterpret_cast<const uint8_t*>(raw.data()), (int32_t)raw.size());
    return &archive;
  }
  void Write(const std::string& rel, const std::string& data) {
    // A fatal assertion leaves only this helper; the calling test runs on after a failed write.
    ASSERT_EQ(Write_whole_file(data.data(), rel.c_str(), 0, (int)data.size()), (int)data.size());
  }
};
}  // namespace

TEST_F(ZipTest, WriterOutputReadsBack) {
  Fs_mkdir("src/sub");
  Write("src/a.txt", "alpha\n");
  Write("src/sub/b.edf", std::string(5000, 'b'));
  int dirs = 0, files = 0;
  ASSERT_EQ(Zip_add_tree("out.zip", nullptr, "src", 0, &dirs, &files), 0);
  // Only "sub" is counted: the root "src" is no member, and member names are relative to it, which
  // is why a.txt later lands directly in dst/.
  EXPECT_EQ(dirs, 1);
  EXPECT_EQ(files, 2);
  Fs_mkdir("dst");
  ASSERT_EQ(Unzip_files("out.zip", "**", "dst/", 0, &dirs, &files, 0), 0);
  EXPECT_EQ(dirs, 1);
  EXPECT_EQ(files, 2);
  EXPECT_EQ(Read("dst/a.txt"), "alpha\n");
  EXPECT_EQ(Read("dst/sub/b.edf"), std::string(5000, 'b'));
  // Times survive the round trip (within the two seconds of the DOS time).
  EXPECT_TRUE(Same_time(Fs_file_time_pc("dst/a.txt"), Fs_file_time_pc("src/a.txt")));
}

TEST_F(ZipTest, WriterIntoMemoryAndMemberIntoBuffer) {
  Fs_mkdir("t");
  Write("t/x.lng", "hello");
  static uint8_t zipbuf[4096];
  Mem_file zrec;
  // Starts with length 0 and the whole buffer as capacity; the writer then sets the length that is
  // checked below.
  Mem_file_init(&zrec, "&:mem.zip", zipbuf, 0, sizeof zipbuf);
  ASSERT_EQ(Zip_add_tree(&zrec, "*.lng", "t", 0, nullptr, nullptr), 0);
  ASSERT_GT(zrec.length, 0);
  char out[16];
  Mem_file dest;
  Mem_file_init(&dest, "&:", out, 0, sizeof out);
  int files = 0;
  ASSERT_EQ(Unzip_files(&zrec, "X.LNG", &dest, 0, nullptr, &files, 1), 0);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(std::string(out, dest.length), "hello");
  // The bare "&:" is completed with the name stored in the archive, not with the upper-case
  // spelling of the pattern.
  EXPECT_STREQ(dest.name, "&:x.lng");
}

TEST_F(ZipTest, DestinationMustEndWithSeparator) {
  Archive({{"a.txt", "a"}});
  // A non-zero start shows that the counter is cleared even when the call is refused.
  int files = 7;
  EXPECT_EQ(Unzip_files(&archive, "*", "dst", 0, nullptr, &files, 0), -102);
  EXPECT_NE(captured.find("destination path must end with / or \\\n"), std::string::npos);
  EXPECT_EQ(files, 0);
  EXPECT_EQ(Unzip_files("missing.zip", "*", "", 0, nullptr, nullptr, 0), -102);
  EXPECT_NE(captured.find("Cannot open missing.zip\n"), std::string::npos);
}

TEST_F(ZipTest, InMemoryTargetTakesOneMemberAndCutsLongOnes) {
  Archive({{"one.txt", "1111"}, {"two.txt", std::string(600, 'x')}});
  char out[8];
  Mem_file dest;
  Mem_file_init(&dest, "&:", out, 0, sizeof out);
  int files = 0;
  EXPECT_EQ(Unzip_files(&archive, "*.txt", &dest, 0, nullptr, &files, 0), 0);
  // Both members match the pattern, but a memory target holds just one file, so two.txt is left
  // out without an error.
  EXPECT_EQ(files, 1);
  EXPECT_STREQ(dest.name, "&:one.txt");
  // Overflow mode 1: the record fills, the copy stops silently, the file counts.
  char small[100];
  Mem_file cut;
  Mem_file_init(&cut, "&:", small, 0, sizeof small, 1);
  captured.clear();
  EXPECT_EQ(Unzip_files(&archive, "two.txt", &cut, 0, nullptr, &files, 0), 0);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(cut.length, 100);
  // The call still returns 0 and prints nothing, so the change of this field from 1 to 2 is how a
  // caller learns that 500 of the 600 bytes are lacking.
  EXPECT_EQ(cut.overflow, 2);
  EXPECT_EQ(captured, "");
}

TEST_F(ZipTest, ExtractionFlags) {
  Archive({{"a.txt", "new-a"}, {"b.txt", "new-b"}});
  // The steps below build on each other: a.txt exists from the start, b.txt appears only in the
  // second extraction.
  Write("a.txt", "old-a");
  int dirs, files;
  // Test only: counts, writes nothing.
  EXPECT_EQ(Unzip_files(&archive, "*", "", UNZ_TEST_ONLY, &dirs, &files, 0), 0);
  EXPECT_EQ(files, 2);
  EXPECT_EQ(Fs_file_mode("b.txt"), 0);
  // Do not overwrite existing files.
  EXPECT_EQ(Unzip_files(&archive, "*", "", UNZ_NO_OVERWRITE, &dirs, &files, 0), 0);
  // Only b.txt counts, since a skipped file is not an extracted one.
  EXPECT_EQ(files, 1);
  EXPECT_EQ(Read("a.txt"), "old-a");
  EXPECT_EQ(Read("b.txt"), "new-b");
  // Only newer: a file newer than the member (2015) keeps its contents.
  EXPECT_EQ(Unzip_files(&archive, "a.txt", "", UNZ_ONLY_NEWER, &dirs, &files, 0), 0);
  EXPECT_EQ(Read("a.txt"), "old-a");
  // Without flags the member replaces the file and gives it the member's time.
  EXPECT_EQ(Unzip_files(&archive, "a.txt", "", 0, &dirs, &files, 0), 0);
  EXPECT_EQ(Read("a.txt"), "new-a");
  Zip_time zt{};
  // The packed form has the date in the upper 16 bits and the time in the lower; unpacking it
  // fills in the seconds that file times are compared with.
  zt.dos_date_time = (uint32_t)(((2015 - 1980) << 9 | 6 << 5 | 15) << 16 | 0x6000);
  Unpack_dos_date_time(&zt);
  EXPECT_EQ(Fs_file_time_pc("a.txt"), zt.seconds);
}

TEST_F(ZipTest, DirectoryMemberOverFileIsRefused) {
  Archive({{"d/", "", 0x6000, (uint16_t)((2015 - 1980) << 9 | 6 << 5 | 15), 0x10}});
  Write("d", "file");
  // The plain file "d" stands where the member needs a directory; the extraction fails and does
  // not replace it.
  EXPECT_EQ(Unzip_files(&archive, "**", "", 0, nullptr, nullptr, 0), -106);
  EXPECT_NE(captured.find("cannot overwrite regular file with a directory\n"), std::string::npos);
}

TEST_F(ZipTest, ZipSlipMembersAreRefused) {
  // The third name first goes down into "ok" and only then climbs out, so looking at the start of
  // a name would not be enough to refuse it.
  Archive({{"../evil.txt", "x"}, {"/abs.txt", "y"}, {"ok/../../evil2.txt", "z"}, {"good.txt", "g"}});
  Fs_mkdir("dst");
  int files = 0;
  // Refused members are skipped with a message and do not fail the call, so good.txt still arrives
  // and is the only one counted.
  EXPECT_EQ(Unzip_files(&archive, "**", "dst/", 0, nullptr, &files, 0), 0);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(Read("dst/good.txt"), "g");
  // From dst/ the name "../evil.txt" would lead here, inside the data directory but outside the
  // destination. The access calls below look one level above the data directory, past the file
  // layer.
  EXPECT_EQ(Fs_file_mode("evil.txt"), 0);
  EXPECT_EQ(Fs_file_mode("abs.txt"), 0);
  EXPECT_EQ(access((dir + "/../evil.txt").c_str(), F_OK), -1);
  EXPECT_EQ(access((dir + "/../evil2.txt").c_str(), F_OK), -1);
  EXPECT_NE(captured.find("member ../evil.txt not extracted"), std::string::npos);
  // The listing says so too.
  Unzip_archive* za = nullptr;
  ASSERT_EQ(Unzip_list(&za, &archive, "**"), 0);
  EXPECT_NE(std::string(Unzip_list_text(za)).find("../evil.txt (unsafe path, not extracted)"), std::string::npos);
  Unzip_close(za);
}

TEST_F(ZipTest, ListingLinesAndTotals) {
  struct Case {
    std::vector<Raw_member> members;
    const char* summary;
  } cases[] = {
      {{{"a.bin", std::string(100, 'a')}, {"b.bin", "b"}}, "    0 Dir(s)  -----------\n    2 File(s)         101 bytes\n"},
      {{{"c.bin", "c"}}, "    0 Dir(s)  -----------\n    1 File(s)           1 byte\n"},
  };
  for (const Case& c : cases) {
    Archive(c.members);
    Unzip_archive* za = nullptr;
    ASSERT_EQ(Unzip_list(&za, &archive, "*"), 0);
    // Unzip_list already delivers the text for the first step, so it is collected before the loop
    // asks for more.
    std::string all = Unzip_list_text(za);
    int r;
    while ((r = Unzip_list_next(za, "*")) == 0) all += Unzip_list_text(za);
    // -100 is the normal end. The text is not fetched after it, so the totals must already have
    // come with a step that returned 0.
    EXPECT_EQ(r, -100);
    Unzip_close(za);
    EXPECT_EQ(all.substr(0, 1), "\n");
    if (c.members.size() == 2) { EXPECT_NE(all.find("06-15-15 12:00        100 a.bin\n"), std::string::npos) << all; }
    EXPECT_EQ(all.substr(all.size() - std::strlen(c.summary)), c.summary);
    // The next round fills raw anew and registers the same record again.
    Fs_unregister_mem_file(&archive);
  }
}

TEST_F(ZipTest, ListingWithoutMatch) {
  Archive({{"a.bin", "a"}});
  Unzip_archive* za = nullptr;
  // Finding no match is not an error: the archive is open and has to be closed. When the archive
  // itself cannot be opened, as below, the pointer is set to null and there is nothing to close.
  ASSERT_EQ(Unzip_list(&za, &archive, "*.none"), 0);
  EXPECT_STREQ(Unzip_list_text(za), "\nNo Matching File\n");
  EXPECT_EQ(Unzip_list_next(za, "*.none"), -100);
  Unzip_close(za);
  EXPECT_EQ(Unzip_list(&za, "nothing.zip", "*"), -102);
  EXPECT_EQ(za, nullptr);
}

TEST_F(ZipTest, FindMember) {
  Archive({{"lib/a.edf", "edf"}});
  Unzip_member_info info;
  EXPECT_EQ(Unzip_find_member(&archive, "lib/A.EDF", &info), 0);
  EXPECT_EQ(info.uncompressed_size, 3u);
  EXPECT_EQ(info.time.year, 2015);
  EXPECT_EQ(Unzip_find_member(&archive, "nope", &info), -102);
  // The earlier success left real values in info, so the zeros show that a failed search clears
  // it.
  EXPECT_EQ(info.uncompressed_size, 0u);
  EXPECT_EQ(info.time.seconds, 0u);
}

TEST_F(ZipTest, AddTreeStopsEnteringAtFiveLevels) {
  // d6 lies below the level that is still entered, so neither it nor f5.txt gets into the archive.
  Fs_mkdir("t/d1/d2/d3/d4/d5/d6");
  Write("t/d1/d2/d3/d4/f4.txt", "4");
  Write("t/d1/d2/d3/d4/d5/f5.txt", "5");
  int dirs = 0, files = 0;
  ASSERT_EQ(Zip_add_tree("deep.zip", nullptr, "t", 0, &dirs, &files), 0);
  EXPECT_EQ(dirs, 5);   // d1 .. d5, d5 added but not entered
  EXPECT_EQ(files, 1);  // f4 only
  Unzip_member_info info;
  EXPECT_EQ(Unzip_find_member("deep.zip", "d1/d2/d3/d4/d5/", &info), 0);
  EXPECT_EQ(Unzip_find_member("deep.zip", "d1/d2/d3/d4/d5/f5.txt", &info), -102);
}

TEST_F(ZipTest, LoadFileTakesTheNewerSource) {
  Archive({{"dev.edf", "member"}});
  Zip_time zt{};
  zt.dos_date_time = (uint32_t)(((2015 - 1980) << 9 | 6 << 5 | 15) << 16 | 0x6000);
  Unpack_dos_date_time(&zt);
  char buf[64];
  const char* source = nullptr;
  // No file: the member.
  EXPECT_EQ(Load_file_ex(buf, "lib", "dev.edf", nullptr, 63, nullptr, nullptr, "&:test.zip", &source), 6);
  EXPECT_EQ(std::string(buf, 6), "member");
  EXPECT_STREQ(source, "&:test.zip");
  Fs_mkdir("lib");
  Write("lib/dev.edf", "file!!!");
  struct Case {
    uint32_t file_time;
    const char* expect;
  } cases[] = {{zt.seconds + 2, "member"}, {zt.seconds + 3, "file!!!"}};
  for (const Case& c : cases) {
    // Set after the file was written, because writing gives it the current time.
    Fs_set_file_time_pc("lib/dev.edf", c.file_time);
    int n = Load_file_ex(buf, "lib", "dev.edf", nullptr, 63, nullptr, nullptr, "&:test.zip", &source);
    EXPECT_EQ(std::string(buf, n), c.expect);
  }
  EXPECT_EQ(Load_file_ex(buf, "", "none.edf", nullptr, 63, nullptr, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(buf[0], 0);
}

TEST_F(ZipTest, LoadFileConvertsUtf8Members) {
  Archive({{"u.txt", "\xEF\xBB\xBF" "a\r\n"}});
  char buf[16];
  int utf8 = -1;
  // Six bytes become two: the byte order mark goes and CR LF turns into a single newline.
  EXPECT_EQ(Load_file_ex(buf, "", "u.txt", &utf8, 15, nullptr, nullptr, "&:test.zip", nullptr), 2);
  EXPECT_EQ(std::string(buf, 3), std::string("a\n\0", 3));
  EXPECT_EQ(utf8, 5);
}

TEST_F(ZipTest, CopyBufferOutOfMemory) {
  Archive({{"a.txt", "a"}});
  // Armed after the archive is registered, so the failure is kept for the unzip call.
  Alloc_fail_next(1);
  EXPECT_EQ(Unzip_files(&archive, "*", "", 0, nullptr, nullptr, 0), -104);
  EXPECT_NE(captured.find("error allocating memory for unzip\n"), std::string::npos);
  // Disarms the injection, so that a failure not yet used up cannot hit a later test.
  Alloc_fail_next(0);
  EXPECT_EQ(Fs_file_mode("a.txt"), 0);
}

TEST_F(ZipTest, ReadOnlyAttributes) {
  const uint16_t date = (uint16_t)((2015 - 1980) << 9 | 6 << 5 | 15);
  // 0x11 is a read-only directory that still has to accept the two files that follow it; 0x21
  // makes f.txt read-only, while g.txt is an ordinary file for comparison.
  Archive({{"d/", "", 0x6000, date, 0x11}, {"d/f.txt", "f", 0x6000, date, 0x21}, {"d/g.txt", "g", 0x6000, date, 0x20}});
  int dirs = 0, files = 0;
  ASSERT_EQ(Unzip_files(&archive, "**", "", 0, &dirs, &files, 0), 0);
  EXPECT_EQ(dirs, 1);
  EXPECT_EQ(files, 2);
  EXPECT_EQ(Fs_file_mode("d/f.txt"), 102);
  EXPECT_EQ(Fs_file_mode("d/g.txt"), 70);
  // A read-only file is kept with flag 0x02 and replaced without it.
  EXPECT_EQ(Unzip_files(&archive, "d/f.txt", "", UNZ_KEEP_READ_ONLY, &dirs, &files, 0), 0);
  EXPECT_EQ(files, 0);
  EXPECT_EQ(Unzip_files(&archive, "d/f.txt", "", 0, &dirs, &files, 0), 0);
  EXPECT_EQ(files, 1);
}

TEST_F(ZipTest, ProgramArchivesAreNoExtractionTarget) {
  Archive({{"a.txt", "a"}});
  // The target is the registered name of the very archive being read. It is refused, and the
  // search at the end shows that the archive can still be read.
  EXPECT_EQ(Unzip_files(&archive, "*", "&:test.zip", 0, nullptr, nullptr, 0), -102);
  EXPECT_EQ(Unzip_files(&archive, "*", "&:", 0, nullptr, nullptr, 0), -102);  // no such record
  Unzip_member_info info;
  EXPECT_EQ(Unzip_find_member(&archive, "a.txt", &info), 0);
}
