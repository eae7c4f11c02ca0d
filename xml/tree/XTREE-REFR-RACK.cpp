// The top of the rack branch (RKS): the racks list, a rack with its name, receiver liquid level,
// user XML tags and the head of its suction-group list; and the user XML tag component that racks,
// drives and cases share.
#include <cstdio>
#include <cstring>
#include <functional>

#include "kernel/KERN-TEXT.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"
#include "xml/tree/XTREE-REFR.h"

// ---- Shared pieces ---------------------------------------------------------------------------------
const char* Xr_list_name(int list, char* out) {
  char name[64];
  // At most Xt_path_size - 1 characters are copied, so the caller's buffer must have Xt_path_size
  // bytes. The buffer is also returned, so the call can stand as an argument.
  Copy_text(out, Get_mmi_code_name(name, unsigned(list)), int(Xt_path_size) - 1);
  return out;
}

bool Xr_text_leaf(Xml_node* el, const char* tag, const char* element, const char* code, const char* text) {
  char t[Xt_path_size];
  Xt_tag(t, tag, code, -1);
  // In these writer calls the number before a value gives its kind: 2 goes with a text, 0 with an
  // int, and 3 makes an element without content. Number and argument must match, as the arguments
  // are variadic.
  Xml_node* e = Xml_add_children(el, 1, element, 2, text);
  if (!e || !Xml_set_attrs(e, 2, "tag_id", 2, t, "rw", 0, 0)) {
    Xml_status = 7;
    return false;
  }
  return true;
}

bool Xr_read_text(Xml_node* host, const char* text) {
  if (Xml_set_attrs(host, 1, "val", 2, text)) return true;
  Xml_status = 7;
  return false;
}

bool Xr_paged_list(Xml_node* el, const char* tag, int count_item, bool located,
                   const std::function<bool(Xml_node*, char*, int)>& member) {
  // The steps depend on their order: the count is read, the page size is fitted to it, then the
  // total or the error is written, and only then the members. With 4 members a page size of 0 or
  // 10 becomes 4, and 3 stays 3.
  int32_t n = 0;
  int r = Xval_geti(count_item, &n);
  // A failed read counts as an empty list, so once the error is on el the function ends at the n
  // <= 0 test and returns true. False is kept for output that could not be written.
  if (r != 0) n = 0;
  // The page size holds for the rest of the request.
  if (Xml_context.list_count == 0 || Xml_context.list_count > n) Xml_context.list_count = n;
  if (r != 0) {
    if (!Xt_error(el, r)) return false;
  } else {
    char t[Xt_path_size];
    Xt_tag(t, tag, "tl", -1);
    Xml_node* tot = Xml_add_children(el, 1, "total", 0, int(n));
    if (!tot || !Xml_set_attrs(tot, 2, "tag_id", 2, t, "rw", 0, 0)) return Xr_fail();
  }
  // An empty list still shows its total of 0 but gets no list element.
  if (n <= 0) return true;
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) return Xr_fail();
  int first = 1, built = 0;
  // Only a located list is paged. Members count from 1, so a smaller start is raised to 1, also in
  // the shared Xml_list_start. With 10 members, start 4 and page size 3, members 4, 5 and 6 are
  // built.
  if (located) {
    if (Xml_list_start < 1) Xml_list_start = 1;
    first = Xml_list_start;
  }
  for (int i = first; i <= n; i++) {
    // The count is read again before every member: a list inside a member may lower it.
    if (located && built >= Xml_context.list_count) break;
    // The member gets a writable path, so each one starts from a fresh copy of the list's tag and
    // cannot change the path of the next.
    char p[Xt_path_size];
    Copy_text(p, tag, int(sizeof p) - 1);
    if (!member(list, p, i)) return false;
    built++;
  }
  return true;
}

