// Status lines of plant objects for status pages and list lines, in the display language and the
// configured display units: alarm indicators of every object family, the padded lines of rail
// heat, miscellaneous points and leak detectors, lighting and energy meter lines, board-point
// values of list lines and the controller's configured hardware address.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "port/PORT.h"
#include "Database/STDCNVRT.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"

namespace {
constexpr int Overrides = 16;

void status_put(char* out, const char* text) { std::snprintf(out, Xml_text_max, "%s", text); }

// The value of a parameter element whatever the row's shape: indexes beyond the row's dimensions
// must be 1 (or 0, not given), else the element does not exist and 0 is answered. real: the value
// of a real parameter with its decimals.
double elem_value(int pnum, int a, int b, int c, bool real) {
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) return 0;
  const int idx[3] = {a, b, c};
  for (int k = d->ndims; k < 3; k++)
    if (idx[k] > 1) return 0;
  switch (d->ndims) {
    case 0: return real ? Db_getfval(pnum) : Db_getval(pnum);
    case 1: return real ? Db_getfval(pnum, a) : Db_getval(pnum, a);
    case 2: return real ? Db_getfval(pnum, a, b) : Db_getval(pnum, a, b);
    default: return real ? Db_getfval(pnum, a, b, c) : Db_getval(pnum, a, b, c);
  }
}
int32_t elem(int pnum, int a = 0, int b = 0, int c = 0) { return int32_t(elem_value(pnum, a, b, c, false)); }
// A text element of a parameter, with the same rule; "" when it does not exist.
void text_elem(char* out, int pnum, int a = 0, int b = 0) {
  out[0] = '\0';
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) return;
  const int idx[3] = {a, b, 0};
  for (int k = d->ndims; k < 3; k++)
    if (idx[k] > 1) return;
  if (d->ndims == 0) Db_gets(out, pnum);
  else if (d->ndims == 1) Db_gets(out, pnum, a);
  else Db_gets(out, pnum, a, b);
}
// The board-point kind a reference parameter holds (255 when it names none). The miscellaneous
// digital inputs and sensors are held as plain numbers and the relays as points of any digital
// kind: their kinds are fixed here.
int ref_kind(int pnum) {
  if (pnum == mis_oi) return 0;
  if (pnum == mis_si) return 2;
  if (pnum == mis_ro) return 1;  // the table lets a miscellaneous relay name any digital point
  const Parm_def* d = Db_parm_def(pnum);
  return d ? d->bp_kind : 255;
}
// An alarm-log entry names the point a reference element holds (Bdpt_device_ok).
bool point_alarm(int pnum, int a = 0, int b = 0, int c = 0) {
  int point = elem(pnum, a, b, c), kind = ref_kind(pnum);
  if (point <= 0 || point > 255 || kind > 16) return false;
  Bdpt bp;
  Bdpt_decode(&bp, kind, point);
  if (bp.kind == 255) return false;
  return Bdpt_device_ok(&bp) != 0;
}
// Phrase 3894 "Yes" for an alarm, 2640 "OK" without.
char* status_alarm_text(char* out, int alarm) {
  status_put(out, Get_phrase(alarm ? FPH_Yes : FPH_OK));
  return out;
}

