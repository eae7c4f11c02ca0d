// The XML system tree: every value of the item catalogue as one element of a tree rooted at SYS,
// produced anew for every request by node functions (read_system, read_branch, read_value,
// write_value). This header is the one every branch includes.
//
// A node is declared as DATA (an Xt_node row with its leaf rows and child rows) and run by one
// engine, Xt_run. A node that does not fit the table may be written as a plain Xnode_handler
// function and hooked in through a child row's `fn`; the engine helpers below (Xt_error,
// Xt_locate, Xt_add_element, Xt_build_leaf, ...) give it the same behaviour piece by piece.
//
// Rows are aggregates: declare them `constexpr`, with the builders below or with designated
// initializers (`constexpr Xt_node n{.element = "x", .code = "X", .shape = XN_LIST, ...}`, fields
// in declaration order).
//
// Declaring a branch (example: a list `things` (THS) of members `thing` (TH[n]) with a name group):
//
//   constexpr Xt_leaf name_leaves[] = {
//       {"name_display", "n_d", 901, XT_TEXT, XF_ALWAYS, 1, XA_READ | XA_WRITE},
//   };
//   constexpr Xt_node thing_name = Xt_leafgroup("name", "NM", name_leaves);
//   constexpr Xt_leaf thing_leaves[] = {
//       {"value", "val", 902, XT_FLOAT, XF_DETAIL, 0, XA_READ},
//       {"setpoint", "set", 903, XT_FLOAT, XF_SETPOINT, 1, XA_READ | XA_WRITE},
//       {"status_list_id", "s_l_id", 904, XT_TEXT, XF_ALWAYS, 0, XA_READ | XA_ERR_ON_ELEMENT},
//   };
//   constexpr Xt_child thing_children[] = {{"NM", &thing_name}};
//   constexpr Xt_node thing = Xt_member("thing", "TH", &Xml_context_rec::thing_index, thing_leaves,
//                                   thing_children);
//   constexpr Xt_node things = Xt_list("things", "THS", 900, &thing);
//   bool Xnode_things(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_run(&things, h, p, s, d); }
//
// Contract of every node (Xnode_handler): (host element, path, slots, depth) -> false only when the
// XML writer failed (Xml_status is then 7); true otherwise, also when an `error` was written.
//   - Build (Xml_request_mode 2, or after Locate): host is the element under which the node adds
//     its own; path is the host's tag path. Depth 0: the whole element; 1: element with tag_id only.
//   - Walk (mode 3, 4 or 5 and depth >= 2): path is the rest of the requested tag path below the
//     host; the node cuts one component and calls the child it names with the same host.
//   - End of path: mode 3 locates (a leaf code answers 70; otherwise the request's own tag_id
//     becomes the node's tag path, the mode becomes 2 and the node builds), mode 4 reads the leaf
//     named by path into `val` of the host, mode 5 writes it (the result code into `error`).
// Error placement: walk and end-of-path errors land on the host (the request's `value` or
// `setpoint` element, or the request root under read_branch); in a build a failed getter lands on
// its leaf (or on the node's element for XA_ERR_ON_ELEMENT leaves and list counts).
#pragma once
#include <cstdint>

#include "xml/XML.h"

using Xnode_handler = bool (*)(Xml_node* host, char* path, Xml_slots* slots, int depth);

// ---- Request state of the tree -------------------------------------------------------------------
// Tag paths live in fixed buffers of this size (at most 89 characters); the bracketed index of a
// component has at most 3 digits. A longer tag_id is refused with 69 before any node runs.
constexpr int Xt_path_size = 90;
constexpr int Xt_index_digits = 3;
// Request modes (Xml_request_mode) and scopes (Xml_request_mode2, the secondary mode).
constexpr int XT_BUILD = 2, XT_LOCATE = 3, XT_READ = 4, XT_WRITE = 5;
constexpr int XT_SYSTEM = 2, XT_TARGETED = 3;
// First member index a paging list lists (attribute `index` of read_branch, 1 by default).
extern int Xml_list_start;
// Clears the request fields and every object index and kind of the context block, the list start
// and the count: nothing of an earlier request is carried into this one.
void Xt_request_reset();
// While one lives, the tree's build may give the main loop back between elements (a long read:
// read_system, read_branch); Xt_slice_point does so when the slice is spent and other work waits,
// and keeps the request's state across.
struct Xt_sliced_read {
  Xt_sliced_read();
  ~Xt_sliced_read();
  Xt_sliced_read(const Xt_sliced_read&) = delete;
  Xt_sliced_read& operator=(const Xt_sliced_read&) = delete;

