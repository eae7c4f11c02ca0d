// Users of XML requests and of the configuration screens: the access word of a request's
// credentials, the front-end log-in with the service code of the day, the screen log-in check, and
// the limits on credential checks (a lock-out per client address, failure budgets per account and
// across all addresses).
//
// Every request starts with no user (Xml_user_request_start, called by the dispatcher), so a user
// word is only ever the one of the request in progress. A failed or locked-out log-in writes
// nothing to the database.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "remote/REMOTE.h"
#include "xml/XML.h"

uint8_t Xml_front_end_kind = 0;

namespace {
// ---- Limits on credential checks -----------------------------------------------------------------
// Three records decide whether a credential may be checked at all:
//   - per client address: consecutive failures; Login_fail_limit of them lock the address out for
//     Login_lockout_ms. A locked row is never reused before its lock ends, so failures from other
//     addresses cannot lift it.
//   - per account (the account code of a code pair, the service code, a screen user): a budget of
//     Login_account_budget failures, one more every Login_account_refill_ms.
//   - across all addresses and accounts: a budget of Login_global_budget failures, one more every
//     Login_global_refill_ms. When it is spent, only a request from an address without a failure
//     for an account without a failure in the last Login_account_memory_ms is still checked: a user
//     whose account is not under attack still gets in, while an attacker who rotates addresses
//     gains at most one check per account and hour.
// A budget is kept as the time at which it is whole again: a failure moves that time on by one
// refill step; the budget is spent while the time lies more than (budget - 1) steps ahead.
struct Login_fail_row {
  char addr[64];
  uint8_t fails;        // consecutive failures since the last success or lock
  uint64_t until_ms;    // locked out until this time of the monotonic clock
  uint64_t last_ms;     // last failure (the unlocked row least recently failed is reused first)
};
struct Login_account_rec {
  uint64_t whole_at_ms;  // the account's budget is whole again at this time
  uint64_t last_fail_ms;
  bool failed;           // last_fail_ms is valid
};
constexpr int Address_rows = 256;
Login_fail_row fail_rows[Address_rows];
Login_account_rec accounts[Login_accounts];
uint64_t global_whole_at_ms = 0;
uint64_t checks_made = 0;
bool failure_counted = false;  // one failure per request at most

const char* client_key() { return Xml_client_address[0] ? Xml_client_address : "-"; }

// The row of the current client address; with create, a new row when none exists: an empty one,
// else the unlocked one failed longest ago; nullptr when every row is locked.
Login_fail_row* fail_row(bool create) {
  const char* a = client_key();
  const uint64_t now = Port_now_ms();
  Login_fail_row* reuse = nullptr;
  for (Login_fail_row& r : fail_rows) {
    if (r.addr[0] && std::strcmp(r.addr, a) == 0) return &r;
    if (r.addr[0] && r.until_ms > now) continue;  // locked: kept until its lock ends
    if (!reuse || (reuse->addr[0] && (!r.addr[0] || r.last_ms < reuse->last_ms))) reuse = &r;
  }
  if (!create || !reuse) return nullptr;
  std::memset(reuse, 0, sizeof *reuse);
  std::snprintf(reuse->addr, sizeof reuse->addr, "%s", a);
  return reuse;
}

bool budget_spent(uint64_t whole_at, int budget, uint64_t step, uint64_t now) {
  return whole_at > now + uint64_t(budget - 1) * step;
}
void spend(uint64_t* whole_at, uint64_t step, uint64_t now) { *whole_at = (*whole_at > now ? *whole_at : now) + step; }

Login_account_rec* account_rec(int account) {
  return account >= 0 && account < Login_accounts ? &accounts[account] : nullptr;
}
}  // namespace

bool Login_check_allowed(int account) {
  const uint64_t now = Port_now_ms();
  Login_fail_row* row = fail_row(false);
  if (row && row->until_ms > now) return false;
  Login_account_rec* acc = account_rec(account);
  if (!acc) return false;
  if (budget_spent(acc->whole_at_ms, Login_account_budget, Login_account_refill_ms, now)) return false;
  if (budget_spent(global_whole_at_ms, Login_global_budget, Login_global_refill_ms, now)) {
    bool address_clean = !row || row->fails == 0;
    bool account_clean = !acc->failed || now - acc->last_fail_ms >= Login_account_memory_ms;
    if (!address_clean || !account_clean) return false;
  }
  return true;
}

