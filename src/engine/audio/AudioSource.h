#pragma once
// A sound played from a scene object: a clip by name, loudness, pitch and how it sits in space.
// Every setter works at any time, also on a source just added and not yet created; the world's
// AudioSystem (if there is one) picks the values up when it publishes the frame.
//
// Values are stored as given and read back unchanged (pitch() returns exactly what setPitch was
// handed). The mixer limits what it plays: volume and spatial blend to 0..1, pitch to
// 0..kMaxPitch (3) before the doppler factor, doppler level to 0..5, distances to >= 0.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpatialMath.h"
#include "engine/scene/Component.h"

namespace qf {

class AudioSystem;

class AudioSource final : public Component {
 public:
  QF_COMPONENT(AudioSource)

  AudioSource();
  ~AudioSource() override;

  /// clip, playOnAwake, loop, dopplerLevel, spatialBlend, rolloffMode, minDistance, maxDistance,
  /// pitch, volume.
  void describe(FieldVisitor& v) override;
  void attach() override;
  /// Starts playback when playOnAwake is set and play() was not called already.
  void create() override;
  void onDestroyed() override;

  /// Name of the clip in the world's clip library; empty for none. Unknown names play nothing.
  const std::string& clip() const { return clip_; }
  void setClip(std::string name) { clip_ = std::move(name); }
  /// Whether the source starts by itself at its creation (default true).
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  /// Whether the clip repeats seamlessly (default false).
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  /// Scale of the doppler shift (default 1; 0 none).
  float dopplerLevel() const { return dopplerLevel_; }
  void setDopplerLevel(float level) { dopplerLevel_ = level; }
  /// 0 plain stereo, 1 fully positional (default 0).
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend) { spatialBlend_ = blend; }
  /// Distance law (default Logarithmic); see engine/audio/SpatialMath.h.
  RolloffMode rolloffMode() const { return rolloffMode_; }
  void setRolloffMode(RolloffMode mode) { rolloffMode_ = mode; }
  /// Distance within which the source is at full volume (m, default 1).
  float minDistance() const { return minDistance_; }
  void setMinDistance(float m) { minDistance_ = m; }
  /// Distance beyond which it gets no quieter (logarithmic) or is silent (linear) (m, default 500).
  float maxDistance() const { return maxDistance_; }
  void setMaxDistance(float m) { maxDistance_ = m; }
  /// Playback rate, 1 the clip's own (default 1).
  float pitch() const { return pitch_; }
  void setPitch(float rate) { pitch_ = rate; }
  /// Loudness, 0..1 (default 1).
  float volume() const { return volume_; }
  void setVolume(float v) { volume_ = v; }

  /// Starts the clip from its beginning (again, when it is playing).
  void play();
  void stop();
  /// Between play() and stop(); a clip that does not loop also ends after its length at its
  /// pitch, counted in the frames the world's AudioSystem publishes.
  bool isPlaying() const { return playing_; }

  /// Unique id of this source in published snapshots.
  std::uint64_t id() const { return id_; }
  /// Increases with every play() of any source, so the latest start has the highest serial.
  std::uint64_t playSerial() const { return playSerial_; }

 private:
  friend class AudioSystem;
  std::string clip_;
  bool playOnAwake_ = true;
  bool loop_ = false;
  float dopplerLevel_ = 1.f;
  float spatialBlend_ = 0.f;
  RolloffMode rolloffMode_ = RolloffMode::Logarithmic;
  float minDistance_ = 1.f;
  float maxDistance_ = 500.f;
  float pitch_ = 1.f;
  float volume_ = 1.f;

  bool playing_ = false;
  std::uint64_t id_ = 0;
  std::uint64_t playSerial_ = 0;
  // Kept by the AudioSystem (main thread only).
  AudioSystem* system_ = nullptr;
  int slot_ = -1;
  double playedSeconds_ = 0.0;
  std::string resolvedName_;
  std::shared_ptr<const AudioClip> resolved_;
  bool reportedMissing_ = false;
};

}  // namespace qf
