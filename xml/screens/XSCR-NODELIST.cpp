// The Addresses > Controllers list of the configuration screens: the networked controllers of the
// selected object with their names and addresses, and the lines that start a controller's
// configuration download or the upload of its settings; for lighting the panels and for energy the
// meters with their addresses.
#include <cstdio>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;

namespace {
constexpr int Object_hvac = 5, Object_lighting = 7, Object_energy = 9;
constexpr int Hvac_method_generic = 7;         // hvac_cntl_mthd: the unit is a networked controller
constexpr int Lines_panels = 399, Lines_meters = 399, Lines_controllers = 396;
constexpr uint8_t Refresh_panels = 33, Refresh_meters = 11;
constexpr int Title_size = 53;                 // the line's title text (Line_record::msgtitle)

int32_t nodelist_at(int pnum, int point) {
  const int32_t v = Db_getval(pnum, BPINDEX, point);
  return Db_last_status == AOK ? v : 0;
}
int32_t at_index(int pnum, int i) {
  const int32_t v = Db_getval(pnum, i);
  return Db_last_status == AOK ? v : 0;
}
void nodelist_point_name(char* out, int point) {
  out[0] = 0;
  if (Db_gets(out, octl_name, BPINDEX, point) != AOK) out[0] = 0;
}

// Lighting: a name line and an address line per panel, first the "LP" panels, then the "CH" ones.
// An "LP" panel's address line is pressed, not written: it asks the panel at that position for its
// service pin, whose answer gives the panel its address. A "CH" panel's address is written at its
// point.
int panel_lines(const Menu_table* t, int32_t* ctx, Line_record* lines, int i) {
  struct Panels {
    int kind, number;
    bool locate;
  };
  for (const Panels& k : {Panels{BPK_LP, dbsy_octl_lp_bdpt_num, true}, Panels{BPK_CH, dbsy_octl_ch_bdpt_num, false}}) {
    uint8_t list[256] = {};
    Select_object_points(list, k.kind, ctx);
    for (int n = 1; n <= list[0] && i < Lines_panels; ++n) {
      const int p = list[n];
      char name[DB_REQ_TEXT + 1];
      nodelist_point_name(name, p);
      Add_menu_line(lines, i++, t, name, name, "", EF_Line_put_value_at, IT_NONE, 0, 0, 0, octl_name, BPINDEX,
                    uint16_t(p), 1, Refresh_panels, 0, 0.0, 0, 0, 0, ctx, 0, 16);
      const int32_t number = nodelist_at(k.number, p);
      char value[32];
      std::snprintf(value, sizeof value, "%d", int(number));
      if (k.locate)
        Add_menu_line(lines, i++, t, Get_phrase(FPH_Address_317), value, "", EF_Line_locate_lighting_panel, IT_NONE, 0,
                      0, 8, uint16_t(k.number), uint16_t(n), 0, 0, Refresh_panels, number, 0.0, 0, BDPT_MAX, 1, ctx,
                      0, 16);
      else
        Add_menu_line(lines, i++, t, Get_phrase(FPH_Address_317), value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 8,
                      uint16_t(k.number), BPINDEX, uint16_t(p), 1, Refresh_panels, number, 0.0, 0, BDPT_MAX, 1,
                      ctx, 0, 16);
    }
  }
  return i;
}

// Energy: per meter node a name line and whether the meter was found (meters kept by this
// controller have no node lines); a meter read over the wireless network only shows its address.
int meter_lines(const Menu_table* t, int32_t* ctx, Line_record* lines, int i, uint8_t group) {
  uint8_t list[256] = {};
  Select_object_points(list, BPK_EM, ctx);
  for (int n = 1; n <= list[0] && i < Lines_meters; ++n) {
    const int p = list[n];
    const int m = int(nodelist_at(boot_octl_dim1, p));
    const int32_t meter_kind = at_index(emon_is_an_emon, m);
    if (meter_kind == 2) continue;
    const int32_t number = nodelist_at(dbsy_octl_em_bdpt_num, p);
    char value[32];
    if (meter_kind == 3 && at_index(emon_wnp_comm_type, m) != 0) {
      std::snprintf(value, sizeof value, "%d", int(number));
      Add_menu_line(lines, i++, t, Get_phrase(FPH_Address_317), value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 8,
                    dbsy_octl_em_bdpt_num, BPINDEX, uint16_t(p), group, 0, number, 0.0, 0, BDPT_MAX, 1, ctx, 0, 32);
      continue;
    }
    char name[DB_REQ_TEXT + 1];
    nodelist_point_name(name, p);
    Add_menu_line(lines, i++, t, name, name, "", EF_Line_put_value_at, IT_NONE, 0, 0, 0, octl_name, BPINDEX,
                  uint16_t(p), group, Refresh_meters, 0, 0.0, 0, 0, 0, ctx, 0, 32);
    // Pressing the locate line asks the meter for its service pin.
    const bool found = number != 0;
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Press_to_locate), Get_phrase(found ? FPH_Device_found : FPH_Device_not_located),
                  "", EF_Line_locate_meter, IT_NONE, 0, 0, 8, 0, uint16_t(m), 0, 0, Refresh_meters, number, 0.0, 0, 0, 1, ctx, 0, 32);
    if (found && i < Scr_lines_max)
      Add_menu_line(lines, i++, t, Get_phrase(FPH_Press_to_initialize), " ", "", EF_Line_initialize_meter, IT_NONE, 0,
                    0, 0, 0, 0, uint16_t(m), 0, 0, 0, 0.0, 0, 0, 1, ctx, 0, 32);
  }
  return i;
}

