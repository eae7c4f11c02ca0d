// File and simulator actions (delete_files, the state-file actions win_*, the simulated tasks and
// inputs sim_*), the site visualisation files, the system report read_report and the actions this
// system does not serve.
//
// Every action here changes files, the database as a whole, tasks or simulated inputs, so each
// needs a logged-in supervisor. Folders and file names from a request are taken inside the data
// folder: a drive, a part that climbs above the data folder or a file name with a folder in it is
// refused. Folders are shown to the client as they are written on disk, and a folder so named in
// a request stands for that folder of the data folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"

using xml_handler::fail;

int Viz_file_count = 0;

namespace {
const uint16_t file_slots[] = {6, Kw::acct, Kw::auth, Kw::filename, Kw::description, Kw::directory, Kw::type};
const uint16_t file_child_slots[] = {7, Kw::acct, Kw::auth, Kw::filename, Kw::directory, Kw::arg1, Kw::arg2, Kw::arg3};
const uint16_t state_slots[] = {5, Kw::acct, Kw::auth, Kw::filename, Kw::directory, Kw::description};
const uint16_t task_slots[] = {4, Kw::acct, Kw::auth, Kw::taskname, Kw::status};
const uint16_t sim_slots[] = {6, Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::ival, Kw::fval};

// The separator of a folder text: '/' when it holds one, else '\'.
char separator_of(const char* folder) { return std::strchr(folder, '/') ? '/' : '\\'; }

// folder + separator (unless it ends with one) into out.
void with_separator(char* out, size_t size, const char* folder) {
  const char sep = separator_of(folder);
  const size_t n = std::strlen(folder);
  std::snprintf(out, size, "%s%s", folder, (n && folder[n - 1] == sep) ? "" : (sep == '/' ? "/" : "\\"));
}

bool has_drive(const char* p) { return p[0] && p[1] == ':'; }

// A plain file name: not empty, no folder part, not "." or "..".
bool plain_name(const char* name) {
  return name[0] && !std::strchr(name, '/') && !std::strchr(name, '\\') && std::strcmp(name, ".") != 0 &&
         std::strcmp(name, "..") != 0 && !has_drive(name);
}

// The file-layer path of a request's folder and file name; false when either is refused.
bool request_path(char* out, size_t size, const char* folder, const char* name) {
  if (has_drive(folder) || !plain_name(name)) return false;
  char dir[300];
  with_separator(dir, sizeof dir, folder);
  if (std::snprintf(out, size, "%s%s", dir, name) >= int(size)) return false;
  return !Fs_path_escapes(out);
}

// A folder of the data folder as it is written on disk ("/home/.../run/"), "" when it cannot be
// found there.
std::string disk_folder(const char* folder) {
  char host[4096];
  if (Fs_host_path(folder, host, sizeof host) != 0) return "";
  char* real = realpath(host, nullptr);
  std::string out = real ? real : "";
  std::free(real);
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

// A folder of the data folder as a client is shown it: as it is written on disk.
std::string shown_folder(const char* folder) {
  const std::string disk = disk_folder(folder);
  return disk.empty() ? folder : disk;
}

// A folder a request names: the disk's name of a folder inside the data folder (as shown_folder
// gives it) stands for that folder; any other text is a folder of the data folder itself.
std::string requested_folder(const char* text) {
  const std::string root = disk_folder("/");
  const std::string t = text;
  if (!root.empty() && (t.compare(0, root.size(), root) == 0 || t + "/" == root)) {
    std::string folder = "/";
    if (t.size() > root.size()) folder.append(t, root.size(), std::string::npos);
    return folder;
  }
  return t;
}

uint32_t controller_now() {
  Clock_rec now{};
  Win_read_clock(&now);
  return Clock_to_secs(&now);
}

// ---- State files ---------------------------------------------------------------------------------
// Lists the state files of the folder under parent: the number of dbfile elements, -1 when one
// could not be added.
int State_file_list(Xml_node* parent, const char* folder) {
  Fs_dir* d = Fs_opendir(folder);
  if (!d) return 0;
  int count = 0;
  char dir[300];
  with_separator(dir, sizeof dir, folder);
  while (const char* entry = Fs_readdir(d)) {
    if (Match_wildcard("*.S74", entry) != 0) continue;
    char path[600];
    std::snprintf(path, sizeof path, "%s%s", dir, entry);
    Fs_handle h = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
    if (h == -1) continue;
    uint8_t head[47];
    const int got = Fs_read(h, head, sizeof head);
    Fs_close(h);
    if (got <= 0) continue;
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(head, 0, size_t(got < 31 ? got : 31)));
    if (!nul) continue;
    const int after = int(nul - head) + 1;
    if (got < after + 16) continue;
    const uint8_t* image = head + after;
    // The name as the state-file actions write it: base name of at most 8 characters and ".S74",
    // in small letters. A file with a longer name cannot be loaded and is not listed.
    char upper[300], name[16];
    std::snprintf(upper, sizeof upper, "%s", entry);
    To_upper(upper);
    Xml_upper.state_file_name(name, upper);
    if (!name[0]) continue;
    To_lower(name);
    Db_version v{};
    Decode_version_number(&v, -1, int32_t(uint32_t(image[4]) << 24 | uint32_t(image[5]) << 16 | image[6] << 8 | image[7]));
    const int hour = image[11];
    char year[8], month[8], day[8], hh[8], mm[8], description[Xml_text_max];
    std::snprintf(year, sizeof year, "%02d", image[10]);
    std::snprintf(month, sizeof month, "%02d", image[8]);
    std::snprintf(day, sizeof day, "%02d", image[9]);
    std::snprintf(hh, sizeof hh, "%02d", hour % 12 == 0 ? 12 : hour % 12);
    std::snprintf(mm, sizeof mm, "%02d", image[12]);
    std::snprintf(description, sizeof description, "%s", reinterpret_cast<const char*>(head));
    Xml_text_to_utf8(description);
    Xml_node* el = Xml_add_child(parent, "dbfile", 1);
    if (!el || !Xml_set_attrs(el, 9, "filename", 2, name, "version", 2, v.text, "year", 2, year, "month", 2, month,
                              "day", 2, day, "hour", 2, hh, "minute", 2, mm, "AmPm", 2, hour < 12 ? "AM" : "PM",
                              "description", 2, description)) {
      Fs_closedir(d);
      return -1;
    }
    count++;
  }
  Fs_closedir(d);
  return count;
}

// ---- Site visualisation files --------------------------------------------------------------------
// "site.viz" is entry 0, "site1.viz" to "site4.viz" entries 1 to 4; -1 for any other name.
int Viz_file_index(const char* name) {
  if (std::strcmp(name, "site.viz") == 0) return 0;
  if (Match_wildcard("site?.viz", name) != 0) return -1;
  for (const char* p = name; *p; p++)
    if (*p >= '1' && *p <= '4') return *p - '0';
  return -1;
}

// Registers a present visualisation file with the web pages; nothing to register here.
int Viz_register_file(const char*, int, int) { return 0; }

void Viz_register_files() {
  if (Viz_file_count == 0) return;
  for (int e = 1; e <= 5; e++) {
    if (!Db_getval(web_viz_file_enable, e)) continue;
    char name[24];
    if (e == 1) std::snprintf(name, sizeof name, "site.viz");
    else std::snprintf(name, sizeof name, "site%1d.viz", e - 1);
    Viz_register_file(name, e, 0);
  }
}
}  // namespace

