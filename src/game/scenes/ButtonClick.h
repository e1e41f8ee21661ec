#pragma once
// Navigation that shows an interstitial on the way: each operation asks the mobile-ad manager for
// its interstitial, starts the connectivity probe (not inside an editor) and then changes scene.

#include "engine/scene/Component.h"

namespace qf {

class ButtonClick : public Component {
 public:
  QF_COMPONENT(ButtonClick)

  void describeOperations(OperationVisitor& v) override;

  /// Shows an interstitial if one is ready, then starts the connectivity probe.
  void ShowAd();
  /// ShowAd, then reloads the active scene by its name with a blocking load.
  void RestartLevel();
  /// ShowAd, then loads "MainMenu" asynchronously.
  void MainMenu();
  /// ShowAd, then loads "Settings" asynchronously.
  void Settings();

 private:
  void CheckInternetConnection();
};

}  // namespace qf
