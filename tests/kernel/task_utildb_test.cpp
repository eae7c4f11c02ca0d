// Runtime utilities that read the database.
#include <gtest/gtest.h>

#include "Database/DB.h"
#include "kernel/KERN-TASK.h"

TEST(TaskUtilDb, RackOfSuctionGroup) {
  EXPECT_EQ(Rack_of_sctn_grp(7), 0);
  ASSERT_EQ(Db_putval(7, refr_sctn_grp_index, 3, 2), 0);
  EXPECT_EQ(Rack_of_sctn_grp(7), 3);
}

TEST(TaskUtilDb, NodeIdentityRoundTrip) {
  uint8_t rec[16];
  for (int i = 0; i < 16; i++) rec[i] = static_cast<uint8_t>(0xA0 + i);
  EXPECT_EQ(Set_node_identity(rec), 16);
  uint8_t back[16];
  EXPECT_EQ(Get_node_identity(back), 16);
  // Each field's first byte is stored whatever the element's width; the revision word and both
  // times are stored whole.
  for (int pos : {0, 2, 6, 10}) EXPECT_EQ(back[pos], rec[pos]) << pos;
  for (int pos = 0; pos < 10; pos++) EXPECT_EQ(back[pos], rec[pos]) << pos;
}
