// The value register a field getter answers through: its text or its integer, set one way.
#pragma once
#include <cstdint>
#include <cstdio>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-TEXT.h"

namespace mmi_valreg {
inline Mmi_value_reg& R() { return Mmi_value_register; }
inline void Set_text(const char* s) { std::snprintf(R().text, sizeof R().text, "%s", s); }
// A plain text value (kind MMI_TEXT): s cut to the register's text as Copy_text cuts it.
inline void Text(const char* s) {
  Copy_text(R().text, s, MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_TEXT);
}
// An integer value with no decimals and a lower limit of 0.
inline void Set_int(int32_t v) {
  Mmi_set_integer(R(), v);
  R().min = 0;
}
}  // namespace mmi_valreg
