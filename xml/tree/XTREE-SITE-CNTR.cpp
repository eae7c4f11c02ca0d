// The controller branch of the system tree (SYS.CNTR): the controller's name, its software and
// hardware, and its addresses with the external addresses and the time server.
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
// Describes the controller branch as constant tables and hands them to the tree engine, so there
// is almost no control flow here. Leaf rows tie an element name and path code to a catalogue item,
// group rows join leaves and children, and Xnode_controller starts the engine at the top row. Each
// table stores the addresses of the tables below it, so the lowest groups have to be declared
// first. The external addresses leave this pattern: their list runs through Xs_list_run, which
// numbers the members in point_index while it builds.
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ;

// The fill XF_SYSTEM goes with the depth rule XD_FULL_OR_SYSTEM on the NM row of
// controller_children; look at both before changing either.
constexpr Xt_leaf name_leaves[] = {{"name_display", "n_d", XI_CNTR_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 1, RW}};
constexpr Xt_node name = Xt_leafgroup("name", "NM", name_leaves);

constexpr Xt_leaf software_leaves[] = {
    {"version", "vs", XI_SITE_SOFTWARE_VERSION, XT_TEXT, XF_DETAIL, 0, R},
    {"factory_version", "f_v", XI_CNTR_SOFTWARE_FACTORY_VERSION, XT_TEXT, XF_DETAIL, 0, R},
    {"epoch", "e_p", XI_CNTR_SOFTWARE_EPOCH, XT_INT, XF_DETAIL, 0, R},
    {"boot_loader", "bt_l", XI_SOFTWARE_BOOT_LOADER, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_node software = Xt_leafgroup("software", "SFTW", software_leaves);

constexpr Xt_leaf ram_leaves[] = {
    {"disk_size", "d_s", XI_CNTR_HARDWARE_RAM_DISK_SIZE, XT_INT, XF_DETAIL, 0, R},
    {"disk_filled", "d_f", XI_HARDWARE_RAM_DISK_FILLED, XT_INT, XF_DETAIL, 0, R},
};
constexpr Xt_node ram = Xt_leafgroup("ram", "RAM", ram_leaves);
constexpr Xt_leaf hardware_leaves[] = {
    {"cpu_baseboard", "cpu_b", XI_CNTR_HARDWARE_CPU_BASEBOARD, XT_INT, XF_DETAIL, 0, R},
    {"cpu_version", "cpu_v", XI_HARDWARE_CPU_VERSION, XT_TEXT, XF_DETAIL, 0, R},
    {"serial_flash", "s_f", XI_CNTR_HARDWARE_SERIAL_FLASH, XT_INT, XF_DETAIL, 0, R},
    {"parallel_flash", "p_f", XI_CNTR_HARDWARE_PARALLEL_FLASH, XT_INT, XF_DETAIL, 0, R},
    {"dynamic_ram", "d_r", XI_CNTR_HARDWARE_DYNAMIC_RAM, XT_INT, XF_DETAIL, 0, R},
    {"static_ram", "stat_r", XI_CNTR_HARDWARE_STATIC_RAM, XT_INT, XF_DETAIL, 0, R},
    {"mac_address", "mac_a", XI_HARDWARE_MAC_ADDRESS, XT_TEXT, XF_DETAIL, 0, R},
    {"platform_type", "pl_t", XI_HARDWARE_PLATFORM_TYPE, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_child hardware_children[] = {{"RAM", &ram}};
constexpr Xt_node hardware = Xt_group("hardware", "HRDW", hardware_leaves, hardware_children);

// ---- Addresses --------------------------------------------------------------------------------------------
constexpr Xt_leaf external_leaves[] = {{"ip_addr", "i_a", XI_CNTR_EXTERNAL_IP_ADDR_IP_ADDR, XT_TEXT, XF_DETAIL, 1, RW}};
// The index field is set on the member because site_build_list takes it from the member row: for a
// count of 2 it stores 1, then 2 in point_index, each time before it runs this row.
constexpr Xt_node external = [] {
  Xt_node n = Xt_leafgroup("external_ip_addr", "EIA", external_leaves);
  n.index = &Xml_context_rec::point_index;
  return n;
}();
constexpr Xt_node externals_row = Xt_list("external_ip_addrs", "E_I_A", XI_ADDRESS_EXTERNAL_IP_ADDRS_TOTAL, &external);
// The total is read from the row's count item, but a write of tl goes to item 168 before the
// engine sees it. Pointing the E_I_A child straight at externals_row would lose that write and the
// setpoint attributes of the total.
constexpr Xs_list externals{.node = &externals_row, .total = XS_TOTAL_SETPOINT, .write_total = 168};
bool externals_node(Xml_node* h, char* p, Xml_slots* s, int d) { return Xs_list_run(&externals, h, p, s, d); }

// The time server's addresses are shown with detail while the time server is in use.
uint8_t ntp_address_fill() {
  int32_t use = 0;
  // A failed read counts as not in use: a good read with use 1 gives XF_DETAIL_ONLY, while use 0
  // or an error leaves both addresses out.
  return Xval_geti(XI_ADDRESS_NTP_SERVER_USE, &use) == 0 && use != 0 ? XF_DETAIL_ONLY : XF_ABSENT;
}
constexpr Xt_leaf ntp_leaves[] = {
    {"use", "u", XI_ADDRESS_NTP_SERVER_USE, XT_INT, XF_SETPOINT, 1, RW},
    {"use_display", "u_dis", XI_ADDRESS_NTP_SERVER_USE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"use_list_id", "u_l_id", XI_CNTR_ADDRESS_NTP_SERVER_USE_LIST_ID, XT_TEXT, XF_DETAIL, 0, R},
    {"ntp_address_1", "ntp_1", XI_ADDRESS_NTP_SERVER_NTP_ADDRESS_1, XT_TEXT, XF_DETAIL_ONLY, 1, RW, ntp_address_fill},
    {"ntp_address_2", "ntp_2", XI_NTP_ADDRESS_2, XT_TEXT, XF_DETAIL_ONLY, 1, RW, ntp_address_fill},
};
constexpr Xt_node ntp_server = Xt_leafgroup("ntp_server", "NTP", ntp_leaves);

// The last row has no element name and the fill XF_ABSENT, so it adds nothing to a built tree and
// serves requests that name its code.
constexpr Xt_leaf address_leaves[] = {
    {"unit_addr", "u_a", XI_ADDRESS_UNIT_ADDR, XT_INT, XF_DETAIL, 0, R},
    {"ip_addr", "i_a", XI_ADDRESS_IP_ADDR, XT_TEXT, XF_DETAIL, 0, R},
    {"port", "port", XI_CNTR_ADDRESS_PORT, XT_INT, XF_DETAIL, 0, R},
    {"ftp_server_port", "ftp_s_p", XI_ADDRESS_FTP_SERVER_PORT, XT_INT, XF_SETPOINT, 1, RW},
    {nullptr, "ftp_d_p", XI_ADDRESS_FTP_D_P, XT_INT, XF_ABSENT, 0, RW},
};
constexpr Xt_child address_children[] = {{"E_I_A", nullptr, externals_node}, {"NTP", &ntp_server}};
constexpr Xt_node address = Xt_group("address", "ADDR", address_leaves, address_children);

// C++ has no arrays of length zero, so a group that has just children passes one row with no
// element name, no rights and the fill XF_ABSENT.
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
