// The system report's second half: the I/O points, the networked controllers, the scanned devices
// and their parameters, the audit trail and the alarm routing.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "service/REPORT-INT.h"
#include "service/SERVICE.h"
#include "xml/XML.h"

namespace {
// Formats database values as fixed-width text tables and appends them to the caller's report. A
// section usually takes a list of point or node indexes, decodes each index into its address text,
// lets small helpers fill local buffers with the name, type and value, and puts one line per
// entry. Nodes go through a shared path: one helper turns the parameter that names a node into its
// name, type and value, and another writes the heading line and gives the device slot that the
// detail and alarm loops read from. The helpers return the buffer they were given, so a row needs
// a separate buffer for each text it shows.
constexpr int Unknown = 3692, Kinds_ro = 1, Kinds_oi = 0, Kinds_si = 2, Kinds_vo = 3, Kinds_gn = 16;

// True only when all three unit settings have exactly these values; if one differs, analog_text
// converts every value it shows.
bool base_units() {
  return Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 && Db_getval(syst_mmiunits_lite) == 20;
}

// The points of a kind in the order of the point list (a count byte, then the indexes).
int point_list(uint8_t* list, int kind) {
  list[0] = 0;
  // A nonzero result counts as an empty list, so the count byte is cleared again in case the call
  // had already written to it.
  if (Db_getbp(list, kind, nullptr) != 0) list[0] = 0;
  return list[0];
}

// The value of an analog parameter with its unit, and with the manual mark when asked for and the
// point is overridden. The buffer must hold Xml_text_max bytes.
char* analog_text(char* out, int point, int pnum, bool manual_mark) {
  int vtype = 0;
  // This call also fills vtype, which the conversion below needs, so it has to come first. Only
  // the low byte is the index into the unit list.
  const int unit = Db_get_units(&vtype, pnum, BPINDEX, point) & 0xff;
  double v = Db_getfval(pnum, BPINDEX, point);
  if (!base_units()) v = Unit_cnvrt_out_f(v, vtype);
  const char* name = L(LIS_UNITS, unit);
  const bool manual = manual_mark && Db_getval(anlg_override_status, BPINDEX, point) == 2;
  // Unit 6 is shown as a whole number of tenths, cut toward zero: 2.57 gives 25. Other units keep
  // one decimal.
  if (unit == 6) {
    if (manual) std::snprintf(out, Xml_text_max, "%d%s (%s)", int(v * 10), name, P(FPH_Man));
    else std::snprintf(out, Xml_text_max, "%d%s", int(v * 10), name);
  } else {
    if (manual) std::snprintf(out, Xml_text_max, "%0.1f%s (%s)", v, name, P(FPH_Man));
    else std::snprintf(out, Xml_text_max, "%0.1f%s", v, name);
  }
  return out;
}

bool is_calculated(const Bdpt& bp) { return bp.ekind == 22; }

// Serves both uploads and downloads, depending on the pair of parameters passed. A time of 0 gives
// the unknown phrase, a nonzero status gives the date and time, and a zero status with a time set
// gives failed or offline.
char* upload_text(char* out, int node, const Bdpt& bp, int time_pnum, int status_pnum) {
  const int32_t t = Db_getval(time_pnum, BPINDEX, node);
  if (t == 0) return std::strcpy(out, P(Unknown));
  if (Db_getval(status_pnum, BPINDEX, node) != 0) {
    Clock_rec rec{};
    Secs_to_clock(&rec, uint32_t(t));
    return Report_date_time(out, &rec, 15);
  }
  // The status is looked up by address, so a node with address 0 skips the lookup and shows as
  // offline.
  const bool failed = bp.addr != 0 && Db_getval(dbsy_node_status, Kinds_gn + 1, int(bp.addr)) != 0;
  return std::strcpy(out, P(failed ? FPH_Fail : FPH_Offline));
}

// Name, type and value of the object a networked node runs (by the parameter that names it).
void node_object(int node, char* name, char* type, char* value) {
  // The two dimensions are the indexes of the object within its own kind: circuits use both, the
  // other kinds only the first.
  const int pnum = Db_getval(boot_octl_pnum, BPINDEX, node), d1 = Db_getval(boot_octl_dim1, BPINDEX, node),
            d2 = Db_getval(boot_octl_dim2, BPINDEX, node);
  // The value and its unit are both arguments of one snprintf, so each needs its own buffer. The
  // joined text may take twice Xml_text_max, which is the size callers must give for value.
  char a[Xml_text_max], unit[Xml_text_max];
  name[0] = type[0] = value[0] = 0;
  if (pnum == rfgn_addr) {
    Circuit_name_text(name, d1, d2, 1, true);
    Node_model_text(type, NODE_MODEL_CIRCUIT, d1, d2);
    std::snprintf(value, 2 * Xml_text_max, "%s%s", Circuit_temp_text(a, d1, d2, 1), Temp_units_text(unit));
  } else if (pnum == rfgn_pack) {
    Sg_description_text(name, d1);
    Node_model_text(type, NODE_MODEL_RACK, d1, 0);
    std::snprintf(value, 2 * Xml_text_max, "%s%s", Sg_suction_text(a, d1), Sg_pressure_units_text(unit, d1, false));
  } else if (pnum == hvgn_addr) {
    Ahu_name_text(name, d1);
    Node_model_text(type, NODE_MODEL_HVAC, d1, 0);
    std::snprintf(value, 2 * Xml_text_max, "%s%s", Ahu_temp_text(a, d1), Temp_units_text(unit));
  } else {
    // Every parameter not tested above ends here and is treated as a meter. The name and value
    // come from the same call; its line text is not used further.
    char line[Xml_text_max];
    Meter_kw_text(line, d1, name, value);
    Node_model_text(type, NODE_MODEL_METER, d1, 0);
  }
}

// The node's device description index, counted from 1; 0 means none and is also the answer for a
// node number outside 1 to 162.
int node_slot(int node) { return node >= 1 && node <= 162 ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0; }

// The heading line of a node in Device Detail and Alarms, for a node named by a case or pack
// controller's parameter or by `third`, that has a device description: its slot (0..9); -1 (and
// no line) for any other node.
int node_heading(Report& r, int node, int third) {
  const int pnum = Db_getval(boot_octl_pnum, BPINDEX, node), s = node_slot(node);
  if ((pnum != rfgn_addr && pnum != rfgn_pack && pnum != third) || s < 1 || s > 10) return -1;
  Bdpt bp;
  Bdpt_decode(&bp, Kinds_gn, node);
  Bdpt_addr_text(&bp);
  char name[2 * Xml_text_max], type[Xml_text_max], value[2 * Xml_text_max], id[64] = "";
  // Only name and type are printed in the heading, but value must still have its full size because
  // node_object writes it.
  node_object(node, name, type, value);
  Db_gets(id, octl_generic_device_id, s);
  r.put("\r\n%s   %s (%s)  %s:%s\r\n", name, type, id, P(FPH_Addr), bp.text);
  // The description parameters count from 1, while dev_slots and the Dev_ functions count from 0:
  // index 10 becomes slot 9.
  return s - 1;
}
}  // namespace

