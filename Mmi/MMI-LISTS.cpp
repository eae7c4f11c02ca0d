// Selection lists of the operator screens: the in-place sort and the MLC list (the circuits and
// cases of a suction group ranked by their MLC time values, largest first).
#include <algorithm>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

// These functions fill the database's list parameters, which pass rows, row count and remembered
// selection from one function to the next. Build_mlc_list packs value, circuit and case into one
// integer per entry, so that RSORT with a plain integer comparison ranks them. The point and node
// lists start from Db_getbp, go through Store_point_list, and Build_point_list then lets
// Keep_list_selection move the cursor back to the entry it was on. That needs list_count written
// first and an entry saved earlier by Remember_list_selection.
void RSORT(void* base, unsigned count, unsigned size, int (*compare)(const void*, const void*)) {
  if (count < 2 || size == 0) return;
  void* block = nullptr;
  size_t given = 0;
  // Without room for one element the array is left in its old order, and the caller gets no sign
  // of it beyond the debug line.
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
      // The pivot is a copy because the swaps below can move the middle element while it is still
      // being compared against.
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
          // Both indexes also step when they meet on one element or stop on equal ones; otherwise
          // the loop would not end.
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

// Compares instead of subtracting, since a difference of two unsigned values may not fit an int;
// memcpy spares the elements any alignment demand.
int Compare_u32(const void* a, const void* b) {
  uint32_t x, y;
  std::memcpy(&x, a, 4);
  std::memcpy(&y, b, 4);
  return x < y ? -1 : x > y ? 1 : 0;
}

namespace {

// Circuit types without a case here get 0xFF, the same node type that the list's first row
// carries.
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

// Row 1 holds the group's all_ok value under circuit 0 and case 0. Then come the cases with a
// value, largest first, and last the cases without one, in circuit order with value 0. The time
// length picks the table and its all_ok value together: 1 today, 2 week, anything else month.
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
      // The value takes the high bits so it decides the order: value 90, circuit 3, case 2 gives
      // 0x005A0302. Among equal values the higher circuit, then the higher case, comes first in
      // the list.
      entries[n++] = v << 16 | uint32_t(c) << 8 | uint32_t(k);
      has_value[c][k] = true;
    }
  RSORT(entries, n, sizeof entries[0], Compare_u32);
  // Only the times are cleared ahead; the other columns keep old contents beyond the final count,
  // so readers must stop at list_count.
  for (int row = 1; row <= ROWS; ++row) Gl_putval(0, list_time, row);
  Put_mlc_row(1, 0, 0, Db_getval(all_ok, group), 0xFF);
  int rows = 1;
  // The sort is ascending, so reading from the end puts the largest value first.
  for (unsigned i = n; i-- > 0 && rows < ROWS;) {
    uint32_t e = entries[i];
    int c = (e >> 8) & 0xFF;
    Put_mlc_row(++rows, c, e & 0xFF, int(e >> 16), Mlc_node_type(Db_getval(rfct_type, group, c)));
  }
  int circuits = Db_getval(rfct_num_of_circuits, group);
  for (int c = 1; c <= circuits && c <= CIRCUITS; ++c) {
    int type = Db_getval(rfct_type, group, c);
    int cases = 0;
    // Sets how many cases are listed even without a value; types not handled here appear only
    // through a nonzero value above.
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

// ---- Board-point and node lists of the list screens ------------------------------------------------
// list_mmi_bp holds the count in its first element and the list from the second on; row r of a
// list page is element r (Db index r + 1). The row records (list_type, list_circ, list_rack) are
// indexed by row 1..600; a row's copy mark (list_enable) sits beside its entry, at r + 1.

uint8_t list_start_field = 255;
// Set together with list_start_field when Keep_list_selection has changed the page.
uint8_t list_reopen = 0;

namespace {

int List_page() { return page_num - page_offset; }

// Positions outside 1 to 599 read as 0, which the callers treat as no entry.
int List_element(int position) { return position >= 1 && position < 600 ? Db_getval(list_mmi_bp, position + 1) : 0; }

bool Is_list_row_field(const Variable_field* f) { return f && f->o >= 1 && f->o <= flds_per_page && f->cond != 0; }

}  // namespace

// Rounds up: 25 entries at 12 a page make 3 pages. A page size of zero or less gives 0.
int Pages_of(int count) { return flds_per_page > 0 ? count / flds_per_page + (count % flds_per_page ? 1 : 0) : 0; }

// Copies the count byte and that many entries; older entries beyond them stay. It leaves
// list_count alone, so a caller that needs it must set it.
void Store_point_list(const uint8_t* list) {
  for (int i = 0; i <= list[0]; ++i) Gl_putval(list[i], list_mmi_bp, i + 1);
  bdpt_list_len = list[0];
}

void Build_point_list(int kind, const char* pattern, int argument, int keep_page) {
  uint8_t list[256] = {};
  if (pattern && pattern[0])
    Db_getbp(list, kind, pattern, argument);
  else
    Db_getbp(list, kind, nullptr);
  Store_point_list(list);
  Gl_putval(list[0], list_count);
  // No next page when this one reaches the end: page 2 of 12 rows covers all of 24 points.
  if (keep_page && List_page() * flds_per_page >= list[0]) Mmi_screen_hdr.next_page = 0;
  Keep_list_selection();
}

void Networked_kind_list(int kind) {
  flds_per_page = 12;
  uint8_t list[256] = {};
  Db_getbp(list, kind, nullptr);
  Store_point_list(list);
  Gl_putval(kind, list_nodetype, 1);
}

// Saves the entry under the cursor in the slot of its page. Row 5 of page 2 at 12 a page is
// position 17.
void Remember_list_selection() {
  int p = List_page();
  const Variable_field* f = &screen_v_flds[current_location];
  if (p < 1 || p > 599 || flds_per_page <= 0 || !Is_list_row_field(f)) return;
  int position = (p - 1) * flds_per_page + f->o;
  if (position > Db_getval(list_count)) return;
  Gl_putval(List_element(position), list_bpindex, p + 1);
}

void Keep_list_selection() {
  before_push_hook = Remember_list_selection;
  int p = List_page();
  if (p < 1 || p > 599) return;
  int e = Db_getval(list_bpindex, p + 1);
  // The saved entry is used once; it is cleared even if the checks below then leave the cursor
  // alone.
  Gl_putval(0, list_bpindex, p + 1);
  int count = Db_getval(list_count);
  const Variable_field* f = &screen_v_flds[current_location];
  if (!e || refresh_mode == 5 || count <= 0 || flds_per_page <= 0 || !Is_list_row_field(f)) return;
  if (List_element((p - 1) * flds_per_page + f->o) == e) return;
  int found = 0;
  for (int i = 1; i <= count && i < 600 && !found; ++i)
    if (List_element(i) == e) found = i;
  // Entry 30 at 12 a page lies on page 3, row 6, so from page 1 the offset is 2. An entry no
  // longer in the list leads to row 1 of page 1.
  int offset = found ? (found - 1) / flds_per_page + 1 - p : 1 - p;
  int row = found ? (found - 1) % flds_per_page + 1 : 1;
  // The field on the target row: the cursor field's column, parameter, argument and condition.
  Variable_field key = *f;
  // Read before the edit state is cleared, so that an edit in progress can continue on the target
  // field.
  bool resume = edit_location != 255;
  if (edit_mode) Clear_edit_state();
  if (offset < 0) {
    Go_back_screens(-offset);
  } else {
    for (int k = 0; k < offset; ++k) Page_key(3);
  }
  const Screen_record* rec = current_screen.screen;
  Mmi_screen_hdr.next_page = rec && page_num * flds_per_page < count ? rec->next_page : 0;
  int target = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count && target < 0; ++i) {
    const Variable_field& g = screen_v_flds[i];
    if (g.c == key.c && g.p == key.p && g.b == key.b && g.cond == key.cond && g.o == row) target = i;
  }
  if (target < 0) target = rec ? rec->start : 0;
  if (offset != 0) {
    // The page changed: the screen opens again and takes this field as its start.
    list_start_field = static_cast<uint8_t>(target);
    list_reopen = 1;
    if (resume) edit_location = static_cast<uint8_t>(target);
    return;
  }
  pending_location = static_cast<uint8_t>(target);
  Set_cursor_field(target);
  if (resume) edit_location = static_cast<uint8_t>(target);
}

// Narrows the full node list to those whose number occurs in the candidates parameter and whose
// file index is 0 or equals the source's. For a circuit of type 0 it drops the source node and
// adds the other type 0 circuits of the groups as rows.
void Build_node_copy_list(int clear, int candidates, int source_node, int group, int circuit) {
  int source = source_node;
  int file = source ? Db_getval(octl_generic_file_idx, BPINDEX, source) : 0;
  if (clear)
    for (int r = 1; r <= 600; ++r) {
      Gl_putval(0, list_enable, r);
      Gl_putval(0, list_type, r);
    }
  Build_point_list(16, "", 0, 0);
  bool circuit_rows = circuit > 0 && Db_getval(rfct_type, group, circuit) == 0;
  if (circuit_rows) source = file = 0;
  // The candidates: every byte of the named parameter's storage.
  const uint8_t* bytes = nullptr;
  size_t length = 0;
  uint8_t* storage = nullptr;
  if (candidates > 0 && Db_text(16, candidates, &storage) >= 0 && storage) {
    // Storage size is the product of up to three dimensions times the element size. If it is not
    // between 1 and 100000, no bytes are searched and no node is listed.
    long elements = 1;
    int dims = Db_text(11, candidates);
    for (int d = 1; d <= dims && d <= 3; ++d) elements *= std::max(1, Db_text(12, candidates, d));
    long size = elements * std::max(0, Db_text(10, candidates));
    if (size > 0 && size <= 100000) bytes = storage, length = static_cast<size_t>(size);
  }
  int nodes = Db_getval(list_count);
  int rows = 0;
  for (int i = 1; i <= nodes && i < 600; ++i) {
    int node = List_element(i);
    if (!node || node == source) continue;
    int node_file = Db_getval(octl_generic_file_idx, BPINDEX, node);
    if (node_file != file && node_file != 0) continue;
    if (!bytes || !std::memchr(bytes, node, length)) continue;
    // Row r goes to element r + 1, as the first element is kept for the count.
    Gl_putval(node, list_mmi_bp2, ++rows + 1);
  }
  if (circuit_rows) {
    int groups = Db_getval(refr_num_of_sctn_groups);
    for (int g = 1; g <= groups && g <= 12; ++g) {
      int circuits = Db_getval(rfct_num_of_circuits, g);
      for (int c = 1; c <= circuits && c <= 99 && rows < 599; ++c) {
        if ((g == group && c == circuit) || Db_getval(rfct_type, g, c) != 0) continue;
        ++rows;
        // A circuit row has entry 0 and list_type 1, with its circuit and group in list_circ and
        // list_rack.
        Gl_putval(0, list_mmi_bp2, rows + 1);
        Gl_putval(1, list_type, rows);
        Gl_putval(c, list_circ, rows);
        Gl_putval(g, list_rack, rows);
      }
    }
  }
  // The count element stops at 255 while list_count keeps the full number: 300 rows give 255 here
  // and 300 there.
  Gl_putval(std::min(rows, 255), list_mmi_bp2, 1);
  Gl_putval(rows, list_count);
  for (int i = 0; i <= rows && i < 600; ++i) Gl_putval(Db_getval(list_mmi_bp2, i + 1), list_mmi_bp, i + 1);
}
