// REFR-CTEMP-BDPT.cpp -- whether the node that reports a circuit's case temperature is online.
#include "Database/DB.h"

int Circuit_temp_bdpt(int g, int c, int a) {
  Bdpt bp;
  int node_type;
  switch (Db_getval(rfct_type, g, c)) {
    case 2: Db_get_bdpt(&bp, rf16_addr, g, c, a); node_type = 5; break;
    case 3: Db_get_bdpt(&bp, rftq_addr, g, c, a); node_type = 11; break;
    case 5: Db_get_bdpt(&bp, rfdc_addr, g, c, a); node_type = 14; break;
    case 6:
      // A circuit of generic controllers is reported by the controller of case 1.
      Db_get_bdpt(&bp, rfgn_addr, g, c, 1);
      node_type = 17;
      if (bp.bpidx && Db_getval(octl_generic_file_idx, BPINDEX, int(bp.bpidx)) == 0) return -1;
      break;
    default: Db_get_bdpt(&bp, rfct_case_temp, g, c, a); node_type = 3; break;
  }
  if (bp.num == 0 || bp.bpidx == 0) return -1;
  const int s = bp.ekind == 20 ? Db_getval(dbsy_node_status_rco, int(bp.addr), int(bp.module))
                               : Db_getval(dbsy_node_status, node_type, int(bp.addr));
  return s >= 0 && s <= 2 ? s : -1;
}
