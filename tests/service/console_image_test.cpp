// Session commands on the database image as a whole: SAVERAM, S74 and GARBAGECOLLECT, run through
// the interpreter against a real database image in a temporary data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "flash/FLASH.h"
#include "port/PORT.h"
#include "tests/Database/img_fixture.h"
#include "tests/service/console_fixture.h"
#include "port/WIN-INI.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"
#include "Database/WIN-STATE.h"

namespace {
// 1128 rfsg_roc_accum_limit: a byte per suction group, kept in the image.
constexpr int P_BYTE_SG = 1128;

class ConsoleImage : public Console_fixture {
 protected:
  void SetUp() override {
    Console_fixture::SetUp();
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");
    Ini_records[INI_PRINTF_SCRN].value = 1;
    Ini_records[INI_PRINTF_FILE].value = 0;
    Session_start(74);  // the database trace reaches the session output
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    Db_clear(1, nullptr);
  }
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    std::snprintf(szDbPath, sizeof szDbPath, "%s", "./");
    Console_fixture::TearDown();
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir + "/" + name); }
  // Sets the configured quick-upload file name (quik_s74_fname8).
  void Set_configured_name(const char* name) {
    const int pidx = Db_pidx(Db_pnum_of_name("quik_s74_fname8"));
    ASSERT_GE(pidx, 0);
    std::memset(Db_storage(pidx), 0, Parm_defs[pidx].elem_size);
    std::strncpy((char*)Db_storage(pidx), name, Parm_defs[pidx].elem_size - 1);
  }
};

TEST_F(ConsoleImage, SaveramWritesTheWorkingImageThatTheRestoreReads) {
  ASSERT_TRUE(Run("PUTVAL 1128 3 = 17"));
  ASSERT_TRUE(Run("SAVERAM"));
  EXPECT_TRUE(Exists("WIN74.RAM"));
  EXPECT_TRUE(Has("parameters (")) << out;
  EXPECT_TRUE(Has(" bytes) to: WIN74.RAM\n")) << out;
  // The next run starts from a cleared database and restores the file.
  Db_clear(1, nullptr);
  ASSERT_NE(Db_getval(P_BYTE_SG, 3), 17);
  ASSERT_EQ(Restore_ram_image(), 1);
  EXPECT_EQ(Db_getval(P_BYTE_SG, 3), 17);
  // The display window's menu item runs the word alone.
  std::filesystem::remove(dir + "/WIN74.RAM");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(Session_command("SAVERAM", nullptr));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(Exists("WIN74.RAM"));
}

TEST_F(ConsoleImage, SaveramOutsideTheDataFolderIsRefused) {
  // A database folder that climbs out of the data directory: nothing is written there, the box
  // says so and the batch stops.
  const std::string parent = std::filesystem::path(dir).parent_path().string();
  const bool was_there = std::filesystem::exists(parent + "/WIN74.RAM");
  std::snprintf(szDbPath, sizeof szDbPath, "%s", "../");
  EXPECT_FALSE(Run("SAVERAM; PIDX 1000"));
  EXPECT_FALSE(Has("Db_pidx(1000)")) << out;
  EXPECT_EQ(std::filesystem::exists(parent + "/WIN74.RAM"), was_there);
  // A folder that does not exist fails the same way.
  std::snprintf(szDbPath, sizeof szDbPath, "%s", "./no_such_folder/");
  EXPECT_FALSE(Run("SAVERAM"));
  EXPECT_FALSE(Exists("no_such_folder/WIN74.RAM"));
}

TEST_F(ConsoleImage, SaveramAndRestoreFollowCd) {
  // After CD (to the same folder, then to another) SAVERAM writes into the folder CD chose, and the
  // start-up restore reads from there.
  ASSERT_TRUE(Run("CD; SAVERAM"));
  EXPECT_TRUE(Exists("WIN74.RAM")) << out;
  std::filesystem::create_directory(dir + "/site");
  ASSERT_TRUE(Run("PUTVAL 1128 2 = 21"));
  ASSERT_TRUE(Run("CD site; SAVERAM"));
  EXPECT_TRUE(Has("site/\n")) << out;
  EXPECT_TRUE(Exists("site/WIN74.RAM")) << out;
  Db_clear(1, nullptr);
  ASSERT_EQ(Restore_ram_image(), 1);
  EXPECT_EQ(Db_getval(P_BYTE_SG, 2), 21);
  // KILLRAM removes that file only.
  ASSERT_TRUE(Run("KILLRAM"));
  EXPECT_FALSE(Exists("site/WIN74.RAM"));
  EXPECT_TRUE(Exists("WIN74.RAM"));
}

