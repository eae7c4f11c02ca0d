// The operator task MMIT: its two start-up phases, the operator timers, key translation (the prefix
// key and the hidden key sequences), supervision of the one node request an operator screen may
// have outstanding, and the requests to the database-interface task.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-KEYPLACE.h"
#include "Mmi/MMI-RESTART.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"

void Request_hardware_reset(int boot_letter, int reset_cause);

uint8_t timers_started = 0;
uint8_t amxshift_pressed = 0;
int32_t key_idx_virtdisp = 0;
int32_t key_idx_alt = 0;
int32_t view_code_entered = 0;

namespace {

// Hidden sequences (panel keys): 1 requests a hardware reset, 2 offers to clear the database on the
// information screen of the predecessor controllers, 3 is kept for the virtual display.
int32_t seq1[] = {4, 3, 2, 1, 129, MMI_SEQ_END};
int32_t seq2[] = {129, 130, 131, 132, 131, 130, MMI_SEQ_END};
int32_t seq3[] = {132, 131, 130, 129, MMI_SEQ_END};
int32_t seq_pos[3] = {0, 0, 0};
// The service-terminal sequence: three alternatives of six keys matched together, built by the
// service terminal from the site's secret; the first is the daily service code.
int32_t alt_seq[3][7];

// The log-on that completed the first sequence in full: the panel's user (its web session) and
// the user's log-on. The lead key alone stands for that sequence only while this log-on is in force.
struct Logon_in_force {
  int user;
  int32_t level, word;
  bool operator==(const Logon_in_force&) const = default;
};
Logon_in_force shortcut_owner{-1, -1, -1};
// The log-on under which the terminal was opened by its sequence (valid while `terminal_owned`).
Logon_in_force terminal_owner{-1, -1, -1};
bool terminal_owned = false;

Logon_in_force Current_logon() {
  return {Mmi_panel_user(), Db_getval(syst_auth_level, Conn()), Db_getval(syst_auth_acct_level, Conn())};
}

// Timer ids of "MMI0".."MMI9" (0: not created).
uint32_t mmi_timer_id[10];
uint8_t bootup_done = 0;


void Mmi0_timer_callback(uint32_t) {
  if (amxshift_pressed) {
    amxshift_pressed = 0;
    Send_key_to_mmi(128);
  }
}

void Mmi_timer_callback(uint32_t id) { Send_timer_msg(id, MMIT, 3); }

void Create_timer_n(int which, int32_t reload, Ktimer_callback cb) {
  if (mmi_timer_id[which]) return;
  char name[8];
  std::snprintf(name, sizeof name, "MMI%d", which);
  uint32_t id = 0;
  if (Create_timer(&id, reload, cb, 0, name) == 0) mmi_timer_id[which] = id;
}

int Timer_of(uint32_t id) {
  for (int i = 0; i < 10; ++i)
    if (mmi_timer_id[i] && mmi_timer_id[i] == id) return i;
  return -1;
}

// The alternatives of the terminal sequence: the daily code and the two fixed ones.
void Reset_terminal_sequences() {
  Build_terminal_sequences(alt_seq);
  key_idx_alt = 0;
}

// One hidden sequence: true when the key completes it.
bool Follow(int32_t* seq, int32_t& pos, int key, bool prefix_keeps) {
  if (seq[pos] == key) {
    ++pos;
    if (seq[pos] == MMI_SEQ_END) {
      pos = 0;
      return true;
    }
    return false;
  }
  if (!(prefix_keeps && key == 127)) pos = seq[0] == key ? 1 : 0;
  return false;
}

// Requests to DBIF: function code 830 (hardware reset) or 825 (clear database).
void Send_to_dbif(uint16_t fc, int boot_letter) {
  Task_msg* m = nullptr;
  while (!Get_buffer(0, &m)) Task_delay(0, 0, 1);
  uint8_t data = static_cast<uint8_t>(boot_letter);
  int len = fc == FC_HARDWARE_RESET && (boot_letter == 'A' || boot_letter == 'B' || boot_letter == 'F') ? 1 : 0;
  Fill_task_msg(m, fc, static_cast<uint16_t>(this_unit_addr << 8 | MMIT), static_cast<uint16_t>(this_74_addr << 8 | DBIF), 0, 0,
                2, 2, &data, len);
  Route_task_msg(m);
}

// A networked unit's panel logged off for idleness tells its own database-interface task, which
// passes the log-off on to the unit's connections.
void Send_logout_to_dbif() {
  Task_msg* m = nullptr;
  while (!Get_buffer(0, &m)) Task_delay(0, 0, 1);
  Fill_task_msg(m, FC_IDLE_NOTICE, static_cast<uint16_t>(this_unit_addr << 8 | MMIT),
                static_cast<uint16_t>(this_unit_addr << 8 | DBIF), 0, 0, 2, 2, nullptr, 0);
  Route_task_msg(m);
}

// The program-id box: 1 closes it; 2 tells the I/O network task to go on (FC_PROGRAM_ID_GO_ON,
// the pending request's sequence in the code byte) and closes it.
uint8_t Program_id_box_key(int key) {
  if (key == '2') {
    Task_msg* m = nullptr;
    while (!Get_buffer(0, &m)) Task_delay(0, 0, 5);
    Fill_task_msg(m, FC_PROGRAM_ID_GO_ON, static_cast<uint16_t>(this_unit_addr << 8 | MMIT), static_cast<uint16_t>(this_74_addr << 8 | IOID), 0,
                  Node_request.seq, 2, 2, nullptr, 0);
    Route_task_msg(m);
    Node_request.busy = 0;
  }
  if (key == '1' || key == '2') {
    Set_message_timeout(3);
    erase_messagebox = 1;
  }
  return 0;
}

// Message 893: a node's program id is not the expected one. The box shows both ids, each as its
// eight numbers and as characters (printable ones as they are, as many as data byte 16 says).
void Show_program_id_box(const Task_msg* msg) {
  uint8_t d[17] = {};
  std::memcpy(d, msg->data, msg->length < int(sizeof d) ? size_t(msg->length) : sizeof d);
  const int shown = d[16] < 8 ? d[16] : 8;
  char numbers[2][48], chars[2][9];
  for (int k = 0; k < 2; ++k) {
    const uint8_t* id = d + (k == 0 ? 8 : 0);  // the expected id, then the received one
    std::snprintf(numbers[k], sizeof numbers[k], "%d %d %d %d %d %d %d %d", id[0], id[1], id[2], id[3], id[4], id[5],
                  id[6], id[7]);
    for (int i = 0; i < shown; ++i) chars[k][i] = id[i] >= 32 && id[i] <= 126 ? char(id[i]) : ' ';
    chars[k][shown] = '\0';
  }
  char text[400];
  Format_phrase(text, sizeof text, MPH_Invalid_service_pin_ETC, Mmi_display_language, numbers[0], chars[0], numbers[1],
                chars[1]);
  Message_box(-1, Program_id_box_key, text, "");
}

// Message 828 on a networked unit: the controller's answer to this unit's log-on (a write of
// syst_auth_acct_level, its 16-bit words in the machine's order). A refusal is said on the log-on
// screen or popup: another user is logged on there. True when the message was that answer.
bool Handle_logon_answer(const Task_msg* msg) {
  if (msg->function_code != FC_PARAMS || unit_type != 82 || msg->length != 14) return false;
  uint16_t pnum = 0;
  std::memcpy(&pnum, msg->data + 2, sizeof pnum);
  if (pnum != syst_auth_acct_level) return false;
  const unsigned open = Screen_code_of(current_screen.screen), popup = Screen_code_of(dialog_screen);
  if (msg->answer_code != 0 &&
      (open == unsigned(Find_screen_by_number(50101)) || popup == unsigned(Find_screen_by_number(990002)))) {
    Show_message_phrase(MPH_Access_Denied_Other_user_autho);
    Raise_refresh(4);
  }
  return true;
}

uint8_t Clear_database_box_key(int key) {
  if (key == '1') {
    Gl_putval(14, rese_last_reset_cause);
    Request_clear_database();
  }
  if (key == '1' || key == '2') erase_messagebox = 1;
  return 0;
}

// A reply that ends the pending request failed (no node, time-out): the node-control fallback.
void Request_failed(bool timed_out) {
  if (Node_request.mode == 3) Raise_refresh(4);
  if (Node_request.mode == 1) Raise_refresh(3);
  mmi_comm_fld_char = 42;
  mmi_comm_run_enter = 0;
  // A download step or a generic-node transfer resends a timed-out message, or stamps the node
  // failed and goes on along its list; the device services decide and leave busy as they need it.
  if (Node_request.busy != 0 && (Node_request.mode == 2 || Node_request.fc == FC_NODE_GN)) {
    Node_request_answer(timed_out ? 0 : 2);
    return;
  }
  Node_request.busy = 0;
}

}  // namespace

