// The system report: one plain text describing the whole controller (identity and hardware, the
// refrigeration, defrost, schedule, HVAC and lighting sections, every I/O point, the networked
// controllers and scanned devices with their parameters, the audit trail and the alarm routing),
// written into a caller's buffer in the current display language. Lines end with CR LF.
//
// The buffer is never overrun: a report longer than the buffer is cut at its end (the text is
// always ended by a NUL within it).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "devices/DEVICES.h"
#include "http/HTTP.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "service/REPORT-INT.h"
#include "service/SERVICE.h"
#include "xml/XML.h"

namespace {

// ---- Identity and hardware --------------------------------------------------------------------
void identity(Report& r) {
  // Both buffers are refilled again and again below, so each row has to be put before the next
  // text is fetched into the same buffer.
  char t[Xml_text_max], u[Xml_text_max];
  Db_gets(t, syst_store_name);
  // The format pads or cuts the label to 25 bytes, which keeps the colons of this section in one
  // column whatever the length of the translated phrase.
  r.put("%-25.25s: %s\r\n", P(FPH_System_Report), t);
  r.put("%-25.25s: %s\r\n", P(FPH_Mac_Address), Mac_address_text(t, ':'));
  r.put("%-25.25s: %d\r\n", P(FPH_Unit_Address), int(this_74_addr));
  char now[FORMAT_DATE_TIME_MAX];
  r.put("%-25.25s: %s\r\n", P(FPH_Created_on), Report_date_time(now, nullptr, 17));
  r.put("%-25.25s: %s %s\r\n", P(FPH_Software_Version), this_compile_ver.text, " ");
  bool known;
  r.put("%-25.25s: %s %s\r\n", P(FPH_Software_Created), Software_created_text(t, sizeof t, &known), " ");
  Db_gets(t, syst_factory_app_version);
  r.put("%-25.25s: %s\r\n", P(FPH_Factory_Application), t);
  r.put("%-25.25s: %s\r\n", P(FPH_Boot_loader), Report_param_text(t, syst_bootloader_version, 1));
  // One call fills both buffers, the version in t and the creation text in u. Both rows must be
  // written before t is reused for the CPU version.
  Read_webver_file(t, u);
  // The extra 40 bytes hold the 25-byte label, the colon and blank and the NUL, so a full-length
  // text is not cut here.
  char line[Xml_text_max + 40];
  std::snprintf(line, sizeof line, "%-25.25s: %s", P(FPH_Website_Version), t);
  r.put("%s\r\n", line);
  std::snprintf(line, sizeof line, "%-25.25s: %s", P(FPH_Website_Created), u);
  r.put("%s\r\n", line);
  r.put("%-25.25s: %d\r\n", P(FPH_CPU_Base_Board), int(Hardware_word(0)));
  r.put("%-25.25s: %s\r\n", P(FPH_CPU_Version), Hardware_cpu_text(t, sizeof t));
  r.put("%-25.25s: %d %s\r\n", P(FPH_Dynamic_RAM), int(Hardware_word(1)), P(FPH_Mbyte));
  r.put("%-25.25s: %d %s\r\n", P(FPH_Static_RAM), int(Hardware_word(2)), P(FPH_Mbyte));
  r.put("%-25.25s: %d %s   %s\r\n", P(FPH_Serial_Flash), int(Hardware_word(3)), P(FPH_Mbyte),
        Hardware_serial_flash_text(t, sizeof t));
  r.put("%-25.25s: %d %s   %s\r\n", P(FPH_Parallel_Flash), int(Hardware_word(4)), P(FPH_Mbyte),
        Hardware_parallel_flash_text(t, sizeof t));
  // The fill percentage is added only when word 7 is nonzero; otherwise the row gives the size
  // alone.
  if (Hardware_word(7) != 0)
    r.put("%-25.25s: %d %s %3d%% %s\r\n", P(FPH_RAM_Disk), int(Hardware_word(6)), P(FPH_Mbyte), int(Hardware_ram_disk_full()),
          P(FPH_Full));
  else
    r.put("%-25.25s: %d %s\r\n", P(FPH_RAM_Disk), int(Hardware_word(6)), P(FPH_Mbyte));
  Web_settings web;
  Web_server_settings(&web);
  // The port is what follows the last colon, so a listen text of "[::]:80" gives 80. Without a
  // colon the port stays empty and the row ends in the bare colon.
  const char* colon = std::strrchr(web.listen, ':');
  r.put("%-25.25s: %s:%s\r\n", P(FPH_IP_Address), web.address, colon ? colon + 1 : "");
  r.put(" \r\n");
  r.separator();
}

// ---- Control objects ------------------------------------------------------------------------------
void refrigeration(Report& r) {
  // With no suction groups the whole section is left out, heading included.
  const int groups = Db_getval(refr_num_of_sctn_groups);
  if (groups == 0) return;
  r.heading(FPH_Refrigeration);
  r.put("%-16.16s %-16.16s %-10.10s %s\r\n", P(FPH_Name), P(FPH_Type), P(FPH_Setpoint), P(FPH_Value));
  char name[Xml_text_max], type[Xml_text_max], a[Xml_text_max], b[Xml_text_max], unit[Xml_text_max];
  char sp[2 * Xml_text_max], value[2 * Xml_text_max];
  for (int g = 1; g <= groups && g <= 12; g++) {
    // The unit buffer is shared by the group, condenser and circuit rows, so it is set again
    // before each kind of row. Here it takes the pressure unit of this group.
    Sg_pressure_units_text(unit, g, false);
    std::snprintf(sp, sizeof sp, "%s%s", Sg_reference_text(a, g), unit);
    std::snprintf(value, sizeof value, "%s%s", Sg_suction_text(b, g), unit);
    // The name and type are fetched inside the argument list, in an order C++ does not fix, so
    // each needs a buffer of its own.
    r.put("%-16.16s %-16.16s %-10.10s %s\r\n", Sg_description_text(name, g), Node_model_text(type, NODE_MODEL_RACK, g, 0),
          sp, value);
    const int style = Db_getval(rfcd_cond_style, g);
    if (style != 0) {
      // Sensor types 1 and 4 show the condenser target and value in pressure units, the others in
      // temperature units.
      const int sensor = Db_getval(rfcd_cntl_sensor_type, g);
      if (sensor == 1 || sensor == 4) Pressure_units_text(unit);
      else Temp_units_text(unit);
      std::snprintf(sp, sizeof sp, "%s%s", Rack_cond_target_text(a, g), unit);
      std::snprintf(value, sizeof value, "%s%s", Rack_cond_text(b, g), unit);
      r.put("%-16.16s %-16.16s %-10.10s %s\r\n", P(FPH_Condenser), L(LIS_CONDENSER_STYLE, style), sp, value);
    }
    // Needed even after a condenser row, which may have left a pressure unit in the buffer; the
    // circuit rows below show temperatures.
    Temp_units_text(unit);
    const int circuits = Db_getval(rfct_num_of_circuits, g);
    for (int c = 1; c <= circuits && c <= 99; c++) {
      std::snprintf(sp, sizeof sp, "%s%s", Circuit_target_text(a, g, c, 1), unit);
      std::snprintf(value, sizeof value, "%s%s", Circuit_temp_text(b, g, c, 1), unit);
      r.put("%-16.16s %-16.16s %-10.10s %s\r\n", Circuit_name_text(name, g, c, 1, true),
            Node_model_text(type, NODE_MODEL_CIRCUIT, g, c), sp, value);
    }
  }
  r.put(" \r\n");
}

// Tells whether a circuit gets a row in the defrost section: type 0, a defrost type set and at
// least one defrost a day. The search for a first match and the listing both use it, so the
// heading appears only when a row will follow.
bool defrosts(int g, int c) {
  return Db_getval(rfct_type, g, c) == 0 && Db_getval(rfct_defr_type, g, c) != 0 &&
         Db_getval(rfct_defr_num_per_day, g, c) != 0;
}

void defrost(Report& r) {
  const int groups = Db_getval(refr_num_of_sctn_groups);
  bool any = false;
  // Both loops test any, so the search stops at the first circuit that qualifies.
  for (int g = 1; g <= groups && g <= 12 && !any; g++)
    for (int c = 1; c <= Db_getval(rfct_num_of_circuits, g) && c <= 99 && !any; c++) any = defrosts(g, c);
  if (!any) return;
  r.heading(FPH_Defrost);
  r.put("%-16.16s %-8.8s %s\r\n", P(FPH_Name), P(FPH_Duration), P(FPH_Time));
  char name[Xml_text_max], duration[32], t[FORMAT_DATE_TIME_MAX];
  for (int g = 1; g <= groups && g <= 12; g++) {
    for (int c = 1; c <= Db_getval(rfct_num_of_circuits, g) && c <= 99; c++) {
      if (!defrosts(g, c)) continue;
      // The dual-temperature duration while its input is on.
      const bool dual = Db_getval(rfct_dual_temp_enable, g, c) != 0 && Db_getval(digi_current_value, rfct_dual_temp, g, c) != 0;
      std::snprintf(duration, sizeof duration, "%d %s",
                    int(dual ? Db_getval(rfct_alt_defr_interval, g, c) : Db_getval(rfct_defr_interval, g, c)), P(FPH_min));
      r.put("%-16.16s %-8.8s ", Circuit_name_text(name, g, c, 1, true), duration);
      const int n = Db_getval(rfct_defr_num_per_day, g, c);
      // Start times are stored as hhmm numbers, and at most 12 are printed even if the count is
      // higher.
      for (int k = 1; k <= n && k <= 12; k++) r.put("%s ", Report_time_of_day(t, Db_getval(rfct_defr_start_time, g, c, k)));
      r.put("\r\n");
    }
  }
  r.put(" \r\n");
}

void schedules(Report& r) {
  const int count = Db_getval(gsp_count);
  if (count == 0) return;
  r.heading(FPH_Schedules);
  char t[Xml_text_max], line[Xml_text_max], when[FORMAT_DATE_TIME_MAX];
  for (int k = 1; k <= count && k <= 100; k++) {
    Db_gets(t, gsp_name, k);
    // A schedule without a name is shown by its number, so number 3 becomes "#3", the word for
    // schedule and 3 again.
    if (t[0]) r.put("#%d %s\r\n", k, t);
    else r.put("#%d %s %d\r\n", k, P(FPH_Schedule), k);
    const int usage = Db_getval(gsp_usage, k), ctrl = Db_getval(gsp_sched_ctrl, k);
    r.put("   %s: %s\r\n", L(LIS_GSP_USAGE, usage), L(LIS_SCHED_CTRL, ctrl));
    // Control 0 uses no digital input, so the input row is skipped. For the others, point 0 means
    // that none has been assigned.
    if (ctrl != 0) {
      const int point = Db_getval(gsp_oi_bpidx, k);
      if (point == 0) {
        r.put("   %s: %s\r\n", P(FPH_Digital_input), P(FPH_Not_configured));
      } else {
        Bdpt bp;
        Bdpt_decode(&bp, 0, point);
        Bdpt_addr_text(&bp);
        Db_gets(t, digi_name, BPINDEX, point);
        r.put("   %s: %-6.6s %s\r\n", P(FPH_Digital_input), bp.text, t);
      }
    }
    // With control 1 only the input is reported; the stored times are left out.
    if (ctrl == 1) continue;
    const int entries = Db_getval(gsp_sched_num, k);
    // Usages 4 and 5 have only start times, which go on one line. Other usages get a row per entry
    // with start, stop, days and holidays.
    if (usage == 4 || usage == 5) {
      r.put("   ");
      for (int i = 1; i <= entries && i <= 12; i++) r.put("%s ", Report_time_of_day(when, Db_getval(gsp_sched_ontime, k, i)));
      r.put("\r\n");
    } else {
      r.put("   %-7.7s %-7.7s %-7.7s %s\r\n", P(FPH_Start), P(FPH_Stop), P(FPH_Days), P(FPH_Holidays));
      for (int i = 1; i <= entries && i <= 12; i++)
        r.put("   %s\r\n", Schedule_line_text(line, Db_getval(gsp_sched_type, k, i), Db_getval(gsp_sched_ontime, k, i),
                                              Db_getval(gsp_sched_offtime, k, i), Db_getval(gsp_sched_days, k, i),
                                              Db_getval(gsp_sched_hdays, k, i)));
    }
  }
  // Which schedules the networked controllers follow.
  r.put("\r\n%s:\r\n", P(FPH_Schedule_usage));
  r.put("%-16.16s  A  B  C  D\r\n", P(FPH_Controller));
  char name[Xml_text_max];
  // Prints the four schedule numbers of one node. A blank and two digits per number match the
  // three-character steps of the A to D heading, whose letters are explained under the table.
  auto usage_line = [&](const char* label, int node) {
    r.put("%-16.16s %2d %2d %2d %2d\r\n", label, int(Db_getval(octl_gsp_defrost, BPINDEX, node)),
          int(Db_getval(octl_gsp_case_lites, BPINDEX, node)), int(Db_getval(octl_gsp_nite_setbk, BPINDEX, node)),
          int(Db_getval(octl_gsp_start_stop, BPINDEX, node)));
  };
  const int groups = Db_getval(refr_num_of_sctn_groups);
  for (int g = 1; g <= groups && g <= 12; g++) {
    const int pack = Db_getval(rfgn_pack, g);
    // The range test comes first because pack is used as an index. A group is listed only when its
    // night setback schedule is set, though its row shows all four numbers.
    if (pack >= 1 && pack <= 162 && Db_getval(octl_gsp_nite_setbk, BPINDEX, pack) != 0) usage_line(Sg_description_text(name, g), pack);
    for (int c = 1; c <= Db_getval(rfct_num_of_circuits, g) && c <= 99; c++) {
      // Only the circuit's first controller address is looked at. Addresses outside 1 to 162 are
      // skipped before they can serve as an index, and a node with all four numbers zero gets no
      // row.
      const int node = Db_getval(rfgn_addr, g, c, 1);
      if (node < 1 || node > 162) continue;
      if (Db_getval(octl_gsp_defrost, BPINDEX, node) || Db_getval(octl_gsp_case_lites, BPINDEX, node) ||
          Db_getval(octl_gsp_nite_setbk, BPINDEX, node) || Db_getval(octl_gsp_start_stop, BPINDEX, node))
        usage_line(Circuit_name_text(name, g, c, 1, true), node);
    }
  }
  r.put("  A = %s\r\n", P(FPH_Defrost));
  r.put("  B = %s\r\n", P(FPH_Case_Lighting));
  r.put("  C = %s\r\n", P(FPH_Night_Setback));
  r.put("  D = %s\r\n", P(FPH_Shutdown));
  r.put(" \r\n");
}

void hvac(Report& r) {
  const int units = Db_getval(hvac_num_of_ahu);
  if (units == 0) return;
  r.heading(FPH_HVAC);
  r.put("%-16.16s %-16.16s %-10.10s %s\r\n", P(FPH_Name), P(FPH_Type), P(FPH_Setpoint), P(FPH_Value));
  char name[Xml_text_max], type[Xml_text_max], a[Xml_text_max], b[Xml_text_max], unit[Xml_text_max];
  char sp[2 * Xml_text_max], value[2 * Xml_text_max];
  // Set once for the section, since every row here shows temperatures.
  Temp_units_text(unit);
  for (int u = 1; u <= units && u <= 25; u++) {
    std::snprintf(sp, sizeof sp, "%s%s", Ahu_target_text(a, u), unit);
    std::snprintf(value, sizeof value, "%s%s", Ahu_temp_text(b, u), unit);
    r.put("%-16.16s %-16.16s %-10.10s %s\r\n", Ahu_name_text(name, u), Node_model_text(type, NODE_MODEL_HVAC, u, 0), sp,
          value);
  }
  r.put(" \r\n");
}

void lighting(Report& r) {
  const int zones = Db_getval(lite_num_of_zones);
  if (zones == 0) return;
  r.heading(FPH_Lighting);
  r.put("%-16.16s %-7.7s %-7.7s %-7.7s %s\r\n", P(FPH_Name), P(FPH_Start), P(FPH_Stop), P(FPH_Days), P(FPH_Holidays));
  char name[Xml_text_max], line[Xml_text_max];
  for (int z = 1; z <= zones && z <= 25; z++) {
    std::snprintf(name, sizeof name, "%s", L(LIS_LIGHTING_ZONE, Db_getval(lite_zone_name_type, z)));
    if (std::strcmp(name, "User Def.") == 0) Db_gets(name, lite_zone_edited_name, z);
    const int n = Db_getval(lite_num_of_scheds, z);
    // A zone without schedules still gets a row: type 999 makes the schedule text a line of
    // dashes.
    if (n == 0) r.put("%-16.16s %s\r\n", name, Schedule_line_text(line, 999, 0, 0, 0, 0));
    for (int i = 1; i <= n && i <= 12; i++)
      r.put("%-16.16s %s\r\n", name,
            Schedule_line_text(line, Db_getval(lite_sched_type, z, i), Db_getval(lite_sched_ontime, z, i),
                               Db_getval(lite_sched_offtime, z, i), Db_getval(lite_sched_days, z, i),
                               Db_getval(lite_sched_hdays, z, i)));
  }
  r.put(" \r\n");
}
}  // namespace

