// The cross-reference generators DBTXT and PHRTXT.
//
// DBTXT: the parameter cross-reference. Walks the source folders of the data folder (each folder
// at its root; C and header files, and the screen files of the "mmi" folder) and writes
// "/database/db.txt": for every parameter in ascending number, each source line or screen field
// that names it, with the file, the line, the enclosing function or macro, how it was named,
// whether the line belongs to the controller build or the desktop build only, and the line.
//
// References go, in the order found, to a record file of fixed 240-character lines
// ("/database/db~.txt", CR LF after each, so record n starts at (n - 1) x 242); each parameter keeps
// a chain of its record numbers ordered by file name and line, and the output phase reads each
// record with one seek.
//
// PHRTXT: the phrase cross-reference, over the same walk (C, C++ and header files, the database
// build table, the screen files and the desktop resource file): "/mmi/phr.txt" lists for every
// phrase and option list its English text, how wide it is in every language, and each source
// line or screen field that names it, with the languages whose text is wider than the field.
#include <algorithm>
#include <memory>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "port/WIN-SESSION.h"
#include "service/CONSOLE.h"
#include "service/XREF-INT.h"

// ---- The walk, the record file and the chains, shared with the phrase cross-reference ----------
bool Xref_list_dirs(Xref_run& run) {
  Fs_dir* d = Fs_opendir("/");
  if (!d) {
    Session_printf("ERROR: Could not find any Source Directories\n");
    return false;
  }
  // Each entry's mode is looked up by its full path, and only the entries with one of the two mode
  // values below are kept. Xref_walk uses the same two values to pass over such entries among the
  // files, so the tests must change together.
  for (const char* name; (name = Fs_readdir(d));) {
    const std::string path = std::string("/") + name;
    const int mode = Fs_file_mode(path.c_str());
    if (name[0] == '.' || (mode != 68 && mode != 100)) continue;
    // The limit is checked before the name is added, so 100 folders pass and the 101st stops the
    // run. Each early return has to close the directory itself.
    if (run.dirs.size() >= size_t(XREF_DIR_MAX)) {
      Session_printf("ERROR: Exceeded limit of %d Source Directories\n", XREF_DIR_MAX);
      Fs_closedir(d);
      return false;
    }
    if (std::strlen(name) > size_t(XREF_DIR_NAME_MAX)) {
      Session_printf("ERROR: Source Directory name (%s) exceeds %d characters\n", name, XREF_DIR_NAME_MAX);
      Fs_closedir(d);
      return false;
    }
    run.dirs.push_back(name);
  }
  Fs_closedir(d);
  return true;
}

std::string Xref_upper(std::string s) {
  // The cast keeps a character above 127 from reaching toupper as a negative number, for which its
  // behaviour is undefined.
  for (char& c : s) c = char(std::toupper((unsigned char)c));
  return s;
}

// True when an upper-cased file name matches a pattern "*.EXT" or a whole name.
static bool Matches(const std::string& name, const char* pattern) {
  // Without a star the whole name must be equal. With one, the text after the star must be the end
  // of a longer name: "DB.C" matches "*.C", while "DB.CPP" and a bare ".C" do not.
  if (pattern[0] != '*') return name == pattern;
  const size_t n = std::strlen(pattern + 1);
  return name.size() > n && name.compare(name.size() - n, n, pattern + 1) == 0;
}

// Files are visited folder by folder, then pattern by pattern, then in listing order. A name
// matching two patterns of one folder would be scanned twice, so the patterns given for a folder
// must not overlap.
bool Xref_walk(Xref_run& run, Xref_patterns_fn patterns, Xref_skip_fn skip, Xref_scan_fn scan) {
  for (size_t di = 0; di < run.dirs.size(); ++di) {
    const std::string dir = run.dirs[di], upper_dir = Xref_upper(dir);
    // The listing is read in full and closed before any file is opened. A folder that cannot be
    // opened leaves the list empty and is passed over without a message.
    std::vector<std::string> names;
    Fs_dir* d = Fs_opendir(("/" + dir).c_str());
    for (const char* n; d && (n = Fs_readdir(d));) names.push_back(n);
    if (d) Fs_closedir(d);
    for (const char* pattern : patterns(upper_dir)) {
      for (const std::string& name : names) {
        const std::string upper = Xref_upper(name), path = "/" + dir + "/" + name;
        if (!Matches(upper, pattern) || skip(upper)) continue;
        const int mode = Fs_file_mode(path.c_str());
        if (mode == 68 || mode == 100) continue;
        // The length counts both slashes: "/database/" takes 10 of the 30 characters and leaves 20
        // for the file name.
        if (path.size() > size_t(XREF_PATH_MAX)) {
          Session_printf("ERROR: Source FilePath (/%s/%s) exceeds %d characters\n", dir.c_str(), name.c_str(),
                         XREF_PATH_MAX);
          return false;
        }
        const Fs_handle f = Fs_open(path.c_str(), FS_O_RDONLY);
        if (f < 0) {
          Session_printf("ERROR: Could not open Source File %s\n", path.c_str());
          return false;
        }
        if (run.files.size() >= size_t(XREF_FILE_MAX)) {
          Fs_close(f);
          Session_printf("ERROR: too many Source Files (limit is %d)\n", XREF_FILE_MAX);
          return false;
        }
        // The name is entered before the scan because Xref_write stores run.file with each
        // reference and compares names through it while chaining.
        run.files.push_back(upper);
        run.file = int(run.files.size()) - 1;
        Status_edit_printf("%s: dir %d of %d; file %s", run.word, int(di) + 1, int(run.dirs.size()), path.c_str());
        // From the open onwards every way out of the loop body closes the file: the file limit,
        // ESC, and the normal path, where the close comes before the scanner's answer is looked
        // at.
        if (Check_user_abort()) {
          Fs_close(f);
          return false;
        }
        const bool ok = scan(run, f, Matches(upper, "*.SCR"));
        Fs_close(f);
        if (!ok) return false;
      }
    }
  }
  return true;
}

