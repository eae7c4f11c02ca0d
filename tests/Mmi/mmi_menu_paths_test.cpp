// Key sequences a user meets on the menus: Menu on the controller's information screen goes home;
// the Graph item of the History menu and the Graph line of the history table open the graph, and
// Exit comes back to where it was opened; Enter on a line of the schedule manager opens that
// schedule, and its Service item asks Enable All / Disable All and does what was chosen; Copy
// Settings asks before it copies and does what its box is answered.
#include <string>
#include <vector>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/WIN-INI.h"
#include "tests/Mmi/mmi_running_fixture.h"
#include "win/WIN-DISPLAY-OPTS.h"

namespace {

constexpr unsigned MAIN = 7092, STORE_INFO = 7586, INFORMATION = 7615, HISTORY_MENU = 7743, HISTORY_TABLE = 7745,
                   GRAPH = 7746, SCHEDULE_MENU = 7822, SCHEDULE_MANAGER = 7818, SCHEDULE_DETAIL = 7819;
constexpr uint8_t MENU = 15, EXIT = 16, ENTER = 21, LEFT = 22, UP = 23, RIGHT = 24, DOWN = 25;

class Mmi_menu_paths : public Mmi_running_panel {
 protected:
  // Moves the cursor with `key` until it stands on field `field` (at most 12 moves).
  static void Move_to(uint8_t key, int field) {
    for (int i = 0; i < 12 && current_location != field; ++i) Key(key);
    ASSERT_EQ(current_location, field);
  }
  // From the Main Menu, opens the item at field `field`.
  static void Open_from_main(int field) {
    ASSERT_EQ(current_screen_moi, MAIN);
    if (field % 2) Key(RIGHT);
    Move_to(DOWN, field);
    Key(ENTER);
  }
};

TEST_F(Mmi_menu_paths, MenuOnControllerInformationGoesHome) {
  Open_from_main(4);  // Store Info
  ASSERT_EQ(current_screen_moi, STORE_INFO);
  Key(ENTER);  // Information
  ASSERT_EQ(current_screen_moi, INFORMATION);
  EXPECT_NE(Screen_text().find("Software Version"), std::string::npos);
  Key(MENU);
  EXPECT_EQ(current_screen_moi, MAIN);
  EXPECT_EQ(scr_depth, 0);
}

TEST_F(Mmi_menu_paths, GraphOpensFromTheHistoryMenuAndTheTable) {
  Open_from_main(7);  // History
  ASSERT_EQ(current_screen_moi, HISTORY_MENU);
  // The Graph item: down the left column to Display Points, then right.
  Move_to(DOWN, 10);
  Key(RIGHT);
  ASSERT_EQ(current_location, 11);
  Key(ENTER);
  EXPECT_EQ(current_screen_moi, GRAPH);
  EXPECT_NE(Screen_text().find("Return"), std::string::npos);
  Key(EXIT);
  EXPECT_EQ(current_screen_moi, HISTORY_MENU);
  EXPECT_EQ(current_location, 11);
  // The history table (the History item), and its Graph line, the last field of its bottom row.
  Key(LEFT);
  Move_to(UP, 0);
  Key(ENTER);
  ASSERT_EQ(current_screen_moi, HISTORY_TABLE);
  for (int i = 0; i < 6; ++i) Key(RIGHT);
  Key(ENTER);
  EXPECT_EQ(current_screen_moi, GRAPH);
  Key(EXIT);
  EXPECT_EQ(current_screen_moi, HISTORY_TABLE);
}

TEST_F(Mmi_menu_paths, EnterOnAScheduleOpensItAndServiceAsksFirst) {
  Db_putval(2, gsp_count);
  Open_from_main(9);  // Schedules
  ASSERT_EQ(current_screen_moi, SCHEDULE_MENU);
  Key(ENTER);  // the schedule manager
  ASSERT_EQ(current_screen_moi, SCHEDULE_MANAGER);
  EXPECT_NE(Screen_text().find("Schedule 2"), std::string::npos);
  // Service: the box, then Enable All confirms every schedule and closes the box.
  Move_to(DOWN, 2);
  Key(ENTER);
  ASSERT_EQ(current_screen_moi, SCHEDULE_MANAGER);
  ASSERT_NE(Screen_text().find("Enable All"), std::string::npos);
  EXPECT_NE(Screen_text().find("Disable All"), std::string::npos);
  EXPECT_EQ(Db_getval(gsp_confirmed, 1), 0);
  Key(ENTER);
  EXPECT_EQ(Screen_text().find("Enable All"), std::string::npos);
  EXPECT_EQ(Db_getval(gsp_confirmed, 1), 1);
  EXPECT_EQ(Db_getval(gsp_confirmed, 2), 1);
  // The first schedule's line opens that schedule.
  Move_to(DOWN, 3);
  Key(ENTER);
  EXPECT_EQ(current_screen_moi, SCHEDULE_DETAIL);
  EXPECT_NE(Screen_text().find("Schedule usage"), std::string::npos);
  Key(EXIT);
  EXPECT_EQ(current_screen_moi, SCHEDULE_MANAGER);
}

// Copy Settings from a standard circuit: the targets are the group's other standard circuits. The
// box asks; 2 cancels with nothing copied, 1 copies to the marked circuit and not to the others,
// Exit closes the box at once with nothing copied, and the next Exit leaves the copy list.
TEST_F(Mmi_menu_paths, CopySettingsAsksAndDoesWhatIsAnswered) {
  constexpr unsigned CIRCUIT = 7281, COPY_LIST = 7317;
  constexpr int COPY = 27;  // the Copy Selected item
  ASSERT_EQ(Db_putval(1, refr_num_of_sctn_groups), AOK);
  ASSERT_EQ(Db_putval(3, rfct_num_of_circuits, 1), AOK);
  for (int ct : {1, 2, 3}) ASSERT_EQ(Db_putval(0, rfct_type, 1, ct), AOK);
  ASSERT_EQ(Db_putval(2, rfct_num_of_sensors_per_circ, 1, 1), AOK);
  for (int ct : {2, 3}) ASSERT_EQ(Db_putval(1, rfct_num_of_sensors_per_circ, 1, ct), AOK);
  for (int32_t& d : cur_dim) d = 1;
  Go_to_screen(CIRCUIT);
  Update_mmi_screen();
  Open_linked_screen(COPY_LIST);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, COPY_LIST);
  ASSERT_EQ(Db_getval(list_count), 2);
  ASSERT_EQ(Db_getval(rfct_num_of_sensors_per_circ, 1, 1), 2) << cur_dim[DK_SG] << cur_dim[DK_CT];
  ASSERT_EQ(Db_getval(list_circ, 1), 2);
  EXPECT_EQ(Screen_text().find("Not configured"), std::string::npos) << Screen_text();
  // Mark the first target (circuit 2) and move to Copy Selected.
  Move_to(DOWN, 1);
  Key(ENTER);
  {
    char rows[24][41];
    Lcd_text_dump(rows);
    ASSERT_EQ(rows[6][1], 'X') << Screen_text();
  }
  Move_to(DOWN, COPY);
  struct Answer {
    uint8_t key;
    int copied;  // sensors of circuit 2 after the answer
    const char* message;
  } answers[] = {{'2', 1, "Operation Cancelled"}, {EXIT, 1, ""}, {'1', 2, "Operation Successful"}};
  for (const Answer& a : answers) {
    Key(ENTER);
    ASSERT_EQ(draw_messagebox, 1) << a.key;
    const std::string box = Screen_text();
    EXPECT_NE(box.find("Press (1) to continue"), std::string::npos) << box;
    EXPECT_NE(box.find("Press (2) to cancel"), std::string::npos) << box;
    Key(a.key);
    EXPECT_EQ(draw_messagebox, 0) << a.key;
    EXPECT_EQ(Screen_text().find("Press (1) to continue"), std::string::npos) << int(a.key) << "\n" << Screen_text();
    EXPECT_EQ(current_screen_moi, COPY_LIST) << int(a.key);
    EXPECT_EQ(Db_getval(rfct_num_of_sensors_per_circ, 1, 2), a.copied) << int(a.key);
    EXPECT_EQ(Db_getval(rfct_num_of_sensors_per_circ, 1, 3), 1) << int(a.key);
    if (a.message[0]) {
      EXPECT_NE(Screen_text().find(a.message), std::string::npos) << int(a.key) << "\n" << Screen_text();
    }
  }
  Key(EXIT);
  EXPECT_EQ(current_screen_moi, CIRCUIT);
}

