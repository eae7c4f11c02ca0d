// The device library: the list "device.lst" and the database device list, emergency files, the
// installation of the library at start-up and the loading of one slot from its description file.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-NOTICE.h"
#include "devices/DEV-PRIV.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"

extern const uint8_t Edf_zip_bytes[];
extern const int32_t Edf_zip_size;

uint8_t dev_slot_in_use[DEV_SLOTS];
// Holds what Load_device_slot returned for each slot Reload_device_slots tried. 1 means loaded;
// other values raise the slot's alarm while the slot is in use.
uint8_t dev_load_result[DEV_SLOTS];
// Starts at 1, the success code, so a start that does not build the list reports no list error.
int dev_last_lst_result = 1;

namespace {
char device_dir[261] = ".\\";
Mem_file edf_zip_record;
bool fpn_map_ready = false;
// The last file name given to Show_install_progress, kept so that later steps can be shown without
// naming the file again.
char progress_file[41];

struct Lst_error {
  int code;
  const char* first;
  const char* second;
};
// Texts for the codes Parse_device_lst returns. Success, 1, has no row, and a code without a row,
// such as 13, prints as a general parsing problem.
const Lst_error kLstErrors[] = {
    {2, "cannot read file", ""},
    {3, "missing ", "<VELMORA DEVICE LIB REVISION>"},
    {4, "missing ", "<START>"},
    {5, "missing ", "<END>"},
    {6, "missing ", "library revision #"},
    {7, "missing ", "<MODEL>"},
    {8, "missing ", "<NAME>"},
    {9, "missing ", "<CATEGORY>"},
    {10, "missing ", "<SUBCATEGORY>"},
    {11, "missing ", "<VERSION>"},
    {12, "missing ", "<FILENAME>"},
    {14, "missing ", "<LST_FILE_LAYOUT_TYPE>"},
    {15, "bad List Layout #", ""},
};
}  // namespace

const char* Device_dir() { return device_dir; }
void Set_device_dir(const char* dir) { Copy_text(device_dir, dir ? dir : ".\\", 260); }
const char* Device_archive_name() { return "&:edf.zip"; }

// Does nothing once the archive's name is known to the file system, so Read_device_file can call
// it before each read that may use the archive.
void Register_device_archive() {
  if (Fs_find_mem_file("&:edf.zip")) return;
  if (!Fs_register_mem_bytes(&edf_zip_record, "&:edf.zip", Edf_zip_bytes, Edf_zip_size))
    Debug_printf("Could not register the device archive\n");
}

// Cuts a name down to the part behind its last slash, backslash or colon, so "lib\AB.emf" becomes
// "AB.emf". Returns 0 with an empty out for a null name, one containing "..", one that ends in a
// separator, or a leaf that does not fit in size with its terminator. A name is refused rather
// than shortened, since a shortened one could match another file.
int Device_leaf_name(char* out, const char* name, int size) {
  out[0] = 0;
  if (!name || std::strstr(name, "..")) return 0;
  const char* leaf = name;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') leaf = p + 1;
  if (!*leaf || std::strcmp(leaf, ".") == 0 || std::strstr(leaf, "..")) return 0;
  if (int(std::strlen(leaf)) > size - 1) return 0;
  Copy_text(out, leaf, size - 1);
  return 1;
}

// Loads one file into the shared buffer and returns the length of its text, or 0 on failure. With
// archive_ok the built-in archive is named to the loader as a further source; without it only the
// device directory is given.
int Read_device_file(const char* name, int archive_ok, uint32_t* out_time) {
  char leaf[64];
  // Emptied before the name is checked, so a refused name cannot leave the previous file's text to
  // be parsed.
  dev_file_buffer[0] = 0;
  dev_text_end = dev_file_buffer;
  if (!Device_leaf_name(leaf, name, sizeof leaf)) {
    Debug_printf("Bad device file name: %s\n", name ? name : "");
    return 0;
  }
  if (archive_ok) Register_device_archive();
  int n = Load_file_ex(dev_file_buffer, device_dir, leaf, nullptr, DEV_FILE_SIZE, out_time, nullptr,
                       archive_ok ? "&:edf.zip" : nullptr, nullptr);
  if (n <= 0) {
    dev_file_buffer[0] = 0;
    return 0;
  }
  // Normalizing can change the length, so the end pointer is set from the length it returns and
  // not from the number of bytes loaded.
  n = Normalize_text_file(dev_file_buffer, n);
  dev_text_end = dev_file_buffer + n;
  return n;
}

