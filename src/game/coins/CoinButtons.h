#pragma once
// The coin shop panel: a watch-ad button with a 30-second cooldown shared by every panel (the
// wallet's adwatched flag), an alert box inside the panel and the close button. Opening a panel
// ends any cooldown an earlier panel left.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;
class Text;

class CoinButtons : public Component {
 public:
  QF_COMPONENT(CoinButtons)

  /// Cooldown after starting a rewarded ad (s, scaled game time).
  static constexpr double kCooldownSeconds = 30.0;
  /// The alert of a tap during the cooldown, before translation.
  static constexpr const char* kWatchedAlert = "Ad has been watched. Try again after later...";
  /// Shown when no rewarded ad is loaded yet.
  static constexpr const char* kNoAdAlert = "No ad is ready yet. Try again in a moment.";

  Ref<GameObject> coinshopalert;  ///< the alert box inside the panel, hidden until shown
  Ref<Text> coinshopalerttext;    ///< the alert box's message

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;
  /// Clears the wallet's cooldown flag.
  void create() override;

  /// The watch-ad button: the alert during the cooldown, else a rewarded ad and the cooldown.
  void watchAd();
  void ShowCoinshopAlert(const std::string& message);
  void HideCoinshopAlert();
  /// Destroys the panel; its cooldown task ends with it.
  void CloseCoinshop();
  /// Clears the wallet's cooldown flag after kCooldownSeconds.
  Task Reenableadbutton();
};

}  // namespace qf
