// Alarm-log records for XML replies: the walk through the ring of 250 entries with its state
// filters, the lookup by reference number, and the reply fields of one entry.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "kernel/KERN-NOTICE.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/XML-HANDLERS.h"

namespace {
// Entries count from 0 here but from 1 in the database, so entry 0 is read at index 1 and entry
// 249 at index 250.
int32_t log_get(int pnum, int entry) { return Db_getval(pnum, entry + 1); }
// The remainder of a negative number is negative in C++, hence the added ring size: -1 becomes
// 249, and 250 becomes 0.
int wrap(int i) { return ((i % ALARM_LOG_SIZE) + ALARM_LOG_SIZE) % ALARM_LOG_SIZE; }

// The filter numbers are those Alarm_state_code returns. Any number outside 0..3 lets every entry
// pass.
bool passes(int entry, int filter) {
  switch (filter) {
    case 0: return log_get(alog_status, entry) != 0;   // active: the condition stands
    case 1: return log_get(alog_status, entry) == 0;   // cleared: returned to normal
    case 2: return log_get(alog_acknowledge, entry) != 0;
    case 3: return log_get(alog_acknowledge, entry) == 0;
    default: return true;
  }
}

// "%d-%d" of a user word (high byte, low byte); "" for 0.
void user_acct(char* out, int32_t w, bool high_zero_is_local) {
  if (w == 0) {
    out[0] = '\0';
    return;
  }
  // With the flag set, a word whose high byte is 0 loses its low byte too: 5 prints as "99-1".
  // Without the flag it prints as "0-5".
  if (high_zero_is_local && (w >> 8) == 0) w = 99 * 256 + 1;
  std::snprintf(out, 100, "%d-%d", int((w >> 8) & 0xff), int(w & 0xff));
}
bool all_imperial() {
  return Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 &&
         Db_getval(syst_mmiunits_lite) == 20;
}
// The configuration slot of an entry raised through one (0..499), -1 for a status alarm.
int config_slot(int entry, const Alarm_def_rec* d) {
  // The slot counts from 0, so readers of the acfg parameters add 1. An unknown alarm (null d) and
  // a slot number out of range also give -1.
  int cfg = log_get(alog_config_index, entry);
  return d && d->status_pnum == 0 && cfg >= 0 && cfg < ALARM_CFG_SLOTS ? cfg : -1;
}

// deviceName, addr, nodetype and the address bytes of an entry by its alarm class.
void fill_source(Alarm_detail_record* r, int entry, const Alarm_def_rec* d, int lang) {
  // lookup_id must already be in the record, and nodetype must be preset, because an entry without
  // a known point returns before nodetype is written.
  int n = r->lookup_id, a1 = log_get(alog_arg1, entry), a2 = log_get(alog_arg2, entry);
  int cfg = config_slot(entry, d);
  int kind = 0xFF, point = 0;
  if (!d || d->cls == 12) {
    char line[Xml_text_max] = "";
    Alarm_desc_line(line, entry, lang);
    // Alarm 225 shows the whole description line. Others show up to 15 characters from position
    // 18: a line of 30 characters gives its last 12, and one of 18 or fewer gives an empty name.
    if (n == 225) std::snprintf(r->device_name, sizeof r->device_name, "%s", line);
    else std::snprintf(r->device_name, sizeof r->device_name, "%.15s", std::strlen(line) > 18 ? line + 18 : "");
    std::snprintf(r->addr, sizeof r->addr, "%d", this_unit_addr);
  } else if (d->cls == 24) {
    kind = 7;
    // The zone name comes from the phrase list unless the list item is the user-defined one, in
    // which case the edited name of the zone is read.
    int item = Db_getval(lite_zone_name_type, a1);
    char t[DB_REQ_TEXT] = "";
    if (Get_list_phrase_id(LIS_LIGHTING_ZONE, item) == FPH_User_Def_) Db_gets(t, lite_zone_edited_name, a1);
    else std::snprintf(t, sizeof t, "%s", Get_list_phrase(LIS_LIGHTING_ZONE, item));
    std::snprintf(r->device_name, sizeof r->device_name, "%s", t);
    std::snprintf(r->addr, sizeof r->addr, "Lighting");
    r->nodetype = kind;
    return;
  } else if (d->cls == 16 || d->cls == 19 || d->cls == 20 || d->cls == 22 || d->cls == 26 ||
             (d->cls == 23 && n == 182)) {
    // For these classes the point number is the entry's first argument and the kind comes from the
    // alarm definition. Other classes take both from the configuration slot, if there is one.
    kind = d->point_kind;
    point = a1;
  } else if (cfg >= 0) {
    kind = Db_getval(acfg_node_type, cfg + 1);
    point = Db_getval(acfg_bpindex, cfg + 1);
  }
  // This return also protects the lines below, which read d: a null d took the first branch and
  // left kind at 0xFF.
  if (kind == 0xFF) return;
  r->nodetype = kind;
  if (d->cls == 23 && n == 182) Db_gets(r->device_name, glob_zone_name, a1, a2);
  else if ((d->cls == 15 || d->cls == 21) && cfg >= 0) Db_gets(r->device_name, hvac_unit_name, Db_getval(acfg_arg1, cfg + 1));
  else Bpidx_name_text(r->device_name, point, kind, lang);
  Bdpt_addr_or_stars(r->addr, kind, point);
  // Point 0 has no address to decode, so node, mod and point keep the zeros the caller set.
  if (point != 0) {
    Bdpt bp;
    Bdpt_decode(&bp, kind, point);
    r->node = bp.addr;
    r->mod = bp.module;
    r->point = bp.point;
  }
}
}  // namespace