// Records are appended at the file's current position without a seek. All writes must therefore
// come before the first Xref_write_chain, which moves that position.
bool Xref_write(Xref_run& run, int key, const std::string& record, int line, bool by_line) {
  std::string r = record;
  // The resize pads a short record and cuts a long one, so each takes exactly record_size + 2
  // bytes in the file. Xref_write_chain computes its offsets from that.
  r.resize(size_t(run.record_size), ' ');
  r += "\r\n";
  Fs_write(run.records, r.data(), int(r.size()));
  // The entry is added before any pointer into refs is taken, since push_back may move the
  // vector's storage and would leave link pointing at freed memory.
  run.refs.push_back({run.file, line, 0});
  const int n = int(run.refs.size());  // this record's number, from 1
  // Insert before the first line whose file name (10 characters) is greater, or equal with a
  // greater line number when ordering by line.
  const std::string me = run.files[size_t(run.file)].substr(0, 10);
  int* link = &run.heads[size_t(key)];
  while (*link) {
    const Xref_ref& o = run.refs[size_t(*link - 1)];
    const int c = run.files[size_t(o.file)].substr(0, 10).compare(me);
    if (c > 0 || (c == 0 && by_line && o.line > line)) break;
    link = &run.refs[size_t(*link - 1)].next;
  }
  run.refs.back().next = *link;
  *link = n;
  // The record with number 50000 is still written and chained before the run is stopped, so a
  // complete run holds at most 49999.
  if (n > XREF_LINE_MAX - 1) {
    Session_printf("ERROR: too many Output Lines (limit is %d)\n", XREF_LINE_MAX);
    return false;
  }
  return true;
}

void Xref_write_chain(Xref_run& run, int key, Fs_handle out) {
  // The buffer must hold a whole record and the line feed added after it; the two record sizes in
  // use are 240 and 167.
  char rec[512];
  for (int n = run.heads[size_t(key)]; n; n = run.refs[size_t(n - 1)].next) {
    // Record numbers start at 1 and the 2 stands for CR LF: with 240 characters a record, number 3
    // starts at 2 x 242 = 484.
    Fs_lseek(run.records, long(n - 1) * (run.record_size + 2), 0);
    int len = 0;
    // A read may deliver fewer characters than asked for, so reading goes on until the record is
    // full or a read gives nothing more. The CR LF is not read; a single line feed takes its place
    // in the result.
    for (int k; len < run.record_size && (k = Fs_read(run.records, rec + len, run.record_size - len)) > 0;) len += k;
    while (len > 0 && rec[len - 1] == ' ') --len;
    rec[len++] = '\n';
    Fs_write(out, rec, len);
  }
}

bool Xref_open(Xref_run& run, const char* folder, const char* records, const char* result) {
  Fs_mkdir(folder);
  // The file is opened for reading as well because the output phase reads the records back through
  // the same handle. It has to be binary, since a translation of line ends would shift the
  // computed record offsets.
  run.records = Fs_open_create(records, FS_O_RDWR | FS_O_TRUNC | FS_O_BINARY);
  if (run.records < 0) {
    Session_printf("ERROR: Could not create file %s\n", Data_file_shown(records).c_str());
    return false;
  }
  run.out = Fs_open_create(result, FS_O_WRONLY | FS_O_TRUNC);
  if (run.out < 0) {
    Session_printf("ERROR: Could not create file %s\n", Data_file_shown(result).c_str());
    // The callers return at once when this function fails and do not reach Xref_finish, so the
    // handle already open has to be closed here.
    Fs_close(run.records);
    run.records = -1;
    return false;
  }
  return true;
}

// It has to be called after a stopped walk too, because it is what closes the two files; with ok
// false the output loop is skipped. The record file and whatever was written of the result then
// stay on disk.
bool Xref_finish(Xref_run& run, bool ok, int first, int end, std::string (*no_refs)(int key),
                 std::string (*status)(int key), const char* records, const char* result) {
  for (int key = first; ok && key < end; ++key) {
    Status_edit_printf("%s", status(key).c_str());
    if (Check_user_abort()) {
      ok = false;
      break;
    }
    if (!run.heads[size_t(key)]) {
      const std::string line = no_refs(key);
      Fs_write(run.out, line.data(), int(line.size()));
    } else {
      Xref_write_chain(run, key, run.out);
    }
    if (key + 1 < end) Fs_write(run.out, "\n", 1);
  }
  // The record file is closed before it is deleted further down. The status line is emptied on
  // both outcomes.
  Fs_close(run.records);
  Fs_close(run.out);
  Status_edit_printf("%s", "");
  if (!ok) return false;
  Fs_unlink(records);
  Session_printf("%s completed successfully (created %s)\n", run.word, Data_file_shown(result).c_str());
  return true;
}

