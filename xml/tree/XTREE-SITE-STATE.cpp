// The state branch of the system tree (SYS.STATE): the system status and the status flags of the
// controller, always with their values. Reading them changes nothing in the database.
#include "xml/tree/XTREE.h"

namespace {
constexpr uint8_t R = XA_READ;
constexpr Xt_leaf state_leaves[] = {
    {"status", "status", 133, XT_INT, XF_ALWAYS, 0, R},
    {"override", "override", 134, XT_INT, XF_ALWAYS, 0, R},
    {"critical_alarm", "c_a", 135, XT_INT, XF_ALWAYS, 0, R},
    {"beta_code", "b_c", 136, XT_INT, XF_ALWAYS, 0, R},
    {"nodes_offline", "n_o", 137, XT_INT, XF_ALWAYS, 0, R},
    {"remote_not_enable", "r_n_e", 138, XT_INT, XF_ALWAYS, 0, R},
    {"active_users", "a_u", 139, XT_INT, XF_ALWAYS, 0, R},
    {"history_active", "h_a", 140, XT_INT, XF_ALWAYS, 0, R},
    {"host_network_fail", "h_n_f", 141, XT_INT, XF_ALWAYS, 0, R},
    {"factory_app", "f_a", 142, XT_INT, XF_ALWAYS, 0, R},
    {"berg_pin_missing", "b_p_m", 143, XT_INT, XF_ALWAYS, 0, R},
    {"battery_low", "b_l", 144, XT_INT, XF_ALWAYS, 0, R},
    {"load_shed_pending", "l_s_p", 145, XT_INT, XF_ALWAYS, 0, R},
    {"database_cleared", "d_c", 146, XT_INT, XF_ALWAYS, 0, R},
    {"device_file_count", "d_f_c", 147, XT_INT, XF_ALWAYS, 0, R},
    {"web_file_count", "w_f_c", 148, XT_INT, XF_ALWAYS, 0, R},
};
constexpr Xt_node state = Xt_leafgroup("state", "STATE", state_leaves);
}  // namespace

bool Xnode_state(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&state, host, path, slots, depth);
}
