// The alarm log: a ring of 250 entries in parallel database arrays (alog_*), written by the alarm
// task. A raise adds an entry at alog_cursor; a return to normal completes the active entries of
// the alarm; each change is sent as a logger record (function code 805) to the logger unit.
// Also: the information log, the global alarm command and the reset kinds.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"
#include "kernel/KERN-FCODES.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/TEXT-FIT.h"
#include "kernel/PHRASE-IDS.h"

namespace {

// Slots run from 0 to 249, database elements from 1 to 250, hence the + 1: slot 0 is element 1.
// Elsewhere in the file a variable e, or n in Alarm_local_clear, already holds the element number
// and must not be shifted again.
void Log_put(int pnum, int slot, int32_t v) { Db_putval(v, pnum, slot + 1); }

// Class stored in the log for a numbered alarm.
int Numbered_log_class(int cls) {
  // Classes outside this list are stored as 2, so class 5 becomes 2. Configured alarms bypass this
  // mapping and keep the class their caller passes.
  switch (cls) {
    case 3: case 12: case 16: case 19: case 20: case 21: case 22: case 24: case 25: case 26: return cls;
    default: return 2;
  }
}

// Another entry than `skip` refers to the same alarm and indexes.
bool Other_entry_same(int skip, int n, int a, int b, int c) {
  // Ended entries count as well as active ones; a nonzero trip time is what marks a slot as
  // written.
  for (int s = 0; s < ALARM_LOG_SIZE; s++) {
    if (s == skip) continue;
    if (Alarm_log_get(alog_lookup, s) == n && Alarm_log_get(alog_arg1, s) == a && Alarm_log_get(alog_arg2, s) == b &&
        Alarm_log_get(alog_arg3, s) == c && Alarm_log_get(alog_secs_tripped, s) != 0)
      return true;
  }
  return false;
}
// The counterpart for configured alarms: entries are matched by configuration slot, not by alarm
// number and indexes.
bool Other_entry_slot(int skip, int cfg) {
  for (int s = 0; s < ALARM_LOG_SIZE; s++)
    if (s != skip && Alarm_log_get(alog_config_index, s) == cfg && Alarm_log_get(alog_secs_tripped, s) != 0) return true;
  return false;
}

// The overwrite checks for the entry about to be replaced at `o`.
void Overwrite_status_check(int o) {
  if (Alarm_log_get(alog_secs_tripped, o) == 0) return;   // never written
  const int n = Alarm_log_get(alog_lookup, o);
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d || d->status_pnum == 0) return;
  const int a = Alarm_log_get(alog_arg1, o), b = Alarm_log_get(alog_arg2, o), c = Alarm_log_get(alog_arg3, o);
  // The status parameter may stay nonzero only while some entry refers to the alarm. With entries
  // at slots 3 and 10, replacing slot 3 leaves it alone because slot 10 still matches; replacing
  // slot 10 later sets it to 0.
  if (Alarm_parm_get(d->status_pnum, a, b, c) != 0 && !Other_entry_same(o, n, a, b, c))
    Alarm_parm_put(d->status_pnum, a, b, c, 0);
}
void Overwrite_slot_check(int o, int old_cfg) {
  // ALARM_NO_SLOT is what numbered alarms store as configuration index, so they leave here. The
  // range test protects the acfg_in_log access below.
  if (old_cfg == ALARM_NO_SLOT || old_cfg < 0 || old_cfg >= ALARM_CFG_SLOTS) return;
  if (Db_getval(acfg_in_log, old_cfg + 1) != 0 && !Other_entry_slot(o, old_cfg)) Db_putval(0, acfg_in_log, old_cfg + 1);
}

// The cursor names the next slot to write, which in a full ring is the oldest entry. The count
// stops at 250 while the cursor wraps from 249 to 0. Callers read the cursor before this call and
// keep using that slot number.
void Advance_ring() {
  const int count = Db_getval(alog_count);
  if (count < ALARM_LOG_SIZE) Db_putval(count + 1, alog_count);
  const int cur = Db_getval(alog_cursor);
  Db_putval(cur >= ALARM_LOG_SIZE - 1 ? 0 : cur + 1, alog_cursor);
}

