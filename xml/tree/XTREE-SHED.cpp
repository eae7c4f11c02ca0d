// Load shedding through XML: the assets of a shed level (HVAC units, lighting zones, relays of the
// miscellaneous points), their level, power estimate and start-up delay, the site's load-shed
// request values, the estimate of a level, and the energy meter load shedding watches.
//
// Every write here is checked against the session's right to write the matching catalogue item
// (Xval_can_write), as a write_value of that item would be, and leaves one audit record.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "xml/tree/XTREE.h"

namespace {
// One row per asset kind: its code, the database values, the catalogue items that name them (for
// the write right and the texts) and its current index in the context block.
struct Asset_kind {
  const char* code;         // AH, LT, MISC
  const char* path;         // tag path format of an asset
  const char* container;    // element of a level's assets
  const char* element;      // element of one asset
  int count_pnum, level_pnum, estimate_pnum, delay_pnum;
  int count_item, name_item, status_item, level_item, estimate_item, delay_item;
  int shed_delay_item, shed_estimate_item;
  int32_t Xml_context_rec::*index;
};
const Asset_kind kinds[3] = {
    {"AH", "SYS.AHS.AH[%d]", "hvacs", "hvac", hvac_num_of_ahu, hvac_shed_level, hvac_shed_estimate, hvac_lshd_dly_start,
     XI_HVACS_TOTAL, XI_HVAC_NAME_NAME_DISPLAY, XI_HVAC_STATUS, XI_HVAC_LOAD_SHED_SHED_LEVEL,
     XI_HVAC_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT, XI_HVAC_LOAD_SHED_POST_DELAY_TIME, XI_HVAC_SHED_START_DELAY,
     XI_HVAC_SHED_ESTIMATE, &Xml_context_rec::hvac_index},
    {"LT", "SYS.LTS.LT[%d]", "lights", "light", lite_num_of_zones, lite_shed_level, lite_shed_estimate,
     lite_lshd_dly_start, XI_LIGHTS_TOTAL, XI_LIGHT_NAME_NAME_DISPLAY, XI_LIGHT_STATUS, XI_LIGHT_LOAD_SHED_SHED_LEVEL,
     XI_LIGHT_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT, XI_LIGHT_LOAD_SHED_POST_DELAY_TIME, XI_LIGHT_SHED_START_DELAY,
     XI_LIGHT_SHED_ESTIMATE, &Xml_context_rec::zone_index},
    {"MISC", "SYS.MISC.ROS.RO[%d]", "relays", "relay", mis_ro_count, mis_ro_shed_level, mis_ro_shed_estimate,
     mis_ro_lshd_dly_start, XI_MISC_RELAYS_TOTAL, XI_MISC_RELAY_NAME, XI_MISC_RELAY_STATUS,
     XI_RELAY_LOAD_SHED_SHED_LEVEL, XI_RELAY_LOAD_SHED_IDEAL_POWER_SAVED_SETPOINT, XI_RELAY_LOAD_SHED_POST_DELAY_TIME,
     XI_RELAY_SHED_START_DELAY, XI_RELAY_SHED_ESTIMATE, &Xml_context_rec::point_index},
};
const Asset_kind* kind_of(const char* code) {
  for (const Asset_kind& k : kinds)
    if (std::strcmp(k.code, code) == 0) return &k;
  return nullptr;
}
int shed_count_of(const Asset_kind& k) {
  int32_t n = Db_getval(k.count_pnum);
  return Db_last_status == AOK && n > 0 ? int(n) : 0;
}
int32_t site_value(int pnum) { return Db_getval(pnum, 1); }

bool fail7() {
  Xml_status = 7;
  return false;
}
}  // namespace

bool Xshed_active() { return site_value(lshd_syst_state) == 1; }

bool Xshed_busy() {
  int32_t state = site_value(lshd_syst_state);
  return state == 2 || (site_value(lshd_vq740_level) != 0 && state != 1);
}

bool Xshed_level_used(int level) {
  for (const Asset_kind& k : kinds) {
    int n = shed_count_of(k);
    for (int i = 1; i <= n; i++)
      if (Db_getval(k.level_pnum, i) == level && Db_last_status == AOK) return true;
  }
  return false;
}

