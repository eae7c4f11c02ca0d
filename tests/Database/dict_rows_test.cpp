// Dictionary rows that write actions, the engines and other modules rely on: the shape and
// limits of the networked-controller assignments and of the tables written by index.
#include "alarms/ALARMS.h"
#include "rw_fixture.h"

using DictRows = DbTest;

// An assignment of a networked controller holds the controller's number 1..162; 0 means that
// nothing is assigned, which is also the default of a cleared database.
TEST_F(DictRows, NetworkedAssignmentsAcceptZeroAsNotAssigned) {
    struct Row { int pnum; int32_t i1, i2, i3; } rows[] = {
        {rf16_addr, 2, 5, 1}, {rfdc_addr, 2, 5, 1}, {rfgn_addr, 2, 5, 1}, {rtc_addr, 4, 0, 0}, {hvgn_addr, 4, 0, 0},
    };
    for (const Row& r : rows) {
        const Parm_def& d = Parm_defs[Db_pidx(r.pnum)];
        EXPECT_EQ(0, d.min) << r.pnum;
        EXPECT_EQ(162, d.max) << r.pnum;
        EXPECT_EQ(0, d.dflt) << r.pnum;
        // The indexes the row takes (an HVAC unit's rows have one).
        auto put = [&](int32_t v) { return Db_call_at(r.pnum, r.i1, r.i2, r.i3, [&](auto... w) { return Db_putval(v, r.pnum, w...); }); };
        auto get = [&] { return Db_call_at(r.pnum, r.i1, r.i2, r.i3, [&](auto... w) { return Db_getval(r.pnum, w...); }); };
        EXPECT_EQ(AOK, put(7)) << r.pnum;
        EXPECT_EQ(7, get()) << r.pnum;
        EXPECT_EQ(AOK, put(0)) << r.pnum;
        EXPECT_EQ(0, get()) << r.pnum;
        EXPECT_EQ(VAL, put(163)) << r.pnum;
        put(9);
        EXPECT_EQ(AOK, Db_call_at(r.pnum, r.i1, r.i2, r.i3, [&](auto... w) { return Db_setdefault(r.pnum, w...); })) << r.pnum;
        EXPECT_EQ(0, get()) << r.pnum;
    }
}

// Removing a generic controller from a case or an HVAC unit releases its device file.
TEST_F(DictRows, RemovingAGenericControllerReleasesItsDeviceFile) {
    Db_putval(4, octl_generic_file_idx, BPINDEX, 12);
    Db_putval(12, rfgn_addr, 3, 7, 2);
    EXPECT_EQ(AOK, Db_putval(0, rfgn_addr, 3, 7, 2));
    EXPECT_EQ(0, Db_getval(octl_generic_file_idx, BPINDEX, 12));
    Db_putval(5, octl_generic_file_idx, BPINDEX, 20);
    Db_putval(20, hvgn_addr, 6);
    EXPECT_EQ(AOK, Db_putval(0, hvgn_addr, 6));
    EXPECT_EQ(0, Db_getval(octl_generic_file_idx, BPINDEX, 20));
}

