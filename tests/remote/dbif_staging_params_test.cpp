// A remote unit's staging load into the controller (834, 836) and the remote parameter access:
// element reads and writes (828) and the parameter file (902, 903).
#include <fstream>
#include <sstream>

#include "Mmi/MMI-EXT.h"
#include "Mmi/MMI-RESTART.h"
#include "remote_fixture.h"

using namespace remote_test;

namespace {
// An address is node * 256 + task: 100 * 256 + 200 = 25800 is task 200 on node 100, and the
// controller is the same task on node 0.
constexpr uint16_t UNIT = 100 * 256 + 200;
constexpr uint16_t CTL = 0 * 256 + 200;

// Binary mode keeps the byte counts exact for the size checks; a file that cannot be opened gives
// an empty string, so those checks fail rather than crash.
std::string Read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Makes node 100 a connected unit of the controller and gives each test a directory of its own,
// where the staging and parameter files land.
class DbifStaging : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    dir = Temp_dir("staging");
    // The element index is the slot number plus one, and the code 20 stands for node 100 on class
    // 1. A message from the same node on another class does not match this record.
    Db_putval(20, syst_uconn_info, 2);   // node 100, class 1 in slot 1
    // Tests count messages from zero, so whatever the set-up itself sent must go first.
    Sent().clear();
  }
  void TearDown() override {
    RemoteTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Sends block b as len bytes of one fill value, so a byte found in the file tells which block it
  // came from.
  void Staging(uint8_t b, int len, uint8_t fill) { To_dbif(836, UNIT, CTL, 2, b, std::vector<uint8_t>(size_t(len), fill)); }
  // The text of the newest 839, or an empty string when none was sent; the data is read up to its
  // NUL.
  std::string Last_839() {
    const auto m = With_fc(839);
    return m.empty() ? "" : std::string(reinterpret_cast<const char*>(m.back().data));
  }
  std::string dir;
};

// The 834 header has the file name in bytes 0 to 7 and the description from byte 9. The file must
// then hold the description, a NUL, two full blocks and the 100 bytes of the short one: a repeat
// stored as well would make it longer.
TEST_F(DbifStaging, BlocksInOrderAreWrittenToTheStagingFileWithTheDescription) {
  std::vector<uint8_t> header(40, ' ');
  std::memcpy(header.data(), "SITE1   ", 8);
  std::memcpy(header.data() + 9, "Store database", 14);
  To_dbif(834, UNIT, CTL, 2, 0, header);
  ASSERT_EQ(1u, With_fc(835).size());
  EXPECT_EQ(UNIT, With_fc(835)[0].destination);
  EXPECT_STREQ("SITE1   ", Hdr_text(HDR_LDFNAME));
  Staging(1, MSG_DATA_SIZE, 0x11);
  Staging(2, MSG_DATA_SIZE, 0x22);
  Staging(2, MSG_DATA_SIZE, 0x99);   // a repeat: ignored
  Staging(3, 100, 0x33);
  ASSERT_EQ(1u, With_fc(837).size());
  EXPECT_TRUE(With_fc(839).empty());
  const std::string file = Read_file(dir + "/latest.l74");
  const std::string desc = Hdr_text(HDR_LDFDESC);
  ASSERT_EQ(desc.size() + 1 + 2 * MSG_DATA_SIZE + 100, file.size());
  EXPECT_EQ(desc, file.substr(0, desc.size()));
  // Byte 5 of the second block's data; it would be 0x99 had the repeat replaced the first copy.
  EXPECT_EQ(char(0x22), file[desc.size() + 1 + MSG_DATA_SIZE + 5]);
  EXPECT_EQ(char(0x33), file.back());
}

