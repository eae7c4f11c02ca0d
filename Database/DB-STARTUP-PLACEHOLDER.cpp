// Least of the database start-up until the image start-up is built: the image in memory is kept
// as it is (path 0).  (The version banner is built in Database/DICT-SERVICES.cpp.)
#include "Database/DB-STARTUP.h"
#include "Database/DB74-DEF.h"
#include "kernel/KERN-TASK.h"

int Db_startup() {
  Sum_msg_statistics();
  return 0;
}