// Codes 13 and 14 have other meanings for digital inputs, so the two type functions cannot replace
// each other.
const char* Relay_type_text(int value_type) { return value_type == 13 ? P(FPH_N_Open) : value_type == 14 ? P(FPH_N_Closed) : "***"; }

const char* Digital_input_type_text(int value_type) {
  switch (value_type) {
    case 11: return P(FPH_Voltage);
    case 12: return P(FPH_No_Voltage);
    case 13: return P(FPH_Latching);
    case 14: return P(FPH_Closed);
    case 15: return P(FPH_Open);
    default: return "***";
  }
}

void Report_points(Report& r) {
  // Room for the count byte and the 255 indexes it can announce at most.
  uint8_t list[260];
  char name[64], value[2 * Xml_text_max], offset[Xml_text_max];
  struct Section {
    int kind, heading;
  };
  // The order of this table is the order of the sections in the report; the second number is the
  // phrase of the heading.
  constexpr Section sections[4] = {{Kinds_ro, 3041}, {Kinds_oi, 2663}, {Kinds_si, 3238}, {Kinds_vo, 3779}};
  for (const Section& s : sections) {
    const int n = point_list(list, s.kind);
    // A kind without points leaves no trace: no heading, no column titles and no closing blank
    // line.
    if (n == 0) continue;
    r.heading(s.heading);
    // Only sensors have the offset column. The widths here must stay equal to those of the row
    // formats below, which both pad and cut their texts.
    if (s.kind == Kinds_si) r.put("%-16.16s %-10.10s %-7.7s %-10.10s %s\r\n", P(FPH_Name), P(FPH_Type), P(FPH_Address), P(FPH_Offset), P(FPH_Value));
    else r.put("%-16.16s %-10.10s %-7.7s %s\r\n", P(FPH_Name), P(FPH_Type), P(FPH_Address), P(FPH_Value));
    for (int k = 1; k <= n; k++) {
      const int p = list[k];
      Bdpt bp;
      Bdpt_decode(&bp, s.kind, p);
      Bdpt_addr_text(&bp);
      if (s.kind == Kinds_ro || s.kind == Kinds_oi) {
        Db_gets(name, digi_name, BPINDEX, p);
        const int vt = Db_getval(digi_value_type, BPINDEX, p);
        const char* type;
        if (s.kind == Kinds_ro) type = Relay_type_text(vt);
        else if (is_calculated(bp)) type = P(FPH_Calc);
        else type = Digital_input_type_text(vt);
        r.put("%-16.16s %-10.10s %-7.7s %s\r\n", name, type, bp.text, Digital_state_text(value, p));
      } else {
        Db_gets(name, anlg_name, BPINDEX, p);
        char type[Xml_text_max];
        const int vt = Db_getval(anlg_value_type, BPINDEX, p);
        // A calculated sensor has no sensor type to show, so its type column gives the unit in
        // brackets; the row format then cuts it to 10 characters.
        if (s.kind == Kinds_si && is_calculated(bp))
          std::snprintf(type, sizeof type, "%s (%s)", P(FPH_Calc), L(LIS_UNITS, Db_get_units(nullptr, anlg_current_value, BPINDEX, p) & 0xff));
        else
          std::snprintf(type, sizeof type, "%s",
                        L(s.kind == Kinds_si ? LIS_ANALOG_SENSOR : LIS_VARIABLE_OUTPUT_TYPE, vt));
        // The value is formatted before the row because the offset goes through the same function
        // into a second buffer. The offset never carries the manual mark.
        analog_text(value, p, anlg_current_value, true);
        if (s.kind == Kinds_si)
          r.put("%-16.16s %-10.10s %-7.7s %-10.10s %s\r\n", name, type, bp.text, analog_text(offset, p, anlg_calibration, false),
                value);
        else
          r.put("%-16.16s %-10.10s %-7.7s %s\r\n", name, type, bp.text, value);
      }
    }
    r.put(" \r\n");
  }
  // Networked controllers.
  const int n = point_list(list, Kinds_gn);
  if (n == 0) return;
  r.heading(FPH_Controllers);
  r.put("%-16.16s %-10.10s %-7.7s %-12.12s %-15.15s %s\r\n", P(FPH_Name), P(FPH_Type), P(FPH_Address), P(FPH_Value), P(FPH_Upload), P(FPH_Download));
  char type[Xml_text_max], up[Xml_text_max], down[Xml_text_max], nm[2 * Xml_text_max];
  for (int k = 1; k <= n; k++) {
    const int node = list[k];
    Bdpt bp;
    Bdpt_decode(&bp, Kinds_gn, node);
    Bdpt_addr_text(&bp);
    // Fills all three texts before the row; the upload and download texts are made inside the call
    // and therefore need two buffers.
    node_object(node, nm, type, value);
    r.put("%-16.16s %-10.10s %-7.7s %-12.12s %-15.15s %s\r\n", nm, type, bp.text, value,
          upload_text(up, node, bp, octl_upload_time, octl_upload_status), upload_text(down, node, bp, octl_init_time, octl_init_status));
  }
  r.put(" \r\n");
}

