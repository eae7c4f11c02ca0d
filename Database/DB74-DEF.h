// DB74-DEF.h -- the constant tables that describe the parameter database, and element addressing.
//
// Every setting and live value is a numbered parameter (1000..9899).  The dictionary holds 3,584
// definitions in ascending number order; the position of a definition in that order is its
// definition index (pidx 0..3583).  The dictionary, its name pools, the number index and the storage
// layout are generated at build time from data/dict/params.tsv (one row per parameter); the
// generated header "Database/DB-PNUMS.h" gives every parameter number as a constant under the
// parameter's own name (`constexpr int refr_num_of_sctn_groups = 1002;`).
//
// This header is shared by the read/write engines (Database/DB.h includes it), write actions,
// screens and XML code.  It only grows: names here are never renamed or removed.
//
// Binding write actions, description builders and default functions
// -------------------------------------------------------------------
// The source table names the callback of each definition by function name (columns `action`,
// `desc`, `default_fn`).  The generator emits, for every name, an extern declaration and a reference
// from the definition record.  To provide the real function, define it (external linkage, global
// namespace) in any .cpp of a firmware module folder with exactly the matching signature, the
// return type and name at the start of a line and the body's brace after the parameter list:
//     int  Act_rfct_defr(Db_store_req* req) { ... }       // write action   (Write_action)
//     int  Desc_rfct_defr(Db_desc_req* req) { ... }       // description builder
//     void Default_val_1025(Db_store_req* req) { ... }    // default function
// At build time the generator scans the module folders for such definitions; a name that no
// module defines stops the build with a message naming it and its parameters.  Default functions
// are bound directly; write actions and description builders live above the database (actions/),
// so a definition record points at the database's entry for the callback's number, which runs
// what the actions module registered there (Db_register_actions in Database/DB.h).
// To bind a function to a parameter that names none yet, ask the dictionary owner to fill the
// column (data/dict/params.tsv).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Sizes fixed by the system
// ---------------------------------------------------------------------------------------------
constexpr int DB_FIRST_PNUM = 1000;       // parm_addr
constexpr int DB_LAST_PNUM = 9899;        // end_of_db
constexpr int DB_PNUM_SPAN = DB_LAST_PNUM - DB_FIRST_PNUM + 1;
constexpr int NUM_PARMS = 3584;           // definitions in the dictionary
constexpr int NAME_POOL2_FIRST = 2000;    // first definition index served by the second name pool
constexpr int NUM_DIM_KINDS = 230;
constexpr int NUM_DATA_TYPES = 52;
constexpr int NUM_DB_OPS = 51;
constexpr int NUM_BP_KINDS = 23;
constexpr int NUM_DB_RESULTS = 19;
constexpr uint32_t SRAM_SIZE = 0x100000;  // the database image
constexpr uint32_t SRAM_HDR_SIZE = 256;   // image header; parameter storage starts after it
constexpr int DB_MAX_ELEM_SIZE = 63;      // no element of the dictionary is longer

// ---------------------------------------------------------------------------------------------
// Result codes of the database API (0 = success).  `FILE` is spelled `DbFILE` because the C
// library owns the name FILE.
// ---------------------------------------------------------------------------------------------
enum Db_result : int {
    AOK = 0, AOKDON = 1, PNUM = 2, DIM = 3, OFFS = 4, TYPE = 5, VAL = 6, BYTES = 7,
    BPCNFG = 8, BPALLO = 9, BPPNUM = 10, GLPUT = 11, BUFLEN = 12, LSTLEN = 13, LSTORD = 14,
    DbFILE = 15, LDFMT = 16, CRITER = 17, DB = 18
};
// Names as the trace and queries print them ("AOK" .. "DB"); index = code.
extern const char* const Db_result_name[NUM_DB_RESULTS];

// ---------------------------------------------------------------------------------------------
// Address selectors (word values in an address, see Db_addr_parse)
// ---------------------------------------------------------------------------------------------
constexpr int32_t LDIMLIST = 0xfff8;   // logical dimension list: Dimlist pointer, logical index
constexpr int32_t DIMLIST = 0xfff9;    // dimension list: Dimlist pointer
constexpr int32_t BPILIST = 0xfffa;    // board points: count, then that many indexes
constexpr int32_t BPLIST = 0xfffb;     // board points: pointer to a counted byte list
constexpr int32_t BPINDEX = 0xfffc;    // board points: an index, RANGE lo hi, or ALL
constexpr int32_t RANGE = 0xfffe;      // RANGE lo hi (1-based, lo <= hi)
constexpr int32_t ALL = 0xffff;        // every index of a dimension

