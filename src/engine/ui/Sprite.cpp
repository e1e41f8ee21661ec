#include "engine/ui/Sprite.h"

namespace qf {

std::shared_ptr<const Sprite> Sprite::fromRgba(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  // Two positive ints and 4 multiply within 64 bits.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return nullptr;
  return std::shared_ptr<const Sprite>(new Sprite(width, height, std::move(rgba)));
}

}  // namespace qf