void Alarm_level_text(char* out, int entry, int alarm) {
  const Alarm_def_rec* d = Alarm_def_of(alarm);
  int level = 0;
  if (d) {
    int a1 = log_get(alog_arg1, entry), a2 = log_get(alog_arg2, entry), a3 = log_get(alog_arg3, entry);
    // What this value means depends on the alarm. For a status alarm it is the level itself;
    // otherwise it is a configuration slot, and the level is read from that slot's acfg_enable. An
    // unknown alarm or a slot out of range leaves level 0.
    int v = Alarm_parm_get(d->level_pnum, a1, a2, a3);
    if (d->status_pnum != 0) level = v;
    else if (v >= 0 && v < ALARM_CFG_SLOTS) level = Db_getval(acfg_enable, v + 1);
  }
  Xml_list_text(LIS_ALARM_ACTION2_EMA, level, out, Xml_text_max);
}

void Alarm_action_texts(char* out, int channel) {
  // A channel out of range leaves out untouched, so the caller must empty it first.
  if (channel < 0 || channel >= ALARM_DIAL_CHANNELS) return;
  char t[DB_REQ_TEXT] = "";
  // Channels above 3 use the e-mail recipients of row channel - 3, so channel 4 reads row 1. If no
  // recipient is set, the code falls through to the phone name and number, unless
  // comm_ethernet_type is 0 for the channel, when out stays as it was.
  if (channel > 3) {
    // The first of the channel's five e-mail recipients that is set, cut before the at sign.
    for (int k = 1; k <= 5; k++) {
      Db_gets(t, acfg_email_send_to, channel - 3, k);
      if (!t[0]) continue;
      if (char* at = std::strchr(t, '@')) *at = '\0';
      std::snprintf(out, Xml_text_max, "%s", t);
      return;
    }
    if (Db_getval(comm_ethernet_type, channel + 1) == 0) return;
  }
  Db_gets(t, comm_phone_name, channel + 1);
  if (!t[0]) Db_gets(t, comm_phone_number, channel + 1);
  std::snprintf(out, Xml_text_max, "%s", t);
}

