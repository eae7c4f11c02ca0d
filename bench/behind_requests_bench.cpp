// A short request behind long ones: the latency of read_webversion through the controller's web
// server while two clients loop on the full read_branch of SYS.RKS on a 12-rack site (12 racks of
// one suction group each, 2 compressors and 99 circuits a group), set beside the latency of
// read_webversion alone, in one run: five rounds of 200 requests alone, then 200 with the two
// clients running.  The figure that counts is "ratio" (p99 with the two clients / p50 alone: the
// typical short request is the anchor, a p99 alone would carry the machine's stalls into the
// divisor); "ratio_p50" and the p99-to-p99 "ratio_p99" are reported too, with the long replies
// answered meanwhile and their size.  Wall-clock latencies of whole HTTP exchanges on loopback.
// Beside each read_webversion a GET of a static file of about its size goes the same way through
// the web server without the main loop ("file_..."): what the server's threads and the machine
// add to any short request, alone and behind the long ones.
// The program runs on the first two processors this bench may use, the bench's own threads (the
// clients and the short requests) on the others, so that the clients do not take the server's
// processors (BENCH_SERVER_CPUS=n gives the server n of them; with fewer than n + 1 no pinning,
// and the bench says so).  BENCH_CONTROLLER names another build of the program to measure (an
// anchor tree's), with its web root beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_http.h"
#include "bench/bench_vs.h"

