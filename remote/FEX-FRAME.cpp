// The front-end protocol's frame: the checks of the header, the language of the replies, the
// dispatch on the request code and the reply header; the element readers every request code uses;
// the users that requesters proved and the access check of their changes.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Database/STDCNVRT.h"
#include "kernel/KERN-NOTICE.h"
#include "port/PORT-PROFILE.h"
#include "remote/FEX-INT.h"

Fex_dispatch_fn Fex_dispatch = Fex_handle_frame;
namespace {
// Filled by Fex_register_access. Each use tests that the function is there before calling it, so
// without a check function no user is proved and without may_change no change is allowed.
Fex_access_services Fex_access;
}  // namespace

void Fex_register_access(const Fex_access_services& services) { Fex_access = services; }

bool Fex_level_may_change(int level, int change) {
  return Fex_access.may_change && Fex_access.may_change(level, change);
}
Dimlist FEXdims = {};

// ---- Texts and element readers ----------------------------------------------------------------------
const char* Fex_phrase(unsigned phrase) { return Get_phrase_in_lang(phrase, fex_lang); }
const char* Fex_list_phrase(unsigned list, int32_t value) { return Get_list_phrase_in_lang(list, value, fex_lang); }

bool Fex_debug() { return Profile_get_int(PROFILE_SHELL_FILE, PROFILE_SHELL_SECTION, "DebugFEX", 0) != 0; }

namespace {
// A negative answer counts as no dimensions and more than three as three, which is all the readers
// below can pass.
int Fex_dims_of(int pnum) {
  const int n = Db_text(11, pnum);
  return n < 0 ? 0 : n > 3 ? 3 : n;
}
}  // namespace

// Passes on just as many indexes as the parameter has and ignores the rest, so callers need not
// know its dimensions: (5, 2, 7) on a two-dimensional parameter reads element (5, 2).
int32_t Fex_val(int pnum, int i1, int i2, int i3) {
  switch (Fex_dims_of(pnum)) {
    case 0: return Db_getval(pnum);
    case 1: return Db_getval(pnum, i1);
    case 2: return Db_getval(pnum, i1, i2);
    default: return Db_getval(pnum, i1, i2, i3);
  }
}

double Fex_fval(int pnum, int i1, int i2, int i3) {
  switch (Fex_dims_of(pnum)) {
    case 0: return Db_getfval(pnum);
    case 1: return Db_getfval(pnum, i1);
    case 2: return Db_getfval(pnum, i1, i2);
    default: return Db_getfval(pnum, i1, i2, i3);
  }
}

// Parameters whose Db_text(7) answer is 2 are sent in tenths, rounded to the nearest with halves
// away from zero: 3.26 gives 33 and -3.25 gives -33. Others come back unscaled.
int32_t Fex_raw(int pnum, int i1, int i2, int i3) {
  if (Db_text(7, pnum) == 2) return int32_t(std::lround(Fex_fval(pnum, i1, i2, i3) * 10.0));
  return Fex_val(pnum, i1, i2, i3);
}

int32_t Fex_pval(int pnum, int p) { return Db_call_at(pnum, p, 1, 1, [&](auto... w) { return Db_getval(pnum, w...); }); }

// The scaling of Fex_raw for values indexed by a board point or controller instead of by
// dimensions.
int32_t Fex_praw(int pnum, int p) {
  if (Db_text(7, pnum) == 2) return int32_t(std::lround(Db_getfval(pnum, BPINDEX, p) * 10.0));
  return Db_getval(pnum, BPINDEX, p);
}

// Clears out first, so on a failed read or an element size outside 1 to 256 the caller finds zeros
// as well as the answer 0. The element is read whole into buf and then cut to size, because out
// may be smaller than the element.
int Fex_prec(int pnum, int p, uint8_t* out, int size) {
  std::memset(out, 0, size_t(size));
  uint8_t buf[256] = {};
  const int es = Db_text(10, pnum);
  if (es <= 0 || es > int(sizeof buf) || Db_geta(buf, pnum, BPINDEX, p) != AOK) return 0;
  const int n = es < size ? es : size;
  std::memcpy(out, buf, size_t(n));
  return n;
}

