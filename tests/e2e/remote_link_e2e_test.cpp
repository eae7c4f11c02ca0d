// Two instances of the program joined by the link relay: a controller (run mode 74) and a unit
// (run mode 82) in their own data folders. The unit downloads the controller's database, sees a
// global put, reads a parameter and moves files both ways; a unit killed mid-download leaves the
// controller's database as it was, and the next unit downloads it whole.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "controller_process.h"

namespace {
// The relay as a child process; its output is read from a pipe.
class Relay {
 public:
  Relay(const std::string& ini, int delay_ms) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      const std::string delay = std::to_string(delay_ms);
      execl(RELAY_PATH, RELAY_PATH, "--ini", ini.c_str(), "--port", "0", "--delay-ms", delay.c_str(), (char*)nullptr);
      _exit(127);
    }
    close(out[1]);
    from_ = out[0];
  }
  ~Relay() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
  }
  bool Wait_for(const std::string& what, int timeout_s = 60, size_t from = 0) {
    return Read_output_until(from_, output, what, timeout_s, from);
  }
  int Port() {
    if (!Wait_for("listening on 127.0.0.1:", 20)) return 0;
    Wait_for("\n", 5, output.find("listening on"));
    return std::atoi(output.c_str() + output.find("127.0.0.1:") + 10);
  }
  std::string output;

 private:
  pid_t pid_ = -1;
  int from_ = -1;
};

void Write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class RemoteLinkE2e : public E2eDirTest {
 protected:
  void SetUp() override {
    E2eDirTest::SetUp();
    for (const char* d : {"relay", "ctl", "unit1", "unit2"}) mkdir((dir + "/" + d).c_str(), 0755);
    Write_file(dir + "/relay/VQA82.INI", "[Win 74]\nLinkKey=e2e-shared-key\n");
  }
  // The relay (holding every forwarded message delay_ms) and the settings of the three programs.
  int Start_relay(std::unique_ptr<Relay>& relay, int delay_ms) {
    relay = std::make_unique<Relay>(dir + "/relay/VQA82.INI", delay_ms);
    const int port = relay->Port();
    if (port > 0) Settings(port);
    return port;
  }
  void Settings(int port) {
    for (const char* d : {"ctl", "unit1", "unit2"})
      Write_file(dir + "/" + d + "/VQA82.INI",
                 "[Win 74]\nLinkKey=e2e-shared-key\nLinkPort=" + std::to_string(port) + "\nMon82Load=1\n");
  }
  // The controller; the count of its connected units follows the units that connect.
  std::unique_ptr<Controller> Start_controller() {
    auto c = std::make_unique<Controller>(dir + "/ctl");
    EXPECT_TRUE(c->Wait_for("74 to 82 started"));
    return c;
  }
};

TEST_F(RemoteLinkE2e, UnitDownloadsSeesGlobalPutsReadsParametersAndMovesFiles) {
  std::unique_ptr<Relay> r;
  ASSERT_GT(Start_relay(r, 0), 0);
  Relay& relay = *r;
  auto ctl = Start_controller();
  Controller unit(dir + "/unit1", "82.0.0.E");
  ASSERT_TRUE(unit.Wait_for("Loaded final block", 120)) << unit.output;
  ASSERT_TRUE(relay.Wait_for("download 100%"));

  // A setpoint changed on the controller reaches the unit through a global put.
  ctl->Send("GLPUTS 4829 = Market42\n");
  EXPECT_TRUE(unit.Poll_until("GETS 4829\n", {"= Market42"}));

  // A value written only on the controller (a local put) reaches the unit by a parameter read of
  // a parameter that list uploads carry (syst_param_monitor_level, class L).
  ctl->Send("PUTVAL 4851 3000 = 3\n");
  ASSERT_TRUE(ctl->Wait_for("Db_putval(4851,3000) = 3"));
  unit.Send("READ74 4851\n");
  EXPECT_TRUE(unit.Wait_for("READ74 request to Unit 0 was successfully returned"));
  EXPECT_TRUE(unit.Poll_until("GETVAL 4851 3000\n", {"= 3\n"}));

  // Files both ways, and a name that leaves the data folder refused.
  std::string blob(3000, '\0');
  for (size_t i = 0; i < blob.size(); i++) blob[i] = char(i * 7 + 3);
  Write_file(dir + "/unit1/note.txt", "from the unit\n");
  Write_file(dir + "/ctl/blob.bin", blob);
  unit.Send("FILECMD WRITE note.txt\n");
  ASSERT_TRUE(unit.Wait_for("Operation successful"));
  EXPECT_EQ("from the unit\n", Read_file(dir + "/ctl/note.txt"));
  const size_t before = unit.output.size();
  unit.Send("FILECMD READ blob.bin\n");
  ASSERT_TRUE(unit.Wait_for("Operation successful", 60, before));
  EXPECT_EQ(blob, Read_file(dir + "/unit1/blob.bin"));
  unit.Send("RUN74 FILECMD DIR *.txt\n");
  EXPECT_TRUE(unit.Wait_for("note.txt"));
  unit.Send("RUN74 FILECMD REN note.txt ../outside.txt\n");
  EXPECT_TRUE(unit.Wait_for("Refused name ../outside.txt"));
  EXPECT_EQ("from the unit\n", Read_file(dir + "/ctl/note.txt"));
}

TEST_F(RemoteLinkE2e, UnitKilledMidDownloadLeavesTheControllerWhole) {
  std::unique_ptr<Relay> r;
  ASSERT_GT(Start_relay(r, 60), 0);
  Relay& relay = *r;
  auto ctl = Start_controller();
  ctl->Send("GLPUTS 4829 = Kept\n");
  ASSERT_TRUE(ctl->Wait_for("Gl_puts(4829) = Kept"));
  {
    Controller unit(dir + "/unit1", "82.0.0.E.1");
    ASSERT_TRUE(relay.Wait_for("download 1", 120));   // 10% and up
    ASSERT_EQ(std::string::npos, relay.output.find("download 100%"));
  }  // killed here
  ASSERT_TRUE(relay.Wait_for("unit of node 100 has gone"));
  EXPECT_TRUE(ctl->Poll_until("GETS 4829\n", {"= Kept"}));
  EXPECT_TRUE(ctl->Running());

  const size_t mark = relay.output.size();
  Controller unit(dir + "/unit2", "82.0.0.E.2");
  ASSERT_TRUE(relay.Wait_for("download 100%", 180, mark)) << relay.output;
  EXPECT_TRUE(unit.Poll_until("GETS 4829\n", {"= Kept"}));
}

TEST_F(RemoteLinkE2e, RelayRefusesAProgramWithoutTheSharedKey) {
  Relay relay(dir + "/relay/VQA82.INI", 0);
  const int port = relay.Port();
  ASSERT_GT(port, 0);
  Write_file(dir + "/ctl/VQA82.INI", "[Win 74]\nLinkKey=not-the-key\nLinkPort=" + std::to_string(port) + "\n");
  Controller ctl(dir + "/ctl");
  EXPECT_TRUE(relay.Wait_for("refused a program (wrong key)"));
  EXPECT_TRUE(ctl.Wait_for("Failed to initialize 74 as DDE server"));
}
}  // namespace
