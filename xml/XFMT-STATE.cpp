// State texts of plant objects for replies and status pages: the running state of a networked
// drive and the status texts of racks, suction groups, circuits and HVAC units, local or served by
// a networked controller with an installed device description.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
// The drive status word's bits in the order they are reported, with their phrases; a clear speed
// bit reads "Speed", no bit at all "Stop".
struct Drive_bit {
  // Tested alone against the status word, so an entry looks at one bit whatever the others hold.
  uint32_t mask;
  // The state the bit must have for the entry to match: true matches a set bit, false a clear one,
  // as the 0x400 entry needs.
  bool set;
  int phrase;
};
// Order is priority, because Device_state_text stops at the first match. Word 0x0C08 reports
// FPH_Trip although 0x800 is set too; word 0x0C00 skips the 0x400 entry, since that bit is set,
// and reaches FPH_Running. Moving an entry changes which of several simultaneous conditions is
// shown.
constexpr Drive_bit drive_bits[] = {
    {0x40, true, FPH_Lockout}, {0x08, true, FPH_Trip},    {0x10, true, FPH_Error_1373},
    {0x80, true, FPH_Warning}, {0x400, false, FPH_P3384}, {0x2000, true, FPH_Voltage},
    {0x4000, true, FPH_P3641}, {0x8000, true, FPH_P3634}, {0x800, true, FPH_Running},
};
// Row of the drive status word among a drive's values.
constexpr int Drive_status_row = 287;
}  // namespace

// Answers false with an empty text when the point names no device or the device is not a usable
// drive, so a caller can fall back to another text. The buffer must hold Xml_text_max bytes, as
// for the other text functions here.
bool Device_state_text(char* out, const Bdpt* bp) {
  out[0] = '\0';
  if (!bp || bp->addr == 0 || bp->bpidx == 0) return false;
  // bpidx counts from 1, while Gn_slot_of and Gn_value take the position from 0.
  int pos = bp->bpidx - 1;
  int slot = Gn_slot_of(pos);
  // Slot numbers count from 1 and 0 means none. The zero test must stay first, because slot - 1
  // indexes dev_slots later in the same condition.
  if (slot == 0 || !Is_drive_slot(slot) || dev_slots[slot - 1].sp.drive[11] == 0) return false;
  uint32_t word = uint32_t(Gn_value(pos, Drive_status_row));
  // Stays in force when no entry matches, for example with word 0x0400: the 0x400 entry wants a
  // clear bit and the other masks find nothing set.
  int phrase = FPH_Stop;
  for (const Drive_bit& b : drive_bits) {
    if (((word & b.mask) != 0) == b.set) {
      phrase = b.phrase;
      break;
    }
  }
  Xml_phrase_text(phrase, out, Xml_text_max);
  return true;
}

