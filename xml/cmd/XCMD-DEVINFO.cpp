// Device description information: read_parm_info (parameters with limits and XML tags),
// read_dyn_list_info (dynamic option lists), read_menu_groups (parameter groups) and
// read_parm_versions (the file revision of each installed description).
#include <cstdio>
#include <cstring>

#include "devices/DEVICES.h"
#include "xml/cmd/XCMD-READ.h"

using xml_handler::fail;

namespace {
// The slot whose device id equals the request's device_id; -1 with the request's error when the
// attribute is missing (10) or no slot holds the id (37).
int slot_of_request(Xml_node* root, Xml_slots* slots, const uint16_t* own) {
  // Both checks fail with -1, which is why callers test for a negative result: 0 is a valid slot.
  // The subtraction relies on fail giving 0.
  if (!Xr_read_attrs(root, slots, own) || !Xml_slot_set(slots, Kw::device_id)) return fail(0) - 1;
  const char* id = Xml_slot_text(slots, Kw::device_id);
  for (int s = 0; s < DEV_SLOTS; s++) {
    // One byte longer than the stored field, because an id that fills the whole field has no
    // terminator of its own; the last byte supplies it for strcmp.
    char held[sizeof dev_slots[s].device_id + 1];
    std::memcpy(held, dev_slots[s].device_id, sizeof dev_slots[s].device_id);
    held[sizeof held - 1] = '\0';
    if (std::strcmp(held, id) == 0) return s;
  }
  return fail(37) - 1;
}

// The lists hold parameter numbers counted from 1 while p counts from 0, so p = 4 matches an entry
// of 5. At most 48 entries are looked at, even when count is larger.
bool in_list(const uint16_t* list, int count, int p) {
  for (int k = 0; k < count && k < 48; k++)
    if (list[k] == p + 1) return true;
  return false;
}

// A limit or default of a parameter formatted by its type letter and units ("" when it cannot be).
void limit_text(char* out, int slot, int p, int source, bool numeric) {
  // The source codes used below are 1 for the minimum, 2 for the maximum and 3 for the default.
  if (!Dev_parm_value_text(out, 0, slot, p, source, nullptr, numeric, false)) out[0] = '\0';
}
}  // namespace

int read_parm_info(Xml_node* root, Xml_slots* slots) {
  // The first element is the number of attribute names that follow, so it must change when a name
  // is added or removed.
  static const uint16_t own[] = {3, Kw::device_id, Kw::tag, Kw::num_only};
  const int s = slot_of_request(root, slots, own);
  if (s < 0) return 0;
  const bool tagged_only = Xml_slot_long(slots, Kw::tag) != 0;
  const bool numeric = Xml_slot_long(slots, Kw::num_only) != 0;
  const Device_slot& d = dev_slots[s];
  int count = d.num_parm > DEV_PARMS ? DEV_PARMS : d.num_parm;
  Xml_node* parms = Xr_add_empty(root, "parms");
  if (!parms) return 0;
  int listed = 0;
  for (int p = 0; p < count; p++) {
    // xml_index counts from 1: a value of 3 selects d.xml[2], and 0 or anything above DEV_XML
    // means the parameter has no tag.
    const int xml = d.xml_index[p];
    const bool tagged = xml >= 1 && xml <= DEV_XML;
    if (tagged_only && !tagged) continue;
    Xml_node* e = Xr_add_empty(parms, "parm");
    if (!e) return 0;
    if (tagged) {
      char tag[Xml_text_max], desc[Xml_text_max];
      // The precision stops the read after 20 bytes, so a text that fills 20 bytes needs no
      // terminator.
      std::snprintf(tag, sizeof tag, "%.20s", d.xml[xml - 1].tag);
      std::snprintf(desc, sizeof desc, "%.20s", d.xml[xml - 1].text);
      if (!Xml_set_attrs(e, 2, "tag", 2, Xr_utf8(tag), "tag_desc", 2, Xr_utf8(desc))) return 0;
    }
    // Also counted from 1; a value outside 1..DEV_LISTS leaves dyn_list_name off the element.
    const int list = d.dyn_list[p];
    if (list >= 1 && list <= DEV_LISTS) {
      char name[Xml_text_max];
      std::snprintf(name, sizeof name, "%.32s", d.dev.list[list - 1].name);
      if (!Xml_set_attrs(e, 1, "dyn_list_name", 2, Xr_utf8(name))) return 0;
    }
    char text[Xml_text_max], mn[Xml_text_max], mx[Xml_text_max], df[Xml_text_max];
    std::snprintf(text, sizeof text, "%s", Dev_parm_text(s, p));
    limit_text(mn, s, p, 1, numeric);
    limit_text(mx, s, p, 2, numeric);
    limit_text(df, s, p, 3, numeric);
    // Only W or w is passed on, in its stored case; every other value is reported as R.
    const char rw[2] = {d.rws[p] == 'W' || d.rws[p] == 'w' ? char(d.rws[p]) : 'R', 0};
    const char type[2] = {char(d.vq2type[p]), 0};
    // The number before the attributes must equal the count of name, kind, value triples; kind 0
    // goes with an int and 2 with a string. The int8_t cast restores the sign of the exponent, so
    // a stored byte of 254 is sent as -2.
    if (!Xml_set_attrs(e, 10, "unit", 2, Get_xml_unit_name(d.unit[p]), "cid", 0, int(d.cid[p]), "vid", 0, int(d.vid[p]),
                       "name", 2, Xr_utf8(text), "min", 2, mn, "max", 2, mx, "default", 2, df, "group", 0, int(d.group[p]),
                       "exp", 0, int(int8_t(d.exponent[p])), "rw", 2, rw))
      return 0;
    // meas and setting appear only on parameters in the matching summary list; they are never sent
    // as false.
    if (in_list(d.summ_msr_list, d.summ_msr_count, p) && !Xml_set_attrs(e, 1, "meas", 2, "true")) return 0;
    if (in_list(d.summ_set_list, d.summ_set_count, p) && !Xml_set_attrs(e, 1, "setting", 2, "true")) return 0;
    if (!Xml_set_attrs(e, 1, "type", 2, type)) return 0;
    listed++;
  }
  // Set after the loop because the tag filter decides how many elements there are: with 40
  // parameters of which 6 are tagged, a tagged_only request reports 6.
  return Xml_set_attrs(parms, 1, "count", 0, tagged_only ? listed : count) != 0;
}