// A networked controller names the object it serves: the object's assignment writes the object's
// number at the controller's point (energy meters through emon_addr or emgn_addr, HVAC units
// through hvcr_addr or hvac_ct_addr).
TEST_F(DictRows, ControllersPointBackToTheirObject) {
    struct Row { int holder; int backref; int32_t object; int32_t point; } rows[] = {
        {emon_addr, emon_octl_to_emon, 3, 7}, {emgn_addr, emon_octl_to_emon, 80, 40},
        {hvcr_addr, hvcr_ah_num, 25, 9}, {hvac_ct_addr, hvac_ct_ah_num, 4, 162},
    };
    for (const Row& r : rows) {
        const Parm_def& d = Parm_defs[Db_pidx(r.backref)];
        EXPECT_EQ(BPR_ARRAY, d.bp_role) << r.backref;
        EXPECT_EQ(BPC_OCTL, d.bp_class) << r.backref;
        EXPECT_EQ(162, Db_elem_count(d)) << r.backref;
        EXPECT_EQ(AOK, Db_putval(r.point, r.holder, r.object)) << r.holder;
        EXPECT_EQ(r.object, Db_getval(r.backref, BPINDEX, r.point)) << r.backref;
        EXPECT_EQ(r.object, Db_getval(r.backref, r.holder, r.object)) << r.backref;   // through the holder
    }
    EXPECT_EQ(3, Db_getval(emon_octl_to_emon, BPINDEX, 7));   // other points untouched
    // A deleted point gets its default back.
    EXPECT_EQ(AOK, Db_setdefault(emon_octl_to_emon, BPINDEX, 7));
    EXPECT_EQ(0, Db_getval(emon_octl_to_emon, BPINDEX, 7));
    Db_puts("Roof 4", hvac_unit_name, 4);
    char name[32];
    Bdpt_device_name(name, 12, 162);
    EXPECT_STREQ("Roof 4", name);
}

// The records a rooftop controller sends are kept per networked point; the status record is
// 24 bytes.
TEST_F(DictRows, RooftopControllerRecordsArePerPoint) {
    for (int pnum : {hvac_ct_nvostatus, hvac_ct_nvotemps, hvac_ct_nvochanvals, hvac_ct_nvocfgresp}) {
        const Parm_def& d = Parm_defs[Db_pidx(pnum)];
        EXPECT_EQ(BPR_ARRAY, d.bp_role) << pnum;
        EXPECT_EQ(162, Db_elem_count(d)) << pnum;
    }
    EXPECT_EQ(24, Parm_defs[Db_pidx(hvac_ct_nvostatus)].elem_size);
    uint8_t rec[24], back[24];
    for (int i = 0; i < 24; i++) rec[i] = (uint8_t)(i + 1);
    EXPECT_EQ(AOK, Db_puta(rec, hvac_ct_nvostatus, BPINDEX, 30));
    EXPECT_EQ(AOK, Db_geta(back, hvac_ct_nvostatus, BPINDEX, 30));
    EXPECT_EQ(0, std::memcmp(rec, back, 24));
}

// Case controllers are assigned per case (four per circuit) and drives per suction group (three
// per group): the count actions release and allocate one point per case.
TEST_F(DictRows, CaseControllerCountsAddressTheCases) {
    for (int pnum : {rf16_addr, rftq_addr, rfdc_addr, rfgn_addr}) {
        const Parm_def& d = Parm_defs[Db_pidx(pnum)];
        ASSERT_EQ(3, d.ndims) << pnum;
        EXPECT_EQ(DK_CA, d.dim_kind[2]) << pnum;
        EXPECT_EQ(12 * 99 * 4, Db_elem_count(d)) << pnum;
    }
    const Parm_def& drive = Parm_defs[Db_pidx(rfgn_drive)];
    EXPECT_EQ(12 * 3, Db_elem_count(drive));
    EXPECT_EQ(AOK, Db_putval(17, rfgn_drive, 12, 3));
    EXPECT_EQ(DIM, Db_putval(17, rfgn_drive, 12, 4));

    const int nt = Db_pidx(dbsy_nclass_ntype);
    const int row = Db_dim_size(Parm_defs[nt], 1);
    std::memset(Db_storage(nt) + row * BPC_OCTL, 255, row);
    for (int n = 1; n <= 162; n++) {
        Db_putval(BP_NOT_ALLOCATED, dbsy_octl_dc_bdpt_num, BPINDEX, n);
        Db_putval(BP_NOT_ALLOCATED, dbsy_octl_gn_bdpt_num, BPINDEX, n);
    }
    struct Row { int count; int addr; } rows[] = {{rfdc_num_of_dc_in_circ, rfdc_addr}, {rfgn_num_of_gn_in_circ, rfgn_addr}};
    for (const Row& r : rows) {
        EXPECT_EQ(AOK, Db_putval(2, r.count, 3, 4)) << r.count;
        EXPECT_NE(0, Db_getval(r.addr, 3, 4, 1)) << r.addr;
        EXPECT_NE(0, Db_getval(r.addr, 3, 4, 2)) << r.addr;
        EXPECT_EQ(0, Db_getval(r.addr, 3, 4, 3)) << r.addr;
        const int32_t p = Db_getval(r.addr, 3, 4, 2);
        EXPECT_EQ(r.addr, Db_getval(boot_octl_pnum, BPINDEX, p));
        EXPECT_EQ(3, Db_getval(boot_octl_dim1, BPINDEX, p));
        EXPECT_EQ(4, Db_getval(boot_octl_dim2, BPINDEX, p));
        EXPECT_EQ(AOK, Db_putval(4, r.count, 3, 4)) << r.count;
        for (int cs = 1; cs <= 4; cs++) EXPECT_NE(0, Db_getval(r.addr, 3, 4, cs)) << r.addr << " case " << cs;
        EXPECT_EQ(AOK, Db_putval(1, r.count, 3, 4)) << r.count;
        EXPECT_NE(0, Db_getval(r.addr, 3, 4, 1)) << r.addr;
        for (int cs = 2; cs <= 4; cs++) EXPECT_EQ(0, Db_getval(r.addr, 3, 4, cs)) << r.addr << " case " << cs;
        EXPECT_EQ(0, Db_getval(r.addr, 3, 5, 1)) << r.addr;   // the next circuit is untouched
        EXPECT_EQ(VAL, Db_putval(5, r.count, 3, 4)) << r.count;   // a circuit has four cases
    }
}

