// SC4 unit stage timing: one common demand for all stages of a kind (stage 1's target), stages
// brought on one after another at the stage interval once the fan has started, taken off from the
// highest running stage down, each held on for its minimum run; and the bypass damper that holds
// the coil below the entering-air dew point while the unit dehumidifies.
#include "control/HVAC-PRIV.h"

// Per unit and stage: seconds from the start of a sequence to the stage's switching, recomputed
// when a stage starts its on (or off) sequence.
int32_t Sc4_cool_on_delay[HVAC_UNITS + 1][HVAC_COOL_STAGES + 1];
int32_t Sc4_cool_off_delay[HVAC_UNITS + 1][HVAC_COOL_STAGES + 1];
int32_t Sc4_heat_on_delay[HVAC_UNITS + 1][HVAC_RECLAIM_STAGES + 1];
int32_t Sc4_heat_off_delay[HVAC_UNITS + 1][HVAC_RECLAIM_STAGES + 1];
int32_t Sc4_aux_on_delay[HVAC_UNITS + 1][HVAC_AUX_STAGES + 1];
int32_t Sc4_aux_off_delay[HVAC_UNITS + 1][HVAC_AUX_STAGES + 1];

namespace {
constexpr int SC4_COOL_STAGES = 4;

// One kind of stage (cooling, heat reclaim, auxiliary heat) with its parameters and state codes.
struct Sc4_kind {
  bool cooling;
  int count_pnum;   // stage count; 0: the four cooling stages of an SC4 unit
  int max_stages;
  int state_pnum, stage_dim, target_pnum, delay_pnum, minrun_pnum;
  int running[4];
  int left_out[3];  // states that get no slot in the on sequence (-1 unused)
  int pre_timer, post_timer, minrun_timer;
  int off, pre, desired, on, dehum, verify;
  int status_on, status_verify;   // hvac_status when a stage is desired / when it leaves
};

const Sc4_kind kCool{true, 0, SC4_COOL_STAGES, hvac_cool_status, DK_CLS, hvcl_target,
                     hvcl_stage_delay, hvcl_min_run_time, {5, 16, 15, 11}, {0, 3, 4},
                     HT_COOL_PRE, HT_COOL_POST, HT_SC4_COOL_RUN, 8, 14, 12, 5, 11, 9, 6, 7};
const Sc4_kind kReclaim{false, hvht_num_of_htrm_stages, HVAC_RECLAIM_STAGES, hvac_heat_status,
                        DK_AHHRS, hvht_target, hvht_stage_delay, hvht_min_run_time,
                        {7, 16, 15, 10}, {0, -1, -1}, HT_RECLAIM_PRE, HT_RECLAIM_POST,
                        HT_SC4_RECLAIM_RUN, 4, 14, 11, 7, 10, 5, 9, 10};
const Sc4_kind kAux{false, hvht_num_of_aux_heat_stages, HVAC_AUX_STAGES, hvac_aux_heat_status,
                    DK_AUXHS, hvht_aux_target, hvht_stage_delay, hvht_min_run_time,
                    {7, 16, 15, 10}, {0, 3, -1}, HT_AUX_PRE, HT_AUX_POST, HT_SC4_AUX_RUN,
                    4, 14, 11, 7, 10, 5, 9, 10};

int32_t* On_delay(const Sc4_kind& k) {
  return &k == &kCool ? Sc4_cool_on_delay[Hvac_unit] : &k == &kReclaim ? Sc4_heat_on_delay[Hvac_unit]
                                                                       : Sc4_aux_on_delay[Hvac_unit];
}
int32_t* Off_delay(const Sc4_kind& k) {
  return &k == &kCool ? Sc4_cool_off_delay[Hvac_unit] : &k == &kReclaim ? Sc4_heat_off_delay[Hvac_unit]
                                                                        : Sc4_aux_off_delay[Hvac_unit];
}

int Stage_count(const Sc4_kind& k) {
  int n = k.count_pnum ? Hv(k.count_pnum) : SC4_COOL_STAGES;
  return n < 0 ? 0 : n > k.max_stages ? k.max_stages : n;
}

bool Sc4_in(const int* set, int size, int v) {
  for (int i = 0; i < size; ++i)
    if (set[i] == v) return true;
  return false;
}
bool Sc4_running(const Sc4_kind& k, int state) { return Sc4_in(k.running, 4, state); }

// State of stage i of the kind (the stage being processed answers with its working state).
int State_of(const Sc4_kind& k, int i, int s, int current) {
  if (i == s) return current;
  return Db_getval(k.state_pnum, int(Hvac_unit), i);
}

void Set_stage_dim(const Sc4_kind& k, int s) { Hvac_dims[k.stage_dim] = s; }

void Set_dehum_status(int s, int v) {
  Hvac_dims[DK_CLS] = s;
  if (Hv(hvac_dehum_status) != v) Hput(hvac_dehum_status, v);
}

void Set_status(int v) {
  if (Hv(hvac_status) != v) Hput(hvac_status, v);
}

// Demand of the kind: 0 none, 1 by temperature, 2 by dehumidification (cooling only); -1 when the
// control temperature or the target does not read.
int Demand(const Sc4_kind& k, int s, bool keep) {
  float t = 0, T = 0;
  if (!Hvac_control_temp(&t, 1)) return -1;
  Set_stage_dim(k, 1);
  const bool t_ok = Hf_ok(k.target_pnum, &T);
  Set_stage_dim(k, s);
  if (!t_ok) return -1;
  const float db = Hvac_zone_db;
  if (!k.cooling) {
    const float base = T - Hvac_heat_sb_offset +
                       (&k == &kReclaim ? Hvac_reclaim_reheat_offset : Hvac_aux_reheat_offset);
    return t <= (keep ? base + db : base - db) ? 1 : 0;
  }
  if (t >= (keep ? T + Hvac_cool_sb_offset - db : T + Hvac_cool_sb_offset + db)) return 1;
  const float off = Hvac_dehum_sb_offset, lo = Hf(hvdh_cool_lolim_target);
  Hvac_dims[DK_CLS] = s;
  const float hdb = float(Hv(hvdh_humid_target_deadband));
  const float rh_target = Hf(hvdh_humid_target) + off + (keep ? -hdb : hdb);
  if (Hf(hvac_calc_humidity) >= rh_target && lo < t) return 2;
  const float dp_target = Hf(hvac_calc_dewpoint_setpoint) + off + (keep ? -db : db);
  if (Hf(hvac_calc_dewpoint_discharge) > dp_target && lo < t) return 2;
  return 0;
}

int32_t Interval_secs(const Sc4_kind& k) { return Hv(k.delay_pnum) * 60; }

void Build_on_delays(const Sc4_kind& k, int n, int s, int state) {
  int32_t* on = On_delay(k);
  int32_t acc = Hvac_fan_high_on == 1 ? 0 : Hv(hvfn_motor_delay);
  const int32_t step = Interval_secs(k);
  for (int i = 1; i <= n; ++i) {
    if (!Sc4_in(k.left_out, 3, State_of(k, i, s, state))) {
      on[i] = acc;
      acc += step;
    } else {
      on[i] = 0;
    }
  }
}

void Build_off_delays(const Sc4_kind& k, int n, int s, int state) {
  int32_t* off = Off_delay(k);
  int32_t acc = 0;
  const int32_t step = Interval_secs(k);
  for (int i = n; i >= 1; --i) {
    if (i == s || Sc4_running(k, State_of(k, i, s, state))) {
      off[i] = acc;
      acc += step;
    } else {
      off[i] = 0;
    }
  }
}

uint16_t Secs16(int32_t v) { return uint16_t(v < 0 ? 0 : v > 0xFFFE ? 0xFFFE : v); }

bool Sc4_other_running(const Sc4_kind& k, int n, int s) {
  for (int i = 1; i <= n; ++i)
    if (i != s && Sc4_running(k, Db_getval(k.state_pnum, int(Hvac_unit), i))) return true;
  return false;
}

void Stage(const Sc4_kind& k, int* state, int s) {
  const int n = Stage_count(k);
  if (s < 1 || s > n) return;
  uint16_t* pre = Hut(k.pre_timer + s - 1);
  uint16_t* post = Hut(k.post_timer + s - 1);
  uint16_t* minrun = Hut(k.minrun_timer + s - 1);
  int st = *state;
  if (st == k.off || st == k.pre) {
    const int d = Demand(k, s, false);
    if (d < 0) return;
    Hvac_timer_stop(post);
    if (d == 0) {
      Hvac_timer_stop(pre);
      st = k.off;
    } else {
      Hvac_fan_speed_sel = 1;
      Build_on_delays(k, n, s, st);
      if (Hvac_timer_check_start(pre, Secs16(On_delay(k)[s]))) {
        st = k.desired;
        Set_status(k.status_on);
        Hvac_timer_stop(pre);
      } else {
        st = k.pre;
      }
    }
  } else if (st == k.desired) {
    Hvac_fan_speed_sel = 1;
    if (Hvac_fan_running()) {
      st = k.on;
      Build_off_delays(k, n, s, st);
    }
  } else if (st == k.verify) {
    if (!Sc4_other_running(k, n, s)) {
      Set_status(4);
      Hvac_fan_speed_sel = 0;
      if (k.cooling) Set_dehum_status(s, 0);
    }
    st = k.off;
    Hvac_timer_stop(post);
    Hvac_timer_stop(minrun);
  } else if (Sc4_running(k, st)) {
    const int d = Demand(k, s, true);
    if (d < 0) return;
    Hvac_fan_speed_sel = 1;
    if (k.cooling)
      Hvac_bypass_pos = 0;
    else if (!Hvac_dehum_active)
      Hvac_bypass_pos = 100;
    Hvac_timer_stop(pre);
    if (!Hvac_fan_running()) {
      *state = k.verify;
      Set_status(k.status_verify);
      return;
    }
    if (!k.cooling && !Hvac_dehum_active) Set_status(8);
    Hvac_timer_check_start(minrun, Secs16(Hv(k.minrun_pnum) * 60));
    if (k.cooling) {
      if (d == 2) {
        Set_status(11);
        Set_dehum_status(s, 1);
        Hvac_sc4_bypass_damper();
      } else {
        Set_status(5);
        Set_dehum_status(s, 0);
      }
    }
    if (d != 0) {
      Hvac_timer_stop(post);
      st = k.cooling ? (d == 2 ? k.dehum : k.on) : (Hvac_dehum_active ? k.dehum : k.on);
    } else if (!Hvac_timer_check_start(post, Secs16(Off_delay(k)[s]))) {
      st = 15;
    } else if (*minrun == 0) {
      st = k.verify;
      Set_status(k.status_verify);
    } else {
      st = 16;
    }
  } else if (k.cooling && (st == 3 || st == 4)) {
    Set_dehum_status(s, 0);
  }
  *state = st;
}
}  // namespace

