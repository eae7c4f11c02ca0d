// The console's tokenizer: plain lines from a text or a file, tokens split at separators, quoted
// tokens kept whole.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

// Turns console input into lines, lines into tokens, and tokens into checked numbers. A reader is
// tied to a text or a file first; Reader_read_line then fetches one line and Reader_next_token
// walks it until it returns an empty token. The position lives in the Console_reader, so a command
// can run a second reader over part of its own line.
void Reader_init_text(Console_reader& r, const char* text) {
  r = Console_reader();
  r.text = text ? text : "";
}

void Reader_init_file(Console_reader& r, Line_reader* file) {
  r = Console_reader();
  r.file = file;
}

bool Reader_read_line(Console_reader& r) {
  r.separators = CONSOLE_SEPARATORS;  // a command may have changed them for its own arguments
  r.line.clear();
  r.scan = r.token_pos = 0;
  r.token.clear();
  bool got = false;
  if (r.file) {
    // The line reader drops CR and reports a line that is too long itself (and ends the input).
    if (Read_line(r.file) <= 0) return false;
    r.line.assign(r.file->line, r.file->line_end - r.file->line);
    got = true;
  } else if (r.text) {
    const char* p = r.text + r.text_pos;
    if (*p) {
      got = true;
      const char* lf = std::strchr(p, '\n');
      size_t n = lf ? (size_t)(lf - p) : std::strlen(p);
      r.line.assign(p, n);
      // Steps over the line feed as well: "ab\ncd" leaves text_pos at 3, then at 5, where the zero
      // byte ends the input.
      r.text_pos += n + (lf ? 1 : 0);
    }
  }
  if (!got) return false;
  if (r.line.size() > (size_t)CONSOLE_LINE_MAX) {
    Session_printf("ERROR: Input Line is too long\n");
    r.line.clear();
    return false;
  }
  if (!r.line.empty() && r.line.back() == '\r') r.line.pop_back();
  ++r.line_number;
  return true;
}

// The result refers to r.token, which the next call overwrites, so callers that need it longer
// copy it. An empty token means the line is used up.
const std::string& Reader_next_token(Console_reader& r) {
  const std::string& s = r.line;
  size_t i = r.scan;
  while (i < s.size() && std::strchr(r.separators, s[i]) && s[i]) ++i;
  r.token_pos = i;
  size_t j = i;
  if (j < s.size() && (s[j] == '"' || s[j] == '\'')) {
    // A backslash takes the next character with it, so an escaped quote does not close the token.
    // Without a closing quote the token runs to the end of the line.
    char q = s[j++];
    while (j < s.size() && s[j] != q) j += (s[j] == '\\' && j + 1 < s.size()) ? 2 : 1;
    if (j < s.size()) ++j;  // the closing quote stays in the token
  } else {
    while (j < s.size() && !std::strchr(r.separators, s[j])) ++j;
  }
  r.token.assign(s, i, j - i);
  r.scan = j;
  return r.token;
}

std::string Reader_rest(const Console_reader& r) {
  return r.token_pos < r.line.size() ? r.line.substr(r.token_pos) : std::string();
}

// Writes value only on success, so a caller's preset default survives a refused text such as 12x
// or 2147483648.
bool Parse_decimal_text(const std::string& text, int32_t& value) {
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(p, &end, 10);
  if (end == p || *end || errno || v < INT32_MIN || v > INT32_MAX) return false;
  if (!std::isdigit((unsigned char)end[-1])) return false;
  value = (int32_t)v;
  return true;
}

bool Parse_unsigned_text(const std::string& text, uint32_t& value) {
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  // strtoull accepts a minus sign and wraps: -18446744073709551615 would come back as 1.
  if (!*p || *p == '-') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(p, &end, 10);
  if (end == p || *end || errno || v > UINT32_MAX) return false;
  value = (uint32_t)v;
  return true;
}

bool Parse_real_text(const std::string& text, double& value) {
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* end = nullptr;
  double v = std::strtod(p, &end);
  if (end == p) return false;
  if (*end == '/') {  // a fraction a/b
    char* end2 = nullptr;
    double d = std::strtod(end + 1, &end2);
    // 1/4 gives 0.25, while 1/, 1/0 and 1/2/3 are refused.
    if (end2 == end + 1 || *end2 || d == 0) return false;
    value = v / d;
    return true;
  }
  if (*end) return false;
  value = v;
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = (char)std::toupper((unsigned char)c);
  return text;
}

bool Format_is_safe(const char* format, char kind, int max_args) {
  int count = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (std::isdigit((unsigned char)*p)) ++p;
    if (*p == '.') {
      ++p;
      while (std::isdigit((unsigned char)*p)) ++p;
    }
    if (!*p) return false;
    // A '*' width, a length letter or %n arrives here as the conversion character and is refused,
    // because it would not match the plain int or string passed.
    bool ok = kind == 's' ? *p == 's' : std::strchr("diuxXoc", *p) != nullptr;
    if (!ok || ++count > max_args) return false;
  }
  return true;
}
