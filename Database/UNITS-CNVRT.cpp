// UNITS-CNVRT.cpp -- the value-type table and unit conversion between the stored unit and the
// user's unit (pressure psi/bar, temperature degrees F/C, light levels).
#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"
#include "Database/STDCNVRT.h"

// Byte value of a single-element setting (0 when the parameter is missing).
static int Setting_byte(int pnum) {
    // A parameter number that resolves to no index yields 0, so a caller cannot tell a missing
    // setting from one stored as 0.
    int pidx = Db_pidx(pnum);
    return pidx < 0 ? 0 : Db_raw_get(pidx, 0);
}

// Rounds a hundredths value by 5 away from zero and splits it into tenths and the remainder.
static int32_t Split_tenths(int32_t t, int32_t* whole, int32_t* tenths) {
    // The bias follows the sign because integer division truncates toward zero: 15 becomes 20 and
    // gives 2, -15 becomes -20 and gives -2. The remainder is taken after the bias, and either
    // output pointer may be null.
    t += t < 0 ? -5 : 5;
    int32_t q = t / 10, r = t % 10;
    if (whole) *whole = q;
    if (tenths) *tenths = r;
    return q;
}

// 14.5 psi count as one bar; the integer and double versions of this conversion use the same
// factor, so changing it here alone would make them disagree.
static float Psi_to_user(float x) { return x / 14.5f; }
static float Psi_from_user(float x) { return x * 14.5f; }
// Tenths of psi become hundredths of bar before rounding: 145 (14.5 psi) gives 14500 / 145 = 100,
// then 105 / 10 = 10, which is 1.0 bar. Multiplying before dividing keeps the digits that the
// rounding needs.
static int32_t Psi_tenths(int32_t a, int32_t* w, int32_t* t) { return Split_tenths(a * 100 / 145, w, t); }
static float Degf_to_user(float x) { return (x - 32.0f) * 5.0f / 9.0f; }
static float Degf_from_user(float x) { return x * 9.0f / 5.0f + 32.0f; }
// The freezing point is 320 because the input is in tenths. For 98.0 F, (980 - 320) * 500 / 90 =
// 3666 hundredths, rounded to 367, or 36.7 C.
static int32_t Degf_tenths(int32_t a, int32_t* w, int32_t* t) { return Split_tenths((a - 320) * 500 / 90, w, t); }
// Temperature differences scale by 5/9 without the 32-degree offset, so a 9 F difference is 5 C.
static float Degfd_to_user(float x) { return x * 5.0f / 9.0f; }
static float Degfd_from_user(float x) { return x * 9.0f / 5.0f; }
static int32_t Degfd_tenths(int32_t a, int32_t* w, int32_t* t) { return Split_tenths(a * 500 / 90, w, t); }

// Code 5 in the photo database setting means light levels are held as percent, which has no lux
// equivalent, so the light conversions below hand the value back unchanged.
static bool Light_stored_as_percent() { return Setting_byte(lite_photo_database_def) == 5; }
float Fc_to_lux(float x) { return Light_stored_as_percent() ? x : x * 10.76391f; }
float Lux_to_fc(float x) { return Light_stored_as_percent() ? x : x / 10.76391f; }
static int32_t Fc_tenths(int32_t a, int32_t* w, int32_t* t) {
    if (Light_stored_as_percent()) {
        if (w) *w = a;
        if (t) *t = 0;
        return a;
    }
    // Unlike the pressure and temperature versions, this truncates instead of rounding: 100 (10.0
    // foot-candles) gives 107600 / 100 = 1076, or 107.6 lux.
    int32_t q = a * 1076 / 100, r = a * 1076 % 100;
    if (w) *w = q;
    if (t) *t = r;
    return q;
}

// Converts whatever the user's unit setting is, whereas Degf_to_user is reached through the table
// only when a conversion applies.
float Degf_to_degc(float x) { return (x - 32.0f) * 5.0f / 9.0f; }

