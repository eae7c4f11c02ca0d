// The database folder: one rule for every path that names it or a file in it.
#include <cstdio>
#include <cstring>

#include "flash/FLASH.h"
#include "flash/FLASH-PATH.h"
#include "Database/WIN-STATE.h"

char szDbPath[DB_PATH_SIZE] = "./";

int Db_folder_path(char* out, const char* base, const char* path) {
  // The canonical path with a '/' after it ("/" stays "/").
  const int n = Fs_canonical_path(out, DB_PATH_SIZE - 1, base, path);
  if (n < 0) return 0;
  if (n > 1) {
    out[n] = '/';
    out[n + 1] = 0;
  }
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
