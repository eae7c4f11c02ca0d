// Put functions of the networked-controller service screens (door-controller overrides and sensor
// channels, CTECH output overrides, setpoints and downloads, Carrier messages, I/O module resets,
// lighting-panel names and breaker overrides) and of the analog-point screens (manual values and
// states, output ranges, step and predefined-output parameters, values in another point's units).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Database/AUDIT.h"
#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

// The name of the board point the holder parameter names at the given indexes (a 0: at cur_dim).
void Node_name_of(char* out, int holder, int a = 0, int b = 0) {
  Bdpt bp{};
  const int rc = a == 0 ? Db_get_bdpt(&bp, holder, DIMLIST, cur_dim)
                         : Db_call_at(holder, a, b, 0, [&](auto... w) { return Db_get_bdpt(&bp, holder, w...); });
  // Kind 255 or a zero point index means that the holder names no point here. The buffer is then
  // left untouched, so a caller must hand in an empty string, as Show_service_pin_box does, or it
  // will show whatever was there before.
  if (rc != AOK || bp.kind == 255 || !bp.bpidx) return;
  Db_gets(out, octl_name, BPINDEX, int(bp.bpidx));
}

// A drive node's name by its number: compressor drives up to 24 (two a suction group), condenser
// drives 25..36, HVAC fan drives above.
void Drive_name(char* out, int n) {
  // A number below 1 is no drive. Returning here leaves the caller's empty name and keeps a zero
  // or negative index out of the lookups.
  if (n < 1) return;
  if (n <= 24) Node_name_of(out, rfcp_kwd_comp, n / 2 + 1, n % 2 + 1);
  else if (n <= 36) Node_name_of(out, rfcd_kwd_cond, n - 24);
  else Node_name_of(out, hvfn_inv_kwd, n - 36);
}

}  // namespace

// Sends a node the request given by fc and then tells the user where to press. The request is
// armed first, the message is built from the armed request, and the name for the box is looked up
// after sending, so a node without a name still gets its message.
void Show_service_pin_box(int node, int fc, int node_type, int flag) {
  // The destination has this controller's address in the high byte and the node in the low byte:
  // address 5 and node 20 give 0x0514. The mask keeps a larger node number from spilling into the
  // address half.
  const uint16_t dest = uint16_t(this_74_addr << 8 | (node & 0xFF));
  // Arming comes before the message is filled because the function code, source and sequence
  // number below are read back from Node_request. Filling the message first would send the values
  // of an earlier request.
  Arm_node_request(uint16_t(fc), dest, MPH_Operation_Failed_Time_out, MPH_Operation_Failed_Input_denied, 35, 3);
  Task_msg* msg = Wait_for_buffer(0);
  Fill_task_msg(msg, Node_request.fc, Node_request.source, dest, 0, Node_request.seq, 2, 0, nullptr, 0);
  Route_task_msg(msg);

  char name[DB_MAX_ELEM_SIZE + 1] = "";
  if (node_type == 8) {
    Drive_name(name, node);
  } else if (node_type == 12 || node_type == 15 || (node_type == 16 && flag == 1)) {
    // For these types the box shows the unit's own name from the context, not the name stored with
    // the node.
    Db_gets(name, hvac_unit_name, DIMLIST, cur_dim);
  } else if (node_type == 16) {
    // Type 16 arrives here with a flag other than 1. With flag 1, which Show_pin_msg_hvac_gn
    // passes, the branch above has already taken the HVAC unit's name.
    Node_name_of(name, rfgn_addr);
  } else if (node_type >= 0 && node_type < OCTL_NODE_TYPES && Octl_node_descs[node_type].address_param) {
    Node_name_of(name, Octl_node_descs[node_type].address_param);
  }
  char text[256] = "";
  Format_phrase(text, int(sizeof text), MPH_Press_the_service_pin_located, Mmi_display_language, static_cast<const char*>(name));
  Message_box(-1, Msgbox_close_key, text, "");
}

namespace {


using mmi_valreg::R;
double Typed_number() { return Mmi_number(R()); }
int32_t Ivalue() { return Mmi_whole(R()); }
int Paged_list_line() { return (page_num - 1) * flds_per_page + global_v_fld->o; }

// Stands in the table at the end for codes that are known by name but have no effect.
void Nothing() {}

// ---- Door controller service -----------------------------------------------------------------------------
// An output mode of the service record: 1 on, 2 off, anything else automatic.
uint8_t Mode_code(int v) { return v == 1 ? 0xE4 : v == 2 ? 0x80 : 0x00; }
// The top bit marks a non-zero percentage: 50 (0x32) becomes 0xB2, while 0 stays 0x00. The caller
// must keep v within 0..100, since a larger value would run into the marker bit.
uint8_t Percent_byte(int v) { return uint8_t(v | (v ? 0x80 : 0)); }

// Changes one setting in the service record of the selected evaporator's door controller. The
// field number picks the bytes to change; the rest of the record is read first and written back as
// it was.
void Put_DCU_service() {
  if (current_evaporator >= EVAP_LIST_ROWS) return;
  const Evap_list_entry& e = Evap_list[current_evaporator];
  Bdpt bp;
  if (Db_get_bdpt(&bp, rfdc_addr, e.sg, e.ct, e.evap) != AOK || bp.kind == 255 || !bp.bpidx) return;
  int o = global_v_fld->o, v = Ivalue();
  // dcu_ovrds remembers the last value typed for each setting, and typing the same value again
  // sends nothing. The range test on o must come first because it guards the array index.
  if (o < 0 || o >= 32 || dcu_ovrds[o] == uint16_t(v)) return;
  dcu_ovrds[o] = uint16_t(v);
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  // Gl_puta below writes the record as one piece, so the present content has to be loaded first.
  // Otherwise a change to one setting would clear its neighbours.
  Db_geta(rec, octl_dc_status_out, BPINDEX, int(bp.bpidx));
  bool ok = true;
  switch (o) {
    // Three percentages share one check and go to bytes 8, 9 and 12. Outside 0..100 the record is
    // not written and only a refresh follows.
    case 0: case 1: case 5:
      ok = v >= 0 && v <= 100;
      if (ok) rec[o == 0 ? 8 : o == 1 ? 9 : 12] = Percent_byte(v);
      break;
    case 2: rec[13] = Mode_code(v); break;
    case 3: rec[10] = Mode_code(v); break;
    case 4: rec[11] = Mode_code(v); break;
    case 6:
      ok = v >= 0 && v <= 999;
      // The number is split with its low byte first: 300 is 0x012C, so byte 2 gets 0x2C and byte 3
      // gets 0x01.
      if (ok) rec[2] = uint8_t(v & 0xFF), rec[3] = uint8_t(v >> 8);
      break;
    // The choice becomes a single set bit, so 3 is stored as 0x08. A number outside 0..7 clears
    // the byte, which leaves no choice set.
    case 7: rec[7] = v >= 0 && v < 8 ? uint8_t(1u << v) : 0; break;
    default: return;
  }
  if (!ok) return Raise_refresh(4);
  // The send word asks the node link to pass the record on.
  rec[0] = 1, rec[1] = 0;
  Gl_puta(rec, octl_dc_status_out, BPINDEX, int(bp.bpidx));
}

// A slot is one of the 18 sensor rows of the circuit in the context, and 0 means that the row has
// no channel.
int Sensor_channel(int slot) { return Db_getval(rfdc_sensor_channel, LDIMLIST, cur_dim, slot); }
void Set_channel(int slot, int v) { Gl_putval(v, rfdc_sensor_channel, LDIMLIST, cur_dim, slot); }
// The type belongs to the channel and not to the row. Rows that share a channel therefore share
// its type, which is why the channel number entry below counts users before it changes one.
void Set_sensor_type(int channel, int type) { Gl_putval(type, rfdc_sensor_type, cur_dim[DK_SG], cur_dim[DK_CT], channel); }

// Gives a sensor row its input channel. Rows 1 to 16 may share a channel with one another, but not
// with row 17 or 18, which want a channel of their own. Afterwards the type of the channel that
// the row gave up may be cleared.
void Put_DCU_Channel_Num() {
  int o = global_v_fld->o, v = Ivalue();
  if (o < 1 || o > 18) return;
  // The old channel is read before anything is written, because the release step at the end still
  // needs it.
  int old = Sensor_channel(o), dupes = 0;
  if (v == 0) {
    Set_channel(o, 0);
  } else if (o <= 16) {
    if (Sensor_channel(17) == v || Sensor_channel(18) == v) {
      // Besides refusing the entry, this count carries over to the release step below. There it
      // keeps the type of the row's present channel from being cleared, since the row has not
      // moved.
      dupes = 1;
      Raise_refresh(4);
    } else {
      Set_channel(o, v);
    }
  } else {
    // A count above zero means that an earlier row already uses the channel. For row 18 the loop
    // includes row 17, so 18 cannot take the channel that 17 holds.
    for (int s = 1; s < o; ++s) dupes += Sensor_channel(s) == v;
    if (dupes == 0) {
      Set_channel(o, v);
      // Rows 17 and 18 fix the type of their channel at 2. Put_DCU_Channel_Type holds to the same
      // rule when someone edits the type.
      Set_sensor_type(v, 2);
      Raise_refresh(4);
    }
  }
  // The row had no channel before, so there is nothing to release.
  if (old == 0) return;
  for (int s = 1; s <= (o - 1 < 16 ? o - 1 : 16); ++s) dupes += Sensor_channel(s) == old;
  if (dupes == 0) {
    Set_sensor_type(old, 0);
    Raise_refresh(4);
  }
}

// Stores the type under the row's channel, so a row without a channel has nowhere to keep it.
void Put_DCU_Channel_Type() {
  int o = global_v_fld->o;
  int c = Sensor_channel(o);
  if (c == 0) {
    // The entry is put back to 0 so that the field does not go on showing a type that was not
    // stored.
    Mmi_set_whole(R(), 0);
  } else {
    // On rows 17 and 18 the typed value is ignored and 2 is written, in line with what
    // Put_DCU_Channel_Num sets.
    Set_sensor_type(c, o == 17 || o == 18 ? 2 : Ivalue());
  }
  Raise_refresh(4);
}

// The offset is held by channel, like the type. A row that moves to another channel takes on that
// channel's offset, and a row with channel 0 is ignored.
void Put_DCU_Channel_Offset() {
  int c = Db_getval(rfdc_sensor_channel, cur_dim[DK_SG], cur_dim[DK_CT], int(global_v_fld->o));
  if (!c) return;
  Put_display_float(Typed_number(), rfdc_channel_offset, cur_dim[DK_SG], cur_dim[DK_CT], c);
  Raise_refresh(4);
}

// ---- Lighting panels ------------------------------------------------------------------------------------
void Set_light_panel_name() {
  int o = global_v_fld->o;
  // Element 1 of list_mmi_bp is the entry count, so line o of the list is element o + 1.
  Gl_puts(R().text, octl_name, BPINDEX, Db_getval(list_mmi_bp, o + 1));
}

// Writes the override typed for a line of the panel. The first element of list_arg2 tells which
// kind of panel is shown, and the two kinds keep their overrides in different parameters with
// different leading indexes.
void Set_light_panel_override() {
  int n = Paged_list_line();
  int v = Ivalue();
  if (Db_getval(list_arg2, 1) == 7) {
    Gl_putval(v, lite_powerlink_ovr, cur_dim[DK_LP], n);
    // For panels of kind 7 the panel and the line just changed are also noted, in elements 1 and
    // 2. They are written after the override itself.
    Gl_putval(cur_dim[DK_LP], lite_powerlink_retry_counter, 1);
    Gl_putval(n, lite_powerlink_retry_counter, 2);
  } else {
    Gl_putval(v, lite_cutler_ovr, cur_dim[DK_CH], n);
  }
}

// ---- Analog points ---------------------------------------------------------------------------------------
int Point_of_line() { return Db_getval(list_mmi_bp, Db_getval(list_dim1) + 1); }

// Remembers which line of the point list was chosen. Point_of_line reads list_dim1 later, so this
// has to run before the step and predefined-output functions below can find their point.
void Set_list_mmi_bp_dim() {
  // Without paging the field's own number is the line; with paging it is the position counted over
  // the pages.
  int n = flds_per_page ? Field_position(global_v_fld) : global_v_fld->o;
  Gl_putval(n, list_dim1);
  AoPredefParmChngd = 0;
}
// The field names the parameter and the remembered list line names the point, so one function
// serves the different step fields.
void Save_anlg_step_parms() { Gl_putval(Ivalue(), global_v_fld->p, BPINDEX, Point_of_line()); }
// Works on screens of groups 1 and 11 and ignores the entry elsewhere. A missing screen record
// counts as group 0 and is ignored too.
void Save_anlg_AO_predef_parms() {
  const Screen_record* r = current_screen.screen;
  int group = r ? r->group : 0;
  if (group != 1 && group != 11) return;
  int point = Point_of_line();
  int32_t v = Ivalue();
  if (global_v_fld->p == anlg_ao_predef_value) {
    // Types below 3 take no predefined value, so the entry is dropped for them. For the others the
    // value is kept in tenths: 45 is stored as 450.
    if (Db_getval(anlg_ao_predef_type, BPINDEX, point) < 3) return;
    v *= 10;
  }
  Gl_putval(v, global_v_fld->p, BPINDEX, point);
  Raise_refresh(4);
}
void Put_VO_bp_fld() {
  Run_put_function(PUF_Put_bp_fld);
  Raise_refresh(4);
}

// The manual state of the point of the line: 2 (manual) for a non-zero value, the readings cleared.
void Manual_state(int point, int v) {
  // Both ways of finding a point return 0 when there is none, and this test lets Put_analog_man
  // pass their result on unchecked.
  if (!point) return;
  Gl_putval(v ? 2 : 0, anlg_override_status, BPINDEX, point);
  if (v) {
    Gl_putval(0, anlg_raw_value, BPINDEX, point);
    Gl_putval(0, anlg_count, BPINDEX, point);
  }
}
// Line j is 1-based while bdpt_list starts at 0. An entry marked as context is resolved at
// local_dim, the others at the three indexes stored in the entry. The result is 0 for a line
// outside the list or a holder without a point.
int Selected_sensor_point(int j) {
  if (j < 1 || j > bdpt_list_len) return 0;
  const Selection_entry& s = bdpt_list[j - 1];
  Bdpt bp;
  int rc = s.context ? Db_get_bdpt(&bp, s.pnum, DIMLIST, local_dim) : Db_get_bdpt(&bp, s.pnum, s.i1, s.i2, s.i3);
  return rc == AOK && bp.kind != 255 ? bp.bpidx : 0;
}

// Switches the point on a list line between automatic and manual. The field's b tells where the
// line is looked up: 1 means list_bpindex, anything else the selection list.
void Put_analog_man() {
  int j = Paged_list_line();
  int v = Ivalue();
  int m = Mmi_whole(Mmi_edit_register);
  // The lock is tried only in system state 1, and the enable flag is written only once the lock is
  // held. The unlock stands inside the same branch, so it is not reached when the lock was not
  // obtained.
  if (Get_lshd_syst_state() == 1 && Bool_lock()) {
    if (m == 1 || m == 2) Gl_putval(1, anlg_override_enable_in_lshd, BPINDEX, Db_getval(list_bpindex, j));
    Bool_unlock();
  }
  Manual_state(global_v_fld->b == 1 ? Db_getval(list_bpindex, j) : Selected_sensor_point(j), v);
  // A non-zero state needs a value to go with it, so the user is asked for one. Going back to
  // automatic asks for nothing.
  if (v) Show_message_phrase_centred(FPH_Enter_manual_value);
  Raise_refresh(4);
}

// Stores the manual value typed for a list line, finding the point in the same two ways as
// Put_analog_man. The value is scaled first where the point calls for it and then handed to
// Put_display_float.
void Put_analog_val() {
  int j = Paged_list_line();
  int p = global_v_fld->p;
  double v = Typed_number();
  int vtype = 0;
  if (global_v_fld->b == 1) {
    int point = Db_getval(list_bpindex, j);
    // For unit kind 6 with value type 64 the typed number is ten times the stored one, so 450 is
    // passed on as 45. The low byte of the units result is the unit kind, hence the mask.
    if ((Db_get_units(&vtype, p, BPINDEX, point) & 0xFF) == 6 && Db_getval(anlg_value_type, BPINDEX, point) == 64) v /= 10;
    Put_display_float(v, p, BPINDEX, point);
    return;
  }
  if (j < 1 || j > bdpt_list_len) return;
  const Selection_entry& s = bdpt_list[j - 1];
  // The unit is taken from the point's current value, although the write below goes to the field's
  // own parameter p.
  int unit = s.context ? Db_get_units(&vtype, anlg_current_value, s.pnum, DIMLIST, local_dim)
                       : Db_get_units(&vtype, anlg_current_value, s.pnum, s.i1, s.i2, s.i3);
  // Here the holder parameter tells the CO2 points apart, so the value type is not looked up. The
  // scaling by ten is the same as above.
  if ((unit & 0xFF) == 6 && (s.pnum == hvdm_inside_co2 || s.pnum == hvdm_outside_co2)) v /= 10;
  if (s.context) Put_display_float(v, p, s.pnum, LDIMLIST, local_dim, 0);
  else Put_display_float(v, p, s.pnum, int(s.i1), int(s.i2), int(s.i3));
}

// ---- CTECH, Carrier and I/O module service ------------------------------------------------------------
constexpr int NVO_ACTIVE = 9, NVO_ON = 12, NVO_LOCKED = 15;  // first bytes of the three output bit sets
constexpr int VTYPE_STEPPER = 94;

void Wink_VADE_case() { Send_wink_other_case(); }

// The node (point index) of the context's unit that a unit parameter names; 0 without a number.
int Holder_unit_node(int pnum) {
  Bdpt bp;
  // This asks for a point number as well as a point. A holder whose number is 0 counts as having
  // no node, though what is returned is the index.
  if (Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim) != AOK || bp.kind == 255 || !bp.num) return 0;
  return bp.bpidx;
}

