// Put functions of the networked-controller service screens (door-controller overrides and sensor
// channels, CTECH output overrides, setpoints and downloads, Carrier messages, I/O module resets,
// lighting-panel names and breaker overrides) and of the analog-point screens (manual values and
// states, output ranges, step and predefined-output parameters, values in another point's units).
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {

// The name of the board point the holder parameter names at the given indexes (a 0: at cur_dim).
void Node_name_of(char* out, int holder, int a = 0, int b = 0) {
  Bdpt bp{};
  const int rc = a == 0 ? Db_get_bdpt(&bp, holder, DIMLIST, cur_dim) : Db_get_bdpt(&bp, holder, a, b);
  if (rc != AOK || bp.kind == 255 || !bp.bpidx) return;
  Db_gets(out, octl_name, BPINDEX, int(bp.bpidx));
}

// A drive node's name by its number: compressor drives up to 24 (two a suction group), condenser
// drives 25..36, HVAC fan drives above.
void Drive_name(char* out, int n) {
  if (n < 1) return;
  if (n <= 24) Node_name_of(out, rfcp_kwd_comp, n / 2 + 1, n % 2 + 1);
  else if (n <= 36) Node_name_of(out, rfcd_kwd_cond, n - 24);
  else Node_name_of(out, hvfn_inv_kwd, n - 36);
}

}  // namespace

void Show_service_pin_box(int node, int fc, int node_type, int flag) {
  const uint16_t dest = uint16_t(this_74_addr << 8 | (node & 0xFF));
  Arm_node_request(uint16_t(fc), dest, 4034, 4031, 35, 3);
  Task_msg* msg = Wait_for_buffer(0);
  Fill_task_msg(msg, Node_request.fc, Node_request.source, dest, 0, Node_request.seq, 2, 0, nullptr, 0);
  Route_task_msg(msg);

  char name[DB_MAX_ELEM_SIZE + 1] = "";
  if (node_type == 8) {
    Drive_name(name, node);
  } else if (node_type == 12 || node_type == 15 || (node_type == 16 && flag == 1)) {
    Db_gets(name, hvac_unit_name, DIMLIST, cur_dim);
  } else if (node_type == 16) {
    Node_name_of(name, rfgn_addr);
  } else if (node_type >= 0 && node_type < OCTL_NODE_TYPES && Octl_node_descs[node_type].address_param) {
    Node_name_of(name, Octl_node_descs[node_type].address_param);
  }
  char text[256] = "";
  Format_phrase(text, int(sizeof text), 4169, Mmi_display_language, static_cast<const char*>(name));
  Message_box(-1, Msgbox_close_key, text, "");
}

