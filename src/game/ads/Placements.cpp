// The ad placements: each acts once, when its object is created.

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads/KQAdmob.h"
#include "game/ads/KQAdmobHideBanner.h"
#include "game/ads/KQAdmobShowBanner.h"
#include "game/ads/KQAdmobShowInterstitial.h"
#include "game/ads/ShowDelayedInterstitial.h"
#include "game/scenes/ConnectivityProbe.h"
#include "game/settings/GameManager.h"

namespace qf {
namespace {

KQAdmob& manager() {
  return required(KQAdmob::me.get(), "KQAdmob.me (no mobile-ad manager)");
}

}  // namespace

void KQAdmobShowBanner::create() {
  manager().ShowBanner();
  if (!world().runsInEditor) CheckInternetConnection();
}

void KQAdmobShowBanner::CheckInternetConnection() {
  startConnectivityProbe(*this);
}

void KQAdmobHideBanner::create() {
  required(manager().bannerView.get(), "KQAdmob.bannerView").hide();
}

void KQAdmobShowInterstitial::create() {
  const GameManager& settings = required(GameManager::instance, "GameManager.instance (no scene settings)");
  if (settings.currentScene == "IntroScene") return;
  manager().ShowInterstitial();
  if (!world().runsInEditor) CheckInternetConnection();
}

void KQAdmobShowInterstitial::CheckInternetConnection() {
  startConnectivityProbe(*this);
}

void ShowDelayedInterstitial::describe(FieldVisitor& v) {
  v.reference("adobject", adobject);
  v.field("timer", timer);
}

void ShowDelayedInterstitial::create() {
  startTask(ShowWithTimer());
}

Task ShowDelayedInterstitial::ShowWithTimer() {
  co_await WaitSeconds{timer};
  world().copyObject(required(adobject.get(), "ShowDelayedInterstitial.adobject"));
}

}  // namespace qf