// The common fields of a new entry at slot s.
void Write_entry(int s, int n, int a, int b, int c, int cls, int action, int level, int32_t trip_value,
                 int cfg) {
  const int e = s + 1;
  Alarm_put_tenths(alog_trip_value, e, trip_value);
  Db_putval(cfg, alog_config_index, e);
  Db_putval(action, alog_action, e);
  Db_putval(1, alog_status, e);
  Db_putval(cls, alog_class, e);
  Db_putval(n, alog_lookup, e);
  Db_putval(a, alog_arg1, e);
  Db_putval(b, alog_arg2, e);
  Db_putval(c, alog_arg3, e);
  // The slot may still hold values of the entry it replaces, so the acknowledge and clear fields
  // are zeroed; a leftover clear time would make the new alarm look already cleared.
  for (int pn : {int(alog_acknowledge), int(alog_cleared_by), int(alog_secs_acked), int(alog_secs_cleared),
                 int(alog_secs_man_cleared)})
    Db_putval(0, pn, e);
  // Only level 1 starts the entry with its dial status set, on all dial channels; other levels
  // start at 0.
  const int dial = level == 1 ? 1 : 0;
  for (int ch = 1; ch <= ALARM_DIAL_CHANNELS; ch++) {
    Db_putval(0, alog_secs_dialed, e, ch);
    Db_putval(0, alog_secs_dialed_c, e, ch);
    Db_putval(1, alog_dial_flags, e, ch);
    Db_putval(0, alog_off_sent, e, ch);
    Db_putval(0, alog_acked_sent, e, ch);
    Db_putval(0, alog_cleared_sent, e, ch);
    Db_putval(dial, alog_dial_status, e, ch);
    Db_putval(dial, alog_dial_status_c, e, ch);
  }
  // This nonzero time is what the overwrite checks use to recognise a written slot.
  Db_putval(Alarm_now(), alog_secs_tripped, e);
  // The reference number counts on independently of the slot and wraps after 1000000: 999999 gives
  // 1000000, and the next one gives 1.
  int32_t ref = Db_getval(mst_alog_ref_num) + 1;
  if (ref > 1000000) ref = 1;
  Db_putval(ref, mst_alog_ref_num);
  Db_putval(ref, web_alog_ref_num, e);
}

// The action rule of a return to normal (actions 9..15 reset the entry themselves). True when the
// entry is marked for the action step.
bool Return_action_rule(int s, int action) {
  const int32_t now = Alarm_now();
  if (action >= 9 && action <= 11) {
    Log_put(alog_secs_man_cleared, s, now);
    return true;
  }
  if (action >= 12 && action <= 15) {
    // An acknowledgement already present is kept; only an entry without one gets this value. Any
    // nonzero value counts as acknowledged when the logger record is built.
    if (Alarm_log_get(alog_acknowledge, s) == 0) Log_put(alog_acknowledge, s, 0x6301);
    Log_put(alog_secs_man_cleared, s, now);
    return true;
  }
  return false;
}

// The return-to-normal walk: all 250 slots backwards from the slot at alog_cursor.
template <class F>
void Walk_all_backwards(F f) {
  // With the cursor at 5 the order is 5, 4, 3, 2, 1, 0, 249 and so on down to 6. The entry count
  // is not consulted, so unwritten slots are visited too and the callback has to test the status
  // itself.
  int s = Db_getval(alog_cursor);
  for (int i = 0; i < ALARM_LOG_SIZE; i++) {
    f(s);
    s = s == 0 ? ALARM_LOG_SIZE - 1 : s - 1;
  }
}

}  // namespace

int32_t Alarm_now() { return (int32_t)Clock_to_secs(nullptr); }

// Here k counts back from the newest entry, k = 0 being the slot just before the cursor. With
// cursor 3 and a full ring, k = 5 gives 3 - 1 - 5 = -3, which wraps to slot 247. A k outside the
// current count gives -1.
int Alarm_log_slot(int k) {
  const int count = Alarm_get_at(alog_count, 0);
  if (k < 0 || k >= count) return -1;
  int s = Alarm_get_at(alog_cursor, 0) - 1 - k;
  while (s < 0) s += ALARM_LOG_SIZE;
  return s;
}

