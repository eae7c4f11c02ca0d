// The lighting branch of the system tree (SYS.LTS): the zones with their name and fixture, status,
// indoor photocell, control relays with their offset, delays, minimum times and overrides, and the
// timed shutdown. The dimmer, schedules and load shed of a zone are in XTREE-LITE-DIMMER.cpp.
#include <cstring>
#include <initializer_list>

#include "xml/XVAL.h"
#include "xml/tree/XTREE-SITE-KIT.h"

namespace {
// Describes the lighting tree as constant tables of leaves and child groups, which Xt_run follows
// from Xnode_lights down to the requested path. The zone and relay in hand are not passed as
// arguments: they sit in the shared Xml_context, so its indices must be set before a gate, fill
// function or presence test runs. The zone gate comes first and also records the fixture type
// there. The control relays are put together by a function instead of by their table, because
// their contents depend on the relay count and on the zone's configuration.
constexpr uint8_t RW = XA_READ | XA_WRITE, R = XA_READ, R_OWN = XA_READ | XA_ERR_ON_ELEMENT;

// Gates, fill functions and presence tests take no zone argument, so they get it here. The answer
// is right only once the walk has stored the zone of LT[n] in zone_index.
int xtree_zone() { return Xml_context.zone_index; }

// ---- Name ----------------------------------------------------------------------------------------------
uint8_t user_name_fill() { return !Xs_in_system() && Xcfg_zone_name_edited(xtree_zone()) ? XF_DETAIL : XF_ABSENT; }
// The fixture name and the user_def text can be written; the display texts and the list id are
// read-only. The fill function of user_def leaves it out of system listings and out of zones whose
// name was not edited.
constexpr Xt_leaf name_leaves[] = {
    {"name_display", "n_d", XI_LIGHT_NAME_NAME_DISPLAY, XT_TEXT, XF_SYSTEM, 0, R},
    {"fixture_name", "f_n", XI_LIGHT_NAME_FIXTURE_NAME, XT_INT, XF_SETPOINT, 1, RW, Xs_ns_setpoint},
    {"fixture_name_display", "f_n_d", XI_LIGHT_NAME_FIXTURE_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"fixture_name_list_id", "f_n_l_id", XI_LIGHT_NAME_FIXTURE_NAME_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R, Xs_ns_always},
    {"user_def", "u_d", XI_LIGHT_NAME_USER_DEF, XT_TEXT, XF_DETAIL, 1, RW, user_name_fill},
};
constexpr Xt_node light_name = Xt_leafgroup("name", "NM", name_leaves);

// ---- Indoor photocell -----------------------------------------------------------------------------------
int inside_photo_gate() { return Xcfg_zone_inside_photo(xtree_zone()) ? 0 : 69; }
constexpr Xt_leaf inside_photo_leaves[] = {{"value", "val", XI_LIGHT_INSIDE_PHOTO_VALUE, XT_FLOAT, XF_DETAIL, 0, R}};
// The gate returns 69 for a zone without an indoor photocell. The test named inside in
// light_children asks the same configuration question, so keep the two in agreement.
constexpr Xt_node inside_photo = [] {
  Xt_node n = Xt_leafgroup("inside_photo", "IP", inside_photo_leaves);
  n.gate = inside_photo_gate;
  return n;
}();

// ---- Control relays ---------------------------------------------------------------------------------------
constexpr Xt_leaf offset_leaves[] = {
    {"setpoint", "set", XI_LIGHT_CONTROL_RELAYS_OFFSET_SETPOINT, XT_FLOAT, XF_SETPOINT, 1, RW, nullptr, "offset"},
    {"eng_units", "e_u", XI_LIGHT_CONTROL_RELAYS_OFFSET_ENG_UNITS, XT_INT, XF_DETAIL, 0, R},
    {"eng_units_display", "e_u_d", XI_LIGHT_CONTROL_RELAYS_OFFSET_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R},
};
constexpr Xt_node relays_offset = Xt_leafgroup("offset", "OFS", offset_leaves);

constexpr Xt_leaf relay_leaves[] = {
    {"trip_level", "t_l", XI_LIGHT_CONTROL_RELAY_TRIP_LEVEL, XT_INT, XF_SETPOINT, 1, RW},
    XT_STATUS_ROWS(XI_LIGHT_CONTROL_RELAY_STATUS, R),
};
// The r of CR[r] is kept in relay_index, the same field that the loop in relays_build sets, so a
// relay reached by path and one reached in a full listing are selected alike.
constexpr Xt_node control_relay = [] {
  Xt_node n = Xt_leafgroup("control_relay", "CR", relay_leaves);
  n.index = &Xml_context_rec::relay_index;
  return n;
}();

XT_LEAF_GROUP(relays_pre_delay, "pre_delay", "PRED", nullptr,
              XT_TIME_ROWS(XI_LIGHT_CONTROL_RELAYS_PRE_DELAY_TIME, R_OWN));
XT_LEAF_GROUP(relays_post_delay, "post_delay", "POSD", nullptr,
              XT_TIME_ROWS(XI_LIGHT_CONTROL_RELAYS_POST_DELAY_TIME, R_OWN));
XT_LEAF_GROUP(relays_min_off, "min_off", "MNOF", nullptr, XT_TIME_ROWS(XI_LIGHT_CONTROL_RELAYS_MIN_OFF_TIME, R_OWN));
XT_LEAF_GROUP(relays_min_on, "min_on", "MNON", nullptr, XT_TIME_ROWS(XI_LIGHT_CONTROL_RELAYS_MIN_ON_TIME, R_OWN));
// Has the same element name and code as relays_pre_delay but reads the shutdown's own time. The
// two do not clash because one hangs below SHTD and the other below CRS.
XT_LEAF_GROUP(shutdown_pre_delay, "pre_delay", "PRED", nullptr, XT_TIME_ROWS(XI_LIGHT_SHUTDOWN_PRE_DELAY_TIME, R_OWN));

XT_LEAF_GROUP(override_switch, "override_switch", "OSW", nullptr,
              XT_USE_ROWS(XI_LIGHT_CONTROL_RELAYS_OVERRIDE_SWITCH_USE, R_OWN));
XT_LEAF_GROUP(burglar_override, "burglar_override", "BO", nullptr,
              XT_USE_ROWS(XI_LIGHT_CONTROL_RELAYS_BURGLAR_OVERRIDE_USE, R_OWN));
XT_LEAF_GROUP(fire_override, "fire_override", "FO", nullptr,
              XT_USE_ROWS(XI_LIGHT_CONTROL_RELAYS_FIRE_OVERRIDE_USE, R_OWN));

// The total has no element name and is marked absent, since relays_build reads the same value and
// hands it to Xs_total itself.
constexpr Xt_leaf relays_leaves[] = {{nullptr, "tl", XI_LIGHT_CONTROL_RELAYS_TOTAL, XT_INT, XF_ABSENT, 0, R}};
// This table is not read by relays_build, which names its groups one by one. A new group needs an
// entry here and a line there as well, or it will be missing from the built element.
constexpr Xt_child relays_children[] = {
    {"OFS", &relays_offset},        {"CR", &control_relay},        {"PRED", &relays_pre_delay},
    {"POSD", &relays_post_delay},   {"MNOF", &relays_min_off},     {"MNON", &relays_min_on},
    {"OSW", &override_switch},      {"BO", &burglar_override},     {"FO", &fire_override},
};
constexpr Xt_node control_relays = Xt_group("control_relays", "CRS", relays_leaves, relays_children);

// A failed read counts as no relays, so the caller then skips the delays and overrides.
int relay_count() {
  int32_t n = 0;
  return Xval_geti(XI_LIGHT_CONTROL_RELAYS_TOTAL, &n) == 0 ? n : 0;
}

// The relay count, the offset, the delays and minimum times (photocell zones only) and the
// overrides when the zone has relays, then the relays themselves.
bool relays_build(const void*, Xml_node* host, const char* tag, int depth) {
  Xml_node* el = Xt_add_element(host, control_relays.element, tag);
  if (!el) return false;
  // Depth 1 asks for the bare element, so the build stops before it reads any value.
  if (depth == 1) return true;
  int32_t count = 0;
  int r = Xval_geti(XI_LIGHT_CONTROL_RELAYS_TOTAL, &count);
  // A failed read of the total is recorded on the element and the build goes on with a count of 0:
  // the offset is still added, but no relay list. Only a failure to record the error ends the
  // build.
  if (r != 0) {
    count = 0;
    if (!Xt_error(el, r)) return false;
  } else if (!Xs_total(el, tag, count, 0)) {
    return false;
  }
  int d = Xt_child_depth(XD_FULL, depth);
  if (!Xs_child(&relays_offset, el, tag, d)) return false;
  // With 2 relays in a configured zone the order is OFS, PRED, POSD, MNOF, MNON, OSW, BO, FO, then
  // the list with relays 1 and 2. With no relays, only OFS follows the total.
  if (relay_count() > 0) {
    if (Xcfg_zone_configured(xtree_zone())) {
      for (const Xt_node* n : {&relays_pre_delay, &relays_post_delay, &relays_min_off, &relays_min_on})
        if (!Xs_child(n, el, tag, d)) return false;
    }
    for (const Xt_node* n : {&override_switch, &burglar_override, &fire_override})
      if (!Xs_child(n, el, tag, d)) return false;
  }
  // No empty list element is made for a zone without relays.
  if (count <= 0) return true;
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) {
    Xml_status = 7;
    return false;
  }
  // Relays are numbered from 1. The index must be stored before Xs_child runs, because the relay's
  // values are read for the current relay. After the loop it stays at the last one.
  for (int k = 1; k <= count; k++) {
    Xml_context.relay_index = k;
    if (!Xs_child(&control_relay, list, tag, d)) return false;
  }
  return true;
}

