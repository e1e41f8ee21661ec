#include "core/text/GroupedNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <locale>

namespace qf {
namespace {

/// A locale whose numbers group as `grouping` with `sep`, like the system's named locales.
struct Punct final : std::numpunct<wchar_t> {
  Punct(std::string grouping, wchar_t sep) : grouping_(std::move(grouping)), sep_(sep) {}
  std::string do_grouping() const override { return grouping_; }
  wchar_t do_thousands_sep() const override { return sep_; }
  std::string grouping_;
  wchar_t sep_;
};

std::locale withGrouping(const std::string& grouping, wchar_t sep) {
  return std::locale(std::locale::classic(), new Punct(grouping, sep));
}

TEST(GroupedNumberTest, WithoutLocaleGroupingNumbersGroupTheEnglishWay) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1234, "1,234"},
      {-1234, "-1,234"},
      {-100, "-100"},
      {1234567, "1,234,567"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatGrouped(c.value, std::locale::classic()), c.text) << c.value;
}

TEST(GroupedNumberTest, ALocaleWithGroupingIsFollowed) {
  struct Case {
    const char* what;
    std::string grouping;
    wchar_t sep;
    std::int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {"German", "\3", L'.', 1234567, "1.234.567"},
      {"Indian: 3 then 2s", "\3\2", L',', 123456789, "12,34,56,789"},
      {"one group only", std::string("\3") + char(CHAR_MAX), L',', 123456789, "123456,789"},
      {"French narrow no-break space", "\3", L'\u202F', -1234, "-1\u202F234"},
      {"short number", "\3", L'.', 12, "12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatGrouped(c.value, withGrouping(c.grouping, c.sep)), c.text) << c.what;
  }
}

TEST(GroupedNumberTest, TheCurrentGlobalLocaleIsUsed) {
  const std::locale previous = std::locale::global(withGrouping("\3", L'.'));
  const std::string grouped = formatGrouped(1234);
  std::locale::global(previous);
  EXPECT_EQ(grouped, "1.234");
}

}  // namespace
}  // namespace qf