// ---- Timers ------------------------------------------------------------------------------------------
void Create_mmi_timers() {
  Create_timer_n(0, 0, Mmi0_timer_callback);
  if (mmi_init_counter < 1) return;
  for (int i = 1; i <= 9; ++i)
    if (i <= 5 || i == 9) Create_timer_n(i, i == 4 ? 10 : 0, Mmi_timer_callback);
}

void Start_mmi_timer(int which, int ticks) {
  if (which < 0 || which > 9 || !mmi_timer_id[which]) return;
  Start_timer(mmi_timer_id[which], ticks);
}
void Stop_mmi_timer_n(int which) { Start_mmi_timer(which, 0); }

void Restart_idle_timer() {
  if (unit_type != 82) return;
  int secs = Db_getval(syst_display_idle_timeout);
  if (secs > 0) Start_mmi_timer(1, secs * 10);
}
void Restart_tick_timer() { Start_mmi_timer(3, 10); }
void Start_mmi_timers() {
  Restart_idle_timer();
  Restart_tick_timer();
  timers_started = 1;
}
void Stop_session_timers() {
  Stop_mmi_timer_n(1);
  Stop_mmi_timer_n(3);
}
// The shared one-second timer's hook (Start_mmi_timer_1s and Stop_mmi_timer set mmi_timer_running).
void Mmi_timer_1s(int run) {
  if (run) Start_mmi_timer(4, 10);
  else Stop_mmi_timer_n(4);
}