// A walk below the relays stores the index of the next component (CR[r]; -1 for the others) as
// the current relay.
bool control_relays_node(Xml_node* h, char* p, Xml_slots* s, int d) {
  return Xs_run(&control_relays, h, p, s, d, relays_build, nullptr, &Xml_context_rec::relay_index);
}

// ---- Shutdown ------------------------------------------------------------------------------------------
bool shutdown_used() {
  int32_t u = 0;
  return Xval_geti(XI_LIGHT_SHUTDOWN_USE, &u) == 0 && u > 0;
}
// The duration appears only when the use value reads without error and is not zero, and the zone
// is configured with a shutdown. In the other cases it is absent.
uint8_t duration_fill() {
  int32_t u = 0;
  return Xval_geti(XI_LIGHT_SHUTDOWN_USE, &u) == 0 && u != 0 && Xcfg_zone_has_shutdown(xtree_zone()) ? XF_SETPOINT
                                                                                               : XF_ABSENT;
}
constexpr Xt_leaf shutdown_leaves[] = {
    XT_USE_ROWS(XI_LIGHT_SHUTDOWN_USE, R_OWN),
    {"duration", "dur", XI_LIGHT_SHUTDOWN_DURATION, XT_INT, XF_SETPOINT, 1, RW, duration_fill},
};
// The delay is offered only while shutdown_used holds, and it is left out of system listings.
constexpr Xt_child shutdown_children[] = {
    {"PRED", &shutdown_pre_delay, nullptr, XD_FULL, shutdown_used, XC_NOT_SYSTEM},
};
constexpr Xt_node shutdown = Xt_group("shutdown", "SHTD", shutdown_leaves, shutdown_children);

