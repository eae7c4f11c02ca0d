// DICT-SERVICES.cpp -- the database lock, the unit name and the extraction status line.
#include <cstdio>
#include <cstring>

#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"
#include "Database/DB-STARTUP.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"

// Guards the database with one semaphore and produces the texts that identify the unit, the
// extraction progress and the build. While db_semaphore is 0 locking is a no-op that reports
// success, so the same calls work before a semaphore exists. Version numbers are decoded into a
// number, a letter and a display text by Decode_version_number. Build_version_banner uses it to
// fill this_compile_ver and the banner buffer, and has to run before Show_version_banner or
// Version_banner have anything to give.
int32_t db_semaphore = 0;

// Returns 1 when the caller may go on and 0 when the reservation failed. A caller that got 0 holds
// nothing and must not call Db_unlock, which releases without checking.
int Db_lock() {
    if (!db_semaphore) return 1;
    return Reserve_resource(db_semaphore) == 0 ? 1 : 0;
}

void Db_unlock() {
    if (db_semaphore) Release_resource(db_semaphore);
}

// The semaphore comes first, so any wait for it takes place with interrupts still enabled.
void Db_lock_all() {
    Db_lock();
    Disable_ints();
}

// Undoes Db_lock_all in reverse order, so interrupts are back on before the semaphore is released.
void Db_unlock_all() {
    Enable_ints();
    Db_unlock();
}

// A 16-byte name parameter of the live database, terminated.
static void Read_name(char out[17], int pnum) {
    // Set first, so a parameter number without a definition yields an empty name, which
    // Get_unit_name replaces with a default.
    out[0] = 0;
    int pidx = Db_pidx(pnum);
    if (pidx < 0) return;
    const Parm_def& d = Parm_defs[pidx];
    // At most 16 bytes are taken, which leaves out[16] for the terminator; the stored name need
    // not have one of its own.
    int n = d.elem_size < 16 ? d.elem_size : 16;
    std::memcpy(out, Db_storage(pidx), n);
    out[n] = 0;
}

// Writes "store, unit" cut to size, with a default in place of either part that is empty. A null
// buffer or a size below 1 does nothing.
void Get_unit_name(char* buf, int size) {
    if (!buf || size <= 0) return;
    static const char dflt_store[] = "Win 740";
    char store[17] = "", unit[17] = "";
    // The name parameters are read only once the database has started; until then both parts come
    // from the defaults, as in "Win 740, Unit 5" for address 5.
    if (Msg_db_started) {
        Read_name(store, syst_store_name);
        Read_name(unit, syst_vqc74_name);
    } else {
        std::snprintf(store, sizeof store, "%s", dflt_store);
        std::snprintf(unit, sizeof unit, "Unit %d", (int)this_74_addr);
    }
    if (!store[0] && !unit[0]) {
        std::snprintf(buf, size, "%s, Unit %d", dflt_store, (int)this_74_addr);
    } else if (!unit[0]) {
        std::snprintf(buf, size, "%s, Unit %d", store, (int)this_74_addr);
    } else if (!store[0]) {
        std::snprintf(buf, size, "%s, %s", dflt_store, unit);
    } else {
        // Length of the joined text with ", " between the parts. At 31 the comma is dropped and at
        // 32 the whole separator, so both come out at 30 characters: names of 16 and 13 give 31,
        // names of 16 and 14 give 32. Other lengths keep ", ", and a result too long for the
        // buffer is cut by snprintf.
        size_t l = std::strlen(store) + std::strlen(unit) + 2;
        const char* fmt = l == 31 ? "%s %s" : l == 32 ? "%s%s" : "%s, %s";
        std::snprintf(buf, size, fmt, store, unit);
    }
}

// Advanced by kind 3 events alone and not reset here, so the numbering runs on from one extraction
// to the next.
static int File_event_count = 0;

