// The grid widget and the page bar on a one-field screen: set-up, the cursor row (wrap, paging,
// groups), drawing (header, scroll-bar column, marks, attributes), cell editing and its audit
// context, touches on rows and on the scroll bar, and the page keys; and the translation of
// pointer clicks into panel keys.
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

int refills = 0;
void Count_refill() { ++refills; }
int last_page = -1, page_calls = 0;
void Page_callback(int page) {
  last_page = page;
  ++page_calls;
}

class Mmi_grid_test : public Mmi_fixture {
 protected:
  Grid_rec& g = Mmi_grids[0];
  void SetUp() override {
    Mmi_fixture::SetUp();
    current_screen.screen = nullptr;  // no redraw pass: the tests look at the widgets alone
    dialog_screen = nullptr;
    Mmi_screen_hdr = Screen_header{};
    Mmi_screen_hdr.var_count = 1;
    Variable_field& f = screen_v_flds[0];
    f = Variable_field{};
    f.r = 3, f.c = 1, f.w = 38, f.N = 1;
    current_location = 0;
    global_v_fld = &f;
    g = Grid_rec{};
    g.reset = 1;  // as the operator task asks at start
    grid_current = nullptr;
    grid_config_view = 0;
    grid_process_keys = pbar_process_keys = 0;
    refills = 0;
    refresh_mode = 0;
    edit_mode = 0;
    Popup_list.kind = 0;
    page_num = 1;
  }
  void TearDown() override {
    dialog_screen = nullptr;
    popup_first_var = 0;
    Mmi_screen_hdr = Screen_header{};
    grid_current = nullptr;
    global_v_fld = nullptr;
  }
  // A grid of `total` rows in `columns` columns of 6 cells, filled for the current window: row
  // record i holds data row top + i as "R<n>" in each column, editable by `editable(row, col)`.
  void Make(int total, int visible, int header, int columns = 2, int wrap = 0, bool (*editable)(int, int) = nullptr) {
    Grid_init(&g, 38, visible, header, columns, total, 0, 1, 9, 29, 0, wrap, 0, Count_refill);
    for (int c = 0; c < columns; ++c) Grid_set_column(&g, c, 6, FPH_Name);
    Fill(editable);
    Grid_attach(&g, &screen_v_flds[0]);
  }
  void Fill(bool (*editable)(int, int) = nullptr) {
    for (int r = 0; r < GRID_MAX_ROWS; ++r) {
      int data = g.top_row + r;
      Grid_set_row(&g, r, 0, 0, data, 0, data >= g.total);
      for (int c = 0; c < g.columns; ++c) {
        char text[16];
        std::snprintf(text, sizeof text, "R%d", data);
        Grid_set_cell(&g, text, r, c, editable && editable(data, c), 6, 100 + data, 0, 0);
      }
    }
  }
  static std::string Cells(int row, int col, int n) { return Row(row).substr(size_t(col), size_t(n)); }
  static int Attr(int row, int col) { return lcd_current->cells[row][col].attr; }
};

TEST_F(Mmi_grid_test, InitResetsTheCursorAndSetsTheScrollBarFlag) {
  struct Case {
    int reset, cursor, top, total, visible, header;
    int cursor_after, top_after, scrollbar;
  } cases[] = {
      {0, 5, 2, 30, 13, 1, 5, 2, 1},    // a cursor in range stays
      {1, 5, 2, 30, 13, 1, 0, 0, 1},    // the reset request
      {0, 30, 20, 30, 13, 1, 0, 0, 1},  // past the last row
      {0, -1, 0, 30, 13, 1, 0, 0, 1},   // negative
      {0, 3, 0, 12, 13, 1, 3, 0, 0},    // 12 rows fit 12 data lines under a header
      {0, 3, 0, 13, 13, 1, 3, 0, 1},    // 13 do not
      {0, 3, 0, 13, 13, 0, 3, 0, 0},    // but they do without the header
  };
  for (const Case& c : cases) {
    g = Grid_rec{};
    g.reset = static_cast<uint8_t>(c.reset);
    g.cursor_row = static_cast<int16_t>(c.cursor);
    g.top_row = static_cast<int16_t>(c.top);
    g.changed = 1;
    Grid_init(&g, 38, c.visible, c.header, 2, c.total, 0, 1, 9, 29, 0, 0, 0, nullptr);
    EXPECT_EQ(g.cursor_row, c.cursor_after) << c.cursor;
    EXPECT_EQ(g.top_row, c.top_after) << c.cursor;
    EXPECT_EQ(g.scrollbar, c.scrollbar) << c.total << " " << c.header;
    EXPECT_EQ(g.changed, 0);
    EXPECT_EQ(g.reset, 0);
    EXPECT_EQ(grid_current, &g);
  }
  // Nothing for more than 22 lines or 6 columns.
  Grid_rec other{};
  grid_current = nullptr;
  Grid_init(&other, 38, 23, 0, 2, 10, 0, 0, 9, 29, 0, 0, 0, nullptr);
  Grid_init(&other, 38, 10, 0, 7, 10, 0, 0, 9, 29, 0, 0, 0, nullptr);
  EXPECT_EQ(grid_current, nullptr);
  EXPECT_EQ(other.total, 0);
}

