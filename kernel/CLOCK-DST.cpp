// The site's daylight-saving rule and the conversions between the local clock and UTC.
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SMON.h"
#include "kernel/SMON-PRIV.h"

namespace {

// Evaluates a month, week, weekday and time rule against a clock record and uses the answer to
// convert second counts between local time and UTC. Changeover_date turns the rule into a day of
// the month, Is_dst_rule compares the record with it, and Is_dst does so with the stored rule.
// Both conversions and Update_dst_flag go through Is_dst, so they share one reading of the rule.
// In_fall_back_hour_rule separately finds the hour just before the fall-back change.
int Month_length(int month, int year_mod100) {
  static constexpr int kLen[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  if (month == 2 && year_mod100 % 4 == 0) return 29;
  return kLen[month];
}

// Day of the month on which the rule's change happens: the week-th given weekday, or for week 0
// or 5 the last one. `day`/`weekday` is any known date of that month.
int Changeover_date(int day, int weekday, int month_len, int rule_week, int rule_day) {
  // Weekday of the 1st, counting weekdays 1 to 7: day 10 on weekday 3 gives 3 - 3 + 1 = 1. Weekday
  // 7 on day 7 gives 8, which works as 1 below because the results are brought back into range.
  int first = weekday - (day % 7) + 1;
  if (first <= 0) first += 7;
  if (rule_week >= 1 && rule_week <= 4) {
    int h = rule_day - first + 1;
    if (h <= 0) h += 7;
    return h + (rule_week - 1) * 7;
  }
  int last = (month_len % 7) + first - 1;
  if (last > 7) last -= 7;
  int back = (last - rule_day + 7) % 7;
  return month_len - back;
}

int64_t Zone_offset_secs() {
  int off = Db_zone_offset_hhmm();
  // Division and remainder both keep the sign, so -330 becomes -3 hours and -30 minutes, or -12600
  // seconds.
  return int64_t(off / 100) * 3600 + int64_t(off % 100) * 60;
}

}  // namespace

int Is_dst_rule(const Dst_rule& r, const Clock_rec& c) {
  if (!r.enable) return 0;
  int m = c.month;
  int S = r.sf_month;
  int F = r.fb_month;
  bool start_month = (m == S);
  bool end_month = (m == F);
  if (!start_month && !end_month) {
    // With S 3 and F 11, month 7 is inside. With S 10 and F 4 the season spans the new year, so
    // months 12 and 2 are inside and 7 is not.
    if (S < F) return (m > S && m < F) ? 1 : 0;
    return (m > S || m < F) ? 1 : 0;
  }
  int mlen = Month_length(m, c.year);
  int hour = c.hour, minute = c.minute;
  if (start_month) {
    int date = Changeover_date(c.day, c.weekday, mlen, r.sf_week, r.sf_day);
    if (c.day < date) return 0;
    if (c.day > date) return 1;
    int th = r.sf_time / 100, tm = r.sf_time % 100;
    return (hour > th || (hour == th && minute >= tm)) ? 1 : 0;
  }
  int date = Changeover_date(c.day, c.weekday, mlen, r.fb_week, r.fb_day);
  if (c.day < date) return 1;
  if (c.day > date) return 0;
  int th = r.fb_time / 100, tm = r.fb_time % 100;
  return (hour < th || (hour == th && minute < tm)) ? 1 : 0;
}

int Is_dst(uint32_t secs) {
  Dst_rule r = Read_dst_rule();
  if (!r.enable) return 0;
  Clock_rec c{};
  if (secs == 0)
    Win_read_clock(&c);
  else
    Secs_to_clock(&c, secs);
  return Is_dst_rule(r, c);
}

void Update_dst_flag() {
  if (Unit_type_is_82()) return;
  Db_set_dst_active(Is_dst(0));
}

int In_fall_back_hour_rule(const Dst_rule& r, Clock_rec* rec) {
  if (!rec || !r.enable) return 0;
  uint32_t secs = Clock_to_secs(rec);
  if (secs == 0 && !(rec->century == 19 && rec->year == 70)) return 0;
  uint32_t days = secs / 86400u;
  // The caller's weekday is overwritten, so it need not be filled in beforehand.
  rec->weekday = uint8_t((days + 3u) % 7u + 1u);
  int fb_min = (r.fb_time / 100) * 60 + r.fb_time % 100;
  int t_min = rec->hour * 60 + rec->minute;
  if (rec->month == r.fb_month && rec->weekday == r.fb_day) {
    int mlen = Month_length(rec->month, rec->year);
    int date = Changeover_date(rec->day, rec->weekday, mlen, r.fb_week, r.fb_day);
    return (rec->day == date && t_min >= fb_min - 60 && t_min < fb_min) ? 1 : 0;
  }
  // A change before 01:00 has part of its preceding hour on the day before: fb_time 30 gives 23:30
  // to 00:30, so times from 23:30 are tested against tomorrow's date.
  int prev_day = (r.fb_day == 1) ? 7 : r.fb_day - 1;
  if (rec->weekday != prev_day) return 0;
  if (fb_min >= 60) return 0;
  if (rec->hour != 23 || rec->minute < fb_min) return 0;
  Clock_rec next{};
  Secs_to_clock(&next, secs + 86400u);
  if (next.month != r.fb_month) return 0;
  int mlen = Month_length(next.month, next.year);
  int date = Changeover_date(next.day, next.weekday, mlen, r.fb_week, r.fb_day);
  return next.day == date ? 1 : 0;
}

int In_fall_back_hour(Clock_rec* rec) { return In_fall_back_hour_rule(Read_dst_rule(), rec); }

uint32_t Local_to_utc(uint32_t local) {
  if (local == 0) return 0;
  int64_t v = int64_t(local) - Zone_offset_secs() - (Is_dst(local) ? 3600 : 0);
  return uint32_t(v);
}

uint32_t Utc_to_local(uint32_t utc) {
  if (utc == 0) return 0;
  int64_t shifted = int64_t(utc) + Zone_offset_secs();
  int64_t v = shifted + (Is_dst(uint32_t(shifted)) ? 3600 : 0);
  return uint32_t(v);
}