void Viz_state_init() {
  Viz_file_count = 0;
  for (int e = 1; e <= 5; e++)
    if (Db_getval(web_viz_file_enable, e)) Viz_file_count++;
  Viz_register_files();
}

// ---- Actions -------------------------------------------------------------------------------------
int delete_files(Xml_node* root, Xml_slots* slots) {
  const int n = Xml_count_same_name(root, "file");
  Xml_clear_attr_slots(slots, file_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_supervisor(slots)) return 0;
  if (n == 0) return 0;
  Xml_node* el = Xml_path(root, "file", -1, "");
  for (int k = 0; k < n && el; k++, el = el->next) {
    Xml_clear_attr_slots(slots, file_child_slots);
    if (!Xml_get_request_attrs(el, slots)) continue;
    if (!Xml_slot_set(slots, Kw::filename) || !Xml_slot_set(slots, Kw::directory)) continue;
    const char* name = Xml_slot_text(slots, Kw::filename);
    char path[600];
    // A name outside the data folder is refused, and a file that could not be deleted is marked
    // so on its element: the client learns which files are still there.
    if (!request_path(path, sizeof path, requested_folder(Xml_slot_text(slots, Kw::directory)).c_str(), name)) {
      if (!Xml_element_error(el, 11)) return fail(7);
      continue;
    }
    // type: the child's own, else what the request or an earlier child left in the slot.
    const bool edf = std::strcmp(Xml_slot_text(slots, Kw::type), "edf") == 0;
    if (Fs_unlink(path) != 0) {
      if (!Xml_element_error(el, 21)) return fail(7);
      continue;
    }
    if (!edf) continue;
    const int e = Viz_file_index(name);
    if (e == -1) continue;
    Gl_putval(0, web_viz_file_enable, e + 1);
    Gl_puts("", web_viz_file_desc, e + 1);
    Viz_state_init();
  }
  return 1;
}

