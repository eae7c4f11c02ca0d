// Text scanning, number parsing, wildcard matching and path joining.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "kernel/KERN-TASK.h"

namespace {
// Scans text, matches names against wildcard patterns, joins paths and parses numbers strictly.
// The word and key finders build on one another: a key is located first, then the word behind it
// is bounded and copied out. Where an end pointer is accepted it may be null, and then the NUL
// alone stops the scan; Before tests both. Text may hold two-byte characters, so the forward
// searches move with Scan_step, which keeps a second byte from being taken for a character of its
// own.
constexpr char BLANKS[] = " \t\n\r\v\f";

inline uint8_t U(char c) { return (uint8_t)c; }
inline bool Scan_is_lead(char c) { return char_info[U(c)].cls >= CHAR_CLASS_LEAD; }
inline bool Scan_is_sep(char c) { return c == '/' || c == '\\'; }
inline bool Is_blank(char c) { return c != 0 && std::strchr(BLANKS, c) != nullptr; }
inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c + 32) : c; }
inline bool Before(const char* p, const char* end) { return (!end || p < end) && *p; }

// Steps over one character: two bytes for a lead byte with its follower (never past a NUL).
inline const char* Scan_step(const char* p) { return (Scan_is_lead(*p) && p[1]) ? p + 2 : p + 1; }

// ---- Wildcards ----
bool Same_char(char a, char b) {
  if (Scan_is_sep(a) && Scan_is_sep(b)) return true;
  return Lower(a) == Lower(b);
}

// One pattern [p, pe) against the whole name. 0 match; -1 no match (dir set when the name is a
// directory on the way to a match).
int Match_one(const char* p, const char* pe, const char* name, bool* dir) {
  const char* n = name;
  const char* star_p = nullptr;  // pattern after the most recent star run
  const char* star_n = nullptr;  // where that star's run of the name ends
  bool star_double = false;
  // Backtracking returns only to the latest star run, so no recursion is needed. With "a*c" and
  // "abbc" the star first covers nothing, fails on each 'b' in turn, and succeeds once it covers
  // "bb".
  for (;;) {
    if (p < pe && *p == '*') {
      int count = 0;
      while (p < pe && *p == '*') {
        ++p;
        ++count;
      }
      // One star stays within a path component; two or more may run across separators.
      star_double = count >= 2;
      star_p = p;
      star_n = n;
      if (p == pe) {
        if (star_double) return 0;
        const char* s = n;
        while (*s && !Scan_is_sep(*s)) ++s;
        if (!*s) return 0;
        // A lone separator left after the component means that the name itself is a directory,
        // such as "sub/" against "*".
        if (!s[1]) *dir = true;
        return -1;
      }
      continue;
    }
    if (!*n) {
      // The name ended while the pattern still holds characters other than stars.
      while (p < pe && *p == '*') ++p;
      if (p == pe) return 0;
      if (n > name && Scan_is_sep(n[-1])) *dir = true;
      return -1;
    }
    // '?' takes any single byte, a separator included.
    if (p < pe && (*p == '?' || Same_char(*p, *n))) {
      ++p;
      ++n;
      continue;
    }
    // Mismatch, or the pattern ended while the name goes on: the last star takes one more.
    if (!star_p) return -1;
    if (!star_double && Scan_is_sep(*star_n)) return -1;
    ++star_n;
    n = star_n;
    p = star_p;
  }
}
}  // namespace

// Returns 0 for a match, 1 for a directory that may lead to one and -1 otherwise. A match by a
// later pattern outranks a directory noted by an earlier one, so dir is consulted only after the
// whole list. A null list accepts every name.
int Match_wildcard(const char* patterns, const char* name) {
  if (!patterns) return 0;
  if (!name) name = "";
  bool dir = false;
  const char* p = patterns;
  for (;;) {
    const char* e = std::strchr(p, ';');
    const char* pe = e ? e : p + std::strlen(p);
    if (Match_one(p, pe, name, &dir) == 0) return 0;
    if (!e) break;
    p = e + 1;
  }
  return dir ? 1 : -1;
}

