// Changes the front end makes: setpoint reads with their limits and setpoint writes, the status
// of a generic rack controller, manual defrost, lighting-zone and output overrides, the main switch
// of a generic controller, and the controller's clock. Every change needs the proved user of the
// requester with the rights the XML interface asks for the same change; it goes through the
// database's global put (range checks, write actions) and is announced with a notice that the
// audit trail records under that user.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"
#include "remote/FEX-INT.h"

namespace {
constexpr int kGenCase = 20000, kGenDiff = 20001, kGenComp = 20002, kGenCond = 20003;

// Case selector byte: 26, 27, 28 give cases 2, 3, 4; anything else case 1.
int Case_selector(uint8_t b) { return b >= 26 && b <= 28 ? b - 24 : 1; }

// A 5-byte point reference: parameter number high byte first, three 1-based indexes.
struct Ref {
  int pnum;
  int i[3];
};
Ref Read_ref(const uint8_t* p) { return {Fex_get_be16(p), {p[2], p[3], p[4]}}; }

// The generic controller (point index, 0 for none) a pseudo-number names.
int Generic_of(const Ref& ref) {
  Bdpt bp;
  std::memset(&bp, 0, sizeof bp);
  if (ref.pnum == kGenCase || ref.pnum == kGenDiff) Db_get_bdpt(&bp, rfgn_addr, ref.i[0], ref.i[1], ref.i[2]);
  else Db_get_bdpt(&bp, rfgn_pack, ref.i[0]);
  return bp.bpidx;
}

// The device parameter (1..300, 0 none) behind a pseudo-number for case s.
int Generic_param(int slot, int pnum, int s) {
  switch (pnum) {
    case kGenCase: return Dev_specific_item(slot, 152 + s);
    case kGenDiff: return Dev_specific_item(slot, 156 + s);
    case kGenComp: return Dev_specific_item(slot, 308);
    default: return Dev_specific_item(slot, 309);
  }
}

// The element of a point reference: as many of its indexes as the parameter has dimensions.
Write_elem Ref_elem(const Ref& ref) {
  const int n = Db_text(11, ref.pnum);
  return Write_elem_indexes(ref.pnum, n >= 0 && n <= 2 ? n : 3, ref.i[0], ref.i[1], ref.i[2]);
}

// A front-end number in tenths as the value written: moved 0.01 away from zero so the stored tenths
// come out as sent.
double Tenths_to_value(int16_t n) {
  const double v = n / 10.0;
  return v < 0 ? v - 0.01 : v + 0.01;
}

// Line 2 of a setpoint notice: old and new value with the unit text.
void Setpoint_line(char* out, int size, double old_v, double new_v, int vtype) {
  const char* unit = Fex_list_phrase(LIS_UNITS, Unit_code_of_type(vtype));
  if (Format_phrase(out, size, MPH_P4067, fex_lang, old_v, unit, new_v, unit) < 0)
    std::snprintf(out, size_t(size), "%.1f%s %.1f%s", old_v, unit, new_v, unit);
}

// The record of a command the handler wrote: under the requester's proved user.
void Announce(const Fex_req& r, unsigned phrase, const char* name, const char* line) {
  Write_notice(Fex_change_by(r), phrase, name, line);
}

// A setpoint write through the write path: the requester's user needs the right of the change's
// kind; the notice (phrase, name, line) is recorded under that user once written. The result as the
// reply byte: 0 written, the engine's code, 0xFF refused.
int Write_setpoint(const Fex_req& r, Write_req& w, int change, unsigned phrase, const char* name, const char* line) {
  w.by = Fex_change_by(r);
  w.may = Fex_level_may_change;
  w.what = change;
  w.record = RECORD_NOTICE;
  w.note = {phrase, name, line};
  const int rc = Write_value(w);
  return rc == AOK ? 0 : rc > 0 && (rc & 0xFF) ? rc & 0xFF : 0xFF;
}

// The writer of a generic controller's setpoint: the value, then the device parameter's default.
struct Generic_write {
  int m, q, slot;
  int32_t number;
};
int Put_generic(void* ctx) {
  const Generic_write& g = *static_cast<const Generic_write*>(ctx);
  const int rc = Gl_putval(g.number, octl_generic_value, BPINDEX, g.m, g.q);
  if (rc == AOK) Gn_write_param_default(g.m - 1, g.q - 1, g.slot, g.number);
  return rc;
}

// One generic-controller setpoint: 0 written (or nothing to write), 0xFF refused.
int Write_generic(const Fex_req& r, const Ref& ref, int s, int16_t number, int change, unsigned phrase) {
  const int m = Generic_of(ref);
  const int slot = Fex_slot_of(m);
  if (m == 0 || s < 1 || s > 4 || slot < 0 || !Fex_slot_installed(slot)) return 0xFF;
  const int q = Generic_param(slot, ref.pnum, s);
  if (q == 0) return 0;
  if (q > DEV_PARMS) return 0xFF;
  const double old_v = Dev_raw_to_display(Db_getval(octl_generic_value, BPINDEX, m, q), slot, q - 1, 2);
  char name[DB_REQ_TEXT], line[128];
  if (!Fex_text(name, octl_description, m, s)[0]) Fex_ptext(name, octl_name, m);
  const int vtype = ref.pnum == kGenComp || ref.pnum == kGenCond ? DT_F2PSI : DT_F2DEGF;
  Setpoint_line(line, sizeof line, old_v, Unit_cnvrt_out_f(Tenths_to_value(number), DT_F2DEGF), vtype);
  Generic_write g{m, q, slot, number};
  Write_req w;
  w.elem = Write_elem_point(octl_generic_value, m, 1, q);
  w.value = &g.number;
  w.writer = Put_generic;
  w.ctx = &g;
  return Write_setpoint(r, w, change, phrase, name, line);
}

double Get_f(const Ref& ref, int stage_add = 0) {
  return Fex_fval(ref.pnum, ref.i[0], ref.i[1] + stage_add, ref.i[2]);
}

// One database setpoint (case target, temperature range, HVAC stage target): the write's result,
// 0xFF when unchanged.
int Write_db(const Fex_req& r, const Ref& ref, int16_t number, int change, unsigned phrase) {
  const double v = Tenths_to_value(number);
  double old_v = Get_f(ref);
  old_v = old_v < 0 ? old_v - 0.01 : old_v + 0.01;
  if (int(v * 10) == int(old_v * 10)) return 0xFF;
  char name[DB_REQ_TEXT], line[128];
  if (ref.pnum == hvcl_target) {
    Fex_text(name, hvac_unit_name, ref.i[0]);
  } else {
    Bdpt bp;
    Db_get_bdpt(&bp, rfct_case_temp, ref.i[0], ref.i[1], ref.i[2] ? ref.i[2] : 1);
    Fex_ptext(name, anlg_name, bp.bpidx);
  }
  Setpoint_line(line, sizeof line, Unit_cnvrt_out_f(old_v, DT_F2DEGF), Unit_cnvrt_out_f(v, DT_F2DEGF), DT_F2DEGF);
  const double step = ref.pnum == hvcl_target ? Get_f(ref, 1) - Get_f(ref) : 0.0;
  const float value = float(v);
  Write_req w;
  w.elem = Ref_elem(ref);
  w.form = FORM_FLOAT;
  w.value = &value;
  const int rc = Write_setpoint(r, w, change, phrase, name, line);
  if (rc != 0) return rc;
  // The other cooling stages keep their spacing from the first.
  if (ref.pnum == hvcl_target)
    for (int n = 2; n <= 6; n++) {
      double sv = v + (n - 1) * step;
      sv = sv < 0 ? sv - 0.01 : sv + 0.01;
      Gl_putfval(sv, hvcl_target, ref.i[0], n);
    }
  return 0;
}

// The three limit words of one point reference.
void Limit_words(uint8_t* out, const Ref& ref, int s, bool second) {
  int32_t w[3] = {0, 0, 0};
  const int m = ref.pnum >= kGenCase && ref.pnum <= kGenCond ? Generic_of(ref) : 0;
  if (!second && ref.pnum == kGenCase) {
    for (int k = 0; k < 3; k++) w[k] = Fex_scale_value(m, s + 39 + 4 * k);
  } else if (!second && ref.pnum == kGenComp) {
    w[0] = Fex_scale_value(m, 8), w[1] = Fex_scale_value(m, 10), w[2] = Fex_scale_value(m, 11);
  } else if (second && ref.pnum == kGenDiff) {
    for (int k = 0; k < 3; k++) w[k] = Fex_scale_value(m, s + 51 + 4 * k);
  } else if (second && ref.pnum == kGenCond) {
    w[0] = Fex_scale_value(m, 9), w[1] = Fex_scale_value(m, 12), w[2] = Fex_scale_value(m, 13);
  } else if (Db_text(11, ref.pnum) >= 0) {
    w[0] = Fex_raw(ref.pnum, ref.i[0], ref.i[1], ref.i[2]);
    w[1] = Db_text(1, ref.pnum);
    w[2] = Db_text(2, ref.pnum);
  }
  for (int k = 0; k < 3; k++) Fex_be16(out + 2 * k, uint32_t(w[k]));
}
}  // namespace

