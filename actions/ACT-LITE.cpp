// ACT-LITE.cpp -- write actions of the lighting configuration: zone count and type, relays,
// photocells, override and shutdown inputs, dimmers, timed-on and the photocell display units.
#include <cstdio>

#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int MAX_ZONES = 25, MAX_RELAYS = 6;

// The zone index is taken from the lighting-zone slot of the request's dimension list, so this
// works only for requests on parameters that carry a zone dimension.
int Zone(const Db_store_req* r) { return r->dimlist[DK_LZ]; }
// The trailing index defaults to 1, so one helper serves both parameters with a single value per
// zone and those with several.
int32_t Act_lite_get(int pnum, int lz, int i = 1) { return Act_get(pnum, lz, i); }
void Act_lite_put(int32_t v, int pnum, int lz, int i = 1) { Act_put(v, pnum, lz, i); }
int Zones() { return Db_getval(DB_PN(lite_num_of_zones)); }

// A shared input or photocell: allocated while any configured zone asks for it.
bool Any_zone(int pnum, int32_t value, int except = 0) {
    // Zone numbers start at 1, so the default `except` of 0 leaves no zone out. Both the
    // configured count and MAX_ZONES bound the scan.
    for (int lz = 1; lz <= Zones() && lz <= MAX_ZONES; lz++)
        if (lz != except && Act_lite_get(pnum, lz) == value) return true;
    return false;
}
// The decision rests on the enables of all configured zones, while lz only goes along as the index
// for Act_point. If zones 1 and 3 ask for the input and zone 1 stops asking, zone 3 still makes
// `need` true and the point stays allocated.
void Shared_point(int point, int enable_pnum, int lz) {
    bool need = false;
    for (int z = 1; z <= Zones() && z <= MAX_ZONES && !need; z++) need = Act_lite_get(enable_pnum, z) != 0;
    Act_point(need, point, lz);
}
// Outside and skylight photocells are released only when no other zone uses that photo type.
void Photo_release(int point, int32_t type, int lz) {
    // The zone being changed is left out of the search, so its own stored type cannot keep the
    // photocell allocated. With zones 2 and 5 on type 2, moving zone 2 away keeps the outside
    // photocell because of zone 5; moving zone 5 away afterwards releases it.
    if (!Any_zone(DB_PN(lite_photo_type), type, lz)) Act_point(false, point, lz);
}

// Converts a timed-on unit to seconds: 0 gives 1, 1 gives 60, and every other value gives 3600.
int32_t Timed_factor(int32_t unit) { return unit == 0 ? 1 : unit == 1 ? 60 : 3600; }

}  // namespace

// Names the relays of a zone after the zone.
void Lite_zone_relay_names(int lz) {
    // Builds one base text, either the zone's edited name or the phrase of its name type, and then
    // derives a name for each assigned relay. The count, type and text are read from the database,
    // so callers must have these stored before the call.
    const int n = Act_lite_get(DB_PN(lite_num_of_relays), lz);
    const int32_t type = Act_lite_get(DB_PN(lite_zone_name_type), lz);
    const bool edited = Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_;
    char base[40] = "";
    if (edited) {
        Db_gets(base, DB_PN(lite_zone_edited_name), lz);
        // A user-defined zone whose text is still empty falls back to the general zone phrase, so
        // its relays do not end up with a bare letter as their name.
        if (base[0] == 0) Copy_text(base, Get_phrase(FPH_Zone), sizeof base - 1);
    } else {
        Copy_text(base, Get_list_phrase(LIS_LIGHTING_ZONE, type), sizeof base - 1);
    }
    for (int i = 1; i <= n && i <= MAX_RELAYS; i++) {
        // A relay value of 0 means no point is assigned, so there is no digital point whose name
        // could be written.
        if (Db_getval(DB_PN(lite_zone_relays), lz, i) == 0) continue;
        char name[40];
        if (edited) {
            // The precision limits leave room for the suffix within 16 characters. A letter is
            // added only when the zone has several relays: the third relay of a zone named "Sales"
            // becomes "Sales c".
            if (n == 1) std::snprintf(name, sizeof name, "%.16s", base);
            else std::snprintf(name, sizeof name, "%.13s %c", base, 'a' + i - 1);
        } else {
            // Phrase names can be the same for several zones, so the zone number is added: relay 3
            // of zone 12 with the phrase "Sales" becomes "Sales 12c". With a two-digit zone number
            // the longest result is 11 + 1 + 2 + 1 = 15 characters.
            if (n == 1) std::snprintf(name, sizeof name, "%.12s %d", base, lz);
            else std::snprintf(name, sizeof name, "%.11s %d%c", base, lz, 'a' + i - 1);
        }
        name[16] = 0;
        // The name belongs to the digital point, which is addressed through the zone's relay
        // assignment instead of by zone and relay number.
        Db_puts(name, DB_PN(digi_name), DB_PN(lite_zone_relays), lz, i);
    }
}

