// The supervisor task SMON: runs the start-up of the firmware that the program registers (the
// order of the steps is the program's), keeps the one-second "SYSM" timer for small periodic
// duties, starts the control tasks on function code 860 and answers the query and restart
// request 861.
#include <cstdio>
#include <cstring>

#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"

// Runs the supervisor: INITIALIZE calls the registered start-up for the unit type, timer messages
// drive periodic work, and two function codes start or restart the control tasks. Set_smon_startup
// must therefore come before the first INITIALIZE for the start-up to run. Progress is kept in the
// single state S, which the small setters and getters share with Smon_task. Each message is
// released or handed on exactly once by the task. The timer has to be created by a call from
// elsewhere; after that each tick starts the next.
char prof_name[61][5];

namespace {

// Longest wait for the operator interface's own start-up before a second INITIALIZE of MMIT.
constexpr int kMmiWaitTicks = 50;

struct Smon_state {
  uint32_t timer_id = 0;
  int timer_created = 0;
  int ticks = 0;
  int control_started = 0;
  int first_mmit = 1;
  int started = 0;
  int serial_restart = 0;
};
// Smon_reset_state replaces this whole state; the registered start-up functions lie outside it and
// survive.
Smon_state S;
void (*controller_startup)() = nullptr;
void (*gateway_startup)() = nullptr;

// The handles are dropped after creation.
void Create_locks() {
  static const char* const kLocks[] = {"DB", "FLSH", "GNDB", "GNBK", "PEG1"};
  for (const char* name : kLocks) {
    int32_t handle = 0;
    Create_resource(&handle, name, 0);
  }
}

// These sends wait, so normally each task has handled its INITIALIZE before the next gets one.
void Init_control_tasks() {
  Send_initialize(REFR, REFR);
  Send_initialize(HVAC, HVAC);
  Send_initialize(LITE, LITE);
}

}  // namespace

void Set_smon_startup(void (*controller)(), void (*gateway)()) {
  controller_startup = controller;
  gateway_startup = gateway;
}

void Smon_reset_state() { S = Smon_state{}; }
int Smon_started() { return S.started; }
void Flag_serial_restart() { S.serial_restart = 1; }
void Smon_noop(int) {}

// The message goes to task t, while s is the task it is counted for and the one tested for MMIT.
// Without a free buffer nothing is sent.
void Send_initialize(int t, int s) {
  Task_msg* m = nullptr;
  if (!Get_buffer(0, &m)) return;
  Fill_msg(m, {.type = MSG_INITIALIZE, .src = this_unit_addr * 256 + SMON, .code = 13, .flags = 2}, &this_unit_addr, 1);
  // Counted before sending, because a send clears m and the receiver may already have released the
  // buffer.
  Count_sent_msg(m, s);
  if (s == MMIT) {
    // The first INITIALIZE for MMIT goes out without waiting; later ones wait up to 50 ticks of
    // 100 ms, 5 seconds, for mmi_init_counter to reach 1.
    if (S.first_mmit) {
      S.first_mmit = 0;
      ajsend(t, 3, &m);
      return;
    }
    int waited = 0;
    while (mmi_init_counter < 1 && waited < kMmiWaitTicks) {
      Task_delay(0, 0, 1);
      ++waited;
    }
    if (mmi_init_counter < 1) Debug_printf("ERROR: SMON: operator interface not started, INITIALIZE sent anyway\n");
  }
  // These tasks are only queued and run now if more urgent than the sender; for the rest ajsenw
  // returns once the message has been handled.
  if (t == ETHL || t == ETHR || t == RFMG || t == FTPC || t == SMGS)
    ajsend(t, 3, &m);
  else
    ajsenw(t, 3, &m);
}

// Recomputes bits 4, 7 and 8, clears bits 2 and 9, and keeps the others as read. The result is
// written with a global put, so the other controllers receive it.
void Update_syst_flags() {
  int32_t flags = Sdb_get(SPN(syst_flags));
  flags &= ~((1 << 2) | (1 << 9));
  if (Sdb_get(SPN(syst_uconn_vals), 1, 1) < 0)
    flags |= 1 << 8;
  else
    flags &= ~(1 << 8);
  if (Sdb_get(SPN(syst_740_hardware_info), 1) < 1 || Sdb_get(SPN(syst_740_hardware_info), 11) < 2)
    flags |= 1 << 4;
  else
    flags &= ~(1 << 4);
  int hosts = Sdb_get(SPN(alms_host_cnt_physical));
  int units = Sdb_get(SPN(syst_num_of_vqc74s));
  // With several hosts, bit 7 reports a count mismatch: 3 hosts and 2 units set it. Otherwise only
  // the unit at address 0 looks for entries from 2 on whose 0x80 bit is clear.
  if (hosts > 1) {
    if (units != hosts)
      flags |= 1 << 7;
    else
      flags &= ~(1 << 7);
  } else if (this_74_addr == 0) {
    bool any = false;
    for (int i = 2; i <= units; ++i)
      if ((Sdb_get(SPN(syst_address_of_vqc74), i) & 0x80) == 0) any = true;
    if (any)
      flags |= 1 << 7;
    else
      flags &= ~(1 << 7);
  } else {
    flags &= ~(1 << 7);
  }
  Sdb_put(SPN(syst_flags), flags);
}

