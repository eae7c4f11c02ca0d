// Phrase-file checker: checks a translator's phrase file line by line, converts every text to the
// code page of its language and tells the caller what each line was.
#include "kernel/PHRASE-DATA.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Checks a phrase file as a state machine fed one line per call. State 0 lasts until the first
// FPH_ line, 1 waits for the first translation after an ID, 2 is inside a phrase and 3 lies
// between phrases. Check_phrase_file returns the kind of line in the same numbering, or -1 for a
// comment fault and -2 for any other. Phrase_check carries the state, counters and current ID from
// call to call, so lines must come in file order. Texts and comments are converted from UTF-8
// inside the caller's line buffer, which must be writable.
constexpr char UTF8_SIGNATURE[] = "\xEF\xBB\xBF";

bool Is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Records msg as the fault when none is recorded yet.
void Set_fault(char* msg, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Set_fault(char* msg, const char* fmt, ...) {
  if (!msg || msg[0]) return;
  va_list ap;
  va_start(ap, fmt);
  // The bound is the size of Phrase_check::message, so msg must be at least that large and must
  // start as an empty string.
  vsnprintf(msg, sizeof(Phrase_check::message), fmt, ap);
  va_end(ap);
}

int Phrase_fault(Phrase_check* st, int result, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Hands result back so that a caller can record a fault and return in one statement. An earlier
// message for the same line is kept.
int Phrase_fault(Phrase_check* st, int result, const char* fmt, ...) {
  if (!st->message[0]) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(st->message, sizeof st->message, fmt, ap);
    va_end(ap);
  }
  return result;
}

bool Starts_with(const char* s, const char* prefix) { return strncmp(s, prefix, strlen(prefix)) == 0; }

// The reverse of list_order: finds the list position that holds language lang, or -1 when the list
// does not have it.
int Phrase_list_position(int lang) {
  for (int pos = 0; pos < LANG_COUNT; ++pos)
    if (lang_info[pos].list_order == lang) return pos;
  return -1;
}

// Keeps the ID so that the next call can reopen this phrase under update_option. The per-language
// counts are left for that call to clear or keep.
int End_phrase(Phrase_check* st) {
  st->phrase_ended = 1;
  memcpy(st->previous_id, st->id, sizeof st->id);
  st->state = 3;
  return 3;
}

// Cuts a text to max bytes without leaving the first half of a two-byte character at its end.
int Cut_two_byte_aware(char* text, int len, int max) {
  // Walks from the start because a second byte cannot be told from a single character by itself.
  // With max 4 and one single plus two double characters, i goes 0, 1, 3; the next step would
  // reach 5, so the text is cut at 3.
  if (len <= max) return len;
  int i = 0;
  while (i < max) {
    int step = char_info[static_cast<uint8_t>(text[i])].cls >= CHAR_CLASS_LEAD ? 2 : 1;
    if (i + step > max) break;
    i += step;
  }
  text[i] = 0;
  return i;
}

}  // namespace

uint8_t Plain_char_of(uint8_t c) { return Plain_symbol_of(c); }