void Report_devices(Report& r) {
  r.separator();
  // Scanned devices of subnet 18, by address (equal addresses keep the table's order).
  const int total = Db_getval(ndb_no_nodes, 1);
  // Holds table indexes, not addresses; the loop stops at 255, so the array cannot overflow.
  int order[256], count = 0;
  for (int i = 1; i <= total && i <= 255; i++)
    if (Db_getval(ndb_subnet, i) == 18) order[count++] = i;
  for (int a = 0; a < count; a++)
    for (int b = a + 1; b < count; b++)
      if (Db_getval(ndb_addr, order[b]) < Db_getval(ndb_addr, order[a])) {
        // Selection of the smallest remaining address: move it to place a, keeping the others' order.
        const int v = order[b];
        // Moves places a to b - 1 up by one; the ranges overlap, hence memmove. With addresses 5,
        // 3, 3 the first 3 moves ahead of the 5, then the second 3 does, and the two keep their
        // order because only a smaller address moves.
        std::memmove(order + a + 1, order + a, size_t(b - a) * sizeof order[0]);
        order[a] = v;
      }
  if (count > 0) {
    r.put("%s %s:\r\n", P(FPH_Scanned), P(FPH_Devices));
    r.put("%-4.4s %-8.8s  %-16.16s  %s\r\n", P(FPH_Addr), P(FPH_Device), P(FPH_Model), P(FPH_SW_Version));
    char model[Xml_text_max], version[Xml_text_max], key[64], id[64], name[64], file[64], slot_file[64];
    for (int k = 0; k < count; k++) {
      const int i = order[k], addr = Db_getval(ndb_addr, i);
      Report_param_text(model, ndb_generic_model_id, i);
      Report_param_text(version, ndb_generic_model_version, i);
      Fit_format(key, sizeof key, "%s_%s", model, version);
      // The device's list name: the entry of its model and version (and of its node's description
      // file when the address is a configured node's).
      Bdpt bp;
      Bdpt_from_index(&bp, Kinds_gn, addr);
      // Slot 0 stands for an address without a configured node; the file name is then neither read
      // nor compared, and the model and version alone decide.
      const int s = bp.bpidx ? node_slot(bp.bpidx) : 0;
      if (s >= 1 && s <= 10) Db_gets(slot_file, octl_generic_filename, s);
      // This name stays when no list entry matches.
      std::snprintf(name, sizeof name, "%s", P(FPH_Uncfg));
      const int entries = Db_getval(octl_generic_devlist_num);
      for (int e = 1; e <= entries && e <= 999; e++) {
        Db_gets(id, octl_generic_devlist_id, e);
        // Only the first 13 characters count, so longer texts may differ after that; a shorter
        // text must match in full.
        if (std::strncmp(id, key, 13) != 0) continue;
        if (s >= 1 && s <= 10) {
          Db_gets(file, octl_generic_devlist_filename, e);
          if (std::strcmp(file, slot_file) != 0) continue;
        }
        Db_gets(name, octl_generic_devlist_name, e);
        break;
      }
      char shown[Xml_text_max];
      const size_t vl = std::strlen(version);
      // A point goes after the second character: "0123" is shown as "01.23". A version of one or
      // two characters is shown as it is.
      if (vl > 2) Fit_format(shown, sizeof shown, "%.2s.%s", version, version + 2);
      else std::snprintf(shown, sizeof shown, "%s", version);
      r.put("%3d  %-8.8s  %-16.16s  %s\r\n", addr, model, name, shown);
    }
  }
  // Device detail: the parameters of each networked device by group.
  uint8_t list[260];
  const int n = point_list(list, Kinds_gn);
  if (n == 0) return;
  r.heading(FPH_Device_Detail);
  char value[Xml_text_max], units[Xml_text_max];
  for (int k = 1; k <= n; k++) {
    // Nodes named by emgn_addr are accepted here as the third kind, whereas the alarm section
    // accepts hvgn_addr instead.
    const int node = list[k], slot = node_heading(r, node, emgn_addr);
    if (slot < 0) continue;
    const int groups = Dev_group_total(slot);
    // Groups count from 1, as do the group numbers stored with the parameters; only Dev_group_text
    // wants the number less one. The parameter table is scanned again for each group, which keeps
    // table order inside a group.
    for (int j = 1; j <= groups; j++) {
      if (Dev_group_hidden(slot, j, 1)) continue;
      r.put(" %s:\r\n", Dev_group_text(slot, j - 1));
      const int parms = dev_slots[slot].num_parm < 300 ? dev_slots[slot].num_parm : 300;
      for (int p = 0; p < parms; p++) {
        if (Dev_parm_is_hidden(slot, p) || dev_slots[slot].group[p] != j) continue;
        Dev_parm_value_text_mmi(value, node, slot, p, 0, nullptr, nullptr, nullptr, false, nullptr);
        // The unit is added only when there is a value, so an empty value does not leave a unit
        // standing alone.
        if (value[0]) r.put("    %-30.30s %s%s\r\n", Dev_parm_text(slot, p), value, Dev_parm_units_name(units, slot, p));
        else r.put("    %-30.30s %s\r\n", Dev_parm_text(slot, p), value);
      }
    }
    r.put(" \r\n");
  }
}

