// The ad placements: what each shows when its scene loads, and when the connectivity probe runs.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/log/Log.h"
#include "engine/ads/AdService.h"
#include "engine/net/Network.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/ads/KQAdmob.h"
#include "game/ads/KQAdmobHideBanner.h"
#include "game/ads/KQAdmobShowBanner.h"
#include "game/ads/KQAdmobShowInterstitial.h"
#include "game/ads/ShowDelayedInterstitial.h"
#include "game/scenes/ConnectivityProbe.h"
#include "game/settings/GameManager.h"
#include "support/AnsweringService.h"
#include "support/ScriptedAdNetwork.h"

namespace qf {
namespace {

/// A run-wide ad manager and settings holder, then scenes made of one placement each. The network
/// is off unless a test connects a service, so every probe fails and sends the run to NoNet.
struct PlacementRun {
  World world;
  test::ScriptedAdNetwork network;
  AdService service{world, network};
  ScopedLogCapture log;

  explicit PlacementRun(const std::string& currentScene = "") {
    registerGameComponents(world.registry());
    world.registerScene("Intro", [currentScene](World& w) {
      w.createObject("Ads").addComponent<KQAdmob>().nextScene = "Unused";
      w.createObject("Settings").addComponent<GameManager>().currentScene = currentScene;
    });
    world.registerScene(kNoNetScene, [](World& w) { w.createObject("Offline"); });
    world.registerScene("Empty", [](World& w) { w.createObject("Nothing"); });
    world.loadSceneNow("Intro");
    network.loaded[network.handleOf(AdFormat::Interstitial)] = true;
    network.calls.clear();
  }
  template <class Placement>
  void scene(const std::string& name, std::function<void(Placement&)> setUp = {}) {
    world.registerScene(name, [setUp](World& w) {
      auto& p = w.createObject("Placement").addComponent<Placement>();
      if (setUp) setUp(p);
    });
  }
  void frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) world.runFrame(0, dt);
  }
};

TEST(Placements, TheInterstitialPlacementSkipsOnlyTheExactIntroName) {
  struct Case {
    std::string currentScene;
    bool editor;
    int shown;
    const char* endsIn;
  } cases[] = {
      {"IntroScene", false, 0, "Ad"},  // nothing at all: no ad, no probe
      {"introscene", false, 1, kNoNetScene},
      {"", false, 1, kNoNetScene},
      {"Menu", true, 1, "Ad"},  // in the editor: the ad, no probe
  };
  for (const Case& c : cases) {
    PlacementRun run(c.currentScene);
    run.world.runsInEditor = c.editor;
    run.scene<KQAdmobShowInterstitial>("Ad");
    run.world.loadSceneNow("Ad");
    run.frames(3);
    EXPECT_EQ(run.network.count("show interstitial"), c.shown) << '"' << c.currentScene << '"';
    EXPECT_EQ(run.world.activeSceneName(), c.endsIn) << '"' << c.currentScene << '"';
  }
}

TEST(Placements, TheBannerShowsAndAnOfflineBannerSceneEndsInNoNet) {
  for (bool editor : {false, true}) {
    PlacementRun run;
    run.world.runsInEditor = editor;
    run.scene<KQAdmobShowBanner>("Banner");
    run.world.loadSceneNow("Banner");
    run.frames(3);
    EXPECT_EQ(run.network.count("show banner"), 1);
    EXPECT_EQ(run.world.activeSceneName(), editor ? "Banner" : kNoNetScene);
  }
}

TEST(Placements, AnOnlineBannerSceneStays) {
  test::AnsweringService online;
  PlacementRun run;
  online.connect(run.world);
  run.scene<KQAdmobShowBanner>("Banner");
  run.world.loadSceneNow("Banner");
  for (int i = 0; i < 3; ++i) {
    run.world.net().http().waitIdle();
    run.frames(1);
  }
  EXPECT_EQ(run.world.activeSceneName(), "Banner");
}

TEST(Placements, AHiddenBannerStaysHiddenInASceneWithoutPlacement) {
  PlacementRun run;
  run.scene<KQAdmobHideBanner>("Hide");
  run.world.loadSceneNow("Hide");
  run.world.loadSceneNow("Empty");
  run.frames(2);
  EXPECT_EQ(run.network.calls, std::vector<std::string>{"hide banner"});
}

TEST(Placements, TheDelayedCopyComesAfterItsGameTimeAndNeverAfterTheSceneIsLeft) {
  PlacementRun run;
  auto withTemplate = [](ShowDelayedInterstitial& p) {
    GameObject& t = p.world().createTemplate("DelayedAd");
    t.addComponent<KQAdmobShowInterstitial>();
    p.adobject = &t;
  };
  run.scene<ShowDelayedInterstitial>("Delayed", withTemplate);
  run.world.runsInEditor = true;  // no probe: the test looks at the ad only
  run.world.loadSceneNow("Delayed");
  run.frames(15);  // 3.75 s
  EXPECT_EQ(run.network.count("show interstitial"), 0);
  run.world.time().timeScale = 0.f;
  run.frames(20);
  EXPECT_EQ(run.network.count("show interstitial"), 0);
  run.world.time().timeScale = 1.f;
  run.frames(2);  // 4.25 s
  EXPECT_EQ(run.network.count("show interstitial"), 1);

  run.world.loadSceneNow("Delayed");
  run.frames(8);  // 2 s
  run.world.loadSceneNow("Empty");
  run.frames(12);
  EXPECT_EQ(run.network.count("show interstitial"), 1);
}

}  // namespace
}  // namespace qf
