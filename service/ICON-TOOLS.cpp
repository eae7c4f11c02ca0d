// Icon and bitmap tools of the session console: an icon of the display's icon table written as a
// .bmp file in any of the four display types (ICON2BMP, S1ICON2BMP), the icon .bmp files read back
// into the byte arrays of the icon source file (BMP2ICODATA), and arbitrary .bmp files turned into
// icon bitmaps of a display type with the display's standard palettes (BMP2BMP).
//
// Bitmap files are the uncompressed form: a 14-byte file header, a 40-byte information header, the
// palette (blue, green, red, 0 per entry) and the pixel rows bottom row first, each padded to a
// multiple of 4 bytes; every number is little-endian. Icon files live in the data folder's "bmp"
// folder, named by display type and the icon's name ("/bmp/l8_add_data.bmp"); the messages name
// the files as they are written on disk.
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "kernel/icodata.h"
#include "port/WIN-SESSION.h"
#include "service/CONSOLE.h"

namespace {

// Display types 1..4 of icon bitmaps.
struct Bmp_type {
  char prefix;    // file-name letter
  int bits;       // bits a pixel
  int cell_w;     // pixels a cell
  int cell_h;
  int row_bytes;  // bytes of one pixel row of one cell
  int model;      // display model whose palette the type uses
};
constexpr Bmp_type bmp_types[5] = {
    {0, 0, 0, 0, 0, 0}, {'s', 1, 8, 10, 1, 1}, {'s', 4, 8, 10, 4, 2}, {'l', 1, 16, 20, 2, 1}, {'l', 8, 16, 20, 16, 4}};

constexpr const char* ICON_FOLDER = "/bmp";
constexpr int BMP_HEAD = 14 + 40;
constexpr int BMP_READ_MAX = CONSOLE_WORK_SIZE;  // 4 MiB: the console's work buffer
constexpr uint32_t TRANSPARENT_SHOWN = 0xFDD6CC;  // colour given to the 8-bit transparent entry
constexpr int ICON_LINE_MAX = 3200;              // longest array line the source writer takes

char message[600];

const char* Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* Message(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(message, sizeof message, format, ap);
  va_end(ap);
  return message;
}

void Icon_put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Icon_put32(uint8_t* p, uint32_t v) {
  Icon_put16(p, v & 0xFFFF);
  Icon_put16(p + 2, v >> 16);
}
uint32_t Icon_get16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Icon_get32(const uint8_t* p) { return Icon_get16(p) | Icon_get16(p + 2) << 16; }

int Palette_size(int type) { return 1 << bmp_types[type].bits; }
int Padded(int bytes) { return (bytes + 3) & ~3; }

// Writes the file and information headers and the type's standard palette (8-bit: the last entry
// FDD6CC so transparent pixels show) for a picture of width x height pixels; answers the file size.
int Write_bmp_head(Fs_handle f, int type, int width, int height) {
  const Bmp_type& t = bmp_types[type];
  const int colours = Palette_size(type);
  const int image = height * Padded((width * t.bits + 7) / 8);
  const int info = 40 + 4 * colours;
  std::vector<uint8_t> head(size_t(14 + info), 0);
  uint8_t* h = head.data();
  h[0] = 'B';
  h[1] = 'M';
  Icon_put32(h + 2, uint32_t(14 + info + image));
  Icon_put32(h + 10, uint32_t(14 + info));
  Icon_put32(h + 14, 40);
  Icon_put32(h + 18, uint32_t(width));
  Icon_put32(h + 22, uint32_t(height));
  Icon_put16(h + 26, 1);
  Icon_put16(h + 28, uint32_t(t.bits));
  Icon_put32(h + 34, uint32_t(image));
  Icon_put32(h + 46, uint32_t(colours));
  Icon_put32(h + 50, uint32_t(colours));
  const uint32_t* pal = nullptr;
  const int n = Lcd_palette(t.model, &pal);
  for (int i = 0; i < colours && i < n; ++i) {
    const uint32_t rgb = (type == 4 && i == 255) ? TRANSPARENT_SHOWN : pal[i];
    uint8_t* e = h + BMP_HEAD + 4 * i;
    e[0] = uint8_t(rgb);
    e[1] = uint8_t(rgb >> 8);
    e[2] = uint8_t(rgb >> 16);
  }
  Fs_write(f, h, int(head.size()));
  return 14 + info + image;
}

void Write_padded_row(Fs_handle f, const uint8_t* row, int bytes) {
  static const uint8_t zeros[4] = {};
  Fs_write(f, row, bytes);
  if (Padded(bytes) > bytes) Fs_write(f, zeros, Padded(bytes) - bytes);
}

// "/bmp/l8_add_data.bmp": the icon's file of a type (its name in lower case).
std::string Icon_file(unsigned code, int type) {
  std::string name = Mmi_code_name(code);
  for (char& c : name) c = char(std::tolower((unsigned char)c));
  char path[128];
  std::snprintf(path, sizeof path, "%s/%c%d_%s.bmp", ICON_FOLDER, bmp_types[type].prefix, bmp_types[type].bits,
                name.c_str());
  return path;
}
std::string Lower_name(unsigned code) {
  std::string name = Mmi_code_name(code);
  for (char& c : name) c = char(std::tolower((unsigned char)c));
  return name;
}

// Common checks of the icon routines: null with the message set when the code or type is bad.
const Icon_rec* Checked_icon(unsigned code, int type) {
  const Icon_rec* ic = Get_icon_record(code);
  if (!ic) {
    Message("ERROR: invalid ICO MOI: %d\n", int(code));
    return nullptr;
  }
  if (type < 1 || type > 4) {
    Message("ERROR: Bad type (must be LCDTYPE_[S1|S4|L1|L8]): %d\n", type);
    return nullptr;
  }
  return ic;
}

Fs_handle Create_bmp(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) Fs_mkdir(path.substr(0, slash).c_str());
  return Fs_open_create(path.c_str(), FS_O_WRONLY | FS_O_TRUNC | FS_O_BINARY);
}

