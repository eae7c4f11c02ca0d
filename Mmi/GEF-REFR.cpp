// Get functions of the rack, suction-group and compressor screens that compute what they show:
// suction temperatures from pressures, sums over a rack's suction groups, the unit of a condenser
// target, and the animation frame and unloader icon of running equipment.
#include <cmath>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"

// ---- Animated icons ------------------------------------------------------------------------------
// The frame of a turning icon: the seconds of the minute modulo the icon's frame count.
int Animation_frame() {
  const Icon_rec* ic = global_v_fld ? Get_icon_record(global_v_fld->phrase) : nullptr;
  int frames = ic && ic->frames ? ic->frames : 1;
  return (Db_getval(syst_current_min_sec) & 0xFF) % frames;
}
namespace {
bool On_rack_patterns() { return current_screen.screen && Screen_code_of(current_screen.screen) == SCN_01_1025; }
// The first bit of compressor comp in a step pattern of suction group sg: every compressor before
// it takes one bit and one per unloader.
int Compressor_bit(int sg, int comp) {
  int bit = 0;
  for (int i = 1; i < comp; ++i) bit += 1 + Db_getval(rfcp_num_of_unld, sg, i);
  return bit;
}
// Bit `bit` of step pattern k of suction group sg, of the list the screen shows (the manual
// patterns while they are chosen, else the automatic ones).
bool Rack_pattern_bit(int sg, int k, int bit) {
  if (k < 1 || bit < 0 || bit > 31) return false;
  int pnum = Db_getval(refr_manual_patterns, sg) ? refr_rack_pattern2 : refr_rack_pattern1;
  return (uint32_t(Db_getval(pnum, sg, k)) >> bit) & 1;
}
// The pattern of a rack-pattern page's field: seven patterns a page after the compressor pages and
// three other pages, two rows a pattern (k counted within the page).
int Rack_pattern_index(int k) { return (page_num - (Db_getval(rfcp_num_of_comp, cur_dim[DK_SG]) + 3)) * 7 + k; }
}  // namespace

// The field's value as an on/off state: running turns, stopped stands at frame 0. On the rack
// pattern pages a compressor icon shows whether the compressor runs in the pattern of its row.
void Animate_icon_if_on() {
  if (On_rack_patterns()) {
    int sg = cur_dim[DK_SG], comp = global_v_fld->o;
    int k = Rack_pattern_index((global_v_fld->r + 1) / 2 - 2);
    Mmi_set_whole(Mmi_value_register, Rack_pattern_bit(sg, k, Compressor_bit(sg, comp)) ? 1 : 0);
    Mmi_set_kind(Mmi_value_register, MMI_NO_VALUE);
    return;
  }
  Get_mmi_fld();
  Mmi_value_reg& r = Mmi_value_register;
  int32_t on = Mmi_number(r) != 0.0;
  Mmi_set_kind(r, MMI_NO_VALUE);
  Mmi_set_whole(r, on ? Animation_frame() : 0);
}