// ---- Parameter scanner -----------------------------------------------------------------------------
namespace {

constexpr const char* DB_FOLDER = "/database";
constexpr const char* DB_RECORDS = "/database/db~.txt";
constexpr const char* DB_RESULT = "/database/db.txt";
// Both record layouts fill this length exactly: 81 characters of columns and then 159 of text. A
// change of a column's width in either format string needs a change here or in the text width.
constexpr int DB_RECORD = 240;
constexpr int LEVEL_MAX = 10;
constexpr int LINE_PARAMS_MAX = 20;
constexpr int PENDING_MAX = 10;
// The source text takes 159 characters, printed by Record as a field of 156 (less any call prefix)
// and a tail of 3.
constexpr int SHOWN_MAX = 159;

// Names that stand for a parameter without following the naming patterns Classify knows. They are
// compared exactly, case included, and kind has the same meaning as in Classify: Record gives only
// kind 1 the treatment for call arguments.
struct Special_name {
  uint16_t pnum;
  uint8_t kind;
  const char* name;
};
constexpr Special_name special_names[] = {
    {4554, 1, "ANLG_VAL"}, {4601, 1, "DIGI_STAT"}, {4607, 1, "DIGI_VAL"},  {4787, 2, "dbfcache"},
    {4854, 2, "BUFSTATS"}, {4854, 2, "WANTSTATS"}, {9020, 2, "sram_info"}, {9022, 2, "sram_heap"},
    {9030, 2, "dram_info"}, {9031, 2, "dram_page"}, {9032, 2, "dram_heap"},
};

// The folder name arrives in upper case. The lists are static because Xref_walk iterates over the
// returned reference.
const std::vector<const char*>& Db_patterns(const std::string& dir) {
  static const std::vector<const char*> plain = {"*.C", "*.H"}, mmi = {"*.C", "*.H", "*.SCR"};
  return dir == "MMI" ? mmi : plain;
}
bool Db_skip(const std::string& name) {
  for (const char* s : {"DB.H", "PCFACE.H", "MMI-EXT.H", "MO.H", "STDCNVRT.H", "WIN-DEV.H"})
    if (name == s) return true;
  return false;
}

// Digits count even as the first character, so a bare number such as 4554 is collected like a name
// and reaches Classify, which looks for four-digit parameter numbers.
bool Is_ident(char c) { return std::isalnum((unsigned char)c) || c == '_'; }
bool Is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool Is_op(const std::string& s, size_t i) {
  const char c = s[i];
  if (!std::strchr("-+/*<>%.", c) || !c) return false;
  const char next = i + 1 < s.size() ? s[i + 1] : 0, prev = i ? s[i - 1] : 0;
  if (c == '/' && (next == '/' || next == '*' || prev == '*')) return false;
  if (c == '*' && (next == '/' || prev == '/')) return false;
  return true;
}

// ---- Screen files ----
std::string Two_after(const std::string& line, size_t at) {
  return at == std::string::npos ? "" : line.substr(at + 2, 2);
}

// Only lines starting with 'v' count, and one line can give two records, one for the number after
// "p=" and one for the number after "b=". False comes only from Xref_write; a line that does not
// fit is passed over with true.
bool Scan_screen_line(Xref_run& run, const std::string& line) {
  if (line.empty() || line[0] != 'v') return true;
  const size_t p = line.find("p=");
  const size_t b = p == std::string::npos ? p : line.find("b=", p);
  if (b == std::string::npos) return true;
  for (size_t at : {p, b}) {
    const int pnum = std::atoi(line.substr(at + 2, 4).c_str());
    const int pidx = Db_pidx(pnum);
    if (pidx < 0) continue;
    // Each field is searched from where the previous one was found, so r, c, w and j must follow
    // in that order. A missing one carries npos on to j, which makes the single test of j cover
    // all four.
    const size_t r = line.find("r="), c = r == std::string::npos ? r : line.find("c=", r);
    const size_t w = c == std::string::npos ? c : line.find("w=", c);
    const size_t j = w == std::string::npos ? w : line.find("j=", w);
    const size_t d = line.find("d=", b);
    if (j == std::string::npos || d == std::string::npos) return true;
    std::string text;
    const size_t blank = line.find(' ', d);
    // The text begins at the first non-blank after the blank that ends the "d=" field; without
    // such a blank it stays empty.
    if (blank != std::string::npos) text = line.substr(line.find_first_not_of(' ', blank) == std::string::npos
                                                           ? line.size()
                                                           : line.find_first_not_of(' ', blank));
    char rec[400];
    std::snprintf(rec, sizeof rec, "%04d %-12.12s r%-2.2s   c%-2.2s w%-2.2s %-18.18s  %-20.20s         %-159.159s", pnum,
                  line.c_str(), Two_after(line, r).c_str(), Two_after(line, c).c_str(), Two_after(line, w).c_str(),
                  line.substr(j).c_str(), line.substr(p).c_str(), text.c_str());
    // Screen fields have no line number, so they are chained with 0 and without line order, which
    // keeps them in the order of the file.
    if (!Xref_write(run, pidx, rec, 0, false)) return false;
  }
  return true;
}

// ---- C and header files ----
struct Pending {
  std::string out;
  int level = 0;  // 0: free
  int pidx = 0;
  int lnum = 0;
};

// Reads C text character by character and keeps its state from line to line, so comments, braces
// and calls may span lines. Scan_file makes a new one for each file. Line feeds it, End_ident
// passes each finished identifier to Classify or Classify_phrase, and these write the records.
struct C_scan {
  Xref_run* run;
  bool phr = false;       // the phrase scanner: no arithmetic, conditionals, calls or pending lines
  size_t name_max = 33;   // characters kept of an identifier
  size_t obj_max = 27;    // characters kept of an object or macro name
  // obj is the enclosing function or other object and def the macro being defined. Code and
  // literals collect into tkn and comments into com.
  std::string obj, def, tkn, com;
  bool macro = false, block = false, linec = false, str = false, chr = false;
  int braces = 0, parens = 0, brackets = 0;
  // Slots 0 and 1 are for #ifndef and #ifdef of WINDOWS_VQC74, slots 2 and 3 for the same two of
  // AMX_VQC74. Each holds the nesting depth at which it was set, so that the matching #endif can
  // clear it.
  int cond = 0, mark[4] = {};  // A, B, C, D: the level that set them, 0 none
  std::string fnc_name[LEVEL_MAX];
  int fnc_lnum[LEVEL_MAX] = {};
  // The parameters already reported for the current line, negative when found in a comment.
  std::vector<int> line_params;
  Pending pending[PENDING_MAX];
  // The identifier being read.
  bool in_ident = false, ident_comment = false, ident_literal = false, ident_scope = false;
  size_t ident_start = 0;
  // When a bracket opens at file scope this becomes the object name, provided the identifier was
  // itself read at file scope.
  std::string last_ident;  // last identifier read in code
  bool last_scope = false;
  int lnum = 0;
  std::string line;  // the line from its first non-blank character
  bool failed = false;

  char Build_flag() const { return mark[3] || mark[0] ? 'A' : mark[1] || mark[2] ? 'W' : ' '; }
  bool File_scope() const { return !braces && !parens && !brackets && !macro; }

  // Called for a closing parenthesis with the depth before it is lowered. The slot is freed first,
  // and the record is chained by the line where the parameter stood, so writing it late does not
  // change its place in the output.
  bool Write_pending(int level) {
    for (Pending& p : pending)
      if (p.level && p.level == level) {
        p.level = 0;
        if (!Xref_write(*run, p.pidx, p.out, p.lnum, true)) return false;
      }
    return true;
  }

