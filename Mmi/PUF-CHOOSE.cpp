// Put functions of menu fields whose screen depends on the object chosen: a circuit's status,
// settings and service screens by what controls its cases, a condenser's by its cooling kind, an
// HVAC unit's by its control method and brand, and the exits that leave screens through the
// screen stack. Each writes the screen to open into the field's link (0 opens nothing).
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {

bool Cond(unsigned code) { return Eval_cond_code(code) != 0; }
void Link(unsigned code) { global_v_fld->link = uint16_t(code); }
// An index past the list gives 255, which matches no case in the settings and service functions,
// so they leave the field's link as it was.
int Row_type() { return current_evaporator < EVAP_LIST_ROWS ? Evap_list[current_evaporator].type : 255; }

// The node a generic case controller of (group, circuit, case) sits on: the node number, 0 none.
int Case_controller_node(int sg, int ct, int ca) {
  // A failed read, a kind of 255 and a point index of 0 all count as no node, so callers test one
  // value only.
  Bdpt bp;
  if (Db_get_bdpt(&bp, rfgn_addr, sg, ct, ca) != AOK || bp.kind == 255 || !bp.bpidx) return 0;
  return bp.bpidx;
}
// The result indexes the device slots, so a value outside 1 to DEV_SLOTS becomes 0, which callers
// take as no file. Node 0 skips the database read.
int Node_file(int node) {
  int f = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  return f >= 1 && f <= DEV_SLOTS ? f : 0;
}
bool Multi_evap_file(int f) { return f && (Db_getval(octl_generic_category, f, 1) & 1); }

// The status screen of a generic case controller (type 6), for the full list or a paged list.
void Generic_case_status(bool paged) {
  int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  bool ema = Db_getval(syst_use_ema_screens) != 0;
  // On a paged list the circuit is judged by its case 1: without a node and file there, nothing
  // opens and cur_dim stays untouched.
  if (paged) {
    int node = Case_controller_node(sg, ct, 1);
    int f = Node_file(node);
    if (!f) return Link(0);
    cur_dim[DK_OCTL] = node;
    cur_dim[DK_DFILE] = f;
    if (ema) {
      if (Multi_evap_file(f)) cur_dim[DK_CA] = 1;
      Link(Multi_evap_file(f) ? SCN_01_0282 : SCN_01_0281);
      update_vq2_now = 1;
      return;
    }
    // The case is set to 1 before the lookup below, so a multi-evaporator controller is checked
    // through case 1. Otherwise the chosen case needs a node with a file of its own.
    if (Multi_evap_file(f)) cur_dim[DK_CA] = 1;
    return Link(Node_file(Case_controller_node(sg, ct, cur_dim[DK_CA])) ? SCN_01_1078 : 0);
  }
  if (ema) {
    Bdpt bp;
    // The chosen case's own node comes first, read with the indices in cur_dim; the circuit's case
    // 1 stands in when it has none.
    int node = Db_get_bdpt(&bp, rfgn_addr, DIMLIST, cur_dim) == AOK && bp.kind != 255 && bp.bpidx ? bp.bpidx : 0;
    if (!node) node = Case_controller_node(sg, ct, 1);
    if (node) {
      cur_dim[DK_OCTL] = node;
      cur_dim[DK_DFILE] = Node_file(node);
    }
    // This call counts groups and circuits from 0, while cur_dim counts them from 1.
    bool sections = Get_num_evap_sections(sg - 1, ct - 1, nullptr) > 0;
    if (sections) cur_dim[DK_CA] = 1;
    Link(sections ? SCN_01_0282 : SCN_01_0281);
    update_vq2_now = 1;
    return;
  }
  Link(Node_file(Case_controller_node(sg, ct, cur_dim[DK_CA])) ? SCN_01_1078 : 0);
}

// Types 3 and, on a paged list, 1 set the link to 0, while a type not listed leaves the link
// alone. Types 2 and 6 read cur_dim, so the caller must set group, circuit and case first.
void Status_by_type(int type, bool paged) {
  switch (type) {
    case 0: return Link(SCN_01_0209);
    case 1: return Link(paged ? 0 : SCN_01_0215);
    case 2: return Link(Db_getval(rf16_type, cur_dim[DK_SG], cur_dim[DK_CT]) == 2 ? SCN_01_1100 : SCN_01_0202);
    case 3: return Link(0);
    case 4: return Link(SCN_01_0210);
    case 5: return Link(SCN_01_0228);
    case 6: return Generic_case_status(paged);
    default: break;
  }
}

void Change_status_screen() {
  if (current_evaporator >= EVAP_LIST_ROWS) return;
  const Evap_list_entry& e = Evap_list[current_evaporator];
  cur_dim[DK_SG] = e.sg, cur_dim[DK_CT] = e.ct, cur_dim[DK_CA] = e.evap;
  Status_by_type(e.type, false);
}

// Position 1 gives n = 0 and reads element 1 of both lists; the last usable position is 600. A row
// whose circuit or case is 0 opens nothing.
void Change_evap_status_screen() {
  int n = Field_position(global_v_fld) - 1;
  int ct = n >= 0 && n < 600 ? Db_getval(list_circ, n + 1) : 0;
  int ca = n >= 0 && n < 600 ? Db_getval(list_case, n + 1) : 0;
  if (!ct || !ca) return Link(0);
  cur_dim[DK_CT] = ct, cur_dim[DK_CA] = ca;
  // The chosen row is written over entry 0 of the list and made current, so that the settings and
  // service functions, which go through Row_type, work on this same case.
  current_evaporator = 0;
  Evap_list[0] = Evap_list_entry{uint8_t(Db_getval(rfct_type, cur_dim[DK_SG], ct)), uint8_t(cur_dim[DK_SG]), uint8_t(ct),
                                 uint8_t(ca), 0};
  Status_by_type(Evap_list[0].type, true);
}

void Change_evap_setting_screen() {
  switch (Row_type()) {
    case 0: return Link(SCN_01_0211);
    case 1: return Link(SCN_01_0216);
    case 2: return Link(SCN_01_0204);
    default: break;
  }
}

void Change_evap_serv_screen() {
  switch (Row_type()) {
    case 0: return Link(SCN_01_0212);
    case 1: return Link(SCN_01_0220);
    case 2: return Link(SCN_01_0205);
    case 3: return Link(0);
    case 4: return Link(SCN_01_0255);
    case 5: return Link(SCN_01_0235);
    default: break;
  }
}

// The order decides: an air-cooled condenser with fan style 2 gets 0313 before the multi-fan test
// could send it to 0301, and that test in turn comes ahead of the evaporative one.
void Change_condenser_status_screen() {
  if (Condenser_water_cooled()) return Link(SCN_01_0317);
  if (Condenser_air_cooled() && Db_getval(rfcd_fan_style, cur_dim[DK_RK]) == 2) return Link(SCN_01_0313);
  if (Cond(VIF_Cond_multi_fan)) return Link(SCN_01_0301);
  if (Condenser_evaporative()) return Link(SCN_01_0313);
  Link(Condenser_air_cooled() ? SCN_01_0301 : 0);
}
// Fan style and fan count play no part here, and a condenser that is neither evaporative nor
// air-cooled gets 0.
void Set_cond_status_screen() { Link(Condenser_evaporative() ? SCN_01_0313 : Condenser_air_cooled() ? SCN_01_0301 : 0); }
void Set_cond_maint_hrs_screen() { Link(Condenser_evaporative() ? SCN_01_0316 : Condenser_air_cooled() ? SCN_01_0312 : 0); }
void Change_condenser_settings_screen() {
  if (Condenser_water_cooled()) return Link(SCN_01_0318);
  if (Ctrl_method_target()) return Link(Condenser_evaporative() ? SCN_01_0320 : SCN_01_0303);
  Link(Condenser_evaporative() ? SCN_01_0319 : SCN_01_0304);
}
void Change_condenser_serv_screen() {
  // If 1308 is among the screens already passed through, it is opened again whatever the cooling
  // kind.
  if (Get_screen_in_history(SCN_01_1308)) return Link(SCN_01_1308);
  if (Condenser_evaporative()) return Link(SCN_01_0321);
  if (Condenser_air_cooled()) return Link(SCN_01_0308);
  Link(Condenser_water_cooled() ? SCN_01_0321 : 0);
}

void Change_communications_screen() {
  if (this_74_addr) Link(SCN_08_0201);
}

// Narrows the shared lists to the picked row: its type and point go into element 1 and the count
// becomes 1. Position 5 gives n = 4, so element 5 is copied to element 1. Types other than 0, 1
// and 2 leave link, node type and class unchanged.
void Set_alarm_evap_cnfg_screen() {
  int n = Field_position(global_v_fld) - 1;
  if (n < 0 || n >= 600) return;
  int type = Db_getval(list_type, n + 1);
  if (type == 2) {
    Link(SCN_04_1104);
    Gl_putval(4, list_nodetype, 1);
    Gl_putval(0, list_class);
  } else if (type == 0 || type == 1) {
    Link(SCN_04_1105);
    Gl_putval(2, list_nodetype, 1);
    Gl_putval(9, list_class);
  }
  // Read before element 1 is written below, since the picked row may lie anywhere in the list.
  int point = Db_getval(list_bpindex, n + 1);
  Gl_putval(1, list_count);
  Gl_putval(type, list_type, 1);
  Gl_putval(point, list_bpindex, 1);
}

// Here the position is not lowered by one, because the points start at element 2: position 3 reads
// element 4. A position outside 1 to 599 stores point 0.
void Set_alarm_bitz_cnfg_screen() {
  int n = Field_position(global_v_fld);
  Gl_putval(9, list_nodetype, 1);
  Gl_putval(1, list_count);
  Gl_putval(n >= 1 && n < 600 ? Db_getval(list_mmi_bp, n + 1) : 0, list_bpindex, 1);
}

bool Rtc_analog() { return Db_getval(rtc_temp_cntl) == 1; }
void Set_RTC_cool_scrn() {
  if (Rtc_analog()) Link(SCN_02_1022);
}
void Set_RTC_heat_scrn() {
  if (Rtc_analog()) Link(SCN_02_1023);
}
// Unlike the cooling and heating items, which keep their link when control is not analog, this one
// has a screen for both cases.
void Set_RTC_dehumid_scrn() { Link(Rtc_analog() ? SCN_02_1024 : SCN_02_1005); }

void Exit_the_screen() { Exit_screen(); }
void Exit_the_graph_screen() {
  if (Get_screen_in_history(SCN_01_0281) || Get_screen_in_history(SCN_01_0285) || Get_screen_in_history(SCN_12_0513)) {
    Link(SCN_10_0501);
    put_screen_on_stack = 0;
    return;
  }
  Exit_screen();
}
// The link is set in every case; the history only decides whether put_screen_on_stack is cleared.
// Screen 12_0513 counts for the graph exit but not here.
void Exit_the_text_screen() {
  Link(SCN_10_0502);
  if (Get_screen_in_history(SCN_01_0281) || Get_screen_in_history(SCN_01_0285)) put_screen_on_stack = 0;
}
// Leaves three screens in a row, but only when 04_0006 is in the history; otherwise nothing
// happens.
void Exit_vq2_alarm_screen() {
  if (!Get_screen_in_history(SCN_04_0006)) return;
  for (int i = 0; i < 3; ++i) Exit_screen();
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6567, Change_status_screen),           MMI_ROW(6568, Change_evap_setting_screen),
    MMI_ROW(6569, Change_condenser_status_screen), MMI_ROW(6570, Change_evap_serv_screen),
    MMI_ROW(6571, Change_evap_status_screen),      MMI_ROW(6612, Set_cond_status_screen),
    MMI_ROW(6613, Set_cond_maint_hrs_screen),      MMI_ROW(6624, Change_condenser_settings_screen),
    MMI_ROW(6625, Change_condenser_serv_screen),   MMI_ROW(6633, Change_communications_screen),
    MMI_ROW(6662, Set_alarm_evap_cnfg_screen),     MMI_ROW(6663, Set_alarm_bitz_cnfg_screen),
    MMI_ROW(6717, Set_RTC_cool_scrn),              MMI_ROW(6718, Set_RTC_heat_scrn),
    MMI_ROW(6719, Set_RTC_dehumid_scrn),           MMI_ROW(6557, Exit_the_screen),
    MMI_ROW(6558, Exit_the_graph_screen),          MMI_ROW(6559, Exit_the_text_screen),
    MMI_ROW(6560, Exit_vq2_alarm_screen),
};

}  // namespace

