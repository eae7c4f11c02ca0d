// Networked-node value requests: read_val and write_val answer one val element per value of a
// generic networked node, by the value's tag or its value number (cid, vid); the values themselves
// come from the node-value cells (Xval_*). And the node commands (set_defrost, set_light,
// set_main_switch, set_cleaning, set_shutdown, set_night_setback), each switching one function of
// a node off or on through the parameter its device description names for it; and
// read_device_schedules, the schedules a node follows.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"

using xml_handler::fail;

namespace {
// Keyword ids of the attributes read here.
const uint16_t read_slots[] = {13,    Kw::nodetype, Kw::node, Kw::mod, Kw::point,   Kw::sect, Kw::vid,
                               Kw::cid, Kw::field,    Kw::min,  Kw::max, Kw::default_, Kw::all,  Kw::tag};
const uint16_t write_slots[] = {7, Kw::authtype, Kw::nodetype, Kw::node, Kw::vid, Kw::cid, Kw::tag, Kw::set};

// Access levels of a write, by the index L = level byte - 1.
enum { SUPERVISOR, REFRIG_ALL, REFRIG_SET, HVAC_ALL, HVAC_SET, COMPLETE, ALARMS };
constexpr unsigned bit(int l) { return 1u << l; }
// The levels that may write a value of each access class (SUPERVISOR always may).
struct Authtype_row {
  int32_t authtype;
  unsigned levels;
};
constexpr unsigned SET_LEVELS = bit(SUPERVISOR) | bit(REFRIG_ALL) | bit(REFRIG_SET) | bit(HVAC_SET);
constexpr unsigned ALL_LEVELS = bit(SUPERVISOR) | bit(REFRIG_ALL) | bit(REFRIG_SET) | bit(HVAC_ALL) |
                                bit(HVAC_SET) | bit(COMPLETE) | bit(ALARMS);
constexpr Authtype_row authtype_rows[] = {
    {1, bit(SUPERVISOR) | bit(REFRIG_ALL)},
    {2, bit(SUPERVISOR)},
    {4, bit(SUPERVISOR) | bit(REFRIG_ALL) | bit(REFRIG_SET) | bit(HVAC_ALL)},
    {256, bit(SUPERVISOR) | bit(REFRIG_ALL) | bit(REFRIG_SET) | bit(HVAC_ALL)},
    {8, bit(SUPERVISOR) | bit(REFRIG_ALL) | bit(REFRIG_SET) | bit(HVAC_SET) | bit(COMPLETE)},
    {512, bit(SUPERVISOR) | bit(REFRIG_ALL) | bit(REFRIG_SET) | bit(HVAC_SET) | bit(COMPLETE)},
    {16, SET_LEVELS},   {32, SET_LEVELS},   {64, SET_LEVELS},    {128, SET_LEVELS},
    {1024, SET_LEVELS}, {2048, SET_LEVELS}, {4096, SET_LEVELS},  {8192, SET_LEVELS},
    {32768, SET_LEVELS}, {65536, SET_LEVELS},
    {16384, ALL_LEVELS},
    {131072, bit(SUPERVISOR) | bit(REFRIG_ALL)},  {262144, bit(SUPERVISOR) | bit(REFRIG_ALL)},
    {524288, bit(SUPERVISOR) | bit(REFRIG_ALL)},  {1048576, bit(SUPERVISOR) | bit(REFRIG_ALL)},
    {2097152, bit(SUPERVISOR) | bit(REFRIG_ALL)}, {INT32_MIN, bit(SUPERVISOR) | bit(REFRIG_ALL)},
};

// The node record of the element's node position; false when the position names no node.
bool xsvc_node_of(const Xml_slots* slots, Bdpt* bp) {
  Bdpt_from_index(bp, 16, int(Xml_slot_long(slots, Kw::node)));
  return bp->kind == 16 && bp->bpidx != 0;
}
uint32_t value_number(const Xml_slots* slots) {
  return uint32_t(Xml_slot_long(slots, Kw::cid)) * 65536u + uint32_t(Xml_slot_long(slots, Kw::vid) & 0xffff);
}
// At most 20 characters of the tag and 15 of the value text are used.
void cut_copy(char* out, size_t size, const char* text) { std::snprintf(out, size, "%s", text); }

void element_error(Xml_node* el, int code) {
  Xml_set_text(el, "");
  Xml_set_element_error(el, code);
}
}  // namespace

bool Authtype_allows(int32_t authtype, int level) {
  if (level == SUPERVISOR) return true;
  if (level < 0 || level > ALARMS) return false;
  for (const Authtype_row& r : authtype_rows)
    if (r.authtype == authtype) return (r.levels & bit(level)) != 0;
  return false;
}

