// Least of the screen navigation and service terminal that the engine calls: a screen stack with
// home, back, page and link moves, the cursor moving along the fields' neighbour links, and a
// terminal mode that only switches the screen buffer (the service
// terminal shows an empty screen). Board-point and dynamic-list fields take no keys yet (the
// other field types are edited by MMI-EDIT.cpp, MMI-TEXTEDIT.cpp and MMI-TIMEEDIT.cpp).
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

uint8_t popup_list_open = 0;

namespace {

struct Stack_entry {
  uint16_t code;
  uint8_t field;
  int32_t page_num, page_offset;
};
constexpr int STACK_SIZE = 225;
Stack_entry screen_stack[STACK_SIZE];
int stack_len = 0;

int Conn() { return this_uconn >= 1 && this_uconn <= 4 ? this_uconn : 1; }

void Push_screen() {
  if (stack_len >= STACK_SIZE || !current_screen.screen) return;
  if (Screen_leave_callback) Screen_leave_callback(0);
  screen_stack[stack_len++] = {uint16_t(Screen_code_of(current_screen.screen)), current_location, page_num, page_offset};
}

void Go_back_screens(int levels) {
  if (dialog_screen) Close_popup();
  if (stack_len == 0) return;
  Run_page_code(Mmi_screen_hdr.page_code);
  if (levels > stack_len) levels = stack_len;
  if (levels < 1) levels = 1;
  stack_len -= levels;
  const Stack_entry& e = screen_stack[stack_len];
  current_screen.screen = Get_screen_record(e.code);
  current_screen_moi = e.code;
  current_location = e.field;
  page_num = e.page_num;
  page_offset = e.page_offset;
  Raise_refresh(4);
}

}  // namespace

// ---- Navigation -------------------------------------------------------------------------------------
void Go_to_screen(unsigned code) {
  const Screen_record* rec = Get_screen_record(code);
  if (!rec) return;
  current_screen.screen = rec;
  current_screen_moi = static_cast<uint16_t>(code);
  page_num = 1;
  page_offset = 0;
  Raise_refresh(5);
}

void Go_home_screen() {
  int home = Db_getval(syst_main_screen);
  Go_to_screen(Get_screen_record(unsigned(home)) ? unsigned(home) : unsigned(SCREEN_CODE_FIRST));
}

void Reset_screen_stack() {
  Clear_edit_state();
  if (dialog_screen) Close_popup();
  if (stack_len) Run_page_code(Mmi_screen_hdr.page_code);
  stack_len = 0;
  Go_home_screen();
}

void Exit_screen() { Go_back_screens(page_num > 0 ? page_num : 1); }

int Get_screen_in_history(unsigned code) {
  for (int i = 0; i < stack_len; ++i)
    if (screen_stack[i].code == code) return 1;
  return 0;
}

void Enter_field(int from_key) {
  Variable_field* f = global_v_fld;
  if (!f || !Eval_cond_code(f->cond)) return;
  bool protected_field = f->phrase == 6997 || Mmi_screen_hdr.access;
  if (protected_field && f->put && Db_getval(syst_auth_level, Conn()) == 7) {
    f->link = 0;
    Show_message_phrase(MPH_Access_Denied_Improper_authori);
    Send_key_to_mmi(2);
    return;
  }
  // An editable field's put runs through its commit; Enter runs it here only from a popup's
  // fixed field or a node screen's run field.
  if (f->put && from_key && (!disable_enter_functions || (dialog_screen && f->phrase == 668))) Run_put_code(f->put);
  unsigned link = f->link;
  if (!link || (f->t == FT_ME && link == Screen_code_of(current_screen.screen)) || stack_len >= STACK_SIZE) return;
  if (dialog_screen) Close_popup();
  Run_page_code(Mmi_screen_hdr.page_code);
  Push_screen();
  current_screen.screen = Get_screen_record(link);
  current_screen_moi = static_cast<uint16_t>(link);
  page_num = 1;
  page_offset = 0;
  Raise_refresh(5);
}

void Page_key(int direction) {
  if (direction == 3) {
    if (!Mmi_screen_hdr.next_page || stack_len >= STACK_SIZE) return;
    Run_page_code(Mmi_screen_hdr.page_code);
    unsigned next = Mmi_screen_hdr.next_page;
    if (!Get_screen_record(next)) return;
    int pn = page_num;
    Push_screen();
    current_screen.screen = Get_screen_record(next);
    current_screen_moi = static_cast<uint16_t>(next);
    page_num = pn + 1;
    Raise_refresh(5);
  } else if (page_num > 1) {
    Go_back_screens(1);
  }
}

void Move_field_cursor(int direction) {
  int dir = direction == 150 ? 0 : direction == 152 ? 2 : direction;
  if (dir < 0 || dir > 3 || Mmi_screen_hdr.var_count == 0) return;
  int count = Mmi_screen_hdr.var_count;
  int at = current_location;
  for (int steps = 0; steps < count; ++steps) {
    int next = screen_v_flds[at].d[dir];
    if (next == 255 || next >= count) return;
    at = next;
    global_v_fld = &screen_v_flds[at];
    if (screen_v_flds[at].E && Eval_cond_code(screen_v_flds[at].cond)) break;
  }
  if (at == current_location) return;
  Set_cursor_field(at);
  Raise_refresh(3);
  Run_sublist_code(global_v_fld->sublist);
}

uint8_t Mmi_cursor_key(uint8_t key) { return key; }
void Brix_follow_cursor() {}

// ---- Editors not built yet -------------------------------------------------------------------------
// Board-point address and dynamic-list fields are not editable yet: their editors take no key, so
// no edit begins and nothing is stored.
void Edit_dynamic_list_key(int) {}
void Edit_bp_address_key(int) {}

// ---- Service terminal ------------------------------------------------------------------------------------
namespace {
Mmi_terminal_hooks terminal_hooks{};
}  // namespace

int32_t mmi_click_row = -1, mmi_click_col = -1;

void Mmi_register_terminal(const Mmi_terminal_hooks& hooks) { terminal_hooks = hooks; }

void Toggle_terminal_mode() {
  if (display_mode == 0) {
    display_mode = 1;
    lcd_current = &lcd_screens[1];
    Corner_text[0] = '\0';
  } else if (display_mode == 1) {
    display_mode = 0;
    lcd_current = &lcd_screens[0];
    Raise_refresh(4);
  }
  Lcd_force_full_redraw();
}

void Term_exit() {
  if (terminal_hooks.leaving) terminal_hooks.leaving();
  if (display_mode == 1) Toggle_terminal_mode();
  back_door_open = 0;
  Set_message_timeout(0);
}

int Term_key(int key) {
  if (terminal_hooks.key) return terminal_hooks.key(key);
  if (key == 15 || key == 16) {
    Term_exit();
    Update_mmi_screen();
    return 1;
  }
  return 0;
}

int Term_arrow_key(int key) { return terminal_hooks.arrow_key ? terminal_hooks.arrow_key(key) : key; }
void Term_redraw() {
  if (terminal_hooks.redraw) terminal_hooks.redraw();
}

void Build_daily_terminal_code(int32_t* alternative) {
  if (terminal_hooks.daily_code) {
    terminal_hooks.daily_code(alternative);
    return;
  }
  static const int32_t daily[7] = {49, 50, 51, 52, 53, 54, -999};
  std::memcpy(alternative, daily, sizeof daily);
}
