// STDCNVRT.h -- units of measure and conversion between the stored unit and the user's unit.
//
// Pressures are stored in psi (unit code 1), temperatures in degrees Fahrenheit (code 3) and
// temperature differences in Fahrenheit degrees; light levels in the unit `lite_photo_database_def`
// names.  The user's units are the settings syst_mmiunits_pres (1 psi, 2 bar), syst_mmiunits_temp
// (3 degf, 4 degc) and syst_mmiunits_lite.  A conversion applies only when the type's current unit
// code differs from its stored one; value types outside 0..51 pass through unchanged.  The read and
// write engines never convert: screens, XML, reports and history call these functions.
#pragma once

#include <cstdint>

#include "Database/DB74-DEF.h"

float Unit_cnvrt_out(float x, int vtype);      // stored unit -> user's unit
float Unit_cnvrt_in(float x, int vtype);       // user's unit -> stored unit
double Unit_cnvrt_out_f(double x, int vtype);
double Unit_cnvrt_in_f(double x, int vtype);
// Stored tenths -> the user's unit in tenths (rounded half away from zero); unchanged when no
// conversion applies.
int32_t Unit_cnvrt_out_i(int32_t tenths, int vtype);
// User's unit in tenths -> stored tenths (pressure, temperature, temperature difference).
int32_t Unit_cnvrt_in_i(int32_t tenths, int vtype);
// Current unit code of a value type (0 outside 0..51).
int Unit_code_of_type(int vtype);
// Width in bytes of the type's base kind as a value form (1, 2, 4, 2, 4, 1, 1 for kinds 0..6).
int Unit_type_byte(int vtype);
// Value type that carries a unit code (FLOAT2 for codes without one).
int Unit_type_of_code(int code);
// Unit code of an analog point's configured value type (anlg_value_type).
int Db_anlg_unit_of_value_type(int v);
// Unit code (low byte of the result) and value type (*vtype, may be nullptr) of a parameter
// element; anlg_current_value and anlg_calibration follow the addressed point's value type.
// An unknown parameter gives type FLOAT2 and unit 0.
int Db_get_units(int* vtype, int pnum, ...);
int Db_get_units_src(int* vtype, int pnum, Db_argsrc* src);

float Degf_to_degc(float x);
float Fc_to_lux(float x);     // the light-level conversion of F2FC towards the user's unit
float Lux_to_fc(float x);     // and back

// The tests' build checks the address words these functions hand on to the database engine (see the
// end of Database/DB.h); their definitions name them in parentheses.
#if defined(DB_CHECK_WORDS) && !defined(DB_DEFINES_ENTRIES)
#include "Database/DB.h"
namespace db_words {
DB_WORDS_ENTRY(Db_get_units, 1)
}  // namespace db_words
#define Db_get_units(...) db_words::Call<db_words::Db_get_units_entry>(__FILE__, __LINE__, __VA_ARGS__)
#endif
