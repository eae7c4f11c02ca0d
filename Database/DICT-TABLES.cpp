// DICT-TABLES.cpp -- constant tables of the database: result-code names, dimension kinds,
// operations and board-point kinds.
#include "Database/DB74-DEF.h"

// Supplies constant tables that are addressed by position, so a row inserted or moved in the
// middle changes the meaning of each index after it. Definitions store row numbers of Dim_kind,
// and the lookups multiply the sizes found there: kinds 25 and 26 give 25 * 4 = 100 elements.
// Changing a size therefore changes element counts and the extents computed from them. The
// operation rows combine flags: the Gl_ rows carry OPF_GLOBAL, and the 74_ rows add OPF_NETWORKED.
// Too many rows for a declared count fail to compile, while too few leave zeroed entries with null
// names at the end.
const char* const Db_result_name[NUM_DB_RESULTS] = {
    "AOK", "AOKDON", "PNUM", "DIM", "OFFS", "TYPE", "VAL", "BYTES", "BPCNFG", "BPALLO",
    "BPPNUM", "GLPUT", "BUFLEN", "LSTLEN", "LSTORD", "FILE", "LDFMT", "CRITER", "DB"};

// Dimension kinds: size, tag code, name.  Row 133 (leak-detector zones, 16 per detector) has no
// tag code: zones never appear in generated point tags.
const Dim_kind_rec Dim_kind[NUM_DIM_KINDS] = {
    {1, "", "NONE"},  // 0
    {10, "", "10"},  // 1
    {11, "", "11"},  // 2
    {128, "", "128"},  // 3
    {1440, "", "1440"},  // 4
    {15, "", "15"},  // 5
    {2, "", "2"},  // 6
    {20, "", "20"},  // 7
    {200, "", "200"},  // 8
    {250, "", "250"},  // 9
    {3, "", "3"},  // 10
    {32, "", "32"},  // 11
    {4, "", "4"},  // 12
    {40, "", "40"},  // 13
    {5, "", "5"},  // 14
    {6, "", "6"},  // 15
    {7, "", "7"},  // 16
    {8, "", "8"},  // 17
    {9, "", "9"},  // 18
    {21, "", "AACMP"},  // 19
    {8, "", "AACT"},  // 20
    {66, "", "ACCTC"},  // 21
    {500, "", "ACIDX"},  // 22
    {2, "", "ADRS"},  // 23
    {12, "", "AFILE"},  // 24
    {25, "AH", "AH"},  // 25
    {4, "HR", "AHHRS"},  // 26
    {10, "", "VQ74"},  // 27
    {99, "", "VQCND"},  // 28
    {100, "", "ALIL"},  // 29
    {4, "", "ALMNT"},  // 30
    {10, "AL", "ALRLY"},  // 31
    {1000, "", "ALRMI"},  // 32
    {125, "", "ALRML"},  // 33
    {250, "", "ALRMN"},  // 34
    {250, "", "ALRMS"},  // 35
    {255, "", "ANLG"},  // 36
    {3, "", "ANLGA"},  // 37
    {12, "", "ASCHD"},  // 38
    {3000, "", "AUDTB"},  // 39
    {15, "", "AUDU"},  // 40
    {7, "", "AUTHC"},  // 41
    {5, "HX", "AUXHS"},  // 42
    {255, "", "BPIDX"},  // 43
    {4, "CA", "CA"},  // 44
    {32, "", "CACHE"},  // 45
    {3, "", "CALBM"},  // 46
    {96, "", "CALPT"},  // 47
    {8, "", "CARDI"},  // 48
    {3, "", "CARDO"},  // 49
    {3, "", "CAROI"},  // 50
    {3, "", "CARSI"},  // 51
    {23, "", "CAUTH"},  // 52
    {7, "", "CAUTT"},  // 53
    {5, "CH", "CH"},  // 54
    {42, "", "CHCIR"},  // 55
    {8, "", "CLC"},  // 56
    {600, "", "CLIST"},  // 57
    {6, "CS", "CLS"},  // 58
    {7, "", "CMOBM"},  // 59
    {208, "", "CMOPT"},  // 60
    {8, "CV", "CNDAV"},  // 61
    {4, "", "CNDT"},  // 62
    {1000, "", "COMMI"},  // 63
    {4, "", "CONTS"},  // 64
    {2, "CP", "CP"},  // 65
    {20, "", "CRPAR"},  // 66
    {2, "", "CSCFG"},  // 67
    {99, "CT", "CT"},  // 68
    {19, "", "CTCFG"},  // 69
    {2, "", "CTLMD"},  // 70
    {2, "", "CTPER"},  // 71
    {24, "", "CTRO"},  // 72
    {9, "", "CTSCH"},  // 73
    {10, "", "CTSI"},  // 74
    {23, "", "CTSTG"},  // 75
    {5, "", "CTSYS"},  // 76
    {3, "", "CTVAR"},  // 77
    {4, "", "CTZNE"},  // 78
    {99, "", "CYCLS"},  // 79
    {18, "", "DCCFG"},  // 80
    {11, "", "DCINP"},  // 81
    {8, "", "DD"},  // 82
    {30, "", "DEMMN"},  // 83
    {11, "", "DEVMD"},  // 84
    {28, "", "DEVPT"},  // 85
    {10, "", "DFILE"},  // 86
    {4, "DH", "DHS"},  // 87
    {255, "", "DIGI"},  // 88
    {3, "", "DIGIA"},  // 89
    {3, "", "DIM"},  // 90
    {21, "", "DISP"},  // 91
    {1000, "", "DLIST"},  // 92
    {11, "", "DLVL"},  // 93
    {7, "", "DOW"},  // 94
    {300, "", "EACHR"},  // 95
    {95, "", "ECIND"},  // 96
    {12, "EF", "EF"},  // 97
    {80, "EM", "EM"},  // 98
    {5, "", "EMAIL"},  // 99
    {60, "", "ESAMP"},  // 100
    {2, "", "EXECI"},  // 101
    {6000, "", "FCACH"},  // 102
    {400, "", "FILES"},  // 103
    {12, "FN", "FN"},  // 104
    {13, "", "FORML"},  // 105
    {500, "", "GALMX"},  // 106
    {150, "", "GNALM"},  // 107
    {16, "OI", "GNOI"},  // 108
    {16, "SI", "GNSI"},  // 109
    {300, "", "GPARM"},  // 110
    {50, "", "GPOLL"},  // 111
    {16, "", "GROUP"},  // 112
    {100, "", "GSP"},  // 113
    {4, "", "GW"},  // 114
    {16, "", "GWL"},  // 115
    {100, "", "GXML"},  // 116
    {8, "", "HD"},  // 117
    {5, "", "HDISP"},  // 118
    {60, "", "HDSAM"},  // 119
    {50, "", "HHEAP"},  // 120
    {528, "", "HPLEN"},  // 121
    {100, "", "HPOLL"},  // 122
    {24, "", "HR"},  // 123
    {45, "HS", "HS"},  // 124
    {7, "", "HSR"},  // 125
    {9, "", "IDSTR"},  // 126
    {7, "", "IOCNT"},  // 127
    {23, "", "IOTYP"},  // 128
    {15, "", "LANG"},  // 129
    {24, "", "LCDVW"},  // 130
    {600, "", "LDP"},  // 131
    {50, "LK", "LEAK"},  // 132
    {16, "", "LKZN"},  // 133
    {8, "LP", "LP"},  // 134
    {42, "", "LPCIR"},  // 135
    {512, "", "LPLEN"},  // 136
    {4, "", "LSLVL"},  // 137
    {25, "LZ", "LZ"},  // 138
    {12, "", "MB"},  // 139
    {247, "", "MBDEV"},  // 140
    {91, "", "MDCFG"},  // 141
    {120, "", "MDIDX"},  // 142
    {16, "", "MDSTR"},  // 143
    {64, "MS", "MISOI"},  // 144
    {64, "MS", "MISRO"},  // 145
    {64, "MS", "MISSI"},  // 146
    {15, "", "MISUC"},  // 147
    {48, "MS", "MISVO"},  // 148
    {50, "", "MMSG"},  // 149
    {16, "OV", "MOVR"},  // 150
    {199, "", "NADDR"},  // 151
    {2, "", "NCBRO"},  // 152
    {2, "", "NCCAL"},  // 153
    {3, "", "NCLAS"},  // 154
    {6, "", "NEUID"},  // 155
    {162, "", "NODE"},  // 156
    {4, "", "NTBAS"},  // 157
    {17, "", "NTYPE"},  // 158
    {70, "", "NVAR"},  // 159
    {360, "", "NZHST"},  // 160
    {8, "AB", "OAB"},  // 161
    {162, "OC", "OCTL"},  // 162
    {3, "", "OCTLA"},  // 163
    {300, "", "ODP"},  // 164
    {5, "", "OH"},  // 165
    {16, "", "OIPT"},  // 166
    {16, "", "OPTRN"},  // 167
    {3600, "", "PARAM"},  // 168
    {3, "", "PHASE"},  // 169
    {8, "", "PN"},  // 170
    {3, "", "PNSCH"},  // 171
    {5, "", "POOL"},  // 172
    {8, "", "POOLI"},  // 173
    {2, "PP", "PP"},  // 174
    {1000, "", "PRINT"},  // 175
    {60, "", "PROF"},  // 176
    {18, "", "PVCS"},  // 177
    {30, "RL", "RAIL"},  // 178
    {33, "", "RAMHP"},  // 179
    {9, "", "RCOMD"},  // 180
    {99, "", "RCOND"},  // 181
    {15, "", "RESTD"},  // 182
    {3, "RD", "RFDRV"},  // 183
    {12, "RK", "RK"},  // 184
    {4, "HR", "RKHRS"},  // 185
    {8, "", "ROPT"},  // 186
    {10, "", "ROUT"},  // 187
    {80, "", "RPTRN"},  // 188
    {33, "", "RTCAL"},  // 189
    {4, "", "RTCOI"},  // 190
    {8, "", "RTCRO"},  // 191
    {8, "", "RTCSI"},  // 192
    {4, "", "S74"},  // 193
    {5, "*", "SC"},  // 194
    {8, "CN", "SCCF"},  // 195
    {8, "", "SCHD8"},  // 196
    {12, "", "SCHDD"},  // 197
    {12, "", "SCHED"},  // 198
    {3, "", "SCRAT"},  // 199
    {3, "", "SCS"},  // 200
    {2, "SS", "SCV"},  // 201
    {4, "", "SECT"},  // 202
    {10, "", "SENS"},  // 203
    {10, "", "SERVM"},  // 204
    {8, "SF", "SFOTO"},  // 205
    {12, "*", "SG"},  // 206
    {2, "SH", "SHNT"},  // 207
    {10, "", "SICNV"},  // 208
    {16, "", "SIPT"},  // 209
    {65, "", "SITYP"},  // 210
    {19, "", "SNET"},  // 211
    {3, "SP", "SPLIT"},  // 212
    {103, "", "TASK"},  // 213
    {5, "", "TASKI"},  // 214
    {3, "", "TIMEI"},  // 215
    {268, "", "TOTMD"},  // 216
    {768, "", "TOTPT"},  // 217
    {4, "", "UCONN"},  // 218
    {4, "UL", "UL"},  // 219
    {26, "", "UNITS"},  // 220
    {10, "", "UPLDI"},  // 221
    {5, "", "VIZ"},  // 222
    {4, "", "VOPT"},  // 223
    {3, "", "WNTIM"},  // 224
    {25, "", "WTHR"},  // 225
    {700, "", "XCMD"},  // 226
    {4, "", "XMLAR"},  // 227
    {16, "", "ZONE"},  // 228
    {6, "ZR", "ZR"},  // 229
};

