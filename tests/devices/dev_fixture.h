// Shared fixture of the device-library tests: a cleared database image, the device directory in a
// temporary data directory, captured debug output and empty slots.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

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
    std::string cmd = "rm -rf " + dir;
    (void)!std::system(cmd.c_str());
  }
  void Write_file(const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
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
