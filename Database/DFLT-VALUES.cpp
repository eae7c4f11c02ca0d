// DFLT-VALUES.cpp -- computed default values.
//
// Most parameters take their default from the `dflt` field of their definition.  Where the
// default depends on the element (its indexes), on the run mode, on the clock, on the phrase texts,
// on a setting or on the dictionary itself, the definition names a default function
// `Default_val_<pnum>`; the dictionary generator binds every such function defined here by its name.
// (The self-description defaults parm_addr, parm_count, parm_number, parm_dim1..3, parm_is and
// parm_esize belong to the image header code and are not defined here.)
//
// Contract of a default function (the store handlers of Db_putdefault, operation 29, call it for
// each element being set to its default):
//   - req->pidx is the definition; req->dimlist holds the element's 1-based index at the entry of
//     each of the parameter's dimension kinds (the board-point index for a board-point array);
//   - numbers: req->new_value holds the static default in storage units (tenths for the float
//     class); the function leaves the default there and the handler cuts it to the storage width;
//   - texts and records: req->new_text (= req->new_area) holds the static default bytes; the
//     function writes the element's new bytes there (texts NUL-terminated, never more than the
//     element size);
//   - an element no rule selects keeps the static default.
//
// Every function here hands its parameter number to Dflt_apply, which carries out the rows of
// that parameter in the rule table `Dflt_rules` below: the rules are data (per-index tables,
// record byte layouts, texts and phrases by index range), with a few special rows for the clock,
// the run-mode codes, the dictionary bits and the settings file.
#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT-PROFILE.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// Revision table of the program's source files, and the default password
// ---------------------------------------------------------------------------------------------
// Rows 1..PVCS_ROWS (dimension kind PVCS): the file name the service console shows and the file's
// revision string; the revision number is the text after the first ':' up to a blank or '$'.
constexpr int PVCS_ROWS = 18;
struct Pvcs_row {
    const char* file;
    const char* revision;
};
constexpr Pvcs_row Pvcs_table[PVCS_ROWS] = {
    {"TASK-KERN", "$Revision: 1.41 $"},   {"MSG-BUF", "$Revision: 1.17 $"},
    {"TIMER-KERN", "$Revision: 1.9 $"},   {"ROUTE-MSG", "$Revision: 1.22 $"},
    {"SMON", "$Revision: 1.35 $"},        {"CLOCK-RTIM", "$Revision: 1.28 $"},
    {"DB-GET", "$Revision: 2.14 $"},      {"DB-PUT", "$Revision: 2.19 $"},
    {"DB-STORE", "$Revision: 2.11 $"},    {"IMG-STARTUP", "$Revision: 2.30 $"},
    {"IMG-STREAM", "$Revision: 2.8 $"},   {"DFLT-VALUES", "$Revision: 2.6 $"},
    {"PHRASE-TABLE", "$Revision: 1.12 $"}, {"XML-CORE", "$Revision: 3.4 $"},
    {"MMI-TASK", "$Revision: 1.52 $"},    {"ALARM-TASK", "$Revision: 1.44 $"},
    {"HIST-TASK", "$Revision: 1.27 $"},   {"REFR-TASK", "$Revision: 2.61 $"},
};

// File name of row 1..18 of the revision table; "" outside.
const char* Pvcs_file_name(int row) {
    return row >= 1 && row <= PVCS_ROWS ? Pvcs_table[row - 1].file : "";
}

// Revision string of row 1..18; "" outside.
const char* Pvcs_revision_string(int row) {
    return row >= 1 && row <= PVCS_ROWS ? Pvcs_table[row - 1].revision : "";
}

// The text this build gives row 1..18 of syst_pvcs_revision in a run mode: a blank, then outside
// run mode 74 "?" and fifteen blanks, then the row's revision number (the revision string after
// its first ':' with leading white space skipped, at most 15 characters, ending at white space or
// '$').  Writes at most size - 1 characters and a NUL; returns the length.  A row outside 1..18
// gives "".  REQUIRES: out holds size >= 1 bytes.
int Pvcs_revision_text(char* out, int size, int row, int run_mode) {
    if (!out || size < 1) return 0;
    char t[64];
    int n = 0;
    if (row >= 1 && row <= PVCS_ROWS) {
        t[n++] = ' ';
        if (run_mode != 74) {
            t[n++] = '?';
            for (int k = 0; k < 15; k++) t[n++] = ' ';
        }
        const char* s = std::strchr(Pvcs_table[row - 1].revision, ':');
        if (s) {
            s++;
            while (*s == ' ' || *s == '\t') s++;
            for (int k = 0; k < 15 && s[k] && s[k] != '$' && s[k] != ' ' && s[k] != '\t'; k++)
                t[n++] = s[k];
        }
    }
    t[n] = 0;
    const int len = std::min(n, size - 1);
    std::memcpy(out, t, (size_t)len);
    out[len] = 0;
    return len;
}

// The factory password of user slot 1.  It lives in the settings file (key "DefaultPassword" of
// section "Win 74" in VQA82.INI) with this value as its default; a setting that is empty, longer
// than a password field holds (15 characters) or has a character outside 32..126 is not used.
constexpr const char* DEFAULT_PASSWORD = "93817";
constexpr const char* DEFAULT_PASSWORD_KEY = "DefaultPassword";

