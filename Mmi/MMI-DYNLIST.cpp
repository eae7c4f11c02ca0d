// Dynamic-list generators: the lists a DY field offers are built when it is edited, from the live
// configuration. A generator takes -2 (build: width, count and the selected index), -3 (render:
// the popup's row texts, the selected item's value and text into the edit register) or a key
// (the empty-choice keys 0 and Delete). The sublist function of the field installs it.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

int32_t dynlist_count = 0, dynlist_index = -1, dynlist_width = 0;
int32_t dynlist_items[DYNLIST_MAX_ITEMS];
int32_t dynlist_row_arg[POPUP_ROWS];

namespace {

Mmi_value_reg& E() { return Mmi_edit_register; }
const Variable_field* F() { return global_v_fld; }

// The phrases that stand for "no choice" in an option list.
const uint16_t null_choice_phrases[] = {1067, 648, 4, 2479, 2499, 2489, 2487, 2366, 2584, 2404, 14, 0};
bool Null_choice(unsigned phrase) {
  for (const uint16_t* p = null_choice_phrases; *p; ++p)
    if (*p == phrase) return true;
  return false;
}

// Writes each visible row's text from text_of(item) and copies the selected row's into the edit
// register.
template <typename Text_of>
void Render_rows(Text_of text_of) {
  for (int i = 0; i < Popup_list.row_count && i < POPUP_ROWS; ++i) {
    char text[41] = "";
    int item = Popup_list.row_items[i];
    if (item >= 0 && item < dynlist_count) text_of(item, text);
    Copy_text_pad(Popup_list.row_texts[i], text, Popup_list.width < 40 ? Popup_list.width : 40);
  }
  int sel = Popup_list.selected_row;
  if (sel >= 0 && sel < POPUP_ROWS) Copy_text(E().text, Popup_list.row_texts[sel], MMI_TEXT_SIZE - 1);
}

// A position generator's start: the edit register's value, 0 when not below the count.
void Start_at_value() {
  dynlist_width = F() ? F()->w : 0;
  dynlist_index = E().value.integer;
  if (dynlist_index < 0 || dynlist_index >= dynlist_count) dynlist_index = 0;
}

// A sensor's name: the point the parameter holds at the indexes, named by its analog name.
void Point_name(char* out, int point, int name_pnum = anlg_name) {
  char text[MMI_TEXT_SIZE] = "";
  if (point > 0) Db_gets(text, name_pnum, BPINDEX, point);
  Copy_text(out, text, 40);
}

}  // namespace

// ---- Values prepared by the sublist function -------------------------------------------------------
void Sublist_values_gen(int command) {
  const Variable_field* f = F();
  const Phrase_list* list = f && f->phrase ? Get_list_record(f->phrase) : nullptr;
  if (command == -2) {
    dynlist_count = dynlist_width = dynlist_index = 0;
    if (!list) return;
    int n = sublist_len < 0 ? 0 : sublist_len > DYNLIST_MAX_ITEMS ? DYNLIST_MAX_ITEMS : sublist_len;
    for (int k = n - 1; k >= 0; --k) dynlist_items[k] = sublist_val[k];
    dynlist_count = n;
    dynlist_width = f->w;
    for (int k = 0; k < n; ++k)
      if (dynlist_items[k] == E().value.integer) {
        dynlist_index = k;
        break;
      }
    return;
  }
  if (!list) return;
  auto phrase_of = [&](int item) -> unsigned {
    int v = dynlist_items[item] - list->first;
    return v >= 0 && v < list->count ? list->phrase[v] : 0;
  };
  if (command == -3) {
    E().value.integer = dynlist_items[dynlist_index];
    Render_rows([&](int item, char* out) {
      unsigned ph = phrase_of(item);
      Copy_text(out, ph ? Get_phrase(ph) : "?????", 40);
    });
    return;
  }
  if (command != 48 && command != 176) return;
  for (int k = 0; k < dynlist_count; ++k) {
    unsigned ph = phrase_of(k);
    if (!Null_choice(ph)) continue;
    dynlist_index = k;
    E().value.integer = dynlist_items[k];
    if (!edit_mode) {
      Format_field_text(E().text, Get_phrase(ph), 0, f->w);
      key_pressed = 21;
    }
    return;
  }
}

// ---- The home screen choice -------------------------------------------------------------------------
void Dynlist_start_screen_gen(int command) {
  static const uint16_t fixed[7] = {2134, 1741, 1995, 2021, 1389, 390, 3752};
  int racks[144], groups[144];
  int n = Existing_suction_groups(racks, groups, 144);
  if (command == -2) {
    dynlist_count = 7 + n;
    Start_at_value();
    return;
  }
  if (command != -3) return;
  E().value.integer = dynlist_index;
  Render_rows([&](int item, char* out) {
    if (item < 7) Copy_text(out, Get_phrase(fixed[item]), 40);
    else Db_gets(out, rfsg_name, groups[item - 7]);
  });
}