// ---- FEX_POINT_LIMITS, FEX_SETPOINT, FEX_PACK_STATUS -----------------------------------------------
int Fex_point_limits(Fex_req& r) {
  if (r.len != 19) return 0;
  uint8_t* d = r.data;
  r.node = d[0];
  if (d[0] != this_unit_addr) return 0;
  const int s = Case_selector(d[2]);
  const Ref ref1 = Read_ref(d + 3), ref2 = Read_ref(d + 14);
  Limit_words(d + 8, ref1, s, false);
  Limit_words(d + 19, ref2, s, true);
  return 25;
}

int Fex_setpoint(Fex_req& r) {
  if (r.len != 13 && r.len != 20) return 0;
  uint8_t* d = r.data;
  r.node = d[0];
  if (d[0] != this_unit_addr) return 0;
  const int s = Case_selector(d[2]);
  const uint8_t auth = d[3], acct = d[4];
  const Ref ref1 = Read_ref(d + 5);
  const int16_t n1 = int16_t(Fex_get_be16(d + 10));
  const int kind1 = ref1.pnum == hvcl_target ? FEX_CHANGE_HVAC_SETPOINT : FEX_CHANGE_REFR_SETPOINT;
  const bool handled1 = ref1.pnum == kGenCase || ref1.pnum == kGenComp || ref1.pnum == kGenCond ||
                        ref1.pnum == rfct_target_temp || ref1.pnum == hvcl_target;
  if (!handled1) d[12] = 0xFF;
  else if (!Fex_may_change(r, kind1, true, auth, acct)) d[12] = 0xFF;
  else if (ref1.pnum == rfct_target_temp || ref1.pnum == hvcl_target) d[12] = uint8_t(Write_db(r, ref1, n1, kind1, 4053));
  else d[12] = uint8_t(Write_generic(r, ref1, s, n1, kind1, ref1.pnum == kGenCase ? 4049 : 4052));
  if (r.len != 20 || ref1.pnum == hvcl_target || ref1.pnum == kGenComp || ref1.pnum == kGenCond) return 13;
  const Ref ref2 = Read_ref(d + 13);
  const int16_t n2 = int16_t(Fex_get_be16(d + 18));
  if (ref2.pnum != rfct_temp_range && ref2.pnum != kGenDiff) d[20] = 0xFF;
  else if (!Fex_may_change(r, FEX_CHANGE_REFR_SETPOINT, true, auth, acct)) d[20] = 0xFF;
  else if (ref2.pnum == rfct_temp_range) d[20] = uint8_t(Write_db(r, ref2, n2, FEX_CHANGE_REFR_SETPOINT, 4051));
  else d[20] = uint8_t(Write_generic(r, ref2, s, n2, FEX_CHANGE_REFR_SETPOINT, 4050));
  return 21;
}

