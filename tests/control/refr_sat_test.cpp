// Refrigerant saturation pressure and temperature.
#include <gtest/gtest.h>

#include <cmath>

#include "control/CONTROL.h"

namespace {

TEST(RefrSat, QuotedValues) {
  struct Row {
    int code;
    bool to_temp;   // pressure -> temperature, else temperature -> pressure
    float in, out, tol;
  } rows[] = {
      {3, true, 0, -41, 1.0f},        // R22 at 0 psig: about -41 F
      {3, false, 43, 73, 1.0f},       // R22 at 43 F: about 73 psig
      {40, false, 125, 327.5f + (336.3f - 327.5f) / 4, 1e-4f},   // RX, a quarter step
      {40, false, 130, 327.5f + (336.3f - 327.5f) / 2, 1e-4f},   // limited to 126 F
      {40, false, -40, -0.2f, 1e-4f}, {40, false, 48, 84.6f, 1e-4f}, {40, false, 52, 101.3f, 1e-4f},
      {40, true, 5, -28.5f, 1e-4f},   {40, true, 97, 54.8f, 1e-4f}, {40, true, 101, 52.0f, 1e-4f},
      {40, true, 325, 125.4f, 1e-4f}, {40, true, 400, 125.4f, 1e-4f},
      {40, true, 6, -28.5f + (-21.1f + 28.5f) / 4, 1e-4f},
      // published saturation points of common refrigerants (within the fit's accuracy)
      {9, false, 32, 27.8f, 1.5f},    // R134a at 0 C: 2.93 bar abs
      {20, false, -20, 16.8f, 1.5f},  // R404A at -20 F
      {37, false, 32, 47.6f, 2.0f},   // R717 at 0 C: 4.29 bar abs
      {38, false, 32, 490.3f, 12.0f}, // R744 at 0 C: 34.85 bar abs
      {27, false, 32, 100.6f, 4.0f},  // R410A at 0 C: 7.99 bar abs
      {14, false, 32, 53.3f, 2.0f},   // R290 at 0 C: 4.74 bar abs
      {5, false, 32, 107.0f, 4.0f},   // R32 at 0 C: 8.13 bar abs
      {36, false, 32, 8.9f, 1.5f},    // R600a at 0 C: 1.57 bar abs
  };
  for (const Row& r : rows) {
    const float got = r.to_temp ? Refrig_pres_to_temp(r.code, r.in) : Refrig_temp_to_pres(r.code, r.in);
    EXPECT_NEAR(r.out, got, r.tol) << "code " << r.code << " in " << r.in;
  }
}

TEST(RefrSat, GlideBlendsRoundTrip) {
  // R407C at 60 F is converted as 64 F; back from its pressure: 64 - 4 = 60.
  const float p = Refrig_temp_to_pres(23, 60);
  const float p64 = Refrig_temp_to_pres(23, 50);   // no glide at 50 F: the plain curve
  EXPECT_GT(p, p64);
  EXPECT_NEAR(60, Refrig_pres_to_temp(23, p), 0.01);
  // below the switching point no glide applies in either direction
  EXPECT_NEAR(20, Refrig_pres_to_temp(23, Refrig_temp_to_pres(23, 20)), 0.01);
  for (int code : {15, 16, 17, 18, 21, 24, 26})
    EXPECT_NEAR(80, Refrig_pres_to_temp(code, Refrig_temp_to_pres(code, 80)), 0.02) << code;
}

TEST(RefrSat, EveryCodeRoundTripsAndRisesWithTemperature) {
  for (int code = 0; code < 40; ++code) {
    float last = -1e9f;
    for (float t = -40; t <= 40; t += 10) {
      const float p = Refrig_temp_to_pres(code, t);
      ASSERT_GT(p, last) << code;
      last = p;
      if (Refrig_temp_to_pres(code, t) < -13) continue;   // under 0.1 bar: clipped
      ASSERT_NEAR(t, Refrig_pres_to_temp(code, p), 0.05) << code << " at " << t;
    }
  }
}

TEST(RefrSat, PressureBelowTenthOfABarIsCountedAndClipped) {
  const int32_t before = out_of_range_pres;
  const float at_clip = Refrig_pres_to_temp(3, 0.1f * 14.5038f - 14.696f);
  EXPECT_NEAR(at_clip, Refrig_pres_to_temp(3, -14.0f), 1e-4);
  EXPECT_EQ(before + 1, out_of_range_pres);
  const int32_t t_before = out_of_range_temp;
  Refrig_temp_to_pres(3, 150);   // 65.6 C
  EXPECT_EQ(t_before + 1, out_of_range_temp);
}

TEST(RefrSat, CodeOutsideTheTableIsTheDefault) {
  EXPECT_FLOAT_EQ(Refrig_temp_to_pres(3, 20), Refrig_temp_to_pres(99, 20));
  EXPECT_FLOAT_EQ(Refrig_pres_to_temp(3, 50), Refrig_pres_to_temp(-1, 50));
}

}  // namespace