// Relay state of a digital point: list 4335 text, "(Man)" appended in override.
void status_relay_state(char* out, int point) {
  const char* s = Get_list_phrase(LIS_OFF_ON, Db_getval(digi_current_value, BPINDEX, point) != 0);
  if (Db_getval(digi_override_status, BPINDEX, point) == 2)
    std::snprintf(out, Xml_text_max, "%s (%s)", s, Get_phrase(FPH_Man));
  else
    status_put(out, s);
}
// Current value of an analog point in the display unit with the unit's name; "(Man)" appended in
// override. A ppm value (unit code 6) is shown as a whole number of its tenths.
void analog_state(char* out, int point) {
  int vt = DT_FLOAT2;
  int code = Db_get_units(&vt, anlg_current_value, BPINDEX, point);
  double v = Unit_cnvrt_out(Db_getfval(anlg_current_value, BPINDEX, point), vt);
  const char* u = Get_list_phrase(LIS_UNITS, code);
  char t[Xml_text_max];
  if (code == 6) std::snprintf(t, sizeof t, "%d%s", int(v * 10), u);
  else std::snprintf(t, sizeof t, "%0.1f%s", v, u);
  if (Db_getval(anlg_override_status, BPINDEX, point) == 2)
    Fit_format(out, Xml_text_max, "%s (%s)", t, Get_phrase(FPH_Man));
  else
    status_put(out, t);
}
// Appends " OffLn" to out.
void append_offline(char* out) {
  size_t n = std::strlen(out);
  std::snprintf(out + n, Xml_text_max - n, " %s", Get_phrase(FPH_OffLn));
}
// "name", blanks up to the value column (0-based), "value"; lead: one blank before the name.
char* padded_line(char* out, const char* name, const char* value, int column, bool lead) {
  int used = int(std::strlen(name)) + (lead ? 1 : 0);
  int pad = column > used ? column - used : 0;
  Fit_format(out, Xml_text_max, lead ? " %s%*s%s" : "%s%*s%s", name, pad, "", value);
  return out;
}

// The five board-point line families: the reference parameter of the item's point and whether the
// point is analog (name anlg_name, value text) or digital (name digi_name, relay state).
struct Point_family {
  int pnum;
  bool analog;
};
constexpr Point_family rail_relay_family{rail_heat_relay, false}, misc_relay_family{mis_ro, false},
    misc_input_family{mis_oi, false}, misc_sensor_family{mis_si, true}, misc_var_out_family{mis_vo, true};

char* family_name(char* out, const Point_family& f, int item) {
  char t[DB_REQ_TEXT] = "";
  int point = elem(f.pnum, item);
  if (point > 0) Db_gets(t, f.analog ? anlg_name : digi_name, BPINDEX, point);
  status_put(out, t);
  return out;
}
char* family_state(char* out, const Point_family& f, int item) {
  out[0] = '\0';
  int point = elem(f.pnum, item);
  if (point <= 0) return out;
  if (f.analog) analog_state(out, point);
  else status_relay_state(out, point);
  if (Bdpt_status_byte(ref_kind(f.pnum), point) == 0) append_offline(out);
  return out;
}
char* family_line(char* out, const Point_family& f, int item, int column, bool lead) {
  char name[Xml_text_max], state[Xml_text_max];
  return padded_line(out, family_name(name, f, item), family_state(state, f, item), column, lead);
}

// The rail's humidity point: the site's inside humidity when the rail uses the HVAC humidity.
int rail_humidity_pnum(int rail) { return elem(rail_use_hvac_hum, rail) ? glob_inside_humidity : rail_humidity; }
int rail_humidity_point(int rail) {
  return rail_humidity_pnum(rail) == glob_inside_humidity ? elem(glob_inside_humidity, 1) : elem(rail_humidity, rail);
}
// A configured point of the rail that is not on line.
bool rail_point_offline(int pnum, int point) { return point > 0 && Bdpt_status_byte(ref_kind(pnum), point) == 0; }
}  // namespace

char* Mac_address_text(char* out, char separator) {
  uint8_t b[6];
  bool configured = false;
  for (int i = 0; i < 6; i++) configured |= (b[i] = uint8_t(Db_getval(ethe_mac_address, i + 1) & 0xFF)) != 0;
  if (!configured) {
    // None configured (all zero): the network adapter's, read at start as "XX-XX-XX-XX-XX-XX".
    const char* host = Host_mac_text();
    if (std::strlen(host) != 17) {
      out[0] = 0;
      return out;
    }
    for (int i = 0; i < 6; i++) b[i] = uint8_t(std::strtoul(std::string(host + 3 * i, 2).c_str(), nullptr, 16));
  }
  std::snprintf(out, Xml_text_max, "%02X%c%02X%c%02X%c%02X%c%02X%c%02X", b[0], separator, b[1], separator, b[2],
                separator, b[3], separator, b[4], separator, b[5]);
  return out;
}