int Fex_pack_status(Fex_req& r) {
  if (r.len != 7) return 0;
  uint8_t* d = r.data;
  Bdpt bp;
  if (!Fex_addressed_point(r, &bp) || bp.kind != 16) return 0;
  const int m = bp.bpidx;
  int g = 0;
  for (int k = 1; k <= 12 && !g; k++) {
    Bdpt pack;
    std::memset(&pack, 0, sizeof pack);
    Db_get_bdpt(&pack, rfgn_pack, k);
    if (pack.bpidx == m) g = k;
  }
  if (!g) return 0;
  const int slot = Fex_slot_of(m);
  d[1] = uint8_t(Fex_slot_installed(slot) ? Dev_specific_item(slot, 311) : 0);
  d[7] = uint8_t(m);
  d[8] = uint8_t(Bdpt_device_status(&bp, 5, 1));
  d[9] = uint8_t(g);
  Fex_be16(d + 10, uint32_t(Fex_scale_value(m, 0)));
  Fex_be16(d + 12, uint32_t(Fex_scale_value(m, 1)));
  Fex_be16(d + 14, uint32_t(Fex_scale_value(m, 2)));
  Fex_be16(d + 16, uint32_t(Fex_scale_value(m, 7)));
  d[18] = uint8_t(Fex_scale_value(m, 3));
  d[19] = uint8_t(Fex_scale_value(m, 4));
  d[20] = 'N', d[21] = '"', d[22] = 'N', d[23] = '#';
  char text[MMI_TEXT_SIZE];
  Fex_group_text(text, m, 5);
  int pos = 24;
  Fex_append(d, &pos, FEX_DATA_MAX, "%s", text);
  return pos + 1;
}

