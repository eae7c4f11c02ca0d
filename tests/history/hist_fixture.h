// Shared fixture of the history tests: a database at its defaults, a fresh data directory for the
// history files, captured debug output, and helpers to configure data points directly.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"

class HistTest : public ::testing::Test {
 public:
  static inline std::string diag;
  static void Capture(const char* t) { diag += t; }
  std::string dir;

  void SetUp() override {
    char tmpl[] = "/tmp/hist_test_XXXXXX";
    dir = mkdtemp(tmpl);
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    unit_type = 74;
    for (int i = 0; i < NUM_PARMS; i++) Db_default_pidx(i, 2);
    Flash_files_init();
    Hist_test_cut_writes(-1);
    Hist_test_restart();
    diag.clear();
    Port_set_diag_sink(Capture);
  }
  void TearDown() override {
    Hist_test_cut_writes(-1);
    Hist_test_restart();
    Port_set_diag_sink(nullptr);
    (void)std::system(("rm -rf " + dir).c_str());
  }

  std::string Host(const std::string& rel) { return dir + "/" + rel; }
  std::string Read_file(const std::string& rel) {
    std::ifstream in(Host(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Exists(const std::string& rel) { return std::ifstream(Host(rel)).good(); }

  // A data point n logging a plain parameter element, with the given rate and data kind.
  static void Define(int n, int rate, int kind, uint32_t ctime = 1400000000u, int pnum = 4889) {
    const int i = n - 1;
    Hv_set(hist_ldp_create_time, i, int32_t(ctime));
    Hv_set(hist_ldp_samp_rate, i, rate);
    Hv_set(hist_ldp_node_type, i, 255);
    Hv_set(hist_ldp_data_type, i, kind);
    Hv_set(hist_ldp_param_num, i, pnum);
    int count = 0;
    for (int k = 0; k < 600; k++) count += Ldp_create(k) != 0;
    Hv_set(hist_num_of_ldps, 0, count);
    Hv_set(hist_samp_rate_1st_ldp, 0, 65535);
  }
  // Appends samples to data point n (value of sample k: value(k)) from t0 at the point's rate,
  // starting new pages as the sampling pass does.
  template <class F>
  static void Feed_fn(int n, int count, uint32_t t0, F value) {
    const int rate = Ldp_rate(n - 1), kind = Ldp_kind(n - 1);
    for (int k = 0; k < count; k++) {
      Hist_queue_clear();
      Hist_append_sample(n - 1, t0 + uint32_t(k) * uint32_t(Hist_rate_secs[rate]), value(k), rate, kind, 0);
      for (int q = 0; q < Hist_queue_len(); q++) {
        const Hist_newpage_request& r = Hist_queue_at(q);
        Hist_start_page(r.ldp_i, r.value, r.kind, r.time, r.prev);
      }
      Hist_queue_clear();
    }
  }
  static std::vector<uint8_t> Bytes(int n) {
    const uint8_t* p = Hist_page(n - 1);
    return std::vector<uint8_t>(p, p + Info_get(Hist_dram_rec(n - 1)).wpos);
  }
  // Fills data point n (rate 1, kind 4) with `count` changing samples from t0, starting the pages
  // the store asks for.
  static void Fill_samples(int n, int count, uint32_t t0, int32_t base = 0) {
    for (int k = 0; k < count; k++) {
      Hist_queue_clear();
      Hist_append_sample(n - 1, t0 + uint32_t(k) * 5, base + (k * 977) % 100000, 1, 4, 0);
      for (int q = 0; q < Hist_queue_len(); q++) {
        const Hist_newpage_request& r = Hist_queue_at(q);
        Hist_start_page(r.ldp_i, r.value, r.kind, r.time, r.prev);
      }
      Hist_queue_clear();
    }
  }
  static std::vector<uint8_t> Page_copy(int n) {
    const uint8_t* p = Hist_page(n - 1);
    return std::vector<uint8_t>(p, p + HIST_PAGE);
  }
  static Hist_trailer Trailer(int n) { return Trailer_get(Hist_page(n - 1) + HIST_DATA); }
  // Decodes the current page of n at instant t.
  static int32_t Value_at(int n, uint32_t t, int rate, int kind) {
    Hist_reader r{};
    const uint8_t* p = Hist_page(n - 1);
    Hist_reader_init(&r, p + HIST_DATA, p, rate, kind);
    Hist_reader_seek(t, &r);
    return r.value;
  }
};
