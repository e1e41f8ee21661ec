// The synthesised drone sounds: registered under the scene's names, in range, and looping without
// a seam — the step from the last sample back to the first is no larger than steps inside the clip.

#include "game/feedback/FeedbackClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipSynth.h"

namespace qf {
namespace {

struct Seam {
  float wrapStep = 0.f;     ///< |first - last|
  float largestStep = 0.f;  ///< largest |s[i+1] - s[i]| inside the clip
  float peak = 0.f;
};

Seam seamOf(const AudioClip& c) {
  Seam s;
  const auto& x = c.samples;
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    s.largestStep = std::max(s.largestStep, std::fabs(x[i + 1] - x[i]));
  for (float v : x) s.peak = std::max(s.peak, std::fabs(v));
  s.wrapStep = std::fabs(x.front() - x.back());
  return s;
}

TEST(FeedbackClips, BothClipsLoopSeamlessly) {
  ClipLibrary clips;
  registerFeedbackClips(clips);
  EXPECT_EQ(clips.names(), (std::vector<std::string>{"engine", "wind"}));
  struct Case {
    const char* name;
    double seconds;
  } const cases[] = {{kEngineClip, 1.0}, {kWindClip, 3.0}};
  for (const auto& c : cases) {
    auto clip = clips.find(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->sampleRate, 48000) << c.name;
    EXPECT_NEAR(clip->duration(), c.seconds, 1e-9) << c.name;
    const Seam s = seamOf(*clip);
    EXPECT_LE(s.peak, 1.f) << c.name;
    EXPECT_GT(s.peak, 0.1f) << c.name;
    EXPECT_LE(s.wrapStep, s.largestStep) << c.name;
  }
}

TEST(FeedbackClips, EngineHumSitsNearItsFundamental) {
  ClipLibrary clips;
  registerFeedbackClips(clips);
  const AudioClip& c = *clips.find(kEngineClip);
  // Correlation with a sine and a cosine gives the strength at a frequency.
  auto strength = [&](double hz) {
    double s = 0.0, k = 0.0;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      const double a = 2.0 * 3.14159265358979 * hz * static_cast<double>(i) / c.sampleRate;
      s += c.samples[i] * std::sin(a);
      k += c.samples[i] * std::cos(a);
    }
    return std::hypot(s, k);
  };
  EXPECT_GT(strength(130.0), 10.0 * strength(97.0));
  EXPECT_GT(strength(130.0), strength(260.0));
}

TEST(ClipSynth, LoopsStaySeamlessForAnyRequestedFrequencies) {
  struct Case {
    double fundamental, modulationRate, seconds;
  } const cases[] = {{123.4, 6.3, 1.0}, {110.0, 0.7, 0.37}, {150.7, 9.9, 2.1}};
  for (const auto& c : cases) {
    HumSettings h;
    h.fundamental = c.fundamental;
    h.modulationRate = c.modulationRate;
    h.seconds = c.seconds;
    const Seam s = seamOf(synthHum(h));
    EXPECT_LE(s.wrapStep, s.largestStep) << c.fundamental << " Hz over " << c.seconds << " s";
  }
  for (std::uint32_t seed : {1u, 7u, 12345u}) {
    NoiseSettings n;
    n.seed = seed;
    n.seconds = 0.5;
    n.crossfade = 0.1;
    const AudioClip clip = synthNoise(n);
    const Seam s = seamOf(clip);
    EXPECT_LE(s.wrapStep, s.largestStep) << "seed " << seed;
    EXPECT_EQ(clip.samples, synthNoise(n).samples) << "same seed, same clip";
  }
}

TEST(ClipSynth, CrossfadeRunsTheTailIntoTheHead) {
  std::vector<float> raw(150);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<float>(i % 2 ? 1 : -1) * 0.5f;
  raw[100] = 0.9f;  // the sample that follows the loop in the raw signal
  const std::vector<float> loop = crossfadeLoop(raw, 100, 40);
  ASSERT_EQ(loop.size(), 100u);
  EXPECT_NEAR(loop[0], 0.9f, 0.02f) << "the loop's first sample continues its last";
  EXPECT_FLOAT_EQ(loop[99], raw[99]);
  EXPECT_FLOAT_EQ(loop[40], raw[40]) << "past the crossfade the signal is untouched";
}

}  // namespace
}  // namespace qf
