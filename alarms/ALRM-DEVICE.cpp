// Alarm messages from networked devices: case controllers, compressor protection modules,
// rooftop and HVAC controllers, case units, lighting and generic nodes report bits or codes; only
// changes reach the log, and raises are dropped while the rack or case is in alarm override.
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"

// Turns device codes and bit fields into alarm numbers and passes them on by one of two routes.
// Status alarms go through Alarm_status_change, which logs only a change of state; alarms with a
// configuration slot go to Alarm_post_configured with a value. Where an override applies it holds
// back raises but lets returns through, so an alarm already in the log can still clear. While the
// hook is null no override timer counts as running, so the soft overrides have no effect.
bool (*Alarm_override_timer_hook)(int kind, int a, int b, int c) = nullptr;

namespace {

int Point_pnum(int point) { return Db_getval(boot_octl_pnum, BPINDEX, point); }
int Point_dim(int pnum, int point) { return Db_getval(pnum, BPINDEX, point); }
bool Override_timer_running(int kind, int a, int b, int c) {
  return Alarm_override_timer_hook && Alarm_override_timer_hook(kind, a, b, c);
}

bool Rack_override(int rack) {
  return rack >= 1 && Db_getval(refr_rack_alarm_override, rack) == 1 && Override_timer_running(0, rack, 0, 0);
}
// True for the soft override while its timer runs, or for the override input assigned to the case,
// which counts while it is on or while its own timer runs.
bool Case_override(int sg, int ct, int ca) {
  if (sg < 1 || ct < 1) return false;
  if (Db_getval(rfct_soft_alarm_override, sg, ct, ca) == 1 && Override_timer_running(1, sg, ct, ca)) return true;
  if (Db_getval(rfct_alarm_override_enabled, sg, ct) == 1) {
    const int in = Db_getval(rfct_alarm_override_oi_bpidx, sg, ct);
    if (in >= 1 && in <= 255) {
      if (Db_getval(digi_current_value, BPINDEX, in) != 0) return true;
      // Override timers exist for the first 162 inputs only; a higher input has none.
      if (in <= 162 && Db_getval(alma_override_timer, in) != int32_t(ALARM_TIMER_IDLE)) return true;
    }
  }
  return false;
}

}  // namespace

void Alarm_status_change(int n, int a, int b, int c, int bit) {
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d || Alarm_parm_get(d->level_pnum, a, b, c) == 0) return;
  // An alarm without a status parameter is taken as active when the log holds an active entry with
  // the same arguments.
  const int status = d->status_pnum ? Alarm_parm_get(d->status_pnum, a, b, c) : (Alarm_log_find_active(n, a, b, c) ? 1 : 0);
  if (bit && status == 1) return;
  if (!bit && status != 1) return;
  Alarm_log_numbered(n, a, b, c, bit ? 1 : 0);
}

void Alarm_case_node_code(int point, int code, int state) {
  if (point < 1 || point > 162 || Point_pnum(point) != rf16_addr) return;
  const int sg = Point_dim(boot_octl_dim1, point), ct = Point_dim(boot_octl_dim2, point),
            ca = Point_dim(boot_octl_dim3, point);
  if (state) {
    if (Rack_override(Rack_of_sctn_grp(sg)) || Case_override(sg, ct, ca)) return;
    const int reg = Db_getval(octl_regulator_status, BPINDEX, point);
    // In these four regulator states a raise of 105 is dropped, while its return still passes.
    if (code == 105 && (reg == 4 || reg == 5 || reg == 6 || reg == 17)) return;
  }
  int n = -1;
  switch (code) {
    case 104: n = 0; break;
    case 105: n = 1; break;
    case 100: n = 4; break;
    case 101: n = 2; break;
    case 102: n = 3; break;
    case 103: n = 5; break;
    default:
      // 106 to 111 become 6 to 11 and 113 to 118 become 12 to 17; 112 has no alarm and is ignored.
      if (code >= 106 && code <= 111) n = code - 100;
      else if (code >= 113 && code <= 118) n = code - 101;
  }
  if (n < 0) return;
  if (n <= 1) {
    const int slot = Alarm_parm_get(Alarm_def[n].level_pnum, point, 0, 0, ALARM_NO_SLOT);
    if (slot == ALARM_NO_SLOT || slot < 0 || slot >= ALARM_CFG_SLOTS) return;
    const int lvl = Db_getval(acfg_enable, slot + 1);
    if (lvl == 0 || lvl == 6) return;
    Alarm_post_configured(slot, int16_t(Alarm_get_tenths(octl_case_temp, BPINDEX, point)), 0, state);
    return;
  }
  Alarm_status_change(n, point, 0, 0, state ? 1 : 0);
}