void Login_note_result(int account, bool matched) {
  checks_made++;
  if (matched) {
    if (Login_fail_row* r = fail_row(false)) std::memset(r, 0, sizeof *r);
    return;
  }
  if (failure_counted) return;
  failure_counted = true;
  const uint64_t now = Port_now_ms();
  if (Login_account_rec* acc = account_rec(account)) {
    spend(&acc->whole_at_ms, Login_account_refill_ms, now);
    acc->last_fail_ms = now;
    acc->failed = true;
  }
  spend(&global_whole_at_ms, Login_global_refill_ms, now);
  Login_fail_row* r = fail_row(true);
  if (!r) return;  // every row is locked: the budgets above still count the failure
  r->last_ms = now;
  if (++r->fails >= Login_fail_limit) {
    r->fails = 0;
    r->until_ms = now + Login_lockout_ms;
    Debug_printf("XML log-in: %s locked out after %d failed log-ins\n", r->addr, Login_fail_limit);
  }
}

uint64_t Login_checks_made() { return checks_made; }

namespace {
// ---- Service code of the day --------------------------------------------------------------------
// SipHash-2-4: a keyed hash, so the day's code cannot be worked out without the site secret.
uint64_t rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }
uint64_t siphash(const uint8_t key[16], const uint8_t* in, size_t len) {
  uint64_t k0 = 0, k1 = 0;
  for (int i = 0; i < 8; i++) {
    k0 |= uint64_t(key[i]) << (8 * i);
    k1 |= uint64_t(key[8 + i]) << (8 * i);
  }
  uint64_t v0 = 0x736f6d6570736575ULL ^ k0, v1 = 0x646f72616e646f6dULL ^ k1;
  uint64_t v2 = 0x6c7967656e657261ULL ^ k0, v3 = 0x7465646279746573ULL ^ k1;
  auto round = [&] {
    v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
    v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
  };
  size_t full = len & ~size_t(7);
  for (size_t i = 0; i < full; i += 8) {
    uint64_t m = 0;
    for (int j = 0; j < 8; j++) m |= uint64_t(in[i + j]) << (8 * j);
    v3 ^= m;
    round();
    round();
    v0 ^= m;
  }
  uint64_t b = uint64_t(len) << 56;
  for (size_t j = 0; j < (len & 7); j++) b |= uint64_t(in[full + j]) << (8 * j);
  v3 ^= b;
  round();
  round();
  v0 ^= b;
  v2 ^= 0xff;
  for (int i = 0; i < 4; i++) round();
  return v0 ^ v1 ^ v2 ^ v3;
}

bool site_secret(char* out, int size) {
  return Profile_get_string("VQA82.INI", "Win 74", Service_code_secret_key, "", out, size) >= 8;
}

}  // namespace

void Xml_user_request_start() {
  Xml_session_word = 0;
  Xml_front_end_kind = 0;
  failure_counted = false;
  // syst_xml_auth_acct_level keeps the word of the last log-in looked up, across requests; the
  // rights of a request are its own session word alone.
}

bool Login_locked_out() {
  Login_fail_row* r = fail_row(false);
  return r && r->until_ms > Port_now_ms();
}

void Login_reset_failures() {
  std::memset(fail_rows, 0, sizeof fail_rows);
  std::memset(accounts, 0, sizeof accounts);
  global_whole_at_ms = 0;
  checks_made = 0;
  failure_counted = false;
}

