// The grid widget (a table of up to 6 columns over a longer list of data rows, with a cursor row,
// optional header and rule lines and cell-by-cell editing through edit popups) and the page bar (a
// strip of page markers between two arrows that chooses the page of a multi-page screen).
//
// A screen's init function sets a widget up, its get function fills the rows and attaches the
// widget to its field on every redraw; the redraw pass clears grid_process_keys and
// pbar_process_keys first, so a widget takes keys only on a screen that attached it last time.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"

// Keeps the state of the list and page widgets and turns keys and clicks into cursor moves, page
// changes and edit popups. A screen calls Grid_init, fills the row records and attaches the grid
// to a field; Draw_grid then paints from those records. The records describe window lines counted
// from top_row, not the whole list, so a scroll has to be followed by the refill callback. Most
// functions act on grid_current, which Grid_init sets, and on the field under the screen cursor,
// whose rflags say whether it belongs to a grid. Cell editing moves from popup to popup: the open
// one is committed and closed before the next cell is looked up.
Grid_rec Mmi_grids[2];
Grid_rec* grid_current = nullptr;
// Index of the field that Grid_key_sync puts the screen cursor on before it moves the grid.
uint8_t grid_loc = 0;
// When set, the last column is drawn in attribute 0 and its alarm colour is left out.
uint8_t grid_config_view = 0;
Pagebar_rec Mmi_pagebar;
// The three audit_alt values are filled by Set_grid_audit_context just before a cell's edit popup
// is chosen.
int32_t audit_alt_fx = -1;
int32_t audit_alt_pnum = 0;
char audit_alt_name[41];

namespace {

// Set while Draw_grid runs, so that a nested call returns at once.
bool drawing_grid = false;

// Both header modes, 1 and 2, take one line, and that line comes out of the visible count.
int Header_lines(const Grid_rec* g) { return g->header ? 1 : 0; }

// The row record shown on the window line of data row `data_row`, or null outside the records.
Grid_row_rec* Row_of(Grid_rec* g, int data_row) {
  // Records are found relative to top_row: with top_row 5, data row 7 is record 2. After top_row
  // changes they still describe the old window until they are refilled.
  int r = data_row - g->top_row;
  return r >= 0 && r < GRID_MAX_ROWS ? &g->rows[r] : nullptr;
}

Variable_field* Cursor_field() {
  if (Mmi_screen_hdr.var_count == 0 || current_location >= Mmi_screen_hdr.var_count) return nullptr;
  return &screen_v_flds[current_location];
}

bool Cursor_on_grid() {
  const Variable_field* f = Cursor_field();
  // Bit 1 is set by Grid_attach; without it the keys are refused and no line is shown as selected.
  return f && (f->rflags & 1);
}

bool Monochrome() { return lcd_desc.model == 1; }

void Pixel_line(int x, int y, int dx, int dy, int pen) {
  // Attributes are passed as pens here, so the top bit is masked off.
  Graph_line l{x, y, dx, dy, nullptr, pen & 0x7F, 1, nullptr};
  Draw_graph_lines(&l);
}

}  // namespace