// Writes the default password (at most size - 1 characters and a NUL); returns its length.
// REQUIRES: out holds size >= 1 bytes.
int Db_default_password(char* out, int size) {
    if (!out || size < 1) return 0;
    char v[32];
    int n = Profile_get_string(PROFILE_SHELL_FILE, PROFILE_SHELL_SECTION, DEFAULT_PASSWORD_KEY, DEFAULT_PASSWORD, v, (int)sizeof v);
    bool ok = n >= 1 && n <= 15;
    for (int k = 0; ok && k < n; k++) ok = (uint8_t)v[k] >= 32 && (uint8_t)v[k] <= 126;
    const char* p = ok ? v : DEFAULT_PASSWORD;
    const int len = std::min((int)std::strlen(p), size - 1);
    std::memcpy(out, p, (size_t)len);
    out[len] = 0;
    return len;
}

// The service terminal's codes live in the settings file too (section "Win 74"), with these
// values as their defaults; a setting that is no five-digit number is not used.
constexpr int32_t CLEAR_DATABASE_CODE = 47083;
constexpr int32_t COMMANDS_PAGE_CODE = 83729;

namespace {
int32_t Setting_code(const char* key, int32_t def) {
    const int32_t v = Profile_get_int(PROFILE_SHELL_FILE, PROFILE_SHELL_SECTION, key, def);
    return v >= 10000 && v <= 99999 ? v : def;
}
}  // namespace

int32_t Db_clear_database_code() { return Setting_code("ClearDatabaseCode", CLEAR_DATABASE_CODE); }
int32_t Db_commands_page_code() { return Setting_code("CommandsPageCode", COMMANDS_PAGE_CODE); }

namespace {

// ---------------------------------------------------------------------------------------------
// Rule rows
// ---------------------------------------------------------------------------------------------
enum Dflt_how : uint8_t {
    DH_KEEP,      // the static default stays: the function changes nothing
    DH_VALUE,     // number: `value`
    DH_TABLE,     // number: table[i - 1] for index i = 1..n of `kind`; other indexes static
    DH_RECORD,    // record: the `n` field groups of `fields` over the static bytes
    DH_TEXT,      // text: by `text_form`
    DH_SPECIAL,   // fn(req, i)
};

// Run-mode condition of a row; a row whose condition fails leaves the element alone.
enum Dflt_mode : uint8_t { RM_ANY, RM_74, RM_82, RM_NOT_74 };

// Text forms (i is the element's index of the row's kind, k = i - base)
enum Dflt_text_form : uint8_t {
    TF_FIXED,          // `text`
    TF_PHRASE,         // the phrase
    TF_PHRASE_SP_NUM,  // "%s %d" with the phrase and k
    TF_PHRASE7_SP_NUM, // "%.7s %d" with the phrase (at most 7 characters) and k
    TF_PHRASE_FMT_NUM, // the phrase as the format of the number k (checked against it)
    TF_PHRASE_FMT_CHR, // the phrase as the format of the character '@' + k ('A' for k = 1)
};

// `count` fields of `width` bytes (1 or 2, little-endian) from `offset`, each becoming
// (static bits under `keep`) | value.
struct Dflt_field {
    uint8_t offset;
    uint8_t count;
    uint8_t width;
    uint16_t value;
    uint16_t keep = 0;
};

struct Dflt_rule {
    uint16_t pnum;
    uint8_t how;                          // Dflt_how
    uint8_t mode = RM_ANY;                // Dflt_mode
    uint8_t kind = DK_NONE;               // dimension kind whose index i selects; DK_NONE: none
    uint16_t lo = 0, hi = 0;              // indexes of `kind` the row applies to; 0, 0: all
    int32_t value = 0;                    // DH_VALUE
    const int32_t* table = nullptr;       // DH_TABLE
    const Dflt_field* fields = nullptr;   // DH_RECORD
    uint8_t n = 0;                        // entries of table / fields
    uint8_t text_form = TF_FIXED;         // DH_TEXT
    uint16_t phrase = 0;
    int8_t base = 0;
    const char* text = nullptr;
    void (*fn)(Db_store_req* req, int i) = nullptr;   // DH_SPECIAL
};

constexpr uint16_t ANY_HI = 0xFFFF;   // "and above"

// ---------------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------------
// The element's new bytes and the element size (at most DB_REQ_TEXT); nullptr when the request's
// definition is not a text or record.
char* Elem_area(Db_store_req* req, int* es) {
    if (req->pidx < 0 || req->pidx >= NUM_PARMS) return nullptr;
    const Parm_def& d = Parm_defs[req->pidx];
    if (d.base_kind != BK_TEXT && d.base_kind != BK_ARRAY) return nullptr;
    *es = std::min((int)d.elem_size, DB_REQ_TEXT);
    return req->new_text ? req->new_text : req->new_area;
}

// Stores a text as the element's new value: at most element size - 1 characters, NUL-filled.
void Values_put_text(Db_store_req* req, const char* s) {
    int es = 0;
    char* a = Elem_area(req, &es);
    if (!a || es < 1) return;
    std::memset(a, 0, (size_t)es);
    const size_t n = std::min(std::strlen(s), (size_t)es - 1);
    std::memcpy(a, s, n);
}

bool Is_number(const Db_store_req* req) {
    return req->pidx >= 0 && req->pidx < NUM_PARMS && Parm_defs[req->pidx].base_kind <= BK_INT;
}

// Today as month x 10000 + day x 100 + year modulo 100 (the controller's clock).
int32_t Today_mmddyy() {
    Clock_rec c{};
    Get_clock(&c);
    return c.month * 10000 + c.day * 100 + c.year % 100;
}

// ---------------------------------------------------------------------------------------------
// Special rows
// ---------------------------------------------------------------------------------------------
// quik_prl: parameters marked by attribute bit 7 are watched from the start in run mode 74.
void Sp_watched(Db_store_req* req, int i) {
    const int d = i - 1;
    if (unit_type == 74 && d >= 0 && d < NUM_PARMS && (Parm_defs[d].attr_flags & AF_7)) req->new_value = 1;
}

// The current time in seconds since 1970 of the controller's clock.
void Sp_now_secs(Db_store_req* req, int) { req->new_value = (int32_t)Clock_to_secs(nullptr); }

void Sp_today(Db_store_req* req, int) { req->new_value = Today_mmddyy(); }

// Now as hour x 10000 + minute x 100 + second.
void Sp_now_hhmmss(Db_store_req* req, int) {
    Clock_rec c{};
    Get_clock(&c);
    req->new_value = c.hour * 10000 + c.minute * 100 + c.second;
}

// quik_s74_fname8: "ZZ" and six base-36 digits of the run-mode code (run mode 74), else "ZZ000000".
void Sp_state_file_name(Db_store_req* req, int) {
    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char c = unit_type == 74 ? digits[74 % 36] : '0';
    char t[9] = {'Z', 'Z', c, c, c, c, c, c, 0};
    Values_put_text(req, t);
}

void Sp_revision(Db_store_req* req, int i) {
    if (i < 1 || i > PVCS_ROWS) return;
    char t[DB_REQ_TEXT];
    Pvcs_revision_text(t, (int)sizeof t, i, unit_type);
    Values_put_text(req, t);
}

// Language enable: language 1 (English) and the current display language.
void Sp_language(Db_store_req* req, int i) {
    if (i == 1 || i == (int)req->language + 1) req->new_value = 1;
}

// Sensor-input types measured in degrees F (unit code 3) get a current-value deadband of 0.5.
void Sp_sensor_deadband(Db_store_req* req, int i) {
    if (i >= 1 && Db_anlg_unit_of_value_type(i) == 3) req->new_value = 5;
}

void Sp_password(Db_store_req* req, int) {
    char t[DB_REQ_TEXT];
    Db_default_password(t, (int)sizeof t);
    Values_put_text(req, t);
}

// ---------------------------------------------------------------------------------------------
// Tables of the rows
// ---------------------------------------------------------------------------------------------
// Floating suction by sensitivity 1..10
constexpr int32_t Inverter_diff_mult[10] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 24};   // tenths
constexpr int32_t Accum_small_adj[10] = {1, 1, 1, 1, 1, 1, 2, 3, 4, 6};
constexpr int32_t Accum_medium_diff[10] = {7, 6, 5, 5, 5, 4, 4, 3, 2, 2};
constexpr int32_t Accum_medium_adj[10] = {2, 2, 2, 2, 3, 3, 4, 4, 6, 9};
constexpr int32_t Accum_large_diff[10] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3};
constexpr int32_t Accum_large_adj[10] = {3, 3, 3, 4, 4, 6, 6, 6, 9, 12};
// Condenser stage setpoints by stage 1..4 (tenths of degrees F)
constexpr int32_t Cond_stage_sp[4] = {600, 750, 900, 940};
// Rooftop controller setpoints by control system 1..5 (tenths of degrees F)
constexpr int32_t Ct_occupied_sp[5] = {700, 770, 580, 740, 700};
constexpr int32_t Ct_unoccupied_sp[5] = {680, 800, 600, 710, 680};
constexpr int32_t Ct_lockout_sp[5] = {800, 700, 970, 900, 800};
// Access bits by level type 1..3 (Supervisor, Service, Daily User)
constexpr int32_t Level_bits[3] = {16777215, 4186108, 1888000};

