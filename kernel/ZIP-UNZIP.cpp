// Zip archive reading: extraction into a directory or an in-memory file, member lookup, listing.
#include "kernel/ZIP-IO.h"
// After KERN-TEXT.h (ZIP_OK).
#include <minizip/unzip.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/KERN-TASK.h"

namespace {
// Extracts, looks up and lists zip members through minizip, with the archive and the destination
// each a path or an in-memory record. Open_archive creates the state, Go_matching moves to a
// member that fits the filter, and Extract_current or Unzip_list_line then works on the library's
// current member, so a position must be set before either runs. A listing keeps its state between
// calls: Unzip_list prepares the first text, Unzip_list_next replaces it step by step, and
// Unzip_close ends it. The progress hook is shared by all archives.
constexpr int LISTING_MAX = 527;
Zip_progress_fn progress_hook = nullptr;
}  // namespace

struct Unzip_archive {
  unzFile uf;
  Zip_source src;
  uint64_t entries;  // members the archive holds
  // Also the zero-based position of the current member; once it equals entries the walk is over.
  uint64_t index;    // members visited
  int dirs, files;
  uint64_t bytes;
  int mode;  // 0 member lines, 1 header pending, 2 summary pending
  char out[LISTING_MAX + 1];
  int out_pos;
};

