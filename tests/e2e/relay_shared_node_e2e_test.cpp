// The link relay with two units on one node, on different connection classes (82.0.0.E and
// 82.0.0.F), and programs of the test's own in place of the controller and the units: when one
// unit leaves, only what it served is closed, and the other unit keeps getting the controller's
// messages.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>


#include "controller_process.h"
#include "port/PORT-LINK.h"
#include "tests/test_paths.h"

namespace {
// A program that joins the relay under a service name and pokes task messages on an item.
class Program {
 public:
  ~Program() { Leave(); }
  bool Join(int port, const char* service) {
    fd_ = Join_relay(port, "e2e-shared-key", service);
    link_ = Link_stream(fd_);
    return fd_ >= 0;
  }
  void Leave() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // A task message in its network form from task 200 of one node to task 200 of another, on a
  // connection class, with one data byte to tell the messages apart.
  bool Send(const char* item, int fc, int from_node, int to_node, int cls, uint8_t tag) {
    Link_frame p;
    p.kind = LINK_POKE;
    p.conv = 1;
    std::snprintf(p.name1, sizeof p.name1, "%s", item);
    const int src = from_node * 256 + 200, dst = to_node * 256 + 200;
    const uint8_t m[15] = {0, 0, uint8_t(fc), uint8_t(fc >> 8), uint8_t(src), uint8_t(src >> 8), uint8_t(dst),
                           uint8_t(dst >> 8), 0, 0, uint8_t(cls << 6), 2, 1, 0, tag};
    std::memcpy(p.data, m, sizeof m);
    p.data_len = sizeof m;
    return link_.Send(p);
  }
  // The function code, connection class and data byte of the next task message that arrives.
  struct Got {
    int fc = -1, cls = -1, tag = -1;
  };
  Got Next() {
    Link_frame f;
    Got g;
    if (!link_.Next(&f, LINK_POKE, 10000) || f.data_len < 14) return g;
    g.fc = f.data[2] | f.data[3] << 8;
    g.cls = f.data[10] >> 6;
    g.tag = f.data_len > 14 ? f.data[14] : -1;
    return g;
  }

 private:
  int fd_ = -1;
  Link_stream link_;
};

class RelaySharedNode : public E2eDirTest {};
}  // namespace

// Unit E (class 1) and unit F (class 2) on node 100; one of them, or a third program on E's node and
// class, leaves without its closing message. The controller hears an 814 for what the leaver alone
// served, its messages to the leaver's class are dropped, and unit E still gets its own. The relay
// used to close the whole node: E stopped getting global puts, the clock and keep-alives.
TEST_F(RelaySharedNode, AUnitLeavingClosesOnlyWhatItServed) {
  struct Case {
    const char* what;
    const char* service;   // the program that leaves
    int cls;               // the class it sends on
    bool alone;            // it alone served node 100 on that class
  };
  const Case cases[] = {
      {"unit F leaves", "Win 741", 2, true},
      {"a second program on E's node and class leaves", "Win 742", 1, false},
  };
  std::ofstream(dir + "/VQA82.INI") << "[Win 74]\nLinkKey=e2e-shared-key\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relay relay(dir + "/VQA82.INI", 0);
    const int port = relay.Port();
    ASSERT_GT(port, 0) << relay.output;
    Program ctl, unit_e, leaver;
    ASSERT_TRUE(ctl.Join(port, "VQC 74")) << relay.output;
    ASSERT_TRUE(unit_e.Join(port, "Win 74")) << relay.output;
    ASSERT_TRUE(leaver.Join(port, c.service)) << relay.output;
    // Each unit makes itself known with a keep-alive; the controller answers each on its class.
    ASSERT_TRUE(unit_e.Send("Win 74 Item", 820, 100, 0, 1, 1));
    EXPECT_EQ(ctl.Next().fc, 820) << relay.output;
    ASSERT_TRUE(leaver.Send("Win 74 Item", 820, 100, 0, c.cls, 2));
    EXPECT_EQ(ctl.Next().fc, 820) << relay.output;
    if (c.alone) {
      ASSERT_TRUE(ctl.Send("VQC 74 Item", 824, 0, 100, c.cls, 10));
      EXPECT_EQ(leaver.Next().tag, 10) << relay.output;
    }

    const size_t mark = relay.output.size();
    leaver.Leave();
    ASSERT_TRUE(relay.Wait_for("program \"" + std::string(c.service) + "\" left", 20, mark)) << relay.output;
    if (c.alone) {
      const Program::Got closing = ctl.Next();
      EXPECT_EQ(closing.fc, 814) << relay.output;
      EXPECT_EQ(closing.cls, c.cls);
      // Sent before the controller heard of it: dropped, never handed to E on the same node.
      ASSERT_TRUE(ctl.Send("VQC 74 Item", 824, 0, 100, c.cls, 11));
      EXPECT_TRUE(relay.Wait_for("dropped a message for node 100", 20, mark)) << relay.output;
    }
    // E still gets what is sent to its class: a global put, the clock, a keep-alive.
    for (int fc : {824, 790, 820}) {
      ASSERT_TRUE(ctl.Send("VQC 74 Item", fc, 0, 100, 1, uint8_t(fc % 256)));
      const Program::Got got = unit_e.Next();
      EXPECT_EQ(got.fc, fc) << relay.output;
      EXPECT_EQ(got.tag, fc % 256) << relay.output;
    }
    // What E sends still reaches the controller, and no closing message came for E.
    ASSERT_TRUE(unit_e.Send("Win 74 Item", 820, 100, 0, 1, 3));
    const Program::Got from_e = ctl.Next();
    EXPECT_EQ(from_e.fc, 820) << relay.output;
    EXPECT_EQ(from_e.tag, 3);
  }
}