// Record layouts (0x7FFF in a 16-bit field: no value)
constexpr Dflt_field Suct_dewpt[] = {{0, 6, 2, 0x7FFF}};
constexpr Dflt_field Ct_nvotemps[] = {{0, 5, 2, 0x7FFF}, {10, 2, 1, 0}, {12, 3, 2, 0x7FFF}, {18, 1, 1, 0}};
constexpr Dflt_field Ct_nvochanvals[] = {{0, 15, 2, 0x7FFF}, {30, 1, 1, 0}};
constexpr Dflt_field Breaker_timing[] = {{0, 1, 1, 0x00}, {1, 1, 1, 0x03}, {2, 1, 1, 0xE8},
                                         {3, 1, 1, 0x19}, {4, 1, 1, 0x19}, {5, 1, 1, 0x3C}};
constexpr Dflt_field Rtc_value_74[] = {{20, 1, 1, 0x40, 0x0F}};
constexpr Dflt_field Rtc_value_82[] = {{20, 1, 1, 0xD0, 0x0F}};
constexpr Dflt_field Dc_status[] = {{0, 6, 2, 0x7FFF}, {12, 3, 2, 0}, {18, 4, 1, 0},
                                    {22, 1, 2, 0},      {24, 3, 1, 0}, {27, 3, 1, 0x7F}};