 private:
  bool was;
};
void Xt_slice_point();
// The requesting client is a front end (eds_only or tessaro_only) with a non-zero session word:
// front-end-only elements are shown. It grants no write right (the catalogue checks those).
bool Xt_front_end_view();

// ---- Tag paths ------------------------------------------------------------------------------------
// Cuts the first component off path (in place): code receives the component up to "[" or "." (at
// most Xt_path_size - 1 characters), *index the decimal number between "[" and "]" (-1 without
// brackets; -2 when the index is empty, longer than 3 characters, not a number or not closed).
// The path is shifted past the component, its bracket part and one ".". Answers path.
char* Tag_path_split(char* code, char* path, int* index);
// The decimal number between the first "[" and the following "]" (at most 3 digits), -1 without
// "[", -2 when malformed.
int Tag_path_index(const char* text);
// Tag path of a board point (kind 0..16, 1-based number) from its address text, and of a parameter
// element: 0, or 10 with "SYS" in out. out: Xt_path_size bytes.
int Tag_path_of_point(char* out, int kind, int point);
int Tag_path_of_address(const char* address, char* out, int point, int kind);
int Tag_path_of_parameter(char* out, int pnum, int i1, int i2, int i3);
// Owner parameter of a board point (0 for the kinds 20..22 and 255).
int Xval_point_slot(int kind, int point);

// ---- Node declarations (data) --------------------------------------------------------------------
// Value type of a leaf: the catalogue accessor that serves it.
enum Xt_type : char { XT_INT = 'i', XT_FLOAT = 'f', XT_TEXT = 's' };

// Fill rule of a leaf in a build (plain constants, not an enumeration: the fill functions mix them
// with uint8_t values).
constexpr uint8_t
  XF_ABSENT = 0,      // not built
  XF_ALWAYS = 1,      // valued whatever `detail` says (totals, list ids, some names)
  XF_DETAIL = 2,      // valued with `detail`, empty (tag_id and rw) without
  XF_SETPOINT = 3,    // valued with `detail` and given tag_id, rw, min, max by the setpoint writer;
                      // empty with the row's rw without
  XF_SYSTEM = 4,      // valued with `detail` or in read_system, empty otherwise
  XF_DETAIL_ONLY = 5, // valued with `detail`, absent without
  XF_EMPTY = 6,       // always empty
  XF_ADDRESS = 7;     // valued whatever `detail` says; left out (no error) when the read fails
// Access of a leaf in read_value / write_value, and where a failed getter lands in a build.
enum : uint8_t {
  XA_READ = 1,            // read_value answers it
  XA_WRITE = 2,           // write_value writes it
  XA_NOT_WRITABLE = 4,    // write_value answers 73 (default for codes not writable: 69)
  XA_ERR_ON_ELEMENT = 8,  // a failed getter puts `error` on the node's element, no leaf is added
};

struct Xt_leaf {
  const char* element;        // element name in a build; nullptr: read/write table only
  const char* code;           // leaf code (lower case)
  int16_t item;               // catalogue item
  char type;                  // Xt_type
  uint8_t fill;               // XF_*
  uint8_t rw;                 // rw of the valued (non-setpoint) and the empty form
  uint8_t access;             // XA_* bits
  uint8_t (*fill_fn)() = nullptr;       // when set: decides the fill rule at build time
  const char* empty_element = nullptr;  // element name of the empty form when it differs
};

