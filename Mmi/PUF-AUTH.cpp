// The log-on popup's two code fields: the authorization and account codes typed by the operator
// (shown as stars) and the log-on that runs when either is committed; logging off, the account
// code table, the authorization codes, the supervisor-only menu items, the view-access code and
// paging the audit trail.
#include <cstring>

#include "Database/AUDIT.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

int32_t auth_code_entered[2] = {0, 0};
extern int32_t view_code_entered;  // MMI-TASK.cpp: the code typed on the view-access screen
int (*Mmi_logon_check)(int32_t auth, int32_t acct) = nullptr;

namespace {

int Code_slot(const Variable_field* f) { return f && f->o >= 1 && f->o <= 2 ? f->o - 1 : 0; }

void Get_auth_code_entered() {
  Variable_field* f = global_v_fld;
  Mmi_set_integer(Mmi_value_register, auth_code_entered[Code_slot(f)]);
  Mmi_value_register.min = 0;
  if (f) f->t = FT_HIDDEN;
}

}  // namespace

// A new database gives every level row the authorization code 1 and, as its first account, 50:
// until each row's code or account is changed, account 50 with code 1 logs on with the first such
// row's level, and with the next row's once that one is changed.
int Default_code_rows(int rows[7], int positions[7]) {
  constexpr int32_t DEFAULT_CODE = 1, DEFAULT_ACCOUNT = 50;
  int n = 0;
  for (int l = 0; l <= 6; ++l) {
    if (Db_getval(syst_auth_codes, l + 1) != DEFAULT_CODE) continue;
    for (int p = 1; p <= 66; ++p)
      if (Db_getval(syst_acct_codes, l + 1, p) == DEFAULT_ACCOUNT) {
        rows[n] = l;
        positions[n++] = p;
        break;
      }
  }
  return n;
}

bool Default_supervisor_code_in_use() {
  int rows[7], positions[7];
  return Default_code_rows(rows, positions) > 0;
}