namespace {

constexpr unsigned PUT_BP_FLD = 6554;

Mmi_value_reg& R() { return Mmi_value_register; }
double Value() { return R().flags >> 8 == 2 ? R().value.real : double(R().value.integer); }
int32_t Ivalue() { return R().flags >> 8 == 2 ? int32_t(R().value.real) : R().value.integer; }
int Line() { return (page_num - 1) * flds_per_page + global_v_fld->o; }

void Nothing() {}

// ---- Door controller service -----------------------------------------------------------------------------
// An output mode of the service record: 1 on, 2 off, anything else automatic.
uint8_t Mode_code(int v) { return v == 1 ? 0xE4 : v == 2 ? 0x80 : 0x00; }
uint8_t Percent_byte(int v) { return uint8_t(v | (v ? 0x80 : 0)); }

void Put_DCU_service() {
  if (current_evaporator >= EVAP_LIST_ROWS) return;
  const Evap_list_entry& e = Evap_list[current_evaporator];
  Bdpt bp;
  if (Db_get_bdpt(&bp, rfdc_addr, e.sg, e.ct, e.evap) != AOK || bp.kind == 255 || !bp.bpidx) return;
  int o = global_v_fld->o, v = Ivalue();
  if (o < 0 || o >= 32 || dcu_ovrds[o] == uint16_t(v)) return;
  dcu_ovrds[o] = uint16_t(v);
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  Db_geta(rec, octl_dc_status_out, BPINDEX, int(bp.bpidx));
  bool ok = true;
  switch (o) {
    case 0: case 1: case 5:
      ok = v >= 0 && v <= 100;
      if (ok) rec[o == 0 ? 8 : o == 1 ? 9 : 12] = Percent_byte(v);
      break;
    case 2: rec[13] = Mode_code(v); break;
    case 3: rec[10] = Mode_code(v); break;
    case 4: rec[11] = Mode_code(v); break;
    case 6:
      ok = v >= 0 && v <= 999;
      if (ok) rec[2] = uint8_t(v & 0xFF), rec[3] = uint8_t(v >> 8);
      break;
    case 7: rec[7] = v >= 0 && v < 8 ? uint8_t(1u << v) : 0; break;
    default: return;
  }
  if (!ok) return Raise_refresh(4);
  // The send word asks the node link to pass the record on.
  rec[0] = 1, rec[1] = 0;
  Gl_puta(rec, octl_dc_status_out, BPINDEX, int(bp.bpidx));
}

int Channel(int slot) { return Db_getval(rfdc_sensor_channel, LDIMLIST, cur_dim, slot); }
void Set_channel(int slot, int v) { Gl_putval(v, rfdc_sensor_channel, LDIMLIST, cur_dim, slot); }
void Set_sensor_type(int channel, int type) { Gl_putval(type, rfdc_sensor_type, cur_dim[DK_SG], cur_dim[DK_CT], channel); }

void Put_DCU_Channel_Num() {
  int o = global_v_fld->o, v = Ivalue();
  if (o < 1 || o > 18) return;
  int old = Channel(o), dupes = 0;
  if (v == 0) {
    Set_channel(o, 0);
  } else if (o <= 16) {
    if (Channel(17) == v || Channel(18) == v) {
      dupes = 1;
      Raise_refresh(4);
    } else {
      Set_channel(o, v);
    }
  } else {
    for (int s = 1; s < o; ++s) dupes += Channel(s) == v;
    if (dupes == 0) {
      Set_channel(o, v);
      Set_sensor_type(v, 2);
      Raise_refresh(4);
    }
  }
  if (old == 0) return;
  for (int s = 1; s <= (o - 1 < 16 ? o - 1 : 16); ++s) dupes += Channel(s) == old;
  if (dupes == 0) {
    Set_sensor_type(old, 0);
    Raise_refresh(4);
  }
}

void Put_DCU_Channel_Type() {
  int o = global_v_fld->o;
  int c = Channel(o);
  if (c == 0) {
    R().value.integer = 0;
  } else {
    Set_sensor_type(c, o == 17 || o == 18 ? 2 : Ivalue());
  }
  Raise_refresh(4);
}

void Put_DCU_Channel_Offset() {
  int c = Db_getval(rfdc_sensor_channel, cur_dim[DK_SG], cur_dim[DK_CT], int(global_v_fld->o));
  if (!c) return;
  Put_display_float(Value(), rfdc_channel_offset, cur_dim[DK_SG], cur_dim[DK_CT], c);
  Raise_refresh(4);
}

// ---- Lighting panels ------------------------------------------------------------------------------------
void Set_light_panel_name() {
  int o = global_v_fld->o;
  Gl_puts(R().text, octl_name, BPINDEX, Db_getval(list_mmi_bp, o + 1));
}

void Set_light_panel_override() {
  int n = Line();
  int v = Ivalue();
  if (Db_getval(list_arg2, 1) == 7) {
    Gl_putval(v, lite_powerlink_ovr, cur_dim[DK_LP], n);
    Gl_putval(cur_dim[DK_LP], lite_powerlink_retry_counter, 1);
    Gl_putval(n, lite_powerlink_retry_counter, 2);
  } else {
    Gl_putval(v, lite_cutler_ovr, cur_dim[DK_CH], n);
  }
}

// ---- Analog points ---------------------------------------------------------------------------------------
int Point_of_line() { return Db_getval(list_mmi_bp, Db_getval(list_dim1) + 1); }

void Set_list_mmi_bp_dim() {
  int n = flds_per_page ? Field_position(global_v_fld) : global_v_fld->o;
  Gl_putval(n, list_dim1);
  AoPredefParmChngd = 0;
}
void Save_anlg_step_parms() { Gl_putval(Ivalue(), global_v_fld->p, BPINDEX, Point_of_line()); }
void Save_anlg_AO_predef_parms() {
  const Screen_record* r = current_screen.screen;
  int group = r ? r->group : 0;
  if (group != 1 && group != 11) return;
  int point = Point_of_line();
  int32_t v = Ivalue();
  if (global_v_fld->p == anlg_ao_predef_value) {
    if (Db_getval(anlg_ao_predef_type, BPINDEX, point) < 3) return;
    v *= 10;
  }
  Gl_putval(v, global_v_fld->p, BPINDEX, point);
  Raise_refresh(4);
}
void Put_VO_bp_fld() {
  Run_put_code(PUT_BP_FLD);
  Raise_refresh(4);
}

// The manual state of the point of the line: 2 (manual) for a non-zero value, the readings cleared.
void Manual_state(int point, int v) {
  if (!point) return;
  Gl_putval(v ? 2 : 0, anlg_override_status, BPINDEX, point);
  if (v) {
    Gl_putval(0, anlg_raw_value, BPINDEX, point);
    Gl_putval(0, anlg_count, BPINDEX, point);
  }
}
int Sel_point(int j) {
  if (j < 1 || j > bdpt_list_len) return 0;
  const Selection_entry& s = bdpt_list[j - 1];
  Bdpt bp;
  int rc = s.context ? Db_get_bdpt(&bp, s.pnum, DIMLIST, local_dim) : Db_get_bdpt(&bp, s.pnum, s.i1, s.i2, s.i3);
  return rc == AOK && bp.kind != 255 ? bp.bpidx : 0;
}

void Put_analog_man() {
  int j = Line();
  int v = Ivalue();
  int m = Mmi_edit_register.value.integer;
  if (Get_lshd_syst_state() == 1 && Bool_lock()) {
    if (m == 1 || m == 2) Gl_putval(1, anlg_override_enable_in_lshd, BPINDEX, Db_getval(list_bpindex, j));
    Bool_unlock();
  }
  Manual_state(global_v_fld->b == 1 ? Db_getval(list_bpindex, j) : Sel_point(j), v);
  if (v) Show_message_phrase_centred(1357);
  Raise_refresh(4);
}

void Put_analog_val() {
  int j = Line();
  int p = global_v_fld->p;
  double v = Value();
  int vtype = 0;
  if (global_v_fld->b == 1) {
    int point = Db_getval(list_bpindex, j);
    if ((Db_get_units(&vtype, p, BPINDEX, point) & 0xFF) == 6 && Db_getval(anlg_value_type, BPINDEX, point) == 64) v /= 10;
    Put_display_float(v, p, BPINDEX, point);
    return;
  }
  if (j < 1 || j > bdpt_list_len) return;
  const Selection_entry& s = bdpt_list[j - 1];
  int unit = s.context ? Db_get_units(&vtype, anlg_current_value, s.pnum, DIMLIST, local_dim)
                       : Db_get_units(&vtype, anlg_current_value, s.pnum, s.i1, s.i2, s.i3);
  if ((unit & 0xFF) == 6 && (s.pnum == hvdm_inside_co2 || s.pnum == hvdm_outside_co2)) v /= 10;
  if (s.context) Put_display_float(v, p, s.pnum, LDIMLIST, local_dim, 0);
  else Put_display_float(v, p, s.pnum, int(s.i1), int(s.i2), int(s.i3));
}

// ---- CTECH, Carrier and I/O module service ------------------------------------------------------------
constexpr unsigned PUT_MMI_FLD = 6533, SAVE_AND_FORCE = 6535;
constexpr unsigned COND_COOL_STAGES = 4825, COND_HEAT_STAGES = 5311, COND_HR_STAGES = 5419, COND_VO_STEPPER = 5617;
constexpr int NVO_ACTIVE = 9, NVO_ON = 12, NVO_LOCKED = 15;  // first bytes of the three output bit sets
constexpr int VTYPE_STEPPER = 94;

void Wink_VADE_case() { Send_wink_other_case(); }

// The node (point index) of the context's unit that a unit parameter names; 0 without a number.
int Unit_node(int pnum) {
  Bdpt bp;
  if (Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim) != AOK || bp.kind == 255 || !bp.num) return 0;
  return bp.bpidx;
}

