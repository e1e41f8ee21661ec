#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qf {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// A frequency moved to the nearest whole number of cycles per loop (at least one).
double wholeCycles(double hz, double seconds) {
  return std::max(1.0, std::round(hz * seconds)) / seconds;
}

void scaleToPeak(std::vector<float>& s, float peak) {
  float m = 0.f;
  for (float x : s) m = std::max(m, std::fabs(x));
  if (m > 0.f) {
    for (float& x : s) x *= peak / m;
  }
}

void scaleToRms(std::vector<float>& s, float rms) {
  double sum = 0.0;
  for (float x : s) sum += static_cast<double>(x) * x;
  if (s.empty() || sum <= 0.0) return;
  const auto k = static_cast<float>(rms / std::sqrt(sum / static_cast<double>(s.size())));
  for (float& x : s) x = std::clamp(x * k, -1.f, 1.f);
}

/// Small deterministic generator (xorshift32), uniform in -1..1.
struct Noise {
  std::uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

}  // namespace

AudioClip synthHum(const HumSettings& h) {
  AudioClip clip;
  clip.sampleRate = h.sampleRate;
  const auto n = static_cast<std::size_t>(std::lround(h.seconds * h.sampleRate));
  const double length = static_cast<double>(n) / h.sampleRate;  // the loop actually built
  const double f0 = wholeCycles(h.fundamental, length);
  const double fm = wholeCycles(h.modulationRate, length);
  clip.samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / h.sampleRate;
    double s = 0.0;
    for (std::size_t k = 0; k < h.harmonics.size(); ++k) {
      // Fixed phase offsets keep the harmonics from lining up into a sharp buzz.
      s += h.harmonics[k] *
           std::sin(kTwoPi * f0 * static_cast<double>(k + 1) * t + 0.7 * static_cast<double>(k));
    }
    const double wobble = 1.0 - h.modulationDepth * 0.5 * (1.0 - std::cos(kTwoPi * fm * t));
    clip.samples[i] = static_cast<float>(s * wobble);
  }
  scaleToPeak(clip.samples, h.peak);
  return clip;
}

std::vector<float> crossfadeLoop(const std::vector<float>& raw, std::size_t loopLength,
                                 std::size_t crossfade) {
  crossfade = std::min({crossfade, loopLength, raw.size() - std::min(raw.size(), loopLength)});
  std::vector<float> out(raw.begin(),
                         raw.begin() + static_cast<std::ptrdiff_t>(std::min(loopLength, raw.size())));
  for (std::size_t i = 0; i < crossfade; ++i) {
    const double a = (static_cast<double>(i) + 0.5) / static_cast<double>(crossfade) * std::numbers::pi / 2.0;
    out[i] = static_cast<float>(raw[i] * std::sin(a) + raw[loopLength + i] * std::cos(a));
  }
  return out;
}

AudioClip synthNoise(const NoiseSettings& w) {
  AudioClip clip;
  clip.sampleRate = w.sampleRate;
  const auto n = static_cast<std::size_t>(std::lround(w.seconds * w.sampleRate));
  const auto fade = std::min(n, static_cast<std::size_t>(std::lround(w.crossfade * w.sampleRate)));
  const double length = static_cast<double>(n) / w.sampleRate;
  // One-pole coefficients: y += a (x - y), a = 1 - exp(-2π f / rate).
  const auto pole = [&](double hz) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / w.sampleRate));
  };
  const float aLow = pole(w.lowCut);
  const float aHigh = pole(w.highCut);
  Noise noise{w.seed ? w.seed : 1u};
  float low = 0.f, band1 = 0.f, band2 = 0.f;
  std::vector<float> raw(n + fade);
  // Run the filters in before keeping anything, so the clip does not start from rest.
  const std::size_t warmup = static_cast<std::size_t>(w.sampleRate);
  for (std::size_t i = 0; i < warmup + raw.size(); ++i) {
    const float x = noise.next();
    low += aLow * (x - low);
    band1 += aHigh * ((x - low) - band1);
    band2 += aHigh * (band1 - band2);
    if (i >= warmup) raw[i - warmup] = band2;
  }
  const double fg = wholeCycles(w.gustRate, length);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const double t = static_cast<double>(i) / w.sampleRate;
    raw[i] *= static_cast<float>(1.0 - w.gustDepth * 0.5 * (1.0 - std::cos(kTwoPi * fg * t)));
  }
  clip.samples = crossfadeLoop(raw, n, fade);
  scaleToRms(clip.samples, w.rms);
  return clip;
}

}  // namespace qf
