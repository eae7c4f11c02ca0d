// The ten device slots: typed accessors (device or user view) and the conversion of a device
// parameter's raw value to and from its display form.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"

// Holds the slots and turns raw parameter values into display values and back. The accessors check
// their indexes and mostly read through User_view, which picks the user or the device view by one
// database setting. The conversions instead take unit, type and exponent from the slot itself.
// They combine two independent steps, a decimal factor for 'F' rows and a unit class from
// Dev_parm_unit_class, and the offset of a temperature must be in the same scale as the value at
// that moment. With a bad slot or row they pass the number through without scaling or unit
// conversion.
Device_slot dev_slots[DEV_SLOTS];

namespace {
bool Dev_slot_ok(int s) { return s >= 0 && s < DEV_SLOTS; }
bool Row_ok(int r) { return r >= 0 && r < DEV_PARMS; }
const Dev_view& User_view(int s) {
  return Db_getval(octl_gn_user_enable) == 1 ? dev_slots[s].user : dev_slots[s].dev;
}

// Each code shares its factor with the byte that is its negative, such as 2 with 254. Codes
// without a case get 10, so an 'F' row has at least one decimal.
int Factor(uint8_t exp) {
  switch (exp) {
    case 2: case 254: return 100;
    case 3: case 253: return 1000;
    case 4: case 252: return 10000;
    default: return 10;
  }
}
int Decimals(int factor) { return factor == 100 ? 2 : factor == 1000 ? 3 : factor == 10000 ? 4 : 1; }

bool Is_f(int s, int r) { return dev_slots[s].vq2type[r] == 'F'; }
// Under system 3 these 'F' rows keep their raw scale: the value is not divided by the factor, so
// the callers multiply the offset 32 by it instead.
bool Skip_rule(int s, int r, int system) { return system == 3 && Is_f(s, r) && dev_slots[s].exponent[r] >= 252; }

// c is the temperature offset in the scale of v. Raw 770 with factor 10 and class 4 uses c = 320
// and gives (770 - 320) * 5 / 9 = 250, the same as 77.0 giving 25.0. Classes 15 and 16 have the
// slope without the offset, as fits temperature differences.
double To_display(int cls, double v, double c) {
  switch (cls) {
    case 1: return v * 14.503774;
    case 2: return v / 14.503774;
    case 3: return v * 9 / 5 + c;
    case 4: return (v - c) * 5 / 9;
    case 15: return v * 9 / 5;
    case 16: return v * 5 / 9;
    default: return v;
  }
}
double To_raw(int cls, double v, double c) {
  switch (cls) {
    case 1: return v / 14.503774;
    case 2: return v * 14.503774;
    case 3: return (v - c) / 1.8;
    case 4: return v * 1.8 + c;
    case 15: return v / 1.8;
    case 16: return v * 1.8;
    default: return v;
  }
}
// Must list the same classes as To_display and To_raw. The integer paths test it first, so that a
// value without conversion keeps its exact number and is not rounded through a double.
bool Slot_converting(int cls) { return cls == 1 || cls == 2 || cls == 3 || cls == 4 || cls == 15 || cls == 16; }
}  // namespace

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Too large a value stops at the
// int32_t maximum, while one at or below the minimum becomes DEV_INVALID. The caller must keep NaN
// out, as it passes both range tests.
int32_t Dev_round(double v) {
  double r = v >= 0 ? v + 0.5 : v - 0.5;
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return DEV_INVALID;
  return int32_t(r);
}

