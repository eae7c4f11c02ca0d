// The developer tools of the session console: the phrase table converter from the older format,
// the icon and bitmap tools and the character-set tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/icodata.h"
#include "kernel/KERN-PHRASE.h"
#include "port/PORT-DESKTOP-LCD.h"
#include "port/WIN-INI.h"
#include "port/WIN-SESSION.h"
#include "service/CONSOLE.h"
#include "tests/service/console_fixture.h"

namespace {
// The character-set and phrase tools read the texts.
using DevTools = Phrase_tools_fixture;

const std::string BOM = "\xEF\xBB\xBF";
// An optional comment line of the older format between a phrase's first line and its continuation:
// forty stars, then a quoted column scale. PHRCONVERT refuses it when no "..." line follows.
const std::string RULER = "// " + std::string(40, '*') + " \"....5...10...15...20...25...30...35.\\n\"";

// PHRCONVERT reads phrases.tbl and writes phrases.new. A phrase that has nothing but English comes
// out as one All entry. The others list the output languages, with a bare tag where the text is
// missing or equals the English one; Spa of FPH_C, whose text is just \n, gets no line.
// Continuation lines and remarks are carried over.
TEST_F(DevTools, PhraseTableConvertsToTheTranslatorsSyntax) {
  Write("phrases.tbl", BOM +
                           "// header line\n"
                           "// another\n"
                           "\n"
                           "Eng FPH_A \"Hello\"\n"
                           "Ger FPH_A \"Hallo\"\n"
                           "Fre FPH_A \"Hello\"   // same as English\n"
                           "Jap FPH_A \"konnichiwa\"\n"
                           "\n"
                           "Eng FPH_B \"Only english\"\n"
                           "// kept after the phrase\n"
                           "\n"
                           "Eng FPH_C \"Line one\"\n"
                           "... \"line two\"\n"
                           "Spa FPH_C \"\\n\"\n"
                           "\n"
                           "Eng FPH_D \"Title\"\n" +
                           RULER + "\n"
                           "... \"short\" // note\n");
  testing::internal::CaptureStderr();  // the counts go to the diagnostic output
  ASSERT_TRUE(Run("PHRCONVERT")) << out;
  out = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read("phrases.new"), BOM +
                                     "// header line\n"
                                     "// another\n"
                                     "\n"
                                     "FPH_A\n"
                                     "Eng Hello\n"
                                     "Chi\n"
                                     "Dut\n"
                                     "Fre // same as English\n"
                                     "Ger Hallo\n"
                                     "Por\n"
                                     "Spa\n"
                                     "\n"
                                     "FPH_B\n"
                                     "All Only english\n"
                                     "// kept after the phrase\n"
                                     "\n"
                                     "FPH_C\n"
                                     "Eng Line one\n"
                                     "... line two\n"
                                     "Chi\n"
                                     "Dut\n"
                                     "Fre\n"
                                     "Ger\n"
                                     "Por\n"
                                     "\n"
                                     "FPH_D\n"
                                     "All Title\n"
                                     "... short" +
                                     std::string(33, ' ') + "| // note\n");
  EXPECT_TRUE(Has("Converted phrases.tbl to phrases.new.\n")) << out;
  // The three numbers add up to the four phrases: own text, missing, same as English. Eng has
  // lines of its own for FPH_A and FPH_C, while FPH_B and FPH_D became All entries. For Fre, FPH_A
  // equals English, so with the two All entries it counts 3, and FPH_C is missing.
  EXPECT_TRUE(Has("Eng         2             0              2\n")) << out;
  EXPECT_TRUE(Has("Ger         1             1              2\n")) << out;
  EXPECT_TRUE(Has("Fre         0             1              3\n")) << out;
  EXPECT_TRUE(Has("Jap   (deleted)\n")) << out;
}

TEST_F(DevTools, PhraseTableErrorsStopTheConversion) {
  const struct {
    std::string input;
    const char* message;
  } rows[] = {
      {"", "ERROR: Could not open phrases.tbl or ..\\mmi\\phrases.tbl"},
      {"Eng FPH_A \"x\"\n", "ERROR: 1st 3 bytes of phrases.tbl must be UTF8 signature EF BB BF"},
      {BOM + "//\nEng FPH_A \"x\"\nFre FPH_A \"y\"\nGer FPH_A \"z\"\n",
       "LANGUAGE SEQUENCE ERROR when reading file phrases.tbl\n   lang=Ger  id=FPH_A\n"
       "Aborting the creation of file phrases.new.\n"},
      {BOM + "//\nEng FPH_A \"x\"\nGer FPH_B \"z\"\n",
       "Phrase ID error when reading file phrases.tbl\n   Eng ID = FPH_A    Ger ID = FPH_B\n"},
      {BOM + "//\nEng FPH_A \"one line\"\n" + RULER + "\n", "...35.\\n comment problem when reading file phrases.tbl\n"},
      {BOM + "//\nEng FPH_A unquoted\n", "BAD PHRASE SYNTAX when reading file phrases.tbl\n   lang=Eng  id=FPH_A\n"},
      {BOM + "//\nEng FPH_" + std::string(40, 'X') + " \"x\"\n", "BAD PHRASE ID (too long) when reading file phrases.tbl\n"},
  };
  for (const auto& r : rows) {
    // The previous row's table must go first; an empty input then leaves no file at all, which is
    // the case of the open error.
    std::remove("phrases.tbl");
    if (!r.input.empty()) Write("phrases.tbl", r.input);
    EXPECT_FALSE(Run("PHRCONVERT")) << r.message;
    EXPECT_TRUE(Has(r.message)) << r.message << "\n---\n" << out;
  }
}

