#pragma once
// The laws that place a sound: distance roll-off, stereo pan and doppler shift. Pure functions, so
// the mixer and its tests share one definition.
//
// Roll-off (d = distance from the listener, m):
//   Logarithmic: minDistance / clamp(d, minDistance, maxDistance)   (inverse distance, 1 inside
//                minDistance, held at its value at maxDistance beyond it)
//   Linear:      (maxDistance - d) / (maxDistance - minDistance) clamped to 0..1 (1 inside
//                minDistance, 0 from maxDistance on)
// Pan: p = dot(unit direction to the source, listener's right axis) in -1..1; equal-power gains
//   L = cos((p + 1) π/4), R = sin((p + 1) π/4), so a centred sound is at 1/√2 (-3 dB) per channel
//   and L² + R² = 1 everywhere.
// Doppler: with u the unit vector from listener to source and c = 343 m/s,
//   factor = (c + D·dot(vListener, u)) / (c + D·dot(vSource, u)),
//   D the doppler level; each scaled speed is limited to ±c/2, so the factor stays in 1/3..3.
//   Only the positional part of a source is shifted: rate factor = 1 + spatialBlend · (factor − 1).

#include "core/math/Vector3.h"

namespace qf {

/// How loudness falls with distance.
enum class RolloffMode { Logarithmic, Linear };

/// Speed of sound in air (m/s).
inline constexpr float kSpeedOfSound = 343.f;
/// Playback rates are limited to 0..kMaxPitch before the doppler factor applies.
inline constexpr float kMaxPitch = 3.f;

/// Distance gain in 0..1 for a source `distance` metres away (law above).
float rolloffGain(RolloffMode mode, float minDistance, float maxDistance, float distance);

/// Per-channel gains of a stereo pair.
struct StereoGain {
  float left = 0.f;
  float right = 0.f;
};

/// Equal-power gains for a pan position in -1 (left) .. 1 (right); values outside are clamped.
StereoGain panGains(float pan);

/// Channel gains of a source: the plain-stereo part sits at the centre, the positional part is
/// attenuated by `distanceGain` and panned to `pan`, mixed by the spatial blend b (0..1):
///   L = volume · ((1 − b)/√2 + b · distanceGain · cos((pan + 1) π/4)), R likewise with sin.
StereoGain sourceGains(float volume, float spatialBlend, float distanceGain, float pan);

/// Pan position of a source at `offset` (source minus listener, world frame) for a listener whose
/// right axis is `right` (unit); 0 when the source sits on the listener.
float panOf(Vector3 offset, Vector3 right);

/// Playback-rate factor of the doppler law above; 1 when source and listener coincide.
float dopplerFactor(Vector3 offset, Vector3 listenerVelocity, Vector3 sourceVelocity, float dopplerLevel);

}  // namespace qf
