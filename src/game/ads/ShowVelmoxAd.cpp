#include "game/ads/ShowVelmoxAd.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/ads/VelmoxAdsManager.h"

namespace qf {

void ShowVelmoxAd::create() {
  required(VelmoxAdsManager::cam.get(), "VelmoxAdsManager.cam (no house-ad feed)").LoadAd();
}

}  // namespace qf
