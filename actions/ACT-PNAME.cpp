// ACT-PNAME.cpp -- point names: the name builders that the parameter definitions name.  A builder
// composes a point's name from a phrase in the requested language and a suffix of the point's
// indexes and of the letters the configuration gives racks, suction groups, cases and stages.
//
// A builder receives the point in the request's Dimlist (the slots of the parameter's dimension
// kinds), writes at most `len` characters and a NUL into `out`, and derives the rack or the
// suction group into the Dimlist when it needs them.  Its result carries no meaning.
//
// The schemes come first, then one builder per parameter (the phrase, or the rule that chooses
// it, and the scheme).
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

// The language comes from the request, so the same point can be named in different languages for
// different requests.
const char* Pname_ph(const Db_desc_req* r, unsigned phrase) { return Get_phrase_in_lang(phrase, r->language); }

// Prefix (shortened when needed) plus the formatted suffix, at most len characters.
void Pname_put(Db_desc_req* r, const char* prefix, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Last step of most schemes: the phrase or stored text goes in as the prefix and the indexes as
// the suffix, and Format_text_v fits both into len characters. A stored text belongs in the prefix
// and not in fmt, where a % in it would be read as a conversion.
void Pname_put(Db_desc_req* r, const char* prefix, const char* fmt, ...) {
    // A request without an output buffer ends here quietly, and the builder still returns 0.
    // Builders that write to r->out themselves need the same test of their own. It stands before
    // va_start, so no va_end is skipped.
    if (!r->out) return;
    va_list ap;
    va_start(ap, fmt);
    Format_text_v(r->out, r->len, prefix, fmt, ap);
    va_end(ap);
}

// The slot of the definition's dimension d (0 when the parameter has fewer dimensions).
int32_t Dim_slot(const Db_desc_req* r, int d) {
    // pidx is used as an index without a range check, so the request must already carry the index
    // of a defined parameter.
    const Parm_def& def = Parm_defs[r->pidx];
    // Without this test a parameter with fewer dimensions would take its slot number from a
    // dim_kind entry that its definition does not use.
    if (d >= def.ndims) return 0;
    // d is a position in the definition and dim_kind turns it into a Dimlist slot. A parameter
    // whose second dimension is of kind DK_FN gives dimlist[DK_FN] for d = 1.
    return r->dimlist[def.dim_kind[d]];
}
// Asks the definition, not the request: true means the parameter has a dimension of this kind,
// whatever value its slot holds now.
bool Has_dim(const Db_desc_req* r, int kind) {
    const Parm_def& def = Parm_defs[r->pidx];
    for (int i = 0; i < def.ndims; i++)
        if (def.dim_kind[i] == kind) return true;
    return false;
}

// The rack of the point: its own RK slot, or the rack of its suction group.
int Pname_rack_of(Db_desc_req* r) {
    // A parameter with a rack dimension brings the rack in the request, so nothing is looked up
    // and the Dimlist stays as it was.
    if (Has_dim(r, DK_RK)) return r->dimlist[DK_RK];
    // This writes to the request's Dimlist: the rack found is left in slot DK_RK, from where it is
    // returned. Code that reads DK_RK for a parameter without a rack dimension must call this
    // function first.
    Set_rack_of_sctn_grp(r->dimlist);
    return r->dimlist[DK_RK];
}

// Rack letter: the first character of the rack's id; a rack without an id is named by its
// position letter so that the name never ends early.
char Rack_letter(int rk) {
    // Zero-filled, so that a rack number of 0 or less, for which nothing is read, looks like a
    // rack without an id.
    char id[8] = {0};
    if (rk > 0) Db_gets(id, DB_PN(refr_racks_id), rk);
    // A space or a control character in first place counts as no id, so an id that starts with a
    // blank falls through to the position letter.
    if (id[0] > ' ') return id[0];
    // Rack 1 becomes 'A' and rack 3 becomes 'A' + 2 = 'C'. A rack number of 0 or less also gives
    // 'A'.
    return (char)('A' + (rk > 0 ? rk - 1 : 0));
}

// Suction-group letter: the first character of the suction-group id option of the group.
char Sg_letter(const Db_desc_req* r, int sg) {
    // The group stores an option number and not a letter, so the letter comes from the option list
    // in the request's language.
    const char* t = Get_list_phrase_in_lang(LIS_SUCTION_ID, Db_getval(DB_PN(rfsg_sctn_grps_id), sg), r->language);
    // An empty list entry gives a space. A NUL passed to %c would end the name at this place and
    // hide the number behind it.
    return t[0] ? t[0] : ' ';
}

// Index 1 gives 97, which is 'a' in ASCII, and 3 gives 'c'. The result is a letter for 1 to 26
// only, so 0 must not stand for a real index here.
char Pos_letter(int32_t i) { return (char)(i + 96); }

// The parameter that holds the number of cases depends on the circuit type. Name_case_point uses
// the result to decide whether a case letter is needed; a result below 2 means no letter.
int Num_cases(const int32_t* dl) {
    switch (Db_getval(DB_PN(rfct_type), DIMLIST, dl)) {
    case 2: return Db_getval(DB_PN(rf16_num_of_vqc161s_in_circ), DIMLIST, dl);
    // Type 3 reads no count. The 0 lies below the limit of 2 in Name_case_point, so such a circuit
    // is named without a case letter.
    case 3: return 0;
    case 5: return Db_getval(DB_PN(rfdc_num_of_dc_in_circ), DIMLIST, dl);
    default: return Db_getval(DB_PN(rfct_num_of_sensors_per_circ), DIMLIST, dl);
    }
}

// ---- Schemes -----------------------------------------------------------------------------------

int Name_phrase_only(Db_desc_req* r, unsigned phrase) {
    // The suffix is empty. It is written as "%s" with "" because GCC's format check warns about a
    // format string of zero length.
    Pname_put(r, Pname_ph(r, phrase), "%s", "");
    return 0;
}

// Circuits are named by the rack's number and not by its letter: rack 2, circuit 7 gives the
// phrase and " 2-07".
int Name_circuit_point(Db_desc_req* r, unsigned phrase) {
    const int rk = Pname_rack_of(r);
    // The two-digit circuit number keeps names of circuits 1 to 99 equally long: 7 is written 07
    // and 12 stays 12.
    Pname_put(r, Pname_ph(r, phrase), " %d-%02d", rk, r->dimlist[DK_CT]);
    return 0;
}

// The suffix is rack letter, suction-group letter and compressor number without separators: rack
// A, group B, compressor 3 gives " AB3".
int Name_compressor_point(Db_desc_req* r, unsigned phrase) {
    // The initialisers run from left to right, so the rack is derived, which may write to the
    // Dimlist, before the group slot is read.
    const int rk = Pname_rack_of(r), sg = r->dimlist[DK_SG];
    Pname_put(r, Pname_ph(r, phrase), " %c%c%d", Rack_letter(rk), Sg_letter(r, sg), r->dimlist[DK_CP]);
    return 0;
}

// The suffix is rack letter, group letter and circuit number, plus a case letter when the circuit
// has several cases and the parameter has a case dimension. Defrost termination has its own rule
// for the letter, and a user-defined phrase gives way to the circuit's stored name.
int Name_case_point(Db_desc_req* r, unsigned phrase) {
    const int rk = Pname_rack_of(r), sg = r->dimlist[DK_SG], ct = r->dimlist[DK_CT];
    int cases = Num_cases(r->dimlist);
    // Termination points can serve a whole circuit, so the number of cases alone does not settle
    // the letter. The test hangs on the phrase too: when Desc_rfct_anlg_defr_term chooses
    // FPH_Defrost, this block is skipped and the number of cases decides.
    if (phrase == FPH_Def_Term && cases >= 2) {
        if ((r->pnum == DB_PN(rfct_anlg_defr_term) || r->pnum == DB_PN(rfct_digi_defr_term)) &&
            Db_getval(DB_PN(rfct_term_input_each_case), DIMLIST, r->dimlist) == 0)
            cases = 1;
        // The termination output has its own per-case setting, separate from that of the two
        // inputs above. With 0 here the output loses its case letter while the inputs may keep
        // theirs.
        if (r->pnum == DB_PN(rfct_defr_term) && Db_getval(DB_PN(rfct_term_output_each_case), DIMLIST, r->dimlist) == 0)
            cases = 1;
    }
    // Declared at this level because prefix may point into it until Pname_put has run; inside the
    // if block below it would be gone too early.
    char edited[40];
    const char* prefix = Pname_ph(r, phrase);
    // Fixture_circuit can pass this phrase when the fixture list item is the user-defined one. The
    // phrase is then a mark for "take the stored name" and is not printed.
    if (phrase == FPH_User_Def_) {
        // Ends the string before the read, so prefix is a valid empty text even if nothing gets
        // written to it.
        edited[0] = 0;
        Db_gets(edited, DB_PN(rfct_edited_name), DIMLIST, r->dimlist);
        prefix = edited;
    }
    // Both conditions matter: a parameter without a case dimension has no case of its own in the
    // DK_CA slot. With rack A, group B, circuit 4 and case 2 of three, the suffix is " AB4b"; with
    // a single case it is " AB4".
    if (cases < 2 || !Has_dim(r, DK_CA))
        Pname_put(r, prefix, " %c%c%d", Rack_letter(rk), Sg_letter(r, sg), ct);
    else
        Pname_put(r, prefix, " %c%c%d%c", Rack_letter(rk), Sg_letter(r, sg), ct, Pos_letter(r->dimlist[DK_CA]));
    return 0;
}

// Pairing counts only for condenser style 1. A pairing setting left over under another style has
// no effect on the names.
bool Cond_fans_paired(const Db_desc_req* r) {
    return Db_getval(DB_PN(rfcd_cond_style), r->dimlist[DK_RK]) == 1 &&
           Db_getval(DB_PN(rfcd_air_paired_fans), r->dimlist[DK_RK]) != 0;
}

// The caller decides on pairing and on whether the index is a fan or a speed; the rest is read
// from the rack's settings. The tests run from strongest to weakest: pair, single fan, two-speed,
// plain number.
int Name_cond_fan_point(Db_desc_req* r, unsigned phrase, bool paired, bool speed) {
    // The rack is read straight from its slot, without Pname_rack_of, so this scheme needs
    // parameters whose request carries the rack.
    const int rk = r->dimlist[DK_RK];
    // Two-speed setpoints are indexed by speed in slot DK_2, the other fan points by fan in slot
    // DK_FN.
    const int n = speed ? r->dimlist[DK_2] : r->dimlist[DK_FN];
    char fan[24] = "";
    if (paired) {
        // The index counts pairs here: n = 1 gives "1&2" and n = 3 gives "5&6".
        std::snprintf(fan, sizeof fan, "%d&%d", 2 * n - 1, 2 * n);
    } else if (Db_getval(DB_PN(rfcd_num_of_fans), rk) <= 1) {
        // With one fan or none configured the rack letter is enough, and no number follows it.
        fan[0] = 0;
    } else if (Db_getval(DB_PN(rfcd_fan_style), rk) == 2) {
        // With fan style 2 the index means a speed: 1 takes the low phrase and any other value the
        // high phrase, joined by a hyphen.
        std::snprintf(fan, sizeof fan, "-%s", Pname_ph(r, n == 1 ? FPH_LO : FPH_HI));
    } else {
        std::snprintf(fan, sizeof fan, "%d", n);
    }
    // The fan part follows the rack letter directly: rack A with pair 2 gives " A3&4", a plain fan
    // 5 gives " A5".
    Pname_put(r, Pname_ph(r, phrase), " %c%s", Rack_letter(rk), fan);
    return 0;
}

// Used for points that exist once per rack, and as the fallback of Name_rack_indexed_point. The
// rack may come from the request or from the suction group.
int Name_rack_point(Db_desc_req* r, unsigned phrase) {
    Pname_put(r, Pname_ph(r, phrase), " %c", Rack_letter(Pname_rack_of(r)));
    return 0;
}

// A pump number is added for condenser style 3, and for style 2 when it has more than one pump.
// Under other styles the rack letter stands alone, whatever pump count is stored.
int Name_cond_pump_point(Db_desc_req* r, unsigned phrase) {
    const int rk = Pname_rack_of(r);
    const int style = Db_getval(DB_PN(rfcd_cond_style), rk);
    const int32_t pumps = Db_getval(DB_PN(rfcd_evap_num_of_pumps), rk);
    // Style 2 with one pump gives " A", with two pumps " A1" and " A2". A parameter without a
    // second dimension, or with 0 in that slot, is shown as pump 1 so that no name ends in 0.
    if (style == 3 || (style == 2 && pumps > 1))
        Pname_put(r, Pname_ph(r, phrase), " %c%d", Rack_letter(rk), Dim_slot(r, 1) > 0 ? Dim_slot(r, 1) : 1);
    else
        Pname_put(r, Pname_ph(r, phrase), " %c", Rack_letter(rk));
    return 0;
}

// Heat reclaim, split and average-group points: the index is the parameter's second dimension.
int Name_rack_indexed_point(Db_desc_req* r, unsigned phrase) {
    const int rk = Pname_rack_of(r);
    // Dim_slot would return 0 for the missing dimension and the name would end in a 0 that means
    // nothing, so the plain rack name is used.
    if (Parm_defs[r->pidx].ndims < 2) return Name_rack_point(r, phrase);
    Pname_put(r, Pname_ph(r, phrase), " %c%d", Rack_letter(rk), Dim_slot(r, 1));
    return 0;
}

// Used for values that exist once per suction group: rack A and group B give " AB", with no number
// behind.
int Name_sctn_grp_point(Db_desc_req* r, unsigned phrase) {
    const int rk = Pname_rack_of(r), sg = r->dimlist[DK_SG];
    Pname_put(r, Pname_ph(r, phrase), " %c%c", Rack_letter(rk), Sg_letter(r, sg));
    return 0;
}

// The group's stored name takes the place of the phrase, so this part of the name does not follow
// the request's language. With no name stored just the two letters remain.
int Name_sctn_grp_named(Db_desc_req* r) {
    const int rk = Pname_rack_of(r), sg = r->dimlist[DK_SG];
    char name[40] = "";
    Db_gets(name, DB_PN(rfsg_edited_name), sg);
    Pname_put(r, name, " %c%c", Rack_letter(rk), Sg_letter(r, sg));
    return 0;
}

// The suffix is that of the compressor, plus a letter for the unloader when the compressor has two
// or more of them.
int Name_unloader_point(Db_desc_req* r, unsigned phrase) {
    const int rk = Pname_rack_of(r), sg = r->dimlist[DK_SG], cp = r->dimlist[DK_CP];
    // The unloader index is the third dimension; a parameter without one gives 0 and is named like
    // the compressor.
    const int ul = Dim_slot(r, 2);
    // Compressor 3 with two unloaders gives " AB3a" and " AB3b"; with one unloader it is just "
    // AB3". The test for ul > 0 keeps index 0 from becoming the character before 'a'.
    if (Db_getval(DB_PN(rfcp_num_of_unld), sg, cp) >= 2 && ul > 0)
        Pname_put(r, Pname_ph(r, phrase), " %c%c%d%c", Rack_letter(rk), Sg_letter(r, sg), cp, Pos_letter(ul));
    else
        Pname_put(r, Pname_ph(r, phrase), " %c%c%d", Rack_letter(rk), Sg_letter(r, sg), cp);
    return 0;
}

// Subcoolers are numbered within the suction group, so the index comes from the second dimension:
// rack A, group B, subcooler 2 gives " AB2".
int Name_subcooler_point(Db_desc_req* r, unsigned phrase) {
    const int rk = Pname_rack_of(r), sg = r->dimlist[DK_SG];
    Pname_put(r, Pname_ph(r, phrase), " %c%c%d", Rack_letter(rk), Sg_letter(r, sg), Dim_slot(r, 1));
    return 0;
}

// Same pattern as the unloaders: the subcooler's name, and a valve letter when there are at least
// two valves and the parameter has a valve index.
int Name_subcooler_valve_point(Db_desc_req* r, unsigned phrase) {
    const int rk = Pname_rack_of(r), sg = r->dimlist[DK_SG], sc = Dim_slot(r, 1);
    const int valve = Dim_slot(r, 2);
    // The count is read through the whole Dimlist because it is kept for each subcooler.
    // Act_rfsc_num_of_valves allocates the output without a valve index, and 0 in that place
    // leaves the letter out.
    if (Db_getval(DB_PN(rfsc_num_of_valves), DIMLIST, r->dimlist) >= 2 && valve > 0)
        Pname_put(r, Pname_ph(r, phrase), " %c%c%d%c", Rack_letter(rk), Sg_letter(r, sg), sc, Pos_letter(valve));
    else
        Pname_put(r, Pname_ph(r, phrase), " %c%c%d", Rack_letter(rk), Sg_letter(r, sg), sc);
    return 0;
}

int Name_exhaust_fan_point(Db_desc_req* r, unsigned phrase) {
    char num[16] = "";
    // The number appears from two fans up. The name depends on the current count, so the first fan
    // changes its name when a second one is configured.
    if (Db_getval(DB_PN(rffn_num_of_fans)) >= 2) std::snprintf(num, sizeof num, "%d", r->dimlist[DK_FN]);
    // With a single fan num is empty and the suffix is just the space.
    Pname_put(r, Pname_ph(r, phrase), " %s", num);
    return 0;
}

// A machine-room sensor of the exhaust fans, by its number.
int Name_exhaust_room_sensor(Db_desc_req* r, unsigned phrase) {
    // Unlike the fans, a sensor keeps its number even when it is the only one.
    Pname_put(r, Pname_ph(r, phrase), " %d", r->dimlist[DK_SENS]);
    return 0;
}

// P " %d" with the index of the parameter's only dimension; the phrase alone without one.
int Name_indexed_point(Db_desc_req* r, unsigned phrase) {
    // Needed for parameters without dimensions: Dim_slot would give 0 and the name would end in "
    // 0".
    if (Parm_defs[r->pidx].ndims == 0) return Name_phrase_only(r, phrase);
    Pname_put(r, Pname_ph(r, phrase), " %d", Dim_slot(r, 0));
    return 0;
}

// The unit's control method selects a word from the unit list, which goes between phrase and
// number, so the name also says what kind of unit the fan belongs to.
int Name_hvac_fan_point(Db_desc_req* r, unsigned phrase) {
    const int ah = r->dimlist[DK_AH];
    // The word is read for each request, so a new control method changes the names of the unit's
    // fan points as well.
    const char* kind = Get_list_phrase_in_lang(LIS_HVAC_UNIT, Db_getval(DB_PN(hvac_cntl_mthd), ah), r->language);
    Pname_put(r, Pname_ph(r, phrase), " %s %d", kind, ah);
    return 0;
}

// Cooling stages: a pre-conditioning coil (the last c stages of e) is named by its letter, or by
// the unit alone when the unit has one coil.
int Name_cool_stage_point(Db_desc_req* r, unsigned phrase) {
    const int ah = r->dimlist[DK_AH];
    // A parameter without a stage dimension belongs to the unit as a whole and gets just the unit
    // number.
    if (Parm_defs[r->pidx].ndims < 2) {
        Pname_put(r, Pname_ph(r, phrase), " %d", ah);
        return 0;
    }
    const int stage = Dim_slot(r, 1);
    const int c = Db_getval(DB_PN(hvcl_num_precond_coils), ah);
    const int e = Db_getval(DB_PN(hvcl_num_of_cool_stages), ah);
    // With e = 6 stages and c = 2 coils, stages 5 and 6 lie above 4 and are coils, while stage 4
    // is ordinary. The test of c keeps a stage number above e from counting as a coil when the
    // unit has none.
    if (c != 0 && stage > e - c) {
        // With two or more coils the letters start again at 'a': for e = 6 and c = 2, stage 5 of
        // unit 3 gives " 3a" and stage 6 gives " 3b". A single coil needs no letter, so the unit
        // number stands alone.
        if (c < 2) Pname_put(r, Pname_ph(r, phrase), " %d", ah);
        else Pname_put(r, Pname_ph(r, phrase), " %d%c", ah, Pos_letter(stage - (e - c)));
    } else {
        // An ordinary stage keeps its number: stage 4 of unit 3 gives " 3-4".
        Pname_put(r, Pname_ph(r, phrase), " %d-%d", ah, stage);
    }
    return 0;
}

// Picks the phrase for the same stages for which Name_cool_stage_point picks the coil suffix. The
// two conditions must stay alike, or a coil's phrase would be joined to an ordinary stage number.
bool Is_precond_stage(const Db_desc_req* r) {
    if (Parm_defs[r->pidx].ndims < 2) return false;
    const int ah = r->dimlist[DK_AH], stage = Dim_slot(r, 1);
    const int c = Db_getval(DB_PN(hvcl_num_precond_coils), ah);
    const int e = Db_getval(DB_PN(hvcl_num_of_cool_stages), ah);
    return c != 0 && stage > e - c;
}

// HVAC stage points: the index is the parameter's second dimension.
int Name_hvac_stage_point(Db_desc_req* r, unsigned phrase) {
    const int ah = r->dimlist[DK_AH];
    // A unit-wide parameter gets " 3", a staged one " 3-2" for stage 2 of unit 3.
    if (Parm_defs[r->pidx].ndims < 2) Pname_put(r, Pname_ph(r, phrase), " %d", ah);
    else Pname_put(r, Pname_ph(r, phrase), " %d-%d", ah, Dim_slot(r, 1));
    return 0;
}

int Name_hvac_point3(Db_desc_req* r, unsigned phrase) {
    // The width of 3 stands in for the separating space: unit 7 gives two spaces and 7, unit 12
    // one space and 12. A three-digit unit would follow the phrase without a gap.
    Pname_put(r, Pname_ph(r, phrase), "%3d", r->dimlist[DK_AH]);
    return 0;
}

int Name_photocell_point(Db_desc_req* r, unsigned phrase) {
    // The number sign follows the phrase without a space, so a separator, if wanted, has to be
    // part of the phrase.
    Pname_put(r, Pname_ph(r, phrase), "#%d", Dim_slot(r, 0));
    return 0;
}

int Name_generic_device_point(Db_desc_req* r, unsigned phrase) {
    // The DK_SG slot holds the pack here, as in Desc_rfgn_pack, and DK_CT the device: pack 2,
    // device 5 gives " P2-05". No rack or group letters are looked up for these points.
    Pname_put(r, Pname_ph(r, phrase), " P%d-%02d", r->dimlist[DK_SG], r->dimlist[DK_CT]);
    return 0;
}

int Name_generic_drive_point(Db_desc_req* r, unsigned phrase) {
    // Same form as the device name, but the number comes from the second dimension, whatever its
    // kind.
    Pname_put(r, Pname_ph(r, phrase), " P%d-%02d", r->dimlist[DK_SG], Dim_slot(r, 1));
    return 0;
}

// The name of a lighting zone: its list name, or its edited name when the list item is the
// user-defined one.
void Light_zone_name(const Db_desc_req* r, int lz, char* out, int size, bool* edited) {
    // The zone stores a list position. The text and the phrase id are both found through it, and
    // the id tells whether the zone's own text is wanted instead.
    const int32_t type = Db_getval(DB_PN(lite_zone_name_type), lz);
    *edited = Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_;
    // Leaves a valid empty string before either branch copies into it.
    out[0] = 0;
    if (*edited) {
        char t[64] = "";
        Db_gets(t, DB_PN(lite_zone_edited_name), lz);
        // The limit is size - 1 because the count covers characters and the closing NUL needs one
        // more place: 63 characters for a buffer of 64.
        Copy_text(out, t, size - 1);
    } else {
        Copy_text(out, Get_list_phrase_in_lang(LIS_LIGHTING_ZONE, type, r->language), size - 1);
    }
}

// Here the zone name comes first and the phrase second, the reverse of the phrase-first schemes,
// and Fit_text_pair shares the room between the two.
int Name_light_zone_point(Db_desc_req* r, unsigned phrase) {
    char zone[64];
    bool edited;
    Light_zone_name(r, r->dimlist[DK_LZ], zone, sizeof zone, &edited);
    // This writes to r->out without Pname_put, so it has to test for a missing buffer itself.
    if (r->out) Fit_text_pair(r->out, zone, Pname_ph(r, phrase), r->len, 11, 4);
    return 0;
}

// The zone's own name serves as the prefix and no phrase is used. A suffix is added when the zone
// has more than one relay.
int Name_zone_relay_point(Db_desc_req* r) {
    const int lz = r->dimlist[DK_LZ];
    char zone[64];
    bool edited;
    Light_zone_name(r, lz, zone, sizeof zone, &edited);
    // A parameter with the zone as its only dimension is taken as relay 1, so Pos_letter gets a
    // usable index and gives 'a'.
    const int relay = Parm_defs[r->pidx].ndims >= 2 ? Dim_slot(r, 1) : 1;
    // An edited name gets just the relay letter, for example " b". A list name can be chosen for
    // several zones, so the zone number goes in front of the letter: relay 2 of zone 12 gives "
    // 12b".
    if (Db_getval(DB_PN(lite_num_of_relays), lz) > 1) {
        if (edited) Pname_put(r, zone, " %c", Pos_letter(relay));
        else Pname_put(r, zone, " %d%c", lz, Pos_letter(relay));
    } else {
        // With a single relay the zone name stands alone, and a list name then goes without the
        // zone number too.
        Pname_put(r, zone, "%s", "");
    }
    return 0;
}

// The meter's stored name is the prefix; the period phrase and the unit follow after a colon. The
// consumption values of one meter thus share the name and differ in the period.
int Name_meter_consumption(Db_desc_req* r, unsigned phrase) {
    const int em = r->dimlist[DK_EM];
    char name[40] = "";
    // The name is stored under the meter's pulse input, so anlg_name is indexed by that
    // parameter's number and the meter, not by the consumption parameter being named.
    Db_gets(name, DB_PN(anlg_name), DB_PN(emon_pulse_input), em);
    const char* units = "";
    const int32_t ut = Db_getval(DB_PN(emon_cnsm_units_type), em);
    // Phrase id 0 marks a unit type without an abbreviation; units then stays empty and the name
    // ends after the period phrase and a space.
    if (Get_list_phrase_id(LIS_METER_UNITS_ABRV, ut) != 0) units = Get_list_phrase_in_lang(LIS_METER_UNITS_ABRV, ut, r->language);
    if (!r->out) return 0;
    // The name is held to 25 characters even when the caller's buffer is longer; a shorter len
    // still wins.
    const int len = r->len < 25 ? r->len : 25;
    Format_text(r->out, len, name, ": %s %s", Pname_ph(r, phrase), units);
    return 0;
}

// A networked generic controller's input: the input's address text, then the device's text.
int Name_generic_node_point(Db_desc_req* r, int slot_kind, int alloc_pnum) {
    // The steps below write to r->out directly and do not go through Pname_put, so the test for a
    // missing buffer comes first.
    if (!r->out) return 0;
    const int n = r->dimlist[DK_OCTL];
    // Nodes outside 1 to 162 get a short error text in place of a name, before n is used for
    // decoding or as a table index.
    if (n < 1 || n > 162) {
        Copy_text(r->out, "erro", r->len);
        return 0;
    }
    // The caller chooses the slot and the allocation table together: DK_GNSI with the si table,
    // DK_GNOI with the oi table. Mixing them would look up one kind of point with the other's
    // number.
    const int p = r->dimlist[slot_kind];
    Bdpt node;
    // Turns the node number into the address on which both point addresses below are built.
    Bdpt_decode(&node, 16, n);
    Bdpt at;
    // Points 1 to 8 go to position 10 under their own number; later ones go to position 11 and
    // count from 1 again, so point 11 becomes number 3 there.
    if (p <= 8) Bdpt_from_addr(&at, 21, node.addr, 10, p);
    else Bdpt_from_addr(&at, 21, node.addr, 11, p - 8);
    // Has to run before the snprintf below, which reads at.text.
    Bdpt_addr_text(&at);
    char addr[16];
    // Pads or cuts the address to exactly 6 characters, so a short address leaves no gap in the
    // layout and a long one cannot take the device's place.
    std::snprintf(addr, sizeof addr, "%-6.6s", at.text);
    // The slot is used only as a check: a node whose file index is outside 1 to 10 gets its own
    // error text, different from the one for a bad node number.
    const int32_t slot = Db_getval(DB_PN(octl_generic_file_idx), BPINDEX, n);
    if (slot < 1 || slot > 10) {
        Copy_text(r->out, "errf", r->len);
        return 0;
    }
    char dev[24];
    // The allocation table gives the number of the device that holds this point of the node, shown
    // with a P in front: 7 gives "P7".
    std::snprintf(dev, sizeof dev, "P%d", Db_getval(alloc_pnum, n, p));
    Fit_text_pair(r->out, addr, dev, r->len, 6, 9);
    return 0;
}

// Condenser inverter points: the cooling-tower phrase on a water-cooled condenser.
int Cond_inverter(Db_desc_req* r, unsigned tower, unsigned air) {
    // Style 3 is the water-cooled condenser. Just the phrase depends on it; both choices get the
    // rack letter as suffix.
    const bool water = Db_getval(DB_PN(rfcd_cond_style), Pname_rack_of(r)) == 3;
    return Name_rack_point(r, water ? tower : air);
}

// The phrase comes from the circuit's fixture list entry, and the flag selects the circuit or the
// case scheme. In the case scheme a user-defined entry is replaced by the circuit's stored name.
int Fixture_circuit(Db_desc_req* r, bool case_point) {
    const unsigned ph =
        Get_list_phrase_id(LIS_CASE_FIXTURE_NAME, Db_getval(DB_PN(rfct_fixture_name_num), DIMLIST, r->dimlist));
    return case_point ? Name_case_point(r, ph) : Name_circuit_point(r, ph);
}

}  // namespace

