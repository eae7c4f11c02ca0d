// The device library end to end: after start the program holds the device list from its embedded
// archive, and PDLIST installs list entries one after another and posts their accounts to a file.
#include <gtest/gtest.h>

#include "tests/e2e/controller_process.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
class DevicesE2e : public E2eDirTest {};

TEST_F(DevicesE2e, PdlistPostsTheInstalledDevicesAfterStart) {
  Controller c(dir);
  c.Send("GETVAL 4232\nPDLIST 0-2 dlist.txt\nPDLIST 5-3\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  const std::string& out = c.output;
  EXPECT_NE(out.find("Db_getval(4232) = 18"), std::string::npos) << out;
  EXPECT_NE(out.find("3 DLIST entries installed in device_file[9] and written to dlist.txt\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("Syntax:  PDLIST  list_range  [outfile]"), std::string::npos);
  std::ifstream f(dir + "/dlist.txt");
  std::stringstream s;
  s << f.rdbuf();
  const std::string text = s.str();
  size_t n = 0;
  for (size_t p = text.find("\ndfile        9\n"); p != std::string::npos; p = text.find("\ndfile        9\n", p + 1)) ++n;
  EXPECT_EQ(3u, n) << text;
  EXPECT_NE(text.find("installed    1\n"), std::string::npos);
  EXPECT_NE(text.find("RPN  U  X  L scaling"), std::string::npos);
}
}  // namespace
