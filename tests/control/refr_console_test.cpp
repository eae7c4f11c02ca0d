// STARTR and STOPR: the session console steps the refrigeration task through its start-up states.
#include <gtest/gtest.h>

#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "service/CONSOLE.h"
#include "tests/kernel/task_start.h"

namespace {

TEST(RefrConsole, StartAndStopTakeAsManyMessagesAsTheStateNeeds) {
  Start_stand_alone_740();
  Refr.start_state = 0;
  EXPECT_TRUE(Session_command("STARTR", nullptr));   // two messages: prepared, then running
  Run_queue();
  EXPECT_EQ(2, Refr_start_state());
  EXPECT_TRUE(Session_command("STARTR", nullptr));   // already running: nothing
  Run_queue();
  EXPECT_EQ(2, Refr_start_state());
  EXPECT_TRUE(Session_command("STOPR", nullptr));
  Run_queue();
  EXPECT_EQ(3, Refr_start_state());
  EXPECT_TRUE(Session_command("STOPR", nullptr));    // stopped: nothing
  Run_queue();
  EXPECT_EQ(3, Refr_start_state());
  EXPECT_TRUE(Session_command("STARTR", nullptr));   // one message restarts
  Run_queue();
  EXPECT_EQ(2, Refr_start_state());
  Refr.start_state = 1;                              // prepared only: STOPR takes two
  EXPECT_TRUE(Session_command("STOPR", nullptr));
  Run_queue();
  EXPECT_EQ(3, Refr_start_state());
}

}  // namespace
