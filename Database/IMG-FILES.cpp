// IMG-FILES.cpp -- small services around image files: the backup image in memory, the name and
// description of the last file loaded, and the automatic state-file name.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"

// Writes the description with its NUL, then the blocks back to back, and returns the total bytes
// used. With "ABC" the first block lands at offset 4. A refusal, a failed step, an abort or a full
// buffer returns 0, though buf may already be partly written.
int Db_save_to_buffer(uint8_t* buf, int len, const int* abort_flag, int progress, const char* desc) {
    if (!buf || len <= 30) return 0;
    char d[32];
    if (desc && desc[0]) {
        std::memset(d, 0, sizeof d);
        // The cleared array guarantees a NUL even when desc fills all 30 characters.
        std::strncpy(d, desc, 30);
    } else {
        Get_unit_name(d, 31);
    }
    int at = (int)std::strlen(d) + 1;
    std::memcpy(buf, d, at);
    // Context and block are static, so calls share them; they are used only while the lock is
    // held.
    static Db_stream_ctx c;
    static uint8_t block[528 + STREAM_SLACK];
    Gl_putval(5, syst_status);
    Db_lock();
    int r = Db_prepare_to_save(&c, block, 528, 1, nullptr);
    int result = 0;
    int blocks = 0;
    if (r == AOK) {
        for (;;) {
            r = Db_save_next(&c);
            // 0 means a full block, 1 the last one with its length in c.mark; other codes become
            // -1 and end the loop.
            const int n = r == 0 ? 528 : r == 1 ? c.mark : -1;
            // Tested before the copy, so buf is never overrun; break still reaches the unlock and
            // status reset.
            if (n < 0 || at + n > len || (abort_flag && *abort_flag)) break;
            std::memcpy(buf + at, block, n);
            at += n;
            ++blocks;
            if (progress) {
                // "Storing database block %d" (or the caller's phrase) on the status line.
                char text[128];
                Format_phrase(text, sizeof text, progress == 1 ? 3470u : (unsigned)progress, Mmi_display_language, blocks);
                Show_status_text(text);
            }
            if (r == 1) {
                result = at;
                break;
            }
        }
    }
    Db_unlock();
    Gl_putval(0, syst_status);
    return result;
}

void Db_set_load_file(const char* name, const char* desc) {
    char* n = Hdr_text(HDR_LDFNAME);
    char* d = Hdr_text(HDR_LDFDESC);
    // Clearing one byte more than is copied keeps both texts terminated; a null argument leaves
    // its text empty.
    std::memset(n, 0, 9);
    std::memset(d, 0, 31);
    if (name) std::strncpy(n, name, 8);
    if (desc) std::strncpy(d, desc, 30);
}

static char Name_char(int v) {
    if (v >= 0 && v <= 9) return (char)('0' + v);
    if (v >= 10 && v <= 35) return (char)('A' + v - 10);
    return '_';
}

// out needs 13 bytes: year 2024, month 11, day 5 and time 1430 give "24B51430.S74" plus NUL.
char* Db_save_file_name(char* out) {
    const int year = Db_raw_get(Db_pidx(syst_current_year), 0);
    const int month = Db_raw_get(Db_pidx(syst_current_month), 0);
    const int day = Db_raw_get(Db_pidx(syst_current_day), 0);
    const int time = Db_raw_get(Db_pidx(syst_current_time), 0) & 0xFFFF;
    // The double remainder keeps a negative year in 0..99: -1 gives 99.
    std::snprintf(out, 13, "%02d%c%c%04d.S74", ((year % 100) + 100) % 100, Name_char(month), Name_char(day), time % 10000);
    return out;
}

int Db_hdr_printf(char* dest, const char* format, ...) {
    char* const hdr = reinterpret_cast<char*>(sram);
    if (!dest || !format || dest <= hdr + 140 || dest >= hdr + SRAM_HDR_SIZE) return 0;
    char text[DEBUG_TEXT_MAX + 1];
    va_list ap;
    va_start(ap, format);
    Build_debug_text(text, format, ap);
    va_end(ap);
    // Copied with its NUL, cut at the end of the header.
    const size_t room = (size_t)(hdr + SRAM_HDR_SIZE - dest);
    size_t n = std::strlen(text);
    // With room 10 and 12 characters, 9 are kept and the NUL takes the tenth byte.
    if (n + 1 > room) n = room - 1;
    std::memcpy(dest, text, n);
    dest[n] = 0;
    return (int)n;
}
