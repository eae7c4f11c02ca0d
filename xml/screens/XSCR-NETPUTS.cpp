// Lines of the network screens: choosing which of the controllers a network scan found become
// configured nodes (one at a time or all at once), sorting the found controllers by address or by IP
// address, the detail screen of one controller (its SNMP data, its host name) and the slave mode of
// the I/O network. The configured-address table changes only while the I/O network is idle.
#include <cstdint>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::get_or_0;

// The key of the next sort (1 by address, 0 by IP address) and the controller the detail screen
// last asked for its SNMP data (all bits set: none yet).
uint8_t Controller_sort_by_address = 1;
uint32_t Last_shown_controller = 0xFFFFFFFFu;

namespace {
constexpr int Node_slots = 162;
constexpr int Free_slot = 255;
constexpr int Address_max = 199;
constexpr int Network_idle = 255;

bool network_idle() { return Db_getval(syst_io_network_status) == Network_idle; }
int found_count() {
  const int n = get_or_0(Db_getval(smgt_rscn_tot_nodes));
  return n > RESCAN_FOUND_MAX ? RESCAN_FOUND_MAX : n;
}
// Adds address a to the configured table: into the first free slot, unless a is 0 or configured.
void netputs_add_address(int a) {
  if (a == 0) return;
  int free_slot = 0;
  for (int k = 1; k <= Node_slots; ++k) {
    const int32_t held = Db_getval(smgt_cfged_node_addr, k);
    if (Db_last_status != AOK) continue;
    if (held == a) return;
    if (held == Free_slot && free_slot == 0) free_slot = k;
  }
  if (free_slot == 0) return;
  Scr_putval(a, smgt_cfged_node_addr, free_slot);
  Scr_putval(1, smgt_is_naddr_update);
}
void remove_address(int a) {
  for (int k = 1; k <= Node_slots; ++k)
    if (Db_getval(smgt_cfged_node_addr, k) == a) Scr_putval(Free_slot, smgt_cfged_node_addr, k);
  Scr_putval(1, smgt_is_naddr_update);
}
void ask_snmp_codes(int address) {
  uint32_t codes[64];
  int count = 0;
  Snmp_code_list(codes, &count);
  Snmp_send_codes(codes, count, MMIT, address);
}
}  // namespace

void Line_toggle_controller(Line_record* line) {
  if (!network_idle()) return;
  const int i = line->over + 1;
  const int a = get_or_0(Db_getval(smgt_tqc_lon_address, i));
  if (a > Address_max) return;
  const int selected = get_or_0(Db_getval(smgt_tqc_select_node, i));
  if (selected) remove_address(a);
  else netputs_add_address(a);
  Scr_putval(selected ? 0 : 1, smgt_tqc_select_node, i);
}
// over 0 selects every found controller up to the first whose address cannot be a node; over 1
// frees the whole table.
void Line_select_all_controllers(Line_record* line) {
  if (!network_idle()) return;
  if (line->over != 0) {
    Scr_putval(Free_slot, smgt_cfged_node_addr, ALL);
    Scr_putval(1, smgt_is_naddr_update);
    Scr_putval(0, smgt_tqc_select_node, ALL);
    return;
  }
  const int n = found_count();
  for (int i = 1; i <= n; ++i) {
    const int a = get_or_0(Db_getval(smgt_tqc_lon_address, i));
    if (a > Address_max) break;
    netputs_add_address(a);
    Scr_putval(1, smgt_tqc_select_node, i);
  }
}
// Sorts the found controllers by address and by first IP word in turn. A controller whose key is 0
// never leads a pass but may be moved.
void Line_sort_controllers(Line_record*) {
  if (!network_idle()) return;
  const bool by_address = Controller_sort_by_address != 0;
  Controller_sort_by_address = by_address ? 0 : 1;
  const int n = found_count();
  auto key = [&](int i) -> int64_t {
    return by_address ? int64_t(get_or_0(Db_getval(smgt_tqc_lon_address, i)))
                      : int64_t(uint32_t(get_or_0(Db_getval(smgt_tqc_detected_ip, i, 1))));
  };
  for (int i = 1; i < n; ++i) {
    if (key(i) == 0) continue;
    for (int j = i + 1; j <= n; ++j) {
      if (key(j) >= key(i)) continue;
      const int32_t a = Db_getval(smgt_tqc_lon_address, i), ip1 = Db_getval(smgt_tqc_detected_ip, i, 1),
                    ip2 = Db_getval(smgt_tqc_detected_ip, i, 2), sel = Db_getval(smgt_tqc_select_node, i);
      Scr_putval(Db_getval(smgt_tqc_lon_address, j), smgt_tqc_lon_address, i);
      Scr_putval(Db_getval(smgt_tqc_detected_ip, j, 1), smgt_tqc_detected_ip, i, 1);
      Scr_putval(Db_getval(smgt_tqc_detected_ip, j, 2), smgt_tqc_detected_ip, i, 2);
      Scr_putval(Db_getval(smgt_tqc_select_node, j), smgt_tqc_select_node, i);
      Scr_putval(a, smgt_tqc_lon_address, j);
      Scr_putval(ip1, smgt_tqc_detected_ip, j, 1);
      Scr_putval(ip2, smgt_tqc_detected_ip, j, 2);
      Scr_putval(sel, smgt_tqc_select_node, j);
    }
  }
}
// The detail screen shows the controller at the chosen position and asks it once for its SNMP data.
void Hook_controller_detail(int32_t* ctx) {
  if (!ctx) return;
  const int x = get_or_0(Db_getval(list_cfgidx, int(ctx[DK_NADDR])));
  const int a = get_or_0(Db_getval(smgt_tqc_lon_address, x + 1));
  if (uint32_t(a) == Last_shown_controller) return;
  Last_shown_controller = uint32_t(a);
  Scr_putval(x + 1, smgt_tqc_show_idx);
  if (a != 0) ask_snmp_codes(a);
}
void Line_refresh_controller(Line_record*) {
  const int a = get_or_0(Db_getval(smgt_tqc_lon_address, int(get_or_0(Db_getval(smgt_tqc_show_idx)))));
  if (a != 0) ask_snmp_codes(a);
}
// Renames the shown controller's host (only with DNS, and only to a name not yet in use).
void Line_put_controller_host_name(Line_record* line) {
  if (!Dns_in_use()) {
    Message_box(5, nullptr, Get_phrase(MPH_DNS_must_be_enabled_to_continu), "");
    return;
  }
  const int shown = get_or_0(Db_getval(smgt_tqc_show_idx));
  const uint32_t ip = uint32_t(get_or_0(Db_getval(smgt_tqc_detected_ip, shown, 1)));
  const int exists = Send_host_name_request(0, line->value, 1, MMIT, ip);
  Message_box(10, nullptr,
              Get_phrase(exists ? MPH_Duplicated_hostname_found_Acti : MPH_Reconfig_TQC_hostname_Please_w), "");
}
// Without nodes in the database the setting is stored; with nodes the network interface is asked
// (item 5 with the stored setting) and takes the change over itself.
void Line_put_slave_mode(Line_record* line) {
  const int32_t stored = Db_getval(mbus_tqc_or_tqcslv);
  if (line->ival == stored) return;
  if (Db_getval(ndb_no_nodes, 1) == 0) {
    Line_put_value(line);
    return;
  }
  static uint8_t sequence = 0;
  const uint8_t data[2] = {5, uint8_t(stored)};
  Send_task_msg(uint16_t(this_74_addr << 8), data, sizeof data, uint16_t(this_unit_addr << 8 | MMIT), FC_NODE_EM,
                ++sequence, 2);
}
