// HIST-GTE.cpp -- texts of the suction float list of a suction group: the heading with the float's
// state, the name column (circuit or case), the share of time as the followed case, and the bar
// or the text that replaces it.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"
#include "kernel/PHRASE-IDS.h"

namespace {
// The formatters pass this as the size of the caller's buffer, so each text buffer handed in must
// hold at least this many bytes.
constexpr int LINE = HIST_LINE_SIZE;

// Status of the group's pack controller: -1 when none is configured.
int Pack_status(int sg) {
  Bdpt bp;
  Db_get_bdpt(&bp, rfgn_pack, sg);
  if (bp.addr == 0) return -1;
  return Db_getval(dbsy_node_status, 17, int(bp.addr));
}
// A group with no pack controller (-1) does not count as offline; with one configured, any status
// but 1 does.
bool Pack_not_online(int sg) {
  const int s = Pack_status(sg);
  return s != -1 && s != 1;
}

// The float stops once enough cases are offline (or every included one is).
bool Offline_stop(int sg) {
  const int off = Db_getval(rfsg_mlc_num_cases_offline, sg);
  // The equality covers small groups: with a limit of 3 but only 2 cases included, 2 offline cases
  // stop the float. It also holds for 0 of 0, which is why Format_gte_name_status checks for no
  // included cases first.
  return off >= Db_getval(rfsg_num_cases_off_for_no_po, sg) || off == Db_getval(rfsg_mlc_num_cases_included, sg);
}
int Minutes_left(int sg) {
  return Db_getval(rfsg_offline_dly_for_no_po, sg) - Db_getval(rfsg_mins_past_offline_thresh, sg);
}

// Leaves out empty when the point is not assigned, which Controller_name relies on to choose its
// fallback.
void Octl_name(char* out, int pnum, int sg, int ct, int cs) {
  Bdpt bp;
  Db_get_bdpt(&bp, pnum, sg, ct, cs);
  char name[40] = "";
  if (bp.bpidx) Db_gets(name, octl_name, BPINDEX, int(bp.bpidx));
  std::snprintf(out, LINE, "%s", name);
}

// The circuit's own name: its fixture, then the rack's id, the group's letter and the circuit's
// number run together.
void Fixture_name(char* out, int rack, int sg, int ct, int* value) {
  const int n = Db_getval(rfct_fixture_name_num, sg, ct);
  char fixture[40] = "";
  // A user-defined fixture has no fixed phrase, so its text comes from the circuit's edited name.
  if (Get_list_phrase_id(LIS_CASE_FIXTURE_NAME, n) == FPH_User_Def_)
    Db_gets(fixture, rfct_edited_name, sg, ct);
  else
    std::snprintf(fixture, sizeof fixture, "%s", Get_list_phrase(LIS_CASE_FIXTURE_NAME, n));
  const int id = Db_getval(rfsg_sctn_grps_id, sg);
  *value = id;
  char rk[8] = "";
  Db_gets(rk, refr_racks_id, rack);
  // Only the first character of the rack's id is used: fixture "Meat", rack "R1", group letter "B"
  // and circuit 3 give "Meat RB3".
  std::snprintf(out, LINE, "%s %.1s%s%d", fixture, rk, Get_list_phrase(LIS_SUCTION_ID, id), ct);
}

// A case controller's name; one that has no name of its own (none given yet, or the point not
// assigned) goes by its circuit's name, with the case's letter when the circuit has several.
void Controller_name(char* out, int pnum, int count_pnum, int rack, int sg, int ct, int cs) {
  Octl_name(out, pnum, sg, ct, cs);
  if (out[0]) return;
  // The group id from Fixture_name is dropped here, so the caller's value is not changed for
  // controller circuits.
  int unused = 0;
  char circuit[LINE];
  Fixture_name(circuit, rack, sg, ct, &unused);
  // The range check keeps the letter within a to z; case 3 becomes 'c'.
  if (count_pnum && Db_getval(count_pnum, sg, ct) > 1 && cs >= 1 && cs <= 26)
    Fit_format(out, LINE, "%s %c", circuit, 'a' + cs - 1);
  else
    std::snprintf(out, LINE, "%s", circuit);
}

// The name of circuit ct, case cs of the group.
void Circuit_name(char* out, int rack, int sg, int ct, int cs, int* value) {
  switch (Db_getval(rfct_type, sg, ct)) {
    case 0: Fixture_name(out, rack, sg, ct, value); return;
    case 2: Controller_name(out, rf16_addr, rf16_num_of_vqc161s_in_circ, rack, sg, ct, cs); return;
    case 3: Controller_name(out, rftq_addr, 0, rack, sg, ct, cs); return;
    case 5: Controller_name(out, rfdc_addr, rfdc_num_of_dc_in_circ, rack, sg, ct, cs); return;
    case 6: {
      Bdpt first;
      Db_get_bdpt(&first, rfgn_addr, sg, ct, 1);
      // The stored file index counts from 1 and 0 means none, so f is -1 both for an unassigned
      // point and for a point without a file. The category lookup below adds the 1 back.
      const int f = (first.bpidx ? Db_getval(octl_generic_file_idx, BPINDEX, int(first.bpidx)) : 0) - 1;
      if (f < 0) {
        std::snprintf(out, LINE, "%s", Get_phrase(FPH_Not_Used));
        return;
      }
      // When bit 0 is set, the cases share the point of case 1, so the lookup uses case 1 whatever
      // cs is.
      const bool one_name = Db_getval(octl_generic_category, f + 1, 2) & 1;
      Bdpt bp;
      Db_get_bdpt(&bp, rfgn_addr, sg, ct, one_name ? 1 : cs);
      if (bp.bpidx == 0) {
        std::snprintf(out, LINE, "%s", Get_phrase(FPH_Error_1373));
        return;
      }
      // The description for this case wins. Without it, a shared point gives its name plus the
      // case letter, such as "Door b" for case 2, and a separate point gives its own name.
      char desc[40] = "";
      Db_gets(desc, octl_description, BPINDEX, int(bp.bpidx), cs);
      if (desc[0]) {
        std::snprintf(out, LINE, "%s", desc);
      } else if (one_name) {
        char name[40] = "";
        Db_gets(name, octl_name, BPINDEX, int(first.bpidx));
        std::snprintf(out, LINE, "%s %c", name, 'a' + cs - 1);
      } else {
        Octl_name(out, rfgn_addr, sg, ct, cs);
      }
      return;
    }
    default: std::snprintf(out, LINE, "%s", Get_phrase(FPH_Error_1373)); return;
  }
}

// Minutes in 1, 7 or 30 days. Any other setting gives 0, which Format_gte_value must test before
// dividing.
int Time_length_minutes(int sg, int ct) {
  switch (Db_getval(rfct_mlc_time_length, sg, ct)) {
    case 1: return 1440;
    case 2: return 10080;
    case 3: return 43200;
    default: return 0;
  }
}
}  // namespace

