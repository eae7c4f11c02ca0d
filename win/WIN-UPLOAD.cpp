// WIN-UPLOAD.cpp -- Load Database of run mode 82: a state file is announced to the unit (834),
// checked against its check record, converted for this software and sent into the unit's staging area in blocks (836, paced by the
// "UPTIME" setting), and the unit is told to take it over (838). The unit's replies (835, 837,
// 839) arrive through the database-interface task.
//
// The shell has no dialogs: each step's question is a message box, which takes its default
// answer (OK), so the wizard runs through once it is given the chosen state file.
#include <cstdio>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "flash/FLASH.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT.h"
#include "remote/REMOTE.h"
#include "history/HISTORY.h"
#include "port/WIN-INI.h"
#include "port/WIN-SESSION.h"
#include "port/WIN-SERVICES.h"
#include "Database/WIN-STATE.h"
#include "win/WIN-UPLOAD.h"

namespace {
constexpr int STAGING_CAPACITY = 132000;
constexpr int STREAM_LIMIT = STAGING_CAPACITY - 15;   // at most 250 blocks reach the unit

struct Upload {
  int step = UPLOAD_IDLE;
  char name[9] = {};
  char desc[LDFDESC_LEN + 1] = {};
  std::vector<uint8_t> stream;
  size_t cursor = 0;
  uint8_t block = 0;
  uint32_t timer = 0;
  bool timer_made = false;
} up;

uint16_t Own_mmit() { return uint16_t(this_unit_addr * 256 + MMIT); }
uint16_t Unit_dbif() { return uint16_t(this_74_addr * 256 + DBIF); }

void Upload_send(int fc, uint8_t code, const void* data, int len) {
  Task_msg* m = Wait_for_buffer(0);
  Fill_task_msg(m, uint16_t(fc), Own_mmit(), Unit_dbif(), 0, code, 1, 2, data, len);
  Route_task_msg(m);
}

void Stop_timer() {
  if (up.timer_made) Start_timer(up.timer, 0);
}

// The state file's stream, converted for this software into the staging buffer. 1 when done. A
// file whose check record does not match what it holds is damaged: it is not sent (a file written
// before files carried a check goes as it always did).
int Convert_file() {
  char path[DB_PATH_SIZE + 16];
  std::snprintf(path, sizeof path, "%s%s.S74", szDbPath, up.name);
  long at = -1;
  if (State_file_check(path, &at) == STATE_CHECK_BAD) {
    Debug_printf("State file %s: its check does not match its contents (the file is damaged); not sent\n", up.name);
    return 0;
  }
  const Fs_handle h = Fs_open(path, FS_O_RDONLY | FS_O_BINARY);
  if (h < 0) return 0;
  char head[LDFDESC_LEN + 1];
  const int got = Fs_read(h, head, sizeof head);
  const void* nul = got > 0 ? std::memchr(head, 0, size_t(got)) : nullptr;
  int ok = nul && Fs_lseek(h, long(static_cast<const char*>(nul) - head) + 1, 0) >= 0;
  if (ok) {
    up.stream.assign(STAGING_CAPACITY, 0);
    int32_t len = STAGING_CAPACITY;
    ok = Db_load_file(h, up.stream.data(), &len, 1) == 0 && len > 0 && len <= STREAM_LIMIT;
    up.stream.resize(ok ? size_t(len) : 0);
  }
  Fs_close(h);
  return ok;
}

// A status line from a phrase used as format, checked against its arguments.
template <class... A>
void Status(unsigned phrase, A... args) {
  char text[600];
  Format_phrase(text, sizeof text, phrase, Mmi_display_language, args...);
  Session_printf("%s\n", text);
}

void Upload_finish(int step) {
  Stop_timer();
  up.step = step;
}
}  // namespace

int Upload_step() { return up.step; }

void Upload_block_timer_proc(uint32_t) {
  if (up.step != UPLOAD_SENDING) {
    Stop_timer();
    return;
  }
  up.block++;
  Port_sleep_ms(500);
  const size_t left = up.stream.size() > up.cursor ? up.stream.size() - up.cursor : 0;
  const int len = int(left < size_t(MSG_DATA_SIZE) ? left : size_t(MSG_DATA_SIZE));
  if (Ini_records[INI_MON_82LOAD].value) Session_printf("Sending Staging block %d; len=%d\n", up.block, len);
  Upload_send(FC_STAGING_BLOCK, up.block, up.stream.data() + up.cursor, len);
  up.cursor += MSG_DATA_SIZE;
  // A stream of whole blocks ends with an empty block, so the unit always sees a short last one.
  if (up.cursor > up.stream.size()) {
    up.block = 0;
    Stop_timer();
    up.step = UPLOAD_WAIT_STAGED;
  }
}