constexpr Dflt_field Dc_system_temps[] = {{0, 11, 2, 0x7FFF}, {22, 2, 1, 0x7F}};
constexpr Dflt_field Dc_input_val1[] = {{0, 6, 2, 0x7FFF}, {16, 8, 1, 0}};   // bytes 12..15 static
constexpr Dflt_field Dc_input_val2[] = {{0, 8, 2, 0x7FFF}, {16, 6, 1, 2}};
constexpr Dflt_field Dc_status_out[] = {{0, 1, 2, 0}, {2, 2, 2, 0x7FFF}, {6, 1, 1, 0}, {7, 1, 1, 1}, {8, 6, 1, 0}};
constexpr Dflt_field Dm_update_value[] = {{0, 1, 2, 0x00FF}, {2, 3, 2, 0x7FFF}, {8, 8, 1, 0},
                                          {16, 2, 2, 0},      {20, 2, 1, 0}};
constexpr Dflt_field Formula_3f[] = {{0, 1, 1, 0x3F}};
constexpr Dflt_field Formula_8c[] = {{0, 1, 1, 0x8C}};

template <size_t N>
constexpr uint8_t Count(const int32_t (&)[N]) { return (uint8_t)N; }
template <size_t N>
constexpr uint8_t Count(const Dflt_field (&)[N]) { return (uint8_t)N; }

