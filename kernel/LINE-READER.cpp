// Line reader and tokenizer over a file of the file layer or a text in memory.
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "kernel/KERN-TASK.h"

namespace {
constexpr char DEFAULT_SEPARATORS[] = " \t\n\r\v\f";

bool At_end(const Line_reader* r) { return r->read_cursor >= r->read_buf + r->read_len; }

// The next byte of the source, refilling the buffer as needed; -1 at the end of the source.
int Next_byte(Line_reader* r) {
  if (At_end(r)) {
    Fill_line_buffer(r);
    if (r->read_len == 0) return -1;
  }
  // The cast keeps bytes 0x80 to 0xFF positive, so a 0xFF in the source is not taken for the -1
  // that marks its end.
  return (uint8_t)*r->read_cursor++;
}

// The next byte without consuming it; -1 at the end of the source.
int Reader_peek_byte(Line_reader* r) {
  if (At_end(r)) {
    Fill_line_buffer(r);
    if (r->read_len == 0) return -1;
  }
  return (uint8_t)*r->read_cursor;
}

// strchr also finds the set's own terminator, so a NUL has to be ruled out first.
bool In_set(const char* set, char c) { return c != 0 && std::strchr(set, c) != nullptr; }

// Tokens of the previous line are overwritten from here on, so pointers from Next_token hold only
// until the next Read_line.
void Reset_tokens(Line_reader* r) {
  r->token_start = r->tokens;
  r->token_next = r->tokens;
  r->tokens[0] = 0;
  r->scan = r->line;
}

// Skips the rest of a refused line up to and including its line feed.
void Skip_rest_of_line(Line_reader* r) {
  int c;
  while ((c = Next_byte(r)) >= 0 && c != '\n') {
  }
}
}  // namespace

char* Init_line_reader(Line_reader* r, Fs_handle file, const char* text) {
  // A text takes precedence over a file; -1 means there is no file to read.
  r->file = text ? -1 : file;
  r->text_pos = text;
  r->chunk_start = text;
  r->source_pos = text;
  r->line_count = 0;
  r->read_len = 0;
  r->read_buf[0] = r->read_buf[1] = 0;
  r->read_cursor = r->read_buf;
  r->line[0] = 0;
  r->line_end = r->line;
  std::memcpy(r->separators, DEFAULT_SEPARATORS, sizeof DEFAULT_SEPARATORS);
  r->specials[0] = 0;
  r->source_mode = 0;
  Reset_tokens(r);
  Fill_line_buffer(r);
  return r->read_buf;
}

void Fill_line_buffer(Line_reader* r) {
  int n = 0;
  if (r->text_pos) {
    // Remembering where the chunk began lets Read_line turn a cursor offset in the buffer back
    // into a position in the text.
    r->chunk_start = r->text_pos;
    while (n < LINE_READ_SIZE && r->text_pos[n]) ++n;
    std::memcpy(r->read_buf, r->text_pos, n);
    r->text_pos += n;
  } else if (r->file != -1) {
    n = Fs_read(r->file, r->read_buf, LINE_READ_SIZE);
    // A failed read counts as zero bytes, so the callers see it as the end of the source.
    if (n < 0) n = 0;
  }
  r->read_len = n;
  r->read_buf[n] = 0;
  // The second NUL means the buffer needs LINE_READ_SIZE + 2 bytes.
  r->read_buf[n + 1] = 0;
  r->read_cursor = r->read_buf;
}