// A Dimlist holds, per dimension kind, the current 1-based index of an object of that kind
// (0 = none).  Entry 0 (kind NONE) carries the operation number when the engines hand a Dimlist
// to a callback.
typedef int32_t Dimlist[NUM_DIM_KINDS];

// ---------------------------------------------------------------------------------------------
// Value types (rows of Data_type_def) and base kinds (storage classes / value forms)
// ---------------------------------------------------------------------------------------------
enum Db_base_kind : uint8_t {
    BK_BYTE = 0, BK_WORD = 1, BK_FLOAT = 2, BK_SWORD = 3, BK_INT = 4, BK_TEXT = 5, BK_ARRAY = 6
};

enum Db_data_type : uint8_t {
    DT_BYTE = 0, DT_BPCT = 1, DT_BOOL = 2, DT_BPIDX = 3, DT_BLIST = 4, DT_BLISTS = 5,
    DT_b_6 = 6, DT_b_7 = 7, DT_b_8 = 8, DT_b_9 = 9,
    DT_WORD = 10, DT_WDURAT = 11, DT_WTIME = 12, DT_WNMP = 13, DT_w_14 = 14,
    DT_FLOAT2 = 15, DT_F2PCT = 16, DT_F2PSI = 17, DT_F2DEGF = 18, DT_F2DEGFD = 19, DT_F2PPM = 20,
    DT_F2VOLT = 21, DT_F2AMP = 22, DT_F2KW = 23, DT_F2KWH = 24, DT_F2HZ = 25, DT_F2GPM = 26,
    DT_F2FPS = 27, DT_F2PH = 28, DT_f2_29 = 29, DT_FLOAT4 = 30, DT_F4KW = 31,
    DT_f4_32 = 32, DT_f4_33 = 33, DT_f4_34 = 34,
    DT_SWORD = 35, DT_SWPCT = 36, DT_SWTIME = 37, DT_sw_38 = 38, DT_sw_39 = 39,
    DT_INT = 40, DT_IKWH = 41, DT_i_42 = 42, DT_i_43 = 43, DT_i_44 = 44,
    DT_STRING = 45, DT_NAME = 46, DT_i_47 = 47, DT_i_48 = 48, DT_i_49 = 49,
    DT_ARRAY = 50, DT_F2FC = 51
};

// One row of the value-type table.  The current and the stored unit code of a type each come
// either from a fixed code (`*_pnum` 0) or from the byte value of a parameter (`*_pnum` non-zero,
// e.g. syst_mmiunits_temp).  A conversion applies only when the two codes differ.
struct Data_type_rec {
    const char* name;                         // "BYTE", "F2DEGF", ...
    float (*to_user)(float);                  // stored unit -> user's unit; nullptr: none
    float (*from_user)(float);                // user's unit -> stored unit; nullptr: none
    int32_t (*tenths_to_user)(int32_t a, int32_t* whole, int32_t* tenths);  // returns rounded t
    uint8_t cur_unit;                         // fixed current unit code (when cur_unit_pnum is 0)
    uint16_t cur_unit_pnum;
    uint8_t base_unit;                        // fixed stored unit code (when base_unit_pnum is 0)
    uint16_t base_unit_pnum;
    uint8_t base_kind;                        // Db_base_kind
};
extern const Data_type_rec Data_type_def[NUM_DATA_TYPES];

// Width in bytes of a value handed in value form 0..4 (1, 2, 4, 2, 4); forms 5 and 6 use the
// element size.
constexpr int Db_form_width(int form) {
    return form == 0 ? 1 : form == 1 ? 2 : form == 2 ? 4 : form == 3 ? 2 : form == 4 ? 4 : 0;
}

// ---------------------------------------------------------------------------------------------
// Dimension kinds (rows of Dim_kind).  DK_<name>; kinds named by a number get DK_<number>.
// ---------------------------------------------------------------------------------------------
struct Dim_kind_rec {
    uint16_t size;     // elements along a dimension of this kind
    char tag[3];       // tag code ("RK", "CT", "*" for SC/SG composed tags, "" none)
    char name[7];      // "RK", "SG", "PARAM", ...
};
extern const Dim_kind_rec Dim_kind[NUM_DIM_KINDS];

