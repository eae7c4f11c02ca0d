// Put functions of the screens of generic networked nodes: writing one device parameter (from a
// parameter list or a device grid, with the quick-setup and lock rules of case controllers), the
// parameter group and device file choice, the initialise and upload lists and their runs, and the
// alarms a node's controller watches.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {
using mmi_field::Screen_code;
using mmi_field::Node_ok;
using mmi_field::Context_node;
using mmi_valreg::R;
// The list line of the field: page index x fields a page + o.
int Field_list_line() { return global_v_fld ? global_v_fld->o + Get_page_index() * flds_per_page : 0; }


// Turns the one-based parameter number stored on the list line into a zero-based index: a line
// holding 7 gives 6. A line outside 1..500 or an entry of 0 gives -1, which Put_gn_param_value
// refuses, so callers need no check of their own.
int Parm_index_of_line() {
  int n = Field_list_line();
  return n >= 1 && n <= 500 ? Db_getval(octl_generic_param_list, n) - 1 : -1;
}
// The device file number in the context is one-based, and 0 means there is none. Callers subtract
// one before they index dev_slots.
int Context_file() {
  int f = cur_dim[DK_DFILE];
  return f >= 1 && f <= DEV_SLOTS ? f : 0;
}
// The kinds are those of Put_gn_param_value: 0 on/off, 1 whole number or list choice, 2 real. The
// value itself travels in the shared value register, and the null text means that no formatted
// value is wanted back.
void Put_list_parm(int kind) {
  int file = Context_file();
  if (file) Put_gn_param_value(nullptr, kind, file - 1, Parm_index_of_line());
}
void Put_generic_ivalue() { Put_list_parm(1); }
void Put_generic_lvalue() { Put_list_parm(1); }
void Put_generic_bvalue() { Put_list_parm(0); }
void Put_generic_fvalue() { Put_list_parm(2); }
// Keeps the list entry as it is stored, one-based, unlike Parm_index_of_line. Without a field the
// group becomes 0.
void Set_generic_group() {
  int o = global_v_fld ? global_v_fld->o : 0;
  cur_dim[DK_GROUP] = o >= 1 && o <= 500 ? Db_getval(octl_generic_param_list, Field_list_line()) : 0;
}
void Set_generic_meter_group() { cur_dim[DK_GROUP] = global_v_fld ? global_v_fld->o : 0; }
void Set_generic_file() { cur_dim[DK_DFILE] = global_v_fld ? global_v_fld->o : 0; }
void Clear_pagebar_group() {
  group_selection = 0;
  Mmi_pagebar.page = 0;
}

// ---- Saving a device grid cell --------------------------------------------------------------------
uint8_t quick_setups = 0;
// What rfct_quick_setup_value held before Start_quick_setup overwrote it. Key 2 puts it back, and
// key 1 hands it on to the confirmation run.
int32_t saved_quick_setup_value = 0;
// A cell write held back while a message box waits for its answer. The node is one-based, slot and
// p are zero-based. The value is a copy of the register taken when the operator saved, since the
// register may hold something else by the time a key arrives.
struct Grid_write {
  int node, slot, p, kind;
  Mmi_value_reg value;
};
Grid_write pending_grid_write{};