TEST_F(Mmi_grid_test, MonochromeDisplaysUseTheirOwnAttributes) {
  Start_display(1);
  Grid_init(&g, 38, 13, 0, 2, 20, 0, 0, 29, 5, 0, 0, 0, nullptr);
  EXPECT_EQ(g.odd_attr, 0);
  EXPECT_EQ(g.even_attr, 0);
  EXPECT_EQ(g.selected_attr, 9);
  EXPECT_EQ(g.header_attr, 9);
  Pagebar_init(0, 4, 1, 12, 3, 4, 5, 6, nullptr);
  EXPECT_EQ(Mmi_pagebar.frame_pen, 0);
  EXPECT_EQ(Mmi_pagebar.marker_pen, 0);
  EXPECT_EQ(Mmi_pagebar.current_pen, 9);
  EXPECT_EQ(Mmi_pagebar.text_attr, 0);
}

TEST_F(Mmi_grid_test, CursorRowMovesWrapsAndPages) {
  struct Case {
    int total, visible, header, wrap, cursor, top, direction, count;
    int used, cursor_after, top_after;
  } cases[] = {
      {30, 13, 1, 0, 0, 0, 1, 1, 0, 0, 0},       // up on row 0 without wrap: not used
      {30, 13, 1, 1, 0, 0, 1, 1, 1, 29, 17},     // with wrap: the last row, the last 13 in view
      {30, 13, 1, 1, 29, 17, 3, 1, 1, 0, 0},     // down on the last row wraps to the top
      {30, 13, 1, 0, 29, 17, 3, 1, 0, 29, 17},   // and is not used without wrap
      {30, 13, 1, 0, 11, 0, 3, 1, 1, 12, 1},     // past the 12th data line the window follows
      {30, 13, 0, 0, 12, 0, 3, 1, 1, 13, 1},     // without a header after the 13th
      {30, 13, 1, 0, 0, 0, 3, 13, 1, 13, 2},     // page down
      {30, 13, 1, 0, 25, 17, 3, 13, 1, 29, 18},  // page down stops on the last row, in view
      {30, 13, 1, 0, 20, 10, 1, 13, 1, 7, 7},    // page up
      {30, 13, 1, 0, 5, 0, 1, 13, 1, 0, 0},      // page up stops on row 0
      {30, 13, 1, 0, 5, 0, 0, 1, 0, 5, 0},       // left and right are not the grid's
  };
  for (const Case& c : cases) {
    Make(c.total, c.visible, c.header, 2, c.wrap);
    g.cursor_row = static_cast<int16_t>(c.cursor);
    g.top_row = static_cast<int16_t>(c.top);
    refresh_mode = 0;
    EXPECT_EQ(Grid_key_worker(c.direction, c.count), c.used) << c.cursor << " dir " << c.direction;
    EXPECT_EQ(g.cursor_row, c.cursor_after) << c.cursor << " dir " << c.direction;
    EXPECT_EQ(g.top_row, c.top_after) << c.cursor << " dir " << c.direction;
    if (c.used) { EXPECT_EQ(refresh_mode, 4); }
  }
  // Only while the cursor is on the grid's field.
  Make(30, 13, 1);
  g.cursor_row = 0;
  screen_v_flds[0].rflags = 0;
  EXPECT_EQ(Grid_key(3), 0);
  EXPECT_EQ(g.cursor_row, 0);
}

