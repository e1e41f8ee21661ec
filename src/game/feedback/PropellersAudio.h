#pragma once
// The drone's engine and wind sounds: a looping engine sound whose pitch and volume follow the
// propulsion model's power and the drone's speed, and a looping wind sound that follows speed.
// It only sets audio parameters; the flight never depends on it.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flight/PropellersController.h"

namespace qf {

class PropellersAudio : public Component {
 public:
  QF_COMPONENT(PropellersAudio)

  /// Doppler levels and master volumes of the two sources.
  class AdvancedSetttings final : public Describable {
   public:
    float engineDopplerLevel = 1.f;  ///< doppler level of the engine source
    /// Fraction of the maximum power from which the engine plays at full volume.
    float engineMasterVolume = 0.5f;
    float windDopplerLevel = 1.f;   ///< doppler level of the wind source
    float windMasterVolume = 0.5f;  ///< scale of the wind volume (its largest value)

    void describe(FieldVisitor& v) override;
  };

  std::string m_EngineSound;                  ///< clip name of the looping engine sound (scene)
  float m_EngineMinThrottlePitch = 0.4f;      ///< engine pitch at zero power
  float m_EngineMaxThrottlePitch = 2.f;       ///< engine pitch at full power
  float m_EngineFwdSpeedMultiplier = 0.002f;  ///< engine pitch added per m/s of speed
  std::string m_WindSound;                    ///< clip name of the looping wind sound (scene)
  float m_WindBasePitch = 0.2f;               ///< wind pitch at rest
  float m_WindSpeedPitchFactor = 0.004f;      ///< wind pitch added per m/s of speed
  float m_WindMaxSpeedVolume = 100.f;         ///< speed (m/s) at which the wind reaches full volume
  AdvancedSetttings m_AdvancedSetttings;
  Ref<AudioSource> m_EngineSoundSource;    ///< added to the object at creation
  Ref<AudioSource> m_WindSoundSource;      ///< added to the object at creation
  Ref<PropellersController> m_Propellers;  ///< found on the object at creation
  Ref<Rigidbody> m_Rigidbody;              ///< found on the object at creation

  /// The configurable fields, m_EngineSound to m_AdvancedSetttings.
  void describe(FieldVisitor& v) override;
  /// Finds the parts, adds and sets up the two sources, sets their pitch and volume, starts both.
  void earlyCreate() override;
  /// Pitch and volume from the power and the speed.
  void frameStep() override;

  /// 0 when b is 0, else x / b clamped to 0..1.
  static float ratio(float x, float b);
};

}  // namespace qf
