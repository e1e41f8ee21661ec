#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/log/Log.h"

#include "support/TestScenes.h"

namespace qf {
namespace {

class LoadPlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    test::addSticks(w);
    drone = test::addDrone(w);
    w.runPendingCreation();
  }
  ControllerManager& c() { return *drone.controller; }
  World w;
  test::Drone drone;
};

TEST_F(LoadPlayerPrefsTest, EmptyStoreChangesNothing) {
  const float before[] = {c().tiltAngle, c().rollSensitivity, c().yawRateKp, c().verticalSpeedSensitivity};
  c().LoadPlayerPrefs();
  const float after[] = {c().tiltAngle, c().rollSensitivity, c().yawRateKp, c().verticalSpeedSensitivity};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(before[i], after[i]);
  EXPECT_EQ(c().anglesControl, ControlMode::Stabilized);
}

TEST_F(LoadPlayerPrefsTest, FloatRowsFeedTheirFields) {
  struct Case {
    const char* key;
    float value;
    float ControllerManager::*field;
  };
  const Case cases[] = {
      {"yawSensitivity", 33.f, &ControllerManager::yawSensitivity},
      {"heightSensitivity", 900.f, &ControllerManager::heightSensitivity},
      {"tiltRateKp", 0.f, &ControllerManager::tiltRateKp},  // present with 0: presence decides
      {"yawRateKp", 4.5f, &ControllerManager::yawRateKp},
      {"tiltAngle", 12.6f, &ControllerManager::tiltAngle},
      {"verticalSpeed", 3.f, &ControllerManager::verticalSpeedSensitivity},
      {"tiltAngleKp", 6.25f, &ControllerManager::tiltAngleKp},
      {"yawAngleKp", 1.5f, &ControllerManager::yawAngleKp},
      {"verticalSpeedKp", 9999.f, &ControllerManager::verticalSpeedKp},  // not clamped
  };
  for (const auto& k : cases) w.prefs().setFloat(k.key, k.value);
  c().LoadPlayerPrefs();
  for (const auto& k : cases) EXPECT_EQ(c().*k.field, k.value) << k.key;
}

TEST_F(LoadPlayerPrefsTest, TiltSensitivityFeedsRollAndPitch) {
  w.prefs().setFloat("tiltSensitivity", 120.f);
  c().LoadPlayerPrefs();
  EXPECT_EQ(c().rollSensitivity, 120.f);
  EXPECT_EQ(c().pitchSensitivity, 120.f);
}

TEST_F(LoadPlayerPrefsTest, FlagsReadPositiveAsOn) {
  struct Case {
    const char* key;
    int stored;
    bool ControllerManager::*field;
    bool expected;
  };
  const Case cases[] = {
      {"squareMapping", 1, &ControllerManager::squareMapping, true},
      {"invertAxisT", 0, &ControllerManager::invertAxisT, false},
      {"invertAxisR", 7, &ControllerManager::invertAxisR, true},
      {"invertAxisE", 2, &ControllerManager::invertAxisE, true},
      {"invertAxisA", -1, &ControllerManager::invertAxisA, false},
  };
  for (const auto& k : cases) {
    c().*k.field = !k.expected;
    w.prefs().setInt(k.key, k.stored);
  }
  c().LoadPlayerPrefs();
  for (const auto& k : cases) EXPECT_EQ(c().*k.field, k.expected) << k.key << "=" << k.stored;
}

TEST_F(LoadPlayerPrefsTest, StabilisationFlagSetsBothModes) {
  struct Case {
    int stored;
    ControlMode mode;
  };
  for (const Case k : {Case{1, ControlMode::Stabilized}, Case{0, ControlMode::Manual},
                       Case{5, ControlMode::Stabilized}, Case{-3, ControlMode::Manual}}) {
    w.prefs().setInt("enableStabilization", k.stored);
    c().LoadPlayerPrefs();
    EXPECT_EQ(c().anglesControl, k.mode) << k.stored;
    EXPECT_EQ(c().heightControl, k.mode) << k.stored;
  }
}

TEST_F(LoadPlayerPrefsTest, StoredValuesApplyAtCreation) {
  World w2;
  w2.prefs().setFloat("tiltAngle", 45.f);
  w2.prefs().setInt("enableStabilization", 0);
  test::addSticks(w2);
  auto d = test::addDrone(w2);
  w2.runPendingCreation();
  EXPECT_EQ(d.controller->tiltAngle, 45.f);
  EXPECT_EQ(d.controller->anglesControl, ControlMode::Manual);
}

}  // namespace
}  // namespace qf

namespace qf {
namespace {

// A stored value of another kind is read when it converts exactly; otherwise, and for values the
// flight cannot use, the configured value stays and the key is named in the log.
TEST_F(LoadPlayerPrefsTest, OtherKindsConvertLosslesslyOrKeepTheConfiguredValue) {
  struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> store;
    bool converted;
  };
  const Case cases[] = {
      {"int", [](PreferenceStore& p) { p.setInt("tiltAngle", 10); }, true},
      {"text", [](PreferenceStore& p) { p.setString("tiltAngle", "10"); }, false},
      {"infinity",
       [](PreferenceStore& p) { p.setFloat("tiltAngle", std::numeric_limits<float>::infinity()); }, false},
      {"int 2^24+1", [](PreferenceStore& p) { p.setInt("tiltAngle", (1 << 24) + 1); }, false},
  };
  const float configured = c().tiltAngle;
  ASSERT_NE(configured, 10.f);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c().tiltAngle = configured;
    k.store(w.prefs());
    ScopedLogCapture log;
    c().LoadPlayerPrefs();
    EXPECT_EQ(c().tiltAngle, k.converted ? 10.f : configured);
    ASSERT_EQ(log.sink().count(LogLevel::Error), k.converted ? 0 : 1);
    if (!k.converted) {
      EXPECT_NE(log.sink().entries[0].line.find("'tiltAngle'"), std::string::npos);
    }
  }
  // A flag stored as a whole float reads as that number.
  w.prefs().setFloat("enableStabilization", 0.f);
  c().LoadPlayerPrefs();
  EXPECT_EQ(c().anglesControl, ControlMode::Manual);
}

}  // namespace
}  // namespace qf
