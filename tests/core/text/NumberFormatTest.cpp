#include "core/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace qf {
namespace {

TEST(NumberFormat, F0RoundsHalfAwayFromZeroWithoutGrouping) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {12.6, "13"},
      {0.5, "1"},
      {-0.4, "-0"},  // negative values keep their sign even when they round to zero
      {2, "2"},
      {0, "0"},
      {0.4999, "0"},
      {2.5, "3"},
      {-2.5, "-3"},
      {-12.6, "-13"},
      {4000, "4000"},
      {1234567.4, "1234567"},
      {static_cast<double>(12.6f), "13"},  // the panel's float values
      {static_cast<double>(0.49999997f), "0"},
      {1e20, "100000000000000000000"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatF0(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace qf
