// The device-file directory listing: the members of the device archive and the device files of the
// device directory, one sorted list per user connection, with each file's date, revision and
// released flag; and the listing of the user's web folder in the same form.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEV-PRIV.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/ZIP-IO.h"
// After ZIP-IO.h (ZIP_OK).
#include <minizip/unzip.h>

namespace {
constexpr int kMaxNames = 400;
constexpr int kPoolSize = 8401;
char pool[kPoolSize];
int pool_len = 0;  // bytes used
int pool_count = 0;
int dir_conn = 1;

// Inserts a name into the sorted pool (no two names equal without regard to case). 1 done (or
// already there), 0 the pool is full or the name empty.
int Pool_insert(const char* name) {
  if (!name[0]) return 0;
  int len = int(std::strlen(name)) + 1;
  // Find the insertion point: after the last name that sorts before the new one.
  int at = 0;
  for (int off = 0, i = 0; i < pool_count; ++i) {
    int c = Compare_nocase(pool + off, name);
    if (c == 0) return 1;
    int l = int(std::strlen(pool + off)) + 1;
    if (c < 0) at = off + l;
    off += l;
  }
  if (pool_count >= kMaxNames || pool_len + len > kPoolSize) return 0;
  std::memmove(pool + at + len, pool + at, size_t(pool_len - at));
  std::memcpy(pool + at, name, size_t(len));
  pool_len += len;
  ++pool_count;
  return 1;
}
// The pooled names become the listing of the connection.
void store_pool() {
  Gl_putval(pool_count, octl_dir_result_num, dir_conn);
  const char* p = pool;
  for (int r = 1; r <= pool_count; ++r) {
    Gl_puts(p, octl_dir_result, r, dir_conn);
    p += std::strlen(p) + 1;
  }
}
// The folder of the user's web pages.
constexpr const char* Web_dir = "/User/html/";
}  // namespace

void get_dir_info(uint8_t clear) {
  dir_conn = 1;  // the program's own connection
  pool_len = 0;
  pool_count = 0;
  if (clear) {
    Gl_putval(0, octl_dir_result_num, dir_conn);
    return;
  }
  Register_device_archive();
  Zip_source src{nullptr, Fs_find_mem_file("&:edf.zip")};
  zlib_filefunc64_def def;
  Zip_fill_filefunc(&def);
  unzFile uf = src.rec ? unzOpen2_64(&src, &def) : nullptr;
  if (uf) {
    int code = unzGoToFirstFile(uf);
    for (int m = 0; code == UNZ_OK && m < kMaxNames && pool_count < kMaxNames; ++m) {
      char name[22];
      unz_file_info64 info;
      if (unzGetCurrentFileInfo64(uf, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK &&
          info.size_filename <= 20 && std::strlen(name) <= 20 && !Pool_insert(name)) {
        code = 98;
        break;
      }
      code = unzGoToNextFile(uf);
    }
    unzClose(uf);
    if (code != UNZ_END_OF_LIST_OF_FILE) Debug_printf("Error %d; get_dir_info; fcount=%d\n", code, pool_count);
  }
  if (Fs_dir* d = Fs_opendir(Device_dir())) {
    for (const char* nm; pool_count < kMaxNames && (nm = Fs_readdir(d));) {
      if (std::strlen(nm) > 20 || Match_wildcard("*.emf;*.edf;*.udf;*.lst;logo.lgo;tx*.upd;*.txt;*.cfx", nm) != 0)
        continue;
      if (!Pool_insert(nm)) {
        Debug_printf("Error 99; get_dir_info; fcount=%d\n", pool_count);
        break;
      }
    }
    Fs_closedir(d);
  }
  store_pool();
}

void get_web_dir_info() {
  dir_conn = 1;
  pool_len = 0;
  pool_count = 0;
  if (Fs_dir* d = Fs_opendir(Web_dir)) {
    for (const char* nm; pool_count < kMaxNames && (nm = Fs_readdir(d));) {
      if (std::strlen(nm) > 20) continue;
      if (!Pool_insert(nm)) break;
    }
    Fs_closedir(d);
  }
  store_pool();
}

void Read_edf_file_revision(const char* name, uint8_t web) {
  if (!name) return;
  int n = Db_getval(octl_dir_result_num, dir_conn);
  int r = 0;
  for (int i = 1; i <= n && !r; ++i) {
    char listed[24];
    Db_gets(listed, octl_dir_result, i, dir_conn);
    if (std::strcmp(listed, name) == 0) r = i;
  }
  if (!r) return;  // only listed names (leaf names of the listing) are read
  uint32_t t = 0;
  static char head[501];
  int got = 0;
  if (web) {
    char path[300];
    std::snprintf(path, sizeof path, "%s%s", Web_dir, name);
    t = Fs_file_time(path);
  } else {
    Register_device_archive();
    const char* source = nullptr;
    got = Load_file_ex(head, Device_dir(), name, nullptr, 500, &t, nullptr, Device_archive_name(), &source);
    // A file of the directory comes with the host's local time; the listing shows the
    // controller's local time, as for the web folder. An archive member keeps the local time
    // stored with it.
    if (t != 0 && source && std::strcmp(source, Device_archive_name()) != 0) {
      char path[300];
      const char* dir = Device_dir();
      const size_t len = std::strlen(dir);
      const bool sep = len == 0 || dir[len - 1] == '/' || dir[len - 1] == '\\';
      std::snprintf(path, sizeof path, "%s%s%s", dir, sep ? "" : "\\", name);
      t = Fs_file_time(path);
    }
  }
  Gl_putval(int32_t(t), octl_dir_result_date, r, dir_conn);
  if (web || got <= 0) return;
  head[got] = 0;
  char rev[16] = "";
  if (!Get_key_value(rev, head, head + got, 8, "Revision:")) rev[0] = 0;
  Gl_puts(rev, octl_dir_result_ver, r, dir_conn);
  int beta = std::strstr(name, ".edf") && !Find_text(head, head + got, "<0013_RELEASED_EDF_FILE>") ? 1 : 0;
  Gl_putval(beta, octl_dir_result_beta, r, dir_conn);
}