// ---- Requests to the database-interface task --------------------------------------------------------
void Request_hardware_reset(int boot_letter, int reset_cause) {
  if (unit_type == 82) {
    Copy_text(top_line_msg, Get_phrase(MPH_Requesting_Hardware_Reset), 40);
    Term_exit();
    Task_delay(0, 0, 20);
  } else {
    Gl_putval(reset_cause, rese_last_reset_cause);
  }
  if (system_bootup) return;
  Send_to_dbif(FC_HARDWARE_RESET, boot_letter);
}

void Request_clear_database() {
  if (unit_type == 82) {
    Copy_text(top_line_msg, Get_phrase(MPH_Requesting_Clear_Database___), 40);
    Term_exit();
    Task_delay(0, 0, 20);
  }
  Show_message_phrase(MPH_Requesting_Clear_Database___);
  Send_to_dbif(FC_CLEAR_DATABASE, 0);
}

// ---- Display start-up and start-up phases ------------------------------------------------------------
void Mmi_display_init(int, int) {
  display_mode = 0;
  Port_zero_memory(lcd_screens, sizeof lcd_screens);   // pages never written stay unallocated
  lcd_current = &lcd_screens[0];
  // The desktop here has no window of its own font (style 0): the display runs as the 640 x 480
  // colour panel then.
  if (lcd_model_setting != 1 && lcd_model_setting != 2 && lcd_model_setting != 4) lcd_model_setting = 4;
  Display_model_init(lcd_video_buf);
}

