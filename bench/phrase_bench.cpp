// Start-up phrase loading: the program's own archive (English and 14 files that take the English
// texts) and an archive with all 15 languages translated (15 x 4,312 phrases).
#include <benchmark/benchmark.h>

#include "tests/kernel/phrase_test_util.h"

namespace {

void BM_Load_phrases_program_archive(benchmark::State& state) {
  Build_mmi_name_tables();
  for (auto _ : state) Load_phrases();
  // Items are phrase slots, not distinct texts: one load counts 15 x 4,312 = 64,680, including the
  // languages that take the English texts.
  state.SetItemsProcessed(state.iterations() * LANG_COUNT * PHRASE_COUNT);
}
BENCHMARK(BM_Load_phrases_program_archive)->Unit(benchmark::kMillisecond);

void BM_Load_phrases_all_languages(benchmark::State& state) {
  Build_mmi_name_tables();
  std::map<std::string, std::string> members;
  for (int lang = 0; lang < LANG_COUNT; ++lang) {
    // Each text joins the language's short name and its index j, so texts within a language
    // differ; only entry 0 of language 0 is "?" instead.
    std::vector<std::string> entries;
    for (int j = 0; j < PHRASE_COUNT; ++j)
      entries.push_back(j == 0 && lang == 0 ? "?" : std::string(lang_info[lang].short_name) + " text " + std::to_string(j));
    members[std::string(lang_info[lang].file_code) + ".lng"] = Lng_file(lang_info[lang].file_code, entries);
  }
  // Built ahead of the loop to keep its cost out of the timing; it must outlive the loop, which
  // passes a pointer to its rec.
  Test_archive archive(members);
  for (auto _ : state) Load_phrase_files(&archive.rec);
  state.SetItemsProcessed(state.iterations() * LANG_COUNT * PHRASE_COUNT);
}
BENCHMARK(BM_Load_phrases_all_languages)->Unit(benchmark::kMillisecond);

void BM_Get_list_phrase(benchmark::State& state) {
  Build_mmi_name_tables();
  int v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Get_list_phrase(4545, v));
    // Cycles v through 0 to 254, since (254 + 1) % 255 is 0.
    v = (v + 1) % 255;
  }
}
BENCHMARK(BM_Get_list_phrase);

// The same name is looked up every time, so the figure is not an average over the table.
void BM_Find_mmi_code(benchmark::State& state) {
  Build_mmi_name_tables();
  for (auto _ : state) benchmark::DoNotOptimize(Find_mmi_code("FPH_Zone"));
}
BENCHMARK(BM_Find_mmi_code);

}  // namespace
