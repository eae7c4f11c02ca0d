// Model codes of the I/O interface gateways as the node table records them.
#pragma once
#include <cstring>

// 1: the 200 type, 2: the 100 type, 0: any other model.
inline int Gateway_model_type(const char* model) {
  static const char* const codes[2] = {"PIGW0200", "PIGW0100"};
  for (int t = 0; t < 2; ++t)
    if (std::strncmp(model, codes[t], 8) == 0) return t + 1;
  return 0;
}
