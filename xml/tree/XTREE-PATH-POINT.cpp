// Tag paths that name other objects: of a board point (from its address text or its owner
// parameter) and of a parameter element (from its dimension kinds), for the values that refer to
// another object of the tree (alarm references, history points, the load-shed meter).
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "xml/tree/XTREE.h"

namespace {
// Board-point kinds.
enum : int { K_OI = 0, K_RO, K_SI, K_VO, K_16X, K_RT, K_EM, K_LP, K_VL, K_CM, K_TQ, K_DM, K_CT,
             // The values run from 0 without gaps, so K_CR is 15 and K_GN is 16. The order
             // matters: Tag_path_of_address tests for kinds 5 to 15 (K_RT to K_CR), and
             // Tag_path_of_point adds the kind to a parameter number.
             K_DC, K_CH, K_CR, K_GN };

// Appends text to the path, never beyond its buffer.
void path_add(char* out, const char* fmt, int n = 0) {
  size_t used = std::strlen(out);
  // A full buffer is left as it is, and a text that does not fit is cut by snprintf, which keeps
  // the closing zero. The caller is not told.
  if (used >= size_t(Xt_path_size - 1)) return;
  // The text is used as a format, with the number ignored when it has no %d. Text from outside the
  // code belongs in add_text.
  std::snprintf(out + used, Xt_path_size - used, fmt, n);
}

// Appends a text as it stands (it may hold any character).
void add_text(char* out, const char* text) {
  size_t used = std::strlen(out);
  // Printed through %s, so a percent sign in the text stays a plain character.
  if (used < size_t(Xt_path_size - 1)) std::snprintf(out + used, Xt_path_size - used, "%s", text);
}

// Two characters as a decimal number; a non-digit ends it.
int two_digits(const char* p) {
  int v = 0;
  // "07" gives 7, "1A" gives 1 and "AB" gives 0. The closing zero is no digit either, so a short
  // text is not read past its end.
  for (int i = 0; i < 2 && p[i] >= '0' && p[i] <= '9'; i++) v = v * 10 + (p[i] - '0');
  return v;
}

// Position (1-based) of logical suction group n in the list of rack r (1-based); 1 for n <= 0,
// one past the rack's count when it is not there.
int group_position(int rack, int n) {
  if (n <= 0) return 1;
  int count = int(Db_getval(refr_num_of_sctn_grps_per_rack, rack));
  // A failed read leaves an empty list, so the answer for a positive n is then 1, one past a count
  // of 0.
  if (Db_last_status != AOK) count = 0;
  // For a rack that lists groups 4, 7 and 9, group 7 gives 2, and group 5, which is not there,
  // gives 4.
  for (int k = 1; k <= count; k++)
    if (Db_getval(refr_sctn_grp_index, rack, k) == n) return k;
  return count + 1;
}

// The path of a networked controller's object by its point kind.
void path_networked(char* out, int kind, int n) {
  // Kinds not named here add nothing. Tag_path_of_parameter relies on that: it compares the length
  // before and after to see whether a path was found.
  switch (kind) {
    case K_RT: case K_CT: case K_CR: path_add(out, ".AHS.AH[%d]", n); break;
    case K_EM: path_add(out, ".EG.EM[%d]", n); break;
    case K_LP: case K_CH: path_add(out, ".LTS.LT[%d]", n); break;
    case K_VL: case K_CM: path_add(out, ".CPS.CP[%d]", n); break;
    case K_TQ: case K_DM: case K_DC: path_add(out, ".CTS.CT[%d]", n); break;
    default: break;
  }
}

// Site-wide inputs: the owner parameter and its fixed path ("%d": the address's last number).
struct Site_input {
  int pnum;
  const char* path;
};
const Site_input site_inputs[] = {
    {1796, "SYS.GBLS.CLON"},   {1797, "SYS.GBLS.CLOF"},     {1921, "SYS.GBLS.IA"},
    {3973, "SYS.GBLS.OD"},     {3974, "SYS.GBLS.OH"},       {4106, "SYS.GBLS.LTS.SP"},
    {4107, "SYS.GBLS.BO"},     {4109, "SYS.GBLS.FO"},       {4111, "SYS.GBLS.LTS.OP"},
    {4127, "SYS.GBLS.LTS.SSI"}, {5041, "SYS.GBLS.OA"},      {5042, "SYS.GBLS.HM.IH[%d]"},
    {5044, "SYS.GBLS.DP.DS[%d]"}, {5091, "SYS.GBLS.OEO[%d]"},
};
}  // namespace

// The parameter number that owns a point is looked up in the digital, analog or remaining table
// according to its kind. The kinds answered with 0 match no entry in site_inputs.
int Xval_point_slot(int kind, int point) {
  switch (kind) {
    case K_OI: case K_RO: return int(Db_getval(boot_digi_pnum, BPINDEX, point));
    case K_SI: case K_VO: return int(Db_getval(boot_anlg_pnum, BPINDEX, point));
    case 20: case 21: case 22: case 255: return 0;
    default: return int(Db_getval(boot_octl_pnum, BPINDEX, point));
  }
}

