#include "game/language/GameLanguage.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "core/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

class GameLanguageTest : public testing::Test {
 protected:
  /// One run of the game over the shared device store.
  GameLanguage& start(World& w) {
    w.setPrefs(prefs);
    auto& gl = w.createObject("GameLanguage").addComponent<GameLanguage>();
    w.runPendingCreation();
    return gl;
  }
  std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
  ScopedLogCapture log;
};

TEST_F(GameLanguageTest, FirstRunWritesEnglishAndLogsIt) {
  World w;
  GameLanguage& gl = start(w);
  EXPECT_EQ(GameLanguage::gl.get(), &gl);
  EXPECT_TRUE(gl.gameObject().keptAcrossLoads());
  EXPECT_EQ(gl.currentLanguage, "en");
  EXPECT_EQ(prefs->getString("GameLanguage"), "en");
  EXPECT_EQ(log.sink().count(LogLevel::Info, "Current language: en"), 1);
  EXPECT_GT(gl.langID.size(), 22u);  // the interface rows and those of this game's own screens
}

TEST_F(GameLanguageTest, TheStoredLanguageIsUsedOnTheNextRunWithoutBeingRewritten) {
  {
    World first;
    start(first).Setlanguage("id");
  }
  EXPECT_EQ(prefs->getString("GameLanguage"), "id");
  prefs->setString("GameLanguage", "fr");  // any code is kept as it is
  World later;
  GameLanguage& gl = start(later);
  EXPECT_EQ(gl.currentLanguage, "fr");
  EXPECT_EQ(prefs->getString("GameLanguage"), "fr");
  EXPECT_EQ(log.sink().count(LogLevel::Info, "Current language: fr"), 1);
}

TEST_F(GameLanguageTest, AStoredNumberKeepsTheConfiguredLanguageAndIsLogged) {
  prefs->setInt("GameLanguage", 5);
  World w;
  GameLanguage& gl = start(w);
  EXPECT_EQ(gl.currentLanguage, "en");
  EXPECT_EQ(prefs->getInt("GameLanguage"), 5);  // not rewritten
  EXPECT_EQ(log.sink().count(LogLevel::Error), 1);
}

TEST_F(GameLanguageTest, SayTranslatesOnlyInIndonesianAndExactly) {
  World w;
  GameLanguage& gl = start(w);
  struct Case {
    const char* language;
    const char* text;
    const char* said;
  };
  const Case cases[] = {
      {"en", "Back", "Back"},
      {"en", "No such row", "No such row"},
      {"id", "Back", "Kembali"},
      {"id", "back", "Untranslated"},
      {"id", "Back ", "Untranslated"},
      {"id", "Ad has been watched. Try again after later...", "Iklan sudah ditonton. Coba lagi nanti...."},
      {"id", "Loading...", "Tunggu sejenak..."},
      {"id", "Game Data Has Been Reset.", "Game berhasil direset."},
      {"id", "Play Now", "Mainkan"},
      {"id", "Settings", "Pengaturan"},
      {"id", "Some word.", "Untranslated"},
      {"fr", "Back", "Back"},
      {"", "Back", "Back"},
  };
  for (const auto& c : cases) {
    gl.Setlanguage(c.language);
    EXPECT_EQ(gl.Say(c.text), c.said) << c.language << ": " << c.text;
  }
}

TEST_F(GameLanguageTest, SayIdEnPicksEnglishOnlyForExactlyEn) {
  World w;
  GameLanguage& gl = start(w);
  for (const auto& [code, picked] :
       {std::pair{"en", "Back"}, {"id", "Kembali"}, {"fr", "Kembali"}, {"EN", "Kembali"}}) {
    gl.Setlanguage(code);
    EXPECT_EQ(gl.SayIdEn("Kembali", "Back"), picked) << code;
  }
  gl.ResetLanguage();
  EXPECT_EQ(gl.currentLanguage, "en");
  EXPECT_EQ(prefs->getString("GameLanguage"), "en");
}

TEST_F(GameLanguageTest, FindInDictAnswersUntranslatedForAMissingKey) {
  const std::map<std::string, std::string> table{{"Shop", "Belanja"}};
  EXPECT_EQ(GameLanguage::FindInDict(table, "Shop"), "Belanja");
  EXPECT_EQ(GameLanguage::FindInDict(table, "Shop."), "Untranslated");
  EXPECT_EQ(GameLanguage::FindInDict({}, ""), "Untranslated");
}

}  // namespace
}  // namespace qf
