// Device trees and selection lists of web clients: read_hvac, read_lighting, read_others,
// read_schedule and read_generic (object lists), read_points_oi/ro/si/vo (I/O points),
// read_device_type_* (device types offered when a networked device is added) and read_info (the
// information pages). None reads a user code or changes anything.
#include <cstdio>
#include <cstring>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/cmd/XCMD-READ.h"

namespace {
// These bound the loops below whatever the database holds. A stored panel count above its limit is
// cut back to it, and Max_racks bounds the rack number, not the number of racks found.
constexpr int Panel_circuits = 42, Max_racks = 12, Max_cutler_panels = 5, Max_powerlink_panels = 8;

// The six attributes of a decoded point in the order every list gives them.
bool point_attrs(Xml_node* d, const Bdpt& bp) {
  // The number after the element counts the name, type code and value groups that follow, here
  // four. Adding or removing an attribute means changing it too, and each value must fit its code
  // (0 an int, 2 a text).
  return Xml_set_attrs(d, 4, "bpidx", 0, int(bp.bpidx), "node", 0, int(bp.addr), "mod", 0, int(bp.module), "point", 0,
                       int(bp.point)) != 0;
}

// A new device element under root; nullptr when it cannot be added.
Xml_node* add_device(Xml_node* root) { return Xr_add_empty(root, "device"); }

// "value" of an HVAC unit: its temperature text, a blank and the temperature unit's name.
void hvac_value(char* out, int unit) {
  char t[Xml_text_max], u[Xml_text_max];
  // The two precisions cap the result at 150 + 1 + 40 = 191 characters, so a long temperature text
  // cannot push the unit name out.
  Ahu_temp_text(t, unit);
  Temp_units_text(u);
  std::snprintf(out, Xml_text_max, "%.150s %.40s", t, u);
}

// The board point of an HVAC unit by its control method, with the list's node type.
void hvac_point(Bdpt* bp, int unit, int method, int* nodetype) {
  // Each control method keeps its point in a different parameter. Methods without a case of their
  // own fall back to the first zone temperature sensor of the unit, which is why that read takes a
  // second index of 1. bp and nodetype are set on every path.
  switch (method) {
    case 2:
      Xr_ref_point(bp, rtc_addr, unit);
      *nodetype = 2;
      break;
    case 4:
    case 5:
      Xr_ref_point(bp, hvac_ct_addr, unit);
      *nodetype = 12;
      break;
    case 7:
      Xr_ref_point(bp, hvgn_addr, unit);
      *nodetype = 16;
      break;
    default:
      Xr_ref_point(bp, hvac_zone_temp, unit, 1);
      *nodetype = 2;
      break;
  }
}

// The description slot index (0..9) of a networked point's node, -1 none: the filex attribute.
int filex_of(const Bdpt& bp) { return bp.bpidx ? Xr_node_slot(bp.bpidx) : -1; }

// Online test of a lighting element: the node (or module) of its point answers.
int light_online(const Bdpt& bp) { return bp.addr != 0 && Xr_node_status(bp) != 0 ? 1 : 0; }
}  // namespace

// Lists the existing HVAC units in unit order. Any element that cannot be added ends the handler
// with 0, and what was already added to root stays there.
int read_hvac(Xml_node* root, Xml_slots*) {
  if (!Xr_add_unit_name(root)) return 0;
  const int units = Db_getval(hvac_num_of_ahu);
  int listed = 0;
  // hvac_num_of_ahu bounds the unit number here, not the number of units found. With 3 units of
  // which number 2 does not exist, units 1 and 3 go out with ahindex 1 and 3, comboindex 0 and 1,
  // and a total of 2.
  for (int n = 1; n <= units && n <= 25; n++) {
    if (!Db_getval(hvac_ahu_exists, n)) continue;
    const int index = listed++;
    const int method = Db_getval(hvac_cntl_mthd, n);
    Bdpt bp;
    // These defaults stand for units on plain board points, which are reported online without a
    // look at their node. Only method 7 replaces online and alarm, through the node status rule.
    int nodetype = 2, online = 1, alarm = Ahu_point_alarm(n);
    char model[Xml_text_max] = "";
    hvac_point(&bp, n, method, &nodetype);
    if (method == 7) {
      // Slots count from 0 and the database index from 1, hence slot + 1 below. A point without
      // bpidx has no node to look up and takes the same "not cfg" path as a node without a slot.
      const int slot = bp.bpidx ? Xr_node_slot(bp.bpidx) : -1;
      if (slot >= 0) Db_gets(model, octl_generic_device_name, slot + 1);
      else std::snprintf(model, sizeof model, "not cfg");
      Xr_node_rule(bp, alarm, &online, &alarm);
    }
    char value[Xml_text_max], temp[Xml_text_max], off[Xml_text_max], name[Xml_text_max];
    hvac_value(temp, n);
    // An offline unit still shows its temperature text, behind the offline phrase. That text can
    // be 191 characters long and is cut to 150 here to leave room for the phrase.
    if (online) std::snprintf(value, sizeof value, "%s", temp);
    else std::snprintf(value, sizeof value, "%.40s %.150s", Xr_phrase(off, FPH_OffLn), temp);
    Db_gets(name, hvac_unit_name, n);
    Xml_node* d = add_device(root);
    if (!d || !Xml_set_attrs(d, 9, "host", 0, Xr_own_unit(), "alarm", 0, alarm, "online", 0, online, "modelname", 2,
                             Xr_utf8(model), "nodetype", 0, nodetype, "ahindex", 0, n, "addr", 2, bp.text, "combo", 0, 6,
                             "comboindex", 0, index) ||
        !point_attrs(d, bp) || !Xml_set_attrs(d, 1, "value", 2, Xr_utf8(value)) ||
        !Xml_add_children(d, 3, "name", 2, Xr_utf8(name), "type", 2, "HVAC", "stype", 0, 1))
      return 0;
  }
  return Xml_add_children(root, 1, "total", 0, listed) != nullptr;
}

