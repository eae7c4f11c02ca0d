// DB-CNVRT.cpp -- get conversions: one cell per (storage class, requested value form), the
// default fill of failed reads, generated point names, and the XML unit keywords.
#include <cstring>

#include "Database/DB-RW-INT.h"
#include "kernel/KERNEL.h"

namespace {

// Storage width of a class in the raw form.
inline int Raw_width(int cls, int esize) {
    // Only the byte, word and int classes have a fixed width here. Any other class takes its
    // definition's element size, so a tenths value stored in 2 bytes is copied as 2 bytes.
    switch (cls) {
    case BK_BYTE: return 1;
    case BK_WORD:
    case BK_SWORD: return 2;
    case BK_INT: return 4;
    default: return esize;
    }
}

// Writes v as element k of a numeric buffer, where k counts elements rather than bytes. The casts
// narrow without a test, so a caller whose value may not fit goes through Out_fit first. memcpy
// keeps the store valid for an unaligned buffer, and forms 5 and 6 write nothing.
inline void Out_int(void* buf, int form, int32_t k, int32_t v) {
    uint8_t* o = static_cast<uint8_t*>(buf);
    switch (form) {
    case 0: o[k] = (uint8_t)v; break;
    case 1: { uint16_t x = (uint16_t)v; std::memcpy(o + 2 * k, &x, 2); break; }
    case 2: { float f = (float)v; std::memcpy(o + 4 * k, &f, 4); break; }
    case 3: { int16_t x = (int16_t)v; std::memcpy(o + 2 * k, &x, 2); break; }
    case 4: std::memcpy(o + 4 * k, &v, 4); break;
    default: break;
    }
}

inline void Out_float(void* buf, int32_t k, float f) {
    std::memcpy(static_cast<uint8_t*>(buf) + 4 * k, &f, 4);
}

// Fit a..b: the value when it lies in the range, else the (rounded) default when that does,
// else 0; TYPE when the value did not fit.
inline int Out_fit(Db_get_work* w, int form, int32_t v, int32_t lo, int32_t hi, bool float_class) {
    if (v >= lo && v <= hi) {
        Out_int(w->buf, form, w->k, v);
        return AOK;
    }
    // A float-class default is held in tenths like the stored value, so it is rounded to whole
    // units before the range test. Word 300 read as a byte with default 20 writes 20; with default
    // 400 it writes 0. Both return TYPE.
    int32_t d = float_class ? Db_round_tenths(w->dflt) : w->dflt;
    Out_int(w->buf, form, w->k, (d >= lo && d <= hi) ? d : 0);
    return TYPE;
}

// Text read: the stored text, or the generated name of an empty NAME point.
int Text_read(Db_get_work* w) {
    const Parm_def* d = w->def;
    const int es = d->elem_size;
    const char* s = reinterpret_cast<const char*>(w->storage + (size_t)w->offset * es);
    char* out = static_cast<char*>(w->buf) + (size_t)w->k * es;
    if (s[0] != 0) {
        int n = 0;
        // Stopping at es - 1 keeps a byte for the terminator, so a stored text that fills its
        // whole element loses its last character.
        while (n < es - 1 && s[n]) { out[n] = s[n]; n++; }
        out[n] = 0;
        return AOK;
    }
    // Terminated before the name is tried, so an empty text that is not a NAME still reads as an
    // empty string with AOK.
    out[0] = 0;
    if (d->value_type == DT_NAME) Db_generated_name(d, w->offset, w->idx, w->lang, out, es - 1);
    return AOK;
}

// One reader per storage class C and form F; the constexpr branches leave only the code for that
// pair. w->offset selects the stored element and w->k the output element. AOK means the stored
// value was delivered, TYPE that a substitute was written.
template <int C, int F>
int Get_cell(Db_get_work* w) {
    const Parm_def* d = w->def;
    const int es = d->elem_size;
    const uint8_t* p = w->storage + (size_t)w->offset * es;
    if constexpr (F == 6) {
        // Raw output is packed by the storage width of the class, so the step between elements in
        // the buffer comes from the definition and not from the form.
        const int width = Raw_width(C, es);
        uint8_t* out = static_cast<uint8_t*>(w->buf) + (size_t)w->k * width;
        if constexpr (C == BK_TEXT) {
            int n = 0;
            while (n < es - 1 && p[n]) { out[n] = p[n]; n++; }
            out[n] = 0;
        } else {
            // Bytes are copied without scaling: a float-class element arrives as its stored
            // tenths.
            std::memcpy(out, p, width);
        }
        return AOK;
    } else if constexpr (C == BK_TEXT || C == BK_ARRAY) {
        if constexpr (F == 5) {
            if constexpr (C == BK_TEXT) {
                return Text_read(w);
            } else {
                char* out = static_cast<char*>(w->buf) + (size_t)w->k * es;
                int n = 0;
                while (n < es - 1 && p[n]) { out[n] = (char)p[n]; n++; }
                // Unlike the text class, an array read as text has its tail cleared to the full
                // element size. Since n stops at es - 1, at least one zero byte always ends it.
                std::memset(out + n, 0, es - n);
                return AOK;
            }
        } else {
            Out_int(w->buf, F, w->k, w->dflt);   // the default, a float without scaling
            return TYPE;
        }
    } else if constexpr (F == 5) {
        // A number is not formatted as text: the caller gets an empty string and TYPE.
        static_cast<char*>(w->buf)[(size_t)w->k * es] = 0;
        return TYPE;
    } else {
        int32_t v = Db_load_elem(p, C, es);
        if constexpr (C == BK_FLOAT) {
            if constexpr (F == 2) {
                // Stored tenths become units: 725 reads as 72.5.
                Out_float(w->buf, w->k, (float)v / 10.0f);
                return AOK;
            } else {
                v = Db_round_tenths(v);
                if constexpr (F == 0) return Out_fit(w, F, v, 0, 255, true);
                if constexpr (F == 1) return Out_fit(w, F, v, 0, 65535, true);
                if constexpr (F == 3) return Out_fit(w, F, v, -32768, 32767, true);
                // Only form 4 gets here, and a rounded 32-bit value needs no range test.
                Out_int(w->buf, F, w->k, v);
                return AOK;
            }
        } else {
            if constexpr (F == 2) {
                // A float holds integers exactly only up to 16777216 in magnitude, so larger
                // values of the int class may be rounded.
                Out_float(w->buf, w->k, (float)v);
                return AOK;
            }
            if constexpr (C == BK_WORD) {
                if constexpr (F == 0) return Out_fit(w, F, v, 0, 255, false);
                // A word above 32767, such as 40000, would turn negative in an int16_t, so it
                // counts as not fitting.
                if constexpr (F == 3) return Out_fit(w, F, v, 0, 32767, false);
            }
            if constexpr (C == BK_SWORD) {
                if constexpr (F == 0) return Out_fit(w, F, v, 0, 255, false);
                // Only negatives can fail here: -5 yields the default instead of wrapping to
                // 65531.
                if constexpr (F == 1) return Out_fit(w, F, v, 0, 32767, false);
            }
            if constexpr (C == BK_INT) {
                if constexpr (F == 0) return Out_fit(w, F, v, 0, 255, false);
                if constexpr (F == 1) return Out_fit(w, F, v, 0, 65535, false);
                if constexpr (F == 3) return Out_fit(w, F, v, -32768, 32767, false);
            }
            // The pairs left over are the byte class, same-width copies and form 4, which is why
            // no range test is made.
            Out_int(w->buf, F, w->k, v);
            return AOK;
        }
    }
}

// The position in the row is the form number. Db_get_core indexes the finished table by base_kind
// and form, after rejecting forms outside 0..6, so the order must follow both numberings.
template <int C>
constexpr Db_get_cell Row[7] = {Get_cell<C, 0>, Get_cell<C, 1>, Get_cell<C, 2>, Get_cell<C, 3>,
                                Get_cell<C, 4>, Get_cell<C, 5>, Get_cell<C, 6>};

}  // namespace

