#include "core/text/Utf16.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(Utf16Test, TextSurvivesTheRoundTripAndCountsUnits) {
  struct Case {
    std::string utf8;
    std::size_t units;
  };
  const Case cases[] = {
      {"", 0}, {"abc", 3}, {"caf\xC3\xA9", 4}, {"\xE2\x88\x92", 1}, {"\xF0\x9F\x9A\x81", 2},
  };
  for (const auto& c : cases) {
    const std::u16string u = toUtf16(c.utf8);
    EXPECT_EQ(u.size(), c.units) << c.utf8;
    EXPECT_EQ(toUtf8(u), c.utf8);
  }
}

TEST(Utf16Test, LoneSurrogateHalvesTravelAsThreeBytesAndJoinAgain) {
  const std::u16string pair = toUtf16("\xF0\x9F\x9A\x81");
  const std::string high = toUtf8(pair[0]);
  const std::string low = toUtf8(pair[1]);
  EXPECT_EQ(high.size(), 3u);
  EXPECT_EQ(toUtf16(high), std::u16string(1, pair[0]));
  EXPECT_EQ(toUtf8(toUtf16(high + low)), "\xF0\x9F\x9A\x81");
}

TEST(Utf16Test, BytesThatAreNoTextBecomeTheReplacementCharacter) {
  EXPECT_EQ(toUtf16("a\xFF"
                    "b"),
            u"a\uFFFDb");
  EXPECT_EQ(toUtf16("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong form";
  EXPECT_EQ(toUtf16("\xE2\x88"), u"\uFFFD\uFFFD") << "cut short";
}

}  // namespace
}  // namespace qf
