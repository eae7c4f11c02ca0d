// Items of the cases of a circuit (value, manual status and offset of the case input, status,
// name, suction-float statistic, schedules of the case's controller, monitor points) and the
// status text that circuits and cases of networked controllers share.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"

namespace {
// These shorthands read Xml_context at each call and keep no copy, so a change of the context
// changes what the next call returns. The kind decides where a case's data lives: 0 uses board
// inputs, 1 the circuit's subcooler, and 2, 5, 6 and -1 a networked device.
int kind() { return Xml_context.circuit_kind; }
int lsg() { return Xval_cur_lsg(); }
int ct() { return Xml_context.circuit_index; }
int cs() { return Xml_context.case_index; }
bool case_ok() { return lsg() >= 1 && ct() >= 1 && cs() >= 1; }
int32_t cv(int pnum) { return Xval_circuit_int(pnum); }
int anlg_point(int32_t p) { return Xval_point_in(Dim_kind[DK_ANLG].size, p); }
int digi_point(int32_t p) { return Xval_point_in(Dim_kind[DK_DIGI].size, p); }
void case_copy(char* out, const char* text) { std::snprintf(out, Xval_text_size, "%s", text); }
void case_phrase(char* out, int id) { case_copy(out, Get_phrase_in_lang(uint16_t(id), Xml_language)); }

// The case's analog input: kind 0 its own temperature input, kind 1 the subcooler's; 0 none.
int case_input() {
  if (!case_ok()) return 0;
  if (kind() == 0) return anlg_point(Db_getval(rfct_case_temp, lsg(), ct(), cs()));
  // The subcooler belongs to the circuit, so its index replaces the case number and all cases of
  // the circuit get the same input.
  if (kind() == 1) return anlg_point(Db_getval(rfsc_temp, lsg(), cv(rfct_subc_index)));
  return 0;
}

// Board-point parameter naming the networked device of a case of the circuit's kind; 0 none.
int device_param() {
  switch (kind()) {
    case 2: return rf16_addr;
    case 5: return rfdc_addr;
    case 6: case -1: return rfgn_addr;
    default: return 0;
  }
}
// The device record of case k of the current circuit; false when no device is named.
bool device_of(int k, Bdpt* bp) {
  int pnum = device_param();
  if (pnum == 0 || lsg() < 1 || ct() < 1 || k < 1) return false;
  // The number is checked against the device count because callers use it directly as an index of
  // octl parameters. The address is not checked, so true does not mean that the device has one.
  // After false, bp must not be read.
  return Db_get_bdpt(bp, pnum, lsg(), ct(), k) == AOK && bp->bpidx >= 1 && bp->bpidx <= Dim_kind[DK_OCTL].size;
}
bool present(const Bdpt& bp) { return bp.bpidx != 0 && bp.addr != 0; }
// The description slot (1..10) of a device, 0 when it has none.
int case_slot_of(int node) {
  int32_t s = Db_getval(octl_generic_file_idx, BPINDEX, node);
  return Db_last_status == AOK && s >= 1 && s <= 10 ? int(s) : 0;
}

// The device that serves the current case by the circuit rule: case 1's device when its
// description marks it as serving the whole circuit (or has none), else the case's own.
bool circuit_device(Bdpt* bp) {
  if (!device_of(1, bp)) return false;
  int slot = case_slot_of(bp->bpidx);
  // Bit 0 of the category value decides: 7 keeps the device of case 1, while 6 replaces it in bp
  // with the current case's own device, and the answer is then that of the second lookup.
  if (slot && (Db_getval(octl_generic_category, slot, 2) & 1) == 0) return device_of(cs(), bp);
  return true;
}

// Online byte of the node or board that carries a board point, by its address class.
int online_byte(const Bdpt& bp) {
  // The address class selects both the table and the index: node address, address with module, or
  // point number for class 22. Module 0 reads element 1, hence the + 1.
  switch (bp.ekind) {
    case 20: return Db_getval(dbsy_node_status_rco, bp.addr, bp.module + 1);
    case 21: return Db_getval(dbsy_node_status, 17, bp.addr);
    case 22: return Db_getval(dbsy_point_status_cal, bp.bpidx);
    default: return Db_getval(dbsy_node_status, 1, bp.addr);
  }
}

// The three digital monitor inputs of a circuit.
const int Monitor_inputs[3] = {rfct_mon_defr_oi, rfct_clean_oi, rfct_mon_digi_oi};
bool monitor_record(int pnum, Bdpt* bp) { return Db_get_bdpt(bp, pnum, lsg(), ct()) == AOK; }

// Status of a digital monitor input (items 533..538): 2605 offline, 3682 not configured, else its
// value; text the matching phrase.
int input_status(int pnum, int32_t* v, char* out) {
  Bdpt bp;
  if (!monitor_record(pnum, &bp)) return XV_ACCESS;
  int32_t s;
  // Presence is tested first because online_byte uses the record's address as an index. A point
  // without an address then counts as not configured, and the current value is read after both
  // tests.
  if (present(bp) && online_byte(bp) == 0) s = FPH_Offline;
  else if (bp.addr == 0) s = FPH_Uncfg;
  else s = Db_getval(digi_current_value, BPINDEX, int(bp.bpidx)) ? 1 : 0;
  if (v) *v = s;
  // Codes other than 0 and 1 are phrase numbers themselves, so the numeric item and the text item
  // agree without a second table.
  if (out) case_phrase(out, s == 1 ? FPH_On : s == 0 ? FPH_Off : s);
  return XV_OK;
}

// Monitor status of a circuit (items 531, 532).
int monitor_status(int32_t* v, char* out) {
  if (lsg() < 1 || ct() < 1) return XV_ACCESS;
  Bdpt bp;
  bool any = cs() >= 1 && Db_get_bdpt(&bp, rfct_case_temp, lsg(), ct(), cs()) == AOK && present(bp);
  for (int pnum : Monitor_inputs) any = any || (monitor_record(pnum, &bp) && present(bp));
  int32_t s = FPH_Uncfg;
  if (any) s = cv(rfct_algo_status);
  int32_t inhibit = cv(rfct_mon_pt_alrm_inhibit);
  // The inhibit setting is applied last and replaces the algorithm's status and even FPH_Uncfg: 2
  // gives the waiting phrase, any other nonzero value the plain one.
  if (inhibit == 2) s = FPH_Inhibit_wait;
  else if (inhibit != 0) s = FPH_Inhibit;
  if (v) *v = s;
  if (out) {
    if (s >= 0 && s <= 7) case_copy(out, Get_list_phrase_in_lang(LIS_EMA_CONTROL_STATES, s, Xml_language));
    else case_phrase(out, s);
  }
  return XV_OK;
}

// Status text of a door control unit from its status record; "*" when no bit is set.
void dcu_text(int node, char* out) {
  uint8_t rec[32] = {};
  Db_geta(rec, octl_dc_status, BPINDEX, node);
  // The three bytes are joined with the lowest first, so bit 15 is the top bit of byte 19 and bit
  // 16 the lowest bit of byte 20.
  uint32_t bits = uint32_t(rec[18]) | uint32_t(rec[19]) << 8 | uint32_t(rec[20]) << 16;
  // The order is a priority: the first set bit decides and the rest are ignored. With byte 18 at
  // 0x22, bits 1 and 5 are set and the text is FPH_Emerg_Def_Nor, not FPH_Defrosting. Bit 0 has no
  // phrase here because its text depends on further bytes.
  static const struct { int bit; int phrase; } Order[] = {
      {15, FPH_External_Shutdown}, {16, FPH_Service_Shutdown}, {4, FPH_Emerg_Refrig}, {5, FPH_Emerg_Def_Nor},
      {6, FPH_Emerg_Def_Tim},      {0, 0},                     {1, FPH_Defrosting},   {2, FPH_Terminated_Defrost},
      {3, FPH_Start_After_Defrost}};
  case_copy(out, "*");
  for (const auto& o : Order) {
    if (!((bits >> o.bit) & 1)) continue;
    if (o.bit == 0) {
      bool in;
      if (Xval_circuit_int(rfdc_control_type) == 1) in = (rec[25] & 3) != 0;
      else in = (rec[27] & 0x7f) != 0 || (rec[28] & 0x7f) != 0;
      case_phrase(out, in ? FPH_Cutin : FPH_Cutout);
    } else {
      case_phrase(out, o.phrase);
    }
    return;
  }
}
}  // namespace

