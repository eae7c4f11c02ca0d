// The system task BOOL: one one-second tick runs load shed and its relays every second, the
// manual overrides every fifth tick, and the meters, host supervision, generic schedules and the
// networked input scan every syst_bool_algo_interval ticks. A second, one-minute timer counts
// lshd_end_count up to 10. It also answers the device-file requests of the file screens.
#include <cstring>

#include "control/CONTROL.h"
#include "control/CTRL-LIB.h"
#include "control/SITE-PRIV.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"

namespace {

struct Bool_state {
  uint8_t run_state = 0;     // 0 never started, 2 running, 3 stopped
  uint32_t ticks = 0;        // ticks since the last start or restart
  uint32_t tick_timer = 0;
  uint32_t startup_timer = 0;
};
Bool_state B;

constexpr uint32_t kTickMs = 1000;
constexpr uint32_t kMinuteMs = 60000;

void Bool_timer_callback(uint32_t timer_id) { Send_timer_msg(timer_id, BOOL, 2); }

void Bool_tick() {
  ++B.ticks;
  int interval = Sget(syst_bool_algo_interval);
  if (interval < 1) interval = 1;
  if (B.ticks % uint32_t(interval) == 0) {
    Emon_update();
    Emon_update2();
    Host_net_supervise();
    if (B.ticks > 60) {
      Generic_sched_state_pass();
      Generic_sched_update();
    }
    Scan_board_inputs();
  }
  Load_shed();
  Load_shed_relays();
  if (B.ticks % 5 == 0) Manual_overrides();
  Start_timer(B.tick_timer, int32_t(Ms_to_ticks(kTickMs)));
}

void End_count_step() {
  int n = Sget(lshd_end_count) + 1;
  Sput(lshd_end_count, n);
  if (n < 10) Start_timer(B.startup_timer, int32_t(Ms_to_ticks(kMinuteMs)));
}

void Bool_initialize() {
  switch (B.run_state) {
    case 0: {
      Create_timer(&B.tick_timer, 0, Bool_timer_callback, 0, "BOOL");
      Start_timer(B.tick_timer, int32_t(Ms_to_ticks(kTickMs)));
      Create_timer(&B.startup_timer, 0, Bool_timer_callback, 0, "BOOL");
      int n = Sget(lshd_end_count);
      if (n < 10) {
        Sput(lshd_end_count, n + 1);
        Start_timer(B.startup_timer, int32_t(Ms_to_ticks(kMinuteMs)));
      }
      B.run_state = 2;
      break;
    }
    case 2:
      Start_timer(B.tick_timer, 0);
      B.run_state = 3;
      break;
    case 3:
      B.ticks = 0;
      Start_timer(B.tick_timer, int32_t(Ms_to_ticks(kTickMs)));
      B.run_state = 2;
      break;
    default:
      break;
  }
}

// A device-file name from the file screens: a bare name inside the device directory. Names with
// directory parts or "..", and empty names, are refused.
bool Device_file_name_ok(const char* name) {
  if (name[0] == 0) return false;
  if (std::strstr(name, "..")) return false;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') return false;
  return true;
}

void Bool_task_msg(Task_msg* msg) {
  if (msg->function_code == FC_DEVICE_FILES_INFO) {
    get_dir_info(msg->data[0]);
  } else if (msg->function_code == FC_DEVICE_FILE_REVISION) {
    char name[21];
    std::memset(name, 0, sizeof name);
    std::memcpy(name, msg->data + 1, 20);
    if (Device_file_name_ok(name))
      Read_edf_file_revision(name, msg->data[0]);
    else
      Debug_printf("BOOL: device file name refused: %s\n", name);
  }
}

}  // namespace

void Bool_restart_end_count_timer() {
  if (B.run_state != 0) Start_timer(B.startup_timer, int32_t(Ms_to_ticks(kMinuteMs)));
}

int Bool_run_state() { return B.run_state; }
uint32_t Bool_tick_count() { return B.ticks; }
uint32_t Bool_tick_timer_id() { return B.tick_timer; }
uint32_t Bool_startup_timer_id() { return B.startup_timer; }

void Bool_reset_state() {
  if (B.run_state != 0) {
    Kill_own_timer(B.tick_timer, Bool_timer_callback);
    Kill_own_timer(B.startup_timer, Bool_timer_callback);
  }
  B = Bool_state{};
  Generic_sched_reset();
  Emon_reset();
  Host_net_reset();
}

int Bool_task(Task_msg* msg) {
  Stamp_task_entry(BOOL);
  switch (msg->type) {
    case MSG_INITIALIZE:
      Bool_initialize();
      break;
    case MSG_TIMER:
      if (B.run_state != 0 && Msg_timer_id(msg) == B.startup_timer)
        End_count_step();
      else
        Bool_tick();
      break;
    case MSG_TASK:
      Bool_task_msg(msg);
      break;
    default:
      break;
  }
  Release_buffer(msg, BOOL);
  return 0;
}
