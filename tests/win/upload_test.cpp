// Load Database in run mode 82: a state file goes to the unit as 834, blocks 836 (the last one
// short) and 838, driven by the unit's replies; a damaged one does not go.
#include <filesystem>
#include <fstream>

#include "tests/remote/remote_fixture.h"
#include "Database/WIN-STATE.h"
#include "win/WIN-UPLOAD.h"

using namespace remote_test;

namespace {
class Upload : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    dir = Temp_dir("upload");
    ASSERT_EQ(1, Save_state_file("SITE1", "Test site", 0));
    unit_type = 82;
    this_unit_addr = 100;
    this_74_addr = 0;
    this_74_connport = 1;
    Port_use_test_clock(1000);
    Sent().clear();
  }
  void TearDown() override {
    Port_use_real_clock();
    unit_type = 74;
    RemoteTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  static void Reply(int fc, const std::string& text = "") {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(0, &m));
    Fill_task_msg(m, uint16_t(fc), 0 * 256 + 200, 100 * 256 + MMIT, 0, 0, 1, 2, text.c_str(),
                  text.empty() ? 0 : int(text.size()) + 1);
    Upload_reply_to_dialog(m);
    Run();
  }
  std::string dir;
};

TEST_F(Upload, AStateFileGoesToTheUnitAndTheUnitIsReset) {
  ASSERT_EQ(1, Load_database_wizard("SITE1", "Test site"));
  const auto announce = With_fc(834);
  ASSERT_EQ(1u, announce.size());
  EXPECT_EQ(40, announce[0].length);
  EXPECT_STREQ("SITE1", reinterpret_cast<const char*>(announce[0].data));
  EXPECT_STREQ("Test site", reinterpret_cast<const char*>(announce[0].data + 9));
  EXPECT_EQ(0 * 256 + 200, announce[0].destination);
  Reply(835);
  ASSERT_EQ(UPLOAD_SENDING, Upload_step());
  for (int i = 0; i < 300 && Upload_step() == UPLOAD_SENDING; i++) Upload_block_timer_proc(0);
  Run();
  const auto blocks = With_fc(836);
  ASSERT_GE(blocks.size(), 2u);
  for (size_t i = 0; i < blocks.size(); i++) {
    EXPECT_EQ(int(i + 1), blocks[i].code);
    if (i + 1 < blocks.size()) { EXPECT_EQ(MSG_DATA_SIZE, blocks[i].length); }
  }
  EXPECT_LT(blocks.back().length, MSG_DATA_SIZE);
  Reply(837);
  ASSERT_EQ(1u, With_fc(838).size());
  Reply(839);
  EXPECT_EQ(UPLOAD_DONE, Upload_step());
}

TEST_F(Upload, TheUnitsRefusalEndsTheUploadAndStopsTheBlocks) {
  Load_database_wizard("SITE1", "Test site");
  Reply(835);
  Upload_block_timer_proc(0);
  Reply(839, "Error: VQ740 received STAGING block 3, expecting block 2");
  EXPECT_EQ(UPLOAD_FAILED, Upload_step());
  Upload_block_timer_proc(0);   // a tick after the end sends nothing
  Run();
  EXPECT_EQ(1u, With_fc(836).size());
}

TEST_F(Upload, AMissingStateFileCancelsTheTransfer) {
  Load_database_wizard("NOSUCH", "");
  Reply(835);
  EXPECT_EQ(UPLOAD_FAILED, Upload_step());
  EXPECT_TRUE(With_fc(836).empty());
}

// A state file whose check record does not match what it holds (a byte changed on the disk) is not
// sent: the unit gets no block and keeps its staging area.
TEST_F(Upload, ADamagedStateFileIsNotSent) {
  std::string file;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".S74" || e.path().extension() == ".s74") file = e.path().string();
  ASSERT_FALSE(file.empty());
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(0, std::ios::end);
    const std::streamoff middle = f.tellg() / 2;
    f.seekg(middle);
    const char b = char(f.get());
    f.seekp(middle);
    f.put(char(b ^ 0x10));
  }
  ASSERT_EQ(1, Load_database_wizard("SITE1", "Test site"));
  Reply(835);
  EXPECT_EQ(UPLOAD_FAILED, Upload_step());
  for (int i = 0; i < 3; i++) Upload_block_timer_proc(0);
  Run();
  EXPECT_TRUE(With_fc(836).empty());
  EXPECT_TRUE(With_fc(838).empty());
}

TEST_F(Upload, ControllerRoleHasNoLoadDatabase) {
  unit_type = 74;
  EXPECT_EQ(1, Load_database_wizard("SITE1", "Test site"));
  Run();
  EXPECT_TRUE(Sent().empty());
}
}  // namespace
