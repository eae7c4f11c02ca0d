// File times: host local time, firmware local time and the zip time record.
#include <cstring>
#include <ctime>

#include "flash/FLASH.h"

namespace {
constexpr uint32_t SECS_2100 = 4102444800u;  // 2100-01-01 00:00, end of the valid range
constexpr uint32_t SECS_DAY = 86400;

// Days of the months of a common year; a year divisible by four is a leap year (1970 to 2099).
constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The century exception does not arise within the valid range: 2000 is a leap year and 2100 lies
// outside.
bool Is_leap(int year) { return year % 4 == 0; }

// Seconds of a calendar time (no range check beyond year >= 1970).
uint32_t Calendar_secs(int year, int month1, int day, int hour, int minute, int second) {
  // Counts whole years, then whole months, then days. For 1980-01-01, ten years with two leap days
  // give 3652 days, or 315532800 seconds.
  uint32_t days = 0;
  for (int y = 1970; y < year; ++y) days += Is_leap(y) ? 366 : 365;
  for (int m = 1; m < month1 && m <= 12; ++m) days += month_days[m - 1] + (m == 2 && Is_leap(year) ? 1 : 0);
  // Day 0 is treated like day 1, so the unsigned sum does not wrap.
  days += day > 0 ? day - 1 : 0;
  return days * SECS_DAY + hour * 3600u + minute * 60u + second;
}
}  // namespace

int Same_time(uint32_t a, uint32_t b) {
  // Subtracts the smaller from the larger to avoid unsigned wrap. A tolerance of 2 covers the
  // two-second steps of DOS times: 100 and 102 match, 100 and 103 do not.
  uint32_t d = a > b ? a - b : b - a;
  return d <= 2 ? 1 : 0;
}

long Pc_zone_offset() {
  tzset();
  // The C library counts `timezone` in seconds west of UTC, so the sign is turned: one hour east
  // gives 3600. Daylight saving is not included.
  return -timezone;
}

// Daylight saving of the host at t (host local standard seconds). The host C library knows the
// rules of its zone for every year, so its answer decides; a host without daylight saving never
// gets an extra hour.
int Pc_dst_offset(uint32_t t) {
  Broken_time bt;
  if (t == 0 || Secs_to_tm(&bt, t) != 0) return 0;
  struct tm tmv;
  std::memset(&tmv, 0, sizeof tmv);
  tmv.tm_sec = bt.tm_sec;
  tmv.tm_min = bt.tm_min;
  tmv.tm_hour = bt.tm_hour;
  tmv.tm_mday = bt.tm_mday;
  tmv.tm_mon = bt.tm_mon;
  tmv.tm_year = bt.tm_year;
  // A negative value asks mktime to find out whether daylight saving applies and to write the
  // answer back here.
  tmv.tm_isdst = -1;
  if (mktime(&tmv) == (time_t)-1) return 0;
  return tmv.tm_isdst > 0 ? 3600 : 0;
}

uint32_t Pc_local_to_utc(uint32_t local) {
  // Zero means "no time" and must stay zero instead of turning into a zone offset.
  if (local == 0) return 0;
  return (uint32_t)((int64_t)local - Pc_zone_offset() - Pc_dst_offset(local));
}

uint32_t Pc_utc_to_local(uint32_t utc) {
  if (utc == 0) return 0;
  // Standard time comes first, since the daylight saving lookup expects it. In a zone one hour
  // east, a summer time t becomes t + 3600 and then t + 7200. The 64-bit sum keeps a western
  // offset from wrapping midway.
  int64_t shifted = (int64_t)utc + Pc_zone_offset();
  return (uint32_t)(shifted + Pc_dst_offset((uint32_t)shifted));
}

int Secs_to_tm(Broken_time* tm, uint32_t secs) {
  std::memset(tm, 0, sizeof *tm);
  // The result is already cleared at this point, so a refused time leaves all fields zero.
  if (secs == 0 || secs >= SECS_2100) return 1;
  uint32_t days = secs / SECS_DAY;
  uint32_t rest = secs % SECS_DAY;
  tm->tm_hour = (int)(rest / 3600);
  tm->tm_min = (int)(rest % 3600 / 60);
  tm->tm_sec = (int)(rest % 60);
  tm->tm_wday = (int)((days + 4) % 7);  // 1970-01-01 was a Thursday
  int year = 1970;
  for (;;) {
    uint32_t len = Is_leap(year) ? 366 : 365;
    if (days < len) break;
    days -= len;
    ++year;
  }
  tm->tm_year = year - 1900;
  tm->tm_yday = (int)days;
  // `days` is now the day within the year. Day 59 of 1970 loses 31 and 28, leaving 0 in month
  // index 2: the first of March. December needs no length check, so the loop ends at 11.
  int m = 0;
  for (; m < 11; ++m) {
    uint32_t len = month_days[m] + (m == 1 && Is_leap(year) ? 1 : 0);
    if (days < len) break;
    days -= len;
  }
  tm->tm_mon = m;
  tm->tm_mday = (int)days + 1;
  return 0;
}

