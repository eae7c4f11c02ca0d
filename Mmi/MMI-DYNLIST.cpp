// Dynamic-list generators: the lists a DY field offers are built when it is edited, from the live
// configuration. A generator takes -2 (build: width, count and the selected index), -3 (render:
// the popup's row texts, the selected item's value and text into the edit register) or a key
// (the empty-choice keys 0 and Delete). The sublist function of the field installs it.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"

// Builds and draws the item lists of popup fields whose choices depend on the live configuration.
// An installer, reached through the code table near the end, puts a generator in dynlist_func. The
// build call leaves count, width and selected index in the dynlist globals, and the later render
// call reads them, so a build must come first. Rendering maps the popup's visible rows to item
// numbers and copies the selected row's text to the edit register. Some generators commit an
// item's position, others a value kept in the shared item storage. The last function, apart from
// these lists, reshapes IP address text for editing.
int32_t dynlist_count = 0, dynlist_index = -1, dynlist_width = 0;
// Storage shared by the generators that commit values. The sublist and control-point lists keep
// 32-bit values here, while the board-point and lighting lists use the same memory as bytes, so a
// build overwrites whatever the previous list left.
int32_t dynlist_items[DYNLIST_MAX_ITEMS];
// Holds, for a visible row that leads somewhere, the calculated point number stored beside that
// row's callback.
int32_t dynlist_row_arg[POPUP_ROWS];

namespace {

Mmi_value_reg& E() { return Mmi_edit_register; }
const Variable_field* Cur_field() { return global_v_fld; }

// Writes each visible row's text from text_of(item) and copies the selected row's into the edit
// register.
template <typename Text_of>
void Render_rows(Text_of text_of) {
  // The second bound keeps the loop inside the popup's row arrays even when row_count is larger.
  for (int i = 0; i < Popup_list.row_count && i < POPUP_ROWS; ++i) {
    // The text starts empty, so a row whose item is outside the list is padded to blanks instead
    // of keeping its former text. The size is 40 characters plus the terminator, a limit that
    // text_of must respect.
    char text[41] = "";
    int item = Popup_list.row_items[i];
    if (item >= 0 && item < dynlist_count) text_of(item, text);
    Copy_text_pad(Popup_list.row_texts[i], text, Popup_list.width < 40 ? Popup_list.width : 40);
  }
  // Runs after the loop because it copies the finished row text, padding included.
  int sel = Popup_list.selected_row;
  if (sel >= 0 && sel < POPUP_ROWS) Copy_text(E().text, Popup_list.row_texts[sel], MMI_TEXT_SIZE - 1);
}

// A position generator's start: the edit register's value, 0 when not below the count.
void Start_at_value() {
  // The caller must set dynlist_count first, since the range test below depends on it. With a
  // count of 5, a register value of 4 is kept and a value of 7 starts the list at item 0.
  dynlist_width = Cur_field() ? Cur_field()->w : 0;
  dynlist_index = Mmi_whole(E());
  if (dynlist_index < 0 || dynlist_index >= dynlist_count) dynlist_index = 0;
}

// A sensor's name: the point the parameter holds at the indexes, named by its analog name.
void Listed_point_name(char* out, int point, int name_pnum = anlg_name) {
  char text[MMI_TEXT_SIZE] = "";
  // A point of 0 or less means no sensor is assigned, and its row gets an empty name. Digital
  // points need digi_name passed in, as the default looks the number up among the analog names.
  if (point > 0) Db_gets(text, name_pnum, BPINDEX, point);
  Copy_text(out, text, 40);
}

}  // namespace

