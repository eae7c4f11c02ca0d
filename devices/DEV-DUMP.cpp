// The device-file information dump of the service console: a plain-text account of one slot.
#include <cstdio>
#include <cstring>

#include "devices/DEVICES.h"

// Writes a readable account of one device slot to an open file, section by section: identity,
// groups, XML tags, parameters, alarms, lists, special entries, polling, and a block that depends
// on the category. Post_device_file_info drives it all and changes nothing in the slot; Counted
// and Field print the recurring line shapes. Format_dfile_value turns a raw value into text in the
// caller's buffer and returns that buffer, so it can stand directly among the printing arguments.
// Stored counts are printed as they are, while the table loops limit them to the array sizes.
char* Format_dfile_value(char* out, int slot, int index, int32_t raw, int width) {
  if (slot < 0 || index < 0) {
    std::strcpy(out, "      ERROR");
    return out;
  }
  int w = width;
  char text[64];
  Dev_format_value(raw, slot, index, 3, text, &w);
  // The width goes in and comes back through w; a negative value on return marks a value that
  // could not be formatted, and the error text replaces it.
  if (w < 0) std::strcpy(out, "      ERROR");
  else std::strcpy(out, text);
  return out;
}

namespace {
// Control characters, including the 0 of a field that was not set, would break up the line, so
// they show as a question mark.
char Letter(uint8_t c) { return c < 32 ? '?' : char(c); }
// The label is itself the format string and must contain exactly one integer conversion for count.
// The list must have at least count entries; a count of 0 prints just the label line.
void Counted(FILE* f, const char* label, int count, const uint16_t* list) {
  std::fprintf(f, label, count);
  for (int i = 0; i < count; ++i) std::fprintf(f, " %03d", list[i]);
  std::fprintf(f, "\n");
}
// The name is padded on the right to pad characters, so the values line up while names stay
// shorter than pad: the 19 letters of Capacity_compressor leave one blank at 20.
void Field(FILE* f, int pad, const char* label, int value) { std::fprintf(f, "%-*s%d\n", pad, label, value); }
}  // namespace

