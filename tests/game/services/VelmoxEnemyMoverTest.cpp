#include "game/services/VelmoxEnemyMover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/log/Log.h"
#include "engine/scene/World.h"
#include "game/settings/GameManager.h"

namespace qf {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so waits end on a known frame

class ChaserTest : public testing::Test {
 protected:
  void SetUp() override {
    manager = &w.createObject("GameManager").addComponent<GameManager>();
    chaser = &w.createObject("Enemy").addComponent<VelmoxEnemyMover>();
  }
  GameObject& addQuarry(Vector3 at) {
    GameObject& q = w.createObject("PlayerFoot");
    q.transform().setPosition(at);
    return q;
  }
  void run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) w.runFrame(0, kFrame);
  }
  Vector3 position() const { return chaser->transform().position(); }

  ScopedLogCapture log;
  World w;
  GameManager* manager = nullptr;
  VelmoxEnemyMover* chaser = nullptr;
};

TEST_F(ChaserTest, OnlyAQuarryInsideTheReachIsChased) {
  struct Case {
    float distance;
    float moved;  // after one second of chasing at the default 1 unit per second
  };
  for (const Case c : {Case{9.f, 1.f}, Case{11.f, 0.f}, Case{10.f, 0.f}, Case{9.99f, 1.f}}) {
    SCOPED_TRACE(c.distance);
    World fresh;
    fresh.createObject("GameManager").addComponent<GameManager>();
    auto& mover = fresh.createObject("Enemy").addComponent<VelmoxEnemyMover>();
    fresh.createObject("PlayerFoot").transform().setPosition({0.f, 0.f, c.distance});
    fresh.runPendingCreation();
    for (int i = 0; i < 16; ++i) fresh.runFrame(0, kFrame);  // the 2 s wait, then the lookup
    EXPECT_TRUE(mover.PlayerExists);
    EXPECT_EQ(mover.transform().position(), Vector3{}) << "nothing moves before the lookup";
    for (int i = 0; i < 8; ++i) fresh.runFrame(0, kFrame);
    EXPECT_NEAR(mover.transform().position().z, c.moved, 1e-5f);
    EXPECT_NEAR(mover.transform().position().x, 0.f, 1e-6f);
  }
}

TEST_F(ChaserTest, ItTurnsTowardTheQuarryBySphericalSteps) {
  addQuarry({5.f, 0.f, 0.f});  // to the right of its nose
  w.runPendingCreation();
  run(2.0);
  w.runFrame(0, kFrame);
  // Factor OrSpeed x frame = 0.25 of the way from heading 0 to heading 90 degrees.
  EXPECT_NEAR(chaser->transform().eulerAngles().y, 22.5f, 1e-3f);
  const float rad = 22.5f * kDegToRad;
  EXPECT_NEAR(position().x, std::sin(rad) * kFrame, 1e-5f);
  EXPECT_NEAR(position().z, std::cos(rad) * kFrame, 1e-5f);
  run(10.0);
  EXPECT_LT((position() - Vector3{5.f, 0.f, 0.f}).length(), 0.5f) << "it reaches the quarry";
}

TEST_F(ChaserTest, AHigherQuarryMakesItTiltUpAndRise) {
  addQuarry({0.f, 4.f, 4.f});
  w.runPendingCreation();
  run(3.0);
  const Vector3 forward = chaser->transform().rotation() * Vector3{0.f, 0.f, 1.f};
  EXPECT_GT(forward.y, 0.3f);
  EXPECT_GT(position().y, 0.2f);
}

TEST_F(ChaserTest, AQuarryThatAppearsAfterTheLookupIsNeverChased) {
  w.runPendingCreation();
  run(2.0);
  EXPECT_FALSE(chaser->PlayerExists);
  addQuarry({0.f, 0.f, 3.f});
  w.runPendingCreation();
  run(5.0);
  EXPECT_FALSE(chaser->PlayerExists);
  EXPECT_EQ(position(), Vector3{});
  EXPECT_EQ(log.sink().entries.size(), 0u) << "nothing is logged";
}

TEST_F(ChaserTest, WhilePlayIsPausedItStandsExactlyStill) {
  addQuarry({0.f, 0.f, 5.f});
  w.runPendingCreation();
  run(2.5);
  const Vector3 before = position();
  const Quaternion turned = chaser->transform().rotation();
  manager->isrunning = false;
  run(3.0);
  EXPECT_EQ(position(), before);
  EXPECT_EQ(chaser->transform().rotation(), turned);
  manager->isrunning = true;
  run(1.0);
  EXPECT_NEAR(position().z, before.z + 1.f, 1e-4f);
}

TEST_F(ChaserTest, AStoppedGameClockStopsIt) {
  addQuarry({0.f, 0.f, 5.f});
  w.runPendingCreation();
  run(2.5);
  const Vector3 before = position();
  w.time().timeScale = 0.f;
  run(2.0);
  EXPECT_EQ(position(), before);
}

TEST_F(ChaserTest, AQuarryRemovedAfterItWasFoundSendsItIdle) {
  GameObject& quarry = addQuarry({0.f, 0.f, 5.f});
  w.runPendingCreation();
  run(2.5);
  ASSERT_TRUE(chaser->PlayerExists);
  w.destroy(quarry);
  run(1.0);
  const Vector3 stopped = position();
  EXPECT_FALSE(chaser->PlayerExists);
  addQuarry({0.f, 0.f, 2.f});  // a new one of the same name is not looked up again
  w.runPendingCreation();
  run(2.0);
  EXPECT_EQ(position(), stopped);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
  EXPECT_EQ(log.sink().entries.size(), 1u) << "one note, not one per frame";
}

TEST_F(ChaserTest, OnceArmedItNeedsTheSettingsHolderEveryFrame) {
  addQuarry({0.f, 0.f, 5.f});
  w.runPendingCreation();
  run(2.0);
  w.destroy(manager->gameObject());
  for (int i = 0; i < 4; ++i) w.runFrame(0, kFrame);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 4);
  EXPECT_EQ(position(), Vector3{});
}

}  // namespace
}  // namespace qf
