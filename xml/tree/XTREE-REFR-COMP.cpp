// The compressors of a suction group (CPS): the group's compressor settings, its discharge safety
// and inverter, and one compressor (CP[n]) per compressor with its size, relay and unloaders.
#include <cstring>

#include "kernel/PHRASE-IDS.h"
#include "xml/tree/XTREE-REFR.h"

namespace {
int sg() { return Xml_context.suction_index; }
// The discharge safety is looked up by rack, the inverter below by suction group, so the groups of
// one rack share the answer here but may differ on the inverter.
int discharge_gate() { return Xcfg_sg_discharge_safety(Xml_context.rack_index) ? 0 : 69; }
int comp_inverter_gate() { return Xcfg_sg_inverter(sg()) ? 0 : 69; }
// A running inverter shows its speed and percentage; otherwise its status.
uint8_t comp_speed(uint8_t fill) { return Xcfg_sg_inverter_type_1(sg()) ? fill : XF_ABSENT; }
// This is the exact opposite of comp_speed: for any group one of the two returns its fill and the
// other XF_ABSENT. With type 1 the eight speed and percentage rows stay and the three status rows
// go; otherwise it is the reverse.
uint8_t comp_status(uint8_t fill) { return Xcfg_sg_inverter_type_1(sg()) ? XF_ABSENT : fill; }
// These small wrappers exist because a leaf takes a fill function without arguments. Each passes
// the fill that stands in the fixed column of the rows using it.
uint8_t speed_detail() { return comp_speed(XF_DETAIL); }
uint8_t speed_detail_only() { return comp_speed(XF_DETAIL_ONLY); }
uint8_t status_detail() { return comp_status(XF_DETAIL); }
uint8_t status_always() { return comp_status(XF_ALWAYS); }

// The discharge safety's use is shown, not written here: a plain value with rw 0.
constexpr Xt_leaf discharge_leaves[] = {
    {"use", "u", XI_COMP_DISCHARGE_SAFETY_USE, XT_INT, XF_DETAIL, 0, XR_RO},
    {"use_display", "u_dis", XI_COMP_DISCHARGE_SAFETY_USE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"use_list_id", "u_l_id", XI_COMP_DISCHARGE_SAFETY_USE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST},
};
// The units code and its text have tags of their own (…_e_u and …_e_u_d).
constexpr Xt_leaf inverter_leaves[] = {
    {"value_speed", "val_spd", XI_COMP_INVERTER_SPEED_VALUE, XT_INT, XF_DETAIL, 0, XR_RO, speed_detail},
    {"value_speed_eng_units", "val_spd_e_u", XI_COMP_SPEED_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO, speed_detail},
    {"value_speed_eng_units_display", "val_spd_e_u_d", XI_COMP_VALUE_SPEED_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0,
     XR_RO, speed_detail},
    {"value_speed_eng_units_list_id", "val_spd_e_u_l_id", XI_COMP_INVERTER_VALUE_SPEED_ENG_UNITS_LIST_ID, XT_TEXT,
     XF_DETAIL_ONLY, 0, XR_LIST, speed_detail_only},
    {"value_percent", "val_per", XI_COMP_VALUE_PERCENT, XT_FLOAT, XF_DETAIL, 0, XR_RO, speed_detail},
    {"value_percent_eng_units", "val_per_e_u", XI_COMP_PERCENT_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO, speed_detail},
    {"value_percent_eng_units_display", "val_per_e_u_d", XI_COMP_VALUE_PERCENT_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL,
     0, XR_RO, speed_detail},
    {"value_percent_eng_units_list_id", "val_per_e_u_l_id", XI_COMP_INVERTER_VALUE_PERCENT_ENG_UNITS_LIST_ID, XT_TEXT,
     XF_DETAIL_ONLY, 0, XR_LIST, speed_detail_only},
    {"status", "status", XI_COMP_INVERTER_STATUS, XT_INT, XF_DETAIL, 0, XR_RO, status_detail},
    {"status_display", "s_d", XI_COMP_INVERTER_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, status_detail},
    {"status_list_id", "s_l_id", XI_COMP_INVERTER_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST, status_always},
};
constexpr Xt_node discharge{.element = "discharge_safety", .code = "DSCH_SFTY", .shape = XN_LEAFGROUP,
                            .leaves = discharge_leaves, .nleaves = 3, .gate = discharge_gate};
// The count is computed from the array, so rows can be added to the inverter without touching this
// node.
constexpr Xt_node inverter{.element = "inverter", .code = "INV", .shape = XN_LEAFGROUP, .leaves = inverter_leaves,
                           .nleaves = sizeof inverter_leaves / sizeof inverter_leaves[0], .gate = comp_inverter_gate};

constexpr Xt_leaf size_leaves[] = {
    {"setpoint", "set", XI_COMP_SIZE_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW},
    {"eng_units", "e_u", XI_COMP_SIZE_ENG_UNITS, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"eng_units_display", "e_u_d", XI_COMP_SIZE_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"list_id", "l_id", XI_SG_CAPACITY_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO},   // the capacity types' list
};
constexpr Xt_leaf relay_name_leaves[] = {
    {"name_display", "n_d", XI_RELAY_NAME, XT_TEXT, XF_ALWAYS, 1, XR_RW},
};
constexpr Xt_leaf unloader_leaves[] = {
    {"capacity", "cap", XI_COMP_UNLOADER_CAPACITY, XT_INT, XF_SETPOINT, 1, XR_RW},
    XT_STATUS_ROWS(XI_COMP_UNLOADER_STATUS, XR_LIST),
};
constexpr Xt_leaf compressor_leaves[] = {
    XT_STATUS_ROWS(XI_COMP_STATUS, XR_RO),
};

constexpr Xt_node size = Xt_leafgroup("size", "SZ", size_leaves);
constexpr Xt_node relay_name = Xt_leafgroup("name", "NM", relay_name_leaves);
constexpr Xt_child relay_children[] = {{"NM", &relay_name, nullptr, XD_FULL_OR_SYSTEM}};
constexpr Xt_node relay{.element = "relay", .code = "RO", .children = relay_children, .nchildren = 1};
// Four leaves are the capacity plus the rows that XT_STATUS_ROWS expands to. If that macro gains
// or loses a row, this count must change with it.
constexpr Xt_node unloader{.element = "unloader",
                           .code = "UL",
                           .shape = XN_LEAFGROUP,
                           .index = &Xml_context_rec::unloader_index,
                           .leaves = unloader_leaves,
                           .nleaves = 4};
// The lambda runs at compile time so that the list made by Xt_list can be adjusted and still be
// constexpr. The flags are assigned, not combined, so they replace whatever flags Xt_list gave the
// node.
constexpr Xt_node unloaders = [] {
  Xt_node n = Xt_list("unloaders", "ULS", XI_COMPRESSOR_UNLOADERS_TOTAL, &unloader);
  n.flags = XN_FULL_EVERY_SCOPE;
  return n;
}();
constexpr Xt_child compressor_children[] = {
    {"SZ", &size},
    {"RO", &relay},
    {"ULS", &unloaders},
};
// A compressor is picked by compressor_index in the context, so that index has to be set before
// this node is run.
constexpr Xt_node compressor = Xt_member("compressor", "CP", &Xml_context_rec::compressor_index,
                                         compressor_leaves, compressor_children);

// The group's own compressor settings (type and proof), read and built by the list node.
struct Group_value {
  const char* element;
  const char* code;
  int item;     // 0: the name of option list `list`
  int list;
  bool setpoint;
};
// The rows come in threes: the number, its text and the name of its option list. Only the two
// numbers are setpoints, and that flag alone decides what may be written.
constexpr Group_value group_values[] = {
    {"comp_type", "cp_t", XI_SG_COMP_TYPE, 0, true},
    {"comp_type_display", "cp_t_d", XI_SG_COMP_TYPE_DISPLAY, 0, false},
    {"comp_type_list_id", "cp_t_l_id", 0, LIS_COMPRESSOR_TYPE, false},
    {"proof_type", "p_t", XI_SG_PROOF_TYPE, 0, true},
    {"proof_type_display", "p_t_d", XI_SG_PROOF_TYPE_DISPLAY, 0, false},
    {"proof_type_list_id", "p_t_l_id", 0, LIS_COMPRESSOR_PROOF, false},
};

// Adds one setting under the compressors element. A list name is made as text directly; anything
// else becomes a temporary leaf, so that Xt_build_leaf treats it like a row of a constant table.
bool group_value(Xml_node* el, const char* tag, const Group_value& g) {
  if (g.item == 0) {
    char name[Xt_path_size];
    return Xr_text_leaf(el, tag, g.element, g.code, Xr_list_name(g.list, name));
  }
  // The setpoint flag sets three fields together: for comp_type it gives XT_INT, XF_SETPOINT and
  // 1, for comp_type_display XT_TEXT, XF_DETAIL and 0. Writing is not governed by this leaf but by
  // comp_answer.
  Xt_leaf leaf{g.element, g.code, int16_t(g.item), g.setpoint ? XT_INT : XT_TEXT,
               g.setpoint ? uint8_t(XF_SETPOINT) : uint8_t(XF_DETAIL), uint8_t(g.setpoint ? 1 : 0), XR_RO};
  return Xt_build_leaf(el, tag, &leaf);
}

// Answers a read or write of one value directly under CPS, where the code is the last part of the
// path.
bool comp_answer(Xml_node* host, const char* code) {
  // The total can be read but not set. A write to "tl" skips this test, matches no row of
  // group_values and ends at the 69 below.
  if (Xml_request_mode == XT_READ && std::strcmp(code, "tl") == 0)
    return Xt_read_item(host, XI_SG_COMPRESSORS_TOTAL, XT_INT);
  for (const Group_value& g : group_values) {
    if (std::strcmp(code, g.code) != 0) continue;
    // Writes are settled first, so the text and list rows are refused before their item is looked
    // at. "cp_t" is written as an integer; "cp_t_d" and "cp_t_l_id" give 69.
    if (Xml_request_mode == XT_WRITE)
      return g.setpoint ? Xt_write_item(host, g.item, XT_INT) : Xt_error(host, 69);
    if (g.item != 0) return Xt_read_item(host, g.item, g.setpoint ? XT_INT : XT_TEXT);
    char name[Xt_path_size];
    return Xr_read_text(host, Xr_list_name(g.list, name));
  }
  return Xt_error(host, 69);
}
}  // namespace