void Alarm_rooftop_code(int point, int code, int state, int16_t value) {
  const int unit = Db_getval(octl_rtc_ah_num, BPINDEX, point);
  // Db_last_status belongs to the latest database call, so it has to be tested before the next
  // read.
  if (Db_last_status != AOK || unit == 0) return;
  if (code < 600 || code > 635) return;
  // 600 to 631 become 86 to 117. The last four codes are mapped one by one, because the same sum
  // would give 118 to 121, which Alarm_cpm_bits uses.
  int n = code - 514;
  if (code == 632) n = 126;
  else if (code == 633) n = 164;
  else if (code == 634) n = 162;
  else if (code == 635) n = 163;
  if (n < 86 || n > 164) return;
  const int slot = Alarm_parm_get(Alarm_def[n].level_pnum, unit, 0, 0, ALARM_NO_SLOT);
  Alarm_post_configured(slot, value, 15, state ? 1 : 0);
}

void Alarm_cpm_bits(int point, int bits) {
  if (point < 1 || point > 162 || Point_pnum(point) != rfcp_bitz) return;
  const bool rack_ovr = Rack_override(Rack_of_sctn_grp(Point_dim(boot_octl_dim1, point)));
  for (int k = 0; k < 8; k++) {
    // The top bit comes first, so 0x81 raises 118 and 125.
    const int bit = (bits >> (7 - k)) & 1;
    if (bit && rack_ovr) continue;
    Alarm_status_change(118 + k, point, 0, 0, bit);
  }
}

// Here the lowest bit comes first. Bits 0 and 1 are configured alarms and carry the reading in
// bytes 6 and 7, high byte first, so 1 and 44 mean 300; bits 2 to 6 are status alarms 157 to 161.
void Alarm_hvac_ct_bits(int point, int bits) {
  const int unit = Db_getval(hvac_ct_ah_num, BPINDEX, point);
  if (Db_last_status != AOK || unit == 0) return;
  uint8_t rec[64] = {};
  Db_geta(rec, hvac_ct_nvotemps, BPINDEX, point);
  const int16_t value = int16_t((rec[6] << 8) | rec[7]);
  for (int j = 0; j < 7; j++) {
    const int bit = (bits >> j) & 1;
    if (j < 2) {
      const int slot = Alarm_parm_get(Alarm_def[155 + j].level_pnum, unit, 0, 0, ALARM_NO_SLOT);
      if (slot != ALARM_NO_SLOT) Alarm_post_configured(slot, value, 21, bit);
    } else {
      Alarm_status_change(155 + j, unit, 0, 0, bit);
    }
  }
}

void Alarm_case_unit_bits(int point, int bits) {
  if (point < 1 || point > 162 || Point_pnum(point) != rfdc_addr) return;
  const bool rack_ovr = Rack_override(Rack_of_sctn_grp(Point_dim(boot_octl_dim1, point)));
  uint8_t rec[64] = {};
  Db_geta(rec, octl_dc_system_temps, BPINDEX, point);
  for (int j = 0; j < 4; j++) {
    const int bit = (bits >> j) & 1;
    if (bit && rack_ovr) continue;
    const int slot = Alarm_parm_get(Alarm_def[167 + j].level_pnum, point, 0, 0, ALARM_NO_SLOT);
    if (slot == ALARM_NO_SLOT) continue;
    // Only the first two bits have a reading in the record; the other two send the bit itself as
    // the value.
    int16_t value = int16_t(bit);
    if (j == 0) value = int16_t((rec[8] << 8) | rec[9]);
    if (j == 1) value = int16_t((rec[12] << 8) | rec[13]);
    Alarm_post_configured(slot, value, 22, bit);
  }
}

void Alarm_zone_bits(const uint8_t* bytes, int count) {
  const int zones = Db_getval(lite_num_of_zones);
  for (int z = 0; z < zones; z++) {
    // Zones past the bytes received keep their state. Zone 10 is z 9, found in the second byte at
    // bit 6.
    if (z / 8 >= count) break;
    const int bit = (bytes[z / 8] >> (7 - z % 8)) & 1;
    Alarm_status_change(191, z + 1, 0, 0, bit);
  }
}

// The alarm is identified by the place of the code in the node's list, not by the code: one found
// at index 4 is logged with argument 5. Unlisted codes are ignored.
void Alarm_generic_code(int node, int code, int state) {
  if (node < 1 || node > 162 || code == 0) return;
  if (Db_getval(octl_generic_file_idx, BPINDEX, node) == 0) return;
  // The node's list of device alarm codes (150 words).
  int k = -1;
  for (int i = 0; i < 150; i++)
    if (Db_getval(octl_generic_alarm_list, node, i + 1) == code) {
      k = i;
      break;
    }
  if (k < 0) return;
  if (state) {
    const int pn = Point_pnum(node);
    const int sg = Point_dim(boot_octl_dim1, node);
    if (pn == rfgn_addr) {
      if (Case_override(sg, Point_dim(boot_octl_dim2, node), Point_dim(boot_octl_dim3, node))) return;
      if (Rack_override(Rack_of_sctn_grp(sg))) return;
    } else if (pn == rfgn_pack || pn == rfgn_drive) {
      // For these two the first dimension is used as the rack directly, while rfgn_addr needs
      // Rack_of_sctn_grp to find it.
      if (Rack_override(sg)) return;
    }
  }
  Alarm_status_change(ALARM_GENERIC, node, k + 1, 0, state ? 1 : 0);
}