namespace {

// After an accepted log-on on the popup: the popup closes at the next tick, and the keyboard rests
// for a second so that keys typed on do not land on the screen below.
void Start_logon_timers() {
  if (Screen_code_of(dialog_screen) != SCN_99_0002) return;
  keyboard_disabled = 1;
  Start_mmi_timer(5, 1);
  Start_mmi_timer(9, 10);
}

// A networked unit asks the controller's database task to store the access word for this
// connection; the controller's write action logs the user on there.
void Send_remote_logon(int word) {
  Show_message_phrase(MPH_Wait_sending_request_to_VQ2_SC);  // "Wait...sending request to ..."
  uint8_t data[14] = {};
  const uint16_t words[7] = {0x0001, 4849, 0, uint16_t(Conn()), 0, 0, uint16_t(word)};
  static_assert(sizeof words == sizeof data);
  std::memcpy(data, words, sizeof data);  // the controller reads them in its own byte order
  const uint16_t src = uint16_t(this_unit_addr * 256 + MMIT), dest = uint16_t(this_74_addr * 256 + DBIF);
  while (!Send_task_msg_ex(dest, data, sizeof data, src, FC_PARAMS, 0, 0, 0)) Task_delay(0, 0, 1);
}

void Check_auth_code_entered() {
  Variable_field* f = global_v_fld;
  Set_message_timeout(0);
  int slot = Code_slot(f);
  auth_code_entered[slot] = Mmi_whole(Mmi_value_register);
  if (auth_code_entered[0] == 0 || auth_code_entered[1] == 0) {
    Move_field_cursor(slot == 0 ? 3 : 1);
    return;
  }
  // The first field holds the authorization code, the second the account code. A completed check
  // keeps neither: the next log-on needs both codes again.
  const int32_t auth = auth_code_entered[0], acct = auth_code_entered[1];
  auth_code_entered[0] = auth_code_entered[1] = 0;
  int word = 0;
  if (Mmi_logon_check) {
    word = Mmi_logon_check(auth, acct);
  } else {
    for (int l = 0; l <= 6 && !word; ++l) {
      if (Db_getval(syst_auth_codes, l + 1) != auth) continue;
      for (int p = 1; p <= 66 && !word; ++p)
        if (Db_getval(syst_acct_codes, l + 1, p) == acct) word = (l + 1) * 256 + p;
    }
  }
  // The panel's log-on of a web session never stands above the session's own level.
  if (word != 0 && !Mmi_panel_user_may_log_on(word)) word = 0;
  if (word == 0) {
    Gl_putval(7, syst_auth_level, Conn());
    Show_message_phrase(MPH_Access_Denied_Improper_authori);
    Raise_refresh(4);
    return;
  }
  int other = First_logged_in_connection();
  if (other != 0 && other != Conn()) {
    Gl_putval(7, syst_auth_level, Conn());
    Show_message_phrase(MPH_Access_Denied_Other_user_autho);
    Raise_refresh(4);
    return;
  }
  if (unit_type != 74) {
    Start_logon_timers();
    Send_remote_logon(word);
    return;
  }
  // The database takes the word only from a granted password check; a refusal is no log-on.
  if (Gl_putval(word, syst_auth_acct_level, Conn()) != AOK) {
    Gl_putval(7, syst_auth_level, Conn());
    Show_message_phrase(MPH_Access_Denied_Improper_authori);
    Raise_refresh(4);
    return;
  }
  // The confirmation outlasts the popup, which closes a tenth of a second later and with it the
  // edit whose messages end with it.
  Show_message_phrase(MPH_Access_accepted);
  Set_message_timeout(3);
  Raise_refresh(4);
  Start_logon_timers();
  if (Screen_code_of(current_screen.screen) == SCN_00_0003) {
    Gl_putval(1, syst_auth_view_validated);
    Go_home_screen();
    Raise_refresh(5);
  }
}

// Logs the panel's user off; with view-only access enabled the view code must be typed again.
void Put_auth_level_as_view_only() {
  Set_message_timeout(0);
  Gl_putval(7, syst_auth_level, Conn());
  Raise_refresh(4);
  Start_logon_timers();
  if (Db_getval(syst_auth_view_enable)) {
    Gl_putval(0, syst_auth_view_validated);
    view_code_entered = 0;
    Reset_screen_stack();
  }
}

// The account-code table: o is level row x 10 + column; the row's account position runs on over
// the pages. The first account of the first level cannot be removed.
void Put_account_code() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  int level = f->o / 10;
  int position = f->o % 10 + Get_page_index() * flds_per_page;
  int32_t v = Mmi_whole(Mmi_value_register);
  if (v == 0 && level == 1 && position == 1) return;
  uint8_t b = uint8_t(v);
  Gl_putb(&b, syst_acct_codes, level, position);
}

// A menu item only a supervisor may follow.
void Is_user_supervisor() {
  if (Db_getval(syst_auth_level, Conn()) == 0) return;
  if (global_v_fld) global_v_fld->link = 0;
  Show_message_phrase(MPH_Access_Denied_Improper_authori);
  Send_key_to_mmi(2);
}

// Level o's authorization code.
void Set_auth_code() {
  if (global_v_fld) Gl_putval(Mmi_whole(Mmi_value_register), syst_auth_codes, int(global_v_fld->o));
}

void Goto_alarm_email_recips() {
  if (!global_v_fld) return;
  if (Db_getval(syst_auth_level, Conn()) == 0) {
    global_v_fld->link = SCN_08_0600;
    return;
  }
  global_v_fld->link = 0;
  Show_message_phrase(MPH_Access_Denied_Improper_authori);
  Send_key_to_mmi(2);
}

