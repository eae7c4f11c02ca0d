// The board-point address editor of BD fields: the operator types an input's or output's address
// as digits in one of three forms (I/O module "NN-M.P" with F2, controller "NNN:P" with F3, board
// with F4), or switches with a sign key to a list of the calculated points that suit the field.
// The edit register holds the address number (0 unassigned; -36 a slot that takes no address).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

// Turns keystrokes into a board-point address, kept as a number and as text in the edit register.
// Edit_bp_address_key is the entry: the first key of an edit splits the stored address into digits
// and profiles the field, and later keys change the digits or move through the list of calculated
// points. After an accepted digit-mode key the address is built afresh from all digits, so the
// register follows the typing. The state in st lives between keys and relies on that first key
// having set it up while edit_mode was still 0.
constexpr int32_t NOT_ADDRESSABLE = -36;
// The values 20 to 22 are compared directly with the ekind of a decoded point, so they must stay
// equal to those kinds. FORM_BOARD stands for every other kind, and FORM_CALC is never saved as
// the preferred form.
constexpr int FORM_BOARD = 0, FORM_MODULE = 20, FORM_CONTROLLER = 21, FORM_CALC = 22;

struct Bp_edit_state {
  // Oldest digit first. Five slots hold the longest entries: three node and two point digits, or
  // the five of the legacy board form.
  int digits[5];
  int count;          // digits typed
  // 4 in module form, point_digits + 3 in controller form, and 3 in board form, or 5 for the
  // legacy family with two point digits. count may exceed it after a change of form.
  int most;           // digits allowed
  int point_digits;   // 1 or 2 (controller form)
  bool calc_mode;     // choosing from the calculated points
  bool calc_offered;  // the field takes calculated points
  // Describes the stored address that was split; Legacy_layout() instead judges the family and the
  // form now in use.
  bool legacy;        // the legacy board layout
  int style;          // board-point kind used for channels
  int unit_kind;      // calculated points of this unit suit the field
  int own_index;      // the field's own board point (0 none)
  int chosen_calc;    // calculated point chosen or stored
  // Lets the module form recognise a second zero in a row.
  int last_key;
  int form;
};
Bp_edit_state st{};

Mmi_value_reg& E() { return Mmi_edit_register; }

int Legacy_family() { return Db_getval(ecio_legacy_iotype); }
// The legacy family's board form types its own digit layout.
bool Legacy_layout() { return Legacy_family() == 1 && st.form < 4; }

// The field's style, unit kind and own index from its parameter.
void Field_profile(const Variable_field* f) {
  // These defaults stand for parameters not listed below: style 3 and no calculated points.
  st.style = 3;
  st.calc_offered = false;
  st.unit_kind = 0;
  st.own_index = 0;
  // On the two paged parameters f->o counts within the page, so the page is added: slot 3 on page
  // index 2 with 10 fields per page is element 23.
  int element = f->o;
  if ((f->p == dbsy_digi_oi_bdpt_num || f->p == dbsy_anlg_si_bdpt_num) && flds_per_page && f->o)
    element += Get_page_index() * flds_per_page;
  // f->b names the parameter that holds the point's index. Without one the result is 0, which
  // switches off the mark and dependency checks in Bp_address_edit_limits.
  auto Own_index = [&]() {
    return f->b ? Db_getval(f->b, element) : 0;
  };
  switch (f->p) {
    case rfsg_float_on_bdpt:
      st.style = 2;
      st.calc_offered = Db_getval(rfsg_float_on_type, DIMLIST, cur_dim) == 3;
      st.unit_kind = 7;
      break;
    case rf16_suction_bdpt:
    case rf16_discharge_bdpt: st.style = 2, st.calc_offered = true, st.unit_kind = 5; break;
    case rtc_si_recv_bdpt_config: st.style = 2, st.calc_offered = true, st.unit_kind = element < 4 ? 9 : 7; break;
    case rtc_oi_recv_bdpt_config:
    case hvcr_oi_recv_bdpt_config: st.style = 0, st.calc_offered = true, st.unit_kind = 2; break;
    case hvcr_si_recv_bdpt_config: st.style = 2, st.calc_offered = true, st.unit_kind = element < 3 ? 7 : 10; break;
    case dbsy_digi_oi_bdpt_num:
      st.style = 0, st.calc_offered = true, st.unit_kind = 2;
      st.own_index = Own_index();
      break;
    case dbsy_digi_ro_bdpt_num: st.style = 1; break;
    case dbsy_anlg_si_bdpt_num: {
      st.style = 2, st.calc_offered = true;
      st.own_index = Own_index();
      int vtype = 0;
      int unit = st.own_index ? Db_get_units(&vtype, anlg_current_value, BPINDEX, st.own_index) & 0xFF : 0;
      // Both pressure units (1, 2) share kind 5 and both temperature units (3, 4) share kind 7;
      // other units move up by 4, so unit 6 looks for kind 10.
      st.unit_kind = unit == 1 || unit == 2 ? 5 : unit == 3 || unit == 4 ? 7 : unit + 4;
      break;
    }
    default: break;
  }
}