int Grid_value_parm() {
  unsigned c = Screen_code();
  if (c == GN_SCREEN_PACK_CONFIG || c == GN_SCREEN_PACK_DETAIL) return rfgn_pack;
  if (c == GN_SCREEN_DRIVE_CONFIG || c == GN_SCREEN_DRIVE_DETAIL) return rfgn_drive;
  return rfgn_addr;
}
// Writes the pending cell through Put_gn_param_value by its edit kind.
void Write_pending_cell() {
  // Put_gn_param_value reads its value from the shared register, so the pending value is swapped
  // in for the call and the former content restored afterwards. The node is not taken from the
  // record: the call looks it up again from the open screen and cur_dim.
  Grid_write& w = pending_grid_write;
  Mmi_value_reg saved = R();
  R() = w.value;
  // List and integer cells share kind 1, because Put_gn_param_value tells them apart by the
  // parameter's own list. An unknown edit kind would also come out as 1, so the test below has to
  // look at the edit kind itself.
  int kind = w.kind == DEV_EDIT_ON_OFF ? 0 : w.kind == DEV_EDIT_REAL ? 2 : 1;
  if (w.kind == DEV_EDIT_ON_OFF || w.kind == DEV_EDIT_REAL || w.kind == DEV_EDIT_LIST || w.kind == DEV_EDIT_INT)
    Put_gn_param_value(nullptr, kind, w.slot, w.p);
  else
    Show_message_phrase_centred(FPH_Error_1373);
  R() = saved;
}
// Key handler shared by the quick-setup question, the waiting notice and the locked messages. Only
// while quick_setups is 1 do the keys write or restore anything; in the other boxes they just
// close the message. Keys other than 1 and 2 are ignored.
uint8_t Quick_setup_key(int key) {
  if (key != '1' && key != '2') return 0;
  Grid_write& w = pending_grid_write;
  int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  if (key == '1' && quick_setups == 1) {
    // Start_quick_setup has already stored the new number in the database, so it is read back from
    // there and sent as a plain integer.
    Mmi_set_whole(w.value, Db_getval(rfct_quick_setup_value, sg, ct));
    Mmi_set_kind(w.value, MMI_INTEGER);
    Write_pending_cell();
  }
  if (key == '2' && quick_setups == 1) {
    // The refused number is already in the database, so declining has to restore the old one.
    Gl_putval(saved_quick_setup_value, rfct_quick_setup_value, sg, ct);
    quick_setups = 0;
  }
  audit_mode = 0;
  erase_messagebox = 1;
  if (key == '1' && quick_setups == 1 && unit_type != 74) {
    // Cleared before the waiting notice opens, because that notice uses this same handler: a key
    // pressed there must not write the cell a second time.
    quick_setups = 0;
    Gl_putval(1, refr_quick_setup_check_flag, cur_dim[DK_RK]);
    Message_box(-1, Quick_setup_key, Get_phrase(MPH_Please_wait_for_Quick_setup_to), "");  // keys 1 and 2 close it
    // Give the controller a moment, then start confirming the quick setup on the circuit shown
    // (it keeps the value to put back should the controller not confirm).
    Task_delay(0, 0, 2);
    gn_quick_setup = {1, saved_quick_setup_value, 0, 0};
    node_ctx.sg = cur_dim[DK_SG];
    node_ctx.ct = cur_dim[DK_CT];
    node_ctx.ca = cur_dim[DK_CA];
    Gn_quick_setup_check(0);
    // The grid gives up the keys while the controller resets.
    grid_process_keys = 0;
  }
  Raise_refresh(4);
  return 0;
}
// Stores the new number before the operator has answered, and for that reason saves the old one
// first; reversing these two steps would lose the value that key 2 restores. The cast drops
// fractions, so 12.7 is stored as 12.
void Start_quick_setup() {
  int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  quick_setups = 1;
  saved_quick_setup_value = Db_getval(rfct_quick_setup_value, sg, ct);
  Gl_putval(int32_t(Mmi_number(pending_grid_write.value)), rfct_quick_setup_value, sg, ct);
  Message_box(-1, Quick_setup_key, Get_phrase(MPH_Attention_Quick_setups_may_tak), "");
}

