// A full read_branch of the racks on a 12-rack site (one suction group of 2 compressors and 24
// circuits on each rack), request text in, gzip-coded HTTP reply out, set beside pugixml building
// the same reply element by element, serialising it and deflating the text with zlib at the
// server's level and wrapper (level 1, gzip). The figure to compare is counter "ratio" (CPU time
// of the thread, median of interleaved rounds); "server_ms" and "anchor_ms" are the medians of
// each side; "reply_bytes" is the reply before compression.
//
// Both sides run with the allocator's settings the program runs with (the C library's defaults:
// the program sets none), and both keep their long buffers from one reply to the next (the
// server its reply blocks, the anchor its output text and deflate buffer): a text built anew in
// fresh memory each time pays the page faults of growing and trimming the heap, several times the
// work itself, which is not what either side does. Repetitions (--benchmark_repetitions=5) give
// min, median and max of the ratio.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "bench/bench_site.h"
#include "bench/bench_vs.h"
#include "http/HTTP.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"
#include "xml/XML.h"
#include <pugixml.hpp>

namespace {
void Quiet(const char*) {}

void Twelve_racks() {
  static bool done = false;
  if (done) return;
  done = true;
  Fs_set_data_dir(Bench_temp_dir("xml_branch_bench"));
  Port_set_diag_sink(Quiet);
  Bench_site_start();
  Xml_init_tables();
  Load_phrases();
  Flash_files_init();
  Db_putval(12, refr_num_of_racks);
  for (int r = 1; r <= 12; ++r) {
    Db_putval(1, refr_rack_exists, r);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, r);
    Db_putval(r, refr_sctn_grp_index, r, 1);
    Db_putfval(200, anlg_current_value, BPINDEX, Bench_point(rfcd_dsch_psi, r));
    Db_putval(2, rfcp_num_of_comp, r);
    Db_putval(24, rfct_num_of_circuits, r);
    for (int ct = 1; ct <= 24; ++ct) Db_putval(2, rfct_num_of_sensors_per_circ, r, ct);
    Db_putfval(25, anlg_current_value, BPINDEX, Bench_point(rfsg_sctn_psi, r));
    for (int c = 1; c <= 2; ++c) {
      Db_putval(2, rfcp_num_of_unld, r, c);
      Bench_point(rfcp_outp, r, c);
    }
  }
}

const std::string Request = "<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\"/>";

size_t Server_reply() {
  Xml_conn c;
  Xml_handle_request(Request.data(), Request.size(), false, &c);
  return c.out.size();
}

// The anchor: a new document holding the elements, attributes and texts of `from`, serialised
// without indentation into a kept text and deflated whole into a kept buffer.
struct Anchor {
  struct Sink : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  };
  z_stream zs{};
  Sink w;   // kept, as the server keeps its reply blocks
  std::vector<unsigned char> buf;
  Anchor() { deflateInit2(&zs, 1, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY); }
  ~Anchor() { deflateEnd(&zs); }
  static void Copy(pugi::xml_node to, pugi::xml_node from) {
    for (pugi::xml_node c : from.children()) {
      if (c.type() == pugi::node_pcdata) {
        to.append_child(pugi::node_pcdata).set_value(c.value());
        continue;
      }
      pugi::xml_node e = to.append_child(c.name());
      for (pugi::xml_attribute a : c.attributes()) e.append_attribute(a.name()).set_value(a.value());
      Copy(e, c);
    }
  }
  size_t Run(const pugi::xml_document& from) {
    pugi::xml_document d;
    Copy(d, from);
    w.out.clear();
    d.save(w, "", pugi::format_raw | pugi::format_no_declaration);
    buf.resize(deflateBound(&zs, uLong(w.out.size())) + 32);
    deflateReset(&zs);
    zs.next_in = reinterpret_cast<Bytef*>(w.out.data());
    zs.avail_in = uInt(w.out.size());
    zs.next_out = buf.data();
    zs.avail_out = uInt(buf.size());
    deflate(&zs, Z_FINISH);
    return zs.total_out;
  }
};

void BM_read_branch_racks_vs_pugixml(benchmark::State& state) {
  state.SetLabel("anchor: pugixml building, writing and deflating the same reply");
  Twelve_racks();
  Xml_conn plain;
  plain.accepts_gzip = false;
  Xml_handle_request(Request.data(), Request.size(), false, &plain);
  const size_t body = plain.out.find("<resp");
  pugi::xml_document reply;
  if (body == std::string::npos || plain.out.find("<resp action=\"read_branch\"") == std::string::npos ||
      plain.out.find("error=\"0\"") == std::string::npos || !reply.load_string(plain.out.c_str() + body)) {
    state.SkipWithError("the read failed on the bench site");
    return;
  }
  Anchor anchor;
  std::vector<double> ratios, server, anchor_ns;
  for (auto _ : state) {
    const double t0 = Bench_thread_ns();
    benchmark::DoNotOptimize(Server_reply());
    const double t1 = Bench_thread_ns();
    benchmark::DoNotOptimize(anchor.Run(reply));
    const double t2 = Bench_thread_ns();
    ratios.push_back((t1 - t0) / std::max(1.0, t2 - t1));
    server.push_back(t1 - t0);
    anchor_ns.push_back(t2 - t1);
  }
  state.counters["ratio"] = ratios.empty() ? 0 : Bench_median(ratios);
  state.counters["server_ms"] = server.empty() ? 0 : Bench_median(server) / 1e6;
  state.counters["anchor_ms"] = anchor_ns.empty() ? 0 : Bench_median(anchor_ns) / 1e6;
  state.counters["reply_bytes"] = double(plain.out.size() - body);
  state.counters["gzip_bytes"] = double(Server_reply());
}
BENCHMARK(BM_read_branch_racks_vs_pugixml)->Unit(benchmark::kMillisecond)->Apply(Bench_spread);
}  // namespace
