// History for the front end: the data points that log a point, with their names, and the samples of
// one data point over a time range at a chosen interval.
#include <cstdio>
#include <cstring>

#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "remote/FEX-INT.h"
#include "remote/REMOTE.h"

namespace {
// Data points are walked from 0 to 599, while the front end and the hist_ldp parameters number
// them from 1; that is why each read here adds 1 to d.
constexpr int kLdps = 600;
// Seconds per interval code. Entry 0 is a zero period and would make the sample count divide by
// zero, so codes pass through Code_in_range before they index this table.
constexpr uint32_t kPeriods[12] = {0, 5, 30, 60, 120, 600, 1800, 3600, 10800, 21600, 43200, 86400};

// Codes outside 1 to 11 become 5, ten minutes, so the caller gets a period that is not zero.
int Code_in_range(int code) { return code >= 1 && code <= 11 ? code : 5; }

// Calls fn(d) for the defined data points (0-based) in order, until fn answers false or
// hist_num_of_ldps defined points have been visited.
template <typename Fn>
void Walk_ldps(Fn fn) {
  // Numbers may have gaps, so the count limits defined points and not positions: with a count of 2
  // and points 0 and 7 defined, the walk passes the empty ones and ends after 7.
  const int count = Fex_val(hist_num_of_ldps);
  int seen = 0;
  for (int d = 0; d < kLdps && seen < count; d++) {
    if (Fex_val(hist_ldp_create_time, d + 1) == 0) continue;
    seen++;
    if (!fn(d)) return;
  }
}

int Arg(int d, int j) { return Fex_val(hist_ldp_param_args, d + 1, j); }

// The logged element of data point d: parameter and three indexes.
void Logged_element(int d, int* pnum, int idx[3]) {
  // Node type 0xFF logs a parameter directly, with its indexes in arguments 1 to 3. For other
  // types argument 1 is a board-point index, and the boot lists tell which element that point is
  // assigned to.
  const int nt = Fex_val(hist_ldp_node_type, d + 1);
  const int p = Arg(d, 1);
  if (nt == 0xFF) {
    *pnum = Fex_val(hist_ldp_param_num, d + 1);
    for (int j = 0; j < 3; j++) idx[j] = Arg(d, j + 1);
    return;
  }
  int base_pnum, base_dim;
  if (nt == 0 || nt == 1) base_pnum = boot_digi_pnum, base_dim = boot_digi_dim1;
  else if (nt == 2 || nt == 3) base_pnum = boot_anlg_pnum, base_dim = boot_anlg_dim1;
  else base_pnum = boot_octl_pnum, base_dim = boot_octl_dim1;
  *pnum = Fex_pval(base_pnum, p);
  // Relies on the three dimension parameters of each list having consecutive numbers.
  for (int j = 0; j < 3; j++) idx[j] = Fex_pval(base_dim + j, p);
  // These controllers log a parameter of their own, so it replaces the one from the boot list,
  // while the indexes still come from the point's assignment.
  if (nt == 4 || nt == 11 || nt == 13) *pnum = Fex_val(hist_ldp_param_num, d + 1);
}

// Whether data point d logs an element of the related-point list of node type n that belongs to the
// circuit case kept in FEXdims.
bool Fex_point_list(int d, int n) {
  static constexpr int kCase[] = {rfct_case_temp, rfct_temp_cntl, rfct_defr, rfct_fan_cntl, rfct_target_temp,
                                  rfct_dual_temp, rfct_box_door, rfct_shutdown_circ, rfct_antisweat,
                                  rfct_anlg_defr_term, rfct_digi_defr_term, rfsc_temp, rfsc_outp,
                                  rfct_pump_out_valve, rfct_equalize_valve};
  static constexpr int kCaseCtl[] = {octl_case_temp, octl_target_temp, octl_regulator_status, octl_valve_od,
                                     octl_hist_defrost_temp, octl_hist_gas_temp, octl_hist_liq_temp,
                                     octl_hist_super_heat, octl_hist_super_heat_ref};
  static constexpr int kDm[] = {octl_dm_current_value, octl_dm_current_value};
  static constexpr int kDc[] = {octl_dc_system_temps, octl_dc_status, octl_dc_input_val1, octl_dc_input_val2};
  const int* list;
  int len;
  if (n == 1 || n == 2) list = kCase, len = int(std::size(kCase));
  else if (n == 4) list = kCaseCtl, len = int(std::size(kCaseCtl));
  else if (n == 11) list = kDm, len = int(std::size(kDm));
  else if (n == 13) list = kDc, len = int(std::size(kDc));
  else return false;
  int pnum, idx[3];
  Logged_element(d, &pnum, idx);
  // k is the number of leading indexes that must agree with FEXdims: 1 compares the group, 2 adds
  // the circuit, 3 adds the case. With another k nothing matches.
  int k = Db_text(11, pnum);
  int first_ref = FEXdims[DK_SG];
  // The target temperature is compared by group and circuit only, so the case does not matter for
  // it.
  if (pnum == rfct_target_temp) k = 2;
  // These two parameters count for list 2 only and are compared with DK_SC in place of DK_SG.
  // Fex_hist_cfg asks for list 1, so it gets false for them.
  if (pnum == rfsc_temp || pnum == rfsc_outp) {
    if (n != 2) return false;
    k = 1;
    first_ref = FEXdims[DK_SC];
  }
  for (int i = 0; i < len; i++) {
    if (list[i] != pnum) continue;
    if (k == 1 && idx[0] == first_ref) return true;
    if (k == 2 && idx[0] == first_ref && idx[1] == FEXdims[DK_CT]) return true;
    if (k == 3 && idx[0] == first_ref && idx[1] == FEXdims[DK_CT] && idx[2] == FEXdims[DK_CA]) return true;
  }
  return false;
}
}  // namespace

