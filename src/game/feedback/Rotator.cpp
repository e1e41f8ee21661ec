#include "game/feedback/Rotator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/math/Random.h"
#include "engine/scene/GameObject.h"

namespace qf {
namespace {

constexpr float kMinSpeed = 0.7f;  ///< degrees per frame
constexpr float kMaxSpeed = 1.4f;

}  // namespace

void Rotator::describe(FieldVisitor& v) {
  v.field("rSpeed", rSpeed);
}

void Rotator::create() {
  // The draw includes both ends: widen the half-open range by one float step, then clamp the
  // rare draw that lands on the widened end.
  std::uniform_real_distribution<float> speed(kMinSpeed,
                                              std::nextafter(kMaxSpeed, std::numeric_limits<float>::max()));
  rSpeed = std::min(speed(random::engine()), kMaxSpeed);
}

void Rotator::frameStep() {
  transform().rotateLocal({0.f, 0.f, rSpeed});
}

}  // namespace qf