// ---- Builders that choose their phrase ---------------------------------------------------------

int Desc_rfcd_inv_proof(Db_desc_req* r) { return Cond_inverter(r, FPH_CT_Fan_InvPrf, FPH_Fan_Inv_Proof); }
int Desc_rfcd_inv_fault(Db_desc_req* r) { return Cond_inverter(r, FPH_CT_Fan_InvFlt, FPH_Fan_Inv_Fault); }
int Desc_rfcd_inv_reset(Db_desc_req* r) { return Cond_inverter(r, FPH_CT_Fan_InvRst, FPH_Fan_Inv_Reset); }
int Desc_rfcd_inv_bypass(Db_desc_req* r) { return Cond_inverter(r, FPH_CT_Fan_InvByp, FPH_Fan_Inv_Bpass); }
int Desc_rfcd_inv_run(Db_desc_req* r) { return Cond_inverter(r, FPH_CT_Fan_FwdRun, FPH_Fan_Fwrd_Run); }
int Desc_rfcd_inv(Db_desc_req* r) { return Cond_inverter(r, FPH_CT_Fan_Inverter, FPH_Fan_Inverter); }
int Desc_rfcd_kwd_cond(Db_desc_req* r) { return Cond_inverter(r, FPH_KWD_CT_Fan, FPH_KWD_Cond); }

