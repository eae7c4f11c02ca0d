// The configuration screens end to end over HTTP against the running controller: the time zone
// written as a signed hours-and-minutes offset reads back on the console and shows as "-06:00"; a
// schedule's on-time shows as a time; a configured site shows its weather report and its meter on
// their screens; with a rescan channel chosen on the network node overview its rescan line asks for a
// rescan of the I/O network (default users: authorization code 1 with account 50 is a supervisor).
#include <string>
#include <vector>

#include "tests/e2e/controller_process.h"
#include "tests/e2e/http_e2e.h"
#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
using namespace e2e_http;

class ConfigTimesE2e : public E2eDirTest {};

std::string P(int pnum) { return std::to_string(pnum); }

// The line of a list reply whose label (without its indent) is name, "" when none.
std::string Line_named(const std::string& reply, const std::string& name) {
  for (const std::string& l : xml_lines(reply)) {
    std::string label = xml_attr(l, "name");
    label.erase(0, label.find_first_not_of(' '));
    if (label == name) return l;
  }
  return "";
}

TEST_F(ConfigTimesE2e, TimeZoneTimesWeatherMeterAndRescanOverHttp) {
  const int port = free_port();
  Controller c(dir, port);
  c.Send("PUTVAL " + P(syst_mmiunits_time) + " = 1\n" +                 // 24-hour clock
         "PUTVAL " + P(gsp_count) + " = 1\n" +                          // one schedule of case lights
         "PUTVAL " + P(gsp_usage) + " 1 = 1\n" +                        //
         "PUTVAL " + P(gsp_sched_num) + " 1 = 1\n" +                    //
         "PUTVAL " + P(gsp_sched_ontime) + " 1 1 = 630\n" +             //
         "PUTS " + P(wthr_text) + " 1 = Sunny\n" +                      // a weather report
         "PUTVAL " + P(wthr_time) + " = 1200\n" +                       //
         "PUTVAL " + P(emon_num_of_meters) + " = 1\n" +                 // one energy meter
         "GETVAL " + P(emon_num_of_meters) + "\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(" + P(emon_num_of_meters) + ")")) << c.output;
  ASSERT_TRUE(wait_for_server(port));
  const std::string creds = " acct=\"50\" auth=\"1\"";
  auto write = [&](const std::string& at, const std::string& line, const std::string& ival) {
    return xml_body(port, "<cmd action=\"write_list\"" + creds + at + " enterfunc=\"" + xml_attr(line, "ef") +
                              "\" pnum=\"" + xml_attr(line, "pnum") + "\" bnum=\"" + xml_attr(line, "bnum") +
                              "\" over=\"" + xml_attr(line, "over") + "\" ival=\"" + ival + "\" value=\"" + ival +
                              "\" compress=\"0\"/>");
  };

  // The time zone: -600 is six hours behind, read back as such on the console.
  const std::string cfg = xml_text(xml_body(port, "<cmd action=\"read_table\" table_name=\"configure\" compress=\"0\"/>"),
                                   "tableaddress");
  ASSERT_FALSE(cfg.empty());
  const std::string time_tab = " tableaddress=\"" + cfg + "\" index=\"0\"";
  std::string zone = Line_named(xml_body(port, "<cmd action=\"read_list\"" + time_tab + " compress=\"0\"/>"), "Time Zone");
  ASSERT_FALSE(zone.empty());
  std::string b = write(time_tab, zone, "-600");
  EXPECT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  zone = Line_named(xml_body(port, "<cmd action=\"read_list\"" + time_tab + " compress=\"0\"/>"), "Time Zone");
  EXPECT_EQ(xml_attr(zone, "value"), "-06:00") << zone;
  // Hours as a decimal cannot be stored: refused, the offset kept.
  b = write(time_tab, zone, "-6.5");
  EXPECT_NE(b.find("<operation>Failed</operation>"), std::string::npos) << b;

  // The schedule's on-time as a time of day.
  const std::string sched = " tableaddress=\"" + std::to_string(Scr_group_handle(G_SCHEDULES)) +
                            "\" index=\"0\" useparent=\"1\" parentpnum=\"513\" parentlistindex=\"5\"";
  b = xml_body(port, "<cmd action=\"read_list\"" + sched + " compress=\"0\"/>");
  EXPECT_EQ(xml_attr(Line_named(b, "On"), "value"), "06:30") << b;

  // The weather report and the meter.
  b = xml_body(port, "<cmd action=\"read_list\" tableaddress=\"" + std::to_string(Scr_group_handle(G_INFO)) +
                         "\" index=\"0\" compress=\"0\"/>");
  EXPECT_FALSE(Line_named(b, "Sunny").empty()) << b;
  b = xml_body(port, "<cmd action=\"read_list\" tableaddress=\"" + std::to_string(Scr_group_handle(G_ENERGY)) +
                         "\" index=\"0\" compress=\"0\"/>");
  std::vector<std::string> meters = xml_lines(b);
  ASSERT_EQ(meters.size(), 1u) << b;
  EXPECT_EQ(xml_attr(meters[0], "over"), "1");
  EXPECT_EQ(b.find("No data"), std::string::npos) << b;

  // The rescan: pressed without a channel it does nothing; with the LonWorks channel chosen it asks
  // the supervisor for a rescan of the I/O network and shows the "Rescan Network" notice (phrase
  // 3061) on the display.
  const std::string nodes = " tableaddress=\"" + std::to_string(Scr_group_handle(G_NETWORK_NODES)) + "\" index=\"0\"";
  b = xml_body(port, "<cmd action=\"read_list\"" + nodes + " compress=\"0\"/>");
  const std::string rescan = Line_named(b, "Press for complete rescan");
  ASSERT_FALSE(rescan.empty()) << b;
  size_t from = c.output.size();
  b = write(nodes, rescan, "0");
  ASSERT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  c.Send("GETVAL " + P(syst_io_network_status) + "\n");
  ASSERT_TRUE(c.Wait_for("Db_getval(" + P(syst_io_network_status) + ")", 60, from));
  EXPECT_EQ(c.output.find("Notice 3061", from), std::string::npos) << c.output.substr(from);
  const std::string channel = Line_named(b = xml_body(port, "<cmd action=\"read_list\"" + nodes + " compress=\"0\"/>"),
                                         "Channel LONWORKS");
  ASSERT_FALSE(channel.empty()) << b;
  b = write(nodes, channel, "1");
  ASSERT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  b = xml_body(port, "<cmd action=\"read_list\"" + nodes + " compress=\"0\"/>");
  EXPECT_EQ(xml_attr(Line_named(b, "Channel LONWORKS"), "value"), "Yes") << b;
  from = c.output.size();
  b = write(nodes, rescan, "0");
  ASSERT_NE(b.find("<operation>Success</operation>"), std::string::npos) << b;
  EXPECT_TRUE(c.Wait_for("Notice 3061", 60, from)) << c.output.substr(from);

  c.Send("GETVAL " + P(syst_utc_time_zone_offset) + "\nLOGOFF\n");
  ASSERT_TRUE(c.Wait_exit()) << c.output;
  EXPECT_EQ(Console_value(Console_reply(c.output, "GETVAL " + P(syst_utc_time_zone_offset))), -600) << c.output;
}
}  // namespace
