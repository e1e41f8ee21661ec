#include "game/feedback/AeroplanePropellerAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/scene/World.h"
#include "game/flight/PropellersController.h"

namespace qf {
namespace {

/// Rotations compared by angle (degrees): float quaternions resolve about 0.05 degrees.
constexpr float kAngleTol = 0.1f;

/// A drone with its propulsion model and `models` propeller children listed in motor order.
class AeroplanePropellerAnimatorTest : public testing::Test {
 protected:
  void build(int models) {
    props = &drone.addComponent<PropellersController>();
    anim = &drone.addComponent<AeroplanePropellerAnimator>();
    for (int i = 0; i < models; ++i) {
      GameObject& p = w.createObject("Prop" + std::to_string(i), &drone.transform());
      prop.push_back(&p.transform());
      anim->m_PropellorModel.push_back(&p.transform());
    }
    w.runPendingCreation();
  }
  World w;
  GameObject& drone = w.createObject("Drone");
  PropellersController* props = nullptr;
  AeroplanePropellerAnimator* anim = nullptr;
  std::vector<Transform*> prop;
};

TEST_F(AeroplanePropellerAnimatorTest, FindsThePropulsionModelBeforeOrdinaryCreation) {
  build(4);
  EXPECT_EQ(anim->propellers.get(), props);
}

TEST_F(AeroplanePropellerAnimatorTest, EachModelTurnsWithItsMotorsSignedSpeed) {
  build(4);
  // Motor 2 spins -1, so a speed of 5000 reads as getRPM(2) = -5000; the others stand still.
  props->RPM = {0.f, 0.f, 5000.f, 0.f};
  ASSERT_EQ(props->getRPM(2), -5000.f);
  prop[0]->setLocalEulerAngles({0.f, 15.f, 0.f});
  w.runFrame(0, 0.02f);
  EXPECT_LT(angleBetween(prop[2]->localRotation(), Quaternion::angleAxis(-37.68f, Vector3::up())), kAngleTol);
  EXPECT_GT(angleBetween(prop[2]->localRotation(), Quaternion::angleAxis(37.68f, Vector3::up())), 70.f)
      << "turned the wrong way";
  EXPECT_EQ(prop[0]->localRotation(), Quaternion::euler(0.f, 15.f, 0.f));
  EXPECT_EQ(prop[1]->localRotation(), Quaternion::identity());
  EXPECT_EQ(prop[3]->localRotation(), Quaternion::identity());
}

TEST_F(AeroplanePropellerAnimatorTest, TurnsAboutTheModelsOwnAxisAndScalesWithFrameTime) {
  build(4);
  props->RPM = {10000.f, 0.f, 0.f, 0.f};  // getRPM(0) = -10000: -3768 degrees per second
  const Quaternion tilted = Quaternion::euler(30.f, 0.f, 0.f);
  prop[0]->setLocalRotation(tilted);
  w.runFrame(0, 0.01f);   // -37.68 degrees
  w.runFrame(0, 0.005f);  // -18.84 degrees
  const Quaternion expected = tilted * Quaternion::angleAxis(-56.52f, Vector3::up());
  EXPECT_LT(angleBetween(prop[0]->localRotation(), expected), kAngleTol);
}

TEST_F(AeroplanePropellerAnimatorTest, OnlyTheFirstFourEntriesTurn) {
  build(5);
  props->RPM = {1000.f, 1000.f, 1000.f, 1000.f};
  w.runFrame(0, 0.02f);
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(prop[static_cast<std::size_t>(i)]->localRotation(), Quaternion::identity());
  EXPECT_EQ(prop[4]->localRotation(), Quaternion::identity());
}

TEST_F(AeroplanePropellerAnimatorTest, AShortListTurnsWhatItHas) {
  build(2);
  props->RPM = {1000.f, 1000.f, 1000.f, 1000.f};
  w.runFrame(0, 0.02f);
  EXPECT_NE(prop[0]->localRotation(), Quaternion::identity());
  EXPECT_NE(prop[1]->localRotation(), Quaternion::identity());
}

TEST(AeroplanePropellerAnimatorAlone, WithoutPropulsionModelEachFrameFailsAndTurnsNothing) {
  ScopedLogCapture log;
  World w;
  GameObject& drone = w.createObject("Drone");
  GameObject& p = w.createObject("Prop", &drone.transform());
  drone.addComponent<AeroplanePropellerAnimator>().m_PropellorModel.push_back(&p.transform());
  for (int i = 0; i < 3; ++i) w.runFrame(0, 0.02f);
  EXPECT_EQ(p.transform().localRotation(), Quaternion::identity());
  const std::string error =
      "MissingReferenceException: AeroplanePropellerAnimator: the drone has no PropellersController";
  EXPECT_EQ(log.sink().count(LogLevel::Error, error), 3) << "the missing-object error, every frame";
}

}  // namespace
}  // namespace qf
