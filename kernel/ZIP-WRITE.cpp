// Zip archive writing: adding files and directory trees to an archive.
#include "kernel/ZIP-IO.h"
// After KERN-TEXT.h (ZIP_OK).
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "kernel/KERN-TASK.h"

namespace {
// Counts the starting directory too: with a/b/c/d open below it, a directory found inside d can
// still be added as an entry but is not entered. It also sizes the two stacks in Add_tree_impl, so
// the check before a push must use the same value.
constexpr int MAX_LEVELS = 5;
}  // namespace

// An open archive. It is allocated with calloc and released with free, so its members must not
// need constructors or destructors.
struct Zip_writer {
  zipFile zf;
  // The writer's own copy, because its address goes to minizip in place of a file name and has to
  // outlive Open_writer.
  Zip_source src;
};

namespace {
// Returns null when memory runs out or minizip cannot open the archive. Otherwise the caller owns
// the writer and must end it with Zip_close_writer.
Zip_writer* Open_writer(const Zip_source& src, uint32_t flags) {
  Zip_writer* zw = static_cast<Zip_writer*>(std::calloc(1, sizeof(Zip_writer)));
  if (!zw) return nullptr;
  zw->src = src;
  zlib_filefunc64_def def;
  Zip_fill_filefunc(&def);
  int append;
  // ZIPW_OPEN_EXISTING wins when both flags are set.
  if (flags & ZIPW_OPEN_EXISTING) append = APPEND_STATUS_ADDINZIP;
  else if (flags & ZIPW_ADD_AFTER) append = APPEND_STATUS_CREATEAFTER;
  else {
    // With neither flag the content decides: adding needs a central directory to read, so an empty
    // archive, on disk or in memory, is created instead.
    bool exists = src.rec ? true : Fs_file_size(src.path) > 0;
    append = exists ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE;
    if (src.rec && src.rec->length == 0) append = APPEND_STATUS_CREATE;
  }
  zw->zf = zipOpen2_64(&zw->src, append, nullptr, &def);
  if (!zw->zf) {
    std::free(zw);
    return nullptr;
  }
  return zw;
}

// minizip's -1 means that the cause is in errno: -1 with errno 28 gives 28, and -1 with errno 0
// stays -1. Other codes pass through.
int Error_number(int r) { return r == -1 ? (Fs_errno() ? Fs_errno() : -1) : r; }

// Walks the tree depth first with an explicit stack of open directories and one shared path
// buffer, handing matching entries to Zip_add_file. The first error stops the walk, but the
// archive is still closed.
int Add_tree_impl(const Zip_source& src, const char* filter, const char* dir, uint32_t flags, int* dirs, int* files) {
  int local_dirs, local_files;
  // Zip_add_file counts through these pointers without a null check.
  if (!dirs) dirs = &local_dirs;
  if (!files) files = &local_files;
  *dirs = *files = 0;
  // Taken from src and not from zw->src, because it is still printed after Zip_close_writer has
  // freed zw.
  const char* name = Zip_source_name(&src);
  Zip_writer* zw = Open_writer(src, flags);
  if (!zw) {
    Debug_printf("Cannot create or open %s\n", name);
    return ZIP_BAD_ARG;
  }
  if (!dir) dir = "";
  Fs_dir* open_dirs[MAX_LEVELS];
  size_t rel_len[MAX_LEVELS];  // length of the relative path at each open level
  int levels = 0;
  open_dirs[0] = Fs_opendir(dir[0] ? dir : ".");
  if (!open_dirs[0]) {
    Debug_printf("Error opening directory %s\n", dir);
    Zip_close_writer(zw);
    return ZIP_BAD_ARG;
  }
  char* buf = static_cast<char*>(Malloc_32(0, COPY_BUF));
  if (!buf) {
    Debug_printf("error allocating memory for zip\n");
    Fs_closedir(open_dirs[0]);
    Zip_close_writer(zw);
    return ZIP_INTERNAL;
  }
  levels = 1;
  rel_len[0] = 0;

  // path = directory (with a separator) + relative path of the entry.
  char path[PATH_BUF + 1];
  size_t dlen = std::strlen(dir);
  int result = 0;
  if (dlen + 1 >= PATH_BUF) {
    result = ZIP_BAD_ARG;
    Debug_printf("Error opening directory %s\n", dir);
    levels = 0;
    Fs_closedir(open_dirs[0]);
  } else {
    std::memcpy(path, dir, dlen + 1);
    // "data" becomes "data/" and dlen goes from 4 to 5. An empty dir gets no separator, which
    // would turn relative paths into root paths.
    if (dlen > 0 && path[dlen - 1] != '/' && path[dlen - 1] != '\\') path[dlen++] = '/';
    path[dlen] = 0;
  }
  // Archive names start here, so dir itself is not stored in them.
  char* rel = path + dlen;

  while (levels > 0 && result == 0) {
    const char* entry = Fs_readdir(open_dirs[levels - 1]);
    if (!entry) {
      Fs_closedir(open_dirs[--levels]);
      continue;
    }
    if (!std::strcmp(entry, ".") || !std::strcmp(entry, "..")) continue;
    size_t base = rel_len[levels - 1];
    size_t elen = std::strlen(entry);
    if (dlen + base + elen >= PATH_BUF) continue;  // does not fit
    // Overwrites what the previous entry left after base, so closing a directory needs no cleanup
    // of the path. With dir "data", entry "sub" gives rel "sub/" and length 4 for the next level;
    // "a.txt" there gives "sub/a.txt".
    std::memcpy(rel + base, entry, elen + 1);
    int mode = Fs_file_mode(path);
    bool is_dir = mode == 68 || mode == 100;
    if (is_dir) {
      if (dlen + base + elen + 1 >= PATH_BUF) continue;  // no room for the '/'
      // The slash goes on before matching, so the filter sees directories as "sub/". It also marks
      // the entry as a directory in the archive and leads the names of its children.
      rel[base + elen] = '/';
      rel[base + elen + 1] = 0;
    }
    // Negative skips the entry and, for a directory, all below it. Zero adds it. A positive result
    // adds nothing but still lets a directory be entered, so deeper matches are found.
    int m = Match_wildcard(filter, rel);
    if (m < 0) continue;
    if (m == 0) {
      result = Zip_add_file(zw, path, rel, flags, buf, COPY_BUF, dirs, files);
      if (result != 0) break;
    }
    if (is_dir && levels < MAX_LEVELS) {
      Fs_dir* d = Fs_opendir(path);
      if (d) {
        open_dirs[levels] = d;
        rel_len[levels] = base + elen + 1;
        ++levels;
      }
    }
  }
  while (levels > 0) Fs_closedir(open_dirs[--levels]);
  if (result == ZIP_USER_QUIT) Debug_printf("user quit processing zip file %s\n", name);
  else if (result != 0) Debug_printf("error %d processing zip file %s\n", result, name);
  // Runs after an error too, and its own error is returned only when the walk had none.
  int c = Zip_close_writer(zw);
  if (c != 0 && result == 0) {
    c = Error_number(c);
    Debug_printf("error %d closing zip file %s\n", c, name);
    result = c;
  }
  Free_32(0, buf);
  return result;
}
}  // namespace

