// The front end's object records and overview pages: the case, HVAC-unit and lighting-zone
// records, circuit names, the refrigeration layout, the object list, the site summary and the
// record pages. Every text is bounded by its buffer; a page whose records would pass the reply's
// 520 bytes stops before the record that does not fit.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/PHRASE-IDS.h"
#include "remote/FEX-INT.h"

namespace {
// Board point named by a reference element (as many indexes as the parameter has dimensions).
Bdpt Bp(int pnum, int i1, int i2 = 0, int i3 = 0) {
  Bdpt bp;
  // Db_text(11, pnum) supplies the dimension count. Any answer other than 1 or 2 takes the
  // three-index form, so the defaulted zeros matter only there.
  switch (Db_text(11, pnum)) {
    case 1: Db_get_bdpt(&bp, pnum, i1); break;
    case 2: Db_get_bdpt(&bp, pnum, i1, i2); break;
    default: Db_get_bdpt(&bp, pnum, i1, i2, i3); break;
  }
  return bp;
}

// Limits a reading before it is printed with %6.1f: at -99.0 and 999.0 the text still fits its six
// columns, so the fields behind it do not shift.
double Fex_clamp(double v, double lo, double hi) { return v > hi ? hi : v < lo ? lo : v; }

// A point's kind and address bytes as the records print them (0 for no point).
void Point_fields(const Bdpt& p, int f[4]) {
  // A kind above 16 means no point. Fex_case_record relies on this by presetting kind 255, which
  // makes its four point fields print as zeros.
  const bool none = p.kind > 16;
  f[0] = none ? 0 : p.kind;
  f[1] = none ? 0 : Fex_channel(p);
  f[2] = none ? 0 : Fex_subaddr(p);
  f[3] = none ? 0 : Fex_board(p);
}

// Joins two bytes low byte first and reads them as signed: 0x9C, 0xFF gives 0xFF9C, which is -100.
// The words sent to the front end run high byte first, so the two orders must not be mixed.
int16_t Fex_rec_s16(const uint8_t* rec, int off) { return int16_t(rec[off] | rec[off + 1] << 8); }

// Reads a digital value through the parameter that refers to the point, choosing the index count
// by the same dimension rule as Bp.
bool Fex_input_on(int holder, int i1, int i2 = 0, int i3 = 0) {
  switch (Db_text(11, holder)) {
    case 1: return Db_getval(digi_current_value, holder, i1) != 0;
    case 2: return Db_getval(digi_current_value, holder, i1, i2) != 0;
    default: return Db_getval(digi_current_value, holder, i1, i2, i3) != 0;
  }
}
}  // namespace

