// Phrase table: loading from the language archive, the start-up step, and the lookups by phrase
// number, option list and display-code name.
#include "kernel/KERN-SCREEN.h"
#include "kernel/icodata.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-DATA.h"
#include "port/PORT.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

// Unpacks one phrase file per language from a zip archive in memory and points the slots of
// phrase_table straight at the texts inside static buffers. The build also fills the name pointers
// of the display codes and the glyph map, and runs once, either from the start-up step or from the
// first lookup that finds it undone. Lookups by number, option list or name then read these shared
// tables and fall back to a default text, a null pointer, 0 or -1 on bad input.
const char* phrase_table[LANG_COUNT][PHRASE_COUNT];
char text_update_area[TEXT_UPDATE_AREA];
char* text_update_free = text_update_area;
char* text_update_start = text_update_area;
// The highest valid index is 0xFFFE, which is why the writers below test against 0xFFFF.
uint16_t mmicode_map[0xFFFF];

namespace {

// Phrase file buffers; one byte more than the capacity stays 0 so that every text read from a
// buffer ends inside it, whatever the file holds.
char eng_buffer[PHRASE_ENG_BUFFER + 1];
char lang_buffers[LANG_COUNT - 1][PHRASE_LANG_BUFFER + 1];

const char* mmi_names[MMI_CODE_COUNT];
char screen_names[SCREEN_LAST - SCREEN_FIRST + 1][12];

Mem_file lng_zip_record;
std::once_flag tables_once;
std::atomic<bool> tables_ready{false};
std::atomic<bool> phrases_loaded{false};

const char question[] = "?";

struct Code_range {
  char prefix[4];
  uint16_t first, last;
};
// Display code ranges and the prefixes of their names; Find_mmi_code never finds code 0.
constexpr Code_range code_ranges[] = {
    {"FPH", 1, 3987},     {"MPH", 3988, 4311},  {"LIS", 4312, 4637},  {"VIF", 4638, 5928},
    {"GEF", 5929, 6532},  {"PUF", 6533, 6989},  {"ICO", 6990, 7091},  {"SCN", 7092, 7846},
    {"ARF", 7847, 7997},  {"ENF", 7998, 8324},  {"KEF", 8325, 8373},  {"EXF", 8374, 8398},
};

const Code_range* Range_of_code(unsigned code) {
  for (const Code_range& r : code_ranges)
    if (code >= r.first && code <= r.last) return &r;
  return nullptr;
}

// Glyph entries hold a record number while icon entries hold a display code. The icons are written
// last and so win where positions overlap.
void Build_glyph_index() {
  // Most of the map stays zero: only the pages written before are cleared, the rest take no memory.
  Port_zero_memory(mmicode_map, sizeof mmicode_map);
  for (int s = 0; s < 3; ++s)
    for (int n = 0; n < GLYPH1_COUNT; ++n)
      if (Mmi_glyph_records[n].set_mask >> s & 1) mmicode_map[s * 256 + Mmi_glyph_records[n].code] = static_cast<uint16_t>(n);
  for (int n = 0; n < GLYPH2_COUNT; ++n) {
    // Lead 0x81 with trail 0x40 gives 0x8140.
    unsigned key = Mmi_glyph2_records[n].lead * 256u + Mmi_glyph2_records[n].trail;
    if (key < 0xFFFF) mmicode_map[key] = static_cast<uint16_t>(n);
  }
  for (unsigned code = ICON_FIRST; code <= ICON_LAST; ++code) {
    const Icon_rec* icon = Get_icon_record(code);
    if (!icon) continue;
    // An icon with several frames takes one position per frame: base 0xE000 with 3 frames fills
    // 0xE000 to 0xE002, all with the same code.
    for (unsigned k = icon->base; k < icon->base + icon->frames && k < 0xFFFF; ++k) mmicode_map[k] = static_cast<uint16_t>(code);
  }
}

// Points the name slots of codes first.. at the NUL-separated names of a block, in code order.
const char* Fill_names(const char* block, unsigned first, unsigned last) {
  for (unsigned code = first; code <= last; ++code) {
    mmi_names[code] = block;
    block += strlen(block) + 1;
  }
  // The position behind the last name lets the caller go on in the same block after a gap in the
  // codes.
  return block;
}

void Build_code_names() {
  Fill_names(Mmi_phrase_name_block, 0, PHRASE_COUNT - 1);
  Fill_names(Mmi_list_name_block, LIST_FIRST, LIST_LAST);
  // The function block leaves out the screens, so its second run starts where the first one
  // stopped.
  const char* p = Fill_names(Mmi_function_name_block, 4638, SCREEN_FIRST - 1);
  Fill_names(p, SCREEN_LAST + 1, MMI_CODE_COUNT - 1);
  // Group 3, number 45 becomes "03_0045"; a code without a record gets an empty name, so its slot
  // is still not null.
  for (unsigned code = SCREEN_FIRST; code <= SCREEN_LAST; ++code) {
    char* name = screen_names[code - SCREEN_FIRST];
    const Screen_record* rec = Get_screen_record(code);
    if (rec)
      snprintf(name, sizeof screen_names[0], "%02d_%04d", rec->group % 100, rec->number % 10000);
    else
      name[0] = 0;
    mmi_names[code] = name;
  }
}

// Runs inside call_once while tables_ready is still false. Nothing called from here may reach
// Ensure_phrase_tables, because entering the same call_once again would deadlock.
void Build_tables() {
  Build_glyph_index();
  Load_phrases();
  Build_code_names();
  text_update_start = text_update_free;
  // Must stay last: the release store makes all the writes above visible to a thread that reads
  // true in Ensure_phrase_tables.
  tables_ready.store(true, std::memory_order_release);
}

// The reported capacity leaves out the extra zero byte. The language is not checked here and must
// be below LANG_COUNT.
char* Phrase_buffer(int lang, int* capacity) {
  if (lang == 0) {
    *capacity = PHRASE_ENG_BUFFER;
    return eng_buffer;
  }
  *capacity = PHRASE_LANG_BUFFER;
  return lang_buffers[lang - 1];
}

}  // namespace

