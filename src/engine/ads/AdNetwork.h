#pragma once
// The ad network as the game sees it: the operations of a mobile advertising SDK. A network may
// raise its events on a thread of its own; it hands every event to the sink it was initialised
// with, which is safe to call from any thread. Everything else is called on the main thread.
//
// Implementations: DesktopAdNetwork (fills from the local service, shown by the window),
// OfflineAdNetwork (every load fails with a message) and the tests' scripted double.

#include <string>

#include "engine/ads/AdTypes.h"

namespace qf {

/// Receives a network's events; post() may be called from any thread.
class AdEventSink {
 public:
  virtual ~AdEventSink() = default;
  virtual void post(AdEvent event) = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// Starts the network. Its events go to `sink` from now on (the sink outlives the network's
  /// use). Ads may be created and loaded at once; initialisation finishing is not an event.
  virtual void initialize(AdEventSink& sink) = 0;
  /// Makes an ad object of `format` for `unitId` under the handle the caller chose (unique per
  /// network). `size` and `position` matter for banners only.
  virtual void create(AdHandle ad, AdFormat format, const std::string& unitId, AdSize size,
                      AdPosition position) = 0;
  /// Starts loading; the outcome comes later as Loaded or FailedToLoad.
  virtual void load(AdHandle ad, const AdRequest& request) = 0;
  /// Whether the ad is loaded and ready to show.
  virtual bool isLoaded(AdHandle ad) const = 0;
  /// Shows the ad (a banner: makes it visible). Opening, then Closed (and for a rewarded ad
  /// UserEarnedReward before it, when watched to the end) follow as events.
  virtual void show(AdHandle ad) = 0;
  /// Hides a banner; other formats ignore it.
  virtual void hide(AdHandle ad) = 0;
  /// Forgets the ad; no event for it is raised afterwards.
  virtual void destroy(AdHandle ad) = 0;
};

}  // namespace qf
