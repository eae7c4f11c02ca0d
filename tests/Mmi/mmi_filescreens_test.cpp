// The file screens as a user meets them on a controller, by their keys: from the File Listing,
// Settings opens a file's details and View its text. The listing holds the device library's own
// files (its archive) besides the folder's: the details show each value beside its label, once,
// and the viewer shows the chosen file's lines whether it comes from the folder or the archive.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/Mmi/mmi_running_fixture.h"

namespace {

class Mmi_file_screens : public Mmi_running_panel {
 protected:
  static constexpr unsigned FILE_LISTING = 7683, FILE_DETAILS = 7685, TEXT_VIEW = 7686;
  static constexpr uint8_t ENTER = 21, EXIT = 16, DOWN = 25, RIGHT = 24;
  static std::string Row(int row) {
    const std::string all = Screen_text();
    size_t at = 0;
    for (int r = 0; r < row; ++r) at = all.find('\n', at) + 1;
    return all.substr(at, all.find('\n', at) - at);
  }
  static void Settle() {
    Update_mmi_screen();
    Run_for(500);
  }
  // The File Listing opened from the main menu, the cursor taken down with the arrow key to the
  // line that leads to `target`, and Enter pressed there (on the listing's entry `entry` when
  // given: the lines of the listing above choose it).
  static void Listing_line(unsigned target, int entry = 0) {
    Go_to_screen(MAIN_MENU);
    Settle();
    Open_linked_screen(FILE_LISTING);
    Settle();
    ASSERT_EQ(current_screen_moi, FILE_LISTING);
    for (int i = 0; i < 12 && screen_v_flds[current_location].link != target; ++i) {
      Key(DOWN);
      Settle();
    }
    ASSERT_EQ(screen_v_flds[current_location].link, target) << Screen_text();
    if (entry) cur_dim[DK_FILES] = entry;
    Key(ENTER);
    Settle();
    ASSERT_EQ(current_screen_moi, target) << Screen_text();
  }
  // The file the screens show now (the listing's chosen entry).
  static std::string Chosen() {
    char name[32] = "";
    Db_gets(name, octl_dir_result, cur_dim[DK_FILES], 1);
    return name;
  }
};

// Each line of the details that shows a value shows its label on the same line, and a controller's
// details have no second name or version line (those show a gateway unit's own copy); the
// arrow keys step to the next file, whose name and version the screen then shows; Exit leaves it.
TEST_F(Mmi_file_screens, DetailsShowEachValueOnceBesideItsLabel) {
  std::ofstream(dir + "/notes.txt") << "first line\nsecond line\n";
  ASSERT_NO_FATAL_FAILURE(Listing_line(FILE_DETAILS));
  ASSERT_GT(Db_getval(octl_dir_result_num, 1), 1);
  for (int step = 0; step < 3; ++step) {
    const std::string file = Chosen();
    ASSERT_FALSE(file.empty());
    const std::string text = Screen_text();
    EXPECT_NE(Row(4).find(file), std::string::npos) << text;
    for (int r : {5, 9}) EXPECT_EQ(Row(r).find_first_not_of(' '), std::string::npos) << r << "\n" << text;
    for (int r = 3; r < 23; ++r) {
      const std::string line = Row(r);
      if (line.find_first_of("0123456789") == std::string::npos) continue;
      EXPECT_NE(line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), std::string::npos)
          << "row " << r << " without a label\n" << text;
    }
    Key(RIGHT);
    Settle();
    EXPECT_EQ(current_screen_moi, FILE_DETAILS);
    EXPECT_NE(Chosen(), file);
  }
  Key(EXIT);
  Settle();
  EXPECT_NE(current_screen_moi, FILE_DETAILS);
}

// View shows the chosen file's first lines below its name: a file of the folder, and a file the
// listing has from the device library's archive; Exit leaves it.
TEST_F(Mmi_file_screens, ViewShowsTheLinesOfFolderAndArchiveFiles) {
  std::ofstream(dir + "/notes.txt") << "first line\nsecond line\n";
  Go_to_screen(MAIN_MENU);
  Settle();
  Open_linked_screen(FILE_LISTING);
  Settle();
  const int count = Db_getval(octl_dir_result_num, 1);
  int folder = 0, archive = 0;
  for (int e = 1; e <= count; ++e) {
    char name[32] = "";
    Db_gets(name, octl_dir_result, e, 1);
    if (std::string(name) == "notes.txt") folder = e;
    else if (!archive && std::string(name).find(".edf") != std::string::npos) archive = e;
  }
  ASSERT_GT(folder, 0);
  ASSERT_GT(archive, 0) << "the listing has no file of the device library";
  struct Case {
    int entry;
    const char* first_line;  // a word the first line of the text holds
  };
  for (const Case& c : {Case{folder, "first line"}, Case{archive, ""}}) {
    ASSERT_NO_FATAL_FAILURE(Listing_line(TEXT_VIEW, c.entry));
    const std::string text = Screen_text();
    EXPECT_NE(Row(1).find(Chosen()), std::string::npos) << text;
    EXPECT_NE(Row(2).find_first_not_of(' '), std::string::npos) << "no text shown\n" << text;
    EXPECT_NE(Row(2).find(c.first_line), std::string::npos) << text;
    Key(EXIT);
    Settle();
    EXPECT_NE(current_screen_moi, TEXT_VIEW);
  }
}

}  // namespace
