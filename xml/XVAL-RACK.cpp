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

// The condenser's name and status text (kinds 1 and 2 air-cooled, 3 water-cooled; the row's gate
// has checked the kind).
int condenser_gets(int id, char* out) {
  int r = rack();
  if (r == 0) return XV_ACCESS;
  bool water = Xml_context.condenser_kind == 3;
  if (id == 553) {
    char label[DB_REQ_TEXT] = "";
    if (Db_gets(label, refr_racks_id, r) != AOK) return XV_ACCESS;
    char format[Xval_text_size];
    std::snprintf(format, sizeof format, "%s", Get_phrase_in_lang(water ? 3839 : 765, Xml_language));
    // The phrase is a format with one text argument; anything else in it is taken literally.
    const char* at = std::strstr(format, "%s");
    int head = at ? int(at - format) : 0;
    if (head > 60) head = 60;
    if (at) std::snprintf(out, Xval_text_size, "%.*s%.63s%.60s", head, format, label, at + 2);
    else std::snprintf(out, Xval_text_size, "%.60s %.63s", format, label);
    return XV_OK;
  }
  int32_t status = Db_getval(rfcd_algo_status, r);
  if (Db_last_status != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(water ? 4578 : 4359, status, Xml_language));
  return XV_OK;
}

int Xval_rack_gets(int id, char* out) {
  if (id == 553 || id == 655) return condenser_gets(id, out);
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
