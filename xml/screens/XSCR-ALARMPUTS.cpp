// Alarm configuration lines: the alarm entries of an object's screen (shown and edited through the
// alarm work list, each edit applied at once to the object's alarm configuration), the alarm tables
// of networked generic nodes, and the system alarm lines (test alarm, clearing the alarm log,
// deleting the alarm configuration). Also the build hook that fills the work list for the screen.
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;
using scr_read::get_or_0;

namespace {
constexpr int Node_alarm_slots = 150;
constexpr int Action_max = 8;

// Stores work-list entry n (1-based) back into the object's alarm configuration; a store the
// configuration refuses is reported as the line's failure.
void apply_entry(Line_record* line, int n) {
  const int point = get_or_0(Db_getval(list_bpindex, n));
  if (!Alarm_cfg_put_setpoint(n - 1, point, 0, Line_by_web(line) ? 1 : 0)) Line_set_result(line, VAL);
}
// The value of a line by its class: text, integer or decimal; the address words follow.
template <typename... Address>
int put_by_class(const Line_record* line, Address... address) {
  switch (line->type & 0xff00) {
    case 0: return Scr_puts(line->value, int(line->pnum), address...);
    case 256: return Scr_putval(line->ival, int(line->pnum), address...);
    case 512: return Scr_putfval(line->fval, int(line->pnum), address...);
    default: return AOK;
  }
}
// A listed entry's write: the database's refusal (or an entry the list does not hold) is reported.
int listed_outcome(int rc) { return rc == AOK || rc == AOKDON ? 0 : rc; }
bool entry_listed(int n) { return n >= 1 && n - 1 < get_or_0(Db_getval(list_count)); }
bool node_ok(int node) { return node >= 1 && node <= 162; }
}  // namespace

// ---- Alarm entries of the work list -----------------------------------------------------------------
// Writes field pnum of entry n = over and applies the entry. A limit of a ppm sensor's above/below
// alarm (and of the kinds 126, 179, 180, 182) is entered in tenths.
void Line_put_alarm_setting(Line_record* line) {
  const int n = line->over;
  const int point = get_or_0(Db_getval(list_bpindex, n));
  const int unit = point ? Db_get_units(nullptr, anlg_current_value, BPINDEX, point) & 0xFF : 0;
  switch (line->pnum) {
    case list_enable:
    case list_time_unit:
    case list_time_count:
    case list_sched_on:
    case list_sched_off:
    case list_sched_days:
    case list_cycles:
      Scr_putval(line->ival, int(line->pnum), n);
      break;
    case list_action:
      if (line->ival <= Action_max) Scr_putval(line->ival, list_action, n);
      break;
    case list_setpoint: {
      const int k = get_or_0(Db_getval(list_lkup, n));
      const bool tenths = k == 126 || k == 179 || k == 180 || k == 182 ||
                          ((k == 73 || k == 74 || k == 254) && unit == Unit_ppm);
      Scr_putfval(tenths ? line->ival / 10.0 : line->fval, list_setpoint, n);
      break;
    }
    default:
      break;
  }
  apply_entry(line, n);
}
// The alarm type of a point entry: the type within the point kind, and the kind code = the type
// plus 73 plus the offset of the point kind (digital input 9, relay output 6, sensor 0, variable
// output 2).
// A type the point kind does not have (digital points 0 to 2, analog points 0 and 1) would name
// another kind's alarm: refused, as is an entry of no point kind.
void Line_put_alarm_type(Line_record* line) {
  static constexpr int offsets[4] = {9, 6, 0, 2}, types[4] = {3, 3, 2, 2};
  const int kind = get_or_0(Db_getval(list_nodetype, 1));
  if (kind < 0 || kind > 3 || line->ival < 0 || line->ival >= types[kind]) {
    Line_set_result(line, VAL);
    return;
  }
  const int n = line->over;
  Scr_putval(line->ival + offsets[kind] + 73, list_lkup, n);
  Scr_putval(line->ival, list_level, n);
  Line_put_alarm_setting(line);
}
void Line_put_listed_point_value(Line_record* line) {
  const int n = line->over;
  if (!entry_listed(n)) {
    Line_set_result(line, VAL);
    return;
  }
  Line_set_result(line, listed_outcome(put_by_class(line, BPINDEX, int(get_or_0(Db_getval(list_bpindex, n))))));
}
void Line_put_listed_args_value(Line_record* line) {
  const int n = line->over;
  if (!entry_listed(n)) {
    Line_set_result(line, VAL);
    return;
  }
  const int a = get_or_0(Db_getval(list_arg1, n)), b = get_or_0(Db_getval(list_arg2, n)),
            c = get_or_0(Db_getval(list_arg3, n));
  Line_set_result(line, listed_outcome(put_by_class(line, a, b, c)));
}