// Each of the 96 calculated points keeps the kind it presents as; 255 (none) when cleared.
TEST_F(DictRows, CalculatedPointsKeepTheirKind) {
    const Parm_def& d = Parm_defs[Db_pidx(dbsy_cal_node_type)];
    EXPECT_EQ(96, Db_elem_count(d));
    EXPECT_EQ(255, d.dflt);
    EXPECT_EQ(AOK, Db_putval(2, dbsy_cal_node_type, 96));
    EXPECT_EQ(AOK, Db_putval(0, dbsy_cal_node_type, 1));
    EXPECT_EQ(2, Db_getval(dbsy_cal_node_type, 96));
    EXPECT_EQ(0, Db_getval(dbsy_cal_node_type, 1));
    EXPECT_EQ(DIM, Db_putval(2, dbsy_cal_node_type, 97));
    EXPECT_EQ(AOK, Db_setdefault(dbsy_cal_node_type, 96));
    EXPECT_EQ(255, Db_getval(dbsy_cal_node_type, 96));
}

// The alarm log is a ring of 250 entries: per-entry fields, per-entry-and-channel send states,
// the logger's network records and the relay demand of each unit.
TEST_F(DictRows, AlarmLogFieldsHaveTheirEntries) {
    struct Row { int pnum; int32_t elems; } rows[] = {
        {alog_config_index, 250}, {alog_class, 250}, {alog_lookup, 250}, {alog_arg1, 250},
        {alog_arg2, 250}, {alog_arg3, 250}, {alog_status, 250}, {alog_acknowledge, 250},
        {alog_trip_value, 250}, {alog_secs_tripped, 250}, {alog_secs_cleared, 250},
        {alog_secs_acked, 250}, {alog_secs_man_cleared, 250}, {alog_cleared_by, 250},
        {alog_action, 250}, {web_alog_ref_num, 250},
        {alog_secs_dialed, 2000}, {alog_secs_dialed_c, 2000}, {alog_dial_flags, 2000},
        {alog_dial_status, 2000}, {alog_dial_status_c, 2000}, {alog_off_sent, 2000},
        {alog_acked_sent, 2000}, {alog_cleared_sent, 2000},
        {alog_network_data, 250 * 125}, {alog_unit_has_alarm, 100}, {alog_info, 100},
        {web_viz_file_enable, 5}, {web_viz_file_desc, 5},
    };
    for (const Row& r : rows) EXPECT_EQ(r.elems, Db_elem_count(Parm_defs[Db_pidx(r.pnum)])) << r.pnum;

    // Entries are independent: clearing entry 7 locally stamps only entry 7.
    for (int e : {6, 7, 8}) Db_putval(1, alog_status, e);
    Alarm_local_clear(6);   // log index 6 is element 7
    EXPECT_EQ(0, Db_getval(alog_status, 7));
    EXPECT_EQ(1, Db_getval(alog_status, 6));
    EXPECT_EQ(1, Db_getval(alog_status, 8));
    EXPECT_EQ(DIM, Db_putval(1, alog_status, 251));

    // Actions 0..16 are stored as raised; a dial channel is the second index.
    EXPECT_EQ(AOK, Db_putval(0, alog_action, 1));
    EXPECT_EQ(AOK, Db_putval(16, alog_action, 250));
    EXPECT_EQ(AOK, Db_putval(2, alog_dial_flags, 250, 8));
    EXPECT_EQ(0, Db_getval(alog_dial_flags, 250, 7));
    EXPECT_EQ(2, Db_getval(alog_dial_flags, 250, 8));
    EXPECT_EQ(AOK, Db_putval(1, alog_unit_has_alarm, 10, 10));

    // The information log: 100 texts of 50 characters, the cursor runs 1..100.
    const char* fifty = "12345678901234567890123456789012345678901234567890";
    EXPECT_EQ(AOK, Db_puts(fifty, alog_info, 100));
    char back[64];
    Db_gets(back, alog_info, 100);
    EXPECT_STREQ(fifty, back);
    EXPECT_EQ(1, Parm_defs[Db_pidx(alog_info_cursor)].dflt);
    EXPECT_EQ(VAL, Db_putval(101, alog_info_cursor));
}

