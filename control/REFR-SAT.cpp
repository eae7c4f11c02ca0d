// Refrigerant saturation pressure and temperature: the Antoine form per refrigerant code, with the
// glide corrections of the zeotropic blends, and the two lookup tables of the custom refrigerant.
#include <cmath>

#include "control/CONTROL.h"
#include "control/CTRL-LIB.h"

namespace {
struct Refrig_coeffs {
  float a, b, c;
};
#include "data/refrig/refrig_table.inc"

constexpr int REFRIG_RX = 40;

// Glide (degrees F) of a blend: the saturation temperatures are shifted by it above the
// switching point. Threshold of the pressure-to-temperature direction, and the glide.
struct Glide_row {
  int code;
  float above_f;   // pressure to temperature: subtract the glide above this temperature
  float glide;
};
constexpr Glide_row Glides[] = {
    {15, 54, 4}, {16, 54, 4}, {23, 54, 4}, {24, 54, 4},
    {17, 51, 1}, {18, 51, 1}, {21, 53.7f, 3.7f}, {26, 55, 5},
};
const Glide_row* Glide_of(int code) {
  for (const Glide_row& g : Glides)
    if (g.code == code) return &g;
  return nullptr;
}

// Interpolation in a table with entries every 4 units from `first`: the input is limited to
// [lo, hi] and truncated to a whole number; the remainder picks a quarter step.
float Rx_lookup(const float* table, int first, float lo, float hi, float x) {
  if (x < lo) x = lo;
  if (x > hi) x = hi;
  const int i = int(x) - first;
  const int k = i / 4, r = i % 4;
  const float e = table[k];
  if (r == 0) return e;   // the last entry has no next one to read
  const float d = table[k + 1] - e;
  switch (r) {
    case 1: return e + d / 4;
    case 2: return e + d / 2;
    default: return e + d / 2 + d / 4;
  }
}
}  // namespace

int32_t out_of_range_pres = 0;
int32_t out_of_range_temp = 0;

float Refrig_pres_to_temp(int code, float psig) {
  if (code == REFRIG_RX) return Rx_lookup(Refrig_rx_temp_by_pres, 5, 5, 325, psig);
  if (code < 0 || code > REFRIG_RX) code = REFRIG_DEFAULT;
  const Refrig_coeffs& k = Refrig_coeff_table[code];
  float p = Psig_to_bar_abs(psig);
  if (p > 500 || p < 0.1f) ++out_of_range_pres;
  if (p < 0.1f) p = 0.1f;
  float t = Deg_c_to_f(k.b / (std::log(p) - k.a) - k.c);
  if (const Glide_row* g = Glide_of(code); g && t > g->above_f) t -= g->glide;
  return t;
}

float Refrig_temp_to_pres(int code, float deg_f) {
  if (code == REFRIG_RX) return Rx_lookup(Refrig_rx_pres_by_temp, -40, -40, 126, deg_f);
  if (code < 0 || code > REFRIG_RX) code = REFRIG_DEFAULT;
  const Refrig_coeffs& k = Refrig_coeff_table[code];
  if (const Glide_row* g = Glide_of(code); g && deg_f > 50) deg_f += g->glide;
  const float t = Deg_f_to_c(deg_f);
  if (t > 60 || t < -60) ++out_of_range_temp;
  return Bar_abs_to_psig(std::exp(k.a + k.b / (t + k.c)));
}
