// The controller's own clock: the host's local time plus a software offset. Setting the clock
// (time-set messages, the operator) moves only the offset; the host's clock is never changed.
#include <ctime>

#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SMON.h"
#include "kernel/SMON-PRIV.h"

namespace {
int64_t g_clock_offset = 0;     // firmware seconds - host seconds
int64_t g_host_override = -1;   // test seam: fixed host local seconds when >= 0

int64_t Host_local_secs() {
  if (g_host_override >= 0) return g_host_override;
  time_t now = time(nullptr);
  struct tm tmv{};
  if (!localtime_r(&now, &tmv)) return 0;
  Clock_rec c{};
  int year = tmv.tm_year + 1900;
  c.second = uint8_t(tmv.tm_sec > 59 ? 59 : tmv.tm_sec);
  c.minute = uint8_t(tmv.tm_min);
  c.hour = uint8_t(tmv.tm_hour);
  c.day = uint8_t(tmv.tm_mday);
  c.month = uint8_t(tmv.tm_mon + 1);
  c.year = uint8_t(year % 100);
  c.century = uint8_t(year / 100);
  return Clock_to_secs(&c);
}
}  // namespace

int64_t Clock_offset_secs() { return g_clock_offset; }
void Set_clock_offset_secs(int64_t offset) { g_clock_offset = offset; }
void Clock_set_host_override(int64_t local_secs) { g_host_override = local_secs; }

void Win_read_clock(Clock_rec* rec) {
  if (!rec) return;
  int64_t s = Host_local_secs() + g_clock_offset;
  if (s < 0) s = 0;
  if (s > int64_t(CLOCK_LAST_SEC)) s = CLOCK_LAST_SEC;
  Secs_to_clock(rec, uint32_t(s));
}

void Win_set_clock(const Clock_rec* rec) {
  if (!rec || !Check_clock(rec)) return;
  g_clock_offset = int64_t(Clock_to_secs(rec)) - Host_local_secs();
}

void Get_clock(Clock_rec* rec) { Win_read_clock(rec); }

int Set_clock(const Clock_rec* rec) {
  if (!Check_clock(rec)) return 0;
  Win_set_clock(rec);
  return 1;
}
