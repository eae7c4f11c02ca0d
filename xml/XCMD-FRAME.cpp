// The frame every command handler follows: the client kind and the requesting user (one check for
// every handler), the one reading of the user codes, and the audit records of XML changes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Database/DB.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"

using xml_handler::fail;

namespace {

// Decimal value of a whole text (blanks around it allowed) within lo..hi.
bool whole_in_range(const char* t, long lo, long hi, int32_t* out) {
  int32_t v;
  // The value is stored only on success, so a refused text leaves out as it was.
  if (!Xval_parse_int(t, &v) || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// A client-kind flag: its whole number, 0 for a text that is none.
int32_t slot_value(Xml_slots* slots, int id) {
  int32_t v = 0;
  return Xml_slot_int(slots, id, &v) ? v : 0;
}
}  // namespace

// The user code is stored before the account text is checked, so auth may already be written when
// the result is false; use neither value then.
bool Xml_user_codes(const char* auth_text, const char* acct_text, int32_t* auth, int32_t* acct) {
  return whole_in_range(auth_text, Xml_auth_code_min, Xml_auth_code_max, auth) &&
         whole_in_range(acct_text, Xml_acct_code_min, Xml_acct_code_max, acct);
}

// Clearing all three first drops what an earlier request left. One field at most is then filled: a
// slot that is set wins even with the value 0, and the slots after it are not read.
void Xml_client_kind_fields(Xml_slots* slots) {
  Xml_context.eds_only = Xml_context.em370_only = Xml_context.tessaro_only = 0;
  if (Xml_slot_set(slots, Kw::eds_only)) Xml_context.eds_only = slot_value(slots, Kw::eds_only);
  else if (Xml_slot_set(slots, Kw::tessaro_only)) Xml_context.tessaro_only = slot_value(slots, Kw::tessaro_only);
  else if (Xml_slot_set(slots, Kw::em370_only)) Xml_context.em370_only = slot_value(slots, Kw::em370_only);
}

// Every path stores Xml_session_word before it returns, 0 on a refusal, because Xml_request_by
// later takes the user of the audit record from it. Only the login in the tree and shed forms uses
// root.
bool Xml_request_user(Xml_node* root, Xml_slots* slots, Xml_user_form form, int max_row) {
  uint16_t word = 0;
  switch (form) {
    case XML_USER_TREE:
    case XML_USER_SHED: {
      Xml_client_kind_fields(slots);
      const bool front_end = Xml_slot_set(slots, Kw::eds_only) || Xml_slot_set(slots, Kw::tessaro_only);
      // What counts is that the slot is present, not its value: a request with eds_only set to 0
      // still goes through the login.
      if (front_end) word = Xml_login(root, slots);
      else if (form == XML_USER_TREE || Xml_slot_set(slots, Kw::em370_only)) word = Xml_record_user_level(slots);
      Xml_session_word = word;
      // The tree form goes on without a user (word 0); the shed form fails with 3.
      return form == XML_USER_TREE || word != 0 || fail(3);
    }
    case XML_USER_CODE:
      word = Xml_user_code(slots);
      // The high byte holds the row plus one, and a row above max_row is refused: 0x0300 is row 2,
      // too high when max_row is 1.
      if ((word >> 8) - 1 > max_row) {
        Xml_session_word = 0;
        return fail(15);
      }
      break;
    case XML_USER_RECORDED:
      word = Xml_record_user_level(slots);
      if (word == 0 || (word >> 8) - 1 > max_row) {
        Xml_session_word = 0;
        return fail(15);
      }
      break;
  }
  Xml_session_word = word;
  return true;
}

// A null root is enough here, since the code form does not use it.
bool Xml_supervisor(Xml_slots* slots) { return Xml_request_user(nullptr, slots, XML_USER_CODE, XML_ROW_SUPERVISOR); }

// ---- Audit records of XML changes ------------------------------------------------------------------
int Xml_origin_phrase() {
  int kind = Xml_client_kind;
  return kind > 0 ? (kind == 1 ? FPH_via_Veri_Dodedaz : FPH_via_Web_XML)
                  : (Xml_slot_set(&Xml_request_slots, Kw::em370_only) ? FPH_via_VQ_EM370 : FPH_via_Web_XML);
}

// The longest title is 299 characters, an origin of Xml_text_max - 1 and the end mark, so the
// origin is never cut off.
static_assert(sizeof(Xml_audit_text::title) >= 300 + Xml_text_max);

// Valid only after Xml_request_user has run for this request; before that the word still names an
// earlier user.
Audit_by Xml_request_by() { return Audit_user(Xml_session_word, ORIGIN_NETWORK); }

void Xml_audit_texts(const char* line, const char* title, Xml_audit_text* out) {
  char origin[Xml_text_max];
  Xml_phrase_text(Xml_origin_phrase(), origin, sizeof origin);
  std::snprintf(out->title, sizeof out->title, "%.299s%s", title ? title : "", origin);
  std::snprintf(out->line, sizeof out->line, "%.299s", line ? line : "");
}

void Xml_audit_write(const char* line, const char* title, int level, int account) {
  Xml_audit_text text;
  Xml_audit_texts(line, title, &text);
  Write_notice(Audit_by{uint8_t(level), uint8_t(account), ORIGIN_NETWORK}, FPH_PCT_s, text.title, text.line);
}

namespace {
void audit_lines(const Audit_by& by, const char* l1, const char* l2, const char* l3, const char* l4, const char* l5) {
  // The flag tells the notice path that the record comes from a web client; the handler's own flag
  // is given back afterwards, so writes that follow in the handler are still judged as XML writes.
  const uint8_t flag = Xml_request_flag;
  Xml_request_flag = 1;
  Audit_notice_lines_by(by, l1, l2, l3, l4, l5);
  Xml_request_flag = flag;
}
}  // namespace

// Unlike Xml_request_by, this names the panel's user and replaces only the origin.
void Xml_audit_origin(const char* l1, const char* l2, const char* l3, const char* l4, const char* l5) {
  Audit_by by = Audit_panel_user();
  by.origin = ORIGIN_NETWORK;
  audit_lines(by, l1, l2, l3, l4, l5);
}

// ---- Services of the modules above ------------------------------------------------------------------
namespace {
const char* no_text() { return ""; }
void no_clear() {}
bool no_command(const char*) { return false; }
// A length of 0 makes read_report answer "Failed" and write no file.
int no_report(char* buf, int size) {
  if (size > 0) buf[0] = 0;
  return 0;
}
void no_dump(char* out, int size, const char*, int, int, int) {
  if (size > 0) out[0] = 0;
}
const char* data_root() { return "./"; }
// With this default win_savedatabase never reaches its save and answers "Failed".
bool no_folder(const char*) { return false; }
bool no_save(const char*, const char*) { return false; }
// An empty name makes State_file_list skip the file.
void no_name(char* out, const char*) { out[0] = 0; }
}  // namespace

// These defaults let callers use the services without a null test. start_state_file,
// loaded_db_version and state_load_failed get no function here, so what they hold before
// registration depends on the struct's declaration.
Xml_upper_services Xml_upper = {no_text, no_clear, no_command, no_report, no_dump, data_root, no_folder, no_save, no_name};

// A null member keeps the function already in place, so modules can each register their own part
// in any order.
void Xml_register_upper_services(const Xml_upper_services& s) {
  if (s.view_output) Xml_upper.view_output = s.view_output;
  if (s.clear_view_output) Xml_upper.clear_view_output = s.clear_view_output;
  if (s.session_command) Xml_upper.session_command = s.session_command;
  if (s.write_system_report) Xml_upper.write_system_report = s.write_system_report;
  if (s.dump_db_param) Xml_upper.dump_db_param = s.dump_db_param;
  if (s.db_folder) Xml_upper.db_folder = s.db_folder;
  if (s.set_db_folder) Xml_upper.set_db_folder = s.set_db_folder;
  if (s.save_state_file) Xml_upper.save_state_file = s.save_state_file;
  if (s.state_file_name) Xml_upper.state_file_name = s.state_file_name;
  if (s.start_state_file) Xml_upper.start_state_file = s.start_state_file;
  if (s.loaded_db_version) Xml_upper.loaded_db_version = s.loaded_db_version;
  if (s.state_load_failed) Xml_upper.state_load_failed = s.state_load_failed;
}

// ---- Content coding of a reply ---------------------------------------------------------------------
bool Xml_accepts_gzip(const char* header) {
  // No header at all means any coding will do; an empty header lists nothing and gives false.
  if (!header) return true;
  // -1 not listed, else the weight in thousandths of gzip and of "*".
  int gzip = -1, any = -1;
  const char* p = header;
  while (*p) {
    while (*p == ' ' || *p == '\t' || *p == ',') p++;
    const char* name = p;
    while (*p && *p != ',' && *p != ';' && *p != ' ' && *p != '\t') p++;
    const size_t n = size_t(p - name);
    int weight = 1000;
    // Parameters of the coding: only q counts ("q=0", "q=0.5", "q=1.000").
    while (*p && *p != ',') {
      while (*p == ' ' || *p == '\t' || *p == ';') p++;
      if ((p[0] == 'q' || p[0] == 'Q') && p[1] == '=') {
        p += 2;
        int w = 0, scale = 1000;
        // Up to three decimals count: "0.25" gives 2 * 100 + 5 * 10 = 250. Anything that starts
        // with neither "1" nor "0." gives 0.
        if (*p == '1') w = 1000;
        else if (*p == '0' && p[1] == '.')
          for (const char* d = p + 2; *d >= '0' && *d <= '9' && scale > 1; d++) w += (*d - '0') * (scale /= 10);
        weight = w;
      }
      while (*p && *p != ',' && *p != ';') p++;
    }
    // The name is not ended by a null, so the lengths must match before the letters are compared.
    auto is = [&](const char* word) { return n == std::strlen(word) && strncasecmp(name, word, n) == 0; };
    if (is("gzip") || is("x-gzip")) gzip = weight;
    else if (is("*")) any = weight;
  }
  // A listed gzip overrides "*": "gzip;q=0, *" gives false, "*;q=0.5" gives true, and "br" alone
  // gives false.
  return gzip >= 0 ? gzip > 0 : any > 0;
}
