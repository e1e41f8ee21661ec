// The altitude assist's law: the stick position for a lift, and the default scene's drone held
// at a captured height by moving the throttle stick once a frame, as the assist does.

#include "game/flight/AltitudeHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/input/RCThrottle.h"
#include "game/input/StickDriver.h"
#include "support/FlightScene.h"
#include "support/TestScenes.h"

namespace qf {
namespace {

TEST(AltitudeHold, StickForLiftInvertsTheThrottleMapping) {
  struct Case {
    float lift, perThrottle, z;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case c : {
           Case{0.4f * 9.81f, 15.f, -0.4968f},  // hover of the default drone
           Case{7.65f, 15.f, 1e-3f},            // the middle reads no thrust: kept just off it
           Case{7.6495f, 15.f, -1e-3f},
           Case{0.f, 15.f, -1.f},   // below the bottom's 0.01
           Case{100.f, 15.f, 1.f},  // beyond full throttle
           Case{3.f, 0.f, -1.f},    // no lift per throttle: idle
           Case{nan, 15.f, -1.f},
       }) {
    SCOPED_TRACE(c.lift);
    const float z = stickForLift(c.lift, c.perThrottle);
    EXPECT_NEAR(z, c.z, 2e-4f);
    EXPECT_NE(z, 0.f);
  }
  for (const float z : {-0.9f, -0.5f, 0.3f, 0.9f}) {
    EXPECT_NEAR(stickForLift(RCThrottle::throttleOf(z) * 15.f, 15.f), z, 1e-5f);
  }
}

/// The default scene with the drone 10 m up.
struct DefaultScene {
  DefaultScene() {
    test::loadFlightScene(w, {0.f, 10.f, 0.f});
    body = w.find("Drone")->component<Rigidbody>();
    controller = w.find("Drone")->component<ControllerManager>();
  }
  AltitudeState state() const {
    AltitudeState s;
    s.height = body->position().y;
    s.climbRate = body->velocity().y;
    s.upY = (body->rotation() * Vector3{0.f, 1.f, 0.f}).y;
    s.mass = body->mass();
    s.liftPerThrottle = controller->throttleMultiplier;
    return s;
  }
  /// One 60 Hz frame of physics.
  void frame() { w.runFrame(17, 0.017f); }

  World w;
  StickDriver sticks{w};
  Rigidbody* body = nullptr;
  ControllerManager* controller = nullptr;
};

// Let go while climbing fast, or sinking, or rolling: the drone stops gently and comes back to
// the height it had when the pilot let go, with the throttle near hover.
TEST(AltitudeHold, StopsAndHoldsTheHeightItWasLeftAtInTheDefaultScene) {
  ScopedLogCapture quiet;  // the scene's coin and language labels miss the first scene
  struct Case {
    const char* name;
    float stickZ, rollX;
  };
  for (const Case c : {Case{"climbing", 0.f + 0.3f, 0.f}, Case{"sinking", -0.8f, 0.f},
                       Case{"climbing while rolled", 0.f + 0.1f, 0.6f}}) {
    SCOPED_TRACE(c.name);
    DefaultScene d;
    auto& sticks = d.sticks;
    auto* body = d.body;
    sticks.setLeft(0.f, c.stickZ);
    sticks.setRight(c.rollX, 0.f);
    for (int i = 0; i < 60; ++i) d.frame();
    const float v0 = body->velocity().y;
    ASSERT_GT(std::abs(v0), 2.f);
    AltitudeHold hold;
    hold.engage(body->position().y, v0);
    const float stop = v0 > 0.f ? v0 * v0 / (2.f * AltitudeHold::kMaxBraking) : 0.f;
    EXPECT_NEAR(hold.target(), body->position().y + stop, 1e-4f);
    float furthest = 0.f;
    for (int i = 0; i < 8 * 60; ++i) {
      sticks.setLeft(0.f, hold.stickZ(d.state()));
      d.frame();
      // How far past the target in the direction it was moving.
      furthest = std::max(furthest, std::copysign(1.f, v0) * (body->position().y - hold.target()));
    }
    EXPECT_NEAR(body->position().y, hold.target(), 0.05f);
    EXPECT_NEAR(body->velocity().y, 0.f, 0.05f);
    // Climbing, it stops at the target without coming back; sinking, it is braked at least as
    // hard as the gentler limit before it climbs back.
    EXPECT_LT(furthest, v0 > 0.f ? 0.5f : v0 * v0 / (2.f * AltitudeHold::kMaxPush));
    if (c.rollX == 0.f) {
      EXPECT_NEAR(RCThrottle::instance->inputVector.z, hoverStick(d.state()), 0.01f);
    }
  }
}

}  // namespace
}  // namespace qf