// Rows: storage class; columns: requested form.
const Db_get_cell Db_get_cnvrt[7][7] = {
    {Row<0>[0], Row<0>[1], Row<0>[2], Row<0>[3], Row<0>[4], Row<0>[5], Row<0>[6]},
    {Row<1>[0], Row<1>[1], Row<1>[2], Row<1>[3], Row<1>[4], Row<1>[5], Row<1>[6]},
    {Row<2>[0], Row<2>[1], Row<2>[2], Row<2>[3], Row<2>[4], Row<2>[5], Row<2>[6]},
    {Row<3>[0], Row<3>[1], Row<3>[2], Row<3>[3], Row<3>[4], Row<3>[5], Row<3>[6]},
    {Row<4>[0], Row<4>[1], Row<4>[2], Row<4>[3], Row<4>[4], Row<4>[5], Row<4>[6]},
    {Row<5>[0], Row<5>[1], Row<5>[2], Row<5>[3], Row<5>[4], Row<5>[5], Row<5>[6]},
    {Row<6>[0], Row<6>[1], Row<6>[2], Row<6>[3], Row<6>[4], Row<6>[5], Row<6>[6]},
};

int Db_value_width(const Parm_def* def, int form) {
    if (form >= 0 && form <= 4) return Db_form_width(form);
    // Without a definition the text and raw forms count as one byte, matching the single zero that
    // Db_fill_default writes for them.
    if (!def) return 1;
    if (form == 5) return def->elem_size;
    return Raw_width(def->base_kind, def->elem_size);
}

