// The task table: one row per task, row = task id - 199. Row 0 is the idle level MASTER at the
// bottom of the task stack; rows 1..64 are the tasks; rows 65..103 are empty.
//
// Fields per row: run time and wait time (ms, accumulated at run time), entry (nullptr: the task
// is absent in this build and its messages are released), name, id word, runs in run mode 82,
// priority, sub-priority (equal to the priority in every row; lower is more urgent).
#include "kernel/KERN-TASK.h"

namespace {
// The id words senders read; each holds its task's id.
uint32_t task_id_words[TASK_ROWS] = {
    199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215,
    216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232,
    233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249,
    250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263};
}  // namespace

#define ROW(entry, name, row, r82, prio) {0, 0, entry, name, &task_id_words[row], r82, prio, prio}

Task_rec Task_table[TASK_ROWS] = {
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

Task_entry Set_task_entry(int task_id, Task_entry entry) {
  int row = Task_row_of(task_id);
  if (row < 0) return nullptr;
  Task_entry old = Task_table[row].entry;
  Task_table[row].entry = entry;
  return old;
}

int Find_task_id(uint32_t task_id) {
  for (int row = 1; row < TASK_ROWS; row++)
    if (Task_table[row].id_word && *Task_table[row].id_word == task_id) return row + 199;
  return -1;
}
