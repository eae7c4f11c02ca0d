// Rows and labels of panel screens opened by the keys on the started controller, and the key after:
// the main menu's I/O network item by the unit's address, the rack screen's defrost map and case
// lines, the case loading list (its summary line once, a line for each listed case) and the door
// controller's inputs.
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

constexpr uint8_t ENTER = 21, EXIT = 16, DOWN = 25, RIGHT = 24;
constexpr unsigned STORE_INFO = 7586, SYSTEM_INFO = 7598, UNITS = 7599, RACK = 7215, DEFROST_MAP = 7163, CASE_LOADING = 7165, CIRCUIT_STATUS = 7130,
                   COMM_MENU = 7620, IO_NETWORK = 7623, DCU_INPUTS = 7637, DCU_SERVICE = 7641;

class Mmi_screen_rows : public Mmi_running_panel {
 protected:
  void TearDown() override {
    this_74_addr = 0;
    Mmi_running_panel::TearDown();
  }
  static std::string Row(int r) {
    char rows[24][41];
    Lcd_text_dump(rows);
    return rows[r];
  }
  static bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
  static void Open(unsigned code) {
    Go_to_screen(code);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, code);
  }
  // The field of the open screen showing `phrase` (or linking `link`), -1 when there is none.
  static int Field_with(uint16_t phrase, unsigned link = 0) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (link ? screen_v_flds[i].link == link : screen_v_flds[i].phrase == phrase) return i;
    return -1;
  }
  // One rack with `groups` suction groups; the first holds `circuits` standard circuits.
  static void Rack_site(int groups, int circuits) {
    Db_putval(groups ? 1 : 0, refr_num_of_racks);
    Db_putval(groups, refr_num_of_sctn_groups);
    Db_putval(1, refr_rack_exists, 1);
    Db_putval(groups, refr_num_of_sctn_grps_per_rack, 1);
    for (int g = 1; g <= groups; ++g) Db_putval(g, refr_sctn_grp_index, 1, g);
    Db_putval(circuits, rfct_num_of_circuits, 1);
    for (int c = 1; c <= circuits; ++c) Db_putval(0, rfct_type, 1, c);
    for (int32_t& d : cur_dim) d = 1;
  }
};

// On the first controller of the network the main menu's I/O network item opens the communication
// menu, whose I/O network line opens the I/O network; on any other controller the item opens the
// I/O network at once.
TEST_F(Mmi_screen_rows, MainMenuIoNetworkItemFollowsTheUnit) {
  for (int unit : {0, 3}) {
    SCOPED_TRACE(unit);
    this_74_addr = uint8_t(unit);
    scr_depth = 0;
    Open(MAIN_MENU);
    for (uint8_t k : {DOWN, DOWN, RIGHT}) Key(k);
    ASSERT_EQ(Row(10).substr(24, 11), "I/O Network") << Screen_text();
    Key(ENTER);
    if (unit == 0) {
      ASSERT_EQ(current_screen_moi, COMM_MENU) << Screen_text();
      EXPECT_EQ(Row(4).substr(4, 11), "I/O Network") << Screen_text();
      Key(ENTER);  // the cursor starts on the I/O network line
    }
    EXPECT_EQ(current_screen_moi, IO_NETWORK) << Screen_text();
    // The communication menu's lines replace the menu, so Exit goes home from either way in.
    Key(EXIT);
    EXPECT_EQ(current_screen_moi, MAIN_MENU) << Screen_text();
  }
}

// The rack screen's defrost map line opens the defrost map of the shown suction group whatever
// the rack's group count, as its case line opens the case loading.
TEST_F(Mmi_screen_rows, RackDefrostMapLineOpensTheDefrostMap) {
  for (int groups : {0, 1, 2}) {
    SCOPED_TRACE(groups);
    Rack_site(groups, 1);
    for (const auto& [phrase, screen] : {std::pair{FPH_Defrost_Map, DEFROST_MAP}, std::pair{FPH_Case, CASE_LOADING}}) {
      scr_depth = 0;
      Open(RACK);
      const int line = Field_with(phrase);
      ASSERT_GE(line, 0);
      Set_cursor_field(line);
      Key(ENTER);
      EXPECT_EQ(current_screen_moi, screen) << Screen_text();
      EXPECT_FALSE(Blank(Row(1))) << "a titled screen";
    }
  }
}

