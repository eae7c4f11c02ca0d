// Our own replacements for the desktop platform: the message loop with its window timers, work
// posted from other threads, the diagnostic output sink, and what the program may ask about its
// own memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// ---- Diagnostic output ------------------------------------------------------------------------
// Every diagnostic line of the firmware ends here. It goes to standard error, and to the sink the
// session window installs (its output and log file) once that exists.
// REQUIRES: text is a NUL-terminated string; it is written as it is, never used as a format.
void Port_diag_write(const char* text);
// Installs the session's sink; nullptr goes back to standard error only.
void Port_set_diag_sink(void (*sink)(const char* text));
// Database trace switches ("MonReads", "MonWrites" of the shell's settings): non-zero when on
// (both 1 at start). The session sets them from its settings (Session_start).
extern int32_t Db_read_trace;
extern int32_t Db_write_trace;

// ---- Text ----------------------------------------------------------------------------------------
// printf into a string of whatever length the text needs.
std::string Str_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Hand-off from other threads to the main loop ---------------------------------------------
// Runs fn on the main thread from the top-level loop only (never inside a nested pump such as
// Task_delay), between task runs, one at a time; blocks the calling thread until fn returned.
// Used for XML requests. Returns 0 when fn ran, -1 when the loop has stopped (fn did not run).
int Port_call_on_main(std::function<void()> fn);
// Posts fn to run on the main thread; it may run inside a nested pump too (console lines, keys).
// Does not wait.
void Port_post(std::function<void()> fn);

// ---- Host network --------------------------------------------------------------------------------
// The six-byte hardware address of the host's first network adapter (loopback left out): 1, or 0
// with out all zero when the host has none.
int Port_first_adapter_address(uint8_t out[6]);
// That address as six upper-case hexadecimal pairs joined by '-', read once at the first call;
// "" when the host has no adapter.
const char* Host_mac_text();

// ---- Monotonic clock -------------------------------------------------------------------------
// Milliseconds of the monotonic clock since the program started (or the test clock's value).
uint64_t Port_now_ms();
// The same clock at the resolution of the host's scheduler tick (1 to 10 ms): a read costs a few
// nanoseconds instead of tens. For bookkeeping in whole milliseconds that is read on every task
// switch (run and wait times, queue stamps), never for timer deadlines. Never runs ahead of
// Port_now_ms; answers the test clock's value when that is in use.
uint64_t Port_tick_ms();
// Sleeps ms milliseconds; with the test clock it advances the clock instead.
void Port_sleep_ms(uint32_t ms);
// Test clock: from now on Port_now_ms answers start_ms plus what Port_advance_clock and
// Port_sleep_ms added, and the message loop jumps the clock to the next timer deadline instead
// of waiting for it. Port_use_real_clock goes back to the host clock.
void Port_use_test_clock(uint64_t start_ms);
void Port_use_real_clock();
void Port_advance_clock(uint64_t ms);

// ---- Window timers of the main window ----------------------------------------------------------
// Ids 1..150. A set timer fires every interval_ms until killed; setting a running timer again
// restarts it with the new interval. Expiries are dispatched on the main thread as timer messages
// of the main window (Main_wnd_proc). Main thread only.
constexpr unsigned PORT_NUM_TIMERS = 150;
// 0 set, 1 refused (id outside 1..150, or interval 0).
int Port_set_timer(unsigned id, uint32_t interval_ms);
// 0 removed, 1 refused (id outside 1..150 or not set).
int Port_kill_timer(unsigned id);
// Removes every window timer.
void Port_reset_timers();
// 1 when the timer is set; its next due time in *due_ms when due_ms is given.
int Port_timer_active(unsigned id, uint64_t* due_ms);
// One pass over the timers due at now_ms: each fires once, in the order of their due times.
// A timer killed during the pass does not fire; a timer set during the pass waits for the next
// pass. Returns the number of expiries dispatched.
int Port_run_due_timers(uint64_t now_ms);
// Test seam: makes the next Port_set_timer calls fail (count > 0).
void Port_fail_next_set_timer(int count);

// Main window messages of the stand-in for the main window procedure.
constexpr unsigned PORT_WM_CREATE = 1;
constexpr unsigned PORT_WM_TIMER = 0x113;
// The main window procedure: WM_CREATE runs on_create (the kernel frees every timer slot there);
// WM_TIMER runs on_timer with the timer's id (the kernel's timer expiry step). Steps not
// registered do nothing.
void Main_wnd_proc(unsigned message, unsigned wparam);
// The steps of the main window procedure, which the kernel registers at start (copied; nullptr
// removes them). Main thread only.
struct Port_wnd_steps {
  void (*on_create)();
  void (*on_timer)(unsigned timer_id);
};
void Port_set_wnd_steps(const Port_wnd_steps* steps);

