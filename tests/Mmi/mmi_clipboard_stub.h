// A desktop clipboard for the text editor's cut, copy and paste keys in the panel tests: one text
// in memory.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>

#include "Mmi/MMI-EXT.h"

inline std::string& Stub_clipboard() {
  static std::string text;
  return text;
}

// The hooks that copy to and paste from Stub_clipboard().
inline Mmi_clipboard_hooks Stub_clipboard_hooks() {
  return Mmi_clipboard_hooks{[](const char* t) { return Stub_clipboard().assign(t), true; },
                             [](char* out, int size) {
                               const int n = int(std::min<size_t>(Stub_clipboard().size(), size_t(size - 1)));
                               std::memcpy(out, Stub_clipboard().data(), size_t(n));
                               out[n] = '\0';
                               return n;
                             }};
}
