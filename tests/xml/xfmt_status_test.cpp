// Status texts of plant objects on a small fixture database: alarm indicators, the condenser
// target's offsets, HVAC state overrides, board-point, lighting and meter lines, list-line values,
// the hardware address, alarm sources and the monitor-point alarm state of circuits.
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB74-DEF.h"
#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"
#include "xml_fixture.h"

namespace {

class XmlStatus : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_clear(1, nullptr);  // defaults: no alarm configured, free point tables
    Rebuild_bdpt_tables();
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(20, syst_mmiunits_lite);
    Mmi_current_field_kind = 0;
  }
  void TearDown() override {
    Mmi_current_field_kind = 0;
    XmlDbTest::TearDown();
  }
  // Allocates the point of a reference element, gives it an address and puts it on line; answers
  // its index.
  int Point(int holder, int a = 0, int b = 0, int c = 0) {
    int rc = c ? Db_putval(BP_ALLOCATE, holder, a, b, c)
             : b ? Db_putval(BP_ALLOCATE, holder, a, b)
             : a ? Db_putval(BP_ALLOCATE, holder, a)
                 : Db_putval(BP_ALLOCATE, holder);
    EXPECT_EQ(AOK, rc) << holder;
    int n = c ? Db_getval(holder, a, b, c) : b ? Db_getval(holder, a, b) : a ? Db_getval(holder, a) : Db_getval(holder);
    EXPECT_GT(n, 0) << holder;
    Address(Db_parm_def(holder)->bp_kind, n);
    return n;
  }
  // Gives point n of a local kind an address and puts it on line.
  void Address(int kind, int n) {
    int a = 1 + next_addr / 8, p = 1 + next_addr % 8;
    ++next_addr;
    EXPECT_EQ(AOK, Db_putval(p * 100 + 200 + a, Bp_kind[kind].pnum[0], BPINDEX, n));
    Online(kind, n, 1);
  }
  void Online(int kind, int n, int on) {
    Bdpt bp;
    Bdpt_decode(&bp, kind, n);
    Db_putval(on, dbsy_node_status, kind + 1, bp.addr);
  }
  // Alarm-log entry 0, the only one, holds an active alarm n with arguments a1..a3 of configuration
  // entry 0.
  static void Active_entry(int n, int a1, int a2, int a3) {
    Db_putval(1, alog_count);
    Db_putval(1, alog_cursor);
    Db_putval(1000, alog_secs_tripped, 1);
    Db_putval(1, alog_status, 1);
    Db_putval(n, alog_lookup, 1);
    Db_putval(a1, alog_arg1, 1);
    Db_putval(a2, alog_arg2, 1);
    Db_putval(a3, alog_arg3, 1);
    Db_putval(0, alog_config_index, 1);
  }
  // An active alarm of configuration entry 0 about point n of a kind.
  static void Alarm_on(int kind, int n) {
    Active_entry(39, 0, 0, 0);
    Db_putval(kind, acfg_node_type, 1);
    Db_putval(n, acfg_bpindex, 1);
  }
  void Alarm_off() { Db_putval(0, alog_secs_tripped, 1); }
  static void Set_f(int pnum, double v, int a, int b = 0) {
    float f = float(v);
    if (b) Db_putf(&f, pnum, a, b);
    else Db_putf(&f, pnum, a);
  }
  int next_addr = 0;
  char t[Xml_text_max];
};

