// In-memory files: reads and writes in text and binary mode, seeks, sizes, overflow modes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "flash/FLASH.h"

namespace {
// Keeps a record and its 64-byte storage together, so neither len nor cap may exceed 64. The
// record works directly on buf, which lets the tests inspect stored bytes there and means a
// MemFile must not be copied.
struct MemFile {
  uint8_t buf[64] = {};
  Mem_file rec;
  MemFile(const char* bytes, int len, int cap, uint8_t overflow = 0) {
    std::memcpy(buf, bytes, len);
    Mem_file_init(&rec, "&:t.txt", buf, len, cap, overflow);
  }
};
}  // namespace

TEST(FsMem, TextModeReadDropsCrBeforeLf) {
  MemFile f("A\r\nB", 4, 64);
  Fs_handle h = Fs_open(&f.rec, FS_O_RDONLY);
  char out[8] = {};
  EXPECT_EQ(Fs_read(h, out, 8), 3);
  EXPECT_EQ(std::string(out, 3), "A\nB");
  // The position counts stored bytes, not delivered characters: 4 bytes gave 3 characters.
  EXPECT_EQ(f.rec.position, 4);
  // Opening the same record again starts at byte 0; from position 4 the binary read would find
  // nothing.
  h = Fs_open(&f.rec, FS_O_RDONLY | FS_O_BINARY);
  EXPECT_EQ(Fs_read(h, out, 8), 4);
  EXPECT_EQ(std::string(out, 4), "A\r\nB");
}

TEST(FsMem, TextModeCrAtEndOfReadLooksAtNextByte) {
  MemFile f("ab\r\ncd\r", 7, 64);
  Fs_handle h = Fs_open(&f.rec, FS_O_RDONLY);
  char out[8];
  EXPECT_EQ(Fs_read(h, out, 3), 2);  // CR dropped: the next byte of the file is LF
  EXPECT_EQ(std::string(out, 2), "ab");
  EXPECT_EQ(Fs_read(h, out, 8), 4);  // LF c d CR: a CR at the end of the file stays
  EXPECT_EQ(std::string(out, 4), "\ncd\r");
}

TEST(FsMem, CtrlZEndsTextData) {
  // The literal is split because the hex escape would otherwise take c and d as further digits.
  MemFile f("ab\x1a" "cd", 5, 64);
  Fs_handle h = Fs_open(&f.rec, FS_O_RDONLY);
  char out[8];
  EXPECT_EQ(Fs_read(h, out, 8), 2);
  // Only two characters come out, yet the position moves past the Ctrl-Z and the bytes behind it
  // to the end.
  EXPECT_EQ(f.rec.position, 5);
}

// In text mode A LF becomes A CR LF, three bytes for a capacity of 2. Overflow mode 0 fails with
// FS_ENOSPC; mode 1 returns 1, counting the A but not the half-stored newline, and changes to 2.
// Both leave A and CR in the buffer.
TEST(FsMem, TextWriteThatDoesNotFit) {
  struct Case {
    uint8_t overflow;
    int result;
    int err;
    uint8_t mode_after;
  } cases[] = {{0, -1, FS_ENOSPC, 0}, {1, 1, 0, 2}};
  for (const Case& c : cases) {
    MemFile f("", 0, 2, c.overflow);
    Fs_handle h = Fs_open(&f.rec, FS_O_WRONLY);
    // The first case leaves FS_ENOSPC behind, which would spoil the 0 expected by the second.
    Fs_set_errno(0);
    EXPECT_EQ(Fs_write(h, "A\n", 2), c.result);
    EXPECT_EQ(Fs_errno(), c.err);
    EXPECT_EQ(f.rec.length, 2);
    EXPECT_EQ(f.buf[0], 'A');
    EXPECT_EQ(f.buf[1], '\r');
    EXPECT_EQ(f.rec.overflow, c.mode_after);
  }
}

TEST(FsMem, SeekPastEndThenWriteLeavesZeroGap) {
  MemFile f("abcd", 4, 20);
  // The buffer starts zeroed, so without this fill the gap check would pass even if nothing
  // cleared bytes 4 to 9.
  std::memset(f.buf + 4, 0x55, 10);
  Fs_handle h = Fs_open(&f.rec, FS_O_RDWR | FS_O_BINARY);
  EXPECT_EQ(Fs_lseek(h, 10, 0), 10);
  EXPECT_EQ(Fs_write(h, "X", 1), 1);
  EXPECT_EQ(f.rec.length, 11);
  for (int i = 4; i < 10; ++i) EXPECT_EQ(f.buf[i], 0) << i;
  EXPECT_EQ(f.buf[10], 'X');
}

TEST(FsMem, SeekErrors) {
  MemFile f("abcd", 4, 8);
  Fs_handle h = Fs_open(&f.rec, FS_O_RDONLY | FS_O_BINARY);
  EXPECT_EQ(Fs_lseek(h, 0, 3), -1);
  EXPECT_EQ(Fs_errno(), FS_EINVAL);
  EXPECT_EQ(f.rec.position, 0);
  // The limit is the capacity of 8, not the length of 4, so 9 is refused.
  EXPECT_EQ(Fs_lseek(h, 9, 0), -1);
  EXPECT_EQ(Fs_lseek(h, -1, 0), -1);
  char c;
  // After the out-of-range seeks a read fails as well, instead of going on from the old position.
  EXPECT_EQ(Fs_read(h, &c, 1), -1);
  // Origin 2 counts from the end of the data: 4 - 1 = 3.
  EXPECT_EQ(Fs_lseek(h, -1, 2), 3);
}

