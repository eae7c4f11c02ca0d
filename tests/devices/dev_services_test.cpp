// Node services of the screens (status read, quick-setup confirmation, identify, service and
// Carrier requests) and the generic-device services (communication state, evaporator counts,
// device assignment, the duplicate-node line).
#include "dev_fixture.h"

#include <vector>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

namespace {
std::vector<uint8_t> Data(const Node_msg_out& m) { return std::vector<uint8_t>(m.data, m.data + m.length); }
}  // namespace

class DevServices : public DevTest {
 protected:
  void SetUp() override {
    DevTest::SetUp();
    Node_setup();
    gn_quick_setup = {};
    // Generic position 4 (list index 5) is node 21, described by slot 1, online.
    Generic(5, 21, rfgn_addr, 2, 3, 1);
    Device_slot& s = dev_slots[0];
    s.num_parm = 10;
    s.installed = 1;
    std::strcpy(s.device_id, "CASE_010x");
    for (int p = 0; p < 10; ++p) s.rws[p] = 'W';
    // The description is in place before the slot is chosen (choosing it loads the slot).
    Db_putval(1, octl_generic_file_idx, BPINDEX, 5);
  }
  void Generic(int li, int node, int pnum, int i1, int i2 = 1, int i3 = 1) { Point(16, li, node, pnum, i1, i2, i3); }
};

// The status parameter comes from the quick-setup roles, or by model; other models send nothing.
TEST_F(DevServices, StatusReadByModel) {
  struct Case {
    const char* model;
    uint16_t quick, lock;
    int cid86_at;  // parameter (1-based) with address 86/11, 0 none
    int expected;
  };
  const Case cases[] = {
      {"ANY", 5, 7, 0, 7},
      {"XVQ2CC-303USX", 0, 0, 0, 22},
      {"VQ-CC750", 0, 0, 4, 4},
      {"VQ-CC750", 0, 0, 0, 0},
      {"OTHER", 0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    Device_slot& s = dev_slots[0];
    std::strcpy(s.model_name, c.model);
    Sp_quick_setups(s) = c.quick;
    Sp_config_lock(s) = c.lock;
    std::memset(s.cid, 0, sizeof s.cid);
    std::memset(s.vid, 0, sizeof s.vid);
    if (c.cid86_at) s.cid[c.cid86_at - 1] = 86, s.vid[c.cid86_at - 1] = 11;
    Sent().clear();
    int sent = Gn_request_status_read(5);
    if (c.expected == 0) {
      EXPECT_EQ(0, sent) << c.model;
      EXPECT_TRUE(Sent().empty()) << c.model;
      continue;
    }
    ASSERT_EQ(1u, Sent().size()) << c.model;
    EXPECT_EQ((std::vector<uint8_t>{2, 2, 0, 1, 0, uint8_t(c.expected)}), Data(Sent()[0])) << c.model;
    EXPECT_EQ(3, Sent()[0].priority);
    EXPECT_EQ(1, Node_request.mode);
    EXPECT_EQ(0, Node_request.busy);
  }
  EXPECT_EQ(0, Gn_request_status_read(9));  // no node there
}

// A quick setup is confirmed by writing the lock parameter, reading it back until it reads 1, then
// asking whether to download; a check that runs out restores the kept value and reports failure.
TEST_F(DevServices, QuickSetupConfirmationCycle) {
  Device_slot& s = dev_slots[0];
  std::strcpy(s.model_name, "CASE");
  Sp_quick_setups(s) = 5;
  Sp_config_lock(s) = 7;
  Sp_no_of_evaps(s) = 8;
  gn_quick_setup = {1, 42, 0, 0};
  Gn_quick_setup_check(0);
  ASSERT_EQ(2u, Sent().size());
  EXPECT_EQ(6, Sent()[0].data[0]);
  EXPECT_EQ(1, Sent()[0].data[12]);
  EXPECT_EQ((std::vector<uint8_t>{2, 1, 0, 7}), Data(Sent()[1]));
  Gn_quick_setup_check(1);  // not yet locked: read count and lock, awaiting the answer
  ASSERT_EQ(3u, Sent().size());
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 0, 8, 0, 7}), Data(Sent()[2]));
  EXPECT_EQ(1, Node_request.busy);
  Gn_set_value(4, 6, 1);  // the answer shows the lock set
  Node_request_answer(1);
  EXPECT_EQ(4139u, node_box_phrase);
  EXPECT_EQ(0, gn_quick_setup.active);
  EXPECT_EQ(3u, Sent().size());

  gn_quick_setup = {1, 42, 0, 0};
  Gn_quick_setup_check(180);
  EXPECT_EQ(4038u, node_box_phrase);
  EXPECT_EQ(42, Db_getval(rfct_quick_setup_value, 2, 3));
  EXPECT_EQ(42, Gn_value(4, 4));
  EXPECT_EQ(3u, Sent().size());
}

