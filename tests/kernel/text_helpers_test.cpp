// Small shared helpers.
#include <gtest/gtest.h>

#include "Database/DB-PNUMS.h"
#include "Database/DB-IMAGE.h"
#include "Database/UTIL-DB.h"
#include "kernel/KERNEL.h"

TEST(TextHelpers, RunningAverage) {
  float avg = 3;
  EXPECT_FLOAT_EQ(Running_average(&avg, 7, 1), 7);
  avg = 10;
  EXPECT_FLOAT_EQ(Running_average(&avg, 14, 4), 11);
  EXPECT_FLOAT_EQ(avg, 11);
}

TEST(TextHelpers, SensorInputMaps) {
  EXPECT_EQ(Si_type_cfg_pnum(0), 0);
  EXPECT_EQ(Si_type_cfg_pnum(9), 0);
  EXPECT_EQ(Si_type_cfg_pnum(1), 3730);
  EXPECT_EQ(Si_type_cfg_pnum(8), 3737);
  EXPECT_EQ(Si_type_cfg_pnum(2), rtc_si2_type_cfg);
  EXPECT_EQ(Si_type_cfg_pnum(7), rtc_si7_type_cfg);
  EXPECT_EQ(Si_type_mask(9), 0u);
  EXPECT_EQ(Si_type_mask(0), 0u);
}

TEST(TextHelpers, ValueInList) {
  const uint8_t v[] = {4, 9, 2};
  EXPECT_EQ(Value_in_list(v, 9, 3), 1);
  EXPECT_EQ(Value_in_list(v, 2, 2), 0);
  EXPECT_EQ(Null_printf("%d", 1), 0);
}

#include <cstring>
#include <string>

#include "Database/DB.h"

TEST(TextHelpers, FindSensorInputOfType) {
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  unit_type = 74;
  for (int i = 0; i < NUM_PARMS; i++) Db_set_write_action(i, nullptr);
  EXPECT_EQ(Find_si_of_type(2, 7), 0);
  ASSERT_EQ(Db_putval(7, Si_type_cfg_pnum(8), 2), AOK);
  EXPECT_EQ(Find_si_of_type(2, 7), 8);
  ASSERT_EQ(Db_putval(7, Si_type_cfg_pnum(1), 2), AOK);
  EXPECT_EQ(Find_si_of_type(2, 7), 1);
  EXPECT_EQ(Find_si_of_type(1, 7), 0);
  si_type_unit = 2;
  EXPECT_EQ(Si_type_mask(8), 1u << 1);  // type 7 is class 1
  si_type_unit = 1;
  EXPECT_EQ(Si_type_mask(8), 1u << 0);  // type 0: class 0
  si_type_unit = 1;
}

namespace {
void Clean_database() {
  std::memset(sram, 0, SRAM_SIZE);
  std::memset(Db_ram, 0, Db_ram_size);
  unit_type = 74;
  for (int i = 0; i < NUM_PARMS; i++) Db_set_write_action(i, nullptr);
}
}  // namespace

TEST(TextHelpers, FindScannedControllerByAddress) {
  Clean_database();
  ASSERT_EQ(Db_putval(0x1234, smgt_tqc_nonpnu_rsv, 4, 5), AOK);
  EXPECT_EQ(Find_tqc_node(0x1234), 3);
  EXPECT_EQ(Find_tqc_node(0x1235), -1);
}

