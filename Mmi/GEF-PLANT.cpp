// Get functions of the rack, compressor, condenser and circuit screens: condenser fan and split
// icons, inverter, compressor and oil status texts, rack and compressor titles, step patterns,
// desuperheat and discharge values, the start screen, leak levels, schedule bars of defrosts,
// condenser target, split and heat-reclaim status, dates and audit numbers, and the rooftop
// controller's relay, input and sensor values.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/AUDIT.h"
#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "control/CONTROL.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

namespace {

using mmi_valreg::R;
using mmi_valreg::Text;
using mmi_field::V;
// Returns the global pointer itself, so a get function that changes p, b, phrase, w or o through
// it changes the field record, not a copy. That is how the functions below redirect a field before
// handing it to Get_mmi_fld or Animate_icon_if_on.
Variable_field* Cur_field() { return global_v_fld; }
using mmi_field::Field_o;
using mmi_field::Screen_code;
const char* Phrase(unsigned n) { return Get_phrase(n); }
// min is written after the set call, so the lower limit of 0 stands whatever that call leaves
// there.
void Integer(int32_t v) {
  Mmi_set_integer(R(), v);
  R().min = 0;
}
// Callers pass min 0 for values that cannot go below zero, such as a capacity, and -32768 where a
// converted pressure or temperature may be negative.
void Real(double v, int32_t min) {
  Mmi_set_fixed(R(), v);
  R().min = min;
}
// Measures R().text, so it must run after the text is complete. Widths stop at 40 columns: a text
// of 52 characters gives w = 40.
void Width_to_text() {
  if (Cur_field()) Cur_field()->w = uint8_t(std::strlen(R().text) > 40 ? 40 : std::strlen(R().text));
}
// The on/off state of the point a board-point parameter names at the context (0 when unreadable).
bool Point_on(int bp_pnum, const int32_t* dims = cur_dim) {
  // Starts at 0 and needs both a successful read and a nonzero state, so callers cannot tell an
  // unreadable point from one that is off.
  uint8_t on = 0;
  return Db_cgetb(&on, digi_current_value, bp_pnum, DIMLIST, dims) && on != 0;
}
// Takes explicit indices in place of the context, for points such as fan o of a rack, where o
// comes from the field and not from cur_dim.
bool Point_on_at(int bp_pnum, int i1, int i2) {
  uint8_t on = 0;
  return Db_cgetb(&on, digi_current_value, bp_pnum, i1, i2) && on != 0;
}
// The point's analog value in stored units; false when it cannot be read.
bool Analog(float* v, int bp_pnum, const int32_t* dims = cur_dim) {
  // The result of the read is passed on and v is left to the caller to preset; most callers start
  // it at 0 so that a failed read shows zero.
  return Db_cgetf(v, anlg_current_value, bp_pnum, DIMLIST, dims) != 0;
}
// out is emptied first, so a failed read leaves an empty name and not the previous text. The name
// is read into a buffer of DB_REQ_TEXT and then copied with a limit of MMI_TEXT_SIZE - 1, so out
// must hold MMI_TEXT_SIZE characters.
void Read_point_name(char* out, int name_pnum, int bp_pnum, const int32_t* dims = cur_dim) {
  out[0] = '\0';
  char t[DB_REQ_TEXT] = "";
  if (Db_gets(t, name_pnum, bp_pnum, DIMLIST, dims) == AOK) Copy_text(out, t, MMI_TEXT_SIZE - 1);
}

// ---- Condenser fan and split-valve icons ----------------------------------------------------------
bool Split_valve_on() { return Point_on(rfcd_split_vlv); }
// Step 3 of the condenser icons: paired fans by their inputs or outputs, else a single fan.
void Condenser_fans(bool vertical) {
  Variable_field* f = Cur_field();
  int rack = cur_dim[DK_RK], o = f->o, m = V(rfcd_air_monitor_fans);
  // The value 0 is the resting state of the icon. The paired branches below replace it with the
  // current animation frame only when a fan is found running.
  Mmi_set_whole(R(), 0);
  Mmi_set_kind(R(), MMI_NO_VALUE);
  if (V(rfcd_air_paired_fans)) {
    uint16_t both = vertical ? ICO_PAIRED_COND_FANV : ICO_PAIRED_COND_FAN,
             odd = vertical ? ICO_PAIRED_COND_FANV_L : ICO_PAIRED_COND_FAN_L,
             even = vertical ? ICO_PAIRED_COND_FANV_R : ICO_PAIRED_COND_FAN_R;
    // The icon of the full pair is the default; the branches below narrow it to one fan. Because
    // it is set on each pass, an icon narrowed earlier does not stick.
    f->phrase = both;
    if (!vertical) f->w = 5;
    // With a nonzero monitor setting one point stands for the whole pair, at index o: an input
    // when the setting is 1, otherwise an output.
    if (m != 0) {
      // An active split valve drops one fan of each pair and the icon shows the one left running.
      // Drop setting 1 therefore shows the even fan and another setting the odd fan.
      if (V(rfcd_air_split_valve_enabl) && Split_valve_on()) f->phrase = V(rfcd_air_split_drop_fans) == 1 ? even : odd;
      if (Point_on_at(m == 1 ? rfcd_fan_inp : rfcd_fan_outp, rack, o)) Mmi_set_whole(R(), Animation_frame());
      return;
    }
    // With setting 0 each fan has its own input, and field o covers inputs 2o - 1 and 2o. Field 3
    // reads inputs 5 and 6.
    bool a = Point_on_at(rfcd_fan_inp, rack, 2 * o - 1), c = Point_on_at(rfcd_fan_inp, rack, 2 * o);
    // With neither fan running the field keeps the pair icon and the value 0.
    if (!a && !c) return;
    f->phrase = a && c ? both : a ? odd : even;
    Mmi_set_whole(R(), Animation_frame());
    return;
  }
  // A single fan is judged by its input when the monitor setting is 0, but the horizontal icon
  // switches to the input only if a board point is assigned to it. Otherwise the field keeps the
  // point it came with. The switch has to precede the animation call, which works on the field.
  if (m == 0 && (vertical || Db_checkbp(rfcd_fan_inp, rack, o))) f->b = rfcd_fan_inp;
  Animate_icon_if_on();
}
// Chooses the source by screen: two screens use the HVAC condenser output, the next group uses the
// rffn fans, and the rest use the rack's condenser fans. Screen SCN_01_0312 joins the second group
// only when SCN_01_1308 is in the screen history, since the same screen is reached from other
// places too.
void Set_condenser() {
  Variable_field* f = Cur_field();
  unsigned s = Screen_code();
  if (s == SCN_02_0703 || s == SCN_02_0704) {
    f->b = hvac_cond_out;
    Animate_icon_if_on();
  } else if (s == SCN_01_1301 || s == SCN_01_1302 || (s == SCN_01_0312 && Get_screen_in_history(SCN_01_1308))) {
    // The input replaces the field's own point only when monitoring is on and fan o has an input
    // assigned.
    if (Db_getval(rffn_air_monitor_fans) && Db_checkbp(rffn_fan_inp, f->o)) f->b = rffn_fan_inp;
    Animate_icon_if_on();
  } else {
    Condenser_fans(false);
  }
}
void Set_vertical_condenser() { Condenser_fans(true); }
// The valve icon shows "on" only when fans are paired, the split valve is enabled and its point is
// on. The icon names the dropped fans, while Condenser_fans shows the remaining ones: with drop
// setting 2 this icon is the even one and the fan icon the odd one.
void Set_split_valve_icon() {
  Mmi_set_whole(R(), 0);
  uint16_t icon = ICO_SPLIT_OFF;
  if (V(rfcd_air_paired_fans) && V(rfcd_air_split_valve_enabl) && Split_valve_on())
    icon = V(rfcd_air_split_drop_fans) == 2 ? ICO_SPLIT_ON_EVEN : ICO_SPLIT_ON_ODD;
  Cur_field()->phrase = icon;
}
void Get_freezprot_stat() { Integer(Point_on(hvcl_frzprot_stat)); }
// Paired fans take their status from the first fan of the pair: field 3 reads element 5. Unpaired
// fans use the field's own parameter.
void Get_condenser_fan_stat() {
  if (V(rfcd_air_paired_fans) == 0) return Get_mmi_fld();
  Integer(Db_getval(rfcd_fan_status, cur_dim[DK_RK], 2 * Field_o() - 1));
}

// ---- Inverter, compressor and oil status --------------------------------------------------------
uint8_t comp_inverter_latch = 1, cond_inverter_latch = 1;
// One latch for each compressor of a suction group, indexed from 0. They start at 0, unlike the
// inverter latches, so a compressor first seen in status 12 causes no extra refresh until status 3
// has been seen.
uint8_t comp_status_latch[12][8];
// Shows the running speed as a percentage with the matching rpm, and arms the latch so that
// Inverter_text can notice the end of the run.
void Speed_text(uint8_t* latch, int32_t rpm_at_max, float max_speed) {
  *latch = 1;
  // Must come before Mmi_number: it loads the field's own parameter, the speed, into the result
  // that is read next.
  Get_mmi_fld();
  double value = Mmi_number(R());
  // Scales the speed by rpm at maximum over maximum speed and cuts off the fraction. With 1800 rpm
  // at a maximum of 100, a speed of 50 gives 900. A maximum of zero gives 0 rpm and avoids the
  // division.
  int rpm = max_speed != 0.0f ? int(rpm_at_max / max_speed * value) : 0;
  std::snprintf(R().text, MMI_TEXT_SIZE, "%5.1f%%  %d %s", value, rpm, Phrase(FPH_RPM));
  Mmi_set_kind(R(), MMI_TEXT);
}
// Status 1 shows the speed and any other status its name from the list. The latch makes the change
// from running to status 3, 4 or 5 ask for extra refreshes once, not on each redraw.
void Inverter_text(uint8_t* latch, int status, int32_t rpm_at_max, float max_speed) {
  if (status == 1) return Speed_text(latch, rpm_at_max, max_speed);
  if ((status == 3 || status == 4 || status == 5) && *latch) {
    extra_refresh = 5;
    *latch = 0;
  }
  Integer(status);
  Fld_text_from_list(LIS_INVERTER_STATUS);
}
// One latch serves the inverters of all suction groups, so it records the last one drawn and not a
// state of each group.
void Get_inverter_status() {
  int sg = cur_dim[DK_SG];
  Inverter_text(&comp_inverter_latch, V(rfcp_algo_inv_status), V(rfcp_rpm_at_max), Db_getfval(rfcp_sctn_max_speed, sg));
}
// Screen SCN_01_1301 reads the rffn inverter, which has no rack index; other screens read the
// inverter of the context's rack. Both share one latch.
void Get_condenser_inverter_status() {
  if (Screen_code() == SCN_01_1301)
    return Inverter_text(&cond_inverter_latch, Db_getval(rffn_inv_status), Db_getval(rffn_rpm_at_max),
                         Db_getfval(rffn_max_speed));
  int rk = cur_dim[DK_RK];
  Inverter_text(&cond_inverter_latch, Db_getval(rfcd_inv_status, rk), Db_getval(rfcd_rpm_at_max, rk),
                Db_getfval(rfcd_max_speed, rk));
}
void Get_compressor_status() {
  int s = V(rfcp_status), sg = cur_dim[DK_SG], cp = cur_dim[DK_CP];
  uint8_t dummy = 0;
  // Indices outside 12 groups by 8 compressors bind the latch to a local dummy, which keeps the
  // table access in range. Such a compressor still shows its status but never triggers the extra
  // refresh, because the dummy starts at 0 on each call.
  uint8_t& latch = sg >= 1 && sg <= 12 && cp >= 1 && cp <= 8 ? comp_status_latch[sg - 1][cp - 1] : dummy;
  if (s == 3) latch = 1;
  // Status 12 after a status 3 asks for extra refreshes once; clearing the latch holds off a
  // repeat until status 3 is seen again.
  if (s == 12 && latch) {
    extra_refresh = 5;
    latch = 0;
  }
  Integer(s);
  Fld_text_from_list(LIS_COMPRESSOR_STATUS);
}
// Shows the oil pressure when the suction group has analog oil monitoring, otherwise OK or FAIL
// from the digital monitor. s stays 0 in the analog case, which also decides the spacing of the
// timer text below.
void Get_oil_pressure() {
  int s = 0;
  if (Suction_analog_oil_mon()) {
    float psi = 0;
    Analog(&psi, rfcp_oil_psi);
    double shown = Unit_cnvrt_out_f(psi, DT_F2PSI);
    char unit[MMI_TEXT_SIZE];
    std::snprintf(R().text, MMI_TEXT_SIZE, "%4.1f%s", shown, Get_unit_text(unit, UNIT_PRESSURE));
    Mmi_set_real(R(), shown);
  } else {
    s = Point_on(rfcp_oil_mntr);
    Mmi_set_whole(R(), s);
    Text(Phrase(s ? FPH_FAIL : FPH_OK));
  }
  Mmi_set_kind(R(), MMI_TEXT);
  // A nonzero timeout is appended as a countdown, but only on unit type 74 with the input setting
  // at 2 and the compressor output on. The count is 120 - t / 2, so t = 60 shows T:0090.
  int t = V(rfcp_cope_oil_timeout);
  if (unit_type == 74 && Db_getval(rfcp_oil_mntr_digi_inp_enabl, cur_dim[DK_SG]) == 2 && Point_on(rfcp_outp) && t) {
    size_t n = std::strlen(R().text);
    // Writes behind the existing text and passes the space left after it, so the result cannot run
    // past the buffer. The two blanks are left out after FAIL.
    std::snprintf(R().text + n, MMI_TEXT_SIZE - n, "%s T:%04d", s == 0 ? "  " : "", 120 - t / 2);
  }
}
void Get_correct_oil_scrn_name() {
  // Oil pump, oil fan and separator heater control (conditions reached by their codes).
  static constexpr unsigned cond[3] = {4720, 4719, 4721};
  static constexpr int output[3] = {rfcp_oil_pump, rfcp_oil_fan, rfcp_oil_htr};
  int page = page_num;
  // The page number indexes both tables, so a page outside 1 to 3 leaves the field as it is.
  if (page < 1 || page > 3) return;
  // Page 3 is the last of the three outputs, so paging forward ends here.
  if (page == 3) Mmi_screen_hdr.next_page = 0;
  // When the condition holds, the field is redirected to the name of the output's point and read
  // the ordinary way. Otherwise the list entry for the page is shown behind the "No" phrase.
  if (Eval_cond_code(cond[page - 1])) {
    Cur_field()->p = digi_name;
    Cur_field()->b = uint16_t(output[page - 1]);
    return Get_mmi_fld();
  }
  Integer(page);
  Fld_text_from_list(LIS_OIL_CONTROL_PAGE);
  char item[MMI_TEXT_SIZE];
  // The list text sits in the very buffer that Fit_format writes next, so it has to be copied out
  // before it is used as an argument.
  Copy_text(item, R().text, MMI_TEXT_SIZE - 1);
  Fit_format(R().text, MMI_TEXT_SIZE, "%s %s", Phrase(FPH_No), item);
  Mmi_set_kind(R(), MMI_TEXT);
}
// The cut-in and cut-out of condenser fans, pumps and louvers by the condenser's control sensor.
void Cut_value(bool when_psi, int pnum) {
  // The parameter is swapped only when the control sensor matches when_psi. The two _dleg fan
  // setpoints replace the field's own when control is not by discharge pressure, and the other
  // setpoints when it is; in the remaining cases the field's own parameter is shown.
  if (Cond_ctrl_sens_disch_psi() == when_psi) Cur_field()->p = uint16_t(pnum);
  Get_mmi_fld();
}
void Get_cutIn_value() { Cut_value(false, rfcd_fan_ci_sp_dleg); }
void Get_cutOut_value() { Cut_value(false, rfcd_fan_co_sp_dleg); }
void Get_evap_fan_cutIn_value() { Cut_value(true, rfcd_fan_ci_sp); }
void Get_evap_fan_cutOut_value() { Cut_value(true, rfcd_fan_co_sp); }
void Get_evap_pump_cutIn_value() { Cut_value(true, rfcd_evap_pump_ci_sp); }
void Get_evap_pump_cutOut_value() { Cut_value(true, rfcd_evap_pump_co_sp); }
void Get_evap_louver_cutIn_value() { Cut_value(true, rfcd_evap_louver_ci_sp); }
void Get_evap_louver_cutOut_value() { Cut_value(true, rfcd_evap_louver_co_sp); }

// ---- Rack, suction group and compressor titles and values ----------------------------------------
void Get_config_rack_string() {
  // The title depends on how the user got here: screens 7331 and 7332 in the history select the
  // exhaust fan title, screen 7787 the second one, and without any of them the plain configuration
  // phrase is used. The exhaust fan test wins if several apply.
  if (!Get_screen_in_history(7332) && !Get_screen_in_history(7331)) {
    if (!Get_screen_in_history(7787)) Text(Phrase(FPH_Configuration));
    else std::snprintf(R().text, MMI_TEXT_SIZE, "%s %s", Phrase(FPH_Configure), Phrase(FPH_Veris));
  } else {
    std::snprintf(R().text, MMI_TEXT_SIZE, "%s %s", Phrase(FPH_Config), Phrase(FPH_Exh_Fan));
  }
  Mmi_set_kind(R(), MMI_TEXT);
  Width_to_text();
}
// id starts empty, so a rack whose id cannot be read shows only the rack phrase.
void Get_rack_string() {
  char id[DB_REQ_TEXT] = "";
  Db_gets(id, refr_racks_id, DIMLIST, cur_dim);
  Fit_format(R().text, MMI_TEXT_SIZE, "%s %s", Phrase(FPH_Rack), id);
  Mmi_set_kind(R(), MMI_TEXT);
  Width_to_text();
}
void Get_suct_or_single_comp_name() {
  Get_mmi_fld();
  Width_to_text();
}
void Get_compressor_num_string() {
  std::snprintf(R().text, MMI_TEXT_SIZE, "%s %d", Phrase(FPH_Compressor), int(cur_dim[DK_CP]));
  Mmi_set_kind(R(), MMI_TEXT);
  Width_to_text();
}
void Get_compressor_name() {
  Read_point_name(R().text, digi_name, rfcp_outp);
  Mmi_set_kind(R(), MMI_TEXT);
  Width_to_text();
}
// Builds one list line from compressor 1 of suction group a: its name, the group's suction
// pressure and the reference the control works to, both in the user's pressure unit.
void Get_single_compressor_status() {
  // Turns page and field into a running group number: with 10 fields per page, field 3 of page 2
  // is group 13.
  int a = (page_num - 1) * flds_per_page + Field_o();
  char name[MMI_TEXT_SIZE] = "", unit[MMI_TEXT_SIZE], psi[16], ref[16];
  Db_gets(name, digi_name, rfcp_outp, a, 1);
  float p = 0;
  Db_cgetf(&p, anlg_current_value, rfsg_sctn_psi, a);
  std::snprintf(psi, sizeof psi, "%.1f", Unit_cnvrt_out_f(p, DT_F2PSI));
  std::snprintf(ref, sizeof ref, "%.1f", Unit_cnvrt_out_f(Db_getfval(rfsg_algo_reference, a), DT_F2PSI));
  Get_unit_text(unit, UNIT_PRESSURE);
  // Name and pressure together fill 22 columns, and the reference with its unit fills 10, so the
  // columns line up from row to row. A 6-character name and "25.3" leave 12 blanks.
  int pad1 = 22 - int(std::strlen(name)) - int(std::strlen(psi));
  int pad2 = 10 - int(std::strlen(ref)) - int(std::strlen(unit));
  // The blanks come from printing an empty string with a variable width. A negative width would
  // mean left alignment and still add blanks, so widths below zero are raised to 0 for long names.
  Fit_format(R().text, MMI_TEXT_SIZE, "%s%*s%s%s%*s%s%s", name, pad1 > 0 ? pad1 : 0, "", psi, unit,
             pad2 > 0 ? pad2 : 0, "", ref, unit);
  Mmi_set_kind(R(), MMI_TEXT);
}
// Bit o of the context's compressor-controller status word: the word is read ignoring the field's
// o (which names the bit, not an element).
void Get_Bitzer_status() {
  // The lookup can return null, so it is tested before the call. The function leaves the status
  // word in the result, which the next line reduces to one bit.
  if (Mmi_void_fn ignoring_o = Mmi_code_function(GEF_Get_mmi_fld_ignoring_override)) ignoring_o();
  // A word of 8 with o = 3 gives 1; the same word with o = 2 gives 0.
  Mmi_set_whole(R(), (Mmi_whole(R()) >> Field_o()) & 1);
}
// Bit o picks between two lists of phrases, one for set and one for clear, and o is also the
// position in both. The value is then replaced by o, so the status word does not stay in the
// result.
void Get_KWD_status() {
  int o = Field_o();
  Get_mmi_fld();
  bool set = (Mmi_whole(R()) >> o) & 1;
  Text(Get_list_phrase(set ? LIS_KWD_STATUS_SET : LIS_KWD_STATUS_CLEAR, o));
  Mmi_set_whole(R(), o);
}
// A clear bit shows a row of dashes, so each warning keeps its place on the screen.
void Get_KWD_warning() {
  int o = Field_o();
  Get_mmi_fld();
  Text((Mmi_whole(R()) >> o) & 1 ? Get_list_phrase(LIS_KWD_WARNING, o) : "--------------------");
}
void Get_cur_DIM_SG() { Integer(cur_dim[DK_SG]); }
// Any choice other than 1 or 2 means the inlet sensor, which also covers values out of range.
int Despht_sensor(int choice) {
  return choice == 1 ? rfsg_despht_out : choice == 2 ? rfsg_current_sctn_temp : rfsg_despht_in;
}
void Get_desuper_temp() {
  // Without desuperheat control the field's own parameter is shown; with it, the reading of the
  // selected sensor.
  if (!V(rfsg_control_despht)) return Get_mmi_fld();
  float v = 0;
  Analog(&v, Despht_sensor(V(rfsg_despht_sensor)));
  Real(Unit_cnvrt_out_f(v, DT_F2PSI), -32768);
}
void Get_desuper_sensor_name() {
  int choice = V(rfsg_despht_sensor);
  // A stored choice outside 0 to 2 is set to 0 in the database as well, so drawing this field can
  // write to the suction group's settings. Name and stored choice then agree.
  if (choice < 0 || choice > 2) {
    choice = 0;
    Gl_putval(0, rfsg_despht_sensor, cur_dim[DK_SG]);
  }
  Read_point_name(R().text, anlg_name, Despht_sensor(choice));
  Mmi_set_integer(R(), choice);
  R().min = 0;
}
void Get_discharge_psi() {
  // Only a two-stage rack needs the search below; other racks show the field's own parameter.
  if (!V(refr_two_stage_cntl_enabl)) return Get_mmi_fld();
  int rk = cur_dim[DK_RK], a = Db_getval(refr_sctn_grp_index, rk, 1), b = Db_getval(refr_sctn_grp_index, rk, 2);
  // The first group is the low stage if its low-side flag is set, otherwise the second one is. The
  // test a >= 1 avoids reading the flag of a group that is not assigned.
  int low = a >= 1 && Db_getval(rfsg_low_side, a) ? a : b, high = low == a ? b : a;
  float v = 0;
  // The low stage discharges into the suction of the high stage, so its discharge pressure is the
  // high group's suction pressure. With groups 3 (low) and 4, group 3 shows the suction pressure
  // of 4, and group 4 the rack's discharge pressure.
  if (cur_dim[DK_SG] == low) Db_cgetf(&v, anlg_current_value, rfsg_sctn_psi, high);
  else Db_cgetf(&v, anlg_current_value, rfcd_dsch_psi, rk);
  Real(Unit_cnvrt_out_f(v, DT_F2PSI), -32768);
}
void Get_start_screen() {
  static constexpr uint16_t home[7] = {2134, 1741, 1995, 2021, 1389, 390, 3752};
  int v = Db_getval(syst_main_screen);
  Integer(v);
  // Clearing the text first means that a selection beyond the existing groups shows as blank.
  R().text[0] = '\0';
  // Selections 0 to 6 are fixed screens named by phrases; higher ones stand for suction groups.
  if (v >= 0 && v <= 6) return (void)Copy_text(R().text, Phrase(home[v]), MMI_TEXT_SIZE - 1);
  int racks[144], groups[144];
  int n = Existing_suction_groups(racks, groups, 144);
  // Keeps the index v - 6 within the n entries filled. With four groups, v = 9 reads groups[3] and
  // v = 10 shows nothing.
  if (v - 5 <= n) {
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, rfsg_name, groups[v - 6]);
    Copy_text(R().text, name, MMI_TEXT_SIZE - 1);
  }
}
bool Rack_patterns_screen() { return Screen_code() == SCN_01_1025; }
// Gives the number of patterns per page in a and the first pattern page in b, so callers can count
// with field + (page - b) * a. The ordinary screens start at page 3; the rack pattern screen shows
// 7 per page and starts after one page per compressor plus two more, which is page 8 for 5
// compressors.
void Pattern_layout(int* a, int* b, int normal_a) {
  *a = normal_a;
  *b = 3;
  if (Rack_patterns_screen()) {
    *a = 7;
    *b = V(rfcp_num_of_comp) + 3;
  }
}
// Marks the row of the pattern in use. The stored index less one is compared with the row number:
// index 8 on page 4 of the ordinary screens marks field 2, since 7 = 2 + 1 * 5.
void Get_pattern_index_marker() {
  int a, b;
  Pattern_layout(&a, &b, 5);
  Text(V(refr_rack_pattern1_index) - 1 == Field_o() + (page_num - b) * a ? "*" : " ");
}
// The pattern number is inserted into the field's own phrase. On the rack pattern screen with 5
// compressors, field 2 of page 9 is number 9.
void Get_pattern_index_num() {
  int a, b;
  Pattern_layout(&a, &b, 4);
  Format_phrase(R().text, MMI_TEXT_SIZE, Cur_field()->phrase, Mmi_display_language, Field_o() + (page_num - b) * a);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_pattern_step_capacity() {
  // Outside the rack pattern screen the pattern in use is shown. On it the pattern follows from
  // page and row: with 5 compressors, rows 5 and 6 of page 8 give 1, row 7 gives 2, and row 5 of
  // page 9 gives 8. The halving joins two rows to one pattern.
  int q = V(refr_rack_pattern1_index), pnum = rfsg_step_capacity;
  if (Rack_patterns_screen()) {
    // The pattern of the field's row pair, as its compressor icons and the pattern editor count
    // it: the capacity tables are indexed by pattern like the pattern tables.
    q = 7 * page_num + (Cur_field()->r + 1) / 2 - 7 * V(rfcp_num_of_comp) - 23;
    // The second capacity table is used only here, while patterns are selected manually; the
    // pattern in use is read from the first table.
    if (Manual_patterns()) pnum = rfsg_step_capacity2;
  }
  // A pattern below 1 has no table element and shows 0.
  float cap = q >= 1 ? Db_getfval(pnum, cur_dim[DK_SG], q) : 0.0f;
  Real(cap, 0);
}
// The stored setting counts from 0 while the display starts at 2, so a stored 1 shows as 3.
// Get_Nslope does the same with a start of 1.
void Get_Nzone() { Integer(V(rfsg_nz_zone) + 2); }
void Get_Nslope() { Integer(V(rfsg_nz_slope) + 1); }

// ---- Leak levels, damper, coil ------------------------------------------------------------------
void Get_damper_status() {
  // An unreadable damper leaves the field empty, which keeps it distinct from a true 0.0 V. The
  // name is padded or cut to 8 characters to hold the colon in column 9.
  float v = 0;
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (Analog(&v, hvac_bypass_damper)) std::snprintf(R().text, MMI_TEXT_SIZE, "%-8.8s:%5.1fV", Phrase(FPH_Damper), v);
}
void Get_optimum_LAT() {
  Real(Db_getfval(hvac_calc_dewpoint_entering, DIMLIST, cur_dim) - Db_getfval(hvac_smart_coil_constant, DIMLIST, cur_dim),
       -32768);
}
void Get_leakage() {
  // On the list screen each row is its own detector, numbered through the pages; elsewhere the
  // detector comes from the context.
  int d = Screen_code() == SCN_06_0807 ? (page_num - 1) * flds_per_page + Field_o() : cur_dim[DK_LEAK];
  float v = 0;
  Db_cgetf(&v, anlg_current_value, glob_leak_detect, d);
  // The stored value is a tenth of the ppm shown: 2.5 becomes 25. Rounding keeps a product such as
  // 24.9999 from showing as 24.
  std::snprintf(R().text, MMI_TEXT_SIZE, "%d%s", int(std::lround(v * 10.0)), Phrase(FPH_ppm));
  Mmi_set_kind(R(), MMI_TEXT);
}
// The circuit names the detector and, for leak type 1, a zone on it. A zone reading is already in
// ppm, while the detector's analog value still needs the factor 10. Zone 0 means no zone is
// assigned and shows 0.
void Get_evap_leakage() {
  int d = V(rfct_leak_monitor);
  double value = 0;
  if (Db_getval(glob_leak_type, d) == 1) {
    int z = V(rfct_leak_zone_monitor);
    value = z ? Db_getval(glob_leak_zone_ppm, d, z) : 0;
  } else {
    float v = 0;
    Db_cgetf(&v, anlg_current_value, glob_leak_detect, d);
    value = v * 10.0;
  }
  std::snprintf(R().text, MMI_TEXT_SIZE, "%d%s", int(value), Phrase(FPH_ppm));
  Mmi_set_kind(R(), MMI_TEXT);
}

// ---- Rooftop controller values ------------------------------------------------------------------
void Auto_man(bool manual, bool on) {
  // Encodes two flags in one value: 1 manual on, 2 manual off, 3 automatic off, 4 automatic on.
  // Only the automatic states get their text here; in manual the text is left alone.
  Mmi_set_whole(R(), manual ? (on ? 1 : 2) : (on ? 4 : 3));
  if (!manual) Copy_text(R().text, Phrase(on ? FPH_Auto_On : FPH_Auto_Off), MMI_TEXT_SIZE - 1);
}
void Get_RTC_RO_auto_man() {
  // The order of this table is the order of the fields: relay o is entry o - 1 and also bit o - 1
  // of the mode word, where a set bit means manual. The table and the bits have to stay in step.
  static constexpr int relay[8] = {wkrt_fan, wkrt_damper, wkrt_cool1, wkrt_cool2,
                                   wkrt_cool3, wkrt_heat1, wkrt_heat2, wkrt_heat3};
  int o = Field_o();
  if (o < 1 || o > 8) return;
  Auto_man((V(wkrt_mode_params2) >> (o - 1)) & 1, V(relay[o - 1]) != 0);
}
void Get_RTC_OI_auto_man() {
  // The dictionary keeps the proofs of inputs 1 and 4 only; inputs 2 and 3 read as off.
  static constexpr int proof[4] = {wkrt_oi1_proof, 0, 0, wkrt_oi4_proof};
  int o = Field_o();
  if (o < 1 || o > 4) return;
  // Inputs 1 to 4 use bits 8 to 11 of the mode word, so input 4 tests 2048. The table entry is
  // tested before V is called, so that 0 is never read as a parameter.
  Auto_man(V(wkrt_mode_params1) & (256 << (o - 1)), proof[o - 1] && V(proof[o - 1]) != 0);
}
// Sensor input o of the rooftop controller: 1 when the operator holds it in manual.
void Get_RTC_SI_auto_man() {
  Mmi_set_whole(R(), Eval_cond_code(VIF_RTC_SI_in_auto_mode) ? 0 : 1);
}
// The value (or offset) that sensor input o reads by its type 1..11; the field is highlighted
// only while the input's mode bit is set (under manual control).
constexpr int SI_TYPE_CO2 = 9, SI_TYPES = 11;
// A field outside 1 to 8 reports type 0, which the callers treat as no sensor.
int SI_type() {
  int o = Field_o();
  return o >= 1 && o <= 8 ? Db_getval(Si_type_cfg_pnum(o), DIMLIST, cur_dim) : 0;
}
// by_type is a reference to an array of exactly SI_TYPES entries, so a table with a different
// length does not compile. An entry of 0 means the type has no such value, and the result stays 0.
void RTC_SI_value(const int (&by_type)[SI_TYPES]) {
  int type = SI_type();
  Mmi_set_whole(R(), 0);
  // The CO2 types hold whole numbers and are read as integers; the other types are read as floats.
  if (type == SI_TYPE_CO2) Integer(V(by_type[type - 1]));
  else if (type >= 1 && type <= SI_TYPES && by_type[type - 1]) Get_mmi_float(by_type[type - 1], DIMLIST, cur_dim);
  // Leaves the air handler's number in a shared variable, so this has to be set on each call for
  // the unit being drawn.
  si_type_unit = cur_dim[DK_AH];
  uint32_t mask = Si_type_mask(Field_o());
  // The mode bit with mask 0x400 is kept in the second mode word, all others in the first, so the
  // word is chosen by the mask before it is tested.
  uint32_t mode = uint32_t(V(mask == 0x400 ? wkrt_mode_params2 : wkrt_mode_params1));
  if (!(mode & mask) && Cur_field()) Cur_field()->N = 0;
}
void Get_RTC_SI_current_val() {
  static constexpr int values[SI_TYPES] = {wkrt_return_temp,  wkrt_supply_temp,      wkrt_zone1_temp, wkrt_zone2_temp,
                                           wkrt_outside_temp, wkrt_zone1_humid,      wkrt_zone2_humid, wkrt_outside_humid,
                                           wkrt_co2_value,    wkrt_outside_dewpoint, wkrt_tgt_adjust_value};
  RTC_SI_value(values);
}
// The offset shown is also the unit's own offset of that input unless the controller writes it.
void Get_RTC_SI_offset() {
  static constexpr int offsets[SI_TYPES] = {wkrt_ofst_return_temp,  wkrt_ofst_supply_temp,  wkrt_ofst_zone1_temp,
                                            wkrt_ofst_zone2_temp,   wkrt_ofst_outside_temp, wkrt_ofst_zone1_humid,
                                            wkrt_ofst_zone2_humid,  wkrt_ofst_outside_humid, wkrt_co2_ofst,
                                            wkrt_ofst_outside_dewpt, 0};
  static constexpr int unit_offsets[8] = {hvac_return_temp_offset, hvac_supply_temp_offset, hvac_zone1_temp_offset,
                                          hvac_zone2_temp_offset,  hvac_out_temp_offset,    hvac_zone1_hum_offset,
                                          hvac_zone2_hum_offset,   hvac_out_hum_offset};
  // Shows the offset first; the copy below is a side effect of drawing the field and does not
  // alter what is shown.
  RTC_SI_value(offsets);
  int type = SI_type();
  // Only types 1 to 8 have a matching offset in the air handler's own settings, so CO2, dew point
  // and the adjuster are not copied. Entry order in both tables must match, since one index serves
  // both.
  if (V(hvac_rtc_auto_write_enable) == 0 && type >= 1 && type <= 8)
    Gl_putfval(Db_getfval(offsets[type - 1], DIMLIST, cur_dim), unit_offsets[type - 1], DIMLIST, cur_dim);
}
void Get_RTC_OI_type() {
  // Only inputs 3 and 4 have a configurable type; for other fields the result is left as it was.
  int o = Field_o();
  if (o == 3) Mmi_set_whole(R(), V(rtc_oi_3_type_config) != 0);
  else if (o == 4) Mmi_set_whole(R(), V(rtc_oi_4_type_config) != 0);
}
void Get_RTC_fan_stat() {
  static uint8_t remembered = 1;
  int s = V(wkrt_fan_status);
  Mmi_set_whole(R(), s);
  Fld_text_from_list(LIS_HVAC_FAN_STATUS);
  // Reduces the status to two classes, 13 and everything else. Extra refreshes are asked for only
  // when the class changes, in either direction. The static is shared by all units, so it follows
  // the last one drawn.
  uint8_t now = s == 13 ? 2 : 1;
  if (now != remembered) {
    remembered = now;
    extra_refresh = 5;
  }
}
// Turns seconds into hours and minutes and drops the rest: 3725 shows as 1:02. Hours are not
// limited to a day.
void Get_RTC_elapse_time(int pnum) {
  int32_t s = V(pnum);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%d:%02d", int(s / 3600), int(s / 60 % 60));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_RTC_elapse_filter() { Get_RTC_elapse_time(wkrt_filter_timer_total); }
void Get_RTC_runtime_filter() { Get_RTC_elapse_time(wkrt_filter_timer_runtime); }
void Get_RTC_dehum_nsbk_ofs() { Integer(V(wkrt_dehum_night_setback) / 10); }
// The setback counts only with no manager override, with the setback enabled, and while the
// controller reports it as active.
bool Rtc_night_setback() {
  return V(hvac_manager_override) == 0 && V(hvdh_nsetbk_enable) != 0 && Db_getval(wkrt_night_setback_status) != 0;
}
void Get_RTC_dehum_target_RH() {
  Get_mmi_fld();
  if (!Rtc_night_setback()) return;
  const int pnum = hvdh_humid_nsetbk_offset;
  // The offset is read as a float or an integer to match the kind of value already in the result,
  // so that both terms of the sum are in the same form.
  Mmi_add(R(), Mmi_is_fixed(R()) ? Db_getfval(pnum, DIMLIST, cur_dim) : V(pnum));
}
void Get_RTC_dehum_target_DP() {
  Get_mmi_fld();
  if (!Rtc_night_setback()) return;
  // The target is already in display units after Get_mmi_fld, so the offset is converted before it
  // is added. It uses DT_F2DEGFD, the conversion also used for the condenser's temperature
  // offsets, and not the DT_F2DEGF of a temperature itself.
  double add = Unit_cnvrt_out_f(Db_getfval(hvdh_dewpt_nsetbk_offset, DIMLIST, cur_dim), DT_F2DEGFD);
  Mmi_add(R(), add);
}
void Get_rtc_damper_lockout() {
  // Maps fields 1, 2 and 3 to bits 1, 2 and 4, and any other field to 8, then tests that bit of
  // the field's own parameter.
  int o = Field_o(), m = o == 1 ? 1 : o == 2 ? 2 : o == 3 ? 4 : 8;
  Mmi_set_whole(R(), (V(Cur_field()->p) & m) != 0);
}

// ---- Circuits and cases -------------------------------------------------------------------------
// One sensor line of a case controller: name at column 0, ':' at 9, the value from 10 followed by
// the user's temperature unit (every sensor of the line is a temperature).
// The values of the case controller shown: its node's live parameters.
void Sensor_line(const char* name, int pnum) {
  char line[41];
  // The line starts as 40 blanks and the parts are copied in without their terminators, so the
  // gaps stay blank and the zero at position 40 ends the string.
  std::memset(line, ' ', 40);
  line[40] = '\0';
  size_t n = std::strlen(name);
  std::memcpy(line, name, n > 40 ? 40 : n);
  line[9] = ':';
  // Reads the parameter by the board-point index of the case controller's address. The value lands
  // in the result and is taken from there by Mmi_number, before the finished line replaces the
  // text.
  Get_mmi_float(pnum, int(Db_checkbp(rf16_addr, DIMLIST, cur_dim)));
  char v[40], unit[MMI_TEXT_SIZE];
  std::snprintf(v, sizeof v, "%5.1f %.8s", Mmi_number(R()), Get_unit_text(unit, 3));
  // The limit of 30 is what remains of the 40 columns after column 10.
  std::memcpy(line + 10, v, std::strlen(v) > 30 ? 30 : std::strlen(v));
  Copy_text(R().text, line, MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_TEXT);
}
// Type 1 takes the name from a list, type 2 from the user's own text, and any other type from the
// standard phrase. out needs room for MMI_TEXT_SIZE characters.
void Sensor_name_by_type(char* out, bool liquid) {
  int type = V(rf16_sensor_name_type);
  out[0] = '\0';
  if (type == 1) {
    Copy_text(out, Get_list_phrase(LIS_CASE_SENSOR_NAME, V(liquid ? rf16_alt_liq_in_name : rf16_alt_gas_out_name)), 15);
  } else if (type == 2) {
    char t[DB_REQ_TEXT] = "";
    Db_gets(t, liquid ? rf16_ud_liq_in_name : rf16_ud_gas_out_name, DIMLIST, cur_dim);
    Copy_text(out, t, MMI_TEXT_SIZE - 1);
  } else {
    Copy_text(out, Phrase(liquid ? FPH_Liquid_in : FPH_Gas_out), MMI_TEXT_SIZE - 1);
  }
}
void Get_SCC_sensor_name_and_value() {
  int o = Field_o();
  // Starts with an empty text, so a line without a sensor for this controller or setting stays
  // blank.
  R().text[0] = '\0';
  Mmi_set_kind(R(), MMI_TEXT);
  if (Case_controller_164() && Is_KRZ()) {
    // Version 0 of the controller has its three sensors in a different order: lines A, B and C
    // read case, liquid and gas, where other versions read liquid, gas and case.
    bool rotated = Db_getval(octl_vqc164_ver, BPINDEX, Db_checkbp(rf16_addr, DIMLIST, cur_dim)) == 0;
    if (o == 1) Sensor_line(Phrase(FPH_Disch_A), rotated ? wk16_reg_case_temp : wk16_reg_liquid_temp);
    else if (o == 2 && Display_second_sensor_data())
      Sensor_line(Phrase(FPH_Disch_B), rotated ? wk16_reg_liquid_temp : wk16_reg_gas_temp);
    else if (o == 3 && Display_third_sensor_data())
      Sensor_line(Phrase(FPH_Disch_C), rotated ? wk16_reg_gas_temp : wk16_reg_case_temp);
  } else if (Case_controller_164()) {
    char name[MMI_TEXT_SIZE];
    if (o == 2 || o == 3) {
      Sensor_name_by_type(name, o == 2);
      Sensor_line(name, o == 2 ? wk16_reg_liquid_temp : wk16_reg_gas_temp);
    } else if (o == 4) {
      Sensor_line(Phrase(FPH_Suprht), wk16_reg_spht_temp);
    } else if (o == 5) {
      Sensor_line(Phrase(FPH_ShtRef), wk16_intl_sht_ref_temp);
    }
  }
  // This controller has fixed names for the liquid and gas sensors and does not use the name type
  // setting.
  if (Case_controller_161()) {
    if (o == 2) Sensor_line(Phrase(FPH_Liquid_in), wk16_reg_liquid_temp);
    else if (o == 3) Sensor_line(Phrase(FPH_Gas_out), wk16_reg_gas_temp);
    else if (o == 4) Sensor_line(Phrase(FPH_Suprht), wk16_reg_spht_temp);
    else if (o == 5) Sensor_line(Phrase(FPH_ShtRef), wk16_intl_sht_ref_temp);
  }
}
// Times are stored as decimal hhmm: 1345 becomes 13 * 60 + 45 = 825 minutes after midnight.
int Hhmm_to_minutes(int32_t hhmm) { return int(hhmm / 100) * 60 + int(hhmm % 100); }
// Times are in minutes after midnight. Periods beyond SCHED_BAR_PERIODS are dropped, which
// protects the two arrays. A stop past midnight is stored as it is: 1425 plus 40 minutes gives
// 1465.
void Add_bar(int start, int stop) {
  if (bar_sched_count >= SCHED_BAR_PERIODS) return;
  bar_sched_start[bar_sched_count] = uint16_t(start);
  bar_sched_stop[bar_sched_count] = uint16_t(stop);
  ++bar_sched_count;
}
void Get_schedule_bar() {
  text_artwork = 6;
  // Add_bar appends, so the count has to start from zero or the bars of the row drawn before would
  // remain.
  bar_sched_count = 0;
  int g = cur_dim[DK_SG], i = Get_page_index() * flds_per_page + Field_o();
  // The circuit type decides where the defrost times are kept and what makes up their length. A
  // type not handled here draws no bars.
  switch (Db_getval(rfct_type, g, i)) {
    case 0: {
      // While the dual temperature point is on, the alternative defrost interval sets the length
      // of the bar.
      bool dual = Db_getval(rfct_dual_temp_enable, g, i) && Point_on_at(rfct_dual_temp, g, i);
      int length = Db_getval(dual ? rfct_alt_defr_interval : rfct_defr_interval, g, i);
      if (Db_getval(rfct_pump_out_enabl, g, i)) length += Db_getval(rfct_defr_pump_out_interval, g, i);
      if (Db_getval(rfct_equalize_enabl, g, i)) length += Db_getval(rfct_defr_equalize_interval, g, i);
      // The drip time is kept in a finer unit than the other parts and is divided by 60 below to
      // join the minutes. A start at 10:00 with 30 minutes of defrost, 5 of pump-out and a drip
      // value of 120 gives a bar from 600 to 637.
      int drip = Db_getval(rfct_defr_dripdown_interval, g, i);
      for (int j = 1, n = Db_getval(rfct_defr_num_per_day, g, i); j <= n; ++j) {
        int start = Hhmm_to_minutes(Db_getval(rfct_defr_start_time, g, i, j));
        Add_bar(start, start + length + drip / 60);
      }
      break;
    }
    case 2:
      for (int j = 1, n = Db_getval(rf16_defr_num_per_day_sp, g, i); j <= n; ++j) {
        int start = Hhmm_to_minutes(Db_getval(rf16_defr_start_time_sp, g, i, j));
        Add_bar(start, start + Db_getval(rf16_defr_duration_sp, g, i));
      }
      break;
    case 5:
      for (int j = 1, n = Db_getval(rfdm_num_of_defr, g, i); j <= n && j <= 6; ++j) {   // six start times
        int start = Hhmm_to_minutes(Db_getval(rfdc_start_time, g, i, j));
        Add_bar(start, start + Db_getval(rfdc_max_time, g, i) + Db_getval(rfdc_drip_down_delay, g, i));
      }
      break;
    case 6: {
      Bdpt bp;
      // The schedule is found through the controller of the circuit's first case; without an
      // assigned address there is nothing to draw.
      if (Db_get_bdpt(&bp, rfgn_addr, g, i, 1) != AOK || bp.bpidx == 0) break;
      int d = Db_getval(octl_gsp_defrost, BPINDEX, bp.bpidx);
      int usage = d ? Db_getval(gsp_usage, d) : 0;
      // Only usages 4 and 5 have their schedule drawn here. d = 0 means no defrost is assigned and
      // ends up here with usage 0.
      if (usage != 4 && usage != 5) break;
      for (int j = 1, n = Db_getval(gsp_sched_num, d); j <= n; ++j) {
        int start = Hhmm_to_minutes(Db_getval(gsp_sched_ontime, d, j));
        // No duration is read for this type; each start is drawn as a fixed 20 minutes, so 06:00
        // gives 360 to 380.
        Add_bar(start, start + 20);
      }
      break;
    }
    default: break;
  }
}
// The list's lines are numbered from 1 (line 1 the summary); the text builders count list
// positions from 0.
int Gte_line() { return Cur_field() ? Field_position(Cur_field()) - 1 : 0; }
void Get_GTE_val() {
  char t[HIST_LINE_SIZE];
  Format_gte_value(t, cur_dim[DK_SG], Gte_line());
  Text(t);
}
// Position k of the list is list row k + 1 (row 1 is the summary line), as the text builders read it.
void Get_GTE_sel() {
  int row = Gte_line() + 1, g = cur_dim[DK_SG];
  // Circuit and case must both match, because the same case number occurs in more than one
  // circuit.
  bool sel = Db_getval(rfct_mlc_circuit, g) == Db_getval(list_circ, row) && Db_getval(rfct_mlc_case, g) == Db_getval(list_case, row);
  Text(sel ? "*" : " ");
}
// The share of the period the float followed line k, as a bar, or the builder's text.
void Get_GTE_bar() {
  char t[HIST_LINE_SIZE] = "";
  int g = cur_dim[DK_SG], k = Gte_line();
  // When the builder returns false its text is shown as it stands and no bar is set up.
  if (!Format_gte_bar(t, cur_dim[DK_RK], g, k)) {
    Text(t);
    return;
  }
  int length = Db_getval(rfct_mlc_time_length, g, 1);
  // The period in minutes: a week for length 2, 30 days for length 3, and one day for anything
  // else.
  int period = length == 2 ? 10080 : length == 3 ? 43200 : 1440;
  text_artwork = 5;
  bar_graph_start = 0;
  // Percent of the period, multiplied before dividing so the integer division does not lose the
  // share: 360 minutes of a day give 25.
  bar_graph_end = Db_getval(list_time, k + 1) * 100 / period;
  bar_graph_rows = 1;
  Text(t);
}
void Get_GTE_name_and_stat() {
  char t[HIST_LINE_SIZE];
  // The value goes to the builder by pointer and may come back changed. It is written to the
  // result after Text, so it is the builder's value that remains.
  int value = Mmi_whole(R());
  Format_gte_name_status(t, cur_dim[DK_RK], cur_dim[DK_SG], &value);
  Text(t);
  Mmi_set_whole(R(), value);
}
void Get_circuit_or_case_name() {
  char t[HIST_LINE_SIZE];
  int value = Mmi_whole(R());
  Format_circuit_or_case_name(t, cur_dim[DK_RK], cur_dim[DK_SG], Gte_line(), &value);
  Text(t);
  Mmi_set_whole(R(), value);
}
void Get_MLC_setup_vs_total() {
  int g = cur_dim[DK_SG], total = 0, included = 0;
  for (int c = 1, n = Db_getval(rfct_num_of_circuits, g); c <= n; ++c)
    for (int e = 1, m = Db_getval(rfgn_num_of_gn_in_circ, g, c); e <= m; ++e) {
      Bdpt bp;
      // A case counts only if it has a controller address with both a board and a point;
      // configured but unassigned cases are left out of both numbers.
      if (Db_get_bdpt(&bp, rfgn_addr, g, c, e) != AOK || bp.bpidx == 0 || bp.point == 0) continue;
      ++total;
      // Inclusion is a setting of the circuit, so it counts all assigned cases of that circuit or
      // none.
      if (Db_getval(rfct_mlc_include_circuit, g, c)) ++included;
    }
  std::snprintf(R().text, MMI_TEXT_SIZE, "%s %d %s %d %s.", Phrase(FPH_for), included, Phrase(FPH_of), total, Phrase(FPH_cases));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_door_position() {
  float v = 0;
  Analog(&v, rfct_door_position);
  // The position signal runs from 0 to 5, and readings outside are clamped so the field stays
  // between 0% and 100%: 2.5 shows 50%.
  if (v < 0) v = 0;
  if (v > 5) v = 5;
  std::snprintf(R().text, MMI_TEXT_SIZE, "%d%%", int(v * 100 / 5));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_single_comp_fld() {
  int e = Field_o();
  // A nonzero field number is extended to a running number over the pages; 0 means the field names
  // no element and the rack and group of the context are kept.
  if (flds_per_page && e) e += Get_page_index() * flds_per_page;
  // Rack and suction group get the same number, and the compressor is set to 1 below. These
  // changes to the shared context remain after this function returns.
  if (e) cur_dim[DK_RK] = cur_dim[DK_SG] = e;
  cur_dim[DK_CP] = 1;
  Variable_field* f = Cur_field();
  uint16_t o = f->o;
  // With o at 0 the read goes by the context just set and not by the field's own element number. o
  // is put back afterwards because the field is drawn again later.
  f->o = 0;
  Get_mmi_fld();
  f->o = o;
}
void Get_leak_error_name() { Read_point_name(R().text, digi_name, glob_leak_sys_error), Mmi_set_kind(R(), MMI_TEXT); }
void Get_VADE_service() {}

// ---- Condenser target, split and heat reclaim ----------------------------------------------------
double Offset_unless_locked(int lock_pnum, int offset_pnum, int rk, int vtype) {
  float outside = 0;
  // If the outside temperature cannot be read, the lock is not applied and the offset counts. When
  // it can, the offset drops to 0 only above the limit: with a lock of 80, 80 keeps the offset and
  // 81 removes it.
  bool have = Db_cgetf(&outside, anlg_current_value, glob_outside_air_temp, 1) != 0;
  if (have && outside > Db_getfval(lock_pnum, rk)) return 0;
  return Unit_cnvrt_out_f(Db_getfval(offset_pnum, rk), vtype);
}
void Get_condenser_target() {
  int rk = cur_dim[DK_RK], s = Db_getval(rfcd_cntl_sensor_type, rk);
  // Loads the field's own target, which stays in place for sensor types other than 0, 2 and 3.
  Get_mmi_fld();
  if (s == 0) {
    Real(Unit_cnvrt_out_f(Db_getfval(rfcd_target_temp, rk), DT_F2DEGF), -32768);
  } else if (s == 2 || s == 3) {
    // Types 2 and 3 show the stored target without unit conversion and return before the offsets
    // are considered.
    Real(Db_getfval(rfcd_target_temp, rk), -32768);
    return;
  }
  if (!Mmi_is_fixed(R())) return;
  // The offset must be converted like the value it is added to: as a temperature difference for
  // type 0, otherwise as a pressure.
  int rel = s == 0 ? DT_F2DEGFD : DT_F2PSI;
  // Hot gas defrost comes before heat reclaim, and the two offsets never add up. A locked hot gas
  // offset adds 0 and still keeps the heat reclaim offset out.
  if (Db_getval(rfcd_enable_hotgas_target, rk) && Point_on_at(rfct_defr_mast_hot_gas_vlv, rk, 0))
    Mmi_add(R(), Offset_unless_locked(rfcd_hotgas_offset_amb_lock,
                                      s == 0 ? rfcd_hotgas_target_offset_t : rfcd_hotgas_target_offset, rk, rel));
  else if (Db_getval(rfcd_enable_htrclm_target, rk) && Point_on_at(rfhr_outp, rk, 1))
    Mmi_add(R(), Offset_unless_locked(rfcd_htrclm_offset_amb_lock,
                                      s == 0 ? rfcd_htrclm_target_offset_t : rfcd_htrclm_target_offset, rk, rel));
}
void Get_condenser_name() {
  if (Get_screen_in_history(7332) || Get_screen_in_history(7331)) {
    Text(Phrase(FPH_Exhaust_Fans));
  } else {
    Get_mmi_fld();
    Format_phrase(R().text, MMI_TEXT_SIZE, Cur_field()->phrase, Mmi_display_language, static_cast<const char*>(R().text));
    Mmi_set_kind(R(), MMI_TEXT);
  }
  Width_to_text();
}
void Get_alt_cond_status() {
  int rk = cur_dim[DK_RK];
  // Tests the same settings and points in the same order as Get_condenser_target, so the two
  // fields agree on which state has precedence. The outside temperature lock is not considered
  // here.
  if (Db_getval(rfcd_enable_hotgas_target, rk) && Point_on_at(rfct_defr_mast_hot_gas_vlv, rk, 0)) Text(Phrase(FPH_Hot_gas_defrost));
  else if (Db_getval(rfcd_enable_htrclm_target, rk) && Point_on_at(rfhr_outp, rk, 1)) Text(Phrase(FPH_Heat_reclaim_active));
  else Text(" ");
}
void Get_split_status() {
  int rk = cur_dim[DK_RK];
  char name[DB_REQ_TEXT] = "";
  auto valve = [rk](int s) { return Point_on_at(rfcd_split_vlv_multi, rk, s); };
  auto split_name = [&](int n) {
    Db_gets(name, rfcd_split_name, rk, n);
    Text(name);
  };
  // Off is the starting text; the cases below overwrite it only when a valve is found on, and an
  // unknown method keeps it.
  Text(Phrase(FPH_Off));
  switch (Db_getval(rfcd_split_method, rk)) {
    case 0:
      if (Point_on(rfcd_split_vlv)) Text(Phrase(FPH_On));
      return;
    case 2:
      // Method 2 shows the third name when valves 1 and 2 are on together, while method 3 has a
      // separate valve for it. Otherwise both go on to the single valves below, as method 1 does
      // directly.
      if (valve(1) && valve(2)) return split_name(3);
      break;
    case 3:
      if (valve(3)) return split_name(3);
      break;
    case 1: break;
    default: return;
  }
  // If valves 1 and 2 are both on and the switch has not already returned, the second name wins.
  if (valve(2)) split_name(2);
  else if (valve(1)) split_name(1);
}
void Get_heat_reclaim_stat() {
  static uint8_t remembered = 0;
  Get_mmi_fld();
  int s = V(rfhr_algo_status);
  uint16_t t = Heat_reclaim_min_off_timer(cur_dim[DK_RK]);
  // True while the status is 5, 6 or 7 and the minimum-off timer is counting; 0 and 0xFFFF both
  // mean it is not. A change either way asks for extra refreshes so that the timer field appears
  // or goes promptly.
  uint8_t now = (s == 5 || s == 6 || s == 7) && t != 0 && t != 0xFFFF;
  if (now != remembered) {
    remembered = now;
    extra_refresh = 5;
  }
}
void Get_heat_reclaim_min_off_timer() { Mmi_set_whole(R(), Heat_reclaim_min_off_timer(cur_dim[DK_RK])); }

// ---- Dates, times, audit numbers, timers --------------------------------------------------------
void Formatted_time(bool local, int format) {
  Get_mmi_fld();
  uint32_t secs = uint32_t(Mmi_whole(R()));
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  // A time of 0 means none is recorded and shows as blank, not as the start of the epoch. A failed
  // conversion below also leaves the text blank.
  if (secs == 0) return;
  Clock_rec rec{};
  if (local) Local_secs_to_clock(secs, &rec);
  else if (Secs_to_clock(&rec, secs) != 0) return;
  char out[FORMAT_DATE_TIME_MAX];
  Format_date_time(out, &rec, format, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time) == 1);
  Copy_text(R().text, out, MMI_TEXT_SIZE - 1);
}
// The field's width serves as the format code, so changing w on such a field also changes the
// layout of the date.
void Get_formatted_time() { Formatted_time(false, Cur_field()->w); }
void Get_formatted_localtime() { Formatted_time(true, Cur_field()->w); }
void Get_formatted_mmddyy() { Formatted_time(false, 81); }
void Get_formatted_ymdhm() {
  // The zeroed bytes are what gets formatted if the array cannot be read.
  uint8_t date[5] = {};
  Db_geta(date, Cur_field()->p, LDIMLIST, cur_dim, Field_position(Cur_field()));
  char out[48];
  Format_ymdhm(out, date, Cur_field()->w);
  Text(out);
}
void Get_audit_num() {
  // entry starts at -1 to mark that no audit entry was chosen, as for field 101, which sets its
  // number directly.
  int o = Field_o(), entry = -1;
  if (o == 101) {
    Integer(Db_getval(audu_final_anum, 1));
  } else if (o == 104 || o == 105) {
    int cursor = Audit_first_shown();
    // Fields 104 and 105 start from the same entry, and the view setting moves exactly one of them
    // by a page: 104 forward when the setting is 0, 105 back when it is not. Together they show
    // the numbers at both ends of the page.
    if (o == 104 && !Db_getval(audt_view_top)) Audit_page_forward(&cursor);
    if (o == 105 && Db_getval(audt_view_top)) Audit_page_back(&cursor);
    entry = cursor;
  } else if (o == 108) {
    entry = Audit_oldest();
  } else {
    return Get_mmi_fld();
  }
  // Entry 0 means there is no such entry and shows number 0; -1 keeps the value set above. The
  // number is then printed with five digits, so 42 shows as 00042.
  if (entry >= 0) Integer(entry ? Audit_entry_user(Audit_block(entry)) : 0);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%05d", int(Mmi_whole(R())));
}
void Get_timer() {
  Get_mmi_fld();
  // 0xFFFF marks a timer that is not running and is shown as 0.
  int32_t s = Mmi_whole(R()) == 0xFFFF ? 0 : Mmi_whole(R());
  // Rounds up to whole minutes, so a running timer never shows 0: 1 and 60 seconds give 1, and 61
  // gives 2.
  Mmi_set_whole(R(), (s + 59) / 60);
}

// ---- Lighting and HVAC details ------------------------------------------------------------------
void Get_zone_control_sensor() {
  // Values 0 to 2 are ways to combine the sensors; from 3 on the value picks a single shared photo
  // sensor, numbered v - 2, so 3 is the first one.
  int v = V(Cur_field()->p);
  Integer(v);
  if (v == 0) Copy_text(R().text, Phrase(FPH_Min), MMI_TEXT_SIZE - 1);
  else if (v == 1) Copy_text(R().text, Phrase(FPH_Max), MMI_TEXT_SIZE - 1);
  else if (v == 2) Copy_text(R().text, Phrase(FPH_Average), MMI_TEXT_SIZE - 1);
  else Db_gets(R().text, anlg_name, lite_shared_photo, v - 2);
}
// The lighting panel's controller name: on the panel history and breaker screens the zone's panel
// (or its second-family controller), elsewhere the controller of the list line (the list keeps its
// count first, line n after it).
void Get_light_panel_name() {
  unsigned s = Screen_code();
  int node = 0;
  if (s == SCN_09_0431 || s == SCN_03_0205 || s == SCN_03_0313 || s == SCN_03_0317 || s == SCN_03_0318) {
    // The family comes from row 1 of a list, but the history screen keeps the node type in another
    // list than the remaining screens do.
    bool first_family = (s == SCN_09_0431 ? Db_getval(list_nodetype, 1) : Db_getval(list_arg2, 1)) == 7;
    node = Db_checkbp(first_family ? lite_panel_addr : lite_ch_addr, DIMLIST, cur_dim);
  } else {
    const int line = Field_position(global_v_fld);
    node = line > 0 ? Db_getval(list_mmi_bp, line + 1) : 0;
  }
  R().text[0] = '\0';
  Mmi_set_kind(R(), MMI_TEXT);
  // Node 0 means no controller was found, and the name stays empty.
  if (node) Db_gets(R().text, octl_name, BPINDEX, node);
}
void Get_light_control_status() {
  int z = cur_dim[DK_LZ], o = Field_o();
  int type = Db_getval(lite_zone_type, z);
  uint8_t on = 0;
  // Zones of type 0 and 2 keep their state in a control point parameter; the others read the state
  // of relay o of the zone, which counts as off when unreadable.
  if (type != 0 && type != 2) Db_cgetb(&on, digi_current_value, lite_zone_relays, z, o);
  else on = uint8_t(Db_getval(lite_control_point, z, o));
  Mmi_set_whole(R(), on);
}
void Get_override_dimmer() {
  int v = V(Cur_field()->p);
  Integer(v);
  // A nonzero value is itself the index of the dimmer whose name is shown.
  if (v == 0) Copy_text(R().text, Phrase(FPH_None), MMI_TEXT_SIZE - 1);
  else Db_gets(R().text, anlg_name, lite_dimmer, v);
}

// Ties each function code to its function. The functions have internal linkage, so a row here is
// what makes one reachable from outside; a new get function needs a row with its own code.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6088, Set_condenser), MMI_ROW(6099, Set_vertical_condenser), MMI_ROW(6100, Set_split_valve_icon),
    MMI_ROW(6089, Get_freezprot_stat), MMI_ROW(6090, Get_condenser_fan_stat), MMI_ROW(6095, Get_inverter_status),
    MMI_ROW(6096, Get_compressor_status), MMI_ROW(6097, Get_condenser_inverter_status),
    MMI_ROW(6109, Get_oil_pressure), MMI_ROW(6060, Get_correct_oil_scrn_name), MMI_ROW(6050, Get_cutIn_value),
    MMI_ROW(6051, Get_cutOut_value), MMI_ROW(6052, Get_evap_fan_cutIn_value), MMI_ROW(6053, Get_evap_fan_cutOut_value),
    MMI_ROW(6054, Get_evap_pump_cutIn_value), MMI_ROW(6055, Get_evap_pump_cutOut_value),
    MMI_ROW(6056, Get_evap_louver_cutIn_value), MMI_ROW(6057, Get_evap_louver_cutOut_value),
    MMI_ROW(6170, Get_config_rack_string), MMI_ROW(6171, Get_rack_string), MMI_ROW(6172, Get_suct_or_single_comp_name),
    MMI_ROW(6173, Get_compressor_num_string), MMI_ROW(6046, Get_compressor_name),
    MMI_ROW(6174, Get_single_compressor_status), MMI_ROW(6227, Get_Bitzer_status), MMI_ROW(6217, Get_KWD_status),
    MMI_ROW(6218, Get_KWD_warning), MMI_ROW(6231, Get_cur_DIM_SG), MMI_ROW(6232, Get_desuper_temp),
    MMI_ROW(6233, Get_desuper_sensor_name), MMI_ROW(6234, Get_discharge_psi), MMI_ROW(6285, Get_start_screen),
    MMI_ROW(6228, Get_pattern_index_marker), MMI_ROW(6229, Get_pattern_index_num),
    MMI_ROW(6230, Get_pattern_step_capacity), MMI_ROW(6239, Get_Nzone), MMI_ROW(6240, Get_Nslope),
    MMI_ROW(6235, Get_damper_status), MMI_ROW(6236, Get_optimum_LAT), MMI_ROW(6237, Get_leakage),
    MMI_ROW(6238, Get_evap_leakage), MMI_ROW(6221, Get_RTC_RO_auto_man), MMI_ROW(6223, Get_RTC_OI_auto_man),
    MMI_ROW(6224, Get_RTC_SI_auto_man), MMI_ROW(6225, Get_RTC_SI_current_val), MMI_ROW(6281, Get_RTC_SI_offset),
    MMI_ROW(6222, Get_RTC_OI_type), MMI_ROW(6226, Get_RTC_fan_stat), MMI_ROW(6275, Get_RTC_elapse_filter),
    MMI_ROW(6276, Get_RTC_runtime_filter), MMI_ROW(6277, Get_RTC_dehum_nsbk_ofs),
    MMI_ROW(6278, Get_RTC_dehum_target_RH), MMI_ROW(6279, Get_RTC_dehum_target_DP),
    MMI_ROW(6280, Get_rtc_damper_lockout), MMI_ROW(6242, Get_SCC_sensor_name_and_value),
    MMI_ROW(6259, Get_schedule_bar), MMI_ROW(6260, Get_GTE_bar), MMI_ROW(6261, Get_GTE_val), MMI_ROW(6262, Get_GTE_sel),
    MMI_ROW(6263, Get_GTE_name_and_stat), MMI_ROW(6270, Get_circuit_or_case_name),
    MMI_ROW(6503, Get_MLC_setup_vs_total), MMI_ROW(6267, Get_door_position), MMI_ROW(6251, Get_single_comp_fld),
    MMI_ROW(6286, Get_leak_error_name), MMI_ROW(6253, Get_VADE_service), MMI_ROW(6248, Get_condenser_target),
    MMI_ROW(6249, Get_condenser_name), MMI_ROW(6250, Get_alt_cond_status), MMI_ROW(6252, Get_split_status),
    MMI_ROW(6451, Get_heat_reclaim_stat), MMI_ROW(6452, Get_heat_reclaim_min_off_timer),
    MMI_ROW(6243, Get_formatted_time), MMI_ROW(6244, Get_formatted_localtime), MMI_ROW(6245, Get_formatted_mmddyy),
    MMI_ROW(6246, Get_formatted_ymdhm), MMI_ROW(6247, Get_audit_num), MMI_ROW(6284, Get_timer),
    MMI_ROW(6271, Get_zone_control_sensor), MMI_ROW(6273, Get_light_panel_name), MMI_ROW(6274, Get_light_control_status),
    MMI_ROW(6283, Get_override_dimmer),
};
}  // namespace

// The count is computed from the array, so adding or removing a row needs no change here.
const Mmi_code_rows Gef_plant_rows = {rows, sizeof rows / sizeof rows[0]};