// Appends value as exactly n digits with leading zeros, so 7 in two digits becomes 0, 7. It fills
// from the right, and digits that would fall past the fifth slot are lost.
void Put_digits(int value, int n) {
  for (int i = n - 1; i >= 0; --i) {
    if (st.count < 5) st.digits[st.count + i] = value % 10;
    value /= 10;
  }
  st.count = std::min(st.count + n, 5);
}

int Width_of(int v) { return v <= 9 ? 1 : v <= 99 ? 2 : 3; }

// The stored address into digits; true when the current form changed.
bool Split_bp_address(int key, const Variable_field* f) {
  Bdpt rec;
  uint32_t num = static_cast<uint32_t>(Mmi_whole(E())) & 0xFFFF;
  Bdpt_decode_fields(&rec, 255, num);
  st.calc_mode = rec.ekind == FORM_CALC;
  st.count = 0;
  st.point_digits = 1;
  st.legacy = false;
  bool changed = false;
  if (st.calc_mode) {
    changed = st.form != FORM_CALC;
    st.form = FORM_CALC;
    st.chosen_calc = rec.point;
    // Only key 20 keeps a stored calculated point. Any other opening key starts a typed address,
    // so the register is emptied first.
    if (key != 20) {
      st.calc_mode = false;
      Mmi_set_whole(E(), 0);
    }
  } else if (num != 0) {
    st.legacy = Legacy_family() == 1 && rec.ekind == 255 && rec.point != 0;
    int node, module, point;
    if (st.legacy) {
      // Undoes the packing in Build_address: node 2, module 5 is stored as 21, and (21 + 15) / 16
      // gives 2 while 21 % 16 gives 5.
      node = ((rec.addr + 15) % 256) / 16, module = rec.addr % 16, point = rec.point;
    } else {
      node = rec.addr, module = rec.module, point = rec.point;
      if (module != 0) point = Bdpt_point_on_board(module, point);
      if (module >= 10 && point >= 10) st.point_digits = 2;
    }
    Put_digits(node, Width_of(node));
    // Modules from 10 up are left out of the digits, because the controller form derives the board
    // from the input number.
    if (module != 0 && rec.module < 10) Put_digits(module, module >= 10 || st.legacy ? 2 : 1);
    Put_digits(point, point >= 10 || rec.wide ? 2 : 1);
    int form = rec.ekind == FORM_MODULE || rec.ekind == FORM_CONTROLLER ? rec.ekind : FORM_BOARD;
    if (form != st.form) st.form = form, changed = true;
  }
  // The profile has to be known before the next test: a calculated point stored in a field that
  // takes none is cleared.
  Field_profile(f);
  if (!st.calc_offered) {
    if (st.calc_mode) Mmi_set_whole(E(), 0);
    st.calc_mode = false;
  }
  return changed;
}