// Operations: name, four-character code, flag word 1, flag word 2.
const Db_op_rec Db_op[NUM_DB_OPS] = {
    {"Db_get", "GET ", OPF_READ, 0},  // 0
    {"Db_getb", "GETB", OPF_READ, 0},  // 1
    {"Db_getw", "GETW", OPF_READ, 0},  // 2
    {"Db_getf", "GETF", OPF_READ, 0},  // 3
    {"Db_gett", "GETT", OPF_READ, 0},  // 4
    {"Db_geti", "GETI", OPF_READ, 0},  // 5
    {"Db_gets", "GETS", OPF_READ, 0},  // 6
    {"Db_geta", "GETA", OPF_READ, 0},  // 7
    {"Db_gets_in_lang", "GESL", OPF_READ, 0},  // 8
    {"Db_agetb", "AGEB", OPF_READ, OPF2_ALLOCATED},  // 9
    {"Db_agetf", "AGEF", OPF_READ, OPF2_ALLOCATED},  // 10
    {"Db_ageti", "AGEI", OPF_READ, OPF2_ALLOCATED},  // 11
    {"Db_cgetb", "CGEB", OPF_READ, OPF2_ALLOCATED | OPF2_CONFIGURED},  // 12
    {"Db_cgetf", "CGEF", OPF_READ, OPF2_ALLOCATED | OPF2_CONFIGURED},  // 13
    {"Db_cgeti", "CGEI", OPF_READ, OPF2_ALLOCATED | OPF2_CONFIGURED},  // 14
    {"Db_getval", "GEIV", OPF_READ | OPF_SINGLE, 0},  // 15
    {"Db_getfval", "GEFV", OPF_READ | OPF_SINGLE, 0},  // 16
    {"Db_getbp", "GEBP", OPF_READ, 0},  // 17
    {"Db_put", "PUT ", 0, 0},  // 18
    {"Db_putb", "PUTB", 0, 0},  // 19
    {"Db_putw", "PUTW", 0, 0},  // 20
    {"Db_putf", "PUTF", 0, 0},  // 21
    {"Db_putt", "PUTT", 0, 0},  // 22
    {"Db_puti", "PUTI", 0, 0},  // 23
    {"Db_puts", "PUTS", 0, 0},  // 24
    {"Db_puta", "PUTA", 0, 0},  // 25
    {"Db_putval", "PIV ", OPF_SINGLE, 0},  // 26
    {"Db_putfval", "PFV ", OPF_SINGLE, 0},  // 27
    {"Db_forceval", "PFRC", OPF_SINGLE, 0},  // 28
    {"Db_putdefault", "PDEF", OPF_SINGLE, 0},  // 29
    {"Gl_hbput", "PGHB", OPF_GLOBAL, 0},  // 30
    {"Gl_put", "PGL ", OPF_GLOBAL, 0},  // 31
    {"Gl_putb", "PGLB", OPF_GLOBAL, 0},  // 32
    {"Gl_putw", "PGLW", OPF_GLOBAL, 0},  // 33
    {"Gl_putf", "PGLF", OPF_GLOBAL, 0},  // 34
    {"Gl_putt", "PGLT", OPF_GLOBAL, 0},  // 35
    {"Gl_puti", "PGLI", OPF_GLOBAL, 0},  // 36
    {"Gl_puts", "PGLS", OPF_GLOBAL, 0},  // 37
    {"Gl_puta", "PGLA", OPF_GLOBAL, 0},  // 38
    {"Gl_putval", "PGIV", OPF_SINGLE | OPF_GLOBAL, 0},  // 39
    {"Gl_putfval", "PGFV", OPF_SINGLE | OPF_GLOBAL, 0},  // 40
    {"74_put", "P74 ", OPF_GLOBAL | OPF_NETWORKED, 0},  // 41
    {"74_putb", "P74B", OPF_GLOBAL | OPF_NETWORKED, 0},  // 42
    {"74_putw", "P74W", OPF_GLOBAL | OPF_NETWORKED, 0},  // 43
    {"74_putf", "P74F", OPF_GLOBAL | OPF_NETWORKED, 0},  // 44
    {"74_putt", "P74T", OPF_GLOBAL | OPF_NETWORKED, 0},  // 45
    {"74_puti", "P74I", OPF_GLOBAL | OPF_NETWORKED, 0},  // 46
    {"74_puts", "P74S", OPF_GLOBAL | OPF_NETWORKED, 0},  // 47
    {"74_puta", "P74A", OPF_GLOBAL | OPF_NETWORKED, 0},  // 48
    {"74_putval", "P7IV", OPF_SINGLE | OPF_GLOBAL | OPF_NETWORKED, 0},  // 49
    {"74_putfval", "P7FV", OPF_SINGLE | OPF_GLOBAL | OPF_NETWORKED, 0},  // 50
};

