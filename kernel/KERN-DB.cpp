// The kernel's side of its database access: each call goes to what the database registered
// (Kern_db_access); without it reads answer 0 and writes are dropped. The clock's daylight-saving
// settings are read through it too.
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"

namespace {
// Null until Kern_set_db_access runs. Each function below tests it on every call, so calls made
// before registration get the fallback answers instead of dereferencing null.
const Kern_db_access* db = nullptr;
}  // namespace

// Keeps the pointer, not a copy (Set_notice_display_hooks copies its table), so the caller's table
// must stay alive while it is registered. Passing null brings the fallback answers back.
void Kern_set_db_access(const Kern_db_access* access) { db = access; }

// Without a database the answer is -1, not 0; Sdb_node_address and Octl_swap_record do the same.
int Sdb_pnum(const char* name) { return db ? db->pnum(name) : -1; }
int32_t Sdb_value(int pnum) { return db ? db->value(pnum) : 0; }
int32_t Sdb_get(int pnum, int i1, int i2, int i3) { return db ? db->get(pnum, i1, i2, i3) : 0; }
float Sdb_getf(int pnum, int i1, int i2, int i3) { return db ? db->getf(pnum, i1, i2, i3) : 0.0f; }
void Sdb_set(int pnum, int32_t v, int i1, int i2, int i3) {
  if (db) db->set(pnum, v, i1, i2, i3);
}
void Sdb_put(int pnum, int32_t v, int i1, int i2, int i3) {
  if (db) db->put(pnum, v, i1, i2, i3);
}
void Sdb_setf(int pnum, float v, int i1, int i2, int i3) {
  if (db) db->setf(pnum, v, i1, i2, i3);
}
void Sdb_gputs(int pnum, const char* text, int i1, int i2, int i3) {
  if (db) db->gputs(pnum, text, i1, i2, i3);
}
// The fallback leaves an empty string, so a caller may print out without checking the result. With
// a null out or a size of 0 nothing is written.
int Sdb_gets(int pnum, char* out, int size, int i1, int i2, int i3) {
  if (db) return db->gets(pnum, out, size, i1, i2, i3);
  if (out && size > 0) out[0] = 0;
  return 0;
}
void Sdb_puts(int pnum, const char* text, int i1, int i2, int i3) {
  if (db) db->puts(pnum, text, i1, i2, i3);
}
int Sdb_count(int pnum) { return db ? db->count(pnum) : 0; }
// The fallback pairs the null pointer with a size of 0, so a loop bounded by size does not run.
// Here size itself may be null. Sdb_int32_storage follows the same pattern with its count.
uint8_t* Sdb_bytes(int pnum, int* size) {
  if (db) return db->bytes(pnum, size);
  if (size) *size = 0;
  return nullptr;
}
int Sdb_elem_size(int pnum) { return db ? db->elem_size(pnum) : 0; }
uint8_t* Sdb_int32_storage(int pnum, int* count) {
  if (db) return db->int32_storage(pnum, count);
  if (count) *count = 0;
  return nullptr;
}
// The fallback class is 255, so a caller cannot take 0 to mean that no database is registered.
int Sdb_bp_kind_class(int kind) { return db ? db->bp_kind_class(kind) : 255; }
int Sdb_node_address(int node_type, int n) { return db ? db->node_address(node_type, n) : -1; }

int Octl_param_elem_size(uint16_t pnum) { return db ? db->octl_elem_size(pnum) : 0; }
// Null without a database, so test the result before printing it as text.
const char* Octl_param_name(uint16_t pnum) { return db ? db->octl_name(pnum) : nullptr; }
int Octl_swap_record(uint16_t pnum, uint8_t* rec, int len) { return db ? db->octl_swap_record(pnum, rec, len) : -1; }
void Octl_trace_record(uint16_t pnum, const uint8_t* rec, int len, char* out, int out_size) {
  if (db) {
    db->octl_trace_record(pnum, rec, len, out, out_size);
  } else if (out && out_size > 0) {
    out[0] = 0;
  }
}

// ---- Clock and daylight saving ----

int Db_zone_offset_hhmm() { return Sdb_get(SPN(syst_utc_time_zone_offset)); }
// Any nonzero value is stored as 1: 2 and -1 both become 1.
void Db_set_dst_active(int active) { Sdb_put(SPN(syst_dst_active), active ? 1 : 0); }
int Db_get_dst_active() { return Sdb_get(SPN(syst_dst_active)); }

// The fields are fetched one by one into a local copy, so they match each other only if no setting
// is written in between, and later changes need a new call. Without a database every field is 0,
// enable included.
Dst_rule Read_dst_rule() {
  Dst_rule r{};
  r.enable = Sdb_get(SPN(syst_dst_enable));
  r.sf_month = Sdb_get(SPN(syst_dst_sf_month));
  r.sf_week = Sdb_get(SPN(syst_dst_sf_week));
  r.sf_day = Sdb_get(SPN(syst_dst_sf_day));
  r.sf_time = Sdb_get(SPN(syst_dst_sf_time));
  r.fb_month = Sdb_get(SPN(syst_dst_fb_month));
  r.fb_week = Sdb_get(SPN(syst_dst_fb_week));
  r.fb_day = Sdb_get(SPN(syst_dst_fb_day));
  r.fb_time = Sdb_get(SPN(syst_dst_fb_time));
  return r;
}