// The rules, in ascending parameter number (several rows of one parameter apply in order).
constexpr Dflt_rule Dflt_rules[] = {
    {.pnum = 1025, .how = DH_TABLE, .kind = DK_SENS, .table = Inverter_diff_mult, .n = Count(Inverter_diff_mult)},
    {.pnum = 1027, .how = DH_TABLE, .kind = DK_SENS, .table = Accum_small_adj, .n = Count(Accum_small_adj)},
    {.pnum = 1028, .how = DH_TABLE, .kind = DK_SENS, .table = Accum_medium_diff, .n = Count(Accum_medium_diff)},
    {.pnum = 1029, .how = DH_TABLE, .kind = DK_SENS, .table = Accum_medium_adj, .n = Count(Accum_medium_adj)},
    {.pnum = 1030, .how = DH_TABLE, .kind = DK_SENS, .table = Accum_large_diff, .n = Count(Accum_large_diff)},
    {.pnum = 1031, .how = DH_TABLE, .kind = DK_SENS, .table = Accum_large_adj, .n = Count(Accum_large_adj)},
    {.pnum = 1041, .how = DH_RECORD, .fields = Suct_dewpt, .n = Count(Suct_dewpt)},
    {.pnum = 1108, .how = DH_TEXT, .text_form = TF_PHRASE, .phrase = FPH_Suction},
    {.pnum = 1541, .how = DH_TEXT, .kind = DK_SPLIT, .text_form = TF_PHRASE_SP_NUM, .phrase = FPH_Level},
    {.pnum = 3362, .how = DH_TABLE, .kind = DK_CNDT, .table = Cond_stage_sp, .n = Count(Cond_stage_sp)},
    {.pnum = 3504, .how = DH_RECORD, .fields = Ct_nvotemps, .n = Count(Ct_nvotemps)},
    {.pnum = 3506, .how = DH_RECORD, .fields = Ct_nvochanvals, .n = Count(Ct_nvochanvals)},
    {.pnum = 3520, .how = DH_TABLE, .kind = DK_CTSYS, .table = Ct_occupied_sp, .n = Count(Ct_occupied_sp)},
    {.pnum = 3521, .how = DH_TABLE, .kind = DK_CTSYS, .table = Ct_unoccupied_sp, .n = Count(Ct_unoccupied_sp)},
    {.pnum = 3522, .how = DH_TABLE, .kind = DK_CTSYS, .table = Ct_lockout_sp, .n = Count(Ct_lockout_sp)},
    {.pnum = 4070, .how = DH_RECORD, .fields = Breaker_timing, .n = Count(Breaker_timing)},
    {.pnum = 4301, .how = DH_RECORD, .mode = RM_74, .fields = Rtc_value_74, .n = Count(Rtc_value_74)},
    {.pnum = 4301, .how = DH_RECORD, .mode = RM_NOT_74, .fields = Rtc_value_82, .n = Count(Rtc_value_82)},
    {.pnum = 4310, .how = DH_RECORD, .fields = Dc_status, .n = Count(Dc_status)},
    {.pnum = 4311, .how = DH_RECORD, .fields = Dc_system_temps, .n = Count(Dc_system_temps)},
    {.pnum = 4312, .how = DH_RECORD, .fields = Dc_input_val1, .n = Count(Dc_input_val1)},
    {.pnum = 4313, .how = DH_RECORD, .fields = Dc_input_val2, .n = Count(Dc_input_val2)},
    {.pnum = 4314, .how = DH_RECORD, .fields = Dc_status_out, .n = Count(Dc_status_out)},
    {.pnum = 4692, .how = DH_RECORD, .fields = Dm_update_value, .n = Count(Dm_update_value)},
    {.pnum = 4693, .how = DH_KEEP},
    {.pnum = 4791, .how = DH_SPECIAL, .kind = DK_PARAM, .fn = Sp_watched},
    {.pnum = 4793, .how = DH_SPECIAL, .fn = Sp_now_secs},
    {.pnum = 4795, .how = DH_VALUE, .mode = RM_74, .value = 74},
    {.pnum = 4796, .how = DH_SPECIAL, .kind = DK_S74, .lo = 1, .hi = 1, .fn = Sp_state_file_name},
    {.pnum = 4800, .how = DH_SPECIAL, .kind = DK_PVCS, .fn = Sp_revision},
    {.pnum = 4801, .how = DH_VALUE, .value = 2},
    {.pnum = 4802, .how = DH_VALUE, .value = 4},
    {.pnum = 4803, .how = DH_VALUE, .value = 1},
    {.pnum = 4804, .how = DH_VALUE, .value = 3},
    {.pnum = 4805, .how = DH_VALUE, .value = 0},
    {.pnum = 4806, .how = DH_VALUE, .kind = DK_UCONN, .lo = 1, .hi = 1, .value = 0},
    {.pnum = 4807, .how = DH_VALUE, .value = 1},
    {.pnum = 4808, .how = DH_VALUE, .kind = DK_VQ74, .lo = 1, .hi = 1, .value = 128},
    {.pnum = 4811, .how = DH_SPECIAL, .fn = Sp_today},
    {.pnum = 4814, .how = DH_SPECIAL, .kind = DK_LANG, .fn = Sp_language},
    {.pnum = 4827, .how = DH_VALUE, .kind = DK_ACCTC, .lo = 1, .hi = 1, .value = 50},
    {.pnum = 4832, .how = DH_VALUE, .value = 5},
    {.pnum = 4834, .how = DH_VALUE, .value = 100},
    {.pnum = 4835, .how = DH_VALUE, .value = 10},
    {.pnum = 4836, .how = DH_VALUE, .value = 5},
    {.pnum = 4838, .how = DH_VALUE, .value = 100},
    {.pnum = 4848, .how = DH_VALUE, .mode = RM_74, .value = 1},
    {.pnum = 4865, .how = DH_SPECIAL, .kind = DK_SITYP, .fn = Sp_sensor_deadband},
    {.pnum = 4866, .how = DH_VALUE, .mode = RM_74, .value = 0xFF},
    {.pnum = 4896, .how = DH_VALUE, .kind = DK_NTYPE, .lo = 8, .hi = 8, .value = 300},
    {.pnum = 4896, .how = DH_VALUE, .kind = DK_NTYPE, .lo = 10, .hi = 10, .value = 0},
    {.pnum = 4896, .how = DH_VALUE, .kind = DK_NTYPE, .lo = 17, .hi = 17, .value = 600},
    {.pnum = 4901, .how = DH_TEXT, .kind = DK_CAUTH, .lo = 1, .hi = 1, .text_form = TF_PHRASE, .phrase = FPH_Supervisor},
    {.pnum = 4901, .how = DH_TEXT, .kind = DK_CAUTH, .lo = 2, .hi = ANY_HI, .text_form = TF_PHRASE, .phrase = FPH_Name},
    {.pnum = 4902, .how = DH_SPECIAL, .kind = DK_CAUTH, .lo = 1, .hi = 1, .fn = Sp_password},
    {.pnum = 4903, .how = DH_VALUE, .kind = DK_CAUTH, .lo = 1, .hi = 1, .value = 0},
    {.pnum = 4914, .how = DH_TEXT, .kind = DK_CAUTT, .lo = 1, .hi = 1, .text_form = TF_PHRASE, .phrase = FPH_Supervisor},
    {.pnum = 4914, .how = DH_TEXT, .kind = DK_CAUTT, .lo = 2, .hi = 2, .text_form = TF_PHRASE, .phrase = FPH_Service},
    {.pnum = 4914, .how = DH_TEXT, .kind = DK_CAUTT, .lo = 3, .hi = 3, .text_form = TF_PHRASE, .phrase = FPH_Daily_User},
    {.pnum = 4914, .how = DH_TEXT, .kind = DK_CAUTT, .lo = 4, .hi = ANY_HI, .text_form = TF_PHRASE, .phrase = FPH_Custom},
    {.pnum = 4915, .how = DH_TABLE, .kind = DK_CAUTT, .table = Level_bits, .n = Count(Level_bits)},
    {.pnum = 4971, .how = DH_SPECIAL, .kind = DK_3, .lo = 2, .hi = 2, .fn = Sp_today},
    {.pnum = 4971, .how = DH_SPECIAL, .kind = DK_3, .lo = 3, .hi = 3, .fn = Sp_now_hhmmss},
    {.pnum = 4981, .how = DH_SPECIAL, .fn = Sp_today},
    // Modem initialisation strings by modem slot 1..12
    {.pnum = 5008, .how = DH_TEXT, .kind = DK_MB, .lo = 1, .hi = 1, .text = "AT&FEQV1X4&C1&D2S0=1\\Q0\\J0\\N7%B16"},
    {.pnum = 5008, .how = DH_TEXT, .kind = DK_MB, .lo = 2, .hi = 3, .text = "AT&FEQV1X4&C1&D2S0=1&K0&Q0"},
    {.pnum = 5008, .how = DH_TEXT, .kind = DK_MB, .lo = 4, .hi = 6, .text = "AT"},
    {.pnum = 5008, .how = DH_TEXT, .kind = DK_MB, .lo = 7, .hi = 8, .text = "AT&FEQV1X4&C1&D2S0=1&K0W0&W0&W1"},
    {.pnum = 5008, .how = DH_TEXT, .kind = DK_MB, .lo = 9, .hi = 9, .text = "AT&FEQV1X4&M4&K0&A0&B1&W0&W1"},
    {.pnum = 5008, .how = DH_TEXT, .kind = DK_MB, .lo = 10, .hi = 10, .text = "AT&FEQV1X4&C1&D2S0=1&K0W0\\N3"},
    {.pnum = 5008, .how = DH_TEXT, .kind = DK_MB, .lo = 11, .hi = 11, .text = "ATE0Q0V1S0=001"},
    {.pnum = 5008, .how = DH_TEXT, .kind = DK_MB, .lo = 12, .hi = 12, .text = "AT&FEQV1X4&C1&D2S0=1&K0W0\\N3"},
    {.pnum = 5011, .how = DH_TEXT, .kind = DK_PN, .lo = 1, .hi = 3, .text_form = TF_PHRASE_SP_NUM, .phrase = FPH_Phone},
    {.pnum = 5011, .how = DH_TEXT, .kind = DK_PN, .lo = 4, .hi = ANY_HI, .text_form = TF_PHRASE_SP_NUM,
     .phrase = FPH_Network_Conn, .base = 3},
    {.pnum = 5021, .how = DH_TEXT, .text = "AT"},
    {.pnum = 5114, .how = DH_VALUE, .mode = RM_82, .value = 0},
    {.pnum = 5117, .how = DH_SPECIAL, .kind = DK_LANG, .fn = Sp_language},
    {.pnum = 5401, .how = DH_RECORD, .kind = DK_FORML, .lo = 1, .hi = 1, .fields = Formula_3f, .n = Count(Formula_3f)},
    {.pnum = 5401, .how = DH_RECORD, .kind = DK_FORML, .lo = 2, .hi = 2, .fields = Formula_8c, .n = Count(Formula_8c)},
    {.pnum = 5401, .how = DH_RECORD, .kind = DK_FORML, .lo = 3, .hi = 3, .fields = Formula_3f, .n = Count(Formula_3f)},
    {.pnum = 5562, .how = DH_TEXT, .kind = DK_SICNV, .text_form = TF_PHRASE7_SP_NUM, .phrase = FPH_Conv},
    // Network settings: their functions keep the static defaults
    {.pnum = 5616, .how = DH_KEEP}, {.pnum = 5618, .how = DH_KEEP}, {.pnum = 5623, .how = DH_KEEP},
    {.pnum = 5624, .how = DH_KEEP}, {.pnum = 5626, .how = DH_KEEP}, {.pnum = 5628, .how = DH_KEEP},
    {.pnum = 5630, .how = DH_KEEP}, {.pnum = 5632, .how = DH_KEEP}, {.pnum = 5657, .how = DH_KEEP},
    {.pnum = 5673, .how = DH_KEEP}, {.pnum = 5674, .how = DH_KEEP}, {.pnum = 5675, .how = DH_KEEP},
    {.pnum = 5679, .how = DH_KEEP},
    // Alarm actions: by action component 1..21
    {.pnum = 7110, .how = DH_VALUE, .kind = DK_AACMP, .lo = 11, .hi = 11, .value = 1},
    {.pnum = 7111, .how = DH_VALUE, .kind = DK_AACMP, .lo = 13, .hi = 19, .value = 1},
    {.pnum = 7113, .how = DH_VALUE, .value = 0},
    {.pnum = 7114, .how = DH_VALUE, .value = 0},
    {.pnum = 7115, .how = DH_VALUE, .value = 0},
    {.pnum = 7116, .how = DH_TEXT, .kind = DK_AACMP, .lo = 1, .hi = 10, .text_form = TF_PHRASE_FMT_CHR, .phrase = FPH_Relay_PCT_c},
    {.pnum = 7116, .how = DH_TEXT, .kind = DK_AACMP, .lo = 11, .hi = 11, .text_form = TF_PHRASE, .phrase = FPH_Front_LED},
    {.pnum = 7116, .how = DH_TEXT, .kind = DK_AACMP, .lo = 12, .hi = 12, .text_form = TF_PHRASE, .phrase = FPH_Buzzer},
    {.pnum = 7116, .how = DH_TEXT, .kind = DK_AACMP, .lo = 13, .hi = 15, .text_form = TF_PHRASE_FMT_NUM,
     .phrase = FPH_Phone_PCT_d, .base = 12},
    {.pnum = 7116, .how = DH_TEXT, .kind = DK_AACMP, .lo = 16, .hi = 19, .text_form = TF_PHRASE_FMT_NUM,
     .phrase = FPH_Network_PCT_d, .base = 15},
    {.pnum = 7116, .how = DH_TEXT, .kind = DK_AACMP, .lo = 20, .hi = 20, .text_form = TF_PHRASE, .phrase = FPH_Printer},
    {.pnum = 7116, .how = DH_TEXT, .kind = DK_AACMP, .lo = 21, .hi = 21, .text_form = TF_PHRASE, .phrase = FPH_Int_relay},
    {.pnum = 7131, .how = DH_VALUE, .value = 1},
    {.pnum = 7631, .how = DH_VALUE, .value = 2},
};
constexpr int DFLT_RULE_COUNT = (int)(sizeof Dflt_rules / sizeof Dflt_rules[0]);