void Xshed_level_estimate(int level) {
  double sum = 0;
  if (level > 0) {
    for (const Asset_kind& k : kinds) {
      int n = shed_count_of(k);
      for (int i = 1; i <= n; i++) {
        int32_t l = Db_getval(k.level_pnum, i);
        if (Db_last_status != AOK || l > level) continue;
        // The estimates keep their fractions (tenths of a kW).
        float e = Db_getfval(k.estimate_pnum, i);
        if (Db_last_status == AOK) sum += e;
      }
    }
  }
  Gl_putfval(sum, lshd_aggr_est_power, 1);
}

namespace {
// The site's load-shed values the load-shed actions write: the parameter, the catalogue item whose
// write right guards it, and its audit record: the title and the object's words, phrases joined by
// blanks after the platform's name where one is given. No title: no record.
struct Shed_value {
  int pnum;
  int item;
  uint16_t title;
  const char* platform;
  uint16_t words[3];
};
constexpr Shed_value shed_values[] = {
    {lshd_start_time,
     XI_LOAD_SHED_STATS_START_EPOCH_TIME,
     FPH_Start_time,
     nullptr,
     {FPH_Load_Shed, FPH_Start, FPH_Time}},
    {lshd_stop_time, XI_LOAD_SHED_STATS_END_EPOCH_TIME, FPH_End_Time, nullptr, {FPH_Load_Shed, FPH_Stop, FPH_Time}},
    {lshd_vq740_level, XI_LOAD_SHED_STATS_CURRENT_LEVEL, FPH_Load_Shed, "VQ740", {FPH_Load_Shed, FPH_Level}},
    {lshd_new_level, XI_LOAD_SHED_STATS_CURRENT_LEVEL, 0, nullptr, {}},
};

// The object of a value's audit record in the current language.
void shed_object(char* out, size_t size, const Shed_value& v) {
  int n = std::snprintf(out, size, "%s", v.platform ? v.platform : "");
  for (uint16_t w : v.words)
    if (w && n >= 0 && size_t(n) < size)
      n += std::snprintf(out + n, size - size_t(n), "%s%s", n ? " " : "", Get_phrase(w));
}
}  // namespace

bool Xshed_apply(int32_t value, int pnum, bool request) {
  const Shed_value* v = nullptr;
  for (const Shed_value& s : shed_values)
    if (s.pnum == pnum) v = &s;
  if (!v || !Xval_can_write(v->item)) return false;
  int32_t old = site_value(pnum);
  if (pnum == lshd_start_time && request) {
    int32_t last = site_value(lshd_last_req_time);
    if (value < last + 120) value = last + 120;
  }
  // The site values are written while the system task does not run (one XML request at a time,
  // no task runs meanwhile), so it never sees half of a request.
  if (Gl_putval(value, pnum, 1) != AOK) return false;
  if (v->title) {
    char o[16], n[16], object[Xval_text_size];
    std::snprintf(o, sizeof o, "%d", int(old));
    std::snprintf(n, sizeof n, "%d", int(value));
    shed_object(object, sizeof object, *v);
    Xval_log_change(v->title, object, o, n, 0, 0);
  }
  return true;
}

bool Xshed_asset_path(char* out, const char* kind) {
  const Asset_kind* k = kind_of(kind);
  if (!k) return false;
  std::snprintf(out, Xt_path_size, k->path, int(Xml_context.*(k->index)));
  return true;
}

bool Xshed_asset_level(uint8_t* out, const char* kind) {
  const Asset_kind* k = kind_of(kind);
  if (!k) return false;
  int32_t v = Db_getval(k->level_pnum, int(Xml_context.*(k->index)));
  if (Db_last_status != AOK) return false;
  *out = uint8_t(v);
  return true;
}

