// Special items of the controller (its software, hardware and addresses), the load-shed figures
// of the energy branch and the history points.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "control/CONTROL.h"
#include "Database/DB-STARTUP.h"
#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT.h"
#include "xml/XVAL.h"
#include "xml/tree/XTREE.h"

namespace {
// Gates reading of the NTP address items: while either setting is off, Xval_misc_gets answers
// XV_ACCESS for them.
bool ntp_on() { return Db_getval(ethe_use_internet) != 0 && Db_getval(ethe_ntp) != 0; }
// A server name counts only if names are chosen and DNS is in use; without DNS the address
// parameter is used even when the by-name setting is on.
bool ntp_by_name() {
  return ntp_on() && Db_getval(ethe_ntp_server_by_name) != 0 && Db_getval(ethe_using_dns) != 0;
}
// Reading and writing both pick their parameter here, so an old value and its replacement refer to
// the same one as long as the settings stay unchanged.
int ntp_parm() { return ntp_by_name() ? ethe_cfg_ntp_server_nm : ethe_cfg_ntp_server; }

// Reads into a local buffer first, so out stays untouched when the read fails. out must hold
// Xval_text_size bytes; a longer text is cut to fit.
int get_text(char* out, int pnum) {
  char buf[DB_REQ_TEXT] = "";
  if (Db_gets(buf, pnum) != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", buf);
  return XV_OK;
}

// Integer write of a controller-wide parameter: old value, unchanged test, global put, audit.
int put_plain(int pnum, int32_t v, uint16_t title, uint16_t object, bool bool_lock = false, int index = 0) {
  // Index 0 stands for "no index", so an element of an array parameter is addressed from 1 up. The
  // old value is needed for both the unchanged test and the audit entry.
  int32_t old = index ? Db_getval(pnum, index) : Db_getval(pnum);
  if (Db_last_status != AOK) return XV_ACCESS;
  // An equal value ends here, without a put and without an audit entry.
  if (old == v) return XV_SAME;
  // The lock covers just the put and is released before the result is examined, so a failed put
  // does not leave it held.
  if (bool_lock) Bool_lock();
  int rc = index ? Gl_putval(v, pnum, index) : Gl_putval(v, pnum);
  if (bool_lock) Bool_unlock();
  if (rc != AOK) return XV_DB_FAIL;
  char a[24], b[24];
  std::snprintf(a, sizeof a, "%d", int(old));
  std::snprintf(b, sizeof b, "%d", int(v));
  Xval_log_change(title, Get_phrase(object), a, b, 0, 0);
  return XV_OK;
}

// Energy meters: the reference that names a meter's node (generic meters through emgn_addr).
int meter() {
  // 0 means no usable meter; callers must test for it before using the number as an index.
  int m = Xml_context.energy_meter_index;
  return m >= 1 && m <= ENERGY_METERS ? m : 0;
}
// The result is the first index of the octl_ parameters of a meter, with the meter number as the
// second.
int meter_holder(int m) { return Db_getval(emon_is_an_emon, m) == 5 ? emgn_addr : emon_addr; }

// A meter of kind 6 has no name of its own here: it shows the name of the analog point that serves
// as its pulse input. Other kinds take theirs from octl_name.
int meter_name_get(char* out) {
  int m = meter();
  if (m == 0) return XV_ACCESS;
  char buf[DB_REQ_TEXT] = "";
  int rc;
  if (Db_getval(emon_is_an_emon, m) == 6) {
    int32_t p = Db_getval(emon_pulse_input, m);
    // The point number comes from the database and may be unset, so it is checked before it serves
    // as an index.
    if (p < 1 || p > Dim_kind[DK_ANLG].size) return XV_ACCESS;
    rc = Db_gets(buf, anlg_name, BPINDEX, int(p));
  } else {
    rc = Db_gets(buf, octl_name, meter_holder(m), m);
  }
  if (rc != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", buf);
  return XV_OK;
}

// The load-shed meter's number: the two digits after the first two characters of a networked
// meter's tag (1..80), 0 for none or a meter of another kind.
int shed_meter_get(int32_t* v) {
  // Element 1 holds the kind and element 2 the point. Only a failed read of the kind is an error;
  // after that every doubtful case reports 0 with XV_OK, meaning no meter.
  int32_t kind = Db_getval(emon_shed_meter, 1);
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = 0;
  if (kind != 6) return XV_OK;
  int32_t point = Db_getval(emon_shed_meter, 2);
  char tag[DB_REQ_TEXT] = "";
  // The length test comes last, after the tag has been read, and ensures that characters 2 and 3
  // below belong to the tag.
  if (point < 1 || point > Dim_kind[DK_OCTL].size || Db_gets(tag, dbsy_octl_em_bdpt_tag, BPINDEX, int(point)) != AOK ||
      std::strlen(tag) < 4)
    return XV_OK;
  // A tag such as "xx07" gives the digits "07" and so meter 7, while "xx00" gives 0, which means
  // none.
  char digits[3] = {tag[2], tag[3], '\0'};
  int32_t n = 0;
  Xval_parse_int(digits, &n);
  *v = n >= 1 && n <= ENERGY_METERS ? n : 0;
  return XV_OK;
}

// Changes the name in the place meter_name_get reads it from: the analog point for kind 6, else
// octl_name.
int meter_name_put(const char* text) {
  char old[Xval_text_size];
  // The old name is read first for the comparison and the audit entry. The read must stay ahead of
  // the put, as neither the meter nor the pulse input point is range-tested again below.
  int rc = Xval_gets(XI_METER_EM_N_NAME, old);
  if (rc != XV_OK) return rc;
  // Compared before conversion, since both the name read and the new text are in the form used by
  // the XML side.
  if (std::strcmp(old, text) == 0) return XV_SAME;
  int m = meter();
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  // Cuts the name to 16 bytes. This is done after the conversion so that the limit applies to the
  // stored form, in which a character may take fewer bytes than in UTF-8.
  stored[16] = '\0';
  if (Db_getval(emon_is_an_emon, m) == 6) {
    int32_t p = Db_getval(emon_pulse_input, m);
    rc = Gl_puts(stored, anlg_name, BPINDEX, int(p));
  } else {
    rc = Gl_puts(stored, octl_name, meter_holder(m), m);
  }
  if (rc != AOK) return XV_DB_FAIL;
  Xval_log_change(FPH_Name, old, "", text, 0, 0);   // "<old name> To <new name>"
  return XV_OK;
}

// Calculated points 1..96: the formula's unit byte u and the value v in tenths.
constexpr int Calcs = 96;
// Returns the current calculated point, or 0 if the context holds none in range; callers turn 0
// into XV_ACCESS.
int calc() {
  int n = Xml_context.point_index;
  return n >= 1 && n <= Calcs ? n : 0;
}
// Unit code t of a calculated point (0 when u is 2 or u - 4 is no unit code).
int calc_unit(int u) { return u == 2 || u - 4 < 0 || u - 4 > 25 ? 0 : u - 4; }

// With a stored v of 725, unit byte 2 gives "72", a byte below 4 or above 29 gives "725", byte 10
// (t = 6) also gives "725", and byte 4 (t = 0) gives " 72.5".
int calc_value_text(char* out) {
  int n = calc();
  if (n == 0) return XV_ACCESS;
  int u = int(Db_getval(cal_formula_units, n));
  int v = int(Db_getval(cal_point_value, n));
  if (Db_last_status != AOK) return XV_ACCESS;
  int t = calc_unit(u);
  // This test and the next look at u itself, because calc_unit returns 0 for these bytes as well
  // as for the valid byte 4, and t alone could not tell them apart. The integer division drops the
  // tenths.
  if (u == 2) return std::snprintf(out, Xval_text_size, "%d", v / 10), XV_OK;
  if (u - 4 < 0 || u - 4 > 25) return std::snprintf(out, Xval_text_size, "%d", v), XV_OK;
  if (t == 6) return std::snprintf(out, Xval_text_size, "%d", v), XV_OK;
  float x = float(v) / 10.0f;
  // Just t = 1 and t = 3, unit bytes 5 and 7, depend on the unit system and need converting.
  if (t == 1 || t == 3) {
    uint32_t raw;
    // The converter takes the bit pattern of the float in a uint32_t. A plain assignment would
    // convert the number instead, turning 72.5 into 72.
    std::memcpy(&raw, &x, sizeof raw);
    x = Convert_by_value_type(raw, t == 1 ? DT_F2PSI : DT_F2DEGF, Xml_unit_system);
  }
  // The width of 5 pads short numbers with blanks on the left.
  std::snprintf(out, Xval_text_size, "%5.1f", double(x));
  return XV_OK;
}

// Must treat the same two codes, 1 and 3, as calc_value_text does, or the unit shown would not
// match the converted value. All other codes report 0.
int calc_units(int32_t* v) {
  int n = calc();
  if (n == 0) return XV_ACCESS;
  int t = calc_unit(int(Db_getval(cal_formula_units, n)));
  *v = t == 1 ? Units_code_for_type(DT_F2PSI, Xml_unit_system) : t == 3 ? Units_code_for_type(DT_F2DEGF, Xml_unit_system) : 0;
  return XV_OK;
}

// Miscellaneous relays 1..64: the output point of relay n; 0 when none or out of range.
int relay_output(int n) {
  // Relay number and stored point are both range-tested, so a result other than 0 can be used
  // directly as an index into the digital points.
  if (n < 1 || n > Dim_kind[DK_MISRO].size) return 0;
  int32_t p = Db_getval(mis_ro, n);
  return Db_last_status == AOK && p >= 1 && p <= Dim_kind[DK_DIGI].size ? int(p) : 0;
}
// One value of a relay setting that may be kept per relay or once for all of them.
int32_t relay_setting(int pnum, int n) {
  // The parameter's definition decides the form of the read: with at least one dimension relay n
  // has its own element, otherwise one value serves all relays.
  const Parm_def* d = Db_parm_def(pnum);
  return d && d->ndims > 0 ? Db_getval(pnum, n) : Db_getval(pnum);
}

// The on or off text of the relay's control input; 10 while no input is assigned.
int relay_input_text(char* out) {
  // Follows the relay's control point to its digital input. An unassigned input shows up as a
  // point below 1 and gives XV_ACCESS.
  int n = Xml_context.point_index;
  if (n < 1 || n > Dim_kind[DK_MISRO].size) return XV_ACCESS;
  int32_t p = relay_setting(mis_ro_oi_control_point, n);
  if (Db_last_status != AOK || p < 1 || p > Dim_kind[DK_DIGI].size) return XV_ACCESS;
  int32_t on = Db_getval(digi_current_value, BPINDEX, int(p));
  if (Db_last_status != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", Get_phrase_in_lang(on ? FPH_On : FPH_Off, Xml_language));
  return XV_OK;
}

// The relay's delay state: the time left of a running delay as minutes and seconds, otherwise
// the status text of its output (automatic or overridden, on or off).
int relay_delay_text(char* out) {
  // The relay number is not tested here because relay_output returns 0 for one out of range.
  int n = Xml_context.point_index;
  int p = relay_output(n);
  if (p == 0) return XV_ACCESS;
  int32_t s;
  char status[Xval_text_size];
  if (!Xval_relay_status(&s, status, p)) return XV_ACCESS;
  // Both times are widened to 64 bits so that comparing and subtracting them cannot overflow.
  int64_t end = Db_getval(mis_ro_end_of_delay, n);
  int64_t now = int64_t(Clock_to_secs(nullptr));
  // A countdown is shown only for a status below 2; from 2 up the status text appears even if the
  // delay has not ended yet.
  if (s < 2 && end > now) {
    int64_t left = end - now;
    // Minutes are not split into hours: 125 seconds left give "2:05" and 3725 give "62:05".
    std::snprintf(out, Xval_text_size, "%d:%02d", int(left / 60), int(left % 60));
  } else {
    std::snprintf(out, Xval_text_size, "%s", status);
  }
  return XV_OK;
}

constexpr int Ldp_count = 600;
// The guard for the current history point; it must pass before history_index is used to read the
// hist_ldp_ parameters.
bool ldp_ok() { return Xml_context.history_index >= 1 && Xml_context.history_index <= Ldp_count; }

// The installed device slot of a history point logged from a generic networked node, with the
// 0-based row of the logged parameter (arguments 2 and 3, high byte first, count from 1).
const Device_slot* ldp_device_row(int* row) {
  // Returns null if any link fails: history point, node type 16, node number, device slot or row.
  // *row is set only on success, so callers must test the pointer first.
  if (!ldp_ok()) return nullptr;
  int n = Xml_context.history_index;
  if (Db_getval(hist_ldp_node_type, n) != 16) return nullptr;
  int node = int(Db_getval(hist_ldp_param_args, n, 1));
  if (node < 1) return nullptr;
  int slot = int(Db_getval(octl_generic_file_idx, BPINDEX, node));
  // Slots count from 1 in the database but from 0 in dev_slots. The range test precedes the
  // installed test because that one already reads the array.
  if (Db_last_status != AOK || slot < 1 || slot > DEV_SLOTS || !dev_slots[slot - 1].installed) return nullptr;
  // Arguments 0 and 1 give row 0, and 1 and 0 give 1 * 256 + 0 - 1 = 255. Both arguments at 0 give
  // -1, which the next test rejects.
  int r = int(Db_getval(hist_ldp_param_args, n, 2)) * 256 + int(Db_getval(hist_ldp_param_args, n, 3)) - 1;
  if (r < 0 || r >= DEV_PARMS) return nullptr;
  *row = r;
  return &dev_slots[slot - 1];
}
// Seconds per sample, indexed by the stored rate code. Codes 0 and 11 have no fixed rate and give
// -1; code 12 breaks the rising order with 900. The range test at XI_POINT_SAMPLE_RATE must follow
// the size of this table.
const int Rate_seconds[13] = {-1, 5, 30, 60, 120, 600, 1800, 3600, 10800, 21600, 43200, -1, 900};
}  // namespace

// Text read of the special items. out must hold Xval_text_size bytes and counts as valid only with
// XV_OK; XV_ACCESS means the value cannot be had for the current object, XV_UNKNOWN that the item
// has no text form here.
int Xval_misc_gets(const Xval_row* r, char* out) {
  switch (r->id) {
    case XI_SOFTWARE_BOOT_LOADER: {
      int32_t v = Db_getval(syst_bootloader_version);
      if (Db_last_status != AOK) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%d", int(v));
      return XV_OK;
    }
    case XI_HARDWARE_CPU_VERSION: {
      int32_t kind = Db_getval(syst_740_hardware_info, 10);
      int32_t digit = Db_getval(syst_740_hardware_info, 11);
      // Both formats take exactly one integer, so the choice between them leaves the arguments
      // alone; the remainder keeps the last digit, 13 giving 3.
      std::snprintf(out, Xval_text_size, kind == 1 ? "MPC5125 V1.%1d" : "MPC823 V1.%1d", int(digit % 10));
      return XV_OK;
    }
    case XI_SITE_SOFTWARE_VERSION: std::snprintf(out, Xval_text_size, "%s", Version_banner()); return XV_OK;
    case XI_HARDWARE_PLATFORM_TYPE: std::snprintf(out, Xval_text_size, "VQ740"); return XV_OK;
    case XI_POINT_NAME_NAME_DISPLAY: {   // the point's one-line name, already UTF-8
      if (!ldp_ok()) return XV_ACCESS;
      int n = Xml_context.history_index;
      int kind = int(Db_getval(hist_ldp_node_type, n));
      int pnum = int(Db_getval(hist_ldp_param_num, n));
      char name[Xval_text_size] = "";
      Bdpt_name_text(name, kind, pnum, int(Db_getval(hist_ldp_param_args, n, 1)),
                     int(Db_getval(hist_ldp_param_args, n, 2)), int(Db_getval(hist_ldp_param_args, n, 3)));
      // An empty name is treated as a point that cannot be named, not as a valid empty text.
      if (name[0] == '\0') return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", name);
      return XV_OK;
    }
    case XI_POINT_REF_TAG_ID: {   // tag path of the logged point, else of the logged parameter element
      if (!ldp_ok()) return XV_ACCESS;
      int n = Xml_context.history_index;
      int args[3] = {int(Db_getval(hist_ldp_param_args, n, 1)), int(Db_getval(hist_ldp_param_args, n, 2)),
                     int(Db_getval(hist_ldp_param_args, n, 3))};
      // The point's path is tried first; a result other than 0 means it has none, and the path is
      // then built from the parameter number and all three arguments.
      if (Tag_path_of_point(out, int(Db_getval(hist_ldp_node_type, n)), args[0]) != 0)
        Tag_path_of_parameter(out, int(Db_getval(hist_ldp_param_num, n)), args[0], args[1], args[2]);
      return XV_OK;
    }
    case XI_POINT_TAG_NAME: {   // the logged device parameter's XML name
      int row = 0;
      const Device_slot* d = ldp_device_row(&row);
      if (!d) return XV_ACCESS;
      // Counts from 1, with 0 for a parameter without an XML name. That case yields an empty text
      // and XV_OK, unlike an index past the table, which is refused.
      int k = d->xml_index[row];
      if (k > DEV_XML || k > d->xmltag_count) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", k == 0 ? "" : d->xml[k - 1].tag);
      return XV_OK;
    }
    case XI_POINT_PNUM: {
      if (!ldp_ok()) return XV_ACCESS;
      int n = Xml_context.history_index;
      std::snprintf(out, Xval_text_size, "[%d][%d][%d][%d]", int(Db_getval(hist_ldp_param_num, n)),
                    int(Db_getval(hist_ldp_param_args, n, 1)), int(Db_getval(hist_ldp_param_args, n, 2)),
                    int(Db_getval(hist_ldp_param_args, n, 3)));
      return XV_OK;
    }
    case XI_ADDRESS_IP_ADDR: return get_text(out, Db_getval(ethe_master) != 0 ? ethe_master_ip_addr : ethe_slave_ip_addr);
    case XI_ADDRESS_NTP_SERVER_USE_DISPLAY:
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_NO_YES, Db_getval(ethe_ntp), Xml_language));
      return XV_OK;
    case XI_ADDRESS_NTP_SERVER_NTP_ADDRESS_1: case XI_NTP_ADDRESS_2: {
      if (!ntp_on()) return XV_ACCESS;
      char buf[DB_REQ_TEXT] = "";
      int pnum = ntp_parm();
      const Parm_def* d = Db_parm_def(pnum);
      // The item id less 171 is the element number if the parameter is an array, so the ids of the
      // two address items are tied to this constant. Xval_misc_puts uses the same arithmetic and
      // has to change with it.
      int rc = d && d->ndims > 0 ? Db_gets(buf, pnum, r->id - 171) : Db_gets(buf, pnum);
      if (rc != AOK) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", buf);
      return XV_OK;
    }
    case XI_METER_EM_N_NAME: return meter_name_get(out);
    case XI_CALC_NAME: {
      int n = calc();
      if (n == 0) return XV_ACCESS;
      char label[CALC_LABEL_SIZE];
      std::snprintf(out, Xval_text_size, "%s", Format_calc_label(label, n, 1));
      return XV_OK;
    }
    case XI_CALC_VALUE: return calc_value_text(out);
    case XI_CALC_ENG_UNITS_DISPLAY: {
      int32_t code;
      // The integer read and this text read share calc_units, which keeps the code and its name in
      // step.
      int rc = calc_units(&code);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_xml_unit_name(code));
      return XV_OK;
    }
    case XI_CALC_STATUS_DISPLAY: {
      int n = calc();
      if (n == 0) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_COMM_STATUS, Db_getval(dbsy_point_status_cal, n), Xml_language));
      return XV_OK;
    }
    case XI_HVAC_LOAD_SHED_REF_TAG_ID: case XI_LIGHT_LOAD_SHED_REF_TAG_ID: case XI_RELAY_LOAD_SHED_REF_TAG_ID: {   // the object's own tag path
      // Index, limit and path are chosen by three separate tests of the same id, so another item
      // of this sort has to be added to all three. HVAC index 3 gives "SYS.AHS.AH[3]".
      int n = r->id == XI_HVAC_LOAD_SHED_REF_TAG_ID ? Xml_context.hvac_index : r->id == XI_LIGHT_LOAD_SHED_REF_TAG_ID ? Xml_context.zone_index : Xml_context.point_index;
      int limit = r->id == XI_HVAC_LOAD_SHED_REF_TAG_ID ? Dim_kind[DK_AH].size : r->id == XI_LIGHT_LOAD_SHED_REF_TAG_ID ? Dim_kind[DK_LZ].size : Dim_kind[DK_MISRO].size;
      if (n < 1 || n > limit) return XV_ACCESS;
      const char* path = r->id == XI_HVAC_LOAD_SHED_REF_TAG_ID ? "SYS.AHS.AH[%d]" : r->id == XI_LIGHT_LOAD_SHED_REF_TAG_ID ? "SYS.LTS.LT[%d]" : "SYS.MISC.ROS.RO[%d]";
      std::snprintf(out, Xval_text_size, path, n);
      return XV_OK;
    }
    case XI_HARDWARE_MAC_ADDRESS: {   // the controller's address: the configured one, else the network adapter's
      char mac[Xml_text_max];
      // An empty text means that no address was found; it is tested before anything goes to out.
      if (!Mac_address_text(mac, '-')[0]) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", mac);
      return XV_OK;
    }
    case XI_RELAY_INPUT_STATUS_DISPLAY: return relay_input_text(out);
    case XI_RELAY_DELAY_STATUS_DISPLAY: return relay_delay_text(out);
    case XI_RELAY_OUTPUT_STATUS_DISPLAY: {   // the relay's output: "On" or "Off"
      int n = Xml_context.point_index;
      if (n < 1 || n > Dim_kind[DK_MISRO].size) return XV_ACCESS;
      int32_t p = Db_getval(mis_ro, n);
      // The relay's output point has to be a valid digital point before its current value is read;
      // a relay without one gives XV_ACCESS.
      if (Db_last_status != AOK || p < 1 || p > Dim_kind[DK_DIGI].size) return XV_ACCESS;
      int32_t on = Db_getval(digi_current_value, BPINDEX, int(p));
      if (Db_last_status != AOK) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Get_phrase_in_lang(on ? FPH_On : FPH_Off, Xml_language));
      return XV_OK;
    }
    case XI_METER_TYPE_DISPLAY:
      if (Xml_context.energy_meter_index < 1 || Xml_context.energy_meter_index > ENERGY_METERS) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s",
                    Get_list_phrase_in_lang(LIS_POWER_METER_TYPE, Db_getval(emon_is_an_emon, Xml_context.energy_meter_index), Xml_language));
      return XV_OK;
    default: return XV_UNKNOWN;
  }
}

