// Lines of networked devices that write through the device library: the shown flag of a device-list
// entry, a node's device parameter, a device slot's user file, the device parameter an input of a
// node imports, copying a node's settings to the marked copy-list rows; and the choice lists of
// those lines (a parameter's enumeration, the user files, the on/off inputs, a node's listed
// parameters).
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/XML-FMT.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;
using scr_read::get_or_0;

namespace {
constexpr int NODES = 162;

// Some node (1..162) runs a description installed in a slot whose device id is `id`.
bool device_id_in_use(const char* id) {
  if (!id[0]) return false;
  for (int n = 1; n <= NODES; ++n) {
    const int slot = Node_device_slot(n);
    if (slot < 0 || slot >= DEV_SLOTS) continue;
    if (std::strncmp(dev_slots[slot].device_id, id, sizeof dev_slots[slot].device_id) == 0) return true;
  }
  return false;
}

// The user files of the current connection's last directory listing.
int user_file_count() {
  const int n = get_or_0(Db_getval(octl_dir_result_num, 1));
  return n < 0 ? 0 : n;
}

void add_choice(Phrase_list_item* item, int* n, int32_t value, const char* text) {
  if (*n >= Scr_choices_max) return;
  item->values[*n] = int16_t(value);
  Copy_text(item->texts[*n], text, int(sizeof item->texts[*n]) - 1);
  ++*n;
}
void finish(Phrase_list_item* item, int n, int mapped) {
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = uint8_t(mapped);
}
}  // namespace

