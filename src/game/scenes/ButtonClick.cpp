#include "game/scenes/ButtonClick.h"

#include "core/log/Log.h"
#include "engine/scene/Errors.h"
#include "engine/scene/Operation.h"
#include "engine/scene/World.h"
#include "game/ads/KQAdmob.h"
#include "game/scenes/ConnectivityProbe.h"

namespace qf {

void ButtonClick::describeOperations(OperationVisitor& v) {
  v.operation("ShowAd", this, &ButtonClick::ShowAd);
  v.operation("RestartLevel", this, &ButtonClick::RestartLevel);
  v.operation("MainMenu", this, &ButtonClick::MainMenu);
  v.operation("Settings", this, &ButtonClick::Settings);
}

void ButtonClick::ShowAd() {
  // Without an ad manager the ad step fails with the missing-object error; navigation goes on.
  try {
    required(KQAdmob::me.get(), "KQAdmob.me (no mobile-ad manager)").ShowInterstitial();
  } catch (const MissingReferenceError& e) {
    log::error(e.what());
  }
  if (world().runsInEditor) return;
  CheckInternetConnection();
}

void ButtonClick::RestartLevel() {
  ShowAd();
  world().loadScene(world().activeSceneName());
}

void ButtonClick::MainMenu() {
  ShowAd();
  world().loadSceneAsync("MainMenu");
}

void ButtonClick::Settings() {
  ShowAd();
  world().loadSceneAsync("Settings");
}

void ButtonClick::CheckInternetConnection() {
  startConnectivityProbe(*this);
}

}  // namespace qf
