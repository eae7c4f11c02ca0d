// Get functions of the circuit and case screens: the device under the cursor of a rack overview
// (name and status), the one-line summary of a circuit for every kind of controller that runs it,
// the case-controller output, sensor and label fields, the evaporator list rows and names, the
// control, termination and fan sensors, and the shared routines naming a case, its address and
// the device-list choice of its controller.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-VALREG.h"
#include "alarms/ALARMS.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

namespace {
using mmi_valreg::R;
using mmi_valreg::Text;
using mmi_field::V;
Variable_field* Cur_field() { return global_v_fld; }
using mmi_field::Screen_code;
const char* Phrase(unsigned n) { return Get_phrase(n); }
// The name of the point a board-point parameter names (at the context, or at explicit indexes).
void Point_name(char* out, int name_pnum, int bp_pnum, const int32_t* dims = cur_dim) {
  // The buffer is emptied before the read, so a name the read does not write comes back as an
  // empty string and not as whatever the buffer held.
  out[0] = '\0';
  Db_gets(out, name_pnum, bp_pnum, DIMLIST, dims);
}
// Callers pass three indexes whatever the point needs and fill the spare ones with 0 or 1, as
// Subcooler_name does with 0 for the third.
void Point_name_at(char* out, int name_pnum, int bp_pnum, int i1, int i2, int i3) {
  out[0] = '\0';
  Db_call_words(name_pnum, {bp_pnum, i1, i2, i3}, [&](auto... w) { return Db_gets(out, name_pnum, w...); });
}

// The networked controller a board-point parameter names (0 none).
int Node_at_indexes(int bp_pnum, int i1, int i2, int i3) {
  // A failed lookup and a point without a controller both give 0, so callers test a single value
  // before they read any controller data.
  Bdpt bp;
  return Db_get_bdpt(&bp, bp_pnum, i1, i2, i3) == AOK ? bp.bpidx : 0;
}
// The controller a board-point parameter names is on line.
bool Node_online(int bp_pnum, int i1, int i2, int i3) {
  // The status table is read only once the lookup has succeeded and named a controller, because bp
  // is not filled in before that. Its first index is the board kind plus 1, so kind 16 is row 17.
  Bdpt bp;
  return Db_get_bdpt(&bp, bp_pnum, i1, i2, i3) == AOK && bp.bpidx && Db_getval(dbsy_node_status, bp.kind + 1, bp.addr) != 0;
}
// Node 0 leaves an empty name. Get_case_name_text relies on this to fall back to its own wording.
void Node_name(char* out, int node) {
  out[0] = '\0';
  if (node) Db_gets(out, octl_name, BPINDEX, node);
}
// Used when several sections share a circuit: the last character, which belongs to one section,
// comes off so the name stands for the whole circuit. "MEAT1A" becomes "MEAT1", and an empty
// string stays empty.
void Drop_last_char(char* s) {
  size_t n = std::strlen(s);
  if (n) s[n - 1] = '\0';
}
// The last character that is not a blank becomes a blank.
void Blank_last_char(char* s) {
  // The scan runs from the end past trailing blanks, and the length of the string does not change:
  // "SUB1A  " becomes "SUB1   ". An empty or all-blank string is left as it is.
  for (size_t n = std::strlen(s); n > 0; --n)
    if (s[n - 1] != ' ') {
      s[n - 1] = ' ';
      return;
    }
}
// For temperatures read from the database. Results of Device_value are already in display units
// and must not pass through here a second time.
double Temp_out(double deg_f) { return Unit_cnvrt_out_f(deg_f, DT_F2DEGF); }
char* Temp_unit(char* out) { return Get_unit_text(out, 3); }
// The device slot (0-based) of a controller with an installed description, else -1.
int Slot_of_node(int node) {
  // The stored index counts from 1 and the answer from 0: a stored 5 gives slot 4, provided
  // dev_slots[4] is installed. No controller, no description and an index out of range all give
  // -1.
  if (node < 1) return -1;
  int s = Db_getval(octl_generic_file_idx, BPINDEX, node);
  return s >= 1 && s <= DEV_SLOTS && dev_slots[s - 1].installed ? s - 1 : -1;
}
// A device parameter (1-based) of a controller in display units.
double Device_value(int node, int slot, int parm) {
  // A parameter number of 0 means the description names no such item, so the value is 0 and the
  // device library is not called.
  if (parm < 1) return 0;
  // The device library leaves its answer in the value register, where the caller may already be
  // building its own result. The register is therefore saved, read and put back.
  Mmi_value_reg keep = R();
  Get_device_param_value_text(uint8_t(node), slot, parm - 1);
  double v = Mmi_number(R());
  R() = keep;
  return v;
}
}  // namespace

// ---- Case names and addresses -------------------------------------------------------------------
// The name of a circuit as the circuit list and the circuit's own screens name it: "fixture name
// rack id group letter circuit". The evaporator overview names a line without a named input by the
// controller that runs the circuit, else as "Device Pg-cc" (its suction group and circuit): there
// the lines stand for the devices in the store. The configuration of networked case controllers'
// evaporators names the case's own input.
void Get_case_name_text(int sg, int ct) {
  // The answer goes into the value register's text and replaces what was there. Callers that are
  // composing a line copy it out before they use the register again.
  char* out = R().text;
  out[0] = '\0';
  Mmi_set_kind(R(), MMI_TEXT);
  unsigned screen = Screen_code();
  if (screen == SCN_01_0222) {  // evaporators of networked case controllers: the input's own name
    // A context without a case (0) stands for the first one.
    int ca = cur_dim[DK_CA] ? cur_dim[DK_CA] : 1;
    if (Db_checkbp(rfct_case_temp, sg, ct, ca)) return Point_name_at(out, anlg_name, rfct_case_temp, sg, ct, ca);
    // Without a case sensor, the first digital input that is assigned gives the name, in the order
    // defrost, clean, monitoring. If none is assigned the text stays empty.
    for (int p : {rfct_mon_defr_oi, rfct_clean_oi, rfct_mon_digi_oi})
      if (Db_checkbp(p, sg, ct)) return Point_name_at(out, digi_name, p, sg, ct, 1);
    return;
  }
  if (screen == SCN_01_0280) {
    // Only section 1 is looked up, so a circuit with several controllers is named after its first.
    Node_name(out, Node_at_indexes(rfgn_addr, sg, ct, 1));
    // Group 3, circuit 7 ends in "P3-07"; the circuit is padded to two digits, the group is not.
    if (!out[0]) Fit_format(out, MMI_TEXT_SIZE, "%s P%d-%02d", Phrase(FPH_Device), sg, ct);
    return;
  }
  char fixture[DB_REQ_TEXT] = "";
  int type = Db_getval(rfct_type, sg, ct);
  if (type == 1) {
    Copy_text(fixture, Phrase(FPH_Subcooler), sizeof fixture - 1);
  } else {
    int item = Db_getval(rfct_fixture_name_num, sg, ct);
    // The fixture list has one item, recognised by its phrase number, that stands for a name typed
    // in by the user. Only that item reads rfct_edited_name; the others show the list's own
    // phrase.
    if (Get_list_phrase_id(LIS_CASE_FIXTURE_NAME, item) == 3748) Db_gets(fixture, rfct_edited_name, sg, ct);
    else Copy_text(fixture, Get_list_phrase(LIS_CASE_FIXTURE_NAME, item), sizeof fixture - 1);
  }
  char rack[DB_REQ_TEXT] = "";
  // The rack comes from the context and not from sg, so DK_RK must already be the rack of that
  // group. The evaporator grid sets it for each row before it asks for a name.
  Db_gets(rack, refr_racks_id, cur_dim[DK_RK]);
  // A subcooler shows its own index within the group in place of the circuit number.
  int number = type == 1 ? Db_getval(rfct_subc_index, sg, ct) : ct;
  // With fixture "Dairy", rack "A", group letter "B" and circuit 4 the text is "Dairy AB4".
  Fit_format(out, MMI_TEXT_SIZE, "%s %s%s%d", fixture, rack, Get_list_phrase(LIS_SUCTION_ID, Db_getval(rfsg_sctn_grps_id, sg)),
             number);
}
// The address text of the point that controls a circuit's section (" " without one).
char* Get_circuit_addr_text(char* out, int sg, int ct, int section) {
  // Most types look up their point by group, circuit and section. A type without a case below
  // leaves pnum at 0, which gives the blank answer.
  int pnum = 0, i1 = sg, i2 = ct, i3 = section;
  switch (Db_getval(rfct_type, sg, ct)) {
    case 0:
      // A monitored circuit without sensors has no point to name, so it also gets the blank.
      if (Db_getval(rfct_num_of_sensors_per_circ, sg, ct)) pnum = rfct_case_temp;
      break;
    case 1:
      // Subcooler points are stored by group and subcooler, so the circuit is replaced by its
      // subcooler index and the section is dropped.
      pnum = rfsc_temp, i2 = Db_getval(rfct_subc_index, sg, ct), i3 = 0;
      break;
    case 2: pnum = rf16_addr; break;
    case 3: pnum = rftq_addr; break;
    case 5: pnum = rfdc_addr; break;
    case 6: pnum = rfgn_addr; break;
    default: break;
  }
  Bdpt bp;
  // The test of pnum comes first so that no lookup is made for parameter 0. A lookup that succeeds
  // but names no point also ends in the blank.
  if (pnum && Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_get_bdpt(&bp, pnum, w...); }) == AOK && bp.bpidx) {
    Bdpt_addr_text(&bp);
    // The limit of 15 characters matches the 16-byte address buffer in Get_evaporator_data; a
    // caller needs at least that much room.
    Copy_text(out, bp.text, 15);
  } else {
    Copy_text(out, " ", 2);
  }
  return out;
}
// The device-list choice of the controller that serves an object: kind 1 an HVAC unit, 2 a pack,
// 3 the case controller of circuit `index`, 4 a meter, 5 drive `index`, other kinds case `index`
// of the context's circuit. Answers the position (0 none).
int Find_generic_device_in_list(char* out, int kind, int index) {
  int sg = cur_dim[DK_SG];
  Bdpt bp{};
  int ok = AOK + 1;
  switch (kind) {
    case 1: ok = Db_get_bdpt(&bp, hvgn_addr, cur_dim[DK_AH]); break;
    case 4: ok = Db_get_bdpt(&bp, emgn_addr, cur_dim[DK_EM]); break;
    case 2: ok = Db_get_bdpt(&bp, rfgn_pack, sg); break;
    case 5: ok = Db_get_bdpt(&bp, rfgn_drive, sg, index); break;
    case 3:
      // A type 0 circuit has no case controller to look up, so the answer is the fixed entry
      // "Monitoring" at position 1, right after "None".
      if (Db_getval(rfct_type, sg, index) == 0) {
        Copy_text(out, Phrase(FPH_Monitoring), MMI_TEXT_SIZE - 1);
        return 1;
      }
      ok = Db_get_bdpt(&bp, rfgn_addr, sg, index, 1);
      break;
    default: ok = Db_get_bdpt(&bp, rfgn_addr, sg, cur_dim[DK_CT], index); break;
  }
  int node = ok == AOK ? bp.bpidx : 0;
  int slot = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  // No controller and a controller without a description are treated alike: the text is "None" and
  // the position 0.
  if (slot == 0) {
    Copy_text(out, Phrase(FPH_None), MMI_TEXT_SIZE - 1);
    return 0;
  }
  // The choice list as the device-choice popup shows it: "None", then "Monitoring" for a list of
  // type 1, then the candidates (element k holds the 0-based device-list entry of candidate k).
  int extra = Db_getval(octl_generic_list_type, BPINDEX, 1) ? 2 : 1, count = Db_getval(octl_generic_list_num, BPINDEX, 1);
  char id[DB_REQ_TEXT] = "", file[DB_REQ_TEXT] = "", t[DB_REQ_TEXT] = "";
  Db_gets(id, octl_generic_device_id, slot);
  Db_gets(file, octl_generic_filename, slot);
  for (int i = 0; i < count; ++i) {
    // The list element counts device-list entries from 0 while the database indexes them from 1,
    // hence the added 1.
    int entry = Db_getval(octl_generic_list_idx, BPINDEX, i + 1) + 1;
    char eid[DB_REQ_TEXT] = "", efile[DB_REQ_TEXT] = "";
    Db_gets(eid, octl_generic_devlist_id, entry);
    Db_gets(efile, octl_generic_devlist_filename, entry);
    // Id and file name must both match, so two descriptions that share only one of them are kept
    // apart.
    if (std::strcmp(eid, id) == 0 && std::strcmp(efile, file) == 0) {
      Db_gets(t, octl_generic_devlist_name, entry);
      Copy_text(out, t, MMI_TEXT_SIZE - 1);
      // Candidate i sits behind the fixed entries. With "None" and "Monitoring" in front (extra
      // 2), candidate 0 is at position 2; with "None" alone it is at position 1.
      return i + extra;
    }
  }
  // The description in use is not among the candidates. Its own name is shown at the position just
  // past the last one: with 5 candidates and extra 1 the last is at 5 and this one at 6.
  Db_gets(t, octl_generic_device_name, slot);
  Copy_text(out, t, MMI_TEXT_SIZE - 1);
  return count + extra;
}