int Act_lite_num_of_zones(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int o = r->old_value, n = r->new_value;
    const int user_def = Find_list_value(LIS_LIGHTING_ZONE, FPH_User_Def_);
    // Only one of the two loops runs for a given change. Going from 3 to 5 zones sets up zones 4
    // and 5 here; going from 5 to 3 clears zones 4 and 5 below.
    for (int lz = o + 1; lz <= n && lz <= MAX_ZONES; lz++) {
        // The type is set to 1 before the relay count because Act_lite_num_of_relays allocates
        // relay points only for zones of type 1.
        Act_lite_put(1, DB_PN(lite_zone_type), lz);
        Act_lite_put(1, DB_PN(lite_num_of_relays), lz);
        for (int p : {DB_PN(lite_photo_type), DB_PN(lite_override_switch_enabl), DB_PN(lite_override_burglar_enabl),
                      DB_PN(lite_override_fire_enabl), DB_PN(lite_shutdown_input_enabl)})
            Act_force(0, p, lz);
        for (int p : {DB_PN(lite_shed_level), DB_PN(lite_shed_estimate), DB_PN(lite_lshd_dly_start)}) Act_lite_put(0, p, lz);
        Odp_update(BP_ALLOCATE, DB_PN(lite_zone_status_hist), lz);
        char name[24];
        std::snprintf(name, sizeof name, "%.8s %d", Get_phrase(FPH_Zone), lz);
        // The text is stored before the name type is switched to user-defined, since
        // Lite_zone_relay_names reads the text as soon as that type applies. A negative list
        // position means the phrase was not found, and the name type is then left alone.
        Db_puts(name, DB_PN(lite_zone_edited_name), lz);
        if (user_def >= 0) Act_lite_put(user_def, DB_PN(lite_zone_name_type), lz);
    }
    for (int lz = n + 1; lz <= o && lz <= MAX_ZONES; lz++) {
        Db_setdefault(DB_PN(lite_zone_name_type), lz);
        // The type returns to 1 before the relay count drops to 0, because the relay count action
        // frees relay points only for that type.
        Act_lite_put(1, DB_PN(lite_zone_type), lz);
        Act_lite_put(0, DB_PN(lite_num_of_relays), lz);
        for (int p : {DB_PN(lite_photo_type), DB_PN(lite_override_switch_enabl), DB_PN(lite_override_burglar_enabl),
                      DB_PN(lite_override_fire_enabl), DB_PN(lite_shutdown_input_enabl), DB_PN(lite_shed_level),
                      DB_PN(lite_shed_estimate), DB_PN(lite_lshd_dly_start)})
            Act_lite_put(0, p, lz);
        // This is the counterpart of the BP_ALLOCATE made when the zone was added, so a removed
        // zone gives up its status history.
        Odp_update(BP_FREE, DB_PN(lite_zone_status_hist), lz);
        Db_setdefault(DB_PN(alml_zone), lz);
        Db_setdefault(DB_PN(alml_zone_stat), lz);
    }
    return AOK;
}