// No 834 is sent here: block 1 alone starts a staging. An error sets the count back to 0, after
// which only a new block 1 starts again.
TEST_F(DbifStaging, BlocksOutOfOrderOrBeyondTheAreaCancelTheStaging) {
  Staging(1, MSG_DATA_SIZE, 1);
  Staging(3, MSG_DATA_SIZE, 1);
  EXPECT_EQ("Error: VQ740 received STAGING block 3, expecting block 2", Last_839());
  EXPECT_EQ(0, Staging_block_count);
  Staging(2, MSG_DATA_SIZE, 1);   // no staging in progress: ignored
  EXPECT_EQ(1u, With_fc(839).size());
  // 250 full blocks still fit without an error, so the 10 bytes of block 251 are what overflows
  // the area.
  for (int b = 1; b <= 250; b++) Staging(uint8_t(b), MSG_DATA_SIZE, uint8_t(b));
  EXPECT_EQ(1u, With_fc(839).size());
  Staging(251, 10, 0);
  EXPECT_EQ("Error: VQ740 STAGING buffer full during block 251", Last_839());
  EXPECT_EQ(0, Staging_block_count);
}

TEST_F(DbifStaging, BlocksFromAUnitThatIsNotConnectedAreOnlyPrinted) {
  // The last argument is the connection class: node 100 is recorded on class 1, so class 2 makes
  // the sender unconnected.
  To_dbif(836, UNIT, CTL, 2, 1, std::vector<uint8_t>(10, 0), 0, 2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(std::string::npos, Diag().find("Error: DB_LOAD_TO_74_DATA from UNCONNECTED_82"));
}

// The 12-byte element header, low byte first: form, 0, parameter number, two zeros, three indexes.
// 1001 (0x03E9) goes out as E9 03. A value, in a write or in a read's reply, follows at offset 12.
std::vector<uint8_t> Element(int form, int pnum, int i1 = 0, int i2 = 0, int i3 = 0) {
  return {uint8_t(form), 0, uint8_t(pnum), uint8_t(pnum >> 8), 0, 0, uint8_t(i1), uint8_t(i1 >> 8),
          uint8_t(i2), uint8_t(i2 >> 8), uint8_t(i3), uint8_t(i3 >> 8)};
}

TEST_F(DbifStaging, ElementReadsAndWrites) {
  To_dbif(828, UNIT, CTL, 1, 0, Element(4, 1001));
  // Sent messages pile up through the test, so r[0] to r[4] are the replies in order of request; a
  // request added in between shifts every later index.
  auto r = With_fc(828);
  ASSERT_EQ(1u, r.size());
  // 12 bytes of element header and a 4-byte value.
  EXPECT_EQ(16, r[0].length);
  EXPECT_EQ(uint32_t(this_compile_ver.ext ? this_compile_ver.ext : DB_VERSION_EXT), Get32(r[0].data + 12));

  Db_puts("Corner", syst_store_name);
  To_dbif(828, UNIT, CTL, 1, 0, Element(5, syst_store_name));
  r = With_fc(828);
  EXPECT_EQ(0, r[1].answer_code);
  EXPECT_STREQ("Corner", reinterpret_cast<const char*>(r[1].data + 12));

  // Every element of a large parameter does not fit a reply: refused before anything is read.
  To_dbif(828, UNIT, CTL, 1, 0, Element(0, syst_param_monitor_level, 0xFFFF));
  r = With_fc(828);
  EXPECT_NE(0, r[2].answer_code);
  EXPECT_EQ(0, r[2].length);

  // A write whose length does not match the element: VAL, nothing stored.
  std::vector<uint8_t> w = Element(5, syst_store_name);
  w.insert(w.end(), {'N', 'e', 'w', 0});
  To_dbif(828, UNIT, CTL, 0, 0, w);
  r = With_fc(828);
  EXPECT_EQ(VAL, r[3].answer_code);
  char now[64] = {};
  Db_gets(now, syst_store_name);
  EXPECT_STREQ("Corner", now);
  std::vector<uint8_t> ok = Element(5, syst_store_name);
  // The value is padded with zeros to the element's full length, which is what lets this write
  // through where the 4-byte one was refused.
  std::vector<uint8_t> value(size_t(Db_elem_range(5, syst_store_name)), 0);
  std::memcpy(value.data(), "New", 3);
  ok.insert(ok.end(), value.begin(), value.end());
  To_dbif(828, UNIT, CTL, 0, 0, ok);
  r = With_fc(828);
  EXPECT_EQ(0, r[4].answer_code);
  Db_gets(now, syst_store_name);
  EXPECT_STREQ("New", now);
}

TEST_F(DbifStaging, ParameterFileSavesAndLoadsBack) {
  Db_puts("Saved name", syst_store_name);
  // The request is a list of parameter numbers, two bytes each, low byte first.
  To_dbif(902, UNIT, CTL, 0, 0, {uint8_t(syst_store_name), uint8_t(syst_store_name >> 8)});
  auto r = With_fc(902);
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ(0, r[0].answer_code);
  EXPECT_STREQ("params.p74 saved; blocks=1\n", reinterpret_cast<const char*>(r[0].data));
  const std::string file = Read_file(dir + "/params.p74");
  char unit_name[64] = {};
  Get_unit_name(unit_name, sizeof unit_name);
  // The unit's name, its NUL and one whole block, matching blocks=1 in the reply.
  EXPECT_EQ(std::strlen(unit_name) + 1 + MSG_DATA_SIZE, file.size());

  // Changed after the save, so that only a load that really stores can bring the old name back.
  Db_puts("Changed", syst_store_name);
  To_dbif(903, UNIT, CTL, 0, 0, {});
  r = With_fc(903);
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ(0, r[0].answer_code) << reinterpret_cast<const char*>(r[0].data);
  char now[64] = {};
  Db_gets(now, syst_store_name);
  EXPECT_STREQ("Saved name", now);

  // A header without its NUL in the first 31 bytes: FILE (15).
  std::ofstream(dir + "/params.p74", std::ios::binary) << std::string(40, 'x');
  To_dbif(903, UNIT, CTL, 0, 0, {});
  EXPECT_EQ(DbFILE, With_fc(903).back().answer_code);
  // A file that ends before the stream's end: LDFMT (16).
  std::ofstream(dir + "/params.p74", std::ios::binary) << file.substr(0, std::strlen(unit_name) + 1 + 10);
  To_dbif(903, UNIT, CTL, 0, 0, {});
  EXPECT_EQ(LDFMT, With_fc(903).back().answer_code);
  // Neither refused load has disturbed the name restored by the good one.
  Db_gets(now, syst_store_name);
  EXPECT_STREQ("Saved name", now);
}
}  // namespace

