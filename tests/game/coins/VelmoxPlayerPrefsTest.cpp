#include "game/coins/VelmoxPlayerPrefs.h"

#include <gtest/gtest.h>

#include <set>

#include "core/log/Log.h"
#include "core/prefs/MemoryPreferenceStore.h"
#include "core/text/Utf16.h"
#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "game/coins/FormatError.h"

namespace qf {
namespace {

const std::string kAllTableCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

class ScrambledStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    w.setPrefs(prefs);
    store = &w.createObject("Store").addComponent<VelmoxPlayerPrefs>();
    w.runPendingCreation();
  }
  ScopedLogCapture quiet;  // Decrypt logs every piece
  std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
  World w;
  VelmoxPlayerPrefs* store = nullptr;
};

TEST_F(ScrambledStoreTest, TheTableFollowsEveryRuleOfTheStoredFormat) {
  const auto& table = store->definitions;
  ASSERT_EQ(table.size(), 62u);
  std::set<std::string> codes;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string& e = table[i];
    SCOPED_TRACE(e);
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0], kAllTableCharacters[i]) << "entries run a-z, A-Z, 0-9";
    EXPECT_EQ(e[1], '-');
    const std::string code = e.substr(2);
    for (char c : code) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << code;
    EXPECT_EQ(code.find('s'), std::string::npos) << "a code must not hold the separator";
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 62u) << "codes must be pairwise distinct";
  EXPECT_EQ(store->me.get(), store);
  EXPECT_TRUE(store->gameObject().keptAcrossLoads());
}

// The codes are part of every balance stored so far: this literal must never change.
TEST_F(ScrambledStoreTest, TheCodesArePinned) {
  EXPECT_EQ(store->Encrypt(kAllTableCharacters),
            "wqjysywbosuhd1sxuflshbmvsapuus10n4sy1pdsqyrzson9js2dzbsw80ysg13wsdhldstvn8saw9bs"
            "ppyys82cjseqqas4qifspvx3s4zdestok6s1lltsdd3wsezy1sgtaysmknvsj1exsv2rfsc159suup1s"
            "9kfusu7ols2zyms24bpsagyisvxp8s428bsdg3lsbc8rsd1tmsa3tlslqzcskgawsjtgvs6yxqsyni0s"
            "xkras5v0esp02qsttk4s954xsvuahseakas1au0sl9rusfkbhs3dexsio5vsje6tsg038s");
  EXPECT_EQ(store->Encrypt("VelmoxCoins-"), "yni0shbmvsw80ysg13wstvn8s1lltsj1exstvn8sqyrzsdhldseqqas-s");
}

