// Build tool: renders the display fonts and the icon bitmaps from the DejaVu fonts of the build
// machine with FreeType and writes them as one C++ source of the operator-interface module.
//
//   mkfont <small mono font> <large mono font> <sans font> <glyph list> <icon list> <output .cpp>
//          <CJK font> <two-byte list>
//
// Glyph list (from glyphlist.py): "<row> <set mask> <code> <unicode>" a line. Every row gets an
// 8 x 10 glyph (models 1 and 2, from the small font) and a 16 x 20 glyph (model 4, from the large
// font); the regular face reads better than the bold one at 8 x 10.
// Icon list (icons.txt): see the comment at its head. Every icon gets the bitmaps its kind asks
// for: 1-bit 8 x 10, 4-bit 8 x 10, 1-bit 16 x 20 and 8-bit 16 x 20 cells, frames one after the
// other, transparent pixels 13 (4-bit) and 0xFF (8-bit).
// Two-byte list (from glyph2list.py): "<lead> <trail> <unicode>" a line; the first 751 characters
// the CJK font has get a 32 x 20 glyph (model 4), after record 0, the placeholder that characters
// without a glyph show (a frame around the two cells).
// Any fault (a missing font, a character the font lacks, a malformed line) stops the build.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::fputs("mkfont: ", stderr);
  std::vfprintf(stderr, fmt, ap);
  std::fputc('\n', stderr);
  va_end(ap);
  std::exit(1);
}

// A canvas of ink values (0 none, else the ink's colour index + 1).
struct Canvas {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, 0) {}
  void set(int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = v;
  }
  uint8_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

FT_Library lib;

FT_Face open_face(const char* path) {
  FT_Face f;
  if (FT_New_Face(lib, path, 0, &f)) fail("cannot open font %s", path);
  return f;
}

// Loads one character as a monochrome bitmap at the face's current size and transform.
const FT_GlyphSlot load(FT_Face face, unsigned cp) {
  if (!FT_Get_Char_Index(face, cp)) fail("font %s has no character U+%04X", face->family_name, cp);
  if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
    fail("cannot render U+%04X", cp);
  if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) fail("U+%04X is not monochrome", cp);
  return face->glyph;
}

void blit(Canvas& c, const FT_Bitmap& b, int x0, int y0, uint8_t ink) {
  for (unsigned y = 0; y < b.rows; ++y)
    for (unsigned x = 0; x < b.width; ++x)
      if (b.buffer[y * b.pitch + x / 8] & (0x80 >> (x % 8))) c.set(x0 + int(x), y0 + int(y), ink);
}

// ---- Fonts ------------------------------------------------------------------------------------
// One glyph in a cell: the character's advance centred, its baseline `base` lines from the top.
Canvas font_glyph(FT_Face face, unsigned cp, int cw, int ch, int pixels, int base) {
  Canvas c(cw, ch);
  if (cp == 0x20) return c;
  FT_Set_Transform(face, nullptr, nullptr);
  FT_Set_Pixel_Sizes(face, 0, pixels);
  FT_GlyphSlot g = load(face, cp);
  int adv = int(g->advance.x >> 6);
  blit(c, g->bitmap, (cw - adv) / 2 + g->bitmap_left, base - g->bitmap_top, 1);
  return c;
}

void emit_bits(std::ostream& o, const Canvas& c) {
  int bpl = (c.w + 7) / 8;
  for (int y = 0; y < c.h; ++y)
    for (int b = 0; b < bpl; ++b) {
      int v = 0;
      for (int k = 0; k < 8; ++k)
        if (b * 8 + k < c.w && c.at(b * 8 + k, y)) v |= 0x80 >> k;
      o << v << ',';
    }
}

// ---- Icons ------------------------------------------------------------------------------------
struct Icon {
  std::string name;
  int w, h, frames, invert;
  bool mono;  // only the two 1-bit bitmaps
  bool vertical;
  std::vector<std::vector<unsigned>> text;  // characters of each frame
  std::vector<double> angle;                // rotation of each frame, degrees
  int colour;
};

std::vector<unsigned> utf8_chars(const std::string& s) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned v = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) v = v << 6 | (s[i + k] & 0x3F);
    out.push_back(v);
    i += n;
  }
  return out;
}

