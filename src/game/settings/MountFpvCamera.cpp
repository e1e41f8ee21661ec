#include "game/settings/MountFpvCamera.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/settings/CameraSwitch.h"

namespace qf {

void MountFpvCamera::describe(FieldVisitor& v) {
  v.reference("drone", drone);
}

void MountFpvCamera::create() {
  CameraSwitch& cameras =
      required(getComponent<CameraSwitch>(), "MountFpvCamera: no CameraSwitch on the same object");
  cameras.AttachToTarget(required(drone.get(), "MountFpvCamera: no drone to mount the camera on"));
}

}  // namespace qf
