// Generic-node messages: commands by role, write payloads, downloads and uploads one message per
// answer with bounded retries, and node values into the database.
#include "dev_fixture.h"

#include <vector>

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

namespace {
struct Sent {
  uint16_t dest;
  std::vector<uint8_t> data;
  int priority;
};
std::vector<Sent>& Log() {
  static std::vector<Sent> log;
  return log;
}
int Capture(uint16_t dest, const uint8_t* data, int length, int priority) {
  Log().push_back({dest, std::vector<uint8_t>(data, data + length), priority});
  return 1;
}
int Node_of(int pos) { return pos == 4 ? 21 : 0; }
int Init_list(int, int k) { return k == 3 ? 5 : 0; }

// A case controller with `writable` parameters of rws 'W' (and two read-only ones).
std::string Edf_with(int writable, const char* model) {
  std::string rows;
  int n = writable + 2;
  for (int i = 1; i <= n; ++i)
    rows += std::to_string(i) + ",0,0,0,1,9," + std::to_string(i) + ",V,I,0,0,9,0,0," + (i <= writable ? "W" : "R") +
            ",P" + std::to_string(i) + "\n";
  rows.pop_back();
  return std::string("<EDF_FILE_VERSION> 1\n<EDF_FILE_LAYOUT_TYPE> 1\n<BASE_DESCRIPTION_START>\n") + "<MODEL> " + model +
         "\n<VERSION> 010x\n<GROUPTEXT_SECTION_START>\n1\n1,0,G\n<GROUPTEXT_SECTION_END>\n<PARAMETER_SECTION_START>\n" +
         std::to_string(n) + "\n" + rows +
         "\n<PARAMETER_SECTION_END>\n<ALARM_SECTION_START>\n0\n<ALARM_SECTION_END>\n<DYN_LIST_START>\n0\n<DYN_LIST_END>\n"
         "<DEVICE_SPECIFIC_START>\n<0000_MAIN_SWITCH> " + std::to_string(n) + "\n<0140_EVAP_CASE_LIGHT> 4\n"
         "<0139_EVAP_CASE_INJECT_ON> 5\n<DEVICE_SPECIFIC_END>\n<BASE_DESCRIPTION_END>\n<EDF_EOF>\n";
}
}  // namespace

class DevNode : public DevTest {
 protected:
  void SetUp() override {
    DevTest::SetUp();
    Log().clear();
    Node_request = {};
    gn_send_hook = Capture;
    gn_node_number_hook = Node_of;
    Db_putval(1, dbsy_node_status, 17, 21);
  }
  void Install(int writable, const char* model, const char* id) {
    std::string edf = Edf_with(writable, model);
    ASSERT_EQ(0, Install_edf_text(0, id, edf.c_str(), int(edf.size()))) << Dev_diag();
    Copy_text(dev_slots[0].model_name, model, 16);
    // Position 4 uses slot 1: choosing the slot loads the description installed above.
    ASSERT_EQ(AOK, Db_putval(1, octl_generic_file_idx, BPINDEX, 5));
  }
};

// A command writes the parameter of its role with the 13-byte write payload and reads it back.
TEST_F(DevNode, CommandWritesTheRoleParameter) {
  Install(25, "CASE", "CASE_010x");
  Gn_set_light(4, 1);
  ASSERT_EQ(2u, Log().size());
  const std::vector<uint8_t> write = {6, 1, 0, 9, 0, 4, 0, 'I', 0, 0, 0, 0, 1};
  EXPECT_EQ(write, Log()[0].data);
  EXPECT_EQ(21, Log()[0].dest & 0xFF);
  EXPECT_EQ(3, Log()[0].priority);
  const std::vector<uint8_t> back = {2, 1, 0, 4};
  EXPECT_EQ(back, Log()[1].data);
  EXPECT_EQ(1, Gn_value(4, 3));  // the light value is stored first
  Log().clear();
  Gn_set_shutdown(4, 1);  // on: the low byte of the parameter's maximum
  ASSERT_EQ(2u, Log().size());
  EXPECT_EQ(9, Log()[0].data[12]);
  Log().clear();
  Gn_set_night_setback(4, 1);  // the description has no night-setback role
  Gn_set_light(7, 1);          // no slot at that position
  EXPECT_TRUE(Log().empty());
}

// 25 writable parameters download in steps of 10, 10 and 5; the next answer completes the node.
TEST_F(DevNode, DownloadPacksTenParametersPerMessage) {
  Install(25, "CASE", "CASE_010x");
  ASSERT_EQ(1, Gn_start_init(4));
  ASSERT_EQ(1u, Log().size());
  EXPECT_EQ(3, Log()[0].data[0]);
  EXPECT_EQ(10, Log()[0].data[1]);
  EXPECT_EQ(1, Log()[0].data[3]);
  EXPECT_EQ(1, Node_request.busy);
  EXPECT_EQ(2, Node_request.mode);
  Gn_transfer_answer(1);
  Gn_transfer_answer(1);
  ASSERT_EQ(3u, Log().size());
  EXPECT_EQ(5, Log()[2].data[1]);
  EXPECT_EQ(25, Log()[2].data[11]);
  Gn_transfer_answer(1);
  EXPECT_EQ(0, Node_request.busy);
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 5));
  EXPECT_EQ(0, Gn_start_upload(4) ? 0 : 1);
  EXPECT_EQ(1, Log().back().data[0]);  // uploads read
}