// ---- Icon and bitmap tools ----------------------------------------------------------------------
uint32_t U32(const std::string& b, size_t at) {
  // Little-endian, as bitmap files are. The step through uint8_t matters where char is signed: a
  // byte such as 0xFF would otherwise spread its sign over the higher bytes.
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint32_t U16(const std::string& b, size_t at) { return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8; }
void Put(std::string& b, uint32_t v, int bytes) {
  // Bytes from the fifth on are written as 0 without shifting, since a shift of a 32-bit value by
  // 32 or more is undefined; the 8-byte field in Bmp depends on this.
  for (int i = 0; i < bytes; ++i) b += char(i < 4 ? v >> (8 * i) : 0);
}
// A bitmap file: bits a pixel, width, height (negative: rows stored top-down), palette (0xRRGGBB),
// the pixel rows from the top, each already the right number of bytes before padding.
std::string Bmp(int bits, int width, int height, const std::vector<uint32_t>& palette,
                const std::vector<std::string>& rows_top_down, bool image_size_field = true) {
  // Pixel rows are rounded up to a multiple of 4 bytes: 16 one-bit pixels need 2 bytes and take
  // (16 + 31) / 32 * 4 = 4. Row and the export test use the same formula.
  const int stride = (width * bits + 31) / 32 * 4;
  const int rows = height < 0 ? -height : height;
  const int info = 40 + 4 * int(palette.size());
  std::string b = "BM";
  Put(b, uint32_t(14 + info + rows * stride), 4);
  Put(b, 0, 4);
  Put(b, uint32_t(14 + info), 4);
  Put(b, 40, 4);
  Put(b, uint32_t(width), 4);
  // A negative height goes out in two's complement and so reads back as negative, the sign that
  // the rows are stored top-down.
  Put(b, uint32_t(height), 4);
  Put(b, 1, 2);
  Put(b, uint32_t(bits), 2);
  Put(b, 0, 4);
  Put(b, image_size_field ? uint32_t(rows * stride) : 0, 4);
  Put(b, 0, 8);
  Put(b, uint32_t(palette.size()), 4);
  Put(b, uint32_t(palette.size()), 4);
  for (uint32_t c : palette) Put(b, c, 4);  // blue, green, red, 0
  for (int y = 0; y < rows; ++y) {
    const std::string& row = rows_top_down[size_t(height < 0 ? y : rows - 1 - y)];
    // A row must not be longer than stride, as the unsigned difference would wrap to a huge
    // padding length.
    b += row + std::string(size_t(stride) - row.size(), '\0');
  }
  return b;
}
std::string Read_binary(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
// The pixel row y (from the top) of a bitmap file, stride bytes.
std::string Row(const std::string& b, int y) {
  // Width, height and bits come from the file's own header at offsets 18, 22 and 28, and offset 10
  // gives the start of the pixels. The row arithmetic holds for bottom-up files, that is for a
  // positive height.
  const int width = int(U32(b, 18)), height = int(U32(b, 22)), bits = int(U16(b, 28));
  const int stride = (width * bits + 31) / 32 * 4;
  return b.substr(U32(b, 10) + size_t(height - 1 - y) * size_t(stride), size_t(stride));
}

constexpr unsigned CONDENSER_FAN = 7005;  // 2 x 2 cells, 3 frames; 1-bit and 4-bit small, 8-bit large

// ICON2BMP is run for three display types of one icon. A small cell is 8 x 10 pixels and a large
// one 16 x 20, and the frames are stacked downwards, so 2 x 2 cells with 3 frames give 16 x 60 or
// 32 x 120.
TEST_F(DevTools, IconExportsInEachDisplayType) {
  const Icon_rec* ic = Get_icon_record(CONDENSER_FAN);
  ASSERT_TRUE(ic && ic->width == 2 && ic->height == 2 && ic->frames == 3);
  ASSERT_STREQ(Mmi_code_name(CONDENSER_FAN), "CONDENSER_FAN");
  const struct {
    const char* word;
    int bits, w, h, palette;
    const char* file;
  } rows[] = {
      {"s1_condenser_fan", 1, 16, 60, 2, "bmp/s1_condenser_fan.bmp"},
      {"S4_Condenser_Fan", 4, 16, 60, 16, "bmp/s4_condenser_fan.bmp"},
      {"l8_condenser_fan", 8, 32, 120, 256, "bmp/l8_condenser_fan.bmp"},
  };
  for (const auto& r : rows) {
    ASSERT_TRUE(Run(std::string("ICON2BMP ") + r.word)) << out;
    const std::string b = Read_binary(r.file);
    const int stride = (r.w * r.bits + 31) / 32 * 4;
    const size_t info = 40 + 4 * size_t(r.palette);
    ASSERT_EQ(b.size(), 14 + info + size_t(stride * r.h)) << r.word;
    // The message names the file as it is written on disk.
    char saved[600];
    std::snprintf(saved, sizeof saved, "saved:%7d bytes; %3dw %3dh %2di  %s\n", int(b.size()), r.w, r.h, 3,
                  std::filesystem::canonical(r.file).c_str());
    EXPECT_EQ(out, saved);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 10), 14 + info);
    EXPECT_EQ(int(U32(b, 18)), r.w);
    EXPECT_EQ(int(U32(b, 22)), r.h);
    EXPECT_EQ(int(U16(b, 28)), r.bits);
    EXPECT_EQ(int(U32(b, 46)), r.palette);
    // Rows of the file, top down, are the icon's own rows followed by zero padding.
    const int row_bytes = r.w * r.bits / 8;
    const uint8_t* src = ic->bitmap[r.bits == 1 ? ICON_S1 : r.bits == 4 ? ICON_S4 : ICON_L8];
    for (int y = 0; y < r.h; ++y) {
      const std::string row = Row(b, y);
      // Compared row by row because the file pads each row to a multiple of 4 bytes and the icon's
      // array has no padding: a 1-bit row is 2 bytes in the array and 4 in the file.
      ASSERT_EQ(row.substr(0, size_t(row_bytes)), std::string((const char*)src + y * row_bytes, size_t(row_bytes)))
          << r.word << " row " << y;
      EXPECT_EQ(row.substr(size_t(row_bytes)), std::string(size_t(stride - row_bytes), '\0'));
    }
  }
  // Palettes: 1-bit white then black; 8-bit last entry shows transparent pixels as FDD6CC.
  const std::string s1 = Read_binary("bmp/s1_condenser_fan.bmp"), l8 = Read_binary("bmp/l8_condenser_fan.bmp");
  EXPECT_EQ(U32(s1, 54), 0xFFFFFFu);
  EXPECT_EQ(U32(s1, 58), 0u);
  EXPECT_EQ(U32(l8, 54 + 4 * 255), 0xFDD6CCu);
  // The colour cube starts at entry 16, and green moves the index by 36 a step, so its fifth step
  // is entry 196.
  EXPECT_EQ(U32(l8, 54 + 4 * (16 + 36 * 5)), 0x00FF00u);  // the cube's full green
}

