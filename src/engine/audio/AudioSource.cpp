#include "engine/audio/AudioSource.h"

#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

constexpr std::array<const char*, 2> kRolloffNames{"Logarithmic", "Linear"};

std::uint64_t nextSourceId = 0;
std::uint64_t nextPlaySerial = 0;

}  // namespace

AudioSource::AudioSource() : id_(++nextSourceId) {}

AudioSource::~AudioSource() {
  if (system_) system_->remove(*this);
}

void AudioSource::describe(FieldVisitor& v) {
  v.field("clip", clip_);
  v.field("playOnAwake", playOnAwake_);
  v.field("loop", loop_);
  v.field("dopplerLevel", dopplerLevel_);
  v.field("spatialBlend", spatialBlend_);
  v.enumField("rolloffMode", rolloffMode_, kRolloffNames);
  v.field("minDistance", minDistance_);
  v.field("maxDistance", maxDistance_);
  v.field("pitch", pitch_);
  v.field("volume", volume_);
}

void AudioSource::attach() {
  if (AudioSystem* system = AudioSystem::of(world())) system->add(*this);
}

void AudioSource::create() {
  if (playOnAwake_ && !playing_) play();
}

void AudioSource::onDestroyed() {
  if (system_) system_->remove(*this);
}

void AudioSource::play() {
  playing_ = true;
  playSerial_ = ++nextPlaySerial;
  playedSeconds_ = 0.0;
}

void AudioSource::stop() {
  playing_ = false;
}

}  // namespace qf
