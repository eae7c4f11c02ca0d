// Parse + serialise throughput of the XML tree against pugixml on the same documents.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "xml/XML.h"
#ifdef HAVE_PUGIXML
#include <pugixml.hpp>
#endif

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
BENCHMARK(BM_xml_text)->Arg(2000);

#ifdef HAVE_PUGIXML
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
BENCHMARK(BM_pugixml_text)->Arg(2000);
#endif
}  // namespace
