// Whether memory was ever touched, asked of the kernel page by page.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "port/PORT.h"

namespace {

TEST(PortMemory, UntouchedUntilWrittenOrRead) {
  const size_t page = (size_t)::sysconf(_SC_PAGESIZE);
  const size_t n = 8 * page;
  auto* m = static_cast<uint8_t*>(::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(m, MAP_FAILED);
  EXPECT_TRUE(Port_memory_untouched(m, n));
  EXPECT_TRUE(Port_memory_untouched(m, 0));
  m[2 * page + 5] = 1;
  EXPECT_FALSE(Port_memory_untouched(m, n));
  EXPECT_FALSE(Port_memory_untouched(m + 2 * page + 100, 1));   // any byte of a touched page
  EXPECT_TRUE(Port_memory_untouched(m, 2 * page));               // the pages before it
  EXPECT_TRUE(Port_memory_untouched(m + 3 * page, 5 * page));    // and after it
  // A range that only ends in the touched page.
  EXPECT_FALSE(Port_memory_untouched(m + page, page + 1));
  // Handed back to the kernel, the page is untouched (zero) again.
  ASSERT_EQ(::madvise(m, n, MADV_DONTNEED), 0);
  EXPECT_TRUE(Port_memory_untouched(m, n));
  // A read maps the page as well.
  volatile uint8_t v = m[7 * page];
  (void)v;
  EXPECT_FALSE(Port_memory_untouched(m + 7 * page, page));
  ::munmap(m, n);
}

// Zeroing writes only the pages that hold something, and only inside the range.
TEST(PortMemory, ZeroingLeavesUntouchedPagesAlone) {
  const size_t page = (size_t)::sysconf(_SC_PAGESIZE);
  const size_t n = 8 * page;
  auto* m = static_cast<uint8_t*>(::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(m, MAP_FAILED);
  m[50] = 1;              // page 0, before the range
  m[150] = 2;             // page 0, inside
  m[2 * page + 5] = 3;
  m[5 * page] = 4;
  m[6 * page + 20] = 5;   // page 6, after the range
  Port_zero_memory(m + 100, 6 * page + 10 - 100);
  EXPECT_EQ(m[50], 1);
  EXPECT_EQ(m[150], 0);
  EXPECT_EQ(m[2 * page + 5], 0);
  EXPECT_EQ(m[5 * page], 0);
  EXPECT_EQ(m[6 * page + 20], 5);
  EXPECT_TRUE(Port_memory_untouched(m + page, page));
  EXPECT_TRUE(Port_memory_untouched(m + 3 * page, 2 * page));
  EXPECT_TRUE(Port_memory_untouched(m + 7 * page, page));
  ::munmap(m, n);
}

}  // namespace
