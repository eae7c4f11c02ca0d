// The display window's stand-in: the latest frame of the operator display, its PNG form for the
// panel page, and the keyboard map that turns browser keys into panel key codes.
#include <png.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "port/PORT.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/PORT-PNG.h"

namespace {

struct Frame {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0, bits = 0;
  std::vector<uint32_t> palette;
};
std::mutex frame_lock;
Frame latest;
std::atomic<uint64_t> serial{0};
std::atomic<uint64_t> beeps{0};   // the display's error beeps
// Waiters for the next frame (the panel page's long poll), woken by each new frame.
std::condition_variable frame_changed;
bool waiters_released = false;  // under frame_lock
// The PNG file of one frame, encoded by its first reader and served to every later one. Encoding
// is serialised so that readers of a new frame wait for the one encode instead of each doing it.
std::mutex png_lock;
std::string png_file;
uint64_t png_serial = 0;  // the frame png_file holds, 0: none

// The display's hold (main thread): the latest frame published meanwhile, its pixels empty when
// none was.
bool held = false;
Frame held_frame;

// Drawing on demand.  Until a reader first asks for a frame, a frame published after the start's
// hold is not drawn, numbered or copied: only where it lies is remembered (the display's own
// buffer, which its publisher keeps), so an unwatched display costs neither the drawing of its
// picture nor the memory of it.  The first reader has the publishing thread publish the frame
// remembered last, whole, before it reads.
std::atomic<bool> viewed{false};
bool hold_ended = false;        // publishing thread: the start's hold is over
struct Frame_at {
  const uint8_t* pixels = nullptr;
  int width = 0, height = 0, bits = 0;
  const uint32_t* palette = nullptr;
  int colours = 0;
};
Frame_at waiting;               // publishing thread: the frame remembered, pixels null when none
Frame_at held_at;               // main thread: a kept frame published during the hold, pixels null when none
Frame kept_at_hold_end;         // the frame the hold's end left unpublished (its own copy)
std::atomic<std::thread::id> publisher{};

// A frame published while the display is held: copied as the latest of the hold.
void Keep_held(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours) {
  if (!pixels || width <= 0 || height <= 0 || width > 640 || height > 480 || (bits != 1 && bits != 4 && bits != 8) ||
      colours <= 0 || colours > 256)
    return;
  held_frame.pixels.assign(pixels, pixels + size_t(width) * height * bits / 8);
  held_frame.width = width, held_frame.height = height, held_frame.bits = bits;
  held_frame.palette.assign(palette, palette + colours);
  held_at = Frame_at{};   // this copy is the latest
}

void Write_to_string(png_structp png, png_bytep data, png_size_t len) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), len);
}

}  // namespace

void Port_lcd_publish(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours) {
  publisher.store(std::this_thread::get_id(), std::memory_order_relaxed);
  if (hold_ended && !viewed.load(std::memory_order_acquire)) {
    waiting = Frame_at{pixels, width, height, bits, palette, colours};
    if (pixels != kept_at_hold_end.pixels.data()) kept_at_hold_end = Frame{};   // its memory goes back
    return;
  }
  if (held) {
    Keep_held(pixels, width, height, bits, palette, colours);
    return;
  }
  if (Desk_lcd_takes_frame(pixels, width, height, bits, palette, colours)) return;   // the desktop style's picture
  if (!pixels || width <= 0 || height <= 0 || width > DESK_MAX_W || height > DESK_MAX_H || (bits != 1 && bits != 4 && bits != 8) ||
      colours <= 0 || colours > 256)
    return;
  size_t bytes = size_t(width) * height * bits / 8;
  std::lock_guard<std::mutex> g(frame_lock);
  if (latest.width == width && latest.height == height && latest.bits == bits &&
      latest.palette.size() == size_t(colours) && !std::memcmp(latest.pixels.data(), pixels, bytes) &&
      !std::memcmp(latest.palette.data(), palette, sizeof(uint32_t) * colours))
    return;  // unchanged: the same frame number
  latest.pixels.assign(pixels, pixels + bytes);
  latest.width = width, latest.height = height, latest.bits = bits;
  latest.palette.assign(palette, palette + colours);
  ++serial;
  frame_changed.notify_all();
}

void Port_lcd_publish_kept(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours) {
  if (held && pixels && palette) {
    // Copied once, when the hold ends (a status text at start publishes a frame each).
    held_at = Frame_at{pixels, width, height, bits, palette, colours};
    held_frame.pixels.clear();
    return;
  }
  Port_lcd_publish(pixels, width, height, bits, palette, colours);
}

void Port_lcd_hold(bool hold) {
  held = hold;
  if (hold) return;
  const bool first_end = !hold_ended;
  hold_ended = true;
  if (held_at.pixels) Keep_held(held_at.pixels, held_at.width, held_at.height, held_at.bits, held_at.palette, held_at.colours);
  if (held_frame.pixels.empty()) return;
  Frame f = std::move(held_frame);
  held_frame = Frame{};
  if (first_end && !viewed.load(std::memory_order_acquire)) {
    // Nobody has asked for a frame yet: this one waits for the first reader.
    kept_at_hold_end = std::move(f);
    const Frame& k = kept_at_hold_end;
    Port_lcd_publish(k.pixels.data(), k.width, k.height, k.bits, k.palette.data(), int(k.palette.size()));
    return;
  }
  Port_lcd_publish(f.pixels.data(), f.width, f.height, f.bits, f.palette.data(), int(f.palette.size()));
}