bool Xshed_level_assets(Xml_node* level_el, int level) {
  for (const Asset_kind& k : kinds) {
    int32_t n = 0;
    if (Xval_geti(k.count_item, &n) != 0 || n <= 0) continue;
    Xml_node* box = Xml_add_children(level_el, 1, k.container, 3, 0);
    if (!box) return fail7();
    int added = 0;
    for (int i = 1; i <= n; i++) {
      Xml_context.*(k.index) = i;
      if (&k == &kinds[0]) {
        int32_t kind = 0;
        Xml_context.hvac_kind = Xval_geti(XI_HVAC_TYPE, &kind) == 0 ? kind : 0;
      }
      uint8_t l;
      if (!Xshed_asset_level(&l, k.code) || l != level) continue;
      char path[Xt_path_size];
      Xshed_asset_path(path, k.code);
      Xml_node* a = Xml_add_children(box, 1, k.element, 3, 0);
      if (!a || !Xml_set_attrs(a, 1, "tag_id", 2, path)) return fail7();
      int32_t v;
      float f;
      if (Xval_geti(k.status_item, &v) == 0 && !Xml_set_attrs(a, 1, "status", 0, int(v))) return fail7();
      if (Xval_getf(k.shed_estimate_item, &f) == 0 && !Xml_set_attrs(a, 1, "power_saved", 1, double(f)))
        return fail7();
      if (Xval_geti(k.shed_delay_item, &v) == 0 && !Xml_set_attrs(a, 1, "delay", 0, int(v))) return fail7();
      added++;
    }
    if (!Xml_set_attrs(box, 1, "total", 0, added)) return fail7();
  }
  return true;
}

bool Xshed_set_asset(int level, const char* kind, double estimate, int delay) {
  const Asset_kind* k = kind_of(kind);
  if (!k) return false;
  int i = Xml_context.*(k->index);
  char object[Xval_text_size] = "";
  Xval_gets(k->name_item, object);
  bool ok = true;
  char o[32], n[32];
  // Each value only when the session may write its item, as a write_value of it.
  if (!Xval_can_write(k->level_item)) {
    ok = false;
  } else {
    int32_t old = Db_getval(k->level_pnum, i);
    if (Gl_putval(level, k->level_pnum, i) == AOK) {
      std::snprintf(o, sizeof o, "%d", int(old));
      std::snprintf(n, sizeof n, "%d", level);
      Xval_log_change(FPH_Shed_level, object, o, n, 0, 0);
    } else {
      ok = false;
    }
  }
  // No estimate or delay in the request: the stored ones stay.
  if (estimate >= 0) {
    if (!Xval_can_write(k->estimate_item)) {
      ok = false;
    } else {
      float old = Db_getfval(k->estimate_pnum, i);
      if (Gl_putfval(estimate, k->estimate_pnum, i) == AOK) {
        std::snprintf(o, sizeof o, "%f", double(old));
        std::snprintf(n, sizeof n, "%f", estimate);
        Xval_log_change(FPH_Power_Rating, object, o, n, 9, 9);
      } else {
        ok = false;
      }
    }
  }
  if (delay >= 0) {
    if (!Xval_can_write(k->delay_item)) {
      ok = false;
    } else {
      int32_t old = Db_getval(k->delay_pnum, i);
      if (Gl_putval(delay, k->delay_pnum, i) == AOK) {
        std::snprintf(o, sizeof o, "%d", int(old));
        std::snprintf(n, sizeof n, "%d", delay);
        Xval_log_change(FPH_Delay, object, o, n, 17, 17);
      } else {
        ok = false;
      }
    }
  }
  return ok;
}

bool Xshed_set_level(Xml_node* first, Xml_slots* slots, const char* kind) {
  static const uint16_t ids[] = {2, Kw::tag_id, 73};
  const Asset_kind* k = kind_of(kind);
  for (Xml_node* el = first; el; el = el->next) {
    Xml_clear_attr_slots(slots, ids);
    bool has = el->attr && el->attr[0] && Xml_get_request_attrs(el, slots);
    if (!has || !Xml_slot_set(slots, Kw::tag_id) || !Xml_slot_set(slots, Kw::shed_level)) {
      if (!Xt_error(el, 68)) return false;
      continue;
    }
    int32_t level = 0;
    if (!Xval_parse_int(Xml_slot_text(slots, Kw::shed_level), &level) || level < 0 || level > 4) {
      if (!Xt_error(el, 76)) return false;
      continue;
    }
    if (!k) {
      if (!Xt_error(el, 77)) return false;
      continue;
    }
    // The tag path must name an asset of the element's own kind: SYS.AHS.AH[n] for an hvac
    // element, and so on; a path of another kind is refused rather than written to index n.
    const char* tag = Xml_slot_text(slots, Kw::tag_id);
    int index = Tag_path_index(tag);
    if (index == -1) continue;   // no index: nothing to do
    char expect[Xt_path_size];
    std::snprintf(expect, sizeof expect, k->path, index);
    if (index < 0 || std::strcmp(expect, tag) != 0) {
      if (!Xt_error(el, 77)) return false;
      continue;
    }
    Xml_context.hvac_index = Xml_context.zone_index = Xml_context.point_index = -1;
    Xml_context.*(k->index) = index;
    if (index < 1 || index > shed_count_of(*k)) {
      if (!Xt_error(el, 65)) return false;
      continue;
    }
    if (!Xshed_set_asset(level, kind, -1, -1) && !Xt_error(el, 72)) return false;
  }
  return true;
}

