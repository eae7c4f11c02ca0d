// Fuzz target: the phrase-file checker over arbitrary text-update files (options from the first
// byte), and the character conversion over arbitrary text for every language.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kernel/KERNEL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Phrase_check st;
  st = Phrase_check{};
  st.order_option = data[0] & 1;
  st.copy_option = data[0] >> 1 & 1;
  st.update_option = data[0] >> 2 & 1;
  const int lang = data[0] >> 3 & 15;
  std::vector<char> line;
  size_t i = 1;
  while (i <= size) {
    line.clear();
    while (i < size && data[i] != '\n') line.push_back(static_cast<char>(data[i++]));
    ++i;
    line.push_back(0);
    Check_phrase_file(&st, line.data());
  }
  std::vector<char> text(data + 1, data + size);
  text.push_back(0);
  char msg[200] = "";
  int lines = 0;
  int n = Check_phrase_chars(text.data(), lang, data[0] & 1, data[0] >> 1 & 1, msg, &lines);
  if (n < 0 || static_cast<size_t>(n) > size - 1 || text[n] != 0) __builtin_trap();
  return 0;
}
