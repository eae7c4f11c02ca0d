// What the operator interface offers the modules above it: its selection context, its state as the
// web screens, the front ends and the service terminal need it, and its named variables for the
// terminal's memory peek, each through a function (no module above links its variables).
#include <cstring>

#include "Mmi/MMI-INT.h"
#include "kernel/KERN-VARS.h"

// Gives callers access to the operator interface's globals without exposing the variables
// themselves. The getters and setters pass straight through, so a stored value is there for the
// next reader at once, and nothing here redraws a screen or judges the value. Selection indexes
// are guarded by their kind, 0 to 229, and reading outside that range gives 0. The lookup by name
// searches one fixed table, so a variable without a row there cannot be found by name.
int32_t Mmi_selected(int kind) { return kind >= 0 && kind < 230 ? cur_dim[kind] : 0; }

// A kind outside 0 to 229 is dropped with no sign to the caller. The index is stored unchecked, so
// keeping it in range is up to the caller.
void Mmi_select(int kind, int32_t index) {
  if (kind >= 0 && kind < 230) cur_dim[kind] = index;
}

void Mmi_select_context(const int32_t* dims) {
  // The whole selection is replaced at once: dims must have at least as many entries as cur_dim
  // and must not overlap it, as memcpy requires. Null leaves the selection as it was.
  if (dims) std::memcpy(cur_dim, dims, sizeof cur_dim);
}

// Any nonzero value of the flag counts as open, not just 1.
bool Mmi_back_door_is_open() { return back_door_open != 0; }

uint8_t Mmi_field_kind() { return Mmi_current_field_kind; }

// There is room for one number, so a second call before the first is taken up replaces it.
void Mmi_pend_dialog(uint32_t snum) { pending_dialog_snum = snum; }

int32_t Mmi_display_mode() { return display_mode; }

int Mmi_pointer_row() { return mmi_click_row; }
int Mmi_pointer_col() { return mmi_click_col; }

uint8_t Mmi_goto_location() { return goto_location; }
void Mmi_set_goto_location(uint8_t location) { goto_location = location; }

int32_t Alt_watch_option() { return alt_watch_option; }
void Set_alt_watch_option(int32_t option) { alt_watch_option = option; }

// The table is a function static, built on the first call and kept until the program ends, so a
// caller may hold on to the returned pointer.
const Named_var* Mmi_named_variable(const char* name) {
  // The variables the memory peek names, in no particular order.
  static const Named_var vars[] = {
      Named_var_of("allow_page_down", allow_page_down),
      Named_var_of("alt_watch_option", alt_watch_option),
      Named_var_of("amxshift_pressed", amxshift_pressed),
      Named_var_of("arrow_keys", arrow_keys),
      Named_var_of("audit_alt_fx", audit_alt_fx),
      Named_var_of("audit_alt_name", audit_alt_name),
      Named_var_of("audit_alt_pnum", audit_alt_pnum),
      Named_var_of("auto_nav_up", auto_nav_up),
      Named_var_of("bAmxStyle", bAmxStyle),
      Named_var_of("back_door_open", back_door_open),
      Named_var_of("bdpt_list_len", bdpt_list_len),
      Named_var_of("bkgdColorBootLogo", bkgdColorBootLogo),
      Named_var_of("cur_dim", cur_dim),
      Named_var_of("current_evaporator", current_evaporator),
      Named_var_of("current_location", current_location),
      Named_var_of("current_screen_moi", current_screen_moi),
      Named_var_of("dialog_offset", dialog_offset),
      Named_var_of("dialog_screen", dialog_screen),
      Named_var_of("disable_enter_functions", disable_enter_functions),
      Named_var_of("dlg_save_location", dlg_save_location),
      Named_var_of("draw_messagebox", draw_messagebox),
      Named_var_of("dynlist_tkn", dynlist_tkn),
      Named_var_of("edit_denied_phrase", edit_denied_phrase),
      Named_var_of("edit_location", edit_location),
      Named_var_of("edit_mode", edit_mode),
      Named_var_of("erase_messagebox", erase_messagebox),
      Named_var_of("evap_num", evap_num),
      Named_var_of("extra_refresh", extra_refresh),
      Named_var_of("first_entry_into_page", first_entry_into_page),
      Named_var_of("flds_per_page", flds_per_page),
      Named_var_of("global_v_fld", global_v_fld),
      Named_var_of("going_idle", going_idle),
      Named_var_of("goto_location", goto_location),
      Named_var_of("grid_current", grid_current),
      Named_var_of("grid_loc", grid_loc),
      Named_var_of("key_pressed", key_pressed),
      Named_var_of("keyboard_disabled", keyboard_disabled),
      Named_var_of("lcd_video_buf", lcd_video_buf),
      Named_var_of("local_dim", local_dim),
      Named_var_of("main_screen_moi", main_screen_moi),
      Named_var_of("mmi_cells", mmi_cells),
      Named_var_of("mmi_click_col", mmi_click_col),
      Named_var_of("mmi_click_row", mmi_click_row),
      Named_var_of("need_auth", need_auth),
      Named_var_of("page_num", page_num),
      Named_var_of("page_offset", page_offset),
      Named_var_of("pending_location", pending_location),
      Named_var_of("pending_screen_moi", pending_screen_moi),
      Named_var_of("pending_system_time", pending_system_time),
      Named_var_of("put_screen_on_stack", put_screen_on_stack),
      Named_var_of("refresh_mode", refresh_mode),
      Named_var_of("scr_depth", scr_depth),
      Named_var_of("special_push_stack", special_push_stack),
      Named_var_of("sublist_len", sublist_len),
      Named_var_of("sublist_val", sublist_val),
      Named_var_of("text_artwork", text_artwork),
      Named_var_of("top_line_msg", top_line_msg),
      Named_var_of("total_pages", total_pages),
  };
  // The match is exact and case-sensitive. A null name is tested before strcmp sees it, so it
  // matches no row and ends in the null result, like an unknown name.
  for (const Named_var& v : vars)
    if (name && std::strcmp(v.name, name) == 0) return &v;
  return nullptr;
}
