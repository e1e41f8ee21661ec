#pragma once
// The social-media link buttons: each opens its address in the system's browser.

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class VelmoxSocials : public Component {
 public:
  QF_COMPONENT(VelmoxSocials)

  void describeOperations(OperationVisitor& v) override;

  /// Opens the address in the system's browser (absolute http and https addresses only).
  void OpenLink(const std::string& linktoopen);
};

}  // namespace qf