// Signed 32-bit values of each user connection (1..4): [1] the text-update file's id (negative
// while the factory application runs), [2] the screen shown, [3] the file's time, [4] its size.
TEST_F(DictRows, ConnectionValuesAreSigned32BitRows) {
    const Parm_def& d = Parm_defs[Db_pidx(syst_uconn_vals)];
    EXPECT_EQ(BK_INT, d.base_kind);
    EXPECT_EQ(4, d.elem_size);
    EXPECT_EQ(16, Db_elem_count(d));
    EXPECT_EQ(AOK, Db_putval(-2244, syst_uconn_vals, 1, 1));
    EXPECT_EQ(AOK, Db_putval(2000000000, syst_uconn_vals, 4, 3));
    EXPECT_EQ(AOK, Db_putval(-1, syst_uconn_vals, 4, 4));
    EXPECT_EQ(-2244, Db_getval(syst_uconn_vals, 1, 1));
    EXPECT_EQ(2000000000, Db_getval(syst_uconn_vals, 4, 3));
    EXPECT_EQ(-1, Db_getval(syst_uconn_vals, 4, 4));
    EXPECT_EQ(0, Db_getval(syst_uconn_vals, 1, 4));
}

// The largest XML reply length is a 32-bit number.
TEST_F(DictRows, LargestXmlReplyIsA32BitNumber) {
    const Parm_def& d = Parm_defs[Db_pidx(web_max_xml_size)];
    EXPECT_EQ(BK_INT, d.base_kind);
    EXPECT_EQ(4, d.elem_size);
    EXPECT_EQ(0, d.ndims);
    EXPECT_EQ(AOK, Db_putval(5000000, web_max_xml_size));
    EXPECT_EQ(5000000, Db_getval(web_max_xml_size));
}

