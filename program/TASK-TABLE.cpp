// The task table of the program: one row per task, row = task id - 199. Row 0 is the idle level
// MASTER at the bottom of the task stack; rows 1..64 are the tasks; rows 65..103 stay empty.
// Register_task_table hands every row to the kernel at start.
//
// Fields per row: entry (nullptr: the task is absent in this build and its messages are
// released), name, runs in run mode 82, priority (the sub-priority equals it in every row; lower
// is more urgent).
#include "program/PROGRAM.h"

#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "remote/REMOTE.h"

namespace {
struct Task_row {
  Task_entry entry;
  const char* name;
  int row;
  int runs_in_82;
  int priority;
};
#define ROW(entry, name, row, r82, prio) {entry, name, row, r82, prio}

constexpr Task_row task_rows[] = {
    ROW(nullptr, "MAST", 0, 0, 99),
    ROW(Dbif_task, "DBIF", 1, 1, 7),
    ROW(Mmi_task, "MMIT", 2, 1, 19),
    ROW(nullptr, "KEYB", 3, 0, 4),
    ROW(Lite_task, "LITE", 4, 0, 41),
    ROW(Hvac_task, "HVAC", 5, 0, 40),
    ROW(Refr_task, "REFR", 6, 0, 39),
    ROW(Hist_task, "HIST", 7, 0, 58),
    ROW(Rtim_task, "RTIM", 8, 1, 3),
    ROW(Smon_task, "SMON", 9, 1, 38),
    ROW(Alrm_task, "ALRM", 10, 0, 23),
    ROW(R232_task, "R232", 11, 1, 14),
    ROW(R485_task, "R485", 12, 0, 21),
    ROW(Modm_task, "MODM", 13, 1, 15),
    ROW(Ioid_task, "IOID", 14, 0, 16),
    ROW(Offl_task, "OFFL", 15, 0, 59),
    ROW(Bool_task, "BOOL", 16, 0, 48),
    ROW(Deml_task, "DEML", 17, 0, 43),
    ROW(Drv_release_task, "TEST", 18, 0, 50),
    ROW(Ethr_task, "ETHR", 19, 1, 8),
    ROW(Drv_release_task, "ETHL", 20, 0, 35),
    ROW(Drv_release_task, "EMUL", 21, 0, 33),
    ROW(Drv_release_task, "VDIH", 22, 0, 47),
    ROW(Drv_release_task, "VDIS", 23, 0, 46),
    ROW(Drv_release_task, "VDCS", 24, 0, 45),
    ROW(nullptr, "KNET", 25, 0, 3),
    ROW(Drv_release_task, "DHC0", 26, 0, 56),
    ROW(Drv_release_task, "ETR1", 27, 0, 9),
    ROW(Drv_release_task, "ETR2", 28, 0, 10),
    ROW(Drv_release_task, "ETR3", 29, 0, 11),
    ROW(Drv_release_task, "ETR4", 30, 0, 12),
    ROW(Drv_release_task, "ETR5", 31, 0, 13),
    ROW(Smgs_task, "SMGS", 32, 1, 26),
    ROW(Drv_release_task, "SMGR", 33, 0, 27),
    ROW(Drv_release_task, "MBMG", 34, 1, 24),
    ROW(Drv_release_task, "MBUS", 35, 0, 25),
    ROW(Drv_release_task, "FTPC", 36, 0, 5),
    ROW(Drv_release_task, "RFMG", 37, 0, 55),
    ROW(Drv_release_task, "ETIP", 38, 0, 37),
    ROW(nullptr, "FTPS", 39, 0, 6),
    ROW(nullptr, "WEBS", 40, 0, 60),
    ROW(nullptr, "LDII", 41, 0, 2),
    ROW(nullptr, "IOIN", 42, 0, 17),
    ROW(nullptr, "CHAP", 43, 0, 18),
    ROW(nullptr, "EPAS", 44, 0, 20),
    ROW(Drv_release_task, "EALM", 45, 0, 50),
    ROW(nullptr, "TQCW", 46, 0, 30),
    ROW(nullptr, "LDRV", 47, 0, 31),
    ROW(nullptr, "SMDQ", 48, 0, 28),
    ROW(nullptr, "EDPS", 49, 0, 32),
    ROW(nullptr, "EDPC", 50, 0, 34),
    ROW(nullptr, "EMRX", 51, 0, 36),
    ROW(nullptr, "KPEG", 52, 0, 42),
    ROW(nullptr, "USBT", 53, 0, 44),
    ROW(nullptr, "APPU", 54, 0, 57),
    ROW(nullptr, "HSTQ", 55, 0, 61),
    ROW(nullptr, "XAL0", 56, 0, 51),
    ROW(nullptr, "XAL1", 57, 0, 52),
    ROW(nullptr, "XAL2", 58, 0, 53),
    ROW(nullptr, "XAL3", 59, 0, 54),
    ROW(nullptr, "PRCT", 60, 0, 1),
    ROW(nullptr, "PRHI", 61, 0, 62),
    ROW(nullptr, "PRLO", 62, 0, 63),
    ROW(nullptr, "PRLW", 63, 0, 64),
    ROW(nullptr, "TQAP", 64, 0, 29),
    // rows 65..103: empty (no entry, no name)
};
#undef ROW
}  // namespace

void Register_task_table() {
  for (const Task_row& r : task_rows) Set_task_row(r.row, r.entry, r.name, r.runs_in_82, r.priority);
}
