#include "engine/scene/Operation.h"

#include "engine/scene/Component.h"

namespace qf {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Float:
      return "a number";
    case ArgKind::Int:
      return "a whole number";
    case ArgKind::Bool:
      return "true or false";
    case ArgKind::String:
      return "a text";
    case ArgKind::Object:
      return "an object";
    case ArgKind::Color:
      return "a colour";
  }
  return "an unknown kind";
}

std::optional<Operation> findOperation(Component& component, const std::string& name) {
  struct Finder final : OperationVisitor {
    const std::string& wanted;
    std::optional<Operation> found;
    explicit Finder(const std::string& w) : wanted(w) {}
    void publish(const char* n, Operation op) override {
      if (!found && wanted == n) found = std::move(op);
    }
  } finder(name);
  component.describeOperations(finder);
  return finder.found;
}

}  // namespace qf
