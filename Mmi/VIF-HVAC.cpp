// Conditions of the HVAC screens: the unit list, cooling, heating, dehumidification, fan and
// damper fields, night setback and damper schedules, rooftop controllers (sensor, on/off and relay
// inputs, CO2 and economizer dampers), units of networked HVAC controllers and of other makers,
// and the page-down chain that leads from one HVAC status or settings screen to the next. Each
// reads the HVAC unit of the context (kind AH).
#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {
using mmi_field::Field_o;
using mmi_field::Screen_code;
using mmi_field::V;
}  // namespace

// The unit's heating: none for the two networked-controller kinds, the smart coil by its stages.
uint8_t Have_any_heating() {
  // These two kinds answer 0 before any stage count or heat type is read, so stage counts left in
  // their parameters cannot bring up heating screens.
  int32_t kind = V(hvac_cntl_mthd);
  if (kind == 4 || kind == 5) return 0;
  // Either an auxiliary or a heat reclaim stage is enough. Kind 3 stops at this test, while the
  // remaining kinds also count a nonzero auxiliary type: a kind 0 unit with no stages and type 2
  // (analog) has heating, a kind 3 unit with the same values has none.
  bool stages = V(hvht_num_of_aux_heat_stages) || V(hvht_num_of_htrm_stages);
  if (kind == 3) return stages;
  return stages || V(hvht_aux_type);
}
namespace {

// The result of the read is not tested. The value starts at 0, so a read that stores nothing gives
// 0, which the offset conditions take as "no offset to show".
float Float_value(int pnum) {
  float f = 0;
  Db_getf(&f, pnum, DIMLIST, cur_dim);
  return f;
}
// The parameter at the unit of the context and the field's position `index` as the last index.
int32_t VL(int pnum, int index) { return Db_getval(pnum, LDIMLIST, cur_dim, index); }
// Needed where a parameter is read with explicit indexes, such as unit and input number, instead
// of through the context as V() does.
int Unit() { return cur_dim[DK_AH]; }
// The conditions tell these values apart: 0 and 1 share the page-down steps with separate heat
// reclaim screens, 2 is the rooftop controller, 3 the smart coil, 4 and 5 the networked
// controllers, 7 the generic unit.
int Kind() { return V(hvac_cntl_mthd); }
// Ends paging on the shown screen when the answer is false.
uint8_t Or_stop_paging(uint8_t answer) {
  // Clearing next_page changes the shared screen header, so a condition that goes through here is
  // not a pure question. Use_dehumidification() is one of them, and everything that calls it
  // inherits the effect; where it stands in an && chain decides whether paging is touched.
  if (!answer) Mmi_screen_hdr.next_page = 0;
  return answer;
}

// ---- Units, kinds and sensors --------------------------------------------------------------------
uint8_t Hvac_control_by_return() { return 0; }
// Counts ten rows to a page whatever the screen holds: field 3 of page 2 is unit 13 and passes
// when at least 13 units exist. Pos_p() does the same with the real number of fields per page.
uint8_t Have_an_HVAC() { return (page_num - 1) * 10 + Field_o() <= Db_getval(hvac_num_of_ahu, DIMLIST, cur_dim); }
uint8_t Have_SC4_condenser() { return Kind() == 3 && V(hvac_num_cond_fans) > 0; }
uint8_t Have_SC4_condenser_8fan() { return Kind() == 3 && V(hvac_num_cond_fans) > 1; }
// Hands back the parameter itself and not a strict 0 or 1, as several conditions here do, so a
// caller should test for nonzero and not compare with 1.
uint8_t Monitor_HVAC_phase_loss() { return uint8_t(V(hvac_mntr_phloss_enabl)); }
// The usual pattern of a repeated row: field positions count from 1, so with 3 sensors the fields
// 1 to 3 pass and field 4 is left out.
uint8_t Num_zone_sensors() { return V(hvac_num_zone_sensors) >= Field_o(); }
uint8_t Use_hvac_max_suction() { return V(hvcl_max_suction_index) != 0; }
// Goes by the kind of each listed unit and stops at the first rooftop controller. Any_rtc() asks a
// different question: it looks for controller addresses and ignores the number of units.
uint8_t Have_any_rtcs() {
  int n = Db_getval(hvac_num_of_ahu, DIMLIST, cur_dim);
  // The second bound keeps the index within the 25 units these loops handle, even if the stored
  // count is larger.
  for (int u = 1; u <= n && u <= 25; ++u)
    if (Db_getval(hvac_cntl_mthd, u) == 2) return 1;
  return 0;
}
// Gives the row number over all pages, counted from 1: with 8 fields per page, field 2 of page 3
// is (3 - 1) * 8 + 2 = 18.
int Pos_p() { return (page_num - 1) * flds_per_page + Field_o(); }
uint8_t Number_of_ahus() { return Pos_p() <= Db_getval(hvac_num_of_ahu, DIMLIST, cur_dim); }
uint8_t Number_of_ahus_and_first_page() { return Number_of_ahus() && First_page(); }
uint8_t Multiple_humidity_sensors() { return Number_of_ahus() && First_page() && Db_getval(hvac_num_humi_sensors, DIMLIST, cur_dim) > 1; }
// The enable flag alone is not enough; the outside air temperature point must be assigned too.
// That point is read without a unit index because all units share it.
uint8_t Monitor_outside_humidity() { return V(hvdh_mntr_outside_humidity) != 0 && Db_checkbp(glob_outside_air_temp) != 0; }
uint8_t Monitor_outside_dewpoint() { return V(hvdh_mntr_outside_dewpoint) != 0; }
uint8_t MonitorRotation() { return V(hvdh_mntr_wheel_rotation) != 0; }
// Whether the unit of row posP may be configured here: units this controller runs itself, or a
// generic unit whose networked controller holds a device of the maker whose units are set up here.
int Ahu_config(bool allowed) {
  // A row outside the list answers 0 to both questions, so neither the "allowed" nor the "not
  // allowed" field appears on an empty row. This is why the second question is not simply the
  // negation of the first.
  int u = Pos_p();
  if (u < 1 || u > Db_getval(hvac_num_of_ahu, DIMLIST, cur_dim) || u > 25) return 0;
  int m = Db_getval(hvac_cntl_mthd, u);
  // Returning the argument answers both questions at once: for kinds 0 to 2 the "allowed" call
  // gets 1 and the "not allowed" call gets 0. The next line does the reverse for the kinds that
  // are neither these nor generic.
  if (m == 0 || m == 1 || m == 2) return allowed;
  if (m != 7) return !allowed;
  Bdpt bp{};
  int slot = 0;
  // The slot stays 0 when the address cannot be read or has no point index. The test below needs a
  // slot of at least 1, so such a generic unit counts as not configurable here.
  if (Db_get_bdpt(&bp, hvgn_addr, u) == AOK && bp.bpidx) slot = Db_getval(octl_generic_file_idx, BPINDEX, int(bp.bpidx));
  bool lennox = slot >= 1 && Is_lennox_slot(slot);
  return allowed ? lennox : !lennox;
}
uint8_t Should_ahu_config_be_allowed() { return uint8_t(Ahu_config(true)); }
uint8_t Should_ahu_config_not_be_allowed() { return uint8_t(Ahu_config(false)); }
uint8_t Is_load_shed_set() { return Db_getval(lshd_syst_state, 1) == 2; }
uint8_t Econ_config_on_analog() {
  // Needs the damper, its economizer control and a control source of 1, which the damper
  // conditions below treat as the analog output; 0 stands for the relay output.
  return Use_damper() && V(hvdm_damper_econ_cntl_enabl) == 1 && V(rtc_damper_ctrl_by) == 1;
}

// ---- Cooling -------------------------------------------------------------------------------------
uint8_t Number_of_precond_coils() { return V(hvcl_num_precond_coils) >= Field_o(); }
uint8_t Have_cool_stages_on_AHU() { return Field_o() <= V(hvcl_num_of_cool_stages) && Kind() == 0; }
uint8_t Number_of_cooling_stages() {
  int n = V(hvcl_num_of_cool_stages);
  // The replacement happens only when at least one stage is configured: a smart coil with 2 stages
  // shows rows 1 to 4, one with 0 stages shows none.
  if (Kind() == 3 && n) n = 4;  // a smart coil always shows its four coil stages
  return n && Field_o() <= n;
}
uint8_t Number_of_cooling_stages_not_SC4() { return Kind() != 3 && Number_of_cooling_stages(); }
// Rows are what remains after the preconditioning coils are taken off: 4 stages with 1 such coil
// leave rows 1 to 3. If the coils equal or exceed the stages, the difference is 0 or less and no
// row passes.
uint8_t Number_of_cool_stages_less_OA() { return Field_o() <= V(hvcl_num_of_cool_stages) - V(hvcl_num_precond_coils); }
// Only the low byte of the point check counts here, unlike the other point tests, which compare
// the whole value with 0.
uint8_t Coil_point_assigned() { return (Db_checkbp(hvcl_coil_temp, DIMLIST, cur_dim) & 0xFF) != 0; }
uint8_t Number_of_cooling_stages_not_zero() {
  // On this one screen a smart coil also needs its coil temperature point. On every other screen,
  // and for other kinds, the stage count alone decides.
  if (Screen_code() == SCN_02_0101 && Kind() == 3 && !Coil_point_assigned()) return 0;
  return V(hvcl_num_of_cool_stages) > 0;
}
uint8_t Cooling_stage_or_RTC_anlg_cntl() { return Number_of_cooling_stages() || RTC_uses_anlg_temp_cntl(); }
// Three conditions in turn: the row must be a cooling stage, a smart coil must have its coil
// temperature point, and the protection type must be 1 (sensor). Type 2 is the on/off input, which
// does not need the coil point.
uint8_t Freeze_prot_is_sensor() {
  if (!Number_of_cooling_stages()) return 0;
  if (Kind() == 3 && !Coil_point_assigned()) return 0;
  return V(hvcl_frzprot_cntl_type) == 1;
}
uint8_t Freeze_prot_is_on_off() { return Number_of_cooling_stages() && V(hvcl_frzprot_cntl_type) == 2; }
uint8_t Ambient_lockout_4_cooling() { return uint8_t(V(hvcl_amb_lockout_enable)); }
// The cooling lockout decides first. Without it a damper lockout also counts, but only when the
// damper is enabled and the unit is not a smart coil.
uint8_t Ambient_lockout_4_cool_or_damper() {
  if (V(hvcl_amb_lockout_enable)) return 1;
  return Kind() != 3 && V(hvdm_damper_enabled) && V(hvdm_amb_lockout_enable);
}
// Row 3 can be in use without a third cooling stage, because that relay can serve as the CO2
// output. With 2 stages and the flag set, rows 1, 2 and 3 all pass.
uint8_t RTC_cool_stage_used() { return Field_o() <= V(hvcl_num_of_cool_stages) || (Field_o() == 3 && V(rtc_dmpr_cool3_is_co2_out)); }

// ---- Heating -------------------------------------------------------------------------------------
uint8_t Number_of_heat_reclaim_stages() { int n = V(hvht_num_of_htrm_stages); return n && Field_o() <= n; }
uint8_t Number_of_aux_heat_stages() { int n = V(hvht_num_of_aux_heat_stages); return n && Field_o() <= n; }
uint8_t Aux_heat_stage_or_RTC_anlg_cntl() { return Number_of_aux_heat_stages() || RTC_uses_anlg_temp_cntl(); }
// The auxiliary heat types used by this group are 1 staging, 2 analog and 3 gas staging; 0 means
// no auxiliary heat. Combined conditions should be built from these tests so that the codes stay
// in one place.
uint8_t Use_analog_heat_type() { return V(hvht_aux_type) == 2; }
uint8_t Use_staging_heat_type() { return V(hvht_aux_type) == 1; }
uint8_t Use_gas_staging_heat_type() { return V(hvht_aux_type) == 3; }
uint8_t Use_staging_or_gas_staging_aux_heat() { return Use_staging_heat_type() || Use_gas_staging_heat_type(); }
uint8_t Use_analog_or_gas_staging_aux_heat() { return Use_analog_heat_type() || Use_gas_staging_heat_type(); }
// The source is 0 for supply and 1 for zone. For plain staging heat (type 1) both the supply and
// the zone test fail, whatever source is stored.
uint8_t Aux_heat_ctrl_gas_from_supply() { return Use_analog_or_gas_staging_aux_heat() && V(hvht_ctrl_gas_from) == 0; }
uint8_t Aux_heat_ctrl_gas_from_supply_anlg() { return Use_analog_heat_type() && V(hvht_ctrl_gas_from) == 0; }
uint8_t Aux_heat_ctrl_gas_from_zone() { return Use_analog_or_gas_staging_aux_heat() && V(hvht_ctrl_gas_from) == 1; }
uint8_t Aux_heat_ctrl_gas_from_zone_anlg() { return Use_analog_heat_type() && V(hvht_ctrl_gas_from) == 1; }
// The range appears for staging heat from the first stage on, but for gas staging only from the
// second: with 1 stage, type 1 shows it and type 3 does not. Analog heat does not show it at all.
uint8_t Aux_heat_show_range() {
  int n = V(hvht_num_of_aux_heat_stages);
  return (Use_staging_heat_type() && n) || (Use_gas_staging_heat_type() && n > 1);
}
uint8_t Have_staging_heat_type_stage() { return Use_staging_heat_type() && Number_of_aux_heat_stages(); }
uint8_t Use_heat() { return Use_staging_heat_type() || Use_gas_staging_heat_type() || Use_analog_heat_type(); }
uint8_t Ambient_lockout_4_heating() { return uint8_t(V(hvht_aux_amb_lockout)); }
// With the lockout on, this returns the number of heat reclaim stages and not 1; the next
// condition likewise returns the heat type. Both are meant to be tested for nonzero.
uint8_t Ambient_lockout_and_heat_rclm() { return Ambient_lockout_4_heating() ? uint8_t(V(hvht_num_of_htrm_stages)) : 0; }
uint8_t Ambient_lockout_and_aux_heat() { return Ambient_lockout_4_heating() ? uint8_t(V(hvht_aux_type)) : 0; }
// One heat reclaim stage is enough whatever the auxiliary type is. Without reclaim stages the type
// must be analog or staging; gas staging alone does not pass.
uint8_t Config_heating_specifics() { return Use_analog_heat_type() || Use_staging_heat_type() || V(hvht_num_of_htrm_stages) > 0; }
// The heating counterpart of RTC_cool_stage_used(): relay 3 can drive the damper's night mode, so
// row 3 passes with fewer than three auxiliary stages when night mode is used.
uint8_t RTC_heat_stage_used() { return Field_o() <= V(hvht_num_of_aux_heat_stages) || (Field_o() == 3 && V(rtc_dmpr_use_night_mode)); }
uint8_t RTC_uses_gas_heat() { return V(hvht_use_gas) != 0; }

// ---- Dehumidification ----------------------------------------------------------------------------
uint8_t Use_cooling_dehumid() { return V(hvdh_type) == 1; }
// The dehumidification types are 1 by cooling, 2 by desiccant wheel and 3 by separate stages; 0 is
// none. Reading the type here does not touch paging, unlike Use_dehumidification().
uint8_t Use_dehum_staging() { return V(hvdh_type) == 3; }
uint8_t Use_dehumidification_not_staging() {
  int t = V(hvdh_type);
  // A smart coil with dehumidification stages passes whatever its type says. Other units must be
  // of type 1 or 2.
  uint8_t answer = Kind() == 3 && V(hvdh_num_stages) ? 1 : (t == 1 || t == 2);
  // Type 3 answers 0 but keeps the next page, so that a staged unit can still page on from this
  // screen. Paging ends only when there is no dehumidification of a known type.
  if (!answer && t != 3) Mmi_screen_hdr.next_page = 0;
  return answer;
}
// The method is tested before Use_dehumidification(), which can clear the next page. A unit with
// another control method therefore leaves paging alone, and swapping the two operands would change
// that.
uint8_t Control_humidity() { return V(hvdh_cntl_mthd) == 0 && Use_dehumidification(); }
// Methods 1 and 3 both work with a calculated dew point. Method 0 is humidity, and any other value
// falls to Control_dewpoint_only() below.
uint8_t Control_calc_dewpoint() { int m = V(hvdh_cntl_mthd); return (m == 1 || m == 3) && Use_dehumidification(); }
uint8_t Control_dewpoint_only() { int m = V(hvdh_cntl_mthd); return m != 0 && m != 1 && m != 3 && Use_dehumidification(); }
// Differs from Control_dewpoint_only() in method 0: control by humidity passes here but not there.
uint8_t Control_calc_dewpoint_not() { int m = V(hvdh_cntl_mthd); return m != 1 && m != 3 && Use_dehumidification(); }
uint8_t Number_of_dehum_stages() { return Field_o() <= V(hvdh_num_stages); }
// Reclaim rows are offered only when dehumidification does not run on its own stages, the row is
// an existing reclaim stage and reclaim during dehumidification is enabled.
uint8_t Use_heat_reclaim_4_dehumid() {
  return !Use_dehum_staging() && Number_of_heat_reclaim_stages() && V(hvdh_htrm_dur_dehum_enabl) != 0;
}
uint8_t Ambient_lockout_4_dehum() { return uint8_t(V(hvdh_amb_lockout_enable)); }
uint8_t Use_cooling_dehumid_or_staging() { return Use_cooling_dehumid() || Use_dehum_staging(); }
// The base of the auxiliary heat offset conditions: the "Use" offset adds the enable flag, and the
// "Show" offset further adds a nonzero value and the unit's present status. A change here reaches
// all of them.
uint8_t Use_Cooling_Dehumid_and_Aux_Heat() {
  return Use_cooling_dehumid() && V(hvdh_aux_heat_dur_dehum_enabl) && V(hvht_num_of_aux_heat_stages);
}
uint8_t Use_Cooling_Dehumid_and_Heat() {
  return Use_cooling_dehumid() && V(hvht_num_of_htrm_stages) && V(hvdh_htrm_dur_dehum_enabl);
}
uint8_t Use_Cooling_and_Heat_Offset() { return Use_Cooling_Dehumid_and_Heat() && V(hvdh_offset_heat_rclm_en); }
uint8_t Use_Cooling_and_Aux_Heat_Offset() { return Use_Cooling_Dehumid_and_Aux_Heat() && V(hvdh_offset_aux_heat_rclm_en); }
uint8_t Show_Cooling_and_Aux_Heat_Offset() {
  // The offset is shown only while it is nonzero and the unit status is 11, so it comes and goes
  // with the running state even though the configuration stays the same.
  return Use_Cooling_and_Aux_Heat_Offset() && Float_value(hvdh_offset_aux_heat_rclm) != 0.0f && V(hvac_status) == 11;
}
uint8_t Show_Cooling_and_Heat_Offset() {
  return Use_Cooling_and_Heat_Offset() && Float_value(hvdh_offset_heat_rclm) != 0.0f && V(hvac_status) == 11;
}
// The wheel test comes first. When it passes, the type is 2, so the dehumidification test inside
// Control_dewpoint() passes as well and the next page is left alone.
uint8_t Use_desiccant_and_dewpt() { return Use_desiccant_wheel() && Control_dewpoint(); }
uint8_t Use_desiccant_and_humid() { return Use_desiccant_wheel() && Control_humidity(); }
uint8_t Show_dehumid_stages() {
  // The wheel has no stages to list, and type 0 has nothing to show. Both leave before a stage
  // count is read.
  if (V(hvdh_type) == 0 || Use_desiccant_wheel()) return 0;
  // Separate stages have their own count. The other types that reach the next line dehumidify
  // through the cooling stages, so their rows follow that count.
  if (V(hvdh_type) == 3) return Field_o() <= V(hvdh_num_of_dh_stages);
  return Field_o() <= V(hvcl_num_of_cool_stages);
}
uint8_t Show_dehumid_setpt_stages() {
  // A rooftop controller has one dehumidification setpoint unless it uses separate stages, so its
  // rows above the first are dropped. With type 3 every stage keeps its row.
  if (V(hvdh_type) != 3 && Kind() == 2 && Field_o() > 1) return 0;
  return Show_dehumid_stages();
}
// Unlike Show_dehumid_setpt_stages(), this drops the rows above the first on a rooftop controller
// for every type, staged ones included. Control_humidity() comes last, so rows already ruled out
// do not reach its paging effect.
uint8_t Show_dehumid_stages_with_humid() { return !(Kind() == 2 && Field_o() > 1) && Show_dehumid_stages() && Control_humidity(); }
uint8_t Show_dehumid_stages_with_dewpt() { return !(Kind() == 2 && Field_o() > 1) && Show_dehumid_stages() && Control_dewpoint(); }
uint8_t Heat_reclaim_4_dehumid() { return !Use_dehum_staging() && Use_dehumidification() && Number_of_heat_reclaim_stages(); }
uint8_t Aux_Heat_reclaim_4_dehumid() {
  // Analog heat (type 2) passes for every row because it needs no stage count; the other types
  // pass only for rows within the auxiliary stages.
  return Use_dehumidification() && (Number_of_aux_heat_stages() || V(hvht_aux_type) == 2);
}
uint8_t RTC_anlg_temp_cntl_does_DH() { return RTC_uses_anlg_temp_cntl() && V(hvdh_type) == 1; }
// Under analog temperature control a rooftop unit can dehumidify without any cooling stage, so
// either one gives it a dehumidification stage.
uint8_t RTC_has_DH_stage() { return Number_of_cooling_stages_not_zero() || RTC_anlg_temp_cntl_does_DH(); }

// ---- Night setback and schedules -----------------------------------------------------------------
uint8_t Night_setback_4_SC4_Dehum() { return V(hvdh_nsetbk_enable) > 0; }
uint8_t NightSB_4_Cool_and_override() { return V(hvcl_nsetbk_enable) && V(hvcl_nsetbk_override_enable); }
uint8_t NightSB_4_SC4_Dehum_and_override() { return V(hvdh_nsetbk_enable) && V(hvdh_nsetbk_override_enable); }
uint8_t NightSB_4_Heat_and_override() {
  return Have_any_heating() && V(hvht_nsetbk_enable) && V(hvht_nsetbk_override_enable);
}
uint8_t NightSB_4_Aux_Heat_and_override() {
  return Have_any_heating() && V(hvht_aux_nsetbk_enable) && V(hvht_aux_nsetbk_override_enab);
}
// Without cooling schedules the operator must not page on to an empty schedule screen, so a
// negative answer also ends paging.
uint8_t Have_cooling_night_sb_scheds() { return Or_stop_paging(V(hvcl_nsetbk_num_of_scheds) > 0); }
uint8_t Have_heating_night_sb_scheds() {
  // The two heating schedule lists are counted separately, and the screen decides which count
  // allows paging on. SCN_02_1016 accepts either list, SCN_02_1017 asks for auxiliary schedules,
  // and any other screen asks for the main ones.
  int heat = V(hvht_nsetbk_num_of_scheds), aux = V(hvht_aux_nsetbk_num_of_scheds);
  unsigned s = Screen_code();
  uint8_t answer = s == SCN_02_1016 ? (heat > 0 || aux > 0) : s == SCN_02_1017 ? aux > 0 : heat > 0;
  return Or_stop_paging(answer);
}
uint8_t Number_of_cooling_night_sb_scheds() { return Field_o() <= V(hvcl_nsetbk_num_of_scheds); }
uint8_t Number_of_heating_night_sb_scheds() {
  unsigned s = Screen_code();
  // The rows on SCN_02_1017 are those of the main heating schedules, while the paging test above
  // looks at the auxiliary ones for the same screen. The two conditions must not be merged on the
  // screen code alone.
  if (s == SCN_02_1017 || s == SCN_02_0203) return Field_o() <= V(hvht_nsetbk_num_of_scheds);
  if (s == SCN_02_1025 || s == SCN_02_0206) return Field_o() <= V(hvht_aux_nsetbk_num_of_scheds);
  // A screen that is not listed gets no rows, so a new heating schedule screen has to be added to
  // one of the two groups above.
  return 0;
}
uint8_t Number_of_dehum_night_sb_scheds() { return Field_o() <= V(hvdh_nsetbk_num_of_scheds); }
uint8_t Night_setback_4_dehum_not_RTC() { return !RTC_config() && V(hvdh_nsetbk_enable) && Use_dehumidification(); }
uint8_t Night_stbk_4_dehum_and_ctrl_hum() { return Night_setback_4_dehum() && Control_humidity(); }
uint8_t Night_stbk_4_dehum_and_ctrl_dpt() { return Night_setback_4_dehum() && Control_dewpoint(); }
// Does not ask Use_dehumidification(), so this override test, unlike Night_setback_4_dehum(),
// leaves paging untouched.
uint8_t NightSB_4_dehum_and_override() {
  return !RTC_config() && V(hvdh_nsetbk_enable) && V(hvdh_nsetbk_override_enable);
}
// A rooftop controller ends paging here even with schedules stored, because its test comes first
// and makes the whole answer false.
uint8_t Have_dehum_night_sb_scheds() { return Or_stop_paging(!RTC_config() && V(hvdh_nsetbk_num_of_scheds) > 0); }
uint8_t Number_of_damper_schedules() {
  int n = V(hvdm_num_of_scheds);
  // Paging ends only on this screen and only with no schedule at all. A row beyond the last
  // schedule merely stays hidden, because more rows or pages may still be valid.
  if (Screen_code() == SCN_02_1008 && n < 1) Mmi_screen_hdr.next_page = 0;
  return Field_o() <= n;
}
uint8_t Anymore_damper_scheds() {
  // The page index counts from 0 here, so nothing is subtracted: with 6 fields per page, field 2
  // of index 1 is schedule 8. Indexes of 4 and above are refused, which limits the list to four
  // pages.
  return Get_page_index() < 4 && Get_page_index() * flds_per_page + Field_o() <= V(hvdm_num_of_scheds);
}
uint8_t Have_heat_night_setbk() { return V(hvht_nsetbk_enable) != 0; }

// ---- Fans and dampers ----------------------------------------------------------------------------
uint8_t Use_damper_and_AHU_RTU() { return V(hvdm_damper_enabled) && (Kind() == 0 || Kind() == 1); }
uint8_t Use_damper_not_AHU_RTU() { return V(hvdm_damper_enabled) && Kind() != 0 && Kind() != 1; }
uint8_t Show_damper_sched_in_config() { return Use_damper() && Anymore_damper_scheds(); }
uint8_t Two_speed_fan() { return V(hvfn_fan_type) == 1; }
// Type 1 is two-speed and everything from 2 up counts as variable speed. HVAC_inverter_chosen() is
// narrower and accepts types 2 and 3 only.
uint8_t Variable_speed_fan() { return V(hvfn_fan_type) >= 2; }
uint8_t Fan_not_variable_speed() { return V(hvfn_fan_type) < 2; }
uint8_t Two_speed_fan_and_dehumid() { return Use_cooling_dehumid() && V(hvfn_fan_type) == 1; }
// For two-speed fans the value 0 means continuous running, here in open hours and in the next
// condition in closed hours, each from its own parameter.
uint8_t Continuous_run_open_hours() { return Two_speed_fan() && V(hvfn_cntl_during_store_hrs) == 0; }
uint8_t Continuous_run_closed_hours() { return Two_speed_fan() && V(hvfn_cntl_during_off_hrs) == 0; }
uint8_t Two_speed_fan_heating_config() { return Config_heating_specifics() && Two_speed_fan(); }
uint8_t Var_speed_fan_heating_config() { return Config_heating_specifics() && Variable_speed_fan(); }
uint8_t Var_speed_fan_dehum_config() { return Use_dehumidification() && Variable_speed_fan(); }
uint8_t Lockout_damper_enabled() { return V(hvdm_amb_lockout_enable) && Use_damper(); }
// The lockouts of the unit's damper: 1 temperature, 2 humidity, 4 dew point, 8 CO2.
int Damper_lockout_mask() { return Use_damper() ? V(hvdm_amb_lockout_enable) & 0xFF : 0; }
// The lockouts are independent bits and can be set together: a stored 5 is 4 + 1, so the dew point
// and temperature tests pass while the humidity and CO2 tests fail.
uint8_t Rtc_damper_dewpt_lockout_enab() { return (Damper_lockout_mask() & 4) != 0; }
uint8_t Rtc_damper_humid_lockout_enab() { return (Damper_lockout_mask() & 2) != 0; }
uint8_t Rtc_damper_temp_lockout_enab() { return (Damper_lockout_mask() & 1) != 0; }
uint8_t Rtc_damper_co2_temp_lockout_enab() { return (Damper_lockout_mask() & 8) != 0; }

// ---- Rooftop controllers -------------------------------------------------------------------------
uint8_t RTC_config_and_use_dehum() { return RTC_config() && Use_dehumidification(); }
uint8_t RTC_config_and_use_damper() { return RTC_config() && Use_damper(); }
// The damper control methods used below are 1 schedule, 2 economizer and 3 CO2.
uint8_t RTC_damper_cntl_mthd_sched() { return Use_damper() && V(hvdm_cntl_mthd) == 1; }
// The plain negation, so it also passes for a unit with no damper. Where a damper is required, it
// has to be tested separately.
uint8_t RTC_damper_cntl_not_sched() { return !RTC_damper_cntl_mthd_sched(); }
uint8_t RTC_econ_config() { return Use_damper() && V(hvdm_cntl_mthd) == 2; }
// The economizer methods are 0 humidity, 1 enthalpy and 2 dew point here; Econ_cntl_mthd_temp()
// adds 3 for temperature. Since 0 is a real method, the economizer test has to go along with it.
uint8_t RTC_econ_cntl_mthd_humidity() { return RTC_econ_config() && V(hvdm_econ_cntl_mthd) == 0; }
uint8_t RTC_econ_cntl_mthd_dewpoint() { return RTC_econ_config() && V(hvdm_econ_cntl_mthd) == 2; }
uint8_t RTC_econ_cntl_mthd_hum_dew() { int m = V(hvdm_econ_cntl_mthd); return RTC_econ_config() && (m == 0 || m == 2); }
uint8_t RTC_econ_cntl_mthd_enthalpy() { return RTC_econ_config() && V(hvdm_econ_cntl_mthd) == 1; }
// CO2 counts as configured either as the control method itself or as an override on top of another
// method. Both need the damper.
uint8_t RTC_CO2_config() { return Use_damper() && (V(hvdm_cntl_mthd) == 3 || V(hvdm_co2_override)); }
// The override counts here even without a damper, which RTC_CO2_config() would refuse.
// RTC_CO2_not_needed() is the exact opposite and has to be changed along with this one.
uint8_t RTC_CO2_needed() { return RTC_CO2_config() || V(hvdm_co2_override); }
uint8_t RTC_CO2_not_needed() { return !RTC_CO2_config() && V(hvdm_co2_override) == 0; }
uint8_t RTC_Damper_CO2_not_config() { return Use_damper() && V(hvdm_cntl_mthd) != 3; }
uint8_t RTC_CO2_ovrd_cfgd() { return uint8_t(V(hvdm_co2_override)); }
uint8_t RTC_CO2_ovrd_not_cfgd() { return !RTC_CO2_ovrd_cfgd(); }
// The override can take over the third cooling relay, so it is accepted only while fewer than 3
// cooling stages are in use.
uint8_t RTC_CO2_ovrd_cfgd_and_cool3_OK() { return RTC_CO2_ovrd_cfgd() && V(hvcl_num_of_cool_stages) < 3; }
uint8_t RTC_CO2_not_cfg_or_ovrd() { return !RTC_CO2_config_or_override(); }
uint8_t RTC_damper_cntl_sched_and_no_CO2() { return RTC_damper_cntl_mthd_sched() && RTC_CO2_not_cfg_or_ovrd(); }
uint8_t RTC_damper_num_scheds_or_CO2() { return V(hvdm_num_of_scheds) || RTC_CO2_config_or_override(); }
uint8_t RTC_CO2_override_allowed() { return Use_damper() && V(hvdm_cntl_mthd) != 3; }
uint8_t RTC_CO2_not_config() { return !RTC_CO2_config(); }
uint8_t RTC_CO2_Ctrl_RO() { return RTC_CO2_config() && V(rtc_damper_ctrl_by) == 0; }
// Passes whenever CO2 does not hold the relay output, which includes units with no CO2 control or
// no damper.
uint8_t RTC_RO_2_Used() { return !RTC_CO2_Ctrl_RO(); }
uint8_t RTC_CO2_Ctrl_VO() { return RTC_CO2_config() && V(rtc_damper_ctrl_by) == 1; }
// The second analog output has two possible users, CO2 damper control and analog temperature
// control, and either is enough.
uint8_t RTC_uses_VO2() { return RTC_CO2_Ctrl_VO() || RTC_uses_anlg_temp_cntl(); }
// The schedule count is asked for on this screen only when nothing else can come into play: no CO2
// override and no night mode, which RTC_damper_night_mode_allowed() refuses from 3 auxiliary heat
// stages on.
uint8_t RTC_show_num_sched_on_02_1038() {
  return RTC_damper_cntl_mthd_sched() && RTC_CO2_ovrd_not_cfgd() && !RTC_damper_night_mode_allowed();
}
uint8_t RTC_show_pg_dn_on_02_1038() {
  // Any of four reasons leads on to the next screen. A scheduled damper with no override, 3
  // auxiliary heat stages and 0 schedules meets none of them, so paging ends; with 1 schedule it
  // goes on.
  uint8_t answer = Use_damper() && ((RTC_show_num_sched_on_02_1038() && V(hvdm_num_of_scheds)) || V(hvdm_cntl_mthd) == 3 ||
                                    RTC_CO2_ovrd_cfgd() || RTC_damper_night_mode_allowed());
  return Or_stop_paging(answer);
}
uint8_t RTC_damper_use_night_mode() { return uint8_t(V(rtc_dmpr_use_night_mode)); }
uint8_t RTC_damper_not_sched_use_ngt_mode() { return !RTC_damper_cntl_mthd_sched() && RTC_damper_use_night_mode(); }
uint8_t RTC_damper_ngt_mode_and_temp_ovrd() { return RTC_damper_use_night_mode() && V(rtc_dmpr_night_mode_temp_ovrd); }
// A stored 0 means that night mode follows the damper's own schedules, so these are needed even
// when the damper method is not the schedule.
uint8_t RTC_damper_or_ngt_mode_use_sched() { return RTC_damper_cntl_mthd_sched() || V(rtc_dmpr_night_mode_sched) == 0; }
uint8_t RTC_econ_NOT_config() { return Use_damper() && V(hvdm_cntl_mthd) != 2; }
uint8_t RTC_econ_NOT_config_and_lock_damper() { return RTC_econ_NOT_config() && Lockout_damper_enabled(); }
uint8_t RTC_econ_or_CO2() { return RTC_econ_config() || RTC_CO2_config(); }
uint8_t RTC_NOT_config() { return Kind() != 2; }
uint8_t RTC_NOT_config_and_use_dehum() { return RTC_NOT_config() && Use_dehumidification(); }
uint8_t RTC_NOT_use_dehum_and_not_calout() { return RTC_NOT_config() && Use_dehumidification() && V(hvdh_cntl_mthd) != 3; }
uint8_t RTC_NOT_use_dehum_and_not_outdew() { return RTC_NOT_config() && Use_dehumidification() && V(hvdh_cntl_mthd) != 4; }
uint8_t RTC_num_of_sched() { return Field_o() <= V(rtc_num_of_scheds); }
// The first of sensor inputs 1..8 whose type is `type` answers its configuration (0 No, 1 Yes,
// 2 received); 0 when no input has that type.
int RTC_SI_type_config(int type) {
  // The search ends at the first input of the type, even if that input's configuration is 0. The
  // type codes used below are 1 return, 2 supply, 3 and 4 zone temperatures, 5 outside
  // temperature, 6 and 7 zone humidities, 8 outside humidity, 9 CO2 and 10 outside dew point.
  for (int input = 1; input <= 8; ++input)
    if (Db_getval(Si_type_cfg_pnum(input), Unit()) == type) return Db_getval(rtc_si_config, Unit(), input);
  return 0;
}
uint8_t RTC_zone2_hum_for_setpoint_adj() { return V(rtc_target_adjust_input) == 2; }
uint8_t RTC_zone2_tmp_for_setpoint_adj() { return V(rtc_target_adjust_input) == 1; }
uint8_t RTC_zone2_tmp_for_setpoint_adj_not() { return V(rtc_target_adjust_input) != 1; }
uint8_t RTC_zone1_humid_config() { return RTC_SI_type_config(6) != 0; }
uint8_t RTC_zone2_humid_config() {
  // The second zone's humidity counts only when its input is free for it: CO2 control rules it
  // out, and so does using that sensor to adjust the setpoint.
  return RTC_SI_type_config(7) && RTC_CO2_not_config() && !RTC_zone2_hum_for_setpoint_adj();
}
uint8_t RTC_zone_humid_config() { return RTC_zone1_humid_config() || RTC_zone2_humid_config(); }
uint8_t RTC_outside_humid_config() { return RTC_SI_type_config(8) != 0; }
uint8_t RTC_zone1_temp_config() { return RTC_SI_type_config(3) != 0; }
// As with the second zone's humidity, a sensor that serves to adjust the setpoint is not counted
// as a zone temperature.
uint8_t RTC_zone2_temp_config() { return RTC_SI_type_config(4) && !RTC_zone2_tmp_for_setpoint_adj(); }
uint8_t RTC_zone_temp_config() { return RTC_zone1_temp_config() || RTC_zone2_temp_config(); }
uint8_t RTC_outside_temp_config() { return RTC_SI_type_config(5) != 0; }
uint8_t RTC_supply_config() { return RTC_SI_type_config(2) != 0; }
uint8_t RTC_return_config() { return RTC_SI_type_config(1) != 0; }
uint8_t RTC_SI_type_CO2() { return RTC_SI_type_config(9) != 0; }
uint8_t RTC_SI_config() { return uint8_t(Db_getval(rtc_si_config, Unit(), Field_o())); }
uint8_t RTC_SI_type_not_CO2() { return RTC_SI_config() && !RTC_SI_type_CO2(); }
uint8_t RTC_zone1_config() { return RTC_SI_type_config(6) || RTC_SI_type_config(3); }
uint8_t RTC_zone2_config() { return RTC_zone2_temp_config() || RTC_zone2_humid_config(); }
uint8_t RTC_outside_config() { return RTC_SI_type_config(8) || RTC_SI_type_config(5); }
// An outside dew point comes either from a sensor of its own (type 10) or from outside humidity
// and outside temperature together; one of that pair alone is not enough.
uint8_t RTC_outside_dewpt_config() { return RTC_SI_type_config(10) || (RTC_SI_type_config(8) && RTC_SI_type_config(5)); }
uint8_t RTC_RO_config() { return uint8_t(Db_getval(rtc_ro_config, Unit(), Field_o())); }
uint8_t RTC_RO_cfg_as_cool1() { return RTC_RO_config() && !RTC_uses_anlg_temp_cntl(); }
// For a configured relay exactly one of this and the next condition passes, so one field can carry
// either label. The third heating relay and night mode are split the same way below.
uint8_t RTC_RO_cfg_as_cool3() { return RTC_RO_config() && V(rtc_dmpr_cool3_is_co2_out) == 0; }
uint8_t RTC_RO_cfg_as_CO2() { return RTC_RO_config() && V(rtc_dmpr_cool3_is_co2_out) != 0; }
uint8_t RTC_RO_cfg_as_heat3() { return RTC_RO_config() && V(rtc_dmpr_use_night_mode) == 0; }
uint8_t RTC_RO_cfg_as_ngt_mode() { return RTC_RO_config() && V(rtc_dmpr_use_night_mode) != 0; }
uint8_t RTC_RO_cfg_as_DH() { return RTC_RO_config() && RTC_anlg_temp_cntl_does_DH(); }
uint8_t RTC_OI_config() { return uint8_t(Db_getval(rtc_oi_config, Unit(), Field_o())); }
int SI_type_of_field() {
  int o = Field_o();
  // Inputs run from 1 to 8. Any other field position gets type 0, which matches none of the types
  // the callers compare with, and no parameter is looked up for it.
  return o >= 1 && o <= 8 ? Db_getval(Si_type_cfg_pnum(o), Unit()) : 0;
}
// The CO2 inputs keep their automatic/manual bits in the second mode word.
uint8_t RTC_SI_in_auto_mode() {
  // The unit goes into a shared variable before the mask is fetched, because the mask call is
  // given only the field position. Keep the two lines together and in this order.
  si_type_unit = Unit();
  uint32_t mask = Si_type_mask(Field_o());
  // The mask 0x400 selects the second mode word and any other mask the first.
  uint32_t mode = uint32_t(Db_getval(mask == 0x400 ? wkrt_mode_params2 : wkrt_mode_params1, DIMLIST, cur_dim));
  // A set bit means manual and a clear bit automatic. With mask 0x400 and the second word at 0x400
  // the answer is 0; with that word at 0 it is 1. A mask of 0 gives automatic.
  return (mode & mask) == 0;
}
uint8_t RTC_SI_cfg_and_auto() { return RTC_SI_config() && RTC_SI_in_auto_mode(); }
uint8_t RTC_SI_cfg_and_auto_CO2() { return RTC_SI_cfg_and_auto() && SI_type_of_field() == 9; }
uint8_t RTC_SI_cfg_and_auto_not_sp_adj() {
  int t = SI_type_of_field();
  // Types 9 (CO2) and 11 are left out. CO2 has its own condition just above, so a field never
  // passes both.
  return RTC_SI_cfg_and_auto() && t != 11 && t != 9;
}
uint8_t RTC_damper_sched_and_show_sched() { return RTC_damper_cntl_mthd_sched() && Show_damper_sched_in_config(); }
// Value 2 marks a point that is received, while RTC_SI_config() passes for 1 and 2 alike.
uint8_t RTC_recv_si_point() { return Db_getval(rtc_si_config, Unit(), Field_o()) == 2; }
uint8_t RTC_recv_oi_point() { return Db_getval(rtc_oi_config, Unit(), Field_o()) == 2; }
uint8_t Number_of_heating_stages_not_zero() { return V(hvht_num_of_aux_heat_stages) > 0; }
uint8_t Night_setback_cool_and_cool_stages() { return Night_setback_4_Cooling() && Number_of_cooling_stages_not_zero(); }
uint8_t Night_setback_heat_and_heat_stages() { return Night_setback_4_Heating() && Number_of_heating_stages_not_zero(); }
// On/off input 4 has two possible uses, chosen by its type: 0 is smoke and 1 differential
// pressure. The input must be configured first, since an unused one with type 0 would otherwise
// pass as smoke.
uint8_t RTC_smoke_OI_config() { return Db_getval(rtc_oi_config, Unit(), 4) && V(rtc_oi_4_type_config) == 0; }
uint8_t RTC_diff_psi_OI_config() { return Db_getval(rtc_oi_config, Unit(), 4) && V(rtc_oi_4_type_config) == 1; }
// Sensor input 2 is used for CO2 or for zone humidity. This condition and the next split it by
// whether CO2 is configured, so a configured input passes exactly one of them.
uint8_t RTC_SI2_and_CO2() { return Db_getval(rtc_si_config, Unit(), 2) && RTC_CO2_config(); }
uint8_t RTC_SI2_and_Zone_Humid() { return Db_getval(rtc_si_config, Unit(), 2) && !RTC_CO2_config(); }
uint8_t RTC_filter_runtime_enabled() { return V(rtc_filter_almstpt_runtime) != 0; }
uint8_t RTC_filter_run_or_elapse_enabled() { return RTC_filter_elapse_enabled() || RTC_filter_runtime_enabled(); }
uint8_t RTC_adjust_via_humidity() { return uint8_t(V(rtc_adjust_on_humidity)); }
// Compares the page and not the field, because here each page holds one schedule;
// RTC_num_of_sched() lists them by row.
uint8_t CTECH_num_of_sched() { return page_num <= V(rtc_num_of_scheds); }
uint8_t High_supply_lockout_enabled() { return uint8_t(V(hvac_high_supply_lockout)); }
// Ends paging at the first row beyond the last unit, so the operator does not page into empty
// alarm menus.
uint8_t More_hvac_alarm_menu() { return Or_stop_paging(Number_of_ahus()); }
uint8_t Remote_setpoint_adjust() { return uint8_t(V(rtc_target_adjust_enable)); }
uint8_t Remote_setpoint_adjust_SI() { return V(rtc_target_adjust_pot) != 0; }
uint8_t Remote_setpoint_adjust_SI_addr() {
  // The value is needed only as the output of the call. The answer comes from what the call
  // returns.
  float value = 0;
  // The configured read answers the input's point index (0: not allocated and configured).
  return Db_cgetf(&value, anlg_current_value, rtc_target_adjust_pot, Unit()) != 0;
}
uint8_t RTC_fan_locked_out() {
  uint8_t record[16] = {};
  // A failed read answers "not locked out", so a controller that does not reply is not displayed
  // as a lockout.
  if (Db_geta(record, octl_rtc_current_value3, rtc_addr, Unit()) != AOK) return 0;
  return record[8] != 0;
}
// Needs both the lockout function switched on and a present fan status of 13, so a status left
// over with the function off is ignored.
uint8_t HVAC_fan_locked_out() { return V(hvfn_lockout_enable) && V(hvac_fan_status) == 13; }
uint8_t Have_hvac_74_cool_stages() { return uint8_t(V(hvcl_num_of_cool_stages)); }
uint8_t Have_hvac_74_heat_rclm_stages() { return uint8_t(V(hvht_num_of_htrm_stages)); }
uint8_t Have_hvac_74_aux_heat_stages() { return uint8_t(V(hvht_num_of_aux_heat_stages)); }
// For these units 1 marks a received point, where the rooftop conditions above use 2. The tests
// cannot be exchanged.
uint8_t Carrier_recv_si_point() { return Db_getval(hvcr_si_config, Unit(), Field_o()) == 1; }
uint8_t Carrier_recv_oi_point() { return Db_getval(hvcr_oi_config, Unit(), Field_o()) == 1; }
uint8_t Carrier_setpoint_enabled() { return uint8_t(V(hvcr_setpoint_enable)); }
uint8_t Is_this_carrier_centurion() { return V(hvcr_type) == 0; }
uint8_t Is_this_carrier_premier_link() { return V(hvcr_type) == 1; }
uint8_t Is_gas_valve_bdpt_configed() {
  static const int32_t list[] = {1, hvht_gas_valve_vo};
  // The list is built immediately before the question is asked, because the question passes only
  // the parameter number and relies on the copy just prepared.
  Build_configured_list(list, 0);
  return uint8_t(Point_configured_in_copy(hvht_gas_valve_vo));
}
uint8_t Any_rtc() {
  // Looks at all 25 unit slots and not just the configured number, so an address stored beyond the
  // last unit still counts.
  for (int u = 1; u <= 25; ++u)
    if (Db_getval(rtc_addr, u)) return 1;
  return 0;
}

// ---- Units of every kind: sensors, dampers, economizers, networked controllers -------------------
uint8_t HVAC_cool_nsetbk_and_override() { return Night_setback_4_Cooling() && V(hvcl_nsetbk_override_enable); }
uint8_t HVAC_cool_stages_and_ambient_lock() { return Number_of_cooling_stages() && Ambient_lockout_4_cooling(); }
uint8_t HVAC_heat_nsetbk_and_override() { return Night_setback_4_Heating() && V(hvht_nsetbk_override_enable); }
uint8_t HVAC_heat_stages_and_ambient_lock() { return Number_of_aux_heat_stages() && Ambient_lockout_4_heating(); }
uint8_t Use_damper_NOT() { return !Use_damper(); }
uint8_t HVAC_multi_sensor_zone() { return V(hvac_num_zone_sensors) > 1; }
uint8_t HVAC_multi_sensor_retn() { return V(hvac_num_retn_sensors) > 1; }
uint8_t HVAC_multi_sensor_supp() { return V(hvac_num_supp_sensors) > 1; }
uint8_t HVAC_multi_sensor_humi() { return Db_getval(hvac_num_humi_sensors, DIMLIST, cur_dim) > 1; }
uint8_t Return_has_bdpt() { return Db_checkbp(hvac_return_air_snsr, DIMLIST, cur_dim) != 0; }
uint8_t Supply_has_bdpt() { return Db_checkbp(hvac_supply_air_snsr, DIMLIST, cur_dim) != 0; }
uint8_t Humidity_has_bdpt() { return Db_checkbp(glob_inside_humidity, DIMLIST, cur_dim) != 0; }
uint8_t Outside_has_bdpt() { return Db_checkbp(glob_outside_air_temp) != 0; }
uint8_t Econ_control_damper() { return V(hvdm_damper_econ_cntl_enabl) == 1; }
uint8_t CO2_control_damper() { return V(hvdm_damper_co2_cntl_enabl) == 1; }
uint8_t Use_calc_dewpt_multi_temp_sensor() {
  // Use_dehumidification() stands last, so paging can end only for a unit that already meets the
  // method, sensor and kind tests.
  return V(hvdh_cntl_mthd) == 1 && V(hvac_num_zone_sensors) > 1 && RTC_NOT_config() && Use_dehumidification();
}
uint8_t Use_calc_dewpt_multi_humi_sensor() {
  return V(hvdh_cntl_mthd) == 1 && Db_getval(hvac_num_humi_sensors, DIMLIST, cur_dim) > 1 && RTC_NOT_config() && Use_dehumidification();
}
uint8_t Multi_sensor_humidity_control() {
  int m = V(hvdh_cntl_mthd);
  // The method selects which sensors are counted: 0 looks at humidity sensors and 2 at dew point
  // sensors. Methods with a calculated dew point answer 0 here and have the two conditions above
  // instead.
  bool many = m == 0 ? Db_getval(hvac_num_humi_sensors, DIMLIST, cur_dim) > 1 : m == 2 ? Db_getval(hvac_num_dept_sensors, DIMLIST, cur_dim) > 1 : false;
  return many && RTC_NOT_config() && Use_dehumidification();
}
uint8_t Use_econ_multi_hum_sensor() {
  return V(hvdm_econ_cntl_mthd) == 1 && Db_getval(hvac_num_humi_sensors, DIMLIST, cur_dim) > 1 && RTC_NOT_config() && Econ_control_damper();
}
uint8_t Use_econ_multi_temp_sensor() {
  int m = V(hvdm_econ_cntl_mthd);
  // Both the enthalpy method (1) and the temperature method (3) use zone temperature, so either
  // can need the choice among several sensors. Enthalpy also needs humidity, which the previous
  // condition covers.
  return (m == 1 || m == 3) && V(hvac_num_zone_sensors) > 1 && RTC_NOT_config() && Econ_control_damper();
}
uint8_t Use_multi_co2_sensor() { return Db_getval(hvac_num_co2_sensors, DIMLIST, cur_dim) > 1 && CO2_control_damper(); }
uint8_t Damper_output_config() { int m = V(hvdm_cntl_mthd); return Use_damper() && (m == 2 || m == 3); }
// Only the row whose position equals the stored choice passes, so one of the rows is shown at a
// time, and none without economizer control.
uint8_t Mixed_or_supply_target() { return Field_o() == V(hvdm_econ_cntl_on_mix_or_sup) && Econ_control_damper(); }
uint8_t CO2_Ctrl_or_Econ_Ctrl() {
  // For CO2 or economizer control through the analog output. Damper_proof() builds on this, so a
  // relay-controlled damper is not offered a proof either.
  return Use_damper() && (CO2_control_damper() || Econ_control_damper()) && V(rtc_damper_ctrl_by) == 1;
}
uint8_t Damper_proof() { return CO2_Ctrl_or_Econ_Ctrl() && V(hvdm_damper_proofs) == 1; }
uint8_t RO_damper_enabled() { return V(rtc_damper_ctrl_by) == 0 && Use_damper(); }
uint8_t CO2_RO_damper() { return V(rtc_damper_ctrl_by) == 0 && CO2_control_damper(); }
uint8_t CO2_VO_damper() { return V(rtc_damper_ctrl_by) == 1 && CO2_control_damper(); }
uint8_t Econ_cntl_mthd_temp() { return Econ_control_damper() && V(hvdm_econ_cntl_mthd) == 3; }
uint8_t Econ_cntl_mthd_dewpoint() { return Econ_control_damper() && V(hvdm_econ_cntl_mthd) == 2; }
uint8_t Econ_cntl_mthd_enthalpy() { return Econ_control_damper() && V(hvdm_econ_cntl_mthd) == 1; }
// The opposite of CO2_VO_damper() for an economizer on the analog output: the CO2 test keeps the
// two from passing together when both controls are enabled.
uint8_t No_CO2_VO_damper() { return V(rtc_damper_ctrl_by) == 1 && !CO2_control_damper() && Econ_control_damper(); }
uint8_t Econ_RO_damper() { return V(rtc_damper_ctrl_by) == 0 && Econ_control_damper(); }
uint8_t Damper_lockout_feature() { return Econ_control_damper() && Use_damper(); }
uint8_t Damper_temp_lockout_enab() { return (Damper_lockout_mask() & 1) != 0; }
uint8_t Damper_humid_lockout_enab() { return (Damper_lockout_mask() & 2) != 0; }
uint8_t Morning_startup() { return Use_damper() && (CO2_control_damper() || Econ_control_damper()); }
uint8_t Use_analog_or_gas_staging_or_damp() {
  return Use_analog_heat_type() || Use_gas_staging_heat_type() || CO2_Ctrl_or_Econ_Ctrl();
}
// The authorization belongs to the operator's connection and not to the unit, which is why it is
// indexed by Conn() and not through the context.
uint8_t Seasons_4_auth() { return Db_getval(hvac_s4_auth_ok, Conn()) != 0; }
uint8_t Is_Seasons_4() { return Kind() == 3; }
uint8_t Is_not_Seasons_4() { return Kind() != 3; }
uint8_t HVAC_inverter_chosen() { int t = V(hvfn_fan_type); return t == 2 || t == 3; }
uint8_t HVAC_inverter_fault() { return HVAC_inverter_chosen() && V(hvfn_inv_bypass_stat) == 1; }
uint8_t HVAC_inverter_not_chosen() { return !HVAC_inverter_chosen(); }
uint8_t HVAC_Gas_valve_enabled() { return uint8_t(V(hvac_ct_gas_valve_enable)); }
uint8_t HVAC_Gas_valve_not_enabled() { return !HVAC_Gas_valve_enabled(); }
uint8_t Is_ct65() { return Kind() == 4; }
uint8_t Is_ct1024() { return Kind() == 5; }
uint8_t Is_a_ct65_or_ct1024() { return Is_ct65() || Is_ct1024(); }
uint8_t Is_not_a_ct65_or_ct1024() { return !Is_a_ct65_or_ct1024(); }
// Air flow control 1 is variable speed and 0 fixed. Any other value passes neither test, so one
// cannot replace the negation of the other.
uint8_t Ctech_var_speed_fan() { return V(hvac_ct_air_flow_control) == 1; }
uint8_t Ctech_fixed_speed_fan() { return V(hvac_ct_air_flow_control) == 0; }
uint8_t Number_of_dehum_stages_not_zero() { return V(hvdh_num_stages) > 0; }
uint8_t Number_of_hr_stages_not_zero() { return V(hvht_num_of_htrm_stages) > 0; }
// The output stage lines of the networked controllers' relay screens: damper, six cooling, six
// dehumidify, four heat-reclaim, four auxiliary heat stages, the gas valve and the fan.
uint8_t Ctech_output_stage_display() {
  int o = Field_o();
  bool overview = Screen_code() == SCN_02_1220;
  if (o == 1) return uint8_t(V(hvdm_damper_enabled));
  // Each block takes off its first position less one to get a stage number: field 4 is cooling
  // stage 3, and field 10 is dehumidification stage 3, which shows when at least 3 such stages
  // exist.
  if (o >= 2 && o <= 7) return o - 1 <= V(hvcl_num_of_cool_stages);
  if (o >= 8 && o <= 13) return o - 7 <= V(hvdh_num_stages);
  if (o >= 14 && o <= 17) return o - 13 <= V(hvht_num_of_htrm_stages);
  if (o == 18) return V(hvht_num_of_aux_heat_stages) >= 1;
  // Auxiliary stage 1 has field 18 to itself and shows even with a gas valve. Fields 19 to 21 are
  // stages 2 to 4 and disappear once the gas valve is enabled.
  if (o >= 19 && o <= 21) return o - 17 <= V(hvht_num_of_aux_heat_stages) && HVAC_Gas_valve_not_enabled();
  // On the overview the gas valve and fan lines need an assigned relay. On the other screens the
  // gas valve line is permanent, so that a relay can be given to it, and the fan line needs only a
  // fixed-speed fan.
  if (o == 22) return overview ? uint8_t(VL(hvac_ct_stage_rly, 22)) : 1;
  if (o == 23) return Ctech_fixed_speed_fan() && (!overview || VL(hvac_ct_stage_rly, 23) != 0);
  return 0;
}
uint8_t Ctech_dp_humidity_snsr_type() { return V(hvac_ct_humidity_snsr_type) == 0; }
uint8_t Ctech_rh_humidity_snsr_type() { return V(hvac_ct_humidity_snsr_type) == 1; }
// The field position selects the sensor type, and a channel of 0 means that no input has been
// assigned to it.
uint8_t Ctech_snsr_input_assigned() { return VL(hvac_ct_chan_for_cfg_type, Field_o()) != 0; }
uint8_t Ctech_rh_channel_type() { return Ctech_snsr_input_assigned() && Ctech_rh_humidity_snsr_type(); }
uint8_t Ctech_dp_channel_type() { return Ctech_snsr_input_assigned() && !Ctech_rh_humidity_snsr_type(); }

// ---- The page-down chain of the HVAC status, settings and schedule screens -----------------------
// Each test of a step either names the next screen (nonzero) or passes; a step that names none
// ends paging on the shown screen.
uint8_t Page_to(unsigned next) {
  // Writes the header every time, 0 included. The argument is worked out before the call, so this
  // write also replaces the 0 that Use_dehumidification() may have left while the next screen was
  // being chosen.
  Mmi_screen_hdr.next_page = uint16_t(next);
  return next != 0;
}
bool Dmpe() { return Db_getval(hvdm_damper_enabled, Unit()) != 0; }
bool Fans() { return Db_getval(hvac_num_cond_fans, Unit()) != 0; }
bool Htrm() { return V(hvht_num_of_htrm_stages) != 0; }
// Used by the status chain of kinds 0 and 1, which has one screen for the wheel and another for
// the other dehumidification types. The settings chain has a single screen for both.
unsigned Dehum_status() { return Use_desiccant_wheel() ? 7370 : 7366; }
uint8_t Page_down_cooling() {
  switch (Kind()) {
    case 0: case 1:
      // The order of the tests is the order of the screens, and the first feature present wins.
      // With no auxiliary heat but 2 reclaim stages, the next screen is 7361, whether or not the
      // unit also dehumidifies. Without any feature, the chain goes to 7373.
      return Page_to(Have_aux_heating() ? 7358 : Htrm() ? 7361 : Use_dehumidification() ? Dehum_status() : Use_damper() ? 7375 : 7373);
    case 2:
      // A rooftop controller has no separate reclaim step; its heating screen also serves analog
      // temperature control, even with no heat stages.
      return Page_to(Have_any_heating() || RTC_uses_anlg_temp_cntl() ? 7364 : Use_dehumidification() ? 7371 : Use_damper() ? 7369 : 7368);
    case 3:
      return Page_to(Have_any_heating() ? 7382 : Use_dehumidification() ? 7383 : Fans() ? 7379 : 7373);
  }
  return Page_to(0);
}
uint8_t Page_down_heating() {
  switch (Kind()) {
    // Repeats the cooling step's list from the point after auxiliary heat. A new screen has to be
    // put into this and every earlier step, or the chain will skip it from some screens.
    case 0: case 1: return Page_to(Htrm() ? 7361 : Use_dehumidification() ? Dehum_status() : Use_damper() ? 7375 : 7373);
    case 2: return Page_to(Use_dehumidification() ? 7371 : Use_damper() ? 7369 : 7368);
    case 3: return Page_to(Use_dehumidification() ? 7383 : Fans() ? 7379 : 7373);
  }
  return Page_to(0);
}
uint8_t Page_down_heatrclm() {
  int k = Kind();
  // Only kinds 0 and 1 have a separate reclaim screen, so any other kind ends the chain here.
  if (k == 0 || k == 1) return Page_to(Use_dehumidification() ? Dehum_status() : Use_damper() ? 7375 : 7373);
  return Page_to(0);
}
uint8_t Page_down_dehum() {
  switch (Kind()) {
    case 0: case 1: return Page_to(Use_damper() ? 7375 : 7373);
    case 2: return Page_to(Use_damper() ? 7369 : 7368);
    case 3: return Page_to(Fans() ? 7379 : 7373);
  }
  return Page_to(0);
}
uint8_t Page_down_damper() { int k = Kind(); return Page_to(k == 0 || k == 1 ? 7373 : 0); }
// Leads on only when the first coil temperature point is assigned; otherwise the sensor screen is
// the last one.
uint8_t Page_down_sensor_input() { return Page_to(Db_checkbp(hvcl_coil_temp, LDIMLIST, cur_dim, 1) ? 7374 : 0); }
uint8_t Page_down_cooling_settings() {
  switch (Kind()) {
    // The settings chain follows the order of the status chain but has no common last screen: a
    // unit with none of the remaining features gets 0, and paging ends.
    case 0: case 1: return Page_to(Have_aux_heating() ? 7359 : Htrm() ? 7362 : Use_dehumidification() ? 7367 : Dmpe() ? 7376 : 0);
    // The rooftop settings stop at dehumidification, so no damper screen follows here, although
    // the status chain has one.
    case 2: return Page_to(Have_any_heating() || RTC_uses_anlg_temp_cntl() ? 7365 : Use_dehumidification() ? 7372 : 0);
    case 3: return Page_to(Have_any_heating() ? 7385 : Use_dehumidification() ? 7378 : Fans() ? 7381 : 0);
  }
  return Page_to(0);
}
uint8_t Page_down_heating_settings() {
  switch (Kind()) {
    case 0: case 1: return Page_to(Htrm() ? 7362 : Use_dehumidification() ? 7367 : Dmpe() ? 7376 : 0);
    case 2: return Page_to(Use_dehumidification() ? 7372 : 0);
    case 3: return Page_to(Use_dehumidification() ? 7378 : Fans() ? 7381 : 0);
  }
  return Page_to(0);
}
uint8_t Page_down_heatrclm_settings() {
  int k = Kind();
  if (k == 0 || k == 1) return Page_to(Use_dehumidification() ? 7367 : Dmpe() ? 7376 : 0);
  return Page_to(0);
}
uint8_t Page_down_dehum_settings() {
  int k = Kind();
  if (k == 0 || k == 1) return Page_to(Dmpe() ? 7376 : 0);
  if (k == 3) return Page_to(Fans() ? 7381 : 0);
  return Page_to(0);
}
bool Nsbc() { return Night_setback_4_Cooling(); }
bool Nsbh() { return Night_setback_4_Heating(); }
bool Nsba() { return Night_setback_4_Aux_Heating(); }
bool Nsbd() { return Night_setback_4_dehum(); }
uint8_t Page_down_damper_schedule() {
  int k = Kind();
  // The schedules follow in the order cooling, heating, auxiliary heating, dehumidification, and
  // each later step starts further down this list. A unit with only auxiliary and dehumidification
  // setback goes to 7363 first and to 7384 from there.
  if (k == 0 || k == 1) return Page_to(Nsbc() ? 7343 : Nsbh() ? 7360 : Nsba() ? 7363 : Nsbd() ? 7384 : 0);
  return Page_to(0);
}
uint8_t Page_down_cooling_schedule() {
  int k = Kind();
  if (k == 0 || k == 1) return Page_to(Nsbh() ? 7360 : Nsba() ? 7363 : Nsbd() ? 7384 : 0);
  // A smart coil has no separate step for auxiliary heat setback, so its chain goes from heating
  // straight to dehumidification.
  if (k == 3) return Page_to(Nsbh() ? 7360 : Nsbd() ? 7384 : 0);
  return Page_to(0);
}
uint8_t Page_down_heating_schedule() {
  int k = Kind();
  if (k == 0 || k == 1) {
    // Main and auxiliary heating schedules share this one condition, so the shown screen tells
    // which step the chain is at. Without that test the auxiliary screen would lead to itself
    // again.
    unsigned s = Screen_code();
    if (s == SCN_02_0203) return Page_to(Nsba() ? SCN_02_0206 : Nsbd() ? SCN_02_0708 : 0);
    if (s == SCN_02_0206) return Page_to(Nsbd() ? SCN_02_0708 : 0);
    return Page_to(0);
  }
  if (k == 3) return Page_to(Nsbd() ? 7384 : 0);
  return Page_to(0);
}

// Ties each numeric condition code to its function. The rows are grouped by subject and the codes
// do not run in ascending order, so a lookup must not rely on sorting. A new condition has no
// effect on screens until it has a row here.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(4649, RTC_uses_anlg_temp_cntl), MMI_ROW(4663, Use_damper), MMI_ROW(4664, Econ_config_on_analog),
    MMI_ROW(4768, Number_of_ahus), MMI_ROW(4769, Number_of_ahus_and_first_page),
    MMI_ROW(4770, Multiple_humidity_sensors), MMI_ROW(5006, Monitor_outside_humidity),
    MMI_ROW(5007, Monitor_outside_dewpoint), MMI_ROW(5081, MonitorRotation),
    MMI_ROW(5921, Should_ahu_config_be_allowed), MMI_ROW(5922, Should_ahu_config_not_be_allowed),
    MMI_ROW(5923, Is_load_shed_set),
    // units, cooling, heating
    MMI_ROW(4779, Hvac_control_by_return), MMI_ROW(4811, Have_an_HVAC), MMI_ROW(4850, Have_SC4_condenser),
    MMI_ROW(4851, Have_SC4_condenser_8fan), MMI_ROW(4880, Monitor_HVAC_phase_loss), MMI_ROW(5082, Num_zone_sensors),
    MMI_ROW(5085, Use_hvac_max_suction), MMI_ROW(5226, Have_any_rtcs), MMI_ROW(4780, Number_of_precond_coils),
    MMI_ROW(4821, Have_cool_stages_on_AHU), MMI_ROW(4822, Number_of_cooling_stages),
    MMI_ROW(4823, Number_of_cooling_stages_not_SC4), MMI_ROW(4824, Number_of_cool_stages_less_OA),
    MMI_ROW(4825, Number_of_cooling_stages_not_zero), MMI_ROW(4826, Cooling_stage_or_RTC_anlg_cntl),
    MMI_ROW(4855, Freeze_prot_is_sensor), MMI_ROW(4856, Freeze_prot_is_on_off), MMI_ROW(4873, Ambient_lockout_4_cooling),
    MMI_ROW(4878, Ambient_lockout_4_cool_or_damper), MMI_ROW(5244, RTC_cool_stage_used),
    MMI_ROW(4827, Number_of_heat_reclaim_stages), MMI_ROW(4828, Number_of_aux_heat_stages),
    MMI_ROW(4829, Aux_heat_stage_or_RTC_anlg_cntl), MMI_ROW(4858, Use_analog_heat_type),
    MMI_ROW(4859, Use_staging_heat_type), MMI_ROW(4860, Use_gas_staging_heat_type),
    MMI_ROW(4861, Use_staging_or_gas_staging_aux_heat), MMI_ROW(4862, Use_analog_or_gas_staging_aux_heat),
    MMI_ROW(4863, Aux_heat_ctrl_gas_from_supply), MMI_ROW(4864, Aux_heat_ctrl_gas_from_supply_anlg),
    MMI_ROW(4865, Aux_heat_ctrl_gas_from_zone), MMI_ROW(4866, Aux_heat_ctrl_gas_from_zone_anlg),
    MMI_ROW(4867, Aux_heat_show_range), MMI_ROW(4868, Have_staging_heat_type_stage), MMI_ROW(4869, Use_heat),
    MMI_ROW(4874, Ambient_lockout_4_heating), MMI_ROW(4875, Ambient_lockout_and_heat_rclm),
    MMI_ROW(4876, Ambient_lockout_and_aux_heat), MMI_ROW(4887, Config_heating_specifics),
    MMI_ROW(4991, Have_aux_heating), MMI_ROW(4992, Have_any_heating), MMI_ROW(5269, RTC_heat_stage_used),
    MMI_ROW(5306, RTC_uses_gas_heat),
    // dehumidification
    MMI_ROW(4814, Control_humidity), MMI_ROW(4815, Control_dewpoint), MMI_ROW(4816, Control_calc_dewpoint),
    MMI_ROW(4817, Control_dewpoint_only), MMI_ROW(4818, Control_calc_dewpoint_not), MMI_ROW(4830, Number_of_dehum_stages),
    MMI_ROW(4857, Use_heat_reclaim_4_dehumid), MMI_ROW(4877, Ambient_lockout_4_dehum),
    MMI_ROW(4891, Use_cooling_dehumid_or_staging), MMI_ROW(4892, Use_Cooling_Dehumid_and_Aux_Heat),
    MMI_ROW(4893, Use_Cooling_Dehumid_and_Heat), MMI_ROW(4894, Use_Cooling_and_Heat_Offset),
    MMI_ROW(4895, Use_Cooling_and_Aux_Heat_Offset), MMI_ROW(4896, Show_Cooling_and_Aux_Heat_Offset),
    MMI_ROW(4897, Show_Cooling_and_Heat_Offset), MMI_ROW(4898, Use_dehumidification),
    MMI_ROW(4899, Use_dehumidification_not_staging), MMI_ROW(4900, Use_cooling_dehumid),
    MMI_ROW(4901, Use_desiccant_wheel), MMI_ROW(4902, Use_dehum_staging), MMI_ROW(4903, Use_desiccant_and_dewpt),
    MMI_ROW(4904, Use_desiccant_and_humid), MMI_ROW(4955, Show_dehumid_stages), MMI_ROW(4956, Show_dehumid_setpt_stages),
    MMI_ROW(4957, Show_dehumid_stages_with_humid), MMI_ROW(4958, Show_dehumid_stages_with_dewpt),
    MMI_ROW(5009, Heat_reclaim_4_dehumid), MMI_ROW(5010, Aux_Heat_reclaim_4_dehumid),
    MMI_ROW(5227, RTC_anlg_temp_cntl_does_DH), MMI_ROW(5268, RTC_has_DH_stage),
    // night setback and schedules
    MMI_ROW(4831, Night_setback_4_Cooling), MMI_ROW(4832, Night_setback_4_SC4_Dehum),
    MMI_ROW(4833, NightSB_4_Cool_and_override), MMI_ROW(4834, NightSB_4_SC4_Dehum_and_override),
    MMI_ROW(4835, Night_setback_4_Heating), MMI_ROW(4836, NightSB_4_Heat_and_override),
    MMI_ROW(4837, Night_setback_4_Aux_Heating), MMI_ROW(4838, NightSB_4_Aux_Heat_and_override),
    MMI_ROW(4839, Have_cooling_night_sb_scheds), MMI_ROW(4840, Have_heating_night_sb_scheds),
    MMI_ROW(4841, Number_of_cooling_night_sb_scheds), MMI_ROW(4842, Number_of_heating_night_sb_scheds),
    MMI_ROW(4843, Number_of_dehum_night_sb_scheds), MMI_ROW(4844, Night_setback_4_dehum),
    MMI_ROW(4845, Night_setback_4_dehum_not_RTC), MMI_ROW(4846, Night_stbk_4_dehum_and_ctrl_hum),
    MMI_ROW(4847, Night_stbk_4_dehum_and_ctrl_dpt), MMI_ROW(4848, NightSB_4_dehum_and_override),
    MMI_ROW(4849, Have_dehum_night_sb_scheds), MMI_ROW(4852, Number_of_damper_schedules),
    MMI_ROW(4853, Anymore_damper_scheds), MMI_ROW(4993, Have_heat_night_setbk),
    // fans and dampers
    MMI_ROW(4812, Use_damper_and_AHU_RTU), MMI_ROW(4813, Use_damper_not_AHU_RTU),
    MMI_ROW(4879, Show_damper_sched_in_config), MMI_ROW(4881, Two_speed_fan), MMI_ROW(4882, Variable_speed_fan),
    MMI_ROW(4883, Fan_not_variable_speed), MMI_ROW(4884, Two_speed_fan_and_dehumid),
    MMI_ROW(4885, Continuous_run_open_hours), MMI_ROW(4886, Continuous_run_closed_hours),
    MMI_ROW(4888, Two_speed_fan_heating_config), MMI_ROW(4889, Var_speed_fan_heating_config),
    MMI_ROW(4890, Var_speed_fan_dehum_config), MMI_ROW(5008, Lockout_damper_enabled),
    MMI_ROW(5257, Rtc_damper_dewpt_lockout_enab), MMI_ROW(5258, Rtc_damper_humid_lockout_enab),
    MMI_ROW(5259, Rtc_damper_temp_lockout_enab), MMI_ROW(5260, Rtc_damper_co2_temp_lockout_enab),
    // rooftop controllers
    MMI_ROW(5229, RTC_config_and_use_dehum), MMI_ROW(5230, RTC_config_and_use_damper),
    MMI_ROW(5231, RTC_damper_cntl_mthd_sched), MMI_ROW(5232, RTC_damper_cntl_not_sched),
    MMI_ROW(5240, RTC_econ_cntl_mthd_humidity), MMI_ROW(5241, RTC_econ_cntl_mthd_dewpoint),
    MMI_ROW(5242, RTC_econ_cntl_mthd_hum_dew), MMI_ROW(5243, RTC_econ_cntl_mthd_enthalpy),
    MMI_ROW(5245, RTC_CO2_config), MMI_ROW(5246, RTC_CO2_needed), MMI_ROW(5247, RTC_CO2_not_needed),
    MMI_ROW(5256, RTC_Damper_CO2_not_config), MMI_ROW(5253, RTC_CO2_ovrd_cfgd), MMI_ROW(5254, RTC_CO2_ovrd_not_cfgd),
    MMI_ROW(5255, RTC_CO2_ovrd_cfgd_and_cool3_OK), MMI_ROW(5248, RTC_CO2_config_or_override),
    MMI_ROW(5251, RTC_CO2_not_cfg_or_ovrd), MMI_ROW(5261, RTC_damper_cntl_sched_and_no_CO2),
    MMI_ROW(5262, RTC_damper_num_scheds_or_CO2), MMI_ROW(5249, RTC_CO2_override_allowed),
    MMI_ROW(5250, RTC_CO2_not_config), MMI_ROW(5252, RTC_CO2_Ctrl_RO), MMI_ROW(5274, RTC_RO_2_Used),
    MMI_ROW(5263, RTC_CO2_Ctrl_VO), MMI_ROW(5276, RTC_uses_VO2), MMI_ROW(5234, RTC_damper_night_mode_allowed),
    MMI_ROW(5238, RTC_show_num_sched_on_02_1038), MMI_ROW(5239, RTC_show_pg_dn_on_02_1038),
    MMI_ROW(5237, RTC_damper_use_night_mode), MMI_ROW(5235, RTC_damper_not_sched_use_ngt_mode),
    MMI_ROW(5233, RTC_damper_ngt_mode_and_temp_ovrd), MMI_ROW(5236, RTC_damper_or_ngt_mode_use_sched),
    MMI_ROW(5264, RTC_econ_config), MMI_ROW(5265, RTC_econ_NOT_config),
    MMI_ROW(5266, RTC_econ_NOT_config_and_lock_damper), MMI_ROW(5267, RTC_econ_or_CO2), MMI_ROW(5270, RTC_NOT_config),
    MMI_ROW(5271, RTC_NOT_config_and_use_dehum), MMI_ROW(5272, RTC_NOT_use_dehum_and_not_calout),
    MMI_ROW(5273, RTC_NOT_use_dehum_and_not_outdew), MMI_ROW(5275, RTC_num_of_sched),
    MMI_ROW(5277, RTC_zone1_humid_config), MMI_ROW(5278, RTC_zone2_humid_config), MMI_ROW(5279, RTC_zone_humid_config),
    MMI_ROW(5280, RTC_outside_humid_config), MMI_ROW(5281, RTC_zone1_temp_config), MMI_ROW(5282, RTC_zone2_temp_config),
    MMI_ROW(5283, RTC_zone_temp_config), MMI_ROW(5284, RTC_outside_temp_config), MMI_ROW(5288, RTC_supply_config),
    MMI_ROW(5289, RTC_return_config), MMI_ROW(5304, RTC_SI_type_CO2), MMI_ROW(5305, RTC_SI_type_not_CO2),
    MMI_ROW(5285, RTC_zone1_config), MMI_ROW(5286, RTC_zone2_config), MMI_ROW(5287, RTC_outside_config),
    MMI_ROW(5290, RTC_outside_dewpt_config), MMI_ROW(5291, RTC_RO_config), MMI_ROW(5292, RTC_RO_cfg_as_cool1),
    MMI_ROW(5293, RTC_RO_cfg_as_cool3), MMI_ROW(5294, RTC_RO_cfg_as_CO2), MMI_ROW(5295, RTC_RO_cfg_as_heat3),
    MMI_ROW(5296, RTC_RO_cfg_as_ngt_mode), MMI_ROW(5297, RTC_RO_cfg_as_DH), MMI_ROW(5298, RTC_OI_config),
    MMI_ROW(5299, RTC_SI_config), MMI_ROW(5302, RTC_SI_in_auto_mode), MMI_ROW(5300, RTC_SI_cfg_and_auto),
    MMI_ROW(5303, RTC_SI_cfg_and_auto_CO2), MMI_ROW(5301, RTC_SI_cfg_and_auto_not_sp_adj),
    MMI_ROW(5308, RTC_damper_sched_and_show_sched), MMI_ROW(5309, RTC_recv_si_point), MMI_ROW(5310, RTC_recv_oi_point),
    MMI_ROW(5311, Number_of_heating_stages_not_zero), MMI_ROW(5312, Night_setback_cool_and_cool_stages),
    MMI_ROW(5313, Night_setback_heat_and_heat_stages), MMI_ROW(5314, RTC_smoke_OI_config),
    MMI_ROW(5315, RTC_diff_psi_OI_config), MMI_ROW(5382, RTC_SI2_and_CO2), MMI_ROW(5383, RTC_SI2_and_Zone_Humid),
    MMI_ROW(5486, RTC_filter_runtime_enabled), MMI_ROW(5487, RTC_filter_run_or_elapse_enabled),
    MMI_ROW(5488, RTC_adjust_via_humidity), MMI_ROW(5499, CTECH_num_of_sched), MMI_ROW(5520, High_supply_lockout_enabled),
    MMI_ROW(5522, More_hvac_alarm_menu), MMI_ROW(5561, Remote_setpoint_adjust), MMI_ROW(5562, Remote_setpoint_adjust_SI),
    MMI_ROW(5563, Remote_setpoint_adjust_SI_addr), MMI_ROW(5564, RTC_fan_locked_out), MMI_ROW(5565, HVAC_fan_locked_out),
    MMI_ROW(5570, RTC_zone2_hum_for_setpoint_adj), MMI_ROW(5571, RTC_zone2_tmp_for_setpoint_adj),
    MMI_ROW(5572, RTC_zone2_tmp_for_setpoint_adj_not), MMI_ROW(5614, Have_hvac_74_cool_stages),
    MMI_ROW(5615, Have_hvac_74_heat_rclm_stages), MMI_ROW(5616, Have_hvac_74_aux_heat_stages),
    MMI_ROW(5624, Carrier_recv_si_point), MMI_ROW(5625, Carrier_recv_oi_point), MMI_ROW(5626, Carrier_setpoint_enabled),
    MMI_ROW(5640, Is_this_carrier_centurion), MMI_ROW(5641, Is_this_carrier_premier_link),
    MMI_ROW(5829, Is_gas_valve_bdpt_configed), MMI_ROW(5856, Any_rtc),
    // every unit kind
    MMI_ROW(5202, HVAC_cool_nsetbk_and_override), MMI_ROW(5203, HVAC_cool_stages_and_ambient_lock),
    MMI_ROW(5204, HVAC_heat_nsetbk_and_override), MMI_ROW(5205, HVAC_heat_stages_and_ambient_lock),
    MMI_ROW(5206, Use_damper_NOT), MMI_ROW(5217, HVAC_multi_sensor_zone), MMI_ROW(5218, HVAC_multi_sensor_retn),
    MMI_ROW(5219, HVAC_multi_sensor_supp), MMI_ROW(5220, HVAC_multi_sensor_humi), MMI_ROW(5319, Return_has_bdpt),
    MMI_ROW(5320, Supply_has_bdpt), MMI_ROW(5321, Humidity_has_bdpt), MMI_ROW(5322, Outside_has_bdpt),
    MMI_ROW(5324, Use_calc_dewpt_multi_temp_sensor), MMI_ROW(5325, Use_calc_dewpt_multi_humi_sensor),
    MMI_ROW(5326, Multi_sensor_humidity_control), MMI_ROW(5327, Use_econ_multi_hum_sensor),
    MMI_ROW(5328, Use_econ_multi_temp_sensor), MMI_ROW(5329, Use_multi_co2_sensor), MMI_ROW(5330, Damper_output_config),
    MMI_ROW(5331, Mixed_or_supply_target), MMI_ROW(5332, CO2_Ctrl_or_Econ_Ctrl), MMI_ROW(5333, Damper_proof),
    MMI_ROW(5334, RO_damper_enabled), MMI_ROW(5335, CO2_control_damper), MMI_ROW(5336, Econ_control_damper),
    MMI_ROW(5337, CO2_RO_damper), MMI_ROW(5338, CO2_VO_damper), MMI_ROW(5339, Econ_cntl_mthd_temp),
    MMI_ROW(5340, Econ_cntl_mthd_dewpoint), MMI_ROW(5341, Econ_cntl_mthd_enthalpy), MMI_ROW(5342, No_CO2_VO_damper),
    MMI_ROW(5343, Econ_RO_damper), MMI_ROW(5344, Damper_lockout_feature), MMI_ROW(5345, Damper_temp_lockout_enab),
    MMI_ROW(5346, Damper_humid_lockout_enab), MMI_ROW(5347, Damper_schedules), MMI_ROW(5348, Morning_startup),
    MMI_ROW(5349, Use_analog_or_gas_staging_or_damp), MMI_ROW(5352, Seasons_4_auth), MMI_ROW(5353, Is_Seasons_4),
    MMI_ROW(5354, Is_not_Seasons_4), MMI_ROW(5361, HVAC_inverter_fault), MMI_ROW(5362, HVAC_inverter_chosen),
    MMI_ROW(5363, HVAC_inverter_not_chosen), MMI_ROW(5410, HVAC_Gas_valve_enabled),
    MMI_ROW(5411, HVAC_Gas_valve_not_enabled), MMI_ROW(5412, Is_ct65), MMI_ROW(5413, Is_ct1024),
    MMI_ROW(5414, Is_a_ct65_or_ct1024), MMI_ROW(5415, Is_not_a_ct65_or_ct1024), MMI_ROW(5416, Ctech_var_speed_fan),
    MMI_ROW(5417, Ctech_fixed_speed_fan), MMI_ROW(5418, Number_of_dehum_stages_not_zero),
    MMI_ROW(5419, Number_of_hr_stages_not_zero), MMI_ROW(5420, Ctech_output_stage_display),
    MMI_ROW(5421, Ctech_dp_humidity_snsr_type), MMI_ROW(5422, Ctech_rh_humidity_snsr_type),
    MMI_ROW(5423, Ctech_snsr_input_assigned), MMI_ROW(5427, Ctech_rh_channel_type), MMI_ROW(5428, Ctech_dp_channel_type),
    // page-down chain
    MMI_ROW(5545, Page_down_cooling), MMI_ROW(5546, Page_down_heating), MMI_ROW(5547, Page_down_heatrclm),
    MMI_ROW(5548, Page_down_dehum), MMI_ROW(5549, Page_down_damper), MMI_ROW(5550, Page_down_sensor_input),
    MMI_ROW(5551, Page_down_cooling_settings), MMI_ROW(5552, Page_down_heating_settings),
    MMI_ROW(5553, Page_down_heatrclm_settings), MMI_ROW(5554, Page_down_dehum_settings),
    MMI_ROW(5555, Page_down_damper_schedule), MMI_ROW(5556, Page_down_cooling_schedule),
    MMI_ROW(5557, Page_down_heating_schedule),
};
}  // namespace