void Report_audit(Report& r) {
  r.separator();
  r.heading(FPH_Audit_Trail);
  int e, stop;
  Audit_walk_start(&e, &stop);
  // Back from the start to the stop mark, which is written too: the page begins with it.
  while (e != 0) {
    const int lines = Format_audit_line(e, 0);
    // An entry that yields no lines ends the whole walk, not just this entry.
    if (lines == 0) break;
    // The rows are a shared buffer, so they are written out before the next entry is formatted.
    // Continuation lines are indented two blanks more than the first.
    for (int k = 0; k < lines; k++) r.put(k == 0 ? " %s\r\n" : "   %s\r\n", Audit_view_rows[k]);
    if (e == stop) break;
    e = Audit_prev(e);
  }
}

void Report_alarms(Report& r) {
  r.separator();
  r.heading(FPH_Alarms);
  // The blanks needed to fill a column. It must not go below 0, because printf takes a negative
  // width as left-justified and would still pad: a 23-character label in a 20-wide column would
  // get 3 extra blanks instead of none.
  auto gap = [](const char* s, int width) {
    const int g = width - int(std::strlen(s));
    return g > 0 ? g : 0;
  };
  r.put("\r\n%s%*s%s%*s%s%*s%s%*s%s\r\n", P(FPH_Component), gap(P(FPH_Component), 20), "", P(FPH_Action), gap(P(FPH_Action), 10), "", P(FPH_Del),
        gap(P(FPH_Del), 5), "", P(FPH_Dur), gap(P(FPH_Dur), 5), "", P(FPH_Stop));
  // The digits begin after 20 blanks, under the action title, which is where the column text of
  // each channel row begins.
  r.put("%*s%s\r\n", 20, "", "12345678");
  char label[Xml_text_max], columns[Xml_text_max];
  struct Channel {
    int channel, phrase, arg;
  };
  // Rows appear in table order, not by channel number: 21 comes between 12 and 13. An argument of
  // 0 marks a phrase that is printed without formatting.
  constexpr Channel channels[13] = {{1, FPH_Relay_PCT_c, 'A'}, {2, FPH_Relay_PCT_c, 'B'}, {3, FPH_Relay_PCT_c, 'C'},
                                    {4, FPH_Relay_PCT_c, 'D'}, {5, FPH_Relay_PCT_c, 'E'}, {11, FPH_Front_LED, 0},
                                    {12, FPH_Buzzer, 0},       {21, FPH_Int_relay, 0},    {13, FPH_Phone_PCT_d, 1},
                                    {14, FPH_Phone_PCT_d, 2},  {15, FPH_Phone_PCT_d, 3},  {16, FPH_Network_PCT_d, 1},
                                    {17, FPH_Network_PCT_d, 2}};
  for (const Channel& c : channels) {
    if (c.arg) Format_phrase(label, sizeof label, unsigned(c.phrase), Mmi_display_language, c.arg);
    else std::snprintf(label, sizeof label, "%s", P(c.phrase));
    r.put("%s%*s%s\r\n", label, gap(label, 20), "", Alarm_columns_text(columns, c.channel));
  }
  // The alarms of each networked device at the levels Normal, Severe and Critical.
  uint8_t list[260];
  const int n = point_list(list, Kinds_gn);
  for (int k = 1; k <= n; k++) {
    const int node = list[k], slot = node_heading(r, node, hvgn_addr);
    if (slot < 0) continue;
    r.put("%s%*s%s%*s%s\r\n", P(FPH_Alarm), gap(P(FPH_Alarm), 41), "", P(FPH_Enable), gap(P(FPH_Enable), 10), "", P(FPH_Action));
    const int alarms = dev_slots[slot].num_alarm;
    for (int a = 0; a < alarms && a < 500; a++) {
      // The lookup takes the alarm counted from 1 and the node counted from 0, and gives a row
      // counted from 0, or a negative number when there is none. The database wants node and row
      // both counted from 1, hence row + 1.
      const int row = Find_group_slot(a + 1, node - 1);
      const int level = row >= 0 ? Db_getval(almg_generic_vq2, node, row + 1) : 0;
      // An alarm without a row has level 0 and is skipped here with the other levels outside 2 to
      // 4.
      if (level < 2 || level > 4) continue;
      const char* text = Dev_alarm_text(slot, a);
      const char* level_text = L(LIS_ALARM_LEVEL, level);
      // Uses the widths of the title line above, 41 and 10: a text of 30 characters is followed by
      // 11 blanks.
      r.put("%s%*s%s%*s%d\r\n", text, gap(text, 41), "", level_text, gap(level_text, 10), "",
            row >= 0 ? int(Db_getval(almg_gn_action, node, row + 1)) : 0);
    }
    r.put(" \r\n");
  }
}

// The state of a digital point as text, with the reason when it is overridden. The buffer must
// hold Xml_text_max bytes and is returned, so the call can stand inside a put.
char* Digital_state_text(char* out, int point) {
  const int rco = Db_getval(digi_rco_ro_override_status, BPINDEX, point);
  const int on = Db_getval(digi_current_value, BPINDEX, point);
  const char* t;
  // The order sets the precedence: a remote override hides a manual one, and the plain state shows
  // only without either. With status 6 and a manual override of 2 the text is the remote-on
  // phrase, whatever the current value.
  if (rco == 6) t = P(FPH_Remote_On);
  else if (rco == 7) t = P(FPH_Remote_Off);
  else if (Db_getval(digi_override_status, BPINDEX, point) == 2) t = P(on ? FPH_Manual_On : FPH_Manual_Off);
  else t = L(LIS_OFF_ON, on ? 1 : 0);
  std::snprintf(out, Xml_text_max, "%s", t);
  return out;
}