namespace {
const std::string Gzip = "Accept-Encoding: gzip\r\n";
const std::string Short = "%3Ccmd%20action%3D%22read_webversion%22%2F%3E";
const std::string Long =
    "%3Ccmd%20action%3D%22read_branch%22%20tag_id%3D%22SYS.RKS%22%20full%3D%221%22%20detail%3D%221%22%20"
    "compress%3D%221%22%2F%3E";
const std::string Long_plain =
    "%3Ccmd%20action%3D%22read_branch%22%20tag_id%3D%22SYS.RKS%22%20full%3D%221%22%20detail%3D%221%22%20"
    "compress%3D%220%22%2F%3E";

// The console lines of the 12-rack site.
std::string Site_lines() {
  std::string s = "PUTVAL 1008 = 12\n";
  auto put = [&s](int pnum, const std::string& idx, int v) {
    s += "PUTVAL " + std::to_string(pnum) + " " + idx + " = " + std::to_string(v) + "\n";
  };
  for (int r = 1; r <= 12; r++) {
    const std::string R = std::to_string(r);
    put(1012, R, 1);        // refr_rack_exists
    put(1010, R, 1);        // refr_num_of_sctn_grps_per_rack
    put(1011, R + " 1", r);  // refr_sctn_grp_index
    put(1201, R, 2);        // rfcp_num_of_comp of group r
    put(1301, R, 99);       // rfct_num_of_circuits of group r
  }
  return s;
}

// The processors the program and the bench run on: the server takes the first n of those this
// process may use, the bench the rest.  False (and both left alone) when there are too few.
bool Split_cpus(cpu_set_t* server, cpu_set_t* bench) {
  cpu_set_t all;
  if (::sched_getaffinity(0, sizeof all, &all) != 0) return false;
  const char* env = std::getenv("BENCH_SERVER_CPUS");
  const int n = env && *env ? std::atoi(env) : 2;
  if (n < 1 || CPU_COUNT(&all) < n + 1) return false;
  CPU_ZERO(server);
  CPU_ZERO(bench);
  int taken = 0;
  for (int c = 0; c < CPU_SETSIZE; c++) {
    if (!CPU_ISSET(c, &all)) continue;
    if (taken++ < n) CPU_SET(c, server);
    else CPU_SET(c, bench);
  }
  return true;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Latencies in microseconds of n read_webversion requests, one after the other with a short
// pause between them, and of as many GETs of a static file of about the same size, each after a
// read_webversion (file_us, when given): the file takes the same way through the web server but
// not the main loop, so its latency is what the server's threads and the machine add.
std::vector<double> Short_latencies(int port, int n, std::vector<double>* file_us = nullptr) {
  std::vector<double> us;
  for (int i = 0; i < n; i++) {
    auto t0 = std::chrono::steady_clock::now();
    const std::string r = Bench_xml_post(port, Short);
    auto t1 = std::chrono::steady_clock::now();
    if (r.find("</resp>") != std::string::npos)
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    std::this_thread::sleep_for(std::chrono::microseconds(350 + (i * 379) % 450));
    if (file_us) {
      t0 = std::chrono::steady_clock::now();
      const std::string f = Bench_get(port, "/html/webver.xml");
      t1 = std::chrono::steady_clock::now();
      if (f.rfind("HTTP/1.1 200", 0) == 0) file_us->push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::this_thread::sleep_for(std::chrono::microseconds(350 + (i * 379) % 450));
  }
  return us;
}

void BM_webversion_behind_read_branch(benchmark::State& state) {
  const std::string dir = Bench_temp_dir("behind_requests_bench");
  const int port = Bench_free_port();
  int to_child[2];
  if (::pipe(to_child) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  // The processors given to the bench, taken once: each repetition splits the same set (the
  // bench narrows its own to its share while it runs and widens it again after).
  static cpu_set_t given;
  static const bool have_given = ::sched_getaffinity(0, sizeof given, &given) == 0;
  if (have_given) ::sched_setaffinity(0, sizeof given, &given);
  cpu_set_t server_cpus, bench_cpus;
  const bool pinned = Split_cpus(&server_cpus, &bench_cpus);
  if (!pinned) {
    // The figure then measures the clients' competition for the server's processors too.
    std::fprintf(stderr,
                 "behind_requests_bench: %d processors given, too few to put the server on its own (it needs "
                 "BENCH_SERVER_CPUS, default 2, and 1 more): server and clients run unsplit\n",
                 have_given ? CPU_COUNT(&given) : 0);
  }
  const char* env_program = std::getenv("BENCH_CONTROLLER");
  const char* program = env_program && *env_program ? env_program : CONTROLLER_PATH;
  state.SetLabel(std::string("anchor: read_webversion alone (p50); ") +
                 (pinned ? "server and clients on processors apart" : "UNSPLIT: server and clients share processors") +
                 "; " + program);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (pinned) ::sched_setaffinity(0, sizeof server_cpus, &server_cpus);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::setenv("CONTROLLER_WEB_PORT", std::to_string(port).c_str(), 1);
    const int log = ::open("controller.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(to_child[0], 0);
    ::dup2(log, 1);
    ::dup2(log, 2);
    ::close(to_child[1]);
    ::execl(program, program, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_child[0]);
  if (pinned) ::sched_setaffinity(0, sizeof bench_cpus, &bench_cpus);   // threads made from now on too
  auto stop = [&] {
    ::close(to_child[1]);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    if (have_given) ::sched_setaffinity(0, sizeof given, &given);
  };
  bool up = false;
  for (int i = 0; i < 3000 && !up; i++) {
    up = Bench_xml_post(port, Short).find("</resp>") != std::string::npos;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::string lines = Site_lines();
  if (!up || ::write(to_child[1], lines.data(), lines.size()) != ssize_t(lines.size())) {
    stop();
    state.SkipWithError("the controller did not start");
    return;
  }
  // The site is in place once the long reply holds the twelfth rack.
  size_t plain_bytes = 0;
  for (int i = 0; i < 500; i++) {
    const std::string r = Bench_xml_post(port, Long_plain);
    if (r.find("SYS.RKS.RK[12]") != std::string::npos) {
      plain_bytes = r.size();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!plain_bytes) {
    stop();
    state.SkipWithError("the 12-rack site was not configured");
    return;
  }
  // 1,000 samples a side, so that p99 is the tenth worst, not one stall of a loaded machine; in
  // five rounds, so that a slow spell of the machine falls on both sides.
  constexpr int Rounds = 5, Per_round = 200;
  for (auto _ : state) {
    std::vector<double> alone, loaded, file_alone, file_loaded;
    long during = 0;
    double secs = 0;
    for (int round = 0; round < Rounds; round++) {
      const std::vector<double> a = Short_latencies(port, Per_round, &file_alone);
      alone.insert(alone.end(), a.begin(), a.end());
      std::atomic<bool> done{false};
      std::atomic<long> long_replies{0};
      std::vector<std::thread> clients;
      for (int c = 0; c < 2; c++)
        clients.emplace_back([&] {
          // The long clients stand for other machines: on the bench's processors they yield to
          // the thread timing the short requests, whose latency is the server's, not the wait for
          // a processor the long clients hold (the bench may have only one).
          ::setpriority(PRIO_PROCESS, ::gettid(), 10);
          while (!done.load())
            if (Bench_xml_post(port, Long, Gzip).find("\r\n\r\n") != std::string::npos) long_replies++;
        });
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const long before = long_replies.load();
      const auto t0 = std::chrono::steady_clock::now();
      const std::vector<double> l = Short_latencies(port, Per_round, &file_loaded);
      secs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      during += long_replies.load() - before;
      loaded.insert(loaded.end(), l.begin(), l.end());
      done = true;
      for (auto& t : clients) t.join();
    }
    state.counters["alone_p50_us"] = Percentile(alone, 0.5);
    state.counters["alone_p99_us"] = Percentile(alone, 0.99);
    state.counters["loaded_p50_us"] = Percentile(loaded, 0.5);
    state.counters["loaded_p99_us"] = Percentile(loaded, 0.99);
    state.counters["ratio"] = Percentile(loaded, 0.99) / Percentile(alone, 0.5);
    state.counters["ratio_p50"] = Percentile(loaded, 0.5) / Percentile(alone, 0.5);
    state.counters["ratio_p99"] = Percentile(loaded, 0.99) / Percentile(alone, 0.99);
    state.counters["long_per_s"] = double(during) / secs;
    if (!file_alone.empty() && !file_loaded.empty()) {
      state.counters["file_alone_p50_us"] = Percentile(file_alone, 0.5);
      state.counters["file_alone_p99_us"] = Percentile(file_alone, 0.99);
      state.counters["file_loaded_p99_us"] = Percentile(file_loaded, 0.99);
    }
  }
  state.counters["pinned"] = pinned ? 1 : 0;
  state.counters["long_reply_kb_plain"] = double(plain_bytes) / 1024.0;
  stop();
}
BENCHMARK(BM_webversion_behind_read_branch)->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(Bench_spread);
}  // namespace
