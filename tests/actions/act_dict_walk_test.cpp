// Walks the dictionary: every write action and point-name builder that a definition names is a
// real function.
#include "tests/Database/rw_fixture.h"

namespace {

TEST(ActDictWalk, EveryPointNameBuilderIsBuilt) {
    int named = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (!d.desc_builder) continue;
        ++named;
        EXPECT_FALSE(Db_callback_is_placeholder((const void*)d.desc_builder)) << Db_parm_name(i);
    }
    EXPECT_GT(named, 270);
}

TEST(ActDictWalk, EveryWriteActionIsBuilt) {
    int bound = 0;
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (!d.write_action) continue;
        ++bound;
        EXPECT_FALSE(Db_callback_is_placeholder((const void*)d.write_action)) << Db_parm_name(i) << " has no write action";
    }
    EXPECT_GT(bound, 600);
}

}  // namespace
