// The networked-node service lines that start a generic node's download or upload: the refusal
// while a node request is open, an off-line node stamped failed, and the first message of each
// transfer sent to the node.
#include <vector>

#include "devices/DEVICES.h"
#include "tests/xml/xml_fixture.h"
#include "xml/XSCR.h"

namespace {
std::vector<Node_msg_out> sent;
int Capture(const Node_msg_out& m) {
  sent.push_back(m);
  return 1;
}

class XscrNodeInit : public XmlDbTest {
 protected:
  Write_action saved[DB_WRITE_ACTION_COUNT];
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    std::memcpy(saved, Db_write_actions, sizeof saved);
    std::memset(Db_write_actions, 0, sizeof Db_write_actions);
    sent.clear();
    node_msg_hook = Capture;
    Node_request = {};
    gn_init.pos = gn_upload.pos = -1;
    // Generic point 3 is node 20, described by slot 1: three writable parameters.
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Device_slot& d = dev_slots[0];
    d.num_parm = 3;
    d.installed = 1;
    std::strcpy(d.device_id, "PLAIN_010x");
    for (int p = 0; p < 3; ++p) d.rws[p] = 'W';
    ASSERT_EQ(Db_putval(20, dbsy_octl_gn_bdpt_num, BPINDEX, 3), AOK);
    ASSERT_EQ(Db_putval(1, octl_generic_file_idx, BPINDEX, 3), AOK);
    ASSERT_EQ(Db_putval(1234567, syst_current_tot_sec), AOK);
  }
  void TearDown() override {
    node_msg_hook = nullptr;
    Node_request = {};
    std::memcpy(Db_write_actions, saved, sizeof saved);
    XmlDbTest::TearDown();
  }
};

TEST_F(XscrNodeInit, LinesStartOneNodesTransferOrSayWhyNot) {
  struct Case {
    const char* what;
    unsigned code;
    int busy, online;
    int32_t result, notice;
    const char* message;
    std::vector<uint8_t> first;  // data of the message sent, empty: nothing sent
    int mode;                    // of the request then open
    int32_t status;              // init / upload status of the node afterwards (-1 not stamped)
  };
  const Case cases[] = {
      {"download", EF_Line_init_node, 0, 1, 0, 0, "", {3, 3, 0, 1, 0, 2, 0, 3}, 2, -1},
      {"upload", EF_Line_upload_node, 0, 1, 0, 0, "", {1, 3, 0, 1, 0, 2, 0, 3}, 1, -1},
      {"download while a request is open", EF_Line_init_node, 1, 1, 100, 6, "Unit Busy, Please Try Again Later", {}, 0, -1},
      {"upload while a request is open", EF_Line_upload_node, 1, 1, 100, 6, "Unit Busy, Please Try Again Later", {}, 0, -1},
      {"download of a node off line", EF_Line_init_node, 0, 0, 0, 0, "", {}, 0, 0},
      {"upload of a node off line", EF_Line_upload_node, 0, 0, 0, 0, "", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    Node_request = {};
    if (c.busy) Node_request.busy = 1;
    const bool init = c.code == EF_Line_init_node;
    const int status_parm = init ? octl_init_status : octl_upload_status;
    const int time_parm = init ? octl_init_time : octl_upload_time;
    Db_putval(7, status_parm, BPINDEX, 3);
    Db_putval(0, time_parm, BPINDEX, 3);
    Db_putval(c.online, dbsy_node_status, 17, 20);
    Line_put_result = Line_put_notice = 0;
    Line_put_message[0] = 0;
    Line_record line{};
    line.over = 3;
    Scr_line_fn fn = Scr_enter_function(c.code);
    ASSERT_NE(fn, nullptr);
    fn(&line);
    EXPECT_EQ(Line_put_result, c.result);
    EXPECT_EQ(Line_put_notice, c.notice);
    EXPECT_STREQ(Line_put_message, c.message);
    if (c.first.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].fc, 890);
      EXPECT_EQ(sent[0].dest, Node_dest_addr(20));
      EXPECT_EQ(std::vector<uint8_t>(sent[0].data, sent[0].data + sent[0].length), c.first);
      EXPECT_EQ(Node_request.busy, 1);
      EXPECT_EQ(Node_request.mode, c.mode);
    }
    if (c.status >= 0) {
      EXPECT_EQ(Db_getval(status_parm, BPINDEX, 3), c.status);
      EXPECT_EQ(Db_getval(time_parm, BPINDEX, 3), 1234567);
    } else {
      EXPECT_EQ(Db_getval(status_parm, BPINDEX, 3), 7);  // not stamped yet
    }
  }
}

}  // namespace
