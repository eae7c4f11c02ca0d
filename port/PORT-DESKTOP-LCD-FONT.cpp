// The display font of the desktop style: the host's fixed-pitch fonts through FreeType, sized so
// that the character cell is the font's height, as the display options ask.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "port/PORT-DESKTOP-LCD.h"

namespace {

struct Host_face {
  std::string family, style, path;
  bool bold;
};

// Open faces by file, with the size they were last set to.
struct Open_face {
  FT_Face face = nullptr;
  int height = -1, width = -1;
};
// The fonts' state, made at its first use (the program's start-up may ask before every static
// object of the program is made).
struct Font_state {
  std::mutex lock;
  FT_Library library = nullptr;
  std::vector<Host_face> faces;   // the fixed-pitch faces, read once
  bool faces_read = false;
  std::map<std::string, Open_face> open_faces;
};
Font_state& State_font() {
  static Font_state s;
  return s;
}

bool Same_nocase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void Read_faces() {
  Font_state& st = State_font();
  if (st.faces_read) return;
  st.faces_read = true;
  if (FT_Init_FreeType(&st.library)) return;
  DIR* d = opendir(DESK_FONT_DIR);
  if (!d) return;
  std::vector<std::string> files;
  for (dirent* e; (e = readdir(d));) {
    const std::string n = e->d_name;
    if (n.size() > 4 && (n.compare(n.size() - 4, 4, ".ttf") == 0 || n.compare(n.size() - 4, 4, ".otf") == 0))
      files.push_back(std::string(DESK_FONT_DIR) + "/" + n);
  }
  closedir(d);
  std::sort(files.begin(), files.end());
  for (const std::string& path : files) {
    FT_Face f;
    if (FT_New_Face(st.library, path.c_str(), 0, &f)) continue;
    const bool italic = f->style_flags & FT_STYLE_FLAG_ITALIC;
    if (FT_IS_FIXED_WIDTH(f) && !italic && f->family_name)
      st.faces.push_back({f->family_name, f->style_name ? f->style_name : "", path, (f->style_flags & FT_STYLE_FLAG_BOLD) != 0});
    FT_Done_Face(f);
  }
}

// The host's file for a font: its face (or the first fixed-pitch face) in the weight asked for.
const Host_face* Face_of(const Desk_font& f) {
  Read_faces();
  const std::vector<Host_face>& faces = State_font().faces;
  if (faces.empty()) return nullptr;
  const bool bold = f.weight >= 600;
  std::string family = faces.front().family;
  for (const Host_face& h : faces)
    if (Same_nocase(h.family, f.face)) family = h.family;
  const Host_face* best = nullptr;
  for (const Host_face& h : faces) {
    if (h.family != family) continue;
    if (!best || (h.bold == bold && best->bold != bold)) best = &h;
  }
  return best;
}

// The face of the font at its size: the cell height is height pixels (ascent and descent, as the
// display options give it), the advance width when a width is asked for.
FT_Face Sized(const Desk_font& f, const Host_face** host) {
  const Host_face* h = Face_of(f);
  if (!h) return nullptr;
  *host = h;
  Open_face& o = State_font().open_faces[h->path];
  if (!o.face && FT_New_Face(State_font().library, h->path.c_str(), 0, &o.face)) {
    o.face = nullptr;
    return nullptr;
  }
  const int height = std::clamp<int>(f.height < 0 ? -f.height : f.height, 4, 200);
  const int width = std::clamp<int>(f.width, 0, 200);
  if (o.height != height || o.width != width) {
    FT_Face face = o.face;
    const long span = face->ascender - face->descender;   // font units of the cell height
    const long em = span > 0 ? std::max<long>(1, (height * long(face->units_per_EM) + span / 2) / span) : height;
    long em_x = em;
    if (width > 0 && face->max_advance_width > 0)
      em_x = std::max<long>(1, (width * long(face->units_per_EM) + face->max_advance_width / 2) / face->max_advance_width);
    FT_Set_Pixel_Sizes(face, FT_UInt(em_x), FT_UInt(em));
    o.height = height, o.width = width;
  }
  return o.face;
}

}  // namespace

Desk_font Lcd_font() {
  Desk_font f{};
  std::memcpy(f.face, Desk_options.face, sizeof f.face);
  f.face[sizeof f.face - 1] = 0;
  f.height = Desk_options.height, f.width = Desk_options.width, f.weight = Desk_options.weight;
  return f;
}

const char* Desk_font_folder() { return DESK_FONT_DIR; }

std::vector<std::string> Desk_font_faces() {
  std::lock_guard<std::mutex> g(State_font().lock);
  Read_faces();
  std::vector<std::string> out;
  for (const Host_face& h : State_font().faces)
    if (std::find(out.begin(), out.end(), h.family) == out.end()) out.push_back(h.family);
  std::sort(out.begin(), out.end());
  return out;
}

bool Desk_font_measure(const Desk_font& f, Desk_font_metrics* m) {
  std::lock_guard<std::mutex> g(State_font().lock);
  const Host_face* host = nullptr;
  FT_Face face = Sized(f, &host);
  if (!face) return false;
  const FT_Size_Metrics& s = face->size->metrics;
  *m = Desk_font_metrics{};
  // The font is sized so that ascent and descent make the height asked for.
  const int asked = std::clamp<int>(f.height < 0 ? -f.height : f.height, 4, 200);
  m->ascent = std::min(asked, int((s.ascender + 32) >> 6));
  m->descent = asked - m->ascent;
  m->height = asked;
  m->max_width = int((s.max_advance + 63) >> 6);
  // A fixed-pitch font: every character is as wide as the widest.
  m->avg_width = m->max_width;
  m->external_leading = std::max(0, int((s.height + 63) >> 6) - m->height);
  m->internal_leading = std::max(0, m->height - int(s.y_ppem));
  std::snprintf(m->face, sizeof m->face, "%s %s", host->family.c_str(), host->style.c_str());
  return true;
}

bool Desk_font_render(const Desk_font& f, uint32_t code, int w, int h, int ox, int oy, std::vector<uint8_t>* ink) {
  ink->assign(size_t(std::max(w, 0)) * size_t(std::max(h, 0)), 0);
  std::lock_guard<std::mutex> g(State_font().lock);
  const Host_face* host = nullptr;
  FT_Face face = Sized(f, &host);
  if (!face) return false;
  if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return true;
  const FT_Bitmap& b = face->glyph->bitmap;
  const int ascent = int((face->size->metrics.ascender + 32) >> 6);
  const int x0 = ox + face->glyph->bitmap_left, y0 = oy + ascent - face->glyph->bitmap_top;
  for (unsigned r = 0; r < b.rows; r++)
    for (unsigned c = 0; c < b.width; c++) {
      const bool on = b.pixel_mode == FT_PIXEL_MODE_MONO ? (b.buffer[r * unsigned(b.pitch) + c / 8] >> (7 - c % 8)) & 1
                                                         : b.buffer[r * unsigned(b.pitch) + c] >= 128;
      const int x = x0 + int(c), y = y0 + int(r);
      if (on && x >= 0 && y >= 0 && x < w && y < h) (*ink)[size_t(y) * size_t(w) + size_t(x)] = 1;
    }
  return true;
}
