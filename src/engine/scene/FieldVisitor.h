#pragma once
// One description of a component's configurable fields serves scene loading, command-line
// overrides and copying: the component calls the visitor once per field, in declaration order.

#include <span>
#include <string>

#include "core/math/Color.h"
#include "core/math/Quaternion.h"
#include "core/math/Vector2.h"
#include "core/math/Vector3.h"
#include "core/math/Vector4.h"

namespace qf {

class RefBase;
class RefListBase;
class EventField;
class FieldVisitor;

/// A plain record nested in a component (its fields appear as one JSON object).
class Describable {
 public:
  virtual ~Describable() = default;
  virtual void describe(FieldVisitor& v) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(const char* name, float& value) = 0;
  virtual void field(const char* name, int& value) = 0;
  virtual void field(const char* name, bool& value) = 0;
  virtual void field(const char* name, std::string& value) = 0;
  virtual void field(const char* name, Vector2& value) = 0;
  virtual void field(const char* name, Vector3& value) = 0;
  virtual void field(const char* name, Vector4& value) = 0;
  /// Rotations are written as Euler angles in degrees.
  virtual void field(const char* name, Quaternion& value) = 0;
  virtual void field(const char* name, Color& value) = 0;
  /// An enumeration stored as int; `names[i]` is the name of value i.
  virtual void enumeration(const char* name, int& value, std::span<const char* const> names) = 0;
  virtual void reference(const char* name, RefBase& ref) = 0;
  virtual void references(const char* name, RefListBase& refs) = 0;
  virtual void nested(const char* name, Describable& record) = 0;
  /// An event with its bindings (engine/scene/Event.h). Visitors that have no use for events
  /// may leave it out.
  virtual void event(const char* /*name*/, EventField& /*event*/) {}

  /// Convenience for enum class fields whose values are 0..names.size()-1.
  template <class E>
  void enumField(const char* name, E& value, std::span<const char* const> names) {
    int raw = static_cast<int>(value);
    enumeration(name, raw, names);
    value = static_cast<E>(raw);
  }
};

}  // namespace qf