// ---- The evaporator list of the whole store ----------------------------------------------------
namespace {
constexpr int EVAP_ROWS = 418;
// Parallel arrays: index i in each of them describes the same row, and rows 0 to count - 1 are
// filled. Rows of one circuit are adjacent and share the ordinal in cnt.
struct Evap_rows {
  uint8_t sg[EVAP_ROWS], ct[EVAP_ROWS], ca[EVAP_ROWS], mult[EVAP_ROWS];
  int32_t cnt[EVAP_ROWS];
  int count;
};
Evap_rows evap_rows;
// Rows of a circuit by its control type (flag: the multi-section answer of the device library).
int Circuit_rows(int sg, int ct, uint8_t* flag) {
  switch (Db_getval(rfct_type, sg, ct)) {
    case 0: {
      int n = Db_getval(rfct_num_of_sensors_per_circ, sg, ct);
      // With sensors there is one row for each; without, a single row stands for the circuit as
      // soon as one of its digital inputs is assigned.
      if (n) return n;
      for (int p : {rfct_mon_defr_oi, rfct_clean_oi, rfct_mon_digi_oi})
        if (Db_checkbp(p, sg, ct)) return 1;
      return 0;
    }
    case 1: return 1;
    case 2: return Db_getval(rf16_num_of_vqc161s_in_circ, sg, ct);
    // These types add no rows, though Walk_circuits still counts their circuits in the ordinal.
    case 3:
    case 4: return 0;
    case 5: return Db_getval(rfdc_num_of_dc_in_circ, sg, ct);
    case 6: {
      int from = 0;
      // The device library counts groups and circuits from 0, the database from 1.
      int n = Get_num_evap_sections(sg - 1, ct - 1, &from);
      *flag = uint8_t(from);
      return n;
    }
    default: return 1;
  }
}
void Append_rows(int sg, int ct, int ordinal, int n, uint8_t flag) {
  // Sections are numbered from 1, so n = 3 gives rows with ca 1, 2 and 3. A full table ends the
  // loop without a message, and a count of 0 adds nothing.
  for (int r = 1; r <= n && evap_rows.count < EVAP_ROWS; ++r) {
    int i = evap_rows.count++;
    evap_rows.sg[i] = uint8_t(sg), evap_rows.ct[i] = uint8_t(ct), evap_rows.ca[i] = uint8_t(r);
    evap_rows.cnt[i] = ordinal, evap_rows.mult[i] = flag;
  }
}
// Walks the circuits in configuration order: fn(group, circuit, ordinal) answers true to stop.
template <class Fn>
void Walk_circuits(Fn fn) {
  // Rack numbers may have gaps, so seen counts the racks that exist and the loop can stop as soon
  // as the configured number has been met.
  int racks = Db_getval(refr_num_of_racks), seen = 0, ordinal = 0;
  for (int rk = 1; rk <= 12 && seen < racks; ++rk) {
    if (!Db_getval(refr_rack_exists, rk)) continue;
    ++seen;
    for (int k = 1, n = Db_getval(refr_num_of_sctn_grps_per_rack, rk); k <= n; ++k) {
      int sg = Db_getval(refr_sctn_grp_index, rk, k);
      if (sg < 1) continue;
      // The ordinal goes up for each circuit visited, whether or not it yields rows. If the first
      // group has 3 circuits, the first circuit of the next group is number 4. A true answer from
      // fn leaves all three loops at once.
      for (int ct = 1, m = Db_getval(rfct_num_of_circuits, sg); ct <= m; ++ct)
        if (fn(sg, ct, ++ordinal)) return;
    }
  }
}
// The key orders the list by address. The tag tells what id is: 0 a controller, 1000 a case
// sensor, 2000, 3000 and 4000 a clean, defrost and monitoring input.
struct Evap_candidate {
  uint32_t key;
  int id, tag;
};
// A point-list entry's key from its decoded board point: point, module, board.
uint32_t Point_key(const Bdpt& bp) { return uint32_t(bp.point) * 1000000u + uint32_t(bp.module) * 1000u + bp.addr; }
// Collects the candidates without sorting them; Build_evap_list picks the smallest key on each
// pass. Controllers come first, then case sensors, then digital inputs, which also decides between
// equal keys. Each loop checks room before it stores.
int Sorted_candidates(Evap_candidate* out, int room) {
  int n = 0;
  for (int node = 1; node <= 162 && n < room; ++node) {
    int slot = Db_getval(octl_generic_file_idx, BPINDEX, node), addr = Db_getval(dbsy_octl_gn_bdpt_num, BPINDEX, node);
    // Left out are nodes without a description, nodes whose address reads 65500, and devices whose
    // first category word does not have bit 0 set.
    if (!slot || addr == 65500 || !(Db_getval(octl_generic_category, slot, 1) & 1)) continue;
    out[n++] = {uint32_t(addr), node, 0};
    if (Db_getval(octl_generic_category, slot, 2) & 1) {
      // For a multi-section device the description names the parameter that holds its number of
      // sections. The name counts from 1, with 0 meaning none, while Gn_value takes node and
      // parameter from 0.
      int k = slot >= 1 && slot <= DEV_SLOTS ? int(dev_slots[slot - 1].sp.shared[4]) : 0;
      int m = k >= 1 ? Gn_value(node - 1, k - 1) : 1;
      // A count of 0 or above 4 is taken as one section.
      if (m == 0 || m > 4) m = 1;
      // One entry is already stored, so the loop starts at 1: three sections add two more copies
      // with the same key. Build_evap_list retires all copies of a node together.
      for (int c = 1; c < m && n < room; ++c) out[n++] = {uint32_t(addr), node, 0};
    }
  }
  // One case input per circuit: the first case sensor, else the first digital monitoring input.
  bool taken[13][100] = {};
  for (int i = 1; i <= Dim_kind[DK_ANLG].size && n < room; ++i) {
    if (Db_getval(boot_anlg_pnum, BPINDEX, i) != rfct_case_temp) continue;
    int sg = Db_getval(boot_anlg_dim1, BPINDEX, i), ct = Db_getval(boot_anlg_dim2, BPINDEX, i),
        ca = Db_getval(boot_anlg_dim3, BPINDEX, i);
    Bdpt bp;
    // The range tests come before the use of taken, which has room only for groups 1 to 12 and
    // circuits 1 to 99. A circuit is marked only after its lookup succeeds, so a sensor that fails
    // leaves the place to a later input.
    if (sg < 1 || sg > 12 || ct < 1 || ct > 99 || taken[sg][ct] || Db_get_bdpt(&bp, rfct_case_temp, sg, ct, ca) != AOK)
      continue;
    taken[sg][ct] = true;
    out[n++] = {Point_key(bp), i, 1000};
  }
  // Runs after the sensor pass, so a circuit that already has a case sensor is skipped here.
  for (int i = 1; i <= Dim_kind[DK_DIGI].size && n < room; ++i) {
    int p = Db_getval(boot_digi_pnum, BPINDEX, i);
    // The thousands of the tag are the position in the inputs table of Build_evap_list plus 2, so
    // the two must be kept in the same order.
    int tag = p == rfct_clean_oi ? 2000 : p == rfct_mon_defr_oi ? 3000 : p == rfct_mon_digi_oi ? 4000 : 0;
    if (!tag) continue;
    int sg = Db_getval(boot_digi_dim1, BPINDEX, i), ct = Db_getval(boot_digi_dim2, BPINDEX, i);
    Bdpt bp;
    if (sg < 1 || sg > 12 || ct < 1 || ct > 99 || taken[sg][ct] || Db_get_bdpt(&bp, p, sg, ct) != AOK) continue;
    taken[sg][ct] = true;
    out[n++] = {Point_key(bp), i, tag};
  }
  return n;
}
}  // namespace

