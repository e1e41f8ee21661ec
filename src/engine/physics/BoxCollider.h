#pragma once
// A box collider: `size` full extents along the object's axes, centred on `center`.
// Its collision margin lies inside the box (the size stays exact, edges are rounded by it): a tenth
// of the smallest half extent, at most 4 cm, so a 0.2 m box has 1 cm and rests flat and still.

#include "engine/physics/Collider.h"

namespace qf {

class BoxCollider : public Collider {
 public:
  QF_COMPONENT(BoxCollider)
  WatchedValue<Vector3> size =
      Vector3{1.f, 1.f, 1.f};  ///< full extents (m); negative values count as their magnitude

  ColliderShape shape() const override;
  float volume() const override;
  Vector3 unitInertia() const override;

 protected:
  void describeShape(FieldVisitor& v) override { v.field("size", size.writable()); }
};

}  // namespace qf
