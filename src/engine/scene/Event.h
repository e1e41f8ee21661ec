#pragma once
// Events of interface widgets and other components (a click, a changed value) as fields that scene
// files fill with bindings to published operations (engine/scene/Operation.h). In a scene file an
// event field is an array of bindings:
//   "onValueChanged": [ { "target": "Options", "component": "OptionsMenuController",
//                         "method": "setTiltAngle" } ]
// A binding without a constant passes the event's own value (a slider's float, a toggle's bool);
// "argument" gives a constant instead (a number, true/false, a text, or [r, g, b(, a)] for a
// colour), "object" names an object of the file to pass. Bindings are checked when the scene loads.

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/math/Color.h"
#include "engine/scene/Operation.h"
#include "engine/scene/Ref.h"

namespace qf {

/// A binding's constant argument; the alternatives follow ArgKind's order, monostate meaning
/// "pass the event's own value".
using BindingConstant = std::variant<std::monostate, float, int, bool, std::string, Ref<GameObject>, Color>;

/// One call an event makes: operation `method` of the `component` on `target`.
struct EventBinding {
  Ref<GameObject> target;    ///< empty once the object is destroyed
  std::string targetName;    ///< the name the scene gave, for messages
  std::string component;     ///< component type name on the target
  std::string method;        ///< published operation name
  BindingConstant argument;  ///< constant argument, or monostate
};

/// The type-erased side of an event: its bindings, its code listeners and how it runs them.
class EventField {
 public:
  explicit EventField(ArgKind valueKind) : valueKind_(valueKind) {}
  virtual ~EventField() = default;

  /// The kind of value the event passes (None for a click).
  ArgKind valueKind() const { return valueKind_; }

  /// Scene bindings, run in order each time the event is raised, before the code listeners.
  std::vector<EventBinding> bindings;

  /// Adds a listener from code; the id removes it again. Listeners are not copied with templates.
  int addRawListener(std::function<void(const OperationArg&)> listener);
  void removeListener(int id);
  std::size_t listenerCount() const { return listeners_.size(); }

 protected:
  /// Runs every binding, then every listener, with `value`. One that fails (a destroyed target, a
  /// missing-object error inside the operation) is logged and the others still run. Bindings and
  /// listeners added or removed while it runs take effect from the next raise. A raise while
  /// this event is already running, or nested kMaxEventNesting events deep, is dropped (logged
  /// once per event), so binding cycles end.
  void raise(const OperationArg& value);

 private:
  static constexpr int kMaxEventNesting = 32;
  ArgKind valueKind_;
  bool raising_ = false;      ///< bindings or listeners of this event are running
  bool cycleLogged_ = false;  ///< a dropped raise has been logged
  std::vector<std::pair<int, std::function<void(const OperationArg&)>>> listeners_;
  int nextListenerId_ = 1;
};

namespace detail {
template <class... A>
struct EventValue {
  static constexpr ArgKind kind = ArgKind::None;
};
template <class T>
struct EventValue<T> {
  static constexpr ArgKind kind = OperationArgTraits<T>::kind;
};
}  // namespace detail

/// An event passing nothing (Event<>) or one value (Event<float>, Event<bool>, ...).
template <class... A>
class Event final : public EventField {
  static_assert(sizeof...(A) <= 1, "an event passes at most one value");

 public:
  Event() : EventField(detail::EventValue<A...>::kind) {}

  /// Raises the event: bindings first, then listeners.
  void invoke(A... value) {
    if constexpr (sizeof...(A) == 0) {
      raise(OperationArg{});
    } else {
      raise(OperationArg{value...});
    }
  }
  /// Adds a listener from code; returns its id for removeListener.
  int addListener(std::function<void(A...)> listener) {
    return addRawListener([listener = std::move(listener)](const OperationArg& a) {
      if constexpr (sizeof...(A) == 0) {
        (void)a;
        listener();
      } else {
        listener(detail::OperationArgTraits<A...>::get(a));
      }
    });
  }
};

/// Checks `binding` against the scene as it is now: the target object, its component, the
/// operation and the argument (its constant, or else the value `event` passes). A whole-number
/// constant given to an operation that takes a number becomes that number. Returns what is wrong,
/// or an empty text when the binding can run.
std::string checkBinding(const EventField& event, EventBinding& binding);

}  // namespace qf
