// The cross-reference generators' common parts: the walk over the source folders of the data
// folder, the record file of fixed-length lines and the chains of record numbers per key.
#pragma once
#include <string>
#include <vector>

#include "flash/FLASH.h"

inline constexpr int XREF_DIR_MAX = 100;       // source folders
inline constexpr int XREF_DIR_NAME_MAX = 12;   // characters of a folder name
inline constexpr int XREF_PATH_MAX = 30;       // characters of a file's path
inline constexpr int XREF_FILE_MAX = 2000;     // files scanned
inline constexpr int XREF_LINE_MAX = 50000;    // reference lines

struct Xref_ref {
  int file;  // index into Xref_run::files
  int line;  // source line (C text), 0 for screen fields
  int next;  // next record number of the same chain, 0 at its end
};

struct Xref_run {
  int record_size = 0;             // characters of a record before its CR LF
  std::vector<std::string> dirs;   // folders at the data folder's root, in listing order
  std::vector<std::string> files;  // upper-cased names of the scanned files
  int file = -1;                   // the file being scanned
  std::vector<Xref_ref> refs;      // by record number - 1
  std::vector<int> heads;          // first record number per key, 0 none
  Fs_handle records = -1;          // the record file
  Fs_handle out = -1;              // the result
  const char* word = "";           // the tool's command word, for its status line
};

using Xref_patterns_fn = const std::vector<const char*>& (*)(const std::string& upper_dir);
using Xref_skip_fn = bool (*)(const std::string& upper_name);
using Xref_scan_fn = bool (*)(Xref_run& run, Fs_handle file, bool screen);

// Lists the folders at the data folder's root; false (with the message printed) on a limit.
bool Xref_list_dirs(Xref_run& run);
// Creates the folder, the record file and the result; false with the message printed.
bool Xref_open(Xref_run& run, const char* folder, const char* records, const char* result);
// For each folder and each of its patterns ("*.EXT" or a whole name, upper case), opens every
// matching file not skipped and hands it to scan (screen: a "*.SCR" file), showing "<word>: dir %d
// of %d; file %s" on the session's command line and looking for ESC before each file. False when a
// limit, an unopenable file, the scanner or ESC stopped the run (the message printed).
bool Xref_walk(Xref_run& run, Xref_patterns_fn patterns, Xref_skip_fn skip, Xref_scan_fn scan);
// Writes a record (padded to the record size) and chains it under key, before the first record
// whose file name (10 characters) is greater, or equal with a greater line when by_line. False
// past the line limit (the record is written).
bool Xref_write(Xref_run& run, int key, const std::string& record, int line, bool by_line);
// Copies the records of key's chain, trailing blanks cut, one a line, to out.
void Xref_write_chain(Xref_run& run, int key, Fs_handle out);
// The output phase and the close: for each key first..end-1 the status line status(key) and the
// check for ESC, then its chain, or the line no_refs gives for a key without references, an empty
// line between keys (only after a walk that was not stopped: ok); closes both files and empties
// the status line; after a complete run deletes the record file and prints "<word> completed
// successfully (created <result>)". Answers whether the run was complete.
bool Xref_finish(Xref_run& run, bool ok, int first, int end, std::string (*no_refs)(int key),
                 std::string (*status)(int key), const char* records, const char* result);
std::string Xref_upper(std::string s);
