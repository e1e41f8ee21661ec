#pragma once
// Placement: the scene that carries it hides the mobile-ad manager's banner when it loads. The
// banner stays hidden in later scenes until a placement shows it again.

#include "engine/scene/Component.h"

namespace qf {

class KQAdmobHideBanner final : public Component {
 public:
  QF_COMPONENT(KQAdmobHideBanner)
  void create() override;
};

}  // namespace qf
