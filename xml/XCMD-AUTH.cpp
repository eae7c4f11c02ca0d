// The authorization action getauth: the access level a pair of user codes (or a front end's
// service code of the day) grants, in three forms. It keeps no log-in and writes nothing for a
// code pair; every later request carries its own codes.
#include <cstdio>

#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
const uint16_t getauth_slots[] = {3, Kw::getauth, Kw::acct, Kw::auth};
}  // namespace

int getauth(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, getauth_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  Xml_client_kind_fields(slots);
  uint16_t word = 0;
  if (Xml_context.eds_only != 0 || Xml_context.tessaro_only != 0) {
    word = Xml_login(root, slots);
  } else {
    // The code pair as every action reads it; nothing is recorded.
    word = Xml_user_code(slots);
    if (word == 0xffff) word = 0;
  }
  Xml_session_word = word;
  if (word == 0)
    return Xml_add_children(root, 3, "authorization", 0, 0, "access", 3, 0, "accesslevel", 0, 255) != nullptr;
  const int level = word >> 8, account = word & 0xff;
  char authorization[16], access[Xml_text_max];
  std::snprintf(authorization, sizeof authorization, "%02d-%02d", level, account);
  Xml_list_text(LIS_ACCESS_LEVEL, level - 1, access, sizeof access);
  Xml_text_to_utf8(access);
  return Xml_add_children(root, 3, "authorization", 2, authorization, "access", 2, access, "accesslevel", 0,
                          level) != nullptr;
}