// ---- Set-up and filling -----------------------------------------------------------------------------
void Grid_init(Grid_rec* g, int width, int visible_rows, int header_mode, int columns, int total_rows, int odd_attr,
               int even_attr, int selected_attr, int header_attr, int rule_lines, int wrap, int grouped,
               void (*refill)()) {
  // Arguments out of range leave the grid and grid_current as they were.
  if (!g || visible_rows > GRID_MAX_ROWS || visible_rows < 1 || columns > GRID_MAX_COLS || columns < 0) return;
  grid_current = g;
  if (Monochrome()) {
    header_attr = 9;
    odd_attr = even_attr = 0;
    selected_attr = 9;
  }
  g->header_attr = static_cast<uint8_t>(header_attr);
  g->odd_attr = static_cast<uint8_t>(odd_attr);
  g->even_attr = static_cast<uint8_t>(even_attr);
  g->selected_attr = static_cast<uint8_t>(selected_attr);
  if (total_rows < 0) total_rows = 0;
  // The cursor survives a new set-up as long as it still fits the list. If it stood on row 12 and
  // the list shrank to 10 rows, it goes back to the top; an empty list always resets it.
  if (g->reset == 1 || g->cursor_row < 0 || g->cursor_row >= total_rows) {
    g->reset = 0;
    g->highlight = 1;
    g->cursor_row = g->top_row = 0;
    g->cursor_col = 0;
  }
  g->changed = 0;
  g->width = static_cast<uint8_t>(width);
  g->visible = static_cast<uint8_t>(visible_rows);
  g->header = static_cast<uint8_t>(header_mode);
  g->columns = static_cast<uint8_t>(columns);
  g->total = static_cast<uint16_t>(total_rows);
  g->rules = static_cast<uint8_t>(rule_lines);
  g->wrap = static_cast<uint8_t>(wrap);
  g->grouped = static_cast<uint8_t>(grouped);
  g->refill = refill;
  // The header costs a line: 10 visible lines with a header hold 9 data rows, so a list of 10
  // already gets the scroll bar.
  g->scrollbar = total_rows > visible_rows - Header_lines(g) ? 1 : 0;
}

void Grid_set_column(Grid_rec* g, int column, int width, int header_phrase) {
  if (!g || column < 0 || column >= GRID_MAX_COLS) return;
  // The widths are in character cells. They should add up to the grid's width, as the frame lines
  // use the width while the separators use the running sum.
  g->col_width[column] = static_cast<uint8_t>(width);
  g->col_phrase[column] = static_cast<uint16_t>(header_phrase);
}

void Grid_request_reset(Grid_rec* g) {
  // Takes effect at the next Grid_init, not at once.
  if (g) g->reset = 1;
}

void Grid_set_row(Grid_rec* g, int r, int member, int step, int id, int state, int end) {
  if (!g || r < 0 || r >= GRID_MAX_ROWS) return;
  // r is a window line, not a row of the whole list. The id picks the odd or even colour and ties
  // grouped rows together, a state other than 0 overrides that colour, and end stops the drawing
  // before this line.
  Grid_row_rec& row = g->rows[r];
  row.number = static_cast<uint16_t>(r);
  row.member = static_cast<uint8_t>(member);
  row.step = static_cast<uint8_t>(step);
  row.id = static_cast<uint16_t>(id);
  row.state = static_cast<uint8_t>(state);
  row.end = static_cast<uint8_t>(end);
}

void Grid_set_row_value(Grid_rec* g, int r, int head) {
  // The head is the record index, within the window, of the row that carries the group's size;
  // Grid_key_worker follows it to find how far to step.
  if (g && r >= 0 && r < GRID_MAX_ROWS) g->rows[r].head = static_cast<uint16_t>(head);
}

void Grid_set_row_flag(Grid_rec* g, int r, int group_size) {
  if (g && r >= 0 && r < GRID_MAX_ROWS) g->rows[r].group_size = static_cast<uint8_t>(group_size);
}

void Grid_set_cell(Grid_rec* g, const char* text, int r, int column, int editable, int edit_kind, int value, int marked,
                   int alarm) {
  if (!g || r < 0 || r >= GRID_MAX_ROWS || column < 0 || column >= GRID_MAX_COLS) return;
  Grid_row_rec& row = g->rows[r];
  // A null text is stored as an empty one, and a long text is cut to fit the record.
  Copy_text_mb(row.text[column], text ? text : "", GRID_TEXT_SIZE - 1);
  row.editable[column] = static_cast<uint8_t>(editable);
  row.edit_kind[column] = static_cast<uint8_t>(edit_kind);
  row.value[column] = static_cast<int16_t>(value);
  row.marked[column] = static_cast<uint8_t>(marked);
  row.alarm[column] = static_cast<uint8_t>(alarm);
}

void Grid_set_cell_limits(Grid_rec* g, int r, int column, int first, int second, int third) {
  if (!g || r < 0 || r >= GRID_MAX_ROWS || column < 0 || column >= GRID_MAX_COLS) return;
  g->rows[r].limits[0][column] = static_cast<uint8_t>(first);
  g->rows[r].limits[1][column] = static_cast<uint8_t>(second);
  g->rows[r].limits[2][column] = static_cast<uint8_t>(third);
}

