// Screen navigation: the history of screens left (a stack of 225 entries), the home screen, the
// cursor moving from field to field along the neighbour links, Enter on a field, the menu, exit and
// page keys, clicks on fields and the help line of icons; and the service terminal's entry points.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

// Moves the operator between screens and between the fields of a screen, and keeps the way back.
// Opening a screen closes a popup, runs the old screen's page code, records that screen through
// Push_screen, makes the new one current and sets refresh_mode for a redraw; Go_back_screens takes
// entries off again. The two ways must agree on page_num and scr_depth, because leaving a paged
// screen counts its pages in history entries. Cursor moves follow the neighbour links of the
// loaded fields and offer the key to an active grid or page bar first. The last part switches the
// display to the service terminal and passes its keys to registered hooks, with plain defaults
// when a hook is not set.
uint8_t popup_list_open = 0;
// The fallback home: opened for home type 0, for a home group that is no longer listed, and when
// Set_current_screen is asked for the screen already open.
uint16_t main_screen_moi = SCREEN_MAIN_MENU;
uint8_t going_idle = 0;
uint8_t goto_location = 0;
void (*before_push_hook)() = nullptr;
// Number of entries in use, so the newest is Screen_stack[scr_depth - 1] and 0 means there is
// nothing to go back to.
int32_t scr_depth = 0;
Screen_stack_entry Screen_stack[SCREEN_STACK_SIZE];

namespace {
using mmi_field::Screen_code;


// Makes a screen current without the repeat rule.
void Make_current(unsigned code) {
  // Stores whatever the lookup returns, without a check; Go_to_screen and Page_key test the code
  // first so that an unknown one leaves the open screen alone.
  current_screen_moi = static_cast<uint16_t>(code);
  current_screen.screen = Get_screen_record(code);
}

void Close_any_popup() {
  if (dialog_screen) Close_popup();
}

bool Is_menu_item(const Variable_field* f) { return f && f->t == FT_ME; }

// The home screens of home types 1 to 6.
constexpr uint16_t home_screens[7] = {0, 7335, 7486, 7624, 7167, 7556, 7774};

// The suction group the home-type option list offers under value `type` (7 upwards): its rack and
// group number, or 0 when the list has no such entry.
int Home_suction_group(int type, int* rack_out) {
  // Type 7 is list index 0: with three groups listed, types 7 to 9 are found and type 10 returns
  // 0, leaving *rack_out untouched.
  int racks[144], groups[144];
  int n = Existing_suction_groups(racks, groups, 144);
  if (type < 7 || type - 7 >= n) return 0;
  *rack_out = racks[type - 7];
  return groups[type - 7];
}

// The help phrase of an icon code (phrase 4, one blank, for icons without help).
unsigned Icon_help_phrase(unsigned icon) {
  static const struct {
    uint16_t icon, phrase;
  } rows[] = {{6992, 3445}, {6993, 349},  {6995, 390},  {6997, 477},  {6998, 96},   {7000, 586},  {7001, 595},
              {7002, 643},  {7006, 3263}, {7007, 775},  {7008, 872},  {7009, 102},  {7014, 992},  {7015, 119},
              {7016, 121},  {7017, 1053}, {7018, 127},  {7019, 1349}, {7020, 1397}, {7021, 1643}, {7022, 1629},
              {7023, 1698}, {7026, 1757}, {7027, 375},  {7029, 1974}, {7030, 1995}, {7032, 968},  {7035, 2306},
              {7036, 2697}, {7037, 2663}, {7041, 2685}, {7042, 2159}, {7051, 1130}, {7052, 2921}, {7055, 339},
              {7056, 3000}, {7057, 3040}, {7059, 3109}, {7060, 3180}, {7062, 3238}, {7066, 1994}, {7069, 3490},
              {7075, 3802}, {7076, 3779}, {7084, 3838}, {7091, 1594}};
  unsigned screen = current_screen_moi;
  int group = Mmi_screen_hdr.group;
  bool overview = screen == 7168 || screen == 7172 || screen == 7173;
  // These icons are explained differently by screen or group, so they are settled before the fixed
  // table: 7074 gives phrase 2698 in group 9 and 856 in group 11.
  switch (icon) {
    case 7005: return screen == 7326 || screen == 7327 ? 1406 : 762;
    case 7024: return group == 6 ? 1702 : 2234;
    case 7025: return group == 4 ? 2999 : 1710;
    case 7043: return overview ? 2742 : 3752;
    case 7061: return overview ? 775 : 3247;
    case 7074: return group == 9 ? 2698 : group == 11 ? 856 : FPH_Miscellaneous;
    default: break;
  }
  for (const auto& r : rows)
    if (r.icon == icon) return r.phrase;
  return 4;
}

// Opens `code` as a new screen at page 1 after leaving the open one.
void Open_new(unsigned code) {
  page_num = 1;
  page_offset = 0;
  Make_current(code);
  refresh_mode = 5;
}

}  // namespace

