// The state the engine shares with the field functions: the value registers, the selection
// context, paging, audit and redraw requests, the open screen's fields and lists.
#include "Mmi/MMI-INT.h"

// Provides the storage and start values of globals that the operator task and the field code read
// and write directly. refresh_mode is another name for current_screen.update, so a write to either
// changes both. The task raises it through Raise_refresh and often tests it for non-zero before
// calling Update_mmi_screen.
uint8_t& refresh_mode = current_screen.update;
uint16_t current_screen_moi = 0;
Screen_header Mmi_screen_hdr;
Fixed_field screen_f_flds[MAX_FIXED_FIELDS];
Variable_field screen_v_flds[MAX_VAR_FIELDS];
Variable_field* global_v_fld = nullptr;
uint8_t current_location = 0;
uint8_t pending_location = 0;
int32_t dlg_save_location = -1;
uint8_t edit_location = 255;
uint8_t Mmi_current_field_kind = 0;

Mmi_value_reg Mmi_value_register;
Mmi_value_reg Mmi_edit_register;
// Zero until the second phase of Mmi_init sets each entry to 1; a database restart does so again.
int32_t cur_dim[230];
int32_t local_dim[230];
int32_t flds_per_page = 0;
int32_t page_num = 1;
int32_t page_offset = 0;
int32_t total_pages = 0;
uint8_t text_artwork = 0;
uint8_t first_entry_into_page = 0;
uint8_t extra_refresh = 0;
uint8_t edit_mode = 0;
uint8_t arrow_keys = 1;
uint8_t key_pressed = 0;
uint8_t special_push_stack = 0;
uint8_t disable_enter_functions = 0;
uint16_t edit_denied_phrase = 0;
uint8_t need_auth = 0;
uint8_t allow_page_down = 0;
uint8_t auto_nav_up = 0;
uint8_t put_screen_on_stack = 1;
int32_t dynlist_tkn = 5;
void (*dynlist_func)(int) = nullptr;
int32_t sublist_val[255];
int32_t sublist_len = 0;
uint16_t pending_screen_moi = 0;
int32_t mmi_cells[76];
uint8_t bdpt_list_len = 0;
Selection_entry bdpt_list[255];
Evap_list_entry Evap_list[EVAP_LIST_ROWS];
uint8_t evap_num = 1;
uint8_t current_evaporator = 1;
// Starts at 1 so that keys do not reach the screens before start-up clears it.
uint8_t keyboard_disabled = 1;
uint8_t back_door_open = 0;
int32_t display_mode = 0;

int screen_fixed_count = 0, screen_var_count = 0;
int popup_first_fixed = 0, popup_first_var = 0;
uint8_t restart_flag = 0;
uint8_t mmi_comm_fld_char = 0, mmi_comm_run_enter = 1;
uint8_t test_process_keys = 0, grid_process_keys = 0, pbar_process_keys = 0;
void (*Screen_refresh_callback)(int) = nullptr;
void (*Screen_leave_callback)(int) = nullptr;
const Screen_record* last_opened_screen = nullptr;
const Screen_record* previous_screen = nullptr;
const Screen_record* dialog_screen = nullptr;
int32_t dialog_offset = 0;
const Screen_record* prev_dialog_screen = nullptr;
int32_t prev_dialog_offset = 0;
const Screen_record* deferred_popup = nullptr;
char pending_message[41] = "";
uint8_t node_status_read = 0;
// Counted down by the one-second tick while no node request is busy; on reaching 0 the open
// screen's init code runs again.
uint16_t mmi_repeat_countdown = 0;

// Keeps the highest level asked for: a request for 1 after one for 4 leaves 4. Levels must fit a
// byte.
void Raise_refresh(int level) {
  if (refresh_mode < level) refresh_mode = static_cast<uint8_t>(level);
}