void Hvac_sc4_cool_stage(int* state, int s) {
  Stage(kCool, state, s);
  Hvac_dims[DK_CLS] = s;
}
void Hvac_sc4_heat_stage(int* state, int s) {
  Stage(kReclaim, state, s);
  Hvac_dims[DK_AHHRS] = s;
}
void Hvac_sc4_aux_stage(int* state, int s) {
  Stage(kAux, state, s);
  Hvac_dims[DK_AUXHS] = s;
}

bool Hvac_min_coil_temp(float* out) {
  const int n = Hvac_type() == 3 ? SC4_COOL_STAGES : Hv(hvcl_num_of_cool_stages) - Hv(hvcl_num_precond_coils);
  const int keep = Hvac_dims[DK_CLS];
  float lowest = 99999.0f;
  bool found = false;
  for (int i = 1; i <= n && i <= HVAC_COOL_STAGES; ++i) {
    Hvac_dims[DK_CLS] = i;
    int on = 0;
    float coil = 0;
    if (Hdigi(hvcl_cool_stages_outp, &on) && on == 1 && Hanlg(hvcl_coil_temp, &coil)) {
      if (coil < lowest) lowest = coil;
      found = true;
    }
  }
  Hvac_dims[DK_CLS] = keep;
  if (found) *out = lowest;
  return found;
}

void Hvac_sc4_bypass_damper() {
  float p = 0;
  Hanlg(hvac_bypass_damper, &p);
  float c = 0;
  // Without a coil temperature there is nothing to compare: the damper holds its position.
  if (!Hvac_min_coil_temp(&c)) {
    Hvac_bypass_pos = p;
    return;
  }
  const float d = Hf(hvac_calc_dewpoint_entering) - Hf(hvac_smart_coil_constant);
  const float adj = Hf(hvac_smart_coil_adj);
  if (c > d)
    Hvac_bypass_pos = p + adj;
  else if (c < d)
    Hvac_bypass_pos = p - adj;
  if (Hvac_bypass_pos < 0) Hvac_bypass_pos = 0;
  if (Hvac_bypass_pos > 100) Hvac_bypass_pos = 100;
}