enum Db_dim_kind : uint8_t {
    DK_NONE = 0, DK_10 = 1, DK_11 = 2, DK_128 = 3, DK_1440 = 4, DK_15 = 5, DK_2 = 6, DK_20 = 7,
    DK_200 = 8, DK_250 = 9, DK_3 = 10, DK_32 = 11, DK_4 = 12, DK_40 = 13, DK_5 = 14, DK_6 = 15,
    DK_7 = 16, DK_8 = 17, DK_9 = 18, DK_AACMP = 19, DK_AACT = 20, DK_ACCTC = 21, DK_ACIDX = 22,
    DK_ADRS = 23, DK_AFILE = 24, DK_AH = 25, DK_AHHRS = 26, DK_VQ74 = 27, DK_VQCND = 28,
    DK_ALIL = 29, DK_ALMNT = 30, DK_ALRLY = 31, DK_ALRMI = 32, DK_ALRML = 33, DK_ALRMN = 34,
    DK_ALRMS = 35, DK_ANLG = 36, DK_ANLGA = 37, DK_ASCHD = 38, DK_AUDTB = 39, DK_AUDU = 40,
    DK_AUTHC = 41, DK_AUXHS = 42, DK_BPIDX = 43, DK_CA = 44, DK_CACHE = 45, DK_CALBM = 46,
    DK_CALPT = 47, DK_CARDI = 48, DK_CARDO = 49, DK_CAROI = 50, DK_CARSI = 51, DK_CAUTH = 52,
    DK_CAUTT = 53, DK_CH = 54, DK_CHCIR = 55, DK_CLC = 56, DK_CLIST = 57, DK_CLS = 58,
    DK_CMOBM = 59, DK_CMOPT = 60, DK_CNDAV = 61, DK_CNDT = 62, DK_COMMI = 63, DK_CONTS = 64,
    DK_CP = 65, DK_CRPAR = 66, DK_CSCFG = 67, DK_CT = 68, DK_CTCFG = 69, DK_CTLMD = 70,
    DK_CTPER = 71, DK_CTRO = 72, DK_CTSCH = 73, DK_CTSI = 74, DK_CTSTG = 75, DK_CTSYS = 76,
    DK_CTVAR = 77, DK_CTZNE = 78, DK_CYCLS = 79, DK_DCCFG = 80, DK_DCINP = 81, DK_DD = 82,
    DK_DEMMN = 83, DK_DEVMD = 84, DK_DEVPT = 85, DK_DFILE = 86, DK_DHS = 87, DK_DIGI = 88,
    DK_DIGIA = 89, DK_DIM = 90, DK_DISP = 91, DK_DLIST = 92, DK_DLVL = 93, DK_DOW = 94,
    DK_EACHR = 95, DK_ECIND = 96, DK_EF = 97, DK_EM = 98, DK_EMAIL = 99, DK_ESAMP = 100,
    DK_EXECI = 101, DK_FCACH = 102, DK_FILES = 103, DK_FN = 104, DK_FORML = 105, DK_GALMX = 106,
    DK_GNALM = 107, DK_GNOI = 108, DK_GNSI = 109, DK_GPARM = 110, DK_GPOLL = 111, DK_GROUP = 112,
    DK_GSP = 113, DK_GW = 114, DK_GWL = 115, DK_GXML = 116, DK_HD = 117, DK_HDISP = 118,
    DK_HDSAM = 119, DK_HHEAP = 120, DK_HPLEN = 121, DK_HPOLL = 122, DK_HR = 123, DK_HS = 124,
    DK_HSR = 125, DK_IDSTR = 126, DK_IOCNT = 127, DK_IOTYP = 128, DK_LANG = 129, DK_LCDVW = 130,
    DK_LDP = 131, DK_LEAK = 132, DK_LKZN = 133, DK_LP = 134, DK_LPCIR = 135, DK_LPLEN = 136,
    DK_LSLVL = 137, DK_LZ = 138, DK_MB = 139, DK_MBDEV = 140, DK_MDCFG = 141, DK_MDIDX = 142,
    DK_MDSTR = 143, DK_MISOI = 144, DK_MISRO = 145, DK_MISSI = 146, DK_MISUC = 147,
    DK_MISVO = 148, DK_MMSG = 149, DK_MOVR = 150, DK_NADDR = 151, DK_NCBRO = 152, DK_NCCAL = 153,
    DK_NCLAS = 154, DK_NEUID = 155, DK_NODE = 156, DK_NTBAS = 157, DK_NTYPE = 158, DK_NVAR = 159,
    DK_NZHST = 160, DK_OAB = 161, DK_OCTL = 162, DK_OCTLA = 163, DK_ODP = 164, DK_OH = 165,
    DK_OIPT = 166, DK_OPTRN = 167, DK_PARAM = 168, DK_PHASE = 169, DK_PN = 170, DK_PNSCH = 171,
    DK_POOL = 172, DK_POOLI = 173, DK_PP = 174, DK_PRINT = 175, DK_PROF = 176, DK_PVCS = 177,
    DK_RAIL = 178, DK_RAMHP = 179, DK_RCOMD = 180, DK_RCOND = 181, DK_RESTD = 182, DK_RFDRV = 183,
    DK_RK = 184, DK_RKHRS = 185, DK_ROPT = 186, DK_ROUT = 187, DK_RPTRN = 188, DK_RTCAL = 189,
    DK_RTCOI = 190, DK_RTCRO = 191, DK_RTCSI = 192, DK_S74 = 193, DK_SC = 194, DK_SCCF = 195,
    DK_SCHD8 = 196, DK_SCHDD = 197, DK_SCHED = 198, DK_SCRAT = 199, DK_SCS = 200, DK_SCV = 201,
    DK_SECT = 202, DK_SENS = 203, DK_SERVM = 204, DK_SFOTO = 205, DK_SG = 206, DK_SHNT = 207,
    DK_SICNV = 208, DK_SIPT = 209, DK_SITYP = 210, DK_SNET = 211, DK_SPLIT = 212, DK_TASK = 213,
    DK_TASKI = 214, DK_TIMEI = 215, DK_TOTMD = 216, DK_TOTPT = 217, DK_UCONN = 218, DK_UL = 219,
    DK_UNITS = 220, DK_UPLDI = 221, DK_VIZ = 222, DK_VOPT = 223, DK_WNTIM = 224, DK_WTHR = 225,
    DK_XCMD = 226, DK_XMLAR = 227, DK_ZONE = 228, DK_ZR = 229
};

