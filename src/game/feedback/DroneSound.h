#pragma once
// Bends the pitch of the object's audio source with the throttle stick: 0.66 with the stick fully
// down to 1.66 fully up, 0.65 while the stick has never been touched.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class DroneSound : public Component {
 public:
  QF_COMPONENT(DroneSound)

  Ref<AudioSource> audioSource;  ///< the AudioSource of the same object, found at creation
  float minPitch = 0.05f;        ///< pitch set at creation, before the first physics step

  /// minPitch.
  void describe(FieldVisitor& v) override;
  /// Finds the audio source and sets its pitch to minPitch.
  void create() override;
  /// Pitch from the vertical position of RCThrottle::instance.
  void physicsStep() override;
};

}  // namespace qf
