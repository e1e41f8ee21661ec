#pragma once
// Sits on the house-ad panel's picture button: remembers the ad on screen and, on a tap, reports
// the click to the feed server and then opens the ad's link.

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class VelmoxAdClick final : public Component {
 public:
  QF_COMPONENT(VelmoxAdClick)

  void describeOperations(OperationVisitor& v) override;

  /// The ad now on screen (from the feed's display).
  void SetAdButton(const std::string& url, int id);
  /// The tap: reports the current ad's click, then opens its link unless the report failed.
  void AdClick();

  const std::string& currentAdUrl() const { return currentAdUrl_; }
  int currentAdId() const { return currentAdId_; }

 private:
  Task DoAdClick(std::string url, int id);

  std::string currentAdUrl_;
  int currentAdId_ = 0;
};

}  // namespace qf