int win_savedatabase(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, state_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_supervisor(slots)) return 0;
  // The folder changes only for this save.
  char kept[300];
  std::snprintf(kept, sizeof kept, "%s", Xml_upper.db_folder());
  const std::string folder = requested_folder(Xml_slot_text(slots, Kw::directory));
  bool saved = false;
  if (!has_drive(folder.c_str()) && Xml_upper.set_db_folder(folder.c_str())) {
    saved = Xml_upper.save_state_file(Xml_slot_text(slots, Kw::filename), Xml_slot_text(slots, Kw::description));
    Xml_upper.set_db_folder(kept);
  }
  return Xml_add_children(root, 1, "operation", 2, saved ? "Success" : "Failed") != nullptr;
}

int win_loaddatabase(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, state_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_supervisor(slots)) return 0;
  const char* folder = Xml_upper.db_folder();
  Xml_node* path = Xml_add_child(root, "dbpath", 1);
  if (!path || !Xml_set_attrs(path, 1, "name", 2, shown_folder(folder).c_str())) return fail(7);
  const int count = State_file_list(path, folder);
  if (count < 0) return 0;
  return Xml_add_children(root, 1, "total", 0, count) != nullptr;
}

int win_opendirectory(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, state_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_supervisor(slots)) return 0;
  // There is no folder picker on this desktop: the picker is left at once as if cancelled, so the
  // folder is the one the request names.
  char folder[300];
  with_separator(folder, sizeof folder, requested_folder(Xml_slot_text(slots, Kw::directory)).c_str());
  const bool ok = !has_drive(folder) && Xml_upper.set_db_folder(folder);
  return Xml_add_children(root, 2, "directory", 2, shown_folder(Xml_upper.db_folder()).c_str(), "operation", 2,
                          ok ? "Success" : "Failed") != nullptr;
}

// The simulated tasks as they stand: 1 while the task runs, whoever started it (this action, the
// console, the shell's task menu), as TASKS shows them; the tasks idle after every start.
int sim_read_task(Xml_node* root, Xml_slots* slots) {
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_supervisor(slots)) return 0;
  const auto running = [](int (*state)()) { return state() == 2 ? 1 : 0; };
  return Xml_add_children(root, 4, "refig_task_status", 0, running(Refr_start_state), "hvac_task_status", 0,
                          running(Hvac_start_state), "lighting_task_status", 0, running(Lite_run_state),
                          "misc_task_status", 0, running(Bool_run_state)) != nullptr;
}

int sim_enable_task(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, task_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_supervisor(slots)) return 0;
  struct Task_row {
    const char* name;
    const char* start;
    const char* stop;
  };
  static constexpr Task_row rows[4] = {
      {"refig", "STARTR", "STOPR"}, {"HVAC", "STARTH", "STOPH"}, {"lighting", "STARTL", "STOPL"}, {"MISC", "STARTB", "STOPB"}};
  const char* name = Xml_slot_text(slots, Kw::taskname);
  const bool on = Xml_slot_long(slots, Kw::status) != 0;
  for (int t = 0; t < 4; t++) {
    if (std::strcmp(name, rows[t].name) != 0) continue;
    Xml_upper.session_command(on ? rows[t].start : rows[t].stop);
  }
  return 1;
}