// ---- Status texts of plant objects (display language and the configured display units) --------------
namespace {

int pres_unit() { return Db_getval(syst_mmiunits_pres); }
bool metric_temp() { return Db_getval(syst_mmiunits_temp) == 4; }
// Setting 2 divides by 14.5, so 29 psi is shown as 2.0; with another setting the stored psi value
// passes through unchanged.
double user_pressure(double psi) { return pres_unit() == 2 ? psi / 14.5 : psi; }
double user_temp(double degf) { return metric_temp() ? Degf_to_degc(float(degf)) : degf; }
// The current value of the analog point a reference parameter element refers to (0 for none).
double referred_analog(int pnum, int a = -1, int b = -1, int c = -1) {
  // A negative index means "not given", and the first one not given decides which form of
  // Db_getval is used. Indexes must therefore be filled from a onwards without gaps.
  int point = a < 0   ? Db_getval(pnum)
              : b < 0 ? Db_getval(pnum, a)
              : c < 0 ? Db_getval(pnum, a, b)
                      : Db_getval(pnum, a, b, c);
  // An unconfigured reference yields 0, which callers print as a normal reading such as "0.0".
  if (point <= 0) return 0;
  return Db_getfval(anlg_current_value, BPINDEX, point);
}
// Cuts the text to Xml_text_max and passes it as an argument, not as the format, so a percent sign
// in a name or phrase is printed literally.
void xfmt_put(char* out, const char* text) { std::snprintf(out, Xml_text_max, "%s", text); }

// The networked controller n of an object passes the device check of its family bit; slot index
// 0..9 in *slot. 1 "OCTL err" (bad controller number), 2 "not cfg" (slot missing, not loaded or
// of another family), 0 passed.
int device_check(int n, int family_bit, int* slot) {
  // The range test comes before n is used as a database index. *slot is written on success alone,
  // so callers must not read it until the result is known to be 0.
  if (n < 1 || n > DEV_NODES) return 1;
  int s = Db_getval(octl_generic_file_idx, BPINDEX, n);
  // The slot range is tested first because s - 1 indexes dev_slots next. The category is a bit
  // mask: a category of 3 passes for family bits 1 and 2 but fails for 8.
  if (s < 1 || s > DEV_SLOTS || !dev_slots[s - 1].installed ||
      !(Db_getval(octl_generic_category, s, 1) & family_bit))
    return 2;
  *slot = s - 1;
  return 0;
}
// Returns true when it has written an error text. On a passed check it leaves out untouched, and
// the caller must fill it.
bool device_error(char* out, int check) {
  if (check == 1) xfmt_put(out, "OCTL err");
  else if (check == 2) xfmt_put(out, "not cfg");
  return check != 0;
}
// The role parameter (1-based) of a controller, replaced by its status-overview override when
// allowed.
int role_parm(int n, int role, bool overridable) {
  // An override of 0 means none is set, so the role parameter from the device description stays in
  // use. Both numbers count from 1.
  int o = overridable ? Db_getval(octl_status_overview_val, BPINDEX, n, 1) : 0;
  return o ? o : role;
}
// The value text of parameter parm (1-based) of controller n in the display language and units;
// trailing zeros of a real value are cut.
void net_value_text(char* out, int n, int slot, int parm) {
  // A role the description leaves at 0 ends here, before parm - 1 could become a negative row.
  if (parm < 1 || parm > DEV_PARMS) {
    xfmt_put(out, "not cfg");
    return;
  }
  int kind;
  int32_t raw;
  float f;
  int fmt;
  // A buffer of its own is needed because Trim_trailing_zeros copies with snprintf, whose source
  // and destination must not overlap.
  char t[Xml_text_max];
  // Mode 0 takes the value currently held, and request is false, so building a status text asks
  // for no new reading.
  Dev_parm_value_text_mmi(t, n, slot, parm - 1, 0, &kind, &raw, &f, false, &fmt);
  // Kind 7 is a real value. Integers and list texts are copied as they are, so a dot or zero
  // inside a list text survives.
  if (kind == 7) Trim_trailing_zeros(out, t);
  else xfmt_put(out, t);
}
// The group (state) text of parameter parm (1-based) of controller n.
void net_group_text(char* out, int n, int parm) {
  if (parm < 1 || parm > DEV_PARMS) xfmt_put(out, "not cfg");
  else Get_device_group_text(out, n, parm - 1);
}
// A missing parameter gives one blank instead of "not cfg", since net_value_text already puts that
// message in the value.
void net_units_text(char* out, int slot, int parm) {
  if (parm < 1 || parm > DEV_PARMS) {
    xfmt_put(out, " ");
    return;
  }
  Dev_parm_units_name(out, slot, parm - 1);
}
// The suction group's pack controller: 0 local, else its number (may be out of range).
int pack_of(int group) { return Db_getval(rfgn_pack, group); }
}  // namespace

// Keeps at least one decimal: "12.500" becomes "12.5" and "12.000" becomes "12.0". A text without
// a dot, such as "100", is returned whole, so its zeros are not mistaken for decimals.
char* Trim_trailing_zeros(char* out, const char* number) {
  std::snprintf(out, Xml_text_max, "%s", number);
  char* dot = std::strchr(out, '.');
  if (!dot) return out;
  size_t n = std::strlen(out);
  while (n > size_t(dot - out) + 2 && out[n - 1] == '0') out[--n] = '\0';
  return out;
}

char* Pressure_units_text(char* out) {
  xfmt_put(out, Get_list_phrase(LIS_UNITS, pres_unit()));
  return out;
}
char* Temp_units_text(char* out) {
  xfmt_put(out, Get_list_phrase(LIS_UNITS, Db_getval(syst_mmiunits_temp)));
  return out;
}

char* Dev_parm_units_name(char* out, int slot, int row) {
  out[0] = '\0';
  // The range tests precede the type lookup they protect. On/off rows ('B') have no unit and leave
  // the text empty.
  if (slot < 0 || slot >= DEV_SLOTS || row < 0 || row >= DEV_PARMS || dev_slots[slot].vq2type[row] == 'B') return out;
  int u = dev_slots[slot].unit[row];
  // Swaps the device's own unit for the configured display unit of the same quantity, so the name
  // agrees with a converted value. A row stored with unit 1 gets the name of unit 2 when the
  // pressure setting is 2. Units 20 and 25 keep their own name when the lighting setting is 5.
  if (u == 1 || u == 2) u = pres_unit();
  else if (u == 3 || u == 4 || u == 15 || u == 16) u = Db_getval(syst_mmiunits_temp);
  else if ((u == 20 || u == 25) && Db_getval(syst_mmiunits_lite) != 5) u = Db_getval(syst_mmiunits_lite);
  xfmt_put(out, Get_list_phrase(LIS_UNITS, u));
  return out;
}

