#pragma once
// What a new store starts with: the project's own house ads and one ad fill per format, all
// pointing at this service's pictures and its README page.

#include <vector>

#include "server/store/ServerStore.h"

namespace qf::server {

std::vector<HouseAd> seedHouseAds();
std::vector<AdFill> seedAdFills();

}  // namespace qf::server
