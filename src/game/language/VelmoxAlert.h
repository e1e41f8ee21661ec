#pragma once
// The alert host: any component can ask it, through `me`, for a modal alert with a title and a
// message. Each alert is a copy of the alert panel template; play is paused (GameManager's
// isrunning cleared) until a panel is closed. One run-wide instance.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;

class VelmoxAlert : public Component {
 public:
  QF_COMPONENT(VelmoxAlert)

  /// The live host, set at creation; empty before that and once its object is gone.
  static Ref<VelmoxAlert> me;

  Ref<GameObject> calert;                      ///< template of the alert panel (carries calert)
  std::string alerttitle = "Alert Title";      ///< title of the alert being shown
  std::string alertcontent = "Alert Content";  ///< message of the alert being shown

  void describe(FieldVisitor& v) override;
  /// Survives scene loads (with its panel template) and publishes `me`.
  void create() override;

  /// Stores the texts, copies the panel into the current scene and pauses play.
  void Alert(const std::string& title, const std::string& message);
};

}  // namespace qf