constexpr bool Rules_sorted() {
    for (int k = 1; k < DFLT_RULE_COUNT; k++)
        if (Dflt_rules[k].pnum < Dflt_rules[k - 1].pnum) return false;
    return true;
}
static_assert(Rules_sorted(), "default rules must be in ascending parameter number");

bool Mode_holds(uint8_t mode) {
    switch (mode) {
    case RM_74: return unit_type == 74;
    case RM_82: return unit_type == 82;
    case RM_NOT_74: return unit_type != 74;
    default: return true;
    }
}

void Apply_record(Db_store_req* req, const Dflt_rule& r) {
    int es = 0;
    char* a = Elem_area(req, &es);
    if (!a) return;
    uint8_t* b = reinterpret_cast<uint8_t*>(a);
    for (int f = 0; f < r.n; f++) {
        const Dflt_field& fd = r.fields[f];
        for (int c = 0; c < fd.count; c++) {
            const int at = fd.offset + c * fd.width;
            if (at + fd.width > es) break;   // never beyond the element
            for (int k = 0; k < fd.width; k++) {
                const uint8_t v = (uint8_t)(fd.value >> (8 * k));
                const uint8_t keep = (uint8_t)(fd.keep >> (8 * k));
                b[at + k] = (uint8_t)((b[at + k] & keep) | v);
            }
        }
    }
}

