// Shorthands of the site control shared by the system, demand-limit and lighting tasks.
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"

// Each passes the indexes the parameter takes (BPINDEX first for a point's attribute).
int32_t Sget(int pnum, int i1, int i2, int i3) {
  return Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_getval(pnum, w...); });
}
double Sgetf(int pnum, int i1, int i2, int i3) {
  return Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_getfval(pnum, w...); });
}
void Sput(int pnum, int32_t v, int i1, int i2, int i3) {
  Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Gl_putval(v, pnum, w...); });
}
void Sputf(int pnum, double v, int i1, int i2, int i3) {
  Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Gl_putfval(v, pnum, w...); });
}
void Sset(int pnum, int32_t v, int i1, int i2, int i3) {
  Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_putval(v, pnum, w...); });
}

int Digi_read(int bpidx, int32_t* value) {
  *value = 0;
  if (bpidx <= 0 || bpidx > BP_POINTS_DIGI) return -1;
  int32_t v = Db_getval(digi_current_value, BPINDEX, bpidx);
  if (Db_last_status != AOK) return -1;
  *value = v;
  return 0;
}

int Hhmm_to_min(int t) {
  int a = t < 0 ? -t : t;
  int m = a / 100 * 60 + a % 100;
  return t < 0 ? -m : m;
}