// Gives the buffer a defined value when no element could be read; the caller keeps the failure
// code. The range rules match Out_fit: a default that does not fit the form becomes 0.
void Db_fill_default(const Parm_def* def, int form, void* buf, int32_t k) {
    if (!buf || form < 0 || form > 6) return;
    if (!def) {
        // Unknown parameter: zero (an empty text in the text form).
        if (form == 5 || form == 6) static_cast<uint8_t*>(buf)[0] = 0;
        else Out_int(buf, form, 0, 0);
        return;
    }
    const bool fl = def->base_kind == BK_FLOAT;
    const int32_t d = def->dflt;
    switch (form) {
    case 0: {
        // A float-class default of 2550 rounds to 255 and fits a byte; 2560 gives 256 and is
        // written as 0.
        int32_t v = fl ? Db_round_tenths(d) : d;
        Out_int(buf, 0, k, (v >= 0 && v <= 255) ? v : 0);
        break;
    }
    case 1: {
        int32_t v = fl ? Db_round_tenths(d) : d;
        Out_int(buf, 1, k, (v >= 0 && v <= 65535) ? v : 0);
        break;
    }
    case 3: {
        int32_t v = fl ? Db_round_tenths(d) : d;
        Out_int(buf, 3, k, (v >= -32768 && v <= 32767) ? v : 0);
        break;
    }
    case 2: Out_float(buf, k, fl ? (float)d / 10.0f : (float)d); break;
    case 4: Out_int(buf, 4, k, fl ? Db_round_tenths(d) : d); break;
    case 5: {
        const int es = def->elem_size;
        char* out = static_cast<char*>(buf) + (size_t)k * es;
        // The low byte of the default is repeated as a fill character: 32 gives es - 1 spaces and
        // a terminator, 0 an empty text.
        std::memset(out, (char)d, es);
        out[es - 1] = 0;
        break;
    }
    case 6: {
        const int width = Raw_width(def->base_kind, def->elem_size);
        // This is a byte pattern, not the default encoded as a number: default 5 on a 2-byte
        // element gives 0x0505.
        std::memset(static_cast<uint8_t*>(buf) + (size_t)k * width, (uint8_t)d, width);
        break;
    }
    }
}

// ---- Generated names ---------------------------------------------------------------------------

