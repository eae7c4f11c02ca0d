// Fuzz target: the zip reader over an in-memory archive (listing, lookup, extraction).
#include <dirent.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/KERNEL.h"
#include "port/PORT.h"

namespace {
// The data directory lies in a sandbox of its own; anything else appearing in the sandbox was
// written outside the data directory.
std::string sandbox;

void Check_sandbox() {
  DIR* d = opendir(sandbox.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..") || !std::strcmp(e->d_name, "data")) continue;
    std::abort();  // a member escaped the data directory
  }
  closedir(d);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = [] {
    char tmpl[] = "/tmp/zip_fuzz_XXXXXX";
    if (mkdtemp(tmpl)) {
      sandbox = tmpl;
      Fs_set_data_dir((sandbox + "/data").c_str());
      // The sandbox goes with the run.
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(sandbox, ec);
      });
    }
    return true;
  }();
  (void)init;
  if (size > (1 << 20)) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  Mem_file archive;
  Mem_file_init(&archive, "&:fuzz.zip", bytes.data(), (int32_t)size, (int32_t)size);

  Unzip_archive* za = nullptr;
  if (Unzip_list(&za, &archive, "**") == 0) {
    for (int i = 0; i < 1000 && Unzip_list_next(za, "**") == 0; ++i) {
    }
    Unzip_close(za);
  }
  Unzip_member_info info;
  Unzip_find_member(&archive, "*", &info);

  static uint8_t out[4096];
  Mem_file dest;
  Mem_file_init(&dest, "&:", out, 0, sizeof out, 1);
  int dirs = 0, files = 0;
  Unzip_files(&archive, "**", &dest, 0, &dirs, &files, 0);
  Unzip_files(&archive, "**", "", UNZ_TEST_ONLY | UNZ_VERBOSE, &dirs, &files, 0);
  Unzip_files(&archive, "**", "x/", UNZ_NO_OVERWRITE, &dirs, &files, 0);
  Check_sandbox();
  return 0;
}
