// The serial flash driver on the desktop (no blocks), its buffer pool, the boot buffers and the
// file update of a boot volume kept in a file.
#include "dev_fixture.h"

using DevFlash = DevTest;

TEST_F(DevFlash, NoBlocksMeansEveryBlockOperationRefuses) {
  boot_config_word = 0x1234;
  Boot_buffers_init();
  EXPECT_EQ(0u, Sflash_block_count());
  EXPECT_EQ(0x34, boot_control[4]);
  EXPECT_EQ(0xFF, boot_logo_area[100]);
  EXPECT_EQ(0, Sflash_erase_block(0));
  EXPECT_EQ(0, Sflash_erase_fill(0, 0xFF));
  EXPECT_EQ(0, Sflash_erase_blocks(0, 0));
  EXPECT_EQ(-1, Sflash_block_fill_value(0, 0));
  uint8_t page[SFLASH_PAGE_BYTES] = {};
  EXPECT_EQ(0, Sflash_read_page(page, 0, 0));
  Sflash_block_req r{};
  ASSERT_EQ(1, Sflash_get_block_buffer(&r, nullptr));
  EXPECT_EQ(0, Sflash_read_pages(&r, 5, 4));
  Sflash_free_block_buffer(&r);
}

TEST_F(DevFlash, PoolOfFourBuffers) {
  Sflash_block_req r[5] = {};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(1, Sflash_get_block_buffer(&r[i], nullptr));
    EXPECT_EQ(4 - i, r[i].pool_index);
  }
  EXPECT_EQ(0, Sflash_get_block_buffer(&r[4], nullptr));
  EXPECT_EQ(0, r[4].pool_index);
  for (int i = 0; i < 4; ++i) Sflash_free_block_buffer(&r[i]);
  uint8_t own[8];
  ASSERT_EQ(1, Sflash_get_block_buffer(&r[4], own));
  EXPECT_EQ(0, r[4].pool_index);
}

TEST_F(DevFlash, FileUpdateWritesOnlyWhatDiffers) {
  const uint8_t a[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(10, File_update_range(a, "logo.lgo", 4, 6));  // new file: extended to the offset
  EXPECT_EQ(10, Fs_file_size("logo.lgo"));
  EXPECT_EQ(0, File_update_range(a, "logo.lgo", 4, 6));   // nothing differs
  const uint8_t b[8] = {1, 2, 9, 4, 5, 6, 7, 8};
  EXPECT_EQ(6, File_update_range(b, "logo.lgo", 4, 8));   // from the first difference to the end
  EXPECT_EQ(12, Fs_file_size("logo.lgo"));
  std::ifstream f(dir + "/logo.lgo", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(9, text[6]);
  EXPECT_EQ(8, text[11]);
}
