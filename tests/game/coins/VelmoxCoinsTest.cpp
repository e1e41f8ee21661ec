#include "game/coins/VelmoxCoins.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/log/Log.h"
#include "engine/scene/Errors.h"
#include "game/coins/CoinScene.h"
#include "game/coins/FormatError.h"

namespace qf {
namespace {

class WalletTest : public testing::Test {
 protected:
  /// One run of the game over the shared device store.
  struct Run {
    World w;
    test::CoinObjects coins;
    explicit Run(const std::shared_ptr<PreferenceStore>& prefs, const std::string& appId = "xxx") {
      w.setPrefs(prefs);
      coins = test::addCoinObjects(w, appId);
      w.runPendingCreation();
    }
    VelmoxCoins& wallet() { return *coins.wallet; }
    /// The plain text of the stored balance, or "(none)".
    std::string stored(const std::string& appId = "xxx") {
      const std::string key = coins.store->Encrypt(VelmoxCoins::kKeyPrefix) + appId;
      return w.prefs().hasKey(key) ? coins.store->Decrypt(w.prefs().getString(key)) : "(none)";
    }
  };
  std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
  ScopedLogCapture log;
};

TEST_F(WalletTest, FirstRunStartsFromInitcoinOneSecondAfterCreation) {
  Run run(prefs);
  EXPECT_EQ(VelmoxCoins::cc.get(), &run.wallet());
  EXPECT_TRUE(run.wallet().gameObject().keptAcrossLoads());
  test::runSeconds(run.w, 0.75);
  EXPECT_EQ(run.wallet().currentcoin, 0);
  EXPECT_EQ(run.stored(), "(none)");
  test::runSeconds(run.w, 0.25);
  EXPECT_EQ(run.wallet().currentcoin, 100);
  EXPECT_EQ(run.stored(), "100");
  // The key is the scrambled prefix (57 characters) and the app id in plain text.
  const std::string key = run.wallet().storageKey();
  EXPECT_EQ(key.size(), 57u + 3u);
  EXPECT_EQ(key.substr(57), "xxx");
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST_F(WalletTest, ALaterRunReadsBackExactlyTheBalanceLastWritten) {
  for (const int balance : {0, 7, 1234, -150, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(balance);
    {
      Run first(prefs);
      test::runSeconds(first.w, 1.0);
      first.wallet().currentcoin = balance;
      first.wallet().SaveCoin();
    }
    Run later(prefs);
    test::runSeconds(later.w, 1.0);
    EXPECT_EQ(later.wallet().currentcoin, balance);
  }
}

TEST_F(WalletTest, SpendingMoreThanTheBalanceStoresItsMinusSign) {
  Run run(prefs);
  test::runSeconds(run.w, 1.0);
  run.wallet().SpendCoin(250);
  EXPECT_EQ(run.wallet().currentcoin, -150);
  EXPECT_EQ(run.stored(), "-150");
}

TEST_F(WalletTest, AnotherAppIdKeepsASeparateBalance) {
  {
    Run alpha(prefs, "alpha");
    test::runSeconds(alpha.w, 1.0);
    alpha.wallet().SpendCoin(30);
  }
  Run beta(prefs, "beta");
  test::runSeconds(beta.w, 1.0);
  EXPECT_EQ(beta.wallet().currentcoin, 100);
  EXPECT_EQ(beta.stored("beta"), "100");
  EXPECT_EQ(beta.stored("alpha"), "70");
}

TEST_F(WalletTest, EveryCreditShowsAPopupAndRewritesTheEntry) {
  Run run(prefs);
  test::runSeconds(run.w, 1.0);
  prefs->setString(run.wallet().storageKey(), "edited");
  run.wallet().AddCoin(0);
  EXPECT_EQ(test::countObjects(run.w, "GotCoins"), 1);
  EXPECT_EQ(run.wallet().currentearnedcoin, 0);
  EXPECT_EQ(run.stored(), "100");
  run.wallet().AddCoin(150);
  EXPECT_EQ(test::countObjects(run.w, "GotCoins"), 2);
  EXPECT_EQ(run.wallet().currentcoin, 250);
  EXPECT_EQ(run.stored(), "250");
}

TEST_F(WalletTest, ChangesBeforeTheLoadAreAddedToTheStoredBalance) {
  struct Case {
    const char* what;
    const char* storedBefore;  // nullptr: first run
    int credit;
    int spend;
    int expected;
  };
  const Case cases[] = {
      {"credit on a later run", "500", 150, 0, 650},
      {"credit and spend on a later run", "500", 100, 30, 570},
      {"credit on the first run", nullptr, 150, 0, 250},
      {"spend below zero before the load", "20", 0, 50, -30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto device = std::make_shared<MemoryPreferenceStore>();
    if (c.storedBefore) {
      Run seed(device);
      test::runSeconds(seed.w, 1.0);
      seed.wallet().currentcoin = std::stoi(c.storedBefore);
      seed.wallet().SaveCoin();
    }
    Run run(device);
    test::runSeconds(run.w, 0.5);
    if (c.credit) run.wallet().AddCoin(c.credit);
    if (c.spend) run.wallet().SpendCoin(c.spend);
    EXPECT_EQ(run.stored(), c.storedBefore ? c.storedBefore : "(none)") << "nothing written before the load";
    test::runSeconds(run.w, 0.5);
    EXPECT_EQ(run.wallet().currentcoin, c.expected);
    EXPECT_EQ(run.stored(), std::to_string(c.expected));
    // And the run after that reads the sum.
    Run next(device);
    test::runSeconds(next.w, 1.0);
    EXPECT_EQ(next.wallet().currentcoin, c.expected);
  }
}

TEST_F(WalletTest, AnUnreadableEntryIsReportedAndKeptUntilTheNextChange) {
  for (const std::string bad : {"hello", "12a", "", "99999999999", "1 000"}) {
    SCOPED_TRACE(bad);
    auto device = std::make_shared<MemoryPreferenceStore>();
    Run run(device);
    const std::string key = run.wallet().storageKey();
    const std::string scrambled = run.coins.store->Encrypt(bad);
    device->setString(key, scrambled);
    ScopedLogCapture capture;
    test::runSeconds(run.w, 1.0);
    ASSERT_EQ(capture.sink().count(LogLevel::Error), 1);
    EXPECT_NE(capture.sink().entries.back().line.find("FormatException"), std::string::npos);
    EXPECT_EQ(run.wallet().currentcoin, 0);
    EXPECT_EQ(device->getString(key), scrambled) << "left untouched";
    test::runSeconds(run.w, 2.0);
    EXPECT_EQ(device->getString(key), scrambled);
    run.wallet().AddCoin(10);
    EXPECT_EQ(run.stored(), "10");
  }
}

// A credit made before the load is the next change: it replaces the unreadable entry.
TEST_F(WalletTest, ACreditBeforeTheLoadIsSavedOverAnUnreadableEntry) {
  Run run(prefs);
  const std::string key = run.wallet().storageKey();
  prefs->setString(key, run.coins.store->Encrypt("hello"));
  run.wallet().AddCoin(25);
  test::runSeconds(run.w, 1.0);
  EXPECT_EQ(run.wallet().currentcoin, 25);
  EXPECT_EQ(run.stored(), "25");
  ASSERT_EQ(log.sink().count(LogLevel::Error), 1);
  for (const auto& e : log.sink().entries) {
    if (e.level == LogLevel::Error) {
      EXPECT_NE(e.line.find("replaced by the 25 coins"), std::string::npos) << e.line;
    }
  }
  run.wallet().AddCoin(5);
  EXPECT_EQ(run.stored(), "30");
}

// With a separator that cannot cut text (an entry an older version wrote with it), the stored
// balance cannot be read and nothing written could be read back: the entry stays as it is and
// every save, before the load and after it, says why it did not happen.
TEST_F(WalletTest, AnUnusableSeparatorLeavesTheEntryAndEverySaveReportsIt) {
  for (const bool entryExists : {true, false}) {
    SCOPED_TRACE(entryExists ? "existing entry" : "no entry");
    auto device = std::make_shared<MemoryPreferenceStore>();
    Run run(device);
    run.coins.store->separator = "ss";
    const std::string key = run.wallet().storageKey();
    const std::string written = run.coins.store->Encrypt("70");
    if (entryExists) device->setString(key, written);
    EXPECT_THROW(run.wallet().AddCoin(5), FormatError);
    ScopedLogCapture capture;
    test::runSeconds(run.w, 1.0);
    ASSERT_EQ(capture.sink().count(LogLevel::Error), 1);
    EXPECT_NE(capture.sink().entries.back().line.find("separator"), std::string::npos);
    EXPECT_THROW(run.wallet().AddCoin(5), FormatError);
    EXPECT_THROW(run.wallet().SpendCoin(1), FormatError);
    EXPECT_EQ(run.wallet().currentcoin, 9);
    EXPECT_EQ(device->entries().size(), entryExists ? 1u : 0u);
    if (entryExists) {
      EXPECT_EQ(device->getString(key), written);
    }
  }
}

TEST_F(WalletTest, WithoutAPopupTemplateACreditChangesOnlyTheEarnedAmount) {
  Run run(prefs);
  test::runSeconds(run.w, 1.0);
  run.wallet().gotcoindisplay = nullptr;
  EXPECT_THROW(run.wallet().AddCoin(40), MissingReferenceError);
  EXPECT_EQ(run.wallet().currentearnedcoin, 40);
  EXPECT_EQ(run.wallet().currentcoin, 100);
  EXPECT_EQ(run.stored(), "100");
}

TEST_F(WalletTest, WithoutTheScrambledStoreTheLoadFailsWithAMissingObject) {
  World w;
  w.setPrefs(prefs);
  auto& wallet = w.createObject("VelmoxCoins").addComponent<VelmoxCoins>();
  w.runPendingCreation();
  // Saves fail too, before the load and after it: the balance changes but is never stored.
  EXPECT_THROW(wallet.SpendCoin(5), MissingReferenceError);
  test::runSeconds(w, 1.0);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 1);
  EXPECT_NE(log.sink().entries.back().line.find("MissingReferenceException"), std::string::npos);
  EXPECT_THROW(wallet.SpendCoin(5), MissingReferenceError);
  EXPECT_THROW(wallet.SaveCoin(), MissingReferenceError);
  EXPECT_EQ(wallet.currentcoin, -10);
  EXPECT_TRUE(prefs->entries().empty());
}

TEST_F(WalletTest, TheWalletAndItsPopupTemplateOutliveTheFirstScene) {
  World w;
  w.setPrefs(prefs);
  test::CoinObjects coins;
  w.registerScene("First", [&](World& world) { coins = test::addCoinObjects(world); });
  w.registerScene("Next", [](World& world) { world.createObject("Ground"); });
  w.loadSceneNow("First");
  w.loadSceneNow("Next");
  test::runSeconds(w, 1.0);
  ASSERT_EQ(VelmoxCoins::cc.get(), coins.wallet);
  EXPECT_EQ(coins.wallet->currentcoin, 100);
  coins.wallet->AddCoin(5);
  EXPECT_EQ(test::countObjects(w, "GotCoins"), 1);
  // The popup belongs to the scene it was shown in.
  w.loadSceneNow("Next");
  EXPECT_EQ(test::countObjects(w, "GotCoins"), 0);
  coins.wallet->AddCoin(5);
  EXPECT_EQ(test::countObjects(w, "GotCoins"), 1);
  EXPECT_EQ(coins.wallet->currentcoin, 110);
}

}  // namespace
}  // namespace qf
