// Reading known settings by their kind: lossless conversions are taken, anything else keeps the
// caller's configured value with one log line naming the key, and no infinity gets through.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/log/Log.h"
#include "core/prefs/MemoryPreferenceStore.h"
#include "core/prefs/StoredSetting.h"

namespace qf {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
  const char* name;
  std::function<void(PreferenceStore&)> store;  ///< writes the entry under "k"
  std::optional<float> asFloat;
  std::optional<std::int32_t> asInt;
};

TEST(StoredSettingTest, EachKindReadsItsOwnAndLosslessConversions) {
  const Case cases[] = {
      {"absent", [](PreferenceStore&) {}, std::nullopt, std::nullopt},
      {"float", [](PreferenceStore& p) { p.setFloat("k", 12.5f); }, 12.5f, std::nullopt},
      {"whole float", [](PreferenceStore& p) { p.setFloat("k", -3.f); }, -3.f, -3},
      {"int", [](PreferenceStore& p) { p.setInt("k", 10); }, 10.f, 10},
      {"int 2^24", [](PreferenceStore& p) { p.setInt("k", 1 << 24); }, 16777216.f, 1 << 24},
      {"int 2^24+1", [](PreferenceStore& p) { p.setInt("k", (1 << 24) + 1); }, std::nullopt, (1 << 24) + 1},
      {"int max", [](PreferenceStore& p) { p.setInt("k", std::numeric_limits<std::int32_t>::max()); },
       std::nullopt, std::numeric_limits<std::int32_t>::max()},
      {"float 2^31", [](PreferenceStore& p) { p.setFloat("k", 2147483648.f); }, 2147483648.f, std::nullopt},
      {"infinity", [](PreferenceStore& p) { p.setFloat("k", kInf); }, std::nullopt, std::nullopt},
      {"-infinity", [](PreferenceStore& p) { p.setFloat("k", -kInf); }, std::nullopt, std::nullopt},
      {"string", [](PreferenceStore& p) { p.setString("k", "12"); }, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPreferenceStore prefs;
    c.store(prefs);
    ScopedLogCapture log;
    EXPECT_EQ(readFloatSetting(prefs, "k"), c.asFloat);
    EXPECT_EQ(readIntSetting(prefs, "k"), c.asInt);
    // Every refusal of a present entry is one error line that names the key.
    const int refusals = prefs.hasKey("k") * (!c.asFloat + !c.asInt);
    ASSERT_EQ(log.sink().count(LogLevel::Error), refusals);
    for (const auto& e : log.sink().entries) EXPECT_NE(e.line.find("'k'"), std::string::npos) << e.line;
  }
}

TEST(StoredSettingTest, TextIsReadOnlyFromTextEntries) {
  MemoryPreferenceStore prefs;
  prefs.setString("lang", "id");
  prefs.setInt("number", 5);
  ScopedLogCapture log;
  EXPECT_EQ(readStringSetting(prefs, "lang"), "id");
  EXPECT_EQ(readStringSetting(prefs, "missing"), std::nullopt);
  EXPECT_EQ(readStringSetting(prefs, "number"), std::nullopt);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace qf
