#pragma once
// The mobile-ad manager as scene buttons and placements reach it: the manager publishes itself in
// `me` at creation. Until one exists `me` is null, and a caller logs the engine's missing-object
// error for the step that needed it and goes on.

namespace qf {

class AdManagerHook {
 public:
  virtual ~AdManagerHook() = default;
  /// Shows the interstitial if the ad network has one loaded; otherwise nothing happens.
  virtual void ShowInterstitial() = 0;

  static inline AdManagerHook* me = nullptr;  ///< the running manager, or null
};

/// Calls ShowInterstitial on AdManagerHook::me; logs "MissingReferenceException: KQAdmob.me ..."
/// when there is no manager.
void showInterstitialIfManager();

}  // namespace qf