// ---- User XML tags -----------------------------------------------------------------------------------
namespace {
// Xr_xml_tags uses this to tell a tag's own name, which starts with a lower-case letter, from the
// upper-case code TG.
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// The tag a node stands for: by the name in the path (xml_tag_index -1) or by its index.
struct Tag_lookup {
  char name[Xt_path_size] = "";
  int32_t writable = 0;
  int result = 0;       // 0 found; else the code a read answers
  int name_read = 0;    // result of the name read (by index)
};

// Fills t in one of two ways. By name, one call gives both the result and the writable flag, and
// name_read stays 0. By index, the name is read first and the flag after it, so result holds the
// first failure.
void look_up(const Xr_owner& o, const char* given, Tag_lookup* t) {
  if (Xml_context.xml_tag_index == -1) {
    std::snprintf(t->name, sizeof t->name, "%s", given ? given : "");
    int32_t w = 0;
    t->result = Xval_xml_tag_param(t->name, &w, o.value_item);
    // A tag that was not found counts as not writable, whatever the call left in w.
    t->writable = t->result == 0 ? w : 0;
    return;
  }
  char text[Xval_text_size] = "";
  t->name_read = Xval_gets(o.name_item, text);
  Fit_format(t->name, sizeof t->name, "%s", text);
  t->result = t->name_read;
  // The flag is read only when the name was. If just the flag fails, name_read is 0 while result
  // is not, so callers that test name_read can still show the name.
  if (t->name_read == 0) t->result = Xval_geti(o.flag_item, &t->writable);
}

bool tag_name_node(const Xr_owner& o, Xml_node* host, char* path, Xml_slots* slots, const char* given, int depth) {
  // The name has values but no nodes below it, so a walk that wants to go deeper ends here with
  // 69.
  if (Xml_request_mode != XT_BUILD && depth >= 2) return Xt_error(host, 69);
  Tag_lookup t;
  look_up(o, given, &t);
  char tag[Xt_path_size];
  switch (Xml_request_mode) {
    case XT_READ:
      // n_d is the one value that can be read, and only name_read is tested: a name that was read
      // is answered even when the writable flag was not.
      if (std::strcmp(path, "n_d") != 0) return Xt_error(host, 69);
      if (t.name_read != 0) return Xt_error(host, t.name_read);
      return Xr_read_text(host, t.name);
    case XT_WRITE: return Xt_error(host, 69);
    case XT_LOCATE: {
      bool done = false;
      // Xt_locate may answer the request itself, and then nothing more is built. Otherwise tag
      // holds the located tag and the element is built as in a build request.
      if (!Xt_locate(host, path, slots, tag, &done)) return false;
      if (done) return true;
      break;
    }
    default: Xt_tag(tag, path, "NM", -1);
  }
  Xml_node* el = Xt_add_element(host, "name", tag);
  if (!el) return false;
  if (depth == 1) return true;
  // Outside read_system and without detail the name_display element is made empty further down, in
  // place of the text or error given here.
  if (Xr_system() || Xr_detail()) {
    if (t.name_read != 0) return Xt_error_element(el, "name_display", t.name_read);
    return Xr_text_leaf(el, tag, "name_display", "n_d", t.name);
  }
  char sub[Xt_path_size];
  Fit_format(sub, sizeof sub, "%s.n_d", tag);
  Xml_node* e = Xml_add_children(el, 1, "name_display", 3, 0);
  if (!e || !Xml_set_attrs(e, 2, "tag_id", 2, sub, "rw", 0, 0)) return Xr_fail();
  int32_t flag;
  // Only the result of this read counts, not the flag's value: a failure puts its error on the
  // empty name_display element.
  int r = Xval_geti(o.flag_item, &flag);
  return r == 0 || Xt_error(e, r);
}

// One value child of a tag: with detail the accessor's text (or error 10, which then stays for the
// later children of the same tag); without it the empty child.
bool tag_value(Xml_node* el, const char* tag, const char* element, const char* code, int rw, bool ok,
               const char* text, int* running, Xml_node** made = nullptr) {
  // Without detail neither ok nor running is looked at, and made is left alone. Xr_xml_tag relies
  // on this: its v stays null and it skips the limits.
  if (!Xr_detail()) {
    char sub[Xt_path_size];
    Xt_tag(sub, tag, code, -1);
    Xml_node* e = Xml_add_children(el, 1, element, 3, 0);
    if (e && Xml_set_attrs(e, 2, "tag_id", 2, sub, "rw", 0, rw)) return true;
    Xml_status = 7;
    return false;
  }
  // The caller keeps running across the three values of one tag. If the value fails, running
  // becomes 10, and value, eng_units and eng_units_display each become an error element with 10.
  if (!ok) *running = 10;
  if (*running != 0) return Xt_error_element(el, element, *running);
  char sub[Xt_path_size];
  Xt_tag(sub, tag, code, -1);
  Xml_node* e = Xml_add_children(el, 1, element, 2, text);
  if (made) *made = e;
  if (e && Xml_set_attrs(e, 2, "tag_id", 2, sub, "rw", 0, rw)) return true;
  Xml_status = 7;
  return false;
}
}  // namespace

