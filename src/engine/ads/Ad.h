#pragma once
// One ad the game holds (an interstitial, a banner view or a rewarded ad) with the handlers its
// events run. Made and used on the main thread; the handlers run there too, from
// AdService::dispatchEvents. Destroying it forgets the ad on the network; an event already on
// its way is dropped.

#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"

namespace qf {

class AdService;

class Ad {
 public:
  /// Handlers, set before load(); an empty one ignores its event.
  struct Handlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const AdReward& reward)> userEarnedReward;
  };

  /// Creates the ad on the service's network. `size` and `position` matter for banners only.
  Ad(AdService& service, AdFormat format, const std::string& unitId, AdSize size = {},
     AdPosition position = AdPosition::Top);
  ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  AdHandle handle() const { return handle_; }

  void load(const AdRequest& request);
  bool isLoaded() const;
  void show();
  /// Banners: hides the view.
  void hide();

  Handlers on;

 private:
  friend class AdService;
  void deliver(const AdEvent& event);
  /// The service goes first: the ad stays, inert.
  void detach() { service_ = nullptr; }

  AdService* service_;
  AdFormat format_;
  std::string unitId_;
  AdHandle handle_ = 0;
};

}  // namespace qf