namespace {
// Running numbers of one read_lighting reply. zone, dimmer, circuit and panel each give the
// 0-based comboindex of their own element type, and total counts all elements. Relays and panel
// circuits share circuit, so their comboindex runs on from zone to zone. A first zone with a
// dimmer and two relays gives comboindex 0 for the zone, 0 for the dimmer, 0 and 1 for the relays,
// and a total of 4.
struct Light_counters {
  int zone = 0, dimmer = 0, circuit = 0, panel = 0, total = 0;
};

// One dimmer, relay, panel circuit or panel of the lighting list.
bool light_element(Xml_node* root, const Bdpt& bp, int nodetype, int online, int combo, int comboindex, const char* value,
                   const char* name, int index, const char* type, int stype) {
  Xml_node* d = add_device(root);
  char v[Xml_text_max], n[Xml_text_max];
  // Xr_utf8 converts in place, so it works on these copies and leaves the caller's texts
  // untouched.
  std::snprintf(v, sizeof v, "%s", value);
  std::snprintf(n, sizeof n, "%s", name);
  if (!d || !Xml_set_attrs(d, 7, "host", 0, Xr_own_unit(), "nodetype", 0, nodetype, "alarm", 0, Bdpt_device_ok(&bp),
                           "online", 0, online, "addr", 2, bp.text, "combo", 0, combo, "comboindex", 0, comboindex) ||
      !point_attrs(d, bp))
    return false;
  // A relay carries its zone number and the dimmer its zone as arg1; panels and their circuits not.
  if (nodetype == 3 ? !Xml_set_attrs(d, 3, "indent", 0, 2, "arg1", 0, index, "value", 2, Xr_utf8(v))
                    : !Xml_set_attrs(d, 2, "indent", 0, 2, "value", 2, Xr_utf8(v)))
    return false;
  // An index of 0 means that the element has no zone of its own to report, and the index child is
  // left out. Dimmers and relays pass their zone number, panels and panel circuits pass 0.
  if (index > 0) return Xml_add_children(d, 4, "name", 2, Xr_utf8(n), "index", 0, index, "type", 2, type, "stype", 0, stype);
  return Xml_add_children(d, 3, "name", 2, Xr_utf8(n), "type", 2, type, "stype", 0, stype) != nullptr;
}

// The panel circuits of panels of one family (kind 14 or 7) that belong to zone z.
bool panel_circuits(Xml_node* root, int z, int kind, Light_counters* c) {
  // The kind chooses the whole set of parameters: count, address, zone table and panel limit. It
  // is also sent as the nodetype of each circuit.
  const bool cutler = kind == 14;
  int panels = Db_getval(cutler ? lite_num_of_cutlers : lite_num_of_panels, 1);
  const int max = cutler ? Max_cutler_panels : Max_powerlink_panels;
  if (panels > max) panels = max;
  for (int p = 1; p <= panels; p++) {
    Bdpt bp;
    Xr_ref_point(&bp, cutler ? lite_ch_addr : lite_panel_addr, p);
    int online = light_online(bp);
    // With a nonzero lite_powerlink_type the online state comes from the status entry of the panel
    // number under kind + 1, which is 8, instead of from the node of the point. A panel without an
    // address stays offline either way.
    if (!cutler && Db_getval(lite_powerlink_type, 1) != 0)
      online = bp.addr != 0 && Db_getval(dbsy_node_status, kind + 1, p) != 0 ? 1 : 0;
    for (int k = 1; k <= Panel_circuits; k++) {
      // The zone number sits above the low three bits of the stored value: 43 >> 3 is 5, so that
      // circuit belongs to zone 5. Values 0 to 7 give zone 0 and never match, because zones count
      // from 1.
      if ((Db_getval(cutler ? lite_cutler_zone : lite_powerlink_zone, p, k) >> 3) != z) continue;
      char line[Xml_text_max], name[Xml_text_max] = "", value[Xml_text_max] = "";
      // Only name and value are used. line is the combined text the function also writes, and it
      // needs a buffer even though the reply does not carry it.
      Lighting_line_text(line, kind, z, p, k, online != 0, name, value);
      if (!light_element(root, bp, kind, online, 10, c->circuit++, value, name, 0, "LIGHTING", 10)) return false;
      c->total++;
    }
  }
  return true;
}

// Every panel of one family as a PANEL element.
bool panels(Xml_node* root, int kind, Light_counters* c) {
  // Unlike panel_circuits this takes the panels whatever their zones are, so a panel is listed
  // even when none of its circuits is.
  const bool cutler = kind == 14;
  int count = Db_getval(cutler ? lite_num_of_cutlers : lite_num_of_panels);
  const int max = cutler ? Max_cutler_panels : Max_powerlink_panels;
  if (count > max) count = max;
  for (int p = 1; p <= count; p++) {
    Bdpt bp;
    Xr_ref_point(&bp, cutler ? lite_ch_addr : lite_panel_addr, p);
    char name[Xml_text_max] = "", value[Xml_text_max];
    // A point without bpidx has no name entry to read, so the name goes out empty.
    if (bp.bpidx) Db_gets(name, octl_name, BPINDEX, int(bp.bpidx));
    int online = 1;
    // online tells here only whether the panel has an address; its node status is not read. An
    // address of all zeros shows the "not configured" phrase, any other one shows the address text
    // itself as the value.
    if (bp.addr == 0 && bp.module == 0 && bp.point == 0) {
      Xml_phrase_text(FPH_Not_configured, value, sizeof value);
      online = 0;
    } else {
      std::snprintf(value, sizeof value, "%s", bp.text);
    }
    if (!light_element(root, bp, kind, online, 10, c->panel++, value, name, 0, "PANEL", 11)) return false;
    c->total++;
  }
  return true;
}
}  // namespace

