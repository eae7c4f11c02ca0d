// The detail record of one refrigerated case for the front end: current values, setpoints with the
// point references the front end writes them through, the defrost schedule, the alarm limits and
// the state texts, for a case temperature sensor, a subcooler, a case controller, a DCU or a
// generic case controller.
#include <cstdio>
#include <cstring>

#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/PHRASE-IDS.h"
#include "remote/FEX-INT.h"

namespace {
// Writes the record from data offset 7 on; every store is bounded by the reply's 520 bytes.
struct Out {
  // This points into the request's own data, so each store overwrites the request; anything still
  // needed from offset 7 on must be read before the first store. Offsets 0 to 6 are left as they
  // are and go back at the head of the reply.
  uint8_t* d;
  int pos = 7;
  // A store past the limit is dropped without an error, so an overlong record arrives cut at its
  // end and the fields before the cut keep their offsets.
  void byte(int v) {
    if (pos < FEX_DATA_MAX) d[pos++] = uint8_t(v);
  }
  // The high byte goes first and only the low 16 bits are kept: -5 is sent as FF FB.
  void word(int32_t v) {
    byte(int(uint32_t(v) >> 8));
    byte(v);
  }
  // Fex_append stops one byte short of the limit, which leaves room for the NUL even when the text
  // is cut.
  void text(const char* t) {
    Fex_append(d, &pos, FEX_DATA_MAX, "%s", t);
    byte(0);
  }
  // The length of the reply data: the last text's NUL is the last byte.
  int length() const { return pos; }
};

// The alarm-limit text of an alarm reference word: " " for an alarm not configured.
void Limit_text(Out& o, int32_t ref, int alarm, int point) {
  // The blank still takes a text's place, so the texts after it keep their order in the record.
  if (ref == 0xFFFF || ref < 0) return o.text(" ");
  char text[256] = {};
  Alarm_value_text(text, int(ref), alarm, point, fex_lang);
  o.text(text);
}

// Writes 17 bytes, offsets 7 to 23, so the fields particular to a device start at offset 24. The
// references are parameter numbers, not values; ids1 goes with the setpoint pair and ids2 with the
// alarm pair as their indexes.
void Header(Out& o, int point, int status, int ref1, int ref2, int flag, const int ids1[3], int alarm1, int alarm2,
            const int ids2[3]) {
  o.byte(point);
  o.byte(status);
  o.word(ref1);
  o.word(ref2);
  o.byte(flag);
  for (int k = 0; k < 3; k++) o.byte(ids1[k]);
  o.word(alarm1);
  o.word(alarm2);
  for (int k = 0; k < 3; k++) o.byte(ids2[k]);
}

bool Digital_on(int holder, int i1, int i2) {
  Bdpt bp;
  Db_get_bdpt(&bp, holder, i1, i2);
  return bp.bpidx != 0 && Fex_pval(digi_current_value, bp.bpidx) != 0;
}

// A sensor point can belong to a case or to a subcooler. The case search goes first, then
// subcoolers 1 to 5; a point that neither uses gives 0, an empty reply.
int Fex_case_sensor(Out& o, const Bdpt& bp) {
  const int p = bp.bpidx;
  int g, c, k;
  if (Fex_find_case(rfct_case_temp, p, &g, &c, &k)) {
    const int ids[3] = {g, c, k};
    Header(o, p, Fex_node_stats(bp) | Bdpt_device_ok(&bp), rfct_target_temp, rfct_temp_range, 1, ids, almr_lo_case_temp,
           almr_hi_case_temp, ids);
    o.byte(Fex_val(rfct_manual_defr_state, g, c));
    o.word(Fex_praw(anlg_current_value, p));
    o.word(Fex_raw(rfct_target_temp, g, c));
    o.byte(Fex_val(rfct_defr_interval, g, c));
    const int n = Fex_val(rfct_defr_num_per_day, g, c);
    o.byte(n);
    // Each start time takes two bytes, so the texts have no fixed offset. The count is at offset
    // 30; with n = 4 the times fill 31 to 38 and the first text starts at 39.
    for (int i = 1; i <= n && i <= 12; i++) o.word(Fex_raw(rfct_defr_start_time, g, c, i));
    o.text(Fex_list_phrase(LIS_DEFROST_TYPE, Fex_val(rfct_defr_type, g, c)));
    o.text(Fex_list_phrase(LIS_DEFROST_TERMINATION_TYPE, Fex_val(rfct_defr_term_type, g, c)));
    // The dual limits apply only while dual temperature is enabled and its input is on. Low and
    // high then fall back separately to the ordinary limit when their dual alarm is not
    // configured.
    const bool dual = Fex_val(rfct_dual_temp_enable, g, c) != 0 && Digital_on(rfct_dual_temp, g, c);
    const int32_t lo_dual = Fex_val(almr_lo_case_dual, g, c, k), hi_dual = Fex_val(almr_hi_case_dual, g, c, k);
    if (dual && lo_dual != 0xFFFF) Limit_text(o, lo_dual, 127, p);
    else Limit_text(o, Fex_val(almr_lo_case_temp, g, c, k), 39, p);
    if (dual && hi_dual != 0xFFFF) Limit_text(o, hi_dual, 128, p);
    else Limit_text(o, Fex_val(almr_hi_case_temp, g, c, k), 38, p);
    o.text(Fex_list_phrase(LIS_CIRCUIT_CONTROL_STATES, Fex_val(rfct_algo_status, g, c)));
    return o.length();
  }
  for (int n = 1; n <= 5; n++) {
    Bdpt sc;
    // Cleared before each lookup so that an earlier pass's point cannot match. A zero index never
    // equals p, because Fex_case refuses points with index 0.
    std::memset(&sc, 0, sizeof sc);
    Db_get_bdpt(&sc, rfsc_temp, n, 1);
    if (sc.bpidx != p) continue;
    const int ids1[3] = {n, 1, 0}, ids2[3] = {n, 0, 0};
    Header(o, p, Bdpt_device_ok(&bp), rfsc_cutin_sp, rfsc_cutout_sp, 2, ids1, almr_lo_subcool_temp,
           almr_hi_subcool_temp, ids2);
    // The zeros and blank texts from here on hold the places of the case record's defrost fields,
    // so both sensor records have the same order; the count is 0, so the texts start at offset 31.
    o.byte(0);
    o.word(Fex_praw(anlg_current_value, p));
    o.word(Fex_raw(rfsc_cutin_sp, n, 1));
    o.byte(0);
    o.byte(0);
    o.text(" ");
    o.text(" ");
    Limit_text(o, Fex_val(almr_lo_subcool_temp, n), 41, p);
    Limit_text(o, Fex_val(almr_hi_subcool_temp, n), 40, p);
    Bdpt out;
    std::memset(&out, 0, sizeof out);
    Db_get_bdpt(&out, rfsc_outp, n, 1);
    const bool on = out.bpidx != 0 && Fex_pval(digi_current_value, out.bpidx) != 0;
    const bool over = out.bpidx != 0 && Fex_pval(digi_override_status, out.bpidx) != 0;
    // An overridden output shows phrase 5 when on and 6 when off, otherwise 0 when on and 1 when
    // off. With no output point configured both flags are false and phrase 1 is sent.
    o.text(Fex_list_phrase(LIS_CIRCUIT_CONTROL_STATES, over ? (on ? 5 : 6) : (on ? 0 : 1)));
    return o.length();
  }
  return 0;
}

// Readings and alarm limits are kept per controller and read by m, while setpoints and the defrost
// schedule are kept per case and read by g and c. That is why the second set of ids carries m.
int Case_controller(Out& o, const Bdpt& bp) {
  const int m = bp.bpidx;
  int g, c, k;
  if (!Fex_find_case(rf16_addr, m, &g, &c, &k)) return 0;
  const int ids1[3] = {g, c, k}, ids2[3] = {m, 0, 0};
  Header(o, m, Fex_node_stats(bp) | Bdpt_device_ok(&bp), rf16_temp_target_sp, rf16_temp_target_range_sp,
         Fex_val(rf16_valve_type, g, c) != 2 ? 1 : 0, ids1, alma_lo_case_temp, alma_hi_case_temp, ids2);
  o.byte(0);
  o.word(Fex_praw(octl_case_temp, m));
  o.word(Fex_praw(octl_target_temp, m));
  o.byte(Fex_val(rf16_defr_duration_sp, g, c));
  const int n = Fex_val(rf16_defr_num_per_day_sp, g, c);
  o.byte(n);
  for (int i = 1; i <= n && i <= 12; i++) o.word(Fex_raw(rf16_defr_start_time_sp, g, c, i));
  o.byte(0);
  o.byte(0);
  o.byte(Fex_pval(octl_valve_od, m));
  o.byte(Fex_pval(octl_init_flag, m));
  o.byte(Fex_pval(octl_shut_flag, m));
  o.byte(Fex_pval(octl_an_vqc164, m));
  o.text(Fex_list_phrase(LIS_REGULATOR_STATES, Fex_pval(octl_regulator_status, m)));
  o.text("0");
  o.text("0");
  Limit_text(o, Fex_pval(alma_lo_case_temp, m), 0, m);
  Limit_text(o, Fex_pval(alma_hi_case_temp, m), 1, m);
  return o.length();
}

int Dcu(Out& o, const Bdpt& bp) {
  const int m = bp.bpidx;
  int g, c, k;
  if (!Fex_find_case(rfdc_addr, m, &g, &c, &k)) return 0;
  const int ids1[3] = {g, c, k}, ids2[3] = {m, 0, 0};
  Header(o, m, Fex_node_stats(bp) | Bdpt_device_ok(&bp), rfdc_cutin, rfdc_cutout, 2, ids1, almu_case_lo_temp,
         almu_case_hi_temp, ids2);
  o.byte(0);
  o.word(0);
  o.word(Fex_raw(rfdc_cutin, g, c));
  o.word(Fex_raw(rfdc_cutout, g, c));
  o.byte(Fex_val(rfdc_min_time, g, c));
  o.byte(Fex_val(rfdc_max_time, g, c));
  const int n = Fex_val(rfdm_num_of_defr, g, c);
  o.byte(n);
  // The controller keeps six start times; a count above six sends no start for the rest.
  for (int i = 1; i <= n; i++) o.word(i <= 6 ? Fex_raw(rfdc_start_time, g, c, i) : 0);
  uint8_t rec[64];
  // Fex_prec clears the buffer first, so a failed read leaves rec[18] at 0 and the blank text is
  // sent. Only the exact values listed give a phrase; 3, for instance, falls to the blank.
  Fex_prec(octl_dc_status, m, rec, sizeof rec);
  switch (rec[18]) {
    case 1: o.text(Fex_phrase(FPH_Refrigeration)); break;
    case 2: o.text(Fex_phrase(FPH_Defrosting)); break;
    case 4: o.text(Fex_phrase(FPH_P1200)); break;
    case 8: o.text(Fex_phrase(FPH_P1445)); break;
    default: o.text(" "); break;
  }
  Limit_text(o, Fex_pval(almu_case_hi_temp, m), 167, m);
  Limit_text(o, Fex_pval(almu_case_lo_temp, m), 168, m);
  return o.length();
}

// The alarm text of a generic controller's alarm block (device-specific entry item) for case s.
void Generic_alarm_text(Out& o, int slot, int m, int s, int item, unsigned phrase, bool celsius) {
  // The entry's sub-items are the alarm number, then the parameters that hold its limit and its
  // delay.
  const int alarm = Dev_specific_item(slot, item, 0);
  const int limit = Dev_specific_item(slot, item, 1);
  const int delay = Dev_specific_item(slot, item, 2);
  int j = 0;
  if (Fex_slot_installed(slot) && alarm != 0)
    for (int i = 1; i <= 150 && !j; i++)
      if (Db_getval(octl_generic_alarm_list, BPINDEX, m, i) == alarm) j = i;
  if (!j || Db_getval(almg_generic_vq2, BPINDEX, m, j) == 0) return o.text(" ");
  char text[160];
  std::snprintf(text, sizeof text, "%s %5.1f%c%c", Fex_phrase(phrase), Fex_value_to_text(slot, m, s, limit, j, celsius),
                char(186), celsius ? 'C' : 'F');
  // A delay parameter outside 1 to DEV_PARMS, or a delay value of 0, leaves the text without its
  // time part. A value of 1 takes the singular phrase, 2 the plural.
  if (delay >= 1 && delay <= DEV_PARMS) {
    const int32_t x = Db_getval(octl_generic_value, BPINDEX, m, delay);
    if (x != 0) {
      const size_t n = std::strlen(text);
      std::snprintf(text + n, sizeof text - n, " %s %d %s", Fex_phrase(FPH_for), int(x), Get_phrase_out(x < 2 ? FPH_minute : FPH_minutes));
    }
  }
  o.text(text);
}

int Generic_case(Out& o, const Bdpt& bp, int s, bool celsius) {
  const int m = bp.bpidx;
  int g, c, k;
  if (!Fex_find_case(rfgn_addr, m, &g, &c, &k)) return 0;
  const int slot = Fex_slot_of(m);
  // s picks one of the controller's four cases and is added to item numbers below, so it must be
  // checked before any store.
  if (slot < 0 || s < 1 || s > 4) return 0;
  // Takes bit 3 down to bit 0, where it is joined into the status byte: 0x0A gives 1.
  const int defrost_off = (Dev_specific_item(slot, 121) >> 3) & 1;
  const int ids[3] = {g, c, k};
  o.byte(m);
  o.byte(Fex_db_value(bp, s + 24) | Bdpt_device_status(&bp, s + 24, 1) | defrost_off);
  // From the point byte on this is Header's 17-byte layout written out, with two fixed numbers as
  // setpoint references and four zero bytes for the alarm references.
  o.word(20000);
  o.word(20001);
  o.byte(Dev_specific_item(slot, 171));
  for (int i = 0; i < 3; i++) o.byte(ids[i]);
  for (int i = 0; i < 4; i++) o.byte(0);
  for (int i = 0; i < 3; i++) o.byte(ids[i]);
  o.byte(0);
  // The case number shifts each item: for s = 2 the three values come from items 26, 41 and 53.
  o.word(Fex_scale_value(m, s + 24));
  o.word(Fex_scale_value(m, s + 39));
  o.word(Fex_scale_value(m, s + 51));
  o.byte(s);
  // Defrost schedule block.
  const int p = Fex_pval(octl_gsp_defrost, m);
  if (p != 0 && Fex_val(gsp_usage, p) == 4) {
    if (Fex_slot_installed(slot)) {
      const int q = Dev_specific_item(slot, 148 + s);
      if (q >= 1 && q <= DEV_PARMS) o.byte(Db_getval(octl_generic_value, BPINDEX, m, q));
    } else {
      o.byte(1);
    }
    const int q = Fex_val(gsp_sched_num, p);
    o.byte(q);
    for (int i = 1; i <= q && i <= 24; i++) o.word(Fex_raw(gsp_sched_ontime, p, i));
  } else {
    // Without a defrost schedule two zero bytes still go out, the second being the count of start
    // times.
    o.byte(0);
    o.byte(0);
  }
  char text[MMI_TEXT_SIZE];
  o.text(Fex_group_text(text, m, s + 20));
  // The entries for the four cases lie side by side: 133 to 136 for the lower alarm and 129 to 132
  // for the upper, so s = 1 uses 133 and 129.
  Generic_alarm_text(o, slot, m, s, 132 + s, FPH_Alarm_if_below, celsius);
  Generic_alarm_text(o, slot, m, s, 128 + s, FPH_Alarm_if_above, celsius);
  return o.length();
}
}  // namespace

