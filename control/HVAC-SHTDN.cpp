// HVAC unit shutdowns (fire, smoke, digital input, phase loss, demand limit) and load shed with
// the memory of which outputs were on when the unit was shed.
#include "alarms/ALARMS.h"
#include "control/HVAC-PRIV.h"

namespace {
// Value of an allocated digital input named by holder; false when no point is allocated.
bool Input(int holder, int* v) {
  if (holder == hvac_mntr_phloss) return Hvac_phase_loss_input(v);
  uint8_t b = 0;
  if (!Db_agetb(&b, digi_current_value, holder, DIMLIST, Hvac_dims)) return false;
  *v = b;
  return true;
}

// Calls fn(holder, analog) for each output of the unit, in the shed order, with the stage
// entries of Hvac_dims set for the staged ones.
template <class F> void For_each_output(F fn) {
  const int fan = Hvac_fan_type;
  if (fan == 1) {
    fn(hvfn_hi_speed, false);
    fn(hvfn_lo_speed, false);
  } else {
    fn(hvfn_outp, false);
    if (fan == 2) fn(hvfn_inv_speed, true);
  }
  int cool = Hv(hvcl_num_of_cool_stages);
  if (Hvac_type() == 3) {
    const int fans = Hv(hvac_num_cond_fans) == 1 ? 6 : 8;
    for (int i = 1; i <= fans; ++i) {
      Hvac_dims[DK_SCCF] = i;
      fn(hvac_cond_out, false);
    }
    fn(hvac_bypass_damper, true);
    cool = 4;
  }
  for (int s = 1; s <= cool && s <= HVAC_COOL_STAGES; ++s) {
    Hvac_dims[DK_CLS] = s;
    fn(hvcl_cool_stages_outp, false);
  }
  const int reclaim = Hv(hvht_num_of_htrm_stages);
  for (int s = 1; s <= reclaim && s <= HVAC_RECLAIM_STAGES; ++s) {
    Hvac_dims[DK_AHHRS] = s;
    fn(hvht_htrm_stages, false);
  }
  const int aux = Hv(hvht_num_of_aux_heat_stages);
  for (int s = 1; s <= aux && s <= HVAC_AUX_STAGES; ++s) {
    Hvac_dims[DK_AUXHS] = s;
    fn(hvht_aux_heat_stages, false);
  }
  if (Hv(hvdm_damper_enabled)) fn(hvdm_outside_damper, false);
  if (Hv(hvdh_type) == 2) fn(hvdh_outp, false);
}

// Reads / writes one per-point parameter of the point named by holder.
int Point_get(int pnum, int holder) {
  uint8_t b = 0;
  if (!Db_agetb(&b, pnum, holder, DIMLIST, Hvac_dims)) return -1;
  return b;
}
void Point_put(int pnum, int holder, int v) { Gl_putval(v, pnum, holder, DIMLIST, Hvac_dims); }

void Shtdn_set_status(int s) {
  if (Hv(hvac_status) != s) Hput(hvac_status, s);
}
}  // namespace

void Hvac_lshd_shed_outputs() {
  if (!Db_getval(lshd_manual_override_enable, 1)) return;
  if (!Bool_lock()) return;
  For_each_output([](int holder, bool analog) {
    int on = 0;
    if (analog) {
      float f = 0;
      if (!Db_agetf(&f, anlg_current_value, holder, DIMLIST, Hvac_dims)) return;
      on = int(f) == 1;
    } else {
      on = Point_get(digi_current_value, holder) == 1;
    }
    if (on) Point_put(analog ? anlg_value_before_lshd : digi_value_before_lshd, holder, 1);
  });
  Bool_unlock();
}

void Hvac_lshd_restore_outputs() {
  if (!Bool_lock()) return;
  For_each_output([](int holder, bool analog) {
    const int before = analog ? anlg_value_before_lshd : digi_value_before_lshd;
    const int ovr = analog ? anlg_override_enable_in_lshd : digi_override_enable_in_lshd;
    if (Point_get(ovr, holder) == 1) {
      Point_put(ovr, holder, 0);
      Point_put(before, holder, 0);
    }
    if (Point_get(before, holder) == 1) {
      if (analog)
        Gl_putfval(1.0, anlg_current_value, holder, DIMLIST, Hvac_dims);
      else
        Point_put(digi_current_value, holder, 1);
      Point_put(before, holder, 0);
    }
  });
  Bool_unlock();
}