// State 1 raises the alarm; other states take the return path, where 255 ends the active entries
// of alarm n whatever their indexes. An alarm number without a definition is ignored.
void Alarm_log_numbered(int n, int a, int b, int c, int state) {
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return;
  if (state == 1) {
    if (d->status_pnum != 0) {
      // Only status 1 blocks a second raise. Status 2 means returned to normal with an entry still
      // logged, and 0 means no entry, so both allow a new one.
      if (Alarm_parm_get(d->status_pnum, a, b, c) == 1) return;
    } else if (Alarm_log_find_active(n, a, b, c)) {
      return;   // no status parameter: the log itself tells that the point is active
    }
    const int s = Db_getval(alog_cursor);
    // This has to run before Write_entry, because it reads the old alarm number and indexes from
    // the slot itself.
    Overwrite_status_check(s);
    // The old configuration index is saved before the slot is overwritten. In a slot never written
    // that field means nothing, so ALARM_NO_SLOT is used instead.
    const int old_cfg = Alarm_log_get(alog_secs_tripped, s) != 0 ? Alarm_log_get(alog_config_index, s) : ALARM_NO_SLOT;
    const int level = Alarm_parm_get(d->level_pnum, a, b, c);
    const int action = Alarm_parm_get(d->action_pnum, a, b, c);
    Write_entry(s, n, a, b, c, Numbered_log_class(d->cls), action, level, 1, ALARM_NO_SLOT);
    Alarm_parm_put(d->status_pnum, a, b, c, 1);
    Overwrite_slot_check(s, old_cfg);
    Alarm_output_line(s, a);
    if (n == 11 || n == 12) {   // events: at once returned to normal
      // The record just sent still showed the alarm as active. Ending the entry here, with status
      // 2 rather than 1, lets the same event be logged again at the next raise.
      Log_put(alog_secs_cleared, s, Alarm_now());
      Log_put(alog_status, s, 0);
      Alarm_parm_put(d->status_pnum, a, b, c, 2);
    }
    // Until the ring is full, Alarm_log_slot can reach the new entry only after this step.
    Advance_ring();
    Alarm_dispatch_actions(level, action, 1);
    return;
  }
  bool matched = false;
  // The walk does not stop at the first hit: each active entry that matches is ended.
  Walk_all_backwards([&](int s) {
    if (Alarm_log_get(alog_status, s) == 0 || Alarm_log_get(alog_lookup, s) != n) return;
    int ea = a, eb = b, ec = c;
    // For 255 the indexes come from the entry, so the status parameter of each point found is
    // updated, not that of the caller's a, b and c.
    if (state == 255) {
      ea = Alarm_log_get(alog_arg1, s);
      eb = Alarm_log_get(alog_arg2, s);
      ec = Alarm_log_get(alog_arg3, s);
    } else if (Alarm_log_get(alog_arg1, s) != a || Alarm_log_get(alog_arg2, s) != b || Alarm_log_get(alog_arg3, s) != c) {
      return;
    }
    matched = true;
    // The action is read from the parameter as it is now, not from the copy stored at the raise,
    // so a changed setting applies to entries already active.
    const int action = Alarm_parm_get(d->action_pnum, ea, eb, ec);
    const bool marked = Return_action_rule(s, action);
    Log_put(alog_status, s, 0);
    Log_put(alog_secs_cleared, s, Alarm_now());
    Alarm_parm_put(d->status_pnum, ea, eb, ec, 2);
    Alarm_output_line(s, ea);
    if (marked) Alarm_dispatch_actions(Alarm_parm_get(d->level_pnum, ea, eb, ec), action, state);
  });
  // A return that ended nothing resets the status to 0. Otherwise a 1 left without an active entry
  // would block the next raise. State 255 names no single point, so it resets nothing here.
  if (state == 0 && !matched) Alarm_parm_put(d->status_pnum, a, b, c, 0);
}