// Takes two forms of request. Length 7 or 8 gives a point address at offsets 3 to 6; length 15
// gives a device type with group, circuit and case numbers, which is resolved to an address,
// written back over those bytes and then handled as length 7.
int Fex_case(Fex_req& r) {
  uint8_t* d = r.data;
  int len = r.len;
  int selector = 0;
  if (len == 15) {
    const int type = d[3], g = d[4], c = d[5], k = d[6];
    Bdpt bp;
    std::memset(&bp, 0, sizeof bp);
    int rc = -1;
    switch (type) {
      case 0: rc = Db_get_bdpt(&bp, rfct_case_temp, g, c, k); break;
      case 1: {
        // The circuit holds only the number of its subcooler, so that is read first and the sensor
        // found through it.
        int32_t sc = 0;
        if (Db_geti(&sc, rfct_subc_index, g, c) == AOK) rc = Db_get_bdpt(&bp, rfsc_temp, sc, 1);
        break;
      }
      case 2: rc = Db_get_bdpt(&bp, rf16_addr, g, c, k); break;
      case 3: rc = Db_get_bdpt(&bp, rftq_addr, g, c, k); break;
      case 5: rc = Db_get_bdpt(&bp, rfdc_addr, g, c, k); break;
      case 6: rc = Db_get_bdpt(&bp, rfgn_addr, g, c, k); break;
      default: break;
    }
    if (rc == AOK) {
      // Done only after a successful lookup; otherwise len stays 15 and the length check below
      // refuses the request.
      d[3] = bp.kind, d[4] = bp.addr, d[5] = bp.module, d[6] = bp.point;
      selector = k;
      len = 7;
    }
  }
  if (len != 7 && len != 8) {
    Debug_printf("FEX_CASE length wrong: %d\n", len);
    return 0;
  }
  // Must be read before the record is written, since offset 7 is its first byte. With length 8 the
  // values 26 to 28 mean cases 2 to 4, so 27 gives 3, and other values give case 1. A resolved
  // request uses its own case number, or 1 when that is 0.
  const int s = len == 8 ? (d[7] >= 26 && d[7] <= 28 ? d[7] - 24 : 1) : (selector ? selector : 1);
  Bdpt bp;
  Fex_bdpt_kind(&bp, d + 3);
  // Set before the checks, so a refused request is also answered under the node it asked for.
  r.node = d[2];
  if (d[2] != this_unit_addr || bp.bpidx == 0) return 0;
  Out o{d};
  switch (bp.kind) {
    case 2: return Fex_case_sensor(o, bp);
    case 4: return Case_controller(o, bp);
    case 13: return Dcu(o, bp);
    case 16: return Generic_case(o, bp, s, d[1] != 0);
    default: return 0;
  }
}
