#include "game/feedback/AeroplanePropellerAnimator.h"

#include <algorithm>

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flight/PropellersController.h"

namespace qf {
namespace {

constexpr std::size_t kMotors = 4;

}  // namespace

void AeroplanePropellerAnimator::describe(FieldVisitor& v) {
  v.references("m_PropellorModel", m_PropellorModel);
}

void AeroplanePropellerAnimator::earlyCreate() {
  propellers = component<PropellersController>();
}

void AeroplanePropellerAnimator::frameStep() {
  const PropellersController& props =
      required(propellers.get(), "AeroplanePropellerAnimator: the drone has no PropellersController");
  const float dt = world().time().deltaTime;
  // Entries past the fourth have no motor; a shorter list turns what it has.
  const std::size_t n = std::min(kMotors, m_PropellorModel.size());
  for (std::size_t i = 0; i < n; ++i) {
    Transform* model = m_PropellorModel[i].get();
    if (!model) continue;
    const float degrees = props.getRPM(static_cast<int>(i)) * 0.001f * dt * k_RpmToDps;
    model->rotateLocal({0.f, degrees, 0.f});
  }
}

}  // namespace qf
