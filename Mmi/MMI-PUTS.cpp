// Services of the operator interface's put functions that the configuration screens share: the
// write of a value given in display units and the bit-letter text of masks.
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"

namespace {
// True when the display settings are all base units (psi, degrees F, foot-candles).
bool base_units() {
  return Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 && Db_getval(syst_mmiunits_lite) == 20;
}
double stored_value(double value, int vtype) { return base_units() ? value : Unit_cnvrt_in_f(value, vtype); }
}  // namespace

int Put_display_float(double value, int pnum, int index, const int32_t* ctx, int n) {
  int vtype = 0;
  if (index) {
    Db_get_units(&vtype, pnum, index, LDIMLIST, ctx, n);
    return Gl_putfval(stored_value(value, vtype), pnum, index, LDIMLIST, ctx, n);
  }
  Db_get_units(&vtype, pnum, LDIMLIST, ctx, n);
  return Gl_putfval(stored_value(value, vtype), pnum, LDIMLIST, ctx, n);
}

int Put_display_float_at(double value, int pnum, int i1, int i2) {
  int vtype = 0;
  Db_get_units(&vtype, pnum, i1, i2);
  return Gl_putfval(stored_value(value, vtype), pnum, i1, i2);
}

char* Format_mask_text(char* out, int value, int width, const char* letters) {
  if (width > 8) width = 8;
  if (width < 0) width = 0;
  bool plain = letters && int(std::strlen(letters)) >= width;
  for (int i = 0; plain && i < width; ++i)
    if (static_cast<unsigned char>(letters[i]) >= 0x80) plain = false;
  const char* use = plain ? letters : "12345678";
  for (int i = 0; i < width; ++i) out[i] = (value >> i) & 1 ? use[i] : '-';
  out[width] = '\0';
  return out;
}
