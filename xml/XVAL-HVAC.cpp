// Special items of the HVAC units whose value depends on the unit's kind (control method).
#include <cstdio>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"

namespace {
int xval_unit() {
  int u = Xml_context.hvac_index;
  return u >= 1 && u <= Dim_kind[DK_AH].size ? u : 0;
}

// The current-value record of the rooftop controller of a kind-2 unit.
int rooftop_record(int u, uint8_t* rec) {
  int32_t node = Db_getval(rtc_addr, u);
  if (Db_last_status != AOK || node < 1 || node > Dim_kind[DK_OCTL].size) return XV_ACCESS;
  return Db_geta(rec, octl_rtc_current_value, BPINDEX, int(node)) == AOK ? XV_OK : XV_ACCESS;
}

// A cooling stage of a rooftop-controlled unit: stage 1 in the low four bits of byte 16, stage 2
// in the high four bits of byte 17, the later stages in its low four bits.
int rooftop_stage_code(int u, int32_t* c) {
  int s = Xml_context.stage_index;
  if (s < 1 || s > Dim_kind[DK_CLS].size) return XV_ACCESS;
  uint8_t rec[32] = {};
  int rc = rooftop_record(u, rec);
  if (rc != XV_OK) return rc;
  *c = s == 1 ? rec[16] & 0x0F : s == 2 ? rec[17] >> 4 : rec[17] & 0x0F;
  return XV_OK;
}

// A networked VAV controller's status record: its node (list index) and the channel byte of its
// address; false when the unit has none assigned.
struct Ct_node {
  int n, channel;
};
bool ct_node(int u, Ct_node* c) {
  Node_point_rec p = Node_point(hvac_ct_addr, u);
  c->n = p.list_index;
  c->channel = p.node;
  return p.node != 0 && p.list_index >= 1 && p.list_index <= Dim_kind[DK_OCTL].size;
}
constexpr int Ct_active = 9, Ct_on = 12, Ct_fixed = 15, Ct_fan = 21, Ct_fan2 = 22;
bool ct_bit(const uint8_t* rec, int mask, int channel) { return (rec[mask + channel / 8] >> (channel % 8)) & 1; }
void ct_set_bit(uint8_t* rec, int mask, int channel, bool on) {
  uint8_t bit = uint8_t(1u << (channel % 8));
  if (on) rec[mask + channel / 8] |= bit;
  else rec[mask + channel / 8] &= uint8_t(~bit);
}
// The override of one output channel: mode 0 automatic, 1 manual on, 2 manual off.
void ct_override(uint8_t* rec, int channel, int mode) {
  if (mode == 0) {
    ct_set_bit(rec, Ct_active, channel, false);
    ct_set_bit(rec, Ct_on, channel, false);
  } else if (mode == 1) {
    ct_set_bit(rec, Ct_active, channel, true);
    ct_set_bit(rec, Ct_on, channel, true);
  } else if (mode == 2) {
    ct_set_bit(rec, Ct_active, channel, true);
    ct_set_bit(rec, Ct_on, channel, false);
  }
}

// A digital input of the unit that is configured and on.
bool input_on(int32_t point) {
  int p = Xval_point_in(Dim_kind[DK_DIGI].size, point);
  return p && Db_getval(digi_current_value, BPINDEX, p) != 0;
}

// The status text of a networked VAV controller (kinds 4 and 5): the state word of its status
// record, and the first alarm that holds after a hyphen.
int ct_status_text(int u, char* out) {
  Ct_node c;
  uint8_t rec[32] = {};
  if (!ct_node(u, &c) || Db_geta(rec, hvac_ct_nvostatus, BPINDEX, c.n) != AOK) return XV_ACCESS;
  uint32_t w = uint32_t(rec[2]) | uint32_t(rec[3]) << 8 | uint32_t(rec[4]) << 16;
  int s = (w & 0x04) ? 1 : (w & 0x03) ? 0 : (w & 0x18) ? 2 : (w & 0x20) ? 3 : (w & 0x2000) ? 5 : 4;
  uint8_t a = rec[20];
  uint16_t suffix = 0;
  if ((a & 0x20) || (Db_getval(hvfn_shtdwn_on_fire_alarm, u) != 0 && input_on(Db_getval(hvac_mntr_fire))))
    suffix = FPH_Fire;
  else if ((a & 0x08) || (Db_getval(hvac_shtdwn_phloss_enabl, u) != 0 && input_on(Db_getval(hvac_mntr_phloss, u))))
    suffix = FPH_Phase_Loss;
  else if (a & 0x04) suffix = FPH_No_Airflow;
  else if (a & 0x01) suffix = FPH_High_Temp;
  else if (a & 0x02) suffix = FPH_Low_Temp;
  else if (a & 0x10) suffix = FPH_InvFault;
  const char* base = Get_list_phrase_in_lang(LIS_CTECH_STATUS, s, Xml_language);
  if (suffix) std::snprintf(out, Xval_text_size, "%s-%s", base, Get_phrase_in_lang(suffix, Xml_language));
  else std::snprintf(out, Xval_text_size, "%s", base);
  return XV_OK;
}

// The device slot (1..10) of a generic unit's node, 0 none.
int generic_slot(int u) {
  int32_t g = Db_getval(hvgn_addr, u);
  return g >= 1 && g <= DEV_NODES ? Gn_slot_of(int(g) - 1) : 0;
}

// The status text of a generic unit (kind 7): the unit's own status for a description that reports
// it, else the device library's text of the node.
int generic_status_text(int u, char* out) {
  bool lennox = Is_lennox_slot(generic_slot(u)) != 0;
  int32_t s = lennox ? Db_getval(hvac_status, u) : 0;
  if ((lennox && s == 0) || s == 1 || s == 2) {
    std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_HVAC_STATUS, s, Xml_language));
    return XV_OK;
  }
  char t[64] = "";
  Format_generic_hvac_status(t, u);
  std::snprintf(out, Xval_text_size, "%s", t);
  return XV_OK;
}

