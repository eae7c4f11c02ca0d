// Fuzz target: the device-description and user-file parsers take any text. The first line of the
// input is the slot's device id (which selects the version); the rest is the description. After
// it installs, the same text is also applied as a user file. Nothing may read or write outside the
// slot or the file buffer, whatever counts, indexes and tags the text holds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "devices/DEV-PRIV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  size_t nl = 0;
  while (nl < size && nl < 14 && text[nl] != '\n') ++nl;
  char id[15] = {};
  std::memcpy(id, text, nl > 13 ? 13 : nl);
  size_t off = nl < size ? nl + 1 : size;
  if (Install_edf_text(0, id, text + off, int(size - off)) == 0) {
    std::memcpy(dev_file_buffer, text + off, size - off);
    dev_file_buffer[size - off] = 0;
    int n = Normalize_text_file(dev_file_buffer, int(size - off));
    dev_text_end = dev_file_buffer + n;
    Install_udf_sections(0);
    char out[64];
    for (int r = 0; r < DEV_PARMS; r += 37) {
      int w = 8;
      Dev_format_value(dev_slots[0].dev.def[r], 0, r, 3, out, &w);
      Dev_list_find_value(0, dev_slots[0].dyn_list[r], r, 0);
    }
  }
  return 0;
}