namespace {

// Where extracted members go: a directory path (may be "") or an in-memory record.
struct Unzip_target {
  const char* dir;
  Mem_file* mem;
};

// The source is copied into the archive first because the library is handed its address. The
// zeroed allocation leaves the counts, mode and text empty; if the member count cannot be read,
// entries stays 0 and Go_matching stops with ZIP_INTERNAL at its first member.
Unzip_archive* Open_archive(const Zip_source& src) {
  Unzip_archive* za = static_cast<Unzip_archive*>(std::calloc(1, sizeof(Unzip_archive)));
  if (!za) return nullptr;
  za->src = src;
  zlib_filefunc64_def def;
  Zip_fill_filefunc(&def);
  za->uf = unzOpen2_64(&za->src, &def);
  if (!za->uf) {
    std::free(za);
    return nullptr;
  }
  unz_global_info64 gi;
  if (unzGetGlobalInfo64(za->uf, &gi) == UNZ_OK) za->entries = gi.number_entry;
  return za;
}

// Reads the current member's information and name; 0 or the library's error.
int Current_info(Unzip_archive* za, Unzip_member_info* info, char* name, int name_size, bool* name_fits) {
  unz_file_info64 fi;
  char dummy[2];
  // A caller that wants no name gets a one-byte stand-by buffer, so the terminating code below
  // still has somewhere to write.
  if (!name) {
    name = dummy;
    name_size = 1;
  }
  int r = unzGetCurrentFileInfo64(za->uf, &fi, name, (uLong)name_size, nullptr, 0, nullptr, 0);
  if (r != UNZ_OK) return r;
  // The library does not terminate a name that fills the buffer. With 261 bytes, a 260-character
  // name fits; a longer one is cut to 260 and reported through name_fits.
  if (fi.size_filename < (uLong)name_size) name[fi.size_filename] = 0;
  else name[name_size - 1] = 0;
  if (name_fits) *name_fits = fi.size_filename < (uLong)name_size;
  if (info) {
    std::memset(info, 0, sizeof *info);
    info->version_made_by = (uint32_t)fi.version;
    info->version_needed = (uint32_t)fi.version_needed;
    info->flag = (uint32_t)fi.flag;
    info->method = (uint32_t)fi.compression_method;
    info->time.dos_date_time = (uint32_t)fi.dosDate;
    Unpack_dos_date_time(&info->time);
    info->crc = (uint32_t)fi.crc;
    info->compressed_size = (uint32_t)fi.compressed_size;
    info->uncompressed_size = (uint32_t)fi.uncompressed_size;
    info->name_length = (uint32_t)fi.size_filename;
    info->extra_length = (uint32_t)fi.size_file_extra;
    info->comment_length = (uint32_t)fi.size_file_comment;
    info->disk_number = (uint32_t)fi.disk_num_start;
    info->internal_attr = (uint32_t)fi.internal_fa;
    info->external_attr = (uint32_t)fi.external_fa;
  }
  return 0;
}

// Steps to the first (first = true) or next member whose name matches the filter.
// 0, -100 at the end of the list, or the library's error.
int Go_matching(Unzip_archive* za, const char* filter, bool first) {
  int r;
  if (first) {
    za->index = 0;
    r = unzGoToFirstFile(za->uf);
  } else {
    // The index moves with every library step, matching or not. With 3 members of which only the
    // second matches, the first call returns at index 1; the next passes index 2, meets the end
    // and leaves index at 3.
    r = unzGoToNextFile(za->uf);
    ++za->index;
  }
  while (r == UNZ_OK) {
    if (za->index >= za->entries) return ZIP_INTERNAL;  // more members than the archive holds
    char name[PATH_BUF + 2];
    r = Current_info(za, nullptr, name, sizeof name, nullptr);
    if (r != UNZ_OK) return r;
    // Match_wildcard gives 0 for a match; a null filter accepts every member.
    if (!filter || Match_wildcard(filter, name) == 0) return 0;
    r = unzGoToNextFile(za->uf);
    ++za->index;
  }
  if (r == UNZ_END_OF_LIST_OF_FILE) {
    za->index = za->entries;
    return ZIP_END_OF_LIST;
  }
  return r;
}

bool Ends_with_sep(const char* s) {
  size_t n = std::strlen(s);
  return n > 0 && (s[n - 1] == '/' || s[n - 1] == '\\');
}

// A member name that would place a file outside the destination: absolute, a drive letter, or
// any ".." part.
bool Unsafe_member_name(const char* name) {
  if (name[0] == '/' || name[0] == '\\' || (name[0] && name[1] == ':')) return true;
  const char* p = name;
  while (*p) {
    const char* s = p;
    while (*p && *p != '/' && *p != '\\') ++p;
    // Only a part of exactly two dots counts: "a/../b" is refused, "a..b/c" is not.
    if (p - s == 2 && s[0] == '.' && s[1] == '.') return true;
    if (*p) ++p;
  }
  return false;
}

// A trailing separator does not start a new part: "a/b.txt" gives "b.txt", and "a/b/" gives "b/".
const char* Last_part(const char* name) {
  const char* last = name;
  for (const char* p = name; *p; ++p)
    if ((*p == '/' || *p == '\\') && p[1]) last = p + 1;
  return last;
}

bool Is_dir_member(const Unzip_member_info* info, const char* name) {
  return (Unzip_member_attributes(info) & 0x10) != 0 || Ends_with_sep(name);
}

// Member names are appended directly to the destination, so it needs its own trailing separator:
// "out/" and "a.txt" make "out/a.txt". An empty destination is accepted and adds no prefix.
int Check_destination(const char* dest) {
  if (std::strlen(dest) >= PATH_BUF) {
    Debug_printf("destination path is too long\n");
    return ZIP_BAD_ARG;
  }
  if (dest[0] && !Ends_with_sep(dest)) {
    Debug_printf("destination path must end with / or \\\n");
    return ZIP_BAD_ARG;
  }
  return 0;
}

void Set_target_time(const Unzip_target& t, const char* path, const Unzip_member_info* info) {
  if (t.mem) {
    t.mem->time = info->time;
    return;
  }
  Unzip_set_member_time(path, info);
}

// Extracts the current member without moving the position. A member that is merely skipped (name
// too long, path outside the destination, or held back by the flags) returns 0 with the counters
// unchanged, so a run carries on; a nonzero result ends it. The work buffer must be freed on every
// way out after its allocation.
int Extract_current(Unzip_archive* za, const Unzip_target& t, uint32_t flags, int* dirs, int* files, int progress) {
  char path[PATH_BUF + 1];
  int plen;
  if (t.mem) {
    std::strcpy(path, "&:");
    plen = 2;
  } else {
    int r = Check_destination(t.dir);
    if (r) return r;
    plen = (int)std::strlen(t.dir);
    std::memcpy(path, t.dir, plen + 1);
  }
  Unzip_member_info info;
  bool fits = true;
  int r = Current_info(za, &info, path + plen, PATH_BUF + 1 - plen, &fits);
  if (r != 0) {
    Debug_printf("error %d retrieving info from zip file\n", r);
    return r;
  }
  const char* name = path + plen;
  if (!fits) {
    Debug_printf("member name too long, not extracted: %s\n", name);
    return 0;
  }
  // In a memory target the name only labels the record and creates no path, so the test is not
  // applied there.
  if (!t.mem && Unsafe_member_name(name)) {
    Debug_printf("member %s not extracted: its path leaves the destination\n", name);
    return 0;
  }
  char* buf = static_cast<char*>(Malloc_32(0, COPY_BUF));
  if (!buf) {
    Debug_printf("error allocating memory for unzip\n");
    return ZIP_INTERNAL;
  }
  int result = 0;
  if (Is_dir_member(&info, name)) {
    if ((flags & UNZ_NO_PATHS) || t.mem || Unzip_need_extract(flags, path, &info)) {
      Free_32(0, buf);
      return 0;
    }
    if (flags & UNZ_VERBOSE) Debug_printf(" %s\n", name);
    if (flags & UNZ_TEST_ONLY) {
      ++*dirs;
    } else {
      int m = Fs_file_mode(path);
      // Modes 70 and 102 are handled as an existing file and refuse the directory; 68 and 100 are
      // handled as an existing directory, so only its time is set.
      if (m == 70 || m == 102) {
        Debug_printf("cannot overwrite regular file with a directory\n");
        result = ZIP_CREATE_FAILED;
      } else if (m != 68 && m != 100) {
        int e = Fs_mkdir(path);
        if (e != 0) {
          Debug_printf("error %d trying to create directory\n", e);
          result = ZIP_CREATE_FAILED;
        }
      }
      if (result == 0) {
        Set_target_time(t, path, &info);
        ++*dirs;
      }
    }
    Free_32(0, buf);
    return result;
  }

  // A file member.
  char target[PATH_BUF + 1];
  // Drops the member's folders: "out/" with "a/b.txt" becomes "out/b.txt". This comes before the
  // time comparison so that the file really to be written is the one compared.
  if (flags & UNZ_NO_PATHS) {
    const char* last = Last_part(name);
    if (std::strlen(last) + plen > PATH_BUF) {
      Free_32(0, buf);
      return 0;
    }
    std::memcpy(target, path, plen);
    std::strcpy(target + plen, last);
  } else {
    std::strcpy(target, path);
  }
  // Nonzero means the target is to be left alone, not that it needs extracting.
  if (Unzip_need_extract(flags, target, &info)) {
    Free_32(0, buf);
    return 0;
  }
  r = unzOpenCurrentFile(za->uf);
  if (r != UNZ_OK) {
    Debug_printf("error %d opening zipped file %s\n", r, name);
    Free_32(0, buf);
    return r;
  }
  // From here the member is open in the library, so a refusal sets result or skip and falls
  // through to unzCloseCurrentFile instead of returning.
  bool skip = false;
  if (!t.mem) {
    int m = Fs_file_mode(target);
    if (m == 68 || m == 100) {
      Debug_printf("can't overwrite dir with file %s\n", target);
      result = ZIP_CREATE_FAILED;
    } else if (m == 102 && (flags & UNZ_KEEP_READ_ONLY)) {
      skip = true;
    } else if ((m == 70 || m == 102) && (flags & UNZ_NO_OVERWRITE)) {
      skip = true;
    }
  }
  if (result == 0 && !skip) {
    if (flags & UNZ_VERBOSE) Debug_printf(" %s%s\n", t.mem ? "&:" : "", target + plen);
    if (flags & UNZ_TEST_ONLY) {
      ++*files;
    } else {
      if (t.mem) std::snprintf(t.mem->name, sizeof t.mem->name, "&:%s", target + plen);
      // Runs before the target is created, so a nonzero answer leaves an existing file on disk
      // untouched and becomes the result that stops the run.
      if (progress != 0 && progress_hook) result = progress_hook(target, progress);
      Fs_handle h = -1;
      if (result == 0) {
        // A file that reports 102 and was not held back by the flags is made writable first, so
        // that it can be created anew.
        if (!t.mem && Fs_file_mode(target) == 102) Fs_set_read_only(target, 0);
        h = t.mem ? Fs_creat(t.mem, 0x8001) : Fs_creat(target, 0x8001);
        // The usual cause is a missing folder: for "out/a/b.txt" the parent "out/a" is made and
        // creation tried once more. The outcome of Fs_mkdir is not looked at; the second attempt
        // decides. With UNZ_NO_PATHS no folder is made.
        if (h == -1 && !t.mem && !(flags & UNZ_NO_PATHS)) {
          char dir[PATH_BUF + 1];
          std::strcpy(dir, target);
          char* cut = nullptr;
          for (char* p = dir; *p; ++p)
            if (*p == '/' || *p == '\\') cut = p;
          if (cut) {
            *cut = 0;
            Fs_mkdir(dir);
          }
          h = Fs_creat(target, 0x8001);
        }
        if (h == -1) {
          Debug_printf("error trying to create %s\n", target);
          result = ZIP_CREATE_FAILED;
        }
      }
      if (result == 0) {
        for (;;) {
          int chunk = COPY_BUF;
          // With overflow set, no more is unpacked than the remaining room plus 256 bytes. For a
          // capacity of 1000 at position 0 the step is 1256 bytes; for 100000 it stays at
          // COPY_BUF. A full record still asks for 256 bytes, so the excess is noticed on writing.
          if (t.mem && t.mem->overflow) {
            int room = t.mem->capacity - t.mem->position + 256;
            if (room < 256) room = 256;
            if (room < chunk) chunk = room;
          }
          int n = unzReadCurrentFile(za->uf, buf, (unsigned)chunk);
          if (n < 0) {
            Debug_printf("error %d reading current file in zip file\n", n);
            result = ZIP_BAD_ZIP;
            break;
          }
          if (n == 0) break;
          int w = Fs_write(h, buf, n);
          if (w != n) {
            // Stopping at the capacity is not an error: result stays 0, and the shortened file is
            // still given its time and counted.
            if (t.mem && t.mem->overflow == 2) break;  // cut at the record's capacity
            Debug_printf("error writing extracted file %s\n", target);
            result = -1;
            break;
          }
        }
        // The handle is closed before the time and attributes are applied, so no write comes after
        // them.
        Fs_close(h);
        if (result == 0) {
          Set_target_time(t, target, &info);
          ++*files;
        }
      }
    }
  }
  // The library compares the checksum here once all the data has been read, so damaged contents
  // may show up only at this close. An earlier error is kept in preference.
  int c = unzCloseCurrentFile(za->uf);
  if (c != UNZ_OK && result == 0) {
    Debug_printf("error %d in zip file after handling zipped file %s\n", c, name);
    result = c;
  }
  Free_32(0, buf);
  return result;
}

int Unzip_files_impl(const Zip_source& src, const char* filter, const Unzip_target& t, uint32_t flags, int* dirs,
                     int* files, int progress) {
  int local_dirs, local_files;
  // The loop reads the counters itself, so missing ones are replaced by locals.
  if (!dirs) dirs = &local_dirs;
  if (!files) files = &local_files;
  *dirs = *files = 0;
  if (!t.mem) {
    int r = Check_destination(t.dir);
    if (r) return r;
  }
  Unzip_archive* za = Open_archive(src);
  if (!za) {
    Debug_printf("Cannot open %s\n", Zip_source_name(&src));
    return ZIP_BAD_ARG;
  }
  int r = Go_matching(za, filter, true);
  while (r == 0 && za->index <= za->entries) {
    r = Extract_current(za, t, flags, dirs, files, progress);
    if (r != 0) break;
    // A record holds a single file, so the run ends with the first one extracted and is treated as
    // a normal end of list. Directory members do not count towards this.
    if (t.mem && *files > 0) {
      r = ZIP_END_OF_LIST;
      break;
    }
    r = Go_matching(za, filter, false);
  }
  // Running out of members is success even when none matched; a caller that needs a file must
  // check the count, as Unzip_member_to_buffer does.
  if (r == ZIP_END_OF_LIST) {
    r = 0;
    // Creating files in a directory changes its modification time, so directory times are applied
    // again once everything is written.
    if (*dirs > 0 && !t.mem && !(flags & (UNZ_NO_PATHS | UNZ_TEST_ONLY))) Unzip_set_directory_times(za, filter, t.dir);
  } else {
    if (r == 0) r = ZIP_INTERNAL;
    if (r == ZIP_USER_QUIT) Debug_printf("user quit processing the zip file\n");
    else Debug_printf("error %d while processing zip file\n", r);
  }
  Unzip_close(za);
  return r;
}

// A destination named by text: a folder, or "&:name" for a writable in-memory file. False (with
// a debug line) when the in-memory file is missing or read-only.
bool Target_of_name(const char* dest, Unzip_target& t) {
  t = Unzip_target{dest ? dest : "", nullptr};
  if (dest && dest[0] == '&' && dest[1] == ':') {
    t.mem = Fs_find_mem_file(dest);
    if (!t.mem || Fs_mem_file_read_only(t.mem)) {
      Debug_printf("Cannot open %s\n", dest);
      return false;
    }
  }
  return true;
}

}  // namespace

