// Init functions of the file screens (the directory listing, a file's details, the text viewer)
// and of the case alarm-configuration and leak-detector configuration lists.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

Txview_text Txview_file;

namespace {
using mmi_field::Screen_code;

constexpr int POLL_PASSES = 6;

bool Networked() { return unit_type == 82; }
int list_poll = 0, detail_poll = 0;

// A request to the directory task of the gateway unit this networked unit belongs to.
void Ask_gateway(int fc, const void* data, int len) {
  const uint16_t src = uint16_t(this_unit_addr * 256 + MMIT), dest = uint16_t(this_74_addr * 256 + BOOL);
  while (!Send_task_msg_ex(dest, data, uint8_t(len), src, uint16_t(fc), 0, 2, 1)) Task_delay(0, 0, 50);
}
void Redraw_each_pass() {
  if (!dialog_screen) Screen_refresh_callback = [](int) { Raise_refresh(4); };
}
// The listing is read again every few passes while the screen is shown.
void Step(int& counter) {
  if (Screen_is_new_opening()) counter = 0;
}
void Count_pass(int& counter) { counter = counter + 1 >= POLL_PASSES ? 0 : counter + 1; }

void get_all_files() {
  const uint8_t gateway = Screen_code() == SCN_09_0355;
  flds_per_page = 15;
  Step(list_poll);
  if (list_poll == 0) {
    if (Networked()) Ask_gateway(FC_DEVICE_FILES_INFO, &gateway, 1);
    get_dir_info(gateway);
  }
  if (!Networked()) Db_putval(0, octl_dir_location);
  else if (gateway) Db_putval(1, octl_dir_location);
  Redraw_each_pass();
  Count_pass(list_poll);
}

void Get_file_details() {
  Step(detail_poll);
  if (detail_poll == 0) {
    Show_message_phrase(FPH_Read);
    Set_message_timeout(2);
    const bool controller = !Networked() || Db_getval(octl_dir_location) == 1;
    char name[MMI_FILE_NAME + 1] = "";
    Db_gets(name, octl_dir_result, cur_dim[DK_FILES], controller ? 1 : this_uconn);
    const uint8_t from_gateway_list = Get_screen_in_history(SCN_09_0355) ? 1 : 0;
    Read_edf_file_revision(name, from_gateway_list);
    if (Networked()) {
      uint8_t data[MMI_FILE_NAME + 2] = {from_gateway_list};
      Copy_text(reinterpret_cast<char*>(data + 1), name, MMI_FILE_NAME);
      Ask_gateway(FC_DEVICE_FILE_REVISION, data, int(std::strlen(name)) + 2);
    }
  }
  Redraw_each_pass();
  Count_pass(detail_poll);
}

// Reads the chosen file whole and indexes its lines: one 32-bit start offset per line, stored
// downwards from the buffer's end; the text gives way where the two would meet.
void Init_txview_from_file() {
  Txview_text& v = Txview_file;
  if (!Screen_is_new_opening() && v.path[0]) return;
  Txview = Txview_rec{};
  v.length = 0;
  v.file_time = 0;
  char listed[MMI_FILE_NAME + 1] = "", leaf[MMI_FILE_NAME + 1] = "";
  Db_gets(listed, octl_dir_result, cur_dim[DK_FILES], Networked() ? this_uconn : 1);
  std::snprintf(v.path, sizeof v.path, "%s%s", Device_dir(), listed);
  // The name comes from a listing (possibly another unit's): only a plain file name is opened.
  // The listing holds the device library's own files too, which are read from its archive where
  // the folder has no newer copy, as the details screen reads their revision.
  int bytes = 0;
  if (Device_leaf_name(leaf, listed, sizeof leaf)) {
    Register_device_archive();
    bytes = Load_file_ex(v.text, Device_dir(), leaf, nullptr, TXVIEW_BUFFER - 8, &v.file_time, nullptr,
                         Device_archive_name(), nullptr);
  }
  if (bytes < 0) bytes = 0;
  Debug_printf("Read %d bytes from %s ..\n", bytes, v.path);
  if (!bytes) {
    v.text[0] = '\0';
    return;
  }
  auto slot = [](int line) { return TXVIEW_BUFFER - 4 * line; };
  auto put = [&](int at, int32_t offset) { std::memcpy(v.text + at, &offset, 4); };
  int lines = 1, width = 0, longest = 0;
  put(slot(1), 0);
  int32_t len = bytes;
  for (int32_t i = 0; i < len; ++i) {
    const char c = v.text[i];
    if (c == '\n' || c == '\0') {
      if (slot(lines + 1) <= i + 1) {  // the index reaches the text: the text ends here
        len = i;
        break;
      }
      ++lines;
      put(slot(lines), i + 1);
      if (width > longest) longest = width;
      width = 0;
      if (len > slot(lines) - 1) len = slot(lines) - 1;
    } else if (char_info[uint8_t(c)].cls >= CHAR_CLASS_LEAD) {
      width += 2;
      ++i;
    } else {
      ++width;
    }
  }
  if (width > longest) longest = width;
  if (len > slot(lines) - 1) len = slot(lines) - 1;
  v.text[len] = '\0';
  v.length = len;
  Txview.lines = lines;
  Txview.width = longest;
}

// ---- Case alarm configuration and leak detectors ----

// The circuit's alarm list is built for its case sensor: the list's first point is that sensor
// (without it the list would belong to whatever point an earlier screen left there).
void Init_EMA_740circuit_cfg() {
  const int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT], ca = cur_dim[DK_CA];
  const int case_temp = Db_getval(rfct_case_temp, sg, ct, ca);
  Db_putval(4, list_mmi_bp, 1);
  Db_putval(case_temp, list_mmi_bp, 2);
  Db_putval(Db_getval(rfct_mon_defr_oi, sg, ct), list_mmi_bp, 3);
  Db_putval(Db_getval(rfct_clean_oi, sg, ct), list_mmi_bp, 4);
  Db_putval(Db_getval(rfct_mon_digi_oi, sg, ct), list_mmi_bp, 5);
  bdpt_list_len = 4;
  Gl_putval(9, list_class);
  Gl_putval(Db_getval(rfct_type, sg, ct), list_type, 1);
  Gl_putval(sg, list_dim1);
  Gl_putval(sg, list_arg1, 1);
  Gl_putval(ct, list_arg2, 1);
  Gl_putval(ca, list_arg3, 1);
  Gl_putval(2, list_nodetype, 1);
  Gl_putval(case_temp < 0 ? 0 : case_temp, list_bpindex, 1);
  flds_per_page = 1;
  const Screen_record* prev = previous_screen;
  if (!prev || Screen_code_of(prev) != SCN_01_1059) Alarm_auto_config();
}
void Init_EMA_740circuit_alarm_cfg() {
  Gl_putval(9, list_class);
  Alarm_auto_config();
}

void Config_leak_detectors() {
  const int detectors = Db_getval(glob_leak_number_of_detectors);
  flds_per_page = 16;
  page_offset = 0;
  total_pages = (detectors + 15) / 16;
  if (page_num >= 2) {
    const int n = Mmi_screen_hdr.var_count < MAX_VAR_FIELDS ? Mmi_screen_hdr.var_count : MAX_VAR_FIELDS;
    for (int i = 0; i < n; ++i)
      if (screen_v_flds[i].p == glob_leak_type && screen_v_flds[i].o == 1) {
        Mmi_screen_hdr.start = uint8_t(i);
        break;
      }
  }
  if (detectors - 1 < page_num * 16) Mmi_screen_hdr.next_page = 0;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8277, get_all_files),           MMI_ROW(8292, Get_file_details),
    MMI_ROW(8291, Init_txview_from_file),   MMI_ROW(8293, Init_EMA_740circuit_cfg),
    MMI_ROW(8318, Init_EMA_740circuit_alarm_cfg), MMI_ROW(8321, Config_leak_detectors),
};
}  // namespace

const Mmi_code_rows Enf_files_rows = {rows, sizeof rows / sizeof rows[0]};
