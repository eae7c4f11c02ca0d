// Session commands GETSECONDS and GETTIME: seconds since 1970 and clock records, both ways, with
// the kernel's clock services.
#include "kernel/KERN-SMON.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

namespace {
// Entry 0 stands for an unknown day; the days run from Monday as 1 to Sunday as 7.
constexpr const char* day_names[8] = {"***", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

void Print_clock(uint32_t secs, const Clock_rec& c) {
  // A weekday beyond 7 would index past the table, so it is shown as unknown.
  int wd = c.weekday > 7 ? 0 : c.weekday;
  Session_printf("Seconds since 1970  : %u\n", (unsigned)secs);
  // Format 41, month first with a four-digit year, 24-hour clock.
  char text[FORMAT_DATE_TIME_MAX];
  Format_date_time(text, &c, 41, 1, 1);
  Session_printf("mm/dd/ccyy hh:mm:sec: %s\n", text);
  Session_printf("Day of Week         : %s (%d)\n", day_names[wd], wd);
}
}  // namespace

bool Cmd_getseconds(Console_reader& r) {
  Clock_rec c{};
  std::string first = Reader_next_token(r);
  if (first.empty()) {
    Get_clock(&c);
  } else {
    // Both loops stop once `ok` is false, so entries that were not parsed are never read.
    int32_t v[6];
    bool ok = Parse_decimal_text(first, v[0]);
    for (int i = 1; i < 6 && ok; ++i) ok = Parse_decimal_text(Reader_next_token(r), v[i]);
    // Every field is one byte of the record.
    for (int i = 0; i < 6 && ok; ++i) ok = v[i] >= 0 && v[i] <= (i == 2 ? 25599 : UINT8_MAX);
    if (ok) {
      c.month = (uint8_t)v[0];
      c.day = (uint8_t)v[1];
      // The year is split into two bytes: 2024 gives century 20 and year 24. The upper limit of
      // 25599 keeps the century at 255 or less.
      c.year = (uint8_t)(v[2] % 100);
      c.century = (uint8_t)(v[2] / 100);
      c.hour = (uint8_t)v[3];
      c.minute = (uint8_t)v[4];
      c.second = (uint8_t)v[5];
    }
    // A two-digit year such as 24 leaves century 0 and is refused, so the century has to be typed.
    if (!ok || c.century == 0) {
      Console_box(
          "Syntax:  GETSECONDS  month  day  year(CCYY)  hour  minute  second\n"
          "   (if date/time is not specified, uses current time)");
      return false;
    }
  }
  uint32_t secs = Clock_to_secs(&c);
  // A typed date carries no weekday, so it is taken from the seconds converted back to a record.
  // Zero seconds alone does not make the day unknown; Check_clock must return zero as well.
  Clock_rec back{};
  if (secs == 0 && !Check_clock(&c))
    c.weekday = 0;
  else if (Secs_to_clock(&back, secs) == 0)
    c.weekday = back.weekday;
  Print_clock(secs, c);
  return true;
}

bool Cmd_gettime(Console_reader& r) {
  std::string arg = Reader_next_token(r);
  uint32_t secs = 0;
  if (arg.empty()) {
    // The null record asks for the current time, as the syntax text promises.
    secs = Clock_to_secs(nullptr);
  } else if (!Parse_unsigned_text(arg, secs) || !Reader_next_token(r).empty()) {
    Console_box(
        "Syntax:  GETTIME  [seconds-since-1970]\n"
        "   (if seconds not requested, uses current time)");
    return false;
  }
  Clock_rec c{};
  // An error does not end the command. The record starts zeroed, so the lines printed below have
  // defined fields to work from.
  if (Secs_to_clock(&c, secs) != 0) Session_printf("ERROR:\n");
  Print_clock(secs, c);
  Session_printf("Within fallback hour: %s\n", In_fall_back_hour(&c) ? "YES" : "NO");
  return true;
}