// Depth a child element is built with.
enum Xt_depth : uint8_t {
  XD_FULL = 0,        // 1 unless `full` is set, else the node's own depth
  XD_FULL_OR_SYSTEM,  // 1 unless `full` is set or in read_system, else the node's own depth
  XD_OWN,             // the node's own depth
};
// Child flags.
enum : uint8_t {
  XC_NOT_SYSTEM = 1,  // not built in read_system (the node's build ends before it)
  XC_WALK_ONLY = 2,   // reached by a walk, never built by this node
  XC_BUILD_ONLY = 4,  // built, never walked into (its code answers 69 in a walk)
};

struct Xt_node;
struct Xt_child {
  const char* code;             // element code (upper case) that names the child in a walk
  const Xt_node* node;          // data node, or
  Xnode_handler fn = nullptr;   // a node written as a function
  uint8_t depth = XD_FULL;      // Xt_depth
  bool (*when)() = nullptr;     // built only when this holds (the walk reaches it regardless)
  uint8_t flags = 0;            // XC_* bits
};

// Node shapes.
enum Xt_shape : uint8_t {
  XN_GROUP = 0,   // element with leaves and child elements
  XN_OBJECT,      // same, with a gate that reads its object's kind (see gate)
  XN_LEAFGROUP,   // element whose children are all leaves: a path going on below it answers 69
  XN_LIST,        // list: total, then `list` with the members
};
// How a list takes its members.
enum Xt_members : uint8_t {
  XM_CONSECUTIVE = 0,  // 1..count
  XM_SCANNED,          // 1..bound, those for which in_use holds
  XM_PAGED,            // from Xml_list_start up to bound, those in use, at most `count` of them
                       // (0 or more than the total: the total)
  XM_PAGED_LOCATED,    // when the list itself was located by read_branch: from Xml_list_start to
                       // the total, at most `count`; otherwise 1..total
};
// Node flags.
enum : uint16_t {
  XN_TOTAL_ONLY_IN_SYSTEM = 1,  // list: read_system shows only the total
  XN_FULL_EVERY_SCOPE = 2,      // list: members get depth 1 unless `full`, also in read_system
  XN_WRITE_73 = 4,              // write_value of any code not writable here answers 73
  XN_NARROW_DEPTH = 8,          // walk: depth 1 only when the rest holds no "." and mode is not 3
  XN_NO_LOCATE_70 = 16,         // locate: no leaf test (the request's tag_id is taken as it is)
  XN_GATE_BUILD_ONLY = 32,      // the gate is asked only in a build
  XN_GATE_WALK_ONLY = 64,       // the gate is asked only outside a build
  XN_GATE_FIRST = 128,          // leaf group: the gate is asked before the depth test
  XN_TOTAL_SETPOINT = 256,      // list: `total` gets the setpoint attributes of the count item
};
// Where a closed gate answers.
enum Xt_gate_lands : uint8_t {
  XG_HOST = 0,  // `error` on the host element
  XG_OWN,       // the node's own element under the host, with only `error`
};

struct Xt_node {
  const char* element;                 // element name
  const char* code;                    // tag code; a member's own code carries "[index]"
  uint8_t shape = XN_GROUP;            // Xt_shape
  int32_t Xml_context_rec::*index = nullptr;  // member: its index field in the context block
  const Xt_leaf* leaves = nullptr;
  int nleaves = 0;
  const Xt_child* children = nullptr;
  int nchildren = 0;
  int (*gate)() = nullptr;             // 0: open; else the code a closed gate answers
  uint8_t gate_lands = XG_HOST;        // Xt_gate_lands
  uint16_t flags = 0;                  // XN_* bits
  // Lists only.
  int16_t count_item = 0;              // item of the member count (leaf `tl`)
  const Xt_node* member = nullptr;     // member node (its code and index field name the member)
  Xnode_handler member_fn = nullptr;   // or a member written as a function (code: member_code)
  const char* member_code = nullptr;
  uint8_t members = XM_CONSECUTIVE;    // Xt_members
  int16_t bound = 0;                   // XM_SCANNED / XM_PAGED: highest member index
  bool (*in_use)() = nullptr;          // XM_SCANNED / XM_PAGED: the member's configuration gate
  // Extra content added after the leaves and before the children (nullptr: none); false only
  // after a writer failure. el is the node's element, tag its tag path.
  bool (*build_extra)(Xml_node* el, const char* tag, int depth) = nullptr;
  // XM_PAGED lists: the number of members listed from the request's `count` and the total
  // (nullptr: 0 or more than the total means the total).
  int (*clip)(int requested, int total) = nullptr;
  // read_value / write_value of a code the tables do not serve: answers it (*handled set, result
  // false only after a writer failure) or leaves it to the tables.
  bool (*leaf_hook)(Xml_node* host, const char* code, bool* handled) = nullptr;
  // Asked after an open gate, in every mode (for example to read a value into the context block):
  // 0, or a code that lands on the host and ends the node.
  int (*entry)() = nullptr;
  // List: members are shown only when this holds (nullptr: always); the total is shown anyway.
  bool (*members_shown)() = nullptr;
};
// A list's `tl` is read from count_item; it is written only when the list has a leaf row for
// `tl` with XA_WRITE.
// A list's own children rows (for example a block shown before the members) are built after the
// total and before the members, and walked by their codes besides the member code.

