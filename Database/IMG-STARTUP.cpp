// IMG-STARTUP.cpp -- the database start-up: keep, convert, clear, load and restore, with the
// backup "latest.b74" and the staged database "latest.l74".
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Database/DB-STARTUP.h"
#include "flash/FLASH.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"

// The start-up step that keeps the tasks' entry times (after the namespace, reached by tests).
void Keep_task_execute_times();

namespace {
constexpr int BLOCK = 528;
const char kBackup[] = "latest.b74";
const char kStaged[] = "latest.l74";

Db_stream_ctx sctx;
uint8_t block_area[STREAM_CARRY + BLOCK + STREAM_SLACK];


// A start-up prompt of a phrase, formatted with its arguments after the phrase's conversions
// have been checked against them.
template <class... A>
void Prompt_phrase(int key, unsigned phrase, A... args) {
    char text[512];
    Format_phrase(text, sizeof text, phrase, Mmi_display_language, args...);
    Db_startup_prompt(-1, key, "%s", text);
}

// Writes the current database (save mode `mode`) into the backup file; 0 or an error.
int Backup(int mode, const Db_version* ver, bool upgrade) {
    Db_bytes out{};
    char desc[32];
    Get_unit_name(desc, sizeof desc);
    const size_t dl = std::strlen(desc) + 1;
    uint8_t* buf = block_area;
    int r = Db_prepare_to_save(&sctx, buf, BLOCK, mode, ver);
    if (r) {
        Debug_printf(upgrade ? "Error %d preparing to backup Old DB\n" : "Error %d preparing to backup DB\n", r);
        return r;
    }
    std::vector<uint8_t> file(desc, desc + dl);
    int blocks = 0;
    for (;;) {
        r = Db_save_next(&sctx);
        if (r == 0) {
            file.insert(file.end(), buf, buf + BLOCK);
            Set_bootup_msg("Backed up DB block %d", ++blocks);
            continue;
        }
        if (r != 1) return r;
        file.insert(file.end(), buf, buf + sctx.mark);
        Set_bootup_msg("Backed up final DB block %d", ++blocks);
        break;
    }
    if (Write_whole_file(file.data(), kBackup, 0, (int)file.size()) != (int)file.size()) {
        Debug_printf("Error creating %s\n", kBackup);
        return DbFILE;
    }
    (void)out;
    return 0;
}

// Loads a file of a description and 528-byte blocks; 1 on success, else an error (with the
// database as it was before the load).  first16: receives the stream header.
int Load_blocks(const char* file, int mode, int desc_max, const char* block_msg, int* blocks,
                uint8_t* first16, uint8_t* mode_byte) {
    *blocks = 0;
    Fs_handle h = Fs_open(file, FS_O_RDONLY | FS_O_BINARY);
    if (h < 0) {
        Debug_printf("Error opening %s\n", file);
        return DbFILE;
    }
    char head[48];
    const int got = Fs_read(h, head, desc_max + 1 + (mode_byte ? 16 : 0));
    const void* nul = got > 0 ? std::memchr(head, 0, got < desc_max + 1 ? got : desc_max + 1) : nullptr;
    if (!nul) {
        Fs_close(h);
        Debug_printf("Error opening %s\n", file);
        return DbFILE;
    }
    const long after = (long)((const char*)nul - head) + 1;
    if (mode_byte) *mode_byte = after + 2 < got ? (uint8_t)head[after + 2] : 0;
    Fs_lseek(h, after, 0);
    uint8_t* data = block_area + STREAM_CARRY;
    int r = Db_prepare_to_load(&sctx, data, BLOCK, mode, nullptr);
    if (r) {
        Fs_close(h);
        return r;
    }
    for (;;) {
        int n = Fs_read(h, data, BLOCK);
        if (n < 0) n = 0;
        if (*blocks == 0 && first16) std::memcpy(first16, data, n < 16 ? n : 16);
        sctx.avail = n;
        r = Db_load_next(&sctx);
        ++*blocks;
        Set_bootup_msg(block_msg, *blocks);
        if (r != 0) break;
        if (n < BLOCK) {
            Db_load_abort(&sctx);
            r = LDFMT;
            break;
        }
    }
    Fs_close(h);
    if (r != 1) Debug_printf("Error loading block %d from %s\n", *blocks, file);
    return r;
}

void Put_text(const char* name, const char* text);
void Put_named(const char* name, int32_t e, int32_t v);

// The loaded file's date as text, and the time of the load.
void Load_file_date(const uint8_t* h) {
    const int hour = h[11] % 12 == 0 ? 12 : h[11] % 12;
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d %cM", h[8] % 100, h[9] % 100, h[10] % 100, hour % 100,
                  h[12] % 100, h[11] >= 12 ? 'P' : 'A');
    Put_text("syst_load_file_date", text);
    // When the load happened: seconds since 1970 of the controller's clock.
    Put_named("syst_load_time", 0, (int32_t)Clock_to_secs(nullptr));
}