  // Runs before the new line is scanned, so the line with the closing parenthesis is part of the
  // record as well. The text is joined with one blank, and a result above 240 characters is cut
  // with its last three replaced by " ..".
  void Extend_pending() {
    std::string text = line;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    for (Pending& p : pending) {
      if (!p.level) continue;
      std::string& o = p.out;
      size_t end = o.find_last_not_of(' ');
      end = end == std::string::npos ? 0 : end + 1;
      std::string joined = o.substr(0, end) + " " + text;
      if (joined.size() > size_t(DB_RECORD)) {
        joined.resize(size_t(DB_RECORD));
        joined.replace(DB_RECORD - 3, 3, " ..");
      }
      joined.resize(size_t(DB_RECORD), ' ');
      o = joined;
    }
  }

  // Classifies an identifier that ended at position end (the character after it is line[end]).
  bool Classify(const std::string& id, size_t start, size_t end) {
    // The tests go from strict to loose: a known four-digit number, then a special name, then the
    // naming patterns. An identifier that names no parameter answers true, since false stops the
    // whole run.
    int pnum = -1, kind = -1;
    std::string shown = id;
    if (id.size() == 4 && std::all_of(id.begin(), id.end(), [](char c) { return std::isdigit((unsigned char)c); }) &&
        Db_pidx(std::atoi(id.c_str())) >= 0) {
      pnum = std::atoi(id.c_str()), kind = 1;
    } else {
      for (const Special_name& s : special_names)
        if (id == s.name) {
          pnum = s.pnum, kind = s.kind;
          break;
        }
      if (pnum < 0 && id.size() >= 5) {
        std::string name;
        // An underscore at index 3 or 4, but not at 2, makes the whole name a candidate in lower
        // case. The prefixes "da_" and "PN_" have theirs at index 2, so they fall through to their
        // own branches; PN_ABCD_E is looked up as "abcd_e".
        if (id[2] != '_' && (id[3] == '_' || id[4] == '_')) {
          name = id;
          for (char& c : name) c = char(std::tolower((unsigned char)c));
          kind = 2;
        } else if (id.compare(0, 3, "da_") == 0) {
          name = id.substr(3), kind = 0;
        } else if (id.compare(0, 3, "PN_") == 0 &&
                   std::none_of(id.begin() + 3, id.end(), [](char c) { return std::islower((unsigned char)c); })) {
          name = id.substr(3), kind = 1;
          for (char& c : name) c = char(std::tolower((unsigned char)c));
        }
        if (name.size() >= 5) pnum = Db_pnum_of_name(name.c_str());
      }
    }
    if (pnum < 0 || Db_pidx(pnum) < 0) return true;
    return Record(pnum, kind, shown, start, end);
  }

  bool Record(int pnum, int kind, const std::string& shown_name, size_t start, size_t end) {
    // The sign keeps a mention in a comment apart from one in code, so a line can report a
    // parameter once for each, and a repeat of either is dropped.
    const int signed_pnum = ident_comment ? -pnum : pnum;
    if (std::find(line_params.begin(), line_params.end(), signed_pnum) != line_params.end()) return true;
    if (line_params.size() >= size_t(LINE_PARAMS_MAX)) {
      Session_printf("ERROR: Exceeded limit of %d Parameters Per Line\n", LINE_PARAMS_MAX);
      return false;
    }
    line_params.push_back(signed_pnum);
    const std::string object = macro ? def : !obj.empty() ? obj : "(global)";
    std::string prefix;
    // Only kind 1 inside a parenthesis in a function body is treated as a call argument; a macro's
    // text is not.
    const bool tracked = kind == 1 && braces > 0 && parens > 0 && !macro;
    if (tracked) {
      int k = parens - 1;
      if (fnc_lnum[k] != lnum) {
        while (k > 0 && fnc_lnum[k] == 0) --k;
        if (fnc_lnum[k] != lnum) prefix = (fnc_lnum[k] ? fnc_name[k] : std::string()) + "(.. ";
      }
    }
    const int plen = int(prefix.size());
    std::string shown = line;
    if (plen + int(shown.size()) > SHOWN_MAX) {
      while (!shown.empty() && shown.back() == ' ') shown.pop_back();
      // A line that is too long is cut on the left only when the parameter would otherwise fall
      // near or past the right edge.
      if (plen + int(shown.size()) > SHOWN_MAX && end > 150) {
        size_t from = size_t(plen) + shown.size() - SHOWN_MAX;
        // The cut must not remove the parameter. For a line of 400 with no prefix and the
        // parameter at 160, the excess of 241 lies beyond it, so the text starts at 60 instead.
        // For a line of 300 the excess is 141, which keeps the parameter and the line's end both
        // visible.
        if (start == 0 || from > start - 1) from = start > 100 ? start - 100 : 0;
        shown = shown.substr(from);
        if (shown.size() >= 3) shown.replace(0, 3, ".. ");
      }
    }
    const int width = 156 - plen;
    // The tail is " .." when text is lost on the right, otherwise the characters that did not fit
    // the main field: 158 characters without a prefix are printed as 156 and 2.
    std::string tail = plen + int(shown.size()) > SHOWN_MAX ? " .."
                       : int(shown.size()) > width     ? shown.substr(size_t(width), 3)
                                                         : "";
    char rec[600];
    std::snprintf(rec, sizeof rec, "%04d %-10.10s %05d%c%c%c%-27.27s %-28.28s %s%-*.*s%-3.3s", pnum,
                  run->files[size_t(run->file)].c_str(), lnum, macro ? '#' : ' ', Build_flag(),
                  ident_comment ? '/' : ' ', object.c_str(), shown_name.c_str(), prefix.c_str(), width, width,
                  shown.c_str(), tail.c_str());
    const int pidx = Db_pidx(pnum);
    const char after = end < line.size() ? line[end] : 0;
    // When more follows the parameter before the closing parenthesis the record is held back, so
    // that the rest of the call can be added from later lines. With ')' directly after it, or in a
    // comment or literal, it is written at once.
    if (tracked && after != ')' && !ident_comment && !ident_literal) {
      for (Pending& p : pending)
        if (!p.level) {
          p = Pending{rec, parens, pidx, lnum};
          p.out.resize(size_t(DB_RECORD), ' ');
          return true;
        }
      Session_printf("ERROR: Exceeded limit of %d Pending Out Lines\n", PENDING_MAX);
      return false;
    }
    return Xref_write(*run, pidx, rec, lnum, true);
  }