// The reply gives each zone followed by its dimmer and its relays or panel circuits, and after the
// last zone all panels. One Light_counters runs through the whole reply, so the order of the calls
// decides the comboindex values.
int read_lighting(Xml_node* root, Xml_slots*) {
  if (!Xr_add_unit_name(root)) return 0;
  Light_counters c;
  const int zones = Db_getval(lite_num_of_zones);
  for (int z = 1; z <= zones && z <= 25; z++) {
    char line[Xml_text_max], name[Xml_text_max] = "", value[Xml_text_max] = "";
    // Kind 0xFF asks for the line of the zone itself and matches the nodetype 255 sent below. A
    // zone has no board point, so its point attributes are all sent as 0.
    Lighting_line_text(line, 0xFF, z, 1, 1, true, name, value);
    Xml_node* d = add_device(root);
    if (!d || !Xml_set_attrs(d, 13, "host", 0, Xr_own_unit(), "nodetype", 0, 255, "addr", 2, "0", "combo", 0, 7,
                             "comboindex", 0, c.zone++, "bpidx", 0, 0, "node", 0, 0, "mod", 0, 0, "point", 0, 0, "alarm", 0,
                             0, "indent", 0, 0, "arg1", 0, z, "value", 2, Xr_utf8(value)) ||
        !Xml_add_children(d, 4, "name", 2, Xr_utf8(name), "index", 0, z, "type", 2, "ZONE", "stype", 0, 6))
      return 0;
    c.total++;
    if (Db_getval(lite_dimmer_enable, z)) {
      Bdpt bp;
      Xr_ref_point(&bp, lite_dimmer, z);
      const int online = light_online(bp);
      Lighting_line_text(line, 3, z, 1, 1, online != 0, name, value);
      if (!light_element(root, bp, 3, online, 7, c.dimmer++, value, name, z, "ZONEDIMMER", 9)) return 0;
      c.total++;
    }
    // The zone type decides which outputs are searched: type 1 the zone's own relays, type 2 the
    // circuits of kind 14 panels, type 0 those of kind 7. A panel circuit that names a zone of
    // another type is therefore not listed under it.
    switch (Db_getval(lite_zone_type, z)) {
      case 1: {
        int relays = Db_getval(lite_num_of_relays, z);
        // At most 6 relays of a zone are listed, whatever count is stored. Relays have no panel,
        // so the line text is asked for with panel 1 and the relay number as the circuit.
        for (int r = 1; r <= relays && r <= 6; r++) {
          Bdpt bp;
          Xr_ref_point(&bp, lite_zone_relays, z, r);
          const int online = light_online(bp);
          Lighting_line_text(line, 1, z, 1, r, online != 0, name, value);
          if (!light_element(root, bp, 1, online, 7, c.circuit++, value, name, z, "LIGHTING", 10)) return 0;
          c.total++;
        }
        break;
      }
      case 2:
        if (!panel_circuits(root, z, 14, &c)) return 0;
        break;
      case 0:
        if (!panel_circuits(root, z, 7, &c)) return 0;
        break;
      default: break;
    }
  }
  // The panel counter runs on from one family to the next: two panels of kind 14 and three of kind
  // 7 get comboindex 0 to 4.
  if (!panels(root, 14, &c) || !panels(root, 7, &c)) return 0;
  return Xml_add_children(root, 1, "total", 0, c.total) != nullptr;
}

