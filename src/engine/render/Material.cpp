#include "engine/render/Material.h"

namespace qf {

Color Material::getColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{1.f, 1.f, 1.f, 1.f} : it->second;
}

}  // namespace qf