// Kind 2 shows the name, kind 3 shows a running number as well, and other kinds show nothing. A
// null target is shown as an empty name, and the result is 0 in each case.
int Print_file_event(const char* target, int kind) {
    const char* name = target ? target : "";
    if (kind == 2) {
        Show_status_fmt("%s %s", Get_phrase(FPH_Extracting), name);
    } else if (kind == 3) {
        Show_status_fmt("%s %d - %s", Get_phrase(FPH_Extracting), ++File_event_count, name);
    }
    return 0;
}

// Stays zeroed until Build_version_banner fills it.
Db_version this_compile_ver = {};

// Family letter of a number below 1000; the text then shows '0' as its letter.
static char Small_letter(int32_t n) {
    // 635 and 695 give 'S', 665 gives 'L', and a number outside these ranges gives 'R'.
    if ((n >= 630 && n <= 639) || (n >= 690 && n <= 699)) return 'S';
    if (n >= 660 && n <= 669) return 'L';
    return 'R';
}

// Chooses among three sources. With ext -1 the version alone counts and the letter is 'E'; when
// version is -1, or is at least 2020 and agrees with ext in the last five digits, ext decides;
// otherwise the version supplies the number and refrig_dim1 the letter. The first and last cases
// can also produce a new ext, which is what v receives.
void Decode_version_number(Db_version* v, int32_t version, int32_t ext, int refrig_dim1) {
    int32_t number;
    char letter, text_letter;
    bool current = false;
    if (ext == -1) {
        number = version % 100000;
        // Rebuilds the extended form from the last five digits: version 23456 gives ext 523456,
        // the same form the range table below reads as 'E'.
        ext = number + 500000;
        letter = 'E';
        current = true;
        text_letter = letter;
    } else if (version == -1 || (version >= 2020 && version % 100000 == ext % 100000)) {
        int32_t e = ext % 1000000;
        static const struct { int32_t base; char letter; } ranges[] = {
            {700000, 'G'}, {600000, 'C'}, {500000, 'E'}, {400000, 'M'}, {300000, 'L'}, {200000, 'S'}};
        letter = 0;
        number = 0;
        // The bases run from high to low, so the first one exceeded is the right one: 523456
        // passes over 700000 and 600000, then gives 'E' and 23456. Reordering the rows would break
        // this.
        for (auto& r : ranges)
            if (e > r.base) {
                letter = r.letter;
                number = e - r.base;
                break;
            }
        text_letter = letter;
        if (letter == 'E') current = true;
        // No range matched, so e is at most 200000. Below 1000 the number picks the letter; from
        // there on it is 'R' with the last five digits.
        if (!letter) {
            if (e < 1000) {
                letter = Small_letter(e);
                text_letter = '0';
                number = e;
            } else {
                letter = text_letter = 'R';
                number = e % 100000;
            }
        }
    } else {
        number = version % 100000;
        // Small numbers ignore refrig_dim1 and leave ext as it was passed in.
        if (number < 1000) {
            letter = Small_letter(number);
            text_letter = '0';
        } else {
            // The dimension stands in for the letter that ext could not confirm: version 23456
            // with 15 gives 'M' and ext 423456. An unlisted dimension gives 'R' and keeps the
            // caller's ext.
            switch (refrig_dim1) {
            case 4: letter = 'E'; ext = number + 500000; current = true; break;
            case 15: letter = 'M'; ext = number + 400000; break;
            case 24: letter = 'S'; ext = number + 200000; break;
            default: letter = 'R'; break;
            }
            text_letter = letter;
        }
    }
    // Numbers below 1079 are not marked current, whichever branch set the flag. The clamp to
    // 0..99999 keeps the text at two digits, a dot and three digits; ext is not clamped.
    if (number < 1079 || number > 99999) {
        current = false;
        if (number < 0) number = 0;
        if (number > 99999) number = 99999;
    }
    v->number = number;
    v->ext = ext;
    v->letter = letter;
    v->current = current ? 1 : 0;
    // 23456 with 'E' prints as E23.456, and 665 prints as 000.665, because its text letter is '0'
    // although v->letter is 'L'.
    std::snprintf(v->text, sizeof v->text, "%c%02d.%03d", text_letter, (int)(number / 1000), (int)(number % 1000));
}

