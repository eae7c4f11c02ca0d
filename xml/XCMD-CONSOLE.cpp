// Diagnostic console actions: view_bdoutput (a small command console whose answers come back as
// text), bd_commands (test alarms) and clear_bdcmd (the clear functions of the service terminal).
//
// The console's files are those of the data folder: a name that is absolute or climbs out of it
// is refused, and so are the files that hold the controller's codes (the settings file, the
// database image, state and parameter files), since no code leaves the controller in a reply, and
// the files the web pages give the supervisor only (the system report, the session logs).
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "alarms/ALARMS.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "port/WIN-SESSION.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"

using xml_handler::fail;

namespace {
const uint16_t view_slots[] = {7, Kw::function, Kw::arg1, Kw::arg2, Kw::arg3, Kw::arg4, Kw::arg5, Kw::arg6};
const uint16_t command_slots[] = {4, Kw::acct, Kw::auth, Kw::index, Kw::arg1};

// ---- Console text and settings --------------------------------------------------------------------
constexpr int Console_size = 20000;
char console_text[Console_size + 1];
int console_len = 0;
int browse_target = 4972;
int browse_width = 132;

void out(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void out(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  console_len = Append_format_v(console_text, Console_size + 1, console_len, fmt, ap);
  va_end(ap);
}

const char help_text[] =
    "BROW pnum           - brow param, arg1-3 dims - BROW 4972 or BROW 24 (dims not ready yet)\n"
    "BROW 1 [options]    - brow memory arg1-6 dims - BROW 1 (dims & options not ready yet)\n"
    "DIRB [wildcard(s)]  - dir listing, BootVol    - DIRB *.asr\n"
    "DURU [wildcard(s)]  - dir listing, UserVol    - DIRB *.ed?;*.ls?\n"
    "HELP                - available commands      - HELP\n"
    "READB fname [start] - read Boot file          - READB viewout0.asr\n"
    "READU fname [start] - read User file          - READB device.ls3 40000\n"
    "VIEW                - show View Output        - VIEW  (VIEW is default if no command)\n"
    "VER                 - show software version   - VER\n"
    "WID [n]             - view/set max BROW width - BROW 40 (default is 132)\n"
    "\n";

// Files of the data folder the console never shows (the action needs no log-in): those whose bytes
// carry the controller's codes (the settings file, the database image, state files, parameter
// files, the backup and the staged database, files half written), and those the web pages keep
// for the supervisor: the system report ("/html/report.txt") and the session logs (the session
// window). Names are compared without regard to case, as the file layer finds them.
constexpr const char* Kept_files[] = {
    "VQA82.INI;VQA82.INI.tmp;WIN74.RAM;*.S74;*.p74;*.b74;*.l74;*.~tmp",
    "report.txt",
    SESSION_LOG_74,
    SESSION_LOG_82,
};

const char* base_name(const char* path) {
  const char* b = path;
  for (const char* p = path; *p; p++)
    if (*p == '/' || *p == '\\') b = p + 1;
  return b;
}

// A console file name: relative, inside the data folder, not one of the kept files.
bool console_file_ok(const char* name) {
  if (!name[0] || name[0] == '/' || name[0] == '\\' || (name[0] && name[1] == ':')) return false;
  if (Fs_path_escapes(name)) return false;
  for (const char* kept : Kept_files)
    if (Match_wildcard(kept, base_name(name)) == 0) return false;
  return true;
}

// ---- Directory listing -------------------------------------------------------------------------
struct Listing {
  const char* pattern;
  int entries = 0;
  long bytes = 0;
};
constexpr int Listing_max_entries = 482, Listing_max_level = 5;

void list_dir(Listing& l, const char* dir, int level) {
  Fs_dir* d = Fs_opendir(dir[0] ? dir : "/");
  if (!d) return;
  char date[FORMAT_DATE_TIME_MAX];
  while (const char* name = Fs_readdir(d)) {
    if (l.entries >= Listing_max_entries || console_len >= Console_size) break;
    if (!std::strcmp(name, ".") || !std::strcmp(name, "..")) continue;
    char path[600];
    // An entry whose path does not fit is left out: a cut path would name another file or folder.
    if (std::snprintf(path, sizeof path, "%s%s%s", dir, dir[0] ? "/" : "", name) >= int(sizeof path)) continue;
    uint32_t when = 0;
    long size = 0;
    const unsigned mode = Fs_stat(path, &when, &size);
    Clock_rec rec{};
    Secs_to_clock(&rec, when);
    Format_date_time(date, &rec, 15, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
    const bool folder = (mode & 0x4000) != 0;
    if (Match_wildcard(l.pattern, name) == 0) {
      l.entries++;
      for (int k = 0; k < level; k++) out(">");
      const int w = 17 - level;
      out("%-*.*s", w, w, name);
      if (folder) {
        const char* state = level + 1 > Listing_max_level ? "<DIR ...>" : "<DIR>    ";
        if (level + 1 <= Listing_max_level) {
          Fs_dir* probe = Fs_opendir(path);
          if (!probe) state = "<DIR ERR>";
          else Fs_closedir(probe);
        }
        out("%s%-.14s\n", state, date);
      } else {
        l.bytes += size;
        out("%8ld %-.14s\n", size, date);
      }
    }
    if (folder && level + 1 <= Listing_max_level) list_dir(l, path, level + 1);
  }
  Fs_closedir(d);
}

void dir_command(const char* pattern) {
  const char* folder = Fs_data_dir();
  const char sep = std::strchr(folder, '/') ? '/' : '\\';
  const size_t n = std::strlen(folder);
  out("Directory of %s%s%s\n", folder, (n && folder[n - 1] == sep) ? "" : (sep == '/' ? "/" : "\\"), pattern);
  Fs_dir* top = Fs_opendir("/");
  if (!top) {
    out("*** Error opening directory ***");
    return;
  }
  Fs_closedir(top);
  // The summary line stands second: room is kept for it and filled after the walk.
  const int summary = console_len;
  out("%-41s", "");
  Listing l{pattern};
  list_dir(l, "", 0);
  char line[64];
  char text[48];
  std::snprintf(text, sizeof text, "%d file%s;  %ld bytes", l.entries, l.entries == 1 ? "" : "s", l.bytes);
  std::snprintf(line, sizeof line, "%-40.40s\n", text);
  if (summary + 41 <= Console_size) std::memcpy(console_text + summary, line, 41);
  out("\n");
}

// ---- File dump -----------------------------------------------------------------------------------
void read_command(const char* name, long start) {
  const char* folder = Fs_data_dir();
  const char sep = std::strchr(folder, '/') ? '/' : '\\';
  const size_t n = std::strlen(folder);
  out("%s%s%s, starting at %ld\n", folder, (n && folder[n - 1] == sep) ? "" : (sep == '/' ? "/" : "\\"), name, start);
  Fs_handle h = console_file_ok(name) ? Fs_open(name, FS_O_RDONLY | FS_O_BINARY) : -1;
  if (h == -1) {
    out("** Error opening file **");
    return;
  }
  const long size = Fs_file_size(name);
  if (start < 0 || (start > 0 && (start > size || Fs_lseek(h, start, 0) != start))) {
    Fs_close(h);
    out("** Error seeking start byte **");
    return;
  }
  const int room = Console_size - console_len;
  const int got = room > 0 ? Fs_read(h, console_text + console_len, room) : 0;
  Fs_close(h);
  if (got < 0) {
    out("** Error reading file **");
    return;
  }
  console_len += got;
  console_text[console_len] = 0;
}

// ---- Command line ---------------------------------------------------------------------------------
constexpr int Max_words = 15;
int split_words(char* line, char** words) {
  int n = 0;
  char* p = line;
  while (*p && n < Max_words) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') p++;
    if (!*p) break;
    words[n++] = p;
    while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') p++;
    if (*p) *p++ = 0;
  }
  return n;
}

// Word i as a whole number; 0 when it is missing or no number.
long word_number(int count, char** words, int i) {
  int32_t v = 0;
  return i < count && Xval_parse_int(words[i], &v) ? v : 0;
}

void run_command(char* line) {
  char* words[Max_words];
  const int count = split_words(line, words);
  char* cmd = words[0];
  for (char* p = cmd; *p; p++) *p = char(std::toupper(static_cast<unsigned char>(*p)));
  if (!std::strcmp(cmd, "HELP")) {
    out("%s", help_text);
  } else if (!std::strcmp(cmd, "BROW")) {
    const long v = word_number(count, words, 1);
    if (v > 0 && (v <= 21 || Db_pidx(int(v)) >= 0)) browse_target = int(v);
    char dump[Console_size + 1];
    Xml_upper.dump_db_param(dump, sizeof dump, "Browse param", browse_target, 500, browse_width);
    out("%s", dump);
  } else if (!std::strcmp(cmd, "DIRB") || !std::strcmp(cmd, "DIRU")) {
    dir_command(count > 1 ? words[1] : "*");
  } else if (!std::strcmp(cmd, "READB") || !std::strcmp(cmd, "READU")) {
    read_command(count > 1 ? words[1] : "", word_number(count, words, 2));
  } else if (!std::strcmp(cmd, "VER")) {
    out("VERSION: %s\n", this_compile_ver.text);
  } else if (!std::strcmp(cmd, "WID")) {
    long v = word_number(count, words, 1);
    if (v != 0) browse_width = int(v < 40 ? 40 : v > 20000 ? 20000 : v);
    out("max width for BROW is %d\n", browse_width);
  } else {
    out("Bad command: %s\nEnter HELP to show available commands\n", cmd);
  }
}

// Lets the tasks and timers that the passes woke run, without holding the request for wall time.
void let_tasks_run() { Pump_messages(); }
}  // namespace

int view_bdoutput(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, view_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  char line[201] = "";
  if (Xml_node* f = Xml_find_child(root, "function")) std::snprintf(line, sizeof line, "%s", f->txt);
  const char* p = line;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') p++;
  const bool view = !*p || (Compare_nocase_n(p, "VIEW", 4) == 0 && (p[4] == 0 || p[4] == ' '));
  console_len = 0;
  console_text[0] = 0;
  if (view) out("%s", Xml_upper.view_output());
  else run_command(line);
  // The text goes out in UTF-8 (three bytes at most for each of its characters).
  static char reply[3 * Console_size + 1];
  std::memcpy(reply, console_text, size_t(console_len) + 1);
  int n = Convert_to_utf8(reply, int(std::strlen(reply)), int(sizeof reply), 3);
  if (n >= 0) reply[n] = 0;
  if (!Xml_add_children(root, 1, "text", 2, reply)) return fail(7);
  return 1;
}

int bd_commands(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, command_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_request_user(root, slots, XML_USER_CODE, XML_ROW_SUPERVISOR)) return 0;
  const long index = Xml_slot_long(slots, Kw::index);
  long repeat = Xml_slot_long(slots, Kw::arg1);
  if (repeat > 50) repeat = 50;
  switch (index) {
    case 1:
    case 2:
      return 0;
    case 3:
      for (long k = 1; k <= repeat; k++) {
        Alarm_post(72, 0, 0, 0, 1);
        Alarm_post(72, 0, 0, 0, 0);
        if (k % 5 == 0) let_tasks_run();
      }
      break;
    case 4: {
      if (Db_getval(acfg_cursor) == 0) {
        if (!Xml_set_attrs(root, 1, "message", 2, "Complex Alarm Not Configured")) return fail(7);
        break;
      }
      const int32_t count = Db_getval(acfg_time_count, 1), trip = Db_getval(acfg_trip_timer, 1);
      Db_putval(0, acfg_time_count, 1);
      Db_putval(0, acfg_trip_timer, 1);
      const int n = Db_getval(acfg_lookup, 1), a = Db_getval(acfg_arg1, 1), b = Db_getval(acfg_arg2, 1),
                c = Db_getval(acfg_arg3, 1);
      const double setpoint = Db_getfval(acfg_setpoint, 1);
      for (long k = 1; k <= repeat; k++) {
        Alarm_check_value(n, a, b, c, setpoint + 1.0);
        Alarm_check_value(n, a, b, c, setpoint - 1.0);
        if (k % 5 == 0) let_tasks_run();
      }
      Db_putval(count, acfg_time_count, 1);
      Db_putval(trip, acfg_trip_timer, 1);
      break;
    }
    case 5:
      Sflash_delete_unsupported();
      break;
    default:
      break;
  }
  return 1;
}

int clear_bdcmd(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, command_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_request_user(root, slots, XML_USER_CODE, XML_ROW_SUPERVISOR)) return 0;
  auto command = [](const char* word) { Gl_puts(word, dbsy_simple_global_command); };
  switch (Xml_slot_long(slots, Kw::index)) {
    case 1: Xml_upper.clear_view_output(); break;
    case 2: command("DBINIT erro_"); break;
    case 3: command("DBINIT erro_latest_"); break;
    case 4: Request_clear_database(); break;
    case 5: command("DBINIT rese_"); break;
    case 6: command("DBINIT info_"); break;
    case 7:
      command("DBINIT comm_modem_cur");
      command("DBINIT comm_modem_msg");
      break;
    case 8:
      command("CLEARAUDITTRAIL");
      Show_notice(FPH_Audit_Trail_Cleared, "", "");
      break;
    case 11: command("CLEARWATCHDOG"); break;
    default: break;
  }
  return 1;
}