// Mode picks the source: 0 current value, 1 minimum, 2 maximum, 3 default. The kind reported is 4
// for on/off, 5 for a list text, 6 for an integer or an error, and 7 for a real. The row's type
// letter chooses the conversion.
char* Dev_parm_value_text_mmi(char* out, int n, int slot, int row, int mode, int* kind, int32_t* raw, float* fval,
                              bool request, int* format) {
  int k = 6, format_code = 0;
  int32_t v = 0;
  float fv = 0;
  // Controller number 0 is accepted for modes 1 to 3, which read the slot description alone; mode
  // 0 needs a real controller because it uses n - 1. After "Err" the outs still get their starting
  // values: kind 6 and zeros.
  if (slot < 0 || slot >= DEV_SLOTS || row < 0 || row >= DEV_PARMS || n < 0 || n > DEV_NODES || (mode == 0 && n == 0)) {
    xfmt_put(out, "Err");
  } else {
    const Device_slot& s = dev_slots[slot];
    v = mode == 1 ? s.min[row] : mode == 2 ? s.max[row] : mode == 3 ? Dev_parm_default(slot, row) : Gn_value(n - 1, row);
    // The value was read in the step before, so whatever this request brings in shows up in a
    // later call, not in this text.
    if (mode == 0 && request) Request_point_value(Gn_node_number(n - 1), row + 1, n, 0);
    char t = char(s.vq2type[row]);
    // dyn_list holds the list number plus one, with 0 for no list; hence the - 1 in list_text.
    bool listed = s.dyn_list[row] != 0;
    auto list_text = [&] {
      int item = Dev_group_index(slot, s.dyn_list[row] - 1, v);
      // A value that matches no item of its list shows "erx" instead of the text of a wrong item.
      xfmt_put(out, item == DEV_LIST_NOT_FOUND ? "erx" : Dev_list_text(slot, s.dyn_list[row] - 1, item));
    };
    if (t == 'B') {
      // A current value is reduced to 0 or 1 before the list lookup and before it goes out through
      // raw. Limits and defaults keep their stored number.
      if (mode == 0) v = v != 0;
      k = listed ? 5 : 4;
      if (listed) list_text();
      else xfmt_put(out, Get_list_phrase(LIS_OFF_ON, v != 0));
    } else if (t && std::strchr("CDILSW", t)) {
      // The test of t ahead of strchr matters: strchr also finds the terminating zero of its
      // string, so a row without a type would otherwise be treated as an integer.
      k = listed ? 5 : 6;
      if (listed) {
        list_text();
      } else {
        // v is overwritten, so for an unlisted integer row the caller's raw receives the display
        // value, not the device's number.
        v = Dev_raw_to_display_int(v, slot, row, 2);
        std::snprintf(out, Xml_text_max, "%d", int(v));
      }
    } else if (t == 'F') {
      k = 7;
      char text[64];
      int width = 0;
      // Dev_format_value also reports through width: a negative width selects the NaN phrase, and
      // its magnitude goes into the format code.
      fv = float(Dev_format_value(v, slot, row, 2, text, &width));
      if (width < 0) xfmt_put(out, Get_phrase(FPH_NaN));
      else xfmt_put(out, text);
      int p = width < 0 ? -width : width;
      // Widths 2, 3 and 4 add 1, 2 and 3, so width 3 gives 515; other widths stay at 513.
      format_code = 513 + (p == 2 ? 1 : p == 3 ? 2 : p == 4 ? 3 : 0);
    } else {
      xfmt_put(out, "Data Type Error");
    }
  }
  // Each out pointer may be null when the caller does not need that result.
  if (kind) *kind = k;
  if (raw) *raw = v;
  if (fval) *fval = fv;
  if (format) *format = format_code;
  return out;
}

// Gives the status of the device behind a point. Zero also stands for a bad kind, an unset point
// or one that cannot be decoded, so callers that treat 0 as off line cover those cases too.
int Bdpt_status_byte(int kind, int point) {
  if (kind < 0 || kind > 16 || point <= 0) return 0;
  Bdpt bp;
  Bdpt_decode(&bp, kind, point);
  if (bp.num == 0 || bp.kind == 255) return 0;
  int status;
  // The decoded ekind, not the caller's kind, selects the status table. The default row is kind +
  // 1, so kind 16 reads row 17.
  switch (bp.ekind) {
    case 20: status = Db_getval(dbsy_node_status_rco, bp.addr, bp.module); break;
    case 21: status = Db_getval(dbsy_node_status, 17, bp.addr); break;
    case 22: status = Db_getval(dbsy_point_status_cal, bp.point); break;
    default: status = Db_getval(dbsy_node_status, kind + 1, bp.addr); break;
  }
  // Must follow the switch: a point of kind 0 to 2 whose broadcast setting is 2 is judged by its
  // received status, which replaces the node status found above.
  if (kind <= 2) {
    int bcast = kind == 2 ? Db_getval(anlg_bcast, BPINDEX, point) : Db_getval(digi_bcast, BPINDEX, point);
    if (bcast == 2) status = Db_getval(dbsy_point_status_rcv, Bdpt_kind_class(kind) + 1, point);
  }
  return status;
}

