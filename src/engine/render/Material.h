#pragma once
// Surface colours of a renderer, by property name. "_Color" is the main colour; each renderer owns
// its material, so changing one part's colour leaves every other object alone.

#include <map>
#include <string>

#include "core/math/Color.h"

namespace qf {

class Material {
 public:
  /// The colour of a property; white when it was never set.
  Color getColor(const std::string& property) const;
  void setColor(const std::string& property, Color c) { colors_[property] = c; }
  bool hasProperty(const std::string& property) const { return colors_.count(property) > 0; }

  /// The main colour, "_Color".
  Color color() const { return getColor("_Color"); }

 private:
  std::map<std::string, Color> colors_;
};

}  // namespace qf
