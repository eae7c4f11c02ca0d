// Parse + serialise throughput of the XML tree against pugixml on the same documents.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_vs.h"
#include "xml/XML.h"
#include <pugixml.hpp>

namespace {
// A read_value reply of n values: many small elements with attributes.
std::string values_doc(int n) {
  std::string s = "<resp action=\"read_value\" lang=\"e\" units=\"S\" error=\"0\">";
  for (int i = 0; i < n; i++)
    s += "<value tag_id=\"SYS.RKS.RK[" + std::to_string(i % 12 + 1) + "].SGS.SG[" + std::to_string(i % 5 + 1) +
         "].ST\" val=\"" + std::to_string(i) + ".5\" units=\"psi\" error=\"0\"/>";
  return s + "</resp>";
}

// A history-like reply: text content with entities and character references.
std::string text_doc(int n) {
  std::string s = "<resp action=\"read_history\" error=\"0\">";
  for (int i = 0; i < n; i++)
    s += "<sample t=\"" + std::to_string(1700000000 + i * 60) + "\">Case &amp; rack temp &lt; limit &#x20AC; " +
         std::to_string(i) + "</sample>\n";
  return s + "</resp>";
}

void run_ours(benchmark::State& state, const std::string& doc) {
  for (auto _ : state) {
    Xml_root* r = Xml_parse_copy_n(doc.data(), doc.size());
    char* out = Xml_to_string(Xml_of(r));
    benchmark::DoNotOptimize(out);
    Xml_free(out);
    Xml_free_tree(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * doc.size());
}

void BM_xml_values(benchmark::State& state) { run_ours(state, values_doc(static_cast<int>(state.range(0)))); }
void BM_xml_text(benchmark::State& state) { run_ours(state, text_doc(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_xml_values)->Arg(20)->Arg(2000);
BENCHMARK(BM_xml_text)->Arg(20)->Arg(2000);

struct String_writer : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

void run_pugi(benchmark::State& state, const std::string& doc) {
  for (auto _ : state) {
    pugi::xml_document d;
    d.load_buffer(doc.data(), doc.size());
    String_writer w;
    d.save(w, "", pugi::format_raw);
    benchmark::DoNotOptimize(w.out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * doc.size());
}
void BM_pugixml_values(benchmark::State& state) { run_pugi(state, values_doc(static_cast<int>(state.range(0)))); }
void BM_pugixml_text(benchmark::State& state) { run_pugi(state, text_doc(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_pugixml_values)->Arg(20)->Arg(2000);
BENCHMARK(BM_pugixml_text)->Arg(20)->Arg(2000);
}  // namespace

// Both sides allocate and free a few hundred kilobytes per large document. Left to its defaults
// the C allocator hands that memory back to the system between documents, and on this virtual
// machine the page faults of getting it again outweigh the parsing many times over (for either
// side, by chance of where a run starts). The heap is told to keep its memory, for both alike.
const bool heap_kept = [] {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  return true;
}();

// Each document parsed and written by both, interleaved in one run: the figure that counts is
// ratio = reference time / our time (the throughput ratio; 1.0 means as fast).
namespace {
template <class F>
double Ns_per_doc(int docs, F f) {
  const double t0 = Bench_thread_ns();
  for (int i = 0; i < docs; i++) f();
  return (Bench_thread_ns() - t0) / docs;
}

void Versus(benchmark::State& state, const std::string& doc) {
  const int docs = std::max(1, static_cast<int>(2000000 / doc.size()));
  auto ours = [&] {
    Xml_root* r = Xml_parse_copy_n(doc.data(), doc.size());
    char* out = Xml_to_string(Xml_of(r));
    benchmark::DoNotOptimize(out);
    Xml_free(out);
    Xml_free_tree(r);
  };
  auto ref = [&] {
    pugi::xml_document d;
    d.load_buffer(doc.data(), doc.size());
    String_writer w;
    d.save(w, "", pugi::format_raw);
    benchmark::DoNotOptimize(w.out.data());
  };
  // Warm up both, so the allocator has settled its thresholds before anything is measured.
  Ns_per_doc(docs, ours);
  Ns_per_doc(docs, ref);
  std::vector<double> s, a, q;
  for (auto _ : state)
    for (int r = 0; r < 31; r++) {
      double x = Ns_per_doc(docs, ours), y = Ns_per_doc(docs, ref);
      s.push_back(x);
      a.push_back(y);
      q.push_back(y / x);
    }
  state.counters["ours_ns"] = Bench_median(s);
  state.counters["ref_ns"] = Bench_median(a);
  state.counters["ratio"] = Bench_median(q);
}
void BM_vs_values(benchmark::State& state) { Versus(state, values_doc(static_cast<int>(state.range(0)))); }
void BM_vs_text(benchmark::State& state) { Versus(state, text_doc(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_vs_values)->Arg(20)->Arg(2000)->Iterations(1)->Apply(Bench_spread);
BENCHMARK(BM_vs_text)->Arg(20)->Arg(2000)->Iterations(1)->Apply(Bench_spread);
}  // namespace
