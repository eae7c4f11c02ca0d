// The item catalogue frame: the context block, the item flag table and the write permission, the
// six typed accessors with their common tails, the generic read and write of a parameter item, the
// audit record of a change and the strict parsing of written values.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"

Xml_context_rec Xml_context = {};

// ---- Item flag table ------------------------------------------------------------------------------
namespace {
struct Flag_pair {
  int32_t item;
  uint32_t flags;
};
// Sorted by item; one flag value per item; the closing {0, 0} is not counted.
const Flag_pair Flag_table[] = {
#include "xml/XVAL-FLAGS.inc"
    {0, 0}};
constexpr int Flag_pairs = int(sizeof Flag_table / sizeof Flag_table[0]) - 1;
static_assert(Flag_pairs == Xml_item_flag_count);
}  // namespace

int Xml_item_flags(int item) {
  int lo = 0, hi = Flag_pairs - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (Flag_table[mid].item == item) return int(Flag_table[mid].flags);
    if (Flag_table[mid].item < item) lo = mid + 1;
    else hi = mid - 1;
  }
  return 0;
}

int Xval_session_level() { return Xml_session_word >> 8; }

// The front-end bypass holds only for a request whose service-code log-in succeeded (the kind is
// set by that log-in alone); the request attributes eds_only and tessaro_only by themselves give
// nothing, so a user cannot lift his rights by adding them.
bool Xval_front_end() {
  return Xml_session_word != 0 && Xml_front_end_kind != 0 &&
         (Xml_context.eds_only != 0 || Xml_context.tessaro_only != 0 || Xml_front_end_kind != 0);
}

bool Xval_supervisor() {
  if (Xml_session_word == 0) return false;
  return Xval_front_end() || Xval_session_level() <= 1;
}

bool Xval_can_write(int item) {
  if (Xval_front_end()) return true;
  if (Xml_session_word == 0) return false;
  return Xval_level_may_write(Xval_session_level(), item);
}

bool Xval_level_may_write(int L, int item) {
  uint32_t f = uint32_t(Xml_item_flags(item));
  if (f == 0) return false;
  if (L <= 2 && f != 2) return true;
  switch (f) {
    case 1: return L <= 2;
    case 2: return L <= 1;
    case 4: return L == 3;
    case 8: return L == 5;
    case 16: case 32: case 64: case 128: case 4096: case 8192: case 1048576: case 2097152:
      return L == 3 || L == 5;
    case 256: return L == 3 || L == 4;
    case 512: return L == 5 || L == 6;
    case 1024: case 2048: return L >= 3 && L <= 6;
    case 16384: return L <= 7;
    case 32768: case 65536: case 131072: case 262144: case 524288: case 2147483648u: return L <= 2;
    default: return false;
  }
}

// ---- Audit record ---------------------------------------------------------------------------------
namespace {
// The two lines of a change's record: the title, and "object From old To new" with the units.
void change_texts(Xml_audit_text* out, const char* title, const char* object, const char* old_text,
                  const char* new_text, int old_unit, int new_unit) {
  char line[200], t[200];
  const char* from = Get_phrase(FPH_From);
  const char* to = Get_phrase(FPH_To);
  if (old_unit == 255 && new_unit == 255)
    std::snprintf(line, sizeof line, "%s %s %s %s %s", object, from, old_text, to, new_text);
  else if (old_text[0] == '\0')
    std::snprintf(line, sizeof line, "%s %s %s", object, to, new_text);
  else
    std::snprintf(line, sizeof line, "%s %s %s%s %s %s%s", object, from, old_text, Get_xml_unit_name(old_unit),
                  to, new_text, Get_xml_unit_name(new_unit));
  Copy_text(t, title, int(sizeof t) - 1);
  Xml_audit_texts(line, t, out);
}

// The record of a change a special item wrote itself, under the request's user.
void log_change_title(const char* title, const char* object, const char* old_text, const char* new_text,
                      int old_unit, int new_unit) {
  Xml_audit_text text;
  change_texts(&text, title, object, old_text, new_text, old_unit, new_unit);
  Write_notice(Xml_request_by(), FPH_PCT_s, text.title, text.line);
}
}  // namespace

int Xval_log_change(uint16_t phrase, const char* object, const char* old_text, const char* new_text,
                    int old_unit, int new_unit) {
  log_change_title(Get_phrase(phrase), object, old_text, new_text, old_unit, new_unit);
  return 0;
}

int Xval_log_float_change(uint16_t phrase, const char* object, double old_value, double new_value, int unit) {
  char a[48], b[48];
  std::snprintf(a, sizeof a, "%3.1f", old_value);
  std::snprintf(b, sizeof b, "%3.1f", new_value);
  return Xval_log_change(phrase, object, a, b, unit, unit);
}

// ---- Logical suction group ------------------------------------------------------------------------
int Xval_lsg(int rack, int group) {
  if (rack <= 0) return 0;
  if (rack > Dim_kind[DK_RK].size || group < 1 || group > Dim_kind[DK_SG].size) return 0;
  int32_t v = Db_getval(refr_sctn_grp_index, rack, group);
  return Db_last_status == AOK ? int(v) : 0;
}

// ---- Rows ---------------------------------------------------------------------------------------
const Xval_row* Xval_find_row(int item) {
  int lo = 0, hi = Xval_row_count - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (Xval_rows[mid].id == item) return &Xval_rows[mid];
    if (Xval_rows[mid].id < item) lo = mid + 1;
    else hi = mid - 1;
  }
  return nullptr;
}

