// The program's composition: where a lower module must reach an upper one, the upper one's
// function is registered here, once, before anything runs. Every wire between the modules that does
// not follow the layer order is in this one list, from the bottom up, but for the operator task's
// own (set when it starts) and two that main sets for the program alone (program/main.cpp): the
// remote links' shell services with the build's software time, and the panel's log-on check.
#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "actions/ACTIONS.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-EXT.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-PICKER.h"
#include "port/PORT.h"
#include "port/WIN-SESSION.h"
#include "program/PROGRAM.h"
#include "remote/DDE-LINK.h"
#include "remote/REMOTE.h"
#include "service/SERVICE.h"
#include "win/WIN-CLIPBOARD.h"
#include "win/WIN-MAIN.h"
#include "xml/XML.h"

void Compose_program() {
  static bool composed = false;
  if (composed) return;
  composed = true;

  // port <- kernel: the main window's messages run the kernel timers.
  static const Port_wnd_steps wnd_steps = {Ktimer_reset_all, Ktimer_expire};
  Port_set_wnd_steps(&wnd_steps);
  // flash <- kernel: file times in the firmware's local time.
  Fs_set_local_clock(Utc_to_local, Local_to_utc);

  // kernel <- Database: the values the kernel's tasks read and write; each notice is a record of
  // the audit trail.
  Db_register_kernel_access();
  Set_notice_audit_hook(Audit_notice);
  // kernel, devices, Database <- alarms: alarms posted below the alarm module, the alarm state of
  // a board point, the alarm class by which an older image's alarm actions are converted.
  Alarm_post_hook = Alarm_post;
  Dev_point_alarm_state = Bdpt_device_status;
  Db_alarm_class_hook = Alarm_class_of;
  // alarms <- control: whether a rack's or a case's timed alarm override runs.
  Alarm_override_timer_hook = Refr_override_timer_running;
  // kernel <- control: the I/O network task's calculated points and point time-outs.
  Ioid_set_duties(Calpt_run_due, Io_point_timeout_check);
  Ioid_set_gn_params(Gn_param_of_address);
  // Database <- actions: the write actions and point-name builders by number; the formula repair
  // after an older image's formula upgrade.
  Act_register();
  // actions <- Mmi: the warning box of the actions that warn without refusing.
  Act_set_warning_box([](const char* text) { Message_box(10, nullptr, text, ""); });
  // actions <- Mmi: the reminder box that any digit key closes.
  Act_set_reminder_box([](unsigned phrase) { Message_box(-1, Msgbox_digit_key, Get_phrase(phrase), ""); });
  // actions <- win: the store and controller names title the display window.
  Act_set_window_title(Set_window_title);
  // actions <- Mmi: the pending dialog that a write of its clearing serial clears.
  Act_set_pending_dialog(&pending_dialog_snum);
  Db_formula_fixup_hook = Fix_octl_points;
  // kernel <- Mmi: the status line, message line and message timer are drawn on the display.
  Mmi_register_notice_hooks();
  // Database, kernel <- remote: global puts go to the other units; the gateway link; the links
  // close when the process ends.
  Db_global_put_hook = Global_put_queue;
  static const Kern_link_hooks link_hooks = {Global_put_flush, SendViaDDE, Dde_shutdown};
  Kern_set_link_hooks(&link_hooks);
  // history <- xml: the history queries' values and units in the units a request asks.
  static const Hq_unit_hooks hq_units = {Hist_value_to_float, Units_code_for_type};
  Hq_set_unit_hooks(&hq_units);
  // xml <- service, win: the session console, the system report and the state files of the
  // simulator page.
  Service_register_xml_services();
  Shell_register_xml_services();
  // http <- win: the shell's pages beside the panel.
  Shell_register_pages();
  // Mmi <- win: the clipboard of the text editor's cut, copy and paste keys.
  Mmi_clipboard = Mmi_clipboard_hooks{Copy_text_to_clipboard, Paste_text_from_clipboard};
  // Mmi <- port: the paste's error beep, sounded by the panel page.
  Mmi_error_beep_hook = Port_lcd_beep;
  // Mmi <- service: the service terminal's keys, pages and watch line.
  Service_register_terminal();
  // kernel <- win: the shell's orderly stop.
  Set_shutdown_hook(Shell_shutdown);
  // service <- win: LOGOFF stops with the warning of unsaved edits.
  Console_set_logoff(Shell_exit_with_save_warning);
  Session_set_console_encoder(Console_utf8_text);

  // The program's own: the task table and the start-up order SMON runs.
  Register_task_table();
  Set_smon_startup(Smon_startup, Smon_startup_gateway);
}

namespace {
// Runs the composition before main and before any test: the program library is linked whole into
// every program, so this object is never left out.
const bool composed_at_load = (Compose_program(), true);
}  // namespace
