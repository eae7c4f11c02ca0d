// Private to the read handlers of xml/cmd/: the small steps they share (slot numbers, board points
// from a request, the node status rule, texts converted for the reply); the keyword ids they read
// are Kw:: (xml/XML.h). Everything runs in the request context (main thread, one request at a time).
#pragma once
#include <cstdint>

#include "Database/DB.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"
// The decimal value of a slot taken modulo 256 (absent: 0).
inline int Xr_byte(const Xml_slots* slots, int id) { return int(Xml_slot_long(slots, id) & 0xff); }
// Clears the handler's own count-prefixed slot list and copies the element's attributes.
inline bool Xr_read_attrs(Xml_node* el, Xml_slots* slots, const uint16_t* list) {
  Xml_clear_attr_slots(slots, list);
  return Xml_get_request_attrs(el, slots) != 0;
}

// The board point of the request's node, mod and point (each modulo 256) as a point of kind, with
// its address text.
void Xr_request_point(Bdpt* bp, const Xml_slots* slots, int kind);
// The board point a reference parameter holds at up to three indexes (0: not given), with its
// address text; an invalid record when the element holds none.
void Xr_ref_point(Bdpt* bp, int pnum, int i1 = 0, int i2 = 0, int i3 = 0);
// The communication status byte of the point's node (dbsy_node_status of its kind and node; a
// point of the remote condensing-unit class reads dbsy_node_status_rco of its node and module);
// 0 for node (or module) 0.
int Xr_node_status(const Bdpt& bp);
// The node status rule of networked controllers: node 0 gives online 0 and alarm 0; status 0
// online 0 and alarm 1; 1, 2, 6 online 1 and the alarm test; 3, 4 online 1 and alarm 1; 5 and 7
// up online 1 and alarm 0.
void Xr_node_rule(const Bdpt& bp, int alarm_test, int* online, int* alarm);
// This controller's unit number (the host of the device lists).
int Xr_own_unit();
// The device slot index 0..9 of networked node position 1..162 (octl_generic_file_idx - 1); -1 when
// the node has none.
int Xr_node_slot(int node);
// The same, and the slot must hold an installed description.
int Xr_installed_slot(int node);

// Reply texts, each converted to UTF-8 in place and returned (out: at least Xml_text_max bytes):
// a phrase of the reply language; an option-list item ("" outside the list); a database text.
char* Xr_phrase(char* out, int phrase);
char* Xr_list(char* out, int list, int value);
char* Xr_utf8(char* out);
// The controller's name (syst_vqc74_name) as the unit_name child of el; false when it cannot be added.
bool Xr_add_unit_name(Xml_node* el);
// A child element without text (nullptr when it cannot be added).
inline Xml_node* Xr_add_empty(Xml_node* parent, const char* name) { return Xml_add_children(parent, 1, name, 3, 0); }
