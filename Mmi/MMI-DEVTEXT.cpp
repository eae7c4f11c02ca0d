// Texts of networked devices: a node's parameter value as a field text by the parameter's type
// letter, dynamic list and scaling; the group (state) text of a parameter; the text of a standard
// item of the node's description. Missing descriptions, offline nodes and values outside a list
// never fail: they answer fixed texts.
//
// A node is its 1-based position in the list of networked controllers; its description slot is
// octl_generic_file_idx of the node, its last known raw values are octl_generic_value.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"



namespace {

void put(char* out, const char* text) { Copy_text(out, text, MMI_TEXT_SIZE - 1); }
bool node_ok(int node) { return node >= 1 && node <= DEV_NODES; }

// The text of the node's value of parameter p in list L (0-based): "erx" when the list does not
// hold it.
void Device_list_text(char* out, uint8_t node, int slot, int list, int p) {
  int pos = Dev_list_find_value(slot, list, p, node - 1);
  put(out, pos == DEV_LIST_NOT_FOUND ? "erx" : Dev_list_text(slot, list, pos));
}

// A drive's status word, by the first rule that matches.
uint16_t drive_state_phrase(int32_t w) {
  static const struct {
    int32_t bit;
    bool set;
    uint16_t phrase;
  } Rules[] = {{0x40, true, FPH_Lockout},  {0x08, true, FPH_Trip},     {0x10, true, FPH_Error_1373},
               {0x80, true, FPH_Warning},  {0x400, false, FPH_P3384},   {0x2000, true, FPH_Voltage},
               {0x4000, true, FPH_P3641},  {0x8000, true, FPH_P3634},   {0x800, true, FPH_Running}};
  for (const auto& r : Rules)
    if (((w & r.bit) != 0) == r.set) return r.phrase;
  return FPH_Stop;
}

// The slot's model whose temperature parameters 4 to 7 show "Off" at 100.0 and 212.0.
bool off_at_limit(int slot, int p, double d) {
  return std::strstr(dev_slots[slot].model_name, "RXM480-562") && p >= 4 && p <= 7 && (d == 100.0 || d == 212.0);
}
}  // namespace

char* Get_device_param_value_text(uint8_t node, int slot, int p, int* edit_kind) {
  Mmi_value_reg& reg = Mmi_value_register;
  char* text = reg.text;
  if (edit_kind) *edit_kind = DEV_EDIT_NONE;
  if (slot < 0 || p < 0 || slot >= DEV_SLOTS || p >= DEV_PARMS) {
    put(text, "N/A");
    return text;
  }
  const Device_slot& s = dev_slots[slot];
  int32_t r = Gn_value(node - 1, p);
  int list = s.dyn_list[p];  // list number + 1, 0 none
  char t = char(s.vq2type[p]);
  int kind = DEV_EDIT_NONE;
  if (t == 'B' || (t && std::strchr("CDILSW", t))) {
    Mmi_set_kind(reg, MMI_INTEGER);
    if (list) {
      Mmi_set_whole(reg, t == 'B' ? r != 0 : r);
      Device_list_text(text, node, slot, list - 1, p);
      kind = DEV_EDIT_LIST;
    } else if (t == 'B') {
      Mmi_set_whole(reg, r != 0);
      std::snprintf(text, MMI_TEXT_SIZE, "%8.8s", Get_list_phrase(LIS_OFF_ON, r != 0));
      kind = DEV_EDIT_ON_OFF;
    } else {
      Mmi_set_whole(reg, Dev_raw_to_display_int(r, slot, p, 2));
      std::snprintf(text, MMI_TEXT_SIZE, "%8d", Mmi_whole(reg));
      kind = DEV_EDIT_INT;
    }
  } else if (t == 'F') {
    reg.min = int32_t(0x80000000u);
    reg.max = 0x7FFFFFFF;
    kind = DEV_EDIT_REAL;
    char buf[64];
    int width = 8;
    double d = Dev_format_value(r, slot, p, 2, buf, &width);
    Mmi_set_real(reg, d);
    int decimals = width < 0 ? -width : width;
    Mmi_set_kind(reg, Mmi_fixed_kind(decimals >= 1 && decimals <= 4 ? decimals : 1));
    if (width < 0) {
      put(text, Get_phrase(FPH_NaN));
    } else if (off_at_limit(slot, p, d)) {
      put(text, Get_phrase(FPH_Off));
      kind = DEV_EDIT_NONE;
    } else {
      put(text, buf);
    }
  }
  // Other type letters leave the text as it is.
  if (edit_kind) *edit_kind = kind;
  return text;
}