// ---- Discharge and suction temperatures of a suction group ---------------------------------------------
void Dynlist_despht_gen(int command) {
  static const int params[3] = {rfsg_despht_in, rfsg_despht_out, rfsg_current_sctn_temp};
  if (command == -2) {
    dynlist_count = Db_getval(rfsg_mntr_sctn_temp_enabl, DIMLIST, cur_dim) ? 3 : 2;
    Start_at_value();
    return;
  }
  if (command != -3) return;
  E().value.integer = dynlist_index;
  Render_rows([&](int item, char* out) { Point_name(out, Db_getval(params[item], DIMLIST, cur_dim)); });
}

// ---- Sensors of a control method -------------------------------------------------------------------------
namespace {

struct Sensor_list {
  uint16_t field_pnum;   // the field's parameter
  uint16_t index_pnum;   // the start index is read from it (0: the field's own)
  uint8_t extra;         // items before the sensors: 3, or 4 with "One to one"
  uint16_t first, second;  // phrases of items 0 and 1
};

// How many sensors, and sensor k's point, of a list in the current context.
int Sensor_count(int field_pnum) {
  int ah = cur_dim[DK_AH], sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  switch (field_pnum) {
    case 3040: case 3718: case 3041: case 3061: return Db_getval(hvac_num_zone_sensors, ah);
    case 3042: return Db_getval(hvdh_cntl_mthd, ah) == 0 ? Db_getval(hvac_num_humi_sensors, ah) : Db_getval(hvac_num_dept_sensors, ah);
    case 3719: case 3062: case 1355: return Db_getval(hvac_num_humi_sensors, ah);
    case 1358: return Db_getval(hvac_num_dept_sensors, ah);
    case 3043: return Db_getval(hvac_num_retn_sensors, ah);
    case 3044: return Db_getval(hvac_num_supp_sensors, ah);
    case 3766: return Db_getval(hvac_num_co2_sensors, ah);
    case 4001: return Db_getval(lite_num_photocells, cur_dim[DK_LZ]);
    case 1305: case 1669: case 1317: return Db_getval(rfct_num_of_sensors_per_circ, sg, ct);
    case 1760: return Db_getval(glob_leak_number_of_detectors);
    default: return -1;
  }
}

void Sensor_name(char* out, int field_pnum, int k) {
  int ah = cur_dim[DK_AH], sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  bool humidity = field_pnum != 3042 || Db_getval(hvdh_cntl_mthd, ah) == 0;
  switch (field_pnum) {
    case 3040: case 3718: case 3041: case 3061: Point_name(out, Db_getval(hvac_zone_temp, ah, k)); break;
    case 3042: case 3719: case 3062: case 1355:
      Point_name(out, humidity ? Db_getval(glob_inside_humidity, k) : Db_getval(glob_dewpoint_sensor, k));
      break;
    case 1358: Point_name(out, Db_getval(glob_dewpoint_sensor, k)); break;
    case 3043: Point_name(out, Db_getval(hvac_return_air_snsr, ah, k)); break;
    case 3044: Point_name(out, Db_getval(hvac_supply_air_snsr, ah, k)); break;
    case 3766: Point_name(out, Db_getval(hvdm_inside_co2, k)); break;
    case 4001: Point_name(out, Db_getval(lite_shared_photo, k)); break;
    case 1305: Point_name(out, Db_getval(rfct_case_temp, sg, ct, k)); break;
    case 1669: Point_name(out, Db_getval(rfct_anlg_defr_term, sg, ct, k)); break;
    case 1317: {
      int type = Db_getval(rfct_defr_term_type, sg, ct);
      if (type == 0) Point_name(out, Db_getval(rfct_anlg_defr_term, sg, ct, k));
      else if (type == 2) Point_name(out, Db_getval(rfct_digi_defr_term, sg, ct, k), digi_name);
      else Point_name(out, Db_getval(rfct_case_temp, sg, ct, k));
      break;
    }
    default: Copy_text(out, "?????", 40); break;
  }
}

const Sensor_list sensor_lists[] = {
    {3040, 3040, 3, 2262, 2198}, {3718, 3040, 3, 2262, 2198}, {3041, 0, 3, 2262, 2198},    {3061, 0, 3, 2262, 2198},
    {3042, 3042, 3, 2251, 2179}, {3719, 3042, 3, 2251, 2179}, {3062, 0, 3, 2251, 2179},    {1355, 0, 3, 2251, 2179},
    {1358, 1358, 3, 2248, 2175}, {3043, 3043, 3, 2262, 2198}, {3044, 3044, 3, 2262, 2198}, {3766, 3766, 3, 2241, 2167},
    {4001, 4001, 3, 2241, 2167}, {1305, 1305, 3, 2262, 2198}, {1669, 1669, 3, 396, 444},   {1317, 1317, 4, 396, 444},
    {1760, 1760, 1, 2479, 0},
};

const Sensor_list* Find_sensor_list(int pnum) {
  for (const Sensor_list& l : sensor_lists)
    if (l.field_pnum == pnum) return &l;
  return nullptr;
}

}  // namespace