// ---------------------------------------------------------------------------------------------
// Operations of the database API (rows of Db_op).  Flag word 1 and 2 bits below.
// ---------------------------------------------------------------------------------------------
constexpr uint32_t OPF_READ = 0x1;          // the operation reads
constexpr uint32_t OPF_SINGLE = 0x100;      // one value: a read stops after the first element, a
                                            // write stores the same value into every element
constexpr uint32_t OPF_GLOBAL = 0x10000;    // a global put
constexpr uint32_t OPF_NETWORKED = 0x1000000;  // a networked-controller put (always queued)
constexpr uint32_t OPF2_ALLOCATED = 0x1;    // read: the point must be allocated; answers bpidx
constexpr uint32_t OPF2_CONFIGURED = 0x100; // read: the point must also be configured

struct Db_op_rec {
    const char* name;    // "Db_get", "Gl_put", "74_put", ...
    char code[5];        // "GET ", "PGL ", ...
    uint32_t flags1;
    uint32_t flags2;
};
extern const Db_op_rec Db_op[NUM_DB_OPS];

enum Db_op_num : int {
    OP_Db_get = 0, OP_Db_getb, OP_Db_getw, OP_Db_getf, OP_Db_gett, OP_Db_geti, OP_Db_gets,
    OP_Db_geta, OP_Db_gets_in_lang, OP_Db_agetb, OP_Db_agetf, OP_Db_ageti, OP_Db_cgetb,
    OP_Db_cgetf, OP_Db_cgeti, OP_Db_getval, OP_Db_getfval, OP_Db_getbp,
    OP_Db_put = 18, OP_Db_putb, OP_Db_putw, OP_Db_putf, OP_Db_putt, OP_Db_puti, OP_Db_puts,
    OP_Db_puta, OP_Db_putval, OP_Db_putfval, OP_Db_forceval, OP_Db_putdefault,
    OP_Gl_hbput = 30, OP_Gl_put, OP_Gl_putb, OP_Gl_putw, OP_Gl_putf, OP_Gl_putt, OP_Gl_puti,
    OP_Gl_puts, OP_Gl_puta, OP_Gl_putval, OP_Gl_putfval,
    OP_Db74_put = 41, OP_Db74_putb, OP_Db74_putw, OP_Db74_putf, OP_Db74_putt, OP_Db74_puti,
    OP_Db74_puts, OP_Db74_puta, OP_Db74_putval, OP_Db74_putfval
};

// ---------------------------------------------------------------------------------------------
// Board-point kinds (rows of Bp_kind): the five parameter numbers that resolve the generic
// numbers 0..4 (point-number list, tag list, class's current value, class's name, address map).
// ---------------------------------------------------------------------------------------------
enum Db_bp_class : uint8_t { BPC_ANLG = 0, BPC_DIGI = 1, BPC_OCTL = 2, BPC_NONE = 255 };
enum Db_bp_role : uint8_t { BPR_REFS = 0, BPR_MAP = 1, BPR_ARRAY = 2, BPR_NONE = 255 };
constexpr uint8_t BPK_ANY = 255;          // board-point kind "any kind of the class"
// The kinds by their rows of Bp_kind.
enum Db_bp_kind : uint8_t {
    BPK_OI = 0, BPK_RO = 1, BPK_SI = 2, BPK_VO = 3, BPK_16X = 4, BPK_RT = 5, BPK_EM = 6, BPK_LP = 7, BPK_KW = 8,
    BPK_CM = 9, BPK_TQ = 10, BPK_DM = 11, BPK_CT = 12, BPK_DC = 13, BPK_CH = 14, BPK_CR = 15, BPK_GN = 16,
    BPK_RCO = 20, BPK_CTL = 21, BPK_CAL = 22
};