// ---- Accessors ----------------------------------------------------------------------------------
const char* Dev_parm_text(int s, int r) { return Dev_slot_ok(s) && Row_ok(r) ? User_view(s).parm_text[r] : ""; }
const char* Dev_alarm_text(int s, int a) {
  return Dev_slot_ok(s) && a >= 0 && a < DEV_ALARMS ? User_view(s).alarm_text[a] : "";
}
const char* Dev_group_text(int s, int g) {
  return Dev_slot_ok(s) && g >= 0 && g < DEV_GROUPS ? User_view(s).group_text[g] : "";
}
const char* Dev_xmlname_text(int s, int x) {
  return Dev_slot_ok(s) && x >= 0 && x < DEV_XML ? dev_slots[s].xml[x].text : "";
}
int Dev_list_count(int s, int l) { return Dev_slot_ok(s) && l >= 0 && l < DEV_LISTS ? User_view(s).list[l].count : 0; }
const char* Dev_list_text(int s, int l, int i) {
  return Dev_slot_ok(s) && l >= 0 && l < DEV_LISTS && i >= 0 && i < DEV_LIST_ITEMS ? User_view(s).list[l].text[i] : "";
}
int32_t Dev_parm_default(int s, int r) { return Dev_slot_ok(s) && Row_ok(r) ? User_view(s).def[r] : 0; }
// The pointer leads into the view chosen at this call and does not follow a later change of the
// user setting.
const Dev_list* Dev_list_of(int s, int l) {
  return Dev_slot_ok(s) && l >= 0 && l < DEV_LISTS ? &User_view(s).list[l] : nullptr;
}
uint8_t Dev_parm_is_hidden(int s, int r) { return Dev_slot_ok(s) && Row_ok(r) ? User_view(s).hidden[r] : 0; }
uint8_t Dev_parm_access(int s, int r) { return Dev_slot_ok(s) && Row_ok(r) ? User_view(s).access[r] : 0; }
uint8_t Dev_alarm_attr(int s, int a) {
  return Dev_slot_ok(s) && a >= 0 && a < DEV_ALARMS ? User_view(s).alarm_dis[a] : 0;
}
int Dev_group_total(int s) {
  if (!Dev_slot_ok(s) || !dev_slots[s].installed) return 0;
  int n = dev_slots[s].num_group;
  return n == 0 || n > DEV_GROUPS ? DEV_GROUPS : n;
}
// Groups count from 1 here, while group_data starts at 0. A slot that is not installed has a total
// of 0, so all its groups are hidden.
bool Dev_group_hidden(int s, int g, uint16_t mask) {
  if (g < 1 || g > Dev_group_total(s)) return true;
  return (dev_slots[s].group_data[g - 1] & mask) != 0;
}

int Dev_list_find_value(int s, int l, int r, int node) {
  // Callers pass list numbers read from device files and node positions from messages: check them.
  if (!Dev_slot_ok(s) || l < 0 || l >= DEV_LISTS || !Row_ok(r) || node < 0 || node >= DEV_NODES)
    return DEV_LIST_NOT_FOUND;
  // Only the low byte is compared, so a node value of 0x0105 matches a list value of 5. With
  // duplicates the first entry wins.
  uint8_t low = uint8_t(Gn_value(node, r) & 0xFF);
  const Dev_list& list = dev_slots[s].dev.list[l];
  int n = list.count > DEV_LIST_ITEMS ? DEV_LIST_ITEMS : list.count;
  for (int i = 0; i < n; ++i)
    if (uint8_t(list.value[i] & 0xFF) == low) return i;
  return DEV_LIST_NOT_FOUND;
}

// ---- Conversions ----------------------------------------------------------------------------------
uint8_t Dev_parm_unit_class(int s, int r, int system, uint8_t* unit) {
  uint8_t u = Dev_slot_ok(s) && Row_ok(r) ? dev_slots[s].unit[r] : 0;
  if (unit) *unit = u;
  if (system == 0xFF) return 0;
  int first, second, configured;
  switch (u) {
    case 1: case 2: first = 1; second = 2; configured = Db_getval(syst_mmiunits_pres); break;
    case 3: case 4: first = 3; second = 4; configured = Db_getval(syst_mmiunits_temp); break;
    case 15: case 16:
      first = 15; second = 16; configured = Db_getval(syst_mmiunits_temp) == 3 ? 15 : 16; break;
    case 20: case 25: first = 20; second = 25; configured = Db_getval(syst_mmiunits_lite); break;
    default: return 0;
  }
  // Raw values count as being in the first unit of the pair, so that target needs no conversion
  // and returns 0. A row with unit 3 returns 4 for system 1, and for system 2 it follows the
  // configured unit. Other systems take the row's own unit.
  int target = system == 0 ? first : system == 1 ? second : system == 2 ? configured : u;
  return target == first ? 0 : uint8_t(target);
}

