// Texts of networked devices: a parameter's value text by type letter, the group text of a
// parameter (node states, paired case controllers, drive status words, lists) and the standard
// items of evaporator, pack and drive descriptions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {
// Node 1 of the networked-controller list at network address 5, on line, described by slot 1
// (index 0), an evaporator:
//   row 0 'F' case temperature (tenths of a degree F)    row 4 'F' plain number (tenths)
//   row 1 'B' fan without a list                          row 5 'F' temperature that is no number
//   row 2 'I' case status, list 1 (0 Cutin .. 2 Defrost)  row 6 'I' list 2 whose item is a blank
//   row 3 'I' whole number without a list                 row 7 'X' a letter without a text rule
class MmiDevText : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(1, syst_mmiunits_pres);
    Device_slot& s = dev_slots[0];
    s.installed = 1;
    s.num_parm = 8;
    const struct {
      char type;
      uint8_t unit, list;
    } rows[] = {{'F', 3, 0}, {'B', 0, 0}, {'I', 0, 1}, {'I', 0, 0}, {'F', 0, 0}, {'F', 3, 0}, {'I', 0, 2}, {'X', 0, 0}};
    for (int r = 0; r < 8; ++r) {
      s.vq2type[r] = uint8_t(rows[r].type);
      s.unit[r] = rows[r].unit;
      s.dyn_list[r] = rows[r].list;
      s.exponent[r] = 1;
    }
    list(0, {"Cutin", "Cutout", "Defrost"});
    list(1, {" "});
    s.sp.case_temp[0] = 4;    // row 3
    s.sp.case_status[0] = 3;  // row 2
    s.sp.case_status[1] = 7;  // row 6
    node(1, 5, 1);
    Db_putval(1, octl_generic_category, 1, 1);   // evaporator
    Gn_set_value(0, 0, 452);
    Gn_set_value(0, 1, 7);
    Gn_set_value(0, 2, 2);
    Gn_set_value(0, 3, 12);
    Gn_set_value(0, 4, 1000);
    Gn_set_value(0, 5, -30000000);
  }
  static void list(int l, std::initializer_list<const char*> items) {
    Dev_list& d = dev_slots[0].dev.list[l];
    d.count = 0;
    for (const char* t : items) {
      d.value[d.count] = d.count;
      std::snprintf(d.text[d.count], sizeof d.text[0], "%s", t);
      ++d.count;
    }
  }
  // Node n (1-based) at network address addr, described by slot number slot (0 none), on line.
  static void node(int n, int addr, int slot) {
    Db_putval(slot, octl_generic_file_idx, BPINDEX, n);
    Db_putval(addr, dbsy_octl_gn_bdpt_num, BPINDEX, n);
    Db_putval(1, dbsy_node_status, 17, addr);
  }
  static std::string value_text(int row, int* kind = nullptr) { return Get_device_param_value_text(1, 0, row, kind); }
  static std::string group(int n, int row) {
    char out[MMI_TEXT_SIZE];
    return Get_device_group_text(out, n, row);
  }
  static std::string item(int n, int it, int index = 0) {
    char out[MMI_TEXT_SIZE];
    return Get_device_item_text(out, n, it, index);
  }
};

TEST_F(MmiDevText, ValueTextByTypeLetter) {
  struct Case {
    int row;
    const char* text;
    int kind;
  } cases[] = {
      {0, "    45.2", DEV_EDIT_REAL},
      {1, "      On", DEV_EDIT_ON_OFF},  // no list: the on/off option text
      {2, "Defrost", DEV_EDIT_LIST},
      {3, "      12", DEV_EDIT_INT},
      {5, "NaN", DEV_EDIT_REAL},
      {-1, "N/A", DEV_EDIT_NONE},
  };
  for (const Case& c : cases) {
    int kind = -1;
    EXPECT_EQ(value_text(c.row, &kind), c.text) << c.row;
    EXPECT_EQ(kind, c.kind) << c.row;
  }
  Gn_set_value(0, 1, 0);
  EXPECT_EQ(value_text(1), "     Off");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  Gn_set_value(0, 2, 9);   // not an item of the list
  EXPECT_EQ(value_text(2), "erx");
  EXPECT_EQ(std::string(Get_device_param_value_text(1, -1, 0)), "N/A");

  // A scaled number edits without limits, its decimals in the flags.
  value_text(0);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x201u);
  EXPECT_EQ(Mmi_value_register.min, int32_t(0x80000000u));
  EXPECT_EQ(Mmi_value_register.max, 0x7FFFFFFF);
  EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), 45.2);
  Db_putval(4, syst_mmiunits_temp);   // display units follow the operator's units
  EXPECT_EQ(value_text(0), "     7.3");
}

TEST_F(MmiDevText, OneModelShowsOffAtItsLimitValues) {
  std::snprintf(dev_slots[0].model_name, sizeof dev_slots[0].model_name, "RXM480-562");
  int kind = -1;
  EXPECT_EQ(value_text(4, &kind), "Off");   // row 4 reads 100.0
  EXPECT_EQ(kind, DEV_EDIT_NONE);
  Gn_set_value(0, 4, 1001);
  EXPECT_EQ(value_text(4), "   100.1");
  dev_slots[0].exponent[0] = 1;
  Gn_set_value(0, 0, 1000);   // row 0 is not one of rows 4 to 7
  EXPECT_EQ(value_text(0), "   100.0");
}