// The caller's buffer must hold DB_REQ_TEXT bytes, since the copy moves all of them however short
// the text is. A failed read can still be used as a text, because buf starts cleared and its last
// kept byte is forced to NUL.
char* Fex_text(char* out, int pnum, int i1, int i2, int i3) {
  char buf[DB_REQ_TEXT + 1] = {};
  const int pidx = Db_pidx(pnum);
  // A text per networked controller: i1 names the controller, i2 and i3 the later dimensions.
  if (pidx >= 0 && Parm_defs[pidx].bp_role == BPR_ARRAY) Db_gets_in_lang(buf, fex_lang, pnum, BPINDEX, i1, i2, i3);
  else switch (Fex_dims_of(pnum)) {
    case 0: Db_gets_in_lang(buf, fex_lang, pnum); break;
    case 1: Db_gets_in_lang(buf, fex_lang, pnum, i1); break;
    case 2: Db_gets_in_lang(buf, fex_lang, pnum, i1, i2); break;
    default: Db_gets_in_lang(buf, fex_lang, pnum, i1, i2, i3); break;
  }
  buf[DB_REQ_TEXT - 1] = 0;
  std::memcpy(out, buf, DB_REQ_TEXT);
  return out;
}

char* Fex_ptext(char* out, int pnum, int p) {
  char buf[DB_REQ_TEXT + 1] = {};
  Db_gets_in_lang(buf, fex_lang, pnum, BPINDEX, p);
  buf[DB_REQ_TEXT - 1] = 0;
  std::memcpy(out, buf, DB_REQ_TEXT);
  return out;
}

void Fex_append(uint8_t* out, int* pos, int limit, const char* fmt, ...) {
  if (*pos >= limit) return;
  va_list ap;
  va_start(ap, fmt);
  const int room = limit - *pos;
  const int n = std::vsnprintf(reinterpret_cast<char*>(out + *pos), size_t(room), fmt, ap);
  va_end(ap);
  // vsnprintf answers the length it wanted, not what it stored, so a cut text advances only by
  // room - 1. With limit 520 and position 515, ten characters keep four and leave the position at
  // 519, on the NUL, where the next append or the caller's own NUL goes.
  if (n > 0) *pos += n < room ? n : room - 1;
}

// ---- Users proved by requesters --------------------------------------------------------------------
namespace {
// One proved user per requester. The user word holds the authorization level in its high byte and
// the account in its low byte.
struct Fex_session {
  uint16_t requester;
  uint16_t user;   // 0: slot free
};
Fex_session sessions[8];

// With create set this never answers null, but it fills in only the requester. The caller must
// store a nonzero user at once, since a slot whose user is 0 counts as free.
Fex_session* Session_of(uint16_t requester, bool create) {
  Fex_session* free_slot = nullptr;
  for (Fex_session& s : sessions) {
    if (s.user && s.requester == requester) return &s;
    if (!s.user && !free_slot) free_slot = &s;
  }
  if (!create) return nullptr;
  // A full table gives up its first entry: the oldest requester proves its user again.
  if (!free_slot) {
    // The other seven entries move down by one: a ninth requester pushes out entry 0 and takes
    // entry 7.
    std::memmove(sessions, sessions + 1, sizeof sessions - sizeof sessions[0]);
    free_slot = &sessions[7];
  }
  free_slot->requester = requester;
  return free_slot;
}

// Indexed by the change code, with FEX_CHANGE_ALARM_CLEAR as the last. A new code needs its name
// at the same position here and the bound in Fex_may_change moved along with it.
constexpr const char* kChangeNames[] = {"setpoint", "HVAC setpoint", "defrost", "lighting override",
                                        "output override", "main switch", "clock", "alarm acknowledge",
                                        "alarm clear"};
}  // namespace

void Fex_reset_sessions() { std::memset(sessions, 0, sizeof sessions); }