int Act_lite_num_of_relays(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int lz = Zone(r);
    const int o = r->old_value, n = r->new_value;
    // Zones of other types keep a relay count but own no relay points here. For type 1, a change
    // from 2 to 4 allocates relays 3 and 4, and a change from 4 to 2 frees them again.
    if (Act_lite_get(DB_PN(lite_zone_type), lz) == 1) {
        for (int i = o + 1; i <= n && i <= MAX_RELAYS; i++) Db_putval(BP_ALLOCATE, DB_PN(lite_zone_relays), lz, i);
        for (int i = n + 1; i <= o && i <= MAX_RELAYS; i++) Db_putval(BP_FREE, DB_PN(lite_zone_relays), lz, i);
        // Growth renames every relay of the zone, not only the new ones: going from one relay to
        // two also gives the first relay its letter.
        if (n > o) Lite_zone_relay_names(lz);
    }
    // Rotating relays or keeping one of them on needs more than one relay, so both options are
    // cleared for a single relay.
    if (n == 1) {
        Act_lite_put(0, DB_PN(lite_keep_a_relay_on), lz);
        Act_lite_put(0, DB_PN(lite_auto_rotate), lz);
    }
    // A zone with relays needs at least one schedule; a schedule count that is already set is
    // kept. Without relays the schedules are removed as well.
    if (n != 0 && Act_lite_get(DB_PN(lite_num_of_scheds), lz) == 0) Act_lite_put(1, DB_PN(lite_num_of_scheds), lz);
    if (n == 0)
        for (int p : {DB_PN(lite_num_of_scheds), DB_PN(lite_failsafe_enable), DB_PN(lite_keep_a_relay_on)}) Act_lite_put(0, p, lz);
    return AOK;
}

int Act_lite_photo_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int lz = Zone(r);
    // A zone that had no photocell type until now starts with control method 1; a switch between
    // types 1, 2 and 3 keeps the chosen method.
    if (r->old_value == 0) Act_lite_put(1, DB_PN(lite_cntl_mthd), lz);
    const bool shared = Db_getval(DB_PN(lite_share_photocells)) != 0;
    // Each case settles the photocells of the other types without looking at the old type, so any
    // transition ends in the same state. The failsafe setting survives only for type 2; every
    // other case clears it.
    switch (r->new_value) {
    case 1:
        // With shared photocells the zone gets no inside photocell of its own;
        // Act_lite_share_photocells allocates these when sharing ends.
        if (!shared) Act_point(true, DB_PN(lite_inside_photo), lz);
        Photo_release(DB_PN(lite_outside_photo), 2, lz);
        Photo_release(DB_PN(lite_skylight_photo), 3, lz);
        Act_lite_put(0, DB_PN(lite_failsafe_enable), lz);
        break;
    case 2:
        Act_point(false, DB_PN(lite_inside_photo), lz);
        Act_point(true, DB_PN(lite_outside_photo), lz);
        Photo_release(DB_PN(lite_skylight_photo), 3, lz);
        break;
    case 3:
        Act_point(false, DB_PN(lite_inside_photo), lz);
        Photo_release(DB_PN(lite_outside_photo), 2, lz);
        Act_point(true, DB_PN(lite_skylight_photo), lz);
        Act_lite_put(0, DB_PN(lite_failsafe_enable), lz);
        break;
    default:
        // Without a photocell type the settings that depend on one are cleared too, including the
        // post-delay and the dimmer.
        Act_lite_put(0, DB_PN(lite_photo_postdelay_interval), lz);
        Act_point(false, DB_PN(lite_inside_photo), lz);
        Photo_release(DB_PN(lite_outside_photo), 2, lz);
        Photo_release(DB_PN(lite_skylight_photo), 3, lz);
        Act_lite_put(0, DB_PN(lite_failsafe_enable), lz);
        Act_lite_put(0, DB_PN(lite_dimmer_enable), lz);
        break;
    }
    return AOK;
}