// Fills the three converter columns with null. Converting tests the first of them to recognise a
// type without conversion. Rows are indexed directly by value type, so their order must match the
// DT_ numbering.
#define NOCONV nullptr, nullptr, nullptr
// name, to user, from user, tenths to user, current unit (fixed, setting), stored unit, base kind
const Data_type_rec Data_type_def[NUM_DATA_TYPES] = {
    {"BYTE", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"BPCT", NOCONV, 5, 0, 5, 0, BK_BYTE},
    {"BOOL", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"BPIDX", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"BLIST", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"BLISTS", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"b_6", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"b_7", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"b_8", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"b_9", NOCONV, 0, 0, 0, 0, BK_BYTE},
    {"WORD", NOCONV, 0, 0, 0, 0, BK_WORD},
    {"WDURAT", NOCONV, 0, 0, 0, 0, BK_WORD},
    {"WTIME", NOCONV, 0, 0, 0, 0, BK_WORD},
    {"WNMP", NOCONV, 0, 0, 0, 0, BK_WORD},
    {"w_14", NOCONV, 0, 0, 0, 0, BK_WORD},
    {"FLOAT2", NOCONV, 0, 0, 0, 0, BK_FLOAT},
    {"F2PCT", NOCONV, 5, 0, 5, 0, BK_FLOAT},
    {"F2PSI", Psi_to_user, Psi_from_user, Psi_tenths, 0, syst_mmiunits_pres, 1, 0, BK_FLOAT},
    {"F2DEGF", Degf_to_user, Degf_from_user, Degf_tenths, 0, syst_mmiunits_temp, 3, 0, BK_FLOAT},
    {"F2DEGFD", Degfd_to_user, Degfd_from_user, Degfd_tenths, 0, syst_mmiunits_temp, 3, 0, BK_FLOAT},
    {"F2PPM", NOCONV, 6, 0, 6, 0, BK_FLOAT},
    {"F2VOLT", NOCONV, 7, 0, 7, 0, BK_FLOAT},
    {"F2AMP", NOCONV, 8, 0, 8, 0, BK_FLOAT},
    {"F2KW", NOCONV, 9, 0, 9, 0, BK_FLOAT},
    {"F2KWH", NOCONV, 10, 0, 10, 0, BK_FLOAT},
    {"F2HZ", NOCONV, 11, 0, 11, 0, BK_FLOAT},
    {"F2GPM", NOCONV, 12, 0, 12, 0, BK_FLOAT},
    {"F2FPS", NOCONV, 13, 0, 13, 0, BK_FLOAT},
    {"F2PH", NOCONV, 14, 0, 14, 0, BK_FLOAT},
    {"f2_29", NOCONV, 0, 0, 0, 0, BK_FLOAT},
    {"FLOAT4", NOCONV, 0, 0, 0, 0, BK_FLOAT},
    {"F4KW", NOCONV, 9, 0, 9, 0, BK_FLOAT},
    {"f4_32", NOCONV, 0, 0, 0, 0, BK_FLOAT},
    {"f4_33", NOCONV, 0, 0, 0, 0, BK_FLOAT},
    {"f4_34", NOCONV, 0, 0, 0, 0, BK_FLOAT},
    {"SWORD", NOCONV, 0, 0, 0, 0, BK_SWORD},
    {"SWPCT", NOCONV, 5, 0, 5, 0, BK_SWORD},
    {"SWTIME", NOCONV, 0, 0, 0, 0, BK_SWORD},
    {"sw_38", NOCONV, 0, 0, 0, 0, BK_SWORD},
    {"sw_39", NOCONV, 0, 0, 0, 0, BK_SWORD},
    {"INT", NOCONV, 0, 0, 0, 0, BK_INT},
    {"IKWH", NOCONV, 10, 0, 10, 0, BK_INT},
    {"i_42", NOCONV, 0, 0, 0, 0, BK_INT},
    {"i_43", NOCONV, 0, 0, 0, 0, BK_INT},
    {"i_44", NOCONV, 0, 0, 0, 0, BK_INT},
    {"STRING", NOCONV, 0, 0, 0, 0, BK_TEXT},
    {"NAME", NOCONV, 0, 0, 0, 0, BK_TEXT},
    {"i_47", NOCONV, 0, 0, 0, 0, BK_TEXT},
    {"i_48", NOCONV, 0, 0, 0, 0, BK_TEXT},
    {"i_49", NOCONV, 0, 0, 0, 0, BK_TEXT},
    {"ARRAY", NOCONV, 0, 0, 0, 0, BK_ARRAY},
    {"F2FC", Fc_to_lux, Lux_to_fc, Fc_tenths, 0, syst_mmiunits_lite, 0, lite_photo_database_def, BK_FLOAT},
};
#undef NOCONV

