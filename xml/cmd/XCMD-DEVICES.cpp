// Device actions: read_devices (every device the configuration binds to a point), read_device (one
// device or I/O point by its address), read_device_params (the parameters of a device description),
// read_device_summary (a node's summary measurements), the group reads read_device_value,
// read_device_group and alarm_detail_group, and read_misc (one local I/O point).
#include <cstdio>
#include <cstring>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "Mmi/MMI-EXT.h"
#include "xml/cmd/XCMD-READ.h"

using xml_handler::fail;

namespace {
// Bits of the first category word of a device description (octl_generic_category, index 1). A word
// may hold several, so the order of the tests decides the type shown: 35 (1 + 2 + 32) is "EVAP" in
// node_view, which tests Evap_bit first, but "DRIVEPACK" in pack_type, which tests the pack and
// drive pair first.
constexpr int Evap_bit = 1, Pack_bit = 2, Drive_bit = 32;
// group_walk refuses a request once it reaches this count, so 119 elements is the largest group
// answered.
constexpr int Group_limit = 120;
// The leading number is the count of keywords after it and has to change with the list.
// element_slots is the same list without addr.
const uint16_t point_slots[] = {6, Kw::addr, Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::sect};
const uint16_t element_slots[] = {5, Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::sect};

// ---- Local I/O points ---------------------------------------------------------------------------
// The monitoring-input type of a digital point bound to a circuit's monitoring input; nullptr for
// any other binding.
const char* monitor_input_type(int point) {
  // The parameter the point is bound to decides the type. The three texts also stand in the inputs
  // table of devices_of_rack; keep both in step, or read_devices and read_device will give one
  // point different types.
  const int pnum = Db_getval(boot_digi_pnum, BPINDEX, point);
  if (pnum == rfct_mon_defr_oi) return "MoniDefrost";
  if (pnum == rfct_clean_oi) return "MoniClean";
  if (pnum == rfct_mon_digi_oi) return "MoniDigi";
  return nullptr;
}

// The state of a circuit's monitoring point: "Inhibit wait", "Inhibit", or its control status.
void monitor_state_text(char* out, int group, int circuit) {
  // Db_last_status belongs to the most recent database read, so it is tested before the control
  // status is fetched in the last branch. A failed read leaves an empty text instead of taking the
  // returned value for a state.
  const int inhibit = Db_getval(rfct_mon_pt_alrm_inhibit, group, circuit);
  if (Db_last_status != AOK) out[0] = '\0';
  else if (inhibit == 2) Xr_phrase(out, FPH_Inhibit_wait);
  else if (inhibit != 0) Xr_phrase(out, FPH_Inhibit);
  else Xr_list(out, LIS_EMA_CONTROL_STATES, Db_getval(rfct_algo_status, group, circuit));
}

// The value of an analog point in the reply units: value, unit code and unit text.
double analog_value(int point, int* code, char* unit_text) {
  // The value-type row, handed to Pnum_units_code by address and then needed by
  // Convert_by_value_type; the unit code alone is not enough for the conversion.
  int row = 0;
  *code = Pnum_units_code(&row, anlg_current_value, BPINDEX, point);
  const float stored = Db_getfval(anlg_current_value, BPINDEX, point);
  // The converter takes the bit pattern of the float, not its number. memcpy keeps the bits: 1.5
  // arrives as 0x3FC00000, where a cast to uint32_t would pass 1.
  uint32_t raw;
  std::memcpy(&raw, &stored, sizeof raw);
  Xr_list(unit_text, LIS_UNITS, *code);
  return Convert_by_value_type(raw, row, Xml_unit_system);
}

// The communication status text of a local point.
void online_text(char* out, int kind, int point) {
  // The text is formatted in a buffer of the size the history cells use, then copied. out must
  // hold Xml_text_max bytes, because both the copy and the in-place UTF-8 conversion work on it.
  char t[HIST_CELL_SIZE];
  Format_online_status(t, kind, point);
  std::snprintf(out, Xml_text_max, "%s", t);
  Xr_utf8(out);
}

// The texts of one local I/O point as read_device and read_device_group show it.
struct Local_view {
  const char* type = "";
  char name[Xml_text_max] = "", val[Xml_text_max] = "", parval[Xml_text_max] = "", model[Xml_text_max] = "";
  char stat[Xml_text_max] = "";
  int units_index = 0, inhibit = 0;
};

// Fills v by the point's kind: 0 and 1 digital, 2 analog, everything else through the VO branch.
// Both callers therefore turn away kinds above 3 and points with bpidx 0 beforehand. Texts that a
// branch does not set stay empty from the initialisers.
void local_view(Local_view* v, const Bdpt& bp) {
  const int p = bp.bpidx;
  const int kind = bp.kind;
  if (kind == 0 || kind == 1) {
    const char* monitor = kind == 0 ? monitor_input_type(p) : nullptr;
    // First index of the point's binding: for a miscellaneous point its position in the OI or RO
    // list. The monitoring branch does not use it.
    const int item = Db_getval(boot_digi_dim1, BPINDEX, p);
    if (monitor) {
      v->type = monitor;
      Db_gets(v->name, digi_name, BPINDEX, p);
      Xr_utf8(v->name);
      char state[Xml_text_max];
      Xr_list(state, LIS_OFF_ON, Db_getval(digi_current_value, BPINDEX, p) != 0);
      // Override status 2 puts the manual phrase in brackets after the state. Each part is cut at
      // 90 bytes, so a long phrase cannot push out the closing bracket.
      if (Db_getval(digi_override_status, BPINDEX, p) == 2) {
        char man[Xml_text_max];
        std::snprintf(v->val, sizeof v->val, "%.90s (%.90s)", state, Xr_phrase(man, FPH_Man));
      } else {
        std::snprintf(v->val, sizeof v->val, "%s", state);
      }
    } else if (kind == 0) {
      v->type = "OI";
      Xml_misc_oi_cells(item, v->name, v->val);
    } else {
      v->type = "RO";
      Xml_misc_ro_cells(item, v->name, v->val);
    }
    // parval carries the stored number for all digital points, whereas val is the display text
    // made above.
    std::snprintf(v->parval, sizeof v->parval, "%d", int(Db_getval(digi_current_value, BPINDEX, p)));
    Xr_list(v->model, kind == 0 ? LIS_ON_OFF_INPUT_TYPE : LIS_RELAY, Db_getval(digi_value_type, BPINDEX, p));
    online_text(v->stat, kind, p);
  } else if (kind == 2) {
    // A binding to mis_si marks a miscellaneous sensor. Every other analog binding is treated as a
    // circuit's monitoring sensor, whose two binding indexes are read below as suction group and
    // circuit.
    const bool misc = Db_getval(boot_anlg_pnum, BPINDEX, p) == mis_si;
    v->type = misc ? "SI" : "Monitoring";
    Db_gets(v->name, anlg_name, BPINDEX, p);
    Xr_utf8(v->name);
    char unit[Xml_text_max];
    const double value = analog_value(p, &v->units_index, unit);
    // val and parval come from the same converted number, so they round alike: 4.26 gives "4.3"
    // with the unit in val and "4.3" alone in parval.
    std::snprintf(v->val, sizeof v->val, "%3.1f %.150s", value, unit);
    std::snprintf(v->parval, sizeof v->parval, "%3.1f", value);
    Xr_list(v->model, LIS_ANALOG_SENSOR, Db_getval(anlg_value_type, BPINDEX, p));
    if (misc) {
      online_text(v->stat, kind, p);
    } else {
      const int g = Db_getval(boot_anlg_dim1, BPINDEX, p), c = Db_getval(boot_anlg_dim2, BPINDEX, p);
      monitor_state_text(v->stat, g, c);
      // The read must stay to the left of the status test, since && runs it first and
      // Db_last_status then speaks for this read and not for one inside monitor_state_text. Both
      // inhibit states count: a stored 2 (waiting) also gives 1.
      v->inhibit = Db_getval(rfct_mon_pt_alrm_inhibit, g, c) != 0 && Db_last_status == AOK ? 1 : 0;
    }
  } else {
    v->type = "VO";
    const int item = Db_getval(boot_anlg_dim1, BPINDEX, p);
    Xml_misc_vo_cells(item, v->name, v->val);
    // One call yields the value and takes units_index by address, so the number in parval and the
    // unit code come from the same source.
    std::snprintf(v->parval, sizeof v->parval, "%3.1f", double(Misc_vo_value(&v->units_index, item)));
    Xr_list(v->model, LIS_ANALOG_SENSOR, Db_getval(anlg_value_type, BPINDEX, p));
    online_text(v->stat, kind, p);
  }
}

// ---- Networked generic nodes ---------------------------------------------------------------------
// The view of a networked node's device description as read_device and read_device_group show it.
struct Node_view {
  // 0-based index into dev_slots. The caller sets it and checks that it is not negative before
  // calling node_view, which uses it as an array index straight away.
  int slot = -1;
  const char* type = "";
  char name[Xml_text_max] = "", val[Xml_text_max] = "", parval[Xml_text_max] = "", valref[Xml_text_max] = "";
  char mtr_hz[Xml_text_max] = "", stat[Xml_text_max] = "";
  char filename[Xml_text_max] = "", model[Xml_text_max] = "", device_id[Xml_text_max] = "";
  bool drive = false, has_stat = false;
  int multi = 0, units_index = 0, alarm = 0;
  // What the node is bound to, sent as arg1 to arg5: the binding parameter first, then its
  // indexes. An evaporator fills all five (parameter, rack, suction group, circuit, section); the
  // other families leave the rest at 0.
  int arg[5] = {0, 0, 0, 0, 0};
  // Order: main switch, lights, night, defrost, cleaning, shutdown. The replies pick the flags by
  // position, so a change here must be made in read_device and device_group too.
  int flag[6] = {0, 0, 0, 0, 0, 0};
};

// The value text of parameter parm (1-based; 0: none) of node n, with its unit text appended when
// asked; "" for no parameter.
void node_value(char* out, int n, int slot, int parm, bool with_unit) {
  // Clearing out first means a caller always gets a valid string, also for parameter 0 or one
  // beyond DEV_PARMS. Parameter numbers are 1-based here and 0-based in the Dev_ functions, hence
  // parm - 1 below.
  out[0] = '\0';
  if (parm < 1 || parm > DEV_PARMS) return;
  char v[Xml_text_max], u[Xml_text_max] = "";
  Dev_parm_value_text(v, n, slot, parm - 1, 0, nullptr, false, false);
  if (with_unit) Dev_parm_units_text(u, slot, parm - 1);
  std::snprintf(out, Xml_text_max, "%.150s%.40s", v, u);
  Xr_utf8(out);
}

// Fills the view of the node at bp for section sect (1..4). group: the form of read_device_group
// (a pack's second argument is its suction group; the node state only with a node number).
// False when the description is of no family these actions show (evaporator, pack, drive) or the
// node's binding does not fit its family.
bool node_view(Node_view* v, const Bdpt& bp, int sect, bool group) {
  const int n = bp.bpidx;
  const int s = v->slot;
  const Device_slot& d = dev_slots[s];
  // The description is the default name and the one a pack keeps. The evaporator and drive
  // branches overwrite it with fresh text, which they then convert to UTF-8 themselves.
  Db_gets(v->name, octl_description, BPINDEX, n, 1);
  Xr_utf8(v->name);
  // The precision stops the copy after 17 bytes (16 for the model) even if the field has no
  // terminator. The UTF-8 conversion below runs on these copies, so the shared description table
  // stays unchanged.
  std::snprintf(v->filename, sizeof v->filename, "%.17s", d.filename);
  std::snprintf(v->model, sizeof v->model, "%.16s", d.model_name);
  Db_gets(v->device_id, octl_generic_device_id, s + 1);
  Xr_utf8(v->filename);
  Xr_utf8(v->model);
  Xr_utf8(v->device_id);
  // Database rows of the descriptions count from 1 while dev_slots counts from 0: slot 0 is row 1.
  // Every octl_generic read in these actions needs the + 1.
  const int category = Db_getval(octl_generic_category, s + 1, 1);
  const int binding = Db_getval(boot_octl_pnum, BPINDEX, n);
  const int dim1 = Db_getval(boot_octl_dim1, BPINDEX, n), dim2 = Db_getval(boot_octl_dim2, BPINDEX, n);
  int value_parm = 0, status_item = 0, item_alarm = 0;
  // The evaporator bit wins over the others. For the rest the binding decides: a node with both
  // the pack and drive bits is shown as a pack when bound to rfgn_pack and as a drive when bound
  // to rfgn_drive; with another binding the function gives up.
  if (category & Evap_bit) {
    v->type = "EVAP";
    // Bit 0 of the second category word marks a node that serves several sections at one address.
    // It also changes how the circuit name is built for the section.
    v->multi = Db_getval(octl_generic_category, s + 1, 2) & 1;
    Xml_circuit_name(v->name, dim1, dim2, sect, v->multi != 0);
    Xr_utf8(v->name);
    value_parm = d.sp.case_temp[sect - 1];
    // The rack is looked up only for a group number of at least 1; an unset binding reports rack
    // 0.
    const int arg[5] = {rfgn_addr, dim1 >= 1 ? Rack_of_sctn_grp(dim1) : 0, dim1, dim2, sect};
    std::memcpy(v->arg, arg, sizeof arg);
    const int flag[6] = {d.main_switch != 0, d.sp.light != 0, d.sp.nightsb != 0, d.sp.defrost != 0, d.sp.clean_ctrl != 0,
                         d.sp.shutdown != 0};
    std::memcpy(v->flag, flag, sizeof flag);
    // Each section has its own status item: section 1 uses 21 and section 4 uses 24. The item
    // serves both the alarm here and the status text fetched further down.
    status_item = 20 + sect;
    item_alarm = Bdpt_device_status(&bp, status_item, 0);
  } else if ((category & (Pack_bit | Drive_bit)) && binding == rfgn_pack) {
    v->type = (category & Pack_bit) && (category & Drive_bit) ? "DRIVEPACK" : "PACK";
    // A non-zero setting for this node chooses the parameter shown as its value; 0 falls back to
    // the first pack item of the description.
    const int overview = Db_getval(octl_status_overview_val, BPINDEX, n, 1);
    value_parm = overview ? overview : Dev_pack_item_parm(s, 0);
    node_value(v->valref, n, s, Dev_pack_item_parm(s, 1), true);
    v->arg[0] = rfgn_pack;
    v->arg[1] = group ? dim1 : (dim1 >= 1 ? Rack_of_sctn_grp(dim1) : 0);
    // A pack reports its main switch alone; the other five flags stay 0.
    v->flag[0] = d.main_switch != 0;
    status_item = 5;
    item_alarm = Bdpt_device_status(&bp, status_item, 0);
  } else if ((category & (Pack_bit | Drive_bit)) && binding == rfgn_drive) {
    v->type = "DRIVE";
    v->drive = true;
    Db_gets(v->name, octl_name, BPINDEX, n);
    Xr_utf8(v->name);
    // The drive's roles: reference (Hz), reference (percent) as its value, motor frequency.
    node_value(v->mtr_hz, n, s, d.sp.drive[3], true);
    value_parm = d.sp.drive[1];
    node_value(v->valref, n, s, d.sp.drive[0], true);
    v->arg[0] = rfgn_drive;
    v->arg[1] = dim1;
    v->arg[2] = dim2;
    status_item = 5;
    // For a drive the alarm is the loss of communication with it. As in the other branches it is
    // only a candidate: v->alarm takes it when the node status below allows.
    item_alarm = Is_device_comm_lost(rfgn_drive, dim1, dim2, 0, 0);
  } else {
    return false;
  }
  node_value(v->val, n, s, value_parm, true);
  // node_value checks this range itself and leaves an empty text; the two calls here take a
  // 0-based index without that check. With no parameter parval stays empty and the unit code 0.
  if (value_parm >= 1 && value_parm <= DEV_PARMS) {
    Dev_parm_value_short(v->parval, n, s, value_parm - 1, 0, false);
    v->units_index = Dev_parm_units_code(s, value_parm - 1);
  }
  if (!group || bp.addr != 0) {
    // States 0, 4 and 3 replace the device's own status with a fixed phrase and force the alarm to
    // 1. States 1, 2 and 6 show the status item and the alarm worked out above. Any other state
    // leaves the text empty and the alarm 0.
    switch (Xr_node_status(bp)) {
      case 0:
      case 4:
        Xr_phrase(v->stat, FPH_Offline), v->alarm = 1, v->has_stat = true;
        break;
      case 3: Xr_phrase(v->stat, FPH_Error_1373), v->alarm = 1, v->has_stat = true; break;
      case 1:
      case 2:
      case 6:
        Get_device_item_text(v->stat, n, status_item, 0);
        Xr_utf8(v->stat);
        v->alarm = item_alarm;
        v->has_stat = true;
        break;
      default: break;
    }
  }
  char state[Xml_text_max];
  // Runs last because a device state text takes precedence over the status chosen above. In the
  // group form a drive gets it in valref, since device_group sends no stat for drives.
  if (Device_state_text(state, &bp)) {
    if (group && v->drive) std::snprintf(v->valref, sizeof v->valref, "%s", state);
    else std::snprintf(v->stat, sizeof v->stat, "%s", state);
  }
  return true;
}

// The request's section, 1 when outside 1..4.
int request_sect(const Xml_slots* slots) {
  // Callers index the four-section arrays with sect - 1, so a missing or odd section has to end up
  // inside 1..4.
  const int s = Xr_byte(slots, Kw::sect);
  return s >= 1 && s <= 4 ? s : 1;
}

// The val element with its attributes.
bool add_val(Xml_node* el, const char* val, const char* parval, int units_index) {
  // The number after the node is the count of the name, format, value triples that follow (format
  // 0 an integer, 2 a text). It must match the arguments whenever one is added or removed.
  Xml_node* v = Xml_add_children(el, 1, "val", 2, val);
  return v && Xml_set_attrs(v, 3, "parval", 2, parval, "units", 2, Get_xml_unit_name(units_index), "units_index", 0,
                            units_index);
}

// The address part every read_device reply ends with.
bool add_address(Xml_node* el, const Bdpt& bp) {
  return Xml_add_children(el, 4, "addr", 2, bp.text, "node", 0, int(bp.addr), "mod", 0, int(bp.module), "point", 0,
                          int(bp.point)) != nullptr;
}
}  // namespace

