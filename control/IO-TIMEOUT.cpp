// I/O communication time-outs: boards, networked nodes, RCO modules, points received from other
// controllers, calculated points and displays go offline (status 0) when their last message is
// older than their time-out; the RCO offline report with its repeat count; the up test of a node.
#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "kernel/KERN-TASK.h"

namespace {
constexpr int kModuleRecords = 268;
constexpr int kPointRecords = 768;
constexpr int kPointRecordSize = 8;
constexpr int kDisplays = 21;
constexpr int kDisplayNodeType = 17;
constexpr int kRcoKind = 20;
constexpr int kFlagModuleDown = 8;   // syst_flags bit 3

// Seconds since the last message, as the 32-bit difference of the seconds counter.
int64_t Age(int32_t now, int32_t last) { return int64_t(now) - int64_t(last); }

void Timeout_put_status(uint8_t v, int pnum, int i1, int i2) {
  if (Db_getval(pnum, i1, i2) != v) Gl_putval(v, pnum, i1, i2);
}

// Board and node records of the module list; true when some counted module is not up.
bool Check_modules(int32_t now) {
  const uint8_t* list = Db_storage(Db_pidx(dbsy_module_list));
  if (!list) return false;
  bool down = false;
  for (int i = 0; i < kModuleRecords; ++i) {
    const int kind = list[i * 3], node = list[i * 3 + 1], module = list[i * 3 + 2];
    if (node == 0) break;
    if (kind == kRcoKind) {
      const int32_t limit = Db_getval(syst_comm_timeout_rco);
      if (limit == 0) continue;
      if (Age(now, Db_getval(dbsy_last_msg_time_rco, node, module)) > limit)
        Rco_status_report(0, node, module, 0, 5);
    } else if (kind <= 16) {
      const int32_t limit =
          (kind == 4 && Db_getval(syst_vqc16x_flash_in_progress)) ? 0 : Db_getval(syst_comm_timeout_std, kind + 1);
      if (limit == 0) continue;
      if (Age(now, Db_getval(dbsy_last_msg_time, kind + 1, node)) > limit)
        Timeout_put_status(0, dbsy_node_status, kind + 1, node);
    }
    if (!Node_is_up(kind, node - 1, module - 1)) down = true;
  }
  return down;
}

void Cal_offline(int c) {
  if (c >= 1 && c <= CALC_POINTS && Db_getval(dbsy_point_status_cal, c) != 0) Gl_putval(0, dbsy_point_status_cal, c);
}

// Received points and calculated points of the point list. A record is {kind, effective kind,
// index, broadcast setting, address, module, point, calculation node}; for calculated points the
// point byte is the calculated-point number. The list ends at the first cleared record (no index
// and no point): networked points carry no point number, so a point byte of 0 alone does not end
// it, or the calculated points listed after them would never time out.
void Check_points(int32_t now) {
  const uint8_t* list = Db_storage(Db_pidx(dbsy_point_list));
  if (!list) return;
  for (int i = 0; i < kPointRecords; ++i) {
    const uint8_t* r = list + i * kPointRecordSize;
    const int index = r[2], c = r[6];
    if (index == 0 && c == 0) break;
    const bool local = r[4] == 0;
    if (r[3] == 2) {
      const int32_t limit = Db_getval(syst_comm_timeout_rcv);
      if (limit == 0) continue;
      if (index != 0) {
        const int cls = r[0] < NUM_BP_KINDS ? Bp_kind[r[0]].bp_class : -1;
        if (cls != BPC_ANLG && cls != BPC_DIGI) continue;
        const int row = cls == BPC_ANLG ? 1 : 2;
        if (Age(now, Db_getval(dbsy_last_msg_time_rcv, row, index)) > limit) {
          Timeout_put_status(0, dbsy_point_status_rcv, row, index);
          if (local) Cal_offline(c);
        }
      } else if (local && c >= 1 && c <= CALC_POINTS) {
        if (Age(now, Db_getval(dbsy_last_msg_time_cal, c)) > limit) Cal_offline(c);
      }
    } else if (local && c >= 1 && c <= CALC_POINTS) {
      const int32_t limit = Db_getval(syst_comm_timeout_cal);
      if (limit == 0) continue;
      if (Age(now, Db_getval(dbsy_last_msg_time_cal, c)) <= limit) continue;
      const bool enabled = Db_getval(alms_cal_comm_error, c) != 0;
      const bool active = Db_getval(alms_cal_comm_error_stat, c) == 1;
      const bool online = Db_getval(dbsy_point_status_cal, c) == 1;
      if (online && enabled && active)
        Alarm_post(184, c, 0, 0, 0);
      else if (!online && enabled && !active)
        Alarm_post(184, c, 0, 0, 1);
    }
  }
}

void Check_displays(int32_t now) {
  if (!Db_getval(syst_allow_co2_display)) return;
  const int32_t limit = Db_getval(syst_comm_timeout_std, kDisplayNodeType);
  if (limit == 0) return;
  for (int d = 1; d <= kDisplays; ++d) {
    const int a = Db_getval(disp_addr, d);
    if (a == 0) continue;
    if (Age(now, Db_getval(dbsy_last_msg_time, kDisplayNodeType, a)) > limit)
      Timeout_put_status(0, dbsy_node_status, kDisplayNodeType, a);
  }
}
}  // namespace

int Rco_status_report(int value, int node, int module, int forced, int n) {
  if (forced) {
    Debug_printf("Force RCO %d nd:%d md:%d x:%d n:%d\n", value, node, module, forced, n);
    Gl_putval(value, dbsy_node_status_rco, node, module);
    return value;
  }
  if (value == 0) {
    const int32_t count = Db_getval(dbsy_node_status_rco_count, node, module);
    if (count < Db_getval(dbsy_node_status_rco_alm_trig)) {
      Db_putval(count + 1, dbsy_node_status_rco_count, node, module);
      return 1;
    }
    Db_putval(0, dbsy_node_status_rco_count, node, module);
    Timeout_put_status(0, dbsy_node_status_rco, node, module);
    return 0;
  }
  Db_putval(0, dbsy_node_status_rco_count, node, module);
  Timeout_put_status(1, dbsy_node_status_rco, node, module);
  return 1;
}

bool Node_is_up(int kind, int node_index, int module_index) {
  int32_t s = 0;
  if (kind == kRcoKind)
    s = Db_getval(dbsy_node_status_rco, node_index + 1, module_index + 1);
  else if (kind == 21 || kind == 22)
    return false;
  else
    s = Db_getval(dbsy_node_status, kind + 1, node_index + 1);
  return s != 0 && s != 2;
}

void Io_point_timeout_check() {
  if (Db_getval(syst_io_network_status) != 0xFF) return;
  const int32_t now = Db_getval(syst_current_on_sec);
  const bool down = Check_modules(now);
  const int32_t flags = Db_getval(syst_flags);
  const int32_t next = down ? (flags | kFlagModuleDown) : (flags & ~kFlagModuleDown);
  if (next != flags) Gl_putval(next, syst_flags);
  Check_points(now);
  Check_displays(now);
}