TEST_F(MmiDevText, GroupTextByNodeStateAndList) {
  node(2, 6, 0);   // no description
  EXPECT_EQ(group(0, 2), "error");
  EXPECT_EQ(group(2, 2), "error");
  EXPECT_EQ(group(1, 2), "Defrost");
  Gn_set_value(0, 2, 0x0301);   // only the low byte is looked up
  EXPECT_EQ(group(1, 2), "Cutout");
  Gn_set_value(0, 2, 9);
  EXPECT_EQ(group(1, 2), "erx");
  EXPECT_EQ(group(1, 6), " no list");
  Gn_set_value(0, 3, 0x1234);
  EXPECT_EQ(group(1, 3), "52 ");
  Db_putval(0, dbsy_node_status, 17, 5);
  EXPECT_EQ(group(1, 2), "Offline");
  Db_putval(1, dbsy_node_status, 17, 5);
  Db_putval(0, dbsy_octl_gn_bdpt_num, BPINDEX, 1);   // no network address
  EXPECT_EQ(group(1, 2), "Offline");
  Db_putval(5, dbsy_octl_gn_bdpt_num, BPINDEX, 1);
  std::snprintf(dev_slots[0].device_id, sizeof dev_slots[0].device_id, "%s", kCaseCtrlSecondId);
  EXPECT_EQ(group(1, 2), "Online");
}

TEST_F(MmiDevText, DriveStatusWordByFirstMatchingBit) {
  Device_slot& s = dev_slots[0];
  std::snprintf(s.device_id, sizeof s.device_id, "FC-318_01");
  s.sp.drive[11] = 4;   // status word: row 3
  s.sp.drive[1] = 1;    // control (reference percent): row 0
  struct Case {
    int32_t word;
    const char* text;
  } cases[] = {{0x48, "Lockout"},        {0x08, "Trip"},          {0x10, "Error"},   {0x80, "Warning"},
               {0x000, "Speed"},         {0x2400, "Voltage"},     {0x4400, "Torque"}, {0x8400, "Timer"},
               {0xC00, "Running"},       {0x400, "Stop"}};
  for (const Case& c : cases) {
    Gn_set_value(0, 3, c.word);
    EXPECT_EQ(group(1, 3), c.text) << std::hex << c.word;
    EXPECT_EQ(group(1, 0), c.text) << std::hex << c.word;   // the control parameter too
  }
  EXPECT_EQ(group(1, 2), "Defrost");   // any other parameter keeps its list
  s.sp.drive[11] = 0;   // without a status parameter the word is a plain number
  Gn_set_value(0, 3, 0x48);
  EXPECT_EQ(group(1, 3), "72 ");
}

TEST_F(MmiDevText, EvaporatorItems) {
  EXPECT_EQ(item(1, 21), "Defrost");   // case 1's status
  EXPECT_EQ(item(1, 22), " no list");  // case 2's status
  EXPECT_EQ(item(1, 23), "  ?");       // no case 3
  EXPECT_EQ(item(1, 0), " 12");        // "      12": leading blanks cut to one
  EXPECT_EQ(item(1, 0, 1), "  ?");     // no temperature of case 2
  dev_slots[0].sp.case_temp[1] = 8;    // a type letter without a text: empty
  EXPECT_EQ(item(1, 0, 1), "err");
  dev_slots[0].sp.case_temp[1] = 1;    // "    45.2"
  EXPECT_EQ(item(1, 0, 1), " 45.2");
  dev_slots[0].sp.case_temp[1] = 3;    // a text without leading blanks stays as it is
  EXPECT_EQ(item(1, 0, 1), "Defrost");

  node(2, 6, 0);
  EXPECT_EQ(item(0, 21), "  ?");
  EXPECT_EQ(item(1, 21, -1), "  ?");
  EXPECT_EQ(item(2, 21), "err");       // no description
  dev_slots[0].installed = 0;
  EXPECT_EQ(item(1, 21), "  ?");       // a slot without its device
}

TEST_F(MmiDevText, PackAndDriveItems) {
  Device_slot& s = dev_slots[0];
  Db_putval(2, octl_generic_category, 1, 1);   // pack
  s.sp.shared[1] = 1;     // suction pressure: row 0
  s.sp.shared[5] = 3;     // suction status: row 2
  s.sp.drive[2] = 4;      // item 72: row 3
  EXPECT_EQ(item(1, 0), " 45.2");
  EXPECT_EQ(item(1, 5), "Defrost");
  EXPECT_EQ(item(1, 72), " 12");
  EXPECT_EQ(item(1, 1), "  ?");        // no suction target
  EXPECT_EQ(item(1, 21), "  ?");       // not an item of a pack
  EXPECT_EQ(item(1, 14), "  ?");       // no status overview
  Db_putval(4, octl_status_overview_val, BPINDEX, 1, 1);
  EXPECT_EQ(item(1, 14), " 12");

  std::snprintf(s.device_id, sizeof s.device_id, "VQD-102_03");   // a drive with a status word
  s.sp.drive[11] = 4;
  Gn_set_value(0, 3, 0x48);
  EXPECT_EQ(item(1, 5), "Lockout");
  EXPECT_EQ(item(1, 71), "Lockout");
  EXPECT_EQ(item(1, 72), " 72");       // other drive items are values
}


