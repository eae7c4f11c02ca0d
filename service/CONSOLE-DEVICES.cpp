// PDFILE and PDLIST: plain-text accounts of installed device descriptions, appended to a file.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "kernel/KERN-TEXT.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

namespace {
constexpr const char* kPdfileSyntax =
    "Syntax:  PDFILE  file_range  [outfile]\n  file_range: \"n\" or \"n-n\"  (where n is from 0 to %d)\n"
    "  outfile:    default is \".\\\\dfile.txt\"\n  (posted text is appended if outfile already exists)";
// Takes two arguments in this order: the highest list number, then the file extension. Open_output
// has to pass both.
constexpr const char* kPdlistSyntax =
    "Syntax:  PDLIST  list_range  [outfile]\n  list_range: \"n\" or \"n-n\"  (where n is from 0 to %d)\n"
    "  outfile:    default is \".\\\\dlist.txt\"\n  (posted text is appended if outfile already exists)\n"
    "  (device_file[9] is used for each device installed here)\n"
    "  (if file <DeviceID>%s exists, apply UDF to that install)";

bool All_digits(const std::string& s) {
  // An empty string is not a number, which makes Parse_range refuse "3-" and "-3".
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "n" or "n-n" with lo <= hi <= max; *single says which form it was.
bool Parse_range(const std::string& text, int max, int* lo, int* hi, bool* single) {
  size_t dash = text.find('-');
  // Without a dash both ends are the same text, so "5" means 5 to 5. The split is at the first
  // dash, so "1-2-3" leaves "2-3" as the upper end and fails the digit test.
  std::string a = text.substr(0, dash), b = dash == std::string::npos ? a : text.substr(dash + 1);
  // Four digits at most keeps std::stoi from throwing on overflow. The outputs are untouched when
  // this test fails.
  if (!All_digits(a) || !All_digits(b) || a.size() > 4 || b.size() > 4) return false;
  *lo = std::stoi(a);
  *hi = std::stoi(b);
  *single = dash == std::string::npos;
  return *lo <= *hi && *hi <= max;
}

// Reads "range [outfile]" and opens the output for appending. Answers the file or nullptr.
FILE* Open_output(Console_reader& r, int max, const char* fallback, int* lo, int* hi, std::string* name,
                  bool* fresh, bool pdlist) {
  std::string range = Reader_next_token(r);
  for (char& c : range) c = char(std::toupper(static_cast<unsigned char>(c)));
  std::string out = Reader_next_token(r);
  std::string extra = Reader_next_token(r);
  bool single = false;
  // A single number followed by another bare number, such as "3 7", gets the syntax box instead of
  // a file called "7". After a real range, as in "3-7 7", such a file name is accepted.
  bool ok = Parse_range(range, max, lo, hi, &single) && extra.empty() && !(single && All_digits(out));
  if (!ok) {
    if (pdlist) Console_box(kPdlistSyntax, max, ".udf");
    else Console_box(kPdfileSyntax, max);
    return nullptr;
  }
  *name = out.empty() ? fallback : out;
  char host[4096];
  if (Fs_host_path(name->c_str(), host, sizeof host) != 0) {
    Console_box("Cannot open or create outfile: %s", name->c_str());
    return nullptr;
  }
  // Must be read before fopen, which creates a missing file. An absent file and an empty one both
  // count as fresh, which only selects the closing message's wording.
  long size = Fs_file_size(name->c_str());
  *fresh = size <= 0;
  FILE* f = std::fopen(host, "a");
  if (!f) Console_box("Cannot open or create outfile: %s", name->c_str());
  return f;
}
}  // namespace

bool Cmd_pdfile(Console_reader& r) {
  int lo, hi;
  std::string name;
  bool fresh = false;
  FILE* f = Open_output(r, 9, ".\\dfile.txt", &lo, &hi, &name, &fresh, false);
  if (!f) return false;
  int count = 0;
  for (int s = lo; s <= hi; ++s) {
    // Empty slots in the range are skipped without a message; the count printed at the end shows
    // how many were posted.
    if (!dev_slots[s].loaded) continue;
    Post_device_file_info(f, s);
    ++count;
  }
  std::fclose(f);
  Session_printf("values for %d device file%s %s to %s\n", count, count == 1 ? "" : "s",
                 fresh ? "written" : "appended", name.c_str());
  return true;
}

bool Cmd_pdlist(Console_reader& r) {
  int lo, hi;
  std::string name;
  bool fresh = false;
  FILE* f = Open_output(r, 999, ".\\dlist.txt", &lo, &hi, &name, &fresh, true);
  if (!f) return false;
  int last = Db_getval(octl_generic_devlist_num) - 1;
  // A range past the end of the list is shortened, not refused. If lo is also past it, the loop
  // does not run and the message reports 0 entries.
  if (hi > last) hi = last;
  int count = 0;
  for (int e = lo; e <= hi; ++e) {
    char id[16], file[20], dname[20], udf[24], path[300];
    // The user counts list entries from 0 while the database indexes them from 1, hence e + 1.
    Db_gets(id, octl_generic_devlist_id, e + 1);
    Db_gets(file, octl_generic_devlist_filename, e + 1);
    Db_gets(dname, octl_generic_devlist_name, e + 1);
    dev_slots[9].installed = 0;
    // Index 10 is slot 9 in the database's count from 1. Each pass overwrites this slot's
    // settings, so afterwards it holds the last entry handled.
    Gl_puts(file, octl_generic_filename, 10);
    Gl_puts(id, octl_generic_device_id, 10);
    Gl_puts(dname, octl_generic_device_name, 10);
    Gl_putval(Db_getval(octl_generic_devlist_category, e + 1, 1), octl_generic_category, 10, 1);
    Gl_putval(Db_getval(octl_generic_devlist_category, e + 1, 2), octl_generic_category, 10, 2);
    std::snprintf(udf, sizeof udf, "%s.udf", id);
    std::snprintf(path, sizeof path, "%s%s", Device_dir(), udf);
    // Writing an empty name when no such file exists keeps the previous entry's user file from
    // being applied to this device.
    Gl_puts(Fs_file_size(path) >= 0 ? udf : "", octl_generic_userfile, 10);
    if (Load_device_slot(9) != 1) {
      Console_box("Error installing Device ID %s", id);
      // One failed install ends the whole command, but the entries posted before it remain in the
      // output file.
      std::fclose(f);
      return false;
    }
    Post_device_file_info(f, 9);
    ++count;
  }
  std::fclose(f);
  Session_printf("%d DLIST %s installed in device_file[9] and %s to %s\n", count, count == 1 ? "entry" : "entries",
                 fresh ? "written" : "appended", name.c_str());
  return true;
}