// ---- The message loop --------------------------------------------------------------------------
// Makes the calling thread the main thread of the loop and creates the main window.
// Must be called once before Port_get_message / Port_call_on_main are used.
void Port_loop_init();
// Waits (blocking) for the next message and dispatches it: one posted item or call, or one pass
// of the due window timers. Returns 1 after a dispatch, 0 when the quit message was taken (the
// loop has stopped; *exit_code holds its code).
int Port_get_message(int* exit_code);
// The nested pump: dispatches every pending message (due timers and posted items, never the
// calls of Port_call_on_main) and returns when none is left. Returns 1 when a quit message is
// pending (the caller ends), else 0.
int Port_pump_pending(int* exit_code);
// Posts the quit message with its exit code (any thread, async-signal-safe is NOT promised).
void Port_post_quit(int exit_code);
// 1 once the quit message was taken or posted.
int Port_loop_stopped();
// Stops the loop for good: pending calls answer -1, later ones too.
void Port_loop_shutdown();
// Blocks SIGINT and SIGTERM in the calling thread (call first in main, before other threads start)
// and starts a thread that turns the first signal into a posted call of stop (the quit message
// with code 0 when stop is nullptr); a second signal ends the process at once.
void Port_stop_on_signals(void (*stop)() = nullptr);
// Number of items posted and not yet dispatched (posts and calls).
int Port_pending_count();

// ---- The running program ------------------------------------------------------------------------
// The full path of the running program's file, at most size - 1 characters and a NUL ("" when the
// platform cannot tell). Answers the length.
int Port_program_path(char* out, int size);

// ---- Display window ------------------------------------------------------------------------------
// The operator display publishes its latest frame here (main thread); the panel page reads it as
// PNG from the web server's threads. Frames are kept whole under a lock, so a reader never sees a
// half-copied frame.
// REQUIRES: pixels holds width x height pixels of `bits` (1: eight a byte, bit 7 leftmost; 4: two
// a byte, left in the high nibble; 8: one a byte), lines top to bottom without padding; palette
// holds the colours (0x00RRGGBB) the pixel values index. Width at most 640, height at most 480 (the
// desktop style's own picture: its canvas, up to 2048 x 1536).
void Port_lcd_publish(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours);
// The same, for a publisher that keeps the pixels and the palette where they are and changes them
// only to publish again (the display's own frame buffer): while the display is held, only where
// the frame lies is remembered, and the hold's end copies it once.
void Port_lcd_publish_kept(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours);
// While the display is held, a published frame is only kept (the latest one), not drawn, numbered or
// shown; the hold's end publishes the frame kept last. The program holds the display through its
// start, which publishes a frame for every status text and before which nothing can show one.
// Main thread.
void Port_lcd_hold(bool hold);
// The latest frame as a PNG file (palette image); false when no frame was published yet. *serial
// (optional) receives the frame's number, counted from 1. Each frame is encoded once: every
// reader of the same frame gets the same file.
bool Port_lcd_png(std::string* out, uint64_t* serial);
// Number of the latest frame, 0 before the first. Any thread.
uint64_t Port_lcd_serial();
// Waits until the latest frame's number differs from `after` (or the count of error beeps from
// `beeps_after`, when given), at most timeout_ms, or until Port_lcd_release_waiters; answers the
// latest frame's number then. Any thread but the main one.
uint64_t Port_lcd_wait(uint64_t after, int timeout_ms, uint64_t beeps_after = UINT64_MAX);
// The display's error beep (a paste that skipped characters): counted, and the panel's waiting
// requests are woken so that its page sounds it. Any thread.
void Port_lcd_beep();
// The number of error beeps since the start.
uint64_t Port_lcd_beeps();
// Ends every wait of Port_lcd_wait now (release true: the web server is stopping) and lets later
// waits wait again (release false).
void Port_lcd_release_waiters(bool release);
// The panel key code of a key of the keyboard, by its name as browsers give it ("Enter",
// "ArrowUp", "F2", "a", "+"), with the Shift and Ctrl state, whether it came from the numeric pad
// and the display style (the setting LCDstyle: 0 the desktop style, 1, 2, 4 the panel's display
// modes); -1 when the key has no panel code. The display's key map: Shift alone is the prefix key
// 127 in the panel's display modes only, Ctrl+C, Ctrl+V and Ctrl+X are copy (162), paste (163) and
// cut (161) in the desktop style only. A character key gives its character (checked by the caller
// against the display's character set).
int Port_lcd_map_key(const char* key, int shift, int ctrl, int numpad, int style);
// Whether a code of the key map reaches the display in a display style: every code in the desktop
// style (0); in the panel's display modes only the panel's keys (codes 0..8, 13..25, 48..57, 127).
int Port_lcd_key_allowed(int code, int style);

