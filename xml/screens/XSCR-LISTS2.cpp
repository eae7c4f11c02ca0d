// Special lists of records kept elsewhere and the commands on them: the audit trail of changes, the
// device-file directory with its revisions, the installed device descriptions with their show flags
// and the reset commands of an energy meter. A command line is a line with an enter function and
// the value " ": the client shows it as a button and the enter function carries out the command.
#include <cstdio>
#include <cstring>

#include "Database/AUDIT.h"
#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int Audit_lines_max = 396;   // lines of the audit list
constexpr int Audit_full_entries = 101;  // lines after which an entry shows its first line only
constexpr int Device_dir_conn = 1;     // the listing of the program's own connection

// A command line: label, value " ", its enter function, refresh 1.
void lists2_command_line(Line_record* lines, int* i, const Menu_table* table, const char* label, uint16_t put,
                         uint16_t over, int32_t* ctx, uint32_t auth) {
  Add_menu_line(lines, (*i)++, table, label, " ", "", put, IT_NONE, 0, 0, 0, 0, 0, over, 1, 1, 0, 0.0, 0, 0, 0, ctx, 0,
                auth);
}

int count_of(int pnum, int max, int index = 0) {
  const int32_t n = index ? Db_getval(pnum, index) : Db_getval(pnum);
  if (Db_last_status != AOK || n < 0) return 0;
  return n > max ? max : n;
}
}  // namespace

// Type 509: the audit trail from the record the view starts at, newest first, each record's text
// lines (the first at indent 0, the others at indent 1).
int Build_audit_trail_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int start = Audit_first_shown();
  int stop = 0, e = start;
  if (!Db_getval(audt_view_top)) {
    stop = start;
    Audit_page_forward(&e);
  }
  int i = 0;
  while (e != 0 && i < Audit_lines_max) {
    const int rows = Format_audit_line(e, 0) - 1;
    if (rows <= 0 || (stop != 0 && e == stop)) break;
    const int shown = i >= Audit_full_entries ? 1 : rows;
    for (int r = 0; r < shown && i < Audit_lines_max; ++r)
      Add_menu_line(lines, i++, table, Audit_view_rows[r], " ", "", EF_NONE, IT_NONE, 0, 0, 0, audt_blocks, 0, 1, 0, 0,
                    0, 0.0, 0, 0, r == 0 ? 0 : 1, ctx, 0, 0);
    e = Audit_prev(e);
  }
  return i;
}

namespace {
// The directory listing of the web directory (web 1) or of the device files (0), each file with its
// date (device files also with revision and beta mark) and the choice that deletes it.
int files_list(const Menu_table* table, int32_t* ctx, Line_record* lines, uint8_t web) {
  if (web) get_web_dir_info();
  else get_dir_info(0);
  const int n = count_of(octl_dir_result_num, 9999, Device_dir_conn);
  if (n == 0) return 0;
  int i = 0;
  char head[80], files[40];
  std::snprintf(files, sizeof files, "%s (%d)", Get_phrase(FPH_Files), n);
  if (web) std::snprintf(head, sizeof head, "%-15.15s %-20.20s", files, Get_phrase(FPH_Date));
  else std::snprintf(head, sizeof head, "%-17.17s %-20.20s  %s", files, Get_phrase(FPH_Date), Get_phrase(FPH_Version));
  Add_menu_line(lines, i++, table, head, " ", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0, ctx, 0,
                Auth_schedules);
  for (int j = 1; j <= n && i < Scr_lines_max; ++j) {
    char name[DB_MAX_ELEM_SIZE + 1] = "", ver[DB_MAX_ELEM_SIZE + 1] = "", date[FORMAT_DATE_TIME_MAX] = " ";
    Db_gets(name, octl_dir_result, j, Device_dir_conn);
    Read_edf_file_revision(name, web);
    const uint32_t t = uint32_t(Db_getval(octl_dir_result_date, j, Device_dir_conn));
    if (t != 0) {
      Clock_rec rec;
      std::memset(&rec, 0, sizeof rec);
      Local_secs_to_clock(t, &rec);
      Format_date_time(date, &rec, 20, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
    }
    char label[100];
    if (web) {
      std::snprintf(label, sizeof label, "%-15.15s %-20.20s", name, date);
    } else {
      Db_gets(ver, octl_dir_result_ver, j, Device_dir_conn);
      const bool beta = Db_getval(octl_dir_result_beta, j, Device_dir_conn) != 0;
      std::snprintf(label, sizeof label, "%-17.17s %-20.20s  %-8.8s %s", name, date, ver,
                    beta ? Get_phrase(FPH_Beta) : " ");
    }
    Add_menu_line(lines, i++, table, label, " ", "", web ? EF_Line_delete_html_file : EF_Line_delete_device_file,
                  IT_NONE, LIS_KEEP_DELETE, 0, 4, 0, 0, uint16_t(j), 1, 1, 0, 0.0, 0, 255, 0, ctx, 0, Auth_schedules);
  }
  return i;
}
}  // namespace

// Type 590: the web directory, each file with its date and the choice that deletes it.
int Build_internet_files_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return files_list(table, ctx, lines, 1);
}