TEST_F(Mmi_grid_test, GroupedRowsMoveTogether) {
  // Groups of three rows (ids 0, 1, 2, ...); each group's first row holds the size.
  Grid_init(&g, 38, 13, 0, 2, 30, 0, 1, 9, 29, 0, 0, 1, nullptr);
  Grid_set_column(&g, 0, 6, FPH_Name);
  Grid_set_column(&g, 1, 6, FPH_Name);
  for (int r = 0; r < GRID_MAX_ROWS; ++r) {
    Grid_set_row(&g, r, 1, 0, r / 3, 0, 0);
    Grid_set_row_value(&g, r, r / 3 * 3);
    Grid_set_row_flag(&g, r, r % 3 == 0 ? 3 : 0);
  }
  Grid_attach(&g, &screen_v_flds[0]);
  EXPECT_EQ(Grid_key(3), 1);  // from the head of the first group to the next group's head
  EXPECT_EQ(g.cursor_row, 3);
  g.cursor_row = 5;  // the last row of the second group steps one row
  Grid_key(3);
  EXPECT_EQ(g.cursor_row, 6);
  g.cursor_row = 4;  // up from a member without the step flag moves a group
  Grid_key(1);
  EXPECT_EQ(g.cursor_row, 1);
  g.rows[4].step = 1;  // with it, one row
  g.cursor_row = 4;
  Grid_key(1);
  EXPECT_EQ(g.cursor_row, 3);
  // The whole group of the cursor is drawn selected.
  g.cursor_row = 4;
  Draw_grid();
  for (int line = 0; line < 6; ++line) EXPECT_EQ(Attr(3 + line, 1), line >= 3 && line <= 5 ? 9 : line / 3 % 2 ? 0 : 1) << line;
}

TEST_F(Mmi_grid_test, DrawsHeaderDataLinesAndTheNarrowerLastColumn) {
  Make(30, 13, 1, 2);
  g.col_width[1] = 32;
  g.cursor_row = 2;
  Grid_set_cell(&g, "Alarmed", 1, 1, 0, 0, 0, 0, 1);
  Grid_set_cell(&g, "Mark", 3, 0, 0, 0, 0, 1, 0);
  Grid_set_cell(&g, std::string(40, 'x').c_str(), 4, 1, 0, 0, 0, 0, 0);
  Draw_grid();
  EXPECT_EQ(Cells(3, 1, 6), "Name  ");      // the header line
  EXPECT_EQ(Cells(4, 1, 6), "R0    ");      // data row 0 under it
  EXPECT_EQ(Cells(15, 1, 6), "R11   ");     // the 12th and last data line
  EXPECT_EQ(Cells(16, 1, 6), "      ");     // 13 lines in all
  EXPECT_EQ(Cells(7, 1, 6), "*Mark ");      // a marked cell
  EXPECT_EQ(Cells(8, 7, 32), std::string(31, 'x').append(" "));  // one cell short: the scroll bar's
  EXPECT_EQ(Attr(4, 1), 1);                 // even id: the even-row attribute
  EXPECT_EQ(Attr(5, 1), 0);                 // odd id
  EXPECT_EQ(Attr(6, 1), 9);                 // the cursor row, selected
  EXPECT_EQ(Attr(5, 7), 26);                // an alarm in the last column
  EXPECT_EQ(Attr(3, 1), 29);                // the header attribute
  // The configuration view shows no alarm colour; on the screens 01_1202, 01_1203 and 01_1212 a
  // marked cell has no asterisk.
  grid_config_view = 1;
  Mmi_screen_hdr.group = 1;
  Mmi_screen_hdr.number = 1202;
  Draw_grid();
  EXPECT_EQ(Attr(5, 7), 0);
  EXPECT_EQ(Cells(7, 1, 6), "Mark  ");
  // A popup over the screen takes the selected look away.
  Mmi_screen_hdr.number = 1;
  dialog_screen = Get_screen_record(7839);
  Draw_grid();
  EXPECT_EQ(Attr(6, 1), 1);
}

TEST_F(Mmi_grid_test, EndMarkerStopsDrawingAndResetsACursorBelowIt) {
  Make(30, 13, 0);
  g.cursor_row = 8;
  Grid_set_row(&g, 5, 0, 0, 5, 0, 1);
  Grid_attach(&g, &screen_v_flds[0]);
  EXPECT_EQ(g.cursor_row, 0);
  Draw_grid();
  EXPECT_EQ(Cells(7, 1, 6), "R4    ");
  EXPECT_EQ(Cells(8, 1, 6), "      ");
  EXPECT_EQ(text_artwork, 7);
  EXPECT_EQ(screen_v_flds[0].rflags & 1, 1);
  EXPECT_EQ(screen_v_flds[0].w, 38);
}

