// Put functions of the system screens: the display formats, which the desktop settings file also
// keeps so that the next start shows the same units; clearing the communication logs; the display
// language and the offered languages; setting the clock; the yes/no popup and the run-always
// fields whose put runs on enter without an edit.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "alarms/ALARMS.h"
#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "port/WIN-INI.h"

namespace {


void Show_for_3s(const char* text) {
  Show_message(text);
  Set_message_timeout(3);
}

// ---- Clock -------------------------------------------------------------------------------------
// The clock question's keys: '1' the time before the fall-back, '2' the repeated hour after it,
// '3' cancels (no change record); other keys leave the box open.
uint8_t Set_clock_key(int key) {
  if (key != '1' && key != '2' && key != '3') return 0;
  Confirm_set_clock(key);
  audit_mode = key == '3' ? 0 : 3;
  erase_messagebox = 1;
  return 0;
}

// The typed time (seconds since 1970); a time within the repeated hour at the end of daylight
// saving time asks which of the two hours is meant.
void Set_system_time() {
  pending_system_time = uint32_t(Mmi_whole(Mmi_value_register));
  Clock_rec c{};
  Secs_to_clock(&c, pending_system_time);
  c.second = 0;
  if (In_fall_back_hour(&c)) {
    Message_box(-1, Set_clock_key, Get_phrase(MPH_TIME_falls_within_the), "");
    return;
  }
  Set_clock_key('1');
}

// ---- Languages ---------------------------------------------------------------------------------
const char* Lang_name(int lang) { return Get_list_phrase(LIS_LANGUAGE, lang); }
const char* Lang_short(int lang) { return Get_list_phrase(LIS_LANGUAGE_SHORT, lang); }

// The display language becomes lang: texts, device descriptions and the settings file follow.
void Set_display_language(int lang) {
  sram[HDR_LANGUAGE] = uint8_t(lang);
  Mmi_display_language = uint8_t(lang);
  text_display_group = lang_info[lang].group;
  Load_used_device_slots();
  char msg[128];
  std::snprintf(msg, sizeof msg, "%s: %s", Get_phrase(FPH_Display), Lang_name(lang));
  Show_for_3s(msg);
  Ini_put_int("Language", lang);
}

// Offered slot o holds language old_lang; the operator chose new_lang (15: none).
void Replace_offered_language(int old_lang, int new_lang) {
  if (new_lang == old_lang) return;
  if (new_lang != 15 && (new_lang < 0 || new_lang > 14 || Db_getval(syst_lang_enabl, new_lang + 1))) return;
  char msg[128] = "";
  if (old_lang < 15) {
    if (Gl_putval(0, syst_lang_enabl, old_lang + 1) != AOK) {
      std::snprintf(msg, sizeof msg, "%s: %s %s", Get_phrase(FPH_Denied), Lang_name(old_lang), Get_phrase(FPH_in_use));
      Show_for_3s(msg);
      return;
    }
    std::snprintf(msg, sizeof msg, "%s: %s", Get_phrase(FPH_Disabled), Lang_name(old_lang));
  }
  if (new_lang < 15 && Gl_putval(1, syst_lang_enabl, new_lang + 1) == AOK) {
    if (old_lang < 15)
      std::snprintf(msg, sizeof msg, "%s %s %s", Lang_short(old_lang), Get_phrase(FPH_replaced_by), Lang_short(new_lang));
    else
      std::snprintf(msg, sizeof msg, "%s: %s", Get_phrase(FPH_Enabled), Lang_name(new_lang));
  }
  if (msg[0]) Show_for_3s(msg);
}

// A language field: o 0 with no parameter the display language, o n the n-th offered language
// (its slot), and with a parameter that language's element of a per-language setting.
void Put_language() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  const int32_t v = Mmi_whole(Mmi_value_register);
  int lang = v;
  if (f->o != 0) {
    uint8_t offered[15];
    for (int l = 0; l < 15; ++l) offered[l] = uint8_t(Db_getval(syst_lang_enabl, l + 1));
    lang = Language_at(f->o - 1, offered, 1, 0);
  }
  if (f->p != 0) {
    if (lang >= 15) return;
    Gl_putval(v, f->p, LDIMLIST, cur_dim, lang + 1);
  } else if (f->o == 0) {
    if (v < 0 || v > 14 || Check_language(v) != v) return;
    Set_display_language(v);
  } else {
    Replace_offered_language(lang, v);
  }
  Raise_refresh(4);
  reget_audit_val = 0;
}

// Every element of the field's parameter takes the display language.
void Set_all_to_sram_language() {
  if (!global_v_fld || !global_v_fld->p) return;
  Gl_putval(Mmi_display_language, global_v_fld->p, ALL);
  Raise_refresh(4);
}

// ---- Dialogs -----------------------------------------------------------------------------------
void Go_to_pending_screen() {
  if (global_v_fld) global_v_fld->link = pending_screen_moi;
}

// Asks "Are you sure?" about the field's text in the yes/no popup.
void Popup_are_you_sure_dialog() {
  for (auto& line : list_view_lines) line[0] = '\0';
  Copy_text(list_view_lines[0], Mmi_value_register.text, 40);
  std::snprintf(list_view_lines[1], sizeof list_view_lines[1], "%s?", Get_phrase(FPH_Are_you_sure));
  Open_popup(Get_screen_record(SCN_99_0208), 0);
}