void Alarm_post_configured(int slot, int16_t value, int cls, int state) {
  if (slot < 0 || slot >= ALARM_CFG_SLOTS) return;
  const int e = slot + 1;
  const int level = Db_getval(acfg_enable, e);
  if (state == 1) {
    // These levels suppress new entries only. The return path does not test the level, so an alarm
    // raised before its level was changed can still be ended.
    if (level == 0 || level == 6 || level == 255) return;
    // acfg_in_log follows the same scheme as the status parameters: 1 is active and blocks a
    // repeat, 2 is ended but still logged, 0 is not logged.
    if (Db_getval(acfg_in_log, e) == 1) return;
    const int s = Db_getval(alog_cursor);
    const int old_cfg = Alarm_log_get(alog_secs_tripped, s) != 0 ? Alarm_log_get(alog_config_index, s) : ALARM_NO_SLOT;
    const bool had_entry = Alarm_log_get(alog_secs_tripped, s) != 0;
    // Remember the overwritten numbered alarm before the entry is replaced.
    const int on = Alarm_log_get(alog_lookup, s), oa = Alarm_log_get(alog_arg1, s), ob = Alarm_log_get(alog_arg2, s),
              oc = Alarm_log_get(alog_arg3, s);
    const int action = Db_getval(acfg_action, e);
    Write_entry(s, Db_getval(acfg_lookup, e), Db_getval(acfg_arg1, e), Db_getval(acfg_arg2, e),
                Db_getval(acfg_arg3, e), cls, action, level, value, slot);
    Db_putval(1, acfg_in_log, e);
    if (cls == 21) Db_putval(1, acfg_pend_start, e);
    Alarm_output_line(s, Db_getval(acfg_bpindex, e));
    Advance_ring();
    Alarm_dispatch_actions(level, action, 1);
    if (had_entry) {
      Overwrite_slot_check(s, old_cfg);
      // The rule of Overwrite_status_check, worked from the saved copies because the slot already
      // holds the new entry.
      const Alarm_def_rec* od = Alarm_def_of(on);
      if (od && od->status_pnum != 0 && Alarm_parm_get(od->status_pnum, oa, ob, oc) != 0 &&
          !Other_entry_same(s, on, oa, ob, oc))
        Alarm_parm_put(od->status_pnum, oa, ob, oc, 0);
    }
    return;
  }
  const int action = Db_getval(acfg_action, e);
  Walk_all_backwards([&](int s) {
    if (Alarm_log_get(alog_config_index, s) != slot || Alarm_log_get(alog_status, s) == 0) return;
    const bool marked = Return_action_rule(s, action);
    Log_put(alog_status, s, 0);
    Log_put(alog_secs_cleared, s, Alarm_now());
    Db_putval(2, acfg_in_log, e);
    // The flag follows the class passed by the caller, not the one in the entry, so raise and
    // return must pass the same class for it to drop again.
    if (cls == 21) Db_putval(0, acfg_pend_start, e);
    Alarm_output_line(s, Db_getval(acfg_bpindex, e));
    // Only actions 9 to 15 mark an entry, so a return with another action updates the log and the
    // logger but runs no action step.
    if (marked) Alarm_dispatch_actions(level, action, 0);
  });
}

// Searches from the newest entry back and needs status 1; an entry that has returned to normal
// does not count.
int Alarm_log_find_active(int n, int a, int b, int c) {
  const int count = Db_getval(alog_count);
  for (int k = 0; k < count; k++) {
    const int s = Alarm_log_slot(k);
    if (Alarm_log_get(alog_status, s) == 1 && Alarm_log_get(alog_lookup, s) == n && Alarm_log_get(alog_arg1, s) == a &&
        Alarm_log_get(alog_arg2, s) == b && Alarm_log_get(alog_arg3, s) == c)
      return 1;
  }
  return 0;
}

// Looks at the manual clear time instead of the status, so an alarm that returned to normal by
// itself is still found. Alarm_local_clear or a return with actions 9 to 15 takes it out.
int Alarm_log_find_uncleared(int n, int a, int b, int c) {
  const int count = Db_getval(alog_count);
  for (int k = 0; k < count; k++) {
    const int s = Alarm_log_slot(k);
    if (Alarm_log_get(alog_secs_man_cleared, s) == 0 && Alarm_log_get(alog_lookup, s) == n && Alarm_log_get(alog_arg1, s) == a &&
        Alarm_log_get(alog_arg2, s) == b && Alarm_log_get(alog_arg3, s) == c)
      return 1;
  }
  return 0;
}

int Alarm_is_active_24(int zone) {
  const int count = Db_getval(alog_count);
  for (int k = 0; k < count; k++) {
    const int s = Alarm_log_slot(k);
    // Only the first index is compared with the zone; the alarm number and the other indexes may
    // be anything.
    if (Alarm_log_get(alog_status, s) == 1 && Alarm_log_get(alog_class, s) == 24 && Alarm_log_get(alog_arg1, s) == zone) return 1;
  }
  return 0;
}

// An active meter alarm of the meter, or an active communication alarm (class 12) of its node:
// node type 17 with the node's channel for a meter on a generic node (emon_is_an_emon 5), else
// node type 7 with the channel of its energy-monitor point.
int Alarm_find_emon(int meter) {
  const bool generic = Db_getval(emon_is_an_emon, meter) == 5;
  Bdpt bp;
  // A failed read or a point of kind 255 rules out just the communication check; meter alarms of
  // class 27 are still found.
  const bool have_point = Db_get_bdpt(&bp, generic ? emgn_addr : emon_addr, meter) == AOK && bp.kind != 255;
  const int node_type = generic ? 17 : 7;
  const int count = Db_getval(alog_count);
  for (int k = 0; k < count; k++) {
    const int s = Alarm_log_slot(k);
    if (Alarm_log_get(alog_status, s) != 1) continue;
    const int cls = Alarm_log_get(alog_class, s);
    // Numbered_log_class does not yield 27, so these entries come from Alarm_post_configured.
    if (cls == 27 && Alarm_log_get(alog_arg1, s) == meter) return 1;
    if (cls == 12 && have_point && Alarm_log_get(alog_arg1, s) == node_type && Alarm_log_get(alog_arg2, s) == bp.addr) return 1;
  }
  return 0;
}

