#include "app/input/RcProfile.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/prefs/MemoryPreferenceStore.h"

namespace qf::app {
namespace {

const std::string kGuid = "03000000c0160000dc27000001010000";

TEST(RcProfile, DefaultsFollowTheUsualChannelOrder) {
  const RcProfile p = RcProfile::defaults(8);
  EXPECT_EQ(p.binding(StickRole::Roll).axis, 0);
  EXPECT_EQ(p.binding(StickRole::Pitch).axis, 1);
  EXPECT_EQ(p.binding(StickRole::Throttle).axis, 2);
  EXPECT_EQ(p.binding(StickRole::Yaw).axis, 3);
  // A device with fewer axes keeps only what it has.
  const RcProfile small = RcProfile::defaults(3);
  EXPECT_EQ(small.binding(StickRole::Throttle).axis, 2);
  EXPECT_EQ(small.binding(StickRole::Yaw).axis, -1);
}

TEST(RcProfile, EvaluateGivesIdleForMissingAxes) {
  RcProfile p = RcProfile::defaults(4);
  p.binding(StickRole::Yaw).axis = 7;  // beyond the readings
  const std::vector<float> raw{0.5f, -1.f, 1.f, 0.9f};
  const RcSticks s = p.evaluate(raw);
  EXPECT_NEAR(s.roll, (0.5f - 0.02f) / 0.98f, 1e-5f);
  EXPECT_NEAR(s.pitch, -1.f, 1e-5f);
  EXPECT_NEAR(s.throttle, 1.f, 1e-5f);
  EXPECT_EQ(s.yaw, 0.f);
  const RcSticks none = p.evaluate({});
  EXPECT_EQ(none.throttle, -1.f);
  EXPECT_EQ(none.roll, 0.f);
}

RcProfile calibrated() {
  RcProfile p = RcProfile::defaults(6);
  p.binding(StickRole::Throttle) = {5, {-0.95f, 0.f, 0.97f, true, 0.03f}};
  p.binding(StickRole::Yaw) = {0, {-0.9f, 0.05f, 0.92f, false, 0.04f}};
  p.binding(StickRole::Pitch) = {2, {-0.8f, -0.02f, 0.85f, true, 0.01f}};
  p.binding(StickRole::Roll) = {-1, {-1.f, 0.f, 1.f, false, 0.02f}};
  p.restartButton = 3;
  p.cameraButton = 7;
  return p;
}

TEST(RcProfile, CalibrationSurvivesTheStoreAndTouchesOnlyItsKeys) {
  MemoryPreferenceStore prefs;
  prefs.setFloat("Sensitivity", 0.7f);
  prefs.setString("rc.other.throttle.axis", "not ours");
  EXPECT_FALSE(hasSavedRcProfile(prefs, kGuid));

  const RcProfile p = calibrated();
  saveRcProfile(prefs, kGuid, p);
  EXPECT_TRUE(hasSavedRcProfile(prefs, kGuid));
  EXPECT_EQ(loadRcProfile(prefs, kGuid, 6), p);
  EXPECT_EQ(prefs.getInt(rcKeyPrefix(kGuid) + "throttle.axis"), 5);
  EXPECT_EQ(prefs.getInt(rcKeyPrefix(kGuid) + "throttle.invert"), 1);
  for (const auto& e : prefs.entries()) {
    if (e.key == "Sensitivity" || e.key == "rc.other.throttle.axis") continue;
    EXPECT_EQ(e.key.rfind(rcKeyPrefix(kGuid), 0), 0u) << e.key;
  }
  // Another transmitter is not affected, and forgetting removes exactly what was saved.
  EXPECT_EQ(loadRcProfile(prefs, "0300000000000000000000000000beef", 6), RcProfile::defaults(6));
  forgetRcProfile(prefs, kGuid);
  EXPECT_FALSE(hasSavedRcProfile(prefs, kGuid));
  ASSERT_EQ(prefs.entries().size(), 2u);
  EXPECT_EQ(prefs.getFloat("Sensitivity"), 0.7f);
  EXPECT_EQ(prefs.getString("rc.other.throttle.axis"), "not ours");
}

TEST(RcProfile, UnusableSavedValuesFallBackPerRole) {
  MemoryPreferenceStore prefs;
  saveRcProfile(prefs, kGuid, calibrated());
  const std::string k = rcKeyPrefix(kGuid);
  prefs.setInt(k + "throttle.axis", 9);           // the device has 6 axes now
  prefs.setFloat(k + "yaw.max", -0.9f);           // no travel left
  prefs.setString(k + "pitch.deadzone", "wide");  // wrong type: the default dead zone
  prefs.setInt(k + "restart.button", -5);
  const RcProfile p = loadRcProfile(prefs, kGuid, 6);
  const RcProfile d = RcProfile::defaults(6);
  EXPECT_EQ(p.binding(StickRole::Throttle).axis, d.binding(StickRole::Throttle).axis);
  EXPECT_EQ(p.binding(StickRole::Throttle).calibration.max, 0.97f);  // the rest of the role stays
  EXPECT_EQ(p.binding(StickRole::Yaw).calibration.min, d.binding(StickRole::Yaw).calibration.min);
  EXPECT_EQ(p.binding(StickRole::Yaw).axis, 0);
  EXPECT_EQ(p.binding(StickRole::Pitch).calibration.deadZone,
            d.binding(StickRole::Pitch).calibration.deadZone);
  EXPECT_TRUE(p.binding(StickRole::Pitch).calibration.invert);
  EXPECT_EQ(p.binding(StickRole::Roll).axis, -1);  // "no axis" is a valid choice
  EXPECT_EQ(p.restartButton, -1);
  EXPECT_EQ(p.cameraButton, 7);
}

}  // namespace
}  // namespace qf::app