// ---- Values prepared by the sublist function -------------------------------------------------------
void Sublist_values_gen(int command) {
  const Variable_field* f = Cur_field();
  // The field's phrase list supplies the texts for the values. Without a field or a phrase list
  // the build leaves an empty list, and the other commands do nothing.
  const Phrase_list* list = f && f->phrase ? Get_list_record(f->phrase) : nullptr;
  if (command == -2) {
    dynlist_count = dynlist_width = dynlist_index = 0;
    if (!list) return;
    // Limits the prepared length to 0..DYNLIST_MAX_ITEMS, so a negative length gives an empty list
    // and an overlong one is cut to the storage size.
    int n = sublist_len < 0 ? 0 : sublist_len > DYNLIST_MAX_ITEMS ? DYNLIST_MAX_ITEMS : sublist_len;
    for (int k = n - 1; k >= 0; --k) dynlist_items[k] = sublist_val[k];
    dynlist_count = n;
    dynlist_width = f->w;
    // The first item equal to the register's value becomes the selection; if none matches, the
    // index keeps the 0 set above.
    for (int k = 0; k < n; ++k)
      if (dynlist_items[k] == Mmi_whole(E())) {
        dynlist_index = k;
        break;
      }
    return;
  }
  if (!list) return;
  // Turns an item's value into a phrase by its offset from the list's first value: with first = 2,
  // value 5 takes phrase[3]. A value outside the phrase list yields 0, which the render shows as
  // question marks.
  auto phrase_of = [&](int item) -> unsigned {
    int v = dynlist_items[item] - list->first;
    return v >= 0 && v < list->count ? list->phrase[v] : 0;
  };
  if (command == -3) {
    Mmi_set_whole(E(), dynlist_items[dynlist_index]);
    Render_rows([&](int item, char* out) {
      unsigned ph = phrase_of(item);
      Copy_text(out, ph ? Get_phrase(ph) : "?????", 40);
    });
    return;
  }
  // The empty-choice keys look for the first item whose phrase belongs to null_choice_phrases and
  // select it. If the list offers no such item, the selection and the register stay as they were.
  if (command != 48 && command != 176) return;
  for (int k = 0; k < dynlist_count; ++k) {
    unsigned ph = phrase_of(k);
    if (!Phrase_in_set(null_choice_phrases, ph)) continue;
    dynlist_index = k;
    Mmi_set_whole(E(), dynlist_items[k]);
    // Outside edit mode there is no popup render to supply the text, so it is formatted here and
    // key_pressed is replaced.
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
  // The groups are fetched again on each call instead of being kept from the build. Render
  // therefore depends on the same groups coming back in the same order, or positions would name
  // other groups.
  int n = Existing_suction_groups(racks, groups, 144);
  if (command == -2) {
    // Positions 0..6 are the fixed phrases and the suction groups follow, so position 7 is
    // groups[0] and position 9 is groups[2]. The position itself is what gets committed.
    dynlist_count = 7 + n;
    Start_at_value();
    return;
  }
  if (command != -3) return;
  Mmi_set_whole(E(), dynlist_index);
  Render_rows([&](int item, char* out) {
    if (item < 7) Copy_text(out, Get_phrase(fixed[item]), 40);
    else Db_gets(out, rfsg_name, groups[item - 7]);
  });
}

// ---- Discharge and suction temperatures of a suction group ---------------------------------------------
void Dynlist_despht_gen(int command) {
  // The order is the meaning of the committed position. The suction temperature must stay last,
  // because the build hides it by lowering the count from 3 to 2 when its monitoring is off.
  static const int params[3] = {rfsg_despht_in, rfsg_despht_out, rfsg_current_sctn_temp};
  if (command == -2) {
    dynlist_count = Db_getval(rfsg_mntr_sctn_temp_enabl, DIMLIST, cur_dim) ? 3 : 2;
    Start_at_value();
    return;
  }
  if (command != -3) return;
  Mmi_set_whole(E(), dynlist_index);
  Render_rows([&](int item, char* out) { Listed_point_name(out, Db_getval(params[item], DIMLIST, cur_dim)); });
}

// ---- Sensors of a control method -------------------------------------------------------------------------
namespace {

// Ties a sensor-choice field to the parameter holding its stored method and to the fixed choices
// placed before the sensors. The position is the stored value: with extra = 3, items 0 and 1 are
// the two phrases, item 2 is the average and item 3 is sensor 1.
struct Sensor_list {
  uint16_t field_pnum;   // the field's parameter
  uint16_t index_pnum;   // the start index is read from it (0: the field's own)
  // The leak detector row uses 1, for its single "None" item.
  uint8_t extra;         // items before the sensors: 3, or 4 with "One to one"
  uint16_t first, second;  // phrases of items 0 and 1
};

// How many sensors, and sensor k's point, of a list in the current context.
int Sensor_count(int field_pnum) {
  int ah = cur_dim[DK_AH], sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  switch (field_pnum) {
    case 3040: case 3718: case 3041: case 3061: return Db_getval(hvac_num_zone_sensors, ah);
    // This field follows the control method: method 0 counts humidity sensors, other methods count
    // dewpoint sensors. Sensor_name and the render make the same test, and the three must agree or
    // the names would not fit the count.
    case 3042: return Db_getval(hvdh_cntl_mthd, ah) == 0 ? Db_getval(hvac_num_humi_sensors) : Db_getval(hvac_num_dept_sensors);
    case 3719: case 3062: case 1355: return Db_getval(hvac_num_humi_sensors);
    case 1358: return Db_getval(hvac_num_dept_sensors);
    case 3043: return Db_getval(hvac_num_retn_sensors, ah);
    case 3044: return Db_getval(hvac_num_supp_sensors, ah);
    case 3766: return Db_getval(hvac_num_co2_sensors, ah);
    case 4001: return Db_getval(lite_num_photocells, cur_dim[DK_LZ]);
    case 1305: case 1669: case 1317: return Db_getval(rfct_num_of_sensors_per_circ, sg, ct);
    case 1760: return Db_getval(glob_leak_number_of_detectors);
    // Negative marks an unknown field, and the build then makes an empty list. A count of 0 is
    // different: the fixed choices are still offered.
    default: return -1;
  }
}

// The sensor number k starts at 1. The cases must cover the same field numbers as Sensor_count,
// except the leak detector field, whose names the generator reads itself.
void Sensor_name(char* out, int field_pnum, int k) {
  int ah = cur_dim[DK_AH], sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  // True for each field but 3042, where the control method decides; the other fields sharing its
  // case below therefore show humidity sensors.
  bool humidity = field_pnum != 3042 || Db_getval(hvdh_cntl_mthd, ah) == 0;
  switch (field_pnum) {
    case 3040: case 3718: case 3041: case 3061: Listed_point_name(out, Db_getval(hvac_zone_temp, ah, k)); break;
    case 3042: case 3719: case 3062: case 1355:
      Listed_point_name(out, humidity ? Db_getval(glob_inside_humidity, k) : Db_getval(glob_dewpoint_sensor, k));
      break;
    case 1358: Listed_point_name(out, Db_getval(glob_dewpoint_sensor, k)); break;
    case 3043: Listed_point_name(out, Db_getval(hvac_return_air_snsr, ah, k)); break;
    case 3044: Listed_point_name(out, Db_getval(hvac_supply_air_snsr, ah, k)); break;
    case 3766: Listed_point_name(out, Db_getval(hvdm_inside_co2, k)); break;
    case 4001: Listed_point_name(out, Db_getval(lite_shared_photo, k)); break;
    case 1305: Listed_point_name(out, Db_getval(rfct_case_temp, sg, ct, k)); break;
    case 1669: Listed_point_name(out, Db_getval(rfct_anlg_defr_term, sg, ct)); break;
    case 1317: {
      // The termination type decides both which parameter holds the point and which name table
      // applies: 0 takes the analog termination point, 2 the digital one of sensor k with its
      // digital name, and other types the case temperature.
      int type = Db_getval(rfct_defr_term_type, sg, ct);
      if (type == 0) Listed_point_name(out, Db_getval(rfct_anlg_defr_term, sg, ct));
      else if (type == 2) Listed_point_name(out, Db_getval(rfct_digi_defr_term, sg, ct, k), digi_name);
      else Listed_point_name(out, Db_getval(rfct_case_temp, sg, ct, k));
      break;
    }
    default: Copy_text(out, "?????", 40); break;
  }
}

// Fields 3718 and 3719 take their starting position from 3040 and 3042; the others read their own
// parameter, whether it is repeated or given as 0. A field added here also needs cases in
// Sensor_count and Sensor_name, as without a count its list stays empty.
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

// Finds the table row by the field's parameter number. A field without a row gets an empty list at
// build, and its render returns without touching the register or the popup.
void Dynlist_sensor_gen(int command) {
  const Variable_field* f = Cur_field();
  const Sensor_list* l = f ? Find_sensor_list(f->p) : nullptr;
  if (command == -2) {
    dynlist_count = dynlist_index = dynlist_width = 0;
    if (!l) return;
    int n = Sensor_count(l->field_pnum);
    // Five sensors with three fixed choices make eight items, while a negative count means no list
    // at all.
    dynlist_count = n < 0 ? 0 : n + l->extra;
    dynlist_width = f->w;
    // The start is the stored method (not reset: a value outside the list refuses the popup).
    dynlist_index = Db_getval(l->index_pnum ? l->index_pnum : l->field_pnum, DIMLIST, cur_dim);
    return;
  }
  if (command != -3 || !l) return;
  Mmi_set_whole(E(), dynlist_index);
  // Changes the first two captions to their dewpoint versions under the condition by which
  // Sensor_count and Sensor_name switch to dewpoint sensors.
  bool dewpoint = l->field_pnum == 3042 && Db_getval(hvdh_cntl_mthd, cur_dim[DK_AH]) != 0;
  Render_rows([&](int item, char* out) {
    if (l->field_pnum == 1760) {
      // "None", then the leak detectors by their own names.
      if (item == 0) Copy_text(out, Get_phrase(FPH_None), 40);
      else Db_gets(out, glob_leak_name, item);
      return;
    }
    // Where extra is 4, item 3 is "One to one" and item 4 becomes sensor 4 - 4 + 1 = 1. Where
    // extra is 3, item 3 passes the "One to one" test and is already sensor 1.
    if (item == 0) Copy_text(out, Get_phrase(dewpoint ? FPH_Min_dewpoint : Phrase_id(l->first)), 40);
    else if (item == 1) Copy_text(out, Get_phrase(dewpoint ? FPH_Max_dewpoint : Phrase_id(l->second)), 40);
    else if (item == 2) Copy_text(out, Get_phrase(FPH_Average), 40);
    else if (item == 3 && l->extra == 4) Copy_text(out, Get_phrase(FPH_One_to_one), 40);
    else Sensor_name(out, l->field_pnum, item - l->extra + 1);
  });
}

// ---- Board points ------------------------------------------------------------------------------------------
// The list is bytes in the item storage: byte 0 the number of points n, bytes 1..n the points;
// item 0 is "Not configured" (value 0). The field's b word chooses the points.
namespace {

// Views the 32-bit item array as bytes. A list built this way must be read back this way, since
// the two layouts share the same memory.
uint8_t* Byte_items() { return reinterpret_cast<uint8_t*>(dynlist_items); }
static_assert(sizeof dynlist_items >= 256, "a counted point list needs 256 bytes");
// Set by the build and read by the render: the list holds bare point numbers, which cannot be
// decoded or named without their kind.
int bp_list_kind = 2;        // board-point kind of the points listed
bool bp_list_dewpoint = false;  // the two dewpoint sources instead of points

// Appends a point to the counted list (at most 255).
void Add_point(uint8_t* list, int point) {
  // The count in byte 0 is raised before the store, so with two points listed the next goes to
  // byte 3. Points of 0 or less are skipped as unassigned, and the limit of 255 keeps both the
  // count and the index within a byte.
  if (point > 0 && point <= 255 && list[0] < 255) list[++list[0]] = static_cast<uint8_t>(point);
}

// Starts from an empty list of kind 2, so a case that finds nothing leaves just "Not configured"
// on offer. A case that lists points of another kind must also set bp_list_kind, or the render
// would look up the wrong names.
void Build_bp_list(const Variable_field* f) {
  uint8_t* list = Byte_items();
  list[0] = 0;
  bp_list_kind = 2;
  bp_list_dewpoint = false;
  switch (f->b) {
    case 9999: {
      // The configured type chooses the list: types 1..4 become kinds 0..3, and type 5 offers the
      // dewpoint sources. Another value leaves the list empty.
      int type = Db_getval(mis_ucs_point_type, f->o);
      if (type >= 1 && type <= 4) {
        bp_list_kind = type - 1;
        Db_getbp(list, bp_list_kind, nullptr);
      } else if (type == 5) {
        bp_list_dewpoint = true;
        // Here the two entries are source codes 1 and 2, not board points; the render tells them
        // apart by bp_list_dewpoint.
        list[0] = 2, list[1] = 1, list[2] = 2;
      }
      break;
    }
    case gsp_oi_bpidx: bp_list_kind = 0; Db_getbp(list, 0, nullptr); break;
    case rfct_alarm_override_oi_bpidx: bp_list_kind = 0; Db_getbp(list, 0, "MS"); break;
    case hvac_mntr_phloss: {
      bp_list_kind = 0;
      int n = Db_getval(hvac_num_phase_loss_monitors);
      // Lists the real point behind each monitor, and Add_point drops monitors that have none
      // assigned.
      for (int i = 1; i <= n && i < 256; ++i) Add_point(list, Db_getval(hvac_mntr_phloss_real_point, i));
      break;
    }
    case hvcl_max_suction_index:
      for (int sg = 1; sg <= 12; ++sg) Add_point(list, Db_getval(rfsg_sctn_psi, sg));
      break;
    default: Db_getbp(list, 2, nullptr); break;
  }
}

}  // namespace

// Commits the point number itself, not its position. Item k is byte k of the counted list, with
// item 0 standing for no point.
void Dynlist_bp_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f) return;
  uint8_t* list = Byte_items();
  auto not_configured = [&] {
    dynlist_index = 0;
    if (!edit_mode) {
      Mmi_set_whole(E(), 0);
      Copy_text(E().text, Get_phrase(FPH_Not_configured), MMI_TEXT_SIZE - 1);
      key_pressed = 21;
    }
  };
  if (command == -2) {
    Build_bp_list(f);
    dynlist_count = list[0] + 1;
    dynlist_width = f->w;
    dynlist_index = 0;
    // If the register's point is no longer in the list, the selection stays on item 0, "Not
    // configured".
    for (int k = 1; k <= list[0]; ++k)
      if (list[k] == Mmi_whole(E())) {
        dynlist_index = k;
        break;
      }
    return;
  }
  if (command == 48 || command == 176) {
    not_configured();
    return;
  }
  if (command != -3) return;
  // Index 0 needs its own answer, because byte 0 holds the number of points: with 12 points
  // listed, reading it as an item would commit point 12.
  Mmi_set_whole(E(), dynlist_index > 0 && dynlist_index <= list[0] ? list[dynlist_index] : 0);
  // The seven-character address column appears when the field is at least 22 wide; narrower fields
  // show the name alone.
  bool address_column = f->w >= 22;
  Render_rows([&](int item, char* out) {
    char text[MMI_TEXT_SIZE] = "";
    char addr[8] = "";
    if (item == 0) {
      Copy_text(text, Get_phrase(FPH_Not_configured), 40);
      // Seven blanks match the six address characters and a space used for real points, so the
      // names stay aligned.
      std::snprintf(addr, sizeof addr, "%-7s", "");
    } else if (bp_list_dewpoint) {
      Copy_text(text, Get_phrase(list[item] == 1 ? FPH_Global_Dewpoint : list[item] == 2 ? FPH_Circuit_Dewpoint : FPH_Error_1373), 40);
      std::snprintf(addr, sizeof addr, "%-7s", "");
    } else {
      Bdpt bp;
      Bdpt_decode(&bp, bp_list_kind, list[item]);
      Bdpt_addr_text(&bp);
      std::snprintf(addr, sizeof addr, "%-6.6s ", bp.text);
      Db_gets(text, Bp_kind[bp_list_kind].pnum[3], BPINDEX, list[item]);
    }
    Fit_format(out, 41, "%s%s", address_column ? addr : "", text);
  });
}

