// Field-coded payloads: appending fields and converting a message's data to and from network order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "tests/kernel/task_start.h"

namespace {

Task_msg Make_msg(uint16_t fc, const uint8_t* data, int len, uint8_t answer = 0) {
  Task_msg m{};
  m.type = MSG_TASK;
  m.function_code = fc;
  m.source = 0x00CD;
  m.destination = 0x0005;
  m.answer_code = answer;
  m.length = uint16_t(len);
  std::memcpy(m.data, data, size_t(len));
  return m;
}

std::vector<uint8_t> Bytes(const Task_msg& m) { return std::vector<uint8_t>(m.data, m.data + m.length); }

TEST(OctlPayload, ScaledSixteenBitFieldTravelsMostSignificantByteFirst) {
  uint8_t buf[OCTL_MAX_PAYLOAD];
  int pos = Append_octl_float(buf, 0, 4, 21, 12.5f);
  ASSERT_EQ(pos, 3);
  pos = Append_octl_float(buf, pos, 4, 21, -12.5f);
  ASSERT_EQ(pos, 6);
  Task_msg m = Make_msg(255, buf, pos);
  Octl_extract(&m, 0);
  EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{21, 0x00, 0x7D, 21, 0xFF, 0x83}));
  Octl_extract(&m, 1);
  EXPECT_EQ(0, std::memcmp(m.data, buf, size_t(pos)));
}

TEST(OctlPayload, HighFieldIndexOfRooftopControllersUsesTwoCodeBytes) {
  uint8_t buf[OCTL_MAX_PAYLOAD];
  int16_t v = 0x1234;
  int pos = Append_octl(OCTL_VK_SWORD, buf, 0, 5, 300, &v);
  ASSERT_EQ(pos, 4);
  EXPECT_EQ(buf[0], 0xFE);
  EXPECT_EQ(buf[1], 0x2E);
  Task_msg m = Make_msg(254, buf, pos);
  Octl_extract(&m, 0);
  EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{0xFE, 0x2E, 0x12, 0x34}));
  // A following field is still found after the two-byte code.
  pos = Append_octl_long(buf, pos, 5, 238, 0x01020304);
  Task_msg m2 = Make_msg(254, buf, pos);
  Octl_extract(&m2, 0);
  EXPECT_EQ(Bytes(m2), (std::vector<uint8_t>{0xFE, 0x2E, 0x12, 0x34, 238, 1, 2, 3, 4}));
  Octl_extract(&m2, 1);
  EXPECT_EQ(0, std::memcmp(m2.data, buf, size_t(pos)));
}

TEST(OctlPayload, PayloadLimitRefusesFieldsThatDoNotFit) {
  uint8_t buf[OCTL_MAX_PAYLOAD] = {};
  int16_t w = 7;
  uint8_t b = 1;
  EXPECT_EQ(Append_octl(OCTL_VK_SWORD, buf, 20, 4, 0, &w), 20);  // 20 + 1 + 2 > 22
  EXPECT_EQ(Append_octl(OCTL_VK_BYTE, buf, 20, 4, 246, &b), 22);
  EXPECT_EQ(buf[20], 246);
  EXPECT_EQ(buf[21], 1);
  // Unknown node types, indexes past the field count and value kinds outside 0-6 are refused.
  EXPECT_EQ(Append_octl(OCTL_VK_BYTE, buf, 0, 7, 0, &b), 0);
  EXPECT_EQ(Append_octl(OCTL_VK_BYTE, buf, 0, 4, 255, &b), 0);
  EXPECT_EQ(Append_octl(9, buf, 0, 4, 246, &b), 0);
  EXPECT_EQ(Octl_field_size(17, 0), -1);
  EXPECT_EQ(Octl_field_size(4, 255), -1);
  EXPECT_EQ(Octl_field_size(4, 246), 1);
}

