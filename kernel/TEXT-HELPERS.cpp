// Small shared helpers: running average, the silent print, a key in a list of values.
#include "kernel/KERN-TEXT.h"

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

int Value_in_list(const uint8_t* values, int key, int count) {
  for (int i = 0; i < count; ++i)
    if (values[i] == key) return 1;
  return 0;
}
