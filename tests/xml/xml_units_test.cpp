// Units of database values in replies: analog points take the unit of their value type, however
// the point is addressed.
#include <gtest/gtest.h>

#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "xml/XML.h"

namespace {
class XmlPointUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    Xml_init_tables();
    Xml_unit_system = 0;
  }
};
}  // namespace

TEST_F(XmlPointUnits, AnalogPointsTakeTheUnitOfTheirValueType) {
  // Point 5 is a temperature sensor (value type 1, degrees F), point 6 a pressure (type 4, psi);
  // circuit 1 of group 1 names point 5 as the temperature of its first case.
  ASSERT_EQ(AOK, Db_putval(1, anlg_value_type, BPINDEX, 5));
  ASSERT_EQ(AOK, Db_putval(4, anlg_value_type, BPINDEX, 6));
  const uint8_t five = 5;
  ASSERT_EQ(AOK, Db_putb(&five, rfct_case_temp, 1, 1, 1));
  int row = -1;
  EXPECT_EQ(3, Pnum_units_code(&row, anlg_current_value, BPINDEX, 5));
  EXPECT_EQ(DT_F2DEGF, row);
  EXPECT_EQ(1, Pnum_units_code(&row, anlg_current_value, BPINDEX, 6));
  EXPECT_EQ(DT_F2PSI, row);
  // Through the reference holder: the same point, the same unit.
  row = -1;
  EXPECT_EQ(3, Pnum_units_code(&row, anlg_current_value, rfct_case_temp, 1, 1, 1));
  EXPECT_EQ(DT_F2DEGF, row);
  // A calibration offset is a temperature difference.
  EXPECT_EQ(3, Pnum_units_code(&row, anlg_calibration, BPINDEX, 5));
  EXPECT_EQ(DT_F2DEGFD, row);
  // Metric replies.
  Xml_unit_system = 1;
  EXPECT_EQ(4, Pnum_units_code(&row, anlg_current_value, BPINDEX, 5));
  EXPECT_EQ(4, Pnum_units_code(&row, anlg_current_value, rfct_case_temp, 1, 1, 1));
}