char* Rack_name_text(char* out, int rack) {
  if (rack < 1 || rack > REFR_RACKS) xfmt_put(out, "rk err");
  else std::snprintf(out, Xml_text_max, "%s %d", Get_phrase(FPH_Condenser), rack);
  return out;
}
char* Rack_status_text(char* out, int rack) {
  if (rack < 1 || rack > REFR_RACKS) xfmt_put(out, "rk err");
  else xfmt_put(out, Get_list_phrase(LIS_CONDENSER_STATUS, Db_getval(rfcd_algo_status, rack)));
  return out;
}
char* Rack_cond_text(char* out, int rack) {
  if (rack < 1 || rack > REFR_RACKS) {
    // The checks narrow step by step: rack number, then condenser style, then sensor type. Type 3
    // prints the saturated temperature, the other types the pressure of the referenced point.
    xfmt_put(out, "rk err");
  } else if (Db_getval(rfcd_cond_style, rack) != 1) {
    xfmt_put(out, "not supported");
  } else if (Db_getval(rfcd_cntl_sensor_type, rack) == 3) {
    std::snprintf(out, Xml_text_max, "%0.1f", user_temp(Db_getfval(rfcd_sat_cond_temp, rack)));
  } else {
    std::snprintf(out, Xml_text_max, "%0.1f", user_pressure(referred_analog(rfcd_dsch_psi, rack)));
  }
  return out;
}
namespace {
// The digital input a reference element refers to can be read and is on.
bool referred_input_on(int pnum, int a, int b = -1) {
  // Starts at 0 and counts only together with a non-zero read result, so an input that cannot be
  // read is treated as off.
  uint8_t v = 0;
  int read = b < 0 ? Db_cgetb(&v, digi_current_value, pnum, a) : Db_cgetb(&v, digi_current_value, pnum, a, b);
  return read != 0 && v != 0;
}
// The target offset of an enabled hot-gas or heat-reclaim input that is on: added while the outside
// air is at or below the lock value. The offsets are temperature differences: in degrees C they
// scale by 5/9 without the 32 of an absolute temperature. False when the input does not apply
// (disabled or off).
bool target_offset(double* v, int rack, int sensor, int enable, bool input_on, int lock, int offset_t, int offset) {
  if (!Db_getval(enable, rack) || !input_on) return false;
  // Compared in the stored unit, before any display conversion. With no outside-air point
  // referred_analog answers 0, so the offset applies for a lock value of 0 or more.
  if (referred_analog(glob_outside_air_temp) <= Db_getval(lock, rack)) {
    double o = sensor == 0 ? Db_getval(offset_t, rack) : Db_getfval(offset, rack);
    *v += metric_temp() ? o * 5.0 / 9.0 : o;
  }
  // True even when the outside air is above the lock value and nothing was added. With a lock of
  // 50 and 60 outside, an active hot-gas input leaves the target alone and still keeps the
  // heat-reclaim offset from being tried.
  return true;
}
}  // namespace

char* Rack_cond_target_text(char* out, int rack) {
  if (rack < 1 || rack > REFR_RACKS) return xfmt_put(out, "rk err"), out;
  double v = user_pressure(Db_getfval(rfcd_target_dsch_psi_sp, rack));
  int sensor = Db_getval(rfcd_cntl_sensor_type, rack);
  // Types 2 and 3 print the target temperature and return before any offset. Type 0 replaces the
  // pressure setpoint with the temperature target, and the remaining types carry the pressure on
  // to the offsets.
  switch (sensor) {
    case 0: v = Db_getfval(rfcd_target_temp, rack); break;
    case 2:
    case 3:
      std::snprintf(out, Xml_text_max, "%.1f", user_temp(Db_getfval(rfcd_target_temp, rack)));
      return out;
    default: break;
  }
  // Hot gas has priority: heat reclaim is tried when this call answers false, so at most one
  // offset is added.
  if (!target_offset(&v, rack, sensor, rfcd_enable_hotgas_target, referred_input_on(rfct_defr_mast_hot_gas_vlv, rack),
                     rfcd_hotgas_offset_amb_lock, rfcd_hotgas_target_offset_t, rfcd_hotgas_target_offset))
    target_offset(&v, rack, sensor, rfcd_enable_htrclm_target, referred_input_on(rfhr_outp, rack, 1),
                  rfcd_htrclm_offset_amb_lock, rfcd_htrclm_target_offset_t, rfcd_htrclm_target_offset);
  std::snprintf(out, Xml_text_max, "%.1f", v);
  return out;
}

