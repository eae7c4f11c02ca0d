// HIST-OCTL.cpp -- the history temperatures of the older networked case controllers (kind 16X):
// each is asked in turn, spread over the scan time, for five values that its data points sample.
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

namespace {
int poll_cursor = 1;
constexpr int kPoints16x = 99;
}

void Hist_request_remote_temps(int point) {
  static const uint8_t codes[5] = {20, 21, 24, 22, 140};
  Send_octl_long(uint16_t(this_74_addr * 256 + point), codes, 5, uint16_t(this_74_addr * 256 + HIST), 0);
}

void Hist_poll_remote_points() {
  if (Hist_raw(hist_num_of_ldps) == 0 || Hist_raw(hist_state) != 5) return;
  if (Db_getval(syst_io_network_status) != 255) return;
  int scan = Hist_raw(hist_scc_scan_time);
  if (scan < 1) scan = 1;
  const int steps = scan * 60 / 5;
  int slice = kPoints16x / steps;
  if (slice < 1) slice = 1;
  int lo, hi;
  if (poll_cursor > kPoints16x) {
    poll_cursor = 1;
    lo = 1;
    hi = slice;
  } else {
    lo = poll_cursor;
    hi = poll_cursor + slice - 1;
    if (hi > slice * (steps - 1)) hi = kPoints16x;
  }
  if (hi > kPoints16x) hi = kPoints16x;
  for (int p = lo; p <= hi; p++) {
    Bdpt bp;
    Bdpt_from_index(&bp, 4, p);
    if (bp.bpidx == 0) continue;
    if (Db_getval(octl_hist_data_request_needed, BPINDEX, p) && Db_getval(octl_vqc164_ver, BPINDEX, p) == 0)
      Hist_request_remote_temps(p);
  }
  poll_cursor = hi + 1;
}

void Hist_put_octl_temps(int node, const uint8_t* data, int len) {
  static const int params[5] = {4685, 4686, 4687, 4688, 4689};
  for (int k = 0; k < 5 && (k + 1) * 5 <= len; k++) {
    float v;
    std::memcpy(&v, data + k * 5 + 1, 4);
    Db_putf(&v, params[k], BPINDEX, node);
  }
}
