#pragma once
// The throttle-rate and sensitivity screen: two sliders that edit GameManager's values as
// fractions of fixed maxima, each change stored at once, and a save button that returns to
// "MainMenu".
//
// At start it moves the sliders to the loaded values. It does so in the late creation step, after
// every create() of its scene, so that a GameManager in the same scene has already loaded.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Slider;

class GameSettings final : public Component {
 public:
  QF_COMPONENT(GameSettings)

  float maxThrottle = 30.f;       ///< throttle rate at a slider value of 1 (N)
  float maxSensitivity = 750.f;   ///< sensitivity at a slider value of 1 (deg/s)
  Ref<Slider> throttleSlider;     ///< edits throttlerate / maxThrottle
  Ref<Slider> sensitivitySlider;  ///< edits sensitivity / maxSensitivity

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;
  /// Sliders <- the loaded values as fractions; their change events may store them again.
  /// Without a started GameManager the sliders keep their scene values.
  void lateCreate() override;

  /// throttlerate <- throttleSlider's value x maxThrottle, then both entries are stored.
  void SetThrottleRate();
  /// sensitivity <- sensitivitySlider's value x maxSensitivity, then both entries are stored.
  void SetSensitivity();
  /// Both setters, then loads "MainMenu" (one frame later).
  void SaveSettings();
};

}  // namespace qf