// ---- Loading ---------------------------------------------------------------------------------

int Open_lng_file(Mem_file* archive, char* buffer, int lang, int capacity) {
  if (!archive || !buffer || capacity <= 0) return 0;
  char member[16];
  snprintf(member, sizeof member, "%s.lng", lang_info[Check_language(lang)].file_code);
  Mem_file dest;
  memset(&dest, 0, sizeof dest);
  // The caller's buffer becomes an empty memory file, so the member is unpacked into it without a
  // further copy.
  Mem_file_init(&dest, "&:", buffer, 0, capacity, 0);
  int files = 0;
  int result = Unzip_files(archive, member, &dest, 0, nullptr, &files, 1);
  if (result != ZIP_OK || files != 1) return 0;
  return dest.length;
}

int Open_lng_file(char* buffer, int lang, int capacity) {
  Mem_file* archive = Fs_find_mem_file("&:lng.zip");
  // Covers the case where Load_phrases could not register the archive and holds it only in this
  // record.
  if (!archive) archive = &lng_zip_record;
  return Open_lng_file(archive, buffer, lang, capacity);
}

void Load_phrase_files(Mem_file* archive) {
  // Every phrase pointer is set again from the archive below, so no text of an earlier text
  // update is referenced any more: its room is free for the next update.
  text_update_free = text_update_area;
  // Bytes of each buffer an earlier load may have written. The buffers start zero-filled by the
  // system; clearing only what a load wrote keeps the untouched rest from costing memory.
  static int written[LANG_COUNT];
  // English has to come first, since the other languages borrow its slots for empty or missing
  // texts.
  for (int lang = 0; lang < LANG_COUNT; ++lang) {
    int capacity = 0;
    char* buf = Phrase_buffer(lang, &capacity);
    memset(buf, 0, static_cast<size_t>(written[lang]));
    const int length = Open_lng_file(archive, buf, lang, capacity);
    // After a failure the whole buffer, including its closing zero byte, is cleared before the
    // next load. Parsing still goes on: zero bytes read as empty records, so the slots get their
    // fallback texts.
    written[lang] = length > 0 ? length : capacity + 1;   // a failed unzip may have written anywhere
    // Skip the header record.
    const char* end = buf + capacity;
    const char* pos = static_cast<const char*>(memchr(buf, 0, capacity));
    pos = pos ? pos + 1 : end;
    int j = 0;
    for (; j < PHRASE_COUNT; ++j) {
      // A text that runs up to the closing zero byte leaves pos at end + 1, hence the test with >=
      // and not ==.
      if (pos >= end) {
        Debug_printf("Error building %s phrases; died at Phrase ID %d", lang_info[lang].short_name, j);
        break;
      }
      if (*pos)
        phrase_table[lang][j] = pos;
      else
        phrase_table[lang][j] = lang == 0 ? question : phrase_table[0][j];
      pos += strlen(pos) + 1;
      // The mark has no NUL of its own. In the bytes OK, NUL, |8Cancel, NUL, skipping two
      // characters lands on the C of the next phrase.
      if (lang == 0 && pos < end && *pos == '|') pos += 2;  // width mark
      if (pos < end && *pos == '`') {                         // comment record
        const char* nul = static_cast<const char*>(memchr(pos, 0, end - pos));
        pos = nul ? nul + 1 : end;
      }
    }
    // Records carry no number, so one missing record shifts all later ones. A short file of
    // another language is therefore dropped whole for English, while English keeps what it has and
    // fills the rest with "?".
    if (j < PHRASE_COUNT) {
      if (lang == 0) {
        for (; j < PHRASE_COUNT; ++j) phrase_table[0][j] = question;
      } else {
        for (j = 0; j < PHRASE_COUNT; ++j) phrase_table[lang][j] = phrase_table[0][j];
      }
    }
  }
  phrases_loaded.store(true, std::memory_order_release);
}