char* Sg_description_text(char* out, int group) {
  if (group < 1 || group > REFR_GROUPS) return xfmt_put(out, "sg err"), out;
  int n = pack_of(group);
  // Starts empty, so a group without a first compressor output ends with an empty description.
  char t[DB_REQ_TEXT] = "";
  if (n != 0) {
    // pack_of returns the stored number unchecked, so the range is tested before it is used as an
    // index.
    if (n < 1 || n > DEV_NODES) return xfmt_put(out, "OCTL err"), out;
    Db_gets(t, octl_description, BPINDEX, n, 1);
  } else if (Db_getval(refr_type_of_rack, group) == 1) {
    Db_gets(t, refr_oil_type, group);
    // A blank stored text falls back to a phrase so that the description is not left empty.
    if (!t[0]) std::snprintf(t, sizeof t, "%s", Get_phrase(FPH_Controllers));
  } else {
    int point = Db_getval(rfcp_outp, group, 1);
    if (point > 0) Db_gets(t, digi_name, BPINDEX, point);
  }
  xfmt_put(out, t);
  return out;
}
// With fixed false this picks the same parameter as Sg_suction_text, so unit and value belong
// together even under an override. With fixed true the override is ignored and the unit is that of
// the description's own role parameter.
char* Sg_pressure_units_text(char* out, int group, bool fixed) {
  if (group < 1 || group > REFR_GROUPS) return xfmt_put(out, "sg err"), out;
  int n = pack_of(group), slot;
  if (n == 0) return Pressure_units_text(out);
  if (device_error(out, device_check(n, 2, &slot))) return out;
  net_units_text(out, slot, role_parm(n, dev_slots[slot].sp.shared[1], !fixed));
  return out;
}
char* Sg_suction_text(char* out, int group) {
  if (group < 1 || group > REFR_GROUPS) return xfmt_put(out, "sg err"), out;
  int n = pack_of(group), slot;
  if (n == 0) {
    std::snprintf(out, Xml_text_max, "%.1f", user_pressure(referred_analog(rfsg_sctn_psi, group)));
    return out;
  }
  // The slot is read only after the check has passed; on failure the error text already stands in
  // out.
  if (!device_error(out, device_check(n, 2, &slot)))
    net_value_text(out, n, slot, role_parm(n, dev_slots[slot].sp.shared[1], true));
  return out;
}
char* Sg_reference_text(char* out, int group) {
  if (group < 1 || group > REFR_GROUPS) return xfmt_put(out, "sg err"), out;
  int n = pack_of(group), slot;
  if (n == 0) {
    std::snprintf(out, Xml_text_max, "%.1f", user_pressure(Db_getfval(rfsg_algo_reference, group)));
    return out;
  }
  // Unlike the suction value, the reference takes its role parameter directly, so a
  // status-overview override does not change it.
  if (!device_error(out, device_check(n, 2, &slot))) net_value_text(out, n, slot, dev_slots[slot].sp.shared[2]);
  return out;
}
char* Sg_algo_status_text(char* out, int group) {
  if (group < 1 || group > REFR_GROUPS) return xfmt_put(out, "sg err"), out;
  int n = pack_of(group), slot;
  if (n == 0) return xfmt_put(out, Get_list_phrase(LIS_SUCTION_STATUS, Db_getval(rfsg_algo_sctn_status, group))), out;
  if (!device_error(out, device_check(n, 2, &slot))) net_group_text(out, n, dev_slots[slot].sp.shared[5]);
  return out;
}

