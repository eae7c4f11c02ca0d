// Panel lines that put a modulating output in manual (the circuit's regulator valve, the
// water-cooled condenser's water valve, the HVAC unit's gas valve and outside damper) and the copy
// lines of the generic controllers' configuration grids, which name the node parameter whose nodes
// the copy list offers.
#include <algorithm>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned CIRCUIT_SERVICE = 7133, WCC_STATUS = 7192, HEATING_STATUS = 7358, DAMPER = 7375;
constexpr unsigned PACK_GRID_CONFIG = 7315, EVAP_CONFIG = 7316, COPY_NODE_LIST = 7317, EVAPORATORS = 7122;
constexpr unsigned PUT_MMI_FLD = 6533, SET_CELL_TO_BOARD = 6640, GAS_VALVE_OPENING = 6585;

class Mmi_overrides : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  // The index of the open screen's field whose put is `put` (and, when given, whose parameter is
  // `p`); -1 none.
  static int Field_with_put(unsigned put, int p = -1) {
    for (int i = 0; i < screen_var_count; ++i)
      if (screen_v_flds[i].put == put && (p < 0 || screen_v_flds[i].p == p)) return i;
    return -1;
  }
  // Commits integer `v` to field `at` of the open screen, then opens the screen afresh.
  static void Commit(int at, int32_t v) {
    const unsigned screen = current_screen_moi;
    global_v_fld = &screen_v_flds[at];
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, v);
    Run_put_code(screen_v_flds[at].put);
    Open_fresh(screen);
  }
  static std::string Text_at(const Variable_field& f) { return Row(f.r).substr(f.c, f.w); }
  Variable_field field;
};

// The four outputs, each on its screen: the output that puts the line on the screen, its indexes at
// the context, the put of its automatic/manual line and the put of the line of the opening it holds
// in manual.
struct Output_case {
  const char* name;
  unsigned screen;
  int holder;
  unsigned put, value_put;
};
constexpr Output_case outputs[] = {
    {"regulator valve", CIRCUIT_SERVICE, rfct_temp_cntl_vo, 6828, PUT_MMI_FLD},
    {"water valve", WCC_STATUS, rfcd_wcc_temp_valve, 6829, PUT_MMI_FLD},
    {"gas valve", HEATING_STATUS, hvht_gas_valve_vo, 6830, GAS_VALVE_OPENING},
    {"outside damper", DAMPER, hvdm_outside_damper_vo, 6831, PUT_MMI_FLD},
};

// On an empty site the screens draw without a fault and leave the lines of the unassigned output
// blank; with the output assigned the line shows it in automatic.
TEST_F(Mmi_overrides, OutputLinesFollowTheAssignment) {
  for (const Output_case& c : outputs) {
    SCOPED_TRACE(c.name);
    Clear_site(field);
    std::string all = Open_fresh(c.screen);
    int at = Field_with_put(c.put);
    ASSERT_GE(at, 0);
    EXPECT_EQ(Text_at(screen_v_flds[at]).find_first_not_of(' '), std::string::npos) << all;
    EXPECT_EQ(screen_v_flds[at].N, 0);
    Clear_site(field);
    Point(c.holder, 1, 1, 1);
    all = Open_fresh(c.screen);
    at = Field_with_put(c.put);
    ASSERT_GE(at, 0);
    EXPECT_NE(Text_at(screen_v_flds[at]).find(Get_phrase(478)), std::string::npos) << all;
    EXPECT_EQ(screen_v_flds[at].N, 1);
  }
}

