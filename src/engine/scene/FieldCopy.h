#pragma once
// Copies the configured fields of one component onto another of the same type (used when a
// template is copied into the running scene).

#include <map>

namespace qf {

class Component;
class GameObject;

/// Copies every described field of `from` to `to`. References whose object is a key of `remap`
/// are pointed at the mapped object instead.
void copyFields(Component& from, Component& to, const std::map<const GameObject*, GameObject*>& remap);

}  // namespace qf
