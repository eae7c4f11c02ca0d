// The file layer: every file the firmware touches goes through these calls. A call reaches either
// a host file inside the program's data directory or an in-memory file (a `Mem_file` record whose
// name begins with "&:").
//
// Firmware paths: '/' and '\' are both separators; ".\" and "./" are the data directory itself; a
// leading separator names the root of the controller's file system, which is the data directory.
// Every host path is resolved inside the data directory: a path with a drive letter ("C:..."), or
// whose ".." parts climb above the data directory, is refused (-1 and errno EACCES, or the call's
// own failure result) with a debug line. A name part that does not exist in the exact letter case
// is looked up without regard to case, as on the controller's file system. Symbolic links are never
// followed: a path with a part that is one is refused the same way, and listings leave them out.
// The program's settings file (PROFILE_SHELL_FILE in the data directory's root, and the temporary
// file its writes go through) is not reachable through this layer at all: it holds the site's
// secrets and only the settings layer reads and writes it.
//
// Results follow the C library's convention: -1 (or an error number where stated) and the error
// number readable through `Fs_errno`.
#pragma once
#include <cstddef>
#include <cstdint>

// ---- Error numbers used by the in-memory paths ----
constexpr int FS_EINVAL = 22;
constexpr int FS_ENOSPC = 28;
constexpr int FS_ENOENT = 2;
constexpr int FS_EACCES = 13;

// ---- Open flags (values fixed; callers pass them as numbers) ----
constexpr int FS_O_RDONLY = 0;
constexpr int FS_O_WRONLY = 1;
constexpr int FS_O_RDWR = 2;
constexpr int FS_O_APPEND = 8;
constexpr int FS_O_CREAT = 0x100;
constexpr int FS_O_TRUNC = 0x200;
constexpr int FS_O_BINARY = 0x8000;  // text mode when clear
// Creation permission values.
constexpr int FS_S_IRW = 0x180;
constexpr int FS_S_IWRITE = 0x80;
constexpr int FS_S_IREAD = 0x100;

// ---- Zip time record (16 bytes; also the time of a Mem_file) ----
// dos_date_time: high 16 bits day (0-4), month (5-8), years since 1980 (9-15); low 16 bits
// seconds/2 (0-4), minute (5-10), hour (11-15). seconds: since 1970-01-01 00:00.
struct Zip_time {
  uint32_t dos_date_time;
  uint32_t seconds;
  uint16_t year;   // full year, e.g. 2015
  uint8_t month;   // 1..12
  uint8_t day;     // 1..31
  uint8_t hour;    // 0..23
  uint8_t minute;  // 0..59
  uint8_t second;  // 0..59
  uint8_t spare;   // always 0
};
static_assert(sizeof(Zip_time) == 16);

// Broken-down time in the shape of the C library's calendar record (daylight flag always 0).
struct Broken_time {
  int tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year, tm_wday, tm_yday, tm_isdst;
};

// ---- In-memory file record ----
// The caller owns the record and its buffer; the layer never allocates or frees either.
// Make one by zero-filling it (`Mem_file r{}`), copying a name beginning with "&:" into it
// (`Mem_file_init`) and setting buffer, capacity and (for an existing file) length.
// overflow: 0 = a write that does not fit fails with ENOSPC; 1 = it is cut at the capacity and the
// mode becomes 2. A record with buffer null, capacity 0 and overflow not 0 is a sizing record:
// every write succeeds with 0 bytes and sets overflow to 2.
constexpr int MEM_FILE_NAME = 268;
struct Mem_file {
  char name[MEM_FILE_NAME];  // NUL-terminated, always begins with "&:"
  uint8_t binary;            // 1 binary, 0 text; set at every open from flag 0x8000
  uint8_t overflow;          // 0 fail, 1 cut, 2 was cut
  uint8_t* buffer;
  int32_t length;    // valid bytes
  int32_t capacity;  // size of the buffer; length never exceeds it
  int32_t position;  // read/write position
  Zip_time time;     // modification time, stored as set (no zone conversion)
};

