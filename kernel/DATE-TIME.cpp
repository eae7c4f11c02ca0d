// Date and time conversions between the clock record and seconds since 1970 of the local clock,
// and the fixed date/time text layouts.
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SMON.h"
#include "kernel/SMON-PRIV.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Seconds from 1 January to the 1st of each month in a common year.
constexpr uint32_t kMonthStartSecs[12] = {
    0u * 86400u,   31u * 86400u,  59u * 86400u,  90u * 86400u,  120u * 86400u, 151u * 86400u,
    181u * 86400u, 212u * 86400u, 243u * 86400u, 273u * 86400u, 304u * 86400u, 334u * 86400u};

// Day of year (from 0) of the 1st of each month in a leap year.
constexpr int kLeapMonthStartDays[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

constexpr uint8_t kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

// The byte order is fixed as second, minute, hour, day, month, year, weekday, century.
// Clock_from_bytes relies on the same order, so change both together.
void Clock_to_bytes(const Clock_rec& rec, uint8_t out[8]) {
  out[0] = rec.second;
  out[1] = rec.minute;
  out[2] = rec.hour;
  out[3] = rec.day;
  out[4] = rec.month;
  out[5] = rec.year;
  out[6] = rec.weekday;
  out[7] = rec.century;
}

void Clock_from_bytes(const uint8_t in[8], Clock_rec& rec) {
  rec.second = in[0];
  rec.minute = in[1];
  rec.hour = in[2];
  rec.day = in[3];
  rec.month = in[4];
  rec.year = in[5];
  rec.weekday = in[6];
  rec.century = in[7];
}

// Returns 1 for a real date from 1970 to 2099 and 0 otherwise, also for null. The weekday is not
// looked at, so a wrong one still passes.
int Check_clock(const Clock_rec* rec) {
  if (!rec) return 0;
  if (rec->second > 59 || rec->minute > 59 || rec->hour > 23) return 0;
  if (rec->month < 1 || rec->month > 12) return 0;
  if (rec->year > 99) return 0;
  if (rec->century == 20) {
  } else if (rec->century == 19) {
    if (rec->year < 70) return 0;
  } else {
    return 0;
  }
  int mdays = kMonthDays[rec->month];
  // Dividing by 4 is enough in this range because 2000 is a leap year: year 0 of century 20 gives
  // 29 days.
  if (rec->month == 2 && rec->year % 4 == 0) mdays = 29;
  if (rec->day < 1 || rec->day > mdays) return 0;
  return 1;
}

// A null record means the current clock. An invalid record gives 0, which is also the result for 1
// January 1970 00:00:00, so a caller that must tell them apart calls Check_clock first.
uint32_t Clock_to_secs(const Clock_rec* rec) {
  Clock_rec now{};
  if (!rec) {
    Get_clock(&now);
    rec = &now;
  }
  if (!Check_clock(rec)) return 0;
  int64_t year = int64_t(rec->century) * 100 + rec->year;
  // January and February step back a year so that a leap day counts only from March. For 29
  // February 1972 this is 3, and 3 / 4 adds no day; for 1 March 1972 it is 4 and adds one.
  int64_t leap_base = year - 1968 - ((rec->month <= 2) ? 1 : 0);
  int64_t s = (year - 1970) * 31536000LL + kMonthStartSecs[rec->month - 1] + int64_t(rec->day) * 86400 +
              int64_t(rec->hour) * 3600 + int64_t(rec->minute) * 60 + rec->second + (leap_base / 4) * 86400 -
              86400;
  return uint32_t(s);
}

// Returns 0 on success and 1 on failure. A time past CLOCK_LAST_SEC also clears the record, which
// then fails Check_clock because its month is 0.
int Secs_to_clock(Clock_rec* rec, uint32_t s) {
  if (!rec) return 1;
  if (s > CLOCK_LAST_SEC) {
    std::memset(rec, 0, sizeof(*rec));
    return 1;
  }
  uint32_t days = s / 86400u;
  // Counting in 365-day years ignores leap days, so this can run one year ahead near the end of
  // December; the comparison with first corrects it.
  uint32_t years = s / 31536000u;
  // Day number of 1 January of year 1970 + years: 3 years give 1095 + 1 = 1096 for 1973.
  uint32_t first = years * 365u + (years + 1u) / 4u;
  int doy;
  int year;
  if (days < first) {
    // The date is still in the year before, which has 366 days when years % 4 is 3. For 31
    // December 1972, days is 1095 and first is 1096, so doy is 1095 + 1 - 1096 + 365 = 365.
    doy = int(days) + ((years % 4u == 3u) ? 1 : 0) - int(first) + 365;
    year = 1969 + int(years);
  } else {
    doy = int(days - first);
    year = 1970 + int(years);
  }
  // The month table is for leap years, so a common year skips the slot of 29 February: 1 March,
  // day 59, becomes 60.
  if (year % 4 != 0 && doy > 58) doy += 1;
  int month = 11;
  while (month > 0 && doy < kLeapMonthStartDays[month]) --month;
  rec->day = uint8_t(doy - kLeapMonthStartDays[month] + 1);
  rec->month = uint8_t(month + 1);
  rec->year = uint8_t(year % 100);
  rec->century = uint8_t(year / 100);
  rec->second = uint8_t(s % 60u);
  rec->minute = uint8_t((s % 3600u) / 60u);
  rec->hour = uint8_t((s % 86400u) / 3600u);
  // Monday is 1 and Sunday 7. Day 0, 1 January 1970, was a Thursday: (0 + 3) % 7 + 1 = 4.
  rec->weekday = uint8_t((days + 3u) % 7u + 1u);
  return 0;
}

void Local_secs_to_clock(uint32_t local_secs, Clock_rec* rec) {
  if (!rec) return;
  uint32_t utc = Local_to_utc(local_secs);
  time_t t = time_t(utc);
  struct tm tmv{};
  if (!localtime_r(&t, &tmv)) {
    std::memset(rec, 0, sizeof(*rec));
    return;
  }
  int year = tmv.tm_year + 1900;
  rec->second = uint8_t(tmv.tm_sec > 59 ? 59 : tmv.tm_sec);
  rec->minute = uint8_t(tmv.tm_min);
  rec->hour = uint8_t(tmv.tm_hour);
  rec->day = uint8_t(tmv.tm_mday);
  rec->month = uint8_t(tmv.tm_mon + 1);
  rec->year = uint8_t(year % 100);
  rec->century = uint8_t(year / 100);
  rec->weekday = uint8_t(tmv.tm_wday == 0 ? 7 : tmv.tm_wday);
}

// Splits v.time as hours times 100 plus minutes, so 1345 becomes 13 and 45. The weekday is not set
// and keeps the caller's value.
void Get_firmware_clock(Clock_rec* rec) {
  if (!rec) return;
  Rtim_clock_values v = Rtim_current_values();
  rec->second = uint8_t(v.min_sec);
  rec->minute = uint8_t(v.time % 100);
  rec->hour = uint8_t(v.time / 100);
  rec->day = uint8_t(v.day);
  rec->month = uint8_t(v.month);
  rec->year = uint8_t(v.year % 100);
  rec->century = uint8_t(v.year / 100);
}

// out must hold FORMAT_DATE_TIME_MAX bytes. A null rec takes the firmware clock, and the fields
// are printed without a range check.
char* Format_date_time(char* out, const Clock_rec* rec, int format, int date_order, int no_ampm) {
  if (!out) return out;
  Clock_rec c{};
  if (rec) {
    c = *rec;
  } else {
    Get_firmware_clock(&c);
  }
  constexpr size_t N = FORMAT_DATE_TIME_MAX;
  int sec = c.second, min = c.minute, hour = c.hour, day = c.day, mon = c.month;
  int yyyy = int(c.century) * 100 + c.year;
  int yy = yyyy % 100;

  const char* suffix = "";
  const char* short_suffix = "";
  const char* letter_text = "";
  char letter = 0;
  // Hour 0 shows as 12 AM, 12 stays 12 PM and 13 becomes 1 PM. With no_ampm set the suffixes stay
  // empty.
  if (!no_ampm) {
    if (hour < 12) {
      suffix = " AM";
      short_suffix = "AM";
      letter_text = "A";
      letter = 'A';
      if (hour == 0) hour = 12;
    } else {
      suffix = " PM";
      short_suffix = "PM";
      letter_text = "P";
      letter = 'P';
      if (hour > 12) hour -= 12;
    }
  }
  int suffix_len = int(std::strlen(suffix));
  bool day_first = (date_order == 2 || date_order == 3);
  int md1 = day_first ? day : mon;
  int md2 = day_first ? mon : day;

  // Formats without a case, and format 91 with a date order other than 4 or 5, return this empty
  // text.
  out[0] = 0;
  switch (format) {
    case 6:
      std::snprintf(out, N, "%02d:%02d", hour, min);
      break;
    case 7:
      std::snprintf(out, N, "%02d:%02d%s", hour, min, no_ampm ? "  " : short_suffix);
      break;
    case 8:
      std::snprintf(out, N, "%02d:%02d%s", hour, min, suffix);
      break;
    case 10:
      std::snprintf(out, N, "%02d:%02d:%02d%s", hour, min, sec, short_suffix);
      break;
    case 15:
      if (letter)
        std::snprintf(out, N, "%02d/%02d/%02d %02d:%02d%c", md1, md2, yy, hour, min, letter);
      else
        std::snprintf(out, N, "%02d/%02d/%02d %02d:%02d", md1, md2, yy, hour, min);
      break;
    case 16:
      std::snprintf(out, N, "%02d/%02d/%02d %02d:%02d%s", md1, md2, yy, hour, min, short_suffix);
      break;
    case 17:
      std::snprintf(out, N, "%02d/%02d/%02d %02d:%02d%s", md1, md2, yy, hour, min, suffix);
      break;
    case 18:
      std::snprintf(out, N, "%02d/%02d/%02d %02d:%02d:%02d%s", md1, md2, yy, hour, min, sec, letter_text);
      break;
    case 20:
      std::snprintf(out, N, "%02d/%02d/%02d %02d:%02d:%02d%s", md1, md2, yy, hour, min, sec, suffix);
      break;
    case 40:
    case 41: {
      // Orders 1 and 3 use four-digit years; 4 and 5 behave as order 0.
      bool four = (date_order == 1 || date_order == 3);
      bool dfirst = (date_order == 2 || date_order == 3);
      int a = dfirst ? day : mon;
      int b = dfirst ? mon : day;
      if (format == 40) {
        // Pads the line to 40 characters with the time at the right edge: with AM and a four-digit
        // year, 10 + 19 + 8 + 3.
        int gap = (four ? 22 : 24) - suffix_len;
        if (gap < 1) gap = 1;
        if (four)
          std::snprintf(out, N, "%02d/%02d/%04d%*c%02d:%02d:%02d%s", a, b, yyyy, gap, ' ', hour, min, sec, suffix);
        else
          std::snprintf(out, N, "%02d/%02d/%02d%*c%02d:%02d:%02d%s", a, b, yy, gap, ' ', hour, min, sec, suffix);
      } else {
        if (four)
          std::snprintf(out, N, "%02d/%02d/%04d %02d:%02d:%02d%s", a, b, yyyy, hour, min, sec, suffix);
        else
          std::snprintf(out, N, "%02d/%02d/%02d %02d:%02d:%02d%s", a, b, yy, hour, min, sec, suffix);
      }
      break;
    }
    case 81:
      if (date_order == 0 || date_order == 1)
        std::snprintf(out, N, "%02d/%02d/%02d", mon, day, yy);
      else
        std::snprintf(out, N, "%02d/%02d/%02d", day, mon, yy);
      break;
    case 91:
      if (date_order == 4)
        std::snprintf(out, N, "%02d/%02d", day, mon);
      else if (date_order == 5)
        std::snprintf(out, N, "%02d/%02d", mon, day);
      break;
    case 210:
      std::snprintf(out, N, "%02d/%02d %02d%s", md1, md2, hour, short_suffix);
      break;
    default:
      break;
  }
  return out;
}

// out needs 24 bytes. A null record prints as zeros, unlike in Format_date_time, which then reads
// the clock.
int Format_clock(const Clock_rec* rec, int format, char* out) {
  if (!out) return 0;
  Clock_rec c{};
  if (rec) c = *rec;
  int n;
  if (format == 64)
    n = std::snprintf(out, 24, "%02d:%02d:%02d", c.hour, c.minute, c.second);
  else if (format == 129)
    n = std::snprintf(out, 24, "%02d/%02d/%02d", c.day, c.month, c.year % 100);
  else
    n = std::snprintf(out, 24, "%02d:%02d:%02d %02d/%02d/%02d", c.hour, c.minute, c.second, c.day, c.month,
                      c.year % 100);
  return n < 0 ? 0 : (n > 23 ? 23 : n);
}
