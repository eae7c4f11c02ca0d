// Monitor points over XML: the list of every watched circuit with the addresses of its inputs
// (read_monitor_summary) and the live state of one, named by any of its inputs (read_monitor).
#include <cstdio>
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML-FMT.h"
#include "xml/XML-HANDLERS.h"
#include "xml/cmd/XCMD-READ.h"

using xml_handler::fail;

namespace {

// One input of a monitor circuit: its type word, enable, board point and the kind it is named by.
struct Monitor_input {
  const char* type;
  int enable_pnum;  // 0: shown when the circuit has sensors
  int point_pnum;
  // Also the nodetype sent in the reply, which read_monitor takes back to decide between digital
  // and analog tables.
  int kind;         // 2 sensor, 0 digital input
};
// Row order is the order of the inputs in the reply. A new digital row also needs its point
// parameter accepted in monitor_of_address, or read_monitor refuses the address listed here.
const Monitor_input Inputs[] = {
    {"Monitoring", 0, rfct_case_temp, 2},
    {"MoniDefrost", rfct_mon_defr_oi_enab, rfct_mon_defr_oi, 0},
    {"MoniClean", rfct_clean_oi_enab, rfct_clean_oi, 0},
    {"MoniDigi", rfct_digital_oi_enab, rfct_mon_digi_oi, 0},
};

bool input_enabled(const Monitor_input& in, int g, int c) {
  return in.enable_pnum ? Db_getval(in.enable_pnum, g, c) != 0 : Db_getval(rfct_num_of_sensors_per_circ, g, c) > 0;
}
void input_point(Bdpt* bp, const Monitor_input& in, int g, int c) {
  // Case sensors have a third index; the summary names the circuit by sensor 1 even when it has
  // more. Digital inputs have group and circuit only.
  if (in.kind == 2) Xr_ref_point(bp, in.point_pnum, g, c, 1);
  else Xr_ref_point(bp, in.point_pnum, g, c);
}

// The inputs of circuit c of group g under a monitor element added on the first one shown.
bool monitor_items(Xml_node* root, int g, int c) {
  Xml_node* monitor = nullptr;
  for (const Monitor_input& in : Inputs) {
    if (!input_enabled(in, g, c)) continue;
    Bdpt bp;
    input_point(&bp, in, g, c);
    // An enabled input may still have no point or no node; it is left out, and a circuit whose
    // inputs are all left out adds no monitor element.
    if (bp.bpidx == 0 || bp.addr == 0) continue;
    if (!monitor && !(monitor = Xr_add_empty(root, "monitor"))) return false;
    char name[Xml_text_max] = "";
    Db_gets(name, in.kind == 2 ? anlg_name : digi_name, BPINDEX, bp.bpidx);
    Xml_node* el = Xr_add_empty(monitor, "input");
    if (!el || !Xml_add_children(el, 6, "name", 2, Xr_utf8(name), "type", 2, in.type, "nodetype", 0, in.kind, "node", 0,
                                 int(bp.addr), "mod", 0, int(bp.module), "point", 0, int(bp.point)))
      return false;
  }
  return true;
}
}  // namespace

int read_monitor_summary(Xml_node* root, Xml_slots*) {
  if (!Xr_add_unit_name(root) || !Xml_add_children(root, 1, "software", 2, this_compile_ver.text)) return 0;
  if (Db_getval(refr_num_of_racks) == 0) return 1;
  // The rack count only decides whether to scan; all 12 racks are then visited, and one without
  // groups adds nothing.
  for (int r = 1; r <= 12; r++) {
    const int groups = int(Db_getval(refr_num_of_sctn_grps_per_rack, r));
    // Stored counts are bounded by the table sizes as well, so a count that is too high cannot
    // lead the lookups past the last group or circuit.
    for (int pos = 1; pos <= groups && pos <= REFR_GROUPS; pos++) {
      const int g = int(Db_getval(refr_sctn_grp_index, r, pos));
      if (g < 1 || g > REFR_GROUPS) continue;
      const int circuits = int(Db_getval(rfct_num_of_circuits, g));
      // Only circuits with rfct_type 0 are listed.
      for (int c = 1; c <= circuits && c <= REFR_CIRCUITS; c++)
        if (Db_getval(rfct_type, g, c) == 0 && !monitor_items(root, g, c)) return 0;
    }
  }
  return 1;
}