// The input channel that configuration row o of the rooftop controller sets up (0 none).
int Ctech_config_channel(int o) {
  // The preset 0 means no channel, and it is also what the caller gets if the read leaves the
  // variable alone.
  int32_t c = 0;
  Db_geti(&c, hvac_ct_chan_for_cfg_type, LDIMLIST, cur_dim, o);
  return c;
}
// Rows 15 to 19 are digital inputs: their channel type can only be 3.
void Put_CTECH_channel_type() {
  const int o = global_v_fld->o;
  const int c = Ctech_config_channel(o);
  // The row sets up no channel, so there is no element to write.
  if (!c) return;
  if (o >= 15 && o <= 19 && Ivalue() != 3) return;
  Gl_putval(Ivalue(), hvac_ct_channel_type, int(cur_dim[DK_AH]), c);
  Raise_refresh(4);
}
// Humidity rows (13, 14) of a relative-humidity sensor take a plain number; others a temperature
// difference in the display's unit, kept in tenths of a degree F as the offset field shows it.
void Put_CTECH_channel_offset() {
  const int o = global_v_fld->o;
  const int c = Ctech_config_channel(o);
  if (!c) return;
  if ((o == 13 || o == 14) && Eval_cond_code(VIF_Ctech_rh_humidity_snsr_type)) {
    Gl_putval(Ivalue(), hvac_ct_chan_offsets, int(cur_dim[DK_AH]), c);
  } else {
    const double shown = Mmi_number(R());
    // The typed difference is converted as a difference and not as a temperature, so no 32-degree
    // shift comes in. A difference of 2.5 degrees F is stored as 25, and rounding keeps a value
    // such as 24.999 from being cut to 24.
    const double tenths = std::round(Unit_cnvrt_in_f(shown, DT_F2DEGFD) * 10.0);
    // The tenths must fit a signed 16-bit number. A larger difference is dropped, and the refresh
    // below brings the field up to date.
    if (tenths >= -32768 && tenths <= 32767) Gl_putval(int32_t(tenths), hvac_ct_chan_offsets, int(cur_dim[DK_AH]), c);
  }
  Raise_refresh(4);
}
// Forces one of 24 outputs on (1) or off (2) or ends the override, by editing bits in the node's
// status record. A locked output, or choice 3, leaves the record unwritten.
void Put_CTECH_output_override() {
  Copy_text(R().text, "*", 1);
  int node = Holder_unit_node(hvac_ct_addr);
  if (!node) return;
  int k = global_v_fld->o - 1, v = Ivalue();
  if (k < 0 || k >= 24) return;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  Db_geta(rec, hvac_ct_nvostatus, BPINDEX, node);
  // Each of the three bit sets is 3 bytes long with 8 outputs a byte. Output 11 has k = 10, which
  // is byte 1 and bit 0x04; switching it on sets that bit in record bytes 10 and 13.
  const int byte = k / 8;
  const uint8_t bit = uint8_t(1u << (k % 8));
  // The lock test needs the record just read, so it cannot move above Db_geta.
  if ((rec[NVO_LOCKED + byte] & bit) || v == 3) return;
  // Changes one bit and leaves the other seven outputs of the byte as they are. Off is stored as
  // active without on, and automatic clears both bits.
  auto set = [&](int first, bool on) { rec[first + byte] = on ? rec[first + byte] | bit : rec[first + byte] & ~bit; };
  set(NVO_ACTIVE, v == 1 || v == 2);
  set(NVO_ON, v == 1);
  Gl_puta(rec, hvac_ct_nvostatus, BPINDEX, node);
}

// Starting and uploading use the same step function and differ only in the step they begin with, 5
// here and 1 below.
void Init_CTECH() { Ctech_init_step(5); }
void Upload_CTECH() { Ctech_init_step(1); }

// The cooling (element 2), heat-recovery (4) and heating (5) setpoints keep their order: an entry
// that would cross a neighbour either is refused or pushes the neighbour along, by which stages
// the unit has.
void Ctech_setpoint_limiting() {
  const int p = global_v_fld->p, o = global_v_fld->o;
  // The entry is converted to degrees F first because the stored setpoints and the limits below
  // are in that unit.
  const float e = Unit_cnvrt_in(float(Typed_number()), DT_F2DEGF);
  auto get = [&](int i) { return Db_getfval(p, LDIMLIST, cur_dim, i); };
  auto put = [&](int i, float v) { Gl_putfval(v, p, LDIMLIST, cur_dim, i); };
  // The three setpoints are read once, before any write. The tests below therefore compare with
  // the old neighbours, even after one of them has been moved.
  const float C = get(2), R_ = get(4), H = get(5);
  const bool hr = Eval_cond_code(VIF_Number_of_hr_stages_not_zero),
             heat = Eval_cond_code(VIF_Number_of_heating_stages_not_zero),
             cool = Eval_cond_code(VIF_Number_of_cooling_stages_not_zero);
  // The lowest cooling setpoint, -38, leaves room for the neighbours that may be pushed below it:
  // heat recovery to -39 and heating to -40.
  if (o == 2 && e >= -38) {
    if (hr && heat) {
      // Both neighbours are in use, so neither may be moved and a crossing entry is ignored. With
      // heat recovery at 70 and heating at 68, cooling of 71 is stored and 70 is refused.
      if (e >= R_ + 1 && e >= H + 2) put(2, e);
    } else if (hr) {
      if (e >= R_ + 1) put(2, e);
    } else if (heat) {
      if (e >= H + 2) {
        put(2, e);
        // Without heat-recovery stages that setpoint is free to move and follows one degree below.
        // With heating at 68 and heat recovery at 72, cooling of 71 is stored and heat recovery
        // becomes 70.
        if (e < R_ + 1) put(4, e - 1);
      }
    } else {
      put(2, e);
      // Neither neighbour has stages, so the entry is taken as typed and both are pushed down
      // where they would be too close, to e - 1 and e - 2.
      if (e < R_ + 1) put(4, e - 1);
      if (e < H + 2) put(5, e - 2);
    }
  } else if (o == 4 && e >= -39 && e <= 149) {
    if (cool && heat) {
      // With stages on both sides the entry must fit between them with at least one degree to
      // spare each way. Cooling at 74 and heating at 68 allow 69 to 73.
      if (e <= C - 1 && e >= H + 1) put(4, e);
    } else if (cool) {
      if (e <= C - 1) {
        put(4, e);
        // Cooling stands firm and heating gives way, moving to one degree below the entry if it is
        // now closer than that.
        if (e < H + 1) put(5, e - 1);
      }
    } else if (heat) {
      if (e >= H + 1) {
        put(4, e);
        // Heating stands firm and cooling gives way upwards. With cooling at 74, an entry of 74
        // moves it to 75.
        if (e > C - 1) put(2, e + 1);
      }
    } else {
      put(4, e);
      if (e > C - 1) put(2, e + 1);
      if (e < H + 1) put(5, e - 1);
    }
  } else if (o == 5 && e <= 148) {
    if (cool && hr) {
      // Heating must stay one degree below heat recovery and two below cooling, as both of them
      // have stages.
      if (e <= R_ - 1 && e <= C - 2) put(5, e);
    } else if (hr) {
      if (e <= R_ - 1) put(5, e);
    } else if (cool) {
      if (e <= C - 2) {
        put(5, e);
        // Cooling is the fixed limit here, and the unused heat-recovery setpoint moves up into the
        // gap that is left.
        if (e > R_ - 1) put(4, e + 1);
      }
    } else {
      put(5, e);
      // With cooling at 74 and heat recovery at 72, heating of 73 pushes cooling to 75 and heat
      // recovery to 74, which keeps the order. The entry limit of 148 keeps a pushed cooling
      // setpoint within 150.
      if (e > C - 2) put(2, e + 2);
      if (e > R_ - 1) put(4, e + 1);
    }
  }
}

