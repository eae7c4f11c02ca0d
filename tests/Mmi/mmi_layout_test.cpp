// The layout of every screen record as the display draws it: no label is cut (its text wider than
// its field) and nothing is drawn over a label or over another field of the same row. Labels are the
// fixed texts (drawn first, each over its whole width) and the text fields that show a phrase of
// their own; a field with a value takes its whole width, an icon or menu item its icon's cells from
// its row down (a picture two cells high takes the row below too). Two fields shown only under conditions may share cells (one of them is shown at a time).
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/icodata.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

std::string Screen_name(unsigned code) {
  const Screen_record* r = Get_screen_record(code);
  char name[16];
  std::snprintf(name, sizeof name, "%02u-%04u", r ? r->group : 0u, r ? r->number : 0u);
  return name;
}

// The cells a label's text takes as Format_field_text lays it out, and whether its text is cut.
std::set<int> Label_ink(int row, int col, int width, int justification, const char* text, bool* cut) {
  char out[41];
  Format_field_text(out, text, justification, width);
  bool mark = justification >= 5 && justification <= 8;
  size_t len = std::strlen(text);
  while (len && text[len - 1] == ' ') --len;
  *cut = int(len) > (mark ? width - 1 : width);
  std::set<int> ink;
  for (int i = 0; i < width && col + i < 40 && out[i]; ++i)
    if (out[i] != ' ') ink.insert(row * 40 + col + i);
  return ink;
}

// A menu item whose picture is two cells high, at row r and column c (its phrase 0: no such icon).
Variable_field Item(uint8_t r, uint8_t c) {
  Variable_field v{};
  v.r = r, v.c = c, v.w = 2, v.t = FT_ME;
  for (unsigned code = 6990; code <= 7091 && !v.phrase; ++code)
    if (const Icon_rec* icon = Get_icon_record(code); icon && icon->height == 2) v.phrase = uint16_t(code);
  for (uint8_t& d : v.d) d = 255;
  return v;
}

// The faults of one screen's fields, one line each.
std::vector<std::string> Layout_faults(const std::string& name, const std::vector<Fixed_field>& fixed,
                                       const std::vector<Variable_field>& fields) {
  std::vector<std::string> faults;
  // The cells holding a label's text, with the label that wrote them.
  std::map<int, std::string> ink;
  for (size_t i = 0; i < fixed.size(); ++i) {
    const Fixed_field& f = fixed[i];
    if (f.phrase <= 3) continue;  // markers of the audit capture
    const std::string what = name + " label " + std::to_string(i) + " \"" + Get_phrase(f.phrase) + "\"";
    if (f.c + f.w > 40) faults.push_back(what + " runs past the right edge");
    bool cut = false;
    std::set<int> cells = Label_ink(f.r, f.c, f.w, f.j, Get_phrase(f.phrase), &cut);
    if (cut) faults.push_back(what + " is cut to " + std::to_string(f.w) + " cells");
    // A label clears its whole width before its text.
    for (int x = f.c; x < f.c + f.w && x < 40; ++x) {
      auto under = ink.find(f.r * 40 + x);
      if (under != ink.end() && under->second != what) {
        faults.push_back(what + " is drawn over " + under->second);
        break;
      }
    }
    for (int c : cells) ink[c] = what;
  }
  struct Drawn {
    std::string what;
    std::set<int> cells;
    bool conditional;
  };
  std::vector<Drawn> drawn;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Variable_field& v = fields[i];
    if (v.t == FT_HIDDEN) continue;
    Drawn d{name + " field " + std::to_string(i), {}, v.cond != 0};
    if (v.c + v.w > 40) faults.push_back(d.what + " runs past the right edge");
    const Icon_rec* icon = (v.t == FT_IC || v.t == FT_ME) ? Get_icon_record(v.phrase) : nullptr;
    if (icon) {
      const int rows = Picture_rows_among(v, fixed.data(), int(fixed.size()), fields.data(), int(fields.size()));
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < icon->width; ++x) d.cells.insert((v.r + y) * 40 + v.c + x);
    } else if (v.t == FT_IC) {
      continue;  // a picture its get function draws (a graph, a gauge)
    } else if ((v.t == FT_ST || v.t == FT_ME) && v.phrase && !v.get && v.phrase <= 4311) {
      bool cut = false;
      d.what += std::string(" \"") + Get_phrase(v.phrase) + "\"";
      d.cells = Label_ink(v.r, v.c, v.w, v.j, Get_phrase(v.phrase), &cut);
      if (cut) faults.push_back(d.what + " is cut to " + std::to_string(v.w) + " cells");
    } else {
      for (int x = v.c; x < v.c + v.w && x < 40; ++x) d.cells.insert(v.r * 40 + x);
    }
    for (int c : d.cells) {
      auto under = ink.find(c);
      if (under != ink.end()) {
        faults.push_back(d.what + " is drawn over " + under->second);
        break;
      }
    }
    for (const Drawn& o : drawn) {
      if (d.conditional || o.conditional) continue;
      for (int c : d.cells)
        if (o.cells.count(c)) {
          faults.push_back(d.what + " is drawn over " + o.what);
          break;
        }
    }
    drawn.push_back(std::move(d));
  }
  return faults;
}

