// WIN-STATE.cpp -- saving and loading state files and the working image "WIN74.RAM".
#include "Database/WIN-STATE.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "flash/FLASH.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "kernel/TEXT-FIT.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "port/WIN-INI.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"

char Last_state_file[9] = "";
char Loaded_version_text[12] = "";
char Load_arg_raw[64] = "";
int State_load_failed = 0;
int Database_changed = 0;

static const char kRamName[] = "WIN74.RAM";

// The check record a save writes after the image stream (before the node-identity trailer of a
// quick-upload file): a mark, the CRC-32 of every other byte of the file (big-endian), the mark
// reversed. The loader stops reading the stream at its end marker, so a program that knows no
// check reads the file as before, and the trailer stays the file's last 16 bytes.
constexpr uint8_t kCheckMark[4] = {'C', 'K', '7', '4'};
constexpr uint8_t kCheckMarkEnd[4] = {'4', '7', 'K', 'C'};

// Block length the state files are encoded and decoded in.  The stream does not depend on it; a
// large block keeps the number of calls and reads small (a populated image is over a megabyte).
constexpr int STATE_IO_BLOCK = 64 * 1024;
// Stream bytes of the last state file written: the next one is about as long.
static size_t Last_stream_bytes = 0;

static bool Is_space(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

char* State_file_name(char* out, const char* in, int with_ext) {
    out[0] = 0;
    if (!in) return out;
    while (Is_space(*in)) in++;
    const char* bs = std::strrchr(in, '\\');
    if (bs) in = bs + 1;
    char base[16];
    int n = 0;
    const char* p = in;
    for (; *p && *p != '.' && !Is_space(*p); p++) {
        if (n >= 9) return out;
        base[n++] = (char)std::toupper((unsigned char)*p);
    }
    if (n >= 9) return out;
    base[n] = 0;
    if (*p == '.') {
        if (std::strcmp(p, ".S74") != 0 && std::strcmp(p, ".s74") != 0 && std::strcmp(p, ".S74 ") != 0 &&
            std::strcmp(p, ".s74 ") != 0)
            return out;
    }
    std::strcpy(out, base);
    if (with_ext && n > 0) std::strcat(out, ".S74");
    return out;
}

// The file-layer path of a state file; false when the name is not one the shell writes or reads,
// or the path would leave the data directory.
bool State_file_path(const char* name, std::string* path) {
    char canon[13];
    const bool ram = strcasecmp(name, kRamName) == 0;
    if (!ram) {
        State_file_name(canon, name, 1);
        if (!canon[0] || std::strchr(canon, '/')) return false;
    }
    char file[DB_PATH_SIZE + 16];
    if (!Db_path_file(file, sizeof file, ram ? kRamName : canon)) return false;
    *path = file;
    char host[4096];
    return Fs_host_path(file, host, sizeof host) == 0;
}

static void Error_box(int caption, int text, const char* name) {
    Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "@%s\n%s: %s", Get_phrase(caption), Get_phrase(text), name);
}