// Row builders.
template <int NL, int NC>
constexpr Xt_node Xt_group(const char* element, const char* code, const Xt_leaf (&leaves)[NL],
                           const Xt_child (&children)[NC]) {
  Xt_node n{element, code};
  n.leaves = leaves;
  n.nleaves = NL;
  n.children = children;
  n.nchildren = NC;
  return n;
}
template <int NL>
constexpr Xt_node Xt_leafgroup(const char* element, const char* code, const Xt_leaf (&leaves)[NL],
                               int (*gate)() = nullptr) {
  Xt_node n{element, code, XN_LEAFGROUP};
  n.leaves = leaves;
  n.nleaves = NL;
  n.gate = gate;
  return n;
}
template <int NL, int NC>
constexpr Xt_node Xt_member(const char* element, const char* code, int32_t Xml_context_rec::*index,
                            const Xt_leaf (&leaves)[NL], const Xt_child (&children)[NC]) {
  Xt_node n = Xt_group(element, code, leaves, children);
  n.index = index;
  return n;
}

// Leaf rows that recur in the groups, by the item of the group's first leaf. A list id's access
// with XA_ERR_ON_ELEMENT answers its errors on the element.
// The units of the leaf at `item`: eng_units and its display at the next two items.
#define XT_UNITS_ROWS(item)                                                 \
  {"eng_units", "e_u", (item) + 1, XT_INT, XF_DETAIL, 0, XA_READ},          \
  {"eng_units_display", "e_u_d", (item) + 2, XT_TEXT, XF_DETAIL, 0, XA_READ}
// The units list id after them (the third item after the leaf's), shown by `fill`.
#define XT_UNITS_LIST_ROW(item, fill, access) {"eng_units_list_id", "e_u_l_id", (item) + 3, XT_TEXT, fill, 0, access}
// A writable setpoint of `type` with its units and units list id.
#define XT_SETPOINT_ROWS(item, type, list_fill, list_access)          \
  {"setpoint", "set", (item), type, XF_SETPOINT, 1, XA_READ | XA_WRITE}, \
  XT_UNITS_ROWS(item), XT_UNITS_LIST_ROW(item, list_fill, list_access)
// A value (float, read only) with its units.
#define XT_VALUE_ROWS(item) {"value", "val", (item), XT_FLOAT, XF_DETAIL, 0, XA_READ}, XT_UNITS_ROWS(item)
// A writable time; with its time units, their display and list id.
#define XT_TIME_ROW(item) {"time", "tm", (item), XT_INT, XF_SETPOINT, 1, XA_READ | XA_WRITE}
#define XT_TIME_ROWS(item, list_access)                                               \
  XT_TIME_ROW(item),                                                                  \
  {"time_units", "t_u", (item) + 1, XT_INT, XF_DETAIL, 0, XA_READ},                   \
  {"time_units_display", "t_u_d", (item) + 2, XT_TEXT, XF_DETAIL, 0, XA_READ},        \
  {"time_units_list_id", "t_u_l_id", (item) + 3, XT_TEXT, XF_ALWAYS, 0, list_access}
