// Shared pieces of the refrigeration branches of the system tree (racks, suction groups,
// compressors, circuits, cases, drives, condensers). Private to xml/tree/XTREE-REFR*.cpp and
// XTREE-COND*.cpp.
#pragma once
#include <functional>

#include "xml/tree/XTREE.h"

// Request state the nodes choose by.
inline bool Xr_system() { return Xml_request_mode2 == XT_SYSTEM; }
inline bool Xr_detail() { return Xml_context.detail != 0; }
inline bool Xr_full() { return Xml_context.full != 0; }
// The request field `type` is 1 or 2 (read_system for a front end: a few values in every view).
inline bool Xr_typed() { return Xml_context.request_type == 1 || Xml_context.request_type == 2; }

// A writer failure: request error 7, false.
inline bool Xr_fail() {
  Xml_status = 7;
  return false;
}

// The tag of an element built by hand outside read and write: in a locate request the located
// tag (*done when the locate has answered), else the path plus code[index]. False when the locate
// failed.
inline bool Xr_head_tag(Xml_node* host, const char* path, Xml_slots* slots, char* tag, const char* code,
                        int index, bool* done) {
  *done = false;
  if (Xml_request_mode == XT_LOCATE) return Xt_locate(host, path, slots, tag, done);
  Xt_tag(tag, path, code, index);
  return true;
}

// Whether a walk's member index lies within 1 and the count its list reads from count_item.
inline bool Xr_in_count(int count_item, int index) {
  int32_t count = 0;
  return Xval_geti(count_item, &count) == 0 && index >= 1 && index <= count;
}

constexpr uint8_t XR_RW = XA_READ | XA_WRITE, XR_RO = XA_READ;
constexpr uint8_t XR_LIST = XA_READ | XA_ERR_ON_ELEMENT;   // list-id rule

// A value child with a fixed text (an option list's name), tag_id = tag + "." + code and rw 0.
bool Xr_text_leaf(Xml_node* el, const char* tag, const char* element, const char* code, const char* text);
// The name of option list `list` as the system names it ("LIS_...").
const char* Xr_list_name(int list, char* out);
// read_value of a fixed text into `val` of host.
bool Xr_read_text(Xml_node* host, const char* text);

// A paged list's total (or error on el) and its members under `list`: from the request's start to
// the count when located, else all; the count is lowered to the total for the rest of the request.
bool Xr_paged_list(Xml_node* el, const char* tag, int count_item, bool located,
                   const std::function<bool(Xml_node*, char*, int)>& member);

// The user XML tags of a networked controller below a rack, a drive, a case or an HVAC unit: one
// algorithm with the owner's items.
struct Xr_owner {
  int value_item;   // value of a tag: the owner id the tag accessors take, and the write class of a tag
  int total_item;   // number of tags
  int name_item;    // name of tag xml_tag_index
  int flag_item;    // writable flag of tag xml_tag_index
  bool refuse_unwritable_first;  // a write to a tag that may not be written answers 10 before the
                                 // write right is asked (a case's tags)
};
bool Xr_xml_tags(const Xr_owner& o, Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xr_xml_tag(const Xr_owner& o, Xml_node* host, char* path, Xml_slots* slots, const char* name, int depth);

// Nodes of the branch called across files.
bool Xnode_suction(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_nightsetback(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_compressors(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_circuits(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_drives(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_condenser(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_defrosts(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_cases(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_dual_temp(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_circuit_relay(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_circuit_fan_relay(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_circuit_cutin(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_circuit_cutout(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_circuit_stage(Xml_node* host, char* path, Xml_slots* slots, int depth);