int Fex_hist_cfg(Fex_req& r) {
  if (r.len != 8) {
    Debug_printf("FEX_HIST_CFG length wrong: %d\n", r.len);
    return 0;
  }
  uint8_t* d = r.data;
  const int t = d[1];
  Bdpt bp;
  if (!Fex_addressed_point(r, &bp)) return 0;
  if (Fex_val(hist_num_of_ldps) == 0) return 1;
  // The option must be read before byte 7 is reused as the entry count of the reply.
  const int option = d[7];
  d[7] = 0;
  std::memset(d + 8, 0, size_t(518 - FEX_HEADER - 8));
  int pos = 8, count = 0;
  // Appends the entry of data point dp; false when it does not fit the reply.
  auto add = [&](int dp) {
    char name[64] = {};
    uint8_t key[3] = {uint8_t(Arg(dp, 1)), uint8_t(Arg(dp, 2)), uint8_t(Arg(dp, 3))};
    Format_datapoint_name(name, Fex_val(hist_ldp_node_type, dp + 1), Fex_val(hist_ldp_param_num, dp + 1), key);
    const int n = int(std::strlen(name));
    // Tested before anything is written, so a refused entry leaves pos and the count as they were.
    // An entry is a two-byte number, three type bytes and the name with its NUL: a 10-character
    // name takes 16 bytes.
    if (pos + 5 + n + 1 > FEX_DATA_MAX) return false;
    Put16(d + pos, uint32_t(dp + 1));
    d[pos + 2] = uint8_t(Fex_val(hist_ldp_node_type, dp + 1));
    d[pos + 3] = uint8_t(Fex_val(hist_ldp_data_type, dp + 1));
    d[pos + 4] = uint8_t(Fex_val(hist_ldp_param_type, dp + 1));
    std::memcpy(d + pos + 5, name, size_t(n) + 1);
    pos += 5 + n + 1;
    // Updated with each entry, so the count in the reply is right wherever a walk stops.
    d[7] = uint8_t(++count);
    return true;
  };
  const int nt = bp.kind;
  auto logs_point = [&](int dp) { return Fex_val(hist_ldp_node_type, dp + 1) == nt && Arg(dp, 1) == bp.bpidx; };
  switch (nt) {
    case 0: case 1: case 3:
      // The comma expression answers false after the first match, so at most one data point is
      // reported, even when it does not fit.
      Walk_ldps([&](int dp) { return logs_point(dp) ? (add(dp), false) : true; });
      break;
    case 2: {
      int own = -1;
      Walk_ldps([&](int dp) {
        if (!logs_point(dp) || Fex_val(hist_ldp_param_num, dp + 1) != anlg_current_value) return true;
        own = dp;
        return false;
      });
      if (own < 0) break;
      // Fex_point_list compares against this shared state, so the sensor's group, circuit and case
      // must be stored before the second walk.
      FEXdims[DK_SG] = Fex_pval(boot_anlg_dim1, bp.bpidx);
      FEXdims[DK_CT] = Fex_pval(boot_anlg_dim2, bp.bpidx);
      FEXdims[DK_CA] = Fex_pval(boot_anlg_dim3, bp.bpidx);
      if (!add(own) || option == 0) break;
      Walk_ldps([&](int dp) {
        const int t2 = Fex_val(hist_ldp_node_type, dp + 1);
        // The sensor's own data point is already the first entry and is left out here. The walk
        // ends at eight entries or at the first that does not fit.
        if (dp != own && (t2 <= 3 || t2 == 0xFF) && Fex_point_list(dp, 1) && !add(dp)) return false;
        return count < 8;
      });
      break;
    }
    case 4: case 5: case 10: case 11: case 12: case 13:
      Walk_ldps([&](int dp) { return !(logs_point(dp) && !add(dp)) && count < 8; });
      break;
    case 16: {
      const int slot = Fex_slot_of(bp.bpidx);
      if (slot < 0 || !Fex_slot_installed(slot) || t < 1 || t > 4) break;
      int q;
      // Option 0 takes item 15 for t = 1 and item 101 for t = 2 to 4; other options take items 105
      // to 108 for t = 1 to 4.
      if (option == 0) q = Dev_specific_item(slot, t == 1 ? 15 : 101);
      else q = Dev_specific_item(slot, 104 + t);
      if (q < 1 || q > 300) break;
      Walk_ldps([&](int dp) {
        // The parameter number is split over arguments 2 and 3, high byte first: 1 and 44 make
        // 300. Several data points may match, and there is no limit of eight here.
        if (logs_point(dp) && (Arg(dp, 2) << 8 | Arg(dp, 3)) == q && !add(dp)) return false;
        return true;
      });
      break;
    }
    default: break;
  }
  return count ? pos : 0;
}

