#include "core/math/Random.h"

namespace qf::random {

std::mt19937& engine() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void seed(std::uint32_t seed) {
  engine().seed(seed);
}

int range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive + 1) return minInclusive;
  std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
  return pick(engine());
}

}  // namespace qf::random
