#include "game/coins/RewardedAds.h"

namespace qf {

RewardedAds::~RewardedAds() {
  if (current_ == this) current_ = nullptr;
}

}  // namespace qf