// A null step blanks the line; a null file keeps the name shown before.
void Show_install_progress(const char* step, const char* file) {
  if (file) Copy_text(progress_file, file, 40);
  char line[41];
  if (!step) {
    std::memset(line, ' ', 40);
    line[40] = 0;
  } else {
    char text[96];
    std::snprintf(text, sizeof text, "%s - %s", progress_file, step);
    // Padded and cut to exactly 40 characters, so a short text fully covers a longer one shown
    // earlier.
    std::snprintf(line, sizeof line, "%-40.40s", text);
  }
  Show_status_text(line);
}

// The progress line shows the message only until the second call blanks it; the debug output is
// where it stays readable.
void Report_install_text(const char* text, const char* name) {
  if (text && name) Debug_printf("%s %s\n", text, name);
  else if (text) Debug_printf("%s\n", text);
  Show_install_progress(text, nullptr);
  Show_install_progress(nullptr, nullptr);
}

char* Get_device_lst_name(char* out) {
  std::strcpy(out, "device.lst");
  return out;
}

void Print_device_lst_error(int code) {
  if (code == 1) return;
  const char* a = "parsing problem";
  const char* b = "";
  for (const Lst_error& e : kLstErrors)
    if (e.code == code) {
      a = e.first;
      b = e.second;
    }
  Debug_printf("device.lst ERROR %d: %s%s\n", code, a, b);
}

// Appends one entry behind the current count. A full list drops the entry without a message. The
// id takes at most 8 characters of the model and 4 of the version, so "AB12" and "010x" give
// "AB12_010x"; the display name takes 11 and 4 around a dash.
void Store_device_file_info(const char* model, const char* version, const char* name, const char* file,
                            int category, int subcategory, const char* info) {
  int n = Db_getval(octl_generic_devlist_num);
  if (n >= DEV_LIST_MAX) return;
  int i = n + 1;
  char id[32], disp[40];
  std::snprintf(id, sizeof id, "%.8s_%.4s", model, version);
  std::snprintf(disp, sizeof disp, "%.11s-%.4s", name, version);
  Gl_puts(id, octl_generic_devlist_id, i);
  Gl_puts(disp, octl_generic_devlist_name, i);
  Gl_puts(file, octl_generic_devlist_filename, i);
  Gl_puts(info ? info : "", octl_generic_devlist_info, i);
  Gl_putval(category, octl_generic_devlist_category, i, 1);
  Gl_putval(subcategory, octl_generic_devlist_category, i, 2);
  // The count is raised last, so it never covers an entry whose cells are not yet written.
  Gl_putval(i, octl_generic_devlist_num);
}

