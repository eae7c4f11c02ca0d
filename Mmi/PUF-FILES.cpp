// Put functions of the configuration-file screens: a generic networked controller's configuration
// (alarm actions, the 300 parameter values, alarm choices and the allocations of its lent inputs
// and outputs) written to or read from a ".cfx" file of the device directory.
//
// The controller is the context's networked node (its parameters are read by point index). The
// file is, byte for byte: "<CFG_DEVICE_ID>", the device identifier and a line feed;
// "<CFG_FILE_LAYOUT_TYPE>", '1' and a line feed; 150 action bytes; 300 values of 4 bytes, least
// significant byte first; 150 groups of the alarm choice byte and the 2-byte alarm number; 16 and
// 16 allocation words (2 bytes) of the lent inputs and outputs. A file that does not hold the whole
// layout is refused as a whole: nothing is changed.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "kernel/KERNEL.h"

// read_write (GEF-GN.cpp): non-zero, the operation writes a file (export); 0 reads one.
char mmi_filepath[MMI_TEXT_SIZE] = "";

namespace {

constexpr int ACTIONS = 150, VALUES = 300, ALARMS = 150, LENT = 16;
constexpr int CFG_FILE_MAX = 10000;
constexpr char ID_TAG[] = "<CFG_DEVICE_ID>", LAYOUT_TAG[] = "<CFG_FILE_LAYOUT_TYPE>";
constexpr int BODY_SIZE = ACTIONS + VALUES * 4 + ALARMS * 3 + LENT * 2 * 2;

int Octl_node() { return cur_dim[DK_OCTL]; }
bool Have_slot() { return cur_dim[DK_DFILE] >= 1 && cur_dim[DK_DFILE] <= 10; }

// A configuration file is named by a plain file name: no folder parts, no drive, not hidden.
bool Plain_file_name(const char* name) {
  if (!name[0] || name[0] == '.') return false;
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\' || *c == ':' || *c < ' ') return false;
  return true;
}
// The firmware path of the chosen file in the device directory; false for a name that is not a
// plain file name or a path that would leave the data directory.
bool Cfg_path(char* out, size_t size, const char* suffix) {
  if (!Plain_file_name(mmi_filepath)) return false;
  int n = std::snprintf(out, size, "%s%s%s", Device_dir(), mmi_filepath, suffix);
  return n > 0 && size_t(n) < size && !Fs_path_escapes(out);
}

void Put_le(uint8_t*& p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) *p++ = uint8_t(v >> (8 * i));
}
uint32_t Get_le(const uint8_t*& p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(*p++) << (8 * i);
  return v;
}

// Builds the node's file image; answers its length.
int Build_cfg_image(uint8_t* buf, int node, int slot) {
  char id[64] = "";
  Db_gets(id, octl_generic_device_id, slot);
  int n = std::snprintf(reinterpret_cast<char*>(buf), 128, "%s%s\n%s1\n", ID_TAG, id, LAYOUT_TAG);
  uint8_t* p = buf + n;
  for (int i = 1; i <= ACTIONS; ++i) *p++ = uint8_t(Db_getval(almg_gn_action, node, i));
  for (int i = 1; i <= VALUES; ++i) Put_le(p, uint32_t(Db_getval(octl_generic_value, BPINDEX, node, i)), 4);
  for (int i = 1; i <= ALARMS; ++i) {
    *p++ = uint8_t(Db_getval(almg_generic_vq2, node, i));
    Put_le(p, uint32_t(Db_getval(octl_generic_alarm_list, node, i)), 2);
  }
  for (int k = 1; k <= LENT; ++k)
    Put_le(p, Db_getval(octl_generic_si_bdpt, node, k) ? uint32_t(Db_getval(octl_generic_si_bdpt_alloc, node, k)) : 0, 2);
  for (int k = 1; k <= LENT; ++k)
    Put_le(p, Db_getval(octl_generic_oi_bdpt, node, k) ? uint32_t(Db_getval(octl_generic_oi_bdpt_alloc, node, k)) : 0, 2);
  return int(p - buf);
}