// ---- Making screens current -------------------------------------------------------------------------
void Set_current_screen(unsigned code) {
  // The repeat rule: asking for the open screen leads to the main screen instead, except while
  // going_idle is set.
  if (!going_idle && code == current_screen_moi) code = main_screen_moi;
  Make_current(code);
}

void Go_to_screen(unsigned code) {
  if (!Get_screen_record(code)) return;
  Open_new(code);
}

void Go_home_screen() {
  page_num = 1;
  page_offset = 0;
  refresh_mode = 5;
  if (Db_getval(syst_uconn_vals, 1, 1) < 0) {
    main_screen_moi = SCN_00_0010;
  } else if (Db_getval(syst_auth_view_enable) && !Db_getval(syst_auth_view_validated)) {
    Set_current_screen(SCN_00_0003);
    return;
  }
  // Just the low byte holds the home type, so a stored 0x0103 counts as type 3.
  int type = Db_getval(syst_main_screen) & 0xFF;
  if (type == 0) {
    Make_current(main_screen_moi);
    return;
  }
  if (type <= 6) {
    Set_current_screen(home_screens[type]);
    return;
  }
  int rack = 0;
  int sg = Home_suction_group(type, &rack);
  if (!sg) {
    Make_current(main_screen_moi);
    // The stored type points past the group list, so it is set to 0 and the next call takes the
    // short way to the main screen.
    Gl_putval(0, syst_main_screen);
    return;
  }
  // The rack and group have to be current before the choice of screen takes effect; a condenser
  // style of 2 is tested first and so wins over paired fans.
  cur_dim[DK_RK] = rack;
  cur_dim[DK_SG] = sg;
  cur_dim[DK_CP] = 1;
  cur_dim[DK_CT] = 1;
  unsigned screen = Db_getval(rfcd_cond_style, rack) == 2      ? SCN_01_0802
                    : Db_getval(rfcd_air_paired_fans, rack) != 0 ? SCN_01_0801
                                                                 : SCN_01_0803;
  Set_current_screen(screen);
}

// ---- The history ----------------------------------------------------------------------------------------
int Push_screen(int flag) {
  // A full history stores nothing and returns 1; a stored entry returns 0.
  if (scr_depth >= SCREEN_STACK_SIZE) return 1;
  // Runs before the entry is filled, so a change the hook makes to the location or page is what
  // gets recorded.
  if (before_push_hook) before_push_hook();
  Screen_stack_entry& e = Screen_stack[scr_depth];
  e = Screen_stack_entry{current_screen_moi, current_location, static_cast<uint8_t>(page_num & 0xFF), 0, 0};
  if (edit_mode) {
    // An open edit survives the trip only if its register holds an integer. The value must be
    // copied before Clear_edit_state ends the edit.
    if (Mmi_is_integer(Mmi_edit_register)) {
      e.resume_edit = 1;
      e.edit_value = Mmi_whole(Mmi_edit_register);
    }
    Clear_edit_state();
  }
  // With flag 1 a saved dialog location, when there is one, replaces the cursor field, so coming
  // back lands there; Page_key passes 2 and keeps the cursor field.
  if (flag == 1 && dlg_save_location != -1) e.field = static_cast<uint8_t>(dlg_save_location);
  ++scr_depth;
  return 0;
}

