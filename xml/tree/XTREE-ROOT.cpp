// The root of the system tree: the twelve top-level branches and the four tree actions that enter
// them (read_system, read_branch, read_value, write_value), and read_phrase_list, which lists the
// options of the option lists the tree's list-id leaves name.
//
// Every action starts from a cleared context block (no index, kind, count or list start of an
// earlier request), takes the request's front-end and user fields, and checks the tag path's
// length before any node runs: a tag_id longer than a path buffer holds answers 69.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "kernel/KERN-PHRASE.h"
#include "xml/XML-HANDLERS.h"
#include "xml/tree/XTREE.h"

using xml_handler::fail;

const Xt_branch Xt_branches[12] = {
    {"STATE", Xnode_state},       {"ST", Xnode_site},     {"CNTR", Xnode_controller},
    {"GBLS", Xnode_globals},      {"LKS", Xnode_leak_detectors}, {"RKS", Xnode_racks},
    {"AHS", Xnode_hvacs},         {"LTS", Xnode_lights},  {"EG", Xnode_energy},
    {"MISC", Xnode_misc},         {"ALMS", Xnode_alarms}, {"HSTY", Xnode_history},
};

const Xt_branch* Xt_find_branch(const char* code) {
  for (const Xt_branch& b : Xt_branches)
    if (std::strcmp(b.code, code) == 0) return &b;
  return nullptr;
}

bool Xt_empty_branch(const char* element, const char* code, Xml_node* host, char* path,
                     Xml_slots* slots, int depth) {
  if (Xml_request_mode != XT_BUILD && depth >= 2) return Xt_error(host, 69);
  char tag[Xt_path_size];
  if (Xml_request_mode == XT_LOCATE) {
    bool done = false;
    if (!Xt_locate(host, path, slots, tag, &done)) return false;
    if (done) return true;
  } else if (Xml_request_mode == XT_READ || Xml_request_mode == XT_WRITE) {
    return Xt_error(host, 69);
  } else {
    Xt_tag(tag, path, code, -1);
  }
  return Xt_add_element(host, element, tag) != nullptr;
}

