// Authorization below the site (SYS.ST.AUT), offered only to a logged-in user: the view access
// code and the seven authorization codes, each with its number, name and 66 account entries.
//
// Secrets never leave in the clear: the access code, the authorization numbers, the passwords and
// the account codes read as a mask at every level (the catalogue masks them), and a code's user
// name is shown only to a supervisor. Writes go through the catalogue's right checks.
#include <cstring>

#include "xml/XVAL.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;
constexpr int Accounts = 66;

int logged_in() { return Xml_session_word != 0 ? 0 : 15; }

// ---- Access code ---------------------------------------------------------------------------------------
bool access_code_in_use() {
  int32_t v = 0;
  return Xval_geti(XI_AUTHORIZE_ACCESS_CODE_USE, &v) == 0 && v != 0;
}
uint8_t password_fill() { return access_code_in_use() ? XF_DETAIL : XF_ABSENT; }
constexpr Xt_leaf access_code_leaves[] = {
    {"use", "u", XI_AUTHORIZE_ACCESS_CODE_USE, XT_INT, XF_DETAIL, 1, RW},
    {"use_display", "u_dis", XI_AUTH_ACCESS_CODE_USE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"use_list_id", "u_l_id", XI_AUTH_ACCESS_CODE_USE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"password", "pass", XI_AUTHORIZE_ACCESS_CODE_PASSWORD, XT_TEXT, XF_DETAIL, 1, RW, password_fill},
};
constexpr Xt_node access_code = Xt_leafgroup("access_code", "A_C", access_code_leaves);

// ---- Codes ------------------------------------------------------------------------------------------------
constexpr Xt_leaf code_name_leaves[] = {
    {"name_display", "n_d", XI_AUTHORIZE_CODE_NAME_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_node code_name = Xt_leafgroup("name", "NM", code_name_leaves);

// The account code reads as text (the mask); it is written as a number.
constexpr Xt_leaf acct_leaves[] = {{"acct", "acct", XI_AUTHORIZE_CODE_ACCT_ACCT, XT_TEXT, XF_DETAIL, 1, R}};
constexpr Xt_node acct = [] {
  Xt_node n = Xt_leafgroup("acct", "ACT", acct_leaves);
  n.index = &Xml_context_rec::account_index;
  return n;
}();
bool acct_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  if (Xs_at_leaf(p, d, XT_WRITE, "acct")) return Xt_write_item(h, XI_AUTHORIZE_CODE_ACCT_ACCT, XT_INT);
  return Xt_run(&acct, h, p, s, d);
}

constexpr Xt_leaf code_leaves[] = {
    {"auth", "auth", XI_AUTHORIZE_CODE_AUTH, XT_TEXT, XF_DETAIL, 1, RW},
    {nullptr, "user", XI_AUTHORIZE_CODE_USERNAME, XT_TEXT, XF_ABSENT, 0, RW},
    {nullptr, "pass", XI_AUTHORIZE_CODE_PASSWORD, XT_TEXT, XF_ABSENT, 0, RW},
};
constexpr Xt_child code_children[] = {{"NM", &code_name}, {"ACT", nullptr, acct_node}};
constexpr Xt_node code = Xt_member("code", "CD", &Xml_context_rec::level_index, code_leaves, code_children);

bool code_build(const void*, Xml_node* host, const char* tag, int depth) {
  Xml_node* el = Xt_add_element(host, code.element, tag);
  if (!el) return false;
  if (depth == 1) return true;
  if (!Xs_leaves(&code, el, tag)) return false;
  int d = Xt_child_depth(XD_FULL, depth);
  if (!Xs_child(&code_name, el, tag, d)) return false;
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) {
    Xml_status = 7;
    return false;
  }
  for (int j = 1; j <= Accounts; j++) {
    Xml_context.account_index = j;
    if (!Xs_child(&acct, list, tag, d)) return false;
  }
  return true;
}
// A walk below a code stores the index of the next component (ACT[j]; -1 for NM) as the account.
bool code_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  return Xs_run(&code, h, p, s, d, code_build, nullptr, &Xml_context_rec::account_index);
}

// ---- Authorize -------------------------------------------------------------------------------------------
constexpr Xt_leaf no_leaves[] = {{nullptr, "", 0, XT_INT, XF_ABSENT, 0, 0}};
constexpr Xt_child authorize_children[] = {{"A_C", &access_code}, {"CD", nullptr, code_node}};
constexpr Xt_node authorize = [] {
  Xt_node n = Xt_group("authorize", "AUT", no_leaves, authorize_children);
  n.gate = logged_in;
  return n;
}();

bool authorize_build(const void*, Xml_node* host, const char* tag, int depth) {
  Xml_node* el = Xt_add_element(host, authorize.element, tag);
  if (!el) return false;
  if (depth == 1) return true;
  int32_t codes = 0;
  if (Xval_geti(XI_AUTHORIZE_CODES_TOTAL, &codes) != 0) codes = 0;
  int d = Xt_child_depth(XD_FULL, depth);
  if (Xml_request_mode2 == XT_SYSTEM) return true;
  if (!Xs_child(&access_code, el, tag, d)) return false;
  if (codes <= 0) return true;
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) {
    Xml_status = 7;
    return false;
  }
  for (int i = 1; i <= codes; i++) {
    Xml_context.level_index = i;
    char p[Xt_path_size];
    std::strcpy(p, tag);
    if (!code_node(list, p, &Xml_request_slots, d)) return false;
  }
  return true;
}
}  // namespace

// A walk below authorize stores the index of the next component (CD[i]; -1 for A_C) as the code.
bool Xnode_authorize(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xs_run(&authorize, host, path, slots, depth, authorize_build, nullptr, &Xml_context_rec::level_index);
}