int32_t At_context(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
// Choices above 5 are accepted only under control method 5. Otherwise the function returns before
// the store, so the old assignment stays.
void Ctech_channel_assign_limit() {
  if (At_context(hvac_cntl_mthd) != 5 && Ivalue() > 5) return;
  Put_mmi_fld();
}
// The same rule as for channels, but the inputs that every method may use run up to 6.
void Ctech_input_assign_limit() {
  if (At_context(hvac_cntl_mthd) != 5 && Ivalue() > 6) return;
  Put_mmi_fld();
}
// While the gas valve is enabled the entry is not saved.
void Ctech_no_gas_valve() {
  if (At_context(hvac_ct_gas_valve_enable)) return;
  Save_and_force();
}
// With air flow control 1 the entry is not saved. The other settings store it and force the change
// through.
void Ctech_no_var_fan() {
  if (At_context(hvac_ct_air_flow_control) == 1) return;
  Save_and_force();
}

// Choice 1 sends message 2 and choice 2 sends message 3; other fields send nothing. The phrase
// follows the call at once, so it reports the sending and not an answer from the node.
void Send_carrier_msg() {
  int o = global_v_fld->o;
  if (o != 1 && o != 2) return;
  Send_carrier_msg_to_node(uint8_t(o == 1 ? 2 : 3), 0);
  Show_message_phrase(FPH_Operation_Successful);
}

// Handles the keys of the cold reset box. Key 1 sends the reset to the controller in list_dim1 and
// closes the box, key 2 just closes it, and other keys leave it open.
uint8_t Vq2_cold_reset_key(int key) {
  if (key == '1') {
    Send_vq2_service_msg(2, Db_getval(list_dim1));
    Raise_refresh(4);
  } else if (key != '2') {
    return 0;
  }
  erase_messagebox = 1;
  return 0;
}
// A cold reset is asked for first, since the network has to be rescanned afterwards. The warm
// reset below goes out without a question.
void Request_VQ2_Cold_Reset() { Message_box(-1, Vq2_cold_reset_key, Get_phrase(MPH_WARNING_You_must_rescan_the_I), ""); }
void Request_VQ2_Warm_Reset() { Send_vq2_service_msg(1, Db_getval(list_dim1)); }

// ---- Automatic and manual states of outputs -----------------------------------------------------------------
void Analog_auto_man(int holder) {
  Bdpt bp;
  // Choice 1 writes state 2 (manual) to the point and any other choice writes 0. A holder without
  // a point is skipped, and the field itself is still stored below.
  if (Db_get_bdpt(&bp, holder, DIMLIST, cur_dim) == AOK && bp.kind != 255 && bp.bpidx)
    Gl_putval(Ivalue() == 1 ? 2 : 0, anlg_override_status, BPINDEX, int(bp.bpidx));
  Put_mmi_fld();
}
void Set_eepr_auto_man_state() { Analog_auto_man(rfct_temp_cntl_vo); }
void Set_WCC_VO_auto_man_state() { Analog_auto_man(rfcd_wcc_temp_valve); }
void Set_damper_auto_man_state() { Analog_auto_man(hvdm_outside_damper_vo); }

// The gas valve's relay follows its modulating output: manual together, on while the output's
// manual value is above 0.
void Set_gas_valve_auto_man_state() {
  Bdpt d, a;
  // A missing point becomes 0, and the writes below skip it. A unit with only the relay or only
  // the modulating output is therefore handled by the same code.
  int dp = Db_get_bdpt(&d, hvht_gas_valve, DIMLIST, cur_dim) == AOK && d.kind != 255 ? d.bpidx : 0;
  int ap = Db_get_bdpt(&a, hvht_gas_valve_vo, DIMLIST, cur_dim) == AOK && a.kind != 255 ? a.bpidx : 0;
  bool manual = Ivalue() == 1;
  if (ap) Gl_putval(manual ? 2 : 0, anlg_override_status, BPINDEX, ap);
  if (dp) Gl_putval(manual ? 2 : 0, digi_override_status, BPINDEX, dp);
  // In automatic the relay's value is left alone. In manual, an output value of 40 switches the
  // relay on; a value of 0, or a unit without the modulating output, switches it off.
  if (manual && dp) Gl_putval(ap && Db_getval(anlg_override_value, BPINDEX, ap) ? 1 : 0, digi_current_value, BPINDEX, dp);
  Put_mmi_fld();
}

void Clear_WCC_pump_switch() { Refr_wcc_pump_reset(cur_dim[DK_RK]); }

// A stepper output takes only the stepper range; other outputs every range but that one.
void Put_VO_range_fld() {
  bool stepper = Eval_cond_code(VIF_VO_is_stepper);
  if ((Ivalue() == VTYPE_STEPPER) != stepper) return Raise_refresh(4);
  Run_put_function(PUF_Put_bp_fld);
}

// ---- Values in the units of another point ----------------------------------------------------------------
// The value in the stored unit of unit kind t (1, 2 pressure; 3, 4 temperature; 20, 25 light).
double To_base_unit(double v, int t) {
  // Kinds that are not listed here, such as 6, come back unchanged, so a caller may pass a value
  // of any kind.
  if (t == 1 || t == 2) return Unit_cnvrt_in_f(v, DT_F2PSI);
  if (t == 3 || t == 4) return Unit_cnvrt_in_f(v, DT_F2DEGF);
  if (t == 20 || t == 25) return Unit_cnvrt_in_f(v, DT_F2FC);
  return v;
}
// Gives the 1-based entry over the pages: field 3 on the page with index 1 and 8 fields a page is
// entry 11. A field numbered 0 gives 0, and the two callers below treat that differently.
int Page_line() {
  int o = global_v_fld->o;
  return o ? Get_page_index() * flds_per_page + o : 0;
}

// Here the field's b names a parameter that holds the unit kind of each entry. The entry therefore
// picks both the unit to convert from and the element to write.
void Put_float_based_on_units_index() {
  int e = Page_line();
  int t = Db_getval(global_v_fld->b, LDIMLIST, cur_dim, e);
  double v = Typed_number();
  // Kind 6 is typed as a whole number of tenths: 125 is stored as 12.5.
  if (t == 6) v = Mmi_whole(R()) / 10.0;
  // When the display settings tested here hold, the typed number is taken to be in the stored unit
  // already, and converting it would change it.
  bool stored_units = Db_getval(syst_mmiunits_pres) == 1 &&
                      (Db_getval(syst_mmiunits_temp) == 3 || Db_getval(syst_mmiunits_lite) == 5);
  if (!stored_units) v = To_base_unit(v, t);
  Gl_putfval(v, global_v_fld->p, LDIMLIST, cur_dim, e);
}

// Takes the unit from another point or formula that the entry refers to. list_arg1 turns the line
// into the target element, b holds the reference of that element, and the converted value goes to
// p of the same element.
void Put_float_based_on_refnum() {
  int e = Page_line();
  if (!e) e = 1;
  // Element 1 of list_arg1 is the entry count and the entries start at element 2, which is why the
  // line is read at e + 1.
  if (Db_getval(list_arg1, 1) < e) return;
  int target = Db_getval(list_arg1, e + 1);
  int r = Db_getval(global_v_fld->b, target);
  // A positive reference up to 255 is a point index and a negative one down to -96 is a formula
  // number. With no reference the unit is not known, so the value is not stored.
  if (r == 0 || r < -96 || r > 0xFF) return;
  double v = Typed_number();
  if (!(Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3)) {
    int f;
    if (r < 0) {
      int units = Db_getval(cal_formula_units, -r);
      // Formula units are numbered four above the unit kinds used here: 7 becomes 3, a
      // temperature. Units 0 and 2 ask for no conversion.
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
// The evaporator list counts its rows from 1 (row 0 is never an evaporator), as the list's own
// lines do, so line o of page p is row o + (p - 1) x lines a page.
void Select_row() {
  int n = global_v_fld->o + (page_num - 1) * flds_per_page;
  // A line outside the list leaves the earlier selection in place. Row_to_context then goes on
  // with that row.
  if (n >= 1 && n < EVAP_LIST_ROWS) current_evaporator = uint8_t(n);
}
const Evap_list_entry* Row_to_context();
// The node download works on the case that the device layer's node context names: the line's.
void Init_node_of_row(int node_type) {
  const Evap_list_entry* e = Row_to_context();
  if (!e) return;
  node_ctx.sg = e->sg;
  node_ctx.ct = e->ct;
  node_ctx.ca = e->evap;
  Node_init_step(node_type, 0);
}
// The number passed is the node type. Type 4 here and types 10, 11 and 13 below are the ones the
// upload and field functions use for the same controllers, so they have to be kept in step.
void Init_smart_case() { Init_node_of_row(4); }
void Init_smart_tqc() { Init_node_of_row(10); }
void Init_VADE() { Init_node_of_row(11); }
void Init_DCU() { Init_node_of_row(13); }
// Only the row selection is needed here; the context's suction group, circuit and case are left as
// they were.
void Wink_tqc_case() {
  Select_row();
  Send_wink_case();
}
void Locate_VADE() {}
// A controller reports "3" for the manual defrost it runs; the command for it is 4.
void Put_161_defrost_status() {
  // The register is changed before the general defrost function runs, because that function takes
  // its command from the entry. A typed value that is not a whole number is left alone.
  if (!Mmi_is_fixed(R()) && Mmi_whole(R()) == 3) Mmi_set_whole(R(), 4);
  Run_put_function(PUF_Set_manual_defrost);
}

// ---- Configuration menus of a site without the object ---------------------------------------------------------
void Link_when_none(int count_pnum, unsigned screen) {
  // If the site has such objects, the field keeps the link that it came with.
  if (Db_getval(count_pnum) != 0) return;
  global_v_fld->link = uint16_t(screen);
  pending_screen_moi = uint16_t(screen);
}
void Check_4_no_hvac() { Link_when_none(hvac_num_of_ahu, SCN_02_0002); }
void Check_4_no_lighting() { Link_when_none(lite_num_of_zones, SCN_03_0301); }

// ---- Pack and drive configuration --------------------------------------------------------------------------
void Select_refrig_inverter() { Save_and_force(); }
void Select_hvac_inverter() { Save_and_force(); }
// The case-controller detail pages replace each other instead of stacking; their values are read
// again at once.
void Dont_put_on_stack() {
  put_screen_on_stack = 0;
  unsigned code = Screen_code_of(current_screen.screen);
  if (code == SCN_01_0280 || code == SCN_01_0282 || code == SCN_01_0284) update_vq2_now = 1;
}
// Keeps the chosen row for the node screens that follow. Set_snmp_tqc_host reads it to find the
// address of the node to rename.
void Set_rscn_show_node_idx() { Gl_putval(Field_position(global_v_fld), smgt_tqc_show_idx); }
// A pack's name is its controller's first description when the pack has one, else the oil-type text.
void Put_pack_name_rk() {
  int sg = cur_dim[DK_SG];
  if (Db_getval(refr_pack_enable, sg)) {
    int node = Db_getval(rfgn_pack, sg);
    // The node number indexes the descriptions, so it has to be checked first. An enabled pack
    // with no valid node stores nothing and does not fall back to the oil-type text.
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

// ---- Node addresses ------------------------------------------------------------------------------------
constexpr int KIND_CHANNEL = 14, KIND_GN = 16, KIND_METER = 6;
constexpr int DISPLAY_UNITS = 21;

// Shows "Address used by %s" with the device's name for 10 seconds.
void Show_holder(int kind, int point) {
  char name[40] = "";
  Bdpt_device_name(name, kind, point);
  Show_message_fmt_str(FPH_Address_used_by_PCT_s, name);
  Set_message_timeout(10);
}

// The point of kind `kind` the typed number names, 0 when none.
int Point_of_number(int kind, int32_t number) {
  // Zero or a negative number names no point. Typing 0 to remove an address therefore passes the
  // channel, generic-node and meter checks.
  if (number <= 0) return 0;
  Bdpt bp{};
  Bdpt_decode_num(&bp, kind, uint32_t(number));
  return bp.kind != 255 ? bp.bpidx : 0;
}

// Each check refuses a number another node already holds, naming the holder.
bool Channel_taken(int32_t number) {
  // A number that is taken also puts the holder's name on the message line. The callers can simply
  // return when the answer is true.
  const int point = Point_of_number(KIND_CHANNEL, number);
  if (!point) return false;
  Show_holder(KIND_CHANNEL, point);
  return true;
}
bool Gn_taken(int32_t number) {
  const int point = Point_of_number(KIND_GN, number);
  if (!point) return false;
  Show_holder(KIND_GN, point);
  return true;
}
// A meter point counts only for a meter on the network.
bool Meter_taken(int32_t number) {
  const int point = Point_of_number(KIND_METER, number);
  if (!point) return false;
  for (int em = 1; em <= Dim_kind[DK_EM].size; ++em) {
    Bdpt bp{};
    // Looks for the meter whose address leads to the point found. The settings tested next decide
    // whether that meter is on the network.
    if (Db_get_bdpt(&bp, emon_addr, em) != AOK || bp.kind == 255 || bp.bpidx != point) continue;
    if (Db_getval(emon_is_an_emon, em) == 3 && Db_getval(emon_wnp_comm_type, em) == 1) {
      Show_holder(KIND_METER, point);
      return true;
    }
  }
  return false;
}
bool Display_taken(int32_t number) {
  // Display addresses are compared as plain numbers, and an unset one may well be 0. Without this
  // test, removing an address would look like a clash.
  if (number == 0) return false;
  for (int d = 1; d <= DISPLAY_UNITS && d <= Dim_kind[DK_DISP].size; ++d)
    if (Db_getval(disp_addr, d) == number) {
      Show_message_fmt_int(FPH_Address_used_by_display_unit_P, d);  // "Address used by display unit %d"
      Set_message_timeout(10);
      return true;
    }
  return false;
}

// After a write of a node's point number: a number the database refused is explained by the point
// of the kind that holds it; otherwise the message line is cleared.
void Holder_report(int kind, int result, int32_t number) {
  if (result == VAL) {
    Bdpt bp{};
    Bdpt_from_index(&bp, kind, int(number));
    // Returning here keeps the holder's name on the message line, which the blank phrase below
    // would wipe out.
    if (bp.kind != 255 && bp.bpidx) return Show_holder(kind, bp.bpidx);
  }
  Show_message_phrase(FPH_BLANK);
}
// An unknown parameter gives 255. The address functions refuse kinds above 16, which also keeps
// the value from being used as an index into Bp_kind.
int Kind_of(int pnum) {
  const Parm_def* d = Db_parm_def(pnum);
  return d ? d->bp_kind : 255;
}

// The controller lists name one controller a row in the selection list (0-based: line o of the
// first page is row o - 1): the typed number becomes the address of the controller at the row's
// indexes, the same row whose address the line shows.
void Put_octl_addr_via_bdpt_list() {
  const int p = global_v_fld->p, kind = Kind_of(p);
  const int n = Field_position(global_v_fld) - 1;
  if (kind > 16 || n < 0 || n >= bdpt_list_len) return;
  const Selection_entry& s = bdpt_list[n];
  const int32_t v = Ivalue();
  // The selection list holds two sorts of entry: those that follow the present context and those
  // that carry their own three indexes. The write must use the same indexes that the line was
  // shown with.
  const int rc = s.context ? Gl_putval(v, 0, p, DIMLIST, local_dim) : Gl_putval(v, 0, p, int(s.i1), int(s.i2), int(s.i3));
  Holder_report(kind, rc, v);
  Raise_refresh(4);
}

void Put_octl_addr_via_list_mmi_bp() {
  const int p = global_v_fld->p, kind = Kind_of(p);
  const int n = Paged_list_line();
  const int32_t v = Ivalue();
  if (n < 1 || kind > 16) return;
  int point;
  if (kind == KIND_CHANNEL) {
    point = Db_getval(list_arg1, n + 1);
    // An empty row skips the checks, so no message appears for it. For a real point the first
    // clash found stops the entry, and its message names the holder.
    if (point && (Gn_taken(v) || Display_taken(v) || Meter_taken(v))) return;
  } else {
    // Only the list's own entries: rows past its count (the on/off inputs that follow the sensor
    // inputs on the invalid-points list) hold no point of this kind.
    point = n <= Db_getval(list_mmi_bp, 1) ? Db_getval(list_mmi_bp, n + 1) : 0;
  }
  if (!point) return;
  // The number is written through the number parameter of the point's kind, not through the
  // field's own parameter. The test of kind above keeps the index in range.
  Holder_report(kind, Gl_putval(v, Bp_kind[kind].pnum[0], BPINDEX, point), v);
  Raise_refresh(4);
}

// Changes the address that the field's parameter holds at the context. On five screens the number
// is first checked against other kinds of node; on the rest only the result of the write is
// reported.
void Put_octl_addr_via_cur_dim() {
  const int p = global_v_fld->p, kind = Kind_of(p);
  const int32_t v = Ivalue();
  if (kind > 16) return;
  const unsigned code = Screen_code_of(current_screen.screen);
  if (code == SCN_01_1202 || code == SCN_01_1070 || code == SCN_01_1203 || code == SCN_02_1060 || code == SCN_12_0502) {
    if (Channel_taken(v) || Display_taken(v)) return;
    // A meter's own address is checked against generic nodes, and another address against the
    // meters. A clash within the same kind shows up in the result of the write instead.
    if (p == emon_addr ? Gn_taken(v) : Meter_taken(v)) return;
  }
  Holder_report(kind, Gl_putval(v, 0, p, DIMLIST, cur_dim), v);
  Raise_refresh(4);
}

// Checks the number against the four sorts of holder before storing it, since this parameter is a
// plain array and not looked up by context.
void Put_octl_addr_via_index() {
  const int32_t v = Ivalue();
  if (Channel_taken(v) || Gn_taken(v) || Meter_taken(v) || Display_taken(v)) return;
  // There are three entries for each rack in one row of elements: field 1 of rack 2 is element 4.
  // An index below 1, as from rack 0, is not written.
  const int e = (cur_dim[DK_RK] - 1) * 3 + global_v_fld->o;
  if (e >= 1) Gl_putval(v, global_v_fld->p, e);
  Raise_refresh(4);
}

// ---- Node initialisation, uploads and single fields ---------------------------------------------------------
// The selected row's suction group, circuit and case become the context.
const Evap_list_entry* Row_to_context() {
  Select_row();
  // The callers treat a null result as no row selected and do nothing. This test also guards the
  // array access that follows.
  if (current_evaporator >= EVAP_LIST_ROWS) return nullptr;
  const Evap_list_entry& e = Evap_list[current_evaporator];
  // Setting the context here lets later lookups by DIMLIST find the controller of the row.
  // Locate_DCU depends on this.
  cur_dim[DK_SG] = e.sg;
  cur_dim[DK_CT] = e.ct;
  cur_dim[DK_CA] = e.evap;
  return &e;
}

// A meter on the network is initialised as a node of type 6. For other meters just the counter is
// reset.
void Init_emon() {
  const int meter = cur_dim[DK_EM];
  if (Db_getval(emon_wnp_comm_type, meter) == 1) return Node_init_step(6, meter);
  Run_put_code(PUF_Reset_KWH_counter);
}

void Upload_tqc_case() {
  static const uint16_t codes[] = {109,   110,   111,   112,   1001, 2003, 105,  113,  114,  10002, 10006, 10007, 10008,
                                   10009, 10010, 500,   501,   502,  1000, 1002, 1003, 1004, 1005,  1007,  1006,
                                   1008,  1009,  1010,  1014,  1015, 1500, 1503, 2000, 2001, 2013,  2018,  2021};
  // The count is passed on as a plain 37. This check stops the build if a code is added or removed
  // without changing that number.
  static_assert(sizeof codes / sizeof codes[0] == 37);
  if (!Row_to_context()) return;
  Request_node_data(10, codes, 37);
}
void Upload_two_fields(int node_type) {
  static const uint16_t codes[] = {109, 110};
  if (!Row_to_context()) return;
  Request_node_data(node_type, codes, 2);
}
void Upload_VADE() { Upload_two_fields(11); }
void Upload_DCU() { Upload_two_fields(13); }

// A field written into the controller of the selected evaporator row.
void Put_row_field(int node_type) {
  // Works on the row that is already selected and does not move the selection. A detail page can
  // therefore write to its controller while its fields have numbers of their own.
  if (current_evaporator >= EVAP_LIST_ROWS) return;
  const Evap_list_entry& e = Evap_list[current_evaporator];
  Put_node_field(node_type, e.sg, e.ct, e.evap);
}
void Put_161_fld() { Put_row_field(4); }
void Put_tqc_fld() { Put_row_field(10); }
void Start_tqc_defrost() {
  // The edit register is made to look as if the user had typed a whole 1. The kind is changed to
  // integer with its decimals bits kept, and the normal field write then sends it.
  Mmi_set_kind(Mmi_edit_register, uint16_t((Mmi_kind(Mmi_edit_register) & MMI_KIND_DECIMALS) | MMI_INTEGER));
  Mmi_set_whole(Mmi_edit_register, 1);
  Put_row_field(10);
}
void Put_161_lite_scheds() {
  Put_mmi_fld();
  Raise_refresh(4);
}

// ---- Refrigeration menus ------------------------------------------------------------------------------------
void Link_to(unsigned screen) {
  global_v_fld->link = uint16_t(screen);
  pending_screen_moi = uint16_t(screen);
}
void Check_4_no_refrig() {
  const unsigned code = Screen_code_of(current_screen.screen);
  // This first link is a default. Both paths below replace it, with the screen for a site without
  // racks or with the case-controller list.
  if (code == SCN_00_0001) Link_to(SCN_01_0001);
  if (Db_getval(refr_num_of_racks) == 0) return Link_to(SCN_09_0102);
  if (code == SCN_00_0001) {
    Link_to(SCN_01_0280);
    update_vq2_now = 1;
    // The list is built before the linked screen opens, because the row functions read the
    // selected controller from it.
    Build_evap_list(Db_getval(dbsy_bp_sort));
  } else if (code == SCN_09_0001 || code == SCN_09_0002) {
    Link_to(SCN_09_0102);
  }
}

// ---- Network rescan -------------------------------------------------------------------------------------------
uint8_t Rescan_key(int key) {
  // Keys other than 1 and 2 leave the box open and change nothing.
  if (key != '1' && key != '2') return 0;
  if (key == '1') {
    Show_message_phrase(FPH_Rescan_message_sent);  // "Rescan message sent..."
    Show_notice(3058, "", Get_phrase(FPH_Complete_rescan));
    Send_rescan_all_request();
  }
  // Reached for both answers, so the audit mode is cleared and the box closed whether or not the
  // rescan was sent.
  audit_mode = 0;
  Set_message_timeout(3);
  erase_messagebox = 1;
  return 0;
}
constexpr int RESCAN_CHANNELS = 4;  // 1 LonWorks, 2 SNMP, 3 Modbus RS-485, 4 VI-100/200
bool Any_channel_selected() {
  for (int c = 1; c <= RESCAN_CHANNELS; ++c)
    if (Db_getval(rscn_channel_select, c)) return true;
  return false;
}
void Rescan_network() {
  // With no channel chosen there is nothing to scan, so the confirmation box is not opened.
  if (!Any_channel_selected()) {
    Message_box(5, nullptr, Get_phrase(MPH_No_channel_selected), "");
    audit_mode = 0;
    return;
  }
  Message_box(-1, Rescan_key, Get_phrase(MPH_P4180), Get_phrase(FPH_Rescan_Network));
}
// A channel's selection changes: the notice names the channel and its new state.
void Toggle_channel(int o) {
  static const unsigned names[RESCAN_CHANNELS] = {825, 826, 628, 827};
  // The new state is the opposite of the stored one; the value typed in the field is not used. The
  // caller has already limited o to 1..4, which the name table relies on.
  const int on = Db_getval(rscn_channel_select, o) ? 0 : 1;
  Gl_putval(on, rscn_channel_select, o);
  char line[MMI_TEXT_SIZE];
  std::snprintf(line, sizeof line, "%s: %s", Get_phrase(names[o - 1]), Get_phrase(on ? FPH_Enable : FPH_Disable));
  Show_notice(3058, "", line);  // "Rescan Channel Selection"
  audit_mode = 0;
}
// Selecting the Modbus channel needs an Ethernet host link and a confirmation.
void Set_rscn_chan_select() {
  // The field pointer may be null here, and the 0 used instead is refused by the range test.
  const int o = global_v_fld ? global_v_fld->o : 0;
  if (o < 1 || o > RESCAN_CHANNELS) return;
  // The question is asked only when channel 3 is being switched on. Switching it off goes straight
  // to the toggle, like the other channels.
  if (o == 3 && !Db_getval(rscn_channel_select, 3)) {
    if (Db_getval(ethe_host_network_type) == 1) Message_box(-1, Msgbox_digit_key, Get_phrase(MPH_If_you_select_I_O_channel_to_M), "");
    else Message_box(-1, Modbus_setup_key, Get_phrase(MPH_WARNING_Only_use_COMPATIBLE_Mo), "");
  } else {
    Toggle_channel(o);
  }
  Raise_refresh(4);
}
// Unlike Rescan_network this asks no question and does not look at the channel selection; it
// closes the dialog and sends.
void Send_rescan_all() {
  Close_dialog();
  Send_rescan_all_request();
}

// ---- Case-controller alarm limits --------------------------------------------------------------------------------
void Send_16x_alarm_data() {
  // Collects the low and high temperature limits of a case controller into one message. Each limit
  // is read through its link, the enable field is added last, and the request is armed before the
  // message goes out.
  Bdpt bp{};
  Bdpt_decode(&bp, 4, Db_getval(list_bpindex, 1));
  if (bp.kind == 255 || !bp.bpidx) return Show_message_phrase(MPH_Operation_Failed_VQC_16x_input);
  const int point = bp.bpidx;
  uint8_t payload[OCTL_MAX_PAYLOAD_TQ];
  int len = 0;
  bool any = false;
  auto limit = [&](int link_pnum, int sp_field, int delay_field) {
    const int32_t link = Db_getval(link_pnum, point);
    // A link of 0xFFFF means that no limit is set up, and nothing is added to the message. Other
    // links count from 0 and the setpoint records from 1, so link 6 reads record 7.
    if (link == 0xFFFF) return false;
    const int slot = int(link) + 1;
    float sp = 0;
    Db_getf(&sp, acfg_setpoint, slot);
    int32_t delay = Db_getval(acfg_time_count, slot);
    // Time unit 2 is minutes: 10 becomes 600 seconds. A delay of 600 minutes would be 36000 and is
    // cut to 32767 below.
    if (Db_getval(acfg_time_unit, slot) == 2) delay *= 60;
    // The controller holds its delays in seconds in a signed 16-bit field: a longer delay is sent
    // as the longest it can hold rather than wrapping round to a negative or short one.
    if (delay > INT16_MAX) delay = INT16_MAX;
    len = Append_octl_float(payload, len, 4, sp_field, sp);
    len = Append_octl_long(payload, len, 4, delay_field, delay);
    return true;
  };
  any |= limit(alma_lo_case_temp, 41, 44);
  // The delay after defrost is sent along with the high limit only.
  if (limit(alma_hi_case_temp, 40, 43)) {
    any = true;
    len = Append_octl_long(payload, len, 4, 42, Db_getval(alma_delay_after_defrost));
  }
  // Field 39 tells the controller whether there are limits to watch, so it can be worked out only
  // after both have been tried. With neither set up the message holds just this 0.
  len = Append_octl_long(payload, len, 4, 39, any ? 1 : 0);
  Show_message_phrase(MPH_Wait_writing_data_to_VQC_16x);  // "Wait...writing data to VQC 16x"
  const uint16_t dest = uint16_t(this_74_addr << 8 | bp.addr);
  Arm_node_request(0xFF, dest, MPH_Operation_Failed_VQC_16x_time, MPH_Operation_Failed_VQC_16x_input, 35, 3);
  Send_octl(dest, payload, uint8_t(len), Node_request.source, Node_request.seq);
}

// ---- Service pins ------------------------------------------------------------------------------------------------
// The node number the holder names at the context; 0 when none.
int Holder_addr(int holder) {
  // Returns the node's address, which a message is sent to. Holder_generic_node further down
  // returns the point index instead, so the two cannot be swapped.
  Bdpt bp{};
  if (Db_get_bdpt(&bp, holder, DIMLIST, cur_dim) != AOK || bp.kind == 255 || !bp.bpidx) return 0;
  return bp.addr;
}
// A context without a node has nowhere to send the request: nothing happens.
void Pin_of(int holder, int fc, int node_type, int flag = 0) {
  const int node = Holder_addr(holder);
  if (node) Show_service_pin_box(node, fc, node_type, flag);
}
void Show_pin_msg_emon() { Pin_of(emon_addr, FC_LOCATE_METER, 6); }
void Show_pin_msg_bitz() { Pin_of(rfcp_bitz, FC_LOCATE_BITZ, 9); }
void Show_pin_msg_kwd() { Pin_of(rfcp_kwd_comp, FC_LOCATE_DRIVE, 8); }
void Show_pin_msg_lp() { Pin_of(lite_panel_addr, FC_LOCATE_PANEL, 7); }
void Locate_DCU() {
  // The row has to go into the context first, because Pin_of looks the address up there.
  if (Row_to_context()) Pin_of(rfdc_addr, FC_LOCATE_DCU, 13);
}
void Show_pin_msg_ctech() { Pin_of(hvac_ct_addr, FC_LOCATE_CTECH, 12); }
void Show_pin_msg_carrier() { Pin_of(hvcr_addr, FC_LOCATE_CARRIER, 15); }
// The function code follows the maker of the unit's device description; another maker's node is
// not asked.
void Show_pin_msg_hvac_gn() {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, hvgn_addr, DIMLIST, cur_dim) != AOK || bp.kind == 255 || !bp.bpidx || !bp.addr) return;
  // Slots count from 1, and a node without a description gives 0. The test below then leaves the
  // function code at 0, and no box is shown.
  const int slot = Db_getval(octl_generic_file_idx, BPINDEX, int(bp.bpidx));
  int fc = 0;
  if (slot >= 1 && slot <= DEV_SLOTS) {
    if (Is_distech_DT0012xx_slot(slot)) fc = FC_PIN_DT0012;
    else if (Is_distech_DT000Axx_slot(slot)) fc = FC_PIN_DT000A;
    else if (Is_munters_slot(slot)) fc = FC_PIN_MUNTERS;
    else if (Is_lennox_slot(slot)) fc = FC_PIN_LENNOX;
  }
  // Flag 1 makes the box show the HVAC unit's name instead of that of a refrigeration node.
  if (fc) Show_service_pin_box(bp.addr, fc, 16, 1);
}

// ---- Service commands of generic nodes ------------------------------------------------------------------
// The generic node (point index 1..162) of the selected evaporator row; 0 when it has no address.
int Evap_row_node() {
  if (current_evaporator >= EVAP_LIST_ROWS) return 0;
  const Evap_list_entry& e = Evap_list[current_evaporator];
  Bdpt bp{};
  if (Db_get_bdpt(&bp, rfgn_addr, int(e.sg), int(e.ct), int(e.evap)) != AOK || bp.kind == 255 || !bp.addr) return 0;
  return bp.bpidx;
}
// The generic node a holder names at the context; 0 when it has no address.
int Holder_generic_node(int holder) {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, holder, DIMLIST, cur_dim) != AOK || bp.kind == 255 || !bp.addr) return 0;
  return bp.bpidx;
}
using mmi_field::Field_o;

// A command with an on (o 1), off (o 2) and, for some, automatic (o 3) choice; `control` (0 none)
// is the node's manual-state parameter (1 on, 2 off, 0 automatic).
void Run_switch_command(int node, int o, int control, void (*send)(int pos, int state)) {
  // The automatic choice exists only for nodes with a manual-state parameter. For other commands 3
  // is refused here.
  if (o < 1 || o > 3 || (o == 3 && !control)) return;
  // Choices 1 and 2 are stored as they are and 3 as 0. This happens before the command is sent.
  if (control) Gl_putval(o == 3 ? 0 : o, control, BPINDEX, node);
  // Nodes count from 1 in the database and from 0 in the send functions. Automatic sends nothing,
  // as clearing the manual state is the whole command.
  if (o != 3 && send) send(node - 1, o == 1 ? 1 : 0);
}
// Joins the separate start and stop calls into one on/off function, so that defrost fits the same
// path as the other commands.
void Defrost_command(int pos, int start) { start ? Gn_defrost_start(pos) : Gn_defrost_stop(pos); }

// The shared path of the generic-node service buttons: find the node of the selected row, run the
// choice, then show a notice with the command's phrase. Control is 0 for commands without a
// manual-state parameter.
void Manual_service(int control, void (*send)(int, int), unsigned phrase) {
  const int node = Evap_row_node(), o = Field_o();
  if (!node || o < 1 || o > (control ? 3 : 2)) return;  // only the light command has an automatic choice
  Run_switch_command(node, o, control, send);
  const Evap_list_entry& e = Evap_list[current_evaporator];
  Show_node_service_notice(rfgn_addr, node, e.evap, phrase, o);
  Raise_refresh(4);
}
void Put_GN_defrost_service() { Manual_service(0, Defrost_command, 1016); }
void Put_GN_light_service() { Manual_service(octl_gsp_case_lites_ctrl, Gn_set_light, 2002); }
void Put_GN_nightsb_service() { Manual_service(0, Gn_set_night_setback, 2393); }
void Put_GN_shutdown_service() { Manual_service(0, Gn_set_shutdown, 3288); }
void Put_GN_main_switch_service() { Manual_service(0, Gn_set_main_switch, 2135); }

// A user who may only look is turned back: no target screen, the refusal shown and the panel
// sent back a level. True when refused.
bool Deny_view_only_user() {
  if (Db_getval(syst_auth_level, this_uconn) != 7) return false;
  // Clearing the link keeps the field from opening its target screen after the refusal.
  if (global_v_fld) global_v_fld->link = 0;
  Show_message_phrase(MPH_Access_Denied_Improper_authori);
  Send_key_to_mmi(2);
  return true;
}

// The command a confirmation box of the service screens runs on key 1.
struct Ema_command {
  // The code is the put function's number from the table below. It picks the command, while the
  // holder is needed afterwards for the notice.
  unsigned code;
  int o, node, holder;
};
// Filled just before the box opens and read when key 1 arrives, because the key function receives
// nothing but the key. There is one copy, so a later box replaces the command of an earlier one.
Ema_command ema{};
void Run_ema_command() {
  const int node = ema.node, o = ema.o;
  unsigned phrase = 0;
  bool ok = true;
  switch (ema.code) {
    case 6938: Run_switch_command(node, o, octl_case_inj_ctrl, Gn_set_shutdown), phrase = 3288; break;
    case 6939: Run_switch_command(node, o, octl_case_nsb_ctrl, Gn_set_night_setback), phrase = 2393; break;
    case 6906: if (o != 3) Run_switch_command(node, o, 0, Defrost_command); phrase = 1016; break;
    case 6907: Run_switch_command(node, o, octl_gsp_case_lites_ctrl, Gn_set_light), phrase = 2002; break;
    case 6910: if (o != 3) Run_switch_command(node, o, 0, Gn_set_cleaning); phrase = 646; break;
    case 6908:
    case 6909: {
      if (o != 1 && o != 2) return;
      // Slots count from 0 in this call and from 1 in the context.
      const int slot = cur_dim[DK_DFILE] - 1;
      // The two shutdowns set a device parameter instead of sending a node command: 6908 for the
      // case at the context and 6909 for the suction group's pack. Here the result decides which
      // message appears.
      ok = ema.code == 6908 ? Show_device_param_notice(slot, rfgn_addr, cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA],
                                                       o == 1 ? 1 : 0, 1) != 0
                            : Show_device_param_notice(slot, rfgn_pack, cur_dim[DK_SG], 0, 0, o == 1 ? 1 : 0, 1) != 0;
      break;
    }
    default: return;
  }
  Show_message_phrase_centred(ok ? FPH_Command_sent : FPH_Error_1373);  // "Command sent" / "Error"
  // The shutdown commands leave the phrase at 0, so they do not get a node service notice as well.
  if (phrase) Show_node_service_notice(ema.holder, node, cur_dim[DK_CA], phrase, o);
}
uint8_t Ema_key(int key) {
  if (key != '1' && key != '2') return 0;
  if (key == '1') Run_ema_command();
  else Show_message_phrase(MPH_Operation_Cancelled);  // "Operation Cancelled"
  Set_message_timeout(3);
  erase_messagebox = 1;
  Raise_refresh(4);
  return 0;
}
void Ema_service(unsigned code, int holder) {
  // The rights are checked before the node is looked up. A view-only user is refused even where
  // there is no node.
  if (Deny_view_only_user()) return;
  const int node = Holder_generic_node(holder);
  if (!node) return;
  // The choice and the node are fixed now, so the confirmed command is the one that was chosen.
  ema = Ema_command{code, Field_o(), node, holder};
  Message_box(-1, Ema_key, Get_phrase(MPH_Press_1_to_continue_Press_2_to), Get_phrase(FPH_Confirm_Operation));
}
void Put_EMA_GN_inject_shutdown() { Ema_service(6938, rfgn_addr); }
void Put_EMA_GN_nite_setback_service() { Ema_service(6939, rfgn_addr); }
void Put_EMA_GN_defrost_service() { Ema_service(6906, rfgn_addr); }
void Put_EMA_GN_light_service() { Ema_service(6907, rfgn_addr); }
void Put_EMA_GN_clean_service() { Ema_service(6910, rfgn_addr); }
void Put_EMA_GN_shutdown_service() { Ema_service(6908, rfgn_addr); }
void Put_EMA_GN_shutpack_service() {
  if (Deny_view_only_user()) return;
  Bdpt bp{};
  // The pack is looked up by suction group alone, not by the full context; otherwise this follows
  // Ema_service.
  if (Db_get_bdpt(&bp, rfgn_pack, cur_dim[DK_SG]) != AOK || bp.kind == 255 || !bp.addr) return;
  ema = Ema_command{6909, Field_o(), bp.bpidx, rfgn_pack};
  Message_box(-1, Ema_key, Get_phrase(MPH_Press_1_to_continue_Press_2_to), Get_phrase(FPH_Confirm_Operation));
}

// HVAC generic nodes: mode, fan and night setback by the field's choice.
void Hvac_command(void (*send)(int, int), std::initializer_list<int> by_o) {
  const int node = Holder_generic_node(hvgn_addr), o = Field_o();
  // The list turns a choice into the value to send, with choice 1 at index 0. For the mode, choice
  // 4 sends 6; for night setback, choice 2 sends 0. The list's length is also the upper limit for
  // the choice.
  if (node && o >= 1 && o <= int(by_o.size())) send(node - 1, by_o.begin()[o - 1]);
  Raise_refresh(4);
}
void Put_GN_hvac_mode() { Hvac_command(Gn_set_hvac_mode, {0, 1, 3, 6}); }
void Put_GN_hvac_fan() { Hvac_command(Gn_set_hvac_fan, {0, 1, 2}); }
void Put_GN_hvac_nightsb() { Hvac_command(Gn_set_hvac_night_setback, {1, 0}); }

void Put_vq2_main_switch() {
  // A non-zero entry is sent as 1. The error phrase appears only when the call reports failure.
  if (!Show_device_param_notice(cur_dim[DK_DFILE] - 1, rfgn_addr, cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA],
                                Ivalue() != 0, 1))
    Show_message_phrase_centred(FPH_Error_1373);
}
void Popup_Auth_Dialog() { Show_message_phrase(MPH_Access_accepted); }  // "Access accepted"