// Replaces the hook for every archive; null turns progress calls off.
void Unzip_set_progress(Zip_progress_fn fn) { progress_hook = fn; }

int Unzip_files(const char* archive, const char* filter, const char* dest, uint32_t flags, int* dirs, int* files,
                int progress_kind) {
  Unzip_target t;
  if (!Target_of_name(dest, t)) return ZIP_BAD_ARG;
  return Unzip_files_impl(Zip_source{archive, nullptr}, filter, t, flags, dirs, files, progress_kind);
}

int Unzip_files(Mem_file* archive, const char* filter, const char* dest, uint32_t flags, int* dirs, int* files,
                int progress_kind) {
  Unzip_target t;
  if (!Target_of_name(dest, t)) return ZIP_BAD_ARG;
  return Unzip_files_impl(Zip_source{nullptr, archive}, filter, t, flags, dirs, files, progress_kind);
}

int Unzip_files(const char* archive, const char* filter, Mem_file* dest, uint32_t flags, int* dirs, int* files,
                int progress_kind) {
  // A null record would make Unzip_files_impl treat the target as a directory with an empty path.
  if (!dest) return ZIP_BAD_ARG;
  return Unzip_files_impl(Zip_source{archive, nullptr}, filter, Unzip_target{"", dest}, flags, dirs, files,
                          progress_kind);
}

