// Special items of the racks: the rack's name, which lives with the networked pack's node for a
// rack run by a pack, and in the rack's own name text otherwise.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "xml/XVAL.h"

namespace {
int rack() {
  int r = Xml_context.rack_index;
  return r >= 1 && r <= Dim_kind[DK_RK].size ? r : 0;
}

// The pack's node point (through the rack's first suction group), 0 when the rack is no pack.
int pack_point(int r) {
  if (Db_getval(refr_pack_enable, r) == 0) return 0;
  int lsg = Xval_lsg(r, 1);
  if (lsg < 1) return 0;
  int32_t p = Db_getval(rfgn_pack, lsg);
  return Db_last_status == AOK && p >= 1 && p <= Dim_kind[DK_OCTL].size ? int(p) : 0;
}
}  // namespace

int Xval_rack_gets(int id, char* out) {
  if (id != 293) return XV_UNKNOWN;
  int r = rack();
  if (r == 0) return XV_ACCESS;
  char buf[DB_REQ_TEXT] = "";
  if (int p = pack_point(r)) {
    if (Db_gets(buf, octl_description, BPINDEX, p, 1) != AOK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", buf);
  } else if (Xml_context.rack_kind == 0) {
    if (Db_gets(buf, refr_racks_id, r) != AOK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s %s", Get_phrase_in_lang(2958, Xml_language), buf);
  } else {
    if (Db_gets(buf, refr_oil_type, r) != AOK) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", buf[0] ? buf : Get_phrase_in_lang(839, Xml_language));
  }
  return XV_OK;
}

int Xval_rack_puts(int id, const char* text) {
  if (id != 293) return XV_UNKNOWN;
  int r = rack();
  if (r == 0) return XV_ACCESS;
  if (Xml_context.rack_kind == 0) return XV_NOT_WRITABLE;
  char old[Xval_text_size];
  int rc = Xval_gets(293, old);
  if (rc != XV_OK) return rc;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  stored[15] = '\0';
  int p = pack_point(r);
  rc = p ? Gl_puts(stored, octl_description, BPINDEX, p, 1) : Gl_puts(stored, refr_oil_type, r);
  if (rc != AOK) return XV_DB_FAIL;
  Xval_log_change(2751, Get_phrase(2370), old, text, 0, 0);
  return XV_OK;
}
