// A generic node's configuration download and upload end to end: a device description from the
// program's library is installed on the console for a case controller at network address 20 and
// the node's setting shows the description's default over XML at once; a supervisor reads the
// Addresses > Controllers list over HTTP and writes its Download line: the simulated node takes the
// node's values and the download reaches its end. The controller's value of a setting is then
// changed on the console only, and the Upload line brings back the value the node holds, stamped
// with the second it arrived.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
using namespace e2e_http;

// The line of controller point `over` whose name (leading blanks left out) starts with `name`, ""
// when the list has none.
std::string line_named(const std::vector<std::string>& lines, const std::string& name, const std::string& over = "2") {
  for (const std::string& l : lines) {
    const std::string n = xml_attr(l, "name");
    if (xml_attr(l, "over") == over && n.find(name, n.find_first_not_of(' ')) == n.find_first_not_of(' ')) return l;
  }
  return "";
}

class NodeTransferE2e : public E2eDirTest {};

TEST_F(NodeTransferE2e, DownloadOverXmlReachesItsEndAndUploadStoresTheNodesValues) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send(
      "PUTVAL 1010 1 = 1\n"           // refr_num_of_sctn_grps_per_rack
      "PUTVAL 1301 1 = 1\n"           // rfct_num_of_circuits
      "PUTVAL 1302 1 1 = 6\n"         // rfct_type: run by a generic node
      "PUTVAL 4280 1 1 1 = 65535\n"   // rfgn_addr: the case's generic node point
      "PUTVAL 4717 65532 2 = 20\n"    // dbsy_octl_gn_bdpt_num of point 2: network address 20
      "PUTS 4201 1 = VQEV100_010x\n"  // octl_generic_device_id of slot 1
      "PUTS 4203 1 = VQEV100.edf\n"   // octl_generic_filename of slot 1
      "PUTS 4202 1 = VQ-EV100\n"      // octl_generic_device_name of slot 1
      "PUTVAL 4204 1 1 = 1\n"         // octl_generic_category of slot 1
      "PUTVAL 4200 65532 2 = 1\n");   // octl_generic_file_idx of point 2: slot 1 (installs it)
  ASSERT_TRUE(c.Wait_for("Db_putval(4200,BPINDEX,2) = 1")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  // The node's "Cut in" holds the description's default at once, read over XML.
  const std::string cut_in = xml_body(port, "<cmd action=\"read_val\"><val nodetype=\"16\" node=\"20\" cid=\"0\" vid=\"9\"/></cmd>");
  EXPECT_NE(cut_in.find("display=\"Cut in\""), std::string::npos) << cut_in;
  EXPECT_NE(cut_in.find("parval=\"28.0\""), std::string::npos) << cut_in;
  // dbsy_node_status of generic node 20: the simulated network hears the newly addressed node at
  // the controllers' refresh interval.
  ASSERT_TRUE(c.Poll_until("GETVAL 5271 17 20\n", {"Db_getval(5271,17,20) = 1"})) << c.output;

  const std::string creds = " acct=\"50\" auth=\"1\"";
  std::string b = xml_body(port, "<cmd action=\"getauth\"" + creds + " compress=\"0\"/>");
  ASSERT_NE(b.find("<access>Supervisor</access>"), std::string::npos) << b;
  const std::string list = "<cmd action=\"read_list\" tableaddress=\"" + std::to_string(Scr_table_handle(T_ADDR_CONTROLLERS)) +
                           "\" index=\"0\" configuretype=\"14\"" + creds + " compress=\"0\"/>";
  std::vector<std::string> l = xml_lines(xml_body(port, list));
  ASSERT_GE(l.size(), 8u) << xml_body(port, list);   // the rack's pack node, then the case's node
  EXPECT_EQ(xml_attr(l[0], "name"), "Pack 1 not cfg");
  const std::string name = xml_attr(line_named(l, ""), "name");
  EXPECT_EQ(name.substr(name.size() - 9), " VQ-EV100") << name;
  EXPECT_EQ(xml_attr(line_named(l, "Address"), "value"), "20");
  const std::string download = line_named(l, "Download"), upload = line_named(l, "Upload");
  ASSERT_FALSE(download.empty());
  EXPECT_EQ(xml_attr(download, "value"), "");   // never downloaded
  auto press = [&](const std::string& line) {
    return xml_body(port, "<cmd action=\"write_list\"" + creds + " tableaddress=\"" +
                              std::to_string(Scr_table_handle(T_ADDR_CONTROLLERS)) +
                              "\" index=\"0\" configuretype=\"14\" enterfunc=\"" + xml_attr(line, "ef") + "\" pnum=\"" +
                              xml_attr(line, "pnum") + "\" bnum=\"" + xml_attr(line, "bnum") + "\" over=\"" + xml_attr(line, "over") +
                              "\" value=\"\" compress=\"0\"/>");
  };

  b = press(download);
  EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  // octl_init_status and octl_init_time of point 2: the download ended well.
  ASSERT_TRUE(c.Poll_until("GETVAL 4500 65532 2\n", {"Db_getval(4500,BPINDEX,2) = 1"})) << c.output;
  l = xml_lines(xml_body(port, list));
  const std::string done = xml_attr(line_named(l, "Download"), "value");
  EXPECT_FALSE(done.empty());
  EXPECT_EQ(done.find("Fail"), std::string::npos) << done;

  // The controller forgets the node's setting; the upload brings back the value the node took.
  c.Send("PUTVAL 4220 65532 2 9 = 123\nPUTVAL 4431 65532 2 9 = 0\n");
  ASSERT_TRUE(c.Poll_until("GETVAL 4220 65532 2 9\n", {"Db_getval(4220,BPINDEX,2,9) = 123"})) << c.output;
  b = press(upload);
  EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  // octl_upload_status of point 2: the upload ended well.
  ASSERT_TRUE(c.Poll_until("GETVAL 4531 65532 2\n", {"Db_getval(4531,BPINDEX,2) = 1"})) << c.output;
  ASSERT_TRUE(c.Poll_until("GETVAL 4220 65532 2 9\n", {"Db_getval(4220,BPINDEX,2,9) = 280"})) << c.output;
  c.Send("GETVAL 4431 65532 2 9\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_GT(Console_value(Console_reply(c.output, "GETVAL 4431 65532 2 9")), 0) << c.output;
}

}  // namespace
