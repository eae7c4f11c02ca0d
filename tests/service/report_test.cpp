// The system report: its sections with their first lines, the schedule line texts, and a report of
// a fully configured site that never writes past its buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "service/SERVICE.h"
#include "xml/XML.h"

namespace {
// Builds a controller database in memory, has the report writer turn it into text and checks that
// text by searching for exact fragments. Every test starts from zeroed memory images and a test
// clock; most then store a configuration with raw() or add audit records and call report(), which
// also checks the returned length and the bytes behind the buffer. The schedule line formatter and
// the audit rows of the information page are called directly as well.
class Report : public ::testing::Test {
 protected:
  void SetUp() override {
    Port_use_test_clock(1000);
    // Both images are wiped before Db_clear so that nothing of an earlier test survives; the audit
    // test, for one, expects its record numbers to begin at 00001.
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    Db_clear(1, nullptr);
    Load_phrases();
    Mmi_display_language = 0;
    // Expected texts such as 18:30 and 21:30 depend on this setting.
    Db_putval(3, syst_mmiunits_time);  // 24-hour clock
  }
  void TearDown() override { Port_use_real_clock(); }
  // Stores a value as it stands (no write action), element e from 1.
  static void raw(int pnum, int32_t v, int e = 1) { Db_raw_put(Db_pidx(pnum), e - 1, v); }
  static std::string report(int size = 1 << 20) {
    // The 16 extra '#' bytes lie beyond the size given to the writer, so an overrun of up to 16
    // bytes changes one of them and fails the loop below.
    std::vector<char> buf(size_t(size) + 16, '#');
    const int n = Write_system_report(buf.data(), size);
    EXPECT_EQ(n, int(std::strlen(buf.data())));
    for (size_t k = size_t(size); k < buf.size(); k++) EXPECT_EQ(buf[k], '#') << "written past the buffer";
    return std::string(buf.data());
  }
  static size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) n++;
    return n;
  }
};

TEST_F(Report, AControllerWithNothingConfiguredHasTheFixedSectionsOnly) {
  Db_puts("Main Street", syst_store_name);
  const std::string r = report();
  const std::string sep = "-----------------------------------------------------------\r\n";
  EXPECT_EQ(r.rfind("System Report            : Main Street\r\nMac Address              : ", 0), 0u) << r.substr(0, 200);
  for (const char* none : {"Refrigeration:", "Defrost:", "Schedules:", "HVAC:", "Lighting:", "Relays:", "Controllers:",
                           "Device Detail:", "Scanned Devices:"})
    EXPECT_EQ(r.find(none), std::string::npos) << none;
  // Four rules in a row, with nothing between them, show that the unconfigured sections there
  // leave no lines of their own.
  EXPECT_NE(r.find(" \r\n" + sep + sep + sep + sep + "Audit Trail:\r\n" + sep + "Alarms:\r\n\r\nComponent"),
            std::string::npos)
      << r;
  // Five relays, front LED, buzzer, internal relay, three phones and two networks.
  const std::string channels = r.substr(r.find("\r\n                    12345678\r\n") + 32);
  // The 32 characters skipped are the ruler line: CR LF, 20 blanks, 8 digits and CR LF. The text
  // therefore begins with the first channel.
  EXPECT_EQ(channels.rfind("Relay A             --------  ---  ---  ---\r\n", 0), 0u) << channels;
  // The count runs to the end of the report, so a line added after the channel table fails here
  // too.
  EXPECT_EQ(count(channels, "\r\n"), 13u) << channels;
  EXPECT_NE(channels.find("\r\nInt. relay          "), std::string::npos);
  EXPECT_NE(channels.find("\r\nNetwork 2           "), std::string::npos);
}

