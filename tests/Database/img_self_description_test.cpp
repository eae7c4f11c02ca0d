// The image's self-description (the rows' addresses, count, numbers, sizes and kinds, the row
// pointers and the flash cache) is the database's own: a front end's write of it is refused at the
// write door, so no save writes an image its loader refuses.
#include "tests/Database/img_fixture.h"

#include "Database/DB.h"
#include "Database/WIN-STATE.h"

using namespace img_test;

namespace {

class SelfDescription : public Image_files_test {
  protected:
    SelfDescription() : Image_files_test("selfdesc") {}
};

int Console_put(int pnum, int index, int32_t value, int op = 0) {
    Write_req w;
    w.elem = index ? Write_elem_indexes(pnum, 1, index) : Write_elem_indexes(pnum, 0);
    w.form = FORM_INT;
    w.value = &value;
    w.op = op;
    w.by = Audit_by{0, 0, ORIGIN_LOCAL};
    return Write_value(w);
}

// Every row of the self-description refuses a value and a default alike, and keeps what it held;
// a parameter beside it of the same class is written as before.
TEST_F(SelfDescription, WriteDoorRefusesTheSelfDescription) {
    const struct {
        int pnum, index;
        int32_t value;
    } rows[] = {{parm_addr, 3, 0x100},  {parm_count, 0, 0},      {parm_number, 2, 1005},
                {parm_dim1, 5, 9},      {parm_dim2, 5, 9},       {parm_dim3, 5, 9},
                {parm_is, 7, 0x10},     {parm_esize, 7, 3},      {parm_eachaddr, 1, 0x2000},
                {parm_dbfcache, 1, 7}};
    for (const auto& r : rows) {
        const int32_t was = r.index ? Db_getval(r.pnum, r.index) : Db_getval(r.pnum);
        EXPECT_EQ(Console_put(r.pnum, r.index, r.value), DB) << r.pnum;
        EXPECT_EQ(Console_put(r.pnum, r.index, 0, OP_Db_putdefault), DB) << r.pnum;
        EXPECT_EQ(r.index ? Db_getval(r.pnum, r.index) : Db_getval(r.pnum), was) << r.pnum;
    }
    EXPECT_EQ(Db_getval(parm_count), NUM_PARMS);
    // A parameter of the same class that is no part of the layout.
    EXPECT_EQ(Console_put(syst_param_monitor_level, 2, 1), AOK);
    EXPECT_EQ(Db_getval(syst_param_monitor_level, 2), 1);
}


}  // namespace
