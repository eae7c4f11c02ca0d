// Helpers of the phrase tests: phrase files and language archives made in memory.
#pragma once
#include "kernel/KERNEL.h"  // before zip.h, whose ZIP_ macros would hide the kernel's constants
#include "port/PORT.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>


// A phrase file: the header record, then the entries (each followed by its NUL); `raw` is appended
// as it is (for width marks and comment records written by hand).
inline std::string Lng_file(const std::string& code, const std::vector<std::string>& entries) {
  std::string f = code + " phrases.tbl 1.627 1445517094 10-22-15 08:31\n";
  f.push_back('\0');
  for (const std::string& e : entries) {
    f += e;
    f.push_back('\0');
  }
  return f;
}

// The entries of a file with `count` phrases, phrase j reading prefix + j (phrase 0 "?" in English).
inline std::vector<std::string> Numbered_entries(const std::string& prefix, int count = PHRASE_COUNT) {
  std::vector<std::string> v;
  for (int j = 0; j < count; ++j) v.push_back(j == 0 ? (prefix == "e" ? "?" : "") : prefix + std::to_string(j));
  return v;
}

// A zip archive holding the given members, as bytes.
inline std::vector<uint8_t> Make_zip(const std::map<std::string, std::string>& members) {
  char path[] = "/tmp/phrase_test_zipXXXXXX";
  int fd = mkstemp(path);
  close(fd);
  zipFile z = zipOpen(path, APPEND_STATUS_CREATE);
  for (const auto& [name, data] : members) {
    zip_fileinfo info{};
    zipOpenNewFileInZip(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(z, data.data(), static_cast<unsigned>(data.size()));
    zipCloseFileInZip(z);
  }
  zipClose(z, nullptr);
  std::vector<uint8_t> bytes;
  if (FILE* f = fopen(path, "rb")) {
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(f);
  }
  unlink(path);
  return bytes;
}

// Loads the phrase table from an archive with the given members (after the start-up step).
struct Test_archive {
  std::vector<uint8_t> bytes;
  Mem_file rec{};
  explicit Test_archive(const std::map<std::string, std::string>& members) : bytes(Make_zip(members)) {
    Mem_file_init(&rec, "&:test.zip", bytes.data(), static_cast<int32_t>(bytes.size()), static_cast<int32_t>(bytes.size()));
  }
  void Load() {
    Build_mmi_name_tables();
    Load_phrase_files(&rec);
  }
  ~Test_archive() { Load_phrases(); }  // back to the program's phrases
};

// Collects the diagnostic output while it lives.
struct Diag_capture {
  static std::string& Text() {
    static std::string text;
    return text;
  }
  Diag_capture() {
    Text().clear();
    Port_set_diag_sink([](const char* t) { Text() += t; });
  }
  ~Diag_capture() { Port_set_diag_sink(nullptr); }
};
