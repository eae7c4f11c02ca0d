// HVAC unit items whose value is worked out from the unit's state: the unit and stage status as
// output statuses, the night-setback status, the status text and the status lists of inputs that
// a unit may not have.
#include "xml_fixture.h"

namespace {
class XvalHvac : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Xml_context = {};
    Xml_context.hvac_index = 1;
    Xml_context.hvac_kind = 0;
    Xml_language = 0;
  }
};

TEST_F(XvalHvac, UnitStatusFromTheFanStatus) {
  struct Case {
    int fan, status, answer;
  } cases[] = {{0, 0, 3}, {0, 22, 4}, {1, 0, 2}, {2, 0, 1}, {2, 23, 4}, {3, 0, 1}, {5, 0, 0}, {10, 0, 0},
               {11, 0, 1}, {12, 0, 0}, {13, 0, 1}};
  for (const Case& c : cases) {
    Db_putval(c.fan, hvac_fan_status, 1);
    Db_putval(c.status, hvac_status, 1);
    int32_t v = -1;
    ASSERT_EQ(Xval_geti(670, &v), 0) << c.fan;
    EXPECT_EQ(v, c.answer) << c.fan << " " << c.status;
  }
  int32_t v;
  Xml_context.hvac_kind = 6;
  EXPECT_EQ(Xval_geti(670, &v), 10);
  // The text: a load-shed unit says so, and a failed fan proof wins over it.
  Xml_context.hvac_kind = 0;
  char t[Xval_text_size];
  Db_putval(22, hvac_status, 1);
  Db_putval(2, hvac_fan_status, 1);
  ASSERT_EQ(Xval_gets(671, t), 0);
  EXPECT_STREQ(t, "Down - Load Shed");
  Db_putval(6, hvac_fan_status, 1);
  ASSERT_EQ(Xval_gets(671, t), 0);
  EXPECT_STREQ(t, "Fan proof fail");
}

TEST_F(XvalHvac, StageAndNightSetbackStatus) {
  struct Case {
    int cool, answer;
  } cases[] = {{0, 3}, {1, 2}, {2, 0}, {3, 1}, {4, 1}, {7, 0}, {16, 0}, {17, 1}};
  Xml_context.stage_index = 2;
  for (const Case& c : cases) {
    Db_putval(c.cool, hvac_cool_status, 1, 2);
    int32_t v = -1;
    ASSERT_EQ(Xval_geti(727, &v), 0) << c.cool;
    EXPECT_EQ(v, c.answer) << c.cool;
  }
  int32_t v;
  char t[Xval_text_size];
  EXPECT_EQ(Xval_geti(753, &v), 10);   // night setback not in use
  Xml_context.setback_kind = 1;
  Db_putval(1, hvcl_nsetbk_active, 1);
  ASSERT_EQ(Xval_geti(753, &v), 0);
  EXPECT_EQ(v, 1);
  Db_putval(1, hvac_manager_override, 1);
  ASSERT_EQ(Xval_geti(753, &v), 0);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(Xval_gets(754, t), 0);
  EXPECT_STREQ(t, "Override");
}

TEST_F(XvalHvac, HeatingStagesAndDehumidifyStatus) {
  struct Case {
    int heat, answer;
  } cases[] = {{0, 3}, {1, 2}, {2, 0}, {4, 1}, {10, 0}, {14, 1}, {16, 0}, {17, 1}};
  Xml_context.stage_index = 1;
  for (const Case& c : cases) {
    Db_putval(c.heat, hvac_heat_status, 1, 1);
    Db_putval(c.heat, hvac_aux_heat_status, 1, 1);
    int32_t v = -1, w = -1;
    ASSERT_EQ(Xval_geti(768, &v), 0) << c.heat;
    ASSERT_EQ(Xval_geti(814, &w), 0) << c.heat;
    EXPECT_EQ(v, c.answer) << c.heat;
    EXPECT_EQ(w, c.answer) << c.heat;
  }
  int32_t v;
  EXPECT_EQ(Xval_geti(850, &v), 10);   // only a desiccant-wheel unit has a dehumidify status
  Db_putval(2, hvdh_type, 1);
  Db_putval(2, hvac_fan_status, 1);
  Db_putval(23, hvac_status, 1);   // no load-shed case here: Auto-Off
  ASSERT_EQ(Xval_geti(850, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(Xval_geti(868, &v), 10);   // the dehumidify night setback is not enabled
  Db_putval(1, hvdh_nsetbk_enable, 1);
  Db_putval(1, hvdh_nsetbk_active, 1);
  ASSERT_EQ(Xval_geti(868, &v), 0);
  EXPECT_EQ(v, 1);
}

TEST_F(XvalHvac, InputStatusListsOnlyWhereTheInputExists) {
  char t[Xval_text_size];
  ASSERT_EQ(Xval_gets(680, t), 0);
  EXPECT_STREQ(t, "LIS_XML_OVERRIDE");
  Db_putval(1, hvfn_fan_type, 1);   // two-speed fan: no fan input
  EXPECT_EQ(Xval_gets(680, t), 10);
  EXPECT_EQ(Xval_gets(780, t), 10);   // no heat-reclaim proofs
  Db_putval(1, hvac_use_heat_rclm_proofs, 1);
  ASSERT_EQ(Xval_gets(780, t), 0);
  EXPECT_STREQ(t, "LIS_XML_OVERRIDE");
}
}  // namespace
