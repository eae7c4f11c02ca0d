// Board-point alarm state: whether the alarm log lists an alarm about a board point (1), and
// whether that alarm was acknowledged (5); 0 when none does.
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "devices/DEVICES.h"

namespace {
// Field pidx (a parameter index) of log entry s (0-based), read from its storage directly: the
// log's fields are plain whole numbers, and a point list asks the state of each of its points.
int Log_raw_get(int pidx, int s) { return Db_raw_get(pidx, s); }

// The device alarm list that counts for a generic device with use lists: the section list of
// its description when it lists its alarms per section (evaporator flag), else the general list.
struct Alarm_list {
  const uint16_t* numbers = nullptr;
  int count = 0;   // 0: no list to test
};

// Whether the entry's device alarm (its position alog_arg2 in the node's table) is one of the
// list's alarm numbers: at most 30 of them, numbers above 500 passed over.
bool In_list(const Alarm_list& list, int node, int position) {
  const int count = list.count > 30 ? 30 : list.count;
  for (int i = 0; i < count; i++) {
    const int number = list.numbers[i];
    if (number > 500) continue;
    for (int j = 1; j <= 150; j++)
      if (Db_getval(octl_generic_alarm_list, node, j) == number) {
        if (j == position) return true;
        break;
      }
  }
  return false;
}

// 1: the entry is about the point; 0: it is not; -1: the entry is the device's but its alarm is
// not in the list that counts (the answer is 0 at once).
int About_point(const Bdpt* bp, int s, const Alarm_list* list) {
  static const int lookup = Db_pidx(alog_lookup), arg1 = Db_pidx(alog_arg1), arg2 = Db_pidx(alog_arg2),
                   config = Db_pidx(alog_config_index);
  const int n = Log_raw_get(lookup, s);
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return 0;
  const int a1 = Log_raw_get(arg1, s), a2 = Log_raw_get(arg2, s);
  if (d->check == 13) return bp->kind == 4 && bp->bpidx == a1;
  if (d->point_kind == 16) {
    const int node = n == 246 ? Db_checkbp(rfgn_pack, a1) : a1;
    if (bp->kind != 16 || bp->bpidx != node) return 0;
    if (list) return In_list(*list, node, a2) ? 1 : -1;
    return 1;
  }
  if (d->point_kind == 7 || d->point_kind == 9 || d->point_kind == 10 || d->point_kind == 11 || d->point_kind == 13)
    return bp->kind == d->point_kind && bp->bpidx == a1;
  if (d->cls == 12) {
    switch (n) {
      case 71: return bp->kind == 2 && bp->bpidx == a1;
      case 69: return bp->kind == a1 - 1 && bp->addr == a2 && bp->module == 0;
      case 166: return bp->addr == a1 && bp->module == a2;
      case 183: return Bdpt_kind_class(bp->kind) == a1 - 1 && bp->bpidx == a2;
      case 184: return bp->addr == 0 && bp->module == 0 && bp->point == a1;
      default: return false;
    }
  }
  if (d->status_pnum != 0) return false;
  const int cfg = Log_raw_get(config, s);
  if (cfg < 0 || cfg >= ALARM_CFG_SLOTS) return false;
  return bp->kind == Db_getval(acfg_node_type, cfg + 1) && bp->bpidx == Db_getval(acfg_bpindex, cfg + 1);
}

// ---- Index of the log by point kind ----------------------------------------------------------------
// Which entries can be about a point of a kind follows from the entry's own fields (its alarm
// number and first argument) for most alarms; alarms located by address or by their configuration
// slot can be about a point of any kind. The index lists, per kind 0..16, the entries that count
// (written, and not an alarm that returned to normal and was reset when acknowledged or when its
// action is 12 or above) and can be about a point of that kind, in log order. It is rebuilt when
// the stored fields it was made from change, compared byte for byte with a copy kept beside it:
// the log is written from many places (alarm task, acknowledges, clears, tests), and a copy
// compare costs a few kilobytes of memory reads instead of 250 entries' tests per point.
constexpr int Max_kind = 16, Any_kind = 255, No_kind = 254;
constexpr int Index_fields = 7;
const int index_parms[Index_fields] = {alog_secs_tripped, alog_status,  alog_secs_man_cleared, alog_acknowledge,
                                       alog_action,       alog_lookup, alog_arg1};
constexpr int Index_copy_size = ALARM_LOG_SIZE * (4 + 1 + 4 + 2 + 1 + 1 + 1);

struct Log_index {
  bool built = false;
  uint8_t copy[Index_copy_size];
  bool counts[ALARM_LOG_SIZE];
  bool acked[ALARM_LOG_SIZE];
  uint8_t of_kind[Max_kind + 1][ALARM_LOG_SIZE];
  int kind_count[Max_kind + 1];
};

// The kind of point entry s can be about: a kind 0..16, Any_kind, or No_kind (about no point).
int Entry_kind(int s) {
  const int n = Db_raw_get(Db_pidx(alog_lookup), s);
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return No_kind;
  if (d->check == 13) return 4;
  if (d->point_kind == 16) return 16;
  if (d->point_kind == 7 || d->point_kind == 9 || d->point_kind == 10 || d->point_kind == 11 || d->point_kind == 13)
    return d->point_kind;
  if (d->cls == 12) {
    const int a1 = Db_raw_get(Db_pidx(alog_arg1), s);
    switch (n) {
      case 71: return 2;
      case 69: return a1 >= 1 && a1 - 1 <= Max_kind ? a1 - 1 : No_kind;
      case 166: case 183: case 184: return Any_kind;
      default: return No_kind;
    }
  }
  return d->status_pnum != 0 ? No_kind : Any_kind;
}

// Copies the stored fields the index is made from; true when they differ from the copy held.
bool Copy_changed(uint8_t* copy) {
  bool changed = false;
  size_t at = 0;
  for (int f = 0; f < Index_fields; f++) {
    const int pidx = Db_pidx(index_parms[f]);
    const size_t size = size_t(ALARM_LOG_SIZE) * Parm_defs[pidx].elem_size;
    const uint8_t* stored = Db_storage(pidx);
    if (at + size > Index_copy_size) return true;  // a field wider than planned: never trust the copy
    if (std::memcmp(copy + at, stored, size) != 0) {
      std::memcpy(copy + at, stored, size);
      changed = true;
    }
    at += size;
  }
  return changed;
}

const Log_index& Current_index() {
  static thread_local Log_index ix;
  if (!Copy_changed(ix.copy) && ix.built) return ix;
  static const int tripped = Db_pidx(alog_secs_tripped), status = Db_pidx(alog_status),
                   cleared = Db_pidx(alog_secs_man_cleared), acknowledged = Db_pidx(alog_acknowledge),
                   action = Db_pidx(alog_action);
  for (int k = 0; k <= Max_kind; k++) ix.kind_count[k] = 0;
  for (int s = 0; s < ALARM_LOG_SIZE; s++) {
    const bool active = Db_raw_get(status, s) == 1;
    const bool reset = Db_raw_get(cleared, s) != 0;
    ix.acked[s] = Db_raw_get(acknowledged, s) != 0;
    ix.counts[s] = Db_raw_get(tripped, s) != 0 && !(!active && reset && (Db_raw_get(action, s) >= 12 || ix.acked[s]));
    if (!ix.counts[s]) continue;
    const int kind = Entry_kind(s);
    for (int k = 0; k <= Max_kind; k++)
      if (kind == k || kind == Any_kind) ix.of_kind[k][ix.kind_count[k]++] = uint8_t(s);
  }
  ix.built = true;
  return ix;
}
}  // namespace

