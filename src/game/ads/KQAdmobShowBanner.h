#pragma once
// Placement: the scene that carries it shows the mobile-ad manager's banner when it loads, then
// checks that the device is online (outside the editor).

#include "engine/scene/Component.h"

namespace qf {

class KQAdmobShowBanner final : public Component {
 public:
  QF_COMPONENT(KQAdmobShowBanner)
  void create() override;

 private:
  void CheckInternetConnection();
};

}  // namespace qf
