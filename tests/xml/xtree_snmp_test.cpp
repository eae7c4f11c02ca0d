// The SNMP table description: three tables below the enterprise arc and their 33 columns.
#include <gtest/gtest.h>

#include <cstring>

#include "xml/tree/XTREE-SITE-SNMP.h"

namespace {
// Walks the column list up to the entry without a table, checking each packed descriptor and the
// column order, then checks the three table identifiers against the common enterprise prefix.
TEST(SnmpTables, ColumnsAndTablesAsDescribed) {
  int rows = 0, bb = 0;
  int last_table = -1, last_column = 0;
  for (const Snmp_mib_column* c = Snmp_get_mib_columns(); c->table; c++, rows++) {
    int t = int(c->table - Snmp_mib_tables);
    ASSERT_TRUE(t >= 0 && t < 3) << rows;
    // The descriptor packs the type in its low byte, the access in the next and an offset in the
    // upper half.
    uint8_t access = uint8_t(c->descriptor >> 8), type = uint8_t(c->descriptor);
    EXPECT_TRUE(access == 0xAB || access == 0xBB) << rows;
    EXPECT_TRUE(type == Asn_integer || type == Asn_octet_string || type == Asn_ip_address) << rows;
    // Offsets grow by 4 per column. The first table jumps from column 8, at 28, to column 11, at 4
    // * (11 - 3) = 32, so its offsets stay contiguous.
    EXPECT_EQ(int(c->descriptor >> 16), 4 * (c->column <= 8 || t != 0 ? c->column - 1 : c->column - 3)) << rows;
    bb += access == 0xBB;
    if (t == last_table) {   // ascending within a table
      EXPECT_GT(c->column, last_column) << rows;
    }
    last_table = t;
    last_column = c->column;
  }
  EXPECT_EQ(rows, 33);
  EXPECT_EQ(bb, 8);
  EXPECT_EQ(Snmp_mib_columns[8].table, &Snmp_mib_tables[1]);   // between table 1's columns 8 and 11
  EXPECT_EQ(Snmp_mib_columns[11].column, 11);
  const int lengths[3] = {14, 16, 14};
  for (int t = 0; t < 3; t++) {
    EXPECT_EQ(Snmp_mib_tables[t].oid_length, lengths[t]);
    EXPECT_EQ(std::memcmp(Snmp_mib_tables[t].oid, Snmp_enterprise_arc, sizeof Snmp_enterprise_arc), 0) << t;
    EXPECT_EQ(Snmp_mib_tables[t].callback(), 0);
  }
  EXPECT_EQ(Snmp_mib_tables[1].oid[15], 65535u);
}
}  // namespace
