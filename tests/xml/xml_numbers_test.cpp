// Numbers a client sends: a written value must be a whole finite number within the item's limits,
// else the element's error and nothing stored; objects that do not exist answer their error; and
// numbers far outside any range never overflow the handlers that read them.
#include "xtree_refr.h"

namespace {
class XmlNumbers : public XtreeRefrTest {
 protected:
  void SetUp() override {
    XtreeRefrTest::SetUp();
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_putval(0, rfct_type, 1, 1);
    Db_putfval(38.0f, rfct_target_temp, 1, 1);
  }
  // The error attribute the reply of a write_value leaves on its setpoint element.
  static std::string write_error(const std::string& tag, const std::string& set) {
    const std::string r = write(tag, set);
    const size_t s = r.find("<setpoint ");
    const size_t e = s == std::string::npos ? s : r.find(" error=\"", s);
    if (e == std::string::npos) return r;
    return r.substr(e + 1, r.find('"', e + 8) + 1 - (e + 1));
  }
};

const std::string CT1 = "SYS.RKS.RK[1].SGS.SG[1].CTS.CT[1]";

TEST_F(XmlNumbers, SetTextsThatAreNoWholeFiniteNumberAreRefused) {
  for (const char* text : {"abc", "", " ", "0x10", "inf", "-inf", "nan", "12abc", "1,5", "1e999", "--1", "1.2.3", "+"}) {
    EXPECT_EQ(write_error(CT1 + ".set", text), "error=\"11\"") << '"' << text << '"';
    EXPECT_FLOAT_EQ(Db_getfval(rfct_target_temp, 1, 1), 38.0f) << '"' << text << '"';
  }
  // Whole numbers are taken, blanks around them too.
  struct Case {
    const char* text;
    float stored;
  } cases[] = {{"12", 12.0f}, {"-4.5", -4.5f}, {" 30.5 ", 30.5f}, {"2.5e1", 25.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(write_error(CT1 + ".set", c.text), "error=\"0\"") << c.text;
    EXPECT_FLOAT_EQ(Db_getfval(rfct_target_temp, 1, 1), c.stored) << c.text;
  }
}

TEST_F(XmlNumbers, IntegerItemsTakeWholeNumbersOnly) {
  const std::string use = "SYS.RKS.RK[1].SGS.SG[1].NSB.u";
  for (const char* text : {"1.5", "1abc", "0x1", "nan", "99999999999"}) {
    EXPECT_EQ(write_error(use, text), "error=\"11\"") << text;
    EXPECT_EQ(answer(use), "val=\"0\"") << text;
  }
  // A whole number outside the item's limits is refused by the database's bounds.
  EXPECT_EQ(write_error(use, "2"), "error=\"72\"");
  EXPECT_EQ(answer(use), "val=\"0\"");
  EXPECT_EQ(write_error(use, "1"), "error=\"0\"");
  EXPECT_EQ(answer(use), "val=\"1\"");
}

// The database's own bounds decide (-99.0 to 150.0 for the target): beyond them the write is
// refused as a failed update.
TEST_F(XmlNumbers, AValueOutsideTheItemsLimitsIsRefused) {
  for (const char* v : {"150.5", "-99.5", "1e30"}) {
    EXPECT_EQ(write_error(CT1 + ".set", v), "error=\"72\"") << v;
    EXPECT_FLOAT_EQ(Db_getfval(rfct_target_temp, 1, 1), 38.0f) << v;
  }
}

TEST_F(XmlNumbers, AWriteToAnObjectThatDoesNotExistAnswersItsError) {
  for (const char* ct : {"CT[3]", "CT[99]", "CT[0]"}) {
    EXPECT_EQ(write_error("SYS.RKS.RK[1].SGS.SG[1].CTS." + std::string(ct) + ".set", "30"), "error=\"10\"") << ct;
  }
  EXPECT_FLOAT_EQ(Db_getfval(rfct_target_temp, 1, 1), 38.0f);
}

// A browse position far beyond the parameter numbers reads as the farthest one.
TEST_F(XmlNumbers, HugeBrowsePositionsDoNotOverflow) {
  struct Case {
    const char *index, *offset;
    int shown;
  } cases[] = {
      {"99999999999999999999", "99999999999999999999", 1000},   // past the last, forward: the first
      {"-99999999999999999999", "-99999999999999999999", 9899},  // before the first, back: the last
      {"9223372036854775807", "0", 9899},
  };
  for (const Case& c : cases) {
    const std::string b = Tree_reply(std::string("<cmd action=\"read_database_parms\" all=\"1\" index=\"") + c.index +
                                     "\" offset=\"" + c.offset + "\"/>");
    int shown = c.shown;
    for (int step = shown == 1000 ? 1 : -1; Db_pidx(shown) < 0; shown += step) {}
    EXPECT_NE(b.find(" indexnew=\"" + std::to_string(shown) + "\""), std::string::npos) << c.index << "\n" << b;
  }
}
}  // namespace
