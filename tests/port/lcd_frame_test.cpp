// The display's published frames: waiting for the next frame, and the PNG file kept per frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "port/PORT-PNG.h"
#include "port/PORT.h"

namespace {
using Clock = std::chrono::steady_clock;

// A 16 x 2 frame of one bit a pixel whose first byte is `fill`.
void Publish(uint8_t fill) {
  uint8_t pixels[4] = {fill, 0, 0, 0};
  const uint32_t palette[2] = {0xffffff, 0x000000};
  Port_lcd_publish(pixels, 16, 2, 1, palette, 2);
}

int64_t Ms_since(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}
}  // namespace

TEST(LcdFrameWait, ANewFrameEndsTheWaitAtOnceAndAnUnchangedOneDoesNot) {
  Port_lcd_release_waiters(false);
  Publish(0x01);
  const uint64_t before = Port_lcd_serial();
  std::thread painter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Publish(0x01);  // the same pixels: no new frame
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Publish(0x02);
  });
  const auto start = Clock::now();
  const uint64_t seen = Port_lcd_wait(before, 20000);
  const int64_t took = Ms_since(start);
  painter.join();
  EXPECT_EQ(seen, before + 1);
  EXPECT_GE(took, 90);  // not woken by the unchanged frame
  EXPECT_LT(took, 10000);
}

TEST(LcdFrameWait, AnswersAtOnceWhenBehindAndAfterTheTimeoutOtherwise) {
  Port_lcd_release_waiters(false);
  Publish(0x03);
  const uint64_t now = Port_lcd_serial();
  auto start = Clock::now();
  EXPECT_EQ(Port_lcd_wait(now - 1, 20000), now);
  EXPECT_LT(Ms_since(start), 10000);
  start = Clock::now();
  EXPECT_EQ(Port_lcd_wait(now, 100), now);
  EXPECT_GE(Ms_since(start), 90);
}

TEST(LcdFrameWait, ReleasingEndsEveryWaitUntilWaitsAreAllowedAgain) {
  Port_lcd_release_waiters(false);
  Publish(0x04);
  const uint64_t now = Port_lcd_serial();
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Port_lcd_release_waiters(true);
  });
  auto start = Clock::now();
  EXPECT_EQ(Port_lcd_wait(now, 20000), now);
  EXPECT_LT(Ms_since(start), 10000);
  stopper.join();
  start = Clock::now();
  EXPECT_EQ(Port_lcd_wait(now, 20000), now);  // still released: no wait
  EXPECT_LT(Ms_since(start), 10000);
  Port_lcd_release_waiters(false);
  start = Clock::now();
  Port_lcd_wait(now, 100);
  EXPECT_GE(Ms_since(start), 90);
}

// The display's error beep is counted and ends a wait that asked after the count, without a new
// frame; a wait that did not ask after the count goes on.
TEST(LcdFrameWait, ABeepEndsAWaitAfterTheBeepCount) {
  Port_lcd_release_waiters(false);
  Publish(0x06);
  const uint64_t frame = Port_lcd_serial(), beeps = Port_lcd_beeps();
  std::thread beeper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Port_lcd_beep();
  });
  auto start = Clock::now();
  EXPECT_EQ(Port_lcd_wait(frame, 20000, beeps), frame);
  EXPECT_LT(Ms_since(start), 10000);
  beeper.join();
  EXPECT_EQ(Port_lcd_beeps(), beeps + 1);
  std::thread again([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Port_lcd_beep();
  });
  start = Clock::now();
  Port_lcd_wait(frame, 150);
  EXPECT_GE(Ms_since(start), 140);
  again.join();
  EXPECT_EQ(Port_lcd_beeps(), beeps + 2);
}

