// The tests' build checks each database call's address words at run time: a call that passes
// fewer or more words than its address takes is named with its file and line, and the calls that
// pass what the address takes (index words, ranges, a Dimlist, a point selector) go unnamed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Database/DB.h"

namespace {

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
#ifndef DB_CHECK_WORDS
    GTEST_SKIP() << "a build without the check";
#else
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
#endif
}

}  // namespace
