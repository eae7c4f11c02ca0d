// Special items of the racks: the rack's name, which lives with the networked pack's node for a
// rack run by a pack, and in the rack's own name text otherwise.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "devices/DEVICES.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"

namespace {
// Gives the context's one-based rack index, or 0 when it is outside 1 to the size of the rack
// dimension. Callers test for 0 before they use the result as a database index.
int rack() {
  int r = Xml_context.rack_index;
  return r >= 1 && r <= Dim_kind[DK_RK].size ? r : 0;
}

// The pack's node point (through the rack's first suction group), 0 when the rack is no pack.
int pack_point(int r) {
  // A rack without the pack flag stops here, so its name comes from the rack's own fields and not
  // from a controller description.
  if (Db_getval(refr_pack_enable, r) == 0) return 0;
  int lsg = Xval_lsg(r, 1);
  if (lsg < 1) return 0;
  int32_t p = Db_getval(rfgn_pack, lsg);
  // Db_last_status describes the latest database read, so it has to be tested before another read
  // is made. The range test then keeps an unassigned or out-of-range point from being used as a
  // board point index.
  return Db_last_status == AOK && p >= 1 && p <= Dim_kind[DK_OCTL].size ? int(p) : 0;
}
}  // namespace

// The condenser's name and status text (kinds 1 and 2 air-cooled, 3 water-cooled; the row's gate
// has checked the kind).
int condenser_gets(int id, char* out) {
  int r = rack();
  if (r == 0) return XV_ACCESS;
  bool water = Xml_context.condenser_kind == 3;
  if (id == XI_COND_NAME_NAME_DISPLAY) {
    char label[DB_REQ_TEXT] = "";
    if (Db_gets(label, refr_racks_id, r) != AOK) return XV_ACCESS;
    char format[Xval_text_size];
    // The phrase goes through a fixed "%s" format, so any percent signs inside it are copied and
    // not interpreted.
    std::snprintf(format, sizeof format, "%s", Get_phrase_in_lang(water ? FPH_Water_Cooled_Cond_PCT_s : FPH_Condenser_PCT_s, Xml_language));
    // The phrase is a format with one text argument; anything else in it is taken literally.
    const char* at = std::strstr(format, "%s");
    // head counts the characters in front of the marker. With the phrase "Condenser %s" and the
    // label "A", the marker is at offset 10, so ten characters, the label and the empty remainder
    // give "Condenser A".
    int head = at ? int(at - format) : 0;
    // The precision of "%.*s" is taken from head, so the cap holds the leading part to 60
    // characters, as the fixed precision does for the trailing part.
    if (head > 60) head = 60;
    // at + 2 skips the two characters of the marker itself. The pieces are at most 60, 63 and 60
    // characters long, which bounds the result whatever the translation holds.
    if (at) std::snprintf(out, Xval_text_size, "%.*s%.63s%.60s", head, format, label, at + 2);
    else std::snprintf(out, Xval_text_size, "%.60s %.63s", format, label);
    return XV_OK;
  }
  // Any id other than the name ends up here, which works because Xval_rack_gets sends just the
  // name and status items to this function.
  int32_t status = Db_getval(rfcd_algo_status, r);
  if (Db_last_status != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(water ? LIS_WCC_STATUS : LIS_CONDENSER_STATUS, status, Xml_language));
  return XV_OK;
}

int Xval_rack_gets2(int id, char* out);
int Xval_owner_puts(int id, const char* text);
int Xval_circuit_gets(int id, char* out);
int Xval_circuit_puts(int id, const char* text);