// ---- Memory -------------------------------------------------------------------------------------
// Areas smaller than this are simply read or written: asking the kernel about their pages costs
// about what the page faults it would save do.
constexpr size_t PORT_PAGE_QUERY_FROM = 8192;
// True when no page covering [p, p + n) of the program's zero-filled storage (or of an anonymous
// mapping) has been written or even read since it was mapped, so every byte of it is zero; false
// when any page was, and when the host cannot tell.  Asks the kernel's page map, without touching
// the memory (a first touch costs a page fault).
bool Port_memory_untouched(const void* p, size_t n);
// Calls each(from, to) for every run of touched pages covering [p, p + n), in address order, with
// from and to offsets from p clipped to [0, n): the bytes outside the runs lie on pages never
// written or read since they were mapped, and are zero.  False, with nothing called, when the
// host cannot tell.
bool Port_touched_runs(const void* p, size_t n, const std::function<void(size_t from, size_t to)>& each);
// Sets [p, p + n) of the program's zero-filled storage (or of an anonymous mapping) to zero,
// leaving alone the pages that were never touched (they are zero already): clearing a large area
// that is mostly unused then costs no page faults and takes no memory.  Where the host cannot
// tell, every byte is written.
void Port_zero_memory(void* p, size_t n);
// Marks [p, p + n) as memory every page of which has been touched (all its bytes were just read
// or written, say): until the marks are cleared, Port_memory_untouched, Port_touched_runs and
// Port_zero_memory take an area that lies inside one mark as touched throughout, without asking
// the kernel (untouched: false; one touched run: the whole area; zeroing: every byte written).
// Marks belong to the thread that makes them and apply to its own calls only.  A mark that no
// longer holds (its pages were handed back to the kernel since) costs only the page faults that
// asking would have saved: the answers stay right about the bytes, which read zero on such pages.
// At most PORT_TOUCHED_MARKS marks are kept; areas of marks past them are asked about as before.
constexpr int PORT_TOUCHED_MARKS = 64;
void Port_mark_touched(const void* p, size_t n);
void Port_clear_touched_marks();
// Has the host give memory to every page covering [p, p + n) at once, ahead of writes that will
// reach them all: one request instead of a page fault at each page's first write, which on a
// virtual machine costs several times the kernel's own work.  The contents stay as they are.
// Where the host cannot do it, nothing happens (the pages then fault in as they are written).
void Port_prefault(void* p, size_t n);

// ---- Files mapped for reading -------------------------------------------------------------------
// A file's bytes mapped into the program to be read, with writable room in front and zeros after.
// Reading a file this way costs no copy and no fresh memory: its pages are those the host already
// holds for the file (fresh memory costs a fault at every page's first touch, and on a virtual
// machine one of the host's too).  When the file shrinks while it is mapped (another program cutting
// it), the pages it lost read as zeros from then on instead of stopping the program, and
// Port_mapped_file_changed says so.
struct Port_mapped_file {
    const uint8_t* data = nullptr;   // the file's first byte
    size_t size = 0;                 // its bytes when it was mapped
    uint8_t* region = nullptr;       // the whole mapping: the room in front, the file, the zeros
    size_t region_len = 0;
    int slot = -1;                   // its place among the mappings watched for a shrinking file
};
// Maps `size` bytes of the open file fd: `before` writable bytes in front of data, and after the
// file's last byte zeros to the end of its page and one page more.  False, with nothing mapped,
// when the host cannot map it (or too many files are mapped at once): the caller reads it.
bool Port_map_file(int fd, size_t size, size_t before, Port_mapped_file* m);
// True when the file lost bytes of the mapping since it was mapped (they read as zeros).
bool Port_mapped_file_changed(const Port_mapped_file* m);
void Port_unmap_file(Port_mapped_file* m);