// Call this after the rows are filled, because it reads their end marks. It also takes the grid's
// position from the field, which drawing and clicks rely on.
void Grid_attach(Grid_rec* g, Variable_field* f) {
  if (!g || !f) return;
  text_artwork = 7;
  grid_process_keys = 1;
  f->rflags |= 1;
  f->w = g->width;
  g->row = f->r;
  g->col = f->c;
  int shown = g->cursor_row - g->top_row;
  // An end mark on or above the cursor's line means the list now stops before the cursor, so the
  // grid goes back to its top.
  for (int i = 0; i < GRID_MAX_ROWS && i <= shown; ++i)
    if (g->rows[i].end) {
      g->cursor_row = g->top_row = 0;
      break;
    }
}

Grid_rec* Get_cur_grid() { return grid_current; }

// ---- Drawing -----------------------------------------------------------------------------------------
namespace {

// The selected look of window line i: the grid's field holds the cursor and the line shows the
// cursor row (or, grouped, a member of the cursor row's group).
bool Row_selected(Grid_rec* g, int i) {
  if (!Cursor_on_grid()) return false;
  // Rows of a group share an id, so in a grouped grid the whole group lights up with the cursor
  // row.
  if (g->top_row + i == g->cursor_row) return true;
  const Grid_row_rec* cur = Row_of(g, g->cursor_row);
  return g->grouped && g->rows[i].member && cur && g->rows[i].id == cur->id;
}

// One line of the grid: the header line (data < 0) or window line `data`, in attribute attr.
void Draw_grid_line(Grid_rec* g, int data, int attr) {
  int hdr = Header_lines(g);
  bool header = data < 0;
  int line = header ? 0 : data + hdr;
  int y = g->row + line;
  // Rows are numbered 0 to 23; lines below the screen are dropped.
  if (y > 23) return;
  int x = g->col;
  const Grid_row_rec* row = header ? nullptr : &g->rows[data];
  bool no_star = Mmi_screen_hdr.group == 1 &&
                 (Mmi_screen_hdr.number == 1202 || Mmi_screen_hdr.number == 1203 || Mmi_screen_hdr.number == 1212);
  for (int c = 0; c < g->columns; ++c) {
    int w = g->col_width[c];
    // The scroll bar uses the last cell of the last column, so the text there gets one cell less.
    if (!header && c == g->columns - 1 && g->scrollbar) --w;
    if (w <= 0) {
      x += g->col_width[c];
      continue;
    }
    // The text over a field of spaces: the cell behind a shorter text stays blank (code 0).
    char cell[GRID_TEXT_SIZE + 2];
    std::memset(cell, ' ', sizeof cell);
    const char* text = header ? Get_phrase(g->col_phrase[c]) : row->text[c];
    int n = 0;
    // The star takes a cell of the column, so a marked text has one character less room.
    if (!header && row->marked[c] && !no_star) cell[n++] = '*';
    for (int k = 0; text[k] && n < w && n < GRID_TEXT_SIZE; ++k) cell[n++] = text[k];
    if (n < w) cell[n] = '\0';
    int a = attr;
    // The alarm colour applies to the last column alone, and the selected look wins over it.
    if (!header && c == g->columns - 1 && attr != g->selected_attr) {
      if (grid_config_view) a = 0;
      else if (row->alarm[c]) a = 26;
    }
    Draw_text_run(x, y, cell, w, a);
    x += g->col_width[c];
  }
  int px = g->col * CELL_W, top = y * CELL_H;
  int span = g->width * CELL_W - (g->scrollbar ? CELL_W : 0);
  if (header) Pixel_line(px, top, span, 0, attr);
  bool bottom = g->rules;
  // Without rule lines the bottom edge is drawn under the last row of the list or, in a grid with
  // no header, under the last window line.
  if (!bottom && !header) bottom = data == g->total - 1 || (!hdr && data == g->visible - 1);
  if (bottom) Pixel_line(px, top + CELL_H - 1, span, 0, attr);
  // Column separators, the scroll-bar cell's and the right end.
  int sum = 0;
  for (int c = 0; c < g->columns; ++c) {
    // Header mode 2 keeps the left edge but leaves out the separators between columns, so the
    // header reads as one strip.
    if (!(header && g->header == 2 && c > 0)) Pixel_line((g->col + sum) * CELL_W, top, 0, CELL_H, attr);
    sum += g->col_width[c];
  }
  if (g->scrollbar && (!header || g->header == 1)) Pixel_line((g->col + sum - 1) * CELL_W, top, 0, CELL_H, attr);
  Pixel_line((g->col + sum) * CELL_W - 1, top, 0, CELL_H, attr);
}

}  // namespace