// ---- Logger records --------------------------------------------------------------------------

bool Alarm_route_channel(int slot) {
  int action = Alarm_log_get(alog_action, slot);
  // Actions 9 to 16 share the channel selection of 1 to 8: action 12 uses column 4. Action 0, and
  // 17 or more, are not routed.
  if (action > 8) action -= 8;
  if (action <= 0 || action > 8) return false;
  const int logger = Db_getval(acfg_logger);
  if (logger == 1) return true;
  // Settings 2 to 11 each test one channel row, 2 being row 1 and 5 being row 4. Setting 1 sends
  // whatever the channels select, and 12 sends if one of the first nine rows has the action
  // selected.
  if (logger >= 2 && logger <= 11) return Db_getval(acfg_action_sel, logger - 2 + 1, action) != 0;
  if (logger == 12) {
    for (int ch = 0; ch <= 8; ch++)
      if (Db_getval(acfg_action_sel, ch + 1, action) != 0) return true;
  }
  return false;
}

// The caller supplies 125 bytes, and the return value is the length to send: 7 for an entry no
// longer active, 9 for an active acknowledged one, 125 with texts for an active unacknowledged
// one. Alarm_network_record tells the kinds apart by this length.
int Alarm_logger_record(uint8_t* out, int slot, int point) {
  std::memset(out, 0, 125);
  const int n = Alarm_log_get(alog_lookup, slot);
  out[0] = this_unit_addr;
  out[1] = uint8_t(n & 0xff);
  out[2] = uint8_t(n >> 8);
  const int status = Alarm_log_get(alog_status, slot);
  const int ack = Alarm_log_get(alog_acknowledge, slot);
  // Bit values are 1 active, 2 acknowledged, 4 manually cleared and 8 returned to normal. An
  // active acknowledged alarm gives 3; one ended and manually cleared without acknowledgement
  // gives 4 + 8 = 12.
  out[3] = uint8_t((status ? 1 : 0) | (ack ? 2 : 0) | (Alarm_log_get(alog_secs_man_cleared, slot) ? 4 : 0) |
                   (Alarm_log_get(alog_secs_cleared, slot) ? 8 : 0));
  // Each index is cut to one byte. With the unit address and the alarm number, these three bytes
  // form the key the receiver matches on.
  out[4] = uint8_t(Alarm_log_get(alog_arg1, slot));
  out[5] = uint8_t(Alarm_log_get(alog_arg2, slot));
  out[6] = uint8_t(Alarm_log_get(alog_arg3, slot));
  if (!status) return 7;
  if (ack) {
    // The acknowledge value goes high byte first, unlike the alarm number and the trip time, which
    // go low byte first.
    out[7] = uint8_t(ack >> 8);
    out[8] = uint8_t(ack & 0xff);
    return 9;
  }
  const uint32_t t = (uint32_t)Alarm_log_get(alog_secs_tripped, slot);
  out[7] = uint8_t(t);
  out[8] = uint8_t(t >> 8);
  out[9] = uint8_t(t >> 16);
  out[10] = uint8_t(t >> 24);
  char text[256];
  Alarm_desc_line(text, slot, Mmi_display_language);
  Copy_field(reinterpret_cast<char*>(out + 11), text, 40);
  char reading[128];
  Alarm_reading_text(reading, slot, Mmi_display_language);
  char tag[48];
  std::snprintf(tag, sizeof tag, "%s:%d", Get_phrase(FPH_P0082), this_unit_addr);
  char rbuf[64];
  // The reading is cut to 12 characters after a leading space, which leaves room for the unit tag
  // within the 24-character field.
  std::snprintf(rbuf, sizeof rbuf, " %.12s", reading);
  const size_t used = std::strlen(rbuf);
  std::snprintf(rbuf + used, sizeof rbuf - used, "%s", tag);
  Copy_field(reinterpret_cast<char*>(out + 52), rbuf, 24);
  char cond[160];
  const Alarm_def_rec* d = Alarm_def_of(n);
  const int cfg = Alarm_log_get(alog_config_index, slot);
  // Numbered alarms have no configuration slot, so 0 is passed for them.
  Alarm_value_text(cond, cfg == ALARM_NO_SLOT ? 0 : cfg, n, point, Mmi_display_language);
  const char* from = cond;
  if (d && d->status_pnum == 0 && !(d->check == 9 || d->check == 10) &&
      !((d->cls == 4 || d->cls == 15) && d->check == 12))
    from = std::strlen(cond) > 9 ? cond + 9 : "";
  char cbuf[64];
  // The condition is padded or cut to exactly 29 characters, so the phrase after it starts at the
  // same column in each record.
  std::snprintf(cbuf, sizeof cbuf, "%-29.29s%s:", from, Get_phrase(FPH_P3439));
  Copy_field(reinterpret_cast<char*>(out + 77), cbuf, 40);
  return 125;
}

