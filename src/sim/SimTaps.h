#pragma once
// Taps for headless runs: a press and a release at the centre of an object's interface element,
// routed like a finger's, so whatever covers the element takes the tap instead.

#include <string>

namespace qf {
class World;
}

namespace qf::sim {

/// Taps the element of the active object `nameOrPath`; false when it has no RectTransform.
bool tapElement(World& world, const std::string& nameOrPath);

}  // namespace qf::sim
