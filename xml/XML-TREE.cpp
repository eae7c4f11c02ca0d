// The XML element tree: an in-place, non-validating parser (entities, character references, an
// internal document type declaration with entities and attribute defaults, processing
// instructions, UTF-16 input), the tree operations the handlers use, and the writer.
//
// Every scan of the input is bounded by the end of the work area, so malformed or hostile input
// never makes the parser read or write outside the text it was given. Nesting depth and the bytes
// added by entity expansion are bounded (XML.h).
#include "xml/XML.h"
#include "xml/XML-SLICED.h"

#include <algorithm>
#include <bit>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <link.h>

#include <mutex>
#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---- Memory -------------------------------------------------------------------------------------
// Blocks come from the counted allocator (Xml_malloc and its family, kernel). The tree code takes
// them through talloc/trealloc, which add a test seam that makes allocations fail on demand.
extern int32_t memalloctimes;

namespace {
std::atomic<long> fail_after{-1};

bool alloc_allowed() {
  long n = fail_after.load();
  if (n < 0) return true;
  if (n == 0) return false;
  fail_after.store(n - 1);
  return true;
}
void* talloc(size_t size) { return alloc_allowed() ? Xml_malloc(size ? size : 1) : nullptr; }
// For a block written whole before it is read.
void* talloc_uncleared(size_t size) { return alloc_allowed() ? Xml_malloc_uncleared(size ? size : 1) : nullptr; }
void* trealloc(void* block, size_t size) {
  if (!block) return talloc(size);
  return alloc_allowed() ? Xml_realloc(block, size ? size : 1) : nullptr;
}
}  // namespace

// ---- Arena -------------------------------------------------------------------------------------
// A tree's arena: blocks chained through their first word, carved from the front. Nothing carved
// is freed on its own; every block goes when the last reference (the tree's root and each cut
// element of it still alive) is released. The arena itself is a block of the counted allocator, so
// a tree never freed still shows in the block count; its blocks are plain ones, and released
// blocks of the usual size are kept for the next tree (up to a bound), so that building and freeing
// a long reply neither asks the system for fresh pages nor gives them back every time.
struct Xml_arena {
  char* block;  // newest block of Arena_block bytes
  char* free;
  char* end;
  char* large;  // blocks of one large piece each
  size_t used;  // bytes carved so far
  long refs;
};

namespace {
constexpr size_t Arena_block = 64 * 1024;
constexpr size_t Arena_head = 16;  // the chain word, rounded up to the strictest alignment used
constexpr size_t Arena_large = Arena_block / 4;  // a piece this long or longer has a block of its own
constexpr int Arena_kept_max = 48;  // released blocks kept for reuse: 3 MB

std::mutex arena_kept_lock;
char* arena_kept = nullptr;  // released blocks of Arena_block bytes, chained through their first word
int arena_kept_count = 0;

// Puts block b at the front of the chain *chain.
void chain_block(char** chain, char* b) {
  std::memcpy(b, chain, sizeof *chain);
  *chain = b;
}
char* tree_next_block(char* b) {
  char* next;
  std::memcpy(&next, b, sizeof next);
  return next;
}

char* arena_take_block() {
  {
    std::lock_guard<std::mutex> hold(arena_kept_lock);
    if (char* b = arena_kept) {
      ASAN_UNPOISON_MEMORY_REGION(b, Arena_block);
      arena_kept = tree_next_block(b);
      arena_kept_count--;
      return b;
    }
  }
  return static_cast<char*>(std::malloc(Arena_block));
}

// n bytes aligned to align (a power of two); counts as one allocation for the test hook.
void* arena_alloc(Xml_arena* a, size_t n, size_t align) {
  if (!alloc_allowed()) return nullptr;
  if (!n) n = 1;
  a->used += n;
  if (n >= Arena_large) {
    char* b = static_cast<char*>(std::malloc(Arena_head + n));
    if (!b) return nullptr;
    chain_block(&a->large, b);
    return b + Arena_head;
  }
  char* p = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(a->free) + align - 1) & ~(uintptr_t(align) - 1));
  if (!a->block || p + n > a->end) {
    char* b = arena_take_block();
    if (!b) return nullptr;
    chain_block(&a->block, b);
    p = b + Arena_head;  // the strictest alignment used
    a->end = b + Arena_block;
  }
  a->free = p + n;
  return p;
}

char* arena_copy(Xml_arena* a, const char* text, size_t n) {
  char* p = static_cast<char*>(arena_alloc(a, n + 1, 1));
  if (p) {
    std::memcpy(p, text, n);
    p[n] = '\0';
  }
  return p;
}

void arena_release(Xml_arena* a) {
  if (--a->refs > 0) return;
  for (char* b = a->large; b;) {
    char* next = tree_next_block(b);
    std::free(b);
    b = next;
  }
  for (char* b = a->block; b;) {
    char* next = tree_next_block(b);
    std::unique_lock<std::mutex> hold(arena_kept_lock);
    if (arena_kept_count < Arena_kept_max) {
      chain_block(&arena_kept, b);
      arena_kept_count++;
      // A kept block is out of bounds until it is taken again, so the sanitizer build still
      // catches a use of a freed tree.
      ASAN_POISON_MEMORY_REGION(b + sizeof b, Arena_block - sizeof b);
    } else {
      hold.unlock();
      std::free(b);
    }
    b = next;
  }
  Xml_free(a);
}

// The read-only segments of the program and of the object that holds this code: a text there is a
// constant that lives as long as the process, so a tree may point at it instead of copying it.
const char ro_marker[] = "ro";
struct Ro_ranges {
  uintptr_t lo[16], hi[16];
  int n;
  bool first = true;
};
int find_ro_ranges(dl_phdr_info* info, size_t, void* data) {
  auto* r = static_cast<Ro_ranges*>(data);
  const uintptr_t marker = reinterpret_cast<uintptr_t>(ro_marker);
  bool keep = r->first;  // the program itself is listed first
  r->first = false;
  for (int i = 0; i < info->dlpi_phnum; i++) {
    const auto& ph = info->dlpi_phdr[i];
    const uintptr_t lo = info->dlpi_addr + ph.p_vaddr;
    if (ph.p_type == PT_LOAD && marker >= lo && marker < lo + ph.p_memsz) keep = true;
  }
  if (!keep) return 0;
  for (int i = 0; i < info->dlpi_phnum && r->n < 16; i++) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
    r->lo[r->n] = info->dlpi_addr + ph.p_vaddr;
    r->hi[r->n] = r->lo[r->n] + ph.p_memsz;
    r->n++;
  }
  return 0;
}
bool constant_text(const char* p) {
  static const Ro_ranges ranges = [] {
    Ro_ranges r{};
    dl_iterate_phdr(find_ro_ranges, &r);
    return r;
  }();
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  for (int i = 0; i < ranges.n; i++)
    if (a >= ranges.lo[i] && a < ranges.hi[i]) return true;
  return false;
}
}  // namespace

char* Xml_strdup(const char* text) {
  size_t n = std::strlen(text);
  char* p = static_cast<char*>(talloc_uncleared(n + 1));  // written whole below
  if (p) std::memcpy(p, text, n + 1);
  return p;
}

long Xml_block_count() { return memalloctimes; }
void Xml_fail_alloc_after(long n) { fail_after.store(n); }

// ---- Helpers ------------------------------------------------------------------------------------
namespace {
char* empty_attr[] = {nullptr, nullptr};  // the shared empty attribute list, never written
char empty_text[] = "";

// The five default entities; their replacements are character references decoded in turn.
const char* const default_ent[] = {"lt;", "&#60;", "gt;", "&#62;", "quot;", "&#34;",
                                   "apos;", "&#39;", "amp;", "&#38;", nullptr};

inline bool is_ws(unsigned char c) { return c == '\t' || c == '\r' || c == '\n' || c == ' '; }
inline bool is_name_start(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}
inline bool is_ctl(unsigned char c) { return c < 0x20 || c == 0x7f; }
// strcmp(a, b) == 0 for the short names of elements, without a call.
inline bool same_name(const char* a, const char* b) {
  while (*a && *a == *b) a++, b++;
  return *a == *b;
}
// same_name(a, b) for a name a of the text being parsed whose terminator is at a[n]. When both
// names lie in the work area with 8 bytes to read, their first n + 1 bytes are compared in one
// piece: equal, the names are (a ends at a[n] or before, and b alike); else the loop decides (a
// NUL may end a before a[n]).
inline bool same_name_n(const char* a, const char* b, size_t n, const Xml_root* root) {
  const uintptr_t lo = reinterpret_cast<uintptr_t>(root->s), hi = reinterpret_cast<uintptr_t>(root->e);
  const uintptr_t ua = reinterpret_cast<uintptr_t>(a), ub = reinterpret_cast<uintptr_t>(b);
  // (The low bytes of a word loaded from memory are its first only on a little-endian machine.)
  if (std::endian::native == std::endian::little && n < 8 && ua >= lo && ub >= lo && hi >= 8 && ua <= hi - 8 &&
      ub <= hi - 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (((x ^ y) & (~uint64_t{0} >> (56 - 8 * n))) == 0) return true;
  }
  return same_name(a, b);
}

// First position in [p, end) whose byte has a bit of cls in the table bits, else end. Never reads
// at or after end. With SSE2, 16 bytes at a time are screened for candidates (bytes up to Le and
// the bytes Cs), each confirmed by the table; candidates must cover every byte of the class, and
// the fewer others they take in, the fewer are confirmed. The last bytes before end, fewer than
// 16, go one at a time.
template <unsigned char Le, char... Cs, class T>
inline T* scan_class(T* p, const char* end, const uint8_t* bits, uint8_t cls) {
#if defined(__SSE2__)
  const __m128i le = _mm_set1_epi8(static_cast<char>(Le));
  while (end - p >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i m = _mm_cmpeq_epi8(_mm_min_epu8(x, le), x);
    ((m = _mm_or_si128(m, _mm_cmpeq_epi8(x, _mm_set1_epi8(Cs)))), ...);
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(m)); mask; mask &= mask - 1) {
      const int i = __builtin_ctz(mask);
      if (bits[static_cast<unsigned char>(p[i])] & cls) return p + i;
    }
    p += 16;
  }
#endif
  while (p < end && !(bits[static_cast<unsigned char>(*p)] & cls)) p++;
  return p;
}

// scan_class for a class of exactly the bytes Cs: the 16-byte pieces are screened for them alone,
// with nothing to confirm.
template <char... Cs, class T>
inline T* scan_exact(T* p, const char* end, const uint8_t* bits, uint8_t cls) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i m = _mm_setzero_si128();
    ((m = _mm_or_si128(m, _mm_cmpeq_epi8(x, _mm_set1_epi8(Cs)))), ...);
    if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(m))) return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  while (p < end && !(bits[static_cast<unsigned char>(*p)] & cls)) p++;
  return p;
}

char* skip_ws(char* p, const char* end) {
  while (p < end && is_ws(static_cast<unsigned char>(*p))) p++;
  return p;
}
// First position in [p, end) holding one of the characters of set (or NUL), else end.
char* scan_to(char* p, const char* end, const char* set) {
  while (p < end && *p && !std::strchr(set, *p)) p++;
  return p;
}
// First occurrence of word in [p, end), nullptr when none.
char* find_word(char* p, const char* end, const char* word) {
  size_t n = std::strlen(word);
  for (; p + n <= end; p++)
    if (std::memcmp(p, word, n) == 0) return p;
  return nullptr;
}

bool in_work_area(const Xml_root* root, const char* p) {
  return root && root->s && p >= root->s && p <= root->e;
}

Xml_root* root_of(const Xml_node* xml) {
  while (xml && xml->parent) xml = xml->parent;
  return reinterpret_cast<Xml_root*>(const_cast<Xml_node*>(xml));
}

Xml_root* set_error(Xml_root* root, const char* pos, const char* fmt, ...) {
  int line = 1;
  if (pos && root->s)
    for (const char* t = root->s; t < pos && t < root->e; t++)
      if (*t == '\n') line++;
  char msg[130];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(msg, sizeof msg, fmt, ap);
  va_end(ap);
  char text[200];
  std::snprintf(text, sizeof text, "[error near line %d]: %s", line, msg);
  size_t n = strnlen(text, sizeof root->err - 1);  // cut to 129 characters
  std::memcpy(root->err, text, n);
  root->err[n] = '\0';
  return root;
}