// The unit's phase-loss monitor is chosen among the site's monitors (hvac_mntr_phloss_real_point):
// hvac_mntr_phloss holds the digital input's point number, 0 when none is chosen.
bool Hvac_phase_loss_input(int* value) {
  constexpr int DIGITAL_INPUT = 0;   // board-point kind of the monitors
  const int p = Hv(hvac_mntr_phloss);
  if (p < 1) return false;
  Bdpt bp;
  Bdpt_decode(&bp, DIGITAL_INPUT, p);
  if (bp.kind == 255 || bp.num == 0) return false;   // not allocated, or no address
  *value = Db_getval(digi_current_value, BPINDEX, p);
  return true;
}

int Hvac_demand_limited() {
  const int dl = Hv(hvac_demand_limit_unit);
  if (dl >= 10) return -1;
  int step = Db_getval(dlim_current_step, dl + 1);
  int level;
  if (step & 0x80) {
    step &= 0x7f;
    level = Hv(hvac_demand_limit_emer_level);
  } else {
    level = Hv(hvac_demand_limit_level);
  }
  return step >= level ? 1 : 0;
}

int Hvac_shutdown_checks() {
  const int u = Hvac_unit;
  int result = 0;
  int v = 0;
  // Fire: one input for the site, its alarm evaluated once per cycle (with unit 1).
  if (Input(hvac_mntr_fire, &v)) {
    if (u == 1) Alarm_check_value(52, 1, 0, 0, v);
    if (Hv(hvfn_shtdwn_on_fire_alarm)) {
      if (v == 1) {
        Shtdn_set_status(0);
        result = 1;
      } else if (Hv(hvac_status) == 0) {
        Shtdn_set_status(4);
      }
    }
  }
  struct Check { int point, alarm, enable, down; };
  static constexpr Check checks[] = {
      {hvac_mntr_smoke, 53, hvfn_shtdwn_on_smoke_detect, 1},
      {hvac_mntr_digi_input, 226, hvfn_shtdwn_on_digi_input, 21},
      {hvac_mntr_phloss, 54, hvac_shtdwn_phloss_enabl, 2},
  };
  for (const Check& c : checks) {
    if (!Input(c.point, &v)) continue;
    Alarm_check_value(c.alarm, u, 0, 0, v);
    if (!Hv(c.enable)) continue;
    if (v == 1) {
      Shtdn_set_status(c.down);
      result = 1;
    } else if (Hv(hvac_status) == c.down) {
      Shtdn_set_status(4);
    }
  }
  // Demand limit.
  const int limited = Hvac_demand_limited();
  if (limited > 0) {
    Shtdn_set_status(3);
    result = 1;
  } else if (limited == 0 && Hv(hvac_status) == 3) {
    Shtdn_set_status(4);
  }
  // Load shed.
  const int type = Hvac_type();
  if (type == 0 || type == 1 || type == 2 || (type == 7 && Hvac_generic_sheds())) {
    const int status = Hv(hvac_status);
    const int end_count = Db_getval(lshd_end_count, 1), delay = Hv(hvac_lshd_dly_start);
    auto wait_or_restore = [&]() {
      result = 1;
      if (delay > end_count) {
        if (status != 23) Hput(hvac_status, 23);
        return true;
      }
      Hvac_lshd_restore_outputs();
      Shtdn_set_status(4);
      result = 0;
      return false;
    };
    if (Db_getval(lshd_syst_state, 1) == 1) {
      const int level = Hv(hvac_shed_level), cur = Db_getval(lshd_vq740_level, 1);
      if (level > 0 && level <= cur) {
        if (status != 22) {
          Hvac_lshd_shed_outputs();
          Hput(hvac_status, 22);
          Hvac_lshd_flag = 1;
        } else {
          Hvac_lshd_flag = 0;
        }
        result = 1;
      } else if (cur > 0 && level > cur && (status == 22 || status == 23)) {
        if (wait_or_restore()) Hvac_lshd_flag = 1;
      }
    } else if (status == 22 || status == 23) {
      wait_or_restore();
    }
  }
  if (Input(hvdh_desiccant_fault, &v)) Alarm_check_value(62, u, 0, 0, v);
  if (Input(hvdh_compressor_fault, &v)) Alarm_check_value(63, u, 0, 0, v);
  return result;
}
