// The shell's dialogs and outputs without windows: the state-file dialog's checks, list and save,
// the question asked at a stop with unsaved edits, the defrost map's minute table, and printing to
// files, and the menus' tool buttons.
#include <climits>
#include <filesystem>
#include <fstream>

#include "tests/Database/img_fixture.h"
#include "tests/win/board_points.h"
#include "Database/DB-RW-INT.h"
#include "Database/WIN-STATE.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "kernel/KERN-PHRASE.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "win/WIN-DEFMAP.h"
#include "win/WIN-MAIN.h"
#include "win/WIN-PRINT.h"
#include "win/WIN-STATEDLG.h"

using namespace img_test;

namespace {

class ShellTools : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = Temp_dir("shelltools");
    Profile_set_folder(dir_.c_str());
    std::strcpy(szDbPath, "./");
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    Db_clear(1, nullptr);
    Database_changed = 0;
    // The stop tests leave the loop stopped; a tool looks at the loop between its steps.
    Port_loop_init();
  }
  void TearDown() override {
    Profile_set_folder(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::string Read(const std::string& name) {
    std::ifstream f(dir_ + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  std::string dir_;
};

TEST_F(ShellTools, StateFileNameChecks) {
  struct Case { const char* text; int save_mode; int ok; const char* name; } cases[] = {
      {"site1", 1, 1, "SITE1"},      {"  Store_B", 1, 1, "STORE_B"}, {"abcdefgh", 1, 1, "ABCDEFGH"},
      {"abcdefghi", 1, 0, ""},       {"", 1, 0, ""},                  {"   ", 1, 0, ""},
      {"-abc", 1, 0, ""},            {"a-b", 1, 1, "A-B"},            {"a.b", 1, 0, ""},
      {"a b", 1, 0, ""},             {"../x", 1, 0, ""},              {"a.b", 0, 1, "A.B"}};
  for (const Case& c : cases) {
    char out[9];
    EXPECT_EQ(c.ok, State_dialog_check_name(c.text, c.save_mode, out)) << c.text;
    EXPECT_STREQ(c.name, out) << c.text;
  }
  char file[13];
  EXPECT_STREQ("", State_file_name(file, "abcdefghi.S74", 1));
  EXPECT_STREQ(Get_phrase(4101), State_dialog_bad_name());
  EXPECT_STREQ("Invalid File Name", State_dialog_bad_name());
}

TEST_F(ShellTools, DescriptionCheckAndSaveList) {
  char d[31];
  EXPECT_EQ(0, State_dialog_check_desc("   ", d));
  const std::string long31 = "0123456789012345678901234567890";   // 31 characters
  ASSERT_EQ(1, State_dialog_check_desc(long31.c_str(), d));
  EXPECT_EQ(long31.substr(0, 30), d);
  ASSERT_EQ(0, State_dialog_file_exists("SITE1"));
  ASSERT_EQ(1, State_dialog_save("SITE1", long31.c_str()));
  EXPECT_EQ(1, State_dialog_file_exists("SITE1"));
  EXPECT_STREQ("SITE1", Last_state_file);
  // The file holds the description of 30 characters and its zero byte.
  const std::string bytes = Read("SITE1.S74");
  ASSERT_GT(bytes.size(), 31u);
  EXPECT_EQ(long31.substr(0, 30), bytes.substr(0, 30));
  EXPECT_EQ('\0', bytes[30]);
  const std::vector<std::string> lines = State_dialog_list(0);
  ASSERT_EQ(1u, lines.size());
  // Name in lower case, the version text of 7 characters, the save date, the description.
  EXPECT_EQ(0u, lines[0].find("site1\t")) << lines[0];
  EXPECT_EQ('\t', lines[0][13]) << lines[0];
  EXPECT_EQ(" ", lines[0].substr(22, 1)) << lines[0];   // "mm/dd/yy hh:mm AM"
  EXPECT_NE(std::string::npos, lines[0].rfind("M\t" + long31.substr(0, 30)));
  // A file whose description is too long and a file that is not a state file stay out.
  std::ofstream(dir_ + "/BAD.S74") << std::string(40, 'x');
  std::ofstream(dir_ + "/notes.txt") << "x";
  EXPECT_EQ(1u, State_dialog_list(0).size());
}

TEST_F(ShellTools, StopWithoutAnyoneToAskSaysTheEditsWereNotSaved) {
  testing::internal::CaptureStdout();
  Database_changed = 1;
  Session_input_open = 0;
  Shell_exit_with_save_warning(1);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, said.find("Database Warning: The database has changed. The edits were not saved."));
  EXPECT_EQ(Q_NONE, Shell_question().step);
}

// A stop signal stops the program although a question waits on the pages (the overwrite question
// of a state file): the question ends with it.
TEST_F(ShellTools, StopSignalEndsAWaitingQuestion) {
  testing::internal::CaptureStdout();
  Session_input_open = 1;
  ASSERT_EQ(1, Shell_ask_overwrite("STORE1", "again"));
  EXPECT_EQ(0, Port_loop_stopped());
  Shell_exit_with_save_warning(1);   // the user's stop waits for the answer
  EXPECT_EQ(Q_OVERWRITE, Shell_question().step);
  EXPECT_EQ(0, Port_loop_stopped());
  Shell_exit_with_save_warning(0);   // a stop signal
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Q_NONE, Shell_question().step);
  EXPECT_EQ(1, Port_loop_stopped());
  Session_input_open = 0;
}

TEST_F(ShellTools, SaveWarningLeadsThroughTheDialog) {
  testing::internal::CaptureStdout();
  Database_changed = 1;
  Session_input_open = 1;
  Shell_exit_with_save_warning(1);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Q_WARN, Shell_question().step);
  EXPECT_NE(std::string::npos, said.find("Database Warning\nThe database has changed.\nDo you want to save it to disk?"));
  Shell_question_answer("yes", nullptr);
  EXPECT_EQ(Q_NAME, Shell_question().step);
  Shell_question_answer("abcdefghi", nullptr);   // nine characters
  EXPECT_EQ(Q_NAME, Shell_question().step);
  EXPECT_STREQ("Invalid File Name", Shell_question().error);
  Shell_question_answer("store1", nullptr);
  EXPECT_EQ(Q_DESC, Shell_question().step);
  Shell_question_answer("", nullptr);
  EXPECT_STREQ("Invalid File Description", Shell_question().error);
  Shell_question_answer("Before the upgrade", nullptr);
  EXPECT_EQ(Q_NONE, Shell_question().step);
  EXPECT_EQ(1, State_dialog_file_exists("STORE1"));
  EXPECT_EQ(0, Database_changed);
  // A second save to the same name asks before overwriting; Cancel keeps the dialog open.
  Database_changed = 1;
  Shell_exit_with_save_warning(1);
  Shell_question_answer("Y", nullptr);
  Shell_question_answer("store1", "Again");   // the page sends name and description together
  EXPECT_EQ(Q_OVERWRITE, Shell_question().step);
  Shell_question_answer("Cancel", nullptr);
  EXPECT_EQ(Q_NAME, Shell_question().step);
  Shell_question_answer("cancel", nullptr);
  EXPECT_EQ(Q_NONE, Shell_question().step);
  Session_input_open = 0;
}