// ---- Records --------------------------------------------------------------------------------------------
char* Fex_case_record(char* out, int sg, int ct, int sensor) {
  // Clearing the full record size means out must be a buffer of at least FEX_RECORD_SIZE bytes,
  // also for the short error texts.
  std::memset(out, 0, FEX_RECORD_SIZE);
  // The arguments count from 0 and the database indexes from 1, so circuit 98 here is circuit 99
  // below. A bad index yields an error text in place of a record, and callers send it like any
  // other text.
  if (sg < 0 || sg > 11 || ct < 0 || ct > 98 || sensor < 0 || sensor > 3) return std::strcpy(out, "g error");
  const int G = sg + 1, C = ct + 1, S = sensor + 1;
  const int type = Fex_val(rfct_type, G, C);
  char name[DB_REQ_TEXT + 4] = "";
  char letter = ' ';
  double temp = 0, target = 0;
  int sensors = 0, A = 0, B = 0, D = 0, T = 1;
  Bdpt P;
  std::memset(&P, 0, sizeof P);
  // Stays in force for circuits that select no point, such as type 0 without sensors or a type the
  // switch does not handle.
  P.kind = 255;
  uint8_t rec[64], rec2[64];
  switch (type) {
    case 0: {
      sensors = Fex_val(rfct_num_of_sensors_per_circ, G, C);
      // A circuit without sensors has no point to take a name from, so it gets the composed
      // circuit name. Its temperature stays 0 and is printed as blanks further down.
      if (sensors != 0) {
        P = Bp(rfct_case_temp, G, C, S);
        Fex_ptext(name, anlg_name, P.bpidx);
        temp = Db_getfval(anlg_current_value, BPINDEX, P.bpidx);
        // The alternate target applies only while the dual-temperature option is enabled and its
        // input is on; with the option off the input is not read at all.
        const bool dual = Fex_val(rfct_dual_temp_enable, G, C) != 0 && Fex_input_on(rfct_dual_temp, G, C);
        target = Fex_fval(dual ? rfct_alt_target_temp : rfct_target_temp, G, C);
      } else {
        Sg_name_by_key(name, G, C);
      }
      D = Fex_val(rfct_manual_defr_state, G, C);
      T = Fex_val(rfct_temp_cntl_enabl, G, C);
      switch (Fex_val(rfct_algo_status, G, C)) {
        case 0: letter = 'I'; break;
        case 1: letter = 'O'; break;
        case 2: letter = 'T'; break;
        case 3: case 4:
          // With termination per case, the letter depends on the sensor asked for: its own
          // termination input off gives R, on gives D. Records of one circuit can therefore differ
          // in this column.
          letter = Fex_val(rfct_term_output_each_case, G, C) != 0 && !Fex_input_on(rfct_defr_term, G, C, S) ? 'R' : 'D';
          break;
        case 5: case 6: letter = 'M'; break;
        case 7: letter = 'S'; break;
        case 8: letter = 'P'; break;
        case 9: letter = 'E'; break;
        default: break;
      }
      break;
    }
    case 1: {
      // A type 1 circuit is only a link: its data lies under the subcooler index K, and the group
      // and circuit numbers are not used again for values.
      const int K = Fex_val(rfct_subc_index, G, C);
      P = Bp(rfsc_temp, K, 1);
      const Bdpt out_pt = Bp(rfsc_outp, K, 1);
      Fex_ptext(name, digi_name, out_pt.bpidx);
      // With several valves the name of the first output stands for the whole subcooler, so its
      // last visible character is blanked: "SUBC A1" becomes "SUBC A ". The loop ends at index 1,
      // so a one-character name is kept, and an empty name skips the loop.
      if (Fex_val(rfsc_num_of_valves, K) > 1)
        for (int i = int(std::strlen(name)) - 1; i >= 1; i--)
          if (name[i] != ' ') {
            name[i] = ' ';
            break;
          }
      sensors = 1, A = 1;
      temp = Db_getfval(anlg_current_value, BPINDEX, P.bpidx);
      // There is no single target here, so the midpoint of the two setpoints is shown: cut-in 50
      // and cut-out 46 give 48.0.
      target = (Fex_fval(rfsc_cutin_sp, K, 1) + Fex_fval(rfsc_cutout_sp, K, 1)) / 2;
      // The override is tested first, so an overridden output shows M whether it is on or off.
      letter = Fex_pval(digi_override_status, out_pt.bpidx) != 0 ? 'M'
               : Fex_pval(digi_current_value, out_pt.bpidx) != 0 ? 'I'
                                                                  : 'O';
      break;
    }
    case 2: {
      sensors = Fex_val(rf16_num_of_vqc161s_in_circ, G, C);
      if (Fex_val(rf16_type, G, C) == 2) {
        A = 1;
        B = Fex_val(rf16_temp_cntl_mthd, G, C) == 0 ? 1 : 0;
      }
      P = Bp(rf16_addr, G, C, S);
      Fex_ptext(name, octl_name, P.bpidx);
      // A and B together choose the temperature: A = 0 gives the case temperature, A = 1 with B =
      // 1 the delta value, A = 1 with B = 0 the defrost value. Both flags are also printed in the
      // record, so the reader can tell which one it received.
      const int tp = !A ? octl_case_temp : B ? octl_delta_case_temp : octl_hist_defrost_temp;
      temp = Db_getfval(tp, BPINDEX, P.bpidx);
      target = Db_getfval(octl_target_temp, BPINDEX, P.bpidx);
      // T = 0 makes the target column print 0.0. With A set, T is fixed at 1, so the target is
      // shown whatever the control method is.
      T = A == 0 ? Fex_val(rf16_temp_cntl_mthd, G, C) : 1;
      switch (Fex_pval(octl_regulator_status, P.bpidx)) {
        case 0: letter = 'O'; break;
        case 1: case 2: case 3: case 6: case 13: letter = 'I'; break;
        case 4: case 17: letter = 'D'; break;
        case 5: letter = 'T'; break;
        case 7: case 8: letter = 'A'; break;
        case 9: letter = 'M'; break;
        case 10: case 11: case 12: letter = 'S'; break;
        default: break;
      }
      break;
    }
    // Type 3 gives no record, only this text. Types without a case of their own still give a
    // full-width record with an empty name, a blank letter and zero values.
    case 3: return std::strcpy(out, "err");
    case 5: {
      sensors = Fex_val(rfdc_num_of_dc_in_circ, G, C);
      P = Bp(rfdc_addr, G, C, S);
      Fex_ptext(name, octl_name, P.bpidx);
      Fex_prec(octl_dc_status, P.bpidx, rec, sizeof rec);
      Fex_prec(octl_dc_system_temps, P.bpidx, rec2, sizeof rec2);
      // The auxiliary values sit one 16-bit word further on in both device records, so a single
      // offset serves temperature and target alike; the "-2" in the name marks the choice.
      const int off = Fex_val(rfdc_aux_refr_control, G, C) != 0 ? 2 : 0;
      if (off) std::strncat(name, "-2", sizeof name - std::strlen(name) - 1);
      // The device sends tenths: bytes 0x2C, 0x01 make 300, shown as 30.0.
      temp = Fex_rec_s16(rec2, off) / 10.0;
      target = Fex_rec_s16(rec, off) / 10.0;
      // The byte is compared as a whole, so a value such as 3 matches no case and leaves the
      // letter blank.
      switch (rec[18]) {
        case 1: letter = 'R'; break;
        case 2: letter = 'D'; break;
        case 4: letter = 'P'; break;
        case 8: letter = 'F'; break;
        default: break;
      }
      // Must follow the switch, because it replaces whatever letter the switch chose.
      if (rec[20] == 1) letter = 'O';
      break;
    }
    default: break;
  }
  temp = Fex_clamp(temp, -99.0, 999.0);
  int pos = 0;
  uint8_t* o = reinterpret_cast<uint8_t*>(out);
  // Six blanks stand in for the %6.1f of the other branch, which keeps the target at the same
  // column: 25 + 1 + 6 = 32 characters come before it either way.
  if (type == 0 && sensors == 0) Fex_append(o, &pos, FEX_RECORD_SIZE, "%-25.25s%c      ", name, letter);
  else Fex_append(o, &pos, FEX_RECORD_SIZE, "%-25.25s%c%6.1f", name, letter, temp);
  Fex_append(o, &pos, FEX_RECORD_SIZE, "%6.1f", T != 0 ? (target > 999.0 ? 999.0 : target) : 0.0);
  int f[4];
  Point_fields(P, f);
  // The tail is 18 digits and a closing '$' as long as each number fits its width. Changing a
  // width or the order moves the fields behind it.
  Fex_append(o, &pos, FEX_RECORD_SIZE, "%01d%02d%01d%02d%02d%02d%02d%02d%02d%02d$", B, sensors, A, type, f[0], f[1], f[2],
             f[3], D, T);
  return out;
}