// ---- SNMP nodes of the rescan ---------------------------------------------------------------------------------
uint8_t snmp_sort_by_lon = 1;  // the next sort is by LON address
// Sorting and selecting nodes are refused unless the network status has this value.
constexpr int NETWORK_IDLE = 0xFF;

// One node's data is spread over three parameters. They must move together, or an address or a
// selection mark would end up with another node.
void Swap_snmp_entries(int i, int j) {
  for (int w = 1; w <= 2; ++w) {
    // Both values are read before either is written, as the first write would destroy the value
    // that the second one needs.
    const int32_t a = Db_getval(smgt_tqc_detected_ip, i, w), b = Db_getval(smgt_tqc_detected_ip, j, w);
    Gl_putval(b, smgt_tqc_detected_ip, i, w);
    Gl_putval(a, smgt_tqc_detected_ip, j, w);
  }
  for (int pnum : {int(smgt_tqc_lon_address), int(smgt_tqc_select_node)}) {
    const int32_t a = Db_getval(pnum, i), b = Db_getval(pnum, j);
    Gl_putval(b, pnum, i);
    Gl_putval(a, pnum, j);
  }
}
void Sort_snmp_node() {
  if (Db_getval(syst_io_network_status) != NETWORK_IDLE) return;
  // The rows 1 to count are sorted in place by exchanging pairs. The key is read from the database
  // at each comparison, so it stays right after a swap.
  const int count = Db_getval(smgt_rscn_tot_nodes);
  const bool by_lon = snmp_sort_by_lon;
  auto key = [&](int i) { return by_lon ? Db_getval(smgt_tqc_lon_address, i) : Db_getval(smgt_tqc_detected_ip, i, 1); };
  for (int i = 1; i < count; ++i)
    for (int j = i + 1; j <= count; ++j)
      if (key(j) < key(i)) Swap_snmp_entries(i, j);
  // The next press sorts by the other key, so pressing repeatedly switches between the two orders.
  snmp_sort_by_lon = !by_lon;
  Show_message(by_lon ? "Sort through LON address." : "Sort through IP address.");
  Raise_refresh(4);
}
void Set_snmp_tqc_host() {
  const int n = Db_getval(smgt_tqc_show_idx);
  // The row was noted by Set_rscn_show_node_idx, and its first address element is passed on with
  // the new name.
  const uint32_t address = uint32_t(Db_getval(smgt_tqc_detected_ip, n, 1));
  if (!Dns_in_use()) return Message_box(5, nullptr, Get_phrase(MPH_DNS_must_be_enabled_to_continu), "");
  if (Send_host_name_request(0, R().text, 1, 201, address)) Message_box(10, nullptr, Get_phrase(MPH_Duplicated_hostname_found_Acti), "");
  else Message_box(5, nullptr, Get_phrase(MPH_Reconfig_TQC_hostname_Please_w), "");
}
void Set_snmp_tqc_lonID() {}
void Reset_snmp_tqc() { (void)Db_getval(smgt_tqc_show_idx); }
void Refresh_snmp_nonpnu() { Run_init_code(ENF_snmp_tqc_upload_nonpnu); }

