// quadflight-sim starts every scene as the game does, after the first scene's run-wide
// components, and reports the wallet's balance and the dictionary's language.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "engine/scene/World.h"
#include "game/coins/VelmoxCoins.h"
#include "game/coins/VelmoxPlayerPrefs.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace qf {
namespace {

class RunWideSummary : public testing::Test {
 protected:
  nlohmann::json summary(const std::string& args) {
    const auto r =
        test::runCommand(std::string(QUADFLIGHT_SIM_BINARY) + " " + args + " --summary 2>/dev/null");
    EXPECT_EQ(r.status, 0) << args;
    return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
  }
  void setPref(const std::string& key, const std::string& type, const std::string& value) {
    const auto r = test::runCommand(std::string(QUADFLIGHT_PREFS_BINARY) + " --file " + prefs.string() +
                                    " set '" + key + "' " + type + " '" + value + "'");
    ASSERT_EQ(r.status, 0) << key;
  }
  /// The scrambled key and value of a stored balance, as the shipped wallet writes them.
  std::pair<std::string, std::string> scrambledBalance(int coins) {
    ScopedLogCapture quiet;
    World w;
    auto& store = w.createObject("Store").addComponent<VelmoxPlayerPrefs>();
    w.runPendingCreation();
    return {store.Encrypt(VelmoxCoins::kKeyPrefix) + "quadflight", store.Encrypt(std::to_string(coins))};
  }
  test::TempDir dir;
  std::filesystem::path prefs = dir / "prefs.sqlite";
};

TEST_F(RunWideSummary, ADirectStartHasTheWalletAndTheDictionary) {
  const auto early = summary("--scene Rolling --seconds 0.5");
  EXPECT_EQ(early["coins"], 0) << "the wallet loads one second after the start";
  EXPECT_EQ(early["language"], "en");
  const auto later = summary("--scene Rolling --seconds 1.5");
  EXPECT_EQ(later["scene"], "Rolling");
  EXPECT_EQ(later["coins"], 100);
}

TEST_F(RunWideSummary, TheStoredBalanceAndLanguageAreReported) {
  const auto [key, value] = scrambledBalance(4321);
  setPref(key, "string", value);
  setPref("GameLanguage", "string", "id");
  for (int run = 0; run < 2; ++run) {
    const auto j = summary("--scene Rolling --seconds 1.5 --prefs " + prefs.string());
    EXPECT_EQ(j["coins"], 4321) << "run " << run;
    EXPECT_EQ(j["language"], "id");
  }
}

}  // namespace
}  // namespace qf