// Adds grow bytes to the document's expansion; false (the limit reached, the error text set once)
// when they do not fit.
bool expansion_room(Xml_root* root, size_t grow) {
  size_t limit = root->expansion_limit ? root->expansion_limit : Xml_max_expansion;
  if (root->expanded + grow > limit) {
    root->expansion_cut = true;
    if (!root->err[0]) set_error(root, nullptr, "entity expansion too large");
    return false;
  }
  root->expanded += grow;
  return true;
}

// UTF-8 sequence of code point c into out; returns the byte count (1..4).
inline int put_utf8(unsigned long c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c > 0x10FFFF) c = 0xFFFD;  // not a code point: the replacement character (at most 4 bytes out)
  // By range, each length written out in full.
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}
}  // namespace

// ---- Decode ---------------------------------------------------------------------------------------
namespace {
// Length of the character reference at p ("&#" decimal or "&#x" hexadecimal digits and ';', not
// 0, within Unicode), 0 when it is none; its code point in *v.
// The value of each hexadecimal digit; 16 for every other byte.
struct Hex_digits {
  uint8_t v[256] = {};
  constexpr Hex_digits() {
    for (auto& d : v) d = 16;
    for (int c = 0; c < 10; c++) v['0' + c] = static_cast<uint8_t>(c);
    for (int c = 0; c < 6; c++) v['a' + c] = v['A' + c] = static_cast<uint8_t>(10 + c);
  }
};
constexpr Hex_digits hex_digit;

size_t char_ref(const char* p, unsigned long* v) {
  // Past 0x10FFFF the value stays at 0x110000, which no digit brings back into range.
  unsigned long x = 0;
  size_t j;
  if (p[2] == 'x') {
    for (j = 3;; j++) {
      const unsigned d = hex_digit.v[static_cast<unsigned char>(p[j])];
      if (d > 15) break;
      x = std::min(x * 16 + d, 0x110000ul);
    }
    if (j == 3) return 0;
  } else {
    for (j = 2;; j++) {
      const unsigned d = static_cast<unsigned char>(p[j]) - '0';
      if (d >= 10) break;
      x = x * 10 + d;
      if (x > 0x10FFFF) x = 0x110000;
    }
    if (j == 2) return 0;
  }
  if (p[j] != ';' || !x || x > 0x10FFFF) return 0;
  *v = x;
  return j + 1;
}

// White space of an attribute value becomes blanks; type '*' also drops leading and trailing
// blanks and folds runs into one.
void fold_white_space(char* r, char type) {
  if (type != ' ' && type != '*') return;
  for (char* p = r; *p; p++)
    if (is_ws(static_cast<unsigned char>(*p))) *p = ' ';
  if (type == '*') {
    char* w = r;
    char* p = r;
    while (*p == ' ') p++;
    while (*p) {
      if (*p == ' ') {
        while (*p == ' ') p++;
        if (*p) *w++ = ' ';
      } else {
        *w++ = *p++;
      }
    }
    *w = '\0';
  }
}

// Xml_decode of content or an attribute value of a document that declares no entities, in one
// pass: every reference is at least as long as what it stands for, so the text never grows. The
// result is the one of the general path below, including what '&lt;' and '&gt;' count towards the
// expansion bound (their table replacements are one byte longer than the references).
// Whether the text at p begins with word; stops at the first difference (a terminator is one).
inline bool starts_with(const char* p, const char* word) {
  for (; *word; p++, word++)
    if (*p != *word) return false;
  return true;
}

// What ends a run the one-pass decoder copies as it stands: the terminator, CR and '&' (bit 0);
// '<' (bit 1) when it decodes content up to the next markup.
struct Decode_stops {
  uint8_t bits[256] = {};
  constexpr Decode_stops() {
    for (unsigned char c : {'\0', '\r', '&'}) bits[c] = 1;
    bits[static_cast<unsigned char>('<')] = 2;
  }
};
constexpr Decode_stops decode_stop;

// Moves n bytes from r down to w (w below r, the two may overlap). Up to 32 bytes go as two
// pieces of a size that may overlap each other, both read before either is written: no call and
// no loop for the short runs between references.
inline void move_down(char* w, const char* r, size_t n) {
  if (n >= 8) {
#if defined(__SSE2__)
    if (n >= 16) {
      if (n > 32) {
        std::memmove(w, r, n);
        return;
      }
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + n - 16));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w + n - 16), b);
      return;
    }
#else
    if (n > 16) {
      std::memmove(w, r, n);
      return;
    }
#endif
    uint64_t a, b;
    std::memcpy(&a, r, 8);
    std::memcpy(&b, r + n - 8, 8);
    std::memcpy(w, &a, 8);
    std::memcpy(w + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, r, 4);
    std::memcpy(&b, r + n - 4, 4);
    std::memcpy(w, &a, 4);
    std::memcpy(w + n - 4, &b, 4);
  } else if (n) {
    const char a = r[0], b = r[n / 2], c = r[n - 1];
    w[0] = a;
    w[n / 2] = b;
    w[n - 1] = c;
  }
}

// The loop of decode_plain: decodes s in place from s + skip (the first skip bytes are known to
// hold no terminator, CR or '&') up to the terminator or, with ToLt, up to a '<'. end (when given)
// is the position of a terminator: the scans may read up to it. Returns the end of the decoded
// text (not terminated); *stop receives where the reading stopped.
template <bool ToLt>
char* decode_run(char* s, Xml_root* root, const char* end, size_t skip, const char** stop) {
  constexpr uint8_t cls = ToLt ? 3 : 1;
  char* w = s + skip;
  const char* r = w;
  for (;;) {
    // The run up to the next terminator, CR or reference, moved down in one piece.
    const char* q = r;
    if (!end)
      while (!(decode_stop.bits[static_cast<unsigned char>(*q)] & cls)) q++;
    else if constexpr (ToLt)
      q = scan_exact<'\0', '\r', '&', '<'>(r, end, decode_stop.bits, cls);
    else
      q = scan_exact<'\0', '\r', '&'>(r, end, decode_stop.bits, cls);
    const size_t run = static_cast<size_t>(q - r);
    if (w != r) move_down(w, r, run);
    w += run;
    r = q;
    const char c = *r;
    if (!c || (ToLt && c == '<')) break;
    if (c == '\r') {
      *w++ = '\n';
      r += r[1] == '\n' ? 2 : 1;
      continue;
    }
    unsigned long v = 0;
    size_t n = 0;
    char rep = 0;
    bool grows = false;
    switch (r[1]) {
      case '#':
        n = char_ref(r, &v);
        if (n) {
          w += put_utf8(v, w);
          r += n;
          continue;
        }
        break;
      case 'l':
        if (r[2] == 't' && r[3] == ';') rep = '<', n = 4, grows = true;
        break;
      case 'g':
        if (r[2] == 't' && r[3] == ';') rep = '>', n = 4, grows = true;
        break;
      case 'a':
        if (r[2] == 'm' && r[3] == 'p' && r[4] == ';') rep = '&', n = 5;
        else if (starts_with(r + 2, "pos;")) rep = '\'', n = 6;
        break;
      case 'q':
        if (starts_with(r + 2, "uot;")) rep = '"', n = 6;
        break;
      default:
        break;
    }
    if (rep && grows && !expansion_room(root, 1)) rep = 0;  // left as written
    if (rep) {
      *w++ = rep;
      r += n;
    } else {
      *w++ = '&';
      r++;
    }
  }
  *stop = r;
  return w;
}

// *len (when given) receives the length of a content result (type '&'); end and skip as in
// decode_run.
char* decode_plain(char* s, char type, Xml_root* root, size_t* len = nullptr, const char* end = nullptr,
                   size_t skip = 0) {
  const char* stop;
  char* w = decode_run<false>(s, root, end, skip, &stop);
  *w = '\0';
  if (len) *len = static_cast<size_t>(w - s);
  fold_white_space(s, type);
  return s;
}
}  // namespace

char* Xml_decode(char* s, char** ent, char type, Xml_root* root) {
  // Most values hold nothing to decode.
  if (!std::strpbrk(s, (type == ' ' || type == '*') ? "\t\r\n &%" : "\r&%")) return s;
  if (root && ent == const_cast<char**>(default_ent) && (type == '&' || type == ' ' || type == '*'))
    return decode_plain(s, type, root);
  char* r = s;
  // 1. Line ends: CR LF and CR become LF.
  {
    char* w = s;
    for (char* p = s; *p; p++) {
      if (*p == '\r') {
        *w++ = '\n';
        if (p[1] == '\n') p++;
      } else {
        *w++ = *p;
      }
    }
    *w = '\0';
  }
  size_t len = std::strlen(s);
  size_t cap = len + 1;  // capacity of r when owned
  bool owned = false;
  size_t i = 0;
  while (i < len) {
    char c = r[i];
    if (c == '&' && r[i + 1] == '#' && type != 'c') {
      unsigned long v = 0;
      size_t reflen = char_ref(r + i, &v);
      if (reflen) {
        char u[8];
        int n = put_utf8(v, u);  // never longer than the reference
        std::memcpy(r + i, u, n);
        std::memmove(r + i + n, r + i + reflen, len - (i + reflen) + 1);
        len -= reflen - n;
        i += n;
      } else {
        i++;
      }
      continue;
    }
  bool entity_ref = (c == '&' && (type == '&' || type == ' ' || type == '*')) || (c == '%' && type == '%');
    if (entity_ref && ent) {
      int k = 0;
      for (; ent[k]; k += 2)
        if (std::strncmp(r + i + 1, ent[k], std::strlen(ent[k])) == 0) break;
      if (ent[k]) {
        size_t reflen = std::strlen(ent[k]) + 1;
        const char* rep = ent[k + 1];
        size_t replen = std::strlen(rep);
        if (replen > reflen) {
          size_t grow = replen - reflen;
          if (root) {
            if (!expansion_room(root, grow)) {
              i++;  // leave the reference as written
              continue;
            }
          } else if (len + grow > Xml_max_expansion) {
            i++;
            continue;
          }
          if (len + grow + 1 > cap || !owned) {
            size_t ncap = len + grow + 1;
            if (ncap < cap) ncap = cap;
            ncap += ncap / 2;
            char* n;
            if (owned) {
              n = static_cast<char*>(trealloc(r, ncap));
            } else {
              n = static_cast<char*>(talloc(ncap));
              if (n) std::memcpy(n, r, len + 1);
            }
            if (!n) {
              if (owned) Xml_free(r);
              return nullptr;
            }
            r = n;
            cap = ncap;
            owned = true;
          }
        }
        std::memmove(r + i + replen, r + i + reflen, len - (i + reflen) + 1);
        std::memcpy(r + i, rep, replen);
        len = len - reflen + replen;
        continue;  // the replacement is decoded in turn
      }
    }
    i++;
  }
  fold_white_space(r, type);
  return r;
}

// ---- Tree operations --------------------------------------------------------------------------------
namespace {
// Sets up a cleared root.
Xml_root* init_root(Xml_root* root, const char* name) {
  root->xml.name = const_cast<char*>(name);
  root->xml.attr = empty_attr;
  root->xml.txt = empty_text;
  root->cur = &root->xml;
  root->ent = const_cast<char**>(default_ent);
  return root;
}
}  // namespace

Xml_root* Xml_new_root(const char* name) {
  Xml_root* root = static_cast<Xml_root*>(talloc(sizeof(Xml_root)));
  return root ? init_root(root, name) : nullptr;
}

namespace {
// Marks the element and its subtree as the arena's (their new children come from it).
void adopt_arena(Xml_node* x, Xml_arena* a) {
  for (; x; x = x->ordered) {
    x->arena = a;
    if (x->child) adopt_arena(x->child, a);
  }
}
}  // namespace

size_t Xml_arena_used(const Xml_node* xml) { return xml && xml->arena ? xml->arena->used : 0; }

bool Xml_use_arena(Xml_root* root) {
  if (!root) return false;
  if (root->xml.arena) return true;
  auto* a = static_cast<Xml_arena*>(talloc(sizeof(Xml_arena)));
  if (!a) return false;
  a->refs = 1;
  root->xml.arena = a;
  adopt_arena(root->xml.child, a);
  return true;
}

