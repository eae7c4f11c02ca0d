// DICT-LOOKUP.cpp -- number and name lookups of the dictionary, and raw storage access.
#include "Database/DB74-DEF.h"

#include <cstring>

extern const int16_t Db_name_order[NUM_PARMS];   // generated: definition indexes in name order

// The database image (header, static area, heap).
// Page-aligned, so that whether its pages were ever written can be asked page by page (a load
// into a database nothing has written needs no copy to fall back on).
alignas(4096) uint8_t sram[SRAM_SIZE];

int Db_pidx(int pnum) {
    if (pnum < DB_FIRST_PNUM) return -1;
    if (pnum > DB_LAST_PNUM) return -(NUM_PARMS + 1);
    return Parm_index[pnum - DB_FIRST_PNUM];
}

const char* Db_parm_name(int pidx) {
    const Parm_def& d = Parm_defs[pidx];
    return (pidx < NAME_POOL2_FIRST ? Db_name_pool1 : Db_name_pool2) + d.name_ofs;
}

const Parm_def* Db_parm_def(int pnum) {
    int pidx = Db_pidx(pnum);
    return pidx < 0 ? nullptr : &Parm_defs[pidx];
}

int Db_pnum_of_name(const char* name) {
    if (!name) return -1;
    int lo = 0, hi = NUM_PARMS - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int pidx = Db_name_order[mid];
        int c = std::strcmp(name, Db_parm_name(pidx));
        if (c == 0) return Parm_defs[pidx].pnum;
        if (c < 0) hi = mid - 1;
        else lo = mid + 1;
    }
    return -1;
}

int Db_dim_size(const Parm_def& d, int dim) {
    if (dim < 0 || dim >= d.ndims) return 1;
    return Dim_kind[d.dim_kind[dim]].size;
}

int32_t Db_elem_count(const Parm_def& d) {
    int32_t n = 1;
    for (int i = 0; i < d.ndims; i++) n *= Dim_kind[d.dim_kind[i]].size;
    return n;
}

uint8_t* Db_storage(int pidx) {
    const Parm_def& d = Parm_defs[pidx];
    return (Db_parm_in_image(d) ? sram : Db_ram) + d.storage;
}

uint8_t* Db_last_elem_addr(int pidx) {
    return Db_elem_storage(pidx, Db_elem_count(Parm_defs[pidx]) - 1);
}

// Little-endian element access by storage class.
int32_t Db_raw_get(int pidx, int32_t elem_offset) {
    const Parm_def& d = Parm_defs[pidx];
    const uint8_t* p = Db_elem_storage(pidx, elem_offset);
    switch (d.base_kind) {
    case BK_BYTE: return p[0];
    case BK_WORD: return (int32_t)(uint16_t)(p[0] | p[1] << 8);
    case BK_SWORD: return (int32_t)(int16_t)(uint16_t)(p[0] | p[1] << 8);
    case BK_FLOAT:
        if (d.elem_size == 2) return (int32_t)(int16_t)(uint16_t)(p[0] | p[1] << 8);
        [[fallthrough]];
    case BK_INT:
        return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
    default: return p[0];
    }
}

void Db_raw_put(int pidx, int32_t elem_offset, int32_t value) {
    const Parm_def& d = Parm_defs[pidx];
    uint8_t* p = Db_elem_storage(pidx, elem_offset);
    uint32_t v = (uint32_t)value;
    int width = d.base_kind == BK_BYTE ? 1
              : (d.base_kind == BK_WORD || d.base_kind == BK_SWORD) ? 2
              : d.base_kind == BK_FLOAT ? d.elem_size
              : d.base_kind == BK_INT ? 4 : 1;
    for (int i = 0; i < width; i++) p[i] = (uint8_t)(v >> (8 * i));
}
