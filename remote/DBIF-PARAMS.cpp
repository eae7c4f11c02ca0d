// DBIF-PARAMS.cpp -- remote parameter access (828 read and write) and the parameter file
// "params.p74" (902 save, 903 load), served in both roles.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "remote/REMOTE-INT.h"

const char* Params_file_name = ".\\params.p74";

namespace {
constexpr int ELEM_HDR = 12;
constexpr int BP_CLASS_NETWORKED = 2;

struct Elem_addr {
  int form, pnum, point, i1, i2, i3;
  bool networked;
};

Elem_addr Params_read_header(const Task_msg* m) {
  Elem_addr a{};
  a.form = m->data[0];
  a.pnum = Get16(m->data + 2);
  a.point = Get16(m->data + 4);
  a.i1 = Get16(m->data + 6);
  a.i2 = Get16(m->data + 8);
  a.i3 = Get16(m->data + 10);
  const int pidx = Db_pidx(a.pnum);
  a.networked = pidx >= 0 && Parm_defs[pidx].bp_class == BP_CLASS_NETWORKED;
  return a;
}

// Words that carry an address in this controller's memory (a Dimlist, a point list) mean nothing
// in a request from another unit: such a request is refused before any word is read.
bool Memory_word(const Elem_addr& a) {
  for (int32_t w : {a.networked ? a.i1 : a.point, a.i1, a.i2, a.i3})
    if (w == DIMLIST || w == LDIMLIST || w == BPLIST) return true;
  return false;
}

int Range_size(const Elem_addr& a) {
  if (Memory_word(a)) return 0;
  const auto range = [&](auto... w) { return Db_elem_range(a.form, a.pnum, w...); };
  return a.networked ? Db_call_words(a.pnum, {a.point, a.i1, a.i2, a.i3}, range) : Db_call_words(a.pnum, {a.i1, a.i2, a.i3}, range);
}

// The reply text with its NUL; printed too when the request came from another node.
void Reply_text(Task_msg* m, int result, const char* text) {
  const int n = int(std::min(std::strlen(text), size_t(MSG_DATA_SIZE - 1)));
  std::memcpy(m->data, text, size_t(n));
  m->data[n] = 0;
  m->length = uint16_t(n + 1);
  m->answer_code = uint8_t(result);
  if (Node_of(m->destination) != this_unit_addr) Debug_printf("%s\n", text);
}

// The reply of a save or load: "params.p74 <done>; blocks=n" or the error with its result.
void Reply_result(Task_msg* m, int r, const char* done, const char* op, int blocks) {
  char text[100];
  if (r == 0) std::snprintf(text, sizeof text, "params.p74 %s; blocks=%d\n", done, blocks);
  else std::snprintf(text, sizeof text, "Error %d attempting %s", r, op);
  Reply_text(m, r, text);
}

// Progress mark after block i (from 0) of a save or load.
void Progress_mark(int i) {
  if ((i + 1) % 40 == 0) Debug_printf("|\n");
  else if ((i + 1) % 10 == 0) Debug_printf("|");
  else Debug_printf(".");
}
}  // namespace

void Params_read_reply(Task_msg* m) {
  if (m->length < ELEM_HDR) {
    m->answer_code = VAL;
    m->length = 0;
    return;
  }
  const Elem_addr a = Params_read_header(m);
  if (a.pnum == 1001) {
    Put32(m->data + ELEM_HDR, uint32_t(this_compile_ver.ext ? this_compile_ver.ext : DB_VERSION_EXT));
    m->length = ELEM_HDR + 4;
    return;
  }
  if (Db_pidx(a.pnum) < 0) {
    m->answer_code = PNUM;
    m->length = 0;
    return;
  }
  // The value goes into the message: a range that does not fit behind the header is refused before
  // anything is read.
  const int size = Range_size(a);
  if (size <= 0 || size > MSG_DATA_SIZE - ELEM_HDR) {
    m->answer_code = size <= 0 ? DIM : BUFLEN;
    m->length = 0;
    return;
  }
  // The words the parameter's address takes (the request always carries four).
  uint8_t* const out = m->data + ELEM_HDR;
  const int r = a.networked ? Db_call_words(a.pnum, {a.point, a.i1, a.i2, a.i3}, [&](auto... w) { return Db_get(a.form, out, a.pnum, w...); })
                            : Db_call_words(a.pnum, {a.i1, a.i2, a.i3}, [&](auto... w) { return Db_get(a.form, out, a.pnum, w...); });
  m->answer_code = uint8_t(r);
  m->length = r == 0 ? uint16_t(ELEM_HDR + size) : 0;
}

