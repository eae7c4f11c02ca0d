// The dictionary against every stated fact of the parameter index (number and name, dimensions,
// value type, element size, limits, default, default function), and the generator's refusal of
// inconsistent rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"
#include "rw_fixture.h"
#include "tests/test_paths.h"

namespace {

struct Fact {
    std::string where;   // file:line of the statement
    int pnum;
    std::string name, attr, value, raw;
    bool from_default_table;   // a row of the computed-default table
};

std::vector<Fact> Read_facts() {
    std::vector<Fact> out;
    std::ifstream in(std::string(SHARED_INDEX) + "/param-facts.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ls(line);
        std::string cell;
        while (std::getline(ls, cell, '\t')) f.push_back(cell);
        if (f.size() < 9 || f[0] == "file") continue;
        out.push_back({f[0] + ":" + f[1], std::stoi(f[3]), f[4], f[5], f[6], f[8], f[7] == "dfn"});
    }
    return out;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string x;
    while (std::getline(ss, x, sep)) out.push_back(x);
    return out;
}

// Statements the dictionary deliberately does not follow, by number, attribute and stated value,
// each with the reason.  Where two statements about one parameter disagree, the one describing
// the parameter's own subsystem holds.
struct Exception {
    int pnum;
    const char* attr;
    const char* value;
    const char* reason;
};
const Exception Exceptions[] = {
    {1053, "name", "digi_name", "1053 is the XML item id of the point-name write; digi_name sits in the digital family range"},
    {1081, "name", "anlg_name", "1081 is the XML item id of the point-name write; anlg_name sits in the analog family range"},
    {4639, "name", "no_func", "4639 is the display condition code of no_func, not a parameter"},
    {9070, "name", "lshd_start_time", "9070 is the XML item id of the load-shed start time"},
    {9080, "name", "lshd_stop_time", "9080 is the XML item id of the load-shed stop time"},
    {9090, "name", "lshd_vq740_level", "9090 is the XML item id of the load-shed level"},
    {9100, "name", "lshd_new_level", "9100 is the XML item id of the new load-shed level"},
    {1150, "dims", "dims:kinds=SG", "the same statement gives slots 1 to 32 of each group: per group and slot"},
    {1333, "min", "1", "1..5 is a subcooler a circuit names; 0 (no subcooler) is the default and the tabled range is 0..5"},
    {3138, "default", "5", "the default 5 belongs to hvfn_lockout_delay, stated in the same cell"},
    {4027, "type", "type:light level=F2FC/base2", "the lighting control keeps the computed level as a plain float"},
    {4081, "default", "800", "written in stored tenths: 800 is the tabled default 80.0"},
    {4280, "dims", "dims:kinds=SG,CT", "case controllers are assigned per case (suction group, circuit and case)"},
    {4283, "dims", "dims:kinds=RK", "the control and the screens index the pack controller by suction group (12 entries)"},
    {1777, "min", "1", "1..3 is the range the screens offer; a suction group without circuits has 0 drives (its count action writes 0)"},
    {4819, "esize", "17", "16 characters is the display width; the tabled text holds 16 bytes with the terminator"},
    {3251, "type", "type:F2PSI=F2PSI", "the cell names two parameters: the index is the analog point index, F2PSI belongs to hvcl_max_suction_setpoint"},
    {3251, "default", "85", "the cell names two parameters: the default 85.0 belongs to hvcl_max_suction_setpoint"},
};

const Exception* Find_exception(const Fact& f) {
    for (const Exception& e : Exceptions)
        if (e.pnum == f.pnum && f.attr == e.attr && f.value == e.value) return &e;
    return nullptr;
}

bool Near(double stated, double have) { return std::fabs(stated - have) <= std::max(0.5, std::fabs(stated) * 1e-5); }

// Kind names of a definition's dimensions, outermost first.
std::vector<int> Kinds(const Parm_def& d) { return std::vector<int>(d.dim_kind, d.dim_kind + d.ndims); }

// "" when the definition agrees with the stated dimensions, else the reason.
std::string Check_dims(const Parm_def& d, const Fact& f) {
    if (f.value == "scalar") return d.ndims == 0 ? "" : "has dimensions";
    std::map<std::string, std::string> parts;
    for (const std::string& p : Split(f.value.substr(5), ';')) {
        size_t eq = p.find('=');
        if (eq != std::string::npos) parts[p.substr(0, eq)] = p.substr(eq + 1);
    }
    if (parts.count("unknown")) return "skip";
    std::vector<std::string> kinds = parts.count("kinds") ? Split(parts["kinds"], ',') : std::vector<std::string>{};
    std::vector<std::string> sizes = parts.count("sizes") ? Split(parts["sizes"], ',') : std::vector<std::string>{};
    const size_t n = kinds.empty() ? sizes.size() : kinds.size();
    std::vector<int> have = Kinds(d);
    // Brackets written after the name, "[3] per point" and dimensions named only by a free noun
    // ("per stage") give the innermost dimensions.
    bool all_free = !kinds.empty();
    for (const std::string& k : kinds) all_free = all_free && k == "*";
    const bool inner = std::regex_search(f.raw, std::regex("`\\s*\\[|\\]\\s*per\\b")) || all_free;
    if (inner && have.size() > n) have.erase(have.begin(), have.end() - (long)n);
    if (have.size() != n) return "has " + std::to_string(d.ndims) + " dimensions";
    for (size_t i = 0; i < n; i++) {
        if (!kinds.empty() && kinds[i] != "*" && kinds[i] != "?") {
            bool hit = false;
            for (const std::string& alt : Split(kinds[i], '|')) hit = hit || alt == Dim_kind[have[i]].name;
            if (!hit) return std::string("dimension ") + Dim_kind[have[i]].name;
        }
        if (!sizes.empty() && sizes[i] != "?" && Dim_kind[have[i]].size != std::stoi(sizes[i]))
            return std::string("dimension ") + Dim_kind[have[i]].name + " of " + std::to_string(Dim_kind[have[i]].size);
    }
    return "";
}

std::string Check_type(const Parm_def& d, const Fact& f) {
    // type:<label>[=T1,T2][/baseA,B]
    std::smatch m;
    static const std::regex rx("type:([^=/]+)(?:=([A-Z0-9,]+))?(?:/base([\\d,]+))?");
    if (!std::regex_match(f.value, m, rx)) return "skip";
    const std::string name = Data_type_def[d.value_type].name;
    if (m[2].matched) {
        bool hit = false;
        for (const std::string& t : Split(m[2], ',')) hit = hit || t == name;
        if (!hit) return "type " + name;
    }
    if (m[3].matched) {
        bool hit = false;
        for (const std::string& b : Split(m[3], ',')) hit = hit || std::stoi(b) == d.base_kind;
        if (!hit) return "type " + name;
    }
    return "";
}

class DictFacts : public DbTest {
protected:
    // The default a default function gives the first element (run mode 74), in stored units.
    int32_t Computed_default(int pnum) {
        const Parm_def& d = *Db_parm_def(pnum);
        if (d.bp_role == BPR_ARRAY) Db_setdefault(pnum, BPINDEX, 1);
        else if (d.ndims == 0) Db_setdefault(pnum);
        else if (d.ndims == 1) Db_setdefault(pnum, 1);
        else if (d.ndims == 2) Db_setdefault(pnum, 1, 1);
        else Db_setdefault(pnum, 1, 1, 1);
        return Stat(pnum);
    }

