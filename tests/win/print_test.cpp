// Printing: the page rectangle of each layout, the Print Options dialog's OK, the printer's page by
// paper and orientation, the point lists' and the screen's pages, the print job's file (copies,
// nothing without points, a file that cannot be made), the logo bitmaps, and the start-up's
// memory-layout self-checks with the boxes they leave on the pages.
#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/Database/img_fixture.h"
#include "tests/win/board_points.h"
#include "Database/DB-RW-INT.h"
#include "Database/WIN-STATE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SCREEN.h"
#include "Mmi/MMI-EXT.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"
#include "win/WIN-LOGO.h"
#include "win/WIN-PRINT.h"
#include "win/WIN-SELFCHECK.h"

using namespace img_test;

namespace {

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool loaded = (Load_phrases(), true);
    (void)loaded;
    dir_ = Temp_dir("printing");
    Profile_set_folder(dir_.c_str());
    std::strcpy(szDbPath, "./");
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    Db_clear(1, nullptr);
    Printer_setup = Printer_settings{};
    Print_options = Print_option_state{};
    Load_logo_bitmaps(24);
  }
  void TearDown() override {
    Profile_set_folder(nullptr);
    std::strcpy(szDbPath, "./");
    std::filesystem::remove_all(dir_);
  }
  std::string Read(const std::string& name) {
    std::ifstream f(dir_ + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  std::string dir_;
};

std::vector<const Print_item*> Items(const Print_page& p, Print_item::Kind kind) {
  std::vector<const Print_item*> out;
  for (const Print_item& it : p.items)
    if (it.kind == kind) out.push_back(&it);
  return out;
}
const Print_item* Text_at(const Print_page& p, const std::string& text) {
  for (const Print_item& it : p.items)
    if (it.kind == Print_item::TEXT && it.text == text) return &it;
  return nullptr;
}

// The sheets of a PDF file: each page's MediaBox and the rectangles (w, h in points) its pictures
// are drawn in.
struct Sheet {
  double w, h;
  std::vector<std::pair<double, double>> placed;
};
std::vector<Sheet> Sheets(const std::string& pdf) {
  std::vector<Sheet> out;
  const std::regex page(R"(/Type /Page /Parent 2 0 R /MediaBox \[0 0 ([\d.]+) ([\d.]+)\].*?/Contents (\d+) 0 R)");
  for (std::sregex_iterator it(pdf.begin(), pdf.end(), page), end; it != end; ++it) {
    Sheet s{std::stod((*it)[1]), std::stod((*it)[2]), {}};
    const size_t at = pdf.find(std::string("\n").append((*it)[3].str()).append(" 0 obj\n"));
    const std::string contents = pdf.substr(at, pdf.find("endstream", at) - at);
    const std::regex place(R"(q ([\d.]+) 0 0 ([\d.]+) [\d.-]+ [\d.-]+ cm /Im\d+ Do Q)");
    for (std::sregex_iterator p(contents.begin(), contents.end(), place), e; p != e; ++p)
      s.placed.push_back({std::stod((*p)[1]), std::stod((*p)[2])});
    out.push_back(s);
  }
  return out;
}

TEST_F(Printing, PageRectangleOfEachMode) {
  // A printer of 200 pixels an inch across and 100 down: the fit keeps the window's proportions
  // in inches.
  Print_device dc{1000, 1400, 200, 100, 0, 0, 0};
  struct Case { int mode, win_w, win_h, x, y, w, h; } cases[] = {
      {1, 640, 480, 0, 0, 1000, 375},    // 480 x 1000 x 100 / (640 x 200)
      {1, 320, 480, 0, 0, 1000, 750},
      {2, 640, 480, 2, 3, 1280, 1440},   // the window times the factors, even past the page
      {2, 640, 480, 0, 0, 0, 0},
      {3, 640, 480, 2, 3, 1000, 1400},   // the whole page
      {0, 640, 480, 2, 3, 1000, 1400},
  };
  for (const Case& c : cases) {
    const Print_rect r = Scale_print_rect(dc, c.mode, c.win_w, c.win_h, c.x, c.y);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(c.w, r.w) << c.mode << " " << c.win_w;
    EXPECT_EQ(c.h, r.h) << c.mode << " " << c.win_w;
  }
  // The dialog's buttons choose the modes; before the first OK the display is fitted.
  EXPECT_EQ(1, Print_layout_mode(0));
  EXPECT_EQ(1, Print_layout_mode(MPH_Best_Fit));
  EXPECT_EQ(2, Print_layout_mode(MPH_Scale));
  EXPECT_EQ(3, Print_layout_mode(MPH_Stretch_to_Page));
}

TEST_F(Printing, OptionsOkKeepsTheChoiceAndEachFactorGiven) {
  struct Step { int layout; const char* x; const char* y; int result, layout_after, x_after, y_after; } steps[] = {
      {MPH_Scale, "2", "3", 1, MPH_Scale, 2, 3},
      {MPH_Best_Fit, "", nullptr, 1, MPH_Best_Fit, 2, 3},     // empty fields keep the factors
      {MPH_Scale, "5", "", 1, MPH_Scale, 5, 3},
      {MPH_Stretch_to_Page, "0", "4", 0, MPH_Scale, 5, 3},    // out of range: nothing changes
      {MPH_Stretch_to_Page, "101", nullptr, 0, MPH_Scale, 5, 3},
      {MPH_Stretch_to_Page, "2x", nullptr, 0, MPH_Scale, 5, 3},
      {MPH_Scale, "-1", nullptr, 0, MPH_Scale, 5, 3},
      {4269, "1", "1", -1, MPH_Scale, 5, 3},                  // not one of the three buttons
      {MPH_Stretch_to_Page, "100", "1", 1, MPH_Stretch_to_Page, 100, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.result, Print_options_ok(s.layout, s.x, s.y)) << s.layout << " " << (s.x ? s.x : "-");
    EXPECT_EQ(s.layout_after, Print_options.layout);
    EXPECT_EQ(s.x_after, Print_options.x);
    EXPECT_EQ(s.y_after, Print_options.y);
  }
}

TEST_F(Printing, PrinterPageByPaperAndOrientation) {
  struct Case { int paper, landscape; double sheet_w, sheet_h; int hres, vres; int phrase; } cases[] = {
      {PAPER_LETTER, 0, 612, 792, 1200, 1575, FPH_Letter},
      {PAPER_LETTER, 1, 792, 612, 1575, 1200, FPH_Letter},
      {PAPER_LEGAL, 0, 612, 1008, 1200, 2025, FPH_Legal},
      {PAPER_A4, 1, 841.89, 595.28, 1678, 1165, FPH_A4},
  };
  for (const Case& c : cases) {
    const Print_device d = Printer_device({c.paper, c.landscape});
    EXPECT_NEAR(c.sheet_w, d.sheet_w_pt, 0.01) << c.paper;
    EXPECT_NEAR(c.sheet_h, d.sheet_h_pt, 0.01) << c.paper;
    EXPECT_EQ(c.hres, d.hres) << c.paper << " " << c.landscape;
    EXPECT_EQ(c.vres, d.vres) << c.paper << " " << c.landscape;
    EXPECT_EQ(PRINT_DPI, d.lpx);
    EXPECT_EQ(c.phrase, Paper_phrase(c.paper));
  }
  EXPECT_STREQ("A4", Get_phrase(unsigned(Paper_phrase(PAPER_A4))));
}

// 120 relays and a sensor input: three relay pages of 50, 50 and 20 rows and a sensor page, each
// with the logo, its title right of the logo, the column titles and rows from line 6.
TEST_F(Printing, PointListPagesHoldFiftyRowsAndTheirHeaders) {
  const Print_device dc = Printer_device(Printer_setup);
  EXPECT_TRUE(Compose_point_lists(dc).empty());
  Configure_relays_and_a_sensor(120);
  const std::vector<Print_page> pages = Compose_point_lists(dc);
  ASSERT_EQ(4u, pages.size());
  const Print_font_size fs = Print_font(dc);
  ASSERT_GT(fs.line_h, 10);
  const int rows[] = {50, 50, 20, 1};
  const std::string titles[] = {Get_phrase(3040), Get_phrase(3040), Get_phrase(3040), Get_phrase(3238)};
  for (size_t p = 0; p < pages.size(); p++) {
    const Print_page& pg = pages[p];
    EXPECT_EQ(dc.hres, pg.w);
    const auto logos = Items(pg, Print_item::LOGO);
    ASSERT_EQ(1u, logos.size()) << p;
    EXPECT_EQ(10, logos[0]->x);
    EXPECT_EQ(5, logos[0]->y);
    EXPECT_EQ(Logo_bitmaps.maker.w * fs.line_h / 30, logos[0]->w);
    EXPECT_EQ(2u, Items(pg, Print_item::RULE).size());
    const Print_item* title = Text_at(pg, titles[p]);
    ASSERT_NE(nullptr, title) << p;
    EXPECT_EQ(logos[0]->w + 30, title->x);
    // The rows: from line 6 at one character width, one a line.
    int n = 0;
    for (const Print_item& it : pg.items)
      if (it.kind == Print_item::TEXT && it.x == fs.char_w && it.y >= 6 * fs.line_h && it.y < pg.h - 2 * fs.line_h) {
        EXPECT_EQ((6 + n) * fs.line_h, it.y) << p;
        n++;
      }
    EXPECT_EQ(rows[p], n) << p;
  }
  // The sensor page's column titles end in "Type", the relays' in "On".
  EXPECT_NE(nullptr, Text_at(pages[0], Str_printf("%-6.6s %-18.18s %-11.11s %s", Get_phrase(531), Get_phrase(2370), Get_phrase(529), Get_phrase(2642))));
  EXPECT_NE(nullptr, Text_at(pages[3], Str_printf("%-6.6s %-18.18s %-11.11s %s", Get_phrase(531), Get_phrase(2370), Get_phrase(529), Get_phrase(3673))));
}

// The display's rectangle by layout, inside the page below its header, and the lines below it.
TEST_F(Printing, ScreenPageDisplayByLayoutAndItsInfoLines) {
  Printer_setup = {PAPER_LETTER, 0};
  const Print_device dc = Printer_device(Printer_setup);
  display_mode = 0;
  current_screen.screen = Get_screen_record(SCREEN_CODE_FIRST);
  ASSERT_NE(nullptr, current_screen.screen);
  Shell_set.session_win = 0;
  auto display = [&](int layout, int x, int y) {
    const Print_page p = Compose_screen_page(dc, {layout, x, y}, 640, 480);
    const auto d = Items(p, Print_item::DISPLAY);
    EXPECT_EQ(1u, d.size());
    EXPECT_EQ(1u, Items(p, Print_item::FRAME).size());
    return d.empty() ? Print_item{} : *d[0];
  };
  // Best Fit: the page's width less the frame's margins, in the window's proportions.
  const Print_item fit = display(MPH_Best_Fit, 0, 0);
  EXPECT_GT(fit.w, dc.hres * 9 / 10);
  EXPECT_LE(fit.w, dc.hres);
  EXPECT_NEAR(double(fit.h) / fit.w, 0.75, 0.02);
  EXPECT_EQ(0, fit.w % 40);
  EXPECT_EQ(0, fit.h % 24);
  // Scale 1 x 2: the window's width and twice its height.
  const Print_item scaled = display(MPH_Scale, 1, 2);
  EXPECT_EQ(640, scaled.w);
  EXPECT_EQ(960, scaled.h);
  // Stretch to Page: the whole room, below the header and above the date.
  const Print_item stretched = display(MPH_Stretch_to_Page, 0, 0);
  EXPECT_EQ(fit.w, stretched.w);
  EXPECT_GT(stretched.h, fit.h);
  EXPECT_LT(stretched.y + stretched.h, dc.vres - Print_font(dc).line_h);
  // In landscape Best Fit is held to the page's height.
  const Print_device wide = Printer_device({PAPER_LETTER, 1});
  const Print_page lp = Compose_screen_page(wide, {MPH_Best_Fit, 0, 0}, 640, 480);
  const Print_item* ld = Items(lp, Print_item::DISPLAY)[0];
  EXPECT_LT(ld->y + ld->h, wide.vres);
  EXPECT_LT(ld->w, wide.hres * 9 / 10);

  // The screen's line on the operator screens; the session window adds four lines.
  const Screen_record* s = current_screen.screen;
  const std::string screen_line = Str_printf("%s #%02d-%04d  %s", Get_phrase(3182), s->group, s->number, s->title);
  struct Case { int mode, session; bool screen_line; bool access_line; } cases[] = {
      {0, 0, true, false}, {0, 1, true, true}, {1, 1, false, true}, {1, 0, false, false}};
  for (const Case& c : cases) {
    display_mode = c.mode;
    Shell_set.session_win = c.session;
    const Print_page p = Compose_screen_page(dc, {}, 640, 480);
    EXPECT_EQ(c.screen_line, Text_at(p, screen_line) != nullptr) << c.mode << c.session;
    static const char* const access[] = {"Access type: General", "Access type: Settings", "Access type: Configuration"};
    EXPECT_EQ(c.access_line, Text_at(p, s->access < 3 ? access[s->access] : "Access type: Unknown") != nullptr) << c.mode << c.session;
    EXPECT_EQ(c.access_line, Text_at(p, Str_printf("Refresh on clock: %s", s->refresh_u ? "TRUE" : "FALSE")) != nullptr);
  }
  display_mode = 0;
  Shell_set.session_win = 0;
}

// The job: copies of every page as sheets of the set-up's paper, one file; no file without
// points; a file that cannot be made prints nothing and says so.
TEST_F(Printing, JobWritesCopiesOnTheSetUpsPaper) {
  Print_result r;
  ASSERT_EQ(1, Print_job(PRINT_POINTS, 2, &r));
  EXPECT_EQ(0, r.printed);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/print-points.pdf"));

  Configure_relays_and_a_sensor(60);   // two relay pages and a sensor page
  Printer_setup = {PAPER_A4, 1};
  ASSERT_EQ(1, Print_job(PRINT_POINTS, 2, &r));
  EXPECT_EQ(6, r.printed);
  EXPECT_EQ("print-points.pdf", r.file);
  const std::string pdf = Read("print-points.pdf");
  ASSERT_EQ(0u, pdf.rfind("%PDF-1.4", 0));
  EXPECT_NE(std::string::npos, pdf.find("/Count 6 "));
  const std::vector<Sheet> sheets = Sheets(pdf);
  ASSERT_EQ(6u, sheets.size());
  for (const Sheet& s : sheets) {
    EXPECT_NEAR(841.89, s.w, 0.01);
    EXPECT_NEAR(595.28, s.h, 0.01);
    EXPECT_EQ(1u, s.placed.size());
  }
  // The copies share the pages' pictures: three pictures for six sheets.
  int pictures = 0;
  for (size_t at = pdf.find("/Subtype /Image"); at != std::string::npos; at = pdf.find("/Subtype /Image", at + 1)) pictures++;
  EXPECT_EQ(3, pictures);

  // The screen: one sheet a copy, the page and the display on it; copies are held to 1..99.
  ASSERT_EQ(1, Print_job(PRINT_SCREEN, 0, &r));
  EXPECT_EQ(1, r.printed);
  ASSERT_EQ(1, Print_job(PRINT_SCREEN, 500, &r));
  EXPECT_EQ(PRINT_COPIES_MAX, r.printed);
  const std::vector<Sheet> screen = Sheets(Read("print-screen.pdf"));
  ASSERT_EQ(size_t(PRINT_COPIES_MAX), screen.size());
  EXPECT_EQ(2u, screen[0].placed.size());

  // A database folder that does not exist: the document cannot be started.
  std::strcpy(szDbPath, "nosuchfolder/");
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, Print_job(PRINT_SCREEN, 1, &r));
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(0, r.started);
  EXPECT_EQ(0, r.printed);
  EXPECT_NE(std::string::npos, said.find(std::string(Get_phrase(1373)) + ": Unable to start print job")) << said;
}