struct Bp_kind_rec {
    const char* name;         // "OI", "RO", "SI", "VO", "16X", ... "RCO", "Ctl", "Cal"
    uint16_t pnum[5];         // point-number list, tag list, current value, name, address map (0 none)
    uint8_t bp_class;         // Db_bp_class
    uint8_t max_addr;
    uint8_t per_addr;         // points per address (per module for kinds 20, 21); 0 none
    uint8_t sort_rank;
};
extern const Bp_kind_rec Bp_kind[NUM_BP_KINDS];

// ---------------------------------------------------------------------------------------------
// Definition records
// ---------------------------------------------------------------------------------------------
// Class flag bits (letters reported by the parameter query)
constexpr uint8_t CF_R = 0x01, CF_V = 0x02, CF_H = 0x04, CF_C = 0x08, CF_P = 0x10, CF_L = 0x20,
                  CF_I = 0x40, CF_B = 0x80;
// Attribute flag bits: E each-row heap blocks, F flash journal, S, m heap-backed
constexpr uint8_t AF_E = 0x01, AF_F = 0x02, AF_2 = 0x04, AF_S = 0x08, AF_m = 0x10, AF_5 = 0x20,
                  AF_6 = 0x40, AF_7 = 0x80;

struct Db_store_req;   // the write request handed to write actions (Database/DB.h)

// The request handed to a description builder.  The first three fields have the layout of
// Db_store_req's first three.
struct Db_desc_req {
    int32_t pnum;
    int32_t pidx;
    int32_t* dimlist;     // the point: the slots of the parameter's dimension kinds hold its indexes
    int32_t unused;
    int32_t len;          // at most len characters are written, plus a terminating NUL
    uint8_t language;     // 0..14
    char* out;
};

typedef int (*Write_action)(Db_store_req* req);          // 0 accepts; any other code refuses
typedef int (*Description_builder)(Db_desc_req* req);    // result carries no meaning
typedef void (*Default_function)(Db_store_req* req);     // leaves the default in req's new value
typedef int (*Read_hook)(void* ctx);                     // no definition of this build has one

// Record (ARRAY) field descriptor and record descriptor.
struct Arr_fld {
    uint8_t offset;       // of the field in the record
    uint8_t len;          // bytes
    uint8_t vtype;        // Db_data_type of the field
    uint8_t bkind;        // 0 byte, 1 word, 2 tenths, 3 signed word, 4 long, 5 text, 6 raw bytes
    uint8_t zero;         // always 0
    uint8_t shift;        // bit shift (with mask)
    uint16_t mask;        // 0: the whole field
};
struct Arr_desc {
    const Arr_fld* flds;
    uint8_t nflds;
};

struct Parm_def {
    uint16_t pnum;
    uint16_t name_ofs;             // offset in name pool 1 (pidx < 2000) or pool 2
    uint32_t storage;              // offset of the first element: from the image base (sram) for
                                   // parameters stored in the image, else from Db_ram (see
                                   // Db_parm_in_image); never a host pointer
    Write_action write_action;     // nullptr: none
    Read_hook read_hook;           // always nullptr in this build
    Description_builder desc_builder;
    Default_function default_fn;
    const void* descriptor;        // BLIST/BLISTS: 0-terminated uint16_t option-list codes;
                                   // ARRAY: const Arr_desc*; board-point references: const char*
                                   // tag format or nullptr
    int32_t min;                   // storage units (tenths for base kind 2; char codes for text)
    int32_t max;
    int32_t dflt;                  // for text: the fill character
    uint8_t class_flags;           // CF_*
    uint8_t attr_flags;            // AF_*
    uint8_t value_type;            // Db_data_type
    uint8_t base_kind;             // Db_base_kind (copied from the value type)
    uint8_t bp_role;               // Db_bp_role
    uint8_t bp_kind;               // 0..22, BPK_ANY, or 255 none when the role is none
    uint8_t bp_class;              // Db_bp_class
    uint8_t elem_size;             // bytes per element
    uint8_t ndims;                 // 0..3
    uint8_t dim_kind[3];           // Db_dim_kind of each dimension; 0 beyond ndims
};

extern const Parm_def Parm_defs[NUM_PARMS];        // in ascending parameter number
extern const int16_t Parm_index[DB_PNUM_SPAN];     // per number 1000..9899: pidx, or negative
extern const char Db_name_pool1[];                 // names of pidx 0..1999 ("parm_addr" first)
extern const char Db_name_pool2[];                 // names of pidx 2000..3583 ("octl_name" first)

