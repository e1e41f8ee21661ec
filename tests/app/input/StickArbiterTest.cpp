#include "app/input/StickArbiter.h"

#include "app/input/AxisMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace qf::app {
namespace {

using Action = StickPlan::Action;
constexpr int kPad = kFirstDeviceSource + 0;
constexpr int kRadio = kFirstDeviceSource + 1;
constexpr float kDt = 0.1f;

StickDemand idle(int source) {
  StickDemand d;
  d.source = source;
  return d;
}
StickDemand cyclic(int source, Vector2 v) {
  StickDemand d = idle(source);
  d.right = v;
  return d;
}
StickDemand throttle(int source, ThrottleDemand t) {
  StickDemand d = idle(source);
  d.throttle = t;
  return d;
}

/// Runs the arbiter as the sticks would: the throttle stick keeps what the plan drives.
struct Fixture {
  StickArbiter arbiter;
  float z = 0.f;
  StickPlan step(std::vector<StickDemand> demands, PointerActivity pointer = {}) {
    const StickPlan p = arbiter.update(demands, pointer, z, kDt);
    if (p.left == Action::Drive) z = p.leftValue.y;
    return p;
  }
};

TEST(StickArbiter, RateThrottleStartsAtTheBottomAndStaysWhenLetGo) {
  Fixture f;
  // Untouched reads no thrust, like the bottom: lowering does not grab the stick.
  EXPECT_EQ(f.step({throttle(kKeyboardSource, ThrottleDemand::rate(-0.8f))}).left, Action::Release);
  EXPECT_EQ(f.z, 0.f);
  const StickPlan up = f.step({throttle(kKeyboardSource, ThrottleDemand::rate(0.8f))});
  EXPECT_EQ(up.left, Action::Drive);
  EXPECT_NEAR(f.z, -0.92f, 1e-5f);
  EXPECT_EQ(up.throttleOwner, kKeyboardSource);
  const StickPlan held = f.step({idle(kKeyboardSource)});
  EXPECT_EQ(held.left, Action::Drive);
  EXPECT_NEAR(held.leftValue.y, -0.92f, 1e-5f);
  EXPECT_EQ(held.leftValue.x, 0.f);
}

// Near hover a throttle rate slows down, so a tap of W changes the climb rate a little; far from
// it the rate is unchanged. The assist's hover position comes with each frame.
TEST(StickArbiter, RateThrottleIsGentleAroundHover) {
  struct Case {
    float from, hover, change;
  };
  const float full = 0.8f * kDt;
  for (const Case c : {Case{-0.5f, -0.5f, full * kHoverRateFactor}, Case{-0.6f, -0.5f, full * 0.65f},
                       Case{-0.9f, -0.5f, full}, Case{0.3f, -0.5f, full}}) {
    SCOPED_TRACE(c.from);
    StickArbiter a;
    const StickDemand up = throttle(kKeyboardSource, ThrottleDemand::rate(0.8f));
    const StickPlan p = a.update(std::vector{up}, {}, c.from, kDt, c.hover);
    EXPECT_NEAR(p.leftValue.y - c.from, c.change, 1e-5f);
    EXPECT_NEAR(a.update(std::vector{up}, {}, c.from, kDt).leftValue.y - c.from, full,
                1e-5f);  // no hover known
  }
}

TEST(StickArbiter, ThrottleSkipsTheUntouchedValue) {
  // z = 0 exactly reads no thrust at all; a throttle moved through the middle never lands on it.
  for (const float start : {-0.04f, 0.04f, -0.0405f}) {
    Fixture f;
    f.z = start;
    const float rate = start < 0.f ? 0.4f : -0.4f;
    f.step({throttle(kKeyboardSource, ThrottleDemand::rate(rate))});
    EXPECT_NE(f.z, 0.f) << start;
    EXPECT_GE(std::abs(f.z), StickArbiter::kThrottleGap) << start;
  }
  Fixture f;
  f.step({throttle(kPad, ThrottleDemand::absolute(0.f))});
  f.step({throttle(kPad, ThrottleDemand::absolute(0.5f))});
  f.step({throttle(kPad, ThrottleDemand::absolute(0.f))});
  EXPECT_EQ(f.z, StickArbiter::kThrottleGap);
}

TEST(StickArbiter, TransmitterThrottleTakesOverOnlyWhenMoved) {
  Fixture f;
  f.step({idle(kKeyboardSource), throttle(kRadio, ThrottleDemand::absolute(0.4f))});
  EXPECT_EQ(f.z, 0.f);  // plugged in with the throttle up: nothing happens yet
  f.step({throttle(kKeyboardSource, ThrottleDemand::rate(0.8f)),
          throttle(kRadio, ThrottleDemand::absolute(0.4f))});
  EXPECT_NEAR(f.z, -0.92f, 1e-5f);
  f.step({idle(kKeyboardSource), throttle(kRadio, ThrottleDemand::absolute(0.41f))});  // jitter
  EXPECT_NEAR(f.z, -0.92f, 1e-5f);
  f.step({idle(kKeyboardSource), throttle(kRadio, ThrottleDemand::absolute(0.3f))});
  EXPECT_NEAR(f.z, 0.3f, 1e-6f);
  // The keyboard takes it back from the transmitter's position, and keeps it after W is let go.
  f.step({throttle(kKeyboardSource, ThrottleDemand::rate(0.8f)),
          throttle(kRadio, ThrottleDemand::absolute(0.3f))});
  EXPECT_NEAR(f.z, 0.38f, 1e-5f);
  const StickPlan p = f.step({idle(kKeyboardSource), throttle(kRadio, ThrottleDemand::absolute(0.3f))});
  EXPECT_NEAR(f.z, 0.38f, 1e-5f);
  EXPECT_EQ(p.throttleOwner, kKeyboardSource);
}

TEST(StickArbiter, UnpluggingTheThrottleOwnerHoldsTheThrottle) {
  Fixture f;
  f.step({idle(kKeyboardSource), throttle(kRadio, ThrottleDemand::absolute(0.3f))});
  f.step({throttle(kKeyboardSource, ThrottleDemand::rate(0.8f)),
          throttle(kRadio, ThrottleDemand::absolute(0.3f))});
  f.step({idle(kKeyboardSource), throttle(kPad, ThrottleDemand::absolute(0.6f)),
          throttle(kRadio, ThrottleDemand::absolute(0.3f))});
  f.step({idle(kKeyboardSource), throttle(kPad, ThrottleDemand::absolute(0.5f)),
          throttle(kRadio, ThrottleDemand::absolute(0.3f))});
  ASSERT_NEAR(f.z, 0.5f, 1e-6f);
  const StickPlan p = f.step({idle(kKeyboardSource), throttle(kRadio, ThrottleDemand::absolute(0.3f))});
  EXPECT_EQ(p.throttleOwner, kNoSource);
  EXPECT_NEAR(f.z, 0.5f, 1e-6f);  // not the transmitter's 0.3
}

TEST(StickArbiter, MostRecentlyMovedDeviceFliesTheRightStick) {
  Fixture f;
  StickPlan p = f.step({idle(kKeyboardSource), cyclic(kPad, {0.5f, 0.f})});
  EXPECT_EQ(p.right, Action::Drive);
  EXPECT_EQ(p.rightOwner, kPad);
  // The keyboard comes in while the pad is held still: the keyboard drives.
  p = f.step({cyclic(kKeyboardSource, {0.f, 0.4f}), cyclic(kPad, {0.5f, 0.f})});
  EXPECT_EQ(p.rightOwner, kKeyboardSource);
  EXPECT_EQ(p.rightValue, (Vector2{0.f, 0.4f}));
  // The pad moves again and takes over; the keyboard at rest does not fight it.
  p = f.step({cyclic(kKeyboardSource, {0.f, 0.4f}), cyclic(kPad, {0.6f, 0.f})});
  EXPECT_EQ(p.rightOwner, kPad);
  p = f.step({idle(kKeyboardSource), cyclic(kPad, {0.6f, 0.f})});
  EXPECT_EQ(p.rightOwner, kPad);
  // Keys both ways: limited to the disc as the stick would.
  p = f.step({cyclic(kKeyboardSource, {1.f, 1.f}), idle(kPad)});
  EXPECT_NEAR(p.rightValue.length(), 1.f, 1e-5f);
  p = f.step({idle(kKeyboardSource), idle(kPad)});
  EXPECT_EQ(p.right, Action::Release);
  EXPECT_EQ(p.rightOwner, kNoSource);
}

TEST(StickArbiter, SpringingBackDoesNotTakeTheStick) {
  Fixture f;
  f.step({cyclic(kKeyboardSource, {0.f, 1.f}), idle(kPad)});
  StickPlan p = f.step({cyclic(kKeyboardSource, {0.f, 1.f}), cyclic(kPad, {0.5f, 0.f})});
  ASSERT_EQ(p.rightOwner, kPad);
  // The key is let go and its ramp runs back to the centre: the pad keeps the stick.
  for (const float v : {0.6f, 0.2f}) {
    p = f.step({cyclic(kKeyboardSource, {0.f, v}), cyclic(kPad, {0.5f, 0.f})});
    EXPECT_EQ(p.rightOwner, kPad) << v;
  }
  // Pushing the other way is a move.
  p = f.step({cyclic(kKeyboardSource, {0.f, -0.3f}), cyclic(kPad, {0.5f, 0.f})});
  EXPECT_EQ(p.rightOwner, kKeyboardSource);
}

TEST(StickArbiter, AFingerOnAStickIsLeftAlone) {
  Fixture f;
  PointerActivity finger;
  finger.rightHeld = finger.rightMoved = true;
  StickPlan p = f.step({idle(kKeyboardSource), cyclic(kPad, {0.3f, 0.f})}, finger);
  EXPECT_EQ(p.right, Action::Leave);
  EXPECT_EQ(p.rightOwner, kPointerSource);
  finger.rightMoved = false;  // held still: a device that moves now takes over
  p = f.step({idle(kKeyboardSource), cyclic(kPad, {0.5f, 0.f})}, finger);
  EXPECT_EQ(p.right, Action::Drive);
  // The mouse on the right stick does not block the keyboard's throttle.
  p = f.step({throttle(kKeyboardSource, ThrottleDemand::rate(0.8f)), idle(kPad)}, {true, true, false, false});
  EXPECT_EQ(p.right, Action::Leave);
  EXPECT_EQ(p.left, Action::Drive);
  // A finger dragging the throttle stick keeps it; after it lets go the keyboard may move it again.
  p = f.step({throttle(kKeyboardSource, ThrottleDemand::rate(0.8f))}, {false, false, true, true});
  EXPECT_EQ(p.left, Action::Leave);
  f.z = 0.2f;  // where the finger left it
  p = f.step({idle(kKeyboardSource)}, {false, false, false, true});
  EXPECT_EQ(p.throttleOwner, kPointerSource);
  EXPECT_EQ(p.leftValue, (Vector2{0.f, 0.2f}));
  p = f.step({throttle(kKeyboardSource, ThrottleDemand::rate(0.8f))});
  EXPECT_NEAR(p.leftValue.y, 0.28f, 1e-5f);
}

TEST(StickArbiter, YawGivesWayToTheThrottle) {
  struct Case {
    float z, yaw, expectedYaw;
    Action action;
  };
  const Case cases[] = {
      {0.8f, 1.f, 0.6f, Action::Drive},  // the disc leaves 0.6 of yaw at this throttle
      {-0.22f, -0.5f, -0.5f, Action::Drive},
      {0.f, 1.f, 0.f, Action::Release},  // untouched throttle: no thrust, yaw is moot
  };
  for (const auto& c : cases) {
    Fixture f;
    f.z = c.z;
    StickDemand d = idle(kPad);
    d.yaw = c.yaw;
    const StickPlan p = f.step({d});
    EXPECT_EQ(p.left, c.action) << c.z;
    EXPECT_NEAR(p.leftValue.x, c.expectedYaw, 1e-3f) << c.z;
    if (c.action == Action::Drive) {
      EXPECT_EQ(p.leftValue.y, c.z);
    }
  }
}

}  // namespace
}  // namespace qf::app