// Reads a whole .bmp file into the console's work buffer and checks its size and the "BM" and
// image-size test. Answers the bytes read, or -1 with the message set (naming the file as shown).
int Read_bmp(const char* path, const char* shown, bool* opened) {
  *opened = false;
  const Fs_handle f = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
  if (f < 0) return -1;
  *opened = true;
  int len = 0;
  for (int n; len < BMP_READ_MAX && (n = Fs_read(f, Console_work_buffer + len, BMP_READ_MAX - len)) > 0;) len += n;
  Fs_close(f);
  if (len >= BMP_READ_MAX) {
    Message("ERROR: %s exceeds %d bytes\n", shown, BMP_READ_MAX - 1);
    return -1;
  }
  if (len < 58) {
    Message("ERROR: %s is too small to contain BMP info\n", shown);
    return -1;
  }
  const uint8_t* b = Console_work_buffer;
  const uint64_t image = Icon_get32(b + 34), offset = Icon_get32(b + 10);
  if (b[0] != 'B' || b[1] != 'M' || (image != 0 && image + offset != uint64_t(len))) {
    Message("ERROR: %s is NOT a valid Bitmap file\n", shown);
    return -1;
  }
  return len;
}

int32_t Bmp_width(const uint8_t* b) { return int32_t(Icon_get32(b + 18)); }
int32_t Bmp_height(const uint8_t* b) { return int32_t(Icon_get32(b + 22)); }
int Bmp_bits(const uint8_t* b) { return int(Icon_get16(b + 28)); }

// The rows an icon's 1-bit small bitmap row becomes in another type (1 or 2 copies).
int Convert_s1_row(const uint8_t* src, int bytes, int type, uint8_t* out) {
  switch (type) {
    case 1: std::memcpy(out, src, size_t(bytes)); return 1;
    case 2:
      for (int x = 0; x < bytes * 8; x += 2) {
        const int a = src[x / 8] & (0x80 >> (x % 8)) ? 12 : 13;
        const int b = src[(x + 1) / 8] & (0x80 >> ((x + 1) % 8)) ? 12 : 13;
        out[x / 2] = uint8_t(a << 4 | b);
      }
      return 1;
    case 3:
      for (int i = 0; i < bytes; ++i) {
        unsigned wide = 0;
        for (int k = 0; k < 8; ++k)
          if (src[i] & (0x80 >> k)) wide |= 0xC000u >> (2 * k);
        out[2 * i] = uint8_t(wide >> 8);
        out[2 * i + 1] = uint8_t(wide);
      }
      return 2;
    default:
      for (int x = 0; x < bytes * 8; ++x) out[2 * x] = out[2 * x + 1] = src[x / 8] & (0x80 >> (x % 8)) ? 12 : 0xFF;
      return 2;
  }
}

