// XML alarm delivery over a loopback TCP connection to a small listener, the acknowledgement, and
// the retries and give-up of unacknowledged messages.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "tests/alarms/alarm_fixture.h"

namespace {

// A one-connection-at-a-time receiver on 127.0.0.1: it reads one message per connection (up to
// "</alarm>") and answers with what the test chose.
class Listener {
 public:
  // Port 0 lets the kernel pick a free port, which getsockname reads back into port for the test
  // to configure. listen runs before the thread starts, so a connection made early waits in the
  // backlog.
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port = ntohs(sa.sin_port);
    listen(fd_, 4);
    thread_ = std::thread([this] { Run(); });
  }
  // Run notices stop_ within 50 ms when idle, or after finishing the connection in hand. The join
  // comes before close so that the thread never polls a closed descriptor.
  ~Listener() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  int port = 0;
  std::atomic<int> connections{0};
  std::string received;   // every message received, in order
  // Runs on the listener thread. If it is unset or returns an empty string, nothing is sent back.
  std::function<std::string(const std::string&)> answer;   // the reply to a message

 private:
  void Run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      connections++;
      std::string msg;
      char buf[4096];
      // TCP may deliver a message in pieces, so the whole text so far is searched and an end tag
      // split over two reads is still found. Two seconds of silence, a close or an error ends the
      // read with whatever has arrived.
      while (msg.find("</alarm>") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        if (poll(&q, 1, 2000) <= 0) break;
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        msg.append(buf, size_t(n));
      }
      received += msg;
      const std::string reply = answer ? answer(msg) : "";
      // MSG_NOSIGNAL turns a write to a closed peer into an error return; SIGPIPE would end the
      // whole test process.
      if (!reply.empty()) send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      // Keep the connection until the sender closes it.
      pollfd q{c, POLLIN, 0};
      // A close by the peer also makes the socket readable, so this wait ends at once then, and
      // after 1.5 seconds at the latest.
      poll(&q, 1, 1500);
      close(c);
    }
  }
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The 5 is the length of "<ref>": in "<ref>1</ref>" a is 0 and b is 6, so one character from
// position 5 is taken, "1". Without either tag the result is empty.
std::string Ref_of(const std::string& msg) {
  const size_t a = msg.find("<ref>"), b = msg.find("</ref>");
  return (a == std::string::npos || b == std::string::npos) ? "" : msg.substr(a + 5, b - a - 5);
}

class AlarmXml : public AlarmTest {
 protected:
  void SetUp() override {
    AlarmTest::SetUp();
    Dial_out_forget();
  }
  void TearDown() override {
    Dial_out_forget();
    AlarmTest::TearDown();
  }
  // Channel 3 of type Xml to the listener, always open, taking action column 1.
  void Configure(int port) {
    // The database index is one-based, so channel 3 is element 4 here and in the alog_dial fields.
    Db_puts("127.0.0.1", comm_phone_number, 4);
    Db_putval(port, comm_net_port, 4);
    Db_putval(2, comm_ethernet_type, 4);
    Db_putval(1, comm_phone_sched_type, 4, 1);
    Db_putval(0x7f, comm_phone_sched_days, 4, 1);
    Db_putval(0, comm_phone_sched_start, 4, 1);
    Db_putval(0, comm_phone_sched_stop, 4, 1);
    Db_putval(1, acfg_action_sel, 12 + 3 + 1, 1);
    Db_putval(0xffff, comm_phone_dial_delay, 4);
    Db_putval(0x7f, syst_current_bit_day);
    Db_putval(1, alms_test_alarm_action);
    Xml_channel_refresh();
  }
  // The test alarm raised and armed on dial channel 3.
  void Raise() {
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    const int s = Alarm_log_slot(0);
    // The log slot counts from 0 and the database element from 1. The tests read element 1 because
    // their single alarm lands in slot 0.
    Db_putval(2, alog_dial_flags, s + 1, 4);
  }
  // Ticks until the dial channel is 3, at most 8 times, so a channel that never comes up fails the
  // later checks and does not hang the test. If the channel is already 3, no tick is made. The
  // tests check the outcome straight afterwards without waiting, so the exchange has to finish
  // inside Dial_out_tick.
  void Tick_to_channel_3() {
    for (int i = 0; i < 8 && Get_dial_channel() != 3; i++) {
      Dial_out_tick();
      if (Get_dial_channel() == 3) break;
    }
  }
};

}  // namespace

TEST_F(AlarmXml, AcknowledgedMessageIsRecordedAsDelivered) {
  // The parse works on the connection's received bytes; drive it through a message exchange.
  Listener l;
  // The leading junk checks that the acknowledgement is found inside the received bytes and need
  // not start them.
  l.answer = [](const std::string& m) { return "junk<ack ref=\"" + Ref_of(m) + "\"/>"; };
  Configure(l.port);
  Raise();
  Tick_to_channel_3();
  EXPECT_EQ(l.connections.load(), 1);
  EXPECT_EQ(Db_getval(alog_dial_status, 1, 4), 1);
  // The status alone does not prove delivery, since a message given up also ends with status 1;
  // the nonzero time tells the two apart.
  EXPECT_NE(Db_getval(alog_secs_dialed, 1, 4), 0);
  EXPECT_EQ(Db_getval(alog_dial_flags, 1, 4), 0);
  EXPECT_EQ(Xml_conn_retry_pending(0), 0);
}

