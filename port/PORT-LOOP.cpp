// The message loop of the main thread: monotonic clock, the window timers of the main window,
// items posted from other threads, calls that other threads hand to the top-level loop, and quit.
//
// Each call handed to the top-level loop runs on a stack of its own (a fiber, still on the main
// thread). A long call may give the loop back between slices of its work (Port_slice_due,
// Port_slice_yield); the loop then serves the other waiting calls, posted items and due timers
// before it resumes it, so a short call never waits for a long one to end.
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <ucontext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "port/PORT.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/PORT-MEM.h"
#include "port/PORT-SLICE.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define PORT_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define PORT_FIBER_ASAN 1
#endif
#endif

namespace {

// ---- clock ----
const std::chrono::steady_clock::time_point clock_origin = std::chrono::steady_clock::now();
const int64_t origin_ns =
    std::chrono::duration_cast<std::chrono::nanoseconds>(clock_origin.time_since_epoch()).count();
std::atomic<bool> test_clock{false};
std::atomic<uint64_t> test_now{0};

// ---- window timers (main thread only) ----
struct Window_timer {
  bool active;
  uint32_t interval_ms;
  uint64_t due_ms;
  uint32_t generation;  // changes on every set or kill, so a pass can tell a timer was touched
};
Window_timer timers[PORT_NUM_TIMERS + 1];
int fail_set_timer = 0;

// ---- posted items ----
struct Call_state {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  int result = -1;
  std::atomic<bool> finished{false};  // done, readable without the lock
};
// How long a thread that handed a call over gives its processor away before it sleeps: a short
// call (a small XML read) is then usually done before, and the loop finishes it without waking
// a sleeping thread. Only while the loop is not inside a call: behind a long call's slice the
// call cannot be done that soon, and the yielding would take processor time from the loop.
constexpr uint64_t Call_yield_ns = 50000;
struct Item {
  std::function<void()> fn;
  std::shared_ptr<Call_state> call;  // set for Port_call_on_main items
};
std::mutex queue_mutex;
std::condition_variable queue_cv;
std::deque<Item> queue;
bool quit_posted = false;
bool stopped = false;
int quit_code = 0;
bool loop_ready = false;
std::thread::id loop_thread;

// The waiter is woken after the lock is let go, so that it does not wake only to wait for the lock.
void Finish_call(const std::shared_ptr<Call_state>& call, int result) {
  {
    std::lock_guard<std::mutex> lk(call->m);
    call->done = true;
    call->result = result;
    call->finished.store(true, std::memory_order_release);
  }
  call->cv.notify_all();
}

void Run_item(Item& item) {
  int result = 0;
  try {
    if (item.fn) item.fn();
  } catch (...) {
    result = -1;  // nothing may escape into the loop
  }
  if (item.call) Finish_call(item.call, result);
}

// Refuses every waiting call. REQUIRES queue_mutex held.
void Refuse_calls_locked() {
  for (Item& it : queue)
    if (it.call) Finish_call(it.call, -1);
  queue.clear();
}

// Earliest due time of the active timers; false when none is set.
bool Next_timer_due(uint64_t* due) {
  bool any = false;
  for (unsigned id = 1; id <= PORT_NUM_TIMERS; id++) {
    if (!timers[id].active) continue;
    if (!any || timers[id].due_ms < *due) *due = timers[id].due_ms;
    any = true;
  }
  return any;
}

// ---- calls on stacks of their own (main thread only) ----
// The stack of a call: reserved, not committed, so only the pages a call touches cost memory.
constexpr size_t Fiber_stack_size = size_t(8) << 20;
constexpr size_t Fiber_guard_size = size_t(64) << 10;
constexpr size_t Fiber_stacks_kept = 4;

struct Fiber {
  ucontext_t ctx{};
  void* map = nullptr;   // the mapping, its lowest pages a guard
  char* stack = nullptr;  // the usable stack above the guard
  Item item;
  bool finished = false;
  void* asan_fake_stack = nullptr;
};

ucontext_t loop_ctx;
Fiber* running_fiber = nullptr;      // the call now running, nullptr on the loop's own stack
std::atomic<bool> loop_in_call{false};  // running_fiber is set, readable from other threads
// The two lists are never destroyed: the calls they hold are still theirs while the process ends
// (and so not counted as lost by the leak check, which runs after static objects are destroyed).
std::deque<Fiber*>& paused_fibers = *new std::deque<Fiber*>;  // calls that gave the loop back, oldest first
// Finished calls kept, with their stacks, for the next calls: a call allocates nothing of its own.
// (A block of a kilobyte or more, as a call's context is, may make the allocator first merge every
// small block freed since, a whole step of milliseconds after a long reply's tree was freed.)
std::vector<Fiber*>& spare_fibers = *new std::vector<Fiber*>;
bool draining = false;               // the loop is stopping: calls run to their end
// Waiting items go before paused calls, so a short call waits for at most the slice of the call
// that was running (a long call it follows gives the loop back after its first slice), not also
// for the slices of the calls paused before it; after New_items_ahead_max items taken while a call
// was paused, the oldest paused call goes first, so a stream of new work cannot hold it back.
constexpr int New_items_ahead_max = 4;
int new_items_ahead = 0;             // items taken since a paused call last resumed
uint64_t slice_started_ns = 0;
std::atomic<uint32_t> slice_budget_us{500};
// The loop's own stack as the sanitizer knows it (given back on every switch into a call).
const void* loop_stack_bottom = nullptr;
size_t loop_stack_size = 0;

uint64_t mono_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

void Sanitizer_leave(void** fake_save, const void* bottom, size_t size) {
#ifdef PORT_FIBER_ASAN
  __sanitizer_start_switch_fiber(fake_save, bottom, size);
#else
  (void)fake_save, (void)bottom, (void)size;
#endif
}
void Sanitizer_arrive(void* fake_save, const void** from_bottom, size_t* from_size) {
#ifdef PORT_FIBER_ASAN
  __sanitizer_finish_switch_fiber(fake_save, from_bottom, from_size);
#else
  (void)fake_save, (void)from_bottom, (void)from_size;
#endif
}

Fiber* starting_fiber = nullptr;

void Fiber_main() {
  Fiber* f = starting_fiber;
  Sanitizer_arrive(nullptr, &loop_stack_bottom, &loop_stack_size);
  Run_item(f->item);
  f->item = Item{};
  f->finished = true;
  Sanitizer_leave(nullptr, loop_stack_bottom, loop_stack_size);  // this stack's frames are done
  swapcontext(&f->ctx, &loop_ctx);
  std::abort();  // a finished call is never resumed
}

// Switches from the loop into fiber f (started or paused) and returns when it yields or ends;
// an ended fiber's stack is kept for the next call or unmapped.
void Enter_fiber(Fiber* f) {
  running_fiber = f;
  loop_in_call.store(true, std::memory_order_relaxed);
  slice_started_ns = mono_ns();
  void* fake = nullptr;
  Sanitizer_leave(&fake, f->stack, Fiber_stack_size);
  swapcontext(&loop_ctx, &f->ctx);
  Sanitizer_arrive(fake, nullptr, nullptr);
  running_fiber = nullptr;
  loop_in_call.store(false, std::memory_order_relaxed);
  if (f->finished) {
    if (spare_fibers.size() < Fiber_stacks_kept) {
      spare_fibers.push_back(f);
    } else {
      munmap(f->map, Fiber_stack_size + Fiber_guard_size);
      delete f;
    }
  }
}

// Runs a call on a stack of its own; it runs in place when no stack can be had.
void Start_fiber(Item&& item) {
  Fiber* f = nullptr;
  if (!spare_fibers.empty()) {
    f = spare_fibers.back();
    spare_fibers.pop_back();
    f->finished = false;
    f->asan_fake_stack = nullptr;
#ifdef PORT_FIBER_ASAN
    // The frames of the call that used the stack last are gone: none of their marks may remain.
    __asan_unpoison_memory_region(f->stack, Fiber_stack_size);
#endif
  } else {
    void* map = mmap(nullptr, Fiber_stack_size + Fiber_guard_size, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (map == MAP_FAILED) {
      Run_item(item);
      return;
    }
    mprotect(map, Fiber_guard_size, PROT_NONE);
    f = new Fiber;
    f->map = map;
    f->stack = static_cast<char*>(map) + Fiber_guard_size;
  }
  f->item = std::move(item);
  getcontext(&f->ctx);
  f->ctx.uc_stack.ss_sp = f->stack;
  f->ctx.uc_stack.ss_size = Fiber_stack_size;
  f->ctx.uc_link = nullptr;
  makecontext(&f->ctx, Fiber_main, 0);
  starting_fiber = f;
  Enter_fiber(f);
}

// Runs every paused call to its end (the loop is stopping or starting again).
void Drain_paused_fibers() {
  draining = true;
  while (!paused_fibers.empty()) {
    Fiber* f = paused_fibers.front();
    paused_fibers.pop_front();
    Enter_fiber(f);
  }
  draining = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
uint64_t Port_now_ms() {
  if (test_clock.load()) return test_now.load();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - clock_origin)
                                   .count());
}

uint64_t Port_tick_ms() {
  if (test_clock.load(std::memory_order_relaxed)) return test_now.load();
  // steady_clock is the monotonic clock; its coarse reading lags it by at most one tick, so it
  // can read below the origin just after the start.
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  const int64_t ns = int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec - origin_ns;
  return ns > 0 ? uint64_t(ns) / 1000000 : 0;
}

void Port_sleep_ms(uint32_t ms) {
  if (test_clock.load()) {
    test_now.fetch_add(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Port_use_test_clock(uint64_t start_ms) {
  test_now.store(start_ms);
  test_clock.store(true);
}
void Port_use_real_clock() { test_clock.store(false); }
void Port_advance_clock(uint64_t ms) { test_now.fetch_add(ms); }

// ---------------------------------------------------------------------------------------------
int Port_set_timer(unsigned id, uint32_t interval_ms) {
  if (id < 1 || id > PORT_NUM_TIMERS || interval_ms == 0) return 1;
  if (fail_set_timer > 0) {
    fail_set_timer--;
    return 1;
  }
  Window_timer& t = timers[id];
  t.active = true;
  t.interval_ms = interval_ms;
  t.due_ms = Port_now_ms() + interval_ms;
  t.generation++;
  return 0;
}

int Port_kill_timer(unsigned id) {
  if (id < 1 || id > PORT_NUM_TIMERS || !timers[id].active) return 1;
  timers[id].active = false;
  timers[id].generation++;
  return 0;
}

void Port_reset_timers() {
  for (unsigned id = 1; id <= PORT_NUM_TIMERS; id++) {
    timers[id].active = false;
    timers[id].generation++;
  }
}

int Port_timer_active(unsigned id, uint64_t* due_ms) {
  if (id < 1 || id > PORT_NUM_TIMERS || !timers[id].active) return 0;
  if (due_ms) *due_ms = timers[id].due_ms;
  return 1;
}

void Port_fail_next_set_timer(int count) { fail_set_timer = count; }

int Port_run_due_timers(uint64_t now_ms) {
  // Take the due timers first, so that timers set or re-set by a callback wait for the next pass.
  struct Due {
    unsigned id;
    uint32_t generation;
    uint64_t due;
  };
  Due due[PORT_NUM_TIMERS];
  int n = 0;
  for (unsigned id = 1; id <= PORT_NUM_TIMERS; id++) {
    const Window_timer& t = timers[id];
    if (t.active && t.due_ms <= now_ms) due[n++] = {id, t.generation, t.due_ms};
  }
  std::stable_sort(due, due + n, [](const Due& a, const Due& b) { return a.due < b.due; });
  int fired = 0;
  for (int i = 0; i < n; i++) {
    Window_timer& t = timers[due[i].id];
    if (!t.active || t.generation != due[i].generation) continue;  // killed or re-set meanwhile
    // A periodic window timer: the next expiry is one interval on; after a long stall it does
    // not fire in a burst but restarts from now.
    t.due_ms += t.interval_ms;
    if (t.due_ms <= now_ms) t.due_ms = now_ms + t.interval_ms;
    fired++;
    Main_wnd_proc(PORT_WM_TIMER, due[i].id);
  }
  return fired;
}

// ---------------------------------------------------------------------------------------------
void Port_loop_init() {
  Drain_paused_fibers();
  {
    std::lock_guard<std::mutex> lk(queue_mutex);
    loop_thread = std::this_thread::get_id();
    loop_ready = true;
    quit_posted = false;
    stopped = false;
    quit_code = 0;
  }
  Port_reset_timers();
  Main_wnd_proc(PORT_WM_CREATE, 0);
}

namespace {
// The start-up's code and read-only data are given back, and the font library the start-up
// measured the display font with is let go, the first time the loop waits once the program has
// run for Startup_settle_s (the firmware's start-up and its first passes are done by then): only
// what the program uses while it runs on comes back.
constexpr int Startup_settle_s = 10;
bool startup_pages_released = false;

bool Startup_pages_due() {
  return !startup_pages_released &&
         std::chrono::steady_clock::now() - clock_origin >= std::chrono::seconds(Startup_settle_s);
}

void Release_startup_pages() {
  startup_pages_released = true;
  Desk_font_release();
  Port_release_startup_pages();
}
}  // namespace

int Port_get_message(int* exit_code) {
  std::unique_lock<std::mutex> lk(queue_mutex);
  for (;;) {
    if (stopped || quit_posted) {
      if (!paused_fibers.empty()) {
        lk.unlock();
        Drain_paused_fibers();  // calls already under way answer in full
        lk.lock();
        continue;
      }
      stopped = true;
      Refuse_calls_locked();
      if (exit_code) *exit_code = quit_code;
      return 0;
    }
    // Waiting items first, a paused call once New_items_ahead_max went ahead of it (see there).
    bool take_paused = !paused_fibers.empty() && (new_items_ahead >= New_items_ahead_max || queue.empty());
    if (!queue.empty() && !take_paused) {
      Item item = std::move(queue.front());
      queue.pop_front();
      lk.unlock();
      if (!paused_fibers.empty()) new_items_ahead++;
      if (item.call) Start_fiber(std::move(item));
      else Run_item(item);
      return 1;
    }
    uint64_t now = Port_now_ms();
    uint64_t due = 0;
    bool any = Next_timer_due(&due);
    if (any && due <= now) {
      lk.unlock();
      if (Port_run_due_timers(now) > 0) return 1;
      lk.lock();
      continue;
    }
    if (take_paused) {
      Fiber* f = paused_fibers.front();
      paused_fibers.pop_front();
      lk.unlock();
      new_items_ahead = 0;
      Enter_fiber(f);
      return 1;
    }
    if (!test_clock.load() && Startup_pages_due()) {
      lk.unlock();   // other threads post meanwhile
      Release_startup_pages();
      lk.lock();
      continue;
    }
    if (test_clock.load()) {
      if (any) {
        test_now.store(due);  // simulated time: jump to the next deadline
        continue;
      }
      queue_cv.wait(lk);
    } else if (any) {
      queue_cv.wait_for(lk, std::chrono::milliseconds(due - now));
    } else {
      queue_cv.wait(lk);
    }
  }
}

int Port_pump_pending(int* exit_code) {
  for (;;) {
    Item item;
    bool have = false;
    {
      std::lock_guard<std::mutex> lk(queue_mutex);
      if (quit_posted || stopped) {
        if (exit_code) *exit_code = quit_code;
        return 1;
      }
      // Calls of Port_call_on_main stay queued for the top-level loop.
      for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!it->call) {
          item = std::move(*it);
          queue.erase(it);
          have = true;
          break;
        }
      }
    }
    if (have) {
      Run_item(item);
      continue;
    }
    if (Port_run_due_timers(Port_now_ms()) == 0) return 0;
  }
}

void Port_post_quit(int exit_code) {
  std::lock_guard<std::mutex> lk(queue_mutex);
  if (!quit_posted) quit_code = exit_code;
  quit_posted = true;
  queue_cv.notify_all();
}

int Port_loop_stopped() {
  std::lock_guard<std::mutex> lk(queue_mutex);
  return (stopped || quit_posted) ? 1 : 0;
}

void Port_loop_shutdown() {
  std::lock_guard<std::mutex> lk(queue_mutex);
  stopped = true;
  quit_posted = true;
  Refuse_calls_locked();
  queue_cv.notify_all();
}

int Port_pending_count() {
  std::lock_guard<std::mutex> lk(queue_mutex);
  return static_cast<int>(queue.size());
}

int Port_call_on_main(std::function<void()> fn) {
  auto call = std::make_shared<Call_state>();
  {
    std::lock_guard<std::mutex> lk(queue_mutex);
    if (!loop_ready || stopped || quit_posted) return -1;
    if (std::this_thread::get_id() != loop_thread) {
      queue.push_back(Item{std::move(fn), call});
      fn = nullptr;
    }
  }
  if (!fn) queue_cv.notify_all();   // the loop wakes to a free lock
  if (fn) {
    // Already on the main thread (there is no other thread to wait for): run it here.
    Item item{std::move(fn), nullptr};
    Run_item(item);
    return 0;
  }
  const uint64_t until = loop_in_call.load(std::memory_order_relaxed) ? 0 : mono_ns() + Call_yield_ns;
  while (!call->finished.load(std::memory_order_acquire) && mono_ns() < until) std::this_thread::yield();
  std::unique_lock<std::mutex> lk(call->m);
  call->cv.wait(lk, [&] { return call->done; });
  return call->result;
}

int Port_slice_due() {
  if (!running_fiber || draining) return 0;
  if (mono_ns() - slice_started_ns < uint64_t(slice_budget_us.load()) * 1000) return 0;
  if (!paused_fibers.empty()) return 1;
  {
    std::lock_guard<std::mutex> lk(queue_mutex);
    if (!queue.empty() || stopped || quit_posted) return 1;
  }
  uint64_t due = 0;
  return Next_timer_due(&due) && due <= Port_now_ms() ? 1 : 0;
}

void Port_slice_yield() {
  Fiber* f = running_fiber;
  if (!f || draining) return;
  paused_fibers.push_back(f);
  Sanitizer_leave(&f->asan_fake_stack, loop_stack_bottom, loop_stack_size);
  swapcontext(&f->ctx, &loop_ctx);
  Sanitizer_arrive(f->asan_fake_stack, &loop_stack_bottom, &loop_stack_size);
}

void Port_set_slice_budget_us(uint32_t us) { slice_budget_us.store(us); }

int Port_paused_calls() { return static_cast<int>(paused_fibers.size()); }

void Port_post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lk(queue_mutex);
  if (stopped || quit_posted) return;
  queue.push_back(Item{std::move(fn), nullptr});
  queue_cv.notify_all();
}

void Port_stop_on_signals(void (*stop)()) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set, stop]() {
    int count = 0;
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) != 0) continue;
      // The first signal stops the loop in order; a second one, should the loop hang, ends at once.
      if (++count == 1) {
        if (stop)
          Port_post(stop);
        else
          Port_post_quit(0);
      } else {
        std::_Exit(128 + sig);
      }
    }
  }).detach();
}