// Collects the cell under the cursor into pending_grid_write, then decides whether it is written
// at once, asked about first, or refused. Ordinary parameters go straight to the write; the
// quick-setup and lock parameters have rules of their own.
void Save_grid_value() {
  Grid_rec* g = Get_cur_grid();
  if (!g) return;
  // The grid keeps only its visible rows, so the cursor is made relative to the top one: cursor
  // row 14 with top row 10 is entry 4.
  int r = g->cursor_row - g->top_row;
  int node = Db_getval(Grid_value_parm(), DIMLIST, cur_dim);
  // The node is checked before it serves as an index; an invalid one gives file 0, which the next
  // line rejects.
  int file = Node_ok(node) ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  if (!Node_ok(node) || r < 0 || r >= GRID_MAX_ROWS || file < 1 || file > DEV_SLOTS) return;
  Grid_write& w = pending_grid_write;
  w.node = node;
  w.slot = file - 1;
  w.p = g->rows[r].value[1];
  w.kind = g->rows[r].edit_kind[1];
  w.value = R();
  if (w.p < 0 || w.p >= DEV_PARMS) return;
  Device_slot& s = dev_slots[w.slot];
  // Both are one-based parameter numbers with 0 for none, hence the comparisons with w.p + 1 and
  // the lock - 1 when its value is read.
  const int q = Sp_quick_setups(s), lock = Sp_config_lock(s);
  // A non-zero value in the device's first parameter counts as switched on.
  const bool switched_on = Gn_value(node - 1, 0) != 0;
  if (q && w.p + 1 == q) {
    // A quick setup needs the controller switched off and, where it has a lock parameter, that
    // lock at 0.
    if (switched_on || (lock && Gn_value(node - 1, lock - 1) != 0)) Message_box(-1, Quick_setup_key, Get_phrase(MPH_The_controller_is_LOCKED_This), "");
    else Start_quick_setup();
    return;
  }
  // The lock can be changed whatever its present value, provided the controller is switched off.
  // Testing the lock here as well would make it impossible to release.
  if (lock && w.p + 1 == lock) {
    if (!switched_on) Write_pending_cell();
    else Message_box(-1, Quick_setup_key, Get_phrase(MPH_The_controller_is_LOCKED_This_4174), "");
    return;
  }
  if (std::strstr(s.model_name, "MRV512-716") && w.p >= 4 && w.p <= 7) {
    // The test is on the value the device holds now, not the one typed: while one of these four
    // parameters reads 1000 or 2120, the edit is dropped without a message.
    int32_t v = Gn_value(node - 1, w.p);
    if (v == 1000 || v == 2120) return;
  }
  Write_pending_cell();
  Update_mmi_screen();
}

// ---- Initialise and upload lists -------------------------------------------------------------------
uint8_t init_check_flag = 0, upload_check_flag = 0;
// Field 0 is the box that switches the whole list, with its state kept in list_dim1; other fields
// switch one line. A checked entry holds the line's list_mmi_bp value rather than a plain 1, and 0
// means unchecked.
void Toggle_check(int pnum) {
  int n = Field_list_line();
  int count = Db_getval(list_count);
  if (global_v_fld && global_v_fld->o == 0) {
    int all = Db_getval(list_dim1) ? 0 : 1;
    Gl_putval(all, list_dim1);
    // list_mmi_bp is shifted by one against the lines: with three lines, its entries 2..4 go to
    // entries 1..3 of the target list.
    for (int i = 1; i <= count && i <= DEV_NODES; ++i) Gl_putval(all ? Db_getval(list_mmi_bp, i + 1) : 0, pnum, BPINDEX, i);
  } else if (n >= 1 && n <= DEV_NODES) {
    Gl_putval(Db_getval(pnum, BPINDEX, n) ? 0 : Db_getval(list_mmi_bp, n + 1), pnum, BPINDEX, n);
  }
  Raise_refresh(4);
}
void Set_generic_init_check() { Toggle_check(octl_init_list); }
void Set_generic_upload_check() { Toggle_check(octl_upload_list); }
void Set_generic_copy_check() {
  int n = Field_list_line();
  if (global_v_fld && global_v_fld->o == 0) {
    int all = Db_getval(list_dim1) ? 0 : 1;
    Gl_putval(all, list_dim1);
    for (int i = 2; i <= Db_getval(list_count) + 1; ++i) Gl_putval(all, list_enable, i);
  } else if (n >= 1) {
    Gl_putval(Db_getval(list_enable, n + 1) ? 0 : 1, list_enable, n + 1);
  }
  Raise_refresh(4);
}
// The flag stays set until Take_init_check_flag reads it, which also clears it.
void Set_init_check_flag() { init_check_flag = 1; }
void Set_upload_check_flag() { upload_check_flag = 1; }

