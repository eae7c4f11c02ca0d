// Shared set-up of the remote-link tests: a cleared database, an idle kernel whose link driver
// (ETHR) and the tasks the link talks to only record what reaches them, and helpers that hand
// messages to the database-interface task as a peer would.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "flash/FLASH.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "remote/REMOTE-INT.h"

namespace remote_test {

inline std::vector<Task_msg>& Sent() {
  static std::vector<Task_msg> v;
  return v;
}
inline int Record(Task_msg* m) {
  if (m->type == MSG_TASK) Sent().push_back(*m);
  Release_buffer(m, Running_task_id());
  return 0;
}
inline int Quiet(Task_msg* m) {
  Release_buffer(m, Running_task_id());
  return 0;
}
inline std::string& Diag() {
  static std::string s;
  return s;
}
inline void Diag_sink(const char* text) { Diag() += text; }
// The stops asked for since the test began.
inline int& Shutdowns() {
  static int n = 0;
  return n;
}

// The messages recorded with a function code.
inline std::vector<Task_msg> With_fc(int fc) {
  std::vector<Task_msg> out;
  for (const Task_msg& m : Sent())
    if (m.function_code == fc) out.push_back(m);
  return out;
}

class RemoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Port_set_diag_sink(Diag_sink);
    Diag().clear();
    Sent().clear();
    // A stop the link asks for (a failed download, a unit that leaves) is counted, not posted:
    // a posted quit would end this test program at the next wait of a later test.
    Shutdowns() = 0;
    Set_shutdown_hook([] { return ++Shutdowns(), 0; });
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    this_unit_addr = 0;
    this_74_addr = 0;
    this_74_connport = 1;
    Db_clear(1, nullptr);
    for (int task : {SMON, MMIT, RTIM, ALRM, HIST, IOID, OFFL}) old.push_back({task, Set_task_entry(task, Quiet)});
    old.push_back({ETHR, Set_task_entry(ETHR, Record)});
    old.push_back({R232, Set_task_entry(R232, Record)});
    Start_kernel();
    Run();
    Dbif_reset_state();
    Send_initialize(DBIF, DBIF);   // DBIF's timers
    Run();
    for (int slot = 1; slot <= 3; slot++) Db_putval(0xFF, syst_uconn_info, slot + 1);
    Db_putval(2, syst_num_of_connected_units);
    Sent().clear();
  }
  void TearDown() override {
    Run();
    // Messages the interface still holds (a transfer's head, the notice kept for the transfer's
    // end) are released: each test ends holding none.
    Dbif_flush_in_queue();
    Dbif_flush_out_queue();
    if (Dbif_end_notice) Release_buffer(Dbif_end_notice, DBIF);
    Dbif_end_notice = nullptr;
    for (auto& [task, entry] : old) Set_task_entry(task, entry);
    Set_shutdown_hook(nullptr);
    Port_set_diag_sink(nullptr);
  }
  static void Run() {
    for (int i = 0; i < 100000 && task_queue_len > 0; i++) Run_pending_task();
  }
  // A message from a peer, handed to DBIF's entry (it owns the buffer from then on).
  static void To_dbif(int fc, uint16_t src, uint16_t dst, int kind, uint8_t code, const std::vector<uint8_t>& data,
                      uint16_t aux = 0, int conn_class = 1, uint8_t sub = 0) {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(0, &m));
    std::memset(m, 0, MSG_HEADER_SIZE);
    m->type = MSG_TASK;
    m->aux = aux;
    m->function_code = uint16_t(fc);
    m->source = src;
    m->destination = dst;
    m->sub_address = sub;
    m->code = code;
    m->flags = uint8_t(conn_class << 6 | 1);
    m->answer_code = uint8_t(kind);
    m->length = uint16_t(data.size());
    if (!data.empty()) std::memcpy(m->data, data.data(), data.size());
    Dbif_task(m);
    Run();
  }
  // A timer expiry of one of DBIF's timers.
  static void Timer(uint32_t id) {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(1, &m));
    std::memset(m, 0, MSG_HEADER_SIZE);
    m->type = MSG_TIMER;
    Msg_set_timer_id(m, id);
    Dbif_task(m);
    Run();
  }
  std::vector<std::pair<int, Task_entry>> old;
};

// A fresh data directory for file tests (the file layer resolves every path inside it).
inline std::string Temp_dir(const char* tag) {
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("remote_test_" + std::string(tag) + "_" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Fs_set_data_dir(dir.c_str());
  return dir;
}

inline std::vector<uint8_t> Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

}  // namespace remote_test
