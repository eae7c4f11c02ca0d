// A request that did not come as a POST with its XML in a form body runs only the actions that read:
// the others (every write, and reads that make a file, start a query or count failed log-ins) are
// answered 405 without running.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "http/HTTP.h"
#include "xml/XML.h"

namespace {
std::string Answer(const std::string& xml) {
  Xml_init_tables();
  Xml_conn c;
  c.reads_only = true;
  Xml_handle_request(xml.data(), xml.size(), false, &c);
  return c.out;
}

TEST(XmlReadsOnly, OnlyReadsRun) {
  struct Case {
    const char* action;
    bool runs;
  } cases[] = {
      {"read_webversion", true},       {"read_store_schedule", true}, {"read_value", true},
      {"read_list", true},             {"alarm_summary", true},       {"write_store_schedule", false},
      {"write_value", false},          {"set_offset", false},         {"write_list", false},
      {"set_dialogbox", false},        {"sim_enable_task", false},    {"win_savedatabase", false},
      {"read_report", false},          {"start_history_query", false}, {"getauth", false},
      {"view_bdoutput", false},        {"clear_alarms", false},
  };
  for (const Case& c : cases) {
    const std::string r = Answer(std::string("<cmd action=\"") + c.action + "\" acct=\"50\" auth=\"1\"/>");
    if (c.runs) EXPECT_EQ(r.rfind("HTTP/1.1 200 ", 0), 0u) << c.action << "\n" << r;
    else EXPECT_EQ(r.rfind("HTTP/1.1 405 Method Not Allowed\r\nAllow: POST\r\n", 0), 0u) << c.action << "\n" << r;
  }
  // A word that is no action is answered as ever (error 11), whatever the method.
  EXPECT_NE(Answer("<cmd action=\"no_such_action\"/>").find("<resp error=\"11\">"), std::string::npos);
}
}  // namespace
