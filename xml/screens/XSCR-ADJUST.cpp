// Enter functions that correct, complete or refuse a value before it is written: counts shown one
// higher, choices turned into stored codes, a second parameter that follows the first, elements
// found through an index of their own, and choices refused in a configuration where they make no
// sense (a refused value is not written and the write still answers success). Also the build hooks
// that prepare the screen context for such lines.
#include <algorithm>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
int32_t at_context(const Line_record* line, int pnum) {
  if (!line->context) return 0;
  const int32_t value = Db_getval(pnum, DIMLIST, line->context);
  return Db_last_status == AOK ? value : 0;
}
// Writes the line's value with the over of the write replaced for the call.
void put_with_over(Line_record* line, int over) {
  const uint16_t saved = line->over;
  line->over = uint16_t(over);
  Line_put_value(line);
  line->over = saved;
}
constexpr int Sensor_inputs_max = 45;   // humidity and dewpoint sensors together
constexpr int Comm_timeout_min = 60;
}  // namespace

// ---- Value corrections -------------------------------------------------------------------------------
void Line_put_aux_heat_stages(Line_record* line) {
  if (line->ival == 0) line->ival = 1;
  Line_put_value(line);
}
// The line shows the number of CT sets one higher than stored.
void Line_put_ct_set_count(Line_record* line) {
  line->ival -= 1;
  Line_put_value(line);
}
// "Yes" on a meter's screen makes that meter the demand limit's.
void Line_put_demand_meter(Line_record* line) {
  if (line->ival != 0) line->ival = line->context ? line->context[DK_EM] : 0;
  Line_put_value(line);
}
void Line_put_target_mode(Line_record* line) {
  if (!line->context) return;
  Scr_putval(line->ival == 1 ? 1 : 3, rfcd_target_mode, int(line->context[DK_RK]));
}
// Paired monitoring on a rack without paired fans stores "None".
void Line_put_fan_monitoring(Line_record* line) {
  if (line->ival == 1 && at_context(line, rfcd_air_paired_fans) == 0) {
    line->ival = 2;
    Line_put_value(line);
    return;
  }
  Line_put_context_value(line);
}
// At least a minute; board type 8 sets type 15 along with it. A refused value is answered as a
// failure.
void Line_put_comm_timeout(Line_record* line) {
  const int32_t value = line->ival < Comm_timeout_min ? Comm_timeout_min : line->ival;
  int rc = Scr_putval(value, syst_comm_timeout_std, int(line->over));
  if (rc <= AOKDON && line->over == 8) rc = Scr_putval(value, syst_comm_timeout_std, 15);
  Line_set_result(line, rc <= AOKDON ? 0 : rc);
}
// One lockout of a damper's lockout bits: temperature (over 1), humidity (2), dewpoint (3), CO2
// temperature (any other).
void Line_put_lockout_bit(Line_record* line) {
  if (!line->context) return;
  static constexpr int32_t bits[4] = {8, 1, 2, 4};
  const int32_t bit = line->over >= 1 && line->over <= 3 ? bits[line->over] : 8;
  int32_t byte = at_context(line, hvdm_amb_lockout_enable) & 0xFF;
  byte = line->ival >= 1 ? (byte | bit) : (byte & ~bit);
  Scr_putval(byte, hvdm_amb_lockout_enable, DIMLIST, line->context);
}
// The choice position of the unit list turned into the unit kind it stands for (the list leaves out
// the kinds of the other pressure, temperature and light units); a position the list does not have
// is refused.
void Line_put_conversion_units(Line_record* line) {
  const int kind = Conversion_unit_at(line->ival);
  if (kind < 0) {
    Line_set_result(line, VAL);
    return;
  }
  line->ival = kind;
  Line_put_value_at(line);
}