int Act_lite_zone_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int lz = Zone(r);
    // The site's panel counts (one value for all zones; its first element where the table gives
    // the count a zone dimension).
    if (r->new_value == 0 && Act_lite_get(DB_PN(lite_num_of_panels), 1) <= 0) return VAL;
    // Both count checks come before the relay loop, so a request answered with VAL has not
    // allocated or freed any relay point.
    if (r->new_value == 2 && Act_lite_get(DB_PN(lite_num_of_cutlers), 1) <= 0) return VAL;
    // Only type 1 uses the zone's own relay points. Changing to type 0 or 2 frees them, and
    // returning to type 1 allocates as many as the stored relay count says, up to MAX_RELAYS.
    const int n = Act_lite_get(DB_PN(lite_num_of_relays), lz);
    for (int i = 1; i <= n && i <= MAX_RELAYS; i++)
        Db_putval(r->new_value == 1 ? BP_ALLOCATE : BP_FREE, DB_PN(lite_zone_relays), lz, i);
    return AOK;
}

int Act_lite_keep_on_num(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // The number of relays to keep on may equal the relay count but not exceed it: with 3 relays,
    // 3 is accepted and 4 returns VAL.
    return r->new_value > Act_lite_get(DB_PN(lite_num_of_relays), Zone(r)) ? VAL : AOK;
}

int Act_lite_override_switch_enabl(Db_store_req* r) {
    // The switch override follows this zone's setting alone, unlike the burglar and fire overrides
    // below, which are decided over all zones.
    if (r->changed != CHG_SAME) Act_point(r->new_value != 0, DB_PN(lite_switch_override), Zone(r));
    return AOK;
}
int Act_lite_override_burglar_enabl(Db_store_req* r) {
    // The new value is not used directly: Shared_point looks at the stored enables of all zones,
    // so one zone turning its override off does not take the input from the others.
    if (r->changed != CHG_SAME) Shared_point(DB_PN(lite_burglar_override), DB_PN(lite_override_burglar_enabl), Zone(r));
    return AOK;
}
int Act_lite_override_fire_enabl(Db_store_req* r) {
    if (r->changed != CHG_SAME) Shared_point(DB_PN(lite_fire_override), DB_PN(lite_override_fire_enabl), Zone(r));
    return AOK;
}

int Act_lite_shutdown_input_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int lz = Zone(r);
    const bool shared = Act_lite_get(DB_PN(lite_zone_share_shtdwn_enabl), lz) != 0;
    // A zone that uses the shared shutdown input gets no input of its own, even when its enable is
    // set. The enable itself stays stored, so the input can be restored when sharing ends.
    Act_point(!shared && r->new_value != 0, DB_PN(lite_shutdown_input), lz);
    return AOK;
}

int Act_lite_zone_share_shtdwn_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Act_point(r->new_value != 0, DB_PN(lite_zone_share_shtdwn_input), Zone(r));
    // Each zone's enable is written back with its present value so that
    // Act_lite_shutdown_input_enabl decides again under the new share setting. A plain put would
    // not do, as that action ignores unchanged values.
    for (int lz = 1; lz <= Zones() && lz <= MAX_ZONES; lz++)
        Act_force(Act_lite_get(DB_PN(lite_shutdown_input_enabl), lz), DB_PN(lite_shutdown_input_enabl), lz);
    return AOK;
}

int Act_lite_zone_name_type(Db_store_req* r) {
    // Only zones of type 1 have relay points that can take a name. The edited-name action shares
    // this path, since either change can alter the resulting relay names.
    if (r->changed != CHG_SAME && Act_lite_get(DB_PN(lite_zone_type), Zone(r)) == 1) Lite_zone_relay_names(Zone(r));
    return AOK;
}
int Act_lite_zone_edited_name(Db_store_req* r) { return Act_lite_zone_name_type(r); }

int Act_lite_dimmer_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int lz = Zone(r);
    const bool on = r->new_value != 0;
    Act_point(on, DB_PN(lite_dimmer), lz);
    Act_point(on, DB_PN(lite_dimmer_feedbk), lz);
    // Switching the dimmer off releases its output and feedback points and also clears the two
    // options that depend on it.
    if (!on) {
        Act_lite_put(0, DB_PN(lite_dimmer_use_nsb), lz);
        Act_lite_put(0, DB_PN(lite_dimmer_in_nsb), lz);
    }
    return AOK;
}

