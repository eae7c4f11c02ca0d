// The history across a stop of the program: a site logs a sensor whose value changes, the program
// stops (LOGOFF at the console, a stop signal, or kill -9 once a backup has run), and the program
// started again in the same folder reads back every sample it took before the stop. The same holds
// when the running program restarts its database (RESET74, or LOAD of a state file this site saved
// between the samples), without a backup since the samples were taken.
#include <chrono>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <map>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/history_samples.h"
#include "tests/e2e/http_e2e.h"

namespace {
using namespace e2e_http;

const char* const kRead = "<cmd action=\"read_history\" hist_index=\"1\" compress=\"0\"/>";

// Modification time of a file in nanoseconds, 0 when it is missing.
long long Mtime_ns(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

// Every sample taken before the stop is read back at its time, with its value.
void Expect_read_back(int port, const std::map<long, std::string>& before) {
  std::string r, missing = "no answer";
  for (int i = 0; i < 120 && !missing.empty(); i++) {
    r = xml_body(port, kRead);
    missing = History_samples_missing(before, History_samples(r));
    if (!missing.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_EQ(missing, "") << r;
}

enum class Stop { Logoff, Signal, Kill, Reset74, Load };
const char* const kStopNames[] = {"Logoff", "Signal", "Kill", "Reset74", "Load"};

class HistoryRestart : public E2eDirTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(HistoryRestart, SamplesTakenBeforeTheStopAreReadBack) {
  const Stop stop = GetParam();
  const int port = free_port();
  std::map<long, std::string> before;
  {
    Controller c(dir, port);
    ASSERT_TRUE(c.Wait_for("Web server: ")) << c.output;
    // A circuit whose case sensor has an address and a value, logged every 5 seconds; the image
    // is saved at once, so the database of the next start knows the data point but none of its
    // samples.
    c.Send(
        "PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\n"
        "PUTVAL 4703 1839 1 1 1 = 301\nPUTFVAL 4554 65532 1 = 38.5\n"
        "HISTAUTOCONFIG 5\nPUTVAL 9000 = 5\nPUTVAL 9006 = 1\nSAVERAM\n");
    ASSERT_TRUE(c.Wait_for("to: WIN74.RAM")) << c.output;
    // Two values, each held for a few samples (LOAD's state file saved between them).
    for (const char* v : {"38.5", "41.0"}) {
      if (stop == Stop::Load && std::string(v) == "41.0") {
        const size_t from = c.output.size();
        c.Send("SAVEDB histsite logged site\n");
        ASSERT_TRUE(c.Wait_for(": HISTSITE", 60, from)) << c.output.substr(from);
      }
      c.Send(std::string("PUTFVAL 4554 65532 1 = ") + v + "\n");
      std::string r;
      for (int i = 0; i < 240 && r.find(std::string("<y> ") + v + "</y></data>") == std::string::npos; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        r = xml_body(port, kRead);
      }
      ASSERT_NE(r.find(std::string("<y> ") + v + "</y></data>"), std::string::npos) << r;
    }
    before = History_samples(xml_body(port, kRead));
    ASSERT_GE(before.size(), 3u);
    switch (stop) {
      case Stop::Logoff:
        c.Send("LOGOFF\n");
        ASSERT_TRUE(c.Wait_exit()) << c.output;
        break;
      case Stop::Signal:
        c.Signal(SIGTERM);
        ASSERT_TRUE(c.Wait_exit()) << c.output;
        break;
      case Stop::Reset74:
      case Stop::Load: {
        // The database restarts in the running program, well before the first backup. A request
        // sent once the restart has begun is answered after it has ended.
        const size_t from = c.output.size();
        c.Send(stop == Stop::Reset74 ? "RESET74\n" : "LOAD histsite\n");
        ASSERT_TRUE(c.Wait_for("RESETTING", 60, from)) << c.output.substr(from);
        Expect_read_back(port, before);
        c.Send("LOGOFF\n");
        EXPECT_TRUE(c.Wait_exit()) << c.output;
        return;
      }
      case Stop::Kill: {
        // Nothing runs at a kill: the samples are kept up to the last backup, which runs a
        // minute after the start (the interval set above) and writes the retained file.
        const long long read_at = Mtime_ns(dir + "/retained.hst");
        for (int i = 0; i < 400 && Mtime_ns(dir + "/retained.hst") <= read_at; i++)
          std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ASSERT_GT(Mtime_ns(dir + "/retained.hst"), read_at) << "no backup ran";
        break;
      }
    }
    // A kill leaves c to end the program with SIGKILL.
  }
  Controller again(dir, port);
  ASSERT_TRUE(again.Wait_for("Web server: ")) << again.output;
  Expect_read_back(port, before);
  again.Send("LOGOFF\n");
  EXPECT_TRUE(again.Wait_exit()) << again.output;
}

INSTANTIATE_TEST_SUITE_P(Stops, HistoryRestart,
                         ::testing::Values(Stop::Logoff, Stop::Signal, Stop::Kill, Stop::Reset74, Stop::Load),
                         [](const ::testing::TestParamInfo<Stop>& i) { return std::string(kStopNames[int(i.param)]); });

}  // namespace