// Builds the record of a unit counted from 0. Control methods 4 and 5 decode raw device records,
// the others read values the controller has computed; both paths fill the same variables, and one
// shared print at the end keeps the layout identical.
char* Fex_rooftop_record(char* out, int unit) {
  std::memset(out, 0, FEX_RECORD_SIZE);
  const int U = unit + 1;
  if (U < 1 || U > 25) return std::strcpy(out, "err");
  const int method = Fex_val(hvac_cntl_mthd, U);
  Bdpt P;
  char status[DB_REQ_TEXT * 2] = "", fan[DB_REQ_TEXT] = "";
  double temp = 0, heat = 0, cool = 0;
  bool valid = true;
  int status_no = 0;
  uint8_t rec[64], rec2[64];
  if (method == 4 || method == 5) {
    P = Bp(hvac_ct_addr, U);
    Fex_prec(hvac_ct_nvotemps, P.bpidx, rec, sizeof rec);
    Fex_prec(hvac_ct_nvostatus, P.bpidx, rec2, sizeof rec2);
    const int16_t t = Fex_rec_s16(rec, 6);
    // 32767 marks a missing reading. It must be caught before the division, or it would be clamped
    // and shown as a real 999.0.
    valid = t != 32767;
    temp = t / 10.0;
    // Three status bytes become one flag word with byte 2 lowest, so the 0x2000 tested below is
    // bit 5 of byte 3.
    const uint32_t F = uint32_t(rec2[4]) << 16 | uint32_t(rec2[3]) << 8 | rec2[2];
    // The order sets the priority when several flags are up: F = 0x14 gives 1, although 0x10 alone
    // gives 2. With none of the tested flags set the result is 4.
    status_no = F & 4 ? 1 : F & 3 ? 0 : F & 0x18 ? 2 : F & 0x20 ? 3 : F & 0x2000 ? 5 : 4;
    std::snprintf(status, sizeof status, "%s", Fex_list_phrase(LIS_CTECH_STATUS, status_no));
    heat = Fex_fval(hvac_ct_occupied_setpoint, U, 3);
    cool = Fex_fval(hvac_ct_occupied_setpoint, U, 1);
    std::snprintf(fan, sizeof fan, "%s", "fan stat error");
    const int I = rec2[20];
    const bool fire = Db_getval(digi_current_value, hvac_mntr_fire) != 0;
    const bool phloss = Fex_input_on(hvac_mntr_phloss, U);
    int alarm = 0;
    // Only the first match is reported, so the order ranks the alarms. The device's own bit counts
    // by itself, while the controller's fire and phloss inputs count only if the unit's shutdown
    // option for them is enabled.
    if ((I & 0x20) || (Fex_val(hvfn_shtdwn_on_fire_alarm, U) && fire)) alarm = 1505;
    else if ((I & 0x08) || (Fex_val(hvac_shtdwn_phloss_enabl, U) && phloss)) alarm = 2806;
    else if (I & 0x04) alarm = 2407;
    else if (I & 0x01) alarm = 1692;
    else if (I & 0x02) alarm = 2111;
    else if (I & 0x10) alarm = 1856;
    // Appends behind the status text, with the bound reduced by what is already there, so a long
    // phrase is cut at the buffer's end.
    if (alarm) std::snprintf(status + std::strlen(status), sizeof status - std::strlen(status), "-%s", Fex_phrase(unsigned(alarm)));
  } else {
    if (method == 2) {
      P = Bp(rtc_addr, U);
      temp = Fex_fval(hvac_calc_cool_temp, U);
      Fex_prec(octl_rtc_current_value, P.bpidx, rec, sizeof rec);
      // The fan state is the upper half of byte 16: 0x35 gives list entry 3.
      std::snprintf(fan, sizeof fan, "%s", Fex_list_phrase(LIS_FAN_STATUS, rec[16] >> 4));
    } else {
      P = Bp(hvac_zone_temp, U, 1);
      // A unit without cooling stages shows the heating temperature instead.
      temp = Fex_fval(Fex_val(hvcl_num_of_cool_stages, U) != 0 ? hvac_calc_cool_temp : hvac_calc_heat_temp, U);
      std::snprintf(fan, sizeof fan, "%s", Fex_list_phrase(LIS_FAN_STATUS, Fex_val(hvac_fan_status, U)));
    }
    status_no = Fex_val(hvac_status, U);
    std::snprintf(status, sizeof status, "%s", Fex_list_phrase(LIS_HVAC_STATUS, status_no));
    heat = Fex_fval(hvht_aux_target, U, 1);
    cool = Fex_fval(hvcl_target, U, 1);
  }
  char name[DB_REQ_TEXT];
  Fex_text(name, hvac_unit_name, U);
  // A missing reading is carried as 999.0: the text column says n/a, while the numeric field below
  // prints 9990.
  temp = valid ? Fex_clamp(temp, -99.0, 999.0) : 999.0;
  int pos = 0;
  uint8_t* o = reinterpret_cast<uint8_t*>(out);
  if (valid) Fex_append(o, &pos, FEX_RECORD_SIZE, "%-31s %-20s %6.1f %-30s", name, status, temp, fan);
  else Fex_append(o, &pos, FEX_RECORD_SIZE, "%-31s %-20s %6s %-30s", name, status, "n/a", " ");
  int f[4];
  Point_fields(P, f);
  // The clamp keeps temp * 10 between -990 and 9990, which fits int16_t and four characters. The
  // setpoints lose their fraction here: 68.7 is sent as 68.
  Fex_append(o, &pos, FEX_RECORD_SIZE, "$%02d%02d%02d%02d%02d%02d%02d%02d%04d%04d%04d$", 0,
             Fex_val(hvcl_num_of_cool_stages, U), Fex_val(hvht_num_of_aux_heat_stages, U), f[0], f[1], f[2], f[3],
             status_no, int(int16_t(temp * 10)), int(heat), int(cool));
  return out;
}