// A nonzero parameter number takes precedence over the fixed code, so the unit is read afresh on
// each call and a changed setting takes effect at once.
static int Cur_code(const Data_type_rec& t) { return t.cur_unit_pnum ? Setting_byte(t.cur_unit_pnum) : t.cur_unit; }
static int Base_code(const Data_type_rec& t) { return t.base_unit_pnum ? Setting_byte(t.base_unit_pnum) : t.base_unit; }

// The row of a value type whose conversion applies now, or nullptr.
static const Data_type_rec* Converting(int vtype) {
    if (vtype < 0 || vtype >= NUM_DATA_TYPES) return nullptr;
    const Data_type_rec& t = Data_type_def[vtype];
    // Null tells the callers to pass the value through. Pressure, for example, is stored as code
    // 1: a setting of 1 leaves it alone, and any other setting value selects the bar conversion.
    if (!t.to_user || Cur_code(t) == Base_code(t)) return nullptr;
    // Light levels convert only to lux (code 25); shown in percent they stay as stored.
    if (vtype == DT_F2FC && Cur_code(t) != 25) return nullptr;
    return &t;
}

float Unit_cnvrt_out(float x, int vtype) {
    const Data_type_rec* t = Converting(vtype);
    return t ? t->to_user(x) : x;
}
float Unit_cnvrt_in(float x, int vtype) {
    const Data_type_rec* t = Converting(vtype);
    return t ? t->from_user(x) : x;
}
double Unit_cnvrt_out_f(double x, int vtype) {
    const Data_type_rec* t = Converting(vtype);
    if (!t) return x;
    // Pressure and temperature are computed here in double, since going through the table's float
    // functions would lose precision.
    if (vtype == DT_F2PSI) return x / 14.5;
    if (vtype == DT_F2DEGF) return (x - 32.0) * 5.0 / 9.0;
    if (vtype == DT_F2DEGFD) return x * 5.0 / 9.0;
    // Only light levels get this far, being the one remaining type with converters; they are
    // narrowed to float.
    return t->to_user((float)x);
}
double Unit_cnvrt_in_f(double x, int vtype) {
    const Data_type_rec* t = Converting(vtype);
    if (!t) return x;
    if (vtype == DT_F2PSI) return x * 14.5;
    if (vtype == DT_F2DEGF) return x * 9.0 / 5.0 + 32.0;
    if (vtype == DT_F2DEGFD) return x * 9.0 / 5.0;
    return t->from_user((float)x);
}

int32_t Unit_cnvrt_out_i(int32_t tenths, int vtype) {
    const Data_type_rec* t = Converting(vtype);
    // The split outputs are not needed here, so both pointers are null and only the returned
    // tenths are used.
    return t ? t->tenths_to_user(tenths, nullptr, nullptr) : tenths;
}

int32_t Unit_cnvrt_in_i(int32_t tenths, int vtype) {
    if (!Converting(vtype)) return tenths;
    int32_t t;
    switch (vtype) {
    case DT_F2PSI: return Split_tenths(tenths * 145 / 10, nullptr, nullptr);
    case DT_F2DEGF:
        // Multiplying tenths of C by 18 gives hundredths of F, and 3200 is 32 F on that scale: 367
        // gives 6606 + 3200 = 9806, or 98.06 F.
        t = tenths * 900 / 50 + 3200;
        t += t < -3200 ? -10 : 5;
        return t / 10;
    // A difference takes no offset: 50 (5.0 C) becomes 900 hundredths, then 90, or 9.0 F.
    case DT_F2DEGFD: return Split_tenths(tenths * 900 / 50, nullptr, nullptr);
    default: return tenths;
    }
}

int Unit_code_of_type(int vtype) {
    if (vtype < 0 || vtype >= NUM_DATA_TYPES) return 0;
    return Cur_code(Data_type_def[vtype]) & 0xff;
}

int Unit_type_byte(int vtype) {
    if (vtype < 0 || vtype >= NUM_DATA_TYPES) return 0;
    // Bytes per element, indexed by base kind, so the order must follow the BK_ numbering.
    static const uint8_t width[7] = {1, 2, 4, 2, 4, 1, 1};
    return width[Data_type_def[vtype].base_kind];
}

// Value type that carries each unit code.
static const uint8_t Unit_type[26] = {
    DT_FLOAT2, DT_F2PSI, DT_F2PSI, DT_F2DEGF, DT_F2DEGF, DT_F2PCT, DT_F2PPM, DT_F2VOLT, DT_F2AMP,
    DT_F2KW, DT_F2KWH, DT_F2HZ, DT_F2GPM, DT_F2FPS, DT_F2PH, DT_F2DEGFD, DT_F2DEGFD, DT_FLOAT2,
    DT_FLOAT2, DT_FLOAT2, DT_F2FC, DT_FLOAT2, DT_FLOAT2, DT_FLOAT2, DT_FLOAT2, DT_F2FC};

