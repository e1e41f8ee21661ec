#pragma once
// Plain navigation and link buttons: no ad, no probe.

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class ButtonClicks : public Component {
 public:
  QF_COMPONENT(ButtonClicks)

  void describeOperations(OperationVisitor& v) override;

  /// Loads the named scene asynchronously.
  void OpenScene(const std::string& scene);
  /// Opens the address in the system's browser (absolute http and https addresses only).
  void OpenUrl(const std::string& url);
};

}  // namespace qf
