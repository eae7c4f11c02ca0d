// read_cs_device_value: the one-line summary a status screen shows above its tabs (name, state,
// setpoint, measured value, alarm and address of the screen's current object). It reads the
// database and the device slots only and checks no user.
#include <cstdio>
#include <cstring>

#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XSCR.h"
#include "xml/cmd/XCMD-READ.h"

namespace {
// The screen-context words every screen request carries, plus the address this action shows; all
// are cleared before the request's attributes are copied, so an absent mod or point reads 0.
const uint16_t line_slots[] = {
    36,           Kw::list_name,   Kw::table_name, Kw::stype,       Kw::page,       Kw::tableaddress,
    Kw::configuretype, Kw::index,  Kw::listindex,  Kw::listgroup,   Kw::nodetype,   Kw::pnum,
    Kw::bnum,     Kw::arg1,        Kw::arg2,       Kw::arg3,        Kw::units,      Kw::listtabname,
    Kw::useparent, Kw::listcombo,  Kw::parentpnum, Kw::parentbnum,  Kw::parentgroup, Kw::old_cfgtype,
    Kw::parentlistindex, Kw::group, Kw::isconfigure, Kw::bpidx,     Kw::acct,       Kw::auth,
    Kw::authtype, Kw::domain,      Kw::combo,      Kw::calptindex,  Kw::node,       Kw::mod,
    Kw::point};
static_assert(sizeof line_slots / sizeof line_slots[0] == 37, "count and 36 ids");

// The mark a name gets when its networked controller's description does not match the device.
constexpr const char* Mismatch_text = "Mismatch";

// The working texts of one line.
struct Line_texts {
  char name[Xml_text_max] = "", status[Xml_text_max] = "", setpoint[Xml_text_max] = "",
       value[Xml_text_max] = "", alarm[Xml_text_max] = "", unit[Xml_text_max] = "", suffix[Xml_text_max] = "";
};

// Appends text to out (Xml_text_max bytes), cutting what does not fit.
void devline_append(char* out, const char* text) {
  const size_t len = std::strlen(out);
  std::snprintf(out + len, Xml_text_max - len, "%s", text);
}
// A blank and the unit text after the setpoint and the value.
void with_unit(Line_texts* t) {
  devline_append(t->setpoint, " ");
  devline_append(t->setpoint, t->unit);
  devline_append(t->value, " ");
  devline_append(t->value, t->unit);
}
// The mismatch suffix when networked controller n (a position 1..162; 0 none) is marked so.
void mismatch_suffix(Line_texts* t, int n) {
  if (n < 1 || n > Dim_kind[DK_OCTL].size || Db_getval(octl_generic_mismatch, BPINDEX, n) == 0) return;
  std::snprintf(t->suffix, Xml_text_max, " * %s *", Mismatch_text);
}
// The element of a reference parameter at the screen's objects, 0 when it holds none.
int referred(int pnum, int a, int b = 0, int c = 0) {
  const int v = c ? Db_getval(pnum, a, b, c) : b ? Db_getval(pnum, a, b) : Db_getval(pnum, a);
  return Db_last_status == AOK ? v : 0;
}
int dim(int kind) { return int(Xml_screen_state.dim[kind]); }
// The object is in alarm unless its alarm text is part of the word "OK" (so also for no text).
int alarm_exists(const char* alarm) { return std::strstr(Get_phrase(FPH_OK), alarm) ? 0 : 1; }

// The miscellaneous points of stype 16..19: inputs, relays, sensors and variable outputs.
struct Misc_line {
  char* (*name)(char*, int);
  char* (*state)(char*, int);
  int pnum, dim_kind;
};
const Misc_line misc_lines[4] = {
    {Misc_input_name, Misc_input_state, mis_oi, DK_MISOI},
    {Misc_relay_name, Misc_relay_state, mis_ro, DK_MISRO},
    {Misc_sensor_name, Misc_sensor_state, mis_si, DK_MISSI},
    {Misc_var_out_name, Misc_var_out_state, mis_vo, DK_MISVO},
};

// Fills the texts for the screen's object kind; answers alarm_exist.
int fill_line(Line_texts* t, int stype, Bdpt* bp) {
  const int g = dim(DK_SG), ct = dim(DK_CT), ca = dim(DK_CA);
  switch (stype) {
    case 1: {
      const int u = dim(DK_AH);
      Ahu_name_text(t->name, u);
      Ahu_state_text(t->status, u);
      Ahu_target_text(t->setpoint, u);
      Ahu_temp_text(t->value, u);
      Ahu_point_alarm_text(t->alarm, u);
      Temp_units_text(t->unit);
      with_unit(t);
      break;
    }
    case 2:
    case 5:
      Circuit_name_text(t->name, g, ct, ca, false);
      Circuit_status_text(t->status, g, ct, ca);
      Circuit_target_text(t->setpoint, g, ct, ca);
      Circuit_temp_text(t->value, g, ct, ca);
      Circuit_point_alarm_text(t->alarm, g, ct, ca);
      Temp_units_text(t->unit);
      with_unit(t);
      if (Db_getval(rfct_type, g, ct) == 6) mismatch_suffix(t, referred(rfgn_addr, g, ct, ca));
      break;
    case 3:
    case 4: {
      Sg_description_text(t->name, g);
      Sg_algo_status_text(t->status, g);
      Sg_reference_text(t->setpoint, g);
      Sg_suction_text(t->value, g);
      Sg_point_alarm_text(t->alarm, g);
      // The unit of a pack controller's own suction reading, else the user's pressure unit.
      const int n = stype == 3 ? referred(rfgn_pack, g) : 0;
      const bool own = n >= 1 && n <= Dim_kind[DK_OCTL].size && Db_getval(octl_generic_file_idx, BPINDEX, n) != 0;
      if (own) Sg_pressure_units_text(t->unit, g, false);
      else Pressure_units_text(t->unit);
      with_unit(t);
      if (stype == 3) mismatch_suffix(t, n);
      break;
    }
    case 6:
    case 9:
    case 10: {
      const int z = dim(DK_LZ);
      char line[Xml_text_max];
      Lighting_line_text(line, 0xFF, z, 1, 1, true, t->name, t->status);
      Lighting_zone_alarm_text(t->alarm, z);
      break;
    }
    case 7: {
      const int m = dim(DK_EM);
      char line[Xml_text_max];
      Meter_kw_text(line, m, t->name, t->status);
      Meter_alarm_text(t->alarm, m);
      break;
    }
    case 13: {
      const int d = dim(DK_LEAK);
      int zone = 0;
      if (referred(glob_leak_type, d) == 1) {
        if (dim(DK_LKZN) == 0) Xml_screen_state.dim[DK_LKZN] = 1;
        zone = dim(DK_LKZN);
      }
      Leak_detector_name(t->name, d, zone);
      Leak_detector_state(t->status, d, zone);
      Leak_point_alarm_text(t->alarm, d);
      break;
    }
    case 16:
    case 17:
    case 18:
    case 19: {
      const Misc_line& m = misc_lines[stype - 16];
      const int item = dim(m.dim_kind);
      m.name(t->name, item);
      m.state(t->status, item);
      Misc_point_alarm_text(t->alarm, m.pnum, item);
      break;
    }
    case 21: {
      const int r = dim(DK_RK);
      Rack_name_text(t->name, r);
      Rack_status_text(t->status, r);
      Rack_cond_target_text(t->setpoint, r);
      Rack_cond_text(t->value, r);
      Rack_point_alarm_text(t->alarm, r);
      const int sensor = referred(rfcd_cntl_sensor_type, r);
      if (sensor == 1 || sensor == 4) Pressure_units_text(t->unit);
      else Temp_units_text(t->unit);
      with_unit(t);
      break;
    }
    case 26: {
      // The drive's state, its reference and its motor frequency; the last two are followed by
      // " OffLn" while the drive's controller is off line.
      const int d = dim(DK_RFDRV);
      Drive_name_text(t->name, g, d);
      Drive_status_text(t->status, g, d);
      Drive_ref_hz_text(t->setpoint, g, d);
      Drive_motor_hz_text(t->value, g, d);
      Drive_point_alarm_text(t->alarm, g, d);
      const int n = g >= 1 && d >= 1 && d <= 3 ? referred(rfgn_drive, g, d) : 0;
      if (n >= 1 && Bdpt_status_byte(16, n) == 0) {
        char off[Xml_text_max];
        std::snprintf(off, sizeof off, " %s", Get_phrase(FPH_OffLn));
        devline_append(t->setpoint, off);
        devline_append(t->value, off);
      }
      break;
    }
    case 27: {
      const int rail = dim(DK_RAIL) >= 1 ? dim(DK_RAIL) : 1;
      std::snprintf(t->name, Xml_text_max, "%s", Get_phrase(FPH_Dewpoint));
      Rail_heat_text(t->status, rail);
      Rail_heat_alarm_text(t->alarm, rail);
      bp->text[0] = '\0';
      return Rail_heat_point_alarm(rail);
    }
    default: return 0;
  }
  return alarm_exists(t->alarm);
}
}  // namespace

int read_cs_device_value(Xml_node* root, Xml_slots* slots) {
  if (!Xr_read_attrs(root, slots, line_slots)) return 0;
  const int stype = int(Xml_slot_long(slots, Kw::stype));
  Bdpt bp;
  Xr_request_point(&bp, slots, Xr_byte(slots, Kw::nodetype));
  Xml_read_configuretype(slots);
  Line_texts t;
  const int alarm_exist = fill_line(&t, stype, &bp);
  Xml_node* el = Xml_add_child(root, "devicevalue", 1);
  if (!el) return 0;
  devline_append(t.name, t.suffix);
  for (char* text : {t.name, t.status, t.setpoint, t.alarm, t.value}) Xml_text_to_utf8(text);
  return Xml_set_attrs(el, 7, "name", 2, t.name, "status", 2, t.status, "setpoint", 2, t.setpoint, "alarm", 2,
                       t.alarm, "addr", 2, bp.text, "value", 2, t.value, "alarm_exist", 0, alarm_exist);
}