// Energy meters: 60 samples per meter, cleared together when the meter's input changes; the day
// log is one ring of 128 records of 11 words shared by all meters.
TEST_F(DictRows, EnergyMeterTables) {
    EXPECT_EQ(80 * 60, Db_elem_count(Parm_defs[Db_pidx(emon_samples)]));
    EXPECT_EQ(128 * 11, Db_elem_count(Parm_defs[Db_pidx(emon_hist)]));
    EXPECT_EQ(65535, Parm_defs[Db_pidx(emon_hist)].dflt);
    EXPECT_EQ(1, Db_elem_count(Parm_defs[Db_pidx(emon_hist_index)]));
    EXPECT_EQ(AOK, Db_setdefault(emon_watt_hours_per_pulse, 5));
    EXPECT_EQ(1000, Db_getval(emon_watt_hours_per_pulse, 5));
    EXPECT_EQ(AOK, Db_putval(99999999, emon_watt_hours_per_pulse, 5));
    for (int m : {3, 4})
        for (int s = 1; s <= 60; s++) ASSERT_EQ(AOK, Db_putval(100000 + s, emon_samples, m, s));
    EXPECT_EQ(AOK, Db_putval(9, emon_pulse_input, 3));
    EXPECT_EQ(65537, Db_getval(emon_last_sample, 3));
    for (int s = 1; s <= 60; s++) {
        EXPECT_EQ(0, Db_getval(emon_samples, 3, s)) << s;
        EXPECT_EQ(100000 + s, Db_getval(emon_samples, 4, s)) << s;
    }
    EXPECT_EQ(AOK, Db_putval(123456, emon_total_consumption, 80, 2));
    EXPECT_EQ(123456, Db_getval(emon_total_consumption, 80, 2));
}

// Liveness and board-point tables: statuses per node type and address, per RCO node and module,
// per class and received point, per calculated point; the rebuilt lists with their records.
TEST_F(DictRows, LivenessAndBoardPointTables) {
    struct Row { int pnum; int32_t elems; int elem_size; } rows[] = {
        {dbsy_node_status, 17 * 199, 1}, {dbsy_last_msg_time, 17 * 199, 4},
        {dbsy_node_status_rco, 99 * 9, 1}, {dbsy_last_msg_time_rco, 99 * 9, 4},
        {dbsy_node_status_rco_count, 99 * 9, 2}, {dbsy_point_status_rcv, 2 * 255, 1},
        {dbsy_last_msg_time_rcv, 2 * 255, 4}, {dbsy_point_status_cal, 96, 1},
        {dbsy_last_msg_time_cal, 96, 4}, {dbsy_module_list, 268 * 3, 1},
        {dbsy_nclass_iotyp, 3 * 255, 1}, {dbsy_point_info, 3 * 255, 8}, {dbsy_point_list, 768, 8},
        {dbsy_point_count, 2 * 23 * 199, 2}, {dbsy_point_count_mod, 2 * 11 * 199, 2},
        {dbsy_board_count, 23, 2}, {dbsy_bpconfig_on_sec, 1, 4}, {dbsy_calc_pt_pending, 7, 4},
    };
    for (const Row& r : rows) {
        const Parm_def& d = Parm_defs[Db_pidx(r.pnum)];
        EXPECT_EQ(r.elems, Db_elem_count(d)) << r.pnum;
        EXPECT_EQ(r.elem_size, d.elem_size) << r.pnum;
    }
    EXPECT_EQ(AOK, Db_putval(1, dbsy_node_status, 17, 199));
    EXPECT_EQ(0, Db_getval(dbsy_node_status, 17, 198));
    EXPECT_EQ(AOK, Db_putval(2000000000, dbsy_last_msg_time, 17, 199));
    EXPECT_EQ(2000000000, Db_getval(dbsy_last_msg_time, 17, 199));
    EXPECT_EQ(AOK, Db_putval(3, dbsy_point_status_cal, 96));
    EXPECT_EQ(VAL, Db_putval(4, dbsy_point_status_cal, 96));
    EXPECT_EQ(1, Parm_defs[Db_pidx(dbsy_node_status_rco_alm_trig)].dflt);
    const uint8_t info[8] = {2, 20, 17, 0, 5, 3, 12, 0};
    uint8_t back[8] = {};
    EXPECT_EQ(AOK, Db_puta(info, dbsy_point_info, 1, 17));
    EXPECT_EQ(AOK, Db_geta(back, dbsy_point_info, 1, 17));
    EXPECT_EQ(0, std::memcmp(info, back, 8));
}