TEST_F(Report, SectionsOfConfiguredObjectsStartWithTheirHeadings) {
  raw(refr_num_of_sctn_groups, 1);
  raw(rfct_num_of_circuits, 1, 1);
  raw(rfct_type, 0, 1);
  raw(rfct_defr_type, 1, 1);
  raw(rfct_defr_num_per_day, 2, 1);
  raw(rfct_defr_interval, 40, 1);
  raw(rfct_defr_start_time, 600, 1);
  // Times are stored as hour * 100 + minute: 600 prints as 06:00 and 1830 as 18:30.
  raw(rfct_defr_start_time, 1830, 2);
  raw(gsp_count, 3);
  raw(gsp_usage, 2, 3);
  raw(gsp_sched_num, 1, 3);
  // Entries lie twelve to a schedule, so schedule 3 begins at element (3 - 1) * 12 + 1 = 25.
  raw(gsp_sched_type, 11, 25);  // schedule 3, entry 1
  raw(gsp_sched_ontime, -130, 25);
  raw(gsp_sched_offtime, 45, 25);
  // Bit 0 is Sunday: 0x0a sets bits 1 and 3, which print as M and W.
  raw(gsp_sched_days, 0x0a, 25);
  raw(gsp_sched_hdays, 0, 25);
  raw(hvac_num_of_ahu, 1);
  raw(lite_num_of_zones, 1);
  raw(lite_num_of_scheds, 0, 1);
  const std::string r = report();
  EXPECT_NE(r.find("Refrigeration:\r\nName             Type             Setpoint   Value\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("Defrost:\r\nName             Duration Time\r\n"), std::string::npos);
  EXPECT_NE(r.find("40 min   06:00   18:30   \r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("Schedules:\r\n#1 Schedule 1\r\n"), std::string::npos);
  EXPECT_NE(r.find("#3 Schedule 3\r\n"), std::string::npos);
  EXPECT_NE(r.find("   -01:30  +00:45  -M-W--- --------\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\r\nSchedule usage:\r\nController        A  B  C  D\r\n"), std::string::npos);
  EXPECT_NE(r.find("HVAC:\r\nName             Type             Setpoint   Value\r\n"), std::string::npos);
  EXPECT_NE(r.find("Lighting:\r\nName             Start   Stop    Days    Holidays\r\n"), std::string::npos);
  // A zone without schedules has the placeholder line.
  EXPECT_NE(r.find(" ------- ------- ------- --------\r\n"), std::string::npos);
}

TEST_F(Report, AuditTrailIsWalkedFromTheViewsPage) {
  for (const char* t : {"first", "second", "third"}) Audit_notice(211, t, "");
  // Oldest on top: the page from the oldest record, newest first, the oldest included.
  std::string r = report();
  std::string trail = r.substr(r.find("Audit Trail:\r\n"));
  const size_t third = trail.find("   third\r\n"), second = trail.find("   second\r\n"), first = trail.find("   first\r\n");
  ASSERT_NE(first, std::string::npos) << trail;
  // Asserting only the first record is enough: npos is the largest size_t, so a missing third or
  // second record fails one of these comparisons.
  EXPECT_LT(third, second);
  EXPECT_LT(second, first);
  EXPECT_NE(trail.find(" 00001 "), std::string::npos);
  // The information page: first lines at level 1, the others indented at level 0.
  Info_row rows[Info_rows_max];
  // Three records give three rows each; the last row of the oldest is the underscore rule checked
  // at index 8.
  ASSERT_EQ(Info_audit_section(rows), 9);
  EXPECT_EQ(std::string(rows[0].text).substr(0, 5), "00003");
  EXPECT_EQ(rows[0].level, 1);
  EXPECT_STREQ(rows[1].text, "  third");
  EXPECT_EQ(rows[1].level, 0);
  EXPECT_EQ(std::string(rows[8].text), "  " + std::string(40, '_'));
}

TEST_F(Report, ScheduleLineTexts) {
  char out[200];
  EXPECT_STREQ(Schedule_line_text(out, 999, 0, 0, 0, 0), "------- ------- ------- --------");
  // Type 11 prints signed offsets, type 10 below plain clock times. Holiday mask 0x81 sets bits 0
  // and 7, hence 1 and 8.
  EXPECT_STREQ(Schedule_line_text(out, 11, -130, 45, 0x7f, 0x81), "-01:30  +00:45  SMTWRFA 1------8");
  EXPECT_STREQ(Schedule_line_text(out, 10, 700, 2130, 0x02, 0), "07:00   21:30   -M----- --------");
  EXPECT_STREQ(Day_letters_text(out, 0x0a, false), "-M-W---");
}

TEST_F(Report, AFullyConfiguredSiteNeverOverrunsTheBuffer) {
  raw(refr_num_of_sctn_groups, 12);
  for (int g = 1; g <= 12; g++) {
    raw(rfct_num_of_circuits, 99, g);
    raw(rfcd_cond_style, 1, g);
  }
  // The circuits of all groups share one run of elements, 12 * 99 = 1188.
  for (int e = 1; e <= 12 * 99; e++) {
    raw(rfct_type, 0, e);
    raw(rfct_defr_type, 1, e);
    raw(rfct_defr_num_per_day, 12, e);
  }
  raw(gsp_count, 100);
  for (int k = 1; k <= 100; k++) raw(gsp_sched_num, 12, k);
  raw(hvac_num_of_ahu, 25);
  raw(lite_num_of_zones, 25);
  for (int z = 1; z <= 25; z++) raw(lite_num_of_scheds, 12, z);
  // The ring full of records.
  for (int k = 0; k < 400; k++) Audit_notice(211, "a record of the full audit trail", "with a second line");
  const std::string whole = report();
  // The lower limit proves that the configuration really produced a large report; otherwise the
  // overrun check would show little.
  EXPECT_GT(whole.size(), 200000u);
  // The same report into a small buffer is cut at its end.
  const std::string cut = report(5000);
  // One of the 5000 bytes holds the terminator.
  EXPECT_EQ(cut.size(), 4999u);
  EXPECT_EQ(cut, whole.substr(0, 4999));
}
}  // namespace