// Returns 1 for a complete list, otherwise a code of kLstErrors. Entries are stored as they are
// read, so those in front of an error remain in the device list.
int Parse_device_lst(const char* name) {
  int len = Read_device_file(name, 1, nullptr);
  if (len <= 0) return 2;
  const char* text = dev_file_buffer;
  // Looked for first because it bounds every later search: text behind it is ignored, and a file
  // without it is refused before anything is stored.
  const char* end = Find_text(text, dev_text_end, "<END>");
  if (!end) return 5;
  const char* rk = Find_text_end(text, end, "<VELMORA DEVICE LIB REVISION>");
  if (!rk) return 3;
  char rev[16] = "";
  const char* rv = Get_word(rev, rk, end, 6);
  if (!rv) return 6;
  const char* start = Find_text_end(rv, end, "<START>");
  if (!start) return 4;
  // The layout type may stand anywhere between the revision word and the end of the <START> line.
  // The entries are read from the end of that line.
  const char* line_end = start;
  while (line_end < end && *line_end != '\n') ++line_end;
  char f[64] = "";
  if (!Get_key_value(f, rv, line_end, 15, "<LST_FILE_LAYOUT_TYPE>")) return 14;
  if (Dev_num(f) != 1) return 15;
  const char* p = line_end;
  for (int i = 1; i <= 990 && p && p < end; ++i) {
    char model[16] = "", nm[16] = "", cat[8] = "", sub[8] = "", ver[8] = "", file[16] = "", info[64] = "";
    const char* q = Get_key_value(model, p, end, 8, "<MODEL>");
    if (!q) {
      // Nothing but blanks before <END>: the list is complete.
      if (!Find_blank_end(p, end)) break;
      return 7;
    }
    q = Get_key_value(nm, q, end, 11, "<NAME>");
    if (!q) return 8;
    q = Get_key_value(cat, q, end, 2, "<CATEGORY>");
    if (!q) return 9;
    q = Get_key_value(sub, q, end, 2, "<SUBCATEGORY>");
    if (!q) return 10;
    // The entry ends at the next <MODEL>, so a version, file name or info text missing here is not
    // taken from the following entry. These three are all searched from the same place, so their
    // order among themselves is free.
    const char* next = Find_text(q, end, "<MODEL>");
    const char* entry_end = next ? next : end;
    const char* v = Get_key_value(ver, q, entry_end, 4, "<VERSION>");
    if (!v) return 11;
    if (!Get_key_value(file, q, entry_end, 12, "<FILENAME>")) return 12;
    // The info text is optional; without it the entry is stored with an empty one.
    const char* ik = Find_text_end(q, entry_end, "<INFO>");
    if (ik) {
      const char* ip = Find_blank_end(ik, entry_end);
      if (ip) {
        char line[64] = "";
        const char* le = ip;
        while (le < entry_end && *le != '\n') ++le;
        Lang_text_field(line, ip, le, 40, 1, "DLIST", i);
        Copy_text(info, line, 40);
      }
    }
    Store_device_file_info(model, ver, nm, file, Dev_num(cat), Dev_num(sub), info);
    p = entry_end;
  }
  return 1;
}

// Sorts the entries by display name without regard to case. It first works out the order from the
// names alone, then copies all entries and writes them back in that order. The shown flags are not
// moved, so they have to be set after sorting, as Install_device_library does.
void Sort_device_files() {
  int n = Db_getval(octl_generic_devlist_num);
  if (n > DEV_LIST_MAX) n = DEV_LIST_MAX;
  if (n <= 0) return;
  static char names[DEV_LIST_MAX][17];
  static uint16_t order[DEV_LIST_MAX];
  static uint8_t used[DEV_LIST_MAX];
  for (int i = 0; i < n; ++i) {
    Db_gets(names[i], octl_generic_devlist_name, i + 1);
    used[i] = 0;
  }
  for (int k = 0; k < n; ++k) {
    int best = -1;
    // Strictly less keeps equal names in their old order: "b", "A", "a" gives the order 1, 2, 0.
    for (int i = 0; i < n; ++i)
      if (!used[i] && (best < 0 || Compare_nocase(names[i], names[best]) < 0)) best = i;
    if (best < 0) {
      Debug_printf("Error 1 sorting device list\n");
      return;
    }
    used[best] = 1;
    order[k] = uint16_t(best);
  }
  for (int i = 0; i < n; ++i)
    if (!used[i]) {
      Debug_printf("Error 2 sorting device list\n");
      return;
    }
  struct Entry {
    char id[14], name[17], file[18], info[41];
    uint16_t cat, sub;
  };
  // A full copy is needed because writing place k overwrites an entry that a later place may still
  // have to read.
  static Entry tmp[1000];
  for (int i = 0; i < n; ++i) {
    Db_gets(tmp[i].id, octl_generic_devlist_id, i + 1);
    Copy_text(tmp[i].name, names[i], 16);
    Db_gets(tmp[i].file, octl_generic_devlist_filename, i + 1);
    Db_gets(tmp[i].info, octl_generic_devlist_info, i + 1);
    tmp[i].cat = uint16_t(Db_getval(octl_generic_devlist_category, i + 1, 1));
    tmp[i].sub = uint16_t(Db_getval(octl_generic_devlist_category, i + 1, 2));
  }
  for (int k = 0; k < n; ++k) {
    const Entry& e = tmp[order[k]];
    Gl_puts(e.id, octl_generic_devlist_id, k + 1);
    Gl_puts(e.name, octl_generic_devlist_name, k + 1);
    Gl_puts(e.file, octl_generic_devlist_filename, k + 1);
    Gl_puts(e.info, octl_generic_devlist_info, k + 1);
    Gl_putval(e.cat, octl_generic_devlist_category, k + 1, 1);
    Gl_putval(e.sub, octl_generic_devlist_category, k + 1, 2);
  }
}

