// Shorthands of the site control shared by the system, demand-limit and lighting tasks.
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"

namespace {
bool Per_point(int pnum) {
  int pidx = Db_pidx(pnum);
  return pidx >= 0 && Parm_defs[pidx].bp_role == BPR_ARRAY;
}
}  // namespace

int32_t Sget(int pnum, int i1, int i2, int i3) {
  return Per_point(pnum) ? Db_getval(pnum, BPINDEX, i1, i2, i3) : Db_getval(pnum, i1, i2, i3);
}
double Sgetf(int pnum, int i1, int i2, int i3) {
  return Per_point(pnum) ? Db_getfval(pnum, BPINDEX, i1, i2, i3) : Db_getfval(pnum, i1, i2, i3);
}
void Sput(int pnum, int32_t v, int i1, int i2, int i3) {
  if (Per_point(pnum))
    Gl_putval(v, pnum, BPINDEX, i1, i2, i3);
  else
    Gl_putval(v, pnum, i1, i2, i3);
}
void Sputf(int pnum, double v, int i1, int i2, int i3) {
  if (Per_point(pnum))
    Gl_putfval(v, pnum, BPINDEX, i1, i2, i3);
  else
    Gl_putfval(v, pnum, i1, i2, i3);
}
void Sset(int pnum, int32_t v, int i1, int i2, int i3) {
  if (Per_point(pnum))
    Db_putval(v, pnum, BPINDEX, i1, i2, i3);
  else
    Db_putval(v, pnum, i1, i2, i3);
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

uint8_t Weekday_number() {
  const int hi = Day_bits_high();
  for (int k = 1; k <= 8; ++k)
    if (hi == (1 << (k - 1))) return k;
  return 0;
}