// The download of a node's configuration has started: the operator sees it on the message line.
void Show_download_started(int started) {
  if (started) Show_message_fmt_phrase(MPH_Wait_writing_to_PCT_s, FPH_Generic);
  else Show_message_phrase(MPH_Operation_Failed);
}
void Init_GN() {
  int n = Field_list_line();
  int node = 0;
  // A usable line of the evaporator list names the controller and becomes the current evaporator.
  // Otherwise, as with a type of 255, the controller comes from the context.
  if (n >= 1 && n < EVAP_LIST_ROWS && Evap_list[n].type != 255) {
    current_evaporator = uint8_t(n);
    node = Db_getval(rfgn_addr, Evap_list[n].sg, Evap_list[n].ct, Evap_list[n].evap);
  } else {
    node = Db_getval(rfgn_addr, DIMLIST, cur_dim);
  }
  if (!Node_ok(node)) return;
  Show_download_started(Gn_start_init(node - 1));
}
void Upload_GN_parameters() {
  unsigned c = Screen_code();
  int node = c == GN_SCREEN_PACK_CONFIG || c == GN_SCREEN_PACK_DETAIL ? Db_getval(rfgn_pack, DIMLIST, cur_dim)
                                                                       : Db_getval(rfgn_addr, DIMLIST, cur_dim);
  if (Node_ok(node)) Gn_start_upload(node - 1);
}
void Start_walk(bool init) {
  const Gn_transfer& run = init ? gn_init : gn_upload;
  // Pressing again during the same walk is ignored silently, while a request of another sort still
  // in progress is reported as a failure.
  if (Node_request.busy && run.state == GN_WALK) return;  // this run is under way already
  if (Node_request.busy) {
    Show_message_phrase(MPH_Operation_Failed);
    return;
  }
  if (init) Gn_init_step(GN_WALK);
  else Gn_upload_step(GN_WALK);
  node_stat_display_state = 16;
  Gl_putval(init ? 1 : 3, syst_init_stat_display);
  Gl_putval(22, syst_node_stat_display);
  // The step functions' results are not looked at here; a request left busy is the sign that the
  // walk has begun.
  Show_download_started(Node_request.busy != 0);
}
void Init_GN_alt() { Start_walk(true); }
void Upload_GN_parameters_alt() { Start_walk(false); }

// ---- Device alarms a node's controller watches ------------------------------------------------------
void Put_gn_alrm_setup() {
  // The slot is zero-based and the database index one-based, so a selection without a slot, given
  // as -1, becomes 0 and is turned away below.
  int i = Gn_alarm_slot_of_selection() + 1;
  int node = Context_node();
  if (i < 1 || !node) return;
  // Choice 3 is stored as level 0.
  int v = Mmi_whole(R()) == 3 ? 0 : Mmi_whole(R());
  // "Enabled" stands for every level that raises an alarm: choosing it keeps such a level.
  int old = Db_getval(almg_generic_vq2, node, i);
  // For example, choosing 2 where 4 is stored leaves 4.
  if (v == 2 && old >= 2 && old <= 4) v = old;
  Gl_putval(v, almg_generic_vq2, node, i);
  if (v == 2 || v == 4) {
    // An action already chosen is kept; only a missing one gets the default of 1.
    if (Db_getval(almg_gn_action, node, i) == 0) Gl_putval(1, almg_gn_action, node, i);
  } else {
    Gl_putval(0, almg_gn_action, node, i);
  }
  Raise_refresh(4);
}
void Put_gn_alrm_action() {
  int i = Gn_alarm_slot_of_selection() + 1;
  int node = Context_node();
  if (i < 1 || !node) return;
  int v = Mmi_whole(R());
  // Tested before the other rules, so entering the present action again brings no message even
  // while the alarm is active.
  if (v == Db_getval(almg_gn_action, node, i)) return;
  // Actions up to 8 are open to all, 9 to 15 only with the extra actions configured, and nothing
  // above 15 is accepted.
  if ((v > 8 && !Db_getval(acfg_use_s5_extra_action)) || v > 15) {
    Raise_refresh(4);
    return;
  }
  if (Db_getval(almg_generic_vq2_stat, node, i) == 1) {
    Message_box(5, nullptr, Get_phrase(MPH_Can_t_change_alarm_still_activ), "");
    return;
  }
  Gl_putval(v, almg_gn_action, node, i);
}
// Empties all 150 slots of the node, both the alarm and its level, but leaves the stored actions
// alone. Without a node the loop does not run.
void uncheck_all_gn_alarms() {
  int node = Context_node();
  for (int i = 1; node && i <= 150; ++i) {
    Gl_putval(0, octl_generic_alarm_list, node, i);
    Gl_putval(0, almg_generic_vq2, node, i);
  }
  Raise_refresh(4);
}
void check_all_gn_alarms() {
  int file = Context_file();
  int node = Context_node();
  if (!file || !node) return;
  // Clearing comes first so that no earlier entry survives beyond the device's alarm count: with
  // 40 alarms, slots 1 to 40 are filled and 41 to 150 stay 0. It also comes after the context
  // checks, so a missing device file leaves the list untouched.
  uncheck_all_gn_alarms();
  int count = dev_slots[file - 1].num_alarm;
  for (int i = 1; i <= count && i <= 150; ++i) {
    Gl_putval(i, octl_generic_alarm_list, node, i);
    Gl_putval(2, almg_generic_vq2, node, i);
    Gl_putval(1, almg_gn_action, node, i);
  }
  Raise_refresh(4);
}
// Switches the alarm on the line in or out of the node's list. The list may have gaps, so the
// search goes through all slots before using a free one; stopping at the first gap could enter an
// alarm twice.
void Set_alarm_hide() {
  int node = Context_node();
  int n = Field_list_line();
  if (!node || n < 1 || n > 500) return;
  int a = Db_getval(octl_generic_param_list, n);
  int free_slot = 0;
  for (int i = 1; i <= 150; ++i) {
    int v = Db_getval(octl_generic_alarm_list, node, i);
    if (v == a) {
      Gl_putval(0, octl_generic_alarm_list, node, i);
      Gl_putval(0, almg_generic_vq2, node, i);
      Raise_refresh(4);
      return;
    }
    if (v == 0 && !free_slot) free_slot = i;
  }
  if (free_slot) Gl_putval(a, octl_generic_alarm_list, node, free_slot);
  else Message_box(3, nullptr, Get_phrase(MPH_The_maximum_amount_of_alarms_f), "");
  Raise_refresh(4);
}