namespace {
// Links xml as a new head into the distinct-name chain starting at chain: after the last head whose
// offset is not greater.
void link_head(Xml_node* xml, Xml_node* dest, Xml_node* chain, uint32_t off) {
  Xml_node* prev = nullptr;
  Xml_node* c = chain;
  if (dest->dlast && dest->dlast->off <= off) {
    prev = dest->dlast;
    c = prev->sibling;
  }
  while (c && c->off <= off) {
    prev = c;
    c = c->sibling;
  }
  xml->sibling = c;
  if (prev) prev->sibling = xml;
  if (!c) dest->dlast = xml;
  dest->nheads++;
}

Xml_node* insert_node(Xml_node* xml, Xml_node* dest, uint32_t off, bool alone) {
  if (!xml || !dest) return xml;
  xml->next = xml->sibling = xml->ordered = nullptr;
  xml->tail = xml;
  xml->off = off;
  xml->parent = dest;
  Xml_node* head = dest->child;
  if (!head) {
    dest->child = dest->last = dest->dlast = xml;
    dest->nheads = 1;
    return xml;
  }
  // Document order: after the last child whose offset is not greater.
  if (head->off > off) {
    xml->ordered = head;
    dest->child = xml;
  } else {
    Xml_node* cur = (dest->last && dest->last->off <= off) ? dest->last : head;
    while (cur->ordered && cur->ordered->off <= off) cur = cur->ordered;
    xml->ordered = cur->ordered;
    cur->ordered = xml;
    if (!xml->ordered) dest->last = xml;
  }
  if (alone) {
    link_head(xml, dest, head, off);
    return xml;
  }
  // Same-name chain, found along the distinct-name chain.
  Xml_node* prev = nullptr;
  Xml_node* cur = head;
  while (cur && !(cur->name && xml->name && same_name(cur->name, xml->name))) {
    prev = cur;
    cur = cur->sibling;
  }
  if (cur && cur->off <= off) {
    Xml_node* h = cur;
    if (h->tail && h->tail->off <= off) cur = h->tail;
    while (cur->next && cur->next->off <= off) cur = cur->next;
    xml->next = cur->next;
    cur->next = xml;
    if (!xml->next) h->tail = xml;
    return xml;
  }
  // The element becomes the head of its name; the old head leaves the distinct-name chain.
  Xml_node* chain = head;
  if (cur) {
    if (prev) prev->sibling = cur->sibling;
    else chain = cur->sibling;
    if (dest->dlast == cur) dest->dlast = nullptr;
    dest->nheads--;
    xml->next = cur;
    xml->tail = cur->tail ? cur->tail : cur;
    cur->sibling = nullptr;
  }
  link_head(xml, dest, chain, off);
  return xml;
}

// A new empty child named name (the text is not copied) inserted under parent at off.
Xml_node* add_child(Xml_node* parent, const char* name, uint32_t off, bool alone) {
  if (!parent) return nullptr;
  Xml_node* child;
  if (Xml_arena* a = parent->arena) {
    child = static_cast<Xml_node*>(arena_alloc(a, sizeof(Xml_node), alignof(Xml_node)));
    if (!child) return nullptr;
    *child = Xml_node{};
    child->flags = XML_INARENA;
    child->arena = a;
  } else {
    child = static_cast<Xml_node*>(talloc(sizeof(Xml_node)));
    if (!child) return nullptr;
  }
  child->name = const_cast<char*>(name);
  child->attr = empty_attr;
  child->txt = empty_text;
  return insert_node(child, parent, off, alone);
}
}  // namespace

Xml_node* Xml_insert(Xml_node* xml, Xml_node* dest, uint32_t off) { return insert_node(xml, dest, off, false); }

Xml_node* Xml_add_child_alone(Xml_node* parent, const char* name, uint32_t off) {
  return add_child(parent, name, off, true);
}

Xml_node* Xml_add_child(Xml_node* parent, const char* name, uint32_t off) {
  return add_child(parent, name, off, false);
}

Xml_node* Xml_cut(Xml_node* xml) {
  if (!xml) return nullptr;
  Xml_node* parent = xml->parent;
  if (parent) {
    // Unlink from document order, then rebuild the same-name and distinct-name chains of the
    // remaining children from document order.
    if (parent->child == xml) {
      parent->child = xml->ordered;
    } else {
      Xml_node* c = parent->child;
      while (c && c->ordered != xml) c = c->ordered;
      if (c) c->ordered = xml->ordered;
    }
    Xml_node* last_head = nullptr;
    parent->last = nullptr;
    parent->dlast = nullptr;
    parent->nheads = 0;
    for (Xml_node* c = parent->child; c; c = c->ordered) {
      c->next = c->sibling = nullptr;
      c->tail = c;
      parent->last = c;
    }
    for (Xml_node* c = parent->child; c; c = c->ordered) {
      Xml_node* h = parent->child;
      while (h && h != c && !(h->name && c->name && std::strcmp(h->name, c->name) == 0)) h = h->sibling;
      if (h && h != c) {
        h->tail->next = c;
        h->tail = c;
      } else {
        if (last_head) last_head->sibling = c;
        last_head = c;
        parent->nheads++;
      }
      parent->dlast = last_head;
    }
  }
  xml->next = xml->sibling = xml->ordered = nullptr;
  // A cut element of an arena keeps the arena alive until it is freed itself.
  if ((xml->flags & XML_INARENA) && !(xml->flags & XML_ARENAREF)) {
    xml->arena->refs++;
    xml->flags |= XML_ARENAREF;
  }
  return xml;
}

Xml_node* Xml_set_text(Xml_node* xml, const char* txt) {
  if (!xml) return nullptr;
  if (xml->flags & XML_TXTM) Xml_free(xml->txt);
  xml->flags &= ~XML_TXTM;
  xml->txt = const_cast<char*>(txt);
  return xml;
}

bool Xml_set_text_copy(Xml_node* xml, const char* txt) {
  if (xml && xml->arena) {
    char* t = arena_copy(xml->arena, txt, std::strlen(txt));
    if (!t) return false;
    Xml_set_text(xml, t);
    return true;
  }
  char* t = xml ? Xml_strdup(txt) : nullptr;
  if (!t) return false;
  Xml_set_text(xml, t);
  Xml_set_flag(xml, XML_TXTM);
  return true;
}

Xml_node* Xml_set_flag(Xml_node* xml, uint16_t flag) {
  if (xml) xml->flags |= flag;
  return xml;
}

namespace {
constexpr char Arena_value = 0x01;  // own-byte bit: the value lies in the arena, its room before it

// Pairs an arena list has room for, for a list of pairs pairs: whole powers of two, so that a list
// grown one pair at a time is copied a logarithmic number of times.
int arena_pairs(int pairs) {
  int c = 2;
  while (c < pairs) c *= 2;
  return c;
}

// A copy of a value in the arena with its room (up to 65535 bytes) in the two bytes before it, so
// that a later value that fits is written over it.
char* arena_value(Xml_arena* a, const char* text, size_t n) {
  char* p = static_cast<char*>(arena_alloc(a, n + 3, 1));
  if (!p) return nullptr;
  const uint16_t room = static_cast<uint16_t>(n < 0xFFFF ? n : 0xFFFF);
  std::memcpy(p, &room, 2);
  std::memcpy(p + 2, text, n);
  p[n + 2] = '\0';
  return p + 2;
}
size_t arena_value_room(const char* v) {
  uint16_t room;
  std::memcpy(&room, v - 2, 2);
  return room;
}

// Index of the attribute's name in the list, or of the list's terminator.
int find_attr(const Xml_node* xml, const char* name) {
  int l = 0;
  while (xml->attr[l] && std::strcmp(xml->attr[l], name) != 0) l += 2;
  return l;
}

// Sets name (found at l by find_attr) to value, taking over what name_own (XML_NAMEM or 0) and
// val_own (XML_TXTM, Arena_value or 0) say is owned. nullptr when memory runs out (nothing taken
// over).
Xml_node* set_attr(Xml_node* xml, int l, const char* name, const char* value, char name_own, char val_own) {
  if (name_own || (val_own & XML_TXTM)) xml->flags &= ~XML_ATTRPLAIN;  // the list holds owned texts
  if (!xml->attr[l]) {
    if (!value) return xml;
    char** a;
    char* own;
    if ((xml->flags & XML_ATTRARENA) && l / 2 + 1 <= arena_pairs(l / 2)) {
      a = xml->attr;  // room left in the arena list
      own = a[l + 1];
    } else if (xml->arena) {
      // A new arena list with room to grow; the old list's entries move over.
      const int cap = arena_pairs(l / 2 + 1);
      a = static_cast<char**>(arena_alloc(xml->arena, (2 * cap + 2) * sizeof(char*), alignof(char*)));
      own = a ? static_cast<char*>(arena_alloc(xml->arena, cap + 1, 1)) : nullptr;
      if (!a || !own) return nullptr;
      bool plain = !name_own && !(val_own & XML_TXTM);
      if (xml->attr != empty_attr) {
        std::memcpy(a, xml->attr, l * sizeof(char*));
        std::memcpy(own, xml->attr[l + 1], l / 2);
        if (!(xml->flags & (XML_ATTRDOC | XML_ATTRARENA))) {
          Xml_free(xml->attr[l + 1]);  // a list of blocks of its own, whose entries may be owned
          Xml_free(xml->attr);
          plain = false;
        } else {
          plain = plain && (xml->flags & XML_ATTRPLAIN);
        }
      }
      xml->flags = static_cast<uint16_t>((xml->flags & ~(XML_ATTRDOC | XML_ATTRPLAIN)) | XML_ATTRARENA |
                                         (plain ? XML_ATTRPLAIN : 0));
    } else if (xml->attr == empty_attr) {
      a = static_cast<char**>(talloc(4 * sizeof(char*)));
      own = static_cast<char*>(talloc(2));
      if (!a || !own) {
        Xml_free(a);
        Xml_free(own);
        return nullptr;
      }
    } else if (xml->flags & XML_ATTRDOC) {
      // The parser's list lies in the document's area: it moves to blocks of its own.
      a = static_cast<char**>(talloc((l + 4) * sizeof(char*)));
      own = static_cast<char*>(talloc(l / 2 + 2));
      if (!a || !own) {
        Xml_free(a);
        Xml_free(own);
        return nullptr;
      }
      std::memcpy(a, xml->attr, l * sizeof(char*));
      std::memcpy(own, xml->attr[l + 1], l / 2);
      xml->flags &= ~(XML_ATTRDOC | XML_ATTRPLAIN);
    } else {
      own = xml->attr[l + 1];
      a = static_cast<char**>(trealloc(xml->attr, (l + 4) * sizeof(char*)));
      if (!a) return nullptr;
      xml->attr = a;
      char* o2 = static_cast<char*>(trealloc(own, l / 2 + 2));
      if (!o2) {
        a[l + 1] = own;
        return nullptr;
      }
      own = o2;
    }
    xml->attr = a;
    a[l] = const_cast<char*>(name);
    a[l + 1] = const_cast<char*>("");
    a[l + 2] = nullptr;
    a[l + 3] = own;
    own[l / 2] = name_own ? static_cast<char>(XML_NAMEM) : ' ';
    own[l / 2 + 1] = '\0';
  } else if (name_own) {
    Xml_free(const_cast<char*>(name));  // the stored name stays
  }
  int c = l;
  while (xml->attr[c]) c += 2;
  char* own = xml->attr[c + 1];
  if (own[l / 2] & XML_TXTM) Xml_free(xml->attr[l + 1]);
  own[l / 2] = static_cast<char>((own[l / 2] & ~(XML_TXTM | Arena_value)) | val_own);
  if (value) {
    xml->attr[l + 1] = const_cast<char*>(value);
  } else {
    if (own[l / 2] & XML_NAMEM) Xml_free(xml->attr[l]);
    // Remove the pair: entries l+2 .. c+1 move down by two.
    std::memmove(xml->attr + l, xml->attr + l + 2, (c - l) * sizeof(char*));
    size_t pairs = c / 2;  // before the removal
    std::memmove(own + l / 2, own + l / 2 + 1, pairs - l / 2);  // includes the terminator
    c -= 2;
    if (xml->flags & (XML_ATTRDOC | XML_ATTRARENA)) {
      if (c == 0) {
        xml->attr = empty_attr;
        xml->flags &= ~(XML_ATTRDOC | XML_ATTRARENA);
      }
    } else if (c == 0) {
      Xml_free(own);
      Xml_free(xml->attr);
      xml->attr = empty_attr;
    } else {
      char** a = static_cast<char**>(trealloc(xml->attr, (c + 2) * sizeof(char*)));
      if (a) xml->attr = a;
    }
  }
  return xml;
}

// A copy of text for a name or text of the tree of xml: the text itself when it is a constant, else
// an arena copy, else an owned block (*owned set). nullptr when memory runs out.
char* tree_copy(const Xml_node* xml, const char* text, bool* owned) {
  *owned = false;
  if (constant_text(text)) return const_cast<char*>(text);
  if (xml->arena) return arena_copy(xml->arena, text, std::strlen(text));
  *owned = true;
  return Xml_strdup(text);
}
}  // namespace

