// Short helpers of the field functions (getters, putters, conditions and actions): the current
// field, a stored value at the screen's selection and the open screen's code and paging. The value
// register is in Mmi/MMI-VALREG.h.
#pragma once
#include <cstdint>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"

namespace mmi_field {
// The field the display-code function runs for.
inline Variable_field& F() { return *global_v_fld; }
// The value of parameter pnum at the screen's selection (cur_dim).
inline int32_t V(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
// The current field's line (o), 0 when no field is current.
inline int Field_o() { return global_v_fld ? global_v_fld->o : 0; }
// The list item of the current field on a paged list: the page's first item plus the field's line.
inline int PosI() { return Get_page_index() * flds_per_page + F().o; }
// The code of the open screen.
inline unsigned Screen_code() { return Screen_code_of(current_screen.screen); }
// The next-page code of the open screen's copy (0: the list ends on this page).
inline uint16_t& Next_page() { return Mmi_screen_hdr.next_page; }
inline void Clear_page_down() { Mmi_screen_hdr.next_page = 0; }
// A number-of condition's answer; a false one stops the page-down chain at the open screen.
inline uint8_t Stop_paging(uint8_t answer) {
  if (!answer) Clear_page_down();
  return answer;
}
// A generic node's number (1..DEV_NODES).
inline bool Node_ok(int node) { return node >= 1 && node <= DEV_NODES; }
// The generic node of the selection (cur_dim OCTL); 0 when it is none.
inline int Context_node() { return Node_ok(cur_dim[DK_OCTL]) ? cur_dim[DK_OCTL] : 0; }
// A device parameter's access letter in its slot: 'R' status only, 'W' configuration only, 'L'
// both, 'V' never listed.
inline char Access(int slot, int p) {
  return slot >= 0 && slot < DEV_SLOTS && p >= 0 && p < DEV_PARMS ? char(dev_slots[slot].rws[p]) : 0;
}
}  // namespace mmi_field