// Manual puts the output's point in manual override and keeps the choice with the point; Auto
// gives the point back to its control. The opening kept in manual is the point's own override
// value. The gas valve's relay follows its output: manual with it, on while the manual opening is
// above 0 (and switched with the opening set by hand).
TEST_F(Mmi_overrides, ManualAndAutoOverrideTheOutputPoint) {
  for (const Output_case& c : outputs) {
    SCOPED_TRACE(c.name);
    Clear_site(field);
    const int point = Point(c.holder, 1, 1, 1);
    const int other = Point(c.holder, 2, 2, 1);  // the same output of another object stays as it is
    const int relay = c.holder == hvht_gas_valve_vo ? Point(hvht_gas_valve, 1) : 0;
    Db_putval(30, anlg_override_value, BPINDEX, point);
    Db_putval(95, hvht_gas_valve_max_open, 1);  // the gas valve's opening by hand goes up to it
    Open_fresh(c.screen);
    const int at = Field_with_put(c.put);
    ASSERT_GE(at, 0);
    Commit(at, 1);
    EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, point), 2);
    EXPECT_EQ(Db_getval(anlg_auto_manual_cntl, BPINDEX, point), 1);
    EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, other), 0);
    EXPECT_NE(Text_at(screen_v_flds[at]).find(Get_phrase(2151)), std::string::npos) << Row(screen_v_flds[at].r);
    if (relay) {
      EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, relay), 2);
      EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, relay), 1);
    }
    const int v = Field_with_put(c.value_put, anlg_override_value);
    ASSERT_GE(v, 0);
    for (int32_t opening : {0, 45}) {
      Commit(v, opening);
      EXPECT_EQ(Db_getval(anlg_override_value, BPINDEX, point), opening);
      EXPECT_EQ(Db_getval(anlg_override_value, BPINDEX, other), 0);
      EXPECT_NE(Text_at(screen_v_flds[v]).find(std::to_string(opening)), std::string::npos) << Row(screen_v_flds[v].r);
      if (relay) { EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, relay), opening ? 1 : 0); }
    }
    Commit(at, 0);
    EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, point), 0);
    EXPECT_EQ(Db_getval(anlg_auto_manual_cntl, BPINDEX, point), 0);
    EXPECT_NE(Text_at(screen_v_flds[at]).find(Get_phrase(478)), std::string::npos) << Row(screen_v_flds[at].r);
    if (relay) {
      EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, relay), 0);
    }
  }
}

// A gas valve put in manual while its manual opening is 0 keeps its relay off.
TEST_F(Mmi_overrides, GasValveRelayOffAtAClosedManualOpening) {
  const int valve = Point(hvht_gas_valve_vo, 1);
  const int relay = Point(hvht_gas_valve, 1);
  Db_putval(1, digi_current_value, BPINDEX, relay);
  Open_fresh(HEATING_STATUS);
  const int at = Field_with_put(6830);
  ASSERT_GE(at, 0);
  Commit(at, 1);
  EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, valve), 2);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, relay), 2);
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, relay), 0);
}

// The evaporator list's Service line leads a circuit to its service screen, whose lines lead to
// the circuit's relay outputs, on/off inputs, sensor inputs and defrost service.
TEST_F(Mmi_overrides, CircuitServiceScreenIsReachedFromTheEvaporators) {
  bool chooser = false;
  for (const Variable_field& f : Screen_fields(EVAPORATORS)) chooser = chooser || f.put == 6570;
  EXPECT_TRUE(chooser);
  for (unsigned to : {7135u, 7145u, 7134u, 7147u}) EXPECT_TRUE(Links_to(CIRCUIT_SERVICE, to)) << to;
  Db_puts("Dairy 3", rfct_name, 1, 1);
  const std::string all = Open_fresh(CIRCUIT_SERVICE);
  EXPECT_TRUE(Has(all, "Dairy 3")) << all;
}

// The copy lines of the pack and evaporator controllers' grids name the node parameter of their
// kind in the first cell before the copy list opens, so the list offers the other controllers of
// that kind (with the same description) and no others, whatever the cell held before.
TEST_F(Mmi_overrides, CopyLineNamesTheNodeKindOfTheList) {
  const struct {
    unsigned from;
    int holder;
  } cases[] = {{PACK_GRID_CONFIG, rfgn_pack}, {EVAP_CONFIG, rfgn_addr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    Clear_site(field);
    Db_putval(1, refr_num_of_sctn_groups);
    Db_putval(2, rfct_type, 1, 1);  // a circuit of case controllers: no circuit rows in the list
    const int pack1 = Point(rfgn_pack, 1), pack2 = Point(rfgn_pack, 2);
    const int evap1 = Point(rfgn_addr, 1, 1, 1), evap2 = Point(rfgn_addr, 1, 2, 1);
    int addr = 10;
    for (int n : {pack1, pack2, evap1, evap2}) {
      Db_putval(addr++, Bp_kind[16].pnum[0], BPINDEX, n);  // a node address of its own
      Db_putval(1, octl_generic_file_idx, BPINDEX, n);
      Db_puts(n == pack1 || n == pack2 ? "Pack" : "Evap", octl_name, BPINDEX, n);
    }
    const int source = c.holder == rfgn_pack ? pack1 : evap1;
    const int target = c.holder == rfgn_pack ? pack2 : evap2;
    mmi_cells[0] = 2;  // left by an earlier dialog
    std::vector<Variable_field> fields = Screen_fields(c.from);
    auto line = std::find_if(fields.begin(), fields.end(), [](const Variable_field& f) { return f.put == SET_CELL_TO_BOARD; });
    ASSERT_NE(line, fields.end());
    EXPECT_EQ(line->link, COPY_NODE_LIST);
    global_v_fld = &*line;
    Run_put_code(line->put);
    EXPECT_EQ(mmi_cells[0], c.holder);
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_OCTL] = source;
    const std::string all = Open_and_read(COPY_NODE_LIST);
    ASSERT_EQ(Db_getval(list_count), 1) << all;
    EXPECT_EQ(Db_getval(list_mmi_bp, 2), target);
    EXPECT_TRUE(Has(all, c.holder == rfgn_pack ? "Pack" : "Evap")) << all;
    EXPECT_FALSE(Has(all, c.holder == rfgn_pack ? "Evap" : "Pack")) << all;
  }
}