int Put_float_user_units(double value, int pnum, int32_t selector, int32_t index) {
  const bool base_units = Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 &&
                          Db_getval(syst_mmiunits_lite) == 20;
  if (!base_units) {
    int vtype = 0;
    Db_get_units(&vtype, pnum, selector, index);
    value = Unit_cnvrt_in_f(value, vtype);
  }
  return Gl_putfval(value, pnum, selector, index);
}

int sim_write_misc_value(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, sim_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_supervisor(slots)) return 0;
  // Only the simulated inputs and outputs take a value: on/off inputs (0), relay outputs (1) and
  // sensors (2); a point that is not configured takes none. Either is refused (14), as is a value
  // the point cannot hold (72): nothing is set, and the request does not answer success.
  const int kind = int(Xml_slot_long(slots, Kw::nodetype) & 0xff);
  if (kind > 2) return fail(14);
  Bdpt bp;
  Bdpt_from_addr(&bp, kind, int(Xml_slot_long(slots, Kw::node) & 0xff), int(Xml_slot_long(slots, Kw::mod) & 0xff),
                 int(Xml_slot_long(slots, Kw::point) & 0xff));
  if (bp.bpidx == 0) return fail(14);
  // The value must be a number of the point's kind: anything else is refused, nothing set.
  int32_t iv;
  double fv;
  int put;
  if (kind == 0 || kind == 1) {
    if (!Xml_slot_int(slots, Kw::ival, &iv)) return fail(11);
    put = Gl_putval(iv, digi_current_value, BPINDEX, int(bp.bpidx));
  } else {
    if (!Xml_slot_float(slots, Kw::fval, &fv)) return fail(11);
    put = Put_float_user_units(fv, anlg_current_value, BPINDEX, bp.bpidx);
  }
  return put == AOK ? 1 : fail(72);
}

// Actions the dispatcher knows but this system does not serve.
int rename_file(Xml_node*, Xml_slots*) { return 0; }
int win_update_viz_status(Xml_node*, Xml_slots*) { return 0; }
int read_viz_value(Xml_node*, Xml_slots*) { return fail(3); }
int read_viz_file(Xml_node*, Xml_slots*) { return fail(3); }
int save_database(Xml_node*, Xml_slots*) { return 0; }
int load_database(Xml_node*, Xml_slots*) { return 0; }
int read_directory(Xml_node*, Xml_slots*) { return 0; }
int check_db_upload_status(Xml_node*, Xml_slots*) { return 0; }
int check_update_status(Xml_node*, Xml_slots*) { return 0; }
int write_history(Xml_node*, Xml_slots*) { return 0; }
int get_users(Xml_node*, Xml_slots*) { return fail(3); }
// These two would change the controller's code or restart it: they are refused to any client
// that is not a logged-in supervisor before they fail as the others do.
int update_code(Xml_node*, Xml_slots* slots) {
  if (!Xml_supervisor(slots)) return 0;
  return 0;
}
int force_reset(Xml_node*, Xml_slots* slots) {
  if (!Xml_supervisor(slots)) return 0;
  return 0;
}

// ---- System report -------------------------------------------------------------------------------
// The report (audit trail, site layout) is a supervisor's: it is written into this controller's
// data folder, never into the web root that every client reads and controllers run from one build
// share, and the web server hands it to a supervisor's session only ("/html/report.txt"). A
// report that cannot be written answers "Failed".
int read_report(Xml_node* root, Xml_slots* slots) {
  constexpr int Report_size = 1048576;
  if (!Xml_supervisor(slots)) return 0;
  char* buffer = static_cast<char*>(Web_malloc(Report_size));
  if (!buffer) return fail(7);
  const int n = Xml_upper.write_system_report(buffer, Report_size);
  const int length = n < 0 ? 0 : (n > Report_size - 1 ? Report_size - 1 : n);
  const bool written = length != 0 && Write_whole_file(buffer, "report.txt", controller_now(), length) == length;
  Web_free(buffer);
  if (written) return Xml_add_children(root, 2, "operation", 2, "Success", "filename", 2, "report.txt") != nullptr;
  return Xml_add_children(root, 1, "operation", 2, "Failed") != nullptr;
}
