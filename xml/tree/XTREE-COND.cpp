// The condenser of a rack (COND): its values, name, offset and target (the target's fan stages,
// low and high groups, its own cut-in and cut-out, or the override setpoints of a water-cooled
// condenser), its drop-leg temperature, bypass clear, high-pressure bypass, inverter, reaction
// zone and time, split, and the lists of its fans' run times, cycles, relays and inputs.
#include <cstring>

#include "xml/tree/XTREE-REFR.h"

namespace {
// Xnode_condenser stores this kind before it starts the walk. The gates and fill functions below
// read it from the shared context, so running them earlier would judge the condenser by a kind
// left from before.
int cond_style() { return Xml_context.condenser_kind; }
int type() { return Xml_context.request_type; }
bool staged() { return Xcfg_cond_staged(); }
// The fan-stage children exist for a staged air or evaporative condenser of the given fan style.
int staging_gate(int want) { return cond_style() == 3 || staged() || Xval_cond_staging() != want ? 69 : 0; }
// The staging value picks one family of children. With rack_kind 0, kind 1, staged() false and a
// staging value of 1, this gate gives 0, while groups_gate (wants 2) and own_cut_gate (wants 0)
// both give 69.
int stages_gate() { return Xml_context.rack_kind == 2 ? 69 : staging_gate(1); }
// A single stage is gated without asking for the staging value; only the list around it does that.
int stage_gate() { return Xml_context.rack_kind == 2 || cond_style() == 3 || staged() ? 69 : 0; }
// The same condition as stage_gate without the rack test. It serves the cut-in and cut-out of the
// stages and of the low and high groups, whose parents ask the staging value.
int setpoint_gate() { return cond_style() == 3 || staged() ? 69 : 0; }
int groups_gate() { return staging_gate(2); }
int own_cut_gate() { return staging_gate(0); }
// The opposite of the gates above: kind 3 is the one kind that passes, so the override setpoints
// never appear together with fan stages, groups or own cuts.
int water_gate() { return cond_style() == 3 ? 0 : 69; }
int pack_gate() { return Xml_context.rack_kind == 2 ? 69 : 0; }
// The shown tests are derived from the gates, so the list of children and the direct access to a
// child follow one rule. Change the gate and both move together.
bool stages_shown() { return stages_gate() == 0; }
bool groups_shown() { return groups_gate() == 0; }
bool own_cut_shown() { return own_cut_gate() == 0; }
bool water_shown() { return cond_style() == 3; }

// Kind 3 has a target setpoint whatever the configuration test says; the other kinds depend on
// that test.
uint8_t target_fill() { return Xcfg_cond_target_shown() || cond_style() == 3 ? XF_SETPOINT : XF_ABSENT; }
// The limits appear when staged() is true, which is exactly when staging_gate refuses the stage,
// group and own-cut children. A target therefore has either the limits or those children, not
// both.
uint8_t limits_fill() { return staged() && cond_style() != 3 ? XF_SETPOINT : XF_ABSENT; }
// Passes the given fill on for request type 0 and drops the leaf for any other type. With type 2,
// detail0, always0 and setpoint0 all answer XF_ABSENT.
uint8_t type0(uint8_t fill) { return type() == 0 ? fill : XF_ABSENT; }
uint8_t detail0() { return type0(XF_DETAIL); }
uint8_t always0() { return type0(XF_ALWAYS); }
uint8_t setpoint0() { return type0(XF_SETPOINT); }
// The units are the exception to the type 0 rule: a detail or typed request gets them whatever its
// type. Otherwise type 0 gets XF_EMPTY, not XF_ABSENT, and any other type gets nothing.
uint8_t units_fill() {
  if (Xr_detail() || Xr_typed()) return XF_ALWAYS;
  return type() == 0 ? XF_EMPTY : XF_ABSENT;
}

// Each use makes an array of one writable float leaf with the tag "setpoint"; only the catalogue
// item differs. The array form is what Xt_leafgroup is given below.
#define CUT_LEAF(name, item) constexpr Xt_leaf name[] = {{"setpoint", "set", item, XT_FLOAT, XF_SETPOINT, 1, XR_RW}}
CUT_LEAF(stage_in, XI_RACK_TARGET_STAGE_CUTIN_SETPOINT);
CUT_LEAF(stage_out, XI_RACK_TARGET_STAGE_CUTOUT_SETPOINT);
CUT_LEAF(low_in, XI_RACK_TARGET_LOW_CUTIN_SETPOINT);
CUT_LEAF(low_out, XI_RACK_TARGET_LOW_CUTOUT_SETPOINT);
CUT_LEAF(high_in, XI_RACK_TARGET_HIGH_CUTIN_SETPOINT);
CUT_LEAF(high_out, XI_RACK_TARGET_HIGH_CUTOUT_SETPOINT);
CUT_LEAF(own_in, XI_RACK_TARGET_CUTIN_SETPOINT);
CUT_LEAF(own_out, XI_RACK_TARGET_CUTOUT_SETPOINT);
CUT_LEAF(deadband, XI_RACK_TARGET_OVERRIDE_DEADBAND_SETPOINT);
CUT_LEAF(h2o, XI_COND_TARGET_OVERRIDE_H2O_SETPOINT);
#undef CUT_LEAF

// Stage, low and high pairs share the codes CI and CO and one gate. They stay apart through their
// parent node and their item, so each needs a node of its own.
constexpr Xt_node stage_cutin = Xt_leafgroup("cutin", "CI", stage_in, setpoint_gate);
constexpr Xt_node stage_cutout = Xt_leafgroup("cutout", "CO", stage_out, setpoint_gate);
constexpr Xt_node low_cutin = Xt_leafgroup("cutin", "CI", low_in, setpoint_gate);
constexpr Xt_node low_cutout = Xt_leafgroup("cutout", "CO", low_out, setpoint_gate);
constexpr Xt_node high_cutin = Xt_leafgroup("cutin", "CI", high_in, setpoint_gate);
constexpr Xt_node high_cutout = Xt_leafgroup("cutout", "CO", high_out, setpoint_gate);
// The target's own pair sits directly under the target with no group around it, so its gate has to
// ask for the staging value itself.
constexpr Xt_node own_cutin = Xt_leafgroup("cutin", "CI", own_in, own_cut_gate);
constexpr Xt_node own_cutout = Xt_leafgroup("cutout", "CO", own_out, own_cut_gate);
constexpr Xt_node override_deadband = Xt_leafgroup("override_deadband", "ODB", deadband, water_gate);
constexpr Xt_node override_h2o = Xt_leafgroup("override_h2o", "OHO", h2o, water_gate);

constexpr Xt_leaf stage_leaves[] = {
    XT_STATUS_ROWS(XI_COND_TARGET_STAGE_STATUS, XR_LIST),
};
constexpr Xt_child stage_children[] = {
    {"CI", &stage_cutin, nullptr, XD_FULL_OR_SYSTEM},
    {"CO", &stage_cutout, nullptr, XD_FULL_OR_SYSTEM},
};
// Three leaves are counted although stage_leaves shows a single macro line; relay and input use
// the same macro with the same count. A change in the rows of XT_STATUS_ROWS has to be followed in
// all three nodes.
constexpr Xt_node stage{.element = "stage", .code = "STG", .index = &Xml_context_rec::stage_index,
                        .leaves = stage_leaves, .nleaves = 3, .children = stage_children, .nchildren = 2,
                        .gate = stage_gate};
// The stage list's element has the name of its code.
constexpr Xt_node stages = [] {
  // The node is built in a lambda that is called at once, so it can be adjusted after Xt_list and
  // still be a constant. The flags are assigned, not added, so they replace any that Xt_list had
  // set.
  Xt_node n = Xt_list("STGS", "STGS", XI_RACK_TARGET_STAGES_TOTAL, &stage);
  n.gate = stages_gate;
  n.flags = XN_FULL_EVERY_SCOPE;
  return n;
}();
constexpr Xt_child low_children[] = {{"CI", &low_cutin, nullptr, XD_FULL_OR_SYSTEM},
                                     {"CO", &low_cutout, nullptr, XD_FULL_OR_SYSTEM}};
constexpr Xt_child high_children[] = {{"CI", &high_cutin, nullptr, XD_FULL_OR_SYSTEM},
                                      {"CO", &high_cutout, nullptr, XD_FULL_OR_SYSTEM}};
// The two groups have no leaves of their own, only the cut-in and cut-out pair, and they are
// present or refused together through groups_gate.
constexpr Xt_node low{.element = "low", .code = "LW", .children = low_children, .nchildren = 2, .gate = groups_gate};
constexpr Xt_node high{.element = "high", .code = "HI", .children = high_children, .nchildren = 2, .gate = groups_gate};

// The four setpoints can be written and have fill functions; the units are read only and have a
// fixed fill.
constexpr Xt_leaf target_leaves[] = {
    {"setpoint", "set", XI_COND_TARGET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, target_fill},
    {"min_setpoint", "min_s", XI_COND_TARGET_MIN_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, limits_fill},
    {"max_setpoint", "max_s", XI_COND_TARGET_MAX_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, limits_fill},
    {"delta_setpoint", "del_s", XI_COND_TARGET_DELTA_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, limits_fill},
    {"eng_units", "e_u", XI_COND_TARGET_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_COND_TARGET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
// At most one family passes its shown test: the stage list for staging 1, low and high for 2, the
// own pair for 0, the override pair for kind 3. When staged() is true and the kind is not 3, none
// passes and the target has only its leaves.
constexpr Xt_child target_children[] = {
    {"STGS", &stages, nullptr, XD_FULL, stages_shown},
    {"LW", &low, nullptr, XD_FULL, groups_shown},
    {"HI", &high, nullptr, XD_FULL, groups_shown},
    {"CI", &own_cutin, nullptr, XD_FULL, own_cut_shown},
    {"CO", &own_cutout, nullptr, XD_FULL, own_cut_shown},
    {"ODB", &override_deadband, nullptr, XD_FULL, water_shown},
    {"OHO", &override_h2o, nullptr, XD_FULL, water_shown},
};
// Leaf and child counts are typed by hand here. A row added to target_leaves or target_children
// without raising its count would not be covered by the node.
constexpr Xt_node target{.element = "target", .code = "TRG", .leaves = target_leaves, .nleaves = 6,
                         .children = target_children, .nchildren = 7, .gate = pack_gate, .gate_lands = XG_OWN};

// The condenser's name is read only, unlike the names of its relays and inputs further down.
constexpr Xt_leaf name_leaves[] = {{"name_display", "n_d", XI_COND_NAME_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 0, XR_RO}};
constexpr Xt_node name{.element = "name", .code = "NM", .shape = XN_LEAFGROUP, .leaves = name_leaves,
                       .nleaves = 1, .gate = pack_gate};
// The null in the setpoint row stands in the place of the fill function. It is needed because the
// fields are positional and a further field follows it.
constexpr Xt_leaf offset_leaves[] = {
    {"setpoint", "set", XI_COND_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_COND_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_COND_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_node offset = Xt_leafgroup("offset", "OFS", offset_leaves);


// ---- Drop leg, bypass, inverter and reaction -----------------------------------------------------------
int dropleg_gate() { return cond_style() != 3 && Xcfg_cond_dropleg_shown() ? 0 : 69; }
int not_water_gate() { return cond_style() != 3 ? 0 : 69; }
// The item is the same one that bypass_clear offers for writing, so the high-pressure bypass comes
// and goes with that status. Starting from 0 matters: a read that leaves the variable alone then
// ends in 69.
int bypass_gate() {
  int32_t method = 0;
  Xval_geti(XI_COND_BYPASS_CLEAR_MANUAL_STATUS, &method);  // a failed read counts as no method
  return cond_style() != 3 && method != 0 ? 0 : 69;
}
// Either an inverter or a tower fan is enough, and the kind is not asked here; the fill functions
// below narrow the leaves down.
int inverter_gate() { return Xcfg_cond_inverter() || Xcfg_cond_tower_fan() ? 0 : 69; }
// The zone needs method 2 and a kind other than 3, while method_gate, used for the reaction time
// and its two parts, asks for the method alone.
int zone_gate() { return cond_style() != 3 && Xcfg_cond_method_2() ? 0 : 69; }
int method_gate() { return Xcfg_cond_method_2() ? 0 : 69; }
bool dropleg_shown() { return dropleg_gate() == 0; }
bool not_water() { return cond_style() != 3; }
bool bypass_shown() { return bypass_gate() == 0; }
bool inverter_shown() { return inverter_gate() == 0; }
bool method_2() { return Xcfg_cond_method_2(); }
// The inverter shows its speed and percentage while it runs (a tower fan its percentage only),
// its status otherwise.
bool running() { return (Xcfg_cond_inverter() && Xcfg_cond_inverter_pct()) || Xcfg_cond_tower_fan(); }
// Speed is dropped for kind 3, but percent has no such test. A tower fan on a kind 3 condenser
// therefore gives the percentage without the speed.
uint8_t speed(uint8_t f) { return running() && cond_style() != 3 ? f : XF_ABSENT; }
uint8_t percent(uint8_t f) { return running() ? f : XF_ABSENT; }
// For an inverter without a tower fan, Xcfg_cond_inverter_pct decides between the two views: true
// gives speed and percentage, false gives the status. Kind 3 has no status in either case.
uint8_t status(uint8_t f) { return Xcfg_cond_inverter() && !Xcfg_cond_inverter_pct() && cond_style() != 3 ? f : XF_ABSENT; }
// A fill function takes no arguments, so each pairing of a rule with a fill level needs a small
// function of its own. The level passed here matches the fixed one in the leaf's row.
uint8_t speed_detail() { return speed(XF_DETAIL); }
uint8_t speed_only() { return speed(XF_DETAIL_ONLY); }
uint8_t percent_detail() { return percent(XF_DETAIL); }
uint8_t percent_only() { return percent(XF_DETAIL_ONLY); }
uint8_t status_detail() { return status(XF_DETAIL); }
uint8_t status_always() { return status(XF_ALWAYS); }

constexpr Xt_leaf dl_offset_leaves[] = {
    XT_SETPOINT_ROWS(XI_COND_DROPLEG_TEMPERATURE_OFFSET_SETPOINT, XT_FLOAT, XF_DETAIL_ONLY, XR_LIST),
};
// The gate of the drop leg is repeated on its offset, so the offset is refused by the same
// condition when its own gate is asked. The four leaves are the rows of XT_SETPOINT_ROWS.
constexpr Xt_node dl_offset{.element = "offset", .code = "OFS", .shape = XN_LEAFGROUP, .leaves = dl_offset_leaves,
                            .nleaves = 4, .gate = dropleg_gate};
constexpr Xt_leaf dropleg_leaves[] = {
    XT_VALUE_ROWS(XI_COND_DROPLEG_TEMPERATURE_VALUE),
    {"eng_units_list_id", "e_u_l_id", XI_COND_DROPLEG_TEMPERATURE_ENG_UNITS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0,
     XR_LIST},
    {"manual_status", "man_s", XI_COND_DROPLEG_TEMPERATURE_MANUAL_STATUS, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"manual_status_display", "man_s_d", XI_COND_DROPLEG_TEMPERATURE_MANUAL_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0,
     XR_RO},
    {"manual_status_list_id", "man_s_l_id", XI_COND_DROPLEG_TEMPERATURE_MANUAL_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0,
     XR_LIST},
};
constexpr Xt_child dropleg_children[] = {{"OFS", &dl_offset, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM}};
// Seven leaves are four written rows and three from XT_VALUE_ROWS; the count has to follow the
// macro as well as the table.
constexpr Xt_node dropleg{.element = "dropleg_temperature", .code = "DL_TEMP", .leaves = dropleg_leaves, .nleaves = 7,
                          .children = dropleg_children, .nchildren = 1, .gate = dropleg_gate};
constexpr Xt_leaf bypass_leaves[] = {
    {"manual_status", "man_s", XI_COND_BYPASS_CLEAR_MANUAL_STATUS, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"manual_status_display", "man_s_d", XI_COND_BYPASS_CLEAR_MANUAL_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"manual_status_list_id", "man_s_l_id", XI_COND_BYPASS_CLEAR_MANUAL_STATUS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0,
     XR_LIST},
};
// Gated by the kind only, not by bypass_gate. The status stays reachable while it is 0, and it has
// to be, since a value other than 0 is what makes the high-pressure bypass appear.
constexpr Xt_node bypass_clear{.element = "bypass_clear", .code = "BY_CLR", .shape = XN_LEAFGROUP,
                               .leaves = bypass_leaves, .nleaves = 3, .gate = not_water_gate};
constexpr Xt_leaf high_pres_leaves[] = {
    XT_SETPOINT_ROWS(XI_COND_HIGH_PRES_BYPASS_SETPOINT, XT_FLOAT, XF_DETAIL_ONLY, XR_LIST),
};
constexpr Xt_leaf zone_leaves[] = {XT_SETPOINT_ROWS(XI_COND_REACTION_ZONE_SETPOINT, XT_FLOAT, XF_DETAIL_ONLY, XR_LIST)};
// The reaction times are whole numbers, while the zone setpoint above is a float.
constexpr Xt_leaf plus_leaves[] = {
    XT_SETPOINT_ROWS(XI_COND_REACTION_TIME_PLUS_ZONE_SETPOINT, XT_INT, XF_DETAIL_ONLY, XR_LIST),
};
constexpr Xt_leaf minus_leaves[] = {
    XT_SETPOINT_ROWS(XI_COND_REACTION_TIME_MINUS_ZONE_SETPOINT, XT_INT, XF_DETAIL_ONLY, XR_LIST),
};
constexpr Xt_node high_pres{.element = "high_pres_bypass", .code = "HI_PR_BY", .shape = XN_LEAFGROUP,
                            .leaves = high_pres_leaves, .nleaves = 4, .gate = bypass_gate};
constexpr Xt_node reaction_zone{.element = "reaction_zone", .code = "RC_ZN", .shape = XN_LEAFGROUP,
                                .leaves = zone_leaves, .nleaves = 4, .gate = zone_gate};
constexpr Xt_node plus_zone{.element = "plus_zone", .code = "P_ZN", .shape = XN_LEAFGROUP, .leaves = plus_leaves,
                            .nleaves = 4, .gate = method_gate};
constexpr Xt_node minus_zone{.element = "minus_zone", .code = "M_ZN", .shape = XN_LEAFGROUP, .leaves = minus_leaves,
                             .nleaves = 4, .gate = method_gate};
// Both parts carry method_gate, as their parent does, so the branch exists as a whole or not at
// all.
constexpr Xt_child reaction_children[] = {{"P_ZN", &plus_zone, nullptr, XD_FULL_OR_SYSTEM},
                                          {"M_ZN", &minus_zone, nullptr, XD_FULL_OR_SYSTEM}};
constexpr Xt_node reaction_time{.element = "reaction_time", .code = "RC_TM", .children = reaction_children,
                                .nchildren = 2, .gate = method_gate};
// The units code and its text have tags of their own (..._e_u and ..._e_u_d).
constexpr Xt_leaf inverter_leaves[] = {
    {"value_speed", "val_spd", XI_COND_INVERTER_VALUE_SPEED, XT_INT, XF_DETAIL, 0, XR_RO, speed_detail},
    {"value_speed_eng_units", "val_spd_e_u", XI_COND_INVERTER_VALUE_SPEED_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO,
     speed_detail},
    {"value_speed_eng_units_display", "val_spd_e_u_d", XI_COND_INVERTER_VALUE_SPEED_ENG_UNITS_DISPLAY, XT_TEXT,
     XF_DETAIL, 0, XR_RO, speed_detail},
    {"value_speed_eng_units_list_id", "val_spd_e_u_l_id", XI_COND_INVERTER_VALUE_SPEED_ENG_UNITS_LIST_ID, XT_TEXT,
     XF_DETAIL_ONLY, 0, XR_LIST, speed_only},
    {"value_percent", "val_per", XI_COND_INVERTER_VALUE_PERCENT, XT_FLOAT, XF_DETAIL, 0, XR_RO, percent_detail},
    {"value_percent_eng_units", "val_per_e_u", XI_COND_INVERTER_VALUE_PERCENT_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO,
     percent_detail},
    {"value_percent_eng_units_display", "val_per_e_u_d", XI_COND_INVERTER_VALUE_PERCENT_ENG_UNITS_DISPLAY, XT_TEXT,
     XF_DETAIL, 0, XR_RO, percent_detail},
    {"value_percent_eng_units_list_id", "val_per_e_u_l_id", XI_COND_INVERTER_VALUE_PERCENT_ENG_UNITS_LIST_ID, XT_TEXT,
     XF_DETAIL_ONLY, 0, XR_LIST, percent_only},
    {"status", "status", XI_COND_INVERTER_STATUS, XT_INT, XF_DETAIL, 0, XR_RO, status_detail},
    {"status_display", "s_d", XI_COND_INVERTER_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, status_detail},
    {"status_list_id", "s_l_id", XI_COND_INVERTER_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST, status_always},
};
// The leaf count is computed from the table, so rows can be added to it without touching this
// node.
constexpr Xt_node cond_inverter{.element = "inverter", .code = "INV", .shape = XN_LEAFGROUP, .leaves = inverter_leaves,
                                .nleaves = sizeof inverter_leaves / sizeof inverter_leaves[0], .gate = inverter_gate};


// ---- Split, run times, cycles, relays and inputs ---------------------------------------------------------
int split_gate() { return Xcfg_cond_split() ? 0 : 69; }
// Serves twice: as the shown test of the pressure override and, through override_gate, as its
// gate. It reads the same item that the split shows as its status, so the two agree.
bool override_on() {
  int32_t on = 0;
  Xval_geti(XI_COND_SPLIT_STATUS, &on);  // a failed read counts as off
  return on != 0;
}
int override_gate() { return override_on() ? 0 : 69; }
int fans_gate() { return cond_style() != 3 ? 0 : 69; }
bool split_shown() { return Xcfg_cond_split(); }

constexpr Xt_leaf ov_cutin_leaves[] = {
    XT_SETPOINT_ROWS(XI_COND_SPLIT_PRESSURE_OVERRIDE_CUTIN_SETPOINT, XT_FLOAT, XF_DETAIL_ONLY, XR_LIST),
};
constexpr Xt_leaf ov_cutout_leaves[] = {
    XT_SETPOINT_ROWS(XI_COND_SPLIT_PRESSURE_OVERRIDE_CUTOUT_SETPOINT, XT_FLOAT, XF_DETAIL_ONLY, XR_LIST),
};
// Neither cut node has a gate of its own; the condition for them is held by pressure_override
// above them.
constexpr Xt_node ov_cutin{.element = "cutin", .code = "CI", .shape = XN_LEAFGROUP, .leaves = ov_cutin_leaves, .nleaves = 4};
constexpr Xt_node ov_cutout{.element = "cutout", .code = "CO", .shape = XN_LEAFGROUP, .leaves = ov_cutout_leaves, .nleaves = 4};
constexpr Xt_child override_children[] = {{"CI", &ov_cutin, nullptr, XD_FULL_OR_SYSTEM},
                                          {"CO", &ov_cutout, nullptr, XD_FULL_OR_SYSTEM}};
constexpr Xt_node pressure_override{.element = "pressure_override", .code = "PR_OV", .children = override_children,
                                    .nchildren = 2, .gate = override_gate};
// The status is read only here, although it decides whether the pressure override exists.
constexpr Xt_leaf split_leaves[] = {
    {"status", "status", XI_COND_SPLIT_STATUS, XT_INT, XF_SETPOINT, 0, XR_RO},
    {"status_display", "s_d", XI_COND_SPLIT_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"status_list_id", "s_l_id", XI_COND_SPLIT_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST},
};
constexpr Xt_child split_children[] = {{"PR_OV", &pressure_override, nullptr, XD_FULL_OR_SYSTEM, override_on}};
// Two conditions are layered: the split has to be configured for this node, and its status has to
// be on for the child. A split that is off still shows its status leaves.
constexpr Xt_node split{.element = "split", .code = "SPL", .leaves = split_leaves, .nleaves = 3,
                        .children = split_children, .nchildren = 1, .gate = split_gate};

constexpr Xt_leaf run_time_leaves[] = {
    {"today", "tdy", XI_COND_RUN_TIME_TODAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"yesterday", "yest", XI_COND_RUN_TIME_YESTERDAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"total_hours", "tl_hrs", XI_COND_RUN_TIME_TOTAL_HOURS, XT_INT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf cycle_leaves[] = {
    {"today", "tdy", XI_COND_COND_CYCLE_TODAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"yesterday", "yest", XI_COND_COND_CYCLE_YESTERDAY, XT_INT, XF_DETAIL, 0, XR_RO},
    {"last_on", "l_on", XI_COND_COND_CYCLE_LAST_ON, XT_INT, XF_DETAIL, 0, XR_RO},
    {"last_off", "l_off", XI_COND_COND_CYCLE_LAST_OFF, XT_INT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf relay_leaves[] = {
    XT_STATUS_ROWS(XI_COND_RELAY_STATUS, XR_LIST),
};
constexpr Xt_leaf relay_name_leaves[] = {
    {"name_display", "n_d", XI_COND_RELAY_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, XR_RW},
};
constexpr Xt_leaf input_leaves[] = {
    XT_STATUS_ROWS(XI_COND_INPUT_STATUS, XR_LIST),
};
constexpr Xt_leaf input_name_leaves[] = {
    {"name_display", "n_d", XI_COND_INPUT_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, XR_RW},
};

// Run times and cycles each keep their position in an index of their own in the context.
constexpr Xt_node run_time{.element = "run_time", .code = "RT", .shape = XN_LEAFGROUP,
                           .index = &Xml_context_rec::run_time_index, .leaves = run_time_leaves, .nleaves = 3};
constexpr Xt_node cycle{.element = "cond_cycle", .code = "COND_CY", .shape = XN_LEAFGROUP,
                        .index = &Xml_context_rec::cycle_index, .leaves = cycle_leaves, .nleaves = 4};
constexpr Xt_node relay_name = Xt_leafgroup("name", "NM", relay_name_leaves);
constexpr Xt_child relay_children[] = {{"NM", &relay_name, nullptr, XD_FULL_OR_SYSTEM}};
// Relays and inputs share point_index. It means a relay or an input depending on the list being
// handled, so its value must not be carried from one list to the other.
constexpr Xt_node relay{.element = "relay", .code = "RO", .index = &Xml_context_rec::point_index,
                        .leaves = relay_leaves, .nleaves = 3, .children = relay_children, .nchildren = 1};
constexpr Xt_node input_name = Xt_leafgroup("name", "NM", input_name_leaves);
constexpr Xt_child input_children[] = {{"NM", &input_name, nullptr, XD_FULL_OR_SYSTEM}};
constexpr Xt_node input{.element = "input", .code = "OI", .index = &Xml_context_rec::point_index,
                        .leaves = input_leaves, .nleaves = 3, .children = input_children, .nchildren = 1};
// Adds the one thing the four fan lists have in common, a gate that refuses kind 3 with 69. It
// works on a copy and returns it by value, so each list below is a constant of its own.
constexpr Xt_node fan_list(const char* element, const char* code, int count_item, const Xt_node* member) {
  Xt_node n = Xt_list(element, code, count_item, member);
  n.gate = fans_gate;
  return n;
}
// The four members have no gate, so the test of the kind is made on the lists, and again by
// not_water in the table of children.
constexpr Xt_node run_times = fan_list("run_times", "RTS", XI_RACK_RUN_TIMES_TOTAL, &run_time);
constexpr Xt_node cycles = fan_list("cond_cycles", "COND_CYS", XI_RACK_COND_CYCLES_TOTAL, &cycle);
constexpr Xt_node relays = fan_list("relays", "ROS", XI_RELAYS_TOTAL, &relay);
constexpr Xt_node inputs = fan_list("inputs", "OIS", XI_RACK_INPUTS_TOTAL, &input);

// The condenser's own values exist in read_system for a typed request only (its units).
bool values_shown() { return !Xr_system() || Xr_typed(); }
// Takes the rule as a function and calls it only when the values are shown, so in an untyped
// system read the request type is not looked at and the leaf is absent.
uint8_t cond_value_fill(uint8_t (*f)()) { return values_shown() ? f() : XF_ABSENT; }
uint8_t v_detail0() { return cond_value_fill(detail0); }
uint8_t v_always0() { return cond_value_fill(always0); }
uint8_t v_setpoint0() { return cond_value_fill(setpoint0); }
// In a typed system read with request type 2, this gives XF_ALWAYS while v_detail0, v_always0 and
// v_setpoint0 give XF_ABSENT, which leaves the units code alone.
uint8_t v_units() { return cond_value_fill(units_fill); }
constexpr Xt_leaf condenser_leaves[] = {
    {"type", "type", XI_COND_TYPE, XT_INT, XF_DETAIL, 0, XR_RO, v_detail0},
    {"type_display", "type_d", XI_COND_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, v_detail0},
    {"type_list_id", "type_l_id", XI_COND_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST, v_always0},
    {"value", "val", XI_COND_VALUE, XT_FLOAT, XF_DETAIL, 0, XR_RO, v_detail0},
    {"manual_status", "man_s", XI_COND_MANUAL_STATUS, XT_INT, XF_SETPOINT, 1, XR_RW, v_setpoint0},
    {"eng_units", "e_u", XI_COND_ENG_UNITS, XT_INT, XF_ALWAYS, 0, XR_RO, v_units},
    {"eng_units_display", "e_u_d", XI_COND_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, v_detail0},
    {"status_display", "s_d", XI_COND_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, v_detail0},
};
// Every child except the name is marked XC_NOT_SYSTEM. The fifth field is the shown test; a null
// there leaves the child without a condition in this table, as for the target, whose node still
// has its own gate.
constexpr Xt_child condenser_children[] = {
    {"NM", &name, nullptr, XD_FULL_OR_SYSTEM},
    {"OFS", &offset, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"TRG", &target, nullptr, XD_FULL_OR_SYSTEM, nullptr, XC_NOT_SYSTEM},
    {"DL_TEMP", &dropleg, nullptr, XD_FULL_OR_SYSTEM, dropleg_shown, XC_NOT_SYSTEM},
    {"BY_CLR", &bypass_clear, nullptr, XD_FULL_OR_SYSTEM, not_water, XC_NOT_SYSTEM},
    {"HI_PR_BY", &high_pres, nullptr, XD_FULL_OR_SYSTEM, bypass_shown, XC_NOT_SYSTEM},
    {"INV", &cond_inverter, nullptr, XD_FULL_OR_SYSTEM, inverter_shown, XC_NOT_SYSTEM},
    {"RC_ZN", &reaction_zone, nullptr, XD_FULL_OR_SYSTEM, method_2, XC_NOT_SYSTEM},
    {"RC_TM", &reaction_time, nullptr, XD_FULL_OR_SYSTEM, method_2, XC_NOT_SYSTEM},
    {"SPL", &split, nullptr, XD_FULL_OR_SYSTEM, split_shown, XC_NOT_SYSTEM},
    {"RTS", &run_times, nullptr, XD_FULL_OR_SYSTEM, not_water, XC_NOT_SYSTEM},
    {"COND_CYS", &cycles, nullptr, XD_FULL_OR_SYSTEM, not_water, XC_NOT_SYSTEM},
    {"ROS", &relays, nullptr, XD_FULL_OR_SYSTEM, not_water, XC_NOT_SYSTEM},
    {"OIS", &inputs, nullptr, XD_FULL_OR_SYSTEM, not_water, XC_NOT_SYSTEM},
};
// The root has no gate. What would refuse the whole condenser is settled in Xnode_condenser before
// this node is run.
constexpr Xt_node condenser{.element = "condenser", .code = "COND", .leaves = condenser_leaves, .nleaves = 8,
                            .children = condenser_children,
                            .nchildren = sizeof condenser_children / sizeof condenser_children[0]};
}  // namespace

// A rack that is not of its own control has no condenser: an element of its own carries 69.
bool Xnode_condenser(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  // Tested before anything is read, so for such a rack the stored condenser kind stays as it was.
  if (Xml_context.rack_kind != 0) return Xt_error_element(host, "condenser", 69);
  int32_t kind = 0;
  int r = Xval_geti(XI_COND_TYPE, &kind);
  // A failed read of the type is reported with its own number and ends the call before the kind is
  // stored; without a kind the gates could not decide anything.
  if (r != 0) return Xt_error(host, r);
  // Has to come before both calls of Xt_run below, because the gates and fill functions take the
  // kind from the context. A kind of 0 is stored too.
  Xml_context.condenser_kind = kind;
  if (kind == 0) {
    // No condenser: a walk or a read answers 69, a build adds nothing; a write goes through.
    if (Xml_request_mode == XT_BUILD) return true;
    // Only a shallow write goes on to the tree: at depth 1 it runs, at depth 2 it falls through to
    // the 69 below.
    if (Xml_request_mode == XT_WRITE && depth < 2) return Xt_run(&condenser, host, path, slots, depth);
    // A shallow locate succeeds without entering the tree, so the condenser itself can be found
    // although it has no contents; from depth 2 on it ends in 69.
    if (Xml_request_mode == XT_LOCATE && depth < 2) return true;
    return Xt_error(host, 69);
  }
  return Xt_run(&condenser, host, path, slots, depth);
}