// ---- Alarm indicators ------------------------------------------------------------------------------
int Rack_point_alarm(int rack) { return rack >= 1 && rack <= REFR_RACKS && point_alarm(rfcd_dsch_psi, rack); }

int Sg_point_alarm(int group) {
  if (group < 1 || group > REFR_GROUPS) return 0;
  if (Db_getval(rfgn_pack, group) != 0) return point_alarm(rfgn_pack, group);
  int comps = Db_getval(rfcp_num_of_comp, group);
  for (int c = 1; c <= comps; c++)
    if (point_alarm(rfcp_outp, group, c)) return 1;
  if (point_alarm(rfsg_sctn_psi, group)) return 1;
  for (int c = 1; c <= comps; c++)
    if (point_alarm(rfcp_oil_psi, group, c)) return 1;
  for (int c = 1; c <= comps; c++)
    if (point_alarm(rfcp_oil_reset, group, c)) return 1;
  return 0;
}

int Drive_point_alarm(int group, int drive) {
  if (group < 1 || group > REFR_GROUPS || drive < 1 || drive > 3 || Db_getval(rfgn_drive, group, drive) == 0) return 0;
  return point_alarm(rfgn_drive, group, drive);
}

int Circuit_point_alarm(int group, int circuit, int case_index) {
  int type = Db_getval(rfct_type, group, circuit);
  if (type == 6) return point_alarm(rfgn_addr, group, circuit, case_index);
  if (type != 0) return 1;
  return point_alarm(rfct_case_temp, group, circuit, case_index) || point_alarm(rfct_mon_defr_oi, group, circuit) ||
         point_alarm(rfct_clean_oi, group, circuit) || point_alarm(rfct_mon_digi_oi, group, circuit);
}

int Ahu_point_alarm(int unit) {
  if (unit < 1 || unit > HVAC_UNITS) return 1;
  int method = Db_getval(hvac_cntl_mthd, unit);
  if (method == 7) return point_alarm(hvgn_addr, unit);
  if (method != 0) return 1;
  return point_alarm(hvac_zone_temp, unit, 1) || point_alarm(hvfn_outp, unit, 1) ||
         point_alarm(hvac_supply_air_snsr, unit, 1);
}

int Lighting_zone_alarm(int zone) { return zone < 1 || zone > LITE_ZONES || Alarm_is_active_24(zone) != 0; }
int Meter_alarm(int meter) { return meter < 1 || meter > ENERGY_METERS || Alarm_find_emon(meter) != 0; }

int Rail_heat_point_alarm(int rail) {
  bool humidity = rail_humidity_pnum(rail) == glob_inside_humidity ? point_alarm(glob_inside_humidity, 1)
                                                                   : point_alarm(rail_humidity, rail);
  return point_alarm(rail_dewpoint, rail) || point_alarm(rail_temperature, rail) || humidity ||
         point_alarm(rail_heat_relay, rail);
}

int Misc_point_alarm(int pnum, int item) { return point_alarm(pnum, item); }

int Leak_point_alarm(int detector) {
  if (point_alarm(glob_leak_detect, detector) || point_alarm(glob_leak_yoko_ppm, detector) ||
      point_alarm(glob_leak_yoko_zone, detector))
    return 1;
  int input = elem(glob_leak_sys_error, detector);
  return input > 0 && Db_getval(digi_current_value, BPINDEX, input) != 0;
}