// The display text goes to out, the bare value to number, and the units code is returned, 0 where
// no unit applies. Both buffers are written with Xml_text_max as their bound.
uint8_t Alarm_record_value_text(char* out, int entry, char* number) {
  int n = log_get(alog_lookup, entry);
  const Alarm_def_rec* d = Alarm_def_of(n);
  int cfg = config_slot(entry, d);
  // A known alarm without a slot has no trip value to show, only its state: the trip phrase with
  // "1" or the OK phrase with "0".
  if (d && cfg < 0) {
    bool on = log_get(alog_status, entry) != 0;
    Xml_phrase_text(on ? FPH_Trip : FPH_OK, out, Xml_text_max);
    std::snprintf(number, Xml_text_max, "%d", on ? 1 : 0);
    return 0;
  }
  // Without a slot at this point the alarm is unknown, since known ones returned above. Kind -1
  // then ends in the default case and gives "err".
  int kind = cfg >= 0 ? Db_getval(acfg_node_type, cfg + 1) : -1;
  float trip = 0;
  Db_getf(&trip, alog_trip_value, entry + 1);
  char unit[Xml_text_max] = "";
  switch (kind) {
    case 0:
    case 1: {
      // The fraction is dropped before the test, so a trip value of 0.5 counts as 0 and reads as
      // off.
      int v = int(trip);
      if (d && d->trip_word == 1) {
        char cycles[Xml_text_max];
        Xml_phrase_text(FPH_Cycles, cycles, sizeof cycles);
        Fit_format(out, Xml_text_max, "%d %s", v, cycles);
        std::snprintf(number, Xml_text_max, "%d", v);
      } else {
        Xml_phrase_text(v ? FPH_On : FPH_Off, out, Xml_text_max);
        std::snprintf(number, Xml_text_max, "%d", v ? 1 : 0);
      }
      return 0;
    }
    case 2:
    case 3: {
      int row = 0;
      int point = Db_getval(acfg_bpindex, cfg + 1);
      // This call also fills row, which the conversion below needs, so it must come first.
      int code = Pnum_units_code(&row, anlg_current_value, BPINDEX, point);
      // The stored value is used as it is only when all three unit settings match all_imperial.
      // One differing setting sends it through the conversion.
      double v = all_imperial() ? trip : Unit_cnvrt_out(trip, row);
      if (n == 179 || n == 180 || n == 182 || (n == 254 && code == 6)) v *= 10;
      Xml_list_text(LIS_UNITS, code, unit, sizeof unit);
      Fit_format(out, Xml_text_max, "%3.1f %s", v, unit);
      // For code 6 the number is cut to a whole one while the text keeps a decimal: 12.7 gives
      // "12.7" with its unit in out and "12" in number.
      if (code == 6) std::snprintf(number, Xml_text_max, "%d", int(v));
      else std::snprintf(number, Xml_text_max, "%3.1f", v);
      return uint8_t(code);
    }
    case 4: {
      uint32_t bits;
      // The converter takes the bit pattern of the float, not its value. A cast would turn 40.0
      // into the integer 40 instead of 0x42200000.
      std::memcpy(&bits, &trip, 4);
      double v = Convert_by_value_type(bits, DT_F2DEGF, Xml_unit_system);
      int code = Units_code_for_type(DT_F2DEGF, Xml_unit_system);
      Xml_list_text(LIS_UNITS, code, unit, sizeof unit);
      Fit_format(out, Xml_text_max, "%3.1f %s", v, unit);
      std::snprintf(number, Xml_text_max, "%3.1f", v);
      return uint8_t(code);
    }
    case 10:
    case 11:
    case 13:
      std::snprintf(out, Xml_text_max, "----");
      std::snprintf(number, Xml_text_max, "----");
      return 0;
    default:
      std::snprintf(out, Xml_text_max, "err");
      std::snprintf(number, Xml_text_max, "err");
      return 0;
  }
}

// A missing or unknown word gives 4, which the log walk treats as no filter.
int Alarm_state_code(const char* word) {
  if (!word) return 4;
  if (std::strcmp(word, "active") == 0) return 0;
  if (std::strcmp(word, "cleared") == 0) return 1;
  if (std::strcmp(word, "acked") == 0) return 2;
  if (std::strcmp(word, "unacked") == 0) return 3;
  return 4;
}

int Alarm_log_newest() {
  // The newest entry lies just before the cursor: cursor 7 gives 6, and cursor 0 wraps to 249.
  int c = Db_getval(alog_cursor);
  return c == 0 ? ALARM_LOG_SIZE - 1 : c - 1;
}
int Alarm_log_oldest() {
  // A cursor below the count means the ring has gone round, and the oldest entry is the one after
  // the newest: cursor 7 with count 250 gives 7. With cursor and count both 7, the log still
  // begins at 0.
  return Db_getval(alog_cursor) < Db_getval(alog_count) ? wrap(Alarm_log_newest() + 1) : 0;
}

// An entry can be cleared by hand once it has both an acknowledge time and a time of return to
// normal, and has not been cleared by hand yet.
bool Alarm_is_open(int entry) {
  return log_get(alog_secs_acked, entry) != 0 && log_get(alog_secs_cleared, entry) != 0 &&
         log_get(alog_secs_man_cleared, entry) == 0;
}

