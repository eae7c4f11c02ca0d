// Session commands over the service terminal's views and parameter values: PVAL posts parameter
// views to a file, BROWSEPARAM and LISTPARAM show the terminal's parameter browser in the session
// window, LISTSCREEN the screen list from the screen browser's screen, CANCELALTMODE leaves the
// terminal and PASS74 prints the daily code of the terminal.
#include <cctype>
#include <cstring>
#include <memory>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "service/CONSOLE.h"
#include "service/TERM-INT.h"
#include "port/WIN-SESSION.h"

namespace {
constexpr const char* PVAL_SYNTAX =
    "Syntax:  PVAL  param_range  [hdr_cols]  [outfile]\n"
    "              param_range:  nnnn  or  nnnn-nnnn  or  pnumfile\n"
    "              (pnumfile contains parameter numbers, one per row)\n"
    "              hdr_cols:     row 1 cols to show (0-40; default=40)\n"
    "              outfile:      default is \".\\\\pval.txt\"\n"
    "              (posted text is appended if outfile already exists)";

bool All_digits(const std::string& t) {
  // An empty token must not count as a number, because the loop below would find no bad character
  // in it.
  if (t.empty()) return false;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Prints a rendered view in pieces of 2,000 characters and a closing line feed.
void Print_pieces(const char* text) {
  // The precision keeps each call to 2,000 characters: a text of 4,500 goes out as 2,000, 2,000
  // and 500. An empty text prints just the line feed.
  for (size_t len = std::strlen(text), at = 0; at < len; at += 2000)
    Session_printf("%.*s", int(len - at < 2000 ? len - at : 2000), text + at);
  Session_printf("\n");
}

// The commands share this one buffer and each new view overwrites the last, so a text must be
// printed or written to its file before the next one is built.
char* Work_text() { return reinterpret_cast<char*>(Console_work_buffer); }
}  // namespace

// Works in three stages: read and check the whole line, open the output, then render one parameter
// after another into the work buffer and append it to the file. Nothing is created until the
// arguments have passed.
bool Cmd_pval(Console_reader& r) {
  // The range as typed: a pnum file keeps its name's case, which matters on this host.
  const std::string range = Reader_next_token(r);
  int32_t first = 0, last = 0;
  Fs_handle pnum_file = -1;
  bool numeric = false;
  // One number or exactly nnnn-nnnn counts as a range, for example 1000-1010. Other text, and
  // digits that do not parse, is taken as the name of a number file.
  if (All_digits(range)) {
    numeric = Parse_decimal_text(range, first);
    last = first;
  } else if (range.size() == 9 && range[4] == '-' && All_digits(range.substr(0, 4)) && All_digits(range.substr(5))) {
    numeric = Parse_decimal_text(range.substr(0, 4), first) && Parse_decimal_text(range.substr(5), last);
  }
  if (!numeric && !range.empty()) {
    // The file is opened before the other arguments are read, so each error exit from here on has
    // to close it.
    pnum_file = Fs_open(range.c_str(), FS_O_RDONLY);
    if (pnum_file < 0) {
      Console_box("Cannot open pnumfile: %s", range.c_str());
      return false;
    }
  }
  int32_t hdr_cols = 40;
  std::string out_name = ".\\pval.txt";
  std::string next = Reader_next_token(r);
  // A token of one or two digits is taken as the column count, never as an outfile name. Values
  // from 40 up leave the first line whole, because the cut below applies only under 40.
  if (!next.empty() && next.size() <= 2 && All_digits(next)) {
    Parse_decimal_text(next, hdr_cols);
    next = Reader_next_token(r);
  }
  if (!next.empty()) out_name = next;
  const bool extra = !next.empty() && !Reader_next_token(r).empty();
  // These limits hold for a typed range only. Numbers read from a file are filtered later, by
  // Db_pidx in the loop.
  const bool bad_range = range.empty() || (numeric && (first < 1000 || last > 9999 || last < first));
  // An outfile name of four digits is refused, so PVAL 1000 1010, typed with a blank for the dash,
  // shows the syntax and does not create a file named 1010.
  if (extra || bad_range || (out_name.size() == 4 && All_digits(out_name))) {
    if (pnum_file >= 0) Fs_close(pnum_file);
    Console_box("%s", PVAL_SYNTAX);
    return false;
  }
  // The size must be taken before the open, which creates the file and is followed by writes. It
  // decides between "written" and "appended" in the closing message.
  const long old_size = Fs_file_size(out_name.c_str());
  const Fs_handle out = Fs_open_create(out_name.c_str(), FS_O_WRONLY | FS_O_APPEND);
  if (out < 0) {
    if (pnum_file >= 0) Fs_close(pnum_file);
    Console_box("Cannot open or create outfile: %s", out_name.c_str());
    return false;
  }
  // file_reader is given a pointer to this line reader. Being declared first, `lines` is destroyed
  // last and outlives it.
  std::unique_ptr<Line_reader> lines;
  Console_reader file_reader;
  if (pnum_file >= 0) {
    lines = std::make_unique<Line_reader>();
    Init_line_reader(lines.get(), pnum_file, nullptr);
    Reader_init_file(file_reader, lines.get());
  }
  int count = 0;
  bool ok = true;
  int32_t pnum = first;
  for (;;) {
    if (pnum_file >= 0) {
      if (!Reader_read_line(file_reader)) break;
      // Only the first token of a row counts; blank rows and rows that do not start with a number
      // are skipped.
      if (!Parse_decimal_text(Reader_next_token(file_reader), pnum)) continue;
    } else if (pnum > last) {
      break;
    }
    // The number moves on before the test for an unknown parameter; otherwise the `continue` below
    // would repeat the same number of a range for ever.
    const int32_t this_pnum = pnum++;
    if (Db_pidx(this_pnum) < 0) continue;
    char* text = Work_text();
    int32_t dims[BROWSE_DIM_KINDS];  // each parameter from its first element
    Browse_init_dims(dims);
    Dump_db_param(text, -1, "Param:", this_pnum, 10000, 4000, CONSOLE_WORK_SIZE, dims);
    const char* eol = std::strchr(text, '\n');
    const int head_len = eol ? int(eol - text) : int(std::strlen(text));
    int written = 0;
    // A longer first line is cut to hdr_cols columns, and writing then resumes at its line end.
    // With 10 columns and a first line of 60 characters, characters 0 to 9 are written and then
    // the text from position 60, the line feed.
    if (hdr_cols < 40 && head_len > hdr_cols) {
      ok = ok && Fs_write(out, text, hdr_cols) == hdr_cols;
      written = head_len;
    }
    const int len = int(std::strlen(text + written));
    // Once a write has failed, `ok` stops all further writes. The loop still runs to its end, and
    // the error is shown after both files are closed.
    ok = ok && Fs_write(out, text + written, len) == len;
    const int total = written + len;
    // Completes each entry to end in two line feeds, which leaves one blank line between entries:
    // a text without a line feed gets two, a text ending in one gets one more, a text ending in
    // two gets none.
    const char* tail = total == 0 || text[total - 1] != '\n' ? "\n\n" : (total < 2 || text[total - 2] != '\n') ? "\n" : "";
    ok = ok && Fs_write(out, tail, int(std::strlen(tail))) == int(std::strlen(tail));
    ++count;
  }
  if (pnum_file >= 0) Fs_close(pnum_file);
  Fs_close(out);
  if (!ok) {
    Console_box("Cannot open or create outfile: %s", out_name.c_str());
    return false;
  }
  Session_printf("values for %d parameter%s %s to %s\n", count, count == 1 ? "" : "s",
                 old_size <= 0 ? "written" : "appended", out_name.c_str());
  return true;
}

bool Cmd_browseparam(Console_reader&) {
  // The same rendering as PVAL, but with the browser's own dimension array where PVAL starts from
  // fresh ones.
  Dump_db_param(Work_text(), -1, "Browse param", alt_browse_pnum, 10000, 4000, CONSOLE_WORK_SIZE, alt_browse_dim);
  Print_pieces(Work_text());
  return true;
}

// The whole parameter table with dimensions from the browsed parameter on.
bool Cmd_listparam(Console_reader&) {
  List_params(Work_text(), nullptr, alt_browse_pnum, 10000, CONSOLE_WORK_SIZE);
  Print_pieces(Work_text());
  return true;
}

bool Cmd_listscreen(Console_reader&) {
  Format_screen_list(Work_text(), -1, alt_browse_snum, 10000, CONSOLE_WORK_SIZE);
  Print_pieces(Work_text());
  return true;
}

namespace {
// SAVESCREEN and SAVEPEG [nn-nnnn | ALL] [.ext] ["gen_by"]: write screen sources (default: the
// screen shown, extension tmp) through the screen-file generator and print what was saved.
bool Save_screens(Console_reader& r, const char* word, const char* (*save)(int, const char*, const char*)) {
  // The words may come in any order, and a later one replaces an earlier one of its kind. Without
  // a screen word both codes stay 0, so the save loop runs once with code 0.
  int first = 0, last = 0;  // display codes; 0: the screen shown
  std::string ext = "tmp", by;
  for (std::string t = Reader_next_token(r); !t.empty(); t = Reader_next_token(r)) {
    // Tested before the lower-case copy is made, so the quoted text keeps its case. A missing
    // closing quote is tolerated, and an empty text is passed to `save` as null.
    if (t[0] == '"') {
      by = t.size() >= 2 && t.back() == '"' ? t.substr(1, t.size() - 2) : t.substr(1);
      continue;
    }
    std::string low = t;
    for (char& c : low) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (low == "all") {
      first = SCREEN_CODE_FIRST;
      last = SCREEN_CODE_LAST;
      continue;
    }
    // A word of one character yields 0 here, which fails the test below and leads to the syntax
    // box.
    const char second = low.size() > 1 ? low[1] : 0;
    const bool ok_second = (second >= 'a' && second <= 'z') || std::isdigit(static_cast<unsigned char>(second)) ||
                           second == '-' || second == '_';
    // The dot and at most three characters: .txt passes, .html is refused.
    if (ok_second && low[0] == '.' && low.size() <= 4) {
      ext = low.substr(1);
      continue;
    }
    if (ok_second && low.size() == 7 && low[2] == '-' && All_digits(low.substr(0, 2)) && All_digits(low.substr(3))) {
      // The two parts join into one number: 12-0345 becomes 12 * 10000 + 345 = 120345. An unknown
      // screen ends the command before anything is saved, because saving starts after the last
      // word.
      const int code = Find_screen_by_number(std::stoi(low.substr(0, 2)) * 10000 + std::stoi(low.substr(3)));
      if (code < 0) {
        Session_printf("ERROR: Invalid screen name: %s\n", t.c_str());
        return false;
      }
      first = last = code;
      continue;
    }
    Console_box("Syntax:  %s  [nn-nnnn | ALL]  [.ext]  [\"gen_by\"]\n%s", word, SAVESCREEN_HELP);
    return false;
  }
  bool ok = true;
  for (int code = first; code <= last; ++code) {
    // A failure is returned as a text whose first character is zero, with the name or message
    // starting at the second. Hence the test of text[0] and the print from text + 1.
    const char* text = save(code, ext.c_str(), by.empty() ? nullptr : by.c_str());
    if (text[0]) Session_printf("Saved %s\n", text);
    else Session_printf("ERROR trying to write: %s\n", text + 1);
    // One failed screen does not stop the others, but it makes the whole command return false.
    ok = ok && text[0];
  }
  return ok;
}

}  // namespace

bool Cmd_savescreen(Console_reader& r) { return Save_screens(r, "SAVESCREEN", Save_screen_source); }
bool Cmd_savepeg(Console_reader& r) { return Save_screens(r, "SAVEPEG", Save_screen_peg); }

bool Cmd_cancelaltmode(Console_reader&) {
  Cancel_alt_mode();
  return true;
}

bool Cmd_pass74(Console_reader&) {
  // A negative result means there is no code to print, and the notice is shown instead. Otherwise
  // the code is padded to five digits, 42 as 00042.
  const int code = Term_daily_code();
  if (code < 0) Term_no_secret_notice();
  else Session_printf("%05d\n", code);
  return true;
}