// Status text of the networked controller of case k of the current circuit (kinds 2, 5 and 6):
// "Offline" when its node does not answer, else the controller's state; a generic node that
// answers shows its description's status item of the circuit (21) or of the case (20 + k).
int Xval_net_status_text(int k, char* out, int id) {
  Bdpt bp;
  bool named = device_of(k, &bp);
  switch (kind()) {
    case 2:
      // The lookup result is tested first because bp can be read only after a success. A missing
      // device, a zero address and a silent node all give the same offline text.
      if (named && bp.addr != 0 && Db_getval(dbsy_node_status, 5, bp.addr) != 0) {
        int32_t reg = Db_getval(octl_regulator_status, BPINDEX, int(bp.bpidx));
        if (Db_last_status != AOK || reg < 0 || reg >= 20) return XV_ACCESS;
        case_copy(out, Get_list_phrase_in_lang(LIS_REGULATOR_STATES, reg, Xml_language));
      } else {
        case_phrase(out, FPH_Offline);
      }
      return XV_OK;
    case 5:
      if (named && bp.addr != 0 && Db_getval(dbsy_node_status, 14, bp.addr) != 0) dcu_text(bp.bpidx, out);
      else case_phrase(out, FPH_Offline);
      return XV_OK;
    case 6: {
      if (!named || case_slot_of(bp.bpidx) == 0) return XV_ACCESS;
      int32_t s = Db_getval(dbsy_node_status, bp.kind + 1, bp.addr);
      // The node status is a code, not a flag: 0 and 4 count as offline, 3 as an error, and 5
      // shows the device's text for the circuit item but is refused for a case. The device item
      // for case 3 is 23.
      if (s == 0 || s == 4) case_phrase(out, FPH_Offline);
      else if (s == 3) case_phrase(out, FPH_Error_1373);
      else if (s == 1 || s == 2 || s == 6 || (s == 5 && id == XI_CIRC_STATUS_DISPLAY))
        Get_device_item_text(out, int(bp.bpidx), id == XI_CIRC_STATUS_DISPLAY ? 21 : 20 + k, 0);
      else return XV_ACCESS;
      return XV_OK;
    }
    default: return XV_ACCESS;
  }
}

