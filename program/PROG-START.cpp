// The firmware start-up in its fixed order, run by the supervisor task SMON on its INITIALIZE:
// the tasks' INITIALIZE messages, the database, the device library, the history and the history
// queries, with the status line and the version banner on the display. SMON creates the named
// locks before the controller's start-up and marks the system started after either.
#include <cstddef>

#include "Database/DB-STARTUP.h"
#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "program/PROGRAM.h"

namespace {

// Writes fmt with its one "%s" replaced by arg; a phrase used as a format is never handed to
// printf, so a translated text with other conversions cannot read missing arguments.
void Format_phrase_s(char* out, size_t size, const char* fmt, const char* arg) {
  size_t n = 0;
  bool used = false;
  if (!fmt) fmt = "";
  if (!arg) arg = "";
  for (const char* p = fmt; *p && n + 1 < size; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out[n++] = '%';
      ++p;
    } else if (p[0] == '%' && p[1] == 's' && !used) {
      for (const char* a = arg; *a && n + 1 < size; ++a) out[n++] = *a;
      used = true;
      ++p;
    } else {
      out[n++] = *p;
    }
  }
  out[n] = 0;
}

// The start-up phase in syst_status (7 database start-up, 8 tasks starting), written in place.
void Set_system_status(int phase) {
  const int pidx = Db_pidx(syst_status);
  if (pidx >= 0) Db_raw_put(pidx, 0, phase);
}

}  // namespace

void Smon_startup() {
  Build_version_banner();
  Send_initialize(ALRM, ALRM);
  Send_initialize(MMIT, MMIT);
  Show_version_banner();
  Show_status_phrase(FPH_P1815);
  Send_initialize(IOID, IOID);
  Set_system_status(7);
  Db_startup();
  // The device library follows the database (list, emergency files and the slots nodes use), then
  // the history.
  Hist_start_after_database();
  Set_system_status(8);
  Show_status_phrase(FPH_P1815);
  Fill_task_name_table();
  static const int kOrder[] = {RTIM, DBIF, MODM, ALRM, R232, HIST, OFFL, MMIT, R485};
  for (int t : kOrder) Send_initialize(t, t);
  char text[256];
  Format_phrase_s(text, sizeof text, Get_phrase(FPH_Initialize_PCT_s), Get_phrase(FPH_I_O_Network));
  Show_status_text(text);
  Send_initialize(IOID, IOID);
  Send_initialize(RTIM, RTIM);
  Send_initialize(DEML, DEML);
  Send_initialize(BOOL, BOOL);
  Create_smon_timer();
  Hq_init();
  Draw_text_field(1, 22, " ", 38, 0);
  system_bootup = 0;
  // The host's socket layer needs no start-up here; it is always available.
}

void Smon_startup_gateway() {
  Send_initialize(MMIT, MMIT);
  Set_system_status(7);
  Db_startup();
  Set_system_status(8);
  Send_initialize(DBIF, DBIF);
  Gateway_send_msg(FC_UPLOAD_CONNECT, nullptr, SMON, DBIF, 0);
}
