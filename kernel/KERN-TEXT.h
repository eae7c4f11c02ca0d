// Text and language utilities, the line reader, text scanning and number parsing, wildcards and
// paths, zip archive commands and whole-file helpers of the kernel. Included by kernel/KERNEL.h.
// Everything here works on the caller's buffers and may run on any thread unless stated.
#pragma once
#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "flash/FLASH.h"

// ================================================================================================
// Language table
// ================================================================================================
constexpr int LANG_COUNT = 15;
constexpr int LANG_NONE = 15;  // "no such language" answer of the lookups

struct Lang_info {
  char short_name[4];   // "Eng"
  char long_name[22];   // "English"
  char code;            // 'e'
  char file_code[4];    // "eng": the phrase file is file_code + ".lng"
  uint8_t group;        // code-page group: 0 Latin, 1 Cyrillic, 2 Central European
  uint8_t two_byte;     // 1 when written in the two-byte form
  uint8_t glyph[2];     // display font character codes (0 for English)
  uint8_t list_order;   // the language index that stands at this row's position in language lists
};
extern const Lang_info lang_info[LANG_COUNT];

int Check_language(int lang);                        // lang when 0..14, else 0
int Language_index_of_code(char code);               // row, or 15
int Language_index_of_name_exact(const char* name);  // row, or 15
int Language_index_of_name(const char* name);        // ignoring case; row, or 15
// Walks the list order and collects every language whose flags[lang] equals flag_value, or which
// is `lang`. out: room for 15. Returns the count.
int List_languages(uint8_t* out, const uint8_t* flags, int flag_value, int lang);
int Language_at(int n, const uint8_t* flags, int flag_value, int lang);  // n-th, or 15

// ================================================================================================
// Character table and code pages
// ================================================================================================
// One record per byte value. The rows keep these rules: ASCII is the same in every group; the
// reverse maps invert the forward maps of groups 1 and 2; class and block map are inverse for
// two-byte blocks.
struct Char_info {
  uint16_t unicode[3];    // the character of this byte in group 0, 1, 2 (0x20: none)
  uint8_t reverse[3];     // byte encoding U+00xx (group 0), U+04xx (group 1), U+01xx (group 2)
                          // whose low byte is this byte value; '~' when none
  uint8_t mmi[2];         // operator-interface bytes
  uint8_t spare1;
  uint32_t lang_mask;     // bit n: allowed in language n
  uint8_t cls;            // 0/1 not printable, 2 printable, >= 3 two-byte lead (= high byte)
  uint8_t block_map;      // for Unicode block (high byte) == this byte: 1/2 group, >= 8 lead byte
  uint8_t plain;          // sorting form: upper-case letter without accent or digit, else ' '
  uint8_t spare2;
};
extern const std::array<Char_info, 256> char_info;
// The plain replacement of a Latin-1 symbol that texts write in a plain form: ª and º give the
// degree sign, the soft hyphen '-', ², ³ and ¹ their digits, the acute accent an apostrophe, × 'x'
// and ÷ '/'; every other byte is returned unchanged. Of the Latin group's languages only English
// keeps these symbols (their rows allow no other language of the group), so translations get the
// plain form.
constexpr uint8_t Plain_symbol_of(uint8_t c) {
  switch (c) {
    case 170:
    case 186: return 176;
    case 173: return '-';
    case 178: return '2';
    case 179: return '3';
    case 180: return '\'';
    case 185: return '1';
    case 215: return 'x';
    case 247: return '/';
    default: return c;
  }
}
constexpr uint8_t CHAR_CLASS_LEAD = 3;  // class of a two-byte lead byte is at least this

// The code-page group of the current display language (used for group argument >= 3). Default 0.
// Set by the operator interface when the display language changes.
extern int text_display_group;