// Zones count from 1 here, unlike in Fex_status_record. The list text itself is compared with the
// user-defined phrase, so both must come out in the same language for the edited name to be found.
// The buffer must hold DB_REQ_TEXT bytes.
char* Fex_name_text(char* out, int zone) {
  const char* item = Fex_list_phrase(LIS_LIGHTING_ZONE, Fex_val(lite_zone_name_type, zone));
  if (std::strcmp(item, Fex_phrase(FPH_User_Def_)) == 0) return Fex_text(out, lite_zone_edited_name, zone);
  std::snprintf(out, DB_REQ_TEXT, "%s", item);
  return out;
}

char* Fex_status_record(char* out, int zone) {
  std::memset(out, 0, FEX_RECORD_SIZE);
  const int Z = zone + 1;
  if (Z < 1 || Z > 25) return std::strcpy(out, "err");
  char name[DB_REQ_TEXT], status[DB_REQ_TEXT * 2];
  Fex_name_text(name, Z);
  const int s = Fex_val(lite_zone_status, Z);
  // Status 7 starts with the general override text. It is replaced by a countdown only if an
  // enabled timed override has this zone selected.
  if (s == 7) {
    std::snprintf(status, sizeof status, "%s", Fex_phrase(FPH_Manager_s_Override));
    // The units-selected flags are one flat list; a zone's entry of timed override i lies at
    // 400 + 25 i + (zone - 1).
    const int per_row = Db_text(12, movr_units_selected, 2) > 0 ? Db_text(12, movr_units_selected, 2) : 1;
    for (int i = 0; i < 16; i++) {
      // For override index 2 and zone 3 the entry is 400 + 50 + 2 = 452; with rows of 100 that is
      // row 5, column 53, both counted from 1.
      const int e = 400 + 25 * i + (Z - 1);
      if (Fex_val(movr_timed_override_enable, i + 1) && Fex_val(movr_units_selected, e / per_row + 1, e % per_row + 1)) {
        const int secs = Fex_val(movr_timer_remaining, i + 1);
        // Splits the seconds left: 3725 is shown as 01:02:05. The first matching override wins,
        // even if a later one has more time left.
        std::snprintf(status, sizeof status, "%s %02d:%02d:%02d", Fex_phrase(FPH_Mgr_Override), secs / 3600, secs / 60 % 60,
                      secs % 60);
        break;
      }
    }
  } else {
    std::snprintf(status, sizeof status, "%s", Fex_list_phrase(LIS_LIGHTING_ZONE_STATUS, s));
  }
  int pos = 0;
  uint8_t* o = reinterpret_cast<uint8_t*>(out);
  Fex_append(o, &pos, FEX_RECORD_SIZE, "%-12s%-21s%02d%01d%01d%01d$", name, status, s, Fex_val(lite_zone_type, Z),
             Fex_val(lite_num_of_relays, Z), Fex_val(lite_num_of_scheds, Z));
  // Twelve schedules are printed whatever the zone's own count says, at 16 digits each, so the
  // record keeps its length and the reader uses the count in the head.
  for (int k = 1; k <= 12; k++)
    Fex_append(o, &pos, FEX_RECORD_SIZE, "%02d%04d%04d%03d%03d", Fex_val(lite_sched_type, Z, k),
               Fex_val(lite_sched_ontime, Z, k), Fex_val(lite_sched_offtime, Z, k), Fex_val(lite_sched_days, Z, k),
               Fex_val(lite_sched_hdays, Z, k));
  return out;
}

