#include "server/store/SeedAds.h"

namespace qf::server {

std::vector<HouseAd> seedHouseAds() {
  return {
      {0, "velmox", "/readme", "velmox-fly.png"},
      {0, "velmox", "/readme", "velmox-race.jpg"},
      {0, "velmox", "/readme", "velmox-coins.png"},
  };
}

std::vector<AdFill> seedAdFills() {
  return {
      {0, "banner", "", "fill-banner.png", "/readme", 30.0, "", 0.0},
      {0, "interstitial", "", "fill-interstitial.jpg", "/readme", 5.0, "", 0.0},
      {0, "rewarded", "", "fill-rewarded.png", "/readme", 15.0, "coins", 10.0},
  };
}

}  // namespace qf::server