char* Get_device_group_text(char* out, int node, int p) {
  int slot = node_ok(node) ? Gn_slot_of(node - 1) : 0;  // 1..10, 0 none
  if (slot == 0) {
    put(out, "error");
    return out;
  }
  int net = Gn_node_number(node - 1);
  if (net == 0 || Db_getval(dbsy_node_status, 17, net) == 0) {
    put(out, Get_phrase(FPH_Offline));
    return out;
  }
  if (Is_case_ctrl_pair_slot(slot)) {
    put(out, Get_phrase(FPH_Online));
    return out;
  }
  const int s = slot - 1;
  if (p < 0 || p >= DEV_PARMS) {
    put(out, "error");
    return out;
  }
  int status = Dev_drive_status_parm(s);
  if (Is_drive_slot(slot) && status && (p + 1 == status || p + 1 == Dev_drive_control_parm(s))) {
    put(out, Get_phrase(drive_state_phrase(Gn_value(node - 1, status - 1))));
    return out;
  }
  int list = dev_slots[s].dyn_list[p];
  if (list) {
    Device_list_text(out, uint8_t(node), s, list - 1, p);
    if (std::strcmp(out, " ") == 0) put(out, " no list");
  } else {
    std::snprintf(out, MMI_TEXT_SIZE, "%-3d", int(Gn_value(node - 1, p) & 0xFF));
  }
  return out;
}

char* Get_device_item_text(char* out, int node, int item, int index) {
  if (!node_ok(node) || index < 0) {
    put(out, "  ?");
    return out;
  }
  int slot = Gn_slot_of(node - 1);  // 1..10, 0 none
  if (slot == 0) {
    put(out, "err");
    return out;
  }
  const int s = slot - 1;
  const Dev_special& sp = dev_slots[s].sp;
  if (!dev_slots[s].installed) {
    put(out, "  ?");
    return out;
  }
  int parm = 0;  // 1-based, 0 none
  if (Db_getval(octl_generic_category, slot, 1) & 2) {
    int status = Dev_drive_status_parm(s);
    if ((item == 5 || item == 71) && Is_drive_slot(slot) && status) return Get_device_group_text(out, node, status - 1);
    parm = item == 14 ? Db_getval(octl_status_overview_val, BPINDEX, node, 1) : Dev_pack_item_parm(s, item);
  } else if (item >= 21 && item <= 24) {
    if (sp.case_status[item - 21] == 0) {
      put(out, "  ?");
      return out;
    }
    return Get_device_group_text(out, node, sp.case_status[item - 21] - 1);
  } else {
    parm = index < 4 ? sp.case_temp[index] : 0;
  }
  if (parm < 1 || parm > DEV_PARMS) {
    put(out, "  ?");
    return out;
  }
  Mmi_value_register.text[0] = '\0';
  const char* text = Get_device_param_value_text(uint8_t(node), s, parm - 1);
  // Leading blanks are cut to one.
  const char* first = text;
  while (*first == ' ') ++first;
  if (first > text) --first;
  put(out, *first ? first : "err");
  return out;
}

int Copy_list_phrase(char* out, int32_t value, unsigned list) {
  uint16_t phrase = Get_list_phrase_id(list, value);
  if (!phrase) return 0;
  put(out, Get_phrase(phrase));
  return 1;
}