// Composes the display name of a circuit. Type 6 takes it from the controller behind the circuit;
// other types join fixture name, rack and suction identifiers and a number. The result is cut to
// DB_REQ_TEXT.
char* Fex_point_name(char* out, int R, int G, int C) {
  char text[DB_REQ_TEXT];
  if (Fex_val(rfct_type, G, C) == 6) {
    const Bdpt nb = Bp(rfgn_addr, G, C, 1);
    const int N = nb.bpidx;
    // A description wins over the controller's name and is returned at once, without the suffix
    // character added below.
    if (N != 0 && Fex_text(text, octl_description, N, 1)[0]) {
      std::snprintf(out, DB_REQ_TEXT, "%s", text);
      return out;
    }
    Fex_ptext(text, octl_name, N);
    std::snprintf(out, DB_REQ_TEXT, "%s", text[0] ? text : "no name");
    if (N != 0) {
      const int slot = Fex_slot_of(N);
      // The suffix tells three cases apart: '?' when the controller has no device slot, 'a' when
      // bit 0 of its category is set, otherwise a blank. The slot is checked first so that a
      // negative one never reaches Fex_category.
      const char c = slot < 0 ? '?' : (Fex_category(slot, 2) & 1) ? 'a' : ' ';
      const size_t n = std::strlen(out);
      if (n + 1 < DB_REQ_TEXT) out[n] = c, out[n + 1] = 0;
    }
    return out;
  }
  const int type = Fex_val(rfct_type, G, C);
  char prefix[DB_REQ_TEXT], rack[DB_REQ_TEXT];
  if (type == 1) {
    std::snprintf(prefix, sizeof prefix, "%s", Fex_phrase(FPH_Subcooler));
  } else {
    const char* item = Fex_list_phrase(LIS_CASE_FIXTURE_NAME, Fex_val(rfct_fixture_name_num, G, C));
    if (std::strcmp(item, Fex_phrase(FPH_User_Def_)) == 0) Fex_text(prefix, rfct_edited_name, G, C);
    else std::snprintf(prefix, sizeof prefix, "%s", item);
  }
  Fex_text(rack, refr_racks_id, R);
  // The precisions bound each part so a long fixture name cannot push out the identifiers: "Meat",
  // rack "A", suction "1" and circuit 3 give "Meat A13". A subcooler ends in its subcooler index
  // instead of the circuit number.
  std::snprintf(out, DB_REQ_TEXT, "%.20s %.10s%.10s%d", prefix, rack, Fex_list_phrase(LIS_SUCTION_ID, Fex_val(rfsg_sctn_grps_id, G)),
                type == 1 ? Fex_val(rfct_subc_index, G, C) : C);
  return out;
}

// The name needs the rack, which a group number alone does not give, so the rack table is searched
// for the group. The first match is used, and a group on no rack gives "n error".
char* Sg_name_by_key(char* out, int G, int C) {
  for (int R = 1; R <= 12; R++)
    for (int p = 1; p <= 12; p++)
      if (Fex_val(refr_sctn_grp_index, R, p) == G) return Fex_point_name(out, R, G, C);
  return std::strcpy(out, "n error");
}

double Fex_value_to_text(int slot, int m, int k, int p, int q, int to_celsius) {
  // Parameter p counts from 1 and slot from 0. A value out of range gives 0.0, which a caller
  // cannot tell from a real zero.
  if (p < 1 || p > DEV_PARMS || slot < 0 || slot >= DEV_SLOTS) return 0.0;
  double v = Dev_raw_to_display(Db_getval(octl_generic_value, BPINDEX, m, p), slot, p - 1, 0xFF);
  if (Dev_specific_item(slot, 172) != 0) {
    double add = Fex_scale_value(m, 39 + k);
    // The added value is divided by ten when parameter q has type 'F', to bring it to the scale of
    // v before the sum.
    if (q >= 1 && q <= DEV_PARMS && dev_slots[slot].vq2type[q - 1] == 'F') add /= 10.0;
    v += add;
  }
  // Converts last, after the offset is in: 50 becomes 10. Converting earlier would add a
  // Fahrenheit offset to a Celsius value.
  if (to_celsius) v = (v - 32.0) * 5.0 / 9.0;
  return v;
}