bool Xr_xml_tag(const Xr_owner& o, Xml_node* host, char* path, Xml_slots* slots, const char* given, int depth) {
  if (Xml_request_mode != XT_BUILD && depth >= 2) {
    char code[Xt_path_size];
    int index = -1;
    // Below a tag only its name node NM can be walked to; any other code answers 69. The split
    // also updates depth, which is passed on to the name node.
    if (!Xt_walk_split(code, path, &index, &depth, false) || std::strcmp(code, "NM") != 0)
      return Xt_error(host, 69);
    return tag_name_node(o, host, path, slots, given, depth);
  }
  Tag_lookup t;
  look_up(o, given, &t);
  char text[Xval_text_size] = "";
  switch (Xml_request_mode) {
    case XT_READ: {
      if (t.result != 0) return Xt_error(host, t.result);
      bool ok;
      if (std::strcmp(path, "val") == 0) {
        ok = Xval_xml_tag_get(t.name, 0, text, o.value_item);
      } else if (std::strcmp(path, "e_u") == 0) {
        // The unit number and the unit text are asked for with value_item + 1 and + 2, so an
        // owner's three items must follow each other in that order. The number is printed as text
        // because the answer goes into val as text.
        int32_t v = 0;
        ok = Xval_xml_tag_geti(t.name, &v, o.value_item + 1);
        std::snprintf(text, sizeof text, "%d", int(v));
      } else if (std::strcmp(path, "e_u_d") == 0) {
        ok = Xval_xml_tag_units(t.name, text, o.value_item + 2);
      } else {
        return Xt_error(host, 69);
      }
      return ok ? Xr_read_text(host, text) : Xt_error(host, 10);
    }
    case XT_WRITE:
      if (std::strcmp(path, "val") != 0) return Xt_error(host, 69);
      // The order of the checks decides the code. For an owner with refuse_unwritable_first, a tag
      // that is not writable answers 10 even if the write right is missing too; for the others, as
      // for racks, the missing right answers 15.
      if (o.refuse_unwritable_first && t.writable == 0) return Xt_error(host, 10);
      if (t.name_read != 0) return Xt_error(host, t.name_read);
      if (!Xval_can_write(o.value_item)) return Xt_error(host, 15);
      if (!Xval_xml_tag_write(t.name, Xml_context.set_text, o.value_item)) return Xt_error(host, 10);
      // A write that went through answers with the code of the lookup, which is 0 for a tag that
      // was found.
      return Xt_error(host, t.result);
    default: break;
  }
  char tag[Xt_path_size];
  if (Xml_request_mode == XT_LOCATE) {
    Copy_text(tag, Xml_slot_text(slots, Kw::tag_id), int(sizeof tag) - 1);
    // From here the request goes on as a build, with the located tag as the root. Without the
    // switch, the name node called at the end would take its locate branch and not add itself
    // below this tag.
    Xml_request_mode = XT_BUILD;
  } else {
    // The tag's own name becomes its code in the path, also when it was looked up by index. A
    // later walk along this path therefore finds it by name.
    Xt_tag(tag, path, t.name, -1);
  }
  Xml_node* el = Xt_add_element(host, "xml_tag", tag);
  if (!el) return false;
  if (depth == 1) return true;
  // A tag whose lookup failed gets no value children; it is still shown, with its name node
  // reporting a failed name.
  if (t.result == 0) {
    int running = 0;
    bool ok = Xr_detail() && Xval_xml_tag_get(t.name, 0, text, o.value_item);
    Xml_node* v = nullptr;
    if (!tag_value(el, tag, "value", "val", t.writable != 0, ok, text, &running, &v)) return false;
    if (v) {
      // The tag's limits as texts: empty when they cannot be read.
      char lo[Xval_text_size] = "", hi[Xval_text_size] = "";
      if (!Xval_xml_tag_get(t.name, 1, lo, o.value_item)) lo[0] = '\0';
      if (!Xval_xml_tag_get(t.name, 2, hi, o.value_item)) hi[0] = '\0';
      // Both limits are cut to 19 characters before they are written.
      lo[19] = hi[19] = '\0';
      if (!Xml_set_attrs(v, 2, "min", 2, lo, "max", 2, hi)) return Xr_fail();
    }
    int32_t units = 0;
    // After an earlier failure the accessor is not asked again. That ok is then false does no
    // harm, since running already holds 10.
    ok = Xr_detail() && running == 0 && Xval_xml_tag_geti(t.name, &units, o.value_item + 1);
    std::snprintf(text, sizeof text, "%d", int(units));
    if (!tag_value(el, tag, "eng_units", "e_u", 0, ok, text, &running)) return false;
    ok = Xr_detail() && running == 0 && Xval_xml_tag_units(t.name, text, o.value_item + 2);
    if (!tag_value(el, tag, "eng_units_display", "e_u_d", 0, ok, text, &running)) return false;
  }
  char p[Xt_path_size];
  Copy_text(p, tag, int(sizeof p) - 1);
  return tag_name_node(o, el, p, slots, t.name, depth);
}

