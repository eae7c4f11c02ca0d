// Sublists of the alarm-configuration menus: the menu line the cursor lands on writes the class of
// alarms and the object (rack, HVAC unit, point) whose alarm settings the next list shows into the
// list parameters, which the list screens and the XML layer read alike. Two of them also choose
// the alarm menu from the site's configuration.
#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"

namespace {


using mmi_field::F;
using mmi_field::PosI;

// The class is written before the object.
void Class_and_object(int cls, int object) {
  Gl_putval(cls, list_class);
  Gl_putval(object, list_dim1);
}

void Set_alarm_class() { Class_and_object(F().p, PosI()); }
void Set_alarm_class_hvac() { Class_and_object(11, cur_dim[DK_AH]); }
void Set_alarm_class_refrigeration() { Class_and_object(10, cur_dim[DK_RK]); }
void Set_alarm_class_suction() { Class_and_object(3, cur_dim[DK_RK]); }
void Set_alarm_class_bitzer() { Class_and_object(16, cur_dim[DK_RK]); }
void Set_alarm_class_compressor() { Class_and_object(4, cur_dim[DK_RK]); }
void Set_alarm_class_circuit() {}
void Set_alarm_class_condenser() { Class_and_object(5, cur_dim[DK_RK]); }
void Set_alarm_class_exhaust_fan() { Gl_putval(28, list_class); }
void Set_alarm_class_other() { Class_and_object(8, cur_dim[DK_RK]); }
void Set_alarm_class_system() { Gl_putval(12, list_class); }
void Set_alarm_class_misc() { Gl_putval(13, list_class); }
void Set_alarm_class_energy() { Gl_putval(27, list_class); }
void Set_alarm_class_all() { Gl_putval(14, list_class); }
void Set_alarm_class_rtc() { Class_and_object(15, cur_dim[DK_AH]); }
void Set_alarm_class_ctech() { Class_and_object(21, cur_dim[DK_AH]); }
void Set_alarm_class_carrier() { Class_and_object(25, cur_dim[DK_AH]); }
void Set_alarm_class_leak() { Gl_putval(23, list_class); }
void Check_4_no_leak() {}
void Set_alarm_cfg_scn() { F().link = SCN_04_0007; }
void Set_config_screen() {}
void Set_other_points_screen() {}

// Refrigeration alarms; a site of one rack goes straight to that rack's alarm menu.
void Set_alarm_cnfg_screen_refrig() {
  Db_putval(10, list_class);
  if (Db_getval(refr_num_of_racks) != 1) return;
  F().link = SCN_01_1010;
  for (int rack = 1; rack <= 12; ++rack)
    if (Db_getval(refr_num_of_sctn_grps_per_rack, rack)) {
      cur_dim[DK_RK] = rack;
      Db_putval(2, list_dim1);
    }
}

// HVAC alarms of the class of the units' control method; a site of one unit (other than the
// method-6 kind) goes straight to that unit's alarm menu.
void Set_alarm_cnfg_screen_hvac() {
  const int cls = Hvac_alarm_class(Db_getval(hvac_cntl_mthd, 1));
  if (cls) Db_putval(cls, list_class);
  const int shown = Db_getval(list_class);
  if (Db_getval(hvac_num_of_ahu) != 1 || shown == 25) return;
  F().link = shown == 21 ? uint16_t(SCN_04_1115) : uint16_t(SCN_04_1100);
  cur_dim[DK_AH] = 1;
  Db_putval(1, list_dim1);
}

// One point of the shown point list: its board point becomes the list's only entry.
void Set_list_bpindex() {
  Gl_putval(1, list_count);
  Gl_putval(Db_getval(list_mmi_bp, PosI() + 1), list_bpindex, 1);
}
void Misc_point_of_kind(int kind) {
  Set_list_bpindex();
  Gl_putval(kind, list_nodetype, 1);
  Gl_putval(13, list_class);
}
void Set_alarm_cnfg_miscOI() { Misc_point_of_kind(0); }
void Set_alarm_cnfg_miscRO() { Misc_point_of_kind(1); }
void Set_alarm_cnfg_miscSI() { Misc_point_of_kind(2); }
void Set_alarm_cnfg_miscVO() { Misc_point_of_kind(3); }
void Set_alarm_cnfg_misc16() { Misc_point_of_kind(4); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(7892, Set_alarm_class),
    MMI_ROW(7893, Set_alarm_class_hvac),
    MMI_ROW(7894, Set_alarm_class_refrigeration),
    MMI_ROW(7895, Set_alarm_class_suction),
    MMI_ROW(7896, Set_alarm_class_bitzer),
    MMI_ROW(7897, Set_alarm_class_compressor),
    MMI_ROW(7898, Set_alarm_class_circuit),
    MMI_ROW(7899, Set_alarm_class_condenser),
    MMI_ROW(7900, Set_alarm_class_exhaust_fan),
    MMI_ROW(7901, Set_alarm_class_other),
    MMI_ROW(7902, Set_alarm_class_system),
    MMI_ROW(7903, Set_alarm_class_misc),
    MMI_ROW(7904, Set_alarm_class_energy),
    MMI_ROW(7905, Set_alarm_class_all),
    MMI_ROW(7906, Set_alarm_cnfg_screen_refrig),
    MMI_ROW(7907, Set_alarm_cnfg_screen_hvac),
    MMI_ROW(7908, Set_list_bpindex),
    MMI_ROW(7909, Set_alarm_cnfg_miscOI),
    MMI_ROW(7910, Set_alarm_cnfg_miscRO),
    MMI_ROW(7911, Set_alarm_cnfg_miscSI),
    MMI_ROW(7912, Set_alarm_cnfg_miscVO),
    MMI_ROW(7913, Set_alarm_cnfg_misc16),
    MMI_ROW(7922, Set_alarm_class_rtc),
    MMI_ROW(7923, Set_alarm_class_ctech),
    MMI_ROW(7924, Set_alarm_class_carrier),
    MMI_ROW(7950, Set_alarm_class_leak),
    MMI_ROW(7951, Check_4_no_leak),
    MMI_ROW(7975, Set_alarm_cfg_scn),
    MMI_ROW(7976, Set_config_screen),
    MMI_ROW(7994, Set_other_points_screen),
};
}  // namespace

int Hvac_alarm_class(int method) {
  static const uint8_t class_of_method[7] = {11, 11, 15, 11, 21, 21, 25};
  return method >= 0 && method <= 6 ? class_of_method[method] : 0;
}

const Mmi_code_rows Arf_alarm_rows = {rows, sizeof rows / sizeof rows[0]};