// Answers in three shapes: analog points, other local points (0, 1 and 3) and networked nodes
// (16). Local points are described by local_view, nodes by node_view.
int read_device(Xml_node* root, Xml_slots* slots) {
  if (!Xr_read_attrs(root, slots, point_slots)) return fail(11);
  const int kind = Xr_byte(slots, Kw::nodetype);
  Bdpt bp;
  Xr_request_point(&bp, slots, kind);
  if (kind <= 3) {
    // An address without a point is an error only for analog points; the other local kinds answer
    // successfully with nothing added.
    if (bp.bpidx == 0) return kind == 2 ? fail(14) : 1;
    Local_view v;
    local_view(&v, bp);
    // An analog point gets nearly the same elements as a networked node, with empty texts for the
    // arguments and switches it does not have.
    if (kind == 2)
      return Xml_add_children(root, 4, "name", 2, v.name, "type", 2, v.type, "filename", 2, "", "model", 2, v.model) &&
             add_val(root, v.val, v.parval, v.units_index) &&
             Xml_add_children(root, 7, "stat", 2, v.stat, "arg1", 2, "", "arg2", 2, "", "arg3", 2, "", "arg4", 2, "",
                              "arg5", 2, "", "alarm", 0, Bdpt_device_ok(&bp)) &&
             Xml_add_children(root, 10, "mainswitch", 2, "", "lights", 2, "", "night", 2, "", "defrost", 2, "",
                              "cleaning", 2, "", "shutdown", 2, "", "host", 0, Xr_own_unit(), "nodetype", 0, 2, "multi",
                              2, "", "addr", 2, bp.text) &&
             Xml_add_children(root, 3, "node", 0, int(bp.addr), "mod", 0, int(bp.module), "point", 0, int(bp.point));
    return Xml_add_children(root, 4, "host", 0, Xr_own_unit(), "name", 2, v.name, "type", 2, v.type, "model", 2, v.model) &&
           add_val(root, v.val, v.parval, v.units_index) &&
           Xml_add_children(root, 3, "stat", 2, v.stat, "alarm", 0, Bdpt_device_ok(&bp), "nodetype", 0, kind) &&
           add_address(root, bp);
  }
  // Other kinds are answered without content and without an error.
  if (kind != 16) return 1;
  if (bp.bpidx == 0) return fail(14);
  Node_view v;
  // A node without a description slot succeeds with an empty reply, but one whose description fits
  // no family fails the action. device_group skips the element in both cases.
  v.slot = Xr_node_slot(bp.bpidx);
  if (v.slot < 0) return 1;
  if (!node_view(&v, bp, request_sect(slots), false)) return 0;
  if (!Xml_add_children(root, 5, "name", 2, v.name, "type", 2, v.type, "filename", 2, v.filename, "model", 2, v.model,
                        "device_id", 2, v.device_id))
    return 0;
  if (v.drive && !Xml_add_children(root, 1, "mtr_hz", 2, v.mtr_hz)) return 0;
  return add_val(root, v.val, v.parval, v.units_index) &&
         Xml_add_children(root, 8, "valref", 2, v.valref, "stat", 2, v.stat, "arg1", 0, v.arg[0], "arg2", 0, v.arg[1],
                          "arg3", 0, v.arg[2], "arg4", 0, v.arg[3], "arg5", 0, v.arg[4], "alarm", 0, v.alarm) &&
         Xml_add_children(root, 9, "mainswitch", 0, v.flag[0], "lights", 0, v.flag[1], "night", 0, v.flag[2], "defrost", 0,
                          v.flag[3], "cleaning", 0, v.flag[4], "shutdown", 0, v.flag[5], "host", 0, Xr_own_unit(),
                          "nodetype", 0, 16, "multi", 0, v.multi) &&
         add_address(root, bp);
}