void Apply_text(Db_store_req* req, const Dflt_rule& r, int i) {
    char t[DB_REQ_TEXT] = {0};
    const int k = i - r.base;
    const unsigned lang = req->language;
    switch (r.text_form) {
    case TF_FIXED:
        Values_put_text(req, r.text ? r.text : "");
        return;
    case TF_PHRASE:
        Values_put_text(req, Get_phrase_in_lang(r.phrase, lang));
        return;
    case TF_PHRASE_SP_NUM:
        std::snprintf(t, sizeof t, "%s %d", Get_phrase_in_lang(r.phrase, lang), k);
        break;
    case TF_PHRASE7_SP_NUM:
        std::snprintf(t, sizeof t, "%.7s %d", Get_phrase_in_lang(r.phrase, lang), k);
        break;
    case TF_PHRASE_FMT_NUM:
        Format_phrase(t, (int)sizeof t, r.phrase, lang, k);
        break;
    case TF_PHRASE_FMT_CHR:
        Format_phrase(t, (int)sizeof t, r.phrase, lang, '@' + k);
        break;
    default:
        return;
    }
    Values_put_text(req, t);
}

}  // namespace

// Carries out the rows of parameter `pnum` for the element of the request.  An element no row
// selects keeps the static default.
void Dflt_apply(Db_store_req* req, int pnum) {
    if (!req) return;
    const Dflt_rule* end = Dflt_rules + DFLT_RULE_COUNT;
    const Dflt_rule* r = std::lower_bound(Dflt_rules, end, pnum,
                                          [](const Dflt_rule& a, int p) { return a.pnum < p; });
    for (; r != end && r->pnum == pnum; ++r) {
        if (!Mode_holds(r->mode)) continue;
        const int i = r->kind != DK_NONE && req->dimlist ? req->dimlist[r->kind] : 0;
        if ((r->lo || r->hi) && (i < r->lo || i > r->hi)) continue;
        switch (r->how) {
        case DH_VALUE:
            if (Is_number(req)) req->new_value = r->value;
            break;
        case DH_TABLE:
            if (Is_number(req) && i >= 1 && i <= r->n) req->new_value = r->table[i - 1];
            break;
        case DH_RECORD:
            Apply_record(req, *r);
            break;
        case DH_TEXT:
            Apply_text(req, *r, i);
            break;
        case DH_SPECIAL:
            r->fn(req, i);
            break;
        default:
            break;
        }
    }
}

