// FILE-CMD.cpp -- file transfer commands between a unit (the requester, run mode 82, function code
// 863) and its controller (the server, function code 862): FREAD, FWRITE, FDIR, FDELETE, FRENAME,
// one step per message.
#include <cstdio>
#include <cstring>
#include <vector>

#include "kernel/KERN-NOTICE.h"
#include "kernel/PHRASE-IDS.h"
#include "remote/REMOTE-INT.h"

namespace {
// Moves files between two stations as a chain of messages: the step is in data[0], a result code
// in data[1], a block length in data[2] and data[3], the payload from data[4]. File_cmd_82 runs
// the requester's steps and File_cmd_start the server's; each handles one message, rewrites it in
// place and returns nonzero to answer with it. State that must last between messages is kept in
// st, which both roles share, so one operation runs at a time. Begin claims st at a start step,
// and Finish releases it through File_cmd_end on a final step or an error.
constexpr int BLOCK = 512, TIME_BYTES = 4, PATH = 260;
// These values travel in data[1], so both ends must use the same numbers and each must fit one
// byte.
enum Result { F_OK = 0, F_TIMEOUT = 2, F_ACTIVE = 3, F_CREATE = 5, F_BLOCK = 6, F_DELETE = 7, F_STEP = 8,
              F_READ_SERVER = 9, F_OPEN = 10, F_RENAME = 11, F_READ_LOCAL = 13 };

// Owns the open handle and directory: File_cmd_end closes them, while File_cmd_reset merely
// forgets them.
struct File_cmd_work {
  int active = 0;
  Fs_handle handle = -1;
  char path1[PATH + 1] = {};
  char path2[PATH + 1] = {};   // rename target, or the listing entry held back
  Fs_dir* dir = nullptr;
  std::vector<uint8_t> mem;    // a device file read into memory for FWRITE
  size_t mem_pos = 0;
  bool use_mem = false;
  // Set once a target file has been created: a failure then deletes path1, and a success stamps it
  // with time.
  int delete_on_failure = 0, set_time = 0;
  uint32_t time = 0;
  // 1 while path2 holds a listing entry that did not fit into the last message.
  int carry = 0;
  // The value 1 marks the block that starts with the four time bytes.
  int blocks = 0;
};
File_cmd_work st;
int blocks_sent = 0;
char sent_name[PATH + 1];

int File_block_len(const Task_msg* m) { return m->data[2] << 8 | m->data[3]; }
// High byte first: a full block of 512 is stored as 2, 0 and gives a message length of 516.
void Set_block(Task_msg* m, int n) {
  m->data[2] = uint8_t(n >> 8);
  m->data[3] = uint8_t(n);
  m->length = uint16_t(4 + n);
}
void Put_time(uint8_t* p, uint32_t t) {
  p[0] = uint8_t(t >> 24), p[1] = uint8_t(t >> 16), p[2] = uint8_t(t >> 8), p[3] = uint8_t(t);
}
uint32_t Get_time(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The file name of a start message (bounded by the message), "" when none.
void Name_of(const Task_msg* m, int len, int offset, char* out) {
  // offset counts from data[4], and out needs PATH + 1 bytes. A name without a terminator ends
  // where the message does.
  int i = 0;
  while (4 + offset + i < len && 4 + offset + i < MSG_DATA_SIZE && m->data[4 + offset + i] && i < PATH) {
    out[i] = char(m->data[4 + offset + i]);
    i++;
  }
  out[i] = 0;
}

// No separator is put between the two parts, so a base folder that is not empty must end with its
// own.
void Join(char* out, const char* name) { std::snprintf(out, PATH + 1, "%s%s", Remote_base_dir(), name); }

int Begin(const char* op, Task_msg* m, int next, int& respond) {
  Debug_printf("%s\n", op);
  m->data[0] = uint8_t(next);
  respond = 1;
  // Returns before the reset, so that the handle of the running operation is not lost and
  // File_cmd_end can still close it. The step and respond set above are overruled by Finish when a
  // code is returned.
  if (st.active) return F_ACTIVE;
  File_cmd_reset();
  st.active = 1;
  return F_OK;
}

// Reads up to n bytes of the requester's or server's open file.
int Read_src(uint8_t* out, int n) {
  if (st.use_mem) {
    const size_t left = st.mem.size() - st.mem_pos;
    const int k = int(left < size_t(n) ? left : size_t(n));
    std::memcpy(out, st.mem.data() + st.mem_pos, size_t(k));
    st.mem_pos += size_t(k);
    return k;
  }
  int total = 0;
  // Keeps reading until the block is full or the file ends, because a short block tells the
  // receiver that the file is over. A single short read passed on as it is would cut the transfer
  // off early.
  while (total < n) {
    const int r = Fs_read(st.handle, out + total, n - total);
    if (r < 0) return -1;
    if (r == 0) break;
    total += r;
  }
  return total;
}

// Fills the message with the next block of the open file: the time first in the first block.
int Fill_block(Task_msg* m, int read_error) {
  st.blocks++;
  int n = 0;
  // The time takes 4 of the first 512 bytes. A file of 1000 bytes goes as 4 + 508 and then 492;
  // one of 508 bytes fills the first block exactly and is followed by an empty one.
  if (st.blocks == 1) {
    Put_time(m->data + 4, st.time);
    n = TIME_BYTES;
  }
  const int r = Read_src(m->data + 4 + n, BLOCK - n);
  if (r < 0) return read_error;
  Set_block(m, n + r);
  return F_OK;
}

// Writes a received block into the open file (the time of the first block kept for the end).
int Store_block(const Task_msg* m) {
  const int n = File_block_len(m);
  // Checks the length the sender claims against the bytes that arrived, so m->length must be the
  // received length here, not that of the reply.
  if (n > BLOCK || 4 + n > m->length) return F_BLOCK;
  // An empty block ends a file whose last data block was full; there is nothing to write.
  if (n == 0) return F_OK;
  st.blocks++;
  const uint8_t* p = m->data + 4;
  int k = n;
  if (st.blocks == 1) {
    if (n < TIME_BYTES) return F_BLOCK;
    st.time = Get_time(p);
    p += TIME_BYTES;
    k -= TIME_BYTES;
  }
  return Fs_write(st.handle, p, k) == k ? F_OK : F_BLOCK;
}

// ---- Server steps ----
int Fread_start(Task_msg* m, int len, int& respond) {
  int r = Begin("FREAD_START", m, 11, respond);
  if (r) return r;
  char name[PATH + 1];
  Name_of(m, len, 0, name);
  if (!Remote_name_ok(name)) return F_OPEN;
  Join(st.path1, name);
  st.handle = Fs_open(st.path1, FS_O_RDONLY | FS_O_BINARY);
  if (st.handle < 0) return F_OPEN;
  st.time = Fs_file_time(st.path1);
  return F_OK;
}

// Also runs straight after Fread_start, so the answer to the start message already carries the
// first block.
int Fread_data(Task_msg* m, int& respond) {
  m->data[0] = 11;
  respond = 1;
  const int r = Fill_block(m, F_READ_SERVER);
  if (r) return r;
  // Step 12 makes Finish close the file in this same call; the block is already in the message and
  // still goes out.
  if (File_block_len(m) < BLOCK) m->data[0] = 12;
  return F_OK;
}

int Fwrite_start(Task_msg* m, int len, int& respond) {
  int r = Begin("FWRITE_START", m, 5, respond);
  if (r) return r;
  char name[PATH + 1];
  Name_of(m, len, 0, name);
  if (!Remote_name_ok(name)) return F_CREATE;
  Join(st.path1, name);
  Debug_printf("Write file to %s \n", st.path1);
  Fs_unlink(st.path1);
  st.handle = Fs_open_create(st.path1, FS_O_RDWR | FS_O_BINARY | FS_O_CREAT | FS_O_TRUNC);
  if (st.handle < 0) return F_CREATE;
  // Set only after the create has succeeded, so a failed create leaves nothing to delete later.
  st.delete_on_failure = st.set_time = 1;
  Debug_printf("File created and opened\n");
  return F_OK;
}

int Fwrite_data(Task_msg* m, int& respond) {
  m->data[0] = 5;
  respond = 1;
  const int n = File_block_len(m);
  if (n > BLOCK) return F_BLOCK;
  const int r = Store_block(m);
  if (r) return r;
  // A short block is the last one: step 7 ends the transfer on both sides, while step 5 asks for
  // more.
  if (n < BLOCK) m->data[0] = 7;
  Set_block(m, 0);
  // The answer is only the step and the result code, so the length set by Set_block is cut back.
  m->length = 2;
  return F_OK;
}

int Fdir_start(Task_msg* m, int& respond) {
  int r = Begin("FDIR_START", m, 16, respond);
  if (r) return r;
  const char* base = Remote_base_dir();
  // An empty base folder means the current directory, which must be named to be opened.
  st.dir = Fs_opendir(base[0] ? base : ".");
  return st.dir ? F_OK : F_OPEN;
}

// Packs as many zero-terminated names as fit into one block, and picks up at the next call where
// the directory read stopped.
int Fdir_entry(Task_msg* m, int& respond) {
  m->data[0] = 16;
  respond = 1;
  int n = 0;
  auto add = [&](const char* e) {
    const int l = int(std::strlen(e)) + 1;
    if (n + l > BLOCK) return false;
    std::memcpy(m->data + 4 + n, e, size_t(l));
    n += l;
    return true;
  };
  bool full = false;
  if (st.carry) {
    st.carry = 0;
    // A held name has at most 261 bytes with its terminator, so it fits into the still empty
    // block.
    if (!add(st.path2)) full = true;
  }
  while (!full) {
    const char* e = st.dir ? Fs_readdir(st.dir) : nullptr;
    if (!e) break;
    if (!add(e)) {
      // An entry already read cannot be put back, so it is held for the next message. With 500
      // bytes used, a name of 12 characters needs 13, makes 513 and is held.
      std::snprintf(st.path2, sizeof st.path2, "%s", e);
      st.carry = 1;
      full = true;
    }
  }
  // Step 17 is sent only when the directory has run out; a full block keeps step 16, and the
  // requester asks again with 15.
  if (!full && !st.carry) m->data[0] = 17;
  Set_block(m, n);
  return F_OK;
}

// Done in a single message: reply step 20 is final, so Finish frees st at once.
int Fdelete_start(Task_msg* m, int len, int& respond) {
  int r = Begin("FDELETE_START", m, 20, respond);
  if (r) return r;
  char name[PATH + 1];
  Name_of(m, len, 0, name);
  if (!Remote_name_ok(name)) return F_DELETE;
  Join(st.path1, name);
  return Fs_unlink(st.path1) == 0 ? F_OK : F_DELETE;
}

int Frename_start(Task_msg* m, int len, int& respond) {
  int r = Begin("FRENAME_START", m, 23, respond);
  if (r) return r;
  char from[PATH + 1], to[PATH + 1];
  Name_of(m, len, 0, from);
  // The second name starts after the first one's terminator: with "a.txt" in front, the offset is
  // 6. If it is absent, to is empty and the rename is refused.
  Name_of(m, len, int(std::strlen(from)) + 1, to);
  if (!Remote_name_ok(from) || !Remote_name_ok(to) || !to[0]) return F_RENAME;
  Join(st.path1, from);
  Join(st.path2, to);
  Debug_printf("Attempting to rename %s to %s\n", st.path1, st.path2);
  return Fs_rename(st.path1, st.path2) == 0 ? F_OK : F_RENAME;
}

// ---- Requester steps ----
void To_server(Task_msg* m) {
  // The node address goes in the high byte and the task in the low byte. Only the start steps call
  // this; later steps leave the addresses alone.
  m->destination = uint16_t(this_74_addr * 256 + DBIF);
  m->source = uint16_t(this_unit_addr * 256 + DBIF);
}

int Fread_82(Task_msg* m, int len, int& respond) {
  int r = Begin("FREAD_82", m, 9, respond);
  if (r) return r;
  To_server(m);
  m->length = uint16_t(len & 0xFF);
  char name[PATH + 1];
  Name_of(m, len, 0, name);
  Join(st.path1, name);
  Fs_unlink(st.path1);
  st.handle = Fs_open_create(st.path1, FS_O_RDWR | FS_O_BINARY | FS_O_CREAT | FS_O_TRUNC);
  if (st.handle < 0) return F_CREATE;
  // From here a failed transfer removes the partly received file, and a complete one gets the
  // server's file time.
  st.delete_on_failure = st.set_time = 1;
  return F_OK;
}

int Fwrite_82(Task_msg* m, int len, int& respond) {
  int r = Begin("FWRITE_82", m, 4, respond);
  if (r) return r;
  To_server(m);
  m->length = uint16_t(len & 0xFF);
  char name[PATH + 1];
  Name_of(m, len, 0, name);
  if (std::strchr(name, ':')) {
    // A full local path: the server gets the part after its last backslash.
    std::snprintf(st.path1, sizeof st.path1, "%s", name);
    const char* last = std::strrchr(name, '\\');
    // Both C:\out\a.txt and C:a.txt are sent as a.txt, while path1 keeps the full local path for
    // opening.
    const char* base = last ? last + 1 : std::strchr(name, ':') + 1;
    char sent[PATH + 1];
    std::snprintf(sent, sizeof sent, "%s", base);
    const int l = int(std::strlen(sent));
    std::memcpy(m->data + 4, sent, size_t(l) + 1);
    // Four header bytes, the name and its terminator: "a.txt" gives 10.
    m->length = uint16_t(l + 1 + 4);
    std::snprintf(sent_name, sizeof sent_name, "%s", sent);
  } else {
    Join(st.path1, name);
    std::snprintf(sent_name, sizeof sent_name, "%s", name);
  }
  Debug_printf("attempting to open %s\n", st.path1);
  const char* slash = std::strrchr(st.path1, '\\');
  const char* file = slash ? slash + 1 : st.path1;
  if (Match_wildcard("*.edf;*.lst", file) == 0) {
    // A device file: read whole into memory, from the device archive when that holds a newer copy.
    static char buffer[LOAD_FILE_SIZE + 1];
    uint32_t t = 0;
    long size = 0;
    const int got = Load_file_ex(buffer, "", st.path1, nullptr, LOAD_FILE_SIZE, &t, &size, "&:edf.zip", nullptr);
    // A partial load is refused, and so is an empty device file, whereas an empty ordinary file is
    // sent as its time alone.
    if (got <= 0 || got != size) return F_OPEN;
    // Copied because the blocks go out over several later calls. The handle stays -1 on this path,
    // so File_cmd_end has nothing to close.
    st.mem.assign(buffer, buffer + got);
    st.mem_pos = 0;
    st.use_mem = true;
    st.time = Fs_file_time(st.path1);
  } else {
    st.handle = Fs_open(st.path1, FS_O_RDONLY | FS_O_BINARY);
    if (st.handle < 0) return F_OPEN;
    st.time = Fs_file_time(st.path1);
  }
  Debug_printf("open %s \n", st.path1);
  return F_OK;
}

int File_send_next_block(Task_msg* m, int& respond) {
  m->data[0] = 6;
  // A nonzero code is the server's error; handing it back makes Finish end the operation here too.
  if (m->data[1]) return m->data[1];
  const int r = Fill_block(m, F_READ_LOCAL);
  if (r) return r;
  blocks_sent++;
  Trace82("Writing block %d (%s)\n", blocks_sent, sent_name);
  respond = 1;
  return F_OK;
}

int Receive_block(Task_msg* m, int step, int& respond) {
  if (m->data[1]) return m->data[1];
  const int n = File_block_len(m);
  if (n > BLOCK) return F_BLOCK;
  if (n == 0 && step == 12) return F_OK;
  const int r = Store_block(m);
  if (r) return r;
  Trace82("Reading block %d (%s)\n", st.blocks, st.path1);
  // A full block means more may follow, so step 10 asks for it. Otherwise step 12 stays in data[0]
  // and Finish completes the read.
  if (n == BLOCK) {
    m->data[0] = 10;
    m->length = 4;
    Set_block(m, 0);
    respond = 1;
  }
  return F_OK;
}

int Print_listing(Task_msg* m, int step, int& respond) {
  if (m->data[1]) return m->data[1];
  const int n = File_block_len(m) > BLOCK ? BLOCK : File_block_len(m);
  Debug_printf("\nFiles\n");
  int i = 0;
  while (i < n && 4 + i < m->length) {
    char e[PATH + 1];
    int k = 0;
    while (i < n && m->data[4 + i] && k < PATH) e[k++] = char(m->data[4 + i++]);
    e[k] = 0;
    i++;
    Debug_printf("%s\n", e);
  }
  Debug_printf("\n");
  // Step 17 is left in place, which lets Finish end the listing.
  if (step == 16) {
    m->data[0] = 15;
    Set_block(m, 0);
    respond = 1;
  }
  return F_OK;
}

// Last steps of write, read, listing, delete and rename. Finish tests data[0] after the handler
// ran, so a handler that asks for more must have changed it.
bool Final_step(int step) { return step == 7 || step == 12 || step == 17 || step == 20 || step == 23; }

// Steps 5 and 6 of the common frame: completion and failure on this side.
void Finish(Task_msg* m, int& respond, bool requester) {
  const int code = m->data[1];
  if (code == 0 && Final_step(m->data[0])) {
    if (requester) {
      Debug_printf("Operation successful\n");
      File_cmd_end(0);
      Show_message_phrase(FPH_Operation_Successful);
      Set_message_timeout(50);
      blocks_sent = 0;
    } else {
      Debug_printf("Operation succesful\n");
      File_cmd_end(0);
    }
  }
  if (code != 0) {
    Debug_printf(requester ? "Operation failed   code %d\n" : "Operation Failed   code %d\n", code);
    File_cmd_end(code);
    // Overrides the respond = 1 a handler may have set before it failed.
    respond = 0;
    m->data[0] = requester ? 2 : 1;
  }
}
}  // namespace

// Returns 1 for a name that may be joined to the base folder. A drive colon, a leading slash or
// backslash, or a path that Fs_path_escapes reports is refused.
int Remote_name_ok(const char* name) {
  if (!name) return 0;
  if (name[0] == '/' || name[0] == '\\') return 0;
  if (std::strchr(name, ':')) return 0;
  return Fs_path_escapes(name) ? 0 : 1;
}

const char* Remote_base_dir() {
  const char* d = Remote_shell.db_path ? Remote_shell.db_path() : nullptr;
  return d ? d : "";
}

// Closes nothing, so call it only when no file or directory is open. The handle becomes -1 because
// 0 counts as an open one.
void File_cmd_reset() {
  st.active = 0;
  st.handle = -1;
  st.path1[0] = st.path2[0] = 0;
  st.dir = nullptr;
  st.mem.clear();
  st.mem_pos = 0;
  st.use_mem = false;
  st.delete_on_failure = st.set_time = 0;
  st.time = 0;
  st.carry = 0;
  st.blocks = 0;
}

void File_cmd_end(int code) {
  if (code != 0) Debug_printf("ERROR File operation terminated.\n");
  Dbif_clear_deadline(DL_FILE_CMD);
  if (st.active) {
    // Close before deleting or stamping: some systems refuse to delete an open file, and closing
    // may change its time.
    if (st.handle >= 0) Fs_close(st.handle);
    st.handle = -1;
    if (st.dir) Fs_closedir(st.dir);
    st.dir = nullptr;
    if (code != 0 && st.delete_on_failure) Fs_unlink(st.path1);
    // A time of 0 means none is known, and the file keeps the one it has.
    if (code == 0 && st.set_time && st.time != 0) Fs_set_file_time(st.path1, st.time);
  }
  File_cmd_reset();
  blocks_sent = 0;
  if (code != 0) {
    Show_message_phrase(MPH_Operation_Failed);
    Set_message_timeout(50);
  }
}

uint8_t File_cmd_82(Task_msg* m) {
  Dbif_set_deadline(DL_FILE_CMD);
  const int len = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
  const int step = len >= 1 ? m->data[0] : 0, kind = m->answer_code;
  // Without this a leftover byte would be read as the server's error code. A start message must
  // likewise bring 0 here, or Finish treats it as failed.
  if (len < 2) m->data[1] = 0;
  m->length = 2;
  m->function_code = FC_FILE_COMMAND;
  int respond = 0, r = F_OK;
  // Kind 1 covers the commands that bring data back, read and listing; kind 0 covers write, delete
  // and rename. A step under the wrong kind gives F_STEP.
  if (kind == 1) {
    switch (step) {
      case 1: break;
      case 8: r = Fread_82(m, len, respond); break;
      // Puts back the received length, cut to 2 above; with 2, Store_block would reject the block.
      case 11: case 12: m->length = uint16_t(len); r = Receive_block(m, step, respond); break;
      case 13:
        r = Begin("FDIR_82", m, 14, respond);
        if (!r) To_server(m), m->length = uint16_t(len);
        break;
      case 16: case 17: m->length = uint16_t(len); r = Print_listing(m, step, respond); break;
      default: r = F_STEP; break;
    }
  } else if (kind == 0) {
    switch (step) {
      case 1: case 20: case 23: break;
      case 3: r = Fwrite_82(m, len, respond); break;
      case 5: r = File_send_next_block(m, respond); break;
      case 7:
        // Runs before Finish has released st, so a start step called directly from this hook would
        // get F_ACTIVE.
        if (Remote_shell.queue_file_send) Remote_shell.queue_file_send();
        break;
      case 18:
        r = Begin("FDELETE_82", m, 19, respond);
        if (!r) To_server(m), m->length = uint16_t(len);
        break;
      case 21:
        r = Begin("FRENAME_82", m, 22, respond);
        if (!r) To_server(m), m->length = uint16_t(len);
        break;
      default: r = F_STEP; break;
    }
  } else {
    r = F_STEP;
  }
  if (r) m->data[1] = uint8_t(r);
  Finish(m, respond, true);
  return uint8_t(respond);
}

uint8_t File_cmd_start(Task_msg* m) {
  // Slot 0 counts as no connection and is not marked.
  if (const int slot = Dbif_conn_index(Node_of(m->destination), Msg_conn_class(m))) Dbif_alive[slot] = 1;
  Dbif_set_deadline(DL_FILE_CMD);
  const int len = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
  const int step = len >= 1 ? m->data[0] : 0, kind = m->answer_code;
  // The server reports its own result here, so the incoming value is dropped.
  m->data[1] = 0;
  m->length = 2;
  m->function_code = FC_FILE_COMMAND_REPLY;
  int respond = 0, r = F_OK;
  if (kind == 1) {
    switch (step) {
      case 2: break;
      case 9:
        r = Fread_start(m, len, respond);
        if (!r) r = Fread_data(m, respond);
        break;
      case 10: r = Fread_data(m, respond); break;
      case 14:
        r = Fdir_start(m, respond);
        if (!r) r = Fdir_entry(m, respond);
        break;
      case 15: r = Fdir_entry(m, respond); break;
      default: r = F_STEP; break;
    }
  } else if (kind == 0) {
    switch (step) {
      case 2: break;
      case 4: r = Fwrite_start(m, len, respond); break;
      // Store_block needs the received length here as well; Fwrite_data shortens it again for the
      // answer.
      case 6: m->length = uint16_t(len); r = Fwrite_data(m, respond); break;
      case 19: r = Fdelete_start(m, len, respond); break;
      case 22: r = Frename_start(m, len, respond); break;
      default: r = F_STEP; break;
    }
  } else {
    r = F_STEP;
  }
  if (r) m->data[1] = uint8_t(r);
  Finish(m, respond, false);
  if (respond) Debug_printf("Sent msg %d\n", m->data[0]);
  return uint8_t(respond);
}
