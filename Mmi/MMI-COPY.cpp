// Copying the settings of one object (a circuit, an HVAC unit, a pack, an evaporator controller,
// an energy meter, a drive) to the rows the operator marked in the copy list, with the alarm
// configuration entries that belong to them. Every write is a global put, so the copies reach the
// other controllers of the site like any other change.
#include <initializer_list>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int32_t NO_ENTRY = 0xFFFF;
constexpr int ALARM_ENTRIES = 500;

// Reads or writes an element with as many of the indexes as the parameter has dimensions.
int32_t Get_at(int pnum, int a, int b = 1, int c = 1) {
  switch (Db_text(11, pnum)) {
    case 0: return Db_getval(pnum);
    case 1: return Db_getval(pnum, a);
    case 2: return Db_getval(pnum, a, b);
    case 3: return Db_getval(pnum, a, b, c);
    default: return 0;
  }
}

void Put_at(int32_t value, int pnum, int a, int b = 1, int c = 1) {
  switch (Db_text(11, pnum)) {
    case 0: Gl_putval(value, pnum); break;
    case 1: Gl_putval(value, pnum, a); break;
    case 2: Gl_putval(value, pnum, a, b); break;
    case 3: Gl_putval(value, pnum, a, b, c); break;
    default: break;
  }
}

// Copies one setting between two selection contexts, in its stored unit (floats as floats).
void Copy_setting(int pnum, const int32_t* from, const int32_t* to) {
  if (Db_text(7, pnum) == BK_FLOAT)
    Gl_putfval(Db_getfval(pnum, DIMLIST, from), pnum, DIMLIST, to);
  else
    Gl_putval(Db_getval(pnum, DIMLIST, from), pnum, DIMLIST, to);
}

struct Context {
  int32_t dim[230];
};

Context Make_context(int group, int circuit, int unit) {
  Context c{};
  c.dim[DK_SG] = group;
  c.dim[DK_CT] = circuit;
  c.dim[DK_CA] = 1;
  c.dim[DK_RK] = group ? Rack_of_sctn_grp(group) : 0;
  c.dim[DK_AH] = unit;
  return c;
}

// The link parameter of an alarm kind: the parameter that holds, for its object, the entry index.
int Link_of(int kind) {
  switch (kind) {
    case 38: return almr_hi_case_temp;
    case 39: return almr_lo_case_temp;
    case 172: case 173: return almr_mon_defr;
    case 174: case 175: return almr_mon_oi;
    case 250: return almp_curr_kw_hi;
    case 251: return almp_curr_kw_lo;
    default: {
      const Alarm_def_rec* d = Alarm_def_of(kind);
      return d && d->status_pnum == 0 ? d->level_pnum : 0;
    }
  }
}

int Free_entry() {
  for (int e = 1; e <= ALARM_ENTRIES; ++e)
    if (Db_getval(acfg_enable, e) == 0xFF) return e;
  return 0;
}

// The settings of entry `from` into the free entry `to` (not the object, point and timers).
void Copy_entry_settings(int from, int to) {
  for (int p : {acfg_level, acfg_node_type, acfg_cycles, acfg_sched_on, acfg_sched_off, acfg_sched_days, acfg_lookup,
                acfg_time_unit, acfg_time_count})
    Gl_putval(Db_getval(p, from), p, to);
  Gl_putfval(Db_getfval(acfg_setpoint, from), acfg_setpoint, to);
  Gl_putval(int32_t(ALARM_TIMER_IDLE), acfg_trip_timer, to);
  Gl_putval(0, acfg_pend_start, to);
}

// The first meter (1..79) assigned to a node, 0 for none.
int Meter_of_node(int node) {
  for (int m = 1; m <= 79; ++m)
    if (node && Db_getval(emgn_addr, m) == node) return m;
  return 0;
}

}  // namespace

void Remove_alarm_cfg(int kind, int group, int circuit) {
  int link = Link_of(kind);
  if (!link) return;
  int32_t index = Get_at(link, group, circuit, 1);
  if (index == NO_ENTRY || index < 0 || index >= ALARM_ENTRIES) return;
  int e = index + 1;
  Put_at(NO_ENTRY, link, Db_getval(acfg_arg1, e), Db_getval(acfg_arg2, e), Db_getval(acfg_arg3, e));
  Gl_putval(0xFF, acfg_enable, e);
  Gl_putval(0, acfg_action, e);
  Gl_putval(int32_t(ALARM_TIMER_IDLE), acfg_trip_timer, e);
  Gl_putval(0, acfg_bpindex, e);
  Gl_putval(0, acfg_pend_start, e);
}

void Remove_alarm_cfgs(int group, int circuit) {
  for (int kind : {38, 39, 172, 173, 174, 175}) Remove_alarm_cfg(kind, group, circuit);
}

