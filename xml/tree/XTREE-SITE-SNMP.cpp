// The controller's SNMP table description (see XTREE-SITE-SNMP.h).
#include "xml/tree/XTREE-SITE-SNMP.h"

namespace {
// No enterprise number is registered for this controller: 0 (reserved) stands in its place.
constexpr uint32_t Enterprise = 0;
// The length of each identifier is written by hand in Snmp_mib_tables: 14 sub-identifiers here, 16
// for table 2 and 14 for table 3. Adding or removing one means changing the length there too.
constexpr uint32_t Table1_oid[] = {1, 3, 6, 1, 4, 1, Enterprise, 3, 1, 2, 2, 1, 0, 0};
// The first twelve sub-identifiers are those of table 1; the 9 after them puts this table at table
// 1's column 9.
constexpr uint32_t Table2_oid[] = {1, 3, 6, 1, 4, 1, Enterprise, 3, 1, 2, 2, 1, 9, 1, 0, 65535};
constexpr uint32_t Table3_oid[] = {1, 3, 6, 1, 4, 1, Enterprise, 3, 1, 2, 2, 2, 0, 0};

// Packs one descriptor: column(4, A, Asn_octet_string) gives 0x0004AB04. The offset has 16 bits,
// so one above 65535 would lose its high bits.
constexpr uint32_t column(int offset, uint8_t access, uint8_t type) {
  return uint32_t(offset) << 16 | uint32_t(access) << 8 | type;
}
constexpr uint8_t A = 0xAB, B = 0xBB;
}  // namespace

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would stay private to the file.
const uint32_t Snmp_enterprise_arc[Snmp_enterprise_arc_length] = {1, 3, 6, 1, 4, 1, Enterprise};

int32_t Snmp_table1_callback() { return 0; }
int32_t Snmp_table2_callback() { return 0; }
int32_t Snmp_table3_callback() { return 0; }

const Snmp_mib_table Snmp_mib_tables[3] = {
    {Table1_oid, 14, Snmp_table1_callback},
    {Table2_oid, 16, Snmp_table2_callback},
    {Table3_oid, 14, Snmp_table3_callback},
};

namespace {
// T1 to T3 follow the row order of Snmp_mib_tables; reordering those rows would attach the columns
// to the wrong table.
const Snmp_mib_table* const T1 = &Snmp_mib_tables[0];
const Snmp_mib_table* const T2 = &Snmp_mib_tables[1];
const Snmp_mib_table* const T3 = &Snmp_mib_tables[2];
}  // namespace

// Table 2 continues table 1's column 9, so its columns stand between table 1's columns 8 and 11.
const Snmp_mib_column Snmp_mib_columns[] = {
    {T1, 1, column(0, A, Asn_integer)},       {T1, 2, column(4, A, Asn_octet_string)},
    {T1, 3, column(8, A, Asn_integer)},       {T1, 4, column(12, A, Asn_ip_address)},
    {T1, 5, column(16, B, Asn_octet_string)}, {T1, 6, column(20, B, Asn_integer)},
    {T1, 7, column(24, B, Asn_integer)},      {T1, 8, column(28, A, Asn_octet_string)},
    {T2, 1, column(0, A, Asn_integer)},       {T2, 2, column(4, B, Asn_ip_address)},
    {T2, 3, column(8, B, Asn_integer)},       {T1, 11, column(32, B, Asn_integer)},
    {T1, 12, column(36, B, Asn_integer)},     {T1, 13, column(40, A, Asn_integer)},
    {T1, 14, column(44, A, Asn_integer)},     {T1, 15, column(48, A, Asn_integer)},
    {T1, 16, column(52, A, Asn_integer)},     {T1, 17, column(56, A, Asn_integer)},
    {T3, 1, column(0, B, Asn_integer)},       {T3, 2, column(4, A, Asn_integer)},
    {T3, 3, column(8, A, Asn_integer)},       {T3, 4, column(12, A, Asn_integer)},
    {T3, 5, column(16, A, Asn_integer)},      {T3, 6, column(20, A, Asn_integer)},
    {T3, 7, column(24, A, Asn_integer)},      {T3, 8, column(28, A, Asn_integer)},
    {T3, 9, column(32, A, Asn_octet_string)}, {T3, 10, column(36, A, Asn_integer)},
    {T3, 11, column(40, A, Asn_integer)},     {T3, 12, column(44, A, Asn_integer)},
    {T3, 13, column(48, A, Asn_integer)},     {T3, 14, column(52, A, Asn_integer)},
    {T3, 15, column(56, A, Asn_integer)},     {nullptr, 0, 0},
};

// The header declares the array without a size, so a caller walks the 33 columns until it meets
// the row whose table is null.
const Snmp_mib_column* Snmp_get_mib_columns() { return &Snmp_mib_columns[0]; }