// The calculated points that suit the field, the chosen one selected.
void Bp_address_edit_limits(const Variable_field* f) {
  dynlist_count = 0;
  dynlist_index = 0;
  dynlist_width = f->w;
  int mark = 0;
  // A point whose broadcast setting is 2 carries a mark, '#' for styles 0 and 1 and '-' for the
  // others. It decides which formulas may be offered below.
  if (st.own_index) {
    if (st.style <= 1 && Db_getval(digi_bcast, BPINDEX, st.own_index) == 2) mark = '#';
    if (st.style >= 2 && Db_getval(anlg_bcast, BPINDEX, st.own_index) == 2) mark = '-';
  }
  int cls = Bdpt_kind_class(st.style);
  for (int n = 1; n <= 96 && dynlist_count < DYNLIST_MAX_ITEMS; ++n) {
    if (Db_getval(cal_formula_units, n) != st.unit_kind) continue;
    if (st.own_index) {
      int style = Db_getval(cal_formula_style, n);
      // A formula with style '#' or '-' fits only a point with the same mark, and any other
      // formula only an unmarked point.
      if ((style == '#' || style == '-') ? style != mark : mark != 0) continue;
      if (cls == 0 || cls == 1) {
        // One bit per calculated point, highest bit first, 32 to a word: n = 34 is word 2, mask
        // 0x40000000. Offering such a point would make the value depend on itself.
        uint32_t word = static_cast<uint32_t>(Db_getval(cal_depend_per_bpidx, cls + 1, st.own_index, (n - 1) / 32 + 1));
        if (word & (0x80000000u >> ((n - 1) % 32))) continue;  // its value depends on this point
      }
    }
    // A calculated point already tied to a board point is skipped, except the chosen one, which
    // must stay in the list to be shown as selected.
    if (Db_getval(dbsy_cal_bp_index, n) != 0 && n != st.chosen_calc) continue;
    if (n == st.chosen_calc) dynlist_index = dynlist_count;
    dynlist_items[dynlist_count++] = n;
  }
  // With nothing to offer, the list is withdrawn for this edit and the sign keys no longer open
  // it.
  if (dynlist_count == 0) st.calc_offered = st.calc_mode = false;
}

}  // namespace

// Callback of a list row: it makes the row's calculated point the current one, using the number
// Show_calc_list stored for that row. A row out of range leaves the selection alone but returns
// the same code.
uint16_t Open_calc_point(int row) {
  if (row >= 0 && row < POPUP_ROWS) cur_dim[DK_CALPT] = dynlist_row_arg[row];
  return 7773;
}