// The result holds at most 260 characters plus the NUL, so out needs 261 bytes; characters beyond
// that are dropped. "./data" and "a\b" give "data/a/b". An empty result becomes "./", while a
// refused path comes back as an empty string, which callers can test for.
char* Join_path(char* out, const char* dir, const char* name, int trailing_slash) {
  constexpr int MAX = 260;
  int n = 0;
  if (!dir) dir = "";
  if (!name) name = "";
  auto put = [&](char c) {
    if (n < MAX) out[n++] = c == '\\' ? '/' : c;
  };
  // A leading separator or a drive letter makes dir irrelevant.
  bool absolute = Scan_is_sep(name[0]) || (name[0] && name[1] == ':');
  if (!absolute) {
    for (const char* s = dir; *s; ++s) put(*s);
    if (n > 0 && out[n - 1] != '/') put('/');
  }
  for (const char* s = name; *s; ++s) put(*s);
  if (trailing_slash && n > 0 && out[n - 1] != '/') put('/');
  out[n] = 0;
  // Leading "./" pairs are removed.
  int skip = 0;
  while (out[skip] == '.' && out[skip + 1] == '/') skip += 2;
  // The extra byte moves the NUL along with the text.
  if (skip) std::memmove(out, out + skip, n - skip + 1);
  if (!out[0]) std::strcpy(out, "./");
  // The test runs on the finished path, after joining and slash conversion, so it judges exactly
  // what the caller would receive.
  if (Fs_path_escapes(out)) {
    Debug_printf("path %s refused (outside the data directory)\n", out);
    out[0] = 0;
  }
  return out;
}

// Rewrites in place, which works because the write position never passes the read position. Blanks
// around separators and at both ends go: " a | b " becomes "a;b". The return value points at the
// new NUL, not at the start.
char* Bars_to_semicolons(char* list) {
  char* w = list;
  const char* r = list;
  while (*r == ' ' || *r == '\t') ++r;
  while (*r) {
    char c = *r++;
    if (c == '|' || c == ';') {
      while (w > list && (w[-1] == ' ' || w[-1] == '\t')) --w;
      *w++ = ';';
      while (*r == ' ' || *r == '\t') ++r;
      continue;
    }
    *w++ = c;
  }
  while (w > list && (w[-1] == ' ' || w[-1] == '\t')) --w;
  *w = 0;
  return w;
}

// The list is packed NUL-terminated names in ascending order, with *cursor just past the last NUL.
// The search walks back from the end and relies on that order. Adding "b" to "a", "c" moves "c" up
// two bytes and the cursor from offset 4 to 6.
char* Insert_name_sorted(const char* name, int* counter, char** cursor, char* list_start, char* list_end) {
  if (!name || !*name || !cursor || *cursor < list_start || *cursor > list_end) return nullptr;
  char* pos = *cursor;
  while (pos > list_start) {
    char* s = pos - 1;  // the NUL of the previous entry
    while (s > list_start && s[-1] != 0) --s;
    int c = Compare_nocase(name, s);
    // A duplicate returns the stored entry and leaves list, cursor and counter alone.
    if (c == 0) return s;
    if (c > 0) break;
    pos = s;
  }
  size_t len = std::strlen(name);
  // Room is checked before the first byte moves, so a full list stays intact.
  if ((size_t)(list_end - *cursor) < len + 1) return nullptr;
  std::memmove(pos + len + 1, pos, (size_t)(*cursor - pos));
  std::memcpy(pos, name, len + 1);
  *cursor += len + 1;
  if (counter) ++*counter;
  return pos;
}

// ---- Character and word scanning ----
const char* Find_char_of_set(const char* text, const char* set) {
  if (!text || !set) return nullptr;
  for (const char* p = text; *p; p = Scan_step(p)) {
    // Lead bytes are never looked up, so set can name single-byte characters only.
    if (!Scan_is_lead(*p) && std::strchr(set, *p)) return p;
  }
  return nullptr;
}

