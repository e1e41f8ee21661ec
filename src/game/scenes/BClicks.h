#pragma once
// A scene button with no ad and no probe (same as ButtonClicks::OpenScene).

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class BClicks : public Component {
 public:
  QF_COMPONENT(BClicks)

  void describeOperations(OperationVisitor& v) override;

  /// Loads the named scene asynchronously.
  void OpenScene(const std::string& name);
};

}  // namespace qf