// Indexes names by priority 1 to 60, with "ERR" where no named task has that priority. If several
// share one, the lowest table row wins.
void Fill_task_name_table() {
  std::strcpy(prof_name[0], "ERR");
  for (int p = 1; p <= 60; ++p) {
    std::strcpy(prof_name[p], "ERR");
    for (int row = 0; row <= 102; ++row) {
      if (Task_table[row].priority == p && Task_table[row].name[0]) {
        std::memcpy(prof_name[p], Task_table[row].name, 4);
        prof_name[p][4] = 0;
        break;
      }
    }
  }
  Update_syst_flags();
  Sdb_put(SPN(acfg_use_s5_extra_action), 1);
  Sdb_put(SPN(acfg_disallow_multi_occur), 1);
  // Only an unset value gets the default.
  if (Sdb_get(SPN(acfg_test_time_unit)) == 0) Sdb_put(SPN(acfg_test_time_unit), 1);
}

void Smon_timer_callback(uint32_t timer_id) { Send_timer_msg(timer_id, SMON, 3); }

void Create_smon_timer() {
  if (!S.timer_created) {
    // On failure timer_created stays 0, so a later call tries again.
    if (Create_timer(&S.timer_id, 0, Smon_timer_callback, 0, "SYSM") != 0) return;
    S.timer_created = 1;
  }
  Start_timer(S.timer_id, 10);
}

void Restart_smon_timer() {
  if (S.timer_created) Start_timer(S.timer_id, 10);
}

namespace {
// Writes a text parameter to "x" and back with global puts, so that its value is sent out again.
void Refresh_text(int pnum) {
  char old[64];
  Sdb_gets(pnum, old, sizeof old);
  Sdb_gputs(pnum, "x");
  Sdb_gputs(pnum, old);
}
}  // namespace

void Refresh_store_name() { Refresh_text(SPN(syst_store_name)); }
void Refresh_controller_name() { Refresh_text(SPN(syst_vqc74_name)); }

void Expire_generic_refresh() {
  // Seconds are read as unsigned and widened to 64 bits, so adding 60 cannot wrap.
  int64_t t = uint32_t(Sdb_get(SPN(syst_current_tot_sec)));
  int64_t t1 = uint32_t(Sdb_get(SPN(octl_generic_refresh_time1)));
  // A time of 0 means nothing is pending. A stamp of 1000 expires at 1061, not at 1060, and also
  // when the clock is set back before it.
  if (t1 != 0 && (t > t1 + 60 || t < t1)) {
    Sdb_set(SPN(octl_generic_refresh_bpidx1), 0);
    Sdb_set(SPN(octl_generic_refresh_time1), 0);
  }
  int64_t t2 = uint32_t(Sdb_get(SPN(octl_generic_refresh_time2)));
  if (t2 != 0 && (t > t2 + 60 || t < t2)) {
    // The second slot is cleared on the other controllers too, the first only here.
    Sdb_put(SPN(octl_generic_refresh_bpidx2), 0);
    Sdb_put(SPN(octl_generic_refresh_time2), 0);
  }
}

int Smon_task(Task_msg* msg) {
  if (!msg) return 0;
  Stamp_task_entry(SMON);
  if (msg->type == MSG_INITIALIZE) {
    Release_buffer(msg, SMON);
    if (!Unit_type_is_82()) {
      Create_locks();
      if (controller_startup) controller_startup();
      Sdb_set(SPN(syst_status), 0);
      // Set last, so Smon_started answers 0 while the start-up is still running.
      S.started = 1;
    } else {
      if (gateway_startup) gateway_startup();
      Sdb_set(SPN(syst_status), 0);
      S.started = 1;
    }
    return 0;
  }
  if (msg->type == MSG_TIMER) {
    Release_buffer(msg, SMON);
    ++S.ticks;
    // Happens once, about five minutes after the first tick.
    if (S.ticks == 300) {
      Refresh_store_name();
      Refresh_controller_name();
    }
    Expire_generic_refresh();
    Restart_smon_timer();
    if (S.serial_restart) {
      // Cleared before the sends, so a request raised while they run is kept for the next tick.
      S.serial_restart = 0;
      Send_initialize(R232, R232);
      Send_initialize(R485, R485);
    }
    return 0;
  }
  if (msg->type != MSG_TASK || msg->answer_code == ANSWER_NO_RECEIVER ||
      msg->destination != uint16_t(this_unit_addr * 256 + SMON)) {
    Release_buffer(msg, SMON);
    return 0;
  }
  if (msg->function_code == FC_START_CONTROL) {
    Release_buffer(msg, SMON);
    // Repeated start requests do not initialize running control tasks again.
    if (!S.control_started) Init_control_tasks();
    S.control_started = 1;
    return 0;
  }
  if (msg->function_code == FC_IO_NETWORK_SCAN) {
    if (Sdb_get(SPN(syst_io_network_status)) != 255) {
      Release_buffer(msg, SMON);
      return 0;
    }
    int restart = msg->length >= 1 && msg->data[0] != 0;
    if (restart) {
      msg->function_code = FC_IO_SCAN_RESTART_ANSWER;
      if (S.control_started) {
        Init_control_tasks();
        // The next start request will initialize the control tasks once more.
        S.control_started = 0;
      }
    } else {
      msg->function_code = FC_IO_SCAN_ANSWER;
    }
    // The request's own buffer becomes the answer, so data[0] had to be read before this point.
    msg->answer_code = ANSWER_REQUEST;
    msg->source = uint16_t(this_unit_addr * 256 + SMON);
    msg->destination = uint16_t(this_74_addr * 256 + IOID);
    msg->code = 'N';
    // The connection port goes into the top two bits, which routing reads as the connection class;
    // port 1 gives 0x43.
    msg->flags = uint8_t(((this_74_connport & 3) << 6) | 3);
    msg->length = 0;
    Count_msg_received(SMON);
    // Routing takes over the buffer, so it must not be released here.
    Route_task_msg(msg);
    return 0;
  }
  Release_buffer(msg, SMON);
  return 0;
}