TEST(LcdFramePng, EachFrameHasItsOwnFileAndEveryReaderOfOneFrameGetsTheSame) {
  Publish(0x05);
  std::string first, again, next;
  uint64_t n1 = 0, n2 = 0, n3 = 0;
  ASSERT_TRUE(Port_lcd_png(&first, &n1));
  ASSERT_TRUE(Port_lcd_png(&again, &n2));
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(first, again);
  std::string direct;
  uint8_t pixels[4] = {0x05, 0, 0, 0};
  const uint32_t palette[2] = {0xffffff, 0x000000};
  ASSERT_TRUE(Port_png_encode(pixels, 16, 2, 1, palette, 2, &direct));
  EXPECT_EQ(first, direct);
  Publish(0x06);
  ASSERT_TRUE(Port_lcd_png(&next, &n3));
  EXPECT_EQ(n3, n1 + 1);
  EXPECT_NE(next, first);  // the kept file follows the new frame
  pixels[0] = 0x06;
  ASSERT_TRUE(Port_png_encode(pixels, 16, 2, 1, palette, 2, &direct));
  EXPECT_EQ(next, direct);
}

// Frames published while the display is held are not numbered or shown; the hold's end publishes
// the last of them, once; a hold with nothing published ends without a frame.
TEST(LcdFrameHold, OnlyTheLastFrameOfAHoldIsPublishedWhenItEnds) {
  Publish(0x10);
  const uint64_t before = Port_lcd_serial();
  std::string shown;
  ASSERT_TRUE(Port_lcd_png(&shown, nullptr));
  Port_lcd_hold(true);
  Publish(0x11);
  Publish(0x12);
  EXPECT_EQ(Port_lcd_serial(), before);
  std::string png;
  ASSERT_TRUE(Port_lcd_png(&png, nullptr));
  EXPECT_EQ(png, shown);
  Port_lcd_hold(false);
  EXPECT_EQ(Port_lcd_serial(), before + 1);
  ASSERT_TRUE(Port_lcd_png(&png, nullptr));
  const uint8_t last[4] = {0x12, 0, 0, 0};
  const uint32_t palette[2] = {0xffffff, 0x000000};
  std::string want;
  ASSERT_TRUE(Port_png_encode(last, 16, 2, 1, palette, 2, &want));
  EXPECT_EQ(png, want);
  Port_lcd_hold(true);
  Port_lcd_hold(false);
  EXPECT_EQ(Port_lcd_serial(), before + 1);
}

// A frame whose buffer its publisher keeps is taken when the hold ends, as the latest frame of the
// hold when it is; a copied frame published after it is the latest instead.  The picture shown
// is a copy: the buffer's later changes do not reach it.
TEST(LcdFrameHold, AKeptFrameIsTakenWhenTheHoldEnds) {
  static uint8_t kept[4] = {0x31, 0, 0, 0};
  static const uint32_t palette[2] = {0xffffff, 0x000000};
  auto shown = [](uint8_t first) {
    const uint8_t pixels[4] = {first, 0, 0, 0};
    std::string want, png;
    EXPECT_TRUE(Port_png_encode(pixels, 16, 2, 1, palette, 2, &want));
    EXPECT_TRUE(Port_lcd_png(&png, nullptr));
    return png == want;
  };
  const uint64_t before = Port_lcd_serial();
  Port_lcd_hold(true);
  Port_lcd_publish_kept(kept, 16, 2, 1, palette, 2);
  Publish(0x32);
  Port_lcd_hold(false);
  EXPECT_EQ(Port_lcd_serial(), before + 1);
  EXPECT_TRUE(shown(0x32));
  Port_lcd_hold(true);
  Publish(0x33);
  kept[0] = 0x34;
  Port_lcd_publish_kept(kept, 16, 2, 1, palette, 2);
  EXPECT_EQ(Port_lcd_serial(), before + 1);
  Port_lcd_hold(false);
  EXPECT_EQ(Port_lcd_serial(), before + 2);
  kept[0] = 0x35;
  EXPECT_TRUE(shown(0x34));
}
