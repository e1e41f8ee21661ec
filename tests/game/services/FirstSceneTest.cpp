// How a run begins: the first scene's run-wide components exist whichever scene the run starts at.

#include "game/services/FirstScene.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "game/coins/VelmoxCoins.h"
#include "game/coins/VelmoxPlayerPrefs.h"
#include "game/language/GameLanguage.h"
#include "game/services/IntroSceneTimer.h"

namespace qf {
namespace {

class FirstSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    w.registerScene(kFirstScene, [this](World& world) {
      ++introBuilds;
      world.createObject("VelmoxPlayerPrefs").addComponent<VelmoxPlayerPrefs>();
      world.createObject("VelmoxCoins").addComponent<VelmoxCoins>();
      world.createObject("GameLanguage").addComponent<GameLanguage>();
      world.createObject("Intro").addComponent<IntroSceneTimer>().nextScene = "MainMenu";
    });
    w.registerScene("MainMenu", [](World& world) { world.createObject("Menu"); });
    w.registerScene("Flight", [](World& world) { world.createObject("Drone"); });
  }
  void run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 0.25) w.runFrame(0, 0.25f);
  }
  ScopedLogCapture log;
  World w;
  int introBuilds = 0;
};

TEST_F(FirstSceneTest, ADirectStartGetsTheRunWideComponentsButNotTheIntro) {
  startRun(w, "Flight");
  EXPECT_EQ(introBuilds, 1);
  EXPECT_EQ(w.activeSceneName(), "Flight");
  ASSERT_TRUE(VelmoxCoins::cc);
  ASSERT_TRUE(GameLanguage::gl);
  ASSERT_TRUE(VelmoxPlayerPrefs::me);
  EXPECT_EQ(w.find("Intro"), nullptr) << "the intro's own objects went with it";
  EXPECT_NE(w.find("Drone"), nullptr);
  EXPECT_EQ(w.time().time, 0.0) << "no frame ran in between";
  run(1.0);
  EXPECT_EQ(VelmoxCoins::cc->currentcoin, 100) << "the wallet loads one second after the start";
  run(5.0);
  EXPECT_EQ(w.activeSceneName(), "Flight") << "the intro timer never fires";
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST_F(FirstSceneTest, StartingAtTheFirstSceneShowsTheIntroAndMovesOn) {
  startRun(w, kFirstScene);
  EXPECT_EQ(introBuilds, 1);
  VelmoxCoins* wallet = VelmoxCoins::cc.get();
  run(3.75);
  EXPECT_EQ(w.activeSceneName(), kFirstScene);
  run(0.25);
  EXPECT_EQ(w.activeSceneName(), "MainMenu");
  EXPECT_EQ(VelmoxCoins::cc.get(), wallet) << "the same wallet goes on";
  EXPECT_EQ(wallet->currentcoin, 100);
}

TEST_F(FirstSceneTest, WithoutAFirstSceneTheSceneLoadsAlone) {
  World bare;
  bare.registerScene("Flight", [](World& world) { world.createObject("Drone"); });
  startRun(bare, "Flight");
  EXPECT_EQ(bare.activeSceneName(), "Flight");
  EXPECT_THROW(startRun(bare, "Nowhere"), SceneError);
}

}  // namespace
}  // namespace qf
