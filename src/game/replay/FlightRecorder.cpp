#include "game/replay/FlightRecorder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/input/RCJoystick.h"
#include "game/input/RCThrottle.h"

namespace qf {

FlightRecorder::FlightRecorder(World& world, const std::filesystem::path& sceneFile,
                               std::vector<RecordingHeader::Override> overrides,
                               std::vector<PrefEntry> prefsAtStart)
    : world_(world) {
  RecordingHeader& h = recording_.header;
  h.sceneHash = sceneFingerprint(sceneFile);
  h.build = buildId();
  h.overrides = std::move(overrides);
  h.prefs = std::move(prefsAtStart);
  world.onFrameStart = [this](int steps, float realDelta, float scaledDelta) {
    capture(steps, realDelta, scaledDelta);
  };
}

FlightRecorder::~FlightRecorder() {
  world_.onFrameStart = nullptr;
}

void FlightRecorder::capture(int steps, float realDelta, float scaledDelta) {
  RecordingHeader& h = recording_.header;
  if (recording_.frames.empty()) {
    h.scene = world_.activeSceneName();
    h.fixedDeltaTime = world_.time().fixedDeltaTime;
  }
  RecordedFrame f;
  f.steps = steps;
  const Input& in = world_.input();
  const Vector3 right = RCJoystick::instance ? RCJoystick::instance->inputVector : Vector3{};
  const Vector3 left = RCThrottle::instance ? RCThrottle::instance->inputVector : Vector3{};
  f.values = {realDelta,
              scaledDelta,
              right.x,
              right.z,
              left.x,
              left.z,
              in.getAxis("Horizontal"),
              in.getAxis("Vertical"),
              in.getAxis("Boost")};
  for (std::size_t b = 0; b < kRecordedButtons.size(); ++b)
    if (in.getButtonLive(kRecordedButtons[b])) f.buttons |= static_cast<std::uint8_t>(1u << b);
  recording_.frames.push_back(f);
}

}  // namespace qf
