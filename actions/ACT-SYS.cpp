// ACT-SYS.cpp -- write actions of the system settings: log-in and user levels, display
// languages, custom users, the CO2 display switch, the simple command words, and the rights
// check that guards the commands which reset the database, the audit trail or the access codes.
#include <cctype>
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "kernel/KERN-DCODES.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

// ---- Rights of the writer ------------------------------------------------------------------------

// True when the write in progress may run a supervisor command: a write from this controller's
// console or tasks, a value applied from another controller (its own action checked the rights
// where the command was issued), or an XML request whose user is logged in as supervisor.
bool Writer_is_supervisor(const Db_store_req* r) {
    if (r && r->dimlist && r->dimlist[0] == OP_Gl_hbput) return true;
    if (!Xml_request_flag) return true;
    // The request's own user: the stored word of an earlier log-in grants nothing.
    return (Xml_session_word >> 8) == 1;
}

// Global command 31: the authorization codes back to their defaults, every account level 50.
void Reset_authorization_codes() {
    Db_setdefault(DB_PN(syst_auth_codes), ALL);
    Db_setdefault(DB_PN(syst_acct_codes), ALL, ALL);
    const Parm_def* d = Db_parm_def(DB_PN(syst_acct_codes));
    const int rows = d ? Db_dim_size(*d, 0) : 0;
    for (int row = 1; row <= rows; row++) Db_putval(50, DB_PN(syst_acct_codes), row, 1);
}

// ---- Log-in and user levels ------------------------------------------------------------------------

namespace {
constexpr int SUPERVISOR_WORD = 257;   // level 0 (high byte 1), account 1
constexpr int AUDIT_USER_RECORDS = 15;

// Fills audit user record 1 (record number, time, account word, origin) and writes the record's
// first entry, a header without text, into the trail's next block.
void Open_audit_record(int32_t n, const uint8_t ymdhm[5], int32_t word, int32_t origin) {
    Act_put(n, DB_PN(audu_first_anum), 1);
    Db_puta(ymdhm, DB_PN(audu_ymdhm_auth), 1);
    Act_put(word, DB_PN(audu_level), 1);
    Act_put(origin, DB_PN(audu_origin), 1);
    const uint8_t entry[AUDIT_BLOCK_BYTES] = {0, uint8_t(n >> 8), uint8_t(n), ymdhm[0], ymdhm[1], ymdhm[2], ymdhm[3],
                                              ymdhm[4], uint8_t(word >> 8), uint8_t(word), uint8_t(origin)};
    Db_puta(entry, DB_PN(audt_blocks), (int)Db_getval(DB_PN(audt_next_bnum)));
}

// A log-in opens a record of the audit trail: the audit user records move down by one (the
// oldest drops out), the first takes the new record number, the time, the account word and the
// connection's origin, and the record's first entry goes into the trail.
void Audit_log_in(int32_t word, int uconn) {
    // Record numbers run 1..65535, as the audit trail's own records do: 0 would read as none.
    const int32_t n = Act_get(DB_PN(audu_final_anum), 1) % 65535 + 1;
    for (int k = AUDIT_USER_RECORDS - 1; k >= 1; k--) {
        for (int pn : {DB_PN(audu_final_anum), DB_PN(audu_first_anum), DB_PN(audu_level), DB_PN(audu_origin)})
            Act_put(Act_get(pn, k), pn, k + 1);
        uint8_t moved[5] = {0};
        Db_geta(moved, DB_PN(audu_ymdhm_auth), k);
        Db_puta(moved, DB_PN(audu_ymdhm_auth), k + 1);
    }
    const int32_t now = Db_getval(DB_PN(syst_current_time));
    const uint8_t ymdhm[5] = {uint8_t(Db_getval(DB_PN(syst_current_year)) % 100),
                              uint8_t(Db_getval(DB_PN(syst_current_month))), uint8_t(Db_getval(DB_PN(syst_current_day))),
                              uint8_t(now / 100), uint8_t(now % 100)};
    Open_audit_record(n, ymdhm, word, Db_getval(DB_PN(syst_connect_origin), uconn));
}
}  // namespace