void Put_text(const char* name, const char* text) {
    const int p = Db_pnum_of_name(name);
    if (p <= 0) return;
    const int pidx = Db_pidx(p);
    const Parm_def& d = Parm_defs[pidx];
    if (d.base_kind != BK_TEXT) return;
    std::memset(Db_storage(pidx), 0, d.elem_size);
    std::strncpy((char*)Db_storage(pidx), text, d.elem_size - 1);
}

// Element e of a parameter by name, bounds-checked (parameters whose shape differs are left alone).
void Put_named(const char* name, int32_t e, int32_t v) {
    const int p = Db_pnum_of_name(name);
    const int pidx = p > 0 ? Db_pidx(p) : -1;
    if (pidx >= 0 && e >= 0 && e < Db_elem_count(Parm_defs[pidx]) && Parm_defs[pidx].base_kind <= BK_INT)
        Db_raw_put(pidx, e, v);
}
int32_t Get_named(const char* name, int32_t e) { return Db_named_elem(name, e, 0); }

// Calculated points that name a board point drive it with their value.
void Calc_points_to_board_points() {
    const int digi = Db_pnum_of_name("digi_current_value"), anlg = Db_pnum_of_name("anlg_current_value");
    for (int p = 0; p < 96; p++) {
        const int n = Get_named("dbsy_cal_bp_index", p);
        if (n < 1 || n > 255) continue;
        const int type = Get_named("dbsy_cal_node_type", p);
        const int32_t value = Get_named("cal_point_value", p);
        if (type == 0) {
            const int32_t ov = Get_named("digi_override_status", n - 1);
            if (ov == 2 || ov == 5) continue;
            if (Db_getval(digi, BPINDEX, n) != (value != 0)) {
                Db_putval(value != 0, digi, BPINDEX, n);
                Db_pidx_count(digi);
            }
        } else if (type == 2) {
            const int32_t ov = Get_named("anlg_override_status", n - 1);
            if (ov == 2 || ov == 5) continue;
            // Tenths of the calculated value plus the point's calibration.
            const int32_t tenths = value * 10 + Get_named("anlg_calibration", n - 1);
            if (Get_named("anlg_current_value", n - 1) != tenths) {
                Put_named("anlg_current_value", n - 1, tenths);
                Db_pidx_count(anlg);
            }
        }
    }
}

// The last start-up work once the image is in place.
void Db_post_start_init() {
    Calc_formula_upgrade();
    Rebuild_bdpt_tables();
    Calc_points_to_board_points();
    const int has_alarm = Db_pidx(Db_pnum_of_name("alog_unit_has_alarm"));
    if (has_alarm >= 0) Db_default_pidx(has_alarm, 2);
    // Alarm relays come back in the state they were left in.
    const int digi = Db_pnum_of_name("digi_current_value");
    for (int i = 0; i < 10; i++) {
        const int32_t state = Get_named("acfg_action_comp_state_save", i);
        Put_named("acfg_action_comp_state", i, state);
        const int n = Get_named("glob_alarm_relay", i);
        if (n >= 1 && n <= 255) Db_putval(state != 0, digi, BPINDEX, n);
    }
    const int32_t nodes = Get_named("ndb_no_nodes", 0);
    Put_named("syst_no_nodes", 0, Get_named("ecio_legacy_iotype", 0) == 1 ? nodes - Get_named("ecio_total_gateways", 0) : nodes);
    // The device library and the history data follow in the program's start-up, after this one.
    Clear_comm_counters();
    Keep_task_execute_times();
}