bool Xval_read_element(Xml_node* el, char* out, Xml_slots* slots) {
  out[0] = '\0';
  if (Xml_slot_long(slots, Kw::nodetype) != 16) return false;
  Bdpt bp;
  if (!xsvc_node_of(slots, &bp)) return false;
  bool has_field = Xml_slot_set(slots, Kw::field);
  int field = has_field ? Xml_keyword_id(Xml_slot_text(slots, Kw::field)) - Kw::name : 0;
  if (has_field && (field < 0 || field > 4)) return false;
  int num_only = int(Xml_slot_long(slots, Kw::num_only));
  int range = has_field ? 0 : int(Xml_slot_long(slots, Kw::valid_only));
  if (Xml_slot_set(slots, Kw::tag)) {
    char tag[21];
    cut_copy(tag, sizeof tag, Xml_slot_text(slots, Kw::tag));
    return Xval_read_node(el, out, &bp, tag, field, num_only, range);
  }
  return Xval_read_point(el, out, bp.addr, value_number(slots), field, num_only, range);
}

bool Xval_write_element(Xml_node* el, char* out, Xml_slots* slots) {
  out[0] = '\0';
  if (Xml_slot_long(slots, Kw::nodetype) != 16) return false;
  Bdpt bp;
  if (!xsvc_node_of(slots, &bp)) return false;
  char set[16];
  cut_copy(set, sizeof set, Xml_slot_text(slots, Kw::set));
  if (Xml_slot_set(slots, Kw::tag)) {
    char tag[21];
    cut_copy(tag, sizeof tag, Xml_slot_text(slots, Kw::tag));
    return Xval_write_node(el, out, &bp, tag, set);
  }
  return Xval_write_point(el, out, &bp, value_number(slots), set);
}

int read_val(Xml_node* root, Xml_slots* slots) {
  int count = Xml_count_same_name(root, "val");
  if (count == 0) return 0;
  int done = 0;
  for (Xml_node* el = Xml_path(root, "val", -1, ""); el && done < count; el = el->next, done++) {
    Xml_clear_attr_slots(slots, read_slots);
    if (!el->attr || !el->attr[0] || !Xml_get_request_attrs(el, slots)) {
      element_error(el, 2);
      continue;
    }
    if (Xml_slot_set(slots, Kw::nodetype) && Xml_slot_long(slots, Kw::nodetype) != 16) return 0;
    char out[Xval_text_size] = "";
    bool ok = Xml_slot_set(slots, Kw::nodetype) && Xml_slot_set(slots, Kw::node) && Xval_read_element(el, out, slots);
    if (!ok) {
      element_error(el, 2);
      continue;
    }
    // Field all puts its results on the element itself.
    bool all = Xml_keyword_id(Xml_slot_text(slots, Kw::field)) == Kw::all;
    if (!all && !Xml_set_text_copy(el, out)) return 0;
  }
  return done;
}

int write_val(Xml_node* root, Xml_slots* slots) {
  // The request needs valid credentials on its root; an element may carry its own, which count
  // for that element only.
  Xml_slot root_acct = slots->slot[Kw::acct], root_auth = slots->slot[Kw::auth];
  if ((Xml_user_code(slots) >> 8) > 7) {
    Xml_status = 15;
    return 0;
  }
  int count = Xml_count_same_name(root, "val");
  if (count == 0) return 0;
  int done = 0;
  for (Xml_node* el = Xml_path(root, "val", -1, ""); el && done < count; el = el->next, done++) {
    Xml_clear_attr_slots(slots, write_slots);
    slots->slot[Kw::acct] = root_acct;
    slots->slot[Kw::auth] = root_auth;
    if (!el->attr || !el->attr[0] || !Xml_get_request_attrs(el, slots)) {
      element_error(el, 2);
      continue;
    }
    uint16_t user = Xml_user_code(slots);
    int level = (user >> 8) - 1;
    // The audit line of a written value names this element's user.
    Xml_session_word = user;
    int code = Authtype_allows(int32_t(Xml_slot_long(slots, Kw::authtype)), level) ? 0 : 15;
    char out[Xval_text_size] = "";
    bool ok = code == 0 && Xml_slot_set(slots, Kw::nodetype) && Xml_slot_set(slots, Kw::node) &&
              Xval_write_element(el, out, slots);
    if (ok) {
      if (!Xml_set_text_copy(el, out)) return 0;
      continue;
    }
    if (!Xml_set_element_error(el, code ? code : 72)) {
      Xml_status = 7;
      return 0;
    }
  }
  slots->slot[Kw::acct] = root_acct;
  slots->slot[Kw::auth] = root_auth;
  return done;
}

