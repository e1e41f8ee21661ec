#include "game/ads/HouseAds.h"

namespace qf {

HouseAds::~HouseAds() {
  if (current_ == this) current_ = nullptr;
}

}  // namespace qf