int Read_line(Line_reader* r) {
  r->line[0] = 0;
  r->line_end = r->line;
  Reset_tokens(r);
  if (r->text_pos) r->source_pos = r->chunk_start + (r->read_cursor - r->read_buf);
  if (Reader_peek_byte(r) < 0) {
    if (r->text_pos) r->source_pos = r->chunk_start;
    return 0;
  }
  int len = 0;
  int lines = 1;
  auto store = [&](int c) -> bool {
    // Exactly LINE_TEXT_MAX characters are accepted; the closing NUL needs one byte more.
    if (len >= LINE_TEXT_MAX) return false;
    r->line[len++] = (char)c;
    return true;
  };
  bool too_long = false;

  if (r->source_mode == 0) {
    int c;
    while ((c = Next_byte(r)) >= 0 && c != '\n') {
      if (c == '\r' || c == 0) continue;
      if (!store(c)) {
        too_long = true;
        if (c != '\n') Skip_rest_of_line(r);
        break;
      }
    }
  } else {
    char quote = 0;
    int c;
    int prev_raw = -1;  // last byte read, for escapes
    while ((c = Next_byte(r)) >= 0) {
      if (c == 0 || c == '\r') continue;
      if (c == '\n') {
        // A backslash before the line feed is dropped and the lines are joined: "a\" followed by
        // "b" gives "ab" and a result of 2. Carriage returns were skipped above, so CR LF endings
        // join as well.
        if (len > 0 && r->line[len - 1] == '\\') {
          --len;
          ++lines;
          prev_raw = c;
          continue;
        }
        break;
      }
      // Inside quotes a slash is plain text, so "//" in a string starts no comment.
      if (c == '/' && !quote) {
        int n = Reader_peek_byte(r);
        if (n == '/') {
          Next_byte(r);
          // Line comment; a backslash before the line feed continues it on the next line.
          int last = -1, d;
          bool ended = false;
          while ((d = Next_byte(r)) >= 0) {
            if (d == '\r') continue;
            if (d == '\n') {
              if (last == '\\') {
                ++lines;
                last = d;
                continue;
              }
              ended = true;
              break;
            }
            last = d;
          }
          (void)ended;
          break;
        }
        if (n == '*') {
          Next_byte(r);
          int last = -1, d;
          while ((d = Next_byte(r)) >= 0) {
            if (d == '\n') ++lines;
            if (last == '*' && d == '/') break;
            last = d;
          }
          prev_raw = '/';
          continue;
        }
        if (!store(c)) {
          too_long = true;
          Skip_rest_of_line(r);
          break;
        }
        prev_raw = c;
        continue;
      }
      if ((c == '"' || c == '\'') && prev_raw != '\\') {
        if (!quote) quote = (char)c;
        else if (quote == c) quote = 0;
      }
      if (!store(c)) {
        too_long = true;
        Skip_rest_of_line(r);
        break;
      }
      prev_raw = c;
    }
  }
  // A refused line also returns 0, as the end of the source does, and leaves line_count unchanged.
  if (too_long) {
    Debug_printf("ERROR: Input Line is too long\n");
    r->line[0] = 0;
    r->line_end = r->line;
    return 0;
  }
  r->line[len] = 0;
  r->line_end = r->line + len;
  r->line_count += lines;
  return lines;
}

char* Next_token(Line_reader* r) {
  char* p = r->scan;
  while (p < r->line_end && In_set(r->separators, *p)) ++p;
  if (p >= r->line_end) {
    r->scan = r->line_end;
    return r->line_end;  // the line's NUL: an empty text
  }
  long room = (r->tokens + sizeof r->tokens) - r->token_next;
  // The whole rest of the line plus a NUL must fit, whatever the token's length, so the copy below
  // needs no check: 5 characters left require 6 bytes.
  if (room < (r->line_end - p) + 1) {
    Debug_printf("ERROR: Input Line is too long\n");
    r->scan = r->line_end;
    *r->token_next = 0;
    return r->token_next;
  }
  char* start = p;
  // A special character is a token by itself: with '=' among them, a=b yields "a", "=" and "b".
  if (In_set(r->specials, *p)) {
    ++p;
  } else {
    char quote = 0;
    while (p < r->line_end) {
      char c = *p;
      // Separators and specials split only outside quotes, and the quote marks stay in the token:
      // "a b" with its quotes is one token of 5 characters.
      if (!quote && (In_set(r->separators, c) || In_set(r->specials, c))) break;
      // At the token's first character p[-1] lies outside the token, possibly before the line
      // itself, so it is not looked at.
      if ((c == '"' || c == '\'') && (p == start || p[-1] != '\\')) {
        if (!quote) quote = c;
        else if (quote == c) quote = 0;
      }
      ++p;
    }
  }
  long n = p - start;
  char* token = r->token_next;
  std::memcpy(token, start, n);
  token[n] = 0;
  // Tokens lie one after another, each with its NUL, so earlier ones of the same line stay intact.
  r->token_next = token + n + 1;
  r->token_start = token;
  r->scan = p;
  return token;
}
