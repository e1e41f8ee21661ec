#pragma once
// Operations a component publishes by name so that scene files can bind events to them (a button's
// click to `resetDefaults`, a slider's change to `setTiltAngle`). An operation takes no argument or
// one of a few kinds; its kind is checked when the scene is loaded, not when it runs.

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "core/math/Color.h"
#include "engine/scene/Errors.h"

namespace qf {

class Component;
class GameObject;

/// The kind of the one argument an operation takes (None: it takes none).
enum class ArgKind : int { None = 0, Float, Int, Bool, String, Object, Color };

/// How messages name a kind: "no argument", "a number", "a whole number", "true or false",
/// "a text", "an object", "a colour".
const char* argKindName(ArgKind kind);

/// An argument as an operation receives it; the alternatives follow ArgKind's order. An object
/// argument is nullptr when its object has been destroyed.
using OperationArg = std::variant<std::monostate, float, int, bool, std::string, GameObject*, Color>;

/// The kind of the value `arg` holds.
inline ArgKind argKindOf(const OperationArg& arg) {
  return static_cast<ArgKind>(arg.index());
}

/// One published operation: its argument kind and how to call it (the argument must be of that
/// kind; None ignores it).
struct Operation {
  ArgKind kind = ArgKind::None;
  std::function<void(const OperationArg&)> call;
};

namespace detail {
template <class T>
struct OperationArgTraits;
template <>
struct OperationArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float get(const OperationArg& a) { return std::get<float>(a); }
};
template <>
struct OperationArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int get(const OperationArg& a) { return std::get<int>(a); }
};
template <>
struct OperationArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool get(const OperationArg& a) { return std::get<bool>(a); }
};
template <>
struct OperationArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& get(const OperationArg& a) { return std::get<std::string>(a); }
};
template <>
struct OperationArgTraits<Color> {
  static constexpr ArgKind kind = ArgKind::Color;
  static Color get(const OperationArg& a) { return std::get<Color>(a); }
};
template <>
struct OperationArgTraits<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static GameObject* get(const OperationArg& a) { return std::get<GameObject*>(a); }
};
template <>
struct OperationArgTraits<GameObject> {
  static constexpr ArgKind kind = ArgKind::Object;
  static GameObject& get(const OperationArg& a) {
    return required(std::get<GameObject*>(a), "the object passed to an operation has been destroyed");
  }
};
}  // namespace detail

/// Collects the operations of one component; see Component::describeOperations.
class OperationVisitor {
 public:
  virtual ~OperationVisitor() = default;
  /// Publishes `op` under `name` (names are case-sensitive and unique per component).
  virtual void publish(const char* name, Operation op) = 0;

  /// Publishes a member function of `self` taking nothing or one float, int, bool, string, colour
  /// or object (GameObject& or GameObject*); a result is dropped. `self` must outlive the call.
  template <class C, class R, class... A>
  void operation(const char* name, C* self, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
    if constexpr (sizeof...(A) == 0) {
      publish(name, {ArgKind::None, [self, fn](const OperationArg&) { (self->*fn)(); }});
    } else {
      using Traits = detail::OperationArgTraits<std::remove_cvref_t<A>...>;
      publish(name, {Traits::kind, [self, fn](const OperationArg& a) { (self->*fn)(Traits::get(a)); }});
    }
  }
};

/// The operation `name` that `component` publishes, or none.
std::optional<Operation> findOperation(Component& component, const std::string& name);

}  // namespace qf