TEST(OctlPayload, CloseValvesAndDefrostRecords) {
  uint8_t buf[OCTL_MAX_PAYLOAD];
  uint8_t one = 1, zero = 0;
  int pos = Append_octl(OCTL_VK_BYTE, buf, 0, 4, 0xF6, &one);
  for (int f = 0x6E; f <= 0x71; ++f) pos = Append_octl(OCTL_VK_BYTE, buf, pos, 4, f, &zero);
  Task_msg m = Make_msg(255, buf, pos);
  Octl_extract(&m, 0);
  EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{0xF6, 1, 0x6E, 0, 0x6F, 0, 0x70, 0, 0x71, 0}));
  // Start of a scheduled defrost: node type 10, 16-bit words.
  uint8_t tq[OCTL_MAX_PAYLOAD_TQ];
  uint16_t start = 1;
  int n = Append_octl(OCTL_VK_WORD, tq, 0, 10, 0x03F5, &start);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::vector<uint8_t>(tq, tq + n), (std::vector<uint8_t>{0xF5, 0x03, 0x01, 0x00}));
  Task_msg d = Make_msg(848, tq, n);
  Octl_extract(&d, 0);
  EXPECT_EQ(Bytes(d), (std::vector<uint8_t>{0x03, 0xF5, 0x00, 0x01}));
  // Floats of the suction temperature record are reversed as 32-bit values.
  uint8_t rec[OCTL_MAX_PAYLOAD];
  int r = Append_octl(OCTL_VK_BYTE, rec, 0, 4, 0xEE, &one);
  r = Append_octl_float(rec, r, 4, 0x14, 1.0f);
  Task_msg t = Make_msg(255, rec, r);
  Octl_extract(&t, 0);
  EXPECT_EQ(Bytes(t), (std::vector<uint8_t>{0xEE, 1, 0x14, 0x3F, 0x80, 0x00, 0x00}));
}

TEST(OctlPayload, TextIsCutToItsElementSize) {
  int width = Octl_field_size(4, 30);
  ASSERT_GT(width, 1) << "field 30 names a text parameter of the dictionary";
  ASSERT_LT(width, OCTL_MAX_PAYLOAD - 1);
  std::string text(40, 'A');
  for (int i = 0; i < 40; ++i) text[size_t(i)] = char('A' + i % 26);
  uint8_t buf[OCTL_MAX_PAYLOAD];
  std::memset(buf, 0xEE, sizeof buf);
  int pos = Append_octl_auto(buf, 0, 4, 30, text.c_str());
  ASSERT_EQ(pos, 1 + width);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf + 1)), text.substr(0, size_t(width - 1)));
  EXPECT_EQ(buf[width], 0);
  // A short text travels with its terminator only.
  pos = Append_octl_auto(buf, 0, 4, 30, "AB");
  EXPECT_EQ(pos, 4);
  Task_msg m = Make_msg(255, buf, pos);
  Octl_extract(&m, 0);
  EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{30, 'A', 'B', 0}));
}

TEST(OctlPayload, FloatIntoThirtyTwoBitFieldKeepsLowSixteenBits) {
  uint8_t buf[OCTL_MAX_PAYLOAD];
  int pos = Append_octl_float(buf, 0, 5, 238, 70000.4f);
  Task_msg m = Make_msg(254, buf, pos);
  Octl_extract(&m, 0);
  EXPECT_EQ(Bytes(m), (std::vector<uint8_t>{238, 0x00, 0x00, 0x11, 0x70}));  // 70000 & 0xFFFF
}