// Looks for loose description files in the device directory. One whose model and version are not
// in the list is added with the info "Emergency"; for one already listed, the slots holding that
// id are given the list's data again. The first file that cannot be read or lacks a needed key
// ends the scan, and entries added by then stay.
void Scan_device_files() {
  static char names[400][21];
  int count = 0;
  Fs_dir* d = Fs_opendir(device_dir);
  if (!d) return;
  for (const char* nm; count < 400 && (nm = Fs_readdir(d));) {
    // Match_wildcard answers 0 for a match. Longer names are passed over because a row of names
    // holds 20 characters and a terminator.
    if (std::strlen(nm) > 20 || Match_wildcard("*.emf", nm) != 0) continue;
    Copy_text(names[count++], nm, 20);
  }
  Fs_closedir(d);
  for (int i = count - 1; i >= 0; --i) {
    // The archive is left out here, since only files really lying in the directory are to be
    // found.
    int len = Read_device_file(names[i], 0, nullptr);
    if (len <= 0) return;
    const char* st = Find_text(dev_file_buffer, dev_text_end, "<BASICINFO_SECTION_START>");
    const char* en = st ? Find_text(st, dev_text_end, "<BASICINFO_SECTION_END>") : nullptr;
    if (!st || !en) return;
    char f[64] = "", model[16] = "", cat[16] = "", sub[16] = "", ver[16] = "";
    if (!Get_key_value(f, st, dev_text_end, 15, "<EDF_FILE_LAYOUT_TYPE>") || Dev_num(f) != 1) return;
    if (!Get_key_value(model, st, en, 8, "<MODEL>") || !Get_key_value(cat, st, en, 3, "<CATEGORY>") ||
        !Get_key_value(sub, st, en, 3, "<SUBCATEGORY>") || !Get_key_value(ver, st, en, 8, "<VERSION>"))
      return;
    char key[32];
    std::snprintf(key, sizeof key, "%s_%s", model, ver);
    int n = Db_getval(octl_generic_devlist_num);
    int found = 0;
    for (int e = 1; e <= n && !found; ++e) {
      char id[16];
      Db_gets(id, octl_generic_devlist_id, e);
      if (std::strcmp(id, key) == 0) found = e;
    }
    if (!found) {
      // No display name is read from the file, so the model serves as the name too.
      Store_device_file_info(model, ver, model, names[i], uint8_t(Dev_num(cat)), uint8_t(Dev_num(sub)), "Emergency");
      continue;
    }
    for (int s = 1; s <= DEV_SLOTS; ++s) {
      char id[16];
      Db_gets(id, octl_generic_device_id, s);
      if (std::strcmp(id, key) != 0) continue;
      char t[48];
      Db_gets(t, octl_generic_devlist_id, found);
      Gl_puts(t, octl_generic_device_id, s);
      Db_gets(t, octl_generic_devlist_name, found);
      Gl_puts(t, octl_generic_device_name, s);
      Db_gets(t, octl_generic_devlist_filename, found);
      Gl_puts(t, octl_generic_filename, s);
      Gl_putval(Db_getval(octl_generic_devlist_category, found, 1), octl_generic_category, s, 1);
      Gl_putval(Db_getval(octl_generic_devlist_category, found, 2), octl_generic_category, s, 2);
    }
  }
}