// A device of this maker's case-controller family turns its main switch off first and back on last.
TEST_F(DevNode, PrefixDeviceSwitchesOffAndRestores) {
  Install(20, "VQCC750", "VQCC750_010x");
  Gn_set_value(4, 21, 1);  // the main switch (parameter 22) is on
  Gn_start_init(4);
  for (int i = 0; i < 5; ++i) Gn_transfer_answer(1);
  ASSERT_EQ(4u, Log().size());  // off, 10, 10, restore
  EXPECT_EQ(5, Log()[0].data[0]);
  EXPECT_EQ(0, Log()[0].data[12]);
  EXPECT_EQ(3, Log()[1].data[0]);
  EXPECT_EQ(5, Log()[3].data[0]);
  EXPECT_EQ(1, Log()[3].data[12]);
  EXPECT_EQ(2, Log()[3].priority);
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 5));
}

// A message without answer is sent again a bounded number of times, then the node fails.
TEST_F(DevNode, TimeoutsRetryThenFailTheNode) {
  Install(5, "CASE", "CASE_010x");
  Db_putval(1, octl_init_status, BPINDEX, 5);
  Gn_start_init(4);
  for (int i = 0; i < GN_MAX_RETRIES; ++i) Gn_transfer_answer(0);
  EXPECT_EQ(size_t(1 + GN_MAX_RETRIES), Log().size());
  EXPECT_EQ(Log()[0].data, Log().back().data);
  EXPECT_EQ(1, Node_request.busy);
  Gn_transfer_answer(0);
  EXPECT_EQ(0, Node_request.busy);
  EXPECT_EQ(0, Db_getval(octl_init_status, BPINDEX, 5));
  EXPECT_EQ(size_t(1 + GN_MAX_RETRIES), Log().size());
}

// Walking the download list skips empty entries and ends after the last node.
TEST_F(DevNode, ListWalkDownloadsTheListedNodes) {
  Install(3, "CASE", "CASE_010x");
  gn_list_entry_hook = Init_list;
  Gn_init_step(GN_WALK);
  ASSERT_EQ(1u, Log().size());
  EXPECT_EQ(GN_WALK, gn_init.state);
  Gn_transfer_answer(1);  // the node's last step: finished, then the walk moves on and ends
  EXPECT_EQ(GN_ONE, gn_init.state);
  EXPECT_EQ(0, Node_request.busy);
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 5));
}

// Values read from a node land in its parameter values, each stamped with the second it arrived;
// parameter numbers beyond the device's 300 are skipped.
TEST_F(DevNode, ReadAnswersStoreFieldValues) {
  Install(3, "CASE", "CASE_010x");
  Db_putval(86500, syst_current_tot_sec);
  const uint8_t answer[] = {0, 2, 0, 0, 1, 4, 1, 45, 0, 0, 0, 9, 0, 3, 0xFF, 0xFF, 0xFF, 0xFE};
  EXPECT_EQ(2, Gn_store_read_answer(4, answer, sizeof answer));
  EXPECT_EQ(260, Gn_value(4, 1));
  EXPECT_EQ(-2, Gn_value(4, 2));
  EXPECT_EQ(86500, Db_getval(octl_generic_timestamp, BPINDEX, 5, 2));
  EXPECT_EQ(86500, Db_getval(octl_generic_timestamp, BPINDEX, 5, 3));
  EXPECT_EQ(0, Db_getval(octl_generic_timestamp, BPINDEX, 5, 1));   // not in the answer
  EXPECT_EQ(0, Db_getval(octl_generic_timestamp, BPINDEX, 4, 2));   // another node
  EXPECT_EQ(0, Gn_store_read_answer(6, answer, sizeof answer));
}

// A meter's value payload walks field by field into the parameters its rows name: a scaled word
// becomes a float, an invalid float stores 0, an unknown field index ends the walk, and an empty
// payload stores nothing.
TEST_F(DevNode, ValuePayloadIntoTheNamedParameters) {
  const int peak = Octl_field_param(6, 4);
  ASSERT_GT(peak, 0);
  float five = 5.0f;
  Gl_put(2, &five, peak, BPINDEX, 1);
  Task_msg m{};
  m.length = 0;
  Octl_unpack_to_db(6, &m);
  float got = 0;
  Db_getf(&got, peak, BPINDEX, 1);
  EXPECT_FLOAT_EQ(5.0f, got);
  const uint8_t inf[] = {4, 0, 0, 0x80, 0x7F, 9, 1, 2};
  std::memcpy(m.data, inf, sizeof inf);
  m.length = sizeof inf;
  Octl_unpack_to_db(6, &m);
  Db_getf(&got, peak, BPINDEX, 1);
  EXPECT_FLOAT_EQ(0.0f, got);
  const float twelve = 12.5f;
  m.data[0] = 4;
  std::memcpy(m.data + 1, &twelve, 4);
  m.length = 5;
  Octl_unpack_to_db(6, &m);
  Db_getf(&got, peak, BPINDEX, 1);
  EXPECT_FLOAT_EQ(12.5f, got);
  Octl_unpack_to_db(10, &m);  // type 10 is never unpacked
  Db_getf(&got, peak, BPINDEX, 1);
  EXPECT_FLOAT_EQ(12.5f, got);
}