// The order of the tests is their priority: the first condition that holds supplies the text and
// hides the later ones. Circuit 0 with case 0 means no case is being followed.
char* Format_gte_name_status(char* text, int rack, int sg, int* value) {
  const int ct = Db_getval(rfct_mlc_circuit, sg), cs = Db_getval(rfct_mlc_case, sg);
  const char* no_float = Get_phrase(FPH_No_float);
  if (Db_getval(syst_io_network_status) != 0xFF) {
    std::snprintf(text, LINE, "%s - %s", no_float, Get_phrase(FPH_I_O_scan_in_progress));
  } else if (Pack_not_online(sg)) {
    std::snprintf(text, LINE, "%s - %s", no_float, Get_phrase(FPH_Pack_offline));
  } else if (Db_getval(rfsg_over_offline_thresh, sg)) {
    std::snprintf(text, LINE, "%s - %s", no_float, Get_phrase(FPH_Exceeds_offline_limit));
  } else if (Db_getval(rfsg_mlc_num_cases_included, sg) == 0) {
    std::snprintf(text, LINE, "%s - %s", no_float, Get_phrase(FPH_No_cases_selected));
  } else if (ct == 0 && cs == 0) {
    if (Offline_stop(sg))
      std::snprintf(text, LINE, "%s (%s %d %s)", Get_phrase(FPH_Floating_up), Get_phrase(FPH_stop_float_in),
                    Minutes_left(sg), Get_phrase(FPH_minutes));
    else
      std::snprintf(text, LINE, "%s", Get_phrase(FPH_Float_up_all_satisfied));
  } else {
    char name[LINE];
    // The name is looked up before the stop test, so *value is set for a type 0 circuit even when
    // the text shows only the countdown.
    Circuit_name(name, rack, sg, ct, cs, value);
    if (Offline_stop(sg))
      std::snprintf(text, LINE, "%s (%s %d %s)", Get_phrase(FPH_Floating), Get_phrase(FPH_stop_float_in),
                    Minutes_left(sg), Get_phrase(FPH_minutes));
    else
      Fit_format(text, LINE, "%s %s", Get_phrase(FPH_Float_based_on), name);
  }
  return text;
}

