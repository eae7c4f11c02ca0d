// File layer: host files inside the data directory and in-memory files ("&:" records).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <strings.h>

#include "flash/FLASH.h"
#include "flash/FLASH-PATH.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"

namespace {

// One diagnostic line of the file layer (formatted as the kernel's debug output formats).
__attribute__((format(printf, 1, 2))) void Diag_printf(const char* fmt, ...) {
  // The text is cut at 2000 characters; vsnprintf ends it with a NUL either way.
  char text[2001];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  Port_diag_write(text);
}

// Kept per thread, so a failure in one thread does not replace the number another is about to
// read. Successful calls do not reset it, so it is meaningful only right after a failure.
thread_local int fs_errno_value = 0;

// ---- Registered in-memory files ----
constexpr int MEM_FILE_SLOTS = 32;
// A null entry is a free slot. The table holds bare pointers and does not own the records;
// mem_files_lock guards the slots and flags, not the contents of a record, so a record must
// outlive its registration.
Mem_file* mem_files[MEM_FILE_SLOTS];
bool mem_file_read_only[MEM_FILE_SLOTS];  // records over bytes carried in the program
std::mutex mem_files_lock;

// ---- Data directory ----
constexpr size_t HOST_PATH = 4096;
// Empty until Fs_set_data_dir stores a directory or Ensure_data_dir falls back to the current one.
char data_dir[HOST_PATH];
std::mutex data_dir_lock;

// Text-mode flag of host descriptors (descriptors are below 10,000).
constexpr int HOST_FD_LIMIT = 10000;
// Indexed by descriptor: 1 means line ends are translated. Fs_open_mode sets it and Fs_close
// clears it.
uint8_t host_text_mode[HOST_FD_LIMIT];

// Splits the handle values in two: below this a handle is a host descriptor, from here on it is
// the address of a record. Fs_open_mode refuses higher descriptors to keep the ranges apart.
constexpr Fs_handle HANDLE_MEM_FLOOR = 10000;

bool Is_mem_name(const char* path) { return path && path[0] == '&' && path[1] == ':'; }

// The record is read to check its name, so a handle above the floor must still point to a live
// record.
Mem_file* Mem_of_handle(Fs_handle h) {
  if (h == -1 || h < HANDLE_MEM_FLOOR) return nullptr;
  Mem_file* rec = reinterpret_cast<Mem_file*>(h);
  return Is_mem_name(rec->name) ? rec : nullptr;
}

// The record a path text names: a pointer to a registered record's own name, or a registered name.
Mem_file* Mem_of_path(const char* path, bool* read_only = nullptr) {
  // Pointer identity is tried over the whole table before any text is compared. When two records
  // carry the same name, passing one record's own name buffer finds that record, while a plain
  // text finds the one in the lowest slot.
  std::lock_guard<std::mutex> g(mem_files_lock);
  int found = -1;
  for (int i = 0; i < MEM_FILE_SLOTS && found < 0; ++i)
    if (mem_files[i] && mem_files[i]->name == path) found = i;
  for (int i = 0; i < MEM_FILE_SLOTS && found < 0; ++i)
    if (mem_files[i] && strcasecmp(mem_files[i]->name, path) == 0) found = i;
  if (found < 0) return nullptr;
  // Left untouched when nothing is found, so callers set their flag to false beforehand.
  if (read_only) *read_only = mem_file_read_only[found];
  return mem_files[found];
}

// Answers -1 so that a caller can record the error and return in one statement.
int Flash_fail(int err) {
  fs_errno_value = err;
  return -1;
}

// Must run straight after the failed call, before another library call can change errno.
int Host_errno() {
  fs_errno_value = errno;
  return -1;
}

// Error number as the unlink/mkdir/rmdir family returns it.
int Err_result() { return fs_errno_value ? fs_errno_value : -1; }

// Copies the directory out under the lock, so the caller works on a stable text even if
// Fs_set_data_dir runs meanwhile. The fallback to the current directory is stored, so a later
// chdir does not move the data directory.
void Ensure_data_dir(char* out, size_t size) {
  std::lock_guard<std::mutex> g(data_dir_lock);
  if (!data_dir[0]) {
    if (!getcwd(data_dir, sizeof data_dir)) std::strcpy(data_dir, ".");
  }
  std::snprintf(out, size, "%s", data_dir);
}

// Directories give 68 and files 70; a missing owner write bit adds 32, giving 100 and 102.
// Fs_mkdir and Write_whole_file compare against these numbers.
int Host_mode_code(const struct stat& st) {
  bool ro = (st.st_mode & S_IWUSR) == 0;
  if (S_ISDIR(st.st_mode)) return ro ? 100 : 68;
  return ro ? 102 : 70;
}

// Resolved host path of a firmware path, or -1 (errno set, debug line written).
int Resolve(const char* path, char* out) {
  // A null path is an invalid argument; whatever Fs_host_path refuses is reported as access
  // denied.
  if (!path) return Flash_fail(FS_EINVAL);
  if (Fs_host_path(path, out, HOST_PATH) != 0) return Flash_fail(FS_EACCES);
  return 0;
}

}  // namespace