void Put_CTECH_output_override() {
  Copy_text(R().text, "*", 1);
  int node = Unit_node(hvac_ct_addr);
  if (!node) return;
  int k = global_v_fld->o - 1, v = Ivalue();
  if (k < 0 || k >= 24) return;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  Db_geta(rec, hvac_ct_nvostatus, BPINDEX, node);
  const int byte = k / 8;
  const uint8_t bit = uint8_t(1u << (k % 8));
  if ((rec[NVO_LOCKED + byte] & bit) || v == 3) return;
  auto set = [&](int first, bool on) { rec[first + byte] = on ? rec[first + byte] | bit : rec[first + byte] & ~bit; };
  set(NVO_ACTIVE, v == 1 || v == 2);
  set(NVO_ON, v == 1);
  Gl_puta(rec, hvac_ct_nvostatus, BPINDEX, node);
}

void Init_CTECH() { Ctech_init_step(5); }
void Upload_CTECH() { Ctech_init_step(1); }

// The cooling (element 2), heat-recovery (4) and heating (5) setpoints keep their order: an entry
// that would cross a neighbour either is refused or pushes the neighbour along, by which stages
// the unit has.
void Ctech_setpoint_limiting() {
  const int p = global_v_fld->p, o = global_v_fld->o;
  const float e = Unit_cnvrt_in(float(Value()), DT_F2DEGF);
  auto get = [&](int i) { return Db_getfval(p, LDIMLIST, cur_dim, i); };
  auto put = [&](int i, float v) { Gl_putfval(v, p, LDIMLIST, cur_dim, i); };
  const float C = get(2), R_ = get(4), H = get(5);
  const bool hr = Eval_cond_code(COND_HR_STAGES), heat = Eval_cond_code(COND_HEAT_STAGES),
             cool = Eval_cond_code(COND_COOL_STAGES);
  if (o == 2 && e >= -38) {
    if (hr && heat) {
      if (e >= R_ + 1 && e >= H + 2) put(2, e);
    } else if (hr) {
      if (e >= R_ + 1) put(2, e);
    } else if (heat) {
      if (e >= H + 2) {
        put(2, e);
        if (e < R_ + 1) put(4, e - 1);
      }
    } else {
      put(2, e);
      if (e < R_ + 1) put(4, e - 1);
      if (e < H + 2) put(5, e - 2);
    }
  } else if (o == 4 && e >= -39 && e <= 149) {
    if (cool && heat) {
      if (e <= C - 1 && e >= H + 1) put(4, e);
    } else if (cool) {
      if (e <= C - 1) {
        put(4, e);
        if (e < H + 1) put(5, e - 1);
      }
    } else if (heat) {
      if (e >= H + 1) {
        put(4, e);
        if (e > C - 1) put(2, e + 1);
      }
    } else {
      put(4, e);
      if (e > C - 1) put(2, e + 1);
      if (e < H + 1) put(5, e - 1);
    }
  } else if (o == 5 && e <= 148) {
    if (cool && hr) {
      if (e <= R_ - 1 && e <= C - 2) put(5, e);
    } else if (hr) {
      if (e <= R_ - 1) put(5, e);
    } else if (cool) {
      if (e <= C - 2) {
        put(5, e);
        if (e > R_ - 1) put(4, e + 1);
      }
    } else {
      put(5, e);
      if (e > C - 2) put(2, e + 2);
      if (e > R_ - 1) put(4, e + 1);
    }
  }
}