// Settings of each user connection 1..4, and the controller's hardware words.
TEST_F(DictRows, PerConnectionSettings) {
    for (int pnum : {syst_auth_level, syst_auth_acct_level, syst_software_time, syst_uconn_info}) {
        const Parm_def& d = Parm_defs[Db_pidx(pnum)];
        ASSERT_EQ(1, d.ndims) << pnum;
        EXPECT_EQ(DK_UCONN, d.dim_kind[0]) << pnum;
    }
    Db_putval(7, syst_auth_level, ALL);    // nobody logged in
    Db_putval(2, syst_auth_cs_level, 1);   // the level a password check granted to user 1
    EXPECT_EQ(AOK, Db_putval(0x0305, syst_auth_acct_level, 3));
    EXPECT_EQ(0, Db_getval(syst_auth_acct_level, 1));
    EXPECT_EQ(0x0305, Db_getval(syst_auth_acct_level, 3));
    EXPECT_EQ(15, Db_elem_count(Parm_defs[Db_pidx(syst_740_hardware_info)]));
    EXPECT_EQ(AOK, Db_putval(2, syst_740_hardware_info, 11));
    EXPECT_EQ(2, Db_getval(syst_740_hardware_info, 11));
}

// The clock values: a full year, the second of the day, and the seven 32-bit I/O countdowns.
TEST_F(DictRows, ClockValuesHoldTheirRange) {
    EXPECT_EQ(AOK, Db_putval(2026, syst_current_year));
    EXPECT_EQ(2026, Db_getval(syst_current_year));
    EXPECT_EQ(AOK, Db_putval(86399, syst_current_day_sec));
    EXPECT_EQ(86399, Db_getval(syst_current_day_sec));
    EXPECT_EQ(7, Db_elem_count(Parm_defs[Db_pidx(syst_io_countdown)]));
    EXPECT_EQ(AOK, Db_putval(100000, syst_io_countdown, 7));
    EXPECT_EQ(100000, Db_getval(syst_io_countdown, 7));
}

// Live values of generic nodes: 300 signed 32-bit values per node slot with their receive, send
// and request times (kept in RAM); the two refresh requests are one node and one time each.
TEST_F(DictRows, GenericNodeValuesAndTimes) {
    for (int pnum : {octl_generic_value, octl_generic_timestamp, octl_generic_tx_timestamp, octl_generic_refresh_reqtime}) {
        const Parm_def& d = Parm_defs[Db_pidx(pnum)];
        EXPECT_EQ(162 * 300, Db_elem_count(d)) << pnum;
        EXPECT_EQ(4, d.elem_size) << pnum;
    }
    EXPECT_EQ(AOK, Db_putval(-123456, octl_generic_value, BPINDEX, 162, 1));
    EXPECT_EQ(-123456, Db_getval(octl_generic_value, BPINDEX, 162, 1));
    for (int pnum : {octl_generic_refresh_time1, octl_generic_refresh_time2, octl_generic_refresh_bpidx1, octl_generic_refresh_bpidx2})
        EXPECT_EQ(1, Db_elem_count(Parm_defs[Db_pidx(pnum)])) << pnum;
    EXPECT_EQ(AOK, Db_putval(1700000000, octl_generic_refresh_time2));
    EXPECT_EQ(1700000000, Db_getval(octl_generic_refresh_time2));
}

