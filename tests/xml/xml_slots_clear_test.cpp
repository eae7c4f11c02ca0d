// Clearing the request slots between requests: the slots in use come back unset and empty, and
// the pages of the table no request wrote stay untouched (they take no memory).
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <new>

#include "port/PORT.h"
#include "xml/XML.h"

namespace {

TEST(XmlSlotsClear, UsedSlotsAreClearedAndUntouchedPagesStayUntouched) {
  void* m = ::mmap(nullptr, sizeof(Xml_slots), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(MAP_FAILED, m);
  Xml_slots* slots = new (m) Xml_slots;   // fresh pages, as the program's table at start
  const int used[] = {0, 3, Xml_slot_count - 1};
  for (int id : used) {
    slots->slot[id].set = 1;
    std::strcpy(slots->slot[id].val, "value");
  }
  const Xml_slot& middle = slots->slot[Xml_slot_count / 2];
  ASSERT_TRUE(Port_memory_untouched(&middle, sizeof middle));
  Xml_clear_all_slots(slots);
  EXPECT_TRUE(Port_memory_untouched(&middle, sizeof middle));
  for (int id : used) {
    EXPECT_EQ(0, slots->slot[id].set) << id;
    EXPECT_STREQ("", slots->slot[id].val) << id;
  }
  ::munmap(m, sizeof(Xml_slots));
}

}  // namespace