Xml_node* Xml_set_attr(Xml_node* xml, const char* name, const char* value) {
  if (!xml) return nullptr;
  const bool dup = (xml->flags & XML_DUP) != 0;
  Xml_node* r = set_attr(xml, find_attr(xml, name), name, value, dup ? static_cast<char>(XML_NAMEM) : 0,
                         dup ? static_cast<char>(XML_TXTM) : 0);
  if (r) xml->flags &= ~XML_DUP;
  return r;
}

Xml_node* Xml_set_attr_copy(Xml_node* xml, const char* name, const char* value) {
  if (!xml || !value) return nullptr;
  const int l = find_attr(xml, name);
  const size_t vn = std::strlen(value);
  char* n = const_cast<char*>(name);
  bool name_owned = false;
  if (xml->attr[l]) {
    int c = l;
    while (xml->attr[c]) c += 2;
    char* v = xml->attr[l + 1];
    if ((xml->attr[c + 1][l / 2] & Arena_value) && vn <= arena_value_room(v)) {
      std::memcpy(v, value, vn + 1);  // written over the value it replaces
      return xml;
    }
  } else {
    n = tree_copy(xml, name, &name_owned);
    if (!n) return nullptr;
  }
  char* v = const_cast<char*>(value);
  char val_own = 0;
  if (!constant_text(value)) {
    v = xml->arena ? arena_value(xml->arena, value, vn) : Xml_strdup(value);
    val_own = xml->arena ? Arena_value : static_cast<char>(XML_TXTM);
  }
  if (!v || !set_attr(xml, l, n, v, name_owned ? static_cast<char>(XML_NAMEM) : 0, val_own)) {
    if (name_owned) Xml_free(n);
    if (v && (val_own & XML_TXTM)) Xml_free(v);
    return nullptr;
  }
  return xml;
}

Xml_node* Xml_add_child_copy(Xml_node* parent, const char* name, const char* txt, uint32_t off) {
  if (!parent) return nullptr;
  bool owned;
  char* n = tree_copy(parent, name, &owned);
  Xml_node* c = n ? Xml_add_child(parent, n, off) : nullptr;
  if (!c) {
    if (owned) Xml_free(n);
    return nullptr;
  }
  if (owned) c->flags |= XML_NAMEM;
  if (txt) {
    char* t = tree_copy(c, txt, &owned);
    if (!t) return nullptr;  // the child stays, without its text
    c->txt = t;
    if (owned) c->flags |= XML_TXTM;
  }
  return c;
}

namespace {
// Frees the owned names and values of a list; its ownership string, or nullptr.
char* free_attr_entries(char** attr) {
  if (!attr || attr == empty_attr) return nullptr;
  int i = 0;
  while (attr[i]) i += 2;
  char* own = attr[i + 1];
  for (int j = 0; j < i; j += 2) {
    if (own && (own[j / 2] & XML_NAMEM)) Xml_free(attr[j]);
    if (own && (own[j / 2] & XML_TXTM)) Xml_free(attr[j + 1]);
  }
  return own;
}
}  // namespace

void Xml_free_attr(char** attr) {
  if (!attr || attr == empty_attr) return;
  Xml_free(free_attr_entries(attr));
  Xml_free(attr);
}

namespace {
void free_node_fields(Xml_node* x) {
  if (x->flags & XML_ATTRARENA) {
    if (!(x->flags & XML_ATTRPLAIN)) free_attr_entries(x->attr);
  } else if (!(x->flags & XML_ATTRDOC)) Xml_free_attr(x->attr);
  else if (!(x->flags & XML_ATTRPLAIN)) free_attr_entries(x->attr);
  if (x->flags & XML_TXTM) Xml_free(x->txt);
  if (x->flags & XML_NAMEM) Xml_free(x->name);
}

void free_root_parts(Xml_root* root) {
  if (root->ent && root->ent != const_cast<char**>(default_ent)) {
    for (int i = 10; root->ent[i]; i += 2)
      if (!in_work_area(root, root->ent[i + 1])) Xml_free(root->ent[i + 1]);
    Xml_free(root->ent);
  }
  for (int i = 0; i < root->ndflt; i++) {
    Xml_default_list& d = root->dflt[i];
    for (int j = 0; j < d.count; j++)
      if (d.items[j].value && !in_work_area(root, d.items[j].value)) Xml_free(d.items[j].value);
    Xml_free(d.items);
  }
  Xml_free(root->dflt);
  for (int i = 0; i < root->npi; i++) {
    Xml_free(root->pi[i].items);
    Xml_free(root->pi[i].pos);
  }
  Xml_free(root->pi);
  Xml_free(root->u);
  if (root->xml.arena) arena_release(root->xml.arena);
  // Last: the root itself may lie in the area's first block.
  for (char* b = root->area; b;) {
    char* prev;
    std::memcpy(&prev, b, sizeof prev);
    Xml_free(b);
    b = prev;
  }
}

// The slice point of a tree freed by a call that may pause, and the elements freed so far. A
// long read's tree takes about a millisecond to free; an element costs less to free than to
// write, so the slice point comes every 64.
constexpr unsigned Free_slice_elements = 64;
struct Free_walk {
  void (*slice_point)();
  unsigned freed;
};

// Frees x, its subtree and every element after it in document order; with a walk, its slice point
// is called every Free_slice_elements elements, between two elements (the tree is then part freed).
void free_chain(Xml_node* x, Free_walk* w = nullptr) {
  while (x) {
    if (w && ++w->freed % Free_slice_elements == 0) w->slice_point();
    Xml_node* nx = x->ordered;
    if (x->child) free_chain(x->child, w);
    free_node_fields(x);
    if (!(x->flags & (XML_INDOC | XML_INARENA))) Xml_free(x);
    else if (x->flags & XML_ARENAREF) arena_release(x->arena);  // x may go with it
    x = nx;
  }
}
}  // namespace

namespace {
void free_tree(Xml_node* xml, Free_walk* w) {
  if (!xml) return;
  if (xml->child) free_chain(xml->child, w);
  if (xml->ordered) free_chain(xml->ordered, w);
  free_node_fields(xml);
  // A parsed root may lie in its document's area, which goes with the root's parts.
  const uint16_t flags = xml->flags;
  Xml_arena* arena = xml->arena;
  if (!xml->parent) free_root_parts(reinterpret_cast<Xml_root*>(xml));
  if (!(flags & (XML_INDOC | XML_INARENA))) Xml_free(xml);
  else if (flags & XML_ARENAREF) arena_release(arena);
}
}  // namespace

void Xml_free_tree(Xml_node* xml) { free_tree(xml, nullptr); }

void Xml_free_tree_sliced(Xml_node* xml, void (*slice_point)()) {
  Free_walk w{slice_point, 0};
  free_tree(xml, slice_point ? &w : nullptr);
}

// ---- Navigation -------------------------------------------------------------------------------------
Xml_node* Xml_find_child(Xml_node* xml, const char* name) {
  if (!xml || !name) return nullptr;
  for (Xml_node* c = xml->child; c; c = c->sibling)
    if (c->name && std::strcmp(c->name, name) == 0) return c;
  return nullptr;
}

Xml_node* Xml_nth_of_name(Xml_node* xml, int n) {
  for (; xml && n > 0; n--) xml = xml->next;
  return n < 0 ? nullptr : xml;
}

const char* Xml_get_attr(const Xml_node* xml, const char* name) {
  if (!xml || !xml->attr || !name) return nullptr;
  for (int i = 0; xml->attr[i]; i += 2)
    if (std::strcmp(xml->attr[i], name) == 0) return xml->attr[i + 1];
  const Xml_root* root = root_of(xml);
  if (!root || !xml->name) return nullptr;
  for (int i = 0; i < root->ndflt; i++) {
    const Xml_default_list& d = root->dflt[i];
    if (std::strcmp(d.element, xml->name) != 0) continue;
    for (int j = 0; j < d.count; j++)
      if (std::strcmp(d.items[j].name, name) == 0) return d.items[j].value;
  }
  return nullptr;
}

Xml_node* Xml_path_va(Xml_node* xml, va_list ap) {
  while (xml) {
    const char* name = va_arg(ap, const char*);
    if (!name || !*name) break;
    int idx = va_arg(ap, int);
    xml = Xml_find_child(xml, name);
    if (idx < 0) break;
    xml = Xml_nth_of_name(xml, idx);
  }
  return xml;
}

Xml_node* Xml_path(Xml_node* xml, ...) {
  va_list ap;
  va_start(ap, xml);
  Xml_node* r = Xml_path_va(xml, ap);
  va_end(ap);
  return r;
}

const char** Xml_pi_list(Xml_node* xml, const char* target) {
  static const char* none[] = {nullptr};
  Xml_root* root = root_of(xml);
  if (!root || !target) return none;
  for (int i = 0; i < root->npi; i++)
    if (std::strcmp(root->pi[i].target, target) == 0) return const_cast<const char**>(root->pi[i].items);
  return none;
}

const char* Xml_error_text(const Xml_node* xml) {
  const Xml_root* root = root_of(xml);
  return root ? root->err : "";
}