// The access word the panel's code check granted last, for one log-in (0 none).
namespace {
int32_t granted_by_codes = 0;
}
void Act_grant_log_in(int32_t word) { granted_by_codes = word; }

// Log-in of user connection u: the account word (high byte level + 1, low byte account).  A
// word is taken only when it is the one the last successful password check granted (a screen
// user's password, the service code, or the panel's authorization and account codes), so writing
// a level directly cannot log anybody in.
int Act_syst_auth_acct_level(Db_store_req* r) {
    const int32_t w = r->new_value;
    if (w == 0) return AOK;
    const int u = r->dimlist[DK_UCONN];
    const int other = First_logged_in_connection();
    if (other != 0 && other != u) return VAL;
    if (r->dimlist[0] != OP_Gl_hbput) {
        // The level (high byte minus 1) must be the one the last password check granted: the
        // level of the user whose password matched, or supervisor for the service code (user 0).
        const int user = Db_getval(DB_PN(syst_auth_cs_user));
        const int level = ((w >> 8) & 0xff) - 1;
        const bool by_codes = granted_by_codes != 0 && w == granted_by_codes;
        granted_by_codes = 0;
        const bool granted = by_codes || level == Db_getval(DB_PN(syst_auth_cs_level), user + 1) ||
                             (user == 0 && (w & 0xff00) == (SUPERVISOR_WORD & 0xff00));
        if (!granted) {
            Debug_printf("Log-in refused: connection %d, account word %d not granted\n", u, (int)w);
            return VAL;
        }
    }
    Db_putval(((w >> 8) & 0xff) - 1, DB_PN(syst_auth_level), u);
    if (u == 1) Db_putval(Db_getval(DB_PN(syst_flags)) | 0x20, DB_PN(syst_flags));
    Audit_log_in(w, u);
    return AOK;
}

int Act_syst_auth_level(Db_store_req* r) {
    if (r->new_value != 7) return AOK;
    const int u = r->dimlist[DK_UCONN];
    Db_putval(0, DB_PN(syst_auth_acct_level), u);
    if (u == 1) Db_putval(Db_getval(DB_PN(syst_flags)) & ~0x20, DB_PN(syst_flags));
    return AOK;
}

int Act_syst_lang_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int l = r->dimlist[DK_LANG] - 1;   // language 0..14
    if (r->new_value == 0) {
        if (l == 0) return VAL;
        for (int ch = 1; ch <= 8; ch++)
            if (Act_get(DB_PN(comm_alarm_language), ch) == l) return VAL;
        return AOK;
    }
    if (l > 0) {
        int enabled = 0;
        for (int k = 1; k <= 14; k++)
            if (k != l && Db_getval(DB_PN(syst_lang_enabl), k + 1)) enabled++;
        if (enabled >= 4) return VAL;
    }
    return AOK;
}

int Act_syst_auth_cs_count(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value <= r->old_value) return AOK;
    for (int i = r->old_value + 1; i <= r->new_value; i++) {
        Db_putval(2, DB_PN(syst_auth_cs_level), i);
        Db_puts(Get_phrase(FPH_Name), DB_PN(syst_auth_cs_name), i);
    }
    return AOK;
}

int Act_syst_auth_cs_level_count(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    int lo = r->old_value + 1, hi = r->new_value;
    if (r->new_value < r->old_value) {
        for (int i = 1; i <= 20; i++)
            if (Db_getval(DB_PN(syst_auth_cs_level), i) >= r->new_value) Db_putval(2, DB_PN(syst_auth_cs_level), i);
        lo = r->new_value + 1;
        hi = r->old_value;
    }
    for (int i = lo; i <= hi; i++) {
        Db_putval(1888000, DB_PN(syst_auth_cs_level_bits), i);
        Db_puts(Get_phrase(FPH_Custom), DB_PN(syst_auth_cs_level_name), i);
    }
    return AOK;
}