// Pairing is passed as found: under a paired condenser the output with index 2 is named "3&4".
int Desc_rfcd_fan_outp(Db_desc_req* r) { return Name_cond_fan_point(r, FPH_Cond_Fan, Cond_fans_paired(r), false); }
int Desc_rfcd_fan_inp(Db_desc_req* r) {
    // An input is named as a pair only when air monitoring is 1; otherwise it keeps its own
    // number. Index 2 of a paired rack then reads "3&4" for the output but 2 for the input.
    const bool paired = Cond_fans_paired(r) && Db_getval(DB_PN(rfcd_air_monitor_fans), r->dimlist[DK_RK]) == 1;
    return Name_cond_fan_point(r, FPH_Cond_Fan, paired, false);
}
namespace {
int Cond_fan_setpoint(Db_desc_req* r, unsigned two_speed, unsigned other) {
    // For fan style 2 the setpoints are indexed by speed, so the name is built from slot DK_2 and
    // pairing is left out; a pair number made from a speed would be wrong.
    if (Db_getval(DB_PN(rfcd_fan_style), r->dimlist[DK_RK]) == 2) return Name_cond_fan_point(r, two_speed, false, true);
    return Name_cond_fan_point(r, other, Cond_fans_paired(r), false);
}
}  // namespace
// Both phrases are the same here, so the fan style changes the suffix but not the wording.
int Desc_rfcd_fan_ci_sp(Db_desc_req* r) { return Cond_fan_setpoint(r, FPH_Cond_Fan_Cutin, FPH_Cond_Fan_Cutin); }
int Desc_rfcd_fan_co_sp(Db_desc_req* r) { return Cond_fan_setpoint(r, FPH_Cond_Fan_Cutout, FPH_Cond_Fan_Cutout); }
// For drop-leg control a two-speed rack keeps the condenser fan phrase; other fan styles take the
// drop-leg one.
int Desc_rfcd_fan_ci_sp_dleg(Db_desc_req* r) { return Cond_fan_setpoint(r, FPH_Cond_Fan_Cutin, FPH_Dropleg_Cutin_Temp); }
int Desc_rfcd_fan_co_sp_dleg(Db_desc_req* r) { return Cond_fan_setpoint(r, FPH_Cond_Fan_Cutout, FPH_Dropleg_Cutout_Temp); }