// Takes a slot counted from 0 and returns 1 when it is loaded, 2 for a slot out of range, 5 when
// the file cannot be read or installed and 6 when it has no version key. The database cells of the
// slot are at slot + 1.
int Load_device_slot(int slot) {
  if (!fpn_map_ready) {
    Dev_init_fpn_map();
    fpn_map_ready = true;
  }
  if (slot < 0 || slot > 9) return 2;
  // An installed slot is left as it is, so a caller that wants a fresh load has to reset the flag
  // first, as Load_used_device_slots does.
  if (dev_slots[slot].installed == 1) return 1;
  Clear_device_slot(slot);
  char name[20] = "";
  Db_gets(name, octl_generic_filename, slot + 1);
  // Holds the number of the slot being loaded and goes back to 0 only after success, so a load
  // that fails or never finishes leaves its slot number behind.
  Gl_putval(slot + 1, syst_file_err, 2);
  Debug_printf("Loading:%s Rev%d\n", name, slot);
  char shortname[20];
  Copy_text(shortname, name, 19);
  if (char* dot = std::strchr(shortname, '.')) *dot = 0;
  Show_install_progress("Reading device file...", shortname);
  int len = Read_device_file(name, 1, nullptr);
  if (len <= 0) {
    Report_install_text("Could not read file!", shortname);
    return 5;
  }
  if (!Find_text(dev_file_buffer, dev_text_end, "<EDF_FILE_VERSION>")) {
    Report_install_text("Error processing file...", shortname);
    return 6;
  }
  char rev[16] = "";
  if (Get_key_value(rev, dev_file_buffer, dev_text_end, 8, "Revision:")) {
    rev[7] = 0;  // the database cell holds 7 characters
    Gl_puts(rev, octl_generic_pvcs_rev, slot + 1);
  }
  Device_slot& s = dev_slots[slot];
  Db_gets(s.device_id, octl_generic_device_id, slot + 1);
  if (Install_edf_file(slot, len) != 0) {
    Report_install_text("Error processing file...", shortname);
    return 5;
  }
  // Reached only after Install_edf_file returned 0, so a failed load does not set these flags
  // here.
  s.installed = 1;
  s.loaded = 1;
  s.alarm_installed = 1;
  Db_gets(s.device_id, octl_generic_device_id, slot + 1);
  Db_gets(s.model_name, octl_generic_device_name, slot + 1);
  Copy_text(s.filename, name, 17);
  s.category = uint16_t(Db_getval(octl_generic_category, slot + 1, 1));
  s.sub_category = uint16_t(Db_getval(octl_generic_category, slot + 1, 2));
  Load_udf_slot(slot, nullptr);
  Gl_putval(0, syst_file_err, 2);
  Show_install_progress(nullptr, nullptr);
  return 1;
}

// Loads the slots that are in use but not yet installed. A slot that fails is cleared so that
// nothing half loaded remains, and its result is kept for the alarms.
void Reload_device_slots() {
  for (int s = 0; s < DEV_SLOTS; ++s) {
    if (!dev_slot_in_use[s] || dev_slots[s].installed) continue;
    int r = Load_device_slot(s);
    dev_load_result[s] = uint8_t(r);
    if (r != 1) Clear_device_slot(s);
  }
}

// Loads every referenced slot anew, even if it was installed. The references are gathered first,
// so a slot shared by several positions is loaded once.
void Load_used_device_slots() {
  uint8_t used[DEV_SLOTS] = {};
  for (int s = 0; s < DEV_SLOTS; ++s) dev_slots[s].installed = 0;
  for (int p = 1; p <= DEV_NODES; ++p) {
    int s = Db_getval(octl_generic_file_idx, BPINDEX, p);
    if (s >= 1 && s <= DEV_SLOTS) used[s - 1] = 1;
  }
  for (int s = 0; s < DEV_SLOTS; ++s)
    if (used[s]) Load_device_slot(s);
}