// The case loading list shows its summary line once and then one line per listed case, nothing
// after the last; Down reaches the summary line, then the first case's line, and Enter opens that
// circuit's status.
TEST_F(Mmi_screen_rows, CaseLoadingListsTheSummaryOnceAndEachCase) {
  for (int circuits : {0, 1, 3}) {
    SCOPED_TRACE(circuits);
    Rack_site(1, circuits);
    scr_depth = 0;
    Open(RACK);
    Set_cursor_field(Field_with(FPH_Case));
    Key(ENTER);
    ASSERT_EQ(current_screen_moi, CASE_LOADING) << Screen_text();
    const std::string all = Screen_text();
    EXPECT_EQ(Db_getval(list_count), circuits + 1);
    EXPECT_NE(Row(6).find("float"), std::string::npos) << all;  // the summary line
    for (int c = 1; c <= circuits; ++c) {
      EXPECT_FALSE(Blank(Row(6 + c).substr(3, 15))) << "case line " << c << "\n" << all;
      EXPECT_EQ(Row(6 + c).find("float"), std::string::npos) << all;
    }
    EXPECT_TRUE(Blank(Row(7 + circuits))) << "nothing after the last case\n" << all;
    if (!circuits) continue;
    Key(DOWN);  // the summary line
    EXPECT_EQ(screen_v_flds[current_location].r, 6);
    Key(DOWN);
    ASSERT_EQ(screen_v_flds[current_location].r, 7);
    Key(ENTER);
    EXPECT_EQ(current_screen_moi, CIRCUIT_STATUS) << Screen_text();
    EXPECT_EQ(cur_dim[DK_CT], 1);
  }
}

// The door controller's inputs: every value row has its label, the text the controller keeps after
// input 18 included; Enter opens the controller's service screen.
TEST_F(Mmi_screen_rows, DoorControllerInputsAreLabelled) {
  Open(DCU_INPUTS);
  const std::string all = Screen_text();
  for (int r = 4; r <= 12; ++r) {
    EXPECT_EQ(Row(r).substr(1, 6), "Input ") << all;
    EXPECT_EQ(Row(r).substr(20, 6), "Input ") << all;
  }
  EXPECT_EQ(Row(12).substr(20, 8), "Input 18") << all;
  EXPECT_EQ(Row(13).substr(1, 8), "Input 19") << all;
  Key(ENTER);
  EXPECT_EQ(current_screen_moi, DCU_SERVICE) << Screen_text();
}

// The units screen lists the offered languages, each beside its code, and one empty line that
// takes the next language; no further line repeats the language heading. Down from that line goes
// on to the clock.
TEST_F(Mmi_screen_rows, UnitsListsTheOfferedLanguagesAndOneFreeLine) {
  int offered = 0;
  for (int pos = 1; pos <= 15; ++pos) offered += Db_getval(syst_lang_enabl, pos) == 1;
  ASSERT_EQ(offered, 1) << "a fresh controller offers its own language";
  for (int more : {0, 1}) {
    SCOPED_TRACE(more);
    if (more) Db_putval(1, syst_lang_enabl, 6);
    scr_depth = 0;
    Open(STORE_INFO);
    const int item = Field_with(0, UNITS);
    ASSERT_GE(item, 0);
    Set_cursor_field(item);
    Key(ENTER);
    ASSERT_EQ(current_screen_moi, UNITS) << Screen_text();
    const std::string all = Screen_text();
    const int lines = 1 + more;  // the offered languages
    for (int r = 11; r < 11 + lines; ++r) {
      EXPECT_FALSE(Blank(Row(r).substr(1, 3))) << "language code on row " << r << "\n" << all;
      EXPECT_NE(Row(r).find("Language"), std::string::npos) << all;
    }
    EXPECT_TRUE(Blank(Row(11 + lines).substr(1, 3))) << "the free line\n" << all;
    EXPECT_NE(Row(11 + lines).find("Language"), std::string::npos) << all;
    for (int r = 12 + lines; r <= 14; ++r) EXPECT_TRUE(Blank(Row(r))) << "row " << r << "\n" << all;
    int free_line = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].r == 11 + lines && screen_v_flds[i].E) free_line = i;
    ASSERT_GE(free_line, 0);
    Set_cursor_field(free_line);
    Key(DOWN);
    EXPECT_EQ(screen_v_flds[current_location].r, 18) << "the clock";
  }
}

// The system information screen: each text-update line names the unit it is about, and every
// other row shows its value beside its label.
TEST_F(Mmi_screen_rows, SystemInformationRowsCarryTheirValues) {
  Open(STORE_INFO);
  const int item = Field_with(0, SYSTEM_INFO);
  ASSERT_GE(item, 0);
  Set_cursor_field(item);
  Key(ENTER);
  ASSERT_EQ(current_screen_moi, SYSTEM_INFO) << Screen_text();
  const std::string all = Screen_text();
  EXPECT_EQ(Row(4).substr(1, 4), "740 ") << all;
  for (int r = 5; r <= 7; ++r) EXPECT_EQ(Row(r).substr(1, 4), "82  ") << all;
  for (int r = 9; r < 24; ++r) {
    const std::string row = Row(r);
    if (Blank(row)) continue;
    EXPECT_FALSE(Blank(row.substr(15))) << "row " << r << " shows a label without its value\n" << all;
  }
}

}  // namespace
