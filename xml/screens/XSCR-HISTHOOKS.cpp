// Build hooks of the history screens: the work list of an object's loggable values, each with the
// data point that already logs it, and the work list of the object's data points in use. The history
// list builders run them before they build (and so before a write finds its line). The work list is
// the screen's own state: it is written locally.
#include "control/CONTROL.h"
#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "xml/XML.h"

namespace {
constexpr int Kind_generic = 16, Kind_other = 255, Kind_meter = 6, Kind_drive = 8, Kind_lighting = 7;

int32_t get(int pnum, int i = 0, int j = 0) {
  const int32_t v = j ? Db_getval(pnum, i, j) : i ? Db_getval(pnum, i) : Db_getval(pnum);
  return Db_last_status == AOK ? v : 0;
}
// The energy meter a networked meter node stands for (its own element of the per-node array).
int32_t meter_of_node(int node) {
  const int32_t v = Db_getval(emon_octl_to_emon, BPINDEX, node);
  return Db_last_status == AOK ? v : 0;
}
struct Entry {
  int pnum;
  int a, b, c;
};
// The data points in use (read once per hook): kind, parameter and index bytes.
struct Data_point {
  int d, kind, pnum, args[3];
};
Data_point in_use[HIST_DATA_POINTS];
int in_use_count = 0;
void load_data_points() {
  in_use_count = 0;
  for (int d = 1; d <= HIST_DATA_POINTS; ++d) {
    if (get(hist_ldp_create_time, d) == 0) continue;
    Data_point& p = in_use[in_use_count++];
    p.d = d;
    p.kind = get(hist_ldp_node_type, d);
    p.pnum = get(hist_ldp_param_num, d);
    for (int k = 0; k < 3; ++k) p.args[k] = get(hist_ldp_param_args, d, k + 1);
  }
}
// The first data point of the list's kind that logs the entry; `bytes` index bytes are compared and,
// unless points, the parameter number.
int data_point_of(int kind, const Entry& e, int bytes, bool points) {
  const int args[3] = {e.a, e.b, e.c};
  for (int i = 0; i < in_use_count; ++i) {
    const Data_point& p = in_use[i];
    if (p.kind != kind || (!points && p.pnum != e.pnum)) continue;
    bool same = true;
    for (int k = 0; k < bytes; ++k) same = same && p.args[k] == args[k];
    if (same) return p.d;
  }
  return 0;
}
int add(int n, int kind, const Entry& e, int bytes, bool points, int enable = -1) {
  ++n;
  Scr_local_putval(e.pnum, list_pnum, n);
  Scr_local_putval(e.a, list_arg1, n);
  Scr_local_putval(e.b, list_arg2, n);
  Scr_local_putval(e.c, list_arg3, n);
  Scr_local_putval(0, list_odp, n);
  Scr_local_putval(data_point_of(kind, e, bytes, points), list_ldp, n);
  if (enable >= 0) Scr_local_putval(enable, list_enable, n);
  return n;
}
// The kind of the screen's history list: NTYPE, or 16 for the node of a generic networked meter.
int list_kind(const int32_t* ctx, int* node) {
  int k = int(ctx[DK_NTYPE]);
  *node = int(ctx[DK_OCTL]);
  if (k == Kind_meter && *node != 0 && get(emon_is_an_emon, meter_of_node(*node)) == EMON_GENERIC)
    k = Kind_generic;
  return k;
}
bool generic_meter(const int32_t* ctx) {
  const int node = int(ctx[DK_OCTL]);
  return node != 0 && get(emon_is_an_emon, meter_of_node(node)) == EMON_GENERIC;
}
}  // namespace