// The result is 1, 2 or 3. An unacknowledged entry is always 1. An acknowledged one is 2 while its
// condition stands or it lacks a manual clear, and 3 once it is manually cleared, inactive and has
// a cleared time. Acknowledged, inactive and manually cleared without that time falls back to 1.
int Alarm_listed_as(int entry) {
  bool acked = log_get(alog_acknowledge, entry) != 0;
  bool man = log_get(alog_secs_man_cleared, entry) != 0;
  if (acked && (log_get(alog_status, entry) != 0 || !man)) return 2;
  if (acked && man && log_get(alog_secs_cleared, entry) != 0) return 3;
  return 1;
}

// Kinds 1 and 3 walk towards lower indexes, the others towards higher ones. Kinds 1 and 2 test the
// given entry first, while 3 and above begin at its neighbour: from 10, kind 1 starts at 10 and
// kind 3 at 9. The result is -1 for an index out of range or when no tried entry passes.
int Alarm_log_step(int index, int filter, int kind) {
  if (index < 0 || index >= ALARM_LOG_SIZE) return -1;
  int tries = Db_getval(alog_count);
  // Kind 0 tests only the given entry: it becomes kind 1 with a single try.
  if (kind == 0) {
    tries = 1;
    kind = 1;
  }
  int dir = (kind == 1 || kind == 3) ? -1 : 1;
  // Moving one place against the direction makes the first step land on the given entry. For kind
  // 2 at index 0 that is 249, then 0 again.
  if (kind == 1) index = wrap(index + 1);
  if (kind == 2) index = wrap(index - 1);
  // Without a filter the first step is the answer, and the number of logged entries plays no part.
  if (filter == 4) return wrap(index + dir);
  for (int t = 0; t < tries; t++) {
    index = wrap(index + dir);
    if (passes(index, filter)) return index;
  }
  return -1;
}

int Alarm_find_ref(int32_t ref, int32_t oldest_ref, int32_t newest_ref, int filter, int kind) {
  // A reference past the end of the log is replaced by the nearest one, and the kind turns
  // inclusive so that this entry is not skipped. With newest 100, asking for what precedes 120
  // starts at 100 itself. Kind 4 does the same at the oldest end.
  if (kind == 3 && newest_ref < ref) {
    ref = newest_ref;
    kind = 1;
  } else if (kind == 4 && ref < oldest_ref) {
    ref = oldest_ref;
    kind = 2;
  }
  int n = Db_getval(alog_count);
  // The search follows storage order, not age, and stops at the count, so slots past the count are
  // not matched. An absent reference gives -1.
  for (int e = 0; e < n && e < ALARM_LOG_SIZE; e++)
    if (log_get(web_alog_ref_num, e) == ref) return Alarm_log_step(e, filter, kind);
  return -1;
}

// The buffer must hold Xml_text_max bytes, as the joined text is converted to UTF-8 in place.
void Alarm_time_text(char* out, uint32_t secs) {
  char t[32] = "", d[32] = "";
  Format_alarm_time(t, secs, Xml_time_format);
  Format_alarm_date(d, secs, Xml_date_format);
  std::snprintf(out, Xml_text_max, "%s %s", t, d);
  Xml_text_to_utf8(out);
}