// Turns an address of four-character elements, two letters and two digits, into a path: "AH03"
// becomes SYS.AHS.AH[3]. The buffer must hold Xt_path_size characters. It is set to SYS first, so
// it holds a valid text even when 10 is returned.
int Tag_path_of_address(const char* address, char* out, int point, int kind) {
  std::snprintf(out, Xt_path_size, "SYS");
  size_t len = std::strlen(address);
  if (len < 4) return 10;
  int owner = Xval_point_slot(kind, point);
  // The owner takes precedence over the letters of the address. An owner of 5042 with an address
  // ending in "02" gives SYS.GBLS.HM.IH[2]. The length check above makes it possible to read the
  // last two characters.
  for (const Site_input& s : site_inputs) {
    if (s.pnum != owner) continue;
    std::snprintf(out, Xt_path_size, s.path, two_digits(address + len - 2));
    return 0;
  }
  int rack = 0;   // 0-based rack remembered for the suction-group code
  const char* p = address;
  // A rest of fewer than four characters is ignored.
  while (std::strlen(p) >= 4) {
    char c[3] = {p[0], p[1], '\0'};
    const char* num = p + 2;
    p += 4;
    int n = two_digits(num);
    if (!std::strcmp(c, "AH")) path_add(out, ".AHS.AH[%d]", n);
    else if (!std::strcmp(c, "CA")) path_add(out, ".CAS.CA[%d]", n);
    else if (!std::strcmp(c, "CH") || !std::strcmp(c, "LZ")) path_add(out, ".LTS.LT[%d]", n);
    else if (!std::strcmp(c, "CP")) path_add(out, ".CPS.CP[%d]", n);
    else if (!std::strcmp(c, "CS")) path_add(out, ".COOL.STGS.STG[%d]", n);
    else if (!std::strcmp(c, "CT")) path_add(out, ".CTS.CT[%d]", n);
    else if (!std::strcmp(c, "CV") || !std::strcmp(c, "EF")) break;
    else if (!std::strcmp(c, "EM")) path_add(out, ".EG.EM[%d]", n);
    else if (!std::strcmp(c, "FN")) path_add(out, ".COND.STGS.STG[%d]", n);
    else if (!std::strcmp(c, "HR")) path_add(out, ".HT.HTR.STGS.STG[%d]", n);
    else if (!std::strcmp(c, "HX")) path_add(out, ".HT.AUXH.STGS.STG[%d]", n);
    else if (!std::strcmp(c, "LK")) path_add(out, ".LKS.LK[%d]", n);
    else if (!std::strcmp(c, "MS")) {
      // Here the letters do not tell the sort of point, so the kind does; kinds other than the
      // first three go to the variable outputs.
      const char* f = kind == K_OI ? ".MISC.OIS.OI[%d]" : kind == K_RO ? ".MISC.ROS.RO[%d]"
                    : kind == K_SI ? ".MISC.SIS.SI[%d]" : ".MISC.VOS.VO[%d]";
      path_add(out, f, n);
    } else if (!std::strcmp(c, "OC")) {
      // The object follows from the kind: "OC04" with kind 6 adds .EG.EM[4]. Whatever comes after
      // this element is not read.
      if (kind >= 5 && kind <= 15) path_networked(out, kind, n);
      break;
    } else if (!std::strcmp(c, "PP")) {
      add_text(out, ".COND");
      break;
    } else if (!std::strcmp(c, "RD")) path_add(out, ".DRS.DR[%d]", n);
    else if (!std::strcmp(c, "RK")) {
      // With rack number 0 the number of the next element serves as both rack and group, and that
      // element is used up: "RK00SG02" gives .RKS.RK[2].SGS.SG[2].
      if (n == 0 && len >= 8 && std::strlen(p) >= 4) {
        int m = two_digits(p + 2);
        p += 4;
        path_add(out, ".RKS.RK[%d]", m);
        path_add(out, ".SGS.SG[%d]", m);
        rack = 0;
      } else {
        path_add(out, ".RKS.RK[%d]", n);
        // A later SG element needs the rack to turn its logical number into a position. For
        // "RK02SG05", with groups 3 and 5 in rack 2, the path ends in .RKS.RK[2].SGS.SG[2].
        rack = n - 1;
      }
    } else if (!std::strcmp(c, "SG")) path_add(out, ".SGS.SG[%d]", group_position(rack + 1, n));
    else if (!std::strcmp(c, "UL")) path_add(out, ".ULS.UL[%d]", n);
    else if (!std::strcmp(c, "ZR")) path_add(out, ".CRS.CR[%d]", n);
    else if (!std::strcmp(c, "ZZ")) add_text(out, ".GBLS");
    else {
      // Letters without a case of their own are used as the code, so "QQ07" adds .QQ[7].
      add_text(out, ".");
      add_text(out, c);
      path_add(out, "[%d]", n);
    }
  }
  return 0;
}