// ---- read_devices ---------------------------------------------------------------------------------
namespace {
// The type of a networked device by its category word: "DRIVEPACK", "EVAP", "PACK" or "NULL".
const char* pack_type(int category) {
  // The pair has to be tested before the single pack bit, or it would never be reached: 34 (2 +
  // 32) gives "DRIVEPACK" and 2 gives "PACK". The drive bit alone (32) gives "NULL".
  if ((category & Pack_bit) && (category & Drive_bit)) return "DRIVEPACK";
  if (category & Evap_bit) return "EVAP";
  if (category & Pack_bit) return "PACK";
  return "NULL";
}

// The device element's common start: host, then (networked) filex.
Xml_node* device(Xml_node* root) { return Xr_add_empty(root, "device"); }

// Adds one device element for a pack or circuit node. filex is the 0-based description slot, which
// read_device_params accepts as node 1000 + filex: filex 3 can be read as node 1003.
bool networked_device(Xml_node* root, const Bdpt& bp, int slot, int multi, int sect, int rack, const char* name,
                      const char* type) {
  char id[Xml_text_max] = "", n[Xml_text_max];
  Db_gets(id, octl_generic_device_id, slot + 1);
  // The conversion to UTF-8 rewrites its buffer, so it works on a copy of the const name.
  std::snprintf(n, sizeof n, "%s", name);
  Xml_node* d = device(root);
  return d &&
         Xml_set_attrs(d, 10, "host", 0, Xr_own_unit(), "filex", 0, slot, "nodetype", 0, 16, "addr", 2, bp.text, "node",
                       0, int(bp.addr), "mod", 0, int(bp.module), "point", 0, int(bp.point), "multi", 0, multi, "sect", 0,
                       sect, "rack_id", 0, rack) &&
         Xml_add_children(d, 3, "name", 2, Xr_utf8(n), "device_id", 2, Xr_utf8(id), "type", 2, type);
}

// The name of a networked node of a circuit or pack: its description, or for an evaporator the
// circuit name of its binding.
void bound_name(char* out, int n, int slot, int sect, int* multi) {
  Db_gets(out, octl_description, BPINDEX, n, 1);
  *multi = 0;
  if (Db_getval(octl_generic_category, slot + 1, 1) & Evap_bit) {
    *multi = Db_getval(octl_generic_category, slot + 1, 2) & 1;
    Xml_circuit_name(out, Db_getval(boot_octl_dim1, BPINDEX, n), Db_getval(boot_octl_dim2, BPINDEX, n), sect, *multi != 0);
  }
}

// Lists a rack's devices in a fixed order: pack controller, drives of each suction group, then the
// circuits. Entries without a usable binding are skipped; false means an element could not be
// built and ends the whole action. total grows by one for each element completed.
bool devices_of_rack(Xml_node* root, int r, int* total) {
  const int groups = Db_getval(refr_num_of_sctn_grps_per_rack, r);
  if (Db_getval(refr_pack_enable, r)) {
    // The pack controller is found through the rack's first suction group, whatever the number of
    // groups.
    const int g = Db_getval(refr_sctn_grp_index, r, 1);
    Bdpt bp;
    Xr_ref_point(&bp, rfgn_pack, g);
    const int slot = bp.bpidx ? Xr_node_slot(bp.bpidx) : -1;
    // Listing a node takes a binding, a non-zero node address and a description slot; the drive
    // and circuit loops below ask for the same three.
    if (bp.bpidx && bp.addr && slot >= 0) {
      char name[Xml_text_max];
      int multi;
      bound_name(name, bp.bpidx, slot, 1, &multi);
      if (!networked_device(root, bp, slot, multi, 1, r, name, pack_type(Db_getval(octl_generic_category, slot + 1, 1))))
        return false;
      ++*total;
    }
  }
  // The counts come from the database, so each loop also has a fixed ceiling: 12 groups, 3 drives,
  // 99 circuits and 4 cases. A position may hold no valid group, which is why g is checked before
  // it is used as an index.
  for (int pos = 1; pos <= groups && pos <= 12; pos++) {
    const int g = Db_getval(refr_sctn_grp_index, r, pos);
    if (g < 1 || g > 12) continue;
    const int drives = Db_getval(rfct_num_of_drives, g);
    for (int k = 1; k <= drives && k <= 3; k++) {
      Bdpt bp;
      Xr_ref_point(&bp, rfgn_drive, g, k);
      const int slot = bp.bpidx ? Xr_node_slot(bp.bpidx) : -1;
      if (!bp.bpidx || !bp.addr || slot < 0) continue;
      char name[Xml_text_max] = "", id[Xml_text_max] = "";
      // Drives are named by octl_name, as in node_view, and not by the description that bound_name
      // reads.
      Db_gets(name, octl_name, BPINDEX, int(bp.bpidx));
      Db_gets(id, octl_generic_device_id, slot + 1);
      Xml_node* d = device(root);
      const bool drive = Db_getval(octl_generic_category, slot + 1, 1) & Drive_bit;
      if (!d ||
          !Xml_set_attrs(d, 7, "host", 0, Xr_own_unit(), "nodetype", 0, 16, "addr", 2, bp.text, "node", 0, int(bp.addr),
                         "mod", 0, int(bp.module), "point", 0, int(bp.point), "rack_id", 0, r) ||
          !Xml_add_children(d, 3, "name", 2, Xr_utf8(name), "device_id", 2, Xr_utf8(id), "type", 2, drive ? "DRIVE" : "NULL"))
        return false;
      ++*total;
    }
  }
  for (int pos = 1; pos <= groups && pos <= 12; pos++) {
    const int g = Db_getval(refr_sctn_grp_index, r, pos);
    if (g < 1 || g > 12) continue;
    const int circuits = Db_getval(rfct_num_of_circuits, g);
    for (int c = 1; c <= circuits && c <= 99; c++) {
      const int type = Db_getval(rfct_type, g, c);
      // The circuit's type decides what is listed: type 0 its first temperature sensor and its
      // digital monitoring inputs, type 6 the networked nodes of its cases. Other types add
      // nothing.
      if (type == 0) {
        Bdpt sensor;
        Bdpt_invalid(&sensor);
        sensor.kind = sensor.ekind = 0;  // an all-zero record when the circuit has no sensors
        if (Db_getval(rfct_num_of_sensors_per_circ, g, c) != 0) {
          Xr_ref_point(&sensor, rfct_case_temp, g, c, 1);
          if (sensor.bpidx && sensor.addr) {
            char name[Xml_text_max] = "";
            Db_gets(name, anlg_name, BPINDEX, int(sensor.bpidx));
            Xml_node* d = device(root);
            if (!d ||
                !Xml_set_attrs(d, 9, "host", 0, Xr_own_unit(), "nodetype", 0, 2, "addr", 2, sensor.text, "node", 0,
                               int(sensor.addr), "mod", 0, int(sensor.module), "point", 0, int(sensor.point), "multi", 0, 0,
                               "sect", 0, 1, "rack_id", 0, r) ||
                !Xml_add_children(d, 2, "name", 2, Xr_utf8(name), "type", 2, "Monitoring"))
              return false;
            ++*total;
          }
        }
        if (sensor.kind == 255) sensor.kind = 0;
        // Each monitoring input below names the circuit's sensor in its four _monitor attributes,
        // so a client can pair the two. Without a sensor all four are 0.
        const int sensor_kind = sensor.bpidx ? 2 : 0;
        const struct {
          int enable, pnum;
          const char* type;
        } inputs[3] = {{rfct_mon_defr_oi_enab, rfct_mon_defr_oi, "MoniDefrost"},
                       {rfct_clean_oi_enab, rfct_clean_oi, "MoniClean"},
                       {rfct_digital_oi_enab, rfct_mon_digi_oi, "MoniDigi"}};
        for (const auto& in : inputs) {
          // An input that is switched off is skipped before its binding is looked up, so a
          // leftover binding does not list it.
          if (!Db_getval(in.enable, g, c)) continue;
          Bdpt bp;
          Xr_ref_point(&bp, in.pnum, g, c);
          if (!bp.bpidx || !bp.addr) continue;
          char name[Xml_text_max] = "";
          Db_gets(name, digi_name, BPINDEX, int(bp.bpidx));
          Xml_node* d = device(root);
          if (!d ||
              !Xml_set_attrs(d, 10, "host", 0, Xr_own_unit(), "nodetype", 0, 0, "addr", 2, bp.text, "node", 0, int(bp.addr),
                             "mod", 0, int(bp.module), "point", 0, int(bp.point), "nodetype_monitor", 0, sensor_kind,
                             "node_monitor", 0, sensor.bpidx ? int(sensor.addr) : 0, "mod_monitor", 0,
                             sensor.bpidx ? int(sensor.module) : 0, "point_monitor", 0, sensor.bpidx ? int(sensor.point) : 0) ||
              !Xml_add_children(d, 2, "name", 2, Xr_utf8(name), "type", 2, in.type))
            return false;
          ++*total;
        }
      } else if (type == 6) {
        const int cases = Get_circuit_num_cases(g - 1, c - 1);  // takes 0-based indexes
        for (int s = 1; s <= cases && s <= 4; s++) {
          Bdpt bp;
          // Every pass starts from the node of case 1, because only its description tells whether
          // it serves all sections. With 3 cases, a multi node is listed three times at one
          // address with sect 1, 2 and 3; otherwise cases 2 and 3 are looked up as nodes of their
          // own.
          Xr_ref_point(&bp, rfgn_addr, g, c, 1);
          int slot = bp.bpidx ? Xr_node_slot(bp.bpidx) : -1;
          if (!bp.bpidx || slot < 0 || !bp.addr) continue;
          int multi = Db_getval(octl_generic_category, slot + 1, 2) & 1;
          if (!multi && s > 1) {
            Xr_ref_point(&bp, rfgn_addr, g, c, s);
            slot = bp.bpidx ? Xr_node_slot(bp.bpidx) : -1;
            if (!bp.bpidx || slot < 0 || !bp.addr) continue;
          }
          char name[Xml_text_max];
          // Sets multi again from the node finally chosen, which for a later case may have another
          // description than case 1.
          bound_name(name, bp.bpidx, slot, s, &multi);
          const int category = Db_getval(octl_generic_category, slot + 1, 1);
          // The drive bit plays no part here, unlike in pack_type: a category of 34 is "PACK".
          const char* t = (category & Evap_bit) ? "EVAP" : (category & Pack_bit) ? "PACK" : "NULL";
          if (!networked_device(root, bp, slot, multi, s, r, name, t)) return false;
          ++*total;
        }
      }
    }
  }
  return true;
}

// The miscellaneous points of one list as devices.
bool misc_devices(Xml_node* root, int list_pnum, int count_pnum, int kind, const char* type, int* total) {
  const int count = Db_getval(count_pnum);
  const bool digital = kind <= 1;
  for (int i = 1; i <= count && i <= 255; i++) {
    Bdpt bp;
    Xr_ref_point(&bp, list_pnum, i);
    // A point is left out only when node, module and point are all 0. Node 0 with a module or
    // point number is still listed, whereas the rack loops require a node address.
    if (!bp.bpidx || (!bp.addr && !bp.module && !bp.point)) continue;
    char name[Xml_text_max] = "";
    Db_gets(name, digital ? digi_name : anlg_name, BPINDEX, int(bp.bpidx));
    Xml_node* d = device(root);
    if (!d ||
        !Xml_set_attrs(d, 6, "host", 0, Xr_own_unit(), "nodetype", 0, kind, "addr", 2, bp.text, "node", 0, int(bp.addr),
                       "mod", 0, int(bp.module), "point", 0, int(bp.point)) ||
        !Xml_add_children(d, 2, "name", 2, Xr_utf8(name), "type", 2, type))
      return false;
    ++*total;
  }
  return true;
}
}  // namespace