// ---- Choosing a case or pack controller by its place among the device-grid nodes ------------------
void Select_evap() {
  // The value typed is a place among the device-grid nodes, not a node number. The loop below
  // looks for the node with that ordinal, counting only nodes whose device file has one of the two
  // lowest category bits set.
  int v = Mmi_whole(R());
  int a = 0;
  for (int m = 1; m <= DEV_NODES && !a; ++m) {
    int f = Db_getval(octl_generic_file_idx, BPINDEX, m);
    if (f >= 1 && f <= DEV_SLOTS && (Db_getval(octl_generic_category, f, 1) & 3) && Device_grid_ordinal(m) == v) a = m;
  }
  if (!a) return;
  unsigned target = 0;
  for (int k = 1; k <= 12 && !target; ++k)
    if (Db_getval(rfgn_pack, k) == a) {
      // For a pack the index serves as both suction group and rack.
      cur_dim[DK_SG] = cur_dim[DK_RK] = k;
      target = GN_SCREEN_PACK_DETAIL;
    }
  int racks = Db_getval(refr_num_of_racks);
  // Rack numbers may have gaps, so the loop tries up to 12 numbers but stops once as many existing
  // racks have been seen as are configured. With racks 1 and 4 only, it ends after 4.
  for (int rk = 1, seen = 0; rk <= 12 && seen < racks && !target; ++rk) {
    if (!Db_getval(refr_rack_exists, rk)) continue;
    ++seen;
    int groups = Db_getval(refr_num_of_sctn_grps_per_rack, rk);
    for (int j = 1; j <= groups; ++j) {
      int sg = Db_getval(refr_sctn_grp_index, rk, j);
      if (sg < 1 || sg > 12) continue;
      int circuits = Db_getval(rfct_num_of_circuits, sg);
      for (int ct = 1; ct <= circuits; ++ct)
        for (int ev = 1; ev <= 4; ++ev)
          if (Db_getval(rfgn_addr, sg, ct, ev) == a) {
            cur_dim[DK_SG] = sg, cur_dim[DK_CT] = ct, cur_dim[DK_CA] = ev;
            cur_dim[DK_RK] = Rack_of_sctn_grp(sg);
            target = GN_SCREEN_EVAP_DETAIL;
          }
    }
  }
  // The context changes only where a target is found, so a node bound to neither a pack nor a
  // circuit leaves cur_dim as it was.
  if (!target) return;
  // The node and its device file become the context, as the grid selections leave them.
  cur_dim[DK_OCTL] = a;
  cur_dim[DK_DFILE] = Db_getval(octl_generic_file_idx, BPINDEX, a);
  group_selection = 0;
  Mmi_pagebar.page = 0;
  Go_back_to_screen(target);
  Set_current_screen(target);
  Raise_refresh(5);
  update_vq2_now = 1;
  Update_mmi_screen();
}