namespace {
// The communication status of the node that carries a point (0 offline).
int point_status(const Bdpt& bp) {
  // ekind picks the table: 20 is looked up by node and module, 21 in row 17 by node, 22 by point,
  // anything else in row 1 by node.
  switch (bp.ekind) {
    case 20: return int(Db_getval(dbsy_node_status_rco, int(bp.addr), int(bp.module)));
    case 21: return int(Db_getval(dbsy_node_status, 17, int(bp.addr)));
    case 22: return int(Db_getval(dbsy_point_status_cal, int(bp.point)));
    default: return int(Db_getval(dbsy_node_status, 1, int(bp.addr)));
  }
}
// "On"/"Off" of a digital input, "***" when its node is offline, "Uncfg" when it has no node.
void digital_text(char* out, const Bdpt& bp) {
  // The node test comes first: an input without a node must read Uncfg, not be taken for offline.
  if (bp.addr == 0) {
    Xr_phrase(out, FPH_Uncfg);
    return;
  }
  if (bp.bpidx && point_status(bp) == 0) {
    std::snprintf(out, Xml_text_max, "***");
    return;
  }
  Xr_phrase(out, Db_getval(digi_current_value, BPINDEX, bp.bpidx) ? FPH_On : FPH_Off);
}

// The monitor point (group, circuit, sensor) of an input address; false when it names none.
bool monitor_of_address(const Xml_slots* slots, int* g, int* c, int* s) {
  // Works backwards from the address: the board point's row in the boot tables names the parameter
  // that uses it, and the dimensions stored beside it are the group, circuit and, for a sensor,
  // the sensor number.
  const int kind = int(Xml_slot_long(slots, Kw::nodetype));
  Bdpt bp;
  Xr_request_point(&bp, slots, kind);
  if (bp.bpidx == 0) return false;
  if (kind == 0) {
    const int owner = int(Db_getval(boot_digi_pnum, BPINDEX, bp.bpidx));
    if (owner != rfct_clean_oi && owner != rfct_mon_defr_oi && owner != rfct_mon_digi_oi) return false;
    *g = int(Db_getval(boot_digi_dim1, BPINDEX, bp.bpidx));
    *c = int(Db_getval(boot_digi_dim2, BPINDEX, bp.bpidx));
    *s = 1;
  } else {
    // A sensor must be a monitor circuit's case sensor: other owners name no monitor point.
    if (Db_getval(boot_anlg_pnum, BPINDEX, bp.bpidx) != rfct_case_temp) return false;
    *g = int(Db_getval(boot_anlg_dim1, BPINDEX, bp.bpidx));
    *c = int(Db_getval(boot_anlg_dim2, BPINDEX, bp.bpidx));
    *s = int(Db_getval(boot_anlg_dim3, BPINDEX, bp.bpidx));
  }
  // These numbers index the circuit tables in read_monitor, so a stored dimension out of range is
  // refused here. The outputs may have been written even when the result is false.
  return *g >= 1 && *g <= REFR_GROUPS && *c >= 1 && *c <= REFR_CIRCUITS && *s >= 1 && *s <= 4;
}

// The alarm value text of a configured alarm slot (empty when none).
void alarm_text(char* out, int32_t slot, int alarm, int point) {
  out[0] = '\0';
  if (slot == ALARM_NO_SLOT || slot < 0) return;
  // A negative alarm asks for the alarm number from acfg_lookup, whose rows count from 1 while
  // slots count from 0: slot 5 is row 6. The case temperature calls pass 38 or 39 directly.
  Alarm_value_text(out, int(slot), alarm < 0 ? int(Db_getval(acfg_lookup, int(slot) + 1)) : alarm, point, Xml_language);
  Xr_utf8(out);
}
}  // namespace