// ---- Parser -------------------------------------------------------------------------------------------
namespace {
// Character classes of the scans in the markup and content.
enum : uint8_t {
  C_NAME_END = 1,   // ends an element name: white space, '/', '>'
  C_ATTR_END = 2,   // ends an attribute name: also '='
  C_DQ_STOP = 4,    // ends the plain run of a "-quoted value: '"', NUL and what the decoder treats
  C_SQ_STOP = 8,    // the same for a '-quoted value
  C_TEXT_STOP = 16, // ends the plain run of content: '<', NUL, CR, '&', '%'
  C_CLOSE_END = 32, // ends the name of a closing tag: white space, '>'
};
struct Char_classes {
  uint8_t bits[256] = {};
  constexpr Char_classes() {
    for (unsigned char c : {'\t', '\r', '\n', ' ', '/', '>'}) bits[c] |= C_NAME_END | C_ATTR_END;
    bits[static_cast<unsigned char>('=')] |= C_ATTR_END;
    for (unsigned char c : {'\0', '\t', '\r', '\n', ' ', '&', '%'}) bits[c] |= C_DQ_STOP | C_SQ_STOP;
    bits[static_cast<unsigned char>('"')] |= C_DQ_STOP;
    bits[static_cast<unsigned char>('\'')] |= C_SQ_STOP;
    for (unsigned char c : {'<', '\0', '\r', '&', '%'}) bits[c] |= C_TEXT_STOP;
    for (unsigned char c : {'\t', '\r', '\n', ' ', '>'}) bits[c] |= C_CLOSE_END;
  }
};
constexpr Char_classes char_class;
inline bool has_class(char c, uint8_t cls) { return char_class.bits[static_cast<unsigned char>(c)] & cls; }

// The block header of the document's area: the previous block's address, then alignment.
constexpr size_t Area_header = 16;
// The size of the area's first block for a text of in bytes.
size_t first_area_size(size_t in) { return std::clamp<size_t>(2 * in, 1024, 1u << 20); }

// The free position of the document's area with room for n bytes after it (not cleared, not yet
// taken); nullptr when memory runs out. The area grows by blocks twice the size of the last, the
// first sized from the input.
void* area_room(Xml_root* root, size_t n) {
  if (static_cast<size_t>(root->area_end - root->area_free) < n) {
    size_t size;
    if (root->area) {
      size = std::min<size_t>(2 * static_cast<size_t>(root->area_end - root->area), 4u << 20);
    } else {
      size = first_area_size(root->e && root->s ? static_cast<size_t>(root->e - root->s) : 0);
    }
    size = std::max(size, n + Area_header);
    char* b = static_cast<char*>(talloc_uncleared(size));
    if (!b) return nullptr;
    std::memcpy(b, &root->area, sizeof root->area);
    root->area = b;
    root->area_free = b + Area_header;
    root->area_end = b + size;
  }
  return root->area_free;
}

// Takes n bytes at the free position, which area_room made room for.
inline void area_take(Xml_root* root, size_t n) { root->area_free += (n + 7) & ~static_cast<size_t>(7); }

// A block of n bytes (not cleared) from the document's area; nullptr when memory runs out.
void* area_alloc(Xml_root* root, size_t n) {
  n = (n + 7) & ~static_cast<size_t>(7);
  void* p = area_room(root, n);
  if (p) area_take(root, n);
  return p;
}

// The most an attribute list takes: the pairs, the terminating pointer, the ownership string.
constexpr size_t List_room = (2 * Xml_max_attributes + 2) * sizeof(char*) + Xml_max_attributes + 1;

// Frees the owned values of the first pairs of a list being built (the list itself is not yet
// anywhere).
void drop_pairs(char** pairs, const char* own, int pairs_count) {
  for (int j = 0; j < pairs_count; j++)
    if (own[j] & XML_TXTM) Xml_free(pairs[2 * j + 1]);
}

// Frees the owned names and values of a parsed list (its blocks lie in the document's area).
void drop_attr(char** attr) { free_attr_entries(attr); }
// Records a processing instruction of s (len bytes, writable, terminated here).
void proc_inst(Xml_root* root, char* s, size_t len) {
  s[len] = '\0';
  char* end = s + len;
  char* target = s;
  char* p = s;
  while (p < end && !is_ws(static_cast<unsigned char>(*p))) p++;
  if (p < end) {
    *p++ = '\0';
    p = skip_ws(p, end);
  }
  if (std::strcmp(target, "xml") == 0) {
    char* st = std::strstr(p, "standalone");
    if (st) {
      st += 10;
      while (*st && (is_ws(static_cast<unsigned char>(*st)) || *st == '=' || *st == '"' || *st == '\'')) st++;
      if (std::strncmp(st, "yes", 3) == 0) root->standalone = 1;
    }
    return;
  }
  int i = 0;
  while (i < root->npi && std::strcmp(root->pi[i].target, target) != 0) i++;
  if (i == root->npi) {
    Xml_pi_target* n = static_cast<Xml_pi_target*>(trealloc(root->pi, (root->npi + 1) * sizeof(Xml_pi_target)));
    if (!n) return;
    root->pi = n;
    Xml_pi_target& t = n[root->npi];
    t.target = target;
    t.items = static_cast<char**>(talloc(sizeof(char*)));
    t.pos = static_cast<char*>(talloc(1));
    t.count = 0;
    if (!t.items || !t.pos) {
      Xml_free(t.items);
      Xml_free(t.pos);
      return;
    }
    root->npi++;
  }
  Xml_pi_target& t = root->pi[i];
  char** items = static_cast<char**>(trealloc(t.items, (t.count + 2) * sizeof(char*)));
  if (!items) return;
  t.items = items;
  char* pos = static_cast<char*>(trealloc(t.pos, t.count + 2));
  if (!pos) return;
  t.pos = pos;
  items[t.count] = p;
  items[t.count + 1] = nullptr;
  pos[t.count] = root->xml.name ? '>' : '<';
  pos[t.count + 1] = '\0';
  t.count++;
}

// Whether the replacement s of entity name (with ';') may be added: it must not refer back to the
// name, directly or through the entities of ent. Each entity is followed once (a depth-first walk
// with a visited mark), so the check stays linear however the entities refer to each other.
bool ent_refs_ok(const char* name, const char* s, char** ent, char ref, char* visited, int depth) {
  if (depth > Xml_max_entity_chain) return false;
  size_t nl = std::strlen(name);
  for (;; s++) {
    while (*s && *s != ref) s++;
    if (!*s) return true;
    if (std::strncmp(s + 1, name, nl) == 0) return false;
    int i = 0;
    for (; ent[i]; i += 2)
      if (std::strncmp(ent[i], s + 1, std::strlen(ent[i])) == 0) break;
    if (ent[i] && !visited[i / 2]) {
      visited[i / 2] = 1;
      if (!ent_refs_ok(name, ent[i + 1], ent, ref, visited, depth + 1)) return false;
    }
  }
}

bool ent_ok(const char* name, const char* s, char** ent, char ref) {
  int n = 0;
  while (ent[n]) n += 2;
  char* visited = static_cast<char*>(talloc(n / 2 + 1));
  if (!visited) return false;
  bool ok = ent_refs_ok(name, s, ent, ref, visited, 0);
  Xml_free(visited);
  return ok;
}

// Appends a name/value pair to an entity table, copying the default table on the first addition.
char** ent_append(char** ent, bool is_default, const char* name, char* value) {
  int i = 0;
  while (ent[i]) i += 2;
  char** n;
  if (is_default) {
    n = static_cast<char**>(talloc((i + 3) * sizeof(char*)));
    if (!n) return nullptr;
    std::memcpy(n, ent, i * sizeof(char*));
  } else {
    n = static_cast<char**>(trealloc(ent, (i + 3) * sizeof(char*)));
    if (!n) return nullptr;
  }
  n[i] = const_cast<char*>(name);
  n[i + 1] = value;
  n[i + 2] = nullptr;
  return n;
}

Xml_default_list* default_list(Xml_root* root, const char* element, bool create) {
  for (int i = 0; i < root->ndflt; i++)
    if (std::strcmp(root->dflt[i].element, element) == 0) return &root->dflt[i];
  if (!create) return nullptr;
  Xml_default_list* n = static_cast<Xml_default_list*>(trealloc(root->dflt, (root->ndflt + 1) * sizeof(Xml_default_list)));
  if (!n) return nullptr;
  root->dflt = n;
  Xml_default_list& d = n[root->ndflt++];
  d.element = const_cast<char*>(element);
  d.count = 0;
  d.items = nullptr;
  return &d;
}

// The internal subset s of len bytes (writable; terminated here). Returns true when the root's
// error text is still empty.
bool internal_dtd(Xml_root* root, char* s, size_t len) {
  s[len] = '\0';
  char* const end = s + len;
  char* empty_pe[] = {nullptr};
  char** pe = empty_pe;  // parameter entities, private to the subset
  bool pe_owned = false;
  int decls = 0;         // entities and attribute defaults declared
  while (s && s < end) {
    while (s < end && *s != '<' && *s != '%') s++;
    if (s >= end) break;
    if (std::strncmp(s, "<!ENTITY", 8) == 0) {
      char* c = skip_ws(s + 8, end);
      bool is_pe = c < end && *c == '%';
      char* n = c;
      while (n < end && (is_ws(static_cast<unsigned char>(*n)) || *n == '%')) n++;
      char* ne = n;
      while (ne < end && !is_ws(static_cast<unsigned char>(*ne))) ne++;
      if (ne >= end || ne == n) break;  // a name running to the end: malformed, ends the subset
      *ne = ';';                        // the name carries its ';' in place of the separator
      char* v = skip_ws(ne + 1, end);
      if (v >= end) break;
      char q = *v;
      if (q != '"' && q != '\'') {  // an external entity is skipped
        s = scan_to(v, end, ">");
        continue;
      }
      v++;
      if (++decls > Xml_max_declarations) {
        set_error(root, v, "too many declarations");
        break;
      }
      char* ve = v;
      while (ve < end && *ve != q) ve++;
      // The name needs a terminator after its ';': the separator's successor is white space or the
      // value's opening quote, both already read.
      ne[1] = '\0';
      if (ve < end) *ve = '\0';
      char* value = Xml_decode(v, pe, '%', root);
      if (!value) break;
      char** table = is_pe ? pe : root->ent;
      if (!ent_ok(n, value, table, is_pe ? '%' : '&')) {
        if (value != v) Xml_free(value);
        set_error(root, v, "circular entity declaration &%s", n);
        break;
      }
      bool table_default = is_pe ? !pe_owned : root->ent == const_cast<char**>(default_ent);
      char** nt = ent_append(table, table_default, n, value);
      if (!nt) {
        if (value != v) Xml_free(value);
        break;
      }
      if (is_pe) {
        pe = nt;
        pe_owned = true;
      } else {
        root->ent = nt;
      }
      s = ve < end ? ve + 1 : end;
    } else if (std::strncmp(s, "<!ATTLIST", 9) == 0) {
      char* t = skip_ws(s + 9, end);
      if (t >= end) {
        set_error(root, t, "unclosed <!ATTLIST");
        break;
      }
      s = scan_to(t, end, "\t\r\n >");
      if (s < end && *s == '>') continue;
      if (s >= end) {
        set_error(root, t, "unclosed <!ATTLIST");
        break;
      }
      *s = '\0';  // element name
      bool bad = false;
      for (;;) {
        char* n = skip_ws(s + 1, end);
        if (n >= end || *n == '>') {
          s = n;
          break;
        }
        s = scan_to(n, end, "\t\r\n ");
        if (s >= end) {
          bad = true;
          break;
        }
        *s = '\0';  // attribute name
        s = skip_ws(s + 1, end);
        char type = std::strncmp(s, "CDATA", 5) == 0 ? ' ' : '*';
        if (std::strncmp(s, "NOTATION", 8) == 0) s = skip_ws(s + 8, end);
        if (s < end && *s == '(') {
          s = scan_to(s, end, ")");
          if (s >= end) {
            bad = true;
            break;
          }
        } else {
          s = scan_to(s, end, "\t\r\n ");
        }
        while (s < end && (is_ws(static_cast<unsigned char>(*s)) || *s == ')')) s++;
        if (std::strncmp(s, "#FIXED", 6) == 0) s = skip_ws(s + 6, end);
        char* v = nullptr;
        if (s < end && *s == '#') {
          s = scan_to(s, end, "\t\r\n >");
          s--;  // the loop continues after the word
          if (type == ' ') continue;
        } else if (s < end && (*s == '"' || *s == '\'')) {
          char q = *s;
          v = s + 1;
          s = scan_to(v, end, q == '"' ? "\"" : "'");
          if (s >= end) {
            bad = true;
            break;
          }
          *s = '\0';
        } else {
          bad = true;
          break;
        }
        if (++decls > Xml_max_declarations) {
          set_error(root, n, "too many declarations");
          break;
        }
        Xml_default_list* d = default_list(root, t, true);
        if (!d) break;
        Xml_attr_default* items = static_cast<Xml_attr_default*>(trealloc(d->items, (d->count + 1) * sizeof(Xml_attr_default)));
        if (!items) break;
        d->items = items;
        char* dv = v ? Xml_decode(v, root->ent, type, root) : nullptr;
        items[d->count++] = Xml_attr_default{n, dv, type};
      }
      if (bad) {
        set_error(root, t, "malformed <!ATTLIST");
        break;
      }
      if (root->err[0]) break;
    } else if (std::strncmp(s, "<!--", 4) == 0) {
      s = find_word(s + 4, end, "-->");
      if (s) s += 3;
    } else if (std::strncmp(s, "<?", 2) == 0) {
      char* c = s + 2;
      s = find_word(c, end, "?>");
      if (s) {
        proc_inst(root, c, s - c);
        s += 2;
      }
    } else if (*s == '<') {
      s = scan_to(s, end, ">");
      if (s < end) s++;
    } else {
      // A parameter-entity reference outside a declaration ends the subset unless standalone.
      s++;
      if (!root->standalone) break;
    }
  }
  if (pe_owned) {
    for (int i = 0; pe[i]; i += 2)
      if (!in_work_area(root, pe[i + 1])) Xml_free(pe[i + 1]);
    Xml_free(pe);
  }
  return root->err[0] == '\0';
}

// Adds a run of character content (len bytes at s, writable) to the current element.
// plain: the run holds nothing to decode and no NUL. skip: its first bytes hold nothing to decode
// and no NUL or CR.
inline bool char_content(Xml_root* root, char* s, size_t len, char type, bool plain = false, size_t skip = 0) {
  Xml_node* xml = root->cur;
  if (!xml || !xml->name || !len) return true;
  s[len] = '\0';
  char* d = s;
  size_t n = len;
  if (!plain) {
    if (type == '&' && root->ent == const_cast<char**>(default_ent)) {
      decode_plain(s, type, root, &n, s + len, skip);
    } else {
      d = Xml_decode(s, root->ent, type, root);
      if (!d) return false;
      n = std::strlen(d);
    }
  }
  if (!xml->tlen) {
    if (xml->flags & XML_TXTM) Xml_free(xml->txt);
    xml->txt = d;
    xml->tlen = static_cast<uint32_t>(n);
    xml->tcap = 0;
    if (d != s) xml->flags |= XML_TXTM;
    else xml->flags &= ~XML_TXTM;
    return true;
  }
  // The text grows geometrically in an owned block, so long mixed content stays linear.
  size_t l = xml->tlen;
  char* t = xml->txt;
  if (!(xml->flags & XML_TXTM) || xml->tcap < l + n + 1) {
    size_t cap = 2 * (l + n + 1);
    if (xml->flags & XML_TXTM) {
      t = static_cast<char*>(trealloc(xml->txt, cap));
    } else {
      t = static_cast<char*>(talloc(cap));
      if (t) std::memcpy(t, xml->txt, l);
    }
    if (!t) {
      if (d != s) Xml_free(d);
      return false;
    }
    xml->tcap = static_cast<uint32_t>(cap);
  }
  std::memcpy(t + l, d, n + 1);
  if (d != s) Xml_free(d);
  xml->txt = t;
  xml->tlen = static_cast<uint32_t>(l + n);
  xml->flags |= XML_TXTM;
  return true;
}

// Converts UTF-16 input with a byte-order mark to UTF-8; returns the owned copy (nullptr when the
// input is not UTF-16 or memory runs out) and its length.
char* str2utf8(const char* s, size_t len, size_t* out_len) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
  int be;
  if (len >= 2 && u[0] == 0xFE && u[1] == 0xFF) be = 1;
  else if (len >= 2 && u[0] == 0xFF && u[1] == 0xFE) be = 0;
  else return nullptr;
  size_t max = len + 1;
  char* out = static_cast<char*>(talloc(max));
  if (!out) return nullptr;
  size_t l = 0;
  for (size_t sl = 2; sl + 1 < len; sl += 2) {
    unsigned long c = be ? (u[sl] << 8) | u[sl + 1] : (u[sl + 1] << 8) | u[sl];
    if (c >= 0xD800 && c <= 0xDFFF) {
      sl += 2;  // the second unit is skipped even when it is missing
      unsigned long d = 0;
      if (sl + 1 < len) d = be ? (u[sl] << 8) | u[sl + 1] : (u[sl + 1] << 8) | u[sl];
      c = (((c & 0x3FF) << 10) | (d & 0x3FF)) + 0x10000;
    }
    if (l + 7 > max) {
      char* n = static_cast<char*>(trealloc(out, max += 81920));
      if (!n) {
        Xml_free(out);
        return nullptr;
      }
      out = n;
    }
    l += put_utf8(c, out + l);
  }
  char* n = static_cast<char*>(trealloc(out, l + 1));
  if (n) out = n;
  out[l] = '\0';
  *out_len = l;
  return out;
}

