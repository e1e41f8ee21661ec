// The mixer rendering known clips: gains against the roll-off and pan laws, playback rate against
// pitch and doppler, loops that wrap without a seam, one-shots that end, and clip lifetime.

#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace qf {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;
constexpr float kHalfPower = 0.70710678f;

std::shared_ptr<const AudioClip> constantClip(float value, int samples = kRate) {
  AudioClip c;
  c.sampleRate = kRate;
  c.samples.assign(static_cast<std::size_t>(samples), value);
  return std::make_shared<const AudioClip>(std::move(c));
}

/// Sample i holds i * kStep: the output reveals the position the mixer read at.
constexpr float kStep = 1e-5f;
std::shared_ptr<const AudioClip> rampClip(int sampleRate = kRate) {
  AudioClip c;
  c.sampleRate = sampleRate;
  c.samples.resize(90000);
  for (std::size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = static_cast<float>(i) * kStep;
  return std::make_shared<const AudioClip>(std::move(c));
}

/// A sine of `cycles` whole cycles over `samples` samples: a perfect loop.
std::shared_ptr<const AudioClip> sineClip(int cycles, int samples) {
  AudioClip c;
  c.sampleRate = kRate;
  c.samples.resize(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    c.samples[static_cast<std::size_t>(i)] =
        static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * i / samples));
  }
  return std::make_shared<const AudioClip>(std::move(c));
}

VoiceParams voice(std::shared_ptr<const AudioClip> clip) {
  VoiceParams v;
  v.id = 1;
  v.slot = 0;
  v.playSerial = 1;
  v.clip = std::move(clip);
  v.playing = true;
  v.loop = true;
  return v;
}

class Mixer : public testing::Test {
 protected:
  /// Publishes one voice heard by a listener at the origin facing +z.
  void submit(const VoiceParams& v, ListenerParams listener = {}) {
    AudioSnapshot s;
    s.listener = listener;
    s.voiceCount = 1;
    s.voices[0] = v;
    mixer.submit(s);
  }
  /// Renders `blocks` blocks and keeps every frame.
  void render(int blocks) {
    std::vector<float> block(2 * kBlock);
    for (int b = 0; b < blocks; ++b) {
      mixer.render(block.data(), kBlock);
      out.insert(out.end(), block.begin(), block.end());
    }
  }
  float left(std::size_t frame) const { return out[2 * frame]; }
  float right(std::size_t frame) const { return out[2 * frame + 1]; }
  std::size_t frames() const { return out.size() / 2; }

  AudioMixer mixer{kRate};
  std::vector<float> out;
};