void Hook_history_work_list(int32_t* ctx) {
  if (!ctx) return;
  int node = 0;
  int k = list_kind(ctx, &node);
  int n = 0;
  load_data_points();
  Scr_local_putval(k, list_nodetype, 1);
  switch (k) {
    case 0:
    case 1:
    case 2:
    case 3: {
      uint8_t points[260] = {};
      // The point list holds its count in its first entry and entry n's board point after it.
      if (Db_getbp(points, k, nullptr) == AOK)
        for (int i = 1; i <= points[0]; ++i) {
          n = add(n, k, {k <= 1 ? digi_current_value : anlg_current_value, points[i], 0, 0}, 1, true);
          Scr_local_putval(points[i], list_mmi_bp, n + 1);
        }
      Scr_local_putval(n, list_mmi_bp, 1);
      break;
    }
    case Kind_meter: {
      if (node == 0) break;
      const int meter = meter_of_node(node);
      const int kind = get(emon_is_an_emon, meter);
      static constexpr int kind3[13] = {octl_emon_acc_kwh_hourly, octl_emon_cur_kw, octl_emon_peak_kw,
                                        emon_wnp_phase_voltage, emon_wnp_phase_voltage, emon_wnp_phase_voltage,
                                        emon_wnp_phase_current, emon_wnp_phase_current, emon_wnp_phase_current,
                                        emon_wnp_reactive_pwr, emon_wnp_phase_frequency, emon_wnp_pfavg,
                                        emon_wnp_total_pwr};
      static constexpr int other[4] = {octl_emon_acc_kwh_hourly, octl_emon_cur_kw, octl_emon_peak_kw,
                                       octl_emon_acc_kwh_daily};
      const int count = kind == 3 ? 13 : 4;
      for (int e = 1; e <= count; ++e) {
        int b = 0;
        if (kind == 3 && e >= 4 && e <= 9) b = (e - 4) % 3 + 1;
        n = add(n, k, {kind == 3 ? kind3[e - 1] : other[e - 1], node, b, 0}, 2, false);
      }
      break;
    }
    case Kind_lighting: {
      const int ch = int(ctx[DK_CH]);
      const int lnode = ch ? get(lite_ch_addr, ch) : get(lite_panel_addr, int(ctx[DK_LP]));
      const int pnum = ch ? lite_cutler_state_actual : lite_powerlink_state_actual;
      if (lnode == 0) break;
      for (int e = 1; e <= 42; ++e) n = add(n, k, {pnum, lnode, e, 0}, 2, false, 1);
      break;
    }
    case Kind_drive: {
      if (node == 0) break;
      for (int pnum : {octl_kwd_output_pct_in, octl_kwd_output_hz_in, octl_kwd_drv_current_in, octl_kwd_run,
                       octl_kwd_reset})
        n = add(n, k, {pnum, node, 0, 0}, 1, false);
      break;
    }
    case Kind_generic: {
      const int slot = Node_device_slot(node);
      if (slot < 0) break;
      const bool meter = generic_meter(ctx);
      const int group = int(ctx[DK_GROUP]);
      for (int x = 1; x <= DEV_PARMS && n < DEV_PARMS; ++x) {
        const int g = dev_slots[slot].group[x - 1];
        const bool group_shown = g == 16 || (g >= 1 && g <= DEV_GROUPS && (dev_slots[slot].group_data[g - 1] & 1) == 0);
        if (!group_shown || Dev_parm_access(slot, x - 1) == 1) continue;
        if (!meter && group != 0 && g != group) continue;
        n = add(n, k, {octl_generic_value, node, x >> 8, x & 0xff}, 3, false, 1);
      }
      break;
    }
    case Kind_other: {
      const int count = get(odp_num_of_allocated_odps);
      for (int o = 1; o <= count; ++o) {
        n = add(n, k, {get(odp_param_num, o), get(odp_param_args, o, 1), get(odp_param_args, o, 2),
                       get(odp_param_args, o, 3)},
                3, false);
        Scr_local_putval(o, list_odp, n);
      }
      break;
    }
    default:
      Scr_local_putval(Kind_other, list_nodetype, 1);
      break;
  }
  Scr_local_putval(n, list_count);
}

void Hook_history_point_list(int32_t* ctx) {
  if (!ctx) return;
  int node = 0;
  const int k = list_kind(ctx, &node);
  const bool meter = generic_meter(ctx);
  const int slot = k == Kind_generic ? Node_device_slot(node) : -1;
  const int total = get(hist_num_of_ldps);
  int n = 0, seen = 0;
  Scr_local_putval(0, list_count);
  for (int d = 1; d <= HIST_DATA_POINTS && seen < total; ++d) {
    if (get(hist_ldp_create_time, d) == 0) continue;
    ++seen;
    const int type = get(hist_ldp_node_type, d);
    const int a = get(hist_ldp_param_args, d, 1), b = get(hist_ldp_param_args, d, 2), c = get(hist_ldp_param_args, d, 3);
    bool mine;
    if (k == Kind_lighting) {
      mine = type == 7 || type == 14;
    } else if (k == Kind_generic) {
      const int x = (b << 8) | c;
      const int g = slot >= 0 && x >= 1 && x <= DEV_PARMS ? dev_slots[slot].group[x - 1] : -1;
      mine = type == Kind_generic && a == node && slot >= 0 && (meter || g == int(ctx[DK_GROUP]) || g == 16);
    } else {
      mine = type == k;
    }
    if (!mine) continue;
    ++n;
    Scr_local_putval(get(hist_ldp_param_num, d), list_pnum, n);
    Scr_local_putval(a, list_arg1, n);
    Scr_local_putval(b, list_arg2, n);
    Scr_local_putval(c, list_arg3, n);
    Scr_local_putval(d, list_ldp, n);
    Scr_local_putval(0, list_odp, n);
    if (k == Kind_lighting) Scr_local_putval(type, list_lkup, n);
  }
  Scr_local_putval(n, list_count);
}