// Writes one icon as a .bmp of the given type; the source is its own bitmap of that type, or with
// from_s1 its 1-bit small bitmap converted to the type.
const char* Export_icon(unsigned code, int type, bool from_s1) {
  const Icon_rec* ic = Checked_icon(code, type);
  if (!ic) return message;
  const Bmp_type& t = bmp_types[type];
  const int width = ic->width * t.cell_w, height = ic->frames * ic->height * t.cell_h;
  const std::string name = Lower_name(code), path = Icon_file(code, type);
  const uint8_t* src = ic->bitmap[from_s1 ? ICON_S1 : type - 1];
  if (!src) {
    if (from_s1) return Message("ERROR: S1 Source Icon bitmap is not defined: s1_%s\n", name.c_str());
    return Message("ERROR: Source Icon bitmap is not defined: %c%d_%s\n", t.prefix, t.bits, name.c_str());
  }
  const Fs_handle f = Create_bmp(path);
  if (f < 0) return Message("ERROR: Could not create .bmp output file: %s\n", Data_file_shown(path.c_str()).c_str());
  const int size = Write_bmp_head(f, type, width, height);
  if (!from_s1) {
    const int row = ic->width * t.row_bytes;
    for (int y = height - 1; y >= 0; --y) Write_padded_row(f, src + size_t(y) * size_t(row), row);
  } else {
    const int row = ic->width;  // one byte a cell row of the 1-bit small bitmap
    const int rows = ic->frames * ic->height * 10;
    std::vector<uint8_t> out(size_t(row) * 16);
    for (int y = rows - 1; y >= 0; --y) {
      const int copies = Convert_s1_row(src + size_t(y) * size_t(row), row, type, out.data());
      for (int c = 0; c < copies; ++c) Write_padded_row(f, out.data(), ic->width * t.row_bytes);
    }
  }
  Fs_close(f);
  return Message("saved:%7d bytes; %3dw %3dh %2di  %s\n", size, width, height, int(ic->frames),
                 Data_file_shown(path.c_str()).c_str());
}

// Squared distance of two 0x00RRGGBB colours.
long Distance(uint32_t a, uint32_t b) {
  long d = 0;
  for (int s = 0; s < 24; s += 8) {
    const long c = long((a >> s) & 0xFF) - long((b >> s) & 0xFF);
    d += c * c;
  }
  return d;
}

// The colour of palette entry i of a read .bmp (black for an entry the file does not hold).
uint32_t Source_colour(const uint8_t* b, int len, unsigned i) {
  const uint64_t at = 14 + uint64_t(Icon_get32(b + 14)) + 4ull * i;
  unsigned count = Icon_get32(b + 46);
  if (count == 0) count = 1u << std::min(Bmp_bits(b), 8);
  if (i >= count || at + 3 > uint64_t(len)) return 0;
  return uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 1]) << 8 | b[at];
}

}  // namespace

int Nearest_palette_index(const uint32_t* entries, int count, uint32_t colour) {
  int best = 0;
  long best_d = -1;
  for (int i = 0; i < count; ++i) {
    const long d = Distance(entries[i], colour);
    if (d == 0) return i;
    if (best_d < 0 || d < best_d) best = i, best_d = d;
  }
  return best;
}

const char* Export_icon_other_bmp(uint16_t code, int type) { return Export_icon(code, type, false); }
const char* Export_icon_s1_bmp(uint16_t code, int type) { return Export_icon(code, type, true); }