int Desc_rfhr_outp(Db_desc_req* r) {
    // Type 5 is the hot-water kind, the same value for which Update_heat_reclaim_points allocates
    // the water temperature input. The two tests have to agree.
    const bool water = Db_getval(DB_PN(rfhr_type), DIMLIST, r->dimlist) == 5;
    return Name_rack_indexed_point(r, water ? FPH_Hot_Water_HTRM : FPH_Heat_Reclaim);
}

// The circuit type decides which defrost setting counts, and that setting decides the phrase. The
// same number means different things in the two settings, so their tables must stay apart.
int Desc_rfct_defr(Db_desc_req* r) {
    unsigned ph = 0;
    const int32_t type = Db_getval(DB_PN(rfct_type), DIMLIST, r->dimlist);
    // Type 2 gets the hot-gas phrase without a look at any defrost setting.
    if (type == 2) {
        ph = FPH_HG_Defrst;
    } else if (type == 4 || type == 5) {
        const int32_t d = Db_getval(DB_PN(rfdm_defr_type), DIMLIST, r->dimlist);
        // In this setting 2 is hot gas and 3 is the WL phrase; other values have no phrase and
        // leave 0.
        ph = d == 2 ? FPH_HG_Defrst : d == 3 ? FPH_WL_Defrst : 0;
        if (ph == 0) {
            // Writes the empty name itself, because phrase 0 stands for no name and must not reach
            // Name_circuit_point, which would still add the circuit number.
            if (r->out) r->out[0] = 0;
            return 0;
        }
    } else {
        const int32_t d = Db_getval(DB_PN(rfct_defr_type), DIMLIST, r->dimlist);
        // In this setting 1 is hot gas and 4 is electric; other values, 2 and 3 included, give air
        // defrost.
        ph = d == 1 ? FPH_HG_Defrst : d == 4 ? FPH_Elc_Defrst : FPH_Air_Defrst;
    }
    return Name_circuit_point(r, ph);
}

int Desc_rfct_name(Db_desc_req* r) { return Fixture_circuit(r, false); }
int Desc_rfct_temp_cntl(Db_desc_req* r) { return Fixture_circuit(r, false); }
// The three controller addresses ask for the case scheme, so controllers of one circuit can be
// told apart by the case letter.
int Desc_rf16_addr(Db_desc_req* r) { return Fixture_circuit(r, true); }
int Desc_rftq_addr(Db_desc_req* r) { return Fixture_circuit(r, true); }
int Desc_rfdc_addr(Db_desc_req* r) { return Fixture_circuit(r, true); }
int Desc_rfct_anlg_defr_term(Db_desc_req* r) {
    // A termination type other than 0 renames the input to plain defrost. That phrase also
    // bypasses the per-case test in Name_case_point.
    return Name_case_point(r, Db_getval(DB_PN(rfct_defr_term_type), DIMLIST, r->dimlist) != 0 ? FPH_Defrost : FPH_Def_Term);
}
// The termination-output switch of a circuit is named like the termination output itself.
int Desc_rfct_term_output_each_case(Db_desc_req* r) { return Name_case_point(r, FPH_Def_Term); }

