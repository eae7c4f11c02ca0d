// The populated database the image and start-up benches load and save.
#pragma once
#include <cstdint>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"

// Every parameter but the self-description filled as a site would have it and more: a third of
// the elements of every number parameter hold values inside the limits, the rest their defaults.
// The heap-backed parameters then hold more than the database heap can take.
inline void Bench_populate() {
    uint32_t x = 12345;
    auto rnd = [&]() { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return x; };
    Db_clear(1, nullptr);
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (d.pnum == 1000 || d.pnum == 1001 || (d.pnum >= 4780 && d.pnum <= 4787)) continue;
        if (d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY) continue;
        const int32_t n = Db_elem_count(d);
        uint8_t* p = Db_storage(i);
        for (int32_t e = 0; e < n; e++) {
            if (rnd() % 3) continue;
            int64_t lo = d.min, hi = d.max;
            if (d.base_kind == BK_BYTE) { lo = lo < 0 ? 0 : lo; hi = hi > 255 ? 255 : hi; }
            if (d.base_kind == BK_WORD) { lo = lo < 0 ? 0 : lo; hi = hi > 65535 ? 65535 : hi; }
            if (d.base_kind == BK_SWORD || (d.base_kind == BK_FLOAT && d.elem_size == 2)) {
                lo = lo < -32768 ? -32768 : lo;
                hi = hi > 32767 ? 32767 : hi;
            }
            if (hi < lo) continue;
            Db_store_elem(p + (size_t)e * d.elem_size, d.base_kind, d.elem_size,
                          (int32_t)(lo + (int64_t)(rnd() % (uint64_t)(hi - lo + 1))));
        }
    }
    // Formulas of the current formula version, as in every image this program saves (the first
    // start after an older image upgrades them once and keeps the version).
    const int fv = Db_pidx(Db_pnum_of_name("cal_formula_version"));
    for (int32_t e = 0; fv >= 0 && e < Db_elem_count(Parm_defs[fv]); e++) Db_raw_put(fv, e, 4);
    Db_write_self_description();
    Dbheap_rebuild_all();
}