int read_others(Xml_node* root, Xml_slots*) {
  // One counter numbers both groups and ends as the total. With three points of kind 8 and
  // calculated points 1 and 4 in use, the calculated points get comboindex 3 and 4 but arg1 1 and
  // 4, and the total is 5.
  int counter = 0;
  if (!Xr_add_unit_name(root)) return 0;
  // The first byte is the count and the point indexes follow it, so 256 bytes hold the largest
  // count a byte can give, 255.
  uint8_t list[256] = {0};
  Db_getbp(list, 8, nullptr);
  for (int k = 1; k <= list[0]; k++) {
    Bdpt bp;
    Bdpt_decode(&bp, 8, list[k]);
    // Writes the address text into the record; it must come before bp.text is sent as addr below.
    Bdpt_addr_text(&bp);
    char name[Xml_text_max] = "";
    Db_gets(name, octl_name, BPINDEX, int(list[k]));
    Xml_node* d = add_device(root);
    if (!d || !Xml_set_attrs(d, 6, "host", 0, Xr_own_unit(), "nodetype", 0, 8, "alarm", 0, Bdpt_device_ok(&bp), "addr", 2,
                             bp.text, "combo", 0, 11, "comboindex", 0, counter++) ||
        !point_attrs(d, bp) || !Xml_add_children(d, 3, "name", 2, Xr_utf8(name), "type", 2, "KWD", "stype", 0, 14))
      return 0;
  }
  for (int k = 1; k <= CALC_POINTS; k++) {
    // Units of 0 leave a calculated point out of the list. Its number is not reused, so arg1 still
    // names the right point for those that follow.
    if (Db_getval(cal_formula_units, k) == 0) continue;
    char ca[Xml_text_max], name[Xml_text_max];
    std::snprintf(name, sizeof name, "%s-%02d", Xr_phrase(ca, FPH_Ca), k);
    Xml_node* d = add_device(root);
    if (!d || !Xml_set_attrs(d, 5, "host", 0, Xr_own_unit(), "comboindex", 0, counter++, "combo", 0, 14, "nodetype", 0, 255,
                             "arg1", 0, k) ||
        !Xml_add_children(d, 3, "name", 2, name, "type", 2, "CALPT", "stype", 0, 15))
      return 0;
  }
  return Xml_add_children(root, 1, "total", 0, counter) != nullptr;
}

int read_schedule(Xml_node* root, Xml_slots*) {
  if (!Xr_add_unit_name(root)) return 0;
  int count = Db_getval(gsp_count);
  // The total sent at the end is this limited count, so it agrees with the number of devices in
  // the reply.
  if (count > 100) count = 100;
  for (int n = 1; n <= count; n++) {
    char name[Xml_text_max] = "";
    Db_gets(name, gsp_name, n);
    // A schedule without a name gets the schedule phrase and its number, so the client has a text
    // to show in each row.
    if (Is_blank_text(name)) {
      char s[Xml_text_max];
      std::snprintf(name, sizeof name, "%s %d", Xr_phrase(s, FPH_Schedule), n);
    }
    Xml_node* d = add_device(root);
    if (!d || !Xml_set_attrs(d, 4, "host", 0, Xr_own_unit(), "combo", 0, 8, "nodetype", 0, 255, "arg1", 0, n) ||
        !Xml_add_children(d, 3, "name", 2, Xr_utf8(name), "type", 2, "SCHED", "stype", 0, 12))
      return 0;
  }
  return Xml_add_children(root, 1, "total", 0, count) != nullptr;
}

