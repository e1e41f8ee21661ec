#include "game/feedback/PropellersAudio.h"

#include <algorithm>

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"

namespace qf {
namespace {

void setUpLooping(AudioSource& s, const std::string& clip, float dopplerLevel, float minDistance,
                  float maxDistance) {
  s.setClip(clip);
  s.setLoop(true);
  s.setDopplerLevel(dopplerLevel);
  s.setSpatialBlend(1.f);
  s.setRolloffMode(RolloffMode::Logarithmic);
  s.setMinDistance(minDistance);
  s.setMaxDistance(maxDistance);
}

}  // namespace

void PropellersAudio::AdvancedSetttings::describe(FieldVisitor& v) {
  v.field("engineDopplerLevel", engineDopplerLevel);
  v.field("engineMasterVolume", engineMasterVolume);
  v.field("windDopplerLevel", windDopplerLevel);
  v.field("windMasterVolume", windMasterVolume);
}

void PropellersAudio::describe(FieldVisitor& v) {
  v.field("m_EngineSound", m_EngineSound);
  v.field("m_EngineMinThrottlePitch", m_EngineMinThrottlePitch);
  v.field("m_EngineMaxThrottlePitch", m_EngineMaxThrottlePitch);
  v.field("m_EngineFwdSpeedMultiplier", m_EngineFwdSpeedMultiplier);
  v.field("m_WindSound", m_WindSound);
  v.field("m_WindBasePitch", m_WindBasePitch);
  v.field("m_WindSpeedPitchFactor", m_WindSpeedPitchFactor);
  v.field("m_WindMaxSpeedVolume", m_WindMaxSpeedVolume);
  v.nested("m_AdvancedSetttings", m_AdvancedSetttings);
}

float PropellersAudio::ratio(float x, float b) {
  if (b == 0.f) return 0.f;
  return std::clamp(x / b, 0.f, 1.f);
}

void PropellersAudio::earlyCreate() {
  m_Propellers = component<PropellersController>();
  m_Rigidbody = component<Rigidbody>();
  // The sources run their own creation at the world's next phase boundary; until then they take
  // values like any other object, so everything can be set up now.
  AudioSource& engine = gameObject().addComponent<AudioSource>();
  AudioSource& wind = gameObject().addComponent<AudioSource>();
  m_EngineSoundSource = &engine;
  m_WindSoundSource = &wind;
  engine.setPlayOnAwake(false);
  wind.setPlayOnAwake(false);
  setUpLooping(engine, m_EngineSound, m_AdvancedSetttings.engineDopplerLevel, 10.f, 500.f);
  setUpLooping(wind, m_WindSound, m_AdvancedSetttings.windDopplerLevel, 20.f, 1000.f);
  // Pitch and volume are right before the first sample is heard.
  frameStep();
  engine.play();
  wind.play();
}

void PropellersAudio::frameStep() {
  const PropellersController& props =
      required(m_Propellers.get(), "PropellersAudio: the drone has no PropellersController");
  const Rigidbody& body = required(m_Rigidbody.get(), "PropellersAudio: the drone has no Rigidbody");
  AudioSource& engine =
      required(m_EngineSoundSource.get(), "PropellersAudio: the engine AudioSource is gone");
  AudioSource& wind = required(m_WindSoundSource.get(), "PropellersAudio: the wind AudioSource is gone");
  const float power = props.getPower();
  const float maxPower = props.getMaxPower();
  const float speed = body.velocity().length();

  const float t = ratio(power, maxPower);
  engine.setPitch(m_EngineMinThrottlePitch + t * (m_EngineMaxThrottlePitch - m_EngineMinThrottlePitch));
  engine.setPitch(engine.pitch() + speed * m_EngineFwdSpeedMultiplier);
  engine.setVolume(ratio(power, maxPower * m_AdvancedSetttings.engineMasterVolume));

  wind.setPitch(m_WindBasePitch + speed * m_WindSpeedPitchFactor);
  wind.setVolume(ratio(speed, m_WindMaxSpeedVolume) * m_AdvancedSetttings.windMasterVolume);
}

}  // namespace qf