// A writable status with its display and list id.
#define XT_STATUS_ROWS(item, list_access)                                  \
  {"status", "status", (item), XT_INT, XF_SETPOINT, 1, XA_READ | XA_WRITE}, \
  {"status_display", "s_d", (item) + 1, XT_TEXT, XF_DETAIL, 0, XA_READ},    \
  {"status_list_id", "s_l_id", (item) + 2, XT_TEXT, XF_ALWAYS, 0, list_access}
// A writable use with its display and list id.
#define XT_USE_ROWS(item, list_access)                                 \
  {"use", "u", (item), XT_INT, XF_SETPOINT, 1, XA_READ | XA_WRITE},     \
  {"use_display", "u_dis", (item) + 1, XT_TEXT, XF_DETAIL, 0, XA_READ}, \
  {"use_list_id", "u_l_id", (item) + 2, XT_TEXT, XF_ALWAYS, 0, list_access}
// One night-setback schedule: type, its display and list id, start, stop, days and holidays.
#define XT_SCHEDULE_LEAVES(item)                                                     \
  {"type", "type", (item), XT_INT, XF_SETPOINT, 1, XA_READ | XA_WRITE},              \
  {"type_display", "type_d", (item) + 1, XT_TEXT, XF_DETAIL, 0, XA_READ},            \
  {"list_id", "l_id", (item) + 2, XT_TEXT, XF_ALWAYS, 0, XA_READ | XA_ERR_ON_ELEMENT}, \
  {"start", "srt_t", (item) + 3, XT_INT, XF_SETPOINT, 1, XA_READ | XA_WRITE},        \
  {"stop", "stp_t", (item) + 4, XT_INT, XF_SETPOINT, 1, XA_READ | XA_WRITE},         \
  {"days", "sb_d", (item) + 5, XT_TEXT, XF_DETAIL, 1, XA_READ | XA_WRITE},           \
  {"holidays", "sb_h", (item) + 6, XT_TEXT, XF_DETAIL, 1, XA_READ | XA_WRITE}