// Sets up `rec` (zero-filled) over `buffer`: name (must begin with "&:", cut to fit), length,
// capacity, overflow mode. Returns rec.
Mem_file* Mem_file_init(Mem_file* rec, const char* name, void* buffer, int32_t length, int32_t capacity,
                        uint8_t overflow = 0);

// Registered in-memory files: a path text "&:name" given to any call that takes a path finds the
// registered record of that name (without regard to case). The two archives carried in the program
// ("&:lng.zip", "&:edf.zip") are registered by whoever sets them up. A record passed directly
// (the Mem_file* overloads) needs no registration. REQUIRES: rec stays valid until unregistered.
// Returns 0, or -1 when the table (32 entries) is full or the name does not begin with "&:".
int Fs_register_mem_file(Mem_file* rec);
void Fs_unregister_mem_file(Mem_file* rec);
// Registers a read-only archive or file carried as bytes in the program: fills `rec` over the
// bytes (length = capacity = size) and registers it; opening it by name for writing or truncating
// fails with EACCES. Returns rec, or nullptr on failure.
Mem_file* Fs_register_mem_bytes(Mem_file* rec, const char* name, const uint8_t* bytes, int32_t size);
// The registered record named `name` ("&:..."), or nullptr.
Mem_file* Fs_find_mem_file(const char* name);
// 1 when rec was registered with Fs_register_mem_bytes (bytes carried in the program), else 0.
int Fs_mem_file_read_only(const Mem_file* rec);

// ---- The data directory ----
// Host directory that firmware paths are resolved in. Default: the program's working directory.
// Fs_set_data_dir creates the directory when missing; returns 0, or -1 when it cannot be created.
int Fs_set_data_dir(const char* host_dir);
const char* Fs_data_dir();
// Resolves a firmware path to a host path inside the data directory (out: at least 4096 bytes).
// Returns 0, or -1 (with a debug line) when the path leaves the data directory, is too long, passes
// through or ends on a symbolic link, or names the settings file.
int Fs_host_path(const char* path, char* out, size_t out_size);
// 1 when a firmware path leaves the data directory (a drive letter, ".." parts that climb above its
// root, or a length no path of the layer has), else 0. Writes no debug line.
int Fs_path_escapes(const char* path);

// ---- File handles ----
// One word: a host descriptor (-1 and every value below 10,000) or a reference to a Mem_file.
using Fs_handle = intptr_t;
inline Fs_handle Fs_mem_handle(Mem_file* rec) { return reinterpret_cast<Fs_handle>(rec); }

int Fs_errno();
void Fs_set_errno(int err);

// Open. A path whose first two bytes are "&:" opens the registered record of that name.
Fs_handle Fs_open_mode(const char* path, int flags, int perm);
Fs_handle Fs_open_mode(Mem_file* rec, int flags, int perm);
Fs_handle Fs_open(const char* path, int flags);
Fs_handle Fs_open(Mem_file* rec, int flags);
Fs_handle Fs_open_create(const char* path, int flags);
Fs_handle Fs_open_create(Mem_file* rec, int flags);
Fs_handle Fs_creat(const char* path, int flags);
Fs_handle Fs_creat(Mem_file* rec, int flags);

int Fs_read(Fs_handle h, void* dst, int count);         // bytes delivered, 0 at end, -1 error
// Reads count bytes at offset in one call, leaving a host file's position alone (a memory file or
// a text-mode file is read through Fs_lseek and Fs_read); bytes delivered, 0 at end, -1 error.
int Fs_read_at(Fs_handle h, long offset, void* dst, int count);
// Maps the first `size` bytes of a host file opened for reading, `before` writable bytes in front
// and zeros after (see Port_map_file in the platform layer); false for a memory file or when the
// host cannot map it, and then the caller reads the file.  Port_unmap_file ends the mapping.
struct Port_mapped_file;
bool Fs_map_for_reading(Fs_handle h, size_t size, size_t before, Port_mapped_file* m);
int Fs_write(Fs_handle h, const void* src, int count);  // input bytes written, -1 error
int Fs_close(Fs_handle h);
// Forces a host file's written bytes to the disk (memory files: nothing to do); 0 or an error.
int Fs_sync(Fs_handle h);
long Fs_lseek(Fs_handle h, long offset, int origin);  // origin 0 start, 1 current, 2 end
long Fs_chsize(Fs_handle h, long length);             // never shortens; returns the new position

