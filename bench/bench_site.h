// Board points of the control benches' sites.
#pragma once

#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "kernel/KERN-TASK.h"

// Next point address a bench hands out (a site starts it again at 0).
inline int Bench_next_addr = 0;

// The next point address for a point of `kind`: kinds 0..3 a board input or output (point * 100 +
// 200 + board, eight points a board), the others a plain number.
inline int32_t Bench_next_point_addr(int kind) {
  const int a = 1 + Bench_next_addr / 8, p = 1 + Bench_next_addr % 8;
  ++Bench_next_addr;
  return kind <= 3 ? p * 100 + 200 + a : a;
}

// Allocates a board point for one element of a reference holder (without an index, or with one
// or two) and gives it the next address; the point's index.
inline int Bench_point(int holder, int i1 = 0, int i2 = 0) {
  if (i2)
    Db_putval(BP_ALLOCATE, holder, i1, i2);
  else if (i1)
    Db_putval(BP_ALLOCATE, holder, i1);
  else
    Db_putval(BP_ALLOCATE, holder);
  const int n = i2 ? Db_getval(holder, i1, i2) : i1 ? Db_getval(holder, i1) : Db_getval(holder);
  const int kind = Db_parm_def(holder)->bp_kind;
  Db_putval(Bench_next_point_addr(kind), Bp_kind[kind].pnum[0], BPINDEX, n);
  return n;
}

// A site's start: a cleared database of a controller in run mode 74, its board-point tables
// rebuilt, point addresses from the first again.
inline void Bench_site_start() {
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  unit_type = 74;
  Db_clear(1, nullptr);
  Rebuild_bdpt_tables();
  Bench_next_addr = 0;
}
