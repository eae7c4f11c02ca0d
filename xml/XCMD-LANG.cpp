// Language actions: set_din_lang switches the controller's display language, write_language
// stores a translation file of the web pages in the web folder, in one request or assembled from
// numbered sections.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "port/PORT-PROFILE.h"
#include "xml/XML-SYS.h"
#include "xml/XML.h"

namespace {
const uint16_t lang_slots[] = {7, Kw::acct, Kw::auth, Kw::index, Kw::lang, Kw::page, Kw::total, Kw::langsection};

// Translation files by language index 0..14 (index 100..114: the same code with "rmt.xml").
struct Lang_file {
  const char* code;
  const char* name;
};
constexpr Lang_file lang_files[15] = {
    {"eng", "english"}, {"spa", "spanish"},   {"por", "portuguese"}, {"ger", "german"},  {"chi", "chinese"},
    {"dut", "dutch"},   {"fre", "french"},    {"ita", "italian"},    {"rus", "russian"}, {"esp", "espanol"},
    {"prt", "portugues"}, {"cze", "czech"}, {"hun", "hungarian"},    {"pol", "polish"},  {"tur", "turkish"},
};
constexpr uint8_t Utf8_signature[3] = {0xEF, 0xBB, 0xBF};

// The assembly buffer of a sectioned upload: from its first section to its last.
constexpr int Assembly_size = 61440;
char* assembly = nullptr;
int assembly_len = 0;

void release_assembly() {
  if (assembly) Free_32(2, assembly);
  assembly = nullptr;
  assembly_len = 0;
}

// Appends text; false (nothing appended) when it does not fit the buffer.
bool lang_append(const char* text, size_t n) {
  if (!assembly || n >= size_t(Assembly_size - assembly_len)) return false;
  std::memcpy(assembly + assembly_len, text, n);
  assembly_len += int(n);
  assembly[assembly_len] = 0;
  return true;
}
bool lang_append(const char* text) { return lang_append(text, std::strlen(text)); }

uint32_t controller_now() {
  Clock_rec now{};
  Win_read_clock(&now);
  return Clock_to_secs(&now);
}

bool add_result(Xml_node* root, bool ok, long index) {
  return Xml_add_children(root, 2, "operation", 2, ok ? "Success" : "Fail", "index", 0, int(index)) != nullptr;
}

// The entry children t<number> of a section with their numbers in [lo, hi), in number order; each
// number once (its first child). Bounded by the children, whatever the range.
struct Entry {
  long number;
  Xml_node* node;
};
int section_entries(Xml_node* root, long lo, long hi, Entry* out, int max) {
  int n = 0;
  for (Xml_node* c = root->child; c && n < max; c = c->ordered) {
    const char* name = c->name;
    if (!name || name[0] != 't' || name[1] < '0' || name[1] > '9') continue;
    int32_t k;
    if (!Xval_parse_int(name + 1, &k) || k < lo || k >= hi) continue;
    bool seen = false;
    for (int i = 0; i < n && !seen; i++) seen = out[i].number == k;
    if (!seen) out[n++] = {k, c};
  }
  std::sort(out, out + n, [](const Entry& a, const Entry& b) { return a.number < b.number; });
  return n;
}
}  // namespace

// The display styles of the shell (0 desktop drawing, 1, 2 and 4 the bitmap panels) all show every
// language's phrases, so the language switch acts for each of them.
bool Display_style_has_languages(int style) { return style == 0 || style == 1 || style == 2 || style == 4; }

int set_din_lang(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, lang_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_supervisor(slots)) return 0;
  const long index = Xml_slot_long(slots, Kw::index);
  const int style = Profile_get_int("VQA82.INI", "Win 74", "LCDstyle", 0);
  if (!Display_style_has_languages(style) || index < 0 || index > 14 || Check_language(int(index)) != index) {
    Xml_status = 3;
    return 0;
  }
  sram[HDR_LANGUAGE] = uint8_t(index);
  // The request runs in its reply language; the display language it gives back at its end is this.
  Xml_saved_language = int32_t(index);
  Xsys_set_display_language(int(index));
  Load_used_device_slots();
  return 1;
}

int write_language(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, lang_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_request_user(root, slots, XML_USER_CODE, XML_ROW_SUPERVISOR)) return 0;
  const long index = Xml_slot_long(slots, Kw::index);
  if (!((index >= 0 && index <= 14) || (index >= 100 && index <= 114))) {
    Xml_status = 11;
    return 0;
  }
  const Lang_file& lf = lang_files[index % 100];
  char file[16];
  std::snprintf(file, sizeof file, "%s%s", lf.code, index >= 100 ? "rmt.xml" : ".xml");

  if (!Xml_slot_set(slots, Kw::langsection)) {
    Xml_node* lang = Xml_find_child(root, lf.name);
    if (!lang) return 0;
    char* text = Xml_to_string(lang);
    if (!text) {
      Xml_status = 7;
      return 0;
    }
    int w = Web_write_file(file, Utf8_signature, 3, text, int(std::strlen(text)), controller_now());
    Xml_free(text);
    return add_result(root, w >= 0, index);
  }

  const long section = Xml_slot_long(slots, Kw::langsection), total = Xml_slot_long(slots, Kw::total),
             page = Xml_slot_long(slots, Kw::page);
  if (total != 0 && section == 0) {
    if (!assembly) assembly = static_cast<char*>(Malloc_32(2, Assembly_size));
    if (!assembly) {
      Xml_status = 7;
      return 0;
    }
    assembly_len = 0;
    assembly[0] = 0;
    char head[128];
    std::snprintf(head, sizeof head, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<%s>\n<lang>\n", lf.name);
    lang_append(head);
  }
  if (!assembly) return 0;
  // A text that would not fit the buffer drops the whole upload: the file is never written cut.
  bool fits = true;
  if (page > 0 && section >= 0) {
    const long lo = section * page, hi = std::min(total * page, (section + 1) * page);
    static Entry entries[Assembly_size / 12];
    const int n = section_entries(root, lo, hi, entries, Assembly_size / 12);
    // The text goes out escaped, so a quotation mark or ampersand in it keeps the file well formed.
    char* enc = nullptr;
    size_t elen = 0, emax = 0;
    for (int i = 0; i < n && fits; i++) {
      const char* s = Xml_get_attr(entries[i].node, "s");
      if (!s) continue;
      elen = 0;
      if (!Xml_amp_encode(s, size_t(-1), &enc, &elen, &emax, true)) {
        Xml_status = 7;
        release_assembly();
        return 0;
      }
      char name[24];
      std::snprintf(name, sizeof name, "t%ld", entries[i].number);
      fits = lang_append("<") && lang_append(name) && lang_append(" s=\"") && lang_append(enc, elen) &&
             lang_append("\"/>\n");
    }
    if (enc) Xml_free(enc);
  }
  if (!fits) {
    release_assembly();
    return add_result(root, false, index);
  }
  bool ok = true;
  if (section == total - 1) {
    char tail[64];
    std::snprintf(tail, sizeof tail, "</lang>\n</%s>", lf.name);
    ok = lang_append(tail) && Web_write_file(file, Utf8_signature, 3, assembly, assembly_len, controller_now()) >= 0;
    release_assembly();
  }
  return add_result(root, ok, index);
}