// The request needs no attributes. total goes in last because it is known only after the racks and
// the four miscellaneous lists have been walked.
int read_devices(Xml_node* root, Xml_slots*) {
  if (!Xml_set_attrs(root, 1, "action", 2, "read_devices") || !Xr_add_unit_name(root) ||
      !Xml_add_children(root, 1, "software", 2, this_compile_ver.text))
    return 0;
  int total = 0;
  const int racks = Db_getval(refr_num_of_racks);
  // Rack numbers may have gaps, so the loop counts the racks it finds and not the positions: with
  // 2 racks at positions 1 and 4 it passes over 2 and 3 and stops after 4.
  for (int r = 1, seen = 0; r <= 12 && seen < racks; r++) {
    if (!Db_getval(refr_rack_exists, r)) continue;
    seen++;
    if (!devices_of_rack(root, r, &total)) return 0;
  }
  // The kinds 0 to 3 passed here become the nodetype attribute, the same numbers read_device
  // expects back.
  if (!misc_devices(root, mis_oi, mis_oi_count, 0, "OI", &total) || !misc_devices(root, mis_ro, mis_ro_count, 1, "RO", &total) ||
      !misc_devices(root, mis_si, mis_si_count, 2, "SI", &total) || !misc_devices(root, mis_vo, mis_vo_count, 3, "VO", &total))
    return 0;
  return Xml_add_children(root, 1, "total", 0, total) != nullptr;
}