// attr: the shared empty list or a list in the document's area (flags: its XML_ATTRDOC and
// XML_ATTRPLAIN). name is terminated at name[nlen].
bool open_tag(Xml_root* root, char* name, size_t nlen, char** attr, uint16_t attr_flags) {
  Xml_node* xml = root->cur;
  // Declared defaults are written out with every element of their name: they count as expansion.
  if (root->ndflt)
    if (const Xml_default_list* dl = default_list(root, name, false)) {
      size_t grow = 0;
      for (int j = 0; j < dl->count; j++)
        if (dl->items[j].value) grow += std::strlen(dl->items[j].name) + std::strlen(dl->items[j].value) + 4;
      if (!expansion_room(root, grow)) {
        drop_attr(attr);
        return false;
      }
    }
  if (++root->depth > Xml_max_depth) {
    drop_attr(attr);
    set_error(root, name, "nesting too deep");
    return false;
  }
  if (xml->name) {
    Xml_node* parent = xml;
    xml = static_cast<Xml_node*>(area_alloc(root, sizeof(Xml_node)));
    if (!xml) {
      drop_attr(attr);
      return false;
    }
    const uint32_t off = parent->tlen;
    *xml = Xml_node{name, empty_attr, empty_text, off, nullptr, nullptr, nullptr, nullptr, parent, XML_INDOC,
                    nullptr, xml, nullptr, 0, 0, 0, nullptr};
    // Elements come in document order, each after the children before it: most often of the
    // name of the last distinct name, whose chain it then ends.
    Xml_node* last = parent->last;
    Xml_node* h = parent->dlast;
    if (last && !last->ordered && last->off <= off && h && h->name && h->tail && !h->tail->next &&
        h->tail->off <= off && same_name_n(name, h->name, nlen, root)) {
      last->ordered = xml;
      parent->last = xml;
      h->tail->next = xml;
      h->tail = xml;
    } else {
      insert_node(xml, parent, off, false);
    }
    if (parent->nheads > Xml_max_names) {
      drop_attr(attr);
      set_error(root, name, "too many element names");
      return false;
    }
  } else {
    xml->name = name;
  }
  xml->attr = attr;
  xml->flags |= attr_flags;
  root->cur = xml;
  return true;
}

// False when the closing tag does not match (the error is set). name is terminated at name[nlen].
inline bool close_tag(Xml_root* root, char* name, size_t nlen, char* pos) {
  // A tag closed by "/>" is closed by its own name.
  if (!root->cur || !root->cur->name ||
      (name != root->cur->name && !same_name_n(name, root->cur->name, nlen, root))) {
    set_error(root, pos, "unexpected closing tag </%s>", name);
    return false;
  }
  root->cur = root->cur->parent;
  if (root->depth) root->depth--;
  return true;
}
}  // namespace

namespace {
// The room of a root at the start of an area block, keeping what follows aligned.
constexpr size_t Root_room = (sizeof(Xml_root) + 15) & ~static_cast<size_t>(15);

// Xml_parse_str; block (when given, of block_size bytes) becomes the first block of the area: the
// root lies at its start, after the header, then the text, then the elements.
Xml_root* parse_text(char* s, size_t len, char* block, size_t block_size) {
  Xml_root* root;
  if (block) {
    void* at = block + Area_header;
    std::memset(at, 0, sizeof(Xml_root));
    root = init_root(static_cast<Xml_root*>(at), nullptr);
    root->xml.flags = XML_INDOC;
    char* none = nullptr;  // no block before it
    std::memcpy(block, &none, sizeof none);
    root->area = block;
    root->area_free = s + ((len + 1 + 7) & ~static_cast<size_t>(7));
    root->area_end = block + block_size;
  } else {
    root = Xml_new_root(nullptr);
    if (!root) return nullptr;
  }
  root->m = s;
  root->len = static_cast<int32_t>(len);
  root->expansion_limit = Xml_expansion_limit(len);
  if (!len) return set_error(root, nullptr, "root tag missing");
  if (static_cast<unsigned char>(s[0]) == 0xFE || static_cast<unsigned char>(s[0]) == 0xFF) {
    size_t ul = 0;
    char* u = str2utf8(s, len, &ul);
    if (u) {
      root->u = u;
      s = u;
      len = ul + 1;  // the copy's terminator stands in for the last byte
      if (!ul) return set_error(root, nullptr, "root tag missing");
    }
  }
  root->s = s;
  root->e = s + len;
  char* const E = s + len - 1;  // the terminator's position; valid text is [s, E)
  const char last = root->u ? '\0' : *E;
  *E = '\0';
  const bool last_gt = last == '>';

  char* p = s;
  while (p < E && *p != '<') p++;
  if (p >= E) return set_error(root, p, "root tag missing");
  char* last_lt = E - 1;  // the last '<' of the text
  while (*last_lt != '<') last_lt--;

  while (p < E) {
    // p at '<'
    char* d = p + 1;
    char* q = d;  // the position where the markup ends
    if (d < E && is_name_start(static_cast<unsigned char>(*d))) {
      if (!root->cur) return set_error(root, d, "markup outside of root element");
      q = scan_class<' ', '/', '>'>(d, E, char_class.bits, C_NAME_END);
      const size_t nlen = static_cast<size_t>(q - d);
      // The pairs are written straight to the document's area, at its free position; the list is
      // taken from the area when it is complete.
      char** pairs = nullptr;
      char powns[Xml_max_attributes];
      bool owns = false;  // some value of the list is an owned block
      int l = 0;
      Xml_default_list* dl = nullptr;
      if (q < E && is_ws(static_cast<unsigned char>(*q))) {
        *q++ = '\0';
        while (q < E && is_ws(static_cast<unsigned char>(*q))) q++;
      }
      if (root->ndflt && q < E && *q != '/' && *q != '>') {
        char save = *q;
        *q = '\0';
        dl = default_list(root, d, false);
        *q = save;
      }
      if (q < E && *q != '/' && *q != '>') {
        pairs = static_cast<char**>(area_room(root, List_room));
        if (!pairs) return root;
      }
      while (q < E && *q != '/' && *q != '>') {
        if (l / 2 >= Xml_max_attributes) {
          drop_pairs(pairs, powns, l / 2);
          return set_error(root, d, "too many attributes");
        }
        pairs[l] = q;
        pairs[l + 1] = empty_text;
        powns[l / 2] = ' ';
        while (q < E && !has_class(*q, C_ATTR_END)) q++;
        if (q < E && (*q == '=' || is_ws(static_cast<unsigned char>(*q)))) {
          *q++ = '\0';
          while (q < E && (is_ws(static_cast<unsigned char>(*q)) || *q == '=')) q++;
          if (q < E && (*q == '"' || *q == '\'')) {
            char quote = *q++;
            char* v = q;
            // A value without anything to decode is used as it stands.
            q = quote == '"' ? scan_class<0x26>(q, E, char_class.bits, C_DQ_STOP)
                             : scan_class<0x27>(q, E, char_class.bits, C_SQ_STOP);
            bool plain = q < E && *q == quote;
            while (q < E && *q != quote) q++;
            if (q >= E) {
              drop_pairs(pairs, powns, l / 2);
              return set_error(root, d, "missing %c", quote);
            }
            *q++ = '\0';
            char* dv = v;
            if (!plain) {
              char type = ' ';
              if (dl)
                for (int j = 0; j < dl->count; j++)
                  if (std::strcmp(dl->items[j].name, pairs[l]) == 0) {
                    type = dl->items[j].type;
                    break;
                  }
              dv = root->ent == const_cast<char**>(default_ent) && type != '%'
                       ? decode_plain(v, type, root, nullptr, q - 1)
                       : Xml_decode(v, root->ent, type, root);
              if (!dv) {
                drop_pairs(pairs, powns, l / 2);
                return root;
              }
            }
            pairs[l + 1] = dv;
            if (dv != v) {
              powns[l / 2] = static_cast<char>(XML_TXTM);
              owns = true;
            }
          }
        }
        while (q < E && is_ws(static_cast<unsigned char>(*q))) q++;
        l += 2;
      }
      char** attr = empty_attr;
      if (l) {
        // name1, value1, ..., nullptr, ownership string; the string follows the pointers.
        attr = pairs;
        char* own = reinterpret_cast<char*>(attr + l + 2);
        for (int j = 0; j < l / 2; j++) own[j] = powns[j];
        own[l / 2] = '\0';
        attr[l] = nullptr;
        attr[l + 1] = own;
        area_take(root, (l + 2) * sizeof(char*) + l / 2 + 1);
      }
      const uint16_t attr_flags = l ? (owns ? XML_ATTRDOC : XML_ATTRDOC | XML_ATTRPLAIN) : 0;
      if (q < E && *q == '/') {
        *q++ = '\0';
        if ((q < E && *q != '>') || (q >= E && !last_gt)) {
          drop_attr(attr);
          return set_error(root, d, "missing >");
        }
        if (!open_tag(root, d, nlen, attr, attr_flags)) return root;
        if (!close_tag(root, d, nlen, q)) return root;
      } else if ((q < E && *q == '>') || (q >= E && last_gt)) {
        char save = q < E ? *q : '\0';
        *q = '\0';
        if (!open_tag(root, d, nlen, attr, attr_flags)) return root;
        if (q < E) *q = save;
      } else {
        drop_attr(attr);
        return set_error(root, d, "missing >");
      }
    } else if (d < E && *d == '/') {
      char* n = d + 1;
      q = scan_class<' ', '>'>(n, E, char_class.bits, C_CLOSE_END);
      if (q >= E && !last_gt) return set_error(root, q, "missing >");
      char save = q < E ? *q : '\0';
      *q = '\0';
      if (!close_tag(root, n, static_cast<size_t>(q - n), q)) return root;
      if (q < E) {
        *q = save;
        if (is_ws(static_cast<unsigned char>(save))) q = skip_ws(q, E);
      }
    } else if (E - d >= 3 && std::strncmp(d, "!--", 3) == 0) {
      q = find_word(d + 3, E, "--");
      if (!q) return set_error(root, d, "unclosed <!--");
      q += 2;
      if ((q < E && *q != '>') || (q >= E && !last_gt)) return set_error(root, d, "unclosed <!--");
    } else if (E - d >= 8 && std::strncmp(d, "![CDATA[", 8) == 0) {
      q = find_word(d + 8, E, "]]>");
      if (!q) return set_error(root, d, "unclosed <![CDATA[");
      if (!char_content(root, d + 8, q - (d + 8), 'c')) return root;
      q += 2;
    } else if (E - d >= 8 && std::strncmp(d, "!DOCTYPE", 8) == 0) {
      bool subset = false;
      char* open = nullptr;
      q = d + 8;
      while (q < E) {
        if (!subset) {
          if (*q == '>') break;
          if (*q == '[') {
            subset = true;
            open = q;
          }
        } else if (*q == ']') {
          char* r = skip_ws(q + 1, E);
          if (r < E && *r == '>') break;
        }
        q++;
      }
      if (q >= E && !last_gt) return set_error(root, d, "unclosed <!DOCTYPE");
      if (subset) {
        if (!internal_dtd(root, open + 1, q - (open + 1))) return root;
        if (q < E) q = skip_ws(q + 1, E);  // to the '>' after ']'
      }
    } else if (d < E && *d == '?') {
      q = d + 1;
      for (;;) {
        while (q < E && *q != '?') q++;
        if (q >= E) break;
        q++;
        if (q >= E || *q == '>') break;
      }
      if (q >= E && !(last_gt && q > d + 1 && q[-1] == '?')) return set_error(root, d, "unclosed <?");
      proc_inst(root, d + 1, q - d - 2);
    } else {
      return set_error(root, d, "unexpected <");
    }

    if (q >= E) break;
    *q = '\0';
    char* t = ++q;
    while (q < E && (is_ws(static_cast<unsigned char>(*q)) || is_ctl(static_cast<unsigned char>(*q)))) q++;
    if (q >= E) break;
    if (*q != '<') {
      // A run without anything to decode is used as it stands.
      char* r = t;
      r = scan_exact<'\0', '\r', '%', '&', '<'>(r, E, char_class.bits, C_TEXT_STOP);
      bool plain = r < E && *r == '<';
      if (!plain && r < last_lt && *r && root->ent == const_cast<char**>(default_ent) && root->cur &&
          root->cur->name) {
        // Decoded in place in the same pass that finds the '<' ending the run (after a NUL in
        // the run, the rest of it is dropped, as the decoder stops at a terminator). Content
        // after the last '<' is dropped undecoded, so it is never taken here.
        const char* at;
        char* w = decode_run<true>(t, root, E, static_cast<size_t>(r - t), &at);
        q = const_cast<char*>(at);
        if (*q != '<') q = static_cast<char*>(std::memchr(q, '<', static_cast<size_t>(last_lt + 1 - q)));
        if (!char_content(root, t, static_cast<size_t>(w - t), '&', true)) return root;
        p = q;
        continue;
      }
      q = plain ? r : static_cast<char*>(std::memchr(r, '<', static_cast<size_t>(E - r)));
      if (!q) break;  // content after the last markup is dropped
      if (!char_content(root, t, q - t, '&', plain, static_cast<size_t>(r - t))) return root;
    }
    p = q;
  }

  if (!root->cur) return root;
  if (!root->cur->name) return set_error(root, E, "root tag missing");
  return set_error(root, E, "unclosed tag <%s>", root->cur->name);
}

}  // namespace

