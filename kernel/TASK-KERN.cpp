// Ready queue, task stack and the send calls. Everything runs on the main thread; there is no
// pre-emption: a task runs only when a send call or the main loop runs the queue.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

Task_queue_entry task_queue[TASK_QUEUE_SIZE];
int task_queue_len = 0;
Task_queue_entry task_stack[TASK_STACK_SIZE];
int task_stack_len = 0;
uint32_t next_queue_id = 1;
int disabled_interrupt_level = 0;
int32_t Enable_ints_errors = 0;

// ---- Task table --------------------------------------------------------------------------------
namespace {
// The id words senders read; row r holds r + 199.
uint32_t task_id_words[TASK_ROWS] = {
    199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215,
    216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232,
    233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249,
    250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263};
}  // namespace

Task_rec Task_table[TASK_ROWS];

void Set_task_row(int row, Task_entry entry, const char* name, int runs_in_82, int priority) {
  if (row < 0 || row >= TASK_ROWS) return;
  Task_rec& t = Task_table[row];
  t = Task_rec{};
  t.entry = entry;
  std::snprintf(t.name, sizeof t.name, "%.4s", name ? name : "");
  t.id_word = &task_id_words[row];
  t.runs_in_82 = static_cast<uint8_t>(runs_in_82 ? 1 : 0);
  t.priority = static_cast<uint8_t>(priority);
  t.sub_priority = static_cast<uint8_t>(priority);
}

Task_entry Set_task_entry(int task_id, Task_entry entry) {
  int row = Task_row_of(task_id);
  if (row < 0) return nullptr;
  Task_entry old = Task_table[row].entry;
  Task_table[row].entry = entry;
  return old;
}

int Find_task_id(uint32_t task_id) {
  for (int row = 1; row < TASK_ROWS; row++)
    if (Task_table[row].id_word && *Task_table[row].id_word == task_id) return row + 199;
  return -1;
}


// ---- The main window's services -----------------------------------------------------------------
namespace {
int (*shutdown_hook)() = nullptr;
}  // namespace

void Pump_messages() {
  int exit_code = 0;
  if (Port_pump_pending(&exit_code)) {
    // A quit message taken inside a wait ends the process at once.
    Exit_hook();
    Port_loop_shutdown();
    std::fflush(nullptr);
    std::_Exit(exit_code);
  }
}

void Ini_restore_window() {}

void Set_shutdown_hook(int (*stop)()) { shutdown_hook = stop; }

void (*Alarm_post_hook)(int n, int a, int b, int c, int state) = nullptr;

int Shutdown_shell() {
  if (shutdown_hook) return shutdown_hook();
  Port_post_quit(0);
  return 0;
}

// The kernel reads the tick on every task switch: the coarse clock, whole milliseconds.
uint32_t Get_ms_tick() { return static_cast<uint32_t>(Port_tick_ms()); }
uint32_t Get_tick() { return static_cast<uint32_t>(Port_tick_ms() / 100); }

namespace {
// Counts a message the kernel threw away (invalid id, full queue, ...), once the database has
// started.
void Count_trashed() {
  if (Msg_db_started) Count_msg_trashed_by_router();
}

bool Row_on_stack(int row) {
  for (int i = 0; i < task_stack_len; i++)
    if (task_stack[i].task_row == row) return true;
  return false;
}

// Still waiting (queued) or running/pre-empted (on the stack)?
bool Serial_pending(uint32_t serial) {
  for (int i = 0; i < task_queue_len; i++)
    if (task_queue[i].serial == serial) return true;
  for (int i = 0; i < task_stack_len; i++)
    if (task_stack[i].serial == serial) return true;
  return false;
}

// Checks common to both send calls. 1 = go on; otherwise *result holds the answer and the
// message has been released.
int Send_checks(const char* who, int task_id, Task_msg* msg, int* result) {
  if (task_id < TASK_ID_FIRST || task_id > TASK_ID_LAST) {
    Debug_printf("ERROR: %s(%d) ignored (invalid task id)\n", who, task_id);
    Count_trashed();
    Release_buffer(msg, task_id);
    *result = -1;
    return 0;
  }
  int row = task_id - 199;
  if ((unit_type == 82 && !Task_table[row].runs_in_82) || Task_table[row].entry == nullptr) {
    Release_buffer(msg, task_id);
    *result = 0;
    return 0;
  }
  return 1;
}
}  // namespace