char* Circuit_status_text(char* out, int group, int circuit, int case_index) {
  int type = Db_getval(rfct_type, group, circuit);
  if (type == 0)
    return xfmt_put(out, Get_list_phrase(LIS_CIRCUIT_CONTROL_STATES, Db_getval(rfct_algo_status, group, circuit))), out;
  // Type 6 is the networked case controller. case_index must be 1 to 4 because it is used, less
  // one, to index the description's per-case entries.
  if (type != 6 || case_index < 1 || case_index > 4) return xfmt_put(out, "err"), out;
  int n = Db_getval(rfgn_addr, group, circuit, case_index), slot;
  if (!device_error(out, device_check(n, 1, &slot)))
    net_group_text(out, n, dev_slots[slot].sp.case_status[case_index - 1]);
  return out;
}
char* Circuit_temp_text(char* out, int group, int circuit, int case_index) {
  int type = Db_getval(rfct_type, group, circuit);
  if (type == 0) {
    out[0] = '\0';
    // A circuit without sensors keeps the empty text instead of showing a reading of 0.
    if (Db_getval(rfct_num_of_sensors_per_circ, group, circuit) != 0)
      std::snprintf(out, Xml_text_max, "%0.1f", user_temp(referred_analog(rfct_case_temp, group, circuit, case_index)));
    return out;
  }
  if (type != 6 || case_index < 1 || case_index > 4) return xfmt_put(out, "err"), out;
  int n = Db_getval(rfgn_addr, group, circuit, case_index), slot;
  if (!device_error(out, device_check(n, 1, &slot)))
    net_value_text(out, n, slot, role_parm(n, dev_slots[slot].sp.case_temp[case_index - 1], true));
  return out;
}
char* Circuit_target_text(char* out, int group, int circuit, int case_index) {
  int type = Db_getval(rfct_type, group, circuit);
  if (type == 0) {
    out[0] = '\0';
    if (Db_getval(rfct_num_of_sensors_per_circ, group, circuit) == 0) return out;
    int dual = Db_getval(rfct_dual_temp, group, circuit);
    // The alternate target needs the feature enabled, an input configured and that input on. The
    // order keeps an unset point number out of the value lookup.
    bool alt = Db_getval(rfct_dual_temp_enable, group, circuit) && dual > 0 &&
               Db_getval(digi_current_value, BPINDEX, dual) != 0;
    double t = alt ? Db_getfval(rfct_alt_target_temp, group, circuit) : Db_getfval(rfct_target_temp, group, circuit);
    std::snprintf(out, Xml_text_max, "%0.1f", user_temp(t));
    return out;
  }
  if (type != 6 || case_index < 1 || case_index > 4) return xfmt_put(out, "err"), out;
  int n = Db_getval(rfgn_addr, group, circuit, case_index), slot;
  if (device_error(out, device_check(n, 1, &slot))) return out;
  const Dev_special& sp = dev_slots[slot].sp;
  // The description's target type decides which parameter counts as the target: types 1 and 2 use
  // the case setpoint, the others the cut-in.
  int parm = sp.wr_target_type == 1 || sp.wr_target_type == 2 ? sp.case_setpoint[case_index - 1]
                                                                : sp.case_cutin[case_index - 1];
  net_value_text(out, n, slot, parm);
  return out;
}

char* Ahu_name_text(char* out, int unit) {
  if (unit < 1 || unit > HVAC_UNITS) return xfmt_put(out, "ah err"), out;
  char t[DB_REQ_TEXT] = "";
  Db_gets(t, hvac_unit_name, unit);
  xfmt_put(out, t);
  return out;
}
char* Ahu_state_text(char* out, int unit) {
  if (unit < 1 || unit > HVAC_UNITS) return xfmt_put(out, "ah err"), out;
  int method = Db_getval(hvac_cntl_mthd, unit);
  if (method == 7) return Format_generic_hvac_status(out, unit), out;
  if (method != 0) return xfmt_put(out, "err"), out;
  // A cooling unit with a stage in freeze protection says so; a failed fan proof overrides both.
  int status = Db_getval(hvac_status, unit);
  int phrase = 0;
  if (status >= 4 && status <= 7) {
    int stages = Db_getval(hvcl_num_of_cool_stages, unit);
    // Bounded by the table size as well as the configured stage count, so an oversized count
    // cannot index past the stages. It stops at the first frozen stage.
    for (int st = 1; st <= stages && st <= Dim_kind[DK_CLS].size && !phrase; st++)
      if (Db_getval(hvac_cool_status, unit, st) == 4) phrase = FPH_Freeze_Stat;
  }
  // Placed after the stage loop so that it replaces a freeze phrase. If phrase is still 0, the
  // plain status text is shown.
  if (Db_getval(hvac_fan_status, unit) == 6) phrase = FPH_Fan_proof_fail;
  xfmt_put(out, phrase ? Get_phrase(phrase) : Get_list_phrase(LIS_HVAC_STATUS, status));
  return out;
}
char* Ahu_temp_text(char* out, int unit) {
  if (unit < 1 || unit > HVAC_UNITS) return xfmt_put(out, "ah err"), out;
  int method = Db_getval(hvac_cntl_mthd, unit);
  if (method == 0) {
    // A unit with at least one cooling stage shows the temperature calculated for cooling, a
    // heating-only unit the one for heating.
    double t = Db_getval(hvcl_num_of_cool_stages, unit) ? Db_getfval(hvac_calc_cool_temp, unit)
                                                         : Db_getfval(hvac_calc_heat_temp, unit);
    std::snprintf(out, Xml_text_max, "%0.1f", user_temp(t));
    return out;
  }
  if (method != 7) return xfmt_put(out, "err"), out;
  int n = Db_getval(hvgn_addr, unit), slot;
  if (!device_error(out, device_check(n, 8, &slot))) net_value_text(out, n, slot, dev_slots[slot].sp.shared[0]);
  return out;
}

namespace {
// Last mode of each HVAC unit seen by Ahu_target_text: 1 cooling, 2 heating, 0 not yet known.
uint8_t ahu_last_mode[HVAC_UNITS + 1];
}  // namespace