// ================================================================================================
// Bounded copies and formatting (every destination needs room for a NUL after the maximum)
// ================================================================================================
int Copy_text(char* dst, const char* src, int max);
int Copy_text_mb(char* dst, const char* src, int max);   // never ends with a lead byte
int Copy_text_pad(char* dst, const char* src, int max);  // and NUL-fills up to dst[max]
int Copy_text_rest(char* dst, const char* src, int max); // returns bytes that did not fit
// Copies src at *cursor until src ends or the cursor reaches end (nullptr: no limit); terminates
// at the cursor and leaves it on the NUL. Returns the number of source bytes that did not fit.
int Append_text(char** cursor, const char* src, const char* end);
// Prefix (cut as needed) + formatted text, at most size characters (capped at 2000) and a NUL.
char* Format_text(char* dst, int size, const char* prefix, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
char* Format_text_v(char* dst, int size, const char* prefix, const char* fmt, va_list ap);
// Appends the formatted text at buf + len, never past buf[size - 1] (the text is cut and always
// ended by a NUL); returns the new length (at most size - 1). REQUIRES: 0 <= len < size.
int Append_format(char* buf, int size, int len, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
int Append_format_v(char* buf, int size, int len, const char* fmt, va_list ap);
int Fit_text_pair(char* dst, const char* left, const char* right, int width, int min_left, int min_right);
int Compare_nocase(const char* a, const char* b);
char* To_lower(char* text);
char* To_upper(char* text);

// ================================================================================================
// UTF-8
// ================================================================================================
int Put_utf8_char(char* out, unsigned value);              // value < 0x10000; returns 1..3
int Convert_from_utf8(char* buf, int length, int capacity);  // in place; -1 for length < 0
// group: 0..2, or 3 and more for the current display language's group.
int Convert_to_utf8(char* buf, int length, int capacity, int group);
// Length of the well-formed UTF-8 character at s, of which n bytes are there: 1..4, or 0 when the
// bytes do not form one (stray continuation byte, overlong form, surrogate, value above U+10FFFF,
// cut sequence).
int Utf8_char_length(const uint8_t* s, size_t n);
// Whether all len bytes of text are well-formed UTF-8 (plain ASCII is passed over a word at a time).
bool Utf8_is_well_formed(const char* text, size_t len);
// Copies len bytes of in to out, each ill-formed sequence (its longest part that begins a
// character, else one byte) replaced by U+FFFD. Returns the length written.
// REQUIRES: out holds 3 * len bytes.
size_t Utf8_replace_invalid(const char* in, size_t len, char* out);

// ================================================================================================
// Line reader and tokenizer
// ================================================================================================
constexpr int LINE_READ_SIZE = 8096;
constexpr int LINE_TEXT_MAX = 8095;
struct Line_reader {
  Fs_handle file;          // -1 when the source is a text in memory
  const char* text_pos;    // text source: next unread byte
  const char* chunk_start; // text source: where the current read buffer came from
  const char* source_pos;  // text source: where the current line starts
  int line_count;          // physical lines consumed
  char read_buf[LINE_READ_SIZE + 2];
  int read_len;            // bytes in read_buf
  char* read_cursor;
  char line[LINE_TEXT_MAX + 1];
  char* token_start;       // last token
  char* scan;              // next scan position in the line
  char* line_end;
  char tokens[LINE_READ_SIZE + 1];
  char* token_next;        // free space in tokens
  char separators[32];     // default " \t\n\r\v\f"
  char specials[32];       // default none
  int source_mode;         // 0 plain lines, 1 C-like source lines
};
char* Init_line_reader(Line_reader* r, Fs_handle file, const char* text);
void Fill_line_buffer(Line_reader* r);
int Read_line(Line_reader* r);      // physical lines consumed, 0 at the end or for a long line
char* Next_token(Line_reader* r);   // "" when none

// ================================================================================================
// Wildcards, paths, scanning, numbers
// ================================================================================================
int Match_wildcard(const char* patterns, const char* name);  // 0 match, 1 dir on the way, -1
// Joins directory and name with '/' separators into out (261 bytes). A name that climbs out of
// the data directory with ".." (or a drive-letter path) is refused: out becomes "" with a debug line.
char* Join_path(char* out, const char* dir, const char* name, int trailing_slash);
char* Bars_to_semicolons(char* list);  // returns the end of the text
char* Insert_name_sorted(const char* name, int* counter, char** cursor, char* list_start, char* list_end);

const char* Find_char_of_set(const char* text, const char* set);
char* Remove_chars(char* text, const char* set);
char* Next_word(char** cursor);
void Trim_right(char* start, char** cursor);
const char* Find_blank_end(const char* text, const char* end);
const char* Skip_word(const char* text, const char* end);
const char* Find_char(const char* text, const char* end, char c);
const char* Next_line(const char* text, const char* end);
const char* Find_text(const char* text, const char* end, const char* key);
const char* Find_text_end(const char* text, const char* end, const char* key);
const char* Find_key(const char* text, const char* end, const char* key);
const char* Get_word(char* out, const char* text, const char* end, int size);
const char* Get_key_value(char* out, const char* text, const char* end, int size, const char* key);

long Parse_decimal(const char* text, int* error);
unsigned long Parse_unsigned(const char* text, int* error);
double Parse_real(const char* text, int* error);

// ================================================================================================
// Zip archive commands
// ================================================================================================
// ZIP_OK has the value of the zip library's own ZIP_OK: include this header before <minizip/zip.h>.
constexpr int ZIP_OK = 0;
constexpr int ZIP_END_OF_LIST = -100;
constexpr int ZIP_USER_QUIT = -101;
constexpr int ZIP_BAD_ARG = -102;
constexpr int ZIP_BAD_ZIP = -103;
constexpr int ZIP_INTERNAL = -104;
constexpr int ZIP_CREATE_FAILED = -106;

// Extraction flags.
constexpr uint32_t UNZ_NO_PATHS = 0x01;
constexpr uint32_t UNZ_KEEP_READ_ONLY = 0x02;
constexpr uint32_t UNZ_NO_OVERWRITE = 0x04;
constexpr uint32_t UNZ_TEST_ONLY = 0x08;
constexpr uint32_t UNZ_VERBOSE = 0x10;
constexpr uint32_t UNZ_SKIP_SAME_TIME = 0x20;
constexpr uint32_t UNZ_ONLY_NEWER = 0x40;
// Zip-writing flags.
constexpr uint32_t ZIPW_OPEN_EXISTING = 0x01;
constexpr uint32_t ZIPW_ADD_AFTER = 0x02;
constexpr uint32_t ZIPW_NO_PATHS = 0x04;
constexpr uint32_t ZIPW_VERBOSE = 0x08;

// Member information (68 bytes of 32-bit fields and the zip time record).
struct Unzip_member_info {
  uint32_t version_made_by, version_needed, flag, method;
  Zip_time time;  // DOS date and time as stored, seconds computed from them
  uint32_t crc, compressed_size, uncompressed_size;
  uint32_t name_length, extra_length, comment_length;
  uint32_t disk_number, internal_attr, external_attr;
};

struct Unzip_archive;  // an open archive with its listing state
struct Zip_writer;     // an open archive writer

// Extracts the members matching `filter` into `dest` (a directory path that is empty or ends with
// '/' or '\', or an "&:" in-memory record: then at most one member). dirs/files may be null.
int Unzip_files(const char* archive, const char* filter, const char* dest, uint32_t flags, int* dirs,
                int* files, int progress_kind);
int Unzip_files(Mem_file* archive, const char* filter, const char* dest, uint32_t flags, int* dirs,
                int* files, int progress_kind);
int Unzip_files(const char* archive, const char* filter, Mem_file* dest, uint32_t flags, int* dirs,
                int* files, int progress_kind);
int Unzip_files(Mem_file* archive, const char* filter, Mem_file* dest, uint32_t flags, int* dirs,
                int* files, int progress_kind);
// Extracts the current member of an open archive (as one step of Unzip_files).
int Unzip_extract_member(Unzip_archive* za, const char* dest, uint32_t flags, int* dirs, int* files,
                         int progress_kind);
int Unzip_extract_member(Unzip_archive* za, Mem_file* dest, uint32_t flags, int* dirs, int* files,
                         int progress_kind);
// Second pass over the matching members: extracted directories get their member time and attributes.
void Unzip_set_directory_times(Unzip_archive* za, const char* filter, const char* dest);
// Give an extracted file or directory (host path, or "&:" registered record) the member's time
// (host-local) and, for host files, its read-only attribute. 0 or -1.
int Unzip_set_member_time(const char* target, const Unzip_member_info* info);
int Unzip_set_time(const char* target, const Unzip_member_info* info);
// The file-event report called before each extracted file is written (progress kinds 1 to 4; kind 0
// calls nothing). A non-zero answer stops the extraction with that answer. Whoever shows the
// report (the database's small services) installs it; none is installed by default.
using Zip_progress_fn = int (*)(const char* target, int kind);
void Unzip_set_progress(Zip_progress_fn fn);
int Unzip_member_attributes(const Unzip_member_info* info);
int Unzip_need_extract(uint32_t flags, const char* target, const Unzip_member_info* info);
int Unzip_find_member(const char* archive, const char* name, Unzip_member_info* info);
int Unzip_find_member(Mem_file* archive, const char* name, Unzip_member_info* info);
// Extracts the member `name` (exact match, no wildcards) of an archive into a caller's buffer.
// Returns the bytes placed, or -1 when the member is missing or cannot be read; a member larger
// than the capacity is cut when cut_ok is 1 (else -1).
int Unzip_member_to_buffer(const char* archive, const char* name, void* buffer, int capacity, int cut_ok);

// Listing: Unzip_list opens the archive and lists the header and first matching member; the caller
// reads the text with Unzip_list_text, then calls Unzip_list_next until it returns -100, and closes
// the archive with Unzip_close (also when abandoning the listing). Unzip_list and Unzip_list_next
// clear the output area first, so after each call it holds that call's text.
int Unzip_list(Unzip_archive** out, const char* archive, const char* filter);
int Unzip_list(Unzip_archive** out, Mem_file* archive, const char* filter);
int Unzip_list_next(Unzip_archive* za, const char* filter);
int Unzip_list_line(Unzip_archive* za);
void Unzip_printf(Unzip_archive* za, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The listing output gathered since the last Unzip_list_clear (at most 527 characters).
const char* Unzip_list_text(Unzip_archive* za);
void Unzip_list_clear(Unzip_archive* za);
void Unzip_close(Unzip_archive* za);

int Zip_add_tree(const char* archive, const char* filter, const char* dir, uint32_t flags, int* dirs, int* files);
int Zip_add_tree(Mem_file* archive, const char* filter, const char* dir, uint32_t flags, int* dirs, int* files);
// Opens a writer (flags 0x01/0x02 as for Zip_add_tree) for Zip_add_file; closes it. 0 or error.
Zip_writer* Zip_open_writer(const char* archive, uint32_t flags);
Zip_writer* Zip_open_writer(Mem_file* archive, uint32_t flags);
int Zip_close_writer(Zip_writer* zw);
int Zip_add_file(Zip_writer* zw, const char* path, const char* name, uint32_t flags, char* buf, int buf_size,
                 int* dirs, int* files);
// Entry time and attributes of a file: 68 directory, 70 file (records: file, attributes 0x80), 0.
int Zip_file_time(const char* path, Zip_time* time, uint32_t* external_attr);
int Zip_file_time(Mem_file* rec, Zip_time* time, uint32_t* external_attr);

// ================================================================================================
// Whole files from a folder or an archive (kernel/FLASH-LOAD.cpp)
// ================================================================================================
constexpr int LOAD_FILE_SIZE = 512000;
// Shared load buffer of Load_file (LOAD_FILE_SIZE bytes and a terminator).
extern char load_file_buffer[LOAD_FILE_SIZE + 1];
// Loads directory + name (a '\' between unless the directory is empty or ends with a separator),
// or the archive member of the same last name part when that is newer (or the file is missing).
// buffer: capacity bytes, + 1 when utf8 is given. Returns the bytes placed, -1 when nothing could
// be read (empty text in the buffer), 0 without a buffer. out_source: the archive or the directory.
int Load_file_ex(char* buffer, const char* directory, const char* name, int* utf8, int capacity,
                 uint32_t* out_time, long* out_size, const char* archive, const char** out_source);
int Load_file(const char* directory, const char* name, int* utf8);
int Read_utf8_text(Fs_handle h, char* buffer, int count, int* utf8);
int Utf8_bom_convert(char* buffer, int length, int* utf8);

// ================================================================================================
// Small shared helpers
// ================================================================================================
// average := sample / n + average x (n - 1) / n; returns the new average.
float Running_average(float* average, float sample, float n);
// Prints nothing (the operator interface's start-up trace is passed to it).
int Null_printf(const char* fmt, ...);
// 1 when key is among the first count values.
int Value_in_list(const uint8_t* values, int key, int count);
// The two counters the XML state items device_file_count and web_file_count report; only
// Clear_comm_counters (called at database start-up) writes them.
extern int32_t comm_device_file_count;
extern int32_t comm_web_file_count;
void Clear_comm_counters();
