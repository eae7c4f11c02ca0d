// The state-file dialog: listing the state files of the database folder, the name and description
// checks, and the save.
#include "win/WIN-STATEDLG.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "Database/WIN-STATE.h"
#include "flash/FLASH.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"

// Reads the head of each state file in the database folder to build sorted, tab-separated list
// lines, and turns typed text into the name and description a save needs. The two checks clear
// their output first and fill it only on success. The existence test and the save both map a base
// name to a file name through State_file_name, whose empty result means there is no usable file.
State_dialog_result State_dialog_chosen;

namespace {
// Files of a version above this one cannot be loaded by the current software.
constexpr int32_t UPLOAD_VERSION_LIMIT = 2244;

// The length must exceed 4, so a bare ".S74" with no base name does not count.
bool Has_s74_extension(const char* n) {
  size_t k = std::strlen(n);
  return k > 4 && (!std::strcmp(n + k - 4, ".S74") || !std::strcmp(n + k - 4, ".s74"));
}
}  // namespace

const char* State_dialog_error_caption() { return Get_phrase(MPH_Input_Error); }
const char* State_dialog_bad_name() { return Get_phrase(MPH_Invalid_File_Name); }
const char* State_dialog_bad_desc() { return Get_phrase(MPH_Invalid_File_Description); }

std::vector<std::string> State_dialog_list(int upload_mode) {
  std::vector<std::string> names, lines;
  if (Fs_dir* d = Fs_opendir(szDbPath)) {
    while (const char* n = Fs_readdir(d))
      if (Has_s74_extension(n)) names.push_back(n);
    Fs_closedir(d);
  }
  for (const std::string& file : names) {
    char shown[13];
    State_file_name(shown, file.c_str(), 0);
    if (!shown[0]) continue;
    Fs_handle h = Fs_open((std::string(szDbPath) + file).c_str(), FS_O_RDONLY | FS_O_BINARY);
    if (h < 0) continue;
    // Room for the longest head: 30 description characters, their terminating zero and 16 header
    // bytes make 47.
    uint8_t buf[47] = {};
    int got = Fs_read(h, buf, sizeof buf);
    Fs_close(h);
    if (got <= 0) continue;
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(buf, 0, std::min(got, 31)));
    if (!zero) continue;   // a description over 30 characters
    const size_t dlen = size_t(zero - buf);
    const uint8_t* hdr = zero + 1;   // the image stream's first 16 bytes
    // A file too short for the whole header is left out; with a 5-character description at least
    // 22 bytes must have been read.
    if (got < int(dlen + 1 + 16)) continue;
    // The version number is stored high byte first.
    const int32_t number = int32_t(uint32_t(hdr[4]) << 24 | uint32_t(hdr[5]) << 16 | uint32_t(hdr[6]) << 8 | hdr[7]);
    Db_version ver{};
    Decode_version_number(&ver, number, -1);
    // Dividing by 10 ignores the last digit: 2249 gives 224 and stays, 2250 gives 225 and is left
    // out.
    if (upload_mode && (ver.number <= 0 || !ver.letter || ver.number / 10 > UPLOAD_VERSION_LIMIT / 10)) continue;
    const int hour = hdr[11];
    // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 01 PM.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::string lower = shown;
    for (char& c : lower) c = char(std::tolower((unsigned char)c));
    char line[160];
    std::snprintf(line, sizeof line, "%s\t%s\t%02d/%02d/%02d %02d:%02d %cM\t%.*s", lower.c_str(), ver.text, hdr[8], hdr[9],
                  hdr[10], h12, hdr[12], hour < 12 ? 'A' : 'P', int(dlen), reinterpret_cast<const char*>(buf));
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The text must not lie in out, which is cleared before the text is read.
int State_dialog_check_name(const char* text, int save_mode, char* out) {
  out[0] = '\0';
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') text++;
  size_t n = std::strlen(text);
  while (n && (text[n - 1] == ' ' || text[n - 1] == '\r' || text[n - 1] == '\n')) n--;
  if (n < 1 || n > 8) return 0;
  char name[9];
  for (size_t i = 0; i < n; i++) {
    const char c = char(std::tolower((unsigned char)text[i]));   // the field shows lower case
    if (save_mode && !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return 0;
    name[i] = char(std::toupper((unsigned char)c));
  }
  if (save_mode && name[0] == '-') return 0;
  name[n] = '\0';
  std::memcpy(out, name, n + 1);
  return 1;
}

int State_dialog_check_desc(const char* text, char* out) {
  out[0] = '\0';
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') text++;
  if (!*text) return 0;
  // The size 31 includes the terminator, so out needs 31 bytes; trailing blanks are kept.
  std::snprintf(out, 31, "%s", text);
  return 1;
}

int State_dialog_file_exists(const char* name) {
  char file[13];
  State_file_name(file, name, 1);
  if (!file[0]) return 0;
  char path[DB_PATH_SIZE + 16];
  if (!Db_path_file(path, sizeof path, file)) return 0;
  Fs_handle h = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
  if (h < 0) return 0;
  Fs_close(h);
  return 1;
}

int State_dialog_save(const char* name, const char* desc) {
  char file[13];
  State_file_name(file, name, 1);
  int ok = file[0] ? Save_state_file(file, desc, 0) : 0;
  Remember_state_file(name);
  return ok;
}