// dbsy_upgrade_counter of the stored image (a byte in older layouts); 0 when it has none.
int Stored_upgrade_counter() {
    uint8_t b = 0;
    if (Db_read_stored_value(&b, dbsy_upgrade_counter, 0, 1)) return b;
    uint8_t w[2] = {0, 0};
    if (Db_read_stored_value(w, dbsy_upgrade_counter, 0, 2)) return w[0] | (w[1] << 8);
    return 0;
}

void Closing_steps() {
    Put_named("syst_uconn_info", 0, this_74_addr);
    for (int i = 1; i < 4; i++) {
        Put_named("syst_uconn_info", i, 0xFF);
        Put_named("syst_auth_level", i, 7);
    }
    // Nobody is logged on at the controller's own panel after a start or a load either: a panel
    // log-on belongs to the web session that made it, and none outlives the program or the
    // database it was made on (a new database's 0 would hold every unit's log-on off).
    if (unit_type == 74) {
        Put_named("syst_auth_level", 0, 7);
        Put_named("syst_auth_acct_level", 0, 0);
        Put_named("syst_flags", 0, Get_named("syst_flags", 0) & ~0x20);
    }
    ok_to_access_db = 1;
    Sum_msg_statistics();
    Rebuild_bp_index(1);
    if (Get_named("syst_74_cpu_type", 0) != 0) {
        Put_named("hist_clear_time", 0, 0);
        Put_named("syst_74_cpu_type", 0, 0);
    }
    Db_post_start_init();
    Put_named("syst_software_time", 0, (int32_t)Db_build_time);
    const int uc = Db_pidx(dbsy_upgrade_counter);
    if (uc >= 0) Db_raw_put(uc, 0, 6);
    sram[HDR_BOOT_FLAG] = 0;
    db_is_initialized = 1;
}

void Path_keep() {
    Hdr_set_signature(SIG_NORMAL);
    Db_remap_param_arrays("R", 0);
    Hdr_set_signature(SIG_NORMAL);
    Db_header_init(nullptr, 0);
    Db_map_current();
    Quik_tracking_init();
    Db_fixup(Hdr_text(HDR_BOOTUP_MSG));
}

void Path_clear() {
    Prompt_phrase(0, MPH_Clearing_Database);
    Db_clear(1, nullptr);
}

int Path_restore() {
    Set_bootup_msg("Restoring DB from Backup");
    Debug_printf("%s\n", Hdr_text(HDR_BOOTUP_MSG));
    Prompt_phrase(0, MPH_Restoring_Database);
    int blocks = 0;
    uint8_t h16[16] = {};
    const int r = Load_blocks(kBackup, 0, LDFDESC_LEN, "Restored Backup DB block %d", &blocks, h16, nullptr);
    if (r == 1) {
        Quik_tracking_init();
        Set_bootup_msg("DB Restored from Backup (%d blks)", blocks);
        Show_notice(FPH_Database_Restored, Hdr_text(HDR_LDFNAME), Hdr_text(HDR_LDFDESC));
        Put_text("syst_load_file_name", "Latest");
        Put_text("syst_load_file_desc", "Database Restored");
        Load_file_date(h16);
    } else {
        Db_clear(1, "DB cleared (Restore failed)");
    }
    Hdr_set_signature(SIG_NORMAL);
    return 4;
}

int Path_convert(const Db_version& stored) {
    Prompt_phrase(0, MPH_Converting_Database);
    Push_bootup_msg();
    Set_bootup_msg("Backing up DB to prep for Upgrade");
    int r = Backup(0, &stored, true);
    int blocks = 0;
    if (r == 0) {
        Set_bootup_msg("Upgrading DB from Backup Area");
        Hdr_set_signature(SIG_RELOAD);
        r = Load_blocks(kBackup, 0, LDFDESC_LEN, "Upgraded DB block %d", &blocks, nullptr, nullptr);
        if (r == 1) {
            Quik_tracking_init();
            Hdr_set_signature(SIG_NORMAL);
            Set_bootup_msg("DB Upgrade from %s, %d blks", stored.text, blocks);
            return 1;
        }
        Set_bootup_msg("Error %d during DB Upgrade", r);
        Hdr_put32(HDR_VERSION, Hdr_get32(HDR_VERSION) + 1000000);
        Set_bootup_msg("DB cleared, Upgrade err %d", r);
    } else {
        Set_bootup_msg("Error %d during DB Backup", r);
        Set_bootup_msg("DB cleared, Backup err %d", r);
    }
    Path_clear();
    return 2;
}

