// The shipped scenes with the run-wide components, the coin pickup, the coin shop, the alerts
// and the chaser working together, as a run started at the flight scene sees them.

#include <gtest/gtest.h>

#include "core/files/AssetPaths.h"
#include "core/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/coins/CoinButtons.h"
#include "game/coins/RewardedAds.h"
#include "game/coins/VelmoxCoinUI.h"
#include "game/coins/VelmoxCoins.h"
#include "game/language/GameLanguage.h"
#include "game/language/Say.h"
#include "game/language/VelmoxAlert.h"
#include "game/language/calert.h"
#include "game/services/FirstScene.h"
#include "game/settings/GameManager.h"
#include "support/AnsweringService.h"

namespace qf {
namespace {

struct CountingAds final : RewardedAds {
  int shown = 0;
  void ShowRewardedAd() override { ++shown; }
};

class ShippedScenesTest : public testing::Test {
 protected:
  void SetUp() override {
    registerGameComponents(w.registry());
    service.connect(w);
    ASSERT_GT(registerSceneFiles(w, assetsDir() / "scenes"), 0);
    RewardedAds::publish(&ads);
  }
  void TearDown() override { RewardedAds::publish(nullptr); }
  /// Frames of 1/60 s with the scene's physics steps.
  void run(double seconds) {
    const float frame = 1.f / 60.f;
    const int steps = static_cast<int>(std::lround(frame / w.time().fixedDeltaTime));
    for (double t = 0.0; t < seconds - 1e-9; t += frame) w.runFrame(std::max(steps, 1), frame);
  }
  template <class T>
  T* first() const {
    for (GameObject* o : w.objects()) {
      if (auto* c = o->component<T>()) return c;
    }
    return nullptr;
  }
  test::AnsweringService service;  ///< online, as the game is with its service
  /// A fresh run of the shipped scenes in `world`, online, started at `scene`.
  void startOwnRun(World& world, const char* scene) {
    registerGameComponents(world.registry());
    service.connect(world);
    registerSceneFiles(world, assetsDir() / "scenes");
    startRun(world, scene);
  }
  ScopedLogCapture log;
  CountingAds ads;
  World w;
};

TEST_F(ShippedScenesTest, EveryLabelOfEveryOwnSceneHasAnIndonesianRow) {
  for (const char* scene :
       {"IntroScene", "MainMenu", "Settings", "NoNet", "Flight", "Rolling", "QuadDirect"}) {
    SCOPED_TRACE(scene);
    World world;
    ScopedLogCapture capture;
    startOwnRun(world, scene);
    world.runFrame(1, 1.f / 60.f);
    int labels = 0;
    for (const GameObject* o : world.objects()) {
      const Say* say = o->component<Say>();
      if (!say) continue;
      ++labels;
      EXPECT_NE(GameLanguage::FindInDict(GameLanguage::gl->langID, say->defaultText),
                GameLanguage::kUntranslated)
          << o->name() << ": \"" << say->defaultText << "\"";
    }
    EXPECT_GT(labels, 0);
  }
}

TEST_F(ShippedScenesTest, EveryOwnSceneStartsCleanWithTheRunWideComponents) {
  for (const char* scene : {"IntroScene", "MainMenu", "Flight", "Rolling", "QuadDirect"}) {
    SCOPED_TRACE(scene);
    World world;
    ScopedLogCapture capture;
    startOwnRun(world, scene);
    for (int i = 0; i < 90; ++i) world.runFrame(1, 1.f / 60.f);
    EXPECT_EQ(world.activeSceneName(), scene);
    EXPECT_TRUE(VelmoxCoins::cc && GameLanguage::gl && VelmoxAlert::me && GameManager::instance);
    EXPECT_EQ(VelmoxCoins::cc->currentcoin, 100);
    for (const auto& e : capture.sink().entries) {
      EXPECT_NE(e.level, LogLevel::Error) << e.line;
    }
  }
}

TEST_F(ShippedScenesTest, TheMenuSwitchesLanguageAtOnceAndOpensTheSmallScenes) {
  startRun(w, "MainMenu");
  auto label = [&](const char* button) {
    return w.find(std::string("MenuCanvas/") + button + "/Label")->component<Text>()->text;
  };
  auto tap = [&](const char* button) {
    const auto& rect = *w.find(std::string("MenuCanvas/") + button)->component<RectTransform>();
    const Vector2 centre = (rect.canvasMin() + rect.size() * 0.5f) * rect.scaleFactor();
    w.ui().pointerDown(1, centre);
    w.ui().pointerUp(1, centre);
  };
  run(0.05);
  EXPECT_EQ(label("FlyButton"), "Play Now");
  EXPECT_EQ(label("RollingButton"), "Rolling Ball");
  tap("IndonesianButton");
  run(1.0 / 60.0);
  EXPECT_EQ(w.prefs().getString("GameLanguage"), "id");
  EXPECT_EQ(label("FlyButton"), "Mainkan");
  EXPECT_EQ(label("SettingsButton"), "Pengaturan");
  EXPECT_EQ(label("RollingButton"), "Bola Gelinding");
  EXPECT_EQ(label("QuadDirectButton"), "Terbang Sederhana");
  EXPECT_EQ(label("IndonesianButton"), "Bahasa Indonesia") << "language names are not translated";
  tap("EnglishButton");
  run(1.0 / 60.0);
  EXPECT_EQ(label("FlyButton"), "Play Now");

  for (const char* button : {"RollingButton", "QuadDirectButton"}) {
    startRun(w, "MainMenu");
    tap(button);
    run(0.1);
    EXPECT_EQ(w.activeSceneName(), std::string(button) == "RollingButton" ? "Rolling" : "QuadDirect");
  }
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST_F(ShippedScenesTest, FlyingThroughTheCoinPaysOnceAndTheLabelShowsIt) {
  startRun(w, "Flight");
  run(1.1);
  auto* label = first<VelmoxCoinUI>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->coindisplay->text, "100");
  GameObject* drone = w.findByTag("Player");
  GameObject* coin = w.find("CoinPickup");
  ASSERT_TRUE(drone && coin);
  drone->transform().setPosition(coin->transform().position());
  run(0.1);
  EXPECT_EQ(VelmoxCoins::cc->currentcoin, 250);
  EXPECT_EQ(w.find("CoinPickup"), nullptr);
  EXPECT_EQ(label->coindisplay->text, "250");
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST_F(ShippedScenesTest, TheCoinShopPanelIsWiredToItsAlertAndSpeaksTheLanguage) {
  w.prefs().setString("GameLanguage", "id");
  startRun(w, "Flight");
  run(0.1);
  EXPECT_EQ(w.find("Canvas/ShopButton/ShopLabel")->component<Text>()->text, "Belanja");
  RewardedAds::publish(&ads);  // in place of the run's ad manager
  first<VelmoxCoinUI>()->ShowCoinShop();
  CoinButtons* shop = first<CoinButtons>();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->coinshopalert);
  ASSERT_TRUE(shop->coinshopalerttext);
  shop->watchAd();
  shop->watchAd();
  EXPECT_EQ(ads.shown, 1);
  EXPECT_TRUE(shop->coinshopalert->activeSelf());
  EXPECT_EQ(shop->coinshopalerttext->text, "Iklan sudah ditonton. Coba lagi nanti....");
  run(0.1);
  EXPECT_EQ(w.find("CoinShop/Box/WatchAd/WatchAdLabel")->component<Text>()->text,
            "Tonton Iklan Untuk 100 Koin");
  shop->CloseCoinshop();
  run(0.1);
  EXPECT_EQ(first<CoinButtons>(), nullptr);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST_F(ShippedScenesTest, TheChaserWalksAtTheDroneAndAnAlertHoldsItStill) {
  startRun(w, "Flight");
  GameObject* chaser = w.find("Chaser");
  ASSERT_NE(chaser, nullptr);
  const Vector3 start = chaser->transform().position();
  const Vector3 foot = w.find("Drone/PlayerFoot")->transform().position();
  run(4.0);
  EXPECT_EQ(chaser->transform().position(), start) << "a drone on its pad is out of reach";
  // The pilot flies near it (here: it stands 5 m from the pad).
  chaser->transform().setPosition(foot + Vector3{-3.f, 0.4f, 4.f});
  const Vector3 near = chaser->transform().position();
  run(2.0);
  const Vector3 after = chaser->transform().position();
  EXPECT_LT((after - foot).length(), (near - foot).length() - 1.5f) << "it closed in";

  VelmoxAlert::me->Alert("Paused", "An alert holds play");
  calert* panel = first<calert>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->alertcontent->text, "An alert holds play");
  run(1.0);
  EXPECT_EQ(chaser->transform().position(), after);
  panel->CloseAlert();
  run(1.0);
  EXPECT_NE(chaser->transform().position(), after);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qf