int Act_lite_timed_on_unit(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int lz = Zone(r);
    // Count and unit are both read from the database, so the count action can share this code. The
    // stop time is counted from now: a count of 30 with unit 1 gives the current total seconds
    // plus 1800. Each change of count or unit therefore restarts the period.
    const int32_t stop = Db_getval(DB_PN(syst_current_tot_sec)) +
                         Act_lite_get(DB_PN(lite_timed_on_count), lz) * Timed_factor(Act_lite_get(DB_PN(lite_timed_on_unit), lz));
    Act_lite_put(stop, DB_PN(lite_timed_on_stop), lz);
    return AOK;
}
int Act_lite_timed_on_count(Db_store_req* r) { return Act_lite_timed_on_unit(r); }
// A timed-on zone that stops redraws the lighting screens that show its countdown.
int Act_lite_timed_on_stop(Db_store_req* r) {
    // The update level is only raised to 4, so a higher level that is already pending is not
    // lowered.
    if (r->changed != CHG_SAME && r->new_value == 0 && Screen_shown({7486, 7487, 7490, 7494}) && current_screen.update < 4)
        current_screen.update = 4;
    return AOK;
}

int Act_lite_photo_display_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int32_t v = r->new_value;
    // The two settings differ only for the last choice: 0 stores 5 and 5, 1 stores 20 and 20, and
    // any other value stores 25 for the display but 20 for the database default.
    Db_putval(v == 0 ? 5 : v == 1 ? 20 : 25, DB_PN(syst_mmiunits_lite));
    Db_putval(v == 0 ? 5 : 20, DB_PN(lite_photo_database_def));
    return AOK;
}

int Act_lite_num_photocells(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int o = r->old_value, n = r->new_value;
    // A change from 2 to 4 allocates shared photocells 3 and 4, and the reverse frees them; the
    // limit of 8 is also used in Act_lite_share_photocells.
    for (int i = o + 1; i <= n && i <= 8; i++) Db_putval(BP_ALLOCATE, DB_PN(lite_shared_photo), i);
    for (int i = n + 1; i <= o && i <= 8; i++) Db_putval(BP_FREE, DB_PN(lite_shared_photo), i);
    return AOK;
}

int Act_lite_share_photocells(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value) {
        // All possible zones are covered, not just the configured ones, so no inside photocell
        // stays allocated while sharing is on.
        for (int lz = 1; lz <= MAX_ZONES; lz++) Act_point(false, DB_PN(lite_inside_photo), lz);
        const int n = Act_lite_get(DB_PN(lite_num_photocells), 1);
        // A count of 0 is raised to 1, and the action of that count allocates the first photocell.
        // A count already above 0 does not change, so its photocells have to be allocated here
        // directly.
        if (n == 0) Act_lite_put(1, DB_PN(lite_num_photocells), 1);
        else for (int i = 1; i <= n && i <= 8; i++) Db_putval(BP_ALLOCATE, DB_PN(lite_shared_photo), i);
    } else {
        // The photocell count is not reset, so turning sharing on again allocates the same number.
        // Zones of type 1 get their own inside photocell back.
        for (int i = 1; i <= 8; i++) Db_putval(BP_FREE, DB_PN(lite_shared_photo), i);
        for (int lz = 1; lz <= Zones() && lz <= MAX_ZONES; lz++)
            if (Act_lite_get(DB_PN(lite_photo_type), lz) == 1) Act_point(true, DB_PN(lite_inside_photo), lz);
    }
    return AOK;
}

int Act_lite_cutlr_siem_type(Db_store_req*) { return AOK; }

// ---- Lighting panels and breaker panels ----------------------------------------------------------