bool Xr_xml_tags(const Xr_owner& o, Xml_node* host, char* path, Xml_slots* slots, int depth) {
  if (Xml_request_mode != XT_BUILD && depth >= 2) {
    char code[Xt_path_size];
    int index = -1;
    if (!Xt_walk_split(code, path, &index, &depth, false)) return Xt_error(host, 69);
    // The index chooses how look_up works. A code without index leaves -1, so the tag is found by
    // the name in code; TG with index 3 stores 3 and the name is read from the items.
    Xml_context.xml_tag_index = index;
    if (is_lower(code[0]) || std::strcmp(code, "TG") == 0) return Xr_xml_tag(o, host, path, slots, code, depth);
    return Xt_error(host, 69);
  }
  char tag[Xt_path_size];
  bool located = false;
  switch (Xml_request_mode) {
    case XT_READ:
      if (std::strcmp(path, "tl") == 0) return Xt_read_item(host, o.total_item, XT_INT);
      return Xt_error(host, 69);
    case XT_WRITE: return Xt_error(host, 69);
    case XT_LOCATE:
      Copy_text(tag, Xml_slot_text(slots, Kw::tag_id), int(sizeof tag) - 1);
      // As in Xr_xml_tag, the rest is built below the located tag. The flag located remembers that
      // the request began here, because the mode no longer tells and only then is the list paged.
      Xml_request_mode = XT_BUILD;
      located = true;
      break;
    default: Xt_tag(tag, path, "XMLS", -1);
  }
  Xml_node* el = Xt_add_element(host, "xml_tags", tag);
  if (!el) return false;
  if (depth == 1) return true;
  // Without full each member is built at depth 1, which gives bare xml_tag elements without values
  // or name.
  int sub = Xr_full() ? depth : 1;
  auto member = [&](Xml_node* list, char* p, int i) {
    // Setting the index makes look_up go by index, so no name has to be given.
    Xml_context.xml_tag_index = i;
    return Xr_xml_tag(o, list, p, slots, nullptr, sub);
  };
  return Xr_paged_list(el, tag, o.total_item, located, member);
}