// Type 591: the device-file directory, each file with its date, revision and beta mark.
int Build_device_files_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return files_list(table, ctx, lines, 0);
}

// Type 592: the clear command of a file-parser error, then (when descriptions are installed) the
// select and deselect commands, the command that shows the descriptions in use, the choice of
// scanned descriptions only and each description's show flag.
int Build_device_management_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int i = 0;
  if (Db_getval(syst_file_err, 1) != 0)
    lists2_command_line(lines, &i, table, Get_phrase(FPH_Clear_file_parser_error), EF_Line_clear_file_error, 0, ctx,
                        Auth_schedules);
  const int n = count_of(octl_generic_devlist_num, DEV_LIST_MAX);
  if (n == 0) return i;
  lists2_command_line(lines, &i, table, Get_phrase(FPH_Press_to_select_all), EF_Line_show_all_devices, 1, ctx,
                      Auth_schedules);
  lists2_command_line(lines, &i, table, Get_phrase(FPH_Press_to_deselect_all), EF_Line_put_all_devices_shown, 0, ctx,
                      Auth_schedules);
  // Only the descriptions that some node uses shown; and whether the controller lists offer only the
  // descriptions the scan found.
  lists2_command_line(lines, &i, table, Get_phrase(FPH_P0817), EF_Line_show_used_devices, 0, ctx, Auth_schedules);
  const int32_t scanned = Db_getval(syst_show_scanned_list) ? 1 : 0;
  Add_menu_line(lines, i++, table, Get_phrase(FPH_Scanned), Get_list_phrase(LIS_NO_YES, scanned), "", EF_Line_put_value,
                IT_NONE, LIS_NO_YES, 0, 4, syst_show_scanned_list, 0, 0, 1, 1, scanned, 0.0, 0, 1, 0, ctx, 0,
                Auth_schedules);
  for (int j = 1; j <= n && i < Scr_lines_max; ++j) {
    // The label holds the cut name, a blank and the whole identifier.
    char name[DB_MAX_ELEM_SIZE + 1] = "", id[DB_MAX_ELEM_SIZE + 1] = "", label[20 + 1 + sizeof id];
    Db_gets(name, octl_generic_devlist_name, j);
    Db_gets(id, octl_generic_devlist_id, j);
    std::snprintf(label, sizeof label, "%-20.20s %s", name, id);
    const int32_t shown = Db_getval(octl_generic_devlist_show, j);
    Add_menu_line(lines, i++, table, label, Get_list_phrase(LIS_DISABLED_ENABLED, shown), "", EF_Line_put_devlist_shown,
                  IT_NONE, LIS_DISABLED_ENABLED, 0, 4, octl_generic_devlist_show, 0, uint16_t(j), 1, 0, shown, 0.0, 0,
                  255, 0, ctx, 0, Auth_schedules);
  }
  return i;
}

// Type 603: the reset commands of the selected energy meter; a meter of kind 5 takes the meter,
// hours and peak resets as meter commands, the others reset their kWh counter and peak value.
int Build_meter_service_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  if (!ctx || ctx[DK_EM] < 1) return 0;
  int i = 0;
  if (Db_getval(emon_is_an_emon, int(ctx[DK_EM])) == 5) {
    lists2_command_line(lines, &i, table, Get_phrase(FPH_Press_to_reset_meter), EF_Line_meter_command, 1, ctx,
                        Auth_points);
    lists2_command_line(lines, &i, table, Get_phrase(FPH_Press_to_reset_hours), EF_Line_meter_command, 2, ctx,
                        Auth_points);
    lists2_command_line(lines, &i, table, Get_phrase(FPH_Press_to_reset_peak_kW_value), EF_Line_meter_command, 3, ctx,
                        Auth_points);
  } else {
    lists2_command_line(lines, &i, table, Get_phrase(FPH_Press_to_reset_kWh_counter), EF_Line_reset_meter_kwh, 0, ctx,
                        Auth_points);
    lists2_command_line(lines, &i, table, Get_phrase(FPH_Press_to_reset_peak_kW_value), EF_Line_reset_meter_peak, 0,
                        ctx, Auth_points);
  }
  return i;
}

// The show flag of every installed description: set by the select command (over 1), cleared by the
// deselect command (over 0).
void Line_put_all_devices_shown(Line_record* line) {
  const int n = count_of(octl_generic_devlist_num, DEV_LIST_MAX);
  for (int j = 1; j <= n; ++j) {
    const int rc = Scr_putval(line->over ? 1 : 0, octl_generic_devlist_show, j);
    if (rc != AOK && rc != AOKDON) {
      Line_set_result(line, rc);
      return;
    }
  }
}

// Shows every installed description (the show flag of each entry set).
void Line_show_all_devices(Line_record* line) {
  Line_record all = *line;
  all.over = 1;
  Line_put_all_devices_shown(&all);
}