    // "" when the definition agrees with the fact, "skip" when the fact cannot be compared.
    std::string Check(const Fact& f) {
        const int pidx = Db_pidx(f.pnum);
        if (f.attr == "name") {
            if (pidx < 0) return "no parameter has this number (the name is at " + std::to_string(Db_pnum_of_name(f.name.c_str())) + ")";
            return f.name == Db_parm_name(pidx) ? "" : std::string("the number holds ") + Db_parm_name(pidx);
        }
        // Attributes are checked on the named parameter (a wrong number is a name fact's failure).
        const int pnum = Db_pnum_of_name(f.name.c_str());
        if (pnum < 0) return "no such name";
        const Parm_def& d = *Db_parm_def(pnum);
        if (f.attr == "dfn") return d.default_fn ? "" : "no default function";
        if (f.attr == "dims") return Check_dims(d, f);
        if (f.attr == "type") return Check_type(d, f);
        if (f.attr == "esize") return d.elem_size == std::stoi(f.value) ? "" : "element size " + std::to_string(d.elem_size);
        if (f.attr == "min" || f.attr == "max" || f.attr == "default") {
            if (d.base_kind == BK_TEXT) return "skip";   // character codes and the fill character
            const double stated = std::stod(f.value) * (d.base_kind == BK_FLOAT ? 10 : 1);
            int32_t have = f.attr == "min" ? d.min : f.attr == "max" ? d.max : d.dflt;
            if (f.attr == "default" && f.from_default_table && d.default_fn) have = Computed_default(pnum);
            return Near(stated, have) ? "" : f.attr + " " + std::to_string(have) + " (stored units)";
        }
        return "skip";
    }
};

}  // namespace

