// Small shared helpers.
#include <gtest/gtest.h>

#include "Database/DB-PNUMS.h"
#include "Database/UTIL-DB.h"
#include "kernel/KERNEL.h"

TEST(TextHelpers, RunningAverage) {
  float avg = 3;
  EXPECT_FLOAT_EQ(Running_average(&avg, 7, 1), 7);
  avg = 10;
  EXPECT_FLOAT_EQ(Running_average(&avg, 14, 4), 11);
  EXPECT_FLOAT_EQ(avg, 11);
}

TEST(TextHelpers, SensorInputMaps) {
  EXPECT_EQ(Si_type_cfg_pnum(0), 0);
  EXPECT_EQ(Si_type_cfg_pnum(9), 0);
  EXPECT_EQ(Si_type_cfg_pnum(1), 3730);
  EXPECT_EQ(Si_type_cfg_pnum(8), 3737);
  EXPECT_EQ(Si_type_cfg_pnum(2), rtc_si2_type_cfg);
  EXPECT_EQ(Si_type_cfg_pnum(7), rtc_si7_type_cfg);
  EXPECT_EQ(Si_type_mask(9), 0u);
  EXPECT_EQ(Si_type_mask(0), 0u);
}

TEST(TextHelpers, ValueInList) {
  const uint8_t v[] = {4, 9, 2};
  EXPECT_EQ(Value_in_list(v, 9, 3), 1);
  EXPECT_EQ(Value_in_list(v, 2, 2), 0);
  EXPECT_EQ(Null_printf("%d", 1), 0);
}

#include <cstring>

#include "Database/DB.h"

TEST(TextHelpers, FindSensorInputOfType) {
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  unit_type = 74;
  for (int i = 0; i < NUM_PARMS; i++) Db_set_write_action(i, nullptr);
  EXPECT_EQ(Find_si_of_type(2, 7), 0);
  ASSERT_EQ(Db_putval(7, Si_type_cfg_pnum(8), 2), AOK);
  EXPECT_EQ(Find_si_of_type(2, 7), 8);
  ASSERT_EQ(Db_putval(7, Si_type_cfg_pnum(1), 2), AOK);
  EXPECT_EQ(Find_si_of_type(2, 7), 1);
  EXPECT_EQ(Find_si_of_type(1, 7), 0);
  si_type_unit = 2;
  EXPECT_EQ(Si_type_mask(8), 1u << 1);  // type 7 is class 1
  si_type_unit = 1;
  EXPECT_EQ(Si_type_mask(8), 1u << 0);  // type 0: class 0
  si_type_unit = 1;
}