double Dev_raw_to_display(int32_t raw, int s, int r, int system) {
  if (!Dev_slot_ok(s) || !Row_ok(r)) return raw;
  double d = raw;
  if (Is_f(s, r)) d = raw / double(Factor(dev_slots[s].exponent[r]));
  return To_display(Dev_parm_unit_class(s, r, system, nullptr), d, 32);
}

// width works both ways: it brings the field width in and takes the number of decimals out. Under
// the skip rule the text is the unscaled integer but the decimals are still reported, so raw 2345
// with exponent 254 and no unit conversion gives "2345" and 2.
double Dev_format_value(int32_t raw, int s, int r, int system, char* text, int* width) {
  int w = text && width ? *width : 0;
  if (!Dev_slot_ok(s) || !Row_ok(r)) {
    if (text) std::sprintf(text, "%*d", w, raw);
    if (width) *width = 0;
    return raw;
  }
  uint8_t unit;
  int cls = Dev_parm_unit_class(s, r, system, &unit);
  int factor = Is_f(s, r) ? Factor(dev_slots[s].exponent[r]) : 1;
  bool skip = Skip_rule(s, r, system);
  double d = raw;
  if (Is_f(s, r)) {
    int dec = Decimals(factor);
    if (!skip) d = raw / double(factor);
    bool invalid = text && (unit == 1 || unit == 2 || unit == 3 || unit == 4 || unit == 15 || unit == 16) &&
                   d <= -2147483.0;
    // A value that cannot be shown hands back a negative count, also for a type without decimals.
    if (width) *width = invalid ? -std::max(dec, 1) : dec;
    if (!skip) {
      d = To_display(cls, d, 32);
      if (text) std::sprintf(text, "%*.*f", w, dec, d);
      return d;
    }
  } else if (width) {
    *width = 0;
  }
  double c = Is_f(s, r) ? 32.0 * factor : 32.0;
  if (Slot_converting(cls)) {
    d = To_display(cls, d, c);
    if (text) std::sprintf(text, "%*d", w, Dev_round(d));
  } else if (text) {
    std::sprintf(text, "%*d", w, raw);
  }
  return d;
}

int32_t Dev_display_to_raw(double v, int s, int r, int system) {
  if (!Dev_slot_ok(s) || !Row_ok(r)) return Dev_round(v);
  if (std::isnan(v)) return DEV_INVALID;
  // Reverses Dev_raw_to_display in opposite order, unit first and factor second. With class 4 and
  // factor 10, 25.0 becomes 77.0 and then raw 770.
  double d = To_raw(Dev_parm_unit_class(s, r, system, nullptr), v, 32);
  if (Is_f(s, r)) d *= Factor(dev_slots[s].exponent[r]);
  return Dev_round(d);
}

int32_t Dev_raw_to_display_int(int32_t raw, int s, int r, int system) {
  if (!Dev_slot_ok(s) || !Row_ok(r)) return raw;
  int cls = Dev_parm_unit_class(s, r, system, nullptr);
  if (!Is_f(s, r) || Skip_rule(s, r, system)) {
    double c = Is_f(s, r) ? 32.0 * Factor(dev_slots[s].exponent[r]) : 32.0;
    return Slot_converting(cls) ? Dev_round(To_display(cls, raw, c)) : raw;
  }
  double g = raw / double(Factor(dev_slots[s].exponent[r]));
  return Dev_round(To_display(cls, g, 32));
}

