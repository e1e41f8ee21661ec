#pragma once
// The path of a lap, for flying against it: the drone's pose sampled at a fixed interval of lap
// time, stored as one text entry (base64 of little-endian floats) and read back between samples.

#include <optional>
#include <string>
#include <vector>

#include "core/math/Quaternion.h"
#include "core/math/Vector3.h"

namespace qf {

struct GhostPose {
  Vector3 position;     ///< world frame (m)
  Quaternion rotation;  ///< world frame
};

class GhostTrack {
 public:
  GhostTrack() = default;
  /// An empty track sampled every `interval` seconds of lap time (> 0).
  explicit GhostTrack(float interval) : interval_(interval) {}

  /// Appends the pose of the next sample (at lap time size() * interval).
  void add(const GhostPose& pose) { poses_.push_back(pose); }
  bool empty() const { return poses_.empty(); }
  std::size_t size() const { return poses_.size(); }
  float interval() const { return interval_; }
  /// Lap time of the last sample (s).
  double duration() const {
    return poses_.empty() ? 0.0 : (poses_.size() - 1) * static_cast<double>(interval_);
  }
  /// The pose at lap time `t` (s): between samples position is linear and rotation the normalised
  /// blend; before the first or after the last sample, that sample. Needs a track that is not empty.
  GhostPose at(double t) const;

  /// The entry text; decode() reads it back exactly.
  std::string encode() const;
  /// A track from its entry text, or nothing when the text is not one (wrong header, size or
  /// numbers that are not finite).
  static std::optional<GhostTrack> decode(const std::string& text);

 private:
  float interval_ = 0.02f;
  std::vector<GhostPose> poses_;
};

}  // namespace qf
