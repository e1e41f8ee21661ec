#pragma once
// Sounds made in code, for a game that ships no sound files: a harmonic hum and filtered noise,
// both built to loop without a seam.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace qf {

/// A hum: a fundamental with harmonics, slowly amplitude-modulated.
struct HumSettings {
  int sampleRate = 48000;     ///< Hz
  double seconds = 1.0;       ///< loop length (s)
  double fundamental = 120.;  ///< Hz; rounded to a whole number of cycles per loop
  /// Amplitude of harmonic k+1 (index 0 is the fundamental).
  std::vector<float> harmonics{1.f, 0.5f, 0.33f, 0.2f, 0.12f};
  double modulationRate = 6.;    ///< Hz of the amplitude wobble; rounded like the fundamental
  float modulationDepth = 0.1f;  ///< 0..1, fraction of the amplitude that wobbles
  float peak = 0.8f;             ///< largest absolute sample after normalising
};

/// Noise shaped by a band filter, with slow gusts.
struct NoiseSettings {
  int sampleRate = 48000;   ///< Hz
  double seconds = 2.0;     ///< loop length (s)
  double crossfade = 0.25;  ///< length of the seam's crossfade (s), at most the loop length
  double lowCut = 80.;      ///< Hz, one-pole high-pass corner
  double highCut = 700.;    ///< Hz, corner of two cascaded one-pole low-passes
  double gustRate = 0.5;    ///< Hz of the loudness swell; rounded to whole cycles per loop
  float gustDepth = 0.3f;   ///< 0..1
  float rms = 0.2f;         ///< loudness after normalising (root mean square)
  std::uint32_t seed = 1;   ///< same seed, same clip
};

/// A hum whose every component completes whole cycles in the loop, so the loop is seamless.
AudioClip synthHum(const HumSettings& settings);

/// Filtered noise made seamless by crossfading its tail into its head.
AudioClip synthNoise(const NoiseSettings& settings);

/// Turns `raw` (at least loopLength + crossfade samples) into a loop of `loopLength` samples whose
/// first `crossfade` samples fade in while the samples after the loop fade out (equal power), so
/// the last sample runs on into the first as in the unbroken signal.
std::vector<float> crossfadeLoop(const std::vector<float>& raw, std::size_t loopLength,
                                 std::size_t crossfade);

}  // namespace qf