// Option texts by value; a circuit named by its first configured input; a screen's refresh request.
TEST_F(MmiDevText, ListTextsCircuitNamesAndRefreshRequests) {
  char out[MMI_TEXT_SIZE] = "kept";
  EXPECT_EQ(Copy_list_phrase(out, 2, 4335), 0);  // "Off", "On": no third option
  EXPECT_STREQ(out, "kept");
  EXPECT_EQ(Copy_list_phrase(out, 1, 100), 0);  // no list code
  ASSERT_EQ(Copy_list_phrase(out, 1, 4335), 1);
  EXPECT_STREQ(out, Get_phrase(2642));

  for (int n = 1; n <= 255; ++n) {
    Db_forceval(BP_NOT_ALLOCATED, Bp_kind[0].pnum[0], BPINDEX, n);
    Db_forceval(BP_NOT_ALLOCATED, Bp_kind[2].pnum[0], BPINDEX, n);
  }
  Db_forceval(3, Bp_kind[0].pnum[0], BPINDEX, 7);  // on/off input 7 allocated
  Db_puts("Clean sw", digi_name, BPINDEX, 7);
  Db_putval(7, rfct_clean_oi, 1, 2);
  Format_circuit_input_name(out, 1, 0, 1, 2);
  EXPECT_STREQ(out, "Clean sw");
  Db_forceval(4, Bp_kind[2].pnum[0], BPINDEX, 9);  // its case sensor comes first
  Db_puts("Case 2", anlg_name, BPINDEX, 9);
  Db_putval(9, rfct_case_temp, 1, 2, 1);
  Format_circuit_input_name(out, 1, 0, 1, 2);
  EXPECT_STREQ(out, "Case 2");
  Format_circuit_input_name(out, 1, 0, 1, 3);
  EXPECT_STREQ(out, "err");

  Db_putval(0, dbsy_global_mmi_refresh);
  Request_mmi_refresh(7092, 3);  // the main menu, group 0 number 1
  EXPECT_EQ(Db_getval(dbsy_global_mmi_refresh), 3000001);
  Request_mmi_refresh(7092, 3);
  EXPECT_EQ(Db_getval(dbsy_global_mmi_refresh), -3000001);
  Request_mmi_refresh(12, 3);  // no screen
  EXPECT_EQ(Db_getval(dbsy_global_mmi_refresh), -3000001);
}
// Why a point number cannot be taken: the point already at that address (of the same kind, or on a
// sixteen-channel board the input of the other kind on that channel), or point digits the legacy
// board does not take.
TEST_F(MmiDevText, PointNumberExplanations) {
  Db_forceval(305, Bp_kind[2].pnum[0], BPINDEX, 9);  // sensor input: address 5, point 1
  Db_puts("Case 2", anlg_name, BPINDEX, 9);
  Db_forceval(30207, Bp_kind[0].pnum[0], BPINDEX, 4);  // on/off input, legacy two-digit point 2 at 7
  Db_puts("Door", digi_name, BPINDEX, 4);
  auto addr = [](int kind, uint32_t number) {
    Bdpt bp;
    Bdpt_decode_num(&bp, kind, number);
    Bdpt_addr_text(&bp);
    return std::string(bp.text);
  };
  const std::string used = std::string(" ") + Get_phrase(3746) + " ";
  struct Case {
    int legacy, channels, kind;
    uint32_t number;
    std::string before, after;  // the text around the point's address; both empty: none
  } cases[] = {
      {0, 0, 2, 305, "", used + "SI Case 2"},
      {0, 0, 2, 306, "", ""},     // free
      {0, 0, 2, 65535, "", ""},   // no point number
      {1, 1, 0, 30107, "ZOZ-8 Bd ", ": Pt must be 1 digit"},
      {1, 2, 0, 29107, "ZOZ-16 Bd ", ": Pt must be 2 digits"},
      {1, 2, 2, 30207, "", used + "OI Door"},  // the channel's on/off input
      {1, 2, 2, 30307, "", ""},                // channel 3 of that board is free
  };
  for (const Case& c : cases) {
    Db_putval(c.legacy, ecio_legacy_iotype);
    Db_putval(c.channels, ecio_cfg16_chan_typ, 7);
    const bool some = !c.before.empty() || !c.after.empty();
    const std::string text = some ? c.before + addr(c.kind, c.number) + c.after : "";
    Mmi_value_register.text[0] = 0;
    EXPECT_EQ(Format_bp_text(c.kind, c.number), some ? 1 : 0) << c.number;
    EXPECT_EQ(std::string(Mmi_value_register.text), text) << c.number;
  }
  Db_putval(0, ecio_legacy_iotype);
}
}  // namespace
