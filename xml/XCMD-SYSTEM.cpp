// Software, system notes and small settings: read_software, write_sys_notes, read_sys_notes,
// set_inhibit and clear_prof_stats.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"

using xml_handler::fail;

namespace {
// These handlers answer small requests about the software version, system notes, alarm inhibits
// and statistics resets. Those that take attributes clear their own ids in the shared slots first,
// then read root's attributes into them, so a value left by an earlier request cannot pass for a
// given one. Results go back as children added to root; refusals return 0 or go through fail with
// a code. Both note handlers build the file name with the same helper, so equal attributes name
// the same note. An id array starts with the number of ids that follow.
const uint16_t note_slots[] = {7, Kw::acct, Kw::auth, Kw::arg1, Kw::arg2, Kw::arg3, Kw::type, Kw::filename};
const uint16_t inhibit_slots[] = {6, Kw::set_inhibit, Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::operation};
const uint16_t value_slots[] = {1, Kw::value};
constexpr int Note_max = 512;

// The note's file name: the filename attribute, else "%1.1s%2.2s%2.2s%2.2s" of type and the three
// arguments with blanks made zeros, then ".txt".
void note_file_name(Xml_slots* slots, char* out, int size) {
  if (Xml_slot_set(slots, Kw::filename)) {
    std::snprintf(out, size_t(size), "%s", Xml_slot_text(slots, Kw::filename));
    return;
  }
  // The widths pad and the precisions cut, so the base is 7 characters for single-byte text: type
  // A with arguments 1, 12 and 3 gives "A 112 3", then "A011203.txt".
  char base[16];
  std::snprintf(base, sizeof base, "%1.1s%2.2s%2.2s%2.2s", Xml_slot_text(slots, Kw::type), Xml_slot_text(slots, Kw::arg1),
                Xml_slot_text(slots, Kw::arg2), Xml_slot_text(slots, Kw::arg3));
  Spaces_to_zeros(base);
  std::snprintf(out, size_t(size), "%s.txt", base);
}

// The system-note store. This build keeps no notes: a write is refused and a read finds nothing.
bool note_store_write(const char*, const char*) { return false; }
int note_store_read(const char*, char* out) {
  out[0] = 0;
  return 0;
}
}  // namespace

int read_software(Xml_node* root, Xml_slots*) {
  char name[Xml_text_max];
  Db_gets(name, syst_vqc74_name);
  // The name is stored in the controller's code page and replies are UTF-8, so it is converted
  // before it is added.
  Xml_text_to_utf8(name);
  return Xml_add_children(root, 3, "count", 0, int(Db_getval(syst_num_of_vqc74s)), "unit_name", 2, name, "software",
                          2, this_compile_ver.text) != nullptr;
}

int write_sys_notes(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, note_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_request_user(root, slots, XML_USER_CODE, XML_ROW_SUPERVISOR)) return 0;
  Xml_node* txt = Xml_find_child(root, "txt");
  if (!txt) return 0;
  // A longer note is cut, in the request's own element too.
  if (std::strlen(txt->txt) > size_t(Note_max)) txt->txt[Note_max] = 0;
  char name[300];
  note_file_name(slots, name, sizeof name);
  // The name is added before the store is tried, so root carries it even when the write is refused
  // with 18.
  if (!Xml_add_children(root, 1, "filename", 2, name)) return fail(7);
  if (!note_store_write(name, txt->txt)) return fail(18);
  return 1;
}

int read_sys_notes(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, note_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  char name[300], note[Note_max + 1];
  note_file_name(slots, name, sizeof name);
  int n = note_store_read(name, note);
  if (n <= 0) return fail(19);
  // The terminator lands at index 512 at the latest, the last byte of note.
  note[n < Note_max ? n : Note_max] = 0;
  return Xml_add_children(root, 2, "txt", 2, note, "filename", 2, name) != nullptr;
}

int set_inhibit(Xml_node* root, Xml_slots* slots) {
  if (!Xml_request_user(root, slots, XML_USER_RECORDED, XML_ROW_WRITER)) return 0;
  Xml_clear_attr_slots(slots, inhibit_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  const int kind = int(Xml_slot_long(slots, Kw::nodetype) & 0xff);
  Bdpt bp;
  Bdpt_from_addr(&bp, kind, int(Xml_slot_long(slots, Kw::node) & 0xff), int(Xml_slot_long(slots, Kw::mod) & 0xff),
                 int(Xml_slot_long(slots, Kw::point) & 0xff));
  // Index 0 counts as no point found and must be turned away before it is used to look up the boot
  // tables.
  if (bp.bpidx == 0) return 0;
  int sg, ct;
  if (kind != 0) {
    // The point's two configured dimensions become the indexes under which its inhibit value is
    // stored.
    sg = Db_getval(boot_anlg_dim1, BPINDEX, int(bp.bpidx));
    ct = Db_getval(boot_anlg_dim2, BPINDEX, int(bp.bpidx));
  } else {
    // An on/off input must be one of a circuit's monitoring inputs.
    const int pnum = Db_getval(boot_digi_pnum, BPINDEX, int(bp.bpidx));
    if (pnum != rfct_clean_oi && pnum != rfct_mon_defr_oi && pnum != rfct_mon_digi_oi) return fail(14);
    sg = Db_getval(boot_digi_dim1, BPINDEX, int(bp.bpidx));
    ct = Db_getval(boot_digi_dim2, BPINDEX, int(bp.bpidx));
  }
  int32_t operation = 0;
  // A missing operation counts as 0; one that is given but does not parse is refused before
  // anything is written.
  if (Xml_slot_set(slots, Kw::operation) && !Xml_slot_int(slots, Kw::operation, &operation)) return fail(11);
  const int old = Db_getval(rfct_mon_pt_alrm_inhibit, sg, ct);
  // Operation 0 writes 2 whatever was stored. Any other operation writes 0, except over a stored
  // 3, which becomes 4.
  int value = operation == 0 ? 2 : 0;
  if (value == 0 && old == 3) value = 4;
  // A refused put is reported in the reply as "Failed", not through fail, and leaves no audit
  // entry.
  if (Gl_putval(value, rfct_mon_pt_alrm_inhibit, sg, ct) != 0)
    return Xml_add_children(root, 1, "operation", 2, "Failed") != nullptr;
  char from[Xml_text_max], to[Xml_text_max], title[Xml_text_max], line[2 * Xml_text_max + 32];
  Xml_phrase_text(FPH_From, from, sizeof from);
  Xml_phrase_text(FPH_To, to, sizeof to);
  Xml_phrase_text(FPH_Inhibit, title, sizeof title);
  std::snprintf(line, sizeof line, "%s %d %s %d", from, old, to, value);
  Xml_audit_write(line, title, Xml_session_word >> 8, Xml_session_word & 0xff);
  return Xml_add_children(root, 1, "operation", 2, "Success") != nullptr;
}

int clear_prof_stats(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, value_slots);
  Xml_get_request_attrs(root, slots);
  int32_t value = 0;
  if (Xml_slot_set(slots, Kw::value) && !Xml_slot_int(slots, Kw::value, &value)) return 0;
  if (value < 0 || value > 5) return 0;
  // 5 selects the history reset, written as 1; 0 to 4, with 0 for a missing value, are stored
  // unchanged in the other setting.
  if (value == 5) Gl_putval(1, hist_reset_stats);
  else Gl_putval(int32_t(value), prof_reset_stats, 1);
  return 1;
}