int Bdpt_device_status(const Bdpt* bp, int field, int use_lists) {
  if (!bp) return 0;
  bool evaporator = false;
  int section = 0;
  if (field >= 0) {
    if (bp->bpidx == 0) return 0;
    const int f = Db_getval(octl_generic_file_idx, BPINDEX, int(bp->bpidx));
    if (f < 1 || f > DEV_SLOTS || !dev_slots[f - 1].installed) return 0;
    evaporator = (Db_getval(octl_generic_category, f, 1) & 1) != 0;
    if (field >= 21 && field <= 28) section = (field - 21) % 4;
  }
  Alarm_list list;
  if (use_lists) {
    const int f = Db_getval(octl_generic_file_idx, BPINDEX, int(bp->bpidx));
    if (f >= 1 && f <= DEV_SLOTS) {
      const Device_slot& slot = dev_slots[f - 1];
      if (evaporator) {
        list.numbers = slot.sp.fex_case_alm_list[section];
        list.count = slot.sp.fex_case_alm_count[section];
      } else {
        list.numbers = slot.fex_alm_list;
        list.count = slot.fex_alm_count;
      }
    }
  }
  // Control steps and point lists ask this for every point of the site: only the entries the
  // index lists for the point's kind are tested, in log order.
  const Log_index& ix = Current_index();
  if (bp->kind > Max_kind) {
    for (int s = 0; s < ALARM_LOG_SIZE; s++) {
      if (!ix.counts[s]) continue;
      const int about = About_point(bp, s, use_lists ? &list : nullptr);
      if (about < 0) return 0;
      if (about > 0) return ix.acked[s] ? 5 : 1;
    }
    return 0;
  }
  const uint8_t* entries = ix.of_kind[bp->kind];
  for (int i = 0; i < ix.kind_count[bp->kind]; i++) {
    const int s = entries[i];
    const int about = About_point(bp, s, use_lists ? &list : nullptr);
    if (about < 0) return 0;
    if (about > 0) return ix.acked[s] ? 5 : 1;
  }
  return 0;
}

int Bdpt_device_ok(const Bdpt* bp) { return Bdpt_device_status(bp, -1, 0); }
