#include "game/ads/AdManagerHook.h"

#include "core/log/Log.h"
#include "engine/scene/Errors.h"

namespace qf {

void showInterstitialIfManager() {
  try {
    required(AdManagerHook::me, "KQAdmob.me (no mobile-ad manager)").ShowInterstitial();
  } catch (const MissingReferenceError& e) {
    log::error(e.what());
  }
}

}  // namespace qf