namespace {
constexpr int MAX_PANELS = 8, MAX_CUTLERS = 5, PANEL_CIRCUITS = 42, SIEM_TYPES = 10;

// Zones of the given type return to the default type (their panels are gone).
void Zones_of_type_to_default(int type) {
    // The scan runs to MAX_ZONES and so also reaches zones beyond the configured count.
    for (int z = 1; z <= MAX_ZONES; z++)
        if (Act_lite_get(DB_PN(lite_zone_type), z) == type) Act_setdefault(DB_PN(lite_zone_type), z);
}
// The circuit settings of lighting panel p.
void Clear_panel_circuits(int p) {
    Act_lite_put(0, DB_PN(lite_powerlink_panel_addr), p);
    for (int i = 1; i <= 2; i++) Act_lite_put(0, DB_PN(lite_powerlink_bus_len), p, i);
    for (int i = 1; i <= PANEL_CIRCUITS; i++) Act_lite_put(0, DB_PN(lite_powerlink_breaker_type), p, i);
}
// Lighting panels 1..n carry their panel number as board address number.
void Number_panels(int n) {
    // A panel whose address is 0 has no board assigned and is skipped, so numbering never makes an
    // unassigned panel look assigned.
    for (int p = 1; p <= n && p <= MAX_PANELS; p++)
        if (Act_lite_get(DB_PN(lite_panel_addr), p) != 0) Db_putval(p, 0, DB_PN(lite_panel_addr), p);
}
// Site-wide counts and types are read from element 1, whether or not the parameter has a zone
// dimension.
int32_t Site_count(int pnum) { return Act_lite_get(pnum, 1); }
}  // namespace

int Act_lite_num_of_panels(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int o = r->old_value, n = r->new_value;
    for (int p = o + 1; p <= n && p <= MAX_PANELS; p++) Act_point(true, DB_PN(lite_panel_addr), p);
    for (int p = n + 1; p <= o && p <= MAX_PANELS; p++) Act_point(false, DB_PN(lite_panel_addr), p);
    // With no panels left, zones of type 0 lose their basis and return to the default type, and
    // the circuits of all 8 panels are cleared. A reduction to 3 clears the circuits of panels 4
    // to 8 and keeps those of 1 to 3.
    if (n == 0) {
        Zones_of_type_to_default(0);
        for (int p = 1; p <= MAX_PANELS; p++) Clear_panel_circuits(p);
    } else if (n < o && r->changed == CHG_CHANGED) {
        for (int p = n + 1; p <= MAX_PANELS; p++) Clear_panel_circuits(p);
    }
    // Numbering comes after the allocation and release above because Number_panels goes by the
    // panel addresses as they then stand. It applies only when a powerlink type other than 0 is
    // set.
    if (Site_count(DB_PN(lite_powerlink_type)) != 0) Number_panels(n);
    return AOK;
}

int Act_lite_powerlink_type(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value == 0) return AOK;
    // Panels configured before the type was chosen get their numbers here; later count changes are
    // numbered by Act_lite_num_of_panels.
    Number_panels(Site_count(DB_PN(lite_num_of_panels)));
    return AOK;
}

int Act_lite_num_of_cutlers(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int o = r->old_value, n = r->new_value;
    for (int c = o + 1; c <= n && c <= MAX_CUTLERS; c++) Act_point(true, DB_PN(lite_ch_addr), c);
    for (int c = n + 1; c <= o && c <= MAX_CUTLERS; c++) Act_point(false, DB_PN(lite_ch_addr), c);
    // Zones of type 2 depend on these breaker panels, just as zones of type 0 depend on the
    // lighting panels.
    if (n == 0) Zones_of_type_to_default(2);
    if (n < o) {
        // A breaker type stays only while a configured lighting or breaker panel is its point.
        const int panels = Site_count(DB_PN(lite_num_of_panels));
        // The index i is compared with the stored panel addresses. If the remaining panels have
        // addresses 1, 2 and 5, the types at 1, 2 and 5 stay and those at 3, 4 and 6 to 10 become
        // 0.
        for (int i = 1; i <= SIEM_TYPES; i++) {
            bool listed = false;
            for (int p = 1; p <= panels && p <= MAX_PANELS && !listed; p++) listed = Act_lite_get(DB_PN(lite_panel_addr), p) == i;
            // Only breaker panels up to the new count are considered, so a removed panel cannot
            // keep its breaker type alive.
            for (int c = 1; c <= n && c <= MAX_CUTLERS && !listed; c++) listed = Act_lite_get(DB_PN(lite_ch_addr), c) == i;
            if (!listed) Act_lite_put(0, DB_PN(lite_cutlr_siem_type), i);
        }
    }
    return AOK;
}
