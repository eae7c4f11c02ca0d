// The firmware image loader: S-record decoding, binary and S-record loads, and the header.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"

namespace {
// Builds one record as text. The count byte covers the address, data and checksum bytes, and the
// checksum is the low byte of the inverted sum of everything from the count on. Type '2' at
// 0x20000 with data 1, 2, 3, 4 has count 8 and sum 20 (0x14), so it ends in EB.
std::string Srec(char type, uint32_t addr, const std::vector<uint8_t>& data) {
  int ab = (type == '1' || type == '9' || type == '0') ? 2 : (type == '2' || type == '8') ? 3 : 4;
  int count = ab + int(data.size()) + 1;
  unsigned sum = unsigned(count);
  char buf[8];
  std::string s = "S";
  s += type;
  std::snprintf(buf, sizeof buf, "%02X", count);
  s += buf;
  for (int i = ab - 1; i >= 0; --i) {
    unsigned b = (addr >> (8 * i)) & 0xFF;
    sum += b;
    std::snprintf(buf, sizeof buf, "%02X", b);
    s += buf;
  }
  for (uint8_t b : data) {
    sum += b;
    std::snprintf(buf, sizeof buf, "%02X", b);
    s += buf;
  }
  std::snprintf(buf, sizeof buf, "%02X", (~sum) & 0xFF);
  return s + buf + "\n";
}
// Reads 32-bit word w in host byte order; memcpy avoids an unaligned or aliased access.
uint32_t Word(const std::vector<uint8_t>& b, int w) {
  uint32_t v;
  std::memcpy(&v, b.data() + 4 * w, 4);
  return v;
}
}  // namespace

TEST(DevImage, SrecDecodeCodes) {
  char rec[64] = "S00F000068656C6C6F202020202000003C";
  ASSERT_EQ(0, Srec_decode(rec, int(std::strlen(rec))));
  Srec_record r;
  // The decoder writes its result over the text, so the record is read back from the same buffer.
  // Count 0F is 15 bytes: 2 of address, 12 of data, 1 of checksum.
  std::memcpy(&r, rec, sizeof r);
  EXPECT_EQ('0', r.type);
  EXPECT_EQ(0u, r.address);
  EXPECT_EQ(12, r.length);
  // Each text spoils one thing: the checksum, a hex digit, the length, the leading S, the count,
  // the type.
  struct Case {
    const char* text;
    int code;
  } cases[] = {{"S00F000068656C6C6F202020202000003D", -10006}, {"S00F000068656C6C6F20202020200000G", -10001},
               {"S1", -10002}, {"X1234", -10003}, {"S00E000068656C6C6F202020202000003C", -10004},
               {"S40F000068656C6C6F202020202000003C", -10005}};
  for (const Case& c : cases) {
    // Decoding happens in place, so the literal needs a writable copy.
    char buf[64];
    std::strcpy(buf, c.text);
    EXPECT_EQ(c.code, Srec_decode(buf, int(std::strlen(buf)))) << c.text;
  }
}

// An S-record application image lands behind its 32-byte header with its length and checksum.
TEST(DevImage, SrecImageFillsTheHeader) {
  std::vector<uint8_t> buf(0x1000 + 64, 0);
  ASSERT_EQ(1, Image_load_begin(1, buf.data(), 0x1000));
  std::string text = "S0030000FC\n" + Srec('2', 0x20000, {1, 2, 3, 4}) + Srec('2', 0x20004, {5, 6}) +
                     Srec('8', 0x20000, {});
  Image_load_chunk(reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
  EXPECT_EQ(1, image_loader.end_seen);
  EXPECT_EQ(1, Image_load_finish(1));
  EXPECT_EQ(1u, Word(buf, 0));
  EXPECT_EQ(32u, Word(buf, 1));
  EXPECT_EQ(0x20000u, Word(buf, 2));
  EXPECT_EQ(6u, Word(buf, 3));
  // The checksum is the plain byte sum, 1+2+3+4+5+6 = 21.
  EXPECT_EQ(21u, Word(buf, 4));
  EXPECT_EQ(6, buf[32 + 5]);
  EXPECT_EQ(nullptr, image_loader.header);
}

// A binary chunk beyond the size limit is dropped; the boot image header closes with its sum.
TEST(DevImage, BinaryLoadKeepsItsLimit) {
  std::vector<uint8_t> buf(256, 0);
  ASSERT_EQ(1, Image_load_begin(3, buf.data(), 64));
  // Here the five header words arrive as part of the data: 23 bytes are received, but the header's
  // length counts only the 3 after it, with sum 9+9+9 = 27.
  std::vector<uint8_t> head(20, 0), body = {9, 9, 9};
  Image_load_chunk(head.data(), 20);
  Image_load_chunk(body.data(), 3);
  std::vector<uint8_t> big(100, 7);
  Image_load_chunk(big.data(), 100);
  EXPECT_EQ(23u, image_loader.received);
  Image_load_finish(1);
  EXPECT_EQ(0xB004EADEu, Word(buf, 0));
  EXPECT_EQ(3u, Word(buf, 3));
  EXPECT_EQ(27u, Word(buf, 4));
  // Byte 30 lies past the 23 received, so a 7 here would mean the refused chunk was partly stored.
  EXPECT_EQ(0, buf[30]);
}

// Records outside the buffer are refused; an unknown type loads but does not close.
TEST(DevImage, BadRecordsAndUnknownTypes) {
  std::vector<uint8_t> buf(128, 0);
  ASSERT_EQ(1, Image_load_begin(1, buf.data(), 64));
  std::string text = "S0030000FC\n" + Srec('2', 0x20000, std::vector<uint8_t>(40, 1)) +
                     Srec('2', 0x20028, std::vector<uint8_t>(40, 1));
  Image_load_chunk(reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
  // 32 header bytes plus 40 of data; 80 data bytes would exceed the limit of 64.
  EXPECT_EQ(72, image_loader.write - buf.data());  // the second record would pass the end
  // Ends this load, since the next begin is refused while one is open.
  Image_load_finish(0);
  ASSERT_EQ(1, Image_load_begin(0xFACA1255, buf.data(), 64));
  EXPECT_EQ(0, Image_load_begin(1, buf.data(), 64));  // one load at a time
  uint8_t b[4] = {1, 2, 3, 4};
  Image_load_chunk(b, 4);
  EXPECT_EQ(1, Image_load_finish(1));
  EXPECT_EQ(nullptr, image_loader.header);
}