TEST_F(ScrambledStoreTest, EveryTextComesBackWithTheLengthTheFormatGives) {
  struct Case {
    std::string text;
    int tableChars;  // n: 5 characters each
    int others;      // m: 2 characters each (UTF-16 units)
  };
  const Case cases[] = {
      {"", 0, 0},
      {kAllTableCharacters, 62, 0},
      {"-", 0, 1},
      {"7-", 1, 1},
      {"-150", 3, 1},
      {"sss", 3, 0},  // the separator's letter is itself a table character
      {"a b.c,d!", 4, 4},
      {"\xE2\x88\x92"
       "5",
       1, 1},                         // minus sign U+2212
      {"caf\xC3\xA9", 3, 1},          // é has no code
      {"\xF0\x9F\x9A\x81 go", 2, 3},  // a surrogate pair is two units, stored apart
      {"~`'\"\\/<>{}[]()|_+=*&^%$#@?", 0, 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string encoded = store->Encrypt(c.text);
    EXPECT_EQ(toUtf16(encoded).size(), static_cast<std::size_t>(5 * c.tableChars + 2 * c.others));
    if (!encoded.empty()) {
      EXPECT_EQ(encoded.back(), 's');
    }
    EXPECT_EQ(store->Decrypt(encoded), c.text);
  }
}

TEST_F(ScrambledStoreTest, CharactersWithoutACodeAreStoredAsThemselves) {
  EXPECT_EQ(store->Encrypt("-"), "-s");
  EXPECT_EQ(store->Decrypt("-s"), "-");
  EXPECT_EQ(store->Encrypt(" "), " s");
  EXPECT_EQ(store->CharEncrypt(u'7'), "io5vs");
  EXPECT_EQ(store->Encrypt("7-"), "io5vs-s");
  EXPECT_EQ(store->CharDecrypt("io5v"), "7");
  EXPECT_EQ(store->CharDecrypt("IO5V"), "IO5V") << "codes compare case-sensitively";
  EXPECT_EQ(store->CharDecrypt(""), "");
  // Pieces no code matches (edited by hand) pass through unchanged.
  EXPECT_EQ(store->Decrypt("zzzzsio5vshello"), "zzzz7hello");
  EXPECT_EQ(store->Decrypt(""), "");
}

TEST_F(ScrambledStoreTest, DecryptLogsEveryPieceTheLastEmptyOneIncluded) {
  ScopedLogCapture log;
  EXPECT_EQ(store->Decrypt("io5vs-s"), "7-");
  ASSERT_EQ(log.sink().entries.size(), 3u);
  EXPECT_EQ(log.sink().entries[0].line, "7");
  EXPECT_EQ(log.sink().entries[1].line, "-");
  EXPECT_EQ(log.sink().entries[2].line, "");
  EXPECT_EQ(log.sink().count(LogLevel::Error), 0);
}

TEST_F(ScrambledStoreTest, AHugeStoredTextLogsABoundedNumberOfLines) {
  const std::string huge(2'000'000, '-');  // two million pieces once encoded
  const std::string encoded = store->Encrypt(huge);
  ScopedLogCapture log;
  EXPECT_EQ(store->Decrypt(encoded), huge);
  ASSERT_EQ(log.sink().entries.size(), VelmoxPlayerPrefs::kLoggedPieces + 1);
  EXPECT_EQ(log.sink().entries.back().line, "... and 1999937 more decoded pieces not shown");
}

TEST_F(ScrambledStoreTest, ASeparatorOfOtherThanOneCharacterCannotDecode) {
  for (const std::string sep : {"", "ss", "::"}) {
    store->separator = sep;
    EXPECT_THROW(store->Decrypt("io5vs"), FormatError) << '"' << sep << '"';
  }
  // Another single character works, as long as stored texts do not contain it.
  store->separator = "_";
  EXPECT_EQ(store->Encrypt("7-"), "io5v_-_");
  EXPECT_EQ(store->Decrypt(store->Encrypt("Coins 42-")), "Coins 42-");
}

TEST_F(ScrambledStoreTest, SetAndGetStringScrambleKeyAndValueAndLastAcrossRuns) {
  store->SetString("best", "Lap 42");
  EXPECT_EQ(prefs->getString(store->Encrypt("best")), store->Encrypt("Lap 42"));
  EXPECT_FALSE(prefs->hasKey("best"));
  EXPECT_EQ(store->GetString("best"), "Lap 42");
  EXPECT_EQ(store->GetString("never stored"), "");

  World later;  // the next run, same device store
  later.setPrefs(prefs);
  auto& again = later.createObject("Store").addComponent<VelmoxPlayerPrefs>();
  later.runPendingCreation();
  EXPECT_EQ(again.GetString("best"), "Lap 42");
  EXPECT_EQ(VelmoxPlayerPrefs::me.get(), &again) << "the newest instance is the one reached";
}

TEST(ScrambledStoreBeforeCreation, EveryOperationFailsWithAMissingObject) {
  World w;
  auto& store = w.createObject("Store").addComponent<VelmoxPlayerPrefs>();
  EXPECT_THROW(store.Encrypt("1"), MissingReferenceError);
  EXPECT_THROW(store.Decrypt("io5vs"), MissingReferenceError);
  EXPECT_THROW(store.CharEncrypt(u'1'), MissingReferenceError);
  EXPECT_THROW(store.CharDecrypt("io5v"), MissingReferenceError);
}

}  // namespace
}  // namespace qf