const char* Convert_bmp_to_icon_data(Fs_handle out, uint16_t code, int type) {
  const Icon_rec* ic = Checked_icon(code, type);
  if (!ic) return message;
  const Bmp_type& t = bmp_types[type];
  const std::string name = Lower_name(code), path = Icon_file(code, type), shown = Data_file_shown(path.c_str());
  const int r = ic->width * t.row_bytes;
  if (5 * r > ICON_LINE_MAX)
    return Message("ERROR: %s scanline bytes (%d) exceed internal buffer size (%d)\n", shown.c_str(), 5 * r,
                   ICON_LINE_MAX);
  const int width = ic->width * t.cell_w, height = ic->frames * ic->height * t.cell_h;
  const int stride = (width * t.bits + 31) / 32 * 4, image = height * stride;
  bool opened = false;
  const int len = Read_bmp(path.c_str(), shown.c_str(), &opened);
  if (!opened) return Message("ERROR: Could not open source .bmp file: %s\n", shown.c_str());
  if (len < 0) return message;
  const uint8_t* b = Console_work_buffer;
  if (Bmp_bits(b) != t.bits) return Message("ERROR: %s is NOT a %d-bit color Bitmap\n", shown.c_str(), t.bits);
  if (Bmp_width(b) != width)
    return Message("ERROR: %s pixel width %d does not match Icon pixel width %d\n", shown.c_str(), Bmp_width(b), width);
  if (Bmp_height(b) != height)
    return Message("ERROR: %s pixel height %d does not match Icon pixel height %d\n", shown.c_str(), Bmp_height(b),
                   height);
  if (int(Icon_get32(b + 34)) != image)
    return Message("ERROR: %s image size %d does not match expected Icon size %d\n", shown.c_str(),
                   int(Icon_get32(b + 34)), image);
  // The image size matched and its sum with the pixel offset is the file's length, so every row
  // read below lies inside the bytes read.
  const uint8_t* pixels = b + Icon_get32(b + 10);
  std::string text;
  char head[200];
  std::snprintf(head, sizeof head, "const BYTE %c%d_%s[%d] = // 0x%04x w=%d h=%d count=%d\n{\n", t.prefix, t.bits,
                name.c_str(), height * r, ic->base, ic->width, ic->height, ic->frames);
  text += head;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + size_t(height - 1 - y) * size_t(stride);
    text += ' ';
    for (int i = 0; i < r; ++i) {
      char hex[8];
      std::snprintf(hex, sizeof hex, (y == height - 1 && i == r - 1) ? "0x%02x" : "0x%02x,", row[i]);
      text += hex;
    }
    text += '\n';
  }
  text += "};\n";
  Fs_write(out, text.data(), int(text.size()));
  return Message("saved:%7d bytes; %3dw %3dh %2di  %c%d_%s\n", height * r, width, height, int(ic->frames), t.prefix,
                 t.bits, name.c_str());
}