// ---- Lighting relays ---------------------------------------------------------------------------------------
// Item values are zone * 8 + relay (bytes in the item storage); item 0 is "Not configured".
namespace {

// The working-list row of the field: its relay position on the panel.
int Lite_row(const Variable_field* f) { return (page_num - 1) * flds_per_page + f->o; }
// The kind of the panel in the context, as the panel's choice left it in the list's first entry:
// 7 power-link panel, 14 breaker panel. Every circuit of the page belongs to that one panel.
int Lite_panel() { return Db_getval(list_arg2, 1); }

// The relay the field's row holds: a power-link panel's or a breaker panel's.
int32_t Lite_current_value(const Variable_field* f) {
  // The two panel kinds keep their relays in separate tables, indexed by different context
  // dimensions. A kind other than 7 reads the breaker table.
  if (Lite_panel() == 7) return Db_getval(lite_powerlink_zone, cur_dim[DK_LP], Lite_row(f));
  return Db_getval(lite_cutler_zone, cur_dim[DK_CH], Lite_row(f));
}

// "Zone name a", or the zone's option name with its number and the relay letter, in 15 characters.
void Lite_relay_text(char* out, int value) {
  // Undoes the packing of zone and relay: 27 is zone 3, relay 3, shown with the letter c. The
  // letter is added when the zone has more than one relay.
  int zone = value / 8, relay = value % 8;
  const char* name = Get_list_phrase(LIS_LIGHTING_ZONE, Db_getval(lite_zone_name_type, zone));
  bool several = Db_getval(lite_num_of_relays, zone) > 1;
  char letter = static_cast<char>('a' + relay - 1);
  // A zone with the user-defined name type shows its edited name, without the zone number that the
  // standard names carry when several relays exist.
  if (std::strcmp(name, Get_phrase(FPH_User_Def_)) == 0) {
    char edited[MMI_TEXT_SIZE] = "";
    Db_gets(edited, lite_zone_edited_name, zone);
    if (several) Format_text(out, 15, edited, " %c", letter);
    else Copy_text(out, edited, 15);
  } else if (several) {
    Format_text(out, 15, name, " %d%c", zone, letter);
  } else {
    Copy_text(out, name, 15);
  }
}

}  // namespace