// ================================================================================================
// Records and registry
// ================================================================================================
Mem_file* Mem_file_init(Mem_file* rec, const char* name, void* buffer, int32_t length, int32_t capacity,
                        uint8_t overflow) {
  // Clearing first also sets the position, the binary flag and the time to zero.
  std::memset(rec, 0, sizeof *rec);
  // A name without the prefix gets it, so "LOG" becomes "&:LOG" and a null name leaves just "&:".
  // Mem_of_handle relies on this prefix to recognise a record. Names too long for the field are
  // cut.
  std::snprintf(rec->name, sizeof rec->name, "%s", Is_mem_name(name) ? name : "&:");
  if (!Is_mem_name(name) && name) {
    std::snprintf(rec->name, sizeof rec->name, "&:%s", name);
  }
  // The record keeps the caller's pointer, so the buffer must live as long as the record is used.
  rec->buffer = static_cast<uint8_t*>(buffer);
  rec->length = length;
  rec->capacity = capacity;
  rec->overflow = overflow;
  return rec;
}

namespace {
int Register(Mem_file* rec, bool read_only) {
  if (!rec || !Is_mem_name(rec->name)) return -1;
  std::lock_guard<std::mutex> g(mem_files_lock);
  // The whole table is searched for the record before a free slot is taken, because a hole may lie
  // in front of its present slot. Registering again therefore just updates the flag.
  for (int i = 0; i < MEM_FILE_SLOTS; ++i) {
    if (mem_files[i] == rec) {
      mem_file_read_only[i] = read_only;
      return 0;
    }
  }
  for (int i = 0; i < MEM_FILE_SLOTS; ++i) {
    if (!mem_files[i]) {
      mem_files[i] = rec;
      mem_file_read_only[i] = read_only;
      return 0;
    }
  }
  // All 32 slots are taken.
  return -1;
}
}  // namespace

int Fs_register_mem_file(Mem_file* rec) { return Register(rec, false); }

// Drops the name from the table and nothing more: the record is not freed, and handles already
// open still point straight at it.
void Fs_unregister_mem_file(Mem_file* rec) {
  std::lock_guard<std::mutex> g(mem_files_lock);
  for (int i = 0; i < MEM_FILE_SLOTS; ++i) {
    if (mem_files[i] == rec) {
      mem_files[i] = nullptr;
      mem_file_read_only[i] = false;
    }
  }
}

Mem_file* Fs_register_mem_bytes(Mem_file* rec, const char* name, const uint8_t* bytes, int32_t size) {
  if (!rec || !Is_mem_name(name) || !bytes || size < 0) return nullptr;
  // Opening the record by name for writing is refused (see Fs_open_mode), so the bytes carried in
  // the program are only ever read; the cast only fits the record's field.
  Mem_file_init(rec, name, const_cast<uint8_t*>(bytes), size, size, 0);
  rec->binary = 1;
  // With a full table the answer is nullptr, although the record has already been filled in.
  return Register(rec, true) == 0 ? rec : nullptr;
}

Mem_file* Fs_find_mem_file(const char* name) { return Is_mem_name(name) ? Mem_of_path(name) : nullptr; }

int Fs_mem_file_read_only(const Mem_file* rec) {
  std::lock_guard<std::mutex> g(mem_files_lock);
  for (int i = 0; i < MEM_FILE_SLOTS; ++i)
    if (rec && mem_files[i] == rec) return mem_file_read_only[i] ? 1 : 0;
  return 0;
}