TEST_F(DictFacts, EveryStatedFactHolds) {
    std::vector<Fact> facts = Read_facts();
    if (facts.empty()) GTEST_SKIP() << "no parameter facts at " << SHARED_INDEX;
    int checked = 0, excepted = 0;
    std::set<const Exception*> used;
    for (const Fact& f : facts) {
        std::string why = Check(f);
        if (why == "skip") continue;
        checked++;
        const Exception* e = Find_exception(f);
        if (e) {
            used.insert(e);
            excepted++;
            EXPECT_NE(why, "") << f.pnum << " " << f.attr << ": listed as an exception but holds";
            continue;
        }
        EXPECT_EQ(why, "") << f.pnum << " " << f.name << " " << f.attr << " [" << f.value << "] at " << f.where
                           << ": " << f.raw;
    }
    for (const Exception& e : Exceptions) EXPECT_TRUE(used.count(&e)) << e.pnum << " " << e.attr << " is no longer stated";
    EXPECT_GT(checked, 6000);
    std::printf("checked %d facts, %d listed exceptions\n", checked, excepted);
}

// Shapes stated in words the index cannot read ("per g and c", "up to 600 entries", "unit, 23
// outputs"): the operator interface's work list, the networked-node alarm tables and the
// per-compressor short-cycle ring among them.
TEST(DictShapes, ShapesStatedInWordsHold) {
    struct Case { const char* name; const char* kinds; } cases[] = {
        {"list_mmi_bp", "CLIST"}, {"list_mmi_bp2", "CLIST"}, {"list_pnum", "CLIST"}, {"list_ldp", "CLIST"},
        {"list_odp", "CLIST"}, {"list_view", "CLIST"}, {"list_formula_show", "CLIST"},
        {"list_formula_token", "CLIST"}, {"list_formula_edit", "CLIST"}, {"list_formula_wid", "CLIST"},
        {"list_lkup", "CLIST"}, {"list_nodetype", "CLIST"},
        {"almg_gn_action", "OCTL,GNALM"}, {"almg_generic_vq2", "OCTL,GNALM"}, {"octl_generic_alarm_list", "OCTL,GNALM"},
        {"octl_generic_value", "OCTL,GPARM"}, {"octl_description", "OCTL,SECT"},
        {"almr_cyc_comp_count", "SG,CP"}, {"almr_cyc_comp_index", "SG,CP"}, {"almr_cyc_comp_secs", "SG,CP,CYCLS"},
        {"hvac_ct_stage_rly", "AH,CTSTG"}, {"rfgn_drive", "SG,RFDRV"}, {"comm_ethernet_type", "PN"},
        {"dbsy_node_status", "NTYPE,NADDR"}, {"dbsy_node_status_rco", "RCOND,RCOMD"},
        {"syst_acct_codes", "AUTHC,ACCTC"}, {"acfg_action_sel", "AACMP,AACT"},
        {"hvdh_staging_outp", "AH,DHS"}, {"mis_vo_digi_override_ntype", "MISVO"}, {"movr_oi_index", "MOVR"},
        {"movr_number_of_overrides", ""}, {"mis_conv_min_value", "SICNV"}, {"mis_conv_max_value", "SICNV"},
        {"mis_conv_min_vdc", "SICNV"}, {"mis_conv_max_vdc", "SICNV"}, {"octl_init_time", "OCTL"},
        {"comm_phone_dial_delay_sp", "PN"}, {"rfct_dewpoint_method", ""}, {"ethe_ntp_server_by_name", ""},
        // The store's sensor lists and the values the site works out from them; the groups'
        // reaction-time rows; per-board counters; breakers per panel; errors per language.
        {"glob_dewpoint_sensor", "HS"}, {"glob_inside_humidity", "HS"}, {"rfct_inside_humidity", ""},
        {"rfct_inside_dewpoint", ""}, {"rfsg_mlc_target_offst", ""}, {"rfct_mlc_kp", ""}, {"rfct_mlc_tn", ""},
        {"rfcp_react_time", "SG"}, {"rfcp_unld_react_time", "SG"}, {"rfcp_inv_react_time", "SG"},
        {"ecio_cfg16_counter", "2"}, {"ecio_cfg16_counters", "2,ECIND"}, {"ecio_cfg16_chan_typ", "ECIND"},
        {"lite_powerlink_state_actual", "LP,LPCIR"}, {"lite_cutler_state_actual", "CH,CHCIR"},
        {"syst_lang_error", "LANG"}, {"syst_lang_enabl", "LANG"},
    };
    for (const Case& c : cases) {
        const int pnum = Db_pnum_of_name(c.name);
        ASSERT_GE(pnum, 0) << c.name;
        std::string have;
        for (int k : Kinds(*Db_parm_def(pnum))) have.append(have.empty() ? "" : ",").append(Dim_kind[k].name);
        EXPECT_EQ(have, c.kinds) << c.name;
    }
    // The work list holds 600 entries (element 1 the count of a point list).
    EXPECT_EQ(Dim_kind[Db_parm_def(Db_pnum_of_name("list_mmi_bp"))->dim_kind[0]].size, 600);
    // Data point and output numbers of the history point list reach 600 and 300.
    EXPECT_GE(Db_parm_def(Db_pnum_of_name("list_ldp"))->max, 600);
    EXPECT_GE(Db_parm_def(Db_pnum_of_name("list_odp"))->max, 300);
    // Times in seconds since 1970 and the analog graph scale need 32 bits.
    for (const char* name : {"octl_init_time", "octl_upload_time", "hist_disp_graph_min", "hist_disp_graph_max"})
        EXPECT_EQ(Db_parm_def(Db_pnum_of_name(name))->elem_size, 4) << name;
    // The two time server names are texts like the two server addresses; choosing names is on/off.
    const Parm_def& by_address = *Db_parm_def(Db_pnum_of_name("ethe_cfg_ntp_server"));
    const Parm_def& names = *Db_parm_def(Db_pnum_of_name("ethe_cfg_ntp_server_nm"));
    EXPECT_EQ(names.value_type, by_address.value_type);
    EXPECT_EQ(names.elem_size, by_address.elem_size);
    EXPECT_EQ(Dim_kind[names.dim_kind[0]].size, 2);
    EXPECT_EQ(Db_parm_def(Db_pnum_of_name("ethe_ntp_server_by_name"))->max, 1);
    // The dew-point method is a one-byte choice, not a temperature.
    EXPECT_EQ(Db_parm_def(Db_pnum_of_name("rfct_dewpoint_method"))->elem_size, 1);
    // A controller's version text: 20 characters and the terminator.
    EXPECT_EQ(Db_parm_def(Db_pnum_of_name("octl_vqc16x_rtc_version"))->elem_size, 21);
    // The offset of the most loaded case is a temperature difference of 1.0 by default.
    const Parm_def& offset = *Db_parm_def(Db_pnum_of_name("rfsg_mlc_target_offst"));
    EXPECT_EQ(offset.value_type, Db_parm_def(Db_pnum_of_name("rfsg_algo_kelvin_adj"))->value_type);
    EXPECT_EQ(offset.dflt, 10);
    // Schedule types are 10 (standard) and 11 (relative), standard by default, for every kind of
    // schedule that shows them through the schedule-type list.
    for (const char* name : {"lite_sched_type", "gsp_sched_type", "hvac_ct_sched_type"}) {
        const Parm_def& d = *Db_parm_def(Db_pnum_of_name(name));
        EXPECT_EQ(d.min, 10) << name;
        EXPECT_EQ(d.max, 11) << name;
        EXPECT_STREQ(Get_list_phrase(4346, d.dflt), "Standard") << name;
    }
}

