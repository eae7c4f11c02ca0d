// Phrase table and its lookups, option lists, display-code names, the phrase-file checker and the
// text updates. Included by kernel/KERNEL.h.
//
// Every text the controller shows or sends is a phrase: a number 0..4311 with a text in each of the
// 15 languages of `lang_info`. The table is built once by `Build_mmi_name_tables` (operator
// interface start, desktop shell start) before any task or request uses it; afterwards it is only
// read, so every lookup below is safe from any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"

// ---- Sizes and code ranges ---------------------------------------------------------------------
constexpr int PHRASE_COUNT = 4312;            // phrase numbers 0..4311
constexpr int PHRASE_FIRST_MPH = 3988;        // FPH_ field phrases 1..3987, MPH_ messages 3988..4311
constexpr int LIST_FIRST = LIS_CLOSED_OPEN;   // option lists 4312..4637, the first and the last
constexpr int LIST_LAST = LIS_COLOR_SCHEME;
constexpr int LIST_COUNT = LIST_LAST - LIST_FIRST + 1;
constexpr int SCREEN_FIRST = 7092;            // screens 7092..7846, named from their records
constexpr int SCREEN_LAST = 7846;
constexpr int MMI_CODE_COUNT = 8399;          // display codes 0..8398
// The display codes after the option lists by family; the operator interface binds the functions
// (Mmi/MMI-EXT.h): conditions, get, put, icons, (screens,) sublist, init, key and page functions.
constexpr int MMI_COND_FIRST = 4638, MMI_COND_LAST = 5928, MMI_GET_FIRST = 5929, MMI_GET_LAST = 6532;
constexpr int MMI_PUT_FIRST = 6533, MMI_PUT_LAST = 6989, MMI_ICON_FIRST = 6990, MMI_ICON_LAST = 7091;
constexpr int MMI_SUBLIST_FIRST = 7847, MMI_SUBLIST_LAST = 7997, MMI_INIT_FIRST = 7998, MMI_INIT_LAST = 8324;
constexpr int MMI_KEY_FIRST = 8325, MMI_KEY_LAST = 8373, MMI_PAGE_FIRST = 8374, MMI_PAGE_LAST = MMI_CODE_COUNT - 1;
constexpr int PHRASE_ENG_BUFFER = 106274;     // capacity of the English phrase file buffer
constexpr int PHRASE_LANG_BUFFER = 72616;     // capacity of each other language's buffer
constexpr int TEXT_UPDATE_AREA = 300000;      // room for texts changed by the text-update file
constexpr int TEXT_UPDATE_MARGIN = 824;       // kept unused at the end of that room

// ---- Start-up ----------------------------------------------------------------------------------
// The start-up step: glyph index, phrase table, display grid marks, code-name arrays. Runs only on
// its first call.
void Build_mmi_name_tables();
// Builds the phrase table from the language archive carried in the program (registered as the
// in-memory file "&:lng.zip"). Run by Build_mmi_name_tables.
void Load_phrases();
// Builds the phrase table from the given archive (one "<file code>.lng" member per language).
// Load_phrases runs it over the program's archive; tests and tools may give another one after
// Build_mmi_name_tables has run. REQUIRES: no lookup runs at the same time.
void Load_phrase_files(Mem_file* archive);
// Extracts the phrase file of language `lang` from the archive into buffer (capacity bytes).
// Returns the bytes extracted, or 0 when extraction failed or did not yield exactly one file.
int Open_lng_file(char* buffer, int lang, int capacity);
int Open_lng_file(Mem_file* archive, char* buffer, int lang, int capacity);
// 1 once the phrase table has been built.
int Phrases_loaded();
// Glyph index of the display: for every key (font set x 256 + character code, lead x 256 + trail
// byte of a two-byte character, or an icon's character code) the number of its glyph record, or
// the icon's display code. Built by the start-up step.
extern uint16_t mmicode_map[0xFFFF];