void Fill_alarm_record(int entry, Alarm_detail_record* r) {
  // Many fields below are filled only under a condition. Clearing the record first makes the
  // skipped ones read as 0 or empty text.
  std::memset(r, 0, sizeof *r);
  // Times in UTC for a logged-in front end, else local.
  bool utc = Xml_front_end_kind != 0 && Xml_session_word != 0;
  auto secs = [&](int pnum) {
    uint32_t s = uint32_t(log_get(pnum, entry));
    return utc ? Local_to_utc(s) : s;
  };
  uint32_t tripped = secs(alog_secs_tripped), acked = secs(alog_secs_acked), cleared = secs(alog_secs_cleared),
           man = secs(alog_secs_man_cleared);
  std::snprintf(r->ref, sizeof r->ref, "%d", int(log_get(web_alog_ref_num, entry)));
  {
    // The conversion needs a full-size buffer; the record keeps 33 bytes of the result.
    char t[Xml_text_max] = "";
    Db_gets(t, syst_store_name);
    Xml_text_to_utf8(t);
    Fit_format(r->store_name, sizeof r->store_name, "%s", t);
  }
  r->unit_number = this_unit_addr;
  Db_gets(r->unit_name, syst_vqc74_name);
  Xml_text_to_utf8(r->unit_name);
  // This preset must stand before fill_source, which overwrites it only when the entry has a known
  // kind.
  r->nodetype = 0xFF;
  r->lookup_id = log_get(alog_lookup, entry);
  const Alarm_def_rec* d = Alarm_def_of(r->lookup_id);
  const int lang = Xml_language;
  Alarm_bpidx_name(r->name, r->lookup_id, entry, lang);
  Xml_text_to_utf8(r->name);
  if (d) {
    r->class_id = d->cls;
    r->level_id = d->check;
  }
  fill_source(r, entry, d, lang);
  Xml_text_to_utf8(r->device_name);
  Xml_text_to_utf8(r->addr);
  // The test for a null d comes first and keeps the class comparisons from reading through it.
  if (!d || d->cls == 12 || d->cls == 23 || d->cls == 27) Xml_phrase_text(FPH_System_Alarms, r->class_text, sizeof r->class_text);
  else if (d->cls == 13) Xml_phrase_text(FPH_Misc_Alarms, r->class_text, sizeof r->class_text);
  else Alarm_point_desc(r->class_text, config_slot(entry, d), r->lookup_id);
  Xml_text_to_utf8(r->class_text);
  if (r->lookup_id == ALARM_GENERIC) {
    int node = log_get(alog_arg1, entry);
    r->name_id = log_get(alog_arg2, entry) - 1;
    // A node below 1 is not looked up and gets slot 0, which like any slot outside 1..10 yields
    // the "not configured" phrase for both device fields.
    int slot = node >= 1 ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
    if (slot >= 1 && slot <= 10) {
      char t[DB_REQ_TEXT] = "";
      Db_gets(t, octl_generic_device_id, slot);
      Fit_format(r->device_id, sizeof r->device_id, "%s", t);
      // The buffer is emptied between the reads so that the device id cannot remain in it as the
      // model.
      t[0] = '\0';
      Db_gets(t, octl_generic_device_name, slot);
      Fit_format(r->device_model, sizeof r->device_model, "%s", t);
    } else {
      Xml_phrase_text(FPH_Not_configured, r->device_id, sizeof r->device_id);
      Xml_phrase_text(FPH_Not_configured, r->device_model, sizeof r->device_model);
    }
  }
  Alarm_level_text(r->action, entry, r->lookup_id);
  {
    char setting[Xml_text_max] = "";
    int cfg = config_slot(entry, d);
    // Without a configuration slot the call gets slot 0 and point 0, because -1 is no valid index.
    // The text is built at full size and then cut to the record's field.
    Alarm_value_text(setting, cfg >= 0 ? cfg : 0, r->lookup_id, cfg >= 0 ? Db_getval(acfg_bpindex, cfg + 1) : 0, lang);
    std::snprintf(r->setting, sizeof r->setting, "%s", setting);
    Xml_text_to_utf8(r->setting);
    r->units = Alarm_record_value_text(r->value, entry, r->value_number);
  }
  int32_t status = log_get(alog_status, entry);
  Xml_phrase_text(status == 1 ? FPH_Active : FPH_Cleared, r->status, sizeof r->status);
  {
    int cfg = config_slot(entry, d);
    // The definition's own action parameter goes before the slot's action. With neither,
    // action_number keeps its 0.
    if (d && d->action_pnum)
      r->action_number = Alarm_parm_get(d->action_pnum, log_get(alog_arg1, entry), log_get(alog_arg2, entry),
                                        log_get(alog_arg3, entry));
    else if (cfg >= 0)
      r->action_number = Db_getval(acfg_action, cfg + 1);
  }
  r->clearable = Alarm_is_open(entry) ? 1 : 0;
  r->ack = log_get(alog_acknowledge, entry);
  auto stamp = [&](uint32_t s, char* d, char* t) {
    char dd[32] = "", tt[32] = "";
    Format_alarm_date(dd, s, Xml_date_format);
    Format_alarm_time(tt, s, Xml_time_format);
    // The bound 16 is written out because d and t are plain pointers here, so both target fields
    // must have at least 16 bytes.
    Fit_format(d, 16, "%s", dd);
    Fit_format(t, 16, "%s", tt);
  };
  stamp(tripped, r->occur_date, r->occur_time);
  // A time of 0 means the event has not happened, and its date and time stay empty. The time of
  // return to normal is shown only while status is 0, although epoch_inactive below carries it in
  // either case.
  if (acked) stamp(acked, r->ack_date, r->ack_time);
  if (man) stamp(man, r->clear_date, r->clear_time);
  if (cleared && status == 0) stamp(cleared, r->inactive_date, r->inactive_time);
  // The acknowledge field holds the user word itself, which is why nonzero means acknowledged.
  // This text and the acknowledge stamps must be ready before the acknowledgement line is put
  // together from them.
  user_acct(r->ack_user_acct, r->ack, false);
  user_acct(r->clear_user_acct, log_get(alog_cleared_by, entry), true);
  if (r->ack) {
    char yes[Xml_text_max];
    Xml_phrase_text(FPH_Yes, yes, sizeof yes);
    Fit_format(r->acknowledgement, sizeof r->acknowledgement, "%s (%s)  %s %s", yes, r->ack_user_acct,
               r->ack_date, r->ack_time);
  } else {
    Xml_phrase_text(FPH_No, r->acknowledgement, sizeof r->acknowledgement);
  }
  r->epoch = tripped;
  r->epoch_acked = acked;
  // The names cross here: epoch_cleared takes the manual clear, while alog_secs_cleared, the
  // return to normal, goes to epoch_inactive.
  r->epoch_cleared = man;
  r->epoch_inactive = cleared;
  r->routing_action = log_get(alog_action, entry);
  r->active_state = status != 0;
  r->acked_state = r->ack != 0;
  r->cleared_state = man != 0;
  r->listed_as = Alarm_listed_as(entry);
  {
    static const uint8_t line_filter[4] = {0, 0, 0xFE, 0xFF};
    char cur[Xml_text_max] = "";
    // How the entry is listed selects the filter byte of its log line, and the mask keeps the
    // index inside the four-element table.
    Alarm_log_line(cur, 0, 4, entry, line_filter[r->listed_as & 3], 0, 0);
    std::snprintf(r->current_value, sizeof r->current_value, "%s", cur);
    Xml_text_to_utf8(r->current_value);
  }
  // Output channels: three phones, two networks, the printer; each with its send state.
  for (int i = 0; i < 6; i++) {
    char base[Xml_text_max], dest[Xml_text_max] = "", st[Xml_text_max] = "";
    if (i < 5) {
      char word[Xml_text_max];
      Xml_phrase_text(i < 3 ? FPH_Phone : FPH_Network, word, sizeof word);
      // Rows 0 to 2 are numbered as phones 1 to 3, rows 3 and 4 as networks 1 and 2. The
      // destination is looked up at channel i + 1, so row 3 reads "Network 1" and asks for channel
      // 4. The send state uses i itself, and 7 for the printer.
      Fit_format(base, sizeof base, "%s %d", word, i < 3 ? i + 1 : i - 2);
      Alarm_action_texts(dest, i + 1);
      Alarm_dial_time_text(st, entry, i);
    } else {
      Xml_phrase_text(FPH_Printer, base, sizeof base);
      Alarm_dial_time_text(st, entry, 7);
    }
    char name[Xml_text_max];
    // Each part is cut to 24 characters while still in the internal text form, before the
    // conversion to UTF-8, giving at most 49 with the space.
    std::snprintf(name, sizeof name, "%.24s%s%.24s", base, dest[0] ? " " : "", dest);
    Xml_text_to_utf8(name);
    Xml_text_to_utf8(st);
    Fit_format(r->routing[i].name, sizeof r->routing[i].name, "%s", name);
    Fit_format(r->routing[i].status, sizeof r->routing[i].status, "%s", st);
  }
}