// The unit's status as an output status (0 Auto-On, 1 Auto-Off, 2 Manual On, 3 Manual Off), or 4
// for a unit the load shed has taken down, from its fan status (kinds 0, 1 and 3).
int xval_unit_status(int u, int32_t* v) {
  int32_t f = Db_getval(hvac_fan_status, u);
  if (Db_last_status != AOK) return XV_ACCESS;
  int32_t s = Db_getval(hvac_status, u);
  bool shed = s == 22 || s == 23;
  if (f == 0) *v = shed ? 4 : 3;
  else if (f == 1) *v = 2;
  else if (f == 2) *v = shed ? 4 : 1;
  else if (f >= 5 && f <= 10) *v = 0;
  else if (f == 12) *v = 0;
  else *v = 1;
  return XV_OK;
}

// The fan state of a unit run by a rooftop controller (kind 2): the high four bits of byte 16 of
// the controller's current values, as the same table; a fan state of 0 is always "Manual Off".
int rooftop_status(int u, int32_t* v) {
  uint8_t rec[32] = {};
  int rc = rooftop_record(u, rec);
  if (rc != XV_OK) return rc;
  int f = rec[16] >> 4;
  if (f == 0) {
    *v = 3;
    return XV_OK;
  }
  int32_t s = Db_getval(hvac_status, u);
  bool shed = s == 22 || s == 23;
  if (f == 1) *v = 2;
  else if (f == 2) *v = shed ? 4 : 1;
  else if ((f >= 5 && f <= 10) || f == 12) *v = 0;
  else *v = 1;
  return XV_OK;
}

// The status of a rooftop-controlled unit refined by its damper: CO2 open, economizer open, locked
// out.
int32_t rooftop_status_text_code(int u) {
  int32_t s = Db_getval(hvac_status, u);
  if (Db_getval(hvdm_damper_enabled, u) == 0) return s;
  int32_t d = Db_getval(hvac_damper_status, u);
  bool cooling = s >= 5 && s <= 7;
  if (d == 6) return 19;
  if (d == 5) return cooling ? 17 : 16;
  if (d == 4 && cooling) return 18;
  return s;
}

// A cooling stage's state as an output status.
int32_t cool_answer(int32_t c) {
  switch (c) {
    case 0: return 3;
    case 1: return 2;
    case 2: case 5: case 6: case 7: case 11: case 12: case 15: case 16: return 0;
    default: return 1;
  }
}
// A cooling stage's status as an output status (kinds 0, 1 and 3).
int stage_status(int u, int32_t* v) {
  int s = Xml_context.stage_index;
  if (s < 1 || s > Dim_kind[DK_CLS].size) return XV_ACCESS;
  int32_t c = Db_getval(hvac_cool_status, u, s);
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = cool_answer(c);
  return XV_OK;
}
// The same for a unit run by a rooftop controller, from the controller's current values.
int rooftop_stage_status(int u, int32_t* v) {
  int32_t c;
  int rc = rooftop_stage_code(u, &c);
  if (rc == XV_OK) *v = cool_answer(c);
  return rc;
}

bool kind_0_1_3(int k) { return k == 0 || k == 1 || k == 3; }

// A heating stage's status (heat reclaim or auxiliary heat) as an output status.
int heat_stage_status(int pnum, int u, int dim_kind, int32_t* v) {
  int s = Xml_context.stage_index;
  if (s < 1 || s > Dim_kind[dim_kind].size) return XV_ACCESS;
  int32_t h = Db_getval(pnum, u, s);
  if (Db_last_status != AOK) return XV_ACCESS;
  switch (h) {
    case 0: *v = 3; break;
    case 1: *v = 2; break;
    case 2: case 7: case 8: case 9: case 10: case 11: case 15: case 16: *v = 0; break;
    default: *v = 1; break;
  }
  return XV_OK;
}