// Offers the relays of zones that suit the panel in the context, and commits the packed zone and
// relay byte. Unlike the board-point list, the count is in dynlist_count and byte 0 is a real item
// with value 0.
void Dynlist_lite_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f) return;
  uint8_t* items = Byte_items();
  if (command == -2) {
    int32_t current = Lite_current_value(f);
    int panel = Lite_panel();
    items[0] = 0;
    dynlist_count = 1;
    dynlist_index = 0;
    dynlist_width = f->w;
    int zones = Db_getval(lite_num_of_zones);
    for (int z = 1; z <= zones && (panel == 7 || panel == 14); ++z) {
      int type = Db_getval(lite_zone_type, z);
      // Power-link panels take zones of type 0 and breaker panels zones of type 2. With another
      // panel kind the loop does not run, leaving "Not configured" alone.
      if (!((panel == 7 && type == 0) || (panel == 14 && type == 2))) continue;
      int relays = Db_getval(lite_num_of_relays, z);
      // The relay must fit the low three bits: relay 8 of zone 3 would pack to 32, which unpacks
      // as zone 4, relay 0. The limit of 256 keeps the items inside the byte view.
      for (int j = 1; j <= relays && j < 8 && dynlist_count < 256; ++j) {
        int value = z * 8 + j;
        // Values have to fit a byte, so zone 31, relay 7 (31 * 8 + 7 = 255) is the last that can
        // be listed.
        if (value > 255) break;
        // Tested before the append, while dynlist_count is still the position this relay is about
        // to take.
        if (value == current) dynlist_index = dynlist_count;
        items[dynlist_count++] = static_cast<uint8_t>(value);
      }
    }
    return;
  }
  if (command == 48 || command == 176) {
    dynlist_index = 0;
    if (!edit_mode) {
      Mmi_set_whole(E(), 0);
      Copy_text(E().text, Get_phrase(FPH_Not_configured), MMI_TEXT_SIZE - 1);
      key_pressed = 21;
    }
    return;
  }
  if (command != -3) return;
  Mmi_set_whole(E(), dynlist_index > 0 && dynlist_index < dynlist_count ? items[dynlist_index] : 0);
  Render_rows([&](int item, char* out) {
    if (item == 0) Copy_text(out, Get_phrase(FPH_Not_configured), 40);
    else Lite_relay_text(out, items[item]);
  });
}

