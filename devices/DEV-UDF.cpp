// User device files: a site's changes of texts, flags, defaults, alarms and value lists, applied
// to a slot's user view.
#include <cstring>

#include "Database/DB.h"
#include "devices/DEV-PRIV.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"

// Loads a user file into the shared dev_file_buffer, checks that it belongs to the slot's device
// and applies its sections to the user view. Load_udf_slot does the reading and the checks on the
// file head, then calls Install_udf_sections, which parses what is in the buffer at that moment.
// No other device file may therefore be read between the two steps, and Read_udf_header, which
// only fetches the two header names, overwrites the same buffer.
int Install_udf_sections(int slot) {
  // The reset comes before the checks, so a return further down does not bring back the earlier
  // user view.
  Copy_slot_to_user_view(slot);
  const char* text = dev_file_buffer;
  const char* id = Find_text(text, dev_text_end, "<UDF_DEVICE_ID>");
  const char* eof = Find_text(text, dev_text_end, "<UDF_EOF>");
  if (!id || !eof) {
    Debug_printf("No device id!\n");
    return 128;
  }
  char f[64] = "";
  if (!Get_key_value(f, text, eof, 15, "<UDF_FILE_LAYOUT_TYPE>")) {
    Debug_printf("Missing layout!\n");
    return 3;
  }
  if (Dev_num(f) != 1) {
    Debug_printf("Bad UDF layout (%d)!\n", Dev_num(f));
    return 3;
  }
  if (!Get_key_value(f, text, eof, 12, "<UDF_FROM_EDF>")) {
    Debug_printf("Missing EDF filename!\n");
    return 3;
  }
  // The sections run in a fixed order and the first failure ends the load; sections installed
  // before it are not undone.
  if (Install_group_info(slot, id, eof, SECT_USER) != 0) {
    Debug_printf("Could not install group info!\n");
    return 3;
  }
  if (Install_param_info(slot, id, eof, SECT_USER, 0) != 0) {
    Debug_printf("Could not install parameter info!\n");
    return 3;
  }
  if (Install_alarm_info(slot, id, eof, SECT_USER) != 0) {
    Debug_printf("Could not install alarm!\n");
    return 3;
  }
  if (Install_dynlist_info(slot, id, eof, SECT_USER) != 0) {
    Debug_printf("Could not install dynlist info!\n");
    return 3;
  }
  return 0;
}

int Load_udf_slot(int slot, const char* name) {
  if (slot < 0 || slot >= DEV_SLOTS) return 3;
  char nm[24] = "";
  if (name) Copy_text(nm, name, 22);
  else Db_gets(nm, octl_generic_userfile, slot + 1);
  // The slot's number, counted from 1, is set before the work and cleared only after a complete
  // load, so a failed load leaves it behind.
  Gl_putval(slot + 1, syst_file_err, 3);
  if (!nm[0] || Compare_nocase(nm, "none") == 0) return 1;
  int len = Read_device_file(nm, 0, nullptr);
  if (len <= 0 || !Find_text(dev_file_buffer, dev_text_end, "<UDF_EOF>")) {
    Debug_printf("Could not read UDF!\n");
    return 3;
  }
  Debug_printf("Loading:%s Rev%d\n", nm, slot);
  // The device id and the source file name must both begin within the first 100 bytes, or the file
  // is refused.
  const char* head_end = dev_file_buffer + (len < 100 ? len : 100);
  const char* id = Find_text_end(dev_file_buffer, head_end, "<UDF_DEVICE_ID>");
  if (!id) {
    Debug_printf("No UDF device id!\n");
    return 3;
  }
  while (*id == ' ') ++id;
  char dev_id[16] = "";
  Db_gets(dev_id, octl_generic_device_id, slot + 1);
  // Compares only as many characters as the configured id has, so whatever follows the id in the
  // file does not matter.
  if (std::strncmp(id, dev_id, std::strlen(dev_id)) != 0) {
    Debug_printf("Could not read UDF id!\n");
    return 3;
  }
  if (!Find_text(dev_file_buffer, head_end, "<UDF_FROM_EDF>")) {
    Debug_printf("No edf filename in the udf!\n");
    return 3;
  }
  if (Install_udf_sections(slot) != 0) {
    Debug_printf("Could not parse UDF file!\n");
    return 4;
  }
  Gl_putval(0, syst_file_err, 3);
  return 1;
}

// Failure shows only as empty strings, since the result is device_id in every case. The two names
// are looked up separately, so one can be filled while the other stays empty.
const char* Read_udf_header(char* device_id, char* edf_name, const char* path) {
  device_id[0] = 0;
  edf_name[0] = 0;
  int len = Read_device_file(path, 0, nullptr);
  if (len <= 0) {
    Debug_printf("Bad read: %s!\n", path);
    return device_id;
  }
  if (!Find_text(dev_file_buffer, dev_text_end, "<UDF_EOF>")) return device_id;
  const char* head_end = dev_file_buffer + (len < 100 ? len : 100);
  if (!Get_key_value(device_id, dev_file_buffer, head_end, 13, "<UDF_DEVICE_ID>")) {
    device_id[0] = 0;
    Debug_printf("No device id for %s!\n", path);
  }
  if (!Get_key_value(edf_name, dev_file_buffer, head_end, 12, "<UDF_FROM_EDF>")) {
    edf_name[0] = 0;
    Debug_printf("Bad edf name for %s!\n", path);
  }
  return device_id;
}
