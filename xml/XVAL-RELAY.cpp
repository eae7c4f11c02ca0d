// The status of a digital output as supervisory software sees it, and its manual override.
#include <cstdio>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "xml/XVAL.h"

// Folds a digital point's value and override into one status code, 0 to 3, and turns such a code
// back into database writes.
bool Xval_relay_status(int32_t* status, char* text, int point) {
  if (point < 1 || point > Dim_kind[DK_DIGI].size) return false;
  int32_t on = Db_getval(digi_current_value, BPINDEX, point);
  if (Db_last_status != AOK) return false;
  int32_t ovr = Db_getval(digi_override_status, BPINDEX, point);
  int32_t rco = Db_getval(digi_rco_ro_override_status, BPINDEX, point);
  int32_t s;
  // Under override 2, rco 7 or 6 decides alone: with 7 the status is 1 even while the value is on.
  if (ovr == 2) s = rco == 7 ? 1 : rco == 6 ? 0 : on ? 2 : 3;
  else s = on ? 0 : 1;
  *status = s;
  static const uint16_t Phrases[4] = {489, 488, 2156, 2155};
  if (text) std::snprintf(text, Xval_text_size, "%s", Get_phrase_in_lang(Phrases[s], Xml_language));
  return true;
}

// Codes 0 and 1 both just clear the override; 2 forces on, any other number off.
int Xval_set_digi_override(int point, int status) {
  if (status == 0 || status == 1) return Gl_putval(0, digi_override_status, BPINDEX, point);
  int32_t old = Db_getval(digi_override_status, BPINDEX, point);
  int rc = Gl_putval(2, digi_override_status, BPINDEX, point);
  if (rc != AOK) return rc;
  rc = Gl_putval(status == 2 ? 1 : 0, digi_current_value, BPINDEX, point);
  // The value was refused, so the former override is written back; rc still returns the first
  // error.
  if (rc != AOK) Gl_putval(old, digi_override_status, BPINDEX, point);
  return rc;
}
