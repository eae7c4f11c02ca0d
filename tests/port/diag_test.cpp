#include <gtest/gtest.h>

#include <string>

#include "port/PORT.h"

namespace {
std::string seen;
void capture(const char* t) { seen += t; }
}  // namespace

TEST(PortDiag, SinkReceivesTextUnformatted) {
  Port_set_diag_sink(capture);
  Port_diag_write("100% %d done\n");
  Port_set_diag_sink(nullptr);
  EXPECT_EQ(seen, "100% %d done\n");
}
