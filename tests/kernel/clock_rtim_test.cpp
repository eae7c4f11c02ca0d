// The clock task: on-seconds across clock changes, the time-set message 790, daylight saving.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"
#include "tests/kernel/smon_test_shape.h"
#include "tests/kernel/task_start.h"

namespace {

// Runs the clock task and the daylight saving rules against a made-up host time and checks what is
// published, converted and sent. The fixture's tests hand messages straight to Rtim_task, so
// Advance comes before Tick for the task to see time pass. The tests that start the kernel put a
// recorder in the receiving task's place and call Run_queue before they look at what arrived. Host
// time, clock offset, dictionary elements and task entries outlive a test, so the setups put the
// ones they use into a known state first. Rec gets its weekday from a round trip through seconds,
// which needs a valid date.
Clock_rec Rec(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  Clock_rec c{};
  c.second = uint8_t(s);
  c.minute = uint8_t(mi);
  c.hour = uint8_t(h);
  c.day = uint8_t(d);
  c.month = uint8_t(mo);
  c.year = uint8_t(y % 100);
  c.century = uint8_t(y / 100);
  Clock_rec w{};
  Secs_to_clock(&w, Clock_to_secs(&c));
  c.weekday = w.weekday;
  return c;
}

int P(const char* name) { return Sdb_pnum(name); }

// Only the header is zeroed; the data bytes stay as the buffer came, so a test that sends a record
// writes them itself.
Task_msg* New_msg(int type) {
  Task_msg* m = nullptr;
  EXPECT_TRUE(Get_buffer(type == MSG_TIMER ? 1 : 0, &m));
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = uint16_t(type);
  return m;
}

void Tick() { Rtim_task(New_msg(MSG_TIMER)); }

class ClockTask : public ::testing::Test {
 protected:
  // The pretended host time in seconds since 1970, kept here so that Advance can add to it.
  int64_t host = 0;
  // Offset and host time are set before the initialize message, so the task starts at 12:00:00 on
  // 10 June 2024 with firmware and host clock equal.
  void SetUp() override {
    unit_type = 74;
    this_unit_addr = 0;
    this_74_addr = 0;
    Rtim_reset_state();
    Set_clock_offset_secs(0);
    Clock_rec start = Rec(2024, 6, 10, 12, 0, 0);
    host = Clock_to_secs(&start);
    Clock_set_host_override(host);
    Task_msg* init = New_msg(MSG_INITIALIZE);
    init->length = 1;
    Rtim_task(init);
  }
  // Moves the host time only; the task notices at the next Tick, which is how a test makes a gap
  // of any length between two ticks.
  void Advance(int secs) {
    host += secs;
    Clock_set_host_override(host);
  }
  void TearDown() override { Clock_set_host_override(-1); }
};

// Guards checks that need a minimum element width or count, so that they are skipped where the
// dictionary's shape is smaller.
bool Has_shape(const char* name, int width, int elems) {
  int p = Sdb_pnum(name);
  return Sdb_elem_size(p) >= width && Sdb_count(p) >= elems;
}

TEST_F(ClockTask, OnSecondsNeverJumpAndStampsKeepTheirAge) {
  // Time stamps are checked when the dictionary gives digi_last_change its 32-bit elements.
  bool stamps = Has_shape("digi_last_change", 4, 4);
  Advance(1);
  Tick();
  EXPECT_EQ(Rtim_current_values().on_sec, 1u);
  uint32_t now = Rtim_current_values().tot_sec;
  // Element 3 gets a stamp 100 s old, while element 4 stays 0 to stand for an empty one.
  if (stamps) Sdb_set(P("digi_last_change"), int32_t(now - 100), 3);
  // 20 s between two ticks is normal progress.
  Advance(20);
  Tick();
  EXPECT_EQ(Rtim_current_values().on_sec, 21u);
  if (stamps) { EXPECT_EQ(uint32_t(Sdb_get(P("digi_last_change"), 3)), now - 100); }
  // The clock set forward by one hour: on-seconds advance by the tick only, stamps move.
  Clock_rec c{};
  Win_read_clock(&c);
  Clock_rec later{};
  Secs_to_clock(&later, Clock_to_secs(&c) + 3600);
  ASSERT_EQ(Set_clock(&later), 1);
  // The clock was changed through its offset, not by a message, so the task is asked to take the
  // new time up at its next tick.
  Request_clock_resync();
  Advance(1);
  Tick();
  EXPECT_EQ(Rtim_current_values().on_sec, 22u);
  // The value in now was read at on-second 1; since then 20 s and 1 s have passed, hence 21, plus
  // the hour set forward.
  EXPECT_EQ(Rtim_current_values().tot_sec, now + 21 + 3600);
  if (stamps) {
    EXPECT_EQ(uint32_t(Sdb_get(P("digi_last_change"), 3)), now - 100 + 3600);
    EXPECT_EQ(Sdb_get(P("digi_last_change"), 4), 0);  // empty stamps stay empty
  }
  // 31 s between ticks is a jump: only the tick is counted.
  Advance(31);
  Tick();
  // 22 + 1, not 22 + 31.
  EXPECT_EQ(Rtim_current_values().on_sec, 23u);
  // The host clock is never changed: the firmware clock is host time plus an offset.
  EXPECT_EQ(Clock_offset_secs(), 3600);
}

TEST_F(ClockTask, PublishesTheFirmwareClock) {
  Advance(1);
  Tick();
  Rtim_clock_values v = Rtim_current_values();
  EXPECT_EQ(v.year, 2024);
  EXPECT_EQ(v.month, 6);
  EXPECT_EQ(v.day, 10);
  // Hours times 100 plus minutes, so the second past noon shows only in day_sec.
  EXPECT_EQ(v.time, 1200);
  EXPECT_EQ(v.day_sec, 12 * 3600 + 1);
  EXPECT_EQ(v.dow, 1);  // Monday
  // The weekday is the bit's number: Monday is bit 1, value 2.
  EXPECT_EQ(v.bit_day, 1u << 1);
  EXPECT_EQ(Sdb_get(P("syst_current_month")), 6);
  EXPECT_EQ(Sdb_get(P("syst_current_time")), 1200);
  EXPECT_EQ(uint32_t(Sdb_get(P("syst_current_tot_sec"))), v.tot_sec);
  if (Has_shape("syst_current_year", 2, 1)) { EXPECT_EQ(Sdb_get(P("syst_current_year")), 2024); }
  if (Has_shape("syst_current_day_sec", 4, 1)) { EXPECT_EQ(Sdb_get(P("syst_current_day_sec")), 12 * 3600 + 1); }
  Clock_rec f{};
  Get_firmware_clock(&f);
  EXPECT_EQ(f.hour, 12);
  EXPECT_EQ(f.second, 1);
  EXPECT_EQ(f.century, 20);
  char text[FORMAT_DATE_TIME_MAX];
  // With no record given, the text is made from the current firmware clock.
  EXPECT_STREQ(Format_date_time(text, nullptr, 17, 0, 0), "06/10/24 12:00 PM");
  EXPECT_EQ(Holiday_weekday_byte(uint16_t(1u << 1)), 1);   // Monday, no holiday
  EXPECT_EQ(Holiday_weekday_byte(uint16_t(1u << 10)), 9);  // holiday 3 in force
}

TEST_F(ClockTask, TimeSetMessageWithFallBackMark) {
  Sdb_set(P("syst_dst_enable"), 1);
  Sdb_set(P("syst_dst_active"), 1);
  Task_msg* m = New_msg(MSG_TASK);
  m->function_code = 790;
  m->source = uint16_t(this_unit_addr * 256 + DBIF);
  m->destination = uint16_t(this_unit_addr * 256 + RTIM);
  m->code = 1;
  m->length = 12;
  Clock_rec set = Rec(2024, 11, 3, 2, 30, 0);
  // The mark is 100 added to the hour, so 102 means 02:00 with daylight saving ending. It is set
  // after Rec because an hour of 102 is not a valid time to convert.
  set.hour = 102;
  Clock_to_bytes(set, m->data);
  // Cleared so that the 1 found below can only come from this message.
  g_bTimeChanged = 0;
  Rtim_task(m);
  Clock_rec c{};
  Win_read_clock(&c);
  EXPECT_EQ(c.hour, 2);
  EXPECT_EQ(c.minute, 30);
  EXPECT_EQ(c.day, 3);
  EXPECT_EQ(c.month, 11);
  EXPECT_EQ(Sdb_get(P("syst_dst_active")), 0);
  EXPECT_EQ(g_bTimeChanged, 1);
  // The new time is published by the message itself, with no tick in between.
  EXPECT_EQ(Sdb_get(P("syst_current_time")), 230);
  // An invalid record changes nothing.
  Task_msg* bad = New_msg(MSG_TASK);
  bad->function_code = 790;
  bad->length = 12;
  Clock_rec b = Rec(2024, 11, 3, 2, 30, 0);
  // November has 30 days. The day is changed after Rec for the same reason as the hour above.
  b.day = 31;
  Clock_to_bytes(b, bad->data);
  int64_t off = Clock_offset_secs();
  Rtim_task(bad);
  EXPECT_EQ(Clock_offset_secs(), off);
}

TEST(DaylightSaving, RuleExamples) {
  // Enable, then month, week, weekday and time of the start, then the same four for the end: fifth
  // Sunday of March to first Sunday of November, both at 02:00. In 2024 that is 31 March to 3
  // November; the starting minute is inside the period and the ending minute outside.
  Dst_rule r{1, 3, 5, 7, 200, 11, 1, 7, 200};
  struct Case {
    Clock_rec c;
    int in;
  } cases[] = {
      {Rec(2024, 3, 31, 2, 0), 1},   {Rec(2024, 3, 31, 1, 59), 0}, {Rec(2024, 3, 24, 12, 0), 0},
      {Rec(2024, 11, 3, 1, 59), 1},  {Rec(2024, 11, 3, 2, 0), 0},  {Rec(2024, 7, 1), 1},
      {Rec(2024, 1, 15), 0},         {Rec(2024, 11, 2, 23, 0), 1}, {Rec(2024, 12, 1), 0},
  };
  for (auto& k : cases) EXPECT_EQ(Is_dst_rule(r, k.c), k.in) << int(k.c.month) << "/" << int(k.c.day) << " " << int(k.c.hour);
  // Here the start month comes after the end month, so the period runs across the new year:
  // January is inside, June outside.
  Dst_rule south{1, 10, 1, 7, 200, 3, 1, 7, 300};
  EXPECT_EQ(Is_dst_rule(south, Rec(2024, 1, 15)), 1);
  EXPECT_EQ(Is_dst_rule(south, Rec(2024, 6, 15)), 0);
  Dst_rule off = r;
  off.enable = 0;
  EXPECT_EQ(Is_dst_rule(off, Rec(2024, 7, 1)), 0);
}

TEST(DaylightSaving, FallBackHour) {
  Dst_rule r{1, 3, 5, 7, 200, 11, 1, 7, 200};
  Clock_rec a = Rec(2024, 11, 3, 1, 30);
  Clock_rec b = Rec(2024, 11, 3, 0, 30);
  Clock_rec c = Rec(2024, 11, 10, 1, 30);
  // The clock goes back from 02:00 to 01:00, so the repeated hour is 01:00 to 02:00 on the
  // changeover day only; 00:30 and the Sunday after are outside.
  EXPECT_EQ(In_fall_back_hour_rule(r, &a), 1);
  EXPECT_EQ(In_fall_back_hour_rule(r, &b), 0);
  EXPECT_EQ(In_fall_back_hour_rule(r, &c), 0);
  EXPECT_EQ(a.weekday, 7);
  // A changeover at 00:30: the repeated hour starts at 23:30 the day before.
  Dst_rule early{1, 3, 5, 7, 30, 11, 1, 7, 30};
  Clock_rec eve = Rec(2024, 11, 2, 23, 45);
  Clock_rec eve_early = Rec(2024, 11, 2, 23, 15);
  EXPECT_EQ(In_fall_back_hour_rule(early, &eve), 1);
  EXPECT_EQ(In_fall_back_hour_rule(early, &eve_early), 0);
}

std::vector<std::vector<uint8_t>> rtim_seen;
// Stands in for the clock task: it copies the data before releasing the buffer and appends the
// sub-address as one more byte, so a 12-byte record is seen as 13 bytes.
int Rtim_recorder(Task_msg* m) {
  rtim_seen.emplace_back(m->data, m->data + m->length);
  rtim_seen.back().push_back(m->sub_address);
  Release_buffer(m, RTIM);
  return 0;
}

TEST(DaylightSaving, SpringForwardMessage) {
  const Kernel_kept kept;
  unit_type = 74;
  this_unit_addr = 0;
  this_74_addr = 0;
  Smon_reset_state();
  Rtim_reset_state();
  mmi_init_counter = 1;
  Start_kernel();
  Run_queue();
  // Put in only after the start-up messages have run, so those still reach the real clock task.
  Set_task_entry(RTIM, Rtim_recorder);
  Sdb_set(P("syst_dst_enable"), 1);
  Sdb_set(P("syst_dst_active"), 0);
  Sdb_set(P("syst_dst_sf_month"), 3);
  Sdb_set(P("syst_dst_sf_week"), 5);
  Sdb_set(P("syst_dst_sf_day"), 7);
  Sdb_set(P("syst_dst_sf_time"), 200);
  Sdb_set(P("syst_dst_fb_month"), 11);
  Clock_rec t = Rec(2024, 3, 31, 1, 59);
  Clock_set_host_override(Clock_to_secs(&t));
  Set_clock_offset_secs(0);
  EXPECT_EQ(Send_dst_update(), 0);
  Clock_rec t2 = Rec(2024, 3, 31, 2, 0);
  Clock_set_host_override(Clock_to_secs(&t2));
  rtim_seen.clear();
  // The rule now says daylight saving while syst_dst_active is still 0; that difference makes the
  // message go out.
  EXPECT_EQ(Send_dst_update(), 1);
  Run_queue();
  ASSERT_EQ(rtim_seen.size(), 1u);
  EXPECT_EQ(rtim_seen[0].size(), 13u);
  // The record's bytes start with second, minute, hour.
  EXPECT_EQ(rtim_seen[0][2], 3);   // hour 03:00
  EXPECT_EQ(rtim_seen[0][1], 0);
  EXPECT_EQ(rtim_seen[0][12], 1);  // sub-address: spring forward
  Sdb_set(P("syst_dst_enable"), 0);
  EXPECT_EQ(Send_dst_update(), -1);
  Clock_set_host_override(-1);
  Set_task_entry(RTIM, Rtim_task);  // later tests run the real clock task
}

}  // namespace

