#pragma once
// Plain values shared by the ad network, its events and the ads the game holds.

#include <string>

namespace qf {

/// The three kinds of ad a network serves.
enum class AdFormat { Interstitial, Banner, Rewarded };

/// "interstitial", "banner" or "rewarded" (as the local service names them).
const char* adFormatName(AdFormat format);

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

/// A banner's size in pixels; a smart banner takes the screen's width and a height that depends
/// on the screen's height (see smartBannerHeight).
struct AdSize {
  int width = 0;   ///< (px); 0 with smart: the screen's width
  int height = 0;  ///< (px); 0 with smart: smartBannerHeight of the screen
  bool smart = false;
  static AdSize smartBanner() { return {0, 0, true}; }
};

/// Height of a smart banner on a screen `screenHeight` pixels tall: 32 up to 400, 50 up to 720,
/// 90 above.
int smartBannerHeight(int screenHeight);

/// An ad request. Ours are always empty: no keywords, targeting or extras.
struct AdRequest {};

/// What a rewarded ad reports when the player has watched it to the end.
struct AdReward {
  std::string type;    ///< the network's name for the reward ("coins")
  double amount = 0.;  ///< the network's amount; the game only logs it
};

/// Identifies one ad object of a network; 0 is none.
using AdHandle = int;

/// What a network reports about one ad.
enum class AdEventKind { Loaded, FailedToLoad, Opening, Closed, FailedToShow, UserEarnedReward };

/// One report, as raised by the network (on any thread).
struct AdEvent {
  AdHandle ad = 0;
  AdEventKind kind = AdEventKind::Loaded;
  std::string message;  ///< FailedToLoad / FailedToShow: the network's message text
  AdReward reward;      ///< UserEarnedReward only
};

}  // namespace qf