// ---- Racks and rack ----------------------------------------------------------------------------------
namespace {
constexpr Xr_owner Rack_owner = {XI_RACK_XML_TAG_VALUE, XI_RACK_XML_TAGS_TOTAL, XI_RACK_XML_TAG_NAME_DISPLAY,
                                 XI_RACK_XML_TAG_RW, false};

int rack_kind() { return Xml_context.rack_kind; }

// The rack node reads the rack's type first and keeps it for everything below.
int rack_gate() {
  int32_t kind = 0;
  int r = Xval_geti(XI_RACK_TYPE, &kind);
  if (r != 0) return r;
  // Stored only after a good read. The fill functions and child predicates below, and the suction
  // groups, use this field without reading the type again, so the gate must run before them.
  Xml_context.rack_kind = kind;
  return 0;
}

bool pack_enabled() {
  int32_t v = 0;
  // A switch that cannot be read counts as off, which hides the device leaves and the tags without
  // an error.
  return Xval_geti(XI_RACK_PACK_ENABLE, &v) == 0 && v != 0;
}
// The device children: a networked pack, shown in read_system only to a typed request.
bool rack_device_group() { return rack_kind() == 2 && (!Xr_system() || Xr_typed()) && pack_enabled(); }

uint8_t not_system_detail() { return Xr_system() ? XF_ABSENT : XF_DETAIL; }
uint8_t not_system_always() { return Xr_system() ? XF_ABSENT : XF_ALWAYS; }
// A typed request gets the device leaves even without detail. The version leaf is stricter: with
// request type 1 and no detail, device_id is shown and software_version is absent.
uint8_t rack_device_fill() {
  if (!rack_device_group()) return XF_ABSENT;
  if (Xr_detail() || Xr_typed()) return XF_ALWAYS;
  return Xr_system() ? XF_ABSENT : XF_EMPTY;
}
uint8_t rack_version_fill() {
  if (!rack_device_group()) return XF_ABSENT;
  if (Xr_detail()) return XF_ALWAYS;
  return Xml_context.request_type == 0 ? XF_EMPTY : XF_ABSENT;
}
uint8_t pack_name_fill() { return rack_kind() == 2 ? XF_ALWAYS : XF_ABSENT; }
uint8_t own_name_fill() { return rack_kind() == 2 ? XF_ABSENT : XF_ALWAYS; }
uint8_t label_fill() { return rack_kind() == 0 ? XF_ALWAYS : XF_ABSENT; }

int receiver_gate() { return Xcfg_receiver_level_shown(Xml_context.rack_index) ? 0 : 69; }
// The list hides the receiver in read_system, while receiver_gate does not look at the request
// mode.
bool receiver_shown() { return !Xr_system() && Xcfg_receiver_level_shown(Xml_context.rack_index); }
bool tags_shown() { return !Xr_system() && rack_kind() == 2 && pack_enabled(); }
bool own_control() { return rack_kind() == 0; }

bool rack_tags(Xml_node* h, char* p, Xml_slots* s, int d) {
  if (rack_kind() != 2) return Xt_error(h, 69);
  return Xr_xml_tags(Rack_owner, h, p, s, d);
}

// The two name_display rows share one tag and item and differ in rw. Their fill functions exclude
// each other, so a rack of kind 2 shows the name with rw 1 and any other kind with rw 0.
constexpr Xt_leaf name_leaves[] = {
    {"name_display", "n_d", XI_RACK_NAME, XT_TEXT, XF_ALWAYS, 1, XR_RW, pack_name_fill},
    {"name_display", "n_d", XI_RACK_NAME, XT_TEXT, XF_ALWAYS, 0, XR_RW, own_name_fill},
    {"label", "lbl", XI_RACK_NAME_LABEL, XT_TEXT, XF_ALWAYS, 1, XR_RW, label_fill},
};
constexpr Xt_node rack_name = Xt_leafgroup("name", "NM", name_leaves);

constexpr Xt_leaf receiver_leaves[] = {
    {"value", "val", XI_RECEIVER_VALUE, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units", "e_u", XI_RECEIVER_ENG_UNITS, XT_INT, XF_DETAIL, 0, XR_RO},
    {"eng_units_display", "e_u_d", XI_RECEIVER_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO},
    {"eng_units_list_id", "e_u_l_id", XI_RECEIVER_ENG_UNITS_LIST_ID, XT_TEXT, XF_DETAIL_ONLY, 0, XR_LIST},
};
constexpr Xt_node receiver{.element = "receiver_liquid_level",
                           .code = "RCV_LQ_LVL",
                           .shape = XN_LEAFGROUP,
                           .leaves = receiver_leaves,
                           .nleaves = 4,
                           .gate = receiver_gate};

// The member is given as a function because the group's node is private to its own file.
// suction_index is the context field through which that code learns which group it is working on.
constexpr Xt_node suctions = [] {
  Xt_node n{.element = "suctions", .code = "SGS", .shape = XN_LIST};
  n.count_item = XI_SUCTIONS_TOTAL;
  n.member_fn = Xnode_suction;
  n.member_code = "SG";
  n.index = &Xml_context_rec::suction_index;
  return n;
}();

constexpr Xt_leaf rack_leaves[] = {
    {"type", "type", XI_RACK_TYPE, XT_INT, XF_ALWAYS, 0, XR_RO},
    {"refrig_type", "r_t", XI_RACK_REFRIG_TYPE, XT_INT, XF_DETAIL, 0, XR_RO, not_system_detail},
    {"refrig_type_display", "r_t_d", XI_RACK_REFRIG_TYPE_DISPLAY, XT_TEXT, XF_DETAIL, 0, XR_RO, not_system_detail},
    {"refrig_type_list_id", "r_t_l_id", XI_RACK_REFRIG_TYPE_LIST_ID, XT_TEXT, XF_ALWAYS, 0, XR_LIST, not_system_always},
    {"device_id", "d_i", XI_RACK_DEVICE_ID, XT_TEXT, XF_ALWAYS, 0, XR_RO, rack_device_fill},
    {"device_name", "d_n", XI_RACK_DEVICE_NAME, XT_TEXT, XF_ALWAYS, 0, XR_RO, rack_device_fill},
    {"node_addr", "n_a", XI_RACK_NODE_ADDR, XT_INT, XF_ALWAYS, 0, XR_RO, rack_device_fill},
    {"software_version", "s_v", XI_RACK_SOFTWARE_VERSION, XT_TEXT, XF_ALWAYS, 0, XR_RO, rack_version_fill},
};
// The suction groups have no predicate and so belong to every rack kind, while the condenser is
// listed for kind 0 and the tags for an enabled pack.
constexpr Xt_child rack_children[] = {
    {"NM", &rack_name, nullptr, XD_FULL_OR_SYSTEM},
    {"RCV_LQ_LVL", &receiver, nullptr, XD_FULL_OR_SYSTEM, receiver_shown},
    {"XMLS", nullptr, rack_tags, XD_FULL_OR_SYSTEM, tags_shown},
    {"SGS", &suctions, nullptr, XD_FULL_OR_SYSTEM},
    {"COND", nullptr, Xnode_condenser, XD_FULL_OR_SYSTEM, own_control},
};
constexpr Xt_node rack{.element = "rack",
                       .code = "RK",
                       .shape = XN_OBJECT,
                       .index = &Xml_context_rec::rack_index,
                       .leaves = rack_leaves,
                       .nleaves = sizeof rack_leaves / sizeof rack_leaves[0],
                       .children = rack_children,
                       .nchildren = sizeof rack_children / sizeof rack_children[0],
                       .gate = rack_gate,
                       .flags = XN_NARROW_DEPTH};
constexpr Xt_node racks = Xt_list("racks", "RKS", XI_RACKS_TOTAL, &rack);
}  // namespace

bool Xnode_racks(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&racks, h, p, s, d); }