// The site's own rows: the machine-room exhaust fans belong to no rack (their settings are single
// values, the fans' points and statuses per fan, the room sensors per sensor), and the counts of
// the store's humidity and dew-point sensors and of the phase-loss monitors are one for the site.
TEST(DictShapes, SiteRowsHaveNoRackOrUnitIndex) {
    for (int i = 0; i < NUM_PARMS; ++i) {
        const std::string name = Db_parm_name(i);
        if (name.rfind("rffn_", 0) != 0) continue;
        const Parm_def& d = Parm_defs[i];
        const std::vector<int> kinds = Kinds(d);
        if (name == "rffn_fan_outp" || name == "rffn_fan_inp" || name == "rffn_fan_status")
            EXPECT_EQ(kinds, std::vector<int>{DK_FN}) << name;
        else if (name == "rffn_exha_rm_temp" || name == "rffn_avg_exha_exclude")
            EXPECT_EQ(kinds, std::vector<int>{DK_SENS}) << name;
        else
            EXPECT_TRUE(kinds.empty()) << name;
    }
    for (int p : {hvac_num_humi_sensors, hvac_num_dept_sensors, hvac_num_phase_loss_monitors})
        EXPECT_EQ(Parm_defs[Db_pidx(p)].ndims, 0) << p;
}