// ---- Lists of the networked devices ------------------------------------------------------------------
// These generators commit the item's position. A device slot here is 0..9; cur_dim[DFILE] and the
// nodes' octl_generic_file_idx count slots from 1 (0 none).
namespace {

bool Slot_in_range(int slot) { return slot >= 0 && slot < DEV_SLOTS; }

// The row of a paged list field: its o word, plus the page index times the rows a page.
int Paged_row(const Variable_field* f) { return f->o + Get_page_index() * flds_per_page; }

// The I/O address text of a networked device's parameter rows: sub-address 10 for point rows 1..8,
// 11 for the rows above (less 8), on the channel of networked point `node`.
void Device_row_prefix(char* out, int node, int row) {
  // Works in two steps: the networked point is decoded to get its channel, then an address is
  // formed on that channel for the row. Row 10, for example, gives sub-address 11, point 2.
  Bdpt bp;
  Bdpt_decode(&bp, 16, node);
  Bdpt at;
  Bdpt_from_addr(&at, 21, bp.addr, row <= 8 ? 10 : 11, row <= 8 ? row : row - 8);
  Bdpt_addr_text(&at);
  Copy_text(out, at.text, 15);
}

// Item k of a device's parameter list: "Default" or "Not configured" first, then the parameter texts
// with the address prefix (bare on the overview-value fields).
void Device_parm_row(char* out, const Variable_field* f, int slot, int item, const char* prefix, bool check_slot) {
  // Item 0 is the caption for no parameter, so item k shows parameter k - 1 of the device.
  bool overview = f->p == octl_status_overview_val;
  if (item == 0) {
    Copy_text(out, Get_phrase(overview ? FPH_Default : FPH_Not_configured), 40);
  } else if (check_slot && !Slot_in_range(slot)) {
    Copy_text(out, "not cfg", 40);
  } else if (overview) {
    Copy_text(out, Dev_parm_text(slot, item - 1), 40);
  } else {
    std::snprintf(out, 41, "%-6.6s %.13s", prefix, Dev_parm_text(slot, item - 1));
  }
}

// The nodes (1..162) described by an evaporator-category device (category bit 0 or 1).
bool Evap_node(int node) {
  // A file index of 0 means the node has no device description, so the category is not looked up.
  int slot = Db_getval(octl_generic_file_idx, BPINDEX, node);
  return slot != 0 && (Db_getval(octl_generic_category, slot, 1) & 3) != 0;
}

}  // namespace

void Dynlist_generic_plist_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f || (command != -2 && command != -3)) return;
  int row = Paged_row(f);
  // The stored device and list numbers count from 1. A stored 0 becomes -1, which Slot_in_range
  // refuses, and the rows then read "not cfg".
  int slot = Db_getval(octl_generic_drop_list_file, BPINDEX, row) - 1;
  int list = Db_getval(octl_generic_drop_list_idx, BPINDEX, row) - 1;
  if (command == -2) {
    dynlist_count = Dev_list_count(slot, list);
    Start_at_value();
    return;
  }
  Mmi_set_whole(E(), dynlist_index);
  Render_rows([&](int item, char* out) {
    Copy_text(out, Slot_in_range(slot) ? Dev_list_text(slot, list, item) : "not cfg", 40);
  });
}

void Dynlist_generic_bdpt_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f || (command != -2 && command != -3)) return;
  int slot = cur_dim[DK_DFILE] - 1;
  // With screen 7787 in the history, the choice is limited to the parameters gathered in
  // octl_generic_param_list; otherwise all of the device's parameters are offered.
  bool param_list = Get_screen_in_history(7787) != 0;
  if (command == -2) {
    if (!Slot_in_range(slot)) dynlist_count = 0;
    else if (param_list) dynlist_count = Db_getval(octl_generic_num_param_list, BPINDEX, 1) + 1;
    else dynlist_count = dev_slots[slot].num_parm + 1;
    Start_at_value();
    return;
  }
  char prefix[16] = "";
  Device_row_prefix(prefix, cur_dim[DK_OCTL], Paged_row(f));
  Mmi_set_whole(E(), dynlist_index);
  Render_rows([&](int item, char* out) {
    int k = item;
    // Replaces the position in the short list by the parameter number it stands for, so the right
    // text is shown. The committed value is still the position. Item 0 is left alone as the empty
    // choice.
    if (k > 0 && param_list) k = Db_getval(octl_generic_param_list, BPINDEX, k);
    Device_parm_row(out, f, slot, k, prefix, true);
  });
}

void Dynlist_monitor_generic_bdpt_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f || (command != -2 && command != -3)) return;
  int m = f->o;
  Bdpt bp;
  Bdpt_decode(&bp, m == 1 ? 2 : 0, Db_getval(list_mmi_bp, m + 1));
  int channel = bp.addr, sub = bp.module, board = bp.point;
  if (m == 1) board -= 16;
  if (sub == 11) board += 8;
  Bdpt node;
  Bdpt_from_index(&node, 16, channel);
  // A node without a device has file index 0, which becomes slot -1, the same as no node at all;
  // both fail the validity test.
  int slot = node.bpidx ? Db_getval(octl_generic_file_idx, BPINDEX, node.bpidx) - 1 : -1;
  bool valid = node.bpidx != 0 && slot >= 0 && slot < DEV_SLOTS;
  if (command == -2) {
    if (valid) {
      dynlist_count = dev_slots[slot].num_parm + 1;
      Start_at_value();
    } else {
      // Without a valid device a single item remains, the empty choice, whatever the register
      // held.
      dynlist_count = 1;
      dynlist_width = f->w;
      dynlist_index = 0;
    }
    return;
  }
  char prefix[16] = "";
  if (valid) {
    Bdpt at;
    Bdpt_from_addr(&at, 21, channel, sub, board);
    Bdpt_addr_text(&at);
    Copy_text(prefix, at.text, 15);
  }
  Mmi_set_whole(E(), dynlist_index);
  // The slot check can be left out because an invalid slot was given a count of 1, and item 0
  // needs no device.
  Render_rows([&](int item, char* out) { Device_parm_row(out, f, slot, item, prefix, false); });
}