int32_t Dev_display_int_to_raw(int32_t v, int s, int r, int system) {
  if (!Dev_slot_ok(s) || !Row_ok(r)) return v;
  int cls = Dev_parm_unit_class(s, r, system, nullptr);
  int factor = Is_f(s, r) ? Factor(dev_slots[s].exponent[r]) : 1;
  if (!Is_f(s, r) || Skip_rule(s, r, system)) {
    double c = Is_f(s, r) ? 32.0 * factor : 32.0;
    return Slot_converting(cls) ? Dev_round(To_raw(cls, v, c)) : v;
  }
  double g = double(v) * factor;
  // The factor was applied before the unit here, so the offset is scaled too: 25 with factor 10 is
  // 250, and class 4 gives 250 * 1.8 + 320 = 770.
  return Dev_round(To_raw(cls, g, 32.0 * factor));
}

int32_t Dev_unscale_value(int32_t raw, int s, int r) {
  if (!Dev_slot_ok(s) || !Row_ok(r) || !Is_f(s, r)) return raw;
  switch (dev_slots[s].exponent[r]) {
    case 2: case 254: return Dev_round(raw / 10.0);
    case 3: case 253: return Dev_round(raw / 100.0);
    case 4: case 252: return Dev_round(raw / 1000.0);
    default: return raw;
  }
}

int32_t Parse_edf_value(const char* text, int s, int r, int system) {
  if (!Dev_slot_ok(s) || !Row_ok(r)) return int32_t(std::strtol(text, nullptr, 10));
  int cls = Dev_parm_unit_class(s, r, system, nullptr);
  int factor = Is_f(s, r) ? Factor(dev_slots[s].exponent[r]) : 1;
  if (!Is_f(s, r) || Skip_rule(s, r, system)) {
    long v = std::strtol(text, nullptr, 10);
    // long may be wider than 32 bits, so the number is limited before the narrowing cast below.
    if (v > 2147483647L) v = 2147483647L;
    if (v < -2147483647L) v = -2147483647L;
    double c = Is_f(s, r) ? 32.0 * factor : 32.0;
    return Slot_converting(cls) ? Dev_round(To_raw(cls, double(v), c)) : int32_t(v);
  }
  double d = std::strtod(text, nullptr);
  // strtod also accepts words such as "inf" and "nan", which must not reach Dev_round.
  if (!std::isfinite(d)) d = 0;
  return Dev_round(To_raw(cls, d * factor, 32.0 * factor));
}

void Dev_value_units_text(char* out, int s, int r) {
  out[0] = 0;
  if (!Dev_slot_ok(s) || !Row_ok(r)) return;
  if (dev_slots[s].vq2type[r] == 'B') return;
  int u = dev_slots[s].unit[r];
  int temp = Db_getval(syst_mmiunits_temp);
  if (u == 15 && temp != 3) {
    std::strcpy(out, "\xB0K");
    return;
  }
  if (u == 1 || u == 2) u = Db_getval(syst_mmiunits_pres);
  else if (u == 3 || u == 4 || u == 15 || u == 16) u = (u == 15 || u == 16) ? (temp == 3 ? 15 : 16) : temp;
  else if (u == 20 || u == 25) u = Db_getval(syst_mmiunits_lite);
  // The valve controller reports rows 4 to 7 without a unit while its node says 212.
  if (std::strstr(dev_slots[s].model_name, kValveCtrlModel) && r >= 4 && r <= 7) {
    for (int pos = 0; pos < DEV_NODES; ++pos) {
      // Gn_slot_of counts slots from 1. System 0xFF turns off the unit conversion but not the
      // decimal factor, so raw 2120 with factor 10 compares as 212.0. One matching node is enough
      // to leave the text empty.
      if (Gn_slot_of(pos) == s + 1 && Gn_node_number(pos) != 0 &&
          Dev_raw_to_display(Gn_value(pos, r), s, r, 0xFF) == 212.0) {
        return;
      }
    }
  }
  Copy_text(out, Get_list_phrase(LIS_UNITS, u), 20);
}
