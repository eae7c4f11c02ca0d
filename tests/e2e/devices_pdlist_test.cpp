// The device library end to end: after start the program holds the device list from its embedded
// archive, and PDLIST installs list entries one after another and posts their accounts to a file;
// a description assigned to a generic node on the console gives the node its defaults at once,
// read over HTTP.
#include <gtest/gtest.h>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"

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

// A case controller on generic node 20: its board point is allocated through a case of circuit
// 1, given the node's address, and its description chosen for slot 1; the node's values are the
// description's defaults straight away, without a restart.
TEST_F(DevicesE2e, GenericNodeTakesItsDescriptionsDefaultsAtOnce) {
  using namespace e2e_http;
  const int port = free_port();
  Controller c(dir, port);
  c.Send("PUTVAL 4280 1 1 1 = 65535\n"      // rfgn_addr: the case's generic node point (list index 1)
         "PUTVAL 4717 65532 1 = 20\n"       // dbsy_octl_gn_bdpt_num of point 1: node 20
         "PUTS 4201 1 = VQCC750_010x\n"     // octl_generic_device_id of slot 1
         "PUTS 4203 1 = VQCC750.edf\n"      // octl_generic_filename of slot 1
         "PUTVAL 4200 65532 1 = 1\n"        // octl_generic_file_idx of point 1: slot 1
         "GETVAL 4219 1 4\n");              // octl_generic_alarm_list: fourth alarm watched
  ASSERT_TRUE(c.Wait_for("Db_getval(4219,1,4) = 4")) << c.output;
  EXPECT_NE(c.output.find("octl_generic_file_idx            Db_putval(4200,BPINDEX,1) = 1\n"), std::string::npos)
      << c.output;
  ASSERT_TRUE(wait_for_server(port));
  const std::string r = xml_body(port,
                                 "<cmd action=\"read_val\"><val nodetype=\"16\" node=\"20\" cid=\"0\" vid=\"1\"/>"
                                 "<val nodetype=\"16\" node=\"20\" cid=\"0\" vid=\"2\"/></cmd>");
  EXPECT_NE(r.find("display=\"Case temp\""), std::string::npos) << r;
  EXPECT_NE(r.find("parval=\"35.0\""), std::string::npos) << r;
  EXPECT_NE(r.find("display=\"Main switch\""), std::string::npos) << r;
  EXPECT_NE(r.find("parval=\"1\" units=\"\" units_index=\"0\">On</val>"), std::string::npos) << r;
  c.Send("LOGOFF\n");
  EXPECT_TRUE(c.Wait_exit()) << c.output;
}
}  // namespace