namespace {

void No_help() {}

// Draws the list from the dynlist variables and writes the highlighted point into the edit
// register. It runs on opening and after each move, so the register keeps step with the highlight.
void Show_calc_list(const Variable_field* f) {
  arrow_keys = 0;
  Place_popup_list(&Popup_list, f->c, f->r, dynlist_width, dynlist_count, dynlist_index, f->r < 22 ? No_help : nullptr);
  for (int i = 0; i < Popup_list.row_count && i < POPUP_ROWS; ++i) {
    int item = Popup_list.row_items[i];
    // A popup row holds an index into dynlist_items, not a point number. An index out of range
    // gives 0, and then no description is read.
    int n = item >= 0 && item < dynlist_count ? dynlist_items[item] : 0;
    char text[41];
    std::snprintf(text, sizeof text, "%-2.2s-%02d", Get_phrase(FPH_Ca), n);
    Copy_text_pad(Popup_list.row_texts[i], text, std::min<int>(Popup_list.width, 40));
    char label[MMI_TEXT_SIZE] = "";
    if (n) Db_gets(label, cal_formula_desc, n);  // the point's description as its help
    Copy_text(Popup_list.help_texts[i], label, 40);
    Popup_list.markers[i] = '>';
    dynlist_row_arg[i] = n;
    dynlist_row_callback[i] = [](int row) -> int { return Open_calc_point(row); };
  }
  // Kind 0 means no list was placed, so the open flag and the register stay untouched.
  if (Popup_list.kind == 0) return;
  popup_list_open = 1;
  st.chosen_calc = dynlist_index >= 0 && dynlist_index < dynlist_count ? dynlist_items[dynlist_index] : 0;
  Bdpt rec;
  Bdpt_from_addr(&rec, FORM_CALC, 0, 0, st.chosen_calc);
  Mmi_set_whole(E(), rec.num);
  int sel = Popup_list.selected_row;
  if (sel >= 0 && sel < POPUP_ROWS) Copy_text(E().text, Popup_list.row_texts[sel], MMI_TEXT_SIZE - 1);
}

int Number(int from, int n) {
  int v = 0;
  for (int i = from; i < from + n; ++i) v = v * 10 + st.digits[i];
  return v;
}

// The address from the typed digits into the edit register.
void Build_address() {
  // Switching to a shorter form can leave more digits than it allows. The surplus is ignored, not
  // deleted, and counts again if the operator switches back.
  int n = std::min(st.count, st.most);
  int node = 0, module = 0, point = 0;
  bool two_digit_zero = false;
  const int* d = st.digits;
  // Legacy digits read node, two of module, then the point: 2, 0, 5, 1, 2 is node 2, module 5,
  // point 12.
  if (Legacy_layout()) {
    if (n == 1) module = d[0];
    else if (n == 2) module = Number(0, 2);
    else if (n >= 3) node = d[0], module = Number(1, 2);
    if (n == 4) point = d[3], two_digit_zero = false;
    if (n == 5) point = Number(3, 2), two_digit_zero = point == 0;
  } else if (st.point_digits == 2) {
    // The last two digits are the point and those before them the node: 1, 2, 3, 0, 4 gives node
    // 123, point 4.
    point = n >= 2 ? Number(n - 2, 2) : (n ? d[0] : 0);
    node = n > 2 ? Number(0, std::min(n - 2, 3)) : 0;
  } else if (n == 1) {
    node = d[0];
  } else if (n == 2) {
    // No part may be zero, so a trailing zero belongs to the node: 3, 0 is node 30, while 3, 4 is
    // node 3 with module or point 4.
    if (d[1] == 0) node = d[0] * 10;
    else if (st.form == FORM_MODULE) node = d[0], module = d[1];
    else node = d[0], point = d[1];
  } else if (n == 3 && st.most <= 3) {
    node = Number(0, 2), point = d[2];
  } else if (st.form == FORM_CONTROLLER) {
    // Three digits are still open to both readings: 1, 2, 0 is node 120, and 1, 2, 5 is node 12,
    // point 5. From the fourth digit on, the first three are the node.
    if (n == 3) {
      if (d[2] == 0) node = Number(0, 2) * 10;
      else node = Number(0, 2), point = d[2];
    } else if (n >= 4) {
      node = Number(0, 3), point = Number(3, n - 3);
    }
  } else if (n == 3) {
    // A zero in the middle can only be part of the node: 1, 0, 3 is node 10, module 3, while 1, 2,
    // 3 is node 1, module 2, point 3.
    if (d[1] == 0) node = d[0] * 10, module = d[2];
    else node = d[0], module = d[1], point = d[2];
  } else if (n >= 4) {
    node = Number(0, 2), module = d[2], point = d[3];
  }
  Bdpt rec;
  Bdpt_invalid(&rec);
  bool ok = node <= 255;
  if (ok) {
    if (Legacy_layout()) {
      ok = node >= 1 && node <= 6 && module >= 1 && module <= (st.style == 1 ? 15 : 8) && point != 0 && !two_digit_zero;
      // The node goes in the high four bits counted from 0 and the module in the low four, so node
      // 2, module 5 gives 21. A five-digit entry passes its point raised by 100.
      if (ok) Bdpt_from_addr(&rec, st.style, (module ? node - 1 : node) * 16 + module % 16, 0, point + (n == 5 ? 100 : 0));
    } else if (st.form == FORM_MODULE) {
      Bdpt_from_addr(&rec, st.style, node, module, point ? Bdpt_board_channel(st.style, point) : 0);
    } else if (st.form == FORM_CONTROLLER) {
      int channel = point ? Bdpt_board_channel(st.style, point) : 0;
      // The operator types no board in this form. It follows from the input number, and 10 is used
      // until a point is typed.
      Bdpt_from_addr(&rec, st.style, node, point ? Bdpt_board_of_input(point) : 10, channel);
    } else {
      Bdpt_from_addr(&rec, st.style, node, module, point);
    }
    // The finished record must come back with the kind that was asked for. An incomplete or
    // impossible address puts 0 in the register, while the text still shows what has been typed.
    int want = st.form == FORM_BOARD ? rec.kind : st.form;
    ok = ok && rec.num != 0 && rec.ekind == want && rec.ekind != 255;
  }
  Mmi_set_whole(E(), ok ? rec.num : 0);
  char text[MMI_TEXT_SIZE];
  if (st.form == FORM_MODULE) std::snprintf(text, sizeof text, "%02d-%d.%d", node % 100, module % 10, point % 10);
  else if (st.form == FORM_CONTROLLER)
    std::snprintf(text, sizeof text, st.point_digits == 2 ? "%03d:%02d" : "%03d:%d", node % 1000, point % 100);
  else if (ok) {
    Bdpt_addr_text(&rec);
    Copy_text(text, rec.text, sizeof text - 1);
  } else {
    std::snprintf(text, sizeof text, "%02d-%d", node % 100, point % 10);
  }
  Copy_text(E().text, text, MMI_TEXT_SIZE - 1);
}

// The form's help line, its key highlighted, held until cleared.
void Show_form_help() {
  int form = Db_getval(dbsy_bp_iotyp);
  if (form != FORM_BOARD && form != FORM_MODULE && form != FORM_CONTROLLER) Gl_putval(FORM_BOARD, dbsy_bp_iotyp);
  static const uint16_t phrases[3] = {4017, 4019, 4018};
  int family = Legacy_family();
  unsigned phrase = phrases[family >= 0 && family <= 2 ? family : 0];
  Show_message_phrase(phrase);
  Set_message_timeout(-1);
  const char* key = st.form == FORM_MODULE ? "F2=" : st.form == FORM_CONTROLLER ? "F3=" : "F4=";
  const char* text = Message_line_text();
  // The key is looked up in the text as displayed, and the highlight runs from it to the next
  // blank or the edge of the display. A phrase without the key is shown with no highlight.
  const char* at = text ? std::strstr(text, key) : nullptr;
  if (!at) return;
  int col = static_cast<int>(at - text), end = col;
  while (end < LCD_COLS && text[end] && text[end] != ' ') ++end;
  Set_text_attribute(col, LCD_ROWS - 1, end - col, 15);
}

// Also saves the form in the database, where the next edit reads it as its starting form.
void Set_form(int form) {
  st.form = form;
  Gl_putval(form, dbsy_bp_iotyp);
}

void Clear_digits() { st.count = 0; }

// The digit-mode keys; false when the key is refused.
bool Digit_mode_key(int key, bool& help) {
  // -1 for an empty entry keeps the tests for a last digit of zero from matching.
  int last = st.count ? st.digits[st.count - 1] : -1;
  switch (key) {
    case 2:
      if (st.form != FORM_MODULE) Set_form(FORM_MODULE), st.most = 4, st.point_digits = 1, help = true;
      return true;
    case 3:
      if (st.form != FORM_CONTROLLER) Set_form(FORM_CONTROLLER), st.most = st.point_digits + 3, help = true;
      return true;
    case 4:
      if (st.form != FORM_MODULE && st.form != FORM_CONTROLLER) return false;
      Set_form(FORM_BOARD);
      st.most = Legacy_family() == 1 && st.point_digits == 2 ? 5 : 3;
      help = true;
      return true;
    case 13:
    case 14:
    case ':':
      if (st.form != FORM_CONTROLLER) return false;
      // Swaps 1 and 2. The digits stay and are divided anew: 1, 2, 0, 5 changes from 120:5 to
      // 12:05.
      st.point_digits = 3 - st.point_digits;
      st.most = st.point_digits + 3;
      return true;
    // The count is cut to the allowed length first, so the digit removed is one that still counts.
    case 26: st.count = std::max(std::min(st.count, st.most) - 1, 0); return true;
    case 176: Clear_digits(); return true;
    case '.':
      // Where accepted, the point sign acts as a zero, and in board form that zero moves on to the
      // module form.
      if (st.form == FORM_MODULE || (st.count != 2 && st.count != 3) || last == 0 || Legacy_layout()) return false;
      key = '0';
      [[fallthrough]];
    case '0': {
      if (st.count == 0) return false;
      if (st.count == 1) break;
      if (st.form == FORM_MODULE) {
        // After two or more digits, a first zero is refused but remembered, and a second one
        // clears the entry.
        if (st.last_key == '0') Clear_digits();
        st.last_key = '0';
        return st.count == 0;
      }
      if (st.count >= st.most) {
        Clear_digits();
        return true;
      }
      if (Legacy_layout()) {
        // Two zeros in a row start over, except as the fourth digit, where the zero opens the
        // point: 2, 1, 0, 0, 5 is node 2, module 10, point 5.
        if (last == 0 && st.count != 3) {
          Clear_digits();
          return true;
        }
        break;
      }
      // A zero after a nonzero digit is not stored but switches to module form: 1, 2 then 0 reads
      // as node 1, module 2.
      if (st.form == FORM_BOARD) {
        if (last == 0) {
          Clear_digits();
        } else {
          Set_form(FORM_MODULE);
          st.most = 4;
          help = true;
        }
        return true;
      }
      if (st.form == FORM_CONTROLLER) {
        bool all_zero_point = (st.most == 4 && last == 0) ||
                              (st.most == 5 && st.count >= 2 && last == 0 && st.digits[st.count - 2] == 0);
        if (all_zero_point) {
          Clear_digits();
          return true;
        }
      }
      break;
    }
    default:
      if (key < '1' || key > '9') return false;
      break;
  }
  // Append the digit; a full entry drops its oldest digit and the zeros that then lead.
  if (st.count >= st.most) {
    // A full 1, 0, 2, 3 followed by 4 loses the 1 and the zero behind it and becomes 2, 3, 4, so
    // that no entry starts with a zero.
    int drop = 1;
    while (drop < st.count && st.digits[drop] == 0) ++drop;
    std::memmove(st.digits, st.digits + drop, sizeof(int) * (st.count - drop));
    st.count -= drop;
  }
  if (st.count < 5) st.digits[st.count++] = key - '0';
  return true;
}

}  // namespace

