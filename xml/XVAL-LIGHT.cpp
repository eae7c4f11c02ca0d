// Special items of the lighting zones: the zone name, the zone status with its manual override,
// the inside photocell level and the dimmer output.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"

namespace {

int light_zone() {
  int z = Xml_context.zone_index;
  return z >= 1 && z <= LITE_ZONES ? z : 0;
}

// The analog value of the point a zone's reference parameter holds.
bool zone_point_value(int holder, int z, float* v) {
  int32_t p = Db_getval(holder, z);
  if (Db_last_status != AOK || p < 1 || p > Dim_kind[DK_ANLG].size) return false;
  *v = Db_getfval(anlg_current_value, BPINDEX, int(p));
  return Db_last_status == AOK;
}
// The zone's status as the override list shows it (0 Auto-On, 1 Auto-Off, 2 Manual On, 3 Manual
// Off), from the working status the lighting task keeps in lite_zone_status.
int light_zone_status(int z, int32_t* v) {
  int32_t s = Db_getval(lite_zone_status, z);
  if (Db_last_status != AOK) return XV_ACCESS;
  switch (s) {
    case 2: case 3: *v = s; break;                                   // manual on, manual off
    case 0: case 4: case 5: case 6: case 7: case 9: case 12: case 13: *v = 0; break;   // lit
    default: *v = 1; break;                                          // dark
  }
  return XV_OK;
}
}  // namespace

int Xval_light_gets(int id, char* out) {
  if (id == XI_LIGHT_STATUS_DISPLAY) {
    int z = light_zone();
    int32_t v;
    if (z == 0 || light_zone_status(z, &v) != XV_OK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_XML_OVERRIDE, v, Xml_language));
    return XV_OK;
  }
  if (id != XI_LIGHT_NAME_NAME_DISPLAY) return XV_UNKNOWN;
  int z = light_zone();
  if (z == 0) return XV_ACCESS;
  int32_t type = Db_getval(lite_zone_name_type, z);
  if (Db_last_status != AOK) return XV_ACCESS;
  if (Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_) {
    char buf[DB_REQ_TEXT] = "";
    if (Db_gets(buf, lite_zone_edited_name, z) != AOK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", buf);
  } else {
    std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_LIGHTING_ZONE, type, Xml_language));
  }
  return XV_OK;
}

int Xval_light_geti(int id, int32_t* v) {
  if (id == XI_LIGHT_STATUS) {
    int z = light_zone();
    return z == 0 ? XV_ACCESS : light_zone_status(z, v);
  }
  if (id != XI_LIGHT_DIMMER_VALUE) return XV_UNKNOWN;
  int z = light_zone();
  float x;
  if (z == 0 || !zone_point_value(lite_dimmer, z, &x)) return XV_ACCESS;
  *v = int32_t(x >= 0 ? x + 0.5f : x - 0.5f);
  return XV_OK;
}

int Xval_light_getf(int id, float* v) {
  if (id != XI_LIGHT_INSIDE_PHOTO_VALUE) return XV_UNKNOWN;
  int z = light_zone();
  if (z == 0 || Db_getval(lite_photo_type, z) != 1) return XV_ACCESS;
  float x;
  if (Db_getval(lite_share_photocells) != 0) {
    x = Db_getfval(lite_calc_level, z);
    if (Db_last_status != AOK) return XV_ACCESS;
  } else if (!zone_point_value(lite_inside_photo, z, &x)) {
    return XV_ACCESS;
  }
  uint32_t raw;
  std::memcpy(&raw, &x, sizeof raw);
  *v = Convert_by_value_type(raw, DT_F2FC, Xml_unit_system);
  return XV_OK;
}

// Manual override of a zone: 2 on, 3 off; 0 or 1 hands the zone back to automatic control (the
// lighting task works the status out again on its next pass).
int Xval_light_puti(int id, int32_t v) {
  if (id != XI_LIGHT_STATUS) return XV_UNKNOWN;
  int z = light_zone();
  if (z == 0) return XV_ACCESS;
  if (v < 0 || v > 3) return XV_BAD_INDEX;
  int32_t old;
  int rc = Xval_geti(XI_LIGHT_STATUS, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  if (Gl_putval(v, lite_zone_status, z) != AOK) return XV_DB_FAIL;
  char object[Xval_text_size] = "", a[48], b[48];
  Xval_gets(XI_LIGHT_NAME_NAME_DISPLAY, object);
  std::snprintf(a, sizeof a, "%s", Get_list_phrase(LIS_XML_OVERRIDE, old));
  std::snprintf(b, sizeof b, "%s", Get_list_phrase(LIS_XML_OVERRIDE, v));
  Xval_log_change(FPH_Zone_State, object, a, b, 0, 0);
  return XV_OK;
}

// ---- Configuration tests of a zone -----------------------------------------------------------------
namespace {
int32_t light_photo_type(int z) { return z >= 1 && z <= LITE_ZONES ? Db_getval(lite_photo_type, z) : -1; }
}  // namespace

bool Xcfg_zone_configured(int z) { return z >= 1 && z <= LITE_ZONES && light_photo_type(z) != 0; }
bool Xcfg_zone_inside_photo(int z) { return light_photo_type(z) == 1; }
bool Xcfg_zone_skylight(int z) { return light_photo_type(z) == 3; }
bool Xcfg_zone_has_shutdown(int z) {
  return z >= 1 && z <= LITE_ZONES && Db_getval(lite_timed_shutdown_enable, z) != 0;
}
bool Xcfg_zone_name_edited(int z) {
  if (z < 1 || z > LITE_ZONES) return false;
  int32_t type = Db_getval(lite_zone_name_type, z);
  return Db_last_status == AOK && Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_;
}