// The state file named at start. 3 loaded; -1 refused: a file that is missing, empty, cut short,
// corrupted or of another release is not loaded, and the image stays as it was before (the load
// checks the whole stream and puts back what it had written), so the start goes on as if no file
// had been named (at a restart of the running database, as if nothing had been asked). A refusal
// says so with the file's name.
int Path_load_named() {
    Db_unlock();
    Db_version ver{};
    uint8_t h16[16] = {};
    const int ok = Db_load_state_file ? Db_load_state_file(load_fname12, h16, &ver, 2) : 0;
    Db_lock();
    if (!ok) {
        if (ver.number) {
            Db_version current{};
            Decode_version_number(&current, DB_VERSION, -1);
            Set_bootup_msg("Ld %s=>%s refused", ver.text, current.text);
        } else {
            Set_bootup_msg("Load %.12s refused", load_fname12);
        }
        Debug_printf("State file %s was not loaded (missing, damaged or of another release); the database is kept\n",
                     load_fname12);
        load_fname12[0] = 0;
        return -1;
    }
    Set_bootup_msg("DB Loaded (%-.12s)", load_fname12);
    load_fname12[0] = 0;
    char name[9] = {}, desc[31] = {};
    std::strncpy(name, Hdr_text(HDR_LDFNAME), 8);
    std::strncpy(desc, Hdr_text(HDR_LDFDESC), 30);
    Put_text("syst_load_file_name", name);
    Put_text("syst_load_file_desc", desc);
    Load_file_date(h16);
    Put_named("hist_clear_time", 0, 0);
    Db_default_prefix("quik_");
    Hdr_set_signature(SIG_NORMAL);
    return 3;
}

int Path_staged() {
    Hdr_set_signature(SIG_NORMAL);
    Prompt_phrase(0, FPH_Loading_database);
    Set_bootup_msg("Backing up DB to prep for Load DB");
    int r = Backup(1, nullptr, false);
    if (r) {
        Set_bootup_msg("Load DB aborted - Backup error %d", r);
        Debug_printf("%s\n", Hdr_text(HDR_BOOTUP_MSG));
        return 3;
    }
    Set_bootup_msg("Preparing to Load Staged DB");
    uint8_t mode_byte = 0;
    uint8_t h16[16] = {};
    int blocks = 0;
    // The staged file selects load mode 1 unless the byte two places after its description's NUL
    // is 1 (then load mode 0).
    {
        Fs_handle h = Fs_open(kStaged, FS_O_RDONLY | FS_O_BINARY);
        char head[47];
        const int got = h >= 0 ? Fs_read(h, head, sizeof head) : -1;
        if (h >= 0) Fs_close(h);
        const void* nul = got > 0 ? std::memchr(head, 0, got < LDFDESC_LEN + 1 ? got : LDFDESC_LEN + 1) : nullptr;
        if (!nul) {
            Set_bootup_msg("Load DB aborted (err=%d)", DbFILE);
            Debug_printf("%s\n", Hdr_text(HDR_BOOTUP_MSG));
            return 3;
        }
        const long after = (long)((const char*)nul - head) + 1;
        mode_byte = after + 2 < got ? (uint8_t)head[after + 2] : 0;
    }
    // The audit user and the history state survive the load.
    auto keep = [](const char* name) {
        const int p = Db_pidx(Db_pnum_of_name(name));
        std::vector<uint8_t> v;
        if (p >= 0) v.assign(Db_storage(p), Db_storage(p) + (size_t)Db_elem_count(Parm_defs[p]) * Parm_defs[p].elem_size);
        return v;
    };
    auto put_back = [](const char* name, const std::vector<uint8_t>& v) {
        const int p = Db_pidx(Db_pnum_of_name(name));
        if (p >= 0 && !v.empty()) std::memcpy(Db_storage(p), v.data(), v.size());
    };
    const std::vector<uint8_t> ymdhm = keep("audu_ymdhm_auth"), level = keep("audu_level"), origin = keep("audu_origin");
    const int32_t hist_state = Get_named("hist_state", 0);
    Set_bootup_msg("Loading DB from Staging Area");
    Hdr_set_signature(SIG_STAGING);
    r = Load_blocks(kStaged, mode_byte == 1 ? 0 : 1, LDFDESC_LEN, "Loaded Staged DB block %d", &blocks, h16, nullptr);
    if (r == 1) {
        Load_file_date(h16);
        put_back("audu_ymdhm_auth", ymdhm);
        put_back("audu_level", level);
        put_back("audu_origin", origin);
        Put_named("syst_db_load_origin", 0, origin.empty() ? 0 : origin[0]);
        Put_text("dbsy_simple_global_command", "CLEARAUDITTRAIL");
        Show_notice(FPH_Database_Loaded, Hdr_text(HDR_LDFNAME), Hdr_text(HDR_LDFDESC));
        Put_named("hist_clear_time", 0, 0);
        if (Get_named("hist_state", 0) >= 3 && hist_state >= 3) Put_named("hist_state", 0, hist_state);
        Db_default_prefix("quik_");
        Hdr_set_signature(SIG_NORMAL);
        Set_bootup_msg("DB Loaded (%-.12s; %d blks)", Hdr_text(HDR_LDFNAME), blocks);
        return 3;
    }
    Set_bootup_msg("Load DB aborted (blk=%d,err=%d)", blocks, r);
    Debug_printf("%s\n", Hdr_text(HDR_BOOTUP_MSG));
    return Path_restore();
}
}  // namespace