// "Yes": the popup closes; asked over the factory menu, the controller restarts.
void Handle_yes_for_yes_no_dialog() {
  const bool factory = Screen_code_of(current_screen.screen) == SCN_00_0012;
  Clear_edit_state();
  Close_popup();
  if (factory) Request_hardware_reset(0, 22);
}

// Fields whose put has nothing to do here (the run-always range markers among them).
void Show_usb_dlg() {}
void Run_always_aaa() {}
void Run_always_zzz() {}
void Clear_dynamic_float_graph() {}
void Set_point_list_type() {}
void Update_Application_Code() {}

// A communication timeout of at least a minute; field 8's also goes to element 15.
void Set_comm_timeout() {
  const Variable_field* f = global_v_fld;
  if (!f || !f->p) return;
  int32_t v = std::max<int32_t>(Mmi_whole(Mmi_value_register), 60);
  Gl_putval(v, f->p, int(f->o));
  if (f->o == 8) Gl_putval(v, f->p, 15);
}

// The history display's freeze switch: a live display freezes on a non-zero value, a frozen one
// runs live again; the display starts from its newest sample.
void Run_always_hist_snapshot() {
  if (Db_getval(hist_disp_sampling_realtime)) Gl_putval(0, hist_disp_sampling_realtime);
  else if (Mmi_whole(Mmi_edit_register) != 0) Gl_putval(1, hist_disp_sampling_realtime);
  Gl_putval(0, hist_disp_start_time);
  Raise_refresh(4);
}

void Run_always_scroll_audit_trail() {
  if (Mmi_void_fn fn = Mmi_code_function(PUF_Scroll_audit_trail)) fn();
}

// A calculated point 1..96 chosen on a list opens its detail screen; one without formula units
// moves on to its first setting.
void Run_always_set_calpt_screen() {
  const int32_t v = Mmi_whole(Mmi_value_register);
  if (v < 1 || v > 96) return;
  cur_dim[DK_CALPT] = v;
  if (global_v_fld) global_v_fld->link = uint16_t(SCN_11_0502);
  if (Db_getval(cal_formula_units, v) == 0) {
    Send_key_to_mmi(20);
    Send_key_to_mmi(25);
    Send_key_to_mmi(21);
  }
}


void Put_system_field() {
  if (Mmi_void_fn fn = Mmi_code_function(PUF_Put_mmi_fld)) fn();
}
// The chosen format goes to its key of the settings file, then into the field's parameter.
void Put_format(const char* key) {
  Ini_put_int(key, Mmi_whole(Mmi_value_register));
  Put_system_field();
}
void Put_pressure_format() { Put_format("PresFormat"); }
void Put_temperature_format() { Put_format("TempFormat"); }
void Put_date_format() { Put_format("DateFormat"); }
void Put_time_format() { Put_format("TimeFormat"); }

// Empties the alarm transmit log, the modem and serial logs and the modem's message lines.
void Clear_comm_logs() {
  Gl_putval(0, almi_count);
  Gl_putval(1, almi_cursor);
  for (int i = 1; i <= ALARM_TX_LOG_SIZE; ++i) {
    Gl_putval(0, almi_stat, i);
    Gl_putval(0, almi_secs, i);
  }
  Gl_putval(0, comi_count, ALL);
  Gl_putval(1, comi_cursor, ALL);
  Gl_putval(0, comi_stat, ALL, ALL);
  Gl_putval(0, comi_secs, ALL, ALL);
  Gl_putval(0, comm_modem_cur);
  Gl_puts(" ", comm_modem_msg);  // one text: the parameter has no dimension
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6536, Set_system_time),
    MMI_ROW(6538, Go_to_pending_screen),
    MMI_ROW(6539, Put_language),
    MMI_ROW(6540, Set_all_to_sram_language),
    MMI_ROW(6544, Popup_are_you_sure_dialog),
    MMI_ROW(6545, Handle_yes_for_yes_no_dialog),
    MMI_ROW(6546, Show_usb_dlg),
    MMI_ROW(6547, Run_always_aaa),
    MMI_ROW(6548, Run_always_hist_snapshot),
    MMI_ROW(6549, Run_always_scroll_audit_trail),
    MMI_ROW(6550, Run_always_set_calpt_screen),
    MMI_ROW(6551, Run_always_zzz),
    MMI_ROW(6760, Clear_dynamic_float_graph),
    MMI_ROW(6801, Set_comm_timeout),
    MMI_ROW(6807, Set_point_list_type),
    MMI_ROW(6955, Update_Application_Code),
    MMI_ROW(6745, Put_pressure_format), MMI_ROW(6746, Put_temperature_format),
    MMI_ROW(6747, Put_date_format),     MMI_ROW(6748, Put_time_format),
    MMI_ROW(6761, Clear_comm_logs),
};
}  // namespace

const Mmi_code_rows Puf_system_rows = {rows, sizeof rows / sizeof rows[0]};
