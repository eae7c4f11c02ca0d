// Condenser items of the control point (value, manual status, offset), the inverter speed and the
// unit keywords of the drop-leg and split-pressure values.
#include <cstdio>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"

namespace {
// Answers reads and writes of the condenser control items for the rack and condenser kind held in
// Xml_context, which must be set before a call. The status, value and offset items share
// control_point, whose temperature flag then picks the unit conversion. The two write functions
// first read the old value through the catalogue, then store to the analog point and log the
// change. An id that a function does not serve gets XV_UNKNOWN, which differs from XV_ACCESS for
// an item that does not apply or cannot be read now.
int rack() {
  int r = Xml_context.rack_index;
  return r >= 1 && r <= Dim_kind[DK_RK].size ? r : 0;
}
int cond_kind() { return Xml_context.condenser_kind; }
// A failed read gives 0, so callers treat it like a sensor type or option that is not set.
int32_t rack_int(int pnum) {
  int32_t v = Db_getval(pnum, rack());
  return Db_last_status == AOK ? v : 0;
}

// The control point of the condenser: its analog point (0 when the control value is computed or
// no point is assigned) and whether it measures a temperature (else the discharge pressure).
int control_point(bool* temperature) {
  int r = rack();
  int pnum = rfcd_dsch_psi;
  *temperature = false;
  // Kind 3 goes by its own sensor type being nonzero. The other kinds need sensor type 3 here, so
  // type 2 stays with the discharge pressure.
  if (cond_kind() == 3 ? Xcfg_cond_sensor_shown() : rack_int(rfcd_cntl_sensor_type) == 3) {
    if (cond_kind() != 3) {   // the average condensing temperature is computed: no point
      *temperature = true;
      return 0;
    }
    pnum = rfcd_cond_temp;
    *temperature = true;
  }
  return Xval_point_in(Dim_kind[DK_ANLG].size, Db_getval(pnum, r));
}
bool kind_123() { return cond_kind() >= 1 && cond_kind() <= 3; }
bool kind_12() { return cond_kind() == 1 || cond_kind() == 2; }
void unit_name(char* out, int row) {
  std::snprintf(out, Xval_text_size, "%s", Get_xml_unit_name(Units_code_for_type(row, Xml_unit_system)));
}
}  // namespace

bool Xcfg_cond_sensor_shown() {
  if (cond_kind() == 3) return rack_int(rfcd_wcc_ctrl_snsr_type) != 0;
  int32_t s = rack_int(rfcd_cntl_sensor_type);
  return s == 2 || s == 3;
}

int Xval_cpoint_gets(int id, char* out) {
  switch (id) {
    case XI_COND_DROPLEG_TEMPERATURE_ENG_UNITS_DISPLAY:
    case XI_COND_DROPLEG_TEMPERATURE_OFFSET_ENG_UNITS_DISPLAY:
      if (!rack() || !kind_12() || !Xcfg_cond_dropleg_shown()) return XV_ACCESS;
      unit_name(out, DT_F2DEGF);
      return XV_OK;
    case XI_COND_SPLIT_PRESSURE_OVERRIDE_CUTIN_ENG_UNITS_DISPLAY:
    case XI_COND_SPLIT_PRESSURE_OVERRIDE_CUTOUT_ENG_UNITS_DISPLAY:
      if (!rack() || cond_kind() != 1 || rack_int(rfcd_air_split_psi_ovrd_enabl) == 0) return XV_ACCESS;
      unit_name(out, DT_F2PSI);
      return XV_OK;
    default: return XV_UNKNOWN;
  }
}

int Xval_cpoint_geti(int id, int32_t* v) {
  switch (id) {
    case XI_COND_MANUAL_STATUS: {
      bool temp;
      // The rack and kind tests come first, so control_point runs only with a rack index in range.
      int p = rack() && kind_123() ? control_point(&temp) : 0;
      if (!p) return XV_ACCESS;
      *v = Db_getval(anlg_override_status, BPINDEX, p);
      return Db_last_status == AOK ? XV_OK : XV_ACCESS;
    }
    case XI_COND_INVERTER_VALUE_SPEED: {   // inverter speed in rpm; the two percentages share their scale
      if (!rack() || !kind_12() || !Xcfg_cond_inverter() || !Xcfg_cond_inverter_pct()) return XV_ACCESS;
      double rpm = Db_getfval(rfcd_rpm_at_max, rack()), pct = Db_getfval(rfcd_inv_pct, rack());
      double top = Db_getfval(rfcd_max_speed, rack());
      // A zero top speed would divide by zero below. With 1750 rpm at maximum, 33 percent and a
      // top of 100, the result 577.5 is cut to 577.
      if (Db_last_status != AOK || top == 0) return XV_ACCESS;
      *v = int32_t(rpm * pct / top);
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_cpoint_getf(int id, float* v) {
  if (id != XI_COND_VALUE && id != XI_COND_OFFSET_SETPOINT) return XV_UNKNOWN;
  if (!rack() || !kind_123()) return XV_ACCESS;
  bool temp;
  int p = control_point(&temp);
  float x;
  // Only the value can do without a point, and only when temp is set; the offset is stored with an
  // analog point and so needs one.
  if (id == XI_COND_VALUE && p == 0 && temp) {
    x = Db_getfval(rfcd_sat_cond_temp, rack());
  } else {
    if (!p) return XV_ACCESS;
    x = Db_getfval(id == XI_COND_VALUE ? anlg_current_value : anlg_calibration, BPINDEX, p);
  }
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = Xval_reply_units(x, temp ? (id == XI_COND_VALUE ? DT_F2DEGF : DT_F2DEGFD) : DT_F2PSI);
  return XV_OK;
}

int Xval_cpoint_puti(int id, int32_t v) {
  if (id != XI_COND_MANUAL_STATUS) return XV_UNKNOWN;
  int32_t old;
  // Reading first applies the catalogue's gate and yields the old value for the comparison and the
  // log.
  int rc = Xval_geti(XI_COND_MANUAL_STATUS, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  bool temp;
  int p = control_point(&temp);
  if (!p) return XV_ACCESS;
  if (Gl_putval(v, anlg_override_status, BPINDEX, p) != AOK) return XV_DB_FAIL;
  Xval_log_change(FPH_Manual, Get_phrase(FPH_Condenser), Get_list_phrase(LIS_XML_OVERRIDE, old), Get_list_phrase(LIS_XML_OVERRIDE, v), 0, 0);
  return XV_OK;
}

int Xval_cpoint_putf(int id, double v) {
  if (id != XI_COND_OFFSET_SETPOINT) return XV_UNKNOWN;
  float old;
  int rc = Xval_getf(XI_COND_OFFSET_SETPOINT, &old);
  if (rc != XV_OK) return rc;
  if (double(old) == v) return XV_SAME;
  bool temp;
  int p = control_point(&temp);
  if (!p) return XV_ACCESS;
  // An offset is a difference, so it must not get the 32 degree shift: in unit system 1 an offset
  // of 2.0 is stored as 3.6, not 35.6.
  int row = temp ? DT_F2DEGFD : DT_F2PSI;
  if (Gl_putfval(Xval_float_to_base(v, row), anlg_calibration, BPINDEX, p) != AOK) return XV_DB_FAIL;
  // Logged only after the store succeeded, with both values in the request's units rather than the
  // stored base units.
  Xval_log_float_change(FPH_Condenser, Get_phrase(FPH_Override), double(old), v,
                        Units_code_for_type(row, Xml_unit_system));
  return XV_OK;
}
