// Get functions of the point-list screens: analog inputs (value, offset, raw reading), relay
// outputs and lighting breakers in automatic or manual, the point-name columns, and the network
// address and communication-status columns of points and networked controllers.
//
// A listed screen's row is r = o + page index x fields a page (1-based). A field with b = 1 reads
// its point from the general point list (list_bpindex, one point a row); any other b reads through
// the screen's selection list (bdpt_list: a board-point parameter and its indexes, or the working
// context when the row's context flag is set).
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-VALREG.h"
#include "kernel/TEXT-FIT.h"

namespace {


using mmi_valreg::R;
using mmi_valreg::Set_text;
using mmi_valreg::Set_int;
int Row() { return Field_position(global_v_fld); }
// Turns the 1-based row into a 0-based list entry. A row outside 1 to bdpt_list_len gives null, so
// callers must handle a missing entry; the readers below answer it with 0 or empty text.
const Selection_entry* Sel(int r) { return r >= 1 && r <= bdpt_list_len ? &bdpt_list[r - 1] : nullptr; }
bool From_point_list() { return global_v_fld->b == 1; }
// Rows outside 1 to 600 give 0, which the callers take as no point.
int Listed_point(int r) { return r >= 1 && r <= 600 ? Db_getval(list_bpindex, r) : 0; }

// Parameter v of the point a selection row names, as a float.
float Sel_fval(int v, const Selection_entry* s) {
  if (!s) return 0;
  // With the context flag set, the indexes come from local_dim and the entry's own i1 to i3 are
  // ignored.
  return s->context ? Db_getfval(v, s->pnum, DIMLIST, local_dim) : Db_getfval(v, s->pnum, s->i1, s->i2, s->i3);
}
// Loads the value register from a selection row. Without an entry the register still gets a
// defined value, fixed 0 with a minimum of -32768, so it doesn't keep what the previous field left
// there.
void Sel_float(int v, const Selection_entry* s) {
  if (!s) {
    Mmi_set_fixed(R(), 0), R().min = -32768;
    return;
  }
  if (s->context) Get_mmi_float(v, s->pnum, LDIMLIST, local_dim, 0);
  else Db_call_words(v, {s->pnum, int(s->i1), int(s->i2), int(s->i3)}, [&](auto... w) { Get_mmi_float(v, w...); });
}
// The text stays empty when the row has no entry, and the register becomes a text either way.
void Sel_text(int v, const Selection_entry* s) {
  char text[DB_REQ_TEXT] = "";
  if (s) {
    if (s->context) Db_gets(text, v, s->pnum, DIMLIST, local_dim);
    else Db_call_words(v, {s->pnum, s->i1, s->i2, s->i3}, [&](auto... w) { return Db_gets(text, v, w...); });
  }
  Copy_text(R().text, text, MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_TEXT);
}
// The point (board-point index) a selection row names; 0 none.
int Sel_point(const Selection_entry* s) {
  if (!s) return 0;
  Bdpt bp;
  int rc = s->context ? Db_get_bdpt(&bp, s->pnum, DIMLIST, local_dim)
                       : Db_call_at(s->pnum, s->i1, s->i2, s->i3, [&](auto... w) { return Db_get_bdpt(&bp, s->pnum, w...); });
  // bp is filled in by the lookup, so rc has to be tested before bp.kind. A failed read and kind
  // 255 both count as no point.
  return rc == AOK && bp.kind != 255 ? bp.bpidx : 0;
}
// The point of the field's row, from either list.
int Row_point() { return From_point_list() ? Listed_point(Row()) : Sel_point(Sel(Row())); }

// The remote-override status of a relay output's board family.
int Remote_override(int point) {
  // The two legacy I/O types have a status parameter of their own, but only for boards with ekind
  // below 4. With legacy type 1, for example, a board of ekind 5 still reads
  // digi_rco_ro_override_status.
  Bdpt bp;
  Bdpt_decode(&bp, 1, point);
  int legacy = Db_getval(ecio_legacy_iotype);
  if (legacy == 1 && bp.ekind < 4) return Db_getval(digi_zoz_ro_override_status, BPINDEX, point);
  if (legacy == 2 && bp.ekind < 4) return Db_getval(digi_cmt_ro_override_status, BPINDEX, point);
  return Db_getval(digi_rco_ro_override_status, BPINDEX, point);
}
// Repeats the first test of Remote_override, so it tells whether the status came from
// digi_zoz_ro_override_status. Overridden_relay needs this because the remote state is code 5 in
// that family and code 7 in the others. Keep the two tests alike.
bool First_family(int point) {
  Bdpt bp;
  Bdpt_decode(&bp, 1, point);
  return Db_getval(ecio_legacy_iotype) == 1 && bp.ekind < 4;
}
void No_cursor() { global_v_fld->N = 0; }

// An overridden relay (manual override): the remote states, else 1 on / 2 off. True when handled.
bool Overridden_relay(int point, int on) {
  // Code 6 means the same in both families, while 5 and 7 count only in their own. A 7 from the
  // first family therefore falls through to the plain 1 or 2.
  int q = Remote_override(point);
  if (First_family(point) && q == 5) {
    Set_int(3), Set_text(Get_phrase(FPH_Remote)), No_cursor();
  } else if (!First_family(point) && q == 7) {
    Set_int(3), Set_text(Get_phrase(FPH_Remote_Off)), No_cursor();
  } else if (q == 6) {
    Set_int(4), Set_text(Get_phrase(FPH_Remote_On)), No_cursor();
  } else {
    // Only the plain manual states take their wording from the field's sublist and leave N as it
    // was; the remote states use fixed phrases and clear it.
    Set_int(on ? 1 : 2);
    Fld_text_from_list(global_v_fld->sublist);
  }
  return true;
}

// ---- Point values and states ---------------------------------------------------------------------
void Get_bdpt_name() { Sel_text(global_v_fld->p, Sel(Row())); }
// Works as Get_bdpt_name does, but reads parameter 3 whatever the field's p says.
void Get_evap_name() { Sel_text(3, Sel(Row())); }

// Reads the value as a number, looks up its unit and then turns the register into one text holding
// both. A selection row is read through its own parameter and indexes, a point-list row through
// the board-point index.
void Get_analog_value() {
  int r = Row();
  const Selection_entry* s = From_point_list() ? nullptr : Sel(r);
  int point = From_point_list() ? Listed_point(r) : 0;
  int vtype = 0, unit = 0;
  if (From_point_list()) {
    Get_mmi_float(anlg_current_value, BPINDEX, point);
    unit = Db_get_units(&vtype, anlg_current_value, BPINDEX, point) & 0xFF;
  } else {
    Sel_float(anlg_current_value, s);
    if (s && s->context) unit = Db_get_units(&vtype, anlg_current_value, s->pnum, DIMLIST, local_dim) & 0xFF;
    else if (s)
      unit = Db_call_words(anlg_current_value, {s->pnum, int(s->i1), int(s->i2), int(s->i3)},
                           [&](auto... w) { return Db_get_units(&vtype, anlg_current_value, w...); }) & 0xFF;
  }
  // The number is taken out of the register before the formatted text is written there.
  double v = Mmi_number(R());
  char units[MMI_TEXT_SIZE] = "";
  if (unit) Get_unit_text(units, unit);
  // Unit 6 is shown ten times larger as a whole number: 41.5 prints as 415 and the unit. Any other
  // unit keeps one decimal, so 41.5 prints as 41.5 padded to five characters.
  if (unit == 6) Fit_format(R().text, sizeof R().text, "%ld%s", std::lround(v * 10), units);
  else Fit_format(R().text, sizeof R().text, "%5.1f%s", v, units);
  Mmi_set_kind(R(), MMI_TEXT);
}

void Get_analog_offset() {
  int p = global_v_fld->p;
  if (From_point_list()) Get_mmi_float(p, BPINDEX, Listed_point(Row()));
  else Sel_float(p, Sel(Row()));
}

void Get_analog_raw_input() {
  int p = global_v_fld->p;
  // The point is needed even when the value comes from the selection list, because the value type
  // and count are looked up by board-point index.
  int point = Row_point();
  float v = From_point_list() ? Db_getfval(p, BPINDEX, point) : Sel_fval(p, Sel(Row()));
  int type = point ? Db_getval(anlg_value_type, BPINDEX, point) : 0;
  int legacy = Db_getval(ecio_legacy_iotype);
  Mmi_set_kind(R(), MMI_TEXT);
  // Legacy types other than 0 and 2 show volts in every case; the N/A and resistance rules further
  // down don't apply to them.
  if (legacy != 0 && legacy != 2) {
    // These types, and points whose count reads 0xFFFF, hold hundredths: 523 becomes 5.23 and
    // prints as 005.23V. Other values print with one decimal, 12.3 as 0012.3V.
    bool hundredths = (type >= 34 && type <= 42) || (point && Db_getval(anlg_count, BPINDEX, point) == 0xFFFF);
    if (hundredths) std::snprintf(R().text, sizeof R().text, "%06.2fV", v / 100.0);
    else std::snprintf(R().text, sizeof R().text, "%06.1fV", v);
    return;
  }
  // Written as a negated comparison, so a NaN reading ends here together with zero and negative
  // ones.
  if ((type == 50 || type == 51 || type == 52) && !(v > 0)) {
    Set_text(Get_phrase(FPH_N_A));
    return;
  }
  bool resistance = false;
  // Listed types print with R, the rest with V. Type 52 is missing from this list, so a positive
  // reading of it ends in V although 50 and 51 end in R. Without a point the type is 0, which also
  // gives V.
  for (int t : {1, 9, 30, 31, 32, 36, 46, 47, 48, 50, 51}) resistance = resistance || t == type;
  std::snprintf(R().text, sizeof R().text, "%06.1f%s", v, resistance ? "R" : "V");
}

// Maps the zone status to 1, 2 or 3 for the states worded by the sublist, and to 4 or 5 for
// automatic off and on.
void Get_zone_auto_man() {
  int s = Db_getval(lite_zone_status, DIMLIST, cur_dim);
  Mmi_set_kind(R(), MMI_INTEGER), R().min = 0;
  switch (s) {
    case 2: Mmi_set_whole(R(), 1); break;
    case 3: Mmi_set_whole(R(), 2); break;
    case 9: Mmi_set_whole(R(), 3); break;
    // The automatic cases return at once, so the sublist lookup after the switch can't replace
    // their phrase.
    case 1: case 8: case 14: case 15: case 16: Mmi_set_whole(R(), 4), Set_text(Get_phrase(FPH_Auto_Off)); return;
    // Any status not named above, 0 included, shows as automatic on.
    default: Mmi_set_whole(R(), 5), Set_text(Get_phrase(FPH_Auto_On)); return;
  }
  Fld_text_from_list(global_v_fld->sublist);
}

void Get_pwrlk_auto_man() {
  int breaker = Row();
  // The second list argument chooses the panel family for the whole screen: 7 reads the powerlink
  // parameters with the DK_LP index, anything else the cutler ones with DK_CH.
  bool powerlink = Db_getval(list_arg2, 1) == 7;
  int ovr = powerlink ? Db_getval(lite_powerlink_ovr, cur_dim[DK_LP], breaker) : Db_getval(lite_cutler_ovr, cur_dim[DK_CH], breaker);
  int on = powerlink ? Db_getval(lite_powerlink_state, cur_dim[DK_LP], breaker) : Db_getval(lite_cutler_state, cur_dim[DK_CH], breaker);
  // Overrides 1 and 2 pass straight through as the displayed value. Otherwise the breaker state
  // decides, with 3 for on and 4 for off, the reverse of the relay functions below, where 3 is off
  // and 4 is on.
  if (ovr == 1 || ovr == 2) {
    Set_int(ovr);
    Fld_text_from_list(global_v_fld->sublist);
  } else if (on) {
    Set_int(3), Set_text(Get_phrase(FPH_Auto_On));
  } else {
    Set_int(4), Set_text(Get_phrase(FPH_Auto_Off));
  }
}

// Override status 2 goes to Overridden_relay. For the others the relay's state picks on or off,
// and the status picks the wording: 3 shutdown, 1 locked, else automatic.
void Get_digital_auto_man() {
  const Selection_entry* s = From_point_list() ? nullptr : Sel(Row());
  int point = Row_point();
  int on = point ? Db_getval(digi_current_value, BPINDEX, point) : 0;
  int st = point ? Db_getval(digi_override_status, BPINDEX, point) : 0;
  if (st == 2) Overridden_relay(point, on);
  else if (on) Set_int(4), Set_text(Get_phrase(st == 3 ? FPH_On_Shutdown : st == 1 ? FPH_On_Locked : FPH_Auto_On));
  else Set_int(3), Set_text(Get_phrase(st == 3 ? FPH_Off_Shutdown : st == 1 ? FPH_Off_Locked : FPH_Auto_Off));
  // Values 3 and 4 mean a remote state only together with status 2. For an automatic or locked
  // relay they are plain off and on, and N must stay as it is.
  if (st == 3 || (st == 2 && Mmi_whole(R()) >= 3)) No_cursor();
  // A gas valve of a unit whose auxiliary heat is gas-fired stays under the unit's control.
  if (s && s->pnum == hvht_gas_valve && s->i2 == 0) {
    int aux = Db_getval(hvht_aux_type, s->i1);
    if (aux == 2 || aux == 3) No_cursor();
  }
}

// Here the field's p is the board-point index itself, not a parameter. Locked and shutdown states
// get the automatic phrases, and shutdown still clears N.
void Get_digital_auto_man_no_bdpt() {
  int point = global_v_fld->p;
  int on = Db_getval(digi_current_value, BPINDEX, point);
  int st = Db_getval(digi_override_status, BPINDEX, point);
  if (st == 2) Overridden_relay(point, on);
  else if (on) Set_int(4), Set_text(Get_phrase(FPH_Auto_On));
  else Set_int(3), Set_text(Get_phrase(FPH_Auto_Off));
  if (st == 3) No_cursor();
}

// ---- Analog point screens ---------------------------------------------------------------------------
// The point of line k (b = 1 the point list, else selection row k).
int Line_point() { return From_point_list() ? Listed_point(Row()) : Sel_point(Sel(Row())); }
// The unit is the low byte of what Db_get_units returns; 0 stands for no unit or no point.
int Point_unit(int point) {
  int vtype = 0;
  return point ? Db_get_units(&vtype, anlg_current_value, BPINDEX, point) & 0xFF : 0;
}

void Get_analog_units() {
  int point = Line_point();
  if (From_point_list()) Get_mmi_float(anlg_current_value, BPINDEX, point);
  else Sel_float(anlg_current_value, Sel(Row()));
  // The unit text goes in after the value is loaded, so the field displays the unit and not the
  // number.
  char units[MMI_TEXT_SIZE] = "";
  int u = Point_unit(point);
  if (u) Get_unit_text(units, u);
  Set_text(units);
  Mmi_set_kind(R(), MMI_TEXT);
}

// Unlike Get_analog_value, this leaves a number in the register. A row past the end of the
// selection list has no entry and takes the second branch with point 0.
void Get_analog_val() {
  int p = global_v_fld->p;
  int point = Line_point();
  const Selection_entry* s = From_point_list() ? nullptr : Sel(Row());
  bool tenfold = false;
  int vtype = 0;
  if (s) {
    Sel_float(p, s);
    // With unit 6, a selection row is scaled when it names one of the two CO2 parameters, a
    // point-list row when its value type is 64. A stored 41.5 then becomes 415.
    tenfold = Point_unit(point) == 6 && (s->pnum == hvdm_inside_co2 || s->pnum == hvdm_outside_co2);
  } else {
    Get_mmi_float(p, BPINDEX, point);
    tenfold = (Db_get_units(&vtype, p, BPINDEX, point) & 0xFF) == 6 && Db_getval(anlg_value_type, BPINDEX, point) == 64;
  }
  if (tenfold && Mmi_is_fixed(R())) Mmi_multiply(R(), 10);
}

void Get_analog_man() {
  int point = Line_point();
  int st = point ? Db_getval(anlg_override_status, BPINDEX, point) : 0;
  // Override status 2 is shown as 1; other statuses pass through, so 1 also shows as 1 and 3 as 3.
  Mmi_set_whole(R(), st == 2 ? 1 : st);
}

void Get_anlg_step_parms() {
  // Entries of list_mmi_bp sit one above the number that selects them: with list_dim1 at 4, entry
  // 5 is read.
  int point = Db_getval(list_mmi_bp, Db_getval(list_dim1) + 1);
  Set_int(Db_getval(global_v_fld->p, BPINDEX, point));
}
void Get_anlg_AO_predef_parms() {
  const Screen_record* r = current_screen.screen;
  int group = r ? r->group : 0;
  // On screens of other groups, or with no screen, the register is left untouched.
  if (group != 1 && group != 11) return;
  Get_anlg_step_parms();
  // Only this parameter is scaled: a stored 450 becomes 45.
  if (global_v_fld->p == anlg_ao_predef_value) Mmi_divide(R(), 10);
}

// ---- Network addresses and node status -------------------------------------------------------------
// The address number of the point that element (indexes) of board-point parameter p names; 0 none.
int Address_number(int p, int i1, int i2, int i3) {
  Bdpt bp;
  return Db_get_bdpt(&bp, p, i1, i2, i3) == AOK && bp.kind != 255 ? bp.num : 0;
}
int Address_number_ctx(int p) {
  Bdpt bp;
  return Db_get_bdpt(&bp, p, DIMLIST, cur_dim) == AOK && bp.kind != 255 ? bp.num : 0;
}

void Get_light_panel_node_count() { Set_int(Db_getval(dbsy_board_count, 8) + Db_getval(dbsy_board_count, 15)); }

void Get_octl_addr_via_bdpt_list() {
  const Selection_entry* s = Sel(Row());
  Set_int(s ? Address_number(global_v_fld->p, s->i1, s->i2, s->i3) : 0);
}

void Get_octl_addr_via_list_mmi_bp() {
  int r = Row();
  if (r < 1 || r > 600) return Set_int(0);
  // A row of list type 1 shows its circuit number directly and needs no board point.
  if (Db_getval(list_type, r) == 1) return Set_int(Db_getval(list_circ, r));
  const Parm_def* d = Db_parm_def(global_v_fld->p);
  int kind = d ? d->bp_kind : 255;
  // For the two lighting-panel kinds the row's own node type replaces the kind from the field's
  // parameter, since a list can mix them.
  if (kind == 7 || kind == 14) kind = Db_getval(list_nodetype, r);
  Bdpt bp;
  // Row r has its point in entry r + 1, so row 1 reads entry 2.
  Bdpt_decode(&bp, kind, Db_getval(list_mmi_bp, r + 1));
  Set_int(bp.kind != 255 ? bp.num : 0);
}

void Get_octl_addr_via_cur_dim() { Set_int(Address_number_ctx(global_v_fld->p)); }

void Get_octl_addr_via_index() {
  // Three entries belong to each rack: rack 2 with o = 1 gives entry 4. With rack 0 the result
  // drops below 1 for o up to 3, and 0 is shown.
  int e = (cur_dim[DK_RK] - 1) * 3 + global_v_fld->o;
  Set_int(e >= 1 ? Db_getval(global_v_fld->p, e) : 0);
}

void Get_octl_addr_via_evap_list() {
  int e = current_evaporator;
  // Entry 0 is not used, so valid evaporators run from 1 to EVAP_LIST_ROWS - 1.
  if (e < 1 || e >= EVAP_LIST_ROWS) return Set_int(0);
  const Evap_list_entry& x = Evap_list[e];
  Set_int(Address_number(global_v_fld->p, x.sg, x.ct, x.evap));
}

// A circuit row (list type 1) is named by its first configured input; any other row names the
// listed point, read as a point of the field parameter's kind (the nodes of a copy list as
// generic nodes).
void Get_octl_name_via_list_mmi_bp() {
  int r = Row();
  Mmi_set_kind(R(), MMI_TEXT);
  if (r < 1 || r > 600) return Set_text("");
  int kind = 1;
  if (Db_getval(list_type, r) != 1) {
    const Parm_def* d = Db_parm_def(global_v_fld->p);
    // A parameter without a definition, or with a kind above 16, leaves the choice to the row's
    // list type.
    kind = d && d->bp_kind <= 16 ? d->bp_kind : Db_getval(list_type, r);
  }
  Format_circuit_input_name(R().text, kind, Db_getval(list_mmi_bp, r + 1), Db_getval(list_rack, r),
                            Db_getval(list_circ, r));
}

// Sets N to 1 when there is an address to go to and to 0 otherwise. The phrase is shown in both
// cases.
void Nav_by_point(int number) {
  global_v_fld->N = number != 0;
  Set_text(Get_phrase(global_v_fld->phrase));
}
void Set_octl_nav_via_bdpt_list() {
  const Selection_entry* s = Sel(Row());
  Nav_by_point(s ? Address_number(global_v_fld->p, s->i1, s->i2, s->i3) : 0);
}
void Set_octl_nav_via_cur_dim() { Nav_by_point(Address_number_ctx(global_v_fld->p)); }

void Get_nodes_available() {
  // The field's o chooses which limit is counted down. With o = 1 and 150 boards in total, 12 is
  // shown.
  switch (global_v_fld->o) {
    case 1: Set_int(162 - Db_getval(dbsy_board_count_total)); break;
    case 3: Set_int(96 - Db_getval(dbsy_board_count, 23)); break;
    default: Set_int(162 - Db_getval(ndb_no_nodes, 1)); break;
  }
}

// The selection list in the node-list line form: the indexes and the I/O type at bytes 8..11.
void Get_node_comm_status() {
  static uint8_t entries[255 * NODE_LIST_ENTRY_SIZE];
  int n = bdpt_list_len;
  // The buffer is static and keeps its contents between calls, so it is cleared before the current
  // list is copied in.
  std::memset(entries, 0, sizeof entries);
  for (int i = 0; i < n && i < 255; ++i) {
    uint8_t* e = entries + i * NODE_LIST_ENTRY_SIZE + 8;
    e[0] = bdpt_list[i].i1, e[1] = bdpt_list[i].i2, e[2] = bdpt_list[i].i3, e[3] = bdpt_list[i].status;
  }
  char line[HIST_LINE_SIZE] = "";
  // The formatter is given a 0-based row, hence Row() - 1.
  Format_node_list_line(line, entries, n, Screen_code_of(current_screen.screen) == SCN_08_0250, 0,
                        global_v_fld->w, global_v_fld->o, Row() - 1, 0);
  Copy_text(R().text, line, MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_TEXT);
}

void Get_online_status() {
  int r = Row();
  // A lighting-panel list holds breakers of both panel families: the row names its own kind.
  int kind = global_v_fld->b;
  if ((kind == 7 || kind == 14) && r >= 1 && r <= 600) kind = Db_getval(list_nodetype, r);
  Mmi_set_kind(R(), MMI_TEXT);
  // Both the kind and the row are checked before the list is read for the point, and a bad one
  // shows the error phrase.
  if (kind < 0 || kind > 16 || r < 1 || r > 600) return Set_text(Get_phrase(FPH_Error_1373));
  char out[HIST_CELL_SIZE] = "";
  Format_online_status(out, kind, Db_getval(list_mmi_bp, r + 1));
  Set_text(out);
}

// The functions above have internal linkage, so the rest of the program reaches them through this
// table of codes. The rows are not in numeric order.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(5996, Get_bdpt_name),          MMI_ROW(5997, Get_evap_name),
    MMI_ROW(5998, Get_analog_value),       MMI_ROW(6004, Get_analog_offset),
    MMI_ROW(6003, Get_analog_raw_input),   MMI_ROW(5999, Get_zone_auto_man),
    MMI_ROW(6000, Get_pwrlk_auto_man),     MMI_ROW(6001, Get_digital_auto_man),
    MMI_ROW(6002, Get_digital_auto_man_no_bdpt),
    MMI_ROW(6337, Get_analog_units),       MMI_ROW(6338, Get_analog_val),
    MMI_ROW(6339, Get_analog_man),         MMI_ROW(6344, Get_anlg_step_parms),
    MMI_ROW(6345, Get_anlg_AO_predef_parms),
    MMI_ROW(6272, Get_light_panel_node_count),
    MMI_ROW(6005, Get_octl_addr_via_bdpt_list),
    MMI_ROW(6006, Get_octl_addr_via_list_mmi_bp),
    MMI_ROW(6007, Get_octl_addr_via_cur_dim),
    MMI_ROW(6008, Get_octl_addr_via_index),
    MMI_ROW(6009, Get_octl_addr_via_evap_list),
    MMI_ROW(6010, Get_octl_name_via_list_mmi_bp),
    MMI_ROW(6011, Set_octl_nav_via_bdpt_list),
    MMI_ROW(6012, Set_octl_nav_via_cur_dim),
    MMI_ROW(6013, Get_nodes_available),    MMI_ROW(6014, Get_node_comm_status),
    MMI_ROW(6015, Get_online_status),
};

}  // namespace

// The length is computed from the array, so a row added above is counted without another change.
const Mmi_code_rows Gef_point_rows = {rows, sizeof rows / sizeof rows[0]};