// Integer read of the special items. Times are kept in local time in the database and handed out
// as UTC here; Xval_misc_puti converts the other way.
int Xval_misc_geti(const Xval_row* r, int32_t* v) {
  switch (r->id) {
    case XI_LOAD_SHED_STATS_METER_INDEX: return shed_meter_get(v);
    case XI_LEAK_VALUE: {   // the detector's reading in tenths of ppm, halves away from zero
      int d = Xml_context.leak_index;
      int32_t point = Db_getval(glob_leak_detect, d);
      if (Db_last_status != AOK || point < 1 || point > Dim_kind[DK_ANLG].size) return XV_ACCESS;
      // Adding 0.05 with the sign of the reading before the cast rounds to the nearest tenth, as
      // the cast only cuts: 3.27 becomes 33.2 and then 33, and -3.27 becomes -33.
      float x = Db_getfval(anlg_current_value, BPINDEX, int(point));
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = int32_t((double(x) + (x < 0 ? -0.05 : 0.05)) * 10.0);
      return XV_OK;
    }
    case XI_HARDWARE_RAM_DISK_FILLED: {
      // The used share in percent, cut to a whole number: size 300 with 100 free gives 66. A size
      // of 0 gives 0 and avoids the division.
      int32_t size = Db_getval(syst_740_hardware_info, 8), free = Db_getval(syst_740_hardware_info, 9);
      *v = size == 0 ? 0 : int32_t(100.0 - 100.0 * double(free) / double(size));
      return XV_OK;
    }
    case XI_ADDRESS_UNIT_ADDR: *v = this_74_addr; return XV_OK;
    case XI_ADDRESS_EXTERNAL_IP_ADDRS_TOTAL: *v = Db_getval(ethe_use_ext_internet); return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_ADDRESS_FTP_SERVER_PORT: *v = Db_getval(ethe_ftp_port); return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_LOAD_SHED_STATS_CURRENT_LEVEL: *v = Db_getval(lshd_vq740_level, 1); return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    case XI_LOAD_SHED_STATS_START_EPOCH_TIME: case XI_LOAD_SHED_STATS_END_EPOCH_TIME: {
      int32_t local = Db_getval(r->id == XI_LOAD_SHED_STATS_START_EPOCH_TIME ? lshd_start_time : lshd_stop_time, 1);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = int32_t(Local_to_utc(uint32_t(local)));
      return XV_OK;
    }
    case XI_METER_CONSUMPTION_RESET_EPOCH: case XI_METER_PEAK_RESET_EPOCH: {
      int m = meter();
      if (m == 0) return XV_ACCESS;
      // The reset time is kept under the meter's holder, as the energy figures in Xval_misc_getf
      // are.
      int32_t t = Db_getval(r->id == XI_METER_CONSUMPTION_RESET_EPOCH ? octl_emon_last_acc_kwh_reset : octl_emon_last_peak_kw_reset, meter_holder(m), m);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = int32_t(Local_to_utc(uint32_t(t)));
      return XV_OK;
    }
    case XI_CALC_ENG_UNITS: return calc_units(v);
    case XI_CALCS_TOTAL: {
      int n = 0;
      // A unit byte other than 0 marks a point as configured, the same rule Xcfg_calc_configured
      // applies to a single point.
      for (int i = 1; i <= Calcs; ++i) n += Db_getval(cal_formula_units, i) != 0;
      *v = n;
      return XV_OK;
    }
    case XI_POINT_HIST_INDEX:
      if (!ldp_ok()) return XV_ACCESS;
      *v = Xml_context.history_index;
      return XV_OK;
    case XI_POINT_NODE_ADDR: case XI_POINT_MOD_ADDR: case XI_POINT_ADDR: {   // the logged board point's node, module and point address
      if (!ldp_ok()) return XV_ACCESS;
      int n = Xml_context.history_index;
      int kind = int(Db_getval(hist_ldp_node_type, n));
      int first = int(Db_getval(hist_ldp_param_args, n, 1));
      // Kind 255 has no node, and its node address is reported as 0 instead of an error. This must
      // come before the test for kinds above 16, which would refuse it.
      if (r->id == XI_POINT_NODE_ADDR && kind == 255) return *v = 0, XV_OK;
      // A point on a generic networked node has a node address but no module or point address.
      if (kind == 16 && r->id != XI_POINT_NODE_ADDR) return XV_ACCESS;
      if (first == 0 || kind > 16) return XV_ACCESS;
      Bdpt bp;
      Bdpt_decode(&bp, kind, first);
      if (r->id == XI_POINT_NODE_ADDR) {
        *v = bp.addr;
        return XV_OK;
      }
      // Without a node address the decoded module and point mean nothing, so they are refused; the
      // node address itself was returned above even when it is 0.
      if (bp.addr == 0) return XV_ACCESS;
      *v = r->id == XI_POINT_MOD_ADDR ? bp.module : bp.point;
      return XV_OK;
    }
    case XI_POINT_CID: case XI_POINT_VID: {   // the logged device parameter's cid and vid
      int row = 0;
      const Device_slot* d = ldp_device_row(&row);
      // The row is valid only with a device, so this test has to come before cid and vid are
      // indexed.
      if (!d) return XV_ACCESS;
      *v = r->id == XI_POINT_CID ? d->cid[row] : d->vid[row];
      return XV_OK;
    }
    case XI_POINT_ENG_UNITS: {
      if (!ldp_ok()) return XV_ACCESS;
      int32_t t = Db_getval(hist_ldp_param_type, Xml_context.history_index);
      *v = Units_code_for_type(t, Xml_unit_system);
      return XV_OK;
    }
    case XI_POINT_SAMPLE_RATE: {
      if (!ldp_ok()) return XV_ACCESS;
      // The code comes from the database, so it is checked against the 13 entries of Rate_seconds;
      // one outside gives -1, the same as a code without a fixed rate.
      int32_t code = Db_getval(hist_ldp_samp_rate, Xml_context.history_index);
      *v = code >= 0 && code <= 12 ? Rate_seconds[code] : -1;
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_misc_getf(const Xval_row* r, float* v) {
  // Maps the three energy figures to their parameters; 0 marks any other item, which has no float
  // form here.
  int pnum = r->id == XI_METER_CONSUMPTION_VALUE ? octl_emon_acc_kwh : r->id == XI_METER_CURRENT_LOAD_VALUE ? octl_emon_cur_kw : r->id == XI_METER_PEAK_VALUE ? octl_emon_peak_kw : 0;
  if (pnum == 0) return XV_UNKNOWN;
  int m = meter();
  if (m == 0) return XV_ACCESS;
  // Read into a local first, so *v keeps its value if the read fails.
  float x = Db_getfval(pnum, meter_holder(m), m);
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = x;
  return XV_OK;
}

// Text write: the meter name or one of the two NTP addresses; every other item is refused.
int Xval_misc_puts(const Xval_row* r, const char* text) {
  if (r->id == XI_METER_EM_N_NAME) return meter_name_put(text);
  if (r->id != XI_ADDRESS_NTP_SERVER_NTP_ADDRESS_1 && r->id != XI_NTP_ADDRESS_2) return XV_UNKNOWN;
  char old[Xval_text_size];
  // Reading the old value first also carries over its refusals, so a value that cannot be read is
  // not written either.
  int rc = Xval_gets(r->id, old);
  if (rc != XV_OK) return rc;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  int pnum = ntp_parm();
  const Parm_def* d = Db_parm_def(pnum);
  // Leaves room for the terminator: with an element size of 16, a text of 20 bytes is cut to 15.
  if (d && int(std::strlen(stored)) >= d->elem_size) stored[d->elem_size - 1] = '\0';
  rc = d && d->ndims > 0 ? Gl_puts(stored, pnum, r->id - 171) : Gl_puts(stored, pnum);
  if (rc != AOK) return XV_DB_FAIL;
  char object[Xval_text_size];
  // The audit entry names the object with the same number that selects the array element, so the
  // two addresses can be told apart.
  std::snprintf(object, sizeof object, "%s %d", Get_phrase(FPH_IP_Address), r->id - 171);
  Xval_log_change(FPH_IP_Address, object, old, text, 0, 0);
  return XV_OK;
}

// Integer write of the special items. Setting the value already held returns XV_SAME and changes
// nothing.
int Xval_misc_puti(const Xval_row* r, int32_t v) {
  switch (r->id) {
    case XI_LOAD_SHED_STATS_METER_INDEX: {   // the load-shed meter by its number, 0 none
      int32_t old, n;
      int rc = Xval_geti(XI_LOAD_SHED_STATS_METER_INDEX, &old);
      if (rc != XV_OK) return rc;
      if (old == v) return XV_SAME;
      // The upper limit is the current total of meters, read at the time of the write; 0 stays
      // allowed and selects no meter.
      rc = Xval_geti(XI_METERS_TOTAL, &n);
      if (rc != XV_OK) return rc;
      if (v < 0 || v > n) return XV_BAD_INDEX;
      // The context is switched to the new meter before the store is called, so the range test has
      // to come before this line.
      Xml_context.energy_meter_index = v;
      return Xshed_meter_store(v);
    }
    case XI_ADDRESS_EXTERNAL_IP_ADDRS_TOTAL:
      // The total is a plain on/off setting underneath, so only 0 and 1 are accepted.
      if (v < 0 || v > 1) return XV_BAD_INDEX;
      return put_plain(ethe_use_ext_internet, v, FPH_IP_Address, FPH_Total);
    case XI_ADDRESS_FTP_SERVER_PORT: return put_plain(ethe_ftp_port, v, FPH_Port, FPH_Port);
    // Writes element 1, the element Xval_misc_geti reads, and asks for the lock around the put.
    case XI_LOAD_SHED_STATS_CURRENT_LEVEL: return put_plain(lshd_vq740_level, v, FPH_Load_Shed, FPH_Shed_level, true, 1);
    case XI_LOAD_SHED_STATS_START_EPOCH_TIME: case XI_LOAD_SHED_STATS_END_EPOCH_TIME: {
      int pnum = r->id == XI_LOAD_SHED_STATS_START_EPOCH_TIME ? lshd_start_time : lshd_stop_time;
      int32_t old_utc;
      int rc = Xval_misc_geti(r, &old_utc);
      if (rc != XV_OK) return rc;
      // Compared in UTC, the form in which both the caller's value and the value just read are
      // given; the conversion to local time follows only for a real change.
      if (old_utc == v) return XV_SAME;
      int32_t local = int32_t(Utc_to_local(uint32_t(v)));
      Bool_lock();
      rc = Gl_putval(local, pnum, 1);
      // Released before the result is tested, so the error return below does not keep the lock.
      Bool_unlock();
      if (rc != AOK) return XV_DB_FAIL;
      char a[24], b[24];
      std::snprintf(a, sizeof a, "%d", int(old_utc));
      std::snprintf(b, sizeof b, "%d", int(local));
      Xval_log_change(FPH_Load_Shed, Get_phrase(r->id == XI_LOAD_SHED_STATS_START_EPOCH_TIME ? FPH_Start_time : FPH_End_Time), a, b, 0, 0);
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

// No item of this group can be written as a float, so both arguments are ignored.
int Xval_misc_putf(const Xval_row*, double) { return XV_UNKNOWN; }

// The range test comes first and keeps a bad n from being used as an index; any number outside 1
// to 96 simply counts as not configured.
bool Xcfg_calc_configured(int n) { return n >= 1 && n <= Calcs && Db_getval(cal_formula_units, n) != 0; }
