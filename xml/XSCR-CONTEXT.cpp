// Configuration-screen request context: the list context a web client's screen request sets (the
// same context the operator panel sets when it enters a list line), the screen chosen for the
// request's object, and the parameter-group lists of networked controllers.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/XSCR.h"

Xml_screen_state_rec Xml_screen_state;

namespace {

Xml_screen_state_rec& st = Xml_screen_state;
int32_t& context_dim(int kind) { return st.dim[kind]; }

bool is_screen(uint32_t table, int screen) {
  return table != 0 && (table == Scr_handle(screen, 0) || table == Scr_handle(screen, 1));
}
int rack_of(int sg) { return sg >= 1 ? Rack_of_sctn_grp(sg) : 0; }
// The value of a parameter at a list context's element; 0 when it cannot be read.
int32_t at_list(int pnum, const int32_t* list = st.dim) {
  int32_t v = Db_getval(pnum, DIMLIST, list);
  return Db_last_status == AOK ? v : 0;
}
// The device slot (0-based) of the networked controller a reference parameter holds at the list
// context: -2 the element is empty, -1 the controller has no installed description.
int controller_slot(int pnum, const int32_t* list = st.dim) {
  const Parm_def* d = Db_parm_def(pnum);
  int32_t node = d ? at_list(pnum, list) : 0;
  if (node < 1) return -2;
  if (d->bp_kind != 16 || node > Dim_kind[DK_OCTL].size) return -1;
  int32_t s = Db_getval(octl_generic_file_idx, BPINDEX, int(node));
  if (Db_last_status != AOK || s < 1 || s > DEV_SLOTS || !dev_slots[s - 1].installed) return -1;
  return int(s - 1);
}
void copy_phrase(char* out, int phrase) { Xml_phrase_text(phrase, out, Scr_group_name_size - 1); }

// Request values of one list request.
// The point index of a request's bpidx (counted from 0); 0, no point, past the last index.
int32_t point_index(int b) { return b >= 0 && b < INT32_MAX ? b + 1 : 0; }

struct Request {
  int n, b, i, stype, configure, f;
  uint32_t table;
  int32_t h, l, m;
};

void choose(const Request& r, int screen) {
  if (is_screen(r.table, SCR_GROUP_SELECT)) return;
  uint32_t handle = Scr_handle(screen, r.configure);
  if (handle == 0) return;
  st.chosen_table = handle;
  st.table_chosen = 1;
}
void group_list(const Request& r, int pnum, int less = 0) {
  context_dim(DK_OCTL) = at_list(pnum);
  int count = Dev_group_list(pnum, st.dim, r.table, r.configure, r.f, r.n) - less;
  st.list_count = count > 0 ? count : 0;
  Dev_group_cursor(pnum);
}
// Kinds 26..28: a networked pack controller's screen and groups, else nothing new.
void pack_screen(const Request& r) {
  if (Db_getval(refr_type_of_rack, context_dim(DK_RK)) != 2) return;
  choose(r, SCR_PACK_CTRL);
  group_list(r, rfgn_pack);
}
// Kinds 15..18 and 23: the flag is set whatever the table; the plain variant picks the point
// screen by the line's point kind. Where no point screen applies the request's own table stays the
// one to show, so the flag never points at a screen an earlier request chose.
void misc_screen(const Request& r) {
  static constexpr Scr_screen by_kind[4] = {SCR_MISC_INPUT, SCR_MISC_RELAY, SCR_MISC_SENSOR, SCR_MISC_VAR_OUT};
  st.table_chosen = 1;
  st.chosen_table = r.table;
  if (!r.configure && r.n >= 0 && r.n <= 3 && !is_screen(r.table, SCR_GROUP_SELECT))
    st.chosen_table = Scr_handle(by_kind[r.n], 0);
}
void set_misc_all() {
  context_dim(DK_MISRO) = context_dim(DK_MISVO) = context_dim(DK_MISOI) = context_dim(DK_MISSI) = 1;
}

void by_field_kind(const Request& r) {
  const int32_t h = r.h, l = r.l, m = r.m;
  st.list_count = 0;
  switch (r.f) {
    case 1: {
      context_dim(DK_SG) = h;
      context_dim(DK_RK) = rack_of(h);
      int style = Db_getval(rfcd_cond_style, context_dim(DK_RK));
      choose(r, style == 2 ? SCR_COND_2 : style == 3 ? SCR_COND_3 : SCR_COND);
      break;
    }
    case 2:
    case 3: {
      context_dim(DK_SG) = h;
      context_dim(DK_RK) = rack_of(h);
      if (r.table != 0 && (r.table == Scr_handle(SCR_CIRCUIT, 1) || r.table == Scr_handle(SCR_CASE_CTRL, 1))) break;
      int type = Db_getval(refr_type_of_rack, context_dim(DK_RK));
      if (type == 2) {
        choose(r, SCR_PACK_CTRL);
        group_list(r, rfgn_pack);
      } else {
        choose(r, type == 1 ? SCR_RACK_SINGLE : SCR_RACK);
        Dev_group_cursor(1);
      }
      break;
    }
    case 4:
    case 5:
      context_dim(DK_SG) = h;
      context_dim(DK_CT) = l;
      context_dim(DK_CA) = m;
      context_dim(DK_RK) = rack_of(h);
      if (at_list(rfct_type) == 6) {
        choose(r, SCR_CASE_CTRL);
        group_list(r, rfgn_addr);
      } else {
        choose(r, SCR_CIRCUIT);
      }
      break;
    case 6:
      context_dim(DK_AH) = h;
      if (at_list(hvac_cntl_mthd) == 7) {
        choose(r, SCR_HVAC_NET);
        group_list(r, hvgn_addr);
      } else {
        choose(r, SCR_HVAC);
      }
      break;
    case 7: context_dim(DK_LZ) = h; break;
    case 8: context_dim(DK_GSP) = h; break;
    case 9:
      context_dim(DK_EM) = h;
      context_dim(DK_OCTL) = at_list(at_list(emon_is_an_emon) == 5 ? emgn_addr : emon_addr);
      break;
    case 10:
      context_dim(DK_LP) = r.n == 7 ? h : 0;
      context_dim(DK_CH) = r.n == 7 ? 0 : h;
      break;
    case 11: context_dim(DK_OCTL) = h; break;
    case 12: {
      context_dim(DK_AH) = h;
      context_dim(DK_SG) = h;
      context_dim(DK_CT) = l;
      context_dim(DK_CA) = m;
      context_dim(DK_RFDRV) = l;
      context_dim(DK_RK) = rack_of(h);
      int pnum = r.stype == 1 ? hvgn_addr : r.stype == 2 ? rfgn_addr : r.stype == 3 ? rfgn_pack
                 : r.stype == 26 ? rfgn_drive : 0;
      if (pnum) group_list(r, pnum, 1);
      break;
    }
    case 13:
      context_dim(DK_LEAK) = h;
      context_dim(DK_ZONE) = at_list(glob_leak_type) == 1 ? 1 : 0;
      choose(r, context_dim(DK_ZONE) ? SCR_LEAK_ZONED : SCR_LEAK);
      break;
    case 14: context_dim(DK_CALPT) = h; break;
    case 19: context_dim(DK_RAIL) = h; break;  // a rail heat controller (with the line's point index)
    case 15: context_dim(DK_MISOI) = h; misc_screen(r); break;
    case 16: context_dim(DK_MISRO) = h; misc_screen(r); break;
    case 17: context_dim(DK_MISSI) = h; misc_screen(r); break;
    case 18: context_dim(DK_MISVO) = h; misc_screen(r); break;
    case 23:
      context_dim(DK_NTYPE) = h;
      set_misc_all();
      misc_screen(r);
      break;
    case 24:
      context_dim(DK_SG) = h;
      context_dim(DK_RFDRV) = l;
      context_dim(DK_RK) = rack_of(h);
      choose(r, SCR_DRIVE);
      group_list(r, rfgn_drive);
      break;
    case 25:
      context_dim(DK_NTYPE) = h;
      set_misc_all();
      context_dim(DK_EM) = h;
      if (!r.configure && r.n == 6) {
        if (at_list(emon_is_an_emon) == 5) {
          context_dim(DK_OCTL) = at_list(emgn_addr);
          int32_t file =
              context_dim(DK_OCTL) >= 1 ? Db_getval(octl_generic_file_idx, BPINDEX, int(context_dim(DK_OCTL))) : 0;
          context_dim(DK_DFILE) = Db_last_status == AOK ? file : 0;
        } else {
          context_dim(DK_OCTL) = at_list(emon_addr);
        }
      }
      break;
    case 26:
      context_dim(DK_SG) = h;
      context_dim(DK_RK) = rack_of(h);
      pack_screen(r);
      break;
    case 27:
      context_dim(DK_RK) = h;
      context_dim(DK_SG) = h >= 1 ? Db_getval(refr_sctn_grp_index, int(h), 1) : 0;
      if (Db_last_status != AOK) context_dim(DK_SG) = 0;
      pack_screen(r);
      break;
    case 28:
      context_dim(DK_SG) = h;
      context_dim(DK_CP) = l;
      context_dim(DK_RK) = rack_of(h);
      pack_screen(r);
      break;
    default: break;  // 20..22: the line's point index (BPIDX) only
  }
}
}  // namespace