namespace {

TEST(DaylightSaving, LocalAndUtcSeconds) {
  Sdb_set(P("syst_dst_enable"), 1);
  Sdb_set(P("syst_dst_sf_month"), 3);
  Sdb_set(P("syst_dst_sf_week"), 5);
  Sdb_set(P("syst_dst_sf_day"), 7);
  Sdb_set(P("syst_dst_sf_time"), 200);
  Sdb_set(P("syst_dst_fb_month"), 11);
  Sdb_set(P("syst_dst_fb_week"), 1);
  Sdb_set(P("syst_dst_fb_day"), 7);
  Sdb_set(P("syst_dst_fb_time"), 200);
  // Hours and minutes as one signed number: 5 h 30 min behind UTC.
  Sdb_set(P("syst_utc_time_zone_offset"), -530);
  Clock_rec summer = Rec(2024, 7, 1, 12, 0);
  Clock_rec winter = Rec(2024, 1, 15, 12, 0);
  uint32_t s = Clock_to_secs(&summer), w = Clock_to_secs(&winter);
  EXPECT_EQ(Is_dst(s), 1);
  EXPECT_EQ(Is_dst(w), 0);
  // Local to UTC adds 19800 s in winter; in summer the local clock is an hour ahead, so only 16200
  // s are added.
  EXPECT_EQ(Local_to_utc(s), s + 5 * 3600 + 30 * 60 - 3600);
  EXPECT_EQ(Local_to_utc(w), w + 5 * 3600 + 30 * 60);
  EXPECT_EQ(Utc_to_local(Local_to_utc(s)), s);
  EXPECT_EQ(Utc_to_local(Local_to_utc(w)), w);
  // Zero is passed through unshifted in both directions.
  EXPECT_EQ(Local_to_utc(0), 0u);
  EXPECT_EQ(Utc_to_local(0), 0u);
  Clock_rec fb = Rec(2024, 11, 3, 1, 30);
  EXPECT_EQ(In_fall_back_hour(&fb), 1);
  Sdb_set(P("syst_dst_enable"), 0);
  EXPECT_EQ(Is_dst(s), 0);
  EXPECT_EQ(In_fall_back_hour(&fb), 0);
}

}  // namespace

