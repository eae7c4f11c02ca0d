// HVAC outside-air damper and the cooling night setback.
#include "control/HVAC-PRIV.h"

float Hvac_cool_setback() {
  static constexpr Hvac_setback_params cool = {
      hvcl_nsetbk_sched_type, hvcl_nsetbk_num_of_scheds, hvcl_nsetbk_on_time,
      hvcl_nsetbk_off_time, hvcl_nsetbk_days, hvcl_nsetbk_hdays, hvcl_nsetbk_override_enable,
      hvcl_nsetbk_override_dur, hvcl_nsetbk_active, hvcl_nsetbk_offset, HT_COOL_OVR};
  return Hvac_setback_offset(cool);
}

void Hvac_damper_control() {
  Hu().econ_on = 0;
  if (!Hv(hvdm_damper_enabled)) return;
}
