// read_history over logged samples: the point by history index or address, the sample window and
// rate, the closing children, and the codes of a request that names no logged point or no samples.
#include "Database/DB-RW-INT.h"
#include "kernel/KERN-PHRASE.h"
#include "tests/history/hist_fixture.h"
#include "xml/XML.h"
#include "xtree_golden.h"

namespace {
// A multiple of 5 and of 60, so it is a grid instant of both sample rates used below, and sample k
// is stored at T0 + 5 * k.
constexpr uint32_t T0 = 1500000000u;
// The value carries its own sample number: V(999) is 1999, so a returned y tells which stored
// sample it came from. Feed_fn takes this as the generator for the fed samples.
int32_t V(int k) { return 1000 + k; }

// Fixture for requests against logged history. SetUp leaves the database with no history point,
// which the "not configured" cases rely on; a test that wants samples calls Logged() itself.
// Requests go through Tree_reply and are judged by their reply text.
class XcmdHistory : public HistTest {
 protected:
  void SetUp() override {
    HistTest::SetUp();
    Port_use_test_clock(1000);
    Xml_init_tables();
    Login_reset_failures();
    Load_phrases();
  }
  void TearDown() override {
    // The real clock is put back before the base fixture is torn down, the reverse of the order in
    // SetUp.
    Port_use_real_clock();
    HistTest::TearDown();
  }
  // Point 1 logs a plain element every 5 s from T0 with three-byte samples; 1000 samples stored,
  // the clock stands at the last one plus `after` seconds.
  void Logged(uint32_t after = 60) {
    // The second argument selects the logging rate: 1 gives the 5 s rate here, while the listing
    // tests below pass 3 and read back 60.
    Define(1, 1, 4);
    Feed_fn(1, 1000, T0, V);
    // Sample 999 lies at T0 + 4995, so with the default the clock reads T0 + 5055. That gap lets a
    // test tell the current time from the time of the newest sample.
    Db_putval(int32_t(T0 + 999 * 5 + after), syst_current_tot_sec);
  }
  static std::string read(const std::string& attrs, const std::string& children = "") {
    return Tree_reply(Tree_request("read_history", attrs, children));
  }
  // The texts of the y children of a reply.
  static std::vector<std::string> Ys(const std::string& reply) {
    std::vector<std::string> out;
    // Each search starts one character past the previous hit, so the loop moves on and ends at
    // npos. The 3 is the length of the opening tag, so only the text between the tags is kept, in
    // reply order.
    for (size_t p = reply.find("<y>"); p != std::string::npos; p = reply.find("<y>", p + 1))
      out.push_back(reply.substr(p + 3, reply.find("</y>", p) - p - 3));
    return out;
  }
};

TEST_F(XcmdHistory, NoPointOrNoSamples) {
  // Asked before Logged(), so this is the check for an empty configuration. It comes ahead of the
  // point lookup, whose refusal is code 10 below.
  EXPECT_EQ(read("hist_index=\"1\""), "<resp error=\"16\">Error: No Local History Point Configured</resp>");
  Logged();
  // Index 0 and 601 lie on either side of the range 1 to 600, 2 is in range but logs nothing, and
  // the address form names a node with no logged point. All four give the same code.
  for (const char* bad : {"hist_index=\"0\"", "hist_index=\"601\"", "hist_index=\"2\"", "nodetype=\"2\" node=\"1\""})
    EXPECT_EQ(read(bad), "<resp error=\"10\">Error in Data Access</resp>") << bad;
  // A start a minute ahead of the clock has no samples.
  Clock_rec c{};
  // The clock stands 60 s after the last sample, so 120 s after it is one minute in the future.
  Secs_to_clock(&c, T0 + 999 * 5 + 120);
  char st[200];
  // The start goes in as calendar fields because read_history takes it as a starttime child. With
  // a four-digit year and two-digit fields the text is 123 characters, well inside the buffer.
  std::snprintf(st, sizeof st,
                "<starttime><year>%d</year><month>%d</month><day>%d</day><hour>%d</hour><minute>%d</minute>"
                "<second>%d</second></starttime>",
                c.year, c.month, c.day, c.hour, c.minute, c.second);
  EXPECT_EQ(read("hist_index=\"1\"", st), "<resp error=\"17\">Error in History Data Fetch</resp>");
  // The history flag was set by every request that got past the first check.
  EXPECT_NE(Db_getval(syst_flags) & 0x40, 0);
}

TEST_F(XcmdHistory, LatestPageAtThePointsRate) {
  Logged();
  const std::string r = read("hist_index=\"1\"");
  // The dots stand for text that is not compared. current_time is the clock, T0 + 5055, whereas
  // the stop epoch is that of the newest sample, T0 + 4995: the page ends at stored data and not
  // at the present.
  EXPECT_TRUE(Golden(r, "<resp action=\"read_history\" hist_index=\"1\" real_sample_rate=\"5\" actual_sample_rate=\"5\" "
                        "error=\"0\"><name>...</name><current_time>" + std::to_string(T0 + 999 * 5 + 60) +
                        "</current_time><data><y>...</y></data><unit>...</unit><digital>0</digital><timezone>...</timezone>"
                        "<daylightsavings>0</daylightsavings><total_number>...</total_number><stoptime>...<epoch>" +
                        std::to_string(T0 + 999 * 5) + "</epoch></stoptime><starttime>...</starttime></resp>"))
      << r;
  // Three-byte samples: a page of 102, so at most 101 steps, none after the newest stored sample.
  const auto ys = Ys(r);
  ASSERT_FALSE(ys.empty());
  EXPECT_LE(ys.size(), 101u);
  // The last y must be 1999, the newest sample. A window ending at the clock instead would close
  // with a different entry.
  EXPECT_EQ(ys.back(), std::to_string(V(999)));
  EXPECT_NE(r.find("<total_number>" + std::to_string(ys.size()) + "</total_number>"), std::string::npos);
}

TEST_F(XcmdHistory, RequestedStartAndRate) {
  Logged();
  Clock_rec c{};
  // T0 + 500 is the instant of sample 100, so the first y expected is 1100.
  Secs_to_clock(&c, T0 + 100 * 5);
  char st[200];
  std::snprintf(st, sizeof st,
                "<starttime><year>%d</year><month>%d</month><day>%d</day><hour>%d</hour><minute>%d</minute>"
                "<second>%d</second></starttime>",
                c.year, c.month, c.day, c.hour, c.minute, c.second);
  // 45 s is served at the 60 s class: every twelfth stored sample from the start.
  const std::string r = read("hist_index=\"1\" sample_rate=\"45\"", st);
  // real_sample_rate is the rate served and actual_sample_rate the rate at which the point logs. A
  // step of 60 s over 5 s samples is 12 samples, giving 1100, 1112 and 1124.
  EXPECT_NE(r.find("real_sample_rate=\"60\" actual_sample_rate=\"5\""), std::string::npos) << r;
  const auto ys = Ys(r);
  ASSERT_GE(ys.size(), 3u);
  for (size_t k = 0; k < 3; k++) EXPECT_EQ(ys[k], std::to_string(V(100 + 12 * int(k)))) << k;
  // The request's starttime keeps its children and gains the epoch; no second one is added.
  EXPECT_NE(r.find(std::string(st).substr(0, std::strlen(st) - 12) + "<epoch>" + std::to_string(T0 + 500) + "</epoch>"),
            std::string::npos)
      << r;
  EXPECT_EQ(r.find("<starttime>"), r.rfind("<starttime>"));
}
}  // namespace

