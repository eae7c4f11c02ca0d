// Shared fixture of the database engine tests: a cleared image and small helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "remote/REMOTE.h"

// Every test starts from an image of zeros, with traces quiet and no replaced write actions.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(sram, 0, SRAM_SIZE);
        std::memset(Db_ram, 0, Db_ram_size);
        // The image map as a program has it before its database is cleared or loaded.
        dbparm = Db_image_map{};
        unit_type = 74;
        for (int i = 0; i < NUM_PARMS; i++) Db_set_write_action(i, nullptr);
    }
    void TearDown() override {
        for (int i = 0; i < NUM_PARMS; i++) Db_set_write_action(i, nullptr);
        Port_set_diag_sink(nullptr);
    }
    static int32_t Stat(int pnum, int elem = 0) {
        int32_t v = 0;
        const int pidx = Db_pidx(pnum);
        const Parm_def& d = Parm_defs[pidx];
        const uint8_t* p = Db_storage(pidx) + (size_t)elem * d.elem_size;
        std::memcpy(&v, p, d.elem_size < 4 ? d.elem_size : 4);
        if (d.elem_size == 2 && (d.base_kind == BK_SWORD || d.base_kind == BK_FLOAT)) v = (int16_t)v;
        return v;
    }
};

// Collects the diagnostic output while it is installed.
inline std::string& Diag_text() {
    static std::string text;
    return text;
}
inline void Diag_capture(const char* t) { Diag_text() += t; }

// What a write leaves: its result and status, the heap copy's calls and last value, the image
// (with the heap's blocks and the statistics), the live values and the puts queued for the other
// controllers.
struct Write_outcome {
    int rc, status, calls;
    int32_t last;
    std::vector<uint8_t> image, live, queued;
};
inline Write_outcome Capture_write(const std::function<int()>& call) {
    gp_buf_len = 0;
    const int calls = Dbheap_put_copy_calls;
    Write_outcome o;
    o.rc = call();
    o.status = Db_last_status;
    o.calls = Dbheap_put_copy_calls - calls;
    o.last = o.calls ? Dbheap_put_copy_last : 0;
    o.image.assign(sram, sram + SRAM_SIZE);
    o.live.assign(Db_ram, Db_ram + Db_ram_size);
    o.queued.assign(gp_buf, gp_buf + gp_buf_len);
    return o;
}
inline void Expect_same_write(const Write_outcome& want, const Write_outcome& got) {
    EXPECT_EQ(want.rc, got.rc);
    EXPECT_EQ(want.status, got.status);
    EXPECT_EQ(want.calls, got.calls);
    EXPECT_EQ(want.last, got.last);
    EXPECT_TRUE(want.image == got.image) << "image (heap block, statistics) differs";
    EXPECT_TRUE(want.live == got.live) << "live values differ";
    EXPECT_EQ(want.queued, got.queued);
}
