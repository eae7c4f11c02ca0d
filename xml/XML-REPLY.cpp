// The reply builder (typed attributes and child elements), the request attribute slots with the
// request-wide options, and two small sorted searches the handlers share.
#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "xml/XML-SYS.h"
#include "xml/XML.h"
#include "port/PORT.h"

Xml_slots Xml_request_slots;
uint8_t Xml_language = 0;
int32_t Xml_saved_language = 0;
uint8_t Xml_unit_system = 2;
uint8_t Xml_time_format = 0;
uint8_t Xml_date_format = 0;
int32_t Xml_client_kind = 0;

// Request-level attributes the request path clears before it copies the root's attributes.
const uint16_t Xml_common_slots[38] = {
    37,
    16,  /* action */ 17,  /* lang */ 18, /* date_format */ 19, /* time_format */ 20, /* units */
    81,  /* acct */ 82,    /* auth */ 81, 82, 366,                /* authtype */
    56,  /* day */ 32,     /* nodetype */ 33,                     /* node */
    131, /* compress */ 317, /* count */ 120,                     /* version */
    21,  /* num_only */ 337, /* index */ 22, /* valid_only */ 23, /* force_auth */
    57,  /* ahindex */ 37, /* name */ 486, /* suction_id */ 487, /* rack_id */ 488, /* circuit_id */
    318, /* eds_only */ 315, /* em370_only */ 319, /* tessaro_only */ 316, /* app_only */
    69,  /* full */ 70, /* detail */ 71, /* tag_id */ 72, /* list_id */ 73, /* shed_level */
    133, /* start_epoch */ 134, /* stop_epoch */ 117, /* type */
};

namespace {
// A number as text in fmt (NUL-terminated): integers in decimal, fractions with `digits` places,
// rounded as printf's "%.Nf" rounds them.
const char* put_int(char* fmt, size_t size, long long v) {
  auto r = std::to_chars(fmt, fmt + size - 1, v);
  *r.ptr = '\0';
  return fmt;
}
const char* put_fixed(char* fmt, size_t size, double v, int digits) {
  auto r = std::to_chars(fmt, fmt + size - 1, v, std::chars_format::fixed, digits);
  if (r.ec != std::errc()) {
    std::snprintf(fmt, size, "%.*f", digits, v);  // too long for the buffer: printf cuts it
    return fmt;
  }
  *r.ptr = '\0';
  return fmt;
}

// Formats one typed value; returns the text (fmt buffer, a constant or the caller's text) or
// nullptr for "no text". Consumes the argument the code names.
const char* format_value(int code, va_list* ap, char* fmt, size_t size) {
  switch (code) {
    case 0: return put_int(fmt, size, va_arg(*ap, int));
    case 1: return put_fixed(fmt, size, va_arg(*ap, double), 2);
    case 2: {
      const char* t = va_arg(*ap, const char*);
      return t ? t : "";
    }
    case 3: (void)va_arg(*ap, const char*); return nullptr;
    case 4: return va_arg(*ap, int) ? "yes" : "no";
    case 5: return put_int(fmt, size, va_arg(*ap, unsigned int));
    case 6: return put_fixed(fmt, size, va_arg(*ap, double), 1);
    case 7: return put_fixed(fmt, size, va_arg(*ap, double), 2);
    case 8: return put_fixed(fmt, size, va_arg(*ap, double), 3);
    case 9: return put_fixed(fmt, size, va_arg(*ap, double), 4);
    default: return nullptr;
  }
}
}  // namespace

int Xml_set_attrs(Xml_node* xml, int count, ...) {
  if (!xml || !xml->name) return 0;
  va_list ap;
  va_start(ap, count);
  int ok = 1;
  for (int i = 0; i < count; i++) {
    char fmt[200];
    const char* name = va_arg(ap, const char*);
    int code = va_arg(ap, int);
    const char* v = format_value(code, &ap, fmt, sizeof fmt);
    if (!Xml_set_attr_copy(xml, name, v ? v : "")) {
      ok = 0;
      break;
    }
  }
  va_end(ap);
  return ok;
}

Xml_node* Xml_add_children(Xml_node* parent, int count, ...) {
  if (!parent) return nullptr;
  va_list ap;
  va_start(ap, count);
  Xml_node* last = nullptr;
  for (int i = 0; i < count; i++) {
    char fmt[200];
    const char* name = va_arg(ap, const char*);
    int code = va_arg(ap, int);
    const char* v = format_value(code, &ap, fmt, sizeof fmt);
    // Linked at offset 1, so it follows every earlier child, and joins the same-name chain of an
    // earlier child of that name, so searches and counts by name see every one.
    last = Xml_add_child_copy(parent, name, v, 1);
    if (!last) break;
  }
  va_end(ap);
  return last;
}

int Xml_count_same_name(Xml_node* xml, const char* name) {
  int n = 0;
  for (Xml_node* c = Xml_path(xml, name, -1, ""); c; c = c->next) n++;
  return n;
}

