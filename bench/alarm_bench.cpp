// Alarm task: a raise (and its return to normal) with a full log of 250 entries, and the
// one-second tick over all 500 configuration slots with every slot configured and its trip timer
// running.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "port/WIN-SESSION.h"

namespace {

int Releasing_task(Task_msg* msg) {
  Release_buffer(msg, Running_task_id());
  return 0;
}

// A cleared database at its defaults and a started kernel whose only real task is ALRM.
void Fresh_alarm_system() {
  Set_debug_level(0);
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  unit_type = 74;
  this_unit_addr = 0;
  for (int i = 0; i < NUM_PARMS; i++) {
    const int pnum = Parm_defs[i].pnum;
    if (Parm_defs[i].bp_role == BPR_ARRAY) Db_setdefault(pnum, BPINDEX, ALL, ALL, ALL);
    else Db_setdefault(pnum, ALL, ALL, ALL);
  }
  Ktimer_reset_all();
  for (int id = TASK_ID_FIRST; id <= TASK_ID_LAST; id++)
    if (id != ALRM && Task_table[id - 199].entry) Set_task_entry(id, Releasing_task);
  Start_kernel();
  while (task_queue_len > 0) Run_pending_task();
}

void BM_Alarm_raise_full_log(benchmark::State& st) {
  Fresh_alarm_system();
  for (int i = 0; i < ALARM_LOG_SIZE; i++) {
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  }
  for (auto _ : st) {
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  }
  st.counters["log_count"] = Db_getval(alog_count);
}
BENCHMARK(BM_Alarm_raise_full_log);

void BM_Alrm_tick_500_slots(benchmark::State& st) {
  Fresh_alarm_system();
  for (int s = 1; s <= ALARM_CFG_SLOTS; s++) {
    Db_putval(39, acfg_lookup, s);
    Db_putval(2, acfg_enable, s);
    Db_putval(900000, acfg_trip_timer, s);
  }
  for (auto _ : st) Alrm_tick();
}
BENCHMARK(BM_Alrm_tick_500_slots);

}  // namespace