// Rebuilds the evaporator list: circuits in configuration order (sort 0), or by the address of
// their controller or case input.
void Build_evap_list(int sort) {
  evap_rows = Evap_rows{};  // rows past the new count read as empty
  uint8_t flag = 0;
  if (!sort) {
    Walk_circuits([&flag](int sg, int ct, int ordinal) {
      int n = Circuit_rows(sg, ct, &flag);
      Append_rows(sg, ct, ordinal, n, flag);
      // False for each circuit keeps the walk going to the end of the configuration.
      return false;
    });
    return;
  }
  // Room for 418 + 162 = 580 entries, kept static so that they do not sit on the stack. Old
  // entries may remain from an earlier call, but only the first n, just written, are read.
  static Evap_candidate cand[EVAP_ROWS + 162];
  int n = Sorted_candidates(cand, EVAP_ROWS + 162);
  // A selection sort done on the fly: each pass takes the smallest key left, overwrites it with
  // 1000000000 to mark it used, and adds the rows of the circuit it belongs to. Among equal keys
  // the lowest index wins. The loop ends when no unused key is left.
  for (;;) {
    int best = -1;
    for (int i = 0; i < n; ++i)
      if (cand[i].key != 1000000000u && (best < 0 || cand[i].key < cand[best].key)) best = i;
    if (best < 0) return;
    cand[best].key = 1000000000u;
    // Id and tag are added here and the tag is taken off again in the comparisons. Defrost input
    // 37 has tag 3000 and value 3037; 3037 - 3000 is 37 again, and 3000 / 1000 - 2 picks entry 1
    // of the inputs table.
    const int value = cand[best].id + cand[best].tag, tag = cand[best].tag;
    Walk_circuits([&](int sg, int ct, int ordinal) {
      int type = Db_getval(rfct_type, sg, ct);
      if (type == 0 && tag == 1000 && Db_getval(rfct_case_temp, sg, ct, 1) == value - 1000) {
        int rows = Db_getval(rfct_num_of_sensors_per_circ, sg, ct);
        // The sensor stands for its whole circuit, so a row is added for each sensor of the
        // circuit, flagged as a group when there is more than one.
        Append_rows(sg, ct, ordinal, rows, rows > 1);
        return true;
      }
      if (type == 0 && tag >= 2000) {
        static constexpr int inputs[3] = {rfct_clean_oi, rfct_mon_defr_oi, rfct_mon_digi_oi};
        if (Db_getval(inputs[tag / 1000 - 2], sg, ct) == value - tag) {
          Append_rows(sg, ct, ordinal, 1, 0);
          return true;
        }
      }
      // Only the controller of section 1 is compared, so a circuit takes its place from its first
      // controller. The controllers of its further sections match nothing here and add no second
      // set of rows.
      if (type == 6 && tag == 0 && Db_getval(rfgn_addr, sg, ct, 1) == value) {
        uint8_t f = 0;
        int rows = Circuit_rows(sg, ct, &f);
        Append_rows(sg, ct, ordinal, rows, f);
        // Without this, each copy stored for a multi-section device would come up in a later pass
        // and append the same circuit again.
        for (int i = 0; i < n; ++i)  // the node's further copies go with it
          if (cand[i].tag == 0 && cand[i].id == value) cand[i].key = 1000000000u;
        return true;
      }
      return false;
    });
  }
}
// Row n (0..417) of the evaporator list into the outputs given; nothing for any other n.
void Get_evap_list_entry(int n, int* sg, int* ct, int* ca, int* ordinal, int* flag) {
  // A row in range but past the rows built gives zeros, because the table is cleared before each
  // rebuild. The evaporator grid takes such a row as the end of the list.
  if (n < 0 || n >= EVAP_ROWS) return;
  if (sg) *sg = evap_rows.sg[n];
  if (ct) *ct = evap_rows.ct[n];
  if (ca) *ca = evap_rows.ca[n];
  if (ordinal) *ordinal = evap_rows.cnt[n];
  if (flag) *flag = evap_rows.mult[n];
}
namespace {
// The n-th (0-based) networked controller of the drives (kind 1) or packs (kind 2) with a
// description: in suction-group order (sort 0) or by address.
int Find_node_list_entry(int n, int* sg_out, int* drive_out, int sort, bool drives) {
  // Unsorted, the groups are walked in number order, with up to three drives or one pack in each.
  // The outputs are written only when entry n is found, and the answer is then 1, else 0.
  if (!sort) {
    int k = 0;
    for (int sg = 1; sg <= 12; ++sg)
      for (int d = 1; d <= (drives ? 3 : 1); ++d) {
        int node = drives ? Db_getval(rfgn_drive, sg, d) : Db_getval(rfgn_pack, sg);
        if (!node || !Db_getval(octl_generic_file_idx, BPINDEX, node)) continue;
        // k counts only controllers that have a description, so n is a position among those and
        // not a drive or group number.
        if (k++ == n) {
          if (sg_out) *sg_out = sg;
          if (drive_out) *drive_out = d;
          return 1;
        }
      }
    return 0;
  }
  int nodes[162], addr[162], count = 0;
  for (int node = 1; node <= 162; ++node) {
    int slot = Db_getval(octl_generic_file_idx, BPINDEX, node), a = Db_getval(dbsy_octl_gn_bdpt_num, BPINDEX, node);
    // For packs the category must also have bit 1 set. Drives are not filtered by category; the
    // test below, that a group names them, is enough.
    if (!slot || a == 65500 || (!drives && !(Db_getval(octl_generic_category, slot, 1) & 2))) continue;
    bool used = false;
    for (int sg = 1; sg <= 12 && !used; ++sg)
      for (int d = 1; d <= (drives ? 3 : 1) && !used; ++d)
        used = (drives ? Db_getval(rfgn_drive, sg, d) : Db_getval(rfgn_pack, sg)) == node;
    // Only nodes that some suction group refers to enter the list; one that is on the network but
    // not configured for a group is passed over.
    if (used) nodes[count] = node, addr[count++] = a;
  }
  if (n < 0 || n >= count) return 0;
  for (int i = 0; i < count; ++i)  // by address, the first among equals first
    for (int j = i + 1; j < count; ++j)
      if (addr[j] < addr[i]) std::swap(addr[i], addr[j]), std::swap(nodes[i], nodes[j]);
  int node = nodes[n], found = 0;
  // The walk serves to visit the groups in rack order, so the circuit arguments are ignored. It
  // stops at the first group that names the node, which gives the group and drive to report.
  Walk_circuits([&](int sg, int, int) {
    if (found) return true;
    int ds = drives ? Db_getval(rfct_num_of_drives, sg) : 1;
    for (int d = 1; d <= ds; ++d)
      if ((drives ? Db_getval(rfgn_drive, sg, d) : Db_getval(rfgn_pack, sg)) == node) {
        if (sg_out) *sg_out = sg;
        if (drive_out) *drive_out = d;
        found = 1;
        return true;
      }
    return false;
  });
  return found;
}
}  // namespace
int Find_drive_list_entry(int n, int* sg, int* drive, int sort) { return Find_node_list_entry(n, sg, drive, sort, true); }
int Find_pack_list_entry(int n, int* sg, int sort) { return Find_node_list_entry(n, sg, nullptr, sort, false); }