Xml_root* Xml_parse_str(char* s, size_t len) { return parse_text(s, len, nullptr, 0); }

Xml_root* Xml_parse_copy_n(const char* text, size_t len) {
  // The root, the copy and the room of the parsed elements in one block, the area's first: it goes
  // with the area when the tree is freed.
  const size_t size = Area_header + Root_room + ((len + 1 + 7) & ~static_cast<size_t>(7)) + first_area_size(len);
  char* block = static_cast<char*>(talloc_uncleared(size));
  if (!block) return nullptr;
  char* m = block + Area_header + Root_room;
  std::memcpy(m, text, len);
  m[len] = '\0';
  return parse_text(m, len, block, size);
}

Xml_root* Xml_parse_copy(const char* text) { return Xml_parse_copy_n(text, std::strlen(text)); }

// ---- Writer -------------------------------------------------------------------------------------------
namespace {
// Characters that end a run of the encoder: bit 0 in text and attribute values (the terminator,
// '&', '<', '>', CR), bit 1 only in attribute values ('"', LF, TAB).
constexpr uint8_t Stop_text = 1, Stop_attr = 2;
struct Stop_table {
  uint8_t bits[256] = {};
  constexpr Stop_table() {
    for (unsigned char c : {'\0', '&', '<', '>', '\r'}) bits[c] = Stop_text | Stop_attr;
    for (unsigned char c : {'"', '\n', '\t'}) bits[c] = Stop_attr;
  }
};
constexpr Stop_table stop_table;

// The writer's growing buffer: p is the next byte to write, end the end of the block. The text is
// terminated once, when it is finished. After a failed growth the block is freed and every pointer
// is null, so each later write finds no room, asks again and stops.
struct Out {
  char* buf;
  char* p;
  char* end;
  size_t step;  // 0: double the block; else grow by this many bytes
  bool plain = false;   // the block is a plain one of the caller's (Xml_to_block_sliced)
};
constexpr size_t Escape_room = 8;  // the longest replacement and the terminator fit in it
// Room asked beyond a run copied by copy_run, which may write a whole 16-byte piece past it.
constexpr size_t Run_room = Escape_room + 16;

// Makes room for at least need more bytes; false (the block freed) when memory runs out.
bool grow(Out& o, size_t need) {
  if (!o.buf) return false;
  size_t used = static_cast<size_t>(o.p - o.buf);
  size_t cap = static_cast<size_t>(o.end - o.buf);
  size_t ncap = cap;
  if (o.step) {
    while (ncap < used + need) ncap += o.step;
  } else {
    ncap = std::max(cap * 2, used + need);
  }
  char* nb = static_cast<char*>(trealloc(o.buf, ncap));
  if (!nb) {
    if (o.plain) std::free(o.buf);
    else Xml_free(o.buf);
    o.buf = o.p = o.end = nullptr;
    return false;
  }
  o.buf = nb;
  o.p = nb + used;
  o.end = nb + ncap;
  return true;
}

// True when n more bytes fit (after growing if needed); false when memory ran out.
inline bool room(Out& o, size_t n) { return static_cast<size_t>(o.end - o.p) >= n || grow(o, n); }

inline void out_n(Out& o, const char* s, size_t n) {
  if (!room(o, n + 1)) return;
  std::memcpy(o.p, s, n);
  o.p += n;
}
template <size_t N>
inline void out_lit(Out& o, const char (&lit)[N]) { out_n(o, lit, N - 1); }

// Copies a NUL-terminated text as it is.
void out_str(Out& o, const char* s) {
  for (;;) {
    char* lim = o.end;
    char* p = o.p;
    while (p < lim) {
      char c = *s;
      if (!c) {
        o.p = p;
        return;
      }
      *p++ = c;
      s++;
    }
    o.p = p;
    if (!grow(o, 64)) return;
  }
}

// Where the texts of a parsed document lie: a text inside [lo, hi) belongs to the document's work
// area, so a scan of it may read up to hi (and never further). Other texts (owned blocks, texts a
// handler set) are scanned up to their terminator only.
struct Src {
  uintptr_t lo = 0;
  uintptr_t hi = 0;
  const Xml_root* root = nullptr;
  // A writer that may pause: called before every Slice_elements-th element it writes.
  void (*slice_point)() = nullptr;
  unsigned* written = nullptr;  // elements written so far
};
// Elements written between two slice points: a few microseconds of writing, so a spent slice
// is noticed soon while the clock is read seldom.
constexpr unsigned Slice_elements = 16;
inline const char* lim_of(const Src& w, const char* t) {
  uintptr_t a = reinterpret_cast<uintptr_t>(t);
  return a >= w.lo && a < w.hi ? reinterpret_cast<const char*>(w.hi) : nullptr;
}

// The end of the run from s up to the next character of the class stop (Stop_text or Stop_attr).
// lim: the end of the block s lies in, where the scan ends at the latest; nullptr when
// not known (the scan ends at the terminator, which every class holds).
inline const char* stop_run(const char* s, const char* lim, uint8_t stop) {
  if (lim) {
    if (stop == Stop_text) return scan_class<'\r', '&', '<', '>'>(s, lim, stop_table.bits, stop);
    return scan_class<'\r', '"', '&', '<', '>'>(s, lim, stop_table.bits, stop);
  }
  while (!(stop_table.bits[static_cast<unsigned char>(*s)] & stop)) s++;
  return s;
}

// Length of a name: short, so a plain loop beats both a call and a 16-byte scan. Four bytes a
// round, which also keeps the compiler from turning the loop into a call.
inline size_t name_len(const char* s) {
  for (size_t n = 0;; n += 4) {
    if (!s[n]) return n;
    if (!s[n + 1]) return n + 1;
    if (!s[n + 2]) return n + 2;
    if (!s[n + 3]) return n + 3;
  }
}

// Copies n bytes from s to d, which has room for n + 16. lim as in stop_run.
inline void copy_run(char* d, const char* s, size_t n, const char* lim) {
#if defined(__SSE2__)
  if (n <= 64 && lim && static_cast<size_t>(lim - s) >= n + 15) {
    // Whole 16-byte pieces, the last reaching at most 15 bytes past the run: the source block
    // holds them and the output has the room.
    for (size_t i = 0; i < n; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    return;
  }
#endif
  if (n < 32) {
    for (size_t i = 0; i < n; i++) d[i] = s[i];  // short runs: no call
  } else {
    std::memcpy(d, s, n);
  }
}

// The replacements of the encoder, padded so that each is copied as one 8-byte piece.
constexpr char escapes[7][8] = {"&amp;", "&lt;", "&gt;", "&quot;", "&#xA;", "&#x9;", "&#xD;"};
constexpr uint8_t escape_len[7] = {5, 4, 4, 6, 5, 5, 5};

// The replacement of the character c (one of the class Stop_attr, not the terminator) at p; returns
// the position after it. p has room for 8 bytes.
struct Escape_index {
  uint8_t k[256] = {};
  constexpr Escape_index() {
    for (auto& i : k) i = 6;  // CR
    k[static_cast<unsigned char>('&')] = 0;
    k[static_cast<unsigned char>('<')] = 1;
    k[static_cast<unsigned char>('>')] = 2;
    k[static_cast<unsigned char>('"')] = 3;
    k[static_cast<unsigned char>('\n')] = 4;
    k[static_cast<unsigned char>('\t')] = 5;
  }
};
constexpr Escape_index escape_index;

inline char* put_escape(char* p, char c) {
  const int k = escape_index.k[static_cast<unsigned char>(c)];
  std::memcpy(p, escapes[k], 8);
  return p + escape_len[k];
}

// Appends the text from s escaped, up to the terminator or lim (nullptr: no limit, see stop_run).
// stop: Stop_text for character content, Stop_attr for an attribute value.
void out_enc(Out& o, const char* s, const char* lim, uint8_t stop) {
#if defined(__SSE2__)
  // While 16 bytes of the source may be read and the output has room for them and a replacement
  // after them, the text goes 16 bytes at a time: the piece is stored whole and the output moves
  // on up to the first character to replace, if any (the bytes after it are stored again from
  // there). Room is only looked at, never made, here: the loop below grows the block at the same
  // points as it would have for the whole text.
  if (lim) {
    const __m128i le = _mm_set1_epi8('\r');
    while (lim - s >= 16 && static_cast<size_t>(o.end - o.p) >= 16 + Run_room) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o.p), x);
      __m128i m = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('&')), _mm_cmpeq_epi8(x, _mm_set1_epi8('<')));
      m = _mm_or_si128(m, _mm_cmpeq_epi8(x, _mm_set1_epi8('>')));
      unsigned mask;
      if (stop == Stop_text) {
        // The class exactly: no candidate to confirm.
        m = _mm_or_si128(m, _mm_cmpeq_epi8(x, _mm_setzero_si128()));
        m = _mm_or_si128(m, _mm_cmpeq_epi8(x, _mm_set1_epi8('\r')));
        mask = static_cast<unsigned>(_mm_movemask_epi8(m));
      } else {
        m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(x, le), x));
        m = _mm_or_si128(m, _mm_cmpeq_epi8(x, _mm_set1_epi8('"')));
        mask = static_cast<unsigned>(_mm_movemask_epi8(m));
        while (mask && !(stop_table.bits[static_cast<unsigned char>(s[__builtin_ctz(mask)])] & stop))
          mask &= mask - 1;
      }
      if (!mask) {
        s += 16;
        o.p += 16;
        continue;
      }
      const int i = __builtin_ctz(mask);
      o.p += i;
      if (!s[i]) return;
      o.p = put_escape(o.p, s[i]);
      s += i + 1;
    }
  }