// The target depends on the mode, and an idle unit reports none, so the last mode seen is kept per
// unit between calls. The text can thus depend on earlier calls as well as on present values.
char* Ahu_target_text(char* out, int unit) {
  if (unit < 1 || unit > HVAC_UNITS) return xfmt_put(out, "ah err"), out;
  int method = Db_getval(hvac_cntl_mthd, unit);
  if (method == 0) {
    bool heating;
    if (Db_getval(hvcl_num_of_cool_stages, unit) == 0) {
      heating = true;
    } else {
      int st = Db_getval(hvac_status, unit);
      // Statuses 5 to 7 record cooling and 8 to 10 heating; others leave the record alone. After
      // status 8 an idle unit still shows its heating target until a cooling status is seen. With
      // nothing recorded yet, cooling is assumed.
      if (st >= 5 && st <= 7) ahu_last_mode[unit] = 1;
      else if (st >= 8 && st <= 10) ahu_last_mode[unit] = 2;
      heating = ahu_last_mode[unit] == 2;
    }
    double t = heating ? Db_getfval(hvht_aux_target, unit, 1) : Db_getfval(hvcl_target, unit, 1);
    std::snprintf(out, Xml_text_max, "%0.1f", user_temp(t));
    return out;
  }
  if (method != 7) return xfmt_put(out, "err"), out;
  int n = Db_getval(hvgn_addr, unit), slot;
  if (device_error(out, device_check(n, 8, &slot))) return out;
  // This device family has its target in one parameter, so the mode and occupancy lookup is
  // skipped. The test takes a slot number from 1, hence slot + 1.
  if (Is_distech_DT0012xx_slot(slot + 1)) return net_value_text(out, n, slot, 96), out;
  // Gn_value rows count from 0, whereas the parameter numbers in the tables that follow count from
  // 1.
  int mode = Gn_value(n - 1, 77), occupancy = Gn_value(n - 1, 86);
  static const int cooling[3] = {12, 14, 13}, heating[3] = {15, 17, 16};
  if (mode == 3) ahu_last_mode[unit] = 1;
  else if (mode == 1) ahu_last_mode[unit] = 2;
  // Mode 1 selects heating and mode 3 cooling; in another mode the recorded one decides. The entry
  // then follows occupancy: heating with occupancy 1 gives parameter 17, cooling with occupancy 3
  // gives 13.
  const int* triple = (mode == 1 || (mode != 3 && ahu_last_mode[unit] == 2)) ? heating : cooling;
  int parm = occupancy == 0 ? triple[0] : occupancy == 1 ? triple[1] : occupancy == 3 ? triple[2] : 87;
  net_value_text(out, n, slot, parm);
  return out;
}

namespace {
// Filter of the alarm-log list lookups: 0xFF cleared, 0xFE acknowledged, else unacknowledged.
bool list_passes(int entry, int filter) {
  // Log entries are numbered from 0 here, while database elements start at 1.
  int e = entry + 1;
  bool acked = Db_getval(alog_acknowledge, e) != 0;
  bool man = Db_getval(alog_secs_man_cleared, e) != 0;
  // The filters are not exclusive: an acknowledged entry with both clear times set and a non-zero
  // status passes this one and the next.
  if (filter == 0xFF) return acked && Db_getval(alog_secs_cleared, e) != 0 && man;
  if (filter == 0xFE) return acked && (Db_getval(alog_status, e) != 0 || !man);
  return !acked;
}
// Index of the n-th (1-based) entry from the newest that passes the filter, -1 none.
int list_find(int filter, int n) {
  // The cursor stands one past the newest entry in a ring of 250, so the search begins one before
  // it and runs backwards. A cursor of 0 wraps to entry 249.
  int count = Db_getval(alog_count), i = Db_getval(alog_cursor) - 1;
  if (i < 0) i = 249;
  // Looks at no more than count entries, so unused places of the ring are not searched. An n below
  // 1 finds nothing.
  for (int k = 0, hits = 0; k < count && n >= 1; k++) {
    if (list_passes(i, filter) && ++hits == n) return i;
    i = i == 0 ? 249 : i - 1;
  }
  return -1;
}
}  // namespace

int Alarm_list_has(int filter, int n) { return list_find(filter, n) >= 0 ? 1 : 0; }
int Alarm_list_index(int filter, int n) {
  int i = list_find(filter, n);
  // Index 0 is also a valid entry, so a caller needs Alarm_list_has to tell "first entry" from
  // "none".
  return i >= 0 ? i : 0;
}

char* Misc_relay_delay_text(char* out, int relay) {
  out[0] = '\0';
  // Relay 0 is taken as the first relay, so a missing index still gives an answer.
  if (relay == 0) relay = 1;
  if (relay < 1 || relay > 64) return out;
  int point = Db_getval(mis_ro, relay);
  int ov = point > 0 ? Db_getval(digi_override_status, BPINDEX, point) : 0;
  int32_t left = Db_getval(mis_ro_end_of_delay, relay) - Db_getval(syst_current_tot_sec);
  // No delay is shown when it has run out or when the relay's override status is 2 or 5.
  if (ov == 2 || ov == 5 || left <= 0) return out;
  // Below 100 seconds the count is exact; from there it is rounded to the nearest minute: 149
  // gives 179 / 60 = 2 and 150 gives 180 / 60 = 3.
  if (left < 100) std::snprintf(out, Xml_text_max, "%2d %s", int(left), Get_phrase(left == 1 ? FPH_second : FPH_seconds));
  else std::snprintf(out, Xml_text_max, "%d %s", int((left + 30) / 60), Get_phrase(FPH_minutes));
  return out;
}