TEST_F(AlarmXml, MessageBytes) {
  Listener l;
  l.answer = [](const std::string& m) { return "<ack ref=\"" + Ref_of(m) + "\"/>"; };
  Db_puts("Shop & Co", syst_store_name);
  Configure(l.port);
  Raise();
  Tick_to_channel_3();
  // Stops here if nothing arrived, because the substr near the end would throw on an empty
  // message.
  ASSERT_EQ(l.connections.load(), 1);
  const std::string& m = l.received;
  EXPECT_EQ(m.rfind("<alarm><ref>1</ref><storeName>Shop &amp; Co</storeName><unitNumber>0</unitNumber>", 0), 0u) << m;
  EXPECT_NE(m.find("<nodetype>255</nodetype><node>0</node><mod>0</mod><point>0</point><addr>0</addr>"
                   "<class>System Alarms</class><class_id>12</class_id><level_id>12</level_id>"
                   "<lookup_id>72</lookup_id><name>Test Alarm</name><name_id>0</name_id><device_id></device_id>"
                   "<status>Active</status><action>1</action><acked_clearable>1</acked_clearable>"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("<severity>Normal</severity>"), std::string::npos);
  EXPECT_NE(m.find("<xmitNum>1</xmitNum><routingAction>1</routingAction><active_state>1</active_state>"
                   "<acked_state>0</acked_state><cleared_state>0</cleared_state>"),
            std::string::npos)
      << m;
  EXPECT_EQ(m.substr(m.size() - 8), "</alarm>");
  EXPECT_EQ(m.find('\n'), std::string::npos);
}

TEST_F(AlarmXml, WrongReferenceLeavesEntryPendingThenGivesUpAsNotDelivered) {
  Listener l;
  l.answer = [](const std::string&) { return std::string("<ack ref=\"999\"/>"); };
  Configure(l.port);
  // With no retries allowed, the first retry tick after the failed exchange gives the message up.
  Db_putval(0, acfg_xmlrcv_retry_count, 1);
  Db_putval(0, acfg_xmlrcv_retry_dly, 1);
  Raise();
  Tick_to_channel_3();
  EXPECT_EQ(Xml_conn_retry_pending(0), 1);
  EXPECT_NE(Db_getval(alog_dial_status, 1, 4), 1);
  // One retry delay later the message is given up: not sent again, and not recorded as sent.
  Port_advance_clock(2000);
  // Moving the clock offset on by 2 seconds makes the retry due without a real wait.
  Set_clock_offset_secs(Clock_offset_secs() + 2);
  Xml_retry_tick();
  EXPECT_EQ(Xml_conn_retry_pending(0), 0);
  EXPECT_EQ(Db_getval(alog_dial_status, 1, 4), 1);
  EXPECT_EQ(Db_getval(alog_secs_dialed, 1, 4), 0);
  EXPECT_EQ(Db_getval(alog_dial_flags, 1, 4), 0);
  char text[64];
  Alarm_dial_time_text(text, 0, 3);
  EXPECT_STREQ(text, "Not selected");
  EXPECT_EQ(l.connections.load(), 1);
}

TEST_F(AlarmXml, RetryDeliversAfterLateReceiver) {
  Listener l;
  int calls = 0;
  l.answer = [&calls](const std::string& m) {
    // The first reply carries a reference that does not match, which leaves the message pending;
    // the second echoes the real one and completes it.
    return ++calls == 1 ? std::string("<ack ref=\"x\"/>") : "<ack ref=\"" + Ref_of(m) + "\"/>";
  };
  Configure(l.port);
  Db_putval(2, acfg_xmlrcv_retry_count, 1);
  Db_putval(0, acfg_xmlrcv_retry_dly, 1);
  Raise();
  Tick_to_channel_3();
  EXPECT_EQ(Xml_conn_retry_pending(0), 1);
  Set_clock_offset_secs(Clock_offset_secs() + 2);
  Xml_retry_tick();
  EXPECT_EQ(Xml_conn_retry_pending(0), 0);
  EXPECT_EQ(Db_getval(alog_dial_status, 1, 4), 1);
  EXPECT_NE(Db_getval(alog_secs_dialed, 1, 4), 0);
  EXPECT_EQ(l.connections.load(), 2);
  // The resent message carries a raised transmission number, where the first sending has 1.
  EXPECT_NE(l.received.find("<xmitNum>2</xmitNum>"), std::string::npos);
}

TEST_F(AlarmXml, NoReceiverLogsConnectFailure) {
  int port;
  { Listener l; port = l.port; }   // closed again: nothing listens there
  Configure(port);
  Raise();
  Tick_to_channel_3();
  // A refused connection leaves the message waiting for a retry, just as a wrong acknowledgement
  // does.
  EXPECT_EQ(Xml_conn_retry_pending(0), 1);
  bool found = false;
  // Searches every entry from 1 to the count, so the check does not depend on where the failure
  // was logged.
  for (int i = 1; i <= Db_getval(almi_count); i++) found = found || Db_getval(almi_stat, i) == 12;
  EXPECT_TRUE(found);
}