void Copy_alarm_cfg(int32_t source_index, int kind, int group, int circuit) {
  int link = Link_of(kind);
  if (!link || source_index == NO_ENTRY || source_index < 0 || source_index >= ALARM_ENTRIES) return;
  int point = 0xFF;
  if (kind == 38 || kind == 39) point = Db_getval(rfct_case_temp, group, circuit, 1);
  else if (kind == 172 || kind == 173) point = Db_getval(rfct_mon_defr_oi, group, circuit);
  else if (kind == 174 || kind == 175) point = Db_getval(rfct_mon_digi_oi, group, circuit);
  if (point == 0xFF) return;
  int e = Free_entry();
  if (!e) return;
  int from = source_index + 1;
  Copy_entry_settings(from, e);
  Gl_putval(point, acfg_bpindex, e);
  Gl_putval(group, acfg_arg1, e);
  Gl_putval(circuit, acfg_arg2, e);
  Gl_putval(1, acfg_arg3, e);
  Gl_putval(Rack_of_sctn_grp(group), acfg_rack, e);
  Gl_putval(Db_getval(acfg_action, from), acfg_action, e);
  Gl_putval(Db_getval(acfg_enable, from), acfg_enable, e);  // last: the entry is taken from here on
  Put_at(e - 1, link, group, circuit, 1);
  Gl_putval(e, acfg_cursor);
}

void Copy_alarm_cfg_args(int kind, int source_meter, int link_index, int, int target_node, int target_meter) {
  int link = Link_of(kind);
  if (!link) return;
  int32_t index = Get_at(link, source_meter, link_index, 0);
  if (index == NO_ENTRY || index < 0 || index >= ALARM_ENTRIES) return;
  int e = Free_entry();
  if (!e) return;
  int from = index + 1;
  Copy_entry_settings(from, e);
  for (int p : {acfg_arg1, acfg_arg2, acfg_arg3, acfg_rack, acfg_action}) Gl_putval(Db_getval(p, from), p, e);
  Gl_putval(target_node, acfg_bpindex, e);
  Gl_putval(Db_getval(acfg_enable, from), acfg_enable, e);
  Put_at(e - 1, link, target_meter, link_index, 0);
  Gl_putval(e, acfg_cursor);
}

