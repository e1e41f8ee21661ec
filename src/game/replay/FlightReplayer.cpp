#include "game/replay/FlightReplayer.h"

#include "core/log/Log.h"
#include "core/prefs/MemoryPreferenceStore.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/input/RCJoystick.h"
#include "game/input/RCThrottle.h"

namespace qf {
namespace {

/// Puts a stick's value and knob where a drag to (x, z) would have left them.
void placeStick(VirtualStick* stick, float x, float z) {
  if (!stick) return;
  stick->inputVector = {x, 0.f, z};
  const RectTransform* bg = stick->component<RectTransform>();
  if (RectTransform* knob = stick->theJoy.get(); knob && bg) {
    const Vector2 size = bg->size();
    knob->anchoredPosition = {x * size.x * 0.5f, z * size.y * 0.5f};
  }
}

}  // namespace

FlightReplayer::FlightReplayer(World& world, FlightRecording recording)
    : world_(world), recording_(std::move(recording)), input_(std::make_shared<ScriptedInput>()) {
  world.input().addSource(input_);
}

FlightReplayer::~FlightReplayer() {
  world_.input().removeSource(input_.get());
}

long long FlightReplayer::totalSteps() const {
  long long n = 0;
  for (const auto& f : recording_.frames) n += f.steps;
  return n;
}

void FlightReplayer::runNextFrame() {
  const RecordedFrame& f = recording_.frames[next_++];
  const auto& v = f.values;
  placeStick(RCJoystick::instance.get(), v[2], v[3]);
  placeStick(RCThrottle::instance.get(), v[4], v[5]);
  if (RCThrottle* t = RCThrottle::instance.get()) {
    t->throttleVectorY = v[5];
    if (t->theJoy) t->throttleValue = t->theJoy->anchoredPosition.y;
  }
  input_->setAxis("Horizontal", v[6]);
  input_->setAxis("Vertical", v[7]);
  input_->setAxis("Boost", v[8]);
  for (std::size_t b = 0; b < kRecordedButtons.size(); ++b)
    input_->setButton(kRecordedButtons[b], (f.buttons >> b) & 1u);
  world_.runFrame(f.steps, f.realDelta(), f.scaledDelta());
  steps_ += f.steps;
}

void checkStepLength(const RecordingHeader& header, float fixedDeltaTime) {
  if (header.fixedDeltaTime != fixedDeltaTime)
    throw RecordingError("the recording flew physics steps of " + std::to_string(header.fixedDeltaTime) +
                         " s, this scene " + std::to_string(fixedDeltaTime) + " s");
}

std::shared_ptr<PreferenceStore> replayPrefs(const RecordingHeader& header) {
  auto store = std::make_shared<MemoryPreferenceStore>();
  for (const auto& e : header.prefs) {
    if (e.type() == PrefType::Int) store->setInt(e.key, std::get<std::int32_t>(e.value));
    if (e.type() == PrefType::Float) store->setFloat(e.key, std::get<float>(e.value));
    if (e.type() == PrefType::String) store->setString(e.key, std::get<std::string>(e.value));
  }
  return store;
}

void checkReplayable(const RecordingHeader& header, const std::string& scene, const std::string& sceneHash) {
  if (header.scene != scene)
    throw RecordingError("the recording is of scene \"" + header.scene + "\", not \"" + scene + "\"");
  if (header.sceneHash != sceneHash)
    throw RecordingError("the recording is of another version of scene \"" + scene +
                         "\" (its file has changed)");
  if (header.build != buildId())
    log::info("replay: recorded by " + header.build + "; this is " + buildId() + ", the flight may differ");
}

}  // namespace qf
