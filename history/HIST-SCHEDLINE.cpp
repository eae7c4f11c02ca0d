// HIST-SCHEDLINE.cpp -- the lines of a lighting zone's schedule screen: the entry running now (or
// the last one that ended today), and the next one to start.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"
#include "kernel/PHRASE-IDS.h"

namespace {
constexpr int DAY = 1440;

// Minutes of a signed HHMM value.
int Schedline_minutes(int hhmm) {
  const int a = std::abs(hhmm);
  // The sign is taken off first so that hours and minutes split alike on both sides of zero: -130
  // gives 1 * 60 + 30 = 90 and returns -90, and 2400 gives 1440.
  const int m = a / 100 * 60 + a % 100;
  return hhmm < 0 ? -m : m;
}

// The time of day of a minute, as the display shows hours and minutes.
void Time_text(char* out, int minute) {
  Clock_rec rec{};
  rec.hour = uint8_t(minute / 60);
  rec.minute = uint8_t(minute % 60);
  rec.day = 1;
  rec.month = 1;
  rec.century = 20;
  rec.weekday = 1;
  const int no_ampm = Db_getval(syst_mmiunits_time);
  Format_date_time(out, &rec, 7, Db_getval(syst_mmiunits_date), no_ampm);
  if (no_ampm) out[5] = '\0';
}

struct Candidate {
  int entry = 0, start = 0, stop = 0;
};

}  // namespace

// Needs room for HIST_LINE_SIZE bytes in out. An entry of 0 or less leaves out as it was, so the
// caller must have set it before; a label other than 0, 2 or 3 empties it.
char* Format_schedule_times(char* out, int label, int entry, int start, int stop) {
  if (entry <= 0) return out;
  const unsigned phrase = label == 0 ? FPH_Previous : label == 2 ? FPH_Current : label == 3 ? FPH_P2388 : 0;
  if (!phrase) {
    out[0] = '\0';
    return out;
  }
  char text[2][FORMAT_DATE_TIME_MAX];
  const char* tag[2];
  const int m[2] = {start, stop};
  for (int k = 0; k < 2; k++) {
    int v = m[k];
    tag[k] = "";
    // At most one day is taken off or added, so a minute must lie from -1440 to 2879. A start of
    // -90 becomes 1350, 22:30 with "(Y)"; a stop of 1500 becomes 60, 01:00 with "(T)".
    if (v >= DAY) v -= DAY, tag[k] = "(T)";
    else if (v < 0) v += DAY, tag[k] = "(Y)";
    Time_text(text[k], v);
  }
  Fit_format(out, HIST_LINE_SIZE, "%-8.8s:  %s%s  %s  %s%s", Get_phrase(phrase), text[0], tag[0],
             Get_phrase(FPH_To), text[1], tag[1]);
  return out;
}

// Mode 1 gives the running entry, else the last one ended, else a no-schedule text; mode 3 gives
// the next start, or an empty line when there is none.
char* Format_schedule_line(char* out, int z, int mode) {
  out[0] = '\0';
  if (mode != 1 && mode != 3) return out;
  const int now = Db_getval(syst_current_day_min);
  const int bits = Db_getval(syst_current_bit_day);
  const int w = bits & 0xff, holidays = (bits >> 8) & 0xff;
  const int tomorrow = (w == 0 || w == 0x40) ? 0 : w << 1;
  const int yesterday = (w == 0 || w == 0x01) ? 0x40 : w >> 1;
  // Today's opening and closing minutes for Relative entries.
  const int hol = Weekday_number();
  int open, close;
  // A nonzero number selects the holiday hours stored under it; 0 falls back to the building hours
  // of the weekday.
  if (hol) {
    open = Db_getval(syst_hol_open_time, hol);
    close = Db_getval(syst_hol_close_time, hol);
  } else {
    const int dow = Db_getval(syst_current_dow);
    open = Db_getval(syst_building_hours_open, dow);
    close = Db_getval(syst_building_hours_closed, dow);
  }
  // A closing time of 0 means the end of the day; left at 0, a Relative stop would be counted from
  // the morning's midnight.
  if (close == 0) close = 2400;
  Candidate prev, next;
  int latest_stop = 0, earliest_start = 2400;
  int count = Db_getval(lite_num_of_scheds, z);
  if (count > 8) count = 8;
  for (int i = 1; i <= count; i++) {
    const int days = Db_getval(lite_sched_days, z, i), hdays = Db_getval(lite_sched_hdays, z, i);
    const bool selected = (days & w) || (hdays & holidays);
    const int on = Db_getval(lite_sched_ontime, z, i), off = Db_getval(lite_sched_offtime, z, i);
    bool current = false;
    int start, stop, shown_start, shown_stop;
    if (Db_getval(lite_sched_type, z, i) == 11) {
      // Relative times are signed offsets: -30 with an opening at 800 gives -30 + 480 = 450, which
      // is 07:30.
      start = Schedline_minutes(on) + Schedline_minutes(open);
      stop = Schedline_minutes(off) + Schedline_minutes(close);
      shown_start = start, shown_stop = stop;
      if (selected) {
        if (stop >= DAY) {
          if (now >= start) {
            current = true;
          } else if (now < stop - DAY) {
            // These are the hours after midnight, so the shown times move back a day: 1080 to 1500
            // seen at minute 30 shows as -360 to 60, the start tagged "(Y)".
            current = true;
            shown_start = start - DAY, shown_stop = stop - DAY;
          }
        } else {
          current = start <= now && now < stop;
        }
      } else {
        if (start < 0 && (days & tomorrow) && now >= start + DAY) current = true;
        if (stop >= DAY && (days & yesterday) && now <= stop - DAY) current = true;
      }
    } else {
      if (!selected) continue;
      start = Schedline_minutes(on);
      stop = Schedline_minutes(off);
      shown_start = start, shown_stop = stop;
      // A start later than the stop runs over midnight: 2200 to 600 is 1320 to 360, current at
      // minute 1380 and at minute 100. Equal times are never current.
      current = start > stop ? (now >= start || now < stop) : (start <= now && now < stop);
    }
    if (current) {
      if (mode == 1) return Format_schedule_times(out, 2, i, shown_start, shown_stop);
      // In mode 3 a running entry is passed over, so it cannot also be offered as the next one.
      continue;
    }
    // With equal stops the higher entry number wins because of >=, while with equal starts the
    // strict < below keeps the lower one.
    if (now >= stop && stop >= latest_stop) prev = {i, start, stop}, latest_stop = stop;
    if (now < start && start < earliest_start) next = {i, start, stop}, earliest_start = start;
  }
  if (mode == 1) {
    if (prev.entry) return Format_schedule_times(out, 0, prev.entry, prev.start, prev.stop);
    if (holidays)
      std::snprintf(out, HIST_LINE_SIZE, " %s - %s", Get_phrase(FPH_Holiday), Get_phrase(FPH_No_schedule_active_today));
    else
      std::snprintf(out, HIST_LINE_SIZE, "   %s", Get_phrase(FPH_No_schedule_active_today));
    return out;
  }
  if (next.entry) Format_schedule_times(out, 3, next.entry, next.start, next.stop);
  return out;
}