bool Every_other_column(int, int col) { return col == 1; }
bool Rows_2_and_5(int row, int col) { return (row == 2 || row == 5) && col == 0; }
bool Nothing(int, int) { return false; }

TEST_F(Mmi_grid_test, CellCursorFindsEditableCellsAndOpensTheirPopups) {
  struct Case {
    bool (*editable)(int, int);
    int cursor, top, col, direction;
    int result, cursor_after, col_after;
  } cases[] = {
      {Every_other_column, 0, 0, 0, -1, 1, 0, 1},  // the first editable cell of the cursor row
      {Every_other_column, 0, 0, 1, 2, 1, 1, 1},   // right from the last one: the next row's
      {Every_other_column, 3, 0, 1, 0, 1, 2, 1},   // left: the previous row's
      {Every_other_column, 3, 0, 1, 1, 1, 2, 1},   // up: the same column a row up
      {Every_other_column, 3, 0, 1, 3, 1, 4, 1},   // down
      {Every_other_column, 0, 0, 1, 1, 0, 0, 1},   // up on row 0 fails
      {Every_other_column, 9, 0, 1, 2, 0, 9, 1},   // right on the last editable cell fails
      {Rows_2_and_5, 0, 0, 0, -1, 1, 2, 0},        // the search goes down row by row
      {Rows_2_and_5, 2, 0, 0, 2, 1, 5, 0},         // and right skips rows without a cell
      {Rows_2_and_5, 5, 0, 0, 0, 1, 2, 0},         // left back to row 2
      {Rows_2_and_5, 2, 0, 0, 0, 0, 0, 0},         // and no further
  };
  for (const Case& c : cases) {
    Make(10, 13, 0, 3, 0, c.editable);
    g.cursor_row = static_cast<int16_t>(c.cursor);
    g.top_row = static_cast<int16_t>(c.top);
    g.cursor_col = c.col;
    dialog_screen = Get_screen_record(7839);  // an open integer popup closes when the search fails
    int result = Grid_cell_move(c.direction);
    EXPECT_EQ(result, c.result) << c.cursor << " dir " << c.direction;
    EXPECT_EQ(g.cursor_row, c.cursor_after) << c.cursor << " dir " << c.direction;
    EXPECT_EQ(g.cursor_col, c.col_after) << c.cursor << " dir " << c.direction;
    EXPECT_EQ(Screen_code_of(dialog_screen), c.result ? 7839u : 0u) << c.cursor << " dir " << c.direction;
    EXPECT_EQ(g.cursor_screen_row, 3 + g.cursor_row - g.top_row);
    EXPECT_EQ(g.changed, 1);
  }
  // No editable cell anywhere: cursor and window go back to the top and the screen re-opens.
  Make(10, 13, 0, 3, 0, Nothing);
  g.cursor_row = 4;
  refresh_mode = 0;
  EXPECT_EQ(Grid_cell_move(-1), 0);
  EXPECT_EQ(g.cursor_row, 0);
  EXPECT_EQ(g.changed, 0);
  EXPECT_EQ(refresh_mode, 5);
  // A view-only user edits nothing.
  Make(10, 13, 0, 3, 0, Every_other_column);
  Db_putval(7, syst_auth_level, 1);
  EXPECT_EQ(Grid_cell_move(-1), 0);
  EXPECT_EQ(dialog_screen, nullptr);
  Db_putval(0, syst_auth_level, 1);
}