namespace {
// One networked controller of read_generic: the common attributes, the object's own ones and the
// three children.
bool generic_device(Xml_node* root, const Bdpt& bp, int online, int alarm, const char* value, const char* name,
                    int stypeindex, int stype_phrase, int nodetype, int condenser) {
  Xml_node* d = add_device(root);
  char v[Xml_text_max], n[Xml_text_max], s[Xml_text_max];
  // The texts are copied because the conversion to UTF-8 changes them in place and the parameters
  // are const.
  std::snprintf(v, sizeof v, "%s", value);
  std::snprintf(n, sizeof n, "%s", name);
  if (!d) return false;
  const int host = Xr_own_unit(), filex = filex_of(bp);
  int ok;
  // The condenser test must come first: pack controllers also pass stypeindex 1 and would
  // otherwise be sent as case controllers, without the condenser attribute. Callers with no
  // condenser to report pass -1. Apart from that attribute the four branches differ only in the
  // order of the attributes.
  if (condenser >= 0)  // pack controller of a suction group
    ok = Xml_set_attrs(d, 12, "host", 0, host, "filex", 0, filex, "nodetype", 0, nodetype, "addr", 2, bp.text, "bpidx", 0,
                       int(bp.bpidx), "node", 0, int(bp.addr), "alarm", 0, alarm, "online", 0, online, "mod", 0,
                       int(bp.module), "point", 0, int(bp.point), "condenser", 0, condenser, "value", 2, Xr_utf8(v));
  else if (stypeindex == 1)  // case controller
    ok = Xml_set_attrs(d, 11, "host", 0, host, "filex", 0, filex, "nodetype", 0, nodetype, "addr", 2, bp.text, "bpidx", 0,
                       int(bp.bpidx), "alarm", 0, alarm, "online", 0, online, "node", 0, int(bp.addr), "mod", 0,
                       int(bp.module), "point", 0, int(bp.point), "value", 2, Xr_utf8(v));
  else if (stypeindex == 2)  // HVAC unit
    ok = Xml_set_attrs(d, 11, "host", 0, host, "filex", 0, filex, "alarm", 0, alarm, "online", 0, online, "nodetype", 0,
                       nodetype, "addr", 2, bp.text, "bpidx", 0, int(bp.bpidx), "node", 0, int(bp.addr), "mod", 0,
                       int(bp.module), "point", 0, int(bp.point), "value", 2, Xr_utf8(v));
  else  // energy meter
    ok = Xml_set_attrs(d, 11, "host", 0, host, "filex", 0, filex, "nodetype", 0, nodetype, "alarm", 0, alarm, "online", 0,
                       online, "addr", 2, bp.text, "bpidx", 0, int(bp.bpidx), "node", 0, int(bp.addr), "mod", 0,
                       int(bp.module), "point", 0, int(bp.point), "value", 2, Xr_utf8(v));
  return ok &&
         Xml_add_children(d, 3, "name", 2, Xr_utf8(n), "stypeindex", 0, stypeindex, "stype", 2, Xr_phrase(s, stype_phrase));
}

// Adds the networked controllers of one rack: for each suction group first its pack controller, if
// it has one, then the cases of its circuits. total is raised once for each device added.
bool generic_rack(Xml_node* root, int rack, int* total) {
  const int groups = Db_getval(refr_num_of_sctn_grps_per_rack, rack);
  for (int pos = 1; pos <= groups && pos <= 12; pos++) {
    // The position within the rack is translated to the group number that the per-group parameters
    // use. A number outside 1 to 12 is skipped before it can serve as an index.
    const int g = Db_getval(refr_sctn_grp_index, rack, pos);
    if (g < 1 || g > 12) continue;
    if (Db_getval(rfgn_pack, g) != 0) {
      Bdpt bp;
      Xr_ref_point(&bp, rfgn_pack, g);
      int online = 1, alarm = 0;
      // Without a description slot the node status is not consulted, and the pack controller stays
      // at online 1 and alarm 0. The case controllers below go through the rule in every case.
      if (filex_of(bp) >= 0) Xr_node_rule(bp, Bdpt_device_status(&bp, 21, 0), &online, &alarm);
      char value[Xml_text_max], name[Xml_text_max];
      // A group of type 1 gets a single blank instead of a suction pressure and its units.
      if (Db_getval(refr_type_of_rack, g) == 1) {
        std::snprintf(value, sizeof value, " ");
      } else {
        char p[Xml_text_max], u[Xml_text_max];
        std::snprintf(value, sizeof value, "%s %s", Sg_suction_text(p, g), Sg_pressure_units_text(u, g, false));
      }
      Sg_description_text(name, g);
      // The condenser argument is 1 or 0 here, never -1, and so selects the pack controller layout
      // in generic_device.
      if (!generic_device(root, bp, online, alarm, value, name, 1, FPH_Refrigeration, 16,
                          Db_getval(rfcd_cond_style, rack) == 1 ? 1 : 0))
        return false;
      ++*total;
    }
    const int circuits = Db_getval(rfct_num_of_circuits, g);
    for (int c = 1; c <= circuits && c <= 99; c++) {
      if (Db_getval(rfct_type, g, c) != 6) continue;
      const int cases = Get_circuit_num_cases(g - 1, c - 1);  // takes 0-based indexes
      for (int s = 1; s <= cases && s <= 4; s++) {
        Bdpt bp;
        // All cases of a circuit share the controller address stored at index 1. What sets them
        // apart is the status number 20 + s, so case 3 asks for status 23, and the case number
        // given to the temperature and name texts.
        Xr_ref_point(&bp, rfgn_addr, g, c, 1);
        int online = 0, alarm = 0;
        Xr_node_rule(bp, Bdpt_device_status(&bp, 20 + s, 0), &online, &alarm);
        char t[Xml_text_max], u[Xml_text_max], value[Xml_text_max], name[Xml_text_max];
        std::snprintf(value, sizeof value, "%s %s", Circuit_temp_text(t, g, c, s), Temp_units_text(u));
        Circuit_name_text(name, g, c, s, false);
        if (!generic_device(root, bp, online, alarm, value, name, 1, FPH_Refrigeration, 16, -1)) return false;
        ++*total;
      }
    }
  }
  return true;
}
}  // namespace