int Go_back_screens(int levels) {
  dlg_save_location = -1;
  Close_any_popup();
  if (scr_depth == 0) {
    unsigned open = current_screen_moi;
    if (open == SCN_01_0801 || open == SCN_01_0802 || open == SCN_01_0803) {
      // With no history, a path is made up for these three screens: SCN_01_0002 opens now, the
      // next step back gives SCN_01_0001 and the one after that the main menu.
      Screen_stack[0] = Screen_stack_entry{SCREEN_MAIN_MENU, 0, 1, 0, 0};
      Screen_stack[1] = Screen_stack_entry{SCN_01_0001, 1, 1, 0, 0};
      scr_depth = 2;
      Make_current(SCN_01_0002);
    } else if (open == SCN_02_0001 || open == SCN_03_0101 || open == SCN_04_1000 || open == SCN_11_0600 ||
               open == SCN_01_0280 || open == SCN_08_0207 || open == SCN_01_0201) {
      Make_current(main_screen_moi);
    }
    page_num = 1;
    page_offset = 0;
    refresh_mode = 5;
    return 2;
  }
  // Has to run before Make_current, while the screen being left is still the open one.
  Run_page_code(Mmi_screen_hdr.page_code);
  // This step back stops at SCN_01_1002 when the rack has groups. No entry is removed, so the next
  // step back still reaches SCN_09_0101.
  if (current_screen_moi == SCN_01_1003 && Screen_stack[scr_depth - 1].screen == SCN_09_0101 &&
      Db_getval(refr_num_of_sctn_grps_per_rack, cur_dim[DK_RK]) > 0) {
    Make_current(SCN_01_1002);
    current_location = current_screen.screen ? current_screen.screen->start : 0;
    page_num = 1;
    refresh_mode = 5;
    return 0;
  }
  if (levels < 1) levels = 1;
  // The entry at the new depth is the one to open: from depth 3, one level opens entry 2, while
  // five levels are cut to depth 0 and open entry 0.
  scr_depth = levels > scr_depth ? 0 : scr_depth - levels;
  const Screen_stack_entry& e = Screen_stack[scr_depth];
  Make_current(e.screen);
  current_location = e.field;
  page_num = e.page;
  // Hands the integer saved by Push_screen back through the edit register with its field; 255
  // stands for no field to resume.
  if (e.resume_edit) {
    edit_location = e.field;
    Mmi_set_kind(Mmi_edit_register, MMI_INTEGER);
    Mmi_set_whole(Mmi_edit_register, e.edit_value);
  } else {
    edit_location = 255;
  }
  refresh_mode = 4;
  Set_message_timeout(0);
  return 0;
}

// Each page forward pushed one entry, so on page 3 three levels skip pages 2 and 1 and reach the
// screen opened before them.
void Exit_screen() { Go_back_screens(page_num); }

void Reset_screen_stack() {
  Clear_edit_state();
  dlg_save_location = -1;
  Close_any_popup();
  if (scr_depth) {
    Run_page_code(Mmi_screen_hdr.page_code);
    scr_depth = 0;
  }
  page_num = 1;
  page_offset = 0;
  Go_home_screen();
}

int Get_screen_in_history(unsigned code) {
  for (int i = scr_depth - 1; i >= 0; --i)
    if (Screen_stack[i].screen == code) return 1;
  return 0;
}

void Go_back_to_screen(unsigned code) {
  for (int i = scr_depth - 1; i >= 0; --i) {
    if (Screen_stack[i].screen != code) continue;
    int above = scr_depth - 1 - i;
    if (above) Go_back_screens(above);
    return;
  }
}

// ---- The cursor ------------------------------------------------------------------------------------------
void Show_icon_help() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  Show_message_phrase_centred(Icon_help_phrase(f->phrase));
  // Must follow the text, because showing a message resets the line's hold to 0.
  Set_message_timeout(3);
}