// Change times are 32-bit seconds: per digital point, per calculated point, per misc relay.
TEST_F(DictRows, ChangeTimesAre32Bit) {
    EXPECT_EQ(AOK, Db_putval(1700000000, digi_last_change, BPINDEX, 255));
    EXPECT_EQ(1700000000, Db_getval(digi_last_change, BPINDEX, 255));
    EXPECT_EQ(AOK, Db_putval(1700000001, cal_last_change, 96));
    EXPECT_EQ(1700000001, Db_getval(cal_last_change, 96));
    EXPECT_EQ(64, Db_elem_count(Parm_defs[Db_pidx(mis_ro_end_of_delay)]));
    EXPECT_EQ(AOK, Db_putval(1700000002, mis_ro_next_end_of_delay));
    EXPECT_EQ(1700000002, Db_getval(mis_ro_next_end_of_delay));
    EXPECT_EQ(AOK, Db_putfval(-12.5f, anlg_stat_avg_today, BPINDEX, 3));
    EXPECT_FLOAT_EQ(-12.5f, Db_getfval(anlg_stat_avg_today, BPINDEX, 3));
}

// The kernel's message statistics and settings: pool records of eight 32-bit counters, per task
// slot the task-message (5), timer (3) and entry (2) records and the no-receiver value, a 32-bit
// count of thrown-away messages, the four failure thresholds (default 5000) and the node version
// table of the host network (10 nodes x 3 values).
TEST_F(DictRows, KernelStatisticsAndSettings) {
    struct Row { int pnum; int32_t elems; int elem_size; int32_t dflt; } rows[] = {
        {info_pool_buffers, 5 * 8, 4, 0},       {info_task_task_buffers, 103 * 5, 4, 0},
        {info_task_timer_buffers, 103 * 3, 4, 0}, {info_task_execute_time, 103 * 2, 4, 0},
        {info_msg_trashed_by_router, 1, 4, 0},  {erro_no_receiver, 103, 4, 0},
        {syst_bufstats_enable_pc, 1, 1, 0},     {syst_max_buff_fail_task, 1, 2, 5000},
        {syst_max_buff_fail_timer, 1, 2, 5000}, {syst_max_buff_fail_lon, 1, 2, 5000},
        {syst_max_buff_fail_alarm, 1, 2, 5000}, {syst_74_version_info, 10 * 3, 4, 0},
    };
    for (const Row& r : rows) {
        const Parm_def& d = Parm_defs[Db_pidx(r.pnum)];
        EXPECT_EQ(r.elems, Db_elem_count(d)) << r.pnum;
        EXPECT_EQ(r.elem_size, d.elem_size) << r.pnum;
        EXPECT_EQ(r.dflt, d.dflt) << r.pnum;
    }
    // A task's last entry stamp (day x 1000000 + hhmmss) and a no-receiver value need 32 bits.
    EXPECT_EQ(AOK, Db_putval(31235959, info_task_execute_time, 103, 2));
    EXPECT_EQ(31235959, Db_getval(info_task_execute_time, 103, 2));
    EXPECT_EQ(AOK, Db_putval(65535 * 1000 + 999, erro_no_receiver, 1));
    EXPECT_EQ(65535 * 1000 + 999, Db_getval(erro_no_receiver, 1));
    EXPECT_EQ(AOK, Db_putval(5000, syst_max_buff_fail_alarm));
    EXPECT_EQ(AOK, Db_putval(2244, syst_74_version_info, 10, 1));
    EXPECT_EQ(2244, Db_getval(syst_74_version_info, 10, 1));
}

