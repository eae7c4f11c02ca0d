// Special items of the HVAC units whose value depends on the unit's kind (control method).
#include "Database/DB.h"
#include "xml/XVAL.h"

namespace {
int unit() {
  int u = Xml_context.hvac_index;
  return u >= 1 && u <= Dim_kind[DK_AH].size ? u : 0;
}
}  // namespace

int Xval_hvac_geti(int id, int32_t* v) {
  int k = Xml_context.hvac_kind;
  switch (id) {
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
