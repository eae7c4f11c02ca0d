// Debug output, counted allocator, named locks, mailboxes and small utilities.
#include <gtest/gtest.h>

#include <string>

#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

namespace {
// Collects whatever the installed sink receives and only grows, so a test clears it before the
// output it wants to check on its own.
std::string diag;
void Capture(const char* t) { diag += t; }
}  // namespace

TEST(TaskDebug, PrintsTextsUnformattedWhereTheyAreNotFormats) {
  Port_set_diag_sink(Capture);
  diag.clear();
  Debug_printf("%s", "100% %d done\n");
  diag.clear();
  Debug_printf("plain text\n");
  Debug_printf("value %d\n", 42);
  EXPECT_EQ(diag, "plain text\nvalue 42\n");
  diag.clear();
  Timed_debug_print(0, 21, "never\n");
  EXPECT_EQ(diag, "");
  // The call with 21 reached the sink with nothing, while -7 prints behind a six-digit prefix and
  // a space.
  Timed_debug_print(0, -7, "reset %d\n", 1);
  EXPECT_EQ(diag, "000000 reset 1\n");
  Session_print_pair("a", "b");
  EXPECT_EQ(diag, "000000 reset 1\nab\n");
  // The sink is global, so it is taken out again before later tests print.
  Port_set_diag_sink(nullptr);
}

TEST(TaskDebug, LongTextIsCut) {
  Port_set_diag_sink(Capture);
  diag.clear();
  // The length must stay above DEBUG_TEXT_MAX, or nothing is cut and the size check fails.
  std::string big(5000, 'x');
  Debug_printf("%s", big.c_str());
  EXPECT_EQ(diag.size(), static_cast<size_t>(DEBUG_TEXT_MAX));
  Port_set_diag_sink(nullptr);
}

TEST(TaskAlloc, CountsBlocksAndFailures) {
  // The counter is shared by the whole program, so the checks are relative to its value at the
  // start.
  const int32_t before = memalloctimes;
  auto* p = static_cast<uint8_t*>(Malloc_32(3, 64));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 64; i++) ASSERT_EQ(p[i], 0);
  EXPECT_EQ(memalloctimes, before + 1);
  p = static_cast<uint8_t*>(Realloc_32(3, p, 128));
  ASSERT_NE(p, nullptr);
  // Resizing replaces one block by another, so the count stays at one more than before.
  EXPECT_EQ(memalloctimes, before + 1);
  Free_32(3, p);
  EXPECT_EQ(memalloctimes, before);
  Free_32(3, nullptr);
  EXPECT_EQ(memalloctimes, before);
  void* keep = Malloc_32(0, 8);
  Alloc_fail_next(1);
  EXPECT_EQ(Realloc_32(0, keep, 16), nullptr);  // the old block stays valid
  EXPECT_EQ(memalloctimes, before + 1);
  Free_32(0, keep);
  Alloc_fail_next(1);
  EXPECT_EQ(Malloc_32(0, 16), nullptr);
  // A failed Malloc_32 overwrites the counter, unlike the failed Realloc_32 above, which left it
  // alone. This check therefore comes last: relative counts mean nothing afterwards.
  EXPECT_EQ(memalloctimes, -1000000);
}

TEST(TaskLock, LocksNeverBlock) {
  int32_t h = 0;
  EXPECT_EQ(Create_resource(&h, "DB", 0), 0);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(Reserve_resource(h), 0);
  EXPECT_EQ(Reserve_resource(77), 0);
  EXPECT_EQ(Release_resource(h), 0);
  EXPECT_EQ(Create_semaphore(&h), 0);
}