int read_generic(Xml_node* root, Xml_slots*) {
  char store[Xml_text_max];
  Db_gets(store, syst_store_name);
  if (!Xr_add_unit_name(root) || !Xml_add_children(root, 1, "store_name", 2, Xr_utf8(store))) return 0;
  int total = 0;
  const int racks = Db_getval(refr_num_of_racks);
  // Rack numbers may have gaps, so the loop counts the racks it finds and stops when it has them
  // all. With two racks numbered 1 and 5 it runs through 5 and ends there; Max_racks ends it when
  // fewer exist than the count says.
  for (int r = 1, seen = 0; r <= Max_racks && seen < racks; r++) {
    if (!Db_getval(refr_rack_exists, r)) continue;
    seen++;
    if (!generic_rack(root, r, &total)) return 0;
  }
  const int units = Db_getval(hvac_num_of_ahu);
  for (int n = 1; n <= units && n <= 25; n++) {
    // Only units of control method 7 have a networked controller. read_hvac lists the others too.
    if (!Db_getval(hvac_ahu_exists, n) || Db_getval(hvac_cntl_mthd, n) != 7) continue;
    Bdpt bp;
    Xr_ref_point(&bp, hvgn_addr, n);
    // A unit whose address parameter holds no point is left out here, while read_hvac still lists
    // it as "not cfg".
    if (bp.bpidx == 0) continue;
    int online = 0, alarm = 0;
    Xr_node_rule(bp, Ahu_point_alarm(n), &online, &alarm);
    char value[Xml_text_max], name[Xml_text_max];
    hvac_value(value, n);
    Db_gets(name, hvac_unit_name, n);
    if (!generic_device(root, bp, online, alarm, value, name, 2, FPH_HVAC, 16, -1)) return 0;
    total++;
  }
  const int meters = Db_getval(emon_num_of_meters);
  for (int m = 1; m <= meters && m <= 80; m++) {
    // Other meter types do not belong in this list. The total counts the devices added, not the
    // meters configured.
    if (Db_getval(emon_is_an_emon, m) != 5) continue;
    Bdpt bp;
    Xr_ref_point(&bp, emgn_addr, m);
    if (bp.bpidx == 0) continue;
    int online = 0, alarm = 0;
    Xr_node_rule(bp, Bdpt_device_ok(&bp), &online, &alarm);
    char line[Xml_text_max], name[Xml_text_max] = "", value[Xml_text_max] = "";
    Meter_kw_text(line, m, name, value);
    if (!generic_device(root, bp, online, alarm, value, name, 3, FPH_Meter, 6, -1)) return 0;
    total++;
  }
  return Xml_add_children(root, 1, "total", 0, total) != nullptr;
}

