// HIST-TASK.cpp -- the history task HIST: its two timers (the one-second sampling tick and the
// five-second upkeep), the sampling pass over the 5-second grid, the per-rate lists of data points
// and the new-page queue of one pass.
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

bool hist_first_pass = true;
bool hist_sampled_since_reset = false;
int32_t hist_queue_overflows = 0;

namespace {

uint32_t timer_sample = 0, timer_upkeep = 0;
bool timers_made = false;

Hist_newpage_request queue[HIST_QUEUE];
int queue_len = 0;

}  // namespace

void Hist_queue_clear() { queue_len = 0; }
int Hist_queue_len() { return queue_len; }
const Hist_newpage_request& Hist_queue_at(int k) { return queue[k]; }

void Hist_queue_add(const Hist_newpage_request& r) {
  if (queue_len >= HIST_QUEUE) {
    // A pass queues at most one request per data point and instant, so this takes damaged rate
    // lists; the point keeps its full page and archives it again at its next sample.
    hist_queue_overflows++;
    const int cnt = Db_getval(erro_restart_page_count) + 1;
    Gl_putval(cnt, erro_restart_page_count);
    Debug_printf("restart_page_count  error cnt:%d!\n", cnt);
    return;
  }
  queue[queue_len++] = r;
}

void Hist_start_timer(uint32_t timer_id) { Send_timer_msg(timer_id, HIST, 0); }

int Hist_task(Task_msg* msg) {
  switch (msg->type) {
  case MSG_INITIALIZE:
    if (!timers_made) {
      Create_timer(&timer_sample, 0, Hist_start_timer, 0, "HST1");
      Create_timer(&timer_upkeep, 0, Hist_start_timer, 0, "HST2");
      timers_made = true;
    }
    Start_timer(timer_sample, int32_t(Ms_to_ticks(1000)));
    Start_timer(timer_upkeep, int32_t(Ms_to_ticks(5000)));
    break;
  case MSG_TIMER: {
    const uint32_t id = Msg_timer_id(msg);
    if (id == timer_sample) {
      if (hist_files_ready) Hist_sample_tick();
      Start_timer(timer_sample, int32_t(Ms_to_ticks(1000)));
    } else if (id == timer_upkeep) {
      if (hist_files_ready) {
        Hist_poll_remote_points();
        Hist_backup();
        Hist_reload_heaps();
      }
      Hq_sweep_stale();
      Start_timer(timer_upkeep, int32_t(Ms_to_ticks(5000)));
    }
    break;
  }
  case MSG_TASK:
    if (msg->function_code == FC_NODE_16X) {
      Hist_put_octl_temps(int(msg->source) - 256 * this_74_addr, msg->data, msg->length);
    } else if (msg->function_code == FC_POST_JOURNAL) {
      Fmem_post(0);
    }
    break;
  default: break;
  }
  Release_buffer(msg, HIST);
  return 0;
}

int Hist_interval_code(int32_t elapsed) {
  static const int32_t bounds[16] = {5, 10, 15, 20, 25, 30, 45, 60, 120, 180, 240, 300, 900, 1800, 3600, 36000};
  int c = 16;
  for (int k = 0; k < 16; k++)
    if (elapsed <= bounds[k]) {
      c = k;
      break;
    }
  Hv_set(hist_elapsed_times, c, Hist_raw(hist_elapsed_times, c) + 1);
  return c;
}

void Hist_clear_stats(uint32_t t) {
  Gl_putval(0, hist_elapsed_times, ALL);
  Hv_set(hist_stats_clear_time, 0, int32_t(t));
  Hv_set(hist_long_gaps, 0, 0);
  hist_sampled_since_reset = false;
}

void Hist_sample_tick() {
  if (Hist_raw(hist_num_of_ldps) == 0 || Hist_raw(hist_state) != 5 || !hist_files_ready) return;
  uint32_t now = Clock_to_secs(nullptr);
  if (now < HIST_EARLIEST) return;
  // Seconds since the last pass, modulo 2^32: a clock set back behind the last pass reads as a
  // very long gap, so this pass samples the current instant only and the page encoder rewinds the
  // pages to it. Waiting for the clock to pass the old time again would lose every sample between.
  const uint32_t elapsed = now - uint32_t(Hist_raw(hist_most_recent_time));
  if (elapsed < 5) return;
  now -= now % 5;
  if (Hist_raw(hist_reset_stats) == 1) {
    Hv_set(hist_reset_stats, 0, 0);
    Hist_clear_stats(now);
  }
  uint32_t count;
  uint32_t first;
  if (hist_first_pass) {
    count = 1;
    first = now;
    hist_first_pass = false;
  } else {
    Hist_interval_code(int32_t(elapsed > uint32_t(INT32_MAX) ? uint32_t(INT32_MAX) : elapsed));
    count = elapsed / 5;
    first = uint32_t(Hist_raw(hist_most_recent_time)) + 5;
    if (elapsed < 36000) {
      Hv_set(hist_most_recent_time, 0, int32_t(now));
      hist_sampled_since_reset = true;
    }
  }
  if (count > 6) {
    if (count < 36000) Hv_set(hist_long_gaps, 0, Hist_raw(hist_long_gaps) + 1);
    count = 1;
    first = now;
  }
  for (uint32_t k = 0; k < count; k++) Hist_take_sample(first + 5 * k);
  Hv_set(hist_most_recent_time, 0, int32_t(now));
}

void Hist_take_sample(uint32_t t) {
  const int first_pn = hist_samp_rate_1st_ldp, next_pn = hist_samp_rate_next_ldp;
  if (Hist_raw(first_pn, 0) > 600) {
    int tail[8] = {};
    for (int r = 0; r < 7; r++) Hv_set(first_pn, r, 0);
    for (int k = 0; k < 600; k++) Hv_set(next_pn, k, 0);
    for (int n = 1; n <= 600; n++) {
      if (Ldp_create(n - 1) == 0) continue;
      const int r = Ldp_rate(n - 1);
      if (r < 1 || r > 7) continue;
      if (tail[r]) Hv_set(next_pn, tail[r] - 1, n);
      else Hv_set(first_pn, r - 1, n);
      tail[r] = n;
    }
  }
  Hist_queue_clear();
  for (int r = 1; r <= 7; r++) {
    if (t % uint32_t(Hist_rate_secs[r]) != 0) continue;
    int n = Hist_raw(first_pn, r - 1);
    for (int guard = 0; n >= 1 && n <= 600 && guard < 600; guard++) {
      int32_t value;
      int kind, deadband;
      Hist_point_value(&value, &kind, &deadband, n - 1);
      Hist_append_sample(n - 1, t, value, r, kind, deadband);
      n = Hist_raw(next_pn, n - 1);
    }
  }
  if (Hist_queue_len() > 0) {
    Close_file_handle(&fdw_arcdata);
    Close_file_handle(&fdw_archead);
    for (int k = 0; k < Hist_queue_len(); k++) {
      const Hist_newpage_request& q = Hist_queue_at(k);
      Hist_start_page(q.ldp_i, q.value, q.kind, q.time, q.prev);
    }
    Hist_queue_clear();
  }
}

void Hist_test_restart() {
  timers_made = false;  // a started program's kernel timers are new
  hist_first_pass = true;
  hist_sampled_since_reset = false;
  Hist_backup_reset_timer();
  for (int k = 0; k < 32; k++) Hv_set(hist_arcdata_pgnum, k, 0);
  Close_file_handle(&fdw_curhist);
  Close_file_handle(&fdw_arcdata);
  Close_file_handle(&fdw_archead);
}
