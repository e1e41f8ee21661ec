#pragma once
// The process-wide random source for gameplay choices (a paint colour, ...). Tests seed it to
// make a run repeat; nothing else should.

#include <cstdint>
#include <random>

namespace qf::random {

/// The shared generator (main thread only). Seeded from the system's entropy at first use.
std::mt19937& engine();
/// Restarts the shared generator from `seed`.
void seed(std::uint32_t seed);
/// A whole number drawn uniformly from minInclusive .. maxExclusive - 1; minInclusive when the
/// range is empty.
int range(int minInclusive, int maxExclusive);

}  // namespace qf::random