// ---- I/O point lists ------------------------------------------------------------------------------
namespace {
// One row per list action: board-point kind, selection list, type and stype.
struct Point_list_row {
  // The kind does double duty: it selects which points are listed and is sent as the nodetype of
  // each.
  int kind;
  int combo;
  const char* type;
  int stype;
};
// The four read_points handlers pick their row by position, so the order of the rows must stay as
// it is.
constexpr Point_list_row point_lists[4] = {
    {0, 19, "ALL_OI", 22}, {1, 20, "ALL_RO", 23}, {2, 21, "ALL_SI", 24}, {3, 22, "ALL_VO", 25}};

int trees_point_list(Xml_node* root, const Point_list_row& row) {
  if (!Xr_add_unit_name(root)) return 0;
  uint8_t list[256] = {0};
  Db_getbp(list, row.kind, nullptr);
  // Kinds 0 and 1 keep their names and values in the digital parameters, kinds 2 and 3 in the
  // analog ones.
  const bool digital = row.kind <= 1;
  for (int k = 1; k <= list[0]; k++) {
    const int e = list[k];
    Bdpt bp;
    Bdpt_decode(&bp, row.kind, e);
    Bdpt_addr_text(&bp);
    char name[Xml_text_max] = "";
    Db_gets(name, digital ? digi_name : anlg_name, BPINDEX, e);
    Xml_node* d = add_device(root);
    if (!d || !Xml_set_attrs(d, 5, "nodetype", 0, row.kind, "alarm", 0, Bdpt_device_ok(&bp), "addr", 2, bp.text, "combo",
                             0, row.combo, "comboindex", 0, k - 1) ||
        !point_attrs(d, bp))
      return 0;
    // Digital points send their state as a number and kind 2 a formatted value with its unit. Kind
    // 3 falls through both tests and carries no value attribute.
    if (digital) {
      if (!Xml_set_attrs(d, 1, "numberval", 0, int(Db_getval(digi_current_value, BPINDEX, e)))) return 0;
    } else if (row.kind == 2) {
      char value[Xml_text_max], unit[Xml_text_max] = "";
      Anlg_value_text(value, e, unit);
      if (!Xml_set_attrs(d, 2, "value", 2, Xr_utf8(value), "unit", 2, Xr_utf8(unit))) return 0;
    }
    if (!Xml_add_children(d, 3, "name", 2, Xr_utf8(name), "type", 2, row.type, "stype", 0, row.stype)) return 0;
  }
  return Xml_add_children(root, 1, "total", 0, int(list[0])) != nullptr;
}
}  // namespace

int read_points_oi(Xml_node* root, Xml_slots*) { return trees_point_list(root, point_lists[0]); }
int read_points_ro(Xml_node* root, Xml_slots*) { return trees_point_list(root, point_lists[1]); }
int read_points_si(Xml_node* root, Xml_slots*) { return trees_point_list(root, point_lists[2]); }
int read_points_vo(Xml_node* root, Xml_slots*) { return trees_point_list(root, point_lists[3]); }

// ---- Device type lists ----------------------------------------------------------------------------
namespace {
// The limit covers the whole list, because the position it is compared with has already counted
// the fixed entries.
constexpr int Type_list_max = 800;
// One row per action: the fixed entries' phrases (0 ends), the category bit of the device list and
// whether hidden entries are left out.
struct Type_list_row {
  const char* action;
  // The longest row uses seven of the eight places; unused ones are zero and end the list. The
  // reading loop also stops at 8, so a full row would need no end mark.
  uint16_t fixed[8];
  // This is a bit mask, not a number: a device whose category is 9 (8 + 1) is offered in both the
  // evap and the hvac list.
  uint16_t category;
  bool hide;
};
constexpr Type_list_row type_lists[] = {
    {"read_device_type_evap", {FPH_None, FPH_VQ_I_O}, 1, true},
    {"read_device_type_rack", {FPH_VQ_I_O, FPH_No_compressor}, 2, true},
    {"read_device_type_hvac", {FPH_AHU, FPH_RTU, FPH_RTC, FPH_SC4, FPH_CT_65, FPH_CT_1024, FPH_Carrier}, 8, true},
    {"read_device_type_meter", {FPH_Pulse, FPH_WN_Plus}, 16, true},
    {"read_device_type_drive", {FPH_None}, 32, false},
};

bool type_entry(Xml_node* dt, const char* text, int position) {
  char t[Xml_text_max];
  // The joined name and info can be up to twice as long as t, so the text is fitted to the size of
  // t here.
  Fit_format(t, sizeof t, "%s", text);
  Xml_node* ld = Xml_add_children(dt, 1, "ld", 2, Xr_utf8(t));
  return ld && Xml_set_attrs(ld, 1, "datavalue", 0, position);
}
}  // namespace

