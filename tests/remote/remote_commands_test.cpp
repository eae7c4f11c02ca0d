// Remote command lines: the remote transaction task's RUN74 answers (READHIST, FILECMD, errors),
// the file commands inside the data folder, and the receiving side of a RUN74 sequence.
#include <fstream>

#include "remote_fixture.h"
// After the kernel's header, which defines ZIP_OK with the zip library's value.
#include <minizip/zip.h>

using namespace remote_test;

namespace {
constexpr uint16_t UNIT = 100 * 256 + 200;

class RemoteCommands : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    dir = Temp_dir("commands");
    Sent().clear();
  }
  void TearDown() override {
    RemoteTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Runs a RUN74 line on this controller's OFFL; answers every transaction's text, the echo first.
  std::vector<std::pair<int, std::string>> Run74(const std::string& line) {
    Sent().clear();
    Task_msg* m = nullptr;
    EXPECT_TRUE(Get_buffer(0, &m));
    Fill_task_msg(m, 826, UNIT, 0 * 256 + OFFL, 0, 0, 1, 2, line.c_str(), int(line.size()) + 1);
    m->flags = 1 << 6 | 1;
    Offl_task(m);
    Run();
    std::vector<std::pair<int, std::string>> out;
    for (const Task_msg& t : With_fc(827))
      out.push_back({t.code, std::string(reinterpret_cast<const char*>(t.data), strnlen(reinterpret_cast<const char*>(t.data), t.length))});
    return out;
  }
  std::string Final(const std::vector<std::pair<int, std::string>>& t) { return t.empty() ? "" : t.back().second; }
  std::string All(const std::vector<std::pair<int, std::string>>& t) {
    std::string s;
    for (size_t i = 1; i < t.size(); i++) s += t[i].second;
    return s;
  }
  void Touch(const std::string& rel, const std::string& text = "x") {
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + rel).parent_path());
    std::ofstream(dir + "/" + rel) << text;
  }
  std::string dir;
};

TEST_F(RemoteCommands, BadCommandsAndReadhistLimits) {
  auto t = Run74("foo bar");
  ASSERT_EQ(2u, t.size());
  EXPECT_EQ(0xFE, t[0].first);
  EXPECT_EQ("foo bar", t[0].second);
  EXPECT_EQ(0xFF, t[1].first);
  EXPECT_EQ("FOO: Bad RUN74 command\n", t[1].second);
  EXPECT_EQ("ERROR: Invalid READHIST starting page number: 601\n", Final(Run74("readhist 601")));
  EXPECT_EQ("ERROR: Invalid READHIST page count (must be 1-100): 101\n", Final(Run74("READHIST 1 101")));
  t = Run74("READHIST 598 3");
  ASSERT_EQ(5u, t.size());   // echo, pages 598..600, empty final
  for (int i = 1; i <= 3; i++) EXPECT_EQ(i - 1, t[i].first);
  EXPECT_EQ(MSG_DATA_SIZE, With_fc(827)[2].length);
  EXPECT_EQ(0, With_fc(827).back().length);
}