TEST_F(Printing, LogoBitmapsFromTheProgramsBitmaps) {
  struct Case { int bit_count, colours_used; size_t table; size_t palette; } cases[] = {
      {1, 0, 2, 2}, {4, 0, 16, 16}, {8, 0, 256, 256}, {8, 20, 256, 20}, {24, 0, 0, 0}, {4, 0, 3, 0}};
  for (const Case& c : cases) {
    Dib d;
    d.bit_count = c.bit_count, d.colours_used = c.colours_used;
    d.colour_table.assign(c.table, 0x123456);
    EXPECT_EQ(c.palette, Dib_palette(d).size()) << c.bit_count << " " << c.colours_used;
  }
  for (int bits : {24, 8}) {
    Load_logo_bitmaps(bits);
    const Logo_bitmap& m = Logo_bitmaps.maker;
    ASSERT_TRUE(m.loaded) << bits;
    // The large logo icon: 26 x 8 cells of 8 x 10 pixels, white with black ink.
    EXPECT_EQ(208, m.w);
    EXPECT_EQ(80, m.h);
    EXPECT_EQ((std::vector<uint32_t>{0xFFFFFF, 0x000000}), m.palette);
    size_t ink = 0;
    for (uint32_t px : m.px) {
      EXPECT_TRUE(px == 0xFFFFFF || px == 0x000000);
      ink += px == 0;
    }
    EXPECT_GT(ink, 100u);
    EXPECT_LT(ink, m.px.size() / 2);
    // This build holds no partner logo.
    EXPECT_FALSE(Logo_bitmaps.partner[0].loaded);
    EXPECT_FALSE(Logo_bitmaps.partner[1].loaded);
  }
  EXPECT_EQ(nullptr, Find_logo_resource("IDB_MERIDOC"));
}

