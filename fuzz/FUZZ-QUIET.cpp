// Linked into every fuzz target: diagnostics go nowhere, so that a long run neither fills the disk
// nor slows down writing a line per input.
#include "port/PORT.h"

namespace {
void Quiet(const char*) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Port_set_diag_sink(Quiet);
  return 0;
}
