// The Alarm Log view of the alarms menu as the panel shows it: each entry's three lines whole
// within the 40-column display, beside the entry's icon (two columns, two rows) and its marker.
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_alarm_log_view : public Mmi_fixture {
 protected:
  Variable_field field;
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(1, syst_mmiunits_time);
  }
};

constexpr unsigned ALARM_LOG_SCREEN = 7556;

// The test alarm's entry: description, trip time with the reading ("Now: Trip" at its end), and
// the condition with the acknowledgement, each found whole on its row.
TEST_F(Mmi_alarm_log_view, EntryLinesAreShownWhole) {
  Db_putval(72, alog_lookup, 1);
  Db_putval(1, alog_status, 1);
  Db_putval(1700000000, alog_secs_tripped, 1);
  Db_putval(65535, alog_config_index, 1);
  Db_putval(1, alog_count);
  Db_putval(1, alog_cursor);
  Db_putval(0, list_dim1);
  const std::string all = Open_and_read(ALARM_LOG_SCREEN, 24);
  for (int kind = 1; kind <= 3; ++kind) {
    char line[128];
    Alarm_log_line(line, 1, kind, -1, 0, 0, 0);
    std::string text(line);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    const std::string row = Row(3 + kind);
    EXPECT_NE(row.find(text), std::string::npos) << "line " << kind << ": [" << text << "]\nrow: [" << row << "]\n" << all;
  }
  EXPECT_EQ(Row(6).substr(0, 3), "New");
}

}  // namespace
