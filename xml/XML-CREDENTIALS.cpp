// Credentials never go back to the client: the reply is the request tree renamed, so whatever a
// request carried that looks like a credential is taken out of it before it is written.
#include <cstring>
#include <strings.h>

#include "xml/XML.h"
#include "xml/XML-SLICED.h"

namespace {
// Names that carry a credential, whatever their case and namespace prefix ("x:password"): these
// words themselves, and any name holding one of the stems.
constexpr const char* Credential_words[] = {"password", "pass", "pwd", "passwd", "passcode", "passphrase",
                                            "auth", "xauth", "pin", "code", "secret"};
constexpr const char* Credential_stems[] = {"password", "passwd", "passcode", "passphrase", "secret"};
constexpr const char* Mask = "*****";

}  // namespace

bool Xml_name_is_credential(const char* name) {
  if (!name) return false;
  if (const char* colon = std::strrchr(name, ':')) name = colon + 1;
  // Lower-cased once (every word and stem is plain ASCII), so a reply of many attributes does not
  // pay sixteen case-blind comparisons for each of them.
  char low[48];
  size_t n = 0;
  for (; name[n] && n < sizeof low - 1; n++) {
    const char c = name[n];
    low[n] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  low[n] = 0;
  if (name[n]) {   // longer than any word: only a stem can be in it
    for (const char* s : Credential_stems)
      if (strcasestr(name, s)) return true;
    return false;
  }
  for (const char* w : Credential_words)
    if (std::strcmp(low, w) == 0) return true;
  for (const char* s : Credential_stems)
    if (std::strstr(low, s)) return true;
  return false;
}

namespace {
// The decisions of one walk, by the name's address: the names of a built reply are mostly the
// same few words (string constants and table words), so each is decided once, from its table flag
// or, for a name of no table, by its text. (No name is freed or made while a walk runs.)
class Name_decisions {
 public:
  bool operator()(const char* name) {
    if (!name) return false;
    const uintptr_t key = reinterpret_cast<uintptr_t>(name);
    unsigned h = unsigned((key >> 3) ^ (key >> 13)) & (Slots - 1);
    for (unsigned probe = 0; probe < Slots; probe++, h = (h + 1) & (Slots - 1)) {
      if (names_[h] == name) return credential_[h];
      if (names_[h]) continue;
      if (used_ >= Slots / 2) break;   // full enough: decide without keeping it
      used_++;
      names_[h] = name;
      return credential_[h] = decide(name);
    }
    return decide(name);
  }

 private:
  static bool decide(const char* name) {
    const int flag = Xml_table_credential(name);
    return flag >= 0 ? flag != 0 : Xml_name_is_credential(name);
  }
  static constexpr unsigned Slots = 512;
  const char* names_[Slots] = {};
  bool credential_[Slots] = {};
  unsigned used_ = 0;
};

// A text that shows no secret: empty, or a mask of stars (what the handlers answer for one).
bool masked(const char* text) { return !text || std::strspn(text, "*") == std::strlen(text); }
}  // namespace

namespace {
void strip(Xml_root* root, void (*slice_point)()) {
  if (!root) return;
  Name_decisions is_credential;
  // Defaults the request declared for such attributes would be written in place of the removed
  // ones: they are dropped first.
  for (int i = 0; i < root->ndflt; i++)
    for (int j = 0; j < root->dflt[i].count; j++) {
      Xml_attr_default& d = root->dflt[i].items[j];
      if (!d.value || !is_credential(d.name)) continue;
      if (d.value < root->s || d.value > root->e) Xml_free(d.value);  // an owned block
      d.value = nullptr;
    }
  // Every element in document order: its credential attributes go, and the text of an element
  // named like a credential is masked.
  Xml_node* top = Xml_of(root);
  unsigned seen = 0;
  for (Xml_node* x = top; x;) {
    if (slice_point && ++seen % 16 == 0) slice_point();
    for (int i = 0; x->attr && x->attr[i];) {
      if (is_credential(x->attr[i])) Xml_set_attr(x, x->attr[i], nullptr);  // the pair goes; i stays
      else i += 2;
    }
    if (is_credential(x->name) && !masked(x->txt)) Xml_set_text(x, Mask);
    if (x->child) {
      x = x->child;
      continue;
    }
    while (x != top && !x->ordered) x = x->parent;
    x = x == top ? nullptr : x->ordered;
  }
}
}  // namespace

void Xml_strip_credentials(Xml_root* root) { strip(root, nullptr); }

void Xml_strip_credentials_sliced(Xml_root* root, void (*slice_point)()) { strip(root, slice_point); }