void Params_put_block(Task_msg* m) {
  int result;
  if (m->length < ELEM_HDR) {
    result = VAL;
  } else {
    const Elem_addr a = Params_read_header(m);
    if (Db_pidx(a.pnum) < 0) {
      result = PNUM;
    } else {
      const int size = Range_size(a);
      if (size <= 0 || m->length != ELEM_HDR + size) {
        result = VAL;
      } else {
        const int sender = Node_of(m->destination);
        const bool from_controller = unit_type != 82 && sender < 10 && sender != this_74_addr;
        const uint8_t* v = m->data + ELEM_HDR;
        // The words the parameter's address takes (the request always carries four).
        const auto put = [&](auto... w) {
          return from_controller ? Gl_hbput(a.form, v, a.pnum, w...) : Gl_put(a.form, v, a.pnum, w...);
        };
        result = a.networked ? Db_call_words(a.pnum, {a.point, a.i1, a.i2, a.i3}, put)
                             : Db_call_words(a.pnum, {a.i1, a.i2, a.i3}, put);
      }
    }
  }
  m->answer_code = uint8_t(result);
  Global_put_flush();
}

void Db_save_params_file(Task_msg* m) {
  char text[100];
  const int count = Build_pnum_list(m->data, m->length / 2, false);
  if (count == 0) {
    Reply_text(m, 2, "Error: No valid parameters in DB_SAVE_PARAMS request list");
    return;
  }
  Db_lock();
  int r = Db_prepare_to_save(&Dbif_stream_ctx, Dbif_block(), MSG_DATA_SIZE, 4, Dbif_pnum_list);
  if (r != 0) {
    Db_unlock();
    std::snprintf(text, sizeof text, "Error %d attempting DB_SAVE_PARAMS Db_prepare_to_save", r);
    Reply_text(m, r, text);
    return;
  }
  Debug_printf("Saving %d parameter(s) to params.p74 (%d..%d):\n", count, Dbif_pnum_list[1], Dbif_pnum_list[count]);
  int i = 0;
  const Fs_handle h = Fs_creat(Params_file_name, FS_O_WRONLY | FS_O_BINARY);
  if (h < 0) {
    r = DbFILE;
  } else {
    char name[64] = {};
    Get_unit_name(name, sizeof name);
    const int n = int(std::strlen(name)) + 1;
    r = Fs_write(h, name, n) == n ? 0 : DbFILE;
    for (; r == 0; i++) {
      const int s = Db_save_next(&Dbif_stream_ctx);
      if (s != 0 && s != 1) {
        r = s;
        break;
      }
      if (Fs_write(h, Dbif_block(), MSG_DATA_SIZE) != MSG_DATA_SIZE) {
        r = DbFILE;
        break;
      }
      Progress_mark(i);
      if (s == 1) break;
    }
    Debug_printf("\n");
    Fs_close(h);
  }
  Db_unlock();
  Reply_result(m, r, "saved", "DB_SAVE_PARAMS", i + 1);
}

void Db_load_params_file(Task_msg* m) {
  char text[100];
  Db_lock();
  int r = Db_prepare_to_load(&Dbif_stream_ctx, Dbif_block(), MSG_DATA_SIZE, 4, nullptr);
  if (r != 0) {
    Db_unlock();
    std::snprintf(text, sizeof text, "Error %d attempting DB_LOAD_PARAMS Db_prepare_to_load", r);
    Reply_text(m, r, text);
    return;
  }
  Debug_printf("Loading param(s) from params.p74:\n");
  int i = 0;
  const Fs_handle h = Fs_open(Params_file_name, FS_O_RDONLY | FS_O_BINARY);
  if (h < 0) {
    r = DbFILE;
  } else {
    char head[31];
    const int got = Fs_read(h, head, sizeof head);
    const void* nul = got > 0 ? std::memchr(head, 0, size_t(got)) : nullptr;
    if (!nul || Fs_lseek(h, long(static_cast<const char*>(nul) - head) + 1, 0) < 0) r = DbFILE;
    int last = 1;
    for (; r == 0 && last > 0; i++) {
      last = Fs_read(h, Dbif_block(), MSG_DATA_SIZE);
      if (last <= 0) break;
      if (last < MSG_DATA_SIZE) Dbif_stream_ctx.avail = last;
      r = Db_load_next(&Dbif_stream_ctx);
      Progress_mark(i);
      if (r == 1) break;
    }
    Fs_close(h);
  }
  if (r == 0 || r == DbFILE) Db_load_abort(&Dbif_stream_ctx);
  Db_unlock();
  Debug_printf("\n");
  if (r == 1) r = 0;
  else if (r == 0) r = LDFMT;
  Reply_result(m, r, "loaded", "DB_LOAD_PARAMS", i + 1);
}