void Fex_end_session(uint16_t requester) {
  for (Fex_session& s : sessions)
    if (s.requester == requester) s = Fex_session{};
}

// Answers 0 when the requester has no proved user, which Fex_may_change treats as a refusal.
uint16_t Fex_session_user(uint16_t requester) {
  const Fex_session* s = Session_of(requester, false);
  return s ? s->user : 0;
}

// Looks the codes up for the requester and keeps the user it proved; a failed check forgets the
// user the requester had.
uint16_t Fex_prove_user(uint16_t requester, int32_t auth, int32_t acct) {
  char client[32];
  std::snprintf(client, sizeof client, "front end %u", unsigned(requester));
  int word = 0;
  // A zero code is refused without asking the service.
  if (auth != 0 && acct != 0 && Fex_access.check_codes) word = Fex_access.check_codes(client, auth, acct);
  // The session keeps the user in 16 bits, so an answer outside 1 to 0xFFFF counts as a failed
  // check instead of being cut to some other user.
  if (word <= 0 || word > 0xFFFF) word = 0;
  if (word) Session_of(requester, true)->user = uint16_t(word);
  else if (Fex_session* s = Session_of(requester, false)) s->user = 0;
  return uint16_t(word);
}

// Rests on the user proved earlier for this requester, whose level must permit the change. Codes
// carried in the request can only narrow this: with user word 0x0203 they must be 2 and 3, and
// right codes without a proved user are still refused.
bool Fex_may_change(const Fex_req& r, int change, bool has_codes, uint8_t auth, uint8_t acct) {
  const uint16_t user = Fex_session_user(r.requester);
  bool ok = user != 0 && Fex_access.may_change && Fex_access.may_change(user >> 8, change);
  if (ok && has_codes && (auth != (user >> 8) || acct != (user & 0xFF))) ok = false;
  if (!ok)
    Debug_printf("FEX %s refused for requester %u (user %d-%d)\n",
                 change >= 0 && change <= FEX_CHANGE_ALARM_CLEAR ? kChangeNames[change] : "change",
                 unsigned(r.requester), user >> 8, user & 0xFF);
  return ok;
}

Audit_by Fex_change_by(const Fex_req& r) {
  // The connection number is used as an index, so one outside 1 to 4 falls back to connection 1.
  const int uconn = this_uconn >= 1 && this_uconn <= 4 ? this_uconn : 1;
  return Audit_user(Fex_session_user(r.requester), uint8_t(Db_getval(syst_connect_origin, uconn)));
}