// ---- read_device_params -------------------------------------------------------------------------------
namespace {
bool parameter_list(Xml_node* root, int slot) {
  const Device_slot& d = dev_slots[slot];
  int count = d.num_parm;
  // Clamped before total is written, so total equals the number of name elements that follow.
  if (count > DEV_PARMS) count = DEV_PARMS;
  if (!Xml_add_children(root, 1, "total", 0, count)) return false;
  Xml_node* params = Xr_add_empty(root, "params");
  if (!params) return false;
  for (int p = 0; p < count; p++) {
    // rw and type are single characters in the description; the second byte terminates them so
    // they can be sent as text.
    char text[Xml_text_max], rw[2] = {char(d.rws[p]), 0}, type[2] = {char(d.vq2type[p]), 0};
    std::snprintf(text, sizeof text, "%s", Dev_parm_text(slot, p));
    Xml_node* n = Xml_add_children(params, 1, "name", 2, Xr_utf8(text));
    if (!n || !Xml_set_attrs(n, 4, "cid", 0, int(d.cid[p]), "vid", 0, int(d.vid[p]), "rw", 2, rw, "type", 2, type))
      return false;
  }
  return true;
}
}  // namespace

int read_device_params(Xml_node* root, Xml_slots* slots) {
  if (!Xr_read_attrs(root, slots, point_slots)) return fail(11);
  if (!Xml_set_attrs(root, 1, "action", 2, "read_device_params")) return 0;
  if (!Xml_slot_set(slots, Kw::node)) return 0;
  const long node = Xml_slot_long(slots, Kw::node);
  // Numbers from 1000 up name a description slot directly, with no node needed: 1005 reads slot 5.
  // The reply then has no address or type.
  if (node >= 1000) {
    const long slot = node - 1000;
    // Must come before dev_slots is indexed, as the slot is taken straight from the request.
    if (slot < 0 || slot >= DEV_SLOTS) return fail(11);
    char name[Xml_text_max], model[Xml_text_max];
    std::snprintf(name, sizeof name, "%.17s", dev_slots[slot].filename);
    std::snprintf(model, sizeof model, "%.16s", dev_slots[slot].model_name);
    return Xml_add_children(root, 3, "filex", 0, int(slot), "filename", 2, Xr_utf8(name), "model", 2, Xr_utf8(model)) &&
           parameter_list(root, int(slot));
  }
  Bdpt bp;
  Xr_request_point(&bp, slots, 16);
  if (bp.bpidx == 0) return fail(14);
  const int slot = Xr_node_slot(bp.bpidx);
  if (slot < 0) return 1;
  const int category = Db_getval(octl_generic_category, slot + 1, 1);
  char name[Xml_text_max] = "";
  int multi = 0;
  const char* type;
  // The order settles mixed categories: evaporator, pack, then drive, so a node with the pack and
  // drive bits is "PACK" here. A category with none of the three fails the action.
  if (category & Evap_bit) {
    type = "EVAP";
    bound_name(name, bp.bpidx, slot, 1, &multi);
  } else if (category & Pack_bit) {
    type = "PACK";
    Db_gets(name, octl_description, BPINDEX, int(bp.bpidx), 1);
  } else if (category & Drive_bit) {
    type = "DRIVE";
    Db_gets(name, octl_description, BPINDEX, int(bp.bpidx), 1);
  } else {
    return 0;
  }
  char file[Xml_text_max], model[Xml_text_max];
  std::snprintf(file, sizeof file, "%.17s", dev_slots[slot].filename);
  std::snprintf(model, sizeof model, "%.16s", dev_slots[slot].model_name);
  return Xml_add_children(root, 8, "name", 2, Xr_utf8(name), "type", 2, type, "filename", 2, Xr_utf8(file), "model", 2,
                          Xr_utf8(model), "host", 0, Xr_own_unit(), "nodetype", 0, 16, "multi", 0, multi, "addr", 2,
                          bp.text) &&
         Xml_add_children(root, 3, "node", 0, int(bp.addr), "mod", 0, int(bp.module), "point", 0, int(bp.point)) &&
         parameter_list(root, slot);
}

