// Sublists that put a hint on the message line while the cursor rests on a menu line: what the
// line's command will do, a compressor's capacity and unloaders, the alarm text of a networked
// device's alarm, the description of a device-list entry.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int LINE = 40;
constexpr unsigned DEVICE_LIST_ROWS = 5700;

using mmi_field::F;
using mmi_field::PosI;

void Show_for(const char* text, int seconds) {
  char line[LINE + 1] = {0};
  Copy_text(line, text, LINE);
  Show_message(line);
  if (seconds) Set_message_timeout(seconds);
}
void Show_phrase_for(unsigned phrase, int seconds) { Show_for(Get_phrase(phrase), seconds); }

// Compressor o of the context's suction group: "Comp:o (capacity) " and its unloaders' steps.
void Show_comp_details() {
  const int sg = cur_dim[DK_SG], cp = F().o;
  char text[LINE + 1] = {0};
  float btus = 0;
  Db_getf(&btus, rfcp_btus, sg, cp);
  int n = std::snprintf(text, sizeof text, "%s:%d (%0.1f) ", Get_phrase(FPH_Comp), cp, double(btus));
  const int unloaders = Db_getval(rfcp_num_of_unld, sg, cp);
  if (unloaders > 0 && n >= 0 && n < LINE)
    n += std::snprintf(text + n, sizeof text - size_t(n), "%s ", Get_phrase(unloaders > 1 ? FPH_Unloaders : FPH_Unloader));
  for (int u = 1; u <= unloaders && n >= 0 && n < LINE; ++u)
    n += std::snprintf(text + n, sizeof text - size_t(n), "%d%% ", int(Db_getval(rfcp_unld_pct, sg, cp, u)));
  Show_for(text, 5);
  if (Eval_cond_code(VIF_Show_auto_patterns)) F().E = 2;  // automatic step patterns: the line is held read-only
}

// The device library's text of the alarm on this line of a networked controller's alarm list.
void Show_vq2_alarm_name() {
  const int p = PosI() - 1, node = cur_dim[DK_OCTL];
  if (node < 1 || p < 0) return;
  const int slot = Db_getval(octl_generic_file_idx, BPINDEX, node) - 1;
  if (slot < 0) return;
  const int alarm = Db_getval(octl_generic_param_list, p + 1);
  char line[LINE + 1] = " ";
  Copy_text(line + 1, Dev_alarm_text(slot, alarm - 1), LINE - 1);
  Show_message(line);
}

// The description of the device-list entry under the cursor; any other line clears the hint.
void set_devfile_info() {
  if (F().p != DEVICE_LIST_ROWS) return Show_message("");
  char text[LINE + 1] = {0};
  Db_gets(text, octl_generic_devlist_info, PosI());
  text[LINE] = '\0';
  Show_message(text);
}

void set_download_msg() { Show_phrase_for(FPH_Download_settings_from_740_to, 3); }
void set_upload_msg() { Show_phrase_for(FPH_Upload_settings_from_Device_to, 3); }
void set_copy_msg() {
  Show_phrase_for(FPH_Copy_settings_into_740_databas, 3);
  mmi_cells[0] = F().p;
}
void set_import_msg() { Show_phrase_for(FPH_Import_parameter_data_to_740, 3); }
void set_alarm_msg() { Show_phrase_for(FPH_Configure_alarms, 3); }
void set_load_default_msg() {
  audit_mode = 2;
  Show_phrase_for(FPH_Load_factory_settings, 3);
}
void set_ext_cfg_msg() { Show_phrase_for(FPH_Extended_Configuration, 3); }
void set_rw_cfg_msg() { Show_phrase_for(FPH_Read_cfg_from_or_write_cfg_to, 3); }
void Set_alarm_action_msg() { Show_phrase_for(MPH_Set_value_and_press_Apply, 5); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(7949, Show_comp_details),    MMI_ROW(7961, Show_vq2_alarm_name),
    MMI_ROW(7980, set_devfile_info),     MMI_ROW(7981, set_download_msg),
    MMI_ROW(7982, set_upload_msg),       MMI_ROW(7983, set_copy_msg),
    MMI_ROW(7985, set_import_msg),       MMI_ROW(7987, set_alarm_msg),
    MMI_ROW(7988, set_load_default_msg), MMI_ROW(7989, set_ext_cfg_msg),
    MMI_ROW(7990, set_rw_cfg_msg),       MMI_ROW(7995, Set_alarm_action_msg),
};
}  // namespace

const Mmi_code_rows Arf_msg_rows = {rows, sizeof rows / sizeof rows[0]};
