// Selection lists of the operator screens: the in-place sort and the MLC list (the circuits and
// cases of a suction group ranked by their MLC time values, largest first).
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

void RSORT(void* base, unsigned count, unsigned size, int (*compare)(const void*, const void*)) {
  if (count < 2 || size == 0) return;
  void* block = nullptr;
  size_t given = 0;
  if (Alloc_block(size, &block, &given) != 0 || given < size) {
    if (block) Free_block(block);
    Debug_printf("RSORT failed\n");
    return;
  }
  uint8_t* a = static_cast<uint8_t*>(base);
  uint8_t* pivot = static_cast<uint8_t*>(block);
  auto At = [&](long i) { return a + static_cast<size_t>(i) * size; };
  // The larger part of each split waits on the stack and the smaller is sorted first, so the
  // stack never holds more than log2(count) ranges.
  struct Range {
    long low, high;
  } stack[64];
  int depth = 0;
  stack[depth++] = {0, static_cast<long>(count) - 1};
  while (depth) {
    Range r = stack[--depth];
    long low = r.low, high = r.high;
    while (low < high) {
      std::memcpy(pivot, At((low + high) / 2), size);
      long i = low, j = high;
      do {
        while (compare(At(i), pivot) < 0) ++i;
        while (compare(pivot, At(j)) < 0) --j;
        if (i <= j) {
          if (i < j)
            for (unsigned b = 0; b < size; ++b) {
              uint8_t t = At(i)[b];
              At(i)[b] = At(j)[b];
              At(j)[b] = t;
            }
          ++i;
          --j;
        }
      } while (i <= j);
      if (j - low < high - i) {
        if (i < high) stack[depth++] = {i, high};
        high = j;
      } else {
        if (low < j) stack[depth++] = {low, j};
        low = i;
      }
    }
  }
  Free_block(block);
}

int Compare_u32(const void* a, const void* b) {
  uint32_t x, y;
  std::memcpy(&x, a, 4);
  std::memcpy(&y, b, 4);
  return x < y ? -1 : x > y ? 1 : 0;
}

namespace {

int Mlc_node_type(int circuit_type) {
  switch (circuit_type) {
    case 0: return 2;
    case 2: return 4;
    case 3: return 10;
    case 4: return 11;
    case 5: return 13;
    case 6: return 16;
    default: return 0xFF;
  }
}

void Put_mlc_row(int row, int circuit, int kase, int value, int node_type) {
  Gl_putval(circuit, list_circ, row);
  Gl_putval(kase, list_case, row);
  Gl_putval(value, list_time, row);
  Gl_putval(node_type, list_nodetype, row);
}

}  // namespace

void Build_mlc_list(int group) {
  constexpr int CIRCUITS = 99, CASES = 4, ROWS = 600;
  int length = Db_getval(rfct_mlc_time_length, group, 1);
  int table = length == 1 ? rfct_mlc_today_min : length == 2 ? rfct_mlc_week_avg : rfct_mlc_month_avg;
  int all_ok = length == 1 ? rfct_mlc_today_min_all_ok : length == 2 ? rfct_mlc_week_avg_all_ok : rfct_mlc_month_avg_all_ok;
  static uint32_t entries[CIRCUITS * CASES];
  bool has_value[CIRCUITS + 1][CASES + 1] = {};
  unsigned n = 0;
  for (int c = 1; c <= CIRCUITS; ++c)
    for (int k = 1; k <= CASES; ++k) {
      uint32_t v = static_cast<uint32_t>(Db_getval(table, group, c, k)) & 0xFFFF;
      if (!v) continue;
      entries[n++] = v << 16 | uint32_t(c) << 8 | uint32_t(k);
      has_value[c][k] = true;
    }
  RSORT(entries, n, sizeof entries[0], Compare_u32);
  for (int row = 1; row <= ROWS; ++row) Gl_putval(0, list_time, row);
  Put_mlc_row(1, 0, 0, Db_getval(all_ok, group), 0xFF);
  int rows = 1;
  for (unsigned i = n; i-- > 0 && rows < ROWS;) {
    uint32_t e = entries[i];
    int c = (e >> 8) & 0xFF;
    Put_mlc_row(++rows, c, e & 0xFF, int(e >> 16), Mlc_node_type(Db_getval(rfct_type, group, c)));
  }
  int circuits = Db_getval(rfct_num_of_circuits, group);
  for (int c = 1; c <= circuits && c <= CIRCUITS; ++c) {
    int type = Db_getval(rfct_type, group, c);
    int cases = 0;
    switch (type) {
      case 0: cases = 1; break;
      case 2: cases = Db_getval(rf16_type, group, c) == 2 ? 0 : Db_getval(rf16_num_of_vqc161s_in_circ, group, c); break;
      case 5: cases = Db_getval(rfdc_num_of_dc_in_circ, group, c); break;
      case 6: {
        cases = Get_num_evap_sections(group - 1, c - 1, nullptr);  // 0-based there
        if (cases < 1 || cases > 4) cases = 1;
        break;
      }
      default: break;
    }
    for (int k = 1; k <= cases && k <= CASES && rows < ROWS; ++k)
      if (!has_value[c][k]) Put_mlc_row(++rows, c, k, 0, Mlc_node_type(type));
  }
  Gl_putval(rows, list_count);
}