// ================================================================================================
// Data directory and path resolution
// ================================================================================================
int Fs_set_data_dir(const char* host_dir) {
  // An empty name is refused here, which also lets the loop below start at the second character.
  if (!host_dir || !host_dir[0]) return -1;
  char path[HOST_PATH];
  // snprintf answers the length it needed, so a path that would be cut is refused before any
  // directory is made.
  if (std::snprintf(path, sizeof path, "%s", host_dir) >= (int)sizeof path) return -1;
  // Create every missing level.
  for (char* p = path + 1; *p; ++p) {
    // For "/a/b/c" this makes "/a" and "/a/b"; the call after the loop makes the last level.
    // Starting behind the first character keeps a leading '/' from becoming an empty name.
    if (*p == '/') {
      *p = 0;
      // The result is ignored because an existing level fails too; the realpath and stat checks
      // below decide whether the directory is usable.
      mkdir(path, 0777);
      *p = '/';
    }
  }
  mkdir(path, 0777);
  // Stores an absolute path with its links resolved. Later changes of the current directory then
  // have no effect, and Fs_host_path has to check for links only in the parts below it.
  char real[PATH_MAX];
  if (!realpath(path, real)) return -1;
  struct stat st;
  if (stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  std::lock_guard<std::mutex> g(data_dir_lock);
  std::snprintf(data_dir, sizeof data_dir, "%s", real);
  return 0;
}

// The answer lives in a buffer of the calling thread and is overwritten by that thread's next
// call.
const char* Fs_data_dir() {
  static thread_local char copy[HOST_PATH];
  Ensure_data_dir(copy, sizeof copy);
  return copy;
}

int Fs_canonical_path(char* out, size_t size, const char* base, const char* path) {
  // Emptied before the checks so that the early refusals also leave an empty text.
  if (size > 0) out[0] = 0;
  if (!path || size < 2) return -1;
  const bool from_root = path[0] == '/' || path[0] == '\\';
  if (!from_root && (!base || !base[0])) base = "/";
  // A drive letter names another volume of the host: never inside the data directory.
  if ((path[0] && path[1] == ':') || (!from_root && base[0] && base[1] == ':')) return -1;
  char work[HOST_PATH];
  // Base and path are joined first and cleaned up as one text, so ".." in the path can climb
  // through the base: base "/db" with "../x\y" gives "/db/../x\y" and ends as "/x/y", length 4.
  // Doubled separators from the join vanish in Fs_split_path.
  if (std::snprintf(work, sizeof work, "%s/%s", from_root ? "" : base, path) >= (int)sizeof work) return -1;
  constexpr int MAX_PARTS = 128;
  const char* parts[MAX_PARTS];
  const int n = Fs_split_path(work, parts, MAX_PARTS);
  if (n < 0) return -1;
  size_t len = 0;
  for (int i = 0; i < n; ++i) {
    const size_t plen = std::strlen(parts[i]);
    // Room is needed for the separator, the part and the final NUL: "/ab" needs a size of 4.
    if (len + 1 + plen + 1 > size) {
      out[0] = 0;
      return -1;
    }
    out[len++] = '/';
    std::memcpy(out + len, parts[i], plen);
    len += plen;
  }
  // No parts left means the root, answered as "/" with length 1; Fs_opendir tests for exactly that
  // length.
  if (len == 0) out[len++] = '/';
  out[len] = 0;
  return (int)len;
}

namespace {
// The settings file of the program and the temporary file its writes go through live in the data
// directory's root; the file layer never opens, lists, moves or deletes them: they hold the site's
// secrets and are read and written by the settings layer only.
bool Is_settings_file(const char* canonical) {
  // Expects a canonical path with its leading '/'. Only names directly in the root match, and case
  // is ignored because Fs_host_path also finds files in another letter case.
  char tmp[64];
  std::snprintf(tmp, sizeof tmp, "/%s.tmp", PROFILE_SHELL_FILE);
  return strcasecmp(canonical + 1, PROFILE_SHELL_FILE) == 0 || strcasecmp(canonical, tmp) == 0;
}
}  // namespace

// Builds the host path part by part below the data directory. Missing parts are accepted with the
// spelling given, so the result can be used to create a file. On failure `out` may hold a
// half-built path and must not be used.
int Fs_host_path(const char* path, char* out, size_t out_size) {
  if (!path || !out || out_size < 2) return -1;
  if (Is_mem_name(path)) {
    Diag_printf("file layer: %s is an in-memory name, not a host path\n", path);
    return -1;
  }
  char canonical[HOST_PATH];
  if (Fs_canonical_path(canonical, sizeof canonical, nullptr, path) < 0) {
    Diag_printf("file layer: path %s refused (outside the data directory or too long)\n", path);
    return -1;
  }
  // Tested on the canonical form, so spellings such as "./" or "x/../" in front of the name are
  // caught as well.
  if (Is_settings_file(canonical)) {
    Diag_printf("file layer: path %s refused (the settings file)\n", path);
    return -1;
  }
  char base[HOST_PATH];
  Ensure_data_dir(base, sizeof base);
  size_t len = std::strlen(base);
  if (len + 1 > out_size) return -1;
  std::memcpy(out, base, len + 1);
  // Each part in turn: one missing in this letter case is looked up without regard to case, and a
  // part that is a symbolic link is refused, so no name leads out of the data directory.
  for (const char* part = canonical + 1; *part;) {
    const char* end = std::strchr(part, '/');
    const size_t plen = end ? (size_t)(end - part) : std::strlen(part);
    if (len + 1 + plen + 1 > out_size) {
      Diag_printf("file layer: path too long\n");
      return -1;
    }
    out[len] = '/';
    std::memcpy(out + len + 1, part, plen);
    out[len + 1 + plen] = 0;
    struct stat st;
    // lstat looks at the name itself, so a link counts as present even when its target is missing.
    if (lstat(out, &st) != 0) {
      // Cuts the text back to the parent directory for opendir; the separator is put back after
      // the search.
      out[len] = 0;
      if (DIR* d = opendir(out)) {
        while (dirent* e = readdir(d)) {
          // Equal length is required, so the spelling on disk can be copied over the given one in
          // place: "LOG.TXT" becomes "log.txt" if that is what the directory holds. The first
          // match in directory order wins.
          if (std::strlen(e->d_name) == plen && strncasecmp(e->d_name, part, plen) == 0) {
            std::memcpy(out + len + 1, e->d_name, plen);
            break;
          }
        }
        closedir(d);
      }
      out[len] = '/';
    }
    // Asked again because the search may have changed the name. A part that does not exist passes,
    // as it may be about to be created.
    if (lstat(out, &st) == 0 && S_ISLNK(st.st_mode)) {
      Diag_printf("file layer: path %s refused (a symbolic link)\n", path);
      return -1;
    }
    len += 1 + plen;
    part = end ? end + 1 : part + plen;
  }
  return 0;
}

// The parts point into `work`, so that buffer must stay unchanged while they are in use.
int Fs_split_path(char* work, const char** parts, int max_parts) {
  int n = 0;
  for (char* p = work; *p;) {
    while (*p == '/' || *p == '\\') ++p;
    if (!*p) break;
    char* start = p;
    while (*p && *p != '/' && *p != '\\') ++p;
    // Ends the part by writing a NUL over its separator, then steps past it.
    if (*p) *p++ = 0;
    if (std::strcmp(start, ".") == 0) continue;
    if (std::strcmp(start, "..") == 0) {
      // Nothing is left to take back: "a/../../b" goes from one part to none, and the second ".."
      // is refused.
      if (n == 0) return -1;
      --n;
      continue;
    }
    if (n == max_parts) return -1;
    parts[n++] = start;
  }
  return n;
}

// Also answers 1 for a drive name or a path that is too long, since those have no canonical form
// either. Links and the settings file are not looked at here; Fs_host_path refuses those.
int Fs_path_escapes(const char* path) {
  if (!path) return 0;
  if (Is_mem_name(path)) return 0;
  char canonical[HOST_PATH];
  return Fs_canonical_path(canonical, sizeof canonical, nullptr, path) < 0 ? 1 : 0;
}

// ================================================================================================
// Errors
// ================================================================================================
int Fs_errno() { return fs_errno_value; }
void Fs_set_errno(int err) { fs_errno_value = err; }

// ================================================================================================
// Open, read, write, close, seek, size
// ================================================================================================
Fs_handle Fs_open_mode(Mem_file* rec, int flags, int perm) {
  if (!rec || !Is_mem_name(rec->name)) return Flash_fail(FS_EINVAL);
  // The position belongs to the record, not to the handle, so opening a record again rewinds it
  // for earlier handles too.
  rec->position = 0;
  rec->binary = (flags & FS_O_BINARY) ? 1 : 0;
  // Truncating resets the length; the old bytes stay in the buffer until overwritten.
  if (flags & FS_O_TRUNC) rec->length = 0;
  return Fs_mem_handle(rec);
}

Fs_handle Fs_open_mode(const char* path, int flags, int perm) {
  if (Is_mem_name(path)) {
    bool read_only = false;
    Mem_file* rec = Mem_of_path(path, &read_only);
    if (!rec) return Flash_fail(FS_ENOENT);
    // The truncate flag is tested on its own because the record version empties the record even
    // when it is opened for reading.
    if (read_only && ((flags & 3) != FS_O_RDONLY || (flags & FS_O_TRUNC))) return Flash_fail(FS_EACCES);
    return Fs_open_mode(rec, flags, perm);
  }
  if (!path || !path[0]) return Flash_fail(FS_ENOENT);
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return -1;
  int oflags = 0;
  switch (flags & 3) {
    case FS_O_WRONLY: oflags = O_WRONLY; break;
    case FS_O_RDWR: oflags = O_RDWR; break;
    default: oflags = O_RDONLY; break;
  }
  if (flags & FS_O_APPEND) oflags |= O_APPEND;
  if (flags & FS_O_CREAT) oflags |= O_CREAT;
  if (flags & FS_O_TRUNC) oflags |= O_TRUNC;
  oflags |= O_CLOEXEC;
  // Matters only when the open creates the file, and the process umask still applies. FS_S_IRW
  // gives 0666; FS_S_IREAD alone gives 0444, a file that Fs_file_mode then reports as read-only.
  mode_t mode = 0;
  if (perm & FS_S_IREAD) mode |= 0444;
  if (perm & FS_S_IWRITE) mode |= 0222;
  if ((flags & FS_O_CREAT) && !(perm & FS_S_IREAD)) mode |= 0444;  // the host always lets the owner read
  // Only regular files: a FIFO or device under a file's name would block the open (or the reads)
  // without end. The open itself does not wait; the descriptor blocks again once it is known to
  // be a file.
  int fd = ::open(host, oflags | O_NONBLOCK | O_NOFOLLOW, mode);
  if (fd < 0) return Host_errno();
  struct stat st;
  // Checks the opened descriptor rather than the path, so the answer is about the very object that
  // will be read or written.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Flash_fail(FS_EACCES);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // A higher number would overrun host_text_mode and could be mistaken for a record's address.
  if (fd >= HOST_FD_LIMIT) {
    ::close(fd);
    return Flash_fail(EMFILE);
  }
  host_text_mode[fd] = (flags & FS_O_BINARY) ? 0 : 1;
  return fd;
}

namespace {
// Without the create flag no permission is needed. Creating with neither write flag gives a file
// that can only be read afterwards.
int Default_perm(int flags) {
  if (!(flags & FS_O_CREAT)) return 0;
  if (flags & FS_O_RDWR) return FS_S_IRW;
  if (flags & FS_O_WRONLY) return FS_S_IWRITE;
  return FS_S_IREAD;
}
}  // namespace

Fs_handle Fs_open(const char* path, int flags) { return Fs_open_mode(path, flags, Default_perm(flags)); }
Fs_handle Fs_open(Mem_file* rec, int flags) { return Fs_open_mode(rec, flags, Default_perm(flags)); }
Fs_handle Fs_open_create(const char* path, int flags) { return Fs_open_mode(path, flags | FS_O_CREAT, FS_S_IRW); }
Fs_handle Fs_open_create(Mem_file* rec, int flags) { return Fs_open_mode(rec, flags | FS_O_CREAT, FS_S_IRW); }
// Adds creation and truncation only; whether the handle may write still depends on the access bits
// in `flags`.
Fs_handle Fs_creat(const char* path, int flags) {
  return Fs_open_mode(path, flags | FS_O_CREAT | FS_O_TRUNC, FS_S_IRW);
}
Fs_handle Fs_creat(Mem_file* rec, int flags) {
  return Fs_open_mode(rec, flags | FS_O_CREAT | FS_O_TRUNC, FS_S_IRW);
}

// Compacts in place, which works because the output never gets ahead of the input. `next` is the
// byte that follows the buffer: "a\r" with next '\n' becomes "a", and the line feed arrives with
// the following read. A carriage return without a line feed behind it is kept.
int Strip_cr(char* start, char* end, char next) {
  char* out = start;
  for (char* p = start; p < end; ++p) {
    char c = *p;
    // Byte 26 (Ctrl-Z) ends the text; it and whatever follows in this buffer are left out of the
    // count.
    if (c == 26) break;
    if (c == '\r') {
      char following = (p + 1 < end) ? p[1] : next;
      if (following == '\n') continue;
    }
    *out++ = c;
  }
  return (int)(out - start);
}

// Text handles are refused because a mapping shows the raw bytes, without the translation done by
// Strip_cr. Records have no descriptor to map.
bool Fs_map_for_reading(Fs_handle h, size_t size, size_t before, Port_mapped_file* m) {
  if (Mem_of_handle(h) || h < 0 || h >= HOST_FD_LIMIT || host_text_mode[h]) return false;
  return Port_map_file((int)h, size, before, m);
}

int Fs_read(Fs_handle h, void* dst, int count) {
  if (Mem_file* rec = Mem_of_handle(h)) {
    if (!rec->buffer || !dst || rec->position < 0) return Flash_fail(FS_EINVAL);
    // The position may lie beyond the length after a seek; that reads as end of file.
    if (count <= 0 || rec->position >= rec->length) return 0;
    // Takes the smaller of the request and the rest: length 10, position 7 and count 8 give 3.
    int n = count < rec->length - rec->position ? count : rec->length - rec->position;
    std::memcpy(dst, rec->buffer + rec->position, n);
    // Advances by the raw bytes, so in text mode the position can move further than the count
    // returned.
    rec->position += n;
    if (rec->binary) return n;
    char next = rec->position < rec->length ? (char)rec->buffer[rec->position] : 0;
    char* d = static_cast<char*>(dst);
    return Strip_cr(d, d + n, next);
  }
  if (!dst || count < 0) return Flash_fail(FS_EINVAL);
  ssize_t n = ::read((int)h, dst, count);
  if (n < 0) return Host_errno();
  if (h >= 0 && h < HOST_FD_LIMIT && host_text_mode[h] && n > 0) {
    char* d = static_cast<char*>(dst);
    char next = 0;
    // The buffer ends between a possible carriage return and its line feed. pread peeks at the
    // next byte without moving the file position; at the end of the file the 0 keeps the carriage
    // return.
    if (d[n - 1] == '\r') {
      off_t pos = lseek((int)h, 0, SEEK_CUR);
      if (pos >= 0 && pread((int)h, &next, 1, pos) != 1) next = 0;
    }
    return Strip_cr(d, d + n, next);
  }
  return (int)n;
}

// Records and text files go through a seek and a read and so move the position; a binary host file
// is read with pread, which leaves it alone.
int Fs_read_at(Fs_handle h, long offset, void* dst, int count) {
  if (Mem_of_handle(h) || (h >= 0 && h < HOST_FD_LIMIT && host_text_mode[h])) {
    if (Fs_lseek(h, offset, 0) < 0) return -1;
    return Fs_read(h, dst, count);
  }
  if (!dst || count < 0 || offset < 0) return Flash_fail(FS_EINVAL);
  ssize_t n = ::pread((int)h, dst, count, offset);
  if (n < 0) return Host_errno();
  return (int)n;
}

int Fs_write(Fs_handle h, const void* src, int count) {
  if (Mem_file* rec = Mem_of_handle(h)) {
    // A record with no buffer and no capacity swallows the data: it is marked 2 for overflow and
    // the call reports 0 bytes without an error.
    if (!rec->buffer && rec->overflow && rec->capacity == 0) {
      rec->overflow = 2;
      return 0;
    }
    // A position equal to the capacity is allowed through, so a full record ends in the overflow
    // handling below. The loop after this fills a gap left by a seek with zeros.
    if (!rec->buffer || !src || rec->position < 0 || rec->position > rec->capacity) return Flash_fail(FS_EINVAL);
    while (rec->length < rec->position && rec->length < rec->capacity) rec->buffer[rec->length++] = 0;
    const uint8_t* s = static_cast<const uint8_t*>(src);
    int stored = 0;
    for (int i = 0; i < count && rec->position < rec->capacity; ++i) {
      // In text mode a line feed is stored as two bytes but counted as one input byte. With
      // capacity 3, "a\nb" fills the buffer with a, CR and LF, and `stored` is 2.
      if (!rec->binary && s[i] == '\n') {
        rec->buffer[rec->position++] = '\r';
        if (rec->position >= rec->capacity) break;
      }
      rec->buffer[rec->position++] = s[i];
      ++stored;
    }
    // Writing inside the existing data does not shorten it.
    if (rec->position > rec->length) rec->length = rec->position;
    // A nonzero overflow field turns a full record into a short count and leaves the mark 2; with
    // 0 the call fails, although the bytes that fitted stay in the record.
    if (stored < count) {
      if (rec->overflow) {
        rec->overflow = 2;
        return stored;
      }
      return Flash_fail(FS_ENOSPC);
    }
    return stored;
  }
  if (!src || count < 0) return Flash_fail(FS_EINVAL);
  if (h >= 0 && h < HOST_FD_LIMIT && host_text_mode[h]) {
    const char* s = static_cast<const char*>(src);
    char chunk[4096];
    int done = 0;
    while (done < count) {
      int used = 0, taken = 0;
      // One input byte can need two places. Stopping at 4095 means the last step starts with at
      // most 4094 used and fills the 4096 bytes exactly.
      while (done + taken < count && used < (int)sizeof chunk - 1) {
        char c = s[done + taken];
        if (c == '\n') chunk[used++] = '\r';
        chunk[used++] = c;
        ++taken;
      }
      ssize_t w = ::write((int)h, chunk, used);
      if (w < 0) return Host_errno();
      if (w != used) return done;  // a short host write: report the input bytes fully written
      done += taken;
    }
    return done;
  }
  ssize_t w = ::write((int)h, src, count);
  if (w < 0) return Host_errno();
  return (int)w;
}

int Fs_close(Fs_handle h) {
  if (Mem_file* rec = Mem_of_handle(h)) {
    // Closing a record just forces its length into 0 to capacity; it stays registered and its
    // memory stays with its owner.
    if (rec->length < 0) rec->length = 0;
    if (rec->length > rec->capacity) rec->length = rec->capacity;
    return 0;
  }
  // Cleared before the close, because the host may hand the same number to another thread as soon
  // as it is free.
  if (h >= 0 && h < HOST_FD_LIMIT) host_text_mode[h] = 0;
  if (::close((int)h) != 0) return Host_errno();
  return 0;
}

int Fs_sync(Fs_handle h) {
  if (Mem_of_handle(h)) return 0;
  if (::fsync((int)h) != 0) return Host_errno();
  return 0;
}

long Fs_lseek(Fs_handle h, long offset, int origin) {
  if (Mem_file* rec = Mem_of_handle(h)) {
    long base;
    switch (origin) {
      case 0: base = 0; break;
      case 1: base = rec->position; break;
      case 2: base = rec->length; break;
      default: return Flash_fail(FS_EINVAL);
    }
    long pos = base + offset;
    // Seeking past the length is allowed up to the capacity; Fs_write fills the gap.
    if (pos < 0 || pos > rec->capacity) {
      // The bad position is kept on purpose of later calls: with -1, Fs_read fails on the record
      // until a valid absolute seek, and a position beyond the capacity makes a write to its
      // buffer fail.
      rec->position = pos < 0 ? -1 : (pos > INT32_MAX ? INT32_MAX : (int32_t)pos);
      return Flash_fail(FS_EINVAL);
    }
    rec->position = (int32_t)pos;
    return pos;
  }
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
  if (whence < 0) return Flash_fail(FS_EINVAL);
  off_t r = ::lseek((int)h, offset, whence);
  if (r < 0) return Host_errno();
  return (long)r;
}

// Grows a file but does not cut one: a length below the present size only moves the position
// there. With success the position equals `length` in each case.
long Fs_chsize(Fs_handle h, long length) {
  if (Mem_file* rec = Mem_of_handle(h)) {
    if (length < 0 || length > rec->capacity) {
      rec->position = length < 0 ? -1 : (length > INT32_MAX ? INT32_MAX : (int32_t)length);
      return Flash_fail(FS_EINVAL);
    }
    rec->position = (int32_t)length;
    if (!rec->buffer) return Flash_fail(FS_EINVAL);
    while (rec->length < length) rec->buffer[rec->length++] = 0;
    return length;
  }
  off_t size = ::lseek((int)h, 0, SEEK_END);
  if (size < 0) return Host_errno();
  if (length > size) {
    if (::ftruncate((int)h, length) != 0) return Host_errno();
    off_t r = ::lseek((int)h, 0, SEEK_END);
    return r < 0 ? Host_errno() : (long)r;
  }
  if (length < size) {
    off_t r = ::lseek((int)h, length, SEEK_SET);
    return r < 0 ? Host_errno() : (long)r;
  }
  return (long)size;
}

// ================================================================================================
// Names: delete, rename, directories, attributes
// ================================================================================================
int Fs_unlink(const char* path) {
  if (Is_mem_name(path)) {
    // Records cannot be deleted by name. Like Fs_rmdir, this function answers the error number
    // itself rather than -1.
    fs_errno_value = FS_EACCES;
    return Err_result();
  }
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return Err_result();
  struct stat st;
  // A read-only file first gets its owner write bit, so the attribute does not stand in the way of
  // deleting it.
  if (lstat(host, &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) chmod(host, (st.st_mode & 07777) | S_IWUSR);
  if (::unlink(host) != 0) {
    fs_errno_value = errno;
    return Err_result();
  }
  return 0;
}

int Fs_rename(const char* old_path, const char* new_path) {
  if (Is_mem_name(old_path) || Is_mem_name(new_path)) return Flash_fail(FS_EACCES);
  char from[HOST_PATH], to[HOST_PATH];
  // Both names pass the same checks. An existing file under the new name is replaced by rename,
  // which Write_whole_file depends on.
  if (Resolve(old_path, from) != 0 || Resolve(new_path, to) != 0) return -1;
  if (::rename(from, to) != 0) return Host_errno();
  return 0;
}

// 0 stands for a missing name as well as a refused one. A record gives 70 even if it was
// registered as read-only.
int Fs_file_mode(const char* path) {
  if (Is_mem_name(path)) return Mem_of_path(path) ? 70 : 0;
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return 0;
  struct stat st;
  if (lstat(host, &st) != 0) return 0;
  return Host_mode_code(st);
}

int Fs_set_read_only(const char* path, int read_only) {
  if (Is_mem_name(path)) return Flash_fail(FS_EINVAL);
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return -1;
  struct stat st;
  if (lstat(host, &st) != 0) return Host_errno();
  mode_t m = st.st_mode & 07777;
  // Setting clears the write bits of owner, group and others, but clearing the attribute returns
  // only the owner's: 0666 becomes 0444 and then 0644.
  m = read_only ? (m & ~(mode_t)0222) : (m | S_IWUSR);
  if (chmod(host, m) != 0) return Host_errno();
  return 0;
}

namespace {
int Host_mkdir_one(const char* path) {
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return Err_result();
  if (::mkdir(host, 0777) != 0) {
    fs_errno_value = errno;
    return Err_result();
  }
  return 0;
}
}  // namespace

int Fs_mkdir(const char* path) {
  if (!path || Is_mem_name(path)) return Flash_fail(FS_EINVAL);
  {
    char host[HOST_PATH];
    if (Resolve(path, host) != 0) return -1;
    // The usual case, where the parent exists, ends here. Any failure, including a directory that
    // already exists, goes on to the walk below.
    if (::mkdir(host, 0777) == 0) return 0;
  }
  char work[260];
  size_t len = std::strlen(path);
  if (len > 259) return -1;
  for (size_t i = 0; i < len; ++i) {
    char c = path[i];
    work[i] = c;
    // Kept terminated after each character, so `work` is always a valid prefix of the path. The
    // limit of 259 characters leaves room for this NUL.
    work[i + 1] = 0;
    // For "a/b/c" this checks "a" and "a/b" and makes what is missing; the full path follows after
    // the loop. A leading separator and the second of two slashes do not end a part.
    if ((c == '/' || c == '\\') && i > 0 && path[i - 1] != ':' && path[i - 1] != '/') {
      work[i] = 0;
      int m = Fs_file_mode(work);
      if (m == 70 || m == 102) return -1;
      if (m != 68 && m != 100) {
        int r = Host_mkdir_one(work);
        // This is a positive error number, while other failures give -1, so callers have to test
        // for nonzero.
        if (r != 0) return r;
      }
      work[i] = c;
    }
  }
  int m = Fs_file_mode(path);
  // A directory that is already there counts as success.
  if (m == 68 || m == 100) return 0;
  if (m == 70 || m == 102) return -1;
  return Host_mkdir_one(path);
}

int Fs_rmdir(const char* path) {
  if (Is_mem_name(path)) {
    fs_errno_value = FS_EINVAL;
    return Err_result();
  }
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return Err_result();
  if (::rmdir(host) != 0) {
    fs_errno_value = errno;
    return Err_result();
  }
  return 0;
}

// ================================================================================================
// Stat and times
// ================================================================================================
unsigned Fs_stat(Mem_file* rec, uint32_t* time, long* size) {
  // The record's time is passed on as stored, without a zone conversion. The result 0x8000 is the
  // regular-file type bit that the path version returns within st_mode.
  if (time) *time = rec ? rec->time.seconds : 0;
  if (size) *size = rec ? rec->length : 0;
  return rec ? 0x8000u : 0u;
}

unsigned Fs_stat(const char* path, uint32_t* time, long* size) {
  if (time) *time = 0;
  if (size) *size = 0;
  if (Is_mem_name(path)) {
    Mem_file* rec = Mem_of_path(path);
    return rec ? Fs_stat(rec, time, size) : 0u;
  }
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return 0;
  struct stat st;
  if (lstat(host, &st) != 0) return 0;
  // Host files are reported in host local time here, whereas Fs_mtime gives the unconverted value.
  if (time) *time = Pc_utc_to_local((uint32_t)st.st_mtime);
  if (size) *size = (long)st.st_size;
  return (unsigned)st.st_mode;
}

long Fs_file_size(Mem_file* rec) { return rec ? rec->length : -1; }
long Fs_file_size(const char* path) {
  // An unregistered name arrives as a null record and gives -1.
  if (Is_mem_name(path)) return Fs_file_size(Mem_of_path(path));
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return -1;
  struct stat st;
  if (lstat(host, &st) != 0) return Host_errno();
  return (long)st.st_size;
}

uint32_t Fs_mtime(Mem_file* rec) { return rec ? rec->time.seconds : 0; }
uint32_t Fs_mtime(const char* path) {
  if (Is_mem_name(path)) return Fs_mtime(Mem_of_path(path));
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return 0;
  struct stat st;
  if (lstat(host, &st) != 0) return 0;
  return (uint32_t)st.st_mtime;
}

int Fs_set_mtime(Mem_file* rec, uint32_t utc) {
  // Zero stands for "no time" throughout and cannot be stored.
  if (!rec || utc == 0) return Flash_fail(FS_EINVAL);
  rec->time.seconds = utc;
  Secs_to_zip_time(&rec->time);
  return 0;
}
int Fs_set_mtime(const char* path, uint32_t utc) {
  if (utc == 0) return Flash_fail(FS_EINVAL);
  if (Is_mem_name(path)) {
    // Stays false for an unknown name, so that case falls through to the null check of the record
    // version.
    bool read_only = false;
    Mem_file* rec = Mem_of_path(path, &read_only);
    if (read_only) return Flash_fail(FS_EACCES);
    return Fs_set_mtime(rec, utc);
  }
  char host[HOST_PATH];
  if (Resolve(path, host) != 0) return -1;
  struct timeval tv[2];
  // Sets the access time and the modification time alike.
  tv[0].tv_sec = tv[1].tv_sec = (time_t)utc;
  tv[0].tv_usec = tv[1].tv_usec = 0;
  if (::utimes(host, tv) != 0) return Host_errno();
  return 0;
}

uint32_t Fs_file_time_pc(Mem_file* rec) { return Fs_mtime(rec); }
uint32_t Fs_file_time_pc(const char* path) {
  // Records hold whatever time they were given, so only host files are converted from UTC.
  if (Is_mem_name(path)) return Fs_mtime(Mem_of_path(path));
  return Pc_utc_to_local(Fs_mtime(path));
}
int Fs_set_file_time_pc(Mem_file* rec, uint32_t local) { return Fs_set_mtime(rec, local); }
int Fs_set_file_time_pc(const char* path, uint32_t local) {
  if (local == 0) return Flash_fail(FS_EINVAL);
  if (Is_mem_name(path)) return Fs_set_mtime(path, local);
  return Fs_set_mtime(path, Pc_local_to_utc(local));
}

// ================================================================================================
// Directory listing
// ================================================================================================
struct Fs_dir {
  DIR* dir;
  bool root;  // the data directory itself, where the settings file lives
};

Fs_dir* Fs_opendir(const char* path) {
  char host[HOST_PATH];
  if (Is_mem_name(path) || Resolve(path ? path : "", host) != 0) return nullptr;
  DIR* d = ::opendir(host);
  if (!d) {
    Host_errno();
    return nullptr;
  }
  char canonical[HOST_PATH];
  // Compared in canonical form because "", "." and "a/.." name the root too. The flag tells
  // Fs_readdir to hide the settings files.
  const bool root = Fs_canonical_path(canonical, sizeof canonical, nullptr, path ? path : "") == 1;
  return new Fs_dir{d, root};
}

const char* Fs_readdir(Fs_dir* dir) {
  if (!dir) return nullptr;
  while (dirent* e = ::readdir(dir->dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    bool link = e->d_type == DT_LNK;
    // Some file systems do not fill in the type, so the entry is examined directly, without
    // following a link.
    if (e->d_type == DT_UNKNOWN) {
      struct stat st;
      link = fstatat(dirfd(dir->dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    }
    // Fs_host_path would refuse a link, so it is not listed either.
    if (link) continue;
    if (dir->root) {
      char canonical[300];
      // Is_settings_file expects the leading '/'.
      std::snprintf(canonical, sizeof canonical, "/%s", e->d_name);
      if (Is_settings_file(canonical)) continue;
    }
    // The name belongs to the directory stream and lasts only until the next read or the close.
    return e->d_name;
  }
  return nullptr;
}

void Fs_closedir(Fs_dir* dir) {
  if (!dir) return;
  ::closedir(dir->dir);
  delete dir;
}

int Write_whole_file(const void* data, const char* path, uint32_t time, int length) {
  if (length < 0 || !path || (!data && length > 0)) return -1;
  // A record is written in place, without a temporary name, so a failed write can leave it partly
  // filled. The result may be a short count if the record allows overflow.
  if (path[0] == '&' && path[1] == ':') {
    Fs_handle h = Fs_creat(path, 0x8001);
    if (h == -1) return -1;
    int w = Fs_write(h, data, length);
    Fs_close(h);
    if (w >= 0 && time) Fs_set_file_time_pc(path, time);
    return w;
  }
  // Written under a temporary name and renamed, so a failure leaves the old file whole. A read-only
  // file is not replaced.
  if (Fs_file_mode(path) == 102) return -1;
  char tmp[512];
  // The suffix takes 5 characters, so paths of up to 506 fit. The temporary file lies in the same
  // directory, which keeps the rename within one file system.
  if (std::snprintf(tmp, sizeof tmp, "%s.~tmp", path) >= (int)sizeof tmp) return -1;
  Fs_handle h = Fs_creat(tmp, 0x8001);
  if (h == -1) return -1;
  // With length 0 the data pointer may be null, which Fs_write would refuse.
  int w = length > 0 ? Fs_write(h, data, length) : 0;
  // On the disk before the rename: a power cut must not leave the new name on an empty file.
  int f = w == length ? Fs_sync(h) : 0;
  // Closed before the rename and checked, since a host may report a write error only at the close.
  int c = Fs_close(h);
  if (w != length || f != 0 || c != 0) {
    Fs_unlink(tmp);
    // A short write answers its count, but a complete write whose sync or close failed answers -1,
    // so a result equal to `length` means the file is in place.
    return w < 0 ? -1 : (w == length ? -1 : w);
  }
  if (Fs_rename(tmp, path) != 0) {
    Diag_printf("cannot replace %s\n", path);
    Fs_unlink(tmp);
    return -1;
  }
  // `time` is host local time; failing to set it does not fail the write.
  if (time) Fs_set_file_time_pc(path, time);
  return w;
}
