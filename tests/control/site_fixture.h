// Shared fixture of the site-control tests: a database of defaults, run mode 74, the controller's
// clock held at a chosen local time, and the task states of program start.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "control/LITE-PRIV.h"
#include "tests/kernel/task_start.h"

class Site_fixture : public ::testing::Test {
 protected:
  const Kernel_kept kept_;
  void SetUp() override {
    unit_type = 74;
    this_unit_addr = 0;
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    Db_clear(1, nullptr);
    Bool_reset_state();
    Deml_reset_state();
    Lite_reset_state();
    Set_clock(2024, 6, 10, 12, 0, 0);   // a Monday
  }
  void TearDown() override {
    Bool_reset_state();
    Deml_reset_state();
    Lite_reset_state();
    Clock_set_host_override(-1);
  }
  // Holds the clock at a local time and publishes the values the control code reads.
  void Set_clock(int y, int mo, int d, int h, int mi, int s = 0) {
    Clock_rec c{};
    c.second = uint8_t(s);
    c.minute = uint8_t(mi);
    c.hour = uint8_t(h);
    c.day = uint8_t(d);
    c.month = uint8_t(mo);
    c.year = uint8_t(y % 100);
    c.century = uint8_t(y / 100);
    secs = Clock_to_secs(&c);
    Set_clock_offset_secs(0);
    Clock_set_host_override(secs);
    Clock_rec w{};
    Secs_to_clock(&w, secs);
    Db_putval(h * 100 + mi, syst_current_time);
    Db_putval(h * 60 + mi, syst_current_day_min);
    Db_putval(w.weekday, syst_current_dow);
    Db_putval(int32_t(secs), syst_current_tot_sec);
    // Weekday bit: Sunday 0x01 .. Saturday 0x40 (the record counts Monday 1 .. Sunday 7).
    Db_putval(1 << (w.weekday % 7), syst_current_bit_day);
  }
  void At(int h, int mi) { Set_clock(2024, 6, 10, h, mi); }
  void Advance(int s) {
    Clock_rec c{};
    Secs_to_clock(&c, secs + uint32_t(s));
    Set_clock(c.century * 100 + c.year, c.month, c.day, c.hour, c.minute, c.second);
  }
  static void Digi(int bp, int v) { Sput(digi_current_value, v, bp); }
  static int Digi(int bp) { return Db_getval(digi_current_value, BPINDEX, bp); }
  uint32_t secs = 0;
};
