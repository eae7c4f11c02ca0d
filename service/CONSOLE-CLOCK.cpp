// Session commands GETSECONDS and GETTIME: seconds since 1970 and clock records, both ways.
#include <ctime>

#include "service/CONSOLE.h"
#include "win/WIN-SESSION.h"

namespace {
// Clock record: second, minute, hour, day, month, year modulo 100, weekday (1 Monday .. 7 Sunday),
// century. Firmware time counts local wall-clock seconds since 1970-01-01 00:00.
struct Console_clock {
  int sec, min, hour, day, month, year, weekday, century;
};
constexpr uint32_t CLOCK_SECS_MAX = 0xF48656FFu;  // 2099-12-31 23:59:59
constexpr const char* day_names[8] = {"***", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

int64_t Days_from_civil(int64_t y, int m, int d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// 1 when the record is a valid date and time (century 19 only for years 70..99).
int Check_clock_rec(const Console_clock& c) {
  static constexpr int mdays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (c.century != 19 && c.century != 20) return 0;
  if (c.century == 19 && c.year < 70) return 0;
  if (c.year < 0 || c.year > 99 || c.month < 1 || c.month > 12) return 0;
  int full = c.century * 100 + c.year;
  int dmax = mdays[c.month] + (c.month == 2 && Leap(full) ? 1 : 0);
  if (c.day < 1 || c.day > dmax) return 0;
  if (c.hour < 0 || c.hour > 23 || c.min < 0 || c.min > 59 || c.sec < 0 || c.sec > 59) return 0;
  return 1;
}

uint32_t Clock_rec_to_secs(const Console_clock& c) {
  if (!Check_clock_rec(c)) return 0;
  int64_t days = Days_from_civil(c.century * 100 + c.year, c.month, c.day);
  int64_t s = days * 86400 + c.hour * 3600 + c.min * 60 + c.sec;
  return (s < 0 || s > CLOCK_SECS_MAX) ? 0 : (uint32_t)s;
}

// 0 and the record, or 1 and an all-zero record beyond the supported range.
int Secs_to_clock_rec(Console_clock& c, uint32_t secs) {
  c = Console_clock{};
  if (secs > CLOCK_SECS_MAX) return 1;
  int64_t days = secs / 86400;
  int64_t rest = secs % 86400;
  c.hour = (int)(rest / 3600);
  c.min = (int)(rest / 60 % 60);
  c.sec = (int)(rest % 60);
  c.weekday = (int)((days + 3) % 7) + 1;  // 1970-01-01 was a Thursday (4)
  int64_t z = days + 719468;
  int64_t era = z / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  c.day = (int)(doy - (153 * mp + 2) / 5 + 1);
  c.month = (int)(mp < 10 ? mp + 3 : mp - 9);
  int64_t y = yoe + era * 400 + (c.month <= 2);
  c.year = (int)(y % 100);
  c.century = (int)(y / 100);
  return 0;
}

// The current local date and time.
void Current_clock(Console_clock& c) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  c.sec = tm.tm_sec;
  c.min = tm.tm_min;
  c.hour = tm.tm_hour;
  c.day = tm.tm_mday;
  c.month = tm.tm_mon + 1;
  c.year = (tm.tm_year + 1900) % 100;
  c.century = (tm.tm_year + 1900) / 100;
  c.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
}

// Whether the wall-clock time lies in the hour repeated when daylight saving ends, by the host's
// time-zone rules.
bool In_fall_back_hour_rec(const Console_clock& c) {
  std::tm a{};
  a.tm_year = c.century * 100 + c.year - 1900;
  a.tm_mon = c.month - 1;
  a.tm_mday = c.day;
  a.tm_hour = c.hour;
  a.tm_min = c.min;
  a.tm_sec = c.sec;
  std::tm b = a;
  a.tm_isdst = 1;
  b.tm_isdst = 0;
  std::time_t ta = std::mktime(&a), tb = std::mktime(&b);
  if (ta == (std::time_t)-1 || tb == (std::time_t)-1 || tb - ta != 3600) return false;
  std::tm la{}, lb{};
  localtime_r(&ta, &la);
  localtime_r(&tb, &lb);
  return la.tm_isdst > 0 && lb.tm_isdst == 0 && la.tm_hour == c.hour && lb.tm_hour == c.hour;
}

void Print_clock(uint32_t secs, const Console_clock& c) {
  int wd = c.weekday > 7 ? 0 : c.weekday;
  Session_printf("Seconds since 1970  : %u\n", (unsigned)secs);
  Session_printf("mm/dd/ccyy hh:mm:sec: %02d/%02d/%02d%02d %02d:%02d:%02d\n", c.month, c.day,
                 c.century, c.year, c.hour, c.min, c.sec);
  Session_printf("Day of Week         : %s (%d)\n", day_names[wd], wd);
}
}  // namespace

bool Cmd_getseconds(Console_reader& r) {
  Console_clock c{};
  std::string first = Reader_next_token(r);
  if (first.empty()) {
    Current_clock(c);
  } else {
    int32_t v[6];
    bool ok = Parse_decimal_text(first, v[0]);
    for (int i = 1; i < 6 && ok; ++i) ok = Parse_decimal_text(Reader_next_token(r), v[i]);
    if (ok) {
      c.month = v[0];
      c.day = v[1];
      c.year = v[2] % 100;
      c.century = v[2] / 100;
      c.hour = v[3];
      c.min = v[4];
      c.sec = v[5];
    }
    if (!ok || c.century == 0) {
      Console_box(
          "Syntax:  GETSECONDS  month  day  year(CCYY)  hour  minute  second\n"
          "   (if date/time is not specified, uses current time)");
      return false;
    }
  }
  uint32_t secs = Clock_rec_to_secs(c);
  Console_clock back;
  if (secs == 0 && !Check_clock_rec(c))
    c.weekday = 0;
  else if (Secs_to_clock_rec(back, secs) == 0)
    c.weekday = back.weekday;
  Print_clock(secs, c);
  return true;
}

bool Cmd_gettime(Console_reader& r) {
  std::string arg = Reader_next_token(r);
  uint32_t secs = 0;
  if (arg.empty()) {
    Console_clock now;
    Current_clock(now);
    secs = Clock_rec_to_secs(now);
  } else if (!Parse_unsigned_text(arg, secs) || !Reader_next_token(r).empty()) {
    Console_box(
        "Syntax:  GETTIME  [seconds-since-1970]\n"
        "   (if seconds not requested, uses current time)");
    return false;
  }
  Console_clock c;
  if (Secs_to_clock_rec(c, secs) != 0) Session_printf("ERROR:\n");
  Print_clock(secs, c);
  Session_printf("Within fallback hour: %s\n", In_fall_back_hour_rec(c) ? "YES" : "NO");
  return true;
}