// ---- Generic schedules ------------------------------------------------------------------------------------------
void Enable_disable_all_GSP() {
  const int count = Db_getval(gsp_count);
  // Writes the choice to the schedules 1 to count in one call. With no schedules the range would
  // run from 1 to 0, so the call is skipped.
  if (count) Gl_putval(Field_o(), gsp_confirmed, RANGE, 1, count);
  Close_dialog();
}
void Show_GSP_service_dialog() {
  if (const Screen_record* r = Get_screen_record(7837)) Open_popup(r, 2);
}

// ---- Device parameters -------------------------------------------------------------------------------------------
int Context_slot() {
  // Turns the context's 1-based description number into a 0-based slot. The result is -1 when
  // there is none, which the callers test before using it as an index.
  const int f = cur_dim[DK_DFILE];
  return f >= 1 && f <= DEV_SLOTS ? f - 1 : -1;
}
uint8_t Defaults_key(int key) {
  if (key != '1' && key != '2') return 0;
  const int slot = Context_slot(), node = cur_dim[DK_OCTL];
  // Without a valid description or node, key 1 ends like key 2, with the message that the
  // operation was cancelled.
  if (key == '1' && slot >= 0 && node >= 1 && node <= DEV_NODES) {
    for (int i = 1; i <= DEV_PARMS; ++i) {
      const uint8_t access = Dev_parm_access(slot, i - 1);
      // Parameters with access L or W get their default; the rest are passed over. The description
      // counts from 0 and the stored values from 1, hence i - 1 beside i.
      if (access == 'L' || access == 'W') Gl_putval(Dev_parm_default(slot, i - 1), octl_generic_value, BPINDEX, node, i);
    }
    // The alarms are dealt with after the loop, when the defaults are in place.
    Run_put_function(PUF_check_all_gn_alarms);  // check_all_gn_alarms
  } else {
    Show_message_phrase(MPH_Operation_Cancelled);
  }
  Set_message_timeout(3);
  erase_messagebox = 1;
  return 0;
}
void Put_generic_defaults() { Message_box(-1, Defaults_key, Get_phrase(MPH_Press_1_to_continue_Press_2_to), Get_phrase(FPH_Confirm_Operation)); }