char* Rack_point_alarm_text(char* out, int rack) { return status_alarm_text(out, Rack_point_alarm(rack)); }
char* Sg_point_alarm_text(char* out, int group) { return status_alarm_text(out, Sg_point_alarm(group)); }
char* Drive_point_alarm_text(char* out, int group, int drive) {
  return status_alarm_text(out, Drive_point_alarm(group, drive));
}
char* Circuit_point_alarm_text(char* out, int group, int circuit, int case_index) {
  return status_alarm_text(out, Circuit_point_alarm(group, circuit, case_index));
}
char* Ahu_point_alarm_text(char* out, int unit) { return status_alarm_text(out, Ahu_point_alarm(unit)); }
char* Lighting_zone_alarm_text(char* out, int zone) { return status_alarm_text(out, Lighting_zone_alarm(zone)); }
char* Meter_alarm_text(char* out, int meter) { return status_alarm_text(out, Meter_alarm(meter)); }
char* Rail_heat_alarm_text(char* out, int rail) { return status_alarm_text(out, Rail_heat_point_alarm(rail)); }
char* Misc_point_alarm_text(char* out, int pnum, int item) {
  return status_alarm_text(out, Misc_point_alarm(pnum, item));
}
char* Leak_point_alarm_text(char* out, int detector) { return status_alarm_text(out, Leak_point_alarm(detector)); }

// ---- Board-point lines -----------------------------------------------------------------------------
char* Rail_heat_relay_name(char* out, int rail) { return family_name(out, rail_relay_family, rail); }
char* Rail_heat_relay_state(char* out, int rail) { return family_state(out, rail_relay_family, rail); }
char* Rail_heat_line(char* out, int rail) { return family_line(out, rail_relay_family, rail, 15, true); }
char* Misc_relay_name(char* out, int item) { return family_name(out, misc_relay_family, item); }
char* Misc_relay_state(char* out, int item) { return family_state(out, misc_relay_family, item); }
char* Misc_relay_line(char* out, int item) { return family_line(out, misc_relay_family, item, 16, false); }
char* Misc_input_name(char* out, int item) { return family_name(out, misc_input_family, item); }
char* Misc_input_state(char* out, int item) { return family_state(out, misc_input_family, item); }
char* Misc_input_line(char* out, int item) { return family_line(out, misc_input_family, item, 16, false); }
char* Misc_sensor_name(char* out, int item) { return family_name(out, misc_sensor_family, item); }
char* Misc_sensor_state(char* out, int item) { return family_state(out, misc_sensor_family, item); }
char* Misc_sensor_line(char* out, int item) { return family_line(out, misc_sensor_family, item, 16, false); }
char* Misc_var_out_name(char* out, int item) { return family_name(out, misc_var_out_family, item); }
char* Misc_var_out_state(char* out, int item) { return family_state(out, misc_var_out_family, item); }
char* Misc_var_out_line(char* out, int item) { return family_line(out, misc_var_out_family, item, 16, false); }

char* Leak_detector_name(char* out, int detector, int zone) {
  char t[DB_REQ_TEXT];
  if (zone >= 1) text_elem(t, glob_zone_name, detector, zone);
  else text_elem(t, glob_leak_name, detector);
  status_put(out, t);
  return out;
}
char* Leak_detector_state(char* out, int detector, int zone) {
  int ppm = int(elem_value(glob_leak_zone_ppm, detector, zone, 0, true));
  std::snprintf(out, Xml_text_max, "%d%s", ppm, Get_phrase(FPH_ppm));
  int p = elem(glob_leak_yoko_ppm, detector), z = elem(glob_leak_yoko_zone, detector);
  if (Bdpt_status_byte(ref_kind(glob_leak_yoko_ppm), p) == 0 || Bdpt_status_byte(ref_kind(glob_leak_yoko_zone), z) == 0)
    append_offline(out);
  return out;
}
char* Leak_detector_line(char* out, int detector, int zone) {
  char name[Xml_text_max], state[Xml_text_max];
  return padded_line(out, Leak_detector_name(name, detector, zone), Leak_detector_state(state, detector, zone), 16,
                     false);
}

