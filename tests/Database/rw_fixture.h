// Shared fixture of the database engine tests: a cleared image and small helpers.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"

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