int Copy_settings_to_list(int kind, int group, int circuit, int, int index, int source_node) {
  (void)index;
  int source_meter = kind == 4 ? Meter_of_node(source_node) : 0;
  int copied = 0;
  int rows = Db_getval(list_count);
  for (int r = 1; r <= rows && r <= 600; ++r) {
    if (!Db_getval(list_enable, r + 1)) continue;  // the row's mark, beside its node
    bool circuit_row = Db_getval(list_type, r) != 0;
    int node = circuit_row ? 0 : Db_getval(list_mmi_bp, r + 1);
    int own_group = node ? Db_getval(boot_octl_dim1, BPINDEX, node) : 0;
    int own_circuit = node ? Db_getval(boot_octl_dim2, BPINDEX, node) : 0;
    switch (kind) {
      case 0: {
        int tg = circuit_row ? Db_getval(list_rack, r) : own_group;
        int tc = circuit_row ? Db_getval(list_circ, r) : own_circuit;
        if (tg < 1 || tc < 1) continue;
        Context from = Make_context(group, circuit, 0), to = Make_context(tg, tc, 0);
        Gl_putval(0, rfct_type, tg, tc);
        Gl_putval(0, rfct_mlc_include_circuit, tg, tc);
        for (int p : {rfct_num_of_sensors_per_circ, rfct_clean_oi_enab, rfct_mon_defr_oi_enab, rfct_digital_oi_enab,
                      almr_defrost_delay, almr_post_clean_delay})
          Copy_setting(p, from.dim, to.dim);
        Remove_alarm_cfgs(tg, tc);
        Copy_alarm_cfg(Db_getval(almr_hi_case_temp, group, circuit, 1), 38, tg, tc);
        Copy_alarm_cfg(Db_getval(almr_lo_case_temp, group, circuit, 1), 39, tg, tc);
        // The defrost and monitor inputs have one entry each, shared by their two kinds.
        Copy_alarm_cfg(Db_getval(almr_mon_defr, group, circuit), 172, tg, tc);
        Copy_alarm_cfg(Db_getval(almr_mon_oi, group, circuit), 174, tg, tc);
        ++copied;
        continue;
      }
      case 1: {
        Context from = Make_context(0, 0, group), to = Make_context(0, 0, own_group);
        if (own_group < 1) break;
        for (int p : {hvac_mntr_phloss_enabl, hvac_mntr_phloss, hvac_shtdwn_phloss_enabl, hvfn_shtdwn_on_smoke_detect,
                      hvfn_shtdwn_on_fire_alarm, hvac_num_zone_sensors, hvdh_mntr_outside_humidity,
                      hvdh_mntr_outside_dewpoint, hvac_out_temp_enable})
          Copy_setting(p, from.dim, to.dim);
        break;
      }
      case 2: {
        if (own_group < 1) break;
        Context from = Make_context(group, 0, 0), to = Make_context(own_group, 0, 0);
        for (int p : {rfsg_ema_use_suct_float, rfsg_max_kelvin_variance, rfsg_post_defrost_delay,
                      rfsg_num_cases_off_for_no_po, rfsg_offline_dly_for_no_po, almr_mlc_no_float,
                      almr_mlc_no_float_action})
          Copy_setting(p, from.dim, to.dim);
        break;
      }
      case 3: {
        if (own_group < 1 || own_circuit < 1) break;
        Context from = Make_context(group, circuit, 0), to = Make_context(own_group, own_circuit, 0);
        for (int p : {rfct_mlc_include_circuit, rfct_allow_comp_shutdown}) Copy_setting(p, from.dim, to.dim);
        break;
      }
      case 4: {
        int meter = Meter_of_node(node);
        if (!meter) continue;
        if (Db_getval(emgn_type, source_meter) == 2) {
          Put_at(Get_at(ver_default_display, source_meter), ver_default_display, meter);
          for (int k : {250, 251}) Copy_alarm_cfg_args(k, source_meter, 0, 0, node, meter);
          Gl_putval(Db_getval(octl_generic_file_idx, BPINDEX, source_node), octl_generic_file_idx, BPINDEX, node);
          for (int k : {250, 251})
            for (int link = 1; link <= 2; ++link) Copy_alarm_cfg_args(k, source_meter, link, 0, node, meter);
          ++copied;
          continue;
        }
        for (int k = 227; k <= 244; ++k) {
          // The voltage and current kinds (227..238) go by phase A, B, C.
          int phase = k <= 238 ? (k - 227) % 3 + 1 : 0;
          Copy_alarm_cfg_args(k, source_meter, phase, 0, node, meter);
        }
        Gl_putval(Db_getval(emon_num_of_users, source_meter), emon_num_of_users, meter);
        break;
      }
      default: break;
    }
    if (node) {
      Gl_putval(Db_getval(octl_generic_file_idx, BPINDEX, source_node), octl_generic_file_idx, BPINDEX, node);
      for (int i = 1; i <= 150; ++i) {
        Gl_putval(Db_getval(almg_gn_action, source_node, i), almg_gn_action, node, i);
        Gl_putval(Db_getval(almg_generic_vq2, source_node, i), almg_generic_vq2, node, i);
        Gl_putval(Db_getval(octl_generic_alarm_list, source_node, i), octl_generic_alarm_list, node, i);
      }
      for (int i = 1; i <= 300; ++i)
        Gl_putval(Db_getval(octl_generic_value, BPINDEX, source_node, i), octl_generic_value, BPINDEX, node, i);
      Bdpt bp;
      Bdpt_decode(&bp, 16, node);
      bool allocated = false;
      for (int i = 1; i <= 16 && !allocated; ++i)
        allocated = Db_getval(octl_generic_si_bdpt_alloc, node, i) || Db_getval(octl_generic_oi_bdpt_alloc, node, i);
      if (bp.kind != 255 && !allocated)
        for (int i = 1; i <= 16; ++i) {
          if (Db_getval(octl_generic_si_bdpt_alloc, source_node, i))
            Gl_putval(Db_getval(octl_generic_si_bdpt, source_node, i), octl_generic_si_bdpt_alloc, node, i);
          if (Db_getval(octl_generic_oi_bdpt_alloc, source_node, i))
            Gl_putval(Db_getval(octl_generic_oi_bdpt, source_node, i), octl_generic_oi_bdpt_alloc, node, i);
        }
    }
    ++copied;
  }
  if (copied) Show_message_phrase(FPH_Operation_Successful);
  return copied;
}

// ---- The copy screens' confirmation ---------------------------------------------------------------
uint8_t copy_dev = 4;

namespace {

// The copy kind by the screen the copy list was reached from: the circuit, evaporator, pack and
// drive configurations on the history, or the HVAC copy screen itself; any other node otherwise.
int Copy_kind_of_screens() {
  if (Get_screen_in_history(7281)) return 0;
  if (Get_screen_in_history(7316)) return 3;
  if (Get_screen_in_history(7315)) return 2;
  if (Get_screen_in_history(7324)) return 5;
  if (Screen_code_of(current_screen.screen) == SCN_02_1244) return 1;
  return 4;
}

uint8_t Copy_confirm_key(int key) {
  if (key == '1') {
    Copy_settings_to_list(copy_dev, copy_dev == 1 ? cur_dim[DK_AH] : cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA], 0,
                          cur_dim[DK_OCTL]);
  } else if (key == '2') {
    Show_message_phrase(MPH_Operation_Cancelled);
  } else {
    return 0;
  }
  Set_message_timeout(3);
  erase_messagebox = 1;
  return 0;
}

// Asks before copying the open object's settings to the marked rows of the copy list.
void Copy_ema_vq2() {
  copy_dev = static_cast<uint8_t>(Copy_kind_of_screens());
  Message_box(-1, Copy_confirm_key, Get_phrase(MPH_Press_1_to_continue_Press_2_to_4167), Get_phrase(FPH_Confirm_Operation));
}

constexpr Mmi_code_row copy_rows[] = {
    MMI_ROW(6885, Copy_ema_vq2),
};

}  // namespace

const Mmi_code_rows Copy_rows = {copy_rows, sizeof copy_rows / sizeof copy_rows[0]};
