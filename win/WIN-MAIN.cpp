// Program entry's state and helpers: run mode from the command line, the main loop, the nested
// pump and the stop.
#include "kernel/TEXT-FIT.h"
#include "win/WIN-MAIN.h"
#include "win/WIN-BOARDS.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"
#include "Database/WIN-STATE.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"

char Shell_command_line[SHELL_CMDLINE_SIZE];
int Shell_instance = 0;

bool Shell_is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int Is_readsoftwaretime(const char* raw) {
  return raw && std::strncmp(raw, "readsoftwaretime", 16) == 0 ? 1 : 0;
}

void Shell_copy_command_line(const char* raw) {
  if (!raw) raw = "";
  while (Shell_is_blank(*raw)) raw++;
  std::snprintf(Shell_command_line, sizeof Shell_command_line, "%s", raw);
}

namespace {
// One or two decimal digits giving 0..9; advances p. -1 when not so.
int Read_small_number(const char*& p) {
  if (*p < '0' || *p > '9') return -1;
  int v = *p++ - '0';
  if (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
  return v <= 9 ? v : -1;
}
}  // namespace

int Parse_run_mode(char* line) {
  unit_type = 74;
  char* start = line;
  while (Shell_is_blank(*start)) start++;
  const char* p = start;
  if (std::strncmp(p, "82.", 3) != 0) return 0;
  p += 3;
  const int node = Read_small_number(p);
  if (node < 0 || *p != '.') return 0;
  p++;
  const int unit = Read_small_number(p);
  if (unit < 0 || *p != '.') return 0;
  p++;
  int conn = -1;
  switch (*p) {
    case 'L': conn = 0; break;
    case 'E': conn = 1; break;
    case 'F': conn = 2; break;
    case 'M': conn = 3; break;
    default: break;
  }
  if (*p) p++;
  if (*p == '.' && p[1] >= '0' && p[1] <= '9') {
    Shell_instance = p[1] - '0';
    p += 2;
  }
  if (conn < 0) return 0;
  unit_type = 82;
  this_unit_addr = static_cast<uint8_t>(node + 100);
  this_74_addr = static_cast<uint8_t>(unit);
  this_74_connport = static_cast<uint8_t>(conn);
  for (char* q = line; q < p; q++) *q = ' ';
  return 1;
}

int Take_db_path_word(char* line) {
  char* p = line;
  while (Shell_is_blank(*p)) p++;
  if (strncasecmp(p, "LOADDBPATH ", 11) != 0) return 0;
  char* path = p + 11;
  for (char* q = path; *q; q++)
    if (*q == '"') *q = ' ';
  while (*path == ' ') path++;
  char* end = std::strchr(path, ';');
  if (end) *end = 0;
  // The path as given, without trailing blanks.
  char given[DB_PATH_SIZE];
  std::snprintf(given, sizeof given, "%s", path);
  for (size_t n = std::strlen(given); n > 0 && Shell_is_blank(given[n - 1]); n--) given[n - 1] = 0;
  char folder[DB_PATH_SIZE];
  bool ok;
  if (std::strstr(given, ".S74") || std::strstr(given, ".s74")) {
    // A state file: its folder, which need not exist yet.
    char* sep = std::strrchr(given, '\\');
    char* slash = std::strrchr(given, '/');
    if (!sep || (slash && slash > sep)) sep = slash;
    if (sep) sep[1] = 0; else given[0] = 0;
    ok = Db_folder_path(folder, nullptr, given[0] ? given : ".") == 1;
  } else {
    ok = Db_folder_path(folder, nullptr, given) == 1 && Db_folder_exists(folder) == 1;
  }
  std::snprintf(szDbPath, sizeof szDbPath, "%s", ok ? folder : "./");
  return 1;
}

char Device_file_folder[DEVICE_FOLDER_SIZE] = "/edf/";

void Set_device_file_folder() { std::snprintf(Device_file_folder, sizeof Device_file_folder, "%s", "/edf/"); }

namespace {
void Run_ready_queue() {
  Run_pending_tasks();  // a refused run is retried after the next message
}
}  // namespace

int Run_main_loop() {
  int exit_code = 0;
  Run_ready_queue();
  while (Port_get_message(&exit_code)) Run_ready_queue();
  Port_loop_shutdown();
  return exit_code;
}

namespace {
// Writes a value straight into a parameter's storage (no write action, nothing distributed),
// in the element's width, low byte first.
void Put_storage(int pnum, int32_t value) {
  const int pidx = Db_pidx(pnum);
  if (pidx < 0) return;
  uint8_t* p = Db_storage(pidx);
  const int n = Parm_defs[pidx].elem_size < 4 ? Parm_defs[pidx].elem_size : 4;
  for (int i = 0; i < n; i++) p[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}
}  // namespace

void Apply_display_formats() {
  Put_storage(syst_mmiunits_pres, Ini_pres_format());
  Put_storage(syst_mmiunits_temp, Ini_temp_format());
  Put_storage(syst_mmiunits_date, Ini_date_format());
  Put_storage(syst_mmiunits_time, Ini_time_format());
  Gl_putval(Ini_records[INI_ARROW_NAV].value, syst_arrow_nav);
  Gl_putval(Ini_records[INI_ENTER_NAV].value, syst_enter_nav);
}

int Shell_shutdown() {
  // Tell the other side that this unit leaves: from MMIT to DBIF.
  if (unit_type == 82)
    Gateway_send_msg(FC_UNIT_LEAVES, nullptr, MMIT, DBIF, 0);
  else
    Send_to_user_connections(FC_UNIT_LEAVES, nullptr, 0xFFFF, MMIT, DBIF);
  // The open board views close; their settings keys stay, so they open again at the next start.
  Board_views_stop();
  // The history keeps every sample taken so far (the database itself is not saved).
  if (unit_type == 74) Hist_save_at_stop();
  Port_post_quit(0);
  return 0;
}

void Print_run_mode() {
  if (unit_type == 82)
    Session_printf("Run mode 82: node %d, unit %d, connection %c\n", int(this_unit_addr) - 100, int(this_74_addr),
                   "LEFM"[this_74_connport & 3]);
  else
    Session_printf("Run mode 74\n");
}

std::string Window_title_text() {
  if (!Msg_db_started) return Win_display_title();
  char store[DB_MAX_ELEM_SIZE + 1] = "", unit[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(store, syst_store_name);
  Db_gets(unit, syst_vqc74_name);
  const int n = unit_type == 82 ? int(this_74_addr) : 0;
  char title[51];
  if (store[0] && unit[0]) Fit_format(title, sizeof title, "%s, %s", store, unit);
  else if (store[0]) Fit_format(title, sizeof title, "%s, Unit %d", store, n);
  else if (unit[0]) Fit_format(title, sizeof title, "Win 740, %s", unit);
  else std::snprintf(title, sizeof title, "Win 740, Unit %d", n);
  return title;
}

void Set_window_title() {
  if (!Msg_db_started) return;
  Win_set_titles(Window_title_text().c_str(), nullptr);
}
