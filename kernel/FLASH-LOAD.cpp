// Whole-file loading: from a directory or an archive member, whichever is newer.
#include <cstdio>
#include <cstring>

#include "flash/FLASH.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/KERN-TASK.h"

// Loads a whole file into memory, from an archive when the member there is at least as new as the
// file on disk, otherwise from the directory. Load_file_ex makes the choice; when the caller
// passes utf8, text that starts with a UTF-8 byte order mark is converted and the result ends with
// a zero byte. Load_file puts its result in this shared buffer, so the next call overwrites it.
char load_file_buffer[LOAD_FILE_SIZE + 1];

int Utf8_bom_convert(char* buffer, int length, int* utf8) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(buffer);
  if (length > 2 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    if (utf8) *utf8 = length;
    return Convert_from_utf8(buffer, length, length);
  }
  if (utf8) *utf8 = 0;
  return length;
}

int Read_utf8_text(Fs_handle h, char* buffer, int count, int* utf8) {
  int n = Fs_read(h, buffer, count);
  if (n <= 0) {
    if (utf8) *utf8 = 0;
    return n;
  }
  return Utf8_bom_convert(buffer, n, utf8);
}

// A null buffer only asks for time, size and source. With utf8 the buffer needs capacity + 1
// bytes, because the final zero may land at index capacity; without it the raw bytes are left
// unterminated.
int Load_file_ex(char* buffer, const char* directory, const char* name, int* utf8, int capacity, uint32_t* out_time,
                 long* out_size, const char* archive, const char** out_source) {
  if (!directory) directory = "";
  if (!name) name = "";
  if (capacity < 0) capacity = 0;
  char path[512];
  size_t dlen = std::strlen(directory);
  bool sep = dlen == 0 || directory[dlen - 1] == '/' || directory[dlen - 1] == '\\';
  if (std::snprintf(path, sizeof path, "%s%s%s", directory, sep ? "" : "\\", name) >= (int)sizeof path) {
    Debug_printf("Load_file: path too long\n");
    if (buffer && capacity > 0) buffer[0] = 0;
    return -1;
  }
  // Archive members are looked up by bare file name, so dir/a.txt searches for a.txt.
  const char* member = name;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\') member = p + 1;

  uint32_t ftime = 0;
  long fsize = 0;
  if (out_time || out_size || archive) Fs_stat(path, &ftime, &fsize);

  if (archive) {
    Unzip_member_info info;
    if (Unzip_find_member(archive, member, &info) == 0 &&
        (ftime == 0 || Same_time(ftime, info.time.seconds) || ftime < info.time.seconds)) {
      if (!buffer) {
        if (out_size) *out_size = (long)info.uncompressed_size;
        if (out_time) *out_time = info.time.seconds;
        if (out_source) *out_source = archive;
        if (utf8) *utf8 = 0;
        return 0;
      }
      Mem_file rec;
      Mem_file_init(&rec, "&:", buffer, 0, capacity, 1);
      int files = 0;
      int r = Unzip_files(archive, member, &rec, 0, nullptr, &files, 4);
      // Anything but exactly one extracted member falls through to the file on disk.
      if (r == 0 && files == 1) {
        int result = rec.length;
        if (out_size) *out_size = (long)info.uncompressed_size;
        if (out_time) *out_time = info.time.seconds;
        if (out_source) *out_source = archive;
        if (utf8) {
          if (result > 0) {
            // Carriage returns go first, so *utf8 reports the length after they are removed.
            result = Strip_cr(buffer, buffer + result, 0);
            result = Utf8_bom_convert(buffer, result, utf8);
          } else {
            *utf8 = 0;
          }
          buffer[result > 0 ? result : 0] = 0;
        }
        return result;
      }
    }
  }

  // Set before the open, so they are filled in even when it fails with -1.
  if (out_time) *out_time = ftime;
  if (out_size) *out_size = fsize;
  if (out_source) *out_source = directory;
  if (!buffer) {
    if (utf8) *utf8 = 0;
    return 0;
  }
  Fs_handle h = Fs_open_mode(path, FS_O_RDONLY, 0);
  if (h == -1) {
    if (capacity > 0 || utf8) buffer[0] = 0;
    if (utf8) *utf8 = 0;
    return -1;
  }
  int result;
  if (utf8) {
    result = Read_utf8_text(h, buffer, capacity, utf8);
    buffer[result > 0 ? result : 0] = 0;
  } else {
    result = Fs_read(h, buffer, capacity);
  }
  Fs_close(h);
  return result;
}

int Load_file(const char* directory, const char* name, int* utf8) {
  return Load_file_ex(load_file_buffer, directory, name, utf8, LOAD_FILE_SIZE, nullptr, nullptr, nullptr, nullptr);
}
