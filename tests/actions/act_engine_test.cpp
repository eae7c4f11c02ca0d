// The write engine under the configuration actions: console writes on a fresh database, nested
// writes that follow a write by Dimlist, every action's cascade without an error line, and a
// seeded run of random valid writes.
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "kernel/KERN-TASK.h"
#include "actions/ACTIONS.h"
#include "tests/Database/rw_fixture.h"
#include "tests/service/console_fixture.h"

namespace {

// Error lines of the call trace written while the capture is installed, and the lines of writes
// skipped for a missing slot.  A point pool that is used up (BPALLO) is a state of the
// configuration, not a fault of the write.
int Error_lines(const std::string& text) {
    int n = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        if ((line.rfind("ERROR(", 0) == 0 && line.rfind("ERROR(BPALLO)", 0) != 0) || line.find("has no slot") != std::string::npos)
            n++;
        from = end + 1;
    }
    return n;
}

// Error lines of the nested writes of a write that answered rc (its own line, when it failed, is
// the last one).
int Nested_error_lines(const std::string& text, int rc) { return Error_lines(text) - (rc != AOK ? 1 : 0); }

std::string First_error(const std::string& text) {
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        if (Error_lines(line) > 0) return line;
        from = end + 1;
    }
    return "";
}

void Fresh_database() {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    Act_register();
    for (int i = 0; i < NUM_PARMS; i++) Db_set_write_action(i, nullptr);
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
}

// A fresh database with every error line of the call trace captured while it lives.
struct Traced_database {
    int level = Get_debug_level();
    Traced_database() {
        Fresh_database();
        Set_debug_level(100);
        Diag_text().clear();
        Port_set_diag_sink(Diag_capture);
    }
    ~Traced_database() {
        Port_set_diag_sink(nullptr);
        Set_debug_level(level);
    }
};

// ---- Console writes ------------------------------------------------------------------------------

class EngineConsole : public Console_fixture {
protected:
    void SetUp() override {
        Console_fixture::SetUp();
        db.emplace();
    }
    void TearDown() override {
        db.reset();
        Console_fixture::TearDown();
    }
    std::optional<Traced_database> db;
};

// Writes a new user tries first on an empty database: a schedule type of a rooftop unit, a
// history display value and a history setting. Each is taken without a crash or an error line.
TEST_F(EngineConsole, FirstWritesOfAFreshDatabase) {
    struct Case { const char* line; };
    const Case cases[] = {{"PUTVAL 2259 1 3 = 11"}, {"PUTVAL 9072 = 1075"}, {"PUTVAL 9028 = 35"}};
    for (const Case& c : cases) {
        Diag_text().clear();
        ASSERT_TRUE(Run(c.line)) << c.line;
        EXPECT_EQ(0, Error_lines(out + Diag_text())) << c.line << ":\n" << out << Diag_text();
    }
}

// ---- Nested writes -------------------------------------------------------------------------------

class Engine : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db.emplace();
    }
    void TearDown() override {
        db.reset();
        DbTest::TearDown();
    }
    std::optional<Traced_database> db;
};

// A write by Dimlist leaves its list in the work words; every dimensionless parameter with an
// action, written right after, runs its action and its nested writes from its own (empty) context.
TEST_F(Engine, DimensionlessActionsAfterADimlistWrite) {
    Dimlist dl;
    for (int i = 0; i < NUM_DIM_KINDS; i++) dl[i] = 1;
    int written = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (!d.write_action || d.ndims != 0 || d.bp_role != 255 || d.base_kind >= BK_TEXT) continue;
        Db_putval(2, rfsg_point_count, DIMLIST, dl);
        const int32_t v = Db_getval(d.pnum);
        Db_forceval(v, d.pnum);
        written++;
    }
    EXPECT_GT(written, 50);
}

// ---- Cascades ------------------------------------------------------------------------------------

