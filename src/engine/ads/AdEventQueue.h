#pragma once
// Hands ad-network events over from the network's threads to the main thread: post() from any
// thread, drain() on the main thread once per frame. Events keep the order they were posted in.

#include <mutex>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace qf {

class AdEventQueue final : public AdEventSink {
 public:
  void post(AdEvent event) override;
  /// Takes every event posted so far, oldest first.
  std::vector<AdEvent> drain();

 private:
  std::mutex mutex_;
  std::vector<AdEvent> events_;
};

}  // namespace qf
