// The globals branch (GBLS): the site-wide sensors (outside air, inside humidity and dewpoint
// sensors, inside air, and the lighting's outside and skylight photocells), each with its value,
// manual status and offset. Only the manual status and the offset are writable.
#include "Database/DB.h"
#include "xml/tree/XTREE.h"

namespace {
constexpr uint8_t R = XA_READ, RW = XA_READ | XA_WRITE;

bool system_scope() { return Xml_request_mode2 == XT_SYSTEM; }
// The manual status texts: the display with its value or empty outside read_system, the list id
// only with `detail` outside read_system.
uint8_t status_display_fill() { return system_scope() ? XF_ABSENT : XF_DETAIL; }
// XF_DETAIL_ONLY leaves no element when detail is off, whereas the display text above is then
// built empty.
uint8_t status_list_fill() { return system_scope() ? XF_ABSENT : XF_DETAIL_ONLY; }

// Some configured lighting zone uses a photocell of this type (2 outside, 3 skylight).
bool any_zone_photo(int type) {
  // Zones count from 1, and with no zones configured the loop does not run and the answer is
  // false. The zones are read again at each call, so a changed configuration shows at once.
  int zones = int(Db_getval(lite_num_of_zones));
  for (int z = 1; z <= zones; z++)
    if (Db_getval(lite_photo_type, z) == type) return true;
  return false;
}
// A photocell that no zone uses refuses a path with 69. The matching condition in lights_children
// keeps it out of a build, so no error appears there.
int outside_photo_gate() { return any_zone_photo(2) ? 0 : 69; }
int skylight_photo_gate() { return any_zone_photo(3) ? 0 : 69; }

// The leaves of one sensor and of its offset, from the sensor's first item (nine in a row).
#define SENSOR_LEAVES(b)                                                                        \
  {"value", "val", (b), XT_FLOAT, XF_DETAIL, 0, R},                                            \
  {"eng_units", "e_u", (b) + 1, XT_INT, XF_DETAIL, 0, R},                                      \
  {"eng_units_display", "e_u_d", (b) + 2, XT_TEXT, XF_DETAIL, 0, R},                           \
  {"manual_status", "man_s", (b) + 3, XT_INT, XF_DETAIL, 1, RW},                               \
  {"manual_status_display", "man_s_d", (b) + 4, XT_TEXT, XF_DETAIL, 0, R, status_display_fill}, \
  {"manual_status_list_id", "man_s_l_id", (b) + 5, XT_TEXT, XF_DETAIL, 0, R, status_list_fill}
// SENSOR_LEAVES takes the base item to base + 5, and the offset's setpoint is base + 6. The items
// of a sensor must therefore keep their order: a new one put between them would shift each later
// leaf to the wrong value.
#define OFFSET_LEAVES(b) {"setpoint", "set", (b) + 6, XT_FLOAT, XF_DETAIL, 1, RW}, XT_UNITS_ROWS((b) + 6)

// Both tables must start from the same item, or a sensor would be shown with another sensor's
// offset.
constexpr Xt_leaf oa_leaves[] = {SENSOR_LEAVES(XI_GLOBAL_OUTSIDE_AIR_VALUE)},
                  oa_offset[] = {OFFSET_LEAVES(XI_GLOBAL_OUTSIDE_AIR_VALUE)};
constexpr Xt_leaf ih_leaves[] = {SENSOR_LEAVES(XI_GLOBAL_HUMIDITY_INSIDE_HUMIDITY_VALUE)},
                  ih_offset[] = {OFFSET_LEAVES(XI_GLOBAL_HUMIDITY_INSIDE_HUMIDITY_VALUE)};
constexpr Xt_leaf ds_leaves[] = {SENSOR_LEAVES(XI_GLOBAL_DEWPOINT_DEWPOINT_SENSOR_VALUE)},
                  ds_offset[] = {OFFSET_LEAVES(XI_GLOBAL_DEWPOINT_DEWPOINT_SENSOR_VALUE)};
constexpr Xt_leaf ia_leaves[] = {SENSOR_LEAVES(XI_GLOBAL_INSIDE_AIR_VALUE)},
                  ia_offset[] = {OFFSET_LEAVES(XI_GLOBAL_INSIDE_AIR_VALUE)};
constexpr Xt_leaf op_leaves[] = {SENSOR_LEAVES(XI_GLOBAL_LIGHTS_OUTSIDE_PHOTO_VALUE)},
                  op_offset[] = {OFFSET_LEAVES(XI_GLOBAL_LIGHTS_OUTSIDE_PHOTO_VALUE)};
constexpr Xt_leaf sp_leaves[] = {SENSOR_LEAVES(XI_GLOBAL_LIGHTS_SKYLIGHT_PHOTO_VALUE)},
                  sp_offset[] = {OFFSET_LEAVES(XI_GLOBAL_LIGHTS_SKYLIGHT_PHOTO_VALUE)};
#undef SENSOR_LEAVES
#undef OFFSET_LEAVES

constexpr Xt_node oa_ofs = Xt_leafgroup("offset", "OFS", oa_offset);
constexpr Xt_node ih_ofs = Xt_leafgroup("offset", "OFS", ih_offset);
constexpr Xt_node ds_ofs = Xt_leafgroup("offset", "OFS", ds_offset);
constexpr Xt_node ia_ofs = Xt_leafgroup("offset", "OFS", ia_offset);
constexpr Xt_node op_ofs = Xt_leafgroup("offset", "OFS", op_offset);
constexpr Xt_node sp_ofs = Xt_leafgroup("offset", "OFS", sp_offset);
// XD_OWN hands the sensor's depth on unchanged, so a sensor that is opened shows its offset's
// contents too, even when the request does not set full. The same holds for the five tables below.
constexpr Xt_child oa_children[] = {{"OFS", &oa_ofs, nullptr, XD_OWN}};
constexpr Xt_child ih_children[] = {{"OFS", &ih_ofs, nullptr, XD_OWN}};
constexpr Xt_child ds_children[] = {{"OFS", &ds_ofs, nullptr, XD_OWN}};
constexpr Xt_child ia_children[] = {{"OFS", &ia_ofs, nullptr, XD_OWN}};
constexpr Xt_child op_children[] = {{"OFS", &op_ofs, nullptr, XD_OWN}};
constexpr Xt_child sp_children[] = {{"OFS", &sp_ofs, nullptr, XD_OWN}};

constexpr Xt_node outside_air = Xt_group("outside_air", "OA", oa_leaves, oa_children);
constexpr Xt_node inside_air = Xt_group("inside_air", "IA", ia_leaves, ia_children);
// The humidity and dewpoint sensors are list members, each with its own index field in the
// context, so walking one list does not disturb the other's number.
constexpr Xt_node inside_humidity =
    Xt_member("inside_humidity", "IH", &Xml_context_rec::humidity_index, ih_leaves, ih_children);
constexpr Xt_node dewpoint_sensor =
    Xt_member("dewpoint_sensor", "DS", &Xml_context_rec::dewpoint_index, ds_leaves, ds_children);
// The array sizes are part of the signature: a table with other than six leaves or one child does
// not compile, which ties these nodes to the six rows of SENSOR_LEAVES.
constexpr Xt_node photo(const char* element, const char* code, const Xt_leaf (&leaves)[6],
                        const Xt_child (&children)[1], int (*gate)()) {
  Xt_node n = Xt_group(element, code, leaves, children);
  n.gate = gate;
  return n;
}
constexpr Xt_node outside_photo = photo("outside_photo", "OP", op_leaves, op_children, outside_photo_gate);
constexpr Xt_node skylight_photo = photo("skylight_photo", "SP", sp_leaves, sp_children, skylight_photo_gate);

// XN_FULL_EVERY_SCOPE makes build_list open the members only when full is set. Without it a
// system-scope request would also open each sensor, as XD_FULL_OR_SYSTEM does.
constexpr Xt_node list_of(const char* element, const char* code, int count_item, const Xt_node* member) {
  Xt_node n = Xt_list(element, code, count_item, member);
  n.flags = XN_FULL_EVERY_SCOPE;
  return n;
}
constexpr Xt_node humidity = list_of("humidity", "HM", XI_HUMIDITY_TOTAL, &inside_humidity);
constexpr Xt_node dewpoint = list_of("dewpoint", "DP", XI_DEWPOINT_TOTAL, &dewpoint_sensor);

// The child condition wants true for "show", while a gate wants 0 for "go on", so the same zone
// test is wrapped twice. Keep the photocell types equal in both, or the build and the paths would
// disagree.
bool outside_photo_used() { return any_zone_photo(2); }
bool skylight_photo_used() { return any_zone_photo(3); }
constexpr Xt_child lights_children[] = {
    {"OP", &outside_photo, nullptr, XD_FULL, outside_photo_used},
    {"SP", &skylight_photo, nullptr, XD_FULL, skylight_photo_used},
};
// The child count is written by hand and bounds the loops in walk and build_children. It must
// match the table: too small hides the last children, too large reads past the end. The same goes
// for the 5 in globals.
constexpr Xt_node lights{.element = "lights", .code = "LTS", .children = lights_children, .nchildren = 2};
// The table order is the order of the elements in a build: outside air, humidity, dewpoint, inside
// air, then the lights.
constexpr Xt_child globals_children[] = {
    {"OA", &outside_air}, {"HM", &humidity}, {"DP", &dewpoint}, {"IA", &inside_air}, {"LTS", &lights},
};
constexpr Xt_node globals{.element = "globals", .code = "GBLS", .children = globals_children, .nchildren = 5};
}  // namespace

// The path buffer must be writable, because the walk shortens it in place as it goes down.
bool Xnode_globals(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&globals, host, path, slots, depth);
}