// The five device type lists share this handler; the action word chooses the list.
int read_device_type_evap(Xml_node* root, Xml_slots*) {
  const char* action = Xml_get_attr(root, "action");
  const Type_list_row* row = nullptr;
  // Each action sent to this handler needs a row with exactly its name. An unknown or absent
  // action leaves row null, and the handler returns 0 before anything is added.
  for (const Type_list_row& r : type_lists)
    if (action && std::strcmp(action, r.action) == 0) row = &r;
  if (!row) return 0;
  if (!Xml_add_children(root, 1, "simple", 2, "1")) return 0;
  Xml_node* dt = Xml_add_children(root, 1, "dt", 2, "");
  if (!dt) return 0;
  // position rises only for entries that are sent, so datavalue has no gaps and is not the device
  // list index. In the evap list the two fixed entries take 0 and 1, and the first device that
  // passes the filters gets 2 even if it is entry 17. A change of filter or order therefore
  // changes what a datavalue refers to.
  int position = 0;
  for (int k = 0; k < 8 && row->fixed[k]; k++) {
    char t[Xml_text_max];
    if (!type_entry(dt, Xr_phrase(t, row->fixed[k]), position++)) return 0;
  }
  int count = Db_getval(octl_generic_devlist_num);
  if (count > DEV_LIST_MAX) count = DEV_LIST_MAX;
  const bool scanned_only = Db_getval(syst_show_scanned_list) != 0;
  for (int e = 1; e <= count && position < Type_list_max; e++) {
    // Index 1 holds the category bits compared with the row; index 2 is a separate set whose
    // lowest bit marks an entry as hidden. Only the drive list, with hide false, still offers such
    // entries.
    if (!(Db_getval(octl_generic_devlist_category, e, 1) & row->category)) continue;
    if (!Db_getval(octl_generic_devlist_show, e)) continue;
    if (row->hide && (Db_getval(octl_generic_devlist_category, e, 2) & 1)) continue;
    if (scanned_only && !Db_getval(octl_generic_devlist_scanned, BPINDEX, e)) continue;
    char name[Xml_text_max] = "", info[Xml_text_max] = "", text[2 * Xml_text_max];
    Db_gets(name, octl_generic_devlist_name, e);
    Db_gets(info, octl_generic_devlist_info, e);
    std::snprintf(text, sizeof text, "%s %s", name, info);
    if (!type_entry(dt, text, position++)) return 0;
  }
  return 1;
}

// ---- Information pages ------------------------------------------------------------------------------
int read_info(Xml_node* root, Xml_slots* slots) {
  static const uint16_t own_slots[] = {1, Kw::info_index};
  if (!Xr_read_attrs(root, slots, own_slots)) return 0;
  // A request without info_index reads as 0 and so gets the hardware page, as does any number
  // other than 1 and 2.
  const long page = Xml_slot_long(slots, Kw::info_index);
  // The rows are static and shared by all calls, each of which fills them anew. This relies on
  // requests being handled one at a time; a second call during the loop below would overwrite the
  // rows being sent.
  static Info_row rows[Info_rows_max];
  int count, title;
  if (page == 1) {
    count = Info_audit_section(rows);
    title = FPH_Audit_Trail;
  } else if (page == 2) {
    count = Info_calculated_points(rows);
    title = FPH_Calculations;
  } else {
    count = Info_hardware_section(rows);
    title = FPH_Information;
  }
  if (count > Info_rows_max - 1) count = Info_rows_max - 1;
  for (int k = 0; k < count; k++) {
    Xml_node* d = Xr_add_empty(root, "device");
    char text[Xml_text_max];
    // The conversion works on a copy, so the test of the first character below still sees the
    // row's original text.
    std::snprintf(text, sizeof text, "%s", rows[k].text);
    Xml_node* name = d ? Xml_add_children(d, 1, "name", 2, Xr_utf8(text)) : nullptr;
    if (!name) return 0;
    // atitle and indent are set on the name child, not on the device element. Only audit rows
    // carry a level.
    if (page == 1 && !Xml_set_attrs(name, 1, "atitle", 0, int(rows[k].level))) return 0;
    // A leading blank marks an indented row. The blank also stays in the text that is sent.
    if (!Xml_set_attrs(name, 1, "indent", 0, rows[k].text[0] == ' ' ? 1 : 0)) return 0;
  }
  char t[Xml_text_max];
  // The title and total follow the devices, and the total is the limited count, so it matches the
  // rows sent.
  return Xml_add_children(root, 2, "title", 2, Xr_phrase(t, title), "total", 0, count) != nullptr;
}
