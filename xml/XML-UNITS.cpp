// Text, phrase and unit conversion for XML replies: controller texts and phrases into UTF-8 in the
// reply language, option-list texts, and values between base units and the reply's unit system.
#include <cstdarg>
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "xml/XML-SYS.h"
#include "xml/XML.h"

namespace {
// Value-type rows the conversions name (rows of the value-type table).
constexpr int FLOAT2 = 15, F2PCT = 16, F2PSI = 17, F2DEGF = 18, F2DEGFD = 19, F2PPM = 20, F2VOLT = 21,
              F2AMP = 22, F2KW = 23, F2KWH = 24, F2HZ = 25, F2GPM = 26, F2FPS = 27, F2PH = 28, F4KW = 31,
              IKWH = 41, F2FC = 51, BPCT = 1, SWPCT = 36;
constexpr int Value_type_count = 52;

// Base (stored) unit code of a value-type row.
int base_code(int row) {
  switch (row) {
    case F2PSI: return 1;
    case F2DEGF: case F2DEGFD: return 3;
    case BPCT: case F2PCT: case SWPCT: return 5;
    case F2PPM: return 6;
    case F2VOLT: return 7;
    case F2AMP: return 8;
    case F2KW: case F4KW: return 9;
    case F2KWH: case IKWH: return 10;
    case F2HZ: return 11;
    case F2GPM: return 12;
    case F2FPS: return 13;
    case F2PH: return 14;
    case F2FC: return Xsys_lite_photo_base();
    default: return 0;
  }
}
// Configured (display) unit code of a converting row.
int configured_code(int row) {
  switch (row) {
    case F2PSI: return Xsys_units_pres();
    case F2DEGF: case F2DEGFD: return Xsys_units_temp();
    case F2FC: return Xsys_units_lite();
    default: return base_code(row);
  }
}
}  // namespace

namespace {
// True when the text holds at least one multi-byte UTF-8 sequence and is valid UTF-8 throughout:
// a phrase already converted (Xml_phrase_text) is not converted a second time.
bool already_utf8(const char* t) {
  // Well-formed only: an overlong form, a surrogate or a code past U+10FFFF is not UTF-8 and is
  // converted like any other text, so the reply never carries it.
  const size_t len = std::strlen(t);
  bool multi = false;
  for (size_t i = 0; i < len && !multi; ++i) multi = static_cast<unsigned char>(t[i]) >= 0x80;
  return multi && Utf8_is_well_formed(t, len);
}
}  // namespace

int Xml_text_to_utf8(char* text) {
  if (already_utf8(text)) {
    // Cut to 199 bytes at a character boundary.
    int n = int(std::strlen(text));
    if (n > 199) {
      n = 199;
      while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) n--;
      text[n] = '\0';
    }
    return n;
  }
  // Cut to 199 characters; a double-byte lead byte left alone at the cut is dropped.
  char cut[200];
  int n = Xsys_copy_text_mb(cut, text, 199);
  std::memcpy(text, cut, n + 1);
  int r = Xsys_convert_to_utf8(text, n, 199, Xsys_lang_cp_group(Xml_language));
  if (r < 1) {
    text[0] = '\0';
    return 0;
  }
  text[r] = '\0';
  return r;
}

int Xml_utf8_to_text(char* buf, const char* text) {
  if (text) {
    size_t n = std::strlen(text);
    if (n > 199) n = 199;
    std::memmove(buf, text, n);
    buf[n] = '\0';
  }
  int r = Xsys_convert_from_utf8(buf, static_cast<int>(std::strlen(buf)), 200);
  buf[r > 0 ? r : 0] = '\0';
  return r;
}

int Xml_phrase_text(int phrase, char* out, int max) {
  if (phrase >= 4312 || phrase < 0) phrase = 0;
  return Xsys_copy_phrase(out, phrase, Xml_language, max);
}

int Xml_list_text(int list, int value, char* out, int max) {
  return Xml_phrase_text(Xsys_list_phrase_id(list, value), out, max);
}