// Key '1' of the download question starts the node's download; other keys do nothing.
TEST_F(DevServices, InitSelectedKey) {
  Gn_init_selected('3');
  EXPECT_TRUE(Sent().empty());
  Gn_init_selected('2');
  EXPECT_TRUE(Sent().empty());
  Gn_init_selected('1');
  ASSERT_EQ(1u, Sent().size());
  EXPECT_EQ(3, Sent()[0].data[0]);
  EXPECT_EQ(2, Node_request.mode);
}

// Identify, service and Carrier requests carry their function codes and header bytes.
TEST_F(DevServices, IdentifyServiceAndCarrierRequests) {
  Send_wink_case();  // no TQC on the screen's case: nothing
  EXPECT_TRUE(Sent().empty());
  Point(10, 6, 30, rftq_addr, 2, 3, 1);
  Send_wink_case();
  ASSERT_EQ(1u, Sent().size());
  EXPECT_EQ(848, Sent()[0].fc);
  EXPECT_EQ(3, Sent()[0].answer);
  EXPECT_EQ(0, Sent()[0].length);
  EXPECT_EQ(1, Node_request.busy);
  EXPECT_EQ(10, Node_request.kind);

  Node_request = {};
  Send_wink_other_case();
  ASSERT_EQ(2u, Sent().size());
  EXPECT_EQ(847, Sent()[1].fc);
  EXPECT_EQ(0xFF, Sent()[1].sub);
  EXPECT_EQ(1, Sent()[1].dest & 0xFF);
  EXPECT_EQ(0, Node_request.fc);  // the pending request is not touched

  Send_vq2_service_msg(0, 21);
  Send_vq2_service_msg(4, 21);
  ASSERT_EQ(2u, Sent().size());
  Send_vq2_service_msg(2, 21);
  ASSERT_EQ(3u, Sent().size());
  EXPECT_EQ(876, Sent()[2].fc);
  EXPECT_EQ((std::vector<uint8_t>{2}), Data(Sent()[2]));

  EXPECT_EQ(0, Send_carrier_msg_to_node(7, 1));
  Point(15, 8, 44, hvcr_addr, 4);
  EXPECT_EQ(1, Send_carrier_msg_to_node(7, 1));
  EXPECT_EQ(879, Sent().back().fc);
  EXPECT_EQ((std::vector<uint8_t>{7}), Data(Sent().back()));
  EXPECT_EQ(0, Node_request.busy);
  EXPECT_EQ(10, Node_request.refresh_ticks);
  EXPECT_EQ(15, Node_request.kind);
}

// An offline node is stamped failed for the transfer asked; an online one is left as it was.
TEST_F(DevServices, MarkOfflineStamps) {
  Db_putval(1, octl_upload_status, BPINDEX, 5);
  EXPECT_EQ(1, Gn_mark_offline_status(5, 0));
  EXPECT_EQ(1, Db_getval(octl_upload_status, BPINDEX, 5));
  Db_putval(0, dbsy_node_status, 17, 21);
  EXPECT_EQ(0, Gn_mark_offline_status(5, 0));
  EXPECT_EQ(0, Db_getval(octl_upload_status, BPINDEX, 5));
}

