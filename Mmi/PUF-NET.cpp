// Put functions of the networked-controller service screens (door-controller overrides and sensor
// channels, lighting-panel names and breaker overrides) and of the analog-point screens (manual
// values and states, step and predefined-output parameters).
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "history/HISTORY.h"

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

constexpr Mmi_code_row rows[] = {
    Code_row(6763, Nothing, "Put_VADE_Channel_Num"), Code_row(6764, Nothing, "Put_VADE_Channel_Type"),
    Code_row(6765, Nothing, "Put_VADE_service"), Code_row(6793, Nothing, "Set_vade_ash_duty_cycle"),
    Code_row(6841, Nothing, "View_remote_vq740"),
    MMI_ROW(6766, Put_DCU_service),         MMI_ROW(6767, Put_DCU_Channel_Num),
    MMI_ROW(6768, Put_DCU_Channel_Type),    MMI_ROW(6769, Put_DCU_Channel_Offset),
    MMI_ROW(6791, Set_light_panel_name),    MMI_ROW(6792, Set_light_panel_override),
    MMI_ROW(6835, Set_list_mmi_bp_dim),     MMI_ROW(6836, Save_anlg_step_parms),
    MMI_ROW(6837, Save_anlg_AO_predef_parms), MMI_ROW(6838, Put_VO_bp_fld),
    MMI_ROW(6826, Put_analog_val),          MMI_ROW(6827, Put_analog_man),
};

}  // namespace

const Mmi_code_rows Puf_net_rows = {rows, sizeof rows / sizeof rows[0]};
