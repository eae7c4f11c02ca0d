// Session commands that work on the database image as a whole: the working image "WIN74.RAM",
// the quick-upload state-file names and the database heap.
#include <cstdio>

#include "Database/DB-IMAGE.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"
#include "Database/WIN-STATE.h"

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
