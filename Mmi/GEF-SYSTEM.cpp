// Get functions of the system-information, language and log-on screens: the software and hardware
// identification, the RAM disk, the language chooser, the clock being set and the codes typed to
// log on.
#include <cstdio>
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

extern int32_t view_code_entered;  // MMI-TASK.cpp: the code typed on the view-access screen

namespace {

using mmi_valreg::R;
int32_t Hw(int element) { return Db_getval(syst_740_hardware_info, element); }
void Text_printf(const char* fmt, unsigned v) { std::snprintf(R().text, MMI_TEXT_SIZE, fmt, v); }

// The database software version; the factory application shows an 'F' in place of the dot.
void Get_sram_version() {
  Copy_text(R().text, this_compile_ver.text, MMI_TEXT_SIZE - 1);
  if (Db_getval(syst_uconn_vals, 1, 1) < 0 && R().text[3] == '.') R().text[3] = 'F';
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_ramdisk_size() { Mmi_set_whole(R(), Hw(7)); }
// The used share of the RAM disk in percent.
void Get_ramdisk_used() {
  int32_t total = Hw(8);
  if (total == 0) {
    Mmi_set_whole(R(), 0);
    return;
  }
  float free_share = float(Hw(9)) / float(total);
  Mmi_set_whole(R(), int32_t(100.0f - free_share * 100.0f));
}
void Get_cpu_version() { Text_printf(Hw(10) == 1 ? "MPC5125 V1.%1d" : "MPC823 V1.%1d", unsigned(Hw(11))); }
void Get_sflash_details() {
  const char* fmt = "Unknown Device ID.. 0x%x";
  switch (Hw(12)) {
    case 32: fmt = "ST Device ID....... 0x%x"; break;
    case 152: fmt = "Toshiba Device ID.. 0x%x"; break;
    case 173: fmt = "Hynix Device ID....... 0x%x"; break;
    case 236: fmt = "Samsung Device ID.. 0x%x"; break;
  }
  Text_printf(fmt, unsigned(Hw(13)));
}
void Get_pflash_details() { Text_printf(Hw(14) == 1 ? "Spansion Device ID. 0x%x" : "Unknown Device ID.. 0x%x", unsigned(Hw(15))); }
void Get_editable_ip_address() {
  Get_mmi_fld();
  R().callback = Ip_address_edit_callback;
  Mmi_set_kind(R(), MMI_DECIMAL_DIGITS);
}

// The language of a language field: the display language for o 0 (an invalid one is reset to 0
// together with the image's language byte), else the o-th offered language (15: none).
int Field_language() {
  int o = global_v_fld ? global_v_fld->o : 0;
  if (o == 0) {
    if (Mmi_display_language > 14) {
      Mmi_display_language = 0;
      sram[HDR_LANGUAGE] = 0;
    }
    return Mmi_display_language;
  }
  uint8_t offered[15];
  for (int l = 0; l < 15; ++l) offered[l] = uint8_t(Db_getval(syst_lang_enabl, l + 1));
  return Language_at(o - 1, offered, 1, 0);
}
void Get_language() {
  int lang = Field_language();
  int p = global_v_fld ? global_v_fld->p : 0;
  if (p == 0) {
    Mmi_set_whole(R(), lang);
    R().max = 14;
  } else {
    Mmi_set_whole(R(), lang == 15 ? 0 : Db_getval(p, LDIMLIST, cur_dim, lang + 1));
    R().max = Db_text(2, p);
  }
  R().min = 0;
}
void Get_lang_title_or_err() {
  int lang = Field_language();
  int error = lang < 15 ? Db_call_at(syst_lang_error, lang + 1, 1, 1, [&](auto... w) { return Db_getval(syst_lang_error, w...); }) : 0;
  if (lang < 15 && error) std::snprintf(R().text, MMI_TEXT_SIZE, "(%.5s=%d)", Get_phrase(FPH_Error_1373), error);
  else std::snprintf(R().text, MMI_TEXT_SIZE, " %-.8s", Get_phrase(FPH_Language));
}
void Get_system_time() {
  Mmi_set_integer(R(), int32_t(pending_system_time));
  R().min = MMI_NO_MIN;
}
void Get_view_code_entered() {
  Mmi_set_integer(R(), view_code_entered);
  if (global_v_fld) global_v_fld->t = FT_HIDDEN;
}
// The access word of the logged-on user as level-account ("2-05"); nobody: an empty text.
void Get_auth_acct_level() {
  Get_mmi_fld();
  int32_t v = Mmi_whole(R());
  Mmi_set_kind(R(), MMI_TEXT);
  if (v) std::snprintf(R().text, MMI_TEXT_SIZE, "%d-%02d", (v >> 8) & 0xFF, v & 0xFF);
  else R().text[0] = '\0';
}

// ---- Modem and serial logs ------------------------------------------------------------------------
constexpr int COMM_LOG_SIZE = 1000;

// Whether the modem answered its set-up.
void Modem_detected() {
  int mode = Db_getval(comm_modem_mode);
  unsigned phrase = mode == 0 || mode == 11 || mode == 13 || mode == 14 ? 1806 : mode == 1 ? 2404 : 3894;
  Copy_text(R().text, Get_phrase(phrase), MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_TEXT);
}

// Line n of communication log channel 1 (modem) or 2 (serial port): date, time and the event; a
// code beyond the channel's list shows its first item ("Error"). Line 1 is the newest entry, as on
// the alarm transmit log, so that the log-count conditions and the lines agree.
void Comm_log_line(int channel, unsigned list, int last_code) {
  int n = Field_position(global_v_fld) - 1;
  int count = Db_getval(comi_count, channel);
  int s = Db_getval(comi_cursor, channel) - 1;
  if (s < 0) s = COMM_LOG_SIZE - 1;
  for (int step = 0; step < n && step < count; ++step) s = s == 0 ? COMM_LOG_SIZE - 1 : s - 1;
  uint32_t secs = uint32_t(Db_getval(comi_secs, channel, s + 1));
  char date[24], time[24];
  Format_alarm_date(date, secs, Db_getval(syst_mmiunits_date));
  Format_alarm_time(time, secs, Db_getval(syst_mmiunits_time));
  int code = Db_getval(comi_stat, channel, s + 1);
  if (code < 0 || code > last_code) code = 0;
  Fit_format(R().text, MMI_TEXT_SIZE, "%s %s  %s", date, time, Get_list_phrase(list, code));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_modem_log_str() { Comm_log_line(1, LIS_CHANNEL1_EVENT, 19); }
void Get_RS232_log_str() { Comm_log_line(2, LIS_CHANNEL2_EVENT, 6); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6041, Modem_detected), MMI_ROW(6042, Get_modem_log_str), MMI_ROW(6043, Get_RS232_log_str),
    MMI_ROW(5931, Get_sram_version),   MMI_ROW(5932, Get_ramdisk_size),        MMI_ROW(5933, Get_ramdisk_used),
    MMI_ROW(5934, Get_cpu_version),    MMI_ROW(5935, Get_sflash_details),      MMI_ROW(5936, Get_pflash_details),
    MMI_ROW(5937, Get_editable_ip_address), MMI_ROW(5938, Get_language),      MMI_ROW(5939, Get_lang_title_or_err),
    MMI_ROW(5940, Get_system_time),    MMI_ROW(5942, Get_view_code_entered),   MMI_ROW(5943, Get_auth_acct_level),
};
}  // namespace

const Mmi_code_rows Gef_system_rows = {rows, sizeof rows / sizeof rows[0]};