int Save_state_file(const char* name, const char* desc, int with_trailer) {
    std::string path;
    if (!name || !State_file_path(name, &path)) {
        Error_box(MPH_Database_Save_Error, MPH_Cannot_create_file, name ? name : "");
        return 0;
    }
    char d[STATE_DESC_MAX + 1];
    std::memset(d, 0, sizeof d);
    if (desc) std::strncpy(d, desc, STATE_DESC_MAX);
    const size_t desc_len = std::strlen(d) + 1;
    // The whole file is built in one buffer that is kept from save to save (fresh memory costs a
    // fault per page, more than the encoding of it), the stream encoded straight into it block by
    // block, and written with one call.  It starts at the length of the last stream, so that a
    // save of an image of about the same size never grows it.  The lock covers the buffer too.
    Db_lock();
    static std::vector<uint8_t> file;
    const size_t first = desc_len + std::max(Last_stream_bytes + Last_stream_bytes / 8, (size_t)STATE_IO_BLOCK) +
                         STREAM_SLACK + STATE_CHECK_BYTES + 16;
    if (file.size() < first) file.resize(first);
    std::memcpy(file.data(), d, desc_len);
    static Db_stream_ctx c;
    int r = Db_prepare_to_save(&c, file.data() + desc_len, STATE_IO_BLOCK, 2, nullptr);
    if (r) {
        Db_unlock();
        Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "@%s\n%s: %d", Get_phrase(MPH_Database_Save_Error), Get_phrase(MPH_Error_in_DB_Save_preparation), r);
        return 0;
    }
    size_t done = 0;   // stream bytes in the blocks before the current one
    // The check covers every byte before it: taken block by block as each is encoded, while its
    // bytes are still in the cache.
    uint32_t crc = Img_crc32(0, file.data(), desc_len);
    for (;;) {
        r = Db_save_next(&c);
        if (r == 0) {
            // The full block stays where it is; the next one starts right after it, with the bytes
            // the encoder wrote past the block's end already in place at its start.
            crc = Img_crc32(crc, c.buf, STATE_IO_BLOCK);
            done += STATE_IO_BLOCK;
            c.pos -= STATE_IO_BLOCK;
            const size_t need = desc_len + done + STATE_IO_BLOCK + STREAM_SLACK + STATE_CHECK_BYTES + 16;
            if (file.size() < need) file.resize(std::max(need, file.size() + file.size() / 2));
            c.buf = file.data() + desc_len + done;
            continue;
        }
        if (r == 1) {
            crc = Img_crc32(crc, c.buf, (size_t)c.mark);
            done += (size_t)c.mark;
            break;
        }
        Db_unlock();
        Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "@%s\n%s %d %s: %d", Get_phrase(MPH_Database_Save_Error), Get_phrase(MPH_Error), r,
                        Get_phrase(MPH_while_saving_Parameter), c.pnum);
        return 0;
    }
    const size_t stream_bytes = done;
    Last_stream_bytes = stream_bytes;
    size_t length = desc_len + stream_bytes;
    uint8_t trailer[16];
    // Node identity: revision word, two time stamps, the 6-byte hardware id, as stored.
    if (with_trailer) Get_node_identity(trailer);
    if (with_trailer) crc = Img_crc32(crc, trailer, sizeof trailer);
    uint8_t* rec = file.data() + length;
    std::memcpy(rec, kCheckMark, 4);
    for (int i = 0; i < 4; i++) rec[4 + i] = (uint8_t)(crc >> (24 - 8 * i));
    std::memcpy(rec + 8, kCheckMarkEnd, 4);
    length += STATE_CHECK_BYTES;
    if (with_trailer) {
        std::memcpy(file.data() + length, trailer, sizeof trailer);
        length += sizeof trailer;
    }
    const int written = Write_whole_file(file.data(), path.c_str(), 0, (int)length);
    Db_unlock();
    if (written != (int)length) {
        Error_box(MPH_Database_Save_Error, MPH_Error_writing_to_file, name);
        return 0;
    }
    Database_changed = 0;
    char progress[160];
    Format_phrase(progress, sizeof progress, MPH_Saved_PCT_d_parameters_PCT_d_b, Mmi_display_language, (int)c.count, (int)stream_bytes);
    Session_printf("%s: %s\n", progress, name);
    return 1;
}

void Remember_state_file(const char* name) {
    char base[13];
    State_file_name(base, name, 0);
    std::strncpy(Last_state_file, base, sizeof Last_state_file - 1);
    Last_state_file[sizeof Last_state_file - 1] = 0;
    Profile_write_string("VQA82.INI", "Save and Load", "LastFile", Last_state_file);
    if (unit_type == 74) {
        char display[64], session[80];
        std::snprintf(display, sizeof display, "Sim 740 - %s", Last_state_file);
        std::snprintf(session, sizeof session, "Sim 740 - %s (SESSION)", Last_state_file);
        Win_set_titles(display, session);
    }
}

// Reads up to n bytes; fewer only at the end of the file.
static int Read_fully(Fs_handle h, uint8_t* dst, int n) {
    int got = 0;
    while (got < n) {
        const int k = Fs_read(h, dst + got, n - got);
        if (k <= 0) break;
        got += k;
    }
    return got;
}