TEST_F(XmlStatus, AlarmIndicatorsTestTheObjectsPoints) {
  // A local suction group with two compressors: the oil reset of the second is in alarm.
  Db_putval(2, rfcp_num_of_comp, 1);
  int reset = Point(rfcp_oil_reset, 1, 2);
  EXPECT_EQ(Sg_point_alarm(1), 0);
  Alarm_on(1, reset);
  EXPECT_EQ(Sg_point_alarm(1), 1);
  EXPECT_STREQ(Sg_point_alarm_text(t, 1), "Yes");
  Db_putval(1, rfcp_num_of_comp, 1);  // the second compressor is no longer counted
  EXPECT_STREQ(Sg_point_alarm_text(t, 1), "OK");
  Alarm_off();

  // Circuit 1 of group 1 is local: its digital monitor input counts; a circuit of another type has
  // no points here and always shows an alarm.
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(0, rfct_type, 1, 2);
  Db_putval(0, hvac_cntl_mthd, 1);
  int mon = Point(rfct_mon_digi_oi, 1, 1);
  Alarm_on(0, mon);
  EXPECT_EQ(Circuit_point_alarm(1, 1, 1), 1);
  EXPECT_EQ(Circuit_point_alarm(1, 2, 1), 0);
  Db_putval(3, rfct_type, 1, 2);
  EXPECT_EQ(Circuit_point_alarm(1, 2, 1), 1);
  Alarm_off();

  // Numbers out of range and kinds without points.
  struct Case {
    int got, expected;
    const char* what;
  } cases[] = {
      {Ahu_point_alarm(26), 1, "unit 26"},        {Lighting_zone_alarm(0), 1, "zone 0"},
      {Meter_alarm(81), 1, "meter 81"},           {Rack_point_alarm(13), 0, "rack 13"},
      {Drive_point_alarm(1, 1), 0, "no drive"},   {Ahu_point_alarm(1), 0, "unit 1 quiet"},
      {Leak_point_alarm(1), 0, "leak quiet"},     {Rail_heat_point_alarm(1), 0, "rail quiet"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  // The leak detector's system-error input on counts as an alarm.
  int err = Point(glob_leak_sys_error, 1);
  Db_putval(1, digi_current_value, BPINDEX, err);
  EXPECT_STREQ(Leak_point_alarm_text(t, 1), "Yes");
}

TEST_F(XmlStatus, CondenserTargetAddsTheHotGasOrHeatReclaimOffset) {
  int valve = Point(rfct_defr_mast_hot_gas_vlv, 1);
  int reclaim = Point(rfhr_outp, 1, 1);
  int air = Point(glob_outside_air_temp);
  Set_f(rfcd_target_dsch_psi_sp, 150.0, 1);
  Set_f(rfcd_target_temp, 90.0, 1);
  Set_f(rfcd_hotgas_target_offset, 9.0, 1);
  Set_f(rfcd_htrclm_target_offset, 4.5, 1);
  Db_putval(7, rfcd_hotgas_target_offset_t, 1);
  Db_putval(3, rfcd_htrclm_target_offset_t, 1);
  Db_putval(50, rfcd_hotgas_offset_amb_lock, 1);
  Db_putval(60, rfcd_htrclm_offset_amb_lock, 1);
  struct Case {
    int sensor, hot_gas, valve_on, reclaim_enabled, reclaim_on, temp_unit;
    double air;
    const char* expected;
  } cases[] = {
      {1, 0, 0, 0, 0, 3, 40, "150.0"},  // no offset enabled
      {1, 1, 1, 1, 1, 3, 40, "159.0"},  // hot gas applies; heat reclaim then does not
      {1, 1, 1, 1, 1, 3, 55, "150.0"},  // air above the hot-gas lock: no offset at all
      {1, 1, 0, 1, 1, 3, 55, "154.5"},  // hot-gas valve off: heat reclaim (lock 60)
      {1, 0, 1, 1, 1, 3, 55, "154.5"},  // hot gas disabled: heat reclaim
      {0, 1, 1, 0, 0, 3, 40, "97.0"},   // temperature control: the whole-degree offset
      {1, 1, 1, 0, 0, 4, 40, "155.0"},  // degrees C: the offset is a difference (9 F = 5 C)
      {2, 1, 1, 1, 1, 3, 40, "90.0"},   // saturated temperature sensor: the target alone
  };
  for (const Case& c : cases) {
    Db_putval(c.sensor, rfcd_cntl_sensor_type, 1);
    Db_putval(c.hot_gas, rfcd_enable_hotgas_target, 1);
    Db_putval(c.reclaim_enabled, rfcd_enable_htrclm_target, 1);
    Db_putval(c.valve_on, digi_current_value, BPINDEX, valve);
    Db_putval(c.reclaim_on, digi_current_value, BPINDEX, reclaim);
    Db_putval(c.temp_unit, syst_mmiunits_temp);
    Db_putfval(c.air, anlg_current_value, BPINDEX, air);
    EXPECT_STREQ(Rack_cond_target_text(t, 1), c.expected) << c.sensor << " " << c.hot_gas << c.valve_on << " air " << c.air;
  }
}

TEST_F(XmlStatus, HvacStateShowsFreezeProtectionAndFanProof) {
  Db_putval(0, hvac_cntl_mthd, 1);
  Db_putval(2, hvcl_num_of_cool_stages, 1);
  Db_putval(4, hvac_cool_status, 1, 2);
  struct Case {
    int status, fan;
    const char* expected;
  } cases[] = {{6, 0, "Freeze Stat"}, {6, 6, "Fan proof fail"}, {2, 6, "Fan proof fail"}};
  for (const Case& c : cases) {
    Db_putval(c.status, hvac_status, 1);
    Db_putval(c.fan, hvac_fan_status, 1);
    EXPECT_STREQ(Ahu_state_text(t, 1), c.expected) << c.status;
  }
  Db_putval(0, hvac_fan_status, 1);
  Db_putval(2, hvac_status, 1);  // not cooling: the status list's own text
  EXPECT_STREQ(Ahu_state_text(t, 1), Get_list_phrase(4456, 2));
  Db_putval(1, hvcl_num_of_cool_stages, 1);  // the frozen stage is not one of the unit's
  Db_putval(6, hvac_status, 1);
  EXPECT_STREQ(Ahu_state_text(t, 1), Get_list_phrase(4456, 6));
}

TEST_F(XmlStatus, BoardPointLinesPadToTheValueColumn) {
  const int relay = Point(rail_heat_relay, 5);  // a relay point, named by misc relay 3 as well
  Db_putval(relay, mis_ro, 3);
  Db_puts("Fan A", digi_name, BPINDEX, relay);
  Db_putval(1, digi_current_value, BPINDEX, relay);
  EXPECT_STREQ(Misc_relay_line(t, 3), "Fan A           On");
  Db_putval(2, digi_override_status, BPINDEX, relay);
  EXPECT_STREQ(Misc_relay_state(t, 3), "On (Man)");
  Online(1, relay, 0);
  EXPECT_STREQ(Misc_relay_line(t, 3), "Fan A           On (Man) OffLn");
  Db_puts("A very long relay name", digi_name, BPINDEX, relay);
  EXPECT_STREQ(Misc_relay_name(t, 3), "A very long rel");  // names are cut by their storage
  EXPECT_STREQ(Misc_relay_line(t, 3), "A very long rel On (Man) OffLn");
  EXPECT_STREQ(Misc_relay_line(t, 4), "                ");  // no point: no name, no state

  // The rail heat relay's line starts with a blank and puts the value at column 16.
  int heat = Point(rail_heat_relay, 2);
  Db_puts("RH 2", digi_name, BPINDEX, heat);
  EXPECT_STREQ(Rail_heat_line(t, 2), " RH 2          Off");

  // Sensors show their value in display units; a ppm value as whole tenths.
  int sensor = Point(mis_vo, 1);
  Db_putval(9, anlg_value_type, BPINDEX, sensor);  // dewpoint: degrees
  Db_putfval(50.0, anlg_current_value, BPINDEX, sensor);
  Db_putval(4, syst_mmiunits_temp);
  EXPECT_STREQ(Misc_var_out_state(t, 1), "10.0\xB0" "C");
  Db_putval(17, anlg_value_type, BPINDEX, sensor);  // leak detector, ppm
  Db_putfval(12.5, anlg_current_value, BPINDEX, sensor);
  EXPECT_STREQ(Misc_var_out_state(t, 1), "125ppm");
}

TEST_F(XmlStatus, RailHeatTextCountsOnlyConfiguredPoints) {
  Set_f(rail_current_dewpoint, 41.0, 1);
  EXPECT_STREQ(Rail_heat_status_line(t, 1), "Rail Heat       41.0\xB0" "F");
  int dew = Point(rail_dewpoint, 1);
  Online(2, dew, 0);
  EXPECT_STREQ(Rail_heat_text(t, 1), "41.0\xB0" "F OffLn");
  // Rail 2 takes the site's inside humidity: an alarm on that sensor is the rail's.
  int humidity = Point(glob_inside_humidity, 1);
  Alarm_on(2, humidity);
  EXPECT_EQ(Rail_heat_point_alarm(2), 0);
  Db_putval(1, rail_use_hvac_hum, 2);
  EXPECT_STREQ(Rail_heat_alarm_text(t, 2), "Yes");
}

TEST_F(XmlStatus, LightingLinesByKind) {
  char name[Xml_text_max] = "keep", value[Xml_text_max] = "keep";
  Db_putval(1, lite_zone_name_type, 1);
  const std::string zone_name = Get_list_phrase(4344, 1);
  Db_putval(9, lite_zone_status, 1);
  Db_putval(5000, syst_current_tot_sec);
  Db_putval(5000 + 3723, lite_timed_on_stop, 1);
  char want[Xml_text_max];
  std::snprintf(want, sizeof want, "%-11.11s Timed On 01:02:03", zone_name.c_str());
  EXPECT_STREQ(Lighting_line_text(t, 0xFF, 1, 0, 0, true, name, value), want);
  EXPECT_STREQ(value, "Timed On 01:02:03");
  EXPECT_EQ(std::string(name), zone_name);

  // A user-defined zone name; manager's override with no override selecting the zone keeps the outs.
  int user_def = Find_list_value(4344, 3748);
  ASSERT_GE(user_def, 0);
  Db_putval(user_def, lite_zone_name_type, 1);
  Db_puts("Deli", lite_zone_edited_name, 1);
  Db_putval(7, lite_zone_status, 1);
  std::snprintf(name, sizeof name, "keep");
  std::snprintf(value, sizeof value, "keep");
  Lighting_line_text(t, 0xFF, 1, 0, 0, true, name, value);
  EXPECT_STREQ(name, "keep");
  EXPECT_STREQ(value, "keep");
  Db_putval(1, movr_zones_selected, 3, 1);
  Db_putval(90, movr_timer_remaining, 3);
  EXPECT_STREQ(Lighting_line_text(t, 0xFF, 1, 0, 0, true, name, value), "Deli        Mgr Override 00:01:30");
  EXPECT_STREQ(name, "Deli");

  // Relay 2 of the zone.
  EXPECT_STREQ(Lighting_line_text(t, 1, 1, 0, 2, true, name, value), " Relay2      Not configured");
  int relay = Point(lite_zone_relays, 1, 2);
  struct Case {
    bool flag;
    int on, override_status, remote;
    const char* state;
  } cases[] = {{false, 1, 0, 0, "Offline"},   {true, 1, 0, 0, "On"},
               {true, 0, 2, 0, "Manual Off"}, {true, 1, 2, 1, "Remote On"}};
  for (const Case& c : cases) {
    Db_putval(c.on, digi_current_value, BPINDEX, relay);
    Db_putval(c.override_status, digi_override_status, BPINDEX, relay);
    Db_putval(c.remote, digi_rco_ro_override_status, BPINDEX, relay);
    Lighting_line_text(t, 1, 1, 0, 2, c.flag, name, value);
    EXPECT_STREQ(value, c.state);
  }
  // Breaker 4 of panel 2 of the first panel family, manually switched on.
  Db_putval(1, lite_powerlink_ovr, 2, 4);
  EXPECT_STREQ(Lighting_line_text(t, 7, 0, 2, 4, true, nullptr, nullptr), "      Breaker 2-04 Manual On");
  EXPECT_STREQ(Lighting_line_text(t, 5, 0, 2, 4, true, nullptr, nullptr), "err");
}

TEST_F(XmlStatus, MeterLinesByMeterType) {
  char name[Xml_text_max], value[Xml_text_max];
  // Meter 1: a networked meter with its accumulated kWh; on line by its node status.
  Db_putval(1, emon_is_an_emon, 1);
  int node = Point(emon_addr, 1);
  Db_puts("Main", octl_name, BPINDEX, node);
  Db_putfval(12.5, octl_emon_acc_kwh, BPINDEX, node);
  EXPECT_EQ(Meter_kw_text(t, 1, name, value), 1);
  EXPECT_STREQ(t, "Main             12.5 kWh");
  EXPECT_STREQ(value, "12.5 kWh");
  Online(6, node, 0);
  EXPECT_EQ(Meter_kw_text(t, 1, name, value), 0);
  EXPECT_STREQ(value, "OffLn 12.5 kWh");
  EXPECT_STREQ(name, "Main");
  // Meter 2: a generic networked meter reads its fourth value in tenths of a kW.
  Db_putval(5, emon_is_an_emon, 2);
  Db_putval(4, emgn_addr, 2);
  Gn_set_value(3, 3, 875);
  Meter_kw_text(t, 2, name, value);
  EXPECT_STREQ(value, "OffLn 87.5 kW ");
  EXPECT_EQ(Meter_kw_text(t, 0, nullptr, nullptr), 0);
}

TEST_F(XmlStatus, ListLineValuesAndHardwareAddress) {
  // A calculated point in degrees F (stored tenths) shown in degrees C; the relay's control input as
  // On/Off.
  Db_putval(4, syst_mmiunits_temp);
  Db_putval(3 + 4, cal_formula_units, 4);  // held as a formula token: unit code + 4
  Db_putval(500, cal_point_value, 4);
  Db_putval(-4, mis_ro_oi_control_point, 2);
  EXPECT_STREQ(Bdpt_value_text(t, mis_ro_oi_control_point, 2), "10.0\xB0" "C");
  const int input = Point(rfct_mon_digi_oi, 2, 1);  // a digital input as the relay's control input
  Db_putval(input, mis_ro_oi_control_point, 1);
  Db_putval(1, digi_current_value, BPINDEX, input);
  Db_putval(2, digi_override_status, BPINDEX, input);
  EXPECT_STREQ(Bdpt_value_text(t, mis_ro_oi_control_point, 0), "On (Man)");
  EXPECT_STREQ(Bdpt_value_text(t, mis_ro_oi_control_point, 3), "");  // nothing there
  // An analog reference in its unit.
  int vo = Point(mis_vo, 2);
  Db_putval(27, anlg_value_type, BPINDEX, vo);  // percent
  Db_putfval(42.0, anlg_current_value, BPINDEX, vo);
  EXPECT_STREQ(Bdpt_value_text(t, mis_vo, 2), "42.0%");

  // Raw readings of the miscellaneous sensor.
  int si = 9;
  Db_putval(si, mis_si, 1);
  struct Case {
    int type;
    const char* expected;
  } cases[] = {{1, "1085.5R"}, {27, "1085.50V"}, {24, "N/A"}, {5, "1085.5"}};
  Db_putfval(1085.5, anlg_raw_value, BPINDEX, si);
  for (const Case& c : cases) {
    Db_putval(c.type, anlg_value_type, BPINDEX, si);
    EXPECT_STREQ(Misc_sensor_value_text(t, 1), c.expected) << c.type;
  }
  EXPECT_STREQ(Misc_sensor_value_text(t, 2), "N/A");  // only one sensor item in this table

  const int mac[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x0d, 0xff};
  for (int i = 0; i < 6; i++) Db_putval(mac[i], ethe_mac_address, i + 1);
  EXPECT_STREQ(Mac_address_text(t, ':'), "00:1A:2B:C3:0D:FF");
  EXPECT_STREQ(Mac_address_text(t, '-'), "00-1A-2B-C3-0D-FF");
  // None configured: the network adapter's address, as read at start.
  for (int i = 0; i < 6; i++) Db_putval(0, ethe_mac_address, i + 1);
  EXPECT_STREQ(Mac_address_text(t, '-'), Host_mac_text());
}

// Alarm-log entry 0 of alarm n, class cls, arguments a1 a2 and configuration entry cfg.
void Log_entry(int n, int cls, int a1, int a2, int cfg) {
  Db_putval(n, alog_lookup, 1);
  Db_putval(cls, alog_class, 1);
  Db_putval(a1, alog_arg1, 1);
  Db_putval(a2, alog_arg2, 1);
  Db_putval(cfg, alog_config_index, 1);
}

TEST_F(XmlStatus, AlarmSourceByAlarmAndClass) {
  this_74_addr = 7;
  Db_putval(2, acfg_node_type, 6);   // configuration entry 5: analog point 12
  Db_putval(12, acfg_bpindex, 6);
  char addr[Xml_text_max];
  struct Case {
    int n, cls, a1, a2, cfg;
    const char* text;  // null: the point's address text of kind/index
    int kind, index;
  } cases[] = {
      {178, 12, 0, 0, 0, " 7", -1, -1},     {66, 12, 3, 0, 0, " 2", -1, -1},
      {67, 12, 3, 0, 0, " 3", -1, -1},      {69, 12, 9, 37, 0, " 37", -1, -1},
      {166, 12, 4, 2, 0, " 4-2..", -1, -1}, {65, 12, 0, 0, 0, "Unit", -1, -1},
      {71, 12, 5, 0, 0, nullptr, 2, 5},     {39, 24, 3, 0, 5, "Lighting", 7, 3},
      {39, 16, 8, 0, 5, nullptr, 9, 8},     {39, 3, 0, 0, 5, nullptr, 2, 12},
  };
  for (const Case& c : cases) {
    Log_entry(c.n, c.cls, c.a1, c.a2, c.cfg);
    int kind = -1, index = -1;
    Alarm_source_text(t, &kind, &index, 0, 0);
    if (c.text) {
      EXPECT_STREQ(t, c.text) << c.n;
    } else {
      Bdpt_addr_or_stars(addr, c.kind, c.index);
      EXPECT_STREQ(t, addr) << c.n;
    }
    if (c.kind >= 0) {
      EXPECT_EQ(kind, c.kind) << c.n << " class " << c.cls;
      EXPECT_EQ(index, c.index) << c.n << " class " << c.cls;
    }
  }
  // The legacy board layout spells a board-point address of a local board.
  Db_putval(1, ecio_legacy_iotype);
  Log_entry(69, 12, 2, 0x23, 0);
  int kind = -1, index = -1;
  Alarm_source_text(t, &kind, &index, 0, 0);
  EXPECT_STREQ(t, "303");
}

TEST_F(XmlStatus, CircuitAlarmsAndTheMonitorPointState) {
  // Configuration entry 4 (enabled) is the high case temperature alarm of case 2 of circuit 3;
  // entry 6 (in use, level 0) the high subcooler alarm of group 1.
  Db_putval(2, acfg_enable, 5);
  Db_putval(0, acfg_enable, 7);
  Db_putval(4, almr_hi_case_temp, 1, 3, 2);
  Db_putval(6, almr_hi_subcool_temp, 1);
  struct Case {
    int ca, subcool, kind;
    bool active;
  } cases[] = {
      {2, 0, 2, true},    // high case temperature, enabled
      {1, 0, 2, false},   // another case
      {2, 1, 2, false},   // subcool flag: the subcooler alarm, whose level is 0
      {2, 0, 1, false},   // low case temperature not set
      {2, 0, 17, true},   // any set
      {1, 1, 17, false},  // nothing set on case 1
      {2, 0, 9, false},   // unknown kind
  };
  for (const Case& c : cases)
    EXPECT_EQ(Circuit_alarm_active(1, 3, c.ca, c.subcool, c.kind), c.active) << c.ca << c.subcool << c.kind;
  Db_putval(2, acfg_enable, 7);
  EXPECT_TRUE(Circuit_alarm_active(1, 3, 2, 1, 2));

  // On the all-alarms field the kind does not matter; a defrost monitor alarm counts too.
  Mmi_current_field_kind = 9;
  EXPECT_TRUE(Circuit_alarm_active(1, 3, 2, 0, 99));
  EXPECT_FALSE(Circuit_alarm_active(1, 3, 1, 0, 99));
  Db_putval(4, almr_mon_defr, 1, 3);
  EXPECT_TRUE(Circuit_alarm_active(1, 3, 1, 0, 99));
  Mmi_current_field_kind = 0;
  Db_putval(65535, almr_mon_defr, 1, 3);

  // The monitor point's alarm counts unless the circuit cleans, is inhibited or not in its normal
  // state, or the high temperature alarm of the case is active in the log.
  EXPECT_TRUE(Monitor_alarm_state(1, 3, 2, 0, 2));
  for (int pnum : {rfct_clean_oi_active, rfct_mon_pt_alrm_inhibit, rfct_algo_status}) {
    Db_putval(4, pnum, 1, 3);
    EXPECT_FALSE(Monitor_alarm_state(1, 3, 2, 0, 2)) << pnum;
    Db_putval(0, pnum, 1, 3);
  }
  Active_entry(38, 1, 3, 2);
  EXPECT_FALSE(Monitor_alarm_state(1, 3, 2, 0, 2));

  struct Inhibit {
    int state;
    bool inhibited;
  } inhibits[] = {{0, false}, {1, true}, {3, true}, {4, false}};
  for (const Inhibit& i : inhibits) {
    Db_putval(i.state, rfct_mon_pt_alrm_inhibit, 1, 3);
    EXPECT_EQ(Mon_alarm_inhibited(1, 3), i.inhibited) << i.state;
  }
  EXPECT_FALSE(Mon_alarm_inhibited(0, 3));
}

TEST_F(XmlStatus, EmailChannelShowsItsFirstRecipient) {
  Db_puts("ops@example.org", acfg_email_send_to, 2, 3);
  Alarm_action_texts(t, 5);  // channel 5 is the second e-mail channel
  EXPECT_STREQ(t, "ops");
  Db_puts("first@example.org", acfg_email_send_to, 2, 1);
  Alarm_action_texts(t, 5);
  EXPECT_STREQ(t, "first");
  std::snprintf(t, sizeof t, "kept");
  Db_putval(0, comm_ethernet_type, 7);
  Alarm_action_texts(t, 6);  // no recipient, no network type: nothing written
  EXPECT_STREQ(t, "kept");
}

}  // namespace

namespace {

TEST_F(XmlStatus, RefrigerationListCarriesKindsAlarmsAndOfflineMarks) {
  Db_putval(2, refr_num_of_sctn_groups);
  Db_putval(1, rfct_num_of_circuits, 1);
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(1, rfct_num_of_sensors_per_circ, 1, 1);
  int temp = Point(rfct_case_temp, 1, 1, 1);
  Db_puts("Dairy", anlg_name, BPINDEX, temp);
  Db_putval(1, anlg_value_type, BPINDEX, temp);
  Db_putfval(35.5, anlg_current_value, BPINDEX, temp);
  Alarm_on(2, temp);
  Db_putval(5, rfgn_pack, 2);  // group 2 is run by networked controller 5, which is off line
  Status_line lines[Status_lines_max];
  int n = Status_list_refrigeration(lines);
  int racks = Db_getval(refr_num_of_racks);
  ASSERT_EQ(n, racks + 3);
  const Status_line& circuit = lines[racks + 1];
  EXPECT_EQ(circuit.kind, SK_CIRCUIT);
  EXPECT_EQ(circuit.object, 1);
  EXPECT_EQ(circuit.sub1, 1);
  EXPECT_EQ(circuit.alarm, 1);
  EXPECT_STREQ(circuit.text, " Dairy         35.5 \xB0" "F");
  EXPECT_EQ(lines[racks].kind, SK_GROUP);
  EXPECT_EQ(lines[racks].alarm, 0);
  const Status_line& pack = lines[racks + 2];
  EXPECT_EQ(pack.kind, SK_PACK);
  EXPECT_EQ(pack.object, 2);
  EXPECT_NE(std::string(pack.text).find("OffLn"), std::string::npos) << pack.text;
}

TEST_F(XmlStatus, ListsStopAtTheirSizeAndTheMiscPageStartsClear) {
  Status_line lines[Status_lines_max];
  std::memset(lines, 0x5A, sizeof lines);
  EXPECT_EQ(Status_list_misc(lines), 0);
  EXPECT_EQ(lines[Status_lines_max - 1].kind, 0);
  // 25 zones with 6 relays each make more lines than a page holds.
  Db_putval(25, lite_num_of_zones);
  for (int z = 1; z <= 25; z++)
    for (int r = 1; r <= 6; r++) Db_putval(z * 6 + r, lite_zone_relays, z, r);
  EXPECT_EQ(Status_list_lighting(lines), Status_lines_max);
  EXPECT_EQ(lines[0].kind, SK_ZONE);
  EXPECT_EQ(lines[1].kind, SK_ZONE_RELAY);
  EXPECT_EQ(lines[1].sub1, 1);
}

}  // namespace