#endif
  for (;;) {
    // The run up to the next character to replace, copied in one piece, then the replacement.
    const char* r = stop_run(s, lim, stop);
    size_t n = static_cast<size_t>(r - s);
    if (!room(o, n + Run_room)) return;
    copy_run(o.p, s, n, lim);
    o.p += n;
    if ((lim && r >= lim) || !*r) return;
    o.p = put_escape(o.p, *r);
    s = r + 1;
  }
}
}  // namespace

char* Xml_amp_encode(const char* s, size_t len, char** dst, size_t* dlen, size_t* max, bool attr) {
  // The caller's buffer grows in 81,920-byte steps, as it always has.
  Out o{*dst, *dst + *dlen, *dst + *max, 81920};
  if (!o.buf && !grow(o, 1)) {  // a caller that starts without a block
    o = Out{static_cast<char*>(talloc(81920)), nullptr, nullptr, 81920};
    if (!o.buf) return nullptr;
    o.p = o.buf;
    o.end = o.buf + 81920;
  }
  const uint8_t stop = attr ? Stop_attr : Stop_text;
  out_enc(o, s, len == static_cast<size_t>(-1) ? nullptr : s + len, stop);
  if (o.buf && o.p == o.end && !grow(o, 1)) o.buf = nullptr;
  if (!o.buf) {
    *dst = nullptr;
    return nullptr;
  }
  *o.p = '\0';
  *dst = o.buf;
  *dlen = static_cast<size_t>(o.p - o.buf);
  *max = static_cast<size_t>(o.end - o.buf);
  return o.buf;
}

namespace {
void write_chain(Out& o, const Src& w, Xml_node* first);

void out_pi(Out& o, const char* target, const char* text, const char* open, const char* close) {
  out_str(o, open);
  out_str(o, target);
  if (*text) out_lit(o, " ");
  out_str(o, text);
  out_str(o, close);
}

// Writes ' name="value"'; in the common case (nothing to replace in the value) with one check for
// room.
void out_attr(Out& o, const Src& w, const char* name, const char* value) {
  const char* nlim = lim_of(w, name);
  const size_t nl = name_len(name);
  const char* vlim = lim_of(w, value);
  const char* r = stop_run(value, vlim, Stop_attr);
  const size_t vl = static_cast<size_t>(r - value);
  if (!room(o, nl + vl + 4 + Run_room)) return;
  char* p = o.p;
  *p++ = ' ';
  copy_run(p, name, nl, nlim);
  p += nl;
  *p++ = '=';
  *p++ = '"';
  copy_run(p, value, vl, vlim);
  p += vl;
  o.p = p;
  if ((!vlim || r < vlim) && *r) {
    out_enc(o, r, vlim, Stop_attr);  // the rest, from the first character to replace
    out_lit(o, "\"");
    return;
  }
  *o.p++ = '"';
}

// The value the document's first default for attribute name of element gives, nullptr when none.
const char* first_default(const Xml_root* root, const char* element, const char* name) {
  for (int i = 0; i < root->ndflt; i++) {
    const Xml_default_list& d = root->dflt[i];
    if (std::strcmp(d.element, element) != 0) continue;
    for (int j = 0; j < d.count; j++)
      if (std::strcmp(d.items[j].name, name) == 0) return d.items[j].value;
  }
  return nullptr;
}

void write_one(Out& o, const Src& w, Xml_node* x) {
  const char* nlim = lim_of(w, x->name);
  const size_t nl = name_len(x->name);
  if (!room(o, nl + 1 + Run_room)) return;
  *o.p++ = '<';
  copy_run(o.p, x->name, nl, nlim);
  o.p += nl;
  // Of equal names only the first is written. A name whose first character no earlier name has
  // (a bit per character, modulo 64) is not compared at all.
  uint64_t firsts = 0;
  for (int i = 0; x->attr[i]; i += 2) {
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned char>(x->attr[i][0]) & 63);
    bool repeated = false;
    if (firsts & bit)
      for (int j = 0; j < i && !repeated; j += 2) repeated = std::strcmp(x->attr[j], x->attr[i]) == 0;
    firsts |= bit;
    if (!repeated) out_attr(o, w, x->attr[i], x->attr[i + 1]);
  }
  const Xml_root* root = w.root;
  if (root)
    for (int i = 0; i < root->ndflt; i++) {
      const Xml_default_list& d = root->dflt[i];
      if (std::strcmp(d.element, x->name) != 0) continue;
      for (int j = 0; j < d.count; j++) {
        const Xml_attr_default& a = d.items[j];
        // Looked up in the document's lists, not through the element's parents: the element
        // written is cut from its parent meanwhile.
        if (!a.value || first_default(root, x->name, a.name) != a.value) continue;
        bool own = false;
        for (int k = 0; x->attr[k]; k += 2)
          if (std::strcmp(x->attr[k], a.name) == 0) own = true;
        if (!own) out_attr(o, w, a.name, a.value);
      }
    }
  if (x->child) {
    out_lit(o, ">");
    write_chain(o, w, x->child);
  } else if (*x->txt) {
    out_lit(o, ">");
    out_enc(o, x->txt, lim_of(w, x->txt), Stop_text);
  } else {
    // An empty element: both tags' punctuation with one check.
    if (!room(o, nl + 4 + Run_room)) return;
    o.p[0] = '>';
    o.p[1] = '<';
    o.p[2] = '/';
    o.p += 3;
    copy_run(o.p, x->name, nl, nlim);
    o.p += nl;
    *o.p++ = '>';
    return;
  }
  if (!room(o, nl + 3 + Run_room)) return;
  o.p[0] = '<';
  o.p[1] = '/';
  o.p += 2;
  copy_run(o.p, x->name, nl, nlim);
  o.p += nl;
  *o.p++ = '>';
}

// Writes first and the elements after it in document order, interleaved with the parent's text.
void write_chain(Out& o, const Src& w, Xml_node* first) {
  const char* txt = first->parent ? first->parent->txt : "";
  size_t tl = *txt ? std::strlen(txt) : 0;
  size_t start = 0;
  for (Xml_node* x = first; x && o.buf; x = x->ordered) {
    size_t upto = x->off < tl ? x->off : tl;
    if (upto > start) out_enc(o, txt + start, txt + upto, Stop_text);
    if (w.slice_point && ++*w.written % Slice_elements == 0) w.slice_point();
    if (x->name) write_one(o, w, x);
    if (upto > start) start = upto;
  }
  if (start < tl) out_enc(o, txt + start, lim_of(w, txt), Stop_text);
}
}  // namespace

namespace {
// The length of the last text a sliced writer wrote (main thread only). A sliced writer starts
// with a block that holds it and an eighth, so a long reply is seldom copied while it grows: the
// copy of a block of a megabyte or more is one whole step, which no slice point can cut.
size_t last_sliced_length = 0;

// plain: the caller's plain block (nullptr: one is made) of *plain_cap bytes, kept as it is at the
// end (its size left in *plain_cap, the text's length in *plain_len).
char* write_text(Xml_node* xml, void (*slice_point)(), bool plain = false, char* block = nullptr,
                 size_t* plain_cap = nullptr, size_t* plain_len = nullptr) {
  // The first block, written whole before it is read: small for a built reply (most are short);
  // for a parsed document about the input's length and an eighth (closing tags written in full),
  // so that a long one is seldom copied while it grows.
  size_t cap = 4096;
  if (xml && !xml->parent) {
    const Xml_root* r = reinterpret_cast<const Xml_root*>(xml);
    if (r->s && r->e) cap = std::max(cap, static_cast<size_t>(r->e - r->s) / 8 * 9 + 64);
  }
  if (slice_point) cap = std::max(cap, last_sliced_length / 8 * 9 + 64);
  char* first;
  if (plain) {
    if (block && *plain_cap >= cap) {
      first = block;
      cap = *plain_cap;
    } else {
      first = static_cast<char*>(std::realloc(block, cap));
      if (!first) {
        std::free(block);
        return nullptr;
      }
    }
  } else {
    first = static_cast<char*>(talloc_uncleared(cap));
  }
  if (!first) return nullptr;
  Out o{first, first, first + cap, 0, plain};
  if (!xml || !xml->name) {
    *first = '\0';
    if (plain) {
      *plain_cap = cap;
      *plain_len = 0;
      return first;
    }
    char* r = static_cast<char*>(trealloc(o.buf, 1));
    return r ? r : o.buf;
  }
  Xml_root* root = root_of(xml);
  unsigned written = 0;
  Src w;
  w.root = root;
  w.slice_point = slice_point;
  w.written = &written;
  if (root->s && root->e) {
    w.lo = reinterpret_cast<uintptr_t>(root->s);
    w.hi = reinterpret_cast<uintptr_t>(root->e);
  }
  out_lit(o, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  bool is_root = !xml->parent;
  if (is_root)
    for (int i = 0; i < root->npi; i++)
      for (int k = 0; k < root->pi[i].count; k++)
        if (root->pi[i].pos[k] == '<')
          out_pi(o, root->pi[i].target, root->pi[i].items[k], "<?", "?>\n");
  // Write the element alone, without the parent's text around it.
  Xml_node* parent = xml->parent;
  Xml_node* ordered = xml->ordered;
  xml->parent = nullptr;
  xml->ordered = nullptr;
  write_one(o, w, xml);
  xml->parent = parent;
  xml->ordered = ordered;
  if (is_root)
    for (int i = 0; i < root->npi; i++)
      for (int k = 0; k < root->pi[i].count; k++)
        if (root->pi[i].pos[k] == '>')
          out_pi(o, root->pi[i].target, root->pi[i].items[k], "\n<?", "?>");
  if (o.p == o.end) grow(o, 1);
  if (!o.buf) return nullptr;
  *o.p = '\0';
  size_t len = static_cast<size_t>(o.p - o.buf);
  if (slice_point) last_sliced_length = len;
  if (plain) {
    *plain_cap = static_cast<size_t>(o.end - o.buf);
    *plain_len = len;
    return o.buf;
  }
  // A text is sent and freed soon: a block of the first size, or one little larger than the text,
  // is returned as it is rather than shrunk.
  const size_t cap_now = static_cast<size_t>(o.end - o.buf);
  if (cap_now <= 4096 || cap_now - (len + 1) <= len / 8) return o.buf;
  char* r = static_cast<char*>(trealloc(o.buf, len + 1));
  return r ? r : o.buf;
}
}  // namespace

char* Xml_to_string(Xml_node* xml) { return write_text(xml, nullptr); }

char* Xml_to_string_sliced(Xml_node* xml, void (*slice_point)()) { return write_text(xml, slice_point); }

char* Xml_to_block_sliced(Xml_node* xml, void (*slice_point)(), char* block, size_t* cap, size_t* len) {
  if (!block) *cap = 0;
  return write_text(xml, slice_point, true, block, cap, len);
}