// Appends at the current length and stores the new one, so successive calls build the report in
// order. The bound on the buffer is kept by passing size and len on each time.
void Report::put(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  len = Append_format_v(buf, size, len, fmt, ap);
  va_end(ap);
}

// The layout picks the form of the text, while the date and time styles come from the system
// settings, so all report times follow the same preferences.
char* Report_date_time(char* out, const Clock_rec* rec, int layout) {
  return Format_date_time(out, rec, layout, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
}

char* Report_time_of_day(char* out, int hhmm) {
  Clock_rec rec{};
  // Splits hhmm into hours and minutes: 1430 gives 30 * 60 + 14 * 3600 = 52200 seconds. The number
  // must not be negative, as the result is made unsigned.
  Secs_to_clock(&rec, uint32_t((hhmm % 100) * 60 + (hhmm / 100) * 3600));
  return Report_date_time(out, &rec, 7);
}

char* Report_param_text(char* out, int pnum, int i) {
  out[0] = 0;
  // A parameter without a definition takes the number branch, as does any that is not text. The
  // caller's buffer must hold Xml_text_max bytes.
  const Parm_def* d = Db_parm_def(pnum);
  // Element i of a parameter kept per element; a single value otherwise.
  if (d && d->base_kind == BK_TEXT) Db_call_at(pnum, i, 1, 1, [&](auto... w) { return Db_gets(out, pnum, w...); });
  else std::snprintf(out, Xml_text_max, "%d", int(Db_call_at(pnum, i, 1, 1, [&](auto... w) { return Db_getval(pnum, w...); })));
  return out;
}

// Bit n of the mask keeps letter n of the phrase, and a clear bit puts a dash there. With the
// letters SMTWRFA, mask 62 (bits 1 to 5) gives "-MTWRF-". At most 15 letters are written, so a
// 16-byte buffer is enough.
char* Day_letters_text(char* out, int mask, bool holidays) {
  const char* letters = P(holidays ? FPH_P0042 : FPH_SMTWRFA);
  int n = 0;
  for (; letters[n] && n < 15; n++) out[n] = (mask >> n) & 1 ? letters[n] : '-';
  out[n] = 0;
  return out;
}

char* Schedule_line_text(char* out, int type, int start, int stop, int days, int holidays) {
  if (type == 999) {
    std::snprintf(out, Xml_text_max, "------- ------- ------- --------");
    return out;
  }
  char on[FORMAT_DATE_TIME_MAX], off[FORMAT_DATE_TIME_MAX], d[16], h[16];
  // Narrowing to 16 bits restores the sign of a value that arrives as unsigned: 65406 becomes
  // -130.
  const int16_t s = int16_t(start), e = int16_t(stop);
  if (type == 11) {
    // Type 11 holds signed offsets rather than times of day. The sign is printed apart from the
    // digits because -30 / 100 is 0 and would lose it; -30 gives "-00:30" and -130 gives "-01:30".
    std::snprintf(on, sizeof on, "%c%02d:%02d", s >= 0 ? '+' : '-', std::abs(s) / 100, std::abs(s) % 100);
    std::snprintf(off, sizeof off, "%c%02d:%02d", e >= 0 ? '+' : '-', std::abs(e) / 100, std::abs(e) % 100);
  } else {
    Report_time_of_day(on, s);
    Report_time_of_day(off, e);
  }
  // The three 7-character columns line up with the headings that the schedule and lighting
  // sections print.
  std::snprintf(out, Xml_text_max, "%-7.7s %-7.7s %-7.7s %s", on, off, Day_letters_text(d, days, false),
                Day_letters_text(h, holidays, true));
  return out;
}

int Write_system_report(char* buf, int size) {
  // A null buffer or one without room for the NUL is refused before anything is written.
  if (!buf || size < 1) return 0;
  buf[0] = 0;
  Report r{buf, size};
  identity(r);
  refrigeration(r);
  defrost(r);
  schedules(r);
  hvac(r);
  lighting(r);
  r.separator();
  Report_points(r);
  Report_devices(r);
  Report_audit(r);
  Report_alarms(r);
  // Goes to the end of the View Output buffer, not into the report.
  Term_printf(0, 0, "Report size: %d bytes\n", r.len);
  return r.len;
}
