#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "port/PORT.h"
#include "port/WIN-SESSION.h"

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

// A capture collects what its own thread writes to the session output while it lives, nested ones
// each; another thread's output and what came before stay out.
TEST(SessionCapture, CollectsThisThreadsOutputWhileItLives) {
  Session_printf("before\n");
  Session_capture outer;
  Session_printf("one %d\n", 1);
  {
    Session_capture inner;
    Session_write("two\n");
    std::thread([] { Session_write("other thread\n"); }).join();
    EXPECT_EQ(inner.text, "two\n");
  }
  Session_write("three\n");
  EXPECT_EQ(outer.text, "one 1\ntwo\nthree\n");
}