int Xval_rack_gets(int id, char* out) {
  // Xval_rack_gets is a chain of dispatches: condenser, circuit and controller items leave first,
  // and whatever is not the rack name goes on to Xval_rack_gets2, which answers XV_UNKNOWN for ids
  // it does not handle.
  if (id == XI_COND_NAME_NAME_DISPLAY || id == XI_COND_STATUS_DISPLAY) return condenser_gets(id, out);
  if (id == XI_CIRC_TYPE_DISPLAY) {   // circuit type text; a circuit this controller only watches reads "Monitoring"
    int32_t kind;
    // The type is read even when the text will be "Monitoring", so an item that cannot be read
    // returns its error code and no text.
    int rc = Xval_geti(XI_CIRC_TYPE, &kind);
    if (rc != XV_OK) return rc;
    if (Xml_context.circuit_kind == 0) std::snprintf(out, Xval_text_size, "%s", Get_phrase_in_lang(FPH_Monitoring, Xml_language));
    else std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_CIRCUIT_TYPE, kind, Xml_language));
    return XV_OK;
  }
  if (id == XI_CIRCUIT_NAME_DISPLAY || id == XI_CIRC_USER_DEF || id == XI_CIRC_STATUS_DISPLAY) return Xval_circuit_gets(id, out);
  // The numeric range 541 to 546 is inclusive. Xval_owner_gets sorts these ids by owner and still
  // answers XV_UNKNOWN for one that has no text.
  if (id == XI_RACK_DEVICE_ID || id == XI_RACK_DEVICE_NAME || id == XI_RACK_SOFTWARE_VERSION || id == XI_RACK_XML_TAG_NAME_DISPLAY || (id >= 541 && id <= 546) || id == XI_CASE_DEVICE_ID || id == XI_CASE_DEVICE_NAME || id == XI_CASE_SOFTWARE_VERSION || id == XI_CASE_XML_TAGS_XML_TAG_NAME_NAME_DISPLAY)
    return Xval_owner_gets(id, out);
  if (id != XI_RACK_NAME) return Xval_rack_gets2(id, out);
  int r = rack();
  if (r == 0) return XV_ACCESS;
  char buf[DB_REQ_TEXT] = "";
  // A pack takes its name from the controller's description, whatever rack_kind says. The two
  // branches below apply when pack_point returned 0.
  if (int p = pack_point(r)) {
    if (Db_gets(buf, octl_description, BPINDEX, p, 1) != AOK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", buf);
  } else if (Xml_context.rack_kind == 0) {
    // For rack_kind 0 the shown name is composed: the translated word for a rack, a space and the
    // stored identifier. An identifier of "B" would read as that word followed by " B".
    if (Db_gets(buf, refr_racks_id, r) != AOK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s %s", Get_phrase_in_lang(FPH_Rack, Xml_language), buf);
  } else {
    // Other rack kinds use the text kept in refr_oil_type. An empty text is replaced on output by
    // the phrase for controllers, and nothing is written back.
    if (Db_gets(buf, refr_oil_type, r) != AOK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", buf[0] ? buf : Get_phrase_in_lang(FPH_Controllers, Xml_language));
  }
  return XV_OK;
}

// Writes the rack name in a fixed order: check access, read the old name, compare, store, log. The
// old name has to be read before the store, because the log entry needs both values.
int Xval_rack_puts(int id, const char* text) {
  if (id == XI_CIRC_USER_DEF) return Xval_circuit_puts(id, text);
  if (id == XI_DRIVE_NAME_NAME_DISPLAY) return Xval_owner_puts(id, text);
  if (id != XI_RACK_NAME) return XV_UNKNOWN;
  int r = rack();
  if (r == 0) return XV_ACCESS;
  // For rack_kind 0 the displayed name is built from a phrase and an identifier, so there is no
  // single text that a new name could replace.
  if (Xml_context.rack_kind == 0) return XV_NOT_WRITABLE;
  char old[Xval_text_size];
  int rc = Xval_gets(XI_RACK_NAME, old);
  if (rc != XV_OK) return rc;
  // An unchanged name returns XV_SAME before any write, so it causes neither a database store nor
  // a log entry.
  if (std::strcmp(old, text) == 0) return XV_SAME;
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  // The cut to 15 characters comes after the conversion, so it counts stored characters and not
  // UTF-8 bytes. "Refrigeration Rack 12" is stored as "Refrigeration R", while the log entry below
  // receives the text as it was given.
  stored[15] = '\0';
  int p = pack_point(r);
  // The target must be chosen by the same pack_point test that Xval_rack_gets uses. If the two
  // differed, a written name would not be the one read back.
  rc = p ? Gl_puts(stored, octl_description, BPINDEX, p, 1) : Gl_puts(stored, refr_oil_type, r);
  if (rc != AOK) return XV_DB_FAIL;
  Xval_log_change(FPH_Pack, Get_phrase(FPH_Name), old, text, 0, 0);
  return XV_OK;
}

// ---- Gates of the refrigeration objects ------------------------------------------------------------
namespace {
// Translates the context's rack and suction group into the lsg index that the group, compressor
// and circuit parameters take. Callers treat a result below 1 as no group.
int cur_lsg() { return Xval_lsg(Xml_context.rack_index, Xml_context.suction_index); }
// Does the same for a suction group given by the caller, still on the context's rack.
int lsg_of(int sg) { return Xval_lsg(Xml_context.rack_index, sg); }
// A value of the current circuit (lsg, circuit_index), and whether it could be read.
bool circuit_value(int pnum, int32_t* v) {
  int g = cur_lsg(), c = Xml_context.circuit_index;
  // On this path the output is left untouched, so a caller must test the result or preset its
  // variable, as circuit_or_zero does.
  if (g < 1 || c < 1) return false;
  *v = Db_getval(pnum, g, c);
  return Db_last_status == AOK;
}
// An unreadable value and a stored 0 look the same to the caller. A test for "not 0" therefore
// fails on a read error, while a test for "equals 0" passes; use circuit_value where the
// difference matters.
int32_t circuit_or_zero(int pnum) {
  int32_t v = 0;
  return circuit_value(pnum, &v) ? v : 0;
}
bool rack_ok(int r) { return r >= 1 && r <= Dim_kind[DK_RK].size; }
// The rack counterpart of circuit_or_zero: a bad rack index or a failed read gives 0. Comparisons
// such as "not 3" in the condenser gates below are therefore true for an unreadable value.
int32_t rack_value(int pnum) {
  int r = Xml_context.rack_index;
  if (!rack_ok(r)) return 0;
  int32_t v = Db_getval(pnum, r);
  return Db_last_status == AOK ? v : 0;
}
}  // namespace

bool Xcfg_receiver_enabled(int rack) {
  if (!rack_ok(rack)) return false;
  int32_t v = Db_getval(rfsu_receiver_enabl, rack);
  // A failed read counts as not enabled, which hides the receiver items.
  return Db_last_status == AOK && v != 0;
}

bool Xcfg_receiver_level_shown(int rack) {
  // The enabled test comes first because it also validates the rack index; the level type is read
  // only after that. Type 2 is the one that hides the level.
  return Xcfg_receiver_enabled(rack) && Db_getval(rfsu_mntr_liq_lvl_type, rack) != 2;
}

bool Xcfg_sg_discharge_safety(int rack) {
  if (rack < 0) return false;
  // The group comes from the context although the rack is a parameter, so the answer is for the
  // current suction group.
  int g = Xval_lsg(rack, Xml_context.suction_index);
  if (g < 1) return false;
  // Without two-stage control no group is singled out, and every valid group passes.
  if (Db_getval(refr_two_stage_cntl_enabl, rack) == 0) return true;
  int first = Xval_lsg(rack, 1);
  // Picks the low-side group of a two-stage rack: the first group if it carries the low-side flag,
  // otherwise the second. If the first group has lsg 5 and is flagged, the gate is false for lsg 5
  // and true for the rack's other groups.
  int low = first >= 1 && Db_getval(rfsg_low_side, first) != 0 ? first : Xval_lsg(rack, 2);
  return g != low;
}

bool Xcfg_sg_inverter(int sg) {
  int g = lsg_of(sg);
  // The group's inverter setting is read from compressor 1. Xval_sg_comp_slope looks at the same
  // parameter on each compressor of the group.
  return g >= 1 && Db_getval(rfcp_inv_cntl_type, g, 1) != 0;
}

bool Xcfg_sg_inverter_type_1(int sg) {
  int g = lsg_of(sg);
  // Tests the status, not the setting. inverter_running combines this with Xcfg_sg_inverter, so
  // both must hold before a speed is reported.
  return g >= 1 && Db_getval(rfcp_algo_inv_status, g, 1) == 1;
}

bool Xcfg_sg_float_on(int sg) {
  int g = lsg_of(sg);
  return g >= 1 && Db_getval(rfsg_float_on_type, g) != 0;
}

// True as soon as one compressor of the group has an inverter type other than 0. The deviation,
// slope and step-up items in Xval_rack_geti are refused in that case.
bool Xval_sg_comp_slope(int sg) {
  int g = lsg_of(sg);
  if (g < 1) return false;
  int n = Db_getval(rfcp_num_of_comp, g);
  // The stored compressor count is limited by the compressor dimension, so a larger count cannot
  // index past the parameter. A count of 0 leaves the loop at once and gives false.
  for (int cp = 1; cp <= n && cp <= Dim_kind[DK_CP].size; cp++)
    if (Db_getval(rfcp_inv_cntl_type, g, cp) != 0) return true;
  return false;
}

bool Xcfg_circuit_ctrl() {
  int32_t type;
  if (!circuit_value(rfct_type, &type)) return false;
  // Type 0 circuits keep their control mode in the rfct parameter. Other types are judged by the
  // three rf16 settings read below.
  if (type == 0) return circuit_or_zero(rfct_temp_cntl_enabl) != 0;
  int32_t kind = circuit_or_zero(rf16_type), valve = circuit_or_zero(rf16_valve_type);
  int32_t method = circuit_or_zero(rf16_temp_cntl_mthd);
  // Read by valve type: valve 0 passes with any method, valve 1 passes with method 1 or 2, and
  // valve 2 passes only when kind is 1. For example, kind 0, method 1 and valve 2 fails all three
  // terms. An unreadable valve type counts as 0 and passes.
  return (kind == 1 && valve == 2) || (method == 2 && valve == 1) || (valve != 2 && (method == 1 || valve == 0));
}

// Mode 2 is excluded for all circuit types, including those that Xcfg_circuit_ctrl judged by their
// rf16 settings. control_output relies on this before it looks for a relay.
bool Xcfg_circuit_ctrl_not_2() { return Xcfg_circuit_ctrl() && circuit_or_zero(rfct_temp_cntl_enabl) != 2; }

bool Xcfg_circuit_relay_shown() {
  // Mode 1 is enough by itself; in any other mode the relay is shown when the generate setting is
  // not 0.
  return circuit_or_zero(rfct_temp_cntl_enabl) == 1 || circuit_or_zero(rfct_generate_circuit_relay) != 0;
}

bool Xcfg_circuit_fan_relay() { return circuit_or_zero(rfct_fan_control_enable) != 0; }

bool Xcfg_antisweat_cycle_shown() {
  int32_t v;
  // Only the low byte decides, so a stored 0x0100 counts as 0. Using circuit_value rather than
  // circuit_or_zero matters here, since an unreadable value would otherwise pass as 0.
  return circuit_value(rfct_antisweat_digi_anlg, &v) && (v & 0xff) == 0;
}

bool Xcfg_defrost_term_shown() {
  // The group is checked up front because the branch for kind 5 uses the context's count alone and
  // would not notice a missing group.
  if (cur_lsg() < 1) return false;
  switch (Xml_context.circuit_kind) {
    case 0:
    case -2: {
      int32_t term = circuit_or_zero(rfct_defr_term_type);
      // Both conditions are needed: a defrost type above 0 and a termination type other than 2 and
      // 3. Defrost type 1 with termination type 0 is shown, and with termination type 2 it is not.
      return circuit_or_zero(rfct_defr_type) > 0 && term != 2 && term != 3;
    }
    case 2: return circuit_or_zero(rf16_defr_terminate_type) != 0;
    case 5: return Xml_context.defrost_count > 0;
    default: return false;
  }
}

bool Xcfg_defrost_shown() {
  switch (Xml_context.circuit_kind) {
    case 0:
    case -2: {
      int32_t v;
      return circuit_value(rfct_min_defr_enable, &v) && v != 0;
    }
    // For kind 2 the defrost items and the termination items appear together, so a change to the
    // termination rule for that kind changes this gate as well.
    case 2: return Xcfg_defrost_term_shown();
    case 4:
    case 5: return true;
    default: return false;
  }
}

bool Xcfg_defrost_cycle_shown() {
  int32_t v;
  // Types 0 and 2 have no cycle items. Xval_rack_geti repeats this gate before it reads the
  // statistics of the defrost output.
  return circuit_value(rfct_defr_type, &v) && v != 0 && v != 2;
}

bool Xcfg_emergency_term_shown() {
  int32_t v;
  return circuit_value(rfct_defr_term_type, &v) && v != 3;
}

bool Xcfg_term_input_shown() {
  int g = cur_lsg(), c = Xml_context.circuit_index;
  // The indexes are tested before the read that uses them, and termination type 2 is required
  // before the input is looked up.
  if (g < 1 || c < 1 || Db_getval(rfct_defr_term_type, g, c) != 2) return false;
  int32_t p = Db_getval(rfct_digi_defr_term, g, c, 1);
  // The first termination input must be readable and assigned; a point of 0 means there is nothing
  // to show.
  return Db_last_status == AOK && p != 0;
}

// This and the four gates after it read through circuit_or_zero, so a missing circuit or a failed
// read hides the item.
bool Xcfg_term_input_each_case() { return circuit_or_zero(rfct_term_input_each_case) != 0; }
bool Xcfg_case_monitor_temp() { return circuit_or_zero(rfct_num_of_sensors_per_circ) != 0; }
bool Xcfg_case_monitor_defrost() { return circuit_or_zero(rfct_mon_defr_oi_enab) != 0; }
bool Xcfg_case_monitor_clean() { return circuit_or_zero(rfct_clean_oi_enab) != 0; }
bool Xcfg_case_monitor_digital() { return circuit_or_zero(rfct_digital_oi_enab) != 0; }

bool Xcfg_cond_method_2() { return rack_value(rfcd_cntl_mthd) == 2; }

bool Xcfg_cond_target_shown() {
  int32_t sensor = rack_value(rfcd_cntl_sensor_type);
  // Sensor type 2 hides the target in every case, and type 3 hides it unless condenser_kind is 0.
  // With control method 2 and sensor type 3, kind 0 shows the target and kind 1 does not.
  return Xcfg_cond_method_2() && sensor != 2 && !(Xml_context.condenser_kind != 0 && sensor == 3);
}

bool Xcfg_cond_staged() {
  // Condenser kind 3 has no fan stages here, which agrees with fan_outputs returning 0 for it.
  if (Xml_context.condenser_kind == 3) return false;
  int32_t sensor = rack_value(rfcd_cntl_sensor_type);
  return sensor == 2 || sensor == 3;
}

bool Xcfg_cond_dropleg_shown() {
  if (rack_value(rfcd_cond_style) == 0) return false;
  // Any one of three reasons is enough: sensor type 0, a drop-leg setpoint parameter that is not
  // 0, or an enabled receiver with its control switched on. The receiver gate also covers the rack
  // index.
  return rack_value(rfcd_cntl_sensor_type) == 0 || rack_value(rfcd_mntr_dleg_temp_sp) != 0 ||
         (Xcfg_receiver_enabled(Xml_context.rack_index) && rack_value(rfsu_cntl_enabl) != 0);
}

bool Xcfg_cond_inverter() { return rack_value(rfcd_cond_style) != 3 && rack_value(rfcd_inv_cntl_type) != 0; }
bool Xcfg_cond_inverter_pct() { return rack_value(rfcd_cond_style) != 3 && rack_value(rfcd_inv_status) == 1; }

bool Xcfg_cond_tower_fan() {
  // The tower fan needs condenser style 3 and both settings, whereas the two inverter gates above
  // exclude that style.
  return rack_value(rfcd_cond_style) == 3 && rack_value(rfcd_wcc_ctrl_cooling_tower) != 0 &&
         rack_value(rfcd_wcc_tower_fan_control) != 0;
}

bool Xcfg_cond_split() { return (rack_value(rfcd_air_split_valve_enabl) & 0xff) != 0; }

// The -1 for no staging matches neither of the styles that cond_setpoint asks for, 0 and 2, so the
// setpoints that depend on style are refused. An unreadable fan style comes back from rack_value
// as 0.
int Xval_cond_staging() {
  if (Xml_context.condenser_kind == 3 || Xml_context.rack_index < 1) return -1;
  return rack_value(rfcd_fan_style);
}

// Returns the controller's board point, not its device slot. The slot is looked up as a further
// condition, so a case whose controller has no installed device gives 0.
int Xval_case_device() {
  int g = cur_lsg(), c = Xml_context.circuit_index, k = Xml_context.case_index;
  if (g < 1 || c < 1 || k < 1) return 0;
  int32_t node = Db_getval(rfgn_addr, g, c, k);
  if (Db_last_status != AOK || node < 1 || node > Dim_kind[DK_OCTL].size) return 0;
  int32_t slot = Db_getval(octl_generic_file_idx, BPINDEX, node);
  // Slots are stored one-based while dev_slots is zero-based, hence slot - 1. The range test has
  // to precede the array access.
  if (Db_last_status != AOK || slot < 1 || slot > DEV_SLOTS || !dev_slots[slot - 1].installed) return 0;
  return node;
}

// ---- Networked controllers behind racks, drives and cases, and their user XML tags --------------------
namespace {
// The owner kind of a family id: 0 rack (307..309), 1 drive (547..549), 2 case (520..522), 3 HVAC
// unit (720..722); -1 none.
int owner_kind(int owner) {
  if (owner >= 307 && owner <= 309) return 0;
  if (owner >= 547 && owner <= 549) return 1;
  if (owner >= 520 && owner <= 522) return 2;
  if (owner >= 720 && owner <= 722) return 3;
  return -1;
}
// The owner kind of an identity or tag item: racks 302..310 and 8030, drives 541..550 and 8040,
// HVAC units 715..723 and 8060, energy meters 1016..1019, cases the rest.
int item_owner(int id) {
  // Meters are tested first because no later test recognises them and they would end up as cases.
  // For example, 1017 gives 4, 543 gives 1 and 720 gives 3.
  if (id >= 1016 && id <= 1019) return 4;
  // The upper bound alone decides here, so the function relies on being called just for identity
  // and tag items.
  if (id <= 310 || id == XI_RACK_XML_TAG_RW) return 0;
  if ((id >= 541 && id <= 550) || id == XI_DRIVE_XML_TAGS_XML_TAG) return 1;
  if ((id >= 715 && id <= 723) || id == XI_HVAC_XML_TAG_VALUE_RW) return 3;
  return 2;
}
// The controller point behind the owner at the context's indexes (its index and node address).
bool owner_point(int kind, Bdpt* bp) {
  int r = Xml_context.rack_index, g = cur_lsg();
  // If no branch below applies, because the kind is unknown or an index is missing, rc keeps this
  // value, bp is not filled and the caller is told there is no point.
  int rc = DB;
  // A rack's controller is found through its first suction group, as in pack_point, but without
  // asking for the pack flag.
  if (kind == 0 && rack_ok(r) && Xval_lsg(r, 1) >= 1) rc = Db_get_bdpt(bp, rfgn_pack, Xval_lsg(r, 1));
  else if (kind == 1 && g >= 1 && Xml_context.drive_index >= 1) rc = Db_get_bdpt(bp, rfgn_drive, g, Xml_context.drive_index);
  else if (kind == 2 && g >= 1 && Xml_context.circuit_index >= 1 && Xml_context.case_index >= 1)
    rc = Db_get_bdpt(bp, rfgn_addr, g, Xml_context.circuit_index, Xml_context.case_index);
  else if (kind == 3 && Xml_context.hvac_index >= 1 && Xml_context.hvac_index <= Dim_kind[DK_AH].size)
    rc = Db_get_bdpt(bp, hvgn_addr, Xml_context.hvac_index);
  else if (kind == 4 && Xml_context.energy_meter_index >= 1 && Xml_context.energy_meter_index <= Dim_kind[DK_EM].size)
    rc = Db_get_bdpt(bp, emgn_addr, Xml_context.energy_meter_index);
  // bp is looked at only after a successful lookup, and its index must lie within the octl
  // dimension before callers use it as a board point.
  return rc == AOK && bp->bpidx >= 1 && bp->bpidx <= Dim_kind[DK_OCTL].size;
}
// The installed device slot (0-based) of the owner's controller; -1 when none.
int owner_slot(int kind, Bdpt* bp) {
  // Once this call succeeds bp stays filled, even if the slot checks below fail. Callers that need
  // just the node can use owner_point directly and do without an installed device.
  if (!owner_point(kind, bp)) return -1;
  int32_t slot = Db_getval(octl_generic_file_idx, BPINDEX, int(bp->bpidx));
  if (Db_last_status != AOK || slot < 1 || slot > DEV_SLOTS || !dev_slots[slot - 1].installed) return -1;
  // A tag count above 100 is treated as if there were no device, so none of the tag functions
  // works with that slot.
  if (dev_slots[slot - 1].xmltag_count > 100) return -1;
  return int(slot - 1);
}
// The device parameter row (0-based) a tag names; -1 when the slot has no such tag.
int tag_row(int slot, const char* tag) {
  const Device_slot& d = dev_slots[slot];
  // The loop is limited by both the device's tag count and the size of the tag array. The first
  // matching name decides: rpn is one-based, so 7 gives row 6, and a match with rpn 0 gives -1
  // without a further search.
  for (int i = 0; i < d.xmltag_count && i < DEV_XML; i++)
    if (std::strcmp(d.xml[i].tag, tag) == 0) return d.xml[i].rpn >= 1 ? d.xml[i].rpn - 1 : -1;
  return -1;
}
// Every setting other than 1 is mapped to 0, so the device functions receive just these two
// values.
int unit_system() { return Xml_unit_system == 1 ? 1 : 0; }
bool writable_row(int slot, int row) {
  char a = char(Dev_parm_access(slot, row));
  return a == 'W' || a == 'w';
}
// The tag at xml_tag_index of the owner's device: its entry (0-based), or -1.
int indexed_tag(int kind, int* slot) {
  Bdpt bp;
  *slot = owner_slot(kind, &bp);
  int x = Xml_context.xml_tag_index;
  // The slot is tested first because dev_slots cannot be indexed with -1. The tag index is
  // one-based: with four tags, 1 to 4 are accepted and returned as 0 to 3.
  if (*slot < 0 || x < 1 || x > dev_slots[*slot].xmltag_count) return -1;
  return x - 1;
}
}  // namespace

// Resolves owner, device slot and parameter row in that order, then formats one number. For what,
// 0 is the current value, 1 the lower limit and anything else the upper limit; out must hold
// Xval_text_size characters.
bool Xval_xml_tag_get(const char* tag, int what, char* out, int owner) {
  Bdpt bp;
  int kind = owner_kind(owner);
  int slot = kind < 0 ? -1 : owner_slot(kind, &bp);
  // bp is filled only when a slot was found, so this return also protects the later use of
  // bp.bpidx.
  if (slot < 0 || !tag) return false;
  int row = tag_row(slot, tag);
  if (row < 0) return false;
  int32_t raw;
  if (what == 0) {
    raw = Gn_value(int(bp.bpidx) - 1, row);   // the controller's parameter values, by position
  } else {
    raw = what == 1 ? dev_slots[slot].min[row] : dev_slots[slot].max[row];
  }
  char text[64] = "";
  int width = 0;
  // Limits and current value pass through the same formatting with the same row, so all three
  // appear in the same units and notation.
  Dev_format_value(raw, slot, row, unit_system(), text, &width);
  std::snprintf(out, Xval_text_size, "%s", text);
  Xml_text_to_utf8(out);
  return true;
}

// The integer form of a tag is its unit code, not its value. It depends on the unit system of the
// reply, and Xval_xml_tag_units turns it into a name.
bool Xval_xml_tag_geti(const char* tag, int32_t* out, int owner) {
  Bdpt bp;
  int kind = owner_kind(owner);
  int slot = kind < 0 ? -1 : owner_slot(kind, &bp);
  int row = slot < 0 || !tag ? -1 : tag_row(slot, tag);
  if (row < 0) return false;
  uint8_t unit = 0;
  Dev_parm_unit_class(slot, row, unit_system(), &unit);
  *out = unit;
  return true;
}

bool Xval_xml_tag_units(const char* tag, char* out, int owner) {
  int32_t code;
  if (!Xval_xml_tag_geti(tag, &code, owner)) return false;
  std::snprintf(out, Xval_text_size, "%s", Get_xml_unit_name(code));
  return true;
}

// The return value and out are separate answers: 2 means no such owner, controller or tag, and 0
// with out set to 1 or 0 tells whether the parameter can be written.
int Xval_xml_tag_param(const char* tag, int32_t* out, int owner) {
  Bdpt bp;
  int kind = owner_kind(owner);
  if (kind < 0 || !owner_point(kind, &bp)) return 2;
  int slot = owner_slot(kind, &bp);
  // The controller point exists but has no usable device slot. The result is 0 and out is not
  // touched, so the caller's preset value stands.
  if (slot < 0) return 0;
  int row = tag ? tag_row(slot, tag) : -1;
  if (row < 0) return 2;
  *out = writable_row(slot, row) ? 1 : 0;
  return 0;
}

bool Xval_xml_tag_write(const char* tag, const char* value, int owner) {
  char old[Xval_text_size];
  // This read supplies the old value for the comparison and the log, and it also proves that the
  // owner, the slot and the tag exist.
  if (!Xval_xml_tag_get(tag, 0, old, owner)) return false;
  // Writing the text that is already shown counts as success, before write access is checked and
  // without a log entry.
  if (std::strcmp(old, value) == 0) return true;
  int kind = owner_kind(owner);
  // Indexed by owner kind, so the order must follow owner_kind: rack, drive, case, HVAC unit. kind
  // cannot be -1 here, because the read above would have failed.
  static const int name_items[] = {XI_RACK_NAME, XI_DRIVE_NAME_NAME_DISPLAY, XI_CASE_NAME_NAME_DISPLAY,
                                   XI_HVAC_NAME_NAME_DISPLAY};
  char name[Xval_text_size];
  // The owner's name is fetched before anything is changed, so a name that cannot be read stops
  // the write as well.
  if (Xval_gets(name_items[kind], name) != XV_OK) return false;
  Bdpt bp;
  int slot = owner_slot(kind, &bp);
  int row = slot < 0 ? -1 : tag_row(slot, tag);
  // Only a writable parameter takes a value, and only a whole number text within its limits.
  double number;
  // Xval_parse_float serves only to check that the text is a number. The value that is stored
  // comes from Parse_edf_value, which also takes the parameter row and the unit system.
  if (row < 0 || !writable_row(slot, row) || !Xval_parse_float(value, &number)) return false;
  int32_t raw = Parse_edf_value(value, slot, row, unit_system());
  // The limits are compared in the parameter's raw form, after parsing, because min and max are
  // kept in that form. Both limits are themselves allowed.
  if (raw < dev_slots[slot].min[row] || raw > dev_slots[slot].max[row]) return false;
  Gn_set_value(int(bp.bpidx) - 1, row, raw);
  char object[Xval_text_size];
  // The precisions limit the log text to 90 characters of name, a space and 40 characters of tag,
  // 131 in all.
  std::snprintf(object, sizeof object, "%.90s %.40s", name, tag);
  Xval_log_change(FPH_Generic, object, old, value, 0, 0);
  return true;
}

// Identity and tags of the controller behind a rack (302..310, 8030), a drive (541..550, 8040) and
// a case (515..523, 8050).
int Xval_owner_gets(int id, char* out) {
  int kind = item_owner(id);
  Bdpt bp;
  if (id == XI_DRIVE_NAME_NAME_DISPLAY) {   // the drive's name: its controller's description
    // The name needs just the controller's board point, so it can be read even when no device is
    // installed for that controller.
    if (!owner_point(1, &bp)) return XV_ACCESS;
    char buf[DB_REQ_TEXT] = "";
    if (Db_gets(buf, octl_description, BPINDEX, int(bp.bpidx), 1) != AOK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", buf);
    return XV_OK;
  }
  if (id == XI_RACK_XML_TAG_NAME_DISPLAY || id == XI_DRIVE_XML_TAGS_XML_TAG_NAME_NAME_DISPLAY || id == XI_CASE_XML_TAGS_XML_TAG_NAME_NAME_DISPLAY || id == XI_HVAC_XML_TAG_NAME_NAME_DISPLAY) {
    int slot;
    int x = indexed_tag(kind, &slot);
    // The slot is valid only when indexed_tag gives an entry, so dev_slots must not be touched
    // before this test.
    if (x < 0) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", dev_slots[slot].xml[x].tag);
    return XV_OK;
  }
  int slot = owner_slot(kind, &bp);
  if (slot < 0) return XV_ACCESS;
  // First identity id for each owner kind, in the order item_owner returns them. The offset from
  // it selects the text parameter: 543 belongs to a drive, 543 - 542 is 1, and that selects the
  // device name.
  static const int bases[] = {302, 542, 515, 715, 1016};
  const int base = bases[kind];
  // Offset 2 has no text parameter. Its 0 keeps the positions of the others in step and leads to
  // XV_UNKNOWN below.
  static const int params[] = {octl_generic_device_id, octl_generic_device_name, 0, octl_generic_pvcs_rev};
  int which = id - base;
  if (which < 0 || which > 3 || params[which] == 0) return XV_UNKNOWN;
  char buf[DB_REQ_TEXT] = "";
  // The slot is zero-based in this code and one-based in the database, hence slot + 1.
  if (Db_gets(buf, params[which], slot + 1) != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", buf);
  return XV_OK;
}

int Xval_owner_geti(int id, int32_t* v) {
  int kind = item_owner(id);
  Bdpt bp;
  if (id == XI_RACK_NODE_ADDR || id == XI_DRIVE_NODE_ADDR || id == XI_CASE_NODE_ADDR || id == XI_HVAC_NODE_ADDR || id == XI_METER_NODE_ADDR) {
    // An address of 0 is refused like a missing controller. No installed device is needed for this
    // item.
    if (!owner_point(kind, &bp) || bp.addr == 0) return XV_ACCESS;
    *v = bp.addr;
    return XV_OK;
  }
  if (id == XI_RACK_XML_TAGS_TOTAL || id == XI_DRIVE_XML_TAGS_TOTAL || id == XI_CASE_XML_TAGS_TOTAL || id == XI_HVAC_XML_TAGS_TOTAL) {
    int slot = owner_slot(kind, &bp);
    if (slot < 0) return XV_ACCESS;
    *v = dev_slots[slot].xmltag_count;
    return XV_OK;
  }
  if (id == XI_RACK_XML_TAG_RW || id == XI_DRIVE_XML_TAGS_XML_TAG || id == XI_CASE_XML_TAGS_XML_TAG || id == XI_HVAC_XML_TAG_VALUE_RW) {
    int slot;
    int x = indexed_tag(kind, &slot);
    // The tag must have a parameter behind it. Without the test, an rpn of 0 would give row -1 in
    // the access lookup below.
    if (x < 0 || dev_slots[slot].xml[x].rpn < 1) return XV_ACCESS;
    *v = writable_row(slot, dev_slots[slot].xml[x].rpn - 1) ? 1 : 0;
    return XV_OK;
  }
  return XV_UNKNOWN;
}

// ---- Values of suction groups, compressors and circuits ---------------------------------------------
namespace {
// A pressure, temperature or difference in the reply units (value-type row 17, 18 or 19).
float in_reply_units(float stored, int row) {
  uint32_t raw;
  // The converter takes the float's bit pattern in an integer. A plain cast would change the
  // number instead, turning 35.5 into 35.
  std::memcpy(&raw, &stored, sizeof raw);
  return Convert_by_value_type(raw, row, Xml_unit_system);
}
// Must be called directly with the database read as its argument: the argument is evaluated first,
// so Db_last_status still describes that read. Another read in between would make the check apply
// to the wrong value. Failed, zero and out-of-range points all become 0.
int point_in(int limit, int32_t p) { return Db_last_status == AOK && p >= 1 && p <= limit ? int(p) : 0; }
int rack_digi_point(int pnum, int g, int c) { return point_in(Dim_kind[DK_DIGI].size, Db_getval(pnum, g, c)); }
int rack_circuit_ok() { return cur_lsg() >= 1 && Xml_context.circuit_index >= 1; }
// The digital output that switches the circuit's temperature control (on/off control only).
int control_output() {
  // The output is looked up only for an existing circuit under on/off control, so one result of 0
  // covers no circuit, another control mode and no assigned output.
  if (!rack_circuit_ok() || !Xcfg_circuit_ctrl_not_2()) return 0;
  return rack_digi_point(rfct_temp_cntl, cur_lsg(), Xml_context.circuit_index);
}
// The anti-sweat relay: anti-sweat in use and digitally cycled.
int antisweat_relay(int* rc) {
  int32_t use = 0, type = 0;
  *rc = Xval_geti(XI_CIRC_ANTI_SWEAT_USE, &use);
  if (*rc != XV_OK) return 0;
  // The type item exists for circuit kind 0 only. Other kinds get a refusal, which is taken here
  // as type 0, so that their relay can still be looked up.
  if (Xval_geti(XI_CIRC_ANTI_SWEAT_TYPE, &type) != XV_OK) type = 0;
  *rc = XV_ACCESS;
  // rc already holds XV_ACCESS at this point and turns to XV_OK only once a relay point is found.
  // Callers return rc when the point is 0.
  if (use == 0 || type != 0) return 0;
  int p = rack_digi_point(rfct_antisweat, cur_lsg(), Xml_context.circuit_index);
  if (p) *rc = XV_OK;
  return p;
}
int kind() { return Xml_context.circuit_kind; }
bool inverter_running() {
  return Xcfg_sg_inverter(Xml_context.suction_index) && Xcfg_sg_inverter_type_1(Xml_context.suction_index);
}
// Receiver level: 0 analog, 1 digital monitor.
int receiver_type() { return Db_getval(rfsu_mntr_liq_lvl_type, Xml_context.rack_index); }
// A statistic that cannot be read is reported as 0, so items built on this helper succeed as soon
// as their output point exists.
int32_t stat_of(int pnum, int point) {
  int32_t v = Db_getval(pnum, BPINDEX, point);
  return Db_last_status == AOK ? v : 0;
}
}  // namespace

int Xval_cur_lsg() { return cur_lsg(); }
int32_t Xval_circuit_int(int pnum) { return circuit_or_zero(pnum); }
float Xval_reply_units(float stored, int row) { return in_reply_units(stored, row); }
// Gives access to point_in from outside the unnamed namespace. The same condition holds: the value
// passed must come from the latest database read.
int Xval_point_in(int limit, int32_t p) { return point_in(limit, p); }

int Xval_cond_geti(int id, int32_t* v);
int Xval_cond_getf(int id, float* v);

int Xval_rack_geti(int id, int32_t* v) {
  // Fan-list sizes and the fan stage status are handled with the other condenser items, since they
  // depend on the number of fan outputs.
  if (id == XI_COND_TARGET_STAGE_STATUS || id == XI_RACK_TARGET_STAGES_TOTAL || id == XI_RACK_RUN_TIMES_TOTAL || id == XI_RACK_COND_CYCLES_TOTAL || id == XI_RELAYS_TOTAL || id == XI_RACK_INPUTS_TOTAL) return Xval_cond_geti(id, v);
  if (id == XI_RACK_NODE_ADDR || id == XI_RACK_XML_TAGS_TOTAL || id == XI_CASE_NODE_ADDR || id == XI_CASE_XML_TAGS_TOTAL || id == XI_DRIVE_NODE_ADDR || id == XI_DRIVE_XML_TAGS_TOTAL || id == XI_RACK_XML_TAG_RW || id == XI_DRIVE_XML_TAGS_XML_TAG || id == XI_CASE_XML_TAGS_XML_TAG)
    return Xval_owner_geti(id, v);
  // The group is not validated here because some items do not need it. Each case that uses g has
  // to check it, directly or through rack_circuit_ok or inverter_running.
  int g = cur_lsg();
  switch (id) {
    case XI_RECEIVER_VALUE: {
      int r = Xml_context.rack_index;
      if (!rack_ok(r) || !Xcfg_receiver_level_shown(r)) return XV_ACCESS;
      if (receiver_type() == 0) {
        int p = point_in(Dim_kind[DK_ANLG].size, Db_getval(rfsu_liq_lvl_anlg_inp, r));
        if (!p) return XV_ACCESS;
        // The half added with the sign of the value rounds to the nearest whole number, halves
        // away from zero: 2.5 gives 3 and -2.6 gives -3. The cast alone would drop the fraction.
        float x = Db_getfval(anlg_current_value, BPINDEX, p);
        *v = int32_t(x < 0 ? x - 0.5f : x + 0.5f);
      } else {
        int p = point_in(Dim_kind[DK_DIGI].size, Db_getval(rfsu_liq_lvl_digi_inp, r));
        if (!p) return XV_ACCESS;
        *v = Db_getval(digi_current_value, BPINDEX, p);
      }
      // One test serves both branches, because the value read is the last database access in each
      // of them.
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    }
    case XI_RECEIVER_ENG_UNITS:
      if (!rack_ok(Xml_context.rack_index) || !Xcfg_receiver_level_shown(Xml_context.rack_index)) return XV_ACCESS;
      *v = receiver_type() == 0 ? 5 : 0;
      return XV_OK;
    case XI_SG_DEVIATION_TYPE:
    case XI_SG_LAST_SLOPE_CHANGE_TYPE:
      // The stored zone and slope are shifted so that they can serve as list codes: the zone by 2
      // and the slope by 1. A stored 0 is returned as 2 for the deviation and as 1 for the slope.
      if (g < 1 || Xval_sg_comp_slope(Xml_context.suction_index)) return XV_ACCESS;
      *v = Db_getval(id == XI_SG_DEVIATION_TYPE ? rfsg_nz_zone : rfsg_nz_slope, g) + (id == XI_SG_DEVIATION_TYPE ? 2 : 1);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_SG_STEP_UP_DELAY:
      if (g < 1 || Xval_sg_comp_slope(Xml_context.suction_index)) return XV_ACCESS;
      *v = Db_getval(rfsg_nz_count_up, g);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_COMP_DISCHARGE_SAFETY_USE:
      if (Xml_context.rack_index < 0 || !Xcfg_sg_discharge_safety(Xml_context.rack_index)) return XV_ACCESS;
      *v = Db_getval(rfcp_dsch_psi_sfty_enabl, Xml_context.rack_index);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_COMP_INVERTER_SPEED_VALUE: {
      int cp = Xml_context.compressor_index;
      // inverter_running also guarantees a valid group, because Xcfg_sg_inverter fails without
      // one.
      if (!inverter_running() || cp < 1) return XV_ACCESS;
      // The speed at maximum is the inverter's setting, kept with the first compressor's.
      float rpm = Db_getfval(rfcp_rpm_at_max, g, 1), pct = Db_getfval(rfcp_algo_inv_pct, g, cp);
      float top = Db_getfval(rfcp_sctn_max_speed, g);
      // A maximum of 0 would be a division by zero. Otherwise the speed is the rated speed scaled
      // by percent over maximum: 1750 at 50 with a maximum of 100 gives 875, and a fraction is
      // dropped.
      if (Db_last_status != AOK || top == 0) return XV_ACCESS;
      *v = int32_t(double(rpm) * double(pct) / double(top));
      return XV_OK;
    }
    case XI_COMP_SPEED_ENG_UNITS:
    case XI_COMP_PERCENT_ENG_UNITS:
      if (!inverter_running()) return XV_ACCESS;
      *v = id == XI_COMP_SPEED_ENG_UNITS ? 24 : 5;
      return XV_OK;
    case XI_COMP_INVERTER_STATUS:
      // The complement of the speed items: the status is offered when an inverter is configured
      // but its status is not 1, so a client sees one or the other.
      if (!Xcfg_sg_inverter(Xml_context.suction_index) || inverter_running()) return XV_ACCESS;
      *v = Db_getval(rfcp_algo_inv_status, g, 1);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_COMP_UNLOADER_STATUS: {
      int cp = Xml_context.compressor_index, ul = Xml_context.unloader_index;
      if (g < 1 || cp < 1 || ul < 1) return XV_ACCESS;
      int p = point_in(Dim_kind[DK_DIGI].size, Db_getval(rfcp_unld, g, cp, ul));
      // The relay status is requested only for an assigned point; a point of 0 ends the expression
      // early and gives XV_ACCESS.
      return p && Xval_relay_status(v, nullptr, p) ? XV_OK : XV_ACCESS;
    }
    case XI_CIRC_OFFSET_ENG_UNITS:
      *v = Units_code_for_type(DT_F2DEGFD, Xml_unit_system);
      return XV_OK;
    case XI_CIRC_REFRIGERATION_RUN_TIME_TODAY: case XI_CIRC_REFRIGERATION_RUN_TIME_YESTERDAY: case XI_CIRC_TOTAL_HOURS: case XI_CIRC_REFRIGERATION_CYCLES_TODAY: case XI_CIRC_REFRIGERATION_CYCLES_YESTERDAY: case XI_CIRC_LAST_ON: case XI_CIRC_LAST_OFF: {
      // The table is indexed by id - 415, so its order must follow the seven consecutive item ids.
      // Item 418 takes entry 3, the cycles of today.
      static const int stats[] = {digi_stat_runtime_today, digi_stat_runtime_yesterday, digi_stat_total_runtime,
                                  digi_stat_cyc_today, digi_stat_cyc_yesterday, digi_stat_last_on_time,
                                  digi_stat_last_off_time};
      int p = control_output();
      if (!p) return XV_ACCESS;
      *v = stat_of(stats[id - 415], p);
      return XV_OK;
    }
    case XI_DEFROST_RUN_TIME_TODAY: case XI_DEFROST_RUN_TIME_YESTERDAY: case XI_DEFR_TOTAL_HOURS: case XI_DEFROST_CYCLES_TODAY: case XI_DEFROST_CYCLES_YESTERDAY: case XI_DEFR_LAST_ON: case XI_DEFR_LAST_OFF: {
      // Same arrangement for the defrost output, counted from 461: item 464 takes entry 3, the
      // cycles of today.
      static const int stats[] = {digi_stat_runtime_today, digi_stat_runtime_yesterday, digi_stat_total_runtime,
                                  digi_stat_cyc_today, digi_stat_cyc_yesterday, digi_stat_last_on_time,
                                  digi_stat_last_off_time};
      // Defrost types that fail the cycle gate are given point 0, so they are refused even if an
      // output is assigned.
      int p = rack_circuit_ok() && Xcfg_defrost_cycle_shown() ? rack_digi_point(rfct_defr, g, Xml_context.circuit_index)
                                                              : 0;
      if (!p) return XV_ACCESS;
      *v = stat_of(stats[id - 461], p);
      return XV_OK;
    }
    case XI_DEFR_EMERGENCY_TERMINATION_USE:
      if (!rack_circuit_ok() || !Xcfg_emergency_term_shown()) return XV_ACCESS;
      *v = circuit_or_zero(rfct_defr_man_term_enable);
      return XV_OK;
    case XI_CASES_TOTAL:   // the cases of a circuit
      if (!rack_circuit_ok()) return XV_ACCESS;
      // Each circuit kind keeps its number of cases in its own parameter. Kinds 0 and 1 have no
      // such count and are reported as a single case.
      switch (kind()) {
        case 0: case 1: *v = 1; return XV_OK;
        case 2: *v = circuit_or_zero(rf16_num_of_vqc161s_in_circ); return XV_OK;
        case 5: *v = circuit_or_zero(rfdc_num_of_dc_in_circ); return XV_OK;
        case 6: case -1: *v = circuit_or_zero(rfgn_num_of_gn_in_circ); return XV_OK;
        default: return XV_ACCESS;
      }
    case XI_CIRC_DEFROSTS_PER_DAY:   // defrosts per day
      if (!rack_circuit_ok()) return XV_ACCESS;
      switch (kind()) {
        // For kinds 2 and 4 the stored number applies only while the control or type setting
        // beside it is not 0; otherwise the item reads 0. Kind 5 returns its number directly.
        case 2: *v = circuit_or_zero(rf16_defr_cntl) ? circuit_or_zero(rf16_defr_num_per_day_sp) : 0; return XV_OK;
        case 4: *v = circuit_or_zero(rfdm_defr_type) ? circuit_or_zero(rfdm_num_of_defr) : 0; return XV_OK;
        case 5: *v = circuit_or_zero(rfdm_num_of_defr); return XV_OK;
        default: return XV_ACCESS;
      }
    case XI_DEFROST_TIME:   // a defrost's start time
      // The database indexes are one-based, so a defrost must be selected. A defrost_count of 0
      // refuses the item whatever the index says.
      if (!rack_circuit_ok() || Xml_context.defrost_count < 1 || Xml_context.defrost_index < 1) return XV_ACCESS;
      switch (kind()) {
        case 2: *v = Db_getval(rf16_defr_start_time_sp, g, Xml_context.circuit_index, Xml_context.defrost_index); break;
        // For kind 4 the first start time is read whichever defrost is selected, unlike the
        // branches for kinds 2 and 5.
        case 4: *v = Db_getval(rfct_defr_start_time, g, Xml_context.circuit_index, 1); break;
        case 5: *v = Db_getval(rfdc_start_time, g, Xml_context.circuit_index, Xml_context.defrost_index); break;
        default: return XV_ACCESS;
      }
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_CIRC_ANTI_SWEAT_USE:
      if (!rack_circuit_ok()) return XV_ACCESS;
      switch (kind()) {
        case 0: *v = circuit_or_zero(rfct_antisweat_enable); return XV_OK;
        case 2: *v = circuit_or_zero(rf16_antisw_cntl); return XV_OK;
        // These kinds have no setting that is consulted here, so anti-sweat is reported as in use.
        case 4: case 5: *v = 1; return XV_OK;
        default: return XV_ACCESS;
      }
    case XI_CIRC_ANTI_SWEAT_TYPE:
      if (!rack_circuit_ok() || kind() != 0) return XV_ACCESS;
      *v = circuit_or_zero(rfct_antisweat_digi_anlg);
      return XV_OK;
    case XI_CIRC_ANTI_SWEAT_HIGH_ENG_UNITS: case XI_CIRC_ANTI_SWEAT_LOW_ENG_UNITS:
      *v = Units_code_for_type(DT_F2DEGF, Xml_unit_system);
      return XV_OK;
    case XI_CIRC_ANTI_SWEAT_CYCLE_TIME:
      if (!rack_circuit_ok()) return XV_ACCESS;
      // Circuits of kind 0 have a cycle time only when the low byte of the type is 0. With any
      // other type the later branches do not match either, and the item is refused.
      if (kind() == 0 && (circuit_or_zero(rfct_antisweat_digi_anlg) & 0xff) == 0) *v = circuit_or_zero(rfct_antisweat_cycle);
      else if (kind() == 2) *v = circuit_or_zero(rf16_antisw_cyc_time_sp);
      else if (kind() == 5) *v = circuit_or_zero(rfdc_ash_period);
      else return XV_ACCESS;
      return XV_OK;
    case XI_CIRC_CYCLE_MINIMUM_RUN_PERCENTAGE:
      // The counterpart of the cycle time for kind 0: it requires anti-sweat in use and a type
      // whose low byte is not 0, so the two items are never both available.
      if (!rack_circuit_ok() || kind() != 0 || circuit_or_zero(rfct_antisweat_enable) == 0 ||
          (circuit_or_zero(rfct_antisweat_digi_anlg) & 0xff) == 0)
        return XV_ACCESS;
      *v = circuit_or_zero(rfct_min_antisweat_percent);
      return XV_OK;
    case XI_CIRC_CYCLE_ENG_UNITS:
      if (!rack_circuit_ok()) return XV_ACCESS;
      // The unit follows the same low-byte test as the cycle time and the minimum percentage, so
      // these tests have to be changed together.
      if (kind() == 0) *v = (circuit_or_zero(rfct_antisweat_digi_anlg) & 0xff) == 0 ? 17 : 5;
      else if (kind() == 2) *v = 19;
      else if (kind() == 5) *v = 17;
      else return XV_ACCESS;
      return XV_OK;
    case XI_RELAY_STATUS: {
      int rc;
      int p = antisweat_relay(&rc);
      if (!p) return rc;
      return Xval_relay_status(v, nullptr, p) ? XV_OK : XV_ACCESS;
    }
    case XI_CIRC_MULTI_EVAP:
      // The exact comparison with 1 makes the result 0 or 1, and other stored values or an
      // unreadable one give 0.
      if (kind() != 6 || Xml_context.case_device == 0) return XV_ACCESS;
      *v = circuit_or_zero(rfgn_is_multi_evap) == 1 ? 1 : 0;
      return XV_OK;
    case XI_CIRC_VALVES_TOTAL: case XI_RACK_STAGES_TOTAL: {
      if (!rack_circuit_ok() || kind() != 1) return XV_ACCESS;
      int32_t subc = circuit_or_zero(rfct_subc_index);
      *v = Db_getval(id == XI_CIRC_VALVES_TOTAL ? rfsc_num_of_valves : rfsc_num_of_stages, g, subc);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_rack_getf(int id, float* v) {
  // This range is the same one Xval_cond_getf uses to decide between XV_ACCESS and XV_UNKNOWN.
  if (id >= 557 && id <= 575) return Xval_cond_getf(id, v);
  int g = cur_lsg();
  switch (id) {
    case XI_SG_SUCTION_FLOAT_VALUE:
    case XI_SG_MAX_PRESSURE_FLOAT_VALUE:
      if (g < 1 || !Xcfg_sg_float_on(Xml_context.suction_index)) return XV_ACCESS;
      *v = in_reply_units(Db_getfval(id == XI_SG_SUCTION_FLOAT_VALUE ? rfsg_algo_psi_adj : rfsg_max_psi_variance, g), DT_F2PSI);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_COMP_VALUE_PERCENT:
      if (!inverter_running() || Xml_context.compressor_index < 1) return XV_ACCESS;
      *v = Db_getfval(rfcp_algo_inv_pct, g, Xml_context.compressor_index);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_CIRC_ANTI_SWEAT_HIGH:
    case XI_CIRC_LOW_SETPOINT: {
      bool high = id == XI_CIRC_ANTI_SWEAT_HIGH;
      if (!rack_circuit_ok()) return XV_ACCESS;
      int pnum;
      if (kind() == 0) {
        if (circuit_or_zero(rfct_antisweat_enable) == 0) return XV_ACCESS;
        // A circuit of kind 0 has two pairs of setpoints, and the low byte of the type chooses the
        // pair. With type 0 the high item reads rfct_high_as_setting, and with type 1 it reads the
        // _anlg one.
        bool digital = (circuit_or_zero(rfct_antisweat_digi_anlg) & 0xff) == 0;
        pnum = digital ? (high ? rfct_high_as_setting : rfct_low_as_setting)
                       : (high ? rfct_high_as_setting_anlg : rfct_low_as_setting_anlg);
      } else if (kind() == 2) {
        if (circuit_or_zero(rf16_antisw_cntl) == 0) return XV_ACCESS;
        pnum = high ? rf16_antisw_on_above_temp_sp : rf16_cyc_above_temp_sp;
      } else if (kind() == 5) {
        pnum = high ? rfdc_high_setpoint : rfdc_low_setpoint;
      } else {
        return XV_ACCESS;
      }
      // The branches above only choose the parameter, so reading, status check and unit conversion
      // are the same for all kinds.
      float x = Db_getfval(pnum, g, Xml_context.circuit_index);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = in_reply_units(x, DT_F2DEGF);
      return XV_OK;
    }
    case XI_CIRC2_STAGE_CUTIN:
    case XI_CIRC2_CUTOUT: {   // a subcooler stage's cut-in and cut-out
      if (!rack_circuit_ok() || kind() != 1 || Xml_context.stage_index < 1) return XV_ACCESS;
      int32_t subc = circuit_or_zero(rfct_subc_index);
      // The dictionary keeps one cut-in and one cut-out per subcooler: every stage shows them.
      float x = Db_getfval(id == XI_CIRC2_STAGE_CUTIN ? rfsc_cutin_sp : rfsc_cutout_sp, cur_lsg(), subc);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = in_reply_units(x, DT_F2DEGF);
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_rack_gets2(int id, char* out) {
  switch (id) {
    case XI_RECEIVER_ENG_UNITS_DISPLAY:
    case XI_RECEIVER_ENG_UNITS_LIST_ID: {
      int r = Xml_context.rack_index;
      if (!rack_ok(r)) return XV_ACCESS;
      // The text is emptied before the gate, so a hidden receiver level gives an empty text with
      // XV_OK. The numeric items in Xval_rack_geti answer XV_ACCESS in the same situation.
      out[0] = '\0';
      if (!Xcfg_receiver_level_shown(r)) return XV_OK;
      char name[64];
      if (receiver_type() == 0) {
        std::snprintf(out, Xval_text_size, "%s", id == XI_RECEIVER_ENG_UNITS_DISPLAY ? Get_xml_unit_name(5) : Get_mmi_code_name(name, 4499));
        return XV_OK;
      }
      if (id == XI_RECEIVER_ENG_UNITS_LIST_ID) {
        std::snprintf(out, Xval_text_size, "%s", Get_mmi_code_name(name, 4318));
        return XV_OK;
      }
      int32_t level;
      // The digital level is read through the item itself, so the same gates and point checks
      // apply before the number is turned into a word.
      int rc = Xval_geti(XI_RECEIVER_VALUE, &level);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_RECEIVER_LEVEL, level, Xml_language));
      return XV_OK;
    }
    case XI_SG_STATUS_DISPLAY: {
      int g = cur_lsg();
      if (g < 1) return XV_ACCESS;
      // Extended states 1 and 2 take precedence and have fixed texts that do not depend on the
      // reply language. All other values fall back on the normal status list.
      int32_t ext = Db_getval(rfsg_algo_sctn_status_ext, g);
      if (ext == 1) std::snprintf(out, Xval_text_size, "Hot gas defrost required");
      else if (ext == 2) std::snprintf(out, Xval_text_size, "High side required");
      else std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_SUCTION_STATUS, Db_getval(rfsg_algo_sctn_status, g), Xml_language));
      return XV_OK;
    }
    case XI_COMP_VALUE_SPEED_ENG_UNITS_DISPLAY:
    case XI_COMP_VALUE_PERCENT_ENG_UNITS_DISPLAY:
      if (!inverter_running()) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Get_xml_unit_name(id == XI_COMP_VALUE_SPEED_ENG_UNITS_DISPLAY ? 24 : 5));
      return XV_OK;
    case XI_CIRC_OFFSET_ENG_UNITS_DISPLAY:
      std::snprintf(out, Xval_text_size, "%s", Get_xml_unit_name(Units_code_for_type(DT_F2DEGFD, Xml_unit_system)));
      return XV_OK;
    case XI_CIRC_USE_DISPLAY: {
      if (!rack_circuit_ok() || kind() == 0 || kind() == 1 || kind() == 6) return XV_ACCESS;
      // The comparison yields 0 or 1, which selects the first or second entry of the list whatever
      // non-zero value element_kind has.
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_NO_YES, Xml_context.element_kind != 0, Xml_language));
      return XV_OK;
    }
    case XI_RACK_TYPE_DISPLAY: {
      int32_t t;
      // Reading through the item applies its rule that only circuits of kind 0 have a type, and a
      // refusal is passed on unchanged.
      int rc = Xval_geti(XI_CIRC_ANTI_SWEAT_TYPE, &t);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_ANTISWEAT_TYPE, t, Xml_language));
      return XV_OK;
    }
    case XI_CIRC_ANTI_SWEAT_HIGH_ENG_UNITS_DISPLAY: case XI_CIRC_ANTI_SWEAT_LOW_ENG_UNITS_DISPLAY:
      std::snprintf(out, Xval_text_size, "%s", Get_xml_unit_name(Units_code_for_type(DT_F2DEGF, Xml_unit_system)));
      return XV_OK;
    case XI_CIRC_ANTI_SWEAT_RELAY_NAME: {
      int rc;
      int p = antisweat_relay(&rc);
      if (!p) return rc;
      char buf[DB_REQ_TEXT] = "";
      if (Db_gets(buf, digi_name, BPINDEX, p) != AOK) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", buf);
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

// ---- Circuit name, user name and status ---------------------------------------------------------------
namespace {
// The networked controller (board point of the octl class) a circuit's first case names.
int circuit_node(int pnum) {
  int g = cur_lsg(), c = Xml_context.circuit_index;
  if (g < 1 || c < 1) return 0;
  return point_in(Dim_kind[DK_OCTL].size, Db_getval(pnum, g, c, 1));
}
bool user_named() {
  // Compares the phrase behind the stored name number, so the code does not depend on the position
  // of the user-defined entry in the list.
  return Get_list_phrase_id(LIS_CASE_FIXTURE_NAME, circuit_or_zero(rfct_fixture_name_num)) == FPH_User_Def_;
}
int node_description(int node, char* out) {
  char buf[DB_REQ_TEXT] = "";
  if (Db_gets(buf, octl_description, BPINDEX, node, 1) != AOK) return XV_ACCESS;
  // An empty description falls back on the controller's point name, so a node without a
  // description can still be identified.
  if (!buf[0] && Db_gets(buf, octl_name, BPINDEX, node) != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", buf);
  return XV_OK;
}
// The circuit's label: its name part, the rack's identifier, the group's letter and its number.
int circuit_label(char* out) {
  int g = cur_lsg(), c = Xml_context.circuit_index;
  char part[Xval_text_size] = "", rack_id[DB_REQ_TEXT] = "";
  if (kind() == 1) {
    std::snprintf(part, sizeof part, "%s", Get_phrase_in_lang(FPH_Subcooler, Xml_language));
  } else if (user_named()) {
    char buf[DB_REQ_TEXT] = "";
    Db_gets(buf, rfct_edited_name, g, c);
    std::snprintf(part, sizeof part, "%s", buf);
  } else {
    std::snprintf(part, sizeof part, "%s",
                  Get_list_phrase_in_lang(LIS_CASE_FIXTURE_NAME, circuit_or_zero(rfct_fixture_name_num), Xml_language));
  }
  Db_gets(rack_id, refr_racks_id, Xml_context.rack_index);
  const char* letter = Get_list_phrase_in_lang(LIS_SUCTION_ID, Db_getval(rfsg_sctn_grps_id, g), Xml_language);
  // A subcooler is numbered by its subcooler index, not by its position among the circuits of the
  // group.
  int number = Db_getval(rfct_type, g, c) == 1 ? circuit_or_zero(rfct_subc_index) : c;
  // The rack identifier, letter and number are joined without spaces: "Dairy", rack "1", letter
  // "A" and number 3 give "Dairy 1A3". The precisions limit the three text pieces to 60, 16 and 8
  // characters.
  std::snprintf(out, Xval_text_size, "%.60s %.16s%.8s%d", part, rack_id, letter, number);
  return XV_OK;
}
// The first assigned monitor input of a circuit (analog case temperature, then the digital
// defrost, clean and digital monitors).
int monitor_name(char* out) {
  int g = cur_lsg(), c = Xml_context.circuit_index;
  char buf[DB_REQ_TEXT] = "";
  int p = point_in(Dim_kind[DK_ANLG].size, Db_getval(rfct_case_temp, g, c, 1));
  if (p && Db_gets(buf, anlg_name, BPINDEX, p) == AOK) {
    std::snprintf(out, Xval_text_size, "%s", buf);
    return XV_OK;
  }
  // The order of this list is the order of preference. An input that is unassigned, or whose name
  // cannot be read, is passed over and the next one is tried.
  for (int pnum : {int(rfct_mon_defr_oi), int(rfct_clean_oi), int(rfct_mon_digi_oi)}) {
    const Parm_def* d = Db_parm_def(pnum);
    // Some of these parameters have an extra index for the input and some do not, so the number of
    // dimensions decides between reading entry 1 and reading the circuit's single value.
    int32_t v = d && d->ndims >= 3 ? Db_getval(pnum, g, c, 1) : Db_getval(pnum, g, c);
    p = point_in(Dim_kind[DK_DIGI].size, v);
    if (p && Db_gets(buf, digi_name, BPINDEX, p) == AOK) {
      std::snprintf(out, Xval_text_size, "%s", buf);
      return XV_OK;
    }
  }
  return XV_ACCESS;
}
}  // namespace

int Xval_circuit_gets(int id, char* out) {
  if (!rack_circuit_ok()) return XV_ACCESS;
  switch (id) {
    case XI_CIRCUIT_NAME_DISPLAY:
      // Circuits of kind 0 on a rack of kind 2 are named after their first monitored input. The
      // label with rack and letter is not used for them.
      if (kind() == 0 && Xml_context.rack_kind == 2) return monitor_name(out);
      if (kind() == 6 || kind() == -1) {
        int node = circuit_node(rfgn_addr);
        return node ? node_description(node, out) : XV_ACCESS;
      }
      return circuit_label(out);
    case XI_CIRC_USER_DEF: {
      if (kind() == 1) return XV_ACCESS;
      if (kind() == 6) {
        int node = circuit_node(rfgn_addr);
        return node ? node_description(node, out) : XV_ACCESS;
      }
      // The user name can be read only while the circuit is set to a user-defined name.
      // Xval_circuit_puts reads this item first, so the same rule decides whether it can be
      // written.
      if (!user_named()) return XV_ACCESS;
      char buf[DB_REQ_TEXT] = "";
      if (Db_gets(buf, rfct_edited_name, cur_lsg(), Xml_context.circuit_index) != AOK) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", buf);
      return XV_OK;
    }
    case XI_CIRC_STATUS_DISPLAY:
      switch (kind()) {
        case 1: {
          int subc = circuit_or_zero(rfct_subc_index);
          int p = point_in(Dim_kind[DK_DIGI].size, Db_getval(rfsc_outp, cur_lsg(), subc));
          if (!p) return XV_ACCESS;
          bool on = Db_getval(digi_current_value, BPINDEX, p) != 0;
          bool manual = Db_getval(digi_override_status, BPINDEX, p) != 0;
          // Combines the output state and the override into one list code: overridden gives 5 when
          // on and 6 when off, otherwise 0 when on and 1 when off.
          int code = manual ? (on ? 5 : 6) : (on ? 0 : 1);
          std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_CIRCUIT_CONTROL_STATES, code, Xml_language));
          return XV_OK;
        }
        case 2:
        case 5:
        case 6: return Xval_net_status_text(1, out, XI_CIRC_STATUS_DISPLAY);
        default: return XV_ACCESS;
      }
    default: return XV_UNKNOWN;
  }
}

int Xval_circuit_puts(int id, const char* text) {
  if (id != XI_CIRC_USER_DEF) return XV_UNKNOWN;
  char old[Xval_text_size];
  // Reading the old text also applies the access rules of Xval_circuit_gets, so a circuit without
  // a user name is refused before anything is written.
  int rc = Xval_gets(XI_CIRC_USER_DEF, old);
  if (rc != XV_OK) return rc;
  // For kind 6 the text shown is the controller's description, which can be read through this item
  // but not written.
  if (kind() == 6) return XV_ACCESS;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  const Parm_def* d = Db_parm_def(rfct_edited_name);
  // The text is cut to fit the field with its terminating zero: an element size of 16 leaves 15
  // characters. The length test also avoids writing into the part of the buffer behind a shorter
  // text.
  if (d && int(std::strlen(stored)) >= d->elem_size) stored[d->elem_size - 1] = '\0';
  if (Gl_puts(stored, rfct_edited_name, cur_lsg(), Xml_context.circuit_index) != AOK) return XV_DB_FAIL;
  char name[Xval_text_size] = "";
  // The circuit name is fetched after the store, so the log entry names the circuit as it is
  // called from now on. A failure leaves the preset empty name.
  Xval_gets(XI_CIRCUIT_NAME_DISPLAY, name);
  Xval_log_change(FPH_Name, name, old, text, 0, 0);
  return XV_OK;
}

// ---- Condenser target and fan stages ----------------------------------------------------------------
namespace {
// The parameter and its fan index of a condenser setpoint item; false when the item has none for
// the current rack and stage.
bool cond_setpoint(int id, int* pnum, int* fan) {
  int r = Xml_context.rack_index;
  if (!rack_ok(r)) return false;
  // Sensor type 0 has its own set of stage setpoints, so this flag selects between the _dleg
  // parameters and the plain ones.
  bool dleg = Db_getval(rfcd_cntl_sensor_type, r) == 0;
  *fan = 0;
  switch (id) {
    case XI_COND_TARGET_SETPOINT: *pnum = rfcd_target_dsch_psi_sp; return true;
    // pnum is filled even when the result is false, so callers have to go by the return value
    // alone.
    case XI_RACK_TARGET_OVERRIDE_DEADBAND_SETPOINT: *pnum = rfcd_wcc_ovrd_temp_deadb; return Xml_context.condenser_kind == 3;
    case XI_RACK_TARGET_STAGE_CUTIN_SETPOINT:
    case XI_RACK_TARGET_STAGE_CUTOUT_SETPOINT:
      if (Xml_context.stage_index < 1) return false;
      *pnum = id == XI_RACK_TARGET_STAGE_CUTIN_SETPOINT ? (dleg ? rfcd_fan_ci_sp_dleg : rfcd_fan_ci_sp) : (dleg ? rfcd_fan_co_sp_dleg : rfcd_fan_co_sp);
      *fan = Xml_context.stage_index;
      return true;
    case XI_RACK_TARGET_LOW_CUTIN_SETPOINT: case XI_RACK_TARGET_LOW_CUTOUT_SETPOINT: case XI_RACK_TARGET_HIGH_CUTIN_SETPOINT: case XI_RACK_TARGET_HIGH_CUTOUT_SETPOINT:
      // These four items apply to fan style 2 only, and the parameter and fan come from the id:
      // odd means cut-in, even means cut-out, and below 571 means fan 1. So 569 is the cut-in of
      // fan 1 and 572 the cut-out of fan 2.
      if (Xval_cond_staging() != 2) return false;
      *pnum = id % 2 ? rfcd_fan_ci_sp : rfcd_fan_co_sp;
      *fan = id < 571 ? 1 : 2;
      return true;
    case XI_RACK_TARGET_CUTIN_SETPOINT: case XI_RACK_TARGET_CUTOUT_SETPOINT:
      // Fan style 0 has one pair of setpoints for all fans, kept at fan index 1.
      if (Xval_cond_staging() != 0) return false;
      *pnum = id == XI_RACK_TARGET_CUTIN_SETPOINT ? rfcd_fan_ci_sp : rfcd_fan_co_sp;
      *fan = 1;
      return true;
    default: return false;
  }
}
int value_type_of(int pnum) {
  const Parm_def* d = Db_parm_def(pnum);
  // A parameter without a definition is treated as a plain float type.
  return d ? d->value_type : int(DT_FLOAT2);
}
// The number of fan outputs: the fans, halved when they run in pairs; none for a water-cooled one.
int fan_outputs() {
  int r = Xml_context.rack_index;
  if (!rack_ok(r) || Xml_context.condenser_kind == 3) return 0;
  int n = Db_getval(rfcd_num_of_fans, r);
  // Integer division drops an odd fan: 7 fans running in pairs give 3 outputs, and unpaired they
  // give 7.
  return Db_getval(rfcd_air_paired_fans, r) ? n / 2 : n;
}
int fan_output_point() {
  int r = Xml_context.rack_index, s = Xml_context.stage_index;
  // The stage is checked against the number of outputs in use, so an output point still assigned
  // to a higher stage is not reported or overridden.
  if (!rack_ok(r) || s < 1 || s > fan_outputs()) return 0;
  return point_in(Dim_kind[DK_DIGI].size, Db_getval(rfcd_fan_outp, r, s));
}
}  // namespace

int Xval_cond_getf(int id, float* v) {
  int pnum, fan;
  // A condenser item that does not apply to the current rack or stage answers XV_ACCESS; ids
  // outside the range are unknown.
  if (!cond_setpoint(id, &pnum, &fan)) return id >= 557 && id <= 575 ? XV_ACCESS : XV_UNKNOWN;
  int r = Xml_context.rack_index;
  // Fan index 0 means the parameter is indexed by rack alone; a positive one adds the second
  // index. Xval_cond_putf makes the same distinction when it writes.
  float x = fan ? Db_getfval(pnum, r, fan) : Db_getfval(pnum, r);
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = in_reply_units(x, value_type_of(pnum));
  return XV_OK;
}

int Xval_cond_putf(int id, double v) {
  int pnum, fan;
  if (!cond_setpoint(id, &pnum, &fan)) return XV_ACCESS;
  float old;
  // The old value comes back in reply units, the same units as v, so the two can be compared and
  // logged without another conversion.
  int rc = Xval_getf(id, &old);
  if (rc != XV_OK) return rc;
  if (double(old) == v) return XV_SAME;
  int r = Xml_context.rack_index;
  // The new value is converted back to stored units with the same value type that Xval_cond_getf
  // used, so that a written setpoint reads back as the same quantity.
  double base = Xval_float_to_base(v, value_type_of(pnum));
  rc = fan ? Gl_putfval(base, pnum, r, fan) : Gl_putfval(base, pnum, r);
  if (rc != AOK) return XV_DB_FAIL;
  char name[Xval_text_size] = "";
  Xval_gets(XI_COND_NAME_NAME_DISPLAY, name);
  const Xval_row* row = Xval_find_row(id);
  Xval_log_float_change(row && row->title ? row->title : uint16_t(FPH_Name), name, double(old), v, 0);
  return XV_OK;
}

int Xval_cond_geti(int id, int32_t* v) {
  if (id == XI_RACK_RUN_TIMES_TOTAL || id == XI_RACK_COND_CYCLES_TOTAL || id == XI_RELAYS_TOTAL || id == XI_RACK_INPUTS_TOTAL) {   // rows of the fan lists
    int r = Xml_context.rack_index;
    if (!rack_ok(r) || Xml_context.condenser_kind == 3) return XV_ACCESS;
    if (id != XI_RACK_INPUTS_TOTAL) {
      *v = fan_outputs();
    } else {
      // The inputs are halved by the monitoring setting, which is separate from the pairing of the
      // fans. Six fans monitored in pairs give 3 inputs even if they have 6 outputs.
      int n = Db_getval(rfcd_num_of_fans, r);
      *v = Db_getval(rfcd_air_monitor_fans, r) == 1 ? n / 2 : n;
    }
    return XV_OK;
  }
  // Unlike the fan lists above, this count is also given for condenser kind 3, where fan_outputs
  // makes it 0.
  if (id == XI_RACK_TARGET_STAGES_TOTAL) {
    if (!rack_ok(Xml_context.rack_index)) return XV_ACCESS;
    *v = fan_outputs();
    return XV_OK;
  }
  if (id == XI_COND_TARGET_STAGE_STATUS) {
    int p = fan_output_point();
    // A stage without an assigned output has no status. The same point lookup guards the write in
    // Xval_cond_puti.
    return p && Xval_relay_status(v, nullptr, p) ? XV_OK : XV_ACCESS;
  }
  return XV_UNKNOWN;
}

int Xval_cond_puti(int id, int32_t v) {
  if (id != XI_COND_TARGET_STAGE_STATUS) return XV_UNKNOWN;
  int p = fan_output_point();
  if (!p) return XV_ACCESS;
  int32_t old;
  int rc = Xval_geti(XI_COND_TARGET_STAGE_STATUS, &old);
  if (rc != XV_OK) return rc;
  // The comparison comes before the range test, so sending back the present state is accepted as
  // unchanged and does not touch the override.
  if (old == v) return XV_SAME;
  // Four override states, 0 to 3, are accepted; the same numbers index the list of words used for
  // the log entry below.
  if (v < 0 || v > 3) return XV_BAD_INDEX;
  if (Xval_set_digi_override(p, v) != AOK) return XV_DB_FAIL;
  char name[Xval_text_size] = "";
  Xval_gets(XI_COND_NAME_NAME_DISPLAY, name);
  Xval_log_change(FPH_Status, name, Get_list_phrase(LIS_XML_OVERRIDE, old), Get_list_phrase(LIS_XML_OVERRIDE, v), 0, 0);
  return XV_OK;
}

// The drive's name: its controller's description.
int Xval_owner_puts(int id, const char* text) {
  if (id != XI_DRIVE_NAME_NAME_DISPLAY) return XV_UNKNOWN;
  char old[Xval_text_size];
  // The old name is read through the item before the board point is looked up, so a drive without
  // a controller is refused here with the read's own error code.
  int rc = Xval_gets(XI_DRIVE_NAME_NAME_DISPLAY, old);
  if (rc != XV_OK) return rc;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  Bdpt bp;
  if (!owner_point(1, &bp)) return XV_ACCESS;
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  // Same limit as for a pack's name, which is stored in the same description parameter: 15
  // characters, counted after the conversion from UTF-8.
  stored[15] = '\0';
  if (Gl_puts(stored, octl_description, BPINDEX, int(bp.bpidx), 1) != AOK) return XV_DB_FAIL;
  Xval_log_change(FPH_Name, Get_phrase(FPH_Name), old, text, 0, 0);
  return XV_OK;
}
