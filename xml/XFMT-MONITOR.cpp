// Where an alarm-log entry comes from, and the alarm state of a circuit's monitor point: whether
// the circuit has an enabled alarm of a kind, whether the monitor point's alarms are inhibited and
// whether its alarm counts.
#include <cstdio>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
// Log entries count from 0 here, while the database elements count from 1, so entry 0 reads
// element 1.
int log_get(int pnum, int entry) { return Db_getval(pnum, entry + 1); }
constexpr int32_t No_alarm = 65535;
// The all-alarms field of the case alarm screens.
constexpr uint8_t All_alarms_field = 9;

// Guards the reads keyed by group and circuit; both numbers count from 1.
bool monitor_circuit_ok(int g, int ct) { return g >= 1 && g <= REFR_GROUPS && ct >= 1 && ct <= REFR_CIRCUITS; }
// An alarm configuration number is set (not 65535) and, with enabled, its entry is in use and enabled.
bool configured(int32_t cfg, bool enabled) {
  // The range test also keeps cfg + 1 within the configuration slots for the read below.
  if (cfg == No_alarm || cfg < 0 || cfg >= ALARM_CFG_SLOTS) return false;
  if (!enabled) return true;
  int level = Db_getval(acfg_enable, cfg + 1);
  // Levels 0 and 0xFF both count as not enabled.
  return level != 0 && level != 0xFF;
}
}  // namespace

// Builds the source text and, where the source is a board point, its kind and index. Tests run
// from specific to general: alarm number 178, the definition's check, then the entry's class. Some
// paths, such as a bad entry or the plain "Unit" text, can leave *kind and *index untouched, so a
// caller that reads them must set them first.
void Alarm_source_text(char* out, int* kind, int* index, int entry, int lang) {
  out[0] = '\0';
  if (entry < 0 || entry >= ALARM_LOG_SIZE) return;
  const int n = log_get(alog_lookup, entry), cls = log_get(alog_class, entry);
  const int a1 = log_get(alog_arg1, entry), a2 = log_get(alog_arg2, entry);
  const int cfg = log_get(alog_config_index, entry);
  const Alarm_def_rec* d = Alarm_def_of(n);
  // The source named by the entry's configurable alarm record.
  int cfg_kind = 255, cfg_index = 0;
  // A configuration index outside the slots, such as 65535, leaves kind 255 and index 0, which the
  // fallbacks below then use.
  if (cfg >= 0 && cfg < ALARM_CFG_SLOTS) {
    cfg_kind = Db_getval(acfg_node_type, cfg + 1);
    cfg_index = Db_getval(acfg_bpindex, cfg + 1);
  }
  // Set before the branches, so that paths writing only text still report the configured source; a
  // later address() call replaces both values.
  if (d && d->status_pnum == 0) {
    *kind = cfg_kind;
    *index = cfg_index;
  }
  // Keeps the reported kind and index the same as those the text is made from.
  auto address = [&](int k, int i) {
    *kind = k;
    *index = i;
    Bdpt_addr_or_stars(out, k, i);
  };
  if (n == 178) {
    std::snprintf(out, Xml_text_max, " %d", int(this_74_addr));
    return;
  }
  // Decided by the definition before the class is looked at, so such an alarm is addressed as kind
  // 4 whatever its class.
  if (d && d->check == 13) return address(4, a1);
  switch (cls) {
    case 12:
      switch (n) {
        // The argument counts from 1 and is shown from 0, so 1 prints as " 0".
        case 66: std::snprintf(out, Xml_text_max, " %d", a1 - 1); break;
        case 67:
        case 70: std::snprintf(out, Xml_text_max, " %d", a1); break;
        case 69:
          // In this layout the number is split into a group of sixteen and a position: a2 = 5
          // gives "105" and a2 = 18 gives "202". Otherwise a2 is printed unchanged in three
          // columns.
          if (Db_getval(ecio_legacy_iotype) == 1 && a1 >= 1 && a1 <= 4)
            std::snprintf(out, Xml_text_max, "%d%02d", ((a2 + 15) >> 4) & 15, a2 & 15);
          else
            std::snprintf(out, Xml_text_max, "%3d", a2);
          break;
        case 71: address(2, a1); break;
        case 166: std::snprintf(out, Xml_text_max, "%2d-%1d..", a1, a2); break;
        // The kind is not fixed here but looked up from both arguments; a2 is also the index.
        case 183: address(Db_getval(dbsy_nclass_ntype, a1, a2), a2); break;
        case 184:
          // The calculated point's label, cut to five characters.
          *kind = 22;
          *index = a1;
          std::snprintf(out, 6, "%-2.2s-%02d", Get_phrase_in_lang(FPH_Ca, unsigned(lang)), a1);
          break;
        default: std::snprintf(out, Xml_text_max, "Unit"); break;
      }
      return;
    case 16: return address(9, a1);
    // The argument selects an element of rtc_addr, whose content is the index; the kind still
    // comes from the configuration record.
    case 15: return address(cfg_kind, Db_getval(rtc_addr, a1));
    case 21: return address(12, Db_getval(hvac_ct_addr, a1));
    case 25: return address(15, Db_getval(hvcr_addr, a1));
    case 19: return address(10, a1);
    case 20: return address(11, a1);
    case 22: return address(13, a1);
    case 26: return address(16, a1);
    case 24:
      *kind = 7;
      *index = a1;
      std::snprintf(out, Xml_text_max, "Lighting");
      return;
    default: return address(cfg_kind, cfg_index);
  }
}