namespace {
// Queues with a given time stamp; Queue_task stamps with the clock.
uint32_t Queue_at(int task_row, Task_msg* msg, uint32_t now) {
  if (task_row < 1 || task_row >= TASK_ROWS) {
    Debug_printf("ERROR: Queue_task(%d) ignored (invalid task row)\n", task_row);
    Release_buffer(msg, task_row + 199);
    return 0;
  }
  if (task_queue_len >= TASK_QUEUE_SIZE) {
    Debug_printf("ERROR: Queue_task(%d) ignored (task queue is full)\n", task_row);
    Count_trashed();
    Release_buffer(msg, task_row + 199);
    return 0;
  }
  const uint8_t p = Task_table[task_row].priority;
  const uint8_t s = Task_table[task_row].sub_priority;
  int pos = 0;
  for (; pos < task_queue_len; pos++) {
    const Task_rec& t = Task_table[task_queue[pos].task_row];
    if (t.priority > p || (t.priority == p && t.sub_priority > s)) break;
  }
  for (int i = task_queue_len; i > pos; i--) task_queue[i] = task_queue[i - 1];
  Task_queue_entry& e = task_queue[pos];
  e.task_row = static_cast<uint8_t>(task_row);
  e.msg = msg;
  e.time_stamp = now;
  e.serial = next_queue_id++;
  task_queue_len++;
  return e.serial;
}

// Runs the head of the queue, `now` being the time of the switch to it; *end receives the time
// the run ended (the one clock read of the run), which a send loop passes on as the start of the
// next run: nothing but the kernel's own bookkeeping runs in between.
uint32_t Run_at(uint32_t now, uint32_t* end) {
  *end = now;
  if (task_queue_len <= 0) {
    Debug_printf("ERROR: Run_pending_task() ignored (no task pending)\n");
    return 0;
  }
  if (task_stack_len < 1) {
    Debug_printf("ERROR: Run_pending_task() ignored (no MASTER TASK)\n");
    return 0;
  }
  if (task_stack_len >= TASK_STACK_SIZE) {
    Debug_printf("ERROR: Run_pending_task() ignored (task stack is full)\n");
    return 0;
  }
  // Push the head of the queue.
  for (int i = task_stack_len; i > 0; i--) task_stack[i] = task_stack[i - 1];
  task_stack[0] = task_queue[0];
  task_stack_len++;
  for (int i = 1; i < task_queue_len; i++) task_queue[i - 1] = task_queue[i];
  task_queue_len--;
  task_queue[task_queue_len] = Task_queue_entry{};

  Task_queue_entry& below = task_stack[1];
  Task_table[below.task_row].run_time += now - below.time_stamp;
  below.time_stamp = now;
  Task_table[task_stack[0].task_row].wait_time += now - task_stack[0].time_stamp;
  task_stack[0].time_stamp = now;

  const uint32_t serial = task_stack[0].serial;
  Task_rec& task = Task_table[task_stack[0].task_row];
  if (task.entry)
    task.entry(task_stack[0].msg);
  else
    Release_buffer(task_stack[0].msg, task_stack[0].task_row + 199);

  if (task_stack_len < 2 || task_stack[0].serial != serial) {
    Debug_printf("ERROR: task stack corrupted, exiting Run_pending_task()\n");
    return 0;
  }
  now = Get_ms_tick();
  *end = now;
  Task_table[task_stack[0].task_row].run_time += now - task_stack[0].time_stamp;
  Task_table[task_stack[1].task_row].wait_time += now - task_stack[1].time_stamp;
  task_stack[1].time_stamp = now;
  // Pop.
  for (int i = 0; i < task_stack_len - 1; i++) task_stack[i] = task_stack[i + 1];
  task_stack_len--;
  task_stack[task_stack_len] = Task_queue_entry{};
  return serial;
}
}  // namespace