// ---- Text updates ------------------------------------------------------------------------------
// The program's version number that names the text-update file (2244 in this build; the database
// start-up sets it from its version record).
extern long text_update_version;
// Reads the text-update file of `text_update_version` from the data directory and applies its
// non-English lines. Run after Build_mmi_name_tables by the operator interface's initialisation.
void Apply_text_updates();
// "tx%02d_%03d.upd" of number / 1000 and number % 1000; empty outside 1..99999. out: 16 bytes.
char* Text_update_file_name(char* out, long number);
// ".\" followed by the file name; empty outside 1..99999. out: 18 bytes.
char* Text_update_path(char* out, long number);
// Publishes the text-update file's time (firmware local, 0 when missing or empty) and size (-1
// when missing) with global puts into elements 3 and 4 of this unit's row of `syst_uconn_vals`
// (row `this_uconn`; row 1 on a controller whose connection number is not set yet; nothing on a
// networked unit without one). Also called by a database write action.
void Check_text_update_file();
// Count of phrases changed per language by the last Apply_text_updates.
extern int text_update_changes[LANG_COUNT];

// ---- Phrase lookups ----------------------------------------------------------------------------
// The text of a phrase in the current display language (Mmi_display_language); above 4311: phrase 0.
// Never null.
const char* Get_phrase(unsigned phrase);
// The text in language `lang`; a number above 4311 gives phrase 0, a language above 14 English.
const char* Get_phrase_in_lang(unsigned phrase, unsigned lang);
// The width mark of an English phrase whose phrase file entry carries "|c" after its text: the
// code of c minus that of '0'; -1 when it carries none.
int Get_phrase_width_mark(unsigned phrase);
// Copies at most max bytes of the phrase in that language, converted to UTF-8 when it holds any
// byte of 128 or above or a two-byte lead, within max bytes. dst needs max + 1 bytes. Returns the
// length.
int Copy_phrase_in_lang(char* dst, unsigned phrase, unsigned lang, int max);

// ---- Option lists ------------------------------------------------------------------------------
// Option-list record: `count` options with consecutive values from `first`, each with its phrase.
struct Phrase_list {
  uint16_t count;
  uint16_t first;
  const uint16_t* phrase;  // count entries, in value order
};
// The record of a list code 4312..4637, or null for any other code.
const Phrase_list* Get_list_record(unsigned code);
// The option's phrase number; 0 when code is no list code or value is outside the list.
uint16_t Get_list_phrase_id(unsigned code, int32_t value);
// Get_phrase / Get_phrase_in_lang of that phrase number.
const char* Get_list_phrase(unsigned code, int32_t value);
const char* Get_list_phrase_in_lang(unsigned code, int32_t value, unsigned lang);
// The value of the first option whose phrase is `phrase`; -1 when code is no list code, the phrase
// is 0 or above 4311, or no option has it.
int Find_list_value(unsigned code, unsigned phrase);

// ---- Display-code names ------------------------------------------------------------------------
// Writes the symbolic name with its prefix ("LIS_CLOSED_OPEN", "SCN_00_0001"); "" for code 0, "?"
// above 8398. out: 48 bytes. Returns out.
char* Get_mmi_code_name(char* out, unsigned code);
// "(none)" for 0; the phrase in the current display language for 1..4311; the name without prefix
// for 4312..8398; "?" above. out: room for the longest phrase (1024 bytes). Returns out.
char* Get_mmi_code_text(char* out, unsigned code);
// The display code of a name with prefix (exact case), or 0 when unknown.
uint16_t Find_mmi_code(const char* name);
// The name of a code without prefix ("CLOSED_OPEN"); "" when the code has none (0, screens, >8398).
const char* Mmi_code_name(unsigned code);

// ---- Phrase-file checker -----------------------------------------------------------------------
constexpr int PHRASE_ID_MAX = 39;
constexpr int PHRASE_LINE_MAX = 160;
constexpr int PHRASE_SIZE_MAX = 508;
constexpr int PHRASE_BIG_SIZE_MAX = 700;
constexpr int PHRASE_LINES_MAX = 20;
constexpr int PHRASE_COMMENT_MAX = 120;