void Alarm_output_line(int slot, int point) {
  // Units of type 82 send no logger records. The slot test matters because the record builder
  // reads the log without checking.
  if (unit_type == 82 || slot < 0 || slot >= ALARM_LOG_SIZE) return;
  // This destination holds while acfg_logger is 0, and the channel selection is then not asked.
  // Otherwise the entry must pass Alarm_route_channel and goes to the ALRM task of the configured
  // unit, whose address is the high byte.
  uint16_t dest = 0x00D1;
  if (Db_getval(acfg_logger) != 0) {
    if (!Alarm_route_channel(slot)) return;
    dest = uint16_t((Db_getval(acfg_logger_addr) << 8) | ALRM);
  }
  uint8_t rec[125];
  const int len = Alarm_logger_record(rec, slot, point);
  Task_msg* m = Alarm_wait_buffer(0);
  // Without a buffer the record is dropped and not retried; the log entry itself is unaffected.
  if (!m) return;
  Fill_task_msg(m, FC_ALARM_LOG_RECORD, uint16_t((this_unit_addr << 8) | ALRM), dest, 0, 0, 3, 2, rec, len);
  m->length = uint16_t(len);
  Route_task_msg(m);
}

// Taking the array by reference fixes its length at nine when compiling, so sizeof data is 9 and
// not the size of a pointer.
void Send_alarm_ack(Task_msg* m, const uint8_t (&data)[9]) {
  Fill_msg(m,
           {.fc = FC_ALARM_LOG_RECORD, .src = this_unit_addr * 256 + MMIT, .dest = this_unit_addr * 256 + ALRM,
            .answer = ANSWER_REQUEST},
           data, sizeof data);
  ajsend(ALRM, 3, &m);
}

// The receiving side of the logger record. A 125-byte record is stored as a new row of a second
// ring; 7 and 9 bytes only update the status of rows already there; other lengths are ignored.
void Alarm_network_record(Task_msg* msg) {
  const int len = msg->length;
  if (len == 125) {
    const int idx = Db_getval(alog_network_index);
    Db_puta(msg->data, alog_network_data, idx + 1, ALL);
    const int count = Db_getval(alog_network_count);
    if (count < ALARM_LOG_SIZE) Db_putval(count + 1, alog_network_count);
    Db_putval(idx >= ALARM_LOG_SIZE - 1 ? 0 : idx + 1, alog_network_index);
    return;
  }
  if (len != 7 && len != 9) return;
  // Only the key bytes and the status byte of each row are read, and only the status byte of a
  // row whose key matches is written (when it changes).
  const int count = Db_getval(alog_network_count);
  // The rows are one byte an element, 125 a row, row after row: read in place unless reads of the
  // log are traced.
  const int pidx = Db_pidx(alog_network_data);
  const bool in_place = pidx >= 0 && Parm_defs[pidx].elem_size == 1 &&
                        Db_elem_count(Parm_defs[pidx]) == ALARM_LOG_SIZE * 125 && !(Db_read_trace && Db_tabs.monitor[pidx]);
  const uint8_t* rows = in_place ? Db_storage(pidx) : nullptr;
  // Both ways of reading take a byte index from 0, while the database element is one higher. That
  // is why status byte 3 is written as element 4 below.
  auto byte = [rows](int row, int i) {
    return rows ? rows[row * 125 + i] : uint8_t(Db_getval(alog_network_data, row + 1, i + 1));
  };
  bool warn = false;
  for (int i = 0; i < count && i < ALARM_LOG_SIZE; i++) {
    uint8_t status = byte(i, 3);
    // Bytes 0 to 2 and 4 to 6 are the key. No time is compared, so older rows of the same alarm
    // and indexes take the new status too.
    if (byte(i, 0) == msg->data[0] && byte(i, 1) == msg->data[1] && byte(i, 2) == msg->data[2] &&
        byte(i, 4) == msg->data[4] && byte(i, 5) == msg->data[5] && byte(i, 6) == msg->data[6] &&
        status != msg->data[3]) {
      status = msg->data[3];
      Db_putval(status, alog_network_data, i + 1, 4);
    }
    // A row keeps the warning while it is active and neither acknowledged nor manually cleared:
    // status 1 or 9 does, 3 or 5 does not.
    if ((status & 1) && !(status & 6)) warn = true;
  }
  // This path can only drop the warning; when a row still warrants one, the value stays as it was.
  if (!warn) Db_putval(0, alog_alarm_warning);
}