namespace {
// A state file's bytes in memory, with STREAM_CARRY bytes of room in front of them (the loader's
// carry-over area).  They are mapped from the file where the host can: no copy, and no fresh
// memory (the pages are those the host holds for the file already; a whole image read into fresh
// memory, a megabyte and more, costs a fault at each of its pages, and on a virtual machine one of
// the host's too).  Otherwise they are read into a buffer, the CRC of the check record taken piece
// by piece as the file is read, while each piece is still in the processor's cache.  crc is the
// CRC of the bytes before crc_upto, which stops short of where the record can stand.
struct File_bytes {
    Port_mapped_file map;                 // the file mapped (map.region set), or
    std::unique_ptr<uint8_t[]> copy;      // the file read
    const uint8_t* bytes = nullptr;       // its first byte
    long size = 0;
    uint32_t crc = 0;
    long crc_upto = 0;
    File_bytes() = default;
    File_bytes(const File_bytes&) = delete;
    File_bytes& operator=(const File_bytes&) = delete;
    ~File_bytes() { Port_unmap_file(&map); }
    const uint8_t* data() const { return bytes; }
    // True when the mapped file was cut since it was mapped: the bytes it lost read as zeros.
    bool Changed() const { return Port_mapped_file_changed(&map); }
};
// Bytes read (and their CRC taken) at a time: well inside the processor's second-level cache.
constexpr long STATE_READ_PIECE = 128 * 1024;
// False when the file cannot be opened or read whole.
bool Read_state_bytes(const char* path, File_bytes* f) {
    Fs_handle h = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
    if (h < 0) return false;
    const long size = Fs_lseek(h, 0, 2);
    bool ok = size >= 0 && size < (1L << 30);
    // The record stands 12 or 28 bytes from the end: the bytes before that are covered by the CRC
    // in any case.
    const long sure = std::max(0L, size - STATE_CHECK_BYTES - 16);
    f->size = size;
    f->crc = 0;
    f->crc_upto = 0;
    if (ok && Fs_map_for_reading(h, (size_t)size, STREAM_CARRY, &f->map)) {
        Fs_close(h);
        f->bytes = f->map.data;
        f->crc = Img_crc32(0, f->bytes, (size_t)sure);
        f->crc_upto = sure;
        // A file cut while it was read is not read whole.
        return !f->Changed();
    }
    ok = ok && Fs_lseek(h, 0, 0) == 0;
    if (ok) {
        f->copy.reset(new uint8_t[(size_t)size + STREAM_CARRY + 1]);
        uint8_t* const data = f->copy.get() + STREAM_CARRY;
        f->bytes = data;
        for (long got = 0; ok && got < size;) {
            const int n = (int)std::min(STATE_READ_PIECE, size - got);
            ok = Read_fully(h, data + got, n) == n;
            got += n;
            const long upto = std::min(got, sure);
            if (ok && upto > f->crc_upto) {
                f->crc = Img_crc32(f->crc, data + f->crc_upto, (size_t)(upto - f->crc_upto));
                f->crc_upto = upto;
            }
        }
    }
    Fs_close(h);
    return ok;
}

// The check of a file's bytes (see State_file_check); crc: the CRC of the bytes before upto
// (which stands before the record).
int Check_bytes(const uint8_t* p, long size, long* at, uint32_t crc0 = 0, long upto = 0) {
    *at = -1;
    // Where the record stands: at the end, or before a 16-byte trailer. Either mark names it, so a
    // damaged mark is found by the other.
    long found = -1;
    bool marks_whole = false;
    uint32_t stored = 0;
    for (long off : {size - STATE_CHECK_BYTES, size - STATE_CHECK_BYTES - 16}) {
        if (off < 0) continue;
        const uint8_t* rec = p + off;
        const bool first = std::memcmp(rec, kCheckMark, 4) == 0, last = std::memcmp(rec + 8, kCheckMarkEnd, 4) == 0;
        if (!first && !last) continue;
        found = off;
        marks_whole = first && last;
        stored = ((uint32_t)rec[4] << 24) | ((uint32_t)rec[5] << 16) | ((uint32_t)rec[6] << 8) | rec[7];
        break;
    }
    if (found < 0) return STATE_CHECK_NONE;
    *at = found;
    // The CRC of every byte but the record's.
    if (upto > found) crc0 = 0, upto = 0;
    uint32_t crc = Img_crc32(crc0, p + upto, (size_t)(found - upto));
    crc = Img_crc32(crc, p + found + STATE_CHECK_BYTES, (size_t)(size - found - STATE_CHECK_BYTES));
    return marks_whole && crc == stored ? STATE_CHECK_GOOD : STATE_CHECK_BAD;
}
}  // namespace

int State_file_check(const char* path, long* at) {
    *at = -1;
    File_bytes f;
    {
        Fs_handle h = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
        if (h < 0) return STATE_CHECK_NO_FILE;
        Fs_close(h);
    }
    if (!Read_state_bytes(path, &f)) return STATE_CHECK_BAD;
    return Check_bytes(f.data(), f.size, at, f.crc, f.crc_upto);
}

