// Fuzz target: the line reader and tokenizer over texts and in-memory files, in both line modes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "kernel/KERNEL.h"

namespace {
void Drain(Line_reader* r) {
  for (int lines = 0; lines < 100000 && Read_line(r) > 0; ++lines) {
    for (int t = 0; t < 10000; ++t) {
      const char* tok = Next_token(r);
      if (!*tok) break;
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 18)) return 0;
  uint8_t control = data[0];
  std::vector<char> text(data + 1, data + size);
  text.push_back(0);
  static auto reader = std::make_unique<Line_reader>();
  Line_reader* r = reader.get();

  // A text source (ends at the first NUL).
  Init_line_reader(r, -1, text.data());
  r->source_mode = control & 1;
  if (control & 2) std::strcpy(r->specials, "=,;()");
  Drain(r);

  // A file source (an in-memory file, text or binary mode, embedded NULs kept).
  std::vector<uint8_t> bytes(data + 1, data + size);
  Mem_file rec;
  Mem_file_init(&rec, "&:fuzz.txt", bytes.data(), (int32_t)bytes.size(), (int32_t)bytes.size());
  Fs_handle h = Fs_open(&rec, (control & 4) ? FS_O_BINARY : FS_O_RDONLY);
  Init_line_reader(r, h, nullptr);
  r->source_mode = (control >> 3) & 1;
  Drain(r);
  Fs_close(h);
  return 0;
}