namespace {
// Publishes the frame remembered while nobody read the display (publishing thread).
void Publish_waiting() {
  const Frame_at w = waiting;
  waiting = Frame_at{};
  if (w.pixels) Port_lcd_publish(w.pixels, w.width, w.height, w.bits, w.palette, w.colours);
  kept_at_hold_end = Frame{};
}

// A reader asks for a frame: the first one has the frame remembered meanwhile published.
void Reader_arrives() {
  if (viewed.load(std::memory_order_acquire)) return;
  static std::mutex first;
  std::lock_guard<std::mutex> g(first);
  if (viewed.load(std::memory_order_acquire)) return;
  viewed.store(true, std::memory_order_release);
  // On the publishing thread: its own frame buffer is read there only.  The reader on that thread
  // publishes it itself; from another thread the main loop does (when it no longer runs, no frame
  // is published that way and the reader sees the last one published, or none).
  if (publisher.load(std::memory_order_relaxed) == std::this_thread::get_id() ||
      publisher.load(std::memory_order_relaxed) == std::thread::id{})
    Publish_waiting();
  else
    Port_call_on_main(Publish_waiting);
}
}  // namespace

uint64_t Port_lcd_serial() {
  Reader_arrives();
  return serial.load();
}

uint64_t Port_lcd_wait(uint64_t after, int timeout_ms, uint64_t beeps_after) {
  Reader_arrives();
  std::unique_lock<std::mutex> g(frame_lock);
  frame_changed.wait_for(g, std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0), [after, beeps_after] {
    return waiters_released || serial.load() != after || (beeps_after != UINT64_MAX && beeps.load() != beeps_after);
  });
  return serial.load();
}

void Port_lcd_beep() {
  std::lock_guard<std::mutex> g(frame_lock);
  ++beeps;
  frame_changed.notify_all();
}

uint64_t Port_lcd_beeps() { return beeps.load(); }

void Port_lcd_release_waiters(bool release) {
  std::lock_guard<std::mutex> g(frame_lock);
  waiters_released = release;
  if (release) frame_changed.notify_all();
}

bool Port_lcd_png(std::string* out, uint64_t* frame_serial) {
  Reader_arrives();
  std::lock_guard<std::mutex> encoding(png_lock);
  Frame f;
  uint64_t n;
  {
    std::lock_guard<std::mutex> g(frame_lock);
    if (latest.pixels.empty()) return false;
    n = serial.load();
    if (n != png_serial) f = latest;
  }
  if (n != png_serial) {
    if (!Port_png_encode(f.pixels.data(), f.width, f.height, f.bits, f.palette.data(), int(f.palette.size()),
                         &png_file)) {
      png_serial = 0;
      return false;
    }
    png_serial = n;
  }
  if (frame_serial) *frame_serial = n;
  *out = png_file;
  return true;
}

bool Port_png_encode(const uint8_t* pixels, int width, int height, int bits, const uint32_t* palette, int colours,
                     std::string* out) {
  out->clear();
  if (!pixels || width <= 0 || height <= 0 || (bits != 1 && bits != 4 && bits != 8) || colours <= 0 || colours > 256)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, out, Write_to_string, nullptr);
  png_set_IHDR(png, info, width, height, bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> pal(static_cast<size_t>(colours));
  for (size_t i = 0; i < pal.size(); ++i)
    pal[i] = png_color{png_byte(palette[i] >> 16), png_byte(palette[i] >> 8), png_byte(palette[i])};
  png_set_PLTE(png, info, pal.data(), int(pal.size()));
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  size_t stride = size_t(width) * bits / 8;
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + y * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

int Port_lcd_map_key(const char* key, int shift, int ctrl, int numpad, int style) {
  if (!key || !*key) return -1;
  struct Named {
    const char* name;
    int code, shifted;
  };
  static const Named named[] = {
      {"F1", 1, 1},        {"F2", 2, 2},          {"F3", 3, 3},       {"F4", 4, 4},          {"F5", 129, 129},
      {"F6", 130, 130},    {"F7", 131, 131},      {"F8", 132, 132},   {"F9", 9, 9},          {"F11", 11, 11},
      {"F12", 12, 12},     {"Home", 15, 143},     {"Escape", 16, 16}, {"End", 16, 16},       {"PageUp", 17, 17},
      {"PageDown", 18, 18}, {"ArrowLeft", 22, 150}, {"ArrowUp", 23, 23}, {"ArrowDown", 25, 25}, {"ArrowRight", 24, 152},
      {"Tab", 152, 150},   {"Insert", 177, 177},  {"Delete", 176, 176}, {"ScrollLock", 143, 143},
      {"Enter", 21, 21},   {"Backspace", 26, 26},
  };
  if (ctrl && !std::strcmp(key, "ArrowLeft")) return 13;
  if (ctrl && !std::strcmp(key, "ArrowRight")) return 14;
  // Shift alone is the panel's prefix key in its own display modes; the desktop style leaves it to
  // the keys it shifts.
  if (!std::strcmp(key, "Shift")) return style != 0 ? 127 : -1;
  for (const Named& n : named)
    if (!std::strcmp(key, n.name)) return shift ? n.shifted : n.code;
  if (!key[1]) {
    unsigned char c = static_cast<unsigned char>(key[0]);
    if (ctrl) {
      // Copy, paste and cut of the text editor, in the desktop style.
      const int edit = c == 'c' || c == 'C' ? 162 : c == 'v' || c == 'V' ? 163 : c == 'x' || c == 'X' ? 161 : -1;
      return style == 0 ? edit : -1;
    }
    if (c == '+' || c == '-') return numpad ? 20 : c;
    if (c == '`') return 143;
    if (c >= 32 && c < 127) return c;
  }
  return -1;
}

int Port_lcd_key_allowed(int code, int style) {
  if (code < 0 || code > 255) return 0;
  if (style == 0) return 1;
  return (code >= 0 && code <= 8) || (code >= 13 && code <= 25) || (code >= 48 && code <= 57) || code == 127;
}