namespace {
constexpr int Item_global_id = 1;
constexpr int XK_LIST_ID = 72;
constexpr int Option_text_size = 200;  // an option's text in the reply, UTF-8 included

// A request option as a whole number; 0 when it is not given or no number.
int32_t xtree_slot_int(Xml_slots* slots, int id) {
  int32_t v = 0;
  return Xml_slot_int(slots, id, &v) ? v : 0;
}

// The front-end and user fields of every tree action: a front end (eds_only, else tessaro_only)
// logs in with the service code; any other client by its user attributes.
void request_user(Xml_node* root, Xml_slots* slots) {
  Xt_request_reset();
  Xml_request_user(root, slots, XML_USER_TREE, XML_ROW_SUPERVISOR);
}

bool front_end() { return Xml_context.eds_only != 0 || Xml_context.tessaro_only != 0; }

// Checks a request's tag_id and cuts SYS off it into path: 0, or the request-level code (68 no
// tag_id or nothing after the first component, 69 empty, too long, ending in "." or not SYS).
int cut_root(Xml_slots* slots, char* path) {
  if (!Xml_slot_set(slots, Kw::tag_id)) return 68;
  const char* t = Xml_slot_text(slots, Kw::tag_id);
  size_t n = std::strlen(t);
  if (n == 0 || n > size_t(Xt_path_size - 1) || t[n - 1] == '.') return 69;
  std::memcpy(path, t, n + 1);
  char code[Xt_path_size];
  int index;
  Tag_path_split(code, path, &index);
  if (path[0] == '\0') return 68;
  if (std::strcmp(code, "SYS") != 0 || index != -1) return 69;
  return 0;
}

// The global identifier (SYS.g_id), shown to front ends with a session only.
bool read_global_id(Xml_node* el) {
  if (!front_end()) return Xt_error(el, 69);
  if (Xml_session_word == 0) return Xt_error(el, 15);
  return Xt_read_item(el, Item_global_id, XT_TEXT);
}

// One value or setpoint element of read_value / write_value: false only after a writer failure;
// *fatal is set (with Xml_status) when the whole request must fail.
bool one_element(Xml_node* el, Xml_slots* slots, bool write, bool* fatal) {
  static const uint16_t read_ids[] = {1, Kw::tag_id};
  static const uint16_t write_ids[] = {3, Kw::tag_id, Kw::set, Kw::time};
  Xml_clear_attr_slots(slots, write ? write_ids : read_ids);
  if (!el->attr || !el->attr[0] || !Xml_get_request_attrs(el, slots)) return Xt_error(el, 2);
  if (!Xml_slot_set(slots, Kw::tag_id)) return Xt_error(el, 68);
  const char* t = Xml_slot_text(slots, Kw::tag_id);
  size_t n = std::strlen(t);
  if (n == 0 || t[n - 1] == '.' || n > size_t(Xt_path_size - 1)) return Xt_error(el, 69);
  if (write) {
    if (!Xml_slot_set(slots, Kw::set)) return Xt_error(el, 68);
    const char* set = Xml_slot_text(slots, Kw::set);
    // The set text field holds 19 characters: a longer text is refused, never cut.
    if (std::strlen(set) >= sizeof Xml_context.set_text) return Xt_error(el, 11);
    std::snprintf(Xml_context.set_text, sizeof Xml_context.set_text, "%s", set);
    Xml_context.set_time = xtree_slot_int(slots, Kw::time);
  }
  char path[Xt_path_size];
  std::memcpy(path, t, n + 1);
  char code[Xt_path_size];
  int index;
  Tag_path_split(code, path, &index);
  if (path[0] == '\0') {
    if (write) {
      *fatal = true;
      Xml_status = 68;
      return true;
    }
    return Xt_error(el, 68);
  }
  if (std::strcmp(code, "SYS") != 0 || index != -1) return Xt_error(el, 69);
  Tag_path_split(code, path, &index);
  if (index == -2) return Xt_error(el, 69);
  int depth = path[0] == '\0' ? 0 : (path[0] >= 'a' && path[0] <= 'z') ? 1 : 4;
  if (depth == 0) Copy_text(path, code, int(sizeof path) - 1);
  if (std::strcmp(code, "g_id") == 0 && depth == 0) {
    if (!write) return read_global_id(el);
    if (!front_end() || Xml_session_word == 0) return Xt_error(el, 69);
    return Xt_error(el, Xval_puts(Item_global_id, Xml_context.set_text));
  }
  const Xt_branch* b = Xt_find_branch(code);
  if (!b) return Xt_error(el, 69);
  return b->fn(el, path, slots, depth);
}

int values(Xml_node* root, Xml_slots* slots, bool write) {
  const char* name = write ? "setpoint" : "value";
  Xml_node* el = Xml_find_child(root, name);
  if (!el) return fail(68);
  for (; el; el = el->next) {
    bool fatal = false;
    // Each element starts from the request's own fields: nothing a walk set for the one before
    // is carried over.
    int32_t eds = Xml_context.eds_only, tes = Xml_context.tessaro_only, em = Xml_context.em370_only;
    std::memset(&Xml_context, 0, sizeof Xml_context);
    Xml_context.eds_only = eds;
    Xml_context.tessaro_only = tes;
    Xml_context.em370_only = em;
    Xml_request_mode = write ? XT_WRITE : XT_READ;
    if (!one_element(el, slots, write, &fatal)) return 0;
    if (fatal) return 0;
  }
  return 1;
}
}  // namespace

