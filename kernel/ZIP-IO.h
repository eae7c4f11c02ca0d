// Private to the zip commands: the zip library reaches files only through the file layer.
#pragma once
#include "kernel/KERN-TEXT.h"
// After KERN-TEXT.h (ZIP_OK).
#include <minizip/ioapi.h>

// Room for a path in an archive or on the file layer (without its NUL), and the bytes one step
// of a member's copy moves.
constexpr int PATH_BUF = 260;
constexpr int COPY_BUF = 16384;

// What an archive is: a file-layer path or an in-memory record (rec wins when set).
struct Zip_source {
  const char* path;
  Mem_file* rec;
};

// Fills the library's I/O table with the file-layer callbacks. The "file name" handed to the
// library's open calls must be a Zip_source*.
void Zip_fill_filefunc(zlib_filefunc64_def* def);

// Debug text of a source: its path or record name.
const char* Zip_source_name(const Zip_source* src);