void Draw_grid() {
  Grid_rec* g = grid_current;
  if (!g || drawing_grid) return;
  drawing_grid = true;
  int n = g->total < g->visible ? g->total : g->visible;
  if (g->header) {
    Draw_grid_line(g, -1, g->header_attr);
    // With a header, 10 visible lines and 30 rows, 9 rows are drawn. With 9 rows n is already 9,
    // and they fit under the header without a cut.
    if (n == g->visible) --n;
  }
  for (int i = 0; i < n && i < GRID_MAX_ROWS && !g->rows[i].end; ++i) {
    const Grid_row_rec& row = g->rows[i];
    int attr = row.id & 1 ? g->odd_attr : g->even_attr;
    if (row.state == 2) attr = 20;
    else if (row.state) attr = 26;
    // This comes last so that the cursor row beats the state colours. It is off while a dialog is
    // open and while Grid_cursor_key has cleared highlight.
    if (!dialog_screen && g->highlight && Row_selected(g, i)) attr = g->selected_attr;
    Draw_grid_line(g, i, attr);
  }
  // A header draws its own top edge; without one, the top rule is added here in the colour of the
  // first line.
  if (!g->header && g->rules && n > 0) {
    int pen = !dialog_screen && g->highlight && Row_selected(g, 0) ? g->selected_attr : g->odd_attr;
    Pixel_line(g->col * CELL_W, g->row * CELL_H, g->width * CELL_W - (g->scrollbar ? CELL_W : 0), 0, pen);
  }
  drawing_grid = false;
}

// ---- The cursor row ----------------------------------------------------------------------------------
int Grid_key_worker(int direction, int count) {
  Grid_rec* g = grid_current;
  // Direction 1 is up and 3 is down. A result of 0 means the key was not used; 1 means it was
  // handled, so a refresh was raised.
  if (!g || !Cursor_on_grid() || g->total == 0) return 0;
  int hdr = Header_lines(g);
  int total = g->total, visible = g->visible;
  int top_before = g->top_row;
  if (direction == 1) {
    if (g->cursor_row == 0) {
      if (!g->wrap) return 0;
      // One past the end, so that the step below lands on the last row: with 20 rows and a step of
      // 1 the cursor goes to 19.
      g->cursor_row = static_cast<int16_t>(total);
      if (total > visible) g->top_row = static_cast<int16_t>(total - visible);
    }
    int step = count;
    const Grid_row_rec* cur = Row_of(g, g->cursor_row);
    // On a single step up, a group member without the step mark moves by the size of its group,
    // leaving the group in one key press.
    if (g->grouped && count == 1 && cur && cur->member && !cur->step && cur->head < GRID_MAX_ROWS)
      step = g->rows[cur->head].group_size;
    int row = g->cursor_row - step;
    if (row < 0) row = 0;
    g->cursor_row = static_cast<int16_t>(row);
    if (g->cursor_row < g->top_row) g->top_row = g->cursor_row;
  } else if (direction == 3) {
    if (g->cursor_row >= total - 1) {
      if (!g->wrap) return 0;
      // One before the start, so a single step lands on row 0.
      g->cursor_row = -1;
      g->top_row = 0;
    }
    const Grid_row_rec* cur = Row_of(g, g->cursor_row);
    if (g->grouped && count == 1 && cur && cur->member && cur->head < GRID_MAX_ROWS) {
      int head = cur->head, size = g->rows[head].group_size, hidden = 0;
      // A group at the top of the window may have begun above it. If it has 4 rows and 2 are
      // showing, hidden is 2.
      if (head == 0) {
        int leading = 0;
        while (leading < GRID_MAX_ROWS && g->rows[leading].head == 0 && !g->rows[leading].end) ++leading;
        hidden = size - leading;
      }
      int at = g->cursor_row - g->top_row;
      g->cursor_row = static_cast<int16_t>(g->cursor_row + (at == head + size - hidden - 1 ? 1 : size - hidden));
    } else {
      g->cursor_row = static_cast<int16_t>(g->cursor_row + count);
      const Grid_row_rec* next = Row_of(g, g->cursor_row);
      // When the cursor lands just below the window on the first row of a group, the window
      // scrolls by the whole group rather than by one line. This reads the record one line past
      // the window, so that one must be filled too.
      if (next && g->cursor_row - g->top_row == visible - hdr && next->group_size > 1)
        g->top_row = static_cast<int16_t>(g->top_row + next->group_size);
    }
    if (g->cursor_row > total - 1) g->cursor_row = static_cast<int16_t>(total - 1);
    // The smallest top_row that still shows the cursor. With 10 visible lines, a header and the
    // cursor on row 12 it is 4, so rows 4 to 12 fill the 9 data lines.
    int m = hdr + g->cursor_row - visible + 1;
    if (m < 0) m = 0;
    if (g->top_row < m) g->top_row = static_cast<int16_t>(m);
  } else {
    return 0;
  }
  Raise_refresh(4);
  // The records follow top_row, so they are refilled only when the window has moved.
  if (g->top_row != top_before && g->refill) g->refill();
  return 1;
}