TEST(TaskMailbox, BoundedRing) {
  static Mailbox_rec mb;
  int a, b, c, d;
  void* got = nullptr;
  // The 3 is the capacity: three sends are accepted and the fourth returns -1 until a receive
  // frees a slot.
  Create_mailbox(&mb, 4, 3);
  EXPECT_EQ(Mailbox_receive(&mb, &got), -1);
  EXPECT_EQ(Mailbox_send(&mb, &a), 0);
  EXPECT_EQ(Mailbox_send(&mb, &b), 0);
  EXPECT_EQ(Mailbox_send(&mb, &c), 0);
  EXPECT_EQ(Mailbox_send(&mb, &d), -1);
  EXPECT_EQ(Mailbox_receive(&mb, &got), 0);
  EXPECT_EQ(got, &a);
  EXPECT_EQ(Mailbox_send(&mb, &d), 0);  // wraps
  EXPECT_EQ(Mailbox_send_front(&mb, &a), -1);
  for (void* want : {static_cast<void*>(&b), static_cast<void*>(&c), static_cast<void*>(&d)}) {
    EXPECT_EQ(Mailbox_receive(&mb, &got), 0);
    EXPECT_EQ(got, want);
  }
  EXPECT_EQ(Mailbox_receive(&mb, &got), -1);

  Create_mailbox(&mb, 4, 3);
  Mailbox_send(&mb, &a);
  // Sending to the front puts b ahead of the waiting a, so b is received first.
  Mailbox_send_front(&mb, &b);
  Mailbox_receive(&mb, &got);
  EXPECT_EQ(got, &b);
  Mailbox_receive(&mb, &got);
  EXPECT_EQ(got, &a);
  EXPECT_EQ(Mailbox_receive(&mb, &got), -1);

  // Creation with 2 in place of 4, or with a capacity of 501, leaves a mailbox on which sending
  // fails even though it holds nothing.
  Create_mailbox(&mb, 2, 3);
  EXPECT_EQ(Mailbox_send(&mb, &a), -1);
  EXPECT_EQ(Mailbox_send_front(&mb, &a), -1);
  EXPECT_EQ(Mailbox_receive(&mb, &got), -1);
  Create_mailbox(&mb, 4, 501);
  EXPECT_EQ(Mailbox_send(&mb, &a), -1);
}

TEST(TaskUtil, BitArrays) {
  uint8_t bits[32] = {};
  Set_bit(bits, 9);
  // Set_bit counts from the low end of a byte: 9 is byte 1, mask 1 << 1. The msb variants count
  // from the high end, so there 9 is 0x80 >> 1 = 0x40.
  EXPECT_EQ(bits[1], 0x02);
  EXPECT_EQ(Test_bit(bits, 9), 1);
  Set_bit(bits, 260);  // modulo 256: bit 4 of byte 0
  EXPECT_EQ(bits[0], 0x10);
  EXPECT_EQ(Clear_bit(bits, 4), 0);
  uint8_t msb[4] = {};
  EXPECT_EQ(Set_bit_msb(msb, 9), 0x40);
  EXPECT_EQ(Test_bit_msb(msb, 9), 1);
  EXPECT_EQ(Test_bit(msb, 9), 0);
  const uint8_t list[] = {0, 7, 8};
  EXPECT_EQ(Set_bits_msb(msb, list, 3), 3);
  EXPECT_EQ(msb[0], 0x81);
  // The result is the byte after the change: 0xC0 without bit 8, which is mask 0x80, leaves 0x40.
  EXPECT_EQ(Clear_bit_msb(msb, 8), 0x40);
}

TEST(TaskUtil, NumbersAndAddresses) {
  const uint8_t block[] = {200, 100, 1};
  EXPECT_EQ(Sum_bytes(block, 3), 301u);
  EXPECT_EQ(Bcd_to_bin(0x42), 42);
  EXPECT_EQ(Bin_to_bcd(99), 0x99);
  uint8_t dst[20];
  const uint8_t src[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  Copy_block_fast(dst, src + 1, 19);
  EXPECT_EQ(dst[18], 20);
  uint32_t addr = 0;
  EXPECT_EQ(Parse_ip_addr("10.0.1", &addr), -1);
  EXPECT_EQ(Parse_ip_addr("10.0.1.300", &addr), -1);
  ASSERT_EQ(Parse_ip_addr("192.168.1.20", &addr), 0);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&addr);
  EXPECT_EQ(b[0], 192);  // network order
  EXPECT_EQ(b[3], 20);
  // Formatting takes the number in host order (0xC0 = 192, 0xA8 = 168, 0x01 = 1, 0x14 = 20),
  // whereas parsing stores network order, so a parsed address cannot be passed on unchanged on a
  // little-endian machine.
  const uint32_t host = 0xC0A80114;
  char text[16];
  EXPECT_EQ(Format_ip_addr(&host, text), 0);
  EXPECT_STREQ(text, "192.168.1.20");
  unit_type = 82;
  EXPECT_EQ(Is_simulator_mode(), 0);
  unit_type = 74;
  EXPECT_EQ(Is_simulator_mode(), 1);
}
