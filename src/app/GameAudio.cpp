#include "app/GameAudio.h"

#include "game/feedback/FeedbackClips.h"

namespace qf::app {

GameAudio::GameAudio(World& world, bool play) : system_(world) {
  registerFeedbackClips(system_.clips(), kSampleRate);
  system_.setBackend(&mixer_);
  if (play) output_.open();
}

GameAudio::~GameAudio() {
  // The device's thread reads the mixer: stop it before the mixer goes.
  output_.close();
  system_.setBackend(nullptr);
}

}  // namespace qf::app
