// Numbers sent by a client: every value an XML request writes is read here, whole. A text is a
// number only when all of it (blanks around it aside) is one decimal number: a sign, digits with
// at most one decimal point and, for reals, an exponent. Hexadecimal, "inf", "nan", a decimal comma
// and trailing characters are no numbers, and an empty text is none: such a value is refused,
// never stored as 0 or as its leading digits.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "xml/XML.h"

namespace {
bool blank(char c) { return c == ' ' || c == '\t'; }

// The number of text without the blanks around it, copied into buf; false when the text is not one
// decimal number of the form above (real: with fraction and exponent allowed).
bool whole_number(const char* text, bool real, char* buf, size_t size) {
  if (!text) return false;
  const char* p = text;
  while (blank(*p)) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  int digits = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
  if (real && *p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
  }
  if (digits == 0) return false;
  if (real && (*p == 'e' || *p == 'E')) {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  }
  const char* end = p;
  while (blank(*p)) ++p;
  if (*p != '\0' || size_t(end - start) >= size) return false;
  std::memcpy(buf, start, size_t(end - start));
  buf[end - start] = '\0';
  return true;
}
}  // namespace

bool Xval_parse_int(const char* text, int32_t* out) {
  char buf[32];
  if (!whole_number(text, false, buf, sizeof buf)) return false;
  errno = 0;
  const long long v = std::strtoll(buf, nullptr, 10);
  if (errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  *out = int32_t(v);
  return true;
}

bool Xval_parse_float(const char* text, double* out) {
  char buf[64];
  if (!whole_number(text, true, buf, sizeof buf)) return false;
  const double v = std::strtod(buf, nullptr);
  if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return false;
  *out = v;
  return true;
}

bool Xval_parse_uint32(const char* text, uint32_t* out) {
  char buf[32];
  if (!whole_number(text, false, buf, sizeof buf) || buf[0] == '-') return false;
  errno = 0;
  const long long v = std::strtoll(buf, nullptr, 10);
  if (errno != 0 || v > UINT32_MAX) return false;
  *out = uint32_t(v);
  return true;
}

bool Xval_parse_whole_part(const char* text, int32_t* out) {
  double v;
  if (!Xval_parse_float(text, &v) || v <= double(INT32_MIN) - 1.0 || v >= double(INT32_MAX) + 1.0) return false;
  *out = int32_t(std::trunc(v));
  return true;
}

long Xml_slot_long(const Xml_slots* slots, int id) {
  char buf[32];
  if (!whole_number(Xml_slot_text(slots, id), false, buf, sizeof buf)) return 0;
  return std::strtol(buf, nullptr, 10);  // beyond the range of long: its nearest limit
}

bool Xml_slot_int(const Xml_slots* slots, int id, int32_t* out) {
  return Xml_slot_set(slots, id) && Xval_parse_int(Xml_slot_text(slots, id), out);
}

bool Xml_slot_float(const Xml_slots* slots, int id, double* out) {
  return Xml_slot_set(slots, id) && Xval_parse_float(Xml_slot_text(slots, id), out);
}
