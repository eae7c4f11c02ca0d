// Notices of run mode 82 to a database-interface task.
#include <vector>

#include "history/HISTORY.h"
#include "tests/kernel/task_kernel_fixture.h"

namespace {
// What a delivered message held, with its data copied out so the checks do not depend on the
// message buffer after delivery.
struct Sent {
  int fc, aux, priority, conn, length;
  std::vector<uint8_t> data;
};
std::vector<Sent> sent;

class Gateway : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // The list is global and outlives each fixture object, so it is emptied before every test.
    sent.clear();
    Task_action() = [](int task, Task_msg* m) {
      if (task != DBIF) return;
      sent.push_back({m->function_code, m->aux, Msg_send_priority(m), Msg_conn_class(m), m->length,
                      std::vector<uint8_t>(m->data, m->data + m->length)});
    };
  }
  void Send(int fc, const void* data, int aux = 0) {
    // Sending only queues the message; running the queue dry here fills sent before the caller
    // looks at it, in the order of the calls.
    Gateway_send_msg(fc, data, MMIT, DBIF, aux);
    while (task_queue_len > 0) Run_pending_task();
  }
};
}  // namespace

TEST_F(Gateway, NothingOutsideRunMode82) {
  unit_type = 74;
  Send(814, nullptr);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Gateway, DataAndPriorityByFunctionCode) {
  unit_type = 82;
  this_74_connport = 2;
  const uint8_t block1[4] = {1, 7, 9, 11};
  const uint8_t block5[4] = {5, 7, 9, 11};
  const uint8_t twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // The first byte of the block decides how much of it goes out for 823: 1 sends three bytes, 5
  // only itself.
  Send(823, block1, 1);
  Send(823, block5, 9);
  Send(814, nullptr);
  Send(790, twelve);
  // A null block still produces a message, with length 0.
  Send(838, nullptr);
  Send(838, block5);
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].data, (std::vector<uint8_t>{1, 7, 9}));
  EXPECT_EQ(sent[0].priority, 1);
  EXPECT_EQ(sent[0].aux, 1);
  EXPECT_EQ(sent[0].conn, 2);
  EXPECT_EQ(sent[1].data, (std::vector<uint8_t>{5}));
  EXPECT_EQ(sent[1].aux, 1);   // 9 AND 7
  EXPECT_EQ(sent[2].length, 0);
  EXPECT_EQ(sent[2].priority, 0);
  EXPECT_EQ(sent[3].length, 12);
  EXPECT_EQ(sent[3].priority, 0);
  EXPECT_EQ(sent[4].length, 0);
  EXPECT_EQ(sent[4].priority, 1);
  EXPECT_EQ(sent[5].data, (std::vector<uint8_t>{5}));
}
