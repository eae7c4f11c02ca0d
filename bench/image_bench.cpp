// Database image: save and load of a full image through the byte stream, and the start-up from
// "WIN74.RAM", each beside a plain copy of the same bytes (the ratio is the figure that counts).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Database/DB-STARTUP.h"
#include "flash/FLASH.h"
#include "win/WIN-SERVICES.h"
#include "win/WIN-STATE.h"

namespace {

// Every parameter filled with values inside its limits, with runs of defaults as a site has them.
void Populate() {
    uint32_t x = 12345;
    auto rnd = [&]() { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return x; };
    Db_clear(1, nullptr);
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.pnum == 1000 || d.pnum == 1001 || (d.pnum >= 4780 && d.pnum <= 4787)) continue;
        if (d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY) continue;
        const int32_t n = Db_elem_count(d);
        uint8_t* p = Db_storage(i);
        for (int32_t e = 0; e < n; e++) {
            if (rnd() % 3) continue;
            int64_t lo = d.min, hi = d.max;
            if (d.base_kind == BK_BYTE) { lo = lo < 0 ? 0 : lo; hi = hi > 255 ? 255 : hi; }
            if (d.base_kind == BK_WORD) { lo = lo < 0 ? 0 : lo; hi = hi > 65535 ? 65535 : hi; }
            if (d.base_kind == BK_SWORD || (d.base_kind == BK_FLOAT && d.elem_size == 2)) {
                lo = lo < -32768 ? -32768 : lo;
                hi = hi > 32767 ? 32767 : hi;
            }
            if (hi < lo) continue;
            Db_store_elem(p + (size_t)e * d.elem_size, d.base_kind, d.elem_size,
                          (int32_t)(lo + (int64_t)(rnd() % (uint64_t)(hi - lo + 1))));
        }
    }
    Db_write_self_description();
    Dbheap_rebuild_all();
}

std::string Data_dir() {
    static std::string dir;
    if (dir.empty()) {
        dir = (std::filesystem::temp_directory_path() / ("image_bench_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        Fs_set_data_dir(dir.c_str());
        std::strcpy(szDbPath, "./");
        Populate();
        Save_ram_image();
    }
    return dir;
}

// Bytes of the image that the stream carries (static area and live storage).
int64_t Image_bytes() { return (int64_t)(Db_static_end - SRAM_HDR_SIZE) + Db_ram_size; }

void BM_stream_save(benchmark::State& st) {
    Data_dir();
    for (auto _ : st) {
        Db_bytes b{};
        Db_save_stream(&b, 2, 1000, nullptr);
        benchmark::DoNotOptimize(b.len);
        Db_bytes_free(&b);
    }
    st.SetBytesProcessed(st.iterations() * Image_bytes());
}
BENCHMARK(BM_stream_save)->Unit(benchmark::kMillisecond);

void BM_stream_load(benchmark::State& st) {
    Data_dir();
    Db_bytes b{};
    Db_save_stream(&b, 2, 1000, nullptr);
    for (auto _ : st) benchmark::DoNotOptimize(Db_load_stream(b.data, b.len, 2, 1000, false, nullptr));
    st.SetBytesProcessed(st.iterations() * Image_bytes());
    st.counters["stream_bytes"] = b.len;
    Db_bytes_free(&b);
}
BENCHMARK(BM_stream_load)->Unit(benchmark::kMillisecond);

// The same image bytes copied as they are: the reference for the two above.
void BM_plain_image_copy(benchmark::State& st) {
    std::vector<uint8_t> to((size_t)Image_bytes());
    for (auto _ : st) {
        std::memcpy(to.data(), sram + SRAM_HDR_SIZE, Db_static_end - SRAM_HDR_SIZE);
        std::memcpy(to.data() + Db_static_end - SRAM_HDR_SIZE, Db_ram, Db_ram_size);
        benchmark::DoNotOptimize(to.data());
    }
    st.SetBytesProcessed(st.iterations() * Image_bytes());
}
BENCHMARK(BM_plain_image_copy)->Unit(benchmark::kMillisecond);

void BM_save_ram_file(benchmark::State& st) {
    const std::string dir = Data_dir();
    for (auto _ : st) benchmark::DoNotOptimize(Save_ram_image());
    st.SetBytesProcessed(st.iterations() * (int64_t)std::filesystem::file_size(dir + "/WIN74.RAM"));
}
BENCHMARK(BM_save_ram_file)->Unit(benchmark::kMillisecond);

// Start-up from WIN74.RAM: the two-pass restore and the database start-up (identical layout).
void BM_startup_from_ram_file(benchmark::State& st) {
    const std::string dir = Data_dir();
    for (auto _ : st) {
        Restore_ram_image();
        benchmark::DoNotOptimize(Db_startup());
    }
    st.SetBytesProcessed(st.iterations() * (int64_t)std::filesystem::file_size(dir + "/WIN74.RAM"));
}
BENCHMARK(BM_startup_from_ram_file)->Unit(benchmark::kMillisecond);

// A plain copy of the WIN74.RAM file (read it, write it under another name): the reference.
void BM_plain_file_copy(benchmark::State& st) {
    const std::string dir = Data_dir();
    const std::string from = dir + "/WIN74.RAM", to = dir + "/copy.bin";
    for (auto _ : st) {
        std::ifstream in(from, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), (std::streamsize)bytes.size());
    }
    st.SetBytesProcessed(st.iterations() * (int64_t)std::filesystem::file_size(from));
}
BENCHMARK(BM_plain_file_copy)->Unit(benchmark::kMillisecond);

}  // namespace