// One pass of a load over the file's bytes in memory: the stream is handed to the loader whole,
// as its one and final block; 1 success, 0 failure (database as it was).
static int Load_pass(const char* name, const File_bytes& file, uint8_t* hdr16, Db_version* ver, int mode,
                     bool second, int32_t* loaded) {
    // Description: at most 30 characters and its NUL.
    const long got = std::min<long>(file.size, STATE_DESC_MAX + 1);
    const void* nul = got > 0 ? std::memchr(file.data(), 0, (size_t)got) : nullptr;
    const long after = nul ? (long)((const uint8_t*)nul - file.data()) + 1 : 0;
    char desc[STATE_DESC_MAX + 1];
    std::memset(desc, 0, sizeof desc);
    if (nul) std::memcpy(desc, file.data(), (size_t)after);
    const uint8_t* const block = file.data() + after;
    const long n = nul ? file.size - after : 0;
    if (n <= 0) {
        Error_box(MPH_Database_Load_Error, MPH_Invalid_file, name);
        return 0;
    }
    Db_lock();
    static Db_stream_ctx c;
    // A block length one past the bytes present makes them the stream's final block (which the
    // loader only reads: nothing is carried over after it).
    int r = Db_prepare_to_load(&c, const_cast<uint8_t*>(block), (int)std::max<long>(n + 1, 55), mode, second ? &c : nullptr);
    // The last pass's end waits until the file is known to have held still while it was read.
    c.hold_end = mode != 5 || second;
    if (r) {
        Db_unlock();
        Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "@%s\n%s: %d", Get_phrase(MPH_Database_Load_Error), Get_phrase(MPH_Error_in_DB_Load_preparation), r);
        return 0;
    }
    if (hdr16) std::memcpy(hdr16, block, n < 16 ? (size_t)n : 16);
    if (mode == 2 && ver && hdr16) {
        const int32_t ext = n >= 8 ? (int32_t)(((uint32_t)block[4] << 24) | ((uint32_t)block[5] << 16) | ((uint32_t)block[6] << 8) | block[7]) : 0;
        Decode_version_number(ver, -1, ext);
        std::memcpy(Loaded_version_text, ver->text, sizeof Loaded_version_text);
        Loaded_version_text[sizeof Loaded_version_text - 1] = 0;
        if (!ver->current || ver->number < 1079 || ver->number / 10 > DB_VERSION / 10) {
            Db_unlock();
            return 0;
        }
    }
    c.avail = (int)n;
    r = Db_load_next(&c);
    if (r == 0) {
        // The file ended before the stream did.
        Db_load_abort(&c);
        r = LDFMT;
    }
    bool cut = false;
    if (r == 1 && c.hold_end) {
        cut = file.Changed();
        if (cut) {
            Db_load_abort(&c);
            r = LDFMT;
        } else {
            Db_load_end(&c);
        }
    }
    if (r == 1) {
        // The header receives the file's description and name (empty for WIN74.RAM).
        std::memset(Hdr_text(HDR_LDFNAME), 0, 40);
        char base[13];
        State_file_name(base, name, 0);
        if (strcasecmp(name, kRamName) == 0) base[0] = 0;
        Copy_field(Hdr_text(HDR_LDFNAME), base, 8);
        Copy_field(Hdr_text(HDR_LDFDESC), desc, STATE_DESC_MAX);
    }
    Db_unlock();
    if (cut) {
        Debug_printf("State file %s: cut while it was loaded; not loaded\n", name);
        Error_box(MPH_Database_Load_Error, MPH_Invalid_file, name);
        return 0;
    }
    if (r != 1) {
        if (c.hdr_read || c.pnum)
            Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "@%s\n%s %d %s: %d", Get_phrase(MPH_Database_Load_Error), Get_phrase(MPH_Error), r,
                            Get_phrase(MPH_while_loading_Parameter), c.rec_pnum);
        else
            Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "@%s\n%s %d %s: %s", Get_phrase(MPH_Database_Load_Error), Get_phrase(MPH_Error), r,
                            Get_phrase(MPH_while_reading_Header_Info_of), name);
        return 0;
    }
    *loaded = c.count;
    return 1;
}

