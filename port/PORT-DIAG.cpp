#include "port/PORT.h"

#include <atomic>
#include <cstdio>

int32_t Db_read_trace = 1;
int32_t Db_write_trace = 1;

namespace {
std::atomic<void (*)(const char*)> diag_sink{nullptr};
}

void Port_diag_write(const char* text) {
  if (!text) return;
  void (*sink)(const char*) = diag_sink.load();
  if (sink) {
    sink(text);
  } else {
    std::fputs(text, stderr);
    std::fflush(stderr);
  }
}

void Port_set_diag_sink(void (*sink)(const char* text)) { diag_sink.store(sink); }