Zip_writer* Zip_open_writer(const char* archive, uint32_t flags) { return Open_writer(Zip_source{archive, nullptr}, flags); }
Zip_writer* Zip_open_writer(Mem_file* archive, uint32_t flags) { return Open_writer(Zip_source{nullptr, archive}, flags); }

// Writes the central directory through zipClose. The writer is freed even when that fails, so it
// must not be used or closed again.
int Zip_close_writer(Zip_writer* zw) {
  if (!zw) return ZIP_BAD_ARG;
  int r = zipClose(zw->zf, nullptr);
  std::free(zw);
  return r;
}

// Returns 0 when nothing is found, 68 for a directory and 70 for a file. The outputs are zeroed
// first, so they are defined in the 0 case; external_attr may be null, time may not.
int Zip_file_time(const char* path, Zip_time* time, uint32_t* external_attr) {
  std::memset(time, 0, sizeof *time);
  if (external_attr) *external_attr = 0;
  // The "&:" prefix selects a memory file, looked up by the whole path, prefix included.
  if (path && path[0] == '&' && path[1] == ':') {
    Mem_file* rec = Fs_find_mem_file(path);
    return rec ? Zip_file_time(rec, time, external_attr) : 0;
  }
  int mode = Fs_file_mode(path);
  if (mode == 0) return 0;
  time->seconds = Fs_file_time_pc(path);
  Secs_to_zip_time(time);
  // Mode 100 ends as 0x11, 68 as 0x10, 102 as 0x21 and other nonzero modes as 0x20.
  uint32_t attr = (mode == 68 || mode == 100) ? 0x10 : 0x20;
  if (mode == 100 || mode == 102) attr |= 0x01;
  if (external_attr) *external_attr = attr;
  return (mode == 68 || mode == 100) ? 68 : 70;
}