bool Site_code(const char* text, char out[6]) {
  out[0] = '\0';
  char secret[128];
  if (!site_secret(secret, sizeof secret)) return false;
  // Key: the secret's hash under two fixed keys; message: the text.
  uint8_t k[16] = {};
  const uint8_t* s = reinterpret_cast<const uint8_t*>(secret);
  uint64_t h0 = siphash(k, s, std::strlen(secret));
  k[0] = 1;
  uint64_t h1 = siphash(k, s, std::strlen(secret));
  for (int i = 0; i < 8; i++) {
    k[i] = uint8_t(h0 >> (8 * i));
    k[8 + i] = uint8_t(h1 >> (8 * i));
  }
  const uint8_t* m = reinterpret_cast<const uint8_t*>(text);
  std::snprintf(out, 6, "%05u", unsigned(siphash(k, m, std::strlen(text)) % 100000));
  return true;
}

void Site_date_text(char out[9]) {
  Clock_rec now{};
  Win_read_clock(&now);
  std::snprintf(out, 9, "%02u%02u%02u%02u", now.century % 100u, now.year % 100u, now.month % 100u, now.day % 100u);
}

bool Service_code_of_day(char out[6]) {
  char day[9];
  Site_date_text(day);
  return Site_code(day, out);
}

bool Xml_check_service_code(const char* text) {
  char code[6];
  if (!text || !Service_code_of_day(code)) return false;
  return std::strncmp(text, code, 5) == 0;
}

int Lookup_auth_code(int32_t auth, int32_t acct) {
  if (auth == 0 || acct == 0) return 0;
  for (int row = 1; row <= 7; row++) {
    if (Db_getval(syst_auth_codes, row) != auth) continue;
    for (int pos = 1; pos <= 66; pos++)
      if (Db_getval(syst_acct_codes, row, pos) == acct) return row * 256 + pos;
  }
  return 0;
}

int Login_lookup_auth_code(int32_t auth, int32_t acct) {
  // A pair no stored one can match (codes outside the stored ranges) tests no secret: no match,
  // and nothing is counted.
  if (auth < Xml_auth_code_min || auth > Xml_auth_code_max || acct < Xml_acct_code_min || acct > Xml_acct_code_max ||
      !Login_check_allowed(acct))
    return 0;
  int word = Lookup_auth_code(auth, acct);
  Login_note_result(acct, word != 0);
  return word;
}

namespace {
// The limited lookup of the request's credential texts. The codes are read by the one rule of
// Xml_user_codes, so a pair gets the same answer from every action; texts that are no codes test
// no secret.
int checked_lookup(const char* auth_text, const char* acct_text) {
  int32_t auth = 0, acct = 0;
  if (!Xml_user_codes(auth_text, acct_text, &auth, &acct)) return 0;
  return Login_lookup_auth_code(auth, acct);
}
}  // namespace

uint16_t Xml_user_code(Xml_slots* slots) {
  if (!Xml_slot_set(slots, Kw::acct) || !Xml_slot_set(slots, Kw::auth)) return 0xffff;
  int w = checked_lookup(Xml_slot_text(slots, Kw::auth), Xml_slot_text(slots, Kw::acct));
  return w ? uint16_t(w) : 0xffff;
}

uint16_t Xml_record_user_level(Xml_slots* slots) {
  if (!Xml_slot_set(slots, Kw::acct) || !Xml_slot_set(slots, Kw::auth)) return 0;
  char acct[40], auth[40];
  std::snprintf(acct, sizeof acct, "%s", Xml_slot_text(slots, Kw::acct));
  std::snprintf(auth, sizeof auth, "%s", Xml_slot_text(slots, Kw::auth));
  int w = checked_lookup(auth, acct);
  // Only a user found is recorded: a refused log-in changes nothing.
  if (w) Gl_putval(w, syst_xml_auth_acct_level);
  return uint16_t(w);
}

uint16_t Xml_login(Xml_node*, Xml_slots* slots) {
  int kind = Xml_slot_set(slots, Kw::eds_only) ? 1 : Xml_slot_set(slots, Kw::tessaro_only) ? 2 : 0;
  // No auth text: nothing is looked at and nothing changes.
  if (!kind || !Xml_slot_set(slots, Kw::auth) || !Login_check_allowed(Login_account_service)) return 0;
  const char* auth = Xml_slot_text(slots, Kw::auth);
  // The code field holds 19 characters: a longer text is refused, not cut.
  bool ok = std::strlen(auth) <= 19 && Xml_check_service_code(auth);
  Login_note_result(Login_account_service, ok);
  if (!ok) {
    // A wrong code is recorded as no user.
    Gl_putval(0, syst_xml_auth_acct_level);
    return 0;
  }
  Xml_front_end_kind = uint8_t(kind);
  // 323 for a request whose eds_only is non-zero, 324 for any other front end.
  int32_t eds = 0;
  uint16_t word = kind == 1 && Xml_slot_int(slots, 318, &eds) && eds != 0 ? 323 : 324;
  Gl_putval(word, syst_xml_auth_acct_level);
  return word;
}

