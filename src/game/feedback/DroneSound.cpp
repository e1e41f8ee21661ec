#include "game/feedback/DroneSound.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/input/RCThrottle.h"

namespace qf {

void DroneSound::describe(FieldVisitor& v) {
  v.field("minPitch", minPitch);
}

void DroneSound::create() {
  audioSource = component<AudioSource>();
  required(audioSource.get(), "DroneSound: the object has no AudioSource").setPitch(minPitch);
}

void DroneSound::physicsStep() {
  AudioSource& source = required(audioSource.get(), "DroneSound: the object has no AudioSource");
  const RCThrottle& throttle = required(RCThrottle::instance.get(), "DroneSound: there is no RCThrottle");
  const float z = throttle.inputVector.z;
  // The untouched stick reads exactly 0; any touch gives the throttle's 0.01..1.01 on top.
  source.setPitch(z == 0.f ? 0.65f : ((z + 1.f) * 0.5f + 0.01f) + 0.65f);
}

}  // namespace qf
