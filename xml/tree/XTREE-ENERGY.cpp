// The energy branch (EG): the energy meters with their type, name, consumption, current load and
// peak, and for a logged-in front end the load-shed block (ideal power saved, house power and the
// load-shed figures). Writable: the figures, a meter's type and name, and the shed meter.
#include <cstring>

#include "xml/tree/XTREE.h"

namespace {
constexpr uint8_t R = XA_READ, RW = XA_READ | XA_WRITE;
constexpr int Meter_generic = 5, Meter_pulse_volume = 6;

// Reads meter_kind, which meter_gate stores for the meter in hand. The answer therefore holds only
// after that gate has run; Xt_run runs a node's gate before it builds any of its leaves.
bool generic_asked() {
  return Xml_context.meter_kind == Meter_generic &&
         (Xml_context.request_type == 1 || Xml_context.request_type == 5);
}
// The type leaf carries its value even without detail when a generic meter is asked for. Otherwise
// it follows the detail flag and is built as an empty element when detail is off.
uint8_t type_fill() { return generic_asked() ? XF_ALWAYS : XF_DETAIL; }
// XF_ABSENT makes Xt_build_leaf add no element at all, so the four device leaves are missing from
// the build unless generic_asked holds. A read by path does not consult the fill rule and still
// reaches them.
uint8_t device_fill() { return generic_asked() ? XF_ALWAYS : XF_ABSENT; }
bool not_pulse_volume() { return Xml_context.meter_kind != Meter_pulse_volume; }
// Gate for consumption, current load and peak: 0 lets the node run, 69 lands on the host. The same
// test stands as the build condition in meter_children, so a build drops these parts silently
// while a path that names one gets 69.
int flow_gate() { return not_pulse_volume() ? 0 : 69; }
int front_end_gate() { return Xt_front_end_view() ? 0 : 15; }
// The meter's kind is read first, in every mode; a failure lands on the host.
int meter_gate() {
  int32_t k = 0;
  int r = Xval_geti(XI_METER_TYPE, &k);
  // The kind is stored only on success. After a failure meter_kind still holds the previous
  // meter's kind, which does no harm because the non-zero return stops Xt_run before any leaf or
  // child looks at it.
  if (r == 0) Xml_context.meter_kind = k;
  return r;
}

constexpr Xt_leaf ips_leaves[] = {XT_VALUE_ROWS(XI_ENERGY_LOAD_SHED_IDEAL_POWER_SAVED_VALUE)};
constexpr Xt_leaf hp_leaves[] = {XT_VALUE_ROWS(XI_ENERGY_LOAD_SHED_HOUSE_POWER_VALUE)};
constexpr Xt_leaf cnsp_leaves[] = {XT_VALUE_ROWS(XI_METER_CONSUMPTION_VALUE)};
constexpr Xt_leaf crl_leaves[] = {XT_VALUE_ROWS(XI_METER_CURRENT_LOAD_VALUE)};
constexpr Xt_leaf pk_leaves[] = {XT_VALUE_ROWS(XI_METER_PEAK_VALUE)};
// With detail on, these integer leaves are built through Xval_add_int_setpoint instead of with
// plain attributes. With detail off each is an empty element with its tag and rw 1.
constexpr Xt_leaf stats_leaves[] = {
    {"current_level", "c_lvl", XI_LOAD_SHED_STATS_CURRENT_LEVEL, XT_INT, XF_SETPOINT, 1, RW},
    {"start_epoch_time", "srt_e_p", XI_LOAD_SHED_STATS_START_EPOCH_TIME, XT_INT, XF_SETPOINT, 1, RW},
    {"end_epoch_time", "ed_e_p", XI_LOAD_SHED_STATS_END_EPOCH_TIME, XT_INT, XF_SETPOINT, 1, RW},
    {"meter_index", "em_idx", XI_LOAD_SHED_STATS_METER_INDEX, XT_INT, XF_SETPOINT, 1, RW},
};
constexpr Xt_leaf cnsp_reset_leaves[] = {{"epoch", "e_p", XI_METER_CONSUMPTION_RESET_EPOCH, XT_INT, XF_DETAIL, 0, R}};
constexpr Xt_leaf pk_reset_leaves[] = {{"epoch", "e_p", XI_METER_PEAK_RESET_EPOCH, XT_INT, XF_DETAIL, 0, R}};
constexpr Xt_leaf name_leaves[] = {{"name_display", "n_d", XI_METER_EM_N_NAME, XT_TEXT, XF_ALWAYS, 1, RW}};
constexpr Xt_leaf meter_leaves[] = {
    {"type", "type", XI_METER_TYPE, XT_INT, XF_DETAIL, 0, RW, type_fill},
    {"type_display", "type_d", XI_METER_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
    {"type_list_id", "type_l_id", XI_ENERGY_METER_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R},
    {"device_id", "d_i", XI_ENERGY_METER_DEVICE_ID, XT_TEXT, XF_ALWAYS, 0, R, device_fill},
    {"device_name", "d_n", XI_ENERGY_METER_DEVICE_NAME, XT_TEXT, XF_ALWAYS, 0, R, device_fill},
    {"node_addr", "n_a", XI_METER_NODE_ADDR, XT_INT, XF_ALWAYS, 0, R, device_fill},
    {"software_version", "s_v", XI_ENERGY_METER_SOFTWARE_VERSION, XT_TEXT, XF_ALWAYS, 0, R, device_fill},
};

// Load-shed block.
constexpr Xt_node ideal_power_saved = Xt_leafgroup("ideal_power_saved", "I_P_S", ips_leaves);
constexpr Xt_node house_power = Xt_leafgroup("house_power", "H_P", hp_leaves);
constexpr Xt_node stats = Xt_leafgroup("stats", "STATS", stats_leaves);
constexpr Xt_child load_shed_children[] = {
    {"I_P_S", &ideal_power_saved, nullptr, XD_FULL_OR_SYSTEM},
    {"H_P", &house_power, nullptr, XD_FULL_OR_SYSTEM},
    {"STATS", &stats, nullptr, XD_FULL_OR_SYSTEM},
};
// The gate answers paths that name this block: outside the front-end view they get 15. In a build
// the condition in energy_children has already left the block out, so no error element appears
// there.
constexpr Xt_node load_shed{.element = "load_shed", .code = "L_S", .children = load_shed_children,
                            .nchildren = 3, .gate = front_end_gate};

// A meter and its parts.
constexpr Xt_node cnsp_reset = Xt_leafgroup("reset", "RST", cnsp_reset_leaves);
constexpr Xt_node pk_reset = Xt_leafgroup("reset", "RST", pk_reset_leaves);
constexpr Xt_child cnsp_children[] = {{"RST", &cnsp_reset}};
constexpr Xt_child pk_children[] = {{"RST", &pk_reset}};
// Takes the node by value and returns the changed copy, so the gate can be added at compile time
// to what the general constructors return.
constexpr Xt_node gated(Xt_node n) {
  n.gate = flow_gate;
  return n;
}
constexpr Xt_node consumption = gated(Xt_group("consumption", "CNSP", cnsp_leaves, cnsp_children));
constexpr Xt_node peak = gated(Xt_group("peak", "PK", pk_leaves, pk_children));
constexpr Xt_node current_load = gated(Xt_leafgroup("current_load", "CRL", crl_leaves));
constexpr Xt_node meter_name = Xt_leafgroup("name", "NM", name_leaves);

// Makes the current meter the one load shedding watches: SYS.EG.EM[n].L_S (write_value, front end
// only) and SYS.EG.EM[n].em_idx (the shed-meter action).
bool shed_meter_write(Xml_node* host) { return Xt_error(host, Xval_meter_shed_info() ? 0 : Xml_status); }
// Runs once the path is used up: Xt_walk_split has then set the depth to 1 or 0, so a depth of 2
// or more means that further codes follow and is refused with 69. The path itself is not looked
// at.
bool meter_shed(Xml_node* host, char*, Xml_slots*, int depth) {
  if (Xml_request_mode != XT_WRITE || depth >= 2 || !Xt_front_end_view()) return Xt_error(host, 69);
  return shed_meter_write(host);
}
// Xt_run calls this for reads and writes before it searches the leaf table. Returning true with
// handled left alone means "not mine" and lets the table answer; a read of em_idx takes that way
// and ends in 69, as no leaf has that code.
bool meter_hook(Xml_node* host, const char* code, bool* handled) {
  if (Xml_request_mode != XT_WRITE || std::strcmp(code, "em_idx") != 0) return true;
  *handled = true;
  return shed_meter_write(host);
}

// The conditions and XC_NOT_SYSTEM count only in a build; a walk goes by the code alone. L_S must
// stay walk-only because meter_shed refuses any mode but write, so without the flag each meter
// built in full would carry a 69.
constexpr Xt_child meter_children[] = {
    {"NM", &meter_name, nullptr, XD_FULL_OR_SYSTEM},
    {"CNSP", &consumption, nullptr, XD_FULL_OR_SYSTEM, not_pulse_volume, XC_NOT_SYSTEM},
    {"CRL", &current_load, nullptr, XD_FULL_OR_SYSTEM, not_pulse_volume, XC_NOT_SYSTEM},
    {"PK", &peak, nullptr, XD_FULL_OR_SYSTEM, not_pulse_volume, XC_NOT_SYSTEM},
    {"L_S", nullptr, meter_shed, XD_OWN, nullptr, XC_WALK_ONLY},
};
// Having its own gate, this node makes member_exists return true without reading the meter count.
// A bad index therefore has to show up as a failed type read in meter_gate. The walk and
// build_members both set energy_meter_index before the gate runs.
constexpr Xt_node meter{.element = "meter",
                        .code = "EM",
                        .shape = XN_OBJECT,
                        .index = &Xml_context_rec::energy_meter_index,
                        .leaves = meter_leaves,
                        .nleaves = sizeof meter_leaves / sizeof meter_leaves[0],
                        .children = meter_children,
                        .nchildren = sizeof meter_children / sizeof meter_children[0],
                        .gate = meter_gate,
                        .leaf_hook = meter_hook};

constexpr Xt_child energy_children[] = {
    {"L_S", &load_shed, nullptr, XD_FULL_OR_SYSTEM, Xt_front_end_view},
};
// In a build the total comes first, then the load-shed block, then the meters under `list`. L_S
// directly under EG is that block, while L_S under EM[n] is the action in meter_shed.
constexpr Xt_node energy{.element = "energy",
                         .code = "EG",
                         .shape = XN_LIST,
                         .children = energy_children,
                         .nchildren = 1,
                         .count_item = XI_METERS_TOTAL,
                         .member = &meter};
}  // namespace

bool Xnode_energy(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&energy, host, path, slots, depth);
}
