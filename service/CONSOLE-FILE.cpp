// Session commands on host files and the shell: EXEC, CD, INI, KILLRAM, and the run-mode refusals
// of the remote file commands.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "flash/FLASH.h"
#include "kernel/KERN-TEXT.h"
#include "service/CONSOLE.h"
#include "port/WIN-INI.h"
#include "Database/WIN-STATE.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"

namespace {
constexpr int EXEC_ARGS_MAX = 50;

// A quoted token stands for its text without the quotes.
std::string Unquote(const std::string& t) {
  if (t.size() >= 2 && (t[0] == '"' || t[0] == '\'') && t.back() == t[0])
    return t.substr(1, t.size() - 2);
  return t;
}

// The settings of INI: key (upper case), record, the pair printed for it.
struct Ini_key {
  const char* key;
  int record;
  const char* pair_format;
  int pair_first, pair_second;
};
constexpr Ini_key ini_keys[] = {
    {"H320", INI_H320, "INI w320=%d; INI h320=%d\n", INI_W320, INI_H320},
    {"W320", INI_W320, "INI w320=%d; INI h320=%d\n", INI_W320, INI_H320},
    {"H640", INI_H640, "INI w640=%d; INI h640=%d\n", INI_W640, INI_H640},
    {"W640", INI_W640, "INI w640=%d; INI h640=%d\n", INI_W640, INI_H640},
    {"TENDRIGHT", INI_TEND_RIGHT, "INI TendRight=%d; INI TendBottom=%d\n", INI_TEND_RIGHT,
     INI_TEND_BOTTOM},
    {"TENDBOTTOM", INI_TEND_BOTTOM, "INI TendRight=%d; INI TendBottom=%d\n", INI_TEND_RIGHT,
     INI_TEND_BOTTOM},
};
}  // namespace

bool Cmd_exec(Console_reader& r) {
  std::string program = Unquote(Reader_next_token(r));
  if (program.empty()) {
    Console_box("Syntax:  EXEC  filepath  [arg(s)]");
    return false;
  }
  std::string whole = Reader_rest(r);
  std::vector<std::string> args{program};
  for (;;) {
    std::string t = Reader_next_token(r);
    if (t.empty()) break;
    if ((int)args.size() > EXEC_ARGS_MAX) {
      Session_printf("ERROR attempting \"%s\":\n  ", whole.c_str());
      Session_printf("Arg list exceeds 50 elements\n");
      return false;
    }
    args.push_back(Unquote(t));
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return Exec_program(argv.data()) == 0;
}

namespace {
// The host folder that a folder of the data directory stands for, as an absolute path ending in
// '/' (the folder as given when it cannot be resolved).
std::string Host_folder(const char* folder) {
  char host[4096];
  if (Fs_host_path(folder, host, sizeof host) != 0) return folder;
  std::unique_ptr<char, void (*)(void*)> real(realpath(host, nullptr), std::free);
  std::string out = real ? real.get() : host;
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}
}  // namespace

bool Cmd_cd(Console_reader& r) {
  // The database folder moves inside the program's data directory (the root of the controller's
  // file system); the host's own working directory is left alone, so every file the program opens
  // keeps resolving in the data directory.
  std::string path = Unquote(Reader_next_token(r));
  if (path.empty()) path = szDbPath;
  if (!Change_db_path(path.c_str())) {
    Session_printf("CD: invalid path (%s)\n", path.c_str());
    return false;
  }
  Session_printf("CD: %s\n", Host_folder(szDbPath).c_str());
  return true;
}

bool Cmd_ini(Console_reader& r) {
  r.separators = " \t\n\r=";
  std::string key = Upper(Reader_next_token(r));
  std::string value = Reader_next_token(r);
  const Ini_key* k = nullptr;
  for (const Ini_key& row : ini_keys)
    if (key == row.key) k = &row;
  int32_t v = 0;
  if (!k || (!value.empty() && !Parse_decimal_text(value, v))) {
    Console_box(
        "Syntax:  INI key[=][newvalue]  (set or view .INI value on the fly)\n"
        "             key: h320, h640, TendRight, TendBottom, w320, w640");
    return false;
  }
  if (!value.empty()) {
    if (k->record == INI_TEND_RIGHT || k->record == INI_TEND_BOTTOM) v = v != 0;
    Ini_records[k->record].value = v;
    Ini_write_int(Ini_records[k->record]);
    return true;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  Session_printf(k->pair_format, (int)Ini_records[k->pair_first].value,
                 (int)Ini_records[k->pair_second].value);
#pragma GCC diagnostic pop
  return true;
}

Fs_handle Console_open_source(const std::string& name) {
  const Fs_handle h = name.empty() ? -1 : Fs_open(name.c_str(), FS_O_RDONLY);
  if (h < 0) Console_box("Cannot open source file: %s", name.empty() ? "(none)" : name.c_str());
  return h;
}

int Console_copy_source_lines(Fs_handle in, Fs_handle out) {
  // The kernel's line reader in its source mode joins continued lines and drops comments.
  auto reader = std::make_unique<Line_reader>();
  Init_line_reader(reader.get(), in, nullptr);
  reader->source_mode = 1;
  int lines = 0;
  while (Read_line(reader.get()) > 0) {
    ++lines;
    if (out < 0) continue;
    Fs_write(out, reader->line, (int)(reader->line_end - reader->line));
    Fs_write(out, "\n", 1);
  }
  Fs_close(in);
  return lines;
}

bool Cmd_killram(Console_reader&) {
  char path[DB_PATH_SIZE + 16];
  if (Db_path_file(path, sizeof path, "WIN74.RAM") && Fs_unlink(path) == 0)
    Session_printf("%sWIN74.RAM deleted\n", Host_folder(szDbPath).c_str());
  return true;
}

bool Cmd_stripcomments(Console_reader& r) {
  std::string old_name = Unquote(Reader_next_token(r));
  std::string new_name = Unquote(Reader_next_token(r));
  const Fs_handle in = Console_open_source(old_name);
  if (in < 0) return false;
  const Fs_handle out =
      new_name.empty() ? -1 : Fs_open_create(new_name.c_str(), FS_O_WRONLY | FS_O_TRUNC);
  if (out < 0) {
    Fs_close(in);
    Console_box("Cannot create output file: %s", new_name.empty() ? "(none)" : new_name.c_str());
    return false;
  }
  Console_copy_source_lines(in, out);
  Fs_close(out);
  Session_printf("Stripped comments from %s (wrote as %s)\n", old_name.c_str(), new_name.c_str());
  return true;
}