int read_dyn_list_info(Xml_node* root, Xml_slots* slots) {
  static const uint16_t own[] = {1, Kw::device_id};
  const int s = slot_of_request(root, slots, own);
  if (s < 0) return 0;
  const Device_slot& d = dev_slots[s];
  const int lists = d.num_lists > DEV_LISTS ? DEV_LISTS : d.num_lists;
  Xml_node* all = Xr_add_empty(root, "dyn_lists");
  if (!all || !Xml_set_attrs(all, 1, "count", 0, lists)) return 0;
  for (int l = 0; l < lists; l++) {
    const Dev_list& list = d.dev.list[l];
    const int items = list.count > DEV_LIST_ITEMS ? DEV_LIST_ITEMS : list.count;
    char name[Xml_text_max];
    std::snprintf(name, sizeof name, "%.32s", list.name);
    Xml_node* e = Xr_add_empty(all, "dyn_list");
    if (!e || !Xml_set_attrs(e, 2, "name", 2, Xr_utf8(name), "count", 0, items)) return 0;
    for (int i = 0; i < items; i++) {
      char t[Xml_text_max];
      std::snprintf(t, sizeof t, "%s", Dev_list_text(s, l, i));
      // Each item adds a t and then a v directly under dyn_list, so a text and its value belong
      // together by order alone.
      if (!Xml_add_children(e, 2, "t", 2, Xr_utf8(t), "v", 0, int(list.value[i]))) return 0;
    }
  }
  return 1;
}

int read_menu_groups(Xml_node* root, Xml_slots* slots) {
  static const uint16_t own[] = {1, Kw::device_id};
  const int s = slot_of_request(root, slots, own);
  if (s < 0) return 0;
  const int groups = dev_slots[s].num_group > DEV_GROUPS ? DEV_GROUPS : dev_slots[s].num_group;
  // Here the count is a child element, not an attribute, and it covers all group positions,
  // including those skipped below for having no text.
  if (!Xml_add_children(root, 1, "count", 0, groups)) return 0;
  for (int g = 0; g < groups; g++) {
    char text[Xml_text_max];
    std::snprintf(text, sizeof text, "%s", Dev_group_text(s, g));
    if (text[0] == '\0') continue;
    Xml_node* e = Xr_add_empty(root, "group");
    // The number comes from the position, not from a running count, so with group 2 empty the
    // elements are numbered 1, 3 and so on.
    if (!e || !Xml_add_children(e, 2, "number", 0, g + 1, "text", 2, Xr_utf8(text))) return 0;
  }
  return 1;
}

int read_parm_versions(Xml_node* root, Xml_slots*) {
  // Counted in a separate pass because count is written ahead of the parm_file elements; both
  // loops must apply the same installed test to agree.
  int installed = 0;
  for (int s = 0; s < DEV_SLOTS; s++)
    if (dev_slots[s].installed) installed++;
  if (!Xml_set_attrs(root, 1, "action", 2, "read_parm_versions") || !Xml_add_children(root, 1, "count", 0, installed))
    return 0;
  for (int s = 0; s < DEV_SLOTS; s++) {
    if (!dev_slots[s].installed) continue;
    char id[Xml_text_max] = "", rev[Xml_text_max] = "";
    // Database records are indexed from 1, so slot 0 reads record 1.
    Db_gets(id, octl_generic_device_id, s + 1);
    Db_gets(rev, octl_generic_pvcs_rev, s + 1);
    Xml_node* e = Xr_add_empty(root, "parm_file");
    if (!e || !Xml_add_children(e, 2, "device_id", 2, Xr_utf8(id), "rev", 2, Xr_utf8(rev))) return 0;
  }
  return 1;
}
