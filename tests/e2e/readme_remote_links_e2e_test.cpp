// The "Remote links" section of README.md, run as written there: the relay, a controller and a
// networked unit, each in its own folder made by the README's lines and started as ./run.sh would
// start it (the folder of CONTROLLER_DATA_DIR, the arguments passed on); then the front-end client
// joins first, the controller starts with SIMFEX=1, and the client reads a sensor, logs a user in
// and writes a circuit's setpoint. Only the relay's port differs from the README's (a free one).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "tests/e2e/readme_blocks.h"
#include "tests/test_paths.h"

namespace {

// The fenced blocks of the README's remote-links section, in order, each line without its indent.
std::vector<std::string> Remote_blocks() { return Readme_blocks("Remote links"); }

std::vector<std::string> Lines(const std::string& block) {
  std::vector<std::string> out;
  std::istringstream in(block);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A program other than the controller (the relay, the client) started in a folder; its standard
// output is read from a pipe.
class Child {
 public:
  Child(const std::string& cwd, const char* path, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[0]);
      if (chdir(cwd.c_str()) != 0) _exit(126);
      std::vector<char*> argv{const_cast<char*>(path)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(path, argv.data());
      _exit(127);
    }
    close(out[1]);
    from_ = out[0];
  }
  ~Child() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
  }
  bool Wait_for(const std::string& what, int timeout_s = 60) {
    return Read_output_until(from_, output, what, timeout_s, 0);
  }
  // The exit status once the program has ended (reading all its output), -1 when it did not.
  int Wait_exit(int timeout_s = 120) {
    Read_output_until(from_, output, std::string(1, '\0'), timeout_s, 0);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  std::string output;

 private:
  pid_t pid_ = -1;
  int from_ = -1;
  bool exited_ = false;
};

class ReadmeRemoteLinks : public E2eDirTest {
 protected:
  // A shell line of the README (making folders and settings), with the relay's port replaced.
  void Shell(std::string line) {
    for (size_t p; (p = line.find("LinkPort=7482")) != std::string::npos;)
      line.replace(p, 13, "LinkPort=" + std::to_string(port));
    ASSERT_EQ(0, std::system(("cd " + dir + " && " + line).c_str())) << line;
  }
  // "CONTROLLER_DATA_DIR=folder ./run.sh [argument]": the controller in that folder.
  std::unique_ptr<Controller> Run_sh(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    const std::string var = "CONTROLLER_DATA_DIR=";
    EXPECT_TRUE(w.size() >= 2 && w[0].rfind(var, 0) == 0 && w[1] == "./run.sh") << line;
    if (w.size() < 2 || w.size() > 3) return nullptr;
    return std::make_unique<Controller>(dir + "/" + w[0].substr(var.size()), w.size() == 3 ? w[2].c_str() : nullptr);
  }
  int port = 0;
};

TEST_F(ReadmeRemoteLinks, RelayControllerUnitAndTheFrontEndClient) {
  const std::vector<std::string> blocks = Remote_blocks();
  // relay, controller, controller's console lines, unit, front end, the controller again
  ASSERT_EQ(blocks.size(), 6u);
  port = e2e_http::free_port();

  // 1. The relay, started in its folder as the README starts it.
  std::vector<std::string> l = Lines(blocks[0]);
  ASSERT_EQ(l.size(), 2u);
  Shell(l[0]);
  ASSERT_EQ(l[1], "cd relay && ../build/tools/link-relay");
  auto relay = std::make_unique<Child>(dir + "/relay", RELAY_PATH, std::vector<std::string>{});
  ASSERT_TRUE(relay->Wait_for("listening on 127.0.0.1:" + std::to_string(port), 20)) << relay->output;

  // 2. The controller in its own folder, and its site.
  l = Lines(blocks[1]);
  ASSERT_EQ(l.size(), 2u);
  Shell(l[0]);
  auto ctl = Run_sh(l[1]);
  ASSERT_TRUE(ctl && ctl->Wait_for("74 to 82 started")) << (ctl ? ctl->output : "") << relay->output;
  ctl->Send(blocks[2]);
  ASSERT_TRUE(ctl->Wait_for("Db_putval(4827,3,1) = 12")) << ctl->output;
  ASSERT_TRUE(ctl->Wait_for("WIN74.RAM")) << ctl->output;

  // 3. The unit, in its own folder from run.sh's arguments: it downloads the controller's database.
  l = Lines(blocks[3]);
  ASSERT_EQ(l.size(), 2u);
  Shell(l[0]);
  auto unit = Run_sh(l[1]);
  ASSERT_TRUE(unit && unit->Wait_for("Run mode 82")) << (unit ? unit->output : "");
  EXPECT_TRUE(unit->Poll_until("GETVAL 1301 1\n", {"Db_getval(1301,1) = 1"}, 180)) << unit->output;
  // Its console tells the end of the download.
  EXPECT_TRUE(unit->Wait_for("pct=100\n", 10)) << unit->output;
  EXPECT_NE(unit->output.find("Loaded final block ("), std::string::npos) << unit->output;
  // Its panel leaves the progress line of the download for the controller's screens: the last
  // display dump shows the main menu and no "Installing devices...".
  EXPECT_TRUE(unit->Poll_until("LCDDUMP\n", {"Main Menu"}, 60)) << unit->output;
  const size_t shown = unit->output.rfind(">LCDDUMP");
  ASSERT_NE(shown, std::string::npos);
  EXPECT_EQ(unit->output.find("Installing devices", shown), std::string::npos) << unit->output.substr(shown);

  // 4. Both stopped; the front end joins first, then the controller starts with SIMFEX=1.
  unit->Send("LOGOFF\n");
  EXPECT_TRUE(unit->Wait_exit()) << unit->output;
  EXPECT_TRUE(Ended_cleanly(*unit));
  ctl->Send("LOGOFF\n");
  EXPECT_TRUE(ctl->Wait_exit()) << ctl->output;
  EXPECT_TRUE(Ended_cleanly(*ctl));
  l = Lines(blocks[4]);
  ASSERT_EQ(l.size(), 2u);
  Shell(l[0]);
  std::vector<std::string> args = Words(l[1]);
  ASSERT_EQ(args.at(0), "build/tools/fex-client");
  args.erase(args.begin());
  Child client(dir, FEX_CLIENT_PATH, args);
  ASSERT_TRUE(client.Wait_for("waiting for the controller", 20)) << client.output << relay->output;
  // The client asks the relay again and again while it waits; a few seconds of it.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  l = Lines(blocks[5]);
  ASSERT_EQ(l.size(), 1u);
  // On a terminal whose locale reads UTF-8 the controller's console writes UTF-8.
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ctl = Run_sh(l[0]);
  ::unsetenv("LC_ALL");
  ASSERT_TRUE(ctl && ctl->Wait_for("74 to FEX DDE conversation started")) << (ctl ? ctl->output : "");
  EXPECT_EQ(client.Wait_exit(), 0) << client.output << ctl->output;
  // The sensor's address, unit, tag and name in the list, apart; its value, the log-in and the
  // setpoint written.
  EXPECT_NE(client.output.find("\n1 0 1  \u00b0F  RK01SG01CT01CA01  Temp 1-01\n"), std::string::npos) << client.output;
  EXPECT_NE(client.output.find("\n38.5 (status "), std::string::npos) << client.output;
  EXPECT_NE(client.output.find("logged in: level 3, account slot 1\n"), std::string::npos) << client.output;
  EXPECT_NE(client.output.find("setpoint 29.5 written\n"), std::string::npos) << client.output;
  EXPECT_TRUE(ctl->Poll_until("GETFVAL 1306 1 1\n", {"Db_getfval(1306,1,1) = 29.5"})) << ctl->output;
  // The setpoint's notice on the controller's console: its degree signs in UTF-8, none alone.
  EXPECT_NE(ctl->output.find("\u00b0F"), std::string::npos) << ctl->output;
  for (size_t at = ctl->output.find('\xB0'); at != std::string::npos; at = ctl->output.find('\xB0', at + 1))
    EXPECT_TRUE(at > 0 && ctl->output[at - 1] == '\xC2') << ctl->output.substr(at > 40 ? at - 40 : 0, 80);
  ctl->Send("LOGOFF\n");
  EXPECT_TRUE(ctl->Wait_exit()) << ctl->output;
  EXPECT_TRUE(Ended_cleanly(*ctl));
  // The relay told of the refused conversation once while the client waited for the controller.
  relay->Wait_for(std::string(1, '\0'), 2);   // never printed: reads what the relay printed so far
  size_t refusals = 0;
  for (size_t at = relay->output.find("was refused a"); at != std::string::npos; at = relay->output.find("was refused a", at + 1))
    refusals++;
  EXPECT_LE(refusals, 1u) << relay->output;
}

// The client without a log-in: the setpoint is refused and the exit status says so.
TEST_F(ReadmeRemoteLinks, ClientSetpointWithoutALogInIsRefused) {
  port = e2e_http::free_port();
  Shell("mkdir -p relay ctl && printf '[Win 74]\\nLinkKey=k-1\\nLinkPort=7482\\n' > relay/VQA82.INI && "
        "printf '[Win 74]\\nLinkKey=k-1\\nLinkPort=7482\\nSIMFEX=1\\n' > ctl/VQA82.INI");
  Child relay(dir + "/relay", RELAY_PATH, {});
  ASSERT_TRUE(relay.Wait_for("listening on", 20)) << relay.output;
  Child client(dir, FEX_CLIENT_PATH, {"--ini", "relay/VQA82.INI", "--wait", "60", "setpoint", "1", "1", "20"});
  ASSERT_TRUE(client.Wait_for("waiting for the controller", 20)) << client.output;
  Controller ctl(dir + "/ctl");
  ctl.Send("PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\nPUTFVAL 1306 1 1 = 28\n");
  EXPECT_EQ(client.Wait_exit(), 1) << client.output;
  EXPECT_NE(client.output.find("setpoint refused"), std::string::npos) << client.output;
  EXPECT_TRUE(ctl.Poll_until("GETFVAL 1306 1 1\n", {"Db_getfval(1306,1,1) = 28.0"})) << ctl.output;
}

// Usage errors are answered, not ignored.
TEST_F(ReadmeRemoteLinks, ToolsAnswerHelpAndRefuseUnknownOptions) {
  struct Case {
    const char* path;
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {RELAY_PATH, {"--help"}, 0, "usage: link-relay"},
      {RELAY_PATH, {"--bogus", "1"}, 2, "unknown option --bogus"},
      {RELAY_PATH, {"--port"}, 2, "--port needs a value"},
      {FEX_CLIENT_PATH, {"--help"}, 0, "usage: fex-client"},
      {FEX_CLIENT_PATH, {"--bogus", "1", "points", "1"}, 2, "bad option --bogus"},
      {FEX_CLIENT_PATH, {"--ini", "none.ini", "points", "1"}, 2, "no LinkKey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Child p(dir, c.path, c.args);
    EXPECT_EQ(p.Wait_exit(20), c.status) << p.output;
    EXPECT_NE(p.output.find(c.says), std::string::npos) << p.output;
  }
}

}  // namespace