// Variant 4 adds only the name, 2 and 3 add the full set with the routing rows, and any other
// gives the short set, to which 1 adds the clear date and time. A false result can leave children
// already added to el.
bool Xml_alarm_fields(Xml_node* el, int entry, int variant) {
  Alarm_detail_record r;
  Fill_alarm_record(entry, &r);
  if (variant == 4) return Xml_add_children(el, 1, "name", 2, r.name) != nullptr;
  // value and current_value carry their number text, unit key word and unit code.
  auto values = [&]() {
    Xml_node* v = Xml_add_children(el, 1, "value", 2, r.value);
    if (!v || !Xml_set_attrs(v, 3, "parval", 2, r.value_number, "units", 2, Get_xml_unit_name(r.units),
                             "units_index", 0, int(r.units)))
      return false;
    Xml_node* c = Xml_add_children(el, 1, "current_value", 2, r.current_value);
    return c && Xml_set_attrs(c, 3, "parval", 2, r.current_number, "units", 2, Get_xml_unit_name(r.units),
                              "units_index", 0, int(r.units));
  };
  if (variant == 2 || variant == 3) {
    // The first number counts the children that follow, each a name, a type code and a value. The
    // compiler cannot check this, so adding a field means raising the count, and the value's C++
    // type must suit its code.
    if (!Xml_add_children(el, 19, "ref", 2, r.ref, "storeName", 2, r.store_name, "unitNumber", 0, r.unit_number,
                          "unitName", 2, r.unit_name, "deviceName", 2, r.device_name, "deviceModel", 2,
                          r.device_model, "nodetype", 0, r.nodetype, "node", 0, r.node, "mod", 0, r.mod, "point", 0,
                          r.point, "addr", 2, r.addr, "class", 2, r.class_text, "class_id", 0, r.class_id,
                          "level_id", 0, r.level_id, "lookup_id", 0, r.lookup_id, "name", 2, r.name, "name_id", 0,
                          r.name_id, "device_id", 2, r.device_id, "status", 2, r.status) ||
        !values())
      return false;
    if (!Xml_add_children(el, 16, "action", 2, r.action, "action_number", 0, r.action_number, "clearable", 0,
                          r.clearable, "setting", 2, r.setting, "ack", 0, r.ack, "acknowledgement", 2,
                          r.acknowledgement, "occurDate", 2, r.occur_date, "occurTime", 2, r.occur_time, "clearDate",
                          2, r.clear_date, "clearTime", 2, r.clear_time, "ackDate", 2, r.ack_date, "ackTime", 2,
                          r.ack_time, "epoch", 5, r.epoch, "epoch_acked", 0, int(r.epoch_acked), "epoch_cleared", 0,
                          int(r.epoch_cleared), "routingAction", 0, r.routing_action))
      return false;
    if (!Xml_add_children(el, 10, "active_state", 0, r.active_state, "acked_state", 0, r.acked_state,
                          "cleared_state", 0, r.cleared_state, "ackUserAcct", 2, r.ack_user_acct, "inactiveDate", 2,
                          r.inactive_date, "inactiveTime", 2, r.inactive_time, "epoch_inactive", 0,
                          int(r.epoch_inactive), "clearUserAcct", 2, r.clear_user_acct, "listed_as", 0, r.listed_as,
                          "ref_tag_id", 2, r.ref_tag_id))
      return false;
    for (int i = 0; i < 6; i++) {
      Xml_node* ro = Xml_add_children(el, 1, "routing", 3, "");
      if (!ro || !Xml_set_attrs(ro, 2, "name", 2, r.routing[i].name, "status", 2, r.routing[i].status)) return false;
    }
    return true;
  }
  if (!Xml_add_children(el, 7, "ref", 2, r.ref, "unitNumber", 0, r.unit_number, "unitName", 2, r.unit_name,
                        "deviceName", 2, r.device_name, "addr", 2, r.addr, "name", 2, r.name, "status", 2, r.status) ||
      !values())
    return false;
  if (!Xml_add_children(el, 7, "action", 2, r.action, "action_number", 0, r.action_number, "clearable", 0,
                        r.clearable, "ack", 0, r.ack, "acknowledgement", 2, r.acknowledgement, "occurDate", 2,
                        r.occur_date, "occurTime", 2, r.occur_time))
    return false;
  if (variant == 1 && !Xml_add_children(el, 2, "clearDate", 2, r.clear_date, "clearTime", 2, r.clear_time)) return false;
  // These come last so that variant 1 has its clear date and time ahead of the acknowledge fields.
  return Xml_add_children(el, 7, "ackDate", 2, r.ack_date, "ackTime", 2, r.ack_time, "setting", 2, r.setting, "epoch",
                          5, r.epoch, "epoch_acked", 0, int(r.epoch_acked), "epoch_cleared", 0, int(r.epoch_cleared),
                          "ref_tag_id", 2, r.ref_tag_id) != nullptr;
}