void Edit_bp_address_key(int key) {
  const Variable_field* f = global_v_fld;
  if (!f || Mmi_whole(E()) == NOT_ADDRESSABLE) return;
  if (key == 28 || key == 29) key = 20;
  bool help = false;
  if (!edit_mode) {
    bool digit = key >= '0' && key <= '9';
    if (!(key == 26 || key == 176 || digit || key == 20 || key == 43 || key == 45)) return;
    if (!digit && key != 26 && key != 176) key = 20;
    // The saved form must be loaded before the split, which compares it with the form of the
    // stored address.
    st.form = Db_getval(dbsy_bp_iotyp);
    if (Split_bp_address(key, f)) Gl_putval(st.form == FORM_CALC ? FORM_BOARD : st.form, dbsy_bp_iotyp);
    if (st.calc_offered) {
      // Markers and row callbacks from an earlier list are wiped, since Show_calc_list sets only
      // the rows it uses.
      Popup_list.kind = 0;
      std::memset(Popup_list.markers, 0, sizeof Popup_list.markers);
      std::fill(std::begin(dynlist_row_callback), std::end(dynlist_row_callback), nullptr);
      Bp_address_edit_limits(f);
    }
    edit_mode = 1;
    if (st.form == FORM_MODULE) st.most = 4, st.point_digits = 1;
    else if (st.form == FORM_CONTROLLER) st.most = st.point_digits + 3;
    else st.most = Legacy_family() == 1 && st.point_digits == 2 ? 5 : 3, st.point_digits = st.legacy ? st.point_digits : 1;
    // Comes after the digit limit is chosen: a calculated point has no digit form of its own, so
    // typing goes on in board form.
    if (st.form == FORM_CALC) st.form = FORM_BOARD;
    // A digit as first key replaces the stored address instead of extending it.
    if (!st.calc_mode && digit) {
      st.digits[0] = key - '0';
      st.count = 1;
      key = 20;
    }
    help = true;
    if (st.calc_mode) {
      Show_calc_list(f);
      st.last_key = key;
      return;
    }
  } else {
    if (key == 20 || key == 43 || key == 45) {
      if (!st.calc_offered) return;
      st.calc_mode = !st.calc_mode;
      if (st.calc_mode) {
        Redraw_message_line();
        Show_calc_list(f);
        st.last_key = key;
        return;
      }
      // Leaving the list gives the arrow keys back and closes the popup. Control then runs on to
      // Build_address, which replaces the calculated point in the register with the typed digits.
      arrow_keys = 1;
      Popup_list.kind = 0;
      popup_list_open = 0;
      Raise_refresh(4);
      help = true;
    } else if (st.calc_mode) {
      if (!Dynlist_move_key(key, dynlist_index, dynlist_count, f->r)) return;  // refused
      Show_calc_list(f);
      st.last_key = key;
      return;
    } else if (!Digit_mode_key(key, help)) {
      // A refused zero or point sign must still be remembered, or the second zero in module form
      // would not clear the entry.
      if (key == '0' || key == '.') st.last_key = '0';
      return;
    }
  }
  // Only digit mode gets this far; the list branches return earlier because Show_calc_list has
  // already written the register.
  Build_address();
  if (help) Show_form_help();
  st.last_key = key;
}