void Xml_clear_screen_state() { std::memset(st.dim, 0, sizeof st.dim); }

int Code_20_to_ff(int code) { return code == 20 ? 0xFF : code; }
int Code_ff_to_20(int code) { return code == 0xFF ? 20 : code; }

int Screen_field_kind(int type, uint32_t table) {
  if (is_screen(table, SCR_GROUP_SELECT) &&
      ((type >= 1 && type <= 4) || type == 8 || type == 18)) {
    context_dim(DK_CSCFG) = 2;
    return 3;
  }
  // Field kind by tab type 0..23; other types 0.
  static constexpr uint8_t kind_of_type[24] = {0, 1, 2, 4, 5, 6, 0, 7, 8, 9, 0, 10, 13, 14, 0, 0, 0, 0, 24, 0, 0, 26, 26, 26};
  return type >= 0 && type < 24 ? kind_of_type[type] : 0;
}

void Screen_status_fix(uint32_t field, int status, int* kind, int* code) {
  if (field == Scr_alarm_state_field && status == 2) {
    *kind = 7;
    *code = 7;
    return;
  }
  *code = status;
}

void Xml_read_configuretype(Xml_slots* slots) {
  long cfg = Xml_slot_long(slots, Kw::configuretype);
  if (cfg == 0xFF) cfg = Xml_slot_long(slots, Kw::old_cfgtype);
  context_dim(DK_CSCFG) = Code_ff_to_20(int(cfg));
  Xml_set_list_context(slots);
  if (Xml_slot_long(slots, Kw::useparent) != 0) Xml_load_parent_list(slots);
}