namespace {
int Hvac_speed(Db_desc_req* r, unsigned phrase) {
    // Control method 3 gives the phrase and the number alone; other methods put the word for the
    // kind of unit in between.
    if (Db_getval(DB_PN(hvac_cntl_mthd), r->dimlist[DK_AH]) == 3) return Name_indexed_point(r, phrase);
    return Name_hvac_fan_point(r, phrase);
}
}  // namespace
// The input and the output of a speed share one name in both pairs, so the name alone does not
// tell them apart.
int Desc_hvfn_lo_speed_inp(Db_desc_req* r) { return Hvac_speed(r, FPH_Fan_Low); }
int Desc_hvfn_lo_speed(Db_desc_req* r) { return Hvac_speed(r, FPH_Fan_Low); }
int Desc_hvfn_hi_speed_inp(Db_desc_req* r) { return Hvac_speed(r, FPH_Fan_High); }
int Desc_hvfn_hi_speed(Db_desc_req* r) { return Hvac_speed(r, FPH_Fan_High); }

// Phrase and suffix are chosen by the same rule. For unit 3 with 6 stages and 2 coils, stage 5
// takes the coil phrase with " 3a", and stage 4 the cooling phrase with " 3-4".
int Desc_hvcl_cool_stages_outp(Db_desc_req* r) { return Name_cool_stage_point(r, Is_precond_stage(r) ? FPH_OA_Coil : FPH_Cool); }
int Desc_hvcl_coil_temp(Db_desc_req* r) { return Name_cool_stage_point(r, Is_precond_stage(r) ? FPH_OA_LAT : FPH_Cool_LAT); }

// ---- Single-parameter builders -------------------------------------------------------------------

int Desc_refr_case_lights_on(Db_desc_req* r) { return Name_phrase_only(r, FPH_Case_Lights_ON); }
int Desc_refr_case_lights_off(Db_desc_req* r) { return Name_phrase_only(r, FPH_Case_Lights_OFF); }
int Desc_glob_calculated_dewpoint(Db_desc_req* r) { return Name_phrase_only(r, FPH_Global_Dewpoint); }
int Desc_rfct_inside_dewpoint(Db_desc_req* r) { return Name_phrase_only(r, FPH_Circuit_Dewpoint); }

namespace {
int Leak_point(Db_desc_req* r, unsigned what) {
    // The number stands between two phrases, so the whole text is passed as the suffix and the
    // prefix stays empty.
    Pname_put(r, "", "%s %d %s", Pname_ph(r, FPH_HGM), Dim_slot(r, 0), Pname_ph(r, what));
    return 0;
}
}  // namespace
int Desc_glob_leak_sys_error(Db_desc_req* r) { return Leak_point(r, FPH_Error); }
int Desc_glob_leak_yoko_zone(Db_desc_req* r) { return Leak_point(r, FPH_Zone); }
int Desc_glob_leak_yoko_ppm(Db_desc_req* r) { return Leak_point(r, FPH_ppm); }
int Desc_glob_oab_enable_oi(Db_desc_req* r) {
    Pname_put(r, Pname_ph(r, FPH_Enable), " #%d", Dim_slot(r, 0));
    return 0;
}
int Desc_glob_leak_shunt_relay(Db_desc_req* r) {
    // Two indexes are needed to tell these relays apart: the first and second dimension as 1 and 2
    // give " 1-2".
    Pname_put(r, Pname_ph(r, FPH_Shunt_Trip), " %d-%d", Dim_slot(r, 0), Dim_slot(r, 1));
    return 0;
}
int Desc_glob_alarm_relay(Db_desc_req* r) {
    const int n = Dim_slot(r, 0);
    char use[64] = "";
    // The use texts are offset by one from the relays: relay 1 reads element 2. Dropping the + 1
    // would name a relay after its neighbour's use.
    Db_gets(use, DB_PN(acfg_action_use), n + 1);
    // A stored use replaces the alarm phrase and the number entirely. The relay number appears
    // just when the use text is blank.
    if (!Is_blank_text(use)) Pname_put(r, use, "%s", "");
    else Pname_put(r, Pname_ph(r, FPH_Alarm), " %d", n);
    return 0;
}
namespace {
// The name is a text parameter of the point's own object (first index).
int Name_from_text(Db_desc_req* r, int text_pnum) {
    // Starts empty, so an object without a stored text gets an empty name and no stray characters.
    char t[64] = "";
    Db_gets(t, text_pnum, Dim_slot(r, 0));
    Pname_put(r, t, "%s", "");
    return 0;
}
}  // namespace
// This builder and the next two show a text stored at the site, so their names do not change with
// the request's language.
int Desc_movr_oi_index(Db_desc_req* r) { return Name_from_text(r, DB_PN(movr_name)); }
int Desc_glob_leak_zone_ppm(Db_desc_req* r) { return Name_from_text(r, DB_PN(glob_zone_name)); }
int Desc_glob_leak_detect(Db_desc_req* r) { return Name_from_text(r, DB_PN(glob_leak_name)); }
int Desc_rtc_addr(Db_desc_req* r) { Pname_put(r, "", "RT2257 AH%d", r->dimlist[DK_AH]); return 0; }
int Desc_hvcr_addr(Db_desc_req* r) { Pname_put(r, "", "CR3498 AH%d", r->dimlist[DK_AH]); return 0; }
// Here the fixed text is the prefix, so it is the part that is shortened when len is small. In the
// two builders above it belongs to the suffix together with the number.
int Desc_hvac_ct_addr(Db_desc_req* r) { Pname_put(r, "CT3500 AH", "%d", r->dimlist[DK_AH]); return 0; }
namespace {
// Phrase " %d" (unit) then "-%d" (stage): the stage part stays whole.
int Target_point(Db_desc_req* r, unsigned phrase) {
    // Needed ahead of the direct writes and the strcat below.
    if (!r->out) return 0;
    char stage[16];
    std::snprintf(stage, sizeof stage, "-%d", Dim_slot(r, 1));
    // The stage text is built first because its length sets the room for the rest: with len 16 and
    // "-2", 14 characters remain for phrase and unit.
    const int room = r->len - (int)std::strlen(stage);
    // When the stage fills the whole length there is no room for the phrase, and the stage alone
    // is written, cut to len.
    if (room <= 0) {
        Copy_text(r->out, stage, r->len);
        return 0;
    }
    Format_text(r->out, room, Pname_ph(r, phrase), " %d", r->dimlist[DK_AH]);
    // Fits because the first part took at most room characters: room plus the stage's length is
    // exactly len, followed by the NUL.
    std::strcat(r->out, stage);
    return 0;
}
}  // namespace
int Desc_hvcl_target(Db_desc_req* r) { return Target_point(r, FPH_HVCL_TARGET); }
int Desc_hvht_aux_target(Db_desc_req* r) { return Target_point(r, FPH_HVAC_AUX_TARGET); }
int Desc_rfgn_pack(Db_desc_req* r) { Pname_put(r, "", "%s %d", Pname_ph(r, FPH_Pack), r->dimlist[DK_SG]); return 0; }
// The phrase part is a blank, so the dimmer goes by its zone's name, while the other users of this
// scheme add a word of their own.
int Desc_lite_dimmer(Db_desc_req* r) { return Name_light_zone_point(r, FPH_BLANK); }
int Desc_lite_zone_relays(Db_desc_req* r) { return Name_zone_relay_point(r); }
int Desc_lite_zone_status(Db_desc_req* r) { return Name_zone_relay_point(r); }
int Desc_lite_zone_status_hist(Db_desc_req* r) { return Name_zone_relay_point(r); }
int Desc_octl_generic_si_bdpt(Db_desc_req* r) { return Name_generic_node_point(r, DK_GNSI, DB_PN(octl_generic_si_bdpt_alloc)); }
int Desc_octl_generic_oi_bdpt(Db_desc_req* r) { return Name_generic_node_point(r, DK_GNOI, DB_PN(octl_generic_oi_bdpt_alloc)); }
int Desc_rfsg_name(Db_desc_req* r) { return Name_sctn_grp_named(r); }

// ---- Builders by scheme and phrase ---------------------------------------------------------------