TEST_F(RemoteCommands, FileCommandsWorkInsideTheDataFolderOnly) {
  Touch("a.txt");
  Touch("b.log");
  Touch("sub/c.txt");
  std::string out = All(Run74("FILECMD DIR *.txt"));
  EXPECT_NE(std::string::npos, out.find(" a.txt\n"));
  EXPECT_EQ(std::string::npos, out.find("c.txt"));
  EXPECT_NE(std::string::npos, out.find("    1 File(s)"));
  out = All(Run74("FILECMD DIR **.txt"));
  EXPECT_NE(std::string::npos, out.find("sub/c.txt"));
  // Two patterns joined by a bar; directories stay.
  out = All(Run74("FILECMD DEL *.log|sub/*.txt"));
  EXPECT_NE(std::string::npos, out.find("Files deleted: 2\n"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/b.log"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/sub/c.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/sub"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/a.txt"));
  Touch("sub/d.txt");
  EXPECT_NE(std::string::npos, All(Run74("FILECMD RD sub")).find(" Error "));
  EXPECT_TRUE(std::filesystem::exists(dir + "/sub/d.txt"));
  EXPECT_EQ("REN: Syntax Error, expecting oldname newname\n", Final(Run74("FILECMD REN a.txt")));
  EXPECT_EQ("UNZIP: Syntax Error, expecting zipfilename [wildcards [destdir]]\n", Final(Run74("FILECMD UNZIP z.zip * d e")));
  // Names that leave the data folder are refused and nothing moves.
  struct {
    const char* line;
  } refused[] = {{"FILECMD REN a.txt ../a.txt"}, {"FILECMD MD /etc/x"}, {"FILECMD DIR * ../.."}, {"FILECMD DEL * C:\\"}};
  for (auto& c : refused) EXPECT_NE(std::string::npos, All(Run74(c.line)).find("Refused name")) << c.line;
  EXPECT_TRUE(std::filesystem::exists(dir + "/a.txt"));
  EXPECT_EQ(" Bad FILECMD (should be DEL,DIR,MD,RD,REN,UNZIP,ZDIR,ZIP)\n", Final(Run74("FILECMD XYZ")).substr(4));
}

// The settings file is never listed, moved, deleted or packed by the file commands, and a link
// placed in the data folder leads nowhere: DIR does not list through it, REN and DEL do not move
// or delete what lies outside.
TEST_F(RemoteCommands, FileCommandsLeaveTheSettingsFileAndFollowNoLink) {
  Touch("VQA82.INI", "[Win 74]\nLinkKey=the-link-key\n");
  Touch("a.txt");
  // A folder outside the data folder (Temp_dir would make it the data folder).
  const std::string outside = dir + "-outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside + "/victim.txt") << "v";
  std::filesystem::create_directory_symlink(outside, dir + "/out");
  std::filesystem::create_symlink(outside + "/victim.txt", dir + "/victim.txt");
  std::string out = All(Run74("FILECMD DIR **"));
  EXPECT_NE(std::string::npos, out.find(" a.txt\n")) << out;
  for (const char* hidden : {"VQA82", "victim", "out"}) EXPECT_EQ(std::string::npos, out.find(hidden)) << hidden << out;
  EXPECT_EQ(std::string::npos, All(Run74("FILECMD DIR * out")).find("victim")) << "listed through the link";
  Run74("FILECMD REN VQA82.INI taken.ini");
  Run74("FILECMD REN out/victim.txt moved.txt");
  Run74("FILECMD REN victim.txt moved.txt");
  Run74("FILECMD DEL **");
  Run74("FILECMD DEL * out");
  Run74("FILECMD ZIP pack.zip **");
  EXPECT_NE(std::string::npos, All(Run74("FILECMD ZDIR pack.zip")).find("Directory of zip file"));
  EXPECT_EQ(std::string::npos, All(Run74("FILECMD ZDIR pack.zip")).find("VQA82"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/VQA82.INI"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/taken.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/moved.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/a.txt"));   // the ordinary file went
  EXPECT_TRUE(std::filesystem::exists(outside + "/victim.txt"));
  std::filesystem::remove_all(outside);
}

TEST_F(RemoteCommands, ZipAndUnzipKeepMembersInsideTheDestination) {
  Touch("src/one.txt", "first");
  Touch("src/deep/two.txt", "second");
  EXPECT_NE(std::string::npos, All(Run74("FILECMD ZIP pack.zip ** src")).find("Done "));
  EXPECT_NE(std::string::npos, All(Run74("FILECMD UNZIP pack.zip ** out")).find("Done "));
  std::ifstream in(dir + "/out/deep/two.txt");
  std::string text;
  in >> text;
  EXPECT_EQ("second", text);
  EXPECT_NE(std::string::npos, All(Run74("FILECMD ZDIR pack.zip")).find("one.txt"));

  // An archive whose member climbs out of the destination: that member is not written.
  zipFile z = zipOpen((dir + "/evil.zip").c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(nullptr, z);
  for (const char* name : {"../escaped.txt", "fine.txt"}) {
    ASSERT_EQ(ZIP_OK, zipOpenNewFileInZip(z, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6));
    zipWriteInFileInZip(z, "data", 4);
    zipCloseFileInZip(z);
  }
  zipClose(z, nullptr);
  Run74("FILECMD UNZIP evil.zip ** dest");
  EXPECT_FALSE(std::filesystem::exists(dir + "/escaped.txt"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir).parent_path() / "escaped.txt"));
}

TEST_F(RemoteCommands, AListingBeyondTheOutputLimitEndsWithTheLimitText) {
  for (int i = 0; i < 2600; i++) Touch("many/file_with_a_long_name_" + std::to_string(i) + ".txt");
  const auto t = Run74("FILECMD DIR many/*");
  EXPECT_EQ(256u, t.size());   // echo, 254 parts, final
  EXPECT_NE(std::string::npos, Final(t).find("*** Error: reached output limit ***"));
}

class Run74Receiver : public RemoteTest {
 protected:
  static void Deliver(uint8_t code, const std::string& text) {
    std::vector<uint8_t> d(text.begin(), text.end());
    To_dbif(827, 0 * 256 + OFFL, 100 * 256 + 200, 2, code, d);
  }
};

TEST_F(Run74Receiver, SequenceOrderIsChecked) {
  Deliver(0, "before any start\n");
  EXPECT_EQ(std::string::npos, Diag().find("before any start"));
  Deliver(0xFE, std::string("filecmd dir") + '\0');
  Deliver(0, "part zero\n");
  Deliver(2, "part two\n");
  EXPECT_NE(std::string::npos, Diag().find("part zero"));
  EXPECT_NE(std::string::npos, Diag().find("RUN74 SEQ ERROR (got trans 2, expected trans 1)"));
  EXPECT_EQ(std::string::npos, Diag().find("part two"));
  Deliver(3, "part three\n");   // the sequence has ended: ignored
  EXPECT_EQ(std::string::npos, Diag().find("part three"));
}

TEST_F(Run74Receiver, ReadhistPagesAreStoredAsRamPages) {
  unit_type = 82;
  Deliver(0xFE, std::string("READHIST 599 3") + '\0');
  const int pidx = Db_pidx(hist_dram_page);
  for (int t = 0; t < 3; t++) Deliver(uint8_t(t), std::string(MSG_DATA_SIZE, char('A' + t)));
  EXPECT_EQ('A', Db_storage(pidx)[size_t(598) * MSG_DATA_SIZE]);
  EXPECT_EQ('B', Db_storage(pidx)[size_t(599) * MSG_DATA_SIZE]);
  unit_type = 74;
}
// A unit asking a controller for the case controllers it may flash: the controller marks the flash
// running and answers its own address, then the point index of each case-controller element that
// holds an address, then 0xFF.
TEST_F(RemoteCommands, FlashQueryListsTheAddressedCaseControllers) {
  // A case controller on suction group 3, circuit 7 (type 2 allocates its element), at node 12.
  Db_putval(3, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(7, rfct_num_of_circuits, 3);
  Db_putval(2, rfct_type, 3, 7);
  const int element = Db_getval(rf16_addr, 3, 7, 1);
  ASSERT_GT(element, 0);
  ASSERT_EQ(Db_putval(12, dbsy_octl_16x_bdpt_num, BPINDEX, element), AOK);
  To_dbif(818, 100 * 256 + 200, 0 * 256 + 200, 1, 7, {});
  const auto out = With_fc(818);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].answer_code, 32);
  EXPECT_EQ(Db_getval(syst_vqc16x_flash_in_progress), 1);
  ASSERT_EQ(out[0].length, 3);
  EXPECT_EQ(out[0].data[0], this_74_addr);
  EXPECT_EQ(out[0].data[1], element);
  EXPECT_EQ(out[0].data[2], 0xFF);
}

}  // namespace
