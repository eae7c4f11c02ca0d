// Identification and access requests of the front end: the database version with the store and
// controller names, the access level in force, the check of an authorization code (which also
// proves the requester's user for its later changes) and the service contacts.
#include <cstdio>
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "kernel/PHRASE-IDS.h"
#include "remote/FEX-INT.h"

namespace {
// Decimal value of the digits from text[from] up to (not including) text[to]; stops at the first
// character that is not a digit.
int32_t Digits(const uint8_t* text, int from, int to) {
  int32_t v = 0;
  for (int i = from; i < to && text[i] >= '0' && text[i] <= '9'; i++) v = v * 10 + (text[i] - '0');
  return v;
}

// Writes a text with its NUL as the reply data; answers its length with the NUL.
int Ident_reply_text(Fex_req& r, const char* text) {
  int pos = 0;
  Fex_append(r.data, &pos, FEX_DATA_MAX, "%s", text);
  return pos + 1;
}
}  // namespace

int Fex_ident(Fex_req& r) {
  char store[DB_REQ_TEXT], unit[DB_REQ_TEXT], text[FEX_DATA_MAX];
  std::snprintf(text, sizeof text, "version<%06u> store<%s> unit<%s>", unsigned(Hdr_get32(HDR_VERSION)),
                Fex_text(store, syst_store_name), Fex_text(unit, syst_vqc74_name));
  return Ident_reply_text(r, text);
}

int Fex_auth_level(Fex_req& r) {
  const int level = Fex_val(syst_auth_level);
  char text[FEX_DATA_MAX];
  std::snprintf(text, sizeof text, "auth:%d %s", level, Fex_list_phrase(LIS_ACCESS_LEVEL, level));
  return Ident_reply_text(r, text);
}

int Fex_auth_check(Fex_req& r) {
  if (r.len != 8) return 0;
  const int32_t auth = Digits(r.data, 0, 5), acct = Digits(r.data, 5, 8);
  const uint16_t word = Fex_prove_user(r.requester, auth, acct);
  char text[16];
  std::snprintf(text, sizeof text, "auth:%02d%02d", word >> 8, word & 0xFF);
  if (Fex_debug()) Debug_printf("FEX %s\n", text);
  return Ident_reply_text(r, text);
}

int Fex_contact(Fex_req& r) {
  if (r.len != 1 || r.data[0] < 1 || r.data[0] > 4) return 0;
  const int n = r.data[0];
  char name[DB_REQ_TEXT], phone[DB_REQ_TEXT], addr[DB_REQ_TEXT];
  Fex_text(name, comm_contact_name, n);
  Fex_text(phone, comm_contact_phone, n);
  Fex_text(addr, comm_contact_address, n);
  int pos = 1;
  Fex_append(r.data, &pos, FEX_DATA_MAX, "name:%s\nphon:%s\naddr:%s\n", name, phone, addr);
  return pos + 1;
}