// Checker state. The caller zero-fills it (and may set the options) before the first line and
// passes it with every line.
struct Phrase_check {
  char* line;                 // the line being checked
  int line_number;            // 1 for the first line
  int state;                  // 0 before the first phrase, 1 after an ID, 2 in language lines, 3 after the end
  char* text;                 // start of the line's checked text (converted in place in the line)
  char* comment;              // the line's comment text, or null
  int comment_column;         // blanks before the comment (-1 when none)
  int comment_length;
  int width_mark;             // characters before the English '|'
  int widest_line;
  int phrase_size;            // sum of the line lengths of the current phrase
  int fph_count, fph_all_count, mph_count, mph_all_count;
  int language;               // language of the current language line (0 for "Eng" and "All")
  uint8_t order_option;       // 1: foreign lines must follow the list order
  uint8_t copy_option;        // 1: keep a copy of each checked text
  uint8_t update_option;      // 1: lines after a phrase's end may continue it
  uint8_t phrase_ended;
  uint8_t extra_pass;         // free for the caller: one more call with an empty line at the end
  uint8_t eng_bar_given;      // the English text of this phrase has had its '|'
  uint8_t lang_comment;       // the current language line had a "//" comment
  uint8_t all_phrase;         // the current phrase is an "All" phrase
  uint8_t lines_per_lang[LANG_COUNT];
  char id[PHRASE_ID_MAX + 1];
  char previous_id[PHRASE_ID_MAX + 1];
  char text_copy[PHRASE_LINE_MAX + 1];
  char message[200];          // the first fault of the line; empty when the line is fine
};
// Checks one line (NUL-terminated, without its line feed; converted in place). Returns 0 for a line
// that needs nothing, 1 for an ID line, 2 for a language or continuation line, 3 at the end of a
// phrase, -1 for a fault in a comment, -2 for any other fault (message set).
int Check_phrase_file(Phrase_check* st, char* line);
// Checks and trims the current line's comment. Returns 3, or -1 with the message set.
int Check_phrase_comment(Phrase_check* st, int lang);
// Converts the UTF-8 text in place to the code page of `lang` (15 and above: no language) and checks
// every character; refused characters become '?'. msg (200 bytes) gets the first fault when it is
// empty; lines (may be null) counts the line feeds. Returns the new length.
int Check_phrase_chars(char* text, int lang, int tab_ok, int lf_ok, char* msg, int* lines);
// The plain replacement of a Latin symbol (degree, superscripts, ...); other bytes unchanged.
uint8_t Plain_char_of(uint8_t c);

// ---- Checked formatting with phrases -----------------------------------------------------------
// Phrases are printf formats in several places, and a translated text (or a text update) may carry
// conversions that do not fit the arguments. `Format_phrase` checks every conversion of the phrase
// against the types of the arguments actually given; a phrase that does not fit is refused with a
// debug line and the English phrase is used instead; when that does not fit either, the result is
// the empty text.
//
// Argument kinds of the check: 'i' int-sized integer (char and short promote), 'l' 64-bit integer,
// 'f' floating point, 's' text, 'p' other pointer.
int Check_phrase_format(const char* fmt, const char* kinds, int count);
int Format_phrase_checked(char* dst, int size, unsigned phrase, unsigned lang, const char* kinds, int count, ...);

template <class T>
constexpr char Phrase_arg_kind() {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, char*> || std::is_same_v<U, const char*>) return 's';
  else if constexpr (std::is_floating_point_v<U>) return 'f';
  else if constexpr (std::is_enum_v<U>) return sizeof(U) <= 4 ? 'i' : 'l';
  else if constexpr (std::is_integral_v<U>) return sizeof(U) <= 4 ? 'i' : 'l';
  else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) return 'p';
  else return '?';
}

// Formats phrase `phrase` of language `lang` with args into dst (size bytes with the NUL).
// Returns the length written (cut to size - 1).
template <class... A>
int Format_phrase(char* dst, int size, unsigned phrase, unsigned lang, A... args) {
  static constexpr char kinds[] = {Phrase_arg_kind<A>()..., '\0'};
  static_assert(((Phrase_arg_kind<A>() != '?') && ...), "argument type cannot be formatted");
  return Format_phrase_checked(dst, size, phrase, lang, kinds, static_cast<int>(sizeof...(A)), args...);
}