int Grid_key(int direction) { return Grid_key_worker(direction, 1); }

int Grid_page_key(int direction) {
  // A count above 1 also turns off the group steps, so a page key moves by plain rows.
  return grid_current ? Grid_key_worker(direction, grid_current->visible) : 0;
}

int Grid_key_sync(int direction, int count) {
  // The worker refuses keys while the screen cursor is on another field, so the cursor is moved to
  // the grid first.
  if (current_location != grid_loc && grid_loc < Mmi_screen_hdr.var_count) Set_cursor_field(grid_loc);
  return Grid_key_worker(direction, count);
}

void Reset_grid_scroll(Grid_rec* g) {
  if (!g) return;
  // cursor_col and the row records stay as they are.
  g->cursor_row = g->top_row = 0;
  g->changed = 0;
}

// ---- Cell editing ------------------------------------------------------------------------------------
namespace {

// The edit popup of each edit kind (0 none).
constexpr uint16_t grid_edit_popups[12] = {7840, 0, 0, 0, 7838, 7842, 7839, 7841, 7843, 7844, 7845, 7846};

// Keeps the screen row of the cell cursor up to date.
void Sync_cursor_screen_row(Grid_rec* g) {
  g->cursor_screen_row = static_cast<uint8_t>(g->row + (g->cursor_row - g->top_row) + Header_lines(g));
}

void Row_up(Grid_rec* g) {
  // Callers check first that the cursor is not on row 0.
  --g->cursor_row;
  if (g->cursor_row < g->top_row) g->top_row = g->cursor_row;
}

void Row_down(Grid_rec* g) {
  ++g->cursor_row;
  if (g->cursor_row - g->top_row >= g->visible - Header_lines(g)) ++g->top_row;
}

// The first editable column of the cursor's row record from `from` in steps of `dir`; -1 none.
int Find_editable(Grid_rec* g, int from, int dir) {
  const Grid_row_rec* row = Row_of(g, g->cursor_row);
  if (!row) return -1;
  for (int c = from; c >= 0 && c < g->columns; c += dir)
    if (row->editable[c]) return c;
  return -1;
}

// Left from column `col` of the cursor row (the column already stepped); -1 when nothing is found.
int Search_left(Grid_rec* g, int col, int start_col) {
  // Looks through the rest of this row, then through each row above from its last column. It
  // refills after each step, since Find_editable reads the window's records. On failure cursor_col
  // is put back, but the cursor stays on row 0, where the search ended.
  for (;;) {
    int c = Find_editable(g, col, -1);
    if (c >= 0) return c;
    if (g->cursor_row <= 0) {
      g->cursor_col = start_col;
      return -1;
    }
    Row_up(g);
    if (g->refill) g->refill();
    col = g->columns - 1;
  }
}

int Search_right(Grid_rec* g, int col, int start_col) {
  // The mirror of Search_left: rows below are searched from column 0, and a failed search ends on
  // the last row.
  for (;;) {
    int c = Find_editable(g, col, 1);
    if (c >= 0) return c;
    if (g->cursor_row >= g->total - 1) {
      g->cursor_col = start_col;
      return -1;
    }
    Row_down(g);
    if (g->refill) g->refill();
    col = 0;
  }
}

int Step_left(Grid_rec* g, int col) {
  int start = g->cursor_col;
  if (--col < 0) {
    if (g->cursor_row == 0) {
      // On the first row there is nowhere further left, so column 0 is tried again instead of
      // wrapping round.
      col = 0;
    } else {
      Row_up(g);
      col = g->columns - 1;
    }
  }
  return Search_left(g, col, start);
}

int Step_right(Grid_rec* g, int col) {
  int start = g->cursor_col;
  if (++col >= g->columns) {
    // No cell follows the last one, so the caller closes the dialog.
    if (g->cursor_row >= g->total - 1) return -1;
    Row_down(g);
    col = 0;
  }
  return Search_right(g, col, start);
}

// The grid commit's audit context: the device slot, the parameter of column 1 and the node's
// name with its address.
void Set_grid_audit_context(Grid_rec* g) {
  // The selection counts device files from 1, the slots from 0.
  audit_alt_fx = cur_dim[DK_DFILE] - 1;
  const Grid_row_rec* row = Row_of(g, g->cursor_row);
  // The refill must pass the parameter number as the value of column 1, whichever column is being
  // edited.
  audit_alt_pnum = row ? row->value[1] : 0;
  int node = cur_dim[DK_BPIDX];
  char name[MMI_TEXT_SIZE] = "";
  // Without a valid node, or when its name cannot be read, an error phrase stands in for the name.
  if (node >= 1 && Db_gets(name, octl_name, BPINDEX, node) == AOK) {
    int address = Db_getval(dbsy_octl_gn_bdpt_num, BPINDEX, node);
    Fit_format(audit_alt_name, sizeof audit_alt_name, "%s (%s: %d)", name, Get_phrase(FPH_Addr), address);
  } else {
    Copy_text(audit_alt_name, Get_phrase(FPH_Error_1373), AUDIT_LINE_WIDTH);
  }
}

}  // namespace

