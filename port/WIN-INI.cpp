// The shell's settings records and keys of "VQA82.INI".
#include "port/WIN-INI.h"

#include <cstdio>

#include "port/PORT-PROFILE.h"

namespace {
// key, default: one row per record, in record order.
struct Ini_row {
  const char* key;
  int32_t def;
};
// A row's position is its Ini_record_id, so adding or moving a row means changing the enum and the
// INI_REC list below in step.
constexpr Ini_row ini_rows[INI_RECORD_COUNT] = {
    {"MonOCTL", 0},     {"MonReads", 1},    {"MonWrites", 1},   {"Mon82Load", 0},
    {"MonGlPut", 0},    {"PcPrintfScrn", 1}, {"PcPrintfFile", 0}, {"Language", 0},
    {"ArrowNav", 1},    {"EnterNav", 1},    {"Misc", 0},        {"MonLcd", 0},
    {"TendRight", 0},   {"TendBottom", 0},  {"w320", 0},        {"h320", 10},
    {"w640", 0},        {"h640", 20},       {"LCDstyle", 0},    {"BrowseParam", 0},
    {"WatchParam", 0},  {"BrowseScreen", 0}, {"WatchOption", -1},
};
}  // namespace

// The starting value comes from the row's default, which Ini_read_int then hands on as its
// fallback.
#define INI_REC(i) {INI_FILE, INI_WIN74, ini_rows[i].key, ini_rows[i].def}
Ini_record Ini_records[INI_RECORD_COUNT] = {
    INI_REC(0),  INI_REC(1),  INI_REC(2),  INI_REC(3),  INI_REC(4),  INI_REC(5),
    INI_REC(6),  INI_REC(7),  INI_REC(8),  INI_REC(9),  INI_REC(10), INI_REC(11),
    INI_REC(12), INI_REC(13), INI_REC(14), INI_REC(15), INI_REC(16), INI_REC(17),
    INI_REC(18), INI_REC(19), INI_REC(20), INI_REC(21), INI_REC(22),
};
#undef INI_REC

Shell_key_names Shell_keys;
bool Shell_settings_read = false;
// Filled by position: four flags, display x, y, w, h, then session x, y, w, h. The 99999 lands on
// session_y, as in the fallbacks of Read_shell_settings.
Shell_settings Shell_set = {0, 0, 0, 0, -99, -99, -99, -99, -99, 99999, -99, -99};

// Answers from the table because a read overwrites the value in Ini_records; an id outside the
// table gives 0.
int32_t Ini_record_default(int id) {
  return (id >= 0 && id < INI_RECORD_COUNT) ? ini_rows[id].def : 0;
}

// The fallback is the current value, not the table default: on a second read, a key that has gone
// keeps what was read before.
int32_t Ini_read_int(Ini_record& record) {
  record.value = Profile_get_int(record.file, record.section, record.key, record.value);
  return record.value;
}

int Ini_write_int(const Ini_record& record) {
  return Profile_write_int(record.file, record.section, record.key, record.value);
}

int32_t Ini_get_int(const char* key, int32_t def) {
  return Profile_get_int(INI_FILE, INI_WIN74, key, def);
}

int Ini_put_int(const char* key, int32_t value) {
  return Profile_write_int(INI_FILE, INI_WIN74, key, value);
}