// Row p counts from 0 while the list parameters count from 1, hence p + 1. A row with circuit 0
// and case 0 stands for time with no case followed, and *value is untouched for it.
char* Format_circuit_or_case_name(char* text, int rack, int sg, int p, int* value) {
  const int ct = Db_getval(list_circ, p + 1), cs = Db_getval(list_case, p + 1);
  if (ct == 0 && cs == 0) {
    if (Pack_not_online(sg) || Db_getval(rfsg_over_offline_thresh, sg))
      std::snprintf(text, LINE, "%s", Get_phrase(FPH_No_float));
    else if (Db_getval(rfsg_mlc_num_cases_included, sg) == 0)
      std::snprintf(text, LINE, " %s", Get_phrase(FPH_No_float));
    else
      std::snprintf(text, LINE, "%s", Get_phrase(FPH_Float_up_all_OK));
    return text;
  }
  Circuit_name(text, rack, sg, ct, cs, value);
  return text;
}

char* Format_gte_value(char* text, int sg, int p) {
  const int ct = Db_getval(list_circ, p + 1);
  // Rows of node type 16 show the not-available text when the circuit's first point is unassigned
  // or has no generic file.
  if (Db_getval(list_nodetype, p + 1) == 16) {
    Bdpt bp;
    Db_get_bdpt(&bp, rfgn_addr, sg, ct, 1);
    if (bp.bpidx == 0 || Db_getval(octl_generic_file_idx, BPINDEX, int(bp.bpidx)) == 0) {
      std::snprintf(text, LINE, "%s", Get_phrase(FPH_N_A_2366));
      return text;
    }
  }
  // The row for circuit 0 has no include setting of its own, so it skips this test.
  if (ct != 0 && Db_getval(rfct_mlc_include_circuit, sg, ct) == 0) {
    std::snprintf(text, LINE, "%s", Get_phrase(FPH_N_A_2366));
    return text;
  }
  // The circuit 0 row borrows the time length of circuit 1. With 360 minutes listed and a length
  // of 1440, the share is 0.25 and the text "25.0%".
  const int len = Time_length_minutes(sg, ct ? ct : 1);
  double share = len ? double(Db_getval(list_time, p + 1)) / len : 0.0;
  // Keeps the text at 100.0% when the listed time exceeds the period.
  if (share > 1.0) share = 1.0;
  std::snprintf(text, LINE, "%3.1f%%", share * 100);
  return text;
}

// Returns 1 when the bar is to be drawn, leaving text unwritten, and 0 when it is not.
int Format_gte_bar(char* text, int rack, int sg, int p) {
  (void)rack;
  const int ct = Db_getval(list_circ, p + 1), cs = Db_getval(list_case, p + 1);
  if (ct == 0 && cs == 0) {
    // The status itself is kept, rather than calling Pack_not_online, because 2 must read as
    // startup and other values as offline.
    const int pack = Pack_status(sg);
    if (pack != -1 && pack != 1) {
      std::snprintf(text, LINE, " %s %s", Get_phrase(FPH_Pack), Get_phrase(pack == 2 ? FPH_Startup : FPH_Offline));
      return 0;
    }
    if (Db_getval(rfsg_over_offline_thresh, sg)) {
      std::snprintf(text, LINE, " %d %s", Db_getval(rfsg_mlc_num_cases_offline, sg), Get_phrase(FPH_cases_offline));
      return 0;
    }
    if (Db_getval(rfsg_mlc_num_cases_included, sg) == 0) {
      std::snprintf(text, LINE, " %s", Get_phrase(FPH_No_cases_selected));
      return 0;
    }
    return 1;
  }
  // An excluded circuit gets no bar and no replacement text either: text keeps whatever the caller
  // had in it.
  if (Db_getval(rfct_mlc_include_circuit, sg, ct) == 0) return 0;
  // Status 2 shows startup and 0 shows offline; any other result lets the bar be drawn.
  const int s = Circuit_temp_bdpt(sg, ct, cs);
  if (s == 2 || s == 0) {
    std::snprintf(text, LINE, " %s %s", Get_phrase(FPH_Case), Get_phrase(s == 2 ? FPH_Startup : FPH_Offline));
    return 0;
  }
  return 1;
}
