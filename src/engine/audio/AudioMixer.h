#pragma once
// Renders the published sources as float stereo, heard from the listener: distance roll-off,
// equal-power pan, doppler shift and pitch as playback rate with linear interpolation, looping
// clips wrapping seamlessly (engine/audio/SpatialMath.h has the laws).
//
// Threads: submit() runs on the main thread (the AudioSystem's publish), render() on one audio
// thread at a time (a device callback). They share one small parameter block under a mutex:
// submit() locks it to copy the frame in; render() only try_locks it, so it never waits — when
// the main thread holds the lock, render() plays on with the previous frame's values. render()
// neither allocates nor frees: clips are kept alive by the mixer itself (main thread), every
// buffer is a fixed array. Gains move linearly across each rendered block so that parameter
// steps do not click; a stopped source fades out over one block.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSnapshot.h"

namespace qf {

class AudioMixer final : public AudioBackend {
 public:
  /// Output rate in Hz (clips of other rates are resampled on the fly).
  explicit AudioMixer(int sampleRate = 48000);

  /// Main thread: takes this frame's parameters; render() picks them up at its next call.
  void submit(const AudioSnapshot& snapshot) override;

  /// Audio thread: writes `frames` interleaved stereo frames (left, right) to `out`, each sample
  /// limited to -1..1. Safe to call while submit() runs; calls must not overlap each other.
  void render(float* out, int frames) noexcept;

  int sampleRate() const { return sampleRate_; }

  /// Counters since construction; readable from any thread.
  struct Stats {
    std::uint64_t renders = 0;         ///< render() calls
    std::uint64_t framesRendered = 0;  ///< stereo frames written
    std::uint64_t framesTaken = 0;     ///< published frames render() picked up
    std::uint64_t lockMisses = 0;      ///< render() calls that found submit() holding the lock
  };
  Stats stats() const;

 private:
  struct MixVoice {
    std::uint64_t id = 0;
    int slot = -1;
    std::uint64_t playSerial = 0;
    const AudioClip* clip = nullptr;
    bool playing = false;
    bool loop = false;
    float volume = 0.f;
    float pitch = 1.f;
    float dopplerLevel = 0.f;
    float spatialBlend = 0.f;
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    Vector3 position;
    Vector3 velocity;
  };
  struct Params {
    ListenerParams listener;
    int voiceCount = 0;
    std::array<MixVoice, kMaxVoices> voices;
  };
  /// Playback state of one slot (audio thread only).
  struct VoiceState {
    std::uint64_t id = 0;
    std::uint64_t playSerial = 0;
    double position = 0.0;  ///< in clip samples
    bool finished = false;
    float left = 0.f;  ///< gains reached at the end of the last block
    float right = 0.f;
    double rate = 0.0;  ///< clip samples per output frame in the last block
  };

  void renderVoice(const MixVoice& v, float* out, int frames) noexcept;
  const AudioClip* retain(const std::shared_ptr<const AudioClip>& clip);

  const int sampleRate_;

  std::mutex mutex_;
  Params pending_;  ///< guarded by mutex_
  bool fresh_ = false;

  Params active_;  ///< audio thread only
  std::array<VoiceState, kMaxVoices> states_{};

  std::vector<std::shared_ptr<const AudioClip>> retained_;  ///< main thread only

  std::atomic<std::uint64_t> renders_{0};
  std::atomic<std::uint64_t> framesRendered_{0};
  std::atomic<std::uint64_t> framesTaken_{0};
  std::atomic<std::uint64_t> lockMisses_{0};
};

}  // namespace qf