// ---- Element and context corrections ------------------------------------------------------------------
void Line_put_unloader_capacity(Line_record* line) {
  if (!line->context) return;
  Scr_putval(line->ival, rfcp_unld_pct, int(line->context[DK_SG]), int(line->bnum), int(line->over));
}
// A point choice: the point index into the parameter the line's bnum names.
void Line_put_point_choice(Line_record* line) {
  if (!line->context || line->bnum == 0) return;
  const int rc = Scr_putval(line->ival, int(line->bnum), DIMLIST, line->context);
  if (rc != AOK && rc != AOKDON) Line_set_result(line, rc);
}
void Line_put_gsp_input(Line_record* line) { Line_put_point_choice(line); }
void Line_put_soft_start_step(Line_record* line) {
  if (line->context) line->context[DK_4] = line->over;
  Line_put_value(line);
}
// The rack screen's rows per rack (over) and suction group position (width).
void Line_put_rack_group_value(Line_record* line) {
  if (!line->context || line->over == 0 || line->width == 0) return;
  line->context[DK_RK] = line->over;
  line->context[DK_SG] = line->width;
  if (!Rack_position_group_setting(line, Line_put_value)) put_with_over(line, line->width);
}
// The delays of the outside-air coils are stored after those of the stages.
void Line_put_stage_delay(Line_record* line) {
  const int a = at_context(line, hvcl_num_of_cool_stages), b = at_context(line, hvcl_num_precond_coils);
  if (b > 0 && line->over <= b) put_with_over(line, a + line->over - b);
  else Line_put_value(line);
}
// Fan setpoints are the drop-leg setpoints unless the condenser is controlled on sensor type 1 or 4.
void Line_put_fan_cut_in(Line_record* line) {
  if (!Cntl_sensor_type_1_or_4(line)) line->pnum = rfcd_fan_ci_sp_dleg;
  Line_put_value(line);
}
void Line_put_fan_cut_out(Line_record* line) {
  if (!Cntl_sensor_type_1_or_4(line)) line->pnum = rfcd_fan_co_sp_dleg;
  Line_put_value(line);
}
void Line_put_integer(Line_record* line) {
  if (!line->context) return;
  Scr_putval(line->ival, int(line->pnum), LDIMLIST, line->context, int(line->over));
}
void Line_put_hvac_value_at(Line_record* line) { Line_put_value_at(line); }
void Line_put_meter_setting(Line_record* line) { Line_put_value(line); }
void Line_put_leak_limit(Line_record* line) { Line_put_value(line); }