// An archive already registered under this name takes precedence over the one built into the
// program.
void Load_phrases() {
  Mem_file* archive = Fs_find_mem_file("&:lng.zip");
  if (!archive) {
    archive = Fs_register_mem_bytes(&lng_zip_record, "&:lng.zip", Lng_zip_bytes, Lng_zip_size);
    if (!archive) {  // registration table full: use the record directly
      memset(&lng_zip_record, 0, sizeof lng_zip_record);
      // The cast only satisfies the parameter type; the bytes are constant, so nothing may write
      // through this record.
      Mem_file_init(&lng_zip_record, "&:lng.zip", const_cast<uint8_t*>(Lng_zip_bytes), Lng_zip_size, Lng_zip_size, 0);
      archive = &lng_zip_record;
    }
  }
  Load_phrase_files(archive);
}

int Phrases_loaded() { return phrases_loaded.load(std::memory_order_acquire) ? 1 : 0; }

void Build_mmi_name_tables() { std::call_once(tables_once, Build_tables); }

void Ensure_phrase_tables() {
  // Once the tables are ready, a lookup costs one atomic load; before that, threads arriving
  // together wait in call_once for a single build.
  if (!tables_ready.load(std::memory_order_acquire)) Build_mmi_name_tables();
}

// ---- Phrase lookups --------------------------------------------------------------------------

const char* Get_phrase_in_lang(unsigned phrase, unsigned lang) {
  Ensure_phrase_tables();
  // Out-of-range phrases become phrase 0 and unknown languages English, so the result is never
  // null.
  if (phrase >= PHRASE_COUNT) phrase = 0;
  if (lang >= LANG_COUNT) lang = 0;
  const char* text = phrase_table[lang][phrase];
  return text ? text : question;
}

int Get_phrase_width_mark(unsigned phrase) {
  const char* text = Get_phrase_in_lang(phrase, 0);
  int capacity = 0;
  const char* buf = Phrase_buffer(0, &capacity);
  // Only a text inside the English buffer has a mark behind it.
  if (text < buf || text >= buf + capacity) return -1;
  // With OK, NUL, |8 in the buffer, mark points at the bar and the result is 8. The "?" fallback
  // lies outside the buffer and was turned away above.
  const char* mark = text + strlen(text) + 1;
  if (mark + 1 >= buf + capacity || mark[0] != '|') return -1;
  return mark[1] - '0';
}

const char* Get_phrase(unsigned phrase) { return Get_phrase_in_lang(phrase, Mmi_display_language); }