// Not a one-to-one inverse of the unit codes: 1 and 2 both give DT_F2PSI, and 20 and 25 both give
// DT_F2FC. Codes outside 0..25 fall back to a plain float.
int Unit_type_of_code(int code) { return code >= 0 && code < 26 ? (int)Unit_type[code] : (int)DT_FLOAT2; }

// Units of the analog point value types 1..64.
static const uint8_t Anlg_type_unit[64] = {
    3, 3, 3, 1, 1, 1, 1, 1, 3, 5, 5, 5, 20, 20, 20, 5, 6, 8, 8, 8, 8, 8, 8, 0, 6, 6, 5, 5, 5, 3, 3, 3,
    3, 3, 3, 3, 3, 1, 1, 5, 5, 6, 9, 1, 1, 3, 3, 3, 7, 3, 3, 3, 1, 1, 1, 20, 6, 1, 5, 5, 1, 1, 1, 6};

int Db_anlg_unit_of_value_type(int v) {
    if (v >= 1 && v <= 64) return Anlg_type_unit[v - 1];
    if (v >= 91 && v <= 94) return 5;
    if (v >= 65 && v <= 74) {
        int pidx = Db_pidx(mis_conv_dbunits);
        // Types 65..74 take their unit from a configurable table: type 65 reads element 0 and
        // needs at least one element, type 74 reads element 9. A missing or shorter table gives
        // unit 0.
        if (pidx < 0 || v - 64 > Db_elem_count(Parm_defs[pidx])) return 0;
        return Db_raw_get(pidx, v - 65);
    }
    return 0;
}

// The parentheses around the name keep a function-like macro of the same name from expanding here.
int (Db_get_units)(int* vtype, int pnum, ...) {
    va_list ap;
    va_start(ap, pnum);
    Db_word work[DB_WORK_WORDS];
    Db_argsrc src;
    Db_argsrc_init(&src, &ap, work);
    // The argument source was set up on ap, so va_end has to wait until this call has finished
    // reading the indexes.
    int rc = Db_get_units_src(vtype, pnum, &src);
    va_end(ap);
    return rc;
}

int Db_get_units_src(int* vtype, int pnum, Db_argsrc* src) {
    // These defaults, plain float and unit 0, are the result for an unknown parameter number.
    int vt = DT_FLOAT2, unit = 0;
    int pidx = Db_pidx(pnum);
    if (pnum == anlg_current_value || pnum == anlg_calibration) {
        // The unit of these two parameters belongs to the addressed point, so the indexes are
        // parsed and that point's value type is looked up. If any step fails, u stays 0 and the
        // last branch below reports a plain float. Other parameters leave src unread.
        Db_addr a;
        int32_t n = 0;
        int u = 0;
        int vp = Db_pidx(anlg_value_type);
        if (Db_addr_parse(&a, pnum, src) == AOK && Db_addr_next(&a, &n) && vp >= 0) {
            int32_t off = Db_addr_bp_elem(&a, n);
            if (off >= 0) u = Db_anlg_unit_of_value_type(Db_raw_get(vp, off));
        }
        if (u == 1) {
            unit = Setting_byte(syst_mmiunits_pres);
            vt = DT_F2PSI;
        } else if (u == 3) {
            unit = Setting_byte(syst_mmiunits_temp);
            // A calibration is an amount added to a reading, so it converts as a temperature
            // difference, without the 32-degree offset.
            vt = pnum == anlg_calibration ? DT_F2DEGFD : DT_F2DEGF;
        } else if (u == 20) {
            unit = Setting_byte(syst_mmiunits_lite);
            // With light shown as percent (code 5) the type becomes DT_F2PCT, which has no
            // converter, so the value is displayed as stored.
            vt = unit == 5 ? Unit_type_of_code(5) : (int)DT_F2FC;
        } else {
            unit = u;
            vt = Unit_type_of_code(u);
        }
    } else if (pidx >= 0) {
        vt = Parm_defs[pidx].value_type;
        unit = Unit_code_of_type(vt);
    }
    if (vtype) *vtype = vt;
    return unit & 0xff;
}