// A networked controller's reported values land at the first parameter of its node type's value
// block plus the field index, in whatever row stands there: a block holds the node type's own rows
// and spare rows only, so no reported field overwrites a setting of another kind (the display's
// idle time-out or a self-test switch in the case controllers' block, a unit's dehumidification
// lockout or a lighting panel's breaker state in the rooftop controllers'). A row that moved out
// left a retired number or a spare, and its older images load at the new number.
TEST(DictShapes, ValueBlocksHoldTheirOwnRows) {
    const struct {
        int type, first, last;
        const char* own;
        int least;
    } blocks[] = {{4, 6000, 6254, "wk16_", 100}, {5, 2300, 2649, "wkrt_", 150}};
    for (const auto& b : blocks) {
        const Octl_node_desc& d = Octl_node_descs[b.type];
        ASSERT_EQ(d.first_param, b.first);
        ASSERT_EQ(d.last_param, b.last);
        int rows = 0;
        for (int p = d.first_param; p <= d.last_param; ++p) {
            if (Db_pidx(p) < 0) continue;
            const std::string name = Db_parm_name(Db_pidx(p));
            ++rows;
            EXPECT_TRUE(name.rfind(b.own, 0) == 0 || name.find("_spare_") != std::string::npos) << p << " " << name;
        }
        EXPECT_GT(rows, b.least) << b.own;
    }
    // Each moved row's old number is retired or a spare, and its new number outside every block.
    ASSERT_GT(Db_moved_row_count(), 0);
    for (int k = 0; k < Db_moved_row_count(); ++k) {
        int from = 0, to = 0;
        ASSERT_TRUE(Db_moved_row(k, &from, &to));
        EXPECT_TRUE(Db_pidx(from) < 0 || std::string(Db_parm_name(Db_pidx(from))).find("_spare_") != std::string::npos) << from;
        ASSERT_GE(Db_pidx(to), 0) << to;
        for (const auto& b : blocks) EXPECT_FALSE(to >= b.first && to <= b.last) << to;
    }
}

