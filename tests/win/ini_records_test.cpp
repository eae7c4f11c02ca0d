// The shell's settings records: defaults on a fresh machine, range rules, key names by run mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "port/PORT-PROFILE.h"
#include "win/WIN-DEV.h"
#include "tests/win/settings_folder_fixture.h"

namespace {
// Read_shell_settings loads VQA82.INI into three globals, and the tests check each of them: the
// record table Ini_records, the values in Shell_set and the key names in Shell_keys. A test that
// needs a file writes it before that call. The last test goes the other way and writes one record
// out to the file.
class IniRecordsTest : public Settings_folder_fixture {
 protected:
  void SetUp() override {
    Settings_folder_fixture::SetUp();
    // The table outlives a test, so values left by the one before are undone here. Shell_set is
    // not reset, so a test calls Read_shell_settings before it looks there.
    for (int i = 0; i < INI_RECORD_COUNT; ++i) Ini_records[i].value = Ini_record_default(i);
  }
  void Write(const std::string& text) { std::ofstream(dir + "/VQA82.INI") << text; }
};

TEST_F(IniRecordsTest, FreshMachineGetsTheDefaults) {
  Read_shell_settings(74, 0);
  struct {
    int id;
    const char* key;
    int32_t value;
  } rows[] = {{INI_MON_OCTL, "MonOCTL", 0},     {INI_MON_READS, "MonReads", 1},
              {INI_MON_WRITES, "MonWrites", 1}, {INI_PRINTF_SCRN, "PcPrintfScrn", 1},
              {INI_PRINTF_FILE, "PcPrintfFile", 0}, {INI_LANGUAGE, "Language", 0},
              {INI_ARROW_NAV, "ArrowNav", 1},   {INI_ENTER_NAV, "EnterNav", 1},
              {INI_H320, "h320", 10},           {INI_H640, "h640", 20},
              {INI_LCD_STYLE, "LCDstyle", 0},   {INI_WATCH_OPTION, "WatchOption", -1}};
  for (auto& r : rows) {
    // The row is found by its INI_ number, so this also ties each number to its key name.
    EXPECT_STREQ(Ini_records[r.id].key, r.key);
    EXPECT_STREQ(Ini_records[r.id].section, "Win 74");
    EXPECT_STREQ(Ini_records[r.id].file, "VQA82.INI");
    EXPECT_EQ(Ini_records[r.id].value, r.value) << r.key;
  }
  EXPECT_EQ(Shell_set.session_win, 0);
  EXPECT_EQ(Shell_set.session_y, 99999);
  EXPECT_EQ(Shell_set.lcd_x, -99);
  EXPECT_EQ(Ini_pres_format(), 1);
  EXPECT_EQ(Ini_temp_format(), 3);
}

TEST_F(IniRecordsTest, RangeRulesApply) {
  Write("[Win 74]\nLanguage=20\nTendRight=7\nTendBottom=0\nPresFormat=5\nTempFormat=4\n"
        "DateFormat=3\nTimeFormat=2\nLCDstyle=2\n");
  Read_shell_settings(74, 0);
  // A value out of range is replaced, not cut to the nearest limit: Language=20 gives 0 and
  // PresFormat=5 gives 1, the values a missing key gives.
  EXPECT_EQ(Ini_records[INI_LANGUAGE].value, 0);
  EXPECT_EQ(Ini_records[INI_TEND_RIGHT].value, 1);
  EXPECT_EQ(Ini_records[INI_TEND_BOTTOM].value, 0);
  EXPECT_EQ(Shell_set.amx_display, 1);
  EXPECT_EQ(Ini_pres_format(), 1);
  EXPECT_EQ(Ini_temp_format(), 4);
  EXPECT_EQ(Ini_date_format(), 3);
  EXPECT_EQ(Ini_time_format(), 0);
}

TEST_F(IniRecordsTest, GeometryKeysCarryRunModeAndInstance) {
  Write("[Win 74]\nxLCD1=11\nxLCD2=22\nxLCD740=7\n");
  Read_shell_settings(82, 1);
  // In mode 82 the key ends in the instance alone, while the window class carries the mode. The
  // values still come from section [Win 74], so instance 1 finds xLCD1=11 there.
  EXPECT_STREQ(Shell_keys.lcd_x, "xLCD1");
  EXPECT_STREQ(Shell_keys.session_h, "SessionH1");
  EXPECT_STREQ(Shell_keys.session_class, "SESSION82");
  EXPECT_EQ(Shell_set.lcd_x, 11);
  Read_shell_settings(82, 2);
  EXPECT_EQ(Shell_set.lcd_x, 22);
  Read_shell_settings(74, 0);
  EXPECT_STREQ(Shell_keys.lcd_x, "xLCD740");
  EXPECT_STREQ(Shell_keys.session_x, "SessionX740");
  EXPECT_STREQ(Shell_keys.lcd_class, "LCD74");
  EXPECT_EQ(Shell_set.lcd_x, 7);
}

TEST_F(IniRecordsTest, RecordWriteRoundTrips) {
  Ini_records[INI_H320].value = 40;
  ASSERT_EQ(Ini_write_int(Ini_records[INI_H320]), 1);
  // The value in memory is changed after the write, so the 40 read next can only come from the
  // file.
  Ini_records[INI_H320].value = 10;
  EXPECT_EQ(Ini_read_int(Ini_records[INI_H320]), 40);
}
}  // namespace
