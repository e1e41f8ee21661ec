#pragma once
// What the coin shop needs of the mobile-ad manager: playing a rewarded video ad. The ad manager
// (KQAdmob) implements it and publishes itself at creation; the reward itself comes back through
// the wallet's AddCoin when the player has watched the ad to the end.

namespace qf {

class RewardedAds {
 public:
  RewardedAds() = default;
  /// Withdraws itself when it is the published one, so nothing points at a destroyed manager.
  virtual ~RewardedAds();
  RewardedAds(const RewardedAds&) = delete;
  RewardedAds& operator=(const RewardedAds&) = delete;

  /// Shows a rewarded video ad if one is loaded (logging when none is ready).
  virtual void ShowRewardedAd() = 0;
  /// Whether a rewarded ad is loaded and would show now.
  virtual bool rewardedAdReady() const { return true; }

  /// The published ad manager, or nullptr when there is none.
  static RewardedAds* instance() { return current_; }
  /// Makes `ads` the one reached (the newest manager wins); nullptr withdraws it.
  static void publish(RewardedAds* ads) { current_ = ads; }

 private:
  static inline RewardedAds* current_ = nullptr;
};

}  // namespace qf
