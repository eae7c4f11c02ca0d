// Small shared helpers: running average, the silent print, sensor-input type maps.
#include "Database/DB.h"
#include "kernel/KERN-TEXT.h"

int si_type_unit = 1;
int32_t comm_device_file_count = 0;
int32_t comm_web_file_count = 0;

void Clear_comm_counters() {
  comm_device_file_count = 0;
  comm_web_file_count = 0;
}

float Running_average(float* average, float sample, float n) {
  *average = sample / n + *average * (n - 1) / n;
  return *average;
}

int Null_printf(const char*, ...) { return 0; }

// The type settings of the eight inputs are not numbered in sequence: looked up, not computed.
int Si_type_cfg_pnum(int input) {
  static constexpr int pnums[8] = {rtc_si1_type_cfg, rtc_si2_type_cfg, rtc_si3_type_cfg, rtc_si4_type_cfg,
                                   rtc_si5_type_cfg, rtc_si6_type_cfg, rtc_si7_type_cfg, rtc_si8_type_cfg};
  return input >= 1 && input <= 8 ? pnums[input - 1] : 0;
}

namespace {
// Configured sensor-input type -> type class (bit number of Si_type_mask); every other type: 0.
struct Si_class_row {
  uint8_t type;
  uint8_t cls;
};
constexpr Si_class_row si_type_classes[] = {
    {1, 7}, {2, 6}, {3, 3}, {4, 4}, {5, 5}, {7, 1}, {8, 2}, {9, 10}, {10, 12}, {11, 13},
};
}  // namespace

uint32_t Si_type_mask(int input) {
  int pnum = Si_type_cfg_pnum(input);
  if (!pnum) return 0;
  int type = (int)Db_getval(pnum, si_type_unit);
  int cls = 0;
  for (const Si_class_row& r : si_type_classes)
    if (r.type == type) cls = r.cls;
  return 1u << cls;
}

int Find_si_of_type(int unit, int type) {
  for (int i = 1; i <= 8; ++i)
    if ((int)Db_getval(Si_type_cfg_pnum(i), unit) == type) return i;
  return 0;
}

int Value_in_list(const uint8_t* values, int key, int count) {
  for (int i = 0; i < count; ++i)
    if (values[i] == key) return 1;
  return 0;
}