// ---- FEX_REFR_LAYOUT ----------------------------------------------------------------------------------
int Fex_refr_layout(Fex_req& r) {
  if (r.len != 5) return 0;
  uint8_t* d = r.data;
  r.node = d[0];
  if (d[0] != this_unit_addr) return 0;
  // The reply is written behind the five request bytes, which stay intact; the second form still
  // reads its indexes from d[3] and d[4].
  int pos = 5;
  auto byte = [&](int v) {
    // Bytes past the end are dropped and pos stands still, so the returned length cannot exceed
    // the limit.
    if (pos < FEX_DATA_MAX) d[pos++] = uint8_t(v);
  };
  auto word = [&](int v) {
    byte(v >> 8);
    byte(v);
  };
  auto text = [&](const char* t) {
    Fex_append(d, &pos, FEX_DATA_MAX, "%s", t);
    byte(0);
  };
  if (d[2] == 0) {
    byte(Fex_val(refr_num_of_racks));
    for (int rk = 1; rk <= 12; rk++) {
      if (!Fex_val(refr_rack_exists, rk)) continue;
      const int groups = Fex_val(refr_num_of_sctn_grps_per_rack, rk);
      // Rack and group numbers go out counted from 0, the form in which the second request sends
      // its indexes back.
      byte(rk - 1);
      byte(Fex_val(refr_racks_id, rk) & 0xFF);
      byte(groups);
      for (int p = 1; p <= groups && p <= 12; p++) {
        const int g = Fex_val(refr_sctn_grp_index, rk, p);
        char name[DB_REQ_TEXT];
        byte(g - 1);
        word(Fex_raw(rfsg_temp_target, g));
        word(Fex_raw(rfsg_target_psi, g));
        text(Fex_text(name, rfsg_name, g));
        byte(Fex_val(rfcp_num_of_comp, g));
        text(Fex_list_phrase(LIS_COMPRESSOR_TYPE, Fex_val(rfcp_type, g)));
      }
    }
    return pos;
  }
  if (d[2] != 1) return 0;
  const int g = d[4] + 1, k = d[3] + 1;
  // Pressures travel as rounded tenths, high byte first: 24.5 becomes 245, sent as 0x00, 0xF5.
  word(int(std::lround(Db_getfval(anlg_current_value, rfsg_sctn_psi, g) * 10)));
  word(int(std::lround(Db_getfval(anlg_current_value, rfcd_dsch_psi, k) * 10)));
  const int comps = Fex_val(rfcp_num_of_comp, g);
  for (int c = 1; c <= comps; c++) {
    word(Fex_raw(rfcp_btus, g, c));
    word(int(std::lround(Db_getfval(anlg_current_value, rfcp_dsch_temp, g, c) * 10)));
    word(int(std::lround(Db_getfval(anlg_current_value, rfcp_oil_psi, g, c) * 10)));
  }
  return pos;
}

// ---- FEX_OBJECT_LIST ------------------------------------------------------------------------------------
namespace {
// Rounds up to pages of twelve: 12 objects take one page, 13 take two, and none take no page.
int Pages(int n) { return n <= 0 ? 0 : (n - 1) / 12 + 1; }

// Racks of the walk (rack slots whose refr_rack_exists is set), at most max of them.
int Rack_walk(int* racks, int max) {
  // The walk ends at the configured rack count even if more racks are flagged as existing, and the
  // result can be shorter if fewer are.
  const int m = Fex_val(refr_num_of_racks) < max ? Fex_val(refr_num_of_racks) : max;
  int n = 0;
  for (int rk = 1; rk <= 12 && n < m; rk++)
    if (Fex_val(refr_rack_exists, rk)) racks[n++] = rk;
  return n;
}

// Appends one record text when the whole of it fits; false once one did not fit.
bool Fex_put_record(uint8_t* d, int* pos, const char* text) {
  const int n = int(std::strlen(text));
  if (*pos + n + 1 > FEX_DATA_MAX) return false;
  std::memcpy(d + *pos, text, size_t(n));
  *pos += n;
  // The terminator is not counted in pos, so the next record overwrites it and the records form
  // one string. Callers add 1 to the length to send it.
  d[*pos] = 0;
  return true;
}

// Calls fn(rack, group, circuit) for every circuit of the rack walk in order.
template <typename Fn>
void Each_circuit(Fn fn) {
  int racks[12];
  const int n = Rack_walk(racks, 12);
  for (int i = 0; i < n; i++) {
    const int rk = racks[i];
    for (int p = 1; p <= Fex_val(refr_num_of_sctn_grps_per_rack, rk) && p <= 12; p++) {
      const int g = Fex_val(refr_sctn_grp_index, rk, p);
      // An unset or bad group reference is skipped, as g indexes the circuit tables next.
      if (g < 1 || g > 12) continue;
      for (int c = 1; c <= Fex_val(rfct_num_of_circuits, g) && c <= 99; c++) fn(rk, g, c);
    }
  }
}
}  // namespace