namespace {
// ---- Circuit summary ----------------------------------------------------------------------------
// Mode 1: the circuit's name and temperature in 40 columns; mode 2: its control status.
void Circuit_summary_text(int mode) {
  int g = cur_dim[DK_SG], t = cur_dim[DK_CT];
  // The status starts as "*" and the temperature as 0, so a type without a case below, or a
  // controller that is not on line, still gives a complete answer.
  char name[DB_REQ_TEXT] = "", status[MMI_TEXT_SIZE] = "*";
  double temp = 0;
  bool has_temp = true;
  Mmi_set_kind(R(), MMI_TEXT);
  switch (V(rfct_type)) {
    case 0: {
      int n = Db_getval(rfct_num_of_sensors_per_circ, g, t);
      if (n == 0) {
        Get_case_name_text(g, t);
        Copy_text(name, R().text, sizeof name - 1);
        has_temp = false;
      } else {
        Point_name(name, anlg_name, rfct_case_temp);
        float v = 0;
        // Several sensors share one control value, which is shown in place of a single reading.
        // The last character of the name is dropped so that it no longer points to one case.
        if (n > 1) {
          v = Db_getfval(rfct_temp_cntl_value, DIMLIST, cur_dim);
          Drop_last_char(name);
        } else {
          Db_cgetf(&v, anlg_current_value, rfct_case_temp, DIMLIST, cur_dim);
        }
        temp = v;
      }
      Copy_text(status, Get_list_phrase(LIS_CIRCUIT_CONTROL_STATES, V(rfct_algo_status)), MMI_TEXT_SIZE - 1);
      break;
    }
    case 1: {
      int c = V(rfct_subc_index);
      Point_name_at(name, digi_name, rfsc_outp, g, c, 0);
      Blank_last_char(name);
      float v = 0;
      Db_cgetf(&v, anlg_current_value, rfsc_temp, g, c);
      temp = v;
      // A subcooler has no control state here, so a blank replaces the "*".
      Copy_text(status, " ", 2);
      break;
    }
    case 2: {
      // With no case in the context the first section is read.
      int node = Node_at_indexes(rf16_addr, g, t, cur_dim[DK_CA] ? cur_dim[DK_CA] : 1);
      Node_name(name, node);
      if (V(rf16_num_of_vqc161s_in_circ) > 1) Drop_last_char(name);
      temp = node ? Db_getfval(octl_case_temp, BPINDEX, node) : 0;
      Copy_text(status, Get_list_phrase(V(rf16_type) == 2 ? LIS_REGULATOR_STATES_2 : LIS_REGULATOR_STATES, node ? Db_getval(octl_regulator_status, BPINDEX, node) : 0),
                MMI_TEXT_SIZE - 1);
      break;
    }
    case 3: return Text("err");
    case 5: {
      int node = Node_at_indexes(rfdc_addr, g, t, cur_dim[DK_CA] ? cur_dim[DK_CA] : 1);
      Node_name(name, node);
      if (V(rfdc_num_of_dc_in_circ) > 1) Drop_last_char(name);
      if (node && Node_online(rfdc_addr, g, t, cur_dim[DK_CA] ? cur_dim[DK_CA] : 1)) {
        uint8_t rec[32] = {};
        Db_geta(rec, octl_dc_system_temps, BPINDEX, node);
        // The reading is a signed 16-bit number in tenths, low byte first: bytes 0x68 0x01 make
        // 360, which is 36.0. The value 0x7FFF stands for no reading and leaves the temperature at
        // 0.
        int16_t first = int16_t(rec[0] | rec[1] << 8);
        if (first != 0x7FFF) temp = first / 10.0;
        // The status text comes from another get function, which is run only if one is registered.
        // That function answers in the value register, so the register is saved around the call.
        if (Mmi_code_function(GEF_Get_DCU_stat_str)) {
          Mmi_value_reg keep = R();
          Run_get_code(GEF_Get_DCU_stat_str);
          Copy_text(status, R().text, MMI_TEXT_SIZE - 1);
          R() = keep;
        }
      }
      break;
    }
    case 6: {
      int node = Node_at_indexes(rfgn_addr, g, t, cur_dim[DK_CA] ? cur_dim[DK_CA] : 1);
      Node_name(name, node);
      if (V(rfgn_num_of_gn_in_circ) > 1) Drop_last_char(name);
      // Sections 1 to 4 become indexes 0 to 3; any other context value falls back to the first
      // section.
      int slot = Slot_of_node(node), section = cur_dim[DK_CA] >= 1 && cur_dim[DK_CA] <= 4 ? cur_dim[DK_CA] - 1 : 0;
      if (slot >= 0 && Node_online(rfgn_addr, g, t, cur_dim[DK_CA] ? cur_dim[DK_CA] : 1)) {
        const Dev_special& sp = dev_slots[slot].sp;
        // Device values arrive in display units, so this branch prints the temperature without
        // Temp_out.
        temp = Device_value(node, slot, sp.case_temp[section]);
        if (sp.case_status[section]) {
          Get_device_group_text(status, node, sp.case_status[section] - 1);
          // The status is cut to its first three characters.
          status[3] = '\0';
        }
        char line[41];
        std::memset(line, ' ', 40);
        line[40] = '\0';
        size_t n = std::strlen(name);
        std::memcpy(line, name, n > 40 ? 40 : n);
        if (mode == 2) return Text(status);
        line[16] = ':', line[17] = ' ';
        char unit[MMI_TEXT_SIZE], v[24];
        std::snprintf(v, sizeof v, "%0.1f%s", temp, Temp_unit(unit));
        std::memcpy(line + 18, v, std::strlen(v) > 22 ? 22 : std::strlen(v));
        return Text(line);
      }
      break;
    }
    default: break;
  }
  if (mode == 2) return Text(status);
  // The line is 40 blanks with fixed columns: the name from 0, ": " at 16 and 17, the value from
  // 18. The value may take 22 characters (18 + 22 = 40). When a temperature is shown, a name
  // longer than 16 is overwritten from column 16 on.
  char line[41];
  std::memset(line, ' ', 40);
  line[40] = '\0';
  size_t n = std::strlen(name);
  std::memcpy(line, name, n > 40 ? 40 : n);
  if (has_temp) {
    line[16] = ':', line[17] = ' ';
    char unit[MMI_TEXT_SIZE], v[24];
    // A type 6 circuit gets here only without a reading, with the temperature at 0. Skipping the
    // conversion shows 0.0, where Temp_out on a Celsius display would turn it into -17.8.
    std::snprintf(v, sizeof v, "%0.1f%s", V(rfct_type) == 6 ? temp : Temp_out(temp), Temp_unit(unit));
    std::memcpy(line + 18, v, std::strlen(v) > 22 ? 22 : std::strlen(v));
  }
  Text(line);
}

// ---- The device under the cursor of a rack overview ----------------------------------------------
uint16_t Cursor_icon() { return current_location < MAX_VAR_FIELDS ? screen_v_flds[current_location].phrase : 0; }
bool Is_fan_icon(uint16_t i) {
  // The range test depends on the order of the icon constants: the paired fan icons must stay
  // together between these two.
  return i == ICO_CONDENSER_FAN || (i >= ICO_PAIRED_COND_FAN && i <= ICO_PAIRED_COND_FANV_R);
}
// Shared by Get_device_name and Get_device_status so that both refer to the same output. On screen
// SCN_01_0804 pump 0 of the context is the spray output and the others are pump outputs.
int Pump_output() {
  if (Screen_code() == SCN_01_0804) return cur_dim[DK_PP] == 0 ? rfcd_wcc_tower_spray : rfcd_wcc_pump_ctrl;
  return rfcd_evap_pump_outp;
}
// The icon under the cursor decides which parameter (p) and board point (b) the field refers to;
// Get_mmi_fld then reads the field as if it had been set up that way. A circuit needs a composed
// line and a wider field, so it returns early.
void Get_device_name() {
  Variable_field* f = Cur_field();
  f->w = 15;
  uint16_t icon = Cursor_icon();
  bool wcc = Screen_code() == SCN_01_0804;
  if (icon == ICO_CIRCUIT) {
    f->w = 40;
    return Circuit_summary_text(1);
  }
  // Most devices are digital outputs. The branches for analog inputs and networked controllers
  // replace this parameter.
  f->p = digi_name;
  if (icon == ICO_PUMP) f->b = uint16_t(Pump_output());
  else if (icon == ICO_LOUVERS) f->b = rfcd_evap_louver;
  else if (Is_fan_icon(icon) && wcc) {
    // The tower fan can be run through an analog output, a networked drive or plain digital
    // outputs, and each of these keeps its name under a different parameter.
    switch (V(rfcd_wcc_tower_fan_control)) {
      case 1: f->p = anlg_name, f->b = rfcd_inv; break;
      case 2: f->p = octl_name, f->b = rfcd_kwd_cond; break;
      default: f->b = rfcd_wcc_tower_fan; break;
    }
  } else if (Is_fan_icon(icon)) f->b = rfcd_fan_outp;
  else if (icon == ICO_WCC)
    f->p = anlg_name, f->b = uint16_t(V(rfcd_wcc_ctrl_snsr_type) ? rfcd_cond_temp : rfcd_dsch_psi);
  else if (icon == ICO_DEHUM) f->b = rfcd_wcc_water_flow;
  else f->b = rfcp_outp;
  Get_mmi_fld();
}
void Number_with_unit(double v, int unit) {
  char u[MMI_TEXT_SIZE];
  std::snprintf(R().text, MMI_TEXT_SIZE, "%0.1f%s", v, Get_unit_text(u, unit));
  Mmi_set_kind(R(), MMI_TEXT);
}
// As in Get_device_name, the icon selects the parameter to read. Here a phrase list is chosen as
// well, which turns the number read into a word. Circuits and measured values build their own text
// and return early.
void Get_device_status() {
  Variable_field* f = Cur_field();
  f->r = 21;
  uint16_t icon = Cursor_icon();
  bool wcc = Screen_code() == SCN_01_0804;
  unsigned list = 0;
  if (icon == ICO_CIRCUIT) {
    f->r = 22;
    return Circuit_summary_text(2);
  }
  if (icon == ICO_COMPRESSOR) {
    f->p = rfcp_status, list = 4358;
  } else if (icon == ICO_PUMP) {
    if (wcc) f->p = digi_current_value, f->b = uint16_t(Pump_output()), list = 4335;
    else f->p = rfcd_evap_pump_status, list = 4362;
  } else if (icon == ICO_LOUVERS) {
    f->p = rfcd_evap_louver_status, list = 4354;
  } else if (icon == ICO_WCC) {
    // One choice governs sensor, conversion and unit alike: temperature goes with DT_F2DEGF and
    // unit 3, pressure with DT_F2PSI and unit 1. They have to change together.
    bool temp = V(rfcd_wcc_ctrl_snsr_type) != 0;
    float v = 0;
    Db_cgetf(&v, anlg_current_value, temp ? rfcd_cond_temp : rfcd_dsch_psi, DIMLIST, cur_dim);
    return Number_with_unit(Unit_cnvrt_out_f(v, temp ? DT_F2DEGF : DT_F2PSI), temp ? 3 : 1);
  } else if (icon == ICO_DEHUM) {
    f->p = digi_current_value, f->b = rfcd_wcc_water_flow, list = 4335;
  } else if (!wcc) {
    f->p = rfcd_fan_status, list = 4355;
  } else {
    int rk = cur_dim[DK_RK];
    switch (V(rfcd_wcc_tower_fan_control)) {
      case 1: {
        float v = 0;
        Db_cgetf(&v, anlg_raw_value, rfcd_inv, rk);
        return Number_with_unit(v, 5);
      }
      case 2: {
        Bdpt bp;
        // No drive at this rack gives node 0, and the percentage is then shown as 0.0.
        int node = Db_get_bdpt(&bp, rfcd_kwd_cond, rk) == AOK ? bp.bpidx : 0;
        return Number_with_unit(node ? Db_getfval(octl_kwd_output_pct_in, BPINDEX, node) : 0.0, 5);
      }
      default: f->p = digi_current_value, f->b = rfcd_wcc_tower_fan, list = 4335; break;
    }
  }
  // The field must be read first, because Fld_text_from_list works on the number this call leaves
  // in the register.
  Get_mmi_fld();
  if (list) Fld_text_from_list(list);
}

// ---- Case-controller fields ---------------------------------------------------------------------
// The case controller's output setting, read from the controller of the context's case (the
// settings are kept per networked controller, at the point index of its address).
void Output_status(int pin_pnum) {
  Get_mmi_fld();
  // Only a value of 0 is replaced, by 6 minus the pin setting: a setting of 2 shows as 4. Any
  // other value stays as read.
  if (Mmi_whole(R()) == 0) Mmi_set_whole(R(), 6 - Db_getval(pin_pnum, Db_checkbp(rf16_addr, DIMLIST, cur_dim)));
}
void Get_161_fan_status() { Output_status(wk16_hwpin_fan); }
void Get_161_lights_status() { Output_status(wk16_hwpin_lite); }
void Get_161_antisweat_status() { Output_status(wk16_hwpin_antisw); }
void Get_161_defrost_status() {
  Get_mmi_fld();
  // States 3 and 4 are shown as one; the other values pass unchanged.
  if (Mmi_whole(R()) == 4) Mmi_set_whole(R(), 3);
}
void Get_161_Sensor_Name() {
  Variable_field* f = Cur_field();
  switch (V(rf16_sensor_name_type)) {
    case 1:
      // The list choice lies four parameters before the field's own one, so this depends on the
      // order of the parameter numbers.
      Mmi_set_integer(R(), V(f->p - 4));
      Fld_text_from_list(LIS_CASE_SENSOR_NAME);
      return;
    case 2: {
      char t[DB_REQ_TEXT] = "";
      Db_gets(t, f->p, DIMLIST, cur_dim);
      return Text(t);
    }
    // Standard names go by the position o of the field. A position without a case leaves the
    // register as it was.
    case 0: {
      bool krz = Is_KRZ();
      switch (f->o) {
        case 1: return Text(Phrase(krz ? FPH_Disch_A : FPH_Liquid_in));
        case 2: return Text(Phrase(krz ? FPH_Disch_B : FPH_Gas_out));
        case 4: return Text(Phrase(FPH_Case));
        case 5: return Text(Phrase(V(rf16_show_product_temp) ? FPH_Product : FPH_Defrost));
        default: return;
      }
    }
    default: return;
  }
}
void Get_reaction_or_range() { Text(Phrase(Show_reaction() ? FPH_Reaction : FPH_Range_2977)); }
void Get_first_digital_input_phrase() { Text(Phrase(FPH_Alternate_Target)); }
void Get_second_digital_input_phrase() { Text(Phrase(FPH_Alternate_Range)); }

// ---- Evaporator list rows and names -------------------------------------------------------------
const Evap_list_entry* Evap_row(int row) {
  // Row 0 is not used: valid rows run from 1 to evap_num - 1. Callers get a null pointer for any
  // other row and show an empty or zero field.
  return row >= 1 && row < EVAP_LIST_ROWS && row < evap_num ? &Evap_list[row] : nullptr;
}
// Subcoolers are kept per suction group: (group, subcooler of the circuit).
void Subcooler_name(char* out, int sg, int ct) {
  int c = Db_getval(rfct_subc_index, sg, ct);
  Point_name_at(out, digi_name, rfsc_outp, sg, c, 0);
  // The name belongs to the output of one valve, so with several valves its last character is
  // blanked to stand for the whole subcooler.
  if (Db_getval(rfsc_num_of_valves, sg, c) > 1) Blank_last_char(out);
}
// The context case's own input name.
void Monitoring_name(char* out, int sg, int ct, int ca) {
  out[0] = '\0';
  if (Db_checkbp(rfct_case_temp, sg, ct, ca)) return Point_name_at(out, anlg_name, rfct_case_temp, sg, ct, ca);
  for (int p : {rfct_mon_defr_oi, rfct_clean_oi, rfct_mon_digi_oi})
    if (Db_checkbp(p, sg, ct)) return Point_name_at(out, digi_name, p, sg, ct, 1);
}
void Get_monitoring_name() {
  char t[DB_REQ_TEXT];
  Monitoring_name(t, cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA] ? cur_dim[DK_CA] : 1);
  Text(t);
}
// The answer 0 means that the type has no networked controller; Get_evaporator_name tests for it
// before it looks up a node.
int Controller_pnum(int type) {
  return type == 2 ? rf16_addr : type == 3 ? rftq_addr : type == 5 ? rfdc_addr : type == 6 ? rfgn_addr : 0;
}
void Dcu_name(char* out, int sg, int ct, int section) {
  Node_name(out, Node_at_indexes(rfdc_addr, sg, ct, section));
  // With this setting at 3 the name gets a suffix: "CASE4" becomes "CASE4-1".
  if (Db_getval(rfdc_aux_refr_control, sg, ct) == 3) {
    size_t n = std::strlen(out);
    std::snprintf(out + n, MMI_TEXT_SIZE - n, "-1");
  }
}
void Get_evaporator_name() {
  char t[DB_REQ_TEXT] = "";
  const Evap_list_entry* e = Evap_row(current_evaporator);
  // The register is set to an empty text before the row is checked, so a row past the end shows
  // blank and not the value of the field before it.
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (!e) return;
  if (e->type == 0) Monitoring_name(t, e->sg, e->ct, e->evap ? e->evap : 1);
  else if (e->type == 1) Subcooler_name(t, e->sg, e->ct);
  else if (Controller_pnum(e->type)) Node_name(t, Node_at_indexes(Controller_pnum(e->type), e->sg, e->ct, e->evap));
  Text(t);
}
// Ten rows to a page: page 2 with field position 3 is row 23.
int List_row() { return Get_page_index() * 10 + Cur_field()->o; }
void Get_evap_list_name() {
  char t[DB_REQ_TEXT] = "";
  const Evap_list_entry* e = Evap_row(List_row());
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (!e) return;
  switch (e->type) {
    case 0:
      if (Db_getval(rfct_num_of_sensors_per_circ, e->sg, e->ct)) Point_name_at(t, anlg_name, rfct_case_temp, e->sg, e->ct, e->evap);
      else Get_case_name_text(e->sg, e->ct), Copy_text(t, R().text, sizeof t - 1);
      break;
    case 1: Subcooler_name(t, e->sg, e->ct); break;
    case 2:
    case 3: Node_name(t, Node_at_indexes(Controller_pnum(e->type), e->sg, e->ct, e->evap)); break;
    case 5: Dcu_name(t, e->sg, e->ct, e->evap); break;
    default: break;
  }
  Text(t);
}
// One line of a section of the multi-section case controller at the context: its name (the
// section's description, else the controller's name with the section letter), the section's
// overview value and its status. Section = the context's on the detail grid, else the field's o.
void Get_multi_evap_info() {
  Bdpt bp;
  int node = Db_get_bdpt(&bp, rfgn_addr, DIMLIST, cur_dim) == AOK && bp.kind != 255 ? bp.bpidx : 0;
  Mmi_set_kind(R(), MMI_TEXT);
  if (node < 1 || node > DEV_NODES) return Text(Phrase(FPH_Error_1373));
  int section = Screen_code() == GN_SCREEN_EVAP_DETAIL ? cur_dim[DK_SECT] : Cur_field()->o;
  int file = Db_getval(octl_generic_file_idx, BPINDEX, node);
  // From here on 0 stands for no usable description, and the later tests rely on it before they
  // index by file - 1.
  if (file < 1 || file > DEV_SLOTS) file = 0;
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, octl_description, BPINDEX, node, section);
  char suffix = ' ';
  // A section with its own description needs no suffix. Otherwise the controller's name is used,
  // followed by "?" without a device description or by the section letter for a multi-section one:
  // section 2 gives "b".
  if (!name[0]) {
    Node_name(name, node);
    if (!file) suffix = '?';
    else if (Db_getval(octl_generic_category, file, 2) & 1) suffix = char('a' + section - 1);
  }
  char text[MMI_TEXT_SIZE] = "";
  double value = 0;
  // The number of the parameter to show counts from 1, and 0 means none was chosen. The device
  // library counts from 0, hence w - 1 and file - 1 below.
  int w = Db_getval(octl_status_overview_val, BPINDEX, node, section);
  if (w > 0 && file) {
    int width = 0;
    int32_t raw = Db_getval(octl_generic_value, BPINDEX, node, w);
    value = Dev_format_value(raw, file - 1, w - 1, 2, text, &width);
  } else {
    // The register is set to 0 first, so that the number read back is 0 if the item text brings no
    // value of its own.
    Mmi_set_fixed(R(), 0);
    Get_device_item_text(text, node, 0, section - 1);
    value = Mmi_number(R());
  }
  char status[MMI_TEXT_SIZE] = "";
  Get_device_item_text(status, node, 20 + section, 0);
  // A section whose description has no status item (the device-text marker "  ?") shows no status.
  if (std::strcmp(status, "  ?") == 0) status[0] = '\0';
  char number[32];
  std::snprintf(number, sizeof number, "%5.1f", value);
  // The padding keeps the columns in place: "CASE1" with its suffix takes 6 characters and 7
  // blanks follow, so the number starts at column 13 and the status at 19. A name longer than 12
  // pushes both to the right.
  int pad1 = std::max(0, 12 - int(std::strlen(name))), pad2 = std::max(0, 6 - int(std::strlen(number)));
  char line[3 * MMI_TEXT_SIZE];
  Fit_format(line, sizeof line, "%s%c%*s%s%*s%s", name, suffix, pad1, "", number, pad2, "", status);
  // The display line holds 40 characters; what a long name has pushed beyond that is cut off.
  line[40] = '\0';
  Text(line);
}
// Line of the duplicate-address node list: entry page index x 12 + o - 1, with the time of the
// node's last message. A row past the list's count shows nothing.
void Get_duplicate_data() {
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  // Twelve entries to a page, counted from 0: page 1 with position 3 is entry 12 + 3 - 1 = 14.
  const int row = Get_page_index() * 12 + Cur_field()->o - 1;
  if (row < 0 || row >= numDupes || row >= NODE_LIST_MAX) return;
  Node_display_entry n;
  Fill_node_entry(Dup_node_table(), row, &n);
  Dup_node_entry d{};
  d.subnet = n.kind;
  d.address = n.addr;
  d.type = char(n.board_type);
  d.flag = n.flag;
  d.time = n.time;
  // One byte less than the field is copied, and d was zeroed above, so the name always ends in a
  // zero byte.
  std::memcpy(d.name, n.name, sizeof d.name - 1);
  char line[48];
  Format_duplicate_node_line(line, d);
  Text(line);
}
void Get_evaporator_address() {
  const Evap_list_entry* e = Evap_row(current_evaporator);
  int v = 0;
  if (e && (e->type == 2 || e->type == 3 || e->type == 5)) {
    Bdpt bp;
    // Only the last two digits are shown, so 1204 gives 4. Types without an entry in the test
    // above, and failed lookups, show 0.
    if (Db_get_bdpt(&bp, Controller_pnum(e->type), e->sg, e->ct, e->evap) == AOK) v = bp.num % 100;
  }
  Mmi_set_integer(R(), v);
  R().min = 0;
}
// A sensor choice: the first texts by phrase, then the names of the listed sensors.
void Sensor_choice(int32_t value, const uint16_t* phrases, int fixed, int name_pnum, int bp_pnum, int i1, int i2,
                   int first_index) {
  // The number stays in the register beside the text set below, so the field has both the stored
  // choice and its wording.
  Mmi_set_integer(R(), value);
  R().min = 0;
  R().text[0] = '\0';
  if (value >= 0 && value < fixed) return (void)Copy_text(R().text, Phrase(phrases[value]), MMI_TEXT_SIZE - 1);
  // Values past the fixed texts name a sensor. With 3 fixed texts and first_index 2, value 3 is
  // sensor 1; with 4 and first_index 3, value 4 is sensor 1.
  Point_name_at(R().text, name_pnum, bp_pnum, i1, i2, int(value) - first_index);
}
void Get_74case_control_sensor() {
  static constexpr uint16_t p[] = {2262, 2198, 510};
  int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  Sensor_choice(V(rfct_temp_cntl_method), p, 3, anlg_name, rfct_case_temp, sg, ct, 2);
}
void Get_term_control_sensor() {
  static constexpr uint16_t p[] = {396, 444, 510, 2675};
  int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT], type = V(rfct_defr_term_type);
  // The termination type decides which inputs the sensor numbers count: analog termination,
  // digital termination or the case sensors. The name parameter below has to match, digital for
  // type 2 and analog for the rest.
  int bp = type == 0 ? rfct_anlg_defr_term : type == 2 ? rfct_digi_defr_term : rfct_case_temp;
  Sensor_choice(V(rfct_defr_term_method), p, 4, type == 2 ? digi_name : anlg_name, bp, sg, ct, 3);
}
void Get_fan_control_sensor() {
  static constexpr uint16_t p[] = {396, 444, 510};
  int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  Sensor_choice(V(rfct_defr_fan_start_method), p, 3, anlg_name, rfct_anlg_defr_term, sg, ct, 2);
}
// The sensor a control method names: minimum, maximum, average, then the sensors of its list.
void Get_HVAC_control_sensor() {
  Variable_field* f = Cur_field();
  // One function serves many method fields; the field's own parameter tells which sensors the
  // value refers to.
  int p = f->p, v = V(p);
  bool dew = Db_getval(hvdh_cntl_mthd, DIMLIST, cur_dim) != 0;
  Mmi_set_integer(R(), v);
  R().min = 0;
  R().text[0] = '\0';
  // Kind of the method's sensors: 0 dew point, 1 humidity, 2 temperature, 3 CO2.
  int kind = 2;
  // hvac_humi_cntl_method appears in two of these tests. The dew point test has to come first, as
  // it takes the field only when dehumidification is set to dew point.
  if (p == rfct_dept_sensor_to_use || (p == hvac_humi_cntl_method && dew)) kind = 0;
  else if (p == hvac_calc_dept_use_humi_sens || p == rfct_humi_calc_method || p == hvdm_humi_cntl_method ||
           p == hvac_humi_cntl_method)
    kind = 1;
  else if (p == hvdm_co2_cntl_method) kind = 3;
  static constexpr uint16_t min_phrase[4] = {2248, 2251, 2262, 2242}, max_phrase[4] = {2175, 2179, 2198, 2170};
  if (v == 0) return (void)Copy_text(R().text, Phrase(min_phrase[kind]), MMI_TEXT_SIZE - 1);
  if (v == 1) return (void)Copy_text(R().text, Phrase(max_phrase[kind]), MMI_TEXT_SIZE - 1);
  if (v == 2) return (void)Copy_text(R().text, Phrase(FPH_Average), MMI_TEXT_SIZE - 1);
  // Values 0 to 2 are answered above, so 3 is the first sensor of the list: n = 1.
  int n = v - 2, ah = cur_dim[DK_AH];
  // These defaults suit sensors numbered for the whole store, with n as first index. Sensors of an
  // air handler take the unit first and then n; case sensors take group, circuit and then n.
  int sensor = 0, i1 = n, i2 = 1, i3 = 1;
  if (kind == 1) sensor = glob_inside_humidity;
  else if (kind == 0) sensor = glob_dewpoint_sensor;
  else if (kind == 3) sensor = hvdm_inside_co2;
  else if (p == hvac_supp_cntl_method) sensor = hvac_supply_air_snsr, i1 = ah, i2 = n;
  else if (p == hvac_retn_cntl_method) sensor = hvac_return_air_snsr, i1 = ah, i2 = n;
  else if (p == rfct_temp_cntl_method) sensor = rfct_case_temp, i1 = cur_dim[DK_SG], i2 = cur_dim[DK_CT], i3 = n;
  else sensor = hvac_zone_temp, i1 = ah, i2 = n;
  Point_name_at(R().text, anlg_name, sensor, i1, i2, i3);
}
void Get_74_address() {
  Mmi_set_integer(R(), this_74_addr);
  R().min = 0;
}
// One row of the evaporator list screen: name, address, state letter, temperature and target.
void Get_evaporator_data() {
  const Evap_list_entry* e = Evap_row(List_row());
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (!e) return;
  int sg = e->sg, ct = e->ct, sec = e->evap ? e->evap : 1;
  char name[DB_REQ_TEXT] = "", addr[16] = " ", unit[MMI_TEXT_SIZE];
  Temp_unit(unit);
  char letter = ' ';
  double temp = 0, target = 0;
  int show_target = 0;  // 0 none, 1 the target, 2 "n/a"
  switch (e->type) {
    case 0: {
      if (!Db_getval(rfct_num_of_sensors_per_circ, sg, ct)) {
        Get_case_name_text(sg, ct);
        Copy_text(name, R().text, sizeof name - 1);
        // A circuit without sensors has no temperature, address or target, so its row is finished
        // here with the name alone.
        std::snprintf(R().text, MMI_TEXT_SIZE, "%-15.15s        %c", name, ' ');
        return;
      }
      Point_name_at(name, anlg_name, rfct_case_temp, sg, ct, sec);
      Get_circuit_addr_text(addr, sg, ct, sec);
      float v = 0;
      Db_cgetf(&v, anlg_current_value, rfct_case_temp, sg, ct, sec);
      temp = Temp_out(v);
      if (Db_getval(rfct_temp_cntl_enabl, sg, ct)) {
        uint8_t dual_on = 0;
        // The alternate target applies only if dual temperature is enabled, its input can be read
        // and that input is on. Otherwise the normal target is shown.
        bool dual = Db_getval(rfct_dual_temp_enable, sg, ct) && Db_cgetb(&dual_on, digi_current_value, rfct_dual_temp, sg, ct) && dual_on;
        target = Temp_out(Db_getfval(dual ? rfct_alt_target_temp : rfct_target_temp, sg, ct));
        show_target = 1;
      } else {
        show_target = 2;
      }
      static constexpr char letters[] = "IOTDDMMSPE";
      int s = Db_getval(rfct_algo_status, sg, ct);
      // The state is the index into the letters: 0 gives I, 3 and 4 both give D, 7 gives S. A
      // state outside 0 to 9 shows a blank.
      letter = s >= 0 && s <= 9 ? letters[s] : ' ';
      if ((s == 3 || s == 4) && Db_getval(rfct_term_output_each_case, sg, ct)) {
        // Preset to on, so that an output that cannot be read leaves the D in place. During
        // defrost, a case whose own termination output is off changes to R.
        uint8_t on = 1;
        Db_cgetb(&on, digi_current_value, rfct_defr_term, sg, ct, sec);
        if (!on) letter = 'R';
      }
      break;
    }
    case 1: {
      Subcooler_name(name, sg, ct);
      int c = Db_getval(rfct_subc_index, sg, ct);
      Get_circuit_addr_text(addr, sg, ct, sec);
      float v = 0;
      Db_cgetf(&v, anlg_current_value, rfsc_temp, sg, c);
      temp = Temp_out(v);
      // A subcooler has no single setpoint, so the middle of its limits is shown: cut-in 50 and
      // cut-out 46 give 48, converted afterwards.
      target = Temp_out((Db_getfval(rfsc_cutin_sp, sg, c) + Db_getfval(rfsc_cutout_sp, sg, c)) / 2.0);
      show_target = 1;
      break;
    }
    case 2: {
      int node = Node_at_indexes(rf16_addr, sg, ct, sec);
      Node_name(name, node);
      Get_circuit_addr_text(addr, sg, ct, sec);
      int method = Db_getval(rf16_temp_cntl_mthd, sg, ct);
      if (Db_getval(rf16_type, sg, ct) == 2) {
        // Method 0 shows a temperature difference, which is converted as a difference
        // (DT_F2DEGFD); the other methods show a temperature and go through Temp_out.
        temp = method == 0 ? Unit_cnvrt_out_f(Db_getfval(octl_delta_case_temp, BPINDEX, node), DT_F2DEGFD)
                           : Temp_out(Db_getfval(octl_hist_defrost_temp, BPINDEX, node));
        show_target = 1;
      } else {
        temp = Temp_out(Db_getfval(octl_case_temp, BPINDEX, node));
        show_target = method ? 1 : 2;
      }
      target = Temp_out(Db_getfval(octl_target_temp, BPINDEX, node));
      switch (Db_getval(octl_regulator_status, BPINDEX, node)) {
        case 0: letter = 'O'; break;
        case 3: letter = 'I'; break;
        case 4: case 17: letter = 'D'; break;
        case 5: case 6: letter = 'T'; break;
        case 7: case 8: letter = 'A'; break;
        case 9: letter = 'M'; break;
        case 10: case 11: case 12: letter = 'S'; break;
        default: break;
      }
      break;
    }
    case 3: return Text("err");
    case 5: {
      int node = Node_at_indexes(rfdc_addr, sg, ct, sec);
      Dcu_name(name, sg, ct, sec);
      Get_circuit_addr_text(addr, sg, ct, sec);
      uint8_t temps[DB_MAX_ELEM_SIZE + 1] = {}, st[DB_MAX_ELEM_SIZE + 1] = {};  // whole records
      // Without a controller both records stay zero, which gives the 0 reading in both columns and
      // the letter "*" below.
      if (node) {
        Db_geta(temps, octl_dc_system_temps, BPINDEX, node);
        Db_geta(st, octl_dc_status, BPINDEX, node);
      }
      int16_t t16 = int16_t(temps[0] | temps[1] << 8), g16 = int16_t(st[0] | st[1] << 8);
      temp = Temp_out(t16 == 0x7FFF ? 0.0 : t16 / 10.0);
      target = Temp_out(g16 == 0x7FFF ? 0.0 : g16 / 10.0);
      show_target = 1;
      // Status bit n lies in byte 18 + n / 8: bit 15 is the top bit of byte 19, bit 16 the lowest
      // bit of byte 20.
      auto bit = [&st](int n) { return (st[18 + n / 8] >> (n % 8)) & 1; };
      // The first test that holds decides, so the order is a priority: S over M, then
      // refrigeration, defrost and termination, with "*" when no bit is set.
      if (bit(15) || bit(16)) letter = 'S';
      else if (bit(4)) letter = 'M';
      else if (bit(0)) {
        if (Db_getval(rfdc_control_type, sg, ct) == 1) letter = st[26] & 3 ? 'M' : st[25] & 3 ? 'I' : 'O';
        else letter = (st[27] & 0x80) || (st[28] & 0x80) ? 'M' : (st[27] & 0x7F) || (st[28] & 0x7F) ? 'I' : 'O';
      } else if (bit(1) || bit(5) || bit(6)) letter = 'D';
      else if (bit(2) || bit(3)) letter = 'T';
      else letter = '*';
      break;
    }
    case 6: {
      int first = Node_at_indexes(rfgn_addr, sg, ct, 1), slot = Slot_of_node(first);
      bool multi = slot >= 0 && (Db_getval(octl_generic_category, slot + 1, 2) & 1);
      // A multi-section controller serves the whole circuit, so its first node is kept and the
      // section counts within it. Otherwise each section has a controller of its own, read as its
      // section 1.
      int node = multi ? first : Node_at_indexes(rfgn_addr, sg, ct, sec), section = multi ? sec : 1;
      // Looked up again because the node may now be a different one from the first.
      slot = Slot_of_node(node);
      Db_gets(name, octl_description, BPINDEX, node, section);
      if (!name[0]) {
        Node_name(name, node);
        if (multi) {
          size_t n = std::strlen(name);
          std::snprintf(name + n, sizeof name - n, "%c", 'a' + section - 1);
        }
      }
      Get_circuit_addr_text(addr, sg, ct, sec);
      char state[MMI_TEXT_SIZE] = "0  ";
      if (slot >= 0) {
        const Dev_special& sp = dev_slots[slot].sp;
        int s = section - 1;
        temp = Device_value(node, slot, sp.case_temp[s]);
        if (sp.case_setpoint[s]) target = Device_value(node, slot, sp.case_setpoint[s]), show_target = 1;
        if (sp.case_status[s]) Get_device_group_text(state, node, sp.case_status[s] - 1);
      }
      char tv[16];
      // A value this far below zero is taken as no number and shown as the NaN phrase, cut or
      // padded to the five characters a normal reading takes.
      if (temp < -2147483.0) std::snprintf(tv, sizeof tv, "%-5.5s", Phrase(FPH_NaN));
      else std::snprintf(tv, sizeof tv, "%5.1f", temp);
      // This row has a three-character address and a wider state, but the same total as the other
      // types: 3 + 1 + 4 is 8, like 6 + 1 + 1. The temperature therefore starts at column 24 in
      // both layouts.
      std::snprintf(R().text, MMI_TEXT_SIZE, "%-15.15s %-3.3s %-4.4s%s%-2.2s", name, addr, state, tv, unit);
      break;
    }
    default: return;
  }
  if (e->type != 6)
    std::snprintf(R().text, MMI_TEXT_SIZE, "%-15.15s %-6.6s %c%5.1f%-2.2s", name, addr, letter, temp, unit);
  // The target is appended to whichever layout was written, so the cases above only set target and
  // show_target.
  size_t n = std::strlen(R().text);
  if (show_target == 1) std::snprintf(R().text + n, MMI_TEXT_SIZE - n, " %6.1f%-2.2s", target, unit);
  else if (show_target == 2) std::snprintf(R().text + n, MMI_TEXT_SIZE - n, "    n/a");
}