int Login_check(const char* code, int user) {
  int conn = (this_uconn >= 1 && this_uconn <= 4) ? this_uconn : 1;
  int other = First_logged_in_connection();
  if (other && other != conn) {
    Db_putval(7, syst_auth_level, conn);
    return 1;
  }
  if (!code || user < 0 || user >= 23) return 2;
  // User 0 may give the service code: its checks share the service code's budget.
  const int account = user == 0 ? Login_account_service : Login_account_screen + user;
  if (!Login_check_allowed(account)) return 2;
  int access = 0;
  if (user == 0 && Xml_check_service_code(code) && std::strlen(code) == 5) {
    access = Access_word(0, 0);
  } else {
    char stored[DB_REQ_TEXT] = "";
    Db_gets(stored, syst_auth_cs_pass, user + 1);
    // An empty stored password is no password: it never matches.
    if (!stored[0] || std::strcmp(stored, code) != 0) {
      Login_note_result(account, false);
      return 2;
    }
    access = Access_word(Db_getval(syst_auth_cs_level, user + 1), 0);
  }
  Login_note_result(account, true);
  Gl_putval(user, syst_auth_cs_user);
  Gl_putval(access, syst_auth_acct_level, conn);
  return 0;
}

// ---- Users of the front-end link ------------------------------------------------------------------
namespace {
// The limits' records of a client outside the XML interface, for one check as a request of its own
// (it may count one failure); the XML request's address and count are put back afterwards.
struct As_client {
  char saved[sizeof Xml_client_address];
  bool counted;
  explicit As_client(const char* client) : counted(failure_counted) {
    std::memcpy(saved, Xml_client_address, sizeof saved);
    std::snprintf(Xml_client_address, sizeof Xml_client_address, "%s", client && client[0] ? client : "-");
    failure_counted = false;
  }
  ~As_client() {
    failure_counted = counted;
    std::memcpy(Xml_client_address, saved, sizeof saved);
  }
};
}  // namespace

int Login_check_codes(const char* client, int32_t auth, int32_t acct) {
  As_client c(client);  // each frame of the link is a request of its own
  return Login_lookup_auth_code(auth, acct);
}

bool Login_client_allowed(const char* client, int account) {
  As_client c(client);
  return Login_check_allowed(account);
}

void Login_client_result(const char* client, int account, bool matched) {
  As_client c(client);
  Login_note_result(account, matched);
}

namespace {
// The XML item whose write rights a front-end change of each kind needs (Fex_change_kind order);
// 0: any user (acknowledging an alarm), -1: the supervisor only (clearing the whole alarm log).
constexpr int Fex_change_items[] = {XI_CIRC_SETPOINT,
                                    XI_HVAC_COOL_STAGE_SETPOINT,
                                    XI_DEFR_MAX_MANUAL_DEF_TIME,
                                    XI_LIGHT_STATUS,
                                    XI_RELAY_STATUS,
                                    XI_CIRC_SETPOINT,
                                    XI_CLOCK_EPOCH,
                                    0,
                                    -1};

bool Front_end_may_change(int level, int change) {
  if (level < 1 || level > 7 || change < 0 || change >= int(std::size(Fex_change_items))) return false;
  const int item = Fex_change_items[change];
  if (item == 0) return true;
  if (item < 0) return level - 1 <= XML_ROW_SUPERVISOR;
  return Xval_level_may_write(level, item);
}
}  // namespace

void Xml_register_front_end_access() {
  Fex_access_services services;
  services.check_codes = Login_check_codes;
  services.may_change = Front_end_may_change;
  Fex_register_access(services);
}