uint32_t Queue_task(int task_row, Task_msg* msg) { return Queue_at(task_row, msg, Get_ms_tick()); }

uint32_t Run_pending_task() {
  uint32_t end;
  return Run_at(Get_ms_tick(), &end);
}

int Run_pending_tasks() {
  // Between two runs only this loop's test runs, so the end of one run is the start of the next.
  int runs = 0;
  if (task_queue_len <= 0) return 0;  // the usual case after a message: no clock read
  uint32_t now = Get_ms_tick();
  while (task_queue_len > 0) {
    if (Run_at(now, &now) == 0) break;
    runs++;
  }
  return runs;
}

int ajsend(int task_id, int send_priority, Task_msg** msgp) {
  (void)send_priority;  // accepted, has no effect on this platform
  Task_msg* msg = msgp ? *msgp : nullptr;
  if (msgp) *msgp = nullptr;
  int result = 0;
  if (!Send_checks("ajsend", task_id, msg, &result)) return result;
  const uint8_t sender_priority = Task_table[task_stack[0].task_row].priority;
  // One clock read for the send; each run it causes reads the clock once more, at its end.
  uint32_t now = Get_ms_tick();
  if (Queue_at(task_id - 199, msg, now) == 0) return -73;
  while (task_queue_len > 0 && Task_table[task_queue[0].task_row].priority < sender_priority) {
    if (Run_at(now, &now) == 0) return -15;
  }
  return 0;
}

int ajsenw(int task_id, int send_priority, Task_msg** msgp) {
  (void)send_priority;
  Task_msg* msg = msgp ? *msgp : nullptr;
  if (msgp) *msgp = nullptr;
  int result = 0;
  if (!Send_checks("ajsenw", task_id, msg, &result)) return result;
  const int row = task_id - 199;
  if (Row_on_stack(row)) {
    Debug_printf("ERROR: ajsenw(%d) ignored (task is already running)\n", task_id);
    Count_trashed();
    Release_buffer(msg, task_id);
    return -1;
  }
  uint32_t now = Get_ms_tick();
  const uint32_t serial = Queue_at(row, msg, now);
  if (serial == 0) return -73;
  for (;;) {
    // A more urgent send inside an earlier run may have run this message nested already.
    if (!Serial_pending(serial)) return 0;
    uint32_t done = Run_at(now, &now);
    if (done == serial) return 0;
    if (done == 0) return -15;
  }
}

void Start_kernel() {
  next_queue_id = 1;
  // Messages queued before this start are released, not dropped with the queue.
  for (int i = 0; i < task_queue_len && i < TASK_QUEUE_SIZE; i++)
    if (task_queue[i].msg) Release_buffer(task_queue[i].msg, task_queue[i].task_row + 199);
  for (auto& e : task_queue) e = Task_queue_entry{};
  task_queue_len = 0;
  for (auto& e : task_stack) e = Task_queue_entry{};
  task_stack_len = 1;
  task_stack[0].task_row = 0;
  task_stack[0].time_stamp = Get_ms_tick();
  if (unit_type == 74) Ini_restore_window();
  Task_msg* msg = nullptr;
  if (!Get_buffer(0, &msg)) return;
  Fill_msg(msg, {.type = MSG_INITIALIZE});
  Count_sent_msg(msg, SMON);
  ajsend(SMON, 3, &msg);
}

int Task_delay(int, int, int ticks, int) {
  const uint32_t deadline = Get_ms_tick() + static_cast<uint32_t>(ticks) * 100u;
  // Signed difference, so a wrap of the 32-bit millisecond count does not end the wait early.
  while (static_cast<int32_t>(deadline - Get_ms_tick()) > 0) {
    Port_sleep_ms(1);
    Pump_messages();
  }
  return 4;
}

int Running_task_id() {
  int row = task_stack[0].task_row;
  if (row >= TASK_ROWS) return -1;
  if (row == 0) return MMIT;
  return row + 199;
}