// Test and tool access to the rule table: the parameter numbers that have rows, in order, without
// repeats.  Returns how many there are (at most `max` are written).
int Dflt_rule_pnums(int* out, int max) {
    int n = 0, last = -1;
    for (int k = 0; k < DFLT_RULE_COUNT; k++) {
        if (Dflt_rules[k].pnum == last) continue;
        last = Dflt_rules[k].pnum;
        if (n < max) out[n] = last;
        n++;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// The default functions, bound by name to their parameters
// ---------------------------------------------------------------------------------------------
void Default_val_1025(Db_store_req* req) { Dflt_apply(req, 1025); }
void Default_val_1027(Db_store_req* req) { Dflt_apply(req, 1027); }
void Default_val_1028(Db_store_req* req) { Dflt_apply(req, 1028); }
void Default_val_1029(Db_store_req* req) { Dflt_apply(req, 1029); }
void Default_val_1030(Db_store_req* req) { Dflt_apply(req, 1030); }
void Default_val_1031(Db_store_req* req) { Dflt_apply(req, 1031); }
void Default_val_1041(Db_store_req* req) { Dflt_apply(req, 1041); }
void Default_val_1108(Db_store_req* req) { Dflt_apply(req, 1108); }
void Default_val_1541(Db_store_req* req) { Dflt_apply(req, 1541); }
void Default_val_3362(Db_store_req* req) { Dflt_apply(req, 3362); }
void Default_val_3504(Db_store_req* req) { Dflt_apply(req, 3504); }
void Default_val_3506(Db_store_req* req) { Dflt_apply(req, 3506); }
void Default_val_3520(Db_store_req* req) { Dflt_apply(req, 3520); }
void Default_val_3521(Db_store_req* req) { Dflt_apply(req, 3521); }
void Default_val_3522(Db_store_req* req) { Dflt_apply(req, 3522); }
void Default_val_4070(Db_store_req* req) { Dflt_apply(req, 4070); }
void Default_val_4301(Db_store_req* req) { Dflt_apply(req, 4301); }
void Default_val_4310(Db_store_req* req) { Dflt_apply(req, 4310); }
void Default_val_4311(Db_store_req* req) { Dflt_apply(req, 4311); }
void Default_val_4312(Db_store_req* req) { Dflt_apply(req, 4312); }
void Default_val_4313(Db_store_req* req) { Dflt_apply(req, 4313); }
void Default_val_4314(Db_store_req* req) { Dflt_apply(req, 4314); }
void Default_val_4692(Db_store_req* req) { Dflt_apply(req, 4692); }
void Default_val_4693(Db_store_req* req) { Dflt_apply(req, 4693); }
void Default_val_4791(Db_store_req* req) { Dflt_apply(req, 4791); }
void Default_val_4793(Db_store_req* req) { Dflt_apply(req, 4793); }
void Default_val_4795(Db_store_req* req) { Dflt_apply(req, 4795); }
void Default_val_4796(Db_store_req* req) { Dflt_apply(req, 4796); }
void Default_val_4800(Db_store_req* req) { Dflt_apply(req, 4800); }
void Default_val_4801(Db_store_req* req) { Dflt_apply(req, 4801); }
void Default_val_4802(Db_store_req* req) { Dflt_apply(req, 4802); }
void Default_val_4803(Db_store_req* req) { Dflt_apply(req, 4803); }
void Default_val_4804(Db_store_req* req) { Dflt_apply(req, 4804); }
void Default_val_4805(Db_store_req* req) { Dflt_apply(req, 4805); }
void Default_val_4806(Db_store_req* req) { Dflt_apply(req, 4806); }
void Default_val_4807(Db_store_req* req) { Dflt_apply(req, 4807); }
void Default_val_4808(Db_store_req* req) { Dflt_apply(req, 4808); }
void Default_val_4811(Db_store_req* req) { Dflt_apply(req, 4811); }
void Default_val_4814(Db_store_req* req) { Dflt_apply(req, 4814); }
void Default_val_4827(Db_store_req* req) { Dflt_apply(req, 4827); }
void Default_val_4832(Db_store_req* req) { Dflt_apply(req, 4832); }
void Default_val_4834(Db_store_req* req) { Dflt_apply(req, 4834); }
void Default_val_4835(Db_store_req* req) { Dflt_apply(req, 4835); }
void Default_val_4836(Db_store_req* req) { Dflt_apply(req, 4836); }
void Default_val_4838(Db_store_req* req) { Dflt_apply(req, 4838); }
void Default_val_4848(Db_store_req* req) { Dflt_apply(req, 4848); }
void Default_val_4865(Db_store_req* req) { Dflt_apply(req, 4865); }
void Default_val_4866(Db_store_req* req) { Dflt_apply(req, 4866); }
void Default_val_4896(Db_store_req* req) { Dflt_apply(req, 4896); }
void Default_val_4901(Db_store_req* req) { Dflt_apply(req, 4901); }
void Default_val_4902(Db_store_req* req) { Dflt_apply(req, 4902); }
void Default_val_4903(Db_store_req* req) { Dflt_apply(req, 4903); }
void Default_val_4914(Db_store_req* req) { Dflt_apply(req, 4914); }
void Default_val_4915(Db_store_req* req) { Dflt_apply(req, 4915); }
void Default_val_4971(Db_store_req* req) { Dflt_apply(req, 4971); }
void Default_val_4981(Db_store_req* req) { Dflt_apply(req, 4981); }
void Default_val_5008(Db_store_req* req) { Dflt_apply(req, 5008); }
void Default_val_5011(Db_store_req* req) { Dflt_apply(req, 5011); }
void Default_val_5021(Db_store_req* req) { Dflt_apply(req, 5021); }
void Default_val_5114(Db_store_req* req) { Dflt_apply(req, 5114); }
void Default_val_5117(Db_store_req* req) { Dflt_apply(req, 5117); }
void Default_val_5401(Db_store_req* req) { Dflt_apply(req, 5401); }
void Default_val_5562(Db_store_req* req) { Dflt_apply(req, 5562); }
void Default_val_5616(Db_store_req* req) { Dflt_apply(req, 5616); }
void Default_val_5618(Db_store_req* req) { Dflt_apply(req, 5618); }
void Default_val_5623(Db_store_req* req) { Dflt_apply(req, 5623); }
void Default_val_5624(Db_store_req* req) { Dflt_apply(req, 5624); }
void Default_val_5626(Db_store_req* req) { Dflt_apply(req, 5626); }
void Default_val_5628(Db_store_req* req) { Dflt_apply(req, 5628); }
void Default_val_5630(Db_store_req* req) { Dflt_apply(req, 5630); }
void Default_val_5632(Db_store_req* req) { Dflt_apply(req, 5632); }
void Default_val_5657(Db_store_req* req) { Dflt_apply(req, 5657); }
void Default_val_5673(Db_store_req* req) { Dflt_apply(req, 5673); }
void Default_val_5674(Db_store_req* req) { Dflt_apply(req, 5674); }
void Default_val_5675(Db_store_req* req) { Dflt_apply(req, 5675); }
void Default_val_5679(Db_store_req* req) { Dflt_apply(req, 5679); }
void Default_val_7110(Db_store_req* req) { Dflt_apply(req, 7110); }
void Default_val_7111(Db_store_req* req) { Dflt_apply(req, 7111); }
void Default_val_7113(Db_store_req* req) { Dflt_apply(req, 7113); }
void Default_val_7114(Db_store_req* req) { Dflt_apply(req, 7114); }
void Default_val_7115(Db_store_req* req) { Dflt_apply(req, 7115); }
void Default_val_7116(Db_store_req* req) { Dflt_apply(req, 7116); }
void Default_val_7131(Db_store_req* req) { Dflt_apply(req, 7131); }
void Default_val_7631(Db_store_req* req) { Dflt_apply(req, 7631); }
