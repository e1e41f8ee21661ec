#pragma once
// A picture made at run time (a downloaded ad picture) for an Image to show: a rectangle of a
// decoded picture and a pivot. The front end turns its pixels into a texture when it draws it
// and frees that texture once no Image shows the sprite any more.

#include <memory>
#include <utility>

#include "core/math/Vector2.h"
#include "engine/net/RgbaImage.h"

namespace qf {

struct Sprite {
  std::shared_ptr<const RgbaImage> texture;  ///< never null for a made sprite
  Vector2 rectMin;                           ///< lower-left corner of the part shown (px)
  Vector2 rectSize;                          ///< size of the part shown (px)
  Vector2 pivot;                             ///< within the rectangle, 0..1 each

  /// The whole picture, pivot at its lower-left corner.
  static std::shared_ptr<const Sprite> whole(RgbaImage picture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rectSize = {float(picture.width), float(picture.height)};
    sprite->texture = std::make_shared<const RgbaImage>(std::move(picture));
    return sprite;
  }
};

}  // namespace qf