int Unzip_files(Mem_file* archive, const char* filter, Mem_file* dest, uint32_t flags, int* dirs, int* files,
                int progress_kind) {
  if (!dest) return ZIP_BAD_ARG;
  return Unzip_files_impl(Zip_source{nullptr, archive}, filter, Unzip_target{"", dest}, flags, dirs, files,
                          progress_kind);
}

// Works on the archive's current member, for instance the one just listed. Unlike Unzip_files, it
// adds to the caller's counters without clearing them, so totals can run over several members.
int Unzip_extract_member(Unzip_archive* za, const char* dest, uint32_t flags, int* dirs, int* files,
                         int progress_kind) {
  int d = 0, f = 0;
  return Extract_current(za, Unzip_target{dest ? dest : "", nullptr}, flags, dirs ? dirs : &d, files ? files : &f,
                         progress_kind);
}

int Unzip_extract_member(Unzip_archive* za, Mem_file* dest, uint32_t flags, int* dirs, int* files,
                         int progress_kind) {
  int d = 0, f = 0;
  return Extract_current(za, Unzip_target{"", dest}, flags, dirs ? dirs : &d, files ? files : &f, progress_kind);
}

int Unzip_member_attributes(const Unzip_member_info* info) {
  // The high byte names the system that made the entry. For these hosts the low attribute bits are
  // used directly; others are read as a Unix mode in the upper 16 bits.
  uint32_t host = info->version_made_by >> 8;
  if ((host == 0 || host == 7 || host == 11 || host == 14) && info->version_made_by < 0x0F00)
    return (int)(info->external_attr & 0x37);
  // Bit 30 marks a directory and bit 23 the owner's write permission. Mode 0644 on a regular file
  // gives 0x20, mode 0444 gives 0x21, and a directory with 0755 gives 0x30.
  int a = (info->external_attr & (1u << 30)) ? 0x30 : 0x20;
  if (!(info->external_attr & (1u << 23))) a |= 0x01;
  return a;
}