// Installed as the popup's help function by the device list generator. It must number the items as
// that generator does, or the help would describe a different device than the row names.
void Generic_device_help_fill() {
  if (!popup_list_open) return;
  bool monitoring = Db_getval(octl_generic_list_type, BPINDEX, 1) != 0;
  for (int i = 0; i < Popup_list.row_count && i < POPUP_ROWS; ++i) {
    char* help = Popup_list.help_texts[i];
    int item = Popup_list.row_items[i];
    if (i == 0) {
      Copy_text(help, " ", 40);
    } else if (monitoring && item == 1) {
      Copy_text(help, Get_phrase(FPH_Monitoring), 40);
    } else {
      // Item 0 and, when monitoring, item 1 are fixed choices. With monitoring on, item 3 uses
      // list entry 2; the index found there counts from 0, while the info table is read from 1.
      int d = Db_getval(octl_generic_list_idx, BPINDEX, monitoring ? item - 1 : item);
      char info[42] = "";
      Db_gets(info, octl_generic_devlist_info, d + 1);
      Copy_text(help, info, 40);
    }
  }
}

// Offers "None", then "Monitoring" where the list type asks for it, then the listed devices. The
// extra item shifts the devices by one, so the same stored position means another device when the
// list type changes.
void Dynlist_generic_device_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f) return;
  bool monitoring = Db_getval(octl_generic_list_type, BPINDEX, 1) != 0;
  if (command == -2) {
    dynlist_count = Db_getval(octl_generic_list_num, BPINDEX, 1) + (monitoring ? 2 : 1);
    Start_at_value();
  } else if (command == -3) {
    Mmi_set_whole(E(), dynlist_index);
    Render_rows([&](int item, char* out) {
      if (item == 0) {
        Copy_text(out, Get_phrase(FPH_None), 40);
      } else if (monitoring && item == 1) {
        Copy_text(out, Get_phrase(FPH_Monitoring), 40);
      } else {
        int d = Db_getval(octl_generic_list_idx, BPINDEX, monitoring ? item - 1 : item);
        Db_gets(out, octl_generic_devlist_name, d + 1);
      }
    });
  }
  // Reached for each command once there is a field, so the help function is set or cleared at
  // build as well. The direct call refreshes the help texts after a render and returns at once
  // while no popup is open.
  Popup_list.help = f->r < 22 ? Generic_device_help_fill : nullptr;
  if (Popup_list.help) Popup_list.help();
}

void Dynlist_dir_result_gen(int command) {
  if (!Cur_field() || (command != -2 && command != -3)) return;
  // A connection number outside 1..4 falls back to connection 1, keeping the result lookups in
  // range.
  int u = this_uconn >= 1 && this_uconn <= 4 ? this_uconn : 1;
  if (command == -2) {
    dynlist_count = Db_getval(octl_dir_result_num, u) + 1;
    Start_at_value();
    return;
  }
  Mmi_set_whole(E(), dynlist_index);
  Render_rows([&](int item, char* out) {
    if (item == 0) Copy_text(out, Get_phrase(FPH_None), 40);
    else Db_gets(out, octl_dir_result, item, u);
  });
}

// Commits the position among the qualifying nodes, not the node number, so a stored value shifts
// its meaning when a qualifying node is added or removed before it.
void Dynlist_evaps_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f || (command != -2 && command != -3)) return;
  if (command == -2) {
    dynlist_count = 0;
    for (int i = 1; i <= DEV_NODES; ++i) dynlist_count += Evap_node(i);
    dynlist_width = f->w;
    dynlist_index = Mmi_whole(E());
    return;
  }
  Mmi_set_whole(E(), dynlist_index);
  // The visible rows show consecutive items: walk the qualifying nodes from the first one shown.
  int first = Popup_list.row_count > 0 ? Popup_list.row_items[0] : 0;
  // Passes over the qualifying nodes scrolled off above. With nodes 4, 9 and 12 qualifying and
  // item 1 shown first, the loop stops at node 5 and the first row then advances to 9.
  int node = 1, skipped = 0;
  for (; node <= DEV_NODES && skipped < first; ++node) skipped += Evap_node(node);
  // Ignores the item number and carries the node from one row to the next, so it depends on
  // Render_rows visiting the rows in ascending order. When the nodes run out, the remaining rows
  // stay blank.
  Render_rows([&](int, char* out) {
    while (node <= DEV_NODES && !Evap_node(node)) ++node;
    if (node > DEV_NODES) return;
    Bdpt bp;
    Bdpt_decode(&bp, 16, node);
    Bdpt_addr_text(&bp);
    char name[MMI_TEXT_SIZE] = "";
    Db_gets(name, octl_description, BPINDEX, bp.bpidx, 1);
    // The node's name stands in when it has no description.
    if (!name[0]) Db_gets(name, octl_name, BPINDEX, bp.bpidx);
    Fit_format(out, 41, "%s - %s", bp.text, name);
    ++node;
  });
}

// Serves two lists told apart by the field's parameter, 1 or 2: the first offers the indoor
// humidity and dewpoint sensors, the second the outside humidity and dewpoint points.
void Hvac_humidity_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f || (command != -2 && command != -3) || (f->p != 1 && f->p != 2)) return;
  int node = cur_dim[DK_OCTL], slot = cur_dim[DK_DFILE];
  bool first_list = f->p == 1;
  if (command == -2) {
    dynlist_index = 0;
    if (slot >= 1 && slot <= DEV_SLOTS) {
      // The device description tells which of its parameters holds the selection, and the current
      // position is read from that parameter on the node. A parameter number of 0 means there is
      // none, so "None" is selected.
      int parm = dev_slots[slot - 1].sp.hvac_rest[first_list ? 0 : 1];
      dynlist_index = parm ? Db_getval(octl_generic_value, BPINDEX, node, parm) : 0;
    }
    if (first_list)
      dynlist_count = Db_getval(hvac_num_humi_sensors, DIMLIST, cur_dim) + Db_getval(hvac_num_dept_sensors, DIMLIST, cur_dim) + 1;
    else
      dynlist_count = Db_getval(hvdh_mntr_outside_dewpoint, DIMLIST, cur_dim) +
                      Db_getval(hvdh_mntr_outside_humidity, DIMLIST, cur_dim) + 1;
    dynlist_width = f->w;
    return;
  }
  Mmi_set_whole(E(), dynlist_index);
  int humidity = first_list ? Db_getval(hvac_num_humi_sensors, DIMLIST, cur_dim)
                            : Db_getval(hvdh_mntr_outside_humidity, cur_dim[DK_AH]);
  Render_rows([&](int item, char* out) {
    if (item == 0) {
      Copy_text(out, Get_phrase(FPH_None), 40);
    } else if (first_list) {
      // Humidity sensors come first and dewpoint sensors continue the numbering: with 3 humidity
      // sensors, item 5 is dewpoint sensor 2.
      Listed_point_name(out, item <= humidity ? Db_getval(glob_inside_humidity, item) : Db_getval(glob_dewpoint_sensor, item - humidity));
    } else {
      // If outside humidity is not monitored, humidity is 0 and item 1 is already the dewpoint,
      // matching the count made at build.
      Listed_point_name(out, Db_getval(item <= humidity ? hvdh_outside_humidity : hvdh_outside_dewpoint, DIMLIST, cur_dim));
    }
  });
}