// Directions 0, 1, 2 and 3 are left, up, right and down; any other value looks for the first
// editable cell from the cursor row downwards. It returns 1 when a popup was opened.
int Grid_cell_move(int direction) {
  Grid_rec* g = grid_current;
  const Variable_field* f = Cursor_field();
  // No edit starts at authority level 7, off the grid, or while bit 2 of the field's rflags is
  // set, which is the case Grid_click handles.
  if (!g || Db_getval(syst_auth_level, Conn()) == 7 || !f || !(f->rflags & 1) || (f->rflags & 2)) return 0;
  if (g->total == 0 || g->columns == 0) return 0;
  // Read and cleared by Grid_click.
  g->changed = 1;
  int col = -1;
  switch (direction) {
    case 1:
      if (g->cursor_row > 0) {
        Row_up(g);
        // Step_left first subtracts one, so adding 1 makes it try the same column in the row above
        // before looking further left. Down does the same with -1 and Step_right.
        col = Step_left(g, g->cursor_col + 1);
      }
      break;
    case 0: col = Step_left(g, g->cursor_col); break;
    case 3:
      if (g->cursor_row < g->total - 1) {
        Row_down(g);
        col = Step_right(g, g->cursor_col - 1);
      }
      break;
    case 2: col = Step_right(g, g->cursor_col); break;
    default:
      for (;;) {
        col = Find_editable(g, 0, 1);
        if (col >= 0 || g->cursor_row >= g->total - 1) break;
        Row_down(g);
      }
      // Nothing can be edited, so the cursor returns to the top and an open dialog is closed.
      if (col < 0) {
        g->cursor_row = g->top_row = 0;
        g->cursor_col = 0;
        g->changed = 0;
        Raise_refresh(5);
        Sync_cursor_screen_row(g);
        Close_dialog();
        return 0;
      }
      break;
  }
  Sync_cursor_screen_row(g);
  if (col < 0) {
    Close_dialog();
    return 0;
  }
  g->cursor_col = col;
  // Must follow the choice of the cell, because the audit parameter is read from the cursor's row.
  Set_grid_audit_context(g);
  const Grid_row_rec* row = Row_of(g, g->cursor_row);
  // A missing row record counts as kind 1, which has no popup.
  int kind = row ? row->edit_kind[col] : 1;
  unsigned popup = kind >= 0 && kind < 12 ? grid_edit_popups[kind] : 0;
  if (!popup) return 0;
  Open_popup(Get_screen_record(popup), 0);
  return 1;
}