int read_device_summary(Xml_node* root, Xml_slots* slots) {
  static const uint16_t own[] = {3, Kw::node, Kw::mod, Kw::point};
  if (!Xr_read_attrs(root, slots, own)) return fail(11);
  if (!Xml_slot_set(slots, Kw::node)) return 0;
  Bdpt bp;
  Xr_request_point(&bp, slots, 16);
  if (bp.bpidx == 0) return fail(14);
  const int slot = Xr_installed_slot(bp.bpidx);
  if (slot < 0) return 1;
  const Device_slot& d = dev_slots[slot];
  int count = d.summ_msr_count;
  if (count > 48) count = 48;
  if (!Xml_add_children(root, 1, "summary_count", 0, count)) return 0;
  for (int k = 0; k < count; k++) {
    // The list holds 1-based parameter numbers: 7 reads index 6, while 0 becomes -1 and is
    // skipped. Skipped entries still count in summary_count, so a client may find fewer
    // summary_list elements than announced.
    const int p = d.summ_msr_list[k] - 1;
    if (p < 0 || p >= DEV_PARMS) continue;
    Xml_node* e = Xr_add_empty(root, "summary_list");
    if (!e) continue;
    if (!Xml_add_children(e, 3, "cid", 0, int(d.cid[p]), "vid", 0, int(d.vid[p]), "name", 2, Dev_parm_text(slot, p)))
      return 0;
  }
  return 1;
}

