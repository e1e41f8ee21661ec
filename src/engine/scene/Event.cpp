#include "engine/scene/Event.h"

#include <exception>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"

namespace qf {
namespace {

ArgKind constantKind(const BindingConstant& c) {
  return static_cast<ArgKind>(c.index());
}

OperationArg toArgument(const BindingConstant& c) {
  switch (constantKind(c)) {
    case ArgKind::None:
      return {};
    case ArgKind::Float:
      return std::get<float>(c);
    case ArgKind::Int:
      return std::get<int>(c);
    case ArgKind::Bool:
      return std::get<bool>(c);
    case ArgKind::String:
      return std::get<std::string>(c);
    case ArgKind::Object:
      return std::get<Ref<GameObject>>(c).get();
    case ArgKind::Color:
      return std::get<Color>(c);
  }
  return {};
}

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

void runBinding(const EventField& event, const EventBinding& b, const OperationArg& value) {
  EventBinding check = b;
  const std::string problem = checkBinding(event, check);
  if (!problem.empty()) throw MissingReferenceError("event binding to " + b.method + ": " + problem);
  Component* c = b.target->component(b.component);
  const Operation op = *findOperation(*c, b.method);
  op.call(constantKind(check.argument) == ArgKind::None ? value : toArgument(check.argument));
}

}  // namespace

int EventField::addRawListener(std::function<void(const OperationArg&)> listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void EventField::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void EventField::raise(const OperationArg& value) {
  // A value change made while this event runs (a slider whose listener sets its own value, two
  // toggles bound to each other) does not raise it again: cycles end after one round. Chains
  // through distinct events stop at kMaxEventNesting.
  thread_local int nesting = 0;
  if (raising_ || nesting >= kMaxEventNesting) {
    if (!cycleLogged_) {
      cycleLogged_ = true;
      log::error(raising_ ? "event cycle: a change made while an event runs does not raise it again"
                          : "event chain deeper than " + std::to_string(kMaxEventNesting) +
                                " events: the innermost is not raised");
    }
    return;
  }
  struct Guard {
    bool& raising;
    int& nesting;
    Guard(bool& r, int& n) : raising(r), nesting(n) { raising = true, ++nesting; }
    ~Guard() { raising = false, --nesting; }
  } guard(raising_, nesting);
  // Copies: an operation may rebind or destroy what raised the event (a scene load, a reset).
  const auto bindings = this->bindings;
  const auto listeners = listeners_;
  for (const auto& b : bindings) {
    try {
      runBinding(*this, b, value);
    } catch (const std::exception& e) {
      log::error(e.what());
    }
  }
  for (const auto& [id, listener] : listeners) {
    try {
      listener(value);
    } catch (const std::exception& e) {
      log::error(e.what());
    }
  }
}

std::string checkBinding(const EventField& event, EventBinding& b) {
  GameObject* target = b.target.get();
  if (!target) return "the target object " + quoted(b.targetName) + " does not exist";
  Component* c = target->component(b.component);
  if (!c) return "object " + quoted(target->name()) + " has no component " + b.component;
  const auto op = findOperation(*c, b.method);
  if (!op) return "component " + b.component + " has no operation " + quoted(b.method);
  const ArgKind given = constantKind(b.argument);
  const std::string takes = "operation " + quoted(b.method) + " takes " + argKindName(op->kind);
  if (given == ArgKind::None) {
    // The event's own value; an operation without an argument just drops it.
    if (op->kind == ArgKind::None || op->kind == event.valueKind()) return {};
    if (event.valueKind() == ArgKind::None) return takes + "; give the binding an \"argument\"";
    return takes + "; the event passes " + argKindName(event.valueKind());
  }
  if (op->kind == ArgKind::None) return takes + "; remove the binding's argument";
  if (given == ArgKind::Int && op->kind == ArgKind::Float) {
    b.argument = static_cast<float>(std::get<int>(b.argument));
    return {};
  }
  if (given != op->kind) return takes + "; the binding gives " + argKindName(given);
  if (given == ArgKind::Object && !std::get<Ref<GameObject>>(b.argument))
    return "the object passed to " + quoted(b.method) + " does not exist";
  return {};
}

}  // namespace qf