// ---- Installing a device description ----------------------------------------------------------------------
// The object the open screen configures binds the description chosen on the line; the library
// answers 0 done, 2 not installed, 3 no free slot.
constexpr int BIND_HVAC = 1, BIND_PACK = 2, BIND_CIRCUIT = 3, BIND_METER = 4, BIND_DRIVE = 5;
int Install_kind() {
  switch (Screen_code_of(current_screen.screen)) {
    case SCN_01_1211: return BIND_DRIVE;
    case SCN_12_0502: return BIND_METER;
    case SCN_01_1200: return BIND_PACK;
    case SCN_01_1201: return BIND_CIRCUIT;
    case SCN_02_1060: return BIND_HVAC;
    default: return 0;
  }
}
void Install_generic_device() {
  // The library works on a copy of the context, and only the device file is taken back from it;
  // changes to other dimensions are dropped.
  int32_t dims[sizeof cur_dim / sizeof cur_dim[0]];
  std::memcpy(dims, cur_dim, sizeof dims);
  int rc = Config_rooftop_make(Install_kind(), Field_position(global_v_fld), Mmi_whole(R()), dims, 0, 0, 0);
  cur_dim[DK_DFILE] = dims[DK_DFILE];
  if (rc != 0) {
    Message_box(5, nullptr, Get_phrase(rc == 2 ? MPH_Error_Unable_to_process_file : rc == 3 ? MPH_Error_Limit_of_installed_files : MPH_Unknown_error), "");
    Set_message_timeout(5);
  }
  Raise_refresh(4);
}

// Ties code numbers to the functions above, which are private to this file and leave it only
// through Puf_gn_rows. A new function needs a row here to be reachable by its code.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6872, Install_generic_device),
    MMI_ROW(6858, Set_generic_group),        MMI_ROW(6859, Set_generic_meter_group),
    MMI_ROW(6860, Put_generic_ivalue),       MMI_ROW(6863, Put_generic_lvalue),
    MMI_ROW(6861, Put_generic_bvalue),       MMI_ROW(6862, Put_generic_fvalue),
    MMI_ROW(6865, Set_generic_file),         MMI_ROW(6878, Save_grid_value),
    MMI_ROW(6888, Set_generic_init_check),   MMI_ROW(6889, Set_generic_upload_check),
    MMI_ROW(6886, Set_generic_copy_check),   MMI_ROW(6866, Set_init_check_flag),
    MMI_ROW(6867, Set_upload_check_flag),    MMI_ROW(6898, Clear_pagebar_group),
    MMI_ROW(6868, Init_GN),                  MMI_ROW(6869, Upload_GN_parameters),
    MMI_ROW(6870, Init_GN_alt),              MMI_ROW(6871, Upload_GN_parameters_alt),
    MMI_ROW(6916, Put_gn_alrm_setup),        MMI_ROW(6900, Put_gn_alrm_action),
    MMI_ROW(6936, check_all_gn_alarms),      MMI_ROW(6937, uncheck_all_gn_alarms),
    MMI_ROW(6935, Set_alarm_hide),           MMI_ROW(6875, Select_evap),
};
}  // namespace

// The generic meter's settings page: its parameters belong to the meter's node, as on the meter's
// configuration page.
static bool Meter_generic_screen() {
  const unsigned code = Screen_code();
  return code == GN_SCREEN_METER_GENERIC || code == SCN_12_0509;
}