void Mmi_init() {
  if (mmi_init_counter == 0) {
    // A cold start: the kernel's timers are new, the ids of an earlier start name none of ours,
    // and no prefix key is pending.
    std::memset(mmi_timer_id, 0, sizeof mmi_timer_id);
    amxshift_pressed = 0;
  }
  if (mmi_init_counter == 0 || !bootup_done) {
    Build_mmi_name_tables();
    Build_mmi_dispatch();
    Mmi_register_audit_hook();
    mmi_refresh_hook = Request_mmi_refresh;
    Mmi_display_init(0, 0);
    deferred_popup = nullptr;
    Create_mmi_timers();
    Mmi_platform_hook();
    Reset_terminal_sequences();
    Grid_request_reset(&Mmi_grids[0]);
    Grid_request_reset(&Mmi_grids[1]);
    bootup_done = 1;
    if (mmi_init_counter == 0) {
      mmi_init_counter = 1;
      return;
    }
  }
  if (mmi_init_counter != 1) return;
  for (int32_t& d : cur_dim) d = 1;
  Set_message_timeout(0);
  Clear_edit_state();
  Create_mmi_timers();
  Start_mmi_timers();
  keyboard_disabled = 0;
  mmi_init_counter = 2;
  int row = this_uconn;
  if (row < 1 || row > 4) row = unit_type == 74 ? 1 : 0;
  if (row != 0) Gl_putval(static_cast<int32_t>(text_update_version), syst_uconn_vals, row, 1);
  Apply_text_updates();
  Select_color_set(Db_getval(syst_use_alt_colors) ? 1 : 0);
  Go_home_screen();
  Update_mmi_screen();
}

void Mmi_restart_screens() {
  restart_flag = 1;
  Reset_screen_stack();
  Clear_edit_state();
  Update_mmi_screen();
  restart_flag = 0;
}

namespace {
// The database restarted under the operator task (a state file loaded, the database cleared, a
// reset): the panel starts afresh as at its second start-up phase, on the restarted database:
// every object index 1, the message line clear, no log-on kept aside for any of the panel's users
// (the start-up has logged the panel off), the restarted database's colours, and its home screen
// with an empty screen history.
void Mmi_database_restarted() {
  for (int32_t& d : cur_dim) d = 1;
  Set_message_timeout(0);
  Mmi_panel_users_logged_off();
  Select_color_set(Db_getval(syst_use_alt_colors) ? 1 : 0);
  Mmi_restart_screens();
}
}  // namespace

// ---- Keys --------------------------------------------------------------------------------------------
uint8_t Translate_prefix_key(uint8_t key) {
  if (amxshift_pressed) {
    amxshift_pressed = 0;
    Stop_mmi_timer_n(0);
    Redraw_message_line();
    return static_cast<uint8_t>(key + 128);
  }
  if (key == 127) {
    amxshift_pressed = 1;
    Start_mmi_timer(0, 20);
    return 127;
  }
  return key;
}

// Follows the service-terminal sequence; 1 when the key completed it.
int Match_terminal_sequence(int key) {
  // A key of another log-on at the operator screens ends the lead key's shortcut: that log-on
  // enters the whole code again. (In the terminal the lead key alone still leaves it.)
  if (key_idx_alt == 0 && alt_seq[0][1] == MMI_SEQ_END && display_mode != 1 && !(Current_logon() == shortcut_owner))
    Build_terminal_sequences(alt_seq);
  int p = key_idx_alt;
  bool any = false;
  for (auto& alt : alt_seq)
    if (alt[p] == key) any = true;
  if (!any) {
    // A digit that matches none ends a wrong entry of the codes.
    if (p > 0 && key >= '0' && key <= '9') Terminal_attempt(false);
    key_idx_alt = 0;
    return 0;
  }
  ++p;
  // Complete only when an alternative that took this key ends here (after the first complete
  // sequence the daily one is the lead key alone; a digit must not end it).
  bool complete = false;
  for (auto& alt : alt_seq)
    if (alt[p - 1] == key && alt[p] == MMI_SEQ_END) complete = true;
  if (complete) {
    if (p > 1) Terminal_attempt(true);
    if (p > 1) {
      alt_seq[0][1] = MMI_SEQ_END;
      shortcut_owner = Current_logon();
    }
    key_idx_alt = 0;
    Toggle_terminal_mode();
    terminal_owner = Current_logon();
    terminal_owned = display_mode == 1;
    back_door_open = 1;
    return 1;
  }
  for (auto& alt : alt_seq)
    if (alt[p - 1] != key) alt[p] = -1;
  key_idx_alt = p;
  if (p == 1) Build_terminal_sequences(alt_seq);
  return 0;
}

uint8_t Supervisor_required = 0;

bool Mmi_supervisor_logged_on() {
  return Db_getval(syst_auth_acct_level, Conn()) != 0 && Db_getval(syst_auth_level, Conn()) == 0;
}

