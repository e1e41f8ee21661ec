#include "app/input/StickArbiter.h"

#include <algorithm>
#include <cmath>

#include "app/input/AxisMath.h"

namespace qf::app {
namespace {

/// Keeps a throttle z away from exactly 0, where the throttle stick reads no thrust at all.
float awayFromZero(float z) {
  return std::abs(z) < StickArbiter::kThrottleGap ? std::copysign(StickArbiter::kThrottleGap, z) : z;
}

const StickDemand* find(std::span<const StickDemand> demands, int source) {
  for (const auto& d : demands) {
    if (d.source == source) return &d;
  }
  return nullptr;
}

}  // namespace

void StickArbiter::observe(const StickDemand& d, Memory& m, bool fresh) {
  // Coming back towards the centre (a key's spring, a pad stick let go) is not the pilot taking
  // the stick: it moves the mark without claiming the channel.
  if (d.right) {
    if (!m.rightMark) {
      m.rightStamp = frame_;
      m.rightMark = d.right;
    } else if ((*d.right - *m.rightMark).length() > kMoveThreshold) {
      const Vector2 a = *d.right, b = *m.rightMark;
      const bool retreat = a.length() < b.length() && a.x * b.x + a.y * b.y > 0.f;
      if (!retreat) m.rightStamp = frame_;
      m.rightMark = d.right;
    }
  } else {
    m.rightMark.reset();
  }
  if (d.yaw) {
    if (!m.yawMark) {
      m.yawStamp = frame_;
      m.yawMark = d.yaw;
    } else if (std::abs(*d.yaw - *m.yawMark) > kMoveThreshold) {
      const bool retreat = std::abs(*d.yaw) < std::abs(*m.yawMark) && *d.yaw * *m.yawMark > 0.f;
      if (!retreat) m.yawStamp = frame_;
      m.yawMark = d.yaw;
    }
  } else {
    m.yawMark.reset();
  }
  switch (d.throttle.kind) {
    case ThrottleDemand::Kind::Rate:
      if (d.throttle.value != 0.f) m.throttleStamp = frame_;
      break;
    case ThrottleDemand::Kind::Absolute:
      // A transmitter reports its throttle from the moment it is plugged in; only moving it takes
      // the throttle over.
      if (!m.throttleMark || std::abs(d.throttle.value - *m.throttleMark) > kThrottleMoveThreshold) {
        if (!fresh) m.throttleStamp = frame_;
        m.throttleMark = d.throttle.value;
      }
      break;
    case ThrottleDemand::Kind::None:
      m.throttleMark.reset();
      break;
  }
}

int StickArbiter::throttleOwner() const {
  int owner = kNoSource;
  long best = -1;
  for (const auto& [source, m] : memory_) {
    if (m.throttleStamp > best) {
      best = m.throttleStamp;
      owner = source;
    }
  }
  return owner;
}

float StickArbiter::throttleAfter(const StickDemand* owner, float z, float dt,
                                  std::optional<float> hoverZ) const {
  if (!owner) return z;
  const ThrottleDemand& t = owner->throttle;
  if (t.kind == ThrottleDemand::Kind::Absolute) return awayFromZero(std::clamp(t.value, -1.f, 1.f));
  if (t.kind == ThrottleDemand::Kind::Rate && t.value != 0.f) {
    const bool touched = z != 0.f;
    // Untouched reads no thrust, which is where the bottom of the travel is too.
    if (!touched && t.value < 0.f) return z;
    const float base = touched ? z : -1.f;
    const float rate = hoverZ ? gentleThrottleRate(t.value, base, *hoverZ) : t.value;
    return awayFromZero(std::clamp(base + rate * dt, -1.f, 1.f));
  }
  return z;
}

StickPlan StickArbiter::update(std::span<const StickDemand> demands, PointerActivity pointer, float throttleZ,
                               float dt, std::optional<float> hoverZ) {
  ++frame_;
  const int ownerBefore = throttleOwner();
  // Forget devices that are gone; if one of them had the throttle, nobody has it now and it stays.
  for (auto it = memory_.begin(); it != memory_.end();) {
    const bool known = it->first == kNoSource || it->first == kPointerSource || find(demands, it->first);
    it = known ? std::next(it) : memory_.erase(it);
  }
  if (ownerBefore != kNoSource && !memory_.count(ownerBefore)) memory_[kNoSource].throttleStamp = frame_;

  for (const auto& d : demands) {
    const bool fresh = !memory_.count(d.source);
    observe(d, memory_[d.source], fresh);
  }
  Memory& pm = memory_[kPointerSource];
  if (pointer.rightMoved) pm.rightStamp = frame_;
  if (pointer.leftMoved) pm.yawStamp = pm.throttleStamp = frame_;

  // Centring channels: the most recently moved of the sources that are out of their rest zone.
  const auto centringOwner = [&](auto active, long Memory::*stamp, bool pointerHeld) {
    int owner = kNoSource;
    long best = -1;
    for (const auto& d : demands) {
      const long s = memory_[d.source].*stamp;
      if (active(d) && s > best) {
        best = s;
        owner = d.source;
      }
    }
    // A finger that moved in the same frame as a device keeps the stick: the pilot is touching it.
    if (pointerHeld && pm.*stamp >= best) owner = kPointerSource;
    return owner;
  };
  StickPlan plan;
  plan.rightOwner = centringOwner([](const StickDemand& d) { return d.right.has_value(); },
                                  &Memory::rightStamp, pointer.rightHeld);
  plan.yawOwner = centringOwner([](const StickDemand& d) { return d.yaw.has_value(); }, &Memory::yawStamp,
                                pointer.leftHeld);
  plan.throttleOwner = throttleOwner();

  if (plan.rightOwner == kPointerSource) {
    plan.right = StickPlan::Action::Leave;
  } else if (const StickDemand* d = find(demands, plan.rightOwner)) {
    plan.right = StickPlan::Action::Drive;
    plan.rightValue = clampToUnitDisc(*d->right);
  }

  const bool pointerOnLeft =
      pointer.leftHeld && (plan.yawOwner == kPointerSource || plan.throttleOwner == kPointerSource);
  if (pointerOnLeft) {
    plan.left = StickPlan::Action::Leave;
    return plan;
  }
  const float z = throttleAfter(find(demands, plan.throttleOwner), throttleZ, dt, hoverZ);
  if (z == 0.f) return plan;  // untouched: no thrust, and yaw on the ground does nothing
  const StickDemand* yawDevice = find(demands, plan.yawOwner);
  // The stick limits (yaw, throttle) to the unit disc; the yaw gives way so the throttle holds.
  const float room = std::sqrt(std::max(0.f, 1.f - z * z)) * 0.9999f;
  const float yaw = yawDevice ? std::clamp(*yawDevice->yaw, -room, room) : 0.f;
  plan.left = StickPlan::Action::Drive;
  plan.leftValue = {yaw, z};
  return plan;
}

}  // namespace qf::app