// Tells whether a configured alarm of the wanted kind exists; it reads settings, not whether an
// alarm is sounding. The case index must be valid even for kinds 7 and 8, which are stored per
// circuit.
bool Circuit_alarm_active(int group, int circuit, int case_index, int subcool, int kind) {
  if (!monitor_circuit_ok(group, circuit) || case_index < 1 || case_index > REFR_CASES) return false;
  auto at_case = [&](int pnum) { return Db_getval(pnum, group, circuit, case_index); };
  auto at_circuit = [&](int pnum) { return Db_getval(pnum, group, circuit); };
  // While this field is current, kind and subcool are ignored and one enabled setting among the
  // six is enough.
  if (Mmi_field_kind() == All_alarms_field) {
    for (int32_t cfg : {at_case(almr_hi_case_temp), at_case(almr_lo_case_temp), at_case(almr_hi_case_dual),
                        at_case(almr_lo_case_dual), at_circuit(almr_mon_defr), at_circuit(almr_mon_oi)})
      if (configured(cfg, true)) return true;
    return false;
  }
  switch (kind) {
    // With subcool equal to 1 the setting belongs to the whole group, so circuit and case play no
    // part in the lookup.
    case 1: return configured(subcool == 1 ? Db_getval(almr_lo_subcool_temp, group) : at_case(almr_lo_case_temp), true);
    case 2: return configured(subcool == 1 ? Db_getval(almr_hi_subcool_temp, group) : at_case(almr_hi_case_temp), true);
    case 3: return configured(at_case(almr_lo_case_dual), true);
    case 4: return configured(at_case(almr_hi_case_dual), true);
    case 5: return configured(at_case(almr_box_door_open), true);
    case 6: return configured(at_case(almr_box_door_position), true);
    case 7: return configured(at_circuit(almr_mon_defr), true);
    case 8: return configured(at_circuit(almr_mon_oi), true);
    // Kind 17 asks only whether a temperature alarm is assigned, so a disabled one also gives
    // true.
    case 17:
      for (int pnum : {almr_hi_case_temp, almr_lo_case_temp, almr_hi_case_dual, almr_lo_case_dual})
        if (configured(at_case(pnum), false)) return true;
      return false;
    default: return false;
  }
}

// States 0 and 4 both report false; so does a circuit out of range.
bool Mon_alarm_inhibited(int group, int circuit) {
  if (!monitor_circuit_ok(group, circuit)) return false;
  int state = Db_getval(rfct_mon_pt_alrm_inhibit, group, circuit);
  return state != 0 && state != 4;
}

// Gives true when the circuit has an enabled alarm of the kind and the log search for alarm 38
// finds no active entry for this case.
bool Monitor_alarm_state(int group, int circuit, int case_index, int subcool, int kind) {
  if (!monitor_circuit_ok(group, circuit)) return false;
  // Unlike Mon_alarm_inhibited, state 4 also ends the test here, as does a non-zero clean or
  // algorithm status.
  if (Db_getval(rfct_clean_oi_active, group, circuit) || Db_getval(rfct_mon_pt_alrm_inhibit, group, circuit) ||
      Db_getval(rfct_algo_status, group, circuit))
    return false;
  return Circuit_alarm_active(group, circuit, case_index, subcool, kind) &&
         !Alarm_log_find_active(38, group, circuit, case_index);
}
