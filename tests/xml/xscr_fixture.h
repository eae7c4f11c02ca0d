// The database of the configuration-screen line tests: phrases loaded, write actions off (the enter
// and value functions are tested on their own), with helpers to restore the point tables and to
// allocate points.
#pragma once
#include <cstring>

#include "Mmi/MMI-EXT.h"
#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

// Builds a special list of a type on its own (no catalogue row needed) into Scr_lines, as read_list
// builds it for the web; answers the number of lines.
inline int Build_special_type(int type, int32_t* ctx) {
  static Menu_table table{};
  table = Menu_table{};
  table.count = uint16_t(type);
  table.label_width = 40;
  std::memset(Scr_lines, 0, sizeof Scr_lines);
  return Build_menu_lines(&table, ctx, Scr_lines, -1, -1, 1);
}

class XscrLineTest : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    std::memcpy(saved, Db_write_actions, sizeof saved);
    std::memset(Db_write_actions, 0, sizeof Db_write_actions);
  }
  void TearDown() override {
    std::memcpy(Db_write_actions, saved, sizeof saved);
    XmlDbTest::TearDown();
  }
  // Database defaults with free point tables, for the tests that allocate points.
  void Free_points() {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
  }
  // Allocates a point to a reference holder (the allocation is a write action) and answers it.
  int Allocate(int holder, int a, int b = 0, int c = 0) {
    Write_action off[DB_WRITE_ACTION_COUNT];
    std::memcpy(off, Db_write_actions, sizeof off);
    std::memcpy(Db_write_actions, saved, sizeof off);
    const int rc = c ? Db_putval(BP_ALLOCATE, holder, a, b, c) : b ? Db_putval(BP_ALLOCATE, holder, a, b)
                                                                   : Db_putval(BP_ALLOCATE, holder, a);
    std::memcpy(Db_write_actions, off, sizeof off);
    EXPECT_LE(rc, AOKDON) << holder;
    return c ? Db_getval(holder, a, b, c) : b ? Db_getval(holder, a, b) : Db_getval(holder, a);
  }
  // Runs a line function on a line of the context with the builder's preset limits (a missing
  // function fails the test).
  Line_record Run_line(Scr_line_fn fn, int pnum, int bnum = 0, int over = 0, int width = 0, uint16_t dom = 0) {
    Line_record line{};
    line.context = ctx;
    line.pnum = uint16_t(pnum);
    line.bnum = uint16_t(bnum);
    line.over = uint16_t(over);
    line.width = uint8_t(width);
    line.dom = dom;
    line.min = INT32_MIN;
    line.max = INT32_MAX;
    EXPECT_NE(fn, nullptr);
    if (fn) Scr_run_enter(fn, &line, &outcome);
    return line;
  }
  Dimlist ctx{};
  Write_action saved[DB_WRITE_ACTION_COUNT];
  Line_outcome outcome;  // of the latest Run_line
};

// The database of the table tests, which build whole tables for a context: phrases loaded, the
// display in the first language and the back door closed (reset after each test).
class XscrTableTest : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
    back_door_open = 0;
  }
  void TearDown() override {
    back_door_open = 0;
    XmlDbTest::TearDown();
  }
  Dimlist ctx{};
};