// Converts in place: a character never takes more bytes than its UTF-8 form, so out cannot
// overtake in. A bad character becomes '?' and the scan goes on, with the first fault kept in msg.
// A lang outside the table skips the language tests. Returns the new length.
int Check_phrase_chars(char* text, int lang, int tab_ok, int lf_ok, char* msg, int* lines) {
  const bool has_lang = lang >= 0 && lang < LANG_COUNT;
  const uint8_t* in = reinterpret_cast<const uint8_t*>(text);
  uint8_t* out = reinterpret_cast<uint8_t*>(text);
  const uint8_t* end = in + strlen(text);
  if (has_lang && in < end && (*in == '`' || *in == '|' || *in == '~')) {
    Set_fault(msg, "First character cannot be ` or | or ~");
    *out++ = '?';
    ++in;
  }
  while (in < end) {
    unsigned value;
    uint8_t b = *in;
    if (b < 0x80) {
      value = b;
      ++in;
    } else if (b >= 0xC2 && b <= 0xDF && in + 1 < end && (in[1] & 0xC0) == 0x80) {
      // The lead byte gives the upper bits and each following byte six more: C3 A9 becomes 0xE9.
      value = (b & 0x1Fu) << 6 | (in[1] & 0x3Fu);
      in += 2;
    } else if (b >= 0xE0 && b <= 0xEF && in + 2 < end && (in[1] & 0xC0) == 0x80 && (in[2] & 0xC0) == 0x80) {
      value = (b & 0x0Fu) << 12 | (in[1] & 0x3Fu) << 6 | (in[2] & 0x3Fu);
      in += 3;
    } else {
      // The skip follows the length the lead byte claims, limited to the end of the text, so a
      // four-byte sequence yields one '?' and not four.
      int skip = b >= 0xF0 && b <= 0xF7 ? 4 : b >= 0xF8 && b <= 0xFB ? 5 : b == 0xFC || b == 0xFD ? 6 : 1;
      in = end - in < skip ? end : in + skip;
      Set_fault(msg, "Invalid character");
      *out++ = '?';
      continue;
    }
    if (value < 0x80) {
      // A typed backslash with t or n becomes a real tab or line feed where that is allowed;
      // elsewhere the backslash stays an ordinary character.
      if (value == '\\' && in < end && ((tab_ok && *in == 't') || (lf_ok && *in == 'n'))) {
        value = *in == 't' ? '\t' : '\n';
        ++in;
      }
      if (value == '\t') {
        if (!tab_ok) {
          Set_fault(msg, "Invalid character (Tab not allowed)");
          *out++ = '?';
        } else {
          *out++ = '\t';
        }
        continue;
      }
      if (value == '\n') {
        if (!lf_ok) {
          Set_fault(msg, "Invalid character (Newline not allowed)");
          *out++ = '?';
        } else {
          *out++ = '\n';
          if (lines) ++*lines;
        }
        continue;
      }
    }
    if (value > 0x7FF) {
      // The high byte selects the block's lead byte, and the table entry of that lead byte says
      // which languages may use the block.
      uint8_t lead = char_info[value >> 8].block_map;
      if (lead >= 8 && (!has_lang || (char_info[lead].lang_mask >> lang & 1))) {
        uint8_t low = value & 0xFF;
        // A zero second byte would end the string, so it is stored as 0xFF followed by the high
        // byte: 0x4E00 becomes FF 4E.
        if (low == 0) {
          *out++ = 0xFF;
          *out++ = static_cast<uint8_t>(value >> 8);
        } else {
          *out++ = lead;
          *out++ = low;
        }
      } else {
        // Two question marks keep the width of the two-byte character they replace.
        if (lead >= 8)
          Set_fault(msg, "Invalid Asian char (%s)", lang_info[has_lang ? lang : 0].long_name);
        else
          Set_fault(msg, "Unsupported Asian character");
        *out++ = '?';
        *out++ = '?';
      }
      continue;
    }
    if (value >= 0x100) {
      uint8_t group = char_info[value >> 8].block_map;
      // The reverse table gives the code page byte for group 1 or 2, and '~' marks a character
      // without one.
      uint8_t byte = group == 1 || group == 2 ? char_info[value & 0xFF].reverse[group] : '~';
      if (byte == '~') {
        Set_fault(msg, "Invalid alpha char");
        *out++ = '?';
      } else if (has_lang && lang_info[lang].group != group) {
        Set_fault(msg, "Invalid alph%d char (%s)", lang_info[lang].group, lang_info[lang].long_name);
        *out++ = '?';
      } else {
        *out++ = byte;
      }
      continue;
    }
    const Char_info& ci = char_info[value];
    if (ci.lang_mask == 0 && ci.cls != 2) {
      Set_fault(msg, "Invalid ASCII char");
      *out++ = '?';
      continue;
    }
    if (!has_lang) {
      *out++ = static_cast<uint8_t>(value);
      continue;
    }
    const int group = lang_info[lang].group;
    // The language must permit the byte, and its code page must show the same character there,
    // before the value can be stored unchanged.
    const bool allowed = (ci.lang_mask >> lang & 1) && ci.unicode[group] == value;
    if (allowed || value == ' ' || ci.lang_mask != 0 || ci.cls != 2) {
      if (allowed || value == ' ') {
        *out++ = static_cast<uint8_t>(value);
        continue;
      }
      // A character the language lacks is replaced without a fault when Plain_char_of gives a
      // different one; otherwise it is a fault.
      uint8_t plain = Plain_char_of(static_cast<uint8_t>(value));
      if (plain != value) {
        *out++ = plain;
      } else {
        Set_fault(msg, "Invalid ASCII char (%s)", lang_info[lang].long_name);
        *out++ = '?';
      }
      continue;
    }
    *out++ = static_cast<uint8_t>(value);
  }
  *out = 0;
  return static_cast<int>(reinterpret_cast<char*>(out) - text);
}

