// The drives of a suction group of a networked pack (DRS): each drive (DR[n]) with the identity of
// its controller, its name and its user XML tags.
#include "xml/tree/XTREE-REFR.h"

namespace {
// Groups the items of a drive's user XML tags, so that the shared Xr_xml_tags can serve drives;
// drive_tags passes it on.
constexpr Xr_owner Drive_owner = {XI_DRIVE_XML_TAGS_XML_TAG_VALUE, XI_DRIVE_XML_TAGS_TOTAL,
                                  XI_DRIVE_XML_TAGS_XML_TAG_NAME_NAME_DISPLAY, XI_DRIVE_XML_TAGS_XML_TAG, false};
int type() { return Xml_context.request_type; }

// A drive exists on a networked pack only: elsewhere an element of its own carries 69.
int drive_gate() { return Xml_context.rack_kind == 2 ? 0 : 69; }
// Detail and typed requests carry the identity. Otherwise request type 0 gets it empty, and any
// other type leaves it out.
uint8_t identity_fill() {
  if (Xr_detail() || Xr_typed()) return XF_ALWAYS;
  return type() == 0 ? XF_EMPTY : XF_ABSENT;
}
// The type is tested first here, so a nonzero type drops the software version even where the
// identity is shown.
uint8_t version_fill() {
  if (type() != 0) return XF_ABSENT;
  return Xr_detail() ? XF_ALWAYS : XF_EMPTY;
}
// This follows the identity's rule with system requests added, so a system request gets a drive's
// name where the identity may be empty or absent.
uint8_t name_fill() {
  if (Xr_detail() || Xr_typed() || Xr_system()) return XF_ALWAYS;
  return type() == 0 ? XF_EMPTY : XF_ABSENT;
}
bool not_system() { return !Xr_system(); }
bool drive_tags(Xml_node* h, char* p, Xml_slots* s, int d) { return Xr_xml_tags(Drive_owner, h, p, s, d); }

constexpr Xt_leaf name_leaves[] = {
    {"name_display", "n_d", XI_DRIVE_NAME_NAME_DISPLAY, XT_TEXT, XF_ALWAYS, 1, XR_RW, name_fill},
};
constexpr Xt_node drive_name = Xt_leafgroup("name", "NM", name_leaves);
constexpr Xt_leaf drive_leaves[] = {
    {"device_id", "d_i", XI_DRIVE_DEVICE_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO, identity_fill},
    {"device_name", "d_n", XI_DRIVE_DEVICE_NAME, XT_TEXT, XF_ALWAYS, 0, XR_RO, identity_fill},
    {"node_addr", "n_a", XI_DRIVE_NODE_ADDR, XT_INT, XF_ALWAYS, 0, XR_RO, identity_fill},
    {"software_version", "s_v", XI_DRIVE_SOFTWARE_VERSION, XT_TEXT, XF_ALWAYS, 0, XR_RO, version_fill},
};
constexpr Xt_child drive_children[] = {
    {"NM", &drive_name, nullptr, XD_FULL_OR_SYSTEM},
    {"XMLS", nullptr, drive_tags, XD_FULL_OR_SYSTEM, not_system},
};
// The gate sits on the single drive, and its refusal lands in an element of its own. The user tags
// are the one child with a condition, which excludes system requests.
constexpr Xt_node drive{.element = "drive",
                        .code = "DR",
                        .shape = XN_OBJECT,
                        .index = &Xml_context_rec::drive_index,
                        .leaves = drive_leaves,
                        .nleaves = 4,
                        .children = drive_children,
                        .nchildren = 2,
                        .gate = drive_gate,
                        .gate_lands = XG_OWN,
                        .flags = XN_NARROW_DEPTH};
// The number of members comes from XI_DRIVES_TOTAL, and each member is the drive table run with
// its own drive_index.
constexpr Xt_node drives = Xt_list("drives", "DRS", XI_DRIVES_TOTAL, &drive);
}  // namespace

bool Xnode_drives(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&drives, h, p, s, d); }