namespace {

void Handle_key(uint8_t raw) {
  if (keyboard_disabled) {
    if (mmi_init_counter < 2 && draw_messagebox && msgbox_key_callback) {
      uint8_t k = Translate_prefix_key(raw);
      if (Match_terminal_sequence(k)) Update_mmi_screen();
      else if (display_mode == 1) Term_key(k);
      else if (key_idx_alt == 0) {
        key_pressed = k;
        key_pressed = msgbox_key_callback(k);  // the key goes no further while the keyboard is held
      }
    }
    return;
  }
  if (!timers_started) {
    if (Db_getval(syst_auth_view_enable)) Go_to_screen(7094);
    Mmi_platform_hook();
    Start_mmi_timers();
    if (refresh_mode) Update_mmi_screen();
    return;
  }
  uint8_t key = Translate_prefix_key(raw);
  Start_mmi_timers();
  // The terminal belongs to the log-on that opened it: a key of another (another web session's, or
  // a log-on ended or changed since) closes it first, and acts on the operator screens.
  if (display_mode != 1) terminal_owned = false;
  else if (terminal_owned && !(Current_logon() == terminal_owner)) {
    terminal_owned = false;
    Term_exit();
    Raise_refresh(4);
    Update_mmi_screen();
  }
  // The reset and the database clear of the hidden sequences need a supervisor logged on.
  if (Follow(seq1, seq_pos[0], key, true)) {
    if (Mmi_supervisor_logged_on()) Request_hardware_reset(0, 1);
    else Show_message_phrase(MPH_Requires_supervisor_authorization);
    return;
  }
  if (Follow(seq2, seq_pos[1], key, true)) {
    if (Screen_code_of(current_screen.screen) == unsigned(Find_screen_by_number(70101)) && Mmi_supervisor_logged_on())
      Message_box(-1, Clear_database_box_key, Get_phrase(MPH__wish_to_clear_the_database_ETC), "");
    if (refresh_mode) Update_mmi_screen();
    return;
  }
  if (Follow(seq3, key_idx_virtdisp, key, false)) return;
  if (Match_terminal_sequence(key)) {
    if (display_mode == 0) Raise_refresh(4);
    Update_mmi_screen();
    return;
  }
  if (key == 2 && Supervisor_required) {
    Supervisor_required = 0;
    Show_message_phrase(MPH_Requires_supervisor_authorization);
    if (refresh_mode) Update_mmi_screen();
    return;
  }
  // A screen opened under another log-on (another web session's, or one ended or changed from
  // elsewhere) is opened again under this one before the key acts on it, so that its fields are
  // editable only as far as this level allows; an edit begun under the other ends unstored.
  if (display_mode == 0 && Screen_opened_under_other_logon()) {
    Mmi_end_page_edit();
    Raise_refresh(4);
    Update_mmi_screen();
  }
  key = display_mode == 1 ? static_cast<uint8_t>(Term_arrow_key(key)) : Mmi_cursor_key(key);
  Mmi_key(key);
}

// The reply to the outstanding node request, or answer code 80 for any pending request.
bool Handle_node_reply(Task_msg* msg) {
  Node_request_rec& r = Node_request;
  if (msg->answer_code == ANSWER_NO_RECEIVER) {
    if (r.busy != 1) return false;
    int fc = msg->function_code;
    if (fc == FC_NODE_16X) {
      Show_message_phrase(MPH_Operation_Failed_VQC16x_not_found);
    } else if (fc == FC_PARAMS || fc == FC_LOCAL_REQUEST || fc == FC_SAVE_PARAMS || fc == FC_LOAD_PARAMS) {
      Show_message_phrase(MPH_Operation_Failed_VQ2_SC740_not_foun);
    } else {
      static const struct { int fc, type; } types[] = {{254, 4}, {848, 9}, {849, 5}, {855, 5}, {856, 7}, {857, 6},
                                                       {858, 8}, {859, 10}, {871, 11}, {873, 12}, {878, 14},
                                                       {879, 14}, {890, 15}, {894, 15}, {895, 15}, {896, 15},
                                                       {897, 15}};
      for (const auto& t : types)
        if (t.fc == fc) {
          const Octl_node_desc& d = Octl_node_descs[t.type];
          Show_message_fmt_str(MPH_Operation_Failed_PCTs_not_found, d.name_phrase ? Get_phrase(d.name_phrase) : d.name);
        }
    }
    Request_failed(false);
    return true;
  }
  if (!(r.busy == 1 && msg->function_code == r.fc && msg->destination == r.source && msg->source == r.dest &&
        msg->code == r.seq))
    return false;
  if (unit_type == 74) Task_delay(0, 0, 5);
  r.busy = 0;
  Set_message_timeout(0);
  int ac = msg->answer_code;
  if (ac == 0 || ac == 32 || ac == 48) {
    Show_message_phrase(r.success_phrase);
    mmi_comm_fld_char = 0;
    mmi_comm_run_enter = 1;
    if (r.mode == 1) {
      mmi_repeat_countdown = node_status_read ? 1 : r.refresh_ticks;
      if (msg->function_code == FC_NODE_16X) Octl_unpack_to_db(4, msg);
      else if (msg->function_code == FC_NODE_RT) Octl_unpack_to_db(5, msg);
      else if (msg->function_code == FC_NODE_TQ) Octl_unpack_to_db(10, msg);
      else if (msg->function_code == FC_NODE_CT) r.busy = 2, Ctech_init_step(1);
      else if (msg->function_code == FC_NODE_GN) Gn_take_answer(msg), r.busy = 2, Node_request_answer(1);
      else if (msg->function_code == FC_LOCAL_ACK) Raise_refresh(4);
    } else if (r.mode == 2) {
      r.busy = 2;
      switch (msg->function_code) {
        case FC_NODE_CT: Ctech_init_step(0); break;
        case FC_NODE_CR: Show_message_phrase(FPH_Operation_Successful), r.busy = 0; break;
        // The next message of the download, or the next node of a list being walked.
        default: Node_request_answer(1); break;
      }
    } else if (r.mode == 3) {
      Raise_refresh(4);
    }
    return true;
  }
  Debug_printf("MMI Bad In: fc=%d #=%d s=%d rc=%d l=%d\n", msg->function_code, msg->code, msg->source, ac, msg->length);
  bool timed_out = msg->length >= 5 && std::strncmp(reinterpret_cast<char*>(msg->data), "Error", 5) == 0 &&
                   strnlen(reinterpret_cast<char*>(msg->data), msg->length) < msg->length &&
                   std::strstr(reinterpret_cast<char*>(msg->data), "timed out");
  Show_message_phrase(timed_out ? r.timeout_phrase : r.denied_phrase);
  r.busy = 2;  // the failure step still handles this request
  Request_failed(timed_out);
  return true;
}

// The one-second tick.
void Tick() {
  Message_line_tick();
  Node_request_rec& r = Node_request;
  if (r.busy == 1) {
    if (r.reply_ticks > 0) --r.reply_ticks;
    if (r.reply_ticks == 0) {
      Show_message_phrase(r.timeout_phrase);
      Request_failed(true);
    }
  } else if (r.busy == 0 && r.refresh_ticks && mmi_repeat_countdown > 0) {
    if (--mmi_repeat_countdown == 0) {
      Run_init_code(Mmi_screen_hdr.init_code);
      mmi_repeat_countdown = r.refresh_ticks;
    }
  }
  Mmi_panel_user_check_alive();
  Restart_tick_timer();
}

}  // namespace