char* Rail_heat_text(char* out, int rail) {
  int vt = DT_F2DEGF;
  double v = Unit_cnvrt_out(Db_getfval(rail_current_dewpoint, rail), vt);
  std::snprintf(out, Xml_text_max, "%0.1f%s", v, Get_list_phrase(LIS_UNITS, Unit_code_of_type(vt)));
  if (rail_point_offline(rail_dewpoint, elem(rail_dewpoint, rail)) ||
      rail_point_offline(rail_temperature, elem(rail_temperature, rail)) ||
      rail_point_offline(rail_humidity_pnum(rail), rail_humidity_point(rail)) ||
      rail_point_offline(rail_heat_relay, elem(rail_heat_relay, rail)))
    append_offline(out);
  return out;
}
char* Rail_heat_status_line(char* out, int rail) {
  char value[Xml_text_max];
  return padded_line(out, Get_phrase(FPH_P2967), Rail_heat_text(value, rail), 16, false);
}

// ---- Lighting lines -----------------------------------------------------------------------------------
namespace {
// "text HH:MM:SS" of a count of seconds (negative as 0); text cut to width characters.
void timed_state(char* out, const char* text, int width, int32_t secs) {
  if (secs < 0) secs = 0;
  std::snprintf(out, Xml_text_max, "%-*.*s %02d:%02d:%02d", width, width, text, int(secs / 3600), int(secs / 60 % 60),
                int(secs % 60));
}
// The zone's name: its list name, or the edited name when the list item is "User Def.".
void status_zone_name(char* out, int zone) {
  int type = Db_getval(lite_zone_name_type, zone);
  if (Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_) {
    char t[DB_REQ_TEXT] = "";
    Db_gets(t, lite_zone_edited_name, zone);
    status_put(out, t);
  } else {
    status_put(out, Get_list_phrase(LIS_LIGHTING_ZONE, type));
  }
}
// State of relay `relay` of a zone with the flag set (on line): on/off, manual, or the remote
// override of the board the relay sits on.
void zone_relay_state(char* out, int point) {
  bool on = Db_getval(digi_current_value, BPINDEX, point) != 0;
  if (Db_getval(digi_override_status, BPINDEX, point) != 2) return status_put(out, Get_phrase(on ? FPH_On : FPH_Off));
  Bdpt bp;
  Bdpt_decode(&bp, 1, point);
  bool local = bp.ekind < 4;
  int legacy = Db_getval(ecio_legacy_iotype);
  int remote_pnum = legacy == 1 && local   ? digi_zoz_ro_override_status
                    : legacy == 2 && local ? digi_cmt_ro_override_status
                                           : digi_rco_ro_override_status;
  if (Db_getval(remote_pnum, BPINDEX, point) == 0)
    return status_put(out, Get_phrase(on ? FPH_Manual_On : FPH_Manual_Off));
  if (remote_pnum == digi_zoz_ro_override_status) return status_put(out, Get_phrase(FPH_Remote));
  status_put(out, Get_phrase(on ? FPH_Remote_On : FPH_Remote_Off));
}
// Breaker `breaker` of networked lighting panel `panel`: kind 7 the first panel family, 14 the
// second. Manual states by the breaker's override (1 on, 2 off), else its actual state.
void breaker_state(char* out, int kind, int panel, int breaker) {
  int ovr_pnum = kind == 7 ? lite_powerlink_ovr : lite_cutler_ovr;
  int state_pnum = kind == 7 ? lite_powerlink_state : lite_cutler_state;
  int ovr = int(elem(ovr_pnum, panel, breaker));
  if (ovr == 1) return status_put(out, Get_phrase(FPH_Manual_On));
  if (ovr == 2) return status_put(out, Get_phrase(FPH_Manual_Off));
  status_put(out, Get_phrase(elem(state_pnum, panel, breaker) ? FPH_On : FPH_Off));
}
}  // namespace

