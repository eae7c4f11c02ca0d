// Database image: the save of "WIN74.RAM" and its restore into a cleared database (the start-up
// path: both passes of the restore), each measured beside a plain copy of the same file (read()
// the file, write() it under a temporary name, fsync, rename), in one run with the three
// interleaved; the ratios of the medians are the figures that count.  A memcpy of the file's bytes
// (between two buffers already in memory) is timed in the same loop as a second anchor.  All are timed in wall time
// and in the thread's CPU time (on a shared machine the CPU ratio is the steadier one).  Every
// repetition starts from the same database; the files go into a temporary directory (in memory
// where the host has one) that is removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_image.h"
#include "bench/bench_vs.h"
#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "flash/FLASH.h"
#include "port/WIN-SERVICES.h"
#include "Database/WIN-STATE.h"

namespace {

struct Data_dir {
    std::string dir;
    Data_dir() {
        // In memory when the host has it, so that the disk of a shared machine does not decide
        // the figures; subject and anchor use the same directory.
        // IMAGE_BENCH_DIR measures on another file system (the disk the data directory lives on).
        const char* chosen = std::getenv("IMAGE_BENCH_DIR");
        const std::filesystem::path base =
            chosen && *chosen ? std::filesystem::path(chosen)
            : std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        dir = (base / ("image_bench_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        Fs_set_data_dir(dir.c_str());
        std::strcpy(szDbPath, "./");
    }
    ~Data_dir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
Data_dir& Dir() {
    static Data_dir d;
    return d;
}

// The database as it stands, to start every repetition from.
struct State {
    std::vector<uint8_t> s, r;
    void Take() {
        s.assign(sram, sram + SRAM_SIZE);
        r.assign(Db_ram, Db_ram + Db_ram_size);
    }
    void Put() const {
        std::memcpy(sram, s.data(), SRAM_SIZE);
        std::memcpy(Db_ram, r.data(), Db_ram_size);
        Db_map_current();
    }
};

// The anchor: the file read whole, written under a temporary name, synced and renamed (as the
// state-file writer does).
void Plain_copy(const std::string& from, const std::string& to) {
    static std::vector<char> buf;
    const int in = ::open(from.c_str(), O_RDONLY);
    if (in < 0) return;
    const off_t size = ::lseek(in, 0, SEEK_END);
    ::lseek(in, 0, SEEK_SET);
    buf.resize((size_t)size);
    ssize_t got = ::read(in, buf.data(), buf.size());
    ::close(in);
    const std::string tmp = to + ".~tmp";
    const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) return;
    ssize_t put = got > 0 ? ::write(out, buf.data(), (size_t)got) : 0;
    ::fsync(out);
    ::close(out);
    if (put == got) ::rename(tmp.c_str(), to.c_str());
}

struct Times {
    double wall, cpu;
};

double Thread_cpu_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Times Ms_of(void (*f)(void*), void* arg) {
    const double c0 = Thread_cpu_ms();
    const auto t0 = std::chrono::steady_clock::now();
    f(arg);
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return {wall, Thread_cpu_ms() - c0};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Save, restore into a cleared database and the plain copy, interleaved `reps` times from the
// same state.
void Save_restore_vs_copy(benchmark::State& st, const State& start) {
    st.SetLabel("anchors: memcpy of the file's bytes (ratio_*_memcpy); read+write+fsync+rename of the file (ratio_*)");
    const std::string file = Dir().dir + "/WIN74.RAM", copy = Dir().dir + "/copy.bin";
    const int reps = 31;
    std::vector<double> save, save_cpu, rest, rest_cpu, anch, anch_cpu, mcpy;
    static std::vector<uint8_t> from, to;
    for (auto _ : st) {
        for (int k = 0; k < reps; k++) {
            start.Put();
            const Times s = Ms_of([](void*) { Save_ram_image(); }, nullptr);
            Db_clear(1, nullptr);
            const Times r = Ms_of([](void*) { Restore_ram_image(); }, nullptr);
            const std::string* names[2] = {&file, &copy};
            const Times a = Ms_of([](void* a) {
                auto** n = static_cast<const std::string**>(a);
                Plain_copy(*n[0], *n[1]);
            }, names);
            from.resize((size_t)std::filesystem::file_size(file), 1);
            to.resize(from.size(), 2);
            const Times m = Ms_of([](void*) {
                std::memcpy(to.data(), from.data(), from.size());
                benchmark::DoNotOptimize(to.data());
            }, nullptr);
            mcpy.push_back(m.wall);
            save.push_back(s.wall);
            save_cpu.push_back(s.cpu);
            rest.push_back(r.wall);
            rest_cpu.push_back(r.cpu);
            anch.push_back(a.wall);
            anch_cpu.push_back(a.cpu);
        }
    }
    const double sv = Median(save), svc = Median(save_cpu), rs = Median(rest), rsc = Median(rest_cpu);
    const double a = Median(anch), ac = Median(anch_cpu), mc = Median(mcpy);
    st.counters["save_ms"] = sv;
    st.counters["restore_ms"] = rs;
    st.counters["plain_copy_ms"] = a;
    st.counters["save_cpu_ms"] = svc;
    st.counters["restore_cpu_ms"] = rsc;
    st.counters["plain_copy_cpu_ms"] = ac;
    st.counters["ratio_save"] = a > 0 ? sv / a : 0;
    st.counters["ratio_restore"] = a > 0 ? rs / a : 0;
    st.counters["ratio_save_cpu"] = ac > 0 ? svc / ac : 0;
    st.counters["ratio_restore_cpu"] = ac > 0 ? rsc / ac : 0;
    st.counters["memcpy_ms"] = mc;
    st.counters["ratio_save_memcpy"] = mc > 0 ? sv / mc : 0;
    st.counters["ratio_restore_memcpy"] = mc > 0 ? rs / mc : 0;
    st.counters["file_bytes"] = (double)std::filesystem::file_size(file);
    std::filesystem::remove(copy);
}

void BM_save_restore_populated(benchmark::State& st) {
    Dir();
    static State start;
    if (start.s.empty()) {
        Bench_populate();
        start.Take();
    }
    Save_restore_vs_copy(st, start);
}
BENCHMARK(BM_save_restore_populated)->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(Bench_spread);

void BM_save_restore_empty(benchmark::State& st) {
    Dir();
    static State start;
    if (start.s.empty()) {
        Db_clear(1, nullptr);
        start.Take();
    }
    Save_restore_vs_copy(st, start);
}
BENCHMARK(BM_save_restore_empty)->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(Bench_spread);

}  // namespace