namespace {

int conn_sends = 0;
std::vector<uint16_t> conn_dest;
// Counts only time-set messages, but releases every message it gets, since it takes the place of
// the task that would.
int Ethr_recorder(Task_msg* m) {
  if (m->type == MSG_TASK && m->function_code == 790) {
    ++conn_sends;
    conn_dest.push_back(m->destination);
  }
  Release_buffer(m, ETHR);
  return 0;
}

TEST(ClockConnections, TimeGoesToUserConnectionsAfter45sThenEvery180s) {
  REQUIRE_DICT_SHAPE("syst_uconn_info", 1, 4);
  const Kernel_kept kept;
  unit_type = 74;
  this_unit_addr = 0;
  this_74_addr = 0;
  Smon_reset_state();
  Rtim_reset_state();
  mmi_init_counter = 1;
  Clock_rec start = Rec(2024, 6, 10, 12, 0, 0);
  int64_t host = Clock_to_secs(&start);
  Clock_set_host_override(host);
  Set_clock_offset_secs(0);
  Start_kernel();
  Run_queue();
  Set_task_entry(ETHR, Ethr_recorder);
  Sdb_set(P("syst_num_of_connected_units"), 2);
  // Connections count from 0 and elements from 1, so connection n is in element n + 1; 255 marks
  // one that is not configured.
  Sdb_set(P("syst_uconn_info"), 255, 1);
  Sdb_set(P("syst_uconn_info"), 20, 2);   // connection 1: node 100, class 1
  Sdb_set(P("syst_uconn_info"), 255, 3);
  Sdb_set(P("syst_uconn_info"), 40, 4);   // connection 3: node 100, class 2
  conn_sends = 0;
  conn_dest.clear();
  for (int s = 1; s <= 44; ++s) {
    Clock_set_host_override(host + s);
    Tick();
    Run_queue();
  }
  EXPECT_EQ(conn_sends, 0);
  Clock_set_host_override(host + 45);
  Tick();
  Run_queue();
  // One message for each of the two configured connections, addressed to the clock task of node
  // 100.
  ASSERT_EQ(conn_sends, 2);
  EXPECT_EQ(conn_dest[0], 100 * 256 + RTIM);
  EXPECT_EQ(conn_dest[1], 100 * 256 + RTIM);
  // Second 225 is 45 + 180, so these ticks bring exactly one more round: 2 + 2 sends.
  for (int s = 46; s <= 225; ++s) {
    Clock_set_host_override(host + s);
    Tick();
    Run_queue();
  }
  EXPECT_EQ(conn_sends, 4);
  // Connection 2 only: the element is not configured, nothing is sent.
  uint8_t data[12] = {};
  Send_to_user_connections(790, data, 2, RTIM, RTIM);
  Run_queue();
  EXPECT_EQ(conn_sends, 4);
  Send_to_user_connections(790, data, 1, RTIM, RTIM);
  Run_queue();
  EXPECT_EQ(conn_sends, 5);
  Clock_set_host_override(-1);
}

}  // namespace
