#include "app/input/ButtonLatch.h"

#include <gtest/gtest.h>

namespace qf::app {
namespace {

TEST(ButtonLatch, ATapBetweenFramesLastsOneFrame) {
  ButtonLatch b;
  b.press("Restart", {0, 'r'});
  b.release({0, 'r'});
  EXPECT_TRUE(b.latch("Restart"));
  EXPECT_FALSE(b.latch("Restart"));
  EXPECT_FALSE(b.latch("Cancel"));
}

TEST(ButtonLatch, AButtonIsHeldWhileAnyOfItsInputsIs) {
  ButtonLatch b;
  b.press("CameraSwitch", {0, 'c'});
  b.press("CameraSwitch", {101, 3});  // the pad's Y as well
  b.release({0, 'c'});
  EXPECT_TRUE(b.latch("CameraSwitch"));
  EXPECT_TRUE(b.latch("CameraSwitch"));
  // Unplugging the pad lets go of what it held.
  b.releaseDevice(101);
  EXPECT_FALSE(b.latch("CameraSwitch"));
  EXPECT_FALSE(b.held("CameraSwitch"));
}

}  // namespace
}  // namespace qf::app
