// Load Files in run mode 82: chosen files of the database folder go to the unit one at a time (the
// last chosen first, then the others in order, one after each finished transfer), and the About
// box's text.
#include <algorithm>
#include <string>

#include <unistd.h>

#include "tests/remote/remote_fixture.h"
#include "Database/WIN-STATE.h"
#include "win/WIN-FILESEND.h"

using namespace remote_test;

namespace {
class File_send : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    std::snprintf(saved_path, sizeof saved_path, "%s", szDbPath);
    // Each test process has its own folder: ctest runs the tests of this file side by side.
    dir = "filesend" + std::to_string(::getpid()) + "/";
    std::snprintf(szDbPath, sizeof szDbPath, "%s", dir.c_str());
    ASSERT_EQ(0, Fs_mkdir((dir + "SUB").c_str()));
    for (const char* f : {"A.EDF", "B.LST", "C.EDF"}) {
      Fs_handle h = Fs_creat((dir + f).c_str(), FS_O_BINARY);
      ASSERT_GE(h, 0);
      Fs_write(h, "x", 1);
      Fs_close(h);
    }
    // The file-write starts go to this unit's own database-interface task: kept to be read here.
    old_dbif = Set_task_entry(DBIF, Record);
    unit_type = 82;
    this_unit_addr = 100;
    Port_use_test_clock(1000);
    Sent().clear();
  }
  void TearDown() override {
    Port_use_real_clock();
    unit_type = 74;
    std::snprintf(szDbPath, sizeof szDbPath, "%s", saved_path);
    Set_task_entry(DBIF, old_dbif);
    RemoteTest::TearDown();
    for (const char* f : {"A.EDF", "B.LST", "C.EDF"}) Fs_unlink((dir + f).c_str());
    Fs_rmdir((dir + "SUB").c_str());
    Fs_rmdir(dir.c_str());
  }
  // The names of the file-write starts sent so far, in order.
  static std::vector<std::string> Sent_names() {
    std::vector<std::string> out;
    for (const Task_msg& m : With_fc(863)) {
      EXPECT_EQ(m.data[0], 3);
      EXPECT_EQ(m.source, 100 * 256 + DBIF);
      EXPECT_EQ(m.destination, 100 * 256 + DBIF);
      out.push_back(reinterpret_cast<const char*>(m.data + 4));
      EXPECT_EQ(m.length, 4 + out.back().size() + 1);
    }
    return out;
  }
  Task_entry old_dbif = nullptr;
  std::string dir;
  char saved_path[sizeof szDbPath];
};

TEST_F(File_send, ThreeFilesGoLastFirstThenInOrderAfterEachTransfer) {
  ASSERT_EQ(3, Pick_files_to_send({"A.EDF", "B.LST", "C.EDF"}));
  Run();
  EXPECT_EQ(Sent_names(), (std::vector<std::string>{"C.EDF"}));
  const uint64_t before = Port_now_ms();
  Queue_file_send();
  Run();
  EXPECT_GE(Port_now_ms() - before, 5000u);  // the pause before each further file
  EXPECT_EQ(Sent_names(), (std::vector<std::string>{"C.EDF", "A.EDF"}));
  Queue_file_send();
  Queue_file_send();  // nothing left: nothing sent
  Run();
  EXPECT_EQ(Sent_names(), (std::vector<std::string>{"C.EDF", "A.EDF", "B.LST"}));
}

TEST_F(File_send, OneFileGoesAtOnceAndANewChoiceEmptiesTheQueue) {
  ASSERT_EQ(3, Pick_files_to_send({"A.EDF", "B.LST", "C.EDF"}));
  ASSERT_EQ(1, Pick_files_to_send({"B.LST"}));
  Queue_file_send();
  Run();
  EXPECT_EQ(Sent_names(), (std::vector<std::string>{"C.EDF", "B.LST"}));
}

// Only plain files of the database folder may be chosen; one bad name refuses the whole choice.
TEST_F(File_send, NamesOutsideTheFolderAreRefused) {
  for (const char* bad : {"../A.EDF", "SUB", "SUB/A.EDF", "MISSING.EDF", "", ".."}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(0, Pick_files_to_send({"A.EDF", bad}));
  }
  Queue_file_send();
  Run();
  EXPECT_TRUE(Sent_names().empty());
  EXPECT_EQ(Files_to_send_choices(), (std::vector<std::string>{"A.EDF", "B.LST", "C.EDF"}));
}

TEST_F(File_send, AboutTextNamesTheProgramAndItsVersion) {
  const std::string t = About_box_text();
  EXPECT_EQ(0u, t.find("Velmora DeskPanel\n"));
  EXPECT_NE(std::string::npos, t.find(std::string(Get_phrase(FPH_Version)) + " " + this_compile_ver.text));
  EXPECT_EQ(3, std::count(t.begin(), t.end(), '\n') + 1);
}

// A unit's database carries no version text and no software time of its own: the box still
// names the version and shows the build time, never the empty 1970 date.
TEST_F(File_send, AboutTextOnAUnitShowsTheBuildVersionAndTime) {
  this_compile_ver = {};
  Db_putval(0, DB_PN(syst_software_time), 1);
  const std::string t = About_box_text();
  EXPECT_NE(std::string::npos, t.find(std::string(Get_phrase(FPH_Version)) + " " + this_compile_ver.text));
  EXPECT_NE(0, this_compile_ver.text[0]);
  EXPECT_EQ(std::string::npos, t.find("/70")) << t;
}

// The box shows the controller's software time, kept in the first element; when that is 0 it
// shows the build time.
TEST_F(File_send, AboutTextShowsTheSoftwareTimeOfTheController) {
  Db_putval(int32_t(Db_build_time + 400u * 86400u), DB_PN(syst_software_time), 1);
  const std::string later = About_box_text();
  Db_putval(0, DB_PN(syst_software_time), 1);
  const std::string built = About_box_text();
  Db_putval(int32_t(Db_build_time), DB_PN(syst_software_time), 1);
  EXPECT_EQ(About_box_text(), built);
  EXPECT_NE(later, built);
}

}  // namespace
