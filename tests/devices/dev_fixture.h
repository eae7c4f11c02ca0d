// Shared fixture of the device-library tests: a cleared database image, the device directory in a
// temporary data directory, captured debug output and empty slots.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"

inline std::string& Dev_diag() {
  static std::string text;
  return text;
}
inline void Dev_diag_capture(const char* t) { Dev_diag() += t; }

// Node messages captured instead of being sent (node_msg_hook).
inline std::vector<Node_msg_out>& Sent() {
  static std::vector<Node_msg_out> log;
  return log;
}
inline int Capture_node_msg(const Node_msg_out& m) {
  Sent().push_back(m);
  return 1;
}

class DevTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    for (int i = 0; i < NUM_PARMS; i++) Db_set_write_action(i, nullptr);
    char tmpl[] = "/tmp/devtestXXXXXX";
    dir = mkdtemp(tmpl);
    Fs_set_data_dir(dir.c_str());
    Set_device_dir(".\\");
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    std::memset(dev_slot_in_use, 0, sizeof dev_slot_in_use);
    std::memset(dev_load_result, 0, sizeof dev_load_result);
    dev_language = 0;
    Dev_diag().clear();
    Port_set_diag_sink(Dev_diag_capture);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(1, syst_mmiunits_pres);
  }
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    gn_node_number_hook = nullptr;
    gn_send_hook = nullptr;
    gn_list_entry_hook = nullptr;
    node_msg_hook = nullptr;
    std::string cmd = "rm -rf " + dir;
    (void)!std::system(cmd.c_str());
  }
  void Write_file(const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
  }
  // Node messages captured, no request pending, the screen on suction group 2, circuit 3, case 1,
  // HVAC unit 4 and meter 1.
  void Node_setup() {
    Sent().clear();
    Node_request = {};
    node_box_phrase = 0;
    node_ctx = {2, 3, 1, 4, 1};
    node_msg_hook = Capture_node_msg;
  }
  // Networked point of `kind`: list index li on node `node` (online), referenced by pnum at the
  // indexes.
  void Point(int kind, int li, int node, int pnum, int i1, int i2 = 1, int i3 = 1) {
    Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_putval(li, pnum, w...); });
    Db_putval(node, Db_resolve_generic(0, kind), BPINDEX, li);
    Db_putval(1, dbsy_node_status, kind + 1, node);
  }
  // Assigns a device of the list to slot number s (1..10) as the screens do.
  void Assign(int s, const char* id, const char* name, const char* file, int cat, int sub = 0) {
    Db_puts(id, octl_generic_device_id, s);
    Db_puts(name, octl_generic_device_name, s);
    Db_puts(file, octl_generic_filename, s);
    Db_putval(cat, octl_generic_category, s, 1);
    Db_putval(sub, octl_generic_category, s, 2);
  }
};
