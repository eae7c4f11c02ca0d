// Formatters the XML handlers share: the cells of one networked-node value, alarm-log records,
// history sample texts, small point and device texts. Included by xml/XML.h.
//
// Common contract (every function below unless it says otherwise):
// - Texts written to out are NUL-terminated, UTF-8 in the reply language (Xml_language), and fit
//   the size the declaration names; callers provide at least that many bytes.
// - Values are converted to the request's unit system (Xml_unit_system) as xml/XML.h describes.
// - Formatters never fail on bad indexes or a missing configuration: they answer a short fixed text
//   or false as stated, and never write outside out.
// - They read the database and the request context only; nothing here writes the database unless
//   the function says so (the write cells and the alarm acknowledge).
#pragma once
#include <cstdint>

struct Xml_node;
struct Xml_slots;
struct Bdpt;

// ---- Networked-node values (read_val, write_val) ---------------------------------------------------
// Size of every out text of the node-value cells.
constexpr int Xval_text_size = 200;
// Value source: 0 the node's current value, 1 the minimum, 2 the maximum, 3 the default, 4 all four
// as children value, min, max, def of the element.
// Reads the device parameter named by its XML tag (at most 20 characters) of the node bp; sets
// the element's attributes display, name, parval, units, units_index (and pending when the node
// was not asked for a fresh value). False when the node has no installed device slot or no such
// tag.
bool Xval_read_node(Xml_node* el, char* out, const Bdpt* bp, const char* tag, int source, int num_only,
                    int range);
// The same for a parameter named by its value number cid * 65536 + vid of the node whose address
// byte is node_addr.
bool Xval_read_point(Xml_node* el, char* out, int node_addr, uint32_t value_number, int source, int num_only,
                     int range);
// Writes the value text (at most 15 characters) into the parameter and sends it to the node; out is
// the new value text. False when the node has no installed slot, no such parameter, the parameter
// is not writable or the value is refused.
bool Xval_write_node(Xml_node* el, char* out, const Bdpt* bp, const char* tag, const char* value);
bool Xval_write_point(Xml_node* el, char* out, const Bdpt* bp, uint32_t value_number, const char* value);
// The element readers and writers of read_val and write_val: take the element's attributes from
// the slots (nodetype must be 16, node a node position), choose by tag and field.
bool Xval_read_element(Xml_node* el, char* out, Xml_slots* slots);
bool Xval_write_element(Xml_node* el, char* out, Xml_slots* slots);
// May a user of access level L (0 SUPERVISOR, 1 REFRIG_ALL, 2 REFRIG_SET, 3 HVAC_ALL, 4 HVAC_SET,
// 5 COMPLETE, 6 ALARMS) write a value of access class authtype? SUPERVISOR always may; an unknown
// class only SUPERVISOR; a level outside 0..6 never.
bool Authtype_allows(int32_t authtype, int level);
