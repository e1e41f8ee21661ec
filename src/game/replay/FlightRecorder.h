#pragma once
// Records a run as it flies: at the start of every frame, the frame's physics steps and lengths
// and the input the drone will fly them with (both on-screen sticks, the input axes and buttons).

#include <filesystem>

#include "game/replay/FlightRecording.h"

namespace qf {

class World;

class FlightRecorder {
 public:
  /// Starts recording every frame of `world` from now on. `prefsAtStart` are the entries the run
  /// started with (see recordablePrefs), `overrides` the drone's changes; the scene is named when
  /// the first frame runs. `sceneFile` is the scene's file, for its fingerprint.
  FlightRecorder(World& world, const std::filesystem::path& sceneFile,
                 std::vector<RecordingHeader::Override> overrides, std::vector<PrefEntry> prefsAtStart);
  ~FlightRecorder();
  FlightRecorder(const FlightRecorder&) = delete;
  FlightRecorder& operator=(const FlightRecorder&) = delete;

  const FlightRecording& recording() const { return recording_; }

 private:
  void capture(int steps, float realDelta, float scaledDelta);

  World& world_;
  FlightRecording recording_;
};

/// The preference entries a recording starts from: all but the best laps (they shape no flight).
std::vector<PrefEntry> recordablePrefs(const PreferenceStore& prefs);

}  // namespace qf
