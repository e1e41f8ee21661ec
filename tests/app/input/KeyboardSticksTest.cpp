#include "app/input/KeyboardSticks.h"

#include <gtest/gtest.h>

namespace qf::app {
namespace {

TEST(KeyboardSticks, KeysRampOutAndSpringBack) {
  KeyboardSticks k;
  FlightKeys keys;
  keys.rollRight = keys.pitchUp = keys.yawLeft = true;
  k.update(keys, 0.1f);
  EXPECT_NEAR(k.roll(), 0.4f, 1e-5f);
  EXPECT_NEAR(k.pitch(), 0.4f, 1e-5f);
  EXPECT_NEAR(k.yaw(), -0.4f, 1e-5f);
  for (int i = 0; i < 3; ++i) k.update(keys, 0.1f);
  EXPECT_EQ(k.roll(), 1.f);
  k.update({}, 0.1f);
  EXPECT_NEAR(k.roll(), 0.2f, 1e-5f);
  k.update({}, 0.1f);
  EXPECT_EQ(k.roll(), 0.f);
  EXPECT_EQ(k.yaw(), 0.f);
}

TEST(KeyboardSticks, OpposingKeysCancelAndThrottleHasARate) {
  struct Case {
    bool up, down;
    float rate;
  };
  for (const Case c : {Case{true, false, KeyboardSticks::kThrottleRate},
                       Case{false, true, -KeyboardSticks::kThrottleRate}, Case{true, true, 0.f}}) {
    KeyboardSticks k;
    FlightKeys keys;
    keys.throttleUp = c.up;
    keys.throttleDown = c.down;
    keys.rollLeft = keys.rollRight = true;
    k.update(keys, 0.1f);
    EXPECT_EQ(k.throttleRate(), c.rate);
    EXPECT_EQ(k.roll(), 0.f);
  }
}

}  // namespace
}  // namespace qf::app