void Move_field_cursor(int direction) {
  if (grid_process_keys && (Grid_key(direction) || Grid_cursor_key(direction))) return;
  if (pbar_process_keys && Pagebar_key(direction)) return;
  // Keys 150 and 152 become link indexes 0 and 2; 0 to 3 pass through as they are.
  int dir = direction == 150 ? 0 : direction == 152 ? 2 : direction;
  int count = Mmi_screen_hdr.var_count;
  if (dir < 0 || dir > 3 || count == 0 || current_location >= count) return;
  int start = current_location;
  int at = start, steps = 0;
  bool stopped_at_none = false;
  for (;;) {
    int next = screen_v_flds[at].d[dir];
    if (next == 255 || next >= count) {
      stopped_at_none = true;
      break;
    }
    at = next;
    ++steps;
    // Fields without N are stepped over. The step limit ends a walk caught in a loop that misses
    // the start, such as 0 to 1 to 2 to 1.
    if (screen_v_flds[at].N || at == start || steps > count) break;
  }
  // With arrow paging on a configuration screen, a walk that wraps past the last (or first) field
  // turns the key into page forward (or back).
  if (!stopped_at_none && Db_getval(syst_arrow_nav) && Mmi_screen_hdr.access == 2) {
    const Variable_field& from = screen_v_flds[start];
    const Variable_field& to = screen_v_flds[at];
    bool same_place = to.r == from.r && to.c == from.c;
    // Going from row 15 forward to row 3 means the walk wrapped. A screen with one reachable field
    // ends where it began, which counts too, so this test comes before the return for an unmoved
    // cursor.
    if (dir == 3 && (to.r < from.r || same_place) && Mmi_screen_hdr.next_page) {
      Mmi_key(18);
      return;
    }
    if (dir == 1 && (to.r > from.r || same_place) && page_num > 1) {
      Mmi_key(17);
      return;
    }
  }
  if (stopped_at_none || !screen_v_flds[at].N || at == start) return;
  Set_cursor_field(at);
  // Keeps a stronger redraw that is already pending, such as 5 for a new screen.
  refresh_mode = refresh_mode > 3 ? refresh_mode : 3;
  Run_sublist_code(global_v_fld->sublist);
  const Variable_field* f = global_v_fld;
  if (f->t == FT_ME || (f->t == FT_IC && (f->r == 20 || f->r == 21))) Show_icon_help();
}

void Go_to_clicked_field() {
  if (goto_location >= Mmi_screen_hdr.var_count) return;
  Set_cursor_field(goto_location);
  Raise_refresh(3);
  Run_sublist_code(global_v_fld->sublist);
  if (Is_menu_item(global_v_fld)) Show_icon_help();
}

// ---- Enter, menu and page keys -------------------------------------------------------------------------
void Enter_field(int from_key) {
  Variable_field* f = global_v_fld;
  if (!f || !Eval_cond_code(f->cond)) return;
  // Phrase 6997 is protected on every screen, other fields only where the screen header has a
  // nonzero access.
  bool protected_field = f->phrase == 6997 || Mmi_screen_hdr.access;
  if (f->put && protected_field && Db_getval(syst_auth_level, Conn()) == 7) {
    f->link = 0;
    Show_message_phrase(MPH_Access_Denied_Improper_authori);
    need_auth = 1;
    Send_key_to_mmi(2);
    return;
  }
  // An editable field's put runs through its commit; Enter runs it here only from a popup's
  // fixed field or a node screen's run field.
  if (f->put && from_key && (!disable_enter_functions || (dialog_screen && f->phrase == FPH_Close)))
    Run_put_code(f->put);
  // A selectable menu item or text line that chooses something (a node list's run field, a group to
  // open) runs its put on Enter too, before its link is followed.
  else if (f->put && f->E == 1 && !edit_mode && (f->t == FT_ME || f->t == FT_ST) && (f->put < 6548 || f->put > 6550))
    Run_put_code(f->put);
  if (!Is_menu_item(f)) {
    if (grid_process_keys && Grid_click()) return;
    if (pbar_process_keys && Pagebar_key(21)) return;
  }
  // Read after the put has run, so a link changed by the put code is the one followed.
  unsigned link = f->link;
  if (!link) {
    unsigned open = Screen_code();
    if (Db_getval(syst_enter_nav) && f->E == 1 && Screen_code_of(dialog_screen) != SCN_99_0002 &&
        open != SCN_05_0101 && open != SCN_11_0502)
      Start_mmi_timer(2, 2);
    return;
  }
  if (Is_menu_item(f)) {
    if (link == Screen_code()) return;
    Close_any_popup();
    Run_page_code(Mmi_screen_hdr.page_code);
    if (!special_push_stack) {
      // A menu item replaces the open screen, so the entries of its earlier pages go: on page 3 at
      // depth 5, two are dropped and depth 3 remains.
      scr_depth -= page_num - 1;
      if (scr_depth < 0) scr_depth = 0;
      page_num = 1;
      page_offset = 0;
    } else {
      Push_screen(1);
    }
    special_push_stack = 0;
    Open_new(link);
    return;
  }
  if (scr_depth >= SCREEN_STACK_SIZE) return;  // refused silently
  Close_any_popup();
  Run_page_code(Mmi_screen_hdr.page_code);
  if (put_screen_on_stack) Push_screen(1);
  // Leaving the open screen out of the history works for one move; the flag is set again here for
  // the next.
  put_screen_on_stack = 1;
  Open_new(link);
}