TEST_F(Mmi_grid_test, EditKindsChooseThePopupAndTheAuditContext) {
  const struct {
    int kind;
    unsigned popup;
  } kinds[] = {{0, 7840}, {1, 0}, {3, 0}, {4, 7838}, {5, 7842}, {6, 7839}, {7, 7841}, {8, 7843},
               {9, 7844}, {10, 7845}, {11, 7846}, {12, 0}};
  for (const auto& k : kinds) {
    Make(5, 13, 0, 2, 0, Every_other_column);
    g.rows[0].edit_kind[1] = static_cast<uint8_t>(k.kind);
    dialog_screen = nullptr;
    EXPECT_EQ(Grid_cell_move(-1), k.popup ? 1 : 0) << k.kind;
    EXPECT_EQ(Screen_code_of(dialog_screen), k.popup) << k.kind;
  }
  // The context: device slot, the parameter of column 1 and the node with its address.
  cur_dim[DK_DFILE] = 3;
  cur_dim[DK_BPIDX] = 0;
  Make(5, 13, 0, 2, 0, Every_other_column);
  Grid_cell_move(-1);
  EXPECT_EQ(audit_alt_fx, 2);
  EXPECT_EQ(audit_alt_pnum, 100);
  EXPECT_STREQ(audit_alt_name, "Error");
  cur_dim[DK_BPIDX] = 2;
  Db_puts("Rack A ctl", octl_name, BPINDEX, 2);
  Db_putval(14, dbsy_octl_gn_bdpt_num, BPINDEX, 2);
  dialog_screen = nullptr;
  g.cursor_col = 0;
  Grid_cell_move(-1);
  EXPECT_STREQ(audit_alt_name, "Rack A ctl (Addr: 14)");
  for (int32_t& d : cur_dim) d = 1;
}

TEST_F(Mmi_grid_test, CursorKeysInAnEditPopupWriteAndMoveOn) {
  Make(5, 13, 0, 2, 0, Every_other_column);
  Grid_cell_move(-1);
  ASSERT_TRUE(Is_grid_edit_popup());
  // The grid's own cursor keys belong to the popup's field, not to the grid.
  Variable_field popup_field{};
  popup_field.N = 1;
  screen_v_flds[1] = popup_field;
  Mmi_screen_hdr.var_count = 2;
  current_location = 1;
  EXPECT_EQ(Grid_key(3), 0);
  current_location = 0;
  Mmi_screen_hdr.var_count = 1;
  Mmi_set_whole(Mmi_edit_register, 77);
  EXPECT_EQ(Grid_cursor_key(3), 1);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 77);
  EXPECT_EQ(g.cursor_row, 1);
  EXPECT_EQ(g.highlight, 1);
  EXPECT_TRUE(Is_grid_edit_popup());
  // Page keys close it and are not used; without a grid popup nothing happens.
  EXPECT_EQ(Grid_cursor_key(152), 0);
  EXPECT_EQ(dialog_screen, nullptr);
  EXPECT_EQ(Grid_cursor_key(3), 0);
  EXPECT_EQ(g.cursor_row, 1);
}

TEST_F(Mmi_grid_test, TouchesOnRowsAndOnTheScrollBar) {
  struct Case {
    int top, row, col;
    int result, cursor_after, top_after;
  } cases[] = {
      {0, 8, 5, 1, 4, 0},      // a data row under the header
      {10, 8, 5, 1, 14, 10},   // the same line further down the list
      {5, 3, 5, 1, 4, 5},      // the header line: the row just above the window
      {0, 3, 5, 0, 0, 0},      // row 0 at the top, where the cursor is already
      {0, 16, 5, 0, 0, 0},     // below the grid
      {10, 3, 38, 1, 9, 9},    // the scroll bar's top cell: line up
      {10, 15, 38, 1, 11, 10}, // its bottom cell: line down
      {0, 12, 38, 1, 13, 2},   // below the thumb: page down
      {17, 5, 38, 1, 4, 4},    // above it: page up
      {8, 8, 38, 0, 8, 8},     // on the thumb: nothing
  };
  for (const Case& c : cases) {
    Make(30, 13, 1);
    g.top_row = static_cast<int16_t>(c.top);
    g.cursor_row = static_cast<int16_t>(c.top);
    Fill();
    screen_v_flds[0].rflags |= 2;
    mmi_click_row = c.row;
    mmi_click_col = c.col;
    EXPECT_EQ(Grid_click(), c.result) << c.row << "," << c.col;
    EXPECT_EQ(g.cursor_row, c.cursor_after) << c.row << "," << c.col;
    EXPECT_EQ(g.top_row, c.top_after) << c.row << "," << c.col;
  }
  // Enter without a touch reports a change that the cell editing made, once.
  screen_v_flds[0].rflags = 0;
  Make(30, 13, 1);
  g.changed = 1;
  refresh_mode = 0;
  EXPECT_EQ(Grid_click(), 1);
  EXPECT_EQ(Grid_click(), 0);
  EXPECT_EQ(refresh_mode, 3);
}