int Load_state_file(const char* name, uint8_t* hdr16, Db_version* ver, int mode) {
    State_load_failed = 0;
    std::string path;
    if (!name || !State_file_path(name, &path)) {
        State_load_failed = 1;
        Error_box(MPH_Database_Load_Error, MPH_Cannot_open_file, name ? name : "");
        return 0;
    }
    // The file is read once: its check and both passes of a restore work on the bytes in memory.
    File_bytes file;
    if (!Read_state_bytes(path.c_str(), &file)) {
        State_load_failed = 1;
        Error_box(MPH_Database_Load_Error, MPH_Cannot_open_file, name);
        return 0;
    }
    // A file whose check does not match what it holds is not loaded at all; a file written before
    // files carried a check loads as it always did.
    long at;
    if (Check_bytes(file.data(), file.size, &at, file.crc, file.crc_upto) == STATE_CHECK_BAD) {
        Debug_printf("State file %s: its check does not match its contents (the file is damaged); not loaded\n", name);
        Error_box(MPH_Database_Load_Error, MPH_Invalid_file, name);
        return 0;
    }
    int32_t loaded = 0;
    uint8_t h16[16];
    if (!Load_pass(name, file, hdr16 ? hdr16 : (ver ? h16 : nullptr), ver, mode, false, &loaded)) return 0;
    if (mode == 5) {
        // The second pass reads the stream again (from where the first stopped, when it could).
        if (!Load_pass(name, file, nullptr, nullptr, 5, true, &loaded)) {
            Db_load_abort(nullptr);
            return 0;
        }
        Session_printf("Restored %d SRAM and Flash params from WIN74.RAM\n", loaded);
        return 1;
    }
    if (mode == 2) Remember_state_file(name);
    char progress[160];
    Format_phrase(progress, sizeof progress, MPH_Loaded_PCT_d_parameters_from, Mmi_display_language, (int)loaded);
    Session_printf("%s: %s\n", progress, name);
    return 1;
}

int Save_ram_image() {
    char desc[STATE_DESC_MAX + 1];
    Get_unit_name(desc, sizeof desc);
    return Save_state_file(kRamName, desc, 0);
}

int Restore_ram_image() {
    char path[DB_PATH_SIZE + 16];
    if (!Db_path_file(path, sizeof path, kRamName) || Fs_file_size(path) < 0) return 0;
    if (Load_state_file(kRamName, nullptr, nullptr, 5)) return 1;
    Session_printf("ERROR: could not restore non-Runtime DB from WIN74.RAM\n");
    return 0;
}

int Take_state_file_arg(char* line, char* out) {
    out[0] = 0;
    if (!line) return 0;
    char* p = line;
    while (*p == ' ' || *p == '\t') p++;
    char* arg;
    char* end;
    bool load;
    if (strncasecmp(p, "LOAD ", 5) == 0) {
        arg = p + 5;
        while (*arg == ' ' || *arg == '\t') arg++;
        end = arg;
        while (*end && *end != ';') end++;
        load = true;
    } else {
        arg = p;
        end = arg;
        while (*end && *end != ' ' && *end != '\t' && *end != ';') end++;
        const std::string word(arg, end);
        load = word.find(".S74") != std::string::npos || word.find(".s74") != std::string::npos;
    }
    if (!load) return 0;
    const std::string raw(arg, end);
    std::strncpy(Load_arg_raw, raw.c_str(), sizeof Load_arg_raw - 1);
    Load_arg_raw[sizeof Load_arg_raw - 1] = 0;
    State_file_name(out, raw.c_str(), 1);
    // The line from its start through the argument (and its ';') becomes blanks.
    if (*end == ';') end++;
    for (char* q = line; q < end; q++) *q = ' ';
    if (!out[0]) {
        Win_message_box(BOX_DISPLAY, MB_OK | MB_ICONSTOP, "@Sim 74 Startup Error\nCannot LOAD file: %s", raw.c_str());
        return 0;
    }
    return 1;
}

void Shell_state_startup(char* command_line) {
    // The database start-up loads a named state file through the shell's loader.
    Db_load_state_file = &Load_state_file;
    load_fname12[0] = 0;
    if (unit_type != 74) return;
    Restore_ram_image();
    char name[13];
    if (Take_state_file_arg(command_line, name)) {
        std::strncpy(load_fname12, name, sizeof load_fname12 - 1);
        load_fname12[sizeof load_fname12 - 1] = 0;
    }
}

