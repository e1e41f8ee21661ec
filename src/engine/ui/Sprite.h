#pragma once
// A picture made into a sprite for an Image: its RGBA pixels and the part of them it shows, with
// a pivot. The window's renderer uploads the pixels as a texture the first time it draws the
// sprite and frees that texture once the last holder lets the sprite go; headless runs just keep
// the pixels.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/Vector2.h"

namespace qf {

class Sprite {
 public:
  /// A sprite covering the whole picture (0, 0 to width, height) with its pivot at the lower-left
  /// corner. `rgba` holds width × height × 4 bytes, rows top to bottom. None when the sizes do not
  /// agree or a side is not positive.
  static std::shared_ptr<const Sprite> fromRgba(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }                                 ///< of the picture (px)
  int height() const { return height_; }                               ///< of the picture (px)
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  ///< RGBA, rows top to bottom
  Vector2 rectMin() const { return {0.f, 0.f}; }                       ///< shown part, lower-left (px)
  Vector2 rectSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }  ///< (px)
  Vector2 pivot() const { return {0.f, 0.f}; }  ///< within the shown part, 0..1, lower-left

 private:
  Sprite(int width, int height, std::vector<std::uint8_t> rgba)
      : width_(width), height_(height), pixels_(std::move(rgba)) {}
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace qf