void Dynlist_Veris_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f) return;
  Bdpt bp;
  int slot = 0;
  if (Db_get_bdpt(&bp, emgn_addr, DIMLIST, cur_dim) == 0 && bp.bpidx)
    slot = Db_getval(octl_generic_file_idx, BPINDEX, bp.bpidx);
  // Writes the device found at the address into the context on each call, or 0 when there is none,
  // so code that later reads this dimension sees this device.
  cur_dim[DK_DFILE] = slot;
  if (command == -2) {
    dynlist_count = (slot >= 1 && slot <= DEV_SLOTS ? dev_slots[slot - 1].num_parm : 0) + 1;
    Start_at_value();
  } else if (command == -3) {
    Mmi_set_whole(E(), dynlist_index);
    Render_rows([&](int item, char* out) { Copy_text(out, Dev_parm_text(slot - 1, item), 40); });
  }
}

// ---- Control points of the miscellaneous outputs -----------------------------------------------------
namespace {

// Gathers what differs between the output kinds, so that building, keys and rendering share one
// code path.
struct Mis_ctrl_setup {
  int output;       // the output's board point
  int kind;         // kind of the points offered
  int table;        // point table of the output (0 analog, 1 digital)
  int own_source;   // the calculation node that drives the output
  unsigned none;    // text of item 0
};

// Sources are numbered in one range: calculated points 1..96, then relay outputs from 97 and
// variable outputs from 161. Variable output 2 is therefore node 162. A field that is neither
// control-point parameter gets the digital override of a variable output.
Mis_ctrl_setup Mis_ctrl_of(const Variable_field* f) {
  if (f->p == mis_ro_oi_control_point) {
    int m = cur_dim[DK_MISRO];
    return {Db_getval(mis_ro, m), 0, 1, m + 96, FPH_Not_configured};
  }
  int m = cur_dim[DK_MISVO];
  if (f->p == mis_vo_si_control_point) return {Db_getval(mis_vo, m), 2, 0, m + 160, FPH_Not_configured};
  return {Db_getval(mis_vo, m), Db_getval(mis_vo_digi_override_ntype, m), 1, m + 160, 2487};
}

// Bit n (1-based) of the output point's dependency set: node n's value depends on the output.
bool Output_depends(const Mis_ctrl_setup& s, int n) {
  // No output point, or a node outside the set's 224 bits (seven words), counts as not dependent.
  if (!s.output || n < 1 || n > 224) return false;
  // Words count from 1 and the first node is the highest bit: node 40 is in word 39 / 32 + 1 = 2,
  // at 0x80000000 shifted right by 39 % 32 = 7.
  uint32_t word = static_cast<uint32_t>(Db_getval(cal_depend_per_bpidx, s.table + 1, s.output, (n - 1) / 32 + 1));
  return (word & (0x80000000u >> ((n - 1) % 32))) != 0;
}

}  // namespace

// Byte 7 of the point's record: the rebuild of the point tables stores there the miscellaneous
// output or calculated point that feeds the point.
int Point_source(int table, int p) {
  uint8_t info[8] = {};
  // A failed read gives 0, no source, and the list builder then keeps the point on offer.
  if (Db_geta(info, dbsy_point_info, table + 1, p) != AOK) return 0;
  return info[7];
}

// Item values are signed: positive for a board point, negative for a calculated point, 0 for none.
// The build leaves out candidates that the output drives or that depend on it, since choosing one
// would make the output depend on itself.
void Dynlist_mis_ctrl_pt_gen(int command) {
  const Variable_field* f = Cur_field();
  if (!f) return;
  Mis_ctrl_setup s = Mis_ctrl_of(f);
  if (command == -2) {
    uint8_t points[256] = {};
    Db_getbp(points, s.kind, nullptr);
    dynlist_count = 0;
    dynlist_items[dynlist_count++] = 0;
    for (int i = 1; i <= points[0] && dynlist_count < DYNLIST_MAX_ITEMS; ++i) {
      int v = Point_source(s.table, points[i]);
      // Drops a point fed directly by this output, and one whose source depends on the output. A
      // point with source 0 is kept.
      if (v == s.own_source || (v && Output_depends(s, v))) continue;
      dynlist_items[dynlist_count++] = points[i];
    }
    // Adds the calculated points whose type matches the kind offered. The negative sign keeps
    // calculated point 5 (-5) distinct from board point 5.
    for (int c = 1; c <= 96 && dynlist_count < DYNLIST_MAX_ITEMS; ++c)
      if (Db_getval(dbsy_cal_node_type, c) == s.kind && !Output_depends(s, c)) dynlist_items[dynlist_count++] = -c;
    dynlist_width = f->w + 1;
    dynlist_index = 0;
    // A stored choice that the filters above removed is not found, and the selection then stays on
    // item 0.
    for (int k = 1; k < dynlist_count; ++k)
      if (dynlist_items[k] == Mmi_whole(E())) {
        dynlist_index = k;
        break;
      }
    return;
  }
  if (command == 48 || command == 176) {
    dynlist_index = 0;
    if (!edit_mode) {
      Mmi_set_whole(E(), 0);
      Copy_text(E().text, Get_phrase(s.none), MMI_TEXT_SIZE - 1);
      key_pressed = 21;
    }
    return;
  }
  if (command != -3) return;
  Mmi_set_whole(E(), dynlist_index >= 0 && dynlist_index < dynlist_count ? dynlist_items[dynlist_index] : 0);
  // Popup rows are reused as the list moves, so markers and callbacks are cleared first; otherwise
  // a row could keep the link of the item it showed before.
  for (int i = 0; i < POPUP_ROWS; ++i) {
    Popup_list.markers[i] = 0;
    dynlist_row_callback[i] = nullptr;
  }
  int row = 0;
  Render_rows([&](int item, char* out) {
    int v = dynlist_items[item];
    // Render_rows passes the item but not the row, so the row is counted here, ahead of the
    // branches, to keep it in step for each kind of item.
    int r = row++;
    Bdpt bp;
    if (v == 0) {
      Bdpt_invalid(&bp);
      Bdpt_addr_text(&bp);
      std::snprintf(out, 41, "%-6.6s %s", bp.text, Get_phrase(s.none));
    } else if (v > 0) {
      Bdpt_decode(&bp, s.kind, v);
      Bdpt_addr_text(&bp);
      char name[MMI_TEXT_SIZE] = "";
      // The override kind comes from the configuration, so it is checked before it indexes
      // Bp_kind; outside the range the name stays empty.
      if (s.kind >= 0 && s.kind <= 16) Db_gets(name, Bp_kind[s.kind].pnum[3], BPINDEX, v);
      Fit_format(out, 41, "%-6.6s %s", bp.text, name);
      if (bp.point != 0 && bp.addr == 0 && r < POPUP_ROWS) {
        // A point fed by a calculated point: the row leads to it.
        Popup_list.markers[r] = '>';
        dynlist_row_arg[r] = bp.point;
        // The lambda captures nothing, so the point number has to travel through dynlist_row_arg.
        dynlist_row_callback[r] = [](int at) -> int { return Open_calc_point(at); };
      }
    } else {
      char label[CALC_LABEL_SIZE];
      // Negating the value again gives back the calculated point's number for the label and the
      // link.
      std::snprintf(out, 41, "%s", Format_calc_label(label, -v, 0));
      if (r < POPUP_ROWS) {
        Popup_list.markers[r] = '>';
        dynlist_row_arg[r] = -v;
        dynlist_row_callback[r] = [](int at) -> int { return Open_calc_point(at); };
      }
    }
  });
}