bool Xval_item_info(int item, const char** element, char* type) {
  const Xval_row* r = Xval_find_row(item);
  if (!r) return false;
  if (element) *element = r->element;
  if (type) *type = r->type;
  return true;
}

namespace {
int32_t leak_value(int pnum, int d) {
  const Parm_def* p = Db_parm_def(pnum);
  return p && p->ndims > 0 ? Db_getval(pnum, d) : Db_getval(pnum);
}
}  // namespace

bool Xval_leak_gate(int test) {
  int d = Xml_context.leak_index;
  if (d < 1 || d > 50) return false;
  int32_t type = leak_value(glob_leak_type, d);
  switch (test) {
    case XLT_IN_RANGE: return true;
    case XLT_NOT_GAS_MONITOR: return Xml_context.leak_kind != 1;
    case XLT_GAS_MONITOR: return Xml_context.leak_kind == 1;
    case XLT_GAS_MONITOR_ZONE: return Xml_context.leak_kind == 1 && Xml_context.point_index >= 1 && Xml_context.point_index <= 16;
    case XLT_TYPE_1_OR_2: return type == 1 || type == 2;
    case XLT_TYPE_NOT_1: return type != 1;
    case XLT_ALARM_RELAY_USED: return type != 1 && leak_value(glob_leak_alarm_relay_enable, d) != 0;
    case XLT_SHUNT_RELAYS_USED: return type != 1 && leak_value(glob_leak_num_of_shunt_relay, d) != 0;
    default: return false;
  }
}

bool Xval_gate_holds(const Xval_row* r) {
  int32_t k;
  switch (r->gate) {
    case XGATE_CIRCUIT_KIND: k = Xml_context.circuit_kind; break;
    case XGATE_CONDENSER_KIND: k = Xml_context.condenser_kind; break;
    case XGATE_HVAC_KIND: k = Xml_context.hvac_kind; break;
    case XGATE_LEAK_TEST: return Xval_leak_gate(r->kinds);
    case XGATE_RACK_KIND: k = Xml_context.rack_kind; break;
    case XGATE_SETBACK_USED: return Xml_context.setback_kind != 0;
    case XGATE_ELEMENT_USED: return Xml_context.element_kind != 0;
    default: return true;
  }
  return k >= -2 && k <= 13 && ((r->kinds >> (k + 2)) & 1) != 0;
}

// ---- Day and holiday sets ------------------------------------------------------------------------
const char* Xval_set_alphabet(bool holidays) { return Get_phrase_in_lang(holidays ? FPH_P0042 : FPH_SMTWRFA, Xml_language); }

void Xval_set_letters(char* out, int set, bool holidays) {
  const char* letters = Xval_set_alphabet(holidays);
  int n = 0;
  for (int i = 0; letters[i] && i < 8; ++i) out[n++] = (set >> i) & 1 ? letters[i] : '-';
  out[n] = '\0';
}

// ---- Context indexes of a parameter -------------------------------------------------------------
namespace {
// The context index that addresses one dimension kind; -1 for a kind the context does not carry.
int32_t xval_context_index(int kind, int elem) {
  const Xml_context_rec& c = Xml_context;
  // Dimensions that always stand for one object of the tree.
  switch (kind) {
    case DK_RK: return c.rack_index;
    case DK_SG: return Xval_lsg(c.rack_index, c.suction_index);
    case DK_CT: return c.circuit_index;
    case DK_CP: return c.compressor_index;
    case DK_CA: return c.case_index;
    case DK_RFDRV: return c.drive_index;
    case DK_AH: return c.hvac_index;
    case DK_LZ: return c.zone_index;
    case DK_EM: return c.energy_meter_index;
    case DK_LDP: return c.history_index;
    case DK_LEAK: return c.leak_index;
    case DK_ACIDX: return c.alarm_index;
    case DK_GSP: return c.gsched_index;
    case DK_AACT: return c.routing_index;
    default: break;
  }
  // Otherwise the row says: a fixed element, or the context field that addresses it.
  if (elem > 0) return elem;
  switch (-elem) {
    case 1: return c.day_index;
    case 2: return c.holiday_index;
    case 3: return c.sched_index;
    case 4: return c.level_index;
    case 5: return c.routing_index;
    case 6: return c.network_index;
    case 7: return c.stage_index;
    case 8: return c.point_index;
    case 9: return c.gsched_index;
    case 10: return c.account_index;
    case 11: return c.relay_index;
    case 12: return c.defrost_index;
    case 13: return c.unloader_index;
    case 14: return c.xml_tag_index;
    case 15: return c.return_sensor_index;
    case 16: return c.supply_sensor_index;
    case 17: return c.run_time_index;
    case 18: return c.cycle_index;
    case 19: return c.sched_index >= 1 && c.sched_index <= 7 ? c.sched_index + 12 : -1;  // routing entries
    default: break;
  }
  // Else the field the dimension usually stands for.
  switch (kind) {
    case DK_CAUTH: case DK_AUTHC: return c.level_index;
    case DK_ACCTC: return c.account_index;
    case DK_DOW: return c.day_index;
    case DK_RKHRS: return c.run_time_index;
    case DK_CYCLS: return c.cycle_index;
    case DK_SCHED: case DK_CLS: case DK_HS: case DK_AUXHS: case DK_AHHRS: case DK_SCS: case DK_CTSCH:
      return c.stage_index;
    case DK_CALPT: case DK_MISRO: case DK_MISSI: case DK_MISOI: case DK_MISVO: case DK_SICNV:
    case DK_LKZN: case DK_FN: return c.point_index;
    default: return -1;
  }
}
}  // namespace

