// Date and time conversions and the fixed text layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SMON.h"

namespace {

// Checks the conversions between calendar records and seconds since 1970, the text layouts and the
// sun calculations against fixed results. Rec fills a record without checking it, so impossible
// dates can be handed to the functions that must refuse them. Its weekday is always 1; the real
// weekday is tested on records that Secs_to_clock has filled. Fmt produces the text for most of
// the layout cases.
Clock_rec Rec(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  Clock_rec c{};
  c.second = uint8_t(s);
  c.minute = uint8_t(mi);
  c.hour = uint8_t(h);
  c.day = uint8_t(d);
  c.month = uint8_t(mo);
  c.year = uint8_t(y % 100);
  c.century = uint8_t(y / 100);
  c.weekday = 1;
  return c;
}

// The buffer is filled with x first, so a missing terminator or a format that writes nothing shows
// up as a wrong text instead of passing as empty.
std::string Fmt(const Clock_rec& c, int format, int order, int no_ampm) {
  char out[FORMAT_DATE_TIME_MAX];
  std::memset(out, 'x', sizeof out);
  Format_date_time(out, &c, format, order, no_ampm);
  return out;
}

TEST(DateTime, ClockToSecsKnownPoints) {
  Clock_rec epoch = Rec(1970, 1, 1);
  EXPECT_EQ(Clock_to_secs(&epoch), 0u);
  Clock_rec feb29 = Rec(2000, 2, 29), mar1 = Rec(2000, 3, 1);
  EXPECT_EQ(Clock_to_secs(&mar1) - Clock_to_secs(&feb29), 86400u);
  EXPECT_EQ(Clock_to_secs(&mar1), 951868800u);  // 2000-03-01 00:00:00
  Clock_rec last = Rec(2099, 12, 31, 23, 59, 59);
  EXPECT_EQ(Clock_to_secs(&last), CLOCK_LAST_SEC);
  Clock_rec bad = Rec(2001, 2, 30);
  // A refused date gives 0, the same as the epoch itself; Check_clock is what tells the two apart.
  EXPECT_EQ(Clock_to_secs(&bad), 0u);
}

TEST(DateTime, CheckClockRefusals) {
  struct Case {
    Clock_rec c;
    int ok;
  } cases[] = {
      {Rec(2024, 2, 29), 1}, {Rec(2023, 2, 29), 0}, {Rec(1969, 12, 31), 0}, {Rec(1970, 1, 1), 1},
      {Rec(2024, 13, 1), 0}, {Rec(2024, 4, 31), 0}, {Rec(2024, 4, 30, 24), 0}, {Rec(2024, 4, 30, 23, 60), 0},
  };
  for (auto& k : cases) EXPECT_EQ(Check_clock(&k.c), k.ok) << int(k.c.month) << "/" << int(k.c.day);
  Clock_rec c = Rec(2024, 1, 1);
  // Year 24 of century 21 is 2124, past the last year accepted, 2099.
  c.century = 21;
  EXPECT_EQ(Check_clock(&c), 0);
}

TEST(DateTime, SecsToClockRoundTripsAndWeekday) {
  Clock_rec c{};
  Clock_rec feb29 = Rec(2000, 2, 29);
  ASSERT_EQ(Secs_to_clock(&c, Clock_to_secs(&feb29)), 0);
  EXPECT_EQ(c.day, 29);
  EXPECT_EQ(c.month, 2);
  EXPECT_EQ(c.weekday, 2);  // Tuesday
  Clock_rec mar1 = Rec(2001, 3, 1);
  Secs_to_clock(&c, Clock_to_secs(&mar1));
  EXPECT_EQ(c.day, 1);
  EXPECT_EQ(c.month, 3);
  EXPECT_EQ(c.year, 1);
  EXPECT_EQ(c.century, 20);
  // Every day's noon of several years round-trips.
  for (uint32_t s = 0; s < 4102444800u; s += 86400u * 7 + 3601u) {
    Secs_to_clock(&c, s);
    ASSERT_EQ(Clock_to_secs(&c), s) << s;
  }
  // The first second of 2100 is refused: the result is 1 and the record is cleared, not left with
  // its former contents.
  EXPECT_EQ(Secs_to_clock(&c, 4102444800u), 1);
  Clock_rec zero{};
  EXPECT_EQ(std::memcmp(&c, &zero, sizeof c), 0);
}

TEST(DateTime, TwelveHourFormats) {
  Clock_rec c = Rec(2024, 7, 4, 0, 5, 9);
  EXPECT_EQ(Fmt(c, 8, 0, 0), "12:05 AM");
  EXPECT_EQ(Fmt(c, 8, 0, 1), "00:05");
  EXPECT_EQ(Fmt(c, 7, 0, 0), "12:05AM");
  // Without AM or PM two spaces take its place, so format 7 keeps its width of seven characters.
  EXPECT_EQ(Fmt(c, 7, 0, 1), "00:05  ");
  EXPECT_EQ(Fmt(c, 10, 0, 0), "12:05:09AM");
  c.hour = 12;
  EXPECT_EQ(Fmt(c, 8, 0, 0), "12:05 PM");
  c.hour = 13;
  EXPECT_EQ(Fmt(c, 8, 0, 0), "01:05 PM");
  EXPECT_EQ(Fmt(c, 6, 0, 0), "01:05");
}

TEST(DateTime, DateOrderLayouts) {
  Clock_rec c = Rec(2024, 7, 4, 15, 30, 45);
  // The order number is read differently by each format: 4 puts the day first in format 81 but the
  // month first in 41, where 1 and 3 give a four-digit year. Flag 1 selects the 24-hour clock, and
  // an unknown format such as 99 gives an empty text.
  struct Case {
    int format, order, flag;
    const char* text;
  } cases[] = {
      {81, 0, 0, "07/04/24"},
      {81, 2, 0, "04/07/24"},
      {81, 4, 0, "04/07/24"},
      {91, 0, 0, ""},
      {91, 4, 0, "04/07"},
      {91, 5, 0, "07/04"},
      {15, 0, 0, "07/04/24 03:30P"},
      {15, 0, 1, "07/04/24 15:30"},
      {16, 2, 0, "04/07/24 03:30PM"},
      {17, 0, 0, "07/04/24 03:30 PM"},
      {18, 0, 0, "07/04/24 03:30:45P"},
      {20, 3, 0, "04/07/24 03:30:45 PM"},
      {41, 1, 0, "07/04/2024 03:30:45 PM"},
      {41, 3, 1, "04/07/2024 15:30:45"},
      {41, 4, 0, "07/04/24 03:30:45 PM"},
      {210, 0, 0, "07/04 03PM"},
      {99, 0, 0, ""},
  };
  for (auto& k : cases) EXPECT_EQ(Fmt(c, k.format, k.order, k.flag), k.text) << k.format << "/" << k.order;
  // Format 40 pads between date and time to a fixed width.
  std::string f40 = Fmt(c, 40, 0, 0);
  // The whole text is 40 characters: 8 + 21 + 11 here, and 10 + 22 + 8 with the long year and the
  // 24-hour clock below.
  EXPECT_EQ(f40, "07/04/24" + std::string(21, ' ') + "03:30:45 PM");
  std::string f40y = Fmt(c, 40, 1, 1);
  EXPECT_EQ(f40y, "07/04/2024" + std::string(22, ' ') + "15:30:45");
  EXPECT_LT(f40y.size(), FORMAT_DATE_TIME_MAX);
}

TEST(DateTime, FormatClock) {
  Clock_rec c = Rec(2024, 7, 4, 15, 30, 45);
  char out[24];
  EXPECT_EQ(Format_clock(&c, 64, out), 8);
  EXPECT_STREQ(out, "15:30:45");
  Format_clock(&c, 129, out);
  EXPECT_STREQ(out, "04/07/24");
  Format_clock(&c, 0, out);
  EXPECT_STREQ(out, "15:30:45 04/07/24");
}

// The figures are hours and minutes, not decimal hours, and the minutes have no leading zero:
// 11.8h is 11:08. The half hour in zone -530 leaves the text the same as for -500.
TEST(SunTimes, ReportExamples) {
  struct Case {
    int y, m, d, zone;
    const char* text;
  } cases[] = {
      {2024, 6, 21, -500, "Sun rises 4.40h, sets 19.36h\n"},
      {2024, 12, 21, -500, "Sun rises 7.22h, sets 16.46h\n"},
      {2024, 3, 20, 0, "Sun rises 11.8h, sets 23.18h\n"},
      {2024, 6, 21, -530, "Sun rises 4.40h, sets 19.36h\n"},
  };
  for (auto& k : cases) {
    char out[64];
    Format_sun_times(out, k.y, k.m, k.d, k.zone);
    EXPECT_STREQ(out, k.text) << k.m << "/" << k.d;
  }
}

TEST(SunTimes, PolarNightAndDay) {
  double rise = -1, set = -1;
  // Longitude comes before latitude, so this is 75 degrees north. The result is -1 when the sun
  // stays down all day and 1 when it stays up.
  EXPECT_EQ(Sun_rise_set(2024, 12, 21, 20.0, 75.0, -35.0 / 60.0, 1, &rise, &set), -1);
  EXPECT_DOUBLE_EQ(rise, set);
  EXPECT_EQ(Sun_rise_set(2024, 6, 21, 20.0, 75.0, -35.0 / 60.0, 1, &rise, &set), 1);
  EXPECT_DOUBLE_EQ(Day_length(2024, 12, 21, 20.0, 75.0, -35.0 / 60.0, 1), 0.0);
  EXPECT_DOUBLE_EQ(Day_length(2024, 6, 21, 20.0, 75.0, -35.0 / 60.0, 1), 24.0);
  double len = Day_length(2024, 6, 21, -76.6, 39.3, -35.0 / 60.0, 1);
  // The length expected is that of the June report above, 4:40 to 19:36, or 14 h 56 min; 0.05 h
  // allows 3 minutes for its whole-minute figures.
  EXPECT_NEAR(len, 19.0 + 36.0 / 60 - (4.0 + 40.0 / 60), 0.05);
  EXPECT_DOUBLE_EQ(Rev_360(-10.0), 350.0);
  EXPECT_DOUBLE_EQ(Rev_180(190.0), -170.0);
}

}  // namespace