namespace {
TEST_F(DbifStaging, ClearFromTheOperatorInterfaceTellsTheUnitsAndRestartsTheDatabase) {
  Port_use_test_clock(1000);   // the restart's waits pass at once
  // Record takes the operator task's place, so its messages are kept for the checks below. The
  // entry and the real clock are put back before the first ASSERT, which could leave the test
  // early.
  const Task_entry mmit = Set_task_entry(MMIT, Record);
  Db_puts("Cleared away", syst_store_name);
  ok_to_access_db = 1;
  To_dbif(825, 0 * 256 + MMIT, CTL, 2, 0, {});
  Set_task_entry(MMIT, mmit);
  Port_use_real_clock();
  // The operator interface shows the top line as the restart begins, and starts its screens
  // afresh once it has finished.
  const auto operator_exits = With_fc(258);
  ASSERT_EQ(2u, operator_exits.size());
  EXPECT_EQ(0, operator_exits[0].length);
  ASSERT_EQ(1, operator_exits[1].length);
  EXPECT_EQ(OPERATOR_EXIT_DATABASE_RESTARTED, operator_exits[1].data[0]);
  const auto notices = With_fc(260);
  ASSERT_EQ(1u, notices.size());        // the clear notice to the connected unit
  EXPECT_EQ(UNIT, notices[0].destination);
  EXPECT_EQ(60, notices[0].data[0]);
  EXPECT_NE(std::string::npos, Diag().find("RESETTING"));
  // The reason is kept as the start-up message of the image.
  const std::string reasons = std::string(Hdr_text(HDR_BOOTUP_MSG)) + "|" + Hdr_text(HDR_PREV_BOOTUP_MSG);
  // The reason may stand in the current or the previous start-up message, so both are searched.
  EXPECT_NE(std::string::npos, reasons.find("DB cleared (via back door of 740)")) << reasons;
  char now[64] = {};
  Db_gets(now, syst_store_name);
  EXPECT_STRNE("Cleared away", now);
  // Slot 1 held 20 since the set-up; 0xFF marks it free.
  EXPECT_EQ(0xFF, Uconn_code(1));       // the restart ends every connection
  EXPECT_EQ(0, top_line_msg[0]);
}
}  // namespace