bool Xval_dims(int pnum, int elem, int32_t* dims) {
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) return false;
  std::memset(dims, 0, sizeof(Dimlist));
  for (int i = 0; i < d->ndims; ++i) {
    int k = d->dim_kind[i];
    int32_t v = xval_context_index(k, elem);
    if (v < 1 || v > Dim_kind[k].size) return false;
    dims[k] = v;
  }
  return true;
}

double Xval_float_to_base(double v, int value_type) {
  if (Xml_unit_system != 1) return v;
  switch (value_type) {
    case DT_F2DEGF: return v * 9.0 / 5.0 + 32.0;
    case DT_F2DEGFD: return v * 9.0 / 5.0;
    case DT_F2PSI: return v * 14.5;
    case DT_F2FC: return v / 10.76391;
    default: return v;
  }
}

void Xval_object_text(const Xval_row* r, char* out, int size) {
  const char* leaf = std::strrchr(r->element, '/');
  Copy_text(out, leaf ? leaf + 1 : r->element, size - 1);
}

// ---- Generic parameter items ----------------------------------------------------------------------
namespace {
bool refrigeration_item(int item) { return item >= 292 && item <= 656; }

int param_gets(const Xval_row* r, char* out) {
  Dimlist dims;
  if (!Xval_dims(r->pnum, r->elem, dims)) return XV_ACCESS;
  char buf[DB_REQ_TEXT + 1] = "";
  int rc = Db_gets(buf, r->pnum, DIMLIST, dims);
  if (rc != AOK) return XV_ACCESS;
  Copy_text(out, buf, int(Xval_text_size) - 1);
  return XV_OK;
}

// Site-wide counts whose parameter the dictionary dimensions by the objects counted (humidity and
// dewpoint sensors, energy meters): the count is its first element, whatever object is current.
bool site_count(int item) { return item == XI_HUMIDITY_TOTAL || item == XI_DEWPOINT_TOTAL || item == XI_METERS_TOTAL; }

int param_geti(const Xval_row* r, int32_t* v) {
  Dimlist dims;
  if (site_count(r->id)) {
    std::memset(dims, 0, sizeof dims);
    if (const Parm_def* d = Db_parm_def(r->pnum))
      for (int i = 0; i < d->ndims; ++i) dims[d->dim_kind[i]] = 1;
  } else if (!Xval_dims(r->pnum, r->elem, dims)) {
    return XV_ACCESS;
  }
  int32_t x = Db_getval(r->pnum, DIMLIST, dims);
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = x;
  return XV_OK;
}

int param_getf(const Xval_row* r, float* v) {
  Dimlist dims;
  if (!Xval_dims(r->pnum, r->elem, dims)) return XV_ACCESS;
  float x = Db_getfval(r->pnum, DIMLIST, dims);
  if (Db_last_status != AOK) return XV_ACCESS;
  const Parm_def* d = Db_parm_def(r->pnum);
  uint32_t raw;
  std::memcpy(&raw, &x, sizeof raw);
  *v = Convert_by_value_type(raw, r->list ? r->list : d ? d->value_type : -1, Xml_unit_system);
  return XV_OK;
}

// Object text of a parameter write: the parameter's element label at the context's indexes.
void param_object(const Xval_row* r, const int32_t* dims, char* out) {
  if (Xval_audit_object(r->id, out, Xval_text_size)) return;
  if (r->object != 0) {
    if (r->object2 != 0) std::snprintf(out, Xval_text_size, "%s %s", Get_phrase(r->object), Get_phrase(r->object2));
    else Copy_text(out, Get_phrase(r->object), int(Xval_text_size) - 1);
    return;
  }
  const Parm_def* d = Db_parm_def(r->pnum);
  int32_t ix[3] = {0, 0, 0};
  for (int i = 0; d && i < d->ndims; ++i) ix[i] = dims[d->dim_kind[i]];
  char label[Xval_text_size] = "";
  Db_element_label(label, r->pnum, ix[0], ix[1], ix[2]);
  if (label[0] == '\0') Xval_object_text(r, label, sizeof label);
  Copy_text(out, label, int(Xval_text_size) - 1);
}

const char* title_of(const Xval_row* r, char* out) {
  if (Xval_audit_title(r->id, out, Xval_text_size)) return out;
  if (r->title != 0) Copy_text(out, Get_phrase(r->title), int(Xval_text_size) - 1);
  else Xval_object_text(r, out, Xval_text_size);
  return out;
}

// ---- Writes of catalogue items through the write path ---------------------------------------------
// One item's change: what its record needs once the value is written (the texts are made after the
// write, as a name the write changes shows in them).
struct Item_write {
  const Xval_row* r;
  const int32_t* dims = nullptr;  // the parameter's indexes (parameter items)
  int point = 0;                  // the point (point items)
  const char* old_text = "";      // the value before, as recorded
  const char* sent = nullptr;     // text items: the text sent; the value after is read back
  char now[Xval_text_size] = "";  // the value after, as recorded
  int unit = 0;
  int32_t state = 0;              // an output's state, for its writer
  Xml_audit_text text;
};

// A request may write the item: the level check of the catalogue (a logged-in front end passes).
bool item_may_write(int level, int item) { return Xval_level_may_write(level, item); }

// The record's lines into the note.
void note_of(Write_note* note, Item_write& iw) {
  note->phrase = FPH_PCT_s;
  note->arg = iw.text.title;
  note->second = iw.text.line;
}

// Writes the item's element through the write path under the request's user (with the item's own
// writer when given); `complete` makes the record's texts once the value is written. XV_OK, XV_AUTH
// when the user may not write it, XV_DB_FAIL when the database refuses the value.
int write_item(Item_write& iw, const Write_elem& elem, int form, const void* value,
               void (*complete)(Write_note*, void*), int (*writer)(void*) = nullptr) {
  Write_req w;
  w.writer = writer;
  w.elem = elem;
  w.form = form;
  w.value = value;
  w.by = Xml_request_by();
  if (!Xval_front_end()) {
    w.may = item_may_write;
    w.what = iw.r->id;
  }
  w.record = RECORD_NOTICE;
  w.complete = complete;
  w.ctx = &iw;
  const int rc = Write_value(w);
  return rc == AOK ? XV_OK : rc == WRITE_REFUSED ? XV_AUTH : XV_DB_FAIL;
}

// A text item's new text as stored, read back (the text sent when it cannot be read).
void reread(Item_write& iw) {
  if (iw.sent && Xval_gets(iw.r->id, iw.now) != XV_OK) std::snprintf(iw.now, sizeof iw.now, "%s", iw.sent);
}

// Texts of a parameter item: the title and the element's label (the unit's name, item 657: the old
// name, "To", the new one).
void complete_param(Write_note* note, void* ctx) {
  Item_write& iw = *static_cast<Item_write*>(ctx);
  reread(iw);
  char title[Xval_text_size], object[Xval_text_size];
  title_of(iw.r, title);
  if (iw.r->id == XI_HVAC_NAME_NAME_DISPLAY) {
    change_texts(&iw.text, title, iw.old_text, "", iw.now, 0, 0);
  } else {
    param_object(iw.r, iw.dims, object);
    change_texts(&iw.text, title, object, iw.old_text, iw.now, iw.unit, iw.unit);
  }
  note_of(note, iw);
}

int param_puts(const Xval_row* r, const char* text) {
  char old[Xval_text_size];
  int rc = Xval_gets(r->id, old);
  if (rc != XV_OK) return rc;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  Dimlist dims;
  if (!Xval_dims(r->pnum, r->elem, dims)) return XV_ACCESS;
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  const Parm_def* d = Db_parm_def(r->pnum);
  if (d && int(std::strlen(stored)) >= d->elem_size) stored[d->elem_size - 1] = '\0';
  Item_write iw{r, dims};
  iw.old_text = old;
  iw.sent = text;
  return write_item(iw, Write_elem_dims(r->pnum, dims), FORM_TEXT, stored, complete_param);
}

int param_puti(const Xval_row* r, int32_t v) {
  int32_t old;
  int rc = Xval_geti(r->id, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  Dimlist dims;
  if (!Xval_dims(r->pnum, r->elem, dims)) return XV_ACCESS;
  int32_t stored = r->kind == XK_UTC ? int32_t(Utc_to_local(uint32_t(v))) : v;
  char a[48], b[48];
  const Parm_def* d = Db_parm_def(r->pnum);
  const uint16_t* lists = d && (d->value_type == DT_BLIST || d->value_type == DT_BLISTS)
                              ? static_cast<const uint16_t*>(d->descriptor) : nullptr;
  unsigned list = r->list != 0 ? unsigned(r->list) : lists ? lists[0] : 0;
  if (list != 0) {
    Copy_text(a, Get_list_phrase(list, old), int(sizeof a) - 1);
    Copy_text(b, Get_list_phrase(list, v), int(sizeof b) - 1);
  } else {
    std::snprintf(a, sizeof a, "%d", int(old));
    std::snprintf(b, sizeof b, "%d", int(v));
  }
  Item_write iw{r, dims};
  iw.old_text = a;
  std::snprintf(iw.now, sizeof iw.now, "%s", b);
  iw.unit = r->unit;
  return write_item(iw, Write_elem_dims(r->pnum, dims), FORM_INT, &stored, complete_param);
}

int param_putf(const Xval_row* r, double v) {
  float old;
  int rc = Xval_getf(r->id, &old);
  if (rc != XV_OK) return rc;
  if (double(old) == v) return XV_SAME;
  Dimlist dims;
  if (!Xval_dims(r->pnum, r->elem, dims)) return XV_ACCESS;
  const Parm_def* d = Db_parm_def(r->pnum);
  int vt = r->list ? r->list : d ? d->value_type : -1;
  const float stored = float(Xval_float_to_base(v, vt));
  char a[48];
  std::snprintf(a, sizeof a, "%3.1f", double(old));
  Item_write iw{r, dims};
  iw.old_text = a;
  std::snprintf(iw.now, sizeof iw.now, "%3.1f", v);
  iw.unit = Units_code_for_type(vt, Xml_unit_system);
  return write_item(iw, Write_elem_dims(r->pnum, dims), FORM_FLOAT, &stored, complete_param);
}

// ---- Board-point attributes ---------------------------------------------------------------------
// The point number held by the row's reference parameter; 0 when an index is out of range, the read
// fails or no point is assigned.
int row_point(const Xval_row* r) {
  Dimlist dims;
  if (!Xval_dims(r->ref, r->elem ? r->elem : 1, dims)) return 0;
  int32_t p = Db_getval(r->ref, DIMLIST, dims);
  if (Db_last_status != AOK) return 0;
  const Parm_def* attr = Db_parm_def(r->pnum);
  bool digital = attr && attr->ndims > 0 && attr->dim_kind[0] == DK_DIGI;
  int limit = Dim_kind[digital ? DK_DIGI : DK_ANLG].size;
  return p >= 1 && p <= limit ? int(p) : 0;
}

// Value type of an analog point's value, and of its offset (a temperature offset is a difference).
int point_type(int p, bool offset) {
  int row = DT_FLOAT2;
  Pnum_units_code(&row, anlg_current_value, BPINDEX, p);
  return offset && row == DT_F2DEGF ? DT_F2DEGFD : row;
}

int point_gets(const Xval_row* r, char* out) {
  int p = row_point(r);
  if (p == 0) return XV_ACCESS;
  if (r->pnum == digi_override_status) {   // the output's status text
    int32_t s;
    return Xval_relay_status(&s, out, p) ? XV_OK : XV_ACCESS;
  }
  char buf[DB_REQ_TEXT] = "";
  if (Db_call_words(r->pnum, {BPINDEX, p, 1}, [&](auto... w_) { return Db_gets(buf, r->pnum, w_...); }) != AOK) return XV_ACCESS;
  Copy_text(out, buf, int(Xval_text_size) - 1);
  return XV_OK;
}

int point_geti(const Xval_row* r, int32_t* v) {
  int p = row_point(r);
  if (p == 0) return XV_ACCESS;
  if (r->pnum == digi_override_status) return Xval_relay_status(v, nullptr, p) ? XV_OK : XV_ACCESS;
  int32_t x = Db_call_words(r->pnum, {BPINDEX, p, 1}, [&](auto... w_) { return Db_getval(r->pnum, w_...); });
  if (Db_last_status != AOK) return XV_ACCESS;
  if (r->pnum == anlg_override_status && x > 1) x = 1;   // automatic 0, manual 1
  *v = x;
  return XV_OK;
}

int point_getf(const Xval_row* r, float* v) {
  int p = row_point(r);
  if (p == 0) return XV_ACCESS;
  float x = Db_call_words(r->pnum, {BPINDEX, p, 1}, [&](auto... w_) { return Db_getfval(r->pnum, w_...); });
  if (Db_last_status != AOK) return XV_ACCESS;
  uint32_t raw;
  std::memcpy(&raw, &x, sizeof raw);
  *v = Convert_by_value_type(raw, point_type(p, r->pnum == anlg_calibration), Xml_unit_system);
  return XV_OK;
}

// Texts of a point item: the title and the point's name (a compressor relay's name, item 389: the
// relays' title and no object; a point's name: the old name, "To", the new one).
void complete_point(Write_note* note, void* ctx) {
  Item_write& iw = *static_cast<Item_write*>(ctx);
  const Xval_row* r = iw.r;
  reread(iw);
  char title[Xval_text_size], object[Xval_text_size] = "";
  if (r->id == XI_RELAY_NAME) {
    change_texts(&iw.text, Get_phrase(FPH_Name), "", iw.old_text, iw.now, 0, 0);
  } else if (iw.sent && (r->pnum == digi_name || r->pnum == anlg_name)) {
    if (!Xval_audit_title(r->id, title, sizeof title))
      Copy_text(title, Get_phrase(r->title ? r->title : uint16_t(FPH_Name)), int(sizeof title) - 1);
    change_texts(&iw.text, title, iw.old_text, "", iw.now, 0, 0);
  } else {
    if (Xval_audit_title(r->id, title, sizeof title)) {
    } else if (r->title != 0) {
      Copy_text(title, Get_phrase(r->title), int(sizeof title) - 1);
    } else {
      Xval_object_text(r, title, sizeof title);
    }
    if (Xval_audit_object(r->id, object, sizeof object)) {
    } else if (r->object != 0) Copy_text(object, Get_phrase(r->object), int(sizeof object) - 1);
    else {
      const Parm_def* attr = Db_parm_def(r->pnum);
      bool digital = attr && attr->ndims > 0 && attr->dim_kind[0] == DK_DIGI;
      Db_gets(object, digital ? digi_name : anlg_name, BPINDEX, iw.point);
    }
    change_texts(&iw.text, title, object, iw.old_text, iw.now, iw.unit, iw.unit);
  }
  note_of(note, iw);
}

int point_puts(const Xval_row* r, const char* text) {
  char old[Xval_text_size];
  int rc = Xval_gets(r->id, old);
  if (rc != XV_OK) return rc;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  int p = row_point(r);
  if (p == 0) return XV_ACCESS;
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  const Parm_def* d = Db_parm_def(r->pnum);
  if (d && int(std::strlen(stored)) >= d->elem_size) stored[d->elem_size - 1] = '\0';
  Item_write iw{r};
  iw.point = p;
  iw.old_text = old;
  iw.sent = text;
  return write_item(iw, Write_elem_point(r->pnum, p), FORM_TEXT, stored, complete_point);
}

// The writer of an output's state (the relay's override and value together).
int put_digi_override(void* ctx) {
  const Item_write& iw = *static_cast<const Item_write*>(ctx);
  return Xval_set_digi_override(iw.point, iw.state);
}

// Manual state of a point: 0 automatic, 1 manual (stored as override 2 for an analog point).
int point_puti(const Xval_row* r, int32_t v) {
  if (r->pnum != anlg_override_status && r->pnum != digi_override_status) return XV_UNKNOWN;
  if (v < 0) return XV_BAD_INDEX;
  if (r->pnum == anlg_override_status && v > 1) v = 1;
  int32_t old;
  int rc = Xval_geti(r->id, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  int p = row_point(r);
  if (p == 0) return XV_ACCESS;
  int32_t stored = r->pnum == anlg_override_status ? (v == 1 ? 2 : 0) : v;
  if (r->pnum == digi_override_status && v > 3) return XV_BAD_INDEX;
  char a[48];
  Copy_text(a, Get_list_phrase(LIS_XML_OVERRIDE, old), int(sizeof a) - 1);
  Item_write iw{r};
  iw.point = p;
  iw.old_text = a;
  std::snprintf(iw.now, sizeof iw.now, "%s", Get_list_phrase(LIS_XML_OVERRIDE, stored));
  iw.state = v;
  return write_item(iw, Write_elem_point(r->pnum, p), FORM_INT, &stored, complete_point,
                    r->pnum == digi_override_status ? put_digi_override : nullptr);
}

int point_putf(const Xval_row* r, double v) {
  if (r->pnum != anlg_calibration) return XV_UNKNOWN;
  float old;
  int rc = Xval_getf(r->id, &old);
  if (rc != XV_OK) return rc;
  if (double(old) == v) return XV_SAME;
  int p = row_point(r);
  if (p == 0) return XV_ACCESS;
  int vt = point_type(p, true);
  const float stored = float(Xval_float_to_base(v, vt));
  char a[48];
  std::snprintf(a, sizeof a, "%3.1f", double(old));
  Item_write iw{r};
  iw.point = p;
  iw.old_text = a;
  std::snprintf(iw.now, sizeof iw.now, "%3.1f", v);
  iw.unit = Units_code_for_type(vt, Xml_unit_system);
  return write_item(iw, Write_elem_point(anlg_calibration, p), FORM_FLOAT, &stored, complete_point);
}

bool route(const Xval_row* r, Xval_row* out);

// Value type of a float item (for its unit code): the parameter's, or the special item's own.
int float_value_type(int item) {
  const Xval_row* r = Xval_find_row(item);
  if (!r) return -1;
  Xval_row routed;
  if (r->kind == XK_ROUTE) {
    if (!route(r, &routed)) return -1;
    if (routed.list) return routed.list;
    r = &routed;
  }
  if (r->kind == XK_PARAM) {
    const Parm_def* d = Db_parm_def(r->pnum);
    return d ? d->value_type : -1;
  }
  if (r->kind == XK_POINT) {
    int p = row_point(r);
    return p ? point_type(p, r->pnum == anlg_calibration) : -1;
  }
  return r->list;  // special float rows keep their value type in `list`
}

// The row of a routed item as a parameter row for the current circuit kind; false when no route
// holds (the element does not exist for this circuit).
bool route(const Xval_row* r, Xval_row* out) {
  for (int i = 0; i < Xval_route_count; ++i) {
    const Xval_route_row& e = Xval_route_rows[i];
    if (e.id != r->id) continue;
    int32_t k = e.field == 3 ? Xml_context.hvac_kind : Xml_context.circuit_kind;
    if (k < -2 || k > 13 || ((e.kinds >> (k + 2)) & 1) == 0) continue;
    *out = *r;
    out->kind = e.as == 0 ? XK_PARAM : XK_DAYS;
    out->ref = e.as == 2 ? 1 : 0;
    out->pnum = e.pnum;
    out->elem = e.elem;
    out->list = r->type == 'f' ? e.value_type : 0;
    return true;
  }
  return false;
}

int days_gets(const Xval_row* r, char* out) {
  int32_t set;
  int rc = param_geti(r, &set);
  if (rc != XV_OK) return rc;
  Xval_set_letters(out, int(set), r->ref != 0);
  return XV_OK;
}

// A refused letter text (too long, a letter twice) answers 72 like a refused store.
int days_puts(const Xval_row* r, const char* text) {
  char old[Xval_text_size];
  int rc = Xval_gets(r->id, old);
  if (rc != XV_OK) return rc;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  uint8_t set = 0;
  if (!Parse_letter_set(text, Xval_set_alphabet(r->ref != 0), &set)) return XV_DB_FAIL;
  Dimlist dims;
  if (!Xval_dims(r->pnum, r->elem, dims)) return XV_ACCESS;
  const int32_t stored = set;
  Item_write iw{r, dims};
  iw.old_text = old;
  Xval_set_letters(iw.now, set, r->ref != 0);
  return write_item(iw, Write_elem_dims(r->pnum, dims), FORM_INT, &stored, complete_param);
}

// The gate of the row holds; a routed row is replaced by its parameter row for the circuit's kind.
bool prepare(const Xval_row*& r, Xval_row* routed) {
  if (r->kind != XK_NONE && !Xval_gate_holds(r)) return false;
  if (r->kind == XK_ROUTE) {
    if (!route(r, routed)) return false;
    r = routed;
  }
  return true;
}

int xval_get_s(const Xval_row* r, char* out) {
  out[0] = '\0';
  Xval_row routed;
  if (!prepare(r, &routed)) return XV_ACCESS;
  switch (r->kind) {
    case XK_DAYS: return days_gets(r, out);
    case XK_PARAM:
      if (r->type != 's') break;
      return param_gets(r, out);
    case XK_DISPLAY: {   // of the companion item, or straight of the row's parameter
      int32_t v;
      int rc = r->pnum != 0 ? param_geti(r, &v) : Xval_geti(r->ref, &v);
      if (rc != XV_OK) return rc;
      Copy_text(out, Get_list_phrase_in_lang(unsigned(r->list), v, Xml_language), int(Xval_text_size) - 1);
      return XV_OK;
    }
    case XK_LISTID: {
      char name[48];
      Copy_text(out, Get_mmi_code_name(name, unsigned(r->list)), int(Xval_text_size) - 1);
      return XV_OK;
    }
    case XK_UNITNAME: {
      int32_t code;
      int rc = Xval_geti(r->ref, &code);
      if (rc != XV_OK) return rc;
      Copy_text(out, Get_xml_unit_name(code), int(Xval_text_size) - 1);
      return XV_OK;
    }
    case XK_CONST:
      Copy_text(out, Get_xml_unit_name(r->ref), int(Xval_text_size) - 1);
      return XV_OK;
    case XK_POINT:
      if (r->type != 's') break;
      return point_gets(r, out);
    case XK_SPECIAL: return Xval_special_gets(r, out);
    default: break;
  }
  return XV_UNKNOWN;
}

int xval_get_i(const Xval_row* r, int32_t* v) {
  Xval_row routed;
  if (!prepare(r, &routed)) return XV_ACCESS;
  switch (r->kind) {
    case XK_PARAM:
      if (r->type != 'i') break;
      return param_geti(r, v);
    case XK_UNITS: {
      const Xval_row* ref = Xval_find_row(r->ref);
      if (ref && ref->kind == XK_PARAM && (ref->pnum == anlg_current_value)) break;
      *v = Units_code_for_type(float_value_type(r->ref), Xml_unit_system);
      return XV_OK;
    }
    case XK_CONST: *v = r->ref; return XV_OK;
    case XK_UTC: {
      int rc = param_geti(r, v);
      if (rc == XV_OK) *v = int32_t(Local_to_utc(uint32_t(*v)));
      return rc;
    }
    case XK_POINT:
      if (r->type != 'i') break;
      return point_geti(r, v);
    case XK_SPECIAL: return Xval_special_geti(r, v);
    default: break;
  }
  return XV_UNKNOWN;
}

int xval_get_f(const Xval_row* r, float* v) {
  Xval_row routed;
  if (!prepare(r, &routed)) return XV_ACCESS;
  switch (r->kind) {
    case XK_PARAM:
      if (r->type != 'f') break;
      return param_getf(r, v);
    case XK_POINT:
      if (r->type != 'f') break;
      return point_getf(r, v);
    case XK_SPECIAL: return Xval_special_getf(r, v);
    default: break;
  }
  return XV_UNKNOWN;
}

bool scanning() { return Db_getval(syst_status) == 2; }

// Items of the flag table that have no write case all the same (a write answers 69). (Item 903 of
// the flag table has no catalogue row: a write of it is refused before this table is read.)
const int16_t No_write_items[] = {XI_OPER_HOURS_DAY_NAME_NAME_DISPLAY,
                                  XI_DAYLIGHT_SAVINGS_ACTIVE,
                                  XI_ROUTING_ITEM_NAME_NAME_DISPLAY,
                                  XI_NETWORKS_NETWORK_BAUD,
                                  XI_NETWORKS_NETWORK_INIT,
                                  XI_AUTHORIZE_CODE_NAME_NAME_DISPLAY,
                                  XI_ADDRESS_FTP_D_P,
                                  XI_SG_SUCTION_FLOAT_VALUE,
                                  XI_SG_MAX_PRESSURE_FLOAT_VALUE,
                                  XI_SG_CAPACITY_TYPE,
                                  XI_SG_CAPACITY_TYPE_LIST_ID,
                                  XI_SG_LAST_SLOPE_CHANGE_TYPE,
                                  XI_CIRCUIT_NAME_DISPLAY,
                                  XI_CIRC_TYPE,
                                  XI_DEFROST_STATUS_DISPLAY,
                                  XI_DEFROST_STATUS_LIST_ID,
                                  XI_CIRC_DUAL_TEMP_USE,
                                  XI_CIRC_MULTI_EVAP,
                                  XI_COND_NAME_NAME_DISPLAY,
                                  XI_HVAC_TYPE,
                                  XI_HVAC_COOL_NIGHTSETBACK_STATUS,
                                  XI_HVAC_HEAT_NIGHTSETBACK_STATUS,
                                  XI_HVAC_DEH_TYPE,
                                  XI_HVAC_DEH_STATUS,
                                  XI_HVAC_DEH_STAGE_STATUS,
                                  XI_HVAC_DEH_NIGHTSETBACK_STATUS,
                                  XI_LIGHT_NAME_NAME_DISPLAY,
                                  XI_LIGHT_TYPE,
                                  XI_METER_TYPE,
                                  XI_METER_PEAK_RESET_EPOCH,
                                  XI_CALC_NAME,
                                  XI_CONVERSION_NAME,
                                  XI_CONVERSION_MIN_INPUT_SETPOINT,
                                  XI_CONVERSION_MAX_INPUT_SETPOINT,
                                  XI_CONVERSION_MIN_OUTPUT_SETPOINT,
                                  XI_CONVERSION_MAX_OUTPUT_SETPOINT,
                                  XI_INPUT_STATUS};

// Items with a write case but no entry in the flag table: only a logged-in front end passes the
// write check for them.
const int16_t Flagless_write_items[] = {
    XI_HVAC_COOL_COOLING_RELAY_STATUS,        XI_HVAC_COOL_NIGHTSETBACK_SCHEDULES_TOTAL,
    XI_HVAC_HEAT_RECLAIM_HTR_INPUT_NAME,      XI_HVAC_HEAT_NIGHTSETBACK_SCHEDULES_TOTAL,
    XI_HVAC_DEH_NIGHTSETBACK_SCHEDULES_TOTAL, XI_HVAC_LOAD_SHED_SHED_LEVEL,
    XI_LIGHT_CONTROL_RELAY_TRIP_LEVEL,        XI_LIGHT_SCHEDULES_TOTAL};

// A generic item has a write case when it is in the flag table and not one of the above, when it
// is one of the flagless write items, or is one of the start-up delays that the load-shed actions
// write.
bool has_put(int item) {
  if (item >= 9110 && item <= 9130) return true;
  for (int16_t n : Flagless_write_items)
    if (n == item) return true;
  if (Xml_item_flags(item) == 0) return false;
  for (int16_t n : No_write_items)
    if (n == item) return false;
  return true;
}

// Database codes and other unexpected answers of a put become 72.
int put_tail(int rc) {
  switch (rc) {
    case 0: case 10: case 62: case 65: case 69: case 71: case 72: case 73: case 83: return rc;
    default: return XV_DB_FAIL;
  }
}
}  // namespace

// ---- Accessors ----------------------------------------------------------------------------------
int Xval_gets(int item, char* out) {
  out[0] = '\0';
  const Xval_row* r = Xval_find_row(item);
  int rc = r ? xval_get_s(r, out) : XV_UNKNOWN;
  if (rc != XV_OK && rc != XV_UNKNOWN) rc = XV_ACCESS;
  if (rc == XV_OK && item != XI_POINT_NAME_NAME_DISPLAY) Xml_text_to_utf8(out);
  if (rc != XV_OK) out[0] = '\0';
  return rc;
}

int Xval_geti(int item, int32_t* out) {
  const Xval_row* r = Xval_find_row(item);
  int rc;
  if (!r) rc = XV_UNKNOWN;
  else if (refrigeration_item(item) && r->kind != XK_NONE && scanning()) rc = XV_SCANNING;
  else rc = xval_get_i(r, out);
  if (rc != XV_OK && rc != XV_UNKNOWN && rc != XV_SCANNING) rc = XV_ACCESS;
  return rc;
}

int Xval_getf(int item, float* out) {
  const Xval_row* r = Xval_find_row(item);
  int rc = r ? xval_get_f(r, out) : XV_UNKNOWN;
  if (rc != XV_OK && rc != XV_UNKNOWN) rc = XV_ACCESS;
  return rc;
}

namespace {
// The first answers of every put: 15 when the request may not write the item, 69 when the
// catalogue has no item of the type.
int put_entry_refusal(int item, char type) {
  if (!Xval_can_write(item)) return XV_AUTH;
  const Xval_row* r = Xval_find_row(item);
  return !r || r->type != type ? XV_UNKNOWN : XV_OK;
}
}  // namespace

int Xval_put_refusal(int item, char type) {
  if (int refused = put_entry_refusal(item, type)) return refused;
  return Xval_find_row(item)->kind == XK_SPECIAL || has_put(item) ? XV_OK : XV_UNKNOWN;
}

int Xval_puts(int item, const char* text) {
  if (int refused = put_entry_refusal(item, 's')) return refused;
  const Xval_row* r = Xval_find_row(item);
  Xval_row routed;
  if (r->kind == XK_ROUTE && has_put(item)) {
    if (!route(r, &routed)) return XV_ACCESS;
    r = &routed;
  }
  if (r->kind == XK_PARAM && has_put(item)) return put_tail(param_puts(r, text));
  if (r->kind == XK_POINT && has_put(item)) return put_tail(point_puts(r, text));
  if (r->kind == XK_DAYS && has_put(item)) return put_tail(days_puts(r, text));
  if (r->kind == XK_SPECIAL) return put_tail(Xval_special_puts(r, text));
  return XV_UNKNOWN;
}

int Xval_puti(int item, int value) {
  if (int refused = put_entry_refusal(item, 'i')) return refused;
  const Xval_row* r = Xval_find_row(item);
  if (refrigeration_item(item) && r->kind != XK_NONE && scanning()) return XV_SCANNING;
  Xval_row routed;
  if (r->kind == XK_ROUTE && has_put(item)) {
    if (!route(r, &routed)) return XV_ACCESS;
    r = &routed;
  }
  if (r->kind == XK_PARAM && has_put(item)) return put_tail(param_puti(r, value));
  if (r->kind == XK_UTC && has_put(item)) return put_tail(param_puti(r, value));
  if (r->kind == XK_POINT && has_put(item)) return put_tail(point_puti(r, value));
  if (r->kind == XK_SPECIAL) return put_tail(Xval_special_puti(r, value));
  return XV_UNKNOWN;
}

int Xval_putf(int item, double value) {
  if (int refused = put_entry_refusal(item, 'f')) return refused;
  const Xval_row* r = Xval_find_row(item);
  if (!std::isfinite(value)) return XV_DB_FAIL;
  Xval_row routed;
  if (r->kind == XK_ROUTE && has_put(item)) {
    if (!route(r, &routed)) return XV_ACCESS;
    r = &routed;
  }
  if (r->kind == XK_PARAM && has_put(item)) return put_tail(param_putf(r, value));
  if (r->kind == XK_POINT && has_put(item)) return put_tail(point_putf(r, value));
  if (r->kind == XK_SPECIAL) return put_tail(Xval_special_putf(r, value));
  return XV_UNKNOWN;
}
