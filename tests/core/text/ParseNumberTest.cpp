#include "core/text/ParseNumber.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(ParseNumber, OnlyTheWholeTextAsAFiniteNumber) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case floats[] = {{"1.5", 1.5f},         {"-0.25", -0.25f},      {"3", 3.f},
                         {"1e3", 1000.f},       {"", std::nullopt},     {" 1", std::nullopt},
                         {"1 ", std::nullopt},  {"1.5x", std::nullopt}, {"nan", std::nullopt},
                         {"inf", std::nullopt}, {"1e99", std::nullopt}, {"+1", std::nullopt}};
  for (const auto& c : floats) EXPECT_EQ(parseNumber<float>(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(parseNumber<int>("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(parseNumber<int>("2147483648"), std::nullopt);
  EXPECT_EQ(parseNumber<int>("1.0"), std::nullopt);
}

}  // namespace
}  // namespace qf
