// The steps the read handlers share: board points from a request or a reference parameter, node
// status, device slots of networked nodes, and reply texts.
#include "xml/cmd/XCMD-READ.h"

#include <cstdio>
#include <cstring>

#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

void Xr_request_point(Bdpt* bp, const Xml_slots* slots, int kind) {
  Bdpt_from_addr(bp, kind & 0xff, Xr_byte(slots, Kw::node), Xr_byte(slots, Kw::mod), Xr_byte(slots, Kw::point));
  Bdpt_addr_text(bp);
}

// The highest nonzero index decides how many are passed, so 0 means absent and real indices count
// from 1. A failed lookup leaves an invalid point, which callers recognise by bpidx 0.
void Xr_ref_point(Bdpt* bp, int pnum, int i1, int i2, int i3) {
  int rc;
  if (i3) rc = Db_get_bdpt(bp, pnum, i1, i2, i3);
  else if (i2) rc = Db_get_bdpt(bp, pnum, i1, i2);
  else if (i1) rc = Db_get_bdpt(bp, pnum, i1);
  else rc = Db_get_bdpt(bp, pnum);
  if (rc != AOK) Bdpt_invalid(bp);
  Bdpt_addr_text(bp);
}

int Xr_node_status(const Bdpt& bp) {
  if (bp.addr == 0 || bp.kind > 16) return 0;
  int32_t s;
  if (bp.ekind == 20) {
    if (bp.module == 0) return 0;
    s = Db_getval(dbsy_node_status_rco, int(bp.addr), int(bp.module));
  } else {
    // Status rows are numbered one above the kind: kind 0 uses row 1, kind 16 row 17.
    s = Db_getval(dbsy_node_status, int(bp.kind) + 1, int(bp.addr));
  }
  // A failed read counts as offline.
  return Db_last_status == AOK ? int(s) : 0;
}

void Xr_node_rule(const Bdpt& bp, int alarm_test, int* online, int* alarm) {
  *online = 0;
  *alarm = 0;
  // A point without a node is neither online nor in alarm, unlike status 0, which raises the
  // alarm.
  if (bp.addr == 0) return;
  switch (Xr_node_status(bp)) {
    case 0: *alarm = 1; break;
    case 1:
    case 2:
    case 6:
      *online = 1;
      *alarm = alarm_test;
      break;
    case 3:
    case 4:
      *online = 1;
      *alarm = 1;
      break;
    default: *online = 1; break;
  }
}

int Xr_own_unit() { return this_74_addr; }

int Xr_node_slot(int node) {
  if (node < 1 || node > DEV_NODES) return -1;
  const int32_t s = Db_getval(octl_generic_file_idx, BPINDEX, node);
  // Stored slots count from 1, returned ones from 0: 1 gives 0, and -1 means none.
  return Db_last_status == AOK && s >= 1 && s <= DEV_SLOTS ? int(s) - 1 : -1;
}

int Xr_installed_slot(int node) {
  const int s = Xr_node_slot(node);
  return s >= 0 && dev_slots[s].installed ? s : -1;
}

// Converts in place and returns the same buffer, so a call can stand inside an argument list.
char* Xr_utf8(char* out) {
  Xml_text_to_utf8(out);
  return out;
}

// out must have room for Xml_text_max bytes.
char* Xr_phrase(char* out, int phrase) {
  Xml_phrase_text(phrase, out, Xml_text_max);
  return Xr_utf8(out);
}

char* Xr_list(char* out, int list, int value) {
  if (!Xml_list_item_text(out, list, value)) out[0] = '\0';
  return Xr_utf8(out);
}

bool Xr_add_unit_name(Xml_node* el) {
  char name[Xml_text_max];
  Db_gets(name, syst_vqc74_name);
  return Xml_add_children(el, 1, "unit_name", 2, Xr_utf8(name)) != nullptr;
}