namespace {
// The board point of energy meter m: kind and point number.
void meter_point(int m, int* kind, int* point) {
  int pnum = Db_getval(emon_is_an_emon, m) == 5 ? emgn_addr : emon_addr;
  const Parm_def* d = Db_parm_def(pnum);
  *kind = d ? d->bp_kind : 255;
  *point = int(Db_getval(pnum, m));
}
}  // namespace

int Xshed_meter(Xml_node* root) {
  int32_t n = 0;
  int r = Xval_geti(XI_METERS_TOTAL, &n);
  if (r != 0) return r;
  int kind = int(Db_getval(emon_shed_meter, 1));
  if (kind == 0) return 74;
  char path[Xt_path_size];
  Tag_path_of_point(path, kind, int(Db_getval(emon_shed_meter, 2)));
  Xml_node* m = Xml_add_children(root, 1, "meter", 3, 0);
  if (!m || !Xml_set_attrs(m, 1, "tag_id", 2, path)) return 7;
  return 0;
}

bool Xshed_meter_list(Xml_node* root) {
  int32_t n = 0;
  int r = Xval_geti(XI_METERS_TOTAL, &n);
  if (r != 0) {
    Xml_status = r;
    return false;
  }
  if (n <= 0) {
    Xml_status = 75;
    return false;
  }
  for (int m = 1; m <= n; m++) {
    int kind, point;
    meter_point(m, &kind, &point);
    char path[Xt_path_size];
    Tag_path_of_point(path, kind, point);
    Xml_node* e = Xml_add_children(root, 1, "meter", 3, 0);
    if (!e || !Xml_set_attrs(e, 1, "tag_id", 2, path)) return fail7();
  }
  return true;
}

bool Xval_meter_shed_info() {
  int32_t n = 0;
  Xml_status = Xval_geti(XI_METERS_TOTAL, &n);
  if (Xml_status != 0) return false;
  int m = Xml_context.energy_meter_index;
  if (m < 1 || m > n) {
    Xml_status = 65;
    return false;
  }
  // The shed meter is the site's load-shed setting of the meter index (item 1011).
  if (!Xval_can_write(XI_LOAD_SHED_STATS_METER_INDEX)) {
    Xml_status = 15;
    return false;
  }
  Xml_status = Xshed_meter_store(m);
  return Xml_status == 0;
}

int Xshed_meter_store(int m) {
  char old[Xval_text_size] = "";
  int old_kind = int(Db_getval(emon_shed_meter, 1));
  int32_t old_point = Db_getval(emon_shed_meter, 2);
  if (old_kind == 0) {
    std::snprintf(old, sizeof old, "%s", Get_phrase(FPH_BLANK));
  } else {
    char raw[DB_REQ_TEXT] = "";
    Db_gets(raw, old_kind == 6 || old_kind == 16 ? octl_name : anlg_name, BPINDEX, int(old_point));
    std::snprintf(old, sizeof old, "%s", raw);
  }
  int kind = 0, point = 0;
  char name[Xval_text_size] = "";
  if (m == 0)
    std::snprintf(name, sizeof name, "%s", Get_phrase(FPH_BLANK));
  else meter_point(m, &kind, &point);
  if (Gl_putval(kind, emon_shed_meter, 1) != AOK) return 72;
  if (Gl_putval(point, emon_shed_meter, 2) != AOK) {
    // Both halves or neither: the kind goes back.
    Gl_putval(old_kind, emon_shed_meter, 1);
    Gl_putval(old_point, emon_shed_meter, 2);
    return 72;
  }
  if (m != 0) Xval_gets(XI_METER_EM_N_NAME, name);
  Xval_log_change(FPH_Shed, Get_phrase(FPH_Meter), old, name, 0, 0);
  return 0;
}