namespace {
// Adds the query queue to the logged-history fixture. The queue is emptied before and after each
// test, so the first accepted query of a test gets id 1, which the expected replies spell out.
class XcmdQuery : public XcmdHistory {
 protected:
  void SetUp() override {
    XcmdHistory::SetUp();
    Hq_test_reset();
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
    // queue that did not initialise.
    ASSERT_EQ(Hq_init(), 1);
  }
  void TearDown() override {
    Hq_test_reset();
    XcmdHistory::TearDown();
  }
  static std::string start(const std::string& attrs, const std::string& children = "") {
    return Tree_reply(Tree_request("start_history_query", attrs, children));
  }
  static std::string status(const std::string& attrs) { return Tree_reply(Tree_request("read_query_status", attrs)); }
  static std::string epochs(uint32_t a, uint32_t b) {
    return "start_epoch=\"" + std::to_string(a) + "\" stop_epoch=\"" + std::to_string(b) + "\"";
  }
};

// Each row after Logged() is meant to trip one check. A single epoch gives 28 but none at all
// gives 29; a reversed span and an averaging time of 600 s over a 60 s span both give 36. A rate
// of 45 is refused here, whereas read_history rounds it up to 60.
TEST_F(XcmdQuery, StartRefusals) {
  // This request also lacks its times, yet the answer is 16 and not 29: the configuration check
  // runs first.
  EXPECT_EQ(start("hist_index=\"1\""), "<resp error=\"16\">Error: No Local History Point Configured</resp>");
  Logged();
  const std::string ep = epochs(T0, T0 + 600);
  struct Case {
    std::string attrs;
    const char* reply;
  } cases[] = {
      {"hist_index=\"0\" " + ep, "<resp error=\"22\">Error: Invalid LDP index</resp>"},
      {"hist_index=\"601\" " + ep, "<resp error=\"22\">Error: Invalid LDP index</resp>"},
      {"nodetype=\"2\" node=\"1\" " + ep, "<resp error=\"23\">Error: No BPIDX found</resp>"},
      {"hist_index=\"1\" sample_rate=\"45\" " + ep, "<resp error=\"34\">Error: INV SAMPLE RATE</resp>"},
      {"hist_index=\"1\" sample_rate=\"60\" averaged_over=\"60\" " + ep, "<resp error=\"35\">Error: INV AVERAGED OVER</resp>"},
      {"hist_index=\"1\" start_epoch=\"" + std::to_string(T0) + "\"", "<resp error=\"28\">Error: INV EPOCH</resp>"},
      {"hist_index=\"1\"", "<resp error=\"29\">Error: INV TIME</resp>"},
      {"hist_index=\"1\" " + epochs(T0 + 600, T0), "<resp error=\"36\">Error: INV TIMESPAN</resp>"},
      {"hist_index=\"1\" sample_rate=\"5\" averaged_over=\"600\" " + epochs(T0, T0 + 60),
       "<resp error=\"36\">Error: INV TIMESPAN</resp>"},
  };
  for (const Case& c : cases) EXPECT_EQ(start(c.attrs), c.reply) << c.attrs;
  EXPECT_EQ(status(""), "<resp error=\"30\">Error: NO QUERY ID</resp>");
  EXPECT_EQ(status("query_id=\"77\""), "<resp error=\"32\">Error: HQ INVALID QUERY ID</resp>");
}

TEST_F(XcmdQuery, QueuedQueryIsCollectedThenHandedOverOnce) {
  Logged();
  // Both ends count: 495 s at 5 s a step is 99 steps, so 100 samples.
  const std::string r = start("hist_index=\"1\" " + epochs(T0, T0 + 99 * 5));
  ASSERT_TRUE(Golden(r, "<resp action=\"start_history_query\" ...error=\"0\"><query_id>1</query_id></resp>")) << r;
  // Asking for its status starts it (nothing else is being collected): 100 samples, complete.
  const std::string s = status("query_id=\"1\"");
  EXPECT_TRUE(Golden(s, "<resp action=\"read_query_status\" query_id=\"1\" total_points=\"...\" points_collected=\"...\" "
                        "seconds_active=\"...\" error=\"0\"><status>complete</status><field_count>100</field_count>"
                        "<field_size>2</field_size><exp>...</exp><unit>...</unit><offset>...</offset><actual_sample_rate>5"
                        "</actual_sample_rate><starttime>...<epoch>" + std::to_string(T0) + "</epoch></starttime><stoptime>"
                        "...</stoptime></resp>"))
      << s;
  // The block: 4 bytes of header and 100 fields of 2 bytes; a second read finds nothing ready.
  std::string d = Reply_body("<cmd action=\"read_query_data\" query_id=\"1\" compress=\"0\"/>");
  // 204 bytes in all; compress="0" keeps the length predictable from the field count and field
  // size in the status reply.
  EXPECT_EQ(d.size(), 4u + 100 * 2);
  EXPECT_EQ(Tree_reply("<cmd action=\"read_query_data\" query_id=\"1\"/>"),
            "<resp error=\"33\">Error: HQ DATA NOT AVAILABLE</resp>");
  // Unlike read_history, which leaves this bit set, starting, polling and reading a query do not
  // raise it.
  EXPECT_EQ(Db_getval(syst_flags) & 0x40, 0);
  // All four places: the handed-over query still holds its place until released.
  EXPECT_TRUE(Golden(status("all=\"1\""), "...<queue queue_spot=\"1\" query_id=\"0\"><status>idle</status></queue>..."));
}

TEST_F(XcmdQuery, HistoryFileWithOneGoodAndOneBadPoint) {
  Logged();
  const std::string ep = epochs(T0, T0 + 600);
  // One good point is enough for the query to be queued. Point 9 is in range but logs nothing, so
  // it gets 22, and the element without attributes gets 27; each result is written on its own
  // element.
  EXPECT_TRUE(Golden(start("hist_file=\"1\" " + ep, "<points><hist_point hist_index=\"1\"/><hist_point hist_index=\"9\"/>"
                                                   "<hist_point/></points>"),
                     "...<points><hist_point hist_index=\"1\" error=\"0\" sample_rate=\"5\"></hist_point><hist_point "
                     "hist_index=\"9\" error=\"22\"></hist_point><hist_point error=\"27\"></hist_point></points>"
                     "<query_id>1</query_id></resp>"));
  // With no usable point the whole request is refused and no query is made. The next accepted one
  // therefore gets id 2, directly after the 1 above.
  EXPECT_EQ(start("hist_file=\"1\" simple=\"1\" " + ep, "<points><pt id=\"9\"/><pt/></points>"),
            "<resp error=\"27\">Error: NO ATTRIBUTES</resp>");
  // The simple form lists just the points that failed, so id 1 goes unmentioned. Its action name
  // and attribute order differ from those of the request, and this comparison is exact.
  EXPECT_EQ(start("hist_file=\"1\" simple=\"1\" " + ep, "<points><pt id=\"1\"/><pt id=\"700\"/></points>"),
            "<resp simple=\"1\" action=\"start_hist_query\" hist_file=\"1\" start_epoch=\"" + std::to_string(T0) +
                "\" stop_epoch=\"" + std::to_string(T0 + 600) + "\" error=\"0\"><error id=\"700\">22</error>"
                "<operation>Succeed</operation><query_id>2</query_id></resp>");
}
}  // namespace