// Closing the display window while the networked controllers are being initialised asks first:
// No keeps the program running, Yes goes on to the warning of unsaved edits.
TEST_F(ShellTools, ClosingDuringNodeInitialisationAsksFirst) {
  testing::internal::CaptureStdout();
  Database_changed = 1;
  Session_input_open = 1;
  node_init.state = NODE_WALK;
  Shell_close_display_window(1);
  EXPECT_EQ(Q_INIT_WARN, Shell_question().step);
  Shell_question_answer("No", nullptr);
  EXPECT_EQ(Q_NONE, Shell_question().step);
  Shell_close_display_window(1);
  Shell_question_answer("Yes", nullptr);
  EXPECT_EQ(Q_WARN, Shell_question().step);
  Shell_question_answer("No", nullptr);
  EXPECT_EQ(Q_NONE, Shell_question().step);
  // Outside the initialisation the close is the plain stop with its warning.
  node_init.state = NODE_ONE;
  Shell_close_display_window(1);
  EXPECT_EQ(Q_WARN, Shell_question().step);
  Shell_question_answer("No", nullptr);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos,
            said.find("Initialization Warning\nControllers are being initialized.\nDo you want to cancel initialization?"));
  Session_input_open = 0;
}

TEST_F(ShellTools, DefrostMinutesWrapPastMidnight) {
  struct Case { int start, duration; std::vector<int> counted, not_counted; } cases[] = {
      {120, 30, {120, 149}, {119, 150}},
      {1430, 30, {1430, 1439, 0, 19}, {1429, 20}},   // 23:50 for 30 minutes
      {0, 1440, {0, 720, 1439}, {}},
      {1439, 1, {1439}, {0, 1438}},
  };
  for (const Case& c : cases) {
    Defmap_state m{};
    Defmap_count_defrost(m, c.start, c.duration);
    for (int k : c.counted) EXPECT_EQ(1, m.count[k]) << c.start << " minute " << k;
    for (int k : c.not_counted) EXPECT_EQ(0, m.count[k]) << c.start << " minute " << k;
    EXPECT_EQ(c.duration ? 1 : 0, m.max_count);
  }
  Defmap_state two{};
  Defmap_count_defrost(two, 120, 30);
  Defmap_count_defrost(two, 120, 30);
  EXPECT_EQ(2, two.count[149]);
  EXPECT_EQ(0, two.count[150]);
  EXPECT_EQ(2, two.max_count);
  Defmap_state many{};
  for (int i = 0; i < 300; i++) Defmap_count_defrost(many, 10, 1);
  EXPECT_EQ(255, many.count[10]);   // held at the counter's top
}

