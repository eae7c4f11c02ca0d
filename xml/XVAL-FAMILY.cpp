// Special items of the object families: values that are not one plain parameter at the context's
// indexes. Each family file serves its own items and answers 69 for the others, so the next
// family is asked.
#include "xml/XVAL.h"

namespace {
// Routes a special item to the family that serves it, first by id range and then by asking
// families in turn. XV_UNKNOWN passes the item to the next family, while another answer, refusals
// included, ends the search. Alarm items are settled at once. Rack items have a chain of their
// own, which is final for reads, but integer and float writes may leave it for the HVAC and
// miscellaneous families.
bool alarm_item(int id) { return id >= 1103 && id <= 1123; }
// The identity of an energy meter's networked node.
bool meter_node_item(int id) { return id >= 1016 && id <= 1019; }
bool rack_item(int id) { return (id >= 292 && id <= 655) || id == XI_RACK_XML_TAG_RW || id == XI_DRIVE_XML_TAGS_XML_TAG || id == XI_CASE_XML_TAGS_XML_TAG; }
// The circuit, defrost, case and condenser control-point items come after the rack's own cases.
int refr_gets(int id, char* out) {
  int rc = Xval_rack_gets(id, out);
  if (rc == XV_UNKNOWN) rc = Xval_circ_gets(id, out);
  if (rc == XV_UNKNOWN) rc = Xval_cpoint_gets(id, out);
  // The case family is asked last, so its XV_UNKNOWN stands as the answer of the whole chain.
  return rc == XV_UNKNOWN ? Xval_case_gets(id, out) : rc;
}
int refr_geti(int id, int32_t* v) {
  int rc = Xval_rack_geti(id, v);
  if (rc == XV_UNKNOWN) rc = Xval_circ_geti(id, v);
  // An XV_ACCESS from the circuit family stops here; it means the item is known but not available,
  // so later families must not be asked.
  if (rc == XV_UNKNOWN) rc = Xval_cpoint_geti(id, v);
  return rc == XV_UNKNOWN ? Xval_case_geti(id, v) : rc;
}
int refr_getf(int id, float* v) {
  int rc = Xval_rack_getf(id, v);
  if (rc == XV_UNKNOWN) rc = Xval_circ_getf(id, v);
  if (rc == XV_UNKNOWN) rc = Xval_cpoint_getf(id, v);
  return rc == XV_UNKNOWN ? Xval_case_getf(id, v) : rc;
}
}  // namespace

int Xval_family_gets(const Xval_row* r, char* out) {
  if (alarm_item(r->id)) return Xval_alarm_gets(r->id, out);
  if (rack_item(r->id)) return refr_gets(r->id, out);
  if (meter_node_item(r->id)) return Xval_owner_gets(r->id, out);
  int rc = Xval_hvac_gets(r->id, out);
  if (rc != XV_UNKNOWN) return rc;
  rc = Xval_light_gets(r->id, out);
  // The miscellaneous family closes the chain and takes the whole row instead of the id.
  return rc != XV_UNKNOWN ? rc : Xval_misc_gets(r, out);
}
int Xval_family_geti(const Xval_row* r, int32_t* v) {
  if (alarm_item(r->id)) return Xval_alarm_geti(r->id, v);
  if (rack_item(r->id)) return refr_geti(r->id, v);
  if (meter_node_item(r->id)) return Xval_owner_geti(r->id, v);
  int rc = Xval_hvac_geti(r->id, v);
  if (rc != XV_UNKNOWN) return rc;
  rc = Xval_light_geti(r->id, v);
  return rc != XV_UNKNOWN ? rc : Xval_misc_geti(r, v);
}
// There is no meter node test here, so ids 1016 to 1019 go on to the HVAC, light and miscellaneous
// families.
int Xval_family_getf(const Xval_row* r, float* v) {
  if (alarm_item(r->id)) return Xval_alarm_getf(r->id, v);
  if (rack_item(r->id)) return refr_getf(r->id, v);
  int rc = Xval_hvac_getf(r->id, v);
  if (rc != XV_UNKNOWN) return rc;
  rc = Xval_light_getf(r->id, v);
  return rc != XV_UNKNOWN ? rc : Xval_misc_getf(r, v);
}
int Xval_family_puts(const Xval_row* r, const char* text) {
  if (alarm_item(r->id)) return Xval_alarm_puts(r->id, text);
  if (rack_item(r->id)) {
    // Text writes ask the circuit family before the rack, the reverse of the reads, and the rack's
    // answer is final.
    int rc = Xval_circ_puts(r->id, text);
    return rc != XV_UNKNOWN ? rc : Xval_rack_puts(r->id, text);
  }
  int rc = Xval_hvac_puts(r->id, text);
  return rc != XV_UNKNOWN ? rc : Xval_misc_puts(r, text);
}
int Xval_family_puti(const Xval_row* r, int32_t v) {
  if (alarm_item(r->id)) return Xval_alarm_puti(r->id, v);
  if (rack_item(r->id)) {
    int rc = Xval_cond_puti(r->id, v);
    if (rc == XV_UNKNOWN) rc = Xval_circ_puti(r->id, v);
    if (rc == XV_UNKNOWN) rc = Xval_cpoint_puti(r->id, v);
    if (rc == XV_UNKNOWN) rc = Xval_case_puti(r->id, v);
    // An item that none of the four families knows falls through to the HVAC and miscellaneous
    // writers below.
    if (rc != XV_UNKNOWN) return rc;
  }
  int rc = Xval_hvac_puti(r->id, v);
  return rc != XV_UNKNOWN ? rc : Xval_misc_puti(r, v);
}
int Xval_family_putf(const Xval_row* r, double v) {
  if (alarm_item(r->id)) return Xval_alarm_putf(r->id, v);
  // This range lies inside the rack range, so it must be tested first: 560 goes to the condenser
  // writer alone, while 580 starts with the circuit family.
  if (r->id >= 557 && r->id <= 575) return Xval_cond_putf(r->id, v);
  if (rack_item(r->id)) {
    int rc = Xval_circ_putf(r->id, v);
    if (rc == XV_UNKNOWN) rc = Xval_cpoint_putf(r->id, v);
    if (rc == XV_UNKNOWN) rc = Xval_case_putf(r->id, v);
    if (rc != XV_UNKNOWN) return rc;
  }
  int rc = Xval_hvac_putf(r->id, v);
  return rc != XV_UNKNOWN ? rc : Xval_misc_putf(r, v);
}