// Values the field cannot hold saturate instead of overflowing: a float far beyond the 32-bit
// range, and a long whose scaled value overflows. The first two rows are inputs the fuzzer found
// (node type, field and value kind taken from the bytes as the fuzz target does).
TEST(OctlPayload, OutOfRangeValuesSaturate) {
  struct Case {
    std::vector<uint8_t> input;  // fuzz input: type, index and kind selectors, then the value
    std::vector<uint8_t> field;  // the appended field (code and value, host order)
  } cases[] = {
      // a float of about 9.8e26 into a scaled 16-bit field: the saturated value's low 16 bits
      {{0x3a, 0x0a, 0x4a, 0x6c, 0x3a, 0x0a, 0x4a, 0x6c}, {94, 0xFF, 0xFF}},
      // the long 1242204730 times 10 into a 16-bit field
      {{0x3a, 0x09, 0x14, 0x00, 0x3a, 0x8a, 0x0a, 0x4a}, {22, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t>& d = c.input;
    uint8_t buf[OCTL_MAX_PAYLOAD_TQ];
    uint8_t value[64] = {};
    std::memcpy(value, d.data() + 4, d.size() - 4);
    int t = d[0] % 18, idx = (d[1] << 1 | d[2]) % 400, pos = d[3] % 30, kind = d[2] % 8;
    int end = Append_octl(kind, buf, pos, t, idx, value);
    EXPECT_EQ(std::vector<uint8_t>(buf + pos, buf + end), c.field) << int(d[1]);
  }
}

TEST(OctlPayload, ExtractStaysWithinTheMessageLength) {
  // A 16-bit field whose value is cut by the length: the walk stops, nothing beyond is touched.
  uint8_t data[8] = {0, 0x12, 0x34, 1, 0x56, 0x77, 0x88, 0x99};
  Task_msg m = Make_msg(255, data, 5);
  m.data[5] = 0x77;
  Octl_extract(&m, 0);
  EXPECT_EQ(m.data[1], 0x34);
  EXPECT_EQ(m.data[2], 0x12);
  EXPECT_EQ(m.data[4], 0x56);  // field 1 cut off: left as it was
  EXPECT_EQ(m.data[5], 0x77);
  // An unknown field index ends the walk.
  uint8_t em[6] = {7, 1, 2, 3, 4, 5};
  Task_msg e = Make_msg(849, em, 6);
  Octl_extract(&e, 0);
  EXPECT_EQ(Bytes(e), std::vector<uint8_t>(em, em + 6));
  // Length above the data area is treated as the data area.
  Task_msg big = Make_msg(902, data, 0);
  big.length = 60000;
  Octl_extract(&big, 0);
  SUCCEED();
}

TEST(OctlPayload, RoundTripsOfOtherFunctionCodes) {
  const Kernel_kept kept;  // the request of 831 routes a copy to the database-interface task
  struct Case {
    uint16_t fc;
    std::vector<uint8_t> data;
  } cases[] = {
      {828, {1, 0, 0x10, 0x27, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // item 10000, kind 1 words
      {828, {2, 0, 0xE9, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 9, 8, 7, 6}},     // item 1001
      {824, {0xE8, 0x03, 0x12, 0x01, 0x00, 0x34, 0x12, 0xE9, 0x03, 0x40, 1, 2, 3, 4}},
      {821, {1, 2, 3, 4}},
      {256, {0, 0, 0, 0, 1, 2, 3, 4}},
      {900, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {32777, {1, 2}},
      {831, {0xA0, 0x0F, 99, 0, 0xAA, 0x0F}},   // parameter words, both directions
      {902, {0xD5, 0x12}},
  };
  for (auto& k : cases) {
    Task_msg m = Make_msg(k.fc, k.data.data(), int(k.data.size()));
    Octl_extract(&m, 0);
    EXPECT_NE(Bytes(m), k.data) << k.fc;
    Octl_extract(&m, 1);
    EXPECT_EQ(Bytes(m), k.data) << k.fc;
  }
  // 828 item 1001: the 32-bit value at 12-15 is reversed.
  Task_msg r = Make_msg(828, cases[1].data.data(), 16);
  Octl_extract(&r, 0);
  EXPECT_EQ(r.data[12], 6);
  EXPECT_EQ(r.data[15], 9);
}

TEST(OctlPayload, SwapHelpers) {
  uint8_t buf[7] = {1, 2, 3, 4, 5, 6, 7};
  const uint8_t sizes[] = {3, 1, 2, 4};
  Swap_field_list(buf, sizes);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 7), (std::vector<uint8_t>{1, 3, 2, 7, 6, 5, 4}));
  EXPECT_EQ(Octl_node_type_of_fc(254), 5);
  EXPECT_EQ(Octl_node_type_of_fc(890), 16);
  EXPECT_EQ(Octl_node_type_of_fc(1), -1);
}

}  // namespace