int Zip_file_time(Mem_file* rec, Zip_time* time, uint32_t* external_attr) {
  if (!rec) {
    std::memset(time, 0, sizeof *time);
    if (external_attr) *external_attr = 0;
    return 0;
  }
  *time = rec->time;
  if (external_attr) *external_attr = 0x80;
  return 70;
}

// Adds one file or directory as one entry. Once the entry is open, it is closed on read and write
// errors too, and the first error is returned. The caller supplies buf, which Add_tree_impl reuses
// for the whole walk.
int Zip_add_file(Zip_writer* zw, const char* path, const char* name, uint32_t flags, char* buf, int buf_size,
                 int* dirs, int* files) {
  Zip_time t;
  uint32_t attr = 0;
  int kind = Zip_file_time(path, &t, &attr);
  if (kind == 0) {
    Debug_printf("error %d opening %s for reading\n", FS_ENOENT, path);
    return -1;
  }
  while (*name == '/' || *name == '\\') ++name;
  char short_name[PATH_BUF + 1];
  if (flags & ZIPW_NO_PATHS) {
    size_t n = std::strlen(name);
    size_t end = n;
    if (end > 0 && (name[end - 1] == '/' || name[end - 1] == '\\')) --end;  // a directory keeps its '/'
    // "sub/a.txt" becomes "a.txt". For "sub/x/" end is 5 and start 4, which leaves "x/".
    size_t start = end;
    while (start > 0 && name[start - 1] != '/' && name[start - 1] != '\\') --start;
    size_t len = n - start;
    if (len > PATH_BUF) len = PATH_BUF;
    std::memcpy(short_name, name + start, len);
    short_name[len] = 0;
    name = short_name;
  }
  zip_fileinfo zi;
  std::memset(&zi, 0, sizeof zi);
  // A nonzero dosDate makes minizip ignore the separate date fields, left at zero here.
  zi.dosDate = t.dos_date_time;
  zi.external_fa = attr;
  bool is_dir = kind == 68;
  // Directories have no data and are stored with method 0. Negative window bits give deflate data
  // without a zlib header, as zip requires. The final 0 leaves zip64 off for the entry.
  int r = zipOpenNewFileInZip4_64(zw->zf, name, &zi, nullptr, 0, nullptr, 0, nullptr, is_dir ? 0 : Z_DEFLATED,
                                  is_dir ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                  Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, 0);
  if (r != ZIP_OK) {
    Debug_printf("Error %d preparing to zip %s\n", Error_number(r), name);
    return r;
  }
  int result = 0;
  if (flags & ZIPW_VERBOSE) Debug_printf(" %s\n", name);
  if (!is_dir) {
    Fs_handle h = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
    if (h == -1) {
      result = Fs_errno() ? Fs_errno() : -1;
      Debug_printf("error %d opening %s for reading\n", result, path);
    } else {
      for (;;) {
        int n = Fs_read(h, buf, buf_size);
        if (n < 0) {
          result = Fs_errno() ? Fs_errno() : -1;
          Debug_printf("error %d reading %s\n", result, path);
          break;
        }
        if (n == 0) break;
        // Writes the n bytes just read, so a short read is no problem; only 0 ends the loop.
        int w = zipWriteInFileInZip(zw->zf, buf, (unsigned)n);
        if (w != ZIP_OK) {
          result = w;
          Debug_printf("error %d zipping %s\n", Error_number(w), path);
          break;
        }
      }
      Fs_close(h);
    }
  }
  int c = zipCloseFileInZip(zw->zf);
  if (c != ZIP_OK) {
    Debug_printf("error %d closing %s in the zipfile\n", Error_number(c), name);
    if (result == 0) result = c;
  }
  // Counts entries that were written and closed without error.
  if (result == 0) {
    if (is_dir) ++*dirs;
    else ++*files;
  }
  return result;
}

int Zip_add_tree(const char* archive, const char* filter, const char* dir, uint32_t flags, int* dirs, int* files) {
  return Add_tree_impl(Zip_source{archive, nullptr}, filter, dir, flags, dirs, files);
}
int Zip_add_tree(Mem_file* archive, const char* filter, const char* dir, uint32_t flags, int* dirs, int* files) {
  return Add_tree_impl(Zip_source{nullptr, archive}, filter, dir, flags, dirs, files);
}