// ---- Alarm tables of networked generic nodes ----------------------------------------------------------
// Shows (into the first free slot) or hides device alarm j = over of the context's node.
void Line_toggle_node_alarm(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL), j = line->over;
  if (!node_ok(node)) return;
  int free_slot = 0;
  for (int i = 1; i <= Node_alarm_slots; ++i) {
    const int32_t shown = get_or_0(Db_getval(octl_generic_alarm_list, node, i));
    if (shown == j) {
      Scr_putval(0, octl_generic_alarm_list, node, i);
      Scr_putval(0, almg_generic_vq2, node, i);
      return;
    }
    if (shown == 0 && free_slot == 0) free_slot = i;
  }
  if (free_slot == 0) {
    // Nothing is written; the web client is told why, as the panel is.
    Show_message_phrase(FPH_Error_Max_device_alarms_reache);
    Line_set_result(line, VAL);
    Line_set_notice(line, 1, Get_phrase(FPH_Error_Max_device_alarms_reache));
    return;
  }
  Scr_putval(j, octl_generic_alarm_list, node, free_slot);
}
void Line_hide_node_alarms(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  if (!node_ok(node)) return;
  for (int i = 1; i <= Node_alarm_slots; ++i) {
    Scr_putval(0, octl_generic_alarm_list, node, i);
    Scr_putval(0, almg_generic_vq2, node, i);
  }
}
void Line_default_node_alarms(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  if (!node_ok(node)) return;
  for (int i = 1; i <= Node_alarm_slots; ++i) {
    Scr_putval(i, octl_generic_alarm_list, node, i);
    Scr_putval(ALARM_LEVEL_NORMAL, almg_generic_vq2, node, i);
  }
}

namespace {
// Every alarm level of the node to 0 ("Disabled"); false when the node has no device description.
bool disable_node_alarms(int node) {
  if (Node_device_slot(node) < 0) return false;
  for (int i = 1; i <= Node_alarm_slots; ++i) Scr_putval(0, almg_generic_vq2, node, i);
  return true;
}
// The audit notice of a change to the node's alarms (state 100 enable all, 101 disable all), named
// by the case reference for a case controller, else by the pack reference.
void node_alarms_notice(int node, int state) {
  const int slot = Node_device_slot(node);
  const int32_t category = slot >= 0 ? get_or_0(Db_getval(octl_generic_category, slot + 1, 1)) : 0;
  Show_node_service_notice((category & 1) ? rfgn_addr : rfgn_pack, node, 1, FPH_Alarms, state);
}
}  // namespace

void Line_disable_node_alarms(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  if (disable_node_alarms(node)) node_alarms_notice(node, 101);
}
// Level "Normal" and action 1 for each alarm of the node's device description.
void Line_enable_node_alarms(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  if (!disable_node_alarms(node)) return;
  const int slot = Node_device_slot(node);
  int count = dev_slots[slot].num_alarm;
  if (count > Node_alarm_slots) count = Node_alarm_slots;
  for (int i = 1; i <= count; ++i) {
    Scr_putval(ALARM_LEVEL_NORMAL, almg_generic_vq2, node, i);
    Scr_putval(1, almg_gn_action, node, i);
  }
  node_alarms_notice(node, 100);
}
void Line_put_node_alarm_level(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  if (Node_device_slot(node) < 0) return;
  const int s = Find_group_slot(line->over, node - 1);
  Scr_putval(line->ival == ALARM_LEVEL_DELETE ? 0 : line->ival, almg_generic_vq2, node, s + 1);
}
// The action of an active alarm is kept.
void Line_put_node_alarm_action(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  if (Node_device_slot(node) < 0 || line->ival > Action_max) return;
  const int s = Find_group_slot(line->over, node - 1) + 1;
  if (get_or_0(Db_getval(almg_gn_action, node, s)) == line->ival) return;
  if (get_or_0(Db_getval(almg_generic_vq2_stat, node, s)) == 1) return;
  Scr_putval(line->ival, almg_gn_action, node, s);
}

// ---- System alarm lines ------------------------------------------------------------------------------
void Line_put_test_alarm_action(Line_record* line) {
  if (line->ival == Db_getval(alms_test_alarm_action) || line->ival > Action_max) return;
  if (Db_getval(alms_test_alarm_stat) == 1) return;
  Line_put_value(line);
}
void Line_send_test_alarm(Line_record* line) {
  Scr_puts("SENDTESTALARM", dbsy_simple_global_command);
  Line_record_notice(line, FPH_Send_Test_Alarm, "");
}
void Line_clear_alarm_log(Line_record* line) {
  Send_alarm_glcmd(1);
  Line_record_notice(line, FPH_Clear_Alarm_Logs, "");
}
void Line_delete_alarm_config(Line_record* line) {
  Send_alarm_glcmd(5);
  Line_record_notice(line, FPH_Delete_Alarm_Configuration, "");
}