// Renders a frame's characters as large as fits into a canvas of w x h pixels, centred.
Canvas icon_frame(FT_Face face, const Icon& ic, int f, int w, int h) {
  const std::vector<unsigned>& t = ic.text[f];
  double a = ic.angle[f] * M_PI / 180.0;
  FT_Matrix m{FT_Fixed(std::cos(a) * 65536), FT_Fixed(-std::sin(a) * 65536), FT_Fixed(std::sin(a) * 65536),
              FT_Fixed(std::cos(a) * 65536)};
  for (int px = h * 2; px >= 4; --px) {
    FT_Set_Pixel_Sizes(face, 0, px);
    FT_Set_Transform(face, &m, nullptr);
    // First pass: the box the characters take, laid out along the pen.
    int minx = 1 << 20, miny = 1 << 20, maxx = -(1 << 20), maxy = -(1 << 20), pen = 0;
    for (unsigned cp : t) {
      FT_GlyphSlot g = load(face, cp);
      int x = ic.vertical ? g->bitmap_left : pen + g->bitmap_left;
      int y = ic.vertical ? pen - g->bitmap_top : -g->bitmap_top;
      minx = std::min(minx, x), miny = std::min(miny, y);
      maxx = std::max(maxx, x + int(g->bitmap.width)), maxy = std::max(maxy, y + int(g->bitmap.rows));
      pen += ic.vertical ? px : int(g->advance.x >> 6);
    }
    int bw = maxx - minx, bh = maxy - miny;
    if (bw > w - 2 || bh > h - 2) continue;
    Canvas c(w, h);
    int ox = (w - bw) / 2 - minx, oy = (h - bh) / 2 - miny;
    pen = 0;
    for (unsigned cp : t) {
      FT_GlyphSlot g = load(face, cp);
      int x = ic.vertical ? g->bitmap_left : pen + g->bitmap_left;
      int y = ic.vertical ? pen - g->bitmap_top : -g->bitmap_top;
      blit(c, g->bitmap, ox + x, oy + y, uint8_t(ic.colour + 1));
      pen += ic.vertical ? px : int(g->advance.x >> 6);
    }
    FT_Set_Transform(face, nullptr, nullptr);
    return c;
  }
  fail("icon %s does not fit its cells", ic.name.c_str());
}

std::vector<Icon> read_icons(const char* path) {
  std::ifstream in(path);
  if (!in) fail("cannot read %s", path);
  std::vector<Icon> out;
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Icon ic;
    std::string size, kind, frames;
    if (!(s >> ic.name >> size >> ic.invert >> kind >> ic.colour >> frames))
      fail("%s:%d: expected: name WxH invert kind colour frames", path, no);
    if (std::sscanf(size.c_str(), "%dx%d", &ic.w, &ic.h) != 2 || ic.w < 1 || ic.h < 1 || ic.w > 40 || ic.h > 24)
      fail("%s:%d: bad size %s", path, no, size.c_str());
    ic.mono = kind == "mono" || kind == "mono-v";
    ic.vertical = kind == "default-v" || kind == "mono-v";
    if (!ic.mono && kind != "default" && kind != "default-v") fail("%s:%d: bad kind %s", path, no, kind.c_str());
    if (ic.colour < 0 || ic.colour > 15 || ic.colour == 13) fail("%s:%d: bad colour", path, no);
    // Frames: "text[@degrees]" separated by '|'.
    std::stringstream fs(frames);
    std::string one;
    while (std::getline(fs, one, '|')) {
      double deg = 0;
      size_t at = one.rfind('@');
      if (at != std::string::npos && at > 0) deg = std::atof(one.c_str() + at + 1), one.resize(at);
      std::vector<unsigned> t;
      for (size_t i = 0; i < one.size();) {
        if (one.compare(i, 2, "U+") == 0) {
          t.push_back(unsigned(std::strtoul(one.substr(i + 2, 4).c_str(), nullptr, 16)));
          i += 6;
        } else {
          std::vector<unsigned> u = utf8_chars(one.substr(i, 1 + (one[i] & 0x80 ? 3 : 0)));
          t.push_back(u[0] == '_' ? ' ' : u[0]);
          i += (one[i] & 0x80) ? ((unsigned char)one[i] >= 0xF0 ? 4 : (unsigned char)one[i] >= 0xE0 ? 3 : 2) : 1;
        }
      }
      if (t.empty()) fail("%s:%d: empty frame", path, no);
      ic.text.push_back(t);
      ic.angle.push_back(deg);
    }
    ic.frames = int(ic.text.size());
    if (ic.frames > 3) fail("%s:%d: more than 3 frames", path, no);
    out.push_back(ic);
  }
  return out;
}

}  // namespace

// The two-byte font: record 0 the placeholder, then the first 751 listed characters the font has.
void two_byte_font(std::ostream& o, const char* font_path, const char* list_path) {
  constexpr int COUNT = 752;
  FT_Face cjk = open_face(font_path);
  std::ifstream in(list_path);
  if (!in) fail("cannot read %s", list_path);
  o << "const Glyph2_rec Mmi_glyph2_font[GLYPH2_COUNT] = {\n  {0, 0, {";
  Canvas frame(32, 20);
  for (int x = 1; x < 31; ++x) frame.set(x, 1, 1), frame.set(x, 18, 1);
  for (int y = 1; y < 19; ++y) frame.set(1, y, 1), frame.set(30, y, 1);
  emit_bits(o, frame);
  o << "}},\n";
  int rows = 1;
  unsigned lead, trail, cp;
  while (rows < COUNT && in >> lead >> trail >> cp) {
    if (lead == 0 || lead > 255 || trail == 0 || trail > 255) fail("%s: bad two-byte code %u %u", list_path, lead, trail);
    if (!FT_Get_Char_Index(cjk, cp)) continue;  // the font lacks it: the next one takes its place
    o << "  {" << lead << ", " << trail << ", {";
    emit_bits(o, font_glyph(cjk, cp, 32, 20, 18, 16));
    o << "}},  // U+" << std::hex << cp << std::dec << "\n";
    ++rows;
  }
  if (rows < COUNT) fail("%s: only %d two-byte characters in the font", list_path, rows - 1);
  o << "};\n\n";
  FT_Done_Face(cjk);
}

