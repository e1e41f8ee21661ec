#pragma once
// A backend that plays nothing and keeps what it was handed: headless runs and tests read back
// every parameter the scene set, as the mixer would have received it.

#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSnapshot.h"

namespace qf {

class SilentAudioBackend final : public AudioBackend {
 public:
  void submit(const AudioSnapshot& snapshot) override {
    last_ = snapshot;
    ++submissions_;
  }
  /// The latest snapshot (empty before the first submit).
  const AudioSnapshot& last() const { return last_; }
  /// How many snapshots were submitted.
  std::uint64_t submissions() const { return submissions_; }

 private:
  AudioSnapshot last_;
  std::uint64_t submissions_ = 0;
};

}  // namespace qf
