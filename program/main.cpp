// Program entry of the desktop controller.
#include <cstdio>
#include <cstring>
#include <string>

#include "actions/ACTIONS.h"
#include "history/HISTORY.h"
#include "Mmi/MMI-EXT.h"
#include "program/PROGRAM.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "win/WIN-DEV.h"
#include "port/WIN-INI.h"
#include "win/WIN-LOGO.h"
#include "win/WIN-MAIN.h"
#include "win/WIN-SELFCHECK.h"
#include "http/HTTP.h"
#include "port/WIN-NET.h"
#include "port/WIN-SESSION.h"
#include "Database/WIN-STATE.h"
#include "xml/XSCR.h"
#include "remote/REMOTE.h"
#include "service/SERVICE.h"
#include "xml/XML.h"

namespace {
// Nobody answers questions at a stop signal: unsaved edits are only reported.
void Stop_on_signal() { Shell_exit_with_save_warning(0); }
// A log-on at the panel is checked under the same limits as the log-ins over XML; the panel's keys
// come from its page, so the check has no client address of its own. A match grants the log-in of
// that access word to the database's log-in action.
int Panel_logon_check(int32_t auth, int32_t acct) {
  char kept[sizeof Xml_client_address];
  std::memcpy(kept, Xml_client_address, sizeof kept);
  Xml_client_address[0] = '\0';
  Xml_user_request_start();
  int word = Login_lookup_auth_code(auth, acct);
  std::memcpy(Xml_client_address, kept, sizeof kept);
  Act_grant_log_in(word);
  return word;
}

}  // namespace

int main(int argc, char** argv) {
  // The modules are put together when the program loads; this call only makes that visible here.
  Compose_program();
  // The raw command line: the arguments joined by blanks.
  std::string raw;
  for (int i = 1; i < argc; i++) {
    if (i > 1) raw += ' ';
    raw += argv[i];
  }
  // The software time: seconds since 1970 (UTC) fixed at build time, printed and returned as the
  // exit status.
  if (Is_readsoftwaretime(raw.c_str())) {
    std::printf("%d\n", Software_time);
    std::fflush(stdout);
    return Software_time;
  }

  // SIGINT and SIGTERM stop the program in order (Shutdown_shell on the main thread); block them
  // before any other thread starts.
  Port_stop_on_signals(Stop_on_signal);

  Reset_help_cursors();
  Shell_copy_command_line(raw.c_str());
  Parse_run_mode(Shell_command_line);
  Session_settings_start(unit_type, Shell_instance);
  Print_run_mode();
  // The rest of the settings step: the device-file folder and the database folder of LOADDBPATH.
  Set_device_file_folder();
  Take_db_path_word(Shell_command_line);
  // Run mode 74: the database image saved by SAVERAM comes back, and a state file named by
  // "LOAD name" or a first word naming a .S74 file is taken off the command line for the database
  // start-up to load.
  Remove_stale_temp_files();
  Shell_layout_self_checks();
  Shell_state_startup(Shell_command_line);

  // The main window: its creation frees every kernel timer slot.
  Port_loop_init();
  // The display window's logo bitmaps (the pages are drawn in true colour).
  Load_logo_bitmaps(24);
  Clear_msg_statistics();

  // The remote links: the shell's services they call, then the link to the gateway (or front end).
  // A wire of the program alone (not of Compose_program): the software time is compiled into the
  // program only.
  Register_remote_services(Software_time);
  Dde_init(Shell_instance, Shell_set.simfex);

  // History file names and the flag that the history files are ready, before the kernel starts.
  Flash_files_init();
  // A wire of the program alone: the tests of the panel log on without the XML log-in limits.
  Mmi_logon_check = Panel_logon_check;
  // The firmware start-up runs inside this call (SMON's INITIALIZE). Nothing can show the display
  // before the console and the web server start: it is drawn once, as the start leaves it.
  Lcd_hold(true);
  Start_kernel();
  Apply_display_formats();
  Shell_open_board_views();
  // The display start-up takes the 640 x 480 colour panel where the style names none of the
  // panel's models; the setting then follows it. The desktop style (0) keeps its setting: it is
  // drawn from that panel's frames by the shell.
  if (Ini_records[INI_LCD_STYLE].value != 0 && Ini_records[INI_LCD_STYLE].value != lcd_model_setting) {
    Ini_records[INI_LCD_STYLE].value = lcd_model_setting;
    Ini_write_int(Ini_records[INI_LCD_STYLE]);
  }

  Lcd_hold(false);
  // The display window is shown: its title carries the store's and the controller's names.
  Set_window_title();

  // ---- Run the start-up command line / start the console reader -------------------------------
  // (What is left of Shell_command_line runs here as session commands.)
  Session_console_start(unit_type, Shell_instance, Shell_command_line);

  // ---- Start the web server ---------------------------------------------------------------------
  // (Port probe, then the web server with the XML interface.)
  Select_web_port();
  if (Xml_web_start()) {
    char address[64];
    Web_listen_address(address, sizeof address);
    // Without its whole web root the server has no pages to offer: it says so, and gives the
    // address of the XML interface only.
    const std::string problem = Web_root_problem();
    if (problem.empty())
      Session_printf("Web server: http://%s:%s/\n", address, Web_port_text);
    else
      Session_printf("Web server: no web pages: %s (the build's target simulator installs it beside the program; "
                     "./run.sh builds it). Only the XML interface answers, at http://%s:%s/html/xml.cgi\n",
                     problem.c_str(), address, Web_port_text);
    Web_print_default_code_notice();
  }
  // The desktop display style draws its characters in the host's fixed-pitch fonts.
  if (Desk_font_faces().empty())
    Session_printf("Display font: no fixed-pitch font in %s: the desktop display style (LCDstyle=0) draws no "
                   "characters. Install the Debian package fonts-dejavu-core.\n", Desk_font_folder());
  // The configuration screens' catalogue: each fault is printed to the diagnostic output.
  Scr_check_catalogue();
  // The network adapter's address (the configured one shows when set), and the host adapter's
  // address text the controller items report.
  Read_mac_address();
  Host_mac_text();

  const int exit_code = Run_main_loop();
  Exit_hook();
  std::fflush(nullptr);
  return exit_code;
}