// Packs three numbers into one: minutes from bit 16 up, the circuit in the second byte, the case
// in the lowest. 90 minutes for circuit 3, case 2 give 90 * 65536 + 3 * 256 + 2 = 5899010. This
// holds while minutes do not exceed 32767 and circuit and case stay below 256. The answer is -1
// when no case is selected.
int Xval_case_mlc_stats() {
  if (!case_ok()) return -1;
  int32_t length = cv(rfct_mlc_time_length);
  int32_t minutes = Db_getval(length == 1 ? rfct_mlc_today_min : length == 2 ? rfct_mlc_week_avg : rfct_mlc_month_avg,
                             lsg(), ct(), cs());
  if (Db_last_status != AOK) minutes = 0;
  if (minutes == 0 && length != 1 && length != 2) return 0;
  return minutes * 65536 + ct() * 256 + cs();
}

int Xval_case_gets(int id, char* out) {
  switch (id) {
    case XI_CASE_STATUS_DISPLAY:
      if (!case_ok()) return XV_ACCESS;
      if (kind() == 1) {
        int p = digi_point(Db_getval(rfsc_outp, lsg(), cv(rfct_subc_index)));
        if (!p) return XV_ACCESS;
        bool on = Db_getval(digi_current_value, BPINDEX, p) != 0;
        bool manual = Db_getval(digi_override_status, BPINDEX, p) != 0;
        // An output that is on gives 0, or 5 when overridden; one that is off gives 1, or 6.
        case_copy(out, Get_list_phrase_in_lang(LIS_CIRCUIT_CONTROL_STATES, manual ? (on ? 5 : 6) : (on ? 0 : 1),
                                               Xml_language));
        return XV_OK;
      }
      return Xval_net_status_text(cs(), out, XI_CASE_STATUS_DISPLAY);
    case XI_CASE_NAME_NAME_DISPLAY: {
      if (!case_ok()) return XV_ACCESS;
      char buf[DB_REQ_TEXT] = "";
      if (kind() == 0) {
        // Case 1 decides for the whole circuit whether names come from temperature inputs. If it
        // has one, a later case without its own is refused and does not fall back to the name of a
        // monitor input.
        if (Db_getval(rfct_case_temp, lsg(), ct(), 1) != 0) {
          int p = case_input();
          if (!p || Db_gets(buf, anlg_name, BPINDEX, p) != AOK) return XV_ACCESS;
        } else {
          int p = 0;
          for (int pnum : Monitor_inputs)
            if (!p) p = digi_point(Db_getval(pnum, lsg(), ct()));
          if (!p || Db_gets(buf, digi_name, BPINDEX, p) != AOK) return XV_ACCESS;
        }
      } else if (kind() == 1) {
        int32_t subc = cv(rfct_subc_index);
        int p = digi_point(Db_getval(rfsc_outp, lsg(), subc));
        if (!p || Db_gets(buf, digi_name, BPINDEX, p) != AOK) return XV_ACCESS;
        if (Db_getval(rfsc_num_of_valves, lsg(), subc) >= 2) {   // one name for both valves
          // Trailing blanks are skipped and the last character before them is blanked, so "SUBC
          // 1A" becomes "SUBC 1 ". A one-character name is kept.
          int n = int(std::strlen(buf));
          while (n > 1 && buf[n - 1] == ' ') --n;
          if (n > 1) buf[n - 1] = ' ';
        }
      } else {
        Bdpt bp;
        if (!device_of(cs(), &bp) || Db_gets(buf, octl_name, BPINDEX, int(bp.bpidx)) != AOK) return XV_ACCESS;
      }
      case_copy(out, buf);
      return XV_OK;
    }
    case XI_CASE_MONITOR_TEMP_ENG_UNITS_DISPLAY:
      case_copy(out, Get_xml_unit_name(Units_code_for_type(DT_F2DEGF, Xml_unit_system)));
      return XV_OK;
    case XI_CASE_MONITOR_TEMP_STATUS_DISPLAY:
      return monitor_status(nullptr, out);
    case XI_CASE_MONITOR_DEFROST_STATUS_DISPLAY: case XI_CASE_MONITOR_CLEAN_STATUS_DISPLAY: case XI_CASE_MONITOR_DIGITAL_STATUS_DISPLAY: {
      if (lsg() < 1 || ct() < 1) return XV_ACCESS;
      static const int enable[] = {rfct_mon_defr_oi_enab, rfct_clean_oi_enab, rfct_digital_oi_enab};
      // The text items are 534, 536 and 538, giving 0, 1 and 2; enable and Monitor_inputs must
      // keep that same order.
      int i = (id - 534) / 2;
      if (cv(enable[i]) == 0) return XV_ACCESS;
      return input_status(Monitor_inputs[i], nullptr, out);
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_case_geti(int id, int32_t* v) {
  switch (id) {
    case XI_CASE_MANUAL_STATUS: {
      int p = case_input();
      if (!p) return XV_ACCESS;
      *v = Db_getval(anlg_override_status, BPINDEX, p);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    }
    case XI_CASE_SUCTION_FLOAT_PERCENT_TIME: {
      if (!Xcfg_sg_float_on(Xml_context.suction_index)) return XV_ACCESS;
      int s = Xval_case_mlc_stats();
      if (s < 0) return XV_ACCESS;
      *v = s;
      return XV_OK;
    }
    case XI_CASE_SCHEDULES_CASE_LIGHTING_ID: case XI_CASE_SCHEDULES_NIGHT_SETBACK_ID: case XI_CASE_SCHEDULES_SHUTDOWN_ID: case XI_CASE_SCHEDULES_DEFROST_ID: case XI_CASE_SCHEDULES_COORD_DEFROST_ID: {
      Bdpt bp;
      if (lsg() < 1 || ct() < 1 || !circuit_device(&bp) || !present(bp)) return XV_ACCESS;
      static const int params[] = {octl_gsp_case_lites, octl_gsp_nite_setbk, octl_gsp_start_stop, octl_gsp_defrost,
                                   octl_gsp_defrost};
      // Items 524 to 528 index params directly, so the table must follow the item numbers. The
      // last two read the same parameter and are told apart below.
      int32_t g = Db_getval(params[id - 524], BPINDEX, int(bp.bpidx));
      if (Db_last_status != AOK) return XV_ACCESS;
      if (g < 1) g = 0;
      if (g && id >= 527) {   // a defrost schedule is either plain or coordinated
        // A schedule with usage 5 is reported by the coordinated item and gives 0 for the plain
        // one; usage 4 does the reverse, and other usages show in both.
        int32_t usage = Db_getval(gsp_usage, g);
        if ((id == XI_CASE_SCHEDULES_DEFROST_ID && usage == 5) || (id == XI_CASE_SCHEDULES_COORD_DEFROST_ID && usage == 4)) g = 0;
      }
      *v = g;
      return XV_OK;
    }
    case XI_CASE_MONITOR_TEMP_STATUS:
      return monitor_status(v, nullptr);
    case XI_CASE_MONITOR_DEFROST_STATUS: case XI_CASE_MONITOR_CLEAN_STATUS: case XI_CASE_MONITOR_DIGITAL_STATUS: {
      if (lsg() < 1 || ct() < 1) return XV_ACCESS;
      static const int enable[] = {rfct_mon_defr_oi_enab, rfct_clean_oi_enab, rfct_digital_oi_enab};
      int i = (id - 533) / 2;
      if (cv(enable[i]) == 0 || (i > 0 && Xml_context.rack_kind != 2)) return XV_ACCESS;
      return input_status(Monitor_inputs[i], v, nullptr);
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_case_getf(int id, float* v) {
  switch (id) {
    case XI_CASE_VALUE: {
      if (!case_ok()) return XV_ACCESS;
      Bdpt bp;
      float x;
      if (kind() == 1) {
        int p = case_input();
        if (!p) return XV_ACCESS;
        x = Db_getfval(anlg_current_value, BPINDEX, p);
      } else if (kind() == 2) {
        if (!device_of(cs(), &bp)) return XV_ACCESS;
        int pnum = octl_case_temp;
        if (cv(rf16_type) == 2) pnum = cv(rf16_temp_cntl_mthd) == 0 ? octl_delta_case_temp : octl_hist_defrost_temp;
        x = Db_getfval(pnum, BPINDEX, int(bp.bpidx));
      } else if (kind() == 5) {
        if (!device_of(cs(), &bp)) return XV_ACCESS;
        uint8_t rec[32] = {};
        if (Db_geta(rec, octl_dc_system_temps, BPINDEX, int(bp.bpidx)) != AOK) return XV_ACCESS;
        // The value is a signed number of tenths, high byte first: 0x01 0x5E is 350, or 35.0, and
        // 0xFF 0xCE is -50, or -5.0. Without the int16_t cast the second would read as 6548.6.
        int16_t word = int16_t(uint16_t(rec[0] << 8 | rec[1]));
        if (word == 32767) return XV_ACCESS;   // no value
        x = float(word) / 10.0f;
      } else if (kind() == 6) {
        // The device's own tag value is already in the reply units.
        char text[Xval_text_size];
        double d;
        if (!Xval_xml_tag_get("prodtemp1", 0, text, XI_CASE_XML_TAGS_XML_TAG_VALUE) || !Xval_parse_float(text, &d))
          return XV_ACCESS;
        *v = float(d);
        return XV_OK;
      } else {
        return XV_ACCESS;
      }
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = Xval_reply_units(x, DT_F2DEGF);
      return XV_OK;
    }
    case XI_CASE_OFFSET_SETPOINT: {
      int p = case_input();
      if (!p) return XV_ACCESS;
      // Read and write both convert the offset with DT_F2DEGFD, not with the DT_F2DEGF of the
      // temperature itself; the two sides must keep the same type.
      float x = Db_getfval(anlg_calibration, BPINDEX, p);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = Xval_reply_units(x, DT_F2DEGFD);
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_case_puti(int id, int32_t v) {
  if (id != XI_CASE_MANUAL_STATUS) return XV_UNKNOWN;
  int32_t old;
  // The old value comes through the item's own read, so an item that cannot be read cannot be
  // written. It also serves the comparison and the audit line.
  int rc = Xval_geti(XI_CASE_MANUAL_STATUS, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  int p = case_input();
  if (!p) return XV_ACCESS;
  if (Gl_putval(v, anlg_override_status, BPINDEX, p) != AOK) return XV_DB_FAIL;
  Xval_log_change(FPH_Manual, Get_phrase(FPH_Case), Get_list_phrase(LIS_XML_OVERRIDE, old), Get_list_phrase(LIS_XML_OVERRIDE, v), 0, 0);
  return XV_OK;
}

int Xval_case_putf(int id, double v) {
  if (id != XI_CASE_OFFSET_SETPOINT) return XV_UNKNOWN;
  float old;
  int rc = Xval_getf(XI_CASE_OFFSET_SETPOINT, &old);
  if (rc != XV_OK) return rc;
  // Both values are in reply units here. The new one is converted to base units just for the
  // store, and the audit line keeps the reply units with their code.
  if (double(old) == v) return XV_SAME;
  int p = case_input();
  if (!p) return XV_ACCESS;
  if (Gl_putfval(Xval_float_to_base(v, DT_F2DEGFD), anlg_calibration, BPINDEX, p) != AOK) return XV_DB_FAIL;
  Xval_log_float_change(FPH_Case_Temp, Get_phrase(FPH_Override), double(old), v,
                        Units_code_for_type(DT_F2DEGFD, Xml_unit_system));
  return XV_OK;
}