// S1ICON2BMP builds the other types from the 1-bit small bitmap. The large types double each pixel
// both ways, while s4 keeps the small size; the loop therefore walks the large picture and finds
// the source pixel at x / 2, y / 2.
TEST_F(DevTools, SmallIconConvertsToTheOtherTypes) {
  const Icon_rec* ic = Get_icon_record(CONDENSER_FAN);
  ASSERT_TRUE(Run("S1ICON2BMP l8_condenser_fan")) << out;
  const std::string l8 = Read_binary("bmp/l8_condenser_fan.bmp");
  ASSERT_EQ(U32(l8, 18), 32u);
  ASSERT_EQ(U32(l8, 22), 120u);
  ASSERT_TRUE(Run("S1ICON2BMP l1_condenser_fan")) << out;
  const std::string l1 = Read_binary("bmp/l1_condenser_fan.bmp");
  ASSERT_TRUE(Run("S1ICON2BMP s4_condenser_fan")) << out;
  const std::string s4 = Read_binary("bmp/s4_condenser_fan.bmp");
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 32; ++x) {
      // A source row is 2 bytes. For x = 18, y = 5 the source pixel is 9, 2: byte 2 * 2 + 1 = 5,
      // mask 0x80 >> 1 = 0x40.
      const bool ink = ic->bitmap[ICON_S1][(y / 2) * 2 + x / 16] & (0x80 >> (x / 2 % 8));
      ASSERT_EQ(uint8_t(Row(l8, y)[size_t(x)]), ink ? 12 : 0xFF) << x << "," << y;
      ASSERT_EQ(bool(uint8_t(Row(l1, y)[size_t(x / 8)]) & (0x80 >> (x % 8))), ink) << x << "," << y;
      // A small pixel covers a 2 x 2 block of the large picture, so s4 is looked at once a block,
      // at its even corner.
      if (y % 2 == 0 && x % 2 == 0) {
        const uint8_t byte = uint8_t(Row(s4, y / 2)[size_t(x / 4)]);
        // Two pixels share a byte, with the left one in the high half.
        ASSERT_EQ((x / 2) % 2 ? byte & 0x0F : byte >> 4, ink ? 12 : 13) << x << "," << y;
      }
    }
  EXPECT_TRUE(Run("S1ICON2BMP s1_condenser_fan")) << out;
  EXPECT_EQ(Read_binary("bmp/s1_condenser_fan.bmp").size(), 14u + 48 + 240);
}

TEST_F(DevTools, IconWordsRefuseBadNames) {
  const struct {
    const char* line;
    const char* message;
  } rows[] = {
      {"ICON2BMP", "Syntax:  ICON2BMP  iconname\n         iconname must be of form [s1|s4|l1|l8]_[icon]\n"},
      {"ICON2BMP x1_logo", "ERROR: Bad iconname prefix (must be s1|s4|l1|l8): x1_logo\n"},
      {"ICON2BMP s1_nosuchicon", "Invalid iconname (ICO_NOSUCHICON is not a valid Icon)\n"},
      {"S1ICON2BMP S8_add_data", "ERROR: Bad iconname prefix (must be s1|s4|l1|l8): s8_add_data\n"},
      {"ICON2BMP l1_condenser_fan", "ERROR: Source Icon bitmap is not defined: l1_condenser_fan\n"},
  };
  for (const auto& r : rows) {
    EXPECT_FALSE(Run(r.line)) << r.line;
    EXPECT_EQ(out, r.message) << r.line;
  }
  EXPECT_STREQ(Export_icon_other_bmp(6989, 1), "ERROR: invalid ICO MOI: 6989\n");
  EXPECT_STREQ(Export_icon_s1_bmp(CONDENSER_FAN, 5), "ERROR: Bad type (must be LCDTYPE_[S1|S4|L1|L8]): 5\n");
}

TEST_F(DevTools, IconSourceIsRebuiltFromTheBitmaps) {
  // Every icon's bitmaps as files, then the source rebuilt from them.
  for (unsigned code = ICON_FIRST; code <= unsigned(ICON_LAST); ++code)
    for (int type = 1; type <= 4; ++type) {
      // Types run from 1 and the bitmap array from 0; an icon without a bitmap of some type gets
      // no file of that type.
      if (!Get_icon_record(code)->bitmap[type - 1]) continue;
      ASSERT_EQ(std::string(Export_icon_other_bmp(uint16_t(code), type)).substr(0, 6), "saved:");
    }
  ASSERT_EQ(mkdir("mmi", 0755), 0);
  // The rebuild keeps what stands before the marker and writes its own text from there on, so this
  // input has a header, a marker with another version number and an old body.
  Write("mmi/icodata.h", "/* revision header\n**** Generated by Bmp2Icodata 0.9 ****/\nold body\n");
  ASSERT_TRUE(Run("BMP2ICODATA")) << out.substr(0, 400);
  EXPECT_TRUE(Has("saved:    120 bytes;  16w  60h  3i  s1_condenser_fan\n")) << out.substr(0, 2000);
  // The messages name the files as they are written on disk.
  const std::string source = std::filesystem::canonical("mmi/icodata.h").string();
  EXPECT_TRUE(Has(source + " was built successfully\n"));
  EXPECT_EQ(Read("mmi/icodata.bkp"), "/* revision header\n**** Generated by Bmp2Icodata 0.9 ****/\nold body\n");
  const std::string text = Read("mmi/icodata.h");
  // rfind with position 0 can match just at the start, so this is a prefix test. The header
  // survives, the marker has the new version, and the first array follows at once.
  EXPECT_EQ(text.rfind("/* revision header\n**** Generated by Bmp2Icodata 1.0 "
                       "*********************************************/\n\nconst BYTE s1_add_data[40] = ",
                       0),
            0u)
      << text.substr(0, 200);
  // The array of one icon: its header line and its bytes, one pixel row a line.
  const Icon_rec* ic = Get_icon_record(CONDENSER_FAN);
  std::string expect;
  char line[120];
  std::snprintf(line, sizeof line, "const BYTE s1_condenser_fan[120] = // 0x%04x w=2 h=2 count=3\n{\n", ic->base);
  expect = line;
  for (int y = 0; y < 60; ++y) {
    std::snprintf(line, sizeof line, y == 59 ? " 0x%02x,0x%02x\n" : " 0x%02x,0x%02x,\n", ic->bitmap[ICON_S1][2 * y],
                  ic->bitmap[ICON_S1][2 * y + 1]);
    expect += line;
  }
  expect += "};\n";
  EXPECT_NE(text.find(expect), std::string::npos);

  // A bitmap whose image-size field is 0 stops the rebuild there.
  std::string b = Read_binary("bmp/s1_add_data.bmp");
  // Offset 34 is the info header's image-size field. The array s1_add_data has 40 bytes, 2 for
  // each of 20 rows; padded to 4 bytes a row that makes the 80 in the message.
  b.replace(34, 4, std::string(4, '\0'));
  Write("bmp/s1_add_data.bmp", b);
  EXPECT_FALSE(Run("BMP2ICODATA"));
  EXPECT_EQ(out, "ERROR: " + std::filesystem::canonical("bmp/s1_add_data.bmp").string() +
                     " image size 0 does not match expected Icon size 80\n"
                     "ERROR: " + source + " was only partially built\n");
  // Without the generator marker nothing is touched.
  Write("mmi/icodata.h", "no marker\n");
  EXPECT_FALSE(Run("BMP2ICODATA"));
  EXPECT_EQ(out, "ERROR: Could not find '**** Generated by Bmp2Icodata ' marker in original " + source + "\n");
  EXPECT_EQ(Read("mmi/icodata.h"), "no marker\n");
}