int Mmi_task(Task_msg* msg) {
  Stamp_task_entry(MMIT);
  if (!msg) return 0;
  switch (msg->type) {
    case MSG_INITIALIZE:
      Mmi_init();
      if (mmi_init_counter == 1) view_code_entered = 0;
      break;
    case MSG_TIMER: {
      int which = Timer_of(Msg_timer_id(msg));
      if (which == 2) {
        Release_buffer(msg, MMIT);
        Mmi_key(25);
        return 0;
      }
      if (which == 5) {
        Release_buffer(msg, MMIT);
        Clear_edit_state();
        // A message the popup's put showed for a while (the log-on's confirmation) stays on
        // the message line of the screen below for the rest of its time.
        char kept[MMI_TEXT_SIZE] = "";
        const int32_t hold = Message_line_hold();
        if (hold > 0 && Message_line_text()) std::snprintf(kept, sizeof kept, "%s", Message_line_text());
        if (deferred_popup && deferred_popup != dialog_screen) Open_popup_record(deferred_popup, 0);
        else Close_popup();
        if (refresh_mode) Update_mmi_screen();
        const int32_t left = hold - Db_getval(syst_current_on_sec);
        if (kept[0] && left > 0 && !(Message_line_text() && Message_line_text()[0])) {
          Show_message(kept);
          Set_message_timeout(left);
        }
        return 0;
      }
      if (which == 3) Tick();
      else if (which == 1) {
        if (keyboard_disabled) {
          Start_mmi_timers();
        } else {
          Gl_putval(7, syst_auth_level, Conn());
          if (unit_type == 82) {
            going_idle = 1;
            Term_exit();
            Stop_session_timers();
            Send_logout_to_dbif();
            going_idle = 0;
          }
        }
      } else if (which == 4) {
        // The history display's lines that wait for their turn are asked for now.
        Hist_request_samples();
      } else if (which == 9) {
        keyboard_disabled = 0;
      }
      if (timers_started) {
        Raise_refresh(1);
        Update_mmi_screen();
      }
      break;
    }
    case MSG_TASK: {
      if (!Handle_node_reply(msg)) {
        switch (msg->function_code) {
          // Values a generic node sends outside a pending request (answers to the value requests
          // of the device grids) are stored all the same.
          case FC_NODE_GN:
            if (msg->answer_code == 0 || msg->answer_code == 32 || msg->answer_code == 48) Gn_take_answer(msg);
            break;
          case FC_HIST_SAMPLES: Hist_display_step(msg); break;
          case FC_HIST_PAGE:
            if (hist_disp_screen == HIST_SCREEN_STATS) Hist_handle_remote_reply(msg);
            break;
          case FC_SAVE_PARAMS:
          case FC_LOAD_PARAMS:
            if ((msg->source >> 8) != this_unit_addr) Debug_printf("On remote unit %d:\n", msg->source >> 8);
            if (msg->length == 0) Debug_printf("(no result message)\n");
            else {
              char text[MSG_DATA_SIZE + 1];
              std::memcpy(text, msg->data, msg->length);
              text[msg->length] = '\0';
              Debug_printf("%s\n", text);
            }
            break;
          case FC_MESSAGE_BOX: {
            keyboard_disabled = 1;
            if (!timers_started) Mmi_platform_hook(), Start_mmi_timers();
            char text[MSG_DATA_SIZE + 1] = "";
            int32_t mode = msg->length >= 8 ? int32_t(msg->data[4] | msg->data[5] << 8 | msg->data[6] << 16 | msg->data[7] << 24) : -1;
            if (msg->length > 8) {
              std::memcpy(text, msg->data + 8, msg->length - 8u);
              text[msg->length - 8] = '\0';
            }
            Message_box(mode, nullptr, text, "");
            break;
          }
          case FC_MESSAGE_BOX_CLOSE:
            keyboard_disabled = 0;
            Message_box(0, nullptr, "", "");
            break;
          case FC_OPERATOR_EXIT:
            Term_exit();
            if (msg->length >= 1 && msg->data[0] == OPERATOR_EXIT_DATABASE_RESTARTED) Mmi_database_restarted();
            break;
          case FC_PROGRAM_ID: Show_program_id_box(msg); break;
          default:
            if (Handle_logon_answer(msg)) break;
            Debug_printf("MMI ignore: fc=%d #=%d s=%d rc=%d, l=%d\n", msg->function_code, msg->code, msg->source,
                         msg->answer_code, msg->length);
            break;
        }
      }
      Raise_refresh(3);
      if (refresh_mode && mmi_init_counter >= 2) Update_mmi_screen();
      break;
    }
    case MSG_KEY:
      // A key of a web session's page acts with that session's log-on (the high byte of the
      // auxiliary word names it); one whose session has ended meanwhile is dropped.
      if (Mmi_panel_user_of_key(msg->aux >> 8)) Handle_key(Msg_key(msg));
      if (msg->aux >> 8) Mmi_panel_user_key_taken();
      break;
    default:
      break;
  }
  Release_buffer(msg, MMIT);
  return 0;
}