int Unzip_set_time(const char* target, const Unzip_member_info* info) {
  if (target && target[0] == '&' && target[1] == ':') {
    Mem_file* rec = Fs_find_mem_file(target);
    if (rec) rec->time = info->time;
    return rec ? 0 : -1;
  }
  // The member's time is the local time it was stored with: give the file that host-local time.
  return Fs_set_file_time_pc(target, info->time.seconds);
}

// The result reports only the setting of the time; the outcome of marking the file read-only is
// not passed on.
int Unzip_set_member_time(const char* target, const Unzip_member_info* info) {
  int r = Unzip_set_time(target, info);
  if (target && !(target[0] == '&' && target[1] == ':')) {
    // The read-only attribute of a directory does not stop files being created in it on the
    // controller; on this host it would, so directories keep their write permission.
    int attr = Unzip_member_attributes(info);
    if ((attr & 0x01) && !(attr & 0x10)) Fs_set_read_only(target, 1);
  }
  return r;
}

// Walks the archive from its first member again, so any position held by an extraction or listing
// is lost. The same name checks as in extraction apply, and only paths that exist as directories
// are changed. An unusable destination returns silently.
void Unzip_set_directory_times(Unzip_archive* za, const char* filter, const char* dest) {
  char path[PATH_BUF + 1];
  if (!dest || std::strlen(dest) >= PATH_BUF) return;
  if (dest[0] && !Ends_with_sep(dest)) return;
  int plen = (int)std::strlen(dest);
  std::memcpy(path, dest, plen + 1);
  int r = Go_matching(za, filter, true);
  while (r == 0) {
    Unzip_member_info info;
    bool fits = true;
    if (Current_info(za, &info, path + plen, PATH_BUF + 1 - plen, &fits) != 0) break;
    if (fits && !Unsafe_member_name(path + plen) && Is_dir_member(&info, path + plen)) {
      int m = Fs_file_mode(path);
      if (m == 68 || m == 100) Unzip_set_member_time(path, &info);
    }
    r = Go_matching(za, filter, false);
  }
}