  // Can be called at any character that is no part of an identifier; without one being read it
  // does nothing. Names in comments and literals do not become last_ident, so they cannot turn
  // into an object name.
  bool End_ident(size_t end) {
    if (!in_ident) return true;
    in_ident = false;
    const std::string id = ident_comment ? com : tkn;
    if (!ident_comment && !ident_literal) {
      last_ident = tkn;
      last_scope = ident_scope;
    }
    return phr ? Classify_phrase(id) : Classify(id, ident_start, end);
  }
  bool Classify_phrase(const std::string& id);

  // Moves i past the part of the directive it has dealt with, and Line scans the rest as ordinary
  // text. An unknown directive leaves i as it was.
  void Directive(size_t& i) {
    auto word_at = [&](const char* w) {
      const size_t n = std::strlen(w);
      if (line.compare(i, n, w) != 0) return false;
      return i + n >= line.size() || Is_white(line[i + n]);
    };
    auto name_after = [&](size_t from) {
      while (from < line.size() && Is_white(line[from])) ++from;
      size_t e = from;
      while (e < line.size() && Is_ident(line[e])) ++e;
      return std::make_pair(from, line.substr(from, e - from));
    };
    // An outer mark of the same kind stays, since clearing it at the inner #endif would lose the
    // build flag for the rest of the outer block.
    auto set_mark = [&](int m) {
      if (!mark[m]) mark[m] = cond;
    };
    if (word_at("#define") && i + 7 < line.size()) {
      macro = true;
      auto [at, name] = name_after(i + 7);
      def = name.substr(0, obj_max);
      // The scan goes on behind the macro's name, so the name itself is not taken for a reference.
      i = at + name.size();
    } else if (phr) {
      return;
    } else if ((word_at("#ifndef") || word_at("#ifdef")) && i + 6 < line.size()) {
      const bool ifndef = line[i + 3] == 'n';
      ++cond;
      auto [at, name] = name_after(i + (ifndef ? 7 : 6));
      if (name == "WINDOWS_VQC74") set_mark(ifndef ? 0 : 1);
      if (name == "AMX_VQC74") set_mark(ifndef ? 2 : 3);
      i = at;
    } else if (word_at("#endif")) {
      // The depth is lowered first, and then the mark set deeper than the new depth is dropped.
      // One directive sets at most one mark, so a depth has no more than one to clear.
      if (cond > 0) --cond;
      for (int& m : mark)
        if (m > cond) {
          m = 0;
          break;
        }
      i += 6;
    } else if (word_at("#else")) {
      // The #else turns the condition round: after #ifdef WINDOWS_VQC74 at depth 1 slot 1 holds 1
      // and the flag is 'W'; the #else moves the 1 to slot 0 and the flag becomes 'A'.
      static constexpr int opposite[4] = {1, 0, 3, 2};
      for (int m = 0; m < 4; ++m)
        if (mark[m] == cond && cond) {
          mark[opposite[m]] = mark[m];
          mark[m] = 0;
          break;
        }
      i += 5;
    } else if (word_at("#if") && i + 3 < line.size()) {
      // Other conditions set no mark, but they must be counted so that their #endif does not close
      // a marked block.
      ++cond;
      i += 3;
    }
  }

  // Passes over a number in arithmetic starting at i; answers the last position skipped, or i
  // when nothing is skipped.
  size_t Skip_arithmetic(size_t i) {
    // Keeps numbers used in calculations from being taken for parameter numbers. In "x = 4554;"
    // the number has no operator after it and is read as an identifier; in "x + 4554;" the skip
    // starts at the plus sign and ends on the last 4.
    size_t k = i;
    if (!Is_op(line, k)) {
      if (in_ident || !std::isdigit((unsigned char)line[k])) return i;
      size_t d = k;
      while (d < line.size() && std::isdigit((unsigned char)line[d])) ++d;
      while (d < line.size() && Is_white(line[d])) ++d;
      if (d >= line.size() || !Is_op(line, d)) return i;
      k = d;
    }
    size_t last = k;
    while (k < line.size() && Is_op(line, k)) {
      last = k++;
      if (k < line.size() && line[k] == '=') last = k++;
      while (k < line.size() && Is_white(line[k])) last = k++;
      while (k < line.size() && std::isdigit((unsigned char)line[k])) last = k++;
      while (k < line.size() && Is_white(line[k])) last = k++;
    }
    return last;
  }

  void Add_ident_char(char c, size_t i, bool comment, bool literal) {
    if (!in_ident) {
      in_ident = true;
      ident_comment = comment;
      ident_literal = literal;
      ident_start = i;
      (comment ? com : tkn).clear();
      if (!comment && !literal) {
        // The phrase scanner does not limit the depth of parentheses, so it must not use parens as
        // an index into these arrays.
        if (!phr) {
          fnc_name[parens].clear();
          fnc_lnum[parens] = lnum;
        }
        ident_scope = File_scope();
      } else {
        ident_scope = false;
      }
    }
    std::string& t = comment ? com : tkn;
    // Characters beyond the limit are dropped but still belong to the identifier, so the rest of a
    // long name is not read as a new one.
    if (t.size() < name_max) t += c;
    if (!phr && !comment && !literal && fnc_name[parens].size() < 33) fnc_name[parens] += c;
  }