TEST_F(Mixer, GainsFollowDistanceAndDirection) {
  struct Case {
    const char* what;
    Vector3 position;
    RolloffMode mode;
    float blend, volume;
    ListenerParams listener;
    float distanceGain, pan;
  } const cases[] = {
      {"ahead inside minDistance", {0.f, 0.f, 5.f}, RolloffMode::Logarithmic, 1.f, 1.f, {}, 1.f, 0.f},
      {"ahead at 4 x minDistance", {0.f, 0.f, 40.f}, RolloffMode::Logarithmic, 1.f, 1.f, {}, 0.25f, 0.f},
      {"far right", {100.f, 0.f, 0.f}, RolloffMode::Logarithmic, 1.f, 0.8f, {}, 0.1f, 1.f},
      {"left, linear", {-255.f, 0.f, 0.f}, RolloffMode::Linear, 1.f, 1.f, {}, 0.5f, -1.f},
      {"half positional", {100.f, 0.f, 0.f}, RolloffMode::Logarithmic, 0.5f, 1.f, {}, 0.1f, 1.f},
      {"plain stereo", {-100.f, 0.f, 0.f}, RolloffMode::Logarithmic, 0.f, 1.f, {}, 0.1f, -1.f},
      {"listener turned right",
       {0.f, 0.f, -20.f},
       RolloffMode::Logarithmic,
       1.f,
       1.f,
       {{0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, {0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, {}},
       0.5f,
       1.f},
      {"listener elsewhere",
       {0.f, 0.f, 0.f},
       RolloffMode::Logarithmic,
       1.f,
       1.f,
       {{30.f, 0.f, 40.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}, {}},
       0.2f,
       -0.6f},
  };
  for (const auto& c : cases) {
    AudioMixer m{kRate};
    VoiceParams v = voice(constantClip(0.5f));
    v.position = c.position;
    v.rolloffMode = c.mode;
    v.spatialBlend = c.blend;
    v.volume = c.volume;
    v.minDistance = 10.f;
    v.maxDistance = 500.f;
    AudioSnapshot s;
    s.listener = c.listener;
    s.voiceCount = 1;
    s.voices[0] = v;
    m.submit(s);
    std::vector<float> block(2 * kBlock);
    m.render(block.data(), kBlock);  // the gains ramp up over the first block
    m.render(block.data(), kBlock);
    const StereoGain g = sourceGains(c.volume, c.blend, c.distanceGain, c.pan);
    EXPECT_NEAR(block[0], 0.5f * g.left, 1e-5f) << c.what;
    EXPECT_NEAR(block[1], 0.5f * g.right, 1e-5f) << c.what;
    EXPECT_NEAR(block[2 * kBlock - 1], 0.5f * g.right, 1e-5f) << c.what;
  }
}

TEST_F(Mixer, FirstBlockRampsUpFromSilence) {
  submit(voice(constantClip(1.f)));
  render(2);
  EXPECT_NEAR(left(0), kHalfPower / kBlock, 1e-6f);
  EXPECT_NEAR(left(kBlock / 2 - 1), kHalfPower * 0.5f, 1e-6f);
  EXPECT_NEAR(left(kBlock - 1), kHalfPower, 1e-6f);
  EXPECT_NEAR(left(kBlock), kHalfPower, 1e-6f);
}

TEST_F(Mixer, PlaybackRateIsPitchTimesDoppler) {
  struct Case {
    const char* what;
    float pitch, dopplerLevel, blend;
    Vector3 sourceVelocity, listenerVelocity;
    int clipRate;
    float rate;
  } const cases[] = {
      {"pitch 1", 1.f, 1.f, 1.f, {}, {}, kRate, 1.f},
      {"pitch 0.4", 0.4f, 1.f, 1.f, {}, {}, kRate, 0.4f},
      {"pitch 2.5", 2.5f, 1.f, 1.f, {}, {}, kRate, 2.5f},
      {"pitch above the limit", 5.f, 1.f, 1.f, {}, {}, kRate, 3.f},
      {"negative pitch holds", -1.f, 1.f, 1.f, {}, {}, kRate, 0.f},
      {"clip at half the rate", 1.f, 1.f, 1.f, {}, {}, kRate / 2, 0.5f},
      {"approaching source", 1.f, 1.f, 1.f, {0.f, 0.f, -34.3f}, {}, kRate, 343.f / 308.7f},
      {"receding listener", 1.5f, 1.f, 1.f, {}, {0.f, 0.f, -34.3f}, kRate, 1.5f * 308.7f / 343.f},
      {"doppler level 0", 1.f, 0.f, 1.f, {0.f, 0.f, -34.3f}, {}, kRate, 1.f},
      {"plain stereo is not shifted", 1.f, 1.f, 0.f, {0.f, 0.f, -34.3f}, {}, kRate, 1.f},
  };
  for (const auto& c : cases) {
    AudioMixer m{kRate};
    VoiceParams v = voice(rampClip(c.clipRate));
    v.loop = false;
    v.pitch = c.pitch;
    v.dopplerLevel = c.dopplerLevel;
    v.spatialBlend = c.blend;
    v.position = {0.f, 0.f, 1.f};  // at minDistance, straight ahead: gain 1/sqrt 2 either way
    v.velocity = c.sourceVelocity;
    AudioSnapshot s;
    s.listener.velocity = c.listenerVelocity;
    s.voiceCount = 1;
    s.voices[0] = v;
    m.submit(s);
    std::vector<float> block(2 * kBlock);
    m.render(block.data(), kBlock);
    m.render(block.data(), kBlock);
    // Frame k of the second block read the clip at (kBlock + k) * rate.
    const int k = kBlock - 1;
    const float position = block[2 * static_cast<std::size_t>(k)] / kHalfPower / kStep;
    EXPECT_NEAR(position, static_cast<float>(kBlock + k) * c.rate, 0.05f) << c.what;
  }
}

TEST_F(Mixer, LoopWrapsWithoutASeam) {
  // 10 cycles in 4800 samples (100 Hz) played at 0.73: the read position falls between samples
  // at every wrap, so the wrap must interpolate from the last sample into the first. Linear
  // interpolation itself strays by (2π·100/48000)²/8 ≈ 2e-5 at most.
  const int samples = 4800;
  VoiceParams v = voice(sineClip(10, samples));
  v.pitch = 0.73f;
  submit(v);
  render(60);  // 15360 frames, more than two trips round the clip
  const double omega = 2.0 * std::numbers::pi * 10.0 / samples * 0.73;
  double worst = 0.0;
  for (std::size_t k = kBlock; k < frames(); ++k) {
    const double expected = kHalfPower * std::sin(omega * static_cast<double>(k));
    worst = std::max(worst, std::fabs(left(k) - expected));
  }
  EXPECT_LT(worst, 1e-4) << "the output leaves the continuous sine somewhere";
}

TEST_F(Mixer, OneShotEndsAndStopFadesOut) {
  VoiceParams v = voice(constantClip(1.f, 1000));
  v.loop = false;
  submit(v);
  render(8);
  EXPECT_NEAR(left(999), kHalfPower, 1e-6f);
  for (std::size_t k = 1000; k < frames(); ++k) ASSERT_EQ(left(k), 0.f) << k;

  out.clear();
  VoiceParams looping = voice(constantClip(1.f));
  looping.id = 2;
  submit(looping);
  render(2);
  looping.playing = false;
  submit(looping);
  render(2);
  EXPECT_NEAR(left(2 * kBlock), kHalfPower * (1.f - 1.f / kBlock), 1e-6f) << "fades over one block";
  EXPECT_NEAR(left(3 * kBlock - 1), 0.f, 1e-6f);
  EXPECT_EQ(left(3 * kBlock), 0.f);
}

TEST_F(Mixer, PlayAgainRestartsFromTheBeginning) {
  VoiceParams v = voice(rampClip());
  v.loop = false;
  submit(v);
  render(4);
  v.playSerial = 2;
  submit(v);
  out.clear();
  render(1);
  EXPECT_NEAR(left(10) / (kHalfPower * 11.f / kBlock) / kStep, 10.f, 0.01f);
}

TEST_F(Mixer, ClipsOutliveTheirLibrary) {
  // The library may replace a clip while the audio thread still plays it: the mixer keeps it.
  auto clip = constantClip(0.25f);
  submit(voice(clip));
  clip.reset();
  render(2);
  EXPECT_NEAR(left(kBlock), 0.25f * kHalfPower, 1e-6f);
}

TEST_F(Mixer, RendersWhileTheMainThreadPublishes) {
  auto clip = sineClip(10, 4800);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> block(2 * kBlock);
    while (!done.load()) mixer.render(block.data(), kBlock);
  });
  // Publish until the audio thread has rendered a good number of blocks alongside.
  for (int i = 0; i < 2000 || mixer.stats().renders < 500; ++i) {
    VoiceParams v = voice(clip);
    v.position = {static_cast<float>(i % 50), 0.f, 5.f};
    v.pitch = 0.5f + static_cast<float>(i % 10) * 0.1f;
    submit(v);
  }
  // On a loaded machine every render of that loop may have found the block locked; with the
  // publishing over, the next render takes the last block.
  for (int spins = 0; mixer.stats().framesTaken == 0 && spins < 10'000'000; ++spins)
    std::this_thread::yield();
  done = true;
  audio.join();
  const AudioMixer::Stats s = mixer.stats();
  EXPECT_GT(s.renders, 0u);
  EXPECT_EQ(s.framesRendered, s.renders * kBlock);
  EXPECT_GT(s.framesTaken, 0u);
}

}  // namespace
}  // namespace qf