// Returns 1 when the target should be kept and 0 when the member should be extracted. Equal times
// keep it under either flag; a target newer than the member is kept only with UNZ_ONLY_NEWER, so
// with UNZ_SKIP_SAME_TIME alone an older member replaces it.
int Unzip_need_extract(uint32_t flags, const char* target, const Unzip_member_info* info) {
  if (!(flags & (UNZ_SKIP_SAME_TIME | UNZ_ONLY_NEWER))) return 0;
  uint32_t ft = Fs_file_time_pc(target);
  uint32_t mt = info->time.seconds;
  // A zero time on either side allows no comparison, so extraction goes ahead.
  if (ft == 0 || mt == 0) return 0;
  if (Same_time(ft, mt)) return 1;
  if ((flags & UNZ_ONLY_NEWER) && mt < ft) return 1;
  return 0;
}

namespace {
// The name is a wildcard filter and the first match wins. Every failure, whether in opening,
// matching or reading, becomes ZIP_BAD_ARG with info zeroed. A null info makes this a plain test
// for existence.
int Find_member_impl(const Zip_source& src, const char* name, Unzip_member_info* info) {
  if (info) std::memset(info, 0, sizeof *info);
  Unzip_archive* za = Open_archive(src);
  if (!za) return ZIP_BAD_ARG;
  int r = Go_matching(za, name, true);
  if (r == 0) r = Current_info(za, info, nullptr, 0, nullptr);
  Unzip_close(za);
  if (r != 0) {
    if (info) std::memset(info, 0, sizeof *info);
    return ZIP_BAD_ARG;
  }
  return 0;
}
}  // namespace