TEST_F(DevTools, BitmapsBecomeIconBitmapsOfADisplayType) {
  // A 2-colour source of 16 x 24 pixels, larger than one 1 x 2 cell icon (8 x 20).
  std::vector<std::string> rows;
  for (int y = 0; y < 24; ++y) rows.push_back(std::string{char(y), char(0xA5)});
  Write("two.bmp", Bmp(1, 16, 24, {0xFFFFFF, 0x000000}, rows));
  // A 4-bit source: pixel 13 stays, a near-red becomes red (9), a grey 12 becomes 8.
  std::vector<std::string> rows4(20, std::string("\x1D\x20\x00\x00", 4));
  // The palette is black apart from the two entries set below. Entry 13 is black too, yet pixel 13
  // is kept as 13, which shows that this index is not matched by its colour.
  std::vector<uint32_t> pal4(16, 0);
  pal4[1] = 0xF01010;  // near red
  pal4[2] = 0x7A7A7A;  // near grey
  Write("four.bmp", Bmp(4, 8, -20, pal4, rows4));
  ASSERT_EQ(mkdir("work", 0755), 0);

  // The destination's prefix sets the display type, and its file name is written in lower case.
  // Two sources make two frames, each 1 x 2 cells of 8 x 10 pixels, stacked to 8 x 40.
  ASSERT_TRUE(Run("BMP2BMP work/S1_Two.bmp 1 2 two.bmp two.bmp")) << out;
  const std::string s1 = Read_binary("work/s1_two.bmp");
  EXPECT_EQ(out, "saved:    222 bytes;   8w  40h  2i  work/s1_two.bmp\n");
  ASSERT_EQ(s1.size(), 222u);
  // y % 20 restarts at the second frame, and source rows 20 to 23 are left out. The second byte
  // lies beyond the 8 pixels of width and still holds the source's 0xA5; the last two are padding
  // zeros.
  for (int y = 0; y < 40; ++y) EXPECT_EQ(Row(s1, y), (std::string{char(y % 20), char(0xA5), 0, 0})) << y;

  ASSERT_TRUE(Run("BMP2BMP work/S4_arrow.bmp 1 2 four.bmp")) << out;
  const std::string s4 = Read_binary("work/s4_arrow.bmp");
  EXPECT_EQ(U16(s4, 28), 4u);
  // Bytes 1D 20 hold the pixels 1, 13, 2, 0. They become 9, 13, 8, 0, which is 9D 80.
  EXPECT_EQ(Row(s4, 0), std::string("\x9D\x80\x00\x00", 4));
  EXPECT_EQ(Row(s4, 19), std::string("\x9D\x80\x00\x00", 4));

  // Cells of 8 x 10 pixels explain the sizes: 3 cells across need 24 pixels against 16, and 3 down
  // need 30 against 24. The last row names 17 sources, one more than allowed.
  const struct {
    const char* line;
    const char* message;
  } errors[] = {
      {"BMP2BMP work/l8_x.bmp 1 1 two.bmp", "ERROR: two.bmp is NOT a 8-bit color Bitmap\n"},
      {"BMP2BMP work/s1_x.bmp 3 1 two.bmp", "ERROR: two.bmp pixel width 16 is less than output pixel width 24\n"},
      {"BMP2BMP work/s1_x.bmp 1 3 two.bmp", "ERROR: two.bmp pixel height 24 is less than output pixel height 30\n"},
      {"BMP2BMP work/s1_x.bmp 1 1 two.bmp gone.bmp", "ERROR: Could not open .bmp input file 2: gone.bmp\n"},
      {"BMP2BMP work/x1_x.bmp 1 1 two.bmp", "ERROR: Bad dest .bmp fname prefix (must be s1|s4|l1|l8): work/x1_x.bmp\n"},
      {"BMP2BMP work/s1_x.bmp 1 1 a b c d e f g h i j k l m n o p q",
       "ERROR: Cannot specify more than 16 Win Source files\n"},
  };
  for (const auto& e : errors) {
    EXPECT_FALSE(Run(e.line)) << e.line;
    EXPECT_EQ(out, e.message) << e.line;
    // Fs_file_mode is 0 for a file that does not exist, so a sum of 0 means that a failed run left
    // neither output behind, even when its first source was good.
    EXPECT_EQ(Fs_file_mode("work/s1_x.bmp") + Fs_file_mode("work/l8_x.bmp"), 0) << "output left: " << e.line;
  }
  for (const char* line : {"BMP2BMP", "BMP2BMP work/s1_x.bmp 1 x two.bmp", "BMP2BMP work/s1_x.bmp 1 1"}) {
    EXPECT_FALSE(Run(line));
    EXPECT_EQ(out.rfind("Syntax:  BMP2BMP  dest  w  h  source(s)\n", 0), 0u) << line;
  }
}

TEST(NearestPalette, PicksTheClosestEntryLowerIndexOnTies) {
  const uint32_t pal[] = {0x000000, 0xFF0000, 0x00FF00, 0x808080, 0x808080, 0xFFFFFF};
  // The row {0xFFFFFF, 5, 3} leaves the white entry outside the count, so grey 0x808080 is
  // nearest, and of the equal greys at 3 and 4 the lower index wins. A count of 0 gives index 0.
  const struct {
    uint32_t colour;
    int count, index;
  } rows[] = {
      {0xFF0000, 6, 1}, {0xF01010, 6, 1}, {0x7F7F7F, 6, 3}, {0x808080, 6, 3},
      {0xF0F0F0, 6, 5}, {0x101010, 6, 0}, {0x123456, 0, 0}, {0xFFFFFF, 5, 3},
  };
  for (const auto& r : rows) EXPECT_EQ(Nearest_palette_index(pal, r.count, r.colour), r.index) << std::hex << r.colour;
}

// ---- Character-set tools ------------------------------------------------------------------------
TEST_F(DevTools, FontFilterListsEveryShownCode) {
  ASSERT_TRUE(Run("FONT_FILTER")) << out;
  const std::string text = Read("make740/fontfilt.txt");
  int a0 = 0, a1 = 0, a2 = 0, asian = 0;
  // The message names the file as the host has it: the data folder's real path.
  const std::string shown = Data_file_shown("/make740/fontfilt.txt");
  ASSERT_EQ(shown[0], '/');
  ASSERT_EQ(out.rfind(shown + " created; ", 0), 0u) << out;
  ASSERT_EQ(std::sscanf(out.c_str() + shown.size(), " created; Alph0=%d; Alph1=%d; Alph2=%d; Asian=%d", &a0, &a1, &a2,
                        &asian),
            4)
      << out;
  std::istringstream lines(text);
  std::vector<unsigned> codes;
  for (std::string l; std::getline(lines, l);) {
    ASSERT_EQ(l.size(), 6u) << l;
    codes.push_back(unsigned(std::stoul(l.substr(2), nullptr, 16)));
  }
  // The four counts add up to the number of lines, and the lines hold no code twice, so a code is
  // counted in one group and not in several.
  EXPECT_EQ(int(codes.size()), a0 + a1 + a2 + asian);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
  for (unsigned u : {0x20u, 0x41u, unsigned(char_info[0xC0].unicode[1]), unsigned(char_info[0xC0].unicode[2])})
    EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), u)) << std::hex << u;
  EXPECT_GT(a1, 0);
  EXPECT_GT(a2, 0);
}