// ---- The evaporator list grid ------------------------------------------------------------------
// One input of a case row: assigned (point and channel set), offline (its board does not answer)
// or unconfigured (hosted by a generic node that does not allocate it).
struct Case_input {
  bool assigned = false, offline = false, unconfigured = false;
};
Case_input Examine_input(int pnum, int sg, int ct, int ca, bool analog) {
  Case_input in;
  Bdpt bp{};
  int rc = analog ? Db_get_bdpt(&bp, pnum, sg, ct, ca) : Db_get_bdpt(&bp, pnum, sg, ct);
  // An input that cannot be looked up returns with all three flags false, which the grid treats as
  // not assigned.
  if (rc != AOK || bp.kind == 255) return in;
  int status;
  // Whether the board answers is kept in different tables depending on how the point is connected,
  // so the entry kind selects the table and its indexes.
  switch (bp.ekind) {
    case 20: status = Db_getval(dbsy_node_status_rco, bp.addr, bp.module); break;
    case 21: status = Db_getval(dbsy_node_status, 17, bp.addr); break;
    case 22: status = Db_getval(dbsy_point_status_cal, bp.point); break;
    default: status = Db_getval(dbsy_node_status, bp.kind + 1, bp.addr); break;
  }
  in.assigned = bp.bpidx && bp.addr;
  // Offline is reported only for an assigned input, so an unused one never marks its row.
  in.offline = in.assigned && status == 0;
  if (bp.ekind == 21) {
    // The node numbers its inputs 1 to 16. Analog points are offset by 16 and module 11 holds the
    // second eight: analog point 18 on module 11 is 2 + 8 = 10.
    int slot = (analog ? bp.point - 16 : bp.point) + (bp.module == 11 ? 8 : 0);
    Bdpt gn{};
    Bdpt_from_index(&gn, 16, bp.addr);
    // An unknown node or a slot outside 1 to 16 counts as unconfigured; these tests come first so
    // that the allocation table is not read with a bad index.
    in.unconfigured = gn.kind == 255 || !gn.bpidx || slot < 1 || slot > 16 ||
                      !Db_getval(analog ? octl_monitor_si_bdpt_alloc : octl_monitor_oi_bdpt_alloc, BPINDEX,
                                 int(gn.bpidx), slot);
  }
  return in;
}
int Alarm_state_of(int pnum, int sg, int ct, int ca, bool analog) {
  Bdpt bp{};
  int rc = analog ? Db_get_bdpt(&bp, pnum, sg, ct, ca) : Db_get_bdpt(&bp, pnum, sg, ct);
  return rc == AOK && bp.kind != 255 ? Bdpt_device_ok(&bp) : 0;
}
void Right_align_6(char* text) {
  size_t n = std::strlen(text);
  // A text of six characters or more stays as it is; a shorter one gets blanks in front, "38.5"
  // becoming "  38.5". The caller's buffer must hold seven bytes.
  if (n >= 6) return;
  char t[8];
  std::snprintf(t, sizeof t, "%*s", 6, text);
  std::strcpy(text, t);
}