// Takes an element number from 1, unlike Alarm_output_line, which takes the slot from 0.
void Alarm_reroute_entry(int entry) {
  const int slot = entry - 1;
  if (slot < 0 || slot >= ALARM_LOG_SIZE) return;
  int action = Alarm_log_get(alog_action, slot);
  if (action != 0) {
    if (action > 8) action -= 8;
    for (int ch = 0; ch < ALARM_CHANNELS; ch++) {
      const int sel = Db_getval(acfg_action_sel, ch + 1, action);
      if (sel != 0 && Alarm_hours_allow(sel)) Alarm_channel_duration_end(ch, 1);
    }
  }
  Alarm_output_line(slot, 0);
}

// ---- Reset kinds and the global command ------------------------------------------------------

void Alarm_reset_system(int kind) {
  // Kinds 1, 3 and 4 reset this unit's own log, kinds 2, 3 and 4 the network rows, and kind 5 the
  // alarm configuration.
  if (kind == 1 || kind == 3 || kind == 4) {
    for (int pn : {int(alog_count), int(alog_cursor), int(alog_alarm_warning)}) Db_setdefault(pn);
    for (int pn : {int(alog_config_index), int(alog_class), int(alog_lookup), int(alog_arg1), int(alog_arg2),
                   int(alog_arg3), int(alog_action), int(alog_status), int(alog_acknowledge), int(alog_trip_value),
                   int(alog_secs_tripped), int(alog_secs_cleared), int(alog_secs_man_cleared), int(web_alog_ref_num),
                   int(acfg_trip_timer), int(acfg_in_log)})
      Db_setdefault(pn, ALL);
    for (int pn : {int(alog_unit_has_alarm), int(alog_dial_flags), int(alog_dial_status), int(alog_secs_dialed)})
      Db_setdefault(pn, ALL, ALL);
    Alarm_xml_queue_clear();
    // The status parameters have to be reset along with the log: one left at 1 would block the
    // next raise although its entry is gone.
    for (int n = 0; n < NUM_ALARMS; n++) {
      const int st = Alarm_def[n].status_pnum;
      if (st == 0) continue;
      // The value read here selects how many indexes the parameter is reset over, from none to
      // three.
      switch (Db_text(11, st)) {
        case 0: Db_setdefault(st); break;
        case 1: Db_setdefault(st, ALL); break;
        case 2: Db_setdefault(st, ALL, ALL); break;
        default: Db_setdefault(st, ALL, ALL, ALL); break;
      }
    }
  }
  if (kind == 2 || kind == 3 || kind == 4) {
    Db_setdefault(alog_network_index);
    Db_setdefault(alog_network_count);
    Db_setdefault(alog_network_data, ALL, ALL);
  }
  if (kind == 5) Alarm_cfg_reset();
  // Runs for each kind, since a reset may have removed the entries a channel was working for.
  Alarm_stop_idle_channels();
}

int Alarm_global_command(int arg1, int arg2, int from_outside) {
  if (from_outside && !Alarm_supervisor_logged_in()) {
    Debug_printf("Alarm command %d refused: no supervisor logged in\n", arg1);
    return -1;
  }
  if (arg1 >= 1 && arg1 <= 5) {
    Alarm_reset_system(arg1);
    return 0;
  }
  if (arg1 == 20) {
    // The slot counts from 0, so 249 is the last one accepted.
    if (arg2 < 0 || arg2 >= ALARM_LOG_SIZE) return -1;
    Alarm_local_clear(arg2);   // sends the logger record and stops the idle channels too
    return 0;
  }
  return -1;
}

// Writes the global command record {11, args} (eight 32-bit words, little-endian) through the
// global put: the record's write action runs it here and on every other controller.
static int Send_glcmd(int arg1, int arg2, int nargs) {
  // Words that are not filled stay zero, as the whole record is written whatever the number of
  // arguments.
  uint8_t rec[32] = {};
  const int32_t words[3] = {11, arg1, arg2};
  // With one argument, words 0 and 1 are written: kind 3 gives 0B 00 00 00 03 00 00 00. The words
  // array allows at most two arguments.
  for (int w = 0; w < 1 + nargs; w++)
    for (int k = 0; k < 4; k++) rec[w * 4 + k] = uint8_t(uint32_t(words[w]) >> (8 * k));
  return Gl_puta(rec, dbsy_global_command);
}
int Send_alarm_glcmd(int kind) { return Send_glcmd(kind, 0, 1); }
int Send_alarm_glcmd_20(int slot) { return Send_glcmd(20, slot, 2); }