TEST_F(DevTools, AsciiUsageCountsBytesPerLanguage) {
  ASSERT_TRUE(Run("ASCIIUSAGE"));
  std::istringstream lines(out);
  std::string head, rule, line;
  std::getline(lines, head);
  std::getline(lines, rule);
  // The row starts with 11 characters and then has 6 for each column: 11 + 5 * 6 = 41 reaches the
  // end of Chi, and the sixth column follows.
  EXPECT_EQ(head.substr(0, 41), "Dec Hex Chr   Eng   Spa   Por   Ger   Chi");
  EXPECT_EQ(head.substr(41, 6), "   mc2");
  EXPECT_EQ(rule.size(), head.size());
  int count = 0;
  std::string a_line;
  while (std::getline(lines, line)) {
    if (line.rfind(" 65  41  A ", 0) == 0) a_line = line;
    ++count;
  }
  EXPECT_EQ(count, 256);
  // The 'A' line starts with its count in the English phrases 1..4310.
  unsigned eng = 0;
  for (unsigned code = 1; code < 4311; ++code)
    for (const char* p = Get_phrase_in_lang(code, 0); *p; ++p) eng += *p == 'A';
  char first[40];
  std::snprintf(first, sizeof first, " 65  41  A %6u", eng);
  EXPECT_EQ(a_line.substr(0, std::strlen(first)), first);
  EXPECT_EQ(a_line.size(), std::strlen(" 65  41  A ") + 6 * 16);
}

TEST_F(DevTools, FontGeneratorsNeedTheDesktopDrawingMode) {
  const int32_t model = Ini_records[INI_LCD_STYLE].value;
  // Style 4 is not the desktop drawing mode, so the three words must refuse; the style is put back
  // at the end for the tests that follow.
  Ini_records[INI_LCD_STYLE].value = 4;
  for (const char* word : {"S1_ASCII", "L1_ASCII", "L1_ASIAN"}) {
    EXPECT_FALSE(Run(word));
    EXPECT_EQ(out, std::string("ERROR: ") + word + " can only be run from Windows (non-AMX) mode.\n");
  }
  EXPECT_EQ(Fs_file_mode("win"), 0);
  Ini_records[INI_LCD_STYLE].value = model;
}

TEST_F(DevTools, FontGeneratorsWriteTheGlyphRowsInTheDesktopDrawingMode) {
  const int32_t model = Ini_records[INI_LCD_STYLE].value;
  Ini_records[INI_LCD_STYLE].value = 0;
  // The hook supplies one line of window geometry with the prefix the tool asks for, which makes
  // the file's header predictable without a window. It is set back to null at the end.
  Window_geometry_dump = [](const char* prefix) { return std::string(prefix) + "lcd.chr     16   20\n"; };
  ASSERT_TRUE(Run("S1_ASCII"));
  EXPECT_EQ(out, Data_file_shown("/win/s1_ascii.tmp") + " created.\n");
  const std::string s1 = Read("win/s1_ascii.tmp");
  // The header, then the display window's geometry the glyphs were drawn in.
  EXPECT_EQ(s1.rfind(" // s1_ascii.tmp - s1_ascii[][2+10] (ASCII 320x240) charset.h defs, based on:\n //\n"
                     " // lcd.chr     16   20\n",
                     0),
            0u)
      << s1.substr(0, 200);
  // The blank: one row for all three groups; a control byte shows a blank everywhere: no row.
  const auto Count_lines_starting = [](const std::string& t, const std::string& start) {
    int n = 0;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) n += l.rfind(start, 0) == 0;
    return n;
  };
  // The first byte of a row has a bit for each of the three groups, so 0x07 with 0x20 is one blank
  // row shared by them.
  EXPECT_EQ(Count_lines_starting(s1, " {0x07,0x20, "), 1) << s1;
  EXPECT_EQ(Count_lines_starting(s1, " {0x07,0x01,"), 0);
  EXPECT_EQ(Count_lines_starting(s1, " {0x01,0x01,"), 0);
  // A letter is commented with itself, the double quote by name.
  const auto line_of = [](const std::string& text, const std::string& start) {
    // The search includes the LF before the row, so a match can only start a line; a row that is
    // absent gives an empty string.
    const size_t at = text.find("\n" + start);
    return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
  };
  EXPECT_NE(line_of(s1, " {0x07,0x41, ").find("}, // A  65"), std::string::npos) << line_of(s1, " {0x07,0x41, ");
  EXPECT_NE(line_of(s1, " {0x07,0x22, ").find("}, //    34 DQUOTE"), std::string::npos);
  // The arrows are the display's own glyphs; the letters are drawn by the display font, so another
  // font size draws another 'A' (and the blank stays empty).
  const uint8_t* left = Mmi_s1_font[mmicode_map[127]].image;
  char bytes[80];
  std::snprintf(bytes, sizeof bytes, "0x%02x,0x%02x,0x%02x", left[0], left[1], left[2]);
  // The row is found by its code 0x7f, whatever its group bits are; the glyph bytes expected in it
  // are taken from Mmi_s1_font.
  const size_t arrow = s1.find(",0x7f, ");
  ASSERT_NE(arrow, std::string::npos);
  EXPECT_NE(s1.substr(arrow, s1.find('\n', arrow) - arrow).find(bytes), std::string::npos) << s1.substr(arrow, 80);
  EXPECT_NE(line_of(s1, " {0x07,0x20, ").find("0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00"), std::string::npos);
  const std::string a16 = line_of(s1, " {0x07,0x41, ");
  EXPECT_EQ(a16.find("0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00"), std::string::npos) << a16;
  const int32_t height = Desk_options.height;
  Desk_options.height = 10;
  ASSERT_TRUE(Run("S1_ASCII"));
  Desk_options.height = height;
  EXPECT_NE(line_of(Read("win/s1_ascii.tmp"), " {0x07,0x41, "), a16);

  // L1_ASCII: five lines a row, the pixel rows in pairs of bytes, "}" after row 19.
  ASSERT_TRUE(Run("L1_ASCII"));
  const std::string l1 = Read("win/l1_ascii.tmp");
  const size_t at = l1.find("\n {0x07,0x41,");
  ASSERT_NE(at, std::string::npos);
  std::istringstream rows(l1.substr(at + 1));
  std::string first, row;
  std::getline(rows, first);
  EXPECT_EQ(first, " {0x07,0x41," + std::string(45, ' ') + "// A  65");
  // The entry's first line has just the codes and the comment; four lines of 10 bytes follow, 40
  // bytes for 20 pixel rows of 2. Reading four more lines therefore ends on the last one.
  for (int i = 0; i < 4; ++i) std::getline(rows, row);
  EXPECT_EQ(row.substr(row.size() - 2), "},") << row;
  // Ten bytes have 9 commas between them, and the one behind the closing brace is the tenth.
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 10) << row;

  // L1_ASIAN: the placeholder row first; ASIAN_COUNT counts it.
  ASSERT_TRUE(Run("L1_ASIAN"));
  const std::string asian = Read("win/l1_asian.tmp");
  EXPECT_NE(asian.find("\n {0x00,0x00,           "), std::string::npos);
  EXPECT_NE(asian.find(" // '?\?'     0\n"), std::string::npos);
  EXPECT_NE(asian.find("\n#define ASIAN_COUNT   "), std::string::npos);
  EXPECT_NE(out.find("win/l1_asian.tmp created with ASIAN_COUNT="), std::string::npos) << out;
  Window_geometry_dump = nullptr;
  Ini_records[INI_LCD_STYLE].value = model;
}