// ---- Refusals ------------------------------------------------------------------------------------------
// The site's humidity and dewpoint sensors share 45 inputs: a count beyond what the other leaves is
// refused.
namespace {
void put_sensor_count(Line_record* line, int other) {
  const int32_t others = Db_getval(other);
  if (Db_last_status != AOK || line->ival > Sensor_inputs_max - others) {
    line->out->result = VAL;
    return;
  }
  Scr_putval(line->ival, int(line->pnum));
}
}  // namespace
void Line_put_humidity_sensor_count(Line_record* line) { put_sensor_count(line, hvac_num_dept_sensors); }
void Line_put_dewpoint_sensor_count(Line_record* line) { put_sensor_count(line, hvac_num_humi_sensors); }
// Dehumidifying by cooling needs cooling stages.
void Line_put_dehumid_type(Line_record* line) {
  if (line->ival == 1 && at_context(line, hvcl_num_of_cool_stages) == 0) return;
  Line_put_value(line);
}
// A rooftop controller has at most 3 stages; the third is taken when it serves the CO2 output
// (cooling) or the night mode (heating).
void Line_put_stage_count(Line_record* line) {
  if (line->ival > 3) return;
  if (line->ival == 3) {
    const int taken = line->pnum == hvcl_num_of_cool_stages ? rtc_dmpr_cool3_is_co2_out : rtc_dmpr_use_night_mode;
    if (at_context(line, taken) != 0) return;
  }
  Line_put_value(line);
}
void Line_put_damper_control(Line_record* line) {
  if (line->ival != 0 && at_context(line, rtc_temp_cntl) != 0) return;
  Line_put_value(line);
}
// The controlling sensor of a rooftop controller's target adjustment: input 2 is refused while it
// serves the outside-air temperature (without dehumidification or burner monitoring 2) or the CO2
// override, input 1 while the supply air is controlled by method 1, 2 or 4. A refusal is shown on
// the panel's message line.
void Line_put_target_adjust_input(Line_record* line) {
  if (!line->context) return;
  bool refused = false;
  if (line->ival == 2)
    refused = (at_context(line, hvac_out_temp_enable) != 0 && at_context(line, hvdh_type) == 0 &&
               at_context(line, hvdh_mntr_burner) != 2) ||
              Co2_override_line_on(line) != 0;
  else if (line->ival == 1) {
    const int32_t method = at_context(line, hvac_supp_cntl_method);
    refused = method == 1 || method == 2 || method == 4;
  }
  if (refused) {
    Show_message_phrase(MPH_Sensor_in_use);
    Set_message_timeout(1);
    return;
  }
  Scr_putval(line->ival, rtc_target_adjust_input, DIMLIST, line->context);
}
// Value type 94 (a point without an engineering unit) is neither given to nor taken from a point
// here; a refused change makes the panel redraw the screen.
void Line_put_sensor_type(Line_record* line) {
  const bool is_94 = Anlg_value_type_is_94(line) != 0;
  if (is_94 != (line->ival == 94)) {
    current_screen.update = 4;
    return;
  }
  Line_put_value_at(line);
}
void Line_put_soft_alarm_override(Line_record* line) {
  if (line->context) Scr_putval(line->ival != 0 ? 3 : 2, rfct_soft_alarm_override, DIMLIST, line->context);
}
void Line_put_soft_alarm_duration(Line_record* line) {
  if (line->context) Scr_putval(line->ival, rfct_soft_alarm_duration, DIMLIST, line->context);
}

// ---- Values with a second parameter ----------------------------------------------------------------------
// An e-mail connection talks to port 25, the others to 3001. The connection's lines address it by
// its plain index (bnum), so the type is written there too.
void Line_put_ethernet_type(Line_record* line) {
  Line_put_value_at(line);
  if (Line_result(line) == 0) Scr_putval(line->ival != 0 ? 3001 : 25, comm_net_port, int(line->bnum));
}

// Asks the modem task to initialise the modem again (after its brand or initialisation string
// changed).
void Send_modem_reinit() {
  constexpr uint8_t Code_reinit = 99;
  Task_msg* msg = Wait_for_buffer(0);
  Fill_task_msg(msg, FC_MODEM_SETUP, uint16_t(this_unit_addr << 8 | MMIT), uint16_t(this_74_addr << 8 | MODM), 0,
                Code_reinit, 0, ANSWER_REQUEST, nullptr, 0);
  Route_task_msg(msg);
}
void Line_put_modem_brand(Line_record* line) {
  Scr_putval(line->ival, comm_modem_brand);
  Send_modem_reinit();
}
// The initialisation string of the modem brand in use (element brand + 1).
void Line_put_modem_init_string(Line_record* line) {
  const int32_t brand = Db_getval(comm_modem_brand);
  if (Db_last_status != AOK) return;
  Scr_puts(line->value, comm_init_string, int(brand) + 1);
  Send_modem_reinit();
}
// A limit of an input conversion, entered in the display unit of the conversion's unit kind (kind 6
// is entered in tenths) and stored in the database unit.
void Line_put_conversion_limit(Line_record* line) {
  if (!line->context || line->bnum == 0) return;
  const int32_t kind = Db_getval(int(line->bnum), LDIMLIST, line->context, int(line->over));
  const int u = Db_last_status == AOK ? int(kind) : 0;
  double value = line->fval;
  if (u == 6) value = line->ival / 10.0;
  const bool base_units = Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 &&
                          Db_getval(syst_mmiunits_lite) == 20;
  if (!base_units) {
    if (u == 1 || u == 2) value = Unit_cnvrt_in_f(value, DT_F2PSI);
    else if (u == 3 || u == 4) value = Unit_cnvrt_in_f(value, DT_F2DEGF);
    else if (u == 20 || u == 25) value = Unit_cnvrt_in_f(value, DT_F2FC);
  }
  Scr_putfval(value, int(line->pnum), LDIMLIST, line->context, int(line->over));
}