// Hiding an entry whose description a node runs is refused silently; any other value is written.
void Line_put_devlist_shown(Line_record* line) {
  const int j = int(line->over);
  if (line->ival == 0) {
    char id[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(id, octl_generic_devlist_id, j);
    if (device_id_in_use(id)) return;
  }
  Line_set_result(line, Scr_putval(line->ival, octl_generic_devlist_show, j));
}

// Device parameter `bnum` (0-based) of the node the line's node-address parameter holds at the
// context, in slot `dom`: the value as text through the device library's parser.
void Line_put_device_parm(Line_record* line) {
  Bdpt bp{};
  if (!line->context || Db_get_bdpt(&bp, int(line->pnum), DIMLIST, line->context) != AOK || bp.bpidx == 0) {
    Line_set_result(line, VAL);
    return;
  }
  char text[40];
  if ((line->type & 0xff00) == 512) std::snprintf(text, sizeof text, "%g", line->fval);
  else std::snprintf(text, sizeof text, "%d", int(line->ival));
  char out[Xml_text_max] = "";
  if (!Dev_parm_parse(out, bp.bpidx, int(line->dom), int(line->bnum), text)) {
    Line_set_result(line, VAL);
    Line_set_notice(line, Scr_notice_refused, out);
  }
}

// The user file of slot `over` (1..10): choice 0 "None", choice j the j-th listed user file.
void Line_put_user_file(Line_record* line) {
  const int slot = int(line->over);
  if (slot < 1 || slot > DEV_SLOTS) return;
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  if (line->ival == 0) Copy_text(name, Get_phrase(FPH_None), int(sizeof name) - 1);
  else if (line->ival <= user_file_count()) Db_gets(name, octl_dir_result, int(line->ival), 1);
  else return;
  Line_set_result(line, Scr_puts(name, octl_generic_userfile, slot));
}

// Copies the context's node's settings to the marked rows of the copy list (`pnum`: the node
// category).
void Line_copy_to_selection(Line_record* line) {
  Edit_device_param(int(line->pnum), ctx_at(line, DK_SG), ctx_at(line, DK_CT), ctx_at(line, DK_CA), ctx_at(line, DK_AH),
                    ctx_at(line, DK_OCTL));
}

// ---- Choice lists ------------------------------------------------------------------------------------------
// The values of device parameter `bnum` of slot `dom`: its list's items, or Off and On.
void Device_parm_choices(Line_record* line, Phrase_list_item* item) {
  const int slot = int(line->dom), row = int(line->bnum);
  int n = 0;
  if (slot >= 0 && slot < DEV_SLOTS && row >= 0 && row < DEV_PARMS) {
    const int l = dev_slots[slot].dyn_list[row];
    const Dev_list* list = l >= 1 && l <= DEV_LISTS ? Dev_list_of(slot, l - 1) : nullptr;
    if (list) {
      for (int k = 0; k < list->count && k < DEV_LIST_ITEMS; ++k) add_choice(item, &n, list->value[k], list->text[k]);
    } else if (line->token == 4) {
      for (int v = 0; v <= 1; ++v) add_choice(item, &n, v, Get_list_phrase(LIS_OFF_ON, v));
    }
  }
  finish(item, n, 1);
}

void User_file_choices(Line_record* line, Phrase_list_item* item) {
  int n = 0;
  add_choice(item, &n, 0, Get_phrase(FPH_None));
  const int count = user_file_count();
  for (int j = 1; j <= count; ++j) {
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(name, octl_dir_result, j, 1);
    add_choice(item, &n, j, name);
  }
  finish(item, n, 0);
}

// "Not configured", then every on/off input with its address and name (values: the point numbers).
void Input_point_choices(Line_record* line, Phrase_list_item* item) {
  int n = 0;
  add_choice(item, &n, 0, Get_phrase(FPH_Not_configured));
  uint8_t list[260] = {};
  if (Db_getbp(list, 0, nullptr) == AOK)
    for (int i = 1; i <= list[0]; ++i) {
      Bdpt bp{};
      Bdpt_decode(&bp, 0, list[i]);
      Bdpt_addr_text(&bp);
      char name[DB_MAX_ELEM_SIZE + 1] = "", text[80];
      Db_gets(name, digi_name, BPINDEX, int(list[i]));
      std::snprintf(text, sizeof text, "%-6.6s %s", bp.text, name);
      add_choice(item, &n, list[i], text);
    }
  finish(item, n, 1);
}

// "Not configured", then the parameters of the node's parameter list by their texts in the slot the
// context's device file names (values consecutive from 0).
void Choices_device_parameter_list(Line_record* line, Phrase_list_item* item) {
  int n = 0;
  const int slot = ctx_at(line, DK_DFILE) - 1;
  if (slot < 0 || slot >= DEV_SLOTS) {
    finish(item, 0, 0);
    return;
  }
  add_choice(item, &n, 0, Get_phrase(FPH_Not_configured));
  int count = get_or_0(Db_getval(octl_generic_num_param_list));
  if (count > Scr_choices_max - 1) count = Scr_choices_max - 1;
  for (int k = 1; k <= count; ++k)
    add_choice(item, &n, k, Dev_parm_text(slot, get_or_0(Db_getval(octl_generic_param_list, k)) - 1));
  finish(item, n, 0);
}

// ---- Device list and a node's description --------------------------------------------------------------
// Shows only the entries in use: every shown flag cleared, then the first entry of each device id
// some node's slot holds shown again.
void Line_show_used_devices(Line_record* line) {
  (void)line;
  constexpr int Entries = 1000;
  int n = get_or_0(Db_getval(octl_generic_devlist_num));
  if (n > Entries) n = Entries;
  for (int j = 1; j <= n; ++j) Scr_putval(0, octl_generic_devlist_show, j);
  bool used[DEV_SLOTS] = {};
  for (int node = 1; node <= NODES; ++node) {
    const int slot = Node_device_slot(node);
    if (slot >= 0 && slot < DEV_SLOTS) used[slot] = true;
  }
  for (int slot = 0; slot < DEV_SLOTS; ++slot) {
    if (!used[slot] || !dev_slots[slot].device_id[0]) continue;
    for (int j = 1; j <= n; ++j) {
      char id[DB_MAX_ELEM_SIZE + 1] = "";
      Db_gets(id, octl_generic_devlist_id, j);
      if (std::strncmp(id, dev_slots[slot].device_id, sizeof dev_slots[slot].device_id) != 0) continue;
      Scr_putval(1, octl_generic_devlist_show, j);
      break;
    }
  }
}

int Slot_user_file(int slot, char* name) {
  Load_udf_list(slot + 1, 0);
  name[0] = '\0';
  if (Db_gets(name, octl_generic_userfile, slot + 1) != AOK) name[0] = '\0';
  const int n = user_file_count();
  for (int j = 1; j <= n && name[0]; ++j) {
    char listed[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(listed, octl_dir_result, j, 1);
    if (std::strcmp(listed, name) == 0) return j;
  }
  return 0;
}

// The user file of the context's node's slot as its choice: its position among the listed files
// with its name, or 0 and "None" (also for a node without a description).
void Line_slot_user_file(Line_record* line) {
  const int slot = Node_device_slot(ctx_at(line, DK_OCTL));
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  const int pos = slot >= 0 && slot < DEV_SLOTS ? Slot_user_file(slot, name) : 0;
  line->ival = pos;
  line->type = 256;
  line->min = 0;
  line->max = 255;
  Copy_text(line->format_text, pos ? name : Get_phrase(FPH_None), int(sizeof line->format_text) - 1);
}

// The user file of the context's node's slot: choice 0 "None", choice j the j-th listed file.
void Line_put_slot_user_file(Line_record* line) {
  const int slot = Node_device_slot(ctx_at(line, DK_OCTL));
  if (slot < 0) return;
  Line_record slot_line = *line;
  slot_line.over = uint16_t(slot + 1);
  Line_put_user_file(&slot_line);
}

// Every 'L' and 'W' parameter of the context's node back to its description's default.
void Line_load_factory_settings(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  const int slot = Node_device_slot(node);
  if (slot < 0 || slot >= DEV_SLOTS) return;
  for (int row = 0; row < DEV_PARMS; ++row) {
    const char t = char(dev_slots[slot].vq2type[row]);
    if (t == 'L' || t == 'W') Scr_putval(Dev_parm_default(slot, row), octl_generic_value, BPINDEX, node, row + 1);
  }
}

void Line_put_overview_value(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  if (node < 1 || node > NODES) return;
  Line_set_result(line, Scr_putval(line->ival, octl_status_overview_val, BPINDEX, node, 1));
}

// ---- Build hooks of a node's parameter lists --------------------------------------------------------------
namespace {
// The context's node's slot (0..9), -1 for none.
int devputs_context_slot(const int32_t* context) { return context ? Node_device_slot(int(context[DK_OCTL])) : -1; }
void put_param_list(const int* params, int count) {
  for (int k = 0; k < count; ++k) Scr_local_putval(params[k], octl_generic_param_list, k + 1);
  Scr_local_putval(count, octl_generic_num_param_list);
}
template <typename Keep>
void list_params(const int32_t* context, Keep keep) {
  static int params[DEV_PARMS];
  int n = 0;
  const int slot = devputs_context_slot(context);
  if (slot >= 0 && slot < DEV_SLOTS)
    for (int row = 0; row < DEV_PARMS; ++row)
      if (keep(dev_slots[slot], row)) params[n++] = row + 1;
  put_param_list(params, n);
}
void stored_list(const int32_t* context, bool second) {
  int params[48];
  int n = 0;
  const int slot = devputs_context_slot(context);
  if (slot >= 0 && slot < DEV_SLOTS) {
    const Device_slot& s = dev_slots[slot];
    const uint8_t count = second ? s.summ_msr_count : s.summ_set_count;
    const uint16_t* list = second ? s.summ_msr_list : s.summ_set_list;
    for (int k = 0; k < count && k < 48; ++k) params[n++] = list[k];
  }
  put_param_list(params, n);
}
}  // namespace

void Table_hook_read_parms(int32_t* context) {
  const int file = context ? int(context[DK_DFILE]) : 0;
  list_params(context, [&](const Device_slot& s, int row) {
    return s.vq2type[row] == 'R' && file >= 1 && file <= DEV_SLOTS && (s.group[row] == 1 || s.group[row] == 16);
  });
}
void Table_hook_meter_parms(int32_t* context) {
  list_params(context, [](const Device_slot& s, int row) { return s.unit[row] >= 7 && s.unit[row] <= 9; });
}
void Table_hook_slot_list_a(int32_t* context) { stored_list(context, false); }
void Table_hook_slot_list_b(int32_t* context) { stored_list(context, true); }
void Table_hook_mlc_list(int32_t* context) { Build_mlc_list(context ? int(context[DK_SG]) : 0); }

// The user description files of slot 1..10, kept in the listing of the program's own connection.
int Load_udf_list(int slot, uint8_t clear) {
  if (slot < 1 || slot > DEV_SLOTS) return -1;
  constexpr int Conn = 1;
  get_dir_info(clear);
  char id[DB_MAX_ELEM_SIZE + 1] = "";
  if (Db_gets(id, octl_generic_device_id, slot) != AOK) id[0] = 0;
  const size_t id_len = std::strlen(id);
  const int n = get_or_0(Db_getval(octl_dir_result_num, Conn));
  int kept = 0;
  for (int i = 1; i <= n; ++i) {
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    if (Db_gets(name, octl_dir_result, i, Conn) != AOK || !std::strstr(name, ".udf")) continue;
    char head[101];
    const int got = Load_file_ex(head, Device_dir(), name, nullptr, 100, nullptr, nullptr, nullptr, nullptr);
    if (got <= 0) continue;
    head[got] = 0;
    char value[64] = "";
    if (!Get_key_value(value, head, head + got, int(sizeof value), "<UDF_DEVICE_ID>")) continue;
    if (id_len == 0 || std::strncmp(value, id, id_len) != 0) continue;
    // Kept names move towards the start, never past the one being read.
    Scr_puts(name, octl_dir_result, ++kept, Conn);
  }
  Scr_putval(kept, octl_dir_result_num, Conn);
  return kept;
}

// The listing of the user description files that belong to the context's device slot.
void Table_hook_user_files(int32_t* context) {
  if (context) Load_udf_list(int(context[DK_DFILE]), 0);
}