// ---- The work list of an object's alarm screen ---------------------------------------------------------
namespace {
// The node list of a networked object: its alarms come from the node's device description.
void node_work_list(int32_t* ctx, int dim1) {
  const int node = int(ctx[DK_OCTL]);
  Scr_putval(node, list_bpindex, 1);
  Scr_putval(0, list_count);
  Scr_putval(dim1, list_dim1);
  const int slot = node >= 1 ? Node_device_slot(node) : -1;
  if (slot < 0) return;
  ctx[DK_SECT] = 1;
  Scr_putval(dev_slots[slot].num_alarm, list_count);
}
void engine_work_list(int dim1) {
  Scr_putval(dim1, list_dim1);
  Alarm_auto_config();
}
}  // namespace

void Hook_alarm_work_list(int32_t* ctx) {
  if (!ctx) return;
  static constexpr int own_point_parm[4] = {mis_oi, mis_ro, mis_si, mis_vo};
  static constexpr int own_point_kind[4] = {DK_MISOI, DK_MISRO, DK_MISSI, DK_MISVO};
  const int kind = int(ctx[DK_CSCFG]);
  auto select = [&](int dk) { Mmi_select(dk, ctx[dk]); };
  switch (kind) {
    case 1:
      select(DK_RK);
      Scr_putval(5, list_class);
      engine_work_list(int(ctx[DK_RK]));
      break;
    case 2:
      select(DK_RK);
      Scr_putval(10, list_class);
      if (get_or_0(Db_getval(refr_type_of_rack, int(ctx[DK_RK]))) == 2) node_work_list(ctx, int(ctx[DK_RK]));
      else engine_work_list(int(ctx[DK_RK]));
      break;
    case 4: {
      for (int dk : {DK_RK, DK_SG, DK_CT, DK_CA}) select(dk);
      Scr_putval(9, list_class);
      const int sg = int(ctx[DK_SG]), ct = int(ctx[DK_CT]);
      if (get_or_0(Db_getval(rfct_type, sg, ct)) == 6) {
        Scr_putval(6, list_type, 1);
        node_work_list(ctx, int(ctx[DK_RK]));
      } else {
        Scr_putval(0, list_type, 1);
        Scr_putval(get_or_0(Db_getval(rfct_case_temp, sg, ct, int(ctx[DK_CA]))), list_bpindex, 1);
        engine_work_list(int(ctx[DK_RK]));
      }
      break;
    }
    case 5:
      select(DK_AH);
      Scr_putval(11, list_class);
      engine_work_list(int(ctx[DK_AH]));
      break;
    case 6: {
      Scr_putval(13, list_class);
      const int t = int(ctx[DK_NTYPE]);
      if (t >= 0 && t <= 3) {
        Scr_putval(get_or_0(Db_getval(own_point_parm[t], int(ctx[own_point_kind[t]]))), list_bpindex, 1);
        Scr_putval(t, list_nodetype, 1);
      }
      engine_work_list(0);
      break;
    }
    case 7:
      select(DK_LZ);
      Scr_putval(24, list_class);
      engine_work_list(int(ctx[DK_LZ]));
      break;
    case 9:
      select(DK_EM);
      Scr_putval(27, list_class);
      engine_work_list(int(ctx[DK_EM]));
      break;
    case 12:
      Scr_putval(23, list_class);
      engine_work_list(0);
      break;
    case 14:
    case 15:
    case 16:
    case 17: {
      static constexpr int ntype[4] = {1, 0, 2, 3};
      ctx[DK_NTYPE] = ntype[kind - 14];
      Scr_putval(13, list_class);
      Scr_putval(int(ctx[DK_BPIDX]), list_bpindex, 1);
      Scr_putval(int(ctx[DK_NTYPE]), list_nodetype, 1);
      engine_work_list(0);
      break;
    }
    case 18:
      select(DK_RFDRV);
      Scr_putval(26, list_class);
      node_work_list(ctx, int(ctx[DK_RFDRV]));
      break;
    case 21:
    case 22:
    case 23: {
      static constexpr int cls[3] = {3, 4, 8};
      select(DK_RK);
      Scr_putval(cls[kind - 21], list_class);
      engine_work_list(int(ctx[DK_RK]));
      break;
    }
    default:
      Scr_putval(12, list_class);
      engine_work_list(0);
      break;
  }
}
