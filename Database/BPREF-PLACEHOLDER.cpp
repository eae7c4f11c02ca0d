// Element label of a referencing element, as the tag lists of the board points hold it.  Part of
// the board-point reference tables, which are not built yet; the write engine names newly
// allocated points with it.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"

void Db_element_label(char* text, int pnum, int i1, int i2, int i3) {
    const int size = 17;
    text[0] = 0;
    const int pidx = Db_pidx(pnum);
    if (pidx < 0) return;
    const Parm_def& d = Parm_defs[pidx];
    if (d.bp_role == BPR_REFS && d.descriptor) {
        std::snprintf(text, size, static_cast<const char*>(d.descriptor), i1, i2, i3);
        return;
    }
    if (d.ndims == 0) return;
    const Dim_kind_rec& k0 = Dim_kind[d.dim_kind[0]];
    if (k0.tag[0] == 0) return;
    if (std::strcmp(k0.tag, "*") == 0 && d.dim_kind[0] == DK_SG) {
        Dimlist dl;
        std::memset(dl, 0, sizeof dl);
        dl[DK_SG] = i1;
        Set_rack_of_sctn_grp(dl);
        std::snprintf(text, size, "RK%02dSG%02d", dl[DK_RK], i1);
    } else if (std::strcmp(k0.tag, "*") == 0 && d.dim_kind[0] == DK_SC) {
        Dimlist dl;
        std::memset(dl, 0, sizeof dl);
        dl[DK_SC] = i1;
        Set_sctn_grp_of_circuit(dl);
        std::snprintf(text, size, "RK%02dSG%02dCT%02d", dl[DK_RK], dl[DK_SG], dl[DK_CT]);
    } else {
        std::snprintf(text, size, "%-2.2s%02d", k0.tag, i1);
    }
    const int idx[2] = {i2, i3};
    for (int i = 1; i < d.ndims && i < 3; i++) {
        const Dim_kind_rec& k = Dim_kind[d.dim_kind[i]];
        if (k.tag[0] == 0 || std::strcmp(k.tag, "*") == 0) continue;
        const size_t l = std::strlen(text);
        std::snprintf(text + l, size - l, "%-2.2s%02d", k.tag, idx[i - 1]);
    }
}
