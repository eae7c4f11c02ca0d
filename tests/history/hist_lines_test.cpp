// Lines of the list screens: lighting schedules.
#include <algorithm>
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

namespace {
int Count_lines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }
}  // namespace

TEST_F(HistLines, HeapView) {
  char text[4096];
  EXPECT_STREQ(Dump_hist_heap(text, sizeof text, 1, 3, 1), "\nSRAM heap 1 is not used");
  // A piece of data point 3: 42 samples from index 470.
  uint8_t* ring = Hist_ring();
  Put_le16(ring, 3);
  Put_le16(ring + 2, 470);
  Put_le16(ring + 4, 42);
  for (int k = 0; k < 42; k++) ring[6 + k] = uint8_t(k);
  Put_le32(Hist_heap_rec(1), 48);
  Put_le16(Hist_heap_rec(1) + 4, 7);
  const std::string v = Dump_hist_heap(text, sizeof text, 1, 3, 2);
  EXPECT_NE(v.find("counts :  LDP  =   001   updates = 00007\n"), std::string::npos) << v;
  EXPECT_NE(v.find("LDP 003:  loc  = 00000   idx,len 470,042\n\n"), std::string::npos) << v;
  // The map of the second hundred starts at 500 and stops after 511 (samples 30..41).
  EXPECT_NE(v.find(" 500 501 502 503 504 505 506 507 508 509\n ___"), std::string::npos) << v;
  EXPECT_NE(v.find("\n  30  31  32  33  34  35  36  37  38  39\n  40  41"), std::string::npos) << v;
  EXPECT_EQ(v.substr(v.size() - 8), "  40  41");
  EXPECT_NE(std::string(Dump_hist_heap(text, sizeof text, 1, 4, 1)).find("LDP 004: (not in heap)"),
            std::string::npos);
  // A damaged piece is reported with the check's text.
  Put_le16(ring + 4, 60);   // 470 + 60 runs past the page
  Put_le16(Hist_heap_rec(1) + 4, 8);
  EXPECT_NE(std::string(Dump_hist_heap(text, sizeof text, 1, 3, 1)).find("***** ERROR *****\nBad LDP 3"),
            std::string::npos);
}

TEST_F(HistLines, PageViews) {
  char text[8192];
  // RAM pages from 590 stop at 600; a page whose data point is above 600 shows 0.
  Trailer_put(Hist_page(594) + HIST_DATA, Hist_trailer{1400000000u, 1400000000u, 1400000100u, 700, 0});
  Trailer_put(Hist_page(595) + HIST_DATA, Hist_trailer{1400000000u, 1400000000u, 1400000100u, 12, 0});
  Hist_page(595)[0] = 77;
  const std::string v = Dump_hist_pages(text, sizeof text, 1, 590, 1);
  EXPECT_EQ(Count_lines(v), 2 + 11) << v;
  EXPECT_NE(v.find("\n  595    0    0"), std::string::npos) << v;
  EXPECT_NE(v.find("\n  596   12   77"), std::string::npos) << v;
  EXPECT_NE(v.find("\n  600 "), std::string::npos);
  const std::string h = Dump_hist_page_headers(text, sizeof text, 1, 596, 1);
  EXPECT_NE(h.find("  596   12      0  Cre 05/13/14"), std::string::npos) << h;
  // Display page trailers: an empty one shows dashes.
  EXPECT_STREQ(Dump_hist_disp_header(text, sizeof text, 2, 1, 1), "Ret ----------------- LDP:    0");
  EXPECT_STREQ(Dump_hist_disp_header(text, sizeof text, 2, 3, 1), "End ----------------- Status: 0");
}

TEST_F(HistLines, VersionTexts) {
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {{"RTC 2.05", "v2.05"},   {"1.2.3", "v2.3"},  {"ABCDEF", "v?.??"},
              {"", "v"},               {"X 123456", "v?.??"}, {"Controller 1.10 long text", "v?.??"},
              {"9", "v?.??"}};
  for (const Row& r : rows) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", r.in);
    EXPECT_STREQ(Format_fw_version(text), r.out) << r.in;
  }
}
