// FILECMD-EXEC.cpp -- the remote file commands of a RUN74 FILECMD line: DEL, DIR, MD, RD, REN,
// UNZIP, ZDIR and ZIP, inside the database folder, with their report streamed as RUN74 output.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "remote/REMOTE-INT.h"

namespace {
// Runs one file command and writes its report as it goes. Filecmd_execute cuts the line into
// words, upper-cases the first to choose the command, checks the word count, and passes the peer's
// names through Join_checked before a file call sees them. DEL and DIR share one recursive walk
// whose counters live in a Walk record, while the zip commands hand the work to the zip routines
// and report their counts. Text goes through Run74_append, whose false answer means the output
// limit is reached and ends a listing early.
constexpr int PATH_MAX_LEN = 260;
// Depth starts at 0 and a folder is entered while depth + 1 is below 5, so at most five directory
// handles are open at once. Folders found at the fifth level are still listed but not entered.
constexpr int MAX_LISTINGS = 5;

void Upper_in_place(char* w) {
  for (; *w; w++) *w = char(std::toupper(uint8_t(*w)));
}

// A name from the peer joined to the base; false (and a line) when it is refused: absolute, with a
// drive letter, or climbing out of the data folder.
bool Join_checked(char* out, const char* name, int dir_form, Run74_out& o) {
  if (!Remote_name_ok(name)) {
    char text[PATH_MAX_LEN + 40];
    std::snprintf(text, sizeof text, " Refused name %s\n", name);
    Run74_append(o, text);
    return false;
  }
  Join_path(out, Remote_base_dir(), name, dir_form);
  // An empty result for a name that was not empty counts as a refusal too. An empty name passes
  // this test, which lets callers leave out an optional folder.
  if (!out[0] && name[0]) {
    char text[PATH_MAX_LEN + 40];
    std::snprintf(text, sizeof text, " Refused name %s\n", name);
    Run74_append(o, text);
    return false;
  }
  return true;
}

// One record serves the whole recursion, so the counters add up over all levels. base and wild
// stay fixed once Tree_walk has filled them.
struct Walk {
  char base[PATH_MAX_LEN + 2];
  char wild[PATH_MAX_LEN + 2];
  bool del;
  int dirs = 0, files = 0, deleted = 0, failed = 0;
  long long bytes = 0;
  char sep = '/';
};

// Walks dir (relative path rel under the base), depth-first; depth counts the open listings.
bool Walk_dir(Walk& w, const char* rel, int depth, Run74_out& o) {
  char dir[PATH_MAX_LEN * 2 + 2];
  std::snprintf(dir, sizeof dir, "%s%s", w.base, rel);
  Fs_dir* d = Fs_opendir(dir[0] ? dir : ".");
  // A folder that cannot be opened counts as empty; answering true lets the walk go on with its
  // siblings. False is kept for the output limit.
  if (!d) return true;
  bool go_on = true;
  while (go_on) {
    const char* name = Fs_readdir(d);
    if (!name) break;
    char relpath[PATH_MAX_LEN * 2 + 2];
    const int n = std::snprintf(relpath, sizeof relpath, "%s%s", rel, name);
    // snprintf answers the length it wanted to write, so this skips an entry whose relative path
    // exceeds 260 characters.
    if (n > PATH_MAX_LEN) continue;
    char full[PATH_MAX_LEN * 3 + 4];
    std::snprintf(full, sizeof full, "%s%s", w.base, relpath);
    uint32_t t = 0;
    long size = 0;
    const unsigned mode = Fs_stat(full, &t, &size);
    const bool is_dir = (mode & 0x4000) != 0;
    if (is_dir) {
      if (n + 1 > PATH_MAX_LEN) continue;
      relpath[n] = w.sep;
      relpath[n + 1] = 0;
    }
    // Folders are matched with their trailing separator. A negative result drops the entry and
    // everything below it, 0 is a match, and a positive result is not reported but a folder is
    // still entered, since deeper names may match.
    const int match = Match_wildcard(w.wild, relpath);
    if (match < 0) continue;
    if (match == 0) {
      if (w.del) {
        // A matching folder is left in place by DEL; its files are deleted as the recursion
        // reaches them.
        if (!is_dir) {
          if (Fs_unlink(full) == 0) w.deleted++;
          else w.failed++;
        }
      } else {
        char when[FORMAT_DATE_TIME_MAX];
        Clock_rec rec{};
        Local_secs_to_clock(t, &rec);
        Format_date_time(when, &rec, 15, 0, 1);
        char sz[32];
        // The size column is 8 characters wide. A size of 123456789 needs 9, so it is rewritten as
        // " 1.2e+08" to keep the names aligned.
        if (is_dir) std::snprintf(sz, sizeof sz, " <DIR>  ");
        else if (std::snprintf(sz, sizeof sz, "%8ld", size) > 8) std::snprintf(sz, sizeof sz, "%8.1e", double(size));
        char line[PATH_MAX_LEN * 2 + 80];
        std::snprintf(line, sizeof line, "%-15.15s %s %s\n", when, sz, relpath);
        if (is_dir) w.dirs++;
        else {
          w.files++;
          w.bytes += size;
        }
        if (!Run74_append(o, line)) go_on = false;
      }
    }
    if (go_on && is_dir && depth + 1 < MAX_LISTINGS) go_on = Walk_dir(w, relpath, depth + 1, o);
  }
  // Every way out of the loop comes through here, so an opened handle is closed even when the
  // limit stops the walk.
  Fs_closedir(d);
  return go_on;
}

void Tree_walk(Run74_out& o, const char* wild, const char* basedir, bool del) {
  Walk w{};
  w.del = del;
  std::snprintf(w.base, sizeof w.base, "%s", basedir);
  std::snprintf(w.wild, sizeof w.wild, "%s", wild);
  Bars_to_semicolons(w.wild);
  w.sep = std::strchr(w.base, '\\') ? '\\' : '/';
  // Opened once just as a test: Walk_dir treats an unreadable folder as empty, and without this a
  // bad base would be reported as zero files.
  Fs_dir* d = Fs_opendir(w.base[0] ? w.base : ".");
  if (!d) {
    char text[PATH_MAX_LEN + 40];
    std::snprintf(text, sizeof text, "Error opening directory %s\n", w.base);
    Run74_append(o, text);
    return;
  }
  Fs_closedir(d);
  // Sends the heading now, so the peer sees it before a walk that may take long.
  Run74_send_part(o);
  const bool complete = Walk_dir(w, "", 0, o);
  // The limit message already ends the output, so totals are skipped. A delete appends nothing
  // while walking and therefore reaches its totals.
  if (!complete) return;
  char text[200];
  if (del) {
    std::snprintf(text, sizeof text, "Files deleted: %d\n", w.deleted);
    Run74_append(o, text);
    if (w.failed) {
      std::snprintf(text, sizeof text, "Failed deletions: %d\n", w.failed);
      Run74_append(o, text);
    }
  } else {
    std::snprintf(text, sizeof text, "%5d Dir(s)  ----------\n%5d File(s) %10lld byte%s\n", w.dirs, w.files, w.bytes,
                  w.bytes == 1 ? "" : "s");
    Run74_append(o, text);
  }
}

// Ticks are printed as tenths of a second: r 0, 37 ticks, 1 dir and 12 files for ZIP give "Done
// (3.7 seconds); Zipped 1 dir and 12 files." The counts are printed after an error as well.
void Result_line(Run74_out& o, int r, const char* what, uint32_t ticks, int dirs, int files) {
  char text[200];
  int n = 0;
  if (r == 0) n += std::snprintf(text + n, sizeof text - size_t(n), "Done ");
  else n += std::snprintf(text + n, sizeof text - size_t(n), "Error %d; %s aborted ", r, what);
  n += std::snprintf(text + n, sizeof text - size_t(n), "(%d.%d seconds); %s ", int(ticks / 10), int(ticks % 10),
                     what[0] == 'U' ? "Unzipped" : "Zipped");
  if (dirs > 0) n += std::snprintf(text + n, sizeof text - size_t(n), "%d dir%s and ", dirs, dirs == 1 ? "" : "s");
  std::snprintf(text + n, sizeof text - size_t(n), "%d file%s.\n", files, files == 1 ? "" : "s");
  Run74_append(o, text);
}
}  // namespace