void Put_generic_fvalue_tx() {
  const int n = Paged_list_line();
  // The list gives the 1-based parameter number shown on the line. An empty line gives 0, which
  // becomes -1 and is refused below.
  const int index = n >= 1 ? Db_getval(octl_generic_param_list, n) - 1 : -1;
  const int slot = Context_slot();
  if (index < 0 || slot < 0) return;
  Write_device_param_float(Screen_address_parm(), 0, Typed_number(), 2, slot, index, cur_dim);
}

// Coordinated defrost needs every generic node of the circuit to offer it.
void Put_mlc() {
  // Only switching on is checked. Switching off, or an entry of 0, is stored at once.
  if (Ivalue() != 0) {
    const int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
    const int count = Db_getval(rfgn_num_of_gn_in_circ, sg, ct);
    for (int k = 1; k <= count && k <= 4; ++k) {
      Bdpt bp{};
      // A place without a node does not stand in the way, so the loop moves on to the next one.
      if (Db_get_bdpt(&bp, rfgn_addr, sg, ct, k) != AOK || bp.kind == 255 || !bp.bpidx) continue;
      const int slot = Gn_slot_of(bp.bpidx - 1);
      // One node whose description does not offer the function is enough to refuse the entry. A
      // node without a description is not held against it.
      if (slot >= 1 && dev_slots[slot - 1].sp.mlc_type == 0) return;
    }
  }
  Put_mmi_fld();
}
// Limits the entry to below 100 and keeps its kind, so a fixed-point entry stays one. Both 100 and
// 250 become 99, while 99.5 is stored as typed.
void Put_no_float_max() {
  if (Mmi_is_fixed(R())) {
    if (Mmi_number(R()) >= 100) Mmi_set_real(R(), 99);
  } else if (Mmi_whole(R()) >= 100) {
    Mmi_set_whole(R(), 99);
  }
  Put_mmi_fld();
}

