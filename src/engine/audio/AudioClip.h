#pragma once
// A sound in memory: mono float samples at a sample rate. Clips are immutable once registered, so
// the audio thread may read them while the main thread goes on.

#include <vector>

namespace qf {

struct AudioClip {
  int sampleRate = 48000;      ///< samples per second (Hz)
  std::vector<float> samples;  ///< mono, nominally in -1..1; a looping clip wraps from the last to the first

  /// Length in seconds (0 for an empty clip).
  double duration() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace qf
