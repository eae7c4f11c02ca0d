// Lines of the list screens: lighting schedules.
#include <string>

#include "hist_fixture.h"

namespace {

class HistLines : public HistTest {
 protected:
  // Entry i of zone 1.
  static void Entry(int i, int type, int on, int off, int days = 0x7f, int hdays = 0) {
    Db_putval(type, lite_sched_type, 1, i);
    Db_putval(on, lite_sched_ontime, 1, i);
    Db_putval(off, lite_sched_offtime, 1, i);
    Db_putval(days, lite_sched_days, 1, i);
    Db_putval(hdays, lite_sched_hdays, 1, i);
  }
  // Today: weekday bit (0x01 Sunday .. 0x40 Saturday), holiday bits, minute of the day.
  static void Today(int w, int holidays, int minute, int dow = 2) {
    Db_putval(w | holidays << 8, syst_current_bit_day);
    Db_putval(minute, syst_current_day_min);
    Db_putval(dow, syst_current_dow);
  }
  static std::string Line(int mode) {
    char out[HIST_LINE_SIZE] = "x";
    return Format_schedule_line(out, 1, mode);
  }
};

}  // namespace

TEST_F(HistLines, ScheduleLines) {
  Db_putval(1, syst_mmiunits_time);   // 24-hour display
  Db_putval(2, lite_num_of_scheds, 1);
  Entry(1, 10, 2200, 600);
  Entry(2, 10, 1200, 1300, 0);        // never selected
  Today(0x02, 0, 23 * 60 + 30);
  EXPECT_EQ(Line(1), "Current :  22:00  To  06:00");
  Today(0x02, 0, 5 * 60);
  EXPECT_EQ(Line(1), "Current :  22:00  To  06:00");
  EXPECT_EQ(Line(3), "");
  // Relative -00:30 .. +00:30 around building hours 07:00 .. 00:00 (closing 0 counts as 24:00).
  Entry(1, 11, -30, 30, 0x02);
  Db_putval(700, syst_building_hours_open, 2);
  Db_putval(0, syst_building_hours_closed, 2);
  Db_putval(700, syst_building_hours_open, 3);
  Db_putval(0, syst_building_hours_closed, 3);
  Today(0x02, 0, 23 * 60 + 50, 2);
  EXPECT_EQ(Line(1), "Current :  06:30  To  00:30(T)");
  Today(0x04, 0, 20, 3);   // the next day, not selected by the entry
  EXPECT_EQ(Line(1), "Current :  06:30  To  00:30(T)");
  // Standard 08:00-10:00 listed before a Relative entry starting at 09:00: at 07:00 the Standard
  // entry is next.
  Entry(1, 10, 800, 1000);
  Entry(2, 11, 200, -1100);
  Today(0x02, 0, 7 * 60, 2);
  EXPECT_EQ(Line(3), "Next    :  08:00  To  10:00");
  // After both ended the later stop is the previous entry.
  Today(0x02, 0, 23 * 60 + 59, 2);
  EXPECT_EQ(Line(1), "Previous:  09:00  To  13:00");
}

TEST_F(HistLines, NoScheduleTexts) {
  Db_putval(0, lite_num_of_scheds, 1);
  Today(0x02, 0, 600);
  EXPECT_EQ(Line(1), "   No schedule active today");
  EXPECT_EQ(Line(3), "");
  Today(0, 0x04, 600);
  EXPECT_EQ(Line(1), " Holiday - No schedule active today");
  EXPECT_EQ(Line(2), "");
  char out[HIST_LINE_SIZE] = "kept";
  EXPECT_STREQ(Format_schedule_times(out, 2, 0, 0, 60), "kept");
  EXPECT_STREQ(Format_schedule_times(out, 1, 1, 0, 60), "");
}