int Disable_ints() { return ++disabled_interrupt_level; }
void Enable_ints() {
  if (disabled_interrupt_level <= 0) Enable_ints_errors++;
  disabled_interrupt_level--;
}
int Ints_enabled() { return disabled_interrupt_level <= 0 ? 1 : 0; }

// ---- dumps ----
void Msg_name(char* out, int task_row, const Task_msg* msg) {
  if (task_row == 0) {
    std::strcpy(out, "MASTER_TASK");
  } else if (task_row >= TASK_ROWS || task_row < 0) {
    std::strcpy(out, "**BAD_TASK**");
  } else if (!msg) {
    std::strcpy(out, "*BAD_MSG_PTR*");
  } else {
    switch (msg->type) {
      case MSG_TASK:
        std::snprintf(out, 32, "TSK%05d,L%03d", msg->function_code, msg->length);
        break;
      case MSG_ALARM:
        std::snprintf(out, 32, "ALM%05d,L%03d", msg->function_code, msg->length);
        break;
      case MSG_TIMER: {
        uint32_t id = Msg_timer_id(msg);
        uint32_t ticks = (id >= 1 && id <= NUM_KTIMERS) ? Ktimer_table[id - 1].current : 0;
        std::snprintf(out, 32, "TMR%02u(%0.1f)", id, ticks * 0.1);
        break;
      }
      case MSG_KEY: {
        uint8_t k = Msg_key(msg);
        std::snprintf(out, 32, "KEYBOARD(%c)", (k < 32 || k > 127) ? '.' : static_cast<char>(k));
        break;
      }
      case MSG_INITIALIZE:
        std::strcpy(out, "INITIALIZE");
        break;
      default:
        std::strcpy(out, "?????????????");
        break;
    }
  }
}

namespace {
void Dump_entry_line(char* out, char kind, int pos, const Task_queue_entry& e, uint32_t now) {
  char name[32];
  Msg_name(name, e.task_row, e.msg);
  const char* task = e.task_row < TASK_ROWS ? Task_table[e.task_row].name : "????";
  char line[96];
  std::snprintf(line, sizeof line, "%c%03d: %-4.4s%9u%7.3f %-13.13s\n", kind, pos, task, e.serial,
                (now - e.time_stamp) * 0.001, name);
  std::strcat(out, line);
}
}  // namespace

void Dump_task_stack(char* out, int first_stack_line, int first_queue_line, int max_lines) {
  const uint32_t now = Get_ms_tick();
  int lines = 0;
  for (int i = first_stack_line < 1 ? 0 : first_stack_line - 1; i < task_stack_len && lines < max_lines;
       i++, lines++)
    Dump_entry_line(out, 'S', i + 1, task_stack[i], now);
  for (int i = first_queue_line < 1 ? 0 : first_queue_line - 1; i < task_queue_len && lines < max_lines;
       i++, lines++)
    Dump_entry_line(out, 'Q', i + 1, task_queue[i], now);
}

void Dump_tasks(char* out, int first_row, int max_lines) {
  int lines = 0;
  for (int row = first_row < 1 ? 0 : first_row - 1; row < TASK_ROWS && lines < max_lines;
       row++, lines++) {
    char mark1 = ' ';
    if (task_stack_len > 0 && task_stack[0].task_row == row)
      mark1 = 'E';
    else if (Row_on_stack(row))
      mark1 = 'S';
    char mark2 = ' ';
    for (int i = 0; i < task_queue_len; i++)
      if (task_queue[i].task_row == row) mark2 = 'Q';
    const Task_rec& t = Task_table[row];
    char line[96];
    std::snprintf(line, sizeof line, "%c%c%02d: %-4.4s%11.3f%9.3f %-3.3s %2d %2d\n", mark1, mark2,
                  row + 1, t.name, t.run_time * 0.001, t.wait_time * 0.001,
                  t.runs_in_82 ? "Yes" : "No", t.priority, t.sub_priority);
    std::strcat(out, line);
  }
}