// With the buffer statistics on, each task's last entry time is kept and its entry count restarts.
void Keep_task_execute_times() {
    if (!ok_to_access_db || Get_named("syst_bufstats_enable_pc", 0) == 0) return;
    for (int row = 0; row < NUM_TASK_SLOTS; row++) {
        Put_named("info_task_last_execute_time", row, Get_named("info_task_execute_time", row * 2 + 1));
        Put_named("info_task_execute_time", row * 2, 0);
    }
}

// Start-up messages go to the debug output; the operator display has no message box to show them
// in before its task runs, and nothing waits for a key.
void Db_startup_prompt(int position, int key, const char* format, ...) {
    (void)position;
    (void)key;
    char text[DEBUG_TEXT_MAX + 1];
    va_list ap;
    va_start(ap, format);
    Build_debug_text(text, format, ap);
    va_end(ap);
    Debug_printf("%s\n", text);
}

void Db_prompt_key(int key) { (void)key; }

// No parameter of this build is of the flash class: there is no flash copy to reload.
void Db_reload_flash_params() {}

void Db_clear(int all, const char* reason) {
    if (reason) {
        Push_bootup_msg();
        Set_bootup_msg("%s", reason);
    }
    Hdr_set_signature(SIG_CLEAR);
    Db_header_init(nullptr, 1);
    for (int i = 0; i < NUM_PARMS; i++) {
        const Parm_def& d = Parm_defs[i];
        if (ok_to_access_db && (d.class_flags & CF_H)) continue;
        if (!all && (d.class_flags & CF_R)) continue;
        Db_default_pidx(i, 2);
    }
    Db_write_self_description();
    Db_map_current();
    Hdr_set_signature(SIG_NORMAL);
    // The alarm of a cleared database is raised once the alarm task runs.
    if (unit_type == 74) Put_named("alms_db_cleared_flag", 0, 1);
}