TEST_F(Mmi_grid_test, PageBarKeysAndCallback) {
  Pagebar_init(0, 3, 0, 12, 1, 2, 3, 0, Page_callback);
  struct Case {
    int key, used, page;
  } cases[] = {{150, 1, 0}, {152, 1, 1}, {152, 1, 2}, {152, 1, 2}, {150, 1, 1}, {21, 0, 1}, {24, 0, 1}};
  Make(30, 13, 1);
  for (const Case& c : cases) {
    int calls = page_calls;
    g.cursor_row = g.top_row = 5;
    EXPECT_EQ(Pagebar_key(c.key), c.used) << c.key;
    EXPECT_EQ(Mmi_pagebar.page, c.page) << c.key;
    EXPECT_EQ(page_calls, calls + c.used) << c.key;
    if (c.used) {
      EXPECT_EQ(last_page, c.page);  // even when the page did not change
      EXPECT_EQ(g.cursor_row, 0);    // the grid scrolls back to the top
    }
  }
  // A negative page keeps the stored one unless it is past the count.
  Pagebar_init(0, 3, -1, 12, 1, 2, 3, 0, Page_callback);
  EXPECT_EQ(Mmi_pagebar.page, 1);
  Pagebar_init(0, 1, -1, 12, 1, 2, 3, 0, Page_callback);
  EXPECT_EQ(Mmi_pagebar.page, 0);
}

TEST_F(Mmi_grid_test, PageBarDrawsMarkersBetweenTheArrows) {
  Variable_field& f = screen_v_flds[0];
  f.r = 22, f.c = 39;
  Pagebar_init(0, 3, 1, 12, 1, 2, 3, 0, nullptr);
  Pagebar_attach(&f);
  EXPECT_EQ(Mmi_pagebar.col, 28);
  EXPECT_EQ(f.rflags & 4, 4);
  EXPECT_EQ(text_artwork, 8);
  EXPECT_EQ(pbar_process_keys, 1);
  Draw_pagebar();
  int x0 = 28 * CELL_W + CELL_W + 2, y = 22 * CELL_H + 4;
  const int marker_colour = Graph_pens[2].colour[0], current_colour = Graph_pens[3].colour[0];
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Plane_get(x0 + k, y), marker_colour) << k;          // page 0
    EXPECT_EQ(Plane_get(x0 + 5 + k, y), current_colour) << k;     // page 1, the current one
    EXPECT_EQ(Plane_get(x0 + 10 + k, y), marker_colour) << k;     // page 2
  }
  EXPECT_EQ(Plane_get(x0 + 15, y), 0);                             // no fourth page
  EXPECT_EQ(Plane_get(x0, 22 * CELL_H + 1), 0);                    // markers stand inside the frame
  EXPECT_EQ(Plane_get(x0 + 20, 22 * CELL_H), Graph_pens[1].colour[0]);  // the upper edge
  EXPECT_GE(lcd_current->cells[22][28].code, 0x2000);             // the arrows
  EXPECT_GE(lcd_current->cells[22][39].code, 0x2000);
}

TEST_F(Mmi_grid_test, GridAuditCaptureNamesTheCellAndItsParameter) {
  Make(5, 13, 0, 2, 0, Every_other_column);
  Grid_cell_move(-1);
  ASSERT_TRUE(Is_grid_edit_popup());
  std::strcpy(audit_alt_name, "Case ctl (Addr: 3)");
  audit_alt_fx = 12;  // no device slot
  Variable_field& shown = screen_v_flds[1];
  shown = Variable_field{};
  shown.r = 10, shown.c = 12, shown.w = 8, shown.t = FT_ST, shown.phrase = FPH_Name;
  popup_first_var = 1;
  Mmi_screen_hdr.var_count = 2;
  Db_putval(0, audt_lang_enabl, 2);
  edit_mode = 0xFF;
  audit_mode = 0;
  std::memset(Audit_lines, 0, sizeof Audit_lines);
  Capture_grid_audit_rows();
  EXPECT_EQ(edit_mode, 0);
  EXPECT_EQ(audit_mode, 1);
  EXPECT_EQ(std::string(Audit_lines[0][0]).substr(0, 18), "Case ctl (Addr: 3)");
  EXPECT_EQ(std::string(Audit_lines[0][1]).substr(0, 7), "not cfg");
  EXPECT_EQ(std::string(Audit_lines[0][2]).substr(12, 4), "Name");
  EXPECT_EQ(Audit_lines[0][3][0], 0);
  EXPECT_EQ(Audit_lines[1][0][0], 0);  // a language not enabled
  EXPECT_EQ(global_v_fld, &screen_v_flds[0]);
  // Without an active edit nothing is captured.
  edit_mode = 0;
  Capture_grid_audit_rows();
  EXPECT_EQ(audit_mode, 0);
}