// A night setback's status from its active flag and its override: 0 inactive, 1 active, 2
// overridden.
int active_status(int active_pnum, int override_pnum, int u, int32_t* v) {
  int32_t a = Db_getval(active_pnum, u);
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = a == 0 ? 0 : Db_getval(override_pnum, u) != 0 ? 2 : 1;
  return XV_OK;
}
// The cooling night setback's status.
int setback_status(int u, int32_t* v) {
  if (Xml_context.setback_kind == 0) return XV_ACCESS;
  return active_status(hvcl_nsetbk_active, hvac_manager_override, u, v);
}
}  // namespace

int aux_point_of(int u);

int Xval_hvac_gets(int id, char* out) {
  int k = Xml_context.hvac_kind;
  int u = xval_unit();
  char name[48];
  switch (id) {
    case XI_HVAC_DEVICE_ID: case XI_HVAC_XML_TAG_NAME_NAME_DISPLAY: return Xval_owner_gets(id, out);
    case XI_HVAC_HEAT_STAGE_AUXH_RELAY_NAME_NAME_DISPLAY: case XI_HVAC_HEAT_AUXH_RELAY_STATUS_DISPLAY: {   // the auxiliary-heat relay's name and status text
      int p = k == 0 || k == 1 ? aux_point_of(u) : 0;
      if (!p) return XV_ACCESS;
      if (id == XI_HVAC_HEAT_AUXH_RELAY_STATUS_DISPLAY) {
        int32_t s;
        return Xval_relay_status(&s, out, p) ? XV_OK : XV_ACCESS;
      }
      char buf[DB_REQ_TEXT] = "";
      if (Db_gets(buf, digi_name, BPINDEX, p) != AOK) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", buf);
      return XV_OK;
    }
    case XI_HVAC_STATUS_DISPLAY: {   // the unit's status text
      if (u != 0 && k == 2) {
        std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_HVAC_STATUS, rooftop_status_text_code(u), Xml_language));
        return XV_OK;
      }
      if (u != 0 && (k == 4 || k == 5)) return ct_status_text(u, out);
      if (u != 0 && k == 7) return generic_status_text(u, out);
      if (u != 0 && k == 6) {
        std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_CARRIER_STATUS, 0, Xml_language));
        return XV_OK;
      }
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      int32_t g = Db_getval(hvac_status, u);
      if (Db_last_status != AOK) return XV_ACCESS;
      const char* t = Get_list_phrase_in_lang(LIS_HVAC_STATUS, g, Xml_language);
      if (k == 0 || k == 1) {   // a frozen stage, a load shed, a failed fan proof say more
        if (g >= 4 && g <= 7) {
          int n = int(Db_getval(hvcl_num_of_cool_stages, u));
          for (int st = 1; st <= n && st <= Dim_kind[DK_CLS].size; st++)
            if (Db_getval(hvac_cool_status, u, st) == 4) {
              t = Get_phrase_in_lang(FPH_Freeze_Stat, Xml_language);
              break;
            }
        }
        int32_t st = 0;
        bool read = true;
        if (g == 22 || g == 23) {
          read = xval_unit_status(u, &st) == XV_OK;
          if (read) t = Get_phrase_in_lang(st == 4 ? (g == 22 ? FPH_Down_Load_Shed : FPH_Down_Lshd_Startup) : FPH_Manual_On, Xml_language);
        }
        if (read && Db_getval(hvac_fan_status, u) == 6) t = Get_phrase_in_lang(FPH_Fan_proof_fail, Xml_language);
      }
      std::snprintf(out, Xval_text_size, "%s", t);
      return XV_OK;
    }
    case XI_HVAC_STATUS_LIST_ID: case XI_HVAC_HEAT_STATUS_LIST_ID: {   // the fan input's and the proof input's status list: only when present
      if (u == 0) return XV_ACCESS;
      if (id == XI_HVAC_STATUS_LIST_ID ? (k != 0 && k != 1) || Db_getval(hvfn_fan_type, u) == 1
                    : Db_getval(hvac_use_heat_rclm_proofs, u) == 0)
        return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Get_mmi_code_name(name, LIS_XML_OVERRIDE));
      return XV_OK;
    }
    case XI_HVAC_DEH_NIGHTSETBACK_STATUS_DISPLAY: {   // the dehumidify night setback's status text (no enable test)
      int32_t v;
      if (u == 0 || k < 0 || k > 3) return XV_ACCESS;
      int rc = active_status(hvdh_nsetbk_active, hvdh_nsetbk_override_enable, u, &v);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_RTC_NIGHT_SETBACK, v, Xml_language));
      return XV_OK;
    }
    case XI_HVAC_COOL_NIGHTSETBACK_STATUS_DISPLAY: {   // the night setback's status text
      int32_t v;
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      int rc = setback_status(u, &v);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_phrase_in_lang(v == 0 ? FPH_Inactive : v == 1 ? FPH_Active : FPH_Override, Xml_language));
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_hvac_geti(int id, int32_t* v) {
  int k = Xml_context.hvac_kind;
  switch (id) {
    case XI_HVAC_NODE_ADDR: case XI_HVAC_XML_TAGS_TOTAL: case XI_HVAC_XML_TAG_VALUE_RW: return Xval_owner_geti(id, v);
    case XI_HVAC_HEAT_AUXH_RELAY_STATUS: {   // the auxiliary-heat relay's status
      int p = k == 0 || k == 1 ? aux_point_of(xval_unit()) : 0;
      return p && Xval_relay_status(v, nullptr, p) ? XV_OK : XV_ACCESS;
    }
    case XI_HVAC_STATUS: {   // the unit's status (kinds 0 to 5)
      int u = xval_unit();
      if (u != 0 && k == 2) return rooftop_status(u, v);
      if (u != 0 && (k == 4 || k == 5)) {
        int st = Xval_hvac_ct_status();
        if (st < 0) return XV_ACCESS;
        *v = st;
        return XV_OK;
      }
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      return xval_unit_status(u, v);
    }
    case XI_HVAC_COOL_COOLING_STAGE_STATUS: {   // a cooling stage's status
      int u = xval_unit();
      if (u != 0 && k == 2) return rooftop_stage_status(u, v);
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      return stage_status(u, v);
    }
    case XI_HVAC_COOL_NIGHTSETBACK_STATUS: {   // the night setback's status
      int u = xval_unit();
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      return setback_status(u, v);
    }
    case XI_HVAC_HEAT_RECLAIM_STAGE_STATUS: {   // a heat-reclaim stage's status
      int u = xval_unit();
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      return heat_stage_status(hvac_heat_status, u, DK_AHHRS, v);
    }
    case XI_HVAC_AUX_HEAT_STAGE_STATUS: {   // an auxiliary-heat stage's status
      int u = xval_unit();
      if (u == 0 || k < 0 || k > 3) return XV_ACCESS;
      return heat_stage_status(hvac_aux_heat_status, u, DK_AUXHS, v);
    }
    case XI_HVAC_HEAT_NIGHTSETBACK_STATUS: {   // the heat-reclaim night setback's status
      int u = xval_unit();
      if (u == 0 || k < 0 || k > 3 || Xml_context.setback_kind == 0) return XV_ACCESS;
      return active_status(hvht_nsetbk_active, hvac_manager_override, u, v);
    }
    case XI_HVAC_DEH_STATUS: {   // the dehumidify status, from the fan status (without the load-shed cases)
      int u = xval_unit();
      if (u == 0 || k < 0 || k > 3 || Db_getval(hvdh_type, u) != 2) return XV_ACCESS;
      int32_t f = Db_getval(hvac_fan_status, u);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = f == 0 ? 3 : f == 1 ? 2 : ((f >= 5 && f <= 10) || f == 12) ? 0 : 1;
      return XV_OK;
    }
    case XI_HVAC_DEH_STAGE_STATUS: {   // a dehumidify stage's status: the cooling stage's
      int u = xval_unit();
      if (u == 0 || k < 0 || k > 3 || Db_getval(hvdh_type, u) == 2) return XV_ACCESS;
      return stage_status(u, v);
    }
    case XI_HVAC_DEH_NIGHTSETBACK_STATUS: {   // the dehumidify night setback's status
      int u = xval_unit();
      if (u == 0 || k < 0 || k > 3) return XV_ACCESS;
      int32_t e = Db_getval(hvdh_nsetbk_enable, u);
      if (Db_last_status != AOK || e == 0) return XV_ACCESS;
      return active_status(hvdh_nsetbk_active, hvdh_nsetbk_override_enable, u, v);
    }
    case XI_HVAC_DEH_TYPE: {   // dehumidify type: stored for kinds 0-2, "has stages" for kinds 3-5
      int u = xval_unit();
      if (u == 0 || k < 0 || k > 5) return XV_ACCESS;
      int32_t x = k <= 2 ? Db_getval(hvdh_type, u) : (Db_getval(hvdh_num_stages, u) > 0 ? 1 : 0);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = x;
      return XV_OK;
    }
    case XI_HVAC_STAGES_TOTAL: {   // dehumidify stages: the cooling stages, one, or the unit's own count
      int u = xval_unit();
      if (u == 0 || k < 0 || k > 5) return XV_ACCESS;
      int32_t x;
      if (k <= 1) x = Db_getval(hvcl_num_of_cool_stages, u);
      else if (k == 2) x = 1;
      else {
        x = Db_getval(hvdh_num_stages, u);
        if (k == 3 && x == 1) x = 4;
      }
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = x;
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

// ---- Auxiliary-heat relay, dehumidify setpoints and the generic unit's identity ------------------
namespace {
// The auxiliary-heat output of stage S: the gas valve for stage 1 of a gas/staging unit, else the
// stage's own output; 0 none.
int aux_point(int u) {
  int s = Xml_context.stage_index;
  if (u == 0 || s < 1 || s > Dim_kind[DK_AUXHS].size) return 0;
  int32_t p = s == 1 && Db_getval(hvht_aux_type, u) == 3 ? Db_getval(hvht_gas_valve, u)
                                                         : Db_getval(hvht_aux_heat_stages, u, s);
  return Xval_point_in(Dim_kind[DK_DIGI].size, p);
}
}  // namespace
int aux_point_of(int u) { return aux_point(u); }
namespace {
bool aux_relay_ok(int u) { return u != 0 && (Xml_context.hvac_kind == 0 || Xml_context.hvac_kind == 1); }

// Dehumidify configuration of the unit.
bool xval_deh_type(int u, int t) {
  int32_t v = Db_getval(hvdh_type, u);
  return Db_last_status == AOK && v == t;
}
bool deh_present(int u) {
  return (Db_getval(hvac_cntl_mthd, u) == 3 && Db_getval(hvdh_num_stages, u) != 0) || xval_deh_type(u, 1) ||
         xval_deh_type(u, 2) || xval_deh_type(u, 3);
}
bool deh_by_humidity(int u) {
  int32_t m = Db_getval(hvdh_cntl_mthd, u);
  return Db_last_status == AOK && m == 0 && deh_present(u);
}

// A dehumidify setting: its parameter, the index of its second dimension (0 none) and its value
// type (0: a percentage, not converted). False when the item does not answer for the unit.
struct Deh_value {
  int pnum, second, row;
};
bool deh_value(int id, int u, Deh_value* d) {
  int k = Xml_context.hvac_kind, s = Xml_context.stage_index;
  bool hum = deh_by_humidity(u);
  if (u == 0) return false;
  switch (id) {
    case XI_HVAC_DEH_SETPOINT:
      if (Xml_context.zone_kind == 0 || !xval_deh_type(u, 2) || !kind_0_1_3(k)) return false;
      *d = hum ? Deh_value{hvdh_humid_target, 1, 0} : Deh_value{hvdh_dewpt_target, 1, DT_F2DEGF};
      return true;
    case XI_HVAC_OFFSET_SETPOINT:
      if (Xml_context.zone_kind == 0 || k < 0 || k > 3) return false;
      *d = hum ? Deh_value{hvdh_humid_target_deadband, 0, 0} : Deh_value{hvdh_dewpt_target_deadband, 0, DT_F2DEGFD};
      return true;
    case XI_HVAC_DEH_STAGE_SETPOINT:
      if (s < 1 || s > Dim_kind[DK_CLS].size || Xml_context.zone_kind == 0 || xval_deh_type(u, 2) || k < 0 || k > 2)
        return false;
      *d = hum ? Deh_value{hvdh_humid_target, k == 2 ? 1 : s, 0} : Deh_value{hvdh_dewpt_target, k == 2 ? 1 : s, DT_F2DEGF};
      return true;
    case XI_HVAC_NIGHTSETBACK_OFFSET_SETPOINT:
      if (Xml_context.setback_kind == 0 || k < 0 || k > 3) return false;
      if (k == 3) *d = Deh_value{hvdh_humid_nsetbk_offset, 0, 0};
      else *d = hum ? Deh_value{hvdh_humid_nsetbk_offset, 0, 0} : Deh_value{hvdh_dewpt_nsetbk_offset, 0, DT_F2DEGFD};
      return true;
    default: return false;
  }
}
bool is_deh_value(int id) { return id == XI_HVAC_DEH_SETPOINT || id == XI_HVAC_OFFSET_SETPOINT || id == XI_HVAC_DEH_STAGE_SETPOINT || id == XI_HVAC_NIGHTSETBACK_OFFSET_SETPOINT; }
}  // namespace

namespace {
// The stage phrase of stage s ("Stage 1" .. "Stage 4"; later stages say "Stage 4").
uint16_t stage_phrase(int s) {
  static const uint16_t phrases[] = {FPH_Stage_1, FPH_Stage_2, FPH_Stage_3, FPH_Stage_4};
  return phrases[s >= 1 && s < 4 ? s - 1 : 3];
}
// Override of a stage's own output (cooling 727, heat reclaim 768, auxiliary heat 814) on a unit
// run by this controller; a failed point read or override answers 72.
int stage_override_put(int id, int32_t v) {
  int u = xval_unit(), s = Xml_context.stage_index;
  int32_t old;
  int rc = Xval_geti(id, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  if (v < 0 || v > 3) return XV_BAD_INDEX;
  if (Xml_context.hvac_kind == 2 && id != XI_HVAC_HEAT_RECLAIM_STAGE_STATUS) {
    // The rooftop controller's outputs: cooling stages 1 to 3 are outputs 3 to 5, auxiliary-heat
    // stages 1 to 3 outputs 6 to 8; later stages share the third.
    int o = (id == XI_HVAC_COOL_COOLING_STAGE_STATUS ? 3 : 6) + (s < 3 ? s - 1 : 2);
    Xval_hvac_rtc_put(v, o);
  } else {
    if (!kind_0_1_3(Xml_context.hvac_kind)) return XV_ACCESS;
    int pnum = id == XI_HVAC_COOL_COOLING_STAGE_STATUS ? hvcl_cool_stages_outp : id == XI_HVAC_HEAT_RECLAIM_STAGE_STATUS ? hvht_htrm_stages : hvht_aux_heat_stages;
    int p = Xval_point_in(Dim_kind[DK_DIGI].size, Db_getval(pnum, u, s));
    if (!p || Xval_set_digi_override(p, v) != AOK) return XV_DB_FAIL;
  }
  char name[Xval_text_size] = "", object[Xval_text_size];
  Xval_gets(XI_HVAC_NAME_NAME_DISPLAY, name);
  uint16_t part = id == XI_HVAC_COOL_COOLING_STAGE_STATUS ? FPH_Cooling : id == XI_HVAC_HEAT_RECLAIM_STAGE_STATUS ? FPH_Ht_Reclm : FPH_Aux_Heat;
  std::snprintf(object, sizeof object, "%.60s %s %s", name, Get_phrase(part), Get_phrase(FPH_Status));
  Xval_log_change(stage_phrase(s), object, Get_list_phrase(LIS_XML_OVERRIDE, old), Get_list_phrase(LIS_XML_OVERRIDE, v), 0, 0);
  return XV_OK;
}
}  // namespace

int Xval_hvac_getf(int id, float* v) {
  if (!is_deh_value(id)) return XV_UNKNOWN;
  int u = xval_unit();
  Deh_value d;
  if (!deh_value(id, u, &d)) return XV_ACCESS;
  float x = d.second ? Db_getfval(d.pnum, u, d.second) : Db_getfval(d.pnum, u);
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = d.row ? Xval_reply_units(x, d.row) : x;
  return XV_OK;
}

int Xval_hvac_putf(int id, double v) {
  if (!is_deh_value(id)) return XV_UNKNOWN;
  float old;
  int rc = Xval_getf(id, &old);
  if (rc != XV_OK) return rc;
  if (double(old) == v) return XV_SAME;
  int u = xval_unit();
  Deh_value d;
  if (!deh_value(id, u, &d)) return XV_ACCESS;
  double base = d.row ? Xval_float_to_base(v, d.row) : v;
  if (d.row == 0 && (id == XI_HVAC_DEH_SETPOINT || id == XI_HVAC_DEH_STAGE_SETPOINT)) base = double(int32_t(v));   // a whole percentage
  rc = d.second ? Gl_putfval(base, d.pnum, u, d.second) : Gl_putfval(base, d.pnum, u);
  if (rc != AOK) return XV_DB_FAIL;
  char name[Xval_text_size] = "", object[Xval_text_size];
  Xval_gets(XI_HVAC_NAME_NAME_DISPLAY, name);
  uint16_t title = FPH_Dehumid;
  int unit_item = 845;
  if (id == XI_HVAC_DEH_SETPOINT) {
    title = FPH_Target;
    std::snprintf(object, sizeof object, "%.60s %s", name, Get_phrase(FPH_Dehumid));
  } else if (id == XI_HVAC_OFFSET_SETPOINT) {
    title = FPH_Range_2978;
    unit_item = 848;
    std::snprintf(object, sizeof object, "%.60s %s", name, Get_phrase(FPH_Dehumid));
  } else if (id == XI_HVAC_DEH_STAGE_SETPOINT) {
    int s = Xml_context.stage_index;
    title = stage_phrase(s);
    std::snprintf(object, sizeof object, "%.60s %s %s", name, Get_phrase(FPH_Dehumid), Get_phrase(FPH_Target));
  } else {
    unit_item = 791;
    std::snprintf(object, sizeof object, "%.60s %s", name, Get_phrase(FPH_Night_setback_offset));
  }
  int32_t unit_code = 0;
  Xval_geti(unit_item, &unit_code);
  Xval_log_float_change(title, object, double(old), v, unit_code);
  return XV_OK;
}

int Xval_hvac_puts(int id, const char* text) {
  if (id != XI_HVAC_HEAT_STAGE_AUXH_RELAY_NAME_NAME_DISPLAY) return XV_UNKNOWN;
  int u = xval_unit();
  int p = aux_relay_ok(u) ? aux_point(u) : 0;
  if (!p) {
    char old[Xval_text_size];
    int rc = Xval_gets(id, old);
    return rc != XV_OK ? rc : XV_ACCESS;
  }
  return Xval_point_name_write(id, text, p);
}


namespace {
int unit_status_put(int32_t v);
}
int Xval_hvac_puti(int id, int32_t v) {
  if (id == XI_HVAC_STATUS) return unit_status_put(v);
  if (id == XI_HVAC_COOL_COOLING_STAGE_STATUS || id == XI_HVAC_HEAT_RECLAIM_STAGE_STATUS || id == XI_HVAC_AUX_HEAT_STAGE_STATUS) return stage_override_put(id, v);
  if (id != XI_HVAC_HEAT_AUXH_RELAY_STATUS) return XV_UNKNOWN;
  int u = xval_unit();
  int p = aux_relay_ok(u) ? aux_point(u) : 0;
  int32_t old;
  int rc = Xval_geti(id, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  rc = Xval_point_status_write(id, v, p, XI_HVAC_HEAT_STAGE_AUXH_RELAY_NAME_NAME_DISPLAY);
  return rc == XV_OK || rc == XV_SAME ? rc : XV_DB_FAIL;   // every failure after the old value: 72
}

// ---- Unit status commands: this controller's fan outputs, the rooftop controller, the networked
// VAV controllers and generic devices ---------------------------------------------------------------
int Xval_hvac_ct_status() {
  int u = xval_unit();
  Ct_node c;
  uint8_t rec[32] = {};
  if (u == 0 || !ct_node(u, &c) || Db_geta(rec, hvac_ct_nvostatus, BPINDEX, c.n) != AOK) return -1;
  if (ct_bit(rec, Ct_fixed, Ct_fan)) return 2;
  if (ct_bit(rec, Ct_active, Ct_fan)) return ct_bit(rec, Ct_on, Ct_fan) ? 2 : 3;
  return 0;
}

int Xval_hvac_ct_put(int v) {
  int u = xval_unit();
  Ct_node c;
  if (u == 0 || !ct_node(u, &c)) return XV_ACCESS;
  int mode = v == 0 || v == 1 ? 0 : v == 2 ? 1 : v == 3 ? 2 : v;
  uint8_t rec[32] = {};
  if (Db_geta(rec, hvac_ct_nvostatus, BPINDEX, c.n) != AOK) return XV_ACCESS;
  ct_override(rec, Ct_fan, mode);
  if (Gl_puta(rec, hvac_ct_nvostatus, BPINDEX, c.n) != AOK) return XV_DB_FAIL;
  // The second fan stage follows only when relay 23 drives it and air-flow control is off. The
  // dictionary keeps one relay per unit here; without the output dimension relay 23 is unassigned.
  const Parm_def* d = Db_parm_def(hvac_ct_stage_rly);
  int32_t relay = d && d->ndims >= 2 ? Db_getval(hvac_ct_stage_rly, u, 23) : 0;
  if (relay == 0) return XV_DB_FAIL;
  int32_t air = Db_getval(hvac_ct_air_flow_control, u);
  if (Db_last_status != AOK) return XV_ACCESS;
  if (air != 0) return XV_DB_FAIL;
  ct_override(rec, Ct_fan2, mode);
  return Gl_puta(rec, hvac_ct_nvostatus, BPINDEX, c.n) == AOK ? XV_OK : XV_DB_FAIL;
}

void Xval_hvac_rtc_put(int v, int output) {
  int u = xval_unit();
  if (u == 0) return;
  int32_t w = Db_getval(rtc_init_mode_params2, u);
  bool manual = v != 0 && v != 1;
  w = manual ? (w | 1) : (w & ~int32_t(1));
  Gl_putval(w, rtc_init_mode_params2, u);
  uint8_t payload[OCTL_MAX_PAYLOAD];
  int len = Append_octl_long(payload, 0, 5, 71, w);
  if (manual && output >= 1 && output <= 8 && len > 0) len = Append_octl_long(payload, len, 5, 85 + output, v == 2 ? 1 : 0);
  Node_point_rec p = Node_point(rtc_addr, u);
  if (p.node == 0 || len <= 0) return;
  // The node-command header of this controller's operator-interface task. No one waits for the
  // controller's answer to an XML write, so the request is not left pending (a pending request
  // would hold back the operator's own node commands).
  Fill_node_request(FC_NODE_RT, 5, p.node, 3, 0, FPH_Operation_Successful, 0, 35);
  Node_send(Node_request.dest, FC_NODE_RT, 0, payload, len, Node_request.seq, 0, 2);  // the result is not looked at
}

namespace {
// Override of one fan output point; false when the point is not assigned or the store fails.
bool fan_override(int pnum, int u, int v) {
  int p = Xval_point_in(Dim_kind[DK_DIGI].size, Db_getval(pnum, u));
  return p && Xval_set_digi_override(p, v) == AOK;
}
// The manual state of an analog output: 2 for a manual value, 0 for automatic.
bool speed_override(int p, int v) {
  return p && Gl_putval(v == 2 || v == 3 ? 2 : 0, anlg_override_status, BPINDEX, p) == AOK;
}

// A two-speed fan never runs both speeds under a manual override: the low speed is switched off
// when both are on; a high speed left on alone beside an overridden low speed is switched off.
int reconcile_speeds(int u) {
  int lo = Xval_point_in(Dim_kind[DK_DIGI].size, Db_getval(hvfn_lo_speed, u));
  int hi = Xval_point_in(Dim_kind[DK_DIGI].size, Db_getval(hvfn_hi_speed, u));
  if (!lo || !hi) return XV_DB_FAIL;
  int32_t lo_ovr = Db_getval(digi_override_status, BPINDEX, lo);
  if (Db_last_status != AOK) return XV_DB_FAIL;
  bool both = false;
  if (lo_ovr != 0) {
    int32_t lo_on = Db_getval(digi_current_value, BPINDEX, lo);
    if (Db_last_status != AOK) return XV_DB_FAIL;
    int32_t hi_on = Db_getval(digi_current_value, BPINDEX, hi);
    if (Db_last_status != AOK) return XV_DB_FAIL;
    both = lo_on != 0 && hi_on != 0;
    if (both && Gl_putval(0, digi_current_value, BPINDEX, lo) != AOK) return XV_DB_FAIL;
  }
  int32_t hi_ovr = Db_getval(digi_override_status, BPINDEX, hi);
  if (Db_last_status != AOK) return XV_DB_FAIL;
  int32_t hi_on = Db_getval(digi_current_value, BPINDEX, hi);
  if (Db_last_status != AOK) return XV_DB_FAIL;
  if (hi_ovr != 0 && hi_on != 0 && lo_ovr != 0 && !both && Gl_putval(0, digi_current_value, BPINDEX, hi) != AOK)
    return XV_DB_FAIL;
  return XV_OK;
}

// The unit's fan outputs under this controller (kinds 0, 1 and 3).
int own_fan_put(int u, int v) {
  int32_t ft = Db_getval(hvfn_fan_type, u);
  if (ft == 1) {
    if (!fan_override(hvfn_hi_speed, u, v) || !fan_override(hvfn_lo_speed, u, v)) return XV_DB_FAIL;
  } else {
    if (!fan_override(hvfn_outp, u, v)) return XV_DB_FAIL;
    if (ft == 2) {
      int sp = Xval_point_in(Dim_kind[DK_ANLG].size, Db_getval(hvfn_inv_speed, u));
      if (!speed_override(sp, v)) return XV_DB_FAIL;
      if (v == 3 && (Gl_putfval(0.0, anlg_current_value, BPINDEX, sp) != AOK ||
                     Gl_putfval(0.0, hvfn_inv_percentage, u) != AOK))
        return XV_DB_FAIL;
    }
  }
  if (v == 3) Gl_putval(2, hvac_fan_status, u);
  else if (v == 2) Gl_putval(7, hvac_fan_status, u);
  return ft == 1 ? reconcile_speeds(u) : XV_OK;
}

// The unit status write (item 670).
int unit_status_put(int32_t v) {
  int u = xval_unit(), k = Xml_context.hvac_kind;
  int32_t old = -1;
  if (u != 0 && k == 7) {
    // A generic device reports no status of its own here: the mode command is sent as written.
    Node_point_rec p = Node_point(hvgn_addr, u);
    if (p.node == 0) return XV_DB_FAIL;
    int mode = v == 0 || v == 1 ? 0 : v == 2 ? 3 : v == 3 ? 6 : -1;
    if (mode >= 0) Gn_set_hvac_mode(p.list_index - 1, mode);
  } else {
    int rc = Xval_geti(XI_HVAC_STATUS, &old);
    if (rc != XV_OK) return rc;
    if (old == v) return XV_SAME;
    if (k == 2) Xval_hvac_rtc_put(v, 1);
    else if (k == 4 || k == 5) {
      rc = Xval_hvac_ct_put(v);
      if (rc != XV_OK) return rc;
    } else if (kind_0_1_3(k)) {
      if (v < 0 || v > 3) return XV_BAD_INDEX;
      rc = own_fan_put(u, v);
      if (rc != XV_OK) return rc;
    } else {
      return XV_ACCESS;
    }
  }
  char name[Xval_text_size] = "";
  Xval_gets(XI_HVAC_NAME_NAME_DISPLAY, name);
  Xval_log_change(FPH_Status, name, old < 0 ? "" : Get_list_phrase(LIS_XML_OVERRIDE, old), Get_list_phrase(LIS_XML_OVERRIDE, v), 0, 0);
  return XV_OK;
}
}  // namespace