// ---- Group reads --------------------------------------------------------------------------------------
namespace {
// Walks the first n children of root in document order, answering each with answer(); adds total.
// The count of the named run of children, 0 on a failure (120 or more: error 20).
template <typename F>
int group_walk(Xml_node* root, const char* name, F answer) {
  // Counted and checked before any element is answered, so a group that is too large gets error 20
  // and no partial results.
  const int n = Xml_count_same_name(root, name);
  if (n >= Group_limit) return fail(20);
  int k = 0;
  // The turns are counted without looking at names, so the dev or alm elements have to come first
  // under root; any other element ahead of them would use up one of the n turns.
  for (Xml_node* el = root->child; el && k < n; el = el->ordered, k++)
    if (!answer(el)) return 0;
  if (!Xml_add_children(root, 1, "total", 0, n)) return 0;
  return n;
}

// Slots of one dev element; false when its attributes cannot be copied.
bool element_point(Xml_node* el, Xml_slots* slots) { return Xr_read_attrs(el, slots, element_slots); }

// read_device_value of one element: true to go on, false to fail the action.
bool device_value(Xml_node* el, Xml_slots* slots) {
  // All elements of the walk share one slots object, so this element's attributes are read before
  // anything else looks at it. If that fails the element is left as it is and the walk goes on.
  if (!element_point(el, slots)) return true;
  // A kind other than 16 ends the whole action, while a node without a description below only
  // skips its own element.
  if (Xml_slot_long(slots, Kw::nodetype) != 16) return false;
  Bdpt bp;
  Xr_request_point(&bp, slots, 16);
  const int slot = bp.bpidx ? Xr_node_slot(bp.bpidx) : -1;
  if (slot < 0) return true;
  const int n = bp.bpidx, sect = request_sect(slots);
  const Device_slot& d = dev_slots[slot];
  // val and stat start without a value: the two branches that reach the reply both fill them
  // through node_value, and the third returns first.
  char name[Xml_text_max] = "", val[Xml_text_max], stat[Xml_text_max];
  Db_gets(name, octl_description, BPINDEX, n, 1);
  const int category = Db_getval(octl_generic_category, slot + 1, 1);
  int alarm;
  if (category & Evap_bit) {
    const int g = Db_getval(boot_octl_dim1, BPINDEX, n), c = Db_getval(boot_octl_dim2, BPINDEX, n);
    Xml_circuit_name(name, g, c, sect, (Db_getval(octl_generic_category, slot + 1, 2) & 1) != 0);
    node_value(val, n, slot, d.sp.case_temp[sect - 1], true);
    node_value(stat, n, slot, d.sp.case_status[sect - 1], false);
    alarm = Bdpt_device_status(&bp, 20 + sect, 0);
  } else if (category & Pack_bit) {
    node_value(val, n, slot, Dev_pack_item_parm(slot, 0), true);
    node_value(stat, n, slot, Dev_pack_item_parm(slot, 5), false);
    alarm = Bdpt_device_status(&bp, 21, 0);
  } else {
    // A family with no value to show marks just this element with error 2; the walk continues as
    // long as the mark could be set.
    return Xml_set_element_error(el, 2) != 0;
  }
  return Xml_set_attrs(el, 5, "addr", 2, bp.text, "name", 2, Xr_utf8(name), "val", 2, val, "stat", 2, stat, "alarm", 0,
                       alarm) != 0;
}

// read_device_group of one element.
bool device_group(Xml_node* el, Xml_slots* slots) {
  if (!element_point(el, slots)) return true;
  // A missing node number fails the whole group, unlike an unbound address or unsupported kind,
  // which leaves its element without children.
  if (!Xml_slot_set(slots, Kw::node)) return false;
  const int kind = Xr_byte(slots, Kw::nodetype);
  Bdpt bp;
  Xr_request_point(&bp, slots, kind);
  if (bp.bpidx == 0 || (kind > 3 && kind != 16)) return true;
  if (kind <= 3) {
    Local_view v;
    local_view(&v, bp);
    const int alarm = Bdpt_device_ok(&bp);
    // Only analog points carry inhibit, since local_view sets it from a circuit's monitoring
    // sensor.
    if (kind == 2)
      return Xml_add_children(el, 13, "name", 2, v.name, "type", 2, v.type, "model", 2, v.model, "val", 2, v.val, "stat", 2,
                              v.stat, "alarm", 0, alarm, "host", 0, Xr_own_unit(), "nodetype", 0, 2, "inhibit", 0, v.inhibit,
                              "addr", 2, bp.text, "node", 0, int(bp.addr), "mod", 0, int(bp.module), "point", 0,
                              int(bp.point)) != nullptr;
    return Xml_add_children(el, 12, "host", 0, Xr_own_unit(), "name", 2, v.name, "type", 2, v.type, "model", 2, v.model,
                            "val", 2, v.val, "stat", 2, v.stat, "alarm", 0, alarm, "nodetype", 0, kind, "addr", 2, bp.text,
                            "node", 0, int(bp.addr), "mod", 0, int(bp.module), "point", 0, int(bp.point)) != nullptr;
  }
  Node_view v;
  v.slot = Xr_node_slot(bp.bpidx);
  // node_view writes into v alone, so when it gives up nothing has been added to the element yet.
  if (v.slot < 0 || !node_view(&v, bp, request_sect(slots), true)) return true;
  if (!Xml_add_children(el, 4, "name", 2, v.name, "type", 2, v.type, "filename", 2, v.filename, "model", 2, v.model))
    return false;
  // A drive sends mtr_hz in place of stat; its state text, if it has one, has already been put in
  // valref by node_view.
  if (v.drive ? !Xml_add_children(el, 3, "mtr_hz", 2, v.mtr_hz, "val", 2, v.val, "valref", 2, v.valref)
              : !Xml_add_children(el, 3, "val", 2, v.val, "valref", 2, v.valref, "stat", 2, v.stat))
    return false;
  return Xml_add_children(el, 6, "arg1", 0, v.arg[0], "arg2", 0, v.arg[1], "arg3", 0, v.arg[2], "arg4", 0, v.arg[3], "arg5",
                          0, v.arg[4], "alarm", 0, v.alarm) &&
         Xml_add_children(el, 9, "mainswitch", 0, v.flag[0], "lights", 0, v.flag[1], "night", 0, v.flag[2], "defrost", 0,
                          v.flag[3], "cleaning", 0, v.flag[4], "shutdown", 0, v.flag[5], "host", 0, Xr_own_unit(),
                          "nodetype", 0, 16, "multi", 0, v.multi) &&
         Xml_add_children(el, 4, "addr", 2, bp.text, "node", 0, int(bp.addr), "mod", 0, int(bp.module), "point", 0,
                          int(bp.point));
}
}  // namespace

