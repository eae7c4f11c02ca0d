// Value functions of the status lines: the I/O network scan and its board summary, the operation and
// live value of I/O points, the history display points, and what a networked TQC controller reports
// about itself.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Database/UTIL-DB.h"
#include "history/HISTORY.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::get_or_0;

namespace {
constexpr int Max_nodes = 162, Max_calc_points = 96, Calc_board_type = 23;

void statuslines_put(Line_record* line, const char* text) {
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
}

// The date and time of a moment in seconds since 1970, as the date and time screen shows it.
void date_time_text(Line_record* line, uint32_t secs) {
  Clock_rec rec;
  std::memset(&rec, 0, sizeof rec);
  Secs_to_clock(&rec, secs);
  char text[FORMAT_DATE_TIME_MAX];
  Format_date_time(text, &rec, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  statuslines_put(line, text);
}

// The board point a reference holder designates at the context (holder's indexes, then `over` when
// at_over), 0 for none.
int designated_point(const Line_record* line, bool at_over) {
  Bdpt bp{};
  int rc;
  if (at_over) rc = Db_get_bdpt(&bp, int(line->bnum), int(line->over));
  else if (line->context) rc = Db_get_bdpt(&bp, int(line->bnum), DIMLIST, line->context);
  else return 0;
  return rc == AOK ? int(bp.bpidx) : 0;
}

// Operation of digital point p: manual override (remote off, remote on, or the list's manual on/off)
// or automatic on/off.
void operation(Line_record* line, int p) {
  const int32_t v = get_or_0(Db_getval(digi_current_value, BPINDEX, p));
  const int32_t o = get_or_0(Db_getval(digi_override_status, BPINDEX, p));
  const int32_t s = get_or_0(Db_getval(digi_rco_ro_override_status, BPINDEX, p));
  line->type = 256;
  line->format_text[0] = '\0';
  if (o == 2) {
    if (s == 7) {
      line->ival = 3;
      statuslines_put(line, Get_phrase(FPH_Remote_Off));
    } else if (s == 6) {
      line->ival = 4;
      statuslines_put(line, Get_phrase(FPH_Remote_On));
    } else {
      line->ival = v ? 1 : 2;
    }
    return;
  }
  line->ival = v ? 4 : 3;
  statuslines_put(line, Get_phrase(v ? FPH_Auto_On : FPH_Auto_Off));
}

// Value of analog point p's element pnum in the display units with the unit of its current value
// ("456ppm", "72.3°F").
void statuslines_analog_value(Line_record* line, int pnum, int p) {
  Line_get_display_value(line, pnum, BPINDEX, p);
  const int unit = p ? Db_get_units(nullptr, anlg_current_value, BPINDEX, p) : 0;
  const char* unit_text = Get_list_phrase(LIS_UNITS, unit);
  if (unit == 6)
    std::snprintf(line->format_text, sizeof line->format_text, "%d%s", int(line->fval * 10), unit_text);
  else
    std::snprintf(line->format_text, sizeof line->format_text, "%0.1f%s", line->fval, unit_text);
}
int context_point(const Line_record* line) { return line->context ? int(line->context[DK_BPIDX]) : 0; }

// The row of the TQC node the screen shows, -1 for none.
int tqc_row() {
  const int shown = get_or_0(Db_getval(smgt_tqc_show_idx));
  return Find_tqc_node(get_or_0(Db_getval(smgt_tqc_lon_address, shown)));
}
void tqc_int(Line_record* line, int pnum, int element) {
  const int n = tqc_row();
  line->ival = n >= 0 ? get_or_0(Db_getval(pnum, n + 1, element)) : 0;
  line->type = 256;
}
void tqc_text(Line_record* line, int element) {
  const int n = tqc_row();
  char text[DB_REQ_TEXT] = "";
  if (n >= 0 && Db_gets(text, smgt_tqc_nonpnu_str, n + 1, element) != AOK) text[0] = '\0';
  statuslines_put(line, text);
  line->ival = 0;
  line->type = 0;
}
}  // namespace

// ---- I/O network -------------------------------------------------------------------------------------
// Scanning or verifying: the node reached; afterwards the last scan's date and time.
void Line_io_scan_status(Line_record* line) {
  const int32_t s = Db_getval(syst_io_network_status);
  line->type = 256;
  if (s <= 161) {
    line->ival = s;
  } else if (s >= 1000 && s <= 1161) {
    line->ival = s - 1000;
  } else {
    line->ival = get_or_0(Db_getval(syst_last_io_scan_time));
    date_time_text(line, uint32_t(line->ival));
    return;
  }
  std::snprintf(line->format_text, sizeof line->format_text, "%d", int(line->ival));
}

void Line_board_count_header(Line_record* line) {
  std::snprintf(line->format_text, sizeof line->format_text, "%-12s  %s", Get_phrase(FPH_Configured), Get_phrase(FPH_Scanned));
  line->type = 0;
}

// Configured boards of a type and the nodes of its kind the scan found (N/A for a type the scan does
// not report).
void Line_board_count(Line_record* line) {
  const int t = line->over;
  int a = 0;
  switch (t) {
    case 1: a = 2; break;
    case 2: a = 1; break;
    case 3: a = 4; break;
    case 4: a = 3; break;
    case 7: a = 7; break;
    case 8: a = 9; break;
    case 9: a = 8; break;
    case 17: a = 18; break;
    case 21: a = 16; break;
    default: a = 0;
  }
  int32_t c = get_or_0(Db_getval(dbsy_board_count, t));
  if (a == 9) c = get_or_0(Db_getval(dbsy_board_count, 8)) + get_or_0(Db_getval(dbsy_board_count, 15));
  line->type = 0;
  if (a == 0) {
    std::snprintf(line->format_text, sizeof line->format_text, "%-12d  %s", int(c), Get_phrase(FPH_N_A));
    return;
  }
  const int nodes = get_or_0(Db_getval(ndb_no_nodes, 1));
  int b = 0;
  for (int i = 0; i < nodes && i < Max_nodes; ++i) {
    const int32_t subnet = get_or_0(Db_getval(ndb_subnet, i + 1));
    b += subnet == a || (a == 9 && subnet == 15);
  }
  std::snprintf(line->format_text, sizeof line->format_text, "%-12d  %d", int(c), b);
}

void Line_free_count(Line_record* line) {
  line->type = 256;
  if (line->over == 1) line->ival = Max_nodes - get_or_0(Db_getval(dbsy_board_count_total));
  else if (line->over == 3) line->ival = Max_calc_points - get_or_0(Db_getval(dbsy_board_count, Calc_board_type));
  else line->ival = Max_nodes - get_or_0(Db_getval(ndb_no_nodes, 1));
}

// The rescan range type shows the stored choice (subnet or address range), so that it agrees
// with the address lines the choice shows below it.
void Line_rescan_range_type(Line_record* line) { Line_fetch_value(line); }

// ---- I/O points ---------------------------------------------------------------------------------------
void Line_relay_operation(Line_record* line) { operation(line, designated_point(line, false)); }
void Line_relay_operation_at(Line_record* line) { operation(line, designated_point(line, true)); }
// The operation of the relay a holder designates at the context's object (its first indexes) and
// `over` (its last index): a lighting zone's relay n.
void Line_zone_relay_operation(Line_record* line) {
  Bdpt bp{};
  const bool held = line->context && Db_get_bdpt(&bp, int(line->bnum), LDIMLIST, line->context, int(line->over)) == AOK;
  operation(line, held ? int(bp.bpidx) : 0);
}
void Line_point_operation(Line_record* line) { operation(line, context_point(line)); }
// The name of the context's point; a point without a name of its own and without an owner to name
// it shows an empty name rather than the database's placeholder "?".
void Line_point_name(Line_record* line) {
  Line_fetch_context_point(line);
  if (std::strcmp(line->format_text, "?") == 0) line->format_text[0] = '\0';
}
void Line_point_value(Line_record* line) {
  statuslines_analog_value(line, anlg_current_value, designated_point(line, false));
}
void Format_anlg_current_value(Line_record* line) {
  statuslines_analog_value(line, anlg_current_value, context_point(line));
}
void Format_anlg_override_value(Line_record* line) {
  statuslines_analog_value(line, anlg_override_value, context_point(line));
}
void Line_point_calibration(Line_record* line) {
  statuslines_analog_value(line, anlg_calibration, designated_point(line, false));
}
void Format_anlg_calibration(Line_record* line) {
  statuslines_analog_value(line, anlg_calibration, context_point(line));
}

// ---- History display ----------------------------------------------------------------------------------
void Line_history_point_name(Line_record* line) {
  const int d = get_or_0(Db_getval(hist_disp_dp, int(line->over), int(get_or_0(Db_getval(hist_disp_auto_view))) + 1));
  line->type = 0;
  if (d < 1 || d > 600 || get_or_0(Db_getval(hist_ldp_create_time, d)) == 0) {
    statuslines_put(line, Get_phrase(FPH_Not_configured));
    return;
  }
  uint8_t key[3];
  for (int k = 0; k < 3; ++k) key[k] = uint8_t(get_or_0(Db_getval(hist_ldp_param_args, d, k + 1)));
  char text[HIST_LINE_SIZE] = "";
  Format_datapoint_name(text, get_or_0(Db_getval(hist_ldp_node_type, d)), get_or_0(Db_getval(hist_ldp_param_num, d)), key);
  statuslines_put(line, text);
}

// ---- TQC node information -----------------------------------------------------------------------------
void Line_tqc_ip_address(Line_record* line) {
  const int n = tqc_row();
  char text[32] = "";
  if (n >= 0) {
    const uint32_t addr = uint32_t(get_or_0(Db_getval(smgt_tqc_nonpnu_rsv, n + 1, 1)));
    Format_ip_addr(&addr, text);
  }
  statuslines_put(line, text);
  line->ival = 0;
  line->type = 0;
}
void Line_tqc_host_name(Line_record* line) { tqc_text(line, 2); }
void Line_tqc_mac_address(Line_record* line) { tqc_text(line, 3); }
void Line_tqc_lon_address(Line_record* line) {
  line->ival = get_or_0(Db_getval(smgt_tqc_lon_address, int(get_or_0(Db_getval(smgt_tqc_show_idx)))));
  line->type = 256;
}
void Line_tqc_major_version(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_int, 1); }
void Line_tqc_minor_version(Line_record* line) { tqc_text(line, 1); }
void Line_tqc_order_head(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_rsv, 4); }
void Line_tqc_order_tail(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_rsv, 2); }
void Line_tqc_software_version(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_rsv, 3); }
void Line_tqc_heap_total(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_int, 7); }
void Line_tqc_heap_free(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_int, 8); }
void Line_tqc_heap_low_water(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_int, 11); }
void Line_tqc_netpages_free(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_int, 9); }
void Line_tqc_netpages_low_water(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_int, 10); }
void Line_tqc_flash_writes(Line_record* line) { tqc_int(line, smgt_tqc_nonpnu_int, 2); }
