// The firmware image loader: an image received in chunks, as raw binary or as Motorola S-records,
// into a load buffer behind a header with the image's parts and their checksums.
#include <cstdio>
#include <cstring>

#include "kernel/KERN-NOTICE.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"

// Collects a firmware image into the caller's buffer and completes the header in front of it.
// Image_load_begin takes the buffer, Image_load_chunk adds each piece, and Image_load_finish fills
// in lengths and checksums and lets go of the buffer, in that order. They share image_loader, so
// one load runs at a time. The first chunk decides between raw binary, copied from the buffer's
// start, and S-records, which are gathered into lines, decoded in place and stored where their
// addresses say.
Image_loader image_loader;

namespace {
constexpr uint32_t kAppImage = 0xA774EADE, kBootImage = 0xB004EADE, kDataImage = 0xDE11655C, kFaca = 0xFACA1255;

uint32_t Limit_of(uint32_t type) {
  switch (type) {
    case 1: case kAppImage: return 0x400000;
    case 2: return 0x11F0000;
    case 3: return 0xFFF14;
    case kBootImage: return 0x80000;
    case kDataImage: return 0x800000;
    case kFaca: return 0xA00000;
    default: return 0x800000;
  }
}
// These types have a 32-byte header that can describe two parts; type 3 and kBootImage have 20
// bytes, kDataImage 24.
bool Wide_header(uint32_t type) { return type == 1 || type == 2 || type == kAppImage; }
// Words are in the processor's own byte order; memcpy lets the buffer start at any address.
uint32_t Image_get32(const uint8_t* h, int word) {
  uint32_t v;
  std::memcpy(&v, h + 4 * word, 4);
  return v;
}
void Set32(uint8_t* h, int word, uint32_t v) { std::memcpy(h + 4 * word, &v, 4); }

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void Fail_text(const char* text) {
  Debug_printf("%s", text);
  Show_status_phrase(FPH_Upload_failed);
}
}  // namespace