void Format_circuit_input_name(char* out, int kind, int point, int group, int circuit) {
  if (kind != 1) {
    char name[MMI_TEXT_SIZE] = "";
    Bdpt_device_name(name, kind, point);
    put(out, name);
    return;
  }
  // The circuit is named by its first configured input: the first case sensor, then the defrost,
  // cleaning and monitor inputs.
  char name[MMI_TEXT_SIZE] = "";
  if (int p = Db_checkbp(rfct_case_temp, group, circuit, 1)) {
    Db_gets(name, anlg_name, BPINDEX, p);
    put(out, name);
    return;
  }
  for (int pnum : {rfct_mon_defr_oi, rfct_clean_oi, rfct_mon_digi_oi})
    if (int p = Db_checkbp(pnum, group, circuit)) {
      Db_gets(name, digi_name, BPINDEX, p);
      put(out, name);
      return;
    }
  put(out, "err");
}

namespace {
// The board-point index (1-based) of the point of kind `kind` at the position bp names, 0 when
// none.
int point_at_position(int kind, const Bdpt& bp) {
  const int count = Bdpt_class_points(Bp_kind[kind].bp_class);
  for (int n = 1; n <= count; ++n) {
    Bdpt other;
    Bdpt_decode(&other, kind, n);
    if (other.kind == 255 || other.num == 0) continue;
    const bool same_form = other.ekind >= 20 || bp.ekind >= 20 ? other.ekind == bp.ekind : true;
    if (same_form && other.addr == bp.addr && other.module == bp.module && other.point == bp.point) return n;
  }
  return 0;
}
// The legacy eight- and sixteen-channel boards take one- and two-digit point numbers.
bool legacy_digits_refused(char* out, int size, int kind, const Bdpt& bp) {
  if (Db_getval(ecio_legacy_iotype) != 1 || (kind != 0 && kind != 2) || bp.addr < 1) return false;
  if (bp.num < 29101 || bp.num > 31695) return false;
  const int channels = Db_getval(ecio_cfg16_chan_typ, bp.addr);
  unsigned phrase = 0;
  if (channels == 1 && bp.wide) phrase = FPH_ZOZ_8_Bd_PCT_s_Pt_must_be_1_di;
  else if (channels >= 2 && channels <= 4 && !bp.wide) phrase = FPH_ZOZ_16_Bd_PCT_s_Pt_must_be_2_d;
  if (!phrase) return false;
  Bdpt shown = bp;
  Bdpt_addr_text(&shown);
  std::snprintf(out, size_t(size), Get_phrase(phrase), shown.text);
  return true;
}
}  // namespace

int Bp_refusal_text(char* out, int size, int kind, uint32_t number) {
  if (kind < 0 || kind > 16 || size < 1) return 0;
  Bdpt bp;
  Bdpt_decode_num(&bp, kind, number);
  if (bp.kind == 255) return 0;
  if (bp.ekind < 4 && legacy_digits_refused(out, size, kind, bp)) return 1;
  // The point that holds the address: of this kind, or, where on/off and sensor inputs share their
  // channels (combined boards, the legacy sixteen-channel boards), a sensor input for an on/off
  // input and the other way round.
  int user_kind = kind, user = bp.bpidx;
  if (!user) user = point_at_position(kind, bp);
  const bool shared_channels =
      bp.ekind == 20 || (Db_getval(ecio_legacy_iotype) == 1 && bp.ekind < 4 && bp.wide &&
                         Db_getval(ecio_cfg16_chan_typ, bp.addr) >= 2 && Db_getval(ecio_cfg16_chan_typ, bp.addr) <= 4);
  if (!user && shared_channels && (kind == 0 || kind == 2)) {
    user_kind = 2 - kind;
    user = point_at_position(user_kind, bp);
  }
  if (!user) return 0;
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, Bp_kind[user_kind].pnum[3], BPINDEX, user);
  name[DB_REQ_TEXT - 1] = 0;
  Bdpt shown = bp;
  Bdpt_addr_text(&shown);
  Fit_format(out, size, "%s %s %s %s", shown.text, Get_phrase(FPH_used_by), Bp_kind[user_kind].name, name);
  return 1;
}

int Format_bp_text(int kind, uint32_t number) {
  char* out = Mmi_value_register.text;
  if (!Bp_refusal_text(out, MMI_TEXT_SIZE, kind, number)) return 0;
  Show_message(out);
  Set_message_timeout(10);
  return 1;
}