int Fex_object_list(Fex_req& r) {
  uint8_t* d = r.data;
  const int page = d[0];
  int pos = 2;
  d[pos] = 0;
  char rec[FEX_RECORD_SIZE], name[DB_REQ_TEXT], id[DB_REQ_TEXT];
  bool room = true;
  auto put = [&](const char* fmt, auto... args) {
    // After the first record that does not fit, later ones are refused too, even shorter ones;
    // otherwise the page would have a gap in the middle.
    if (!room) return;
    std::snprintf(rec, sizeof rec, fmt, args...);
    room = Fex_put_record(d, &pos, rec);
  };
  int circuits = 0;
  // A counting pass over the same walk that lists the circuits later. Both must visit the same
  // circuits in the same order, or page limits and contents would disagree.
  Each_circuit([&](int, int, int) { circuits++; });
  const int panels = Fex_val(lite_num_of_panels), cutlers = Fex_val(lite_num_of_cutlers);
  const int C = Pages(circuits), H = Pages(Fex_val(hvac_num_of_ahu)), Z = Pages(Fex_val(lite_num_of_zones)),
            P = Pages(42 * panels), X = Pages(42 * cutlers);
  if (page == 1) {
    put("%s", "ZZ00$All$ $");
    int racks[12];
    const int n = Rack_walk(racks, 12);
    for (int i = 0; i < n; i++) {
      const int rk = racks[i];
      put("RK%02d$Rack$Rack %s$", rk, Fex_text(id, refr_racks_id, rk));
      for (int p = 1; p <= Fex_val(refr_num_of_sctn_grps_per_rack, rk) && p <= 12; p++) {
        const int g = Fex_val(refr_sctn_grp_index, rk, p);
        put("RK%02dSG%02d$Suction Group$%s$", rk, g, Fex_text(name, rfsg_name, g));
      }
    }
  } else if (page == 2) {
    put("%s", "RK00$All Racks$ $");
  } else if (page == 3) {
    for (const char* g : {"AH00$All HVAC$ $", "SFnn$All Lighting$ $", "CPnn$Compressor$ $", "ULnn$Unloader$ $",
                          "CAnn$Case$ $", "FNnn$Fan$ $", "HSnn$Heating$ $", "CSnn$Cooling$ $"})
      put("%s", g);
  } else if (page >= 4 && page < 4 + C + H + Z + P + X) {
    // Pages from 4 on run through the five lists in turn. With two circuit pages and one HVAC
    // page, page 6 gives rel = 2; taking off the two circuit pages leaves page 0 of list 1.
    int rel = page - 4;
    int list = 0;
    for (const int pages : {C, H, Z, P, X}) {
      if (rel < pages) break;
      rel -= pages;
      list++;
    }
    // Twelve items a page: rel = 1 covers items 12 to 23.
    const int first = rel * 12, last = first + 11;
    int item = 0;
    auto in_page = [&]() { return item >= first && item <= last; };
    switch (list) {
      case 0:
        Each_circuit([&](int rk, int g, int c) {
          if (in_page()) put("RK%02dSG%02dCT%02d$Circuit$%s$", rk, g, c, Fex_point_name(name, rk, g, c));
          // Counts circuits outside the page as well, since the item number is what places a
          // circuit on its page.
          item++;
        });
        break;
      case 1:
        for (int u = 1; u <= Fex_val(hvac_num_of_ahu) && u <= 25; u++, item++)
          if (in_page()) put("AH%02d$HVAC$%s$", u, Fex_text(name, hvac_unit_name, u));
        break;
      case 2:
        for (int z = 1; z <= Fex_val(lite_num_of_zones) && z <= 25; z++, item++)
          if (in_page()) put("LZ%02d$Lighting$%s$", z, Fex_name_text(name, z));
        break;
      default: {
        const bool ch = list == 4;
        for (int q = 1; q <= (ch ? cutlers : panels) && q <= (ch ? 5 : 8); q++)
          for (int b = 1; b <= 42; b++, item++) {
            if (!in_page()) continue;
            // The zone number is held above the low three bits: 43 >> 3 is zone 5. Zone 0 means
            // unassigned and is listed as LZXX with the name "none".
            const int zone = Fex_val(ch ? lite_cutler_zone : lite_powerlink_zone, q, b) >> 3;
            if (zone) put(ch ? "LZ%02dCH%02dCB%02d$Lighting$%s$" : "LZ%02dLP%02dCB%02d$Lighting$%s$", zone, q, b,
                          Fex_name_text(name, zone));
            else put(ch ? "LZXXCH%02dCB%02d$Lighting$%s$" : "LZXXLP%02dCB%02d$Lighting$%s$", q, b, "none");
          }
        break;
      }
    }
  } else {
    // An unknown page is answered with a single zero byte, so the requester can tell it from a
    // page that holds no records.
    d[0] = 0;
    return 1;
  }
  return pos + 1;
}

