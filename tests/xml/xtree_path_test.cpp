// Tag paths of board points (from their address texts and owners) and of parameter elements.
#include "xtree_golden.h"

namespace {
// Stores addresses, group lists and input numbers in the test database, then checks the tag path
// written into the caller's buffer for a board point or a parameter element. The helpers only
// write database values; the tests then call Tag_path_of_point or Tag_path_of_parameter. A suction
// group appears in a path by its position in the rack's list, so the list must be stored before
// the path is asked for.
class XtreePointPath : public XmlDbTest {
 protected:
  static void address(int kind, int point, const char* text) {
    // The kind picks the text item by offset: kind 2 is stored under 4723.
    Db_puts(text, 4721 + kind, BPINDEX, point);
  }
  static void rack_groups(int rack, std::initializer_list<int> groups) {
    Db_putval(int(groups.size()), refr_num_of_sctn_grps_per_rack, rack);
    // List positions start at 1, so {5, 2} puts group 5 at position 1 and group 2 at position 2.
    int k = 1;
    for (int g : groups) Db_putval(g, refr_sctn_grp_index, rack, k++);
  }
};

TEST_F(XtreePointPath, AddressTexts) {
  rack_groups(1, {5, 2});
  struct Case {
    const char* address;
    int kind;
    const char* path;
    int result;
  } cases[] = {
      {"RK01SG02CT03", 2, "SYS.RKS.RK[1].SGS.SG[2].CTS.CT[3]", 0},
      {"RK00SG04", 2, "SYS.RKS.RK[4].SGS.SG[4]", 0},
      {"LZ03ZR02", 0, "SYS.LTS.LT[3].CRS.CR[2]", 0},
      {"AH01CS02", 1, "SYS.AHS.AH[1].COOL.STGS.STG[2]", 0},
      {"MS07", 0, "SYS.MISC.OIS.OI[7]", 0},
      {"MS07", 3, "SYS.MISC.VOS.VO[7]", 0},
      {"RK01PP01CT02", 2, "SYS.RKS.RK[1].COND", 0},
      {"RK01CV01", 2, "SYS.RKS.RK[1]", 0},
      {"RK01SG07", 2, "SYS.RKS.RK[1].SGS.SG[3]", 0},   // not in the rack's list: one past it
      {"Q%01", 2, "SYS.Q%[1]", 0},                     // an unknown code stays as it stands
      {"OC04", 5, "SYS.AHS.AH[4]", 0},
      {"RK0", 2, "SYS", 10},
  };
  // Each row overwrites point 9 of its kind, so rows don't depend on each other; they share only
  // rack 1's group list.
  for (const Case& c : cases) {
    address(c.kind, 9, c.address);
    char out[Xt_path_size];
    EXPECT_EQ(Tag_path_of_point(out, c.kind, 9), c.result) << c.address;
    EXPECT_STREQ(out, c.path) << c.address;
  }
  // Swapping the list moves group 2 to position 1, so the same address now ends in SG[1].
  rack_groups(1, {2, 5});
  address(2, 9, "RK01SG02CT03");
  char out[Xt_path_size];
  Tag_path_of_point(out, 2, 9);
  EXPECT_STREQ(out, "SYS.RKS.RK[1].SGS.SG[1].CTS.CT[3]");
  // An unsupported kind answers 10 and still replaces the old path in the buffer with "SYS".
  EXPECT_EQ(Tag_path_of_point(out, 17, 1), 10);
  EXPECT_STREQ(out, "SYS");
}

TEST_F(XtreePointPath, SiteInputsHaveFixedPaths) {
  address(2, 4, "RK01SG01CT02");
  // The address still names a circuit of rack 1, but the stored input number takes precedence over
  // it.
  Db_putval(5042, boot_anlg_pnum, BPINDEX, 4);   // glob_inside_humidity
  char out[Xt_path_size];
  EXPECT_EQ(Tag_path_of_point(out, 2, 4), 0);
  EXPECT_STREQ(out, "SYS.GBLS.HM.IH[2]");
  Db_putval(5041, boot_anlg_pnum, BPINDEX, 4);   // glob_outside_air_temp
  Tag_path_of_point(out, 2, 4);
  EXPECT_STREQ(out, "SYS.GBLS.OA");
  EXPECT_EQ(Xval_point_slot(2, 4), 5041);
  EXPECT_EQ(Xval_point_slot(21, 4), 0);
}

TEST_F(XtreePointPath, ParameterElements) {
  rack_groups(1, {3});
  rack_groups(2, {5, 2});
  Db_putval(2, refr_num_of_racks);
  char out[Xt_path_size];
  // A parameter of a suction group and a circuit (dimensions SG, CT).
  int pnum = -1;
  // Searching by dimensions avoids tying the test to one parameter number; pnum stays -1 if none
  // fits.
  for (int p = 1000; p < 9900 && pnum < 0; p++) {
    const Parm_def* d = Db_parm_def(p);
    if (d && d->ndims == 2 && d->dim_kind[0] == DK_SG && d->dim_kind[1] == DK_CT) pnum = p;
  }
  ASSERT_GT(pnum, 0);
  // Group 2 is the second entry of rack 2's list, hence RK[2] and SG[2].
  EXPECT_EQ(Tag_path_of_parameter(out, pnum, 2, 7, 0), 0);
  EXPECT_STREQ(out, "SYS.RKS.RK[2].SGS.SG[2].CTS.CT[7]");
  // Rack 4 gets a path although only two racks are configured.
  Tag_path_of_parameter(out, refr_num_of_sctn_grps_per_rack, 4, 0, 0);
  EXPECT_STREQ(out, "SYS.RKS.RK[4]");
  // Parameter 999 gives the bare root with result 0, where an unsupported point kind gives 10.
  EXPECT_EQ(Tag_path_of_parameter(out, 999, 1, 1, 1), 0);
  EXPECT_STREQ(out, "SYS");
}
}  // namespace
