// Shared by the HVAC unit branch files (xml/tree/XTREE-HVAC*.cpp): the unit's child branches and
// the leaf rows they repeat.
#pragma once
#include "xml/tree/XTREE.h"

bool Xnode_cooling(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_heating(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_dehumidify(Xml_node* host, char* path, Xml_slots* slots, int depth);
bool Xnode_hvac_load_shed(Xml_node* host, char* path, Xml_slots* slots, int depth);
extern const Xt_node Xt_hvac_load_shed;

// The current unit's kind (control method 0..7) and the context fields the branches share: the
// current stage or schedule (stage_index), the night setback in use (setback_kind) and the
// dehumidify type (element_kind).
inline int Xt_hvac_kind() { return Xml_context.hvac_kind; }

// The steps the cooling, heating and dehumidify branches share.
namespace xt_hvac {
inline int kind() { return Xt_hvac_kind(); }
inline bool nsb_in_use() { return Xml_context.setback_kind != 0; }
// Gates: a unit of kind 3 has no such part (69); the night setback's offset (10) and schedule
// (42) answer while the setback is not in use.
inline int kind3_gate() { return kind() == 3 ? 69 : 0; }
inline int nsb_offset_gate() { return nsb_in_use() ? 0 : 10; }
inline int schedule_gate() { return nsb_in_use() ? 0 : 42; }
// The night setback's status and its list id are shown while it is in use.
inline uint8_t nsb_status_fill() { return nsb_in_use() ? XF_DETAIL : XF_ABSENT; }
inline uint8_t nsb_status_list_fill() { return nsb_in_use() ? XF_ALWAYS : XF_ABSENT; }
// The entry of a night-setback node: the setback's use (item) read into the context.
inline int nsb_entry(int item) {
  int32_t v = 0;
  int r = Xval_geti(item, &v);
  if (r == 0) Xml_context.setback_kind = v;
  return r;
}
}  // namespace xt_hvac

// A node row with its gate set (where a closed gate answers, and flags added).
constexpr Xt_node Xt_with_gate(Xt_node n, int (*gate)(), uint8_t lands = XG_HOST, uint16_t flags = 0) {
  n.gate = gate;
  n.gate_lands = lands;
  n.flags |= flags;
  return n;
}
// A node row made a member of a stage or schedule list (index: the current stage or schedule).
constexpr Xt_node Xt_stage_member(Xt_node n) {
  n.index = &Xml_context_rec::stage_index;
  return n;
}
// read_value of a night setback's status while the setback is not in use answers 42.
bool Xt_hvac_setback_status_hook(Xml_node* host, const char* code, bool* handled);

// Leaf rows. R: read only; RW: read and write.
constexpr uint8_t XT_R = XA_READ, XT_RW = XA_READ | XA_WRITE, XT_RL = XA_READ | XA_ERR_ON_ELEMENT;
// A writable setpoint (float) whose empty form is named after its group (the offsets).
#define XT_OFFSET_LEAVES(b)                                                            \
  {"setpoint", "set", (b), XT_FLOAT, XF_SETPOINT, 1, XT_RW, nullptr, "offset"}, XT_UNITS_ROWS(b)
