// Sprites made from pixels: what sizes make one, what it covers, and that an image keeps it.

#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"

namespace qf {
namespace {

TEST(Sprite, IsMadeOnlyFromPixelsThatMatchTheSize) {
  const struct {
    int width, height;
    std::size_t bytes;
    bool made;
  } cases[] = {
      {2, 3, 24, true}, {1, 1, 4, true},  {2, 3, 23, false},   {2, 3, 25, false},
      {0, 3, 0, false}, {3, 0, 0, false}, {-2, -3, 24, false}, {65536, 65536, 16, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " with " << c.bytes << " bytes");
    EXPECT_EQ(Sprite::fromRgba(c.width, c.height, std::vector<std::uint8_t>(c.bytes)) != nullptr, c.made);
  }
}

TEST(Sprite, CoversTheWholePictureWithItsPivotAtTheLowerLeft) {
  std::vector<std::uint8_t> rgba(4 * 3 * 4);
  rgba[0] = 255;  // top-left pixel red
  const auto sprite = Sprite::fromRgba(4, 3, rgba);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rectMin(), (Vector2{0, 0}));
  EXPECT_EQ(sprite->rectSize(), (Vector2{4, 3}));
  EXPECT_EQ(sprite->pivot(), (Vector2{0, 0}));
  EXPECT_EQ(sprite->pixels(), rgba);

  // An image holds its sprite (and so its pixels) after the code that made it has let it go.
  Image image;
  image.picture = Sprite::fromRgba(4, 3, rgba);
  const std::weak_ptr<const Sprite> held = image.picture;
  EXPECT_FALSE(held.expired());
  image.picture.reset();
  EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace qf
