// Numbers at and past the limits of 32 bits in requests that need no log-in, or whose values go
// into the database: each is answered (an error code where the value is refused) and nothing is
// stored. The build under the sanitizers stops at the first overflow, so these also show that no
// request computes one.
#include <string>

#include "Database/DB-IMAGE.h"
#include "devices/DEVICES.h"
#include "xml/XSCR.h"
#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

namespace {
class XmlExtremeValues : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_clear(1, nullptr);
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
  }
  void TearDown() override {
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    XmlDbTest::TearDown();
  }
};
const std::string Su = "acct=\"50\" auth=\"1234\"";
const char* const Extremes[] = {"2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296",
                                "9223372036854775807", "-9223372036854775808", "99999999999999999999"};

// The screen actions take a line's point index, node type, line and field kind from the request:
// every one of them at the limits is answered without an overflow, on its own and on a screen
// the request names.
TEST_F(XmlExtremeValues, ScreenActionsAtTheLimitsOfTheirNumbers) {
  const char* const attrs[] = {"bpidx", "nodetype", "node", "mod", "point", "index", "combo", "stype", "group",
                               "arg1", "arg2", "arg3", "configuretype", "isconfigure", "tableaddress", "parentpnum",
                               "parentbnum", "parentgroup", "parentlistindex", "pnum", "bnum", "over", "width",
                               "enterfunc", "ival", "type", "value", "set"};
  const std::string screen = "tableaddress=\"" + std::to_string(Scr_table_handle(T_USERS)) + "\" index=\"0\"";
  const std::string bases[] = {Su, Su + " " + screen, Su + " " + screen + " useparent=\"1\"", Su + " type=\"1\" value=\"1\""};
  int answered = 0, asked = 0;
  for (const char* action : {"read_status", "read_cs_device_value", "set_dialogbox", "write_list", "read_list", "read_table"}) {
    for (const std::string& base : bases) {
      for (const char* a : attrs) {
        for (const char* v : Extremes) {
          const std::string extra = std::string(a) + "=\"" + v + "\"";
          const std::string r = Tree_reply(Tree_request(action, base + " " + extra));
          asked++;
          answered += r.rfind("<resp", 0) == 0;
        }
      }
    }
  }
  EXPECT_EQ(answered, asked);
}

// A sensor offset the database cannot take is refused with 11 and nothing is stored; one it can take
// is stored and answered 0.
TEST_F(XmlExtremeValues, SensorOffsetOutOfRangeIsRefused) {
  Db_putval(3, syst_mmiunits_temp);  // degrees F: the offset is stored as sent
  ASSERT_EQ(Db_putval(BP_ALLOCATE, glob_outside_air_temp), AOK);
  const int sensor = Db_getval(glob_outside_air_temp);
  Bdpt at;
  Bdpt_from_addr(&at, 2, 1, 0, 1);  // board 1 point 1
  ASSERT_EQ(Db_putval(at.num, Bp_kind[2].pnum[0], BPINDEX, sensor), AOK);
  dbparm.bNewDB = 1;
  Rebuild_bdpt_lists();
  auto offset = [](const std::string& value) {
    return Tree_reply(Tree_request("set_offset", Su + " nodetype=\"2\" node=\"1\" mod=\"0\" point=\"1\" value=\"" + value + "\""));
  };
  EXPECT_NE(offset("2.5").find(" error=\"0\""), std::string::npos);
  EXPECT_FLOAT_EQ(Db_getfval(anlg_calibration, BPINDEX, sensor), 2.5f);
  for (const char* v : {"65536", "2147483648", "-2147483649", "1e30", "-65536"}) {
    EXPECT_EQ(offset(v), "<resp error=\"11\">Error in XML Attribute Value</resp>") << v;
    EXPECT_FLOAT_EQ(Db_getfval(anlg_calibration, BPINDEX, sensor), 2.5f) << v;
  }
}
}  // namespace