// ---- FEX_DEFROST, FEX_ZONE_OVERRIDE, FEX_OUTPUT_OVERRIDE, FEX_MAIN_SWITCH ----------------------------
namespace {
// Line 2 of an operator-command notice.
void Command_line(char* out, int size, unsigned action) {
  if (Format_phrase(out, size, MPH_P4068, fex_lang, Fex_phrase(action)) < 0)
    std::snprintf(out, size_t(size), "%s", Fex_phrase(action));
}
}  // namespace

int Fex_defrost(Fex_req& r) {
  if (r.len < 9 || r.len > 11) return 0;
  uint8_t* d = r.data;
  r.node = d[0];
  if (d[0] != this_unit_addr) return 0;
  const int g = d[4], c = d[5], cmd = d[6];
  const int k = r.len >= 10 ? d[9] : 1;
  const int duration = r.len == 11 ? d[10] : 0;
  if (g < 1 || g > 12 || c < 1 || c > 99 || k < 1 || k > 4 || cmd > 2) return 1;
  if (!Fex_may_change(r, FEX_CHANGE_DEFROST, true, d[7], d[8])) return 1;
  const int type = Fex_val(rfct_type, g, c);
  Bdpt bp;
  std::memset(&bp, 0, sizeof bp);
  switch (type) {
    case 0:
      if (Fex_val(rfct_manual_defr_state, g, c) == cmd) return r.len;
      if (duration) Gl_putval(duration, rfct_manual_defr_interval, g, c);
      Gl_putval(cmd, rfct_manual_defr_state, g, c);
      break;
    case 2: {
      Db_get_bdpt(&bp, rf16_addr, g, c, 1);
      if (bp.bpidx == 0) return 1;
      uint8_t rec[OCTL_MAX_PAYLOAD] = {};
      const int n = Append_octl_long(rec, 0, 4, 100, cmd);
      const uint16_t dest = uint16_t(this_unit_addr << 8 | bp.addr);
      Send_octl_sub(dest, uint8_t(Fex_pval(octl_group_id, bp.bpidx)), rec, uint8_t(n),
                    uint16_t(this_unit_addr << 8 | MMIT), Next_msg_seq());
      break;
    }
    case 5: {
      Db_get_bdpt(&bp, rfdc_addr, g, c, k);
      if (bp.bpidx == 0) return 1;
      uint8_t rec[256] = {};
      Db_geta(rec, octl_dc_status_out, BPINDEX, bp.bpidx);
      rec[13] = cmd == 1 ? 0xE4 : cmd == 2 ? 0x80 : 0;
      rec[0] = 1, rec[1] = 0;
      Gl_puta(rec, octl_dc_status_out, BPINDEX, bp.bpidx);
      break;
    }
    case 6:
      Db_get_bdpt(&bp, rfgn_addr, g, c, k);
      if (bp.bpidx == 0) return 1;
      if (cmd == 2) Gn_defrost_stop(bp.bpidx - 1);
      else Gn_defrost_start(bp.bpidx - 1);
      break;
    case 3: return 1;
    default: return 2;
  }
  char name[DB_REQ_TEXT * 2], circuit[DB_REQ_TEXT], line[128];
  std::snprintf(name, sizeof name, "%s %s", Sg_name_by_key(circuit, g, c), Fex_phrase(FPH_Defrost));
  Command_line(line, sizeof line, cmd == 0 ? FPH_Auto : cmd == 1 ? FPH_Manual_On : FPH_Manual_Off);
  Announce(r, FPH_PCT_s, name, line);
  return r.len;
}

int Fex_zone_override(Fex_req& r) {
  if (r.len != 7) return 0;
  uint8_t* d = r.data;
  r.node = d[0];
  if (d[0] != this_unit_addr) return 0;
  const int z = d[3], cmd = d[4];
  if (z < 1 || z > 25) return 1;
  if (!Fex_may_change(r, FEX_CHANGE_LIGHTING, true, d[5], d[6])) return 1;
  const int s = Fex_val(lite_zone_status, z);
  int status = -1, hist = 0;
  unsigned action = 0;
  if (cmd == 0 && s == 2) status = 0, hist = 1, action = 478;
  else if (cmd == 0 && s == 3) status = 1, hist = 0, action = 478;
  else if (cmd == 1 && s != 2) status = 2, hist = 1, action = 2156;
  else if (cmd == 2 && s != 3) status = 3, hist = 0, action = 2155;
  else if (cmd >= 3 && s != 9) status = 9, hist = 1, action = 3632;
  if (status < 0) return 7;
  Gl_putval(status, lite_zone_status, z);
  Gl_putval(hist, lite_zone_status_hist, z);
  char name[DB_REQ_TEXT], line[128];
  Fex_name_text(name, z);
  Command_line(line, sizeof line, action);
  Announce(r, FPH_P1998, name, line);
  return 7;
}

