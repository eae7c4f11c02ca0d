// The controller branch of the system tree (SYS.CNTR): the controller's name, its software and
// hardware, and its addresses with the external addresses and the time server.
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;

constexpr Xt_leaf name_leaves[] = {{"name_display", "n_d", 150, XT_TEXT, XF_SYSTEM, 1, RW}};
constexpr Xt_node name = Xt_leafgroup("name", "NM", name_leaves);

constexpr Xt_leaf software_leaves[] = {
    {"version", "vs", 151, XT_TEXT, XF_DETAIL, 0, R},
    {"factory_version", "f_v", 152, XT_TEXT, XF_DETAIL, 0, R},
    {"epoch", "e_p", 153, XT_INT, XF_DETAIL, 0, R},
    {"boot_loader", "bt_l", 154, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_node software = Xt_leafgroup("software", "SFTW", software_leaves);

constexpr Xt_leaf ram_leaves[] = {
    {"disk_size", "d_s", 162, XT_INT, XF_DETAIL, 0, R},
    {"disk_filled", "d_f", 163, XT_INT, XF_DETAIL, 0, R},
};
constexpr Xt_node ram = Xt_leafgroup("ram", "RAM", ram_leaves);
constexpr Xt_leaf hardware_leaves[] = {
    {"cpu_baseboard", "cpu_b", 155, XT_INT, XF_DETAIL, 0, R},
    {"cpu_version", "cpu_v", 156, XT_TEXT, XF_DETAIL, 0, R},
    {"serial_flash", "s_f", 157, XT_INT, XF_DETAIL, 0, R},
    {"parallel_flash", "p_f", 158, XT_INT, XF_DETAIL, 0, R},
    {"dynamic_ram", "d_r", 159, XT_INT, XF_DETAIL, 0, R},
    {"static_ram", "stat_r", 160, XT_INT, XF_DETAIL, 0, R},
    {"mac_address", "mac_a", 164, XT_TEXT, XF_DETAIL, 0, R},
    {"platform_type", "pl_t", 161, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_child hardware_children[] = {{"RAM", &ram}};
constexpr Xt_node hardware = Xt_group("hardware", "HRDW", hardware_leaves, hardware_children);

// ---- Addresses --------------------------------------------------------------------------------------------
constexpr Xt_leaf external_leaves[] = {{"ip_addr", "i_a", 167, XT_TEXT, XF_DETAIL, 1, RW}};
constexpr Xt_node external = [] {
  Xt_node n = Xt_leafgroup("external_ip_addr", "EIA", external_leaves);
  n.index = &Xml_context_rec::point_index;
  return n;
}();
constexpr Xt_node externals_row = Xt_list("external_ip_addrs", "E_I_A", XI_ADDRESS_EXTERNAL_IP_ADDRS_TOTAL, &external);
constexpr Xs_list externals{.node = &externals_row, .total = XS_TOTAL_SETPOINT, .write_total = 168};
bool externals_node(Xml_node* h, char* p, Xml_slots* s, int d) { return Xs_list_run(&externals, h, p, s, d); }

// The time server's addresses are shown with detail while the time server is in use.
uint8_t ntp_address_fill() {
  int32_t use = 0;
  return Xval_geti(XI_ADDRESS_NTP_SERVER_USE, &use) == 0 && use != 0 ? XF_DETAIL_ONLY : XF_ABSENT;
}
constexpr Xt_leaf ntp_leaves[] = {
    {"use", "u", 169, XT_INT, XF_SETPOINT, 1, RW},
    {"use_display", "u_dis", 170, XT_TEXT, XF_DETAIL, 0, R},
    {"use_list_id", "u_l_id", 171, XT_TEXT, XF_DETAIL, 0, R},
    {"ntp_address_1", "ntp_1", 172, XT_TEXT, XF_DETAIL_ONLY, 1, RW, ntp_address_fill},
    {"ntp_address_2", "ntp_2", 173, XT_TEXT, XF_DETAIL_ONLY, 1, RW, ntp_address_fill},
};
constexpr Xt_node ntp_server = Xt_leafgroup("ntp_server", "NTP", ntp_leaves);

constexpr Xt_leaf address_leaves[] = {
    {"unit_addr", "u_a", 165, XT_INT, XF_DETAIL, 0, R},
    {"ip_addr", "i_a", 166, XT_TEXT, XF_DETAIL, 0, R},
    {"port", "port", 174, XT_INT, XF_DETAIL, 0, R},
    {"ftp_server_port", "ftp_s_p", 175, XT_INT, XF_SETPOINT, 1, RW},
    {nullptr, "ftp_d_p", 176, XT_INT, XF_ABSENT, 0, RW},
};
constexpr Xt_child address_children[] = {{"E_I_A", nullptr, externals_node}, {"NTP", &ntp_server}};
constexpr Xt_node address = Xt_group("address", "ADDR", address_leaves, address_children);

constexpr Xt_leaf no_leaves[] = {{nullptr, "", 0, XT_INT, XF_ABSENT, 0, 0}};
constexpr Xt_child controller_children[] = {
    {"NM", &name, nullptr, XD_FULL_OR_SYSTEM},
    {"SFTW", &software},
    {"HRDW", &hardware},
    {"ADDR", &address},
};
constexpr Xt_node controller = Xt_group("controller", "CNTR", no_leaves, controller_children);
}  // namespace

bool Xnode_controller(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&controller, host, path, slots, depth);
}
