// The log-on popup's two code fields: the authorization and account codes typed by the operator
// (shown as stars) and the log-on that runs when either is committed.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

int32_t auth_code_entered[2] = {0, 0};
int (*Mmi_logon_check)(int32_t auth, int32_t acct) = nullptr;

namespace {

constexpr unsigned AUTH_DIALOG = 7823;
constexpr unsigned VIEW_ACCESS_PORTAL = 7094;


int Code_slot(const Variable_field* f) { return f && f->o >= 1 && f->o <= 2 ? f->o - 1 : 0; }

void Get_auth_code_entered() {
  Variable_field* f = global_v_fld;
  Mmi_value_register.value.integer = auth_code_entered[Code_slot(f)];
  Mmi_value_register.flags = 0x100;
  Mmi_value_register.min = 0;
  if (f) f->t = FT_HIDDEN;
}

// After an accepted log-on on the popup: the popup closes at the next tick, and the keyboard rests
// for a second so that keys typed on do not land on the screen below.
void Start_logon_timers() {
  if (Screen_code_of(dialog_screen) != AUTH_DIALOG) return;
  keyboard_disabled = 1;
  Start_mmi_timer(5, 1);
  Start_mmi_timer(9, 10);
}

void Check_auth_code_entered() {
  Variable_field* f = global_v_fld;
  Set_message_timeout(0);
  int slot = Code_slot(f);
  auth_code_entered[slot] = Mmi_value_register.value.integer;
  if (auth_code_entered[0] == 0 || auth_code_entered[1] == 0) {
    Move_field_cursor(slot == 0 ? 3 : 1);
    return;
  }
  // The first field holds the account code, the second the authorization code.
  int32_t acct = auth_code_entered[0], auth = auth_code_entered[1];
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
    // A networked unit asks the controller to log the user on; that request is not built here.
    Show_message_phrase(MPH_Access_Denied_Improper_authori);
    Raise_refresh(4);
    return;
  }
  Gl_putval(word, syst_auth_acct_level, Conn());
  Show_message_phrase(MPH_Access_accepted);
  Raise_refresh(4);
  Start_logon_timers();
  if (Screen_code_of(current_screen.screen) == VIEW_ACCESS_PORTAL) {
    Gl_putval(1, syst_auth_view_validated);
    Go_home_screen();
    Raise_refresh(5);
  }
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(5941, Get_auth_code_entered),
    MMI_ROW(6542, Check_auth_code_entered),
};

}  // namespace

const Mmi_code_rows Puf_auth_rows = {rows, sizeof rows / sizeof rows[0]};
