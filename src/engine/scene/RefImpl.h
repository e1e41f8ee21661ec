#pragma once
// Template definitions of Ref<T>; included at the end of GameObject.h, where GameObject is complete.

#include <type_traits>

namespace qf {

template <class T>
Ref<T>::Ref(T* target) {
  if (!target) return;
  if constexpr (std::is_same_v<T, GameObject>) {
    bind(target);
  } else {
    bind(&target->gameObject());
    target_ = target;
  }
}

template <class T>
T* Ref<T>::get() const {
  // Scene objects live and die on the one thread that runs the scene, so a token that has not
  // expired stays while it is read; no lock (two atomic counts) is taken on this hot path.
  if (target_ == nullptr || token_.expired() || *slot_ == nullptr) return nullptr;
  return target_;
}

template <class T>
bool Ref<T>::bind(GameObject* object) {
  token_.reset();
  slot_ = nullptr;
  target_ = nullptr;
  if (!object) return true;
  T* found = nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    found = object;
  } else if constexpr (std::is_same_v<T, Transform>) {
    found = &object->transform();
  } else {
    found = object->component<T>();
  }
  if (!found) return false;
  token_ = object->token();
  slot_ = object->token().get();
  target_ = found;
  return true;
}

template <class T>
GameObject* Ref<T>::object() const {
  auto alive = token_.lock();
  return alive ? *alive : nullptr;
}

template <class T>
const char* Ref<T>::targetType() const {
  if constexpr (std::is_same_v<T, GameObject>) {
    return "GameObject";
  } else if constexpr (std::is_same_v<T, Transform>) {
    return "Transform";
  } else {
    return T::staticTypeName();
  }
}

}  // namespace qf