char* Lighting_line_text(char* out, int kind, int zone, int point, int sub, bool flag, char* name, char* value) {
  char n[Xml_text_max] = "", v[Xml_text_max] = "";
  if (kind == 0xFF) {
    if (zone < 1 || zone > LITE_ZONES) return status_put(out, "err"), out;
    status_zone_name(n, zone);
    int status = Db_getval(lite_zone_status, zone);
    if (status == 9) {
      timed_state(v, Get_phrase(FPH_Timed_On), 8, Db_getval(lite_timed_on_stop, zone) - Db_getval(syst_current_tot_sec));
      Fit_format(out, Xml_text_max, "%-11.11s %s", n, v);
    } else if (status == 7) {
      int m = 1;
      while (m <= Overrides && Db_getval(movr_zones_selected, m, zone) == 0) m++;
      if (m > Overrides) {
        // No override selects the zone: the line shows the state's name; the outs stay as they were.
        std::snprintf(out, Xml_text_max, "%-12.12s %s", n, Get_list_phrase(LIS_LIGHTING_ZONE_STATUS, status));
        return out;
      }
      timed_state(v, Get_phrase(FPH_Mgr_Override), 12, Db_getval(movr_timer_remaining, m));
      Fit_format(out, Xml_text_max, "%-11.11s %s", n, v);
    } else {
      status_put(v, Get_list_phrase(LIS_LIGHTING_ZONE_STATUS, status));
      Fit_format(out, Xml_text_max, "%-12.12s %s", n, v);
    }
  } else if (kind == 1) {
    if (zone < 1 || zone > LITE_ZONES || sub < 1 || sub > 6) return status_put(out, "err"), out;
    std::snprintf(n, sizeof n, "%s%d", Get_phrase(FPH_Relay), sub);
    int relay = Db_getval(lite_zone_relays, zone, sub);
    if (relay <= 0) status_put(v, Get_phrase(FPH_Not_configured));
    else if (!flag) status_put(v, Get_phrase(FPH_Offline));
    else zone_relay_state(v, relay);
    Fit_format(out, Xml_text_max, " %-11.11s %s", n, v);
  } else if (kind == 3) {
    if (zone < 1 || zone > LITE_ZONES) return status_put(out, "err"), out;
    status_put(n, Get_phrase(FPH_Dimmer));
    int dimmer = Db_getval(lite_dimmer, zone);
    if (dimmer <= 0) status_put(v, Get_phrase(FPH_Not_configured));
    else if (!flag) status_put(v, Get_phrase(FPH_Offline));
    else std::snprintf(v, sizeof v, "%d%%", int(Db_getfval(anlg_current_value, BPINDEX, dimmer)));
    Fit_format(out, Xml_text_max, " %-11.11s %s", n, v);
  } else if (kind == 7 || kind == 14) {
    std::snprintf(n, sizeof n, "%13.13s %d-%02d ", Get_phrase(FPH_Breaker), point, sub);
    if (flag) breaker_state(v, kind, point, sub);
    else status_put(v, Get_phrase(FPH_Offline));
    Fit_format(out, Xml_text_max, "%s%s", n, v);
  } else {
    return status_put(out, "err"), out;
  }
  if (name) status_put(name, n);
  if (value) status_put(value, v);
  return out;
}

