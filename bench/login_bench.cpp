// Guessing rate of log-in codes under the log-in limits: an attacker with a new client address for
// every request guesses once a second for a simulated day (the test clock), aiming at the service
// code of the day or spreading its guesses over every account code. The counters give the checks
// the limits let through in that day and what they mean for a five-digit code; the last benchmark
// times one refused guess through the whole request path.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Database/DB.h"
#include "http/HTTP.h"
#include "kernel/KERN-TASK.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "xml/XML.h"

namespace {
constexpr uint64_t Day_ms = 24ull * 3600 * 1000;
constexpr uint64_t Guess_every_ms = 1000;

void fresh_controller() {
  static const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("login_bench" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Profile_set_folder(dir.c_str());
  Profile_write_string("VQA82.INI", "Win 74", Service_code_secret_key, "a-site-secret-of-this-store");
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  unit_type = 74;
  Db_putval(1234, syst_auth_codes, 1);
  Db_putval(50, syst_acct_codes, 1, 1);
  Xml_init_tables();
  Port_use_test_clock(1000);
  Login_reset_failures();
  Port_set_diag_sink([](const char*) {});  // the lock-out lines
}

void set_address(uint64_t n) {
  std::snprintf(Xml_client_address, sizeof Xml_client_address, "127.%d.%d.%d", int(n >> 16 & 255), int(n >> 8 & 255),
                int(n & 255));
}

// One simulated day of guesses; guess(n) sends the n-th. Counters: the guesses sent and the checks
// let through (per account when the guesses turn over `accounts` of them).
template <typename Guess>
void attack_a_day(benchmark::State& state, int accounts, Guess guess) {
  for (auto _ : state) {
    fresh_controller();
    uint64_t n = 0;
    for (uint64_t t = 0; t < Day_ms; t += Guess_every_ms, n++) {
      set_address(n);
      guess(n);
      Port_advance_clock(Guess_every_ms);
    }
    const double checks = static_cast<double>(Login_checks_made());
    state.counters["guesses_a_day"] = static_cast<double>(n);
    state.counters["checks_a_day"] = checks;
    state.counters["checks_a_day_per_account"] = checks / accounts;
    // What that rate means for one account's five-digit code: the share of all codes tried in a
    // day (the service code changes daily), and the days to find a code that stays (half of the
    // 100,000 codes on average).
    state.counters["pct_of_codes_a_day"] = 100.0 * checks / accounts / 100000.0;
    state.counters["days_to_find_code"] = 50000.0 / (checks / accounts);
  }
  Port_use_real_clock();
}

void request(const std::string& xml) {
  Xml_conn c;
  Xml_handle_request(xml.data(), xml.size(), false, &c);
  benchmark::DoNotOptimize(c.out.data());
}

// The front-end log-in with the service code of the day.
void BM_Guess_service_code(benchmark::State& state) {
  attack_a_day(state, 1, [](uint64_t n) {
    request("<cmd action=\"alarm_detail\" eds_only=\"1\" auth=\"" + std::to_string(n % 100000) + "\"/>");
  });
}
BENCHMARK(BM_Guess_service_code)->Iterations(1)->Unit(benchmark::kMillisecond);

// Code pairs, the account code turning over every stored value.
void BM_Guess_code_pairs(benchmark::State& state) {
  attack_a_day(state, Xml_acct_code_max, [](uint64_t n) {
    request("<cmd action=\"alarm_detail\" acct=\"" + std::to_string(1 + n % Xml_acct_code_max) + "\" auth=\"" +
            std::to_string(10000 + n % 90000) + "\"/>");
  });
}
BENCHMARK(BM_Guess_code_pairs)->Iterations(1)->Unit(benchmark::kMillisecond);

// One guess refused by the limits, through the whole request path (real clock).
void BM_Refused_guess(benchmark::State& state) {
  fresh_controller();
  Port_use_real_clock();
  std::strcpy(Xml_client_address, "127.0.0.9");
  for (int i = 0; i < Login_fail_limit; i++) request("<cmd action=\"alarm_detail\" acct=\"50\" auth=\"1\"/>");
  for (auto _ : state) request("<cmd action=\"alarm_detail\" acct=\"50\" auth=\"1\"/>");
}
BENCHMARK(BM_Refused_guess);
}  // namespace