// ---- FEX_SUMMARY -------------------------------------------------------------------------------------------
int Fex_summary(Fex_req& r) {
  uint8_t* d = r.data;
  if (d[0] != 1) {
    d[0] = 0;
    return 1;
  }
  int pos = 2;
  d[pos] = 0;
  // The head is a run of digits without separators, read by position: with each number within its
  // width it is 24 + 24 + 24 + 11 + 18 = 101 digits.
  for (int g = 1; g <= 12; g++) Fex_append(d, &pos, FEX_DATA_MAX, "%02d", Fex_val(rfct_num_of_circuits, g));
  for (int i = 0; i < 12; i++) Fex_append(d, &pos, FEX_DATA_MAX, "00");
  for (const int p : {hvac_num_of_ahu, lite_num_of_zones, lite_num_of_panels, lite_num_of_cutlers, mis_ro_count,
                      mis_oi_count, mis_si_count, mis_vo_count, mis_conv_count, movr_number_of_overrides,
                      glob_leak_number_of_detectors, emon_num_of_meters})
    Fex_append(d, &pos, FEX_DATA_MAX, "%02d", Fex_val(p));
  int active = 0;
  // The log is walked until Alarm_log_slot returns a negative value; slots count from 0, hence the
  // + 1 for the database index.
  for (int k = 0; Alarm_log_slot(k) >= 0; k++)
    if (Fex_val(alog_status, Alarm_log_slot(k) + 1) == 1) active++;
  Fex_append(d, &pos, FEX_DATA_MAX, "%03d%03d%03d%02d", active, Fex_val(alog_cursor), Fex_val(alog_count),
             Fex_val(refr_num_of_racks));
  for (int i = 0; i < 18; i++) Fex_append(d, &pos, FEX_DATA_MAX, "0");
  int racks[12];
  const int n = Rack_walk(racks, 8);
  char rec[FEX_RECORD_SIZE], id[DB_REQ_TEXT], name[DB_REQ_TEXT];
  for (int i = 0; i < n; i++) {
    const int rk = racks[i];
    std::snprintf(rec, sizeof rec, "RK%02d$Rck$Rack %s$", rk, Fex_text(id, refr_racks_id, rk));
    if (!Fex_put_record(d, &pos, rec)) break;
    bool room = true;
    for (int p = 1; p <= Fex_val(refr_num_of_sctn_grps_per_rack, rk) && p <= 12 && room; p++) {
      const int g = Fex_val(refr_sctn_grp_index, rk, p);
      // Values are cut to tenths here, not rounded as in the layout reply: 24.99 is sent as 249.
      std::snprintf(rec, sizeof rec, "RK%02dSG%02d$Suct$%s$1%04d%04d%04d%04d$", rk, g, Fex_text(name, rfsg_name, g),
                    int(Db_getfval(rfsg_algo_reference, g) * 10), int(Db_getfval(anlg_current_value, rfsg_sctn_psi, g) * 10),
                    int(Db_getfval(rfcd_target_dsch_psi_sp, rk) * 10),
                    int(Db_getfval(anlg_current_value, rfcd_dsch_psi, rk) * 10));
      room = Fex_put_record(d, &pos, rec);
    }
    // Leaves the rack loop too, so no later rack follows a list of groups that was cut short.
    if (!room) break;
  }
  d[0] = 1;
  return pos + 1;
}

// ---- Single records and record pages ---------------------------------------------------------------------
int Fex_single_record(Fex_req& r, int code) {
  uint8_t* d = r.data;
  // Case requests carry group, circuit and sensor ahead of the node byte, the others a single
  // index, which moves both the node and the start of the record.
  const int node_at = code == FEX_CASE_RECORD ? 3 : 1;
  r.node = d[node_at];
  if (d[node_at] != this_unit_addr) return 0;
  char rec[FEX_RECORD_SIZE];
  const int start = code == FEX_CASE_RECORD ? 14 : 12;
  if (code == FEX_CASE_RECORD) Fex_case_record(rec, d[0], d[1], d[2]);
  else if (code == FEX_ZONE_RECORD) Fex_status_record(rec, d[0]);
  else Fex_rooftop_record(rec, d[0]);
  const int n = int(strnlen(rec, FEX_RECORD_SIZE - 1));
  std::memcpy(d + start, rec, size_t(n));
  d[start + n] = 0;
  return start + n + 1;
}

int Fex_record_page(Fex_req& r, int code) {
  uint8_t* d = r.data;
  const bool cases = code == FEX_CASE_RECORDS;
  const int node_at = cases ? 3 : 1;
  r.node = d[node_at];
  if (d[node_at] != this_unit_addr) return 0;
  const int first = cases ? d[1] : d[0];
  // The group comes from the request counted from 0; one beyond 11 counts as having no circuits,
  // so the table is not read and the short reply below follows.
  const int objects = cases ? (d[0] < 12 ? Fex_val(rfct_num_of_circuits, d[0] + 1) : 0)
                      : code == FEX_HVAC_RECORDS ? Fex_val(hvac_num_of_ahu)
                                                 : Fex_val(lite_num_of_zones);
  if (first >= objects) return 1;
  const int page = cases ? 6 : 3;
  // The last page may be partial: 14 circuits from index 12 on leave k = 2.
  const int k = objects - first < page ? objects - first : page;
  const int count_at = cases ? 14 : 12, start = count_at + 1;
  d[count_at] = uint8_t(k);
  // Clears the record area first, so no bytes from earlier use of the buffer remain behind the
  // text.
  std::memset(d + start, 0, size_t(518 - FEX_HEADER - start));
  int pos = start;
  char rec[FEX_RECORD_SIZE];
  for (int i = 0; i < k; i++) {
    if (cases) Fex_case_record(rec, d[0], first + i, d[2]);
    else if (code == FEX_HVAC_RECORDS) Fex_rooftop_record(rec, first + i);
    else Fex_status_record(rec, first + i);
    const int n = int(std::strlen(rec));
    if (pos + n + 1 > FEX_DATA_MAX) {
      // The count was stored before the records were built, so it is lowered to the number that
      // went in: if the fourth does not fit, i is 3.
      d[count_at] = uint8_t(i);
      break;
    }
    std::memcpy(d + pos, rec, size_t(n));
    pos += n;
    d[pos] = 0;
  }
  return pos + 1;
}
