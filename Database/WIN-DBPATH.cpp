// The database folder: one rule for every path that names it or a file in it.
#include <cstdio>
#include <cstring>

#include "flash/FLASH.h"
#include "flash/FLASH-PATH.h"
#include "Database/WIN-STATE.h"

char szDbPath[DB_PATH_SIZE] = "./";

int Db_folder_path(char* out, const char* base, const char* path) {
  out[0] = 0;
  if (!path) return 0;
  // A drive letter names another volume: never inside the data directory.
  if (path[0] && path[1] == ':') return 0;
  char work[2 * DB_PATH_SIZE];
  const bool from_root = path[0] == '/' || path[0] == '\\';
  if (std::snprintf(work, sizeof work, "%s/%s", from_root || !base ? "" : base, path) >= (int)sizeof work)
    return 0;
  if (!from_root && base && base[0] && base[1] == ':') return 0;
  constexpr int MAX_PARTS = 64;
  const char* parts[MAX_PARTS];
  const int n = Fs_split_path(work, parts, MAX_PARTS);
  if (n < 0) return 0;
  int len = 0;
  out[len++] = '/';
  for (int i = 0; i < n; ++i) {
    const int plen = (int)std::strlen(parts[i]);
    if (len + plen + 2 > DB_PATH_SIZE) {
      out[0] = 0;
      return 0;
    }
    std::memcpy(out + len, parts[i], plen);
    len += plen;
    out[len++] = '/';
  }
  out[len] = 0;
  return 1;
}

int Db_folder_exists(const char* folder) {
  const int mode = folder && folder[0] ? Fs_file_mode(folder) : 0;
  return mode == 68 || mode == 100 ? 1 : 0;
}

int Change_db_path(const char* path) {
  char folder[DB_PATH_SIZE];
  if (!Db_folder_path(folder, szDbPath, path) || !Db_folder_exists(folder)) return 0;
  std::snprintf(szDbPath, sizeof szDbPath, "%s", folder);
  return 1;
}

int Db_path_file(char* out, int size, const char* name) {
  out[0] = 0;
  if (!name || !name[0] || std::strchr(name, '/') || std::strchr(name, '\\') || std::strcmp(name, ".") == 0 ||
      std::strcmp(name, "..") == 0)
    return 0;
  char folder[DB_PATH_SIZE];
  if (!Db_folder_path(folder, nullptr, szDbPath)) return 0;
  if (std::snprintf(out, size, "%s%s", folder, name) >= size) {
    out[0] = 0;
    return 0;
  }
  return 1;
}
