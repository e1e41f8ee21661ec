#include "game/flight/PropellersController.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/World.h"

namespace qf {
namespace {

class PropellersControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    props = &w.createObject("Drone").addComponent<PropellersController>();
    w.runPendingCreation();
  }
  World w;
  PropellersController* props = nullptr;
};

TEST_F(PropellersControllerTest, CreationDerivesTheEffectivenessesAtHover) {
  EXPECT_NEAR(props->b0_roll, 0.099089496f, 1e-8f);
  EXPECT_NEAR(props->b0_pitch, 0.082574576f, 1e-8f);
  EXPECT_NEAR(props->b0_yaw, 0.009507358f, 1e-9f);
  EXPECT_NEAR(props->b0_z, 0.0024772375f, 1e-10f);
  EXPECT_EQ(props->motorStarted, (Vector4{1, 1, 1, 1}));
  EXPECT_EQ(props->propellersCW, (Vector4{-1, 1, -1, 1}));
}

TEST_F(PropellersControllerTest, MixerCases) {
  struct Case {
    const char* what;
    float ff, height, roll, pitch, yaw;
    Vector4 rpm;
  };
  const float b0r = 0.099089496f;
  const Case cases[] = {
      {"hover", 8200, 0, 0, 0, 0, {8200, 8200, 8200, 8200}},
      {"feed-forward floor", 0, 0, 0, 0, 0, {5000, 5000, 5000, 5000}},
      {"floor before the climb command",
       3000,
       1.f,
       0,
       0,
       0,
       {5000 + 1 / 0.0024772375f, 5000 + 1 / 0.0024772375f, 5000 + 1 / 0.0024772375f,
        5000 + 1 / 0.0024772375f}},
      {"one b0 of roll raises the left motors", 8200, 0, b0r, 0, 0, {8201, 8199, 8199, 8201}},
      {"pitch raises the front motors", 8200, 0, 0, 0.082574576f * 10, 0, {8210, 8210, 8190, 8190}},
      {"yaw raises the motors that spin +1", 8200, 0, 0, 0, 0.009507358f * 10, {8190, 8210, 8190, 8210}},
      {"everything clipped at zero", 100, -100.f, 0, 0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    props->MixRPM(c.ff, c.height, c.roll, c.pitch, c.yaw);
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(props->RPM[i], c.rpm[i], 0.02f) << "motor " << i;
  }
}

TEST_F(PropellersControllerTest, TopLimitLowersTheBaseAndKeepsTheDifferences) {
  // Roll 100 and yaw -200 RPM give the offsets (+300, -300, +100, -100) on a base of 11900.
  props->MixRPM(11900.f, 0.f, 100.f * props->b0_roll, 0.f, -200.f * props->b0_yaw);
  EXPECT_NEAR(props->RPM.x, 12000.f, 0.05f);
  EXPECT_NEAR(props->RPM.y, 11400.f, 0.05f);
  EXPECT_NEAR(props->RPM.z, 11800.f, 0.05f);
  EXPECT_NEAR(props->RPM.w, 11600.f, 0.05f);
}

TEST_F(PropellersControllerTest, HoverTotals) {
  props->MixRPM(8200.f, 0.f, 0.f, 0.f, 0.f);
  EXPECT_NEAR(props->totalForce.y, 3.9097f, 1e-3f);
  EXPECT_EQ(props->totalForce.x, 0.f);
  EXPECT_EQ(props->totalForce.z, 0.f);
  EXPECT_NEAR(props->totalTorque.x, 0.f, 1e-6f);
  EXPECT_NEAR(props->totalTorque.y, 0.f, 1e-6f);
  EXPECT_NEAR(props->totalTorque.z, 0.f, 1e-6f);
}

TEST_F(PropellersControllerTest, RollTorqueLiftsTheLeftSide) {
  props->MixRPM(8200.f, 0.f, 10.f, 0.f, 0.f);
  // Positive roll (right side down) is a negative torque about z: (roll) = -tau_z.
  EXPECT_LT(props->totalTorque.z, 0.f);
  EXPECT_NEAR(-props->totalTorque.z / 0.001f, 10.f, 0.05f);
}

TEST_F(PropellersControllerTest, StoppedMotorsGiveNothing) {
  props->stopMotor(3);
  props->MixRPM(9000.f, 1.f, 1.f, 1.f, 1.f);
  EXPECT_EQ(props->RPM, (Vector4{0, 0, 0, 0}));
  EXPECT_EQ(props->totalForce, (Vector3{0, 0, 0}));
  EXPECT_EQ(props->totalTorque, (Vector3{0, 0, 0}));
  EXPECT_EQ(props->getPower(), 0.f);
  props->startMotor(-7);
  props->MixRPM(8200.f, 0.f, 0.f, 0.f, 0.f);
  EXPECT_EQ(props->RPM.x, 8200.f);
}

TEST_F(PropellersControllerTest, SignedSpeedsPowerAndRange) {
  props->MixRPM(8200.f, 0.f, 0.f, 0.f, 0.f);
  EXPECT_EQ(props->getRPM(0), -8200.f);
  EXPECT_EQ(props->getRPM(1), 8200.f);
  EXPECT_THROW(props->getRPM(4), std::out_of_range);
  EXPECT_THROW(props->getRPM(-1), std::out_of_range);
  EXPECT_FLOAT_EQ(props->getPower(), 4.f * 8200.f * 8200.f);
  EXPECT_FLOAT_EQ(props->getMaxPower(), 5.76e8f);
}

}  // namespace
}  // namespace qf
