// Localised labels, language switchers and buttons, the diagnostic logger and modal alerts.

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/language/GameLanguage.h"
#include "game/language/GameLanguageButtons.h"
#include "game/language/Say.h"
#include "game/language/Switcher.h"
#include "game/language/Test.h"
#include "game/language/VelmoxAlert.h"
#include "game/language/calert.h"
#include "game/settings/GameManager.h"

namespace qf {
namespace {

/// A label object: a Text with a Say on it.
Say& addLabel(World& w, const char* name, const char* english = nullptr) {
  GameObject& o = w.createObject(name);
  o.addComponent<Text>();
  auto& say = o.addComponent<Say>();
  if (english) say.defaultText = english;
  return say;
}

class LabelsTest : public testing::Test {
 protected:
  void SetUp() override {
    w.createObject("GameLanguage").addComponent<GameLanguage>();
    buttons = &w.createObject("LanguageButtons").addComponent<GameLanguageButtons>();
    w.runPendingCreation();
  }
  std::string shown(const Say& s) const { return s.currentText->text; }
  ScopedLogCapture log;
  World w;
  GameLanguageButtons* buttons = nullptr;
};

TEST_F(LabelsTest, EveryLabelShowsTheNewLanguageOnTheNextFrame) {
  Say& back = addLabel(w, "Back", "Back");
  Say& plain = addLabel(w, "Plain");
  Say& unknown = addLabel(w, "Unknown", "Fly!");
  w.runFrame(0, 0.f);
  EXPECT_EQ(shown(back), "Back");
  EXPECT_EQ(shown(plain), "Default Text");
  EXPECT_EQ(shown(unknown), "Fly!");

  buttons->SetLang("id");
  EXPECT_EQ(w.prefs().getString("GameLanguage"), "id") << "stored at once";
  w.runFrame(0, 0.f);
  EXPECT_EQ(shown(back), "Kembali");
  EXPECT_EQ(shown(plain), "Untranslated");
  EXPECT_EQ(shown(unknown), "Untranslated");

  buttons->SetLang("en");
  w.runFrame(0, 0.f);
  EXPECT_EQ(shown(back), "Back");
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST_F(LabelsTest, ASwitcherChoosesItsVariantOnlyWhenItIsCreated) {
  auto addSwitcher = [&] {
    GameObject& idel = w.createObject("Indonesian");
    GameObject& enel = w.createObject("English");
    auto& s = w.createObject("Switcher").addComponent<Switcher>();
    s.idel = &idel;
    s.enel = &enel;
    w.runPendingCreation();
    return &s;
  };
  Switcher* first = addSwitcher();
  EXPECT_FALSE(first->idel->activeSelf());
  EXPECT_TRUE(first->enel->activeSelf());

  buttons->SetLang("id");
  w.runFrame(0, 0.f);
  EXPECT_TRUE(first->enel->activeSelf()) << "kept until its scene is loaded again";
  Switcher* second = addSwitcher();
  EXPECT_TRUE(second->idel->activeSelf());
  EXPECT_FALSE(second->enel->activeSelf());

  buttons->SetLang("fr");  // any code but "id" shows English
  EXPECT_TRUE(addSwitcher()->enel->activeSelf());
}

TEST_F(LabelsTest, TheDiagnosticLogsTheTranslationOfItsWordEveryFrame) {
  w.createObject("Test").addComponent<qf::Test>();
  w.runPendingCreation();
  w.runFrame(0, 0.f);
  w.runFrame(0, 0.f);
  buttons->SetLang("id");
  w.runFrame(0, 0.f);
  EXPECT_EQ(log.sink().count(LogLevel::Info, "Some word."), 2);
  EXPECT_EQ(log.sink().count(LogLevel::Info, "Untranslated"), 1);
}

TEST(LabelsWithoutDictionary, ALabelReportsTheMissingDictionaryEveryFrame) {
  ScopedLogCapture log;
  World w;
  addLabel(w, "Back", "Back");
  w.runPendingCreation();
  for (int i = 0; i < 3; ++i) w.runFrame(0, 0.f);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 3);
  EXPECT_NE(log.sink().entries.back().line.find("GameLanguage.gl"), std::string::npos);
}

TEST(LabelsWithoutDictionary, ASwitcherHidesBothVariantsBeforeItFailsOnTheMissingDictionary) {
  ScopedLogCapture log;
  World w;
  GameObject& idel = w.createObject("Indonesian");
  GameObject& enel = w.createObject("English");
  auto& s = w.createObject("Switcher").addComponent<Switcher>();
  s.idel = &idel;
  s.enel = &enel;
  w.runPendingCreation();
  EXPECT_FALSE(idel.activeSelf());
  EXPECT_FALSE(enel.activeSelf());
  EXPECT_EQ(log.sink().count(LogLevel::Error), 1);
  EXPECT_NE(log.sink().entries.back().line.find("GameLanguage.gl"), std::string::npos);
}

class AlertTest : public testing::Test {
 protected:
  void SetUp() override {
    registerGameComponents(w.registry());  // copies are made through the registry
    manager = &w.createObject("GameManager").addComponent<GameManager>();
    GameObject& panel = w.createTemplate("AlertPanel");
    auto& c = panel.addComponent<calert>();
    c.alerttitle = &w.createTemplate("Title", &panel.transform()).addComponent<Text>();
    c.alertcontent = &w.createTemplate("Content", &panel.transform()).addComponent<Text>();
    host = &w.createObject("VelmoxAlert").addComponent<VelmoxAlert>();
    host->calert = &panel;
    w.runPendingCreation();
  }
  /// The open alert panels, oldest first.
  std::vector<calert*> panels() const {
    std::vector<calert*> out;
    for (GameObject* o : w.objects()) {
      if (auto* c = o->component<calert>()) out.push_back(c);
    }
    return out;
  }
  ScopedLogCapture log;
  World w;
  GameManager* manager = nullptr;
  VelmoxAlert* host = nullptr;
};

TEST_F(AlertTest, AnAlertPausesPlayUntilItsPanelIsClosed) {
  EXPECT_EQ(VelmoxAlert::me.get(), host);
  EXPECT_TRUE(host->gameObject().keptAcrossLoads());
  ASSERT_TRUE(manager->isrunning);
  host->Alert("Battery", "Land now");
  ASSERT_EQ(panels().size(), 1u);
  EXPECT_EQ(panels()[0]->alerttitle->text, "Battery");
  EXPECT_EQ(panels()[0]->alertcontent->text, "Land now");
  EXPECT_FALSE(manager->isrunning);
  panels()[0]->CloseAlert();
  EXPECT_TRUE(manager->isrunning);
  w.runFrame(0, 0.f);
  EXPECT_TRUE(panels().empty());
}

TEST_F(AlertTest, AnEmptyAlertStillOpensAndPauses) {
  host->Alert("", "");
  ASSERT_EQ(panels().size(), 1u);
  EXPECT_EQ(panels()[0]->alerttitle->text, "");
  EXPECT_FALSE(manager->isrunning);
}

TEST_F(AlertTest, EachPanelKeepsItsTextsAndClosingEitherResumes) {
  host->Alert("First", "one");
  host->Alert("Second", "two");
  ASSERT_EQ(panels().size(), 2u);
  EXPECT_EQ(panels()[0]->alerttitle->text, "First");
  EXPECT_EQ(panels()[1]->alertcontent->text, "two");
  EXPECT_EQ(host->alerttitle, "Second");
  panels()[1]->CloseAlert();
  EXPECT_TRUE(manager->isrunning) << "one panel is still open, yet play runs again";
  w.runFrame(0, 0.f);
  ASSERT_EQ(panels().size(), 1u);
  EXPECT_EQ(panels()[0]->alerttitle->text, "First");
}

TEST_F(AlertTest, ClosingResumesPlayThatSomethingElsePaused) {
  host->Alert("Note", "text");
  manager->isrunning = false;  // paused by another part meanwhile
  panels()[0]->CloseAlert();
  EXPECT_TRUE(manager->isrunning);
}

TEST_F(AlertTest, TheHostAndItsPanelTemplateOutliveTheirScene) {
  w.registerScene("Next", [](World& world) { world.createObject("Ground"); });
  w.loadSceneNow("Next");
  ASSERT_EQ(VelmoxAlert::me.get(), host);
  host->Alert("After", "the load");
  ASSERT_EQ(panels().size(), 1u);
  EXPECT_EQ(panels()[0]->alertcontent->text, "the load");
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qf
