#include "app/input/ButtonLatch.h"

#include <algorithm>

namespace qf::app {

void ButtonLatch::press(const std::string& button, Physical physical) {
  held_[physical] = button;
  tapped_.insert(button);
}

void ButtonLatch::release(Physical physical) {
  held_.erase(physical);
}

void ButtonLatch::releaseDevice(int device) {
  std::erase_if(held_, [device](const auto& entry) { return entry.first.first == device; });
}

bool ButtonLatch::held(const std::string& button) const {
  return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) { return entry.second == button; });
}

bool ButtonLatch::latch(const std::string& button) {
  const bool tapped = tapped_.erase(button) > 0;
  return tapped || held(button);
}

}  // namespace qf::app