int Xml_list_item_text(char* out, int list, int value) {
  if (list < 4312 || list > 4637) return 0;
  if (!Xsys_list_has(list, value)) return 0;
  Xml_list_text(list, value, out, 200);
  return 1;
}

float Convert_by_value_type(uint32_t raw, int row, int mode) {
  float v;
  std::memcpy(&v, &raw, sizeof v);
  if (row < 0 || row >= Value_type_count) return v;
  bool has_fn = row == F2PSI || row == F2DEGF || row == F2DEGFD || row == F2FC;
  if (!has_fn) return v;
  if (mode == 2) {
    if (configured_code(row) == base_code(row)) return v;
  } else if (mode != 1) {
    return v;
  }
  switch (row) {
    case F2PSI: return v / 14.5f;
    case F2DEGF: return (v - 32.0f) * 5.0f / 9.0f;
    case F2DEGFD: return v * 5.0f / 9.0f;
    case F2FC: return Xsys_units_lite() == 5 ? v : v * 10.76391f;
    default: return v;
  }
}

float Xml_units_to_base(float value, int unit_code) {
  if (Xml_unit_system != 1) return value;
  switch (unit_code) {
    case 4: return value * 9.0f / 5.0f + 32.0f;
    case 2: return value * 14.5f;
    case 15: case 16: return value * 9.0f / 5.0f;
    default: return value;
  }
}

double Xml_request_to_base(double value, int row) {
  if (row < 0 || row >= Value_type_count) return value;
  const int mode = Xml_unit_system;
  if (mode == 0 || (mode == 2 && configured_code(row) == base_code(row))) return value;
  if (mode != 1 && mode != 2) return value;
  switch (row) {
    case F2PSI: return value * 14.5;
    case F2DEGF: return value * 9.0 / 5.0 + 32.0;
    case F2DEGFD: return value * 9.0 / 5.0;
    case F2FC: return Xsys_units_lite() == 5 ? value : value / 10.76391;
    default: return value;
  }
}

int Units_code_for_type(int row, int mode) {
  if (row < 0 || row >= Value_type_count) return 0;
  int code = base_code(row);
  if (mode == 0) return code;
  if (mode == 1) {
    switch (code) {
      case 0: return 0;
      case 1: case 2: return 2;
      case 3: case 4: return 4;
      case 15: case 16: return 16;
      case 20: return 25;
      default: return code;
    }
  }
  switch (code) {
    case 0: return 0;
    case 1: case 2: return Xsys_units_pres();
    case 3: case 4: return Xsys_units_temp();
    case 15: case 16: return Xsys_units_temp() == 4 ? 16 : 15;
    case 20: case 25: return Xsys_units_lite();
    default: return code;
  }
}

int Pnum_units_code_va(int* row, int pnum, va_list ap) {
  if (pnum != 4554 && pnum != 4555) {
    int r = Xsys_value_type_of_pnum(pnum);
    if (r < 0) {
      if (row) *row = FLOAT2;
      return 0;
    }
    if (row) *row = r;
    return Units_code_for_type(r, Xml_unit_system);
  }
  // The point's value type, read with the same address words as the value itself.
  int code = Anlg_type_units_code(Xsys_anlg_value_type(ap));
  int us = Xml_unit_system;
  int r;
  switch (code) {
    case 1:
      code = (us == 1 || (us == 2 && Xsys_units_pres() == 2)) ? 2 : 1;
      r = F2PSI;
      break;
    case 3:
      code = (us == 1 || (us == 2 && Xsys_units_temp() == 4)) ? 4 : 3;
      r = pnum == 4554 ? F2DEGF : F2DEGFD;  // a calibration offset is a difference
      break;
    case 20: {
      int lite = Xsys_units_lite();
      if ((us == 1 && lite != 5) || (us == 2 && lite == 25)) code = 25;
      else code = lite == 5 ? 5 : 20;
      r = F2FC;
      break;
    }
    default: r = Units_code_row(code); break;
  }
  if (row) *row = r;
  return code;
}

int (Pnum_units_code)(int* row, int pnum, ...) {
  va_list ap;
  va_start(ap, pnum);
  int r = Pnum_units_code_va(row, pnum, ap);
  va_end(ap);
  return r;
}
