#pragma once
// Placement: the scene that carries it shows an interstitial (if one is loaded) when it loads and
// checks that the device is online — unless the scene-settings holder names the scene
// "IntroScene" (exact, case-sensitive), where it does nothing at all.

#include "engine/scene/Component.h"

namespace qf {

class KQAdmobShowInterstitial final : public Component {
 public:
  QF_COMPONENT(KQAdmobShowInterstitial)
  void create() override;

 private:
  void CheckInternetConnection();
};

}  // namespace qf
