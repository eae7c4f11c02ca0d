// Special items of the HVAC units whose value depends on the unit's kind (control method).
#include <cstdio>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "xml/XVAL.h"

namespace {
int unit() {
  int u = Xml_context.hvac_index;
  return u >= 1 && u <= Dim_kind[DK_AH].size ? u : 0;
}
constexpr int List_override = 4633, List_hvac_status = 4456, List_night_setback = 4587;

// The unit's status as an output status (0 Auto-On, 1 Auto-Off, 2 Manual On, 3 Manual Off), or 4
// for a unit the load shed has taken down, from its fan status (kinds 0, 1 and 3).
int unit_status(int u, int32_t* v) {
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

// A cooling stage's status as an output status (kinds 0, 1 and 3).
int stage_status(int u, int32_t* v) {
  int s = Xml_context.stage_index;
  if (s < 1 || s > Dim_kind[DK_CLS].size) return XV_ACCESS;
  int32_t c = Db_getval(hvac_cool_status, u, s);
  if (Db_last_status != AOK) return XV_ACCESS;
  switch (c) {
    case 0: *v = 3; break;
    case 1: *v = 2; break;
    case 2: case 5: case 6: case 7: case 11: case 12: case 15: case 16: *v = 0; break;
    default: *v = 1; break;
  }
  return XV_OK;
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

int Xval_hvac_gets(int id, char* out) {
  int k = Xml_context.hvac_kind;
  int u = unit();
  char name[48];
  switch (id) {
    case 671: {   // the unit's status text (kinds 0, 1 and 3)
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      int32_t g = Db_getval(hvac_status, u);
      if (Db_last_status != AOK) return XV_ACCESS;
      const char* t = Get_list_phrase_in_lang(List_hvac_status, g, Xml_language);
      if (k == 0 || k == 1) {   // a frozen stage, a load shed, a failed fan proof say more
        if (g >= 4 && g <= 7) {
          int n = int(Db_getval(hvcl_num_of_cool_stages, u));
          for (int st = 1; st <= n && st <= Dim_kind[DK_CLS].size; st++)
            if (Db_getval(hvac_cool_status, u, st) == 4) {
              t = Get_phrase_in_lang(1556, Xml_language);
              break;
            }
        }
        int32_t st = 0;
        bool read = true;
        if (g == 22 || g == 23) {
          read = unit_status(u, &st) == XV_OK;
          if (read) t = Get_phrase_in_lang(st == 4 ? (g == 22 ? 1186 : 1187) : 2156, Xml_language);
        }
        if (read && Db_getval(hvac_fan_status, u) == 6) t = Get_phrase_in_lang(1463, Xml_language);
      }
      std::snprintf(out, Xval_text_size, "%s", t);
      return XV_OK;
    }
    case 680: case 780: {   // the fan input's and the proof input's status list: only when present
      if (u == 0) return XV_ACCESS;
      if (id == 680 ? (k != 0 && k != 1) || Db_getval(hvfn_fan_type, u) == 1
                    : Db_getval(hvac_use_heat_rclm_proofs, u) == 0)
        return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Get_mmi_code_name(name, List_override));
      return XV_OK;
    }
    case 869: {   // the dehumidify night setback's status text (no enable test)
      int32_t v;
      if (u == 0 || k < 0 || k > 3) return XV_ACCESS;
      int rc = active_status(hvdh_nsetbk_active, hvdh_nsetbk_override_enable, u, &v);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(List_night_setback, v, Xml_language));
      return XV_OK;
    }
    case 754: {   // the night setback's status text
      int32_t v;
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      int rc = setback_status(u, &v);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_phrase_in_lang(v == 0 ? 1790 : v == 1 ? 306 : 2729, Xml_language));
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_hvac_geti(int id, int32_t* v) {
  int k = Xml_context.hvac_kind;
  switch (id) {
    case 670: {   // the unit's status (kinds 0, 1 and 3)
      int u = unit();
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      return unit_status(u, v);
    }
    case 727: {   // a cooling stage's status
      int u = unit();
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      return stage_status(u, v);
    }
    case 753: {   // the night setback's status
      int u = unit();
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      return setback_status(u, v);
    }
    case 768: {   // a heat-reclaim stage's status
      int u = unit();
      if (u == 0 || !kind_0_1_3(k)) return XV_ACCESS;
      return heat_stage_status(hvac_heat_status, u, DK_AHHRS, v);
    }
    case 814: {   // an auxiliary-heat stage's status
      int u = unit();
      if (u == 0 || k < 0 || k > 3) return XV_ACCESS;
      return heat_stage_status(hvac_aux_heat_status, u, DK_AUXHS, v);
    }
    case 793: {   // the heat-reclaim night setback's status
      int u = unit();
      if (u == 0 || k < 0 || k > 3 || Xml_context.setback_kind == 0) return XV_ACCESS;
      return active_status(hvht_nsetbk_active, hvac_manager_override, u, v);
    }
    case 850: {   // the dehumidify status, from the fan status (without the load-shed cases)
      int u = unit();
      if (u == 0 || k < 0 || k > 3 || Db_getval(hvdh_type, u) != 2) return XV_ACCESS;
      int32_t f = Db_getval(hvac_fan_status, u);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = f == 0 ? 3 : f == 1 ? 2 : ((f >= 5 && f <= 10) || f == 12) ? 0 : 1;
      return XV_OK;
    }
    case 856: {   // a dehumidify stage's status: the cooling stage's
      int u = unit();
      if (u == 0 || k < 0 || k > 3 || Db_getval(hvdh_type, u) == 2) return XV_ACCESS;
      return stage_status(u, v);
    }
    case 868: {   // the dehumidify night setback's status
      int u = unit();
      if (u == 0 || k < 0 || k > 3) return XV_ACCESS;
      int32_t e = Db_getval(hvdh_nsetbk_enable, u);
      if (Db_last_status != AOK || e == 0) return XV_ACCESS;
      return active_status(hvdh_nsetbk_active, hvdh_nsetbk_override_enable, u, v);
    }
    case 841: {   // dehumidify type: stored for kinds 0-2, "has stages" for kinds 3-5
      int u = unit();
      if (u == 0 || k < 0 || k > 5) return XV_ACCESS;
      int32_t x = k <= 2 ? Db_getval(hvdh_type, u) : (Db_getval(hvdh_num_stages, u) > 0 ? 1 : 0);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = x;
      return XV_OK;
    }
    case 861: {   // dehumidify stages: the cooling stages, one, or the unit's own count
      int u = unit();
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