int Fex_history_samples(uint8_t* frame, int n) {
  uint8_t* d = frame + FEX_HEADER;
  int code = Code_in_range(d[8]);
  uint32_t P = kPeriods[code];
  const uint32_t T1 = Get32(d + 10);
  uint32_t T2 = Get32(d + 14);
  // Both ends count as samples, hence the 1. The subtraction is unsigned, so an end before the
  // start gives a huge count here; the T2 < T1 test below refuses that range.
  uint32_t N = (T2 - T1) / P + 1;
  const int type = Fex_val(hist_ldp_data_type, n + 1);
  const int width = type == 0 ? 1 : type <= 3 ? 2 : 4;
  // Four-byte samples get a coarser interval until at most 97 remain or code 6 is reached. One day
  // at code 4 (120 s) is 721 samples, at code 5 it is 145, at code 6 it is 49.
  while (type > 3 && code < 6 && N > 97) {
    P = kPeriods[++code];
    N = (T2 - T1) / P + 1;
  }
  Clock_rec now_rec{};
  Win_read_clock(&now_rec);
  uint32_t now = Clock_to_secs(&now_rec) - 5;
  // Puts the latest time on the grid that starts at T1, so a shortened range still ends on a whole
  // interval. With P = 600, T1 = 1300 and now = 10000 this gives 9700, which is 14 intervals after
  // T1.
  now = now - now % P + T1 % P;
  if (T1 > now) return 3;
  if (T2 > now) T2 = now;
  // 145 is also the size of vals below, so the two must change together.
  if (T2 < T1 || (T2 - T1) / P + 1 > 145) return 5;
  N = (T2 - T1) / P + 1;
  // Clears the request's own fields, so code, T1 and T2 must already be in locals.
  std::memset(d + 8, 0, 512);
  d[8] = uint8_t(code);
  d[9] = uint8_t(code);
  Put32(d + 10, T1);
  Put32(d + 14, T2);
  d[18] = uint8_t(N);
  d[19] = uint8_t(type);
  int32_t vals[145];
  const int got = Hist_collect_samples(vals, int(N), n + 1, code, T1, T2);
  int pos = 20;
  for (int i = 0; i < int(N) && pos + width <= 492; i++) {
    // Samples that were not collected, and values at or below -2000000000, are sent as 0.
    const int32_t v = i < got && vals[i] > -2000000000 ? vals[i] : 0;
    for (int b = 0; b < width; b++) d[pos + b] = uint8_t(uint32_t(v) >> (8 * b));
    pos += width;
  }
  return pos;
}

int Fex_samples(Fex_req& r) {
  if (r.len != 18) {
    Debug_printf("FEX_SAMPLES length wrong: %d\n", r.len);
    return 0;
  }
  r.node = r.data[2];
  if (r.data[2] != this_unit_addr) return 1;
  // The request numbers data points from 1; number 0 becomes -1 and ends in the error text below.
  const int i = int(Get16(r.data + 3)) - 1;
  if (Fex_val(hist_num_of_ldps) != 0 && i >= 0 && i < kLdps) return Fex_history_samples(r.frame, i);
  // A service event: into the View Output text of the service console.
  char text[40];
  std::snprintf(text, sizeof text, "FEX_SAMPLES BAD:%d\n", i);
  if (Remote_shell.view_output_print) Remote_shell.view_output_print(text);
  return 2;
}