namespace {
const uint16_t command_slots[] = {5, Kw::operation, Kw::nodetype, Kw::node, Kw::mod, Kw::point};
constexpr int GN_NODE_KIND = 16;

// The six commands by keyword id: the routine of each operation, the state texts and the
// function text.
struct Node_command {
  int action;
  void (*off)(int pos);
  void (*on)(int pos);
  void (*set)(int pos, int state);
  int off_text, on_text, function;
};
const Node_command node_commands[] = {
    {177, Gn_defrost_stop, Gn_defrost_start, nullptr, FPH_Off, FPH_On, FPH_Defrost},
    {178, nullptr, nullptr, Gn_set_light, FPH_Manual_Off, FPH_Manual_On, FPH_Lights},
    {179, nullptr, nullptr, Gn_set_main_switch, FPH_Manual_Off, FPH_Manual_On, FPH_Main_Switch},
    {180, nullptr, nullptr, Gn_set_cleaning, FPH_Manual_Off, FPH_Manual_On, FPH_Cleaning},
    {181, nullptr, nullptr, Gn_set_shutdown, FPH_Manual_Off, FPH_Manual_On, FPH_Shutdown},
    {182, nullptr, nullptr, Gn_set_night_setback, FPH_Manual_Off, FPH_Manual_On, FPH_Night_Setback},
};

// An address byte of the request: the slot's whole number taken modulo 256 (0 when absent); false
// for a text that is no number.
bool slot_byte(Xml_slots* slots, int id, int32_t* out) {
  *out = 0;
  if (!Xml_slot_set(slots, id)) return true;
  if (!Xval_parse_int(Xml_slot_text(slots, id), out)) return false;
  *out &= 0xFF;
  return true;
}
}  // namespace

namespace {
// The node position (1..162) of the request's address of a networked generic node: 0 with
// Xml_status set when the address names none (11 another kind, else the default 10).
int node_of_request(Xml_node* root, Xml_slots* slots, const uint16_t* own) {
  Xml_clear_attr_slots(slots, own);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  int32_t kind, node, mod, point;
  if (!slot_byte(slots, Kw::nodetype, &kind) || kind != GN_NODE_KIND) return fail(11);
  if (!slot_byte(slots, Kw::node, &node) || !slot_byte(slots, Kw::mod, &mod) || !slot_byte(slots, Kw::point, &point))
    return 0;
  Bdpt bp;
  Bdpt_from_addr(&bp, int(kind), int(node), int(mod), int(point));
  return int(bp.bpidx);
}
}  // namespace

int read_device_schedules(Xml_node* root, Xml_slots* slots) {
  static const uint16_t own[] = {4, Kw::nodetype, Kw::node, Kw::mod, Kw::point};
  const int n = node_of_request(root, slots, own);
  if (n == 0) return 0;
  static const struct {
    int pnum;
    const char* element;
  } kinds[] = {{octl_gsp_defrost, "defrost_sch_id"},
               {octl_gsp_case_lites, "case_light_sch_id"},
               {octl_gsp_nite_setbk, "night_setback_sch_id"},
               {octl_gsp_start_stop, "shutdown_sch_id"}};
  int total = 0;
  for (const auto& k : kinds) {
    const int32_t sch = Db_getval(k.pnum, BPINDEX, n);
    if (sch == 0) continue;
    if (sch < 0 || sch > 100) return 0;
    total++;
    if (!Xml_add_children(root, 1, k.element, 0, int(sch))) return 0;
  }
  return Xml_add_children(root, 1, "total_sch", 0, total) != nullptr;
}

int set_defrost(Xml_node* root, Xml_slots* slots, int action_id) {
  const Node_command* cmd = nullptr;
  for (const Node_command& c : node_commands)
    if (c.action == action_id) cmd = &c;
  if (!cmd) return 0;
  if (!Xml_request_user(nullptr, slots, XML_USER_CODE, XML_ROW_SUPERVISOR)) return 0;
  const int n = node_of_request(root, slots, command_slots);
  if (n == 0) return 0;
  int32_t op;
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::operation), &op) || op < 0 || op > 1) return fail(11);
  const int pos = n - 1;
  // A node without a description, or whose description lacks the function, is sent nothing by the
  // routine; the command still answers "Success" and is recorded.
  if (cmd->set) cmd->set(pos, int(op));
  else (op ? cmd->on : cmd->off)(pos);
  // "Web set to <state>" under "<node name> <function>".
  char name[DB_REQ_TEXT] = "", function[Xml_text_max], state[Xml_text_max], pattern[Xml_text_max], title[400],
      line[400];
  Db_gets(name, octl_name, BPINDEX, n);
  std::snprintf(title, sizeof title, "%s %s", name, Xml_phrase(cmd->function, function));
  Xml_phrase(op ? cmd->on_text : cmd->off_text, state);
  // The phrase's "%s" is filled by hand: a phrase text is never used as a format.
  Xml_phrase(MPH_Web_set_to_PCT_s, pattern);
  const char* mark = std::strstr(pattern, "%s");
  if (mark) std::snprintf(line, sizeof line, "%.*s%s%s", int(mark - pattern), pattern, state, mark + 2);
  else std::snprintf(line, sizeof line, "%s %s", pattern, state);
  Xml_audit_user(title, line);
  if (!Xml_add_children(root, 1, "operation", 2, "Success")) return 0;
  return 1;
}