TEST_F(ConsoleImage, S74NamesTheQuickUploadFileOfThisNode) {
  // No file yet: load nothing, save to the configured name.
  Set_configured_name("SITEA");
  ASSERT_TRUE(Run("S74"));
  EXPECT_EQ(out, "Load(); Save(SITEA); Delete(); rl_82(0)\n");
  // A state file marked with this node's identity under an automatic name is the one to load;
  // the configured name is saved to and the automatic one deleted. Its revision word is shown.
  ASSERT_TRUE(Run("PUTVAL 4792 = 9"));
  ASSERT_EQ(Save_state_file("ZZ-00004.S74", "quick upload", 1), 1);
  ASSERT_TRUE(Run("S74"));
  EXPECT_EQ(out, "Load(ZZ-00004); Save(SITEA); Delete(ZZ-00004); rl_82(9)\n");
  // The configured file itself, marked with this node: loaded and saved in place.
  ASSERT_EQ(Save_state_file("SITEA.S74", "configured", 1), 1);
  ASSERT_TRUE(Run("S74"));
  EXPECT_EQ(out, "Load(SITEA); Save(SITEA); Delete(); rl_82(9)\n");
  EXPECT_TRUE(Exists("SITEA.S74"));
}

TEST_F(ConsoleImage, S74IgnoresAConfiguredNameThatIsNotAStateFileName) {
  // A configured name that climbs out of the folder is no state-file name: an automatic name is
  // chosen and nothing is opened or written elsewhere.
  Set_configured_name("../EVIL.S74");
  ASSERT_TRUE(Run("S74"));
  EXPECT_EQ(out, "Load(); Save(ZZ-00001); Delete(); rl_82(0)\n");
  Set_configured_name("TOOLONGNAME");
  ASSERT_TRUE(Run("S74"));
  EXPECT_EQ(out, "Load(); Save(ZZ-00001); Delete(); rl_82(0)\n");
  EXPECT_FALSE(Exists("ZZ-00001.S74"));
}

// Heap-kept numeric parameters with at least one dimension, in dictionary order.
std::vector<int> Heap_numbers(size_t count) {
  std::vector<int> out;
  for (int i = 0; i < NUM_PARMS && out.size() < count; i++) {
    const Parm_def& d = Parm_defs[i];
    if ((d.attr_flags & AF_m) && !(d.attr_flags & AF_E) && d.ndims >= 1 && d.max > d.dflt &&
        (d.base_kind == BK_BYTE || d.base_kind == BK_WORD || d.base_kind == BK_INT))
      out.push_back(i);
  }
  return out;
}

TEST_F(ConsoleImage, GarbagecollectCompactsTheHeapWithoutLosingValues) {
  const std::vector<int> p = Heap_numbers(3);
  ASSERT_EQ(p.size(), 3u);
  for (int pidx : p) {
    Db_raw_put(pidx, 1, Parm_defs[pidx].dflt + 1);
    Dbheap_post(pidx);
  }
  // The first block is released: a hole in front of the other two.
  Db_raw_put(p[0], 1, Parm_defs[p[0]].dflt);
  Dbheap_post(p[0]);
  const uint32_t free_before = dbparm.free_addr;
  ASSERT_TRUE(Run("GARBAGECOLLECT; PIDX 1000"));
  EXPECT_TRUE(Has("Begin Dbheap_garbage_collect...\n")) << out;
  EXPECT_TRUE(Has(" ...End Dbheap_garbage_collect()\n")) << out;
  EXPECT_TRUE(Has("Db_pidx(1000) = 0\n"));
  EXPECT_LT(dbparm.free_addr, free_before);
  // The compacted heap gives the values back.
  for (int pidx : {p[1], p[2]}) Db_raw_put(pidx, 1, Parm_defs[pidx].dflt);
  Dbheap_restore_all();
  for (int pidx : p)
    EXPECT_EQ(Db_raw_get(pidx, 1), Parm_defs[pidx].dflt + (pidx == p[0] ? 0 : 1)) << Parm_defs[pidx].pnum;
}

TEST_F(ConsoleImage, HelpListsTheServedCommands) {
  ASSERT_TRUE(Run("HELP"));
  EXPECT_TRUE(Has("SAVERAM    (save non-Runtime DB to WIN74.RAM; loads at WIN74 startup)\n")) << out;
  EXPECT_TRUE(Has("S74        (print info about .S74 files)\n"));
  EXPECT_TRUE(Has("GARBAGECOLLECT (do DB Heap Garbage Collection)\n"));
}
}  // namespace
