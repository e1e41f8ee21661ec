#pragma once
// What a backend is handed once per frame: the listener's pose and every audible source's
// parameters, copied out of the scene so that an audio thread never touches scene state.

#include <array>
#include <cstdint>
#include <memory>

#include "core/math/Vector3.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SpatialMath.h"

namespace qf {

/// Most sources one world renders at once; sources beyond it are kept but not heard.
inline constexpr int kMaxVoices = 64;

/// The ear: world position and axes (unit) and velocity (m/s).
struct ListenerParams {
  Vector3 position;
  Vector3 right{1.f, 0.f, 0.f};
  Vector3 up{0.f, 1.f, 0.f};
  Vector3 forward{0.f, 0.f, 1.f};
  Vector3 velocity;
};

/// One source as published, values exactly as the component holds them (limits apply in the mixer).
struct VoiceParams {
  std::uint64_t id = 0;          ///< unique per source for the process's lifetime
  int slot = -1;                 ///< 0..kMaxVoices-1, stable while the source lives
  std::uint64_t playSerial = 0;  ///< changes with every play(): playback restarts from the clip's start
  std::shared_ptr<const AudioClip> clip;  ///< nullptr: nothing to play
  bool playing = false;                   ///< playing and on a running object with the component enabled
  bool loop = false;
  float volume = 1.f;
  float pitch = 1.f;
  float dopplerLevel = 1.f;
  float spatialBlend = 0.f;  ///< 0 plain stereo (2D), 1 fully positional (3D)
  RolloffMode rolloffMode = RolloffMode::Logarithmic;
  float minDistance = 1.f;    ///< m
  float maxDistance = 500.f;  ///< m
  Vector3 position;           ///< world frame (m)
  Vector3 velocity;           ///< world frame (m/s)
};

/// One frame's worth of audio state; voices in the order their sources registered.
struct AudioSnapshot {
  std::uint64_t frame = 0;  ///< counts publishes of the system that made it, from 1
  ListenerParams listener;
  int voiceCount = 0;
  std::array<VoiceParams, kMaxVoices> voices;

  /// The published voice of a source by id, or nullptr.
  const VoiceParams* find(std::uint64_t id) const {
    for (int i = 0; i < voiceCount; ++i) {
      if (voices[static_cast<std::size_t>(i)].id == id) return &voices[static_cast<std::size_t>(i)];
    }
    return nullptr;
  }
};

}  // namespace qf