// ---- The device list of the installation screen ----------------------------------------------------------------
int Devlist_count() {
  // The stored count is held within 0 and the size of the array, so the loops below cannot run
  // past the end.
  const int n = Db_getval(octl_generic_devlist_num);
  return n < 0 ? 0 : n > Dim_kind[DK_DLIST].size ? Dim_kind[DK_DLIST].size : n;
}
// Whether the description in some slot that a node uses has the identifier.
bool Id_in_use(const char* id) {
  for (int node = 1; node <= DEV_NODES; ++node) {
    const int slot = Db_getval(octl_generic_file_idx, BPINDEX, node);
    if (slot < 1 || slot > DEV_SLOTS) continue;
    char used[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(used, octl_generic_device_id, slot);
    // An empty identifier is not a match, so a description without one does not make a listed
    // device look used.
    if (used[0] && std::strcmp(used, id) == 0) return true;
  }
  return false;
}
// Switches a device in the list between shown and hidden. A device that some node uses is left as
// it is.
void Set_device_hide() {
  const int n = Paged_list_line();
  if (n < 1 || n > Devlist_count()) return;
  char id[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(id, octl_generic_devlist_id, n);
  if (Id_in_use(id)) return;
  Gl_putval(Db_getval(octl_generic_devlist_show, n) ? 0 : 1, octl_generic_devlist_show, n);
  Raise_refresh(4);
}
void check_all() {
  for (int n = 1; n <= Devlist_count(); ++n) Gl_putval(1, octl_generic_devlist_show, n);
  Raise_refresh(4);
}
// Shows the first entry that has the identifier and stops there. An identifier that is not in the
// list changes nothing.
void Show_devlist_id(const char* id) {
  for (int n = 1; n <= Devlist_count(); ++n) {
    char entry[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(entry, octl_generic_devlist_id, n);
    if (std::strcmp(entry, id) == 0) return (void)Gl_putval(1, octl_generic_devlist_show, n);
  }
}
// Hides the whole list and then shows again the devices that are in use. The order matters,
// because hiding last would undo the second step.
void un_check_all() {
  for (int n = 1; n <= Devlist_count(); ++n) Gl_putval(0, octl_generic_devlist_show, n);
  for (int slot = 1; slot <= DEV_SLOTS; ++slot) {
    bool used = false;
    // A description counts when at least one node points to it; one that is loaded but unused
    // stays hidden.
    for (int node = 1; node <= DEV_NODES && !used; ++node) used = Db_getval(octl_generic_file_idx, BPINDEX, node) == slot;
    if (!used) continue;
    char id[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(id, octl_generic_device_id, slot);
    if (id[0]) Show_devlist_id(id);
  }
  if (Eval_cond_code(VIF_Is_real_74)) {
    const int nodes = Db_getval(ndb_no_nodes, 1);
    for (int m = 1; m <= nodes && m <= Dim_kind[DK_NODE].size; ++m) {
      // The joined text needs room for both parts, the underscore and the closing zero, which is
      // why id is larger than twice an element.
      char model[DB_MAX_ELEM_SIZE + 1] = "", version[DB_MAX_ELEM_SIZE + 1] = "", id[2 * DB_MAX_ELEM_SIZE + 2];
      Db_gets(model, ndb_generic_model_id, m);
      Db_gets(version, ndb_generic_model_version, m);
      // Builds the identifier in the form used by the device list: model "AB" and version "12"
      // give "AB_12".
      std::snprintf(id, sizeof id, "%s_%s", model, version);
      Show_devlist_id(id);
    }
  }
  Raise_refresh(4);
}

// ---- The alarms a node's controller watches -----------------------------------------------------------------------
uint8_t All_alarms_key(int key) {
  if (key != '1' && key != '2') return 0;
  if (key == '1') Run_put_function(PUF_check_all_gn_alarms);  // check_all_gn_alarms
  else Show_message_phrase(MPH_Operation_Cancelled);
  Set_message_timeout(3);
  erase_messagebox = 1;
  return 0;
}
void Set_all_gn_alarms_Q() { Message_box(-1, All_alarms_key, Get_phrase(MPH_This_will_set_alarms_to_Enable), Get_phrase(FPH_Confirm_Operation)); }
uint8_t Clear_gn_alarms_key(int key) {
  if (key != '1' && key != '2') return 0;
  // Clearing needs a device description in the context. Without one, key 1 ends with the cancelled
  // message.
  if (key == '1' && Context_slot() >= 0) {
    Run_put_function(PUF_uncheck_all_gn_alarms);  // uncheck_all_gn_alarms
    Show_node_service_notice(rfgn_addr, cur_dim[DK_OCTL], cur_dim[DK_CA], FPH_Alarms, 101);
  } else {
    Show_message_phrase(MPH_Operation_Cancelled);
  }
  Set_message_timeout(3);
  erase_messagebox = 1;
  return 0;
}
void Clear_all_gn_alarms_Q() { Message_box(-1, Clear_gn_alarms_key, Get_phrase(MPH_P4148), Get_phrase(FPH_Confirm_Operation)); }

// ---- Board points a generic node lends the controller ------------------------------------------------------------
int Value_type_of_choice(int v) {
  // Turns the position in the choice list into the stored value type. Choice 2 gives 6, and a
  // number that is not listed gives 24.
  switch (v) {
    case 1: return 1;
    case 2: return 6;
    case 3: return 25;
    case 4: return 29;
    case 5: return 43;
    case 6: return 49;
    case 7: return 23;
    default: return 24;
  }
}
// Finds the board point behind entry n of a node, with 0 for none. Both callers skip the write in
// that case.
int Lent_point(int holder, int node, int n) {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, holder, node, n) != AOK || bp.kind == 255) return 0;
  return bp.bpidx;
}
void Put_gn_bp_type() {
  const int n = Paged_list_line(), node = cur_dim[DK_OCTL];
  const Screen_record* r = current_screen.screen;
  const int number = r ? r->number : 0;
  // On screen 802 the entry is a choice that is translated first, while on screen 803 it is stored
  // directly as the type.
  if (number == 802) {
    if (const int point = Lent_point(octl_generic_si_bdpt, node, n))
      Gl_putval(Value_type_of_choice(Ivalue()), anlg_value_type, BPINDEX, point);
  } else if (number == 803) {
    if (const int point = Lent_point(octl_generic_oi_bdpt, node, n)) Gl_putval(Ivalue(), digi_value_type, BPINDEX, point);
  }
}
// Links a line of the node's point list to a device parameter. After the meter screen the entry is
// a line of the parameter list; otherwise it is stored as it is.
void Create_generic_bdpt() {
  const int n = Paged_list_line(), v = Ivalue(), node = cur_dim[DK_OCTL];
  const int p = global_v_fld->p;
  const int slot = Context_slot();
  if (Get_screen_in_history(GN_SCREEN_METER_GENERIC) && v != 0) {
    const int parm = Db_getval(octl_generic_param_list, v);
    if (slot >= 0) {
      Gl_putval(parm, p, LDIMLIST, cur_dim, n);
      const int point = Lent_point(octl_generic_si_bdpt, node, n);
      const int code = parm >= 1 && parm <= DEV_PARMS ? dev_slots[slot].vqmtype[parm - 1] : 0;
      // The measurement code of the parameter decides the type of the point: 9 gives 43, 7 gives
      // 49 and the rest 23. These are the values that choices 5, 6 and 7 stand for in
      // Value_type_of_choice.
      if (point) Gl_putval(code == 9 ? 43 : code == 7 ? 49 : 23, anlg_value_type, BPINDEX, point);
    }
  } else {
    // A parameter held per controller (an array over the controllers) is addressed by the context's
    // controller; any other by the context.
    const Parm_def* d = Db_parm_def(p);
    if (d && d->bp_role == BPR_ARRAY) Gl_putval(v, p, BPINDEX, node, n);
    else Gl_putval(v, p, LDIMLIST, cur_dim, n);
  }
  Raise_refresh(4);
}
void Set_generic_bdpt_screen() {
  const Screen_record* r = current_screen.screen;
  if (!r) return;
  // Each screen has its own condition for a valid node address. A screen that is not named below
  // leaves this at 0, and the field's link is not changed.
  unsigned cond = 0;
  if (r->group == 1) {
    if (r->number == 1070 || r->number == 1203) cond = VIF_Have_a_valid_evap_addr;
    else if (r->number == 1202) cond = VIF_Have_a_valid_pack_addr;
    else if (r->number == 1213) cond = VIF_Have_a_valid_drive_addr;
  } else if (r->group == 2) {
    if (r->number == 1061 || r->number == 1070 || r->number == 1071 || r->number == 1080)
      cond = VIF_Have_a_valid_hvac_addr;
  } else if (r->group == 12 && r->number == 502) {
    cond = VIF_Have_a_valid_gn_meter_addr;
  }
  if (cond && Eval_cond_code(cond)) global_v_fld->link = SCN_11_0802;
}

// ---- Alarms, device files and circuit types of the generic-device screens -----------------------------------
// Clearing an alarm by hand needs a logged-on user, as acknowledging it does.
void Clear_alarm() {
  if (Deny_view_only_user()) return;
  const int a = Db_getval(alog_alarm_detail);
  Send_alarm_glcmd_20(a);
  // The notice names the alarm cleared: its own log slot (list_dim1 holds the view of the list the
  // detail was chosen from, not an entry).
  char line[128] = "";
  Alarm_log_line(line, 0, 1, a, 0, 0, 0);
  Show_notice(363, "", line);  // "Alarm cleared"
  audit_mode = 0;
  Raise_refresh(4);
}
void Put_user_dir_value() {
  const int v = Ivalue();
  const int file = cur_dim[DK_DFILE];
  char text[DB_MAX_ELEM_SIZE + 1] = "";
  if (v == 0) Copy_text(text, Get_phrase(FPH_None), DB_MAX_ELEM_SIZE);  // "None"
  else Db_gets(text, octl_dir_result, v, this_uconn);
  // The file name is stored only for a valid description number, while the path below is kept in
  // either case.
  if (file >= 1 && file <= DEV_SLOTS) Gl_puts(text, octl_generic_userfile, file);
  Copy_text(mmi_filepath, R().text, MMI_TEXT_SIZE - 1);
}
// Circuit types 3 and 4 cannot be controlled by this controller.
void Disallow_TQC201() {
  const int v = Ivalue();
  if (v == 3 || v == 4) return Debug_printf("circ type:%d not allowed\n", v);
  Save_and_force();
}
void Popup_manual_vq2_case() {
  grid_process_keys = 0;
  if (const Screen_record* r = Get_screen_record(7835)) Open_popup(r, 0);
}

// ---- Generic schedules ----------------------------------------------------------------------------------------
int Hhmm_to_minutes(int t) { return t / 100 * 60 + t % 100; }
// The two functions are each other's reverse for valid clock times: 130 is 90 minutes, and 90
// minutes is 130 again. Times must be in minutes before they can be subtracted or divided.
int Minutes_to_hhmm(int m) { return m / 60 * 100 + m % 60; }
// Fills in the times between the first and the last one at even distances. The user enters those
// two, and the number of times comes from the schedule.
void GSP_calc_defrost() {
  const int g = cur_dim[DK_GSP];
  const int c = Db_getval(gsp_sched_num, DIMLIST, cur_dim);
  // At least two times are needed, because the distance is divided by c - 1.
  if (g < 1 || g > 100 || c < 2 || c > Dim_kind[DK_SCHED].size) return;
  const int first = Hhmm_to_minutes(Db_getval(gsp_sched_ontime, g, 1));
  int last = Hhmm_to_minutes(Db_getval(gsp_sched_ontime, g, c));
  if (last < first) return Show_message_phrase_centred(MPH_Enter_first_and_last_then_pres);
  // Equal times mean spread over the whole day. With 4 times from 0:00, last becomes 1080 minutes
  // and the step 360, which gives 6:00, 12:00 and 18:00.
  if (last == first) last = first + 1440 - 1440 / c;
  // The step is in whole minutes and a remainder is dropped: 100 minutes over 3 gaps give a step
  // of 33.
  const int step = (last - first) / (c - 1);
  // The first time is not rewritten; the others are counted from it.
  for (int i = 2; i <= c; ++i) Gl_putval(Minutes_to_hhmm(first + step * (i - 1)), gsp_sched_ontime, g, i);
  Show_message_phrase(MPH_Change_accepted);  // "Change accepted"
  Set_message_timeout(5);
  Raise_refresh(4);
}
void Set_generic_sched_check() {
  const int g = cur_dim[DK_GSP];
  // The schedule's use decides which parameter of a node holds its schedule number. Without such a
  // parameter the mark in the field is blanked and nothing is linked.
  const int p = Gsp_node_link_parm(Db_getval(gsp_usage, g));
  if (!p) return (void)Copy_text(R().text, " ", 1);
  const int n = Paged_list_line();
  if (Field_o() != 0) {
    const int node = Db_getval(list_mmi_bp, n + 1);
    // A node holds one schedule number for this use. Choosing it a second time clears the link,
    // and choosing it while it belongs to another schedule moves it to this one.
    if (node >= 1 && node <= DEV_NODES) Gl_putval(Db_getval(p, BPINDEX, node) == g ? 0 : g, p, BPINDEX, node);
  } else {
    // Field 0 stands for the whole list. list_dim1 keeps the last state, so one press links the
    // listed nodes and the next one frees them.
    const int all = Db_getval(list_dim1) == 0 ? g : 0;
    Gl_putval(all, list_dim1);
    const int count = Db_getval(list_count);
    for (int i = 1; i <= count; ++i) {
      const int node = Db_getval(list_mmi_bp, i + 1);
      if (node >= 1 && node <= DEV_NODES) Gl_putval(all, p, BPINDEX, node);
    }
  }
  Raise_refresh(4);
}

// ---- Nodes chosen for the rescan ---------------------------------------------------------------------------------
constexpr int FREE_NODE_SLOT = 0xFF;
// Selects or deselects a found node and keeps the table of configured addresses in step with it.
// It is refused while the network is busy and for addresses above 199.
void Set_rscn_node_select() {
  if (Db_getval(syst_io_network_status) != NETWORK_IDLE) return;
  const int n = Paged_list_line();
  if (n < 1 || n > Dim_kind[DK_250].size) return;
  const int f = Db_getval(smgt_tqc_lon_address, n);
  if (f > 199) return;
  const int c = Db_getval(smgt_tqc_select_node, n);
  const int slots = Dim_kind[DK_NODE].size;
  if (c) {
    // The loop does not stop at the first match, so an address that stands in the table more than
    // once is removed from each place.
    for (int i = 1; i <= slots; ++i)
      if (Db_getval(smgt_cfged_node_addr, i) == f) {
        Gl_putval(FREE_NODE_SLOT, smgt_cfged_node_addr, i);
        Gl_putval(1, smgt_is_naddr_update);
      }
  } else if (f != 0) {
    bool configured = false;
    for (int i = 1; i <= slots && !configured; ++i) configured = Db_getval(smgt_cfged_node_addr, i) == f;
    // Skipped when the address is already in the table, so no second entry arises. Otherwise the
    // first free place is taken and the loop ends.
    for (int i = 1; i <= slots && !configured; ++i)
      if (Db_getval(smgt_cfged_node_addr, i) == FREE_NODE_SLOT) {
        Gl_putval(f, smgt_cfged_node_addr, i);
        // The update flag is set only when the table has really changed.
        Gl_putval(1, smgt_is_naddr_update);
        break;
      }
  }
  Gl_putval(c ? 0 : 1, smgt_tqc_select_node, n);
  Raise_refresh(4);
}

// ---- Pack configuration ------------------------------------------------------------------------------------------
uint8_t Remove_pack_key(int key) {
  if (key != '1' && key != '2') return 0;
  erase_messagebox = 1;
  if (key == '2') {
    // Remove_pack sets the audit mode to 3 before it asks, and refusing takes that back.
    audit_mode = 0;
    return 0;
  }
  // A pack is removed by setting its number of suction groups to 0.
  Gl_putval(0, refr_num_of_sctn_grps_per_rack, DIMLIST, cur_dim);
  Add_notice_line(FPH_PCT_s, "                         0");
  // The screen belongs to the pack that was just removed, so it is closed.
  Exit_screen();
  return 0;
}
void Remove_pack() {
  audit_mode = 3;
  Message_box(-1, Remove_pack_key, Get_phrase(MPH_Please_confirm_request_to_dele), Get_phrase(FPH_Warning));
}
// A smaller count deletes configuration: it is stored only once confirmed.
int32_t pending_count = 0;
uint8_t Count_key(int key) {
  if (key != '1' && key != '2') return 0;
  erase_messagebox = 1;
  if (key == '1') {
    // The register is filled again from the stored count before saving, so what is saved is the
    // number that was confirmed. The kind is set to integer and its decimals bits are kept.
    Mmi_set_kind(R(), uint16_t((Mmi_kind(R()) & MMI_KIND_DECIMALS) | MMI_INTEGER));
    Mmi_set_whole(R(), pending_count);
    Save_and_force();
  } else {
    audit_mode = 0;
  }
  return 0;
}
// An equal or larger count is saved at once. With 8 configured, typing 5 opens the box, and
// Count_key saves the 5 after key 1.
void Confirm_smaller_count(int count_pnum, unsigned phrase) {
  const int32_t v = Ivalue();
  if (v >= Db_getval(count_pnum, cur_dim[DK_SG])) return Save_and_force();
  pending_count = v;
  Gl_putval(v, list_count);
  Message_box(-1, Count_key, Get_phrase(phrase), Get_phrase(FPH_Warning));
}
void Put_pack_case_controller_count() { Confirm_smaller_count(rfct_num_of_circuits, MPH_Please_confirm_request_to_dele_4157); }
void Put_pack_drive_count() { Confirm_smaller_count(rfct_num_of_drives, MPH_Please_confirm_request_to_dele_4158); }

// ---- The settings or the measurements of a networked controller ------------------------------------------------
// Shows the detail grid again from its top in the other view (1 the settings, 0 the measurements).
void Go_node_detail_screen(int view) {
  // An open edit or dialog belongs to the old view, so both are ended before the view is switched.
  Clear_edit_state();
  Close_dialog();
  view_vq2_rw = uint8_t(view);
  update_vq2_now = 1;
  if (Grid_rec* g = Get_cur_grid()) {
    g->reset = 1;
    // The two views need not have the same rows. Going back to the top keeps the cursor from
    // pointing past the end of the new view.
    g->cursor_row = g->top_row = 0;
  }
  Raise_refresh(5);
  Update_mmi_screen();
  auto_nav_up = 0;
  if (current_location) Move_field_cursor(1);
  audit_mode = 0;
}
// The number of the field is the view itself, so fields 1 and 0 show the settings and the
// measurements.
void Settings_or_measures() { Go_node_detail_screen(Field_o()); }

// ---- Choosing a device from a list grid ---------------------------------------------------------------------------
// The row record of the grid's selected cell and its column; null without a grid, with an empty one
// or outside the shown rows and columns.
const Grid_row_rec* Selected_cell(int* column) {
  const Grid_rec* g = Get_cur_grid();
  if (!g || g->total == 0) return nullptr;
  // The cursor counts over the whole list, while the row records cover just what is shown. Row 30
  // with row 25 on top is record 5.
  const int r = g->cursor_row - g->top_row, c = g->cursor_col;
  if (r < 0 || r >= 22 || r >= GRID_MAX_ROWS || c < 0 || c > 5 || c >= GRID_MAX_COLS) return nullptr;
  *column = c;
  return &g->rows[r];
}
// The node the holder names at the context becomes the context's node with its description.
void Node_to_context(int holder) {
  // The description number is set together with the node. If only the node changed, Context_slot
  // would go on using the description of the one before.
  Bdpt bp{};
  if (Db_get_bdpt(&bp, holder, DIMLIST, cur_dim) != AOK || bp.kind == 255 || !bp.bpidx) return;
  cur_dim[DK_OCTL] = bp.bpidx;
  cur_dim[DK_DFILE] = Db_getval(octl_generic_file_idx, BPINDEX, int(bp.bpidx));
}
bool Empty_grid() {
  const Grid_rec* g = Get_cur_grid();
  return !g || g->total == 0;
}
// Takes the pack or drive under the cursor into the context before its page opens. For an empty
// list the link is removed, so that no page opens.
void Grid_set_pack_or_drive(int holder) {
  if (Empty_grid()) {
    global_v_fld->link = 0;
    return;
  }
  int c = 0;
  const Grid_row_rec* row = Selected_cell(&c);
  if (!row) return;
  // The first value of the cell is used for both the suction group and the rack.
  cur_dim[DK_SG] = cur_dim[DK_RK] = row->limits[0][c];
  // The drive number must be in the context before Node_to_context, which looks up the holder
  // there.
  if (holder == rfgn_drive) cur_dim[DK_RFDRV] = row->limits[1][c];
  Node_to_context(holder);
  group_selection = 0;
  update_vq2_now = 1;
}
void Grid_set_pack_list_selection() { Grid_set_pack_or_drive(rfgn_pack); }
void Grid_set_drive_list_selection() { Grid_set_pack_or_drive(rfgn_drive); }
// Takes the circuit under the cursor into the context and picks the page to open by what the
// circuit has.
void Grid_set_evap_list_selection() {
  int c = 0;
  const Grid_row_rec* row = Empty_grid() ? nullptr : Selected_cell(&c);
  if (!row) {
    if (Empty_grid()) global_v_fld->link = 0;
    return;
  }
  const int sg = row->limits[0][c], ct = row->limits[1][c];
  cur_dim[DK_SG] = sg;
  cur_dim[DK_CT] = ct;
  // A row that is a member record opens at case 1. Another row opens at the case given in its
  // third value.
  cur_dim[DK_CA] = row->member ? 1 : row->limits[2][c];
  cur_dim[DK_RK] = Rack_of_sctn_grp(sg);
  if (Db_getval(rfct_type, sg, ct) == 0) {
    // Circuit type 0 goes to a page of its own, and no node is looked up for it.
    global_v_fld->link = SCN_01_0265;
    return;
  }
  Node_to_context(rfgn_addr);
  group_selection = 0;
  int from_device = 0;
  // The section count takes its indexes from 0, hence the - 1. More than one section opens page
  // 0282 starting at case 1, and a single one opens page 0281.
  if (Get_num_evap_sections(sg - 1, ct - 1, &from_device) > 1) {
    cur_dim[DK_CA] = 1;
    global_v_fld->link = SCN_01_0282;
  } else {
    global_v_fld->link = SCN_01_0281;
  }
  update_vq2_now = 1;
}

// Ties each put-function number to its function. The rows are not in order of number. The rows
// built with Code_row give a name as text and lead to Nothing, so those codes are known but have
// no effect.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6879, Grid_set_evap_list_selection), MMI_ROW(6880, Grid_set_pack_list_selection),
    MMI_ROW(6881, Grid_set_drive_list_selection), MMI_ROW(6874, Settings_or_measures),
    MMI_ROW(6857, Clear_alarm),             MMI_ROW(6864, Put_user_dir_value),
    MMI_ROW(6873, Disallow_TQC201),         MMI_ROW(6883, Popup_manual_vq2_case),
    MMI_ROW(6884, GSP_calc_defrost),        MMI_ROW(6887, Set_generic_sched_check),
    MMI_ROW(6891, Set_rscn_node_select),    MMI_ROW(6893, Remove_pack),
    MMI_ROW(6896, Put_pack_case_controller_count), MMI_ROW(6897, Put_pack_drive_count),
    MMI_ROW(6901, Put_GN_defrost_service), MMI_ROW(6902, Put_GN_light_service),
    MMI_ROW(6903, Put_GN_nightsb_service),  MMI_ROW(6904, Put_GN_shutdown_service),
    MMI_ROW(6905, Put_GN_main_switch_service), MMI_ROW(6938, Put_EMA_GN_inject_shutdown),
    MMI_ROW(6939, Put_EMA_GN_nite_setback_service), MMI_ROW(6906, Put_EMA_GN_defrost_service),
    MMI_ROW(6907, Put_EMA_GN_light_service), MMI_ROW(6910, Put_EMA_GN_clean_service),
    MMI_ROW(6908, Put_EMA_GN_shutdown_service), MMI_ROW(6909, Put_EMA_GN_shutpack_service),
    MMI_ROW(6921, Put_GN_hvac_mode),        MMI_ROW(6922, Put_GN_hvac_fan),
    MMI_ROW(6923, Put_GN_hvac_nightsb),     MMI_ROW(6899, Put_vq2_main_switch),
    MMI_ROW(6911, Popup_Auth_Dialog),       MMI_ROW(6917, Sort_snmp_node),
    MMI_ROW(6912, Set_snmp_tqc_host),       MMI_ROW(6913, Set_snmp_tqc_lonID),
    MMI_ROW(6914, Reset_snmp_tqc),          MMI_ROW(6915, Refresh_snmp_nonpnu),
    MMI_ROW(6918, Enable_disable_all_GSP),  MMI_ROW(6919, Show_GSP_service_dialog),
    MMI_ROW(6920, Put_generic_defaults),    MMI_ROW(6924, Put_generic_fvalue_tx),
    MMI_ROW(6925, Put_mlc),                 MMI_ROW(6974, Put_no_float_max),
    MMI_ROW(6930, Set_device_hide),         MMI_ROW(6931, check_all),
    MMI_ROW(6932, un_check_all),            MMI_ROW(6933, Clear_all_gn_alarms_Q),
    MMI_ROW(6934, Set_all_gn_alarms_Q),     MMI_ROW(6941, Put_gn_bp_type),
    MMI_ROW(6940, Create_generic_bdpt),     MMI_ROW(6942, Set_generic_bdpt_screen),
    MMI_ROW(6578, Put_octl_addr_via_bdpt_list), MMI_ROW(6579, Put_octl_addr_via_list_mmi_bp),
    MMI_ROW(6580, Put_octl_addr_via_cur_dim), MMI_ROW(6581, Put_octl_addr_via_index),
    MMI_ROW(6594, Init_emon),               MMI_ROW(6591, Upload_tqc_case),
    MMI_ROW(6592, Upload_VADE),             MMI_ROW(6593, Upload_DCU),
    MMI_ROW(6617, Put_161_fld),             MMI_ROW(6619, Put_tqc_fld),
    MMI_ROW(6620, Start_tqc_defrost),       MMI_ROW(6630, Put_161_lite_scheds),
    MMI_ROW(6614, Check_4_no_refrig),       MMI_ROW(6621, Rescan_network),
    MMI_ROW(6622, Send_rescan_all),         MMI_ROW(6890, Set_rscn_chan_select),
    MMI_ROW(6674, Send_16x_alarm_data),
    MMI_ROW(6688, Show_pin_msg_emon),       MMI_ROW(6689, Show_pin_msg_bitz),
    MMI_ROW(6690, Show_pin_msg_kwd),        MMI_ROW(6691, Show_pin_msg_lp),
    MMI_ROW(6693, Locate_DCU),              MMI_ROW(6771, Show_pin_msg_ctech),
    MMI_ROW(6772, Show_pin_msg_hvac_gn),    MMI_ROW(6773, Show_pin_msg_carrier),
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
    MMI_ROW(6779, Put_CTECH_channel_type),  MMI_ROW(6780, Put_CTECH_channel_offset),
    MMI_ROW(6839, Put_float_based_on_units_index), MMI_ROW(6840, Put_float_based_on_refnum),
};

}  // namespace

// Hands the table to the rest of the program, since the functions themselves are local to this
// unit. The count is worked out from the array, so a new row needs no other change here.
const Mmi_code_rows Puf_net_rows = {rows, sizeof rows / sizeof rows[0]};