int read_monitor(Xml_node* root, Xml_slots* slots) {
  static const uint16_t own[] = {5, Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::sect};
  if (!Xr_read_attrs(root, slots, own)) return 0;
  int g = 0, c = 0, s = 0;
  // The request may name any input of the circuit; a digital input selects sensor 1, since it
  // carries no sensor number.
  if (!monitor_of_address(slots, &g, &c, &s)) return fail(14);
  Bdpt sensor;
  Xr_ref_point(&sensor, rfct_case_temp, g, c, s);
  char status[Xml_text_max], temp[Xml_text_max] = "", defr_delay[Xml_text_max], clean_delay[Xml_text_max];
  const int inhibit = int(Db_getval(rfct_mon_pt_alrm_inhibit, g, c));
  // 2 is tested before the general case, since it is nonzero too; only 0 lets the control state
  // show.
  if (inhibit == 2) Xr_phrase(status, FPH_Inhibit_wait);
  else if (inhibit) Xr_phrase(status, FPH_Inhibit);
  else Xr_list(status, LIS_EMA_CONTROL_STATES, int(Db_getval(rfct_algo_status, g, c)));
  if (sensor.bpidx) {
    int row = 0;
    const int code = Pnum_units_code(&row, anlg_current_value, BPINDEX, sensor.bpidx);
    const float f = Db_getfval(anlg_current_value, BPINDEX, sensor.bpidx);
    uint32_t raw;
    // Convert_by_value_type takes the float's bit pattern, not its number: 1.0f must arrive as
    // 0x3F800000, where a plain cast would pass 1. row comes from Pnum_units_code, so that call
    // has to run first.
    std::memcpy(&raw, &f, sizeof raw);
    const float v = Convert_by_value_type(raw, row, Xml_unit_system);
    char u[Xml_text_max];
    Xr_list(u, LIS_UNITS, code);
    std::snprintf(temp, sizeof temp, "%3.1f %.150s", double(v), u);
  }
  char min[Xml_text_max];
  Xr_phrase(min, FPH_min);
  std::snprintf(defr_delay, sizeof defr_delay, "%d %.150s", int(Db_getval(almr_defrost_delay, g, c)), min);
  std::snprintf(clean_delay, sizeof clean_delay, "%d %.150s", int(Db_getval(almr_post_clean_delay, g, c)), min);
  char hi[Xml_text_max], lo[Xml_text_max], adef[Xml_text_max] = "", adig[Xml_text_max] = "", inh[Xml_text_max];
  alarm_text(hi, Db_getval(almr_hi_case_temp, g, c, s), 38, sensor.bpidx);
  alarm_text(lo, Db_getval(almr_lo_case_temp, g, c, s), 39, sensor.bpidx);
  const bool defr_on = Db_getval(rfct_mon_defr_oi_enab, g, c) != 0, clean_on = Db_getval(rfct_clean_oi_enab, g, c) != 0,
             digi_on = Db_getval(rfct_digital_oi_enab, g, c) != 0;
  if (defr_on) alarm_text(adef, Db_getval(almr_mon_defr, g, c), -1, sensor.bpidx);
  if (digi_on) alarm_text(adig, Db_getval(almr_mon_oi, g, c), -1, sensor.bpidx);
  Monitor_inhibit_text(inh, g, c);
  char dinput[Xml_text_max] = "", cinput[Xml_text_max] = "", ginput[Xml_text_max] = "";
  Bdpt bp;
  // The comma keeps both calls under the if. bp is reused, so a digital_text left outside it would
  // show the previous input's state.
  if (defr_on) Xr_ref_point(&bp, rfct_mon_defr_oi, g, c), digital_text(dinput, bp);
  if (clean_on) Xr_ref_point(&bp, rfct_clean_oi, g, c), digital_text(cinput, bp);
  if (digi_on) Xr_ref_point(&bp, rfct_mon_digi_oi, g, c), digital_text(ginput, bp);
  return Xml_add_children(root, 15, "status", 2, status, "temperature", 2, temp, "defrost_delay", 2, defr_delay,
                          "alarm_high", 2, hi, "alarm_low", 2, lo, "inhibit", 2, inh, "showstart", 0,
                          Monitor_alarm_state(g, c, s, 0, 2) ? 1 : 0, "showcancel", 0, Mon_alarm_inhibited(g, c) ? 1 : 0,
                          "alm", 0, Bdpt_device_ok(&sensor), "clean_delay", 2, clean_delay, "alarm_defrost", 2, adef,
                          "alarm_digital", 2, adig, "defrostinput", 2, dinput, "cleaninput", 2, cinput, "digitalinput", 2,
                          ginput) != nullptr;
}
