// Init functions of the rooftop-controller screens: schedules of the "11" kind show a duration in
// place of a time of day, and the cooling and heating configuration screens offer no next page
// for a unit without stages of that kind.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int SCHED_DURATION = 11;

void Prepare_hvac_rtc_sched() {
  for (int i = 0; i < Mmi_screen_hdr.var_count && i < MAX_VAR_FIELDS; ++i) {
    Variable_field& f = screen_v_flds[i];
    if (f.t != FT_TI) continue;
    if (Db_getval(rtc_sched_type, cur_dim[DK_AH], int(f.o)) != SCHED_DURATION) continue;
    f.t = FT_DU;
    f.w = 6;
  }
}
void Init_RTC_cool_config_screen() {
  if (Db_getval(hvcl_num_of_cool_stages, DIMLIST, cur_dim) == 0) Mmi_screen_hdr.next_page = 0;
}
void Init_RTC_heat_config_screen() {
  if (Db_getval(hvht_num_of_aux_heat_stages, DIMLIST, cur_dim) == 0) Mmi_screen_hdr.next_page = 0;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8187, Prepare_hvac_rtc_sched), MMI_ROW(8235, Init_RTC_cool_config_screen),
    MMI_ROW(8236, Init_RTC_heat_config_screen),
};
}  // namespace

const Mmi_code_rows Inf_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
