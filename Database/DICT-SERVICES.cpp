// DICT-SERVICES.cpp -- the database lock, the unit name and the extraction status line.
#include <cstdio>
#include <cstring>

#include "Database/DB74-DEF.h"
#include "Database/DB-PNUMS.h"
#include "Mmi/MMI-STATUS.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"

int32_t db_semaphore = 0;

int Db_lock() {
    if (!db_semaphore) return 1;
    return Reserve_resource(db_semaphore) == 0 ? 1 : 0;
}

void Db_unlock() {
    if (db_semaphore) Release_resource(db_semaphore);
}

void Db_lock_all() {
    Db_lock();
    Disable_ints();
}

void Db_unlock_all() {
    Enable_ints();
    Db_unlock();
}

// A 16-byte name parameter of the live database, terminated.
static void Read_name(char out[17], int pnum) {
    out[0] = 0;
    int pidx = Db_pidx(pnum);
    if (pidx < 0) return;
    const Parm_def& d = Parm_defs[pidx];
    int n = d.elem_size < 16 ? d.elem_size : 16;
    std::memcpy(out, Db_storage(pidx), n);
    out[n] = 0;
}

void Get_unit_name(char* buf, int size) {
    if (!buf || size <= 0) return;
    static const char dflt_store[] = "Win 740";
    char store[17] = "", unit[17] = "";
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
        size_t l = std::strlen(store) + std::strlen(unit) + 2;
        const char* fmt = l == 31 ? "%s %s" : l == 32 ? "%s%s" : "%s, %s";
        std::snprintf(buf, size, fmt, store, unit);
    }
}

static int File_event_count = 0;

int Print_file_event(const char* target, int kind) {
    const char* name = target ? target : "";
    if (kind == 2) {
        Show_status_fmt("%s %s", Get_phrase(1417), name);
    } else if (kind == 3) {
        Show_status_fmt("%s %d - %s", Get_phrase(1417), ++File_event_count, name);
    }
    return 0;
}

Db_version this_compile_ver = {};

// Family letter of a number below 1000; the text then shows '0' as its letter.
static char Small_letter(int32_t n) {
    if ((n >= 630 && n <= 639) || (n >= 690 && n <= 699)) return 'S';
    if (n >= 660 && n <= 669) return 'L';
    return 'R';
}

void Decode_version_number(Db_version* v, int32_t version, int32_t ext, int refrig_dim1) {
    int32_t number;
    char letter, text_letter;
    bool current = false;
    if (ext == -1) {
        number = version % 100000;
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
        for (auto& r : ranges)
            if (e > r.base) {
                letter = r.letter;
                number = e - r.base;
                break;
            }
        text_letter = letter;
        if (letter == 'E') current = true;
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
        if (number < 1000) {
            letter = Small_letter(number);
            text_letter = '0';
        } else {
            switch (refrig_dim1) {
            case 4: letter = 'E'; ext = number + 500000; current = true; break;
            case 15: letter = 'M'; ext = number + 400000; break;
            case 24: letter = 'S'; ext = number + 200000; break;
            default: letter = 'R'; break;
            }
            text_letter = letter;
        }
    }
    if (number < 1079 || number > 99999) {
        current = false;
        if (number < 0) number = 0;
        if (number > 99999) number = 99999;
    }
    v->number = number;
    v->ext = ext;
    v->letter = letter;
    v->current = current ? 1 : 0;
    std::snprintf(v->text, sizeof v->text, "%c%02d.%03d", text_letter, (int)(number / 1000), (int)(number % 1000));
}