// Nodes 0, 2 and 3 share subnet 1 and address 5 (the table names node 2 as the one answering
// there); node 1 is alone. Scanned controllers 0 and 2 share a LON address.
TEST(TextHelpers, DuplicateAddressList) {
  Clean_database();
  const int nodes[4][3] = {{1, 5, 'A'}, {1, 7, 'A'}, {1, 5, 'B'}, {1, 5, 'C'}};
  ASSERT_EQ(Db_putval(4, ndb_no_nodes, 1), AOK);
  for (int i = 0; i < 4; i++) {
    Db_putval(nodes[i][0], ndb_subnet, i + 1);
    Db_putval(nodes[i][1], ndb_addr, i + 1);
    Db_putval(nodes[i][2], ndb_board_type, i + 1);
  }
  Db_putval(2, ndb_node_to_idx, 5);
  ASSERT_EQ(Db_putval(3, smgt_rscn_tot_nodes), AOK);
  const int lon[3] = {0x0105, 0x0209, 0x0105};
  const char* mac[3] = {"00D0A1B2C3D4", "00D0A1B2C3D5", "00D0A1B2C3D6"};
  for (int i = 0; i < 3; i++) {
    Db_putval(lon[i], smgt_tqc_lon_address, i + 1);
    Db_puts(mac[i], smgt_tqc_detected_mac, i + 1);
  }
  Db_putval(1, smgt_tqc_select_node, 3);
  Node_list_entry list[NODE_LIST_MAX];
  std::memset(list, 0x55, sizeof list);
  int count = -1;
  ASSERT_EQ(Find_shared_address_nodes(list, &count), 5);
  EXPECT_EQ(count, 5);
  struct Want {
    int kind, addr, key, board, flag;
    const char* name;
  };
  const Want want[5] = {{1, 5, 0, 'A', 0, ""}, {1, 5, 2, 'B', 1, ""}, {1, 5, 3, 'C', 0, ""},
                        {18, 5, 0, '>', 0, "00D0A1B2C3D4"}, {18, 5, 2, '>', 1, "00D0A1B2C3D6"}};
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].kind, want[i].kind);
    EXPECT_EQ(list[i].addr, want[i].addr);
    EXPECT_EQ(list[i].key, want[i].key);
    EXPECT_EQ(list[i].board_type, want[i].board);
    EXPECT_EQ(list[i].flag, want[i].flag);
    EXPECT_EQ(std::string(list[i].name, strnlen(list[i].name, sizeof list[i].name)), want[i].name);
  }
  // Adding a node or a scanned controller already listed changes nothing.
  Node_list_add_node(list, &count, 2);
  Node_list_add_group(list, &count, 0, 5, "x", 0);
  EXPECT_EQ(count, 5);
}

// The status bits of a circuit's networked defrost controller, by control type.
TEST(TextHelpers, DefrostControllerStatusBits) {
  Clean_database();
  Rebuild_bdpt_tables();
  int flag = 9;
  EXPECT_EQ(Dcu_stat_bit(1, 1, 1, 2, &flag), 0);  // no controller: 0, flag 0
  EXPECT_EQ(flag, 0);
  // Defrost controller point 5 (node 7) is the one of case 1 of circuit 1, group 1.
  Db_raw_put(Db_pidx(dbsy_octl_dc_bdpt_num), 4, 7);
  Db_raw_put(Db_pidx(rfdc_addr), 0, 5);
  Rebuild_bdpt_tables();
  Bdpt bp;
  ASSERT_EQ(Db_get_bdpt(&bp, rfdc_addr, 1, 1, 1), AOK);
  ASSERT_NE(bp.bpidx, 0);
  uint8_t rec[30] = {0};
  rec[26] = 0x15;   // status bits 0, 2 and 4
  rec[28] = 0x80;   // top bit of byte 27 + 1
  rec[29] = 0x80;
  Db_puta(rec, octl_dc_status, BPINDEX, int(bp.bpidx));
  struct Case {
    int type, bit, result, flag;
  };
  const Case cases[] = {
      {1, 0, 1, 1}, {1, 1, 0, 0},            // type 1: the status bits
      {3, 0, 3, 0}, {3, 1, 3, 1},            // other types: the type, flag from bytes 27 and 28
      {3, 2, 1, 1}, {3, 3, 0, 0}, {3, 4, 1, 1},
      {3, 5, 0, 1}, {3, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " bit " << c.bit);
    Db_putval(c.type, rfdc_control_type, 1, 1);
    EXPECT_EQ(Dcu_stat_bit(1, 1, 1, c.bit, &flag), c.result);
    EXPECT_EQ(flag, c.flag);
  }
}