int Secs_to_zip_time(Zip_time* zt) {
  Broken_time bt;
  uint32_t secs = zt->seconds;
  if (Secs_to_tm(&bt, secs) != 0) {
    // An invalid time clears the whole record, including its seconds.
    std::memset(zt, 0, sizeof *zt);
    return 1;
  }
  zt->year = (uint16_t)(bt.tm_year + 1900);
  zt->month = (uint8_t)(bt.tm_mon + 1);
  zt->day = (uint8_t)bt.tm_mday;
  zt->hour = (uint8_t)bt.tm_hour;
  zt->minute = (uint8_t)bt.tm_min;
  zt->second = (uint8_t)bt.tm_sec;
  zt->spare = 0;
  // Must come last, as it packs the calendar fields set above.
  Dos_date_time(zt);
  return 0;
}

void Dos_date_time(Zip_time* zt) {
  uint32_t y = zt->year;
  // Accepts full and two-digit years: 1996 and 96 both become 16.
  if (y >= 1980) y -= 1980;
  else if (y >= 80) y -= 80;
  // Day in bits 0 to 4, month in 5 to 8, years since 1980 from bit 9: 1980-01-01 gives 0x21.
  // Seconds are halved to fit five bits, so an odd second is lost.
  uint32_t date = (zt->day & 0x1Fu) | ((zt->month & 0x0Fu) << 5) | ((y & 0x7Fu) << 9);
  uint32_t time = ((zt->second / 2u) & 0x1Fu) | ((zt->minute & 0x3Fu) << 5) | ((zt->hour & 0x1Fu) << 11);
  zt->dos_date_time = (date << 16) | time;
}

void Unpack_dos_date_time(Zip_time* zt) {
  uint32_t date = zt->dos_date_time >> 16;
  uint32_t time = zt->dos_date_time & 0xFFFFu;
  zt->day = (uint8_t)(date & 0x1F);
  zt->month = (uint8_t)((date >> 5) & 0x0F);
  zt->year = (uint16_t)(1980 + ((date >> 9) & 0x7F));
  zt->second = (uint8_t)((time & 0x1F) * 2);
  zt->minute = (uint8_t)((time >> 5) & 0x3F);
  zt->hour = (uint8_t)((time >> 11) & 0x1F);
  zt->spare = 0;
  // The seconds are derived from the fields just unpacked; years from 2100 on, which the seven
  // bits can express, give 0.
  Dos_time_to_secs(zt);
}

void Dos_time_to_secs(Zip_time* zt) {
  if (zt->year < 1970 || zt->year >= 2100) {
    zt->seconds = 0;
    return;
  }
  zt->seconds = Calendar_secs(zt->year, zt->month, zt->day, zt->hour, zt->minute, zt->second);
}

// ---- Firmware local time ----
namespace {
// While these are null, the host's zone rules are used. The two functions should undo each other,
// or a time set and read back would differ.
uint32_t (*clock_to_local)(uint32_t utc) = nullptr;
uint32_t (*clock_to_utc)(uint32_t local) = nullptr;
uint32_t Fs_utc_to_local(uint32_t utc) { return clock_to_local ? clock_to_local(utc) : Pc_utc_to_local(utc); }
uint32_t Fs_local_to_utc(uint32_t local) { return clock_to_utc ? clock_to_utc(local) : Pc_local_to_utc(local); }
}  // namespace

void Fs_set_local_clock(uint32_t (*utc_to_local)(uint32_t utc), uint32_t (*local_to_utc)(uint32_t local)) {
  clock_to_local = utc_to_local;
  clock_to_utc = local_to_utc;
}

uint32_t Fs_file_time(Mem_file* rec) { return Fs_mtime(rec); }
uint32_t Fs_file_time(const char* path) {
  // A record's time is returned as stored; host files hold UTC and go through the firmware clock.
  if (path && path[0] == '&' && path[1] == ':') return Fs_mtime(path);
  return Fs_utc_to_local(Fs_mtime(path));
}
int Fs_set_file_time(Mem_file* rec, uint32_t local) { return Fs_set_mtime(rec, local); }
int Fs_set_file_time(const char* path, uint32_t local) {
  // Refused before the conversion, which might otherwise turn zero into a nonzero time.
  if (local == 0) {
    Fs_set_errno(FS_EINVAL);
    return -1;
  }
  if (path && path[0] == '&' && path[1] == ':') return Fs_set_mtime(path, local);
  return Fs_set_mtime(path, Fs_local_to_utc(local));
}