int Fex_output_override(Fex_req& r) {
  if (r.len != 8) return 0;
  uint8_t* d = r.data;
  Bdpt bp;
  const int cmd = d[7];
  if (!Fex_addressed_point(r, &bp) || bp.kind > 1 || cmd > 3) return 1;
  if (!Fex_may_change(r, FEX_CHANGE_OUTPUT, false, 0, 0)) return 1;
  const int on = cmd % 2 == 0;
  Gl_putval(cmd >= 2 ? 2 : 0, digi_override_status, BPINDEX, bp.bpidx);
  Gl_putval(on, digi_current_value, BPINDEX, bp.bpidx);
  // Recorded in the audit trail under the front end's user like the other commands.
  char name[DB_REQ_TEXT], line[128];
  Fex_ptext(name, digi_name, bp.bpidx);
  Command_line(line, sizeof line, cmd < 2 ? FPH_Auto : on ? FPH_Manual_On : FPH_Manual_Off);
  Announce(r, FPH_PCT_s, name, line);
  return 0;
}

int Fex_main_switch(Fex_req& r) {
  if (r.len != 10) return 0;
  uint8_t* d = r.data;
  r.node = d[0];
  if (d[0] != this_unit_addr) return 0;
  const int pnum = d[5] == 0 ? rfgn_addr : rfgn_pack;
  Bdpt bp;
  std::memset(&bp, 0, sizeof bp);
  if (pnum == rfgn_addr) Db_get_bdpt(&bp, pnum, d[6], d[7], d[8]);
  else Db_get_bdpt(&bp, pnum, d[6]);
  if (bp.bpidx == 0 || bp.addr == 0) return 0;
  const int slot = Fex_slot_of(bp.bpidx);
  if (slot < 0) return 0;
  if (!Fex_may_change(r, FEX_CHANGE_DEVICE, true, d[3], d[4])) {
    d[10] = 0;
    return 11;
  }
  const int on = d[9] != 0;
  d[10] = uint8_t(Show_device_param_notice(slot, pnum, d[6], d[7], d[8], on, 0));
  if (d[10] == 1) {
    char name[DB_REQ_TEXT * 2], ctl[DB_REQ_TEXT], line[128];
    std::snprintf(name, sizeof name, "%s %s", Fex_ptext(ctl, octl_name, bp.bpidx), Fex_phrase(FPH_Main_Switch));
    Command_line(line, sizeof line, on ? FPH_Auto : FPH_Manual_Off);
    Announce(r, FPH_PCT_s, name, line);
  }
  return 11;
}

// ---- FEX_CLOCK, FEX_SET_CLOCK ----------------------------------------------------------------------------
int Fex_clock(Fex_req& r) {
  uint8_t* d = r.data;
  const int dst = Fex_val(syst_dst_active);
  if (r.len == 0) {
    Fex_be32(d, uint32_t(Fex_val(syst_current_tot_sec)));
    d[4] = uint8_t(dst);
    return 5;
  }
  const int t = Fex_val(syst_current_time);
  d[0] = uint8_t(Fex_val(syst_current_day));
  d[1] = uint8_t(Fex_val(syst_current_month));
  d[2] = uint8_t(Fex_val(syst_current_year) % 100);
  d[3] = uint8_t(t / 100);
  d[4] = uint8_t(t % 100);
  d[5] = uint8_t(dst);
  return 6;
}

int Fex_set_clock(Fex_req& r) {
  uint8_t* d = r.data;
  uint32_t secs;
  int n;
  if (r.len == 4) {
    secs = uint32_t(d[0]) << 24 | uint32_t(d[1]) << 16 | uint32_t(d[2]) << 8 | d[3];
    n = 4;
  } else {
    if (r.len < 6) return 0;
    Clock_rec c{};
    c.day = d[0], c.month = d[1], c.year = uint8_t(d[2] % 100), c.hour = d[3], c.minute = d[4], c.second = d[5];
    c.century = c.year < 70 ? 20 : 19;
    secs = Clock_to_secs(&c);
    n = 6;
  }
  // A date that is no valid clock value (seconds 0) would set the clock to 1970: refused.
  if (secs == 0 || secs > CLOCK_LAST_SEC) return 0;
  if (!Fex_may_change(r, FEX_CHANGE_CLOCK, false, 0, 0)) return 0;
  Set_controller_clock(secs, '1', Fex_change_by(r));
  return n;
}