TEST(Mmi_layout, NoLabelIsCutAndNothingIsDrawnOverAnother) {
  Build_mmi_name_tables();
  std::string all;
  int screens = 0;
  for (unsigned s = SCREEN_CODE_FIRST; s <= SCREEN_CODE_LAST; ++s) {
    if (!Get_screen_record(s)) continue;
    ++screens;
    std::vector<Fixed_field> fixed(MAX_FIXED_FIELDS);
    fixed.resize(Unpack_fixed_fields(fixed.data(), Get_screen_record(s)));
    for (const std::string& f : Layout_faults(Screen_name(s), fixed, Screen_fields(s))) all += f + "\n";
  }
  EXPECT_GT(screens, 700);
  EXPECT_EQ(all, "");
}

// The check itself, on small screens made to show each fault (a label wider than its field, a label
// over another's text, a value over a label, two values in one row) and what it lets pass (a centred
// title with a count in its blank cells, a label whose colon fits, two fields shown under conditions
// in the same cells, a picture beside its label).
TEST(Mmi_layout, CheckFindsEachFault) {
  Build_mmi_name_tables();
  auto label = [](uint8_t r, uint8_t c, uint8_t w, uint8_t j, uint16_t phrase) {
    return Fixed_field{r, c, w, j, 0, 0, phrase};
  };
  auto value = [](uint8_t r, uint8_t c, uint8_t w, uint16_t cond) {
    Variable_field v{};
    v.r = r, v.c = c, v.w = w, v.t = FT_IN, v.cond = cond, v.get = 5929;
    for (uint8_t& d : v.d) d = 255;
    return v;
  };
  const std::string datapoint = Get_phrase(FPH_Datapoint);  // 9 letters
  ASSERT_EQ(datapoint.size(), 9u);
  struct Case {
    const char* what;
    std::vector<Fixed_field> fixed;
    std::vector<Variable_field> fields;
    size_t faults;
  } cases[] = {
      {"fits", {label(3, 1, 9, 0, FPH_Datapoint)}, {value(3, 11, 4, 0)}, 0},
      {"cut", {label(3, 1, 6, 0, FPH_Datapoint)}, {}, 1},
      {"colon cut", {label(3, 1, 9, 5, FPH_Datapoint)}, {}, 1},
      {"colon fits", {label(3, 1, 10, 5, FPH_Datapoint)}, {value(3, 12, 4, 0)}, 0},
      {"label over label", {label(3, 1, 9, 0, FPH_Datapoint), label(3, 8, 9, 0, FPH_Datapoint)}, {}, 1},
      {"value over label", {label(3, 1, 9, 0, FPH_Datapoint)}, {value(3, 9, 4, 0)}, 1},
      {"value in a title's blank", {label(1, 0, 40, 1, FPH_Datapoint)}, {value(1, 33, 7, 0)}, 0},
      {"two values", {}, {value(5, 1, 6, 0), value(5, 6, 6, 0)}, 1},
      {"alternatives", {}, {value(5, 1, 6, 4638), value(5, 1, 6, 4639)}, 0},
      {"past the edge", {label(3, 34, 9, 0, FPH_Datapoint)}, {}, 1},
      {"other rows", {label(3, 1, 9, 0, FPH_Datapoint)}, {value(4, 1, 9, 0), value(5, 1, 9, 0)}, 0},
      {"picture over a value", {}, {Item(5, 1), value(5, 2, 4, 0)}, 1},
      {"picture beside its label", {label(5, 4, 9, 0, FPH_Datapoint)}, {Item(5, 1)}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Layout_faults("test", c.fixed, c.fields).size(), c.faults) << c.what;
}

// A picture two cells high takes the row below it, unless a label or another field stands there in
// its columns, or it ends a column of pictures a row apart: then it is drawn squeezed into its own
// row (every other line of it), so that a list of items on rows next to each other shows every
// picture in full rather than the top half of each drawn over by the next.
TEST(Mmi_layout, PicturesOnRowsNextToEachOtherTakeOneRowEach) {
  Build_mmi_name_tables();
  ASSERT_NE(Item(5, 1).phrase, 0);
  auto item = Item;
  auto value = [](uint8_t r, uint8_t c, uint8_t w) {
    Variable_field v{};
    v.r = r, v.c = c, v.w = w, v.t = FT_IN, v.get = 5929;
    for (uint8_t& d : v.d) d = 255;
    return v;
  };
  const Fixed_field label_below{6, 1, 9, 0, 0, 0, FPH_Datapoint}, label_beside{5, 4, 9, 0, 0, 0, FPH_Datapoint};
  struct Case {
    const char* what;
    std::vector<Fixed_field> fixed;
    std::vector<Variable_field> fields;  // the first is the picture asked about
    int rows;
  } cases[] = {
      {"alone", {}, {item(5, 1)}, 2},
      {"beside its label", {label_beside}, {item(5, 1)}, 2},
      {"a picture on the row below", {}, {item(5, 1), item(6, 1)}, 1},
      {"the last of a column", {}, {item(6, 1), item(5, 1)}, 1},
      {"a label on the row below", {label_below}, {item(5, 1)}, 1},
      {"a value on the row below", {}, {item(5, 1), value(6, 2, 4)}, 1},
      {"a value on the row below, right of it", {}, {item(5, 1), value(6, 3, 4)}, 2},
      {"a picture two rows below", {}, {item(5, 1), item(7, 1)}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Picture_rows_among(c.fields[0], c.fixed.data(), int(c.fixed.size()), c.fields.data(), int(c.fields.size())),
              c.rows)
        << c.what;
  // The I/O Network menu: eleven items a row apart, each picture in its own row.
  const unsigned io_network = 7623;
  std::vector<Fixed_field> fixed(MAX_FIXED_FIELDS);
  fixed.resize(Unpack_fixed_fields(fixed.data(), Get_screen_record(io_network)));
  const std::vector<Variable_field> fields = Screen_fields(io_network);
  int pictures = 0;
  for (const Variable_field& v : fields)
    if (v.t == FT_ME && Get_icon_record(v.phrase) && Get_icon_record(v.phrase)->height == 2) {
      ++pictures;
      EXPECT_EQ(Picture_rows_among(v, fixed.data(), int(fixed.size()), fields.data(), int(fields.size())), 1) << int(v.r);
    }
  EXPECT_GE(pictures, 11);
}

}  // namespace