// A leaf group `name` (element, code, gate or nullptr) over the leaf rows given, which it keeps in
// name##_leaves.
#define XT_LEAF_GROUP(name, element, code, gate, ...)  \
  constexpr Xt_leaf name##_leaves[] = {__VA_ARGS__}; \
  constexpr Xt_node name = Xt_leafgroup(element, code, name##_leaves, gate)

constexpr Xt_node Xt_list(const char* element, const char* code, int count_item, const Xt_node* member) {
  Xt_node n{element, code, XN_LIST};
  n.count_item = int16_t(count_item);
  n.member = member;
  return n;
}

// ---- Engine ---------------------------------------------------------------------------------------
// Runs a node declared as data (the whole contract above).
bool Xt_run(const Xt_node* node, Xml_node* host, char* path, Xml_slots* slots, int depth);
// Calls a child row (data node or function).
bool Xt_call(const Xt_child* child, Xml_node* host, char* path, Xml_slots* slots, int depth);

// Helpers for nodes written as functions. Each answers false only after a writer failure (then
// Xml_status is 7).
// `error` = code on el.
bool Xt_error(Xml_node* el, int code);
// Adds a child element named name under el with only `error` = code.
bool Xt_error_element(Xml_node* el, const char* name, int code);
// Walk step: cuts the first component off path into code (and *index), adjusts *depth (0 when
// nothing is left, 1 when the rest begins with a lower-case letter; narrow: only when the rest
// holds no "." and the mode is not 3). False when the component is malformed (answer 69).
bool Xt_walk_split(char* code, char* path, int* index, int* depth, bool narrow);
// Locate at the end of a read_branch walk: a leaf code in path answers 70 (*done set, result of
// writing it); otherwise the request's tag_id is copied into tag, the mode becomes 2 and *done is
// false (the caller builds).
bool Xt_locate(Xml_node* host, const char* path, Xml_slots* slots, char* tag, bool* done);
// The tag path of a node being built: parent path, ".", code (and "[index]" when index >= 0).
void Xt_tag(char* tag, const char* parent, const char* code, int index);
// Adds element name under host with tag_id = tag. nullptr after a writer failure.
Xml_node* Xt_add_element(Xml_node* host, const char* name, const char* tag);
// Builds one leaf of element el whose tag path is tag, by its fill rule.
bool Xt_build_leaf(Xml_node* el, const char* tag, const Xt_leaf* leaf);
// read_value of one item into `val` (or `error`) of host.
bool Xt_read_item(Xml_node* host, int item, char type);
// write_value of one item from the request's set text: strict parse by type (a text that is not a
// number answers 11), the catalogue's put, its result into `error` of host.
bool Xt_write_item(Xml_node* host, int item, char type);
// What a write of the item answers before its value is read: the put's own refusal (15, 69), then
// 10 when the walk named a list member its list does not hold; 0 when the write may go on.
int Xt_write_refusal(int item, char type);
// Depth of a child by its rule.
int Xt_child_depth(uint8_t rule, int depth);

// ---- Top-level branches (the root walk) ------------------------------------------------------------
// In read_system order. The handlers call them with the branch's code cut from the path.
bool Xnode_state(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_site(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_controller(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_globals(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_leak_detectors(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_racks(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_hvacs(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_lights(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_energy(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_misc(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_alarms(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_history(Xml_node* host, char* path, Xml_slots* slots, int depth);

struct Xt_branch {
  const char* code;
  Xnode_handler fn;
};
extern const Xt_branch Xt_branches[12];
// The branch of a top-level code, nullptr when none.
const Xt_branch* Xt_find_branch(const char* code);
// A branch that has nothing yet: builds its element with tag_id only; any walk or leaf answers 69.
bool Xt_empty_branch(const char* element, const char* code, Xml_node* host, char* path,
                     Xml_slots* slots, int depth);

// ---- Load shedding (xml/tree/XTREE-SHED.cpp) --------------------------------------------------------
// Asset kinds by code: "AH" HVAC units, "LT" lighting zones, "MISC" relays of the miscellaneous
// points; the current asset is the kind's index of the context block (hvac_index, zone_index,
// point_index). Every write checks the session's right to the matching catalogue item.
bool Xshed_active();                  // the requested level is in force
bool Xshed_busy();                    // the system is busy with a load shed
bool Xshed_level_used(int level);     // some asset has exactly this level
// Stores the estimate of a level (sum of the estimates of every asset at most at that level; 0
// for level 0 or less) in lshd_aggr_est_power.
void Xshed_level_estimate(int level);
// Writes one site load-shed value, named by its parameter (lshd_start_time, lshd_stop_time,
// lshd_vq740_level, lshd_new_level), with its audit record (none for the new level) under the
// right to write the load-shed statistics' item; request: a start less than 120 s after the last
// request moves to it + 120 s. False when refused or for another parameter.
bool Xshed_apply(int32_t value, int pnum, bool request);
bool Xshed_asset_path(char* out, const char* kind);        // out: Xt_path_size bytes
bool Xshed_asset_level(uint8_t* out, const char* kind);
// Adds the assets of a level (containers hvacs, lights, relays with `total`) under level_el.
bool Xshed_level_assets(Xml_node* level_el, int level);
// Writes level, estimate (< 0: keep the stored one) and delay (< 0: keep) of the current asset.
bool Xshed_set_asset(int level, const char* kind, double estimate, int delay);
// set_shed_level for first and the following elements of its name, of one asset kind.
bool Xshed_set_level(Xml_node* first, Xml_slots* slots, const char* kind);
// The shed meter under root (0, 74 none set, 7 writer failure, or the meter count's code) and the
// list of every meter (false with Xml_status: 75 none configured, 7, or the count's code).
int Xshed_meter(Xml_node* root);
bool Xshed_meter_list(Xml_node* root);
// Makes the current energy meter (energy_meter_index) the shed meter; Xml_status 0 or the code.
bool Xval_meter_shed_info();
// Makes energy meter m (0: none) the load-shed meter: both elements of the shed meter stored (or
// neither), one audit record. 0, or 72 when the database refuses the store.
int Xshed_meter_store(int m);