int read_system(Xml_node* root, Xml_slots* slots) {
  request_user(root, slots);
  Xt_sliced_read sliced;
  Xml_context.request_type = xtree_slot_int(slots, Kw::type);
  Xml_node* syst = Xml_add_children(root, 1, "syst", 3, 0);
  if (!syst || !Xml_set_attrs(syst, 1, "tag_id", 2, "SYS")) return fail(7);
  if (front_end() && Xml_session_word != 0) {
    char text[Xval_text_size] = "";
    int r = Xval_gets(Item_global_id, text);
    Xml_node* g = r == 0 ? Xml_add_children(syst, 1, "global_id", 2, text)
                         : Xml_add_children(syst, 1, "global_id", 3, 0);
    if (!g) return fail(7);
    int ok = r == 0 ? Xml_set_attrs(g, 2, "tag_id", 2, "SYS.g_id", "rw", 0, 1)
                    : Xml_set_attrs(g, 1, "tag_id", 2, "SYS.g_id") && Xml_set_element_error(g, 10);
    if (!ok) return fail(7);
  }
  for (const Xt_branch& b : Xt_branches) {
    char path[Xt_path_size] = "SYS";
    Xml_request_mode = XT_BUILD;
    if (!b.fn(syst, path, slots, 0)) return 0;
  }
  return 1;
}

int read_branch(Xml_node* root, Xml_slots* slots) {
  request_user(root, slots);
  Xt_sliced_read sliced;
  Xml_context.full = xtree_slot_int(slots, Kw::full);
  Xml_context.detail = xtree_slot_int(slots, Kw::detail);
  Xml_list_start = Xml_slot_set(slots, Kw::index) ? xtree_slot_int(slots, Kw::index) : 1;
  Xml_context.list_count = xtree_slot_int(slots, Kw::count);
  char path[Xt_path_size];
  int r = cut_root(slots, path);
  if (r) return fail(r);
  char code[Xt_path_size];
  int index;
  Tag_path_split(code, path, &index);
  // A branch that is not one of the twelve (a malformed index or "g_id" included) fails the request:
  // an error put on the root would be replaced by the reply's "0".
  if (index == -2) return fail(69);
  int depth = 3;
  if (path[0] == '\0') {
    depth = 0;
    Copy_text(path, code, int(sizeof path) - 1);
  }
  const Xt_branch* b = Xt_find_branch(code);
  if (!b) return fail(69);
  return b->fn(root, path, slots, depth) ? 1 : 0;
}

int read_value(Xml_node* root, Xml_slots* slots) {
  request_user(root, slots);
  return values(root, slots, false);
}

int write_value(Xml_node* root, Xml_slots* slots) {
  request_user(root, slots);
  if (Xml_session_word == 0) return fail(15);
  return values(root, slots, true);
}

// The options of one option list, named as the list-id leaves name it ("LIS_" and the list's name):
// list with the option count, then one value per option (after list, not inside it) with the
// option's value as id and its text in the reply language.
int read_phrase_list(Xml_node* root, Xml_slots* slots) {
  request_user(root, slots);
  if (!Xml_slot_set(slots, XK_LIST_ID)) return fail(2);
  const char* name = Xml_slot_text(slots, XK_LIST_ID);
  const unsigned code = std::strlen(name) > 3 ? Find_mmi_code(name) : 0;
  const Phrase_list* list = Get_list_record(code);
  if (!list) return fail(2);
  Xml_node* head = Xml_add_children(root, 1, "list", 3, 0);
  if (!head || !Xml_set_attrs(head, 1, "total", 0, int(list->count))) return fail(7);
  for (int p = 0; p < list->count; p++) {
    char text[Option_text_size];
    Xml_phrase_text(list->phrase[p], text, Option_text_size);
    Xml_text_to_utf8(text);
    Xml_node* v = Xml_add_children(root, 1, "value", 2, text);
    if (!v || !Xml_set_attrs(v, 1, "id", 0, int(list->first) + p)) return fail(7);
  }
  return 1;
}