// Definition index of a parameter number: -1 below 1000, -3585 above 9899, else the Parm_index
// entry.  A negative result means there is no such parameter.
int Db_pidx(int pnum);
// Name of a definition.  REQUIRES: 0 <= pidx < NUM_PARMS.
const char* Db_parm_name(int pidx);
// Definition of a parameter number, or nullptr.
const Parm_def* Db_parm_def(int pnum);
// Parameter number of a name, or -1 (binary search over a sorted name index).
int Db_pnum_of_name(const char* name);

// Size of dimension d (0..2) of a definition (1 beyond ndims), and the element count.
int Db_dim_size(const Parm_def& d, int dim);
int32_t Db_elem_count(const Parm_def& d);

// ---------------------------------------------------------------------------------------------
// Storage
// ---------------------------------------------------------------------------------------------
// The image: 256-byte header, then the static storage of every image-resident parameter in
// number order, then the database heap.  Storage of parameters that are not kept in the image
// (category R, reset at every start, and heap-backed parameters whose packed copy lives in the
// heap) is in Db_ram.
extern uint8_t sram[SRAM_SIZE];
extern uint8_t Db_ram[];
extern const uint32_t Db_ram_size;
extern const uint32_t Db_static_end;      // offset from sram of the end of the static area

// True when the definition's storage is an offset into sram (class S); false for Db_ram.
inline bool Db_parm_in_image(const Parm_def& d) {
    return !(d.class_flags & CF_R) && !(d.attr_flags & (AF_m | AF_F));
}
// First element of a definition's storage.  REQUIRES: 0 <= pidx < NUM_PARMS.
uint8_t* Db_storage(int pidx);
// Element at an offset (in elements, 0 .. Db_elem_count-1).  REQUIRES: offset in range.
inline uint8_t* Db_elem_storage(int pidx, int32_t elem_offset) {
    return Db_storage(pidx) + (size_t)elem_offset * Parm_defs[pidx].elem_size;
}
// Storage address of the last element (storage + esize * (count - 1)).
uint8_t* Db_last_elem_addr(int pidx);

// Raw little-endian access to one element by its storage class (no limits, no actions); used
// by the addressing code and by the engines' store handlers.  Float class: the stored tenths.
int32_t Db_raw_get(int pidx, int32_t elem_offset);
void Db_raw_put(int pidx, int32_t elem_offset, int32_t value);

// ---------------------------------------------------------------------------------------------
// Element addressing
// ---------------------------------------------------------------------------------------------
// One address word; wide enough to carry the pointer words (Dimlist, BPLIST list).
typedef intptr_t Db_word;
constexpr int DB_WORK_WORDS = 300;   // enough for BPILIST with 255 indexes and its head

// Source of address words.  With `ap` set, words come from the caller's argument list and each
// consumed word is copied into `work`; with `ap` nullptr, the words already in `work` are read
// (a prepared address).  Index words are passed as int, pointer words (after DIMLIST, LDIMLIST,
// BPLIST) as pointers.  REQUIRES: `ap` points to a va_list object of the caller's own (use
// va_copy into a local when the va_list arrived as a function parameter).
struct Db_argsrc {
    va_list* ap;
    Db_word* work;     // DB_WORK_WORDS words
    int n;             // words consumed so far
    int avail;         // words already taken from `ap` into `work` (a peeked word)
};
// Words of the work area cleared before an argument list is read into it: the longest address
// that is not a point list.  A failed address leaves the words after the failure unread, and the
// call trace and the nested writes of an action read them as zeros, not as stale stack.
constexpr int DB_WORK_CLEAR = 16;
inline void Db_argsrc_init(Db_argsrc* s, va_list* ap, Db_word* work) {
    s->ap = ap; s->work = work; s->n = 0; s->avail = 0;
    if (ap) for (int i = 0; i < DB_WORK_CLEAR; i++) work[i] = 0;
}
Db_word Db_next_word(Db_argsrc* s);      // an index/selector word (int in an argument list)
void* Db_next_ptr(Db_argsrc* s);         // a pointer word
Db_word Db_peek_word(Db_argsrc* s);      // the next index word, copied to the work area but not consumed

// Board-point selector forms of a board-point array (role 2)
enum Db_bpsel : uint8_t {
    BPSEL_NONE = 0,     // an ordinary parameter
    BPSEL_KIND,         // E = kind 0..22: elements of the kind's address map name the points
    BPSEL_HOLDER,       // E = parameter number of a reference holder
    BPSEL_INDEX,        // BPINDEX n / RANGE lo hi / ALL
    BPSEL_LIST,         // BPLIST: counted byte list
    BPSEL_ILIST         // BPILIST: count and indexes
};