int Act_syst_allow_co2_display(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value) {
        int allocated = 0;
        const int racks = Db_getval(DB_PN(refr_num_of_racks));
        for (int rk = 1; rk <= 12 && allocated < racks; rk++) {
            if (!Db_getval(DB_PN(refr_rack_exists), rk) || Db_getval(DB_PN(rfsu_vessel_psi), rk) != 0) continue;
            Db_putval(BP_ALLOCATE, DB_PN(rfsu_vessel_psi), rk);
            allocated++;
        }
    } else {
        for (int rk = 1; rk <= 12; rk++) Db_putval(BP_FREE, DB_PN(rfsu_vessel_psi), rk);
        Db_putval(0, DB_PN(disp_key_lock_state));
        Db_putval(30, DB_PN(disp_timeout_time));
        Act_put(0, DB_PN(disp_addr), 1);
    }
    return AOK;
}

// ---- Simple command words ------------------------------------------------------------------------

namespace {

// Clears the audit trail, keeping its language switches and the last log-in of the trail, which
// becomes the trail's first record (a header without text).
void Clear_audit_trail() {
    uint8_t lang[16] = {0};
    for (int i = 1; i <= 15; i++) lang[i] = (uint8_t)Db_getval(DB_PN(audt_lang_enabl), i);
    uint8_t ymdhm[5] = {0};
    Db_geta(ymdhm, DB_PN(audu_ymdhm_auth), 1);
    const int32_t level = Act_get(DB_PN(audu_level), 1), origin = Act_get(DB_PN(audu_origin), 1);
    Db_default_prefix("audu_");
    Db_default_prefix("audt_");
    for (int i = 1; i <= 15; i++) Db_putval(lang[i], DB_PN(audt_lang_enabl), i);
    // The audit-trail screen, when shown, is drawn again without the entries that went.
    const Screen_record* shown = Get_screen_record(SCN_05_0201);
    if (shown && current_screen.screen == shown && current_screen.update < 4) current_screen.update = 4;
    Open_audit_record(Act_get(DB_PN(audu_final_anum), 1) + 1, ymdhm, level, origin);
}

bool Is_word(const char* text, const char* word) { return std::strcmp(text, word) == 0; }

}  // namespace

// The command word is emptied first, then executed.  Words that reset parts of the database or
// the audit trail run only for a supervisor.
int Act_dbsy_simple_global_command(Db_store_req* r) {
    const char* t = r->new_text ? r->new_text : r->new_area;
    if (!t || t[0] == 0) return AOK;
    char word[DB_REQ_TEXT];
    Copy_text(word, t, DB_REQ_TEXT - 1);
    Db_puts("", DB_PN(dbsy_simple_global_command));
    if (std::strncmp(word, "DBINIT ", 7) == 0) {
        const char* name = word + 7;
        while (*name && std::isspace((unsigned char)*name)) name++;
        if (*name == 0) return AOK;
        if (!Writer_is_supervisor(r)) {
            Debug_printf("DBINIT refused: supervisor rights needed\n");
            return AOK;
        }
        Db_default_prefix(name);
    } else if (Is_word(word, "CLEARAUDITTRAIL")) {
        if (!Writer_is_supervisor(r)) {
            Debug_printf("CLEARAUDITTRAIL refused: supervisor rights needed\n");
            return AOK;
        }
        Clear_audit_trail();
    } else if (Is_word(word, "CLEARWATCHDOG")) {
        Clear_watchdog_statistics();
    } else if (Is_word(word, "CLEARNODESTATUSES")) {
        Mark_points_not_heard();
    } else if (Is_word(word, "SENDTESTALARM")) {
        Send_test_alarm();
    }
    return AOK;
}

// A screen refresh request for whoever shows the screen: a = |value|, a % 10000 the screen number,
// (a / 10000) % 100 its group, a / 1000000 the redraw level it raises the open screen to.
int Act_dbsy_global_mmi_refresh(Db_store_req* r) {
    const int64_t v = r->new_value;
    const int64_t a = v < 0 ? -v : v;
    const Screen_record* s = current_screen.screen;
    if (!s || a % 10000 != s->number || (a / 10000) % 100 != s->group) return AOK;
    const int64_t level = a / 1000000;
    if (level > current_screen.update) current_screen.update = (uint8_t)(level > 5 ? 5 : level);
    return AOK;
}
