#pragma once
// Component types by name, for scene files and for copying objects.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace qf {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void add() {
    factories_[T::staticTypeName()] = [] { return std::make_unique<T>(); };
  }
  /// A new component of the named type, or nullptr when the name is unknown.
  std::unique_ptr<Component> make(const std::string& typeName) const;
  bool has(const std::string& typeName) const { return factories_.count(typeName) > 0; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace qf