// ---- Build hooks ---------------------------------------------------------------------------------------
// The circuit's leak detector becomes the context's, so the detector's lines show it.
void Table_hook_leak_detector(int32_t* context) {
  if (!context) return;
  const int32_t d = Db_getval(rfct_leak_monitor, DIMLIST, context);
  context[DK_LEAK] = Db_last_status == AOK ? d : 0;
}
void Table_hook_first_schedule(int32_t* context) {
  if (context) context[DK_SCHED] = 1;
}

// ---- Manual defrost ------------------------------------------------------------------------------------
// A circuit of the controller's own (type 0) starts (1) or stops (2) a manual defrost. A stop is
// written only while the circuit defrosts (status 3 or 4). With automatic defrost scheduling of its
// group, a start is refused when it would make more of the rack's electric defrosts overlap, in any
// minute up to midnight, than the group allows.
void Line_put_manual_defrost(Line_record* line) {
  if (!line->context || at_context(line, rfct_type) != 0) return;
  if (line->ival == 2) {
    const int32_t status = at_context(line, rfct_algo_status);
    if (status == 3 || status == 4) Line_put_value_at(line);
    return;
  }
  if (line->ival != 1 || at_context(line, rfct_defr_auto_sched_enable) == 0) {
    Line_put_value_at(line);
    return;
  }
  constexpr int Electric = 4;
  static int busy[MINUTES_PER_DAY];
  std::fill(busy, busy + MINUTES_PER_DAY, 0);
  auto mark = [](int from, int length) {
    for (int m = from < 0 ? 0 : from; m < from + length && m < MINUTES_PER_DAY; ++m) ++busy[m];
  };
  auto value = [](int pnum, int a, int b, int c = 0) {
    const int32_t v = c ? Db_getval(pnum, a, b, c) : Db_getval(pnum, a, b);
    return Db_last_status == AOK ? v : 0;
  };
  const int rack = line->context[DK_RK], own_group = line->context[DK_SG], own_circuit = line->context[DK_CT];
  const int32_t groups = Db_getval(refr_num_of_sctn_grps_per_rack, rack);
  for (int pos = 1; Db_last_status == AOK && pos <= groups; ++pos) {
    const int g = value(refr_sctn_grp_index, rack, pos);
    if (g == 0) continue;
    const int32_t circuits = Db_getval(rfct_num_of_circuits, g);
    if (Db_last_status != AOK) continue;
    for (int c = 1; c <= circuits; ++c) {
      if (g == own_group && c == own_circuit) continue;
      if (value(rfct_type, g, c) != 0 || value(rfct_defr_type, g, c) != Electric) continue;
      const int32_t starts = value(rfct_defr_num_per_day, g, c), length = value(rfct_defr_interval, g, c);
      for (int k = 1; k <= starts; ++k) {
        const int32_t t = value(rfct_defr_start_time, g, c, k);
        mark(int(t / 100) * 60 + int(t % 100), int(length));
      }
    }
  }
  const int32_t now = Db_getval(syst_current_day_min), length = at_context(line, rfct_manual_defr_interval);
  const int32_t most = at_context(line, rfct_defr_auto_sched_max);
  for (int m = int(now); m < now + length && m < MINUTES_PER_DAY; ++m)
    if (++busy[m] > most) return;
  Line_put_value_at(line);
}
