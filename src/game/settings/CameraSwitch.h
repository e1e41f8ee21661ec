#pragma once
// Cycles the pilot's view through a fixed list of camera set-ups (one active at a time) and owns
// the first-person camera that rides on the drone, with its stored tilt and field of view.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Camera;
class GameObject;

class CameraSwitch : public Component {
 public:
  QF_COMPONENT(CameraSwitch)

  RefList<GameObject> objects;  ///< the views, in cycling order; the scene shows entry 0 first
  Ref<Camera> FPVCamera;        ///< the first-person camera; receives the stored tilt and FOV

  void describe(FieldVisitor& v) override;
  void create() override;
  void frameStep() override;

  /// Activates the next view (wrapping to 0) and deactivates every other entry of `objects`.
  void NextCamera();
  /// Makes the first-person camera a child of `drone`, keeping its world orientation, mounted
  /// 0.07 m above and 0.32 m ahead of the drone's origin. The stored tilt is not re-applied.
  void AttachToTarget(GameObject& drone);
  /// Applies the stored "cameraTilt" (as local Euler (-t, 0, 0), degrees) and "cameraFOV"
  /// (degrees) to the first-person camera; absent keys leave it as configured.
  void LoadPlayerPrefs();

  /// Index in `objects` of the view shown (0 until the first switch).
  int currentActiveObject() const { return m_CurrentActiveObject; }

 private:
  int m_CurrentActiveObject = 0;
};

}  // namespace qf