// Alarm_ack_entry takes its buffer through this pointer, so another source can be set in place of
// Get_buffer. A zero result means no buffer and leads to another try.
int (*Alarm_ack_get_buffer)(int pool, Task_msg** out) = Get_buffer;

// Returns 1 when the entry was acknowledged, 0 when the index is out of range or the connection's
// authority level is 7, and -1 when no buffer came free.
int Alarm_ack_entry(int entry, bool show) {
  if (entry < 0 || entry >= ALARM_LOG_SIZE) return 0;
  // A connection number outside 1..4 is read as connection 1, both here and for the account level
  // sent below.
  int conn = (this_uconn >= 1 && this_uconn <= 4) ? this_uconn : 1;
  if (Db_getval(syst_auth_level, conn) == 7) return 0;
  // The acknowledge message needs a buffer; on the request path the wait for one is bounded, so a
  // request never hangs on an exhausted pool: nothing is changed then and the caller answers an
  // error.
  Task_msg* m = nullptr;
  for (int t = 0; !Alarm_ack_get_buffer(0, &m); t++) {
    // The limit is tested before the delay, so a limit of 3 means three tries with two waits, and
    // there is at least one try whatever the limit.
    if (t + 1 >= Alarm_ack_buffer_tries) {
      Debug_printf("Alarm acknowledge of entry %d: no message buffer\n", entry);
      return -1;
    }
    Task_delay(0, 0, 5);
  }
  int32_t word = Access_word(Db_getval(syst_auth_cs_user), 0);
  Gl_putval(word, alog_acknowledge, entry + 1);
  Gl_putval(0, alog_alarm_warning);
  if (show) {
    char line[Xml_text_max];
    std::snprintf(line, sizeof line, "%d", int(log_get(web_alog_ref_num, entry)));
    Show_notice(358, line, "");
  }
  // The key (unit, alarm number low byte first, the three arguments) and the state mask are those
  // of the entry's record at the logger unit (Alarm_logger_record), which finds its row by them: the
  // acknowledged bit set, the active and cleared bits kept.
  int lookup = log_get(alog_lookup, entry);
  int level = Db_getval(syst_auth_acct_level, conn);
  // Alarm number 300 goes out as 44, 1, while the account level goes high byte first. An active
  // entry with no clear times gives state 1 + 2 = 3, and one back to normal gives 2 + 8 = 10. Of
  // each argument only the low byte is sent.
  uint8_t data[9] = {this_unit_addr,
                     uint8_t(lookup & 0xFF),
                     uint8_t(lookup >> 8),
                     uint8_t((log_get(alog_status, entry) ? 1 : 0) | 2 | (log_get(alog_secs_man_cleared, entry) ? 4 : 0) |
                             (log_get(alog_secs_cleared, entry) ? 8 : 0)),
                     uint8_t(log_get(alog_arg1, entry)),
                     uint8_t(log_get(alog_arg2, entry)),
                     uint8_t(log_get(alog_arg3, entry)),
                     uint8_t(level >> 8),
                     uint8_t(level)};
  Send_alarm_ack(m, data);
  return 1;
}

