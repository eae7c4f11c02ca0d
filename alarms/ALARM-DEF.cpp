// The alarm definition table: one row per alarm number 0..254.
//
// Fields of a row, in order (ROW): code, kind, class, check kind, point kind, index kinds a b c,
// field index, trip word, delay kind, unit class, level parameter, status parameter, action
// parameter. Meanings are stated once on Alarm_def_rec in alarms/ALARMS.h. A parameter of 0 means
// the alarm has none; the comment gives the alarm number and its English name (option list 4545).
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"

namespace {
constexpr uint8_t NO = 255;   // index not used
}  // namespace

#define ROW(code, kind, cls, check, pk, ia, ib, ic, field, trip, dk, unit, lv, st, ac) \
  {code, kind, cls, check, pk, {uint8_t(ia), uint8_t(ib), uint8_t(ic)}, field, trip, dk, unit,      \
   uint16_t(lv), uint16_t(st), uint16_t(ac)}

const Alarm_def_rec Alarm_def[NUM_ALARMS] = {
    ROW( 104, 0,  0,  1,   4, DK_OCTL , NO, NO,  0, 0, 0, 2, alma_lo_case_temp, 0, 0),  //   0 Low case temp
    ROW( 105, 0,  0,  2,   4, DK_OCTL , NO, NO,  0, 0, 0, 2, alma_hi_case_temp, 0, 0),  //   1 High case temp
    ROW( 101, 2,  0, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_sensor_fail, 0, alma_sensor_fail_action),  //   2 Sensor failure
    ROW( 102, 2,  0, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_sensor_fail, 0, alma_sensor_fail_action),  //   3 Sensor failure
    ROW( 100, 2,  0, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_sensor_fail, 0, alma_sensor_fail_action),  //   4 Sensor failure
    ROW( 103, 2,  0, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_sensor_fail, 0, alma_sensor_fail_action),  //   5 Sensor failure
    ROW( 106, 0,  0,  1,   4, DK_OCTL , NO, NO,  0, 0, 0, 3, alma_lo_superheat, 0, alma_lo_superheat_action),  //   6 Low Superheat
    ROW( 107, 2,  0, 12,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_def_exceed, 0, alma_def_exceed_action),  //   7 Defrost exceeded
    ROW( 108, 2,  0, 12,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_fan_timeout, 0, alma_fan_timeout_action),  //   8 Fan start timeout
    ROW( 109, 2,  0, 12,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_drip_pan_clog, 0, alma_drip_pan_clog_action),  //   9 Drip pan clogged
    ROW( 110, 2,  0, 12,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_box_door_open, 0, alma_box_door_open_action),  //  10 Box door open
    ROW( 111, 2,  0, 12,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_power_fail, 0, alma_power_fail_action),  //  11 Power failure
    ROW( 113, 2,  0, 12,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_hardware_fail, 0, alma_hardware_fail_action),  //  12 Hardware failure
    ROW( 114, 2,  1, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, 0, 0, 0),  //  13 KRZ NTC error
    ROW( 115, 2,  1, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, 0, 0, 0),  //  14 KRZ release error
    ROW( 116, 2,  1, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_sensor_fail, 0, alma_sensor_fail_action),  //  15 Sensor failure
    ROW( 117, 2,  1, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_sensor_fail, 0, alma_sensor_fail_action),  //  16 Sensor failure
    ROW( 118, 2,  1, 13,   4, DK_OCTL , NO, NO,  0, 0, 1, 0, alma_sensor_fail, 0, alma_sensor_fail_action),  //  17 Sensor failure
    ROW( 400, 2,  3,  6,   0, DK_RK , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  18 Phase Loss
    ROW( 401, 0,  3,  2,   2, DK_SG , NO, NO,  0, 0, 0, 3, 0, 0, 0),  //  19 High desuperheat
    ROW( 402, 0, 17,  2,   2, DK_SG , NO, NO,  0, 0, 0, 4, almr_hi_suction_psi, 0, 0),  //  20 High Pressure
    ROW( 403, 0, 17,  1,   2, DK_SG , NO, NO,  0, 0, 0, 4, almr_lo_suction_psi, 0, 0),  //  21 Low Pressure
    ROW( 404, 0,  3,  2,   2, DK_SG , NO, NO,  0, 0, 0, 2, 0, 0, 0),  //  22 High Temperature
    ROW( 405, 0,  3,  1,   2, DK_SG , NO, NO,  0, 0, 0, 2, 0, 0, 0),  //  23 Low Temperature
    ROW( 406, 2,  4,  6,   0, DK_SG, DK_CP, NO,  0, 1, 0, 0, 0, 0, 0),  //  24 Compressor failed
    ROW( 407, 1,  4,  8,   0, DK_SG, DK_CP, NO,  0, 0, 0, 0, 0, 0, 0),  //  25 Comp. short cycle
    ROW( 408, 1,  4,  8,   0, DK_SG, DK_CP, NO,  0, 0, 0, 0, 0, 0, 0),  //  26 Hi Invert. resets
    ROW( 409, 2,  4,  6,   0, DK_SG, DK_CP, NO,  0, 1, 0, 0, 0, 0, 0),  //  27 Inverter failure
    ROW( 410, 0,  4,  1,   2, DK_SG, DK_CP, NO,  0, 0, 0, 4, 0, 0, 0),  //  28 Low oil diff
    ROW( 411, 0, 17,  2,   2, DK_SG, DK_CP, NO,  0, 0, 0, 4, almr_hi_oil_psi, 0, 0),  //  29 High oil pressure
    ROW( 412, 0, 17,  1,   2, DK_SG, DK_CP, NO,  0, 0, 0, 4, almr_lo_oil_psi, 0, 0),  //  30 Low oil pressure
    ROW( 413, 1,  4,  8,   0, DK_SG, DK_CP, NO,  0, 0, 0, 0, 0, 0, 0),  //  31 High oil resets
    ROW( 414, 0,  4,  2,   2, DK_SG, DK_CP, NO,  0, 0, 0, 2, 0, 0, 0),  //  32 High oil temp
    ROW( 415, 0,  4,  1,   2, DK_SG, DK_CP, NO,  0, 0, 0, 2, 0, 0, 0),  //  33 Low oil temp
    ROW( 416, 0,  4,  2,   2, DK_SG, DK_CP, NO,  0, 0, 0, 2, 0, 0, 0),  //  34 Hi sump oil temp
    ROW( 417, 0,  4,  1,   2, DK_SG, DK_CP, NO,  0, 0, 0, 2, 0, 0, 0),  //  35 Low sump oil temp
    ROW( 418, 0,  4,  2,   2, DK_SG, DK_CP, NO,  0, 0, 0, 2, 0, 0, 0),  //  36 High Temperature
    ROW( 419, 0, 17,  2,   2, DK_RK , NO, NO,  0, 0, 0, 4, almr_hi_dsch_psi, 0, 0),  //  37 High Pressure
    ROW( 420, 0,  9,  2,   2, DK_SG, DK_CT, NO,  0, 0, 0, 2, almr_hi_case_temp, 0, 0),  //  38 High Temperature
    ROW( 421, 0,  9,  1,   2, DK_SG, DK_CT, NO,  0, 0, 0, 2, almr_lo_case_temp, 0, 0),  //  39 Low Temperature
    ROW( 422, 0,  9,  2,   2, DK_SG, DK_SCS, NO,  0, 0, 0, 2, 0, 0, 0),  //  40 High Temperature
    ROW( 423, 0,  9,  1,   2, DK_SG, DK_SCS, NO,  0, 0, 0, 2, 0, 0, 0),  //  41 Low Temperature
    ROW( 424, 2,  5,  6,   0, DK_RK, DK_FN, NO,  0, 1, 0, 0, 0, 0, 0),  //  42 Cond fan failure
    ROW( 425, 0,  5,  2,   2, DK_RK , NO, NO,  0, 0, 0, 2, 0, 0, 0),  //  43 High dropleg temp
    ROW( 426, 1,  5,  8,   0, DK_RK , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  44 Hi Invert. resets
    ROW( 427, 2,  5,  6,   0, DK_RK , NO, NO,  0, 1, 0, 0, 0, 0, 0),  //  45 Inverter failure
    ROW( 428, 2,  5,  6,   0, DK_RK , NO, NO,  0, 1, 0, 0, 0, 0, 0),  //  46 Water pump failed
    ROW( 429, 0,  5,  1,   2, DK_RK , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  47 No water flow
    ROW( 430, 0,  6,  1,   2, DK_RK , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  48 Low liquid level
    ROW( 431, 0,  6,  1,   2, DK_RK , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  49 Low liquid level
    ROW( 432, 0,  7,  1,   2, DK_RK, DK_RKHRS, NO,  0, 0, 0, 2, 0, 0, 0),  //  50 Low water temp
    ROW( 433, 2, 11,  6,   0, DK_AH , NO, NO,  0, 1, 0, 0, 0, 0, 0),  //  51 HVAC fan down
    ROW( 434, 2, 11,  6,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  52 HVAC fire
    ROW( 435, 2, 11,  6,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  53 HVAC smoke
    ROW( 436, 2, 11,  6,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  54 HVAC phase loss
    ROW( 437, 0, 11,  2,   2, DK_AH , NO, NO,  0, 0, 0, 2, 0, 0, 0),  //  55 High zone temp
    ROW( 438, 0, 11,  1,   2, DK_AH , NO, NO,  0, 0, 0, 2, 0, 0, 0),  //  56 Low zone temp
    ROW( 439, 0, 11,  2,   2, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  57 High humidity
    ROW( 440, 2, 11,  6,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  58 Cool supply drift
    ROW( 441, 2, 11,  6,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  59 Heat supply drift
    ROW( 442, 0, 11,  2,   2, DK_AH , NO, NO,  0, 0, 0, 2, 0, 0, 0),  //  60 High supply temp
    ROW( 443, 2, 11, 14,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  61 Mean temp discard
    ROW( 444, 2, 11,  6,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  62 Desiccant fault
    ROW( 445, 2, 11,  6,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  63 Munt. comp fault
    ROW( 446, 1, 11,  8,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  //  64 Hi Invert. resets
    ROW( 447, 2, 11,  6,   0, DK_AH , NO, NO,  0, 1, 0, 0, 0, 0, 0),  //  65 Inverter failure
    ROW( 550, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_host_comm_error, 0, alms_host_comm_fail_action),  //  66 Host Comm error
    ROW( 551, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_modem_fail, 0, alms_modem_fail_action),  //  67 Alarm send failed
    ROW( 552, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_io_network_fail, alms_io_network_fail_stat, alms_io_net_fail_action),  //  68 I/O Network fail.
    ROW( 553, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_io_comm_error, alms_io_comm_error_stat, alms_io_comm_fail_action),  //  69 I/O Comm error
    ROW( 554, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_no_dialtone, 0, alms_no_dialtone_action),  //  70 No dial tone
    ROW( 555, 2, 12, 12, 255, DK_ANLG , NO, NO,  0, 0, 1, 0, almm_anlg_sensor_fail, 0, almn_anlg_sensor_fail_act),  //  71 Sensor failure
    ROW( 556, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_test_alarm, alms_test_alarm_stat, alms_test_alarm_action),  //  72 Test Alarm
    ROW( 557, 0, 13,  2,   2, DK_ANLG, DK_3, NO,  0, 0, 0, 0, almm_anlg_alarm_index, 0, 0),  //  73 High sensor value
    ROW( 558, 0, 13,  1,   2, DK_ANLG, DK_3, NO,  0, 0, 0, 0, almm_anlg_alarm_index, 0, 0),  //  74 Low sensor value
    ROW( 559, 0, 13,  2,   3, DK_ANLG, DK_3, NO,  0, 0, 0, 0, almm_anlg_alarm_index, 0, 0),  //  75 High output value
    ROW( 560, 0, 13,  1,   3, DK_ANLG, DK_3, NO,  0, 0, 0, 0, almm_anlg_alarm_index, 0, 0),  //  76 Low output value
    ROW( 561, 0, 13,  2,   4, DK_OCTL, DK_3, NO,  0, 0, 0, 2, almm_octl_alarm_index, 0, 0),  //  77 Misc hi case temp
    ROW( 562, 0, 13,  1,   4, DK_OCTL, DK_3, NO,  0, 0, 0, 2, almm_octl_alarm_index, 0, 0),  //  78 Misc lo case temp
    ROW( 563, 2, 13,  6,   1, DK_DIGI, DK_3, NO,  0, 0, 0, 0, almm_digi_alarm_index, 0, 0),  //  79 Relay ON
    ROW( 564, 2, 13,  7,   1, DK_DIGI, DK_3, NO,  0, 0, 0, 0, almm_digi_alarm_index, 0, 0),  //  80 Relay OFF
    ROW( 565, 1, 13,  8,   0, DK_DIGI, DK_3, NO,  0, 0, 0, 0, almm_digi_alarm_index, 0, 0),  //  81 High cycle count
    ROW( 566, 2, 13,  9,   0, DK_DIGI, DK_3, NO,  0, 0, 0, 0, almm_digi_alarm_index, 0, 0),  //  82 Input ON
    ROW( 567, 2, 13, 10,   0, DK_DIGI, DK_3, NO,  0, 0, 0, 0, almm_digi_alarm_index, 0, 0),  //  83 Input OFF
    ROW( 568, 1, 13,  8,   0, DK_DIGI, DK_3, NO,  0, 0, 0, 0, almm_digi_alarm_index, 0, 0),  //  84 High cycle count
    ROW( 569, 2,  4,  6,   0, DK_SG, DK_CP, NO,  0, 1, 0, 0, 0, 0, 0),  //  85 Comp. oil failure
    ROW( 600, 2, 15,  6,   5, DK_AH , NO, NO,  0, 1, 0, 0, 0, 0, 0),  //  86 Zone 1 humid fail
    ROW( 601, 2, 15,  6,   5, DK_AH , NO, NO,  1, 1, 0, 0, 0, 0, 0),  //  87 Zone 2 humid fail
    ROW( 602, 2, 15,  6,   5, DK_AH , NO, NO,  2, 1, 0, 0, 0, 0, 0),  //  88 Outside hum fail
    ROW( 603, 2, 15,  6,   5, DK_AH , NO, NO,  3, 1, 0, 2, 0, 0, 0),  //  89 Zone 1 temp fail
    ROW( 604, 2, 15,  6,   5, DK_AH , NO, NO,  4, 1, 0, 2, 0, 0, 0),  //  90 Zone 2 temp fail
    ROW( 605, 2, 15,  6,   5, DK_AH , NO, NO,  5, 1, 0, 2, 0, 0, 0),  //  91 Outside temp fail
    ROW( 606, 2, 15,  6,   5, DK_AH , NO, NO,  6, 1, 0, 2, 0, 0, 0),  //  92 Supply temp fail
    ROW( 607, 2, 15,  6,   5, DK_AH , NO, NO,  7, 1, 0, 2, 0, 0, 0),  //  93 Return temp fail
    ROW( 608, 0, 15,  2,   5, DK_AH , NO, NO,  8, 0, 0, 0, 0, 0, 0),  //  94 Zone1 hi humidity
    ROW( 609, 0, 15,  2,   5, DK_AH , NO, NO,  9, 0, 0, 0, 0, 0, 0),  //  95 Zone2 hi humidity
    ROW( 610, 0, 15,  2,   5, DK_AH , NO, NO, 10, 0, 0, 0, 0, 0, 0),  //  96 Outside hi humdty
    ROW( 611, 0, 15,  2,   5, DK_AH , NO, NO, 11, 0, 0, 2, 0, 0, 0),  //  97 Zone 1 high temp
    ROW( 612, 0, 15,  2,   5, DK_AH , NO, NO, 12, 0, 0, 2, 0, 0, 0),  //  98 Zone 2 high temp
    ROW( 613, 0, 15,  2,   5, DK_AH , NO, NO, 13, 0, 0, 2, 0, 0, 0),  //  99 Outside high temp
    ROW( 614, 0, 15,  2,   5, DK_AH , NO, NO, 14, 0, 0, 2, 0, 0, 0),  // 100 Supply high temp
    ROW( 615, 0, 15,  2,   5, DK_AH , NO, NO, 15, 0, 0, 2, 0, 0, 0),  // 101 Return high temp
    ROW( 616, 0, 15,  1,   5, DK_AH , NO, NO, 16, 0, 0, 0, 0, 0, 0),  // 102 Zone1 lo humidity
    ROW( 617, 0, 15,  1,   5, DK_AH , NO, NO, 17, 0, 0, 0, 0, 0, 0),  // 103 Zone2 lo humidity
    ROW( 618, 0, 15,  1,   5, DK_AH , NO, NO, 18, 0, 0, 0, 0, 0, 0),  // 104 Outside lo humdty
    ROW( 619, 0, 15,  1,   5, DK_AH , NO, NO, 19, 0, 0, 2, 0, 0, 0),  // 105 Zone 1 low temp
    ROW( 620, 0, 15,  1,   5, DK_AH , NO, NO, 20, 0, 0, 2, 0, 0, 0),  // 106 Zone 2 low temp
    ROW( 621, 0, 15,  1,   5, DK_AH , NO, NO, 21, 0, 0, 2, 0, 0, 0),  // 107 Outside low temp
    ROW( 622, 0, 15,  1,   5, DK_AH , NO, NO, 22, 0, 0, 2, 0, 0, 0),  // 108 Supply low temp
    ROW( 623, 0, 15,  1,   5, DK_AH , NO, NO, 23, 0, 0, 2, 0, 0, 0),  // 109 Return low temp
    ROW( 624, 2, 15,  6,   5, DK_AH , NO, NO, 24, 1, 0, 0, 0, 0, 0),  // 110 Fan proof fail
    ROW( 625, 2, 15,  6,   5, DK_AH , NO, NO, 25, 1, 0, 0, 0, 0, 0),  // 111 Cool 1 proof fail
    ROW( 626, 2, 15,  6,   5, DK_AH , NO, NO, 26, 1, 0, 0, 0, 0, 0),  // 112 Cool 2 proof fail
    ROW( 627, 2, 15,  6,   5, DK_AH , NO, NO, 27, 1, 0, 0, 0, 0, 0),  // 113 Smoke Detect fail
    ROW( 628, 2, 15,  6,   5, DK_AH , NO, NO, 28, 1, 0, 3, 0, 0, 0),  // 114 Cooling failure
    ROW( 629, 2, 15,  6,   5, DK_AH , NO, NO, 29, 1, 0, 3, 0, 0, 0),  // 115 Heating failure
    ROW( 630, 2, 15,  6,   5, DK_AH , NO, NO, 30, 0, 0, 0, 0, 0, 0),  // 116 Sensor discard
    ROW( 631, 2, 15,  6,   5, DK_AH , NO, NO, 31, 1, 0, 0, 0, 0, 0),  // 117 Power failure
    ROW(1118, 2, 16, 12,   9, DK_OCTL , NO, NO,  0, 0, 1, 0, almb_dirty_filter, 0, 0),  // 118 Dirty oil filter
    ROW(1119, 2, 16, 12,   9, DK_OCTL , NO, NO,  0, 0, 1, 0, almb_motor_overload, 0, 0),  // 119 Motor overload
    ROW(1120, 2, 16, 12,   9, DK_OCTL , NO, NO,  0, 0, 1, 0, almb_oil_flow, 0, 0),  // 120 Oil flow
    ROW(1121, 2, 16, 12,   9, DK_OCTL , NO, NO,  0, 0, 1, 0, almb_oil_level, 0, 0),  // 121 Oil level
    ROW(1122, 2, 16, 12,   9, DK_OCTL , NO, NO,  0, 0, 1, 0, almb_discharge_temp, 0, 0),  // 122 Discharge temp
    ROW(1123, 2, 16, 12,   9, DK_OCTL , NO, NO,  0, 0, 1, 0, almb_phase_fail, 0, 0),  // 123 Phase fail
    ROW(1124, 2, 16, 12,   9, DK_OCTL , NO, NO,  0, 0, 1, 0, almb_rotation_fail, 0, 0),  // 124 Rotation fail
    ROW(1125, 2, 16, 12,   9, DK_OCTL , NO, NO,  0, 0, 1, 0, almb_run_proof, almb_run_proof_stat, 0),  // 125 Run proof fail
    ROW( 632, 0, 15,   2,   5, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 126 CO2 Amount
    ROW(1127, 0,  9,  1,   2, DK_SG, DK_CT, NO,  0, 0, 0, 2, 0, 0, 0),  // 127 Dual Temp Low
    ROW(1128, 0,  9,  2,   2, DK_SG, DK_CT, NO,  0, 0, 0, 2, 0, 0, 0),  // 128 Dual Temp High
    ROW(1129, 2, 19,  6 , NO, NO , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 129 *****
    ROW(1130, 2, 19,  6 , NO, NO , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 130 *****
    ROW(1131, 2, 19,  6 , NO, NO , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 131 *****
    ROW(1132, 2, 19,  6 , NO, NO , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 132 *****
    ROW(1133, 2, 19,  6 , NO, NO , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 133 *****
    ROW(1134, 2, 19,  6 , NO, NO , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 134 *****
    ROW(1135, 2,  9,  6,   0, DK_SG, DK_CT, NO,  0, 1, 0, 0, 0, 0, 0),  // 135 Shutdown Input
    ROW(1136, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_host_comm_error, 0, alms_host_comm_fail_action),  // 136 Host Comm error
    ROW(1137, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_ramdisk_full, 0, 0),  // 137 RAM disk full
    ROW(1138, 0,  5,  1,   2, DK_RK , NO, NO,  0, 0, 0, 3, 0, 0, 0),  // 138 Low Subcool
    ROW(1139, 2,  4,  6,   0, DK_SG, DK_CP, NO,  0, 1, 0, 0, 0, 0, 0),  // 139 Comp. oil failure
    ROW(1140, 2,  9,  6,   0, DK_SG, DK_CT, NO,  0, 0, 0, 0, 0, 0, 0),  // 140 Box door open
    ROW(1141, 0, 20,  2,  11 , NO, NO, NO,  0, 0, 0, 2, 0, 0, 0),  // 141 High case temp
    ROW(1142, 0, 20,  1,  11 , NO, NO, NO,  0, 0, 0, 2, 0, 0, 0),  // 142 Low case temp
    ROW(1143, 0, 20,  2,  11 , NO, NO, NO,  0, 0, 0, 2, 0, 0, 0),  // 143 High product temp
    ROW(1144, 0, 20,  1,  11 , NO, NO, NO,  0, 0, 0, 2, 0, 0, 0),  // 144 Low product temp
    ROW(1145, 2, 20,  6,  11 , NO, NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 145 Case Cleaning
    ROW(1146, 2, 20,  6,  11 , NO, NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 146 Box door open
    ROW(1147, 2, 20,  6,  11 , NO, NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 147 Drip pan clogged
    ROW(1148, 2, 20,  6,  11 , NO, NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 148 Prod. sensor fail
    ROW(1149, 2, 20,  6,  11 , NO, NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 149 CoilIn sensr fail
    ROW(1150, 2, 20,  6,  11 , NO, NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 150 CoilOut snsr fail
    ROW(1151, 2, 20,  6,  11 , NO, NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 151 Disch. sensr fail
    ROW(1152, 2, 20,  6,  11 , NO, NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 152 Return sensr fail
    ROW(1153, 2, 20,  6,  11 , NO, NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 153 Defrst sensr fail
    ROW(1154, 2, 10,  6,   0, DK_RK , NO, NO,  0, 0, 0, 0, almr_box_door_position, 0, 0),  // 154 Door open
    ROW(1155, 0, 21,  2,  12, DK_AH , NO, NO,  0, 0, 0, 2, 0, 0, 0),  // 155 High zone temp
    ROW(1156, 0, 21,  1,  12, DK_AH , NO, NO,  0, 0, 0, 2, 0, 0, 0),  // 156 Low zone temp
    ROW(1157, 2, 21, 12,  12, DK_AH , NO, NO,  0, 0, 1, 0, almc_no_airflow, almc_no_airflow_stat, almc_no_airflow_action),  // 157 No Airflow
    ROW(1158, 2, 21, 12,  12, DK_AH , NO, NO,  0, 0, 1, 0, almc_phase_loss, almc_phase_loss_stat, almc_phase_loss_action),  // 158 Phase Loss
    ROW(1159, 2, 21, 12,  12, DK_AH , NO, NO,  0, 0, 1, 0, almc_inv_fault, almc_inv_fault_stat, almc_inv_fault_action),  // 159 Inverter failure
    ROW(1160, 2, 21, 12,  12, DK_AH , NO, NO,  0, 0, 1, 0, almc_fire, almc_fire_stat, almc_fire_action),  // 160 Fire
    ROW(1161, 2, 21, 12,  12, DK_AH , NO, NO,  0, 0, 1, 0, almc_smoke, almc_smoke_stat, almc_smoke_action),  // 161 Smoke Det
    ROW( 634, 0, 15,   2,   5, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 162 Filter (elapsed)
    ROW( 635, 0, 15,   2,   5, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 163 Filter (runtime)
    ROW( 633, 2, 15,  6,   5, DK_AH , NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 164 CO2 failure
    ROW(1165, 0,  4,  1,   2, DK_SG, DK_CP, NO,  0, 0, 0, 0, 0, 0, 0),  // 165 Lo disch. Lockout
    ROW(1166, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_rco_comm_error, alms_rco_comm_error_stat, alms_rco_comm_fail_action),  // 166 I/O Comm error
    ROW(1167, 0, 22,  2,  13, DK_OCTL , NO, NO,  0, 0, 0, 2, almu_case_hi_temp, 0, 0),  // 167 High case temp
    ROW(1168, 0, 22,  1,  13, DK_OCTL , NO, NO,  0, 0, 0, 2, almu_case_lo_temp, 0, 0),  // 168 Low case temp
    ROW(1169, 2, 22,  6,  13, DK_OCTL , NO, NO,  0, 1, 0, 0, almu_evap, 0, 0),  // 169 Sensor failure
    ROW(1170, 2, 22,  6,  13, DK_OCTL , NO, NO,  0, 0, 0, 0, almu_door, 0, 0),  // 170 Box door open
    ROW(1171, 2, 22,  6,  13, DK_OCTL , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 171 *****
    ROW(1172, 2,  9,  6,   0, DK_SG, DK_CT, NO,  0, 0, 0, 0, 0, 0, 0),  // 172 Defrost input
    ROW(1173, 2,  9,  6,   0, DK_SG, DK_CT, NO,  0, 0, 0, 0, 0, 0, 0),  // 173 Defrost input
    ROW(1174, 2,  9,  6,   0, DK_SG, DK_CT, NO,  0, 0, 0, 0, 0, 0, 0),  // 174 Monitor Input
    ROW(1175, 2,  9,  6,   0, DK_SG, DK_CT, NO,  0, 0, 0, 0, 0, 0, 0),  // 175 Monitor Input
    ROW(1176, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_db_cleared, 0, alms_db_cleared_action),  // 176 Database Cleared
    ROW(1177, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_host_cnt_error, 0, alms_host_cnt_err_action),  // 177 Host count error
    ROW(1178, 2, 10,  6, 255, DK_RK , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 178 Alarms Suspended
    ROW(1179, 0, 23,   2,     2, DK_LEAK , NO, NO,  0, 0, 0, 0, almr_leak_warn, 0, 0),  // 179 Leak Warning
    ROW(1180, 0, 23,   2,     2, DK_LEAK , NO, NO,  0, 0, 0, 0, almr_leak_ppm, 0, 0),  // 180 Leak Detector
    ROW(1181, 2, 23,  6,   0, DK_LEAK , NO, NO,  0, 0, 0, 0, almr_yoko_error, 0, 0),  // 181 HGM Sys Error
    ROW(1182, 0, 23,   2,     2, DK_LEAK, DK_LKZN, NO,  0, 0, 0, 0, almr_yoko_ppm, 0, 0),  // 182 HGM Zone Fail
    ROW(1183, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_rcv_comm_error, alms_rcv_comm_error_stat, alms_rcv_comm_fail_action),  // 183 I/O Comm error
    ROW(1184, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_cal_comm_error, alms_cal_comm_error_stat, alms_cal_comm_fail_action),  // 184 I/O Comm error
    ROW(1185, 2, 11,  6,   0, DK_AH , NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 185 HVAC fan down
    ROW(1186, 2, 11,  6,   0, DK_AH , NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 186 HVAC fan down
    ROW(1187, 0,  3,  1,   2, DK_SG , NO, NO,  0, 0, 0, 3, 0, 0, 0),  // 187 Low Superheat
    ROW(1188, 0,  3,  2,   2, DK_SG , NO, NO,  0, 0, 0, 3, 0, 0, 0),  // 188 High Superheat
    ROW(1189, 0, 13,  2,   4, DK_OCTL, DK_3, NO,  0, 0, 0, 2, almm_octl_alarm_index2, 0, 0),  // 189 High product temp
    ROW(1190, 0, 13,  1,   4, DK_OCTL, DK_3, NO,  0, 0, 0, 2, almm_octl_alarm_index2, 0, 0),  // 190 Low product temp
    ROW(1191, 2, 24, 12, 255, DK_LZ , NO, NO,  0, 0, 1, 0, alml_zone, alml_zone_stat, alml_zone_action),  // 191 Breaker fault
    ROW(1192, 0, 17,  1,   2, DK_RK , NO, NO,  0, 0, 0, 4, almr_lo_dsch_psi, 0, 0),  // 192 Low Pressure
    ROW(1193, 2, 25, 12,  15, DK_AH , NO, NO,  0, 0, 1, 0, 0, 0, 0),  // 193 Carrier
    ROW(1194, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, 0, 0, 0),  // 194 *****
    ROW(1195, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, 0, 0, 0),  // 195 *****
    ROW(1196, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, 0, 0, 0),  // 196 *****
    ROW(1197, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, 0, 0, 0),  // 197 *****
    ROW(1198, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, 0, 0, 0),  // 198 *****
    ROW(1199, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, 0, 0, 0),  // 199 *****
    ROW(1200, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_battery_low, 0, alms_batt_low_action),  // 200 Low battery
    ROW(1201, 2,  5,  6,   0, DK_RK , NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 201 CT fan failed
    ROW(1202, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_flash_fail, 0, alms_flash_fail_action),  // 202 Flash memory fail
    ROW(1203, 2, 24, 12, 255, DK_LZ , NO, NO,  0, 0, 1, 0, alml_zone_dimr_flt, alml_zone_dimr_flt_stat, alml_zone_dimr_flt_action),  // 203 Dimmer fault
    ROW(1204, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_ntp_fail, 0, alms_ntp_fail_action),  // 204 NTP Failure
    ROW(1205, 2,  5,  6,   0, DK_RK , NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 205 CT spray failed
    ROW(1206, 2, 26, 12,  16, DK_OCTL, DK_GNALM, NO,  0, 0, 1, 0, almg_generic_vq2, almg_generic_vq2_stat, almg_gn_action),  // 206 *****
    ROW(1207, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_a_hi, 0, 0),  // 207 Voltage PH A High
    ROW(1208, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_b_hi, 0, 0),  // 208 Voltage PH B High
    ROW(1209, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_c_hi, 0, 0),  // 209 Voltage PH C High
    ROW(1210, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_a_lo, 0, 0),  // 210 Voltage PH A Low
    ROW(1211, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_b_lo, 0, 0),  // 211 Voltage PH B Low
    ROW(1212, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_c_lo, 0, 0),  // 212 Voltage PH C Low
    ROW(1213, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_a_hi, 0, 0),  // 213 Current PH A High
    ROW(1214, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_b_hi, 0, 0),  // 214 Current PH B High
    ROW(1215, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_c_hi, 0, 0),  // 215 Current PH C High
    ROW(1216, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_a_lo, 0, 0),  // 216 Current PH A Low
    ROW(1217, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_b_lo, 0, 0),  // 217 Current PH B Low
    ROW(1218, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_c_lo, 0, 0),  // 218 Current PH C Low
    ROW(1219, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_curr_kw_hi, 0, 0),  // 219 Current kW High
    ROW(1220, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_curr_kw_lo, 0, 0),  // 220 Current kW Low
    ROW(1221, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_hourly_kwh_hi, 0, 0),  // 221 Hourly kW High
    ROW(1222, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_hourly_kwh_lo, 0, 0),  // 222 Hourly kW Low
    ROW(1223, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_pf_lo, 0, 0),  // 223 Low Power Factor
    ROW(1224, 0, 27,   2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_demand_limit, 0, 0),  // 224 Demand Limit
    ROW(1225, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_file_fail, 0, alms_file_fail_action),  // 225 File Error
    ROW(1226, 2, 11,  6,   0, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 226 HVAC DI
    ROW(1227, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_a_hi, 0, 0),  // 227 Voltage PH A High
    ROW(1228, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_b_hi, 0, 0),  // 228 Voltage PH B High
    ROW(1229, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_c_hi, 0, 0),  // 229 Voltage PH C High
    ROW(1230, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_a_lo, 0, 0),  // 230 Voltage PH A Low
    ROW(1231, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_b_lo, 0, 0),  // 231 Voltage PH B Low
    ROW(1232, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_volt_c_lo, 0, 0),  // 232 Voltage PH C Low
    ROW(1233, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_a_hi, 0, 0),  // 233 Current PH A High
    ROW(1234, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_b_hi, 0, 0),  // 234 Current PH B High
    ROW(1235, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_c_hi, 0, 0),  // 235 Current PH C High
    ROW(1236, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_a_lo, 0, 0),  // 236 Current PH A Low
    ROW(1237, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_b_lo, 0, 0),  // 237 Current PH B Low
    ROW(1238, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_amp_c_lo, 0, 0),  // 238 Current PH C Low
    ROW(1239, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_curr_kw_hi, 0, 0),  // 239 Current kW High
    ROW(1240, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_curr_kw_lo, 0, 0),  // 240 Current kW Low
    ROW(1241, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_hourly_kwh_hi, 0, 0),  // 241 Hourly kW High
    ROW(1242, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_hourly_kwh_lo, 0, 0),  // 242 Hourly kW Low
    ROW(1243, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_pf_lo, 0, 0),  // 243 Low Power Factor
    ROW(1244, 0, 27,   2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_demand_limit, 0, 0),  // 244 Demand Limit
    ROW(1245, 2, 12, 12 , NO, NO , NO, NO,  0, 0, 1, 0, alms_file_fail, 0, alms_file_fail_action),  // 245 File Error
    ROW(1246, 2,  3, 12,   0, DK_SG , NO, NO,  0, 0, 1, 0, almr_mlc_no_float, almr_mlc_no_float_stat, almr_mlc_no_float_action),  // 246 Offlines No Float
    ROW(1247, 2, 28,  6,   0, DK_RK, DK_FN, NO,  0, 1, 0, 0, 0, 0, 0),  // 247 Exha fan failure
    ROW(1248, 1, 28,  8,   0, DK_RK , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 248 Hi Invert. resets
    ROW(1249, 2, 28,  6,   0, DK_RK , NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 249 Inverter failure
    ROW(1250, 0, 27,  2,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_curr_kw_hi, 0, 0),  // 250 High KW
    ROW(1251, 0, 27,  1,   6, DK_EM , NO, NO,  0, 0, 0, 0, almp_curr_kw_lo, 0, 0),  // 251 Low KW
    ROW(1252, 2, 11,  6,   0, DK_AH , NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 252 Damper proof VO
    ROW(1253, 2, 11,  6,   0, DK_AH , NO, NO,  0, 1, 0, 0, 0, 0, 0),  // 253 Damper proof RO
    ROW(1254, 0, 11,  2,   2, DK_AH , NO, NO,  0, 0, 0, 0, 0, 0, 0),  // 254 High indoor CO2
};
#undef ROW

int Alarm_class_of(int n) {
  const Alarm_def_rec* d = Alarm_def_of(n);
  return d ? d->cls : -1;
}

int Alarm_def_bytes(int n, uint8_t out[20]) {
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return -1;
  auto put16 = [&](int off, uint16_t v) {
    out[off] = uint8_t(v & 0xff);
    out[off + 1] = uint8_t(v >> 8);
  };
  put16(0, d->code);
  out[2] = d->kind;
  out[3] = d->cls;
  out[4] = d->check;
  out[5] = d->point_kind;
  out[6] = d->idx_kind[0];
  out[7] = d->idx_kind[1];
  out[8] = d->idx_kind[2];
  out[9] = d->field;
  out[10] = d->trip_word;
  out[11] = d->delay_kind;
  put16(12, d->unit_class);
  put16(14, d->level_pnum);
  put16(16, d->status_pnum);
  put16(18, d->action_pnum);
  return 0;
}

// The words are the indexes the parameter takes, each a typed read (checked at the call, served
// from storage when they are in range).
int32_t Alarm_get_at(int pnum, int a, int b, int c) {
  switch (Alarm_param_dims(pnum)) {
    case 0: return Db_getval(pnum);
    case 1: return Db_getval(pnum, a);
    case 2: return Db_getval(pnum, a, b);
    default: return Db_getval(pnum, a, b, c);
  }
}

int32_t Alarm_parm_get(int pnum, int a, int b, int c, int32_t fail) {
  return Alarm_parm_read(pnum, [=] { return a; }, [=] { return b; }, [=] { return c; }, fail);
}

void Alarm_parm_put(int pnum, int a, int b, int c, int32_t value) {
  if (pnum <= 0) return;
  switch (Alarm_param_dims(pnum)) {
    case 0: Db_putval(value, pnum); break;
    case 1: Db_putval(value, pnum, a); break;
    case 2: Db_putval(value, pnum, a, b); break;
    case 3: Db_putval(value, pnum, a, b, c); break;
    default: break;
  }
}
