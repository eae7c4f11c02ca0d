// The night setback of a suction group (NSB): its switch, the scheduled setback (offset and
// schedule) and the setback by digital input (DIGI with its offset).
#include "xml/tree/XTREE-REFR.h"

namespace {
// The node reads its switch (item 346) into setback_kind first; a switch that cannot be read
// answers one error and nothing more.
int setback_gate() {
  // A rack of kind 2 is refused with 69 before the switch is read, so setback_kind keeps its
  // earlier value on this path.
  if (Xml_context.rack_kind == 2) return 69;
  int32_t use = 0;
  int r = Xval_geti(XI_SG_NIGHT_SETBACK_USE, &use);
  // A failed read stores 0, so the gates and predicates below see the setback as off and not the
  // value of another group. Whatever code the read gave, the answer is 10.
  Xml_context.setback_kind = r == 0 ? use : 0;
  return r == 0 ? 0 : 10;
}
// Works only after setback_gate has run for the same group, since it tests the setback_kind stored
// there and reads nothing itself.
int scheduled_gate() { return Xml_context.setback_kind != 0 ? 0 : 10; }
// Same test as scheduled_gate but with its own code: with the switch at 0 the offset answers 10
// and the schedule 42.
int nsb_schedule_gate() { return Xml_context.setback_kind != 0 ? 0 : 42; }
// The digital input node keeps its switch (item 356) in element_kind.
int nsb_digital_gate() {
  if (Xml_context.setback_kind == 0) return 10;
  // The digital switch has a context field of its own, so setback_kind still holds the parent's
  // switch. It is cleared before the read and set to 0 on failure, which keeps digital_offset_gate
  // and digital_on from acting on a value left by another node.
  Xml_context.element_kind = 0;
  int32_t use = 0;
  int r = Xval_geti(XI_SG_NIGHT_SETBACK_DIGITAL_INPUT_USE, &use);
  Xml_context.element_kind = r == 0 ? use : 0;
  return r == 0 ? 0 : 10;
}
int digital_offset_gate() { return Xml_context.element_kind != 0 ? 0 : 10; }
// The child tables use these two predicates to choose what is listed, while the gates give the
// error code of a node that is refused. Both test the same fields and must change together.
bool setback_on() { return Xml_context.setback_kind != 0; }
bool digital_on() { return Xml_context.element_kind != 0; }

constexpr Xt_leaf offset_leaves[] = {
    {"setpoint", "set", XI_SG_NSB_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_SG_NSB_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_SG_NSB_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
constexpr Xt_leaf schedule_leaves[] = {
    {"from", "from_t", XI_SG_NSB_SCHEDULE_FROM, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"to", "to_t", XI_SG_NSB_SCHEDULE_TO, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"days", "sb_d", XI_SG_NSB_SCHEDULE_DAYS, XT_TEXT, XF_DETAIL, 1, XR_RW},
    {"holidays", "sb_h", XI_SG_NSB_SCHEDULE_HOLIDAYS, XT_TEXT, XF_DETAIL, 1, XR_RW},
};
constexpr Xt_leaf digital_offset_leaves[] = {
    {"setpoint", "set", XI_SG_NSB_DIGI_IN_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, XR_RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_SG_NSB_DIGI_IN_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_SG_NSB_DIGI_IN_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
};
// The switch's display text is shown with rw 0: it is not written through this code.
constexpr Xt_leaf digital_leaves[] = {
    {"use", "u", XI_SG_NIGHT_SETBACK_DIGITAL_INPUT_USE, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"name_display", "u_dis", XI_SG_NSB_DIGI_IN_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"list_id", "u_l_id", XI_COMP_DISCHARGE_SAFETY_USE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO},   // the no/yes list
};
// The list_id row takes its text from a compressor item, because the switch uses the same no/yes
// list as the discharge safety.
constexpr Xt_leaf setback_leaves[] = {
    {"use", "u", XI_SG_NIGHT_SETBACK_USE, XT_INT, XF_SETPOINT, 1, XR_RW},
    {"name_display", "u_dis", XI_SG_NSB_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"list_id", "u_l_id", XI_COMP_DISCHARGE_SAFETY_USE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO},
};

constexpr Xt_node scheduled_offset{.element = "offset", .code = "OFS", .shape = XN_LEAFGROUP,
                                   .leaves = offset_leaves, .nleaves = 3, .gate = scheduled_gate};
// With XG_OWN the 42 is carried by a schedule element of its own. The two offset nodes leave
// gate_lands at its default.
constexpr Xt_node schedule{.element = "schedule", .code = "SCH", .shape = XN_LEAFGROUP, .leaves = schedule_leaves,
                           .nleaves = 4, .gate = nsb_schedule_gate, .gate_lands = XG_OWN};
constexpr Xt_node digital_offset{.element = "offset", .code = "OFS", .shape = XN_LEAFGROUP,
                                 .leaves = digital_offset_leaves, .nleaves = 3, .gate = digital_offset_gate};
constexpr Xt_child digital_children[] = {{"OFS", &digital_offset, nullptr, XD_OWN, digital_on}};
constexpr Xt_node digital{.element = "digi_in", .code = "DIGI", .leaves = digital_leaves, .nleaves = 3,
                          .children = digital_children, .nchildren = 1, .gate = nsb_digital_gate};
// With the switch at 0 none of the three children is listed and only the node's own leaves remain;
// with 1 all three are, and DIGI then reads its own switch to decide about its offset.
constexpr Xt_child setback_children[] = {
    {"OFS", &scheduled_offset, nullptr, XD_FULL_OR_SYSTEM, setback_on},
    {"SCH", &schedule, nullptr, XD_FULL_OR_SYSTEM, setback_on},
    {"DIGI", &digital, nullptr, XD_FULL_OR_SYSTEM, setback_on},
};
constexpr Xt_node setback{.element = "nightsetback", .code = "NSB", .leaves = setback_leaves, .nleaves = 3,
                          .children = setback_children, .nchildren = 3, .gate = setback_gate};
}  // namespace

bool Xnode_nightsetback(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&setback, h, p, s, d); }