int Find_sorted_name(const uint8_t* rows, uint16_t count, const char* name, int* pos) {
  int lo = -1, hi = count;
  auto row_name = [&](int i) {
    static thread_local char n[23];
    std::memcpy(n, rows + 46 * i, 22);
    n[22] = '\0';
    return n;
  };
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (std::strcmp(row_name(mid), name) >= 0) hi = mid;
    else lo = mid;
  }
  if (hi >= count || std::strcmp(row_name(hi), name) != 0) return -1;
  if (pos) *pos = hi;
  uint16_t id;
  std::memcpy(&id, rows + 46 * hi + 22, 2);
  return id;
}

int Find_sorted_u32(const uint32_t* values, uint16_t count, uint32_t key) {
  int lo = 0, hi = static_cast<int>(count) - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (values[mid] == key) return mid + 1;
    if (values[mid] < key) lo = mid + 1;
    else hi = mid - 1;
  }
  return -1;
}

// ---- Slots ---------------------------------------------------------------------------------------------
int Xml_clear_attr_slots(Xml_slots* slots, const uint16_t* list) {
  int n = list[0];
  for (int i = 1; i <= n; i++) {
    if (list[i] >= Xml_slot_count) continue;
    slots->slot[list[i]].set = 0;
    slots->slot[list[i]].val[0] = '\0';
  }
  return n;
}

void Xml_clear_all_slots(Xml_slots* slots) {
  // The table is large and mostly never used: only its pages written before are cleared (whole,
  // every slot on them unset and empty), the untouched rest is zero already and takes no memory.
  Port_zero_memory(slots, sizeof *slots);
}

namespace {
// Copies a value into a slot: at most 279 bytes (cut back to a whole UTF-8 character), trailing
// blanks removed.
void store_slot(Xml_slot& s, const char* v) {
  size_t n = std::strlen(v);
  if (n > sizeof s.val - 1) {
    n = sizeof s.val - 1;
    while (n > 0 && (static_cast<unsigned char>(v[n]) & 0xC0) == 0x80) n--;
  }
  std::memcpy(s.val, v, n);
  while (n > 0 && s.val[n - 1] == ' ') n--;
  s.val[n] = '\0';
  s.set = 1;
}
}  // namespace

int Xml_get_request_attrs(const Xml_node* xml, Xml_slots* slots) {
  if (!xml || !xml->attr) return 0;
  for (int i = 0; xml->attr[i]; i += 2) {
    const char* name = xml->attr[i];
    const char* value = xml->attr[i + 1];
    int id = Xml_keyword_id(name);
    if (id < 0 || id >= Xml_slot_count) continue;
    bool cred = id == Kw::acct || id == Kw::auth;
    if (cred && !*value) continue;
    bool alias = std::strcmp(name, "user") == 0 || std::strcmp(name, "password") == 0;
    if (alias && slots->slot[id].set) continue;
    store_slot(slots->slot[id], value);
  }
  return 1;
}

void Xml_request_options(Xml_slots* slots) {
  Xml_language = static_cast<uint8_t>(Xsys_display_language());
  const Xml_slot& lang = slots->slot[Kw::lang];
  if (lang.set) {
    size_t n = std::strlen(lang.val);
    if (n == 1 || n == 2) {
      int found = 0;
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(lang.val[0])));
      for (int i = 0; i < 15; i++)
        if (Xsys_lang_code(i) == c) {
          found = i;
          break;
        }
      Xml_language = static_cast<uint8_t>(found);
    } else if (n == 3) {
      int i = Xsys_language_index_of_name(lang.val);
      Xml_language = static_cast<uint8_t>(i < 15 ? i : 0);
    }
  }
  Xml_saved_language = Xsys_display_language();
  Xsys_set_display_language(Xml_language);

  // Options that are no whole number are taken as not given.
  int32_t n = 0;
  const Xml_slot& tf = slots->slot[Kw::time_format];
  int v = tf.set && Xval_parse_int(tf.val, &n) ? static_cast<uint8_t>(n) : -1;
  Xml_time_format = static_cast<uint8_t>(v == 0 || v == 1 ? v : Xsys_units_time());
  const Xml_slot& df = slots->slot[Kw::date_format];
  v = df.set && Xval_parse_int(df.val, &n) ? static_cast<uint8_t>(n) : -1;
  Xml_date_format = static_cast<uint8_t>(v >= 0 && v <= 5 ? v : Xsys_units_date());
  const Xml_slot& un = slots->slot[Kw::units];
  char u = un.set ? un.val[0] : '\0';
  Xml_unit_system = (u == 'S' || u == 's') ? 1 : (u == 'U' || u == 'u') ? 0 : 2;
  const Xml_slot& app = slots->slot[Kw::app_only];
  Xml_client_kind = app.set && Xval_parse_int(app.val, &n) ? n : 0;
}

const char* Xml_slot_text(const Xml_slots* slots, int id) {
  if (id < 0 || id >= Xml_slot_count || !slots->slot[id].set) return "";
  return slots->slot[id].val;
}
bool Xml_slot_set(const Xml_slots* slots, int id) {
  return id >= 0 && id < Xml_slot_count && slots->slot[id].set;
}