void Dynlist_sensor_gen(int command) {
  const Variable_field* f = F();
  const Sensor_list* l = f ? Find_sensor_list(f->p) : nullptr;
  if (command == -2) {
    dynlist_count = dynlist_index = dynlist_width = 0;
    if (!l) return;
    int n = Sensor_count(l->field_pnum);
    dynlist_count = n < 0 ? 0 : n + l->extra;
    dynlist_width = f->w;
    // The start is the stored method (not reset: a value outside the list refuses the popup).
    dynlist_index = Db_getval(l->index_pnum ? l->index_pnum : l->field_pnum, DIMLIST, cur_dim);
    return;
  }
  if (command != -3 || !l) return;
  E().value.integer = dynlist_index;
  bool dewpoint = l->field_pnum == 3042 && Db_getval(hvdh_cntl_mthd, cur_dim[DK_AH]) != 0;
  Render_rows([&](int item, char* out) {
    if (l->field_pnum == 1760) {
      // "None", then the leak detectors by their own names.
      if (item == 0) Copy_text(out, Get_phrase(2479), 40);
      else Db_gets(out, glob_leak_name, item);
      return;
    }
    if (item == 0) Copy_text(out, Get_phrase(dewpoint ? 2248 : l->first), 40);
    else if (item == 1) Copy_text(out, Get_phrase(dewpoint ? 2175 : l->second), 40);
    else if (item == 2) Copy_text(out, Get_phrase(510), 40);
    else if (item == 3 && l->extra == 4) Copy_text(out, Get_phrase(2675), 40);
    else Sensor_name(out, l->field_pnum, item - l->extra + 1);
  });
}

// ---- Installers ------------------------------------------------------------------------------------------
namespace {
void Dynlist_start_screen() { dynlist_func = Dynlist_start_screen_gen; }
void Dynlist_despht() { dynlist_func = Dynlist_despht_gen; }
void Dynlist_sensor() { dynlist_func = Dynlist_sensor_gen; }

constexpr Mmi_code_row dynlist_rows[] = {
    MMI_ROW(7943, Dynlist_despht),
    MMI_ROW(7944, Dynlist_sensor),
    MMI_ROW(7948, Dynlist_start_screen),
};
}  // namespace

const Mmi_code_rows Dynlist_rows = {dynlist_rows, sizeof dynlist_rows / sizeof dynlist_rows[0]};

// ---- IP addresses edited as digit strings -------------------------------------------------------------------
void Ip_address_edit_callback(int phase) {
  char* text = E().text;
  if (phase == -1) {
    char out[16] = "   .   .   .   ";
    int pos = 0;
    for (const char* c = text; *c; ++c) {
      if (*c == ' ') continue;
      if (*c == '.') {
        while (pos < 15 && out[pos] != '.') ++pos;
        if (pos >= 15) break;
        ++pos;
        continue;
      }
      if (*c < '0' || *c > '9' || pos >= 15 || out[pos] != ' ') break;
      out[pos++] = *c;
    }
    Copy_text(text, out, MMI_TEXT_SIZE - 1);
  } else if (phase == 1) {
    char out[MMI_TEXT_SIZE];
    int len = 0;
    out[len++] = '0';
    bool significant = false;
    int group_start = 0;
    for (const char* c = text; *c && len < 15; ++c) {
      if (*c == ' ') continue;
      if (*c == '.') {
        if (len + 2 > 15) break;
        out[len++] = '.';
        group_start = len;
        out[len++] = '0';
        significant = false;
        continue;
      }
      if (*c < '0' || *c > '9') continue;
      if (!significant) {
        if (*c == '0') continue;
        out[group_start] = *c;
        significant = true;
      } else {
        out[len++] = *c;
      }
    }
    while (len < 15) out[len++] = ' ';
    out[len] = '\0';
    Copy_text(text, out, MMI_TEXT_SIZE - 1);
  }
}