namespace {

using mmi_valreg::R;
using mmi_field::V;
bool Display_in_deg_f() { return Db_getval(syst_mmiunits_temp) == 3; }

// A temperature in degrees F as the display shows it (a double of kind MMI_FIXED).
void Temp_to_register(double deg_f) {
  Mmi_set_fixed(R(), Display_in_deg_f() ? deg_f : (deg_f - 32.0) / 1.8);
}

// ---- Suction groups ------------------------------------------------------------------------------
void Get_suct_target_as_temp() {
  Temp_to_register(Refrig_pres_to_temp(V(refr_refrigerant), Db_getfval(rfsg_target_psi, DIMLIST, cur_dim)));
}

// The measured suction temperature when it is monitored and readable, else the saturation
// temperature of the suction pressure, else 0.0.
void Get_act_or_conv_suct_temp() {
  int sg = cur_dim[DK_SG];
  float t = 0;
  if (V(rfsg_mntr_sctn_temp_enabl) && Db_cgetf(&t, anlg_current_value, rfsg_current_sctn_temp, sg)) {
    Temp_to_register(t);
    return;
  }
  float psi = 0;
  if (Db_cgetf(&psi, anlg_current_value, rfsg_sctn_psi, sg)) {
    Temp_to_register(Refrig_pres_to_temp(V(refr_refrigerant), psi));
    return;
  }
  Mmi_set_fixed(R(), 0.0);
}

// Parameter p summed over the suction groups of the rack on line o (five racks a page).
void Sum_for_all_suctions_on_rack() {
  const Variable_field* f = global_v_fld;
  const Parm_def* d = Db_parm_def(f->p);
  if (!d) return;
  int rack = Rack_physical_index(f->o + Get_page_index() * 5);
  int32_t dims[230];
  std::memcpy(dims, cur_dim, sizeof dims);
  dims[DK_RK] = rack;
  int n = rack ? Db_getval(refr_num_of_sctn_grps_per_rack, rack) : 0;
  bool is_float = d->base_kind == BK_FLOAT;
  double fsum = 0;
  int32_t isum = 0;
  for (int j = 1; j <= n; ++j) {
    dims[DK_SG] = Db_getval(refr_sctn_grp_index, rack, j);
    if (dims[DK_SG] < 1) continue;
    if (is_float) {
      float v = 0;
      if (f->b) Db_getf(&v, f->p, f->b, DIMLIST, dims);
      else Db_getf(&v, f->p, DIMLIST, dims);
      fsum += std::lround(v * 10.0f);
    } else {
      int32_t v = 0;
      if (f->b) Db_geti(&v, f->p, f->b, DIMLIST, dims);
      else Db_geti(&v, f->p, DIMLIST, dims);
      isum += v;
    }
  }
  if (is_float) {
    Mmi_set_real(R(), fsum / 10.0);
    Mmi_set_kind(R(), d->elem_size == 4 ? Mmi_fixed_kind(1) : MMI_FIXED);
    R().min = d->min < 0 ? (d->elem_size == 4 ? MMI_NO_MIN : -32768) : 0;
  } else {
    Mmi_set_integer(R(), isum);
    R().min = d->min < 0 ? MMI_NO_MIN : 0;
  }
}

void Get_max_of_value_and_one() {
  Get_mmi_fld();
  if (Mmi_kind(R()) == MMI_INTEGER && Mmi_whole(R()) > 1) Mmi_set_whole(R(), 1);
}

// The unit of a condenser target: a pressure for discharge-pressure control, else a temperature.
void Target_psi_or_deg_F() {
  int sensor = V(rfcd_cntl_sensor_type);
  Get_unit_text(R().text, sensor == 1 || sensor == 4 ? 1 : 3);
  Mmi_set_kind(R(), MMI_TEXT);
}

void Animate_icon() { Mmi_set_whole(R(), Animation_frame()); }
// Fan o of the rack's evaporative condenser: its proof input when assigned, else its output.
void Animate_evap_cond_fan_icon() {
  int rack = cur_dim[DK_RK], fan = global_v_fld->o;
  uint8_t on = 0;
  if (!Db_cgetb(&on, digi_current_value, rfcd_fan_inp, rack, fan)) {
    on = 0;
    Db_agetb(&on, digi_current_value, rfcd_fan_outp, rack, fan);
  }
  Mmi_set_whole(R(), on ? Animation_frame() : 0);
}

// Unloader n of compressor o: loaded when its output is on; on the rack pattern pages, when its
// bit is set in the pattern of the field's list position (b + 1).
bool Unloader_loaded(int sg, int comp, int n) {
  if (On_rack_patterns()) return Rack_pattern_bit(sg, Rack_pattern_index(global_v_fld->b + 1), Compressor_bit(sg, comp) + n);
  uint8_t on = 0;
  Db_agetb(&on, digi_current_value, rfcp_unld, sg, comp, n);
  return on != 0;
}
// The icon of unloader n (1 bottom, 3 top) of compressor o with its neighbour n + 1 when that
// exists, `loaded` telling each unloader's state; a compressor without unloader n loses the field
// while the screen stays open.
template <typename Loaded>
void Unloader_icon(int n, Loaded loaded) {
  Variable_field* f = global_v_fld;
  int sg = cur_dim[DK_SG], comp = f->o;
  int count = Db_getval(rfcp_num_of_unld, sg, comp);
  if (count < n) {
    f->cond = 4639;
    f->phrase = 0;
    return;
  }
  bool low = loaded(sg, comp, n);
  if (n == count) f->phrase = low ? ICO_ONE_ON : ICO_ONE_OFF;
  else f->phrase = ICO_TWO_OFF_OFF + (low ? 2 : 0) + (loaded(sg, comp, n + 1) ? 1 : 0);
  Mmi_set_whole(R(), 0);
}
void Get_top_unloader_icon() { Unloader_icon(3, Unloader_loaded); }
void Get_bottom_unloader_icon() { Unloader_icon(1, Unloader_loaded); }

// The automatic pattern next to the one in force: the one before it for fields on the rows given,
// the one after it elsewhere (never below pattern 1).
int Neighbour_pattern(bool before) {
  int i = V(refr_rack_pattern1_index) + (before ? -1 : 1);
  return i < 1 ? 1 : i;
}
bool Auto_pattern_bit(int sg, int i, int bit) {
  return bit >= 0 && bit < 32 && ((uint32_t(Db_getval(refr_rack_pattern1, sg, i)) >> bit) & 1);
}
void Animate_icon_pattern() {
  int sg = cur_dim[DK_SG];
  int i = Neighbour_pattern(global_v_fld->r == 17);
  Mmi_set_whole(R(), Auto_pattern_bit(sg, i, Compressor_bit(sg, global_v_fld->o)) ? 1 : 0);
  Mmi_set_kind(R(), MMI_NO_VALUE);
}
bool Unloader_in_neighbour_pattern(int sg, int comp, int n) {
  int i = Neighbour_pattern(global_v_fld->r == 17 || global_v_fld->r == 18);
  return Auto_pattern_bit(sg, i, Compressor_bit(sg, comp) + n);
}
void Get_top_unloader_icon_patt() { Unloader_icon(3, Unloader_in_neighbour_pattern); }
void Get_bottom_unloader_icon_patt() { Unloader_icon(1, Unloader_in_neighbour_pattern); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(5958, Animate_icon),
    MMI_ROW(5959, Animate_icon_if_on),
    MMI_ROW(5961, Animate_evap_cond_fan_icon),
    MMI_ROW(5988, Sum_for_all_suctions_on_rack),
    MMI_ROW(5989, Get_max_of_value_and_one),
    MMI_ROW(6040, Target_psi_or_deg_F),
    MMI_ROW(6084, Get_top_unloader_icon),
    MMI_ROW(6086, Get_bottom_unloader_icon),
    MMI_ROW(5960, Animate_icon_pattern),
    MMI_ROW(6085, Get_top_unloader_icon_patt),
    MMI_ROW(6087, Get_bottom_unloader_icon_patt),
    MMI_ROW(6340, Get_suct_target_as_temp),
    MMI_ROW(6341, Get_act_or_conv_suct_temp),
};
}  // namespace

const Mmi_code_rows Gef_refr_rows = {rows, sizeof rows / sizeof rows[0]};