// ---- The frame ------------------------------------------------------------------------------------------
namespace {
// Reached by codes within the accepted range that have no handler. The reply then carries the code
// unchanged with no data, unlike a refused frame, which is answered with code 0.
int Unknown_code(int code) {
  Debug_printf("Db Interface received unknown FEX sub-code:%d\n", code);
  return 0;
}

// Each handler reads its request from r.data, writes its reply over it and answers the reply's
// data length; 0 sends the header alone.
int Dispatch(Fex_req& r, int code) {
  switch (code) {
    case FEX_IDENT: return Fex_ident(r);
    case FEX_NODE_TYPES: return Fex_node_types(r);
    case FEX_POINTS: return Fex_points(r);
    case FEX_VALUES: return Fex_values(r);
    case FEX_ALARM_ACK: return Fex_alarm_ack(r);
    case FEX_ALARM_LOG: return Fex_alarm_log(r);
    case FEX_ALARM_STATUS: return Fex_alarm_status(r);
    case FEX_AUTH_LEVEL: return Fex_auth_level(r);
    case FEX_AUTH_CHECK: return Fex_auth_check(r);
    case FEX_CONTACT: return Fex_contact(r);
    case FEX_INFO: return Fex_info(r);
    case FEX_REFR_LAYOUT: return Fex_refr_layout(r);
    case FEX_CASE: return Fex_case(r);
    case FEX_OBJECT_LIST: return Fex_object_list(r);
    case FEX_NOP: return 0;
    case FEX_HIST_CFG: return Fex_hist_cfg(r);
    case FEX_ALARM_SETP: return Fex_alarm_setp(r);
    case FEX_SAMPLES: return Fex_samples(r);
    case FEX_POINT_LIMITS: return Fex_point_limits(r);
    case FEX_SETPOINT: return Fex_setpoint(r);
    case FEX_SUMMARY: return Fex_summary(r);
    case FEX_CASE_RECORD: case FEX_ZONE_RECORD: case FEX_HVAC_RECORD: return Fex_single_record(r, code);
    case FEX_DEFROST: return Fex_defrost(r);
    case FEX_ZONE_OVERRIDE: return Fex_zone_override(r);
    case FEX_ALARM_FLAGS: return Fex_alarm_flags(r);
    case FEX_ALARM_REPORT: return Fex_alarm_report(r);
    case FEX_HVAC_RECORDS: case FEX_ZONE_RECORDS: case FEX_CASE_RECORDS: return Fex_record_page(r, code);
    case FEX_OUTPUT_OVERRIDE: return Fex_output_override(r);
    case FEX_CLOCK: return Fex_clock(r);
    case FEX_SET_CLOCK: return Fex_set_clock(r);
    case FEX_MAIN_SWITCH: return Fex_main_switch(r);
    case FEX_PACK_STATUS: return Fex_pack_status(r);
    default: return Unknown_code(code);
  }
}
}  // namespace

// The reply is built in place over the request, so the reply buffer must hold FEX_FRAME_SIZE bytes
// whatever the request's length. A frame that fails the checks is still answered, with a bare
// header and code 0.
int Fex_handle_frame(uint16_t unit_addr, const uint8_t* in, int len, uint8_t* reply) {
  if (!reply) return 0;
  uint8_t* f = reply;
  if (len < 0 || !in) len = 0;
  if (len > FEX_FRAME_SIZE) len = FEX_FRAME_SIZE;
  // The request may already lie in the reply buffer (a reply written over its request).
  if (len > 0 && in != reply) std::memmove(f, in, size_t(len));
  // Clears the rest of the frame so that a handler looking beyond the request finds zeros, not
  // bytes left from an earlier frame.
  std::memset(f + len, 0, size_t(FEX_FRAME_SIZE - len));
  // The header's fields are taken only from bytes that arrived; the declared data must have
  // arrived whole.
  const int dlen = len >= FEX_HEADER ? Get16(f + 6) : 0;
  int code = len >= FEX_HEADER ? Get16(f + 4) : 0;
  // The order matters: the length test comes first because the others depend on header bytes that
  // must have arrived. A frame that declares 20 data bytes but brings 19 is refused.
  if (len < FEX_HEADER || f[0] != this_unit_addr || dlen > FEX_DATA_MAX || dlen > len - FEX_HEADER || code < 1 ||
      code > FEX_LAST)
    code = 0;
  // Requesters of node 111 and above always get language 0; the others the language last chosen.
  if ((unit_addr >> 8) >= 111) fex_lang = 0;
  else fex_lang = uint8_t(Check_language(fex_lang));
  // The node starts as this unit's and a handler may replace it; unit_addr identifies the
  // requester whose proved user is looked up.
  Fex_req r{f, f + FEX_HEADER, code ? dlen : 0, f[0], unit_addr};
  int n = code ? Dispatch(r, code) : 0;
  // Keeps a handler's answer within the data area, so the lengths in the header never point beyond
  // the frame.
  if (n < 0) n = 0;
  if (n > FEX_DATA_MAX) n = FEX_DATA_MAX;
  f[0] = r.node;
  // The first length counts the header too, the one at offset 6 only the data. The byte at offset
  // 1 is not written here, so the request's own value goes back.
  Put16(f + 2, uint32_t(n + FEX_HEADER));
  Put16(f + 4, uint32_t(code));
  Put16(f + 6, uint32_t(n));
  return n + FEX_HEADER;
}
