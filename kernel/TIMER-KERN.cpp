// Kernel timers: 150 slots of 100 ms ticks, each running on a window timer of the main window.
// A window timer runs at most 600 ticks, so longer periods run in slices and the callback fires
// only at the end of the whole period.
#include <algorithm>

#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

// The id is the slot index + 1, so 0 is never valid. State 0 is free, 1 stopped, 2 running for a
// time other than reload, 3 running at the reload period.
Ktimer_rec Ktimer_table[NUM_KTIMERS];

namespace {
Ktimer_rec* Kern_slot(uint32_t id) {
  if (id < 1 || id > NUM_KTIMERS) return nullptr;
  Ktimer_rec* t = &Ktimer_table[id - 1];
  return t->state == 0 ? nullptr : t;
}
}  // namespace

void Ktimer_reset_all() {
  for (auto& t : Ktimer_table) t = Ktimer_rec{};
}

// Takes the first free slot and leaves the timer stopped; when the table is full it returns 1 and
// *id stays untouched.
int Ktimer_create(uint32_t* id, uint32_t reload, Ktimer_callback callback) {
  for (int slot = 0; slot < NUM_KTIMERS; slot++) {
    Ktimer_rec& t = Ktimer_table[slot];
    if (t.state != 0) continue;
    t = Ktimer_rec{};
    t.state = 1;
    t.reload = reload;
    t.current = reload;
    t.callback = callback;
    if (id) *id = static_cast<uint32_t>(slot + 1);
    return 0;
  }
  return 1;
}

int Ktimer_start(uint32_t id, uint32_t ticks) {
  Ktimer_rec* t = Kern_slot(id);
  if (!t) return 1;
  // A running timer is stopped first, so ticks of 0 is a plain stop that keeps the slot.
  if (t->state == 2 || t->state == 3) {
    t->state = 1;
    if (Port_kill_timer(id) != 0) return 1;
  }
  if (ticks == 0) return 0;
  const uint32_t slice = std::min(ticks, KTIMER_SLICE_TICKS);
  if (Port_set_timer(id, slice * 100u) != 0) return 1;
  t->current = ticks;
  t->state = (ticks == t->reload) ? 3 : 2;
  // With 1500 ticks the first slice is 600 and beyond 900; expiry restarts with 900, then 300, and
  // only then is the period over.
  t->beyond = ticks > KTIMER_SLICE_TICKS ? ticks - KTIMER_SLICE_TICKS : 0;
  t->due = Get_ms_tick() + ticks * 100u;
  return 0;
}

int Ktimer_kill(uint32_t id) {
  Ktimer_rec* t = Kern_slot(id);
  if (!t) return 1;
  int refused = 0;
  if (t->state == 2 || t->state == 3) refused = Port_kill_timer(id) != 0;
  *t = Ktimer_rec{};
  // The slot is freed even when the window timer could not be killed; the caller still gets 1.
  return refused;
}

int Ktimer_left(uint32_t id) {
  Ktimer_rec* t = Kern_slot(id);
  if (!t) return -1;
  if (t->state == 1) return 0;
  // The signed difference stays right when the millisecond counter wraps. Part ticks are dropped:
  // 250 ms left reads as 2.
  const int32_t ms = static_cast<int32_t>(t->due - Get_ms_tick());
  return ms > 0 ? ms / 100 : 0;
}

void Ktimer_expire(uint32_t id) {
  Ktimer_rec* t = Kern_slot(id);
  if (!t || (t->state != 2 && t->state != 3)) return;  // a late message of a stopped timer
  if (t->beyond > 0) {
    Ktimer_start(id, t->beyond);
    return;
  }
  if (t->reload == 0) {
    Ktimer_start(id, 0);
  } else if (t->state == 2) {
    // The window timer still has the length of the last slice or a one-time start, so it must be
    // set again to the reload period.
    Ktimer_start(id, t->reload);
  } else {
    // Here the window timer repeats by itself at the right period; only the due time moves on.
    t->current = t->reload;
    t->due = Get_ms_tick() + t->reload * 100u;
  }
  // Called last, with the slot already up to date, so the callback may restart or kill its own
  // timer.
  if (t->callback) t->callback(id);
}

int Create_timer(uint32_t* id, int32_t reload, Ktimer_callback callback, int unused,
                 const char* name) {
  (void)unused;
  (void)name;  // accepted, not stored
  if (reload < 0) return -11;
  return Ktimer_create(id, static_cast<uint32_t>(reload), callback) == 0 ? 0 : -11;
}

// Negative ticks give -13; an unknown id or a refused window timer gives -10.
int Start_timer(uint32_t id, int32_t ticks) {
  if (ticks < 0) return -13;
  return Ktimer_start(id, static_cast<uint32_t>(ticks)) == 0 ? 0 : -10;
}

int Kill_timer(uint32_t id) { return Ktimer_kill(id) == 0 ? 0 : -10; }

int Read_timer(uint32_t id) {
  int left = Ktimer_left(id);
  return left < 0 ? -10 : left;
}

void Send_timer_msg(uint32_t timer_id, int task_id, int send_priority) {
  Task_msg* m = nullptr;
  if (!Get_buffer(1, &m)) {
    // Without a buffer the timer is set to expire again one tick (100 ms) later, giving its
    // callback another try.
    Start_timer(timer_id, 1);
    return;
  }
  Count_timer_msg(m, task_id);
  m->type = MSG_TIMER;
  Msg_set_timer_id(m, timer_id);
  ajsend(task_id, send_priority, &m);
}