namespace {
// Numbers of the parameters that hold, for each point, its owner's parameter number and up to
// three indexes.
struct Owner_parms { int pnum, d1, d2, d3; };

// Back-reference parameters of a point class, looked up once by name.
const Owner_parms* Owner_of_kind(int kind) {
    // The first call resolves all three sets, whichever kind it asks for; later calls reuse them.
    static const Owner_parms anlg = {Db_pnum_of_name("boot_anlg_pnum"), Db_pnum_of_name("boot_anlg_dim1"),
                                     Db_pnum_of_name("boot_anlg_dim2"), Db_pnum_of_name("boot_anlg_dim3")};
    static const Owner_parms digi = {Db_pnum_of_name("boot_digi_pnum"), Db_pnum_of_name("boot_digi_dim1"),
                                     Db_pnum_of_name("boot_digi_dim2"), Db_pnum_of_name("boot_digi_dim3")};
    static const Owner_parms octl = {Db_pnum_of_name("boot_octl_pnum"), Db_pnum_of_name("boot_octl_dim1"),
                                     Db_pnum_of_name("boot_octl_dim2"), Db_pnum_of_name("boot_octl_dim3")};
    switch (kind) {
    case DK_ANLG: return &anlg;
    case DK_DIGI: return &digi;
    case DK_OCTL: return &octl;
    default: return nullptr;
    }
}
}  // namespace

// Builds a name by finding the parameter that owns the element and running that parameter's
// description builder. Writes at most maxlen characters plus a terminator, so out needs maxlen + 1
// bytes.
void Db_generated_name(const Parm_def* def, int32_t elem, const int32_t* idx, int lang, char* out,
                       int maxlen) {
    out[0] = 0;
    if (maxlen <= 0) return;
    int32_t opnum, oi[3];
    const Owner_parms* ow = def->ndims > 0 ? Owner_of_kind(def->dim_kind[0]) : nullptr;
    if (ow) {
        // The element offset itself indexes the back-reference lists, so idx is not used for these
        // kinds.
        opnum = Db_peek(ow->pnum, elem);
        oi[0] = Db_peek(ow->d1, elem);
        oi[1] = Db_peek(ow->d2, elem);
        oi[2] = Db_peek(ow->d3, elem);
    } else {
        opnum = def->pnum;
        // With no back-reference the parameter describes itself. The 0-based idx becomes 1-based,
        // so 4 turns into 5, and a null idx means 1 for each dimension.
        for (int i = 0; i < 3; i++) oi[i] = idx ? idx[i] + 1 : 1;
    }
    const int opidx = Db_pidx(opnum);
    const Parm_def* od = opidx >= 0 ? &Parm_defs[opidx] : nullptr;
    if (od && od->desc_builder) {
        Dimlist dl;
        std::memset(dl, 0, sizeof dl);
        // The list is addressed by dimension kind, not by position; kinds the owner lacks stay 0
        // from the memset.
        for (int i = 0; i < od->ndims && i < 3; i++) dl[od->dim_kind[i]] = oi[i];
        char tmp[64];
        tmp[0] = 0;
        Db_desc_req dr{};
        dr.pnum = opnum;
        dr.pidx = opidx;
        dr.dimlist = dl;
        dr.len = 15;
        dr.language = (uint8_t)lang;
        dr.out = tmp;
        od->desc_builder(&dr);
        // Bounds the copy below even if the builder left no terminator.
        tmp[sizeof tmp - 1] = 0;
        int n = 0;
        while (n < maxlen && tmp[n]) { out[n] = tmp[n]; n++; }
        out[n] = 0;
    } else {
        // Reached when the owner number has no definition or its definition has no builder.
        out[0] = '?';
        out[1] = 0;
    }
}

// ---- XML unit keywords ---------------------------------------------------------------------------

const char* Get_xml_unit_name(int unit) {
    static const char* const names[26] = {"",    "psi",   "bar",   "degf", "degc", "percent", "ppm",
                                          "v",   "amp",   "kw",    "kwh",  "hz",   "gpm",     "fps",
                                          "ph",  "degfd", "defcd", "min",  "hr",   "sec",     "fc",
                                          "lpm", "lps",   "hp",    "rpm",  "lx"};
    // The unit is the position in the table, so 4 gives "degc"; numbers outside it share entry 0.
    // The bound must change with the table. The result points to static text and is not to be
    // freed.
    if (unit < 0 || unit > 25) return names[0];
    return names[unit];
}