// ---- Pointer clicks ---------------------------------------------------------------------------------
TEST_F(Mmi_grid_test, ClicksBecomePanelKeys) {
  // The cursor field (row 3), a second selectable field, a hidden one, a page-down text.
  Mmi_screen_hdr.var_count = 4;
  Variable_field* v = screen_v_flds;
  v[0].w = 10;
  v[1] = Variable_field{};
  v[1].r = 5, v[1].c = 2, v[1].w = 10, v[1].N = 1;
  v[2] = Variable_field{};
  v[2].r = 7, v[2].c = 2, v[2].w = 10, v[2].N = 1, v[2].cond = 4639;  // never shown
  v[3] = Variable_field{};
  v[3].r = 21, v[3].c = 30, v[3].w = 5, v[3].phrase = 2787;
  Mmi_screen_hdr.fixed_count = 1;
  screen_f_flds[0] = Fixed_field{21, 0, 5, 0, 0, 0, 2791};
  struct Case {
    int key, row, col, page;
    int result;
  } cases[] = {
      {30, 3, 4, 1, 21},   // on the cursor field: Enter
      {31, 3, 4, 1, 29},   // right click on it
      {159, 3, 4, 1, 28},
      {30, 5, 3, 1, 27},   // another field: go there
      {30, 21, 31, 1, 18}, // "PG DN"
      {30, 21, 1, 1, 17},  // a fixed "PG UP"
      {30, 0, 5, 1, 16},   // the title row leaves
      {30, 0, 5, 3, 17},   // or pages back within a chain
      {30, 12, 20, 1, 0},  // nothing there
      {31, 12, 20, 1, 16},
      {24, 12, 20, 1, 24}, // not a pointer key
  };
  for (const Case& c : cases) {
    page_num = c.page;
    mmi_click_row = c.row;
    mmi_click_col = c.col;
    v[0].rflags = 0;
    goto_location = 0;
    EXPECT_EQ(Mmi_cursor_key(static_cast<uint8_t>(c.key)), c.result) << c.key << " at " << c.row << "," << c.col;
    if (c.result == 27) { EXPECT_EQ(goto_location, 1); }
    if (c.result == 21) { EXPECT_EQ(v[0].rflags & 2, 2); }
  }
  EXPECT_EQ(current_location, 0);
  // A hidden field lets the click through to what is below it.
  mmi_click_row = 7, mmi_click_col = 3;
  EXPECT_EQ(Mmi_cursor_key(30), 0);
  // The message line's function keys.
  Mmi_register_notice_hooks();
  const struct {
    const char* text;
    int col, key;
  } lines[] = {{"F5=Save  F2=Log on", 1, 129}, {"F5=Save  F2=Log on", 10, 2}, {"F5=Save  F2=Log on", 13, 2},
               {"F9=None", 1, 0}, {"xF5=No", 2, 0}};
  for (const auto& l : lines) {
    Show_message(l.text);
    mmi_click_row = 23, mmi_click_col = l.col;
    EXPECT_EQ(Mmi_cursor_key(30), l.key) << l.text << " at " << l.col;
  }
  Show_message("");
  // A right click inside a grid field starts an edit.
  Make(10, 5, 0);
  Mmi_screen_hdr.var_count = 1;
  mmi_click_row = 5, mmi_click_col = 20;
  current_location = 0;
  v[0].rflags |= 1;
  global_v_fld = &v[0];
  EXPECT_EQ(Mmi_cursor_key(31), 20);
}

TEST_F(Mmi_grid_test, ClicksOnThePageBarArrows) {
  Variable_field& f = screen_v_flds[0];
  f.r = 22, f.c = 39, f.N = 0;
  Pagebar_init(0, 3, 1, 12, 1, 2, 3, 0, nullptr);
  Pagebar_attach(&f);
  const struct {
    int col, key;
  } cases[] = {{28, 150}, {39, 152}, {33, 30}};
  for (const auto& c : cases) {
    mmi_click_row = 22, mmi_click_col = c.col;
    EXPECT_EQ(Mmi_cursor_key(30), c.key) << c.col;
  }
}

}  // namespace