// Checks one text line and replaces it with the binary record. S1050000ABCD82 has 14 characters,
// so its count must be 14 / 2 - 2 = 5: two address bytes, two data bytes and the checksum. An
// error gives a negative code and leaves the text as it was.
int Srec_decode(char* rec, int length) {
  int s = 0;
  while (s < length && rec[s] != 'S') ++s;
  if (s >= length) return -10003;
  const char* t = rec + s;
  int n = length - s;
  if (n % 2) return -10001;
  if (n < 10) return -10002;
  auto byte_at = [&](int i) {
    int hi = Hex(t[i]), lo = Hex(t[i + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
  };
  int count = byte_at(2);
  if (count < 0) return -10006;
  if (count != n / 2 - 2) return -10004;
  char type = t[1];
  int abytes;
  switch (type) {
    case '0': case '1': case '5': case '9': abytes = 2; break;
    case '2': case '8': abytes = 3; break;
    case '3': case '7': abytes = 4; break;
    default: return -10005;
  }
  int dlen = count - abytes - 1;
  if (dlen < 0) return -10006;
  uint32_t sum = uint32_t(count);
  uint32_t addr = 0;
  // Gathered aside because the result overwrites the text it is read from. The count is one byte,
  // so at most 255 - 2 - 1 = 252 data bytes arrive.
  uint8_t data[256];
  for (int i = 0; i < abytes; ++i) {
    int b = byte_at(4 + 2 * i);
    if (b < 0) return -10006;
    addr = addr << 8 | uint32_t(b);
    sum += uint32_t(b);
  }
  for (int i = 0; i < dlen; ++i) {
    int b = byte_at(4 + 2 * abytes + 2 * i);
    if (b < 0) return -10006;
    data[i] = uint8_t(b);
    sum += uint32_t(b);
  }
  int ck = byte_at(4 + 2 * (abytes + dlen));
  // Count, address, data and checksum must add up to FF in the low byte: 05 + AB + CD is 17D, and
  // 7D + 82 is FF.
  if (ck < 0 || ((sum + uint32_t(ck)) & 0xFF) != 0xFF) return -10006;
  // The decoded record replaces the text: type, data length, address, data.
  Srec_record r;
  r.type = uint16_t(type);
  r.length = uint16_t(dlen);
  r.address = addr;
  std::memcpy(rec, &r, sizeof r);
  std::memcpy(rec + sizeof r, data, size_t(dlen));
  return 0;
}

// Returns 0 while another load holds its buffer, and for a null header. The buffer is not cleared:
// S-record loading takes zero in header words 3 and 5 as not yet set, so the caller must supply
// them as zero.
int Image_load_begin(uint32_t type, uint8_t* header, uint32_t size_limit) {
  Image_loader& L = image_loader;
  if (L.header) return 0;
  L = Image_loader{};
  L.type = type;
  L.limit = size_limit ? size_limit : Limit_of(type);
  L.header = header;
  return header ? 1 : 0;
}

// Returns 1 for a record that was handled, 0 for a type that is neither data nor end, and -1 after
// an error.
int Srec_load_record(int line, const char* decoded) {
  Image_loader& L = image_loader;
  Srec_record r;
  std::memcpy(&r, decoded, sizeof r);
  const uint8_t* data = reinterpret_cast<const uint8_t*>(decoded) + sizeof r;
  char text[96];
  if (r.type == '7' || r.type == '8' || r.type == '9') {
    if (!L.data_seen) {
      Fail_text("SREC ERROR: no data records\n");
      return -1;
    }
    L.end_seen = 1;
    return 1;
  }
  if (r.type != '1' && r.type != '2' && r.type != '3') return 0;
  (void)line;
  uint8_t* h = L.header;
  if (Wide_header(L.type)) {
    if (!L.data_seen) {
      if (r.address < 0x10000) {
        std::snprintf(text, sizeof text, "SREC: Bad address (%08X)\n", r.address);
        Fail_text(text);
        return -1;
      }
      Set32(h, 2, r.address);
      L.write = h + 32;
      // Added to a record's address, this gives its place in the buffer: the first address lands
      // at 32, just behind the header.
      L.offset = int64_t(h + 32 - h) - int64_t(r.address);
      L.expected = r.address;
      // The limit covers the data alone, so the buffer needs 32 bytes more.
      L.end = h + 32 + L.limit;
      L.data_seen = 1;
    }
    if (r.address > L.expected + 9999 && Image_get32(h, 5) == 0 &&
        (r.address == 0x310000 || r.address == 0x410000 || r.address == 0x510000 || r.address == 0x610000)) {
      // A far jump to one of four addresses opens the second part, once. Lowering offset by the
      // gap puts it directly behind the first: after a first part from 0x10000 up to 0x20000, a
      // record at 0x310000 lowers offset by 0x2F0000 and lands at 32 + 0x10000.
      Set32(h, 3, uint32_t(L.write - (h + 32)));
      Set32(h, 5, r.address);
      L.offset -= int64_t(r.address) - int64_t(L.expected);
      L.expected = r.address;
    }
    if (r.address < L.expected) {
      if (L.type == 1 && Image_get32(h, 5) == 0 && r.address == Image_get32(h, 2)) {
        if (Image_get32(h, 3) == 0) Set32(h, 3, uint32_t(L.write - (h + 32)));
        L.ignore_rest = 1;
        return 1;
      }
      std::snprintf(text, sizeof text, "SREC: Bad sequence (%08x,%08X)\n", r.address, L.expected);
      Fail_text(text);
      return -1;
    }
    if (L.ignore_rest) return 1;
  } else if (!L.data_seen) {
    Set32(h, 2, r.address);
    L.write = h + 20;
    L.offset = 20 - int64_t(r.address);
    L.end = h + 20 + L.limit;
    L.data_seen = 1;
  }
  int64_t at = int64_t(r.address) + L.offset;
  // The 20-byte header types have no order check above, so their lower bound is the write
  // position: a record may leave a gap but not go back.
  const int64_t first = Wide_header(L.type) ? 32 : int64_t(L.write - h);
  if (at < first || at + r.length > int64_t(L.end - h)) {
    std::snprintf(text, sizeof text, "SREC: Bad addr,len (%08X,%08X)\n", r.address, uint32_t(r.length));
    Fail_text(text);
    return -1;
  }
  uint8_t* dst = h + at;
  std::memcpy(dst, data, r.length);
  if (dst + r.length > L.write) L.write = dst + r.length;
  L.expected = r.address + r.length;
  return 1;
}

int Image_load_chunk(const uint8_t* bytes, int count) {
  Image_loader& L = image_loader;
  if (!bytes) {
    L.line_len = 0;
    return 0;
  }
  if (!L.header || count <= 0) return 0;
  if (L.chunks++ == 0) {
    bool srec_type = L.type == 1 || L.type == 2 || L.type == 3 || L.type == kAppImage || L.type == kBootImage;
    // Only the first chunk is examined, so S003 must lie whole within it.
    if (srec_type && count >= 4 && std::memcmp(bytes, "S003", 4) == 0) {
      L.srec = 1;
    } else {
      if (L.type == 1 || L.type == 2) L.type = kAppImage;
      else if (L.type == 3) L.type = kBootImage;
    }
    if (!L.srec) {
      // A raw image brings its own header bytes, so writing starts at the buffer's first byte and
      // the limit includes them.
      L.write = L.header;
      L.end = L.header + L.limit;
    }
  }
  if (!L.srec) {
    if (L.write + count > L.end) {
      char text[80];
      std::snprintf(text, sizeof text, "LOAD: Bad addr,len (%08X,%08X)", unsigned(L.write - L.header), unsigned(count));
      Debug_printf("%s\n", text);
      return 0;
    }
    std::memcpy(L.write, bytes, size_t(count));
    L.write += count;
    L.received += uint32_t(count);
    return 0;
  }
  // L.line keeps an unfinished line between chunks. With CR LF the second character meets an empty
  // line and is skipped. A last line is decoded only once its line end arrives.
  for (int i = 0; i < count; ++i) {
    char c = char(bytes[i]);
    if (c == '\r' || c == '\n') {
      if (L.line_len == 0) continue;
      ++L.lines;
      char text[64];
      int rc = Srec_decode(L.line, L.line_len);
      L.line_len = 0;
      if (rc != 0) {
        std::snprintf(text, sizeof text, "ERROR decoding S-rec %d", L.lines);
        Debug_printf("%s\n", text);
        return 0;
      }
      if (Srec_load_record(L.lines, L.line) < 0) return 0;
      if (L.end_seen) return 0;
      continue;
    }
    if (L.line_len == 0 && c != 'S') continue;
    if (L.line_len >= int(sizeof L.line) - 1) {
      char text[64];
      std::snprintf(text, sizeof text, "ERROR, S-rec %d too long", L.lines + 1);
      Debug_printf("%s\n", text);
      L.line_len = 0;
      return 0;
    }
    L.line[L.line_len++] = c;
  }
  return 0;
}

// Completes the header if success is set, and in either case gives up the buffer so that a new
// load can begin.
int Image_load_finish(int success) {
  Image_loader& L = image_loader;
  uint8_t* h = L.header;
  if (success && h) {
    uint8_t* end = L.write ? L.write : h;
    if (Wide_header(L.type)) {
      Set32(h, 0, L.type);
      Set32(h, 1, 32);
      // Word 3, the first part's length, is already set if a second part began. Word 6 takes the
      // rest: 0x500 bytes with a first part of 0x300 leave 0x200.
      if (Image_get32(h, 3) == 0 && end > h + 32) Set32(h, 3, uint32_t(end - (h + 32)));
      if (Image_get32(h, 5) != 0) Set32(h, 6, uint32_t(end - (h + 32)) - Image_get32(h, 3));
      if (L.type != 2) {
        // The sums use the lengths set just above, so they come after them.
        Set32(h, 4, Sum_bytes(h + 32, Image_get32(h, 3)));
        Set32(h, 7, Image_get32(h, 5) ? Sum_bytes(h + 32 + Image_get32(h, 3), Image_get32(h, 6)) : 0);
      }
    } else if (L.type == 3 || L.type == kBootImage) {
      Set32(h, 0, L.type);
      Set32(h, 1, 20);
      // With nothing received, end equals h and the length is 0.
      uint32_t len = end > h + 20 ? uint32_t(end - h - 20) : 0;
      Set32(h, 3, len);
      Set32(h, 4, Sum_bytes(h + 20, len));
    } else if (L.type == kDataImage) {
      Set32(h, 1, 24);
      uint32_t len = Image_get32(h, 2);
      if (len > L.limit) len = L.limit;  // the sender's length never reaches past the buffer
      Set32(h, 3, Sum_bytes(h + 24, len));
    } else {
      char text[48];
      std::snprintf(text, sizeof text, "ERR Unknwn Img Type 0x%x:", unsigned(L.type));
      Show_status_text(text);
      Debug_printf("ERROR, Unknown Image Type 0x%x:\n", unsigned(L.type));
      Debug_printf("Valid Image Types (0x):\n");
      Debug_printf("  %x  %x  %x\n", 0xa774eadeu, 0xb004eadeu, 0xde11655cu);
    }
  }
  L.header = nullptr;
  return success;
}