// The status screen of HVAC unit cur_dim AH by its control method (overview screens when asked).
void Select_hvac_screen(unsigned* screen, int overview) {
  auto c = [](unsigned code) { return Eval_cond_code(code) != 0; };
  int ah = cur_dim[DK_AH];
  // A control method outside 0 to 7 leaves *screen as the caller set it. In each chain the first
  // true condition wins: under method 0, a unit without cooling stages but with auxiliary heating
  // gets 7358 even if it also dehumidifies.
  switch (Db_getval(hvac_cntl_mthd, ah)) {
    case 0:
    case 1:
      *screen = c(VIF_Number_of_cooling_stages_not_zero)     ? 7341
                : c(VIF_Have_aux_heating)                    ? 7358
                : Db_getval(hvht_num_of_htrm_stages, ah) > 0 ? 7361
                : c(VIF_Use_dehumidification)                ? (c(VIF_Use_desiccant_wheel) ? 7370 : 7366)
                : c(VIF_Use_damper)                          ? 7375
                                                             : 7373;
      break;
    case 2:
      *screen = c(VIF_Number_of_cooling_stages_not_zero) || c(VIF_RTC_uses_anlg_temp_cntl) ? 7353
                : c(VIF_Have_any_heating)                                                  ? 7364
                : c(VIF_Use_dehumidification)                                              ? 7371
                : c(VIF_Use_damper)                                                        ? 7369
                                                                                           : 7368;
      break;
    case 3:
      *screen = c(VIF_Number_of_cooling_stages_not_zero) ? 7341
                : c(VIF_Have_any_heating)                ? 7382
                : c(VIF_Use_dehumidification)            ? 7383
                : Db_getval(hvac_num_cond_fans, ah)      ? 7379
                                                         : 7373;
      break;
    case 4:
    case 5: *screen = overview ? 7474 : 7337; break;
    case 6: *screen = overview ? 7480 : 7338; break;
    case 7:
      // File 0 is replaced by 1 before the device conditions are evaluated, and the new value
      // stays in cur_dim after the return.
      if (cur_dim[DK_DFILE] == 0) cur_dim[DK_DFILE] = 1;
      *screen = c(VIF_Munters_device)      ? 7442
                : c(VIF_Lennox_device)     ? 7443
                : c(VIF_CarrierUPC_device) ? 7451
                : c(VIF_Distech_device)    ? 7439
                                           : 7440;
      break;
    default: break;
  }
}

// Only method 7 with a device file already chosen changes *screen; unlike the status choice, file
// 0 is not replaced by 1. Brands without a test here, Distech among them, share 7436.
void Select_hvac_cfg_screen(unsigned* screen) {
  if (Db_getval(hvac_cntl_mthd, cur_dim[DK_AH]) != 7 || cur_dim[DK_DFILE] == 0) return;
  *screen = Eval_cond_code(VIF_Munters_device)      ? 7445
            : Eval_cond_code(VIF_Lennox_device)     ? 7446
            : Eval_cond_code(VIF_CarrierUPC_device) ? 7449
                                                    : 7436;
}

// The count follows from the array's size, so a row added to the table needs no change here.
const Mmi_code_rows Puf_choose_rows = {rows, sizeof rows / sizeof rows[0]};
