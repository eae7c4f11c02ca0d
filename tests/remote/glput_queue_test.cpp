// Buffer of global puts: records, overflow flush and discarding without a second unit.
#include <gtest/gtest.h>

#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "remote/REMOTE.h"

namespace {
Task_msg last_829;
int sent_829 = 0;
int Capture_dbif(Task_msg* msg) {
    if (msg->function_code == 829) {
        std::memcpy(&last_829, msg, sizeof last_829);
        sent_829++;
    }
    Release_buffer(msg, DBIF);
    return 0;
}
int Quiet_task(Task_msg* msg) {
    Release_buffer(msg, Running_task_id());
    return 0;
}

// Runs whatever the routing queued (DBIF's step runs later, not inside the flush).
void Run_queue() {
    for (int i = 0; i < 10 && task_queue_len > 0; i++) Run_pending_task();
}
}  // namespace

class GlputQueue : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        unit_type = 74;
        gp_buf_len = 0;
        sent_829 = 0;
        old_entry = Set_task_entry(DBIF, Capture_dbif);
        old_smon = Set_task_entry(SMON, Quiet_task);
        Start_kernel();   // an idle kernel: the routed message runs at once
        Db_putval(2, syst_num_of_connected_units);
    }
    void TearDown() override {
        Run_queue();
        Set_task_entry(DBIF, old_entry);
        Set_task_entry(SMON, old_smon);
    }
    Task_entry old_entry = nullptr, old_smon = nullptr;
};

TEST_F(GlputQueue, FlushSendsOne829MessageToDbif) {
    const int pidx = Db_pidx(rfsg_point_count);
    const int32_t v = 40000;
    Global_put_queue(&v, pidx, 1, 7, 0, 0, 0);
    ASSERT_EQ(7, gp_buf_len);
    EXPECT_EQ(0x11, gp_buf[2]);   // word width, one index
    Global_put_flush();
    EXPECT_EQ(0, gp_buf_len);
    Run_queue();
    ASSERT_EQ(1, sent_829);
    EXPECT_EQ(7, last_829.length);
    EXPECT_EQ(2, last_829.answer_code);
    EXPECT_EQ(40000, last_829.data[5] | (last_829.data[6] << 8));
}

TEST_F(GlputQueue, OverflowFlushesFirstAndSingleUnitDiscards) {
    const int pidx = Db_pidx(rfsg_name);
    char text[16] = "ABCDEFGHIJKLMNO";
    for (int i = 0; i < 30; i++) Global_put_queue(text, pidx, 1, 1, 0, 0, 0);   // 21 bytes each
    Run_queue();
    EXPECT_EQ(1, sent_829);   // 25 records filled the 528 bytes, the 26th flushed them
    EXPECT_EQ(5 * 21, gp_buf_len);
    Db_putval(1, syst_num_of_connected_units);
    Global_put_queue(text, pidx, 1, 1, 0, 0, 0);   // a controller alone queues nothing
    EXPECT_EQ(5 * 21, gp_buf_len);
    Global_put_flush();   // and discards what it has
    EXPECT_EQ(0, gp_buf_len);
    EXPECT_EQ(1, sent_829);
    unit_type = 82;   // a unit queues regardless
    Global_put_queue(text, pidx, 1, 1, 0, 0, 0);
    EXPECT_EQ(21, gp_buf_len);
}