// Takes the same steps as the end of Enter_field for a given code. The push has to precede
// Open_new, which resets the page number that the entry records.
void Open_linked_screen(unsigned code) {
  Close_any_popup();
  Run_page_code(Mmi_screen_hdr.page_code);
  if (put_screen_on_stack) Push_screen(1);
  put_screen_on_stack = 1;
  Open_new(code);
}

void Menu_key_home() {
  Clear_edit_state();
  dlg_save_location = -1;
  Close_any_popup();
  bool any_menu = false;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) any_menu = any_menu || screen_v_flds[i].t == FT_ME;
  // On a screen with menu items, the key goes home only from a menu item; elsewhere it just ends
  // the edit and closes the popup.
  if (Is_menu_item(global_v_fld) || !any_menu) Reset_screen_stack();
}

void Page_key(int direction) {
  if (grid_process_keys && Grid_page_key(direction)) return;
  if (direction == 1) {
    if (page_num > 1) Go_back_screens(1);
    return;
  }
  if (direction != 3 || !Mmi_screen_hdr.next_page || scr_depth >= SCREEN_STACK_SIZE) return;
  Run_page_code(Mmi_screen_hdr.page_code);
  // Fetched again because the page code just run may have changed the next page.
  unsigned next = Mmi_screen_hdr.next_page;
  if (!next || !Get_screen_record(next)) return;
  Push_screen(2);
  Make_current(next);
  refresh_mode = 5;
  // Raised after the push, so the entry keeps the old number: leaving page 2 stores 2 and shows 3.
  ++page_num;
}

// The desktop companion screen tool is not part of this program: nothing follows the cursor.
void Brix_follow_cursor() {}

// ---- Service terminal ------------------------------------------------------------------------------------
namespace {
Mmi_terminal_hooks terminal_hooks{};
}  // namespace

int32_t mmi_click_row = -1, mmi_click_col = -1;

// The hooks are copied, so the caller's structure need not outlive the call.
void Mmi_register_terminal(const Mmi_terminal_hooks& hooks) { terminal_hooks = hooks; }

void Toggle_terminal_mode() {
  if (display_mode == 0) {
    display_mode = 1;
    lcd_current = &lcd_screens[1];
    Corner_text[0] = '\0';
  } else if (display_mode == 1) {
    display_mode = 0;
    lcd_current = &lcd_screens[0];
    // Only the return to the normal screens asks for a redraw of their content.
    Raise_refresh(4);
  }
  Lcd_force_full_redraw();
}

void Term_exit() {
  if (terminal_hooks.leaving) terminal_hooks.leaving();
  // The test matters because the toggle would open the terminal if it were not showing.
  if (display_mode == 1) Toggle_terminal_mode();
  back_door_open = 0;
  Set_message_timeout(0);
}

int Term_key(int key) {
  if (terminal_hooks.key) return terminal_hooks.key(key);
  // Without a key hook, 15 and 16 leave the terminal and redraw at once; other keys return 0 as
  // not handled.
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

void Build_terminal_sequences(int32_t (*alternatives)[7]) {
  if (terminal_hooks.sequences) {
    terminal_hooks.sequences(alternatives);
    return;
  }
  // Fills three rows of seven, so the caller's array must have at least three; -999 closes each
  // row.
  for (int a = 0; a < 3; ++a) {
    for (int i = 0; i < 6; ++i) alternatives[a][i] = -1;  // no key matches
    alternatives[a][6] = -999;
  }
}

void Terminal_attempt(bool opened) {
  if (terminal_hooks.attempt) terminal_hooks.attempt(opened);
}

// ---- Sublist functions of the navigation -----------------------------------------------------------------
namespace {
// The next menu item entered pushes the open screen instead of replacing it.
void Special_screen_push() { special_push_stack = 1; }
// Ties sublist code 7957 to the flag that Enter_field reads and clears when it opens a menu item's
// link.
constexpr Mmi_code_row nav_rows[] = {MMI_ROW(7957, Special_screen_push)};
}  // namespace
const Mmi_code_rows Arf_nav_rows = {nav_rows, sizeof nav_rows / sizeof nav_rows[0]};
