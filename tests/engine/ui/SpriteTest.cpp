// Sprites made from pixels: what a whole-picture sprite covers, and that an image keeps it.

#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"

namespace qf {
namespace {

TEST(Sprite, CoversTheWholePictureWithItsPivotAtTheLowerLeft) {
  std::vector<std::uint8_t> rgba(4 * 3 * 4);
  rgba[0] = 255;  // top-left pixel red
  const auto sprite = Sprite::whole(RgbaImage{4, 3, rgba});
  ASSERT_TRUE(sprite && sprite->texture);
  EXPECT_EQ(sprite->rectMin, (Vector2{0, 0}));
  EXPECT_EQ(sprite->rectSize, (Vector2{4, 3}));
  EXPECT_EQ(sprite->pivot, (Vector2{0, 0}));
  EXPECT_EQ(sprite->texture->pixels, rgba);

  // An image holds its sprite (and so its pixels) after the code that made it has let it go.
  Image image;
  image.picture = Sprite::whole(RgbaImage{4, 3, rgba});
  const std::weak_ptr<const RgbaImage> held = image.picture->texture;
  EXPECT_FALSE(held.expired());
  image.picture.reset();
  EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace qf