// ---------------------------------------------------------------------------------------------
// Build time and version banner
// ---------------------------------------------------------------------------------------------
namespace {

// Matches the three-letter English month that __DATE__ begins with; anything unrecognized counts
// as January.
constexpr int Month_of(const char* d) {
    const char* names = "JanFebMarAprMayJunJulAugSepOctNovDec";
    for (int m = 0; m < 12; m++)
        if (d[0] == names[3 * m] && d[1] == names[3 * m + 1] && d[2] == names[3 * m + 2]) return m + 1;
    return 1;
}
// __DATE__ pads a one-digit day with a space, so a non-digit has to count as 0: " 5" gives day 5.
constexpr int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
// Whole days since 1 January 1970, which is day 0. The leap day is added once February has passed:
// 1 March 1972 is 730 + 31 + 29 = 790.
constexpr uint32_t Days_from_1970(int y, int m, int d) {
    uint32_t days = 0;
    for (int yy = 1970; yy < y; yy++) days += (yy % 4 == 0 && (yy % 100 != 0 || yy % 400 == 0)) ? 366 : 365;
    const int mdays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int mm = 1; mm < m; mm++) days += mdays[mm - 1] + (mm == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0));
    return days + d - 1;
}
// __DATE__ "Mmm dd yyyy", __TIME__ "hh:mm:ss" of this file's compilation, as local seconds.
constexpr uint32_t Compile_secs(const char* date, const char* time) {
    // The character positions are those the language fixes for __DATE__ and __TIME__. "Mar  1
    // 1972" with "01:02:03" gives 790 * 86400 + 3723 = 68259723.
    int y = Digit(date[7]) * 1000 + Digit(date[8]) * 100 + Digit(date[9]) * 10 + Digit(date[10]);
    int d = Digit(date[4]) * 10 + Digit(date[5]);
    int h = Digit(time[0]) * 10 + Digit(time[1]), mi = Digit(time[3]) * 10 + Digit(time[4]),
        s = Digit(time[6]) * 10 + Digit(time[7]);
    return Days_from_1970(y, Month_of(date), d) * 86400u + h * 3600u + mi * 60u + s;
}

// Sized for the widest result of the format in Build_version_banner: 7 + 1 + 15 + 1 + 16 = 40
// characters and the terminator.
char banner[41] = "";

}  // namespace

// The macros expand when this source is compiled, so a build that recompiles only other sources
// keeps the earlier time.
const uint32_t Db_build_time = Compile_secs(__DATE__, __TIME__);

// Passing -1 as ext selects the branch that takes DB_VERSION alone. Calling it again rebuilds the
// same text.
void Build_version_banner() {
    Decode_version_number(&this_compile_ver, DB_VERSION, -1);
    Clock_rec rec{};
    Secs_to_clock(&rec, Db_build_time);
    char when[FORMAT_DATE_TIME_MAX];
    Format_date_time(when, &rec, 16, 0, 1);
    // The precisions cap each part, so the total cannot exceed the buffer; widening one of them
    // means enlarging banner too.
    std::snprintf(banner, sizeof banner, "%.7s %.15s %.16s", this_compile_ver.text, "", when);
}

// Shows whatever the buffer holds, so it gives empty text if the banner has not been built.
void Show_version_banner() {
    Draw_text_field(3, 23, banner, 33, 10);
    Session_print_pair(banner, "");
}

// Hands out the internal buffer, not a copy: the pointer stays valid for the whole run, and the
// caller must not free it.
const char* Version_banner() { return banner; }