  // Takes one physical line without its line end. False means that the run must stop, with the
  // message already printed.
  bool Line(const std::string& raw) {
    ++lnum;
    const size_t first = raw.find_first_not_of(" \t\v\f");
    line = first == std::string::npos ? "" : raw.substr(first);
    // Each white character becomes one blank, so the length and the positions stay the same while
    // tabs cannot upset the output columns.
    for (char& c : line)
      if (Is_white(c)) c = ' ';
    line_params.clear();
    Extend_pending();
    size_t i = 0;
    // A '#' inside a continued macro, a block comment or a continued literal starts no directive.
    if (!line.empty() && line[0] == '#' && !macro && !block && !str && !chr) Directive(i);
    bool continued = false;
    for (; i < line.size(); ++i) {
      const size_t skipped = phr ? i : Skip_arithmetic(i);
      if (skipped != i) {
        if (!End_ident(i)) return false;
        // The last skipped character is then handled like any other. After "+ 4554" that is the
        // final 4, so the identifier is just "4" and names no parameter.
        i = skipped;
      }
      const char c = line[i];
      const char next = i + 1 < line.size() ? line[i + 1] : 0;
      if (block || linec) {
        if (block && c == '*' && next == '/') {
          if (!End_ident(i)) return false;
          block = false;
          ++i;
        } else if (Is_ident(c)) {
          Add_ident_char(c, i, true, false);
        } else if (!End_ident(i)) {
          return false;
        }
        if (linec && c == '\\' && i + 1 == line.size()) continued = true;
        continue;
      }
      if (str || chr) {
        if (Is_ident(c)) {
          Add_ident_char(c, i, false, true);
          continue;
        }
        if (!End_ident(i)) return false;
        // The character after a backslash is jumped over, so an escaped quote does not end the
        // literal.
        if (c == '\\') {
          if (i + 1 == line.size()) continued = true;
          ++i;
        } else if ((str && c == '"') || (chr && c == '\'')) {
          str = chr = false;
        }
        continue;
      }
      if (Is_ident(c)) {
        Add_ident_char(c, i, false, false);
        continue;
      }
      if (!End_ident(i)) return false;
      switch (c) {
        case '"': str = true; break;
        case '\'': chr = true; break;
        case '/':
          if (next == '*') block = true, ++i;
          else if (next == '/') linec = true, ++i;
          break;
        case '(':
          if (phr) {
            ++parens;
            // At file scope the name before the parenthesis becomes the object for the references
            // that follow, as with a function's definition: for "bool Xref_open(" it is Xref_open.
            if (parens == 1 && !braces && !brackets && !macro && last_scope) obj = last_ident.substr(0, obj_max);
            break;
          }
          // The arrays have ten entries and entry 0 is for text outside parentheses, so nine
          // nested levels are allowed.
          if (parens + 1 >= LEVEL_MAX) {
            Session_printf("ERROR: Exceeded limit of %d Levels of Parentheses\n", LEVEL_MAX);
            return false;
          }
          ++parens;
          fnc_lnum[parens] = 0;
          if (parens == 1 && !braces && !brackets && !macro && last_scope) obj = last_ident.substr(0, 27);
          break;
        case ')':
          if (phr) {
            if (parens > 0) --parens;
            break;
          }
          // The held records carry the depth inside the parenthesis, so they must be written
          // before parens is lowered.
          if (!Write_pending(parens)) return false;
          if (parens > 0) --parens;
          fnc_lnum[parens] = 0;
          break;
        case '[':
          ++brackets;
          if (brackets == 1 && !braces && !parens && !macro && last_scope) obj = last_ident.substr(0, obj_max);
          break;
        case ']':
          if (brackets > 0) --brackets;
          break;
        case '{':
          ++braces;
          // A function's name was already set at its parenthesis and is kept; only an object
          // without one, such as a struct, gets its name here.
          if (braces == 1 && obj.empty() && !macro && last_scope) obj = last_ident.substr(0, obj_max);
          break;
        case '}':
          if (braces > 0) --braces;
          if (!braces && !macro) obj.clear();
          break;
        case '\\':
          if (i + 1 == line.size()) continued = true;
          break;
        default: break;
      }
      // Any other character between a name and the parenthesis cancels the name: "f (" is a call
      // of f, while in "a = (" the equals sign clears a.
      if (!phr && c != ' ' && c != '(' && c != ')' && !(c == '\\' && i + 1 == line.size())) fnc_lnum[parens] = 0;
    }
    if (!End_ident(line.size())) return false;
    // A line comment, a literal and a macro end with the line unless a backslash continues it. A
    // block comment is not touched and runs on to its end mark.
    if (!continued) linec = str = chr = macro = false;
    return true;
  }
};

// ---- Phrase widths ----
constexpr const char* PHR_FOLDER = "/mmi";
constexpr const char* PHR_RECORDS = "/mmi/phr~.txt";
constexpr const char* PHR_RESULT = "/mmi/phr.txt";
// The two phrase formats, for screen fields and for source lines, both add up to this length.
// Two() and the precisions in the formats keep the columns from growing.
constexpr int PHR_RECORD = 167;
constexpr int PHR_CODES = LIST_LAST + 1;  // display codes 1..4637

struct Phrase_width {
  int width[LANG_COUNT] = {};
  std::string eng;  // the longest English line
  int limit = 0;    // 0: none
  int widest = 0;   // widest translation
};
// Indexed by display code, with entry 0 unused. Build_widths must run before the walk, and the
// table must last through the output phase, which uses it for codes without references.
std::vector<Phrase_width> widths;

// The longest line of a text (the first of the greatest length) and its length.
int Longest_line(const char* text, std::string* line) {
  int best = 0;
  const char* best_at = text;
  for (const char* p = text;;) {
    const char* lf = std::strchr(p, '\n');
    const int n = int(lf ? lf - p : std::strlen(p));
    if (n > best) best = n, best_at = p;
    if (!lf) break;
    p = lf + 1;
  }
  if (line) *line = best ? std::string(best_at, size_t(best)) : std::string();
  return best;
}

void Build_widths() {
  widths.assign(PHR_CODES, Phrase_width{});
  for (int code = 1; code < PHRASE_COUNT; ++code) {
    Phrase_width& w = widths[size_t(code)];
    const char* eng = Get_phrase_in_lang(unsigned(code), 0);
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
      const char* text = Get_phrase_in_lang(unsigned(code), unsigned(lang));
      // Where a language gives the very same text pointer as English, the English width is taken
      // over without measuring again. This relies on language 0 being handled first.
      w.width[lang] = lang && text == eng ? w.width[0] : Longest_line(text, lang ? nullptr : &w.eng);
      if (lang == 0) {
        const int n = Get_phrase_width_mark(unsigned(code));
        // A mark from 0 to 50 is the room beyond the English text: a width of 12 and a mark of 5
        // give a limit of 17. Any other value means no limit.
        w.limit = n >= 0 && n <= 50 ? w.width[0] + n : 0;
      } else {
        w.widest = std::max(w.widest, w.width[lang]);
      }
    }
  }
  // Lists come second because each takes the largest values of its phrases, which must be measured
  // by then. A code without a list record keeps its zero widths.
  for (int code = LIST_FIRST; code <= LIST_LAST; ++code) {
    Phrase_width& w = widths[size_t(code)];
    const Phrase_list* list = Get_list_record(unsigned(code));
    for (int i = 0; list && i < list->count; ++i) {
      const unsigned item = list->phrase[i];
      if (item < 1 || item > 3987) continue;
      const Phrase_width& iw = widths[item];
      // The English text must be chosen before the next line raises width[0], or the comparison
      // would no longer find the longer item.
      if (iw.width[0] > w.width[0]) w.eng = iw.eng;
      for (int lang = 0; lang < LANG_COUNT; ++lang) w.width[lang] = std::max(w.width[lang], iw.width[lang]);
      w.limit = std::max(w.limit, iw.limit);
      w.widest = std::max(w.widest, iw.widest);
    }
  }
}

