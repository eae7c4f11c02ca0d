// The five reads supervisory software polls most, on a fully configured site, each set beside
// read_webversion through the same request path (request text in, whole HTTP reply out): the
// alarm log of a networked node over a full log of 250 entries, the summary of a networked
// device with 48 measurements, a page of history samples, the summary of 25 HVAC units and the
// list of the site's 157 sensors. The figure to compare is each read's ratio to read_webversion
// (counter "ratio"; CPU time of the thread, median of interleaved rounds).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "bench/bench_site.h"
#include "bench/bench_vs.h"
#include "devices/DEVICES.h"
#include "history/HIST-INT.h"
#include "http/HTTP.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "xml/XML.h"

namespace {
constexpr uint32_t T0 = 1500000000u;
void Quiet(const char*) {}

void Site() {
  static bool done = false;
  if (done) return;
  done = true;
  Fs_set_data_dir(Bench_temp_dir("xml_reads_bench"));
  Port_set_diag_sink(Quiet);
  Bench_site_start();
  Xml_init_tables();
  Load_phrases();
  Flash_files_init();
  // 25 HVAC units, each with four zone sensors, return and supply sensors; 7 more sensors.
  Db_putval(25, hvac_num_of_ahu);
  for (int u = 1; u <= 25; ++u) {
    Db_putval(1, hvac_ahu_exists, u);
    Db_putval(1, hvac_cntl_mthd, u);
    Db_putval(4, hvac_num_zone_sensors, u);
    for (int j = 1; j <= 4; ++j) Db_putfval(74.0 + 0.5 * j, anlg_current_value, BPINDEX, Bench_point(hvac_zone_temp, u, j));
    Db_putval(1, hvac_num_retn_sensors, u);
    Db_putfval(76.0, anlg_current_value, BPINDEX, Bench_point(hvac_return_air_snsr, u, 1));
    Db_putval(1, hvac_num_supp_sensors, u);
    Db_putfval(55.0, anlg_current_value, BPINDEX, Bench_point(hvac_supply_air_snsr, u, 1));
  }
  for (int k = 0; k < 7; k++) Bench_point(glob_outside_air_temp);
  // A networked node (address 5) with an installed description of 48 summary measurements.
  Db_putval(BP_ALLOCATE, emgn_addr, 1);
  Db_putval(5, dbsy_octl_gn_bdpt_num, BPINDEX, 1);
  Db_putval(1, dbsy_octl_gn_bp_index, 5);
  // The node uses slot 1, stored as the description's own load would (a put would try to load a
  // description file into the slot, find none and refuse the slot).
  Db_raw_put(Db_pidx(octl_generic_file_idx), 0, 1);
  Device_slot& s = dev_slots[0];
  s.installed = 1;
  s.num_parm = 48;
  s.summ_msr_count = 48;
  for (int p = 0; p < 48; p++) {
    s.summ_msr_list[p] = uint16_t(p + 1);
    s.cid[p] = uint16_t(100 + p);
    s.vid[p] = uint16_t(p);
  }
  // A full alarm log: 250 entries of node alarms, every fifth from node 5.
  for (int e = 0; e < 250; e++) {
    Db_putval(e + 1, web_alog_ref_num, e + 1);
    Db_putval(69, alog_lookup, e + 1);
    Db_putval(17, alog_arg1, e + 1);
    Db_putval(e % 5 == 0 ? 5 : 9, alog_arg2, e + 1);
    Db_putval(int32_t(T0 + e * 60), alog_secs_tripped, e + 1);
    Db_putval(e % 3 ? 1 : 0, alog_status, e + 1);
  }
  Db_putval(250, alog_count);
  Db_putval(0, alog_cursor);
  // History point 1: a parameter element every 5 s, 1000 samples, the clock just after them.
  Hv_set(hist_ldp_create_time, 0, 1400000000);
  Hv_set(hist_ldp_samp_rate, 0, 1);
  Hv_set(hist_ldp_node_type, 0, 255);
  Hv_set(hist_ldp_data_type, 0, 4);
  Hv_set(hist_ldp_param_num, 0, hist_stats_clear_time);
  Hv_set(hist_ldp_param_type, 0, DT_INT);
  Hv_set(hist_num_of_ldps, 0, 1);
  Hv_set(hist_samp_rate_1st_ldp, 0, 65535);
  for (int k = 0; k < 1000; k++) {
    Hist_queue_clear();
    Hist_append_sample(0, T0 + uint32_t(k) * 5, k * 977, 1, 4, 0);
    for (int q = 0; q < Hist_queue_len(); q++) {
      const Hist_newpage_request& r = Hist_queue_at(q);
      Hist_start_page(r.ldp_i, r.value, r.kind, r.time, r.prev);
    }
  }
  Hist_queue_clear();
  Db_putval(int32_t(T0 + 999 * 5 + 30), syst_current_tot_sec);
}

const char* const Reads[] = {
    "<cmd action=\"read_device_alarms\" nodetype=\"16\" node=\"5\"/>",
    "<cmd action=\"read_device_summary\" node=\"5\"/>",
    "<cmd action=\"read_history\" hist_index=\"1\"/>",
    "<cmd action=\"read_hvacs\"/>",
    "<cmd action=\"read_points_si\"/>",
};
const char* const Names[] = {"alarm_log", "device_summary", "history", "hvac_summary", "point_list"};
// An element each read's reply holds on the bench site when the read found what it reads.
const char* const Shows[] = {"<total_active>", "<summary_list>", "<y>", "<hvac ", "<device "};
const std::string Anchor = "<cmd action=\"read_webversion\"/>";

std::string Reply(const std::string& xml) {
  Xml_conn c;
  Xml_handle_request(xml.data(), xml.size(), false, &c);
  return c.out;
}
size_t Request(const std::string& xml) { return Reply(xml).size(); }

// One read against read_webversion, interleaved: the median ratio of their CPU times.
void BM_read_vs_webversion(benchmark::State& state) {
  Site();
  const std::string xml = Reads[state.range(0)];
  state.SetLabel(Names[state.range(0)]);
  if (Reply("<cmd compress=\"0\"" + xml.substr(4)).find(Shows[state.range(0)]) == std::string::npos)
    state.SkipWithError("the read failed on the bench site");
  std::vector<double> ratios;
  for (auto _ : state) {
    double t0 = Bench_thread_ns();
    benchmark::DoNotOptimize(Request(xml));
    double t1 = Bench_thread_ns();
    benchmark::DoNotOptimize(Request(Anchor));
    double t2 = Bench_thread_ns();
    ratios.push_back((t1 - t0) / std::max(1.0, t2 - t1));
  }
  state.counters["ratio"] = ratios.empty() ? 0 : Bench_median(ratios);
  state.counters["reply_bytes"] = double(Request(xml));
}
BENCHMARK(BM_read_vs_webversion)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
}  // namespace