// ---- Information log -------------------------------------------------------------------------

void Info_log_add(int code) {
  int cur = Db_getval(almi_cursor);
  if (cur < 1 || cur > 1000) cur = 1;
  Gl_putval(code, almi_stat, cur);
  Gl_putval(Alarm_now(), almi_secs, cur);
  Db_putval(cur >= ALARM_TX_LOG_SIZE ? 1 : cur + 1, almi_cursor);
  const int count = Db_getval(almi_count);
  if (count < ALARM_TX_LOG_SIZE) Db_putval(count + 1, almi_count);
}

void Info_text_append(const char* text, int length) {
  if (!text || length <= 0) return;
  // At 33 characters a row, 2048 characters fill at most 63 of the 100 rows if no terminator cuts
  // them short, so one call cannot overwrite its own text.
  if (length > 2048) length = 2048;
  int done = 0;
  while (done < length) {
    char piece[34] = {};
    int k = 0;
    // A row takes 33 characters and keeps the 34th byte as terminator: 70 characters become rows
    // of 33, 33 and 4.
    for (; k < 33 && done < length && text[done]; k++, done++) {
      const char ch = text[done];
      piece[k] = (ch == '\r' || ch == '\n') ? ' ' : ch;
    }
    // Nothing was copied because the text ended before the given length; without this exit the
    // loop would never finish.
    if (k == 0) break;
    int cur = Db_getval(alog_info_cursor);
    if (cur < 1 || cur > 100) cur = 1;
    Db_puts(piece, alog_info, cur);
    Gl_putval(cur >= 100 ? 1 : cur + 1, alog_info_cursor);
    const int count = Db_getval(alog_info_count);
    if (count < 100) Gl_putval(count + 1, alog_info_count);
  }
}

// ---- Local clearing of an alarm-log entry ---------------------------------------------------------

void Alarm_local_clear(int log_index) {
    // log_index counts from 0 and is not range-checked here; Alarm_global_command checks it before
    // calling.
    const int n = log_index + 1;
    Db_putval(0, DB_PN(alog_status), n);
    Clock_rec now_rec;
    Get_firmware_clock(&now_rec);
    const int32_t now = (int32_t)Clock_to_secs(&now_rec);
    Db_putval(now, DB_PN(alog_secs_man_cleared), n);
    // A return to normal that came earlier keeps its own time; only an alarm still active gets the
    // clearing time here.
    if (Db_getval(DB_PN(alog_secs_cleared), n) == 0) Db_putval(now, DB_PN(alog_secs_cleared), n);
    int32_t user = Db_getval(DB_PN(syst_xml_auth_acct_level));
    if (user == 0) {
        // Used only when the first level is 0. The last nonzero of the four wins: 0, 3, 0, 5 gives
        // 5.
        for (int c = 1; c <= 4; c++) {
            const int32_t u = Db_getval(DB_PN(syst_auth_acct_level), c);
            if (u != 0) user = u;
        }
    }
    // A missing user is only reported; the clear goes on and stores 0 as alog_cleared_by.
    if (user == 0) Debug_printf("Local clear alarm ERROR. authacct:%d thisUconn:%d logIdx:%d\n", 0, this_uconn, log_index);
    Db_putval(user, DB_PN(alog_cleared_by), n);
    // The status is already 0 at this point, so the record is the 7-byte form, with the manual
    // clear and return bits set.
    if (unit_type == 74) Alarm_output_line(log_index, Db_getval(DB_PN(alog_arg1), n));
    const Alarm_def_rec* def = Alarm_def_of(Db_getval(DB_PN(alog_lookup), n));
    const int status_pnum = def ? def->status_pnum : 0;
    if (status_pnum > 0) {
        // Status 2 leaves the alarm free to be raised again while its entry stays in the log. The
        // lambda accepts however many indexes it is handed.
        Db_call_at(status_pnum, Db_getval(DB_PN(alog_arg1), n), Db_getval(DB_PN(alog_arg2), n),
                   Db_getval(DB_PN(alog_arg3), n), [&](auto... w) { return Db_putval(2, status_pnum, w...); });
    } else {
        Db_putval(2, DB_PN(acfg_in_log), Db_getval(DB_PN(alog_config_index), n) + 1);
    }
    if (unit_type == 74) Alarm_stop_channels(log_index);
}
