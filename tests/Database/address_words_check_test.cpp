// The tests' build checks each database call's address words at run time: a call that passes
// fewer or more words than its address takes is named with its file and line, and the calls that
// pass what the address takes (index words, ranges, a Dimlist, a point selector) go unnamed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Database/DB.h"

namespace {
// Only a build that checks the words (the Debug build the tests run in) has this test.
#ifdef DB_CHECK_WORDS

std::vector<std::string>& Named() {
    static std::vector<std::string> named;
    return named;
}

class AddressWordsCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        Named().clear();
        was_ = Db_address_words_report;
        Db_address_words_report = [](const char* text) { Named().push_back(text); };
    }
    void TearDown() override { Db_address_words_report = was_; }
    void (*was_)(const char*) = nullptr;
};

TEST_F(AddressWordsCheck, NamesEveryCallThatPassesAnotherCountOfWords) {
    Dimlist dl = {};
    dl[DK_SG] = 1, dl[DK_CT] = 2, dl[DK_CA] = 1;
    const struct {
        const char* what;
        std::function<void()> call;
        const char* named;   // nullptr: not named
    } cases[] = {
        {"one word per dimension", [] { Db_getval(rfct_soft_alarm_override, 1, 2, 1); }, nullptr},
        {"a range and all", [] { Db_putval(0, rfct_soft_alarm_override, RANGE, 1, 2, ALL, 1); }, nullptr},
        {"a Dimlist", [&] { Db_getval(rfct_soft_alarm_override, DIMLIST, dl); }, nullptr},
        {"a Dimlist as context of a parameter without dimensions", [&] { Db_getval(refr_num_of_racks, DIMLIST, dl); },
         nullptr},
        {"a board point", [] { Db_getval(digi_current_value, BPINDEX, 3); }, nullptr},
        // (The number through a variable: the source scan of the layering tests would name the call.)
        {"too few", [] { const int p = rfct_soft_alarm_override; Db_getval(p, 1, 2); }, "2 words passed, the address takes 3"},
        {"too many", [] { Db_getval(refr_num_of_racks, 1); }, "1 word passed, the address takes 0"},
        {"too many after a range", [] { Db_getval(rfct_type, RANGE, 1, 2, 1, 1); },
         "5 words passed, the address takes 4"},
        {"an index for a board-point array", [] { Db_getval(digi_current_value, BPINDEX, 3, 1); },
         "3 words passed, the address takes 2"},
        {"the engine's own words passed on", [] { Db_call_at(refr_num_of_racks, 1, 1, 1, [](auto... w) { return Db_getval(refr_num_of_racks, w...); }); },
         nullptr},
        // Functions that hand their own address words on to the engine.
        {"a board point's reference, too few", [] { Bdpt bp{}; const int p = rfct_soft_alarm_override; Db_get_bdpt(&bp, p, 1); },
         "1 word passed, the address takes 3"},
        {"whether a point is configured, too many", [] { Db_checkbp(rffn_inv_run, 1, 1); }, "2 words passed, the address takes 0"},
        {"an element range, one word per dimension", [] { Db_elem_range(4, rfct_soft_alarm_override, 1, 2, 1); }, nullptr},
        {"an element range, too few", [] { const int p = rfct_soft_alarm_override; Db_elem_range(4, p, 1); },
         "1 word passed, the address takes 3"},
        // The write door's element of plain indexes, and one made by hand; a refusal by the user's
        // right writes nothing either way.
        {"the write door, too few", [] {
             Write_req w;
             const int p = rfct_soft_alarm_override;
             w.elem = Write_elem_indexes(p, 2, 1, 2);
             w.may = [](int, int) { return false; };
             w.by.level = 1;
             Write_value(w);
         },
         "2 words passed, the address takes 3"},
        {"the write door, an element made by hand", [] {
             Write_req w;
             w.elem.pnum = refr_num_of_racks;
             w.elem.count = 1;
             w.elem.words[0] = 1;
             w.may = [](int, int) { return false; };
             w.by.level = 1;
             Write_value(w);
         },
         "Write_value refr_num_of_racks: 1 word passed, the address takes 0"},
        {"the write door, a Dimlist", [&] {
             Write_req w;
             w.elem = Write_elem_dims(rfct_soft_alarm_override, dl);
             w.may = [](int, int) { return false; };
             w.by.level = 1;
             Write_value(w);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        Named().clear();
        c.call();
        if (!c.named) {
            EXPECT_TRUE(Named().empty()) << c.what << ": " << (Named().empty() ? "" : Named()[0]);
            continue;
        }
        ASSERT_EQ(Named().size(), 1u) << c.what;
        EXPECT_NE(Named()[0].find("address_words_check_test.cpp:"), std::string::npos) << Named()[0];
        EXPECT_NE(Named()[0].find(c.named), std::string::npos) << c.what << ": " << Named()[0];
    }
}
#endif

}  // namespace
