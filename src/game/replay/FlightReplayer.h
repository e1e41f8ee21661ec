#pragma once
// Flies a recording again: before each recorded frame it puts both on-screen sticks (values and
// knobs), the input axes and the buttons where they were, then runs the frame with the recorded
// physics steps and lengths. Nothing else may feed input meanwhile.

#include <memory>

#include "game/replay/FlightRecording.h"

namespace qf {

class World;
class ScriptedInput;
class PreferenceStore;

class FlightReplayer {
 public:
  /// Adds its own input source to `world`; the recording's scene must be loaded already.
  FlightReplayer(World& world, FlightRecording recording);
  ~FlightReplayer();
  FlightReplayer(const FlightReplayer&) = delete;
  FlightReplayer& operator=(const FlightReplayer&) = delete;

  bool done() const { return next_ >= recording_.frames.size(); }
  /// The next frame to run (not done()).
  const RecordedFrame& nextFrame() const { return recording_.frames[next_]; }
  /// Runs the next recorded frame.
  void runNextFrame();
  /// Physics steps of the whole recording.
  long long totalSteps() const;
  /// Physics steps run so far.
  long long stepsRun() const { return steps_; }

 private:
  World& world_;
  FlightRecording recording_;
  std::shared_ptr<ScriptedInput> input_;
  std::size_t next_ = 0;
  long long steps_ = 0;
};

/// A preference store holding the entries the recording started with.
std::shared_ptr<PreferenceStore> replayPrefs(const RecordingHeader& header);
/// Refuses a recording of another scene or of another version of the scene file (throws
/// RecordingError); a recording of another build is flown, with a note in the log.
void checkReplayable(const RecordingHeader& header, const std::string& scene, const std::string& sceneHash);
/// Refuses a recording flown with another physics step length than the loaded scene's.
void checkStepLength(const RecordingHeader& header, float fixedDeltaTime);

}  // namespace qf