// Board-point kinds: name; point-number list, tag list, class's current value, class's name,
// address map; class; maximum address; points per address; sort rank.
const Bp_kind_rec Bp_kind[NUM_BP_KINDS] = {
    {"OI", {4701, 4721, 4607, 4606, 4741}, BPC_DIGI, 99, 16, 4},  // 0
    {"RO", {4702, 4722, 4607, 4606, 4742}, BPC_DIGI, 99, 8, 4},  // 1
    {"SI", {4703, 4723, 4554, 4553, 4743}, BPC_ANLG, 99, 16, 4},  // 2
    {"VO", {4704, 4724, 4554, 4553, 4744}, BPC_ANLG, 99, 4, 4},  // 3
    {"16X", {4705, 4725, 4654, 4657, 4745}, BPC_OCTL, 99, 0, 3},  // 4
    {"RT", {4706, 4726, 4654, 4657, 4746}, BPC_OCTL, 99, 0, 3},  // 5
    {"EM", {4707, 4727, 4654, 4657, 4747}, BPC_OCTL, 99, 0, 3},  // 6
    {"LP", {4708, 4728, 4654, 4657, 4748}, BPC_OCTL, 99, 0, 3},  // 7
    {"KW", {4709, 4729, 4654, 4657, 4749}, BPC_OCTL, 99, 0, 3},  // 8
    {"CM", {4710, 4730, 4654, 4657, 4750}, BPC_OCTL, 99, 0, 3},  // 9
    {"TQ", {4711, 4731, 4654, 4657, 4751}, BPC_OCTL, 99, 0, 3},  // 10
    {"DM", {4712, 4732, 4654, 4657, 4752}, BPC_OCTL, 99, 0, 3},  // 11
    {"CT", {4713, 4733, 4654, 4657, 4753}, BPC_OCTL, 99, 0, 3},  // 12
    {"DC", {4714, 4734, 4654, 4657, 4754}, BPC_OCTL, 99, 0, 3},  // 13
    {"CH", {4715, 4735, 4654, 4657, 4755}, BPC_OCTL, 99, 0, 3},  // 14
    {"CR", {4716, 4736, 4654, 4657, 4756}, BPC_OCTL, 99, 0, 3},  // 15
    {"GN", {4717, 4737, 4654, 4657, 4757}, BPC_OCTL, 199, 0, 3},  // 16
    {"--", {0, 0, 0, 0, 4758}, BPC_NONE, 0, 0, 8},  // 17
    {"--", {0, 0, 0, 0, 4759}, BPC_NONE, 0, 0, 8},  // 18
    {"--", {0, 0, 0, 0, 4760}, BPC_NONE, 0, 0, 8},  // 19
    {"RCO", {0, 0, 0, 0, 4761}, BPC_NONE, 99, 28, 1},  // 20
    {"Ctl", {0, 0, 0, 0, 4762}, BPC_NONE, 199, 28, 2},  // 21
    {"Cal", {0, 0, 0, 0, 4763}, BPC_NONE, 0, 96, 5},  // 22
};
