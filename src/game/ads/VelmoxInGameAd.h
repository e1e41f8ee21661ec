#pragma once
// A picture address and a link for a house ad, kept with a scene object; nothing reads them.

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class VelmoxInGameAd final : public Component {
 public:
  QF_COMPONENT(VelmoxInGameAd)

  std::string adimage;  ///< picture address
  std::string adlink;   ///< link

  void describe(FieldVisitor& v) override {
    v.field("adimage", adimage);
    v.field("adlink", adlink);
  }
};

}  // namespace qf