char* Remove_chars(char* text, const char* set) {
  if (!text || !set) return text;
  char* w = text;
  const char* r = text;
  while (*r) {
    // A two-byte character is copied whole, even if its second byte equals one in set.
    if (Scan_is_lead(*r) && r[1]) {
      *w++ = *r++;
      *w++ = *r++;
      continue;
    }
    if (!std::strchr(set, *r)) *w++ = *r;
    ++r;
  }
  *w = 0;
  return text;
}

// Cuts the word off with a NUL inside the caller's buffer and leaves the cursor on the next word.
// At the end of the text it returns an empty string, not null.
char* Next_word(char** cursor) {
  char* p = *cursor;
  while (Is_blank(*p)) ++p;
  char* word = p;
  while (*p && !Is_blank(*p)) p = const_cast<char*>(Scan_step(p));
  if (*p) {
    *p++ = 0;
    while (Is_blank(*p)) ++p;
  }
  *cursor = p;
  return word;
}

// The cursor marks the end of the text and must be writable, as a NUL is stored there even when
// nothing is trimmed.
void Trim_right(char* start, char** cursor) {
  char* p = *cursor;
  while (p > start && Is_blank(p[-1])) --p;
  *p = 0;
  *cursor = p;
}

// Skips spaces and characters of class below 2, and returns the first other character, or null
// when none comes before the end.
const char* Find_blank_end(const char* text, const char* end) {
  if (!text) return nullptr;
  for (const char* p = text; Before(p, end); p = Scan_step(p)) {
    if (char_info[U(*p)].cls >= 2 && *p != ' ') return p;
  }
  return nullptr;
}

const char* Skip_word(const char* text, const char* end) {
  if (!text) return nullptr;
  const char* p = text;
  while (Before(p, end) && char_info[U(*p)].cls >= 2 && *p != ' ') {
    if (Scan_is_lead(*p)) {
      if (!p[1] || (end && p + 1 >= end)) return nullptr;
      p += 2;
    } else {
      ++p;
    }
  }
  // A word counts only when something follows it; one that runs up to the end gives null, and so
  // Get_word fails too.
  if ((end && p >= end) || !*p) return nullptr;
  return p;
}

// Returns the position after the character, or end when it is absent, which is null if the caller
// passed no end.
const char* Find_char(const char* text, const char* end, char c) {
  if (!text) return end;
  for (const char* p = text; Before(p, end); p = Scan_step(p)) {
    if (!Scan_is_lead(*p) && *p == c) return p + 1;
  }
  return end;
}

const char* Next_line(const char* text, const char* end) {
  if (!text) return nullptr;
  for (const char* p = text; Before(p, end); p = Scan_step(p)) {
    if (*p == '\n') return Find_blank_end(p + 1, end);
  }
  return nullptr;
}

const char* Find_text(const char* text, const char* end, const char* key) {
  if (!text || !key || !*key) return nullptr;
  size_t klen = std::strlen(key);
  // Moving by whole characters prevents a hit that starts on a second byte.
  for (const char* p = text; Before(p, end); p = Scan_step(p)) {
    size_t i = 0;
    while (i < klen && p[i] && (!end || p + i < end) && p[i] == key[i]) ++i;
    if (i < klen) continue;
    // The occurrence counts only when a character follows it before the end.
    const char* after = p + klen;
    if (!*after || (end && after >= end)) return nullptr;
    return p;
  }
  return nullptr;
}

const char* Find_text_end(const char* text, const char* end, const char* key) {
  const char* p = Find_text(text, end, key);
  return p ? p + std::strlen(key) : nullptr;
}

const char* Find_key(const char* text, const char* end, const char* key) {
  const char* p = Find_text_end(text, end, key);
  return p ? Find_blank_end(p, end) : nullptr;
}

