// File-time conversions: calendar arithmetic, zip time records, host time zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "flash/FLASH.h"

TEST(FsTime, SameTimeWithinTwoSeconds) {
  // The allowance of 2 seconds is inclusive and holds in either order.
  EXPECT_EQ(Same_time(1000, 1002), 1);
  EXPECT_EQ(Same_time(1002, 1000), 1);
  EXPECT_EQ(Same_time(1000, 1003), 0);
}

TEST(FsTime, ZipTimeRange) {
  Zip_time zt{};
  zt.seconds = 0;
  // A nonzero start value shows that the failed conversion itself clears the year.
  zt.year = 5;
  EXPECT_EQ(Secs_to_zip_time(&zt), 1);
  EXPECT_EQ(zt.year, 0);
  // This is 2100-01-01 00:00:00 UTC, the first second refused; one second less gives the last
  // accepted time, checked below.
  zt.seconds = 4102444800u;
  EXPECT_EQ(Secs_to_zip_time(&zt), 1);
  EXPECT_EQ(zt.seconds, 0u);
  zt.seconds = 4102444799u;
  EXPECT_EQ(Secs_to_zip_time(&zt), 0);
  EXPECT_EQ(zt.year, 2099);
  EXPECT_EQ(zt.month, 12);
  EXPECT_EQ(zt.day, 31);
  EXPECT_EQ(zt.hour, 23);
  EXPECT_EQ(zt.minute, 59);
  EXPECT_EQ(zt.second, 59);
}

TEST(FsTime, BrokenDownTimeAgreesWithTheCLibrary) {
  // The values include both ends of the first day after zero, a leap day, and 4000000000, which
  // does not fit a signed 32-bit integer.
  for (uint32_t t : {1u, 86399u, 951782400u /*2000-02-29*/, 1262304000u, 1700000000u, 4000000000u}) {
    Broken_time bt;
    ASSERT_EQ(Secs_to_tm(&bt, t), 0);
    time_t tt = t;
    struct tm ref;
    gmtime_r(&tt, &ref);
    EXPECT_EQ(bt.tm_year, ref.tm_year) << t;
    EXPECT_EQ(bt.tm_mon, ref.tm_mon) << t;
    EXPECT_EQ(bt.tm_mday, ref.tm_mday) << t;
    EXPECT_EQ(bt.tm_hour, ref.tm_hour) << t;
    EXPECT_EQ(bt.tm_wday, ref.tm_wday) << t;
    EXPECT_EQ(bt.tm_yday, ref.tm_yday) << t;
  }
}

TEST(FsTime, DosWordRoundTrip) {
  Zip_time zt{};
  zt.seconds = 1700000000u;  // 2023-11-14 22:13:20
  Secs_to_zip_time(&zt);
  EXPECT_EQ(zt.dos_date_time >> 16, (uint32_t)(14 | (11 << 5) | ((2023 - 1980) << 9)));
  // The low half holds the time with seconds halved: 20 becomes 10. An odd second could not
  // survive the round trip.
  EXPECT_EQ(zt.dos_date_time & 0xFFFF, (uint32_t)(10 | (13 << 5) | (22 << 11)));
  Zip_time back{};
  back.dos_date_time = zt.dos_date_time;
  Unpack_dos_date_time(&back);
  EXPECT_EQ(back.seconds, 1700000000u);
  // Years below 1980 count from 80; smaller values are taken as they are.
  Zip_time y{};
  y.year = 85;
  y.month = 1;
  y.day = 1;
  Dos_date_time(&y);
  // The year field fills the top seven bits: 85 - 80 = 5.
  EXPECT_EQ((y.dos_date_time >> 25) & 0x7F, 5u);
}

TEST(FsTime, HostZoneConversions) {
  setenv("TZ", "UTC", 1);
  // The C library must reread TZ after each change, or the old zone could stay in force.
  tzset();
  EXPECT_EQ(Pc_zone_offset(), 0);
  EXPECT_EQ(Pc_dst_offset(1276000000u), 0);  // a host without daylight saving never adds an hour
  EXPECT_EQ(Pc_local_to_utc(0), 0u);
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  // This offset is the standard one; the daylight hour comes separately from Pc_dst_offset.
  EXPECT_EQ(Pc_zone_offset(), -5 * 3600);
  // 2010-03-14 01:59 and 03:00 local standard time (02:00 standard does not exist in the zone).
  EXPECT_EQ(Pc_dst_offset(1268531940u), 0);
  EXPECT_EQ(Pc_dst_offset(1268535600u), 3600);
  // 2010-07-01 12:00 EDT is 16:00 UTC.
  EXPECT_EQ(Pc_utc_to_local(1277999999u + 1), 1277999999u + 1 - 4 * 3600);
  // The reverse of the line above: 1277985600 + 14400 = 1278000000.
  EXPECT_EQ(Pc_local_to_utc(1277985600u), 1277985600u + 4 * 3600);
  // The environment outlives this test, so the zone is removed for tests that run later in the
  // process.
  unsetenv("TZ");
  tzset();
}
