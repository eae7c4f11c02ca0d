// Dictionary rows that write actions, the engines and other modules rely on: the shape and
// limits of the networked-controller assignments and of the tables written by index.
#include "rw_fixture.h"

using DictRows = DbTest;

// An assignment of a networked controller holds the controller's number 1..162; 0 means that
// nothing is assigned, which is also the default of a cleared database.
TEST_F(DictRows, NetworkedAssignmentsAcceptZeroAsNotAssigned) {
    struct Row { int pnum; int32_t i1, i2, i3; } rows[] = {
        {rf16_addr, 2, 5, 1}, {rfdc_addr, 2, 5, 1}, {rfgn_addr, 2, 5, 1}, {rtc_addr, 4, 0, 0}, {hvgn_addr, 4, 0, 0},
    };
    for (const Row& r : rows) {
        const Parm_def& d = Parm_defs[Db_pidx(r.pnum)];
        EXPECT_EQ(0, d.min) << r.pnum;
        EXPECT_EQ(162, d.max) << r.pnum;
        EXPECT_EQ(0, d.dflt) << r.pnum;
        EXPECT_EQ(AOK, Db_putval(7, r.pnum, r.i1, r.i2, r.i3)) << r.pnum;
        EXPECT_EQ(7, Db_getval(r.pnum, r.i1, r.i2, r.i3)) << r.pnum;
        EXPECT_EQ(AOK, Db_putval(0, r.pnum, r.i1, r.i2, r.i3)) << r.pnum;
        EXPECT_EQ(0, Db_getval(r.pnum, r.i1, r.i2, r.i3)) << r.pnum;
        EXPECT_EQ(VAL, Db_putval(163, r.pnum, r.i1, r.i2, r.i3)) << r.pnum;
        Db_putval(9, r.pnum, r.i1, r.i2, r.i3);
        EXPECT_EQ(AOK, Db_setdefault(r.pnum, r.i1, r.i2, r.i3)) << r.pnum;
        EXPECT_EQ(0, Db_getval(r.pnum, r.i1, r.i2, r.i3)) << r.pnum;
    }
}

// Removing a generic controller from a case or an HVAC unit releases its device file.
TEST_F(DictRows, RemovingAGenericControllerReleasesItsDeviceFile) {
    Db_putval(4, octl_generic_file_idx, BPINDEX, 12);
    Db_putval(12, rfgn_addr, 3, 7, 2);
    EXPECT_EQ(AOK, Db_putval(0, rfgn_addr, 3, 7, 2));
    EXPECT_EQ(0, Db_getval(octl_generic_file_idx, BPINDEX, 12));
    Db_putval(5, octl_generic_file_idx, BPINDEX, 20);
    Db_putval(20, hvgn_addr, 6);
    EXPECT_EQ(AOK, Db_putval(0, hvgn_addr, 6));
    EXPECT_EQ(0, Db_getval(octl_generic_file_idx, BPINDEX, 20));
}