void Remove_stale_temp_files() {
    auto ends_with = [](const std::string& n, const char* tail) {
        size_t k = std::strlen(tail);
        return n.size() > k && strcasecmp(n.c_str() + n.size() - k, tail) == 0;
    };
    std::vector<std::string> stale;
    if (Fs_dir* d = Fs_opendir(szDbPath)) {
        while (const char* n = Fs_readdir(d)) {
            const std::string name = n;
            if (ends_with(name, ".~tmp") || (strncasecmp(n, "OCTL-", 5) == 0 && ends_with(name, ".tmp")))
                stale.push_back(name);
        }
        Fs_closedir(d);
    }
    for (const std::string& name : stale) Fs_unlink((std::string(szDbPath) + name).c_str());
    Profile_remove_stale_temp(INI_FILE);
}

void State_file_stub() {}

// ---------------------------------------------------------------------------------------------
// Quick-upload files of the gateway side: one state file per controller, marked with the
// controller's node identity in its 16-byte trailer.
// ---------------------------------------------------------------------------------------------
// Reads the last n bytes of a file under szDbPath; false when it cannot.
static bool Read_tail(const std::string& name, uint8_t* out, int n) {
    char path[DB_PATH_SIZE + 16];
    if (!Db_path_file(path, sizeof path, name.c_str())) return false;
    Fs_handle h = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
    if (h < 0) return false;
    bool ok = Fs_lseek(h, -n, 2) >= 0 && Fs_read(h, out, n) == n;
    Fs_close(h);
    return ok;
}

static bool Exists(const std::string& name) {
    char path[DB_PATH_SIZE + 16];
    return Db_path_file(path, sizeof path, name.c_str()) && Fs_file_size(path) >= 0;
}

uint16_t Choose_quick_upload_names(char* load, char* save, char* del) {
    load[0] = del[0] = 0;
    char configured[13] = "";
    {
        const int pnum = Db_pnum_of_name("quik_s74_fname8");
        const int pidx = pnum > 0 ? Db_pidx(pnum) : -1;
        char text[64] = "";
        if (pidx >= 0) std::strncpy(text, (const char*)Db_storage(pidx), std::min<int>(63, Parm_defs[pidx].elem_size));
        State_file_name(configured, text, 0);
    }
    std::strcpy(save, configured);
    uint16_t word = 0;
    uint8_t me[16];
    Get_node_identity(me);
    std::vector<std::string> candidates;
    if (configured[0]) candidates.push_back(std::string(configured) + ".S74");
    char folder[DB_PATH_SIZE];
    if (Fs_dir* d = Db_folder_path(folder, nullptr, szDbPath) ? Fs_opendir(folder) : nullptr) {
        while (const char* n = Fs_readdir(d)) {
            char up[16];
            if (std::strlen(n) != 12) continue;
            for (int i = 0; i < 13; i++) up[i] = (char)std::toupper((unsigned char)n[i]);
            if (std::strncmp(up, "ZZ-", 3) != 0 || std::strcmp(up + 8, ".S74") != 0) continue;
            candidates.push_back(up);
        }
        Fs_closedir(d);
    }
    for (size_t k = 0; k < candidates.size(); k++) {
        char base[13];
        State_file_name(base, candidates[k].c_str(), 0);
        uint8_t tail[16];
        if (!Read_tail(candidates[k], tail, 16)) continue;
        if (std::memcmp(tail + 2, me + 2, 14) == 0) {
            std::strcpy(load, base);
            if (!save[0]) std::strcpy(save, base);
            else if (k != 0) std::strcpy(del, load);
            word = (uint16_t)(tail[0] | (tail[1] << 8));
            break;
        }
        if (!del[0]) {
            const bool same_hw = std::memcmp(tail + 10, me + 10, 6) == 0;
            if (same_hw && k != 0) std::strcpy(del, base);
            if (!same_hw && k == 0 && configured[0]) save[0] = 0;
        }
    }
    if (!save[0]) {
        if (del[0]) {
            std::strcpy(save, del);
            del[0] = 0;
        } else {
            std::strcpy(save, configured);
            for (int n = 1; n <= 9999; n++) {
                char name[16];
                std::snprintf(name, sizeof name, "ZZ-%05d.S74", n);
                if (!Exists(name)) {
                    std::snprintf(save, 13, "ZZ-%05d", n);
                    break;
                }
            }
        }
    }
    return word;
}