void Read_shell_settings(int run_mode, int instance) {
  Shell_key_names& k = Shell_keys;
  // The 82's keys carry the instance alone; the 740's put "74" before it.
  const char* tag = run_mode == 82 ? "" : "74";
  // Instance 2 gives "xLCD742" for run mode 74 and "xLCD2" for 82. The names must be built before
  // the geometry reads at the end, which look them up.
  std::snprintf(k.lcd_x, sizeof k.lcd_x, "xLCD%s%d", tag, instance);
  std::snprintf(k.lcd_y, sizeof k.lcd_y, "yLCD%s%d", tag, instance);
  std::snprintf(k.lcd_w, sizeof k.lcd_w, "wLCD%s%d", tag, instance);
  std::snprintf(k.lcd_h, sizeof k.lcd_h, "hLCD%s%d", tag, instance);
  std::snprintf(k.session_x, sizeof k.session_x, "SessionX%s%d", tag, instance);
  std::snprintf(k.session_y, sizeof k.session_y, "SessionY%s%d", tag, instance);
  std::snprintf(k.session_w, sizeof k.session_w, "SessionW%s%d", tag, instance);
  std::snprintf(k.session_h, sizeof k.session_h, "SessionH%s%d", tag, instance);
  const char* model = run_mode == 82 ? "82" : "74";
  std::snprintf(k.lcd_class, sizeof k.lcd_class, "LCD%s", model);
  std::snprintf(k.session_class, sizeof k.session_class, "SESSION%s", model);
  Shell_set.simfex = Ini_get_int("SIMFEX", 0);
  Shell_set.session_win = Ini_get_int("SessionWin", 0);
  // The loops run over enum ranges with both ends included, so a new id placed inside a range is
  // read along with it.
  for (int i = INI_MON_OCTL; i <= INI_LANGUAGE; ++i) Ini_read_int(Ini_records[i]);
  // A reference, so the correction lands in the record itself: 14 stays, 15 or -1 becomes 0.
  int32_t& lang = Ini_records[INI_LANGUAGE].value;
  if (lang < 0 || lang > 14) lang = 0;
  for (int i = INI_ARROW_NAV; i <= INI_H640; ++i) Ini_read_int(Ini_records[i]);
  // Any non-zero number counts as on, so a stored -3 becomes 1.
  Ini_records[INI_TEND_RIGHT].value = Ini_records[INI_TEND_RIGHT].value != 0;
  Ini_records[INI_TEND_BOTTOM].value = Ini_records[INI_TEND_BOTTOM].value != 0;
  Ini_read_int(Ini_records[INI_LCD_STYLE]);
  // Keeps only whether a style is set; which one it is stays in the record.
  Shell_set.amx_display = Ini_records[INI_LCD_STYLE].value != 0;
  // The terminal records are taken as stored; the service terminal applies its own checks.
  for (int i = INI_BROWSE_PARAM; i <= INI_WATCH_OPTION; ++i) Ini_read_int(Ini_records[i]);
  Shell_set.short_alt_seq = Ini_get_int("ShortAltSeq", 0);
  Shell_set.lcd_x = Ini_get_int(k.lcd_x, -99);
  Shell_set.lcd_y = Ini_get_int(k.lcd_y, -99);
  Shell_set.lcd_w = Ini_get_int(k.lcd_w, -99);
  Shell_set.lcd_h = Ini_get_int(k.lcd_h, -99);
  Shell_set.session_x = Ini_get_int(k.session_x, -99);
  // The only geometry key whose fallback is not -99.
  Shell_set.session_y = Ini_get_int(k.session_y, 99999);
  Shell_set.session_w = Ini_get_int(k.session_w, -99);
  Shell_set.session_h = Ini_get_int(k.session_h, -99);
  Shell_settings_read = true;
}

// A value outside the range gives the default, not the nearest bound: "PresFormat" 5 gives 1, not
// 2. Nothing is kept, so each call asks the profile again.
static int32_t Ranged(const char* key, int32_t def, int32_t lo, int32_t hi) {
  int32_t v = Ini_get_int(key, def);
  return (v < lo || v > hi) ? def : v;
}
int32_t Ini_pres_format() { return Ranged("PresFormat", 1, 1, 2); }
int32_t Ini_temp_format() { return Ranged("TempFormat", 3, 3, 4); }
int32_t Ini_date_format() { return Ranged("DateFormat", 0, 0, 3); }
int32_t Ini_time_format() { return Ranged("TimeFormat", 0, 0, 1); }
