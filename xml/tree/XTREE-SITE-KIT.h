// Pieces shared by the site, leak detector, lighting and miscellaneous-point branches for the nodes
// whose build or walk departs from the engine's (xml/tree/XTREE.h): a node that builds its own
// element, a walk that stores the next component's index, and lists with a fixed member count or
// a total of their own kind. Everything else of such a node (its gate, its read and write tables,
// the walk into its children) still runs through the engine from the node's data row.
#pragma once
#include "xml/tree/XTREE.h"

// Builds the element of a node under host with tag path tag; false only after a writer failure.
using Xs_builder = bool (*)(const void* ctx, Xml_node* host, const char* tag, int depth);

// Runs n: a walk, a read and a write go to the engine (or, with walk_index set, the walk stores
// the index of the component it cuts in that field first, whatever the child); when n is to be
// built (read_system, or read_branch located here) its gate is asked and build makes the element.
bool Xs_run(const Xt_node* n, Xml_node* host, char* path, Xml_slots* slots, int depth, Xs_builder build,
            const void* ctx = nullptr, int32_t Xml_context_rec::*walk_index = nullptr);

// The leaves of n in order (Xt_build_leaf), and its children from first to last - 1 with their
// depth rules, flags and build conditions.
bool Xs_leaves(const Xt_node* n, Xml_node* el, const char* tag);
bool Xs_children(const Xt_node* n, Xml_node* el, const char* tag, int depth, int first = 0, int last = -1);
// Calls node n (or fn) as a child of el whose tag path is tag.
bool Xs_child(const Xt_node* n, Xml_node* el, const char* tag, int depth);

// Lists whose count or total the engine's list does not give.
enum : uint8_t {
  XS_NO_TOTAL = 0,      // no `total` (a fixed member count)
  XS_TOTAL,             // `total` with rw 0
  XS_TOTAL_RW,          // `total` with rw 1
  XS_TOTAL_SETPOINT,    // `total` valued always, with the setpoint attributes of the count item
};
struct Xs_list {
  const Xt_node* node;            // XN_LIST row: element, code, count item, member, gate, leaves
  int fixed = 0;                  // > 0: always this many members, nothing read
  uint8_t total = XS_TOTAL;
  bool total_error_leaf = false;  // an unreadable count: a `total` with only `error` (else `error`
                                  // on the list element); the count is then 0
  bool leaves_after_total = false;  // the node's leaves follow the total
  bool list_always = false;       // `list` also for a count of 0
  bool end_in_system = false;     // read_system shows the element with its tag_id only
  uint8_t member_depth = XD_FULL_OR_SYSTEM;
  int16_t write_total = 0;        // item that write_value of `tl` writes (0: 69 or the node's rule)
};
bool Xs_list_run(const Xs_list* l, Xml_node* host, char* path, Xml_slots* slots, int depth);

// A leaf valued whatever `detail` says and given the setpoint attributes of its item (an integer
// leaf: tag_id, rw, min, max); a failed read gives the leaf with only `error`.
bool Xs_setpoint_leaf(Xml_node* el, const char* tag, const char* element, const char* code, int item);
// read_system builds no leaves in the lighting and misc-point objects apart from totals and
// names: fill rules that leave a leaf out in read_system and otherwise fill it as named.
bool Xs_in_system();
uint8_t Xs_ns_detail();
uint8_t Xs_ns_always();
uint8_t Xs_ns_setpoint();
// The list count leaf `total` (code tl) of el with the given rw.
bool Xs_total(Xml_node* el, const char* tag, int count, int rw);
// The request is at the end of its path on this node with leaf code `code` in mode `mode`.
bool Xs_at_leaf(const char* path, int depth, int mode, const char* code);

// ---- Nodes of the site branch that its head and its generic schedules call ------------------------
bool Xnode_routing(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_networks(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_authorize(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_generic_schedule_schedules(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_generic_schedule_defrosts(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_generic_schedule_pre_delay(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_generic_schedule_post_delay(Xml_node* host, char* path, Xml_slots* slots, int depth);

// ---- Nodes below a lighting zone (XTREE-LITE-DIMMER.cpp) -------------------------------------------
bool Xnode_dimmer(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_light_schedules(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_light_load_shed(Xml_node* host, char* path, Xml_slots* slots, int depth);
// The write of an ideal-power-saved value: the whole number of the set text ("2.5" writes 2),
// stored through the float item.
bool Xs_write_whole_float(Xml_node* host, int item);
// The relay list of the miscellaneous-points branch (XTREE-MISC-RELAY.cpp).
bool Xnode_misc_relays(Xml_node* host, char* path, Xml_slots* slots, int depth);