// Two digits of a width (a width of 100 or more shows as 99, so records keep their length).
int Two(int n) { return std::min(n, 99); }

// The 51-character phrase column of a code shown by the name N.
std::string Phrase_column(const std::string& name, int code) {
  const Phrase_width& w = widths[size_t(code)];
  // 49 is the column's 51 less two quotes. A name of 10 and a text of 20 leave 19 blanks. A text
  // of 45 gives a pad of -6, so 36 characters are kept, and 10 + 2 + 36 + 3 is again 51.
  const int pad = 49 - int(name.size()) - w.width[0];
  std::string text = name;
  if (pad > 0) {
    text += std::string(size_t(pad), ' ') + '"' + w.eng + '"';
  } else {
    const int keep = std::max(0, w.width[0] + pad - 3);
    text += " \"" + w.eng.substr(0, size_t(keep)) + "\"..";
  }
  text.resize(51, ' ');
  return text;
}

std::string Xref_limit_text(int code) {
  char t[12];
  if (widths[size_t(code)].limit) std::snprintf(t, sizeof t, "%02d", Two(widths[size_t(code)].limit));
  else std::snprintf(t, sizeof t, "..");
  return t;
}

// Each language's letter when its width is above the compared width, else '.'.
std::string Letters(int code, int compared) {
  std::string out;
  for (int lang = 0; lang < LANG_COUNT; ++lang)
    out += widths[size_t(code)].width[lang] > compared ? char(std::toupper((unsigned char)lang_info[lang].code)) : '.';
  return out;
}

// The start is held within the line because substr throws when it lies beyond the end. A field
// that was not found gives an empty column.
std::string After(const std::string& line, size_t at, size_t skip, size_t n) {
  return at == std::string::npos ? std::string() : line.substr(std::min(line.size(), at + skip), n);
}

bool Scan_phrase_screen_line(Xref_run& run, const std::string& line) {
  if (line.empty() || (line[0] != 'f' && line[0] != 'v')) return true;
  size_t at = line.find(" FPH_");
  if (at == std::string::npos) at = line.find(" LIS_");
  if (at == std::string::npos) return true;
  const std::string name = line.substr(at + 1, line.find(' ', at + 1) == std::string::npos
                                                   ? std::string::npos
                                                   : line.find(' ', at + 1) - at - 1);
  const size_t r = line.find("r="), w = r == std::string::npos ? r : line.find("w=", r);
  const size_t j = w == std::string::npos ? w : line.find("j=", w);
  if (j == std::string::npos) return true;
  // The field's width is reduced for some justification characters, as its text then has less
  // room: w=20 gives 18 with 'O' and 19 with one of the four in the list. The languages shown are
  // those wider than this reduced width.
  int width = std::atoi(line.substr(w + 2, 2).c_str());
  const char just = j + 2 < line.size() ? line[j + 2] : 0;
  if (just && std::strchr(".:;?", just)) width -= 1;
  if (just == 'O') width -= 2;
  const size_t t = line.find("t=", j);
  const size_t p = t == std::string::npos ? t : line.find("p=", t);
  const size_t gef = p == std::string::npos ? p : line.find(" GEF_", p);
  std::string get_fn;
  // The 5 is the length of " GEF_" with its blank; the name runs up to the next blank or the end
  // of the line.
  if (gef != std::string::npos) {
    get_fn = line.substr(gef + 5);
    get_fn = get_fn.substr(0, get_fn.find(' '));
  }
  const int code = Find_mmi_code(name.c_str());
  if (code < 1 || code >= PHR_CODES) return true;
  const Phrase_width& pw = widths[size_t(code)];
  char rec[400];
  std::snprintf(rec, sizeof rec, "%-51.51s w=%02d l=%-2.2s e=%02d f=%02d %-*.*s %-12.12s r%-2.2s %-35.35s %-4.4s %-20.20s ",
                Phrase_column(name, code).c_str(), Two(width), Xref_limit_text(code).c_str(), Two(pw.width[0]),
                Two(pw.widest), 15, 15, Letters(code, width).c_str(), line.c_str(), After(line, r, 2, 2).c_str(),
                get_fn.c_str(), After(line, t, 0, 4).c_str(), After(line, p, 0, 20).c_str());
  return Xref_write(run, code, rec, 0, false);
}

// Tells Scan_file which generator is running, since both use the same scan function. It is set
// only while the phrase walk runs.
Xref_run* phrase_run = nullptr;