int Unzip_find_member(const char* archive, const char* name, Unzip_member_info* info) {
  return Find_member_impl(Zip_source{archive, nullptr}, name, info);
}
int Unzip_find_member(Mem_file* archive, const char* name, Unzip_member_info* info) {
  return Find_member_impl(Zip_source{nullptr, archive}, name, info);
}

int Unzip_member_to_buffer(const char* archive, const char* name, void* buffer, int capacity, int cut_ok) {
  if (!buffer || capacity < 0 || !name) return -1;
  // A temporary record wraps the caller's buffer, so the ordinary memory extraction writes
  // straight into it.
  Mem_file rec;
  Mem_file_init(&rec, "&:", buffer, 0, capacity, cut_ok ? 1 : 0);
  int files = 0;
  Zip_source src{archive, nullptr};
  if (archive && archive[0] == '&' && archive[1] == ':') {
    src.rec = Fs_find_mem_file(archive);
    if (!src.rec) return -1;
  }
  int r = Unzip_files_impl(src, name, Unzip_target{"", &rec}, 0, nullptr, &files, 0);
  // A run that matched nothing, or only directories, also returns 0, so exactly one extracted file
  // is required before the length is given.
  return r == 0 && files == 1 ? rec.length : -1;
}

// ---- Listing ----
void Unzip_printf(Unzip_archive* za, const char* fmt, ...) {
  if (!za || za->out_pos >= LISTING_MAX) return;
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(za->out + za->out_pos, (size_t)(LISTING_MAX + 1 - za->out_pos), fmt, ap);
  va_end(ap);
  // vsnprintf returns the length it wanted, not what it stored. At position 500 with a
  // 40-character text, 27 characters are stored and 540 is brought back to 527, so later calls add
  // nothing.
  if (n > 0) za->out_pos += n;
  if (za->out_pos > LISTING_MAX) za->out_pos = LISTING_MAX;
}

// The text lies inside the archive: the next Unzip_list_next overwrites it and Unzip_close frees
// it.
const char* Unzip_list_text(Unzip_archive* za) { return za ? za->out : ""; }

// Clears only the text; the directory, file and byte totals must survive for the summary.
void Unzip_list_clear(Unzip_archive* za) {
  if (!za) return;
  za->out[0] = 0;
  za->out_pos = 0;
}