void Post_device_file_info(FILE* f, int slot) {
  if (!f || slot < 0 || slot >= DEV_SLOTS) return;
  const Device_slot& s = dev_slots[slot];
  std::fprintf(f,
               "***********************************************************************\n\ndfile        %d\n"
               "device_id    %s\nmodel_name   %s\nfilename     %s\ncategory     %d\nsub_category %d\n"
               "installed    %d\n\nnum_group    %d\n",
               slot, s.device_id, s.model_name, s.filename, s.category, s.sub_category, s.installed, s.num_group);
  // The heading above shows the stored count, the loop uses the limited one, so an oversized count
  // stays visible without reading past the group table.
  int ng = s.num_group > DEV_GROUPS ? DEV_GROUPS : s.num_group;
  if (ng > 0) {
    std::fprintf(f, "\ngp  data name\n");
    for (int g = 0; g < ng; ++g) std::fprintf(f, "%02d %5d %s\n", g + 1, s.group_data[g], Dev_group_text(slot, g));
  }
  std::fprintf(f, "\nxmltag_count %d\n", s.xmltag_count);
  int nx = s.xmltag_count > DEV_XML ? DEV_XML : s.xmltag_count;
  if (nx > 0) {
    std::fprintf(f, "\n # %-*s RPN display\n", 20, "tag");
    // Entries are numbered from 1 in the order of the slot's table, which the installation has
    // sorted by tag, not in the order of the device file.
    for (int i = 0; i < nx; ++i)
      std::fprintf(f, "%02d %-*s %03d %s\n", i + 1, 20, s.xml[i].tag, s.xml[i].rpn, Dev_xmlname_text(slot, i));
  }
  std::fprintf(f, "\nnum_parm %d\n", s.num_parm);
  int np = s.num_parm > DEV_PARMS ? DEV_PARMS : s.num_parm;
  if (np > 0) {
    std::fprintf(f, "\nRPN  U  X  L scaling  CID   VID m 2          def          min          max gp exp R OPN "
                    "SortCIDVID SoI xml name\n");
    for (int p = 0; p < np; ++p) {
      // Three buffers are needed because the three formatted values are arguments of one print
      // call and must all exist at the same time.
      char d[32], mn[32], mx[32];
      // Packs the flags back into the layout of the device file's column: bit 0 hidden, bits 1 and
      // 2 access, bit 4 input. Hidden 1, access 2 and input 1 give 1 + 4 + 16 = 21.
      int x = (Dev_parm_is_hidden(slot, p) & 1) + 2 * (Dev_parm_access(slot, p) & 3) + 16 * s.input[p];
      // Scaling is stored unsigned and cast back, so 65535 prints as -1. The SortCIDVID and SoI
      // columns are no property of the parameter in the row: key and key_index were sorted
      // together, so row p shows the p-th entry of the search index, and SoI is the zero-based row
      // it points to.
      std::fprintf(f, "%03d %2d %2d %2d %6d %5d %5d %c %c %s %s %s %2d %3d %c %03d %10d %03d %03d %s\n", p + 1,
                   s.unit[p], x, s.dyn_list[p], int16_t(s.scaling[p]), s.cid[p], s.vid[p], Letter(s.vqmtype[p]),
                   Letter(s.vq2type[p]), Format_dfile_value(d, slot, p, Dev_parm_default(slot, p), 12),
                   Format_dfile_value(mn, slot, p, s.min[p], 12), Format_dfile_value(mx, slot, p, s.max[p], 12),
                   s.group[p], s.exponent[p], Letter(s.rws[p]), s.opn[p], int32_t(s.key[p]), s.key_index[p],
                   s.xml_index[p], Dev_parm_text(slot, p));
    }
  }
  std::fprintf(f, "\nvqc_alarm_info_installed %d\nalarm_info.installed     %d\nalarm_info.num_alarm     %d\n",
               s.vqc_alarm_installed, s.alarm_installed, s.num_alarm);
  int na = s.num_alarm > DEV_ALARMS ? DEV_ALARMS : s.num_alarm;
  if (na > 0) {
    std::fprintf(f, "\nalm   cid   vid dis name\n");
    for (int a = 0; a < na; ++a)
      std::fprintf(f, "%03d %5d %5d %3d %s\n", a + 1, s.alarm_cid[a], s.alarm_vid[a], Dev_alarm_attr(slot, a),
                   Dev_alarm_text(slot, a));
  }
  std::fprintf(f, "\nnum_lists  %d\nlist_count %d\n", s.num_lists, s.list_count);
  // The loop is bounded by list_count; num_lists is just printed.
  int nl = s.list_count > DEV_LISTS ? DEV_LISTS : s.list_count;
  if (nl > 0) {
    std::fprintf(f, "\nls idx list_val entry\n");
    for (int l = 0; l < nl; ++l) {
      std::fprintf(f, "\n%02d:%s\n", l + 1, s.dev.list[l].name);
      int c = s.dev.list[l].count > DEV_LIST_ITEMS ? DEV_LIST_ITEMS : s.dev.list[l].count;
      for (int i = 0; i < c; ++i)
        std::fprintf(f, "%02d %03d %8d %s\n", l + 1, i + 1, s.dev.list[l].value[i], Dev_list_text(slot, l, i));
    }
  }
  // The text ends without a line break because the boolize items follow on the same line.
  std::fprintf(f,
               "\nmain_switch           %d\nservice_pin           %d\ntqc_heartbeat         %d\n"
               "sp_io_func1_entries   %d\nsp_io_func2_installed %d\nboolize_func %03d %03d %2d",
               s.main_switch, s.service_pin, s.tqc_heartbeat, int(s.sp_io_func1_entries), s.sp_io_func2_installed,
               s.bool_source, s.bool_dest, s.bool_count);
  for (int i = 0; i < s.bool_count && i < DEV_BOOL_ITEMS; ++i) std::fprintf(f, " %d", s.bool_items[i]);
  std::fprintf(f, "\n");
  Counted(f, "summ_set_list %2d", s.summ_set_count, s.summ_set_list);
  Counted(f, "summ_msr_list %2d", s.summ_msr_count, s.summ_msr_list);
  Counted(f, "fex_alm_list  %2d", s.fex_alm_count, s.fex_alm_list);
  Counted(f, "oi_bdpt       %2d", s.oi_count, s.oi_bdpt);
  Counted(f, "si_bdpt       %2d", s.si_count, s.si_bdpt);
  Counted(f, "ro_bdpt       %2d", s.ro_count, s.ro_bdpt);
  Counted(f, "vo_bdpt       %2d", s.vo_count, s.vo_bdpt);
  int polls = 0;
  while (polls < 50 && s.poll_index[polls]) ++polls;
  std::fprintf(f, "polling count %2d\n", polls);
  if (polls > 0) {
    std::fprintf(f, "RPN period priority\n");
    for (int i = 0; i < polls; ++i)
      std::fprintf(f, " %03d %6d %d\n", s.poll_index[i], s.poll_period[i], s.poll_priority[i]);
  }
  const Dev_special& sp = s.sp;
  // The special data is read according to the category: shared[0] is an inside temperature status
  // for 8, quick_setups for 1 and Po_optimization for 2. Other categories get no block here.
  if (s.category == 8) {
    std::fprintf(f, "\nHVAC:\n");
    const char* names[10] = {"status_inside_temp", "status_outside_temp", "status_occupancy", "status_mode",
                             "stage.cool", "stage.heat", "in_hum_snsr", "out_hum_snsr", "in_tmp_snsr", "out_tmp_snsr"};
    // The values must stay in the order of the names above. Cool is taken from shared[5] and heat
    // from shared[4], so the indexes do not simply count up.
    const int values[10] = {sp.shared[0], sp.shared[1], sp.shared[2], sp.shared[3], sp.shared[5],
                            sp.shared[4], sp.hvac_rest[0], sp.hvac_rest[1], sp.hvac_rest[2], sp.hvac_rest[3]};
    for (int i = 0; i < 10; ++i) Field(f, 20, names[i], values[i]);
  } else if (s.category == 1) {
    std::fprintf(f, "\nEVAP:\n");
    const char* head[6] = {"quick_setups", "config_lock", "no_of_evaps", "max_cases", "num_of_cases_idx",
                           "num_status_codes"};
    const int hv[6] = {sp.shared[0], sp.shared[1], sp.shared[2], sp.shared[3], sp.shared[4], sp.num_status_codes};
    for (int i = 0; i < 6; ++i) Field(f, 17, head[i], hv[i]);
    // Finds the last non-zero code so that trailing zeros are left out but inner ones are kept: 5,
    // 0, 7, 0, 0 prints as 5 0 7. With no code at all last stays -1 and the label stands alone.
    int last = -1;
    for (int i = 0; i < 101; ++i)
      if (sp.status_mlc_codes[i]) last = i;
    std::fprintf(f, "status_mlc_codes");
    for (int i = 0; i <= last; ++i) std::fprintf(f, " %d", sp.status_mlc_codes[i]);
    std::fprintf(f, "\n");
    struct Row {
      const char* name;
      int value;
    };
    const Row rows[] = {
        {"status_list", sp.status_list}, {"regulator_list", sp.regulator_list}, {"mlc_type", sp.mlc_type},
        {"mlc_reg_status1", sp.mlc_reg_status[0]}, {"mlc_reg_status2", sp.mlc_reg_status[1]},
        {"mlc_reg_status3", sp.mlc_reg_status[2]}, {"mlc_reg_status4", sp.mlc_reg_status[3]},
        {"case_temp1", sp.case_temp[0]}, {"case_temp2", sp.case_temp[1]}, {"case_temp3", sp.case_temp[2]},
        {"case_temp4", sp.case_temp[3]}, {"case_status1", sp.case_status[0]}, {"case_status2", sp.case_status[1]},
        {"case_status3", sp.case_status[2]}, {"case_status4", sp.case_status[3]}, {"case_cutin1", sp.case_cutin[0]},
        {"case_cutin2", sp.case_cutin[1]}, {"case_cutin3", sp.case_cutin[2]}, {"case_cutin4", sp.case_cutin[3]},
        {"case_cutout1", sp.case_cutout[0]}, {"case_cutout2", sp.case_cutout[1]},
        {"case_cutout3", sp.case_cutout[2]}, {"case_cutout4", sp.case_cutout[3]},
        {"case_setpoint1", sp.case_setpoint[0]}, {"case_setpoint2", sp.case_setpoint[1]},
        {"case_setpoint3", sp.case_setpoint[2]}, {"case_setpoint4", sp.case_setpoint[3]},
        {"case_diff1", sp.case_diff[0]}, {"case_diff2", sp.case_diff[1]}, {"case_diff3", sp.case_diff[2]},
        {"case_diff4", sp.case_diff[3]}, {"max_defrost1", sp.max_defrost[0]}, {"max_defrost2", sp.max_defrost[1]},
        {"max_defrost3", sp.max_defrost[2]}, {"max_defrost4", sp.max_defrost[3]}, {"clean_ctrl", sp.clean_ctrl},
        {"clean_mode", sp.clean_mode}, {"defrost", sp.defrost}, {"defrost_off", sp.defrost_off},
        {"light", sp.light}, {"nightsb", sp.nightsb}, {"shutdown", sp.shutdown},
        {"defrost_relays", sp.defrost_relays}, {"defrost_start", sp.defrost_start},
        {"defrost_hold", sp.defrost_hold}, {"dewpoint", sp.dewpoint}, {"status_nsb", sp.status_nsb},
        {"status_fan", sp.status_fan}, {"status_ash", sp.status_ash}, {"status_light", sp.status_light},
        {"status_door", sp.status_door}, {"mlc_target_type", sp.mlc_target_type}, {"eev.parm", sp.eev_parm},
        {"eev.valve", sp.eev_valve}, {"demand_defrost", sp.demand_defrost}, {"wr_target_type", sp.wr_target_type},
        {"alm_set_type", sp.alm_set_type}};
    for (const Row& r : rows) Field(f, 17, r.name, r.value);
    Counted(f, "demresp_cancel_list %d", sp.demresp_cancel_count, sp.demresp_cancel_list);
    char label[40];
    for (int k = 0; k < 4; ++k) {
      // The doubled percent sign survives this call as a single one, so the label becomes
      // fex_case_alm_list1 %2d, the format that Counted expects.
      std::snprintf(label, sizeof label, "fex_case_alm_list%d %%2d", k + 1);
      Counted(f, label, sp.fex_case_alm_count[k], sp.fex_case_alm_list[k]);
    }
    for (int k = 0; k < 4; ++k) {
      std::snprintf(label, sizeof label, "fex_temp_alm_hi%d   %%2d", k + 1);
      Counted(f, label, sp.fex_temp_hi_count[k], sp.fex_temp_alm_hi[k]);
    }
    for (int k = 0; k < 4; ++k) {
      std::snprintf(label, sizeof label, "fex_temp_alm_lo%d   %%2d", k + 1);
      Counted(f, label, sp.fex_temp_lo_count[k], sp.fex_temp_alm_lo[k]);
    }
  } else if (s.category == 2) {
    std::fprintf(f, "\nPACK:\n");
    const char* names[13] = {"Po_optimization", "Po_suction_press", "Po_reference", "Pc_discharge_press",
                             "suction_status", "nightsb", "Capacity_compressor", "Capacity_condenser",
                             "Comp_setpoint", "Cond_setpoint", "Pc_reference", "setpoint_type", "inj_on_output"};
    // Parallel to the names above; shared[4] comes late here because Pc_reference stands near the
    // end of the list.
    const int values[13] = {sp.shared[0], sp.shared[1], sp.shared[2], sp.shared[3], sp.shared[5],
                            sp.pack_rest[0], sp.pack_rest[1], sp.pack_rest[2], sp.pack_rest[3], sp.pack_rest[4],
                            sp.shared[4], sp.setpoint_type, sp.pack_rest[5]};
    for (int i = 0; i < 13; ++i) Field(f, 20, names[i], values[i]);
  }
  std::fprintf(f, "\n");
}
