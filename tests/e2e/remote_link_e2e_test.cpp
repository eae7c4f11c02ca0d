// Two instances of the program joined by the link relay: a controller (run mode 74) and a unit
// (run mode 82) in their own data folders. The unit downloads the controller's database, sees a
// global put, reads a parameter and moves files both ways; a unit killed mid-download leaves the
// controller's database as it was, and the next unit downloads it whole.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include <poll.h>

#include "Database/DB.h"
#include "Database/DB74-DEF.h"
#include "controller_process.h"
#include "port/PORT-LINK.h"
#include "tests/test_paths.h"

namespace {
void Write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A front-end program speaking the link protocol itself: it joins the relay as "FEX" (or as the
// service given), opens a conversation to the controller, pokes request frames on "FEX Item" and
// reads the replies the controller pokes back. Every conversation offered to it is accepted.
class Front_end {
 public:
  ~Front_end() {
    if (fd_ >= 0) close(fd_);
  }
  bool Open(int port, const char* key, const char* service = "FEX") {
    fd_ = Join_relay(port, key, service);
    link_ = Link_stream(fd_);
    return fd_ >= 0;
  }
  // One poke of data on an item ("FEX Item" by default) over the conversation to the controller.
  bool Poke(const std::vector<uint8_t>& data, const char* item = "FEX Item") {
    Link_frame p;
    p.kind = LINK_POKE;
    p.conv = conv_;
    std::snprintf(p.name1, sizeof p.name1, "%s", item);
    if (!data.empty()) std::memcpy(p.data, data.data(), data.size());
    p.data_len = uint16_t(data.size());
    return Send(p);
  }
  // The next poke that arrives (within 30 s); false when none came.
  bool Next_poke(Link_frame* f) { return Next(f, LINK_POKE); }
  bool Connect_controller() {
    Link_frame c;
    c.kind = LINK_CONNECT;
    c.conv = conv_;
    std::snprintf(c.name1, sizeof c.name1, "%s", "VQC 74");
    std::snprintf(c.name2, sizeof c.name2, "%s", "MsgTopic");
    Link_frame f;
    return Send(c) && Next(&f, LINK_CONNECT_ACK) && f.ok == 1;
  }
  // One request frame to node 0; the reply frame, empty when none came within 30 s.
  std::vector<uint8_t> Request(int code, const std::vector<uint8_t>& data) {
    Link_frame p;
    p.kind = LINK_POKE;
    p.conv = conv_;
    std::snprintf(p.name1, sizeof p.name1, "%s", "FEX Item");
    const int n = int(data.size());
    const uint8_t head[8] = {0, 0, uint8_t(n + 8), uint8_t((n + 8) >> 8), uint8_t(code), 0, uint8_t(n), uint8_t(n >> 8)};
    std::memcpy(p.data, head, 8);
    if (n) std::memcpy(p.data + 8, data.data(), size_t(n));
    p.data_len = uint16_t(8 + n);
    Link_frame f;
    if (!Send(p) || !Next(&f, LINK_POKE)) return {};
    return std::vector<uint8_t>(f.data, f.data + f.data_len);
  }

 private:
  bool Send(const Link_frame& f) { return link_.Send(f); }
  bool Next(Link_frame* f, uint8_t kind) { return link_.Next(f, kind, 30000); }
  int fd_ = -1;
  uint16_t conv_ = 1;
  Link_stream link_;
};

class RemoteLinkE2e : public E2eDirTest {
 protected:
  void SetUp() override {
    E2eDirTest::SetUp();
    for (const char* d : {"relay", "ctl", "unit1", "unit2"}) mkdir((dir + "/" + d).c_str(), 0755);
    Write_file(dir + "/relay/VQA82.INI", "[Win 74]\nLinkKey=e2e-shared-key\n");
  }
  // The relay (holding every forwarded message delay_ms), kept for the test, and the settings of the
  // three programs.
  Relay& Start_relay(int delay_ms) {
    relay_ = std::make_unique<Relay>(dir + "/relay/VQA82.INI", delay_ms);
    if (relay_->Port() > 0) Settings(relay_->Port());
    return *relay_;
  }
  // Program p joins the relay with the shared key, as `service`.
  bool Join(Front_end& p, const char* service = "FEX") { return p.Open(relay_->Port(), "e2e-shared-key", service); }
  std::unique_ptr<Relay> relay_;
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
  Relay& relay = Start_relay(0);
  ASSERT_GT(relay.Port(), 0);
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
  Relay& relay = Start_relay(60);
  ASSERT_GT(relay.Port(), 0);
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

// A task message in its network form: function code, task 200 of two nodes, the connection class
// and one data byte (here a block number).
std::vector<uint8_t> Link_task_message(int fc, int from_node, int to_node, uint8_t byte) {
  std::vector<uint8_t> m(15, 0);
  const int src = from_node * 256 + 200, dst = to_node * 256 + 200;
  m[2] = uint8_t(fc), m[3] = uint8_t(fc >> 8);
  m[4] = uint8_t(src), m[5] = uint8_t(src >> 8);
  m[6] = uint8_t(dst), m[7] = uint8_t(dst >> 8);
  m[11] = 2;
  m[12] = 1;
  m[14] = byte;
  return m;
}

// A unit gone mid-download: the controller's messages to its node that were still on their way
// (the rest of that download) are dropped, so the next unit on that node gets the new download's
// block 1 first. It used to get the old block 2, which ended it ("download 116%").
TEST_F(RemoteLinkE2e, RelayDropsTheRestOfAGoneUnitsDownload) {
  Relay& relay = Start_relay(0);
  ASSERT_GT(relay.Port(), 0);
  Front_end ctl;
  ASSERT_TRUE(Join(ctl, "VQC 74")) << relay.output;
  Link_frame f;
  auto next_from_unit = [&](int fc) {
    return ctl.Next_poke(&f) && f.data_len >= 14 && (f.data[2] | f.data[3] << 8) == fc;
  };
  {
    Front_end unit1;
    ASSERT_TRUE(Join(unit1, "Win 741")) << relay.output;
    ASSERT_TRUE(unit1.Poke(Link_task_message(821, 100, 1, 0), "Win 74 Item"));
    ASSERT_TRUE(next_from_unit(821)) << relay.output;
    ASSERT_TRUE(ctl.Poke(Link_task_message(822, 1, 100, 1), "VQC 74 Item"));
    ASSERT_TRUE(unit1.Next_poke(&f)) << relay.output;
    EXPECT_EQ(f.data[14], 1);
  }  // gone without its closing message
  ASSERT_TRUE(next_from_unit(814)) << relay.output;

  Front_end unit2;
  ASSERT_TRUE(Join(unit2, "Win 742")) << relay.output;
  ASSERT_TRUE(unit2.Poke(Link_task_message(821, 100, 1, 0), "Win 74 Item"));
  ASSERT_TRUE(next_from_unit(821)) << relay.output;
  // Sent by the controller before it heard that unit1 had gone, then the new download.
  ASSERT_TRUE(ctl.Poke(Link_task_message(822, 1, 100, 2), "VQC 74 Item"));
  ASSERT_TRUE(ctl.Poke(Link_task_message(0x8008, 1, 100, 0), "VQC 74 Item"));
  ASSERT_TRUE(ctl.Poke(Link_task_message(822, 1, 100, 1), "VQC 74 Item"));
  ASSERT_TRUE(unit2.Next_poke(&f)) << relay.output;
  EXPECT_EQ(f.data[14], 1) << relay.output;
  EXPECT_TRUE(relay.Wait_for("dropped a message for node 100")) << relay.output;
  // The new download goes on.
  ASSERT_TRUE(ctl.Poke(Link_task_message(822, 1, 100, 2), "VQC 74 Item"));
  ASSERT_TRUE(unit2.Next_poke(&f)) << relay.output;
  EXPECT_EQ(f.data[14], 2);
}

TEST_F(RemoteLinkE2e, RelayRefusesAProgramWithoutTheSharedKey) {
  Relay relay(dir + "/relay/VQA82.INI", 0);
  const int port = relay.Port();
  ASSERT_GT(port, 0);
  Write_file(dir + "/ctl/VQA82.INI", "[Win 74]\nLinkKey=not-the-key\nLinkPort=" + std::to_string(port) + "\n");
  Controller ctl(dir + "/ctl");
  // The relay proves the key first: the controller finds it cannot and never joins (its key is
  // never sent).
  EXPECT_TRUE(ctl.Wait_for("the relay did not prove the link key")) << ctl.output;
  EXPECT_TRUE(ctl.Wait_for("Failed to initialize 74 as DDE server"));
  EXPECT_EQ(relay.output.find("joined"), std::string::npos) << relay.output;
  // A program that holds the key joins; one that does not is refused by the relay.
  Front_end good, bad;
  EXPECT_TRUE(good.Open(port, "e2e-shared-key", "VQA 821")) << relay.output;
  EXPECT_FALSE(bad.Open(port, "not-the-key", "VQA 822"));
  EXPECT_TRUE(relay.Wait_for("program \"VQA 821\" joined")) << relay.output;
}

// A front end that pokes an empty frame to the controller: the relay passes it on and keeps
// serving (it used to copy the frame's bytes from nowhere and stop).
TEST_F(RemoteLinkE2e, RelayPassesAnEmptyFrontEndFrameOn) {
  Relay& relay = Start_relay(0);
  ASSERT_GT(relay.Port(), 0);
  Front_end ctl, fe;
  ASSERT_TRUE(Join(ctl, "VQC 74")) << relay.output;
  ASSERT_TRUE(Join(fe)) << relay.output;
  ASSERT_TRUE(fe.Connect_controller()) << relay.output;
  ASSERT_TRUE(fe.Poke({}));
  Link_frame f;
  ASSERT_TRUE(ctl.Next_poke(&f)) << relay.output;
  EXPECT_STREQ(f.name1, "FEX Item");
  EXPECT_EQ(f.data_len, 0);
  // Still serving: another frame goes through.
  ASSERT_TRUE(fe.Poke({1, 2, 3}));
  ASSERT_TRUE(ctl.Next_poke(&f)) << relay.output;
  EXPECT_EQ(f.data_len, 3);
}

// The front end over the link: it reads a sensor's value, and its setpoint write is refused until
// it has proved a user whose level may change case setpoints.
TEST_F(RemoteLinkE2e, FrontEndReadsAPointAndWritesASetpointOnlyWithRights) {
  Relay& relay = Start_relay(0);
  const int port = relay.Port();
  ASSERT_GT(port, 0);
  Front_end fe;
  ASSERT_TRUE(Join(fe)) << relay.output;
  Write_file(dir + "/ctl/VQA82.INI",
             "[Win 74]\nLinkKey=e2e-shared-key\nLinkPort=" + std::to_string(port) + "\nSIMFEX=1\n");
  Controller ctl(dir + "/ctl");
  ASSERT_TRUE(ctl.Wait_for("74 to FEX DDE conversation started")) << ctl.output << relay.output;
  // One standard circuit with its case sensor, and a supervisor's codes.
  ctl.Send("PUTVAL 1010 1 = 1\nPUTVAL 1301 1 = 1\nPUTVAL 1302 1 1 = 0\n"
           "PUTVAL " + std::to_string(syst_auth_codes) + " 1 = 12345\n"
           "PUTVAL " + std::to_string(syst_acct_codes) + " 1 1 = 7\n"
           "PUTFVAL 1306 1 1 = 30\nGETVAL 1839 1 1 1\n");
  ASSERT_TRUE(ctl.Wait_for("Db_getval(1839,1,1,1)")) << ctl.output;
  const std::string n = std::to_string(Console_value(Console_reply(ctl.output, "GETVAL 1839 1 1 1")));
  // The sensor gets an address (board 1, point 1), and a value.
  ctl.Send("PUTVAL " + std::to_string(Bp_kind[2].pnum[0]) + " 65532 " + n + " = 301\n"
           "PUTFVAL " + std::to_string(anlg_current_value) + " 65532 " + n + " = 38.5\n");
  ASSERT_TRUE(ctl.Wait_for("= 38.5")) << ctl.output;
  ASSERT_TRUE(fe.Connect_controller()) << relay.output;

  // The sensor's address from the point list of sensor inputs (node type 2, first point).
  std::vector<uint8_t> rep = fe.Request(3, {2, 1, 1});
  ASSERT_GT(rep.size(), 8u + 3 + 7) << ctl.output;
  const std::string rec(reinterpret_cast<const char*>(rep.data() + 11), 7);
  const uint8_t point = uint8_t(std::stoi(rec.substr(0, 3))), module = uint8_t(std::stoi(rec.substr(3, 2))),
                board = uint8_t(std::stoi(rec.substr(5, 2)));
  rep = fe.Request(4, {9, 2, board, module, point, 0});
  ASSERT_EQ(rep.size(), 8u + 4) << rec;
  EXPECT_EQ(rep[8], 9);
  EXPECT_EQ(int16_t(rep[9] << 8 | rep[10]), 385);

  // Case setpoint 1306 of circuit (1, 1) to 25.0: refused without a proved user.
  const std::vector<uint8_t> setpoint = {0, 0, 0, 1, 1, 0x05, 0x1A, 1, 1, 0, 0, 250, 0};
  rep = fe.Request(26, setpoint);
  ASSERT_EQ(rep.size(), 8u + 13);
  EXPECT_EQ(rep[8 + 12], 0xFF);
  rep = fe.Request(9, {'1', '2', '3', '4', '5', '0', '0', '7'});
  ASSERT_GT(rep.size(), 8u);
  EXPECT_STREQ(reinterpret_cast<const char*>(rep.data() + 8), "auth:0101");
  rep = fe.Request(26, setpoint);
  ASSERT_EQ(rep.size(), 8u + 13);
  EXPECT_EQ(rep[8 + 12], 0);
  EXPECT_TRUE(ctl.Poll_until("GETFVAL 1306 1 1\n", {"= 25"})) << ctl.output;
  EXPECT_TRUE(ctl.Wait_for("Notice 4053 (user 1-1)")) << ctl.output;
}
}  // namespace