// ---- Installers ------------------------------------------------------------------------------------------
namespace {
// The installers just set the generator; nothing is built until it is called with the build
// command.
void Dynlist_bp() { dynlist_func = Dynlist_bp_gen; }
void Dynlist_lite() { dynlist_func = Dynlist_lite_gen; }
void Dynlist_start_screen() { dynlist_func = Dynlist_start_screen_gen; }
void Dynlist_despht() { dynlist_func = Dynlist_despht_gen; }
void Dynlist_sensor() { dynlist_func = Dynlist_sensor_gen; }
void Dynlist_generic_plist() { dynlist_func = Dynlist_generic_plist_gen; }
void Dynlist_generic_bdpt() { dynlist_func = Dynlist_generic_bdpt_gen; }
void Dynlist_monitor_generic_bdpt() { dynlist_func = Dynlist_monitor_generic_bdpt_gen; }
void Dynlist_generic_device() { dynlist_func = Dynlist_generic_device_gen; }
void Dynlist_dir_result() { dynlist_func = Dynlist_dir_result_gen; }
void Dynlist_evaps() { dynlist_func = Dynlist_evaps_gen; }
void hvac_humidity() { dynlist_func = Hvac_humidity_gen; }
void Dynlist_Veris() { dynlist_func = Dynlist_Veris_gen; }
void Dynlist_mis_ctrl_pt() { dynlist_func = Dynlist_mis_ctrl_pt_gen; }

// Maps a field's sublist code to its installer. A new generator needs an installer above and a row
// here to be reached by code.
constexpr Mmi_code_row dynlist_rows[] = {
    MMI_ROW(7942, Dynlist_bp),
    MMI_ROW(7943, Dynlist_despht),
    MMI_ROW(7944, Dynlist_sensor),
    MMI_ROW(7945, Dynlist_lite),
    MMI_ROW(7947, Dynlist_mis_ctrl_pt),
    MMI_ROW(7948, Dynlist_start_screen),
    MMI_ROW(7963, Dynlist_generic_device),
    MMI_ROW(7964, Dynlist_generic_plist),
    MMI_ROW(7965, Dynlist_dir_result),
    MMI_ROW(7972, Dynlist_evaps),
    MMI_ROW(7984, Dynlist_generic_bdpt),
    MMI_ROW(7986, hvac_humidity),
    MMI_ROW(7991, Dynlist_monitor_generic_bdpt),
    MMI_ROW(7997, Dynlist_Veris),
};
}  // namespace

// The row count is computed from the array, so adding a row needs no change here.
const Mmi_code_rows Dynlist_rows = {dynlist_rows, sizeof dynlist_rows / sizeof dynlist_rows[0]};

// ---- IP addresses edited as digit strings -------------------------------------------------------------------
void Ip_address_edit_callback(int phase) {
  // Phase -1 spreads the address over fixed three-character groups for editing, and phase 1 packs
  // it again without leading zeros. Both rewrite the register's text in place, and other phases
  // leave it alone.
  char* text = E().text;
  if (phase == -1) {
    char out[16] = "   .   .   .   ";
    int pos = 0;
    for (const char* c = text; *c; ++c) {
      if (*c == ' ') continue;
      if (*c == '.') {
        while (pos < 15 && out[pos] != '.') ++pos;
        // A fourth dot finds no further dot in the template, and the copying ends there.
        if (pos >= 15) break;
        ++pos;
        continue;
      }
      // A fourth digit in a group lands on a dot instead of a blank cell and ends the copy, so
      // 1234 keeps 123 and the rest of the text is dropped.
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
        // A dot also brings the next group's 0, so both must fit within the 15 characters.
        if (len + 2 > 15) break;
        out[len++] = '.';
        group_start = len;
        out[len++] = '0';
        significant = false;
        continue;
      }
      if (*c < '0' || *c > '9') continue;
      if (!significant) {
        // Leading zeros are dropped; once a nonzero digit has been placed, later zeros are kept,
        // as in 100.
        if (*c == '0') continue;
        out[group_start] = *c;
        significant = true;
      } else {
        out[len++] = *c;
      }
    }
    while (len < 15) out[len++] = ' ';
    // The text has been filled with blanks to 15 characters, so the terminator goes at index 15.
    out[len] = '\0';
    Copy_text(text, out, MMI_TEXT_SIZE - 1);
  }
}
