#pragma once
// The run-wide settings holder: the stored throttle rate and stick sensitivity that ApplySettings
// hands to a drone, and two run-wide flags other parts read. It keeps its object across scene
// loads and publishes itself in `instance` when it starts.

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class GameManager final : public Component {
 public:
  QF_COMPONENT(GameManager)

  /// The newest GameManager that has started; nullptr before any, and again once that one is
  /// destroyed. Read it at each use.
  static inline GameManager* instance = nullptr;

  bool isrunning = true;      ///< play not interrupted (cleared and set by the modal alerts)
  std::string currentScene;   ///< scene value only; "IntroScene" suppresses interstitials
  float throttlerate = 15.f;  ///< vertical force per unit of throttle (N); stored as "throttlerate"
  float sensitivity = 100.f;  ///< roll, pitch and yaw rate at full stick (deg/s); "sensitivity"

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;
  /// Keeps the object across scene loads, becomes `instance` and loads the stored values.
  void create() override;
  void onDestroyed() override;

  /// throttlerate <- stored "throttlerate" (15 when absent); sensitivity <- "sensitivity" (100).
  void LoadData();
  /// Writes both entries: "throttlerate", then "sensitivity".
  void SaveData();
};

}  // namespace qf