bool Export_cfg() {
  char path[300];
  if (!Cfg_path(path, sizeof path, ".cfx")) return false;
  static uint8_t buf[CFG_FILE_MAX];
  int len = Build_cfg_image(buf, Octl_node(), cur_dim[DK_DFILE]);
  Fs_handle h = Fs_open_mode(path, FS_O_CREAT | FS_O_TRUNC | FS_O_WRONLY | FS_O_BINARY, 0666);
  if (h < 0) return false;
  bool ok = Fs_write(h, buf, len) == len;
  Fs_close(h);
  return ok;
}

// Reads the file and, when it holds the whole layout, stores it into the node's configuration.
bool Import_cfg() {
  char path[300];
  if (!Cfg_path(path, sizeof path, "")) return false;
  static uint8_t buf[CFG_FILE_MAX + 1];
  int len = 0;
  Fs_handle h = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
  if (h >= 0) {
    int n;
    while (len < CFG_FILE_MAX && (n = Fs_read(h, buf + len, CFG_FILE_MAX - len)) > 0) len += n;
    Fs_close(h);
  }
  buf[len] = 0;
  const uint8_t* end = buf + len;
  const uint8_t* tag = static_cast<const uint8_t*>(memmem(buf, size_t(len), LAYOUT_TAG, sizeof LAYOUT_TAG - 1));
  if (!tag) return false;
  const uint8_t* p = tag + sizeof LAYOUT_TAG - 1;
  if (p >= end || *p++ != '1') return false;
  if (p < end && *p == '\n') ++p;
  if (end - p < BODY_SIZE) return false;
  int node = Octl_node();
  for (int i = 1; i <= ACTIONS; ++i) Gl_putval(*p++, almg_gn_action, node, i);
  for (int i = 1; i <= VALUES; ++i) Gl_putval(int32_t(Get_le(p, 4)), octl_generic_value, BPINDEX, node, i);
  for (int i = 1; i <= ALARMS; ++i) {
    Gl_putval(*p++, almg_generic_vq2, node, i);
    Gl_putval(int32_t(Get_le(p, 2) & 0xFF), octl_generic_alarm_list, node, i);
  }
  for (int k = 1; k <= LENT; ++k) {
    if (Db_getval(octl_generic_si_bdpt_alloc, node, k)) Gl_putval(0, octl_generic_si_bdpt_alloc, node, k);
    if (Db_getval(octl_generic_oi_bdpt_alloc, node, k)) Gl_putval(0, octl_generic_oi_bdpt_alloc, node, k);
  }
  if (Db_getval(dbsy_octl_gn_bdpt_num, BPINDEX, node)) {
    for (int k = 1; k <= LENT; ++k) Gl_putval(int32_t(Get_le(p, 2) & 0xFF), octl_generic_si_bdpt_alloc, node, k);
    for (int k = 1; k <= LENT; ++k) Gl_putval(int32_t(Get_le(p, 2) & 0xFF), octl_generic_oi_bdpt_alloc, node, k);
  }
  return true;
}

uint8_t Cfg_file_key(int key) {
  if (key != '1' && key != '2') return 0;
  bool done = key == '1' && Have_slot() && (read_write ? Export_cfg() : Import_cfg());
  Show_message_phrase(done ? FPH_Operation_Successful : MPH_Operation_Cancelled);
  Set_message_timeout(3);
  erase_messagebox = 1;
  return 0;
}

void Put_read_write_val() {
  read_write = uint8_t(Mmi_whole(Mmi_value_register));
  Copy_text(mmi_filepath, Get_phrase(FPH_File), MMI_TEXT_SIZE - 1);
  Raise_refresh(4);
}
void Put_mmi_filepath() { Copy_text(mmi_filepath, Mmi_value_register.text, MMI_TEXT_SIZE - 1); }
void read_write_ema_vq2() { Message_box(-1, Cfg_file_key, Get_phrase(MPH_Press_1_to_continue_Press_2_to_4168), Get_phrase(FPH_Confirm_Operation)); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6943, read_write_ema_vq2),
    MMI_ROW(6944, Put_read_write_val),
    MMI_ROW(6945, Put_mmi_filepath),
};
}  // namespace

const Mmi_code_rows Puf_files_rows = {rows, sizeof rows / sizeof rows[0]};