// ESC typed in the session window stops a tool at its next step: the file keeps what was written,
// the tool says it is incomplete and fails; its progress was on the command line.
TEST_F(DevTools, ToolsStopWithEscapeAndShowTheirProgress) {
  const int32_t model = Ini_records[INI_LCD_STYLE].value;
  Ini_records[INI_LCD_STYLE].value = 0;
  const struct {
    const char* word;
    const char* file;
    const char* progress;
  } rows[] = {{"S1_ASCII", "win/s1_ascii.tmp", "S1_ASCII: char 00"},
              {"L1_ASIAN", "win/l1_asian.tmp", "L1_ASIAN: char 0000     0"},
              {"FONT_FILTER", "make740/fontfilt.txt", "FILTER: char 0000     0"}};
  for (const auto& r : rows) {
    Session_note_key(27);
    EXPECT_FALSE(Run(r.word)) << r.word;
    EXPECT_NE(out.find(std::string("Aborted ") + r.word + " (user hit ESC)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("(incomplete because ESC was hit)"), std::string::npos) << out;
    EXPECT_EQ(Fs_file_mode(r.file) != 0, true) << r.word;
    // The command line is emptied at the end; the first progress text came before the stop.
    EXPECT_EQ(Session_status_text(nullptr), "") << r.word;
  }
  // Progress: the status line's changes while a run goes through every code.
  Session_note_key(13);
  unsigned before = 0, after = 0;
  Session_status_text(&before);
  ASSERT_TRUE(Run("FONT_FILTER"));
  Session_status_text(&after);
  // Codes up to 0xFFFF, shown at each multiple of 1000 from 0 to 65000, give 66 texts; the
  // clearing adds another, so 66 is a lower bound.
  EXPECT_GE(after - before, 66u);   // every 1000 codes, and the clearing
  Ini_records[INI_LCD_STYLE].value = model;
}

// ---- Cross-reference generators -------------------------------------------------------------------
// The lines of a result file that begin with a parameter number.
std::vector<std::string> Lines_of(const std::string& text, const std::string& start) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l.rfind(start, 0) == 0) out.push_back(l);
  return out;
}

// DBTXT scans the source folders and the screen file for parameters and writes a line for each
// reference, ordered by parameter and then by file. The source below sets out one rule after
// another, and the numbers in the remarks beside it are the line numbers expected in the result.
TEST_F(DevTools, ParameterCrossReferenceOfTheSourceFolders) {
  ASSERT_EQ(mkdir("src", 0755), 0);
  ASSERT_EQ(mkdir("mmi", 0755), 0);
  const std::string name4554 = Db_parm_name(Db_pidx(4554));
  Write("src/a.c",
        "int table[] = {4554};\n"                       // 1: an array at file scope
        "void f(void)\n"                                // 2
        "{\n"                                           // 3
        "  x = 4554;\n"                                 // 4: a reference
        "  x + 4554; y = 4554 * 2; z = -4554;\n"        // 5: arithmetic: none
        "  g(4554, 4554); /* 4554 */\n"                 // 6: one in code, one in the comment
        "  Db_getval(4554,\n"                           // 7: held until the call closes
        "     y,\n"                                     // 8
        "     z);\n"                                    // 9
        "  h(k,\n"                                      // 10
        "    PN_" + Upper(name4554) + ");\n"            // 11: inside a call opened on line 10
        "}\n"                                           // 12
        "#ifndef WINDOWS_VQC74\n"                       // 13
        "int a = 4601;\n"                               // 14: controller build only
        "#else\n"                                       // 15
        "int b = 4601;\n"                               // 16: desktop build only
        "#endif\n"                                      // 17
        "#define M da_" + name4554 + "\n");             // 18: a macro
  Write("mmi/t.scr", "v01-0001.000 r=04 c=21 w=02 j=L g=N t=ME +E +N p=4554 b=0000 o=0000 d=000,255  Text\n"
                     "f01-0001.000 r=01 c=00 w=40 j=C g=N  FPH_Refrigeration\n");
  ASSERT_TRUE(Run("DBTXT")) << out;
  EXPECT_EQ(out, "DBTXT is running.. (press ESC to abort)\nDBTXT completed successfully (created " +
                     Data_file_shown("/database/db.txt") + ")\n");
  // db~.txt is the record file of a run; success removes it, whereas a stopped run keeps it, as
  // the limits test checks.
  EXPECT_EQ(Fs_file_mode("database/db~.txt"), 0);
  const std::string text = Read("database/db.txt");
  const auto refs = Lines_of(text, "4554 ");
  ASSERT_EQ(refs.size(), 8u) << text.substr(0, 3000);
  // Columns are counted from 1 and both ends are included: 17 to 21 becomes substr(16, 5).
  auto field = [](const std::string& l, size_t from, size_t to) { return l.substr(from - 1, to - from + 1); };
  const struct {
    const char* line;    // columns 17-21
    const char* flags;   // 22-24
    const char* object;  // 25-51, trimmed
    std::string shown;   // 53-80, trimmed
    std::string text;    // 82.., trimmed
  } rows[] = {
      {"00001", "   ", "table", "4554", "int table[] = {4554};"},
      {"00004", "   ", "f", "4554", "x = 4554;"},
      {"00006", "   ", "f", "4554", "g(4554, 4554); /* 4554 */"},
      {"00006", "  /", "f", "4554", "g(4554, 4554); /* 4554 */"},
      {"00007", "   ", "f", "4554", "Db_getval(4554, y, z);"},
      {"00011", "   ", "f", "PN_" + Upper(name4554), "h(.. PN_" + Upper(name4554) + ");"},
      {"00018", "#  ", "M", "da_" + name4554, "#define M da_" + name4554},
  };
  auto trim = [](std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string& l = refs[i];
    SCOPED_TRACE(l);
    EXPECT_EQ(field(l, 6, 15), "A.C       ");
    EXPECT_EQ(field(l, 17, 21), rows[i].line);
    EXPECT_EQ(field(l, 22, 24), rows[i].flags);
    EXPECT_EQ(trim(field(l, 25, 51)), rows[i].object);
    EXPECT_EQ(trim(field(l, 53, 80)), rows[i].shown);
    EXPECT_EQ(trim(l.substr(81)), rows[i].text);
  }
  // The screen field, after the C file (ordered by file name).
  EXPECT_EQ(refs[7], "4554 v01-0001.000 r04   c21 w02 j=L g=N t=ME +E +N  p=4554 b=0000 o=0000         Text");
  const auto a = Lines_of(text, "4601 ");
  ASSERT_EQ(a.size(), 2u);
  // Column 23 tells which build has the line: A under #ifndef WINDOWS_VQC74 and W in its #else
  // part.
  EXPECT_EQ(field(a[0], 17, 24), "00014 A ");
  EXPECT_EQ(field(a[1], 17, 24), "00016 W ");
  char none[200];
  std::snprintf(none, sizeof none, "%04d (NO FILE)  00000   (no references)             %s", Parm_defs[0].pnum,
                Db_parm_name(0));
  EXPECT_EQ(text.rfind(std::string(none) + "\n\n", 0), 0u) << text.substr(0, 200);
}