// The label of a calculated point by what is configured: its name alone, its source point's value,
// its description, or a summary of digital or number result, style and unit.
TEST(TextHelpers, CalculatedPointLabels) {
  Clean_database();
  ASSERT_EQ(Db_putval(2, syst_mmiunits_pres), AOK);   // the site shows bar and degrees C
  ASSERT_EQ(Db_putval(4, syst_mmiunits_temp), AOK);
  const std::string pres = std::string(Get_list_phrase(4499, 2)).substr(0, 3);
  const std::string temp = std::string(Get_list_phrase(4499, 4)).substr(0, 3);
  struct Case {
    int units, style;
    const char* desc;
    std::string want;
  } cases[] = {
      {0, 0, "", "Ca-05"},                                     // not configured: the name alone
      {2, 31, "", "Ca-05 (OI)"},                               // a generic style shows no style text
      {2, 34, "", "Ca-05 (OI Schedule)"},
      {2, 35, "", "Ca-05 (OI Receive)"},
      {4, 42, "", "Ca-05 (SI Minimum )"},                      // a number without unit
      {5, 44, "", "Ca-05 (SI Average " + pres + ")"},          // pressure: the unit the site shows
      {7, 47, "", "Ca-05 (SI Clone " + temp + ")"},            // temperature likewise
      {9, 46, "", "Ca-05 (SI Latch " + std::string(Get_list_phrase(4499, 5)).substr(0, 3) + ")"},
      {4, 99, "", "Ca-05 (SI Unknown )"},                      // a code that is no style
      {2, 34, "Night", "Ca-05  Night"},                        // the description before any summary
  };
  char out[CALC_LABEL_SIZE];
  for (const Case& c : cases) {
    Db_putval(c.units, cal_formula_units, 5);
    Db_raw_put(Db_pidx(cal_formula_style), 4, c.style);
    Db_puts(c.desc, cal_formula_desc, 5);
    EXPECT_EQ(std::string(Format_calc_label(out, 5, 0)), c.want) << c.units << " " << c.style;
  }
  EXPECT_EQ(std::string(Format_calc_label(out, 97, 1)), "Ca-97");
  EXPECT_EQ(std::string(Format_calc_label(out, 0, 1)), "Ca-00");

  // With its source: the value text of the sensor the point mirrors, in place of the description.
  Db_putval(3, dbsy_cal_bp_index, 5);
  Db_putval(2, dbsy_cal_node_type, 5);
  Db_putfval(12.5, anlg_current_value, BPINDEX, 3);
  char value[32] = "";
  Db_gets(value, anlg_current_value, BPINDEX, 3);
  EXPECT_EQ(std::string(Format_calc_label(out, 5, 1)), std::string("Ca-05  ") + value);
  EXPECT_EQ(std::string(Format_calc_label(out, 5, 0)), "Ca-05  Night");
}

// A compressor's output is named by the digital point its reference holds; none gives "".
TEST(TextHelpers, CompressorOutputName) {
  Clean_database();
  ASSERT_EQ(Db_puts("Comp 2 out", digi_name, BPINDEX, 7), AOK);
  ASSERT_EQ(Db_puts("Other", digi_name, BPINDEX, 1), AOK);
  Db_raw_put(Db_pidx(rfcp_outp), Db_dim_size(Parm_defs[Db_pidx(rfcp_outp)], 1) + 1, 7);   // group 2, compressor 2
  char out[32] = "x";
  EXPECT_STREQ(Get_rfcp_output_name(out, 2, 2), "Comp 2 out");
  EXPECT_STREQ(Get_rfcp_output_name(out, 2, 1), "");
}

// The display form of node-list entries: the last-message time by board-type letter, none for 'H'
// or an unknown letter, the scan's time and the name for a scanned controller.
TEST(TextHelpers, NodeEntryDisplayForm) {
  Clean_database();
  Db_putval(1111, dbsy_last_msg_time_rco, 7, 1);
  Db_putval(2222, dbsy_last_msg_time, 17, 7);   // generic nodes ('G') at address 7
  Db_putval(3333, dbsy_last_msg_time, 3, 7);    // sensor boards ('S') at address 7
  Db_putval(44, syst_rscn_last_sec);
  Node_list_entry list[4] = {};
  const char letters[4] = {'C', 'G', 'S', 'H'};
  for (int i = 0; i < 4; i++) list[i] = Node_list_entry{1, 7, uint8_t(i), uint8_t(letters[i]), uint8_t(i == 1), {}, {}};
  const uint32_t want[4] = {1111, 2222, 3333, 0};
  Node_display_entry d;
  for (int i = 0; i < 4; i++) {
    Fill_node_entry(list, i, &d);
    EXPECT_EQ(d.time, want[i]) << letters[i];
    EXPECT_EQ(d.board_type, letters[i]);
    EXPECT_EQ(d.flag, i == 1 ? 1 : 0);
    EXPECT_EQ(d.name[0], 0);
  }
  list[0].board_type = 'Z';
  Fill_node_entry(list, 0, &d);
  EXPECT_EQ(d.time, 0u);
  int count = 0;
  Node_list_add_group(list, &count, 2, 5, "00D0A1B2C3D4", 1);
  Fill_node_entry(list, 0, &d);
  EXPECT_EQ(d.kind, NODE_LIST_SCANNED);
  EXPECT_EQ(d.time, 44u);
  EXPECT_EQ(std::string(d.name, sizeof d.name), "00D0A1B2C3D4");
}
