#pragma once
// A scene object: name, tag, active state, transform and components. Owned by the World.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace qf {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool hasTag(const std::string& tag) const { return tag_ == tag; }

  /// Own active flag; the object takes part only while it and all its parents are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Activation takes effect for hooks at the next phase boundary.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  /// Adds a component; its creation hooks run at the world's next phase boundary.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    adopt(std::move(c));
    return ref;
  }
  Component& adopt(std::unique_ptr<Component> c);

  template <class T>
  T* component() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  /// First component of type T on this object or its descendants (depth first, self first).
  template <class T>
  T* componentInChildren() const {
    if (auto* t = component<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (auto* t = child->gameObject().componentInChildren<T>()) return t;
    }
    return nullptr;
  }
  Component* component(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// True once World::destroy has been called on it (it goes at the end of the phase).
  bool destroyed() const { return destroyed_; }
  /// Templates are held by a scene for copying; they never run and are never found by lookups.
  bool isTemplate() const { return template_; }
  /// Kept across scene loads.
  bool keptAcrossLoads() const { return keptAcrossLoads_; }

  /// Liveness token, cleared when the object is destroyed.
  const ObjectToken& token() const { return token_; }

 private:
  friend class World;
  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyed_ = false;
  bool template_ = false;
  bool keptAcrossLoads_ = false;
  bool staged_ = false;  ///< built by a scene load that has not finished yet
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  ObjectToken token_;
};

template <class T>
T* Component::component() const {
  return owner_->component<T>();
}

}  // namespace qf

#include "engine/scene/RefImpl.h"