struct Db_dimpos {
    int32_t lo, hi, cur;   // 0-based
    int32_t stride;        // elements
    int32_t size;          // size of the dimension's kind
};

// A parsed address.  For an ordinary parameter the dimensions are those of the parameter; for
// BPSEL_KIND and BPSEL_HOLDER they are those of the map or holder whose elements name the points.
struct Db_addr {
    int32_t pnum;          // after generic resolution
    int32_t pidx;          // negative when unknown
    uint8_t bpsel;         // Db_bpsel
    int32_t holder;        // the board-point selector word E as given (for error records)
    int32_t via_pidx;      // map or holder definition index (BPSEL_KIND/HOLDER), else -1
    int32_t ndims;
    Db_dimpos dim[3];
    int32_t count;         // number of addressed elements
    const uint8_t* bplist; // BPSEL_LIST: count byte then indexes
    const Db_word* bpilist;// BPSEL_ILIST: indexes in visiting order
    int32_t k;             // visiting position
    bool started;
    int32_t last_n;        // board-point index of the element last visited (board-point arrays)
    // Board-point arrays of more than one dimension: the dimensions after the board point, each
    // addressed by one word after the selector's words (index, RANGE lo hi or ALL), visited
    // fastest within each board point.
    int32_t nsub;
    Db_dimpos sub[2];
    int32_t bpcount;       // board points the selector names (BPSEL_INDEX, _LIST, _ILIST)
    bool sub_live;         // a board point is being visited and its sub-positions are current
};

// Parses the address of `pnum` (generic numbers 0..4 resolved first) from `src` into `a`.
// Returns AOK, PNUM (unknown parameter), DIM (index, range or Dimlist entry out of range) or
// BPPNUM (unusable board-point map or holder).  Parsing always consumes the whole address, so
// the words consumed depend only on the shape.  On failure a->count is 0.
int Db_addr_parse(Db_addr* a, int pnum, Db_argsrc* src);
// Visits the addressed elements in order (row-major, last dimension fastest; board-point lists
// in list order).  Ordinary parameters: *elem receives the element offset.  Board-point arrays:
// *elem receives the board-point index n (the element is row n - 1 of the array, at the current
// position of its later dimensions; n outside 1..size of the first dimension must be refused for
// that element; see Db_addr_bp_elem).  Returns false after the last.
bool Db_addr_next(Db_addr* a, int32_t* elem);
// Element offset of board-point index n in the board-point array at the current position of the
// later dimensions, or -1 when n is out of range.
int32_t Db_addr_bp_elem(const Db_addr* a, int32_t n);
// Current 1-based indexes of the element last visited (0 beyond ndims), for Dimlists and errors.
void Db_addr_indexes(const Db_addr* a, int32_t idx[3]);

// Generic numbers 0..4: the real parameter for first address word k (see above); returns pnum
// unchanged for pnum > 4, and a negative value when it cannot be resolved.
int Db_resolve_generic(int pnum, int32_t k);

// Logical-to-physical maps of the logical dimension-list selector
int Dim_logical_to_physical(int kind, const int32_t* dimlist, int32_t l);
int Rack_physical_index(int32_t l);                            // l-th existing rack, 0 if none
int Get_rack_sctn_grp(const int32_t* dimlist, int32_t l);      // refr_sctn_grp_index[rack][l]
// Context completion: set RK from SG; set CT, SG and RK from SC.
void Set_rack_of_sctn_grp(int32_t* dimlist);
void Set_sctn_grp_of_circuit(int32_t* dimlist);
template <class Ctx> inline void Ctx_set_rack_of_sctn_grp(Ctx* c) { Set_rack_of_sctn_grp(c->dimlist); }
template <class Ctx> inline void Ctx_set_sctn_grp_of_circuit(Ctx* c) { Set_sctn_grp_of_circuit(c->dimlist); }

