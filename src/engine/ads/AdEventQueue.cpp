#include "engine/ads/AdEventQueue.h"

#include <utility>

namespace qf {

void AdEventQueue::post(AdEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

std::vector<AdEvent> AdEventQueue::drain() {
  std::vector<AdEvent> taken;
  std::lock_guard lock(mutex_);
  taken.swap(events_);
  return taken;
}

}  // namespace qf
