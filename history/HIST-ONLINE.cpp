// HIST-ONLINE.cpp -- the communication status of the node or module that carries a board point, as
// a number and a short text; a duration as hours, minutes and seconds; the load-shed state byte.
#include <cstdio>

#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

int Format_online_status(char* out, int k, int n) {
  Bdpt bp;
  Bdpt_decode(&bp, k, n);
  if (bp.num == 0) {
    std::snprintf(out, HIST_CELL_SIZE, "%s", Get_phrase(FPH_Config));
    return 0;
  }
  int s;
  switch (bp.ekind) {
    case 20: s = Db_getval(dbsy_node_status_rco, int(bp.addr), int(bp.module)); break;
    case 21: s = Db_getval(dbsy_node_status, 16 + 1, int(bp.addr)); break;
    case 22: s = Db_getval(dbsy_point_status_cal, int(bp.point)); break;
    default: s = Db_getval(dbsy_node_status, k + 1, int(bp.addr)); break;
  }
  const char* role = nullptr;
  if (k >= 0 && k <= 2) {
    const int r = Db_getval(k == 2 ? anlg_bcast : digi_bcast, BPINDEX, n);
    if (r == 1) role = Get_phrase(FPH_Send);
    if (r == 2) {
      role = Get_phrase(FPH_Receive);
      s = Db_getval(dbsy_point_status_rcv, Bdpt_kind_class(k) + 1, n);
    }
  } else if (k == 4 && Db_getval(octl_regulator_status, BPINDEX, n) == 4) {
    role = Get_phrase(FPH_Defrost);
  }
  if (role) {
    if (s == 1)
      std::snprintf(out, HIST_CELL_SIZE, "%s", role);
    else
      std::snprintf(out, HIST_CELL_SIZE, "%-3.3s/%-3.3s", role,
                    Get_phrase(s == 0 ? FPH_Off : s == 2 ? FPH_Startup : FPH_Error_1373));
  } else {
    std::snprintf(out, HIST_CELL_SIZE, "%s",
                  Get_phrase(s == 0 ? FPH_Offline : s == 1 ? FPH_Online : s == 2 ? FPH_Startup : FPH_Error_1373));
  }
  return s;
}

char* Format_hhmmss(char* out, uint32_t seconds) {
  std::snprintf(out, HIST_CELL_SIZE, "%02u:%02u:%02u", unsigned(seconds / 3600),
                unsigned(seconds % 3600 / 60), unsigned(seconds % 60));
  return out;
}

// The site's state is the first element.
int Get_lshd_syst_state() { return Db_getval(lshd_syst_state, 1) & 0xff; }