// The page's picture in a display style: the desktop drawing of the screen (style 0) or the
// display's own frame (the others).
struct Picture {
  int height = 0;
  size_t line = 0;  // values a pixel line
  std::vector<uint32_t> px;
  // Whether the character row `row` looks different in the other picture.
  bool Row_differs(const Picture& other, int row) const {
    const size_t band = size_t(height / LCD_ROWS) * line;
    return !std::equal(px.begin() + ptrdiff_t(row * band), px.begin() + ptrdiff_t((row + 1) * band),
                       other.px.begin() + ptrdiff_t(row * band));
  }
};
Picture Page_picture(int style) {
  Picture p;
  if (style == 0) {
    p.height = Desk_h(), p.line = size_t(Desk_w()), p.px = Desk_canvas();
  } else if (lcd_desc.fb) {
    p.height = lcd_desc.height, p.line = size_t(lcd_desc.bytes_line);
    p.px.assign(lcd_desc.fb, lcd_desc.fb + p.line * size_t(p.height));
  }
  return p;
}

// Menus whose item pictures stand on rows next to each other draw each picture squeezed into its own
// row. On the page, in the desktop style and on the display's own frame, the cursor still shows on
// every item: each Down gives a new picture in which the row the cursor left and the row it reached
// look different, and Enter opens the item the cursor stands on.
TEST_F(Mmi_menu_paths, TheCursorShowsOnEveryItemOfAMenuOfSqueezedPictures) {
  constexpr unsigned IO_NETWORK = 7623, MISCELLANEOUS = 7754, DEVICE_FILES = 7096;
  // The desktop style's drawing as the program sets it up, taken away again after the test.
  struct Desktop_drawing {
    const int32_t style = Ini_records[INI_LCD_STYLE].value;
    Desktop_drawing() { Display_options_start(); }
    ~Desktop_drawing() {
      Ini_records[INI_LCD_STYLE].value = style;
      Desk_set_renderer(nullptr);
    }
  } desktop;
  for (int style : {0, 4}) {
    Ini_records[INI_LCD_STYLE].value = style;
    for (unsigned screen : {IO_NETWORK, MISCELLANEOUS, DEVICE_FILES}) {
      const std::string what = "style " + std::to_string(style) + ", screen " + std::to_string(screen);
      Go_to_screen(screen);
      Update_mmi_screen();
      Run_queue();
      ASSERT_EQ(current_screen_moi, screen) << what;
      Picture before = Page_picture(style);
      ASSERT_FALSE(before.px.empty()) << what;
      int moves = 0, squeezed = 0;
      for (int from = current_location; moves < 40; from = current_location) {
        const uint64_t frame = Port_lcd_serial();
        Key(DOWN);
        if (current_location == from) break;
        ++moves;
        const Variable_field& left = screen_v_flds[from];
        const Variable_field& reached = screen_v_flds[current_location];
        if (reached.t == FT_ME && Picture_rows(reached) == 1) ++squeezed;
        const Picture after = Page_picture(style);
        EXPECT_GT(Port_lcd_serial(), frame) << what << ": no new picture on Down to field " << current_location;
        EXPECT_TRUE(after.Row_differs(before, reached.r)) << what << ": the cursor does not show on field " << current_location;
        EXPECT_TRUE(after.Row_differs(before, left.r)) << what << ": the cursor still shows on field " << from;
        before = after;
      }
      EXPECT_GE(moves, 3) << what;
      EXPECT_GE(squeezed, 3) << what;
      const unsigned link = screen_v_flds[current_location].link;
      ASSERT_NE(link, 0u) << what;
      Key(ENTER);
      EXPECT_EQ(current_screen_moi, link) << what;
      scr_depth = 0;
    }
  }
}

}  // namespace