TEST_F(Printing, LayoutSelfChecksNameEachMismatch) {
  const Memory_layout built = Built_memory_layout();
  EXPECT_EQ(184, built.bootup_msg_offset);
  EXPECT_TRUE(built.boot_header_matches);
  EXPECT_EQ(1048576, built.sram_size);
  EXPECT_EQ(256, built.sram_hdr_size);
  EXPECT_TRUE(Layout_self_check(built).empty());
  struct Case { Memory_layout layout; const char* text; } cases[] = {
      {{180, true, 1048576, 256, -1}, "Variable sram.bootup_msg is at offset 180 but should be 184.\nUpdate SRAM_SEG to fix the sram.bootup_msg offset."},
      {{184, false, 1048576, 256, -1}, "BOOT740_SRAM_HDR does not match the 1st part of SRAM_SEG.\nThis will cause sram.version to be incorrect in Boot740.\nUpdate BOOT740_SRAM_HDR or SRAM_SEG to fix the problem."},
      {{184, true, 524288, 256, -1}, "SRAM_SIZE = 1048576, but sizeof(sram) = 524288.\nUpdate SRAM_SIZE or SRAM_SEG to fix the problem."},
      {{184, true, 1048576, 260, -1}, "SRAM_HDR_SIZE = 256, but sizeof(sram.hdr) = 260.\nUpdate SRAM_HDR_SIZE or SRAM_SEG to fix the problem."},
      {{184, true, 1048576, 256, 4096}, "FBS_STRUCT_SIZE = 434176, but sizeof(fbs) = 4096.\nUpdate fbs and maybe linker definitions to fix this."},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> boxes = Layout_self_check(c.layout);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(c.text, boxes[0]);
  }
  EXPECT_TRUE(Layout_self_check({184, true, 1048576, 256, 434176}).empty());
  EXPECT_EQ(3u, Layout_self_check({0, false, 1048576, 0, -1}).size());
  // The built layout leaves no box on the pages; a box waits there until OK, oldest first.
  while (!Shell_notices().empty()) Shell_notice_close();
  Shell_layout_self_checks();
  EXPECT_TRUE(Shell_notices().empty());
  Shell_notice_add("Caption", "first");
  Shell_notice_add("Caption", "second");
  Shell_notice_close();
  ASSERT_EQ(1u, Shell_notices().size());
  EXPECT_EQ("second", Shell_notices()[0].text);
  Shell_notice_close();
  Shell_notice_close();
  EXPECT_TRUE(Shell_notices().empty());
}

}  // namespace