// Adds one piece of text according to mode. In member mode each call also adds the current member
// to the totals, so it must run once per member or the summary is wrong.
int Unzip_list_line(Unzip_archive* za) {
  if (za->mode == 1) {
    Unzip_printf(za, "\n");
    za->mode = 0;
    return 0;
  }
  if (za->mode == 2) {
    Unzip_printf(za, "%5d Dir(s)  -----------\n%5d File(s) %11lu byte%s\n", za->dirs, za->files,
                 (unsigned long)za->bytes, za->bytes == 1 ? "" : "s");
    za->mode = 0;
    return 0;
  }
  Unzip_member_info info;
  char name[262];
  int r = Current_info(za, &info, name, sizeof name, nullptr);
  if (r != 0) {
    Unzip_printf(za, "error %d with zipfile in unzGetCurrentFileInfo\n", r);
    return r;
  }
  bool dir = Is_dir_member(&info, name);
  if (dir) ++za->dirs;
  else ++za->files;
  za->bytes += info.uncompressed_size;
  // Month, day and two-digit year: 5 March 2024 at 09:07 prints as "03-05-24 09:07".
  Unzip_printf(za, "%2.2lu-%2.2lu-%2.2lu %2.2lu:%2.2lu", (unsigned long)info.time.month, (unsigned long)info.time.day,
               (unsigned long)(info.time.year % 100), (unsigned long)info.time.hour, (unsigned long)info.time.minute);
  if (dir) Unzip_printf(za, "  <DIR>    ");
  else Unzip_printf(za, "%11lu", (unsigned long)info.uncompressed_size);
  if (Unsafe_member_name(name)) Unzip_printf(za, " %s (unsafe path, not extracted)\n", name);
  else Unzip_printf(za, " %s\n", name);
  return 0;
}

namespace {
int List_impl(Unzip_archive** out, const Zip_source& src, const char* filter) {
  *out = nullptr;
  Unzip_archive* za = Open_archive(src);
  if (!za) return ZIP_BAD_ARG;
  *out = za;
  Unzip_list_clear(za);
  int r = Go_matching(za, filter, true);
  // Any failure to find a first member is shown as text and returns 0, so the caller still owns an
  // open archive. Setting index to the end makes the next step finish without a summary.
  if (r != 0) {
    Unzip_printf(za, "\nNo Matching File\n");
    za->index = za->entries;
    return 0;
  }
  za->mode = 1;
  // The first call uses up the pending header, a blank line; the second writes the first member's
  // line.
  Unzip_list_line(za);
  r = Unzip_list_line(za);
  if (r != 0) {
    Unzip_close(za);
    *out = nullptr;
    return r;
  }
  return 0;
}
}  // namespace

int Unzip_list(Unzip_archive** out, const char* archive, const char* filter) {
  return List_impl(out, Zip_source{archive, nullptr}, filter);
}
int Unzip_list(Unzip_archive** out, Mem_file* archive, const char* filter) {
  return List_impl(out, Zip_source{nullptr, archive}, filter);
}

// Each call replaces the text: one line per match, then the summary once, then ZIP_END_OF_LIST
// with empty text. The filter is not stored, so the caller must pass the same one each time.
int Unzip_list_next(Unzip_archive* za, const char* filter) {
  if (!za) return ZIP_BAD_ARG;
  Unzip_list_clear(za);
  if (za->index >= za->entries) return ZIP_END_OF_LIST;
  int r = Go_matching(za, filter, false);
  if (r == ZIP_END_OF_LIST) {
    za->index = za->entries;
    za->mode = 2;
    Unzip_list_line(za);
    return 0;
  }
  if (r != 0) {
    // An error also ends the listing, so a further call returns ZIP_END_OF_LIST.
    za->index = za->entries;
    Unzip_printf(za, "error %d parsing zip file\n", r);
    return r;
  }
  return Unzip_list_line(za);
}

void Unzip_close(Unzip_archive* za) {
  if (!za) return;
  unzClose(za->uf);
  std::free(za);
}