TEST_F(ShellTools, DefrostMapWithoutCircuitsIsAnEmptyChart) {
  EXPECT_EQ(0, Build_defrost_map());
  const std::string png = Render_defrost_map(780, 550);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string("\x89PNG", 4), png.substr(0, 4));
  EXPECT_NE(std::string::npos, Defmap_json(780, 550).find("\"entries\":[]"));
}

TEST_F(ShellTools, PointListsPrintOnePageAKindAndFiftyRowsAPage) {
  EXPECT_EQ("", Print_point_lists_text());
  EXPECT_EQ(0, Print_points("print-points.txt"));
  // 120 relays on boards 1..15 and one sensor input.
  Configure_relays_and_a_sensor(120);
  Db_putval(7, DB_PN(digi_value_type), BPINDEX, 1);   // neither 13 nor 14
  Db_putval(3, DB_PN(digi_bcast), BPINDEX, 1);
  ASSERT_EQ(1, Print_points("print-points.txt"));
  const std::string text = Read("print-points.txt");
  std::vector<std::string> pages;
  for (size_t from = 0;;) {
    size_t ff = text.find('\f', from);
    pages.push_back(text.substr(from, ff == std::string::npos ? std::string::npos : ff - from));
    if (ff == std::string::npos) break;
    from = ff + 1;
  }
  ASSERT_EQ(4u, pages.size());   // relays 50, 50, 20; sensor inputs
  const std::string relays = Get_phrase(3040), sensors = Get_phrase(3238);
  for (int p = 0; p < 3; p++) EXPECT_EQ(0u, pages[size_t(p)].find(relays + "\n")) << p;
  EXPECT_EQ(0u, pages[3].find(sensors + "\n"));
  auto count_lines_with_type = [](const std::string& page, const std::string& what) {
    int n = 0;
    for (size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) n++;
    return n;
  };
  // Every row of a relay ends in its type text; relay 1 has none ("***") and broadcasts "***".
  EXPECT_EQ(1, count_lines_with_type(pages[0], "***         ***\n"));
  EXPECT_EQ(50, count_lines_with_type(pages[0], "***\n"));
  EXPECT_EQ(50, count_lines_with_type(pages[1], "***\n"));
  EXPECT_EQ(20, count_lines_with_type(pages[2], "***\n"));
  EXPECT_STREQ("***", Bcast_text(3));
  EXPECT_STREQ(Get_phrase(2404), Bcast_text(0));
}

// The tool buttons run their console words; an icon name is taken only when it is a name.
TEST_F(ShellTools, ToolButtonsRunTheirWords) {
  const std::string data_dir = Fs_data_dir();
  ASSERT_EQ(Fs_set_data_dir(dir_.c_str()), 0);
  const struct {
    const char* cmd;
    const char* icon;
    int result;
    const char* file;  // written by the tool, or null
  } rows[] = {
      {"s1icon2bmp", "l8_add_data", 1, "bmp/l8_add_data.bmp"},
      {"icon2bmp", "s1_add_data", 1, "bmp/s1_add_data.bmp"},
      {"icon2bmp", "s1_nosuchicon", 0, nullptr},
      {"icon2bmp", "s1_add_data;KILLRAM", -1, nullptr},
      {"icon2bmp", "", -1, nullptr},
      {"fontfilter", "", 1, "make740/fontfilt.txt"},
      {"format", "", -1, nullptr},
  };
  for (const auto& r : rows) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Shell_run_tool_button(r.cmd, r.icon), r.result) << r.cmd << " " << r.icon;
    testing::internal::GetCapturedStdout();
    if (r.file) {
      EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + r.file)) << r.file;
    }
  }
  Fs_set_data_dir(data_dir.c_str());
}

}  // namespace

namespace {
// Sizes far out of range are held to the map's limits before anything is computed from them.
TEST_F(ShellTools, DefrostMapSizesAreHeldToTheirLimits) {
  const struct {
    int in, width, height;
  } rows[] = {{INT_MIN, 200, 150}, {INT_MAX, 2000, 1500}, {780, 780, 780}, {-1, 200, 150}};
  for (const auto& r : rows) {
    EXPECT_EQ(Defmap_clamp_width(r.in), r.width) << r.in;
    EXPECT_EQ(Defmap_clamp_height(r.in), r.height) << r.in;
    EXPECT_GE(Defmap_rows_fit(r.in), 0) << r.in;
  }
  const std::string json = Defmap_json(INT_MIN, INT_MIN);
  EXPECT_NE(json.find("\"rowsFit\":"), std::string::npos);
  EXPECT_NE(json.find("\"hours\":[{\"text\":\"00:00\""), std::string::npos) << json.substr(0, 300);
  EXPECT_NE(json.find("\"typeFilter\":0"), std::string::npos);
}
}  // namespace