// Name_case_point
int Desc_rfct_box_door(Db_desc_req* r) { return Name_case_point(r, FPH_Box_Door); }
// Goes through the termination rule of Name_case_point: with the per-case output setting at 0 the
// name has no case letter.
int Desc_rfct_defr_term(Db_desc_req* r) { return Name_case_point(r, FPH_Def_Term); }
int Desc_rfct_digi_defr_term(Db_desc_req* r) { return Name_case_point(r, FPH_Def_Term); }
int Desc_rfct_door_position(Db_desc_req* r) { return Name_case_point(r, FPH_Door); }
// Name_circuit_point
int Desc_rfct_current_target_temp(Db_desc_req* r) { return Name_circuit_point(r, FPH_Circuit_Target_Temp); }
int Desc_rfct_target_temp(Db_desc_req* r) { return Name_circuit_point(r, FPH_Circuit_Target_Temp); }
int Desc_rfct_mon_defr_oi(Db_desc_req* r) { return Name_circuit_point(r, FPH_Defrost); }
int Desc_rfct_clean_oi(Db_desc_req* r) { return Name_circuit_point(r, FPH_Clean); }
int Desc_rfct_mon_digi_oi(Db_desc_req* r) { return Name_circuit_point(r, FPH_Digital); }
int Desc_rfct_leak_horn_relay(Db_desc_req* r) { return Name_circuit_point(r, FPH_Horn); }
int Desc_rfct_leak_strobe_relay(Db_desc_req* r) { return Name_circuit_point(r, FPH_Strobe); }
int Desc_rfct_temp_cntl_vo(Db_desc_req* r) { return Name_circuit_point(r, FPH_EEPR_Circ); }
int Desc_rfct_case_temp(Db_desc_req* r) { return Name_circuit_point(r, FPH_Temp); }
int Desc_rfct_fan_cntl(Db_desc_req* r) { return Name_circuit_point(r, FPH_Fan); }
int Desc_rfct_antisweat(Db_desc_req* r) { return Name_circuit_point(r, FPH_Antisweat); }
int Desc_rfct_dual_temp(Db_desc_req* r) { return Name_circuit_point(r, FPH_Dual_Temp); }
int Desc_rfct_shutdown_circ(Db_desc_req* r) { return Name_circuit_point(r, FPH_Shutdown); }
int Desc_rfct_pump_out_valve(Db_desc_req* r) { return Name_circuit_point(r, FPH_Pump_Out); }
int Desc_rfct_equalize_valve(Db_desc_req* r) { return Name_circuit_point(r, FPH_Equalize); }
// Shares its phrase with Desc_rfct_dual_temp, so both points of a circuit read the same.
int Desc_rfct_dual_temp_ro(Db_desc_req* r) { return Name_circuit_point(r, FPH_Dual_Temp); }
int Desc_rfct_anlg_antisweat(Db_desc_req* r) { return Name_circuit_point(r, FPH_Antisweat); }
// Name_compressor_point
int Desc_rfcp_bitzer_reset(Db_desc_req* r) { return Name_compressor_point(r, FPH_Bitzer_Reset); }
int Desc_rfcp_outp(Db_desc_req* r) { return Name_compressor_point(r, FPH_Compressor); }
int Desc_rfcp_bitz(Db_desc_req* r) { return Name_compressor_point(r, FPH_Bitzer); }
// Output and input of a compressor get the same name; a list that shows both must tell them apart
// in another way.
int Desc_rfcp_inp(Db_desc_req* r) { return Name_compressor_point(r, FPH_Compressor); }
int Desc_rfcp_ct(Db_desc_req* r) { return Name_compressor_point(r, FPH_CT); }
int Desc_rfcp_dsch_temp(Db_desc_req* r) { return Name_compressor_point(r, FPH_Disch_Temp); }
int Desc_rfcp_kwd_comp(Db_desc_req* r) { return Name_compressor_point(r, FPH_KWD_Comp); }
int Desc_rfcp_inv_reset(Db_desc_req* r) { return Name_compressor_point(r, FPH_Inv_Reset); }
int Desc_rfcp_inv_proof(Db_desc_req* r) { return Name_compressor_point(r, FPH_Inv_Proof); }
int Desc_rfcp_inv_fault(Db_desc_req* r) { return Name_compressor_point(r, FPH_Inv_Fault); }
int Desc_rfcp_inv_bypass(Db_desc_req* r) { return Name_compressor_point(r, FPH_Inv_Bypass); }
int Desc_rfcp_oil_mntr(Db_desc_req* r) { return Name_compressor_point(r, FPH_Oil_Fail); }
int Desc_rfcp_oil_reset(Db_desc_req* r) { return Name_compressor_point(r, FPH_Oil_Reset); }
int Desc_rfcp_oil_psi(Db_desc_req* r) { return Name_compressor_point(r, FPH_Oil_Press); }
int Desc_rfcp_inv_speed(Db_desc_req* r) { return Name_compressor_point(r, FPH_Comp_Inv); }
// Name_cond_pump_point
int Desc_rfcd_evap_pump_inp(Db_desc_req* r) { return Name_cond_pump_point(r, FPH_Water_Pump); }
int Desc_rfcd_evap_pump_outp(Db_desc_req* r) { return Name_cond_pump_point(r, FPH_Water_Pump); }
int Desc_rfcd_wcc_pump_ctrl(Db_desc_req* r) { return Name_cond_pump_point(r, FPH_WC_Pump); }
int Desc_rfcd_wcc_pump_ctrl_proof(Db_desc_req* r) { return Name_cond_pump_point(r, FPH_WC_PumpProof); }
// Name_cool_stage_point
int Desc_hvcl_cool_stages_inp(Db_desc_req* r) { return Name_cool_stage_point(r, FPH_Cool); }
// The phrase stays the same for pre-conditioning stages, but the suffix still changes to the coil
// letter for them.
int Desc_hvcl_liq_temp(Db_desc_req* r) { return Name_cool_stage_point(r, FPH_Liquid_Temp); }
// Name_exhaust_room_sensor
int Desc_rffn_exha_rm_temp(Db_desc_req* r) { return Name_exhaust_room_sensor(r, FPH_Exha_Rm_Temp); }
// Name_exhaust_fan_point
int Desc_rffn_fan_inp(Db_desc_req* r) { return Name_exhaust_fan_point(r, FPH_Exh_Fan); }
int Desc_rffn_fan_outp(Db_desc_req* r) { return Name_exhaust_fan_point(r, FPH_Exh_Fan); }
// Name_generic_device_point
int Desc_rfgn_addr(Db_desc_req* r) { return Name_generic_device_point(r, FPH_Device); }
// Name_generic_drive_point
int Desc_rfgn_drive(Db_desc_req* r) { return Name_generic_drive_point(r, FPH_Drive); }
// Name_hvac_fan_point
int Desc_hvfn_inv_bypass(Db_desc_req* r) { return Name_hvac_fan_point(r, FPH_InvBpass); }
int Desc_hvfn_inv_fault(Db_desc_req* r) { return Name_hvac_fan_point(r, FPH_InvFault); }
int Desc_hvfn_inv_proof(Db_desc_req* r) { return Name_hvac_fan_point(r, FPH_InvProof); }
int Desc_hvfn_inv_reset(Db_desc_req* r) { return Name_hvac_fan_point(r, FPH_InvReset); }
int Desc_hvfn_inv_run(Db_desc_req* r) { return Name_hvac_fan_point(r, FPH_InvRun); }
int Desc_hvfn_outp(Db_desc_req* r) { return Name_hvac_fan_point(r, FPH_Fan); }
int Desc_hvfn_inp(Db_desc_req* r) { return Name_hvac_fan_point(r, FPH_Fan); }
int Desc_hvfn_inv_speed(Db_desc_req* r) { return Name_hvac_fan_point(r, FPH_InvSpeed); }
// Name_hvac_point3
int Desc_hvac_discharge_air_hum(Db_desc_req* r) { return Name_hvac_point3(r, FPH_Discharge_RH); }
int Desc_hvac_discharge_air_temp(Db_desc_req* r) { return Name_hvac_point3(r, FPH_Discharge_T); }
int Desc_hvac_entering_air_hum(Db_desc_req* r) { return Name_hvac_point3(r, FPH_Entering__RH); }
int Desc_hvac_entering_air_temp(Db_desc_req* r) { return Name_hvac_point3(r, FPH_Entering__T); }
// Name_hvac_stage_point
int Desc_hvac_cond_out(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Cond_Fan); }
int Desc_hvht_aux_heat_inp(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Aux_Heat); }
int Desc_hvdh_staging_outp(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Dehum_stage); }
// Units with one sensor dimension beyond the unit get " 3-2" for sensor 2; a definition without it
// gives just the unit number.
int Desc_hvac_return_air_snsr(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Return_Air); }
int Desc_hvac_supply_air_snsr(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Supply_Air); }
int Desc_hvac_zone_temp(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Zone_Temp); }
int Desc_hvht_htrm_stages(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Heat_Reclm); }
int Desc_hvht_aux_heat_stages(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Aux_Heat); }
int Desc_hvht_htrm_inp(Db_desc_req* r) { return Name_hvac_stage_point(r, FPH_Heat_Reclm); }
// Name_indexed_point
int Desc_emon_zoz_kw_input(Db_desc_req* r) { return Name_indexed_point(r, FPH_Meter); }
int Desc_hvac_bypass_damper(Db_desc_req* r) { return Name_indexed_point(r, FPH_Bpass_Damper); }
int Desc_rtc_target_adjust_pot(Db_desc_req* r) { return Name_indexed_point(r, FPH_Setpoint_Adj); }
int Desc_hvac_calc_heat_temp(Db_desc_req* r) { return Name_indexed_point(r, FPH_Calc__Heat_Temp); }
int Desc_hvac_outside_damper(Db_desc_req* r) { return Name_indexed_point(r, FPH_OA_Damper); }
int Desc_lite_panel_addr(Db_desc_req* r) { return Name_indexed_point(r, FPH_Powerlink); }
int Desc_hvac_status(Db_desc_req* r) { return Name_indexed_point(r, FPH_HVAC_Status); }
int Desc_hvac_calc_cool_temp(Db_desc_req* r) { return Name_indexed_point(r, FPH_Calc__Cool_Temp); }
int Desc_hvfn_inv_kwd(Db_desc_req* r) { return Name_indexed_point(r, FPH_KWD_Fan); }
int Desc_hvcl_frzprot_stat(Db_desc_req* r) { return Name_indexed_point(r, FPH_Freeze_Stat); }
int Desc_hvac_mntr_digi_input(Db_desc_req* r) { return Name_indexed_point(r, FPH_Shutdn_DI); }
int Desc_hvac_mntr_phloss_real_point(Db_desc_req* r) { return Name_indexed_point(r, FPH_Phase_Loss); }
int Desc_hvac_mntr_smoke(Db_desc_req* r) { return Name_indexed_point(r, FPH_Smoke_Stat); }
int Desc_hvdh_calculated_dewpoint(Db_desc_req* r) { return Name_indexed_point(r, FPH_HVAC_Dewpoint); }
int Desc_hvdh_compressor_fault(Db_desc_req* r) { return Name_indexed_point(r, FPH_Compr_Fault); }
int Desc_hvdh_desiccant_fault(Db_desc_req* r) { return Name_indexed_point(r, FPH_Desic_Fault); }
int Desc_hvdh_inp(Db_desc_req* r) { return Name_indexed_point(r, FPH_Wheel_Rotat); }
int Desc_hvdh_outp(Db_desc_req* r) { return Name_indexed_point(r, FPH_Desic_Wheel); }
int Desc_hvdm_mixed_air_snsr(Db_desc_req* r) { return Name_indexed_point(r, FPH_Mixed_Air); }
int Desc_hvdm_outside_damper(Db_desc_req* r) { return Name_indexed_point(r, FPH_Air_Damper); }
int Desc_hvdm_outside_damper_proof(Db_desc_req* r) { return Name_indexed_point(r, FPH_Air_Damper); }
int Desc_hvdm_outside_damper_vo_proof(Db_desc_req* r) { return Name_indexed_point(r, FPH_Air_Damper); }
int Desc_hvdm_inside_co2(Db_desc_req* r) { return Name_indexed_point(r, FPH_Inside_CO2); }
// Shares its phrase with the other outside damper builders of this group, proofs included, so they
// all read alike for the same unit.
int Desc_hvdm_outside_damper_vo(Db_desc_req* r) { return Name_indexed_point(r, FPH_Air_Damper); }
int Desc_hvht_gas_valve(Db_desc_req* r) { return Name_indexed_point(r, FPH_Gas_Valve); }
int Desc_hvht_gas_valve_vo(Db_desc_req* r) { return Name_indexed_point(r, FPH_Gas_Valve_PCT); }
int Desc_lite_ch_addr(Db_desc_req* r) { return Name_indexed_point(r, FPH_Cutler_Siemens); }
int Desc_hvgn_addr(Db_desc_req* r) { return Name_indexed_point(r, FPH_Unit); }
int Desc_emgn_addr(Db_desc_req* r) { return Name_indexed_point(r, FPH_Meter); }
int Desc_emon_addr(Db_desc_req* r) { return Name_indexed_point(r, FPH_Meter); }
int Desc_emon_pulse_input(Db_desc_req* r) { return Name_indexed_point(r, FPH_Meter); }
int Desc_hvac_unit_name(Db_desc_req* r) { return Name_indexed_point(r, FPH_Unit); }
int Desc_glob_inside_humidity(Db_desc_req* r) { return Name_indexed_point(r, FPH_Inside_Humidity); }
int Desc_glob_dewpoint_sensor(Db_desc_req* r) { return Name_indexed_point(r, FPH_Dewpoint); }
int Desc_glob_leak_alarm_relay(Db_desc_req* r) { return Name_indexed_point(r, FPH_Leak_Alarm); }
int Desc_mis_oi(Db_desc_req* r) { return Name_indexed_point(r, FPH_Misc_Input); }
int Desc_mis_ro(Db_desc_req* r) { return Name_indexed_point(r, FPH_Misc_Relay); }
int Desc_mis_si(Db_desc_req* r) { return Name_indexed_point(r, FPH_Misc_Sensor); }
int Desc_mis_vo(Db_desc_req* r) { return Name_indexed_point(r, FPH_Misc_VarOut); }
int Desc_rail_heat_relay(Db_desc_req* r) { return Name_indexed_point(r, FPH_Rail_Heat); }
// Name_light_zone_point
int Desc_lite_inside_photo(Db_desc_req* r) { return Name_light_zone_point(r, FPH_FOTO); }
int Desc_lite_switch_override(Db_desc_req* r) { return Name_light_zone_point(r, FPH_OVRD); }
int Desc_lite_dimmer_feedbk(Db_desc_req* r) { return Name_light_zone_point(r, FPH_DimrFB); }
int Desc_lite_shutdown_input(Db_desc_req* r) { return Name_light_zone_point(r, FPH_SHTD); }
// Name_meter_consumption
int Desc_emon_cnsm_daily_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Daily); }
int Desc_emon_cnsm_hourly_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Hourly); }
int Desc_emon_cnsm_last_day_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Last_day); }
int Desc_emon_cnsm_last_hour_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Last_hour); }
int Desc_emon_cnsm_last_month_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Last_month); }
int Desc_emon_cnsm_last_week_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Last_week); }
int Desc_emon_cnsm_last_year_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Last_year); }
int Desc_emon_cnsm_monthly_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Monthly); }
int Desc_emon_cnsm_weekly_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Weekly); }
int Desc_emon_cnsm_yearly_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Yearly); }
int Desc_emon_cnsm_reset_val(Db_desc_req* r) { return Name_meter_consumption(r, FPH_Total); }
// Name_photocell_point
int Desc_lite_shared_photo(Db_desc_req* r) { return Name_photocell_point(r, FPH_Photocell_ID); }
// Name_phrase_only
int Desc_rffn_exh_rm_avg_temp(Db_desc_req* r) { return Name_phrase_only(r, FPH_Exha_Rm_Temp); }
// The exhaust fan inverter uses the same phrases as an air-cooled condenser's inverter. It exists
// once per site, and the missing rack letter is what tells the two apart.
int Desc_rffn_inv_bypass(Db_desc_req* r) { return Name_phrase_only(r, FPH_Fan_Inv_Bpass); }
int Desc_rffn_inv_fault(Db_desc_req* r) { return Name_phrase_only(r, FPH_Fan_Inv_Fault); }
int Desc_rffn_inv_proof(Db_desc_req* r) { return Name_phrase_only(r, FPH_Fan_Inv_Proof); }
int Desc_rffn_inv_reset(Db_desc_req* r) { return Name_phrase_only(r, FPH_Fan_Inv_Reset); }
int Desc_rffn_inv_run(Db_desc_req* r) { return Name_phrase_only(r, FPH_Fan_Fwrd_Run); }
int Desc_rfct_dry_bulb_temp(Db_desc_req* r) { return Name_phrase_only(r, FPH_Inside_Temp); }
int Desc_rffn_inv(Db_desc_req* r) { return Name_phrase_only(r, FPH_Fan_Inverter); }
int Desc_rffn_target_temp(Db_desc_req* r) { return Name_phrase_only(r, FPH_ExhFan_Target); }
int Desc_dlim_coupling_switch(Db_desc_req* r) { return Name_phrase_only(r, FPH_Coupling_Switch); }
int Desc_dlim_emergency_switch(Db_desc_req* r) { return Name_phrase_only(r, FPH_Emergncy_Switch); }
int Desc_hvac_nsetbk_override(Db_desc_req* r) { return Name_phrase_only(r, FPH_Override); }
int Desc_hvac_mntr_fire(Db_desc_req* r) { return Name_phrase_only(r, FPH_Fire_Stat); }
int Desc_hvdh_outside_dewpoint(Db_desc_req* r) { return Name_phrase_only(r, FPH_Outside_Dew); }
int Desc_hvdh_outside_humidity(Db_desc_req* r) { return Name_phrase_only(r, FPH_Outside_RH); }
int Desc_hvdm_outside_co2(Db_desc_req* r) { return Name_phrase_only(r, FPH_Outside_CO2); }
int Desc_lite_skylight_photo(Db_desc_req* r) { return Name_phrase_only(r, FPH_Photocell_Sky); }
int Desc_lite_burglar_override(Db_desc_req* r) { return Name_phrase_only(r, FPH_Burglar_Alarm); }
int Desc_lite_fire_override(Db_desc_req* r) { return Name_phrase_only(r, FPH_Fire_Alarm); }
int Desc_lite_outside_photo(Db_desc_req* r) { return Name_phrase_only(r, FPH_Photocell_OD); }
int Desc_lite_zone_share_shtdwn_input(Db_desc_req* r) { return Name_phrase_only(r, FPH_Zones_Shutdown); }
int Desc_glob_outside_air_temp(Db_desc_req* r) { return Name_phrase_only(r, FPH_Outside_Temp); }
int Desc_rail_dewpoint(Db_desc_req* r) { return Name_phrase_only(r, FPH_Rail_Dewp); }
int Desc_rail_humidity(Db_desc_req* r) { return Name_phrase_only(r, FPH_Rail_Hum); }
int Desc_rail_temperature(Db_desc_req* r) { return Name_phrase_only(r, FPH_Rail_Temp); }
// Name_rack_indexed_point
int Desc_rfcd_avg_cond_pres(Db_desc_req* r) { return Name_rack_indexed_point(r, FPH_Cond_Pres); }
int Desc_rfcd_avg_cond_temp(Db_desc_req* r) { return Name_rack_indexed_point(r, FPH_Cond_Temp); }
int Desc_rfhr_global_inp(Db_desc_req* r) { return Name_rack_indexed_point(r, FPH_Heat_Reclaim); }
// Same phrase as Desc_rfcd_split_fan, with the index added behind the rack letter: " A2" in place
// of " A".
int Desc_rfcd_split_fan_multi(Db_desc_req* r) { return Name_rack_indexed_point(r, FPH_Split_Fan); }
int Desc_rfcd_split_vlv_multi(Db_desc_req* r) { return Name_rack_indexed_point(r, FPH_Split_Valve); }
int Desc_rfhr_water_temp(Db_desc_req* r) { return Name_rack_indexed_point(r, FPH_Hotwater); }
// Name_rack_point
int Desc_rfcp_oil_pump_ci_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Pump_Cutin); }
int Desc_rfcp_oil_pump_co_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Pump_Cutout); }
int Desc_rfcp_oil_fan_ci_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Fan_Cutin); }
int Desc_rfcp_oil_fan_co_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Fan_Cutout); }
int Desc_rfcp_oil_htr_ci_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Heater_Cutin); }
int Desc_rfcp_oil_htr_co_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Heater_Cutout); }
int Desc_rfcd_target_dsch_psi_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Target_PSI); }
int Desc_rfcd_anlg_evap_flow(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Wtr_Flow); }
int Desc_rfcd_anlg_evap_sump_lvl(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Sump_Lvl); }
int Desc_rfcd_bleed_valve(Db_desc_req* r) { return Name_rack_point(r, FPH_Bleed_valve); }
// The digital and the analog flow input have the same name; the sump level inputs below follow the
// same pattern.
int Desc_rfcd_digi_evap_flow(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Wtr_Flow); }
int Desc_rfcd_digi_evap_sump_lvl(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Sump_Lvl); }
int Desc_rfcd_dleg_psi(Db_desc_req* r) { return Name_rack_point(r, FPH_Dropleg_Press); }
int Desc_rfcd_evap_dump_vlv(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Dump_Vlv); }
int Desc_rfcd_evap_fill_vlv(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Fill_Vlv); }
int Desc_rfcd_evap_louver(Db_desc_req* r) { return Name_rack_point(r, FPH_Louvers_Cond); }
int Desc_rfcd_evap_louver_ci_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Louver_Cutin); }
int Desc_rfcd_evap_louver_co_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Louver_Cutout); }
int Desc_rfcd_sat_cond_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_Condensing_Temp); }
int Desc_rfcd_evap_pump_ci_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Pump_Cutin); }
int Desc_rfcd_evap_pump_co_sp(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Pump_Cutout); }
int Desc_rfcd_inlet_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_Inlet_Temp); }
int Desc_rfcd_split_fan(Db_desc_req* r) { return Name_rack_point(r, FPH_Split_Fan); }
int Desc_rfcd_split_vlv(Db_desc_req* r) { return Name_rack_point(r, FPH_Split_Valve); }
int Desc_rfcp_oil_pump(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Pump); }
int Desc_rfcp_oil_fan(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Fan); }
int Desc_rfcp_oil_fan_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Temp); }
int Desc_rfcp_oil_htr(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Heater); }
int Desc_rfsu_outp(Db_desc_req* r) { return Name_rack_point(r, FPH_Surge_Valve); }
int Desc_rfcp_oil_sump_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_Oil_Sump_Temp); }
int Desc_rfcd_spr_valve(Db_desc_req* r) { return Name_rack_point(r, FPH_SPR_valve); }
int Desc_rfct_defr_mast_hot_gas_vlv(Db_desc_req* r) { return Name_rack_point(r, FPH_Mstr_Defr_Vlv); }
int Desc_rfcd_dsch_psi(Db_desc_req* r) { return Name_rack_point(r, FPH_Disch_Press); }
int Desc_rfcd_dleg_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_Dropleg_Temp); }
int Desc_rfcd_target_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_Cond_Target_Temp); }
// Same phrase as the site's outside temperature, set apart by the rack letter.
int Desc_rfcd_unique_outside_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_Outside_Temp); }
int Desc_rfcd_cond_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_Condens_Temp); }
int Desc_rfsu_vessel_psi(Db_desc_req* r) { return Name_rack_point(r, FPH_Vessel_Press); }
int Desc_rfcd_wcc_tower_fan(Db_desc_req* r) { return Name_rack_point(r, FPH_CT_Fan); }
int Desc_rfsu_liq_lvl_digi_inp(Db_desc_req* r) { return Name_rack_point(r, FPH_Liquid_Level); }
int Desc_rfcd_wcc_tower_fan_proof(Db_desc_req* r) { return Name_rack_point(r, FPH_CT_Fan_Proof); }
int Desc_rfrk_phloss(Db_desc_req* r) { return Name_rack_point(r, FPH_Phase_Loss); }
int Desc_rfcd_wcc_tower_spray(Db_desc_req* r) { return Name_rack_point(r, FPH_CT_Spray_pump); }
int Desc_rfsu_liq_lvl_anlg_inp(Db_desc_req* r) { return Name_rack_point(r, FPH_Liquid_Lvl_PERCENT); }
int Desc_rfcd_wcc_tower_spray_proof(Db_desc_req* r) { return Name_rack_point(r, FPH_CT_SprayProof); }
int Desc_rfcd_wcc_tower_sump_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_CT_Sump_Temp); }
int Desc_rfcd_wcc_water_flow(Db_desc_req* r) { return Name_rack_point(r, FPH_WC_H2O_Flow); }
int Desc_rfcd_wcc_water_in_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_WC_H2O_T_In); }
int Desc_rfcd_wcc_water_out_temp(Db_desc_req* r) { return Name_rack_point(r, FPH_WC_H2O_T_Out); }
int Desc_rfcd_wcc_temp_valve(Db_desc_req* r) { return Name_rack_point(r, FPH_WC_H2O_Mix); }
int Desc_rfrk_digi_shutdown(Db_desc_req* r) { return Name_rack_point(r, FPH_Calc_Shutdown); }
// Name_sctn_grp_point
int Desc_rfsg_temp_target(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Temp_Target); }
int Desc_rfsg_target_psi(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_PSI_Target); }
int Desc_rfsg_algo_kelvin_adj(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Optimization); }
// The kelvin and the psi adjustment share one name, so the name does not say in which unit the
// value is given.
int Desc_rfsg_algo_psi_adj(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Optimization); }
int Desc_rfsg_algo_reference(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Adj__Target); }
int Desc_rfsg_current_capacity(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Capacity); }
// Named by rack and suction group although its value refers to a circuit: there is one such value
// for the group, and the circuit is not part of the name.
int Desc_rfct_mlc_circuit(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Adj__Circuit); }
int Desc_rfct_mlc_case(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Adj__Case); }
int Desc_rfsg_hot_gas_return(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Hot_gas_rtn); }
int Desc_rfsg_despht_in(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Desuprht_In); }
int Desc_rfsg_despht_out(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Desuprht_Out); }
int Desc_rfsg_despht_relay(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Desuperheat); }
int Desc_rfsg_despht_temp(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Desuprht_Tmp); }
int Desc_rfsg_sctn_psi(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Pres); }
int Desc_rfsg_current_sctn_temp(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Suction_Temp); }
int Desc_rfsg_phloss(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_Phase_Loss); }
int Desc_rfsg_digi_night_setbk(Db_desc_req* r) { return Name_sctn_grp_point(r, FPH_DIGI_SETBACK); }
// Name_subcooler_point
int Desc_rfsc_temp(Db_desc_req* r) { return Name_subcooler_point(r, FPH_Subcool_Tmp); }
// Name_subcooler_valve_point
int Desc_rfsc_outp(Db_desc_req* r) { return Name_subcooler_valve_point(r, FPH_Subcooler); }
// Name_unloader_point
int Desc_rfcp_unld(Db_desc_req* r) { return Name_unloader_point(r, FPH_Unloader); }