TEST(FsMem, ChsizeNeverShortens) {
  MemFile f("abcdef", 6, 10);
  Fs_handle h = Fs_open(&f.rec, FS_O_RDWR | FS_O_BINARY);
  // A size below the length moves the position but keeps all 6 bytes; 8 extends the file, and 11
  // exceeds the capacity of 10.
  EXPECT_EQ(Fs_chsize(h, 2), 2);
  EXPECT_EQ(f.rec.length, 6);
  EXPECT_EQ(f.rec.position, 2);
  EXPECT_EQ(Fs_chsize(h, 8), 8);
  EXPECT_EQ(f.rec.length, 8);
  EXPECT_EQ(Fs_chsize(h, 11), -1);
}

TEST(FsMem, TruncateKeepsBufferAndReadsNothing) {
  MemFile f("abc", 3, 10);
  Fs_handle h = Fs_open(&f.rec, FS_O_RDWR | FS_O_TRUNC);
  char out[4];
  EXPECT_EQ(Fs_read(h, out, 4), 0);
  // Truncation resets the length and leaves the bytes alone, so the empty read above depends on
  // the length.
  EXPECT_EQ(f.buf[0], 'a');
  EXPECT_EQ(f.rec.length, 0);
}

TEST(FsMem, SizingRecordCountsNothing) {
  Mem_file rec;
  Mem_file_init(&rec, "&:size", nullptr, 0, 0, 1);
  Fs_handle h = Fs_open(&rec, FS_O_WRONLY);
  EXPECT_EQ(Fs_write(h, "abc", 3), 0);
  EXPECT_EQ(rec.overflow, 2);
}

TEST(FsMem, TextRoundTripThroughRegisteredName) {
  uint8_t buf[64];
  Mem_file rec;
  Mem_file_init(&rec, "&:round.txt", buf, 0, sizeof buf);
  ASSERT_EQ(Fs_register_mem_file(&rec), 0);
  Fs_handle h = Fs_creat("&:ROUND.TXT", FS_O_WRONLY);
  ASSERT_NE(h, -1);
  // The result counts the caller's 8 characters, while the record grows to 10 because each of the
  // two newlines gains a CR.
  EXPECT_EQ(Fs_write(h, "one\ntwo\n", 8), 8);
  EXPECT_EQ(Fs_close(h), 0);
  EXPECT_EQ(rec.length, 10);
  EXPECT_EQ(Fs_file_size("&:round.txt"), 10);
  h = Fs_open("&:round.txt", FS_O_RDONLY);
  char out[16] = {};
  ASSERT_EQ(Fs_read(h, out, sizeof out), 8);
  EXPECT_EQ(std::string(out, 8), "one\ntwo\n");
  Fs_close(h);
  // The registry refers to this local record, so it must be taken out before the function returns.
  Fs_unregister_mem_file(&rec);
  EXPECT_EQ(Fs_open("&:round.txt", FS_O_RDONLY), -1);
}

TEST(FsMem, RecordTimesAreStoredAsGiven) {
  uint8_t buf[4];
  Mem_file rec;
  Mem_file_init(&rec, "&:t", buf, 0, 4);
  EXPECT_EQ(Fs_set_file_time(&rec, 0), -1);
  EXPECT_EQ(Fs_set_file_time(&rec, 1000000000u), 0);
  EXPECT_EQ(Fs_file_time(&rec), 1000000000u);
  EXPECT_EQ(Fs_file_time_pc(&rec), 1000000000u);
  uint32_t t;
  long size;
  EXPECT_EQ(Fs_stat(&rec, &t, &size), 0x8000u);
  EXPECT_EQ(t, 1000000000u);
}

TEST(FsMem, ProgramBytesAreOnlyRead) {
  static const uint8_t bytes[] = {'z', 'i', 'p'};
  Mem_file rec;
  ASSERT_EQ(Fs_register_mem_bytes(&rec, "&:ro.zip", bytes, 3), &rec);
  EXPECT_EQ(Fs_open("&:ro.zip", FS_O_WRONLY), -1);
  EXPECT_EQ(Fs_errno(), FS_EACCES);
  // Truncation counts as a change even when the file is opened for reading.
  EXPECT_EQ(Fs_open("&:ro.zip", FS_O_RDONLY | FS_O_TRUNC), -1);
  EXPECT_EQ(Fs_set_file_time_pc("&:ro.zip", 1000), -1);
  EXPECT_EQ(Write_whole_file("x", "&:ro.zip", 0, 1), -1);
  Fs_handle h = Fs_open("&:ro.zip", FS_O_RDONLY | FS_O_BINARY);
  char out[3];
  EXPECT_EQ(Fs_read(h, out, 3), 3);
  Fs_close(h);
  EXPECT_EQ(rec.length, 3);
  Fs_unregister_mem_file(&rec);
}
