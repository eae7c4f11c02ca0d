// Session commands that work on the database image as a whole: the working image "WIN74.RAM",
// the quick-upload state-file names and the database heap.
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "service/CONSOLE.h"
#include "service/SERVICE.h"
#include "port/WIN-SESSION.h"
#include "Database/WIN-STATE.h"

// LOAD name: the state file loaded as at start. The name and the file's check are looked at here,
// so that a file that cannot load is said at once and nothing restarts; then the controller's
// database restarts with the file named, as a reset does, and the start-up loads it with all its
// checks (the release that wrote it among them). A file refused there leaves the database as it
// was, with a line saying so. Without a name nothing happens (the start-up line's LOAD).
bool Cmd_load(Console_reader& r) {
  const std::string arg = Reader_next_token(r);
  if (arg.empty()) return true;
  if (Console_run_mode() == 82) {
    Session_printf("LOAD %s: a networked unit takes its database from its controller; nothing loaded\n", arg.c_str());
    return false;
  }
  char name[13];
  State_file_name(name, arg.c_str(), 1);
  std::string path;
  if (!name[0] || !State_file_path(name, &path)) {
    Console_box("Cannot LOAD file: %s", arg.c_str());
    return false;
  }
  long at;
  switch (State_file_check(path.c_str(), &at)) {
    case STATE_CHECK_NO_FILE:
      Console_box("Cannot LOAD file: %s", name);
      return false;
    case STATE_CHECK_BAD:
      Session_printf("LOAD %s: its check does not match its contents (the file is damaged); nothing loaded\n", name);
      return false;
    default: break;
  }
  if (system_bootup || !db_is_initialized) {
    Session_printf("LOAD %s: the database is still starting; name the file on the start-up command line\n", name);
    return false;
  }
  std::snprintf(load_fname12, sizeof load_fname12, "%s", name);
  Session_printf("LOAD %s: the controller restarts its database with this file\n", name);
  Request_hardware_reset(0, 3);
  return true;
}

// SAVERAM: the database (without its runtime values) to "WIN74.RAM" under the database folder,
// described by the unit's name; the next start in run mode 74 restores it. A failed save has
// shown its own box.
bool Cmd_saveram(Console_reader&) { return Save_ram_image() == 1; }

// S74: the quick-upload state files this node would load, save and delete; nothing is written.
bool Cmd_s74(Console_reader&) {
  char load[20] = "", save[20] = "", del[20] = "";
  const uint16_t word = Choose_quick_upload_names(load, save, del);
  Session_printf("Load(%s); Save(%s); Delete(%s); rl_82(%d)\n", load, save, del, (int)word);
  return true;
}

// GARBAGECOLLECT: compacts the database heap (the heap prints its own trace).
bool Cmd_garbagecollect(Console_reader&) {
  Dbheap_garbage_collect();
  return true;
}