int Grid_cursor_key(int direction) {
  Grid_rec* g = grid_current;
  if (!g || !Is_grid_edit_popup()) return 0;
  if (direction >= 0 && direction <= 3) {
    // Copied before Close_dialog, which runs the field's commit.
    Mmi_value_register = Mmi_edit_register;
    Close_dialog();
    // The screen is redrawn once without the highlight, after the old popup has closed and before
    // the next one opens.
    g->highlight = 0;
    Update_mmi_screen();
    g->highlight = 1;
    Grid_cell_move(direction);
    return 1;
  }
  // These page keys close the popup, but 0 is returned so that the caller can still act on them.
  if (direction == 150 || direction == 152) Close_dialog();
  return 0;
}

int Grid_click() {
  Grid_rec* g = grid_current;
  Variable_field* f = Cursor_field();
  if (!g) return 0;
  bool moved = false;
  if (f && (f->rflags & 2)) {
    int y = mmi_click_row, x = mmi_click_col;
    // Clicks below the window or below a short list are ignored.
    if (y >= g->row + g->visible || y >= g->row + g->total) return 0;
    if (g->scrollbar && x == g->col + g->width - 1) {
      // With a header the scroll bar appears even when total equals visible. Leaving here keeps
      // the division below from dividing by zero.
      if (g->total == g->visible) return 0;
      if (y == g->row) return Grid_key(1);
      if (y == g->row + g->visible - 1) return Grid_key(3);
      double t = double(g->visible) / g->total;
      // With 10 of 40 rows visible and top_row 15, t and u are both 0.25. A click 4 lines down
      // gives p 0.43, which is within t of u and does nothing; 5 lines down gives 0.57 and pages
      // down, 1 line down gives 0 and pages up.
      double u = double(g->top_row) / (g->total - g->visible) - t;
      double p = g->visible > 3 ? double(y - g->row - 1) / (g->visible - 3) : 0.0;
      if (p - u > 0 && p - u < t) return 0;
      Grid_key_worker(p < u ? 1 : 3, g->visible);
      return 1;
    }
    // Turns the screen row into a data row: with top_row 5 and a header, a click 3 lines below the
    // grid's first line selects row 7.
    int data = y + g->top_row - g->row - Header_lines(g);
    if (data < 0) data = 0;
    if (data > g->total - 1) data = g->total - 1;
    if (data != g->cursor_row) moved = true;
    g->cursor_row = static_cast<int16_t>(data);
  }
  Raise_refresh(3);
  // After a cell move the click counts as handled even if the row is the same.
  if (g->changed) {
    g->changed = 0;
    return 1;
  }
  return moved ? 1 : 0;
}

// ---- The page bar ------------------------------------------------------------------------------------
void Pagebar_init(int, int page_count, int current_page, int width, int frame_pen, int marker_pen,
                  int current_marker_pen, int text_attr, void (*callback)(int page)) {
  Pagebar_rec& b = Mmi_pagebar;
  b.height = 1;
  b.width = static_cast<uint8_t>(width);
  b.count = static_cast<uint16_t>(page_count & 0xFF);
  if (Monochrome()) {
    frame_pen = marker_pen = 0;
    current_marker_pen = 9;
    text_attr = 0;
  }
  b.frame_pen = static_cast<uint8_t>(frame_pen);
  b.marker_pen = static_cast<uint8_t>(marker_pen);
  b.current_pen = static_cast<uint8_t>(current_marker_pen);
  b.text_attr = static_cast<uint8_t>(text_attr);
  // A negative current_page keeps the page chosen earlier, unless the new count no longer reaches
  // it.
  if (current_page >= 0) b.page = static_cast<uint8_t>(current_page);
  else if (b.page >= b.count) b.page = 0;
  b.align = 0;
  b.callback = callback;
}