int Upload_begin(const char* name, const char* description) {
  if (unit_type != 82) return 0;
  Stop_timer();
  up = Upload{up.step, {}, {}, {}, 0, 0, up.timer, up.timer_made};
  std::snprintf(up.name, sizeof up.name, "%s", name);
  std::snprintf(up.desc, sizeof up.desc, "%s", description ? description : "");
  Status(MPH_VQ2_SC740_Unit_PCT_d_is_prepar, int(this_74_addr));
  // The image header's file-name (9 bytes) and description (31 bytes) fields carry the choice.
  char* hname = Hdr_text(HDR_LDFNAME);
  char* hdesc = Hdr_text(HDR_LDFDESC);
  std::snprintf(hname, 9, "%s", up.name);
  std::snprintf(hdesc, LDFDESC_LEN + 1, "%s", up.desc);
  uint8_t data[40] = {};
  std::memcpy(data, hname, 9);
  std::memcpy(data + 9, hdesc, 31);
  up.step = UPLOAD_WAIT_READY;
  Upload_send(FC_STAGING_ANNOUNCE, 0, data, sizeof data);
  return 1;
}

void Upload_reset() {
  up.step = UPLOAD_WAIT_RESET;
  Gateway_send_msg(FC_STAGING_LOAD, nullptr, MMIT, DBIF, 0);
  Status(MPH_VQ2_SC740_Unit_PCT_d_is_Resett, int(this_74_addr));
}

void Upload_reply_to_dialog(Task_msg* m) {
  if (m->type == MSG_TASK && up.step != UPLOAD_IDLE) {
    if (m->function_code == FC_STAGING_ANNOUNCE_REPLY && up.step == UPLOAD_WAIT_READY) {
      Status(MPH_Transferring_PCT_s_to_Staging, static_cast<const char*>(up.name), int(this_74_addr));
      if (!Convert_file()) {
        Win_message_box(BOX_SESSION, MB_OK | MB_ICONSTOP, "@%s\n%s -- %s: %s.S74", Get_phrase(MPH_File_Error), Get_phrase(MPH_Transfer_cancelled),
                        Get_phrase(MPH_Invalid_file), up.name);
        Upload_finish(UPLOAD_FAILED);
      } else {
        up.block = 0;
        up.cursor = 0;
        up.step = UPLOAD_SENDING;
        // A periodic timer: the first period and every later one last UPTIME.
        const int32_t ms = Ini_get_int("UPTIME", 2000);
        const int32_t ticks = int32_t(Ms_to_ticks(uint32_t(ms > 100 ? ms : 100)));
        if (up.timer_made) Kill_timer(up.timer);
        up.timer_made = Create_timer(&up.timer, ticks, Upload_block_timer_proc, 0, "UPLD") == 0;
        if (up.timer_made) Start_timer(up.timer, ticks);
      }
    } else if (m->function_code == FC_STAGING_BLOCK_REPLY && up.step == UPLOAD_WAIT_STAGED) {
      Upload_reset();
    } else if (m->function_code == FC_STAGING_LOAD_REPLY) {
      if (m->length > 0) {
        char text[MSG_DATA_SIZE + 1];
        const int n = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
        std::memcpy(text, m->data, size_t(n));
        text[n] = 0;
        if (text[0]) Win_message_box(BOX_SESSION, MB_OK | MB_ICONSTOP, "@%s\n%s", Get_phrase(MPH_Operation_Cancelled), text);
      }
      Upload_finish(up.step == UPLOAD_WAIT_RESET && (m->length == 0 || m->data[0] == 0) ? UPLOAD_DONE : UPLOAD_FAILED);
    }
  }
  Release_buffer(m, DBIF);
}

int Load_database_wizard(const char* name, const char* description) {
  if (unit_type != 82) return 1;
  return Upload_begin(name, description);
}
