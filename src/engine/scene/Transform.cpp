#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace qf {

Vector3 Transform::positionUnderParent() const {
  return parent_->position() + parent_->rotation() * localPosition_;
}

void Transform::setPosition(Vector3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  localPosition_ = parent_->rotation().inverse() * (world - parent_->position());
}

Quaternion Transform::rotationUnderParent() const {
  return parent_->rotation() * localRotation_;
}

void Transform::setRotation(Quaternion world) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  owner_.world().markHierarchyChanged();
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  if (parent_) parent_->detachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
}

void Transform::detachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace qf
