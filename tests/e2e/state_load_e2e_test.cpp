// LOAD name typed at the console of a running controller: the state file is loaded as at start
// (the database restarts with it), a file with one bit flipped is refused with a line and the
// database stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

namespace {
class StateLoadE2e : public E2eDirTest {
 protected:
  std::vector<char> Read(const std::string& name) {
    std::ifstream f(dir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  void Write(const std::string& name, const std::vector<char>& v) {
    std::ofstream f(dir + "/" + name, std::ios::binary);
    f.write(v.data(), std::streamsize(v.size()));
  }
};

// Monday's opening time (syst_building_hours_open, 4839) tells the databases apart.
TEST_F(StateLoadE2e, LoadAtTheConsoleAndAFlippedBit) {
  Controller c(dir, e2e_http::free_port());
  c.Send("PUTVAL 4839 1 = 615\nSAVEDB early morning opening\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 4839 1\n", {"Db_getval(4839,1) = 615"})) << c.output;
  ASSERT_TRUE(c.Wait_for(": EARLY")) << c.output;
  c.Send("PUTVAL 4839 1 = 930\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 4839 1\n", {"Db_getval(4839,1) = 930"})) << c.output;

  // The file whole: loaded, the database restarted with it.
  size_t from = c.output.size();
  c.Send("LOAD early\n");
  ASSERT_TRUE(c.Wait_for("LOAD EARLY.S74: the controller restarts its database with this file", 60, from)) << c.output.substr(from);
  ASSERT_TRUE(c.Wait_for(": EARLY.S74", 60, from)) << c.output.substr(from);
  EXPECT_NE(c.output.find("Loaded ", from), std::string::npos) << c.output.substr(from);
  EXPECT_TRUE(c.Poll_until("GETVAL 4839 1\n", {"Db_getval(4839,1) = 615"})) << c.output.substr(from);

  // One bit flipped in the middle of the image: refused, and the database stays.
  c.Send("PUTVAL 4839 1 = 1045\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 4839 1\n", {"Db_getval(4839,1) = 1045"})) << c.output;
  std::vector<char> f = Read("EARLY.S74");
  ASSERT_GT(f.size(), 100u);
  f[f.size() / 2] = char(f[f.size() / 2] ^ 0x04);
  Write("EARLY.S74", f);
  from = c.output.size();
  c.Send("LOAD early\n");
  ASSERT_TRUE(c.Wait_for("LOAD EARLY.S74: its check does not match its contents (the file is damaged); nothing loaded", 60, from))
      << c.output.substr(from);
  EXPECT_TRUE(c.Poll_until("GETVAL 4839 1\n", {"Db_getval(4839,1) = 1045"})) << c.output.substr(from);
  EXPECT_EQ(c.output.find("restarts its database", from), std::string::npos);
  c.Send("LOGOFF\n");
  EXPECT_TRUE(c.Wait_exit()) << c.output.substr(from);
}
}  // namespace