int main(int argc, char** argv) {
  if (argc != 9)
    fail("usage: mkfont small-mono.ttf large-mono.ttf sans.ttf glyphs.tsv icons.txt out.cpp cjk.ttc glyphs2.txt");
  if (FT_Init_FreeType(&lib)) fail("no FreeType");
  FT_Face small = open_face(argv[1]);
  FT_Face mono = open_face(argv[2]);
  FT_Face sans = open_face(argv[3]);
  argv += 1;
  std::ostringstream o;
  o << "// Generated at build time by data/mmi/mkfont from the DejaVu fonts and a CJK font: the display\n"
       "// fonts and the icon bitmaps. Do not edit.\n#include \"kernel/icodata.h\"\n\n";

  // Fonts.
  std::ifstream gl(argv[3]);
  if (!gl) fail("cannot read %s", argv[3]);
  std::ostringstream s1, l1;
  int rows = 0, row, mask, code;
  unsigned cp;
  while (gl >> row >> mask >> code >> cp) {
    if (row != rows) fail("glyph rows out of order at %d", row);
    Canvas a = font_glyph(small, cp, 8, 10, 10, 8);
    Canvas b = font_glyph(mono, cp, 16, 20, 19, 15);
    s1 << "  {" << mask << ", " << code << ", {";
    emit_bits(s1, a);
    s1 << "}},\n";
    l1 << "  {" << mask << ", " << code << ", {";
    emit_bits(l1, b);
    l1 << "}},\n";
    ++rows;
  }
  o << "static_assert(GLYPH1_COUNT == " << rows << ", \"glyph rows of the generated fonts\");\n";
  o << "const Glyph_s1_rec Mmi_s1_font[GLYPH1_COUNT] = {\n" << s1.str() << "};\n";
  o << "const Glyph1_rec Mmi_l1_font[GLYPH1_COUNT] = {\n" << l1.str() << "};\n\n";
  two_byte_font(o, argv[6], argv[7]);

  // Icons.
  std::vector<Icon> icons = read_icons(argv[4]);
  if (icons.size() != 102) fail("%zu icons listed, 102 expected", icons.size());
  std::ostringstream tab;
  o << "namespace {\n";
  unsigned base = 0x2001;
  for (size_t n = 0; n < icons.size(); ++n) {
    const Icon& ic = icons[n];
    const char* kinds[4] = {"s1", "s4", "l1", "l8"};
    bool has[4] = {true, !ic.mono, ic.mono, !ic.mono};
    for (int k = 0; k < 4; ++k) {
      if (!has[k]) continue;
      bool large = k >= 2;
      int cw = large ? 16 : 8, ch = large ? 20 : 10;
      o << "const uint8_t ico" << n << "_" << kinds[k] << "[] = {";
      for (int f = 0; f < ic.frames; ++f) {
        Canvas c = icon_frame(ic.mono ? mono : sans, ic, f, ic.w * cw, ic.h * ch);
        if (k == 0 || k == 2) {
          emit_bits(o, c);
        } else if (k == 1) {  // 4 bits, left pixel high, 13 transparent
          for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; x += 2) {
              int l = c.at(x, y) ? c.at(x, y) - 1 : 13, r = c.at(x + 1, y) ? c.at(x + 1, y) - 1 : 13;
              o << (l << 4 | r) << ',';
            }
        } else {  // 8 bits, 0xFF transparent
          for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) o << (c.at(x, y) ? c.at(x, y) - 1 : 255) << ',';
        }
      }
      o << "};\n";
    }
    tab << "  {0x" << std::hex << base << std::dec << ", " << ic.w << ", " << ic.h << ", " << ic.frames << ", "
        << ic.invert << ", {";
    for (int k = 0; k < 4; ++k)
      tab << (has[k] ? "ico" + std::to_string(n) + "_" + kinds[k] : std::string("nullptr")) << (k < 3 ? ", " : "");
    tab << "}},  // " << 6990 + n << " ICO_" << ic.name << "\n";
    base += ic.frames;
  }
  o << "}  // namespace\n\nconst Icon_rec Mmi_icon_table[ICON_COUNT] = {\n" << tab.str() << "};\n";

  FT_Done_Face(small);
  FT_Done_Face(mono);
  FT_Done_Face(sans);
  FT_Done_FreeType(lib);
  // Written only when it changed, so that a re-run does not rebuild the module.
  std::string text = o.str();
  std::ifstream old(argv[5]);
  std::stringstream prev;
  prev << old.rdbuf();
  if (prev.str() == text) return 0;
  std::ofstream out(argv[5]);
  out << text;
  return out ? 0 : 1;
}
