// Screen records: lookup by code and by group and number, unpacking of the packed fixed and
// variable fields, and the placement of a popup's fields on the open screen.
#include <algorithm>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-DCODES.h"
#include "kernel/PHRASE-IDS.h"

namespace {

// A packed 16-bit code: a first byte of 246 or more stands for 255 - byte, a smaller one is the
// high byte followed by the low byte.
uint16_t Read_code(const uint8_t*& p) {
  uint8_t c = *p++;
  if (c >= 246) return static_cast<uint16_t>(255 - c);
  return static_cast<uint16_t>(c << 8 | *p++);
}

}  // namespace

unsigned Screen_code_of(const Screen_record* rec) {
  if (rec < Mmi_screen_table || rec >= Mmi_screen_table + SCREEN_COUNT) return 0;
  return static_cast<unsigned>(rec - Mmi_screen_table) + SCREEN_CODE_FIRST;
}

int Find_screen_by_number(int key) {
  for (int i = 0; i < SCREEN_COUNT; ++i) {
    int k = Mmi_screen_table[i].group * 10000 + Mmi_screen_table[i].number;
    if (k >= key) return k == key ? SCREEN_CODE_FIRST + i : ~(SCREEN_CODE_FIRST + i);
  }
  return ~(SCREEN_CODE_LAST + 1);
}

int Unpack_fixed_fields(Fixed_field* out, const Screen_record* rec, int room) {
  if (!rec || !rec->fixed) return 0;
  Fixed_field prev{3, 0, 40, 0, 0, 0, FPH_LINE};
  const uint8_t* p = rec->fixed;
  int n = 0;
  for (; n < rec->fixed_count && n < room; ++n) {
    uint8_t flag = *p++;
    uint8_t* bytes[6] = {&prev.r, &prev.c, &prev.w, &prev.j, &prev.g, &prev.spare};
    for (int bit = 0; bit < 6; ++bit)
      if (!(flag >> bit & 1)) *bytes[bit] = *p++;
    if (!(flag >> 6 & 1)) prev.phrase = Read_code(p);
    out[n] = prev;
  }
  return n;
}

int Unpack_variable_fields(Variable_field* out, const Screen_record* rec, int room) {
  if (!rec || !rec->variable) return 0;
  Variable_field prev{1, 1, 2, 0, 1, 2, 0, 1, 0, 0, 0, 0, {255, 255, 255, 255}, 0, 0, 0, 0, 0, 0};
  const uint8_t* p = rec->variable;
  int n = 0;
  for (; n < rec->var_count && n < room; ++n) {
    uint32_t flags = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    p += 3;
    uint8_t* bytes[6] = {&prev.r, &prev.c, &prev.w, &prev.j, &prev.g, &prev.t};
    for (int bit = 0; bit < 6; ++bit)
      if (!(flags >> bit & 1)) *bytes[bit] = *p++;
    if (!(flags >> 6 & 1)) prev.E ^= 1;
    if (!(flags >> 7 & 1)) prev.N ^= 1;
    uint16_t* words[4] = {&prev.p, &prev.b, &prev.o, &prev.rflags};
    for (int bit = 8; bit < 12; ++bit)
      if (!(flags >> bit & 1)) *words[bit - 8] = Read_code(p);
    for (int bit = 12; bit < 16; ++bit)
      if (!(flags >> bit & 1)) prev.d[bit - 12] = *p++;
    uint16_t* codes[6] = {&prev.cond, &prev.phrase, &prev.get, &prev.put, &prev.sublist, &prev.link};
    for (int bit = 16; bit < 22; ++bit)
      if (!(flags >> bit & 1)) *codes[bit - 16] = Read_code(p);
    if (flags >> 22 & 1) prev.d[0] = prev.d[1] = prev.d[2] = prev.d[3] = 255;
    if (flags >> 23 & 1) ++prev.o;
    out[n] = prev;
    // Lists of alarm actions show the variant of this build's alarm routing.
    if (out[n].t == FT_LI && out[n].phrase == LIS_ALARM_LEVEL) out[n].phrase = LIS_ALARM_LINE_ENABLE;
    if (out[n].t == FT_LI && out[n].phrase == LIS_ALARM_ACTION2_EMA) out[n].phrase = LIS_ALARM_ENABLE;
  }
  return n;
}

Popup_box popup_box;

int Is_grid_edit_popup() {
  unsigned code = Screen_code_of(dialog_screen);
  return code >= GRID_EDIT_FIRST && code <= GRID_EDIT_LAST;
}

// Places the popup's fields (screen_f_flds[first_fixed..fixed_end), screen_v_flds[first_var..
// var_end)) centred on the screen, row_offset rows lower; answers 1 when placed.
int Merge_popup_fields(int first_fixed, int first_var, int fixed_end, int var_end, int row_offset) {
  int w = 0, h = 0;
  for (int i = first_fixed; i < fixed_end; ++i) {
    w = std::max(w, screen_f_flds[i].c + screen_f_flds[i].w);
    h = std::max(h, int(screen_f_flds[i].r));
  }
  for (int i = first_var; i < var_end; ++i) {
    w = std::max(w, screen_v_flds[i].c + screen_v_flds[i].w);
    h = std::max(h, int(screen_v_flds[i].r));
  }
  h += 1;
  w += 2;
  h += 1;
  if (w > LCD_COLS) w = LCD_COLS;
  if (h > LCD_ROWS) h = LCD_ROWS;
  int left = (LCD_COLS - w) / 2, top = (LCD_ROWS - h) / 2 + row_offset;
  popup_box = Popup_box{left, top, w, h};
  // Fields stay on the screen: a row or column pushed past it is kept at its edge.
  auto place = [&](uint8_t& r, uint8_t& c) {
    int nr = r + top, nc = c + left + 1;
    r = static_cast<uint8_t>(nr < 0 ? 0 : nr > 23 ? 23 : nr);
    c = static_cast<uint8_t>(nc < 0 ? 0 : nc > 39 ? 39 : nc);
  };
  for (int i = first_fixed; i < fixed_end; ++i) place(screen_f_flds[i].r, screen_f_flds[i].c);
  for (int i = first_var; i < var_end; ++i) place(screen_v_flds[i].r, screen_v_flds[i].c);
  return 1;
}