bool Bmp_to_amx_bmp(Console_reader& r) {
  static constexpr const char* SYNTAX = "Syntax:  BMP2BMP  dest  w  h  source(s)\n" BMP2BMP_HELP_LINES;
  std::string dest = Reader_next_token(r);
  int32_t w = 0, h = 0;
  const bool w_ok = Parse_decimal_text(Reader_next_token(r), w);
  const bool h_ok = Parse_decimal_text(Reader_next_token(r), h);
  std::vector<std::string> sources;
  for (std::string s; !(s = Reader_next_token(r)).empty();) sources.push_back(s);
  if (sources.size() > 16) {
    Session_printf("ERROR: Cannot specify more than 16 Win Source files\n");
    return false;
  }
  if (dest.empty() || !w_ok || !h_ok || w < 1 || h < 1 || w > 255 || h > 255 || sources.empty()) {
    Session_printf("%s", SYNTAX);
    return false;
  }
  size_t cut = dest.find_last_of("\\/");
  if (cut == std::string::npos) cut = dest.rfind(':');
  const size_t name_at = cut == std::string::npos ? 0 : cut + 1;
  for (size_t i = name_at; i < dest.size(); ++i) dest[i] = char(std::tolower((unsigned char)dest[i]));
  const std::string prefix = dest.substr(name_at, 2);
  int type = 0;
  for (int k = 1; k <= 4; ++k) {
    char p[3] = {bmp_types[k].prefix, char('0' + bmp_types[k].bits), 0};
    if (prefix == p) type = k;
  }
  if (!type) {
    Session_printf("ERROR: Bad dest .bmp fname prefix (must be s1|s4|l1|l8): %s\n", dest.c_str());
    return false;
  }
  const Bmp_type& t = bmp_types[type];
  const int out_w = w * t.cell_w, out_h = h * t.cell_h;
  const int out_row = Padded(w * t.row_bytes);
  // Every source must open before anything is written.
  for (size_t i = 0; i < sources.size(); ++i) {
    const Fs_handle f = Fs_open(sources[i].c_str(), FS_O_RDONLY | FS_O_BINARY);
    if (f < 0) {
      Session_printf("ERROR: Could not open .bmp input file %d: %s\n", int(i + 1), sources[i].c_str());
      return false;
    }
    Fs_close(f);
  }
  const Fs_handle out = Create_bmp(dest);
  if (out < 0) {
    Session_printf("ERROR: Could not create .bmp output file: %s\n", dest.c_str());
    return false;
  }
  const int n = int(sources.size());
  const int size = Write_bmp_head(out, type, out_w, n * out_h);
  const uint32_t* pal = nullptr;
  const int pal_n = Lcd_palette(t.model, &pal);
  std::vector<uint8_t> row(static_cast<size_t>(out_row));
  bool ok = true;
  for (int s = n - 1; s >= 0 && ok; --s) {
    const char* path = sources[size_t(s)].c_str();
    bool opened = false;
    const int len = Read_bmp(path, path, &opened);
    if (len < 0) {
      if (opened) Session_printf("%s", message);
      else Session_printf("ERROR: Could not open .bmp input file %d: %s\n", s + 1, path);
      ok = false;
      break;
    }
    const uint8_t* b = Console_work_buffer;
    const int32_t src_w = Bmp_width(b), src_h_signed = Bmp_height(b);
    const int64_t src_h = src_h_signed < 0 ? -int64_t(src_h_signed) : src_h_signed;
    const int64_t stride = (int64_t(src_w) * Bmp_bits(b) + 31) / 32 * 4;
    const uint64_t offset = Icon_get32(b + 10);
    if (Bmp_bits(b) != t.bits) {
      Session_printf("ERROR: %s is NOT a %d-bit color Bitmap\n", path, t.bits);
      ok = false;
    } else if (src_w < out_w) {
      Session_printf("ERROR: %s pixel width %d is less than output pixel width %d\n", path, int(src_w), out_w);
      ok = false;
    } else if (src_h < out_h) {
      Session_printf("ERROR: %s pixel height %d is less than output pixel height %d\n", path, int(src_h), out_h);
      ok = false;
    } else if (offset + uint64_t(src_h) * uint64_t(stride) > uint64_t(len)) {
      // The rows the header promises must lie inside the file (an image size of 0 is not checked
      // by the "BM" test).
      Session_printf("ERROR: %s is NOT a valid Bitmap file\n", path);
      ok = false;
    }
    if (!ok) break;
    for (int y = out_h - 1; y >= 0; --y) {  // y counts from the top of the source
      const int64_t stored = src_h_signed < 0 ? y : src_h - 1 - y;
      std::memcpy(row.data(), b + offset + uint64_t(stored) * uint64_t(stride), size_t(out_row));
      if (type == 2) {
        for (int x = 0; x < out_row * 2; ++x) {
          uint8_t& byte = row[size_t(x / 2)];
          const int px = x & 1 ? byte & 0x0F : byte >> 4;
          if (px == 13) continue;
          const int idx = Nearest_palette_index(pal, pal_n, Source_colour(b, len, unsigned(px)));
          byte = x & 1 ? uint8_t((byte & 0xF0) | idx) : uint8_t((byte & 0x0F) | idx << 4);
        }
      } else if (type == 4) {
        for (uint8_t& px : row)
          if (px != 0xFF) px = uint8_t(Nearest_palette_index(pal, std::min(pal_n, 248), Source_colour(b, len, px)));
      }
      Fs_write(out, row.data(), out_row);
    }
  }
  Fs_close(out);
  if (!ok) {
    Fs_unlink(dest.c_str());
    return false;
  }
  Session_printf("saved:%7d bytes; %3dw %3dh %2di  %s\n", size, out_w, n * out_h, n, dest.c_str());
  return true;
}