// dst needs max + 1 bytes, as the NUL is written even when max is 0. The result is the length in
// bytes after any conversion.
int Copy_phrase_in_lang(char* dst, unsigned phrase, unsigned lang, int max) {
  if (!dst) return 0;
  if (max < 0) max = 0;
  if (lang >= LANG_COUNT) lang = 0;
  const char* text = Get_phrase_in_lang(phrase, lang);
  int len = 0;
  bool convert = false;
  for (; len < max && text[len]; ++len) {
    uint8_t b = static_cast<uint8_t>(text[len]);
    dst[len] = text[len];
    // Plain ASCII texts skip the conversion. The 128 test comes first, so char_info is read only
    // for lower values.
    if (b >= 128 || char_info[b].cls >= CHAR_CLASS_LEAD) convert = true;
  }
  dst[len] = 0;
  if (convert && len > 0) {
    len = Convert_to_utf8(dst, len, max, lang_info[lang].group);
    if (len < 0) len = 0;
    if (len > max) len = max;
    dst[len] = 0;
  }
  return len;
}

// ---- Option lists ----------------------------------------------------------------------------

const Phrase_list* Get_list_record(unsigned code) {
  if (code < LIST_FIRST || code > LIST_LAST) return nullptr;
  return &Phrase_lists[code - LIST_FIRST];
}

uint16_t Get_list_phrase_id(unsigned code, int32_t value) {
  const Phrase_list* list = Get_list_record(code);
  if (!list) return 0;
  // Widened to 64 bits because the subtraction could overflow with extreme values. In a list with
  // first 1 and count 3, value 2 gives position 1 and value 4 is refused.
  int64_t pos = static_cast<int64_t>(value) - list->first;
  if (pos < 0 || pos >= list->count) return 0;
  return list->phrase[pos];
}

const char* Get_list_phrase(unsigned code, int32_t value) { return Get_phrase(Get_list_phrase_id(code, value)); }

const char* Get_list_phrase_in_lang(unsigned code, int32_t value, unsigned lang) {
  return Get_phrase_in_lang(Get_list_phrase_id(code, value), lang);
}

int Find_list_value(unsigned code, unsigned phrase) {
  const Phrase_list* list = Get_list_record(code);
  // Phrase 0 is refused because Get_list_phrase_id returns it for "no such entry". If a phrase
  // occurs twice, the lower value is found.
  if (!list || phrase == 0 || phrase >= PHRASE_COUNT) return -1;
  for (int i = 0; i < list->count; ++i)
    if (list->phrase[i] == phrase) return list->first + i;
  return -1;
}

// ---- Display-code names ----------------------------------------------------------------------

const char* Mmi_code_name(unsigned code) {
  if (code == 0 || code >= MMI_CODE_COUNT) return "";
  Ensure_phrase_tables();
  return mmi_names[code] ? mmi_names[code] : "";
}

char* Get_mmi_code_name(char* out, unsigned code) {
  if (code >= MMI_CODE_COUNT) {
    strcpy(out, "?");
  } else if (code == 0) {
    out[0] = 0;
  } else {
    const Code_range* r = Range_of_code(code);
    // Writes at most 48 bytes with the NUL, so out must hold that many; longer names are cut.
    snprintf(out, 48, "%s_%s", r ? r->prefix : "", Mmi_code_name(code));
  }
  return out;
}

// Phrase codes give their text in the display language, other codes their name without the prefix.
// The buffer must suit the larger limit, 1023 characters.
char* Get_mmi_code_text(char* out, unsigned code) {
  if (code == 0)
    strcpy(out, "(none)");
  else if (code < PHRASE_COUNT)
    Copy_text(out, Get_phrase(code), 1023);
  else if (code < MMI_CODE_COUNT)
    Copy_text(out, Mmi_code_name(code), 47);
  else
    strcpy(out, "?");
  return out;
}

// "SCN_03_0045" selects codes 7092 to 7846 by its prefix, then "03_0045" is compared with each
// name there. Case matters, the lowest matching code wins, and 0 means not found.
uint16_t Find_mmi_code(const char* name) {
  if (!name || strlen(name) < 4 || name[3] != '_') return 0;
  const Code_range* range = nullptr;
  for (const Code_range& r : code_ranges)
    if (memcmp(name, r.prefix, 3) == 0) range = &r;
  if (!range) return 0;
  Ensure_phrase_tables();
  const char* rest = name + 4;
  for (unsigned code = range->first; code <= range->last; ++code)
    if (mmi_names[code] && strcmp(mmi_names[code], rest) == 0) return static_cast<uint16_t>(code);
  return 0;
}