// ---- Generic-device services ----------------------------------------------------------------------
TEST_F(DevServices, CommunicationLostFollowsTheNodeStatus) {
  Generic(7, 22, rfgn_pack, 3);
  EXPECT_EQ(0, Is_device_comm_lost(rfgn_pack, 3, 1, 1, 0));
  EXPECT_EQ(0, Is_device_comm_lost(rfgn_pack, 0, 0, 0, 22));  // found by its node
  Db_putval(0, dbsy_node_status, 17, 22);
  EXPECT_EQ(1, Is_device_comm_lost(rfgn_pack, 3, 1, 1, 0));
  EXPECT_EQ(1, Is_device_comm_lost(rfgn_pack, 0, 0, 0, 22));
  EXPECT_EQ(1, Is_device_comm_lost(rfgn_pack, 4, 1, 1, 0));  // no point
}

// A multi-section controller reports its sections (0 counts 1); another controller counts the
// circuit's configured generic nodes; a pack device counts none.
TEST_F(DevServices, EvaporatorSections) {
  Db_putval(1, octl_generic_category, 1, 1);
  Db_putval(1, octl_generic_category, 1, 2);  // several sections
  Sp_num_of_cases_idx(dev_slots[0]) = 3;
  int from = -1;
  EXPECT_EQ(1, Get_num_evap_sections(1, 2, &from));
  EXPECT_EQ(1, from);
  Gn_set_value(4, 2, 3);
  EXPECT_EQ(3, Get_num_evap_sections(1, 2, &from));
  Db_putval(6, rfct_type, 2, 3);
  EXPECT_EQ(3, Get_circuit_num_cases(1, 2));
  Db_putval(0, octl_generic_category, 1, 2);
  Db_putval(2, rfgn_num_of_gn_in_circ, 2, 3);
  EXPECT_EQ(2, Get_num_evap_sections(1, 2, &from));
  EXPECT_EQ(0, from);
  Db_putval(2, octl_generic_category, 1, 1);
  EXPECT_EQ(0, Get_num_evap_sections(1, 2, &from));
  EXPECT_EQ(0, Get_num_evap_sections(0, 0, &from));  // no generic point
}

// The evaporator list counts every existing rack's circuits by type.
TEST_F(DevServices, EvaporatorListRows) {
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 2);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 2);
  Db_putval(4, refr_sctn_grp_index, 2, 1);
  Db_putval(4, rfct_num_of_circuits, 4);
  Db_putval(0, rfct_type, 4, 1);
  Db_putval(3, rfct_num_of_sensors_per_circ, 4, 1);
  Db_putval(1, rfct_type, 4, 2);  // one row
  Db_putval(3, rfct_type, 4, 3);  // none
  Db_putval(5, rfct_type, 4, 4);
  Db_putval(2, rfdc_num_of_dc_in_circ, 4, 4);
  EXPECT_EQ(6, Count_evap_list_rows());
}

// A device already in a slot with the same file is reused; with every slot installed and referred
// to, the assignment answers 3.
TEST_F(DevServices, AssignGenericDevice) {
  Db_puts("METER_010x", octl_generic_devlist_id, 1);
  Db_puts("Meter", octl_generic_devlist_name, 1);
  Db_puts("meter.edf", octl_generic_devlist_filename, 1);
  Db_puts("METER_010x", octl_generic_device_id, 2);
  Db_puts("meter.edf", octl_generic_filename, 2);
  Generic(9, 25, emgn_addr, 3);
  dev_slots[1].installed = 1;   // the meter's description is in slot 2
  Gn_assign_selection sel{1, 1, 3, 2, 3, 0};
  EXPECT_EQ(0, Assign_generic_device(4, 0, 1, &sel, 0, 0, 0));
  EXPECT_EQ(2, sel.slot);
  EXPECT_EQ(2, Db_getval(octl_generic_file_idx, BPINDEX, 9));

  Db_puts("OTHER_010x", octl_generic_device_id, 2);
  for (int j = 1; j <= DEV_SLOTS; ++j) {
    dev_slots[j - 1].installed = 1;
    Db_putval(j, octl_generic_file_idx, BPINDEX, 20 + j);
  }
  Db_putval(0, octl_generic_file_idx, BPINDEX, 9);
  Db_putval(0, octl_generic_file_idx, BPINDEX, 5);
  Db_putval(1, octl_generic_file_idx, BPINDEX, 21);
  EXPECT_EQ(3, Assign_generic_device(4, 0, 1, &sel, 0, 0, 0));
}

