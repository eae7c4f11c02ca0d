// Internal seam of the supervisor, clock, OCTL, driver, routing and I/O network code: the database
// values these tasks read and write, gathered in one place. The bodies pass each call to the access
// the database registers (Kern_db_access, kernel/KERN-DB.cpp).
#pragma once
#include <cstdint>

#include "kernel/KERN-SMON.h"

inline bool Unit_type_is_82() { return unit_type == 82; }

// ---- Parameter dictionary look-ups used by the OCTL payload ----
// Element size of a parameter (bytes of one element), 0 when unknown.
int Octl_param_elem_size(uint16_t pnum);
// Name of a parameter, nullptr when unknown.
const char* Octl_param_name(uint16_t pnum);
// Byte-swaps a packed record of the parameter's layout in place; 0 done, -1 no layout.
int Octl_swap_record(uint16_t pnum, uint8_t* rec, int len);
// Appends the elements of a packed record as trace text (" %d", " %0.1f", " %s" each).
void Octl_trace_record(uint16_t pnum, const uint8_t* rec, int len, char* out, int out_size);

// ---- Clock and daylight saving ----
int Db_zone_offset_hhmm();
void Db_set_dst_active(int active);
int Db_get_dst_active();

// ---- Database values by parameter number and 1-based indexes ----
// Parameter number of a name (-1 when the dictionary has none); SPN resolves it once per site.
int Sdb_pnum(const char* name);
#define SPN(name) ([]() -> int { static const int p_ = Sdb_pnum(#name); return p_; }())
// A scalar parameter's value as the database's read engine answers it (with its trace).
int32_t Sdb_value(int pnum);
// Whole value (float class rounded half away from zero); 0 for unknown parameters/indexes.
int32_t Sdb_get(int pnum, int i1 = 1, int i2 = 1, int i3 = 1);
float Sdb_getf(int pnum, int i1 = 1, int i2 = 1, int i3 = 1);
// Writes in place (no write action, no distribution); texts cut to the element size.
void Sdb_set(int pnum, int32_t v, int i1 = 1, int i2 = 1, int i3 = 1);
// Writes as a global put (distributed to the other controllers).
void Sdb_put(int pnum, int32_t v, int i1 = 1, int i2 = 1, int i3 = 1);
// Float write in place (float class in tenths, rounded).
void Sdb_setf(int pnum, float v, int i1 = 1, int i2 = 1, int i3 = 1);
// Text write as a global put.
void Sdb_gputs(int pnum, const char* text, int i1 = 1, int i2 = 1, int i3 = 1);
int Sdb_gets(int pnum, char* out, int size, int i1 = 1, int i2 = 1, int i3 = 1);
void Sdb_puts(int pnum, const char* text, int i1 = 1, int i2 = 1, int i3 = 1);
// Number of elements of a parameter (0 when unknown).
int Sdb_count(int pnum);
// Storage of a parameter as bytes (all elements), nullptr when unknown.
uint8_t* Sdb_bytes(int pnum, int* size);
// Bytes of one element of a parameter (0 when unknown).
int Sdb_elem_size(int pnum);
// Storage of a parameter of 32-bit whole-number elements (little-endian, as the database stores
// them) and the element count; nullptr (count 0) for any other or an unknown parameter.
uint8_t* Sdb_int32_storage(int pnum, int* count);
// Element k of such storage, and its replacement.
inline int32_t Sdb_int32_load(const uint8_t* s, int k) {
  const uint8_t* p = s + 4 * k;
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
inline void Sdb_int32_store(uint8_t* s, int k, int32_t v) {
  uint8_t* p = s + 4 * k;
  const uint32_t u = uint32_t(v);
  p[0] = uint8_t(u);
  p[1] = uint8_t(u >> 8);
  p[2] = uint8_t(u >> 16);
  p[3] = uint8_t(u >> 24);
}
// Class of a board-point kind: 0 analog, 1 digital, 2 networked node, 255 none (and for a kind
// the database does not know).
int Sdb_bp_kind_class(int kind);
// Address of the n-th node of a node type as the point list holds it; -1 when the entry is empty.
int Sdb_node_address(int node_type, int n);
