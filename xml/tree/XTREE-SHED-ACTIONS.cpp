// The load-shed actions: read_shed_level, set_shed_level, read_shed_meter, set_shed_meter and
// set_load_shed. Only a client that names its kind (eds_only, tessaro_only or em370_only) and
// logs in is served; each write is checked against the session's rights (xml/tree/XTREE-SHED.cpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "xml/XML-HANDLERS.h"
#include "xml/tree/XTREE.h"

using xml_handler::fail;

namespace {
// Levels run from 1 to 4, and 0 stands for no shedding. Xshed_set_level compares with its own
// literal 4, so both must change together.
constexpr int Shed_levels = 4;

// The client kind and its user; false (request error 3) without a session word.
bool shed_user(Xml_node* root, Xml_slots* slots) {
  Xt_request_reset();
  return Xml_request_user(root, slots, XML_USER_SHED, XML_ROW_SUPERVISOR);
}

// Local seconds, the same scale as the stored start and stop times, so request epochs must pass
// through Utc_to_local before they are compared with it.
int32_t now_local() {
  Clock_rec now{};
  Win_read_clock(&now);
  return int32_t(Clock_to_secs(&now));
}

}  // namespace

int read_shed_level(Xml_node* root, Xml_slots* slots) {
  if (!shed_user(root, slots)) return fail(3);
  int32_t current = Db_getval(lshd_vq740_level, 1);
  uint32_t start = uint32_t(Db_getval(lshd_start_time, 1)), stop = uint32_t(Db_getval(lshd_stop_time, 1));
  int32_t full = 0, id = 0;
  Xml_context.full = Xml_slot_int(slots, Kw::full, &full) ? full : 0;
  // A missing, unreadable or out-of-range id becomes 0, which selects every level: id 3 loops from
  // 3 to 3, id 7 from 1 to 4.
  if (!Xml_slot_int(slots, Kw::shed_level, &id) || id < 0 || id > Shed_levels) id = 0;
  for (int level = id ? int(id) : 1; level <= (id ? int(id) : Shed_levels); level++) {
    // 0 marks a level that is not the stored one, 1 the stored level while shedding runs, 2 the
    // stored level in any other state. With level 2 stored and state 0, level 2 answers 2 and the
    // others 0.
    int active = level != current ? 0 : Xshed_active() ? 1 : 2;
    Xml_node* el = Xml_add_children(root, 1, "level", 3, 0);
    if (!el || !Xml_set_attrs(el, 2, "id", 0, level, "active", 0, active)) return fail(7);
    if (active && !Xml_set_attrs(el, 2, "start", 5, (unsigned long)Local_to_utc(start), "end", 5,
                                 (unsigned long)Local_to_utc(stop)))
      return fail(7);
    // Xshed_level_assets has already set Xml_status when it fails, so 0 is returned without
    // fail().
    if (Xml_context.full && !Xshed_level_assets(el, level)) return 0;
  }
  return 1;
}

// A bad element gets its own error and the loop goes on, so the request can succeed with some
// assets refused; only a failure to attach an error ends it.
int set_shed_level(Xml_node* root, Xml_slots* slots) {
  if (!shed_user(root, slots)) return fail(3);
  if (Xshed_busy()) return fail(78);
  static const struct {
    const char* container;
    const char* element;
    // These codes must match the kinds table in XTREE-SHED.cpp; an unknown one gives its elements
    // error 77.
    const char* kind;
  } groups[] = {{"hvacs", "hvac", "AH"}, {"lights", "light", "LT"}, {"misc", "relay", "MISC"}};
  for (const auto& g : groups) {
    Xml_node* box = Xml_find_child(root, g.container);
    if (!box || !box->child) continue;
    if (!Xshed_set_level(box->child, slots, g.kind)) return 0;
  }
  return 1;
}

int read_shed_meter(Xml_node* root, Xml_slots* slots) {
  if (!shed_user(root, slots)) return fail(3);
  int r = Xshed_meter(root);
  if (r == 0) return 1;
  if (r == 7) return fail(7);
  // No meter chosen: the list of every meter, and the reason stays on the reply's root.
  if (!Xshed_meter_list(root)) return 0;
  return Xt_error(root, r) ? 1 : 0;
}

