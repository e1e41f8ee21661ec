#include "game/settings/CameraSwitch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/log/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

/// Rotations compared by angle (degrees): float quaternions resolve about 0.05 degrees.
constexpr float kAngleTol = 0.1f;

/// The first-person camera's rotation in the scene, relative to its parent (degrees).
constexpr Vector3 kConfiguredEuler{-7.f, 3.f, 2.f};

/// A "Cameras" object with `views` view objects (only the first active, as a scene would start)
/// and a first-person camera with a configured tilt and field of view.
class CameraSwitchTest : public testing::Test {
 protected:
  void build(int views, bool allActive = false) {
    w.input().addSource(keys);
    GameObject& holder = w.createObject("Cameras");
    for (int i = 0; i < views; ++i) {
      GameObject& v = w.createObject("View" + std::to_string(i), &holder.transform());
      v.setActive(allActive || i == 0);
      view.push_back(&v);
    }
    GameObject& fpv = w.createObject("FPV", &holder.transform());
    fpvCamera = &fpv.addComponent<Camera>();
    fpvCamera->fieldOfView = 75.f;
    fpv.transform().setLocalEulerAngles(kConfiguredEuler);
    cams = &holder.addComponent<CameraSwitch>();
    for (GameObject* v : view) cams->objects.push_back(v);
    cams->FPVCamera = fpvCamera;
    w.runPendingCreation();
  }
  /// Holds the button for one frame and lets go in the next.
  void press() {
    keys->setButton("CameraSwitch", true);
    w.runFrame(0, 0.02f);
    keys->setButton("CameraSwitch", false);
    w.runFrame(0, 0.02f);
  }
  std::vector<bool> activeStates() const {
    std::vector<bool> s;
    for (const GameObject* v : view) s.push_back(v->activeSelf());
    return s;
  }

  World w;
  std::shared_ptr<ScriptedInput> keys = std::make_shared<ScriptedInput>();
  std::vector<GameObject*> view;
  Camera* fpvCamera = nullptr;
  CameraSwitch* cams = nullptr;
};

TEST_F(CameraSwitchTest, PressesCycleThroughThreeViewsWithExactlyOneShown) {
  build(3);
  EXPECT_EQ(cams->currentActiveObject(), 0);
  struct Step {
    int index;
    std::vector<bool> active;
  };
  const Step steps[] = {{1, {false, true, false}},
                        {2, {false, false, true}},
                        {0, {true, false, false}},
                        {1, {false, true, false}}};
  int presses = 0;
  for (const Step& s : steps) {
    press();
    ++presses;
    EXPECT_EQ(cams->currentActiveObject(), s.index) << "after press " << presses;
    EXPECT_EQ(activeStates(), s.active) << "after press " << presses;
  }
}

TEST_F(CameraSwitchTest, HoldingTheButtonSwitchesOnce) {
  build(3);
  keys->setButton("CameraSwitch", true);
  for (int i = 0; i < 5; ++i) w.runFrame(0, 0.02f);
  EXPECT_EQ(cams->currentActiveObject(), 1);
}

TEST_F(CameraSwitchTest, CreationShowsAndHidesNothing) {
  build(3, /*allActive=*/true);
  w.runFrame(0, 0.02f);
  EXPECT_EQ(activeStates(), (std::vector<bool>{true, true, true}));
  // The first switch then settles the invariant.
  press();
  EXPECT_EQ(activeStates(), (std::vector<bool>{false, true, false}));
}

TEST_F(CameraSwitchTest, OneViewStaysShown) {
  build(1);
  view[0]->setActive(false);  // a press shows the only view even when the scene hid it
  for (int i = 0; i < 3; ++i) {
    press();
    EXPECT_EQ(cams->currentActiveObject(), 0);
    EXPECT_TRUE(view[0]->activeSelf());
  }
}

TEST_F(CameraSwitchTest, EmptyListKeepsIndexZeroAndTouchesNothing) {
  build(0);
  press();
  cams->NextCamera();
  EXPECT_EQ(cams->currentActiveObject(), 0);
  EXPECT_TRUE(fpvCamera->gameObject().activeSelf());
  EXPECT_TRUE(cams->gameObject().activeSelf());
}

TEST_F(CameraSwitchTest, AViewDestroyedInTheSceneIsSkipped) {
  build(3);
  w.destroy(*view[1]);
  w.runFrame(0, 0.02f);
  cams->NextCamera();  // index 1: the gone view cannot be shown, the others are hidden
  EXPECT_EQ(cams->currentActiveObject(), 1);
  EXPECT_FALSE(view[0]->activeSelf());
  EXPECT_FALSE(view[2]->activeSelf());
  cams->NextCamera();
  EXPECT_TRUE(view[2]->activeSelf());
}