const char* Get_word(char* out, const char* text, const char* end, int size) {
  const char* s = Find_blank_end(text, end);
  if (!s) return nullptr;
  const char* e = Skip_word(s, end);
  // size leaves out the NUL, so out needs size + 1 bytes. A longer word is refused instead of cut,
  // with out untouched.
  if (!e || e - s > size) return nullptr;
  std::memcpy(out, s, (size_t)(e - s));
  out[e - s] = 0;
  return e;
}

const char* Get_key_value(char* out, const char* text, const char* end, int size, const char* key) {
  const char* p = Find_text_end(text, end, key);
  return p ? Get_word(out, p, end, size) : nullptr;
}

// ---- Numbers ----
namespace {
// Lets the integer parsers accept a zero only when it is written purely in '0' characters: "000"
// passes, "-0" does not.
bool All_zeros(const char* s) {
  if (!*s) return false;
  for (; *s; ++s)
    if (*s != '0') return false;
  return true;
}

// A zero real is written as '0' characters, optionally a '.' and more '0' characters.
bool Zero_real(const char* s, const char* e) {
  const char* p = s;
  int zeros = 0;
  while (p < e && *p == '0') {
    ++p;
    ++zeros;
  }
  if (!zeros) return false;
  if (p < e && *p == '.') {
    ++p;
    while (p < e && *p == '0') ++p;
  }
  return p == e;
}

// One real number over [s, e); false when it does not parse as a whole.
bool Real_part(const char* s, const char* e, double* out) {
  if (s == e) return false;
  char buf[128];
  size_t n = (size_t)(e - s);
  if (n >= sizeof buf) return false;
  // strtod also takes leading blanks, hexadecimal, "inf" and "nan"; this character set keeps them
  // out.
  for (const char* p = s; p < e; ++p)
    if (!std::strchr("+-.0123456789eE", *p)) return false;
  // The part may end at a '/', so strtod needs a terminated copy.
  std::memcpy(buf, s, n);
  buf[n] = 0;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(buf, &end);
  if (end != buf + n || errno == ERANGE || !std::isfinite(v)) return false;
  // "0.00" passes, while "-0", ".0" and "0e5" are refused.
  if (v == 0 && !Zero_real(s, e)) return false;
  *out = v;
  return true;
}
}  // namespace

// Failure yields 0 with *error set to 1, so only error tells it from a real zero. Trailing
// characters and overflow are failures.
long Parse_decimal(const char* text, int* error) {
  int err = 1;
  long v = 0;
  if (text) {
    char* end = nullptr;
    errno = 0;
    long r = std::strtol(text, &end, 10);
    if (end != text && *end == 0 && errno != ERANGE && (r != 0 || All_zeros(text))) {
      v = r;
      err = 0;
    }
  }
  if (error) *error = err;
  return err ? 0 : v;
}

unsigned long Parse_unsigned(const char* text, int* error) {
  int err = 1;
  unsigned long v = 0;
  // strtoul would accept "-1" and wrap it to a huge value, so a minus sign is refused beforehand.
  if (text && !std::strchr(text, '-')) {
    char* end = nullptr;
    errno = 0;
    unsigned long r = std::strtoul(text, &end, 10);
    if (end != text && *end == 0 && errno != ERANGE && (r != 0 || All_zeros(text))) {
      v = r;
      err = 0;
    }
  }
  if (error) *error = err;
  return err ? 0 : v;
}

double Parse_real(const char* text, int* error) {
  int err = 1;
  double v = 0;
  if (text) {
    const char* e = text + std::strlen(text);
    const char* slash = std::strchr(text, '/');
    if (slash) {
      double a, b;
      // "3/4" gives 0.75. A second slash lands in the divisor part and fails its character check.
      if (Real_part(text, slash, &a) && Real_part(slash + 1, e, &b) && b != 0) {
        v = a / b;
        err = 0;
      }
    } else if (Real_part(text, e, &v)) {
      err = 0;
    }
  }
  if (error) *error = err;
  return err ? 0 : v;
}