// Settings of the control steps start at the values the control behaviour is described with, in
// the units an operator reads (a float class stores tenths, so a value ten times too big or a 0
// would switch the function off or make it act at once).
TEST_F(DictRows, ControlSettingsDefaultToTheirDescribedValues) {
    struct Row { int pnum; double value; } rows[] = {
        {rail_dew_spoint, 0.0},   // set by the relay count (45.0 for the first relay)
        {hvcl_amb_lockout_sp, 40.0},         {rfsc_cutin_sp, 50.0},
        {rfsc_cutout_sp, 45.0},              {refr_rack_alarm_duration, 60},
        {rfct_min_defr_time, 30},            {rfct_defr_fan_stop_temp_sp, 50.0},
        {rfcd_target_mode, 3},               {rfcd_bypass_cutout_sp, 275.0},
        {rfcd_bypass_cutin_sp, 250.0},       {rfcd_evap_frzprot_ci_sp, 32.0},
        {rfcd_spr_deadband, 0.1},            {hvac_cool_cntl_method, 3},
        {hvdm_temp_cntl_method, 3},          {hvfn_lockout_delay, 5},
        {hvfn_inv_max_resets, 3},            {hvfn_cool_rampup_trgt_lat, 54.5},
        {hvfn_dhum_rampup_trgt_lat, 44.5},   {hvdm_econ_mix_or_sup_target, 54.5},
        {hvdm_amb_lockout_sp, 35.0},         {hvdm_min_pos_b_ppm, 800.0},
        {hvcd_stage_deadband, 1.0},          {syst_chk_offline_interval, 1799},
    };
    for (const Row& r : rows) {
        const Parm_def* d = Db_parm_def(r.pnum);
        ASSERT_NE(nullptr, d) << r.pnum;
        const int32_t i = 1;
        switch (d->ndims) {
        case 0: Db_setdefault(r.pnum); break;
        case 1: Db_setdefault(r.pnum, i); break;
        case 2: Db_setdefault(r.pnum, i, i); break;
        default: Db_setdefault(r.pnum, i, i, i); break;
        }
        const float v = d->ndims == 0 ? Db_getfval(r.pnum) : d->ndims == 1 ? Db_getfval(r.pnum, i)
                        : d->ndims == 2 ? Db_getfval(r.pnum, i, i) : Db_getfval(r.pnum, i, i, i);
        EXPECT_NEAR(r.value, v, 0.001) << r.pnum;
    }
}

// Settings whose screens, peers and control read them in a narrower range or as another kind:
// the lowest and highest values are taken, the values just outside refused, and a cleared
// setting holds its default (the defrosts a day of an evaporator controller 0..24, the dew point
// above which defrosts are not skipped 1.0..100.0, the alternate defrost time 1..180 minutes, the
// inverter's PI reaction time 1..20 s and its PI switch, the damper's four lockout bits).
TEST_F(DictRows, SettingsHoldTheRangeTheirUsersRead) {
    struct Row { int pnum; int32_t i1, i2; bool real; double lo, hi, dflt; } rows[] = {
        {rfdm_num_of_defr, 2, 3, false, 0, 24, 0},
        {rfct_defr_skip_override_sp, 2, 3, true, 1.0, 100.0, 50.0},
        {rfct_alt_defr_interval, 2, 3, false, 1, 180, 30},
        {hvfn_inv_react_time, 4, 0, false, 1, 20, 5},
        {hvfn_inv_use_pid, 4, 0, false, 0, 1, 1},
        {hvdm_amb_lockout_enable, 4, 0, false, 0, 15, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pnum);
        const double step = r.real ? 0.1 : 1;
        // The indexes the row takes (an HVAC unit's rows have one).
        auto at = [&](auto call) { return Db_call_at(r.pnum, r.i1, r.i2, 1, call); };
        auto put = [&](double v) {
            return r.real ? at([&](auto... w) { return Db_putfval(v, r.pnum, w...); })
                          : at([&](auto... w) { return Db_putval(int32_t(v), r.pnum, w...); });
        };
        auto get = [&] {
            return r.real ? double(at([&](auto... w) { return Db_getfval(r.pnum, w...); }))
                          : double(at([&](auto... w) { return Db_getval(r.pnum, w...); }));
        };
        EXPECT_EQ(AOK, at([&](auto... w) { return Db_setdefault(r.pnum, w...); }));
        EXPECT_NEAR(r.dflt, get(), 0.01);
        for (double v : {r.lo, r.hi}) {
            EXPECT_EQ(AOK, put(v)) << v;
            EXPECT_NEAR(v, get(), 0.01);
        }
        EXPECT_EQ(VAL, put(r.hi + step));
        if (r.lo > 0) {
            EXPECT_EQ(VAL, put(r.lo - step));
        }
        EXPECT_NEAR(r.hi, get(), 0.01);
    }
}
