#pragma once
// A sphere collider of `radius` around `center`; its surface is exact (no extra margin).

#include "engine/physics/Collider.h"

namespace qf {

class SphereCollider : public Collider {
 public:
  QF_COMPONENT(SphereCollider)
  WatchedValue<float> radius = 0.5f;  ///< metres; a negative value counts as its magnitude

  ColliderShape shape() const override;
  float volume() const override;
  Vector3 unitInertia() const override;

 protected:
  void describeShape(FieldVisitor& v) override { v.field("radius", radius.writable()); }
};

}  // namespace qf