// ---- Console words ------------------------------------------------------------------------------
namespace {
constexpr const char* ICON_SOURCE = "/mmi/icodata.h";
constexpr const char* ICON_BACKUP = "/mmi/icodata.bkp";
constexpr const char* ICON_MARKER = "**** Generated by Bmp2Icodata ";
constexpr int ICON_HEAD_MAX = 5000;

// ICON2BMP and S1ICON2BMP: "[s1|s4|l1|l8]_name" chooses the type and the icon ICO_NAME.
bool Icon_export_word(Console_reader& r, bool from_s1) {
  std::string name = Reader_next_token(r);
  if (name.empty()) {
    Session_printf("Syntax:  %s  iconname\n         iconname must be of form [s1|s4|l1|l8]_[icon]\n", Command_word);
    return false;
  }
  for (char& c : name) c = char(std::tolower((unsigned char)c));
  int type = 0;
  for (int k = 1; k <= 4; ++k)
    if (name.size() >= 2 && name[0] == bmp_types[k].prefix && name[1] == char('0' + bmp_types[k].bits)) type = k;
  if (!type) {
    Session_printf("ERROR: Bad iconname prefix (must be s1|s4|l1|l8): %s\n", name.c_str());
    return false;
  }
  std::string code_name = "ICO_" + Upper(name.size() > 3 ? name.substr(3) : "");
  const uint16_t code = Find_mmi_code(code_name.c_str());
  if (!code) {
    Session_printf("Invalid iconname (%s is not a valid Icon)\n", code_name.c_str());
    return false;
  }
  const char* text = from_s1 ? Export_icon_s1_bmp(code, type) : Export_icon_other_bmp(code, type);
  Session_printf("%s", text);
  return std::strncmp(text, "ERROR:", 6) != 0;
}
}  // namespace

bool Cmd_icon2bmp(Console_reader& r) { return Icon_export_word(r, false); }
bool Cmd_s1icon2bmp(Console_reader& r) { return Icon_export_word(r, true); }
bool Cmd_bmp2bmp(Console_reader& r) { return Bmp_to_amx_bmp(r); }

bool Cmd_bmp2icodata(Console_reader&) {
  static char head[ICON_HEAD_MAX + 1];
  const std::string source = Data_file_shown(ICON_SOURCE), backup = Data_file_shown(ICON_BACKUP);
  int len = 0;
  Fs_handle f = Fs_open(ICON_SOURCE, FS_O_RDONLY);
  if (f < 0) {
    Session_printf("ERROR: Could not open original file to get PVCS header: %s\n", source.c_str());
    return false;
  }
  for (int n; len < ICON_HEAD_MAX && (n = Fs_read(f, head + len, ICON_HEAD_MAX - len)) > 0;) len += n;
  Fs_close(f);
  head[len] = 0;
  const char* marker = std::strstr(head, ICON_MARKER);
  if (!marker) {
    Session_printf("ERROR: Could not find '%s' marker in original %s\n", ICON_MARKER, source.c_str());
    return false;
  }
  const std::string header(head, size_t(marker - head));
  if (Fs_file_mode(ICON_BACKUP)) Fs_unlink(ICON_BACKUP);
  if (Fs_rename(ICON_SOURCE, ICON_BACKUP) != 0) {
    Session_printf("ERROR: Could not backup %s as %s\n", source.c_str(), backup.c_str());
    return false;
  }
  f = Fs_open_create(ICON_SOURCE, FS_O_WRONLY | FS_O_TRUNC);
  if (f < 0) {
    Session_printf("ERROR: Could not create new output file: %s\n", source.c_str());
    return false;
  }
  char first[ICON_HEAD_MAX + 200];
  const int n = std::snprintf(first, sizeof first, "%s%s%s%s\n", header.c_str(), ICON_MARKER, "1.0 ",
                              "*********************************************/\n");
  Fs_write(f, first, std::min(n, int(sizeof first) - 1));
  bool ok = true;
  for (unsigned code = ICON_FIRST; code <= unsigned(ICON_LAST) && ok; ++code) {
    const Icon_rec* ic = Get_icon_record(code);
    for (int type = 1; ic && type <= 4 && ok; ++type) {
      if (!ic->bitmap[type - 1]) continue;
      const char* text = Convert_bmp_to_icon_data(f, uint16_t(code), type);
      Session_printf("%s", text);
      ok = std::strncmp(text, "ERROR:", 6) != 0;
    }
  }
  Fs_close(f);
  if (ok) Session_printf("%s was built successfully\n", source.c_str());
  else Session_printf("ERROR: %s was only partially built\n", source.c_str());
  return ok;
}