void Xml_set_list_context(Xml_slots* slots) {
  // 1. The request's line and screen.
  Request r{};
  r.n = int(Xml_slot_long(slots, Kw::nodetype));
  r.b = int(Xml_slot_long(slots, Kw::bpidx));
  r.i = int(Xml_slot_long(slots, Kw::index));
  r.stype = int(Xml_slot_long(slots, Kw::stype));
  r.configure = Xml_slot_long(slots, Kw::isconfigure) != 0 ? 1 : 0;
  int32_t table = 0;
  r.table = Xml_slot_int(slots, Kw::tableaddress, &table) && table > 0 ? uint32_t(table) : 0;
  r.f = int(Xml_slot_long(slots, Kw::combo));
  st.table_chosen = 0;
  context_dim(DK_NTYPE) = r.n;
  st.group_mode = 0;
  st.list_cursor = int32_t(Xml_slot_long(slots, Kw::group));
  st.user_view = is_screen(r.table, SCR_DEVICE_USER) ? 1 : 0;

  // 2. The point kind of the selection screens' lines.
  if (is_screen(r.table, SCR_GROUP_SELECT)) {
    static constexpr int32_t kinds[5] = {16, 1, 2, 0, 3};
    if (r.i >= 0 && r.i <= 4) context_dim(DK_NTYPE) = kinds[r.i];
  } else if (is_screen(r.table, SCR_DEVICE_USER) || is_screen(r.table, SCR_DEVICE)) {
    static constexpr int32_t kinds[9] = {0xFF, 16, 1, 2, 0, 3, 8, 7, 0xFF};
    if (r.i >= 0 && r.i <= 8) context_dim(DK_NTYPE) = kinds[r.i];
  } else if (is_screen(r.table, SCR_ALARM_ROUTE)) {
    if (r.i == 0) context_dim(DK_NTYPE) = 6;
    else if (r.i == 1) context_dim(DK_NTYPE) = 0xFF;
  }

  // 3. The group selection edits every selection line as a configuration of kind 2.
  int32_t cfg = context_dim(DK_CSCFG);
  if (is_screen(r.table, SCR_GROUP_SELECT) && ((cfg >= 1 && cfg <= 4) || cfg == 8)) {
    context_dim(DK_CSCFG) = 2;
    r.f = 3;
  }

  // 4. The object indexes of the line.
  if (r.n >= 0 && r.n <= 16) {
    // The owner indexes the point tables keep per digital, analog and networked point.
    static constexpr int owner[3][3] = {{boot_digi_dim1, boot_digi_dim2, boot_digi_dim3},
                                        {boot_anlg_dim1, boot_anlg_dim2, boot_anlg_dim3},
                                        {boot_octl_dim1, boot_octl_dim2, boot_octl_dim3}};
    const int* row = owner[r.n <= 1 ? 0 : r.n <= 3 ? 1 : 2];
    int32_t* out[3] = {&r.h, &r.l, &r.m};
    for (int k = 0; k < 3; ++k) {
      int32_t v = Db_getval(row[k], BPINDEX, point_index(r.b));
      *out[k] = Db_last_status == AOK ? v : 0;
    }
  } else {
    r.h = int32_t(Xml_slot_long(slots, Kw::arg1));
    r.l = int32_t(Xml_slot_long(slots, Kw::arg2));
    r.m = int32_t(Xml_slot_long(slots, Kw::arg3));
  }
  context_dim(DK_BPIDX) = point_index(r.b);

  // 5. The objects, the screen and the group list by the field kind.
  if (r.f >= 1 && r.f <= 28) by_field_kind(r);

  // 6. Lines that list board points have no groups.
  if (r.table != 0 && Scr_fixed_line(r.table, r.i)) st.list_count = 0;

  // 7. A cursor past the list starts again at the first line.
  if (st.list_cursor >= st.list_count || st.list_cursor < 0) st.list_cursor = 0;
}