char* Circuit_name_text(char* out, int group, int circuit, int case_index, bool first) {
  out[0] = '\0';
  // A local circuit is named after the case's temperature sensor, a networked one by
  // Xml_circuit_name. Other types keep the empty text, not the "err" of the value texts.
  int type = Db_getval(rfct_type, group, circuit);
  if (type == 0) {
    int point = Db_getval(rfct_case_temp, group, circuit, case_index);
    char t[DB_REQ_TEXT] = "";
    if (point > 0) Db_gets(t, anlg_name, BPINDEX, point);
    xfmt_put(out, t);
  } else if (type == 6) {
    Xml_circuit_name(out, group, circuit, case_index, first);
  }
  return out;
}
// With fixed false the parameter is chosen as in Circuit_temp_text, so an override changes value
// and unit together.
char* Circuit_temp_units_text(char* out, int group, int circuit, int case_index, bool fixed) {
  int type = Db_getval(rfct_type, group, circuit);
  if (type == 0) return Temp_units_text(out);
  if (type != 6 || case_index < 1 || case_index > 4) return xfmt_put(out, "err"), out;
  int n = Db_getval(rfgn_addr, group, circuit, case_index), slot;
  if (!device_error(out, device_check(n, 1, &slot)))
    net_units_text(out, slot, role_parm(n, dev_slots[slot].sp.case_temp[case_index - 1], !fixed));
  return out;
}

namespace {
// The drive controller of a group's drive position: 0 none; -1 for a bad group or drive number.
int drive_of(int group, int drive) {
  // Callers must test for a negative result before 0, since a bad position and an empty one get
  // different texts.
  if (group < 1 || group > REFR_GROUPS || drive < 1 || drive > 3) return -1;
  return Db_getval(rfgn_drive, group, drive);
}
}  // namespace

char* Drive_name_text(char* out, int group, int drive) {
  int n = drive_of(group, drive);
  if (n < 0) return xfmt_put(out, "sg err"), out;
  if (n == 0) return xfmt_put(out, Get_phrase(FPH_Error_1373)), out;
  char t[DB_REQ_TEXT] = "";
  Db_gets(t, octl_name, BPINDEX, n);
  xfmt_put(out, t);
  return out;
}
char* Drive_motor_hz_text(char* out, int group, int drive) {
  int n = drive_of(group, drive), slot;
  if (n < 0) return xfmt_put(out, "dim err"), out;
  if (n == 0) return xfmt_put(out, "not cfg"), out;
  // Family bit 32 admits drives only if their installed description carries it; other controllers
  // get "not cfg".
  if (!device_error(out, device_check(n, 32, &slot)))
    net_value_text(out, n, slot, role_parm(n, dev_slots[slot].sp.drive[3], true));
  return out;
}
char* Drive_hz_units_text(char* out, int group, int drive, bool fixed) {
  int n = drive_of(group, drive), slot;
  if (n < 0) return xfmt_put(out, "sg err"), out;
  if (n == 0) return xfmt_put(out, "not cfg"), out;
  // A failed check gives a blank here, because Drive_motor_hz_text runs the same check and already
  // shows the error in the value.
  if (device_check(n, 32, &slot) != 0) return xfmt_put(out, " "), out;
  net_units_text(out, slot, role_parm(n, dev_slots[slot].sp.drive[3], !fixed));
  return out;
}
char* Drive_status_text(char* out, int group, int drive) {
  int n = drive_of(group, drive), slot;
  if (n < 0) return xfmt_put(out, "sg err"), out;
  // An empty drive position reads as off line here, while the frequency texts say "not cfg".
  if (n == 0) return xfmt_put(out, Get_phrase(FPH_Offline)), out;
  if (!device_error(out, device_check(n, 32, &slot))) net_group_text(out, n, dev_slots[slot].sp.drive[1]);
  return out;
}
char* Drive_ref_hz_text(char* out, int group, int drive) {
  int n = drive_of(group, drive), slot;
  if (n < 0) return xfmt_put(out, "sg err"), out;
  if (n == 0) return xfmt_put(out, "not cfg"), out;
  // The reference frequency is taken from the description's role parameter without an override,
  // unlike the motor frequency.
  if (!device_error(out, device_check(n, 32, &slot))) net_value_text(out, n, slot, dev_slots[slot].sp.drive[0]);
  return out;
}