bool Xnode_compressors(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  // Rack kind 2 is the networked pack, which has drives instead: drive_gate accepts just the kind
  // that is refused here.
  if (Xml_context.rack_kind == 2) return Xt_error(host, 69);
  // A read or write with at least two levels left goes on to a sub-element. With fewer, the rest
  // of the path is itself a code and goes to comp_answer.
  if (Xml_request_mode != XT_BUILD && depth >= 2) {
    char code[Xt_path_size];
    int index = -1;
    if (!Xt_walk_split(code, path, &index, &depth, false)) return Xt_error(host, 69);
    // The index must be in the context before the compressor node runs, since that node finds its
    // compressor through compressor_index.
    Xml_context.compressor_index = index;
    if (!std::strcmp(code, "DSCH_SFTY")) return Xt_run(&discharge, host, path, slots, depth);
    if (!std::strcmp(code, "INV")) return Xt_run(&inverter, host, path, slots, depth);
    if (!std::strcmp(code, "CP")) {
      // An index outside the group's total is not refused here. It is marked in the context and
      // the node still runs, so the outcome is left to the tree code: with 4 compressors, CP[5]
      // sets the mark and CP[4] does not.
      if (!Xr_in_count(XI_SG_COMPRESSORS_TOTAL, index)) Xml_context.absent_member = 1;
      return Xt_run(&compressor, host, path, slots, depth);
    }
    return Xt_error(host, 69);
  }
  if (Xml_request_mode == XT_READ || Xml_request_mode == XT_WRITE) return comp_answer(host, path);
  char tag[Xt_path_size];
  bool done;
  if (!Xr_head_tag(host, path, slots, tag, "CPS", -1, &done)) return false;
  // The head step can finish the request by itself; that is a success, not a failure, so nothing
  // more is added.
  if (done) return true;
  Xml_node* el = Xt_add_element(host, "compressors", tag);
  if (!el) return false;
  // Depth 1 asks for the bare element, without total, settings or members.
  if (depth == 1) return true;
  Xt_leaf total{"total", "tl", XI_SG_COMPRESSORS_TOTAL, XT_INT, XF_ALWAYS, 0, XR_LIST};
  int32_t n = 0;
  // A total that cannot be read counts as 0: the settings are still built and only the list of
  // compressors is left out.
  if (Xval_geti(XI_SG_COMPRESSORS_TOTAL, &n) != 0) n = 0;
  if (!Xt_build_leaf(el, tag, &total)) return false;
  for (const Group_value& g : group_values)
    if (!group_value(el, tag, g)) return false;
  int sub = Xt_child_depth(XD_FULL, depth);
  char p[Xt_path_size];
  // System requests leave out the discharge safety and the inverter. The configuration is tested
  // before each run because their gates would answer the same case with 69, while a build should
  // just omit the element.
  if (!Xr_system()) {
    std::strcpy(p, tag);
    if (Xcfg_sg_discharge_safety(Xml_context.rack_index) && !Xt_run(&discharge, el, p, slots, sub)) return false;
    // Xt_run takes a writable path, so the tag is copied afresh before each call and every
    // sub-element starts from the tag of CPS.
    std::strcpy(p, tag);
    if (Xcfg_sg_inverter(sg()) && !Xt_run(&inverter, el, p, slots, sub)) return false;
  }
  if (n <= 0) return true;
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) return Xr_fail();
  for (int i = 1; i <= n; i++) {
    // Members count from 1, and the index is set before each run. With n = 3 the list gets CP[1],
    // CP[2] and CP[3].
    Xml_context.compressor_index = i;
    std::strcpy(p, tag);
    if (!Xt_run(&compressor, list, p, slots, sub)) return false;
  }
  return true;
}
