#pragma once
// A scene's way to the run-wide house-ad feed: its buttons bind to this component (a scene file
// can only bind to its own objects), which forwards to the feed manager `cam`.

#include "engine/scene/Component.h"

namespace qf {

class HouseAdButton final : public Component {
 public:
  QF_COMPONENT(HouseAdButton)

  void describeOperations(OperationVisitor& v) override;
  /// Opens the fixed house ad (VelmoxAdsManager.OpenInGameAdDisplay).
  void OpenInGameAdDisplay();
};

}  // namespace qf
