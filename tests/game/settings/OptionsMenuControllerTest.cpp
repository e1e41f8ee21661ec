// The options panel: labels, stored entries and the refreshes of controller and camera, the
// inert setters before initialisation, "Cancel", and the reset with its second round of events.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/settings/OptionsPanelScene.h"

namespace qf {
namespace {

using test::OptionsPanelTest;

TEST_F(OptionsPanelTest, InitialisationLabelsShowTheSceneValues) {
  open();
  const std::vector<std::pair<const char*, const char*>> expected{
      {"tiltSensitivity", "Tilt sensitivity: 200°/s"},
      {"yawSensitivity", "Yaw sensitivity: 120°/s"},
      {"heightSensitivity", "Height sensitivity: 1500 RPM"},
      {"tiltRateKp", "Tilt rate Kp: 25 Hz"},
      {"yawRateKp", "Yaw rate Kp: 8 Hz"},
      {"tiltAngle", "Tilt angle: 30°"},
      {"verticalSpeed", "Vertical speed: 3m/s"},
      {"tiltAngleKp", "Tilt angle Kp: 7 Hz"},
      {"yawAngleKp", "Yaw angle Kp: 2 Hz"},
      {"verticalSpeedKp", "Vertical speed Kp: 2 Hz"},
      {"cameraTilt", "FPV camera tilt: 15°"},
      {"cameraFOV", "FPV camera FOV: 90°"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(label(key), text) << key;
  EXPECT_TRUE(store->writes.empty());
}

TEST_F(OptionsPanelTest, EachSliderStoresItsRawValueWritesItsLabelAndRefreshesItsTarget) {
  open();
  ControllerManager& c = *drone.controller;
  struct Case {
    const char* key;
    float value;
    const char* label;
    float (*fed)(const ControllerManager&, const Camera&);  ///< what the target now holds
  };
  const Case cases[] = {
      {"tiltSensitivity", 123.4f, "Tilt sensitivity: 123°/s",
       [](const ControllerManager& m, const Camera&) {
         return m.rollSensitivity == m.pitchSensitivity ? m.pitchSensitivity : -1.f;
       }},
      {"yawSensitivity", 90.f, "Yaw sensitivity: 90°/s",
       [](const ControllerManager& m, const Camera&) { return m.yawSensitivity; }},
      {"heightSensitivity", 4000.f, "Height sensitivity: 4000 RPM",
       [](const ControllerManager& m, const Camera&) { return m.heightSensitivity; }},
      {"tiltRateKp", 0.5f, "Tilt rate Kp: 1 Hz",
       [](const ControllerManager& m, const Camera&) { return m.tiltRateKp; }},
      {"yawRateKp", 7.49f, "Yaw rate Kp: 7 Hz",
       [](const ControllerManager& m, const Camera&) { return m.yawRateKp; }},
      {"tiltAngle", 12.6f, "Tilt angle: 13°",
       [](const ControllerManager& m, const Camera&) { return m.tiltAngle; }},
      {"verticalSpeed", 2.f, "Vertical speed: 2m/s",
       [](const ControllerManager& m, const Camera&) { return m.verticalSpeedSensitivity; }},
      {"tiltAngleKp", 6.f, "Tilt angle Kp: 6 Hz",
       [](const ControllerManager& m, const Camera&) { return m.tiltAngleKp; }},
      {"yawAngleKp", 2.5f, "Yaw angle Kp: 3 Hz",
       [](const ControllerManager& m, const Camera&) { return m.yawAngleKp; }},
      {"verticalSpeedKp", 1.2f, "Vertical speed Kp: 1 Hz",
       [](const ControllerManager& m, const Camera&) { return m.verticalSpeedKp; }},
      {"cameraTilt", 10.f, "FPV Camera tilt: 10°",
       [](const ControllerManager&, const Camera& cam) {
         return 360.f - cam.transform().localEulerAngles().x;
       }},
      {"cameraFOV", 100.5f, "FPV Camera FOV: 101°",
       [](const ControllerManager&, const Camera& cam) { return cam.fieldOfView; }},
  };
  for (const auto& k : cases) {
    slider(k.key).setValue(k.value);
    EXPECT_EQ(label(k.key), k.label);
    EXPECT_EQ(store->getFloat(k.key, -1.f), k.value) << k.key;
    EXPECT_NEAR(k.fed(c, *fpvCamera), k.value, 1e-3f) << k.key;
  }
  // Every write was one float entry: twelve writes, nothing else.
  EXPECT_EQ(store->writes.size(), 12u);
}

TEST_F(OptionsPanelTest, CameraLabelsSwitchToTheSetterPrefixOnlyOnceMoved) {
  open();
  EXPECT_EQ(label("cameraTilt"), "FPV camera tilt: 15°");
  EXPECT_EQ(label("cameraFOV"), "FPV camera FOV: 90°");
  slider("cameraTilt").setValue(10.f);
  EXPECT_EQ(label("cameraTilt"), "FPV Camera tilt: 10°");
  EXPECT_EQ(label("cameraFOV"), "FPV camera FOV: 90°");  // not moved yet
  EXPECT_LT(angleBetween(fpvCamera->transform().localRotation(), Quaternion::euler(-10.f, 0.f, 0.f)), 1e-3f);
}

TEST_F(OptionsPanelTest, TogglesStoreFlagsAndStabilisationResetsTheHeadingOnlyWhenTurnedOn) {
  open();
  ControllerManager& c = *drone.controller;
  struct Case {
    const char* key;
    bool ControllerManager::*field;
  };
  const Case cases[] = {{"squareMapping", &ControllerManager::squareMapping},
                        {"invertAxisT", &ControllerManager::invertAxisT},
                        {"invertAxisR", &ControllerManager::invertAxisR},
                        {"invertAxisE", &ControllerManager::invertAxisE},
                        {"invertAxisA", &ControllerManager::invertAxisA}};
  for (const auto& k : cases) {
    toggle(k.key).setIsOn(true);
    EXPECT_EQ(store->getInt(k.key, -1), 1) << k.key;
    EXPECT_TRUE(c.*k.field) << k.key;
    toggle(k.key).setIsOn(false);
    EXPECT_EQ(store->getInt(k.key, -1), 0) << k.key;
    EXPECT_FALSE(c.*k.field) << k.key;
  }
  drone.object->transform().setEulerAngles({0.f, 40.f, 0.f});
  c.yawRef = 123.f;
  toggle("enableStabilization").setIsOn(false);
  EXPECT_EQ(store->getInt("enableStabilization", -1), 0);
  EXPECT_EQ(c.anglesControl, ControlMode::Manual);
  EXPECT_EQ(c.heightControl, ControlMode::Manual);
  EXPECT_EQ(c.yawRef, 123.f);  // turning off leaves the heading alone
  toggle("enableStabilization").setIsOn(true);
  EXPECT_EQ(store->getInt("enableStabilization", -1), 1);
  EXPECT_EQ(c.anglesControl, ControlMode::Stabilized);
  EXPECT_EQ(c.heightControl, ControlMode::Stabilized);
  EXPECT_NEAR(c.yawRef, 40.f, 1e-3f);
}

TEST_F(OptionsPanelTest, SettersAreInertUntilInitialisedAndInitialisationWritesNothingBack) {
  // Before anything: setters called directly and widget moves write nothing and touch nothing.
  const float tiltAngle = drone.controller->tiltAngle;
  options->setTiltAngle(5.f);
  options->setEnableStabilization(false);
  slider("tiltAngle").setValue(20.f);
  toggle("invertAxisA").setIsOn(true);
  EXPECT_TRUE(store->writes.empty());
  EXPECT_EQ(label("tiltAngle"), "scene text");
  EXPECT_EQ(drone.controller->tiltAngle, tiltAngle);
  EXPECT_EQ(drone.controller->anglesControl, ControlMode::Stabilized);

  // Stored values are applied to the widgets while the setters are still inert: one beyond the
  // slider's range is clamped there but stays as stored.
  store->setFloat("heightSensitivity", 9000.f);
  store->setInt("squareMapping", 7);
  store->writes.clear();
  open();
  EXPECT_TRUE(store->writes.empty());
  EXPECT_EQ(slider("heightSensitivity").value(), 5000.f);
  EXPECT_EQ(label("heightSensitivity"), "Height sensitivity: 5000 RPM");
  EXPECT_TRUE(toggle("squareMapping").isOn());
  EXPECT_EQ(store->getFloat("heightSensitivity", 0.f), 9000.f);
  // The captured defaults are the scene's values (the widgets as they were before stored values).
  EXPECT_EQ(options->defaultHeightSensibility, 1500.f);
  EXPECT_FALSE(options->defaultSquareMapping);
  EXPECT_EQ(options->defaultTiltAngle, 20.f);  // moved before initialisation, so that is the widget's value
  EXPECT_TRUE(options->defaultInvertAxisA);
}

TEST_F(OptionsPanelTest, CancelOpensAndClosesAndInitialisesOnce) {
  EXPECT_FALSE(panel->activeSelf());
  pressCancel();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(options->initialized);
  EXPECT_EQ(options->defaultTiltAngle, 30.f);
  slider("tiltAngle").setValue(45.f);
  pressCancel();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(options->initialized);  // closing keeps it initialised
  pressCancel();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(options->defaultTiltAngle, 30.f);  // nothing captured a second time
  EXPECT_EQ(label("tiltAngle"), "Tilt angle: 45°");
  // Holding the button is one press, not one per frame.
  keys->setButton("Cancel", true);
  for (int i = 0; i < 3; ++i) w.runFrame(0, 0.016f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(OptionsPanelTest, WithoutDroneOrCamerasTheSettersStillStoreAndLabel) {
  w.destroy(cameraSwitch->gameObject());
  pressCancel();  // opened without SetDrone: no controller, and the camera switch is gone
  const float before = drone.controller->tiltAngle;
  slider("tiltAngle").setValue(12.f);
  EXPECT_EQ(store->getFloat("tiltAngle", 0.f), 12.f);
  EXPECT_EQ(label("tiltAngle"), "Tilt angle: 12°");
  EXPECT_EQ(drone.controller->tiltAngle, before);
  toggle("enableStabilization").setIsOn(false);
  EXPECT_EQ(store->getInt("enableStabilization", -1), 0);
  EXPECT_EQ(drone.controller->anglesControl, ControlMode::Stabilized);
  slider("cameraTilt").setValue(5.f);
  EXPECT_EQ(store->getFloat("cameraTilt", 0.f), 5.f);
  EXPECT_EQ(label("cameraTilt"), "FPV Camera tilt: 5°");
}

TEST_F(OptionsPanelTest, ResetWritesTheDefaultsThenMovesTheWidgetsWhoseEventsWriteAgain) {
  open();
  slider("tiltAngle").setValue(20.f);
  toggle("invertAxisE").setIsOn(true);
  slider("cameraFOV").setValue(100.f);
  store->writes.clear();
  options->resetDefaults();
  const std::vector<std::string> expected{
      // First round: every setter with its default, in the stored format's order.
      "tiltSensitivity=200.000000", "yawSensitivity=120.000000", "heightSensitivity=1500.000000",
      "squareMapping=0", "invertAxisT=0", "invertAxisR=0", "invertAxisE=0", "invertAxisA=0",
      "tiltRateKp=25.000000", "yawRateKp=8.000000", "enableStabilization=1", "tiltAngle=30.000000",
      "verticalSpeed=3.000000", "tiltAngleKp=7.000000", "yawAngleKp=2.000000", "verticalSpeedKp=2.000000",
      "cameraTilt=15.000000", "cameraFOV=90.000000",
      // Second round: the widgets that still showed other values move and their setters run again.
      "invertAxisE=0", "tiltAngle=30.000000", "cameraFOV=90.000000"};
  EXPECT_EQ(store->writes, expected);
  EXPECT_EQ(slider("tiltAngle").value(), 30.f);
  EXPECT_FALSE(toggle("invertAxisE").isOn());
  EXPECT_EQ(label("cameraFOV"), "FPV Camera FOV: 90°");
  EXPECT_EQ(drone.controller->tiltAngle, 30.f);
  EXPECT_FALSE(drone.controller->invertAxisE);
  EXPECT_NEAR(fpvCamera->fieldOfView, 90.f, 1e-4f);
}

TEST_F(OptionsPanelTest, ResetReturnsToTheSceneValuesNotToTheStoredOnes) {
  store->setFloat("tiltAngle", 50.f);
  store->setInt("enableStabilization", 0);
  open();
  EXPECT_EQ(slider("tiltAngle").value(), 50.f);
  EXPECT_FALSE(toggle("enableStabilization").isOn());
  options->resetDefaults();
  EXPECT_EQ(store->getFloat("tiltAngle", 0.f), 30.f);
  EXPECT_EQ(store->getInt("enableStabilization", -1), 1);
  EXPECT_EQ(slider("tiltAngle").value(), 30.f);
  EXPECT_TRUE(toggle("enableStabilization").isOn());
}

TEST_F(OptionsPanelTest, ResetBeforeInitialisationWritesNothingAndMovesWidgetsToZeroForAbsentKeys) {
  store->setFloat("yawRateKp", 12.f);
  store->writes.clear();
  options->resetDefaults();
  EXPECT_TRUE(store->writes.empty());
  EXPECT_EQ(slider("yawRateKp").value(), 12.f);
  EXPECT_EQ(slider("tiltAngle").value(), 0.f);
  EXPECT_EQ(slider("cameraFOV").value(), 30.f);  // 0 clamped to the slider's minimum
  EXPECT_FALSE(toggle("enableStabilization").isOn());
}

}  // namespace
}  // namespace qf
