// History over XML around the controller's clock: read_history after the clock was set back
// behind the last sample, and the idle seconds read_query_status reports for the current query
// while the once-a-second store time lags the live clock.
#include "Database/DB-RW-INT.h"
#include "kernel/KERN-PHRASE.h"
#include "tests/history/hist_fixture.h"
#include "xml/XML-FMT.h"
#include "xml/XML.h"
#include "xtree_golden.h"

namespace {
constexpr uint32_t G = 1500000000u;   // a grid instant

class XcmdHistoryClock : public HistTest {
 protected:
  void SetUp() override {
    HistTest::SetUp();
    Port_use_test_clock(1000);
    Xml_init_tables();
    Login_reset_failures();
    Load_phrases();
    Set_clock_offset_secs(0);
  }
  void TearDown() override {
    Hq_test_reset();
    Clock_set_host_override(-1);
    Set_clock_offset_secs(0);
    Port_use_real_clock();
    HistTest::TearDown();
  }
  // The controller's clock reads t; the store time a second behind it when `lag`.
  static void At(uint32_t t, bool lag = false) {
    Clock_set_host_override(t);
    Db_putval(int32_t(t - (lag ? 1 : 0)), syst_current_tot_sec);
  }
  // One sampling tick 2 s after grid instant t with the logged value v.
  static void Tick(uint32_t t, int v) {
    Hv_set(hist_disp_graph_max, 0, v);
    At(t + 2);
    Hist_sample_tick();
  }
  static std::vector<std::string> Ys(const std::string& reply) {
    std::vector<std::string> out;
    for (size_t p = reply.find("<y>"); p != std::string::npos; p = reply.find("<y>", p + 1))
      out.push_back(reply.substr(p + 3, reply.find("</y>", p) - p - 3));
    return out;
  }
  // The number in the first <child> after <parent> of a reply.
  static long Number(const std::string& reply, const std::string& parent, const std::string& child) {
    const size_t at = reply.find("<" + parent + ">");
    if (at == std::string::npos) return -1;
    const size_t v = reply.find("<" + child + ">", at);
    return v == std::string::npos ? -1 : std::atol(reply.c_str() + v + child.size() + 2);
  }
  static std::string Attr(const std::string& reply, const std::string& name) {
    const size_t at = reply.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    const size_t from = at + name.size() + 3;
    return reply.substr(from, reply.find('"', from) - from);
  }
};

// Five minutes logged, then the clock set back: the samples taken from the new time on are read
// back after the older ones they replace or precede, each at its own time.
TEST_F(XcmdHistoryClock, ReadHistoryAfterTheClockWasSetBack) {
  for (const int32_t back : {3600, 120, 10}) {
    SCOPED_TRACE(back);
    std::memset(Hist_page(0), 0, HIST_PAGE);
    Hv_set(hist_most_recent_time, 0, 0);
    Hist_test_restart();
    Hv_set(hist_state, 0, 5);
    Define(1, 1, 0, 1400000000u, hist_disp_graph_max);
    for (uint32_t k = 0; k <= 60; k++) Tick(G + 5 * k, int(k));
    const uint32_t set = G + 300 - uint32_t(back);
    for (uint32_t k = 0; k < 4; k++) Tick(set + 5 * k, int(100 + k));
    const std::string r = Tree_reply(Tree_request("read_history", "hist_index=\"1\""));
    ASSERT_EQ(Attr(r, "error"), "0") << r.substr(0, 300);
    const auto ys = Ys(r);
    const long first = Number(r, "starttime", "epoch");
    ASSERT_GT(first, 0);
    ASSERT_FALSE(ys.empty());
    // The reply reaches past the change.
    EXPECT_GE(uint32_t(first) + 5 * uint32_t(ys.size() - 1), set + 5);
    EXPECT_EQ(Number(r, "stoptime", "epoch"), first + 5 * long(ys.size() - 1));
    for (size_t k = 0; k < ys.size(); k++) {
      const uint32_t t = uint32_t(first) + 5 * uint32_t(k), g = t - t % 5;
      const int32_t want = g >= set ? int32_t(100 + (g - set) / 5) : g >= G ? int32_t((g - G) / 5) : HIST_NO_DATA;
      char text[Xml_text_max];
      Hist_sample_text(text, 1, want);
      EXPECT_EQ(ys[k], text) << "at " << int64_t(g) - int64_t(set);
    }
  }
}

// The idle seconds of a query that has just become current: 0 although the store time is a second
// behind the clock that stamped it, then the seconds on that clock, at most 60.
TEST_F(XcmdHistoryClock, QueryIdleSecondsOnTheStampsClock) {
  Hq_test_reset();
  ASSERT_EQ(Hq_init(), 1);
  Define(1, 1, 4);
  Feed_fn(1, 100, G, [](int k) { return int32_t(1000 + k); });
  const uint32_t now = G + 1000;
  At(now, true);
  const std::string started = Tree_request("start_history_query", "hist_index=\"1\" start_epoch=\"" + std::to_string(G) +
                                                                      "\" stop_epoch=\"" + std::to_string(G + 99 * 5) + "\"");
  ASSERT_NE(Tree_reply(started).find("<query_id>1</query_id>"), std::string::npos);
  const struct {
    uint32_t later;
    const char* idle;
  } rows[] = {{0, "0"}, {7, "7"}, {59, "59"}, {75, "60"}};
  for (const auto& row : rows) {
    At(now + row.later, true);
    const std::string s = Tree_reply(Tree_request("read_query_status", "query_id=\"1\""));
    EXPECT_NE(s.find("<status>complete</status>"), std::string::npos) << s;
    EXPECT_EQ(Attr(s, "seconds_active"), row.idle) << row.later;
  }
}

}  // namespace
