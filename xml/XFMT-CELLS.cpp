// Cells of one object in a reply: the value of a generic networked node's parameter by tag or
// value number.
//
// A node's parameters are known only through the device description installed in its slot
// (octl_generic_file_idx of the node). The device library of this build installs
// no slot yet, so no node has parameters: every cell answers false with an empty text, which the
// handlers report on the element (read_val error 2, write_val error 72).
#include "xml/XML.h"

bool Xval_read_node(Xml_node*, char* out, const Bdpt*, const char*, int, int, int) {
  out[0] = '\0';
  return false;
}

bool Xval_read_point(Xml_node*, char* out, int, uint32_t, int, int, int) {
  out[0] = '\0';
  return false;
}

bool Xval_write_node(Xml_node*, char* out, const Bdpt*, const char*, const char*) {
  out[0] = '\0';
  return false;
}

bool Xval_write_point(Xml_node*, char* out, const Bdpt*, uint32_t, const char*) {
  out[0] = '\0';
  return false;
}
