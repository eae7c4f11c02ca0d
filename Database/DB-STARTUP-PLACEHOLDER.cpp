// Least of the database start-up and the version banner until the image start-up is built:
// the image in memory is kept as it is (path 0).
#include <cstdio>

#include "Database/DB-STARTUP.h"
#include "Database/DB74-DEF.h"
#include "Mmi/MMI-STATUS.h"
#include "kernel/KERN-TASK.h"

namespace {
char banner[41] = "";
}

int Db_startup() {
  Sum_msg_statistics();
  return 0;
}

void Build_version_banner() {
#ifdef BUILD_TIME
  std::snprintf(banner, sizeof banner, "%0.7s %0.15s %0.16s", "V2244", "", BUILD_TIME);
#else
  std::snprintf(banner, sizeof banner, "%0.7s %0.16s", "V2244", __DATE__ " " __TIME__);
#endif
}

void Show_version_banner() {
  Draw_text_field(3, 23, banner, 33, 10);
  Session_print_pair(banner, "");
}

const char* Version_banner() { return banner; }