// Fills the visible rows of the evaporator grid: per case its number or address (blank on the
// further rows of a grouped circuit), its name, its value and its state, from the networked
// controller for a circuit run by one, else from the circuit's case inputs; then asks the visible
// controllers for stale values and binds the grid to the field.
void Get_evap_list_grid() {
  Grid_rec* g = Get_cur_grid();
  if (!g) return;
  bool gn_shown = false;
  int prev_ct = -1, counter = 0, first_row = 0;
  // Stops at the visible rows, at the capacity of the grid or at the end of the list, whichever
  // comes first. With top_row 20, r = 3 shows list row 23.
  for (int r = 0; r < g->visible && r < GRID_MAX_ROWS; ++r) {
    int pos = g->top_row + r;
    if (pos >= g->total) break;
    int sg = 0, ct = 0, ca = 0, number = 0, multi = 0;
    Get_evap_list_entry(pos, &sg, &ct, &ca, &number, &multi);
    if (sg < 1 || sg > 12 || ct < 1 || ct > 99 || ca < 1 || ca > 4) break;  // past the rows built
    Grid_set_cell_limits(g, r, 0, sg, ct, ca);
    // The context follows the row, because the routines called below read it: Get_case_name_text
    // takes the rack from DK_RK.
    cur_dim[DK_RK] = Rack_of_sctn_grp(sg);
    cur_dim[DK_SG] = sg;
    cur_dim[DK_CT] = ct;
    cur_dim[DK_CA] = ca;
    const bool gn = Db_getval(rfct_type, sg, ct) == 6;
    gn_shown = gn_shown || gn;
    // Inputs of a case on the controller's own I/O: temperature, clean, defrost, digital monitor.
    Case_input in[4];
    int mark = 0;
    if (gn) {
      mark = Is_device_comm_lost(rfgn_addr, sg, ct, 1, 0);
    } else {
      mark = Alarm_state_of(rfct_case_temp, sg, ct, ca, true);
      // Inhibited alarms replace the state of the case sensor with 2. The digital inputs are asked
      // only while the mark is still 0.
      if (Db_getval(rfct_mon_pt_alrm_inhibit, sg, ct)) mark = 2;
      if (!mark) mark = Alarm_state_of(rfct_mon_defr_oi, sg, ct, 0, false);
      if (!mark) mark = Alarm_state_of(rfct_mon_digi_oi, sg, ct, 0, false);
      in[0] = Examine_input(rfct_case_temp, sg, ct, ca, true);
      in[1] = Examine_input(rfct_clean_oi, sg, ct, 0, false);
      in[2] = Examine_input(rfct_mon_defr_oi, sg, ct, 0, false);
      in[3] = Examine_input(rfct_mon_digi_oi, sg, ct, 0, false);
      // Done last, so an input whose board does not answer sets the mark to 1 even on an inhibited
      // circuit.
      for (const Case_input& i : in)
        if (i.offline) mark = 1;
    }
    const int n = Get_circuit_num_cases(sg - 1, ct - 1);
    // The count restarts with a new circuit and on the top row, so a group that is scrolled partly
    // out of view still shows its number on the first row visible.
    counter = ct != prev_ct || r == 0 ? 1 : counter + 1;
    prev_ct = ct;
    // Rows belong together when the circuit has at least two cases. With networked controllers
    // this holds only if one controller runs all the sections, since separate ones each show their
    // own address.
    const bool grouped = n >= 2 && (!gn || multi);
    Grid_set_row(g, r, grouped, counter == 1, number - 1, mark, 0);
    // Remembers the grid row of section 1 for the rows that follow. If that section lies above the
    // top row, this stays 0, which is the top of what is visible of the group.
    if (ca == 1) first_row = r;
    Grid_set_row_flag(g, r, grouped ? n : 1);
    Grid_set_row_value(g, r, first_row);
    char text[GRID_TEXT_SIZE] = "";
    // Column 0: number or address.
    if (counter != 1 && r != 0 && grouped) std::strcpy(text, " ");
    else if (gn) Get_circuit_addr_text(text, sg, ct, multi ? 1 : ca);
    else std::snprintf(text, sizeof text, "%3d", ct);
    Grid_set_cell(g, text, r, 0, 0, 0, 0, 0, 0);
    // Column 1: name.
    const int node = gn ? Node_at_indexes(rfgn_addr, sg, ct, 1) : 0;
    const bool node_ok = node >= 1 && node <= DEV_NODES;
    int file = node_ok ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
    if (file < 1 || file > DEV_SLOTS) file = 0;
    char name[DB_REQ_TEXT] = "";
    if (gn) {
      if (node_ok) Db_gets(name, octl_description, BPINDEX, node, multi ? ca : 1);
    } else if (in[0].assigned) {
      Point_name_at(name, anlg_name, rfct_case_temp, sg, ct, ca);
    } else {
      static constexpr int digital[3] = {rfct_mon_defr_oi, rfct_clean_oi, rfct_mon_digi_oi};
      // Translates the name order (defrost, clean, monitoring) into positions in the in array,
      // where clean is 1 and defrost 2. Change both tables together.
      static constexpr int which[3] = {2, 1, 3};
      for (int k = 0; k < 3 && !name[0]; ++k)
        if (in[which[k]].assigned) Db_gets(name, digi_name, digital[k], sg, ct);
    }
    if (!name[0]) {
      Get_case_name_text(sg, ct);
      // Without a name of its own, the row takes the circuit's name plus the letter of the case,
      // so case 2 ends in "b". A circuit with exactly one case gets no letter.
      if (n != 1) std::snprintf(name, sizeof name, "%s%c", R().text, char('a' + ca - 1));
      else std::snprintf(name, sizeof name, "%s", R().text);
    }
    Grid_set_cell(g, name, r, 1, 0, 0, 0, 0, 0);
    // Column 2: value.
    text[0] = '\0';
    if (gn) {
      int w = node_ok ? Db_getval(octl_status_overview_val, BPINDEX, node, ca) : 0;
      if (w > 0 && file) {
        int width = 0;
        Dev_format_value(Db_getval(octl_generic_value, BPINDEX, node, w), file - 1, w - 1, 2, text, &width);
      } else if (node_ok) {
        Get_device_item_text(text, node, 0, ca - 1);
      }
    } else {
      int k = 0;  // the first assigned of temperature, clean, defrost, digital monitor
      while (k < 4 && !in[k].assigned) ++k;
      // The test for 4 must come first: it means that no input is assigned, and in[4] does not
      // exist.
      if (k == 4 || in[k].unconfigured) {
        Copy_text(text, Phrase(FPH_Uncfg), sizeof text - 1);  // "Uncfg"
      } else if (in[k].offline) {
        std::strcpy(text, "***");
      } else if (k == 0) {
        float v = 0;
        Db_cgetf(&v, anlg_current_value, rfct_case_temp, sg, ct, ca);
        // With the units setting at 4 the reading is converted to Celsius here: 41.0 gives 5.0.
        // The cell shows the number without a unit.
        double t = Db_getval(syst_mmiunits_temp) == 4 ? (v - 32.0) * 5.0 / 9.0 : v;
        std::snprintf(text, sizeof text, "%0.1f", t);
      } else {
        // Entry 0 is a filler, because the temperature sensor is handled in the branch above.
        static constexpr int pnums[4] = {0, rfct_clean_oi, rfct_mon_defr_oi, rfct_mon_digi_oi};
        int32_t on = 0;
        Db_cgeti(&on, digi_current_value, pnums[k], sg, ct);
        Copy_text(text, Phrase(on ? FPH_On : FPH_Off), sizeof text - 1);  // "On" / "Off"
      }
    }
    Right_align_6(text);
    Grid_set_cell(g, text, r, 2, 0, 0, 0, 0, 0);
    // Column 3: state; a networked row whose state is older than a minute is marked stale.
    text[0] = '\0';
    int stale = 0;
    if (gn) {
      if (node_ok) Get_device_item_text(text, node, 20 + ca, 0);
      if (file) {
        // Age is judged by the timestamp of the state item itself. With a stamp of 1000 the row is
        // still fresh at 1060 and stale from 1061 on. Without a description there is no such item,
        // and the row is always stale.
        int p = dev_slots[file - 1].sp.case_status[ca - 1];
        stale = Db_getval(syst_current_tot_sec) > Db_getval(octl_generic_timestamp, BPINDEX, node, p) + 60;
      } else {
        stale = 1;
      }
    } else {
      const int inhibit = Db_getval(rfct_mon_pt_alrm_inhibit, sg, ct);
      bool failed = false, any = false;
      for (const Case_input& i : in) failed = failed || i.offline, any = any || i.assigned;
      // An offline input outranks an inhibit, and an inhibit outranks the control state. "Uncfg"
      // remains for a row with no input assigned.
      unsigned ph = failed ? 2605 : inhibit == 2 ? 1805 : inhibit ? 1804 : 0;  // "Offline", "Inhibit wait", "Inhibit"
      if (ph) Copy_text(text, Phrase(ph), sizeof text - 1);
      else if (any) Copy_text(text, Get_list_phrase(LIS_EMA_CONTROL_STATES, Db_getval(rfct_algo_status, sg, ct)), sizeof text - 1);
      else Copy_text(text, Phrase(FPH_Uncfg), sizeof text - 1);
    }
    Grid_set_cell(g, text, r, 3, 0, 0, 0, stale, 0);
  }
  // One request after the loop covers all visible networked rows, and none is made when only plain
  // circuits are shown.
  if (gn_shown) Request_grid_row_values(rfgn_addr);
  Grid_attach(g, Cur_field());
}