// The code typed on the view-access screen: the stored view password lets the user view the
// system.
void Check_view_code_entered() {
  view_code_entered = Mmi_whole(Mmi_edit_register);
  audit_mode = 0;
  if (view_code_entered == 0 || view_code_entered != Db_getval(syst_auth_view_password)) {
    Show_message_phrase(MPH_Access_Denied_Improper_authori);
    Show_notice(211, Get_phrase(MPH_Access_Denied_Improper_authori), "");
    view_code_entered = 0;
    return;
  }
  Gl_putval(1, syst_auth_view_validated);
  Go_home_screen();
  Raise_refresh(5);
  Show_notice(211, Get_phrase(FPH_User_viewing_system), "");
}

// ---- Audit trail paging --------------------------------------------------------------------------
// The view starts at record bnum (0: pinned at the end top names, 1 newest, 0 oldest).
void Set_view(int bnum, int top) {
  Gl_putval(bnum, audt_view_bnum);
  Gl_putval(top, audt_view_top);
}
int Fwd(int e) {
  Audit_page_forward(&e);
  return e;
}
int Back(int e) {
  Audit_page_back(&e);
  return e;
}
// After a step towards the newest (oldest) end: the view starts at bnum, pinned to that end when
// bnum is none or the end itself; a view reading from the other end keeps e.
void Finish_newest(int bnum, int e, int top) {
  if (bnum == 0 || bnum == Audit_newest()) Set_view(0, 1);
  else Set_view(top == 0 ? e : bnum, top);
}
void Finish_oldest(int bnum, int e, int top) {
  if (bnum == 0 || bnum == Audit_oldest()) Set_view(0, 0);
  else Set_view(top == 1 ? e : bnum, top);
}

// The paging keys (o 101..108) and the entry-number field of the audit-trail screen.
void Scroll_audit_trail() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  const int top = Db_getval(audt_view_top);
  switch (f->o) {
    case 101: Set_view(0, 1); break;
    case 102: {
      int e = Audit_first_shown();
      if (top == 0) e = Fwd(e);
      e = Audit_next(e);
      Finish_newest(Fwd(e), e, top);
      break;
    }
    case 103: {
      int e = Audit_next(Audit_first_shown());
      Finish_newest(top == 0 ? Fwd(e) : e, e, top);
      break;
    }
    case 104: {
      int e = Audit_find(Mmi_whole(Mmi_edit_register));
      if (e == 0) return;
      Set_view(e == Audit_newest() ? 0 : e, 1);
      break;
    }
    case 105: {
      int e = Audit_find(Mmi_whole(Mmi_edit_register));
      if (e == 0) return;
      e = Back(Fwd(e));
      Set_view(e == Audit_oldest() ? 0 : e, 0);
      break;
    }
    case 106: {
      int e = Audit_prev(Audit_first_shown());
      Finish_oldest(top == 1 ? Back(e) : e, e, top);
      break;
    }
    case 107: {
      int e = Audit_first_shown();
      if (top == 1) e = Back(e);
      e = Audit_prev(e);
      Finish_oldest(Back(e), e, top);
      break;
    }
    case 108: Set_view(0, 0); break;
    default: {
      Get_mmi_fld();
      int e = Audit_find(Mmi_whole(Mmi_value_register));
      if (e == 0) e = Audit_oldest();
      if (f->p == audu_first_anum || e == Audit_oldest()) {
        e = Back(Fwd(e));
        Set_view(e == Audit_oldest() ? 0 : e, 0);
      } else {
        Set_view(e == Audit_newest() ? 0 : e, 1);
      }
    }
  }
  Raise_refresh(4);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(5941, Get_auth_code_entered),
    MMI_ROW(6541, Put_auth_level_as_view_only),
    MMI_ROW(6542, Check_auth_code_entered),
    MMI_ROW(6573, Put_account_code),
    MMI_ROW(6632, Is_user_supervisor),
    MMI_ROW(6756, Scroll_audit_trail),
    MMI_ROW(6808, Set_auth_code),
    MMI_ROW(6854, Goto_alarm_email_recips),
    MMI_ROW(6855, Check_view_code_entered),
};

}  // namespace

const Mmi_code_rows Puf_auth_rows = {rows, sizeof rows / sizeof rows[0]};
