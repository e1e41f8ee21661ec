// The throttle-bent pitch: minPitch at creation, then each physics step from the throttle stick.

#include "game/feedback/DroneSound.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "support/TestScenes.h"

namespace qf {
namespace {

class DroneSoundTest : public testing::Test {
 protected:
  DroneSoundTest() {
    sticks = test::addSticks(w);
    GameObject& o = w.createObject("Drone");
    source = &o.addComponent<AudioSource>();
    sound = &o.addComponent<DroneSound>();
    w.runPendingCreation();
  }
  World w;
  test::Sticks sticks;
  AudioSource* source = nullptr;
  DroneSound* sound = nullptr;
};

TEST_F(DroneSoundTest, StartsAtMinPitchBeforeTheFirstPhysicsStep) {
  EXPECT_EQ(sound->audioSource.get(), source);
  EXPECT_FLOAT_EQ(source->pitch(), 0.05f);
  w.runFrame(0, 1.f / 60.f);
  EXPECT_FLOAT_EQ(source->pitch(), 0.05f) << "frames without a physics step leave it";
}

TEST_F(DroneSoundTest, PitchFollowsTheThrottleStick) {
  struct Case {
    float z, pitch;
  } const cases[] = {{1.f, 1.66f}, {-1.f, 0.66f}, {0.f, 0.65f}, {0.5f, 1.41f}, {-0.999f, 0.6605f}};
  for (const auto& c : cases) {
    sticks.left->inputVector = {0.f, 0.f, c.z};
    w.runFrame(1, 1.f / 60.f);
    EXPECT_NEAR(source->pitch(), c.pitch, 1e-6f) << "z " << c.z;
  }
}

TEST_F(DroneSoundTest, DraggedStickFullyUp) {
  test::hold(w, 1, *sticks.left, 0.f, 1.f);
  w.runFrame(1, 1.f / 60.f);
  EXPECT_NEAR(sticks.left->inputVector.z, 1.f, 1e-5f);
  EXPECT_NEAR(source->pitch(), 1.66f, 1e-5f);
}

TEST(DroneSoundMissingParts, FailsWithTheMissingObjectError) {
  World w;
  GameObject& o = w.createObject("Drone");
  o.addComponent<DroneSound>();
  ScopedLogCapture log;
  w.runFrame(1, 1.f / 60.f);
  EXPECT_EQ(log.sink().count(LogLevel::Error,
                             "MissingReferenceException: DroneSound: the object has no AudioSource"),
            2)
      << "once at creation, once in the physics step";
}

}  // namespace
}  // namespace qf