// ---- Zone --------------------------------------------------------------------------------------------------
// On entry the zone's fixture type is read (its code answers when it fails), then the zone is
// compared with the number of zones (10 above it).
int xtree_zone_gate() {
  int32_t kind = 0;
  int r = Xval_geti(XI_LIGHT_TYPE, &kind);
  if (r != 0) return r;
  // Stored before the range check, so the shared context holds this zone's type even when the gate
  // then answers 10.
  Xml_context.zone_kind = kind;
  int32_t zones = 0;
  // A failed read of the total is answered like a zone that is too high. With 8 zones, zone 8
  // passes and zone 9 gets 10.
  if (Xval_geti(XI_LIGHTS_TOTAL, &zones) != 0 || xtree_zone() > zones) return 10;
  return 0;
}
bool inside() { return Xcfg_zone_inside_photo(xtree_zone()); }
bool xtree_configured() { return Xcfg_zone_configured(xtree_zone()); }
// In each row the fill constant and the Xs_ns_ function go together (detail with detail, setpoint
// with setpoint), so change both at once. The status is the one value here that can be written.
constexpr Xt_leaf light_leaves[] = {
    {"fixture_type", "f_t", XI_LIGHT_TYPE, XT_INT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"fixture_type_display", "f_t_d", XI_LIGHT_FIXTURE_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"fixture_type_list_id", "f_t_l_id", XI_LIGHT_FIXTURE_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R, Xs_ns_always},
    {"status", "status", XI_LIGHT_STATUS, XT_INT, XF_SETPOINT, 1, RW, Xs_ns_setpoint},
    {"status_display", "s_d", XI_LIGHT_STATUS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"status_list_id", "s_l_id", XI_LIGHT_STATUS_LIST_ID, XT_TEXT, XF_ALWAYS, 0, R_OWN, Xs_ns_always},
    {"eng_units", "e_u", XI_LIGHT_ENG_UNITS, XT_INT, XF_DETAIL, 0, R, Xs_ns_detail},
    {"eng_units_display", "e_u_d", XI_LIGHT_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, R, Xs_ns_detail},
};
// An entry names either a node or a function that handles the branch itself. The name is the only
// child that system listings keep; the photocell, dimmer and load shed also need their presence
// test to hold.
constexpr Xt_child light_children[] = {
    {"NM", &light_name, nullptr, XD_FULL_OR_SYSTEM},
    {"IP", &inside_photo, nullptr, XD_FULL, inside, XC_NOT_SYSTEM},
    {"CRS", nullptr, control_relays_node, XD_FULL, nullptr, XC_NOT_SYSTEM},
    {"SHTD", &shutdown, nullptr, XD_FULL, nullptr, XC_NOT_SYSTEM},
    {"DMMR", nullptr, Xnode_dimmer, XD_FULL, xtree_configured, XC_NOT_SYSTEM},
    {"SCHS", nullptr, Xnode_light_schedules, XD_FULL, nullptr, XC_NOT_SYSTEM},
    {"L_S", nullptr, Xnode_light_load_shed, XD_FULL, Xt_front_end_view, XC_NOT_SYSTEM},
};
// The member stores n of LT[n] in zone_index, which the gate reads through xtree_zone.
constexpr Xt_node light = [] {
  Xt_node n = Xt_member("light", "LT", &Xml_context_rec::zone_index, light_leaves, light_children);
  n.gate = xtree_zone_gate;
  return n;
}();
constexpr Xt_node lights = Xt_list("lights", "LTS", XI_LIGHTS_TOTAL, &light);
}  // namespace

// The tables above are private to this file, so this is the way in for the rest of the program.
bool Xnode_lights(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&lights, host, path, slots, depth);
}
