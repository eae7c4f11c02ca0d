// Start-up of the controller program to its first XML answer: with a populated WIN74.RAM beside
// an empty data folder, the two started in turn 15 times; the figures that count are the ratios of
// the medians.  Each start runs in a fresh copy of its folder; the time runs from just before the
// program is started to the first complete answer to read_webversion (asked every millisecond
// once the port takes connections).  The memory the program holds then (resident set) and the
// page faults it took (its minor faults, a cost of every first touch of memory) are reported too.
// Beside the wall time, the CPU time the program spent up to that answer (all its threads, user and
// system) is measured; on a shared machine it is the steadier figure, and its ratio the one that
// counts.  It is read from the scheduler's run time of every thread at the answer (nanoseconds),
// not from wait4's usage, which would also count the program's shut-down.
// STARTUP_BENCH_PROGRAM=path starts another build of the program (an older one, say, to compare
// before and after a change in the same run).
// STARTUP_BENCH_WEBTHREADS=n writes WebThreads=n into both folders' settings, to see the
// database's share apart from the web server's worker threads.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_http.h"
#include "bench/bench_image.h"
#include "bench/bench_vs.h"
#include "flash/FLASH.h"
#include "port/WIN-SERVICES.h"
#include "Database/WIN-STATE.h"

namespace {
namespace fs = std::filesystem;

// One request; true when a whole XML answer came back.
bool Asked(int port) {
    return Bench_xml_post(port, "%3Ccmd%20action%3D%22read_webversion%22%2F%3E").find("</resp>") != std::string::npos;
}

// A number field of /proc/<pid>/status ("VmRSS:" in kB) or of /proc/<pid>/stat (field n).
long Status_kb(pid_t pid, const char* key) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return 0;
}
long Stat_field(pid_t pid, int n) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    const size_t close = s.rfind(')');
    if (close == std::string::npos) return 0;
    size_t at = close + 2;
    for (int k = 3; k < n && at != std::string::npos; k++) at = s.find(' ', at) + 1;
    return std::atol(s.c_str() + at);
}

// CPU time (ms) every thread of the process has run so far: the first field of each thread's
// /proc/<pid>/task/<tid>/schedstat, in nanoseconds.
double Cpu_ms(pid_t pid) {
    double ns = 0;
    std::error_code ec;
    for (const fs::directory_entry& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream f(t.path() / "schedstat");
        double run = 0;
        if (f >> run) ns += run;
    }
    return ns / 1e6;
}

struct Run {
    double ms, cpu_ms;
    long rss_kb, faults;
};

// Starts the program in a fresh copy of `tmpl` and waits for its first answer.
Run Start_once(const fs::path& tmpl, const fs::path& base, int k) {
    const fs::path dir = base / ("run" + std::to_string(k));
    fs::remove_all(dir);
    fs::copy(tmpl, dir, fs::copy_options::recursive);
    const int port = Bench_free_port();
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        fs::current_path(dir);
        ::setenv("CONTROLLER_WEB_PORT", std::to_string(port).c_str(), 1);
        const int devnull = ::open("/dev/null", O_RDWR);
        const int log = ::open("controller.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(devnull, 0);
        ::dup2(log, 1);
        ::dup2(log, 2);
        const char* other = std::getenv("STARTUP_BENCH_PROGRAM");
        const char* program = other && *other ? other : CONTROLLER_PATH;
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Run r{-1, 0, 0, 0};
    for (int i = 0; i < 20000; i++) {
        if (Asked(port)) {
            r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            r.cpu_ms = Cpu_ms(pid);
            r.rss_kb = Status_kb(pid, "VmRSS:");
            r.faults = Stat_field(pid, 10);
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return r;   // the program ended: no answer
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    fs::remove_all(dir);
    return r;
}

void BM_startup_populated_vs_empty(benchmark::State& st) {
    const fs::path base = fs::temp_directory_path() / ("startup_bench_" + std::to_string(::getpid()));
    const fs::path pop = base / "populated", empty = base / "empty";
    st.SetLabel("anchor: the same start with an empty data folder");
    fs::create_directories(pop);
    fs::create_directories(empty);
    if (const char* n = std::getenv("STARTUP_BENCH_WEBTHREADS"))
        for (const fs::path& d : {pop, empty}) std::ofstream(d / "VQA82.INI") << "[Win 74]\nWebThreads=" << n << "\n";
    Fs_set_data_dir(pop.c_str());
    std::strcpy(szDbPath, "./");
    Bench_populate();
    Save_ram_image();
    std::vector<double> pms, ems, q, pcpu, ecpu, qcpu;
    std::vector<double> prss, erss, pflt, eflt;
    for (auto _ : st) {
        for (int k = 0; k < 15; k++) {
            const Run p = Start_once(pop, base, k), e = Start_once(empty, base, k);
            if (p.ms < 0 || e.ms < 0) {
                st.SkipWithError("the program gave no answer");
                break;
            }
            pms.push_back(p.ms);
            ems.push_back(e.ms);
            q.push_back(p.ms / e.ms);
            pcpu.push_back(p.cpu_ms);
            ecpu.push_back(e.cpu_ms);
            if (e.cpu_ms > 0) qcpu.push_back(p.cpu_ms / e.cpu_ms);
            prss.push_back((double)p.rss_kb);
            erss.push_back((double)e.rss_kb);
            pflt.push_back((double)p.faults);
            eflt.push_back((double)e.faults);
        }
    }
    fs::remove_all(base);
    if (pms.empty()) return;
    st.counters["populated_ms"] = Bench_median(pms);
    st.counters["empty_ms"] = Bench_median(ems);
    st.counters["ratio"] = Bench_median(pms) / Bench_median(ems);
    st.counters["ratio_of_pairs"] = Bench_median(q);
    st.counters["populated_cpu_ms"] = Bench_median(pcpu);
    st.counters["empty_cpu_ms"] = Bench_median(ecpu);
    st.counters["ratio_cpu"] = Bench_median(ecpu) > 0 ? Bench_median(pcpu) / Bench_median(ecpu) : 0;
    st.counters["ratio_cpu_of_pairs"] = qcpu.empty() ? 0 : Bench_median(qcpu);
    st.counters["populated_rss_kb"] = Bench_median(prss);
    st.counters["empty_rss_kb"] = Bench_median(erss);
    st.counters["populated_faults"] = Bench_median(pflt);
    st.counters["empty_faults"] = Bench_median(eflt);
}
BENCHMARK(BM_startup_populated_vs_empty)->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(Bench_spread);
}  // namespace
