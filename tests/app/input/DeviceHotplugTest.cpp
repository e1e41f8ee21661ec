// Pads and transmitters plugged in and out while the game runs, played by SDL's virtual
// joysticks: they reach the on-screen sticks and the buttons like real ones.

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "app/input/PadSticks.h"
#include "app/input/RcProfile.h"

namespace qf::app {
namespace {

using DeviceHotplugTest = test::InputFixture;
using test::VirtualJoystick;

constexpr Sint16 kLow = -32768, kHigh = 32767;

TEST_F(DeviceHotplugTest, TransmitterFliesWithTheDefaultChannelOrder) {
  VirtualJoystick radio(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 8);
  radio.setAxis(2, 8000);  // plugged in with the throttle a bit up
  frames(2);
  EXPECT_EQ(left(), Vector3{});  // a radio just plugged in does not take the throttle
  radio.setAxis(2, 16384);       // throttle stick to three quarters of its travel
  radio.setAxis(0, kHigh);       // full right roll
  frames(1);
  const float z = (0.75f - 0.02f) / 0.98f * 2.f - 1.f;  // past the 0.02 idle band
  EXPECT_NEAR(left().z, z, 2e-3f);
  EXPECT_NEAR(right().x, 1.f, 1e-4f);
  // Unplugged in flight: the throttle holds, the right stick springs back.
  radio.unplug();
  frames(2);
  EXPECT_NEAR(left().z, z, 2e-3f);
  EXPECT_EQ(right(), Vector3{});
}

TEST_F(DeviceHotplugTest, SavedCalibrationAppliesWhenThePadIsPluggedIn) {
  VirtualJoystick radio(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 8);
  RcProfile p = RcProfile::defaults(6);
  p.binding(StickRole::Throttle).axis = 5;
  p.binding(StickRole::Throttle).calibration = {-0.5f, 0.f, 0.5f, true, 0.f};
  p.binding(StickRole::Pitch).axis = -1;
  p.restartButton = 6;
  saveRcProfile(world.prefs(), radio.guid(), p);
  frames(1);
  radio.setAxis(5, -8192);  // a quarter down: with the short, inverted travel three quarters up
  radio.setAxis(1, kHigh);  // no pitch axis any more
  frames(1);
  EXPECT_NEAR(left().z, 0.5f, 2e-3f);
  EXPECT_EQ(right().z, 0.f);
  radio.setButton(6, true);
  frames(1);
  EXPECT_TRUE(world.input().getButtonDown("Restart"));
}

TEST_F(DeviceHotplugTest, GamePadInModeTwo) {
  VirtualJoystick pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15);
  // SDL maps the whole travel of a joystick axis onto a trigger: the low end is released.
  pad.setAxis(4, kLow);
  pad.setAxis(5, kLow);
  frames(1);
  pad.setAxis(5, kHigh);  // right trigger: full throttle
  pad.setAxis(3, kLow);   // right stick forward: pitch up
  pad.setAxis(4, 0);      // left trigger half way: boost
  frames(1);
  EXPECT_NEAR(left().z, 1.f, 1e-3f);
  EXPECT_NEAR(right().z, 1.f, 1e-3f);
  EXPECT_NEAR(world.input().getAxis("Boost"), 0.5f, 1e-3f);
  // Let go of the trigger: idle. Then the left stick raises the throttle at a rate.
  pad.setAxis(5, kLow);
  frames(1);
  EXPECT_NEAR(left().z, -1.f, 1e-3f);
  pad.setAxis(1, kLow);
  frames(2);
  EXPECT_NEAR(left().z, -1.f + 2 * test::kDt * PadSticks::kThrottleRate, 1e-3f);
  // B restarts, Start cancels.
  pad.setButton(SDL_CONTROLLER_BUTTON_B, true);
  pad.setButton(SDL_CONTROLLER_BUTTON_START, true);
  frames(1);
  EXPECT_TRUE(world.input().getButtonDown("Restart"));
  EXPECT_TRUE(world.input().getButtonDown("Cancel"));
  pad.unplug();
  frames(1);
  EXPECT_TRUE(world.input().getButtonUp("Restart"));
}

}  // namespace
}  // namespace qf::app