// Ties the code number of a field to the function that fills it. The functions are local to this
// source, so a new one can be reached by number only after a row is added here.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6101, Get_device_name), MMI_ROW(6102, Get_device_status), MMI_ROW(6061, Get_161_fan_status),
    MMI_ROW(6062, Get_161_lights_status), MMI_ROW(6063, Get_161_antisweat_status),
    MMI_ROW(6064, Get_161_defrost_status), MMI_ROW(6148, Get_161_Sensor_Name), MMI_ROW(6105, Get_reaction_or_range),
    MMI_ROW(6103, Get_first_digital_input_phrase), MMI_ROW(6104, Get_second_digital_input_phrase),
    MMI_ROW(5977, Get_monitoring_name), MMI_ROW(5976, Get_evaporator_name), MMI_ROW(5979, Get_evap_list_name),
    MMI_ROW(5978, Get_evaporator_address), MMI_ROW(5980, Get_74case_control_sensor),
    MMI_ROW(5981, Get_term_control_sensor), MMI_ROW(5982, Get_fan_control_sensor), MMI_ROW(5984, Get_74_address), MMI_ROW(5983, Get_HVAC_control_sensor),
    MMI_ROW(5974, Get_evaporator_data), MMI_ROW(5975, Get_duplicate_data),
    MMI_ROW(6389, Get_multi_evap_info), MMI_ROW(6383, Get_evap_list_grid),
};
}  // namespace

const Mmi_code_rows Gef_case_rows = {rows, sizeof rows / sizeof rows[0]};

namespace {
// The entries behind Dup_node_table. Only the first numDupes are in use, and Get_duplicate_data
// checks the row against both that count and the table size.
Node_list_entry dup_nodes[NODE_LIST_MAX];
}
Node_list_entry* Dup_node_table() { return dup_nodes; }
// Starts at 0, so the duplicate list shows as empty until the table has been filled and this count
// set.
uint8_t numDupes;