// Chooses the database parameter that holds the node number for the open screen.
// Put_gn_param_value relies on it, so for pack and drive screens it must agree with
// Grid_value_parm, or a grid cell would be checked against one node and written to another.
int Screen_address_parm() {
  if (Meter_generic_screen()) return emgn_addr;
  switch (Screen_code()) {
    case GN_SCREEN_HVAC_DEVICE:
    case GN_SCREEN_WR_PARAM_LIST_HVAC: return hvgn_addr;
    case GN_SCREEN_PACK_CONFIG:
    case GN_SCREEN_PACK_DETAIL: return rfgn_pack;
    case GN_SCREEN_DRIVE_CONFIG:
    case GN_SCREEN_DRIVE_DETAIL: return rfgn_drive;
    default: return rfgn_addr;
  }
}

uint8_t node_stat_display_state = 0;

// Translates a position in the parameter's list into the value stored there: with values 5, 10 and
// 20, item 1 gives 10. Without a list, or with an item out of range such as 3, the item comes back
// unchanged.
int32_t Gn_list_value(int slot, int index, int32_t item) {
  if (slot < 0 || slot >= DEV_SLOTS || index < 0 || index >= DEV_PARMS) return item;
  int l = dev_slots[slot].dyn_list[index];
  if (l < 1 || l > DEV_LISTS) return item;
  const Dev_list* d = Dev_list_of(slot, l - 1);
  return d && item >= 0 && item < d->count ? d->value[item] : item;
}

uint8_t Take_init_check_flag(int for_init) {
  uint8_t& f = for_init ? init_check_flag : upload_check_flag;
  uint8_t v = f;
  f = 0;
  return v;
}

// Category 1 is addressed by unit, the others by group.
int Edit_device_param(int category, int group, int circuit, int kase, int unit, int node) {
  if (category < 1 || category > 5) return 0;
  return Copy_settings_to_list(category, category == 1 ? unit : group, circuit, kase, 0, node);
}

// Converts the register's value to the device's raw form, checks its limits and stores it. Returns
// 1 if the value differs from the one held; 0 means unchanged or refused, and the caller cannot
// tell which. A text buffer must hold MMI_TEXT_SIZE characters and is filled only on a change.
int Put_gn_param_value(char* text, int kind, int slot, int index) {
  if (slot < 0 || slot >= DEV_SLOTS || index < 0 || index >= DEV_PARMS) return 0;
  int node = Db_getval(Screen_address_parm(), DIMLIST, cur_dim);
  if (!Node_ok(node)) return 0;
  const Device_slot& s = dev_slots[slot];
  int32_t raw;
  switch (kind) {
    case 1:
      raw = s.dyn_list[index] ? Gn_list_value(slot, index, Mmi_whole(R()))
                              : Dev_display_to_raw(Mmi_number(R()), slot, index, 2);
      break;
    case 2: raw = Dev_display_to_raw(Mmi_number(R()), slot, index, 2); break;
    // The choice goes through the parameter's list first, so the outcome depends on the list
    // value, not its position.
    case 0: raw = Gn_list_value(slot, index, Mmi_whole(R())) != 0 ? 1 : 0; break;
    default: Show_message_phrase_centred(FPH_Error_1373); return 0;
  }
  // The limits are compared in raw units, and a minimum above the maximum means there are none. On
  // the meter screens a value out of range becomes the minimum, even when it was too high: with
  // limits 0 to 100, 150 is stored as 0. Elsewhere it is refused.
  if ((kind == 1 || kind == 2) && (raw < s.min[index] || raw > s.max[index]) && s.min[index] <= s.max[index]) {
    if (!Meter_generic_screen()) return 0;
    raw = s.min[index];
  }
  // Has to be worked out before Gn_set_value, after which the old value is gone. The value is
  // stored even when nothing changed.
  int changed = raw != Gn_value(node - 1, index);
  if (changed && text) {
    if (kind == 2) {
      int w = 0;
      Dev_format_value(raw, slot, index, 2, text, &w);
    } else {
      std::snprintf(text, MMI_TEXT_SIZE, "%d", int(raw));
    }
  }
  Gn_set_value(node - 1, index, raw);
  Gn_write_param_default(node - 1, index, slot, raw);
  return changed;
}

const Mmi_code_rows Puf_gn_rows = {rows, sizeof rows / sizeof rows[0]};
