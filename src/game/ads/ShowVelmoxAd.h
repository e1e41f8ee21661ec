#pragma once
// A placement: a scene that carries it shows the feed's next house ad when it loads.

#include "engine/scene/Component.h"

namespace qf {

class ShowVelmoxAd final : public Component {
 public:
  QF_COMPONENT(ShowVelmoxAd)

  void create() override;
};

}  // namespace qf