bool Scan_file(Xref_run& run, Fs_handle f, bool screen) {
  auto reader = std::make_unique<Line_reader>();
  Init_line_reader(reader.get(), f, nullptr);
  // Screen files as logical lines (comments dropped, continued lines joined); C text as the
  // physical lines.
  reader->source_mode = screen ? 1 : 0;
  // A fresh scanner for each file keeps an unclosed comment or brace from affecting the next one.
  auto c = std::make_unique<C_scan>();
  c->run = &run;
  const bool phrases = &run == phrase_run;
  // The longer limit matters to Classify_phrase, which accepts a "_LISA" name only below 41
  // characters and so never one that was cut.
  if (phrases) c->phr = true, c->name_max = 41, c->obj_max = 41;
  while (Read_line(reader.get()) > 0) {
    const std::string line(reader->line, size_t(reader->line_end - reader->line));
    const bool ok = !screen        ? c->Line(line)
                    : phrases      ? Scan_phrase_screen_line(run, line)
                                   : Scan_screen_line(run, line);
    if (!ok) return false;
  }
  return true;
}

bool C_scan::Classify_phrase(const std::string& id) {
  int code = Find_mmi_code(id.c_str());
  const std::string& file = run->files[size_t(run->file)];
  // A name ending in "_LISA" counts as a use of the list it is built from: ABC_LISA is looked up
  // as LIS_ABC. LISTS.H is left out of this rule.
  if (!code && id.size() > 5 && id.size() < 41 && id.compare(id.size() - 5, 5, "_LISA") == 0 && file != "LISTS.H")
    code = Find_mmi_code(("LIS_" + id.substr(0, id.size() - 5)).c_str());
  if (code < 1 || code >= PHR_CODES) return true;
  const Phrase_width& pw = widths[size_t(code)];
  const std::string object = macro ? def : !obj.empty() ? obj : "(global)";
  char rec[400];
  // A source line has no field width, so the column shows dots and the letters mark the languages
  // wider than the English text.
  std::snprintf(rec, sizeof rec, "%-51.51s w=.. l=%-2.2s e=%02d f=%02d %-*.*s%c%-10.10s %05d %-62.62s",
                Phrase_column(id, code).c_str(), Xref_limit_text(code).c_str(), Two(pw.width[0]), Two(pw.widest), 15,
                15, Letters(code, pw.width[0]).c_str(), ident_comment ? '/' : ' ', file.c_str(), lnum, object.c_str());
  return Xref_write(*run, code, rec, lnum, false);
}

const std::vector<const char*>& Phrase_patterns(const std::string& dir) {
  static const std::vector<const char*> plain = {"*.C", "*.CPP", "*.H", "*.HPP"},
                                        database = {"*.C", "*.CPP", "*.H", "*.HPP", "DB-BUILD.TBL"},
                                        mmi = {"*.C", "*.CPP", "*.H", "*.HPP", "*.SCR"},
                                        win = {"*.C", "*.CPP", "*.H", "*.HPP", "WIN74.RC"};
  return dir == "DATABASE" ? database : dir == "MMI" ? mmi : dir == "WIN" ? win : plain;
}
bool Phrase_skip(const std::string& name) { return name == "MO.H"; }

std::string No_param_refs(int pidx) {
  char line[200];
  // The columns agree with those of Record, the three blanks standing in for its macro, build and
  // comment flags.
  std::snprintf(line, sizeof line, "%04d %-10.10s %05d   %-27.27s %s\n", Parm_defs[pidx].pnum, "(NO FILE)", 0,
                "(no references)", Db_parm_name(pidx));
  return line;
}
std::string No_phrase_refs(int code) {
  char name[48], line[300];
  const Phrase_width& pw = widths[size_t(code)];
  std::snprintf(line, sizeof line, "%-51.51s w=.. l=%-2.2s e=%02d f=%02d %-*.*s (NO FILE)  00000 (no references)\n",
                Phrase_column(Get_mmi_code_name(name, unsigned(code)), code).c_str(), Xref_limit_text(code).c_str(),
                Two(pw.width[0]), Two(pw.widest), 15, 15, Letters(code, pw.width[0]).c_str());
  return line;
}

// The status lines of the output phases.
std::string Param_status(int pidx) { return Str_printf("DBTXT: writing sorted output for param %d", Parm_defs[pidx].pnum); }
std::string Phrase_status(int code) {
  return Str_printf("PHRTXT: writing sorted output for Phrase/List %04d of %04d", code, PHR_CODES - 1);
}

}  // namespace

bool Create_param_usage_file() {
  Xref_run run;
  run.record_size = DB_RECORD;
  run.heads.assign(NUM_PARMS, 0);
  // The folders are listed before anything is created, so a failure here leaves no files behind.
  if (!Xref_list_dirs(run)) return false;
  run.word = "DBTXT";
  if (!Xref_open(run, DB_FOLDER, DB_RECORDS, DB_RESULT)) return false;
  Session_printf("DBTXT is running.. (press ESC to abort)\n");
  const bool ok = Xref_walk(run, Db_patterns, Db_skip, Scan_file);
  // Called whatever the walk answered, because the files are open by now. The keys are parameter
  // indexes from 0, matching the size of heads.
  return Xref_finish(run, ok, 0, NUM_PARMS, No_param_refs, Param_status, DB_RECORDS, DB_RESULT);
}

bool Create_phrase_usage_file() {
  Xref_run run;
  run.record_size = PHR_RECORD;
  run.heads.assign(PHR_CODES, 0);
  Build_widths();
  if (!Xref_list_dirs(run)) return false;
  run.word = "PHRTXT";
  if (!Xref_open(run, PHR_FOLDER, PHR_RECORDS, PHR_RESULT)) return false;
  Session_printf("PHRTXT is running.. (press ESC to abort)\n");
  // run is a local variable, so the pointer is taken back as soon as the walk ends.
  phrase_run = &run;
  const bool ok = Xref_walk(run, Phrase_patterns, Phrase_skip, Scan_file);
  phrase_run = nullptr;
  // The codes start at 1, so entry 0 of heads is not put out. The widths are cleared only
  // afterwards, as No_phrase_refs still reads them.
  const bool done = Xref_finish(run, ok, 1, PHR_CODES, No_phrase_refs, Phrase_status, PHR_RECORDS, PHR_RESULT);
  widths.clear();
  return done;
}