// ---- Energy meters ------------------------------------------------------------------------------------
int Meter_kw_text(char* out, int meter, char* name, char* value) {
  if (meter < 1 || meter > ENERGY_METERS) {
    status_put(out, "err");
    return 0;
  }
  char n[DB_REQ_TEXT] = "";
  double kw = 0;
  char suffix = 'h';
  bool online = false;
  int type = Db_getval(emon_is_an_emon, meter);
  if (type == 5) {
    int node = Db_getval(emgn_addr, meter);
    if (node >= 1 && node <= DEV_NODES) {
      Db_gets(n, octl_name, BPINDEX, node);
      kw = Gn_value(node - 1, 3) / 10.0;
      online = Bdpt_status_byte(16, node) != 0;
    }
    suffix = ' ';
  } else {
    int node = Db_getval(emon_addr, meter);
    if (node >= 1 && node <= DEV_NODES) {
      Db_gets(n, octl_name, BPINDEX, node);
      kw = Db_getfval(octl_emon_acc_kwh, BPINDEX, node);
    }
    online = type == 2 ? Bdpt_status_byte(ref_kind(emon_pulse_input), Db_getval(emon_pulse_input, meter)) != 0
                       : node > 0 && Bdpt_status_byte(ref_kind(emon_addr), node) != 0;
  }
  char v[Xml_text_max];
  if (online) std::snprintf(v, sizeof v, "%0.1f kW%c", kw, suffix);
  else std::snprintf(v, sizeof v, "%s %0.1f kW%c", Get_phrase(FPH_OffLn), kw, suffix);
  Fit_format(out, Xml_text_max, "%-16s %s", n, v);
  if (name) status_put(name, n);
  if (value) status_put(value, v);
  return online;
}

// ---- Board-point values of list lines -------------------------------------------------------------
char* Bdpt_value_text(char* out, int pnum, int element) {
  out[0] = '\0';
  if (element == 0) element = 1;
  int point = elem(pnum, element);
  if (point == 0 || point < -96 || point > 0xFF) return out;
  char man[Xml_text_max] = "";
  if (point < 0) {
    int c = -point;
    // The calculated point's unit is held as its formula token: unit code + 4 (2 for a plain number).
    int token = Db_getval(cal_formula_units, c);
    int code = token >= 4 && token <= 29 ? token - 4 : 0;
    double v = Db_getval(cal_point_value, c) / 10.0;
    if (code == 1 || code == 3 || code == 20) {
      int vt = Unit_type_of_code(code);
      v = Unit_cnvrt_out(float(v), vt);
      code = Unit_code_of_type(vt);
    }
    if (code == 6) std::snprintf(out, Xml_text_max, "%d%s", int(v * 10), Get_list_phrase(LIS_UNITS, code));
    else std::snprintf(out, Xml_text_max, "%0.1f%s", v, Get_list_phrase(LIS_UNITS, code));
    return out;
  }
  if (pnum == mis_ro_oi_control_point) {
    status_put(out, Get_phrase(Db_getval(digi_current_value, BPINDEX, point) ? FPH_On : FPH_Off));
    if (Db_getval(digi_override_status, BPINDEX, point) == 2) std::snprintf(man, sizeof man, " (%s)", Get_phrase(FPH_Man));
  } else {
    analog_state(out, point);
    return out;
  }
  size_t n = std::strlen(out);
  std::snprintf(out + n, Xml_text_max - n, "%s", man);
  return out;
}

char* Misc_sensor_value_text(char* out, int item) {
  int point = elem(mis_si, item);
  if (point <= 0) return status_put(out, Get_phrase(FPH_N_A_2366)), out;
  int type = Db_getval(anlg_value_type, BPINDEX, point);
  double raw = Db_getfval(anlg_raw_value, BPINDEX, point);
  // Temperature sensors are read as a resistance, the voltage-range sensors as volts; pulse inputs
  // and outputs have no raw reading to show.
  int unit = Db_anlg_unit_of_value_type(type);
  bool volts = type == 25 || type == 27 || type == 29 || type == 42 || type == 43 || type == 64;
  if (type == 0 || type == 24 || type >= 91) status_put(out, Get_phrase(FPH_N_A_2366));
  else if (volts) std::snprintf(out, Xml_text_max, "%0.2fV", raw);
  else if (unit == 3) std::snprintf(out, Xml_text_max, "%0.1fR", raw);
  else std::snprintf(out, Xml_text_max, "%0.1f", raw);
  return out;
}
