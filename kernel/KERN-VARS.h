// A module's named variable as the service terminal's memory peek shows it: its storage, its size
// and the shape it is shown in. A module offers its own variables through a function that finds
// them by name (the operator interface: Mmi_named_variable); no module links another's variables
// for this.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The value format a variable's elements are shown in (the peek's formats, in their order).
enum Named_var_format : uint8_t { VF_BYTE, VF_CHAR, VF_SBYTE, VF_WORD, VF_SWORD, VF_FLOAT2, VF_FLOAT4, VF_DWORD, VF_INT, VF_POINTER };

struct Named_var {
  const char* name;
  const void* at;   // null for an area that is no variable
  uint32_t bytes;
  uint16_t size[3];  // dimension sizes as shown
  uint8_t format;    // Named_var_format
  uint8_t ndims;
};

// The format of an element type; anything that is not a plain number (a record, a pointer) is shown
// by its bytes or its 32-bit words.
template <class T>
constexpr uint8_t Named_var_format_of() {
  if constexpr (std::is_same_v<T, char>) return VF_CHAR;
  else if constexpr (std::is_same_v<T, int8_t>) return VF_SBYTE;
  else if constexpr (std::is_same_v<T, uint16_t>) return VF_WORD;
  else if constexpr (std::is_same_v<T, int16_t>) return VF_SWORD;
  else if constexpr (std::is_same_v<T, uint32_t>) return VF_DWORD;
  else if constexpr (std::is_same_v<T, int32_t>) return VF_INT;
  else if constexpr (std::is_pointer_v<T> || std::is_same_v<T, intptr_t>) return VF_POINTER;
  else return VF_BYTE;
}

// A variable's record: arrays keep their dimensions; a 64-bit pointer or handle is shown as its two
// 32-bit words (low first); a record as its bytes.
template <class V>
Named_var Named_var_of(const char* name, V& v) {
  using E = std::remove_all_extents_t<V>;
  Named_var r{name, &v, uint32_t(sizeof(V)), {1, 1, 1}, Named_var_format_of<E>(), 0};
  if constexpr (std::rank_v<V> >= 1) r.size[r.ndims++] = uint16_t(std::min<size_t>(std::extent_v<V, 0>, 0xFFFF));
  if constexpr (std::rank_v<V> >= 2) r.size[r.ndims++] = uint16_t(std::min<size_t>(std::extent_v<V, 1>, 0xFFFF));
  const size_t elem = sizeof(E);
  if (r.format == VF_POINTER || r.format == VF_DWORD || r.format == VF_INT) {
    if (elem > 4 && r.ndims < 3) r.size[r.ndims++] = uint16_t(elem / 4);
  } else if (r.format == VF_BYTE && elem > 1 && r.ndims < 3) {
    r.size[r.ndims++] = uint16_t(std::min<size_t>(elem, 0xFFFF));
  }
  return r;
}