int Fs_unlink(const char* path);  // 0, or the error number (-1 when it is 0)
int Fs_rename(const char* old_path, const char* new_path);  // 0 or -1
int Fs_mkdir(const char* path);   // creates missing levels too; 0, error number, or -1
int Fs_rmdir(const char* path);   // 0, or the error number (-1 when it is 0)
// Attribute code: 0 missing, 68 directory, 100 read-only directory, 70 file, 102 read-only file.
int Fs_file_mode(const char* path);
// Clears (read_only 0) or sets (1) the read-only attribute of a host file. 0 or -1.
int Fs_set_read_only(const char* path, int read_only);

// Mode bits (0x8000 regular file for a record; the host's mode word; 0 when missing); the time is
// host local time; time and size 0 when missing. Either out may be null.
unsigned Fs_stat(const char* path, uint32_t* time, long* size);
unsigned Fs_stat(Mem_file* rec, uint32_t* time, long* size);
long Fs_file_size(const char* path);  // -1 when missing
long Fs_file_size(Mem_file* rec);
uint32_t Fs_mtime(const char* path);  // UTC seconds (stored time for a record); 0 when missing
uint32_t Fs_mtime(Mem_file* rec);
int Fs_set_mtime(const char* path, uint32_t utc);  // -1 when utc is 0
int Fs_set_mtime(Mem_file* rec, uint32_t utc);
uint32_t Fs_file_time_pc(const char* path);  // host local time
uint32_t Fs_file_time_pc(Mem_file* rec);
int Fs_set_file_time_pc(const char* path, uint32_t local);
int Fs_set_file_time_pc(Mem_file* rec, uint32_t local);
uint32_t Fs_file_time(const char* path);  // firmware local time
uint32_t Fs_file_time(Mem_file* rec);
int Fs_set_file_time(const char* path, uint32_t local);
int Fs_set_file_time(Mem_file* rec, uint32_t local);
// The firmware's local clock, which the kernel registers at start: host file times (UTC) to
// firmware local time and back. Until it is registered (or after nullptr) the host's local time
// stands in (Pc_utc_to_local, Pc_local_to_utc).
void Fs_set_local_clock(uint32_t (*utc_to_local)(uint32_t utc), uint32_t (*local_to_utc)(uint32_t local));

// Directory listing: names of the entries of a directory ("." and ".." left out, symbolic links and
// the settings file too), or nullptr.
struct Fs_dir;
Fs_dir* Fs_opendir(const char* path);
const char* Fs_readdir(Fs_dir* dir);  // next name, or nullptr at the end
void Fs_closedir(Fs_dir* dir);

// ---- Times ----
int Same_time(uint32_t a, uint32_t b);  // 1 when they differ by at most 2 seconds
long Pc_zone_offset();                  // host zone offset in seconds east of UTC
int Pc_dst_offset(uint32_t t);          // 3600 when host daylight saving applies at t
uint32_t Pc_local_to_utc(uint32_t local);
uint32_t Pc_utc_to_local(uint32_t utc);
int Secs_to_tm(Broken_time* tm, uint32_t secs);     // 0; 1 (cleared) for 0 or >= 2100-01-01
int Secs_to_zip_time(Zip_time* zt);                 // from zt->seconds; 0; 1 (cleared)
void Dos_date_time(Zip_time* zt);                   // broken-down fields -> DOS word
void Unpack_dos_date_time(Zip_time* zt);            // DOS word -> fields and seconds
void Dos_time_to_secs(Zip_time* zt);                // fields -> seconds (0 before 1970)

// Text-mode read filter in place over [start, end): drops each CR followed by LF (`next` stands
// for the byte after end) and stops at Ctrl-Z. Returns the new length.
int Strip_cr(char* start, char* end, char next);

// ---- Whole files ----
// Writes the whole file (to a temporary name, then renamed over the target); sets its host-local
// time when time is not 0. Returns the bytes written, -1 for a negative length or a failure.
int Write_whole_file(const void* data, const char* path, uint32_t time, int length);
