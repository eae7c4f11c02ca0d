// Put functions of the alarm-service, system and file screens: printing the network alarm log,
// the alarm class of an HVAC unit's alarm menu, test and no-float alarm actions that cannot change
// while their alarm is active, alarm actions within the actions the site offers, the node-list
// view, clearing every authorization code, setting every alarm's action, the network card's
// settings, the file screens' links and chosen file, the colour theme and a few service settings.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "kernel/KERNEL.h"
#include "port/PORT-SPAWN.h"
#include "port/WIN-NET.h"

namespace {

constexpr int CLEAR_AUTH_CODES = 31, SET_ALL_ALARM_ACTIONS = 41;

using mmi_valreg::R;
using mmi_field::F;
int32_t Value() { return Mmi_whole(R()); }
uint8_t Close_on(int key, int wanted) {
  if (key != wanted) return 0;
  erase_messagebox = 1;
  return 0;
}

uint8_t Any_digit_key(int key) {
  if (key < '0' || key > '9') return 0;
  erase_messagebox = 1;
  return 0;
}
// ---- Printing the network alarm log ----

uint8_t Printing_key(int key) {
  if (key == 16) printing_alarms = 0;
  return Close_on(key, 16);
}
void Start_printing(int what, int cursor_steps) {
  Gl_putval(what, comm_start_printing);
  printing_alarms = 1;
  for (int k = 0; k < cursor_steps; ++k) Move_field_cursor(3);
  Message_box(-1, Printing_key, Get_phrase(MPH_Printing_Alarms), "");
}
void Print_all_alarms() {
  if (Db_getval(alog_network_count) == 0) return;
  Start_printing(1, 1);
}
// Only entries not printed yet (their byte 124 is 0).
void Print_new_alarms() {
  const int count = Db_getval(alog_network_count);
  if (count == 0) return;
  bool fresh = false;
  for (int row = 1; row <= count && !fresh; ++row) {
    const int slot = Net_alarm_slot(row, 0);
    if (slot >= 0 && Db_getval(alog_network_data, slot + 1, 125) == 0) fresh = true;
  }
  if (fresh) return Start_printing(2, 2);
  Show_message_phrase(FPH_No_new_alarms_to_print);
  Set_message_timeout(3);
}

// The alarm class and menu of the unit on this line, by its control method.
void Set_HVAC_alarm_class() {
  const int unit = (page_num - 1) * flds_per_page + F().o;
  // The list that opens shows this unit's alarms.
  cur_dim[DK_AH] = unit;
  Gl_putval(unit, list_dim1);
  F().link = SCN_04_1100;
  const int cls = Hvac_alarm_class(Db_getval(hvac_cntl_mthd, unit));
  if (cls) Gl_putval(cls, list_class);
  if (cls == 21) F().link = SCN_04_1115;
  else if (cls == 25) F().link = SCN_04_1102;
}

// An alarm action that cannot change while its alarm is active.
uint8_t Continue_key(int key) { return Close_on(key, '1'); }
void Put_action_unless_active(int action_pnum, int status_pnum) {
  const int32_t v = Value();
  if (v == Db_getval(action_pnum, DIMLIST, cur_dim)) return;
  if ((v > 8 && !Db_getval(acfg_use_s5_extra_action)) || v > 15) return Raise_refresh(4);
  if (Db_getval(status_pnum, DIMLIST, cur_dim) == 1) return Message_box(-1, Continue_key, Get_phrase(MPH_Can_t_change_alarm_still_activ), "");
  Put_mmi_fld();
}
void Put_test_alrm_action() { Put_action_unless_active(alms_test_alarm_action, alms_test_alarm_stat); }
void Put_no_float_alrm_action() { Put_action_unless_active(almr_mlc_no_float, almr_mlc_no_float_stat); }
// A lighting zone's alarm actions: the zone's alarm or its dimmer-fault alarm must not be active.
void Put_alrm_action() {
  const int p = F().p;
  Put_action_unless_active(p, p == alml_zone_action ? alml_zone_stat : alml_zone_dimr_flt_stat);
}
// The level and the fail action of the I/O communication alarm of the line's listed point.
void Put_alrm_io_comm_enab() {
  const Io_comm_alarm a = Io_comm_alarm_of_selection();
  Io_comm_write(Value(), a.level_pnum, a);
  Raise_refresh(4);
}
void Put_alrm_io_comm_action() {
  const Io_comm_alarm a = Io_comm_alarm_of_selection();
  const int32_t v = Value();
  if ((v > 8 && !Db_getval(acfg_use_s5_extra_action)) || v > 15) return Raise_refresh(4);
  if (!a.action_pnum || v == Io_comm_read(a.action_pnum, a)) return;
  if (Io_comm_read(a.status_pnum, a) == 1) return Message_box(-1, Continue_key, Get_phrase(MPH_Can_t_change_alarm_still_activ), "");
  Io_comm_write(v, a.action_pnum, a);
}

void Set_hvac_menu_screen() {
  unsigned screen = F().link;
  Select_hvac_screen(&screen, 0);
  F().link = uint16_t(screen);
}
void Set_hvac_cfg_screen() {
  unsigned screen = F().link;
  Select_hvac_cfg_screen(&screen);
  F().link = uint16_t(screen);
}

void Set_node_list_type() {
  if (page_num >= 2) Go_back_screens(page_num - 1);
  const int32_t v = Value();
  if (v == 16) return;
  if (!(v == 10 || v == 11 || (v >= 17 && v <= 21))) Gl_putval(0, syst_init_stat_display);
  Save_and_force();
}

// ---- Global commands behind a confirmation ----

// The command goes in the record's first byte; the rest of the record stays zero.
void Global_command(int command) {
  uint8_t rec[DB_MAX_ELEM_SIZE] = {uint8_t(command)};
  Gl_puta(rec, dbsy_global_command);
}
uint8_t Clear_auth_codes_key(int key) {
  if (key == '1') Global_command(CLEAR_AUTH_CODES);
  else if (key == '2') audit_mode = 0;
  else return 0;
  erase_messagebox = 1;
  return 0;
}
void Clear_auth_codes() { Message_box(-1, Clear_auth_codes_key, Get_phrase(MPH_WARNING_This_will_delete_all_e), ""); }

uint8_t Set_alarm_actions_key(int key) {
  if (key != '1' && key != '2') return 0;
  if (key == '1') {
    Global_command(SET_ALL_ALARM_ACTIONS);
    char second[MMI_TEXT_SIZE];
    std::snprintf(second, sizeof second, "%s %d", Get_phrase(FPH_Set_ALL_alarm_s_actions_to), int(Db_getval(acfg_all_actions)));
    Show_notice(359, "", second);
  }
  audit_mode = 0;
  erase_messagebox = 1;
  return 0;
}
void Set_alarm_actions() { Message_box(-1, Set_alarm_actions_key, Get_phrase(MPH_WARNING_This_will_clear_the_al), ""); }

// ---- The network card ----

void Popup_ether_Cfg_enter_warn() { Open_popup(Get_screen_record(SCN_99_0203), 0); }
void ether_reset_unit() {
  Close_dialog();
  Request_hardware_reset(0, 10);
}
// The card cannot be the master while the Modbus channel is in use.
void ether_slave_master() {
  if (Value() == 1 && Db_getval(rscn_channel_select, 3) == 1) {
    Message_box(-1, Any_digit_key, Get_phrase(MPH_Warning_Modbus_Channel_current), "");
    return;
  }
  Save_and_force();
  Open_popup(Get_screen_record(SCN_99_0205), 0);
}
// The connection's kind chooses its port: the e-mail server's (25) or the network receiver's (3001).
void Save_alarm_ether_type() {
  const int channel = cur_dim[DK_PN];
  if (channel >= 1 && channel <= 8) Gl_putval(Value() ? 3001 : 25, comm_net_port, channel);
  Save_and_force();
}

// ---- File screens and small settings -------------------------------------------------------------
void display_text_file() { F().link = SCN_09_0353; }
void goto_file_screens() { F().link = F().o == 2 ? SCN_09_0354 : F().o == 3 ? SCN_09_0355 : SCN_09_0350; }
void Put_dir_location() {
  page_num = 1;
  Put_mmi_fld();
  Raise_refresh(4);
}
// The configuration file chosen from this connection's listing (0: none).
void Put_cfg_filename() {
  const int32_t v = Value();
  if (v == 0) {
    Copy_text(mmi_filepath, Get_phrase(FPH_None), MMI_TEXT_SIZE - 1);
    return;
  }
  char name[32] = "";
  Db_gets(name, octl_dir_result, v, this_uconn);
  Copy_text(mmi_filepath, name, MMI_TEXT_SIZE - 1);
}
void set_rescan_required_msg() {
  Message_box(-1, Any_digit_key, Get_phrase(MPH_Rescan_must_be_performed_to_en), "");
  Put_mmi_fld();
}
void clear_file_error() { Gl_putval(0, syst_file_err, 1); }
void Set_CLKOUT() {}
void Set_color_theme() {
  Gl_putval(Value(), syst_use_alt_colors);
  Select_color_set(Value());
  Raise_refresh(5);
}
void Set_PI200_rscn_chan_select() {
  const int o = F().o;
  Db_putval(Db_getval(list_arg2, o) ? 0 : 1, list_arg2, o);
  Raise_refresh(3);
}
void Goto_PI_device_lost_stats() {
  if (back_door_open) F().link = SCN_08_0257;
}
// Without the extended alarm actions an action above 8 is taken as 8.
void Limit_action() {
  if (!Db_getval(acfg_use_s5_extra_action) && Value() > 8) Mmi_set_whole(R(), 8);
}
void Put_all_alarm_actval() {
  Limit_action();
  Run_put_function(PUF_Put_mmi_fld_without_audit);
}
void Put_alarm_action() {
  Limit_action();
  Put_mmi_fld();
}
void Put_when_back_door_open() {
  if (back_door_open) return Put_mmi_fld();
  Show_message_phrase(MPH_Operation_Cancelled);
  Set_message_timeout(5);
}
void Select_Veris() { Gl_putval(Value(), ver_default_display); }
void Put_dempar_and_econ_ctrl() {
  if (Value() > 0) Put_mmi_fld();
  Raise_refresh(4);
}

// ---- Service settings ------------------------------------------------------------------------------
// The scheduler's profile statistics start afresh.
void Clear_profiler() {
  for (int p : {prof_current_samples, prof_average_samples, prof_maximum_samples, prof_delta_distribution,
                prof_current_abs_delays, prof_average_abs_delays, prof_maximum_abs_delays, prof_slip,
                prof_slip_distribution, prof_number_readings, prof_num_slip_readings, prof_reset_stats,
                prof_focused_priority})
    Gl_putval(0, p, ALL);
  Gl_putval(1000, prof_delay_ms, ALL);
}
// Power-line panels: more than five need the second panel type, which the first type cannot have.
constexpr int MAX_PANELS_FIRST_TYPE = 5;
void Put_powerlink_panels() {
  const int p = F().p;
  const int32_t v = Value();
  if (p == lite_num_of_panels) {
    if (v > MAX_PANELS_FIRST_TYPE) Gl_putval(2, lite_powerlink_type, DIMLIST, cur_dim);
    Save_and_force();
  } else if (p == lite_powerlink_type) {
    if (v == 2) {
      Show_message("");
    } else if (Db_getval(lite_num_of_panels, DIMLIST, cur_dim) > MAX_PANELS_FIRST_TYPE) {
      Gl_putval(MAX_PANELS_FIRST_TYPE, lite_num_of_panels, DIMLIST, cur_dim);
      char line[64];
      std::snprintf(line, sizeof line, "%s %d", Get_phrase(FPH_Max_panels_for_this_type), MAX_PANELS_FIRST_TYPE);
      Show_message(line);
    }
    Save_and_force();
  }
  Raise_refresh(4);
}
// The name of an input a networked unit lends to this controller: the unit is found as an HVAC unit,
// then as a meter; the line's input of the unit takes the text.
int Lending_unit_node() {
  const int node = cur_dim[DK_OCTL];
  if (node < 1) return 0;
  for (int u = 1; u <= 25; ++u)
    if (Db_getval(hvgn_addr, u) == node) return node;
  for (int m = 1; m <= 80; ++m)
    if (Db_getval(emgn_addr, m) == node) return node;
  return 0;
}
void Put_import_point_name(int name_pnum, int bp_pnum) {
  const int node = Lending_unit_node();
  if (!node) return;
  const int point = Db_getval(bp_pnum, node, (page_num - 1) * flds_per_page + F().o);
  if (point > 0) Gl_puts(R().text, name_pnum, BPINDEX, point);
}
void Put_si_import_point_name() { Put_import_point_name(anlg_name, octl_generic_si_bdpt); }
void Put_oi_import_point_name() { Put_import_point_name(digi_name, octl_generic_oi_bdpt); }
// Commands to the networked unit of the context's HVAC unit, through its device description.
void Command_hvac_node(int parameter, int32_t value) {
  const int node = Db_getval(hvgn_addr, DIMLIST, cur_dim), slot = cur_dim[DK_DFILE];
  if (node < 1 || slot < 1 || slot > 10) return;
  Gn_write_param(node - 1, parameter, slot - 1, value, 3);
}
void Clear_munter_fault() { Command_hvac_node(35, 1); }
void Send_lennox_reset() { Command_hvac_node(98, 254); }
// Fast condenser recovery needs a rack whose drop-leg temperature sensor is configured.
uint8_t Box_closed_by_any_key(int) {
  erase_messagebox = 1;
  return 0;
}
void Fast_recovery_setup() {
  const int32_t v = Value();
  if (v == Db_getval(rffn_fast_recovery_enabl, DIMLIST, cur_dim)) return;
  if (v != 0) {
    bool sensor = false;
    for (int rk = 1; rk <= Db_getval(refr_num_of_racks) && !sensor; ++rk) {
      float t = 0;
      sensor = Db_cgetf(&t, anlg_current_value, rfcd_dleg_temp, rk) > 0;  // the configured point's index
    }
    if (!sensor) {
      Message_box(7, Box_closed_by_any_key, Get_phrase(MPH_The_function_is_NOT_available), "");
      return Raise_refresh(4);
    }
  }
  Put_mmi_fld();
  Raise_refresh(4);
}

// ---- File lines -----------------------------------------------------------------------------------
// The operator's choice on file line n of the directory listing: 1 view, 2 delete; a front end also
// runs a command on the file (3). A name that is not a plain file name is never acted on.
constexpr int FILE_RUN_COMMAND = 863, DIR_NAME = 21;
bool Plain_name(const char* name) {
  if (!name[0] || name[0] == '.') return false;
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\' || *c == ':' || *c < ' ') return false;
  return true;
}
bool Second_location() { return Db_getval(octl_dir_location) != 0; }
char file_cmd_name[DIR_NAME + 1] = "";
// The file command to this unit's database-interface task: the command byte, three zero bytes,
// then the name and its terminator. Dropped without a free buffer.
void Send_file_command(uint8_t command, uint8_t answer) {
  uint8_t data[4 + DIR_NAME + 1] = {command, 0, 0, 0};
  const size_t n = std::strlen(file_cmd_name);
  std::memcpy(data + 4, file_cmd_name, n + 1);
  Task_msg* msg = nullptr;
  if (Get_buffer(0, &msg) != 1 || !msg) return;
  const uint16_t dbif = uint16_t(this_unit_addr << 8 | DBIF);
  Fill_task_msg(msg, FILE_RUN_COMMAND, dbif, dbif, 0, 0, 3, answer, data, int(n + 5));
  Route_task_msg(msg);
}
uint8_t Delete_file_key(int key) {
  if (key == '1') {
    if (unit_type == 82 && Second_location()) {
      Send_file_command(18, 0);
    } else {
      char path[300];
      const int n = std::snprintf(path, sizeof path, "%s%s",
                                  Screen_code_of(current_screen.screen) == SCN_09_0355 ? "/User/html/" : Device_dir(),
                                  file_cmd_name);
      if (n > 0 && size_t(n) < sizeof path && Plain_name(file_cmd_name) && !Fs_path_escapes(path)) Fs_unlink(path);
    }
  } else if (key == '2') {
    audit_mode = 0;
  } else {
    return 0;
  }
  erase_messagebox = 1;
  return 0;
}
void File_cmd() {
  const int n = (page_num - 1) * flds_per_page + F().o;
  if (n < 1 || n > 400) return;
  char name[DIR_NAME + 11] = "";
  Db_gets(name, octl_dir_result, n, Second_location() ? 1 : this_uconn);
  Copy_text(file_cmd_name, name, DIR_NAME);
  Copy_text(R().text, file_cmd_name, MMI_TEXT_SIZE - 1);
  Copy_text(mmi_filepath, file_cmd_name, MMI_TEXT_SIZE - 1);
  if (!Plain_name(file_cmd_name)) return;
  switch (Value()) {
    case 1:
      cur_dim[DK_FILES] = n;
      F().link = SCN_09_0352;
      break;
    case 2: Message_box(-1, Delete_file_key, Get_phrase(MPH_Please_confirm_file_delete_Pre), Get_phrase(FPH_Warning)); break;
    case 3:
      if (unit_type == 82) Second_location() ? Send_file_command(8, 1) : Send_file_command(3, 0);
      break;
    default: break;
  }
}

// ---- Generic HVAC controllers ------------------------------------------------------------------------
// The networked controller of the context's HVAC unit and its device slot (0 when either is missing).
int Hvac_node() { return Db_getval(hvgn_addr, DIMLIST, cur_dim); }
int Valid_dfile() { return cur_dim[DK_DFILE] >= 1 && cur_dim[DK_DFILE] <= 10 ? cur_dim[DK_DFILE] : 0; }
int32_t Generic_value(int node, int k) { return Db_getval(octl_generic_value, BPINDEX, node, k); }
void Set_node_value(int node, int k, int32_t v) { Gl_putval(v, octl_generic_value, BPINDEX, node, k); }

// Off clears a manual fan command; 1 and 2 command the fan on and off through its parameter.
void Put_munter_fan_control() {
  const int node = Hvac_node(), slot = Valid_dfile();
  if (node < 1 || !slot) return;
  const int32_t v = Value();
  constexpr int FAN_COMMAND = 50, FAN_PARAMETER = 28;
  if (v == 0) {
    const int ctx = cur_dim[DK_OCTL];
    const int32_t now = ctx >= 1 ? Generic_value(ctx, FAN_COMMAND) : 0;
    if (now == 1 || now == 2) Set_node_value(ctx, FAN_COMMAND, 0);
  } else if (v == 1 || v == 2) {
    Set_node_value(node, FAN_COMMAND, v);
    Mmi_set_whole(R(), v == 1 ? 1 : 0);
    Put_gn_param_value(nullptr, 1, slot - 1, FAN_PARAMETER);
  }
  Mmi_set_whole(R(), v);
}

// The humidity sensor the unit's controller uses: field parameter 1 inside, 2 outside; the sensor
// parameters are the ones the device description names.
void Put_gn_hvac_hum_snsr() {
  const int node = Hvac_node(), slot = Valid_dfile();
  if (node < 1 || !slot || (F().p != 1 && F().p != 2)) return;
  const int k = Dev_specific_item(slot - 1, F().p == 1 ? 406 : 407);
  if (k >= 1 && k <= 300) Set_node_value(node, k, Value());
}

// The Lennox schedule control follows the night setback the controller's schedule asks for.
void Put_lennox_schedule_control() {
  Run_put_function(PUF_Put_generic_lvalue);  // the list value of the field
  const int node = Hvac_node(), slot = Valid_dfile();
  if (node < 1 || !slot) return;
  const int32_t flag = Generic_value(node, 85) == 2 && Db_getval(octl_gsp_nite_setbk, BPINDEX, node) &&
                       Db_getval(octl_gsp_nite_setbk_state, BPINDEX, node);
  Set_node_value(node, 4, flag);
  Gn_write_param(node - 1, 3, slot - 1, flag, 3);
}
void Put_lennox_App_Mode() {
  const int node = Hvac_node(), slot = Valid_dfile();
  if (node < 1 || !slot) return;
  Set_node_value(node, 1, Gn_list_value(slot - 1, 0, Value()));
}
// A sensor configured at the site whose value lies outside [low, high]: the outside-air sensor, or
// the site's first dew-point sensor.
bool Outside(int holder, int32_t high, int32_t low) {
  float t = 0;
  const int got = holder == glob_dewpoint_sensor ? Db_cgetf(&t, anlg_current_value, holder, 1)
                                                 : Db_cgetf(&t, anlg_current_value, holder);
  if (got <= 0) return false;
  return t > float(high) || t < float(low);
}
void Put_lennox_Econ_Mode() {
  Run_put_function(PUF_Put_generic_lvalue);
  const int node = Hvac_node(), slot = Valid_dfile();
  if (node < 1 || !slot) return;
  const int32_t e = Generic_value(node, 76);
  int32_t command = 1;
  if (e == 0) command = 1;
  else if (e == 1) command = 0;
  else if (e == 2) command = 2;
  else if ((Generic_value(node, 77) && Outside(glob_outside_air_temp, Generic_value(node, 78), Generic_value(node, 79))) ||
           (Generic_value(node, 80) && Outside(glob_dewpoint_sensor, Generic_value(node, 81), Generic_value(node, 82))))
    command = 0;
  Set_node_value(node, 64, command);
  Gn_write_param(node - 1, 63, slot - 1, command, 3);
}

// ---- Points lent to a networked monitor ----------------------------------------------------------------
// Field o 1 is the lent input, the others outputs. The channel and node come from the point's address.
struct Monitor_channel {
  bool input;
  int node, channel;
};
Monitor_channel Monitor_of_field() {
  Monitor_channel m{F().o == 1, 0, 0};
  const int point = F().o < 255 ? Db_getval(list_mmi_bp, F().o + 1) : 0;
  if (point <= 0) return m;
  Bdpt bp{};
  Bdpt_decode_num(&bp, m.input ? 2 : 0,
                  uint32_t(Db_getval(m.input ? dbsy_anlg_si_bdpt_num : dbsy_digi_oi_bdpt_num, BPINDEX, point)));
  if (bp.kind == 255) return m;
  m.node = bp.addr;
  m.channel = m.input ? bp.point - (bp.kind == 11 ? 8 : 16) : bp.point + (bp.kind == 11 ? 8 : 0);
  return m;
}
void Set_monitor_bdpt() {
  const Monitor_channel m = Monitor_of_field();
  if (m.node && m.channel >= 1)
    Gl_putval(0, m.input ? octl_monitor_si_bdpt_alloc : octl_monitor_oi_bdpt_alloc, BPINDEX, m.node, m.channel);
  Run_put_function(PUF_Put_bp_fld);  // Put_bp_fld
  Raise_refresh(5);
}
void Set_monitor_gparm_point() {
  const Monitor_channel m = Monitor_of_field();
  if (!m.node || m.channel < 1) return;
  Gl_putval(Value(), m.input ? octl_monitor_si_bdpt_alloc : octl_monitor_oi_bdpt_alloc, BPINDEX, m.node, m.channel);
  const int point = Db_getval(list_mmi_bp, F().o + 1);
  if (m.input) Gl_putval(1, anlg_value_type, BPINDEX, point);
  else Gl_putval(11, digi_value_type, BPINDEX, point);
}

// The lost-datagram counts of the networked I/O devices start again from zero.
// The packet counts (sent, received) of every gateway device address start again from zero.
void Clear_PI_device_lost_stats() {
  for (int a = 1; a <= 199; ++a)
    for (int which = 1; which <= 2; ++which) Gl_putval(0, rscn_ip_udp_lost, a, which);
}

// A panel that gains or loses its type frees the relay channel that named it.
void Save_light_panel_type() {
  const int panel = Db_getval(list_mmi_bp, F().o + 1);
  if (panel < 1) return;
  const int32_t v = Value(), old = Db_getval(lite_cutlr_siem_type, panel);
  if (v == old) return;
  int32_t dl[230];
  for (int k = 0; k < 230; ++k) dl[k] = cur_dim[k];
  dl[DK_LZ] = panel;
  Gl_putval(v, F().p, DIMLIST, dl);
  constexpr int PANEL_KIND = 14;
  if ((old == 0) != (v == 0) && Db_parm_def(lite_ch_addr)->bp_kind == PANEL_KIND) {
    for (int j = 1; j <= Db_getval(lite_num_of_cutlers); ++j) {
      if (Db_getval(lite_ch_addr, j) != panel) continue;
      Gl_putval(0, Bp_kind[PANEL_KIND].pnum[2], BPINDEX, Db_getval(lite_ch_addr, j));
      break;
    }
  }
  Raise_refresh(4);
}

// The controller's own web pages in the desktop's browser, at the port the web server listens on.
void Open_Browser() {
  const char* port = Web_port_text;
  if (!port[0]) return;  // no web server runs
  for (const char* c = port; *c; ++c)
    if (*c < '0' || *c > '9') return;
  char address[48];
  std::snprintf(address, sizeof address, "http://localhost:%s/", port);
  Port_open_document(address);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6928, display_text_file),
    MMI_ROW(6929, goto_file_screens),
    MMI_ROW(6926, Put_dir_location),
    MMI_ROW(6946, Put_cfg_filename),
    MMI_ROW(6951, set_rescan_required_msg),
    MMI_ROW(6952, clear_file_error),
    MMI_ROW(6953, Set_CLKOUT),
    MMI_ROW(6954, Set_color_theme),
    MMI_ROW(6956, Set_PI200_rscn_chan_select),
    MMI_ROW(6972, Goto_PI_device_lost_stats),
    MMI_ROW(6983, Put_all_alarm_actval),
    MMI_ROW(6984, Put_alarm_action),
    MMI_ROW(6985, Put_when_back_door_open),
    MMI_ROW(6987, Select_Veris),
    MMI_ROW(6988, Put_dempar_and_econ_ctrl),
    MMI_ROW(6981, Clear_profiler),
    MMI_ROW(6989, Put_powerlink_panels),
    MMI_ROW(6968, Put_si_import_point_name),
    MMI_ROW(6969, Put_oi_import_point_name),
    MMI_ROW(6949, Clear_munter_fault),
    MMI_ROW(6979, Send_lennox_reset),
    MMI_ROW(6986, Fast_recovery_setup),
    MMI_ROW(6980, Open_Browser),
    MMI_ROW(6927, File_cmd),
    MMI_ROW(6948, Put_munter_fan_control),
    MMI_ROW(6950, Put_gn_hvac_hum_snsr),
    MMI_ROW(6957, Set_monitor_bdpt),
    MMI_ROW(6958, Set_monitor_gparm_point),
    MMI_ROW(6971, Clear_PI_device_lost_stats),
    MMI_ROW(6973, Save_light_panel_type),
    MMI_ROW(6976, Put_lennox_schedule_control),
    MMI_ROW(6977, Put_lennox_App_Mode),
    MMI_ROW(6978, Put_lennox_Econ_Mode),
    MMI_ROW(6774, Print_all_alarms),
    MMI_ROW(6775, Print_new_alarms),
    MMI_ROW(6790, Set_HVAC_alarm_class),
    MMI_ROW(6963, Put_test_alrm_action),
    MMI_ROW(6975, Put_no_float_alrm_action),
    MMI_ROW(6965, Put_alrm_action),
    MMI_ROW(6799, Put_alrm_io_comm_enab),
    MMI_ROW(6800, Put_alrm_io_comm_action),
    MMI_ROW(6802, Set_hvac_menu_screen),
    MMI_ROW(6947, Set_hvac_cfg_screen),
    MMI_ROW(6806, Set_node_list_type),
    MMI_ROW(6833, Clear_auth_codes),
    MMI_ROW(6982, Set_alarm_actions),
    MMI_ROW(6850, Popup_ether_Cfg_enter_warn),
    MMI_ROW(6851, ether_reset_unit),
    MMI_ROW(6852, ether_slave_master),
    MMI_ROW(6853, Save_alarm_ether_type),
};
}  // namespace

uint8_t printing_alarms = 0;

const Mmi_code_rows Puf_admin_rows = {rows, sizeof rows / sizeof rows[0]};