// ---- Parameter groups of networked controllers ----------------------------------------------------
int Dev_group_number(int slot, int n, uint16_t mask) {
  int total = Dev_group_total(slot);
  if (total == DEV_GROUPS && !st.user_view) total = DEV_GROUPS - 1;
  int seen = 0;
  for (int g = 1; g <= total && n >= 1; ++g) {
    if (Dev_group_hidden(slot, g, mask)) continue;
    if (++seen == n) return g;
  }
  return 0;
}

void Dev_list_parm_name(char* out, int pnum, uint16_t mask, int line) {
  out[0] = '\0';
  if (st.group_mode) {
    int slot = controller_slot(pnum);
    if (slot == -2) { Copy_text(out, "err2", Scr_group_name_size - 1); return; }
    if (slot == -1) { Copy_text(out, "err3", Scr_group_name_size - 1); return; }
    int g = Dev_group_number(slot, line + 1, mask);
    if (g) {
      Copy_text(out, Dev_group_text(slot, g - 1), Scr_group_name_size - 1);
      return;
    }
  }
  if (st.user_view) copy_phrase(out, FPH_P0402);
  else if (pnum == rfgn_addr || pnum == rfgn_pack || pnum == hvgn_addr || pnum == rfgn_drive)
    copy_phrase(out, FPH_P3510);
  else Copy_text(out, "err1", Scr_group_name_size - 1);
}

void Dev_group_names(int pnum, int count, uint16_t mask, int kind) {
  int ref;
  switch (kind) {
    case 2: case 3: case 26: case 27: case 28: ref = rfgn_pack; break;
    case 4: case 5: ref = rfgn_addr; break;
    case 6: ref = hvgn_addr; break;
    case 9: ref = at_list(emon_is_an_emon) == 5 ? emgn_addr : emon_addr; break;
    case 12: ref = pnum; break;
    case 24: ref = rfgn_drive; break;
    default: return;
  }
  if (count > Scr_group_lines) count = Scr_group_lines;
  for (int i = 0; i < count; ++i) Dev_list_parm_name(st.group_name[i], ref, mask, i);
}

int Dev_group_count(int pnum, int slot, uint16_t mask, int kind) {
  int visible = 0;
  while (Dev_group_number(slot, visible + 1, mask)) ++visible;
  int count = visible + 1;
  Dev_group_names(pnum, count, mask, kind);
  return count;
}

void Dev_group_cursor(int pnum) {
  if (st.list_cursor >= st.list_count || st.list_cursor < 0) st.list_cursor = 0;
  if (st.group_number < 1 || st.group_number > 4) st.group_number = 1;
  if (!st.group_mode) return;
  int slot = controller_slot(pnum);
  int g = slot >= 0 ? Dev_group_number(slot, st.list_cursor + 1, Dev_group_hidden_mask) : 0;
  if (g) st.group_number = uint8_t(g);
}

int Dev_group_list(int pnum, const int32_t* dim_list, uint32_t table, int configure, int kind, int nodetype) {
  (void)configure;
  (void)nodetype;
  if (is_screen(table, SCR_GROUP_SELECT)) return 0;
  int slot = controller_slot(pnum, dim_list);
  if (slot < 0) return 0;
  const Device_slot& d = dev_slots[slot];
  if (!(d.category & 0x02) && (d.sub_category & 0x02)) return 0;
  st.group_mode = 1;
  return Dev_group_count(pnum, slot, Dev_group_hidden_mask, kind);
}
