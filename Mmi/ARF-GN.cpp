// Sublist functions of the generic-node screens: the dynamic list of a list-valued device
// parameter (the items of the device description's list that the parameter list or the grid row
// names through its drop-list entry).
#include <cstdio>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {

Mmi_value_reg& E() { return Mmi_edit_register; }

// Fills the popup's visible rows from text_of(item, out) and copies the selected row into the
// edit register; the selected item's position is the value.
template <typename Text_of>
void Render_rows(Text_of text_of) {
  E().value.integer = dynlist_index;
  for (int i = 0; i < Popup_list.row_count && i < POPUP_ROWS; ++i) {
    char text[41] = "";
    int item = Popup_list.row_items[i];
    if (item >= 0 && item < dynlist_count) text_of(item, text);
    Copy_text_pad(Popup_list.row_texts[i], text, Popup_list.width < 40 ? Popup_list.width : 40);
  }
  int sel = Popup_list.selected_row;
  if (sel >= 0 && sel < POPUP_ROWS) Copy_text(E().text, Popup_list.row_texts[sel], MMI_TEXT_SIZE - 1);
}

// The device list of the field's line: slot and 0-based list, -1 when none.
bool Field_list(int* slot, int* list) {
  const Variable_field* f = global_v_fld;
  if (!f) return false;
  int pos = f->o;
  if (flds_per_page && f->o && f->p != octl_generic_value) pos = f->o + Get_page_index() * flds_per_page;
  if (pos < 1 || pos > DEV_PARMS) return false;
  *slot = Db_getval(octl_generic_drop_list_file, pos) - 1;
  *list = Db_getval(octl_generic_drop_list_idx, pos) - 1;
  return *slot >= 0 && *slot < DEV_SLOTS && *list >= 0 && *list < DEV_LISTS;
}

// Generator: the items of the device list, by position; the value is the item's position.
void Device_list_gen(int command) {
  int slot = -1, list = -1;
  bool ok = Field_list(&slot, &list);
  const Dev_list* d = ok ? Dev_list_of(slot, list) : nullptr;
  if (command == -2) {
    dynlist_count = d ? d->count : 0;
    dynlist_width = global_v_fld ? global_v_fld->w : 0;
    dynlist_index = E().value.integer;
    if (dynlist_index < 0 || dynlist_index >= dynlist_count) dynlist_index = 0;
    return;
  }
  if (command != -3 || !d) return;
  Render_rows([&](int item, char* out) { Copy_text(out, Dev_list_text(slot, list, item), 40); });
}

void Dynlist_generic_plist() {
  dynlist_func = Device_list_gen;
  dynlist_tkn = 5;
}

// Generator: the device-grid nodes (evaporator and pack kinds) as "address - device name"; the
// value is the node's place among them.
int Evap_node(int item) {
  for (int m = 1; m <= DEV_NODES; ++m)
    if (Device_grid_ordinal(m) == item) {
      int f = Db_getval(octl_generic_file_idx, BPINDEX, m);
      if (f >= 1 && f <= DEV_SLOTS && (Db_getval(octl_generic_category, f, 1) & 3)) return m;
    }
  return 0;
}
void Evaps_gen(int command) {
  if (command == -2) {
    dynlist_count = Device_grid_ordinal(DEV_NODES) + 1;
    if (dynlist_count > DYNLIST_MAX_ITEMS) dynlist_count = DYNLIST_MAX_ITEMS;
    dynlist_width = global_v_fld ? global_v_fld->w : 0;
    dynlist_index = E().value.integer;
    if (dynlist_index < 0 || dynlist_index >= dynlist_count) dynlist_index = 0;
    return;
  }
  if (command != -3) return;
  Render_rows([](int item, char* out) {
    int node = Evap_node(item);
    if (!node) return;
    Bdpt bp;
    Bdpt_decode(&bp, 16, node);
    Bdpt_addr_text(&bp);
    char name[40] = "";
    Db_gets(name, octl_generic_device_name, Db_getval(octl_generic_file_idx, BPINDEX, node));
    std::snprintf(out, 41, "%s - %s", bp.text, name);
  });
}
void Dynlist_evaps() {
  dynlist_func = Evaps_gen;
  dynlist_tkn = 5;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(7964, Dynlist_generic_plist),
    MMI_ROW(7972, Dynlist_evaps),
};
}  // namespace

const Mmi_code_rows Arf_gn_rows = {rows, sizeof rows / sizeof rows[0]};