int Act_octl_generic_file_idx(Db_store_req* r);

// Binding a store object to a device choice, in order on one database: fixed choices set the rack
// type, control method or meter kind and bind nothing; a device choice installs the candidate's
// description into a free slot (loaded at once) or reuses the slot that holds it; the circuit's
// "none" rows clear or set its type; a description that does not load answers 2, a full library 3.
TEST_F(DevServices, ConfigRooftopMakeBindsEachKind) {
  Db_set_write_action(Db_pidx(octl_generic_file_idx), Act_octl_generic_file_idx);
  Generic(6, 22, hvgn_addr, 4);
  Generic(7, 23, rfgn_pack, 2);
  Generic(8, 24, emgn_addr, 1);
  Generic(9, 25, rfgn_drive, 2, 1);
  // Device list: entry 0 a description of the embedded library, entry 1 one that is nowhere.
  Db_putval(2, octl_generic_devlist_num);
  Db_puts("LENNOX_010x", octl_generic_devlist_id, 1);
  Db_puts("Lennox-RTU-010x", octl_generic_devlist_name, 1);
  Db_puts("LENNOX.edf", octl_generic_devlist_filename, 1);
  Db_putval(8, octl_generic_devlist_category, 1, 1);
  Db_puts("GONE_010x", octl_generic_devlist_id, 2);
  Db_puts("Gone", octl_generic_devlist_name, 2);
  Db_puts("GONE.edf", octl_generic_devlist_filename, 2);
  Db_putval(16, octl_generic_devlist_category, 2, 1);
  // Candidates 1 and 2 are device-list entries 1 and 0: the candidate order rules.
  Db_putval(1, octl_generic_list_idx, BPINDEX, 1);
  Db_putval(0, octl_generic_list_idx, BPINDEX, 2);
  Db_putval(1, rfct_type, 2, 1);
  Db_putval(2, rfct_type, 2, 3);
  struct Case {
    const char* what;
    int kind, index, choice, list_type, rack, hvac, meter;
    int result, pos, slot_of_pos, dfile;
  };
  const Case cases[] = {
      {"HVAC control method", 1, 4, 3, 0, 0, 1, 0, 0, 6, 0, 0},
      {"HVAC device: candidate 2 into the first free slot", 1, 4, 8, 0, 0, 1, 0, 0, 6, 2, 2},
      {"meter kind", 4, 1, 1, 1, 0, 0, 1, 0, 8, 0, 0},
      {"meter device: same description reuses slot 2", 4, 1, 3, 1, 0, 0, 1, 0, 8, 2, 2},
      {"rack type", 2, 2, 1, 1, 1, 0, 0, 0, 7, 0, 0},
      {"pack device that does not load", 2, 2, 2, 1, 1, 0, 0, 2, 7, 0, 3},
      {"drive device by list position", 5, 1, 2, 0, 0, 0, 0, 0, 9, 2, 2},
      {"circuit: monitoring row unbinds", 3, 3, 1, 1, 0, 0, 0, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Db_putval(c.list_type, octl_generic_list_type, BPINDEX, 1);
    Dimlist dims = {};
    dims[DK_RK] = 2, dims[DK_SG] = 2, dims[DK_CT] = 3, dims[DK_AH] = 4, dims[DK_EM] = 1;
    EXPECT_EQ(c.result, Config_rooftop_make(c.kind, c.index, c.choice, dims, c.rack, c.hvac, c.meter)) << Dev_diag();
    EXPECT_EQ(c.slot_of_pos, Db_getval(octl_generic_file_idx, BPINDEX, c.pos));
    EXPECT_EQ(c.dfile, dims[DK_DFILE]);
  }
  EXPECT_EQ(7, Db_getval(hvac_cntl_mthd, 4));
  EXPECT_EQ(5, Db_getval(emon_is_an_emon, 1));
  EXPECT_EQ(2, Db_getval(refr_type_of_rack, 2));
  char text[24];
  Db_gets(text, refr_oil_type, 2);
  EXPECT_STREQ("Controllers", text);
  EXPECT_EQ(1, dev_slots[1].installed);
  Db_gets(text, octl_generic_device_id, 2);
  EXPECT_STREQ("LENNOX_010x", text);
  EXPECT_EQ(0, dev_slots[2].installed);  // the failed description left its slot free
  EXPECT_EQ(1, Db_getval(rfct_type, 2, 1));  // the drive line changed no circuit
  EXPECT_EQ(0, Db_getval(rfct_type, 2, 3));

  // Row 0 of a list of type 0 leaves the circuit to its own controllers.
  Db_putval(0, octl_generic_list_type, BPINDEX, 1);
  Dimlist dims = {};
  dims[DK_SG] = 2;
  EXPECT_EQ(0, Config_rooftop_make(3, 3, 0, dims, 0, 0, 0));
  EXPECT_EQ(6, Db_getval(rfct_type, 2, 3));

  // Every slot installed and referred to: a new description finds no slot.
  for (int j = 1; j <= DEV_SLOTS; ++j) {
    Assign(j, "CASE_010x", "Case", "case.edf", 1);
    dev_slots[j - 1].installed = 1;
    Db_putval(j, octl_generic_file_idx, BPINDEX, 20 + j);
  }
  dims[DK_AH] = 4;
  EXPECT_EQ(3, Config_rooftop_make(1, 4, 7, dims, 0, 1, 0));
  EXPECT_EQ(1, Config_rooftop_make(1, 4, 7, nullptr, 0, 1, 0));
}

// The duplicate-node line: type text, name or subnet, address (group and member for 'H'), the time
// seen (date and time when older than a day) and the flag.
TEST_F(DevServices, DuplicateNodeLine) {
  Db_putval(200000, syst_current_tot_sec);
  Db_putval(100000, syst_current_on_sec);
  char line[48];
  Dup_node_entry e{3, 17, 'H', 1, 0, ""};
  Format_duplicate_node_line(line, e);
  EXPECT_EQ(std::string("ECIG  3        201  -- -- --      *    "), std::string(line));
  EXPECT_EQ(39u, std::strlen(line));
  e.address = 16;
  std::strcpy(e.name, "CASE12");
  e.flag = 0;
  Format_duplicate_node_line(line, e);
  EXPECT_EQ(std::string("ECIG CASE12    100 "), std::string(line, 19));
  EXPECT_EQ(' ', line[34]);
  e.type = 'z';
  e.address = 17;
  Format_duplicate_node_line(line, e);
  EXPECT_EQ(std::string("---- CASE12     17 "), std::string(line, 19));

  // Seen an hour ago: time only; 25 hours ago: date and time.
  for (int hours : {1, 25}) {
    e.time = uint32_t(100000 - hours * 3600);
    Format_duplicate_node_line(line, e);
    Clock_rec rec;
    Secs_to_clock(&rec, uint32_t(200000 - hours * 3600));
    char expect[48];
    Format_date_time(expect, &rec, hours > 24 ? 81 : 10, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
    std::string want = std::string(expect).substr(0, 14);
    EXPECT_EQ(want, std::string(line + 20, want.size())) << hours;
  }
}
