// The shell's settings file "VQA82.INI": the settings records of section "Win 74" and the keys the
// shell reads and writes by name. The file itself is handled by port/PORT-PROFILE.h.
#pragma once
#include <cstdint>

#include "port/PORT-PROFILE.h"

inline constexpr const char* INI_FILE = PROFILE_SHELL_FILE;
inline constexpr const char* INI_WIN74 = PROFILE_SHELL_SECTION;
inline constexpr const char* INI_SAVE_LOAD = "Save and Load";
inline constexpr const char* INI_OPTIONS = "74 Options";

// One setting: its value is the default until the record is read, and the current value after.
struct Ini_record {
  const char* file;
  const char* section;
  const char* key;
  int32_t value;
};

// The 23 records of section "Win 74", in record order (index = record number - 1).
enum Ini_record_id {
  INI_MON_OCTL,       // "MonOCTL" 0: trace the field-coded exchange with networked controllers
  INI_MON_READS,      // "MonReads" 1: trace database reads
  INI_MON_WRITES,     // "MonWrites" 1: trace database writes
  INI_MON_82LOAD,     // "Mon82Load" 0: trace block transfers of the gateway link
  INI_MON_GLPUT,      // "MonGlPut" 0: trace global puts received
  INI_PRINTF_SCRN,    // "PcPrintfScrn" 1: session output to the screen (standard output)
  INI_PRINTF_FILE,    // "PcPrintfFile" 0: session output to the log file
  INI_LANGUAGE,       // "Language" 0: display language 0..14 at start
  INI_ARROW_NAV,      // "ArrowNav" 1: copied to syst_arrow_nav after the kernel start
  INI_ENTER_NAV,      // "EnterNav" 1: copied to syst_enter_nav
  INI_MISC,           // "Misc" 0: read, unused
  INI_MON_LCD,        // "MonLcd" 0: trace the display cell metrics
  INI_TEND_RIGHT,     // "TendRight" 0: 0 or 1
  INI_TEND_BOTTOM,    // "TendBottom" 0: 0 or 1
  INI_W320,           // "w320" 0: font width, 320 x 240
  INI_H320,           // "h320" 10: font height, 320 x 240
  INI_W640,           // "w640" 0
  INI_H640,           // "h640" 20
  INI_LCD_STYLE,      // "LCDstyle" 0: 0 desktop drawing, 1, 2, 4 bitmap display modes
  INI_BROWSE_PARAM,   // "BrowseParam" 0: service terminal's browse parameter
  INI_WATCH_PARAM,    // "WatchParam" 0
  INI_BROWSE_SCREEN,  // "BrowseScreen" 0
  INI_WATCH_OPTION,   // "WatchOption" -1
  INI_RECORD_COUNT
};
extern Ini_record Ini_records[INI_RECORD_COUNT];

// The default of each record, as the table gives it (Ini_records starts with these values).
int32_t Ini_record_default(int id);

// Reads the record's key with the record's value as default, stores the result and returns it.
int32_t Ini_read_int(Ini_record& record);
// Writes the record's value as decimal text; 1 when written.
int Ini_write_int(const Ini_record& record);

// Keys read and written by name in section "Win 74".
int32_t Ini_get_int(const char* key, int32_t def);
int Ini_put_int(const char* key, int32_t value);

// Geometry key names and window class names, built by Read_shell_settings from the run mode and
// the instance digit: display window x, y, w, h and session window x, y, w, h.
struct Shell_key_names {
  char lcd_x[16], lcd_y[16], lcd_w[16], lcd_h[16];
  char session_x[16], session_y[16], session_w[16], session_h[16];
  char lcd_class[12], session_class[12];
};
extern Shell_key_names Shell_keys;

// Settings the shell keeps after Read_shell_settings.
struct Shell_settings {
  int32_t simfex;          // "SIMFEX" 0
  int32_t session_win;     // "SessionWin" 0
  int32_t short_alt_seq;   // "ShortAltSeq" 0
  int32_t amx_display;     // non-zero when "LCDstyle" selects a bitmap display mode
  int32_t lcd_x, lcd_y, lcd_w, lcd_h;              // -99 each by default
  int32_t session_x, session_y, session_w, session_h;  // -99, 99999, -99, -99
};
extern Shell_settings Shell_set;

// Reads the settings at start, in this order: key and class names, "SIMFEX" and "SessionWin",
// records 1-8 (a language outside 0..14 gives 0), records 11-18 (TendRight and TendBottom made 0
// or 1), "LCDstyle" and the bitmap-display flag, records
// 20-23, "ShortAltSeq", the eight geometry keys. Records 9 and 10 are read too.
// run_mode is 74 or 82; instance is the instance digit 0..9 of the command line.
void Read_shell_settings(int run_mode, int instance);
// True once Read_shell_settings has run.
extern bool Shell_settings_read;

// Display formats with their range rules: "PresFormat" 1..2 (else 1), "TempFormat" 3..4 (else 3),
// "DateFormat" 0..3 (else 0), "TimeFormat" 0..1 (else 0).
int32_t Ini_pres_format();
int32_t Ini_temp_format();
int32_t Ini_date_format();
int32_t Ini_time_format();