int Tag_path_of_point(char* out, int kind, int point) {
  // The kind is checked first because it is used below to work out a parameter number.
  if (kind < 0 || kind > K_GN) {
    std::snprintf(out, Xt_path_size, "SYS");
    return 10;
  }
  char address[DB_REQ_TEXT] = "";
  // Adding the kind works only while the address parameters follow one another in the order of the
  // enum.
  Db_gets(address, dbsy_digi_oi_bdpt_tag + kind, BPINDEX, point);
  // Cuts the address to 16 characters, which is at most four elements.
  address[16] = '\0';
  return Tag_path_of_address(address, out, point, kind);
}

// An unknown parameter is no error: the path stays SYS and the result is 0. The path grows by one
// step for each dimension that is recognised.
int Tag_path_of_parameter(char* out, int pnum, int i1, int i2, int i3) {
  std::snprintf(out, Xt_path_size, "SYS");
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) return 0;
  const int idx[3] = {i1, i2, i3};
  bool group_done = false;
  for (int k = 0; k < d->ndims && k < 3; k++) {
    int dk = d->dim_kind[k];
    if (dk == DK_NONE) break;
    switch (dk) {
      // Each kind has a fixed index, whatever its place among the dimensions. A parameter with a
      // rack and a compressor dimension, i1 = 2 and i2 = 3, gives SYS.RKS.RK[2].CPS.CP[3].
      case DK_AH: path_add(out, ".AHS.AH[%d]", i1); break;
      case DK_AUXHS: path_add(out, ".HT.AUXH.STGS.STG[%d]", i2); break;
      case DK_CA: path_add(out, ".CAS.CA[%d]", i3); break;
      case DK_CLS: path_add(out, ".COOL.STGS.STG[%d]", i2); break;
      case DK_CP: path_add(out, ".CPS.CP[%d]", i2); break;
      case DK_CT: path_add(out, ".CTS.CT[%d]", i2); break;
      case DK_EM: path_add(out, ".EG.EM[%d]", i1); break;
      case DK_FN: path_add(out, ".COND.STGS.STG[%d]", i2); break;
      case DK_HR: path_add(out, ".HT.HTR.STGS.STG[%d]", i2); break;
      case DK_LEAK: path_add(out, ".LKS.LK[%d]", i1); break;
      case DK_LZ: path_add(out, ".LTS.LT[%d]", i1); break;
      case DK_MISOI: path_add(out, ".MISC.OIS.OI[%d]", i1); break;
      case DK_MISRO: path_add(out, ".MISC.ROS.RO[%d]", i1); break;
      case DK_MISSI: path_add(out, ".MISC.SIS.SI[%d]", i1); break;
      case DK_MISVO: path_add(out, ".MISC.VOS.VO[%d]", i1); break;
      case DK_RFDRV: path_add(out, ".DRS.DR[%d]", i2); break;
      case DK_RK: path_add(out, ".RKS.RK[%d]", i1); break;
      case DK_SG: {
        // A second suction group dimension adds nothing, so rack and group appear once in the
        // path.
        if (group_done) break;
        group_done = true;
        int racks = int(Db_getval(refr_num_of_racks));
        // The logical group number does not name its rack, so the racks are searched in turn. If
        // rack 1 lists groups 1 and 2 and rack 2 lists 3 and 4, group 4 gives
        // .RKS.RK[2].SGS.SG[2]. A group found in no rack adds nothing.
        for (int r = 1; r <= racks; r++) {
          int k2 = group_position(r, i1);
          int count = int(Db_getval(refr_num_of_sctn_grps_per_rack, r));
          // group_position answers count + 1 for a missing group, so a position within the count
          // means it was found. The test on i1 is needed because numbers of 0 or below are
          // answered with 1.
          if (i1 > 0 && k2 <= count) {
            path_add(out, ".RKS.RK[%d]", r);
            path_add(out, ".SGS.SG[%d]", k2);
            break;
          }
        }
        break;
      }
      case DK_UL: path_add(out, ".ULS.UL[%d]", i3); break;
      case DK_ZR: path_add(out, ".CRS.CR[%d]", i2); break;
      default:
        if (!std::strcmp(Dim_kind[dk].tag, "OC")) {
          int before = int(std::strlen(out));
          path_networked(out, d->bp_kind, idx[k]);
          // An unchanged length means that the point kind has no path of its own, and the circuit
          // path is used instead.
          if (int(std::strlen(out)) == before) path_add(out, ".CTS.CT[%d]", idx[k]);
        } else {
          // Other dimension kinds use their own name as the code, with the index at the same place
          // as the dimension.
          add_text(out, ".");
          add_text(out, Dim_kind[dk].name);
          path_add(out, "[%d]", idx[k]);
        }
        break;
    }
  }
  return 0;
}