namespace {

// Runs the generator on a copy of the table with one row replaced; returns its exit status and
// its message.
int Generate_with(const std::string& pnum, const std::string& row, std::string* msg) {
    const std::string root = SOURCE_ROOT;
    char dir[] = "/tmp/dictgenXXXXXX";
    if (!mkdtemp(dir)) return -1;
    std::ifstream in(root + "/data/dict/params.tsv");
    std::ofstream out(std::string(dir) + "/params.tsv");
    std::string line;
    while (std::getline(in, line)) out << (line.rfind(pnum + "\t", 0) == 0 ? row : line) << "\n";
    out.close();
    const std::string cmd = "python3 " + root + "/data/dict/gen_dict.py " + dir + "/params.tsv " + root +
                            "/Database/DB74-DEF.h " + dir + "/out " + root +
                            // every module folder: a callback the table names must be defined in one
                            " port flash kernel Database devices alarms history control actions Mmi remote xml http"
                            " service win program > " +
                            dir + "/msg 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream m(std::string(dir) + "/msg");
    msg->assign(std::istreambuf_iterator<char>(m), std::istreambuf_iterator<char>());
    (void)!std::system((std::string("rm -rf ") + dir).c_str());
    return rc;
}

}  // namespace

TEST(DictGenerator, RefusesRowsThatDoNotFitTheirStorageOrLimits) {
    struct Case { const char* pnum; const char* row; const char* complaint; } cases[] = {
        {"1106", "1106\trfsg_max_kelvin_variance\tBYTE\tSG\t0\t255\t400\t-\t-\t-\t-\t-\t1\t-\t-\t-\t-\tgiven", "dflt 400 does not fit"},
        {"1189", "1189\trfsg_mins_past_offline_thresh\tWDURAT\tSG\t0\t999\t-1\t-\t-\t-\t-\t-\t2\t-\t-\t-\t-\tgiven", "does not fit"},
        {"1135", "1135\trfsg_adjusted_accum\tBYTE\tSG\t-99\t99\t0\t-\t-\t-\t-\t-\t1\t-\t-\t-\t-\tgiven", "min -99 does not fit"},
        {"7035", "7035\tacfg_node_type\tBYTE\t-\t0\t16\t17\t-\t-\t-\t-\t-\t1\t-\t-\t-\t-\tgiven", "default 17 outside 0..16"},
        {"1203", "1203\trfcp_btus\tFLOAT2\tSG,CP\t0\t40000\t0\t-\t-\t-\t-\t-\t2\t-\t-\t-\t-\tgiven", "max 40000 does not fit"},
    };
    for (const Case& c : cases) {
        std::string msg;
        EXPECT_NE(0, Generate_with(c.pnum, c.row, &msg)) << c.pnum;
        EXPECT_NE(msg.find(c.complaint), std::string::npos) << c.pnum << ": " << msg;
    }
    // The "none" marker 255 of a byte may stand outside the limits; the table itself passes.
    std::string msg;
    EXPECT_EQ(0, Generate_with("7035", "7035\tacfg_node_type\tBYTE\t-\t0\t16\t255\t-\t-\t-\t-\t-\t1\t-\t-\t-\t-\tgiven", &msg)) << msg;
}

TEST(DictGenerator, SpareRowsHoldOneElement) {
    for (int i = 0; i < NUM_PARMS; i++) {
        const std::string name = Db_parm_name(i);
        if (name.find("_spare_") != std::string::npos) { EXPECT_EQ(Parm_defs[i].ndims, 0) << name; }
    }
}
