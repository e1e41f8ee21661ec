#include "game/ads/HouseAdButton.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "game/ads/VelmoxAdsManager.h"

namespace qf {

void HouseAdButton::describeOperations(OperationVisitor& v) {
  v.operation("OpenInGameAdDisplay", this, &HouseAdButton::OpenInGameAdDisplay);
}

void HouseAdButton::OpenInGameAdDisplay() {
  required(VelmoxAdsManager::cam.get(), "VelmoxAdsManager.cam (no house-ad feed)").OpenInGameAdDisplay();
}

}  // namespace qf