// ---------------------------------------------------------------------------------------------
// Record (ARRAY) fields
// ---------------------------------------------------------------------------------------------
// Record descriptor of an ARRAY parameter; nullptr for an unknown parameter or another base kind.
const Arr_desc* Db_arr_fields(int pnum);
// A field as an integer (tenths fields rounded half away from zero to whole units) or a float.
// Base kinds above 4 read 0.
int32_t Get_arr_fld_val(const uint8_t* rec, const Arr_fld* f);
float Get_arr_fld_fval(const uint8_t* rec, const Arr_fld* f);
// Store a value into a field (tenths fields store value x 10); AOK, or TYPE for base kinds above 4.
int Put_arr_fld_val(int32_t v, uint8_t* rec, const Arr_fld* f);
int Put_arr_fld_fval(float v, uint8_t* rec, const Arr_fld* f);
// Swap the multi-byte fields of a record between byte orders, walking the fields while the
// remaining length covers them.  AOK, or TYPE without a descriptor.
int Swap_arr_flds(uint8_t* rec, const Arr_desc* d, int len);
// Copy a text or raw field to a buffer of `size` bytes (text terminated in its last byte), or a
// buffer into the field.  They never copy more than the field length or the buffer size.
void Arr_fld_to_text(char* buf, int size, const uint8_t* rec, const Arr_fld* f);
void Arr_fld_to_raw(uint8_t* buf, int size, const uint8_t* rec, const Arr_fld* f);
void Arr_text_to_fld(uint8_t* rec, const Arr_fld* f, const char* text);
void Arr_raw_to_fld(uint8_t* rec, const Arr_fld* f, const uint8_t* buf, int size);

// ---------------------------------------------------------------------------------------------
// Element ranges and index iteration
// ---------------------------------------------------------------------------------------------
// Bytes the addressed elements take in value form `form` (count x width); 0 for an unknown
// parameter, an invalid address, or a form that does not suit the parameter (text form on a
// non-text parameter and the reverse, a non-array form on an array parameter).
int Db_elem_range(int form, int pnum, ...);
int Db_elem_range_src(int form, int pnum, Db_argsrc* src);
// 1-based low/high index triples (0 beyond the dimension count) and the element count; 0 for a
// generic or unknown number, a board-point array or an invalid address; 1 without dimensions.
int Db_dims_begin(int32_t lo[3], int32_t hi[3], int pnum, ...);
int Db_dims_begin_src(int32_t lo[3], int32_t hi[3], int pnum, Db_argsrc* src);
// Advance `cur` like an odometer (last dimension fastest; dimensions with low 0 skipped): 1 when
// it advanced, 0 after the last triple (cur is then back at lo).
int Db_dims_next(int32_t cur[3], const int32_t lo[3], const int32_t hi[3]);
// -1, 0, 1 comparing an index triple with a byte triple, in order.
int Db_dims_compare(const int32_t idx[3], const uint8_t b[3]);
// Display code of the option list of a BLIST parameter, or the n-th code (n < 2: the first,
// clamped to the last) of a BLISTS parameter; 0 otherwise.
int Db_list_id_of_pnum(int pnum, int n);
// Counts an access of a watched parameter (quik_prl non-zero) in quik_prc, in run mode 74.
void Db_pidx_count(int pnum);
// The lock of override and manual writes of the schedule, lighting and HVAC tasks; always 1 here.
int Bool_lock();
void Bool_unlock();

// ---------------------------------------------------------------------------------------------
// Database lock, unit name and small services
// ---------------------------------------------------------------------------------------------
extern int32_t db_semaphore;   // handle of the database lock ("DB"); 0 until the supervisor creates it
// 1 when the lock is held (at once without a handle).  Calls nest as the kernel's reservation does.
int Db_lock();
void Db_unlock();
// Db_lock plus the kernel's interrupt-disable nesting, for rebuilds no task may interleave.
void Db_lock_all();
void Db_unlock_all();
// The unit's description for backups and state files ("Store, Unit name"), at most size - 1
// characters.  Before the database is in place the defaults "Win 740" and "Unit <n>" stand in.
void Get_unit_name(char* buf, int size);
// Progress report of archive extraction (install with Unzip_set_progress): the status line shows
// "Extracting <name>" for kind 2 and "Extracting <n> - <name>" for kind 3.  Returns 0.
int Print_file_event(const char* target, int kind);

// ---------------------------------------------------------------------------------------------
// Software version numbers
// ---------------------------------------------------------------------------------------------
constexpr int32_t DB_VERSION = 2244;          // database version of this build
constexpr int32_t DB_VERSION_EXT = 502244;    // its extended number
struct Db_version {
    int32_t number;       // version number (0..99,999)
    int32_t ext;          // extended number
    char letter;          // family letter ('E' current family, 'G', 'C', 'M', 'L', 'S', 'R')
    uint8_t current;      // 1 for the current family ('E')
    char text[12];        // "%c%02d.%03d": letter, number / 1000, number % 1000
};
extern Db_version this_compile_ver;
// Seconds since 1970 (local) at which this build was made; syst_software_time receives it at start.
extern const uint32_t Db_build_time;
// Decodes a stored version and extended version (-1: the current build's form).
// `refrig_dim1` is the first dimension size the stored image's self-description gives
// refr_refrigerant (1004), or -1 when the image has no such row; it decides the family of
// numbers that carry no extended number.
void Decode_version_number(Db_version* v, int32_t version, int32_t ext, int refrig_dim1 = -1);
