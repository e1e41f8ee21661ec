#pragma once
// Records a run as it flies: at the start of every frame, the frame's physics steps and lengths
// and the input the drone will fly them with (both on-screen sticks, the input axes and buttons).

#include <filesystem>

#include "game/replay/FlightRecording.h"

namespace qf {

class World;

class FlightRecorder {
 public:
  /// Starts recording every frame of `world` from now on. `prefsAtStart` are the preference
  /// entries the run started with (settings, and the best laps the ghost and the lap lines show),
  /// `overrides` the drone's changes; the scene is named when the first frame runs. `sceneFile` is
  /// the scene's file, for its fingerprint.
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

}  // namespace qf