bool Xml_alarm_ack_reply(Xml_node* root, int entry, uint16_t user) {
  const char* text = "acknowledged";
  // An entry acknowledged earlier keeps its first user and answers "acknowledged"; a fresh one
  // answers "success". The user word must not be 0, since 0 stands for not acknowledged, and entry
  // must be a valid index because it is not checked here.
  if (log_get(alog_acknowledge, entry) == 0) {
    Gl_putval(user, alog_acknowledge, entry + 1);
    Gl_putval(0, alog_alarm_warning);
    text = "success";
  }
  Xml_node* a = Xml_add_children(root, 1, "alarm", 2, text);
  return a && Xml_set_attrs(a, 1, "ref", 0, int(log_get(web_alog_ref_num, entry)));
}

bool Xml_alarm_clear_reply(Xml_node* root, int entry, int line_kind) {
  const char* text = "cleared";
  // A repeated request sends no second command and writes no second audit record; it only answers
  // "cleared".
  if (log_get(alog_secs_man_cleared, entry) == 0) {
    Send_alarm_glcmd_20(entry);
    // One record of the clear, under the requesting user: "Alarm cleared" with the request's
    // origin, then the entry's log line (a full 40 columns, so the origin goes on the title).
    char line[Xml_text_max] = "", title[Xml_text_max];
    Alarm_log_line(line, 0, line_kind, entry, 0, 0, 0);
    Xml_phrase_text(FPH_Alarm_cleared, title, sizeof title);
    Xml_audit_write(line, title, Xml_session_word >> 8, Xml_session_word & 0xff);
    text = "success";
  }
  Xml_node* a = Xml_add_children(root, 1, "alarm", 2, text);
  return a && Xml_set_attrs(a, 1, "ref", 0, int(log_get(web_alog_ref_num, entry)));
}
