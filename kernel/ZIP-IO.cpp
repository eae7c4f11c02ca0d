// The zip library's file I/O over the file layer, so archives may be host files or in-memory files.
#include "kernel/ZIP-IO.h"

#include <climits>
#include <new>

namespace {
// Lets minizip read and write archives through the Fs_ layer, whether the archive is a path or an
// in-memory record. Zip_fill_filefunc hands the library a table of callbacks; Zio_open makes a
// Zip_stream, the library passes it back to the other callbacks, and Zio_close deletes it. A
// failed read or write leaves its code in err, which stays set until the stream is closed.
struct Zip_stream {
  Fs_handle h;
  int err;
};

// The library's file name argument is really a Zip_source pointer. A mode that includes writing
// keeps the existing contents with the existing flag and truncates only with the create flag.
voidpf ZCALLBACK Zio_open(voidpf, const void* filename, int mode) {
  const Zip_source* src = static_cast<const Zip_source*>(filename);
  if (!src) return nullptr;
  int flags = FS_O_BINARY;
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ) {
    flags |= FS_O_RDONLY;
  } else if (mode & ZLIB_FILEFUNC_MODE_EXISTING) {
    flags |= FS_O_RDWR;
  } else if (mode & ZLIB_FILEFUNC_MODE_CREATE) {
    flags |= FS_O_RDWR | FS_O_CREAT | FS_O_TRUNC;
  } else {
    return nullptr;
  }
  Fs_handle h = src->rec ? Fs_open_mode(src->rec, flags, FS_S_IRW) : Fs_open_mode(src->path, flags, FS_S_IRW);
  if (h == -1) return nullptr;
  Zip_stream* s = new (std::nothrow) Zip_stream{h, 0};
  // Without a stream the library could not close the handle later, so it is closed here.
  if (!s) Fs_close(h);
  return s;
}

uLong ZCALLBACK Zio_read(voidpf, voidpf stream, void* buf, uLong size) {
  Zip_stream* s = static_cast<Zip_stream*>(stream);
  // Fs_read takes an int, so a larger request is cut and comes back as a short count.
  int n = Fs_read(s->h, buf, size > INT_MAX ? INT_MAX : (int)size);
  if (n < 0) {
    s->err = Fs_errno() ? Fs_errno() : -1;
    return 0;
  }
  return (uLong)n;
}

uLong ZCALLBACK Zio_write(voidpf, voidpf stream, const void* buf, uLong size) {
  Zip_stream* s = static_cast<Zip_stream*>(stream);
  int n = Fs_write(s->h, buf, size > INT_MAX ? INT_MAX : (int)size);
  if (n < 0) {
    s->err = Fs_errno() ? Fs_errno() : -1;
    return 0;
  }
  return (uLong)n;
}

ZPOS64_T ZCALLBACK Zio_tell(voidpf, voidpf stream) {
  Zip_stream* s = static_cast<Zip_stream*>(stream);
  long r = Fs_lseek(s->h, 0, 1);
  return r < 0 ? (ZPOS64_T)-1 : (ZPOS64_T)r;
}

// Success is 0, not the new position, as the library expects.
long ZCALLBACK Zio_seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  Zip_stream* s = static_cast<Zip_stream*>(stream);
  int o;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: o = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: o = 1; break;
    case ZLIB_FILEFUNC_SEEK_END: o = 2; break;
    default: return -1;
  }
  if (offset > (ZPOS64_T)LONG_MAX && origin == ZLIB_FILEFUNC_SEEK_SET) return -1;
  return Fs_lseek(s->h, (long)offset, o) < 0 ? -1 : 0;
}

int ZCALLBACK Zio_close(voidpf, voidpf stream) {
  Zip_stream* s = static_cast<Zip_stream*>(stream);
  int r = Fs_close(s->h);
  delete s;
  return r;
}

int ZCALLBACK Zio_error(voidpf, voidpf stream) { return static_cast<Zip_stream*>(stream)->err; }
}  // namespace

void Zip_fill_filefunc(zlib_filefunc64_def* def) {
  def->zopen64_file = Zio_open;
  def->zread_file = Zio_read;
  def->zwrite_file = Zio_write;
  def->ztell64_file = Zio_tell;
  def->zseek64_file = Zio_seek;
  def->zclose_file = Zio_close;
  def->zerror_file = Zio_error;
  def->opaque = nullptr;
}

const char* Zip_source_name(const Zip_source* src) {
  if (!src) return "";
  if (src->rec) return src->rec->name;
  return src->path ? src->path : "";
}