namespace {
using XcmdHistoryCfg = XcmdHistory;

// An empty configuration is a valid answer for the three listings, with error 0 and a total of 0,
// where read_history and start_history_query refuse with code 16.
TEST_F(XcmdHistoryCfg, NothingConfigured) {
  for (const char* a : {"read_history_cfg", "read_device_history_cfg", "read_monitor_history_cfg"})
    EXPECT_EQ(Tree_reply(Tree_request(a, "hist_index=\"1\"")),
              std::string("<resp action=\"") + a + "\" hist_index=\"1\" error=\"0\"><total_points>0</total_points></resp>");
}

TEST_F(XcmdHistoryCfg, ListingsOfPositionsAndOfOnePoint) {
  // Positions 549, 551 and 600 (1-based) log plain elements; 3 and 4 both log the sensor at board 1
  // point 1 at two rates.
  for (int n : {549, 551, 600}) Define(n, 3, 4);
  // Allocation creates the sensor's entry and returns a status, so the index is read back from the
  // element afterwards. That index ties the physical point and the data points to the same sensor.
  ASSERT_EQ(Db_putval(BP_ALLOCATE, glob_outside_air_temp), AOK);
  const int sensor = Db_getval(glob_outside_air_temp);
  Bdpt at;
  Bdpt_from_addr(&at, 2, 1, 0, 1);  // the number of board 1 point 1
  // Storing the index at the point's number assigns the sensor to that address. The lists are
  // rebuilt after this, so they are built with the assignment in place.
  ASSERT_EQ(Db_putval(at.num, Bp_kind[2].pnum[0], BPINDEX, sensor), AOK);
  dbparm.bNewDB = 1;
  Rebuild_bdpt_lists();
  for (int n : {3, 4}) {
    // Position 3 logs at 5 s and position 4 at 60 s. The two writes that follow point both at the
    // sensor, by node type 2 and its index as the first argument.
    Define(n, n == 3 ? 1 : 3, 4, 1400000000u, anlg_current_value);
    Db_putval(2, hist_ldp_node_type, n);
    Db_putval(sensor, hist_ldp_param_args, n, 1);
  }
  const std::string from550 = Tree_reply(Tree_request("read_history_cfg", "start_point=\"550\""));
  // Starting at 550 passes over 549, so two entries are listed. total_points still counts the five
  // configured points: 3, 4, 549, 551 and 600.
  EXPECT_TRUE(Golden(from550, "<resp action=\"read_history_cfg\" start_point=\"550\" error=\"0\"><history_cfg><name>...</name>"
                              "...<hist_index>551</hist_index>...</history_cfg><history_cfg>...<hist_index>600</hist_index>"
                              "...<sample_size>3</sample_size><actual_sample_rate>60</actual_sample_rate></history_cfg>"
                              "<total_list>2</total_list><total_points>5</total_points>..."))
      << from550;
  // 550 is a valid position that logs nothing, hence 22. As a start_point the same number is
  // accepted, since there it is only where the scan begins; 601 is past the last position.
  EXPECT_EQ(Tree_reply(Tree_request("read_history_cfg", "hist_index=\"550\"")),
            "<resp error=\"22\">Error: Invalid LDP index</resp>");
  EXPECT_EQ(Tree_reply(Tree_request("read_history_cfg", "start_point=\"601\"")), "<resp error=\"10\">Error in Data Access</resp>");
  // Looked up by address, read_history_cfg stops at the first data point that logs the sensor,
  // position 3. The device listing below goes on to position 4.
  EXPECT_TRUE(Golden(Tree_reply(Tree_request("read_history_cfg", "nodetype=\"2\" node=\"1\" mod=\"0\" point=\"1\"")),
                     "...<nodetype>2</nodetype><node>1</node><mod>0</mod><point>1</point><bpidx>" + std::to_string(sensor) +
                         "</bpidx><hist_index>3</hist_index>...<total_list>1</total_list>..."));
  // The sensor is logged twice: both data points are listed.
  const std::string dev = Tree_reply(Tree_request("read_device_history_cfg", "nodetype=\"2\" node=\"1\" mod=\"0\" point=\"1\""));
  EXPECT_TRUE(Golden(dev, "...<hist_index>3</hist_index>...<actual_sample_rate>5</actual_sample_rate></history_cfg>"
                          "<history_cfg>...<hist_index>4</hist_index>...<actual_sample_rate>60</actual_sample_rate>"
                          "</history_cfg><timezone>...<total_points>2</total_points></resp>"))
      << dev;
}

TEST_F(XcmdHistoryCfg, MonitorListingOfACircuitFromAnyOfItsPoints) {
  // Circuit 2 of group 1: its case sensor at board 1 point 1, its enabled cleaning input at point 2,
  // its defrost monitor input (not enabled) at point 3; an outside-air sensor at point 4 and an
  // input of no circuit at point 5.
  Bdpt at;
  // Allocates the element pnum with its zero to three indexes, assigns it to a point of board 1,
  // and returns its index for the data points to log. Callers must rebuild the point lists once
  // all are placed.
  auto place = [&](int kind, int point, int pnum, std::initializer_list<int> dims) {
    int rc = AOK;
    auto d = dims.begin();
    if (dims.size() == 3) rc = Db_putval(BP_ALLOCATE, pnum, d[0], d[1], d[2]);
    else if (dims.size() == 2) rc = Db_putval(BP_ALLOCATE, pnum, d[0], d[1]);
    else if (dims.size() == 1) rc = Db_putval(BP_ALLOCATE, pnum, d[0]);
    else rc = Db_putval(BP_ALLOCATE, pnum);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a lambda that returns an int.
    EXPECT_EQ(rc, AOK) << point;
    const int idx = dims.size() == 3 ? Db_getval(pnum, d[0], d[1], d[2])
                    : dims.size() == 2 ? Db_getval(pnum, d[0], d[1])
                    : dims.size() == 1 ? Db_getval(pnum, d[0]) : Db_getval(pnum);
    Bdpt_from_addr(&at, kind, 1, 0, point);
    EXPECT_EQ(Db_putval(at.num, Bp_kind[kind].pnum[0], BPINDEX, idx), AOK) << point;
    return idx;
  };
  const int sensor = place(2, 1, rfct_case_temp, {1, 2, 1});
  const int clean = place(0, 2, rfct_clean_oi, {1, 2});
  const int defrost = place(0, 3, rfct_mon_defr_oi, {1, 2});
  const int outside = place(2, 4, glob_outside_air_temp, {});
  const int other = place(0, 5, glob_oab_enable_oi, {1});
  // Only the cleaning input is enabled. The defrost input stays assigned and logged but not
  // enabled, which is what keeps data point 5 out of the circuit's listing.
  Db_putval(1, rfct_clean_oi_enab, 1, 2);
  dbparm.bNewDB = 1;
  Rebuild_bdpt_lists();
  // Data points 3..7 log them in that order, at two rates for the sensor (3 and 8).
  const struct {
    int n, kind, bpidx;
  } logged[] = {{3, 2, sensor}, {4, 0, clean}, {5, 0, defrost}, {6, 2, outside}, {7, 0, other}, {8, 2, sensor}};
  for (const auto& l : logged) {
    // Kind 0 points log the digital value and kind 2 points the analog one, so the logged
    // parameter has to follow the kind stored below.
    Define(l.n, 3, l.kind == 0 ? 0 : 4, 1400000000u, l.kind == 0 ? digi_current_value : anlg_current_value);
    Db_putval(l.kind, hist_ldp_node_type, l.n);
    Db_putval(l.bpidx, hist_ldp_param_args, l.n, 1);
  }
  // The circuit's listing is the same text whichever of its points is asked for: 3 and 8 for the
  // case sensor and 4 for the cleaning input, in order of position.
  const std::string circuit = "<history_cfg><name>...</name><hist_index>3</hist_index></history_cfg><history_cfg><name>"
                              "...</name><hist_index>4</hist_index></history_cfg><history_cfg><name>...</name><hist_index>8"
                              "</hist_index></history_cfg><timezone>...</timezone><daylightsavings>0</daylightsavings>"
                              "<current_secs>...</current_secs><total_points>3</total_points></resp>";
  // The defrost input still leads to its circuit although it is not listed itself. The outside-air
  // sensor belongs to no circuit and lists its own data point, 6. The input at point 5 is refused
  // even though data point 7 logs it, with the same code as an unassigned point or an absent
  // board.
  struct Case {
    const char* point;
    std::string golden;
  } cases[] = {
      {"nodetype=\"2\" node=\"1\" mod=\"0\" point=\"1\" sect=\"1\"", "...error=\"0\">" + circuit},  // the case sensor
      {"nodetype=\"0\" node=\"1\" mod=\"0\" point=\"2\"", "...error=\"0\">" + circuit},  // the cleaning input
      {"nodetype=\"0\" node=\"1\" mod=\"0\" point=\"3\"", "...error=\"0\">" + circuit},  // not enabled: not listed
      {"nodetype=\"2\" node=\"1\" mod=\"0\" point=\"4\"",
       "...error=\"0\"><history_cfg><name>...</name><hist_index>6</hist_index></history_cfg><timezone>..."
       "<total_points>1</total_points></resp>"},
      {"nodetype=\"0\" node=\"1\" mod=\"0\" point=\"5\"", "<resp error=\"14\">Error in Device/Point Address</resp>"},
      {"nodetype=\"0\" node=\"1\" mod=\"0\" point=\"9\"", "<resp error=\"14\">Error in Device/Point Address</resp>"},
      {"nodetype=\"2\" node=\"7\" mod=\"0\" point=\"1\"", "<resp error=\"14\">Error in Device/Point Address</resp>"},
  };
  for (const Case& c : cases) {
    const std::string r = Tree_reply(Tree_request("read_monitor_history_cfg", c.point));
    EXPECT_TRUE(Golden(r, c.golden)) << c.point << "\n" << r;
  }
}
}  // namespace