// A field whose cell is out of the table's range changes no cell.
TEST_F(Mmi_overrides, CellBeyondTheTableIsLeftAlone) {
  for (int32_t& c : mmi_cells) c = 7;
  field.o = 76;
  field.b = rfgn_pack;
  Run_put_code(SET_CELL_TO_BOARD);
  for (int32_t c : mmi_cells) EXPECT_EQ(c, 7);
  field.o = 75;
  Run_put_code(SET_CELL_TO_BOARD);
  EXPECT_EQ(mmi_cells[75], rfgn_pack);
}

// The light panel rows' conditions read the kind the panel list stored at the row's own position
// (panels of the first family first, then those of the second), and nothing past the panels.
TEST_F(Mmi_overrides, PanelRowConditionsReadTheirOwnRow) {
  constexpr unsigned LIGHT_PANELS = 7507;
  constexpr unsigned ANY_PANEL = 5159, AS_PANEL = 5160, SECOND_FAMILY = 5161, FIRST_ONLY = 5162, SECOND_ONLY = 5163;
  Db_putval(2, lite_num_of_panels);
  Db_putval(2, lite_num_of_cutlers);
  for (int k = 1; k <= 2; ++k) {
    Point(lite_panel_addr, k);
    Point(lite_ch_addr, k);
  }
  const struct {
    int powerlink_type, row;
    bool any, first, second, as;
  } rows[] = {{0, 1, true, true, false, true},    {0, 2, true, true, false, true},
              {0, 3, true, false, true, false},   {0, 4, true, false, true, false},
              {0, 5, false, false, false, false}, {1, 2, true, true, false, false},
              {1, 3, true, false, true, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.powerlink_type << " row " << r.row);
    Db_putval(r.powerlink_type, lite_powerlink_type);
    Open_fresh(LIGHT_PANELS);
    ASSERT_EQ(bdpt_list_len, 4);
    Variable_field line{};
    line.o = uint16_t(r.row);
    global_v_fld = &line;
    EXPECT_EQ(Eval_cond_code(ANY_PANEL) != 0, r.any);
    EXPECT_EQ(Eval_cond_code(FIRST_ONLY) != 0, r.first);
    EXPECT_EQ(Eval_cond_code(SECOND_ONLY) != 0, r.second);
    EXPECT_EQ(Eval_cond_code(SECOND_FAMILY) != 0, r.second);
    EXPECT_EQ(Eval_cond_code(AS_PANEL) != 0, r.as);
  }
}

// The lighting screen's line to the zone list chooses no light panel: this screen builds no panel
// list, so the panel context and the list's panel kind stay as they were (a fresh site's empty list
// would otherwise give the second family's panel index 0).
TEST_F(Mmi_overrides, LightingLineToTheZonesKeepsThePanelContext) {
  constexpr unsigned LIGHTING = 7499, ZONE_LIST = 7500;
  Db_putval(2, lite_num_of_zones);
  Open_fresh(LIGHTING);
  Gl_putval(7, list_arg2, 1);
  int line = -1;
  for (int i = 0; i < screen_var_count; ++i)
    if (screen_v_flds[i].link == ZONE_LIST) line = i;
  ASSERT_GE(line, 0);
  Set_cursor_field(line);
  Run_sublist_code(screen_v_flds[line].sublist);
  Enter_field(0);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, ZONE_LIST);
  EXPECT_EQ(cur_dim[DK_CH], 1);
  EXPECT_EQ(cur_dim[DK_LP], 1);
  EXPECT_EQ(Db_getval(list_arg2, 1), 7);
}

}  // namespace
