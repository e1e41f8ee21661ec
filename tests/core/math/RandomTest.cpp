#include "core/math/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace qf {
namespace {

TEST(Random, SeedingRepeatsTheDrawsAndRangesStayInside) {
  auto draws = [] {
    std::vector<int> out;
    for (int i = 0; i < 200; ++i) out.push_back(random::range(0, 3));
    return out;
  };
  random::seed(42);
  const auto first = draws();
  random::seed(42);
  EXPECT_EQ(draws(), first);
  EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(random::range(5, 6), 5);
  EXPECT_EQ(random::range(5, 5), 5);  // empty range
}

}  // namespace
}  // namespace qf
