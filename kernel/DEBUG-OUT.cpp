// Debug output and the counted allocator.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "port/PORT.h"

// Writes diagnostic text and hands out counted memory. Debug_printf and Timed_debug_print shape
// their text in Build_debug_text and send it to Port_diag_write. Counted requests run through
// Counted_block to System_block and add one to memalloctimes on success; Free_32 takes one off, so
// such blocks must go back through Free_32 or its wrappers. Alloc_block and Free_block bypass the
// count. Failed counted requests are reported on stderr.
int32_t memalloctimes = 0;

namespace {
std::mutex monitor_lock;
int debug_level = 0;
int skip_count = 0;
}  // namespace

// A negative level leaves the threshold alone and makes the next calls of Debug_skip_count answer
// false: -3 suppresses three, whatever their level.
void Set_debug_level(int level) {
  std::lock_guard<std::mutex> guard(monitor_lock);
  if (level < 0)
    skip_count = -level;
  else
    debug_level = level;
}

bool Debug_skip_count(int level) {
  std::lock_guard<std::mutex> guard(monitor_lock);
  if (skip_count > 0) {
    --skip_count;
    return false;
  }
  return level <= debug_level;
}

int Get_debug_level() {
  std::lock_guard<std::mutex> guard(monitor_lock);
  return debug_level;
}

namespace {
std::atomic<int> alloc_fail_count{0};
bool timed_start_set = false;
uint32_t timed_start_tick = 0;

// Host debugger output: allocation failures never go to the session window.
void Host_debugger_print(const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
}
}  // namespace

// out must hold DEBUG_TEXT_MAX + 1 bytes and fmt must not be null. A lone %s or a text without a
// percent sign is copied without formatting, and a null argument to the lone %s becomes empty
// text.
void Build_debug_text(char* out, const char* fmt, va_list ap) {
  if (std::strcmp(fmt, "%s") == 0) {
    const char* s = va_arg(ap, const char*);
    Copy_text_mb(out, s ? s : "", DEBUG_TEXT_MAX);
  } else if (std::strchr(fmt, '%') != nullptr) {
    std::vsnprintf(out, DEBUG_TEXT_MAX + 1, fmt, ap);
  } else {
    Copy_text_mb(out, fmt, DEBUG_TEXT_MAX);
  }
}

void Debug_printf(const char* fmt, ...) {
  if (!fmt) return;
  char text[DEBUG_TEXT_MAX + 1];
  va_list ap;
  va_start(ap, fmt);
  Build_debug_text(text, fmt, ap);
  va_end(ap);
  Port_diag_write(text);
}

// A negative level restarts the time base and then counts as its positive value, so -7 prints
// 000000. This happens before the early return, so a call with no text can restart the base
// silently.
void Timed_debug_print(int show_status, int level, const char* fmt, ...) {
  uint32_t now = Get_ms_tick();
  if (!timed_start_set || level < 0) {
    timed_start_set = true;
    timed_start_tick = now;
    if (level < 0) level = -level;
  }
  if (level > 20 || !fmt || !*fmt) return;
  char prefix[32];
  if (level == 7) {
    // Unsigned subtraction stays right when the 32-bit tick wraps. The remainder keeps six digits,
    // so 1234567 ms prints as 234567.
    uint32_t ms = now - timed_start_tick;
    std::snprintf(prefix, sizeof prefix, "%06d ", static_cast<int>(ms % 1000000u));
  } else {
    Clock_rec clock{};
    Get_firmware_clock(&clock);
    if (level == 9)
      std::snprintf(prefix, sizeof prefix, "%02d:%02d:%02d ", clock.hour, clock.minute, clock.second);
    else
      std::snprintf(prefix, sizeof prefix, "%02d:%02d ", clock.hour, clock.minute);
  }
  char text[DEBUG_TEXT_MAX + 1];
  va_list ap;
  va_start(ap, fmt);
  Build_debug_text(text, fmt, ap);
  va_end(ap);
  Port_diag_write(prefix);
  Port_diag_write(text);
  if (show_status) {
    char line[DEBUG_TEXT_MAX + 40];
    std::snprintf(line, sizeof line, "%s%s", prefix, text);
    Show_status_text(line);
  }
}

void Session_print_pair(const char* a, const char* b) {
  Port_diag_write(a ? a : "");
  Port_diag_write(b ? b : "");
  Port_diag_write("\n");
}

// Makes the next count requests fail in System_block or Realloc_32, whichever come first; a new
// call replaces what is left.
void Alloc_fail_next(int count) { alloc_fail_count.store(count); }

namespace {
// A block from the system; a cleared one is zero-filled by the system (calloc), so a large block
// that is never written costs no memory until a page of it is used.
int System_block(size_t size, bool clear, void** block, size_t* given) {
  *block = nullptr;
  *given = 0;
  if (alloc_fail_count.load() > 0) {
    alloc_fail_count.fetch_sub(1);
    return 8;
  }
  // A size of 0 asks for one byte, so a null pointer can only mean failure.
  void* p = clear ? std::calloc(size ? size : 1, 1) : std::malloc(size ? size : 1);
  if (!p) return 8;
  *block = p;
  *given = size;
  return 0;
}
}  // namespace

int Alloc_block(size_t size, void** block, size_t* given) { return System_block(size, false, block, given); }

int Free_block(void* block) {
  std::free(block);
  return 0;
}

namespace {
// A counted block of size bytes, cleared when asked.
void* Counted_block(size_t size, bool clear) {
  void* block = nullptr;
  size_t given = 0;
  int rc = System_block(size, clear, &block, &given);
  if (rc != 0 || given < size) {
    if (block) Free_block(block);
    memalloctimes = -1000000;
    char text[80];
    std::snprintf(text, sizeof text, "Error in Malloc_32; Memory allocated: %d\n", memalloctimes);
    Host_debugger_print(text);
    return nullptr;
  }
  memalloctimes++;
  return block;
}
}  // namespace

void* Malloc_32(uint8_t pool, size_t size) {
  (void)pool;
  return Counted_block(size, true);
}

void Free_32(uint8_t pool, void* block) {
  (void)pool;
  // A null block was never counted, so it must not lower the count.
  if (!block) return;
  memalloctimes--;
  Free_block(block);
}

// On failure the old block stays valid and still belongs to the caller. Bytes added by growing are
// not cleared, unlike those from Malloc_32.
void* Realloc_32(uint8_t pool, void* block, size_t size) {
  (void)pool;
  void* p = nullptr;
  if (alloc_fail_count.load() > 0) {
    alloc_fail_count.fetch_sub(1);
  } else {
    p = std::realloc(block, size ? size : 1);
  }
  if (!p) {
    char text[80];
    std::snprintf(text, sizeof text, "Error in Realloc_32; Memory allocated: %d\n", memalloctimes);
    Host_debugger_print(text);
    return nullptr;
  }
  return p;
}

void* Xml_malloc(size_t size) { return Malloc_32(0, size); }
void* Xml_malloc_uncleared(size_t size) { return Counted_block(size, false); }
void Xml_free(void* block) { Free_32(0, block); }
void* Xml_realloc(void* block, size_t size) { return Realloc_32(0, block, size); }
void* Web_malloc(size_t size) { return Malloc_32(0, size); }
void Web_free(void* block) { Free_32(0, block); }

void Debug_pause(int flag) {
  if (!flag) return;
  // The operator interface's message box is not part of this build; the pause is reported and
  // the task goes on after the same closing wait.
  Debug_printf("Paused - Press key 5 to continue\n\n");
  Task_delay(0, 0, 20);
}