TEST(CameraSwitchPrefsTest, StoredTiltAndFovApplyAtCreation) {
  struct Case {
    const char* what;
    bool storeTilt, storeFov;
    Vector3 euler;  ///< expected local Euler angles
    float fov;
  };
  const Vector3 configured = kConfiguredEuler;
  const Case cases[] = {
      {"both stored", true, true, {-20.f, 0.f, 0.f}, 100.f},
      {"empty store leaves the camera as configured", false, false, configured, 75.f},
      {"tilt alone replaces yaw and roll too", true, false, {-20.f, 0.f, 0.f}, 75.f},
      {"field of view alone", false, true, configured, 100.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    if (c.storeTilt) w.prefs().setFloat("cameraTilt", 20.f);
    if (c.storeFov) w.prefs().setFloat("cameraFOV", 100.f);
    GameObject& holder = w.createObject("Cameras");
    GameObject& fpv = w.createObject("FPV", &holder.transform());
    auto& cam = fpv.addComponent<Camera>();
    cam.fieldOfView = 75.f;
    fpv.transform().setLocalEulerAngles(configured);
    holder.addComponent<CameraSwitch>().FPVCamera = &cam;
    w.runPendingCreation();
    EXPECT_LT(angleBetween(fpv.transform().localRotation(), Quaternion::euler(c.euler)), kAngleTol);
    EXPECT_EQ(cam.fieldOfView, c.fov);
  }
}

TEST_F(CameraSwitchTest, ReloadingPicksUpChangedSettingsRelativeToTheParent) {
  build(3);
  cams->gameObject().transform().setEulerAngles({0.f, 90.f, 0.f});
  w.prefs().setFloat("cameraTilt", 15.f);
  w.prefs().setFloat("cameraFOV", 0.f);  // presence, not value, decides
  cams->LoadPlayerPrefs();
  const Vector3 e = fpvCamera->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 345.f, 1e-3f);
  EXPECT_NEAR(e.y, 0.f, 1e-3f);
  EXPECT_NEAR(e.z, 0.f, 1e-3f);
  EXPECT_EQ(fpvCamera->fieldOfView, 0.f);
}

TEST(CameraSwitchPrefsTest, StoredSettingWithoutCameraIsReported) {
  ScopedLogCapture log;
  World w;
  w.prefs().setFloat("cameraFOV", 90.f);
  w.createObject("Cameras").addComponent<CameraSwitch>();
  w.runPendingCreation();
  EXPECT_EQ(log.sink().count(LogLevel::Error), 1);
}

TEST_F(CameraSwitchTest, AttachedCameraRidesOnTheDroneAtTheMountingPoint) {
  build(3);
  GameObject& drone = w.createObject("Drone");
  drone.transform().setPosition({3.f, 2.f, -1.f});
  drone.transform().setEulerAngles({10.f, 90.f, -5.f});
  fpvCamera->transform().setPosition({50.f, 1.f, 50.f});
  const Quaternion worldBefore = fpvCamera->transform().rotation();

  cams->AttachToTarget(drone);

  Transform& cam = fpvCamera->transform();
  const Vector3 mount{0.f, 0.07f, 0.32f};
  EXPECT_EQ(cam.parent(), &drone.transform());
  EXPECT_EQ(cam.localPosition(), mount);
  EXPECT_LT(angleBetween(cam.rotation(), worldBefore), kAngleTol) << "world orientation kept";
  // Flying the drone somewhere else carries the camera along, still at the mounting point.
  drone.transform().setPosition({-4.f, 7.f, 12.f});
  drone.transform().setEulerAngles({0.f, 200.f, 30.f});
  const Vector3 expected = drone.transform().transformPoint(mount);
  EXPECT_NEAR(cam.position().x, expected.x, 1e-4f);
  EXPECT_NEAR(cam.position().y, expected.y, 1e-4f);
  EXPECT_NEAR(cam.position().z, expected.z, 1e-4f);
  const Vector3 inDrone =
      drone.transform().inverseTransformDirection(cam.position() - drone.transform().position());
  EXPECT_NEAR(inDrone.y, 0.07f, 1e-4f);
  EXPECT_NEAR(inDrone.z, 0.32f, 1e-4f);
}

TEST_F(CameraSwitchTest, AttachingDoesNotReapplyTheStoredTilt) {
  build(3);
  w.prefs().setFloat("cameraTilt", 25.f);
  GameObject& drone = w.createObject("Drone");
  drone.transform().setEulerAngles({0.f, 90.f, 0.f});
  cams->AttachToTarget(drone);
  EXPECT_LT(angleBetween(fpvCamera->transform().rotation(), Quaternion::euler(kConfiguredEuler)), kAngleTol);
  cams->LoadPlayerPrefs();  // the tilt now holds relative to the drone
  EXPECT_LT(angleBetween(fpvCamera->transform().rotation(), Quaternion::euler(-25.f, 90.f, 0.f)), kAngleTol);
}

}  // namespace
}  // namespace qf