TEST_F(DevTools, ParameterCrossReferenceStopsAtItsLimits) {
  ASSERT_EQ(mkdir("src", 0755), 0);
  std::string many = "int x[] = {";
  // Collects existing parameter numbers until the text has 21 commas, that is 21 parameters on one
  // line, one above the limit. Numbers without a table entry are skipped, so the total does not
  // depend on gaps in the table.
  for (int p = 1000; p < 9900 && std::count(many.begin(), many.end(), ',') < 21; ++p)
    if (Db_pidx(p) >= 0) many += std::to_string(p) + ",";
  const struct {
    std::string source;
    const char* message;
  } rows[] = {
      {many + "};\n", "ERROR: Exceeded limit of 20 Parameters Per Line\n"},
      {"int v = f(f(f(f(f(f(f(f(f(f(1))))))))));\n", "ERROR: Exceeded limit of 10 Levels of Parentheses\n"},
  };
  for (const auto& r : rows) {
    Write("src/a.c", r.source);
    EXPECT_FALSE(Run("DBTXT"));
    EXPECT_EQ(out, std::string("DBTXT is running.. (press ESC to abort)\n") + r.message);
    EXPECT_NE(Fs_file_mode("database/db~.txt"), 0) << "a stopped run keeps its record file";
  }
  // The name has 16 characters against a limit of 12. The source that failed before is still in
  // src, but the folder name is refused first, before the running message is printed.
  ASSERT_EQ(mkdir("a_very_long_name", 0755), 0);
  EXPECT_FALSE(Run("DBTXT"));
  EXPECT_EQ(out, "ERROR: Source Directory name (a_very_long_name) exceeds 12 characters\n");
}

// The width of a phrase text: its longest line.
int Text_width(const char* t) {
  int best = 0, n = 0;
  // An LF sets the count back to 0 and other characters add 1, so "ab\ncde" gives 3: the longest
  // line and not the whole length.
  for (; *t; ++t) n = *t == '\n' ? 0 : n + 1, best = std::max(best, n);
  return best;
}

// PHRTXT sets each language's width against a limit: the English width for a source reference, the
// field's width for a screen reference. A row of 15 marks shows the outcome, a letter for a
// language that is too wide and a dot for one that fits.
TEST_F(DevTools, PhraseCrossReferenceShowsWidthsAgainstFields) {
  // A one-line phrase (this build's translations share the English texts, so every language has the
  // English width), and a list.
  unsigned code = 0;
  // Takes the first phrase that suits the arithmetic below: one line, no width mark, 6 to 20
  // characters. The length keeps the screen record's w= at two digits and helps the text fit its
  // column.
  for (unsigned c = 1; c < 3988 && !code; ++c) {
    const char* eng = Get_phrase_in_lang(c, 0);
    if (!std::strchr(eng, '\n') && Get_phrase_width_mark(c) < 0 && std::strlen(eng) >= 6 && std::strlen(eng) <= 20)
      code = c;
  }
  ASSERT_NE(code, 0u);
  char name[48], list[48];
  Get_mmi_code_name(name, code);
  Get_mmi_code_name(list, 4312);
  const std::string eng = Get_phrase_in_lang(code, 0);
  const int w = int(eng.size());
  ASSERT_EQ(mkdir("src", 0755), 0);
  ASSERT_EQ(mkdir("mmi", 0755), 0);
  const std::string lisa = std::string(list + 4) + "_LISA";
  Write("src/a.c", std::string("int x = ") + name + "; // " + name + "\nint y = " + lisa + ";\n");
  Write("src/lists.h", "int z = " + lisa + ";\n");
  // The field is exactly as wide as the English text. The j=: form takes one column for the colon,
  // so the usable width is w - 1 and each language is one too wide.
  Write("mmi/t.scr", std::string("f01-0001.000 r=01 c=00 w=") + (w < 10 ? "0" : "") + std::to_string(w) +
                         " j=: g=N  " + name + "\n");
  ASSERT_TRUE(Run("PHRTXT")) << out;
  EXPECT_EQ(out, "PHRTXT is running.. (press ESC to abort)\nPHRTXT completed successfully (created " +
                     Data_file_shown("/mmi/phr.txt") + ")\n");
  const std::string text = Read("mmi/phr.txt");
  // The blanks push the quoted text to the right: the name, 49 - name - w blanks and w + 2
  // characters with the quotes make 51. Name and text must not exceed 49 together, or the unsigned
  // count wraps.
  std::string column = std::string(name) + std::string(size_t(49 - int(std::strlen(name)) - w), ' ') + '"' + eng + '"';
  column.resize(51, ' ');
  const auto refs = Lines_of(text, column);
  ASSERT_EQ(refs.size(), 3u) << text.substr(0, 2000);
  // Letters against the English width in source records, against the field width (w - 1 with ':')
  // in the screen record.
  std::string against_eng, against_field;
  int widest = 0;
  for (int lang = 0; lang < 15; ++lang) {
    const int lw = Text_width(Get_phrase_in_lang(code, unsigned(lang)));
    if (lang) widest = std::max(widest, lw);
    const char letter = char(std::toupper((unsigned char)lang_info[lang].code));
    against_eng += lw > w ? letter : '.';
    against_field += lw > w - 1 ? letter : '.';
  }
  EXPECT_EQ(against_eng, std::string(15, '.'));
  EXPECT_EQ(against_field, "EABGCDFIRSPZHLT");
  char fixed[200];
  std::snprintf(fixed, sizeof fixed, " w=.. l=.. e=%02d f=%02d %s A.C        00001 (global)", w, widest,
                against_eng.c_str());
  EXPECT_EQ(refs[0], column + fixed);
  // Character 36 is the blank behind the language marks: 21 characters of widths come first, then
  // the 15 marks. A slash there shows a reference found in a comment.
  EXPECT_EQ(refs[1], column + std::string(fixed).replace(36, 1, "/"));
  std::snprintf(fixed, sizeof fixed, " w=%02d l=.. e=%02d f=%02d %s f01-0001.000 r01", w - 1, w, widest,
                against_field.c_str());
  EXPECT_EQ(refs[2], column + fixed);
  // XYZ_LISA names the list LIS_XYZ except in lists.h; a code nothing names has one line.
  const auto lists = Lines_of(text, lisa);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_NE(lists[0].find(" A.C        00002 (global)"), std::string::npos) << lists[0];
  EXPECT_NE(text.find(" (NO FILE)  00000 (no references)\n"), std::string::npos);
}

