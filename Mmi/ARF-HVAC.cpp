// Sublists of the HVAC, lighting, leak-detector, energy-meter and site screens: the unit, zone,
// detector, meter, panel, schedule or point a line stands for becomes the selection context, and
// several lines choose the screen they lead to from that object's configuration (an HVAC unit's
// control method and options, a detector's type, a meter's type).
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {
using mmi_field::Screen_code;

using mmi_field::F;
using mmi_field::V;
int Pos10() { return (page_num - 1) * 10 + F().o; }
// Same count with the screen's own page length; when flds_per_page is 0 the page drops out and the
// line's own number is left.
int PosP() { return (page_num - 1) * flds_per_page + F().o; }
using mmi_field::PosI;
int Kind() { return V(hvac_cntl_mthd); }
bool Cooling_stages() { return V(hvcl_num_of_cool_stages) != 0; }
int Slot() { return cur_dim[DK_DFILE]; }
// The networked node a board-point parameter of the context names (0 none).
int Node_of(int holder) {
  Bdpt bp{};
  // A failed lookup reads as 0, the same as no node, so callers need a single test.
  if (Db_get_bdpt(&bp, holder, DIMLIST, cur_dim) != AOK) return 0;
  return bp.bpidx;
}

void Set_zone() { cur_dim[DK_LZ] = PosP(); }
void Set_misc_conversion() { cur_dim[DK_SICNV] = Pos10(); }
void Set_misc_RO() { cur_dim[DK_MISRO] = PosP(); }
void Set_misc_VO() { cur_dim[DK_MISVO] = PosP(); }
void Set_manager_override() { cur_dim[DK_MOVR] = F().o; }
void Set_ahu() {
  cur_dim[DK_AH] = PosP();
  Gl_putval(cur_dim[DK_AH], list_dim1);
}
void Set_authc_and_account() {
  cur_dim[DK_AUTHC] = F().o / 10;
  cur_dim[DK_ACCTC] = F().o % 10;
}
void Set_authc() { cur_dim[DK_AUTHC] = F().o; }
void Set_HVAC_unit() {
  int unit = uint8_t(Pos10());
  // The unit goes into the context before Node_of runs, because that lookup resolves the board
  // point through cur_dim.
  cur_dim[DK_AH] = unit;
  cur_dim[DK_RK] = unit;
  int node = Node_of(hvgn_addr);
  // Without a node the slot is set to 0, so the previously selected unit's device does not linger
  // in the context.
  cur_dim[DK_DFILE] = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
}
void Set_HVAC_cnfg_screen() {
  static const uint16_t screens[8] = {7387, 7407, 7413, 7454, 7461, 7461, 7429, 7435};
  int m = Kind();
  // A method outside 0 to 7 would index past the table; such a line keeps the link it has.
  if (m < 0 || m > 7) return;
  F().link = screens[m];
  // Methods 4, 5 and 6 change the link but leave special_push_stack as it was.
  if (m <= 3 || m == 7) special_push_stack = 1;
}
void Set_HVAC_unit_and_cnfg_scr() {
  // Order matters: the control method is read for the unit in the context, so the unit has to be
  // selected first.
  Set_HVAC_unit();
  Set_HVAC_cnfg_screen();
}
void Set_leak_unit() { cur_dim[DK_LEAK] = PosP(); }
void Set_leak_cnfg_screen() {
  // Type 1 has a screen of its own, types 0, 2 and 3 share one, and any other value keeps the
  // line's link.
  int type = V(glob_leak_type);
  if (type == 1)
    F().link = SCN_06_0803;
  else if (type == 0 || type == 2 || type == 3)
    F().link = SCN_06_0804;
}
void Set_leak_unit_and_cnfg_scr() {
  Set_leak_unit();
  Set_leak_cnfg_screen();
}
void Set_octl() {
  // Cleared first, so a line without a list entry ends with no controller selected instead of the
  // previous one.
  cur_dim[DK_OCTL] = 0;
  int p = F().o;
  if (p <= 0) return;
  // On a paged screen the line number is turned into a list position; with flds_per_page 0 it is
  // already the position.
  if (flds_per_page) p = PosI();
  if (p <= Db_getval(list_count, DIMLIST, cur_dim) && p <= 600) cur_dim[DK_OCTL] = Db_getval(list_arg1, p);
}
void Set_EMON_unit() {
  cur_dim[DK_EM] = uint8_t(PosI());
  if (F().phrase == FPH_Locate) audit_mode = 2;  // the located object is audited whatever changes
  // Read after DK_EM is set. Type 5 takes its device slot from the meter's node, type 6 only
  // changes the link, and other types keep both link and slot.
  int type = V(emon_is_an_emon);
  if (type == 5) {
    if (Screen_code() == SCN_12_0505 && V(emgn_type) == 2) F().link = SCN_12_0513;
    Gl_putval(cur_dim[DK_EM], list_dim1);
    int node = Node_of(emgn_addr);
    cur_dim[DK_DFILE] = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  } else if (type == 6) {
    unsigned s = Screen_code();
    // The target depends on the screen the line is on: SCN_12_0600 leads to SCN_10_0001,
    // SCN_12_0501 to SCN_12_0502, and the rest to SCN_12_0512.
    F().link = s == SCN_12_0600 ? SCN_10_0001 : s == SCN_12_0501 ? SCN_12_0502 : SCN_12_0512;
  }
}
// The panel of the list line the cursor is on: the list keeps line n's kind and panel at element n,
// as the list's init writes them and its other lines read them.
void Set_LP_unit() {
  int k = Field_position(&F());
  // A position outside the list's 600 rows leaves the context and the list globals untouched.
  if (k < 1 || k > 600) return;
  int kind = Db_getval(list_nodetype, k);
  // Kind 7 selects through DK_LP; every other kind puts its number in DK_CH and leaves DK_LP
  // alone.
  if (kind == 7) cur_dim[DK_LP] = Db_getval(list_arg1, k);
  else cur_dim[DK_CH] = Db_getval(list_arg1, k);
  Gl_putval(kind, list_arg2, 1);
  Gl_putval(kind, list_dim1);
  if (F().phrase == FPH_Locate) audit_mode = 2;  // the located object is audited whatever changes
}
void Set_HVAC_schedule_screen() { F().link = Get_hvac_schedule_screen(); }
void Set_HVAC_cool_sts_screen() {
  // The tests below run in priority order and the first option present wins, so a unit with both
  // cooling and heating gets the cooling screen. Methods 4, 5 and 6 keep the line's link.
  int m = Kind();
  if (m == 2) {
    F().link = Cooling_stages() || RTC_uses_anlg_temp_cntl() ? SCN_02_0131
               : Have_any_heating()                          ? SCN_02_0231
               : Use_dehumidification()                      ? SCN_02_0331
               : Use_damper()                                ? SCN_02_0304
                                                             : SCN_02_0303;
  } else if (m == 0 || m == 1 || m == 3) {
    F().link = Cooling_stages()         ? SCN_02_0101
               : Have_any_heating()     ? (m == 3 ? SCN_02_0706 : SCN_02_0201)
               : Use_dehumidification() ? (Use_desiccant_wheel() ? SCN_02_0311 : SCN_02_0301)
                                        : SCN_02_0401;
  } else if (m == 7) {
    // Slot() is DK_DFILE, so the unit's device must already be in the context when this runs.
    F().link = Is_lennox_slot(Slot()) ? SCN_02_1068 : Is_carrier_slot(Slot()) ? SCN_02_1087 : SCN_02_1067;
  }
}
void Set_HVAC_cool_set_screen() { F().link = Get_hvac_setting_screen(); }
void Set_light_zone() { cur_dim[DK_LZ] = uint8_t((page_num - 1) * flds_per_page) + F().o; }
void Set_calpt() {
  int p = PosI();
  // List rows sit one element further on than the line position: position 3 reads element 4. A
  // position past the list or the 600 rows selects 1.
  cur_dim[DK_CALPT] = p > bdpt_list_len || p + 1 > 600 ? 1 : Db_getval(list_mmi_bp, p + 1);
}
void Set_leak_status_screen() {
  // The link changes only when there is exactly one detector and detector 1 is of type 1.
  if (Db_getval(glob_leak_number_of_detectors, DIMLIST, cur_dim) == 1 && Db_getval(glob_leak_type, 1) == 1)
    F().link = SCN_06_0808;
}
void VQ2_Details_Select() {
  int p = PosP() + 1;
  if (p >= 1 && p <= 600) Gl_putval(Db_getval(list_arg1, p), list_dim1);
}
void Set_generic_hvac_device() {
  int node = Node_of(hvgn_addr);
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
}
void Set_generic_meter_device() {
  // Type 6 returns before any node lookup, so the context stays as it was.
  if (V(emon_is_an_emon) == 6) {
    F().link = SCN_12_0511;
    return;
  }
  int node = Node_of(emgn_addr);
  // No node leaves both the slot and the controller unchanged, whereas Set_generic_hvac_device
  // sets them to 0.
  if (!node) return;
  cur_dim[DK_DFILE] = Db_getval(octl_generic_file_idx, BPINDEX, node);
  cur_dim[DK_OCTL] = node;
}
void Set_GSP() { cur_dim[DK_GSP] = PosI(); }
void Set_man_op_GSP() {
  int v = V(octl_gsp_start_stop);
  // A non-zero value becomes the selection and the link is kept; zero selects nothing and
  // redirects the line.
  if (v) cur_dim[DK_GSP] = v;
  else
    F().link = SCN_14_0101;
}
void Set_alrm_action_dims() {
  cur_dim[DK_AACMP] = F().b;
  cur_dim[DK_AACT] = F().o;
}
void PI_gateway_selection() { cur_dim[DK_GW] = F().o; }
void Set_meter_status_screen() {
  int type = V(emon_is_an_emon);
  if (type == 6)
    F().link = SCN_12_0512;
  else if (type == 5 && V(emgn_type) == 2)
    F().link = SCN_12_0513;
}

// Ties each numeric code to its function; a function missing here cannot be reached by code
// through Arf_hvac_rows.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(7863, Set_zone), MMI_ROW(7864, Set_misc_conversion), MMI_ROW(7865, Set_misc_RO),
    MMI_ROW(7866, Set_misc_VO), MMI_ROW(7867, Set_manager_override), MMI_ROW(7869, Set_ahu),
    MMI_ROW(7873, Set_authc_and_account), MMI_ROW(7874, Set_authc), MMI_ROW(7885, Set_HVAC_unit),
    MMI_ROW(7886, Set_HVAC_cnfg_screen), MMI_ROW(7887, Set_HVAC_unit_and_cnfg_scr), MMI_ROW(7888, Set_leak_unit),
    MMI_ROW(7889, Set_leak_cnfg_screen), MMI_ROW(7890, Set_leak_unit_and_cnfg_scr), MMI_ROW(7891, Set_octl),
    MMI_ROW(7914, Set_EMON_unit), MMI_ROW(7915, Set_LP_unit), MMI_ROW(7929, Set_HVAC_schedule_screen),
    MMI_ROW(7930, Set_HVAC_cool_sts_screen), MMI_ROW(7931, Set_HVAC_cool_set_screen), MMI_ROW(7932, Set_light_zone),
    MMI_ROW(7937, Set_calpt), MMI_ROW(7959, Set_leak_status_screen), MMI_ROW(7960, VQ2_Details_Select),
    MMI_ROW(7968, Set_generic_hvac_device), MMI_ROW(7969, Set_generic_meter_device), MMI_ROW(7973, Set_GSP),
    MMI_ROW(7974, Set_man_op_GSP), MMI_ROW(7992, Set_alrm_action_dims), MMI_ROW(7993, PI_gateway_selection),
    MMI_ROW(7996, Set_meter_status_screen),
};
}  // namespace