// The value of a Download or Upload line: empty before the first transfer, its date and time when
// it succeeded, "Fail" otherwise.
void transfer_text(char* out, size_t size, int32_t when, int32_t status) {
  out[0] = 0;
  if (when == 0) return;
  if (status == 0) {
    std::snprintf(out, size, "%s", Get_phrase(FPH_Fail));
    return;
  }
  Clock_rec rec{};
  Secs_to_clock(&rec, uint32_t(when));
  char text[64] = "";
  Format_date_time(text, &rec, 15, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  std::snprintf(out, size, "%s", text);
}
}  // namespace

int Build_controller_address_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int object = int(ctx_at(ctx, DK_CSCFG));
  const int unit = int(ctx_at(ctx, DK_AH));
  const bool unit_node = object == Object_hvac && at_index(hvac_cntl_mthd, unit) == Hvac_method_generic;
  const uint8_t group = object == Object_hvac || object == Object_lighting || object == Object_energy ? 1 : 4;
  int i = 0;
  if (object == Object_lighting) i = panel_lines(t, ctx, lines, i);
  if (object == Object_energy) i = meter_lines(t, ctx, lines, i, group);

  uint8_t list[256] = {};
  Select_object_points(list, BPK_GN, ctx);
  const uint32_t auth = unit_node ? 8 : 4;
  const uint8_t refresh = unit_node ? 65 : 129;
  for (int n = 1; n <= list[0] && i < Lines_controllers; ++n) {
    const int p = list[n];
    char device[DB_REQ_TEXT + 1] = "";
    const int slot = int(nodelist_at(octl_generic_file_idx, p));
    if (slot >= 1 && slot <= 10) Db_gets(device, octl_generic_device_name, slot);
    else std::snprintf(device, sizeof device, "%s", Get_phrase(FPH_P0267));
    char node_name[DB_REQ_TEXT + 1], label[2 * DB_REQ_TEXT + 2], title[Title_size];
    nodelist_point_name(node_name, p);
    Fit_format(title, sizeof title, "%s %s", node_name, device);
    if (unit_node) {
      char unit_name[DB_REQ_TEXT + 1] = "";
      Db_gets(unit_name, hvac_unit_name, unit);
      std::snprintf(label, sizeof label, "%s %s", unit_name, device);
      Add_menu_line(lines, i++, t, label, unit_name, title, EF_Line_put_value_at, IT_NONE, 0, 0, 0, hvac_unit_name,
                    uint16_t(unit), 0, group, refresh, 0, 0.0, 0, 0, 0, ctx, 0, 32);
    } else {
      std::snprintf(label, sizeof label, "%s %s", node_name, device);
      Add_menu_line(lines, i++, t, label, node_name, title, EF_Line_put_value_at, IT_NONE, 0, 0, 0, octl_name,
                    BPINDEX, uint16_t(p), group, refresh, 0, 0.0, 0, 0, 0, ctx, 0, 32);
    }
    const int32_t number = nodelist_at(dbsy_octl_gn_bdpt_num, p);
    char value[64];
    std::snprintf(value, sizeof value, "%d", int(number));
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Address_317), value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 8,
                  dbsy_octl_gn_bdpt_num, BPINDEX, uint16_t(p), group, refresh, number, 0.0, 0, BDPT_MAX, 1, ctx, 0,
                  auth);
    // A unit's node is located through the unit's controller description.
    if (unit_node && number != 0)
      Add_menu_line(lines, i++, t, Get_phrase(FPH_Locate), "", "", EF_Line_locate_hvac_unit, IT_NONE, 0, 0, 0, 0, 0, uint16_t(p), 0, 0,
                    0, 0.0, 0, 0, 1, ctx, 0, 8);
    transfer_text(value, sizeof value, nodelist_at(octl_init_time, p), nodelist_at(octl_init_status, p));
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Download), value, "", EF_Line_init_node, IT_NONE, 0, 0, 0, 0, 0,
                  uint16_t(p), 0, 0, 0, 0.0, 0, 0, 1, ctx, 0, auth);
    transfer_text(value, sizeof value, nodelist_at(octl_upload_time, p), nodelist_at(octl_upload_status, p));
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Upload), value, "", EF_Line_upload_node, IT_NONE, 0, 0, 0, 0, 0,
                  uint16_t(p), 0, 0, 0, 0.0, 0, 0, 1, ctx, 0, auth);
  }
  return i;
}