int read_device_value(Xml_node* root, Xml_slots* slots) {
  return group_walk(root, "dev", [slots](Xml_node* el) { return device_value(el, slots); });
}

int read_device_group(Xml_node* root, Xml_slots* slots) {
  return group_walk(root, "dev", [slots](Xml_node* el) { return device_group(el, slots); });
}

int alarm_detail_group(Xml_node* root, Xml_slots* slots) {
  // The lambda returns true whatever the reply function did, so one alarm that is not found cannot
  // stop the rest of the group.
  return group_walk(root, "alm", [slots](Xml_node* el) {
    Xml_alarm_detail_reply(el, slots);
    Xml_status = 0;  // an element whose alarm is not found just gets no children
    return true;
  });
}

int read_misc(Xml_node* root, Xml_slots* slots) {
  if (!Xr_read_attrs(root, slots, element_slots)) return 0;
  const int kind = Xr_byte(slots, Kw::nodetype);
  Bdpt bp;
  Xr_request_point(&bp, slots, kind);
  // Checked before the kind, so an address without a point gives error 14 for every kind; a point
  // found with a kind above 3 gives an empty success.
  if (bp.bpidx == 0) return fail(14);
  if (kind > 3) return 1;
  const int p = bp.bpidx;
  char name[Xml_text_max] = "", value[Xml_text_max] = "", status[Xml_text_max];
  // The cell functions take the position in the miscellaneous list, which is the first index of
  // the point's binding. Digital kinds read it from the boot_digi table and analog kinds from
  // boot_anlg.
  switch (kind) {
    case 0: Xml_misc_oi_cells(Db_getval(boot_digi_dim1, BPINDEX, p), name, value); break;
    case 1: Xml_misc_ro_cells(Db_getval(boot_digi_dim1, BPINDEX, p), name, value); break;
    case 2: Xml_misc_si_cells(Db_getval(boot_anlg_dim1, BPINDEX, p), name, value); break;
    default: Xml_misc_vo_cells(Db_getval(boot_anlg_dim1, BPINDEX, p), name, value); break;
  }
  online_text(status, kind, p);
  // alarmnum is the alarm total of the point, while alarm is the separate device state that
  // read_device also sends for local points.
  return Xml_add_children(root, 5, "name", 2, name, "status", 2, status, "value", 2, value, "alarmnum", 0,
                          Node_alarm_total(kind, p), "alarm", 0, Bdpt_device_ok(&bp)) != nullptr;
}
