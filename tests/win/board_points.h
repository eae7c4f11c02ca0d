// Board points for the shell's tests: relays on boards 1.. (eight a board) and one sensor input,
// with the point lists built again.
#pragma once

#include "Database/DB-RW-INT.h"
#include "Database/DB.h"

inline void Configure_relays_and_a_sensor(int relays) {
  for (int n = 1; n <= relays; n++) {
    Bdpt bp;
    Bdpt_from_addr(&bp, 1, 1 + (n - 1) / 8, 0, 1 + (n - 1) % 8);
    Db_poke(Bp_kind[1].pnum[0], n - 1, bp.num);
  }
  Bdpt si;
  Bdpt_from_addr(&si, 2, 1, 0, 1);
  Db_poke(Bp_kind[2].pnum[0], 0, si.num);
  dbparm.bNewDB = 1;
  Rebuild_bdpt_lists();
  dbparm.bNewDB = 0;
}