int Check_phrase_comment(Phrase_check* st, int lang) {
  if (!st->comment) return 3;
  // Faults are collected apart from st->message so that they can be reported with the "In comment"
  // prefix. The buffer has the same size because Set_fault writes up to that bound.
  char fault[sizeof st->message] = "";
  int len = Check_phrase_chars(st->comment, lang, 0, 0, fault, nullptr);
  while (len > 0 && Is_blank(st->comment[len - 1])) st->comment[--len] = 0;
  bool bad = false;
  // The length is measured after conversion and trimming. This fault is recorded before a
  // character fault, so it is the one reported when both occur.
  if (len > PHRASE_COMMENT_MAX) {
    len = Cut_two_byte_aware(st->comment, len, PHRASE_COMMENT_MAX);
    Phrase_fault(st, -1, "Comment exceeds maximum size of %d chars", PHRASE_COMMENT_MAX);
    bad = true;
  }
  if (fault[0]) {
    Phrase_fault(st, -1, "In comment: %s", fault);
    bad = true;
  }
  st->comment_length = len;
  return bad ? -1 : 3;
}

int Check_phrase_file(Phrase_check* st, char* line) {
  st->line = line;
  // Points at the line's terminator, so callers see an empty text for lines that have none.
  st->text = line + strlen(line);
  st->comment = nullptr;
  st->comment_column = -1;
  st->comment_length = 0;
  // The first line is tested for its signature alone; the rest of it is not looked at.
  if (++st->line_number == 1) {
    st->message[0] = 0;
    if (strncmp(line, UTF8_SIGNATURE, 3) != 0) return Phrase_fault(st, -2, "1st 3 bytes must be UTF8 signature EF BB BF");
    return 0;
  }
  st->message[0] = 0;

  const bool is_id = Starts_with(line, "FPH_") || Starts_with(line, "MPH_");
  // Under update_option a line other than an ID reopens the phrase just ended, with its ID and
  // line counts, so translations may follow a blank line. Otherwise the counts start afresh.
  if (st->phrase_ended) {
    st->phrase_ended = 0;
    if (!st->update_option) {
      memset(st->lines_per_lang, 0, sizeof st->lines_per_lang);
    } else if (line[0] == 0 || line[0] == ' ' || line[0] == '\t' || line[0] == '/' || !is_id) {
      memcpy(st->id, st->previous_id, sizeof st->id);
      st->state = 2;
    } else {
      memset(st->lines_per_lang, 0, sizeof st->lines_per_lang);
    }
  }

  // A line of blanks acts as an empty line.
  bool empty = line[0] == 0;
  // A line that starts with a blank must consist of blanks alone.
  if (!empty && Is_blank(line[0])) {
    for (const char* p = line; *p; ++p)
      if (!Is_blank(*p)) return Phrase_fault(st, -2, "Whitespace not allowed at front of line");
    empty = true;
  }
  if (empty) {
    if (st->state == 1) return Phrase_fault(st, -2, "Line after %s must be a translation", st->id);
    if (st->state == 2) return End_phrase(st);
    return st->state;
  }

  // Up to the first FPH_ line everything is header comment, even a line starting with MPH_.
  if (st->state == 0 && !Starts_with(line, "FPH_")) {
    st->comment = Starts_with(line, "//") ? line + 2 : line;
    st->comment_column = 0;
    return Check_phrase_comment(st, 0) < 0 ? -1 : 0;
  }

  // Tells the kind of the phrase now open, not of the line being read.
  const bool fph = Starts_with(st->id, "FPH_");
  char* text = nullptr;
  if (Starts_with(line, "...")) {
    // The character before the text, the blank or the last dot, is overwritten with a line feed
    // below, so a continuation line brings its own line break.
    if (line[3] == ' ')
      text = line + 4;
    else if (line[3] == 0 || st->update_option)
      text = line + 3;
    else
      return Phrase_fault(st, -2, "Invalid character in column after '...'");
    if (st->state != 2) return Phrase_fault(st, -2, "Unexpected '...' continuation line");
    if (fph) return Phrase_fault(st, -2, "FPH_.. phrases cannot have more than 1 line");
    // A '|' or a comment marks the last line of a language's text, so no continuation may follow
    // either.
    if (st->language == 0 && st->eng_bar_given) return Phrase_fault(st, -2, "Eng '|' specifier is not on final line of phrase");
    if (st->lang_comment)
      return Phrase_fault(st, -2, "%s '//' comment is not on final line of phrase", lang_info[st->language].short_name);
    *--text = '\n';
  } else if (Starts_with(line, "//")) {
    if (st->state == 1) return Phrase_fault(st, -2, "Line after %s must be a translation", st->id);
    // A comment line ends an open phrase just as an empty line does.
    if (st->state == 2) End_phrase(st);
    st->comment = line + 2;
    st->comment_column = 0;
    return Check_phrase_comment(st, 0) < 0 ? -1 : 3;
  } else if (line[0] == '/') {
    return Phrase_fault(st, -2, "Invalid text at front of line: %.2s", line);
  } else if (is_id) {
    if (Starts_with(line, "FPH_") && st->mph_count > 0) return Phrase_fault(st, -2, "FPH_.. ID found in MPH_.. section");
    size_t len = 0;
    while (line[len] && !Is_blank(line[len]) && line[len] != '/') ++len;
    // Holds up to 63 characters, so the fault message can still show the start of an ID that is
    // too long.
    char id[64];
    snprintf(id, sizeof id, "%.*s", static_cast<int>(len < 63 ? len : 63), line);
    if (len > PHRASE_ID_MAX) return Phrase_fault(st, -2, "Phrase ID (%s) exceeds %d chars", id, PHRASE_ID_MAX);
    if (st->state == 1 || st->state == 2) return Phrase_fault(st, -2, "Line preceding %s must be blank", id);
    st->state = 1;
    memset(st->lines_per_lang, 0, sizeof st->lines_per_lang);
    st->width_mark = 0;
    st->widest_line = 0;
    st->phrase_size = 0;
    st->eng_bar_given = 0;
    st->lang_comment = 0;
    st->all_phrase = 0;
    if (line[0] == 'F')
      ++st->fph_count;
    else
      ++st->mph_count;
    st->language = 0;
    memcpy(st->id, id, len + 1);
    // The state, counters and ID are already set here, so an ID line with trailing text is
    // reported but still opens its phrase.
    for (const char* p = line + len; *p; ++p)
      if (!Is_blank(*p)) return Phrase_fault(st, -2, "Unexpected text at end of %s line", st->id);
    return 1;
  } else {
    // Language line: a three-letter tag in columns 1 to 3.
    size_t tag_len = 0;
    while (line[tag_len] && !Is_blank(line[tag_len]) && line[tag_len] != '|' && line[tag_len] != '/') ++tag_len;
    // The tag must end after three characters; "Eng//" passes, while "Eng/x" is refused.
    if (tag_len != 3 || (line[3] == '/' && line[4] != '/')) return Phrase_fault(st, -2, "Invalid text at front of line");
    char tag[4] = {line[0], line[1], line[2], 0};
    int lang;
    if (strcmp(tag, "Eng") == 0 || strcmp(tag, "All") == 0) {
      if (st->state != 1) return Phrase_fault(st, -2, "Unexpected English line (%s)", tag);
      if (tag[0] == 'A') {
        st->all_phrase = 1;
        if (fph) {
          // fph_count already includes this phrase, so all earlier ones must have been 'All': the
          // third needs a count of 2. MPH_ phrases go the other way round, with 'All' after 'Eng'.
          if (st->fph_all_count < st->fph_count - 1)
            return Phrase_fault(st, -2, "FPH_.. 'All' phrases must come before all other phrases");
          ++st->fph_all_count;
        } else {
          ++st->mph_all_count;
        }
      } else if (!fph && st->mph_all_count > 0) {
        return Phrase_fault(st, -2, "MPH_.. 'Eng' phrases must be before MPH_.. 'All' phrases");
      }
      lang = 0;
    } else if ((lang = Language_index_of_name_exact(tag)) < LANG_COUNT && lang != 0) {
      if (st->state != 1 && st->state != 2) return Phrase_fault(st, -2, "Unexpected Foreign Language line (%s)", tag);
      if (st->lines_per_lang[lang] > 0) return Phrase_fault(st, -2, "Foreign Lang (%s) appears twice for this phrase", tag);
      int pos = Phrase_list_position(lang);
      if (pos < 0) return Phrase_fault(st, -2, "Foreign Lang (%s) not found in lang_info[].listorder", tag);
      // A language is out of order when one further down the list already has lines in this
      // phrase.
      if (st->order_option)
        for (int later = pos + 1; later < LANG_COUNT; ++later)
          if (st->lines_per_lang[lang_info[later].list_order] > 0)
            return Phrase_fault(st, -2, "Foreign Lang (%s) is not in alphabetical order", tag);
      // For FPH_ the section lasts as long as all phrases so far were 'All'; for MPH_ it starts at
      // the first 'All'.
      const bool all_section = fph ? st->fph_count > 0 && st->fph_all_count == st->fph_count : st->mph_all_count > 0;
      if (all_section) return Phrase_fault(st, -2, "Foreign Lang (%s) not allowed in \"All\" section", tag);
    } else {
      return Phrase_fault(st, -2, "Invalid text at front of line");
    }
    if (line[3] == ' ')
      text = line + 4;
    else if (line[3] == '|' || line[3] == '/' || line[3] == 0)
      text = line + 3;
    else
      return Phrase_fault(st, -2, "Invalid whitespace char (%d) in 4th column", static_cast<uint8_t>(line[3]));
    st->language = lang;
    st->lang_comment = 0;
    // The size limit applies per language, so the sum restarts at a language's first line.
    if (st->lines_per_lang[lang] == 0) st->phrase_size = 0;
  }

  // Text of a language or continuation line.
  const int lang = st->language;
  st->state = 2;
  if (++st->lines_per_lang[lang] > PHRASE_LINES_MAX)
    return Phrase_fault(st, -2, "Phrase exceeds maximum of %d lines", PHRASE_LINES_MAX);
  // When the English text has a single line, a translation may not have more.
  if (lang != 0 && st->lines_per_lang[lang] > 1 && st->lines_per_lang[0] == 1)
    return Phrase_fault(st, -2, "This phrase must contain only 1 line");
  char* stop = text;
  while (*stop && *stop != '|' && !(stop[0] == '/' && stop[1] == '/')) ++stop;
  char* after = stop;
  bool bar = false;
  if (*stop == '|') {
    if (lang != 0) return Phrase_fault(st, -2, "'|' is not allowed on a Foreign Language line");
    if (st->eng_bar_given) return Phrase_fault(st, -2, "'|' may only be specified on final line of phrase");
    st->eng_bar_given = 1;
    bar = true;
    // The mark is the column of the bar within the text, without the leading line feed. "Name  |"
    // gives 6, although the text itself is later cut to 4 characters.
    st->width_mark = static_cast<int>(stop - text) - (text[0] == '\n' ? 1 : 0);
    after = stop + 1;
    while (*after && Is_blank(*after)) ++after;
  }
  if (after[0] == '/' && after[1] == '/') {
    st->comment = after + 2;
    int blanks = 0;
    // The column is the number of blanks directly before the slashes, so "Start  // x" gives 2.
    for (const char* p = after; p > text && (p[-1] == ' ' || p[-1] == '\t'); --p) ++blanks;
    st->comment_column = blanks;
  } else if (*after) {
    return Phrase_fault(st, -2, "Invalid text at end of line");
  }
  // Cut trailing blanks of the text (a line feed stays).
  char* text_end = stop;
  // The line feed must stay, or an empty continuation line would lose its line break.
  while (text_end > text && (text_end[-1] == ' ' || text_end[-1] == '\t' || text_end[-1] == '\r' ||
                             text_end[-1] == '\v' || text_end[-1] == '\f'))
    --text_end;
  *text_end = 0;
  // Taken before the conversion below, which overwrites the text in place.
  if (st->copy_option) snprintf(st->text_copy, sizeof st->text_copy, "%s", text);
  int len = static_cast<int>(text_end - text);
  if (len > 0) {
    const bool mph = !fph;
    int converted = Check_phrase_chars(text, lang, mph, mph, st->message, nullptr);
    if (lang == 0 && bar && converted < len) {
      // The mark was counted in UTF-8 bytes, so it moves back by what the conversion saved: one
      // two-byte character stored as one byte turns 7 into 6.
      st->width_mark -= len - converted;
      if (st->width_mark < 0) st->width_mark = 0;
    }
    len = converted;
    // The line feed does not count towards the line's width but does count towards the phrase
    // size.
    int width = text[0] == '\n' ? len - 1 : len;
    if (width > st->widest_line) st->widest_line = width;
    if (width > PHRASE_LINE_MAX) return Phrase_fault(st, -2, "Phrase exceeds maximum line width of %d chars", PHRASE_LINE_MAX);
    st->phrase_size += len;
    if (Starts_with(st->id, "MPH_BIG_")) {
      if (st->phrase_size > PHRASE_BIG_SIZE_MAX)
        return Phrase_fault(st, -2, "MPH_BIG_.. phrase exceeds maximum size of %d chars", PHRASE_BIG_SIZE_MAX);
    } else if (st->phrase_size > PHRASE_SIZE_MAX) {
      return Phrase_fault(st, -2, "Phrase exceeds maximum size of %d chars", PHRASE_SIZE_MAX);
    }
  } else if (strcmp(st->id, "FPH_BLANK") == 0) {
    // This phrase is a blank, which the trimming above would remove. The buffer is static because
    // st->text is used after the return.
    static char one_blank[] = " ";
    text = one_blank;
  }
  st->text = text;
  // Tested after st->text is set, so the caller still gets the converted text with its question
  // marks. The comment of such a line stays unconverted.
  if (st->message[0]) return -2;  // a character fault in the text
  if (st->comment) {
    st->lang_comment = 1;
    if (Check_phrase_comment(st, lang) < 0) return -1;
  }
  return 2;
}