// Configuration writes whose actions write many neighbours: none of those nested writes misses its
// element or its range (an error line each).
TEST_F(Engine, ConfigurationCascadesPrintNoErrors) {
    struct Step { const char* name; int32_t value; int a, b; };
    const Step steps[] = {
        {"refr_num_of_sctn_grps_per_rack", 2, 1, 0},
        {"rfcp_num_of_comp", 2, 1, 0},
        {"rfcp_num_of_unld", 2, 1, 1},
        {"rfcp_rotate_comp_enabl", 1, 1, 0},
        {"rfct_num_of_circuits", 4, 1, 0},
        {"rfct_num_of_drives", 1, 1, 0},
        {"rfcd_cond_style", 1, 1, 0},
        {"rfcd_air_split_valve_enabl", 1, 1, 0},
        {"rfcd_split_method", 3, 1, 0},
        {"rfcd_avg_cond_num", 3, 1, 0},
        {"rfcd_avg_cond_type", 1, 1, 2},
        {"rfcd_avg_cond_compare", 1, 1, 0},
        {"rffn_exhaust_fan_enabl", 1, 1, 1},
        {"rffn_num_of_fans", 4, 1, 1},
        {"hvac_num_of_ahu", 2, 0, 0},
        {"hvac_cntl_mthd", 2, 1, 0},
        {"rtc_num_of_scheds", 3, 1, 0},
        {"rtc_sched_type", 11, 1, 3},
        {"hvac_cntl_mthd", 1, 1, 0},
        {"hvht_aux_type", 2, 1, 0},
        {"hvht_aux_type", 3, 1, 0},
        {"emon_num_of_meters", 3, 0, 0},
        {"emon_is_an_emon", 6, 2, 0},
        {"emon_num_of_meters", 1, 0, 0},
        {"refr_num_of_sctn_grps_per_rack", 0, 1, 0},
        {"refr_num_of_sctn_grps_per_rack", 1, 2, 0},
        {"refr_two_stage_cntl_enabl", 1, 2, 0},
        {"rfct_num_of_circuits", 2, 1, 0},
        {"rfct_mon_defr_oi_enab", 1, 1, 2},
        {"rfct_mon_defr_oi_enab", 0, 1, 2},
        {"rfct_num_of_circuits", 0, 1, 0},
        {"hvac_cntl_mthd", 2, 1, 0},
        {"hvdh_type", 3, 1, 0},
        {"hvdh_num_of_dh_stages", 4, 1, 0},
        {"hvdh_num_of_dh_stages", 1, 1, 0},
        {"hvdh_humid_nsetbk_offset", 100, 1, 0},
        {"hvcr_setpoint_enable", 1, 1, 0},
        {"hvcr_setpoint_enable", 0, 1, 0},
        {"hvdm_econ_hum_deadband", 100, 1, 0},
        {"mis_vo_count", 3, 0, 0},
        {"mis_vo_digi_override_ntype", 1, 2, 0},
        {"mis_vo_count", 0, 0, 0},
        {"movr_number_of_overrides", 2, 0, 0},
        {"movr_number_of_overrides", 0, 0, 0},
        {"hist_disp_graph_max", 5, 0, 0},
    };
    for (const Step& s : steps) {
        const int pnum = Db_pnum_of_name(s.name);
        ASSERT_GT(pnum, 0) << s.name;
        Diag_text().clear();
        const Parm_def& d = *Db_parm_def(pnum);
        const int rc = d.ndims == 0 ? Db_putval(s.value, pnum)
                       : d.ndims == 1 ? Db_putval(s.value, pnum, s.a)
                                      : Db_putval(s.value, pnum, s.a, s.b);
        EXPECT_EQ(AOK, rc) << s.name;
        EXPECT_EQ(0, Error_lines(Diag_text())) << s.name << " = " << s.value << ":\n" << Diag_text();
    }
}

// ---- Random writes -------------------------------------------------------------------------------

// Random valid values into random elements of parameters with actions, from a fixed seed: no
// crash, no error line; a refused value (the action's veto) is a normal answer.
TEST_F(Engine, SeededRandomWritesOfParametersWithActions) {
    std::vector<int> with_action;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.write_action && d.bp_role != BPR_ARRAY && d.base_kind < BK_TEXT)
            with_action.push_back(i);
    }
    ASSERT_GT(with_action.size(), 400u);
    std::map<std::string, std::string> faults;   // parameter -> its first faulty cascade
    std::mt19937 rng(36);
    // A few seconds under the sanitizers; ENGINE_RANDOM_WRITES asks for a longer run.
    const char* asked = std::getenv("ENGINE_RANDOM_WRITES");
    const int writes = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 5000;
    for (int n = 0; n < writes; n++) {
        const Parm_def& d = Parm_defs[with_action[rng() % with_action.size()]];
        int32_t idx[3] = {1, 1, 1};
        for (int k = 0; k < d.ndims; k++) idx[k] = 1 + (int)(rng() % (uint32_t)Dim_kind[d.dim_kind[k]].size);
        int32_t v;
        if (d.bp_role == BPR_REFS) {
            v = (rng() & 1) ? BP_ALLOCATE : BP_FREE;
        } else {
            const int64_t span = (int64_t)d.max - d.min + 1;
            v = (int32_t)(d.min + (int64_t)(rng() % (uint64_t)(span > 0 ? span : 1)));
        }
        Diag_text().clear();
        int rc;
        switch (d.ndims) {
        case 0: rc = Db_putval(v, d.pnum); break;
        case 1: rc = Db_putval(v, d.pnum, idx[0]); break;
        case 2: rc = Db_putval(v, d.pnum, idx[0], idx[1]); break;
        default: rc = Db_putval(v, d.pnum, idx[0], idx[1], idx[2]); break;
        }
        if (Nested_error_lines(Diag_text(), rc) > 0) {
            std::string& first = faults[Db_parm_name(Db_pidx(d.pnum))];
            if (first.empty()) first = std::to_string(v) + " at " + std::to_string(idx[0]) + "," + std::to_string(idx[1]) + "," +
                                      std::to_string(idx[2]) + ": " + First_error(Diag_text());
        }
    }
    std::string list;
    for (const auto& f : faults) list += f.first + " = " + f.second + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " parameters:\n" << list;
}

}  // namespace
