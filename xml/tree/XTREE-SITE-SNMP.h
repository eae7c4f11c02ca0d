// The controller's own SNMP tables: a constant description of three MIB tables below the private
// enterprise arc, one callback per table, and the list of the tables' columns with their ASN.1
// types. No SNMP agent serves them in this system; the description is data for one.
#pragma once
#include <cstdint>

using Snmp_callback = int32_t (*)();
struct Snmp_mib_table {
  const uint32_t* oid;   // the table's object identifier, the enterprise arc included
  int32_t oid_length;    // number of sub-identifiers of oid
  Snmp_callback callback;
};
// One column: bits 16..31 of descriptor the byte offset of its field in the table's row record,
// bits 8..15 the access byte (0xAB or 0xBB), bits 0..7 the ASN.1 type tag.
struct Snmp_mib_column {
  const Snmp_mib_table* table;
  int32_t column;
  uint32_t descriptor;
};
constexpr uint8_t Asn_integer = 0x02, Asn_octet_string = 0x04, Asn_ip_address = 0x40;
// The private enterprise arc 1.3.6.1.4.1.n: seven sub-identifiers.
constexpr int Snmp_enterprise_arc_length = 7;
extern const uint32_t Snmp_enterprise_arc[Snmp_enterprise_arc_length];

extern const Snmp_mib_table Snmp_mib_tables[3];
// The columns in ascending order of their object identifiers, ended by a row of zeros.
extern const Snmp_mib_column Snmp_mib_columns[];

int32_t Snmp_table1_callback();
int32_t Snmp_table2_callback();
int32_t Snmp_table3_callback();
// The first row of the column list.
const Snmp_mib_column* Snmp_get_mib_columns();
