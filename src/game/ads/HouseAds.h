#pragma once
// What the mobile-ad manager needs of the house-ad feed: showing its next house ad. The feed
// manager implements it and publishes itself at creation.

namespace qf {

class HouseAds {
 public:
  HouseAds() = default;
  /// Withdraws itself when it is the published one.
  virtual ~HouseAds();
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  /// Shows the next house ad of the feed (or logs that there is none).
  virtual void LoadAd() = 0;

  /// The published feed manager, or nullptr.
  static HouseAds* instance() { return current_; }
  /// Makes `ads` the one reached (the newest wins); nullptr withdraws it.
  static void publish(HouseAds* ads) { current_ = ads; }

 private:
  static inline HouseAds* current_ = nullptr;
};

}  // namespace qf