int Db_startup() {
    Db_lock();
    Push_bootup_msg();
    if (unit_type == 82) {
        Db_clear(1, nullptr);
        Closing_steps();
        Db_unlock();
        return 0;
    }
    Db_check_image();
    int path;
    const uint32_t sig = Hdr_signature();
    const int32_t version = (int32_t)Hdr_get32(HDR_VERSION);
    Db_version stored{};
    Db_version current{};
    Decode_version_number(&current, DB_VERSION, -1);
    // A state file named at start is loaded first; one refused leaves the image for the rest.
    // At a restart of the running database (a LOAD typed at the console) a refused file leaves
    // the database exactly as it was: the load put back every byte it had written, the runtime
    // values with them (the history's working pages among them). The restart then keeps that
    // image as a good load does, without the keep path's fix-up, which sets the runtime values
    // back to their defaults as after a power-up.
    const bool running = db_is_initialized != 0;
    const int named_path = load_fname12[0] ? Path_load_named() : 0;
    const bool named = named_path == 3;
    const bool kept_running = named_path == -1 && running;
    if (named) {
        path = 3;
    } else if (sig == SIG_NORMAL || sig == SIG_STAGED) {
        int refrig = -1;
        const int row = Db_row_of_pnum(1004);
        Db_row rr;
        if (row >= 0 && Db_map_row(row, &rr)) refrig = rr.dim[0];
        Decode_version_number(&stored, version, (int32_t)Hdr_get32(HDR_VER_EXT), refrig);
        if ((!stored.current && version > 0 && version <= 99999) || (stored.current && stored.number / 10 > DB_VERSION / 10)) {
            Set_bootup_msg("Up %s=>%s", stored.text, current.text);
            Prompt_phrase(9, stored.current ? MPH_P4181 : MPH_P4195, stored.text, current.text);
            Set_bootup_msg("DB cleared (Up %s=>%s)", stored.text, current.text);
            path = 2;
        } else if (dbparm.cnt == 0) {
            Set_bootup_msg("%s", dbparm.check_text);
            Prompt_phrase(9, MPH_P4176);
            path = 2;
        } else if (dbparm.check_text[0]) {
            Set_bootup_msg("%s", dbparm.check_text);
            if (sig == SIG_STAGED) Hdr_set_signature(SIG_NORMAL);
            // Heap-backed values come from the stored image before it is backed up (except a
            // copy that could not be posted for want of room: its live values are newer).
            Db_reload_flash_params();
            for (int i = 0; i < NUM_PARMS; i++)
                if ((Parm_defs[i].attr_flags & AF_m) && !Dbheap_copy_is_stale(i))
                    Dbheap_restore_param(i, Db_row_of_pnum(Parm_defs[i].pnum));
            if (version == DB_VERSION) {
                Prompt_phrase(1, MPH_P4185);
            } else {
                char extra[96] = "";
                if (version <= 2030 && Stored_upgrade_counter() < 3) {
                    char line[512];
                    Format_phrase(line, sizeof line, MPH_P4201, Mmi_display_language);
                    std::snprintf(extra, sizeof extra, "\n%.80s\n", line);
                }
                Prompt_phrase(1, MPH_P4177, stored.text, current.text, (const char*)extra);
            }
            path = 1;
        } else {
            path = sig == SIG_STAGED ? 3 : 0;
        }
    } else if (sig == SIG_STAGING || sig == SIG_RELOAD) {
        if (sig == SIG_RELOAD && version == DB_VERSION) {
            Hdr_put32(HDR_VERSION, (uint32_t)version + 1000000);
            Prompt_phrase(9, MPH_P4128);
            Set_bootup_msg("DB cleared (Load/Upgrade failed)");
            path = 2;
        } else {
            if (version > 1000000) Hdr_put32(HDR_VERSION, (uint32_t)version - 1000000);
            path = 4;
        }
    } else if (sig == SIG_CLEAR) {
        Set_bootup_msg("signature = CORRUPT");
        Prompt_phrase(9, MPH_P4175);
        Set_bootup_msg("DB cleared (signature = CORRUPT)");
        path = 2;
    } else {
        Set_bootup_msg("DB cleared (no prior DB existed)");
        path = 2;
    }
    switch (path) {
    case 0:
        if (!kept_running) Path_keep();
        break;
    case 1: path = Path_convert(stored); break;
    case 2: Path_clear(); break;
    case 3:
        if (!named) {
            Path_keep();
            path = Path_staged();
        }
        break;
    case 4: Path_restore(); break;
    }
    Closing_steps();
    Db_unlock();
    return path;
}
