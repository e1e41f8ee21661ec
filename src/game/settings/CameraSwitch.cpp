#include "game/settings/CameraSwitch.h"

#include <optional>

#include "core/log/Log.h"
#include "core/prefs/PreferenceStore.h"
#include "core/prefs/StoredSetting.h"
#include "engine/render/Camera.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

/// The mounting point of the first-person camera in the drone's frame (x right, y up, z forward), m.
constexpr Vector3 kFpvMount{0.f, 0.07f, 0.32f};

}  // namespace

void CameraSwitch::describe(FieldVisitor& v) {
  v.references("objects", objects);
  v.reference("FPVCamera", FPVCamera);
}

void CameraSwitch::create() {
  // The scene's own active states stand until the first switch: nothing is shown or hidden here.
  LoadPlayerPrefs();
}

void CameraSwitch::frameStep() {
  if (world().input().getButtonDown("CameraSwitch")) NextCamera();
}

void CameraSwitch::NextCamera() {
  const int n = static_cast<int>(objects.size());
  int next = m_CurrentActiveObject + 1;
  if (next >= n) next = 0;
  for (int i = 0; i < n; ++i) {
    if (GameObject* view = objects[static_cast<std::size_t>(i)].get()) view->setActive(i == next);
  }
  m_CurrentActiveObject = next;
}

void CameraSwitch::AttachToTarget(GameObject& drone) {
  Camera& camera = required(FPVCamera.get(), "CameraSwitch: no FPVCamera to attach");
  Transform& t = camera.transform();
  t.setParent(&drone.transform(), true);
  t.setLocalPosition(kFpvMount);
}

void CameraSwitch::LoadPlayerPrefs() {
  const PreferenceStore& prefs = world().prefs();
  const std::optional<float> tilt = readFloatSetting(prefs, "cameraTilt");
  const std::optional<float> fov = readFloatSetting(prefs, "cameraFOV");
  if (!tilt && !fov) return;
  Camera* camera = FPVCamera.get();
  if (!camera) {
    // A stored setting with nowhere to go: say so rather than drop it without a trace.
    log::error("MissingReferenceException: CameraSwitch: no FPVCamera for the stored camera settings");
    return;
  }
  if (tilt) camera->transform().setLocalEulerAngles({-*tilt, 0.f, 0.f});
  if (fov) camera->fieldOfView = *fov;
}

}  // namespace qf