uint8_t Have_aux_heating() {
  int k = Kind();
  // Kinds 0 and 1 go by the heat type, because analog heat can exist without stages. With type 2
  // and no stages, kind 0 has auxiliary heat while kind 2, judged by its stage count, has none.
  if (k == 0 || k == 1) return V(hvht_aux_type) != 0;
  if (k == 7) return 0;
  return V(hvht_num_of_aux_heat_stages) != 0;
}
uint8_t Use_dehumidification() {
  int t = V(hvdh_type);
  // For a smart coil the dehumidification stages are enough, whatever the type says. Without them
  // it must have type 1, 2 or 3 like any other unit.
  uint8_t answer = Kind() == 3 && V(hvdh_num_stages) ? 1 : (t == 1 || t == 2 || t == 3);
  // A negative answer also ends paging on the shown screen. Callers that choose a next screen must
  // set it after this call, as Page_to() does.
  return Or_stop_paging(answer);
}
uint8_t Use_desiccant_wheel() { return V(hvdh_type) == 2; }
uint8_t Use_damper() { return V(hvdm_damper_enabled) != 0; }
uint8_t RTC_uses_anlg_temp_cntl() { return V(rtc_temp_cntl) == 1; }
// Schedules apply only when nothing else moves the damper: neither CO2 nor economizer control, and
// the relay as its output.
uint8_t Damper_schedules() { return !CO2_control_damper() && !Econ_control_damper() && RO_damper_enabled() && Use_damper(); }
uint8_t Night_setback_4_Cooling() { return V(hvcl_nsetbk_enable) > 0; }
// The heating test comes first, so a setback flag stored for kind 4 or 5, or for a unit without
// heat, has no effect. The auxiliary version below works the same way.
uint8_t Night_setback_4_Heating() { return Have_any_heating() && V(hvht_nsetbk_enable) > 0; }
uint8_t Night_setback_4_Aux_Heating() { return Have_any_heating() && V(hvht_aux_nsetbk_enable) > 0; }
// The setback flag is tested first, so a unit without setback keeps its next page even when it
// does not dehumidify.
uint8_t Night_setback_4_dehum() { return V(hvdh_nsetbk_enable) && Use_dehumidification(); }
// Takes in every method except 0, calculated dew points included, so with dehumidification in use
// exactly one of this and Control_humidity() passes.
uint8_t Control_dewpoint() { return V(hvdh_cntl_mthd) != 0 && Use_dehumidification(); }
uint8_t RTC_CO2_config_or_override() { return RTC_CO2_config(); }
// Night mode uses the third heating relay, which is free only with 2 or fewer auxiliary stages.
uint8_t RTC_damper_night_mode_allowed() { return V(hvht_num_of_aux_heat_stages) < 3; }

// The count is worked out from the table, so rows can be added or removed without a second change
// here.
const Mmi_code_rows Vif_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