namespace {
// The list's count is kept with the database image while its entries are runtime values, set back
// to their defaults at every start from the image: a count that stands over entries without an id
// (every stored entry has one, at least the "_" between model and version) is a list lost at a
// restart.
bool Device_list_lost() {
  int n = Db_getval(octl_generic_devlist_num);
  if (n > DEV_LIST_MAX) n = DEV_LIST_MAX;
  // A single entry without an id is enough to call the list lost, while a count of 0 is an empty
  // list and not a lost one.
  for (int i = 1; i <= n; ++i) {
    char id[16];
    Db_gets(id, octl_generic_devlist_id, i);
    if (!id[0]) return true;
  }
  return false;
}
}  // namespace

void Install_device_library() {
  for (int p = 1; p <= DEV_NODES; ++p) {
    int s = Db_getval(octl_generic_file_idx, BPINDEX, p);
    if (s >= 1 && s <= DEV_SLOTS) dev_slot_in_use[s - 1] = 1;
  }
  Set_device_dir(".\\");
  const bool file_alarms = Db_getval(alms_file_fail, 1) != 0 && Db_getval(syst_74_cpu_type) != 0;
  // Counts starts that did not reach the end of this work: it is raised before the work and set to
  // 0 after it. Three unfinished starts in a row bring it from 0 to 3, and from then on the
  // library is skipped and an alarm is raised instead, so a file that stops the unit cannot do so
  // at every start.
  int err = Db_getval(syst_file_err, 1);
  if (err < 3) {
    Gl_putval(err + 1, syst_file_err, 1);
    // A networked unit takes its device list with the controller's database: it never builds one.
    // The list is built while it is empty, and built again when a restart lost its entries. Their
    // shown flags were lost with them: they are set as for a list built the first time, from the
    // list file's time as though none had been stored.
    const bool lost = unit_type != 82 && Device_list_lost();
    if (lost) Gl_putval(0, octl_generic_devlist_num);
    if (unit_type != 82 && Db_getval(octl_generic_devlist_num) == 0) {
      char lst[16];
      dev_last_lst_result = Parse_device_lst(Get_device_lst_name(lst));
      Print_device_lst_error(dev_last_lst_result);
      Scan_device_files();
      Show_install_progress("Sorting device files...", nullptr);
      Sort_device_files();
      uint32_t t = 0;
      Fs_stat(".\\device.lst", &t, nullptr);
      // Read before the new time is stored, because the comparison below needs the old one. A
      // changed time marks all entries as shown; an unchanged one leaves the flags alone.
      const int32_t stored = Db_getval(octl_generic_devlist_date);
      if (int32_t(t) != stored) Gl_putval(int32_t(t), octl_generic_devlist_date);
      if (int32_t(t) != (lost ? 0 : stored)) {
        int n = Db_getval(octl_generic_devlist_num);
        for (int i = 1; i <= n; ++i) Gl_putval(1, octl_generic_devlist_show, i);
      }
    }
    Show_install_progress("Installing devices...", nullptr);
    Reload_device_slots();
    // Each slot loaded blanks the progress line behind it; with no slot to load (a unit, or a
    // site without devices) the line would keep saying "Installing devices..." for good.
    Show_install_progress(nullptr, nullptr);
    // The per-node alarm lists of this database hold one byte per node (not 150 alarm numbers):
    // there is nothing to trim against the slots' alarm counts.
    Gl_putval(0, syst_file_err, 1);
    Raise_alarm(225, 12, 0, 0, 0);
  } else if (file_alarms) {
    Raise_alarm(225, 12, 0, 0, 1);
  }
  // The alarms are called with 0 as well as 1, so a condition that no longer holds is reported
  // too.
  if (file_alarms) {
    Raise_alarm(225, 11, 0, 0, dev_last_lst_result != 1 ? 1 : 0);
    for (int s = 1; s <= DEV_SLOTS; ++s)
      Raise_alarm(225, s, 0, 0, dev_slot_in_use[s - 1] && dev_load_result[s - 1] != 1 ? 1 : 0);
  }
}
