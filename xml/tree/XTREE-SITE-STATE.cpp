// The state branch of the system tree (SYS.STATE): the system status and the status flags of the
// controller, always with their values. Reading them changes nothing in the database.
#include "xml/tree/XTREE.h"

namespace {
// No row here carries XA_WRITE, so write_value answers its default 69 for every code of this
// group.
constexpr uint8_t R = XA_READ;
// XF_ALWAYS gives each flag its value even in a read without `detail`, where XF_DETAIL would leave
// the element empty. A request names a leaf by its code, so a new row needs a code not yet used in
// this table.
constexpr Xt_leaf state_leaves[] = {
    {"status", "status", XI_STATE_STATUS, XT_INT, XF_ALWAYS, 0, R},
    {"override", "override", XI_STATE_OVERRIDE, XT_INT, XF_ALWAYS, 0, R},
    {"critical_alarm", "c_a", XI_STATE_CRITICAL_ALARM, XT_INT, XF_ALWAYS, 0, R},
    {"beta_code", "b_c", XI_STATE_BETA_CODE, XT_INT, XF_ALWAYS, 0, R},
    {"nodes_offline", "n_o", XI_STATE_NODES_OFFLINE, XT_INT, XF_ALWAYS, 0, R},
    {"remote_not_enable", "r_n_e", XI_STATE_REMOTE_NOT_ENABLE, XT_INT, XF_ALWAYS, 0, R},
    {"active_users", "a_u", XI_STATE_ACTIVE_USERS, XT_INT, XF_ALWAYS, 0, R},
    {"history_active", "h_a", XI_STATE_HISTORY_ACTIVE, XT_INT, XF_ALWAYS, 0, R},
    {"host_network_fail", "h_n_f", XI_STATE_HOST_NETWORK_FAIL, XT_INT, XF_ALWAYS, 0, R},
    {"factory_app", "f_a", XI_STATE_FACTORY_APP, XT_INT, XF_ALWAYS, 0, R},
    {"berg_pin_missing", "b_p_m", XI_STATE_BERG_PIN_MISSING, XT_INT, XF_ALWAYS, 0, R},
    {"battery_low", "b_l", XI_STATE_BATTERY_LOW, XT_INT, XF_ALWAYS, 0, R},
    {"load_shed_pending", "l_s_p", XI_STATE_LOAD_SHED_PENDING, XT_INT, XF_ALWAYS, 0, R},
    {"database_cleared", "d_c", XI_STATE_DATABASE_CLEARED, XT_INT, XF_ALWAYS, 0, R},
    {"device_file_count", "d_f_c", XI_STATE_DEVICE_FILE_COUNT, XT_INT, XF_ALWAYS, 0, R},
    {"web_file_count", "w_f_c", XI_STATE_WEB_FILE_COUNT, XT_INT, XF_ALWAYS, 0, R},
};
// As a leaf group without a gate, the node is open to every request, and a path that goes on below
// it answers 69.
constexpr Xt_node state = Xt_leafgroup("state", "STATE", state_leaves);
}  // namespace

bool Xnode_state(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  // A false result means that the XML writer failed; an `error` written into the reply still gives
  // true.
  return Xt_run(&state, host, path, slots, depth);
}