void Filecmd_execute(char* rest, Run74_out& o) {
  char* sub = Next_word(&rest);
  Upper_in_place(sub);
  char* a1 = Next_word(&rest);
  char* a2 = Next_word(&rest);
  char* a3 = Next_word(&rest);
  // UNZIP and ZIP take three arguments, so they need this test for a fourth word; the other
  // commands find a surplus word in a2 or a3.
  const bool more = Next_word(&rest)[0] != 0;
  char text[PATH_MAX_LEN * 2 + 80];
  std::snprintf(text, sizeof text, "%s:", sub);
  Run74_append(o, text);
  char p1[PATH_MAX_LEN + 2] = {}, p2[PATH_MAX_LEN + 2] = {};
  auto syntax = [&](const char* s) { Run74_append(o, s); };
  if (!std::strcmp(sub, "DEL") || !std::strcmp(sub, "DIR")) {
    const bool del = sub[1] == 'E';
    if ((del && !a1[0]) || a3[0]) {
      syntax(del ? " Syntax Error, expecting wildcards [basedir]\n" : " Syntax Error, expecting [wildcards [basedir]]\n");
      return;
    }
    if (!Join_checked(p1, a2, 1, o)) return;
    const char* wild = a1[0] ? a1 : "**";
    std::snprintf(text, sizeof text, del ? " Deleting wildcard %s from %s\n" : " Directory of wildcard %s under %s\n",
                  wild, p1);
    Run74_append(o, text);
    Tree_walk(o, wild, p1, del);
  } else if (!std::strcmp(sub, "MD") || !std::strcmp(sub, "RD")) {
    if (!a1[0] || a2[0]) {
      syntax(" Syntax Error, expecting dirname\n");
      return;
    }
    if (!Join_checked(p1, a1, 0, o)) return;
    const int r = sub[0] == 'M' ? Fs_mkdir(p1) : Fs_rmdir(p1);
    if (r == 0) std::snprintf(text, sizeof text, sub[0] == 'M' ? " created %s\n" : " removed %s\n", p1);
    else std::snprintf(text, sizeof text, " Error %d\n", r);
    Run74_append(o, text);
  } else if (!std::strcmp(sub, "REN")) {
    if (!a1[0] || !a2[0] || a3[0]) {
      syntax(" Syntax Error, expecting oldname newname\n");
      return;
    }
    // The second name is not checked once the first is refused, so one refusal line is sent.
    if (!Join_checked(p1, a1, 0, o) || !Join_checked(p2, a2, 0, o)) return;
    const int r = Fs_rename(p1, p2);
    if (r == 0) std::snprintf(text, sizeof text, " new name = %s\n", p2);
    else std::snprintf(text, sizeof text, " Error %d\n", r);
    Run74_append(o, text);
  } else if (!std::strcmp(sub, "UNZIP") || !std::strcmp(sub, "ZIP")) {
    const bool unzip = sub[0] == 'U';
    if (!a1[0] || more) {
      syntax(unzip ? " Syntax Error, expecting zipfilename [wildcards [destdir]]\n"
                   : " Syntax Error, expecting zipfilename [wildcards [basedir]]\n");
      return;
    }
    if (!Join_checked(p1, a1, 0, o) || !Join_checked(p2, a3, 1, o)) return;
    char wild[PATH_MAX_LEN + 2];
    // Copied because Bars_to_semicolons edits its text in place and the default is a string
    // literal.
    std::snprintf(wild, sizeof wild, "%s", a2[0] ? a2 : "**");
    Bars_to_semicolons(wild);
    std::snprintf(text, sizeof text, unzip ? " Extracting wildcard %s to dir %s\n" : " Compressing wildcard %s from dir %s\n",
                  wild, p2);
    Run74_append(o, text);
    Run74_send_part(o);
    const uint32_t start = Get_tick();
    int dirs = 0, files = 0;
    // Members whose names climb out of the destination are refused by the file layer, which keeps
    // every path inside the data folder.
    const int r = unzip ? Unzip_files(p1, wild, p2, 0, &dirs, &files, 0) : Zip_add_tree(p1, wild, p2, 0, &dirs, &files);
    Result_line(o, r, unzip ? "UNZIP" : "ZIP", Get_tick() - start, dirs, files);
  } else if (!std::strcmp(sub, "ZDIR")) {
    if (!a1[0] || a3[0]) {
      syntax(" Syntax Error, expecting zipfilename [wildcards]\n");
      return;
    }
    if (!Join_checked(p1, a1, 0, o)) return;
    char wild[PATH_MAX_LEN + 2];
    std::snprintf(wild, sizeof wild, "%s", a2[0] ? a2 : "**");
    Bars_to_semicolons(wild);
    Unzip_archive* za = nullptr;
    const int r = Unzip_list(&za, p1, wild);
    // ZIP_END_OF_LIST is not an error here: the archive was read and the list ended at once, so
    // its text is still printed below.
    if (r != 0 && r != ZIP_END_OF_LIST) {
      std::snprintf(text, sizeof text, "Error %d opening zip file %s\n", r, p1);
      Run74_append(o, text);
      // The handle may be set even though listing failed, so it is closed on this path as well.
      if (za) Unzip_close(za);
      return;
    }
    std::snprintf(text, sizeof text, " Directory of zip file %s (wildcard %s)\n", p1, wild);
    Run74_append(o, text);
    Run74_send_part(o);
    bool go_on = true;
    int step = r;
    while (za && go_on) {
      go_on = Run74_append(o, Unzip_list_text(za));
      Unzip_list_clear(za);
      // The result is tested after printing, so text gathered by the call that ended the list
      // still goes out before the loop stops.
      if (step != 0) break;
      step = Unzip_list_next(za, wild);
    }
    if (za) Unzip_close(za);
  } else {
    syntax(" Bad FILECMD (should be DEL,DIR,MD,RD,REN,UNZIP,ZDIR,ZIP)\n");
  }
}