void Pagebar_attach(Variable_field* f) {
  if (!f) return;
  Pagebar_rec& b = Mmi_pagebar;
  text_artwork = 8;
  pbar_process_keys = 1;
  f->rflags |= 4;
  f->w = b.width;
  b.row = f->r;
  // The field marks the bar's right end: column 39 with width 10 starts the bar at column 30. A
  // bar too wide for that starts at column 0.
  int col = f->c - b.width + 1;
  b.col = static_cast<uint8_t>(col < 0 ? 0 : col);
}

void Draw_pagebar() {
  const Pagebar_rec& b = Mmi_pagebar;
  if (b.width < 2 || b.row > 23) return;
  char blanks[41];
  std::memset(blanks, ' ', 40);
  blanks[40] = '\0';
  // The background goes first, as it would otherwise wipe the frame and the markers.
  Draw_text_run(b.col + 1, b.row, blanks, b.width - 2, b.text_attr);
  int x0 = b.col * CELL_W, y0 = b.row * CELL_H;
  Pixel_line(x0, y0, b.width * CELL_W, 0, b.frame_pen);
  Pixel_line(x0, y0 + CELL_H - 1, b.width * CELL_W, 0, b.frame_pen);
  int h = CELL_H / 5;
  bool framebuffer = lcd_desc.model != 0;
  int first = framebuffer ? CELL_W + 2 : CELL_W * 3 / 2, gap = framebuffer ? 5 : 7;
  for (int i = 0; i < b.count; ++i) {
    int x = x0 + first + i * gap;
    if (x + 2 >= x0 + (b.width - 1) * CELL_W) break;  // markers stop at the right arrow
    bool current = i == b.page;
    int pen = current ? b.current_pen : b.marker_pen;
    // On a monochrome display the current marker leaves out its middle column and shows as two
    // strokes instead of a solid block.
    for (int k = 0; k < 3; ++k)
      if (!(current && Monochrome() && k == 1)) Pixel_line(x + k, y0 + h, 0, CELL_H - 2 * h, pen);
  }
  lcd_current->icon_row_shift[1] = 0;
  Draw_icon_at(7085, 0, b.col, b.row, 0, 0, 1);
  Draw_icon_at(7086, 0, b.col + b.width - 1, b.row, 0, 0, 1);
}

int Pagebar_key(int key) {
  Pagebar_rec& b = Mmi_pagebar;
  if (key != 150 && key != 152) return 0;
  // A new page brings another list, so the grid starts again from its top.
  if (grid_current) Reset_grid_scroll(grid_current);
  // Key 150 goes back and 152 forward, stopping at the first and last page. The callback and the
  // refresh also run when the page did not change.
  if (key == 150 && b.page > 0) --b.page;
  if (key == 152 && b.page + 1 < b.count) ++b.page;
  if (b.callback) b.callback(b.page);
  Raise_refresh(3);
  return 1;
}

// Writes the edited value of the open popup (through its field's commit) and closes it.
void Close_dialog() {
  if (!dialog_screen) return;
  // The commit has to come before Close_popup, and it is skipped when nothing is being edited or
  // no field is current.
  if (edit_mode && global_v_fld) Commit_field_edit();
  Close_popup();
}

namespace {
void Get_pagebar() { Pagebar_attach(global_v_fld); }
// Binds the page bar and the dialog's closing to their codes; Get_pagebar attaches the bar to the
// field being processed.
constexpr Mmi_code_row grid_rows[] = {MMI_ROW(6393, Get_pagebar), MMI_ROW(6537, Close_dialog)};
}  // namespace
const Mmi_code_rows Grid_rows = {grid_rows, sizeof grid_rows / sizeof grid_rows[0]};
