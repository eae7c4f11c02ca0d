// The display font of the desktop style: the host's fixed-pitch fonts through FreeType, sized so
// that the character cell is the font's height, as the display options ask.
//
// FreeType is loaded by its soname (FREETYPE_LIBRARY, from the build) when a font is first read,
// and let go by Desk_font_release: the program measures its font at start and draws only when a
// page shows the display, so while nobody looks the library is not in its memory.
#include <dlfcn.h>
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
#include "port/PORT.h"

#ifndef FREETYPE_LIBRARY
#define FREETYPE_LIBRARY "libfreetype.so.6"
#endif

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
// The library's functions the display font uses, while it is loaded.
struct Ft_api {
  void* handle = nullptr;
  decltype(&FT_Init_FreeType) init_freetype = nullptr;
  decltype(&FT_Done_FreeType) done_freetype = nullptr;
  decltype(&FT_New_Face) new_face = nullptr;
  decltype(&FT_Done_Face) done_face = nullptr;
  decltype(&FT_Set_Pixel_Sizes) set_pixel_sizes = nullptr;
  decltype(&FT_Load_Char) load_char = nullptr;
};
struct Font_state {
  std::mutex lock;
  Ft_api ft;
  FT_Library library = nullptr;
  bool load_failure_said = false;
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

// Loads the library and starts it; false (said once in the log) when it cannot be loaded.
bool Load_library() {
  Font_state& st = State_font();
  if (st.library) return true;
  Ft_api& ft = st.ft;
  if (!ft.handle) {
    void* h = ::dlopen(FREETYPE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    const char* why = h ? nullptr : ::dlerror();
    if (h) {
      ft.init_freetype = reinterpret_cast<decltype(ft.init_freetype)>(::dlsym(h, "FT_Init_FreeType"));
      ft.done_freetype = reinterpret_cast<decltype(ft.done_freetype)>(::dlsym(h, "FT_Done_FreeType"));
      ft.new_face = reinterpret_cast<decltype(ft.new_face)>(::dlsym(h, "FT_New_Face"));
      ft.done_face = reinterpret_cast<decltype(ft.done_face)>(::dlsym(h, "FT_Done_Face"));
      ft.set_pixel_sizes = reinterpret_cast<decltype(ft.set_pixel_sizes)>(::dlsym(h, "FT_Set_Pixel_Sizes"));
      ft.load_char = reinterpret_cast<decltype(ft.load_char)>(::dlsym(h, "FT_Load_Char"));
      if (ft.init_freetype && ft.done_freetype && ft.new_face && ft.done_face && ft.set_pixel_sizes && ft.load_char) {
        ft.handle = h;
      } else {
        ::dlclose(h);
        why = "a function is missing";
      }
    }
    if (!ft.handle) {
      ft = Ft_api{};
      if (!st.load_failure_said)
        Port_diag_write((std::string("Display font: the font library " FREETYPE_LIBRARY " could not be loaded (") +
                         (why ? why : "no reason given") + "): the desktop display style draws no characters\n")
                            .c_str());
      st.load_failure_said = true;
      return false;
    }
  }
  if (ft.init_freetype(&st.library)) {
    st.library = nullptr;
    return false;
  }
  return true;
}

void Read_faces() {
  Font_state& st = State_font();
  if (st.faces_read) return;
  st.faces_read = true;
  if (!Load_library()) return;
  const Ft_api& ft = st.ft;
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
    if (ft.new_face(st.library, path.c_str(), 0, &f)) continue;
    const bool italic = f->style_flags & FT_STYLE_FLAG_ITALIC;
    if (FT_IS_FIXED_WIDTH(f) && !italic && f->family_name)
      st.faces.push_back({f->family_name, f->style_name ? f->style_name : "", path, (f->style_flags & FT_STYLE_FLAG_BOLD) != 0});
    ft.done_face(f);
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
  Font_state& st = State_font();
  if (!Load_library()) return nullptr;
  Open_face& o = st.open_faces[h->path];
  if (!o.face && st.ft.new_face(st.library, h->path.c_str(), 0, &o.face)) {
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
    st.ft.set_pixel_sizes(face, FT_UInt(em_x), FT_UInt(em));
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
  if (State_font().ft.load_char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return true;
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

void Desk_font_release() {
  std::lock_guard<std::mutex> g(State_font().lock);
  Font_state& st = State_font();
  if (!st.ft.handle) return;
  for (auto& [path, o] : st.open_faces)
    if (o.face) st.ft.done_face(o.face);
  st.open_faces.clear();
  if (st.library) st.ft.done_freetype(st.library);
  st.library = nullptr;
  ::dlclose(st.ft.handle);
  st.ft = Ft_api{};
}