// The settings screen of the context's HVAC unit by its control method and options (0: none).
uint16_t Get_hvac_setting_screen() {
  // Within each method the first option found decides: cooling stages together with a damper give
  // 7342, not 7376. Methods 4 and 5 fall through to 0.
  switch (Kind()) {
    case 0: case 1:
      return Cooling_stages()                    ? 7342
             : Have_aux_heating()                ? 7359
             : V(hvht_num_of_htrm_stages) > 0    ? 7362
             : Use_dehumidification()            ? 7367
             : Use_damper()                      ? 7376
                                                 : 0;
    case 2:
      return Cooling_stages() || RTC_uses_anlg_temp_cntl() ? 7354
             : Have_any_heating()                          ? 7365
             : Use_dehumidification()                      ? 7372
                                                           : 0;
    case 3:
      return Cooling_stages()                              ? 7386
             : Have_any_heating()                          ? 7385
             : Use_dehumidification()                      ? 7378
             : Db_getval(hvac_num_cond_fans, cur_dim[DK_AH]) ? 7381
                                                           : 0;
    case 6: return 7481;
    case 7:
      if (cur_dim[DK_DFILE] == 0) {
        // This changes the context as well as returning a screen: an empty slot becomes 1, so a
        // second call skips this branch and tests slot 1 instead.
        cur_dim[DK_DFILE] = 1;
        return 7335;
      }
      return Is_munters_slot(Slot()) ? 7444 : 0;
  }
  return 0;
}
// The schedule screen of the context's HVAC unit (0: none).
uint16_t Get_hvac_schedule_screen() {
  // Methods 0 and 1 ask Damper_schedules and include auxiliary heating; method 3 asks Use_damper
  // and has no auxiliary step. Other methods have no schedule screen.
  int m = Kind();
  if (m == 0 || m == 1) {
    return Damper_schedules()              ? 7348
           : Night_setback_4_Cooling()     ? 7343
           : Night_setback_4_Heating()     ? 7360
           : Night_setback_4_Aux_Heating() ? 7363
           : Night_setback_4_dehum()       ? 7384
                                           : 0;
  }
  if (m == 3) {
    return Use_damper()                ? 7348
           : Night_setback_4_Cooling() ? 7343
           : Night_setback_4_Heating() ? 7360
           : Night_setback_4_dehum()   ? 7384
                                       : 0;
  }
  return 0;
}

// The count is derived from the array, so adding a row needs no change here.
const Mmi_code_rows Arf_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