// ---- Device-file information dump -----------------------------------------------------------------
// Slot 3 emptied for a test and put back afterwards.
struct Slot_scope {
  // Members are initialised before the constructor body runs, so this copy is taken before the
  // slot is cleared.
  std::unique_ptr<Device_slot> saved = std::make_unique<Device_slot>(dev_slots[3]);
  Device_slot& s = dev_slots[3];
  Slot_scope() {
    std::memset(&s, 0, sizeof s);
    s.loaded = s.installed = 1;
    std::strcpy(s.device_id, "DEV1");
    std::strcpy(s.model_name, "Model");
    std::strcpy(s.filename, "dev1.edf");
  }
  // Runs after a failed ASSERT as well, since that returns from the test, so later tests get the
  // old slot back.
  ~Slot_scope() { dev_slots[3] = *saved; }
};
const std::string STARS(71, '*');

TEST_F(DevTools, DeviceFileDumpOfAnEmptySlot) {
  Slot_scope slot;
  slot.s.category = 3;  // no device-specific block
  ASSERT_TRUE(Run("PDFILE 3 dfile.txt")) << out;
  EXPECT_EQ(out, "values for 1 device file written to dfile.txt\n");
  EXPECT_EQ(Read("dfile.txt"), STARS + "\n\ndfile        3\ndevice_id    DEV1\nmodel_name   Model\nfilename     dev1.edf\n"
                                        "category     3\nsub_category 0\ninstalled    1\n\nnum_group    0\n"
                                        "\nxmltag_count 0\n"
                                        "\nnum_parm 0\n"
                                        "\nvqc_alarm_info_installed 0\nalarm_info.installed     0\nalarm_info.num_alarm     0\n"
                                        "\nnum_lists  0\nlist_count 0\n"
                                        "\nmain_switch           0\nservice_pin           0\ntqc_heartbeat         0\n"
                                        "sp_io_func1_entries   0\nsp_io_func2_installed 0\nboolize_func 000 000  0\n"
                                        "summ_set_list  0\nsumm_msr_list  0\nfex_alm_list   0\noi_bdpt        0\n"
                                        "si_bdpt        0\nro_bdpt        0\nvo_bdpt        0\npolling count  0\n"
                                        "\n");
  // The file exists now, so this run adds to it. How many device files slots 0 to 9 hold is not
  // fixed here, hence the check of just the last 22 characters.
  ASSERT_TRUE(Run("PDFILE 0-9 dfile.txt")) << out;
  EXPECT_EQ(out.substr(out.size() - 22), "appended to dfile.txt\n");
}

TEST_F(DevTools, DeviceFileDumpColumnsAndBlocks) {
  Slot_scope slot;
  Device_slot& s = slot.s;
  s.category = 1;
  s.num_parm = 1;
  s.unit[0] = 1;
  s.vqmtype[0] = 'A';
  s.vq2type[0] = 'F';
  s.rws[0] = 0;  // shown as '?'
  s.cid[0] = 1;
  s.vid[0] = 2;
  // 65538 is 1 * 65536 + 2, with the cid in the high half and the vid in the low one.
  s.key[0] = 65538;
  s.group[0] = 1;
  s.dev.def[0] = 5;
  s.min[0] = INT32_MIN;  // a value the formatter cannot show
  s.max[0] = 100;
  std::strcpy(s.dev.parm_text[0], "Temp");
  s.poll_index[0] = 5, s.poll_period[0] = 60, s.poll_priority[0] = 1;
  // poll_index[1] is 0 and ends the list, so this entry is not printed and the polling count stays
  // 1.
  s.poll_index[2] = 7;  // after the end of the used rows
  s.sp.status_mlc_codes[100] = 9;
  char def[32], max[32], min[32];
  // The expected columns come from the formatter itself, with slot 3, row 0 and width 12, so the
  // test checks their place in the row and not the number format.
  Format_dfile_value(def, 3, 0, 5, 12);
  Format_dfile_value(max, 3, 0, 100, 12);
  EXPECT_STREQ(Format_dfile_value(min, 3, 0, INT32_MIN, 12), "      ERROR");
  EXPECT_STREQ(Format_dfile_value(min, -1, 0, 0, 12), "      ERROR");
  EXPECT_EQ(std::strlen(def), 12u);
  ASSERT_TRUE(Run("PDFILE 3 dfile.txt")) << out;
  const std::string text = Read("dfile.txt");
  EXPECT_NE(text.find("\nnum_parm 1\n\nRPN  U  X  L scaling  CID   VID m 2          def          min          max gp "
                      "exp R OPN SortCIDVID SoI xml name\n001  1  0  0      0     1     2 A F " +
                      std::string(def) + "       ERROR " + max + "  1   0 ? 000      65538 000 000 Temp\n"),
            std::string::npos)
      << text;
  // 005 is the poll_index value, followed by its period and priority. The EVAP block comes next,
  // the device-specific part that category 1 has and category 3 lacks.
  EXPECT_NE(text.find("polling count  1\nRPN period priority\n 005     60 1\n\nEVAP:\n"), std::string::npos) << text;
  std::string codes = "\nstatus_mlc_codes";
  for (int i = 0; i < 100; ++i) codes += " 0";
  EXPECT_NE(text.find(codes + " 9\nstatus_list      0\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 23), "fex_temp_alm_lo4    0\n\n");
}
}  // namespace