int32_t At_context(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
void Ctech_channel_assign_limit() {
  if (At_context(hvac_cntl_mthd) != 5 && Ivalue() > 5) return;
  Run_put_code(PUT_MMI_FLD);
}
void Ctech_input_assign_limit() {
  if (At_context(hvac_cntl_mthd) != 5 && Ivalue() > 6) return;
  Run_put_code(PUT_MMI_FLD);
}
void Ctech_no_gas_valve() {
  if (At_context(hvac_ct_gas_valve_enable)) return;
  Run_put_code(SAVE_AND_FORCE);
}
void Ctech_no_var_fan() {
  if (At_context(hvac_ct_air_flow_control) == 1) return;
  Run_put_code(SAVE_AND_FORCE);
}

void Send_carrier_msg() {
  int o = global_v_fld->o;
  if (o != 1 && o != 2) return;
  Send_carrier_msg_to_node(uint8_t(o == 1 ? 2 : 3), 0);
  Show_message_phrase(2687);
}

uint8_t Vq2_cold_reset_key(int key) {
  if (key == '1') {
    Send_vq2_service_msg(2, Db_getval(list_dim1));
    Raise_refresh(4);
  } else if (key != '2') {
    return 0;
  }
  erase_messagebox = 1;
  return 1;
}
void Request_VQ2_Cold_Reset() { Message_box(-1, Vq2_cold_reset_key, Get_phrase(4206), ""); }
void Request_VQ2_Warm_Reset() { Send_vq2_service_msg(1, Db_getval(list_dim1)); }

// ---- Automatic and manual states of outputs -----------------------------------------------------------------
void Analog_auto_man(int holder) {
  Bdpt bp;
  if (Db_get_bdpt(&bp, holder, DIMLIST, cur_dim) == AOK && bp.kind != 255 && bp.bpidx)
    Gl_putval(Ivalue() == 1 ? 2 : 0, anlg_override_status, BPINDEX, int(bp.bpidx));
  Run_put_code(PUT_MMI_FLD);
}
void Set_eepr_auto_man_state() { Analog_auto_man(rfct_temp_cntl_vo); }
void Set_WCC_VO_auto_man_state() { Analog_auto_man(rfcd_wcc_temp_valve); }
void Set_damper_auto_man_state() { Analog_auto_man(hvdm_outside_damper_vo); }

// The gas valve's relay follows its modulating output: manual together, on while the output's
// manual value is above 0.
void Set_gas_valve_auto_man_state() {
  Bdpt d, a;
  int dp = Db_get_bdpt(&d, hvht_gas_valve, DIMLIST, cur_dim) == AOK && d.kind != 255 ? d.bpidx : 0;
  int ap = Db_get_bdpt(&a, hvht_gas_valve_vo, DIMLIST, cur_dim) == AOK && a.kind != 255 ? a.bpidx : 0;
  bool manual = Ivalue() == 1;
  if (ap) Gl_putval(manual ? 2 : 0, anlg_override_status, BPINDEX, ap);
  if (dp) Gl_putval(manual ? 2 : 0, digi_override_status, BPINDEX, dp);
  if (manual && dp) Gl_putval(ap && Db_getval(anlg_override_value, BPINDEX, ap) ? 1 : 0, digi_current_value, BPINDEX, dp);
  Run_put_code(PUT_MMI_FLD);
}

void Clear_WCC_pump_switch() { Refr_wcc_pump_reset(cur_dim[DK_RK]); }

// A stepper output takes only the stepper range; other outputs every range but that one.
void Put_VO_range_fld() {
  bool stepper = Eval_cond_code(COND_VO_STEPPER);
  if ((Ivalue() == VTYPE_STEPPER) != stepper) return Raise_refresh(4);
  Run_put_code(PUT_BP_FLD);
}

// ---- Values in the units of another point ----------------------------------------------------------------
// The value in the stored unit of unit kind t (1, 2 pressure; 3, 4 temperature; 20, 25 light).
double To_base_unit(double v, int t) {
  if (t == 1 || t == 2) return Unit_cnvrt_in_f(v, DT_F2PSI);
  if (t == 3 || t == 4) return Unit_cnvrt_in_f(v, DT_F2DEGF);
  if (t == 20 || t == 25) return Unit_cnvrt_in_f(v, DT_F2FC);
  return v;
}
int Page_line() {
  int o = global_v_fld->o;
  return o ? Get_page_index() * flds_per_page + o : 0;
}

void Put_float_based_on_units_index() {
  int e = Page_line();
  int t = Db_getval(global_v_fld->b, LDIMLIST, cur_dim, e);
  double v = Value();
  if (t == 6) v = R().value.integer / 10.0;
  bool stored_units = Db_getval(syst_mmiunits_pres) == 1 &&
                      (Db_getval(syst_mmiunits_temp) == 3 || Db_getval(syst_mmiunits_lite) == 5);
  if (!stored_units) v = To_base_unit(v, t);
  Gl_putfval(v, global_v_fld->p, LDIMLIST, cur_dim, e);
}

void Put_float_based_on_refnum() {
  int e = Page_line();
  if (!e) e = 1;
  if (Db_getval(list_arg1, 1) < e) return;
  int target = Db_getval(list_arg1, e + 1);
  int r = Db_getval(global_v_fld->b, target);
  if (r == 0 || r < -96 || r > 0xFF) return;
  double v = Value();
  if (!(Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3)) {
    int f;
    if (r < 0) {
      int units = Db_getval(cal_formula_units, -r);
      f = units == 0 || units == 2 ? 0 : units - 4;
    } else {
      int vtype = 0;
      f = Db_get_units(&vtype, anlg_current_value, BPINDEX, r) & 0xFF;
    }
    if (f == 1 || f == 2) v = Unit_cnvrt_in_f(v, DT_F2PSI);
    else if (f == 3 || f == 4) v = Unit_cnvrt_in_f(v, DT_F2DEGF);
  }
  Gl_putfval(v, global_v_fld->p, target);
}

// ---- Node commands from a controller list ---------------------------------------------------------------------
// The line's row of the node list becomes the selected evaporator before a node command starts.
void Select_row() {
  int n = global_v_fld->o + (page_num - 1) * flds_per_page - 1;
  if (n >= 0 && n < EVAP_LIST_ROWS) current_evaporator = uint8_t(n);
}
void Init_node_of_row(int node_type) {
  Select_row();
  Node_init_step(node_type, 0);
}
void Init_smart_case() { Init_node_of_row(4); }
void Init_smart_tqc() { Init_node_of_row(10); }
void Init_VADE() { Init_node_of_row(11); }
void Init_DCU() { Init_node_of_row(13); }
void Wink_tqc_case() {
  Select_row();
  Send_wink_case();
}
void Locate_VADE() {}
constexpr unsigned CODE_SET_MANUAL_DEFROST = 6825;
// A controller reports "3" for the manual defrost it runs; the command for it is 4.
void Put_161_defrost_status() {
  if (R().flags >> 8 != 2 && R().value.integer == 3) R().value.integer = 4;
  Run_put_code(CODE_SET_MANUAL_DEFROST);
}

// ---- Configuration menus of a site without the object ---------------------------------------------------------
void Link_when_none(int count_pnum, unsigned screen) {
  if (Db_getval(count_pnum) != 0) return;
  global_v_fld->link = uint16_t(screen);
  pending_screen_moi = uint16_t(screen);
}
void Check_4_no_hvac() { Link_when_none(hvac_num_of_ahu, 7336); }
void Check_4_no_lighting() { Link_when_none(lite_num_of_zones, 7499); }

// ---- Pack and drive configuration --------------------------------------------------------------------------
void Select_refrig_inverter() { Run_put_code(SAVE_AND_FORCE); }
void Select_hvac_inverter() { Run_put_code(SAVE_AND_FORCE); }
// The case-controller detail pages replace each other instead of stacking; their values are read
// again at once.
void Dont_put_on_stack() {
  put_screen_on_stack = 0;
  unsigned code = Screen_code_of(current_screen.screen);
  if (code == 7167 || code == 7169 || code == 7171) update_vq2_now = 1;
}
void Set_rscn_show_node_idx() { Gl_putval(Field_position(global_v_fld), smgt_tqc_show_idx); }
// A pack's name is its controller's first description when the pack has one, else the oil-type text.
void Put_pack_name_rk() {
  int sg = cur_dim[DK_SG];
  if (Db_getval(refr_pack_enable, sg)) {
    int node = Db_getval(rfgn_pack, sg);
    if (node >= 1 && node <= DEV_NODES) Gl_puts(R().text, octl_description, BPINDEX, node, 1);
    return;
  }
  Gl_puts(R().text, refr_oil_type, sg);
}
void Put_drive_name_rk() {
  Bdpt bp;
  if (Db_get_bdpt(&bp, rfgn_drive, DIMLIST, cur_dim) == AOK && bp.kind != 255 && bp.bpidx)
    Gl_puts(R().text, octl_name, BPINDEX, int(bp.bpidx));
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6876, Select_refrig_inverter),  MMI_ROW(6877, Select_hvac_inverter),
    MMI_ROW(6882, Dont_put_on_stack),       MMI_ROW(6892, Set_rscn_show_node_idx),
    MMI_ROW(6894, Put_pack_name_rk),        MMI_ROW(6895, Put_drive_name_rk),
    MMI_ROW(6586, Init_smart_case),         MMI_ROW(6587, Init_smart_tqc),
    MMI_ROW(6588, Init_VADE),               MMI_ROW(6589, Init_DCU),
    MMI_ROW(6590, Wink_tqc_case),           MMI_ROW(6692, Locate_VADE),
    MMI_ROW(6628, Put_161_defrost_status),  MMI_ROW(6615, Check_4_no_hvac),
    MMI_ROW(6616, Check_4_no_lighting),
    Code_row(6763, Nothing, "Put_VADE_Channel_Num"), Code_row(6764, Nothing, "Put_VADE_Channel_Type"),
    Code_row(6765, Nothing, "Put_VADE_service"), Code_row(6793, Nothing, "Set_vade_ash_duty_cycle"),
    Code_row(6841, Nothing, "View_remote_vq740"),
    MMI_ROW(6766, Put_DCU_service),         MMI_ROW(6767, Put_DCU_Channel_Num),
    MMI_ROW(6768, Put_DCU_Channel_Type),    MMI_ROW(6769, Put_DCU_Channel_Offset),
    MMI_ROW(6791, Set_light_panel_name),    MMI_ROW(6792, Set_light_panel_override),
    MMI_ROW(6835, Set_list_mmi_bp_dim),     MMI_ROW(6836, Save_anlg_step_parms),
    MMI_ROW(6837, Save_anlg_AO_predef_parms), MMI_ROW(6838, Put_VO_bp_fld),
    MMI_ROW(6826, Put_analog_val),          MMI_ROW(6827, Put_analog_man),
    MMI_ROW(6770, Wink_VADE_case),          MMI_ROW(6781, Put_CTECH_output_override),
    MMI_ROW(6782, Init_CTECH),              MMI_ROW(6784, Upload_CTECH),
    MMI_ROW(6785, Ctech_setpoint_limiting), MMI_ROW(6786, Ctech_channel_assign_limit),
    MMI_ROW(6787, Ctech_input_assign_limit), MMI_ROW(6788, Ctech_no_gas_valve),
    MMI_ROW(6789, Ctech_no_var_fan),        MMI_ROW(6783, Send_carrier_msg),
    MMI_ROW(6822, Request_VQ2_Cold_Reset),  MMI_ROW(6823, Request_VQ2_Warm_Reset),
    MMI_ROW(6828, Set_eepr_auto_man_state), MMI_ROW(6829, Set_WCC_VO_auto_man_state),
    MMI_ROW(6831, Set_damper_auto_man_state), MMI_ROW(6830, Set_gas_valve_auto_man_state),
    MMI_ROW(6832, Clear_WCC_pump_switch),   MMI_ROW(6834, Put_VO_range_fld),
    MMI_ROW(6839, Put_float_based_on_units_index), MMI_ROW(6840, Put_float_based_on_refnum),
};

}  // namespace

const Mmi_code_rows Puf_net_rows = {rows, sizeof rows / sizeof rows[0]};