int set_shed_meter(Xml_node* root, Xml_slots* slots) {
  if (!shed_user(root, slots)) return fail(3);
  if (!Xml_slot_set(slots, Kw::tag_id)) return fail(68);
  const char* t = Xml_slot_text(slots, Kw::tag_id);
  // The path with ".em_idx" appended must fit a path buffer.
  if (std::strlen(t) + 7 > size_t(Xt_path_size - 1)) return fail(69);
  char path[Xt_path_size], code[Xt_path_size];
  std::snprintf(path, sizeof path, "%s", t);
  int index;
  Tag_path_split(code, path, &index);
  // The split removes SYS from path, so what is left is never longer than the text measured above.
  if (path[0] == '\0' || std::strcmp(code, "SYS") != 0 || index != -1) return fail(69);
  Tag_path_split(code, path, &index);
  // A lowercase letter after EG starts a value name, not a node, so such a path cannot take the
  // suffix.
  if (path[0] == '\0' || (path[0] >= 'a' && path[0] <= 'z') || std::strcmp(code, "EG") != 0) return fail(69);
  std::strcat(path, ".em_idx");
  Xml_request_mode = XT_WRITE;
  // Depth 4 is what one_element passes when a node follows the branch code, so the walk runs as
  // for a write_value.
  return Xnode_energy(root, path, slots, 4) ? 1 : 0;
}

int set_load_shed(Xml_node* root, Xml_slots* slots) {
  int32_t state = Db_getval(lshd_syst_state, 1);
  if (state < 0 || state > 2) return fail(78);
  int32_t now = now_local();
  if (!shed_user(root, slots)) return fail(3);
  int32_t start_utc, stop_utc, level;
  if (!Xml_slot_int(slots, Kw::start_epoch, &start_utc) || !Xml_slot_int(slots, Kw::stop_epoch, &stop_utc) ||
      !Xml_slot_int(slots, Kw::shed_level, &level))
    return fail(68);
  int32_t S = int32_t(Utc_to_local(uint32_t(start_utc))), E = int32_t(Utc_to_local(uint32_t(stop_utc)));
  // The session must be allowed to write the site's load-shed values (level, start, stop).
  if (!Xval_can_write(XI_LOAD_SHED_STATS_CURRENT_LEVEL) || !Xval_can_write(XI_LOAD_SHED_STATS_START_EPOCH_TIME) ||
      !Xval_can_write(XI_LOAD_SHED_STATS_END_EPOCH_TIME))
    return fail(15);
  // Every check comes before the first write: a refused request writes nothing.
  if (state != 1) {
    // Level 0 outside a running shed withdraws the request, so the times sent with it are ignored
    // and not checked.
    if (level == 0) {
      S = 0;
      E = 0;
    } else {
      if (level < 0 || level > Shed_levels || !Xshed_level_used(level)) return fail(79);
      // A past start moves up to now before the length is measured. With now 1000, start 400 and
      // end 87000, the length is 86000 and passes the 86400 second limit, though 86600 was asked
      // for.
      if (S < now) S = now;
      if (E < now || E <= S) return fail(28);
      if (int64_t(E) - S > 86400) return fail(36);
    }
    // The true flag lets Xshed_apply raise the start to 120 seconds after the last request time,
    // so the stored start can be later than S.
    if (!Xshed_apply(S, lshd_start_time, true) || !Xshed_apply(E, lshd_stop_time, true) ||
        !Xshed_apply(level, lshd_vq740_level, true) || !Xshed_apply(0, lshd_new_level, true))
      return fail(72);
  } else if (level == 0) {
    // Ending a running shed clears both levels and sets the start to now; false keeps the 120
    // second spacing from moving it.
    if (!Xshed_apply(0, lshd_vq740_level, false) || !Xshed_apply(0, lshd_new_level, false) ||
        !Xshed_apply(now, lshd_start_time, false))
      return fail(72);
  } else {
    if (level < 0 || level > Shed_levels || !Xshed_level_used(level)) return fail(79);
    // A running shed cannot be postponed: an earlier start becomes now and a later one is refused,
    // so S equals now from here on.
    if (S < now) S = now;
    else if (S > now) return fail(78);
    if (int64_t(E) - now > 86400) return fail(36);
    if (E < now) return fail(28);
    // The new level goes to lshd_new_level only; lshd_vq740_level keeps the level in force.
    if (!Xshed_apply(E, lshd_stop_time, false) || !Xshed_apply(S, lshd_start_time, false) ||
        !Xshed_apply(level, lshd_new_level, false))
      return fail(72);
  }
  // Runs after the writes so a refused request leaves the stored estimate alone; level 0 stores 0.
  Xshed_level_estimate(level);
  return 1;
}
