#pragma once
// A box collider: `size` full extents along the object's axes, centred on `center`.

#include "engine/physics/Collider.h"

namespace qf {

class BoxCollider : public Collider {
 public:
  QF_COMPONENT(BoxCollider)
  Vector3 size{1.f, 1.f, 1.f};  ///< full extents (m); negative values count as their magnitude

  ColliderShape shape() const override;
  float volume() const override;
  Vector3 unitInertia() const override;

 protected:
  void describeShape(FieldVisitor& v) override { v.field("size", size); }
};

}  // namespace qf
