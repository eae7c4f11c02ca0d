// The panel's Alarm Log of the alarms menu (the log of logger records the units send): each line
// shows the record's description from its first letter, the trip time the record carries, the
// reading with the unit tag and the condition, whether the record came from the console's test
// alarm or from another unit.
#include <algorithm>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

class Mmi_network_alarm_log : public Mmi_running_panel {
 protected:
  static constexpr unsigned ALARM_LOG = 7530;  // Alarms menu > Alarm Log
  static void Open_log() {
    Go_to_screen(ALARM_LOG);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, ALARM_LOG);
  }
  static std::string Row(int r) {
    char rows[24][41];
    Lcd_text_dump(rows);
    return rows[r];
  }
  // Date and time as the log shows them for `secs`.
  static std::string Shown_time(uint32_t secs) {
    Clock_rec c{};
    Secs_to_clock(&c, secs);
    char date[FORMAT_DATE_TIME_MAX], time[FORMAT_DATE_TIME_MAX];
    Format_date_time(date, &c, 81, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
    Format_date_time(time, &c, 7, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
    return std::string(date).substr(0, 8) + " " + std::string(time).substr(0, 7);
  }
  // A logger record of an active, unacknowledged alarm as another unit sends it: node, alarm
  // number, state, indexes, the trip time at bytes 7 to 10, the description from byte 11, the
  // reading and tag from byte 52, the condition from byte 77.
  // A text field of the record: up to `width` bytes, the rest left zero (a full field has its
  // terminator in the byte after it).
  static void Put_text(uint8_t* field, const char* text, size_t width) {
    std::memcpy(field, text, std::min(std::strlen(text), width));
  }
  static void Receive_record(uint32_t tripped, const char* desc, const char* reading, const char* condition) {
    Task_msg m{};
    m.length = 125;
    m.data[0] = 3;
    m.data[1] = 72;
    m.data[3] = 1;
    m.data[4] = 1;
    for (int i = 0; i < 4; ++i) m.data[7 + i] = uint8_t(tripped >> (8 * i));
    Put_text(m.data + 11, desc, 40);
    Put_text(m.data + 52, reading, 24);
    Put_text(m.data + 77, condition, 40);
    Alarm_network_record(&m);
  }
};

// The console's test alarm: its record reaches this unit's log, and the log's line shows "Test
// Alarm" whole and the trip time the alarm log stored.
TEST_F(Mmi_network_alarm_log, TestAlarmLineShowsItsNameAndTripTime) {
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "ALARMS 72 0 0 0 1"));
  Run_queue();
  ASSERT_EQ(Db_getval(alog_network_count), 1);
  Open_log();
  const uint32_t tripped = uint32_t(Db_getval(alog_secs_tripped, Db_getval(alog_cursor)));
  EXPECT_EQ(Row(4).substr(3, 11), "Test Alarm ") << Screen_text();
  EXPECT_EQ(Row(5).substr(2, 16), Shown_time(tripped)) << Screen_text();
  EXPECT_EQ(Row(6).substr(1, 14), "Alarm if error") << Screen_text();
}

// Records of other units, newest first, one with a one-letter description and one whose
// description fills all 40 bytes: every field starts at its first byte and the long text is cut
// at 40 characters; the fifth record lies on the second page.
TEST_F(Mmi_network_alarm_log, RecordFieldsFromTheirFirstByte) {
  const uint32_t base = 1797300000;
  Receive_record(base, "Oldest", " 1.0", "Cond E");
  Receive_record(base + 60, "D", " 2.0", "Cond D");
  Receive_record(base + 120, "Case 7 Temp", " 35.5 F", "Alarm if above 40 F");
  Receive_record(base + 180, "0123456789012345678901234567890123456789", " 3.0", "Cond B");
  Receive_record(base + 86400, "Newest", " 4.0", "Cond A");
  Open_log();
  const std::string all = Screen_text();
  EXPECT_EQ(Row(4).substr(3, 7), "Newest ") << all;
  EXPECT_EQ(Row(5).substr(2, 16), Shown_time(base + 86400)) << all;
  EXPECT_EQ(Row(5).substr(18, 5), " 4.0 ") << all;
  EXPECT_EQ(Row(6).substr(1, 7), "Cond A ") << all;
  EXPECT_EQ(Row(8).substr(3, 37), "0123456789012345678901234567890123456") << all;
  EXPECT_EQ(Row(12).substr(3, 12), "Case 7 Temp ") << all;
  EXPECT_EQ(Row(13).substr(2, 16), Shown_time(base + 120)) << all;
  EXPECT_EQ(Row(13).substr(18, 8), " 35.5 F ") << all;
  EXPECT_EQ(Row(14).substr(1, 20), "Alarm if above 40 F ") << all;
  EXPECT_EQ(Row(16).substr(3, 2), "D ") << all;
  EXPECT_EQ(Row(17).substr(2, 16), Shown_time(base + 60)) << all;
  Key(18);
  Update_mmi_screen();
  EXPECT_EQ(Row(4).substr(3, 7), "Oldest ") << Screen_text();
  EXPECT_EQ(Row(5).substr(2, 16), Shown_time(base)) << Screen_text();
}

}  // namespace
